// The histogram set against fitted models: the option rules of the
// comparisons dialogs, proportions and model probabilities (numpy.histogram
// and SciPy cdf differences, data/histcmp_oracles.py), the error summaries,
// the frequency and error tables and plots, and the
// density-histogram window's value axis, curve resolution and clipped
// polylines (hand-worked pixels, and the closed-form exponential density).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ModelHistogramComparisons.h"
#include "tests/support/ReportTestKit.h"

using namespace kv;
using namespace kv::reporttest;

namespace {

// Twenty sorted values, so one value weighs 0.05 and the expected proportions are multiples of
// that. With eight intervals of width 1.5 from 0.5, the first value 0.31 falls below the first
// interval and 13.2 above the last, which ends at 12.5. Changing a value invalidates the expected
// lists in the tests below.
const std::vector<double> kRealData = {0.31, 0.77, 1.12, 1.48, 1.52, 2.05, 2.2, 2.61, 2.9,  3.3,
                                       3.45, 3.9,  4.4,  4.8,  5.05, 5.6,  6.3, 7.1,  8.45, 13.2};

// The tolerance is absolute. The size check keeps the loop from indexing past the shorter vector,
// but a failed ASSERT returns from this helper alone, so the calling test still runs its next
// statement.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol) << "cell " << i;
}

} // namespace

// ------------------------------------------------------------ option rules

