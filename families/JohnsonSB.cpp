#include "families/JohnsonSB.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/DistributionFunctions.h"
#include "core/FarPercentiles.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/WorkBuffer.h"
#include "families/CriticalValueKit.h"
#include "families/GuardKit.h"

namespace kv {

namespace {

// The probability a model may leave beyond the logits where its quantiles
// and draws stop (the earlier normal integral's absolute error, kept so that
// the same models pass).
constexpr double kNormalTailAbsoluteError = 4.2e-12;

// e^-x with the exponent bound: 0 from 227.95592 on.
double BoundedExpMinus(double x) {
    return x >= kExpLimit ? 0.0 : std::exp(-x);
}

// u for the logit c: 0 and 1 beyond the exponent bound.
double FromLogit(double c) {
    if (c < -kExpLimit) return 0.0;
    if (c > kExpLimit) return 1.0;
    const double e = std::exp(c);
    return e / (e + 1.0);
}

// r u for the logit c <= 0: r e^c where e^c/(e^c + 1) is e^c to the last
// digit (c below -40), formed so that neither factor leaves the doubles
// alone (ScaledExp: the true value rounded, down to the subnormals).
double DistanceAtLogit(double r, double c) {
    return c < -40.0 ? ScaledExp(r, c) : r * FromLogit(c);
}

// The point of [a, b] whose logit ln((x - a)/(b - x)) is c, measured from the
// nearer end, so that a point close to either end keeps its digits (a + r u
// with u rounded to 1 would be b itself); the end itself only where the
// distance to it rounds away.
double AtLogit(double a, double b, double c) {
    return c <= 0.0 ? a + DistanceAtLogit(b - a, c) : b - DistanceAtLogit(b - a, -c);
}

// ln u and ln v for u = (x - a)/r and v = (b - x)/r, each taken from the
// distance to its own end (1 - u loses what lies within a rounding of b),
// and as ln d - ln r where the quotient leaves the normal doubles (a point
// 1e-272 above a over a range of 1e50, where u itself would be a subnormal
// of a few digits); false outside the open interval.
bool LogDistances(double x, double a, double b, double r, double& lu, double& lv) {
    const double du = x - a, dv = b - x;
    if (!(du > 0.0 && dv > 0.0)) return false;
    lu = DistanceLogOver(du, r);
    lv = DistanceLogOver(dv, r);
    return true;
}

} // namespace

uCF_Johnson_SB::uCF_Johnson_SB() : uCBoundedFamily(FamilyCode::JohnsonSB, kLayout) {}

std::unique_ptr<uCModel> uCF_Johnson_SB::NewModel() {
    return std::make_unique<uCF_Johnson_SB>();
}

bool uCF_Johnson_SB::AcceptsParameter(int i, double value) const {
    return i == 2 ? IsValidLocation(value) : IsValidScale(value);
}

void uCF_Johnson_SB::UpdateConstants() {
    m_logConstant = std::log(Delta()) - std::log(Range()) - kLogRootTwoPi;
}

double uCF_Johnson_SB::Density(double x) const {
    double lu = 0.0, lv = 0.0;
    if (!LogDistances(x, LowerEnd(), UpperEnd(), Range(), lu, lv)) return 0.0;
    const double Z = Delta() * (lu - lv) + Gamma();
    // Down to the subnormals (the floor of 1e-99 it had zeroed every density
    // below it).
    return DensityThroughLog(m_logConstant - lu - lv - Z * Z / 2.0);
}

double uCF_Johnson_SB::Distribution(double x) const {
    double lu = 0.0, lv = 0.0;
    if (!LogDistances(x, LowerEnd(), UpperEnd(), Range(), lu, lv)) return x <= LowerEnd() ? 0.0 : 1.0;
    return NormalCdf(Delta() * (lu - lv) + Gamma());
}

double uCF_Johnson_SB::Survival(double x) const {
    double lu = 0.0, lv = 0.0;
    if (!LogDistances(x, LowerEnd(), UpperEnd(), Range(), lu, lv)) return x <= LowerEnd() ? 1.0 : 0.0;
    return NormalUpperTail(Delta() * (lu - lv) + Gamma());
}

double uCF_Johnson_SB::Quantile(double p) const {
    if (p <= 0.0) return LowerEnd();
    if (p >= 1.0) return UpperEnd();
    return AtLogit(LowerEnd(), UpperEnd(), (NormalQuantile(p) - Gamma()) / Delta());
}

double uCF_Johnson_SB::UpperQuantile(double q) const {
    if (q <= 0.0) return UpperEnd();
    if (q >= 1.0) return LowerEnd();
    return AtLogit(LowerEnd(), UpperEnd(), -(NormalQuantile(q) + Gamma()) / Delta());
}

double uCF_Johnson_SB::MeanSeries(double g, double delta, double* cancellation) {
    constexpr double pi = std::numbers::pi;
    const double K1 = pi * pi * delta * delta, K2 = pi * delta * g, K3 = 2.0 * g * delta;
    double s1 = 0.0, s2 = 0.0, s3 = 0.0;
    // The sums of the magnitudes of the oscillating terms, for the cancellation.
    double m2 = 0.0, m3 = 0.0;
    bool a1 = true, a2 = true, a3 = true;
    // The terms fall like e^(-k^2 c); the cap only guards absurd shapes.
    for (int k = 1; (a1 || a2 || a3) && k <= 100000; ++k) {
        if (a1) {
            const double l = k / (delta * delta);
            const double m = l * (k + K3) / 2.0, o = l * (k + 2.0 - K3) / 2.0;
            const double den = l >= kExpLimit ? 1.0 : 1.0 + std::exp(-l);
            const double term = (BoundedExpMinus(m) + BoundedExpMinus(o)) / den;
            s1 += term;
            if (!(term > kTinyPositive)) a1 = false;
        }
        if (a2) {
            const double j = 2.0 * k - 1.0;
            const double m = j * K1 * (j / 2.0 + 1.0), o = 2.0 * j * K1;
            const double v = BoundedExpMinus(m) / (o >= kExpLimit ? 1.0 : 1.0 - std::exp(-o));
            s2 += 2.0 * v * std::sin(j * K2);
            m2 += 2.0 * v;
            if (!(v > kTinyPositive)) a2 = false;
        }
        if (a3) {
            const double e = BoundedExpMinus(2.0 * k * k * K1);
            s3 += e * std::cos(2.0 * k * K2);
            m3 += e;
            if (!(e > kTinyPositive)) a3 = false;
        }
    }
    const double first = (0.5 + s1) / delta, second = 2.0 * pi * delta * s2;
    const double numerator = first - second, denominator = 2.0 * s3 + 1.0;
    if (cancellation) {
        // How many times its rounding errors the result may be off: the
        // magnitudes summed over the value, in the numerator and denominator.
        *cancellation = (std::fabs(first) + 2.0 * pi * delta * m2) / std::fabs(numerator) +
                        (2.0 * m3 + 1.0) / std::fabs(denominator);
    }
    return std::exp(-g * g / 2.0) / std::sqrt(2.0 * pi) * numerator / denominator;
}

double uCF_Johnson_SB::MeanIntegralStep(double delta) {
    return std::max(std::min(0.25, delta / 5.0), 0.01);
}

double uCF_Johnson_SB::MeanIntegral(double g, double delta) {
    constexpr double zEnd = 40.0;
    const double h = MeanIntegralStep(delta);
    const int n = static_cast<int>(std::ceil(2.0 * zEnd / h));
    const double step = 2.0 * zEnd / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double z = -zEnd + i * step;
        // u = FromLogit((z - g)/delta), formed without overflow on either side.
        const double t = (z - g) / delta;
        const double u = t > 0.0 ? 1.0 / (1.0 + std::exp(-t)) : std::exp(t) / (1.0 + std::exp(t));
        const double w = (i == 0 || i == n) ? 0.5 : 1.0;
        sum += w * std::exp(-z * z / 2.0) * u;
    }
    return sum * step / std::sqrt(2.0 * std::numbers::pi);
}

