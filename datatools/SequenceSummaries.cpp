/*
 * Computes and lays out summaries of a data set as a sequence (consecutive pairs, lag
 * correlations, moving averages) and of its letter values. The computing functions turn plain
 * vectors into small result structs, which the plot and table builders then format; a rejected
 * input comes back as an empty result. Mean and variance are passed in and must belong to the same
 * observations. The moving-average plot takes its centre from the sample, so the averages must
 * have been made with that same mean.
 */
#include "datatools/SequenceSummaries.h"

#include <algorithm>
#include <cmath>

#include "core/Sample.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

constexpr int kMaxLags = 20;
constexpr int kMaxBands = 1000000; // D / sd is at most about sqrt(n); a cap for safety
constexpr uint32_t kReferenceRed = 255;

} // namespace

// The variance is tested as well as the range because the correlations divide by it.
bool HasSpread(const uCSample& s) {
    return s.HasObservations() && s.m_nCount >= 2 && s.m_max > s.m_min && s.m_variance > 0.0;
}

// n = 50 gives 12 lags, n = 6 is raised from 1 to 2 and n = 200 is cut from 50 to 20.
int LagCount(int n) {
    return std::clamp(n / 4, 2, kMaxLags);
}

LagCorrelations ComputeLagCorrelations(const std::vector<double>& x, double mean, double variance, int lags) {
    LagCorrelations out;
    const int n = int(x.size());
    if (n < 3 || !(variance > 0.0) || !std::isfinite(variance) || !std::isfinite(mean)) return out;
    // Capping at n - 1 keeps at least one product per lag and the divisor n - j above zero.
    const int l = std::clamp(lags, 1, std::min(kMaxLags, n - 1));
    double a = 0.0, b = 0.0;
    for (int j = 1; j <= l; ++j) {
        // Both sums are carried from lag to lag, so the lags must be visited one by one from 1.
        a += x[size_t(j - 1)];
        b += x[size_t(n - j)];
        double p = 0.0;
        for (int k = 0; k + j < n; ++k)
            p += x[size_t(k)] * x[size_t(k + j)];
        // Example: {1, 2, 3} with mean 2 and variance 1 has p = 3, a = 3 and b = 5 at j = 2, so r
        // = (3 - 2 * (10 - 8)) / 1 = -1, the same as (1 - 2)(3 - 2).
        const double r = (p - mean * ((n + j) * mean - a - b)) / ((n - j) * variance);
        out.r.push_back(r);
        out.smallest = std::min(out.smallest, r);
        out.largest = std::max(out.largest, r);
    }
    return out;
}

MovingAverage ComputeMovingAverage(const std::vector<double>& x, double mean, double variance,
                                   int halfWidth) {
    MovingAverage out;
    const int n = int(x.size());
    const int big = halfWidth;
    const int w = 2 * big + 1;
    // Keeping w below n makes n - m positive for every end mean and leaves the two ends without a
    // shared position.
    if (n < 2 || big < 0 || w >= n || !(variance > 0.0) || !std::isfinite(variance)) return out;
    std::vector<double>& v = out.values;
    v.assign(size_t(n), mean);

    // Ends: the means of the first and last m = 1, 3, .., w observations,
    // drawn towards the overall mean by how much less they hold than a window.
    double left = 0.0, right = 0.0;
    for (int i = 1; i <= big + 1; ++i) {
        const int m = 2 * i - 1;
        // Two observations more on each side (one for m = 1).
        for (int k = (i == 1 ? m - 1 : m - 2); k < m; ++k) {
            left += x[size_t(k)];
            right += x[size_t(n - 1 - k)];
        }
        // The square of f is (1/w - 1/n) / (1/m - 1/n). It reaches 1 at m = w, so the innermost
        // end value is already a plain window mean; with n = 10 and w = 3 the outermost has f =
        // sqrt(7 / 27), about 0.51.
        const double f = std::sqrt(double(n - w) * m / (double(w) * (n - m)));
        v[size_t(i - 1)] = f * (left / m) + (1.0 - f) * mean;
        v[size_t(n - i)] = f * (right / m) + (1.0 - f) * mean;
    }
    // Middle: plain window means, the running sums moving inwards from both
    // ends so that neither carries its rounding over the whole length.
    // left = X(1) + .. + X(w) (centred on W + 1), right = the last w.
    int lo = big + 2;     // next position from the left (1-based)
    int hi = n - big - 1; // next position from the right
    // Example with n = 7 and W = 1: the ends fill positions 1, 2, 6 and 7. Then left moves to 3 by
    // adding X(4) and dropping X(1), right moves to 5 by adding X(4) and dropping X(7), and left
    // finishes at 4.
    while (lo <= hi) {
        left += x[size_t(lo + big - 1)] - x[size_t(lo - big - 2)];
        v[size_t(lo - 1)] = left / w;
        ++lo;
        // With an odd number of middle positions left fills the last one, and right must not write
        // it again.
        if (lo > hi) break;
        right += x[size_t(hi - big - 1)] - x[size_t(hi + big)];
        v[size_t(hi - 1)] = right / w;
        --hi;
    }

    out.windowSd = std::sqrt(variance / w);
    const auto [mn, mx] = std::minmax_element(v.begin(), v.end());
    const double d = std::max(mean - *mn, *mx - mean);
    // The clamp comes before the conversion, since a double outside the int range has no defined
    // int value.
    int q = int(std::clamp(std::ceil(d / out.windowSd), 0.0, double(kMaxBands)));
    q = std::max(q, 9);
    if (q * out.windowSd < d) ++q;
    out.bands = q;
    return out;
}

