/*
 * Turns a data set into proportions per histogram cell and rewrites rows of model values as errors
 * against them. The grid is settled first, because the end points and the length of the
 * proportions follow from it. The error transforms work in place, so a row's two outer cells give
 * way to summary values.
 */
#include "datatools/HistogramCells.h"

#include <algorithm>
#include <cmath>

#include "core/IntervalProbabilities.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"

namespace kv {

bool HistogramCells::AnyInside() const {
    if (proportions.size() < 2) return false;
    // Rounding recovers the whole count outside the grid, since a sum such as 1/3 + 2/3 may miss 1
    // slightly.
    return std::floor(double(n) * (proportions.front() + proportions.back()) + 0.5) != double(n);
}

HistogramCells CountHistogramCells(const uCSample& sample, const HistogramGrid& grid, bool integerForm) {
    HistogramCells b;
    b.integerForm = integerForm;
    b.grid = integerForm ? HistogramGrid{double(RoundedInt(grid.first)), double(RoundedInt(grid.width)),
                                         grid.intervals}
                         : grid;
    b.grid.intervals = std::clamp(b.grid.intervals, 1, kHistogramMaxIntervals);
    b.n = sample.m_nCount;
    b.ends = HistogramEndpoints(b.grid.first, b.grid.width, b.grid.intervals);
    b.proportions.assign(b.ends.size(), 0.0);
    double largest = 0.0;
    ComputeIntervalProportions(sample, b.ends, b.proportions, &largest);
    b.largestProportion = std::max(0.0, largest);
    return b;
}

namespace {

// Model value r against sample value p: r - p, exactly 0 when they agree
// within 1e-8 relative to r.
double IntervalError(double r, double p) {
    return RelativeDiffers(r, p) ? r - p : 0.0;
}

} // namespace

void ToRawErrors(std::vector<double>& row, std::span<const double> proportions) {
    const size_t c = std::min(row.size(), proportions.size());
    if (c < 3) return;
    double lo = 0.0, hi = 0.0;
    for (size_t j = 1; j + 1 < c; ++j) {
        const double d = IntervalError(row[j], proportions[j]);
        row[j] = d;
        // The first interval seeds both extremes: errors 0.02 and 0.05 give a smallest of 0.02,
        // not 0.
        lo = j == 1 ? d : std::min(lo, d);
        hi = j == 1 ? d : std::max(hi, d);
    }
    row[0] = lo;
    row[c - 1] = hi;
}

void ToAbsoluteErrors(std::vector<double>& row, std::span<const double> proportions) {
    const size_t c = std::min(row.size(), proportions.size());
    if (c < 3) return;
    double sum = 0.0, hi = 0.0;
    for (size_t j = 1; j + 1 < c; ++j) {
        const double d = std::fabs(IntervalError(row[j], proportions[j]));
        row[j] = d;
        sum += d;
        hi = std::max(hi, d);
    }
    // Only the c - 2 intervals count: absolute errors 0.01, 0.03 and 0.02 give a mean of 0.02.
    row[0] = sum / double(c - 2);
    row[c - 1] = hi;
}

} // namespace kv
