/*
 * Evaluates, samples and fits the normal curve, and a second model that is the same curve centred
 * at 0 but shown to callers through a precision. Distribution and quantiles go through a
 * standardized value z, while the density goes through a logarithm whose constant part is cached,
 * so UpdateConstants must run after new parameters are stored. Fitting needs only the sample's
 * count, mean and variance. The second model inherits the evaluation and replaces the fitting and
 * the intervals.
 */
#include "families/Normal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/DistributionFunctions.h"
#include "core/ModelFactory.h"
#include "core/NormalAtSample.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {

// This map is its own inverse, so one function serves both directions: 0.5 gives 1.41421, and
// 1.41421 gives 0.5 again.
double ToPrecision(double sigma) {
    return 1.0 / (std::numbers::sqrt2 * sigma);
}

} // namespace

// ---------------------------------------------------------------- uCF_Normal

uCF_Normal::uCF_Normal() : uCLocationScaleFamily(FamilyCode::Normal) {}

std::unique_ptr<uCModel> uCF_Normal::NewModel() {
    return std::make_unique<uCF_Normal>();
}

void uCF_Normal::UpdateConstants() {
    const double sigma = Scale();
    m_logPeak = -std::log(sigma) - kLogRootTwoPi;
}

double uCF_Normal::PeakDensity() const {
    return 1.0 / (kRootTwoPi * Scale());
}

double uCF_Normal::Density(double x) const {
    const double z = (x - Location()) / Scale();
    // Down to the subnormals (z^2 beyond the doubles gives 0, as e^-z^2/2 is).
    return DensityThroughLog(m_logPeak - z * (z * 0.5));
}

double uCF_Normal::Distribution(double x) const {
    return NormalCdf((x - Location()) / Scale());
}

double uCF_Normal::DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    return NormalCdfAtSample(sample, out, distinctOnly,
                             [this](double x) { return (x - Location()) / Scale(); });
}

double uCF_Normal::Survival(double x) const {
    return NormalUpperTail((x - Location()) / Scale());
}

double uCF_Normal::FromStandard(double z) const {
    // The unbounded ends' sentinels as they come; otherwise the true value
    // rounded, beyond 1e99 too.
    if (std::fabs(z) >= kUnbounded) return z;
    return Location() + z * Scale();
}

double uCF_Normal::Quantile(double p) const {
    return FromStandard(NormalQuantile(p));
}

// By symmetry the point with upper tail p is minus the lower quantile of p. Forming 1 - p instead
// would lose a small p: 1 - 1e-20 rounds to 1.
double uCF_Normal::UpperQuantile(double p) const {
    return FromStandard(-NormalQuantile(p));
}

void uCF_Normal::Moments(int flags[4], double values[4]) const {
    const double sigma = Scale();
    GivenMoments(flags, values, Location(), sigma * sigma, 0.0, 3.0 - 3.0);
}

void uCF_Normal::GenerateVariates(int n, double out[], int stream) const {
    const bool finiteParameters = std::isfinite(Location()) && std::isfinite(Scale());
    // A value of 1e99 or more in size (or an overflow of a huge sigma) is
    // drawn again.  Parameters that are not numbers at all would never give
    // a finite draw.
    const auto draw = [&] { return Location() + Scale() * RandNormal(stream); };
    const auto accept = [&](double x) { return InDataRange(x) || !finiteParameters; };
    // With non-finite parameters each draw is accepted at once and handed on unchanged.
    const auto variate = [&](double x) { return finiteParameters ? ToDataRange(x) : x; };
    if (!DrawCapped(n, out, draw, accept, variate)) ReportVariateFailure();
}

int uCF_Normal::Estimate(const uCSample& sample, int status[], double values[]) {
    if (const int r = CheckEstimableData(sample); r != FitResult::Fitted) return r;
    if (const int r = TakeGivenParameters(status, values); r != FitResult::Fitted) return r;
    const double n = sample.m_realCount;
    const double mean = sample.m_mean, variance = sample.m_variance;
    const double mu = LocationEstimated() ? mean : Value(0);
    double sigma = Value(1);
    if (ScaleEstimated()) {
        // The sample variance has divisor n - 1. With the location given, the mean square about mu
        // is rebuilt from it: values 1 and 3 with mu = 0 have mean 2 and variance 2, so 4 + 0.5 *
        // 2 = 5 = (1 + 9)/2.
        sigma = LocationEstimated() ? std::sqrt(variance)
                                    : std::sqrt((mean - mu) * (mean - mu) + (1.0 - 1.0 / n) * variance);
        // Values that are all equal leave no spread to describe.
        if (!IsValidScale(sigma)) return FitResult::NotEstimableData;
    }
    FinishEstimate(mu, sigma, values);
    return FitResult::Fitted;
}

int uCF_Normal::FillIntervals(IntervalFrame& f) const {
    return NormalTheoryIntervals(f, 0, 1, Location(), Scale());
}

