/*
 * Turns empirical models and their sample into charts, a vector of differences and a table of
 * means. The polygon charts and the differences start from CopyEmpiricalPoints, while the
 * staircase walks the sample's values and asks the model for F at each distinct one. A chart is
 * opened for a fixed number of points before its values are set, and one unit factor scales values
 * and value axis together. ComputeEmpiricalDifferences has to run before
 * BuildEmpiricalDifferencesChart, which only draws its result. Constant tables, searched by dialog
 * id, tell the options dialogs what they offer. Nothing is kept between calls.
 */
#include "applications/EmpiricalCharacteristics.h"

#include <algorithm>
#include <cmath>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "families/HeldDigits.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

// A non-zero unit 1 means percentages, so 0.25 is drawn as 25. Values, limit lines and value axis
// must use the same factor, or the curve no longer fits its axis.
double UnitFactor(const ChartTexts& texts) {
    return texts.Unit(1) != 0 ? 100.0 : 1.0;
}

// "... using n sample values" (text countText) followed by " plus 1
// endpoint" / " plus 2 endpoints" (texts 7 and 8 of both plots) for the
// extended ends.
std::string UniqueValuesLegend(const ChartTexts& texts, int countText, const uCSample& s, double low,
                               double high) {
    std::string legend = texts.Text(countText);
    FillPlaceholderInt(legend, 1, s.m_nCount);
    const int ends = ExtendedEnds(s, low, high);
    if (ends > 0) legend += texts.Text(ends == 1 ? 7 : 8);
    return legend;
}

// Callers pass the point count less one as k, because k intervals have k + 1 bounds: 9 points are
// 8 intervals.
std::string IntervalsLegend(const ChartTexts& texts, int index, int k) {
    std::string legend = texts.Text(index);
    FillPlaceholderInt(legend, 1, k);
    return legend;
}

} // namespace

// GetPoints receives bare pointers and no length, so both buffers are sized before the call and
// then set to the count it reports. x and p therefore always leave with equal lengths, both empty
// when the count is zero or negative.
void CopyEmpiricalPoints(const uCF_Empirical& m, std::vector<double>& x, std::vector<double>& p) {
    const int n = m.EstimatedParameterCount();
    x.assign(size_t(std::max(n, 0)), 0.0);
    p.assign(x.size(), 0.0);
    const int got = n > 0 ? m.GetPoints(x.data(), p.data()) : 0;
    x.resize(size_t(std::max(got, 0)));
    p.resize(x.size());
}

// ---------------------------------------------------------------- settings

EntryBounds EmpiricalLowBounds(const uCSample& sample) {
    // The number after each bound is its open flag: 1 shuts the limit itself out, 0 admits the
    // smallest observation. The lower end can thus move outwards but never cut off data.
    return {-kEmpiricalRangeLimit, 1, sample.m_min, 0};
}
EntryBounds EmpiricalHighBounds(const uCSample& sample) {
    return {sample.m_max, 0, kEmpiricalRangeLimit, 1};
}
IntegerCalculatorBounds EmpiricalIntervalBounds() {
    return {kEmpiricalMinIntervals, kEmpiricalMaxIntervals, 0, 0};
}
CalculatorBounds EmpiricalCalculatorBounds(const EmpiricalSettings& s) {
    return {s.low, s.high, 0, 0};
}
IntegerCalculatorBounds EmpiricalIntegerCalculatorBounds(const EmpiricalSettings& s) {
    const auto round = [](double v) {
        // Halves round upwards (2.5 gives 3, -2.5 gives -2). The clamp comes before the conversion
        // because a range end may be far outside int, where the conversion is undefined.
        return int(std::clamp(std::floor(v + 0.5), -2147483646.0, 2147483646.0));
    };
    return {round(s.low), round(s.high), 0, 0};
}

int ExtendedEnds(const uCSample& sample, double low, double high) {
    // Both tests are strict, so an end equal to the outermost observation does not count: data
    // from 3 to 9 with the range 2 to 9 gives 1.
    return (low < sample.m_min ? 1 : 0) + (high > sample.m_max ? 1 : 0);
}

