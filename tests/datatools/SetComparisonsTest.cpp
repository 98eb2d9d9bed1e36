// Comparisons of several data sets: the empirical distribution function and
// the differences on the 500-point grid against numpy.interp
// (data/set_comparisons_oracle.py prints the values), the common histogram
// cells, the 1e-8 equality of proportions, the ranks of the tables, the
// units of the plots, the seven-number summaries and the pooling of the
// merge.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/EngineContext.h"
#include "core/Sample.h"
#include "datatools/DfDifferences.h"
#include "datatools/MergeDataSets.h"
#include "datatools/SetHistogramComparisons.h"

using namespace kv;

namespace {

// These three serve as sets 1, 2 and 3. The first is the one the others are compared with, and the
// second, from 1 to 13, sets the common range. Ties within and values shared between sets are
// intended.
const std::vector<double> kCurrent{2.0, 3.5, 3.5, 4.0, 7.25, 7.25, 7.25, 9.0, 11.0, 11.0};
const std::vector<double> kOther{1.0, 2.5, 4.0, 4.0, 5.5, 6.0, 8.0, 8.0, 10.0, 12.5, 13.0};
const std::vector<double> kThird{3.0, 3.0, 3.0, 6.5, 6.5, 9.5, 10.0, 10.5, 11.5, 12.0};

// Data sets as the program holds them, with their names.
struct Sets {
    // Owns the samples; sets holds plain pointers to them. Since each sample is a heap object the
    // pointers survive growth of the vector, but they are valid only while this struct lives.
    std::vector<std::unique_ptr<uCSample>> samples;
    std::vector<const uCSample*> sets;
    std::vector<std::string> names;

    // Fills the three vectors in step, so one index means the same data set in each of them.
    explicit Sets(const std::vector<std::vector<double>>& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            samples.push_back(std::make_unique<uCSample>(values[i].data(), int(values[i].size())));
            sets.push_back(samples.back().get());
            names.push_back("Set " + std::to_string(i + 1));
        }
    }
};

std::vector<double> Range(int from, int to) {
    std::vector<double> v(size_t(to - from + 1));
    std::iota(v.begin(), v.end(), double(from));
    return v;
}

// Picks the unit of a plot through the second entry of unitValues. A layout with fewer entries
// keeps its default texts without any notice. What a number selects depends on the layout: 1 is
// percentages for the differences plot but proportions for the frequency plot, where 2 is
// percentages and 0 counts.
ChartTexts TextsWithUnit(StringId layout, int unit) {
    ChartTexts t = DefaultChartTexts(layout);
    if (t.unitValues.size() > 1) t.unitValues[1] = unit;
    return t;
}

ReportTexts Report(StringId layout) {
    return DefaultReportTexts(layout);
}

} // namespace

// ------------------------------------------------------------ the function

TEST(EmpiricalCdf, MatchesNumpyInterpThroughTheLastMemberOfEachTieGroup) {
    // The probes mix observations, tie groups, points between them and points beyond the largest.
    // For the first set F at an observation is its index from 0, over 9, and a tie group counts by
    // its last member: 3.5 gives 2 / 9. Between observations F is linear: at 3.9 it is 2 / 9 +
    // (0.4 / 0.5) / 9 = 0.3111.
    const double probe[] = {1.0, 2.0, 2.75, 3.5, 3.9, 5.0, 7.25, 8.125, 10.0, 11.0, 12.0};
    struct Case {
        const std::vector<double>* values;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {&kCurrent,
         {0., 0., 0.1111111111111111, 0.2222222222222222, 0.31111111111111106, 0.4358974358974359,
          0.6666666666666666, 0.7222222222222222, 0.8888888888888888, 1., 1.}},
        {&kOther,
         {0., 0.06666666666666667, 0.13333333333333333, 0.23333333333333334, 0.2866666666666666,
          0.3666666666666667, 0.625, 0.7062499999999999, 0.8, 0.8400000000000001, 0.88}},
    };
    for (const Case& c : cases) {
        const uCSample s(c.values->data(), int(c.values->size()));
        const EmpiricalCdf F(s);
        for (size_t i = 0; i < std::size(probe); ++i)
            EXPECT_NEAR(F(probe[i]), c.expected[i], 1e-14) << "x = " << probe[i];
    }
}