double uCF_Johnson_SB::MeanOfU(double g, double delta) {
    constexpr double kSeriesMaxGamma = 30.0, kSeriesMaxDelta = 2000.0;
    if (g <= kSeriesMaxGamma && delta <= kSeriesMaxDelta) {
        double cancellation = 0.0;
        const double series = MeanSeries(g, delta, &cancellation);
        // The relative errors to expect of either: the series' rounding
        // grown by its cancellation, the integral's rule (1e-15 down to delta
        // = 0.02, about 3e-9 at 0.01).  The series is kept within 1e-13.
        constexpr double kRounding = 1.1e-16, kKept = 1e-13;
        const double ruleError =
            std::exp(-2.0 * std::numbers::pi * std::numbers::pi * delta / MeanIntegralStep(delta));
        // A mean of u outside [0, 1] is the series' rounding, not the law's.
        if (series >= 0.0 && series <= 1.0 && cancellation * kRounding <= std::max(kKept, ruleError))
            return series;
    }
    return MeanIntegral(g, delta);
}

void uCF_Johnson_SB::Moments(int flags[4], double values[4]) const {
    const double gamma = Gamma();
    const double E = gamma == 0.0 ? 0.5 : MeanOfU(std::fabs(gamma), Delta());
    values[0] = gamma >= 0.0 ? LowerEnd() + E * Range() : UpperEnd() - E * Range();
    flags[0] = kMomentGiven;
    if (!(E >= 0.0 && E <= 1.0) || !std::isfinite(values[0])) {
        flags[0] = kMomentUnavailable;
        values[0] = 0.0;
    }
    for (int i = 1; i < 4; ++i) {
        flags[i] = kMomentUnavailable;
        values[i] = 0.0;
    }
}

