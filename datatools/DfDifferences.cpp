/*
 * Turns several data sets into piecewise linear empirical distribution functions and compares them
 * as charts, a table and box-plot summaries. MakeSetFunctions comes first: its functions and
 * common range feed ComputeSetDfDifferences and both plot builders, which evaluate the functions
 * on evenly spaced grids from SetGrid. Function 0 is the reference, so entry c - 1 of the
 * difference vectors belongs to function c. The differences plot needs the functions and the
 * computed differences together, while the table needs the differences alone. The box-plot
 * summaries take their numbers straight from the samples.
 */
#include "datatools/DfDifferences.h"

#include <algorithm>
#include <cmath>

#include "core/EngineContext.h"
#include "core/Sample.h"
#include "output/ValueLegend.h"

namespace kv {

// ------------------------------------------------------------ the function

EmpiricalCdf::EmpiricalCdf(std::span<const double> sorted) {
    const size_t n = sorted.size();
    if (n == 0) return;
    const double last = n > 1 ? double(n - 1) : 1.0;
    // Each array allocated once at its size: grown value by value it would
    // copy itself some twenty times at 100,000 values and leave the
    // allocator a trail of blocks of every size on the way.
    size_t distinct = 1;
    // Only neighbours are compared, so the input must be ascending for equal values to be merged.
    for (size_t j = 1; j < n; ++j)
        if (sorted[j] != sorted[j - 1]) ++distinct;
    m_x.reserve(distinct);
    m_p.reserve(distinct);
    for (size_t j = 0; j < n; ++j) {
        // A tie group is represented by its last member.
        if (j + 1 < n && sorted[j + 1] == sorted[j]) continue;
        m_x.push_back(sorted[j]);
        // The values 2, 3, 3, 7 give the points (2, 0), (3, 2/3) and (7, 1). A tie at the smallest
        // value makes the first height greater than 0, so the function jumps there.
        m_p.push_back(n > 1 ? double(j) / last : 1.0);
    }
}

// A sample without observations gives an empty function, which evaluates to 0 everywhere.
EmpiricalCdf::EmpiricalCdf(const uCSample& sample)
    : EmpiricalCdf(sample.HasObservations()
                       ? std::span<const double>(sample.m_pValues, size_t(sample.m_nCount))
                       : std::span<const double>()) {}

double EmpiricalCdf::operator()(double x) const {
    // These two returns also guard the interpolation below: x is then at or above the first point
    // and below the last, so both m_x[i] and m_x[i + 1] exist.
    if (m_x.empty() || x < m_x.front()) return 0.0;
    if (x >= m_x.back()) return 1.0;
    // m_x[i] <= x < m_x[i + 1]
    const size_t i = size_t(std::upper_bound(m_x.begin(), m_x.end(), x) - m_x.begin()) - 1;
    // The points are strictly ascending, so the divisor is not 0. With the points (2, 0), (3,
    // 2/3), (7, 1) and x = 5, i is 1, t is 0.5 and the result is 5/6.
    const double t = (x - m_x[i]) / (m_x[i + 1] - m_x[i]);
    return m_p[i] + t * (m_p[i + 1] - m_p[i]);
}

// ------------------------------------------------------------ the sets

SetFunctions MakeSetFunctions(std::span<const uCSample* const> sets, std::span<const std::string> names) {
    SetFunctions f;
    bool first = true;
    for (size_t j = 0; j < sets.size(); ++j) {
        const uCSample& s = *sets[j];
        f.names.push_back(j < names.size() ? names[j] : s.m_strName);
        // Added before the test for observations, so that an empty set keeps its place and names,
        // functions and sets share one index.
        f.functions.emplace_back(s);
        if (j == 0) f.badLimit = s.m_evalBadLimit;
        if (!s.HasObservations()) continue;
        // The range starts from the first set that has observations, not from set 0, so an empty
        // set does not pull it towards its own limits. With no observations at all it stays 0 to
        // 0.
        f.rangeMin = first ? s.m_min : std::min(f.rangeMin, s.m_min);
        f.rangeMax = first ? s.m_max : std::max(f.rangeMax, s.m_max);
        first = false;
    }
    return f;
}

std::vector<double> SetGrid(const SetFunctions& f, int count, int divisions) {
    std::vector<double> x(size_t(std::max(count, 0)));
    const double step = (f.rangeMax - f.rangeMin) / double(std::max(divisions, 1));
    // Each point is computed from its index, so rounding errors do not add up. The range 0 to 10
    // with 500 points and 500 divisions has steps of 0.02 and ends at 9.98; reaching rangeMax
    // takes one point more than divisions.
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = f.rangeMin + double(i) * step;
    return x;
}

DFDifferences ComputeSetDfDifferences(const SetFunctions& f, ProgressSink* progress) {
    DFDifferences d;
    d.badLimit = f.badLimit;
    if (f.functions.empty()) return d;
    const std::vector<double> grid = SetGrid(f, kSetDifferencesGrid, kSetDifferencesGrid);
    const EmpiricalCdf& current = f.functions.front();
    // The reference function is evaluated once per grid point here and reused for every compared
    // set.
    std::vector<double> f0(grid.size());
    std::transform(grid.begin(), grid.end(), f0.begin(), [&](double x) { return current(x); });
    for (size_t c = 1; c < f.functions.size(); ++c) {
        const EmpiricalCdf& other = f.functions[c];
        // Differences of two values between 0 and 1 lie in -1 to 1, so the first grid point
        // replaces these starting extremes or equals them.
        double lo = 1.0, hi = -1.0, sum = 0.0;
        for (size_t j = 0; j < grid.size(); ++j) {
            const double v = other(grid[j]) - f0[j];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += std::fabs(v);
        }
        d.names.push_back(f.names[c]);
        d.minimum.push_back(lo);
        d.maximum.push_back(hi);
        d.meanAbsolute.push_back(sum / double(kSetDifferencesGrid));
        if (progress) progress->Step();
    }
    return d;
}

namespace {

// Unit 1 of the function windows: 0 proportions, anything else percentages.
double FunctionUnitFactor(int unit) {
    return unit == 0 ? 1.0 : 100.0;
}

void PutFunctionAxes(ChartData& c, const SetFunctions& f, const ChartTexts& texts, int unit) {
    // The X labels carry their power of ten ("142e4"): the title takes none.
    ScaleXAxis(c, f.rangeMin, f.rangeMax, 1);
    // The clamp keeps the third text number within 3 to 5 for whatever unit the layout holds.
    SetChartTitles(c, texts, 1, 2, 3 + std::clamp(unit, 0, 2), 0, 0);
    c.m_bLegend = true;
}

} // namespace

ChartData BuildSetFunctionPlot(const SetFunctions& f, bool survival, const ChartTexts& texts) {
    const int unit = texts.Unit(1);
    const double s = FunctionUnitFactor(unit);
    const int sets = f.Sets();
    const std::vector<double> x = SetGrid(f, kSetFunctionPoints, kSetFunctionPoints - 1);
    ChartData c;
    c.OpenXYData(sets, int(x.size()));
    c.SetChartType(ChartType::Lines);
    SetSeriesColors(c, texts.colors, 0, 1, sets - 1);
    for (int j = 0; j < sets; ++j) {
        const EmpiricalCdf& F = f.functions[size_t(j)];
        for (size_t i = 0; i < x.size(); ++i) {
            // The cap keeps interpolation rounding from pushing F above 1, which would make S(x)
            // slightly negative.
            const double v = std::min(F(x[i]), 1.0);
            c.SetXValue(j, int(i), x[i]);
            c.SetValue(j, int(i), s * (survival ? 1.0 - v : v));
        }
        c.SetSeriesLegend(j, f.names[size_t(j)]);
    }
    PutFunctionAxes(c, f, texts, unit);
    ProbabilityValueAxis(c, s);
    return c;
}

ChartData BuildSetDifferencesPlot(const SetFunctions& f, const DFDifferences& d, const ChartTexts& texts) {
    const int unit = texts.Unit(1);
    const double s = FunctionUnitFactor(unit);
    const int m = std::max(f.Sets() - 1, 0);
    const std::vector<double> x = SetGrid(f, kSetDifferencesPoints, kSetDifferencesPoints);
    ChartData c;
    c.OpenXYData(m, int(x.size()));
    c.SetChartType(ChartType::Lines);
    SetSeriesColors(c, texts.colors, 0, 0, m);
    // The half-range of a one-set differences plot: extremes, bad limit, 0.2.
    double h = DFDifferencesRange(d);
    // With no set to compare, this also keeps front() from being called on an empty list.
    if (m > 0) {
        const EmpiricalCdf& current = f.functions.front();
        for (int c1 = 0; c1 < m; ++c1) {
            const EmpiricalCdf& other = f.functions[size_t(c1) + 1];
            for (size_t i = 0; i < x.size(); ++i) {
                const double v = other(x[i]) - current(x[i]);
                // The plot's grid is finer than the one behind d, so it can meet a larger
                // difference; widening h keeps every curve inside the axis.
                h = std::max(h, std::fabs(v));
                c.SetXValue(c1, int(i), x[i]);
                c.SetValue(c1, int(i), s * v);
            }
            const double mean = size_t(c1) < d.meanAbsolute.size() ? d.meanAbsolute[size_t(c1)] : 0.0;
            c.SetSeriesLegend(c1, ModelValueLegend(texts.Text(7), f.names[size_t(c1) + 1], s * mean, 0));
        }
    }
    PutFunctionAxes(c, f, texts, unit);
    // h is still a proportion here and takes the unit's factor only now: h = 0.2 in percentages
    // gives an axis from -22 to 22.
    ScaleYAxis(c, -1.1 * s * h, 1.1 * s * h, 0, 1, 0);
    return c;
}

ReportTable BuildSetDifferencesTable(const DFDifferences& d, const ReportTexts& texts, int unit) {
    SetErrorRows rows;
    rows.names = d.names;
    rows.mean = d.meanAbsolute;
    // Extremes of -0.3 and 0.1 give 0.3. Both vectors must have the same length, as
    // ComputeSetDfDifferences leaves them.
    for (size_t c = 0; c < d.minimum.size(); ++c)
        rows.largest.push_back(std::max(std::fabs(d.minimum[c]), std::fabs(d.maximum[c])));
    const int u = unit == 0 ? 0 : 1;
    return BuildSetErrorRowsTable(rows, texts, u, FunctionUnitFactor(u));
}

// ------------------------------------------------------------ box plots

SetBoxSummaries MakeSetBoxSummaries(std::span<const uCSample* const> sets, std::span<const std::string> names,
                                    ProgressSink* progress) {
    SetBoxSummaries b;
    for (size_t j = 0; j < sets.size(); ++j) {
        const uCSample& s = *sets[j];
        // The values of all sets go into one flat list without separators, so the order of these
        // three insertions is what tells a reader which value is which.
        b.values.push_back(s.m_min);
        b.values.insert(b.values.end(), std::begin(s.m_letterValues), std::end(s.m_letterValues));
        b.values.push_back(s.m_max);
        b.names.push_back(j < names.size() ? names[j] : s.m_strName);
        b.min = j == 0 ? s.m_min : std::min(b.min, s.m_min);
        b.max = j == 0 ? s.m_max : std::max(b.max, s.m_max);
        if (!s.m_bIntegerValued) b.continuous = 1;
        if (progress) progress->Step();
    }
    return b;
}

} // namespace kv
