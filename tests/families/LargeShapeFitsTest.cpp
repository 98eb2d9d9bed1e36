// The gamma-type families at the large shapes their checks admit (to 1e8):
// the mean of the logarithms of a data set, the maximum-likelihood fits of
// the gamma, the Erlang and the Pearson Type V, whose shape equations have a
// right side of about 1/(2 shape), and the densities, against mpmath at 60
// digits (make_large_shape_fits.py beside this file prints the rows).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/LogMeanGap.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/LocationFamily.h"
#include "tests/families/LargeShapeFitOracles.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;
using namespace kv::largeshapefits;

namespace {

// The data set of a row, by the recipe of make_large_shape_fits.py: exact
// doubles, the same on every machine.
std::vector<double> DataSet(const FitCase& c) {
    std::uint64_t state = c.seed;
    std::vector<double> x;
    x.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        std::int64_t z = 0;
        for (int j = 0; j < 12; ++j) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            z += static_cast<std::int64_t>(state >> 32);
        }
        z = (z - 6 * (std::int64_t{1} << 32)) >> 16;
        const std::int64_t num = c.a * 65536 + z * c.s;
        x.push_back(std::ldexp(static_cast<double>(num), c.shift));
    }
    return x;
}

double Rel(double got, double want) {
    return std::fabs(got - want) / std::fabs(want);
}

void Report(const char* what, double err) {
    if (std::getenv("KV_PRINT_ACCURACY")) std::printf("ACC %s: %.3g\n", what, err);
}

// got within tol relative of want (the error printed under
// KV_PRINT_ACCURACY).
void ExpectRel(const char* what, double got, double want, double tol) {
    const double err = Rel(got, want);
    Report(what, err);
    EXPECT_LE(err, tol) << what;
}

// The stored scale and shape of a fit with the location given as 0.
struct Fitted {
    int result = -1;
    double scale = 0.0, shape = 0.0;
};
Fitted FitAtZero(int code, const uCSample& s) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    Fitted f;
    f.result = Fit(*m, s, {3, 0, 0}, {0.0, 0.0, 0.0});
    const Stored st = StoredOf(*m);
    f.scale = st.value[1];
    f.shape = st.value[2];
    return f;
}

} // namespace

TEST(AdmittedModelsLargeShapes, MeanOfTheLogarithms) {
    for (const FitCase& c : kFits) {
        const std::vector<double> x = DataSet(c);
        const uCSample s = SampleOf(x);
        const double m = uCLocationFamily::MeanLogDistance(s, 0.0);
        const double err = std::fabs(m - c.meanLog);
        Report("mean log", err);
        // A few ulps of the mean: the logarithms' own rounding.
        EXPECT_LE(err, 4.0 * std::ldexp(1.0, std::ilogb(c.meanLog) - 52)) << "set " << c.seed;
        // ln(mean) - mean(ln), about 1/(2 shape), formed without the
        // difference: as its header states.
        const double gap = LogMeanLessMeanLog(x.data(), 10000, 0.0, GapOf::Distances);
        const double reciprocalGap = LogMeanLessMeanLog(x.data(), 10000, 0.0, GapOf::Reciprocals);
        ExpectRel("gap", gap, c.gap, 1e-14);
        ExpectRel("reciprocal gap", reciprocalGap, c.reciprocalGap, 1e-14);
    }
}

TEST(AdmittedModelsLargeShapes, FitsAtTheMaximumLikelihood) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(testing::Message() << "set " << c.seed);
        const std::vector<double> x = DataSet(c);
        const uCSample s = SampleOf(x);
        const Fitted gamma = FitAtZero(FamilyCode::Gamma, s);
        ASSERT_EQ(gamma.result, FitResult::Fitted);
        ExpectRel("gamma shape", gamma.shape, c.gammaShape, 1e-8);
        ExpectRel("gamma scale", gamma.scale, c.gammaScale, 1e-8);
        // The Erlang's whole shape is the likelier neighbour of the real one.
        const Fitted erlang = FitAtZero(FamilyCode::Erlang, s);
        ASSERT_EQ(erlang.result, FitResult::Fitted);
        EXPECT_EQ(erlang.shape, c.erlangShape);
        ExpectRel("Erlang scale", erlang.scale, c.erlangScale, 1e-8);
        const Fitted pearson = FitAtZero(FamilyCode::PearsonV, s);
        ASSERT_EQ(pearson.result, FitResult::Fitted);
        ExpectRel("Pearson V shape", pearson.shape, c.pearsonShape, 1e-8);
        ExpectRel("Pearson V scale", pearson.scale, c.pearsonScale, 1e-8);
    }
}