double uCF_Johnson_SB::SolveModeEquation(double gamma, double delta, double lo, double hi) {
    const double d2 = delta * delta, gd = gamma * delta;
    const auto h = [&](double u) { return 2.0 * u - 1.0 - gd - d2 * std::log(u / (1.0 - u)); };
    double u = (lo + hi) / 2.0;
    for (int k = 0; k < kModeNewtonRounds; ++k) {
        if (k == 1000) u = (1e8 * lo + hi) / 100000001.0;
        if (k == 2000) u = (lo + 1e8 * hi) / 100000001.0;
        const double t = -h(u) / (2.0 - d2 / (u * (1.0 - u)));
        if (!std::isfinite(t)) break;
        if (std::fabs(t) < 1e-8 * u) return u;
        const double next = u + t;
        u = next <= lo ? (lo + u) / 2.0 : next >= hi ? (hi + u) / 2.0 : next;
    }
    // Bisection on the sign change of h, which falls from +inf at 0 and
    // changes sign once on each sub-interval.
    double left = lo > 0.0 ? lo : std::nextafter(0.0, 1.0);
    double right = hi < 1.0 ? hi : std::nextafter(1.0, 0.0);
    const bool leftPositive = h(left) > 0.0;
    for (int k = 0; k < 200 && right - left > 1e-15 * right; ++k) {
        const double mid = (left + right) / 2.0;
        if ((h(mid) > 0.0) == leftPositive)
            left = mid;
        else
            right = mid;
    }
    return (left + right) / 2.0;
}

