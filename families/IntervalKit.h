#pragma once
// The common frame of the families' ParameterIntervals and the auxiliary
// models whose quantiles give exact interval ends.

#include <initializer_list>

#include "core/Model.h"
#include "core/Sample.h"

namespace kv {

// Quantiles at pLow and pHigh of a fresh model of family `code` whose stored
// parameters are `values`, every one with status Known.  False (nothing
// written) when the model cannot be created.  The typed helpers below say
// which distribution they read; they go through this (and so through
// CreateModel), so their quantiles are the families' own.
bool AuxiliaryQuantiles(int code, std::initializer_list<double> values, double pLow, double pHigh,
                        double* qLow, double* qHigh);

// Quantiles of the gamma distribution with shape a and scale b (density
// x^(a-1) e^(-x/b) / (Gamma(a) b^a)), read from a gamma model at location 0.
bool GammaQuantiles(double shape, double scale, double pLow, double pHigh, double* qLow, double* qHigh);
// Quantiles of the inverse gamma distribution with shape a and scale b (1/X
// for X gamma with shape a and scale 1/b), read from a Pearson Type V model
// at location 0.
bool InverseGammaQuantiles(double shape, double scale, double pLow, double pHigh, double* qLow,
                           double* qHigh);
// Chi-square with nu degrees of freedom: the gamma with shape nu/2, scale 2.
bool ChiSquareQuantiles(double nu, double pLow, double pHigh, double* qLow, double* qHigh);
// 1/chi-square with nu degrees of freedom: the inverse gamma with shape
// nu/2, scale 1/2.
bool InverseChiSquareQuantiles(double nu, double pLow, double pHigh, double* qLow, double* qHigh);
// Student's t with nu degrees of freedom, from a Student's t model.
bool StudentTQuantiles(double nu, double pLow, double pHigh, double* qLow, double* qHigh);
// The normal distribution with mean mu and standard deviation sigma, from a
// normal model.
bool NormalQuantiles(double mu, double sigma, double pLow, double pHigh, double* qLow, double* qHigh);

// The asymptotic covariances of the smallest-extreme-value model's estimates
// (location a, scale b; the Weibull-type families meet it on the logarithms
// with b = 1/alpha), g = Euler's constant 0.5772...:
//   n Var(a)/b^2 = 1 + 6 (1 - g)^2/pi^2          both estimated
//   n Cov(a, b)/b^2 = 1/(pi^2/(6 (1 - g)))      both estimated
//   n Var(b)/b^2 = 1/(pi^2/6)                   both estimated
//   n Var(b)/b^2 = 1/((1 - g)^2 + pi^2/6)       the location known
namespace ExtremeValueInformation {
inline constexpr double kLocationVariance = 1.10866489885953;  // 1 + 6 (1 - g)^2/pi^2
inline constexpr double kCovarianceDivisor = 3.89071668529327; // pi^2/(6 (1 - g))
inline constexpr double kScale = 1.64493406684823;             // pi^2/6
inline constexpr double kScaleAlone = 1.82368066085288;        // (1 - g)^2 + pi^2/6
// The chi-square approximation of the scale estimate: 2 n' b/hat b with
// n' = 3.29 n - 3.548 degrees of freedom (an empirical fit).
inline constexpr double kChiSquareSlope = 3.29;
inline constexpr double kChiSquareOffset = 3.548;
inline double ChiSquareDegrees(double n) {
    return kChiSquareSlope * n - kChiSquareOffset;
}
} // namespace ExtremeValueInformation

// ---------------------------------------------------------------- the interval frame
// What a family's interval hook reads and fills: the sample size, the mask of
// the estimated stored parameters, the probabilities of the lower and the
// upper end, and the outputs of ParameterIntervals (already prepared: every
// estimate in place, open ends, kind asymptotic, method none).
struct IntervalFrame {
    const uCSample& sample;
    double n;      // the sample size as a real
    int estimated; // bits (ParamBit) of the estimated stored parameters
    double pLow;   // probability of the lower end
    double pHigh;  // probability of the upper end
    int* count;
    int* kinds;
    ParameterInterval* intervals;
    int* methods;
    CovarianceMatrix& covariance;

    // The estimated parameters after the first (the location or lower end
    // point in the families that have one).
    int AfterFirst() const { return estimated & ParamBit::AfterFirst; }
};

// The frame every family's intervals follow (the base classes' ParameterIntervals,
// with the family's FillIntervals as the hook): NothingEstimated when mask
// is 0; else PrepareParameterIntervals, then hook(frame) sets the family's
// kinds, exact ends, methods and covariance entries and returns Done or a
// result to give up with (OutOfMemory when an auxiliary model failed); then
// the asymptotic intervals, whose failure gives OutOfMemory.
template <class Hook>
int RunIntervalFrame(const uCModel& model, const uCSample& sample, int mask, int* count, int kinds[],
                     ParameterInterval intervals[], int methods[], CovarianceMatrix* covariance, double level,
                     Hook&& hook) {
    if (mask == 0) return IntervalResult::NothingEstimated;
    double pLow = 0.0, pHigh = 0.0;
    model.PrepareParameterIntervals(count, kinds, intervals, methods, level, &pLow, &pHigh);
    IntervalFrame frame{sample, sample.m_realCount, mask,    pLow,       pHigh, count,
                        kinds,  intervals,          methods, *covariance};
    if (const int r = hook(frame); r != IntervalResult::Done) return r;
    if (model.ComputeAsymptoticIntervals(*count, kinds, intervals, methods, *covariance, pLow, pHigh) != 0)
        return IntervalResult::OutOfMemory;
    return IntervalResult::Done;
}

// The exact interval of the scale-type parameter i when sum/theta is a
// gamma variable of shape `shape` (theta = sum/G: sum times inverse-gamma
// quantiles); an upper end whose logarithm reaches 227.95592 stays open.
// Sets the kind exact.  Returns Done, or OutOfMemory when the auxiliary
// model cannot be made.
int ExactScaleInterval(IntervalFrame& frame, int i, double sum, double shape);

// The normal-theory intervals of a mean mu (stored parameter iMu) and a
// standard deviation sigma (iSigma) of n normal values, for the estimated
// ones among them:
//  - sigma exact through 1/chi-square with m = n - 1 degrees of freedom (n
//    when mu is known), sigma sqrt(m q); variance sigma^2/(2m);
//  - mu with sigma: exact, mu + sigma/sqrt(n) t with n - 1 degrees of freedom,
//    covariance 0; mu alone: the normal interval of the asymptotic step;
//    variance sigma^2/n.
// Ends and entries are formed through their logarithms within the exponent
// bound.  Returns Done, or OutOfMemory when an auxiliary model cannot be made.
int NormalTheoryIntervals(IntervalFrame& frame, int iMu, int iSigma, double mu, double sigma);

} // namespace kv
