// Fitted models against the empirical distribution function: the differences
// at the distinct values and their plot (range, constant lines, padding, the
// unit factor), the F(x) and S(x) point lists and the table of absolute
// differences with shared ranks.  The empirical values are counts written out
// independently and the model values come from SciPy
// (data/dfcomparison_oracles.py).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "fitting/DistributionComparisons.h"
#include "tests/support/ReportTestKit.h"
#include "tests/support/SpecifiedModels.h"

using namespace kv;
using namespace kv::reporttest;

namespace {

using testmodels::SpecifiedModel;

// dfcomparison_oracles.py
const std::vector<double> kData = {1.2, 2.5, 3.1, 3.1, 4.0, 5.7, 6.2, 7.9, 8.8, 12.4};
// The nine distinct values of the ten observations. 3.1 occurs twice and appears once here, so an
// index into this list stops matching an index into kData after the tie.
const std::vector<double> kDistinct = {1.2, 2.5, 3.1, 4.0, 5.7, 6.2, 7.9, 8.8, 12.4};
// The share of the data at or below each distinct value, (j + 1)/n with j the zero-based index of
// the last tied member. 3.1 fills indexes 2 and 3, so its entry is (3 + 1)/10 = 0.4 and 0.3 never
// appears.
const std::vector<double> kUpperP = {0.1, 0.2, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
// Model minus empirical, so a positive number means the model's F lies above the data. At 1.2 it
// is 0.11928 - 0.1 = 0.01928, and at 3.1 it is 0.30854 - 0.4 = -0.09146.
const std::vector<double> kNormalDiffUpper = {
    0.019284437111035252, 0.03752526202697648, -0.09146246127401314, -0.07086288472627178, 0.0658824291023753,
    0.028121944712254487, 0.08768068053810985, 0.03769576509853556,  -0.002390514163381985};
// Here the empirical part is (j + 0.5)/n, again with the last tied member. At 1.2 the subtracted
// probability is 0.05 and at 3.1 it is 0.35, not 0.4.
const std::vector<double> kGammaDiffMidpoint = {
    -0.04847918144663156, -0.01615670359053953, -0.10756325413965928,
    -0.03594111841497066, 0.1314273607132107,   0.08944154408925431,
    0.12501059304214368,  0.06736316251431351,  0.03590300803506696};
// One entry per observation, not per distinct value: both members of the tie carry 0.4. The F(x)
// and S(x) plots are checked against this list, the differences against the shorter ones.
const std::vector<double> kEcdfAtObservations = {0.1, 0.2, 0.4, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
const std::vector<double> kNormalCdfAtObservations = {
    0.11928443711103526, 0.2375252620269765, 0.3085375387259869, 0.3085375387259869, 0.4291371152737282,
    0.6658824291023753,  0.7281219447122544, 0.8876806805381099, 0.9376957650985356, 0.997609485836618};
// Upper tails have their own reference values, so the model's S(x) is compared with a tail
// probability directly and not with a rounded 1 - F.
const std::vector<double> kNormalSfAtObservations = {
    0.8807155628889647,  0.7624747379730235,   0.6914624612740131,  0.6914624612740131,
    0.5708628847262718,  0.33411757089762467,  0.27187805528774556, 0.11231931946189017,
    0.06230423490146441, 0.0023905141633820035};
// Nine whole numbers with a negative minimum, two ties, and gaps at 1 and 4. The gaps show whether
// a step is drawn where no observation lies.
const std::vector<double> kDiscreteData = {-2, -1, -1, 0, 2, 3, 3, 3, 5};
const std::vector<double> kDiscreteT = {-2.0, -1.0, 0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
// Counts over nine at each integer of kDiscreteT. The gaps repeat the value before them: 4/9 at 0
// and again at 1, then 8/9 at 3 and again at 4.
const std::vector<double> kDiscreteEcdf = {
    0.1111111111111111, 0.3333333333333333, 0.4444444444444444, 0.4444444444444444,
    0.5555555555555556, 0.8888888888888888, 0.8888888888888888, 1.0};
// F of the uniform distribution on the ten integers -3 to 6, so F(t) = (t + 4)/10: 0.2 at -2 and
// 0.9 at 5. It stays below 1 at the largest observation because 6 is still to come.
const std::vector<double> kDiscreteUniformCdf = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};

// For values that are plain counts divided by n, where only rounding can differ. Model
// probabilities get wider tolerances, since they also carry the error of their numerical
// evaluation.
constexpr double kTol = 1e-12;

// Default texts with the unit of the value axis replaced. As the cases below use it, 0 stands for
// counts, 1 for proportions and 2 for percentages.
ChartTexts TextsWithUnit(StringId layout, int unit) {
    ChartTexts t = DefaultChartTexts(layout);
    // The unit sits at index 1, so a shorter list has to grow before the assignment. A longer list
    // keeps its other entries.
    if (t.unitValues.size() < 2) t.unitValues.resize(2);
    t.unitValues[1] = unit;
    return t;
}

// A differences result of one model with the given differences at 0, 1, ... .
DFDifferences Synthetic(std::vector<double> diff, double badLimit, int n = 10) {
    DFDifferences d;
    for (size_t k = 0; k < diff.size(); ++k) {
        d.x.push_back(double(k));
        // Rises to 1 over the given points and does not depend on n: three differences give 1/3,
        // 2/3 and 1 even when n is 10 or 20.
        d.p.push_back(double(k + 1) / double(diff.size()));
    }
    // Starting values far outside any difference used here, so the first element replaces both. An
    // empty list would leave them in place as minimum and maximum.
    double lo = 1.1e99, hi = -1.1e99;
    for (double v : diff) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    d.names = {"1 - Normal"};
    // The vector is moved away here, so the loops above that read its size and its extremes have
    // to come first.
    d.diff = {std::move(diff)};
    d.minimum = {lo};
    d.maximum = {hi};
    // A fixed number, not the mean of the given differences: for 0.05, -0.12, 0.1 that would be
    // 0.09. A legend showing 0.0123 therefore proves that the plot takes this field and does not
    // recompute the mean.
    d.meanAbsolute = {0.0123};
    d.badLimit = badLimit;
    d.n = n;
    return d;
}

} // namespace

// ------------------------------------------------------------ differences

TEST(DFDifferences, OnePointPerDistinctValueCountingEveryTiedMember) {
    const uCSample s = MakeSample(kData, "ties", 1);
    auto normal = SpecifiedModel(FamilyCode::Normal, {4.5, 2.8});
    auto gamma = SpecifiedModel(FamilyCode::Gamma, {1.0, 1.6, 2.5}, 2);
    // Results are indexed in this order: diff[0] belongs to the normal model and diff[1] to the
    // gamma model.
    std::vector<uCModel*> models{normal.get(), gamma.get()};

    const DFDifferences up = ComputeDFDifferences(models, s, EmpiricalRule::Upper);
    EXPECT_EQ(up.x, kDistinct);
    ASSERT_EQ(up.p.size(), kUpperP.size());
    for (size_t k = 0; k < kUpperP.size(); ++k) {
        EXPECT_NEAR(up.p[k], kUpperP[k], kTol);
        EXPECT_NEAR(up.diff[0][k], kNormalDiffUpper[k], 1e-9) << k;
    }
    // The extremes keep their sign. The minimum is the difference at the tied value 3.1 and the
    // maximum the one at 7.9, both against the upper empirical probabilities.
    EXPECT_NEAR(up.minimum[0], -0.09146246127401314, 1e-9);
    EXPECT_NEAR(up.maximum[0], 0.08768068053810985, 1e-9);
    // The cache is filled from the same values and its mean shown.
    EXPECT_TRUE(normal->HasDFDifferences());
    EXPECT_EQ(up.meanAbsolute[0], normal->GetMeanDFDifference());

    // The gamma's F is the incomplete gamma function, within 3e-8 of its tail.
    const DFDifferences mid = ComputeDFDifferences(models, s, EmpiricalRule::Midpoint);
    for (size_t k = 0; k < kDistinct.size(); ++k)
        EXPECT_NEAR(mid.diff[1][k], kGammaDiffMidpoint[k], 3e-8) << k;
}

TEST(DFDifferences, ACachedMeanIsKeptAsItStands) {
    const uCSample s = MakeSample(kData, "ties", 1);
    auto normal = SpecifiedModel(FamilyCode::Normal, {4.5, 2.8});
    // The arguments are the mean, the maximum and the minimum. The mean is chosen far from what
    // this model and sample would give, so a recomputed value could not pass for the cached one.
    normal->SetDFDifferences(0.123, 0.5, -0.5);
    std::vector<uCModel*> models{normal.get()};
    const DFDifferences d = ComputeDFDifferences(models, s, EmpiricalRule::Upper);
    EXPECT_EQ(d.meanAbsolute[0], 0.123);
    const ChartData c = BuildDFDifferencesPlot(d, true, DefaultChartTexts(kDFDifferencesLayout));
    // Series 0 belongs to the caution lines, so the first model is series 1. The mean is written
    // with five decimals, hence the trailing zeros.
    EXPECT_EQ(c.Series(1).legend, "1 - Normal (mean diff. = 0.12300)");
}

TEST(DFDifferencesPlot, RangeLinesAndLegends) {
    // The half-range is the largest of 0.2, the limit and the greatest absolute difference. The
    // cases let each win once: 0.12 and 0.1 stay under 0.2, a limit of 0.25 widens the axis, and
    // so does a difference of -0.31.
    struct Case {
        const char* what;
        std::vector<double> diff;
        double badLimit;
        double M; // half-range of the value axis
    } cases[] = {
        {"inside 0.2, limit below", {0.05, -0.12, 0.1}, 0.1, 0.2},
        {"limit above the differences", {0.05, -0.12, 0.1}, 0.25, 0.25},
        {"a difference crosses the line", {0.05, -0.31, 0.1}, 0.1, 0.31},
    };
    for (const Case& c : cases) {
        const ChartData chart = BuildDFDifferencesPlot(Synthetic(c.diff, c.badLimit), true,
                                                       DefaultChartTexts(kDFDifferencesLayout));
        SCOPED_TRACE(c.what);
        // The axis is symmetric about zero even when only one side needs the room: -0.31 pushes
        // the upper end to 0.31 as well.
        EXPECT_EQ(chart.Axis(kAxisY).min, -c.M);
        EXPECT_EQ(chart.Axis(kAxisY).max, c.M);
        ASSERT_EQ(chart.m_referenceLines.size(), size_t(2));
        EXPECT_EQ(chart.m_referenceLines[0].value, -c.badLimit);
        EXPECT_EQ(chart.m_referenceLines[1].value, c.badLimit);
        // The lines are not a series of their own, so the legend can explain them only through
        // series 0, and the shared color ties the two together.
        EXPECT_EQ(chart.m_referenceLines[1].color, chart.Series(0).color);
        EXPECT_EQ(chart.Series(0).legend, "Use caution if plot crosses line");
        EXPECT_EQ(chart.Title(kTitleLeft), "Difference (Proportion)");
        // Series 0 exists for its legend entry. Its values are all hidden ones, so it must draw
        // nothing over the curves.
        for (double v : chart.Series(0).y)
            EXPECT_FALSE(IsChartValue(v));
    }
}

TEST(DFDifferencesPlot, ShortSeriesArePaddedToEightPointsOnlyWhenAsked) {
    const DFDifferences d = Synthetic({0.05, -0.12, 0.1}, 0.1);
    const ChartData padded = BuildDFDifferencesPlot(d, true, DefaultChartTexts(kDFDifferencesLayout));
    ASSERT_EQ(padded.Series(1).y.size(), size_t(8));
    // The legend-only series is padded along with the model's, so both keep the same number of
    // points.
    ASSERT_EQ(padded.Series(0).y.size(), size_t(8));
    // Starts at 2, the last genuine point: indexes 2 to 7 all hold (2, 0.1). Repeating the last
    // point lengthens the series without changing the shape of the curve.
    for (size_t j = 2; j < 8; ++j) {
        EXPECT_EQ(padded.Series(1).x[j], 2.0);
        EXPECT_EQ(padded.Series(1).y[j], 0.1);
    }
    const ChartData single =
        BuildDFDifferencesPlot(d, false, DefaultChartTexts(kEvaluationDifferencesLayout));
    EXPECT_EQ(single.Series(1).y, (std::vector<double>{0.05, -0.12, 0.1}));
    // Eight or more points are never padded.
    const ChartData many = BuildDFDifferencesPlot(Synthetic(std::vector<double>(9, 0.01), 0.1), true,
                                                  DefaultChartTexts(kDFDifferencesLayout));
    EXPECT_EQ(many.Series(1).y.size(), size_t(9));
}

// With percentages every number of the plot is a percentage: the curve, the
// axis, the constant lines and the legend's mean; with counts n times a proportion.
TEST(DFDifferencesPlot, OneFactorScalesCurveAxisLinesAndLegend) {
    // n is 20 while there are three points, so the factor for counts can come only from n and not
    // from the length of the series.
    const DFDifferences d = Synthetic({0.05, -0.12, 0.1}, 0.1, 20);
    struct Case {
        int unit;
        double f;
        const char* title;
        const char* legend;
    } cases[] = {
        {2, 100.0, "Difference (Percentage)", "1 - Normal (mean diff. = 1.23000)"},
        {0, 20.0, "Difference (Count)", "1 - Normal (mean diff. = 0.24600)"},
        {1, 1.0, "Difference (Proportion)", "1 - Normal (mean diff. = 0.01230)"},
    };
    for (const Case& c : cases) {
        const ChartData chart = BuildDFDifferencesPlot(d, false, TextsWithUnit(kDFDifferencesLayout, c.unit));
        SCOPED_TRACE(c.title);
        EXPECT_EQ(chart.Title(kTitleLeft), c.title);
        // The factor reaches the data, the axis end and the limit alike. With percentages they
        // become -12, 20 and 10; with counts -2.4, 4 and 2. Scaling only some of them would move
        // the curve relative to its caution lines.
        EXPECT_DOUBLE_EQ(chart.Series(1).y[1], -0.12 * c.f);
        EXPECT_DOUBLE_EQ(chart.Axis(kAxisY).max, 0.2 * c.f);
        EXPECT_DOUBLE_EQ(chart.m_referenceLines[1].value, 0.1 * c.f);
        EXPECT_EQ(chart.Series(1).legend, c.legend);
    }
}

// ------------------------------------------------------------ F(x) and S(x)

TEST(DistributionFunctionPlot, ContinuousPointsFollowTheEcdfAndTheModel) {
    const uCSample s = MakeSample(kData, "ties", 1);
    const FixedDataSetProvider provider(&s);
    const std::unique_ptr<uCModel> empirical = MakePlotEmpiricalModel(s, provider);
    ASSERT_TRUE(empirical);
    EXPECT_EQ(empirical->GetFamilyCode(), FamilyCode::EmpiricalContinuous);
    auto normal = SpecifiedModel(FamilyCode::Normal, {4.5, 2.8});
    const std::vector<const uCModel*> models{normal.get()};
    const size_t n = kData.size();

    const ChartData F = BuildDistributionFunctionPlot(s, *empirical, models, false,
                                                      DefaultChartTexts(kDistributionPlotLayout));
    ASSERT_EQ(F.SeriesCount(), 2);
    const ChartSeries& e = F.Series(0);
    // One extra point stands before the observations and one after them, so observation i is found
    // at index i + 1.
    ASSERT_EQ(e.y.size(), n + 2);
    EXPECT_EQ(e.legend, "Sample");
    // The leading point already has the height of the first step, 0.1, and does not start from 0.
    EXPECT_NEAR(e.y[0], kEcdfAtObservations[0], kTol);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(e.x[i + 1], s.m_pValues[i]);
        EXPECT_NEAR(e.y[i + 1], kEcdfAtObservations[i], kTol) << i;
        EXPECT_NEAR(F.Series(1).y[i + 1], kNormalCdfAtObservations[i], 1e-9) << i;
    }
    EXPECT_EQ(e.y[n + 1], 1.0);
    // The model has no visible value at the leading point of F(x), while its trailing point
    // repeats the value at the largest observation, 0.9976, and does not jump to 1 as the sample
    // does.
    EXPECT_FALSE(IsChartValue(F.Series(1).y[0]));
    EXPECT_NEAR(F.Series(1).y[n + 1], kNormalCdfAtObservations[n - 1], 1e-9);
    EXPECT_EQ(F.Axis(kAxisY).min, 0.0);
    EXPECT_EQ(F.Axis(kAxisY).max, 1.0);
    EXPECT_EQ(F.Title(kTitleLeft), "F(x)");

    const ChartData S =
        BuildDistributionFunctionPlot(s, *empirical, models, true, DefaultChartTexts(kSurvivorPlotLayout));
    for (size_t i = 0; i < n; ++i) {
        // In S(x) the sample's values sit one index earlier than in F(x): index 0 holds 0.9 and
        // index 1 holds 0.8. The model's values keep the i + 1 position, so the two series need
        // different offsets here.
        EXPECT_NEAR(S.Series(0).y[i], 1.0 - kEcdfAtObservations[i], kTol) << i;
        EXPECT_NEAR(S.Series(1).y[i + 1], kNormalSfAtObservations[i], 1e-9) << i;
    }
    // Index n - 1 is already 0, because the largest observation leaves nothing above it, and the
    // remaining two points stay there.
    EXPECT_EQ(S.Series(0).y[n], 0.0);
    EXPECT_EQ(S.Series(0).y[n + 1], 0.0);
    // Unlike in F(x), the model's leading point is visible here and repeats S at the smallest
    // observation, about 0.8807.
    EXPECT_NEAR(S.Series(1).y[0], 1.0 - kNormalCdfAtObservations[0], 1e-9);

    // Percentages: the values and the axis follow the title.
    const ChartData P = BuildDistributionFunctionPlot(s, *empirical, models, false,
                                                      TextsWithUnit(kDistributionPlotLayout, 2));
    EXPECT_EQ(P.Title(kTitleLeft), "F(x) (Percentage)");
    EXPECT_EQ(P.Axis(kAxisY).max, 100.0);
    // Index 3 is observation 2, the first 3.1, so the sample shows 40 and the model about 30.85.
    // The tolerances are those of the proportions times 100.
    EXPECT_NEAR(P.Series(0).y[3], 100.0 * kEcdfAtObservations[2], 1e-10);
    EXPECT_NEAR(P.Series(1).y[3], 100.0 * kNormalCdfAtObservations[2], 1e-7);
}

TEST(DistributionFunctionPlot, DiscreteStepsCoverEveryIntegerFromANegativeMinimum) {
    const uCSample s = MakeSample(kDiscreteData, "negative", 0);
    const FixedDataSetProvider provider(&s);
    const std::unique_ptr<uCModel> empirical = MakePlotEmpiricalModel(s, provider);
    ASSERT_TRUE(empirical);
    EXPECT_EQ(empirical->GetFamilyCode(), FamilyCode::EmpiricalDiscrete);
    auto uniform = SpecifiedModel(FamilyCode::DiscreteUniform, {-3, 6});
    const std::vector<const uCModel*> models{uniform.get()};
    for (bool survival : {false, true}) {
        const ChartData c = BuildDistributionFunctionPlot(
            s, *empirical, models, survival,
            DefaultChartTexts(survival ? kSurvivorPlotLayout : kDistributionPlotLayout));
        SCOPED_TRACE(survival ? "S(x)" : "F(x)");
        for (int series : {0, 1}) {
            const ChartSeries& g = c.Series(series);
            const std::vector<double>& ref = series == 0 ? kDiscreteEcdf : kDiscreteUniformCdf;
            // Three entries per integer: the start of the step, its end and a hidden point. Eight
            // integers from -2 to 5 give 24 entries, including those for 1 and 4, which have no
            // data.
            ASSERT_EQ(g.x.size(), 3 * kDiscreteT.size());
            for (size_t i = 0; i < kDiscreteT.size(); ++i) {
                const double v = survival ? 1.0 - ref[i] : ref[i];
                EXPECT_EQ(g.x[3 * i], kDiscreteT[i]);
                // A step at t runs to t + 1 at constant height. For t = -2 the sample's goes from
                // -2 to -1 at 1/9.
                EXPECT_EQ(g.x[3 * i + 1], kDiscreteT[i] + 1);
                EXPECT_NEAR(g.y[3 * i], v, 1e-12);
                EXPECT_NEAR(g.y[3 * i + 1], v, 1e-12);
                // The hidden point breaks the line, so neighboring steps are not joined by a
                // vertical stroke.
                EXPECT_FALSE(IsChartValue(g.y[3 * i + 2]));
            }
        }
    }
}

// Whole numbers spanning two million, and five million with four models,
// build the steps the widest chart's columns show (the ends of each column
// of 123, resp. 306 whole numbers): the sample's step at each (the share of
// the data at or below it), the geometric model's F = 1 - 0.9^(t + 1)
// beside it.
TEST(DistributionFunctionPlot, WideIntegerRangesCostTheirColumns) {
    std::vector<double> data = {0, 1, 1, 2, 3, 5, 8, 13, 1e6, 2e6};
    auto geometric = SpecifiedModel(FamilyCode::Geometric, {0.1});
    // The two passes differ in more than the number of models: the last statement of the loop
    // raises the largest value, so one model meets two million and four models meet five million.
    for (const int models : {1, 4}) {
        const uCSample s = MakeSample(data, "wide", 0);
        const FixedDataSetProvider provider(&s);
        const std::unique_ptr<uCModel> empirical = MakePlotEmpiricalModel(s, provider);
        ASSERT_TRUE(empirical);
        // The same model is listed repeatedly, which is enough to multiply the series without
        // changing the expected values.
        const std::vector<const uCModel*> list(size_t(models), geometric.get());
        const ChartData c = BuildDistributionFunctionPlot(s, *empirical, list, false,
                                                          DefaultChartTexts(kDistributionPlotLayout));
        ASSERT_EQ(c.SeriesCount(), models + 1);
        // Whole numbers per column, rounded up. The + 1 counts zero: 0 to 2,000,000 are 2,000,001
        // numbers.
        const double per = std::ceil((data.back() + 1.0) / double(kChartMostColumns));
        // Two steps per column, its first and last whole number, at three entries each make six. A
        // list with every integer would have millions of entries.
        for (int k = 0; k <= models; ++k)
            EXPECT_LE(c.Series(k).x.size(), size_t(6 * kChartMostColumns));
        // The rows take both ends of the first column, the start of the second and the very last
        // number. With 123 per column, 122 and 123 both have 8 of the 10 values at or below them,
        // and the model's F at 122 is 1 - 0.9^123, about 2.4e-6 short of 1.
        const struct {
            double t, sample, model;
        } rows[] = {{0, 0.1, 0.1},
                    {per - 1.0, 0.8, 1.0 - std::pow(0.9, per)},
                    {per, 0.8, 1.0 - std::pow(0.9, per + 1.0)},
                    {data.back(), 1.0, 1.0}};
        for (const auto& r : rows) {
            // The step that starts at t: each is its start, its end and a hidden point.
            size_t i = 0;
            // Moves three entries at a time, so only starts of steps are compared. Whole numbers
            // of this size are exact in a double, which makes the direct comparison sound. If t is
            // missing, i runs past the end and the assertion below stops before it is used as an
            // index.
            while (i < c.Series(0).x.size() && c.Series(0).x[i] != r.t)
                i += 3;
            ASSERT_LT(i, c.Series(0).x.size()) << r.t;
            EXPECT_NEAR(c.Series(0).y[i], r.sample, 1e-12) << r.t;
            EXPECT_EQ(c.Series(models).x[i], r.t);
            EXPECT_NEAR(c.Series(models).y[i + 1], r.model, 1e-12) << r.t;
            EXPECT_FALSE(IsChartValue(c.Series(models).y[i + 2]));
        }
        data.back() = 5e6;
    }
}

// ------------------------------------------------------------ table of errors

// Values in the millions: the X labels carry the power of ten ("142e4"), and
// the bottom title says nothing more of it, so that no label reads as 10^4
// times its value again.
TEST(DistributionFunctionPlot, LargeMagnitudesWriteTheirPowerOfTenOnce) {
    std::vector<double> big;
    for (double v : kData)
        big.push_back(v * 1.15e5);
    const uCSample s = MakeSample(big, "millions", 1);
    const FixedDataSetProvider provider(&s);
    const std::unique_ptr<uCModel> empirical = MakePlotEmpiricalModel(s, provider);
    ASSERT_TRUE(empirical);
    auto normal = SpecifiedModel(FamilyCode::Normal, {5.2e5, 3.2e5});
    const std::vector<const uCModel*> models{normal.get()};
    DFDifferences d = Synthetic({0.05, -0.12, 0.1}, 0.1);
    // Moves the three points to 1.42e6, 1.52e6 and 1.62e6, so the differences plot meets the same
    // magnitudes as the F(x) plot, whose data reach 1.426e6.
    for (double& x : d.x)
        x = 1.42e6 + x * 1e5;
    const ChartData charts[] = {
        BuildDistributionFunctionPlot(s, *empirical, models, false,
                                      DefaultChartTexts(kDistributionPlotLayout)),
        BuildDFDifferencesPlot(d, true, DefaultChartTexts(kDFDifferencesLayout)),
    };
    for (const ChartData& c : charts) {
        const auto& labels = c.Axis(kAxisX).stepLabels;
        // Has to stop the test when there are no labels, since the next check dereferences the
        // first one.
        ASSERT_FALSE(labels.empty());
        EXPECT_NE(labels.begin()->second.find('e'), std::string::npos) << labels.begin()->second;
        EXPECT_EQ(c.Title(kTitleBottom).find("10^"), std::string::npos) << c.Title(kTitleBottom);
    }
}

TEST(DFErrorTable, EqualMeansShareTheirRankWithAHalf) {
    const uCSample s = MakeSample(kData, "ties", 1);
    // Equal parameters on the same sample give exactly equal means. These two take places 1 and 2
    // and share their average, (1 + 2)/2 = 1.5, while the third model still gets 3.
    auto a = SpecifiedModel(FamilyCode::Normal, {4.5, 2.8}, 1);
    auto b = SpecifiedModel(FamilyCode::Normal, {4.5, 2.8}, 2);
    auto c = SpecifiedModel(FamilyCode::Gamma, {1.0, 1.6, 2.5}, 3);
    c->SetDFDifferences(0.5, 0.25, -0.75); // cached: kept as it stands
    std::vector<uCModel*> models{a.get(), b.get(), c.get()};
    const DFErrorRows rows = ComputeDFErrorRows(models, s);
    EXPECT_EQ(rows.rank, (std::vector<double>{1.5, 1.5, 3}));
    // The largest absolute difference comes from both cached extremes: of 0.25 and -0.75 the
    // negative one is greater in size.
    EXPECT_EQ(rows.largest[2], 0.75);

    const ReportTable t = BuildDFErrorTable(rows, DefaultReportTexts(kDFErrorTableLayout), 1);
    EXPECT_EQ(t.Rows(), 6);
    EXPECT_EQ(t.Cols(), 9);
    EXPECT_EQ(t.Text(1, 2), "  DF Absolute Differences (Proportions)");
    EXPECT_EQ(Row(t, 2, 7), (Cells{"  Model", "  Mean", "", "", "  Rank", "", "  Maximum"}));
    // A rank spans two columns, the whole part and a half sign. 1.5 is written as 1 and the sign;
    // a whole rank leaves the second column empty.
    for (int row : {4, 5}) {
        EXPECT_EQ(t.Text(row, 5), "1");
        EXPECT_EQ(t.Text(row, 6), "\xC2\xBD");
    }
    EXPECT_EQ(t.Text(6, 5), "3");
    EXPECT_EQ(t.Text(6, 6), "");
    EXPECT_EQ(t.Cell(6, 2).number, 0.5);
    EXPECT_EQ(t.Cell(6, 7).number, 0.75);
    EXPECT_EQ(t.Cell(4, 2).number, a->GetMeanDFDifference());
    // Percentages multiply both value groups.
    const ReportTable pct = BuildDFErrorTable(rows, DefaultReportTexts(kDFErrorTableLayout), 2);
    EXPECT_EQ(pct.Text(1, 2), "  DF Absolute Differences (Percentages)");
    EXPECT_EQ(pct.Cell(6, 7).number, 75.0);
}

// ------------------------------------------------------------ dialog rules

TEST(DFComparisonRules, ChoicesSetTheSubChoicesAndTheList) {
    const DFComparisonState start = InitialDFComparisonState();
    EXPECT_EQ(start.choice, DFChoice::Differences);
    EXPECT_FALSE(start.plotOn || start.tableOn);
    EXPECT_TRUE(start.listEnabled);
    EXPECT_FALSE(start.useEnabled);
    // With neither the plot nor the table chosen, the differences still resolve to their plot,
    // kind 4.
    EXPECT_EQ(DFResultKind(start), 4);

    // The steps build on each other, so their order matters. Kinds 1 and 2 are the F(x) and S(x)
    // plots, 3 the table, 4 the differences plot. Throughout, the list is enabled exactly when not
    // all models are used, and the choice between all and selected only for the table.
    struct Step {
        DFEvent e;
        int kind;
        bool list, useEnabled, useAll, sub;
    } steps[] = {
        {DFEvent::Table, 3, false, true, true, true}, // the table starts on all models
        {DFEvent::UseSelected, 3, true, true, false, true},
        {DFEvent::DistributionF, 1, true, false, false, false}, // plots take the selection
        {DFEvent::Differences, 3, false, true, true, true},     // back: the table is still chosen
        {DFEvent::Plot, 4, true, false, false, true},
        {DFEvent::SurvivorS, 2, true, false, false, false},
        {DFEvent::Differences, 4, true, false, false, true},
        {DFEvent::Table, 3, false, true, true, true},
        {DFEvent::UseAll, 3, false, true, true, true},
    };
    DFComparisonState s = start;
    for (const Step& st : steps) {
        // The state carries over, which lets the rows check what is remembered: after a detour to
        // F(x) the table is still chosen, but it is back on all models although the selected ones
        // were in use before.
        s = ApplyDFComparisonEvent(s, st.e);
        SCOPED_TRACE(int(st.e));
        EXPECT_EQ(DFResultKind(s), st.kind);
        EXPECT_EQ(s.listEnabled, st.list);
        EXPECT_EQ(s.useEnabled, st.useEnabled);
        EXPECT_EQ(s.useAllOn, st.useAll);
        EXPECT_EQ(s.subEnabled, st.sub);
    }
}
