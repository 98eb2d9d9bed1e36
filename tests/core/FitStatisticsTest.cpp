#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/FitStatistics.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "tests/support/TestModels.h"

using namespace kv;
using namespace kv::testmodels;

namespace {

struct OracleFixture {
    const char* name;
    std::vector<double> data;
};

struct OracleRow {
    const char* fixture;
    const char* model;
    int kind; // 0 exponential (location, scale), 1 normal (mean, sd)
    double a, b;
    double D, A2, meanAbs, largest, mostNegative, relative, pp, qq;
};

#include "data/fit_statistics_oracle.inc"

uCSample MakeSample(const std::vector<double>& v) {
    return uCSample(v.data(), static_cast<int>(v.size()));
}

const std::vector<double>& FixtureData(const std::string& name) {
    for (const auto& f : kOracleFixtures)
        if (name == f.name) return f.data;
    throw std::runtime_error("no fixture " + name);
}

std::unique_ptr<uCFamilyModel> MakeModel(int kind, double a, double b) {
    if (kind == 0) return TestExponential::Make(a, b);
    return TestNormal::Make(a, b);
}

void ExpectClose(double got, double want, const char* what, const std::string& where) {
    EXPECT_NEAR(got, want, 1e-10 * std::max(1.0, std::fabs(want))) << what << " of " << where;
}

// The integer-data K-S statistic exactly as defined: every integer from
// min(x(1), 0) to x(n), counting the observations not above it.
double BruteForceIntegerKs(const uCModel& model, const std::vector<double>& data) {
    std::vector<double> x = data;
    std::sort(x.begin(), x.end());
    const double n = static_cast<double>(x.size());
    double d = 0.0;
    size_t j = 0;
    for (double i = std::min(x.front(), 0.0); i <= x.back(); i += 1.0) {
        while (j < x.size() && x[j] <= i)
            ++j;
        d = std::max(d, std::fabs(static_cast<double>(j) / n - model.Distribution(i)));
    }
    return d;
}

} // namespace

// D, A², the DF differences, the P-P and Q-Q discrepancies of two closed-form
// models against SciPy and the defining sums (see data/fit_statistics_oracle.py).
TEST(FitStatistics, MatchIndependentValues) {
    for (const OracleRow& row : kOracleRows) {
        const std::string where = std::string(row.fixture) + "/" + row.model;
        const uCSample sample = MakeSample(FixtureData(row.fixture));
        auto model = MakeModel(row.kind, row.a, row.b);

        ComputeKsAdStatistics(*model, sample);
        ComputeDifferenceMeasures(*model, sample, nullptr);
        ComputeQQDiscrepancy(*model, sample, nullptr);

        ASSERT_TRUE(model->HasKSStatistic() && model->HasADStatistic() && model->HasDFDifferences() &&
                    model->HasPPDiscrepancy() && model->HasRelativeDFDifference() &&
                    model->HasQQDiscrepancy())
            << where;
        EXPECT_FALSE(model->HasMeanLogLikelihood());
        ExpectClose(model->GetKSStatistic(), row.D, "D", where);
        ExpectClose(model->GetADStatistic(), row.A2, "A2", where);
        ExpectClose(model->GetMeanDFDifference(), row.meanAbs, "mean |DF difference|", where);
        ExpectClose(model->GetMaxDFDifference(), row.largest, "largest DF difference", where);
        ExpectClose(model->GetMinDFDifference(), row.mostNegative, "most negative DF difference", where);
        ExpectClose(model->GetRelativeDFDifference(), row.relative, "relative DF difference", where);
        ExpectClose(model->GetPPDiscrepancy(), row.pp, "P-P discrepancy", where);
        ExpectClose(model->GetQQDiscrepancy(), row.qq, "Q-Q discrepancy", where);
    }
}

