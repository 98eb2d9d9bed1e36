// What every histogram comparison shares: the cells of a grid with the data
// set's proportions in them, and the raw and absolute errors against them.

#include <gtest/gtest.h>

#include <vector>

#include "core/Sample.h"
#include "datatools/HistogramCells.h"
#include "tests/support/ReportTestKit.h"

using namespace kv;
using namespace kv::reporttest;

namespace {

// 0.5, 1.0, ..., 10.0.
std::vector<double> Halves() {
    std::vector<double> v;
    for (int i = 1; i <= 20; ++i)
        v.push_back(0.5 * i);
    return v;
}

} // namespace

TEST(HistogramCells, ProportionsOfEveryCell) {
    const uCSample s = MakeSample(Halves(), "halves", 1);
    const HistogramCells c = CountHistogramCells(s, {2.0, 2.0, 3}, false);
    EXPECT_EQ(c.n, 20);
    EXPECT_EQ(c.ends, (std::vector<double>{2.0, 4.0, 6.0, 8.0, 1.1e99}));
    // Below 2: 0.5, 1, 1.5; [2, 4), [4, 6), [6, 8): four each; at or above 8: five.
    const std::vector<double> want = {0.15, 0.2, 0.2, 0.2, 0.25};
    ASSERT_EQ(c.proportions.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_DOUBLE_EQ(c.proportions[i], want[i]) << "cell " << i;
    EXPECT_DOUBLE_EQ(c.largestProportion, 0.2);
    EXPECT_TRUE(c.AnyInside());
}

TEST(HistogramCells, IntervalsAboveOrBelowTheDataHoldNothing) {
    const uCSample s = MakeSample(Halves(), "halves", 1);
    EXPECT_FALSE(CountHistogramCells(s, {20.0, 1.0, 8}, false).AnyInside());
    EXPECT_FALSE(CountHistogramCells(s, {-20.0, 1.0, 8}, false).AnyInside());
    EXPECT_TRUE(CountHistogramCells(s, {9.5, 1.0, 8}, false).AnyInside());
}

// The integer form takes the start and the width as whole numbers; every
// grid keeps 1 to 100 intervals.
TEST(HistogramCells, IntegerFormAndIntervalLimits) {
    const uCSample s = MakeSample(Halves(), "halves", 1);
    const HistogramCells whole = CountHistogramCells(s, {1.4, 2.6, 0}, true);
    EXPECT_EQ(whole.grid.first, 1.0);
    EXPECT_EQ(whole.grid.width, 3.0);
    EXPECT_EQ(whole.Intervals(), 1);
    EXPECT_TRUE(whole.integerForm);
    EXPECT_EQ(CountHistogramCells(s, {0.0, 0.1, 500}, false).Intervals(), kHistogramMaxIntervals);
}

TEST(HistogramCells, RawAndAbsoluteErrorsWithExactZeros) {
    const std::vector<double> p = {0.1, 0.2, 0.3, 0.4, 0.0};
    std::vector<double> raw = {0.0, 0.2 * (1 + 5e-9), 0.25, 0.5, 0.0};
    ToRawErrors(raw, p);
    EXPECT_EQ(raw[1], 0.0); // within 1e-8: exactly 0
    EXPECT_DOUBLE_EQ(raw[2], -0.05);
    EXPECT_DOUBLE_EQ(raw[3], 0.1);
    EXPECT_DOUBLE_EQ(raw[0], -0.05);
    EXPECT_DOUBLE_EQ(raw[4], 0.1);
    std::vector<double> all = {0.0, 0.3, 0.35, 0.45, 0.0};
    ToRawErrors(all, p);
    EXPECT_GT(all[0], 0.0); // every error positive: the smallest is positive
    std::vector<double> abs = {0.0, 0.2 * (1 + 5e-9), 0.25, 0.5, 0.0};
    ToAbsoluteErrors(abs, p);
    EXPECT_EQ(abs[1], 0.0);
    EXPECT_DOUBLE_EQ(abs[0], (0.05 + 0.1) / 3);
    EXPECT_DOUBLE_EQ(abs[4], 0.1);
}
