// The empirical distributions of an element without windows: reconciling the
// stored models with the data, the range bounds, the function plots and the
// evaluations of the histogram form.  The polygon values and the interval
// model's mean come from numpy 1.24 / SciPy 1.10 (make_empirical_oracles.py
// beside this file).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "applications/EmpiricalCharacteristics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "output/ChartBuild.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using kv::familytest::SampleOf;

namespace {

// A data set with the element's two model slots.
struct Element {
    // The provider is handed the address of sample, so sample has to be declared, and thus built,
    // before it. Tests change the data by assigning to e.sample, which keeps that address; an
    // Element copied to another place would carry a provider made for the old one's sample.
    explicit Element(const std::vector<double>& x) : sample(SampleOf(x)), provider(&sample) {}
    uCSample sample;
    FixedDataSetProvider provider;
    // Both slots start null and own whatever models the calls below put there. After Prepare with
    // histogram true, tests read the two models straight from these slots.
    std::unique_ptr<uCModel> unique, intervals;

    // The returned pointer is not for the caller to delete, since the slots own the models. The
    // tests take it anew after each Prepare, because that call may replace what a slot holds.
    uCF_Empirical* Prepare(bool histogram, EmpiricalSettings s, bool continuous = true) {
        return PrepareEmpiricalModel(sample, provider, continuous, histogram, s, unique, intervals);
    }
    // The slots are passed on as they are, so this call can change them as well as read them: a
    // model of the wrong family comes out replaced.
    EmpiricalSettings Reconcile(bool continuous = true) {
        return ReconcileEmpiricalModels(sample, continuous, unique, intervals);
    }
};

// Copies the model's array of PointCount() entries, either the x values or the cumulative
// probabilities. A null array gives an empty vector, so a test stops at its size check instead of
// reading through null.
std::vector<double> Points(const uCF_Empirical& m, bool values) {
    const double* p = values ? m.GetPointValues() : m.GetPointProbabilities();
    return p ? std::vector<double>(p, p + m.PointCount()) : std::vector<double>();
}

// Texts with the percentage unit chosen (unit 1 = its second choice).
ChartTexts Percentage(StringId layout) {
    ChartTexts t = DefaultChartTexts(layout);
    t.unitValues = {1, 1};
    return t;
}

// Each value is a product, not a running sum, so rounding does not build up along the series. The
// last value is (n - 1) * step: 200 values in steps of 0.05 end at 199 * 0.05 = 9.95.
std::vector<double> Spread(int n, double step) {
    std::vector<double> x;
    for (int i = 0; i < n; ++i)
        x.push_back(double(i) * step);
    return x;
}

} // namespace

// ---------------------------------------------------------------- settings

TEST(EmpiricalSettings, RangeAndIntervalBounds) {
    const uCSample s = SampleOf({2.0, 5.0, 9.0});
    // The lower end of the range may go from -1e99 up to the smallest value, the upper end from
    // the largest value up to 1e99, both limits included. A range within these bounds therefore
    // covers the data: for {2, 5, 9} a lower end of 2 passes and 2.0000001, which would cut off an
    // observation, does not.
    const EntryBounds low = EmpiricalLowBounds(s), high = EmpiricalHighBounds(s);
    struct Case {
        const EntryBounds* bounds;
        double v;
        bool within;
    };
    // Each limit is tried on itself and just outside it. NaN has a case of its own because its
    // comparisons are false, so a check written as "not below and not above" would let it through.
    const Case cases[] = {
        {&low, 2.0, true},        {&low, -1e99, true},       {&low, -1.1e99, false},
        {&low, 2.0000001, false}, {&high, 9.0, true},        {&high, 1e99, true},
        {&high, 1.1e99, false},   {&high, 8.9999999, false}, {&low, std::nan(""), false},
    };
    for (const Case& c : cases) {
        const EntryBounds& b = *c.bounds;
        EXPECT_EQ(WithinBounds(c.v, b.lower, b.lowerStrict, b.upper, b.upperStrict), c.within) << c.v;
    }
    // Open flags of 0 mean that 8 and 100 are themselves allowed.
    const IntegerCalculatorBounds k = EmpiricalIntervalBounds();
    EXPECT_EQ(k.lower, 8);
    EXPECT_EQ(k.upper, 100);
    EXPECT_EQ(k.lowerOpen, 0);
    EXPECT_EQ(k.upperOpen, 0);
    // Whole-number arguments have to lie inside the real range, so its ends move inward: 2.5 gives
    // 3 and 7.49 gives 7, since 2 and 8 are outside.
    const IntegerCalculatorBounds r = EmpiricalIntegerCalculatorBounds({2.5, 7.49, 20});
    EXPECT_EQ(r.lower, 3);
    EXPECT_EQ(r.upper, 7);
    // For real arguments the ends are taken as they are, and both belong to the range.
    const CalculatorBounds c = EmpiricalCalculatorBounds({-1.5, 4.0, 20});
    EXPECT_EQ(c.lower, -1.5);
    EXPECT_EQ(c.lowerOpen, 0);
    EXPECT_EQ(c.upperOpen, 0);
}