// Ranking's one pass, and the measures from caller-supplied F and Q, agree
// with the separate operations to the last bit.
TEST(FitStatistics, OnePassAndSuppliedArraysAgreeWithTheOperations) {
    for (const OracleRow& row : kOracleRows) {
        const std::string where = std::string(row.fixture) + "/" + row.model;
        const uCSample sample = MakeSample(FixtureData(row.fixture));
        auto separate = MakeModel(row.kind, row.a, row.b);
        ComputeKsAdStatistics(*separate, sample);
        ComputeDifferenceMeasures(*separate, sample, nullptr);

        auto onePass = MakeModel(row.kind, row.a, row.b);
        ComputeRankingMeasures(*onePass, sample, true);
        EXPECT_EQ(onePass->GetKSStatistic(), separate->GetKSStatistic()) << where;
        EXPECT_EQ(onePass->GetADStatistic(), separate->GetADStatistic()) << where;
        EXPECT_EQ(onePass->GetMeanDFDifference(), separate->GetMeanDFDifference()) << where;
        EXPECT_EQ(onePass->GetMaxDFDifference(), separate->GetMaxDFDifference()) << where;
        EXPECT_EQ(onePass->GetMinDFDifference(), separate->GetMinDFDifference()) << where;
        EXPECT_EQ(onePass->GetRelativeDFDifference(), separate->GetRelativeDFDifference()) << where;
        EXPECT_EQ(onePass->GetPPDiscrepancy(), separate->GetPPDiscrepancy()) << where;
        EXPECT_FALSE(onePass->HasQQDiscrepancy());

        auto noAD = MakeModel(row.kind, row.a, row.b);
        ComputeRankingMeasures(*noAD, sample, false);
        EXPECT_FALSE(noAD->HasADStatistic()) << where;
        EXPECT_TRUE(noAD->HasKSStatistic() && noAD->HasDFDifferences() && noAD->HasPPDiscrepancy()) << where;

        std::vector<double> F(static_cast<size_t>(sample.m_nCount)), Q(F.size());
        separate->DistributionAtSample(sample, F.data(), 1);
        separate->QuantilesAtPlottingPositions(sample, Q.data(), 1);
        auto supplied = MakeModel(row.kind, row.a, row.b);
        ComputeDifferenceMeasures(*supplied, sample, F.data());
        ComputeQQDiscrepancy(*supplied, sample, Q.data());
        ComputeQQDiscrepancy(*separate, sample, nullptr);
        EXPECT_EQ(supplied->GetPPDiscrepancy(), separate->GetPPDiscrepancy()) << where;
        EXPECT_EQ(supplied->GetMeanDFDifference(), separate->GetMeanDFDifference()) << where;
        EXPECT_EQ(supplied->GetQQDiscrepancy(), separate->GetQQDiscrepancy()) << where;
    }
}

// The integer-data K-S statistic visits only the integers that can hold the
// supremum; on random integer data it equals the loop over every integer.
TEST(FitStatistics, IntegerKsEqualsTheLoopOverEveryInteger) {
    std::mt19937 gen(20240611);
    std::uniform_int_distribution<int> lowPick(-30, 25);
    for (int trial = 0; trial < 200; ++trial) {
        const int lo = lowPick(gen);
        std::uniform_int_distribution<int> value(lo, lo + 1 + trial % 40);
        std::vector<double> data(10 + trial % 15);
        for (double& v : data)
            v = value(gen);
        const uCSample sample = MakeSample(data);
        ASSERT_EQ(sample.m_bIntegerValued, 1);
        std::unique_ptr<uCFamilyModel> model;
        if (trial % 2)
            model = TestNormal::Make(lo + 5.0, 1.0 + trial % 7);
        else
            model = TestExponential::Make(lo - 0.5, 0.5 + trial % 9);
        EXPECT_EQ(KsStatisticIntegerData(*model, sample), BruteForceIntegerKs(*model, data))
            << "trial " << trial;
    }
}

// Non-negative integer data start the K-S integers at 0 even when the smallest
// observation is larger: below x(1) the empirical value is 0, so F(x(1) - 1)
// counts.  Here F(2) = 1 - e^-2.5 is the largest difference.
TEST(FitStatistics, IntegerKsStartsAtZeroForNonNegativeData) {
    const std::vector<double> data = {3, 3, 4, 5, 6, 6, 7, 8, 9, 10};
    const uCSample sample = MakeSample(data);
    auto model = TestExponential::Make(-0.5, 1.0);
    ComputeKsAdStatistics(*model, sample);
    EXPECT_NEAR(model->GetKSStatistic(), 1.0 - std::exp(-2.5), 1e-15);
}

