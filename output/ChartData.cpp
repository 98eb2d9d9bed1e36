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
    a.stepLabelAt.clear();
    for (size_t i = 0; i < layout.labels.size(); ++i)
        a.stepLabels[int(i)] = layout.labels[i];
    if (layout.endLabel >= 0) a.stepLabelAt[layout.endLabel] = layout.max;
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

double CellsPerUnit(double min, double max, int cells) {
    if (cells < 1 || !std::isfinite(min) || !std::isfinite(max)) return 0.0;
    const double span = max - min;
    if (!(span > 0) || !std::isfinite(span)) return 0.0;
    const double k = double(cells) / span;
    return std::isfinite(k) && k > 0 ? k : 0.0;
}

long CellOf(double v, double min, double perCell, long cells) {
    const double c = (v - min) * perCell;
    // NaN (a NaN value, or a scale refused by CellsPerUnit) and values left
    // of the span: -1; never converted.  From 0 on, the whole part is the
    // floor.
    if (!(c >= 0)) return -1;
    return c >= double(cells) ? cells : long(c);
}

std::vector<double> BarColumnTops(const std::vector<double>& left, const std::vector<double>& right,
                                  const std::vector<double>& top, double xmin, double xmax, int columns) {
    const double k = CellsPerUnit(xmin, xmax, columns);
    if (!(k > 0)) return {};
    std::vector<double> tops(size_t(columns), kChartGap);
    const size_t n = std::min({left.size(), right.size(), top.size()});
    for (size_t i = 0; i < n; ++i) {
        if (!IsChartValue(left[i]) || !IsChartValue(right[i]) || !IsChartValue(top[i])) continue;
        // The columns the bar reaches into, clipped to the span.
        const long a = std::max(CellOf(left[i], xmin, k, columns), 0L);
        const long b = std::min(CellOf(right[i], xmin, k, columns), long(columns) - 1);
        for (long c = a; c <= b; ++c) {
            double& t = tops[size_t(c)];
            if (!(t >= top[i])) t = top[i];
        }
    }
    return tops;
}

std::vector<double> FewerColumnTops(const std::vector<double>& tops, int columns) {
    if (columns < 1 || tops.empty()) return {};
    if (size_t(columns) >= tops.size()) return tops;
    std::vector<double> out(size_t(columns), kChartGap);
    for (size_t i = 0; i < tops.size(); ++i) {
        // Column i of tops.size() lies in column floor(i columns / size) of the fewer.
        const size_t c = i * size_t(columns) / tops.size();
        if (IsChartValue(tops[i]) && !(out[c] >= tops[i])) out[c] = tops[i];
    }
    return out;
}

std::vector<ChartPoint> ColumnTopsOutline(const std::vector<double>& tops, double xmin, double xmax,
                                          double base) {
    std::vector<ChartPoint> out;
    if (tops.empty() || !(xmax > xmin)) return out;
    const double width = (xmax - xmin) / double(tops.size());
    const auto edge = [&](size_t c) { return xmin + double(c) * width; };
    double level = base;
    out.push_back({xmin, base});
    for (size_t c = 0; c < tops.size(); ++c) {
        const double t = IsChartValue(tops[c]) ? tops[c] : base;
        if (t == level) continue;
        out.push_back({edge(c), level});
        out.push_back({edge(c), t});
        level = t;
    }
    out.push_back({xmax, level});
    if (level != base) out.push_back({xmax, base});
    return out;
}

