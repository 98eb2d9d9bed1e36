// What the histogram dialogs make of the grid: each grid's recommended count
// by its own rule, the plot and frequency table, and the settings kept with
// the data set.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/HistogramConfig.h"
#include "core/Sample.h"
#include "datatools/HistogramReport.h"
#include "datatools/HomogeneityRules.h"
#include "platform/Archive.h"

using namespace kv;

namespace {

// Ten values, two of them below every grid the tests use.
const std::vector<double> kTen = {0.5, 1.5, 1.6, 2.5, 2.6, 2.7, 3.5, 9.5, -1, -2};

uCSample Values(const std::vector<double>& v) {
    return uCSample(v.data(), static_cast<int>(v.size()));
}

} // namespace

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

TEST(HistogramReport, PlotShowsProportionsByDefault) {
    const uCSample s = Values(kTen);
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

// The default histogram of 99,999,990.0, 99,999,990.1, ... 100,000,010.0:
// its midpoint labels read apart (all "1,000.00e5" once).
TEST(HistogramReport, LabelsOfValuesNear1e8ReadApart) {
    std::vector<double> v;
    for (int i = 0; i <= 200; ++i)
        v.push_back(99999990.0 + 0.1 * i);
    const uCSample s = Values(v);
    const HistogramGrid grid = CurrentHistogramGrid(s, false);
    HistogramShown h{grid, CountHistogram(s, grid.first, grid.width, grid.intervals), false, 201};
    const ChartData c = BuildHistogramPlot(h, DefaultChartTexts(kHistogramPlotLayout));
    std::vector<std::string> labels;
    for (const auto& [i, text] : c.PointLabels())
        if (!text.empty()) labels.push_back(text);
    ASSERT_GE(labels.size(), 4u);
    for (size_t i = 1; i < labels.size(); ++i)
        EXPECT_NE(labels[i - 1], labels[i]) << i;
}

TEST(HistogramReport, FrequencyTable) {
    const uCSample s = Values(kTen);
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