// ---------------------------------------------------------------- the options dialogs

namespace {
// dialog, activity, help, S(x), discrete, percentile, histogram, range grid, centred, closes chart
constexpr EmpiricalCharMember kCharMembers[] = {
    {228, 304, HelpTopic::EmpiricalCharacteristicsAdvanced, true, false, true, true, true, false, false},
    {476, 307, HelpTopic::EmpiricalCharacteristics, false, false, true, true, false, true, false},
    {480, 311, HelpTopic::EmpiricalCharacteristicsDiscrete, false, true, false, false, false, true, true},
    {479, 313, HelpTopic::EmpiricalCharacteristicsAdvancedDiscrete, true, true, false, false, false, true,
     true},
};
} // namespace

std::span<const EmpiricalCharMember> EmpiricalCharMembers() {
    return kCharMembers;
}
// The pointer leads into the constant table, so it stays valid for the whole run and is not to be
// freed. An id outside this table gives null, even one of the other dialog group such as 212.
const EmpiricalCharMember* FindEmpiricalCharMember(int dialogId) {
    for (const EmpiricalCharMember& m : kCharMembers)
        if (m.dialogId == dialogId) return &m;
    return nullptr;
}

namespace {
// dialog, activity, help, window, discrete, range grid, differences, fixed rows
constexpr EmpiricalSimRepMember kSimRepMembers[] = {
    {212, 305, HelpTopic::EmpiricalSimRepOptions, RepWindow::EmpiricalAdvanced, false, true, true, true},
    {483, 312, HelpTopic::EmpiricalSimRepOptions, RepWindow::EmpiricalStandard, false, false, false, false},
    {478, 308, HelpTopic::EmpiricalSimRepOptionsDiscrete, RepWindow::EmpiricalDiscrete, true, false, false,
     false},
};
} // namespace

std::span<const EmpiricalSimRepMember> EmpiricalSimRepMembers() {
    return kSimRepMembers;
}
// Searches its own table only: a characteristics dialog's id such as 228 gives null here.
const EmpiricalSimRepMember* FindEmpiricalSimRepMember(int dialogId) {
    for (const EmpiricalSimRepMember& m : kSimRepMembers)
        if (m.dialogId == dialogId) return &m;
    return nullptr;
}

// ---------------------------------------------------------------- plots of the characteristics

ChartData BuildEmpiricalFunctionChart(const uCF_Empirical& model, const uCSample& s, double low, double high,
                                      bool survival, const ChartTexts& texts) {
    std::vector<double> x, p;
    CopyEmpiricalPoints(model, x, p);
    // S is asked at the same points and written over F in p, so the drawing loop below needs no
    // separate case.
    if (survival && !x.empty()) model.SurvivalVector(x.data(), p.data(), int(x.size()));
    const double f = UnitFactor(texts);
    // The chart draws a series of at least nine points: the last one repeats.
    const size_t n = std::max<size_t>(x.size(), 9);
    ChartData chart;
    chart.OpenXYData(1, int(n));
    chart.SetChartType(ChartType::Lines);
    SetSeriesColors(chart, texts.colors, 0, 1, 0);
    ScaleXAxis(chart, low, high, 1);
    ProbabilityValueAxis(chart, f);
    SetChartTitles(chart, texts, 1, 2, texts.Unit(1) + 3, 0, 0);
    chart.m_bLegend = true;
    chart.SetSeriesLegend(0, model.GetFamilyCode() == FamilyCode::EmpiricalCondensed
                                 ? IntervalsLegend(texts, 6, model.PointCount() - 1)
                                 : UniqueValuesLegend(texts, 5, s, low, high));
    // Without this return x.size() - 1 would wrap round to the largest size_t. The chart still
    // carries its axes, titles and legend, but no values have been set.
    if (x.empty()) return chart;
    for (size_t i = 0; i < n; ++i) {
        // Four points give n = 9, and i = 4 to 8 all repeat point 3, which adds nothing visible to
        // the line.
        const size_t j = std::min(i, x.size() - 1);
        chart.SetXValue(0, int(i), x[j]);
        chart.SetValue(0, int(i), f * p[j]);
    }
    return chart;
}

