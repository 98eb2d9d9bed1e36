// Automated fitting and density curves with the real unbounded families.
#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/DensityCurves.h"
#include "core/IntervalProbabilities.h"
#include "core/ModelFactory.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "platform/StringTable.h"
#include "tests/support/AutoFitTestKit.h"

using namespace kv;
using namespace kv::autofittest;

namespace {

namespace FC = FamilyCode;

// Each sample is built from evenly spread quantiles of a known distribution, so there is no random
// draw and the expected winner is fixed. The fit, its ranking and a repeated fit are then checked
// on the same sample.
TEST(AutoFitFamilies, UnboundedDataRankTheirOwnFamilyFirst) {
    const std::vector<int> available = AvailableCandidates(FIT_UNBOUNDED);
    // The candidate list must hold these codes first: the later check that no Cauchy model was
    // added would prove nothing if the Cauchy were never a candidate.
    for (int code : {FC::Normal, FC::Logistic, FC::Cauchy, FC::Error})
        ASSERT_NE(std::find(available.begin(), available.end(), code), available.end()) << code;

    struct Case {
        const char* name;
        uCSample data;
        int best;
    };
    std::vector<Case> cases;
    cases.push_back({"normal", QuantileData(kvtest::oracle::normal(10.0, 2.0), 500), FC::Normal});
    cases.push_back({"logistic", QuantileData(kvtest::oracle::logistic(-3.0, 0.5), 500), FC::Logistic});
    // The loop takes a non-const reference because fitting writes to the sample, as the
    // m_bFitLimitsSet check below relies on.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        FitRun run = FitKind(c.data, FIT_UNBOUNDED, -1.1e99, kNoTailCheck, 1);
        EXPECT_EQ(run.total, static_cast<int>(available.size()));
        // A dropped family still counts as a step, so the total equals the full candidate list
        // even though the Cauchy yields no model.
        EXPECT_EQ(run.steps, run.total); // one step per candidate visited
        // The Cauchy family has no mean: dropped before its estimation.
        for (const auto& m : run.models)
            EXPECT_NE(m->GetFamilyCode(), FC::Cauchy);
        ASSERT_FALSE(run.models.empty());
        // The Johnson SU holds the normal as a limit: on exact normal
        // quantiles it may rank first, with the normal next.
        const int first = run.models[0]->GetFamilyCode();
        // Only the normal case has this allowance; the logistic sample must put its own family
        // first.
        if (c.best == FC::Normal && first == FC::JohnsonSU) {
            ASSERT_GE(run.models.size(), 2u);
            EXPECT_EQ(run.models[1]->GetFamilyCode(), c.best);
        } else {
            EXPECT_EQ(first, c.best);
        }
        EXPECT_EQ(run.ranking.selectedModel, 0);
        EXPECT_EQ(run.ranking.measureCount, 4);
        EXPECT_EQ(run.ranking.evaluation, LoadString(50141_sid)); // "Evaluation:  Good"
        for (size_t i = 0; i < run.models.size(); ++i) {
            // Model numbers start at 1 and follow the ranked order, whereas selectedModel above is
            // an index from 0.
            EXPECT_EQ(run.models[i]->GetNumber(), static_cast<int>(i) + 1);
            EXPECT_TRUE(run.models[i]->HasADStatistic());
        }
        EXPECT_EQ(c.data.m_bFitLimitsSet, 1);

        // The Error family fitted its precision: the normal about 0 with
        // h = 1/(sqrt(2) sigma).
        for (const auto& m : run.models) {
            if (m->GetFamilyCode() != FC::Error) continue;
            int n = 0, st[4];
            double v[4];
            m->GetParameters(&n, st, v, 1);
            EXPECT_EQ(n, 1);
            // A negative status marks an estimated parameter, as opposed to one given or left at
            // its default.
            EXPECT_LT(st[0], 0);
            EXPECT_GT(v[0], 0.0);
        }

        // Fitting again adds no duplicate.
        const ModelList more = FitAgain(run, c.data, FIT_UNBOUNDED, -1.1e99, 1);
        EXPECT_TRUE(more.empty());
    }
}

