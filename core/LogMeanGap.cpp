#include "core/LogMeanGap.h"

#include <cmath>
#include <limits>

#include "core/CompensatedSum.h"
#include "core/SpecialFunctions.h"
#include "platform/Sentinels.h"

namespace kv {

namespace {

// t - ln(1 + t) for the mean's own t, which lies within a few ulps of 0.
double LogExcess(double t) {
    if (std::fabs(t) < 1e-4) return t * t * (0.5 - t / 3.0);
    return t - std::log1p(t);
}

} // namespace

double LogMeanLessMeanLog(const double x[], int n, double gamma, GapOf of) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (n < 1) return kNaN;
    const bool reciprocal = of == GapOf::Reciprocals;
    CompensatedSum sumW;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - gamma;
        if (reciprocal && !(d > kTinyPositive)) return kNaN;
        sumW.Add(reciprocal ? 1.0 / d : d);
    }
    const double c = sumW.Value() / n;
    if (!(c > 0.0) || !std::isfinite(c)) return kNaN;
    const double logC = std::log(c);
    // Each value's t - ln(w/c) >= 0: the deviance series near w = c, the
    // logarithms apart where the two differ by a tenth or more (the
    // difference then keeps all but a digit); a floored distance by its
    // floor.
    CompensatedSum terms, ts;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - gamma;
        const double w = reciprocal ? 1.0 / d : d;
        const double t = (w - c) / c;
        ts.Add(t);
        if (!(d > kTinyPositive))
            terms.Add(t + kExpLimit + logC);
        else if (std::fabs(w - c) < 0.1 * (w + c))
            terms.Add(DevianceTerm(c, w) / c);
        else
            terms.Add(t - (std::log(w) - logC));
    }
    return terms.Value() / n - LogExcess(ts.Value() / n);
}

double WellFormedLogGap(double plain, const double x[], int n, double gamma, GapOf of) {
    return plain < kPlainLogGapFrom ? LogMeanLessMeanLog(x, n, gamma, of) : plain;
}

} // namespace kv
