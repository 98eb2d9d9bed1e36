#pragma once
// ln(mean of w) - mean of ln w over the distances of a data set from a
// location (w = x - gamma) or their reciprocals (w = 1/(x - gamma)): the
// right side of the gamma shape equation ln a - psi(a) = y, which is about
// 1/(2a) and so, at large shapes, a small difference of two numbers near
// ln(mean).  Formed without that difference: with c the mean of w and
// t = (w - c)/c,
//   y = mean(t - ln(1 + t)) - (mu - ln(1 + mu)),   mu = mean of t,
// each t - ln(1 + t) >= 0 from the deviance series near t = 0 (no
// cancellation), mu within an ulp or two of 0, the sums compensated.  A
// distance at or below 1e-99 counts with ln d = -227.95592, as the floored
// mean of the logarithms counts it.
//
// Accuracy, against mpmath at 60 digits (shapes 1e5 to 1e8, 10,000 values;
// LargeShapeFitsTest): within 1e-14 relative of y for the values as given
// (2e-16 the largest seen over the distances; over the reciprocals, which
// carry an ulp of their own rounding each, 9e-15), where ln(mean) less the
// plain mean of the logarithms keeps only about 16 - log10(2 a |ln mean|)
// digits: at a = 1e8 and a mean near 1e8 about six.
// A NaN when the mean of w is not positive and finite, or, over the
// reciprocals, when a distance is at or below 1e-99.

namespace kv {

enum class GapOf { Distances, Reciprocals };

double LogMeanLessMeanLog(const double x[], int n, double gamma, GapOf of);

// From this on the plain difference, ln of the mean less the kept mean of
// the logarithms, keeps all but a few of its digits (its error a couple of
// ulps of the largest logarithm, 3e-13 absolute at most, so 3e-11
// relative) and costs no second pass over the data.
inline constexpr double kPlainLogGapFrom = 0.01;

// The plain difference where it reaches kPlainLogGapFrom (or is not a
// number), LogMeanLessMeanLog below.
double WellFormedLogGap(double plain, const double x[], int n, double gamma, GapOf of);

} // namespace kv
