#pragma once
// Numeric guards the families share: the exponent bound, values formed
// through their logarithm, checks of given parameters, the uniform draw
// that never hits an end of (0, 1), and the normal density's constants.

#include <algorithm>
#include <cmath>

#include "core/Model.h"

namespace kv {

// The refusal of the families fitted on the reciprocals of the distances
// from the location (inverse Gaussian, Wald, random walk, Pearson Type V)
// where a value lies on the location or closer to it than 1e-99.
inline constexpr StringId kReciprocalDistanceFloorReason = 90773_sid;

// ln sqrt(2 pi), ln(2 pi) and sqrt(2 pi), the normal density's constants.
inline constexpr double kLogRootTwoPi = 0.9189385332046728;
inline constexpr double kLogTwoPi = 2.0 * kLogRootTwoPi;
inline constexpr double kRootTwoPi = 2.5066282746310002;

// The mean log-likelihood of a Johnson fit, z = gamma + delta y standard
// normal with y the family's transform of the standardised value (SB: y =
// ln(u/(1 - u)), dy/du = 1/(u (1 - u)); SU: y = asinh v, dy/dv =
// 1/sqrt(v^2 + 1)):
//   ln delta - ln scale - meanLogDenominator - ln(2 pi)/2
//     - ((gamma + delta mean y)^2 + delta^2 var y)/2
// with meanLogDenominator the mean of ln(u (1 - u)), resp. ln sqrt(v^2 + 1),
// and var y the mean square of y about its mean: the mean of z^2 without
// the cancellation of gamma against delta mean y, which far from the data
// (both some 1e7) left it no digits.
inline double JohnsonMeanLogLikelihood(double gamma, double delta, double logScale, double meanLogDenominator,
                                       double meanY, double varY) {
    const double centre = gamma + delta * meanY;
    return std::log(delta) - logScale - meanLogDenominator - kLogTwoPi / 2.0 -
           (centre * centre + delta * delta * varY) / 2.0;
}

// exp(lambda) with the engine's bounds: 0 at or below -227.95592, the overflow
// value 1e99 at or above 227.95592.
inline double BoundedExp(double lambda) {
    if (!(lambda > -kExpLimit)) return 0.0;
    if (lambda >= kExpLimit) return kOverflow;
    return std::exp(lambda);
}

// A value whose logarithm is lambda, formed as `product` when lambda lies
// inside the exponent bounds: 0 at or below -227.95592, 1e99 at or above
// 227.95592.  The product is passed already formed so that the result is the
// plain product wherever it is representable.
inline double ThroughLog(double lambda, double product) {
    if (!(lambda > -kExpLimit)) return 0.0;
    if (lambda >= kExpLimit) return kOverflow;
    return product;
}

// c * b^2 / n, a covariance entry of a scale-type estimate, formed through
// lambda = 2 ln b - ln n + ln c.
inline double ScaledVariance(double c, double b, double n) {
    const double lambda = 2.0 * std::log(b) - std::log(n) + std::log(c);
    return ThroughLog(lambda, c * b * b / n);
}

// A density whose logarithm is L, as it is down to the subnormals (e^L
// leaves the doubles only below -745.13, where it is 0): no floor at 1e-99
// zeroes a density a double holds.  The overflow value 1e99 from 227.95592
// on, as every density has it; 0 for a NaN (a point beyond both ends).
inline double DensityThroughLog(double L) {
    if (L >= kExpLimit) return kOverflow;
    return L > -746.0 ? std::exp(L) : 0.0;
}

// ln d for a distance from a location or an end, taken as it is for every
// positive d (below 1e-99 and among the subnormals too, whose logarithms
// reach -744.44); only a distance at or below 0 (an observation on the
// location or the end, whose logarithm no double holds) counts as
// -227.95592, as in uCLocationFamily::MeanLogDistance.
inline double DistanceLog(double d) {
    return d > 0.0 ? std::log(d) : -kExpLimit;
}

// The smallest normal double, 2^-1022 (about 2.2e-308): below it a
// quotient keeps fewer digits, and a logarithm is taken of its parts.
inline constexpr double kSmallestNormal = 0x1p-1022;

// ln(d/r) for a distance d and a positive width r, taken through ln d - ln r
// where the quotient would leave the normal doubles (a distance of 1e-300
// over a range of 1e10, or 1e269 over a scale of 1e-50), so that it is lost
// neither to 0 nor to infinity; -227.95592 for d at or below 0 as DistanceLog.
inline double DistanceLogOver(double d, double r) {
    if (!(d > 0.0)) return -kExpLimit;
    const double q = d / r;
    return q >= kSmallestNormal && q <= 0x1.fffffffffffffp1023 ? std::log(q) : std::log(d) - std::log(r);
}

// A given location (any finite real) and a given scale (finite, at least the
// smallest accepted scale).
inline bool IsValidLocation(double v) {
    return std::isfinite(v) && std::fabs(v) < kUnbounded;
}
inline bool IsValidScale(double v) {
    return std::isfinite(v) && v >= kTinyPositive && v < kUnbounded;
}

// Mean, variance, skewness and excess kurtosis, every one given (flag 0).
inline void GivenMoments(int flags[4], double values[4], double mean, double variance, double skewness,
                         double excessKurtosis) {
    const double v[4] = {mean, variance, skewness, excessKurtosis};
    for (int i = 0; i < 4; ++i) {
        flags[i] = kMomentGiven;
        values[i] = v[i];
    }
}

// The guard every fit runs before it reads the data: FitResult::NotEstimable
// for a data set without values (what a caller holds when constructing or
// loading one was refused), else FitResult::Fitted.
int CheckEstimableData(const uCSample& sample);
// True when the fitted model estimated more parameters than the data set has
// distinct values: such a fit only reproduces the data (one value "fitted"
// with a location and a scale) and would rank first for it.
bool EstimatesMoreThanTheData(const uCModel& model, const uCSample& sample);
// The variance of the data set with divisor n about its mean, summed afresh
// (compensated): data whose spread equals their mean give exactly the mean,
// where the n - 1 variance rescaled by (n - 1)/n may round an ulp below it.
double VarianceDivisorN(const uCSample& sample);

// The end of every fit under that rule: a fitted (or numerically difficult)
// model that estimated more parameters than the data have distinct values
// gives `refusal` (the status the family uses for data that allow no
// estimate); any other result passes unchanged.
int RefuseBeyondTheData(const uCModel& model, const uCSample& sample, int result,
                        int refusal = FitResult::NotEstimable);

// The largest shape of the gamma and the Pearson V (and the Erlang): their
// density and log-likelihood are sums of terms near alpha ln alpha that
// cancel to a value near ln alpha, so a double's rounding leaves about
// 1e-16 alpha ln alpha of them (2e-7 relative at 1e8), and the shape from
// data rests on ln(mean) - mean(ln), near 1/(2 alpha), rounded to 1e-16 of
// ln(mean) (about 1e-6 of the shape at 1e8); the distribution function, its
// inverses and the draws keep their accuracy well beyond.
inline constexpr double kLargestGammaShape = 1e8;

// Redraws one variate may take before the family gives up on its parameters.
// Parameters whose draws are accepted with probability p need more than the
// cap with probability (1 - p)^1000: never for any p a model of data has.
inline constexpr int kRedrawCap = 1000;

// The redraw loop of the families that draw a candidate and redraw it while
// it is refused: n variates, each variate(t) of the first candidate t =
// draw() that accept(t) takes.  A variate that reaches kRedrawCap draws is
// variate(t) of its last candidate (variate must give a finite value for any
// candidate) and the remaining variates get one draw each.  Returns false
// when any variate reached the cap.
template <class Draw, class Accept, class Variate>
bool DrawCapped(int n, double out[], Draw&& draw, Accept&& accept, Variate&& variate) {
    int cap = kRedrawCap;
    bool allDrawn = true;
    for (int i = 0; i < n; ++i) {
        double t = draw();
        for (int attempt = 1; !accept(t) && attempt < cap; ++attempt)
            t = draw();
        if (!accept(t)) {
            allDrawn = false;
            cap = 1;
        }
        out[i] = variate(t);
    }
    return allDrawn;
}

// Whether a variate is a value a data set holds (below 1e99 in size): the
// samples are of the model cut there, a variate beyond drawn again (the share
// cut is told with the samples).  Not a number is refused too.
inline bool InDataRange(double x) {
    return std::fabs(x) < kOverflow;
}
// The value written for a variate whose redraws reached their cap.
inline double ToDataRange(double x) {
    return std::isnan(x) ? 0.0 : std::clamp(x, -kOverflow, kOverflow);
}
// n variates x = draw() of the model cut at 1e99 in size.  A model with no
// probability there gets its first draw for each variate, as uncut.
template <class Draw> bool DrawInDataRange(int n, double out[], Draw&& draw) {
    return DrawCapped(n, out, draw, InDataRange, ToDataRange);
}

// A uniform from the stream strictly inside (0, 1): the generator returns
// exactly 1 for a few states, which would make the inverse-transform
// variates of the unbounded families infinite.  The redraws are capped at
// kRedrawCap (never reached: the generator cannot repeat 1), then 0.5.
double OpenUniform(int stream);
// A uniform from the stream in (0, 1], so that its logarithm is finite.  The
// generator never returns 0; the redraws are capped at kRedrawCap all the
// same, then 1.
double PositiveUniform(int stream);

} // namespace kv