// Integer data spanning +-10^9 take a few evaluations, not one per integer.
// With every F = 1 over the range the largest difference is at the smallest
// observation (negative data start there): |1/10 - 1| = 0.9.
TEST(FitStatistics, IntegerKsOnAHugeRangeEvaluatesOnlyNearTheData) {
    const std::vector<double> data = {-1e9, -5e8, -3, 0, 0, 7, 1e6, 5e8, 999999999, 1e9};
    const uCSample sample = MakeSample(data);
    ASSERT_EQ(sample.m_bIntegerValued, 1);
    auto model = TestExponential::Make(-3e9, 1.0);
    model->calls = 0;
    EXPECT_DOUBLE_EQ(KsStatisticIntegerData(*model, sample), 0.9);
    EXPECT_LE(model->calls, 2 * sample.m_nDistinct + 1);

    // And F = 0 over the range: the difference 1 is reached at x(n).
    auto above = TestExponential::Make(2e9, 1.0);
    EXPECT_DOUBLE_EQ(KsStatisticIntegerData(*above, sample), 1.0);
}

// Integer-valued data use the integer rule even when treated as continuous.
TEST(FitStatistics, IntegerRuleFollowsTheIntegerFlagNotTheContinuousFlag) {
    const std::vector<double>& data = FixtureData("int12");
    uCSample sample = MakeSample(data);
    sample.m_bContinuous = 1;
    auto model = TestNormal::Make(3.0, 2.0);
    ComputeKsAdStatistics(*model, sample);
    EXPECT_EQ(model->GetKSStatistic(), BruteForceIntegerKs(*model, data));
}

// F(x(1)) = 0: the logarithm of the product is replaced by -227.95592, so A²
// is large but finite (the expAtMin row holds the value).
TEST(FitStatistics, ZeroProbabilityGivesAFiniteAD) {
    const uCSample sample = MakeSample(FixtureData("real20"));
    auto model = TestExponential::Make(sample.m_min, 1.5);
    ASSERT_EQ(model->Distribution(sample.m_min), 0.0);
    ComputeKsAdStatistics(*model, sample);
    EXPECT_TRUE(std::isfinite(model->GetADStatistic()));
    EXPECT_GT(model->GetADStatistic(), 11.0);
}

// Differences that change sign between neighbouring values add the two
// triangles (d'² + d²)/(|d'| + |d|) per unit of x, not |d'| + |d|.
// Data 1..10, F = Fe ± 0.02 alternating: each pair adds 0.02, so the mean
// absolute difference is 0.5 * 9 * 0.02 / 9 = 0.01.  On the P-P plot the
// rescaled differences are ±0.02/0.9 and every step of 1/9 adds one of them.
TEST(FitStatistics, SignChangesAddTwoTriangles) {
    std::vector<double> data(10);
    std::vector<double> F(10);
    double relative = 0.0;
    for (int k = 0; k < 10; ++k) {
        data[k] = k + 1;
        const double fe = (k + 0.5) / 10;
        F[k] = fe + (k % 2 ? -0.02 : 0.02);
        relative += 0.02 / fe;
    }
    const uCSample sample = MakeSample(data);
    auto model = TestExponential::Make(0.0, 1.0);
    ComputeDifferenceMeasures(*model, sample, F.data());
    EXPECT_NEAR(model->GetMeanDFDifference(), 0.01, 1e-15);
    EXPECT_NEAR(model->GetMaxDFDifference(), 0.02, 1e-15);
    EXPECT_NEAR(model->GetMinDFDifference(), -0.02, 1e-15);
    EXPECT_NEAR(model->GetRelativeDFDifference(), relative, 1e-14);
    EXPECT_NEAR(model->GetPPDiscrepancy(), 0.02 / 0.9, 1e-15);
}

