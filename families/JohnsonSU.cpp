#include "families/JohnsonSU.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "core/DistributionFunctions.h"
#include "core/EngineContext.h"
#include "core/FarPercentiles.h"
#include "core/FitStatistics.h"
#include "core/LocationSearch.h"
#include "core/ModelFactory.h"
#include "core/NormalAtSample.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/WorkBuffer.h"
#include "core/fast/AsinhArguments.h"
#include "families/CriticalValueKit.h"
#include "families/GuardKit.h"

namespace kv {

namespace {

constexpr double kModeFloor = 9.999999999999999e-85;

// The mean and mean square of asinh((x - xi)/lambda) over the data set
// (AsinhLogSums: four partial sums by value index mod 4, a fixed order, the
// same on every path); u[], when given, receives each value's asinh.
void AsinhMoments(const uCSample& sample, double xi, double lambda, double* m, double* s,
                  double u[] = nullptr) {
    const AsinhSums sums = AsinhLogSums(sample.m_pValues, sample.m_nCount, xi, lambda, u);
    *m = sums.sum / sample.m_realCount;
    *s = sums.squares / sample.m_realCount;
}

// The shapes asked for (eg: gamma, ed: delta) from the asinh mean m and mean
// square s, the others kept; false when the moments give none.
bool ShapesFromMoments(double m, double s, bool eg, bool ed, double* gamma, double* delta) {
    if (eg && ed) {
        const double var = s - m * m;
        if (!(var > 0.0)) return false;
        *delta = 1.0 / std::sqrt(var);
        *gamma = -*delta * m;
    } else if (ed) {
        if (!(s > 0.0)) return false;
        *delta = (std::sqrt(*gamma * *gamma * m * m + 4.0 * s) - *gamma * m) / (2.0 * s);
    } else {
        *gamma = -*delta * m;
    }
    return std::isfinite(*gamma) && std::isfinite(*delta) && *delta > 0.0;
}

// One trial of the location-scale search: the A² of the fit that
// EstimateGivenLocation makes at (xi, lambda) with the shapes' statuses and
// values st[2..3], v[2..3], the same value that fitting a model and taking F
// over the data set would give.  The asinh values serve both the shapes and
// F: u[] (n entries) holds them, then F in their place.  Nothing when the
// fit fails.
std::optional<double> TrialStatistic(const uCSample& sample, double xi, double lambda, const int st[],
                                     const double v[], double u[]) {
    if (sample.m_nCount < 1 || !IsValidLocation(xi) || !IsValidScale(lambda)) return std::nullopt;
    double gamma = v[2], delta = v[3];
    double m = 0.0, s = 0.0;
    AsinhMoments(sample, xi, lambda, &m, &s, u);
    const bool eg = st[2] == kStatusEstimate, ed = st[3] == kStatusEstimate;
    if ((eg || ed) && !ShapesFromMoments(m, s, eg, ed, &gamma, &delta)) return std::nullopt;
    NormalCdfOfAffineMany(u, sample.m_nCount, gamma, delta, u);
    return AdStatisticFromF(sample, u);
}

// ln sqrt(v^2 + 1), even in v to the bit, without overflow of v^2 (ln|v|
// from the size where SignedArcSinh takes it).
double LogRootOnePlusSquare(double v) {
    const double a = std::fabs(v);
    return a >= kArcSinhLarge ? std::log(a) : std::log(std::sqrt(a * a + 1.0));
}

// xi + lambda sinh(k), with the sentinels beyond the exponent bound.
double FromStandard(double xi, double lambda, double k) {
    // Beyond |k| = 700 sinh k is e^|k|/2 to the last bit, formed so that
    // lambda sinh k is the true value rounded (infinity beyond the doubles).
    constexpr double kSinhRange = 700.0;
    if (std::fabs(k) <= kSinhRange) return xi + lambda * std::sinh(k);
    return xi + std::copysign(ScaledExp(lambda, std::fabs(k) - std::numbers::ln2), k);
}

} // namespace

uCF_Johnson_SU::uCF_Johnson_SU() : uCUnboundedFamily(FamilyCode::JohnsonSU, kLayout) {}

std::unique_ptr<uCModel> uCF_Johnson_SU::NewModel() {
    return std::make_unique<uCF_Johnson_SU>();
}

bool uCF_Johnson_SU::AcceptsStoredParameters(const int[], const double values[]) const {
    return IsValidLocation(values[0]) && IsValidScale(values[1]) && IsValidLocation(values[2]) &&
           IsValidScale(values[3]);
}

void uCF_Johnson_SU::UpdateConstants() {
    m_logConstant = std::log(Delta()) - kLogRootTwoPi - std::log(Scale());
}

double uCF_Johnson_SU::Density(double x) const {
    // Both tails alike: the model and its mirror image (location and gamma
    // negated) give the same value at mirrored points, to the bit.
    const double v = (x - Location()) / Scale();
    const double Z = Delta() * SignedArcSinh(v) + Gamma();
    const double L = m_logConstant - LogRootOnePlusSquare(v) - Z * Z / 2.0;
    return L > -kExpLimit ? std::exp(L) : 0.0;
}

double uCF_Johnson_SU::Distribution(double x) const {
    return NormalCdf(Gamma() + Delta() * SignedArcSinh((x - Location()) / Scale()));
}

double uCF_Johnson_SU::DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    return NormalCdfAtSample(sample, out, distinctOnly, [this](double x) {
        return Gamma() + Delta() * SignedArcSinh((x - Location()) / Scale());
    });
}

