#pragma once
// The interval grid of a histogram: first left end point, interval width and
// number of intervals, for real-valued data and for integer data, with the
// bounds each value may take, the upper end point of the last interval, the
// recommended number of intervals, the end points handed to the counting, and
// the width step of a histogram plot's scroll arrows.  One set of rules for
// every dialog that edits such a grid (the histogram options, the homogeneity
// tests, the histogram comparisons), so their grids cannot drift apart.
//
// Integer data: first end point and width are whole numbers; an interval
// [a, a + w) holds the values a .. a + w - 1, so its "upper end point" is
// a + w - 1.  [x] below stands for floor(x + 0.5).

#include <vector>

namespace kv {

class uCSample;
struct HistogramGrid;

// The upper sentinel that closes the last cell of the end points.
inline constexpr double kHistogramTopEnd = 1.1e99;
// The upper end point the frequency table shows for the last cell of integer data.
inline constexpr int kHistogramIntegerTop = 2147483646;
inline constexpr int kHistogramMaxIntervals = 100;

// Whole number nearest x (halves up), held within +-2147483646.
int RoundedInt(double x);

// What a grid's value may be: each bound with its strictness (1 = the value
// may not equal it).
struct HistogramBounds {
    double firstLower = -1.1e99;
    double firstUpper = 0.0;
    int firstLowerStrict = 1;
    int firstUpperStrict = 1;
    double widthLower = 0.0;
    double widthUpper = 0.0;
    int widthLowerStrict = 1;
    int widthUpperStrict = 0;
    int minIntervals = 8;
    int maxIntervals = kHistogramMaxIntervals;
    // How the count editor's recommendation of real data is formed (see
    // RecommendedIntervalCount): raised to recommendAtLeast, and with
    // recommendCoversMax one interval more when the grid would end on the
    // largest observation.  Integer data take neither.
    int recommendAtLeast = 8;
    bool recommendCoversMax = false;
};

// The bounds for data from min to max: real data first < max, 0 < width <=
// max - min; integer data -2147483646 < first < [max], 1 <= width <=
// [max - min + 1].  minIntervals: 8 for real data and 2 for integer data
// unless given (>= 1), e.g. 2 after a width step.
// The recommendation of real data is raised to 8 (the histogram options).
HistogramBounds HistogramGridBounds(double min, double max, bool integer, int minIntervals = 0);

// The grid that sets a data set beside fitted models (histogram and graphical
// comparisons): the bounds above, and a recommended count whose last interval
// holds the largest observation.
HistogramBounds ComparisonGridBounds(double min, double max, bool integer);

// first + k * width (real), first + k * width - 1 (integer).
double HistogramLastEndpoint(double first, double width, int intervals, bool integer);

// The number of intervals the count editor recommends.  Real data: 100 when
// 100 width + first <= max, else d = ceil((max - first) / width), at least
// minimum; with coversMax d + 1 when first + d width <= max, so that max lies
// inside the last half-open interval.  Integer data with M = [max]: (M - first + 1) div width, one more
// when first + r width - 1 < M, at most 100.  A width that is not positive
// recommends the maximum.
int RecommendedIntervalCount(double first, double width, double max, bool integer, int minimum = 8,
                             bool coversMax = false);
// The recommendation a grid of these bounds shows for its current values:
// every histogram grid's count editor asks this one.
int RecommendedIntervalCount(const HistogramGrid& grid, double max, bool integer,
                             const HistogramBounds& bounds);

// The k + 2 end points first + i width (i = 0 .. k) and kHistogramTopEnd.
std::vector<double> HistogramEndpoints(double first, double width, int intervals);

// Counts of the cells of HistogramEndpoints (below, the k intervals, from the
// last end point up); largest = the largest of the k intervals.
struct HistogramCounts {
    std::vector<double> ends;
    std::vector<double> counts;
    double largest = 0.0;
    // True when some observation lies inside the intervals.
    bool AnyInside(int n) const;
};
HistogramCounts CountHistogram(const uCSample& sample, double first, double width, int intervals);

// One click on a histogram plot's scroll arrows (step -1 or +1), over the
// range R = intervals x width that the grid covered when the dialog last set
// it.  Real data: w' = w 1.05^s (at least 1e-8 R), k' = ceil(R / w').  Integer
// data: the change d is 0 for w = 1, s = -1; s x 5 % of w rounded for w > 10;
// else s; k' = floor(R + 1) div w'.  Dropped when k' is outside 2 .. 100.
struct HistogramWidthStep {
    bool taken = false;
    double width = 0.0;
    int intervals = 0;
};
HistogramWidthStep StepHistogramWidth(double width, double coveredRange, int step, bool integer);

// The whole step on a data set: the rule above, then the counts of the new
// grid from `first`; dropped as well when no observation falls inside.
struct HistogramStepResult {
    HistogramWidthStep step;
    HistogramCounts counts;
};
HistogramStepResult StepHistogram(const uCSample& sample, double first, double width, double coveredRange,
                                  int step, bool integer);

// The grid a histogram dialog starts from: the data set's current settings
// (whole numbers for integer data).
struct HistogramGrid {
    double first = 0.0;
    double width = 1.0;
    int intervals = 8;
};
HistogramGrid CurrentHistogramGrid(const uCSample& sample, bool integer);

} // namespace kv
