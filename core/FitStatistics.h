#pragma once
// How well a model fits a data set: the Kolmogorov-Smirnov and
// Anderson-Darling statistics, the distribution-function differences, the
// relative DF difference and the P-P and Q-Q discrepancies.  Each operation
// stores what it computes in the model's statistics cache (overwriting and
// flagging it); none tests a flag, callers decide when to compute.  A model
// that cannot evaluate F (or, for the Q-Q discrepancy, its quantiles) over the
// data set, or gives NaN there, gets nothing stored.
//
// "Distinct values" are the sorted positions that end a tie group; at such a
// value at 0-based sorted position k the empirical distribution function is
// taken as (k + 0.5)/n.

#include "core/Model.h"

namespace kv {

class uCSample;

// D (with the whole-number rule for integer-valued data) and A².
void ComputeKsAdStatistics(uCModel& model, const uCSample& sample);

// The mean absolute, largest and most negative DF differences, the relative DF
// difference and the P-P discrepancy.  F, when given, holds the model's
// distribution function at the distinct values in ascending order; when null
// it is computed.
uCModel& ComputeDifferenceMeasures(uCModel& model, const uCSample& sample, const double F[]);

// The largest P-P or Q-Q discrepancy: twice the largest area that a rising
// curve from corner to corner of the unit square leaves beside the diagonal
// (the curve along two sides).
inline constexpr double kLargestDiscrepancy = 1.0;

// The Q-Q discrepancy.  Q, when given, holds the model's quantiles at the
// plotting positions of the distinct values; when null they are computed.
// Nothing is stored when the quantiles and the data span no range, or when a
// quantile is NaN.  A quantile beyond the doubles (+-infinity) gives the
// largest discrepancy, kLargestDiscrepancy, the value the sum tends to as one
// quantile runs off beyond every double: the model does not fit there.  Ends
// whose distance passes the largest double are rescaled without overflow.
void ComputeQQDiscrepancy(uCModel& model, const uCSample& sample, const double Q[]);

// What ranking needs of a model, from one evaluation of F over the data set:
// D, the DF differences, the relative DF difference and the P-P discrepancy,
// and A² when withAD is true.
void ComputeRankingMeasures(uCModel& model, const uCSample& sample, bool withAD);

// ---- the single statistics (nothing stored)
// D for real-valued data from F at every sorted value (n values).
double KsStatisticFromF(const uCSample& sample, const double F[]);
// D for integer-valued data: the largest |j/n - F(i)| over the integers i from
// min(x(1), 0) to x(n), j the number of observations not above i.  Only the
// integers where the empirical step or the model can give the supremum are
// evaluated (at most two per distinct value), so the data range does not
// matter.
double KsStatisticIntegerData(const uCModel& model, const uCSample& sample);
// A² from F at every sorted value; a product F(i)(1 - F(n+1-i)) of 1e-99 or
// less counts as the logarithm -227.95592.  The sum is AdLogSum's
// (core/fast/FitStatisticLanes.h): logarithms within about an ulp, four partial sums by
// i mod 4 in a fixed order, the same on every processor and path.
double AdStatisticFromF(const uCSample& sample, const double F[]);

} // namespace kv