TEST(EmpiricalSettings, UnchangedDataKeepsRangeAndIntervals) {
    Element e({1.0, 2.0, 4.0, 8.0});
    // The range is wider than the data's 1 to 8 and 37 is not the default of 20, so a reset of any
    // of the three settings would show in the comparison below.
    ASSERT_NE(e.Prepare(true, {-3.0, 11.0, 37}), nullptr);
    EXPECT_EQ(e.Reconcile(), (EmpiricalSettings{-3.0, 11.0, 37}));
}

TEST(EmpiricalSettings, ChangedDataResetsRangeAndIntervals) {
    Element e({1.0, 2.0, 4.0, 8.0});
    ASSERT_NE(e.Prepare(true, {-3.0, 11.0, 37}), nullptr);
    // The data set's largest value grows beyond the stored range.
    e.sample = SampleOf({1.0, 2.0, 4.0, 12.0});
    // The new largest value 12 lies above the stored upper end 11. The reset takes in the whole
    // setting: the lower end goes back from -3 to the data's 1 and the intervals from 37 to 20.
    EXPECT_EQ(e.Reconcile(), (EmpiricalSettings{1.0, 12.0, 20}));
    // A new smallest value inside the old range also counts as a change.
    ASSERT_NE(e.Prepare(true, {-3.0, 15.0, 37}), nullptr);
    // The value 0.5 still fits in the stored range of -3 to 15, so asking whether the range covers
    // the data would miss this change. The data's own extremes have to be compared.
    e.sample = SampleOf({0.5, 2.0, 4.0, 12.0});
    EXPECT_EQ(e.Reconcile(), (EmpiricalSettings{0.5, 12.0, 20}));
}

TEST(EmpiricalSettings, IntervalsOutsideTheirBoundsReset) {
    Element e({1.0, 2.0, 4.0, 8.0});
    ASSERT_NE(e.Prepare(true, {0.0, 9.0, 5}), nullptr); // the model itself accepts 5
    // The count and the range are judged apart: 5 is below the minimum of 8 and becomes 20, while
    // 0 to 9 stays because the data are unchanged.
    EXPECT_EQ(e.Reconcile(), (EmpiricalSettings{0.0, 9.0, 20}));
}

TEST(EmpiricalSettings, NoStoredModelGivesDataRange) {
    Element e({3.0, 4.0, 6.0});
    // With both slots null the settings are the smallest value, the largest value and 20
    // intervals.
    EXPECT_EQ(e.Reconcile(), (EmpiricalSettings{3.0, 6.0, 20}));
    // Reconciling leaves an empty slot empty; in these tests it is Prepare that fills it.
    EXPECT_EQ(e.unique, nullptr);
    // An interval model without a unique-values model is not read.
    e.intervals = CreateModel(FamilyCode::EmpiricalCondensed);
    EXPECT_EQ(e.Reconcile().intervals, 20);
}

// A data set that changed kind leaves a model of the other family behind: it
// is replaced, never read as if it were of the expected one.
TEST(EmpiricalSettings, StoredModelOfTheWrongFamilyIsRecreated) {
    Element e({1.0, 2.0, 2.0, 5.0});
    // Both slots get a family that does not belong there for a continuous element: the unique slot
    // should hold EmpiricalContinuous and the intervals slot EmpiricalCondensed.
    e.unique = CreateModel(FamilyCode::EmpiricalDiscrete);
    e.intervals = CreateModel(FamilyCode::EmpiricalContinuous);
    EXPECT_EQ(e.Reconcile(), (EmpiricalSettings{1.0, 5.0, 20}));
    ASSERT_TRUE(e.unique);
    EXPECT_EQ(e.unique->GetFamilyCode(), FamilyCode::EmpiricalContinuous);
    ASSERT_TRUE(e.intervals);
    EXPECT_EQ(e.intervals->GetFamilyCode(), FamilyCode::EmpiricalCondensed);

    // The same element now counts as discrete, so the continuous model that the call above put in
    // the unique slot is itself of the wrong family.
    e.Reconcile(false);
    EXPECT_EQ(e.unique->GetFamilyCode(), FamilyCode::EmpiricalDiscrete);
    const uCF_Empirical* m = e.Prepare(false, {1.0, 5.0, 20}, false);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetFamilyCode(), FamilyCode::EmpiricalDiscrete);
}

