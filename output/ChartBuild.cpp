/*
 * Fills a ChartData with what charts have in common: preference texts, series colours, titles,
 * legends and axis layouts. LoadChartTexts gathers the texts and colours first, and the other
 * functions then copy them or computed layouts into the chart. The series must already exist when
 * colours and legends are set, since ChartData ignores a series number outside its list. The X
 * axis functions return a power-of-ten exponent that SetChartTitles takes, so the X axis is laid
 * out before the titles.
 */
#include "output/ChartBuild.h"

#include "core/Model.h"
#include "output/ChartAxes.h"
#include "platform/Profile.h"

namespace kv {

std::string ChartTexts::Text(int index) const {
    return index >= 0 && index < int(strings.size()) ? strings[size_t(index)] : std::string();
}

// Index 0 is refused because that slot holds the number of units, not a choice.
int ChartTexts::Unit(int index) const {
    return index > 0 && index < int(unitValues.size()) ? unitValues[size_t(index)] : 0;
}

ChartTexts LoadChartTexts(const Profile& profile, StringId layout) {
    ChartTexts t;
    LayoutDescriptor d;
    // A descriptor that cannot be read gives no preference texts; the
    // colours are always there, so such a chart still draws.
    if (layout.value == 0 || !ParseLayoutDescriptor(LoadString(layout), d)) return t;
    // Looked up once, so that texts, units and colours all come from the same set.
    const std::string set = PreferenceSetInUse(profile);
    LoadPreferenceStrings(profile, d.nS, t.strings, d.FirstTextId(layout), set, d.prefix);
    if (d.nU > 0)
        LoadPreferenceUnits(profile, d.nU, t.unitKinds, t.unitValues, d.FirstUnitId(layout), set, d.prefix);
    LoadColorSets(profile, t.colors, t.flags, set);
    return t;
}

ChartTexts DefaultChartTexts(StringId layout) {
    // An empty profile: every value is the string-table default.
    return LoadChartTexts(Profile(), layout);
}

std::vector<uint32_t> SetSeriesColors(ChartData& chart, const ChartColors& colors, int firstGroup,
                                      int dataGroup, int modelCount) {
    std::vector<uint32_t> given;
    // With both groups and 15 models the indices are 15, 0, 1 ... 14, 1: model colours repeat
    // after 14.
    for (int i : SeriesColorIndices(firstGroup, dataGroup, modelCount))
        given.push_back(colors[size_t(i)]);
    for (size_t s = 0; s < given.size(); ++s)
        chart.SetSeriesColor(int(s), given[s]);
    return given;
}

void SetChartTitles(ChartData& chart, const ChartTexts& texts, int top, int bottom, int left, int right,
                    int exponent) {
    if (top) chart.SetTitle(kTitleTop, ExpandTitleEscapes(texts.Text(top)));
    if (bottom)
        chart.SetTitle(kTitleBottom, ExpandTitleEscapes(TitleWithExponent(texts.Text(bottom), exponent)));
    if (left) chart.SetTitle(kTitleLeft, ExpandTitleEscapes(texts.Text(left)));
    if (right) chart.SetTitle(kTitleRight, ExpandTitleEscapes(texts.Text(right)));
}

void SetModelLegends(ChartData& chart, int first, int count, const std::vector<int>& indices,
                     std::span<const std::unique_ptr<uCModel>> models) {
    for (int i = 0; i < count && i < int(indices.size()); ++i) {
        const int m = indices[size_t(i)];
        // A skipped model still uses up its series number, so later legends stay with their own
        // series.
        if (m < 0 || m >= int(models.size()) || !models[size_t(m)]) continue;
        chart.SetSeriesLegend(first + i, models[size_t(m)]->DisplayName());
    }
}

int ScaleXAxis(ChartData& chart, double min, double max, int real) {
    const AxisLayout a = ScaleXAxisLayout(min, max, real);
    chart.ApplyLayout(kAxisX, a);
    return a.exponent;
}

void ScaleYAxis(ChartData& chart, double min, double max, int intervalCode, int real, int fiveIntervals) {
    chart.ApplyLayout(kAxisY, ScaleYAxisLayout(min, max, intervalCode, real, fiveIntervals));
}

void ProbabilityValueAxis(ChartData& chart, double factor) {
    ChartAxis& y = chart.Axis(kAxisY);
    // Must be set before SetAxisDecimals, which reads the range through AxisRange; otherwise the
    // decimals would follow the plotted data instead of 0 to factor.
    y.userRange = true;
    y.min = 0.0;
    y.max = factor;
    // A factor of 100 gives steps of 20.
    y.step = factor / 5.0;
    SetAxisDecimals(chart, kAxisY);
}

int SetBinAxisLabels(ChartData& chart, int n, double first, double start, double width, int centred) {
    const BinAxisLayout b = BinAxisLabels(n, first, start, width, centred);
    // The range stays the bars' own (half a bar beyond the first and the
    // last): bar i stands at X = i here, so a minimum of `first` would cut
    // the first bar in half.
    ChartAxis& x = chart.Axis(kAxisX);
    x.step = b.step;
    x.decimals = b.decimals;
    // Labels of an earlier layout go first, as the new ones replace only the bars they name.
    x.stepLabels.clear();
    chart.ClearPointLabels();
    for (const BinLabel& l : b.labels)
        chart.SetPointLabel(l.bar, l.text);
    return b.exponent;
}

} // namespace kv
