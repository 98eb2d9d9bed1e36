#pragma once
// The continued fraction of the incomplete beta (the standard even/odd
// fraction by the modified Lentz method, converged to a relative 1e-15),
// shared by the one-value routines of core/SpecialFunctions.cpp and the lane
// loops of BetaFractionMany (core/fast), so that both take the same
// operations in the same order.  Internal to the two.

namespace kv::beta_forms {

// Steps of the fraction, at most; at the cap the last convergent stands.
inline constexpr long long kBetaFractionCap = 200'000;
// Terms of the series, at most; at the cap the sum so far stands.
inline constexpr long long kBetaSeriesCap = 100'000'000;
// The series ends before a term below kBetaSeriesEnd of the sum so far
// (or below 1e-99): the terms then fall at least geometrically, so that what
// is left lies in the last digits a double holds.
inline constexpr double kBetaSeriesEnd = 1e-17;
// The floor the fraction's denominators are kept from zero by.
inline constexpr double kBetaFractionFloor = 1e-300;

// F of I_x(a, b) = x^a (1 - x)^b / (a B(a, b)) * F; the steps taken are
// added to *used.
double BetaFraction(double x, double a, double b, long long* used);

// The sum of the series of AS 63 at xx in the working orientation (pp, qq),
// xx at most the mean: 1 + the terms until the next is below 1e-99 or
// kBetaSeriesEnd of the sum.  inverse[k] = 1/(pp + k) for k < inverseCount replaces the
// division by pp + k (null and 0: none); the terms taken are added to *used.
double BetaSeries(double xx, double pp, double qq, const double* inverse, long long inverseCount,
                  long long* used);

// out[i] = BetaSeries(xx[i], pp, qq, inverse, inverseCount) for i < n, every
// value the one-value routine's bits: in AVX2 lanes where the processor has
// them (the one-value operations in the same order, no fused multiply-add),
// BetaSeriesManyScalar elsewhere and on the scalar path.  xx and out may be
// the same array.
void BetaSeriesMany(const double xx[], int n, double pp, double qq, const double* inverse,
                    long long inverseCount, double out[]);
void BetaSeriesManyScalar(const double xx[], int n, double pp, double qq, const double* inverse,
                          long long inverseCount, double out[]);

// out[i] = BetaFraction(x[i], a, b) for i < n, every value the one-value
// routine's bits: four values at a time in AVX2 lanes where the processor
// has them (every lane takes the one-value operations in the same order, with
// no fused multiply-add), BetaFractionManyScalar (the one-value routine in a
// loop) elsewhere and on the scalar path.  x and out may be the same array.
void BetaFractionMany(const double x[], int n, double a, double b, double out[]);
void BetaFractionManyScalar(const double x[], int n, double a, double b, double out[]);

// The incomplete gammas of the large-shape pair's expansion (a large shape
// against a small one next to x = 1), one per value of a data set.
//
// Legendre's continued fraction of the upper incomplete gamma, Gamma(a, x) =
// x^a e^-x h, by the modified Lentz method: h, taken until a step moves it by
// no more than `settle` (relative) or after `cap` steps.
double LegendreGammaFraction(double a, double x, int cap, double settle);
// The series of the lower incomplete gamma, gamma(s, z) = z^s e^-z M_s(z):
// M_s(z) for z < s + 1, its terms until one is within 1e-17 of the sum, at
// most kPairSeriesCap.
inline constexpr int kPairSeriesCap = 2000;
double PairGammaSeries(double z, double s);

// out[i] = LegendreGammaFraction(a, x[i], cap, settle) and out[i] =
// PairGammaSeries(z[i], s[i]) for i < n, every value the one-value routine's
// bits: eight values at a time in AVX-512 lanes where the processor has them
// (the one-value operations in the same order, no fused multiply-add), the
// ...Scalar forms (the one-value routine in a loop) elsewhere and on the
// scalar path.  The inputs and out may not overlap.
void LegendreGammaFractionMany(double a, const double x[], int n, int cap, double settle, double out[]);
void LegendreGammaFractionManyScalar(double a, const double x[], int n, int cap, double settle, double out[]);
void PairGammaSeriesMany(const double z[], const double s[], int n, double out[]);
void PairGammaSeriesManyScalar(const double z[], const double s[], int n, double out[]);

} // namespace kv::beta_forms
