// The Johnson SU fits of heavy data and of data the family drew, in both
// precisions: found near the maximum-likelihood fit of mpmath
// (make_johnson_su_fits.py beside this file prints the rows) and the same,
// mirrored, for the data negated; and the Beta with its ends given, which
// refuses data lying on an end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/DistributionFunctions.h"
#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelCodes.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/JohnsonSU.h"
#include "platform/StringTable.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

// A data set of make_johnson_su_fits.py and the maximum-likelihood fit of it.
struct MleRow {
    const char* name;
    double meanLogAbs; // mean ln |x| of the values, to check the recipe
    double xi, lambda, gamma, delta;
    double meanLogLikelihood;
};

// Printed by make_johnson_su_fits.py.
const MleRow kMleRows[] = {
    {"lognormal_5_1000", 0.10806422779605243, 3.5594352239708064e-07, 1.3684895982393581e-17,
     -7.9210613453986563, 0.19993361287368036, -3.1237798282441274},
    {"lognormal_5_5000", 0.0099033001835946537, 8.2223901784503447e-09, 1.4681230995921771e-17,
     -7.7313932347060463, 0.19592359210333815, -3.057127367015108},
    {"lognormal_6_5000", -0.078099333493924103, 2.1000352703736008e-11, 3.4689526260424342e-22,
     -8.2965070975368356, 0.16584494745789785, -3.1351589797938106},
    {"su_0_1_m2_05", 3.3216146247076725, 0.12372167843185163, 1.1066200040514911, -1.9808237119972916,
     0.50653834117137608, -5.4785877239781547},
    {"su_5_2_12_005", 26.899188534388927, 4.8251797264863789, 2.2004752376053096, 1.2201818358086591,
     0.050065208722202652, -31.311570410367424},
};

// The recipe of make_johnson_su_fits.py.
struct Recipe {
    const char* name;
    std::uint64_t seed;
    int n;
    bool lognormal;
    double sigma; // lognormal
    double xi, lambda, gamma, delta;
};
const Recipe kRecipes[] = {
    {"lognormal_5_1000", 101, 1000, true, 5.0, 0, 0, 0, 0},
    {"lognormal_5_5000", 102, 5000, true, 5.0, 0, 0, 0, 0},
    {"lognormal_6_5000", 103, 5000, true, 6.0, 0, 0, 0, 0},
    {"su_0_1_m2_05", 104, 2000, false, 0.0, 0.0, 1.0, -2.0, 0.5},
    {"su_5_2_12_005", 105, 2000, false, 0.0, 5.0, 2.0, 1.2, 0.05},
};

std::vector<double> Draw(const Recipe& r) {
    std::uint64_t s = r.seed;
    std::vector<double> x;
    x.reserve(static_cast<std::size_t>(r.n));
    for (int i = 0; i < r.n; ++i) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = (static_cast<double>(s >> 11) + 0.5) * 0x1p-53;
        const double z = NormalQuantile(u);
        x.push_back(r.lognormal ? std::exp(r.sigma * z)
                                : r.xi + r.lambda * std::sinh((z - r.gamma) / r.delta));
    }
    return x;
}

std::vector<double> Negated(std::vector<double> x) {
    for (double& t : x)
        t = -t;
    return x;
}

const MleRow& RowOf(const Recipe& r) {
    for (const MleRow& row : kMleRows)
        if (std::string(row.name) == r.name) return row;
    throw std::logic_error(r.name);
}

// The recipe's values, checked against the script's.
std::vector<double> DataOf(const Recipe& r) {
    const std::vector<double> x = Draw(r);
    double s = 0.0;
    for (double t : x)
        s += std::log(std::fabs(t));
    EXPECT_NEAR(s / r.n, RowOf(r).meanLogAbs, 1e-12 * (1.0 + std::fabs(RowOf(r).meanLogAbs))) << r.name;
    return x;
}

constexpr double kProbabilities[] = {0.001, 0.01, 0.1, 0.5, 0.9, 0.99, 0.999};

struct SuFit {
    int result = -1;
    double p[4] = {};
    double a2 = 0.0, meanLogLikelihood = 0.0;
    double q[std::size(kProbabilities)] = {};
    StringId why;
};

