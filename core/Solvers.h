#pragma once
// Solvers behind the families' parameter estimation: the likelihood equations
// of the beta, power-function, gamma, Weibull-type, Cauchy and logistic
// families, an approximate confidence interval for the gamma shape, the quick
// lower-bound estimate from the smallest observations, and the bit mask of
// estimated parameters.  The families prepare the data (shifted, scaled, as
// logarithms) and pass plain arrays and sums; nothing here knows a family.
//
// Every solver returns 0 on success and 1 on failure or inadmissible data.
// Every loop has an iteration cap far above what a convergent case needs and
// stops as soon as an iterate or a function value is not finite, so no solver
// hangs or hands back NaN.  Start values passed by pointer are overwritten by
// the result.  CauchyMle, LogisticMle and WeibullShapeMle leave their last
// finite iterate in their in/out arguments when they fail; the others leave
// their outputs as they were unless a routine says otherwise.

#include <cmath>
#include <span>

namespace kv {

class uCSample;

inline constexpr int kSolverOk = 0;
inline constexpr int kSolverFailed = 1;
// A search that heard Cancel (CancelRequested, core/EngineContext.h) and
// ended without a result; any test for success reads it as a failure.
inline constexpr int kSolverCancelled = 2;

// Maximum-likelihood shapes of a beta distribution on (0, 1) from G1 = mean
// of ln X and G2 = mean of ln(1 - X), at any shapes: the equations are taken
// in a form that keeps its digits where a shape is small and where both are
// large (Solvers.cpp, BetaShapesNewton).  Fails only where there is no
// solution: exp(G1) + exp(G2) at or above 1 (data at one point) or a mean
// that is not finite.  Against 50-digit roots of the same G1 and G2 (shapes
// 0.001 to 4e6, tests/core/make_beta_shape_roots.py) the shapes agree to
// 3e-14 relative where neither exceeds 1000 and to 5e-17 max(a, b) relative
// beyond (1.9e-10 at 4e6, the rounding of the equations there).
int BetaShapesMle(double* shape1, double* shape2, double G1, double G2);

// y > 0 with psi(x + y) - psi(y) = v (v > 0); y = x when u = v, which is the
// symmetric case of the beta equations (u and v are the two negated mean
// logarithms there).
int SolveDigammaDifference(double x, double* y, double u, double v);

// x > 0 with psi(x) - psi(x + a) = c, for a > 0 and c < 0: the one-shape
// likelihood equation of the beta family (a = 1 is the power function).
// Fails (x not written) after 201 trial points.
int PowerShapeSolve(double* x, double a, double c);

// Cauchy location and scale by Newton steps from the caller's start values;
// a parameter whose flag is 0 stays as given.  A scale step that would grow a
// scale already too large (a start far above the solution) halves it
// instead.  Converged when the relative scale step is below 1e-6 and the
// location step below 1e-6 max(|location|, 1).  Fails after 200 iterations.
int CauchyMle(double* location, double* scale, int estimateLocation, int estimateScale, const double* values,
              int n);

// Gamma shape from y = ln(mean) - mean of the logarithms (> 0), Newton from
// the Greenwood-Durand start to |y + psi(a) - ln a| <= 1e-8 y, then one step
// more: the root of the equation for this y to about 1e-15 relative at
// large shapes (1e-8 relative in y gives 1e-8 relative in the shape there,
// so y must come without cancellation: LogMeanLessMeanLog).  Fails (shape
// not written) when y <= 0.
int GammaShapeMle(double* shape, double y);

// Approximate interval for the gamma shape: the shapes at which the statistic
// c = n * (ln mean - mean ln) lies at probabilities q1 and q2 of a gamma
// distribution matched to its mean and variance (k = n, start = the shape
// estimate).  Keeps its state in the first five entries of work array A:
// [0] current probability, [1] last gamma quantile, [2] k, [3] ln k, [4] c.
// Returns 1 when either end could not be bracketed or refined; an end that
// was not found is left as it was, so the caller can mark it unavailable.
int GammaShapeInterval(double c, double k, double start, double q1, double q2, double* end1, double* end2);
// The equation GammaShapeInterval solves, with its parameters read from work
// array A as set up there; writes the gamma quantile into entry [1].
double GammaShapeIntervalEquation(double shape);

// ln(x + sqrt(x^2 - 1)).
double ArcCosh(double x);

// asinh(x), odd to the bit: ln(|x| + sqrt(x^2 + 1)) given the sign of x, so
// that a negative x loses nothing to the cancellation of x + sqrt(x^2 + 1)
// (which leaves no digit of asinh(-10^8)); from |x| = 2^500 on, where x^2
// would soon overflow, ln|x| + ln 2 (the same to rounding).  The two steps
// are apart so that a caller can take the logarithms of many arguments at
// once (core/fast/AsinhArguments.h): SignedArcSinh(x) =
// ArcSinhFromLog(x, ln(ArcSinhArgument(x))).  Accuracy (against mpmath at
// 3,000 points from 1e-300 to 1.7e308 of either sign): within 2.2e-16 +
// 4.4e-16 |asinh x| absolute (measured: 2.2e-16, or one unit in the last
// place of asinh x), the rounding of the argument and of its logarithm; near
// 0, where asinh x is x, that is up to 2.2e-16/|x| relative.
inline constexpr double kArcSinhLarge = 0x1p500;
inline constexpr double kArcSinhLn2 = 0.6931471805599453;
inline double ArcSinhArgument(double x) {
    const double a = x < 0.0 ? -x : x;
    return a >= kArcSinhLarge ? a : a + std::sqrt(a * a + 1.0);
}
inline double ArcSinhFromLog(double x, double logOfArgument) {
    const double y = (x < 0.0 ? -x : x) >= kArcSinhLarge ? logOfArgument + kArcSinhLn2 : logOfArgument;
    return x < 0.0 ? -y : y;
}
inline double SignedArcSinh(double x) {
    return ArcSinhFromLog(x, std::log(ArcSinhArgument(x)));
}

// Johnson SU or SB parameters from four percentiles of the data (Slifker and
// Shapiro, z = 0.524).  SU: p1 = location xi, p2 = scale lambda.  SB: p1 =
// lower end xi, p2 = upper end xi + lambda; all four outputs are written, and
// the result is 1 when those ends do not enclose the data.  Fails on
// degenerate percentile spreads, on the lognormal boundary and when the type
// the percentiles call for is not allowed.
int JohnsonPercentileFit(int allowSB, int allowSU, const uCSample* sample, double* p1, double* p2,
                         double* gamma, double* delta);
// The same on n >= 1 values in ascending order.
int JohnsonPercentileFit(int allowSB, int allowSU, std::span<const double> sorted, double* p1, double* p2,
                         double* gamma, double* delta);

// Logistic location and scale by alternating Newton steps; low, startLocation
// and high are the smallest value, the start of the location (the mean) and
// the largest value.  Both estimated: at most 16 rounds; one: 11 steps.  The
// equations' sums over the values are LogisticScaleSums / LogisticLocationSums
// (core/fast/LogisticSums.h: four partial sums in a fixed order).
int LogisticMle(double* location, double* scale, int estimateLocation, int estimateScale,
                const double* values, int n, double low, double startLocation, double high);

// Shape of a Weibull-type likelihood equation by Newton-type steps on the
// sums S0 = sum x^shape, S1 = sum x^shape w, S2 = sum x^shape w^2.  x (> 0)
// and w (logarithms divided by a > 0) are parallel arrays of n values, b the
// family's reference value.  scaleEstimated = 1: s is the mean of the w on
// entry and S0 on success; 0 (scale given): s is the sum of the w.  Fails
// after 201 iterations.
int WeibullShapeMle(double* shape, const double* x, const double* w, int n, double a, double b, double* s,
                    int scaleEstimated);
// The same with x^shape formed as exp(shape ln x) from logX, the natural
// logarithms of the x, in place of a power per value and step: each term
// within a few units in the last place of x^shape (the error of ln x times
// shape |ln x|), so the sums agree with those of WeibullShapeMle to about
// 1e-15 relative.  powers, when given (n values), receives on success
// exp(shape logX[i]) of every value at the returned shape, the terms of the
// last S0 (the ones below 1e-99 included); on failure its content is undefined.
int WeibullShapeMleFromLogs(double* shape, const double* x, const double* logX, const double* w, int n,
                            double a, double b, double* s, int scaleEstimated, double* powers = nullptr);

// Bit i set when status i + 1 is <= 0 (estimated); families with fewer
// parameters pass 4 for the missing ones.
int EstimatedParameterMask(int status1, int status2, int status3, int status4);

// Quick estimate of a lower bound from the smallest observation, the largest
// and the first one above the smallest; 1 when the data do not support one.
int LocationFromExtremes(const uCSample* sample, double* location);
// The same on n values in ascending order.
int LocationFromExtremes(std::span<const double> sorted, double* location);

} // namespace kv