ChartData BuildEmpiricalStaircaseChart(const uCModel& model, const uCSample& s, bool survival,
                                       const ChartTexts& texts, PlotStatus* status) {
    if (status) *status = PlotStatus::Ok;
    ChartData chart;
    const double lo = s.m_min, hi = s.m_max + 1.0;
    // hi > lo can fail for finite data too: with a single value of 1e17, adding 1 is lost in
    // rounding and the range would have no width.
    if (!s.HasObservations() || !std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) {
        if (status) *status = PlotStatus::NotPossible;
        return chart;
    }
    const double f = UnitFactor(texts);
    // F changes only at the data's distinct values: one horizontal segment
    // per level, from a distinct value to the next (the last one a whole
    // number wide), each followed by a hidden point; levels that stay the
    // same are one segment.  A range of any width costs its distinct values.
    std::vector<double> x, y;
    const double* values = s.m_pValues;
    // The walk relies on ascending values: equal ones must be neighbours, and the next different
    // one must be larger, or segments would run backwards.
    for (int i = 0; i < s.m_nCount;) {
        const double at = values[i];
        int next = i + 1;
        while (next < s.m_nCount && values[next] == at)
            ++next;
        const double end = next < s.m_nCount ? values[next] : at + 1.0;
        i = next;
        const double F = model.Distribution(at);
        const double v = f * (survival ? 1.0 - F : F);
        // Here the last entry is the end of the latest segment, never a hidden point, since that
        // is pushed only when another segment starts. Moving this end is therefore enough to
        // lengthen the segment.
        if (!x.empty() && y.back() == v && x.back() == at) {
            x.back() = end;
            continue;
        }
        if (!x.empty()) {
            x.push_back(kChartHidden);
            y.push_back(kChartHidden);
        }
        // For the values 2, 2, 5 the first segment runs from 2 to 5 at F(2) and the second from 5
        // to 6 at F(5), so x becomes 2, 5, hidden, 5, 6, hidden once the last segment is closed.
        x.insert(x.end(), {at, end});
        y.insert(y.end(), {v, v});
    }
    x.push_back(kChartHidden);
    y.push_back(kChartHidden);
    // Opened only now because merging decides how many points there are.
    chart.OpenXYData(1, int(x.size()));
    chart.SetChartType(ChartType::Lines);
    SetSeriesColors(chart, texts.colors, 0, 1, 0);
    ScaleXAxis(chart, lo, hi, 0);
    ProbabilityValueAxis(chart, f);
    SetChartTitles(chart, texts, 1, 2, texts.Unit(1) + 3, 0, 0);
    chart.m_bLegend = true;
    // The data's own ends are passed as the range, so the legend never mentions added endpoints.
    chart.SetSeriesLegend(0, UniqueValuesLegend(texts, 5, s, s.m_min, s.m_max));
    for (size_t i = 0; i < x.size(); ++i) {
        chart.SetXValue(0, int(i), x[i]);
        chart.SetValue(0, int(i), y[i]);
    }
    return chart;
}

// ---------------------------------------------------------------- evaluations of the histogram form

EmpiricalDifferences ComputeEmpiricalDifferences(const uCF_Empirical& unique, const uCModel& intervals) {
    EmpiricalDifferences out;
    // out.d holds F1 for now and is turned into F2 - F1 in place below.
    CopyEmpiricalPoints(unique, out.x, out.d);
    if (out.x.empty()) return out;
    // F2 at the points, in a buffer of exactly their count: the points include
    // the extended range ends, so the count can exceed the distinct values.
    std::vector<double> f2(out.x.size(), 0.0);
    // A non-zero result means the vector form did not deliver, so each value is asked for singly.
    if (intervals.DistributionVector(out.x.data(), f2.data(), int(f2.size())) != 0.0)
        for (size_t i = 0; i < f2.size(); ++i)
            f2[i] = intervals.Distribution(out.x[i]);
    for (size_t i = 0; i < f2.size(); ++i)
        out.d[i] = f2[i] - out.d[i];
    // The iterators may be read only because empty input has already returned. The extremes are
    // signed: differences of -0.03 and 0.01 give smallest = -0.03, not the one nearest zero.
    const auto [lo, hi] = std::minmax_element(out.d.begin(), out.d.end());
    out.smallest = *lo;
    out.largest = *hi;
    return out;
}

