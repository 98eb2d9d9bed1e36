/*
 * Supplies the numerical pieces behind closed-form inverse Gaussian fits: sums over a sample's
 * distances from a location, exact intervals for mean and shape, and random variates. The
 * functions do not call one another and keep no state here. The interval function writes into the
 * caller's frame, mean in slot 1 and shape in slot 2, and leaves the slot of a parameter not
 * marked estimated untouched. When it returns OutOfMemory the mean's slot may already be filled,
 * so the return code decides whether the frame counts.
 */
#include "families/InverseGaussianKit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CompensatedSum.h"
#include "core/Random.h"
#include "core/fast/ReciprocalSums.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

ReciprocalSums DistanceSums(const uCSample& sample, double gamma) {
    ReciprocalSums s;
    const int n = sample.m_nCount;
    if (n < 1) return s;
    const double sumReciprocal = ReciprocalDistanceSum(sample.m_pValues, n, gamma, kTinyPositive);
    s.meanDistance = sample.m_mean - gamma;
    s.meanReciprocal = sumReciprocal / sample.m_realCount;
    // Taking the first value as the smallest relies on the sample being in ascending order.
    s.smallestDistance = sample.m_pValues[0] - gamma;
    return s;
}

double MeanSquaredDeviationPerDistance(const uCSample& sample, double gamma, double m) {
    CompensatedSum sum;
    for (int i = 0; i < sample.m_nCount; ++i) {
        const double y = sample.m_pValues[i] - gamma, u = y - m;
        // Dividing before multiplying keeps u * u from overflowing or underflowing on its own.
        sum.Add(u * (u / y));
    }
    return sum.Value() / sample.m_realCount;
}

int InverseGaussianTypeIntervals(IntervalFrame& f, double mu, double lambda) {
    const double n = f.n;
    CovarianceMatrix& c = f.covariance;
    const auto meanInterval = [&](double e) {
        f.kinds[1] = kIntervalExact;
        f.intervals[1].lower = mu / (1.0 + e);
        // Also fails for e >= 1, where the upper end stays unbounded; with mu = 2 and e = 0.25 the
        // ends are 1.6 and about 2.67.
        if (mu * kTinyPositive < 1.0 - e) f.intervals[1].upper = mu / (1.0 - e);
        c.v[1][1] =
            ThroughLog(3.0 * std::log(mu) - std::log(n) - std::log(lambda), mu * mu * (mu / (n * lambda)));
    };
    const auto shapeInterval = [&](double df) {
        // n lambda / lambda-hat is chi-square with df degrees of freedom.
        double qLow = 0.0, qHigh = 0.0;
        if (!ChiSquareQuantiles(df, f.pLow, f.pHigh, &qLow, &qHigh)) return false;
        f.kinds[2] = kIntervalExact;
        f.intervals[2].lower = lambda / n * qLow;
        if (std::log(lambda) - std::log(n) + std::log(qHigh) < kExpLimit)
            f.intervals[2].upper = lambda / n * qHigh;
        c.v[2][2] = ThroughLog(2.0 * std::log(lambda) - std::log(n / 2.0), 2.0 * lambda * lambda / n);
        return true;
    };
    const int rest = f.AfterFirst();
    if (rest == (ParamBit::Second | ParamBit::Third)) {
        double tLow = 0.0, tHigh = 0.0;
        if (!StudentTQuantiles(n - 1.0, f.pLow, f.pHigh, &tLow, &tHigh)) return IntervalResult::OutOfMemory;
        // The t law is symmetric, so its upper quantile alone gives both ends.
        meanInterval(tHigh * std::sqrt(mu / (lambda * (n - 1.0))));
        if (!shapeInterval(n - 1.0)) return IntervalResult::OutOfMemory;
        c.v[1][2] = c.v[2][1] = 0.0;
    } else if (rest == ParamBit::Third) {
        if (!shapeInterval(n)) return IntervalResult::OutOfMemory;
    } else if (rest == ParamBit::Second) {
        double zLow = 0.0, zHigh = 0.0;
        if (!NormalQuantiles(0.0, std::sqrt(mu / (n * lambda)), f.pLow, f.pHigh, &zLow, &zHigh))
            return IntervalResult::OutOfMemory;
        meanInterval(zHigh);
    }
    return IntervalResult::Done;
}

double InverseGaussianVariate(double mu, double lambda, int stream) {
    const double nu = RandNormal(stream);
    const double c = mu * nu * nu;
    double small = mu, large = mu;
    if (c > 0.0) {
        // The roots of lambda (w - mu)^2 = c w mu: mu + mu/(2 lambda) (c -+ sqrt(c^2 + 4 lambda c)),
        // whose product is mu^2.
        const double root = mu + mu / (2.0 * lambda) * (c + std::sqrt(c * c + 4.0 * lambda * c));
        // If the root overflows, both candidates stay at mu and the result is still finite.
        if (std::isfinite(root) && root > 0.0) {
            large = root;
            // Kept below 1e-99 (a data set holds such values, and the
            // model may have most of its probability there); only a value
            // that underflows is raised to the smallest normal double.
            small = std::max(mu * (mu / large), std::numeric_limits<double>::min());
        }
    }
    const double u = RandUniform(stream);
    // With mu = lambda = nu = 1 the roots are about 2.618 and 0.382, and the small one is returned
    // for u below about 0.724.
    return u >= mu / (mu + small) ? large : small;
}

} // namespace kv