// ---------------------------------------------------------------- the points

TEST(EmpiricalPoints, BothEndsExtendedMatchNumpyInterp) {
    // Six values with one tie, and a range that goes beyond both extremes, 2.1 and 9.9. Each end
    // adds a point, (1, 0) and (12, 1).
    Element e({2.1, 3.5, 3.5, 4.0, 7.2, 9.9});
    const uCF_Empirical* m = e.Prepare(false, {1.0, 12.0, 20});
    ASSERT_NE(m, nullptr);
    // The n = 6 values and two added ends make n + 1 = 7 equal steps. A tied value takes the rank
    // of its last copy, so the two 3.5s, ranks 2 and 3, give one point at 3/7 and no point at 2/7.
    const std::vector<double> want = {1.0 / 7, 3.0 / 7, 4.0 / 7, 5.0 / 7, 6.0 / 7};
    const std::vector<double> p = Points(*m, false);
    // Five distinct values and two ends.
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p.front(), 0.0);
    EXPECT_EQ(p.back(), 1.0);
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(p[i + 1], want[i], 1e-15);
    // The first and last arguments lie outside the range and must give 0 and 1. The others are
    // interpolated between neighbouring points: at 3.0, between (2.1, 1/7) and (3.5, 3/7), F = 1/7
    // + (0.9 / 1.4) * (2/7) = 0.32653.
    const double q[] = {0.5, 1.5, 3.0, 3.5, 5.5, 10.0, 11.9, 13.0};
    const double oracle[] = {0.0,
                             0.06493506493506493,
                             0.32653061224489793,
                             0.42857142857142855,
                             0.6383928571428571,
                             0.8639455782312925,
                             0.9931972789115646,
                             1.0};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(m->Distribution(q[i]), oracle[i], 1e-15) << q[i];
}

TEST(EmpiricalPoints, TiesAtTheMinimumWithoutExtension) {
    // Three equal smallest values of n = 6: the first point is (1, 2/5).
    Element e({1.0, 1.0, 1.0, 2.0, 3.0, 4.0});
    const uCF_Empirical* m = e.Prepare(false, {1.0, 4.0, 20});
    ASSERT_NE(m, nullptr);
    const std::vector<double> p = Points(*m, false);
    // There is one point for each distinct value, and no end is added because the range equals
    // that of the data. The steps are then 1 / (n - 1), and the last of the three 1s has rank 3:
    // (3 - 1) / (6 - 1) = 2/5.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[0], 2.0 / 5.0, 1e-15);
    EXPECT_EQ(p.back(), 1.0);
}

TEST(EmpiricalPoints, IntervalModelMeanMatchesQuadrature) {
    Element e({0.3, 1.7, 2.2, 2.9, 3.1, 4.8, 5.5, 6.0, 7.7, 9.4});
    // Eight intervals of width 1.25 hold 1, 2, 2, 1, 2, 0, 1 and 1 of the ten values. Weighting
    // their midpoints 0.625, 1.875, ... 9.375 by these counts gives 43.75 / 10 = 4.375, the mean
    // expected below; the data's own mean is 4.36.
    const uCF_Empirical* m = e.Prepare(true, {0.0, 10.0, 8});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetFamilyCode(), FamilyCode::EmpiricalCondensed);
    int flags[4] = {};
    double values[4] = {};
    m->Moments(flags, values);
    // The flag is checked before the value, which counts as a mean only when it is marked as
    // given.
    EXPECT_EQ(flags[0], kMomentGiven);
    EXPECT_NEAR(values[0], 4.375, 1e-12);
}

// ---------------------------------------------------------------- function plots

