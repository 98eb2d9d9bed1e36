// Every chart builder over a whole-number range hands the chart control what
// the widest chart's pixel columns show: at 10^2 to 10^7 values the points of
// a series stay below a bound set by the columns (one a value while the range
// is narrower than two columns a value), and the values drawn are the
// model's own at the whole numbers kept.  Independent values:
// make_chart_sweep_oracles.py (mpmath).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "applications/EmpiricalCharacteristics.h"
#include "applications/ModelCharacteristics.h"
#include "applications/ViewerPlot.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "fitting/DistributionComparisons.h"
#include "fitting/EmpiricalModels.h"
#include "output/ChartBuild.h"
#include "output/ChartData.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using kv::familytest::Make;
using kv::familytest::SampleOf;

namespace {

// The most points a series may hold: two steps of three points a column
// (the distribution-function steps), which also covers three bars a column
// and the labelled bars of a mass chart.
constexpr size_t kMostPoints = 6 * size_t(kChartMostColumns) + 64;

size_t MostSeriesPoints(const ChartData& c) {
    size_t most = 0;
    for (int s = 0; s < c.SeriesCount(); ++s)
        most = std::max(most, c.Series(s).y.size());
    return most;
}

// The point of series s at X = x, looked for at every stride-th point (3
// for steps: a start, an end and a hidden point each), or -1.
int PointAt(const ChartData& c, int s, double x, size_t stride = 1) {
    for (size_t p = 0; p < c.Series(s).y.size(); p += stride)
        if (c.XOf(s, int(p)) == x) return int(p);
    return -1;
}

// Whole-number data from 0 to top: a few small counts and some spread out.
uCSample CountsUpTo(double top) {
    std::vector<double> x = {0, 1, 1, 2, 3, 5, 8, 13};
    for (int i = 1; i <= 40; ++i)
        x.push_back(std::floor(top * double(i) / 40.0));
    uCSample s = SampleOf(x);
    s.m_bContinuous = 0;
    return s;
}

} // namespace

// A geometric whose 99.9% point lies at 10^e, e = 2 .. 7: its mass, F and S
// charts, the viewer's mass plot, the empirical staircase and the
// distribution-function comparison of counts spanning 10^e.
TEST(ChartBuilderSweep, PointsStayWithinTheColumnsAtEveryRange) {
    for (int e = 2; e <= 7; ++e) {
        const double top = std::pow(10.0, e);
        const double p = -std::expm1(std::log(0.001) / top);
        const auto geometric = Make(FamilyCode::Geometric, {p});
        const uCModel* models[] = {geometric.get()};
        PlotRange r;
        ASSERT_EQ(CommonPlotRange(models, 0.0, 0.999, true, &r), PlotStatus::Ok) << e;
        EXPECT_NEAR(double(r.points), top, top * 0.01 + 3.0) << e;
        const bool full = double(r.points) <= 2.0 * double(kChartMostColumns);
        const auto check = [&](const ChartData& c, const std::string& what, size_t perValue) {
            ASSERT_GT(c.SeriesCount(), 0) << what << " at 1e" << e;
            const size_t most = MostSeriesPoints(c);
            EXPECT_LE(most, kMostPoints) << what << " at 1e" << e;
            // Below the columns, every value keeps its bar or step.
            if (full) {
                EXPECT_GE(most, perValue * size_t(r.points - 2)) << what << " at 1e" << e;
            }
        };
        check(BuildMassChart(models, r, DefaultChartTexts(41190_sid)), "mass chart", 1);
        check(BuildFunctionChart(models, r, false, true, DefaultChartTexts(41080_sid)), "F chart", 3);
        check(BuildFunctionChart(models, r, true, true, DefaultChartTexts(41090_sid)), "S chart", 3);
        const ViewerPlot viewer = BuildViewerPlot(*geometric, true, 0.0, 0.999);
        ASSERT_EQ(viewer.status, ViewerPlotStatus::Ok) << e;
        check(viewer.chart, "viewer", 1);

        const uCSample s = CountsUpTo(top);
        const FixedDataSetProvider provider(&s);
        const std::unique_ptr<uCModel> empirical = MakePlotEmpiricalModel(s, provider);
        ASSERT_TRUE(empirical);
        PlotStatus status = PlotStatus::NotPossible;
        const ChartData stairs =
            BuildEmpiricalStaircaseChart(*empirical, s, false, DefaultChartTexts(41105_sid), &status);
        EXPECT_EQ(status, PlotStatus::Ok);
        // One segment a distinct value: its two ends and a hidden point.
        EXPECT_LE(MostSeriesPoints(stairs), size_t(3 * s.m_nDistinct)) << e;
        const ChartData df = BuildDistributionFunctionPlot(s, *empirical, models, false,
                                                           DefaultChartTexts(kDistributionPlotLayout));
        ASSERT_EQ(df.SeriesCount(), 2) << e;
        EXPECT_LE(MostSeriesPoints(df), kMostPoints) << e;
        // The sample's steps at the whole numbers kept: the share of the
        // data at or below each; the model's F = 1 - (1 - p)^(t + 1).
        const ChartSeries& sample = df.Series(0);
        const ChartSeries& model = df.Series(1);
        for (size_t i = 0; i + 2 < sample.x.size(); i += 3 * std::max<size_t>(1, sample.x.size() / 300)) {
            const double t = sample.x[i];
            const double share =
                double(std::upper_bound(s.m_pValues, s.m_pValues + s.m_nCount, t) - s.m_pValues) /
                double(s.m_nCount);
            EXPECT_NEAR(sample.y[i], share, 1e-12) << t;
            ASSERT_EQ(model.x[i], t);
            EXPECT_NEAR(model.y[i], -std::expm1(double(t + 1.0) * std::log1p(-p)), 1e-12) << t;
        }
    }
}

