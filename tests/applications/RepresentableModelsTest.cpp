// Models of large counts and strong skew that the program computes in
// logarithms and closed forms, taken along the whole road: data drawn from
// each (1,000 Binomial(1000, 0.3), 1,000 Poisson(250), 100,000 Negative
// Binomial(20, 1e-5), 100,000 left-skewed Johnson SU(10, 3, 1.2, 0.8)), the
// automated fitting that offers and ranks the family that drew them, the fit
// against an independent maximum-likelihood fit, the goodness-of-fit values,
// moments, F, S and masses, the calculators, random samples and every
// package's representation.  The reference values come from SciPy and mpmath
// (make_representable_models_oracles.py, which draws the same data with the
// same generator).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "applications/ModelCharacteristics.h"
#include "core/AutoFit.h"
#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "fitting/GoodnessOfFit.h"
#include "simrep/RepKit.h"
#include "simrep/Representations.h"
#include "tests/applications/RepresentableModelsOracles.h"
#include "tests/applications/RepresentableShapesOracles.h"
#include "tests/simrep/PackageGoldenKit.h"
#include "tests/simrep/SimrepTestKit.h"
#include "tests/support/AutoFitTestKit.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
namespace R = kv::representable;

namespace {

namespace FC = FamilyCode;

// splitmix64 with uniforms strictly inside (0, 1): the script draws the same.
class SplitMix {
public:
    explicit SplitMix(uint64_t seed) : m_x(seed) {}
    double Uniform() {
        m_x += 0x9E3779B97F4A7C15ull;
        uint64_t z = m_x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return (static_cast<double>(z >> 11) + 0.5) * 0x1p-53;
    }

private:
    uint64_t m_x;
};

std::vector<double> BinomialData() {
    SplitMix g(104001);
    std::vector<double> x(1000);
    for (double& v : x) {
        int k = 0;
        for (int j = 0; j < 1000; ++j)
            k += g.Uniform() < 0.3 ? 1 : 0;
        v = k;
    }
    return x;
}

std::vector<double> PoissonData() {
    SplitMix g(104002);
    const double floor = std::exp(-250.0);
    std::vector<double> x(1000);
    for (double& v : x) {
        int k = 0;
        double prod = g.Uniform();
        while (prod >= floor) {
            prod *= g.Uniform();
            ++k;
        }
        v = k;
    }
    return x;
}

std::vector<double> NegativeBinomialData() {
    SplitMix g(104003);
    const double lq = std::log1p(-1e-5);
    std::vector<double> x(100000);
    for (double& v : x) {
        double s = 0.0;
        for (int j = 0; j < 20; ++j)
            s += std::floor(std::log(g.Uniform()) / lq);
        v = s;
    }
    return x;
}

std::vector<double> JohnsonSUData() {
    SplitMix g(104004);
    std::vector<double> x(100000);
    for (double& v : x) {
        const double u1 = g.Uniform(), u2 = g.Uniform();
        const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
        v = 10.0 + 3.0 * std::sinh((z - 1.2) / 0.8);
    }
    return x;
}

// 200 draws U^12 of a power function of shape 1/12 on [0, 1]: 6% of its
// probability lies below 1e-15, 6e-9 below 1e-99.
std::vector<double> PowerData() {
    SplitMix g(104005);
    std::vector<double> x(200);
    for (double& v : x)
        v = std::pow(g.Uniform(), 12.0);
    return x;
}

// 1,000 draws of a beta of the second kind of shapes (150, 150): the ratio
// of two gamma(150) sums of exponentials.
std::vector<double> SecondKindData() {
    SplitMix g(104006);
    const auto gammaSum = [&g] {
        double s = 0.0;
        for (int j = 0; j < 150; ++j)
            s += -std::log(g.Uniform());
        return s;
    };
    std::vector<double> x(1000);
    for (double& v : x) {
        const double a = gammaSum();
        v = a / gammaSum();
    }
    return x;
}

// 500 draws of a Johnson SB on [0, 1] of gamma 3 and delta 0.045: u =
// e^y/(1 + e^y) with y = (z - 3)/0.045, about e^-67.
std::vector<double> JohnsonSBData() {
    SplitMix g(104007);
    std::vector<double> x(500);
    for (double& v : x) {
        const double u1 = g.Uniform(), u2 = g.Uniform();
        const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
        const double e = std::exp((z - 3.0) / 0.045);
        v = e / (1.0 + e);
    }
    return x;
}

// 200 draws of a Weibull of scale 1e6 and shape 20: 1e6 (-ln U)^(1/20).
std::vector<double> WeibullData() {
    SplitMix g(104008);
    std::vector<double> x(200);
    for (double& v : x)
        v = 1e6 * std::pow(-std::log(g.Uniform()), 1.0 / 20.0);
    return x;
}

// Gamma(a) draws by Marsaglia and Tsang's method (a >= 1), with Box-Muller
// normals: the script draws the same.
std::vector<double> GammaDraws(SplitMix& g, double a, std::size_t n) {
    const double d = a - 1.0 / 3.0, c = 1.0 / std::sqrt(9.0 * d);
    std::vector<double> out;
    while (out.size() < n) {
        const double u1 = g.Uniform(), u2 = g.Uniform();
        const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
        double v = 1.0 + c * z;
        if (v <= 0.0) continue;
        v = v * v * v;
        const double u = g.Uniform();
        if (std::log(u) < 0.5 * z * z + d - d * v + d * std::log(v)) out.push_back(d * v);
    }
    return out;
}

// 10,000 draws of a gamma of shape 5000 and scale 0.01: a task time made
// of many steps.
std::vector<double> GammaData() {
    SplitMix g(104009);
    std::vector<double> x = GammaDraws(g, 5000.0, 10000);
    for (double& v : x)
        v *= 0.01;
    return x;
}

// 10,000 draws of a Pearson V of shape 3000 and scale 6000: 6000 over a
// gamma(3000) draw.
std::vector<double> PearsonVData() {
    SplitMix g(104010);
    std::vector<double> x = GammaDraws(g, 3000.0, 10000);
    for (double& v : x)
        v = 6000.0 / v;
    return x;
}

// A model of the same family and stored values, to work on apart from the list.
std::unique_ptr<uCModel> CopyOf(const uCModel& model) {
    const familytest::Stored st = familytest::StoredOf(model);
    std::unique_ptr<uCModel> m = CreateModel(model.GetFamilyCode());
    m->SetParameters(st.status, st.value);
    return m;
}

double Sum(const std::vector<double>& x) {
    double s = 0.0;
    for (double v : x)
        s += v;
    return s;
}

// The automated fitting of the kind over the data: the model of the family
// that drew them, which must be offered and ranked (its score given).
struct Offered {
    autofittest::FitRun run;
    const uCModel* model = nullptr;
    int position = -1;
};
Offered FitAndFind(uCSample& data, int kind, int code) {
    Offered o;
    o.run = autofittest::FitKindWithin(data, kind, -1.1e99, 1.1e99);
    for (size_t i = 0; i < o.run.models.size(); ++i)
        if (o.run.models[i]->GetFamilyCode() == code) {
            o.model = o.run.models[i].get();
            o.position = static_cast<int>(i);
        }
    return o;
}

// Goodness of fit, characteristics and calculators of a discrete model
// against the reference values of its block.
struct DiscreteOracle {
    double meanLogLikelihood, ks, ad;
    const double* moments;
    const double* points;
    const double* cdf;
    const double* sf;
    const double* pmf;
    const double* probabilities;
    const double* percentiles;
};
#define KV_DISCRETE_ORACLE(P)                                                                                \
    DiscreteOracle {                                                                                         \
        R::P##MeanLogLikelihood, R::P##Ks, R::P##Ad, R::P##Moments, R::P##Points, R::P##Cdf, R::P##Sf,       \
            R::P##Pmf, R::P##Probabilities, R::P##Percentiles                                                \
    }

void ExpectDiscreteValues(uCModel& model, const uCSample& data, const DiscreteOracle& o) {
    model.LogLikelihood(data);
    EXPECT_NEAR(model.GetMeanLogLikelihood(), o.meanLogLikelihood, 1e-11 * std::fabs(o.meanLogLikelihood));
    ComputeKsAdStatistics(model, data);
    ASSERT_TRUE(EnsureKsAdStatistics(model, data));
    EXPECT_NEAR(model.GetKSStatistic(), o.ks, 1e-10);
    EXPECT_NEAR(model.GetADStatistic(), o.ad, 1e-7 * o.ad);

    const ModelMoments m = ReadMoments(model);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.flags[i], kMomentGiven) << i;
        EXPECT_NEAR(m.values[i], o.moments[i], 1e-12 * std::fabs(o.moments[i]) + 1e-15) << i;
    }
    const IntegerCalculatorBounds bounds = IntegerSupportCalculatorBounds(model);
    for (int i = 0; i < 7; ++i) {
        const double k = o.points[i];
        SCOPED_TRACE(k);
        EXPECT_NEAR(model.Distribution(k), o.cdf[i], 1e-10 * std::min(1.0, 1e3 * o.cdf[i]) + 1e-300);
        EXPECT_NEAR(model.Survival(k), o.sf[i], 1e-10 * std::min(1.0, 1e3 * o.sf[i]) + 1e-300);
        EXPECT_NEAR(model.Density(k), o.pmf[i], 1e-9 * o.pmf[i] + 1e-300);
        // The probability calculator takes the whole number as typed.
        const CalcResult c = ProbabilityForIntegerX(model, std::to_string(static_cast<long long>(k)), bounds);
        ASSERT_EQ(c.status, CalcStatus::Done);
        EXPECT_EQ(c.value, model.Distribution(k));
    }
    for (int i = 0; i < 7; ++i) {
        const double p = o.probabilities[i];
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", p);
        const CalcResult c = PercentileForP(model, text, "", "");
        ASSERT_EQ(c.status, CalcStatus::Done) << p;
        EXPECT_EQ(c.value, o.percentiles[i]) << p;
    }
}