double uCF_Johnson_SU::Survival(double x) const {
    // Phi(-Z), the mirror of F: NormalUpperTail stops at z = 21 (1e-98).
    return NormalCdf(-(Gamma() + Delta() * SignedArcSinh((x - Location()) / Scale())));
}

double uCF_Johnson_SU::Quantile(double p) const {
    if (!(p > 0.0)) return -kUnbounded;
    if (p >= 1.0) return kUnbounded;
    return FromStandard(Location(), Scale(), (NormalQuantile(p) - Gamma()) / Delta());
}

double uCF_Johnson_SU::UpperQuantile(double q) const {
    // From q itself: 1 - q keeps no digit of a tiny q.
    if (!(q > 0.0)) return kUnbounded;
    if (q >= 1.0) return -kUnbounded;
    return FromStandard(Location(), Scale(), (-NormalQuantile(q) - Gamma()) / Delta());
}

void uCF_Johnson_SU::Moments(int flags[4], double values[4]) const {
    const double lambda = Scale(), gamma = Gamma(), delta = Delta();
    const double w = std::exp(1.0 / (delta * delta)), b = std::sqrt(w), W = gamma / delta;
    const double t = w * std::cosh(2.0 * W) + 1.0;
    const double mean = Location() - lambda * b * std::sinh(W);
    const double variance = lambda * lambda * (w - 1.0) * t / 2.0;
    const double skewness = -b * std::sqrt((w - 1.0) / 2.0) *
                            (w * (w + 2.0) * std::sinh(3.0 * W) + 3.0 * std::sinh(W)) / std::pow(t, 1.5);
    const double kurtosis =
        (w * w * (w * w * w * w + 2.0 * w * w * w + 3.0 * w * w - 3.0) * std::cosh(4.0 * W) +
         4.0 * w * w * (w + 2.0) * std::cosh(2.0 * W) + 3.0 * (2.0 * w + 1.0)) /
            (2.0 * t * t) -
        3.0;
    GivenMoments(flags, values, mean, variance, skewness, kurtosis);
    // Tiny delta: the moments exist but overflow.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(values[i]) < kOverflow)) {
            flags[i] = kMomentUnavailable;
            values[i] = 0.0;
        }
}

double uCF_Johnson_SU::FindMode() const {
    const double gamma = Gamma(), delta = Delta();
    const auto h = [&](double v) {
        const double w = std::sqrt(v * v + 1.0);
        return v + w * delta * (delta * SignedArcSinh(v) + gamma);
    };
    double v = gamma * delta;
    for (int k = 0; k < 2000; ++k) {
        if (k == 1000) v = -std::sinh(gamma / delta);
        const double w = std::sqrt(v * v + 1.0);
        const double A = delta * (delta * SignedArcSinh(v) + gamma);
        const double t = -0.5 * (v + w * A) / (v * A / w + 1.0 + delta * delta);
        if (!std::isfinite(t)) break;
        if (std::fabs(t) < 1e-8 * std::max(std::fabs(v), kModeFloor)) return Location() + Scale() * v;
        v += t;
    }
    const double S = -std::sinh(gamma / delta);
    double lo = std::min(0.0, S), hi = std::max(0.0, S), mid = (lo + hi) / 2.0;
    for (int k = 0; k < 400; ++k) {
        mid = (lo + hi) / 2.0;
        if (hi - lo < 1e-8 * std::max(std::fabs(mid), kModeFloor)) break;
        if (h(mid) * h(lo) < 0.0)
            hi = mid;
        else
            lo = mid;
    }
    return Location() + Scale() * mid;
}

