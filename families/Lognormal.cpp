#include "families/Lognormal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/CompensatedSum.h"
#include "core/DistributionFunctions.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/fast/LogMany.h"
#include "families/CriticalValueKit.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {

// ln d - mu for a positive distance d, with ln d taken as k ln 2 + ln m (d =
// m 2^k, m from sqrt(1/2) to sqrt(2)) and ln 2 in two parts, so that k ln 2
// - mu is formed exactly or rounded once: the difference keeps 2.2e-16 of
// itself, not of ln d (at ln d = -265 and mu = -230 the plain difference
// lost 6e-14, which the density carries 35 times).
double LogLessMean(double d, double mu) {
    constexpr double kLn2High = 6.93147180369123816490e-01; // 0x1.62e42feep-1: k times it is exact
    constexpr double kLn2Low = 1.90821492927058770002e-10;
    int k = 0;
    double m = std::frexp(d, &k);
    if (m < std::numbers::sqrt2 / 2.0) {
        m *= 2.0;
        --k;
    }
    const double kd = double(k);
    return (kd * kLn2High - mu) + (std::log(m) + kd * kLn2Low);
}

} // namespace

uCF_LogNormal::uCF_LogNormal() : KitDistribution(FamilyCode::Lognormal, kLocationScaleShapeLayout) {}

std::unique_ptr<uCModel> uCF_LogNormal::NewModel() {
    return std::make_unique<uCF_LogNormal>();
}

bool uCF_LogNormal::AcceptsParameter(int i, double value) const {
    if (i == 1) return IsValidLocation(value);
    return uCLocationFamily::AcceptsParameter(i, value);
}

void uCF_LogNormal::UpdateConstants() {
    const double sigma = LogSd();
    m_logPeakFactor = -kLogRootTwoPi - std::log(sigma);
    m_quadratic = -1.0 / (2.0 * sigma * sigma);
    m_reciprocalSd = 1.0 / sigma;
}

double uCF_LogNormal::Density(double x) const {
    const double d = x - Location();
    // Every distance above 0 as it is (below 1e-99 too, where a mu of -230
    // puts the mode) and the density down to the subnormals from its
    // logarithm c0 - L + c1 (L - mu)^2, L - mu formed to its own precision.
    if (!(d > 0.0) || !(d <= 0x1.fffffffffffffp1023)) return 0.0;
    const double L = std::log(d);
    const double u = LogLessMean(d, LogMean());
    return DensityThroughLog(m_logPeakFactor - L + m_quadratic * u * u);
}

// F = Phi((L - mu)(1/sigma)) in place over the distances d[0..m) = x - gamma,
// m at most kBlockSize, with L = ln d through LogMany (over a data set the
// logarithms the fit at this location took, LogDistances, the same bits) and
// the standardized logarithm formed as a product (within an ulp of the
// quotient), Phi through NormalCdfMany (NormalCdf to the bit): one value and
// a whole sample give the same bits.  0 at or below the location, 1 for an
// infinite or NaN distance.
struct uCF_LogNormal::Cdf {
    static constexpr int kWorkArrays = 1;
    double gamma, mu, reciprocalSd;

    double Argument(double x) const { return x - gamma; }
    const double* Given(const uCSample& sample) const { return LogDistances(sample, gamma); }

    void operator()(double d[], const double* logs, int m, double a[]) const {
        LogsOrGiven(d, logs, m, a);
        for (int k = 0; k < m; ++k)
            a[k] = d[k] <= 0.0 ? -kUnbounded : (a[k] - mu) * reciprocalSd;
        NormalCdfMany(a, a, m);
        for (int k = 0; k < m; ++k)
            d[k] = d[k] <= 0.0 ? 0.0 : !(d[k] <= std::numeric_limits<double>::max()) ? 1.0 : a[k];
    }
};

uCF_LogNormal::Cdf uCF_LogNormal::DistributionKernel() const {
    return {Location(), LogMean(), m_reciprocalSd};
}

double uCF_LogNormal::Survival(double x) const {
    const double d = x - Location();
    if (d <= 0.0) return 1.0;
    return NormalUpperTail((std::log(d) - LogMean()) / LogSd());
}

double uCF_LogNormal::FromStandard(double z) const {
    // The true value rounded, beyond 1e99 too (infinity beyond the doubles).
    return Location() + std::exp(LogSd() * z + LogMean());
}

double uCF_LogNormal::Quantile(double p) const {
    if (p <= 0.0) return Location();
    if (p >= 1.0) return kUnbounded;
    return FromStandard(NormalQuantile(p));
}

double uCF_LogNormal::UpperQuantile(double p) const {
    if (p >= 1.0) return Location();
    if (p <= 0.0) return kUnbounded;
    return FromStandard(-NormalQuantile(p));
}