// Random samples: 4,000 draws of the model, whole numbers in its support,
// whose D against the model stays below the 1% point (1.63/sqrt(n)) and
// whose mean lies within 4 standard errors.
void ExpectSamplesOf(const uCModel& model) {
    ResetProgramRandomStreams();
    std::unique_ptr<uCModel> m = CopyOf(model);
    m->PrepareVariates(nullptr);
    std::vector<double> x(4000);
    m->GenerateVariates(4000, x.data(), 1);
    SupportRange s;
    m->Support(&s);
    for (double v : x) {
        ASSERT_TRUE(v >= s.lower && v <= s.upper) << v;
        if (m->GetCategory() == 1) {
            ASSERT_EQ(v, std::floor(v));
        }
    }
    std::sort(x.begin(), x.end());
    const uCSample drawn(x.data(), 4000);
    ComputeKsAdStatistics(*m, drawn);
    EXPECT_LT(m->GetKSStatistic(), 1.63 / std::sqrt(4000.0));
    const ModelMoments mo = ReadMoments(*m);
    if (mo.flags[0] == kMomentGiven && mo.flags[1] == kMomentGiven) {
        EXPECT_NEAR(drawn.m_mean, mo.values[0], 4.0 * std::sqrt(mo.values[1] / 4000.0));
    }
}