// Quantiles and data that meet in one point leave the Q-Q discrepancy unset
// (and an earlier value untouched).
TEST(FitStatistics, QQUnsetWhenQuantilesAndDataSpanNoRange) {
    const std::vector<double> data(10, 4.0);
    const uCSample sample = MakeSample(data);
    auto model = TestExponential::Make(0.0, 4.0);
    const double q[1] = {4.0};
    ComputeQQDiscrepancy(*model, sample, q);
    EXPECT_FALSE(model->HasQQDiscrepancy());
    model->SetQQDiscrepancy(0.375);
    ComputeQQDiscrepancy(*model, sample, q);
    EXPECT_EQ(model->GetQQDiscrepancy(), 0.375);
}

// Ten equal values: one distinct value.  Its own difference stands for the
// mean (there is no range to divide by); the P-P and Q-Q points lie at the
// corners of the rescaled square, each adding a whole square, 1.
TEST(FitStatistics, OneDistinctValueGivesFiniteMeasures) {
    const std::vector<double> data(10, 4.0);
    const uCSample sample = MakeSample(data);
    auto model = TestExponential::Make(0.0, 4.0);
    ComputeDifferenceMeasures(*model, sample, nullptr);
    ComputeQQDiscrepancy(*model, sample, nullptr);
    const double d = (1.0 - std::exp(-1.0)) - 0.95;
    EXPECT_NEAR(model->GetMeanDFDifference(), std::fabs(d), 1e-15);
    EXPECT_NEAR(model->GetMaxDFDifference(), d, 1e-15);
    EXPECT_NEAR(model->GetMinDFDifference(), d, 1e-15);
    EXPECT_NEAR(model->GetRelativeDFDifference(), std::fabs(d) / 0.95, 1e-15);
    EXPECT_NEAR(model->GetPPDiscrepancy(), 1.0, 1e-15);
    EXPECT_NEAR(model->GetQQDiscrepancy(), 1.0, 1e-15);
}

// Each operation overwrites only what it computes.
TEST(FitStatistics, OperationsTouchOnlyTheirOwnEntries) {
    const uCSample sample = MakeSample(FixtureData("real20"));
    auto model = TestNormal::Make(3.0, 2.0);
    ComputeQQDiscrepancy(*model, sample, nullptr);
    EXPECT_TRUE(model->HasQQDiscrepancy());
    EXPECT_FALSE(model->HasKSStatistic() || model->HasADStatistic() || model->HasDFDifferences() ||
                 model->HasPPDiscrepancy() || model->HasRelativeDFDifference());
    ComputeKsAdStatistics(*model, sample);
    EXPECT_FALSE(model->HasDFDifferences() || model->HasPPDiscrepancy());
}

// A discrete model gives F but no quantiles: the Q-Q discrepancy stays unset
// while the other measures are computed.  A model that gives nothing (the
// bare base) gets nothing stored.
TEST(FitStatistics, ModelsWithoutQuantilesOrFGetNothingStored) {
    const std::vector<double>& data = FixtureData("int12");
    const uCSample sample = MakeSample(data);
    TestWholeNumbers discrete;
    const int st[4] = {kStatusKnown, kStatusKnown};
    const double v[4] = {0, 9};
    discrete.SetParameters(st, v);
    ComputeKsAdStatistics(discrete, sample);
    ComputeDifferenceMeasures(discrete, sample, nullptr);
    ComputeQQDiscrepancy(discrete, sample, nullptr);
    EXPECT_FALSE(discrete.HasQQDiscrepancy());
    EXPECT_TRUE(discrete.HasKSStatistic() && discrete.HasDFDifferences() && discrete.HasPPDiscrepancy());
    EXPECT_EQ(discrete.GetKSStatistic(), BruteForceIntegerKs(discrete, data));

    struct Bare : uCModel {
    } bare;
    ComputeKsAdStatistics(bare, sample);
    ComputeDifferenceMeasures(bare, sample, nullptr);
    ComputeQQDiscrepancy(bare, sample, nullptr);
    ComputeRankingMeasures(bare, sample, true);
    EXPECT_FALSE(bare.HasKSStatistic() || bare.HasADStatistic() || bare.HasDFDifferences() ||
                 bare.HasPPDiscrepancy() || bare.HasQQDiscrepancy() || bare.HasRelativeDFDifference());
}

