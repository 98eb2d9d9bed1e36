#include "families/InvertedWeibull.h"

#include <algorithm>
#include <cmath>

#include "core/CompensatedSum.h"
#include "core/FarPercentiles.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/SpecialFunctions.h"
#include "core/fast/LogMany.h"
#include "core/fast/ScratchArrays.h"
#include "families/CriticalValueKit.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"
#include "families/Weibull.h"

namespace kv {

// F = exp(-(y/beta)^-alpha) in place over y[0..m) (y = x - location, y/beta
// formed as y (1/beta), within an ulp of the quotient; where that leaves the
// normal doubles ln y - ln beta, value by value), m at most kBlockSize:
// 0 below ln(y/beta) = low and for y <= 0, 1 from high on.  The
// logarithms through LogMany and both exponentials through ExpMany, so that
// one value and a whole sample take the same operations (values at or below
// the location take ln 1, not used).
struct uCF_Inverted_Weibull::Cdf {
    static constexpr int kWorkArrays = 2;
    double gamma, reciprocalBeta, alpha, low, high, logBeta;

    double Argument(double x) const { return x - gamma; }

    void operator()(double y[], const double*, int m, double a[], double e[]) const {
        for (int k = 0; k < m; ++k)
            a[k] = y[k] <= 0.0 || !IsNormalQuotient(y[k] * reciprocalBeta) ? 1.0 : y[k] * reciprocalBeta;
        LogMany(a, a, m);
        for (int k = 0; k < m; ++k)
            if (y[k] > 0.0 && !IsNormalQuotient(y[k] * reciprocalBeta)) a[k] = std::log(y[k]) - logBeta;
        for (int k = 0; k < m; ++k)
            e[k] = -alpha * a[k];
        ExpMany(e, e, m);
        for (int k = 0; k < m; ++k)
            e[k] = -e[k];
        ExpMany(e, e, m);
        for (int k = 0; k < m; ++k)
            y[k] = y[k] <= 0.0 ? 0.0 : a[k] < low ? 0.0 : a[k] >= high ? 1.0 : e[k];
    }
};

uCF_Inverted_Weibull::uCF_Inverted_Weibull() : KitDistribution(FamilyCode::InvertedWeibull, true) {}

std::unique_ptr<uCModel> uCF_Inverted_Weibull::NewModel() {
    return std::make_unique<uCF_Inverted_Weibull>();
}

void uCF_Inverted_Weibull::UpdateConstants() {
    const double beta = Scale(), alpha = Shape();
    m_logScale = std::log(beta);
    m_reciprocalScale = 1.0 / beta;
    m_logFactor = std::log(alpha) - m_logScale;
    // Below (1e-99)^(1/alpha) t^-alpha passes 1e99 and the density, a factor
    // e^-(t^-alpha), is 0; at every shape (0 where that underflows), so that a
    // small shape takes t far below 1e-99 as it is.
    m_smallestT = std::pow(kTinyPositive, 1.0 / alpha);
    // F below the smallest subnormal (FarPercentiles.h).
    m_logCutLow = -std::log(kTailUnderflow) / alpha;
    m_logCutHigh = kExpLimit / alpha;
}

double uCF_Inverted_Weibull::Density(double x) const {
    const double d = x - Location();
    const double t = d / Scale();
    if (!(d > 0.0 && t >= m_smallestT)) return 0.0;
    const double alpha = Shape();
    // ln t as it is (DistanceLogOver: ln d - ln beta where t leaves the
    // normal doubles), and t^-alpha from it there.
    const double logT = DistanceLogOver(d, Scale());
    const double e = -(alpha + 1.0) * logT -
                     (t >= kSmallestNormal ? std::pow(t, -alpha) : std::exp(-alpha * logT)) + m_logFactor;
    // Down to the subnormals; only a scale far below 1 lifts the peak past
    // the largest value.
    return DensityThroughLog(e);
}

uCF_Inverted_Weibull::Cdf uCF_Inverted_Weibull::DistributionKernel() const {
    return {Location(), m_reciprocalScale, Shape(), m_logCutLow, m_logCutHigh, m_logScale};
}

double uCF_Inverted_Weibull::Survival(double x) const {
    const double y = x - Location();
    if (!(y > 0.0)) return 1.0;
    const double a = DistanceLogOver(y, Scale());
    if (a < m_logCutLow) return 1.0;
    // 1 - e^-(t^-alpha) down to the subnormals (FarPercentiles.h).
    return -std::expm1(-std::exp(-Shape() * a));
}

double uCF_Inverted_Weibull::FromLogOfMinusLogF(double h) const {
    return Location() + ScaledExp(Scale(), -h / Shape());
}

double uCF_Inverted_Weibull::Quantile(double p) const {
    if (!(p > 0.0)) return Location();
    if (p >= 1.0) return kUnbounded;
    return FromLogOfMinusLogF(std::log(-std::log(p)));
}

double uCF_Inverted_Weibull::UpperQuantile(double p) const {
    if (p >= 1.0) return Location();
    if (!(p > 0.0)) return kUnbounded;
    // ln F = ln(1 - p) from p itself while p is the smaller tail.
    return FromLogOfMinusLogF(std::log(-(p < 0.5 ? std::log1p(-p) : std::log(1.0 - p))));
}

int uCF_Inverted_Weibull::MomentExists(int k) const {
    return k == 0 || (k > 0 && k < Shape()) ? 1 : 0;
}

void uCF_Inverted_Weibull::Moments(int flags[4], double values[4]) const {
    const double alpha = Shape();
    int orders = 0;
    double G[5] = {};
    for (int k = 1; k <= 4; ++k) {
        flags[k - 1] = k >= alpha ? kMomentNone : kMomentUnavailable;
        if (k < alpha) {
            G[k] = LogGamma(1.0 - k / alpha);
            orders = k;
        }
    }
    WeibullTypeMoments(Location(), Scale(), G, orders, flags, values);
}

void uCF_Inverted_Weibull::DensityShape(int* count, DensityPiece pieces[]) const {
    const double alpha = Shape();
    UnimodalDensityShape(Location() + Scale() * std::pow(alpha / (alpha + 1.0), 1.0 / alpha), count, pieces);
}

void uCF_Inverted_Weibull::GenerateVariates(int n, double out[], int stream) const {
    const double alpha = Shape();
    const auto draw = [&] {
        const double u = OpenUniform(stream);
        return m_logScale - std::log(-std::log(u)) / alpha;
    };
    // A variate of 1e99 or more in size, location included, is drawn again;
    // a distance below 1e-99 is kept as it is (a data set holds the value).
    const auto inRange = [&](double v) { return std::isfinite(v) && InDataRange(Location() + std::exp(v)); };
    const auto variate = [&](double v) { return ToDataRange(Location() + std::exp(std::min(v, kExpLimit))); };
    if (!DrawCapped(n, out, draw, inRange, variate)) ReportVariateFailure();
}

void uCF_Inverted_Weibull::LogLikelihood(const uCSample& sample) {
    const double gamma = Location(), beta = Scale(), alpha = Shape();
    CompensatedSum sum;
    // ln t and t^-alpha a block at a time; the sum in order of the values,
    // compensated.
    ForEachBlock<3>(sample.m_nCount, [&](int i0, int m, double* t, double* a, double* p) {
        StandardizedLogsAndPowers(sample.m_pValues + i0, m, gamma, beta, -alpha, t, a, p);
        // Every distance above 0 by its logarithm as it is; a power beyond
        // 1e99 (t below (1e-99)^(1/alpha)) and a value on the location count
        // as 1e99, ln t of the latter as -227.95592 (DistanceLog).
        for (int k = 0; k < m; ++k) {
            const bool above = sample.m_pValues[i0 + k] - gamma > 0.0;
            const double logT = above ? a[k] : -kExpLimit;
            const double power = above && p[k] < kOverflow ? p[k] : kOverflow;
            sum.Add(m_logFactor - (alpha + 1.0) * logT - power);
        }
    });
    SetMeanLogLikelihood(sum.Value() / sample.m_realCount);
}

int uCF_Inverted_Weibull::ScaleAloneInterval(IntervalFrame& f) const {
    const double n = f.n, beta = Scale(), alpha = Shape();
    f.kinds[1] = kIntervalExact;
    double gLow = 0.0, gHigh = 0.0;
    if (!GammaQuantiles(n, 1.0, f.pLow, f.pHigh, &gLow, &gHigh)) return IntervalResult::OutOfMemory;
    const double logBeta = std::log(beta);
    f.intervals[1].lower = (std::log(gLow) - std::log(n)) / alpha + logBeta > -kExpLimit
                               ? beta * std::pow(gLow / n, 1.0 / alpha)
                               : 0.0;
    if ((std::log(gHigh) - std::log(n)) / alpha + logBeta < kExpLimit)
        f.intervals[1].upper = beta * std::pow(gHigh / n, 1.0 / alpha);
    f.covariance.v[1][1] = ScaledVariance(1.0, beta / alpha, n);
    return IntervalResult::Done;
}

template class KitDistribution<uCF_Inverted_Weibull, uCWeibullTypeFamily>;

} // namespace kv