// Every package: whatever it builds writes exactly what it filled, its text
// holds the model's parameter in one of the forms given (six decimals, as the
// packages write them), and a package that has the family's generator takes
// these parameters (but those of `refusing`, whose form of the model cannot
// hold them).
void ExpectRepresentations(const uCModel& model, int minimumBuilt, const std::vector<std::string>& forms,
                           const std::vector<int>& refusing = {}) {
    simreptest::RecordingNotifier quiet;
    int count = 0, status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    model.GetParameters(&count, status, values, 0);
    const RepModelData data(model.GetFamilyCode(), std::vector<double>(values, values + count), "1 - Model");
    int built = 0;
    for (int number = -1; number <= 28; ++number) {
        SCOPED_TRACE(number);
        auto rep = CreateRepresentation(number);
        const int code = rep->RepresentModel(data);
        EXPECT_EQ(code == RepResult::NotFeasible,
                  std::find(refusing.begin(), refusing.end(), number) != refusing.end());
        if (code != RepResult::Built) continue;
        ++built;
        std::string text;
        for (const std::string& row : simreptest::WrittenRows(*rep))
            text += row + "\n";
        EXPECT_TRUE(std::any_of(forms.begin(), forms.end(), [&](const std::string& f) {
            return text.find(f) != std::string::npos;
        })) << text;
        for (RepWriter w : {RepWriter::Table, RepWriter::Grid}) {
            const RepConsumption c = MeasureConsumption(*rep, w);
            EXPECT_TRUE(c.Exact()) << "filled " << c.filled << ", read " << c.read;
        }
    }
    EXPECT_GE(built, minimumBuilt);
}

} // namespace

