// The families bounded below by a location on data far from zero for their
// spread: 5,000 values 2e9 + Gamma(4, 1e3) (data/far_gamma_5000.txt, drawn
// by make_far_location_fits.py beside this file, which also prints the
// maximum-likelihood fit of the shifted gamma at 40 digits).  In High
// precision the location searches look below the data by their spread, so
// the gamma, Erlang, Pearson Type V and Pearson Type VI are fitted and
// offered, and the gamma lands near the maximum-likelihood fit.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/LocationSearch.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

std::vector<double> FarGammaData() {
    std::ifstream in(std::string(KV_TEST_DATA_DIR) + "/far_gamma_5000.txt");
    std::vector<double> x;
    for (double v = 0.0; in >> v;)
        x.push_back(v);
    return x;
}

// make_far_location_fits.py: the shifted gamma's maximum-likelihood fit.
constexpr double kMlLocation = 1999999945.4211731, kMlScale = 973.990808678, kMlShape = 4.1157753608;
constexpr double kMlLogLikelihood = -44608.5905257;

// The total log-likelihood of a shifted gamma, each term by std::lgamma and
// std::log of the exact distance.
double GammaLogLikelihood(const std::vector<double>& x, double gamma, double beta, double alpha) {
    double sum = 0.0;
    for (double v : x) {
        const double d = v - gamma;
        sum += (alpha - 1.0) * std::log(d) - d / beta - alpha * std::log(beta) - std::lgamma(alpha);
    }
    return sum;
}

const LeftOutFamily* Find(const LeftOutFamilies& list, int code) {
    for (const LeftOutFamily& f : list)
        if (f.familyCode == code) return &f;
    return nullptr;
}

} // namespace

TEST(FarRoads, SearchBracketFollowsTheSpreadOfDataFarFromZero) {
    const std::vector<double> x = FarGammaData();
    ASSERT_EQ(x.size(), 5000u);
    const uCSample s = SampleOf(x);
    double lo = 0.0, hi = 0.0;
    LocationSearchBracket(s, &lo, &hi);
    const double range = s.m_max - s.m_min;
    EXPECT_DOUBLE_EQ(hi, s.m_min - 5e-5 * range);
    EXPECT_DOUBLE_EQ(lo, hi - 3.0 * range);
    EXPECT_LT(lo, kMlLocation);
    EXPECT_GT(hi, kMlLocation);
    // Data near zero keep [0, (1 - 5e-5) X(1)].
    const std::vector<double> near = FromFive();
    LocationSearchBracket(SampleOf(near), &lo, &hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, (1.0 - 5e-5) * 5.0);
}

// Before, every trial of the search over [0, 0.99995 X(1)] needed a shape
// past 1e8: the gamma, Erlang and Pearson Type V returned 1, and the Pearson
// Type VI ended at a scale of 0.001 with shapes of 3.6e15 and 1.4e6 (3).
TEST(FarRoads, GammaWithLocationFarFromZeroLandsNearTheMaximumLikelihoodFit) {
    EngineSettings settings;
    settings.highPrecision = true;
    const ScopedEngineSettings scope(settings);
    const std::vector<double> x = FarGammaData();
    const uCSample s = SampleOf(x);

    auto gamma = CreateModel(FamilyCode::Gamma);
    ASSERT_EQ(Fit(*gamma, s, {0, 0, 0}, {0.0, 0.0, 0.0}), FitResult::Fitted);
    const Stored g = StoredOf(*gamma);
    // The search minimises A², not the likelihood: it lands 6 below the
    // maximum-likelihood location (whose sampling error is about 50 here)
    // and 0.004 below the largest log-likelihood.
    EXPECT_NEAR(g.value[0], kMlLocation, 15.0);
    EXPECT_NEAR(g.value[2], kMlShape, 0.05);
    EXPECT_NEAR(g.value[1], kMlScale, 10.0);
    const double ll = GammaLogLikelihood(x, g.value[0], g.value[1], g.value[2]);
    EXPECT_LE(ll, kMlLogLikelihood + 1e-6);
    EXPECT_GT(ll, kMlLogLikelihood - 0.05);
    // The oracle is the maximum: the fit at its own parameters gives its
    // log-likelihood.
    EXPECT_NEAR(GammaLogLikelihood(x, kMlLocation, kMlScale, kMlShape), kMlLogLikelihood, 1e-3);

    for (int code : {FamilyCode::Erlang, FamilyCode::PearsonV, FamilyCode::PearsonVI}) {
        auto m = CreateModel(code);
        const int result = Fit(*m, s, {0, 0, 0, 0}, {0.0, 0.0, 0.0, 0.0});
        EXPECT_EQ(result, FitResult::Fitted) << code;
        const Stored st = StoredOf(*m);
        EXPECT_LT(st.value[0], s.m_min) << code;
        EXPECT_GT(st.value[0], s.m_min - 3.0 * (s.m_max - s.m_min)) << code;
    }
}

