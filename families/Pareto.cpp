#include "families/Pareto.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CompensatedSum.h"
#include "core/FarPercentiles.h"
#include "core/LogMeanGap.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/fast/LogMany.h"
#include "families/CriticalValueKit.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

uCF_Pareto::uCF_Pareto() : KitDistribution(FamilyCode::Pareto, kLayout) {}

std::unique_ptr<uCModel> uCF_Pareto::NewModel() {
    return std::make_unique<uCF_Pareto>();
}

bool uCF_Pareto::AcceptsStoredParameters(const int status[], const double values[]) const {
    return values[0] > 0.0 && uCLocationFamily::AcceptsStoredParameters(status, values);
}

void uCF_Pareto::UpdateConstants() {
    const double theta = LowerEnd(), alpha = Exponent();
    m_logLower = std::log(theta);
    m_logFactor = std::log(alpha) + alpha * m_logLower;
    m_logCut = (m_logFactor - kExpLimit) / (alpha + 1.0);
}

int uCF_Pareto::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
    if (sample.m_nCount < 1 || !(sample.m_min > 0.0)) return FitResult::NotEstimable;
    // A given lower end of 0 (the automated fitting's location-0 pass) is no
    // Pareto at all, whatever the data; any positive one is, below 1e-99 too
    // (every number the fit and the model form is a double there).
    if (status[0] != kStatusEstimate && !(values[0] > 0.0))
        return Refuse(FitResult::NotEstimableData, kParetoLowerEndReason);
    const bool exponentEstimated = status[1] == kStatusEstimate;
    const int r = uCLocationFamily::Estimate(sample, status, values);
    // The estimated exponent's status reaches the caller too.
    if ((r == FitResult::Fitted || r == FitResult::NumericallyDifficult) && exponentEstimated)
        status[1] = kStatusML;
    return r;
}

int uCF_Pareto::EstimateGivenLocation(const uCSample& sample, int status[], double values[]) {
    if (sample.m_nCount < 1 || !(sample.m_min > 0.0)) return FitResult::NotEstimable;
    if (!(values[0] > 0.0)) return FitResult::NotEstimableData;
    return uCLocationFamily::EstimateGivenLocation(sample, status, values);
}

int uCF_Pareto::SearchLocation(const uCSample& sample, int status[], double values[], int st[], double v[],
                               double* location) {
    if (uCLocationFamily::SearchLocation(sample, status, values, st, v, location) != FitResult::Fitted)
        return FitResult::NotEstimable;
    return *location > 0.0 ? FitResult::Fitted : FitResult::NotEstimable;
}

int uCF_Pareto::QuickLocation(const uCSample& sample, double* location) const {
    *location = sample.m_min;
    return FitResult::Fitted;
}

double uCF_Pareto::Density(double x) const {
    if (x < LowerEnd()) return 0.0;
    const double c = std::log(x);
    return c > m_logCut ? std::exp(m_logFactor - (Exponent() + 1.0) * c) : kOverflow;
}

// F = 1 - exp(alpha (ln theta - ln x)) in place over x[0..m), m at most
// kBlockSize: ln x through LogMany (over a data set the kept logarithms of
// its values, LogDistances at 0, the same bits and the same for every trial
// of a search) and the exponentials through ExpMany, so that one value and a
// whole sample give the same bits: within a few ulp of 1 - (theta/x)^alpha
// plus the error of the exponent, about alpha |ln x| ulp.  At or below theta
// (and for NaN) 0, for an infinite x 1.
struct uCF_Pareto::Cdf {
    static constexpr int kWorkArrays = 2;
    double theta, alpha, logLower;

    double Argument(double x) const { return x; }
    const double* Given(const uCSample& sample) const { return LogDistances(sample, 0.0); }

    void operator()(double x[], const double* logs, int m, double a[], double e[]) const {
        LogsOrGiven(x, logs, m, a);
        for (int k = 0; k < m; ++k) {
            e[k] = x[k] > theta ? alpha * (logLower - a[k]) : 0.0;
            a[k] = -e[k];
        }
        ExpMany(e, e, m);
        for (int k = 0; k < m; ++k)
            x[k] = !(x[k] > theta)                                   ? 0.0
                   : x[k] == std::numeric_limits<double>::infinity() ? 1.0
                                                                     : OneLessExpOfMinus(a[k], e[k]);
    }
};

uCF_Pareto::Cdf uCF_Pareto::DistributionKernel() const {
    return {LowerEnd(), Exponent(), m_logLower};
}

double uCF_Pareto::Survival(double x) const {
    return x > LowerEnd() ? std::pow(LowerEnd() / x, Exponent()) : 1.0;
}

double uCF_Pareto::Quantile(double p) const {
    if (!(p > 0.0)) return LowerEnd();
    if (p >= 1.0) return kUnbounded;
    // theta e^w from theta itself: exp(ln theta + w) carried the rounding
    // of ln theta + w, 2.2e-16 |ln theta| (2.5e-14 at theta = 1e-50).
    return ScaledExp(LowerEnd(), -std::log1p(-p) / Exponent());
}

