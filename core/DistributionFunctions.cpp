#include "core/DistributionFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/NormalTailForms.h"
#include "core/SpecialFunctions.h"
#include "core/fast/ThreadCaches.h"

namespace kv {

// ---------------------------------------------------------------- normal (Cody, AS 241)

using namespace normal_tail;

double NormalCdf(double z) {
    if (std::isnan(z) || z < -99) return 0;
    if (z >= 0) return 1 - UpperTail(z);
    return UpperTail(-z);
}

double NormalUpperTail(double z) {
    if (std::isnan(z)) return 1;
    // Beyond 39 the tail (5e-333) lies below the smallest double.
    if (z >= 39) return 0;
    if (z >= 0) return UpperTail(z);
    return 1 - UpperTail(-z);
}

namespace {

// Wichura's AS 241 (PPND16): rational approximations of degree 7 in three
// ranges, the central one in (p - 1/2)^2, the two outer ones in
// r = sqrt(-ln t) with t the smaller of p and 1 - p.
double Polynomial8(const double (&c)[8], double x) {
    return ((((((c[7] * x + c[6]) * x + c[5]) * x + c[4]) * x + c[3]) * x + c[2]) * x + c[1]) * x + c[0];
}

constexpr double kCentralNum[8] = {
    3.3871328727963666080e0,  1.3314166789178437745e+2, 1.9715909503065514427e+3, 1.3731693765509461125e+4,
    4.5921953931549871457e+4, 6.7265770927008700853e+4, 3.3430575583588128105e+4, 2.5090809287301226727e+3};
constexpr double kCentralDen[8] = {1.0,
                                   4.2313330701600911252e+1,
                                   6.8718700749205790830e+2,
                                   5.3941960214247511077e+3,
                                   2.1213794301586595867e+4,
                                   3.9307895800092710610e+4,
                                   2.8729085735721942674e+4,
                                   5.2264952788528545610e+3};
constexpr double kNearNum[8] = {1.42343711074968357734e0,  4.63033784615654529590e0,
                                5.76949722146069140550e0,  3.64784832476320460504e0,
                                1.27045825245236838258e0,  2.41780725177450611770e-1,
                                2.27238449892691845833e-2, 7.74545014278341407640e-4};
constexpr double kNearDen[8] = {1.0,
                                2.05319162663775882187e0,
                                1.67638483018380384940e0,
                                6.89767334985100004550e-1,
                                1.48103976427480074590e-1,
                                1.51986665636164571966e-2,
                                5.47593808499534494600e-4,
                                1.05075007164441684324e-9};
constexpr double kFarNum[8] = {6.65790464350110377720e0,  5.46378491116411436990e0,
                               1.78482653991729133580e0,  2.96560571828504891230e-1,
                               2.65321895265761230930e-2, 1.24266094738807843860e-3,
                               2.71155556874348757815e-5, 2.01033439929228813265e-7};
constexpr double kFarDen[8] = {1.0,
                               5.99832206555887937690e-1,
                               1.36929880922735805310e-1,
                               1.48753612908506148525e-2,
                               7.86869131145613259100e-4,
                               1.84631831751005468180e-5,
                               1.42151175831644588870e-7,
                               2.04426310338993978564e-15};

} // namespace

double NormalQuantile(double p) {
    if (std::isnan(p)) return kUnbounded;
    if (p <= 0) return -kUnbounded;
    if (p >= 1) return kUnbounded;
    const double q = p - 0.5;
    if (std::fabs(q) <= 0.425) {
        const double r = 0.180625 - q * q;
        return q * Polynomial8(kCentralNum, r) / Polynomial8(kCentralDen, r);
    }
    // 1 - p is exact for p >= 1/2, so the upper tail keeps every digit the
    // caller's p holds.
    double r = std::sqrt(-std::log(q < 0 ? p : 1 - p));
    double z;
    if (r <= 5) {
        r -= 1.6;
        z = Polynomial8(kNearNum, r) / Polynomial8(kNearDen, r);
    } else {
        r -= 5;
        z = Polynomial8(kFarNum, r) / Polynomial8(kFarDen, r);
    }
    return q < 0 ? -z : z;
}

// ---------------------------------------------------------------- Student's t

namespace {

// Beyond this |t| squaring overflows: the series holds t here (F is 1, or
// 0, to a double's precision there), the upper tail takes its far form.
constexpr double kLargestT = 1e150;

// From this many degrees of freedom on, the upper tail is the expansion of
// I_x(a, 1/2) for large a; below, the exact series and the incomplete beta.
constexpr int kManyDegrees = 200;

double ScaledErfc(double x);

// ln(Gamma(a + 1/2)/(Gamma(a) sqrt(a - 1/4))), which lies within 1/(64 a^2)
// of 0, for a >= 100: Stirling's series for both log-gammas with their large
// parts cancelled by hand (the difference of two log-gammas near 2e10 would
// keep only six digits at a = 1e9); the correction series' first omitted
// term is below 1e-21 there, the result within 2e-16 absolute.
double LogHalfGammaRatio(double a) {
    auto correction = [](double x) {
        const double r = 1 / x, r2 = r * r;
        return r * (1.0 / 12 - r2 * (1.0 / 360 - r2 * (1.0 / 1260 - r2 / 1680)));
    };
    return (a * std::log1p(0.5 / a) - 0.5) + (correction(a + 0.5) - correction(a)) -
           0.5 * std::log1p(-0.25 / a);
}

// d_n of the expansion below for b = 1/2: d_n = (b - 1) c_n + (1/n)
// sum_{i=1}^{n-1} (i b - n) c_i d_{n-i}, c_n = 1/(2n + 1)!.
constexpr int kTailTerms = 30;
struct HalfShapeCoefficients {
    double d[kTailTerms + 1] = {};
    HalfShapeCoefficients() {
        double c[kTailTerms + 1] = {1.0};
        d[0] = 1.0;
        for (int n = 1; n <= kTailTerms; ++n) {
            c[n] = c[n - 1] / ((2.0 * n) * (2.0 * n + 1));
            double s = 0;
            for (int i = 1; i < n; ++i)
                s += (0.5 * i - n) * c[i] * d[n - i];
            d[n] = -0.5 * c[n] + s / n;
        }
    }
};

// 1/2 I_x(a, 1/2), x = nu/(nu + t^2), a = nu/2, for t > 0 and nu from
// kManyDegrees on: the uniform expansion for a large against b (DiDonato and
// Morris, ACM TOMS 18, 1992, section 9, after Temme) in the incomplete gamma
// of shape 1/2 at z = -(a - 1/4) ln x, erfc(sqrt z), and powers of
// 1/(4 (a - 1/4)^2), with J_0 = Gamma(1/2) e^z z^-1/2 erfc(sqrt z) and
// J_n = ((2n - 3/2)(2n - 1/2) J_{n-1} + (z + 2n - 1/2) (ln(x)/2)^(2n - 2))
// / (4 (a - 1/4)^2).  ln x from t^2/nu with the rounding of t^2 and of the
// division carried, so that z is within two roundings of itself: the tail
// within 1e-15 relative plus 2.2e-16 z (z near -ln of the tail).
double ManyDegreesUpperTail(double t, double nu, double logRatio) {
    // Below 1e-30 the tail is 1/2 less the density at 0 times t: 1/2 to a
    // double's precision (z would underflow to 0).
    if (t < 1e-30) return 0.5;
    static const HalfShapeCoefficients coefficients;
    const double a = nu / 2, a4 = a - 0.25;
    const double square = t * t, squareLow = std::fma(t, t, -square);
    const double y = square / nu, yLow = (std::fma(-y, nu, square) + squareLow) / nu;
    const double lnX = -(std::log1p(y) + yLow / (1 + y));
    const double z = -a4 * lnX;
    const double root = std::sqrt(z);
    const double v = 0.25 / (a4 * a4), halfLog2 = 0.25 * lnX * lnX;
    double J = ScaledErfc(root) * (1.7724538509055160273 / root);
    double sum = J, power = 1;
    for (int n = 1; n <= kTailTerms; ++n) {
        const double b2n = 2.0 * n - 1.5; // b + 2n - 2
        J = (b2n * (b2n + 1) * J + (z + b2n + 1) * power) * v;
        power *= halfLog2;
        const double term = coefficients.d[n] * J;
        sum += term;
        if (std::fabs(term) <= 1e-17 * sum) break;
    }
    // 1/2 G e^-z sqrt(z/pi) sum, G = Gamma(a + 1/2)/(Gamma(a) sqrt(a - 1/4)):
    // through one exponential where e^-z alone would be subnormal.
    const double factor = 0.5 * std::sqrt(z / std::numbers::pi) * sum;
    if (z < 700) return std::exp(logRatio - z) * factor;
    return std::exp(logRatio - z + std::log(factor));
}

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
    if (nu >= kManyDegrees) logRatio_ = LogHalfGammaRatio(dfReal_ / 2);
}

double StudentTState::Cdf(double t) const {
    if (!IsSet()) return -1;
    if (std::isnan(t)) return 0;
    t = std::clamp(t, -kLargestT, kLargestT);
    const double nu = dfReal_;
    if (df_ < kManyDegrees) {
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
    // The smaller tail from the expansion, the larger one 1 less it.
    if (t == 0) return 0.5;
    return t < 0 ? UpperTail(-t) : 1 - UpperTail(t);
}

double StudentTState::UpperTail(double t) const {
    if (!IsSet()) return -1;
    if (std::isnan(t)) return 1;
    if (t <= 0) return 1 - Cdf(t);
    const double nu = dfReal_;
    // The expansion from 200 degrees of freedom on where t^2 < 50 nu; beyond,
    // where the tail is a power of t, its terms no longer fall (4e-6 off at
    // t^2 = 200 nu) and x = nu/(nu + t^2) lies far enough below 1 for the
    // incomplete beta's continued fraction.
    if (df_ >= kManyDegrees && t * t < 50 * nu) return ManyDegreesUpperTail(t, nu, logRatio_);
    if (t > kLargestT) {
        // Where t^2 nears the end of the doubles the tail's first term
        // x^(nu/2)/(nu B(nu/2, 1/2)) at x = nu/t^2, through its logarithm
        // (the rest lies below x = 1e-299 of it): t held at 1e150 gave
        // 3.2e-151 for the 1e-300 of one degree of freedom at 3.2e299.
        const double lnX = std::log(nu) - 2.0 * std::log(t);
        return std::exp(0.5 * nu * lnX - std::log(nu) - LogBetaFunction(nu / 2, 0.5));
    }
    // 1/2 I_{nu/(nu + t^2)}(nu/2, 1/2), both arguments of the pair formed
    // without 1 minus the other.
    const double t2 = t * t;
    return 0.5 *
           IncompleteBetaOfPair(nu / (nu + t2), t2 / (nu + t2), nu / 2, 0.5, LogBetaFunction(nu / 2, 0.5));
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

// Below this tail the quantile is taken from the inverse incomplete beta.
constexpr double kFarStudentTail = 1e-15;

double StudentTQuantile(double p, int nu) {
    if (std::isnan(p) || nu < 1) return kUnbounded;
    if (p <= 0) return -kUnbounded;
    if (p >= 1) return kUnbounded;
    // The bracket grows by ratios from the normal quantile, which is 0 here.
    if (p == 0.5) return 0;
    // The search runs on the upper tail q of |t|, which p or 1 - p holds
    // exactly, so that no point where F merely rounds to p is accepted.
    const bool lower = p < 0.5;
    const double q = lower ? p : 1 - p;
    StudentTState st;
    st.Set(nu);
    auto f = [&](double x) { return st.UpperTail(x); };
    const double nuReal = nu;
    // Halley's steps on U(t) - q from a start near the root, with the density
    // f and f'/f = -(nu + 1) t/(nu + t^2): t to the digits U holds.  They end
    // when one moves t by less than 1e-15 of it, at kPolishSteps, or at a
    // step that does not converge (the first beyond a tenth of t, a later
    // one not below half the one before), which is not taken.  The density's
    // constant from 200 degrees of freedom on from the expansion's ratio
    // (ln B(nu/2, 1/2) there keeps fewer digits as nu grows).
    const double logPeak = nu >= kManyDegrees
                               ? LogHalfGammaRatio(nuReal / 2) + 0.5 * std::log1p(-0.5 / nuReal) -
                                     0.5 * std::log(2 * std::numbers::pi)
                               : -LogBetaFunction(nuReal / 2, 0.5) - 0.5 * std::log(nuReal);
    auto polish = [&](double root, double U) {
        constexpr int kPolishSteps = 6;
        double bound = 0.1 * root;
        for (int i = 0; i < kPolishSteps && U != q; ++i) {
            const double dens = std::exp(logPeak - (nuReal + 1) / 2 * std::log1p(root * root / nuReal));
            if (!(dens > 0) || !std::isfinite(dens)) break;
            const double t = (q - U) / dens;
            const double move = t / (1 + 0.5 * t * (nuReal + 1) * root / (nuReal + root * root));
            if (!(std::fabs(move) <= bound)) break;
            bound = 0.5 * std::fabs(move);
            root -= move;
            if (std::fabs(move) <= 1e-15 * root) break;
            U = f(root);
        }
        return root;
    };
    if (q < kFarStudentTail) {
        // 2q = I_x(nu/2, 1/2) with x = nu/(nu + t^2): the inverse incomplete
        // beta holds x and 1 - x to their last digits down to subnormal x,
        // where the tail searched below stops at 1e-99; t = sqrt(nu (1 - x)/x)
        // is infinity where x underflows.
        const double a = nu / 2.0;
        const double logBeta = LogBetaFunction(a, 0.5);
        const InverseBetaResult r = InverseIncompleteBetaChecked(2 * q, a, 0.5, logBeta, 0.0);
        double t = std::sqrt(double(nu)) * (std::sqrt(r.complement) / std::sqrt(r.x));
        if (r.x < 1e-30) {
            // I_x(a, 1/2) = x^a (1 + O(x))/(a B(a, 1/2)), so that t =
            // sqrt(nu/x) = sqrt(nu) (2 q a B)^(-1/nu) to the last digit: x
            // itself would lose its digits among the subnormals and
            // underflow where t is still a double (nu = 1 below q = 1e-162).
            const double y = 2 * q * a * std::exp(logBeta);
            t = std::sqrt(double(nu)) * (y >= std::numeric_limits<double>::min()
                                             ? std::pow(y, -1.0 / nu)
                                             : std::exp(-(std::log(2 * q) + std::log(a) + logBeta) / nu));
        }
        // From 200 degrees of freedom on Halley's steps on the expansion's
        // tail, the distribution function there, take t the rest of the way.
        if (nu >= kManyDegrees && std::isfinite(t) && t > 0) t = polish(t, f(t));
        return lower ? -t : t;
    }

    const double step = std::max(1.0 / nu, 1e-8);
    RegulaFalsiBracket br{};
    double x = -NormalQuantile(q);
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
    } while (fx > q && ++steps < kGrowthCap);
    br.xHi = x;
    br.fHi = fx;

    const auto res = BracketedRegulaFalsi(
        f, q, br, br.fLo - q, 200, [](double d) { return d <= 0; },
        [&](double U) { return 0.99999999 * q < U && U < 1.00000001 * q; },
        [](double xl, double xh) { return xh - xl < 1e-8 * std::max(xh, 1e-91); });
    double root = polish(res.x, res.fx);
    // Near the centre the tail q lies near 1/2, and t within its 1e-16 of
    // itself only to 1e-16 q/(f t) relative (1e-9 at p = 0.5 - 1e-7): there
    // Newton's steps on the central mass 1/2 - q (exact from q = 1/4 on)
    // = f(0) int_0^t (1 + s^2/nu)^(-(nu + 1)/2) ds, the integral t 2F1(1/2,
    // (nu + 1)/2; 3/2; -t^2/nu) summed to 1e-17 (its terms fall at least by
    // t^2 = 1/2 each where |t| < 0.7).
    if (q > 0.25 && root < 0.7) {
        const double centre = 0.5 - q, b = (nuReal + 1) / 2;
        const double peak = std::exp(logPeak);
        for (int i = 0; i < 3; ++i) {
            const double zz = -(root * root) / nuReal;
            double term = 1, sum = 1;
            for (int k = 0; k < 400; ++k) {
                term *= (0.5 + k) * (b + k) / ((1.5 + k) * (k + 1)) * zz;
                sum += term;
                if (std::fabs(term) <= 1e-17 * sum) break;
            }
            const double dens = peak * std::exp(-b * std::log1p(root * root / nuReal));
            const double move = (peak * root * sum - centre) / dens;
            if (!std::isfinite(move) || !(std::fabs(move) <= 0.01 * root)) break;
            root -= move;
            if (std::fabs(move) <= 1e-16 * root) break;
        }
    }
    return lower ? -root : root;
}

// ---------------------------------------------------------------- chi-square

double ChiSquareQuantile(double p, int nu) {
    if (nu <= 0) return -1;
    const double a = nu / 2.0;
    return 2 * InverseIncompleteGammaP(p, a, LogGammaAccurate(a));
}

double ChiSquareUpperTail(double x, int nu) {
    if (nu <= 0) return -1;
    const double a = nu / 2.0;
    return IncompleteGammaQ(x / 2, a, LogGammaAccurate(a));
}

// ---------------------------------------------------------------- inverse Gaussian

namespace {

bool ValidShape(double phi) {
    return phi > 0 && std::isfinite(phi);
}

} // namespace

double InverseGaussianCdf(double y, double phi) {
    if (std::isnan(y) || !ValidShape(phi)) return 0;
    if (y < InverseGaussianSmallest(phi)) return 0;
    if (std::isinf(y)) return 1;
    const double s = std::sqrt(phi / y);
    const double z1 = (y - 1) * s;
    const double w = (y + 1) * s;
    if (z1 >= 8) return 1;
    return InverseGaussianFromParts(NormalCdf(z1), z1, w, phi);
}

namespace {

// exp(x^2) erfc(x) for x >= 0.  Below 26 from the C library's erfc (an ulp
// or two) times exp(x^2), x^2 split into its rounded value and the exact
// remainder; above, where erfc underflows, the asymptotic series, whose
// ninth term is below 1e-19 of the first there.
double ScaledErfc(double x) {
    if (x < 26) {
        const double hi = x * x;
        const double lo = std::fma(x, x, -hi);
        return std::exp(hi) * (1 + lo) * std::erfc(x);
    }
    const double v = 1 / (2 * x * x);
    double term = 1, sum = 1;
    for (int k = 1; k <= 9; ++k) {
        term *= -(2 * k - 1) * v;
        sum += term;
    }
    return sum / (x * std::sqrt(std::numbers::pi));
}

} // namespace

namespace {

// The mode sqrt(h^2 + 1) - h, h = 3/(2 phi), of the standardized inverse
// Gaussian, where the searches start: 1/(2h) where h^2 + 1 is h^2 to the
// last digit (h^2 would overflow for phi below 1e-154).
double StandardInverseGaussianMode(double phi) {
    const double h = 1.5 / phi;
    return h < 1e8 ? std::sqrt(h * h + 1) - h : 0.5 / h;
}

// Below this phi the two terms of 1 - F both lie near 1/2 (y < 1) or near
// each other (y > 1) wherever sqrt(phi/y) is small, and their difference is
// taken from the interval between them (LogSurvivalOfSmallShape).
constexpr double kSmallShape = 1e-8;

// ln(1 - F(y)) for phi < kSmallShape where the difference of the two terms
// would cancel; NaN elsewhere (the general form keeps its digits there).
// With s = sqrt(phi/y), 1 - F = Phi(a) - exp(2 phi) Phi(-b), a = (1 - y)s,
// b = (1 + y)s:
//  - y < 1 and b < 1: (erf(a/sqrt2) + erf(b/sqrt2))/2 - expm1(2 phi)
//    erfc(b/sqrt2)/2, the second term below 2.5 sqrt(phi y) of the first;
//  - y >= 1: Phi(b) - Phi(-a) is the normal integral over an interval of
//    width h = sqrt(2 phi/y) (in t = z/sqrt2) about M = sqrt(phi y/2):
//    e^-M^2 h (1 + (2M^2 - 1)h^2/12)/sqrt(pi) to within 4 phi^2 relative;
//    less expm1(2 phi) Phi(-b), exp(-b^2/2) = e^-M^2 e^-(phi + phi/(2y)),
//    which leaves at least 1/(2 b^2) of the first (three digits lost where
//    1 - F is near the smallest double).
double LogSurvivalOfSmallShape(double y, double phi) {
    constexpr double rootPi = 1.7724538509055160273;
    const double s = std::sqrt(phi / y);
    if (y < 1) {
        const double a = (1 - y) * s, b = (1 + y) * s;
        if (!(b < 1)) return std::numeric_limits<double>::quiet_NaN();
        const double S = (std::erf(a / std::numbers::sqrt2) + std::erf(b / std::numbers::sqrt2)) / 2 -
                         std::expm1(2 * phi) * std::erfc(b / std::numbers::sqrt2) / 2;
        return S > 0 ? std::log(S) : -std::numeric_limits<double>::infinity();
    }
    const double m2 = phi * y / 2, h = std::sqrt(2 * phi / y);
    const double first = h / rootPi * (1 + (2 * m2 - 1) * (h * h) / 12);
    const double B = (y + 1) * s / std::numbers::sqrt2;
    const double second = std::expm1(2 * phi) * ScaledErfc(B) * std::exp(-(phi + phi / (2 * y))) / 2;
    const double d = first - second;
    return d > 0 ? std::log(d) - m2 : -std::numeric_limits<double>::infinity();
}

// 2/sqrt(pi) - 2x e^(x^2) erfc(x) for x >= 0, the slope of -e^(x^2) erfc(x),
// without the cancellation of its two terms: below 2 as it stands (a digit
// lost at 2), from 2 on from Laplace's continued fraction sqrt(pi) e^(x^2)
// erfc(x) = 1/(x + r), r = (1/2)/(x + 1/(x + (3/2)/(x + ...))), as
// (2/sqrt(pi)) r/(x + r).
double ScaledErfcSlope(double x) {
    constexpr double twoOverRootPi = 1.1283791670955125739;
    if (x < 2) return twoOverRootPi - 2 * x * ScaledErfc(x);
    // 20 + 200/x^2 levels, 70 at x = 2: the fraction within 3e-17 of itself
    // needs 66 there, 36 at 3, 20 at 5, 12 at 10 (against mpmath).
    const int levels = 20 + static_cast<int>(200 / (x * x));
    double t = x;
    for (int k = levels; k >= 2; --k)
        t = x + 0.5 * k / t;
    const double r = 0.5 / t;
    return twoOverRootPi * r / (x + r);
}

// e^(a^2) erfc(a) - e^(b^2) erfc(b) for 0 <= a < b, b - a = 2h, as the
// integral of ScaledErfcSlope over [a, b] by 16-point Gauss-Legendre: where
// b lies within a of a, or both below 1, the two values nearly cancel (at
// y = 1e7 seven digits), while the integrand is smooth over the interval
// (within 1e-16 of the integral).
double ScaledErfcDifference(double mid, double h) {
    static constexpr double kNodes[8][2] = {
        {0.9894009349916499326, 0.027152459411754094852}, {0.94457502307323257608, 0.062253523938647892863},
        {0.86563120238783174388, 0.09515851168249278481}, {0.7554044083550030339, 0.12462897125553387205},
        {0.61787624440264374845, 0.14959598881657673208}, {0.45801677765722738634, 0.16915651939500253819},
        {0.28160355077925891323, 0.18260341504492358887}, {0.095012509837637440185, 0.18945061045506849629},
    };
    double sum = 0;
    for (const auto& n : kNodes)
        sum += n[1] * (ScaledErfcSlope(mid - h * n[0]) + ScaledErfcSlope(mid + h * n[0]));
    return h * sum;
}

// ln(1 - F(y)) of the standardized inverse Gaussian for y >= 1e-99:
// 1 - Phi(z1) - exp(2 phi) Phi(-w2) with z1 = (y - 1) s, w2 = (y + 1) s;
// 2 phi - w2^2/2 = -z1^2/2, so both terms carry exp(-z1^2/2), taken as a
// logarithm, and the scaled complementary error function gives the rest
// without overflow or underflow.
double LogInverseGaussianSurvival(double y, double phi) {
    // Below y = 1 the sum of the two erf terms also serves a phi up to 1/100
    // (its second term then below 1/8 of the first), where the form below
    // takes S as a difference of two values near 1/2 (S = 0.001 at phi =
    // 1e-6 lost three digits).
    if (phi < kSmallShape || (phi < 0.01 && y < 1)) {
        const double v = LogSurvivalOfSmallShape(y, phi);
        if (!std::isnan(v)) return v;
    }
    const double s = std::sqrt(phi / y);
    const double z1 = (y - 1) * s, w2 = (y + 1) * s;
    const double halfSquare = phi * (y - 1) * ((y - 1) / y) / 2;
    const double second = ScaledErfc(w2 / std::numbers::sqrt2) / 2;
    if (z1 >= 0) {
        // From y = 3 on (b within a of a) or where both arguments lie below
        // 1, the difference from the integral of its slope: mid y s/sqrt2,
        // half-width s/sqrt2.
        const double d = y >= 3 || w2 < std::numbers::sqrt2
                             ? ScaledErfcDifference(y * s / std::numbers::sqrt2, s / std::numbers::sqrt2) / 2
                             : ScaledErfc(z1 / std::numbers::sqrt2) / 2 - second;
        return d > 0 ? std::log(d) - halfSquare : -std::numeric_limits<double>::infinity();
    }
    const double S = std::erfc(z1 / std::numbers::sqrt2) / 2 - std::exp(-halfSquare) * second;
    return S > 0 ? std::log(std::min(S, 1.0)) : -std::numeric_limits<double>::infinity();
}

// ln F(y) of the standardized inverse Gaussian for 1e-99 <= y < 1:
// Phi(z1) + exp(2 phi) Phi(z2) with z1 = (y - 1) s < 0, z2 = -(y + 1) s;
// both terms carry exp(-z1^2/2) (2 phi - z2^2/2 = -z1^2/2), taken as a
// logarithm, and the scaled complementary error functions of -z1 and -z2
// add without cancellation, so that F keeps its relative accuracy far
// below the 1e-99 at which the normal tails stop.
double LogInverseGaussianLowerTail(double y, double phi) {
    const double s = std::sqrt(phi / y);
    const double w1 = (1 - y) * s, w2 = (1 + y) * s;
    const double halfSquare = phi * (1 - y) * ((1 - y) / y) / 2;
    return std::log((ScaledErfc(w1 / std::numbers::sqrt2) + ScaledErfc(w2 / std::numbers::sqrt2)) / 2) -
           halfSquare;
}

// y with F(y) = p for a p below 1e-15, searched on ln F as the upper
// quantile searches on ln S: from the mode downwards by halving, then the
// regula falsi to 1e-12 in ln F (y within about 1e-12 / (d ln F/d ln y) of
// itself).  0 where F at the smallest double still exceeds p.
double InverseGaussianFarLowerQuantile(double p, double phi) {
    const auto f = [&](double y) {
        if (!(y >= 1e-300)) return -std::numeric_limits<double>::infinity();
        return y < 1 ? LogInverseGaussianLowerTail(y, phi) : std::log(InverseGaussianCdf(y, phi));
    };
    const double goal = std::log(p);
    const double y0 = std::min(StandardInverseGaussianMode(phi), 0.5);
    RegulaFalsiBracket br = WalkToBracket(
        f, y0, f(y0), [&](double v) { return v >= goal; }, [](double y) { return y / 2; },
        [](double y) { return 2 * y; });
    if (!(br.fLo < goal)) return 0;
    const auto res = BracketedRegulaFalsi(
        f, goal, br, br.fLo - goal, 400, [](double d) { return d > 0; },
        [&](double v) { return std::fabs(v - goal) <= 1e-12 * std::max(1.0, std::fabs(goal)); },
        [](double yl, double yh) { return yh - yl <= 1e-15 * yh; });
    return res.x;
}

} // namespace

double InverseGaussianSurvival(double y, double phi) {
    if (std::isnan(y) || !ValidShape(phi)) return 1;
    if (y < InverseGaussianSmallest(phi)) return 1;
    if (std::isinf(y)) return 0;
    return std::exp(LogInverseGaussianSurvival(y, phi));
}

double InverseGaussianQuantile(double p, double phi, double y0, double F0) {
    if (std::isnan(p) || !ValidShape(phi)) return kUnbounded;
    // Neither bracket search below ends outside (0, 1).
    if (p <= 0) return 0;
    if (p >= 1) return kUnbounded;
    // Below 1e-15 the search on F itself stops short (F is 0 below 1e-99);
    // so does it for a small phi, whose lower percentiles lie near y = phi.
    if (p < 1e-15 || phi < kSmallShape) return InverseGaussianFarLowerQuantile(p, phi);
    auto f = [&](double y) { return InverseGaussianCdf(y, phi); };

    if (F0 <= 0 || F0 >= p || std::isnan(F0) || !std::isfinite(y0)) {
        const double mode = StandardInverseGaussianMode(phi);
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
    // A large phi makes F a step a few 1/sqrt(phi) wide, on which the regula
    // falsi from the doubling walk's bracket (0.64, 1.28) spends its steps
    // without closing in (at phi = 1e11 the percentile at 1e-10 stopped at
    // y = 0.999885, for 0.999980): then the search on ln F, smooth there.
    if (res.limitReached) return InverseGaussianFarLowerQuantile(p, phi);
    return res.x;
}

double InverseGaussianUpperQuantile(double q, double phi, double y0, double S0) {
    if (std::isnan(q) || !ValidShape(phi)) return kUnbounded;
    if (q >= 1) return 0;
    if (q <= 0) return kUnbounded;
    // Searched on -ln S, which rises with y and stays finite far beyond
    // where S itself underflows.
    const double smallest = InverseGaussianSmallest(phi);
    // The bracket's width is measured against y, or this where y is tinier
    // (below phi for a small phi, whose upper percentiles reach down there).
    const double tiny = phi < kSmallShape ? 1e-91 * phi : 1e-91;
    auto f = [&](double y) {
        if (y < smallest) return 0.0;
        if (std::isinf(y)) return std::numeric_limits<double>::infinity();
        return -LogInverseGaussianSurvival(y, phi);
    };
    const double goal = -std::log(q);

    if (!(S0 > q && S0 < 1) || !std::isfinite(y0) || !(y0 > 0)) {
        // The mode, or below it for a large upper tail.
        const double mode = StandardInverseGaussianMode(phi);
        y0 = q <= 0.5 ? mode : mode * (1 - q) / q;
        // A small phi keeps its start at the mode, near phi itself.
        if (y0 <= 0.01 && phi >= kSmallShape) y0 = 0.01;
    }
    RegulaFalsiBracket br = WalkToBracket(
        f, y0, f(y0), [&](double v) { return v >= goal; }, [](double y) { return y / 2; },
        [&](double y) { return y < smallest ? 1e-15 : 2 * y; });
    // 1e-9 of q, relative, as the lower search holds 1e-9 of min(2p, 1).
    const auto res = BracketedRegulaFalsi(
        f, goal, br, br.fLo - goal, 200, [](double d) { return d > 0; },
        [&](double v) { return std::fabs(v - goal) <= 1e-9; },
        [tiny](double yl, double yh) {
            return yh - yl <= 1e-8 * std::max({yl, yh, tiny});
        });
    return res.x;
}

} // namespace kv
