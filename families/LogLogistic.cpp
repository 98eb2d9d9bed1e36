#include "families/LogLogistic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/CompensatedSum.h"
#include "core/FarPercentiles.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/fast/LogMany.h"
#include "families/CriticalValueKit.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {
// (pi^2 + 3)/9: the logistic scale's Fisher information per observation, times its square.
constexpr double kLogisticScaleInformation = 1.42995604456548;
} // namespace

uCF_Log_Logistic::uCF_Log_Logistic()
    : KitMeasuredDistribution(FamilyCode::LogLogistic, kLocationScaleShapeLayout) {}

std::unique_ptr<uCModel> uCF_Log_Logistic::NewModel() {
    return std::make_unique<uCF_Log_Logistic>();
}

void uCF_Log_Logistic::UpdateConstants() {
    const double beta = Scale(), alpha = Shape();
    m_logScale = std::log(beta);
    // ln beta as F's route takes ln(x - gamma), so that F is 1/2 at the median.
    if (IsValidScale(beta))
        LogMany(&beta, &m_logScaleOfF, 1);
    else
        m_logScaleOfF = m_logScale;
    m_logFactor = std::log(alpha) - m_logScale;
    m_densityAtLocation = alpha < 1.0 ? kOverflow : alpha == 1.0 ? 1.0 / beta : 0.0;
}

double uCF_Log_Logistic::Density(double x) const {
    const double d = x - Location();
    if (d == 0.0) return m_densityAtLocation;
    if (!(d > 0.0)) return 0.0;
    const double u = d / Scale();
    const double alpha = Shape();
    // ln u as it is (DistanceLogOver: ln d - ln beta where u leaves the
    // normal doubles), and u^alpha from it there; a density above 1e99 is
    // the overflow value.
    const double logU = DistanceLogOver(d, Scale());
    const double power = u >= kSmallestNormal ? std::pow(u, alpha) : std::exp(alpha * logU);
    // ln(1 + u^alpha) is alpha ln u where u^alpha leaves the doubles (3e-313
    // at u = 1e103, beta = 1e-99, shape 3); the density down to the
    // subnormals from its logarithm.
    const double logOnePlus = std::isinf(power) ? alpha * logU : std::log(power + 1.0);
    return DensityThroughLog((alpha - 1.0) * logU + m_logFactor - 2.0 * logOnePlus);
}

namespace {
// 1/(exp(y) + 1), down to the subnormals (FarPercentiles.h).
double LogisticTail(double y) {
    if (y < -kExpLimit) return 1.0;
    return LogisticTailGivenExp(y, y <= 700.0 ? std::exp(y) : 0.0);
}

} // namespace

// F = LogisticTail(-alpha (ln d - ln beta)) in place over the distances
// d[0..m) = x - gamma (0 for d <= 0), m at most kBlockSize: ln d through
// LogMany (or, when given, from logs[0..m), the fit's, the same bits) and the
// exponentials through ExpMany, so that one value and a whole sample take the
// same operations (values at or below the location take ln 1, not used).
// What the last fit on this thread keeps for the A² of its trial fit:
// ln(x - gamma) of every value, kept at gamma.
struct uCF_Log_Logistic::Cdf {
    static constexpr int kWorkArrays = 2;
    static constexpr int kKeptParameters = 1;
    double gamma, alpha, logScale;

    double Argument(double x) const { return x - gamma; }

    void operator()(double d[], const double* logs, int m, double a[], double e[]) const {
        LogsOrGiven(d, logs, m, a);
        for (int k = 0; k < m; ++k)
            a[k] = d[k] > 0.0 ? -alpha * (a[k] - logScale) : 0.0;
        ExpMany(a, e, m);
        for (int k = 0; k < m; ++k) {
            const double y = a[k];
            d[k] = !(d[k] > 0.0)                                     ? 0.0
                   : d[k] == std::numeric_limits<double>::infinity() ? 1.0
                   : y < -kExpLimit                                  ? 1.0
                                                                     : LogisticTailGivenExp(y, e[k]);
        }
    }
};

uCF_Log_Logistic::Cdf uCF_Log_Logistic::DistributionKernel() const {
    return {Location(), Shape(), m_logScaleOfF};
}

double uCF_Log_Logistic::Survival(double x) const {
    const double d = x - Location();
    if (!(d > 0.0)) return 1.0;
    return LogisticTail(Shape() * DistanceLogOver(d, Scale()));
}

// beta e^t, x - gamma at the odds e^(alpha t): a product while e^t stays in
// range, so that the median (t = 0) is beta itself rather than exp(ln beta),
// which may miss it by an ulp; beyond that exp(t + ln beta), kept finite by
// the callers' guards.
double uCF_Log_Logistic::ScaledPower(double t) const {
    return ScaledExp(Scale(), t);
}