// A quantile beyond the doubles at a plotting position: the model does not
// fit there, the largest discrepancy (1, the limit as that quantile runs off
// beyond every double).  Before, the span hi - lo was infinite and every
// point rescaled to 0: a perfect 0.  A NaN quantile stores nothing; finite
// ends whose distance passes the largest double are rescaled without
// overflow, to the value of the data halved.
TEST(FarRoads, QQDiscrepancyOfQuantilesBeyondTheDoubles) {
    const std::vector<double> data = {1.0, 2.0, 3.0, 4.0};
    const uCSample sample = MakeSample(data);
    auto model = TestNormal::Make(2.5, 1.0);
    const double inf = std::numeric_limits<double>::infinity();
    const double upper[4] = {1.0, 2.0, 3.0, inf}, lower[4] = {-inf, 2.0, 3.0, 4.0};
    for (const double* q : {upper, lower}) {
        model = TestNormal::Make(2.5, 1.0);
        ComputeQQDiscrepancy(*model, sample, q);
        ASSERT_TRUE(model->HasQQDiscrepancy());
        EXPECT_EQ(model->GetQQDiscrepancy(), kLargestDiscrepancy);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double none[4] = {1.0, nan, 3.0, 4.0};
    model = TestNormal::Make(2.5, 1.0);
    ComputeQQDiscrepancy(*model, sample, none);
    EXPECT_FALSE(model->HasQQDiscrepancy());

    // Quantiles from -1.5e308 to 1.5e308 (a span of 3e308): the same
    // discrepancy as the quantiles halved against the data halved.
    const double wide[4] = {-1.5e308, -1.0, 1.0, 1.5e308};
    const double halfWide[4] = {-0.75e308, -0.5, 0.5, 0.75e308};
    const std::vector<double> halfData = {0.5, 1.0, 1.5, 2.0};
    const uCSample halfSample = MakeSample(halfData);
    model = TestNormal::Make(2.5, 1.0);
    ComputeQQDiscrepancy(*model, sample, wide);
    ASSERT_TRUE(model->HasQQDiscrepancy());
    const double got = model->GetQQDiscrepancy();
    ComputeQQDiscrepancy(*model, halfSample, halfWide);
    EXPECT_EQ(got, model->GetQQDiscrepancy());
    // The data and the inner quantiles at the middle, the outer quantiles at
    // the corners: the two end squares of 1/4.
    EXPECT_NEAR(got, 0.5, 1e-15);
}

// F with a NaN over the data: nothing stored by any operation, so that the
// ranking takes the measures as missing (last) rather than as NaN.
TEST(FarRoads, NaNDistributionStoresNoMeasure) {
    struct NaNAtTop : TestNormal {
        double Distribution(double x) const override {
            return x > 3.5 ? std::numeric_limits<double>::quiet_NaN() : TestNormal::Distribution(x);
        }
    };
    const std::vector<double> data = {1.0, 2.0, 3.0, 4.0};
    const uCSample sample = MakeSample(data);
    const auto model = TestNormal::Make<NaNAtTop>(2.5, 1.0);
    ComputeKsAdStatistics(*model, sample);
    ComputeDifferenceMeasures(*model, sample, nullptr);
    ComputeRankingMeasures(*model, sample, true);
    EXPECT_FALSE(model->HasKSStatistic() || model->HasADStatistic() || model->HasDFDifferences() ||
                 model->HasPPDiscrepancy());

    // Ranked beside a sound model of the same law it comes last on the three
    // measures it could not give (before, the NaN ones tied with everything).
    std::vector<std::unique_ptr<uCModel>> models;
    models.push_back(TestNormal::Make<NaNAtTop>(2.5, 1.0));
    models.push_back(TestNormal::Make(2.5, 1.0));
    std::vector<double> scores;
    int measures = 0;
    RankModelsBatch(sample, models, scores, &measures);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_FALSE(std::isnan(scores[0]));
    EXPECT_GT(scores[0], scores[1]);
}