TEST(EmpiricalFunctionChart, LegendCountsObservationsAndExtendedEnds) {
    // Fifty observations on the twelve values 0 to 11. The ties separate the two possible counts:
    // the legend must say 50, not 12.
    std::vector<double> x;
    for (int i = 0; i < 50; ++i)
        x.push_back(double(i % 12));
    Element e(x);
    const ChartTexts texts = DefaultChartTexts(41105_sid);
    struct Case {
        double low, high;
        const char* legend;
    };
    // An end counts as an endpoint when the range goes beyond the data there: -1 is below the
    // smallest value 0, and 12 is above the largest value 11. One of them takes the singular, two
    // the plural.
    const Case cases[] = {
        {0.0, 11.0, "Empirical using 50 sample values"},
        {-1.0, 11.0, "Empirical using 50 sample values plus 1 endpoint"},
        {0.0, 12.0, "Empirical using 50 sample values plus 1 endpoint"},
        {-1.0, 12.0, "Empirical using 50 sample values plus 2 endpoints"},
    };
    for (const Case& c : cases) {
        const uCF_Empirical* m = e.Prepare(false, {c.low, c.high, 20});
        ASSERT_NE(m, nullptr);
        const ChartData chart = BuildEmpiricalFunctionChart(*m, e.sample, c.low, c.high, false, texts);
        EXPECT_EQ(chart.Series(0).legend, c.legend);
        EXPECT_EQ(chart.Title(kTitleLeft), "F(x)");
    }
    // The interval model's legend gives the number of intervals and leaves out the sample size.
    const uCF_Empirical* m2 = e.Prepare(true, {0.0, 11.0, 30});
    ASSERT_NE(m2, nullptr);
    EXPECT_EQ(BuildEmpiricalFunctionChart(*m2, e.sample, 0.0, 11.0, false, texts).Series(0).legend,
              "Empirical using 30 intervals");
}

TEST(EmpiricalFunctionChart, FewPointsArePaddedToNine) {
    Element e({4.0, 6.0, 6.0});
    const uCF_Empirical* m = e.Prepare(false, {4.0, 6.0, 20});
    ASSERT_NE(m, nullptr);
    // The argument true asks for the survivor function, S = 1 - F.
    const ChartData chart =
        BuildEmpiricalFunctionChart(*m, e.sample, 4.0, 6.0, true, DefaultChartTexts(41118_sid));
    // The data have two distinct values and no extended end, hence two points: S(4) = 1 and S(6) =
    // 0. The remaining seven places repeat the last point, so they add nothing to the drawn curve.
    ASSERT_EQ(chart.PointCount(), 9);
    EXPECT_EQ(chart.XOf(0, 0), 4.0);
    EXPECT_EQ(chart.Series(0).y[0], 1.0); // S at the smallest value
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(chart.XOf(0, i), 6.0);
        EXPECT_EQ(chart.Series(0).y[size_t(i)], 0.0);
    }
    EXPECT_EQ(chart.Title(kTitleTop), "Survivor Function Plot");
}

TEST(EmpiricalFunctionChart, PercentageScalesValuesAndAxisTogether) {
    Element e({1.0, 2.0, 3.0});
    const uCF_Empirical* m = e.Prepare(false, {1.0, 3.0, 20});
    ASSERT_NE(m, nullptr);
    const ChartData chart = BuildEmpiricalFunctionChart(*m, e.sample, 1.0, 3.0, false, Percentage(41105_sid));
    EXPECT_EQ(chart.Axis(kAxisY).max, 100.0);
    EXPECT_EQ(chart.Axis(kAxisY).step, 20.0);
    // The three points have F = 0, 0.5 and 1. The middle one must read 50 on an axis that ends at
    // 100; scaling one without the other would misplace the curve.
    EXPECT_EQ(chart.Series(0).y[1], 50.0);
    EXPECT_EQ(chart.Title(kTitleLeft), "F(x) (Percentage)");
}

