/*
 * Checks how data and fitted distributions are divided into cells given by a list of end points. A
 * table runs the same samples through the count and proportion functions, which differ only close
 * to an end point. The probability tests then use models that log their arguments, so they pin
 * down both the values and the switch from the distribution function to the survival function
 * around the median. The chi-square tests at the end work with cells of equal probability, where a
 * hand count gives the expected statistic.
 */
#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/IntervalProbabilities.h"
#include "core/Sample.h"
#include "families/FamilyKit.h"
#include "tests/support/TestModels.h"

using namespace kv;

namespace {

uCSample MakeSample(const std::vector<double>& v) {
    return uCSample(v.data(), static_cast<int>(v.size()));
}

// Closes the last cell, since no data value here comes near it. Its negative is the expected
// largest value when there is no interior cell to take one from.
constexpr double kTop = 1.1e99;
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- counts and proportions

struct CellCase {
    const char* name;
    std::vector<double> data;
    // Each entry is the upper end of one cell and there is one output per entry. A value equal to
    // an end point belongs to the next cell, so with ends 2 and 3 the value 2 is counted in the
    // second.
    std::vector<double> ends;
    std::vector<double> counts; // ComputeIntervalCounts
    // Taken over interior cells only, leaving out the first and the last: counts of 3, 0, 0 give
    // 0, not 3.
    double largestCount;
    std::vector<double> proportions; // ComputeIntervalProportions
    double largestProportion;
};

TEST(IntervalCounts, CellsTable) {
    const std::vector<CellCase> cases = {
        // The 2s start the second cell, the 3 the third.
        {"ties at end points", {1, 2, 2, 3}, {2, 3, kTop}, {1, 2, 1}, 2, {0.25, 0.5, 0.25}, 0.5},
        // Within 1e-8 below an end point: the cell starting there for counts,
        // the cell below it for proportions.
        {"just below an end point", {1.99999999, 3}, {2, 5, kTop}, {0, 2, 0}, 2, {0.5, 0.5, 0}, 0.5},
        {"just outside the tolerance", {1.9999999, 3}, {2, 5, kTop}, {1, 1, 0}, 1, {0.5, 0.5, 0}, 0.5},
        // Two end points: no interior cell.
        {"no interior cell", {1, 2, 3}, {2, kTop}, {1, 2}, -kTop, {1.0 / 3, 2.0 / 3}, -kTop},
        {"one end point", {1, 2, 3}, {2.5}, {2}, -kTop, {2.0 / 3}, -kTop},
        {"no end point", {1, 2, 3}, {}, {}, -kTop, {}, -kTop},
        // An end point beyond the sentinel still counts only the n values.
        {"infinite last end point", {1, 2, 3}, {2, kInf}, {1, 2}, -kTop, {1.0 / 3, 2.0 / 3}, -kTop},
        {"everything below the first", {1, 2, 3}, {10, 20, kTop}, {3, 0, 0}, 0, {1, 0, 0}, 0},
        // A descending end point gets nothing: the walk never goes back.
        {"descending end points", {1, 2, 3, 4}, {3, 2, kTop}, {2, 0, 2}, 0, {0.5, 0, 0.5}, 0},
        {"negative values", {-3, -2, -2, 0}, {-2, 0, kTop}, {1, 2, 1}, 2, {0.25, 0.5, 0.25}, 0.5},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uCSample s = MakeSample(c.data);
        // No count or proportion can be -1, so a cell that was left unwritten shows up in the
        // comparison.
        std::vector<double> counts(c.ends.size(), -1.0), proportions(c.ends.size(), -1.0);
        // The starting 7 matches no expected result, which proves that the largest value is
        // written even when the list of end points is empty.
        double largestCount = 7.0, largestProportion = 7.0;
        ComputeIntervalCounts(s, c.ends, counts, &largestCount);
        ComputeIntervalProportions(s, c.ends, proportions, &largestProportion);
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(largestCount, c.largestCount);
        // Stops here on a length mismatch, because the loop below indexes both vectors by the same
        // i.
        ASSERT_EQ(proportions.size(), c.proportions.size());
        for (size_t i = 0; i < proportions.size(); ++i)
            EXPECT_DOUBLE_EQ(proportions[i], c.proportions[i]) << "cell " << i;
        EXPECT_DOUBLE_EQ(largestProportion, c.largestProportion);
    }
}

TEST(IntervalCounts, ShortOutputIsNeverOverrun) {
    const uCSample s = MakeSample({1, 2, 3, 4});
    const std::vector<double> ends = {2, 3, kTop};
    std::vector<double> buffer = {-1, -1, 99};
    double largest = 0;
    // Three end points but room for two results: the output's length has to limit the writing. The
    // third cell would hold 2 (the values 3 and 4), and the 99 behind the span must survive.
    ComputeIntervalCounts(s, ends, std::span<double>(buffer).first(2), &largest);
    EXPECT_EQ(buffer, (std::vector<double>{1, 1, 99}));
}

// ---------------------------------------------------------------- probabilities

// A normal model that records where its distribution and survival functions
// were asked.
class RecordingNormal : public testmodels::TestNormal {
public:
    static std::unique_ptr<RecordingNormal> Make(double m, double s) {
        // Naming the derived type gives back a pointer through which the tests can reach the
        // recorded arguments.
        return TestNormal::Make<RecordingNormal>(m, s);
    }
    double Distribution(double x) const override {
        fAt.push_back(x);
        return TestNormal::Distribution(x);
    }
    double Survival(double x) const override {
        sAt.push_back(x);
        return TestNormal::Survival(x);
    }
    // Mutable because the overridden functions are const. Order and repeats are kept, so comparing
    // a whole vector also checks how many calls were made.
    mutable std::vector<double> fAt, sAt;
};

TEST(IntervalProbabilities, NormalCellsAroundTheMean) {
    // R: pnorm(-1) = 0.1586552539314571, pnorm(0) - pnorm(-1) = 0.3413447460685429.
    const double m = 10, s = 2;
    auto model = RecordingNormal::Make(m, s);
    const std::vector<double> ends = {m - s, m, m + s, kTop};
    std::vector<double> p(4);
    ComputeIntervalProbabilities(*model, ends, p);
    const double tail = 0.1586552539314571, inner = 0.3413447460685429;
    EXPECT_NEAR(p[0], tail, 1e-14);
    EXPECT_NEAR(p[1], inner, 1e-14);
    EXPECT_NEAR(p[2], inner, 1e-14);
    EXPECT_NEAR(p[3], tail, 1e-14);
    // Up to the median from F, the last two cells from S.
    EXPECT_EQ(model->fAt, (std::vector<double>{m - s, m}));
    // The third cell is S(10) - S(12) and the last is S(12) itself, so the closing end point is
    // never evaluated. Neighbouring cells share a value instead of asking for it twice.
    EXPECT_EQ(model->sAt, (std::vector<double>{m, m + s}));
}

TEST(IntervalProbabilities, SmallUpperTailKeepsItsDigits) {
    // 1 - F would leave nothing of a cell 9 standard deviations out.
    auto model = RecordingNormal::Make(0, 1);
    // S(9) is about 1e-19, far below the spacing of doubles near 1, so F(9) rounds to exactly 1.
    const std::vector<double> ends = {0, 9, 10, kTop};
    std::vector<double> p(4);
    ComputeIntervalProbabilities(*model, ends, p);
    const kvtest::oracle::normal z;
    const double s9 = kvtest::oracle::cdf(kvtest::oracle::complement(z, 9.0));
    const double s10 = kvtest::oracle::cdf(kvtest::oracle::complement(z, 10.0));
    // The tolerance is relative to the tiny expected value; an absolute 1e-14 would accept even a
    // result of 0.
    EXPECT_NEAR(p[2], s9 - s10, 1e-12 * (s9 - s10));
    EXPECT_NEAR(p[3], s10, 1e-12 * s10);
}

TEST(IntervalProbabilities, IndexStaysWithinTheEndPoints) {
    const kvtest::oracle::normal z(10, 2);
    auto F = [&](double x) { return kvtest::oracle::cdf(z, x); };
    auto S = [&](double x) { return kvtest::oracle::cdf(kvtest::oracle::complement(z, x)); };
    {
        SCOPED_TRACE("median below the first end point");
        auto model = RecordingNormal::Make(10, 2);
        // The median 10 lies before every end point, so the first cell has no lower neighbour to
        // subtract and must be F(12) alone.
        const std::vector<double> ends = {12, 14, kTop};
        std::vector<double> p(3, -1);
        ComputeIntervalProbabilities(*model, ends, p);
        EXPECT_NEAR(p[0], F(12), 1e-14);
        EXPECT_NEAR(p[1], S(12) - S(14), 1e-14);
        EXPECT_NEAR(p[2], S(14), 1e-14);
        for (double x : model->fAt)
            EXPECT_EQ(x, 12);
    }
    {
        SCOPED_TRACE("finite last end point below the median");
        auto model = RecordingNormal::Make(10, 2);
        // The last cell is open above whatever its end point says: F(6) = 0.0228 and S(6) = 0.9772
        // add up to 1, and the 8 does not bound anything.
        const std::vector<double> ends = {6, 8};
        std::vector<double> p(2, -1);
        ComputeIntervalProbabilities(*model, ends, p);
        EXPECT_NEAR(p[0], F(6), 1e-14);
        EXPECT_NEAR(p[1], S(6), 1e-14); // everything above the last but one end point
        EXPECT_EQ(model->sAt, (std::vector<double>{6}));
    }
    {
        SCOPED_TRACE("one end point");
        auto model = RecordingNormal::Make(10, 2);
        std::vector<double> p(1, -1);
        // The only cell is both first and last. The rule for the first wins, giving F(8) = 0.1587
        // and not the whole probability 1.
        ComputeIntervalProbabilities(*model, std::vector<double>{8}, p);
        EXPECT_NEAR(p[0], F(8), 1e-14);
    }
}

// Poisson with mean 3 through its distribution function only, as a discrete
// family evaluates itself.
class TestPoisson : public testmodels::TestWholeNumbers {
public:
    TestPoisson() { SetFamily(104, kLayout); }
    double Distribution(double x) const override {
        // There is no mass below 0, so 0 here and 1 in the survival function are returned without
        // asking the oracle, and the two still add up to 1.
        if (x < 0) return 0.0;
        // Rounding down makes this a step function: any x from 2 up to 3 gives F(2).
        return kvtest::oracle::cdf(dist_, std::floor(x));
    }
    double Survival(double x) const override {
        sAt.push_back(x);
        if (x < 0) return 1.0;
        return kvtest::oracle::cdf(kvtest::oracle::complement(dist_, std::floor(x)));
    }
    kvtest::oracle::poisson dist_{3.0};
    mutable std::vector<double> sAt;
};

TEST(IntervalProbabilities, DiscreteSwitchesToSurvivalOnceFPassesOneHalf) {
    TestPoisson model;
    // F(k) includes the mass at k, so for this family cell k holds exactly the value k, and the
    // last cell everything above 5.
    const std::vector<double> ends = {0, 1, 2, 3, 4, 5, kTop};
    std::vector<double> p(ends.size());
    ComputeIntervalProbabilities(model, ends, p);
    const kvtest::oracle::poisson d(3.0);
    for (int k = 0; k <= 5; ++k)
        EXPECT_NEAR(p[k], kvtest::oracle::pdf(d, k), 1e-15) << k;
    EXPECT_NEAR(p[6], kvtest::oracle::cdf(kvtest::oracle::complement(d, 5)), 1e-15);
    // F(2) = 0.42 < 0.5 <= F(3) = 0.65: cells from 4 on come from S.
    EXPECT_EQ(model.sAt, (std::vector<double>{3, 4, 5}));
}

// ---------------------------------------------------------------- equal-probable chi-square

TEST(EqualProbableChiSquare, MatchingQuintilesGiveZero) {
    auto model = testmodels::TestNormal::Make(0, 1);
    const kvtest::oracle::normal z;
    std::vector<double> data;
    // These probabilities are the midpoints of the five equal ranges, so each cell gets one value
    // against 5/5 = 1 expected, and rounding in a quantile cannot push a value across a boundary.
    for (double p : {0.1, 0.3, 0.5, 0.7, 0.9})
        data.push_back(kvtest::oracle::quantile(z, p));
    EXPECT_EQ(EqualProbableChiSquare(5, *model, MakeSample(data)), 0.0);
}

TEST(EqualProbableChiSquare, KnownCounts) {
    // Quintile ends of N(0, 1): -0.8416, -0.2533, 0.2533, 0.8416; observed 3, 1,
    // 0, 2, 4 against 2 expected: (1 + 1 + 4 + 0 + 4)/2 = 5, as R's
    // chisq.test(c(3, 1, 0, 2, 4))$statistic gives.
    auto model = testmodels::TestNormal::Make(0, 1);
    // By cell: -2, -1.5 and -1; then -0.5; then none; then 0.5 and 0.6; then 1, 1.5, 2 and 3.
    const std::vector<double> data = {-2, -1.5, -1, -0.5, 0.5, 0.6, 1, 1.5, 2, 3};
    EXPECT_DOUBLE_EQ(EqualProbableChiSquare(5, *model, MakeSample(data)), 5.0);
    // One cell: always 0.
    EXPECT_EQ(EqualProbableChiSquare(1, *model, MakeSample(data)), 0.0);
    // Zero cells leave no expected count to compare with, and the result is this huge number
    // instead of a statistic.
    EXPECT_EQ(EqualProbableChiSquare(0, *model, MakeSample(data)), 1.1e99);
}

} // namespace