TEST(RepresentableModels, BinomialOfAThousandTrials) {
    const std::vector<double> x = BinomialData();
    ASSERT_EQ(Sum(x), R::kBinomialSum);
    uCSample data = familytest::SampleOf(x);
    const Offered o = FitAndFind(data, FIT_DISCRETE, FC::Binomial);
    ASSERT_NE(o.model, nullptr) << "the binomial is not offered";
    // The family that drew the data leads the ranking.
    EXPECT_EQ(o.position, 0);
    EXPECT_EQ(o.run.ranking.selectedModel, 0);
    const familytest::Stored st = familytest::StoredOf(*o.model);
    EXPECT_EQ(st.value[1], R::kBinomialTrials);
    EXPECT_NEAR(st.value[0], R::kBinomialP, 1e-15);
    std::unique_ptr<uCModel> m = CopyOf(*o.model);
    ExpectDiscreteValues(*m, data, KV_DISCRETE_ORACLE(kBinomial));
    ExpectSamplesOf(*m);
    // p = 0.28361792452830187 (SciPy's fit above), as a share or a percentage.
    ExpectRepresentations(*m, 10, {"0.283618", "28.361792"});
}

TEST(RepresentableModels, PoissonOfMean250) {
    const std::vector<double> x = PoissonData();
    ASSERT_EQ(Sum(x), R::kPoissonSum);
    uCSample data = familytest::SampleOf(x);
    const Offered o = FitAndFind(data, FIT_DISCRETE, FC::Poisson);
    ASSERT_NE(o.model, nullptr) << "the Poisson is not offered";
    EXPECT_LE(o.position, 2);
    EXPECT_EQ(familytest::StoredOf(*o.model).value[0], R::kPoissonLambda);
    std::unique_ptr<uCModel> m = CopyOf(*o.model);
    ExpectDiscreteValues(*m, data, KV_DISCRETE_ORACLE(kPoisson));
    ExpectSamplesOf(*m);
    ExpectRepresentations(*m, 10, {"250.333000"});
}

TEST(RepresentableModels, NegativeBinomialOfTinyP) {
    const std::vector<double> x = NegativeBinomialData();
    ASSERT_EQ(Sum(x), R::kNbSum);
    uCSample data = familytest::SampleOf(x);
    const Offered o = FitAndFind(data, FIT_DISCRETE, FC::NegativeBinomial);
    ASSERT_NE(o.model, nullptr) << "the negative binomial is not offered";
    EXPECT_EQ(o.position, 0);
    const familytest::Stored st = familytest::StoredOf(*o.model);
    EXPECT_EQ(st.value[1], R::kNbSuccesses);
    EXPECT_NEAR(st.value[0], R::kNbP, 1e-15 * R::kNbP);
    std::unique_ptr<uCModel> m = CopyOf(*o.model);
    ExpectDiscreteValues(*m, data, KV_DISCRETE_ORACLE(kNb));
    ExpectSamplesOf(*m);
    // p = 1.0008677682839127e-5 as a share or a percentage, or the sum of
    // 20 geometric draws -ln(u)/-ln(1 - p), 1/-ln(1 - p) = 99912.798408.
    ExpectRepresentations(*m, 5, {"0.0000100087", "0.00100087", "99912.79840"});
}

