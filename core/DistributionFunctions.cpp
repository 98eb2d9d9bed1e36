#include "core/DistributionFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/NormalTailForms.h"
#include "core/SpecialFunctions.h"
#include "core/fast/ThreadCaches.h"

namespace kv {

// ---------------------------------------------------------------- normal (AS 66, AS 111)

namespace {

using namespace normal_tail;

// Upper tail 1 - Phi(a) for a = |z| >= 0.
double NormalTail(double a) {
    const double y = a * a / 2;
    if (a <= 1.28) return CentralNormalTail(a, y);
    return OuterNormalTail(y, 0.398942280385 / TailDenominator(a));
}

} // namespace

double NormalTailDenominator(double a) {
    return TailDenominator(a);
}

double NormalCdf(double z) {
    if (std::isnan(z) || z < -99) return 0;
    if (z >= 0) return 1 - NormalTail(z);
    return NormalTail(-z);
}

double NormalUpperTail(double z) {
    if (std::isnan(z)) return 1;
    if (z <= -8) return 1;
    if (z >= 21) return 0;
    if (z >= 0) return NormalTail(z);
    return 1 - NormalTail(-z);
}

double NormalQuantile(double p) {
    if (std::isnan(p)) return kUnbounded;
    if (p <= 0) return -kUnbounded;
    if (p >= 1) return kUnbounded;
    if (p == 0.5) return 0;
    const double q = p - 0.5;
    if (std::fabs(q) <= 0.42) {
        const double r = q * q;
        return q * (((-25.44106049637 * r + 41.39119773534) * r - 18.61500062529) * r + 2.50662823884) /
               ((((3.13082909833 * r - 21.06224101826) * r + 23.08336743743) * r - 8.4735109309) * r + 1);
    }
    if (p <= 1e-99) return -21;
    if (p + 1e-15 > 1) return 8;
    const double r = std::sqrt(-std::log(q <= 0 ? p : 1 - p));
    const double z = (((2.32121276858 * r + 4.85014127135) * r - 2.29796479134) * r - 2.78718931138) /
                     ((1.63706781897 * r + 3.54388924762) * r + 1);
    return q < 0 ? -z : z;
}

// ---------------------------------------------------------------- Student's t

namespace {

// Beyond this |t| squaring overflows; every distribution function is 0 or 1
// there to double precision.
constexpr double kLargestT = 1e150;

} // namespace

void StudentTState::Set(int nu) {
    *this = StudentTState();
    if (nu < 1) return;
    df_ = nu;
    dfReal_ = nu;
    lastIndex_ = nu - 2;
    firstIndex_ = nu - 2 * ((nu - 2) / 2);
    if (firstIndex_ != 2) root_ = std::sqrt(dfReal_);
    divisor_ = firstIndex_ == 2 ? 2 : std::numbers::pi;
}

double StudentTState::Cdf(double t) const {
    if (!IsSet()) return -1;
    if (std::isnan(t)) return 0;
    t = std::clamp(t, -kLargestT, kLargestT);
    const double nu = dfReal_;
    if (df_ < 200) {
        const double c = nu / (t * t + nu);
        double u, s;
        if (firstIndex_ == 2) {
            u = t * std::sqrt(c / nu);
            s = u;
        } else {
            u = t / root_;
            s = std::atan(u);
            if (df_ != 1) {
                u = u * c;
                s += u;
            }
        }
        if (df_ != 1) {
            for (int i = firstIndex_; i <= lastIndex_; i += 2) {
                u = (u - u / i) * c;
                s += u;
            }
        }
        return s / divisor_ + 0.5;
    }
    // Normal approximation for many degrees of freedom.
    const double b = std::log((t / nu) * t + 1);
    const double g = 1 / (nu - 0.5);
    const double A = 1 + (b / 3 + g) * g * 0.0625;
    const double B = 0.5 * (((b / 3 + 2.75 * g) * b * 0.05 + g * g) * b + 3.489795918367347 * g * g * g);
    const double C = 100 * g + (0.8 * b * b + 48) / g;
    double z = (A - B / C) * std::sqrt(nu - 0.5) * std::sqrt(b);
    if (t < 0) z = -z;
    return NormalCdf(z);
}

StudentTState& StudentTModuleState() {
    // One per thread, so interval work on the fitting threads cannot disturb it.
    return PerThread<StudentTState>();
}

void SetStudentTDf(int nu) {
    StudentTModuleState().Set(nu);
}

double StudentTCdf(double t) {
    return StudentTModuleState().Cdf(t);
}

double StudentTCdfWithDf(double t, int nu) {
    SetStudentTDf(nu);
    return StudentTCdf(t);
}

double StudentTQuantile(double p, int nu) {
    if (std::isnan(p) || nu < 1) return kUnbounded;
    if (p <= 0) return -kUnbounded;
    if (p >= 1) return kUnbounded;
    // The bracket grows by ratios from the normal quantile, which is 0 here.
    if (p == 0.5) return 0;
    const bool lower = p < 0.5;
    if (lower) p = 1 - p;
    StudentTState st;
    st.Set(nu);
    auto f = [&](double x) { return st.Cdf(x); };

    const double step = std::max(1.0 / nu, 1e-8);
    RegulaFalsiBracket br{};
    double x = NormalQuantile(p);
    double fx = f(x);
    // The t quantile lies beyond the normal one; the cap only bounds the time
    // for a start that is far off.
    constexpr int kGrowthCap = 1'000'000;
    int steps = 0;
    do {
        br.xLo = x;
        br.fLo = fx;
        x = x * (1 + step);
        fx = f(x);
    } while (fx < p && ++steps < kGrowthCap);
    br.xHi = x;
    br.fHi = fx;

    const auto res = BracketedRegulaFalsi(
        f, p, br, br.fLo - p, 200, [](double d) { return d >= 0; },
        [&](double F) { return 0.99999999 * p < F && F < 1.00000001 * p; },
        [](double xl, double xh) { return xh - xl < 1e-8 * std::max(xh, 1e-91); });
    return lower ? -res.x : res.x;
}

// ---------------------------------------------------------------- chi-square

double ChiSquareQuantile(double p, int nu) {
    if (nu <= 0) return -1;
    const double a = nu / 2.0;
    return 2 * InverseIncompleteGammaP(p, a, LogGamma(a));
}

double ChiSquareUpperTail(double x, int nu) {
    if (nu <= 0) return -1;
    const double a = nu / 2.0;
    return IncompleteGammaQ(x / 2, a, LogGamma(a));
}

// ---------------------------------------------------------------- inverse Gaussian

namespace {

bool ValidShape(double phi) {
    return phi > 0 && std::isfinite(phi);
}

} // namespace

double InverseGaussianCdf(double y, double phi) {
    if (std::isnan(y) || !ValidShape(phi)) return 0;
    if (y < 1e-99) return 0;
    if (std::isinf(y)) return 1;
    const double s = std::sqrt(phi / y);
    const double z1 = (y - 1) * s;
    const double z2 = -(y + 1) * s;
    if (z1 >= 8) return 1;
    return InverseGaussianFromParts(NormalCdf(z1), z2, z2 > -1.28 ? 0.0 : TailDenominator(-z2), phi);
}

double InverseGaussianQuantile(double p, double phi, double y0, double F0) {
    if (std::isnan(p) || !ValidShape(phi)) return kUnbounded;
    // Neither bracket search below ends outside (0, 1).
    if (p <= 0) return 0;
    if (p >= 1) return kUnbounded;
    auto f = [&](double y) { return InverseGaussianCdf(y, phi); };

    if (F0 <= 0 || F0 >= p || std::isnan(F0) || !std::isfinite(y0)) {
        const double h = 1.5 / phi;
        const double mode = std::sqrt(h * h + 1) - h;
        y0 = p >= 0.5 ? mode : mode * p / (1 - p);
        if (y0 <= 0.01) y0 = 0.01;
        F0 = f(y0);
    }

    RegulaFalsiBracket br = WalkToBracket(
        f, y0, F0, [&](double F) { return F >= p; }, [](double y) { return y / 2; },
        [](double y) { return y < 1e-99 ? 1e-15 : 2 * y; });
    const double delta = p <= 1e-91 ? 2e-99 : std::min(2 * p, 1.0) * 1e-8 / 10;
    const auto res = BracketedRegulaFalsi(
        f, p, br, br.fLo - p, 200, [](double d) { return d > 0; },
        [&](double F) { return std::fabs(F - p) <= delta; },
        [](double yl, double yh) {
            return yh - yl <= 1e-8 * std::max({yl, yh, 1e-91});
        });
    return res.x;
}

} // namespace kv