void uCF_Johnson_SU::GenerateVariates(int n, double out[], int stream) const {
    const auto draw = [&] { return (RandNormal(stream) - Gamma()) / Delta(); };
    const auto inRange = [](double k) { return std::fabs(k) <= kExpLimit; };
    const auto variate = [&](double k) {
        return std::clamp(Location() + Scale() * std::sinh(std::clamp(k, -kExpLimit, kExpLimit)), -kOverflow,
                          kOverflow);
    };
    if (!DrawCapped(n, out, draw, inRange, variate)) ReportVariateFailure();
}

void uCF_Johnson_SU::LogLikelihood(const uCSample& sample) {
    const double xi = Location(), lambda = Scale(), gamma = Gamma(), delta = Delta();
    double sumLogC = 0.0, sy = 0.0, sy2 = 0.0;
    for (int i = 0; i < sample.m_nCount; ++i) {
        const double v = (sample.m_pValues[i] - xi) / lambda;
        const double y = SignedArcSinh(v);
        sumLogC += LogRootOnePlusSquare(v);
        sy += y;
        sy2 += y * y;
    }
    const double n = sample.m_realCount;
    SetMeanLogLikelihood(
        JohnsonMeanLogLikelihood(gamma, delta, std::log(lambda), sumLogC / n, sy / n, sy2 / n));
}

int uCF_Johnson_SU::ParameterIntervals(const uCSample&, int*, int[], ParameterInterval[], int[],
                                       CovarianceMatrix*, double) const {
    return StoredParameterMask(*this) == 0 ? IntervalResult::NothingEstimated : IntervalResult::NotAvailable;
}

bool uCF_Johnson_SU::FitShapes(const uCSample& sample, double xi, double lambda, int gammaStatus,
                               int deltaStatus, double* gamma, double* delta) const {
    const bool eg = gammaStatus == 0, ed = deltaStatus == 0;
    if (!eg && !ed) return true;
    double m = 0.0, s = 0.0;
    AsinhMoments(sample, xi, lambda, &m, &s);
    return ShapesFromMoments(m, s, eg, ed, gamma, delta);
}

int uCF_Johnson_SU::EstimateGivenLocation(const uCSample& sample, int status[], double values[]) {
    if (sample.m_nCount < 1) return FitResult::NotEstimableData;
    const double xi = values[0], lambda = values[1];
    if (!IsValidLocation(xi) || !IsValidScale(lambda)) return FitResult::Inconsistent;
    double gamma = values[2], delta = values[3];
    if (status[2] != kStatusEstimate && !IsValidLocation(gamma)) return FitResult::Inconsistent;
    if (status[3] != kStatusEstimate && !IsValidScale(delta)) return FitResult::Inconsistent;
    if (!FitShapes(sample, xi, lambda, status[2], status[3], &gamma, &delta))
        return FitResult::NotEstimableData;
    StoreParameter(0, status[0], xi);
    StoreParameter(1, status[1], lambda);
    StoreParameter(2, status[2] == kStatusEstimate ? kStatusML : status[2], gamma);
    StoreParameter(3, status[3] == kStatusEstimate ? kStatusML : status[3], delta);
    UpdateConstants();
    return FitResult::Fitted;
}

int uCF_Johnson_SU::CheckFit(const uCSample& sample) const {
    if (Delta() < 0.05) return FitResult::NumericallyDifficult;
    // The middle of the model must lie within the values held: a shape so
    // far from 0 (|gamma|/delta beyond the exponent bound) puts its 0.05 %
    // and 99.95 % points past 1e99 on one side, where nothing of it can be
    // shown.  Either sign of gamma is computed alike otherwise: F, S, the
    // density and the quantiles through asinh and sinh, the mode by a search
    // bracketed by 0 and -sinh(gamma/delta).
    const double p[2] = {0.0005, 0.9995};
    double q[2] = {};
    QuantileVector(p, q, 2);
    if (!(std::fabs(q[0]) < kOverflow && std::fabs(q[1]) < kOverflow)) return FitResult::NumericallyDifficult;
    if (sample.m_nCount < 1) return FitResult::Fitted;
    if ((sample.m_max - sample.m_min) * 1e-6 > q[1] - q[0]) return FitResult::NumericallyDifficult;
    return FitResult::Fitted;
}