// The left-skewed Johnson SU (gamma/delta = 1.5), which the old check
// refused whether fitted or typed.
TEST(RepresentableModels, LeftSkewedJohnsonSU) {
    const std::vector<double> x = JohnsonSUData();
    EXPECT_NEAR(Sum(x), R::kSuSum, 1e-9 * std::fabs(R::kSuSum));
    uCSample data = familytest::SampleOf(x);
    const Offered o = FitAndFind(data, FIT_UNBOUNDED, FC::JohnsonSU);
    ASSERT_NE(o.model, nullptr) << "the Johnson SU is not offered";
    EXPECT_EQ(o.position, 0);
    EXPECT_EQ(o.run.ranking.selectedModel, 0);
    // The fit (the maximum of the likelihood, started by the percentile
    // method) lies within 1e-4 of SciPy's maximum-likelihood fit.  The
    // values below were computed at the percentile method's own fit, which
    // lies within 2% of it and fits about as well by A².
    const familytest::Stored st = familytest::StoredOf(*o.model);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(st.value[i], R::kSuMlFit[i], 1e-4 * std::fabs(R::kSuMlFit[i])) << i;
        EXPECT_NEAR(R::kSuFit[i], R::kSuMlFit[i], 0.02 * std::fabs(R::kSuMlFit[i])) << i;
    }
    std::unique_ptr<uCModel> m =
        familytest::Make(FC::JohnsonSU, std::vector<double>(R::kSuFit, R::kSuFit + 4));
    ComputeKsAdStatistics(*m, data);
    EXPECT_LT(m->GetADStatistic(), R::kSuMlAd + 0.25);
    EXPECT_NEAR(m->GetADStatistic(), R::kSuAd, 1e-8 * R::kSuAd);
    EXPECT_NEAR(m->GetKSStatistic(), R::kSuKs, 1e-10);
    m->LogLikelihood(data);
    EXPECT_NEAR(m->GetMeanLogLikelihood(), R::kSuMeanLogLikelihood,
                1e-11 * std::fabs(R::kSuMeanLogLikelihood));

    const ModelMoments mo = ReadMoments(*m);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mo.flags[i], kMomentGiven) << i;
        EXPECT_NEAR(mo.values[i], R::kSuMoments[i], 1e-10 * std::fabs(R::kSuMoments[i])) << i;
    }
    const CalculatorBounds bounds = SupportCalculatorBounds(*m);
    for (int i = 0; i < 7; ++i) {
        const double v = R::kSuPoints[i];
        SCOPED_TRACE(v);
        // F and S within the normal tail integral's stated 4.2e-11 relative
        // and 4.2e-12 absolute; the density to 1e-11 (ln(v + sqrt(v^2 + 1))
        // loses digits far out on the left, 1.4e-12 at -200).
        EXPECT_NEAR(m->Distribution(v), R::kSuCdf[i], 4.2e-11 * R::kSuCdf[i] + 4.2e-12);
        EXPECT_NEAR(m->Survival(v), R::kSuSf[i], 4.2e-11 * R::kSuSf[i] + 4.2e-12);
        EXPECT_NEAR(m->Density(v), R::kSuPdf[i], 1e-11 * R::kSuPdf[i]);
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", v);
        const CalcResult c = ProbabilityForX(*m, text, "", "", bounds);
        ASSERT_EQ(c.status, CalcStatus::Done);
        EXPECT_EQ(c.value, m->Distribution(v));
    }
    // The percentiles rest on the normal quantile: within its stated error in
    // z (3e-9 on [0.08, 0.92], 6e-8 down to 1e-3, 1.5e-5 at 1e-6), carried to
    // x by dx/dz = sqrt((x - xi)^2 + lambda^2)/delta.
    for (int i = 0; i < 7; ++i) {
        const double p = R::kSuProbabilities[i];
        const double tail = std::min(p, 1.0 - p);
        const double dz = tail >= 0.08 ? 3e-9 : tail >= 1e-3 ? 6e-8 : 1.5e-5;
        const double slope = std::hypot(R::kSuPercentiles[i] - R::kSuFit[0], R::kSuFit[1]) / R::kSuFit[3];
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", p);
        const CalcResult c = PercentileForP(*m, text, "", "");
        ASSERT_EQ(c.status, CalcStatus::Done) << p;
        EXPECT_NEAR(c.value, R::kSuPercentiles[i], dz * slope) << p;
    }
    ExpectSamplesOf(*m);
    // gamma, or the normal of mean -gamma/delta and spread 1/delta.
    ExpectRepresentations(*m, 1, {"1.199747", "-1.488104"});
}

// The models typed whole, and with one parameter given, are taken as the
// fitted ones are: none of them is refused any more.
TEST(RepresentableModels, TypedModelsAreTaken) {
    const uCSample binomial = familytest::SampleOf(BinomialData());
    const uCSample poisson = familytest::SampleOf(PoissonData());
    const uCSample su = familytest::SampleOf(JohnsonSUData());
    std::vector<double> million;
    for (int i = 0; i < 60; ++i)
        million.push_back(1e6 + double((i * 37) % 11) * 300.0 - 1500.0);
    const uCSample large = familytest::SampleOf(million);
    const struct {
        int code;
        const uCSample* data;
        std::vector<int> status;
        std::vector<double> values;
    } cases[] = {
        {FC::Binomial, &binomial, {3, 3}, {0.3, 1000}},
        {FC::Binomial, &binomial, {3, 0}, {0.3, 0}},
        {FC::Binomial, &large, {3, 3}, {0.5, 2e6}},
        {FC::Binomial, &large, {3, 0}, {0.5, 0}},
        {FC::Binomial, &large, {0, 3}, {0, 4e6}},
        {FC::Poisson, &poisson, {3}, {250}},
        {FC::Poisson, &large, {0}, {0}},
        {FC::NegativeBinomial, &large, {0, 3}, {0, 20}},
        {FC::NegativeBinomial, &large, {3, 0}, {1e-5, 0}},
        {FC::JohnsonSU, &su, {3, 3, 3, 3}, {10, 3, 1.2, 0.8}},
        {FC::JohnsonSU, &su, {3, 3, 3, 3}, {10, 3, 4.0, 0.8}},
    };
    for (const auto& c : cases) {
        testing::Message what;
        what << c.code;
        for (const double v : c.values)
            what << " " << v;
        SCOPED_TRACE(what);
        std::unique_ptr<uCModel> m = CreateModel(c.code);
        EXPECT_EQ(familytest::Fit(*m, *c.data, c.status, c.values), FitResult::Fitted);
    }
    // The negative binomial's own maximum, s = 20, typed on its data, and a
    // worse s beside it.
    const uCSample nb = familytest::SampleOf(NegativeBinomialData());
    for (double s : {16.0, 20.0}) {
        std::unique_ptr<uCModel> m = CreateModel(FC::NegativeBinomial);
        EXPECT_EQ(familytest::Fit(*m, nb, {0, 3}, {0, s}), FitResult::Fitted) << s;
    }
}