// A negative binomial of mean 3 million (p = 3e-6, s = 9) from "0%" to 99.9%:
// 7,052,052 bars, the mass rising to its peak at 2,666,658 and falling.  The
// mass chart keeps the peak and the ends, the F chart the steps at the ends
// of the columns (431 whole numbers each); both at mpmath's values.
TEST(ChartBuilderSweep, NegativeBinomialOfMeanThreeMillionAtItsOwnValues) {
    const auto nb = Make(FamilyCode::NegativeBinomial, {3e-6, 9.0});
    const uCModel* models[] = {nb.get()};
    PlotRange r;
    ASSERT_EQ(CommonPlotRange(models, 0.0, 0.999, true, &r), PlotStatus::Ok);
    EXPECT_EQ(r.low, -1.0);
    EXPECT_EQ(r.high, 7052052.0);

    const ChartData mass = BuildMassChart(models, r, DefaultChartTexts(41190_sid));
    EXPECT_LE(MostSeriesPoints(mass), kMostPoints);
    const struct {
        double k, mass;
    } bars[] = {{0, 1.9683e-50}, {2666658, 4.1876022399261096e-7}, {7052051, 1.9367887476395021e-9}};
    for (const auto& b : bars) {
        const int at = PointAt(mass, 0, b.k); // bar k stands at X = k (the first bar is 0)
        ASSERT_GE(at, 0) << b.k;
        EXPECT_NEAR(mass.Series(0).y[size_t(at)], b.mass, b.mass * 1e-9) << b.k;
    }
    // The peak is the largest bar drawn.
    EXPECT_EQ(*std::max_element(mass.Series(0).y.begin(), mass.Series(0).y.end()),
              mass.Series(0).y[size_t(PointAt(mass, 0, 2666658))]);

    const ChartData F = BuildFunctionChart(models, r, false, true, DefaultChartTexts(41080_sid));
    EXPECT_LE(MostSeriesPoints(F), kMostPoints);
    const struct {
        double k, F;
    } steps[] = {{0, 1.9683e-50},
                 {999920, 0.0038012060037801668},
                 {2586000, 0.37371822461648044},
                 {7052053, 0.99900000488616372}};
    for (const auto& s : steps) {
        const int at = PointAt(F, 0, s.k, 3);
        ASSERT_GE(at, 0) << s.k;
        EXPECT_NEAR(F.Series(0).y[size_t(at)], s.F, std::max(s.F * 1e-9, 1e-14)) << s.k;
        EXPECT_EQ(F.Series(0).y[size_t(at) + 1], F.Series(0).y[size_t(at)]);
        EXPECT_FALSE(IsChartValue(F.Series(0).y[size_t(at) + 2]));
    }
}