TEST(EmpiricalCdf, ZeroBelowOneFromTheLargestAndStepsForOneValue) {
    // Four values divide the range of F into thirds. The smallest already has F = 0, so there is
    // no jump there, and the second 2.0 has index 2, hence 2 / 3.
    const EmpiricalCdf F(std::vector<double>{1.0, 2.0, 2.0, 4.0});
    EXPECT_EQ(F(0.999), 0.0);
    EXPECT_EQ(F(1.0), 0.0);
    EXPECT_DOUBLE_EQ(F(2.0), 2.0 / 3.0); // the tie group's last member
    EXPECT_EQ(F(4.0), 1.0);
    EXPECT_EQ(F(1e300), 1.0);
    // A single value leaves nothing to interpolate, and n - 1 would be a zero divisor; F jumps
    // from 0 to 1 at the value instead. A default-constructed function has no data and gives 0.
    const EmpiricalCdf one(std::vector<double>{5.0});
    EXPECT_EQ(one(4.9), 0.0);
    EXPECT_EQ(one(5.0), 1.0);
    EXPECT_EQ(EmpiricalCdf()(0.0), 0.0);
}

// ------------------------------------------------------------ differences

TEST(SetDfDifferences, GridStatisticsMatchNumpy) {
    Sets s({kCurrent, kOther, kThird});
    const SetFunctions f = MakeSetFunctions(s.sets, s.names);
    // The range is pooled over the sets: both ends come from the second one.
    EXPECT_EQ(f.rangeMin, 1.0);
    EXPECT_EQ(f.rangeMax, 13.0);
    const DFDifferences d = ComputeSetDfDifferences(f);
    // The first set is the base and has no entry of its own, so index 0 of the results belongs to
    // "Set 2".
    ASSERT_EQ(d.names, (std::vector<std::string>{"Set 2", "Set 3"}));
    const double expected[2][3] = {{-0.15968000000000004, 0.0660148148148148, 0.05821685567765566},
                                   {-0.27748148148148144, 0.07271957671957671, 0.11607507366707366}};
    for (size_t c = 0; c < 2; ++c) {
        EXPECT_NEAR(d.minimum[c], expected[c][0], 1e-13);
        EXPECT_NEAR(d.maximum[c], expected[c][1], 1e-13);
        EXPECT_NEAR(d.meanAbsolute[c], expected[c][2], 1e-13);
    }
}

// Identical sets: every difference 0, one row of mean 0, maximum 0 and rank
// 1, the axis +-1.1 max(bad limit, 0.2).  A set wholly above the current
// one: smallest -1, largest 0, table maximum 1.
TEST(SetDfDifferences, IdenticalAndDisjointSets) {
    Sets same({Range(1, 20), Range(1, 20)});
    const SetFunctions f = MakeSetFunctions(same.sets, same.names);
    const DFDifferences d = ComputeSetDfDifferences(f);
    EXPECT_EQ(d.minimum[0], 0.0);
    EXPECT_EQ(d.maximum[0], 0.0);
    EXPECT_EQ(d.meanAbsolute[0], 0.0);
    const ReportTable t = BuildSetDifferencesTable(d, Report(kSetDifferencesTableLayout), 0);
    // With the base left out, two sets give a single data row, row 4, holding the mean from column
    // 2, the rank in column 5 and the maximum in column 7.
    EXPECT_EQ(t.Rows(), 4);
    EXPECT_EQ(t.Text(1, 2), "DF Absolute Differences (Proportions)");
    EXPECT_EQ(t.Text(2, 1), "  Data Sets");
    EXPECT_EQ(t.Text(4, 1), "  Set 2");
    EXPECT_EQ(t.Text(4, 2), "0.00000");
    EXPECT_EQ(t.Text(4, 5), "1");
    EXPECT_EQ(t.Text(4, 7), "0.00000");
    const ChartData c = BuildSetDifferencesPlot(f, d, DefaultChartTexts(kSetDifferencesPlotLayout));
    // The floor of 0.2 keeps the axis at least 0.22 to either side, so it does not collapse to
    // zero height when the differences are all 0.
    const double h = 1.1 * std::max(same.sets[0]->m_evalBadLimit, 0.2);
    EXPECT_NEAR(c.Axis(kAxisY).max, h, 1e-12);
    EXPECT_NEAR(c.Axis(kAxisY).min, -h, 1e-12);

    // The difference is the compared set's F minus the first set's. Between 10 and 21 the first
    // has reached 1 while the second is still 0, which gives -1.
    Sets apart({Range(1, 10), Range(21, 30)});
    const SetFunctions g = MakeSetFunctions(apart.sets, apart.names);
    const DFDifferences e = ComputeSetDfDifferences(g);
    EXPECT_EQ(e.minimum[0], -1.0);
    EXPECT_EQ(e.maximum[0], 0.0);
    const ReportTable u = BuildSetDifferencesTable(e, Report(kSetDifferencesTableLayout), 0);
    // The table reports the largest absolute difference, so it shows 1 although the signed maximum
    // is 0.
    EXPECT_EQ(u.Text(4, 7), "1.00000");
}

