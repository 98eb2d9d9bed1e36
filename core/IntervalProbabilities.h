#pragma once
// How many observations fall into each of a list of intervals, and how much
// probability a model puts there: what the histograms, histogram comparisons
// and chi-square tests set side by side.
//
// End points e[0..c-1] ascend and divide the line into c cells: cell 0 below
// e[0], cell i in [e[i-1], e[i]).  The last end point is normally the upper
// sentinel 1.1e99, so that the last cell takes the rest of the data or of the
// probability.  An output span holds at least as many entries as ends.

#include <span>

namespace kv {

class uCModel;
class uCSample;

// Counts per cell.  A value within the relative tolerance of
// CompareWithinTolerance below an end point counts in the cell that starts
// there.  *largest = the largest count of cells 1..c-2 (those between the first
// and the last end point), -1.1e99 when there is none.
void ComputeIntervalCounts(const uCSample& sample, std::span<const double> ends, std::span<double> counts,
                           double* largest);

// Proportions (count / n) per cell with the plain comparison value < end
// point; *largest as above.
void ComputeIntervalProportions(const uCSample& sample, std::span<const double> ends,
                                std::span<double> proportions, double* largest);

// The model's probability of each cell: F-differences up to the model's
// median (discrete models: while F stays below 0.5), survival differences
// above it, so that small upper-tail cells keep their accuracy.  Cell 0 is
// always F(e[0]) and the last cell always S(e[c-2]): the last end point stands
// for the upper end of the support.  Callers counting whole numbers pass end
// points lowered by 1, so that [a, b) gets F(b - 1) - F(a - 1).
void ComputeIntervalProbabilities(const uCModel& model, std::span<const double> ends,
                                  std::span<double> probabilities);

// The chi-square statistic over k cells of equal model probability 1/k, the
// end points being the model's quantiles at j/k.  1.1e99 when k < 1 or the
// data set is empty.
double EqualProbableChiSquare(int k, const uCModel& model, const uCSample& sample);

} // namespace kv