void Measure(uCModel& m, const uCSample& sample, SuFit* f) {
    ComputeKsAdStatistics(m, sample);
    f->a2 = m.GetADStatistic();
    m.LogLikelihood(sample);
    f->meanLogLikelihood = m.GetMeanLogLikelihood();
    for (std::size_t i = 0; i < std::size(kProbabilities); ++i)
        f->q[i] = m.Quantile(kProbabilities[i]);
}

SuFit FitSU(const std::vector<double>& x, bool high, std::vector<int> status = {0, 0, 0, 0},
            std::vector<double> values = {0, 0, 0, 0}) {
    EngineSettings settings = GetEngineSettings();
    settings.highPrecision = high;
    const ScopedEngineSettings scoped(settings);
    const uCSample sample = SampleOf(x);
    std::unique_ptr<uCModel> m = CreateModel(FamilyCode::JohnsonSU);
    SuFit f;
    f.result = Fit(*m, sample, status, values);
    const Stored st = StoredOf(*m);
    std::copy(st.value, st.value + 4, f.p);
    if (f.result == 0 || f.result == 3)
        Measure(*m, sample, &f);
    else
        f.why = FitRefusalReason(*m, f.result);
    return f;
}

// The maximum of the likelihood as a model, measured on the data.
SuFit AtMaximum(const MleRow& row, const std::vector<double>& x) {
    std::unique_ptr<uCModel> m = Make(FamilyCode::JohnsonSU, {row.xi, row.lambda, row.gamma, row.delta});
    const uCSample sample = SampleOf(x);
    SuFit f;
    f.result = 0;
    Measure(*m, sample, &f);
    return f;
}

std::string Described(const SuFit& f) {
    char buf[300];
    std::snprintf(buf, sizeof buf, "result %d SU(%.9g, %.9g, %.9g, %.9g) A2 %.6g ll %.12g %s", f.result,
                  f.p[0], f.p[1], f.p[2], f.p[3], f.a2, f.meanLogLikelihood,
                  f.why.value != 0 ? LoadString(f.why).c_str() : "");
    return buf;
}

// Normal precision: the percentile method starts the maximisation of the
// likelihood, and the fit is its maximum (the lognormal data's supremum lies
// at a vanishing scale: there only the location and delta are defined).
TEST(JohnsonSUFitFarRoads, NormalPrecisionFitsAtTheMaximumOfTheLikelihood) {
    for (const Recipe& r : kRecipes) {
        const MleRow& row = RowOf(r);
        const SuFit f = FitSU(DataOf(r), false);
        SCOPED_TRACE(std::string(r.name) + ": " + Described(f));
        ASSERT_EQ(f.result, 0);
        if (std::getenv("KV_PRINT_ACCURACY"))
            std::printf("ACC %s mean log-likelihood below the maximum: %.3g\n", r.name,
                        row.meanLogLikelihood - f.meanLogLikelihood);
        EXPECT_NEAR(f.meanLogLikelihood, row.meanLogLikelihood, 1e-9 * std::fabs(row.meanLogLikelihood));
        EXPECT_NEAR(f.p[0], row.xi, 1e-4 * (r.lognormal ? row.xi : row.lambda));
        EXPECT_NEAR(f.p[3], row.delta, 1e-5 * row.delta);
        if (!r.lognormal) {
            EXPECT_NEAR(f.p[1], row.lambda, 1e-4 * row.lambda);
            EXPECT_NEAR(f.p[2], row.gamma, 1e-4 * std::fabs(row.gamma));
        }
    }
}

// High precision: a fit whose A² is no larger than that of the likelihood's
// maximum, with a likelihood close to the maximum's.
TEST(JohnsonSUFitFarRoads, HighPrecisionFitsHeavyDataAtLeastAsWellAsTheMaximum) {
    for (const Recipe& r : kRecipes) {
        const MleRow& row = RowOf(r);
        const std::vector<double> x = DataOf(r);
        const SuFit f = FitSU(x, true);
        const SuFit best = AtMaximum(row, x);
        SCOPED_TRACE(std::string(r.name) + ": " + Described(f) + "; at the maximum " + Described(best));
        ASSERT_EQ(f.result, 0);
        // (Lognormal data: their supremum lies on a ridge towards scale 0,
        // along which A² moves in its seventh digit.)
        EXPECT_LE(f.a2, best.a2 * (1.0 + 1e-6));
        EXPECT_GE(f.meanLogLikelihood, row.meanLogLikelihood - 0.01);
    }
}