// The differences plot: 999 points stopping one step short of the largest
// observation, the legend's mean, the percentage unit scaling values, axis
// and legend together.
TEST(SetDfDifferences, PlotPointsLegendsAndUnits) {
    Sets s({kCurrent, kOther, kThird});
    const SetFunctions f = MakeSetFunctions(s.sets, s.names);
    const DFDifferences d = ComputeSetDfDifferences(f);
    const ChartData p = BuildSetDifferencesPlot(f, d, TextsWithUnit(kSetDifferencesPlotLayout, 0));
    ASSERT_EQ(p.SeriesCount(), 2);
    ASSERT_EQ(p.PointCount(), 999);
    EXPECT_EQ(p.XOf(0, 0), 1.0);
    EXPECT_NEAR(p.XOf(0, 998), 1.0 + 998.0 * 12.0 / 999.0, 1e-12);
    // The legend's mean is that of the absolute differences: 0.0582169 is written as 0.05822. In
    // percentages the scaling comes before the rounding, so 0.116075 of the next set appears as
    // 11.60751.
    EXPECT_EQ(p.Series(0).legend, "Set 2 (mean diff. = 0.05822)");
    const ChartData q = BuildSetDifferencesPlot(f, d, TextsWithUnit(kSetDifferencesPlotLayout, 1));
    EXPECT_EQ(q.Series(1).legend, "Set 3 (mean diff. = 11.60751)");
    // First, an inner and last point, so that a scaling missed at either end of the curve would
    // show.
    for (int i : {0, 300, 998})
        EXPECT_NEAR(q.Series(0).y[size_t(i)], 100.0 * p.Series(0).y[size_t(i)], 1e-9);
    EXPECT_NEAR(q.Axis(kAxisY).max, 100.0 * p.Axis(kAxisY).max, 1e-9);
    EXPECT_EQ(q.Title(kTitleLeft), "Difference (Percentage)");
}