// The mean of z^2 splits into the spread about the sample mean plus d^2, so no pass over the data
// is needed.
void uCF_Normal::LogLikelihood(const uCSample& sample) {
    const double n = sample.m_realCount, sigma = Scale();
    const double d = (sample.m_mean - Location()) / sigma;
    SetMeanLogLikelihood(-std::log(sigma) -
                         (kLogTwoPi + (n - 1.0) * sample.m_variance / (n * sigma * sigma) + d * d) / 2.0);
}

// ---------------------------------------------------------------- uCF_Error

namespace {
constexpr StoredParameterDef kErrorStored[] = {{kNameLocation}, {kNamePrecision}};
// The user's parameter 0 is stored parameter 1, converted by ToPrecision each way; the second
// stored value is sigma, despite its name.
constexpr UserParameterDef kErrorUser[] = {
    {{kNamePrecision, Domain::Positive, Option::GivenOrEstimated}, 1, &ToPrecision, &ToPrecision}};
constexpr FixedParameterDef kErrorFixed[] = {{0, kStatusKnown, 0.0}};
constexpr ParameterLayout kErrorLayout{kErrorStored, kErrorUser, kErrorFixed};
} // namespace

// The base constructor has already set up the normal family; this replaces its code and layout.
uCF_Error::uCF_Error() {
    SetFamily(FamilyCode::Error, kErrorLayout);
}

std::unique_ptr<uCModel> uCF_Error::NewModel() {
    return std::make_unique<uCF_Error>();
}

void uCF_Error::UpdateConstants() {
    m_precision = ToPrecision(Scale());
    uCF_Normal::UpdateConstants();
}

// Here values[0] is the stored location, not the precision that Estimate takes in the same
// position. It must be exactly 0 and marked known.
bool uCF_Error::AcceptsStoredParameters(const int status[], const double values[]) const {
    return values[0] == 0.0 && status[0] == kStatusKnown &&
           uCF_Normal::AcceptsStoredParameters(status, values);
}

// On entry and return values[0] is the precision, while sigma is what gets stored. An estimated
// sigma is the root mean square about 0, not about the sample mean.
int uCF_Error::Estimate(const uCSample& sample, int status[], double values[]) {
    if (const int r = CheckEstimableData(sample); r != FitResult::Fitted) return r;
    double sigma;
    int sigmaStatus;
    if (status[0] != kStatusEstimate) {
        if (!IsValidScale(values[0])) return FitResult::Inconsistent;
        sigma = ToPrecision(values[0]);
        sigmaStatus = status[0];
    } else {
        const double n = sample.m_realCount, mean = sample.m_mean;
        sigma = std::sqrt(mean * mean + (1.0 - 1.0 / n) * sample.m_variance);
        sigmaStatus = kStatusML;
    }
    // Covers both branches: a given precision may invert to an unusable sigma, and data that are
    // all 0 give sigma 0.
    if (!IsValidScale(sigma)) return FitResult::NotEstimableData;
    StoreParameter(0, kStatusKnown, 0.0);
    StoreParameter(1, sigmaStatus, sigma);
    // Has to follow the stores, since it reads the new sigma, and precede the next line, which
    // returns the precision it sets.
    UpdateConstants();
    values[0] = m_precision;
    return FitResult::Fitted;
}

int uCF_Error::IntervalMask() const {
    // The one user-form parameter, the precision, is the first interval.
    return ScaleEstimated() ? ParamBit::First : 0;
}

int uCF_Error::FillIntervals(IntervalFrame& f) const {
    const double n = f.n;
    const double h = m_precision;
    *f.count = 1;
    f.kinds[0] = kIntervalExact;
    f.methods[0] = kMethodNone;
    // Exact interval through chi-square with n degrees of freedom.
    double cLow = 0.0, cHigh = 0.0;
    if (!ChiSquareQuantiles(n, f.pLow, f.pHigh, &cLow, &cHigh)) return IntervalResult::OutOfMemory;
    // The sum of x^2 over sigma^2 is chi-square with n degrees, none being lost to a fitted mean,
    // so an end is h sqrt(c/n), taken here as a logarithm to detect underflow.
    const auto logEnd = [&](double c) { return std::log(h) - std::log(n) / 2.0 + std::log(c) / 2.0; };
    const double eLow = logEnd(cLow), eHigh = logEnd(cHigh);
    f.intervals[0].estimate = h;
    f.intervals[0].lower = (cLow < kTinyPositive || eLow <= -kExpLimit) ? 0.0 : h * std::sqrt(cLow / n);
    f.intervals[0].upper = ThroughLog(eHigh, h * std::sqrt(cHigh / n));
    // Large-sample variance of the estimate: h = 2 with n = 50 gives 4/100 = 0.04.
    f.covariance.v[0][0] = h * h / (2.0 * n);
    return IntervalResult::Done;
}

} // namespace kv
