// The steps every chart builder takes, read from the ChartData without a
// window: the texts and colours of a layout, series colours by group, the
// four titles, model legends, value legends and the bar labels.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "output/ChartBuild.h"
#include "output/ValueLegend.h"
#include "platform/Profile.h"

using namespace kv;

namespace {

constexpr StringId kFrequencyComparison = 41000_sid; // "DATAFULL_2_RC_HISTOGRAM_FREQ;6;1;0;x"

} // namespace

TEST(ChartTexts, DefaultsFollowTheDescriptor) {
    const ChartTexts t = DefaultChartTexts(kFrequencyComparison);
    ASSERT_EQ(t.strings.size(), 7u);
    EXPECT_EQ(t.Text(0), "DATAFULL_2_RC_HISTOGRAM_FREQ");
    EXPECT_EQ(t.Text(1), "Frequency-Comparison Plot");
    EXPECT_EQ(t.Text(2), "Interval Midpoint");
    EXPECT_EQ(t.Text(6), "%1 intervals of width %2");
    EXPECT_EQ(t.Text(7), "");
    EXPECT_EQ(t.Unit(1), 1);
    EXPECT_EQ(t.Unit(2), 0);
    EXPECT_EQ(t.colors, DefaultChartColors());
    // No descriptor: no texts, but the colours to draw with.
    const ChartTexts none = DefaultChartTexts(StringId{});
    EXPECT_TRUE(none.strings.empty());
    EXPECT_EQ(none.Text(1), "");
    EXPECT_EQ(none.colors, DefaultChartColors());
}

TEST(ChartTexts, PreferenceSetInUseOverridesTextsUnitsAndColours) {
    const Profile p = Profile::FromText("[Preference_Sets]\nSet1=Mine\nUse=Mine\n"
                                        "[Mine]\nDATAFULL_2_RC_HISTOGRAM_FREQ_S1=Observed and Fitted\n"
                                        "DATAFULL_2_RC_HISTOGRAM_FREQ_U1=2\n"
                                        "CHART_COLOR_SET_1=00FF00 \n");
    const ChartTexts t = LoadChartTexts(p, kFrequencyComparison);
    EXPECT_EQ(t.Text(1), "Observed and Fitted");
    EXPECT_EQ(t.Text(2), "Interval Midpoint");
    EXPECT_EQ(t.Unit(1), 2);
    EXPECT_EQ(t.colors[0], ChartRgb(0, 255, 0));
}

TEST(ChartBuild, SeriesColoursByGroup) {
    const ChartColors& k = DefaultChartColors();
    ChartData d;
    d.OpenValueData(5, 1);
    EXPECT_EQ(SetSeriesColors(d, k, 1, 1, 3), (std::vector<uint32_t>{k[15], k[0], k[1], k[2], k[3]}));
    EXPECT_EQ(d.Series(4).color, k[3]);
    EXPECT_EQ(SetSeriesColors(d, k, 1, 0, 2), (std::vector<uint32_t>{k[16], k[1], k[2]}));
    d.OpenValueData(16, 1);
    SetSeriesColors(d, k, 0, 0, 16);
    EXPECT_EQ(d.Series(13).color, k[14]);
    EXPECT_EQ(d.Series(14).color, k[1]); // the models' colours come round again
}

TEST(ChartBuild, TitlesTakeTheExponentExpandEscapesAndLeaveZeroAlone) {
    ChartTexts t;
    t.strings = {"P", "Plot", "x", "Number of\\r\\nObservations", "ends in \\", "a\\tb"};
    ChartData d;
    d.SetTitle(kTitleRight, "kept");
    SetChartTitles(d, t, 1, 2, 3, 0, 3);
    EXPECT_EQ(d.Title(kTitleTop), "Plot");
    EXPECT_EQ(d.Title(kTitleBottom), "x (x 10^3)");
    EXPECT_EQ(d.Title(kTitleLeft), "Number of\r\nObservations");
    EXPECT_EQ(d.Title(kTitleRight), "kept");
    SetChartTitles(d, t, 0, 2, 0, 0, -2);
    EXPECT_EQ(d.Title(kTitleBottom), "x (x 10^-2)");
    EXPECT_EQ(d.Title(kTitleTop), "Plot");
    SetChartTitles(d, t, 4, 0, 0, 5, 0);
    EXPECT_EQ(d.Title(kTitleTop), "ends in \\");
    EXPECT_EQ(d.Title(kTitleRight), "a\\tb");
    SetChartTitles(d, t, 9, 0, 0, 0, 0); // a text the layout does not have
    EXPECT_EQ(d.Title(kTitleTop), "");
}

