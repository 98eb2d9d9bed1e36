#include "output/ChartData.h"

#include <algorithm>
#include <array>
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

ChartRunSet ChartRunsFlat(const std::vector<double>& x, const std::vector<double>& y, bool steps) {
    ChartRunSet set;
    std::vector<ChartPoint>& pts = set.points;
    size_t begin = 0;
    auto end = [&] {
        if (pts.size() > begin) set.ends.push_back(pts.size());
        begin = pts.size();
    };
    const size_t n = y.size();
    pts.reserve(steps ? 2 * n : n);
    for (size_t i = 0; i < n; ++i) {
        const double xi = x.empty() ? double(i) : x[i];
        const double yi = y[i];
        const bool open = pts.size() > begin;
        if (!IsChartValue(yi) || !IsChartValue(xi)) {
            // A step holds its value up to the X of the gap, when it has one.
            if (steps && open && IsChartValue(xi)) pts.push_back({xi, pts.back().y});
            end();
            continue;
        }
        if (steps && open) pts.push_back({xi, pts.back().y});
        pts.push_back({xi, yi});
    }
    end();
    return set;
}

std::vector<std::vector<ChartPoint>> ChartRuns(const std::vector<double>& x, const std::vector<double>& y,
                                               bool steps) {
    const ChartRunSet set = ChartRunsFlat(x, y, steps);
    std::vector<std::vector<ChartPoint>> runs;
    runs.reserve(set.ends.size());
    for (size_t k = 0; k < set.ends.size(); ++k)
        runs.emplace_back(set.points.begin() + ptrdiff_t(set.Begin(k)),
                          set.points.begin() + ptrdiff_t(set.ends[k]));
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

// Appends the points at the indices of `keep` (ascending), each once.
void AppendKept(const std::vector<ChartPoint>& pts, const std::array<size_t, 4>& keep,
                std::vector<ChartPoint>& out) {
    size_t prev = SIZE_MAX;
    for (size_t k : keep) {
        if (k != prev) out.push_back(pts[k]);
        prev = k;
    }
}

// Appends what pixel columns show of pts [from, to), points in X order:
// for each column its first, lowest, highest and last point.
void DecimateRange(const std::vector<ChartPoint>& pts, size_t from, size_t to, const ColumnOf& column,
                   std::vector<ChartPoint>& out) {
    size_t i = from;
    while (i < to) {
        const long c = column(pts[i].x);
        size_t lo = i, hi = i;
        const size_t first = i;
        for (++i; i < to && column(pts[i].x) == c; ++i) {
            if (pts[i].y < pts[lo].y) lo = i;
            if (pts[i].y > pts[hi].y) hi = i;
        }
        AppendKept(pts, {first, std::min(lo, hi), std::max(lo, hi), i - 1}, out);
    }
}

} // namespace

std::vector<ChartPoint> DecimateRun(const std::vector<ChartPoint>& run, double xmin, double xmax,
                                    int columns) {
    columns = std::max(1, columns);
    if (run.size() <= size_t(4) * size_t(columns) + 8 || !(xmax > xmin)) return run;
    std::vector<ChartPoint> out;
    out.reserve(size_t(4) * size_t(columns) + 8);
    DecimateRange(run, 0, run.size(), ColumnOf{xmin, double(columns) / (xmax - xmin), long(columns)}, out);
    return out;
}