// One segment per level, each followed by a hidden point: whole numbers
// between observations (F the same as at the one before) extend a segment.
TEST(EmpiricalStaircase, OneSegmentPerLevel) {
    // A level of the staircase: F holds the value it has at from until to, where the next level
    // begins.
    struct Segment {
        double from, to, F;
    };
    // In {3, 4, 4, 6, 7} nothing was observed at 5, so the level 3/5 reached at 4 runs on to 6.
    // The last level has no successor and is drawn one unit wide, here from 7 to 8.
    const struct Case {
        std::vector<double> data;
        std::vector<Segment> want;
    } cases[] = {
        {{3, 4, 5, 6, 7}, {{3, 4, 0.2}, {4, 5, 0.4}, {5, 6, 0.6}, {6, 7, 0.8}, {7, 8, 1.0}}},
        {{3, 4, 4, 6, 7}, {{3, 4, 0.2}, {4, 6, 0.6}, {6, 7, 0.8}, {7, 8, 1.0}}},
        {{0, 0, 0, 1000}, {{0, 1000, 0.75}, {1000, 1001, 1.0}}},
    };
    for (const Case& c : cases) {
        Element e(c.data);
        const uCF_Empirical* m = e.Prepare(false, {c.data.front(), c.data.back(), 20}, false);
        ASSERT_NE(m, nullptr);
        // Starts as a failure, so Ok below proves that the call wrote the status.
        PlotStatus status = PlotStatus::NotPossible;
        const ChartData chart =
            BuildEmpiricalStaircaseChart(*m, e.sample, false, DefaultChartTexts(41105_sid), &status);
        EXPECT_EQ(status, PlotStatus::Ok);
        // Three points for each level: its start, its end and the hidden point.
        ASSERT_EQ(chart.PointCount(), int(3 * c.want.size()));
        for (size_t j = 0; j < c.want.size(); ++j) {
            const int p = int(3 * j);
            EXPECT_EQ(chart.XOf(0, p), c.want[j].from);
            EXPECT_EQ(chart.XOf(0, p + 1), c.want[j].to);
            EXPECT_NEAR(chart.Series(0).y[size_t(p)], c.want[j].F, 1e-15);
            // Both ends of a segment must be equal to the last bit, or the level would not be
            // flat.
            EXPECT_EQ(chart.Series(0).y[size_t(p + 1)], chart.Series(0).y[size_t(p)]);
            // The hidden point's y is no chart value, which keeps the end of one level from being
            // joined to the start of the next.
            EXPECT_FALSE(IsChartValue(chart.Series(0).y[size_t(p + 2)]));
        }
        EXPECT_EQ(chart.Series(0).legend,
                  "Empirical using " + std::to_string(c.data.size()) + " sample values");
        EXPECT_EQ(chart.Axis(kAxisX).min, c.data.front());
    }
}

// Counts spanning 0 to twenty million are drawn at their two distinct
// values: a segment to the next one, and one a whole number wide.
TEST(EmpiricalStaircase, AWideRangeCostsItsDistinctValues) {
    Element e({0.0, 2e7});
    const uCF_Empirical* m = e.Prepare(false, {0.0, 2e7, 20}, false);
    ASSERT_NE(m, nullptr);
    // Starts as the very refusal that a range this wide could bring about if its whole numbers
    // were counted.
    PlotStatus status = PlotStatus::TooManyBars;
    const ChartData chart =
        BuildEmpiricalStaircaseChart(*m, e.sample, false, DefaultChartTexts(41105_sid), &status);
    EXPECT_EQ(status, PlotStatus::Ok);
    ASSERT_EQ(chart.SeriesCount(), 1);
    const ChartSeries& s = chart.Series(0);
    // Two levels of three points each, however many whole numbers lie between them.
    ASSERT_EQ(s.x.size(), 6u);
    EXPECT_EQ(s.x[0], 0.0);
    EXPECT_EQ(s.x[1], 2e7);
    EXPECT_EQ(s.y[0], 0.5);
    EXPECT_EQ(s.x[3], 2e7);
    EXPECT_EQ(s.x[4], 2e7 + 1.0);
    EXPECT_EQ(s.y[3], 1.0);
    EXPECT_FALSE(IsChartValue(s.y[5]));
}

// ---------------------------------------------------------------- evaluations

