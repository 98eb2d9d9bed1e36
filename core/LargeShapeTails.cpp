#include "core/LargeShapeTails.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "core/DistributionFunctions.h"
#include "core/SpecialFunctions.h"
#include "core/UniformGammaForms.h"
#include "core/fast/LogMany.h"

namespace kv {

namespace {

// x ln(x/m) + m - x for x, m > 0, with m = mHi + mLo held to twice the
// precision of a double.  A tail's relative accuracy is the absolute
// accuracy of this exponent, so its rounding must stay a few ulps of
// itself: the series 2x (v^3/3 + v^5/5 + ...) + (x - m) v in v = (x - m)/
// (x + m) for |v| <= 1/2 (the plain form would cancel to ten times that at
// x/m = 1.25), the plain form beyond; the low part of m by the slope
// 1 - x/m.
double Deviance(double x, double mHi, double mLo = 0.0) {
    const double d = x - mHi;
    double dev;
    if (std::fabs(d) <= 0.5 * (x + mHi)) {
        const double v = d / (x + mHi), v2 = v * v;
        double power = v, series = 0.0;
        for (int j = 1; j < 200; ++j) {
            power *= v2;
            const double term = power / (2 * j + 1);
            series += term;
            if (std::fabs(term) <= 1e-17 * std::fabs(series)) break;
        }
        dev = d * v + 2.0 * x * series;
    } else {
        dev = x * std::log(x / mHi) + mHi - x;
    }
    return dev + (1.0 - x / mHi) * mLo;
}

// exp(z^2) erfc(z) for z >= 0: the product directly while exp(z^2) stays
// finite, the asymptotic series 1/(z sqrt(pi)) (1 - 1/(2z^2) + 3/(2z^2)^2 -
// ...) beyond (z > 26: its terms fall below 1e-17 within ten).
double ScaledErfc(double z) {
    if (z < 26.0) return std::exp(z * z) * std::erfc(z);
    const double w = 1.0 / (2.0 * z * z);
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 12; ++n) {
        term *= -(2.0 * n - 1.0) * w;
        sum += term;
    }
    return sum / (z * std::sqrt(std::numbers::pi));
}

// ln Gamma(x) - (x - 1/2) ln x + x - ln sqrt(2 pi) for x >= 100: Stirling's
// series to the term in x^-7 (the next below 1e-21).
double StirlingTail(double x) {
    const double e = 1.0 / (x * x);
    return (1.0 / 12.0 - e * (1.0 / 360.0 - e * (1.0 / 1260.0 - e / 1680.0))) / x;
}

// The lower tail I_x(a, b) for a, b >= kUniformBetaShape and
// lambda = a - (a + b) x in [0, kUniformBetaReach min(a, b)]: the expansion
// in the error function of sqrt(f), f = a phi(x (a + b)/a) + b phi(y (a + b)/b)
// with phi(t) = t - 1 - ln t, and terms in powers of 1/sqrt(min(a, b)) whose
// coefficients follow by recurrence (DiDonato and Morris's BASYM).
double LowerBetaTail(double x, double y, double a, double b) {
    constexpr int kTerms = 20; // even
    constexpr double e0 = 2.0 * std::numbers::inv_sqrtpi;
    const double e1 = 0.5 / std::numbers::sqrt2; // 2^-3/2
    // n x and n y to twice a double's precision: a product rounded to an
    // ulp of n x moves f by lambda ulps, the tail by as many (2e-13 at two
    // standard deviations of a binomial with 10^9 trials).  The one of x
    // and y above 1/2 is taken as 1 less the other.
    const double n = a + b;
    const double xLo = x > 0.5 ? (1.0 - x) - y : 0.0, yLo = y > 0.5 ? (1.0 - y) - x : 0.0;
    const double nx = n * x, nxLo = std::fma(n, x, -nx) + n * xLo;
    const double ny = n * y, nyLo = std::fma(n, y, -ny) + n * yLo;
    const double f = Deviance(a, nx, nxLo) + Deviance(b, ny, nyLo);
    const double t = std::exp(-f);
    if (t == 0.0) return 0.0;
    const double z0 = std::sqrt(f);
    const double z = 0.5 * z0 / e1, z2 = f + f;
    double h, r0, r1, w0;
    if (a < b) {
        h = a / b;
        r1 = (b - a) / b;
        w0 = 1.0 / std::sqrt(a * (h + 1.0));
    } else {
        h = b / a;
        r1 = (b - a) / a;
        w0 = 1.0 / std::sqrt(b * (h + 1.0));
    }
    r0 = 1.0 / (h + 1.0);
    double a0[kTerms + 1] = {}, b0[kTerms + 1] = {}, c[kTerms + 1] = {}, d[kTerms + 1] = {};
    a0[0] = r1 * (2.0 / 3.0);
    c[0] = -0.5 * a0[0];
    d[0] = -c[0];
    double j0 = 0.5 / e0 * ScaledErfc(z0), j1 = e1;
    double sum = j0 + d[0] * w0 * j1;
    double s = 1.0, hn = 1.0, w = w0, znm1 = z, zn = z2;
    const double h2 = h * h;
    for (int m = 2; m <= kTerms; m += 2) {
        hn *= h2;
        a0[m - 1] = r0 * 2.0 * (h * hn + 1.0) / (m + 2.0);
        s += hn;
        a0[m] = r1 * 2.0 * s / (m + 3.0);
        for (int i = m; i <= m + 1; ++i) {
            const double r = -0.5 * (i + 1.0);
            b0[0] = r * a0[0];
            for (int j = 2; j <= i; ++j) {
                double bsum = 0.0;
                for (int l = 1; l < j; ++l)
                    bsum += (l * r - (j - l)) * a0[l - 1] * b0[j - l - 1];
                b0[j - 1] = r * a0[j - 1] + bsum / j;
            }
            c[i - 1] = b0[i - 1] / (i + 1.0);
            double dsum = 0.0;
            for (int l = 1; l < i; ++l)
                dsum += d[i - l - 1] * c[l - 1];
            d[i - 1] = -(dsum + c[i - 1]);
        }
        j0 = e1 * znm1 + (m - 1.0) * j0;
        j1 = e1 * zn + m * j1;
        znm1 *= z2;
        zn *= z2;
        w *= w0;
        const double t0 = d[m - 1] * w * j0;
        w *= w0;
        const double t1 = d[m] * w * j1;
        sum += t0 + t1;
        if (std::fabs(t0) + std::fabs(t1) <= 1e-17 * sum) break;
    }
    const double u = std::exp(-(StirlingTail(a) + StirlingTail(b) - StirlingTail(n)));
    return e0 * t * u * sum;
}

} // namespace