// A data set and its negation: the same result, the fits mirror images of
// each other (quantiles at p and 1 - p), with equal likelihood and A².
TEST(JohnsonSUFitFarRoads, DataAndTheirNegationGiveMirrorImageFits) {
    for (const bool high : {false, true})
        for (const Recipe& r : kRecipes) {
            const std::vector<double> x = DataOf(r);
            const SuFit pos = FitSU(x, high), neg = FitSU(Negated(x), high);
            SCOPED_TRACE(std::string(r.name) + (high ? " high: " : " normal: ") + Described(pos) + " / " +
                         Described(neg));
            ASSERT_EQ(pos.result, 0);
            ASSERT_EQ(neg.result, 0);
            EXPECT_NEAR(neg.p[0], -pos.p[0], 1e-6 * (std::fabs(pos.p[0]) + pos.p[1]));
            EXPECT_NEAR(neg.p[3], pos.p[3], 1e-6 * pos.p[3]);
            EXPECT_NEAR(neg.meanLogLikelihood, pos.meanLogLikelihood,
                        1e-9 * std::fabs(pos.meanLogLikelihood));
            EXPECT_NEAR(neg.a2, pos.a2, 1e-4 * pos.a2);
            const std::size_t k = std::size(kProbabilities);
            for (std::size_t i = 0; i < k; ++i)
                EXPECT_NEAR(neg.q[k - 1 - i], -pos.q[i], 1e-6 * (std::fabs(pos.q[i]) + pos.p[1]))
                    << kProbabilities[i];
        }
}

// The mean log-likelihood of a model close to the normal (delta 7e5, as the
// quick fit of light-tailed data gives) and of an ordinary one, against the
// density summed in long double: Z = gamma + delta asinh(v) is O(1) while
// gamma and delta y are some 3e6, which the mean of y^2 did not survive.
TEST(JohnsonSUFitFarRoads, SoundFitsTheLikelihoodOfAModelCloseToTheNormal) {
    std::vector<double> x;
    for (int i = 0; i < 200; ++i)
        x.push_back(1.0 + (i + 0.5) / 200.0);
    struct Case {
        double xi, lambda, delta, tolerance;
    };
    for (const Case& c : {Case{176339.0, 3100.37, 696036.0, 1e-6}, Case{0.9, 0.7, 0.5, 1e-13}}) {
        long double my = 0.0L;
        for (double t : x)
            my += std::asinh((static_cast<long double>(t) - c.xi) / c.lambda);
        const double gamma = static_cast<double>(-c.delta * my / x.size()) + 0.25;
        long double ll = 0.0L;
        for (double t : x) {
            const long double v = (static_cast<long double>(t) - c.xi) / c.lambda;
            const long double z = gamma + c.delta * std::asinh(v);
            ll += std::log(static_cast<long double>(c.delta)) - std::log(static_cast<long double>(c.lambda)) -
                  0.5L * std::log(2.0L * 3.14159265358979323846264338327950288L) - 0.5L * std::log1p(v * v) -
                  0.5L * z * z;
        }
        const double reference = static_cast<double>(ll / x.size());
        std::unique_ptr<uCModel> m = Make(FamilyCode::JohnsonSU, {c.xi, c.lambda, gamma, c.delta});
        m->LogLikelihood(SampleOf(x));
        EXPECT_NEAR(m->GetMeanLogLikelihood(), reference, c.tolerance) << "delta " << c.delta;
    }
}

