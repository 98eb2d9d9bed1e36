// The histogram grid: bounds, last end point, recommended counts, counting
// with values on end points and the width steps of the plot's scroll arrows.
// The expected counts are literal fixtures: numpy.histogram closes
// its last bin and has no tolerance, so it is not the oracle here.

#include <gtest/gtest.h>

#include <cmath>

#include "core/HistogramConfig.h"
#include "core/Sample.h"

using namespace kv;

namespace {

uCSample Sample(std::vector<double> v) {
    return uCSample(v.data(), int(v.size()));
}

} // namespace

TEST(HistogramGrid, BoundsOfBothDataKinds) {
    const HistogramBounds r = HistogramGridBounds(0.0, 10.0, false);
    EXPECT_EQ(r.firstUpper, 10.0);
    EXPECT_EQ(r.firstUpperStrict, 1);
    EXPECT_EQ(r.widthLower, 0.0);
    EXPECT_EQ(r.widthLowerStrict, 1);
    EXPECT_EQ(r.widthUpper, 10.0);
    EXPECT_EQ(r.widthUpperStrict, 0);
    EXPECT_EQ(r.minIntervals, 8);
    EXPECT_EQ(r.maxIntervals, 100);
    EXPECT_EQ(HistogramGridBounds(0.0, 10.0, false, 2).minIntervals, 2); // after a width step

    const HistogramBounds i = HistogramGridBounds(1.0, 19.6, true);
    EXPECT_EQ(i.firstLower, -2147483646.0);
    EXPECT_EQ(i.firstUpper, 20.0);
    EXPECT_EQ(i.widthLower, 1.0);
    EXPECT_EQ(i.widthLowerStrict, 0);
    EXPECT_EQ(i.widthUpper, 20.0); // [19.6 - 1 + 1]
    EXPECT_EQ(i.minIntervals, 2);
}

TEST(HistogramGrid, LastEndpointAndRecommendedCount) {
    EXPECT_DOUBLE_EQ(HistogramLastEndpoint(0.5, 1.5, 8, false), 12.5);
    EXPECT_DOUBLE_EQ(HistogramLastEndpoint(1, 3, 7, true), 21); // 1 + 21 - 1
    struct Case {
        double first, width, max;
        bool integer;
        int want;
    } cases[] = {
        {0.0, 0.1, 10.0, false, 100}, // 100 w + first = 10 <= max
        {0.0, 2.5, 10.0, false, 8},   // ceil(4) raised to 8
        {0.0, 0.5, 10.0, false, 20},  //
        {0.0, 0.3, 10.0, false, 34},  // ceil(33.33)
        {1, 3, 20, true, 7},          // (20 - 1 + 1) div 3 = 6, 1 + 18 - 1 < 20: 7
        {1, 4, 20, true, 5},          // 20 div 4 = 5 reaches 20 exactly
        {0, 1, 500, true, 100},       // at most 100
        {1, 1, 20.4, true, 20},       // M = [20.4] = 20
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecommendedIntervalCount(c.first, c.width, c.max, c.integer), c.want)
            << c.first << " " << c.width << " " << c.max;
}

