// The nested golden-section search over a pair (end points, or a location
// with its scale): each outer point scored by the inner search, given axes
// evaluated once, failures passed on, and the trial-fit objective of a pair;
// and the compass search from a start.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/EngineContext.h"
#include "core/LocationSearch.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "tests/support/CallRecordingProgress.h"

using namespace kv;

namespace {

TEST(NestedGoldenSearch, FindsTheMinimumOfASmoothPair) {
    int calls = 0;
    const PairObjective f = [&](double x, double y) -> std::optional<double> {
        ++calls;
        return (x - 1.0) * (x - 1.0) + 2.0 * (y - 3.0 + 0.5 * x) * (y - 3.0 + 0.5 * x);
    };
    // (A bracket not symmetric about the minimum: the search stops when its
    // two first values agree, as they would on a symmetric one.)
    double x = 0.0, y = 0.0, value = -1.0;
    ASSERT_EQ(
        NestedGoldenSearch({false, 0.0, -2.0, 5.0, 1e-10}, {false, 0.0, 0.0, 6.0, 1e-10}, f, &x, &y, &value),
        0);
    EXPECT_NEAR(x, 1.0, 1e-4);
    EXPECT_NEAR(y, 2.5, 1e-4);
    EXPECT_LT(value, 1e-9);
    // Both levels are bounded: at most 102 outer points of 102 inner ones.
    EXPECT_LE(calls, 102 * 102);
}

TEST(NestedGoldenSearch, GivenAxesAreEvaluatedOnce) {
    std::vector<std::pair<double, double>> seen;
    const PairObjective f = [&](double x, double y) -> std::optional<double> {
        seen.emplace_back(x, y);
        return (y - 2.0) * (y - 2.0) + x;
    };
    double x = 0.0, y = 0.0;
    ASSERT_EQ(NestedGoldenSearch({true, 7.0}, {false, 0.0, 0.0, 5.0, 1e-9}, f, &x, &y), 0);
    EXPECT_EQ(x, 7.0);
    EXPECT_NEAR(y, 2.0, 1e-3);
    for (const auto& p : seen)
        EXPECT_EQ(p.first, 7.0);
    seen.clear();
    ASSERT_EQ(NestedGoldenSearch({true, 7.0}, {true, 1.5}, f, &x, &y), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(y, 1.5);
}

TEST(NestedGoldenSearch, AFailedTrialOrANonFiniteBracketFails) {
    const PairObjective failsRight = [](double x, double y) -> std::optional<double> {
        if (x > 2.0) return std::nullopt;
        return x * x + y * y;
    };
    double x = -9.0, y = -9.0;
    EXPECT_EQ(
        NestedGoldenSearch({false, 0.0, 0.0, 10.0, 1e-9}, {false, 0.0, -1.0, 1.0, 1e-9}, failsRight, &x, &y),
        1);
    EXPECT_EQ(x, -9.0);
    EXPECT_EQ(y, -9.0);
    const PairObjective ok = [](double a, double b) -> std::optional<double> { return a * a + b * b; };
    EXPECT_EQ(NestedGoldenSearch({false, 0.0, 0.0, NAN, 1e-9}, {true, 0.0}, ok, &x, &y), 1);
}

TEST(NestedGoldenSearch, TrialFitObjectiveOfAPair) {
    // No family with code 999: every trial fails.
    const std::vector<double> v = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const uCSample s(v.data(), 10);
    const int status[4] = {3, 3, 0, 0};
    const double values[4] = {};
    EXPECT_FALSE(TrialFitPairObjective(s, 999, status, values)(0.0, 11.0).has_value());
    // The beta at end points enclosing the data: its A².
    const std::optional<double> fit = TrialFitPairObjective(s, FamilyCode::Beta, status, values)(0.0, 11.0);
    ASSERT_TRUE(fit.has_value());
    EXPECT_GT(*fit, 0.0);
    EXPECT_LT(*fit, 2.0);
}

// The compass search from a start: down a narrow valley across the axes to
// where the objective is flat to its tolerance (in such a valley, where the
// axes' steps must shrink with the valley's width, within some 1e-3 of the
// least), never to a point worse than the start, within its trials; a
// failed trial counts as higher, and Cancel ends it with the best point so
// far.
TEST(CompassSearch, SoundFitsGoesDownToTheToleranceAndNeverWorse) {
    struct Case {
        const char* name;
        double x0, y0, h, tol;
        int cap;
        double x, y, within; // the point it must reach, to within
    };
    // f = (x - 1)^2 + 50 (y - 3 + 0.9 x)^2: a valley along y = 3 - 0.9 x,
    // least 0 at (1, 2.1).
    const Case cases[] = {
        {"far start", -4.0, 9.0, 0.25, 1e-10, 4000, 1.0, 2.1, 3e-3},
        {"at the least", 1.0, 2.1, 0.25, 1e-10, 4000, 1.0, 2.1, 1e-12},
        {"few trials", -4.0, 9.0, 0.25, 1e-10, 12, 1.0, 2.1, 1e9},
    };
    for (const Case& c : cases) {
        int calls = 0;
        const PairObjective f = [&](double x, double y) -> std::optional<double> {
            ++calls;
            const double r = y - 3.0 + 0.9 * x;
            return (x - 1.0) * (x - 1.0) + 50.0 * r * r;
        };
        double x = c.x0, y = c.y0, value = *f(x, y);
        const double start = value;
        calls = 0;
        ASSERT_EQ(CompassSearch(f, &x, &y, &value, c.h, c.tol, c.cap), 0) << c.name;
        EXPECT_EQ(value, *f(x, y)) << c.name;
        EXPECT_LE(value, start) << c.name;
        EXPECT_LE(calls - 1, c.cap) << c.name;
        EXPECT_NEAR(x, c.x, c.within) << c.name;
        EXPECT_NEAR(y, c.y, c.within) << c.name;
        if (c.tol < 1e-9 && c.cap > 100) {
            EXPECT_LT(value, 1e-5) << c.name;
        }
    }
}

TEST(CompassSearch, SoundFitsARoundBowlToItsToleranceFromAfar) {
    const PairObjective f = [](double x, double y) -> std::optional<double> {
        return (x - 1.0) * (x - 1.0) + (y - 2.0) * (y - 2.0);
    };
    for (const double tol : {1e-2, 1e-6, 1e-12}) {
        double x = -40.0, y = 90.0, value = *f(x, y);
        ASSERT_EQ(CompassSearch(f, &x, &y, &value, 0.25, tol, 1000), 0);
        // Flat to tol at the last step h means within some sqrt(tol) of the
        // least, and the value within tol of it.
        EXPECT_LE(value, tol) << tol;
        EXPECT_NEAR(x, 1.0, 2.0 * std::sqrt(tol)) << tol;
        EXPECT_NEAR(y, 2.0, 2.0 * std::sqrt(tol)) << tol;
    }
}

TEST(CompassSearch, SoundFitsAFailedTrialCountsAsHigherAndCancelStops) {
    // Trials fail right of x = 2: the least of x^2 + y^2 on the rest is
    // still reached from the failing side's edge.
    const PairObjective f = [](double x, double y) -> std::optional<double> {
        if (x > 2.0) return std::nullopt;
        return x * x + y * y;
    };
    double x = 2.0, y = 1.0, value = 5.0;
    ASSERT_EQ(CompassSearch(f, &x, &y, &value, 0.5, 1e-12, 1000), 0);
    EXPECT_NEAR(x, 0.0, 1e-5);
    EXPECT_NEAR(y, 0.0, 1e-5);
    // Cancel before the first round: the start stands.
    kvtest::CancelAfterSteps pressed(0);
    const ScopedCancelSource cancel(pressed);
    x = 2.0;
    y = 1.0;
    value = 5.0;
    EXPECT_EQ(CompassSearch(f, &x, &y, &value, 0.5, 1e-12, 1000), kSolverCancelled);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(value, 5.0);
}

} // namespace