// F(x) reaches 1 at its set's largest observation and keeps it; S(x)
// mirrors it; percentages scale curve and axis alike.
TEST(SetFunctionPlot, CurvesEndAtTheirSetsLargestValue) {
    Sets s({Range(1, 10), Range(5, 20)});
    const SetFunctions f = MakeSetFunctions(s.sets, s.names);
    const ChartData F = BuildSetFunctionPlot(f, false, TextsWithUnit(kSetDistributionPlotLayout, 0));
    // This plot has 1000 points and ends exactly on the pooled maximum, one point more than the
    // differences plot.
    ASSERT_EQ(F.PointCount(), 1000);
    EXPECT_EQ(F.XOf(0, 999), 20.0);
    EXPECT_EQ(F.Series(0).legend, "Set 1");
    for (int i = 0; i < 1000; ++i) {
        const double x = F.XOf(0, i);
        if (x >= 10.0) {
            EXPECT_EQ(F.Series(0).y[size_t(i)], 1.0) << x;
        }
        // The second set begins at 5, while the common axis begins at 1. Left of its own data a
        // curve must be exactly 0 instead of being extended by the slope of its first segment.
        if (x < 5.0) {
            EXPECT_EQ(F.Series(1).y[size_t(i)], 0.0) << x;
        }
    }
    EXPECT_EQ(F.Series(1).y.back(), 1.0);
    // The true argument asks for S(x) = 1 - F(x). At x = 1 the second set has not begun, so its
    // first value is the full 100 percent.
    const ChartData S = BuildSetFunctionPlot(f, true, TextsWithUnit(kSetSurvivorPlotLayout, 1));
    EXPECT_EQ(S.Series(0).y.back(), 0.0);
    EXPECT_EQ(S.Series(1).y.front(), 100.0);
    EXPECT_EQ(S.Axis(kAxisY).max, 100.0);
    EXPECT_EQ(S.Title(kTitleLeft), "S(x) (Percentage)");
}

// Sets in the millions: the X labels carry the power of ten, the bottom
// title says nothing more of it.
TEST(SetFunctionPlot, LargeMagnitudesWriteTheirPowerOfTenOnce) {
    std::vector<double> a, b;
    for (int i = 0; i < 10; ++i) {
        a.push_back(1.42e6 + 1e4 * i);
        b.push_back(1.45e6 + 2e4 * i);
    }
    Sets s({a, b});
    const SetFunctions f = MakeSetFunctions(s.sets, s.names);
    const DFDifferences d = ComputeSetDfDifferences(f);
    const ChartData charts[] = {
        BuildSetFunctionPlot(f, false, TextsWithUnit(kSetDistributionPlotLayout, 0)),
        BuildSetDifferencesPlot(f, d, TextsWithUnit(kSetDifferencesPlotLayout, 0)),
    };
    for (const ChartData& c : charts) {
        const auto& labels = c.Axis(kAxisX).stepLabels;
        // An assertion and not an expectation, because begin() is dereferenced next and an empty
        // container has no first label.
        ASSERT_FALSE(labels.empty());
        EXPECT_NE(labels.begin()->second.find('e'), std::string::npos) << labels.begin()->second;
        EXPECT_EQ(c.Title(kTitleBottom).find("10^"), std::string::npos) << c.Title(kTitleBottom);
    }
}

// ------------------------------------------------------------ histograms