TEST(HistCmpRules, ClicksTable) {
    using E = HistCmpEvent;
    using O = HistCmpOutput;
    // A row holds a click sequence and the state it must end in. Rows are filled by position, so
    // the order of the five flags at the end matters when a field is added or moved.
    struct Case {
        const char* what;
        // True opens the form for real data; false opens the one for integer data, which starts on
        // the frequency plot.
        bool density;
        std::vector<E> clicks;
        O output;
        bool listEnabled, useAllOn, useSelectedOn, freqEnabled, errEnabled;
    } cases[] = {
        {"real form opens on the density plot",
         true,
         {},
         O::DensityHistogram,
         true,
         false,
         false,
         false,
         false},
        {"integer form opens on the frequency plot",
         false,
         {},
         O::FrequencyPlot,
         true,
         false,
         false,
         true,
         false},
        {"integer form: density refused",
         false,
         {E::Density},
         O::FrequencyPlot,
         true,
         false,
         false,
         true,
         false},
        {"errors go to the raw-error plot",
         true,
         {E::Errors},
         O::RawErrorPlot,
         true,
         false,
         false,
         false,
         true},
        {"frequency table forces all models",
         true,
         {E::Frequency, E::FrequencyTable},
         O::FrequencyTable,
         false,
         true,
         false,
         true,
         false},
        {"selected models for a table",
         true,
         {E::Frequency, E::FrequencyTable, E::UseSelected},
         O::FrequencyTable,
         true,
         false,
         true,
         true,
         false},
        {"plot and back to a table: all models again",
         true,
         {E::Frequency, E::FrequencyTable, E::UseSelected, E::Plot, E::FrequencyTable},
         O::FrequencyTable,
         false,
         true,
         false,
         true,
         false},
        {"error table after selected",
         true,
         {E::Frequency, E::FrequencyTable, E::UseSelected, E::Errors, E::ErrorTable},
         O::ErrorTable,
         false,
         true,
         false,
         false,
         true},
        {"table options ignored in plot mode",
         true,
         {E::Errors, E::UseSelected},
         O::RawErrorPlot,
         true,
         false,
         false,
         false,
         true},
        {"sub-option of a disabled group ignored",
         true,
         {E::Errors, E::Plot},
         O::RawErrorPlot,
         true,
         false,
         false,
         false,
         true},
        {"absolute errors",
         true,
         {E::Errors, E::AbsoluteError},
         O::AbsoluteErrorPlot,
         true,
         false,
         false,
         false,
         true},
        {"density again",
         true,
         {E::Errors, E::ErrorTable, E::Density},
         O::DensityHistogram,
         true,
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        // Clicks are applied in turn to a fresh state, and just the end state is compared. After
        // UseSelected, Plot and FrequencyTable the table is back on all models, so the choice of
        // selected models does not survive a detour through the plot.
        HistCmpState s = InitialHistCmpState(c.density);
        for (E e : c.clicks)
            s = ApplyHistCmpEvent(s, e);
        EXPECT_EQ(s.output, c.output) << c.what;
        EXPECT_EQ(s.ListEnabled(), c.listEnabled) << c.what;
        EXPECT_EQ(s.UseAllOn(), c.useAllOn) << c.what;
        EXPECT_EQ(s.UseSelectedOn(), c.useSelectedOn) << c.what;
        EXPECT_EQ(s.frequencyOptionsEnabled, c.freqEnabled) << c.what;
        EXPECT_EQ(s.errorOptionsEnabled, c.errEnabled) << c.what;
    }
}

// ------------------------------------------------------------ buffers

TEST(HistCmpBuffers, ProportionsAndProbabilitiesAgainstNumpyAndScipy) {
    // The last argument is 1 for real data and 0 for whole-number data in these tests.
    const uCSample s = MakeSample(kRealData, "d", 1);
    HistCmpBuffers b = StartHistogramComparison(s, {0.5, 1.5, 8}, false);
    // Eight intervals and two open tails make ten cells. The end of the upper tail is 1.1e99, a
    // finite number standing for infinity, so std::isinf would not recognise it.
    ASSERT_EQ(b.ends.size(), 10u);
    EXPECT_EQ(b.ends.back(), 1.1e99);
    // histcmp_oracles.py: numpy.histogram plus the two tails.
    ExpectNear(b.proportions, {0.05, 0.2, 0.3, 0.15, 0.15, 0.05, 0.05, 0.0, 0.0, 0.05}, 1e-15);
    // Six of the twenty values lie between 2.0 and 3.5.
    EXPECT_DOUBLE_EQ(b.largestProportion, 0.3);
    EXPECT_TRUE(b.AnyInside());
    // Location 1.0, scale 1.6, shape 2.5. The location lies above the first end point 0.5, so the
    // model's cell below the first interval is 0.
    const auto gamma = KnownModel(FamilyCode::Gamma, {1.0, 1.6, 2.5});
    AddModelProbabilities(b, *gamma, false);
    ExpectNear(b.rows[0],
               {0.0, 0.06000843971115542, 0.2592700739662794, 0.2648412993270572, 0.18577623731867843,
                0.11064293777888723, 0.060117526189372716, 0.030800362382402136, 0.015148223766159541,
                0.013394899560007922},
               1e-8);                           // the incomplete gamma's stated accuracy, about 1e-8
    EXPECT_DOUBLE_EQ(b.largestProportion, 0.3); // no model cell above the tallest bar
}

// An interval of whole numbers holds its lower end and not its upper one. With start 1 and width 2
// the first interval counts 1 and 2 (five values of fifteen) and the second 3 and 4 (six values).
// The model's cells must split the same way: the first interval gets P(1) + P(2) = 0.4264.
TEST(HistCmpBuffers, IntegerDataCountWholeNumbersAgainstScipyPoisson) {
    const uCSample s = MakeSample({0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 6, 9}, "i", 0);
    HistCmpBuffers b = StartHistogramComparison(s, {1, 2, 5}, true);
    ExpectNear(b.proportions, {1.0 / 15, 5.0 / 15, 6.0 / 15, 2.0 / 15, 0.0, 1.0 / 15, 0.0}, 1e-15);
    const auto poisson = KnownModel(FamilyCode::Poisson, {2.7});
    AddModelProbabilities(b, *poisson, true);
    const std::vector<double> want = {0.06720551273974976,  0.4264189783337119,  0.3692833716091052,
                                      0.11652268297295643,  0.01865582684716649, 0.0017935746801570618,
                                      0.0001200528171532178};
    ExpectNear(b.rows[0], want, 1e-12);
    // Adding a model can raise the running maximum that started from the bars: 0.4264 is above the
    // tallest bar, 6/15 = 0.4.
    EXPECT_NEAR(b.largestProportion, want[1], 1e-12); // the model's cell is the largest
    // The discrete dialog's plot series: the same F differences.
    const std::vector<double> whole = WholeNumberIntervalProbabilities(*poisson, b.grid);
    // Index 0 is left out because the comparison covers the five intervals, not the tails.
    for (int j = 1; j <= 5; ++j)
        EXPECT_NEAR(whole[size_t(j)], want[size_t(j)], 1e-12) << j;
    EXPECT_EQ(b.ends[0], 1.0); // the end points themselves stay as they were
}

TEST(HistCmpErrors, UnitScaleAndSymmetricRawAxis) {
    // The first argument picks the unit: 0 for counts (the sample size 40), 1 for proportions, 2
    // for percentages.
    EXPECT_EQ(HistCmpUnitScale(0, 40), 40.0);
    EXPECT_EQ(HistCmpUnitScale(1, 40), 1.0);
    EXPECT_EQ(HistCmpUnitScale(2, 40), 100.0);
    // The buffers are filled by hand, without StartHistogramComparison, to fix the errors exactly.
    HistCmpBuffers b;
    b.grid = {0, 1, 3};
    b.n = 10;
    b.proportions = {0, 0.5, 0.3, 0.2, 0};
    // A row of errors has the same length as a row of probabilities, but its two tail slots carry
    // summaries: the first is the mean of the interval errors (0.01, 0.02 and 0.03 give 0.02) and
    // the last is their maximum, 0.03.
    b.rows = {{0.02, 0.01, 0.02, 0.03, 0.03}};
    b.names = {"1 - Normal"};
    EXPECT_DOUBLE_EQ(ErrorAxisMax(b, true, 1.0), 1.1 * 0.03);
    const ChartTexts texts = DefaultChartTexts(kRawErrorPlotLayout);
    const ChartData c = BuildErrorPlot(b, true, texts, {});
    EXPECT_DOUBLE_EQ(c.Axis(kAxisY).min, -c.Axis(kAxisY).max); // symmetric though all errors are positive
    EXPECT_NEAR(c.Axis(kAxisY).max, 0.033, 1e-15);
    EXPECT_EQ(c.Title(kTitleLeft), "Error (Proportion)");
    EXPECT_EQ(c.Title(kTitleTop), "Raw-Error Plot");
    EXPECT_EQ(c.Series(0).legend, "1 - Normal");
    // The plot starts at the first interval, so y[2] is slot 3 of the row; slot 0 holds the mean
    // and is not a point.
    EXPECT_DOUBLE_EQ(c.Series(0).y[2], 0.03);
    // With no rows the axis falls back on a largest error of 1e-8, which the usual factor 1.1
    // turns into 1.1e-8, so the axis never has zero length.
    EXPECT_DOUBLE_EQ(ErrorAxisMax(HistCmpBuffers{}, false, 1.0), 1.1e-8); // nothing to plot: still an axis
}

// ------------------------------------------------------------ tables

TEST(HistCmpTables, FrequencyTableOfIntegerData) {
    const uCSample s = MakeSample({1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, "i", 0);
    HistCmpBuffers b = StartHistogramComparison(s, {1, 1, 3}, true);
    ExpectNear(b.proportions, {0, 0.2, 0.4, 0.4, 0}, 1e-15);
    const auto poisson = KnownModel(FamilyCode::Poisson, {2.2});
    AddModelProbabilities(b, *poisson, true);
    const ReportTexts texts = DefaultReportTexts(kFrequencyTableLayout);
    // The third argument is the unit (1, proportions) and the fourth the width given to the value
    // columns, read back below from column 10.
    const ReportTable t = BuildFrequencyTable(b, texts, 1, 2.75);
    EXPECT_EQ(t.Rows(), 1 + 4);
    // Three columns for each of the five cells (three intervals and two tails) plus the name
    // column make 16. Cell j, counted from 0, therefore starts at column 2 + 3j: 2, 5, 8, 11 and
    // 14.
    EXPECT_EQ(t.Cols(), 3 * 5 + 1);
    EXPECT_EQ(t.Text(1, 1), "  Model");
    EXPECT_EQ(t.Text(1, 2), "  Below First");
    EXPECT_EQ(t.Text(1, 5), "Interval 1");
    EXPECT_EQ(t.Text(1, 11), "Interval 3");
    EXPECT_EQ(t.Text(1, 14), "  Above Last");
    EXPECT_EQ(t.Text(3, 1), "  Interval Upper Endpoint");
    // For integer data the table names the last whole number an interval holds, not its open end.
    // The interval from 1 up to but excluding 2 shows "1", and the tail below 1 shows "0".
    EXPECT_EQ((Cells{t.Text(3, 2), t.Text(3, 5), t.Text(3, 8), t.Text(3, 11), t.Text(3, 14)}),
              (Cells{"0", "1", "2", "3", "infinity"}));
    EXPECT_EQ(t.Text(4, 1), "  Sample Proportions");
    EXPECT_EQ(t.Cell(4, 8).number, 0.4);
    EXPECT_EQ(t.Text(5, 1), "  " + poisson->DisplayName());
    EXPECT_EQ(t.ColWidth(10), 2.75);
    EXPECT_EQ(t.RowHeight(3), 14.0);
    EXPECT_TRUE(t.Cell(5, 16).borders & kBorderBottom);
    EXPECT_TRUE(t.Cell(2, 1).borders & kBorderRight);
    EXPECT_TRUE(t.Cell(1, 5).borders & kBorderLeft);

    // Counts: whole numbers for the sample, expected counts with decimals.
    const ReportTable counts = BuildFrequencyTable(b, texts, 0, 3.75);
    EXPECT_EQ(counts.Text(4, 1), "  Sample Counts");
    EXPECT_EQ(counts.Text(4, 8), "4");
    EXPECT_EQ(counts.Cell(4, 8).request, NumberRequest::Rounded);
    EXPECT_EQ(counts.Cell(5, 8).request, NumberRequest::RealParts);
    // An expected count is the sample size 10 times the model's probability, and it keeps its
    // decimals, while the sample's 0.4 becomes the whole number 4.
    EXPECT_NEAR(counts.Cell(5, 8).number, 10 * b.rows[0][2], 1e-12);
}

// The rows follow the layout of error rows: mean in the first slot, maximum in the last. The first
// and third means differ by a relative 1e-10, which must still count as a tie, so both get rank (1
// + 2) / 2 = 1.5 and the second model gets 3.
TEST(HistCmpTables, ErrorTableRanksShareHalves) {
    HistCmpBuffers b;
    b.grid = {0, 1, 2};
    b.n = 10;
    b.proportions = {0, 0.5, 0.5, 0};
    // Means 0.02, 0.02 (the two best) and 0.05.
    b.rows = {{0.02, 0, 0, 0.03}, {0.05, 0, 0, 0.06}, {0.02 * (1 + 1e-10), 0, 0, 0.04}};
    b.names = {"1 - A", "2 - B", "3 - C"};
    const ReportTable t = BuildErrorTable(b, DefaultReportTexts(kErrorTableLayout), 2);
    EXPECT_EQ(t.Rows(), 6);
    EXPECT_EQ(t.Cols(), 9);
    EXPECT_EQ(t.Text(1, 2), "  Histogram Absolute Errors (Percentages)");
    EXPECT_EQ(Row(t, 2, 7), (Cells{"  Model", "  Mean", "", "", "  Rank", "", "  Maximum"}));
    // A rank takes two columns, the whole part and the half. 1.5 fills both; the rank 3 of the
    // second model leaves the half column empty.
    EXPECT_EQ((Cells{t.Text(4, 5), t.Text(4, 6)}), (Cells{"1", "\xC2\xBD"}));
    EXPECT_EQ((Cells{t.Text(6, 5), t.Text(6, 6)}), (Cells{"1", "\xC2\xBD"}));
    EXPECT_EQ((Cells{t.Text(5, 5), t.Text(5, 6)}), (Cells{"3", ""}));
    // Unit 2 multiplies by 100: the mean 0.05 reads 5 and the maximum 0.06 reads 6.
    EXPECT_DOUBLE_EQ(t.Cell(5, 2).number, 5.0);
    EXPECT_DOUBLE_EQ(t.Cell(5, 7).number, 6.0);
}

TEST(HistCmpPlots, FrequencyPlotSeriesLegendAndAxis) {
    const uCSample s = MakeSample(kRealData, "d", 1);
    HistCmpBuffers b = StartHistogramComparison(s, {0.5, 1.5, 8}, false);
    const auto gamma = KnownModel(FamilyCode::Gamma, {1.0, 1.6, 2.5}, 2);
    AddModelProbabilities(b, *gamma, false);
    ChartTexts texts = DefaultChartTexts(kFrequencyPlotLayout);
    ChartData c = BuildFrequencyPlot(b, texts, {});
    ASSERT_EQ(c.SeriesCount(), 2);
    // The two tails are not plotted, so eight intervals give eight points and y[1] is the second
    // interval.
    EXPECT_EQ(c.PointCount(), 8);
    EXPECT_EQ(c.Series(0).legend, "8 intervals of width 1.5");
    EXPECT_EQ(c.Series(1).legend, gamma->DisplayName());
    EXPECT_DOUBLE_EQ(c.Series(0).y[1], 0.3);
    EXPECT_DOUBLE_EQ(c.Axis(kAxisY).max, 0.3);
    EXPECT_EQ(c.PointLabels().at(0), "1.25"); // the first midpoint
    EXPECT_EQ(c.Title(kTitleBottom), "Interval Midpoint");
    // The plot takes its unit from the texts rather than from an argument. With counts the tallest
    // bar is 0.3 x 20 = 6, and the axis and the title follow.
    texts.unitValues = {1, 0}; // counts
    c = BuildFrequencyPlot(b, texts, {});
    EXPECT_DOUBLE_EQ(c.Series(0).y[1], 6.0);
    EXPECT_DOUBLE_EQ(c.Axis(kAxisY).max, 6.0);
    EXPECT_EQ(c.Title(kTitleLeft), "Count");
}

// ------------------------------------------------------------ density histogram

TEST(DensityHistogram, AxisMaximumAndStripResolution) {
    // The arguments are the largest proportion P, the largest density D and the interval width w.
    // The axis is in proportions, so a density is multiplied by w before the two are compared.
    EXPECT_EQ(DensityHistogramAxisMax(0.3, 0.1, 1.5), 0.3);        // D w = 0.15 below the bars
    EXPECT_DOUBLE_EQ(DensityHistogramAxisMax(0.3, 0.4, 1.5), 0.6); // D w above: D w
    EXPECT_EQ(DensityHistogramAxisMax(0.3, 1.1e99, 1.5), 0.6);     // infinite: 2 P
    EXPECT_EQ(DensityCurveStepsForStrip(999), 0);                  // the owner's 999-step curves
    // From 1000 pixels on there is one step per pixel, up to a cap of 7974.
    EXPECT_EQ(DensityCurveStepsForStrip(1000), 1000);
    EXPECT_EQ(DensityCurveStepsForStrip(8000), 7974);
    EXPECT_EQ(DensityCurveStepsForStrip(7974), 7974);
}

// Pixels worked by hand: 4 steps over 8 pixels from x = 10, q = -10 pixels
// per unit, y0 = 100, clip level 5.
TEST(DensityHistogram, PolylinesOfEachKind) {
    // Column c shows point ceil(c * 4 / 8), so columns 1 and 2 both show point 1. A value v lands
    // on row 100 - 10v, and the clip level 5 on row 50.
    const CurveGeometry g{10, 8, 4, -10.0, 100.0, 1.0, 5.0};
    // A falling piece entering the band below 5 after point 1.
    const std::vector<double> falling = {2, 0, 4, 9, 8, 4, 2, 1};
    EXPECT_EQ(
        DensityCurvePolylines(falling, g),
        (std::vector<CurvePolyline>{{{12, 50}, {13, 60}, {14, 60}, {15, 80}, {16, 80}, {17, 90}, {18, 90}}}));
    // A rising piece cut where it first passes 5.
    const std::vector<double> rising = {1, 0, 4, 1, 2, 6, 8, 9};
    EXPECT_EQ(DensityCurvePolylines(rising, g),
              (std::vector<CurvePolyline>{{{10, 90}, {11, 80}, {12, 80}, {13, 50}}}));
    // Zero, then a rising piece that starts above the clip level (not drawn),
    // then nothing after the piece that reaches the last point.
    const std::vector<double> mixed = {0, 0, 2, 0, 1, 2, 4, 6, 7, 8, 0, 4, 5, 0};
    EXPECT_EQ(DensityCurvePolylines(mixed, g), (std::vector<CurvePolyline>{{{10, 100}, {14, 100}}}));
    // A falling piece entirely above the clip level draws nothing; a damaged
    // record (piece beyond the end) stops the walk.
    EXPECT_TRUE(DensityCurvePolylines(std::vector<double>{2, 0, 4, 9, 9, 9, 9, 9}, g).empty());
    // Points 0 to 4 need five values and two are there.
    EXPECT_TRUE(DensityCurvePolylines(std::vector<double>{2, 0, 4, 1, 1}, g).empty());
    // A piece whose last point lies before its first must stop the walk too.
    EXPECT_TRUE(DensityCurvePolylines(std::vector<double>{2, 3, 1, 1, 1}, g).empty());
}

TEST(DensityHistogram, ExponentialCurveFollowsItsDensity) {
    const uCSample s = MakeSample(kRealData, "d", 1);
    const HistCmpBuffers b = StartHistogramComparison(s, {0.0, 1.0, 10}, false);
    const auto expo = KnownModel(FamilyCode::Exponential, {0.0, 2.0});
    const uCModel* models[] = {expo.get()};
    const DensityHistogramInput in = MakeDensityHistogramInput(b, models);
    EXPECT_NEAR(in.largestDensity, 0.5, 1e-12);
    ASSERT_EQ(in.curves.size(), 1u);
    // 500 pixels, 0.4 units to 400 pixels, bottom at 450; clip 0.4 (below 0.5: cut at the start).
    const CurveGeometry g{100, 500, kDensityCurveSteps, -1000.0, 450.0, 1.0, 0.4};
    const std::vector<CurvePolyline> lines = DensityCurvePolylines(in.curves[0], g);
    ASSERT_EQ(lines.size(), 1u);
    const CurvePolyline& line = lines[0];
    // It starts at the last point above the clip level, at the clip height.
    EXPECT_EQ(line.front().y, int(std::ceil(0.4 * -1000.0 + 450.0)));
    EXPECT_GT(line.front().x, 100);
    EXPECT_EQ(line.back(), (CurvePixel{600, int(std::ceil(0.5 * std::exp(-5.0) * -1000.0 + 450.0))}));
    // The two end points are left out because they have their own checks above: the first sits on
    // the clip row rather than on the curve.
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        EXPECT_EQ(line[i].x, line[i - 1].x + 1); // one point per column
        // The column is rounded up to a curve point, nearly two points a column: column 1 shows
        // point ceil(1.998) = 2. The expected height has to be taken at that point, not at the
        // column's own position.
        const int p = int(std::ceil(double(line[i].x - 100) * 999 / 500));
        const double x = 10.0 * p / 999;
        EXPECT_EQ(line[i].y, int(std::ceil(std::min(0.5 * std::exp(-x / 2), 0.4) * -1000.0 + 450.0))) << i;
    }
}

TEST(DensityHistogram, GammaShapeBelowOneStartsInfiniteAndIsClipped) {
    const uCSample s = MakeSample(kRealData, "d", 1);
    const HistCmpBuffers b = StartHistogramComparison(s, {0.0, 1.5, 10}, false);
    const auto gamma = KnownModel(FamilyCode::Gamma, {0.0, 2.0, 0.6});
    const uCModel* models[] = {gamma.get()};
    const DensityHistogramInput in = MakeDensityHistogramInput(b, models);
    // With shape 0.6 the density grows without bound at the location 0, and the input reports this
    // as 1.1e99. That makes the axis end at twice the largest proportion.
    EXPECT_EQ(in.largestDensity, 1.1e99);
    const double top = DensityHistogramAxisMax(in.largestProportion, in.largestDensity, in.densityScale);
    EXPECT_DOUBLE_EQ(top, 2 * in.largestProportion);
    // The clip level is in density units, so the axis top is divided by the width 1.5; scale
    // multiplies it back, and q maps the top to 400 pixels above row 420.
    const CurveGeometry g{0, 800, kDensityCurveSteps, -400.0 / top, 420.0, 1.5, top / 1.5};
    const std::vector<CurvePolyline> lines = DensityCurvePolylines(in.curves[0], g);
    ASSERT_FALSE(lines.empty());
    // The row is worked out with the same factors as the drawing, because rounding before ceil
    // could move a literal 20 by one pixel.
    const int topRow = int(std::ceil(g.clip * g.q * g.scale + g.y0)); // the row of the clip level
    EXPECT_EQ(lines[0].front().y, topRow); // the infinite start is drawn at the clip level
    for (const CurvePolyline& l : lines)
        for (const CurvePixel& px : l) {
            EXPECT_GE(px.y, topRow); // never above the top of the axis
            EXPECT_LE(px.y, 420);
        }
    EXPECT_EQ(lines.back().back().x, 800);
}