namespace {

// The pixel column of x over [xmin, xmax]: -1 left of it, columns right of it.
struct ColumnOf {
    double xmin;
    double perColumn;
    long columns;
    long operator()(double x) const { return CellOf(x, xmin, perColumn, columns); }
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

// The vertices of a line's runs, as ChartRunsFlat makes them, handed one by
// one to sink.Point and each run's end to sink.End, without an array of them.
template <class Sink>
void VisitRuns(const std::vector<double>& x, const std::vector<double>& y, bool steps, Sink& sink) {
    bool open = false;
    double last = 0;
    const size_t n = y.size();
    for (size_t i = 0; i < n; ++i) {
        const double xi = x.empty() ? double(i) : x[i];
        const double yi = y[i];
        if (!IsChartValue(yi) || !IsChartValue(xi)) {
            // A step holds its value up to the X of the gap, when it has one.
            if (steps && open && IsChartValue(xi)) sink.Point({xi, last});
            if (open) sink.End();
            open = false;
            continue;
        }
        if (steps && open) sink.Point({xi, last});
        sink.Point({xi, yi});
        open = true;
        last = yi;
    }
    if (open) sink.End();
}

template <class Sink> void VisitRuns(const ChartRunSet& set, Sink& sink) {
    for (size_t k = 0; k < set.ends.size(); ++k) {
        if (set.ends[k] == set.Begin(k)) continue;
        for (size_t i = set.Begin(k); i < set.ends[k]; ++i)
            sink.Point(set.points[i]);
        sink.End();
    }
}

// A point of a run with its place in the whole line (ties go by it).
struct Kept {
    ChartPoint p;
    size_t at;
};

// A run within one crowded pixel column, or runs of it merged: the range of
// their values and their first (leftmost), lowest, highest and last
// (rightmost) points.
struct Short {
    double lo, hi;
    Kept left, low, high, right;
};

Short Merged(const Short& a, const Short& b) {
    const auto before = [](const Kept& u, const Kept& v) { return u.at < v.at; };
    Short m = a;
    m.lo = std::min(a.lo, b.lo);
    m.hi = std::max(a.hi, b.hi);
    if (b.left.p.x < a.left.p.x || (b.left.p.x == a.left.p.x && before(b.left, a.left))) m.left = b.left;
    if (b.right.p.x > a.right.p.x || (b.right.p.x == a.right.p.x && before(a.right, b.right)))
        m.right = b.right;
    if (b.low.p.y < a.low.p.y || (b.low.p.y == a.low.p.y && before(b.low, a.low))) m.low = b.low;
    if (b.high.p.y > a.high.p.y || (b.high.p.y == a.high.p.y && before(b.high, a.high))) m.high = b.high;
    return m;
}

// The runs of a crowded column, merged where their values come within a
// pixel row of each other: groups kept in order of their values, each apart
// from the next by more than a row.  A run joins every group it comes within
// a row of (those merged into one), else stands as a group of its own; which
// runs end up together does not hang on the order they come in.
void AddWithinRows(std::vector<Short>& groups, const Short& run, double row) {
    const auto first = std::partition_point(groups.begin(), groups.end(),
                                            [&](const Short& g) { return g.hi + row < run.lo; });
    auto last = first;
    Short merged = run;
    for (; last != groups.end() && last->lo <= run.hi + row; ++last)
        merged = Merged(merged, *last);
    if (first == last) {
        groups.insert(first, run);
        return;
    }
    *first = merged;
    groups.erase(first + 1, last);
}

// The reduction of ReduceRuns over runs that stream in once.  A run within
// one pixel column joins its column's groups (AddWithinRows) and, while the
// column holds no more than two such runs, is also kept as it is; at the end
// a crowded column (more than two) gives its groups, another its runs.
// Memory: the runs kept, per column its groups and at most two runs, and the
// run being read.
class RunReducer {
public:
    RunReducer(double xmin, double xmax, double ymin, double ymax, int columns, int rows)
        : m_columns(std::max(1, columns)), m_column{xmin, CellsPerUnit(xmin, xmax, std::max(1, columns)),
                                                    long(std::max(1, columns))},
          m_xmax(xmax), m_row((ymax - ymin) / std::max(1, rows)), m_limit(size_t(4) * size_t(m_columns) + 8) {
        m_drawable = m_column.perColumn > 0 && m_row > 0 && std::isfinite(m_row);
        m_perColumn.assign(size_t(m_columns), 0);
        m_groups.resize(size_t(m_columns));
        m_alone.resize(size_t(m_columns));
    }

