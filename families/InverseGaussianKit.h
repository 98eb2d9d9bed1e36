#pragma once
// What the inverse Gaussian family and its reciprocal (the random walk)
// share: the sums over the distances from a location that their closed-form
// estimates read, the exact parameter intervals (Student's t for the mean,
// chi-square for the shape, normal for the mean alone), the generator of
// inverse Gaussian variates, and the quantile walkers that hand each
// inverse Gaussian quantile search the previous result as its start.

#include <cmath>
#include <numbers>

#include "core/DistributionFunctions.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "families/IntervalKit.h"

namespace kv {

// The mean distance ybar = mean(x - gamma) and the mean reciprocal
// r = mean(1/(x - gamma)) over a data set, with the smallest distance.
struct ReciprocalSums {
    double meanDistance = 0.0;
    double meanReciprocal = 0.0;
    double smallestDistance = 0.0;
};
ReciprocalSums DistanceSums(const uCSample& sample, double gamma);

// The mean of (y - m)^2 / y over the distances y = x - gamma (each at least
// 1e-99), its positive terms summed compensated: the inverse Gaussian's
// mean(1/y) - 2/m + ybar/m^2 times m^2, and the random walk's r ybar - 1
// (times ybar, m = ybar) and e (m = 1/s), formed without their differences,
// which cancel to a share of about 1/phi of their terms (at phi = lambda/mu
// of 1e8 a plain difference keeps eight digits).  Within a few ulps of the
// mean of the terms for the distances as rounded.
double MeanSquaredDeviationPerDistance(const uCSample& sample, double gamma, double m);

// Where a difference of the mean reciprocal and its counterpart comes out
// below this share of the terms it is formed from, it is taken anew by
// MeanSquaredDeviationPerDistance (above it a plain difference keeps all but
// two of its digits and costs no second pass).
inline constexpr double kCancelledShare = 0.01;

// The largest phi = lambda/mu of a fit without the warning NumericallyDifficult:
// the quantile search stops at 1e-8 of x, which beyond it is more than a
// hundredth of the law's spread (mu/sqrt(phi)) and moves the probability by
// more than 0.004.  (Data this tight, integers near 2^31 a few apart, were
// refused before the shape came without cancellation: its difference came
// out negative.)
inline constexpr double kLargestPhi = 1e12;

// The exact intervals of the mean mu (stored parameter 1) and shape lambda
// (stored parameter 2) of an inverse Gaussian law, for those of the two
// that the frame marks estimated.  Both: mu/(1 +- e) with e = t sqrt(mu/(lambda (n -
// 1))), t Student's t with n - 1 degrees of freedom at pHigh, and lambda/n
// times the chi-square quantiles with n - 1 degrees of freedom; the shape
// alone: chi-square with n degrees of freedom; the mean alone: e a normal
// quantile at pHigh with standard deviation sqrt(mu/(n lambda)).  An upper
// end that would pass the exponent bound stays unbounded; the variances
// mu^3/(n lambda) and 2 lambda^2/n are formed through their logarithms.
// Every interval is of kind exact and adds no asymptotic method.  Returns
// Done, or OutOfMemory when an auxiliary model cannot be made.
int InverseGaussianTypeIntervals(IntervalFrame& frame, double mu, double lambda);

// One inverse Gaussian variate of mean mu and shape lambda (Michael, Schucany
// and Haas: the two roots of the chi-square transform, the smaller one taken
// with probability mu/(mu + root)).  The larger root is formed first and the
// smaller as mu^2 over it, which keeps the small root from cancelling to 0;
// a normal draw of exactly 0 gives mu, the limit of both roots.  Always
// finite and positive for finite positive mu and lambda.
double InverseGaussianVariate(double mu, double lambda, int stream);

// A standard inverse Gaussian quantile from the tail that keeps the
// probability's digits: the lower tail p up to 1/2, the upper tail 1 - p
// above (exact there), so that no search accepts a point where F merely
// rounds to p.  upper says that the value is an upper-tail probability.
struct TailProbability {
    double value = 0.0;
    bool upper = false;
};

// Where a quantile search of one tail ends, its start for the next one of
// the same tail: a previous result and its probability.
struct InverseGaussianHint {
    double y = 0.0, p = -1.0;  // lower tail
    double yu = 0.0, q = -1.0; // upper tail
};

// The search's root y of the tail T = target (the upper tail when upper)
// taken on by Halley's steps, with the standard density f(y) = sqrt(phi/(2
// pi y^3)) exp(-phi (y - 1)^2/(2 y)) and f'/f = -3/(2y) - phi (y^2 - 1)/(2
// y^2): y to the digits the tail holds (the search stops at 1e-9 of the
// probability, the normal integral under F holds 4e-11).  The steps end
// when one moves y by less than 1e-15 of it, at kSteps, or at a step that
// does not converge (the first beyond a tenth of y, a later one not below
// half the one before), which is not taken.  Phi below 1e-8 too, where the
// tails are formed apart (core/DistributionFunctions.h) and hold their
// digits as well (the search's root alone was 1e-9 off there).
inline double PolishStandardInverseGaussianRoot(double y, double target, bool upper, double phi) {
    constexpr int kSteps = 6;
    if (!(phi > 0.0) || !(y > 0.0) || !std::isfinite(y)) return y;
    const auto tail = [&](double v) {
        return upper ? InverseGaussianSurvival(v, phi) : InverseGaussianCdf(v, phi);
    };
    double T = tail(y), bound = 0.1 * y;
    for (int i = 0; i < kSteps && T != target; ++i) {
        const double logF = 0.5 * (std::log(phi / (2.0 * std::numbers::pi)) - 3.0 * std::log(y)) -
                            phi * (y - 1.0) * (y - 1.0) / (2.0 * y);
        const double f = std::exp(logF);
        if (!(f > 0.0) || !std::isfinite(f)) break;
        // Newton's step on F - p (on S - q the slope is -f).
        const double t = (upper ? target - T : T - target) / f;
        const double fRatio = -1.5 / y - phi * (y * y - 1.0) / (2.0 * y * y);
        const double step = t / (1.0 - 0.5 * t * fRatio);
        if (!(std::fabs(step) <= bound) || !(y - step > 0.0)) break;
        bound = 0.5 * std::fabs(step);
        y -= step;
        if (std::fabs(step) <= 1e-15 * y) break;
        T = tail(y);
    }
    return y;
}

inline double StandardInverseGaussianQuantile(TailProbability t, double phi, InverseGaussianHint* hint) {
    InverseGaussianHint none;
    InverseGaussianHint& h = hint ? *hint : none;
    const bool upperSearch = t.upper ? t.value < 0.5 : t.value > 0.5;
    if (upperSearch) {
        const double q = t.upper ? t.value : 1.0 - t.value;
        const double y =
            PolishStandardInverseGaussianRoot(InverseGaussianUpperQuantile(q, phi, h.yu, h.q), q, true, phi);
        h.yu = y;
        h.q = q;
        return y;
    }
    const double p = t.upper ? 1.0 - t.value : t.value;
    const double y =
        PolishStandardInverseGaussianRoot(InverseGaussianQuantile(p, phi, h.y, h.p), p, false, phi);
    h.y = y;
    h.p = p;
    return y;
}

// Standard inverse Gaussian quantiles of prob(i) (a TailProbability; i from
// 0 or, backwards, from n - 1), each search from the start the single
// quantile takes (no hint): a search started from the previous result ends
// elsewhere within its tolerance, and the percentile table (these) and the
// calculator (the single quantile) showed two values for one percentile,
// 9e-10 apart (the random walk's 2.3e-8).  map(i, q) writes the caller's
// value for the standard quantile q; skip(i) says that element i is not
// searched (an end value).
template <class Prob, class Skip, class Map>
void HintedInverseGaussianQuantiles(int n, bool backwards, double phi, Prob&& prob, Skip&& skip, Map&& map) {
    for (int k = 0; k < n; ++k) {
        const int i = backwards ? n - 1 - k : k;
        if (skip(i)) continue;
        map(i, StandardInverseGaussianQuantile(prob(i), phi, nullptr));
    }
}

} // namespace kv