double uCF_Log_Logistic::Quantile(double p) const {
    if (!(p > 0.0)) return Location();
    if (p >= 1.0) return kUnbounded;
    // ln(1 - p) from p itself while p is the smaller tail.
    return Location() + ScaledPower((std::log(p) - (p < 0.5 ? std::log1p(-p) : std::log(1.0 - p))) / Shape());
}

double uCF_Log_Logistic::UpperQuantile(double p) const {
    if (p >= 1.0) return Location();
    if (!(p > 0.0)) return kUnbounded;
    return Location() + ScaledPower(((p < 0.5 ? std::log1p(-p) : std::log(1.0 - p)) - std::log(p)) / Shape());
}

int uCF_Log_Logistic::MomentExists(int k) const {
    return k == 0 || k < Shape() ? 1 : 0;
}

void uCF_Log_Logistic::Moments(int flags[4], double values[4]) const {
    for (int i = 0; i < 4; ++i)
        flags[i] = kMomentNone;
    const double alpha = Shape(), beta = Scale();
    if (alpha <= 1.0) return;
    const double t = std::numbers::pi / alpha;
    const double s1 = std::sin(t);
    flags[0] = kMomentUnavailable;
    if (const double e = std::log(1.0 / s1) + std::log(t) + m_logScale; e < kExpLimit) {
        values[0] = Location() + std::exp(e);
        flags[0] = kMomentGiven;
    }
    if (alpha <= 2.0) return;
    const double f = std::tan(t) - t;
    flags[1] = kMomentUnavailable;
    if (const double r = 2.0 * std::log(beta) + std::log(t) + std::log(f) + 2.0 * std::log(1.0 / s1);
        r < kExpLimit) {
        values[1] = std::exp(r);
        flags[1] = kMomentGiven;
    }
    if (alpha <= 3.0) return;
    const double s2 = std::sin(2.0 * t), s3 = std::sin(3.0 * t);
    values[2] =
        (3.0 / s3 + (2.0 * t / s1) * (t / (s1 * s1) - 3.0 / s2)) / (std::sqrt(t * f) * f / (s1 * s1 * s1));
    flags[2] = kMomentGiven;
    if (alpha <= 4.0) return;
    const double s4 = std::sin(4.0 * t);
    values[3] = (4.0 / s4 + (3.0 * t / s1) * (-4.0 / s3 + (t / s1) * (4.0 / s2 - t / (s1 * s1)))) /
                    (t * f * f / (s1 * s1 * s1 * s1)) -
                3.0;
    flags[3] = kMomentGiven;
}

void uCF_Log_Logistic::DensityShape(int* count, DensityPiece pieces[]) const {
    const double alpha = Shape();
    const double mode = alpha > 1.0
                            ? Location() + Scale() * std::pow((alpha - 1.0) / (alpha + 1.0), 1.0 / alpha)
                            : Location();
    DensityShapeByShape(alpha, mode, count, pieces);
}

void uCF_Log_Logistic::GenerateVariates(int n, double out[], int stream) const {
    const double alpha = Shape();
    // A draw of u = 1 (e = 0) has no logarithm: NaN, which the bound refuses.
    const auto draw = [&] {
        const double u = PositiveUniform(stream);
        const double e = 1.0 / u - 1.0;
        return e <= kTinyPositive ? std::nan("") : std::log(e) / alpha;
    };
    // A standard value below 1e-99 is kept as it is (a data set holds the
    // value); a variate of 1e99 or more in size is drawn again.  The cut was
    // on the standard value, and variates past 1e99 were clamped to it.
    const auto value = [&](double g) {
        const double e = std::exp(g);
        return Location() + (std::isfinite(e) ? Scale() * e : std::exp(g + m_logScale));
    };
    const auto inRange = [&](double g) { return std::isfinite(g) && InDataRange(value(g)); };
    const auto variate = [&](double g) { return std::isnan(g) ? Location() : ToDataRange(value(g)); };
    if (!DrawCapped(n, out, draw, inRange, variate)) ReportVariateFailure();
}