// The shapes of a beta-type family fitted with its ends (location and scale)
// given, against the maximum-likelihood shapes of the oracle, and the values
// of the model at those shapes: mean log-likelihood, A², density, F, S and
// percentiles, its random samples and its representations.
struct ShapeOracle {
    int code;
    const double* shapes;
    double meanLogLikelihood, ad;
    const double* points;
    const double* pdf;
    const double* cdf;
    const double* sf;
    const double* probabilities;
    const double* percentiles;
    std::vector<int> fitStatus;
    std::vector<double> fitValues;
    std::vector<std::string> forms;
    std::vector<int> refusing = {};
    // The Johnson SB's F and S rest on the normal integral (4.2e-11
    // relative, 4.2e-12 absolute), its percentiles on the normal quantile.
    bool throughNormal = false;
    // The gamma inverses stop at 1e-8 relative in the probability or in x.
    double percentileRel = 1e-10;
    // A density formed from the logarithm alpha ln z - z less ln Gamma(alpha)
    // keeps about 1e-16 of alpha ln z (4e4 at the gamma's shape 5000:
    // 1.8e-11 seen), and so does the log-likelihood (3.6e-11 seen).
    double pdfRel = 1e-11;
    double logLikelihoodAbs = 0.0;
};
#define KV_SHAPE_ORACLE(CODE, P, ...)                                                                        \
    ShapeOracle {                                                                                            \
        CODE, R::P##Shapes, R::P##MeanLogLikelihood, R::P##Ad, R::P##Points, R::P##Pdf, R::P##Cdf, R::P##Sf, \
            R::P##Probabilities, R::P##Percentiles, __VA_ARGS__                                              \
    }

// The values of the model at the oracle's parameters against the oracle.
void ExpectModelValues(uCModel* model, const uCSample& data, const ShapeOracle& o) {
    uCModel* const m = model;
    EXPECT_EQ(m->CheckFit(data), FitResult::Fitted);
    m->LogLikelihood(data);
    EXPECT_NEAR(m->GetMeanLogLikelihood(), o.meanLogLikelihood,
                1e-11 * std::fabs(o.meanLogLikelihood) + o.logLikelihoodAbs);
    ComputeKsAdStatistics(*m, data);
    EXPECT_NEAR(m->GetADStatistic(), o.ad, 1e-8 * o.ad);
    const CalculatorBounds bounds = SupportCalculatorBounds(*m);
    for (int i = 0; i < 3; ++i) {
        const double v = o.points[i];
        SCOPED_TRACE(v);
        EXPECT_NEAR(m->Density(v), o.pdf[i], o.pdfRel * o.pdf[i]);
        const double rel = o.throughNormal ? 4.2e-11 : 1e-11, abs = o.throughNormal ? 4.2e-12 : 0.0;
        EXPECT_NEAR(m->Distribution(v), o.cdf[i], rel * o.cdf[i] + abs);
        EXPECT_NEAR(m->Survival(v), o.sf[i], rel * o.sf[i] + abs);
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", v);
        const CalcResult c = ProbabilityForX(*m, text, "", "", bounds);
        ASSERT_EQ(c.status, CalcStatus::Done);
        EXPECT_EQ(c.value, m->Distribution(v));
    }
    for (int i = 0; i < 4; ++i) {
        const double p = o.probabilities[i];
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", p);
        const CalcResult c = PercentileForP(*m, text, "", "");
        ASSERT_EQ(c.status, CalcStatus::Done) << p;
        // Through the normal quantile: its error in z (3e-9 on [0.08, 0.92],
        // 6e-8 down to 1e-3, 1.5e-5 at 1e-6) over delta, relative, near 0.
        const double tail = std::min(p, 1.0 - p);
        const double dz = tail >= 0.08 ? 3e-9 : tail >= 1e-3 ? 6e-8 : 1.5e-5;
        const double rel = o.throughNormal ? dz / o.shapes[1] : o.percentileRel;
        EXPECT_NEAR(c.value, o.percentiles[i], rel * o.percentiles[i]) << p;
    }
    ExpectSamplesOf(*m);
    ExpectRepresentations(*m, 1, o.forms, o.refusing);
}

