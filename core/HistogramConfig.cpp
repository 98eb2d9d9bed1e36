/*
 * Turns a grid's first end point, width and interval count into limits, a recommended count, end
 * points and cell counts. Integer data take a separate branch wherever an interval includes its
 * upper value. Counting goes from the end points through the interval counter, and a width step
 * first settles a new width and count, then counts the sample on that grid. Nothing is kept
 * between calls, and a dropped step is reported only through its taken flag.
 */
#include "core/HistogramConfig.h"

#include <algorithm>
#include <cmath>

#include "core/IntervalProbabilities.h"
#include "core/Sample.h"

namespace kv {

namespace {

// The narrowest width a step gives, as a share of the range the grid covers:
// at any scale of the data (values of a 1e-9 scale took 1e-8 as a width, one
// interval, and every step was dropped), and still more than the rounding of
// the endpoints.
constexpr double kSmallestStepShare = 1e-8;

// A count of intervals from a real quotient, held within int range.
int ClampCount(double v) {
    // NaN must be caught here: clamp would pass it on, and converting it to int is undefined.
    if (!(v == v)) return kHistogramMaxIntervals;
    return int(std::clamp(v, -2147483646.0, 2147483646.0));
}

} // namespace

int RoundedInt(double x) {
    if (!(x == x)) return 0;
    // The clamp comes before the conversion because a double outside int range has no defined int
    // value. Halves go up on both sides of zero: 2.5 gives 3, -2.5 gives -2.
    return int(std::clamp(std::floor(x + 0.5), -2147483646.0, 2147483646.0));
}

HistogramBounds HistogramGridBounds(double min, double max, bool integer, int minIntervals) {
    HistogramBounds b;
    if (integer) {
        b.firstLower = -2147483646.0;
        b.firstUpper = RoundedInt(max);
        b.widthLower = 1.0;
        b.widthLowerStrict = 0;
        b.widthUpper = RoundedInt(max - min + 1.0);
        b.minIntervals = 2;
    } else {
        b.firstLower = -1.1e99;
        b.firstUpper = max;
        b.widthLower = 0.0;
        b.widthLowerStrict = 1;
        b.widthUpper = max - min;
        b.minIntervals = 8;
    }
    b.widthUpperStrict = 0;
    if (minIntervals >= 1) b.minIntervals = minIntervals;
    // A smaller least count after a width step does not lower the recommendation.
    b.recommendAtLeast = 8;
    return b;
}

HistogramBounds ComparisonGridBounds(double min, double max, bool integer) {
    HistogramBounds b = HistogramGridBounds(min, max, integer);
    b.recommendCoversMax = true;
    return b;
}

double HistogramLastEndpoint(double first, double width, int intervals, bool integer) {
    const double last = first + double(intervals) * width;
    return integer ? last - 1.0 : last;
}

int RecommendedIntervalCount(double first, double width, double max, bool integer, int minimum,
                             bool coversMax) {
    if (!(width > 0.0)) return kHistogramMaxIntervals;
    if (integer) {
        const long long m = RoundedInt(max);
        const long long a = RoundedInt(first);
        // A positive width below 0.5 rounds to 0, so it is raised to 1 to keep the division below
        // defined.
        const long long w = std::max(1, RoundedInt(width));
        // With first 1, [max] 10 and width 3, 10 / 3 gives 3 intervals ending at 9, so the next
        // line adds a fourth. The difference can exceed int range, hence long long.
        long long r = (m - a + 1) / w;
        if (a + r * w - 1 < m) ++r;
        return int(std::clamp<long long>(r, 0, kHistogramMaxIntervals));
    }
    if (100.0 * width + first <= max) return kHistogramMaxIntervals;
    int r = ClampCount(std::ceil((max - first) / width));
    // With first 0, width 2 and max 20, the quotient 10 ends the grid exactly on 20, so 11 is
    // recommended.
    if (coversMax && first + double(r) * width <= max && r < kHistogramMaxIntervals) ++r;
    return std::max(r, minimum);
}

int RecommendedIntervalCount(const HistogramGrid& grid, double max, bool integer,
                             const HistogramBounds& bounds) {
    return RecommendedIntervalCount(grid.first, grid.width, max, integer, bounds.recommendAtLeast,
                                    bounds.recommendCoversMax);
}

std::vector<double> HistogramEndpoints(double first, double width, int intervals) {
    const int k = std::clamp(intervals, 0, kHistogramMaxIntervals);
    std::vector<double> e(size_t(k) + 2);
    for (int i = 0; i <= k; ++i)
        e[size_t(i)] = first + double(i) * width;
    e[size_t(k) + 1] = kHistogramTopEnd;
    return e;
}

bool HistogramCounts::AnyInside(int n) const {
    if (counts.size() < 2) return false;
    // The first and last cells lie outside the intervals; when they hold all n observations,
    // nothing is inside.
    return std::floor(counts.front() + counts.back() + 0.5) != double(n);
}

HistogramCounts CountHistogram(const uCSample& sample, double first, double width, int intervals) {
    HistogramCounts h;
    h.ends = HistogramEndpoints(first, width, intervals);
    h.counts.assign(h.ends.size(), 0.0);
    ComputeIntervalCounts(sample, h.ends, h.counts, &h.largest);
    return h;
}

HistogramWidthStep StepHistogramWidth(double width, double coveredRange, int step, bool integer) {
    HistogramWidthStep r;
    if (step == 0 || !(width > 0.0) || !std::isfinite(coveredRange)) return r;
    double w = 0.0;
    int k = 0;
    if (integer) {
        const int wi = RoundedInt(width);
        int d = 0;
        // Width 1 stays at 1 on a step down, so the count is still recomputed instead of the step
        // being dropped. Width 50 moves by 2.5, giving 53 upward but 48 downward, since halves
        // round up.
        if (wi == 1 && step == -1)
            d = 0;
        else if (wi > 10)
            d = int(std::floor(step * 0.05 * wi + 0.5));
        else
            d = step;
        const int wn = wi + d;
        if (wn < 1) return r;
        w = wn;
        // Whole-number division of floor(R + 1) by w'.
        k = ClampCount(std::floor(std::floor(coveredRange + 1.0) / wn));
    } else {
        w = std::max(width * std::pow(1.05, double(step)), kSmallestStepShare * std::fabs(coveredRange));
        // Rounding up keeps the range covered: range 10 and width 1 stepped down give about 0.952
        // and 11 intervals.
        k = ClampCount(std::ceil(coveredRange / w));
    }
    if (k > kHistogramMaxIntervals || k < 2) return r;
    r.taken = true;
    r.width = w;
    r.intervals = k;
    return r;
}

HistogramStepResult StepHistogram(const uCSample& sample, double first, double width, double coveredRange,
                                  int step, bool integer) {
    HistogramStepResult r;
    r.step = StepHistogramWidth(width, coveredRange, step, integer);
    if (!r.step.taken) return r;
    r.counts = CountHistogram(sample, first, r.step.width, r.step.intervals);
    // The new width and counts stay filled in after this drop, so callers must test taken first.
    if (!r.counts.AnyInside(sample.m_nCount)) r.step.taken = false;
    return r;
}

HistogramGrid CurrentHistogramGrid(const uCSample& s, bool integer) {
    HistogramGrid g{s.m_histFirst, s.m_histWidth, s.m_histIntervals};
    if (integer) {
        g.first = RoundedInt(g.first);
        g.width = RoundedInt(g.width);
    }
    return g;
}

} // namespace kv