void uCF_Johnson_SB::DensityShape(int* count, DensityPiece pieces[]) const {
    const double a = LowerEnd(), b = UpperEnd(), r = Range();
    const double gamma = Gamma(), delta = Delta();
    if (std::sqrt(2.0) * delta < 1.0) {
        const double I = std::sqrt(1.0 - 2.0 * delta * delta);
        const double N = I / delta - 2.0 * delta * 0.5 * std::log((1.0 + I) / (1.0 - I));
        if (N > std::fabs(gamma)) {
            const double u1 = SolveModeEquation(gamma, delta, 0.0, (1.0 - I) / 2.0);
            const double u2 = SolveModeEquation(gamma, delta, (1.0 - I) / 2.0, (1.0 + I) / 2.0);
            const double u3 = SolveModeEquation(gamma, delta, (1.0 + I) / 2.0, 1.0);
            const double m1 = std::max(a, a + u1 * r), v = a + u2 * r, m2 = std::min(b, a + u3 * r);
            const double f1 = Density(m1), f2 = Density(m2);
            BoundedDensityShape({{a, m1, f1, 1, 1, kPieceIncreasing},
                                 {m1, v, f1, 1, 1, kPieceDecreasing},
                                 {v, m2, f2, 1, 1, kPieceIncreasing},
                                 {m2, b, f2, 1, 1, kPieceDecreasing}},
                                count, pieces);
            return;
        }
    }
    const double m = a + SolveModeEquation(gamma, delta, 0.0, 1.0) * r;
    const double f = Density(m);
    BoundedDensityShape({{a, m, f, 1, 1, kPieceIncreasing}, {m, b, f, 1, 1, kPieceDecreasing}}, count,
                        pieces);
}

void uCF_Johnson_SB::GenerateVariates(int n, double out[], int stream) const {
    const auto draw = [&] { return (RandNormal(stream) + Gamma()) / Delta(); };
    // Ends beyond 1e99 in size: a value a data set cannot hold is drawn again.
    const auto inRange = [&](double c) {
        return std::fabs(c) <= kExpLimit && InDataRange(AtLogit(LowerEnd(), UpperEnd(), -c));
    };
    const auto variate = [&](double c) {
        return ToDataRange(AtLogit(LowerEnd(), UpperEnd(), -std::clamp(c, -kExpLimit, kExpLimit)));
    };
    if (!DrawCapped(n, out, draw, inRange, variate)) ReportVariateFailure();
}

namespace {

// The mean and the mean square about it of y = ln((x - a)/(b - x)) over the
// data set, y[] receiving each value's y (n entries); with both, the mean of
// ln((x - a)/r) + ln((b - x)/r).  The squares are summed about the mean:
// with both ends far from the data (given so) the y lie close together far
// from 0, where their mean square less the squared mean kept few digits of
// the variance (ends 1e7 below and 1e9 above values in [0, 1]: none).
struct LogitMoments {
    double mean = 0.0, var = 0.0, meanBoth = 0.0;
};
LogitMoments LogitMomentsOf(const uCSample& sample, double a, double b, double y[]) {
    const double r = b - a, n = sample.m_realCount;
    double sumBoth = 0.0, sumY = 0.0;
    for (int i = 0; i < sample.m_nCount; ++i) {
        const double x = sample.m_pValues[i];
        const double lu = DistanceLogOver(x - a, r), lv = DistanceLogOver(b - x, r);
        sumBoth += lu + lv;
        y[i] = lu - lv;
        sumY += y[i];
    }
    LogitMoments m;
    m.mean = sumY / n;
    m.meanBoth = sumBoth / n;
    double squares = 0.0;
    for (int i = 0; i < sample.m_nCount; ++i)
        squares += (y[i] - m.mean) * (y[i] - m.mean);
    m.var = squares / n;
    return m;
}

} // namespace

void uCF_Johnson_SB::LogLikelihood(const uCSample& sample) {
    WorkBuffer<double> y(static_cast<std::size_t>(sample.m_nCount));
    const LogitMoments m = LogitMomentsOf(sample, LowerEnd(), UpperEnd(), y.data());
    SetMeanLogLikelihood(
        JohnsonMeanLogLikelihood(Gamma(), Delta(), std::log(Range()), m.meanBoth, m.mean, m.var));
}