std::vector<std::vector<ChartPoint>> ReduceRuns(const ChartRunSet& set, double xmin, double xmax, double ymin,
                                                double ymax, int columns, int rows) {
    columns = std::max(1, columns);
    const std::vector<ChartPoint>& pts = set.points;
    const size_t runs = set.ends.size();
    std::vector<std::vector<ChartPoint>> out;
    const bool drawable = xmax > xmin && (ymax - ymin) / std::max(1, rows) > 0;
    const ColumnOf column{xmin, drawable ? double(columns) / (xmax - xmin) : 0.0, long(columns)};
    // A run drawn as it is, reduced to the columns when long.
    const auto keep = [&](size_t k) {
        const size_t b = set.Begin(k), e = set.ends[k];
        if (!drawable || e - b <= size_t(4) * size_t(columns) + 8) {
            out.emplace_back(pts.begin() + ptrdiff_t(b), pts.begin() + ptrdiff_t(e));
        } else {
            out.emplace_back();
            DecimateRange(pts, b, e, column, out.back());
        }
    };
    if (!drawable || runs <= 1) {
        for (size_t k = 0; k < runs; ++k)
            keep(k);
        return out;
    }
    const double row = (ymax - ymin) / std::max(1, rows);
    // Short runs: within one pixel column, their column; runs wholly left
    // or right of the plot (never seen), kHidden; others, kLong.
    constexpr int kLong = -1, kHidden = -2;
    std::vector<int> columnOf(runs, kLong);
    std::vector<size_t> perColumn(size_t(columns) + 1, 0);
    // The plot's right edge belongs to its last column: a run standing on
    // it is seen.
    const auto columnAt = [&](double x) {
        const long c = column(x);
        return c >= columns && x <= xmax ? long(columns) - 1 : c;
    };
    for (size_t k = 0; k < runs; ++k) {
        const size_t b = set.Begin(k), e = set.ends[k];
        const long c = columnAt(pts[b].x);
        bool inOne = true;
        for (size_t i = b + 1; inOne && i < e; ++i)
            inOne = columnAt(pts[i].x) == c;
        if (inOne && (c < 0 || c >= columns)) {
            columnOf[k] = kHidden;
        } else if (inOne) {
            columnOf[k] = int(c);
            ++perColumn[size_t(c)];
        }
    }
    // The short runs of a crowded column (more than two) are merged; the
    // others are drawn as they are.
    struct Short {
        double lo, hi;
        size_t run;
    };
    std::vector<size_t> start(size_t(columns) + 1, 0);
    for (size_t c = 0; c < size_t(columns); ++c)
        start[c + 1] = start[c] + (perColumn[c] > 2 ? perColumn[c] : 0);
    std::vector<Short> crowded(start[size_t(columns)]);
    std::vector<size_t> fill(start.begin(), start.end() - 1);
    for (size_t k = 0; k < runs; ++k) {
        const int c = columnOf[k];
        if (c == kHidden) continue;
        if (c < 0 || perColumn[size_t(c)] <= 2) {
            keep(k);
            continue;
        }
        const auto [lo, hi] =
            std::minmax_element(pts.begin() + ptrdiff_t(set.Begin(k)), pts.begin() + ptrdiff_t(set.ends[k]),
                                [](const ChartPoint& a, const ChartPoint& b) { return a.y < b.y; });
        crowded[fill[size_t(c)]++] = {lo->y, hi->y, k};
    }
    // In a crowded column, runs whose values lie within a pixel row of each
    // other are drawn as one, through the first, lowest, highest and last of
    // their points.
    for (size_t c = 0; c < size_t(columns); ++c) {
        const auto first = crowded.begin() + ptrdiff_t(start[c]),
                   last = crowded.begin() + ptrdiff_t(start[c + 1]);
        std::sort(first, last, [](const Short& a, const Short& b) { return a.lo < b.lo; });
        for (auto g = first; g != last;) {
            double top = g->hi;
            size_t left = SIZE_MAX, right = SIZE_MAX, lo = SIZE_MAX, hi = SIZE_MAX;
            auto h = g;
            for (; h != last && h->lo <= top + row; ++h) {
                top = std::max(top, h->hi);
                for (size_t i = set.Begin(h->run); i < set.ends[h->run]; ++i) {
                    const ChartPoint& p = pts[i];
                    if (left == SIZE_MAX || p.x < pts[left].x) left = i;
                    if (right == SIZE_MAX || p.x >= pts[right].x) right = i;
                    if (lo == SIZE_MAX || p.y < pts[lo].y) lo = i;
                    if (hi == SIZE_MAX || p.y > pts[hi].y) hi = i;
                }
            }
            std::array<size_t, 4> kept{left, lo, hi, right};
            std::sort(kept.begin() + 1, kept.begin() + 3,
                      [&](size_t a, size_t b) { return pts[a].x < pts[b].x; });
            out.emplace_back();
            AppendKept(pts, kept, out.back());
            g = h;
        }
    }
    return out;
}

std::vector<std::vector<ChartPoint>> ReduceRuns(const std::vector<std::vector<ChartPoint>>& runs, double xmin,
                                                double xmax, double ymin, double ymax, int columns,
                                                int rows) {
    ChartRunSet set;
    for (const auto& run : runs) {
        set.points.insert(set.points.end(), run.begin(), run.end());
        if (!run.empty()) set.ends.push_back(set.points.size());
    }
    return ReduceRuns(set, xmin, xmax, ymin, ymax, columns, rows);
}

// ------------------------------------------------------------ whole-number ranges