int PositionAxisStep(int n) {
    static constexpr int kSteps[] = {1, 2, 3, 4, 5, 10, 25, 50, 100, 250, 1000};
    // The division is whole: n = 45 passes over 4 (quotient 11) and takes 5 (quotient 9).
    for (int s : kSteps)
        if (n / s <= 10) return s;
    return 1000;
}

std::array<double, 7> BoxSummaryValues(const uCSample& s) {
    const double* l = s.m_letterValues;
    return {s.m_min, l[0], l[1], l[2], l[3], l[4], s.m_max};
}

// ---------------------------------------------------------------- builders

namespace {

// The series legend box on, beside the plot.
void ShowSeriesLegend(ChartData& c) {
    c.m_bLegend = true;
    c.m_legendPlace = ChartLegendPlace::Right;
}

} // namespace

ChartData BuildScatterPlot(const uCSample& s, const ChartTexts& texts) {
    ChartData c;
    const std::vector<double> x = EntryOrder(s);
    const int n = int(x.size());
    // The n observations make n - 1 points: {3, 5, 4} gives (3, 5) and (5, 4). The max covers an
    // empty sample.
    c.OpenXYData(1, std::max(0, n - 1));
    c.SetChartType(ChartType::Points);
    c.Series(0).markerSize = 5;
    for (int k = 0; k + 1 < n; ++k) {
        c.SetXValue(0, k, x[size_t(k)]);
        c.SetValue(0, k, x[size_t(k + 1)]);
    }
    SetSeriesColors(c, texts.colors, 0, 1, 0);
    const bool real = s.m_bContinuous != 0;
    const double r = s.m_max - s.m_min;
    // Margins of 2 % of the range keep the extreme points off the edges: 10 to 20 becomes 9.8 to
    // 20.2.
    const double lo = s.m_min - 0.02 * r, hi = s.m_max + 0.02 * r;
    ScaleYAxis(c, lo, hi, -1234, real ? 1 : 0, 0);
    ScaleXAxis(c, lo, hi, real ? 1 : 0);
    c.Axis(kAxisY).decimals = c.Axis(kAxisX).decimals;
    SetChartTitles(c, texts, 1, 2, 3, 0, 0);
    std::string legend = texts.Text(4);
    FillPlaceholderInt(legend, 1, n);
    c.SetSeriesLegend(0, legend);
    ShowSeriesLegend(c);
    return c;
}

ChartData BuildLagPlot(const LagCorrelations& lags, const ChartTexts& texts) {
    ChartData c;
    const int l = int(lags.r.size());
    c.OpenXYData(1, l);
    c.SetChartType(ChartType::Lines);
    c.Series(0).markerSize = 6;
    for (int j = 0; j < l; ++j) {
        c.SetXValue(0, j, j + 1);
        c.SetValue(0, j, lags.r[size_t(j)]);
    }
    SetSeriesColors(c, texts.colors, 0, 1, 0);
    ChartAxis& y = c.Axis(kAxisY);
    y.userRange = true;
    y.min = -1.0;
    y.max = 1.0;
    y.step = 0.25;
    SetAxisDecimals(c, kAxisY);
    // The upper end is at least 2 so that a single lag does not ask for an axis from 1 to 1.
    ScaleXAxis(c, 1, std::max(l, 2), 0);
    SetChartTitles(c, texts, 1, 2, 3, 0, 0);
    std::string legend = texts.Text(4);
    FillPlaceholderInt(legend, 1, l);
    FillPlaceholderReal(legend, 2, lags.smallest);
    FillPlaceholderReal(legend, 3, lags.largest);
    c.SetSeriesLegend(0, legend);
    ShowSeriesLegend(c);
    return c;
}

ReportTable BuildLagTable(const LagCorrelations& lags, const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) {
        const int l = int(lags.r.size());
        // The left half takes the odd lag: 5 lags put 1 to 3 in rows 3 to 5 at column 1, and 4 and
        // 5 in rows 3 and 4 at column 6.
        const int h = (l + 1) / 2;
        RestartReportTable(t, h + 2, 9);
        for (int col : {1, 6}) {
            PutReportText(t, 1, col, texts, 1);
            PutReportText(t, 1, col + 1, texts, 2, 2);
        }
        for (int j = 1; j <= l; ++j) {
            const int row = 3 + (j <= h ? j - 1 : j - h - 1);
            const int col = j <= h ? 1 : 6;
            std::string lag;
            FormatInt(j, lag);
            t.SetText(row, col, lag + ReportBlanks(2));
            t.SetRealParts(row, col + 1, lags.r[size_t(j - 1)], kStatisticValue);
        }
        return ReportShowHints{};
    });
}