int uCF_Johnson_SB::ParameterIntervals(const uCSample&, int*, int[], ParameterInterval[], int[],
                                       CovarianceMatrix*, double) const {
    return StoredParameterMask(*this) == 0 ? IntervalResult::NothingEstimated : IntervalResult::NotAvailable;
}

int uCF_Johnson_SB::FitAtEndPoints(const uCSample& sample, const int status[], const double values[]) {
    const double a = values[0], b = values[1];
    double gamma = values[2], delta = values[3];
    const bool eg = status[2] == kStatusEstimate, ed = status[3] == kStatusEstimate;
    if (eg || ed) {
        WorkBuffer<double> y(static_cast<std::size_t>(sample.m_nCount));
        const LogitMoments lm = LogitMomentsOf(sample, a, b, y.data());
        const double m = lm.mean, var = lm.var;
        if (eg && ed) {
            if (!(var > 0.0)) return FitResult::NotEstimableData;
            delta = 1.0 / std::sqrt(var);
            gamma = -delta * m;
        } else if (ed) {
            // The mean square of y itself (no cancellation: both terms >= 0).
            const double s = var + m * m;
            if (!(s > 0.0)) return FitResult::NotEstimableData;
            delta = (std::sqrt(gamma * gamma * m * m + 4.0 * s) - gamma * m) / (2.0 * s);
        } else {
            gamma = -delta * m;
        }
        if (!std::isfinite(gamma) || !(delta > 0.0) || !std::isfinite(delta))
            return FitResult::NotEstimableData;
    }
    StoreParameter(0, status[0], a);
    StoreParameter(1, status[1], b);
    StoreParameter(2, eg ? kStatusML : status[2], gamma);
    StoreParameter(3, ed ? kStatusML : status[3], delta);
    return FitResult::Fitted;
}

int uCF_Johnson_SB::QuickEndPoints(const uCSample& sample, const int st[], const double[]) {
    // The percentile method fixes all four together; with anything given
    // there is no estimate of the missing end point.
    for (int i = 0; i < 4; ++i)
        if (st[i] != kStatusEstimate) return FitResult::NotEstimableData;
    double lower = 0.0, upper = 0.0, gamma = 0.0, delta = 0.0;
    if (JohnsonPercentileFit(1, 0, &sample, &lower, &upper, &gamma, &delta) != 0)
        return FitResult::NotEstimableData;
    StoreParameter(0, kStatusQuantile, lower);
    StoreParameter(1, kStatusQuantile, upper);
    StoreParameter(2, kStatusQuantile, gamma);
    StoreParameter(3, kStatusQuantile, delta);
    return FitResult::Fitted;
}

uCBoundedFamily::EndPointSearch uCF_Johnson_SB::SearchSettings(bool, bool upperGiven) const {
    // Both ends searched: 0.001 throughout; the lower end alone: 0.00125.
    const double lower = upperGiven ? 0.00125 : 0.001;
    return EndPointSearch{lower, lower, 0.001, 0.001};
}

int uCF_Johnson_SB::CheckFit(const uCSample& sample) const {
    // Beyond a logit of 227.95592 either way (u within 1e-99 of an end) the
    // quantiles stop at the end and the draws are redrawn: the probability
    // there may not pass the normal integral's absolute error.
    const double bound = kExpLimit * Delta();
    if (NormalCdf(Gamma() - bound) + NormalUpperTail(Gamma() + bound) > kNormalTailAbsoluteError)
        return FitResult::NumericallyDifficult;
    if (sample.m_nCount < 1) return FitResult::Fitted;
    const double p[2] = {0.0005, 0.9995};
    double q[2] = {};
    QuantileVector(p, q, 2);
    return (sample.m_max - sample.m_min) * 1e-6 > q[1] - q[0] ? FitResult::NumericallyDifficult
                                                              : FitResult::Fitted;
}

} // namespace kv
