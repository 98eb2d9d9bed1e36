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

// The fraction in lambda of the incomplete beta with both shapes large (of
// DiDonato and Morris): F of I_x(a, b) = x^a y^b / B(a, b) * F for lambda =
// a - (a + b) x >= 0, y = 1 - x as the caller holds it, a, b > 1; its
// convergents rescaled each step, to 3e-16 of themselves, at most
// kBetaFractionCap steps.
double LambdaBetaFraction(double a, double b, double x, double y, double lambda);

// out[i] = LambdaBetaFraction(a, b, x[i], y[i], lambda[i]) for i < n, every
// value the one-value routine's bits: eight values at a time in AVX-512
// lanes, else four in AVX2 lanes, where the processor has them (the one-value
// operations in the same order, no fused multiply-add),
// LambdaBetaFractionManyScalar (the one-value routine in a loop) elsewhere and
// on the scalar path.  The inputs and out may not overlap.
void LambdaBetaFractionMany(double a, double b, const double x[], const double y[], const double lambda[],
                            int n, double out[]);
void LambdaBetaFractionManyScalar(double a, double b, const double x[], const double y[],
                                  const double lambda[], int n, double out[]);
// The same at a lane width chosen by the caller (8: AVX-512, 4: AVX2, any
// other: the scalar form), so that every width can be held to the one-value
// bits on a processor that has the wider; the scalar form where the processor
// or the scalar path does not take those lanes.  Returns the width taken (1
// for the scalar form).
int LambdaBetaFractionManyOfWidth(int width, double a, double b, const double x[], const double y[],
                                  const double lambda[], int n, double out[]);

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

// The sums of the expansion's incomplete gammas past their first (the shapes'
// part: the small shape B, 1/nu, the coefficients c_n of n < kPairSumTerms
// and 1/(B + j) of j < 2 (kPairSumTerms - 1)).
struct PairSumShapes {
    double B = 0, inverseNu = 0;
    const double* c = nullptr;
    const double* inverse = nullptr;
};
inline constexpr int kPairSumTerms = 13;
// start + sum_(n >= 1) c_n K_2n, K_0 = start, power_0 = power, K_(j+1) = ((B
// + j) K_j + power_j)/nu, power_(j+1) = power_j lambda: until a term is
// within 1e-17 of the sum or n reaches kPairSumTerms.
double PairKSum(const PairSumShapes& shapes, double lambda, double start, double power);
// sum_(n <= top) c_n lambda^2n M_n, M_top = g, M_(n-1) from M_n by two steps
// of M = (1 + z M)/(B + j) downward, until a term is within 1e-17 of the
// sum; *m0 = M_0.
double PairMSum(const PairSumShapes& shapes, double z, double lambda, double g, int top, double* m0);
// The same for i < n, every value the one-value routine's bits (lanes as
// above, the ...Scalar forms elsewhere and on the scalar path).
void PairKSumMany(const PairSumShapes& shapes, const double lambda[], const double start[],
                  const double power[], int n, double out[]);
void PairKSumManyScalar(const PairSumShapes& shapes, const double lambda[], const double start[],
                        const double power[], int n, double out[]);
void PairMSumMany(const PairSumShapes& shapes, const double z[], const double lambda[], const double g[],
                  const int top[], int n, double sum[], double m0[]);
void PairMSumManyScalar(const PairSumShapes& shapes, const double z[], const double lambda[],
                        const double g[], const int top[], int n, double sum[], double m0[]);

} // namespace kv::beta_forms