// The normal's quantiles at (i + 1/2)/n, symmetric and lighter in the tails
// than the normal itself: the likelihood rises towards an unbounded scale,
// where the family is the normal, and its supremum is the normal's own
// maximum, -ln(2 pi s^2)/2 - 1/2 with s^2 the mean square about the mean
// (summed here in long double).  The quick fit climbs that ridge to within
// its tolerance, on every value and (above 4,096 values) on its picks first:
// within 1e-10 of it, the model's own likelihood so close to the normal
// being formed to some 5e-11 (the fit of 3,000 values reads that much above
// the supremum).
TEST(JohnsonSUFitFarRoads, SoundFitsTheQuickFitClimbsTowardsTheNormal) {
    for (const int n : {3000, 20000, 100000}) {
        std::vector<double> x;
        for (int i = 0; i < n; ++i)
            x.push_back(5.0 + 2.0 * NormalQuantile((i + 0.5) / n));
        long double mean = 0.0L, m2 = 0.0L, m4 = 0.0L;
        for (double t : x)
            mean += t;
        mean /= n;
        for (double t : x) {
            const long double d = t - mean;
            m2 += d * d;
            m4 += d * d * d * d;
        }
        m2 /= n;
        m4 /= n;
        ASSERT_LT(m4 / (m2 * m2), 3.0L) << n;
        const double limit =
            static_cast<double>(-0.5L * std::log(2.0L * 3.14159265358979323846264338327950288L * m2) - 0.5L);
        const SuFit f = FitSU(x, false);
        SCOPED_TRACE(std::to_string(n) + ": " + Described(f));
        ASSERT_EQ(f.result, 0);
        if (std::getenv("KV_PRINT_ACCURACY"))
            std::printf("ACC normal %d: mean log-likelihood below the normal's %.3g\n", n,
                        limit - f.meanLogLikelihood);
        EXPECT_NEAR(f.meanLogLikelihood, limit, 1e-10 * std::fabs(limit));
    }
}

// The suprema of the likelihood at the family's lognormal limits (scale to
// 0, the location the threshold), printed by make_johnson_su_limits.py for
// data sets of data/*.txt: the higher side of each.
struct LimitRow {
    const char* name;
    int side;        // +1 threshold below the least value, -1 above the greatest
    double distance; // of the threshold from that value
    double meanLogLikelihood;
    bool higher;
};
const LimitRow kLimitRows[] = {
    {"sb_c", 1, 20777.186680902296, -0.047224463825163574, false},
    {"sb_c", -1, 12.116141179977424, -0.047117139303134784, true},
    {"binom_b", 1, 308370.52112729403, -2.4302683028567143, false},
    {"binom_b", -1, 5754.5677433619987, -2.4302681415984375, true},
};

std::vector<double> DataLine(const std::string& file, const std::string& name) {
    std::ifstream in(std::string(KV_TEST_DATA_DIR) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind, id;
        int n = 0;
        if (!(s >> kind >> id >> n) || kind != "data" || id != name) continue;
        std::vector<double> x(static_cast<std::size_t>(n));
        for (double& t : x)
            s >> t;
        return x;
    }
    throw std::logic_error(name);
}

// The shapes from the asinh moments at a given location and scale, printed
// by make_johnson_su_far_shapes.py (mpmath): 77 scales beyond sb_c's values
// on either side, where the y = asinh((x - xi)/lambda) lie within 1e-6 of
// their size of each other, delta alone for a given gamma there, and a
// point inside the data.  Their mean square less the squared mean kept
// three digits of the variance (delta 0.27% off); about the mean, within
// 1e-8.
struct FarShapeRow {
    const char* name;
    double xi, lambda;
    bool gammaGiven;
    double gamma, delta;
};
const FarShapeRow kFarShapeRows[] = {
    {"sb_c", 313738.468, 4074.87765, false, 6230083.942821475, 1236887.6589333981},
    {"sb_c", -313736.0, 4074.87765, false, -6230095.7470913581, 1236889.6107315493},
    {"sb_c", 313738.468, 4074.87765, true, 6230000.0, 1236870.9933730475},
    {"sb_c", 1.5, 0.3, false, 0.055851458947557472, 1.3766201549987767},
};

