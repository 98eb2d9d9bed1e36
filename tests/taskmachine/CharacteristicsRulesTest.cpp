// The characteristics of task-time and machine-breakdown models without
// windows: the models read from the records, their end flags and the radios
// and common range they give, the moment and percentile tables with the
// names these elements use, the machine plots' fixed end radios, the cached
// busy/down pairs (an underivable pair gives no model) and the count text.
// Moments and percentiles are SciPy 1.10 values (make_characteristics_oracles.py
// beside this file), the lognormal percentiles mpmath values
// (make_percentile_table_oracles.py).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "output/ChartBuild.h"
#include "taskmachine/CharacteristicsRules.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"

using namespace kv;

namespace {

TaskTimeModelValues Record(int type, double minimum, double scale, double shape, double mode = 0.0) {
    TaskTimeModelValues v;
    v.m_nType = type;
    v.m_minimum = minimum;
    v.m_scale = scale;
    v.m_shape = shape;
    v.m_mostLikely = mode;
    return v;
}
const TaskTimeModelValues kWeibull = Record(TaskTimeType::Weibull, 1.0, 2.0, 1.5);
const TaskTimeModelValues kWeibullSteep = Record(TaskTimeType::Weibull, 0.0, 1.0, 0.5); // shape < 1
const TaskTimeModelValues kLognormal = Record(TaskTimeType::Lognormal, 2.0, 1.0, 0.5);
const TaskTimeModelValues kTriangle = Record(TaskTimeType::Triangular, 0.0, 10.0, 0.0, 3.0);
const TaskTimeModelValues kTriangleLate = Record(TaskTimeType::Triangular, 20.0, 30.0, 0.0, 25.0);

// A machine record in minutes per 8-hour shift, kind 0 (efficiency and mean downtime).
MachineModelValues Machine(double efficiency, double downtime) {
    MachineModelValues v;
    v.m_nTimeUnit = 2;
    v.m_nTimeFrame = 1;
    v.m_efficiency = efficiency;
    v.m_meanDowntime = downtime;
    return v;
}

// The element's models for the given records, kept alive for the spans.
struct TaskModels {
    std::vector<std::unique_ptr<uCModel>> owned;
    std::vector<const uCModel*> view;
    std::vector<std::string> names;
    TaskModels(const CActivityElement& e, std::initializer_list<int> indices) {
        for (int i : indices) {
            owned.push_back(TaskTimeCharModel(e, i));
            view.push_back(owned.back().get());
            names.push_back(ModelListText(e, i));
        }
    }
};

bool Near(double a, double b, double rel) {
    return std::fabs(a - b) <= rel * std::max(1.0, std::fabs(b));
}

void ExpectMoments(const ReportTable& t, int row, const double (&want)[4], const char* what) {
    for (int k = 0; k < 4; ++k) {
        const ReportCell& c = t.Cell(row, 3 * k + 2);
        ASSERT_EQ(c.request, NumberRequest::RealParts) << what << " " << k;
        EXPECT_TRUE(Near(c.number, want[k], 1e-9)) << what << " moment " << k << ": " << c.number;
    }
}

} // namespace