    // ---- the sink of the visit
    void Point(ChartPoint p) {
        const long c = ColumnAt(p.x);
        if (m_count == 0) {
            m_first = c;
            m_inOne = true;
            m_left = m_low = m_high = m_right = {p, m_at};
        } else {
            m_inOne = m_inOne && c == m_first;
            if (p.x < m_left.p.x) m_left = {p, m_at};
            if (p.x >= m_right.p.x) m_right = {p, m_at};
            if (p.y < m_low.p.y) m_low = {p, m_at};
            if (p.y > m_high.p.y) m_high = {p, m_at};
        }
        ++m_count;
        ++m_at;
        m_run.push_back(p);
        // A long run is reduced as it comes, so that it never holds much
        // more than its columns' points.
        if (m_drawable && m_run.size() > 2 * m_limit + 64) Decimate();
    }
    void End() {
        if (m_count == 0) return;
        const size_t seq = m_runs++;
        const bool inside = m_first >= 0 && m_first < m_columns;
        if (!m_drawable) {
            Keep(m_out, seq);
        } else if (m_inOne && !inside) {
            // Wholly left or right of the plot: never seen.
        } else if (m_inOne) {
            const size_t c = size_t(m_first);
            AddWithinRows(m_groups[c], {m_low.p.y, m_high.p.y, m_left, m_low, m_high, m_right}, m_row);
            if (++m_perColumn[c] <= 2) {
                if (m_run.size() > m_limit) Decimate();
                m_alone[c].push_back({seq, m_run});
            } else {
                m_alone[c].clear();
                m_alone[c].shrink_to_fit();
            }
        } else {
            if (m_run.size() > m_limit) Decimate();
            Keep(m_out, seq);
        }
        m_count = 0;
        m_run.clear();
    }

    ChartRunSet Finish() {
        // The runs kept and those alone in their column, in the line's order.
        std::vector<std::pair<size_t, const std::vector<ChartPoint>*>> alone;
        for (size_t c = 0; c < m_alone.size(); ++c)
            if (m_perColumn[c] <= 2)
                for (const Alone& a : m_alone[c])
                    alone.emplace_back(a.seq, &a.points);
        std::sort(alone.begin(), alone.end());
        ChartRunSet out;
        out.points.reserve(m_out.points.size() + alone.size() * 4);
        size_t k = 0;
        for (const auto& [seq, points] : alone) {
            for (; k < m_out.ends.size() && m_seq[k] < seq; ++k)
                Append(out, m_out.Begin(k), m_out.ends[k]);
            out.points.insert(out.points.end(), points->begin(), points->end());
            out.ends.push_back(out.points.size());
        }
        for (; k < m_out.ends.size(); ++k)
            Append(out, m_out.Begin(k), m_out.ends[k]);
        // The groups of the crowded columns.
        for (size_t c = 0; c < m_groups.size(); ++c) {
            if (m_perColumn[c] <= 2) continue;
            for (const Short& g : m_groups[c]) {
                std::array<Kept, 4> kept{g.left, g.low, g.high, g.right};
                std::sort(kept.begin() + 1, kept.begin() + 3,
                          [](const Kept& a, const Kept& b) { return a.p.x < b.p.x; });
                size_t prev = SIZE_MAX;
                for (const Kept& kk : kept) {
                    if (kk.at != prev) out.points.push_back(kk.p);
                    prev = kk.at;
                }
                out.ends.push_back(out.points.size());
            }
        }
        return out;
    }

private:
    struct Alone {
        size_t seq;
        std::vector<ChartPoint> points;
    };
    // The plot's right edge belongs to its last column: a run standing on
    // it is seen.
    long ColumnAt(double x) const {
        const long c = m_column(x);
        return c >= m_columns && x <= m_xmax ? long(m_columns) - 1 : c;
    }
    void Decimate() {
        std::vector<ChartPoint> d;
        d.reserve(m_limit);
        DecimateRange(m_run, 0, m_run.size(), m_column, d);
        m_run.swap(d);
    }
    void Keep(ChartRunSet& to, size_t seq) {
        to.points.insert(to.points.end(), m_run.begin(), m_run.end());
        to.ends.push_back(to.points.size());
        m_seq.push_back(seq);
    }
    void Append(ChartRunSet& to, size_t from, size_t end) const {
        to.points.insert(to.points.end(), m_out.points.begin() + ptrdiff_t(from),
                         m_out.points.begin() + ptrdiff_t(end));
        to.ends.push_back(to.points.size());
    }