WholeColumns SplitWholeNumbers(double first, double last, int columns) {
    WholeColumns w;
    if (!std::isfinite(first) || !std::isfinite(last) || first != std::floor(first) ||
        last != std::floor(last) || last < first)
        return w;
    const double count = last - first + 1.0;
    w.first = first;
    w.last = last;
    w.per = std::max(1.0, std::ceil(count / double(std::max(1, columns))));
    w.count = long(std::ceil(count / w.per));
    return w;
}

std::vector<double> MonotoneColumnPoints(double first, double last, int columns) {
    const WholeColumns w = SplitWholeNumbers(first, last, columns);
    std::vector<double> out;
    if (w.count == 0) return out;
    if (w.last - w.first + 1.0 <= 2.0 * double(std::max(1, columns))) {
        out.reserve(size_t(w.last - w.first + 1.0));
        for (double x = w.first; x <= w.last; x += 1.0)
            out.push_back(x);
        return out;
    }
    out.reserve(2 * size_t(w.count));
    for (long c = 0; c < w.count; ++c) {
        out.push_back(w.Begin(c));
        if (w.End(c) > w.Begin(c)) out.push_back(w.End(c));
    }
    return out;
}

namespace {

// The smallest whole number of [lo, hi] where holds() is true, given that it
// is false up to some point and true from there, and true at hi.
template <class Holds> double FirstHolding(double lo, double hi, Holds&& holds) {
    while (lo < hi) {
        const double mid = std::floor(lo + (hi - lo) / 2.0);
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1.0;
    }
    return hi;
}

// The whole number of the largest mass in [a, b] of a mass that rises to one
// peak and falls, its tails possibly 0.  hint: a whole number of the column
// with a mass above 0, or NaN.
double ColumnPeak(double a, double b, const std::function<double(double)>& mass, double hint) {
    if (b - a < 4.0) {
        double best = a, top = mass(a);
        for (double x = a + 1.0; x <= b; x += 1.0)
            if (const double v = mass(x); v > top) {
                top = v;
                best = x;
            }
        return best;
    }
    double pa = mass(a), pb = mass(b);
    // Within [l, r] the mass is above 0 (where it is anywhere in the column).
    double l = a, r = b;
    if (!(pa > 0.0) || !(pb > 0.0)) {
        double inside = NAN;
        if (pa > 0.0)
            inside = a;
        else if (pb > 0.0)
            inside = b;
        else if (hint >= a && hint <= b && mass(hint) > 0.0)
            inside = hint;
        else if (mass(b - 1.0) > 0.0)
            inside = b - 1.0;
        else if (mass(a + 1.0) > 0.0)
            inside = a + 1.0;
        if (std::isnan(inside)) return a; // nothing to show here
        if (!(pa > 0.0)) l = FirstHolding(a, inside, [&](double x) { return mass(x) > 0.0; });
        if (!(pb > 0.0)) r = -FirstHolding(-b, -inside, [&](double x) { return mass(-x) > 0.0; });
        pa = mass(l);
        pb = mass(r);
    }
    if (r - l < 2.0) return pb > pa ? r : l;
    const bool risesAtLeft = mass(l + 1.0) > pa;
    const bool risesAtRight = pb > mass(r - 1.0);
    if (!risesAtLeft) return risesAtRight && pb > pa ? r : l;
    if (risesAtRight) return r;
    // It rises from l and falls to r: the peak is the first whole number
    // after which it no longer rises.
    return FirstHolding(l + 1.0, r - 1.0, [&](double x) { return !(mass(x + 1.0) > mass(x)); });
}

} // namespace

std::vector<double> PeakColumnPoints(double first, double last, const std::function<double(double)>& mass,
                                     double peakHint, int columns) {
    const WholeColumns w = SplitWholeNumbers(first, last, columns);
    std::vector<double> out;
    if (w.count == 0) return out;
    if (w.last - w.first + 1.0 <= 2.0 * double(std::max(1, columns)))
        return MonotoneColumnPoints(first, last, columns);
    out.reserve(3 * size_t(w.count));
    const bool unimodal = !std::isnan(peakHint);
    for (long c = 0; c < w.count; ++c) {
        const double a = w.Begin(c), b = w.End(c);
        double peak = a;
        if (unimodal) {
            peak = ColumnPeak(a, b, mass, peakHint);
        } else {
            double top = mass(a);
            for (double x = a + 1.0; x <= b; x += 1.0)
                if (const double v = mass(x); v > top) {
                    top = v;
                    peak = x;
                }
        }
        out.push_back(a);
        if (peak > a && peak < b) out.push_back(peak);
        if (b > a) out.push_back(b);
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