void ExpectShapeFit(const std::vector<double>& x, const ShapeOracle& o) {
    const uCSample data = familytest::SampleOf(x);
    std::unique_ptr<uCModel> fitted = CreateModel(o.code);
    ASSERT_EQ(familytest::Fit(*fitted, data, o.fitStatus, o.fitValues), FitResult::Fitted);
    const familytest::Stored st = familytest::StoredOf(*fitted);
    // The shape equations are solved to 1e-6 of the mean logarithm, which
    // at shapes of 150 leaves the shapes within about 3e-5 of the maximum.
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(st.value[2 + i], o.shapes[i], 1e-4 * o.shapes[i]) << i;
    std::unique_ptr<uCModel> m = familytest::Make(o.code, {0.0, 1.0, o.shapes[0], o.shapes[1]});
    ExpectModelValues(m.get(), data, o);
}

// A power function on [0, 1] of a small shape, whose probability near 0
// lies far below 1e-15 but above 1e-99, where every value is a double of
// its own: fitted, not refused as lying next to its end.
TEST(RepresentableModels, PowerFunctionOfSmallShapeNextToZero) {
    const std::vector<double> x = PowerData();
    EXPECT_NEAR(Sum(x), R::kPowerSum, 1e-12 * R::kPowerSum);
    ExpectShapeFit(
        x, KV_SHAPE_ORACLE(FC::PowerFunction, kPower, {3, 3, 0}, {0, 1, 1}, {"0.092970", "0.085062"}));
}

// A beta of the second kind of shapes above 150: fitted, not refused for
// its large shapes.
TEST(RepresentableModels, PearsonVIOfLargeShapes) {
    const std::vector<double> x = SecondKindData();
    EXPECT_NEAR(Sum(x), R::kSecondKindSum, 1e-12 * R::kSecondKindSum);
    ExpectShapeFit(x,
                   KV_SHAPE_ORACLE(FC::PearsonVI, kSecondKind, {3, 3, 0, 0}, {0, 1, 1, 1}, {"160.291828"}));
}

// A Johnson SB of delta below 0.05 whose probability lies near 0, where the
// logits are held to 1e-99: fitted, not refused for its small delta.
TEST(RepresentableModels, JohnsonSBOfSmallDeltaNextToZero) {
    const std::vector<double> x = JohnsonSBData();
    EXPECT_NEAR(Sum(x), R::kJohnsonSbSum, 1e-12 * R::kJohnsonSbSum);
    // gamma, or the normal of mean gamma/delta and spread 1/delta under a
    // logistic; the lognormal of that normal that package 4 writes has a
    // mean of e^299, which it cannot hold.
    ShapeOracle o = KV_SHAPE_ORACLE(FC::JohnsonSB, kJohnsonSb, {3, 3, 0, 0}, {0, 1, 1, 1},
                                    {"3.060301", "66.158595"}, {4});
    o.throughNormal = true;
    ExpectShapeFit(x, o);
}

// A Weibull of shape 20 given, over values near a million, whose powers
// pass 1e99: its scale estimated all the same, not refused as not
// estimable from the data.
TEST(RepresentableModels, WeibullScaleOfLargeValuesAtAGivenShape) {
    const std::vector<double> x = WeibullData();
    EXPECT_NEAR(Sum(x), R::kWeibullSum, 1e-12 * R::kWeibullSum);
    const uCSample data = familytest::SampleOf(x);
    std::unique_ptr<uCModel> fitted = CreateModel(FC::Weibull);
    ASSERT_EQ(familytest::Fit(*fitted, data, {3, 0, 3}, {0, 0, 20}), FitResult::Fitted);
    EXPECT_NEAR(familytest::StoredOf(*fitted).value[1], R::kWeibullScale, 1e-13 * R::kWeibullScale);
    std::unique_ptr<uCModel> m = familytest::Make(FC::Weibull, {0.0, R::kWeibullScale, 20.0});
    // The scale, or the scale to the power 20 (1.0541668646813e120) that
    // one package's form takes.
    const ShapeOracle o{FC::Weibull,
                        nullptr,
                        R::kWeibullMeanLogLikelihood,
                        R::kWeibullAd,
                        R::kWeibullPoints,
                        R::kWeibullPdf,
                        R::kWeibullCdf,
                        R::kWeibullSf,
                        R::kWeibullProbabilities,
                        R::kWeibullPercentiles,
                        {},
                        {},
                        {"1002641.019", "1054166864681"}};
    ExpectModelValues(m.get(), data, o);
}