TEST(JohnsonSUFitFarRoads, SoundFitsShapesFarFromTheDataKeepTheirDigits) {
    for (const FarShapeRow& row : kFarShapeRows) {
        const std::vector<double> x = DataLine("bounded_families.txt", row.name);
        for (const bool high : {false, true}) {
            const SuFit f = FitSU(x, high, {kStatusKnown, kStatusKnown, row.gammaGiven ? kStatusKnown : 0, 0},
                                  {row.xi, row.lambda, row.gammaGiven ? row.gamma : 0.0, 0.0});
            SCOPED_TRACE(std::string(row.name) + (high ? " high: " : " normal: ") + Described(f));
            ASSERT_EQ(f.result, 0);
            EXPECT_NEAR(f.p[2], row.gamma, 1e-8 * std::fabs(row.gamma));
            EXPECT_NEAR(f.p[3], row.delta, 1e-8 * row.delta);
        }
    }
}

// Data whose likelihood rises all the way to a lognormal limit (a reflected
// lognormal here): the quick fit reaches that supremum, where its ascent had
// stopped on the ridge below it (sb_c: 1.1e-4 below, binom_b: 5.9e-10), and
// High precision's fit has an A² no larger than the quick fit's.
TEST(JohnsonSUFitFarRoads, SoundFitsTheQuickFitReachesTheLognormalLimit) {
    const struct {
        const char* file;
        const char* name;
    } sets[] = {{"bounded_families.txt", "sb_c"}, {"discrete_reference.txt", "binom_b"}};
    for (const auto& set : sets) {
        const LimitRow* top = nullptr;
        for (const LimitRow& row : kLimitRows)
            if (row.higher && std::string(row.name) == set.name) top = &row;
        ASSERT_NE(top, nullptr);
        const std::vector<double> x = DataLine(set.file, set.name);
        const SuFit quick = FitSU(x, false), high = FitSU(x, true);
        SCOPED_TRACE(std::string(set.name) + ": " + Described(quick) + " / high " + Described(high));
        ASSERT_EQ(quick.result, 0);
        ASSERT_EQ(high.result, 0);
        // (At the limit the fit's asinh values lie near ln 2^41 while they
        // vary by some 1e-3: its likelihood is computed to some 1e-11.)
        EXPECT_NEAR(quick.meanLogLikelihood, top->meanLogLikelihood,
                    1e-11 * (1.0 + std::fabs(top->meanLogLikelihood)));
        const double end =
            top->side > 0 ? *std::min_element(x.begin(), x.end()) : *std::max_element(x.begin(), x.end());
        EXPECT_NEAR(quick.p[0], end - top->side * top->distance, 1e-3 * top->distance);
        EXPECT_LE(high.a2, quick.a2);
    }
}

// High precision's fit reaches the least A² of the family (shapes at their
// asinh-moment estimates) to the search's tolerance, on data whose least A²
// lies in a narrow valley towards a lognormal limit: the least A² found by
// SciPy (make_johnson_su_least_a2.py).
struct LeastA2Row {
    const char* file;
    const char* name;
    double leastA2;
};
const LeastA2Row kLeastA2Rows[] = {
    {"location_fits.txt", "rayl", 0.46836779833776632},     // at xi -8.316583217, lambda 1.24216503e-05
    {"bounded_families.txt", "beta_b", 3.1922599450205951}, // at xi -0.4903404912, lambda 1.727204883e-07
    {"bounded_families.txt", "sb_a", 0.58552982924283015},  // at xi -27.57509853, lambda 2.422013174e-05
    {"bounded_families.txt", "sb_b", 0.25855945260065027},  // at xi 61.53161386, lambda 0.0004846506605
    {"bounded_families.txt", "sb_c", 0.93014229439063456},  // at xi 4.855912557, lambda 3.466940227e-06
};

TEST(JohnsonSUFitFarRoads, SoundFitsHighPrecisionReachesTheLeastA2) {
    for (const LeastA2Row& row : kLeastA2Rows) {
        const SuFit f = FitSU(DataLine(row.file, row.name), true);
        SCOPED_TRACE(std::string(row.name) + ": " + Described(f));
        ASSERT_EQ(f.result, 0);
        EXPECT_LE(f.a2, row.leastA2 + uCF_Johnson_SU::kSearchTolerance);
        EXPECT_GE(f.a2, row.leastA2 - uCF_Johnson_SU::kSearchTolerance);
    }
}