TEST(EmpiricalEvaluation, ComparisonPadsTheShorterSeriesAtTheUpperEnd) {
    Element e({0.3, 1.7, 2.2, 2.9, 3.1, 4.8, 5.5, 6.0, 7.7, 9.4});
    // With histogram true this one call fills both slots, and the comparison below needs both
    // models.
    ASSERT_NE(e.Prepare(true, {0.0, 10.0, 20}), nullptr);
    const auto* m1 = dynamic_cast<const uCF_Empirical*>(e.unique.get());
    const auto* m2 = dynamic_cast<const uCF_Empirical*>(e.intervals.get());
    // The casts give null if a slot is empty or its model is not an empirical one, so this stops
    // the test before either is dereferenced.
    ASSERT_TRUE(m1 && m2);
    const ChartData chart =
        BuildEmpiricalComparisonChart(*m1, *m2, e.sample, 0.0, 10.0, DefaultChartTexts(41130_sid));
    ASSERT_EQ(chart.PointCount(), 21); // 503 with 20 intervals: 21 points; 502: 12
    // The unique-values model ends after its 12 points (10 values and 2 ends). Its places 12 to 20
    // repeat the end point (10, 1), so both series have 21 points and the curve does not change.
    for (int i = 12; i < 21; ++i) {
        EXPECT_EQ(chart.XOf(0, i), 10.0);
        EXPECT_EQ(chart.Series(0).y[size_t(i)], 1.0);
    }
    EXPECT_EQ(chart.Series(0).legend, "Empirical using 10 sample values plus 2 endpoints");
    EXPECT_EQ(chart.Series(1).legend, "Empirical using 20 intervals");
}

TEST(EmpiricalEvaluation, SmallDifferencesGiveTheMinimumRange) {
    Element e(Spread(200, 0.05));
    // This limit sets the two reference lines, at -0.03 and 0.03.
    e.sample.m_evalBadLimit = 0.03;
    ASSERT_NE(e.Prepare(true, {0.0, 9.95, 100}), nullptr);
    const auto* m1 = dynamic_cast<const uCF_Empirical*>(e.unique.get());
    const EmpiricalDifferences d = ComputeEmpiricalDifferences(*m1, *e.intervals);
    // The range is that of the data, so no end is added and each of the 200 values gives one
    // difference.
    ASSERT_EQ(d.d.size(), 200u);
    // A precondition for the axis check below: with the largest deviation under 0.2, the axis
    // takes its minimum range of -0.21 to 0.21.
    EXPECT_LT(std::max(std::fabs(d.smallest), std::fabs(d.largest)), 0.2);
    const ChartData chart =
        BuildEmpiricalDifferencesChart(d, e.sample, 100, 0.0, 9.95, DefaultChartTexts(41150_sid));
    EXPECT_NEAR(chart.Axis(kAxisY).min, -0.21, 1e-15);
    EXPECT_NEAR(chart.Axis(kAxisY).max, 0.21, 1e-15);
    ASSERT_EQ(chart.m_referenceLines.size(), 2u);
    EXPECT_EQ(chart.m_referenceLines[0].value, -0.03);
    EXPECT_EQ(chart.m_referenceLines[1].value, 0.03);
    EXPECT_EQ(chart.Series(0).legend, "Use caution if plot crosses line");
    EXPECT_EQ(chart.Series(1).legend,
              "Differences between empirical using 200 sample values and that using 100 intervals");
    // The first series exists for its legend entry, which explains the limit lines. None of its y
    // values is a chart value, so it draws nothing; the curve itself is the second series.
    for (int i = 0; i < chart.PointCount(); ++i)
        EXPECT_FALSE(IsChartValue(chart.Series(0).y[size_t(i)]));
}

