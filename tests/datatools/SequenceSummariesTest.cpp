// The additional data summaries without windows: lag correlations, the
// moving average with its shrunken ends and bands, the position step, the
// box-plot values and table.  Reference values: data/sequence_reference.py
// (numpy direct sums, np.convolve, R's fivenum written out).

#include <gtest/gtest.h>

#include <cmath>

#include "core/Sample.h"
#include "datatools/SequenceSummaries.h"

using namespace kv;

namespace {

// Sixteen distinct values, deliberately out of order, since the lag correlations and the moving
// average depend on the sequence. Their mean is 4.3375 and they run from 1.9 to 7.2.
const std::vector<double> kEntries{3.1, 4.7, 2.2, 5.9, 4.1, 3.3, 6.8, 5.0,
                                   2.9, 4.4, 5.6, 3.8, 7.2, 1.9, 4.9, 3.6};

uCSample Sample(const std::vector<double>& v) {
    return uCSample(v.data(), int(v.size()));
}

} // namespace

TEST(SequenceSummaries, EntryOrderIsKept) {
    const uCSample s = Sample(kEntries);
    EXPECT_EQ(EntryOrder(s), kEntries);
}

TEST(SequenceSummaries, LagCount) {
    // The expected counts are n / 4 rounded down and held between 2 and 20: 11 gives 2, 12 gives
    // 3, and 80 is where the upper limit is reached.
    struct Case {
        int n, lags;
    } cases[] = {{3, 2}, {10, 2}, {11, 2}, {12, 3}, {60, 15}, {80, 20}, {100000, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(LagCount(c.n), c.lags) << c.n;
}

TEST(SequenceSummaries, LagCorrelationsMatchDirectSums) {
    const uCSample s = Sample(kEntries);
    // Each correlation divides the sum of lagged products by the full sum of squared deviations,
    // though fewer products enter. At lag 1 the 15 products add up to -17.555 and the sum of
    // squares is 35.258, which gives -0.4979.
    const LagCorrelations l = ComputeLagCorrelations(EntryOrder(s), s.m_mean, s.m_variance, LagCount(16));
    const double want[] = {-0.4979126781535843, 0.1158093262831616, 0.059914625366125046,
                           -0.15747979153371622};
    ASSERT_EQ(l.r.size(), 4u);
    for (size_t j = 0; j < 4; ++j)
        EXPECT_NEAR(l.r[j], want[j], 1e-13) << j + 1;
    // Smallest and largest go by signed value, not by size: lag 1 is the smallest although its
    // magnitude is the greatest.
    EXPECT_EQ(l.smallest, l.r[0]);
    EXPECT_EQ(l.largest, l.r[1]);
}

TEST(SequenceSummaries, AlternatingDataCorrelateNegativelyAtLagOne) {
    // Odd positions lie near 10 and even ones near 1, so neighbours fall on opposite sides of the
    // mean and values two apart on the same side. With 39 and 38 products over a sum of 40 squares
    // the correlations stay near -0.975 and 0.95, which is why the limits are not closer to 1.
    std::vector<double> x;
    for (int i = 0; i < 40; ++i)
        x.push_back(i % 2 ? 10.0 + 0.01 * i : 1.0 - 0.01 * i);
    const uCSample s = Sample(x);
    const LagCorrelations l = ComputeLagCorrelations(EntryOrder(s), s.m_mean, s.m_variance, LagCount(40));
    ASSERT_EQ(l.r.size(), 10u);
    EXPECT_LT(l.r[0], -0.95);
    EXPECT_GT(l.r[1], 0.9);
}

TEST(SequenceSummaries, NoSpreadGivesNothing) {
    // With zero variance both the correlations and the bands would divide by zero. Callers
    // recognise the case by empty results, or ask HasSpread first.
    const uCSample s = Sample(std::vector<double>(12, 4.0));
    EXPECT_FALSE(HasSpread(s));
    EXPECT_TRUE(ComputeLagCorrelations(EntryOrder(s), s.m_mean, s.m_variance, 3).r.empty());
    EXPECT_TRUE(ComputeMovingAverage(EntryOrder(s), s.m_mean, s.m_variance, 1).values.empty());
    EXPECT_TRUE(HasSpread(Sample(kEntries)));
}

TEST(SequenceSummaries, MovingAverageEndsAndMiddle) {
    const uCSample s = Sample(kEntries);
    // Window 2 means two neighbours on each side, five values in all: the first full mean is (3.1
    // + 4.7 + 2.2 + 5.9 + 4.1) / 5 = 4.0, at index 2.
    const MovingAverage ma = ComputeMovingAverage(EntryOrder(s), s.m_mean, s.m_variance, 2);
    ASSERT_EQ(ma.values.size(), 16u);
    // np.convolve(x, ones(5)/5, 'valid') at positions 3 .. 14.
    const double middle[] = {4.0, 4.04, 4.46, 5.02, 4.42, 4.48, 4.94, 4.34, 4.78, 4.58, 4.68, 4.28};
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(ma.values[size_t(i + 2)], middle[i], 1e-13) << i + 3;
    // Shrunken ends at positions 1, 2 and 16, 15.
    EXPECT_NEAR(ma.values[0], 3.8635735816606127, 1e-13);
    // Near the ends the window narrows symmetrically, to one value at position 1 and three at
    // position 2. The deviation from the sample mean is then scaled to the spread of a five-value
    // mean, by sqrt(((16 - 5) / 5) / ((16 - m) / m)) for m values. Position 1: 4.3375 - 1.2375 *
    // 0.3830 = 3.8636. Position 2: the mean of three is 3.3333, and 4.3375 - 1.0042 * 0.7125 =
    // 3.6220.
    EXPECT_NEAR(ma.values[1], 3.6220058413755982, 1e-13);
    EXPECT_NEAR(ma.values[15], 4.0550590032118805, 1e-13);
    EXPECT_NEAR(ma.values[14], 3.717009215134855, 1e-13);
    EXPECT_NEAR(ma.windowSd, std::sqrt(s.m_variance / 5), 1e-15);
    EXPECT_EQ(ma.bands, 9); // the window means stay within 9 standard errors
}

// W = 0 shows the observations themselves; the band count then covers them.
TEST(SequenceSummaries, MovingAverageOfWindowZero) {
    const uCSample s = Sample(kEntries);
    const MovingAverage ma = ComputeMovingAverage(EntryOrder(s), s.m_mean, s.m_variance, 0);
    for (size_t i = 0; i < kEntries.size(); ++i)
        EXPECT_NEAR(ma.values[i], kEntries[i], 1e-14);
    EXPECT_NEAR(ma.windowSd, std::sqrt(s.m_variance), 1e-15);
    EXPECT_GE(ma.bands, 9);
    // A far observation: D / sd = q exactly is not one band more; beyond it is.
    std::vector<double> x(20, 0.0);
    x[0] = 1.0;
    x[1] = -1.0;
    x[7] = 50.0;
    const uCSample t = Sample(x);
    const MovingAverage mt = ComputeMovingAverage(EntryOrder(t), t.m_mean, t.m_variance, 0);
    const double d = 50.0 - t.m_mean;
    EXPECT_EQ(mt.bands, std::max(9, int(std::ceil(d / mt.windowSd))));
    EXPECT_GE(mt.bands * mt.windowSd, d);
}

TEST(SequenceSummaries, PositionAxisStep) {
    // The pairs sit on either side of a switch. A step holds while n / step is below 11: 109 / 10
    // passes, 110 / 10 does not and moves on to 25. At 1000 the step stops growing, so 50000
    // positions still use it.
    struct Case {
        int n, step;
    } cases[] = {{10, 1},   {11, 2},     {44, 5},      {55, 10},     {109, 10},
                 {110, 25}, {2749, 250}, {2750, 1000}, {50000, 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(PositionAxisStep(c.n), c.step) << c.n;
}

// The fourths are Tukey's hinges (R: fivenum).
TEST(SequenceSummaries, BoxValuesAreTheHinges) {
    // Indexes 0, 2, 3, 4 and 6 are smallest, lower fourth, median, upper fourth and largest.
    // Sorted, the lower eight values have 3.1 and 3.3 in the middle, so the lower fourth is 3.2.
    const std::array<double, 7> b = BoxSummaryValues(Sample(kEntries));
    EXPECT_EQ(b[0], 1.9);
    EXPECT_NEAR(b[2], 3.2, 1e-15);
    EXPECT_NEAR(b[3], 4.25, 1e-15);
    EXPECT_NEAR(b[4], 5.3, 1e-15);
    EXPECT_EQ(b[6], 7.2);
    std::vector<double> one;
    // With an odd count the median belongs to both halves: 1 to 6 has the middle 3.5, and 6 to 11
    // has 8.5. The descending input shows that the values need not arrive sorted.
    for (int i = 11; i >= 1; --i)
        one.push_back(i);
    const std::array<double, 7> c = BoxSummaryValues(Sample(one));
    EXPECT_EQ(c[2], 3.5);
    EXPECT_EQ(c[3], 6.0);
    EXPECT_EQ(c[4], 8.5);
}

TEST(SequenceSummaries, BoxPlotTable) {
    std::vector<double> v;
    for (int i = 1; i <= 11; ++i)
        v.push_back(i);
    uCSample s = Sample(v);
    s.m_bContinuous = 0; // integer data: whole numbers
    const ReportTable t = BuildBoxPlotTable(s, DefaultReportTexts(kBoxPlotTableLayout));
    EXPECT_EQ(t.Text(1, 1), "Quantile  ");
    EXPECT_EQ(t.Text(1, 4), "  Lower Values  ");
    EXPECT_EQ(t.Text(6, 1), "Extremes  ");
    // Depths: median 6, fourths 3 1/2, eighths 2, extremes 1.
    EXPECT_EQ(t.Text(3, 2), "6");
    EXPECT_EQ(t.Text(4, 2), "3");
    // The half of a depth has its own column, as the UTF-8 bytes of the ½ sign, beside the whole
    // part in column 2.
    EXPECT_EQ(t.Text(4, 3), "\xC2\xBD");
    EXPECT_EQ(t.Text(5, 2), "2");
    EXPECT_EQ(t.Text(6, 2), "1");
    EXPECT_EQ(t.Text(3, 4), "6");
    // The median is one value, so it stands under the lower values and the upper cell stays empty.
    EXPECT_EQ(t.Text(3, 7), "");
    EXPECT_EQ(t.Text(3, 10), "6");
    EXPECT_EQ(t.Text(6, 4), "1");
    EXPECT_EQ(t.Text(6, 7), "11");
    EXPECT_EQ(t.Text(6, 10), "6");
    EXPECT_EQ(t.Text(4, 4), "4"); // 3.5 rounds up
    s.m_bContinuous = 1;
    const ReportTable r = BuildBoxPlotTable(s, DefaultReportTexts(kBoxPlotTableLayout));
    EXPECT_EQ(r.Text(4, 4), "3.50000");
    EXPECT_EQ(r.Text(4, 10), "6.00000");
}

// The median of ten values near 1e9 is the mean of the fifth and sixth,
// 999,999,677.17 rounded once: written with the digits a double holds
// (it read "9.999996771700001 e 8"), the observations as given.
TEST(SequenceSummaries, TrueDigitsBoxPlotTableMeansOfTwo) {
    std::vector<double> v;
    // The fifth and sixth offsets, 677.1 and 677.24, average to 677.17.
    for (double d : {660.0, 665.0, 670.0, 675.0, 677.1, 677.24, 680.0, 685.0, 690.0, 695.0})
        v.push_back(999999000.0 + d);
    const uCSample s = Sample(v);
    ASSERT_EQ(s.m_depths[2], -5); // the median at depth 5 1/2
    const ReportTable t = BuildBoxPlotTable(s, DefaultReportTexts(kBoxPlotTableLayout));
    // A number in this form is spread over three cells, which are joined here before the
    // comparison.
    EXPECT_EQ(t.Text(3, 4) + t.Text(3, 5) + t.Text(3, 6), "9.9999967717e8");
    EXPECT_EQ(t.Text(3, 10) + t.Text(3, 11) + t.Text(3, 12), "9.9999967717e8");
    EXPECT_EQ(t.Cell(3, 4).kind, kComputedValue);
    // The extremes are observations, their midsummary a mean of two.
    EXPECT_EQ(t.Text(6, 4) + t.Text(6, 5) + t.Text(6, 6), "9.9999966e8");
    EXPECT_EQ(t.Cell(6, 4).kind, kGivenValue);
    // (999999660 + 999999695) / 2 = 999999677.5.
    EXPECT_EQ(t.Text(6, 10) + t.Text(6, 11) + t.Text(6, 12), "9.999996775e8");
}

TEST(SequenceSummaries, Charts) {
    const uCSample s = Sample(kEntries);
    const ChartData sc = BuildScatterPlot(s, DefaultChartTexts(kScatterPlotLayout));
    // Each point pairs a value with its successor, so 16 observations give 15 points, the first
    // being (3.1, 4.7).
    ASSERT_EQ(sc.PointCount(), 15);
    EXPECT_EQ(sc.XOf(0, 0), 3.1);
    EXPECT_EQ(sc.Series(0).y[0], 4.7);
    EXPECT_EQ(sc.Series(0).legend, "16 observations");
    EXPECT_NEAR(sc.Axis(kAxisX).min, 1.9 - 0.02 * 5.3, 1e-14);
    EXPECT_EQ(sc.Axis(kAxisY).decimals, sc.Axis(kAxisX).decimals);

    const LagCorrelations l = ComputeLagCorrelations(EntryOrder(s), s.m_mean, s.m_variance, 4);
    const ChartData lp = BuildLagPlot(l, DefaultChartTexts(kLagPlotLayout));
    EXPECT_EQ(lp.Series(0).legend, "4 lag correlations between -0.49791 and 0.11581");
    EXPECT_EQ(lp.Axis(kAxisY).step, 0.25);
    const ReportTable lt = BuildLagTable(l, DefaultReportTexts(kLagTableLayout));
    // The lags run down the left block and continue in the right one: lags 1 and 2 are in rows 3
    // and 4 from column 1, lags 3 and 4 in the same rows from column 6.
    ASSERT_EQ(lt.Rows(), 4);
    EXPECT_EQ(lt.Text(1, 6), "Lag");
    EXPECT_EQ(lt.Text(1, 7), "  Lag Correlation");
    EXPECT_EQ(lt.Text(4, 1), "2  ");
    EXPECT_EQ(lt.Text(3, 6), "3  ");
    EXPECT_EQ(lt.Text(4, 7), "-0.15748");

    const MovingAverage ma = ComputeMovingAverage(EntryOrder(s), s.m_mean, s.m_variance, 2);
    const ChartData mp = BuildMovingAveragePlot(ma, s, 2, DefaultChartTexts(kMovingAveragePlotLayout));
    EXPECT_EQ(mp.Title(kTitleRight), "Standardized Distance\r\nfrom Sample Mean");
    EXPECT_EQ(mp.Series(1).legend, "Moving average with window 2");
    ASSERT_EQ(mp.m_referenceLines.size(), 3u);
    EXPECT_NEAR(mp.m_referenceLines[1].value, s.m_mean + 3 * ma.windowSd, 1e-14);
    EXPECT_EQ(mp.Axis(kAxisY2).min, -9);
    // The right axis runs from -9 to 9 standard errors, and its 18 units are divided into seven
    // steps.
    EXPECT_NEAR(mp.Axis(kAxisY2).step, 18.0 / 7, 1e-15);
    EXPECT_EQ(mp.Axis(kAxisX).step, 2);
    EXPECT_EQ(mp.XOf(1, 4), 4);
    EXPECT_EQ(mp.Series(1).y[4], ma.values[4]);
}