double uCF_Pareto::UpperQuantile(double p) const {
    if (p >= 1.0) return LowerEnd();
    if (!(p > 0.0)) return kUnbounded;
    return ScaledExp(LowerEnd(), -std::log(p) / Exponent());
}

int uCF_Pareto::MomentExists(int k) const {
    return k == 0 || k < Exponent() ? 1 : 0;
}

void uCF_Pareto::Moments(int flags[4], double values[4]) const {
    for (int i = 0; i < 4; ++i)
        flags[i] = kMomentNone;
    const double theta = LowerEnd(), a = Exponent();
    if (a > 1.0) {
        values[0] = theta * a / (a - 1.0);
        flags[0] = kMomentGiven;
    }
    if (a > 2.0) {
        const double r = theta / (a - 1.0);
        values[1] = r * r * a / (a - 2.0);
        flags[1] = kMomentGiven;
    }
    if (a > 3.0) {
        values[2] = 2.0 * (a + 1.0) / (a - 3.0) * std::sqrt((a - 2.0) / a);
        flags[2] = kMomentGiven;
    }
    if (a > 4.0) {
        values[3] = 3.0 * (a - 2.0) * (3.0 * a * a + a + 2.0) / (a * (a - 3.0) * (a - 4.0)) - 3.0;
        flags[3] = kMomentGiven;
    }
}

void uCF_Pareto::DensityShape(int* count, DensityPiece pieces[]) const {
    const double theta = LowerEnd();
    pieces[0] = DensityPiece{-kUnbounded, theta, 0.0, 0, 0, kPieceZero};
    pieces[1] = DensityPiece{theta, kUnbounded, Exponent() / theta, 1, 0, kPieceDecreasing};
    *count = 2;
}

void uCF_Pareto::GenerateVariates(int n, double out[], int stream) const {
    const double alpha = Exponent();
    const auto draw = [&] { return -std::log(PositiveUniform(stream)) / alpha; };
    // A variate of 1e99 or more is drawn again: the samples are of the model
    // cut there.  The cut was on the standard value, and variates past 1e99
    // were clamped to it.
    const auto value = [&](double g) {
        const double e = std::exp(g);
        return std::isfinite(e) ? LowerEnd() * e : std::exp(m_logLower + g);
    };
    const auto inRange = [&](double g) { return InDataRange(value(g)); };
    const auto variate = [&](double g) { return ToDataRange(value(g)); };
    if (!DrawCapped(n, out, draw, inRange, variate)) ReportVariateFailure();
}

void uCF_Pareto::LogLikelihood(const uCSample& sample) {
    // The kept logarithms of the data (LogDistances), a value at or below 0
    // counting as -227.95592 as in MeanLogDistance.
    const double* logs = LogDistances(sample, 0.0);
    CompensatedSum s;
    for (int i = 0; i < sample.m_nCount; ++i)
        s.Add(sample.m_pValues[i] > 0.0 ? logs[i] : -kExpLimit);
    const double alpha = Exponent();
    SetMeanLogLikelihood(alpha * m_logLower + std::log(alpha) -
                         (alpha + 1.0) * s.Value() / sample.m_realCount);
}

int uCF_Pareto::FillIntervals(IntervalFrame& f) const {
    const double alpha = Exponent(), n = f.n;
    f.methods[1] = kMethodNormalNonNegative;
    f.covariance.v[1][1] = ThroughLog(2.0 * std::log(alpha) - std::log(n), alpha * alpha / n);
    return IntervalResult::Done;
}

int uCF_Pareto::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    const double theta = values[0];
    double alpha = values[1];
    const bool exponentEstimated = status[1] == kStatusEstimate;
    if (exponentEstimated) {
        if (!(theta > 0.0)) return FitResult::NotEstimableData;
        const double logTheta = std::log(theta);
        // ln x does not depend on the lower end: kept for the next fit of a search.
        const double* logs = LogDistances(sample, 0.0);
        CompensatedSum sum;
        for (int i = 0; i < sample.m_nCount; ++i)
            sum.Add(logs[i] - logTheta);
        double s = sum.Value();
        // A mean of ln(x/theta) this small (a large exponent: values close
        // above theta) is a small difference of two logarithms each; taken
        // anew as ln(1 + (x - theta)/theta) it keeps its digits.
        if (s < kPlainLogGapFrom * sample.m_realCount) {
            CompensatedSum near;
            for (int i = 0; i < sample.m_nCount; ++i)
                near.Add(std::log1p((sample.m_pValues[i] - theta) / theta));
            s = near.Value();
        }
        // Every observation at theta leaves no tail to measure.
        alpha = sample.m_realCount / s;
        if (!(s > 0.0) || !IsValidScale(alpha)) return FitResult::NotEstimableData;
    }
    StoreParameter(0, status[0], theta);
    StoreParameter(1, exponentEstimated ? kStatusML : status[1], alpha);
    return FitResult::Fitted;
}

template class KitDistribution<uCF_Pareto, uCLocationFamily>;

} // namespace kv
