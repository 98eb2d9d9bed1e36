// Models whose quantiles at the plotting positions leave the doubles, in the
// discrepancy tables and the ranking: a quantile beyond the largest double
// means that the model does not fit there, so its Q-Q discrepancy is the
// largest one (1) and never the perfect 0 that a span of infinity made of
// it; the family that drew the data ranks before them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/FitStatistics.h"
#include "core/ModelFactory.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "fitting/FittingRules.h"
#include "fitting/ModelComparisons.h"
#include "tests/support/SpecifiedModels.h"

using namespace kv;
using namespace kv::testmodels;

namespace {

namespace FC = FamilyCode;

// 300 Pareto(1, 0.05) values by inversion, x = u^-20, from a fixed
// Mersenne twister (its sequence is fixed by the standard) and 53-bit
// uniforms in (0, 1).
std::vector<double> ParetoData() {
    std::mt19937_64 g(20261217);
    std::vector<double> x;
    for (int i = 0; i < 300; ++i) {
        const double u = (static_cast<double>(g() >> 11) + 0.5) * 0x1p-53;
        x.push_back(std::pow(u, -20.0));
    }
    return x;
}

template <class List> std::vector<uCModel*> Pointers(const List& models) {
    std::vector<uCModel*> out;
    for (const auto& m : models)
        out.push_back(m.get());
    return out;
}

} // namespace

// The quantiles of the three far models at the last plotting positions lie
// beyond the doubles (Pareto 1/(1 - p)^1000, the Johnson SU sinh(z/0.004),
// the log-logistic (p/(1 - p))^250); before, they scored 0 and tied for the
// first rank while the Pareto that drew the data came fourth.
TEST(FarRoads, FarQuantileModelsRankAfterTheModelThatDrewTheData) {
    const std::vector<double> data = ParetoData();
    const uCSample sample(data.data(), static_cast<int>(data.size()));
    std::vector<std::unique_ptr<uCModel>> models;
    models.push_back(SpecifiedModel(FC::Pareto, {1.0, 0.001}, 1));
    models.push_back(SpecifiedModel(FC::JohnsonSU, {0.0, 1.0, 0.0, 0.004}, 2));
    models.push_back(SpecifiedModel(FC::LogLogistic, {0.0, 1.0, 0.004}, 3));
    models.push_back(SpecifiedModel(FC::Pareto, {1.0, 0.05}, 4));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isinf(models[size_t(i)]->Quantile((299.5) / 300.0))) << i;

    const std::vector<uCModel*> ptrs = Pointers(models);
    const DiscrepancyRows rows = ComputeDiscrepancyRows(ptrs, sample, true);
    ASSERT_EQ(rows.qq.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.qq[size_t(i)], kLargestDiscrepancy) << i;
        EXPECT_EQ(rows.qqRank[size_t(i)], 3.0) << i; // the three share ranks 2 to 4
    }
    EXPECT_LT(rows.qq[3], kLargestDiscrepancy);
    EXPECT_EQ(rows.qqRank[3], 1.0);
    for (double v : rows.pp)
        EXPECT_TRUE(std::isfinite(v));

    // The plot's rows carry the same values; its far points are gaps.
    const ProbabilityPoints points = ProbabilityPlotPoints(sample);
    const ProbabilityPlotRows qq = ComputeQQRows(ptrs, sample, points);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(qq.discrepancy[i], rows.qq[i]) << i;

    // The ranking: the model that drew the data first, every score finite.
    std::vector<double> scores;
    int measures = 0;
    RankModelsBatch(sample, models, scores, &measures);
    for (double s : scores)
        EXPECT_TRUE(std::isfinite(s));
    EXPECT_EQ(std::min_element(scores.begin(), scores.end()) - scores.begin(), 3);
}

namespace {

// The fit, the tables and the ranking over 1,000 values log-uniform over
// the given number of decades about 1; every model's percentiles at the
// table's probabilities are numbers (the random walk's were NaN over 160
// decades).
void FitOverDecades(double decades) {
    std::vector<double> data;
    for (int i = 0; i < 1000; ++i)
        data.push_back(std::pow(10.0, decades * ((i + 0.5) / 1000.0 - 0.5)));
    uCSample sample(data.data(), static_cast<int>(data.size()));
    const FitLimits limits = DefaultFitLimits(sample.m_min);
    const std::vector<AutoFitPass> passes = AutomatedFitPasses(limits);
    ModelList models, added;
    NullProgress fitting, ranking;
    double smallestAD = 1e99;
    ASSERT_GT(FitCandidatePasses(passes, models, sample, fitting, added, 0, limits.LowerValue(),
                                 limits.UpperValue(), &smallestAD),
              0);
    AutoFitRanking ranked;
    AdoptRankAndEvaluate(sample, models, added, limits.LowerValue(), limits.UpperValue(), ranking, &ranked);
    ASSERT_GE(models.size(), 10u);
    std::vector<uCModel*> ptrs = Pointers(models);
    const DiscrepancyRows rows = ComputeDiscrepancyRows(ptrs, sample, true);
    for (size_t i = 0; i < ptrs.size(); ++i) {
        const std::string name = std::to_string(ptrs[i]->GetFamilyCode());
        EXPECT_FALSE(std::isnan(rows.qq[i]) || std::isnan(rows.pp[i])) << name;
        EXPECT_FALSE(std::isnan(ranked.scores[i])) << name;
        if (ptrs[i]->HasQQDiscrepancy()) {
            EXPECT_GT(rows.qq[i], 1e-3) << name;
        }
    }
    const int best = ptrs[0]->GetFamilyCode();
    EXPECT_TRUE(best == FC::Lognormal || best == FC::LogLogistic || best == FC::LogLaplace) << best;
    for (const uCModel* m : ptrs)
        for (double p : {0.001, 0.01, 0.1, 0.5, 0.9, 0.99, 0.999}) {
            EXPECT_FALSE(std::isnan(m->Quantile(p))) << m->GetFamilyCode() << " at " << p;
        }
}

} // namespace

// 1,000 values log-uniform over 1e-50..1e50 and 1e-80..1e80 (at the
// plotting positions), fitted as the automated fitting does with its default
// limits (the lower limit 0: every candidate bounded below with location 0
// and estimated, and the bounded ones): no model scores a perfect Q-Q fit and none has a NaN
// among its measures.  Before, the Pareto with estimated location and the
// Pearson V scored 0 and shared the first Q-Q rank.  The ranking puts a
// log-scale family (the lognormal, log-logistic or log-Laplace, whose law
// these data follow best) first.
TEST(FarRoads, AutomatedFittingOverAHundredDecades) {
    for (const double decades : {100.0, 160.0}) {
        SCOPED_TRACE(decades);
        FitOverDecades(decades);
    }
}
