#include "families/ExponentialPower.h"

#include <cmath>

#include "core/LogPairs.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "families/GuardKit.h"

namespace kv {

uCF_General_Error::uCF_General_Error() : uCUnboundedFamily(FamilyCode::ExponentialPower, kLayout) {}

std::unique_ptr<uCModel> uCF_General_Error::NewModel() {
    return std::make_unique<uCF_General_Error>();
}

bool uCF_General_Error::AcceptsStoredParameters(const int[], const double values[]) const {
    return IsValidLocation(values[0]) && IsValidScale(values[1]) && IsValidScale(values[2]);
}

void uCF_General_Error::UpdateConstants() {
    const double sigma = Scale();
    const double p = Shape();
    const double h = p / 2.0;
    m_halfShape = h;
    m_exponentFactor = -1.0 / (2.0 * sigma);
    m_power = 2.0 / p;
    m_powerLo = std::fma(-m_power, p, 2.0) / p;
    m_logNormaliser = LogGamma(h + 1.0) + (h + 1.0) * std::log(2.0) + h * std::log(sigma);
    const LogPair logTwoSigma = LogOfPair(2.0 * sigma);
    m_logTwoSigma = logTwoSigma.hi;
    m_logTwoSigmaLo = logTwoSigma.lo;
    m_logGammaHalf = LogGammaAccurate(h);
}

double uCF_General_Error::PeakDensity() const {
    return DensityThroughLog(-m_logNormaliser);
}

double uCF_General_Error::Density(double x) const {
    const double d = std::fabs(x - Location());
    if (std::isnan(d)) return 0.0;
    // Down to the subnormals, at every scale: |x - mu|^(2/p)/(2 sigma) from
    // the logarithms where the power leaves the normal doubles.
    double t = d > 0.0 ? std::pow(d, m_power) : 0.0;
    double e = m_exponentFactor * t;
    if (d > 0.0 && !(t >= kSmallestNormal && t <= 0x1.fffffffffffffp1023))
        e = -std::exp(m_power * std::log(d) - m_logTwoSigma);
    return DensityThroughLog(e - m_logNormaliser);
}

// (2/p) ln d - ln(2 sigma) as one double lost 1.1e-16 of its terms' size
// (2.6e-14 of t at d = 4e212, sigma = 1e50), which the far tails carry t
// times: 1e-12 at 1e-200.  As a pair, t keeps its own rounding only.
double uCF_General_Error::GammaArgument(double d) const {
    if (!std::isfinite(d)) return kOverflow;
    const LogPair lg = PairSum(PairProduct(LogPair{m_power, m_powerLo}, LogOfPair(d)),
                               LogPair{-m_logTwoSigma, -m_logTwoSigmaLo});
    return lg.hi >= kExpLimit ? kOverflow : ExpOfPair(lg);
}

double uCF_General_Error::LowerPart(double d) const {
    if (!(d > kTinyPositive)) return 0.0;
    const double t = GammaArgument(d);
    return t >= kOverflow ? 1.0 : IncompleteGammaP(t, m_halfShape, m_logGammaHalf);
}

double uCF_General_Error::UpperPart(double d) const {
    if (!(d > kTinyPositive)) return 1.0;
    const double t = GammaArgument(d);
    return t >= kOverflow ? 0.0 : IncompleteGammaQ(t, m_halfShape, m_logGammaHalf);
}

double uCF_General_Error::Distribution(double x) const {
    const double y = x - Location();
    if (y != y) return -1.0;
    return y < 0.0 ? 0.5 * UpperPart(-y) : 0.5 * (LowerPart(y) + 1.0);
}

double uCF_General_Error::Survival(double x) const {
    const double y = x - Location();
    if (y != y) return -1.0;
    return y < 0.0 ? 0.5 * (LowerPart(-y) + 1.0) : 0.5 * UpperPart(y);
}

double uCF_General_Error::Offset(double q) const {
    // The central probability a = 1 - q by the lower inverse while it is the
    // smaller one, else the tail q by the upper inverse: 1 - 2p rounds away
    // a tiny p.
    const double a = 1.0 - q;
    if (a <= kTinyPositive) return a;
    const double v = a <= 0.5 ? InverseIncompleteGammaP(a, m_halfShape, m_logGammaHalf)
                              : InverseIncompleteGammaQ(q, m_halfShape, m_logGammaHalf);
    // (2 sigma v)^(p/2), the true value rounded to a double: the exponent
    // as a pair, for ln(2 sigma) + ln v rounded once is 1.4e-14 off at
    // sigma = 1e50, which h carries into the distance.
    if (!(v > 0.0)) return 0.0;
    if (!std::isfinite(v)) return v;
    return ExpOfPair(
        PairProduct(m_halfShape, PairSum(LogOfPair(v), LogPair{m_logTwoSigma, m_logTwoSigmaLo})));
}

double uCF_General_Error::Quantile(double p) const {
    if (!(p > 0.0)) return -kUnbounded;
    if (p >= 1.0) return kUnbounded;
    return p < 0.5 ? Location() - Offset(2.0 * p) : Location() + Offset(2.0 * (1.0 - p));
}

double uCF_General_Error::UpperQuantile(double p) const {
    if (!(p > 0.0)) return kUnbounded;
    if (p >= 1.0) return -kUnbounded;
    return p < 0.5 ? Location() + Offset(2.0 * p) : Location() - Offset(2.0 * (1.0 - p));
}

void uCF_General_Error::Moments(int flags[4], double values[4]) const {
    const double p = Shape();
    const double h = m_halfShape;
    // Gauss's triplication formula gives Gamma(3h)/Gamma(h) without forming
    // Gamma(3h), which overflows long before the variance does.
    const double v = p * std::log(Scale()) + p * std::log(2.0) + ((3.0 * p - 1.0) / 2.0) * std::log(3.0) +
                     LogGamma(h + 1.0 / 3.0) + LogGamma(h + 2.0 / 3.0) - kLogTwoPi;
    const double variance = v < -kExpLimit ? kTinyPositive : BoundedExp(v);
    const double k = m_logGammaHalf + LogGamma(5.0 * h) - 2.0 * LogGamma(3.0 * h);
    const double ratio = k < -kExpLimit ? kTinyPositive : BoundedExp(k);
    GivenMoments(flags, values, Location(), variance, 0.0, ratio - 3.0);
}

void uCF_General_Error::GenerateVariates(int n, double out[], int stream) const {
    // A value of 1e99 or more in size is drawn again.
    const auto draw = [&] { return Quantile(OpenUniform(stream)); };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

int uCF_General_Error::Estimate(const uCSample&, int status[], double values[]) {
    const bool given[3] = {status[0] != kStatusEstimate, status[1] != kStatusEstimate,
                           status[2] != kStatusEstimate};
    if (given[0] && !IsValidLocation(values[0])) return FitResult::Inconsistent;
    for (int i = 1; i < 3; ++i)
        if (given[i] && !IsValidScale(values[i])) return FitResult::Inconsistent;
    bool all = true;
    for (int i = 0; i < 3; ++i) {
        if (given[i]) {
            StoreParameter(i, status[i], values[i]);
        } else {
            StoreParameter(i, kStatusML, Value(i));
            all = false;
        }
    }
    if (!all) return FitResult::NotEstimableData;
    UpdateConstants();
    for (int i = 0; i < 3; ++i)
        values[i] = Value(i);
    return FitResult::Fitted;
}

int uCF_General_Error::ParameterIntervals(const uCSample&, int*, int[], ParameterInterval[], int[],
                                          CovarianceMatrix*, double) const {
    return EstimatedParameterCount() == 0 ? IntervalResult::NothingEstimated : IntervalResult::NotAvailable;
}

void uCF_General_Error::LogLikelihood(const uCSample& sample) {
    double sum = 0.0;
    for (int i = 0; i < sample.m_nCount; ++i)
        sum += std::pow(std::fabs(sample.m_pValues[i] - Location()), m_power);
    const double n = sample.m_nCount > 0 ? sample.m_realCount : 1.0;
    SetMeanLogLikelihood(m_exponentFactor * (sum / n) - m_logNormaliser);
}

} // namespace kv