void uCF_Log_Logistic::LogLikelihood(const uCSample& sample) {
    const double gamma = Location(), beta = Scale(), alpha = Shape();
    const double limit = kExpLimit / alpha;
    CompensatedSum sumC, sumD;
    // c = ln u of a block through LogMany, ln(exp(alpha c) + 1) through
    // ExpMany and LogMany; a u that overflowed takes std::log, one below the
    // normal doubles ln d - ln beta (DistanceLogOver): every distance above 0
    // by its logarithm as it is, one on the location as -227.95592
    // (DistanceLog).  The sums in order of the values, compensated.
    const auto usable = [](double u) {
        return u >= kSmallestNormal && u <= std::numeric_limits<double>::max();
    };
    ForEachBlock<3>(sample.m_nCount, [&](int i0, int m, double* u, double* c, double* d) {
        for (int k = 0; k < m; ++k) {
            u[k] = (sample.m_pValues[i0 + k] - gamma) / beta;
            c[k] = usable(u[k]) ? u[k] : 1.0;
        }
        LogMany(c, c, m);
        for (int k = 0; k < m; ++k)
            d[k] = std::fabs(c[k]) <= limit ? alpha * c[k] : 0.0;
        ExpMany(d, d, m);
        for (int k = 0; k < m; ++k)
            d[k] += 1.0;
        LogMany(d, d, m);
        for (int k = 0; k < m; ++k) {
            const double distance = sample.m_pValues[i0 + k] - gamma;
            if (!(distance > 0.0)) {
                sumC.Add(-kExpLimit);
                continue;
            }
            const double logU = usable(u[k]) ? c[k] : DistanceLogOver(distance, beta);
            sumC.Add(logU);
            // ln(u^alpha + 1): from the block where LogMany took u, else
            // formed here; alpha ln u itself where u^alpha passes 1e99 (the
            // 1 lost to its rounding), nothing where u^alpha is below 1e-99.
            if (std::fabs(logU) <= limit)
                sumD.Add(usable(u[k]) ? d[k] : std::log(std::exp(alpha * logU) + 1.0));
            else if (logU > limit)
                sumD.Add(alpha * logU);
        }
    });
    const double rn = sample.m_realCount;
    SetMeanLogLikelihood(std::log(alpha) + (alpha - 1.0) * sumC.Value() / rn - m_logScale -
                         2.0 * sumD.Value() / rn);
}

int uCF_Log_Logistic::FillIntervals(IntervalFrame& f) const {
    const double n = f.n, beta = Scale(), alpha = Shape();
    CovarianceMatrix& c = f.covariance;
    if (f.estimated & ParamBit::Second) {
        f.methods[1] = kMethodNormalNonNegative;
        c.v[1][1] = ThroughLog(2.0 * (std::log(beta) - std::log(alpha)) + std::log(3.0) - std::log(n),
                               3.0 * (beta / alpha) * (beta / alpha) / n);
    }
    if (f.estimated & ParamBit::Third) {
        f.methods[2] = kMethodNormalNonNegative;
        c.v[2][2] = ThroughLog(2.0 * std::log(alpha) - std::log(kLogisticScaleInformation * n),
                               alpha * alpha / (kLogisticScaleInformation * n));
    }
    c.v[1][2] = c.v[2][1] = 0.0;
    return IntervalResult::Done;
}

int uCF_Log_Logistic::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    const double gamma = values[0];
    double beta = values[1], alpha = values[2];
    const bool scaleEstimated = status[1] == kStatusEstimate, shapeEstimated = status[2] == kStatusEstimate;
    if (scaleEstimated || shapeEstimated) {
        const int n = sample.m_nCount;
        // The logarithms, kept for F at this location inside a fit that
        // measures its A² (a search fits many), else work memory of this fit.
        EvaluationKit<Cdf>::Room room(n);
        double* const logs = room.data();
        for (int i = 0; i < n; ++i) {
            // Every distance above 0 by its logarithm as it is, below 1e-99
            // too; a value on the location (ln 0) allows no fit.
            const double d = sample.m_pValues[i] - gamma;
            if (!(d > 0.0)) return FitResult::NotEstimableData;
            logs[i] = d;
        }
        LogMany(logs, logs, n);
        CompensatedSum sum;
        for (int i = 0; i < n; ++i)
            sum.Add(logs[i]);
        // The logistic location and scale of the logarithms; given ones stay.
        double a = scaleEstimated ? 0.0 : std::log(beta);
        double b = shapeEstimated ? 1.0 : 1.0 / alpha;
        if (LogisticMle(&a, &b, scaleEstimated ? 1 : 0, shapeEstimated ? 1 : 0, logs, n, logs[0],
                        sum.Value() / sample.m_realCount, logs[n - 1]) != 0)
            return FitResult::NotEstimableData;
        if (scaleEstimated && !(std::fabs(a) <= kExpLimit)) return FitResult::NotEstimableData;
        beta = std::exp(a);
        alpha = 1.0 / b;
        if (!IsValidScale(beta) || !IsValidScale(alpha)) return FitResult::NotEstimableData;
    }
    StoreParameter(0, status[0], gamma);
    StoreParameter(1, scaleEstimated ? kStatusML : status[1], beta);
    StoreParameter(2, shapeEstimated ? kStatusML : status[2], alpha);
    if (scaleEstimated || shapeEstimated) EvaluationKit<Cdf>::Keep(*this, sample);
    return FitResult::Fitted;
}

template class KitDistribution<uCF_Log_Logistic, uCLocationFamily>;
template class KitMeasuredDistribution<uCF_Log_Logistic, uCLocationFamily>;

} // namespace kv
