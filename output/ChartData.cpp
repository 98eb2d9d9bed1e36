#include "output/ChartData.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"

namespace kv {

// ------------------------------------------------------------ data blocks

void ChartData::OpenValueData(int seriesCount, int pointCount) {
    seriesCount = std::max(0, seriesCount);
    m_nPoints = std::max(0, pointCount);
    m_series.resize(size_t(seriesCount));
    for (ChartSeries& s : m_series) {
        s.y.assign(size_t(m_nPoints), kChartGap);
        s.x.clear();
    }
}

void ChartData::OpenXYData(int seriesCount, int pointCount) {
    OpenValueData(seriesCount, pointCount);
    for (ChartSeries& s : m_series)
        s.x.assign(size_t(m_nPoints), 0.0);
}

void ChartData::SetValue(int series, int point, double y) {
    if (series < 0 || series >= SeriesCount()) return;
    std::vector<double>& v = m_series[size_t(series)].y;
    if (point < 0 || point >= int(v.size())) return;
    v[size_t(point)] = y;
}

void ChartData::SetXValue(int series, int point, double x) {
    if (series < 0 || series >= SeriesCount()) return;
    std::vector<double>& v = m_series[size_t(series)].x;
    if (point < 0 || point >= int(v.size())) return;
    v[size_t(point)] = x;
}

void ChartData::SetSeries(int series, std::vector<double> x, std::vector<double> y) {
    if (series < 0 || series >= SeriesCount()) return;
    ChartSeries& s = m_series[size_t(series)];
    if (!x.empty() && x.size() != y.size()) x.resize(y.size(), kChartGap);
    s.x = std::move(x);
    s.y = std::move(y);
}

int ChartData::AddSeries(ChartSeries s) {
    if (!s.x.empty() && s.x.size() != s.y.size()) s.x.resize(s.y.size(), kChartGap);
    m_series.push_back(std::move(s));
    return SeriesCount() - 1;
}

double ChartData::XOf(int s, int p) const {
    const ChartSeries& c = Series(s);
    return c.x.empty() ? double(p) : c.x.at(size_t(p));
}

void ChartData::SetSeriesColor(int series, uint32_t rgb) {
    if (series >= 0 && series < SeriesCount()) m_series[size_t(series)].color = rgb & 0xFFFFFFu;
}

void ChartData::SetSeriesLegend(int series, const std::string& text) {
    if (series >= 0 && series < SeriesCount()) m_series[size_t(series)].legend = text;
}

void ChartData::SetSeriesType(int series, ChartType type) {
    if (series >= 0 && series < SeriesCount()) m_series[size_t(series)].type = type;
}

void ChartData::SetChartType(ChartType type) {
    for (ChartSeries& s : m_series)
        s.type = type;
}

void ChartData::SetTitle(int pos, const std::string& text) {
    m_titles.at(size_t(pos & 3)) = text;
}

void ChartData::SetPointLabel(int point, const std::string& text) {
    if (point < 0) return;
    if (text.empty())
        m_pointLabels.erase(point);
    else
        m_pointLabels[point] = text;
}

ChartAxis& ChartData::Axis(int index) {
    return m_axes.at(size_t(std::clamp(index, 0, 2)));
}
const ChartAxis& ChartData::Axis(int index) const {
    return m_axes.at(size_t(std::clamp(index, 0, 2)));
}

void ChartData::ApplyLayout(int index, const AxisLayout& layout) {
    ChartAxis& a = Axis(index);
    a.userRange = true;
    a.min = layout.min;
    a.max = layout.max;
    a.step = layout.step;
    a.decimals = layout.decimals;
    a.stepLabels.clear();
    for (size_t i = 0; i < layout.labels.size(); ++i)
        a.stepLabels[int(i)] = layout.labels[i];
}

bool ChartData::HasSecondaryAxis() const {
    return std::any_of(m_series.begin(), m_series.end(),
                       [](const ChartSeries& s) { return s.secondaryAxis; });
}

void ChartData::AxisRange(int index, double& min, double& max) const {
    const ChartAxis& a = Axis(index);
    if (a.userRange) {
        min = a.min;
        max = a.max;
        SaneAxisRange(min, max);
        return;
    }
    double lo = INFINITY, hi = -INFINITY;
    auto take = [&](double v) {
        if (IsChartValue(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    bool fromZero = false;
    for (int s = 0; s < SeriesCount(); ++s) {
        const ChartSeries& c = m_series[size_t(s)];
        const bool bars = c.type == ChartType::Bars || c.type == ChartType::Area;
        if (index == kAxisX) {
            // Bars stand half the closest spacing of their X values beyond the ends.
            double prev = NAN, spacing = INFINITY, first = INFINITY, last = -INFINITY;
            for (size_t p = 0; p < c.y.size(); ++p) {
                const double x = XOf(s, int(p));
                take(x);
                if (IsChartValue(x)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
                if (IsChartValue(prev) && IsChartValue(x) && x != prev)
                    spacing = std::min(spacing, std::fabs(x - prev));
                prev = x;
            }
            if (c.type == ChartType::Bars && first <= last) {
                const double half = IsChartValue(spacing) ? spacing / 2 : 0.5;
                take(first - half);
                take(last + half);
            }
        } else if ((index == kAxisY2) == c.secondaryAxis) {
            for (double v : c.y)
                take(v);
            fromZero = fromZero || bars;
        }
    }
    for (const ChartReferenceLine& r : m_referenceLines)
        if (r.vertical == (index == kAxisX) && index != kAxisY2) take(r.value);
    if (!(lo <= hi)) {
        lo = 0;
        hi = 1;
    }
    if (fromZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    if (index != kAxisX) {
        // A little room above and below, except at zero.
        const double room = (hi - lo) * 0.05;
        if (lo != 0) lo -= room;
        if (hi != 0) hi += room;
    }
    SaneAxisRange(lo, hi);
    min = lo;
    max = hi;
}

void SetAxisDecimals(ChartData& chart, int axis) {
    double min = 0, max = 1;
    chart.AxisRange(axis, min, max);
    chart.Axis(axis).decimals = AxisDecimals(min, max);
}

void ChartData::Clear() {
    *this = ChartData();
}

// ------------------------------------------------------------ drawing helpers

std::vector<std::vector<ChartPoint>> ChartRuns(const std::vector<double>& x, const std::vector<double>& y,
                                               bool steps) {
    std::vector<std::vector<ChartPoint>> runs;
    std::vector<ChartPoint> run;
    auto end = [&] {
        if (!run.empty()) runs.push_back(std::move(run));
        run.clear();
    };
    const size_t n = y.size();
    run.reserve(steps ? 2 * n : n);
    for (size_t i = 0; i < n; ++i) {
        const double xi = x.empty() ? double(i) : x[i];
        const double yi = y[i];
        if (!IsChartValue(yi) || !IsChartValue(xi)) {
            // A step holds its value up to the X of the gap, when it has one.
            if (steps && !run.empty() && IsChartValue(xi)) run.push_back({xi, run.back().y});
            end();
            continue;
        }
        if (steps && !run.empty()) run.push_back({xi, run.back().y});
        run.push_back({xi, yi});
    }
    end();
    return runs;
}

namespace {

// The pixel column of x over [xmin, xmax]: -1 left of it, columns right of it.
struct ColumnOf {
    double xmin;
    double perColumn;
    long columns;
    long operator()(double x) const {
        const double c = std::floor((x - xmin) * perColumn);
        return c < 0 ? -1L : c >= double(columns) ? columns : long(c);
    }
};

// Appends what one pixel column of pts [from, to) shows: its first, lowest,
// highest and last point, in X order.
void AppendColumn(const std::vector<ChartPoint>& pts, size_t from, size_t to, std::vector<ChartPoint>& out) {
    size_t lo = from, hi = from;
    for (size_t i = from + 1; i < to; ++i) {
        if (pts[i].y < pts[lo].y) lo = i;
        if (pts[i].y > pts[hi].y) hi = i;
    }
    const size_t keep[4] = {from, std::min(lo, hi), std::max(lo, hi), to - 1};
    size_t prev = SIZE_MAX;
    for (size_t k : keep) {
        if (k != prev) out.push_back(pts[k]);
        prev = k;
    }
}

} // namespace

std::vector<ChartPoint> DecimateRun(const std::vector<ChartPoint>& run, double xmin, double xmax,
                                    int columns) {
    columns = std::max(1, columns);
    if (run.size() <= size_t(4) * size_t(columns) + 8 || !(xmax > xmin)) return run;
    std::vector<ChartPoint> out;
    out.reserve(size_t(4) * size_t(columns) + 8);
    const ColumnOf column{xmin, double(columns) / (xmax - xmin), long(columns)};
    size_t i = 0;
    while (i < run.size()) {
        const long c = column(run[i].x);
        const size_t first = i;
        for (++i; i < run.size() && column(run[i].x) == c; ++i) {
        }
        AppendColumn(run, first, i, out);
    }
    return out;
}

std::vector<std::vector<ChartPoint>> ReduceRuns(std::vector<std::vector<ChartPoint>> runs, double xmin,
                                                double xmax, double ymin, double ymax, int columns,
                                                int rows) {
    columns = std::max(1, columns);
    const double row = (ymax - ymin) / std::max(1, rows);
    if (!(xmax > xmin) || !(row > 0) || runs.size() <= 1) {
        for (auto& run : runs)
            run = DecimateRun(run, xmin, xmax, columns);
        return runs;
    }
    const ColumnOf column{xmin, double(columns) / (xmax - xmin), long(columns)};
    // Short runs: inside the plot and within one pixel column.
    struct Short {
        long column;
        double lo, hi;
        size_t run;
    };
    std::vector<Short> shorts;
    std::vector<std::vector<ChartPoint>> out;
    std::vector<size_t> perColumn(size_t(columns), 0);
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::vector<ChartPoint>& run = runs[r];
        const long c = column(run.front().x);
        bool inOne = c >= 0 && c < columns;
        double lo = run.front().y, hi = lo;
        for (size_t i = 1; inOne && i < run.size(); ++i) {
            inOne = column(run[i].x) == c;
            lo = std::min(lo, run[i].y);
            hi = std::max(hi, run[i].y);
        }
        if (inOne) {
            shorts.push_back({c, lo, hi, r});
            ++perColumn[size_t(c)];
        }
    }
    std::vector<bool> merged(runs.size(), false);
    for (const Short& s : shorts)
        merged[s.run] = perColumn[size_t(s.column)] > 2;
    for (size_t r = 0; r < runs.size(); ++r)
        if (!merged[r]) out.push_back(DecimateRun(runs[r], xmin, xmax, columns));
    // The short runs of a crowded column: those whose values lie within a
    // pixel row of each other are drawn as one, through the first, lowest,
    // highest and last of their points.
    std::erase_if(shorts, [&](const Short& s) { return !merged[s.run]; });
    std::sort(shorts.begin(), shorts.end(), [](const Short& a, const Short& b) {
        return a.column != b.column ? a.column < b.column : a.lo < b.lo;
    });
    std::vector<ChartPoint> group;
    for (size_t i = 0; i < shorts.size();) {
        group.clear();
        double top = shorts[i].hi;
        size_t j = i;
        for (; j < shorts.size() && shorts[j].column == shorts[i].column && shorts[j].lo <= top + row; ++j) {
            top = std::max(top, shorts[j].hi);
            const std::vector<ChartPoint>& run = runs[shorts[j].run];
            group.insert(group.end(), run.begin(), run.end());
        }
        std::stable_sort(group.begin(), group.end(),
                         [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
        out.emplace_back();
        AppendColumn(group, 0, group.size(), out.back());
        i = j;
    }
    return out;
}

// ------------------------------------------------------------ texts and colours

std::vector<int> SeriesColorIndices(int firstGroup, int dataGroup, int modelCount) {
    std::vector<int> idx;
    if (firstGroup) idx.push_back(dataGroup ? 15 : 16);
    if (dataGroup) idx.push_back(0);
    for (int j = 0; j < std::max(0, modelCount); ++j)
        idx.push_back(1 + j % 14);
    return idx;
}

std::string ExpandTitleEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            // The pair is read as one: an escaped backslash before "n" stays text.
            const char c = text[i + 1];
            if (c == 'r')
                out += '\r';
            else if (c == 'n')
                out += '\n';
            else
                out.append(text, i, 2);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string TitleWithExponent(const std::string& text, int exponent) {
    if (exponent == 0) return text;
    std::string e;
    FormatIntegerWidth(exponent, e, 0);
    return text + " (x 10^" + e + ")";
}

} // namespace kv
