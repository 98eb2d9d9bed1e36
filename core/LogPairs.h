#pragma once
// Exponents held as a pair hi + lo of doubles (about 32 digits), for the far
// tails: a tail e^E of 1e-300 has |E| = 690, whose rounding to one double
// alone (half an ulp, 5.7e-14) is already 5.7e-14 of the tail, and a sum of
// such terms rounded each time loses several times that.  Carried as a
// pair, the exponent's error is what its pieces bring in (the logarithm
// below, a ln Gamma), not the size of its terms.
//
//   LogOfPair   ln x for every positive finite double, subnormals included, within
//               about 2e-18 absolute: x = 2^k m with m in [0.707, 1.414),
//               k ln 2 to 1e-22 and ln m = 2 atanh((m - 1)/(m + 1)) with
//               its leading term as a pair
//   ExpOfPair   w e^(hi + lo) within an ulp or two of itself, down to the
//               subnormals (their own spacing there), 0 below them

#include <cmath>

namespace kv {

struct LogPair {
    double hi, lo;
};

// s + e = a + b exactly.
inline LogPair TwoSum(double a, double b) {
    const double s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}
// The same where |a| >= |b| (or a is 0).
inline LogPair FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}
// The sums and the products to about 1e-30 relative of their parts.  (Every
// file of the engine is built without fused multiply-adds but the ones
// written, core/fast's lane files included, so these keep their bits
// wherever they are inlined.)
inline LogPair PairSum(LogPair x, LogPair y) {
    const LogPair s = TwoSum(x.hi, y.hi);
    return FastTwoSum(s.hi, s.lo + x.lo + y.lo);
}
inline LogPair PairSum(LogPair x, double b) {
    const LogPair s = TwoSum(x.hi, b);
    return FastTwoSum(s.hi, s.lo + x.lo);
}
inline LogPair PairProduct(double a, LogPair y) {
    const double p = a * y.hi;
    return FastTwoSum(p, std::fma(a, y.hi, -p) + a * y.lo);
}
inline LogPair PairProduct(LogPair x, LogPair y) {
    const double p = x.hi * y.hi;
    return FastTwoSum(p, std::fma(x.hi, y.hi, -p) + x.hi * y.lo + x.lo * y.hi);
}

LogPair LogOfPair(double x);
// ln(a/b) for positive doubles, wherever a/b lies (no quotient is formed).
// (Either at 0, infinity or NaN: ln a - ln b as the C library gives it.)
LogPair LogOfQuotient(double a, double b);

double ExpOfPair(LogPair e, double w = 1.0);
// scale e^(hi + lo), the true value rounded: infinity beyond the largest
// double, down to the subnormals.
double ScaledExpOfPair(double scale, LogPair e);

} // namespace kv