int uCF_Johnson_SU::SearchLocationScale(const uCSample& sample, const int st[], const double v[], double* xi,
                                        double* lambda) const {
    // The percentile method's location and scale centre the brackets.
    double xi0 = 0.0, lambda0 = -1.0, g0 = 0.0, d0 = 0.0;
    if (JohnsonPercentileFit(0, 1, &sample, &xi0, &lambda0, &g0, &d0) != 0 || !(lambda0 > 0.0))
        lambda0 = -1.0;
    const double R = std::fabs(sample.m_max - sample.m_min);
    SearchAxis location =
        lambda0 > 0.0
            ? SearchAxis{false, 0.0, xi0 - R / 2.0, xi0 + R / 2.0, kSearchTolerance}
            : SearchAxis{false, 0.0, sample.m_min - R / 2.0, sample.m_max + R / 2.0, kSearchTolerance};
    SearchAxis scale{false, 0.0, 0.001, lambda0 > 0.0 ? 10.0 * lambda0 : 10.0 * R, kSearchTolerance};
    if (st[0] != kStatusEstimate) location = SearchAxis{true, v[0]};
    if (st[1] != kStatusEstimate) scale = SearchAxis{true, v[1]};
    // The trials fit no model: only their A² is compared.  They may run on
    // several threads at once (speculative search): each takes its own work
    // memory.
    const PairObjective trial = [&](double x, double y) {
        WorkBuffer<double> values(static_cast<std::size_t>(sample.m_nCount));
        return TrialStatistic(sample, x, y, st, v, values.data());
    };
    return NestedGoldenSearch(location, scale, trial, xi, lambda, nullptr, SpeculationFor(sample));
}

int uCF_Johnson_SU::Estimate(const uCSample& sample, int status[], double values[]) {
    int st[kMaxParameters];
    double v[kMaxParameters];
    std::copy(status, status + kMaxParameters, st);
    std::copy(values, values + kMaxParameters, v);
    if ((st[0] != kStatusEstimate && !IsValidLocation(v[0])) ||
        (st[1] != kStatusEstimate && !IsValidScale(v[1])) ||
        (st[2] != kStatusEstimate && !IsValidLocation(v[2])) ||
        (st[3] != kStatusEstimate && !IsValidScale(v[3])))
        return FitResult::Inconsistent;
    if (sample.m_nCount < 1) return FitResult::NotEstimableData;

    if (st[0] == kStatusEstimate || st[1] == kStatusEstimate) {
        if (GetEngineSettings().highPrecision) {
            double xi = 0.0, lambda = 0.0;
            if (SearchLocationScale(sample, st, v, &xi, &lambda) != 0) return FitResult::NotEstimable;
            for (int i = 0; i < 2; ++i)
                if (st[i] == kStatusEstimate) st[i] = status[i] = kStatusOPT;
            v[0] = xi;
            v[1] = lambda;
        } else {
            // The percentile method gives all four or nothing.
            if (st[0] != kStatusEstimate || st[1] != kStatusEstimate || st[2] != kStatusEstimate ||
                st[3] != kStatusEstimate)
                return FitResult::NotEstimableData;
            double xi = 0.0, lambda = 0.0, gamma = 0.0, delta = 0.0;
            if (JohnsonPercentileFit(0, 1, &sample, &xi, &lambda, &gamma, &delta) != 0)
                return FitResult::NotEstimableData;
            st[0] = st[1] = st[2] = st[3] = kStatusQuantile;
            v[0] = xi;
            v[1] = lambda;
            v[2] = gamma;
            v[3] = delta;
        }
    }
    if (!FitShapes(sample, v[0], v[1], st[2], st[3], &v[2], &v[3])) return FitResult::NotEstimableData;
    for (int i = 0; i < 4; ++i)
        StoreParameter(i, st[i] == kStatusEstimate ? kStatusML : st[i], v[i]);
    UpdateConstants();
    std::copy(v, v + kMaxParameters, values);
    return RefuseBeyondTheData(*this, sample, CheckFit(sample), FitResult::NotEstimableData);
}

} // namespace kv