// A fit the family cannot make says why.
TEST(JohnsonSUFitFarRoads, RefusalsSayWhy) {
    const std::vector<double> x = Draw(kRecipes[3]);
    // Normal precision estimates location and scale only with both shapes.
    const SuFit locationGiven = FitSU(x, false, {3, 0, 0, 0}, {0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(locationGiven.result, 2);
    EXPECT_EQ(locationGiven.why, 90762_sid);
    // All values equal: no shapes at any location and scale.
    const std::vector<double> same(20, 4.5);
    for (const bool high : {false, true}) {
        const SuFit f = FitSU(same, high);
        SCOPED_TRACE(Described(f));
        EXPECT_NE(f.result, 0);
        EXPECT_TRUE(f.why == 90760_sid || f.why == 90761_sid);
    }
}

// ---------------------------------------------------------------- Beta with its ends given

struct BetaFit {
    int result = -1;
    StringId why;
    double alpha = 0.0, beta = 0.0;
};

// -1 and 1 given, the shapes as asked, on values strictly inside plus
// `extra` copies of `at`.
BetaFit FitBetaWithEnds(int code, double at, int extra, std::vector<int> status, std::vector<double> values) {
    std::vector<double> x;
    for (int i = 0; i < 1500; ++i)
        x.push_back(-1.0 + 2.0 * std::pow((i + 0.5) / 1500.0, 1.5));
    for (int i = 0; i < extra; ++i)
        x.push_back(at);
    const uCSample sample = SampleOf(x);
    std::unique_ptr<uCModel> m = CreateModel(code);
    BetaFit f;
    f.result = Fit(*m, sample, status, values);
    if (f.result != 0) f.why = FitRefusalReason(*m, f.result);
    const Stored st = StoredOf(*m);
    f.alpha = st.value[2];
    f.beta = st.value[3];
    return f;
}

TEST(BetaEndPointFitFarRoads, ValuesOnAGivenEndAreRefusedInWords) {
    // On the lower or the upper end, both shapes or one estimated.
    struct Case {
        int code;
        double at;
        std::vector<int> status;
        std::vector<double> values;
    };
    const Case onEnd[] = {
        {FamilyCode::Beta, -1.0, {3, 3, 0, 0}, {-1.0, 1.0, 0.0, 0.0}},
        {FamilyCode::Beta, 1.0, {3, 3, 0, 0}, {-1.0, 1.0, 0.0, 0.0}},
        {FamilyCode::Beta, -1.0, {3, 3, 3, 0}, {-1.0, 1.0, 2.0, 0.0}},
        {FamilyCode::Beta, -1.0, {3, 3, 3, 0}, {-1.0, 1.0, 0.5, 0.0}},
        {FamilyCode::PowerFunction, -1.0, {3, 3, 0}, {-1.0, 1.0, 0.0}},
    };
    for (const Case& c : onEnd) {
        const BetaFit f = FitBetaWithEnds(c.code, c.at, 7, c.status, c.values);
        SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.at));
        EXPECT_EQ(f.result, 2);
        EXPECT_EQ(f.why, 90763_sid);
    }
    // Near the end but not on it, or on an end whose shape is given as 1
    // (a finite density there): fitted.
    EXPECT_EQ(FitBetaWithEnds(FamilyCode::Beta, -1.0 + 1e-9, 7, {3, 3, 0, 0}, {-1.0, 1.0, 0.0, 0.0}).result,
              0);
    EXPECT_EQ(FitBetaWithEnds(FamilyCode::Beta, 1.0 - 1e-9, 7, {3, 3, 0, 0}, {-1.0, 1.0, 0.0, 0.0}).result,
              0);
    const BetaFit shapeOne = FitBetaWithEnds(FamilyCode::Beta, -1.0, 7, {3, 3, 3, 0}, {-1.0, 1.0, 1.0, 0.0});
    EXPECT_EQ(shapeOne.result, 0);
    EXPECT_GT(shapeOne.beta, 0.0);
}

} // namespace
