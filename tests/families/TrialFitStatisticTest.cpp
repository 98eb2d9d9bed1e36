// The A² a trial fit of the location search measures for itself (the
// Weibull-type, log-logistic and log-Laplace families form F from what their
// fit at the location left), against the A² of a fresh model set to the same
// parameters and measured through DistributionAtSample; and the distribution
// functions whose evaluation those fits share.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "core/FitStatistics.h"
#include "core/LocationSearch.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

// 3 + 2 (-ln(1 - p))^(1/1.7) at 120 plotting positions, with a few values
// repeated (ties) and one far in the upper tail.
std::vector<double> SkewedValues() {
    std::vector<double> x;
    const int n = 120;
    for (int i = 1; i <= n; ++i)
        x.push_back(3.0 + 2.0 * std::pow(-std::log(1.0 - (i - 0.5) / n), 1.0 / 1.7));
    x.push_back(x[10]);
    x.push_back(x[10]);
    x.push_back(x[60]);
    x.push_back(19.5);
    return x;
}

struct TrialCase {
    const char* name;
    int code;
    std::vector<int> status;    // user form; the location is given
    std::vector<double> values; // user form; values[0] is replaced by each trial location
    bool sameBits;              // F of the trial takes the bits F takes anew
};

constexpr int E = kStatusEstimate, K = kStatusKnown;

} // namespace

TEST(TrialFitStatistic, ADOfATrialFitIsThatOfItsParametersOverTheData) {
    // One model per family serves every case of that family in turn, as the
    // search's trial models do: an A² left by an earlier fit must not stand
    // for a later one.
    const TrialCase cases[] = {
        {"Weibull scale and shape", FamilyCode::Weibull, {K, E, E}, {0, 0, 0}, false},
        {"Weibull scale", FamilyCode::Weibull, {K, E, K}, {0, 0, 1.3}, false},
        {"Weibull shape", FamilyCode::Weibull, {K, K, E}, {0, 2.5, 0}, false},
        {"Weibull both again", FamilyCode::Weibull, {K, E, E}, {0, 0, 0}, false},
        {"inverted Weibull scale and shape", FamilyCode::InvertedWeibull, {K, E, E}, {0, 0, 0}, false},
        {"inverted Weibull scale", FamilyCode::InvertedWeibull, {K, E, K}, {0, 0, 1.5}, false},
        {"Rayleigh scale", FamilyCode::Rayleigh, {K, E}, {0, 0}, false},
        {"log-logistic scale and shape", FamilyCode::LogLogistic, {K, E, E}, {0, 0, 0}, true},
        {"log-logistic shape", FamilyCode::LogLogistic, {K, K, E}, {0, 4.0, 0}, true},
        {"log-logistic nothing", FamilyCode::LogLogistic, {K, K, K}, {0, 4.0, 3.0}, true},
        {"log-Laplace scale and shape", FamilyCode::LogLaplace, {K, E, E}, {0, 0, 0}, true},
        {"log-Laplace scale", FamilyCode::LogLaplace, {K, E, K}, {0, 0, 2.0}, true},
        {"log-Laplace shape", FamilyCode::LogLaplace, {K, K, E}, {0, 4.0, 0}, true},
    };
    const std::vector<double> x = SkewedValues();
    const uCSample sample = SampleOf(x);
    const double range = sample.m_max - sample.m_min;
    std::map<int, std::unique_ptr<uCModel>> models;
    for (const TrialCase& c : cases) {
        std::unique_ptr<uCModel>& model = models[c.code];
        if (!model) model = CreateModel(c.code);
        for (double gamma : {sample.m_min - 0.5, sample.m_min - 0.01 * range, sample.m_min - 0.3 * range}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << gamma);
            int st[kMaxParameters] = {};
            double v[kMaxParameters] = {};
            std::copy(c.status.begin(), c.status.end(), st);
            std::copy(c.values.begin(), c.values.end(), v);
            v[0] = gamma;
            ASSERT_EQ(model->EstimateGivenLocation(sample, st, v), FitResult::Fitted);
            ASSERT_TRUE(model->HasADStatistic());

            const Stored fitted = StoredOf(*model);
            std::unique_ptr<uCModel> fresh = CreateModel(c.code);
            fresh->SetParameters(fitted.status, fitted.value);
            ComputeKsAdStatistics(*fresh, sample);
            const double expected = fresh->GetADStatistic();
            // What the search itself reads.
            double trial = 0.0;
            std::copy(c.values.begin(), c.values.end(), v);
            v[0] = gamma;
            ASSERT_EQ(EvaluateTrialFit(sample, c.code, st, v, &trial), kSolverOk);
            if (c.sameBits) {
                EXPECT_EQ(model->GetADStatistic(), expected);
                EXPECT_EQ(trial, expected);
            } else {
                // F from the solver's powers: within a few ulp of each F.
                EXPECT_NEAR(model->GetADStatistic(), expected, 1e-12 * expected);
                EXPECT_NEAR(trial, expected, 1e-12 * expected);
            }
        }
    }
}

TEST(TrialFitStatistic, RayleighDistributionSquaresTheStandardDistance) {
    // 1 - exp(-z^2) at z = (x - 1)/2 (mpmath, 40 digits).
    const struct {
        double z, F;
    } rows[] = {
        {0.25, 0.06058693718652421388}, {0.7, 0.38737360581558393101}, {1.0, 0.6321205588285576784},
        {1.9, 0.97294815313364958891},  {3.3, 0.99998135625766848317}, {5.5, 0.99999999999992712276},
    };
    std::unique_ptr<uCModel> rayleigh = Make(FamilyCode::Rayleigh, {1.0, 2.0, 2.0});
    std::vector<double> x;
    for (const auto& r : rows) {
        x.push_back(1.0 + 2.0 * r.z);
        EXPECT_NEAR(rayleigh->Distribution(x.back()), r.F, 1e-15) << r.z;
    }
    // At and below the location 0; past z^2 = 227.95592 exactly 1.
    EXPECT_EQ(rayleigh->Distribution(1.0), 0.0);
    EXPECT_EQ(rayleigh->Distribution(-5.0), 0.0);
    EXPECT_EQ(rayleigh->Distribution(1.0 + 2.0 * 15.1), 1.0);
    EXPECT_EQ(rayleigh->Distribution(1e300), 1.0);
    // The whole sample takes each value's bits.
    const uCSample s = SampleOf(x);
    std::vector<double> F(x.size());
    rayleigh->DistributionAtSample(s, F.data(), 0);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(F[i], rayleigh->Distribution(s.m_pValues[i])) << i;
}

TEST(TrialFitStatistic, LogScaleFamiliesAreOneHalfAtTheScale) {
    // The scale is the median of x - gamma: F(gamma + beta) = 1/2 exactly
    // whenever gamma + beta - gamma gives beta back.
    const struct {
        double gamma, beta, alpha;
    } rows[] = {{0.5, 2.25, 3.0}, {-3.0, 7.5, 0.8}, {0.0, 1e-3, 12.0}, {1e4, 0.125, 40.0}};
    for (int code : {FamilyCode::LogLogistic, FamilyCode::LogLaplace}) {
        for (const auto& r : rows) {
            ASSERT_EQ((r.gamma + r.beta) - r.gamma, r.beta);
            std::unique_ptr<uCModel> m = Make(code, {r.gamma, r.beta, r.alpha});
            EXPECT_EQ(m->Distribution(r.gamma + r.beta), 0.5) << code << " " << r.beta;
        }
    }
}