TEST(FarRoads, AutomatedFittingOffersTheGammaTypesForDataFarFromZero) {
    EngineSettings settings;
    settings.highPrecision = true;
    const ScopedEngineSettings scope(settings);
    const std::vector<double> x = FarGammaData();
    const uCSample s = SampleOf(x);
    const AutoFitPass passes[] = {{FIT_NONNEGATIVE_ESTIMATED, kNoTailCheck}};
    ModelList models, added;
    NullProgress progress;
    double smallestAD = 1e99;
    LeftOutFamilies leftOut;
    FitCandidatePasses(passes, models, s, progress, added, 0, -1.1e99, 1.1e99, &smallestAD, &leftOut);
    for (int code : {FamilyCode::Gamma, FamilyCode::Erlang, FamilyCode::PearsonV, FamilyCode::PearsonVI})
        if (const LeftOutFamily* f = Find(leftOut, code))
            ADD_FAILURE() << code << ": " << LeftOutReasonText(*f);
}

// In Normal precision the location is the quick bound from the extremes.  For
// these data it lies 0.0123 below X(1) (the two smallest values are 14
// apart, the range 1.6e4); it was refused for lying within 1e-8 X(1) = 20 of
// X(1), where the same data moved near zero get the same bound moved with them.
// Each family so gets its fit at that bound instead of result 1.
TEST(FarRoads, NormalPrecisionBoundMovesWithDataFarFromZero) {
    EngineSettings settings;
    settings.highPrecision = false;
    const ScopedEngineSettings scope(settings);
    const std::vector<double> x = FarGammaData();
    const uCSample s = SampleOf(x);
    std::vector<double> near(x);
    constexpr double kShift = 1999990000.0; // exact: the moved values are the distances' own
    for (double& v : near)
        v -= kShift;
    double farBound = 0.0, nearBound = 0.0;
    ASSERT_EQ(LocationFromExtremes(&s, &farBound), 0);
    const uCSample moved = SampleOf(near);
    ASSERT_EQ(LocationFromExtremes(&moved, &nearBound), 0);
    EXPECT_NEAR(farBound - kShift, nearBound, 2.5e-7); // one unit of the far values
    for (int code : {FamilyCode::Gamma, FamilyCode::Lognormal, FamilyCode::LogLogistic, FamilyCode::Weibull,
                     FamilyCode::InverseGaussian, FamilyCode::PearsonV}) {
        auto far = CreateModel(code), nearModel = CreateModel(code);
        const int farResult = Fit(*far, s, {0, 0, 0, 0}, {0.0, 0.0, 0.0, 0.0});
        EXPECT_EQ(farResult, Fit(*nearModel, moved, {0, 0, 0, 0}, {0.0, 0.0, 0.0, 0.0})) << code;
        EXPECT_NE(farResult, FitResult::NotEstimable) << code;
        const Stored f = StoredOf(*far), n = StoredOf(*nearModel);
        EXPECT_EQ(f.value[0], farBound) << code;
        // The far bound is rounded to the far values' unit, 2.4e-7: 2e-5 of
        // the smallest distance, which the Inverse Gaussian and Pearson
        // Type V weigh as 1/d.
        for (int i = 1; i < f.count; ++i)
            EXPECT_NEAR(f.value[i], n.value[i], 3e-5 * std::fabs(n.value[i])) << code << " parameter " << i;
    }
}