    long m_columns;
    ColumnOf m_column;
    double m_xmax;
    double m_row;
    size_t m_limit; // a run of more points is reduced to its columns
    bool m_drawable = false;
    std::vector<size_t> m_perColumn;          // runs within each column
    std::vector<std::vector<Short>> m_groups; // per column
    std::vector<std::vector<Alone>> m_alone;  // per column, while it holds at most two runs
    size_t m_runs = 0;                        // runs read
    std::vector<size_t> m_seq;                // per run of m_out, its place among the runs read
    // The run being read.
    size_t m_count = 0;
    size_t m_at = 0; // points read so far
    long m_first = 0;
    bool m_inOne = true;
    Kept m_left{}, m_low{}, m_high{}, m_right{};
    std::vector<ChartPoint> m_run;
    ChartRunSet m_out; // the runs kept as they come
};

template <class Source>
ChartRunSet Reduce(const Source& visit, double xmin, double xmax, double ymin, double ymax, int columns,
                   int rows) {
    RunReducer r(xmin, xmax, ymin, ymax, columns, rows);
    visit(r);
    return r.Finish();
}

} // namespace

std::vector<ChartPoint> DecimateRun(const std::vector<ChartPoint>& run, double xmin, double xmax,
                                    int columns) {
    columns = std::max(1, columns);
    const double perColumn = CellsPerUnit(xmin, xmax, columns);
    if (run.size() <= size_t(4) * size_t(columns) + 8 || !(perColumn > 0)) return run;
    std::vector<ChartPoint> out;
    out.reserve(size_t(4) * size_t(columns) + 8);
    DecimateRange(run, 0, run.size(), ColumnOf{xmin, perColumn, long(columns)}, out);
    return out;
}

ChartRunSet ReduceRunsFlat(const ChartRunSet& set, double xmin, double xmax, double ymin, double ymax,
                           int columns, int rows) {
    return Reduce([&](RunReducer& r) { VisitRuns(set, r); }, xmin, xmax, ymin, ymax, columns, rows);
}

ChartRunSet ReduceLine(const std::vector<double>& x, const std::vector<double>& y, bool steps, double xmin,
                       double xmax, double ymin, double ymax, int columns, int rows) {
    if (!x.empty() && x.size() != y.size()) return {};
    return Reduce([&](RunReducer& r) { VisitRuns(x, y, steps, r); }, xmin, xmax, ymin, ymax, columns, rows);
}

std::vector<std::vector<ChartPoint>> ReduceRuns(const ChartRunSet& set, double xmin, double xmax, double ymin,
                                                double ymax, int columns, int rows) {
    const ChartRunSet flat = ReduceRunsFlat(set, xmin, xmax, ymin, ymax, columns, rows);
    std::vector<std::vector<ChartPoint>> out;
    out.reserve(flat.ends.size());
    for (size_t k = 0; k < flat.ends.size(); ++k)
        out.emplace_back(flat.points.begin() + ptrdiff_t(flat.Begin(k)),
                         flat.points.begin() + ptrdiff_t(flat.ends[k]));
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
    if (!std::isfinite(count)) return w;
    w.first = first;
    w.last = last;
    w.per = std::max(1.0, std::ceil(count / double(std::max(1, columns))));
    w.count = long(std::ceil(count / w.per));
    return w;
}

namespace {

// The whole number after x: x + 1, or from 2^53 on (where doubles are whole
// numbers two or more apart) the next double.
double NextWhole(double x) {
    const double next = x + 1.0;
    return next > x ? next : std::nextafter(x, INFINITY);
}

// Appends x unless it is not above the last one kept: beyond 2^53 the
// column ends of a range can round onto each other.
void AppendAscending(std::vector<double>& out, double x) {
    if (out.empty() || x > out.back()) out.push_back(x);
}

// The most halvings of a search: enough to cross the doubles' whole range.
constexpr int kMostHalvings = 2200;
// The most whole numbers a mass without a peak hint is asked at one by one.
constexpr double kMostAskedOneByOne = 0x1p32;

} // namespace

std::vector<double> MonotoneColumnPoints(double first, double last, int columns) {
    const WholeColumns w = SplitWholeNumbers(first, last, columns);
    std::vector<double> out;
    if (w.count == 0) return out;
    if (w.last - w.first + 1.0 <= 2.0 * double(std::max(1, columns))) {
        // At most 2 columns of whole numbers, counted: from 2^53 on not each
        // is a double, and stepping by 1 would not move.
        const long n = long(w.last - w.first + 1.0);
        out.reserve(size_t(n));
        for (long i = 0; i < n; ++i)
            AppendAscending(out, std::min(w.first + double(i), w.last));
        return out;
    }
    out.reserve(2 * size_t(w.count));
    for (long c = 0; c < w.count; ++c) {
        AppendAscending(out, w.Begin(c));
        AppendAscending(out, w.End(c));
    }
    return out;
}

namespace {

// The smallest whole number of [lo, hi] where holds() is true, given that it
// is false up to some point and true from there, and true at hi.
template <class Holds> double FirstHolding(double lo, double hi, Holds&& holds) {
    for (int i = 0; i < kMostHalvings && lo < hi; ++i) {
        double mid = std::floor(lo + (hi - lo) / 2.0);
        // Neighbouring doubles beyond 2^53: the midpoint rounds onto an end.
        if (!(mid < hi)) mid = lo;
        if (holds(mid))
            hi = mid;
        else
            lo = NextWhole(mid);
    }
    return hi;
}

// The whole number of the largest mass of a..b (a few of them), asked at each.
double LargestOf(double a, double b, const std::function<double(double)>& mass) {
    double best = a, top = mass(a);
    for (double x = NextWhole(a); x <= b; x = NextWhole(x))
        if (const double v = mass(x); v > top) {
            top = v;
            best = x;
        }
    return best;
}

// The whole number of the largest mass in [a, b] of a mass that rises to one
// peak and falls, its tails possibly 0.  hint: a whole number of the column
// with a mass above 0, or NaN.
double ColumnPeak(double a, double b, const std::function<double(double)>& mass, double hint) {
    if (b - a < 4.0) return LargestOf(a, b, mass);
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
    // A mass taken as it comes is asked at every whole number, up to
    // kMostAskedOneByOne of them: a wider range is searched as one that
    // rises to a peak and falls.
    const bool unimodal = !std::isnan(peakHint) || w.last - w.first >= kMostAskedOneByOne;
    for (long c = 0; c < w.count; ++c) {
        const double a = w.Begin(c), b = w.End(c);
        const double peak = unimodal ? ColumnPeak(a, b, mass, peakHint) : LargestOf(a, b, mass);
        AppendAscending(out, a);
        if (peak > a && peak < b) AppendAscending(out, peak);
        AppendAscending(out, b);
    }
    return out;
}

ColumnDecimator::ColumnDecimator(double xmin, double xmax, int columns)
    : m_xmin(xmin), m_perColumn(CellsPerUnit(xmin, xmax, std::max(1, columns))),
      m_columns(std::max(1, columns)) {}

void ColumnDecimator::Add(ChartPoint p) {
    m_points.push_back(p);
    if (m_perColumn > 0 && m_points.size() > size_t(8) * size_t(m_columns) + 64) Decimate();
}

std::vector<ChartPoint> ColumnDecimator::Take() {
    if (m_points.size() > size_t(4) * size_t(m_columns) + 8 && m_perColumn > 0) Decimate();
    return std::move(m_points);
}

void ColumnDecimator::Decimate() {
    std::vector<ChartPoint> d;
    d.reserve(size_t(4) * size_t(m_columns) + 8);
    DecimateRange(m_points, 0, m_points.size(), ColumnOf{m_xmin, m_perColumn, long(m_columns)}, d);
    m_points.swap(d);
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