// A gamma-type model of a large shape (gamma or Pearson V) from the
// automated fitting at location 0: offered and ranked near the top, its
// scale and shape those of the digamma equation (mpmath), and its values
// at the oracle's parameters.
void ExpectLargeShapeFit(const std::vector<double>& x, int code, const ShapeOracle& o,
                         const double* parameters) {
    uCSample data = familytest::SampleOf(x);
    const Offered found = FitAndFind(data, FIT_NONNEGATIVE_ZERO, code);
    ASSERT_NE(found.model, nullptr) << "the family that drew the data is not offered";
    // Near-normal data: the families of right skew fit them about equally;
    // the one that drew them lies within 2.5e-5 of the best mean
    // log-likelihood (a quarter of a unit over the 10,000 values).  The
    // Pearson Type VI at location 0, whose large second shape holds the
    // gamma, is among them.
    EXPECT_LE(found.position, 6);
    double best = -1e99;
    for (const auto& candidate : found.run.models) {
        std::unique_ptr<uCModel> c = CopyOf(*candidate);
        c->LogLikelihood(data);
        best = std::max(best, c->GetMeanLogLikelihood());
    }
    std::unique_ptr<uCModel> offered = CopyOf(*found.model);
    offered->LogLikelihood(data);
    EXPECT_LE(best - offered->GetMeanLogLikelihood(), 2.5e-5);
    const familytest::Stored st = familytest::StoredOf(*found.model);
    EXPECT_EQ(st.value[0], 0.0);
    // The shape solved to 1e-8 of ln(mean) - mean(ln), about 1e-4.
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(st.value[1 + i], parameters[i], 1e-7 * parameters[i]) << i;
    std::unique_ptr<uCModel> m = familytest::Make(code, {0.0, parameters[0], parameters[1]});
    ExpectModelValues(m.get(), data, o);
}

// 10,000 draws of a gamma of shape 5000: fitted and offered, not refused
// for its large shape.
TEST(RepresentableModels, GammaOfLargeShape) {
    const std::vector<double> x = GammaData();
    // The shape and scale, or the mean and standard deviation 0.707196.
    EXPECT_NEAR(Sum(x), R::kGammaSum, 1e-12 * R::kGammaSum);
    const ShapeOracle o{FC::Gamma,
                        nullptr,
                        R::kGammaMeanLogLikelihood,
                        R::kGammaAd,
                        R::kGammaPoints,
                        R::kGammaPdf,
                        R::kGammaCdf,
                        R::kGammaSf,
                        R::kGammaProbabilities,
                        R::kGammaPercentiles,
                        {},
                        {},
                        {"4997.132500", "0.010004", "49.991977"},
                        {},
                        false,
                        1e-8,
                        5e-11,
                        1e-10};
    ExpectLargeShapeFit(x, FC::Gamma, o, R::kGammaParameters);
    // The Erlang of the nearest whole shape is offered beside it.
    uCSample data = familytest::SampleOf(x);
    const Offered erlang = FitAndFind(data, FIT_NONNEGATIVE_ZERO, FC::Erlang);
    ASSERT_NE(erlang.model, nullptr) << "the Erlang is not offered";
    EXPECT_EQ(familytest::StoredOf(*erlang.model).value[2], 4997.0);
}

// 10,000 draws of a Pearson V of shape 3000: fitted and offered, not
// refused for its large shape.
TEST(RepresentableModels, PearsonVOfLargeShape) {
    const std::vector<double> x = PearsonVData();
    EXPECT_NEAR(Sum(x), R::kPearson5Sum, 1e-12 * R::kPearson5Sum);
    const ShapeOracle o{FC::PearsonV,
                        nullptr,
                        R::kPearson5MeanLogLikelihood,
                        R::kPearson5Ad,
                        R::kPearson5Points,
                        R::kPearson5Pdf,
                        R::kPearson5Cdf,
                        R::kPearson5Sf,
                        R::kPearson5Probabilities,
                        R::kPearson5Percentiles,
                        {},
                        {},
                        {"2987.642538", "5975.396692"},
                        {},
                        false,
                        1e-8,
                        5e-11,
                        1e-10};
    ExpectLargeShapeFit(x, FC::PearsonV, o, R::kPearson5Parameters);
}