TEST(AutoFitFamilies, NormalDensityCurveAndCells) {
    auto normal = CreateModel(FC::Normal);
    ASSERT_TRUE(normal);
    const double mu = 3.0, sigma = 0.5;
    const int st[4] = {kStatusKnown, kStatusKnown};
    const double v[4] = {mu, sigma};
    normal->SetParameters(st, v);

    std::vector<double> flat;
    double largest = 0.0;
    ModelDensityPieces(*normal, flat, 999, mu - 4 * sigma, mu + 4 * sigma, &largest);
    // The peak must come from the mode, not from the plotted points. With 999 steps over 8 sigma,
    // mu falls at step 499.5, midway between two points, where the density is already about 6e-6
    // below the peak of 0.798, far outside the tolerance.
    EXPECT_NEAR(largest, 1.0 / (std::sqrt(2.0 * M_PI) * sigma), 1e-10);
    // Each piece is three header values (piece number, first step, last step) followed by its
    // densities. Steps 0 to 499 give 3 + 500 = 503 values and steps 499 to 999 give 3 + 501 = 504;
    // step 499 is stored in both, so the pieces join.
    ASSERT_EQ(flat.size(), 503u + 504u);
    EXPECT_EQ(flat[0], 1.0);
    EXPECT_EQ(flat[2], 499.0);
    EXPECT_EQ(flat[503], 2.0);
    EXPECT_EQ(flat[504], 499.0);
    EXPECT_EQ(flat[505], 999.0);
    const kvtest::oracle::normal d(mu, sigma);
    const double step = 8 * sigma / 999;
    // The density of step i sits at 3 + i only within the first piece, so the steps tried stay
    // below 499.
    for (int i : {1, 100, 498})
        EXPECT_NEAR(flat[3 + i], kvtest::oracle::pdf(d, mu - 4 * sigma + i * step), 1e-10) << i;

    // R: pnorm(-1) = 0.1586552539314571, pnorm(0) - pnorm(-1) = 0.3413447460685429.
    const std::vector<double> ends = {mu - sigma, mu, mu + sigma, 1.1e99};
    // There is one probability per upper end, and the first cell has no lower end. With mu = 3 and
    // sigma = 0.5 the cells divide at 2.5, 3 and 3.5, and 1.1e99 stands for infinity in the last.
    std::vector<double> p(4);
    ComputeIntervalProbabilities(*normal, ends, p);
    for (int i : {0, 3})
        EXPECT_NEAR(p[i], 0.1586552539314571, 1e-10) << i;
    for (int i : {1, 2})
        EXPECT_NEAR(p[i], 0.3413447460685429, 1e-10) << i;
}

} // namespace

// ---------------------------------------------------------------- bounded kinds with the Uniform

namespace {

// One pass of a bounded kind between the limits; the models adopted and ranked.
ModelList FitBounded(uCSample& data, int kind, double lower, double upper, int* total) {
    const AutoFitPass passes[] = {{kind, kNoTailCheck}};
    ModelList models, added;
    NullProgress progress;
    double smallestAD = 1e99;
    *total = FitCandidatePasses(passes, models, data, progress, added, 0, lower, upper, &smallestAD);
    AutoFitRanking ranking;
    // This must follow the fitting pass, which leaves its results in added; only here do they join
    // models, the list returned.
    AdoptRankAndEvaluate(data, models, added, lower, upper, progress, &ranking);
    return models;
}

// The pointer returned still belongs to the list, so it is valid only while that list lives. It is
// null when no model has the code.
const uCModel* FindCode(const ModelList& models, int code) {
    for (const auto& m : models)
        if (m->GetFamilyCode() == code) return m.get();
    return nullptr;
}

} // namespace

TEST(AutoFitFamilies, BoundedKindsFitTheUniform) {
    const std::vector<double> x = {2.3, 6.1, 4.4, 2.9, 5.5, 3.8, 6.8, 3.1, 4.9, 5.2, 2.6, 6.4};
    struct Case {
        int kind;
        double lower, upper;
        double a, b;
        int statusA, statusB;
    } cases[] = {
        {FIT_BOUNDED_ESTIMATED, -1.1e99, 1.1e99, 2.3, 6.8, kStatusML, kStatusML},
        {FIT_BOUNDED_KNOWN, 2.0, 7.0, 2.0, 7.0, kStatusKnown, kStatusKnown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new sample for each case keeps state written by one fit from reaching the next.
        uCSample data(x.data(), static_cast<int>(x.size()));
        int total = 0;
        const ModelList models = FitBounded(data, c.kind, c.lower, c.upper, &total);
        EXPECT_EQ(total, static_cast<int>(AvailableCandidates(c.kind).size()));
        const uCModel* u = FindCode(models, FC::Uniform);
        ASSERT_NE(u, nullptr);
        int n = 0, st[4];
        double v[4];
        u->GetParameters(&n, st, v, 1);
        ASSERT_EQ(n, 2);
        // Exact equality holds because the end points are copied, not computed: the smallest and
        // largest observations, 2.3 and 6.8, when estimated, or the limits 2 and 7 when given.
        EXPECT_EQ(v[0], c.a);
        EXPECT_EQ(v[1], c.b);
        EXPECT_EQ(st[0], c.statusA);
        EXPECT_EQ(st[1], c.statusB);
        // (End points at the extremes put F = 0 and 1 at two observations,
        // which A-squared counts at its bound.)
        EXPECT_TRUE(u->HasADStatistic());
        // With F = 0 or 1 at an observation, an unbounded logarithm would make the statistic
        // infinite.
        EXPECT_TRUE(std::isfinite(u->GetADStatistic()));
    }
    // Kind 1: data in (0, 1) with the default end points 0 and 1.
    const std::vector<double> unit = {0.12, 0.55, 0.31, 0.78, 0.93, 0.47, 0.05, 0.66};
    uCSample data(unit.data(), static_cast<int>(unit.size()));
    int total = 0;
    const ModelList models = FitBounded(data, FIT_BOUNDED_UNIT, 0.0, 1.0, &total);
    const uCModel* u = FindCode(models, FC::Uniform);
    ASSERT_NE(u, nullptr);
    int n = 0, st[4];
    double v[4];
    u->GetParameters(&n, st, v, 1);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[1], 1.0);
    // The values 0 and 1 equal the limits passed in, so only the statuses show that they were
    // taken as defaults. The lower and upper ends carry different default codes.
    EXPECT_EQ(st[0], kStatusDefault);
    EXPECT_EQ(st[1], kStatusDefault2);
}