ChartData BuildEmpiricalComparisonChart(const uCF_Empirical& unique, const uCF_Empirical& intervals,
                                        const uCSample& s, double low, double high, const ChartTexts& texts) {
    std::vector<double> x1, p1, x2, p2;
    CopyEmpiricalPoints(unique, x1, p1);
    CopyEmpiricalPoints(intervals, x2, p2);
    const double f = UnitFactor(texts);
    // Both series share one point count, so the shorter must be filled up: with 120 and 21 points,
    // the second gets 99 copies of its closing point.
    const size_t n = std::max(x1.size(), x2.size());
    ChartData chart;
    chart.OpenXYData(2, int(n));
    chart.SetChartType(ChartType::Lines);
    SetSeriesColors(chart, texts.colors, 0, 1, 1);
    ScaleXAxis(chart, low, high, 1);
    ProbabilityValueAxis(chart, f);
    SetChartTitles(chart, texts, 1, 2, texts.Unit(1) + 3, 0, 0);
    chart.m_bLegend = true;
    chart.SetSeriesLegend(0, UniqueValuesLegend(texts, 5, s, low, high));
    chart.SetSeriesLegend(1, IntervalsLegend(texts, 6, intervals.PointCount() - 1));
    const auto fill = [&](int series, const std::vector<double>& x, const std::vector<double>& p) {
        for (size_t i = 0; i < n; ++i) {
            // The shorter series ends at (high, 1) like the longer one.
            const bool own = i < x.size();
            chart.SetXValue(series, int(i), own ? x[i] : high);
            chart.SetValue(series, int(i), f * (own ? p[i] : 1.0));
        }
    };
    fill(0, x1, p1);
    fill(1, x2, p2);
    return chart;
}

ChartData BuildEmpiricalDifferencesChart(const EmpiricalDifferences& diffs, const uCSample& s, int k,
                                         double low, double high, const ChartTexts& texts) {
    const double f = UnitFactor(texts);
    double y = std::max(std::fabs(diffs.smallest), std::fabs(diffs.largest));
    y = std::max(y, s.m_evalBadLimit);
    // The negated test also replaces a NaN by 0.2, so the axis always has some height.
    if (!(y > 0.2)) y = 0.2;
    const int n = int(diffs.x.size());
    ChartData chart;
    chart.OpenXYData(2, n);
    chart.SetChartType(ChartType::Lines);
    const std::vector<uint32_t> colors = SetSeriesColors(chart, texts.colors, 1, 0, 1);
    ScaleXAxis(chart, low, high, 1);
    ChartAxis& axis = chart.Axis(kAxisY);
    axis.userRange = true;
    // With y = 0.2 and percentages the axis runs from -21 to 21 in steps of 7. As y is at least
    // the bad limit, the limit lines stay inside it.
    axis.min = -1.05 * y * f;
    axis.max = 1.05 * y * f;
    axis.step = (axis.max - axis.min) / 6.0;
    SetAxisDecimals(chart, kAxisY);
    const uint32_t lineColor = colors.empty() ? 0u : colors[0];
    for (const double sign : {-1.0, 1.0})
        chart.m_referenceLines.push_back(
            {false, sign * s.m_evalBadLimit * f, lineColor, ChartLine::Dash, {}});
    SetChartTitles(chart, texts, 1, 2, texts.Unit(1) + 3, 0, 0);
    chart.m_bLegend = true;
    chart.SetSeriesLegend(0, texts.Text(5));
    std::string legend = UniqueValuesLegend(texts, 6, s, low, high);
    std::string tail = texts.Text(9);
    // The interval count fills placeholder 2 of this text, whereas the sample count fills
    // placeholder 1 of the text before it.
    FillPlaceholderInt(tail, 2, k);
    chart.SetSeriesLegend(1, legend + tail);
    for (int i = 0; i < n; ++i) {
        // Series 0 only lends its colour and legend to the limit lines.
        chart.SetXValue(0, i, kChartHidden);
        chart.SetValue(0, i, kChartHidden);
        chart.SetXValue(1, i, diffs.x[size_t(i)]);
        chart.SetValue(1, i, f * diffs.d[size_t(i)]);
    }
    return chart;
}