// The differences legend names the extended ends between the count and the
// intervals, as the function plot's legend does.
TEST(EmpiricalEvaluation, DifferencesLegendNamesTheExtendedEnds) {
    Element e({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0});
    // The data run from 1 to 10, so a lower end of 0 and an upper end of 11 each add an endpoint.
    // The range has to reach the chart function with the differences, as the legend is worded from
    // it.
    const struct {
        double low, high;
        const char* legend;
    } cases[] = {
        {1.0, 10.0, "Differences between empirical using 10 sample values and that using 8 intervals"},
        {0.0, 10.0,
         "Differences between empirical using 10 sample values plus 1 endpoint and that using 8 intervals"},
        {0.0, 11.0,
         "Differences between empirical using 10 sample values plus 2 endpoints and that using 8 intervals"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(e.Prepare(true, {c.low, c.high, 8}), nullptr);
        const auto* m1 = dynamic_cast<const uCF_Empirical*>(e.unique.get());
        const EmpiricalDifferences d = ComputeEmpiricalDifferences(*m1, *e.intervals);
        const ChartData chart =
            BuildEmpiricalDifferencesChart(d, e.sample, 8, c.low, c.high, DefaultChartTexts(41150_sid));
        EXPECT_EQ(chart.Series(1).legend, c.legend) << c.low << " " << c.high;
    }
}

// The percentage unit scales the differences, their axis and the limit lines
// alike, so that the curve and the lines keep their places.
TEST(EmpiricalEvaluation, PercentageDifferencesScaleValuesAxisAndLines) {
    Element e({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0});
    e.sample.m_evalBadLimit = 0.5;
    ASSERT_NE(e.Prepare(true, {0.0, 11.0, 8}), nullptr);
    const auto* m1 = dynamic_cast<const uCF_Empirical*>(e.unique.get());
    const EmpiricalDifferences d = ComputeEmpiricalDifferences(*m1, *e.intervals);
    const ChartData p =
        BuildEmpiricalDifferencesChart(d, e.sample, 8, 0.0, 11.0, DefaultChartTexts(41150_sid));
    // Both charts are built from the same differences, so the unit is all that sets them apart.
    const ChartData q = BuildEmpiricalDifferencesChart(d, e.sample, 8, 0.0, 11.0, Percentage(41150_sid));
    EXPECT_EQ(q.Title(kTitleLeft), "Difference (Percentage)");
    EXPECT_NEAR(q.Axis(kAxisY).max, 100.0 * p.Axis(kAxisY).max, 1e-12);
    // The limit 0.5 set above, as a percentage.
    EXPECT_NEAR(q.m_referenceLines[1].value, 50.0, 1e-12);
    for (int i = 0; i < p.PointCount(); ++i)
        EXPECT_NEAR(q.Series(1).y[size_t(i)], 100.0 * p.Series(1).y[size_t(i)], 1e-12);
}

// 100,000 distinct values with both ends extended give 100,002 points: the
// differences are evaluated in a buffer of that count (run under
// AddressSanitizer this also shows no write beyond it).
TEST(EmpiricalEvaluation, DifferencesOfTheLargestDataSetWithBothEndsExtended) {
    Element e(Spread(100000, 1.0));
    ASSERT_NE(e.Prepare(true, {-1.0, 100000.0, 100}), nullptr);
    const auto* m1 = dynamic_cast<const uCF_Empirical*>(e.unique.get());
    const EmpiricalDifferences d = ComputeEmpiricalDifferences(*m1, *e.intervals);
    ASSERT_EQ(d.d.size(), 100002u);
    EXPECT_EQ(d.x.front(), -1.0);
    EXPECT_EQ(d.x.back(), 100000.0);
    // At the two ends of the range both models agree, with F = 0 at -1 and F = 1 at 100000, so the
    // difference there is exactly zero.
    EXPECT_EQ(d.d.front(), 0.0);
    EXPECT_EQ(d.d.back(), 0.0);
    // Each of the 100 intervals is about 1000 wide and holds about 1000 of the 100,000 values,
    // 0.01 of the total. Two functions that each rise by about that much within an interval stay
    // less than 0.02 apart.
    EXPECT_LT(d.largest, 0.02);
    EXPECT_GT(d.smallest, -0.02);
}

TEST(EmpiricalEvaluation, MeansTableWithPercentErrors) {
    Element e({0.3, 1.7, 2.2, 2.9, 3.1, 4.8, 5.5, 6.0, 7.7, 9.4});
    ASSERT_NE(e.Prepare(true, {0.0, 10.0, 8}), nullptr);
    const auto* m1 = dynamic_cast<const uCF_Empirical*>(e.unique.get());
    const auto* m2 = dynamic_cast<const uCF_Empirical*>(e.intervals.get());
    // The checks here and in the next two tests read row 7 for the unique-values model and row 9
    // for the histogram, with the mean in column 2, its error in column 5 and the percent error in
    // column 8.
    const ReportTable t = BuildEmpiricalMeansTable(*m1, *m2, e.sample, DefaultReportTexts(50925_sid), true);
    EXPECT_EQ(t.Text(2, 1), "  Errors relative to the sample mean 4.36:");
    EXPECT_EQ(t.Text(4, 8), "  Percent Error");
    EXPECT_EQ(t.Text(8, 1), "  8 Histogram");
    // Mean 2 = 4.375 (quadrature), error 0.015, 0.34 % of 4.36.
    EXPECT_EQ(t.Text(9, 8), "0.34%");
    EXPECT_EQ(t.RowHeight(6), 14.0);
}

// The models' means are computed sums: written with the digits their
// moments hold (12), the differences with those of the mean that stand
// above its accuracy.  The sample mean is 43.6 / 10 = 4.36; the polygon from
// 0 through the ten values to 10, in steps of 1/11, has the mean
// (43.6 + 10/2) / 11 = 4.418181818181..., 0.64 / 11 = 0.0581818181... above
// it (two powers of ten below the mean: ten digits); the histogram's 4.375.
TEST(EmpiricalEvaluation, ShownDigitsOfMeansAndTheirErrors) {
    Element e({0.3, 1.7, 2.2, 2.9, 3.1, 4.8, 5.5, 6.0, 7.7, 9.4});
    ASSERT_NE(e.Prepare(true, {0.0, 10.0, 8}), nullptr);
    const auto* m1 = dynamic_cast<const uCF_Empirical*>(e.unique.get());
    const auto* m2 = dynamic_cast<const uCF_Empirical*>(e.intervals.get());
    const ReportTable t = BuildEmpiricalMeansTable(*m1, *m2, e.sample, DefaultReportTexts(50925_sid), true);
    EXPECT_EQ(t.Text(7, 2), "4.41818181818");
    EXPECT_EQ(t.Text(7, 5), "0.05818181818");
    EXPECT_EQ(t.Text(9, 2), "4.37500");
    EXPECT_EQ(t.Text(9, 5), "0.01500");
    EXPECT_EQ(t.Cell(7, 2).kind, ComputedTo(12));
    EXPECT_EQ(t.Cell(7, 5).kind, ComputedTo(10));
    EXPECT_EQ(t.Cell(9, 5).kind, ComputedTo(9));
    // A difference far below the mean keeps one digit; one above it all twelve.
    EXPECT_EQ(DifferenceKind(1e-20, 1.0, 12), ComputedTo(1));
    // A difference as large as the mean or larger loses nothing, and the count stays at the mean's
    // own 12.
    EXPECT_EQ(DifferenceKind(2.0, 1.0, 12), ComputedTo(12));
}

TEST(EmpiricalEvaluation, ZeroSampleMeanCannotGivePercentErrors) {
    // The values cancel in pairs, so their sum and mean are exactly 0 and the division by the mean
    // is impossible.
    Element e({-3.0, -1.0, 1.0, 3.0});
    ASSERT_NE(e.Prepare(true, {-4.0, 4.0, 8}), nullptr);
    const auto* m1 = dynamic_cast<const uCF_Empirical*>(e.unique.get());
    const auto* m2 = dynamic_cast<const uCF_Empirical*>(e.intervals.get());
    const ReportTable t = BuildEmpiricalMeansTable(*m1, *m2, e.sample, DefaultReportTexts(50925_sid), false);
    EXPECT_EQ(t.Text(7, 8), "<can't calculate>");
    EXPECT_EQ(t.Text(9, 8), "<can't calculate>");
    // What needs no division, the mean and its difference from the sample mean, is still written.
    EXPECT_FALSE(t.Text(7, 2).empty());
    EXPECT_FALSE(t.Text(9, 5).empty());
}

TEST(EmpiricalEvaluation, PercentErrorLimits) {
    struct Case {
        double d, mean;
        bool defined;
    };
    // Both parts of the quotient matter. A difference of 0.1 passes against a mean of 1 but not
    // against 1e-99; 1e10 / 1e-90 is 1e100 and fails, while 1 / 1e-96 is 1e96 and passes. A
    // difference of zero or 1e-102 is refused as too small, and the signs play no part.
    const Case cases[] = {
        {0.1, 1.0, true},   {0.1, 1e-99, false},  {0.0, 1.0, false},  {1e-102, 1.0, false},
        {1e-98, 1.0, true}, {1e10, 1e-90, false}, {1.0, 1e-96, true}, {-0.5, -2.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentErrorDefined(c.d, c.mean), c.defined) << c.d << " " << c.mean;
}

// Which representations are written on the runner behind a progress window
// with Cancel: continuous ones of 20,000 points and more.
TEST(EmpiricalRepresentationRules, LongOnesOnTheRunnerRoadTen) {
    struct Case {
        bool continuous;
        int points;
        bool onRunner;
    } cases[] = {
        {true, 2, false},     {true, 19999, false},  {true, 20000, true},
        {true, 100000, true}, {false, 20000, false}, {false, 100000, false},
    };
    // The pair 19999 and 20000 fixes the limit from both sides, and the discrete cases show that
    // length alone does not lead to the runner, even at 100,000 points.
    for (const Case& c : cases)
        EXPECT_EQ(RepresentationOnRunner(c.continuous, c.points), c.onRunner)
            << c.continuous << ' ' << c.points;
}