namespace uniform_gamma {

UniformGammaShape UniformGammaShapeOf(double a) {
    UniformGammaShape s{a, 1.0 / a, std::sqrt(2.0 * std::numbers::pi * a), {}};
    double tol = 1e-18;
    for (double& t : s.tol) {
        t = tol;
        tol *= a;
    }
    return s;
}

} // namespace uniform_gamma

double UniformGammaDeviance(double a, double x) {
    using uniform_gamma::kDevianceSteps;
    using uniform_gamma::kOddReciprocals;
    if (std::fabs(a - x) < 0.5 * (a + x)) {
        double v = (a - x) / (a + x);
        double s = (a - x) * v;
        double term = 2.0 * a * v;
        v *= v;
        for (int j = 1; j < kDevianceSteps; ++j) {
            term *= v;
            const double next = s + term * kOddReciprocals.r[j];
            if (next == s) return next;
            s = next;
        }
        return s;
    }
    return a * std::log(a / x) + x - a;
}

bool UniformIncompleteGamma(double a, double x, TailPair* out) {
    using namespace uniform_gamma;
    if (!(a >= kUniformGammaNearShape) || !std::isfinite(a) || !(x >= 0.0) || !std::isfinite(x)) return false;
    const bool everywhere = a >= kUniformGammaShape;
    if (x == 0.0) {
        if (!everywhere) return false;
        *out = TailPair{0.0, 1.0};
        return true;
    }
    // Every step below has a form in vector lanes that gives its bits
    // (core/fast/UniformGammaLanes.cpp): the deviance, the exponential and
    // the normal integral through the routines that have such forms.
    // y = a eta^2 / 2, formed without cancellation near x = a.
    const double y = UniformGammaDeviance(a, x);
    if (!everywhere && !(y <= kUniformGammaNearDeviance)) return false;
    const double eta = std::copysign(std::sqrt(2.0 * y / a), x - a);
    double smaller = 0.0;
    if (std::fabs(eta) <= kEtaReach) {
        const UniformGammaShape shape = UniformGammaShapeOf(a);
        const double r = shape.r;
        // Each series to 1e-18 of the sum (|c_0(eta)| is above 0.2 within
        // the reach), the one of c_j weighted by a^-j.
        const double ae = std::fabs(eta);
        const std::size_t n0 = TermsFor(kB0, ae, shape.tol[0]);
        const std::size_t n1 = TermsFor(kB1, ae, shape.tol[1]);
        const std::size_t n2 = TermsFor(kB2, ae, shape.tol[2]);
        const std::size_t n3 = TermsFor(kB3, ae, shape.tol[3]);
        const std::size_t n4 = TermsFor(kB4, ae, shape.tol[4]);
        const std::size_t n5 = TermsFor(kB5, ae, shape.tol[5]);
        const std::size_t n6 = TermsFor(kB6, ae, shape.tol[6]);
        const std::size_t n7 = TermsFor(kB7, ae, shape.tol[7]);
        const double sum =
            Horner(kC0, eta, n0) +
            r * (Horner(kC1, eta, n1) +
                 r * (Horner(kC2, eta, n2) +
                      r * (Horner(kC3, eta, n3) +
                           r * (Horner(kC4, eta, n4) +
                                r * (Horner(kC5, eta, n5) +
                                     r * (Horner(kC6, eta, n6) + r * Horner(kC7, eta, n7)))))));
        // Q = erfc(eta sqrt(a/2))/2 + R; the smaller tail is Q above the
        // mean (eta > 0), P = 1 - Q = erfc(-eta sqrt(a/2))/2 - R below it.
        // erfc(sqrt y)/2 is Phi(-sqrt(2 y)) (2 y exact).
        double e = -y;
        ExpMany(&e, &e, 1);
        const double rest = e / shape.root * sum;
        smaller = std::max(0.0, NormalCdf(-std::sqrt(2.0 * y)) + (eta > 0.0 ? rest : -rest));
    }
    *out = eta > 0.0 ? TailPair{1.0 - smaller, smaller} : TailPair{smaller, 1.0 - smaller};
    return true;
}

bool UniformIncompleteBeta(double x, double y, double a, double b, TailPair* out) {
    if (!(a >= kUniformBetaShape) || !(b >= kUniformBetaShape) || !std::isfinite(a) || !std::isfinite(b) ||
        !(x >= 0.0) || !(y >= 0.0))
        return false;
    // lambda >= 0 where x lies at or below the mean a/(a + b): the lower
    // tail is the smaller one.
    const double lambda = a > b ? (a + b) * y - b : a - (a + b) * x;
    if (!(std::fabs(lambda) <= kUniformBetaReach * std::min(a, b))) return false;
    if (lambda >= 0.0) {
        const double lower = LowerBetaTail(x, y, a, b);
        *out = TailPair{lower, 1.0 - lower};
    } else {
        const double upper = LowerBetaTail(y, x, b, a);
        *out = TailPair{1.0 - upper, upper};
    }
    return true;
}

} // namespace kv