bool PercentErrorDefined(double d, double mean) {
    const double a = std::fabs(mean), e = 100.0 * std::fabs(d);
    // Written as negated comparisons so that NaN is refused along with zero and tiny sizes, for
    // the mean and the difference alike.
    if (!(a > 1e-99) || !(e > 1e-99)) return false;
    // The quotient must stay within the range of a double.
    return std::log(e) - std::log(a) < 227.95592;
}

NumberKind DifferenceKind(double d, double value, int held) {
    // The difference keeps the digits of the value it is taken from that lie
    // above that value's accuracy: as many fewer as it is smaller.
    const double ratio = std::fabs(value) / std::fabs(d);
    // A zero difference makes the ratio infinite or NaN, and one at least as large as the value
    // loses nothing; both keep all held digits.
    if (!std::isfinite(ratio) || ratio <= 1.0) return ComputedTo(held);
    // With held = 12, a value of 50 and d = 0.02 the ratio is 2500, its logarithm 3.4 rounds up to
    // 4, and 8 digits remain.
    return ComputedTo(held - int(std::ceil(std::log10(ratio))));
}

ReportTable BuildEmpiricalMeansTable(const uCF_Empirical& unique, const uCF_Empirical& intervals,
                                     const uCSample& s, const ReportTexts& texts, bool fixedRows) {
    return BuildReport([&](ReportTable& t) {
        t.Resize(9, 8);
        const double mean1 = ReadMoments(unique).values[0], mean2 = ReadMoments(intervals).values[0];
        const double d1 = mean1 - s.m_mean, d2 = mean2 - s.m_mean;
        // Decided for both rows together: if either percentage cannot be formed, both rows show
        // text 11 instead.
        const bool percents = PercentErrorDefined(d1, s.m_mean) && PercentErrorDefined(d2, s.m_mean);
        std::string mean;
        FormatRealFull(s.m_mean, mean, 0, 0);
        t.SetText(2, 1, "  Errors relative to the sample mean " + mean + ":");
        PutReportText(t, 4, 1, texts, 1, 2);
        PutReportText(t, 4, 2, texts, 2, 2);
        PutReportText(t, 4, 5, texts, 3, 2);
        PutReportText(t, 4, 8, texts, 4, 2);
        PutReportText(t, 6, 1, texts, 7, 2);
        PutReportText(t, 7, 1, texts, 8, 2);
        std::string k;
        FormatIntegerWidth(intervals.PointCount() - 1, k, 0);
        // This label takes two rows: the interval count stands here, and the numbers follow beside
        // its second line in row 9.
        t.SetText(8, 1, "  " + k + " " + ReportText(texts, 9));
        PutReportText(t, 9, 1, texts, 10, 2);
        // The models' means are sums over the points, of the digits their
        // family's moments hold.
        const int held = ModelHeldDigits(unique).moments;
        const auto row = [&](int r, double m, double d) {
            t.SetRealParts(r, 2, m, ComputedTo(held));
            // A difference within the mean's accuracy is no difference.
            const bool within = std::fabs(d) <= std::fabs(m) * std::pow(10.0, -held);
            t.SetRealParts(r, 5, within ? 0.0 : d, DifferenceKind(d, m, held));
            if (percents) {
                std::string p;
                // The percentage is unsigned, while column 5 keeps the sign: d = -0.02 on a sample
                // mean of 50 gives 0.04.
                FormatReal(100.0 * std::fabs(d) / std::fabs(s.m_mean), p, 2, 0);
                t.SetText(r, 8, p + "%");
            } else {
                PutReportText(t, r, 8, texts, 11, 0);
            }
        };
        row(7, mean1, d1);
        row(9, mean2, d2);
        if (fixedRows)
            for (int r = 6; r <= 9; ++r)
                t.SetRowHeight(r, 14);
        return ReportShowHints{};
    });
}

} // namespace kv