ChartData BuildMovingAveragePlot(const MovingAverage& ma, const uCSample& s, int halfWidth,
                                 const ChartTexts& texts) {
    ChartData c;
    const int n = int(ma.values.size());
    const double mean = s.m_mean, sd = ma.windowSd;
    const int q = ma.bands;
    SetChartTitles(c, texts, 1, 2, 3, 4, 0);
    c.OpenXYData(2, n);
    c.SetChartType(ChartType::Lines);
    for (int i = 0; i < n; ++i) {
        c.SetXValue(0, i, i);
        c.SetValue(0, i, kChartHidden);
        c.SetXValue(1, i, i);
        c.SetValue(1, i, ma.values[size_t(i)]);
    }
    // Series 0 holds no points: it carries the sample's legend and the right axis.
    c.Series(0).secondaryAxis = true;
    SetSeriesColors(c, texts.colors, 1, 1, 0);
    std::string legend0 = texts.Text(5);
    FillPlaceholderReal(legend0, 1, mean);
    FillPlaceholderReal(legend0, 2, sd);
    c.SetSeriesLegend(0, legend0);
    std::string legend1 = texts.Text(6);
    FillPlaceholderInt(legend1, 1, halfWidth);
    c.SetSeriesLegend(1, legend1);
    ShowSeriesLegend(c);
    c.m_legendPlace = ChartLegendPlace::Bottom;

    for (double level : {mean - 3 * sd, mean + 3 * sd})
        c.m_referenceLines.push_back({false, level, kReferenceRed, ChartLine::Dash, {}});
    c.m_referenceLines.push_back({false, mean, kReferenceRed, ChartLine::Solid, {}});

    // Both vertical axes span q window standard deviations either side of the mean, so a height
    // reads as a value on the left and as (value - mean) / sd on the right. With mean 50, sd 2 and
    // q = 9, 56 on the left faces 3 on the right.
    ScaleYAxis(c, mean - q * sd, mean + q * sd, 7, 1, 0);
    ChartAxis& right = c.Axis(kAxisY2);
    right.userRange = true;
    right.visible = true;
    right.min = -q;
    right.max = q;
    right.step = 2.0 * q / 7;
    SetAxisDecimals(c, kAxisY2);
    ChartAxis& x = c.Axis(kAxisX);
    x.userRange = true;
    x.min = 0;
    x.max = n;
    x.decimals = 0;
    x.step = PositionAxisStep(n);
    return c;
}

ReportTable BuildBoxPlotTable(const uCSample& s, const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) {
        RestartReportTable(t, 6, 12);
        PutReportText(t, 1, 1, texts, 1);
        PutReportText(t, 1, 2, texts, 2);
        PutReportText(t, 1, 4, texts, 3, 2);
        PutReportText(t, 1, 7, texts, 4, 2);
        PutReportText(t, 1, 10, texts, 5, 2);
        for (int r = 3; r <= 6; ++r)
            PutReportText(t, r, 1, texts, r + 3);
        // Depths: -d stands for d + 1/2.
        auto depth = [](int d) { return d < 0 ? -d + 0.5 : double(d); };
        // The depths are stored from the eighths in to the median, the reverse of the rows; the
        // extremes in row 6 have depth 1 by definition.
        t.SetHalfInteger(3, 2, depth(s.m_depths[2]));
        t.SetHalfInteger(4, 2, depth(s.m_depths[1]));
        t.SetHalfInteger(5, 2, depth(s.m_depths[0]));
        t.SetHalfInteger(6, 2, 1.0);
        const bool real = s.m_bContinuous != 0;
        // An observation is written as given; the mean of two (a letter
        // value at a half depth, a midsummary) is computed, within a
        // rounding of its own, and written with the digits a double holds,
        // or all of them where those would not tell it apart at the data's
        // spread.
        const double spread = s.m_variance > 0.0 ? std::sqrt(s.m_variance) : 0.0;
        auto put = [&](int row, int col, double v, bool observation) {
            if (real)
                t.SetRealParts(row, col, v, observation ? kGivenValue : RoundedValueKind(v, spread));
            else
                t.SetRounded(row, col, v);
        };
        const std::array<double, 7> b = BoxSummaryValues(s);
        // A negative depth falls between two observations, so the value there is a computed mean
        // and not an observation.
        const bool wholeDepth[4] = {s.m_depths[2] >= 0, s.m_depths[1] >= 0, s.m_depths[0] >= 0, true};
        // The median is its own midsummary, so it fills columns 4 and 10.
        put(3, 4, b[3], wholeDepth[0]);
        put(3, 10, b[3], wholeDepth[0]);
        for (int r = 4; r <= 6; ++r) {
            // Row 4 pairs b[2] with b[4], row 5 b[1] with b[5], and row 6 the minimum with the
            // maximum.
            const double lo = b[size_t(6 - r)], up = b[size_t(r)];
            put(r, 4, lo, wholeDepth[r - 3]);
            put(r, 7, up, wholeDepth[r - 3]);
            put(r, 10, (lo + up) / 2, false);
        }
        return ReportShowHints{};
    });
}

} // namespace kv