// With coversMax the largest observation lies inside the last half-open
// interval: one interval more when the grid would end exactly on it.
TEST(HistogramGrid, RecommendedCountCoveringTheLargestObservation) {
    struct Case {
        double first, width, max;
        int want;
    } cases[] = {
        {0.0, 0.5, 3.0, 8},    // d = 6, 0 + 6 x 0.5 = 3.0: 7, raised to 8
        {0.0, 0.5, 10.2, 21},  // d = ceil(20.4), 10.5 > 10.2
        {0.0, 0.5, 10.0, 21},  // d = 20 ends on 10.0
        {0.0, 0.1, 10.0, 100}, // a + 100 w <= max: 100, though the grid ends on max
        {0.0, 0.01, 10.0, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecommendedIntervalCount(c.first, c.width, c.max, false, 8, true), c.want) << c.max;
    EXPECT_EQ(RecommendedIntervalCount(3, 2, 10, true, 2, true), 4); // integer rule unchanged
    EXPECT_EQ(HistogramLastEndpoint(3, 2, 4, true), 10);
}

// Cells are [e(i-1), e(i)); a value a relative 1e-8 below an end point counts
// in the cell that starts there; the last cell takes the rest.
TEST(HistogramGrid, CountsWithValuesOnEndpoints) {
    const uCSample s = Sample({-1.0, 0.0, 0.5, 1.0, 1.0 - 1e-10, 1.0 - 1e-6, 2.0, 2.5, 3.0, 7.0});
    const HistogramCounts h = CountHistogram(s, 0.0, 1.0, 3);
    ASSERT_EQ(h.ends, (std::vector<double>{0.0, 1.0, 2.0, 3.0, 1.1e99}));
    // below 0: -1; [0,1): 0, 0.5, 1 - 1e-6; [1,2): 1, 1 - 1e-10; [2,3): 2, 2.5; from 3: 3, 7
    EXPECT_EQ(h.counts, (std::vector<double>{1, 3, 2, 2, 2}));
    EXPECT_EQ(h.largest, 3);
    EXPECT_TRUE(h.AnyInside(10));
    // A first end point above every value: nothing inside.
    EXPECT_FALSE(CountHistogram(s, 8.0, 1.0, 3).AnyInside(10));
}

// The scroll arrows' steps: one table of the rule's examples.
TEST(HistogramGrid, WidthSteps) {
    struct Case {
        double width, range;
        int step;
        bool integer;
        bool taken;
        double newWidth;
        int intervals;
    } cases[] = {
        {1.0, 10.0, +1, false, true, 1.05, 10},     // ceil(10 / 1.05) = 10
        {1.05, 10.0, -1, false, true, 1.0, 10},     // back to 1.0
        {1.0, 8.0, -1, false, true, 1.0 / 1.05, 9}, // ceil(8.4)
        {1, 10, -1, true, true, 1, 11},             // w = 1 stays; floor(R + 1) div 1 = 11
        {20, 200, +1, true, true, 21, 9},           // 5 % of 20 = 1: 201 div 21 = 9
        {4, 40, -1, true, true, 3, 13},             // w <= 10 moves by one: 41 div 3
        {0.1, 10.0, -1, false, false, 0, 0},        // ceil(10 / 0.0952) = 106 > 100: dropped
        {1, 100, -1, true, false, 0, 0},            // 101 intervals: dropped
        {5.0, 10.0, +1, false, true, 5.25, 2},      //
        {10.0, 10.0, +1, false, false, 0, 0},       // one interval: dropped
    };
    for (const Case& c : cases) {
        const HistogramWidthStep s = StepHistogramWidth(c.width, c.range, c.step, c.integer);
        EXPECT_EQ(s.taken, c.taken) << c.width << " " << c.step;
        if (!c.taken) continue;
        EXPECT_NEAR(s.width, c.newWidth, 1e-12) << c.width << " " << c.step;
        EXPECT_EQ(s.intervals, c.intervals) << c.width << " " << c.step;
    }
    // 1.0 -> 1.05 -> 1.0 exactly as the arithmetic of the rule gives it.
    const HistogramWidthStep up = StepHistogramWidth(1.0, 10.0, +1, false);
    EXPECT_DOUBLE_EQ(StepHistogramWidth(up.width, 10.0, -1, false).width, 1.0);
}

// The steps of real data go by 5 % at any scale of the data: data of a 1e-9
// scale (whose steps all were dropped: the width was held at 1e-8, one
// interval) and of a 1e9 scale with a narrow range; the width still stops
// short of nothing.
TEST(ShownDigitsHistogramGrid, WidthStepsAtAnyScale) {
    for (double scale : {1e-9, 1e-30, 1.0, 1e9}) {
        const HistogramWidthStep down = StepHistogramWidth(0.1 * scale, 1.0 * scale, -1, false);
        ASSERT_TRUE(down.taken) << scale;
        EXPECT_NEAR(down.width, 0.1 * scale / 1.05, 1e-12 * scale);
        EXPECT_EQ(down.intervals, 11);
        const HistogramWidthStep up = StepHistogramWidth(0.1 * scale, 1.0 * scale, +1, false);
        ASSERT_TRUE(up.taken) << scale;
        EXPECT_NEAR(up.width, 0.105 * scale, 1e-12 * scale);
        EXPECT_EQ(up.intervals, 10);
    }
    const uCSample s = Sample({1e-9, 1.1e-9, 1.2e-9, 1.3e-9, 1.4e-9, 1.5e-9, 1.6e-9, 1.7e-9, 1.8e-9, 1.9e-9});
    const HistogramStepResult r = StepHistogram(s, 1e-9, 1e-10, 1e-9, -1, false);
    ASSERT_TRUE(r.step.taken);
    EXPECT_EQ(r.step.intervals, 11);
    EXPECT_NEAR(r.step.width, 1e-10 / 1.05, 1e-22);
    EXPECT_TRUE(r.counts.AnyInside(s.m_nCount));
    // A width far below the range is held at a share of it: no step to nothing.
    const HistogramWidthStep tiny = StepHistogramWidth(1e-300, 1e-9, -1, false);
    EXPECT_FALSE(tiny.taken);
}

// A step whose grid holds no observation is dropped as well.
TEST(HistogramGrid, StepOnDataDropsAnEmptyGrid) {
    const uCSample s = Sample({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 9.9});
    EXPECT_TRUE(StepHistogram(s, 0.0, 1.0, 10.0, +1, false).step.taken);
    // From 9.95 up nothing but the last cell.
    EXPECT_FALSE(StepHistogram(s, 9.95, 1.0, 10.0, +1, false).step.taken);
}