TEST(AdmittedModelsLargeShapes, MeanLogLikelihoods) {
    // (alpha - 1) times the mean logarithm and ln Gamma(alpha) are 1e9
    // apiece at shape 1e8; the mean log-likelihood is about -10.
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(testing::Message() << "set " << c.seed);
        const std::vector<double> x = DataSet(c);
        const uCSample s = SampleOf(x);
        std::unique_ptr<uCModel> gamma = Make(FamilyCode::Gamma, {0.0, c.gammaScale, c.gammaShape});
        gamma->LogLikelihood(s);
        Report("gamma log-likelihood", std::fabs(gamma->GetMeanLogLikelihood() - c.gammaLogLikelihood));
        EXPECT_NEAR(gamma->GetMeanLogLikelihood(), c.gammaLogLikelihood,
                    1e-13 * std::fabs(c.gammaLogLikelihood));
        std::unique_ptr<uCModel> pearson = Make(FamilyCode::PearsonV, {0.0, c.pearsonScale, c.pearsonShape});
        pearson->LogLikelihood(s);
        Report("Pearson V log-likelihood",
               std::fabs(pearson->GetMeanLogLikelihood() - c.pearsonLogLikelihood));
        EXPECT_NEAR(pearson->GetMeanLogLikelihood(), c.pearsonLogLikelihood,
                    1e-13 * std::fabs(c.pearsonLogLikelihood));
    }
}

TEST(AdmittedModelsLargeShapes, LognormalAndParetoOnTheSameData) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(testing::Message() << "set " << c.seed);
        const std::vector<double> x = DataSet(c);
        const uCSample s = SampleOf(x);
        // The lognormal's log-scale is the mean of the logarithms: a few
        // ulps of it.
        std::unique_ptr<uCModel> lognormal = CreateModel(FamilyCode::Lognormal);
        ASSERT_EQ(Fit(*lognormal, s, {3, 0, 0}, {0.0, 0.0, 0.0}), FitResult::Fitted);
        const Stored ln = StoredOf(*lognormal);
        EXPECT_LE(std::fabs(ln.value[1] - c.meanLog), 4.0 * std::ldexp(1.0, std::ilogb(c.meanLog) - 52));
        EXPECT_LE(Rel(ln.value[2], c.logSd), 1e-8);
        // The Pareto's exponent at a lower end just below the values: n over
        // a sum of logarithms of ratios near 1.
        std::unique_ptr<uCModel> pareto = CreateModel(FamilyCode::Pareto);
        ASSERT_EQ(
            Fit(*pareto, s, {3, 0}, {*std::min_element(x.begin(), x.end()) - std::ldexp(1.0, c.shift), 0.0}),
            FitResult::Fitted);
        const double exponent = StoredOf(*pareto).value[1];
        ExpectRel("Pareto exponent", exponent, c.paretoExponent, 1e-13);
    }
}

TEST(AdmittedModelsLargeShapes, InverseGaussianAndRandomWalkAtLargeShapes) {
    // Their shapes are 1 over a difference of the mean reciprocal and its
    // counterpart, a share of about 1/phi of either term.
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(testing::Message() << "set " << c.seed);
        const std::vector<double> x = DataSet(c);
        const uCSample s = SampleOf(x);
        const Fitted ig = FitAtZero(FamilyCode::InverseGaussian, s);
        ASSERT_EQ(ig.result, FitResult::Fitted);
        ExpectRel("inverse Gaussian shape", ig.shape, c.inverseGaussianShape, 1e-12);
        const Fitted rw = FitAtZero(FamilyCode::RandomWalk, s);
        ASSERT_EQ(rw.result, FitResult::Fitted);
        ExpectRel("random walk scale", rw.scale, c.randomWalkScale, 1e-14);
        ExpectRel("random walk shape", rw.shape, c.randomWalkShape, 1e-12);
    }
    // Integers near 2^31 a few apart (phi about 1.5e16): the shape is
    // found, and the fit warns that the quantiles cannot resolve it.
    std::vector<double> tight;
    for (int k = 19; k >= 0; --k)
        tight.push_back(2147483647.0 - 3.0 * k);
    const uCSample s = SampleOf(tight);
    EXPECT_EQ(FitAtZero(FamilyCode::InverseGaussian, s).result, FitResult::NumericallyDifficult);
    EXPECT_EQ(FitAtZero(FamilyCode::RandomWalk, s).result, FitResult::NumericallyDifficult);
}

TEST(AdmittedModelsLargeShapes, DensitiesAsStated) {
    // The headers' statement: from shape 16 on 3e-13 relative plus the
    // rounding of the standard argument (z = (x - gamma)/beta of the gamma,
    // r = beta/(x - gamma) of the Pearson Type V; two roundings, each
    // moving the logarithm of the density by |a - z| ulps of z, a = alpha - 1
    // or alpha), for every shape the checks admit (to 1e8).
    double worst = 0.0;
    for (const DensityRow& r : kDensities) {
        const std::unique_ptr<uCModel> m = Make(r.code, {r.location, r.scale, r.shape});
        const bool gamma = r.code == FamilyCode::Gamma;
        const double d = r.x - r.location;
        const double z = gamma ? d / r.scale : r.scale / d;
        const double a = gamma ? r.shape - 1.0 : r.shape;
        const double rounding = std::fabs(a - z) * 0x1p-52;
        const double err = Rel(m->Density(r.x), r.pdf);
        worst = std::max(worst, err - rounding);
        EXPECT_LE(err, 3e-13 + rounding)
            << r.code << " (" << r.location << ", " << r.scale << ", " << r.shape << ") at " << r.x;
    }
    Report("density beyond the argument's rounding", worst);
}