TEST(ChartBuild, ModelLegendsByListPosition) {
    std::vector<std::unique_ptr<uCModel>> models;
    for (int code : {FamilyCode::Normal, FamilyCode::Gamma, FamilyCode::Weibull, FamilyCode::Exponential}) {
        models.push_back(CreateModel(code));
        models.back()->SetNumber(int(models.size()));
    }
    ChartData d;
    d.OpenValueData(3, 2);
    d.SetSeriesLegend(0, "Sample");
    SetModelLegends(d, 1, 2, {3, 0}, models);
    EXPECT_EQ(d.Series(1).legend, models[3]->DisplayName());
    EXPECT_EQ(d.Series(2).legend, models[0]->DisplayName());
    EXPECT_EQ(d.Series(1).legend, "4 - Exponential");
    // An index outside the list, or more legends than indices, leave the legend alone.
    SetModelLegends(d, 0, 2, {9}, models);
    SetModelLegends(d, 0, 1, {-1}, models);
    EXPECT_EQ(d.Series(0).legend, "Sample");
}

TEST(ChartBuild, BarLabelsStandOnTheBarsWithTheExponent) {
    ChartData d;
    d.OpenValueData(1, 10);
    // 10 intervals of width 25,000 from 100,000, every second one labelled at its midpoint.
    const int e = SetBinAxisLabels(d, 10, 0, 100000, 25000, 1);
    EXPECT_EQ(e, 5);
    EXPECT_EQ(d.PointLabels().size(), 5u);
    EXPECT_EQ(d.PointLabels().count(1), 0u);
    EXPECT_EQ(d.PointLabels().at(0), "1.125e5");
    EXPECT_EQ(d.PointLabels().at(2), "1.625e5");
    EXPECT_EQ(d.Axis(kAxisX).step, 2.0);
    EXPECT_FALSE(d.Axis(kAxisX).userRange); // the bars keep their own range
    ScaleYAxis(d, 0, 30, 0, 0, 0);
    EXPECT_TRUE(d.Axis(kAxisY).userRange);
    EXPECT_EQ(d.Axis(kAxisY).min, 0.0);
    EXPECT_EQ(d.Axis(kAxisY).max, 30.0);
    const int ex = ScaleXAxis(d, 0, 10, 1);
    EXPECT_EQ(ex, 0);
    EXPECT_EQ(d.Axis(kAxisX).min, 0.0);
    EXPECT_EQ(d.Axis(kAxisX).max, 10.0);
}

// A value legend keeps its figure whole; only a name past the longest one a
// legend carries is shortened, in its middle, by characters (not bytes).
TEST(ChartBuild, ValueLegendShortensALongNameAndKeepsTheFigure) {
    const std::string pattern = "%1 (mean diff. = %2)";
    const std::string path = "/home/analyst/projects/river-flows/2026/batch/nile_b.kvd"; // 56 characters
    const std::string shown = ModelValueLegend(pattern, path, 0.0123456, 0);
    EXPECT_EQ(shown, "/home/analyst\xE2\x80\xA6lows/2026/batch/nile_b.kvd (mean diff. = 0.01235)");
    // 13 + 1 + 26 characters of the name.
    EXPECT_EQ(LegendName(path), "/home/analyst\xE2\x80\xA6lows/2026/batch/nile_b.kvd");
    struct Case {
        std::string name, expected;
    };
    const Case cases[] = {
        {"1 - Normal", "1 - Normal"},
        {std::string(40, 'a'), std::string(40, 'a')},
        {std::string(41, 'a'), std::string(13, 'a') + "\xE2\x80\xA6" + std::string(26, 'a')},
        // Two-byte characters are counted once and never split.
        {std::string(30, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3"
                                "\xA9\xC3\xA9\xC3\xA9",
         std::string(13, 'x') + "\xE2\x80\xA6" + std::string(14, 'x') +
             "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3"
             "\xA9"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LegendName(c.name), c.expected) << c.name;
    // A figure that is not finite is "-", whatever the name.
    EXPECT_EQ(ModelValueLegend(pattern, std::string(60, 'n'), NAN, 0),
              std::string(13, 'n') + "\xE2\x80\xA6" + std::string(26, 'n') + " (mean diff. = -)");
}