TEST(TaskTimeCharacteristics, EndFlagsRadiosAndCommonRange) {
    CActivityElement e;
    for (const TaskTimeModelValues& v : {kWeibull, kWeibullSteep, kLognormal, kTriangle, kTriangleLate})
        AddModel(e, v);
    const std::vector<int> flags = TaskTimeEndFlags(e);
    ASSERT_EQ(flags.size(), 5u);
    EXPECT_EQ(flags[0], kRangeUpperUnbounded);
    EXPECT_EQ(flags[1], kRangeLowerInfiniteDensity | kRangeUpperUnbounded);
    EXPECT_EQ(flags[2], kRangeUpperUnbounded);
    EXPECT_EQ(flags[3], 0);
    EXPECT_EQ(flags[4], 0);

    struct Case {
        std::vector<int> selected;
        bool density;
        RangeRadios radios;
    } cases[] = {
        // A Weibull with shape below 1: the density has no "0%", the DF has.
        {{1}, true, {false, false, false, false}},
        {{1}, false, {true, true, false, false}},
        // Any Weibull or lognormal takes "100%" away from both plots.
        {{0, 3}, true, {true, true, false, false}},
        {{2}, false, {true, true, false, false}},
        // Triangles only: both ends.
        {{3, 4}, true, {true, true, true, true}},
        {{3, 4}, false, {true, true, true, true}},
        // Nothing selected: both ends offered.
        {{}, true, {true, true, true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeRadioState(CollectRangeFlags(flags, c.selected, c.density)), c.radios)
            << c.selected.size() << " " << c.density;

    // Triangles (0, 10) and (20, 30) from 0% to 100% do not overlap.
    const TaskModels apart(e, {3, 4});
    PlotRange range;
    EXPECT_EQ(CommonPlotRange(apart.view, 0.0, 1.0, false, &range), PlotStatus::NoCommonRange);
    // The Weibull (1 ..) and the triangle (0 .. 10): from the largest minimum
    // to the smallest 99.9% quantile (SciPy: the Weibull's 8.25417382467895).
    const TaskModels overlap(e, {0, 3});
    ASSERT_EQ(CommonPlotRange(overlap.view, 0.0, 0.999, false, &range), PlotStatus::Ok);
    EXPECT_DOUBLE_EQ(range.low, 1.0);
    EXPECT_TRUE(Near(range.high, 8.25417382467895, 1e-9)) << range.high;
    EXPECT_EQ(range.points, 1000);
}

TEST(TaskTimeCharacteristics, MomentTableAgainstSciPy) {
    CActivityElement e;
    for (const TaskTimeModelValues& v : {kWeibull, kLognormal, kTriangle})
        AddModel(e, v);
    const TaskModels ms(e, {0, 1, 2});
    const double expected[3][4] = {
        {2.8054905859018673, 1.5027611392557279, 1.0719865728909583, 1.3904035615957744},
        {5.080216848918031, 2.694758124344946, 1.7501896550697178, 5.898445673784778},
        {4.333333333333334, 4.388888888888889, 0.3560874122589092, -0.6},
    };
    const ReportTable t = BuildMomentTable(
        ms.view, DefaultReportTexts(TaskTimeCharResult::MomentTable.layout), nullptr, ms.names);
    ASSERT_EQ(t.Rows(), 5);
    EXPECT_EQ(t.Text(1, 1), "  Model");
    EXPECT_EQ(t.Text(1, 11), "  Kurtosis");
    EXPECT_EQ(t.Text(3, 1), "  1 - Weibull");
    EXPECT_EQ(t.Text(4, 1), "  2 - Lognormal");
    EXPECT_EQ(t.Text(5, 1), "  3 - Triangular");
    for (int i = 0; i < 3; ++i)
        ExpectMoments(t, i + 3, expected[i], ms.names[size_t(i)].c_str());
}

TEST(TaskTimeCharacteristics, PercentileTableAgainstSciPy) {
    CActivityElement e;
    for (const TaskTimeModelValues& v : {kWeibull, kTriangle})
        AddModel(e, v);
    const TaskModels ms(e, {0, 1});
    const double inner[2][15] = {
        {1.0200066705582738, 1.0585781072982299, 1.0931430336940393, 1.1724437254961446, 1.2761025331125684,
         1.4461510512738343, 1.8715758634060475, 2.5664395375493028, 3.4865677697503425, 4.487443027192823,
         5.156221275069113, 5.774848956100407, 6.535970730045048, 7.078391116645906, 8.25417382467895},
        {0.17320508075688773, 0.3872983346207417, 0.5477225575051661, 0.8660254037844386, 1.224744871391589,
         1.7320508075688772, 2.73861278752583, 4.083920216900384, 5.816699867329622, 7.35424868893541,
         8.12917130661303, 8.677124344467703, 9.163339973465924, 9.40839202169004, 9.73542486889354},
    };
    const ReportTexts texts = DefaultReportTexts(TaskTimeCharResult::PercentileTable.layout);
    const ReportTable t = BuildPercentileTable(ms.view, 1, texts, nullptr, ms.names);
    ASSERT_EQ(t.Rows(), 19);
    ASSERT_EQ(t.Cols(), 7);
    EXPECT_EQ(t.Text(1, 1), "  Percent");
    EXPECT_EQ(t.Text(1, 2), "  1 - Weibull");
    EXPECT_EQ(t.Text(1, 5), "  2 - Triangular");
    for (int i = 0; i < 2; ++i) {
        const int c = 3 * i + 2;
        for (int r = 4; r <= 18; ++r)
            EXPECT_TRUE(Near(t.Cell(r, c).number, inner[i][r - 4], 1e-7))
                << i << " " << r << " " << t.Cell(r, c).number;
    }
    // The ends are the support's: the Weibull's minimum and no maximum, the
    // triangle's two ends.
    EXPECT_EQ(t.Text(3, 2), "1.00000");
    EXPECT_EQ(t.Text(19, 2), "infinity");
    EXPECT_EQ(t.Text(3, 5), "0.00000");
    EXPECT_EQ(t.Text(19, 5), "10.00000");
    // The model's own quantile vector gives every cell.
    const auto probs = PercentileTableProbabilities();
    std::vector<double> q(probs.size());
    ms.view[1]->QuantileVector(probs.data(), q.data(), int(q.size()));
    for (int r = 3; r <= 19; ++r)
        EXPECT_DOUBLE_EQ(t.Cell(r, 5).number, q[size_t(r - 3)]) << r;
}

TEST(TaskTimeCharacteristics, LognormalPercentilesAreTheModelsOwnToEveryDigitShown) {
    // mpmath values (make_percentile_table_oracles.py beside this file): the
    // record, and the model derived from minimum 0, most likely 300 and 90th
    // percentile 1000, whose 99.9th percentile is 3,124.43051 (a normal
    // quantile good to 1e-7 gave 3,124.43040).
    TaskTimeModelValues derived = Record(TaskTimeType::Lognormal, 0.0, 0.0, 0.0, 300.0);
    derived.m_percentileValue = 1000.0;
    derived.m_percentileProb = 0.9;
    const TaskTimeDerivation d = DeriveTaskTime(derived);
    ASSERT_TRUE(d.Ok());
    derived.m_scale = d.scale;
    derived.m_shape = d.shape;
    CActivityElement e;
    for (const TaskTimeModelValues& v : {kLognormal, derived, kWeibull})
        AddModel(e, v);
    const TaskModels ms(e, {0, 1, 2});
    const double inner[2][15] = {
        {2.579774436839861, 2.7498255857913534, 2.8494434259057597, 3.0202197117024206, 3.1943154625015759,
         3.4322178934986849, 3.9401302789180261, 4.7182818284590452, 5.8085360448327145, 7.1591703556225927,
         8.1868545881954526, 9.2426125609753963, 10.69870302551546, 11.854366453943236, 14.744708337272852},
        {63.691782766010891, 88.064348238903772, 103.04967654523284, 129.79925888957818, 158.29665605982199,
         199.00054958727701, 291.68771241831495, 446.09477646266717, 682.23837040446353, 1000.0,
         1257.1367869708663, 1533.1408768409775, 1931.1128016974146, 2259.7175084680343, 3124.4305143468769},
    };
    const ReportTexts texts = DefaultReportTexts(TaskTimeCharResult::PercentileTable.layout);
    const ReportTable t = BuildPercentileTable(ms.view, 1, texts, nullptr, ms.names, kRecordPercentileWidth);
    for (int i = 0; i < 2; ++i) {
        const int c = 3 * i + 2;
        for (int r = 4; r <= 18; ++r)
            EXPECT_TRUE(Near(t.Cell(r, c).number, inner[i][r - 4], 1e-13))
                << i << " " << r << " " << t.Cell(r, c).number;
    }
    // Shown with the 13 digits the lognormal's quantile holds (within 2e-14
    // relative), the mpmath value correctly rounded.
    EXPECT_EQ(t.Text(18, 5), "3,124.430514347");
    // The calculator's percentile for a p is the same quantile.
    EXPECT_TRUE(Near(ms.view[1]->Quantile(0.999), 3124.4305143468769, 1e-13)) << ms.view[1]->Quantile(0.999);
    // The ends stay the support's, and the other families keep their own
    // quantiles.
    EXPECT_EQ(t.Text(3, 2), "2.00000");
    EXPECT_EQ(t.Text(19, 2), "infinity");
    const auto probs = PercentileTableProbabilities();
    std::vector<double> q(probs.size());
    ms.view[2]->QuantileVector(probs.data(), q.data(), int(q.size()));
    for (int r = 3; r <= 19; ++r)
        EXPECT_EQ(t.Cell(r, 8).number, q[size_t(r - 3)]) << r;
}

// The 0 % row is the minimum the user typed, written with every digit that
// reads back as it (a typed 1,700,000,000.000001 read "1.70000 e 9" beside
// rows of 13 digits and more); the rows the quantile computed keep their
// own digits.
TEST(TaskTimeCharacteristics, TrueDigitsTypedMinimumRow) {
    CActivityElement e;
    for (int type : {TaskTimeType::Triangular, TaskTimeType::Lognormal}) {
        TaskTimeModelValues v = Record(type, 1700000000.000001, 0.0, 0.0, 1700000005.0);
        v.m_percentileValue = 1700000010.0;
        v.m_percentileProb = 0.9;
        const TaskTimeDerivation d = DeriveTaskTime(v);
        ASSERT_TRUE(d.Ok()) << type;
        v.m_scale = d.scale;
        v.m_shape = d.shape;
        AddModel(e, v);
    }
    const TaskModels ms(e, {0, 1});
    const ReportTexts texts = DefaultReportTexts(TaskTimeCharResult::PercentileTable.layout);
    const ReportTable t = BuildPercentileTable(ms.view, 1, texts, nullptr, ms.names, kRecordPercentileWidth);
    for (int c : {2, 5}) {
        EXPECT_EQ(t.Text(3, c) + t.Text(3, c + 1) + t.Text(3, c + 2), "1.700000000000001e9") << c;
        EXPECT_EQ(t.Cell(3, c).kind, kGivenValue) << c;
    }
    // The triangle's 90th percentile is the typed value.
    EXPECT_EQ(t.Text(13, 2) + t.Text(13, 3) + t.Text(13, 4), "1.70000001e9");
}

TEST(TaskTimeCharacteristics, ARecordWithoutAModelHasNoFlags) {
    CActivityElement e;
    AddModel(e, Record(TaskTimeType::Weibull, 0.0, -1.0, std::nan(""))); // damaged values
    AddModel(e, kTriangle);
    EXPECT_EQ(TaskTimeCharModel(e, 2), nullptr);
    EXPECT_EQ(TaskTimeCharModel(e, -1), nullptr);
    const std::vector<int> flags = TaskTimeEndFlags(e);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[1], 0);
}

TEST(MachineCharacteristics, PairsNamesAndMoments) {
    CMachineElement e;
    AddModel(e, Machine(0.9, 1.0)); // d 1, b 9
    MachineModelValues bad = Machine(0.9, 1.0);
    bad.m_minBusyTime = 10.0; // above the mean busy time: no pair
    AddModel(e, bad);
    MachineCharModels pairs(e);
    EXPECT_EQ(pairs.Count(), 2);
    const uCModel* down = pairs.Get(0, true);
    const uCModel* busy = pairs.Get(0, false);
    ASSERT_TRUE(down && busy);
    EXPECT_EQ(pairs.Get(0, true), down); // kept, not derived again
    EXPECT_EQ(pairs.Get(1, true), nullptr);
    EXPECT_EQ(pairs.Get(1, false), nullptr);
    EXPECT_EQ(pairs.Get(2, false), nullptr);

    // Gamma shapes 1.3 and 0.7: skewness 2/sqrt(a), excess kurtosis 6/a (SciPy).
    const std::vector<const uCModel*> both = {down, busy};
    const ReportTexts texts = DefaultReportTexts(MachineCharResult::MomentTable.layout);
    const std::vector<std::string> names = {MachineModelName(0, true, texts, 8),
                                            MachineModelName(0, false, texts, 8)};
    EXPECT_EQ(names[0], "1 - Downtime model");
    EXPECT_EQ(names[1], "1 - Busy-time model");
    const ReportTable t = BuildMomentTable(both, texts, nullptr, names);
    EXPECT_EQ(t.Text(3, 1), "  1 - Downtime model");
    ExpectMoments(t, 3, {1.0, 0.7692307692307692, 1.7541160386140584, 4.615384615384615}, "downtime");
    ExpectMoments(t, 4, {9.0, 115.71428571428572, 2.390457218668787, 8.571428571428571}, "busy time");
    EXPECT_EQ(MachineModelName(1, false, DefaultReportTexts(MachineCharResult::PercentileTable.layout), 3),
              "2 - Busy-time model");

    // Legends: the record's list text and the layout's suffix.
    const ChartTexts chart = DefaultChartTexts(MachineCharResult::DensityPlot.layout);
    EXPECT_EQ(MachineLegend(e, 0, true, chart, 4), ModelListText(e, 0) + ", Downtimes");
    EXPECT_EQ(MachineLegend(e, 0, false, DefaultChartTexts(MachineCharResult::FunctionPlot.layout), 5),
              ModelListText(e, 0) + ", Busy Times");
}

TEST(MachineCharacteristics, EndRadiosAndBusyTimeRange) {
    EXPECT_EQ(MachineRangeRadios(true), (RangeRadios{true, true, false, false}));
    EXPECT_EQ(MachineRangeRadios(false), (RangeRadios{false, false, false, false}));
    // The flags agree: the busy-time gamma has an infinite density at its minimum.
    CMachineElement e;
    AddModel(e, Machine(0.9, 1.0));
    MachineCharModels pairs(e);
    EXPECT_EQ(RangeFlags(*pairs.Get(0, false), false), kRangeLowerInfiniteDensity | kRangeUpperUnbounded);
    EXPECT_EQ(RangeFlags(*pairs.Get(0, true), false), kRangeUpperUnbounded);
    // The busy-time default range: 0.1% to 99.9% (SciPy gamma(0.7, scale 9/0.7)).
    const std::vector<const uCModel*> busy = {pairs.Get(0, false)};
    PlotRange range;
    ASSERT_EQ(CommonPlotRange(busy, 0.001, 0.999, false, &range), PlotStatus::Ok);
    EXPECT_TRUE(Near(range.low, 0.0005807652809811278, 1e-7)) << range.low;
    EXPECT_TRUE(Near(range.high, 77.96236582140783, 1e-9)) << range.high;
}

TEST(CharacteristicsCount, TextEndsInABlank) {
    EXPECT_EQ(CharSelectionText(1, 3), " 1 model of 3 selected ");
    EXPECT_EQ(CharSelectionText(0, 3), " 0 models of 3 selected ");
    EXPECT_EQ(CharSelectionText(2, 1200), " 2 models of 1,200 selected ");
}

TEST(CharacteristicsPlots, PercentUnitDrawsPercentOnAPercentAxis) {
    // Both distribution-function layouts: with unit 1 set to percent the
    // values are 100 F(x) on a 0..100 axis (not F(x) under a percent title).
    CMachineElement e;
    AddModel(e, Machine(0.9, 1.0));
    MachineCharModels pairs(e);
    const std::vector<const uCModel*> busy = {pairs.Get(0, false)};
    PlotRange range;
    ASSERT_EQ(CommonPlotRange(busy, 0.001, 0.999, false, &range), PlotStatus::Ok);
    for (StringId layout :
         {TaskTimeCharResult::FunctionPlot.layout, MachineCharResult::FunctionPlot.layout}) {
        ChartTexts texts = DefaultChartTexts(layout);
        ASSERT_EQ(texts.Unit(1), 0) << layout.value; // proportion by default
        const ChartData plain = BuildFunctionChart(busy, range, false, false, texts);
        EXPECT_EQ(plain.Axis(kAxisY).max, 1.0);
        ASSERT_GE(texts.unitValues.size(), 2u);
        texts.unitValues[1] = 1;
        const ChartData percent = BuildFunctionChart(busy, range, false, false, texts);
        EXPECT_EQ(percent.Axis(kAxisY).min, 0.0);
        EXPECT_EQ(percent.Axis(kAxisY).max, 100.0);
        EXPECT_EQ(percent.Title(kTitleLeft), "F(x) (Percentage)");
        ASSERT_EQ(percent.PointCount(), 1000);
        // The first point is the 0.1% quantile, the last the 99.9% one.
        EXPECT_NEAR(percent.Series(0).y.front(), 0.1, 1e-6);
        EXPECT_NEAR(percent.Series(0).y.back(), 99.9, 1e-6);
    }
}