TEST(SetHistograms, CellsAreLeftClosedAndMatchNumpy) {
    Sets s({kCurrent, kOther, kThird});
    // Start 2.5, width 2.5 and four intervals, so the end points run from 2.5 to 12.5. Each row
    // below has six cells: one under the start, the four intervals, and one from 12.5 upward. In
    // the second set 2.5 counts in interval 1, 10.0 in interval 4, and 12.5 joins 13.0 in the last
    // cell.
    const HistogramGrid grid{2.5, 2.5, 4};
    const SetHistograms h = CompareSetHistograms(s.sets, s.names, grid);
    const std::vector<std::vector<int>> cells{{1, 3, 3, 1, 2, 0}, {1, 3, 2, 2, 1, 2}, {0, 3, 2, 1, 4, 0}};
    ASSERT_EQ(h.Sets(), 3);
    for (size_t j = 0; j < 3; ++j)
        for (size_t i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(h.proportions[j][i], cells[j][i] / double(h.sizes[j])) << j << " " << i;
    // Both maxima come from the third set, with 10.0, 10.5, 11.5 and 12.0 in interval 4: four of
    // ten. Proportions divide by each set's own size, so the largest count need not belong to the
    // largest proportion in other data.
    EXPECT_DOUBLE_EQ(h.largestProportion, 0.4);
    EXPECT_DOUBLE_EQ(h.largestCount, 4.0);

    // A value on e_1 counts in interval 2; one equal to L in "Above Last".
    Sets edge({{1.0, 2.0, 3.0}, {1.5, 4.0}});
    const SetHistograms e = CompareSetHistograms(edge.sets, edge.names, HistogramGrid{1.0, 1.0, 3});
    EXPECT_EQ(e.proportions[0], (std::vector<double>{0.0, 1.0 / 3, 1.0 / 3, 1.0 / 3, 0.0}));
    EXPECT_EQ(e.proportions[1], (std::vector<double>{0.0, 0.5, 0.0, 0.0, 0.5}));
}

// Intervals inside every set's range still hold data: no "no data" refusal.
TEST(SetHistograms, InnerIntervalsHoldDataWhenNoExtremeLiesInThem) {
    // The intervals cover 40 to 60 while the extremes are 1, 100, 0 and 101, so a check on
    // extremes alone would wrongly find them empty. With a start of 200 the data lie below the
    // first interval.
    Sets s({Range(1, 100), Range(0, 101)});
    EXPECT_TRUE(CompareSetHistograms(s.sets, s.names, HistogramGrid{40.0, 5.0, 4}).AnyInnerData());
    EXPECT_FALSE(CompareSetHistograms(s.sets, s.names, HistogramGrid{200.0, 5.0, 4}).AnyInnerData());
    // A largest observation equal to L lies in "Above Last", not inside.
    Sets top({{10.0, 20.0}, {10.0, 20.0}});
    // The intervals cover 15 to 20: the tens fall below the start, and the twenties equal the
    // upper end.
    EXPECT_FALSE(CompareSetHistograms(top.sets, top.names, HistogramGrid{15.0, 1.0, 5}).AnyInnerData());
}

TEST(SetHistograms, ErrorsAreZeroWithinTheRelativeTolerance) {
    // Filled by hand, since proportions differing by a few parts in 1e9 could not come from sets
    // of ten values. Two intervals make four cells, the outer two being the open ends.
    SetHistograms h;
    h.grid = {0.0, 1.0, 2};
    h.names = {"A", "B", "C"};
    h.sizes = {10, 10, 10};
    h.proportions = {
        {0.0, 0.3, 0.7, 0.0}, {0.0, 0.3 * (1 + 5e-9), 0.7 * (1 - 5e-9), 0.0}, {0.1, 0.5, 0.4, 0.0}};
    const auto raw = SetHistogramErrors(h, true);
    // B differs from A by 5e-9 relative, inside the 1e-8 tolerance, so its errors must be exactly
    // 0. Row 0 belongs to B because A is the base.
    EXPECT_EQ(raw[0], (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
    EXPECT_NEAR(raw[1][1], 0.2, 1e-15);
    EXPECT_NEAR(raw[1][2], -0.3, 1e-15);
    EXPECT_NEAR(raw[1][0], -0.3, 1e-15); // smallest
    EXPECT_NEAR(raw[1][3], 0.2, 1e-15);  // largest
    const auto abs = SetHistogramErrors(h, false);
    // Each row has K + 2 entries. The inner K are errors by interval, the last is the largest, and
    // the first is the smallest for raw errors but the mean for absolute ones. For C the mean is
    // (0.2 + 0.3) / 2 = 0.25; the 0.1 below the first interval stays out of it.
    EXPECT_NEAR(abs[1][0], 0.25, 1e-15); // mean over the K intervals
    EXPECT_NEAR(abs[1][3], 0.3, 1e-15);
}

// Three sets of equal mean error: both compared rows rank 1 1/2.
TEST(SetHistograms, EqualMeanErrorsShareTheRank) {
    // The sets differ in single values but not in counts: with intervals from 1 in steps of 2,
    // each has two values in each interval. Both mean errors are therefore 0, and ranks 1 and 2
    // are shared as 1 1/2.
    Sets s({{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 8, 8}});
    const SetHistograms h = CompareSetHistograms(s.sets, s.names, HistogramGrid{1.0, 2.0, 4});
    const auto abs = SetHistogramErrors(h, false);
    const ReportTable t =
        BuildSetErrorRowsTable(HistogramErrorRows(h, abs), Report(kErrorTableLayout), 1, 1.0);
    EXPECT_EQ(t.Rows(), 5);
    EXPECT_EQ(t.Text(1, 2), "Histogram Absolute Errors (Proportions)");
    for (int row : {4, 5}) {
        EXPECT_EQ(t.Text(row, 5), "1");
        EXPECT_EQ(t.Text(row, 6), "\xC2\xBD");
    }
    EXPECT_EQ(t.Text(4, 1), "  Set 2");
    EXPECT_EQ(t.Text(5, 1), "  Set 3");
}

// Percentages multiply bars and axis; counts show each set's own counts.
TEST(SetHistograms, PlotUnitsScaleValuesAndAxisTogether) {
    Sets s({kCurrent, kOther});
    const SetHistograms h = CompareSetHistograms(s.sets, s.names, HistogramGrid{2.5, 2.5, 4});
    const ChartData p = BuildSetFrequencyPlot(h, TextsWithUnit(kFrequencyPlotLayout, 1));
    const ChartData pct = BuildSetFrequencyPlot(h, TextsWithUnit(kFrequencyPlotLayout, 2));
    const ChartData cnt = BuildSetFrequencyPlot(h, TextsWithUnit(kFrequencyPlotLayout, 0));
    ASSERT_EQ(p.SeriesCount(), 2);
    EXPECT_EQ(p.Series(0).legend, "Set 1");
    EXPECT_EQ(p.Series(1).legend, "Set 2");
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pct.Series(1).y[size_t(i)], 100.0 * p.Series(1).y[size_t(i)], 1e-12);
        // Counts multiply each bar by its own set's size, 11 here and 10 for the first set, so the
        // ratio between sets is not the same as in proportions.
        EXPECT_NEAR(cnt.Series(1).y[size_t(i)], 11.0 * p.Series(1).y[size_t(i)], 1e-12);
        EXPECT_NEAR(cnt.Series(0).y[size_t(i)], 10.0 * p.Series(0).y[size_t(i)], 1e-12);
    }
    // The tallest bar is 3 of 10, in the first set. The axis has to reach 30 percent or a count of
    // 3, less a small allowance for rounding.
    EXPECT_GE(pct.Axis(kAxisY).max, 100.0 * 0.3 - 1e-9);
    EXPECT_GE(cnt.Axis(kAxisY).max, 3.0 - 1e-9);
    EXPECT_EQ(pct.Title(kTitleLeft), "Percentage");

    const auto raw = SetHistogramErrors(h, true);
    const ChartData e = BuildSetErrorPlot(h, raw, true, TextsWithUnit(kRawErrorPlotLayout, 2));
    ASSERT_EQ(e.SeriesCount(), 1);
    EXPECT_EQ(e.Series(0).legend, "Set 2");
    // Point 0 is interval 1, found at index 1 of the error row because index 0 holds the smallest
    // error. The largest is at index K + 1 = 5, and the axis, symmetric about zero, must cover
    // both.
    EXPECT_NEAR(e.Series(0).y[0], 100.0 * raw[0][1], 1e-12);
    EXPECT_NEAR(e.Axis(kAxisY).max, -e.Axis(kAxisY).min, 1e-12);
    EXPECT_GE(e.Axis(kAxisY).max, 100.0 * std::max(std::fabs(raw[0][0]), std::fabs(raw[0][5])));
}

TEST(SetHistograms, FrequencyTableShowsEndPointsAndEverySet) {
    Sets s({kCurrent, kOther});
    const SetHistograms h = CompareSetHistograms(s.sets, s.names, HistogramGrid{2.5, 2.5, 4});
    const ReportTable t = BuildSetFrequencyTable(h, Report(kFrequencyTableLayout), 0);
    EXPECT_EQ(t.Rows(), 5);
    // One column for the names, then three for each of the K + 2 cells: 1 + 3 * 6 = 19. Groups
    // therefore start at columns 2, 5, 8 and so on, with "Above Last" at 17.
    EXPECT_EQ(t.Cols(), 3 * 4 + 7);
    EXPECT_EQ(t.Text(1, 1), "  Data Sets");
    EXPECT_EQ(t.Text(1, 2), "Below First");
    EXPECT_EQ(t.Text(1, 5), "Interval 1");
    EXPECT_EQ(t.Text(1, 17), "Above Last");
    EXPECT_EQ(t.Text(3, 1), "  Interval Upper Endpoint");
    EXPECT_EQ(t.Text(3, 17), "infinity");
    EXPECT_EQ(t.Text(4, 1), "  Set 1");
    EXPECT_EQ(t.Text(5, 17), "2"); // the other set's own count above the last end point
    EXPECT_EQ(t.Text(4, 5), "3");
}

// ------------------------------------------------------------ box plots and merge

TEST(SetBoxSummaries, SevenValuesPerSetAndTheExtremes) {
    Sets s({Range(1, 10), {2.5, 3.5, 40.0}});
    const SetBoxSummaries b = MakeSetBoxSummaries(s.sets, s.names);
    // The seven values of set j start at index 7j, in ascending order from smallest to largest,
    // with the median at offset 3. The largest value of the second set is thus at 13.
    ASSERT_EQ(b.values.size(), 14u);
    EXPECT_EQ(b.values[0], 1.0);
    EXPECT_EQ(b.values[3], s.sets[0]->m_median);
    EXPECT_EQ(b.values[6], 10.0);
    EXPECT_EQ(b.values[13], 40.0);
    EXPECT_EQ(b.min, 1.0);
    EXPECT_EQ(b.max, 40.0);
    // One set with fractions is enough to make the whole summary continuous; it is 0 here only
    // when both sets hold whole numbers.
    EXPECT_EQ(b.continuous, 1);
    Sets whole({Range(1, 10), Range(3, 12)});
    EXPECT_EQ(MakeSetBoxSummaries(whole.sets, whole.names).continuous, 0);
}

namespace {
// Reports cancellation once the given number of steps has been taken. Work that goes on stepping
// drives the counter below zero, which the <= in Cancelled still treats as cancelled; a count of 0
// would cancel from the start.
class CancelAfter final : public ProgressSink {
public:
    explicit CancelAfter(int steps) : m_left(steps) {}
    void Start(int) override {}
    void SetTask(const std::string&) override {}
    void Step() override { --m_left; }
    bool Cancelled() const override { return m_left <= 0; }

private:
    int m_left;
};
} // namespace

TEST(MergeDataSets, PoolsInListOrderEachAscendingUpToTheMaximum) {
    Sets s({{5, 3, 9}, {2, 1}});
    const PooledValues p = PoolDataSets(s.sets);
    EXPECT_EQ(p.outcome, MergeOutcome::Pooled);
    // The result is not sorted as a whole: each set is ascending, and the sets follow one another
    // in list order, so 9 stands before 1.
    EXPECT_EQ(p.values, (std::vector<double>{3, 5, 9, 1, 2}));

    // 60000 and 40000 values make exactly 100000, which is still accepted. The one value added
    // below is the smallest excess that must be refused.
    std::vector<double> a(60000), b(40000);
    std::iota(a.begin(), a.end(), 0.0);
    std::iota(b.begin(), b.end(), 0.5);
    Sets big({a, b});
    EXPECT_EQ(PoolDataSets(big.sets).values.size(), 100000u);
    b.push_back(1e6);
    Sets over({a, b});
    const PooledValues q = PoolDataSets(over.sets);
    EXPECT_EQ(q.outcome, MergeOutcome::TooMany);
    EXPECT_TRUE(q.values.empty());

    // Cancels after the first step. The outcome says so and the values are empty, so a partly
    // filled pool does not reach the caller.
    CancelAfter cancel(1);
    const PooledValues c = PoolDataSets(s.sets, &cancel);
    EXPECT_EQ(c.outcome, MergeOutcome::Cancelled);
    EXPECT_TRUE(c.values.empty());
    EXPECT_EQ(MergedComments("Rain"), "Merged from Rain");
}