void uCF_LogNormal::Moments(int flags[4], double values[4]) const {
    for (int i = 0; i < 4; ++i)
        flags[i] = kMomentUnavailable;
    const double mu = LogMean(), sigma = LogSd(), s2 = sigma * sigma;
    const double b = s2 / 2.0 + mu;
    if (b < -kExpLimit) {
        values[0] = Location();
        flags[0] = kMomentGiven;
    } else if (b < kExpLimit && Location() < kOverflow - std::exp(b)) {
        values[0] = Location() + std::exp(b);
        flags[0] = kMomentGiven;
    }
    const double f = sigma < std::sqrt(kExpLimit) ? std::log(std::exp(s2) - 1.0) : s2;
    if (const double g = 2.0 * b + f; g < kExpLimit) {
        values[1] = std::exp(g);
        flags[1] = kMomentGiven;
    }
    // sqrt(ln(1e99^(2/3) - 1)) and sqrt(ln(1e99^(1/4) - 1/sqrt 2)): beyond
    // them the skewness and the kurtosis pass 1e99.
    static const double kSkewLimit = std::sqrt(std::log(std::pow(kOverflow, 2.0 / 3.0) - 1.0));
    static const double kKurtLimit = std::sqrt(std::log(std::pow(kOverflow, 0.25) - 1.0 / std::sqrt(2.0)));
    const double w = std::exp(s2);
    if (sigma < kSkewLimit) {
        values[2] = std::sqrt(w - 1.0) * (w + 2.0);
        flags[2] = kMomentGiven;
    }
    if (sigma < kKurtLimit) {
        values[3] = (w * w + 2.0 * w + 3.0) * (w * w) - 6.0;
        flags[3] = kMomentGiven;
    }
}

void uCF_LogNormal::DensityShape(int* count, DensityPiece pieces[]) const {
    UnimodalDensityShape(Location() + std::exp(LogMean() - LogSd() * LogSd()), count, pieces);
}

void uCF_LogNormal::GenerateVariates(int n, double out[], int stream) const {
    const auto draw = [&] { return RandNormal(stream) * LogSd() + LogMean(); };
    // A distance below 1e-99 is kept as it is (a data set holds the value);
    // only a variate of 1e99 or more in size is drawn again.
    const auto inRange = [&](double v) { return std::isfinite(v) && InDataRange(Location() + std::exp(v)); };
    const auto variate = [&](double v) { return ToDataRange(Location() + std::exp(std::min(v, kExpLimit))); };
    if (!DrawCapped(n, out, draw, inRange, variate)) ReportVariateFailure();
}

void uCF_LogNormal::LogLikelihood(const uCSample& sample) {
    const double gamma = Location(), mu = LogMean(), sigma = LogSd();
    CompensatedSum sumLog, sumSquares;
    // The kept logarithms at this location (LogDistances), a distance at or
    // below 0 counting as -227.95592 as in MeanLogDistance; the sums
    // compensated.
    const double* logs = LogDistances(sample, gamma);
    for (int i = 0; i < sample.m_nCount; ++i) {
        const double L = sample.m_pValues[i] - gamma > 0.0 ? logs[i] : -kExpLimit;
        const double z = (L - mu) / sigma;
        sumLog.Add(L);
        sumSquares.Add(z * z);
    }
    const double n = sample.m_realCount;
    SetMeanLogLikelihood(-sumLog.Value() / n - std::log(sigma) - 0.5 * std::log(2.0 * std::numbers::pi) -
                         0.5 * sumSquares.Value() / n);
}

int uCF_LogNormal::FillIntervals(IntervalFrame& f) const {
    return NormalTheoryIntervals(f, 1, 2, LogMean(), LogSd());
}

int uCF_LogNormal::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    const double gamma = values[0];
    double mu = values[1], sigma = values[2];
    const bool muEstimated = status[1] == kStatusEstimate, sigmaEstimated = status[2] == kStatusEstimate;
    if (muEstimated || sigmaEstimated) {
        // Two passes: the squares are summed about the mean (or the given
        // mu), not as a difference of two large sums, which loses every
        // digit of a small spread (values 1e8 + 0..19 have logarithms that
        // differ by 1e-7 around 18.4) and leaves rounding as the spread of
        // equal values.
        const int n = sample.m_nCount;
        const double rn = sample.m_realCount;
        // The logarithms are taken once for both passes and the distribution
        // over the data that a trial fit goes on to compute.
        const double* logs = LogDistances(sample, gamma);
        const auto logDistance = [&](int i) {
            return sample.m_pValues[i] - gamma > 0.0 ? logs[i] : -kExpLimit;
        };
        // Both sums compensated: a plain running sum of 10,000 logarithms
        // near 18 drifts by 1e-13 in the mean.
        if (muEstimated) {
            CompensatedSum s1;
            for (int i = 0; i < n; ++i)
                s1.Add(logDistance(i));
            mu = s1.Value() / rn;
        }
        if (sigmaEstimated) {
            CompensatedSum s2;
            for (int i = 0; i < n; ++i) {
                const double d = logDistance(i) - mu;
                s2.Add(d * d);
            }
            sigma = std::sqrt(s2.Value() / rn);
        }
        // Logarithms without spread (or rounding below zero) leave no model.
        if (sigmaEstimated && !(sigma >= kTinyPositive && sigma < kUnbounded))
            return FitResult::NotEstimableData;
    }
    StoreFitted(status, gamma, {mu, sigma});
    return FitResult::Fitted;
}

int uCF_LogNormal::CheckFit(const uCSample& sample) const {
    const double mu = LogMean(), sigma = LogSd();
    if (sample.m_nCount < 1) return FitResult::Fitted;
    if ((std::log(sample.m_min - Location()) - mu) / sigma >= 8.0) return FitResult::NumericallyDifficult;
    if ((std::log(sample.m_max - Location()) - mu) / sigma <= -21.0) return FitResult::NumericallyDifficult;
    return FitResult::Fitted;
}

template class KitDistribution<uCF_LogNormal, uCLocationFamily>;

} // namespace kv
