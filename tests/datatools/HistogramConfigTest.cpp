// The histogram grid: bounds, last end point, recommended counts, counting
// with values on end points, the width steps of the plot's scroll arrows, the
// plot and frequency table built from them, and the settings kept with the
// data set.  The expected counts are literal fixtures: numpy.histogram closes
// its last bin and has no tolerance, so it is not the oracle here.

#include <gtest/gtest.h>

#include <cmath>

#include "app/ProjectElement.h"
#include "core/HistogramConfig.h"
#include "core/Sample.h"
#include "datatools/HistogramReport.h"
#include "datatools/HistogramSettings.h"
#include "datatools/HomogeneityRules.h"
#include "platform/Archive.h"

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

// Each grid's count editor recommends by its own rule, from the bounds its
// dialog builds: the histogram options raise the count to 8 and may end on the
// largest observation; the comparisons grids hold the largest observation in
// the last interval, raised to 8; the grid over several data sets holds it and
// raises nothing.
TEST(HistogramGrid, EveryGridRecommendsByItsOwnRule) {
    const HistogramBounds options = HistogramGridBounds(0.0, 5.0, false);
    const HistogramBounds stepped = HistogramGridBounds(0.0, 5.0, false, 2); // after a width step
    const HistogramBounds comparisons = ComparisonGridBounds(0.0, 5.0, false);
    const HistogramBounds wholeComparisons = ComparisonGridBounds(3.0, 10.0, true);
    const HistogramBounds sets = UnionHistogramDefaults({0.0, 30.0, 40}, 30.0).bounds;
    struct Case {
        const char* grid;
        const HistogramBounds& bounds;
        bool integer;
        double first, width, max;
        int want;
    } cases[] = {
        {"options", options, false, 0.0, 0.5, 5.0, 10},         // ends on 5.0
        {"options", options, false, 0.0, 2.5, 10.0, 8},         // ceil(4) raised to 8
        {"options", stepped, false, 0.0, 2.5, 10.0, 8},         // still raised to 8
        {"comparisons", comparisons, false, 0.0, 0.5, 5.0, 11}, // 0 + 10 x 0.5 = 5.0: one more
        {"comparisons", comparisons, false, 0.0, 0.5, 3.0, 8},  // 7 raised to 8
        {"comparisons", comparisons, false, 0.0, 0.5, 10.2, 21},
        {"comparisons", comparisons, false, 0.0, 0.1, 10.0, 100},
        {"comparisons", wholeComparisons, true, 3, 2, 10, 4},
        {"data sets", sets, false, 0.0, 1.0, 30.0, 31},   // 0 + 30 x 1 = 30: one more
        {"data sets", sets, false, 0.0, 10.0, 30.0, 4},   // 3, one more, not raised to 8
        {"data sets", sets, false, 0.0, 7.0, 30.0, 5},    // ceil(4.29) = 5, 35 > 30
        {"data sets", sets, false, 0.0, 0.25, 30.0, 100}, // 0 + 100 x 0.25 <= 30
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecommendedIntervalCount(HistogramGrid{c.first, c.width, 8}, c.max, c.integer, c.bounds),
                  c.want)
            << c.grid << ": first " << c.first << ", width " << c.width << ", largest " << c.max;
    // Whatever a grid recommends, its entries keep their own least count.
    EXPECT_EQ(sets.minIntervals, 8);
    EXPECT_EQ(comparisons.minIntervals, 8);
    EXPECT_EQ(wholeComparisons.minIntervals, 2);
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

// A step whose grid holds no observation is dropped as well.
TEST(HistogramGrid, StepOnDataDropsAnEmptyGrid) {
    const uCSample s = Sample({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 9.9});
    EXPECT_TRUE(StepHistogram(s, 0.0, 1.0, 10.0, +1, false).step.taken);
    // From 9.95 up nothing but the last cell.
    EXPECT_FALSE(StepHistogram(s, 9.95, 1.0, 10.0, +1, false).step.taken);
}

TEST(HistogramReport, PlotShowsProportionsByDefault) {
    const uCSample s = Sample({0.5, 1.5, 1.6, 2.5, 2.6, 2.7, 3.5, 9.5, -1, -2});
    HistogramShown h{{0.0, 1.0, 4}, CountHistogram(s, 0.0, 1.0, 4), false, 10};
    const ChartData c = BuildHistogramPlot(h, DefaultChartTexts(kHistogramPlotLayout));
    ASSERT_EQ(c.PointCount(), 4);
    double sum = 0;
    for (int j = 0; j < 4; ++j)
        sum += c.Series(0).y[size_t(j)];
    EXPECT_NEAR(sum, 0.7, 1e-15); // 3 of 10 lie outside the intervals
    EXPECT_NEAR(c.Series(0).y[2], 0.3, 1e-15);
    EXPECT_EQ(c.Title(kTitleLeft), "Proportion");
    EXPECT_EQ(c.Title(kTitleBottom), "Interval Midpoint");
    EXPECT_EQ(c.Series(0).legend, "4 intervals of width 1");
    EXPECT_EQ(c.PointLabels().at(0), "0.50");

    // Integer data: labels at the left end points, the bottom title "Value".
    HistogramShown hi{{0, 1, 4}, CountHistogram(s, 0, 1, 4), true, 10};
    const ChartData ci = BuildHistogramPlot(hi, DefaultChartTexts(kHistogramPlotLayout));
    EXPECT_EQ(ci.Title(kTitleBottom), "Value");
    EXPECT_EQ(ci.PointLabels().at(0), "0");
}

TEST(HistogramReport, FrequencyTable) {
    const uCSample s = Sample({0.5, 1.5, 1.6, 2.5, 2.6, 2.7, 3.5, 9.5, -1, -2});
    HistogramShown h{{0.0, 1.0, 4}, CountHistogram(s, 0.0, 1.0, 4), false, 10};
    const ReportTexts texts = DefaultReportTexts(kHistogramTableLayout);
    const ReportTable t = BuildHistogramTable(h, texts, 0);
    ASSERT_EQ(t.Rows(), 8);
    EXPECT_EQ(t.Text(1, 1), "Interval");
    EXPECT_EQ(t.Text(1, 2), "  Upper Endpoint");
    EXPECT_EQ(t.Text(1, 5), "  Count");
    EXPECT_EQ(t.Text(3, 1), "Below  ");
    EXPECT_EQ(t.Text(3, 2), "0.00000");
    EXPECT_EQ(t.Text(3, 5), "2");
    EXPECT_EQ(t.Text(4, 1), "1  ");
    EXPECT_EQ(t.Text(6, 5), "3");
    EXPECT_EQ(t.Text(8, 1), "Above  ");
    EXPECT_EQ(t.Text(8, 2), "infinity");
    EXPECT_EQ(t.Text(8, 5), "1");
    // Percentages.
    const ReportTable p = BuildHistogramTable(h, texts, 2);
    EXPECT_EQ(p.Text(1, 5), "  Percentage");
    EXPECT_EQ(p.Text(6, 5), "30.00000");
    // Integer data: upper end points a + i w - 1, the last "infinity".
    HistogramShown hi{{0, 2, 2}, CountHistogram(s, 0, 2, 2), true, 10};
    const ReportTable ti = BuildHistogramTable(hi, texts, 0);
    EXPECT_EQ(ti.Text(3, 2), "-1");
    EXPECT_EQ(ti.Text(4, 2), "1");
    EXPECT_EQ(ti.Text(6, 2), "infinity");
}

// Apply keeps the grid with the data set; it survives saving and loading.
TEST(HistogramGrid, SettingsAreKeptAndSaved) {
    CDataFullElement e;
    EXPECT_FALSE(StoreHistogramSettings(e, {0.0, 1.0, 10})); // no data set
    std::vector<double> v{1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5};
    e.m_pSample = std::make_unique<uCSample>(v.data(), int(v.size()));
    e.m_bModified = 0;
    EXPECT_FALSE(StoreHistogramSettings(e, {0.0, 0.0, 10}));
    EXPECT_FALSE(StoreHistogramSettings(e, {0.0, 1.0, 101}));
    EXPECT_FALSE(StoreHistogramSettings(e, {std::nan(""), 1.0, 10}));
    EXPECT_EQ(e.m_bModified, 0);
    ASSERT_TRUE(StoreHistogramSettings(e, {0.25, 1.25, 9}));
    EXPECT_EQ(e.m_bModified, 1);

    Archive out;
    e.m_pSample->Serialize(out);
    Archive in(out.Bytes());
    uCSample back;
    back.Serialize(in);
    EXPECT_EQ(back.m_histFirst, 0.25);
    EXPECT_EQ(back.m_histWidth, 1.25);
    EXPECT_EQ(back.m_histIntervals, 9);
    const HistogramGrid g = CurrentHistogramGrid(back, true);
    EXPECT_EQ(g.first, 0.0);
    EXPECT_EQ(g.width, 1.0);
}
