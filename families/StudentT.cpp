#include "families/StudentT.h"

#include <algorithm>
#include <cmath>

#include "core/DistributionFunctions.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "families/GuardKit.h"

namespace kv {

namespace {

constexpr StoredParameterDef kStored[] = {{kNameDegreesOfFreedom}};
constexpr UserParameterDef kUser[] = {{{kNameDegreesOfFreedom, Domain::IntegerPositive, Option::Given}, 0}};
constexpr ParameterLayout kLayout{kStored, kUser, {}};

// Degrees of freedom as the model holds them: a whole number, at least 1.
double WholeDegrees(double nu) {
    return std::max(std::floor(nu + 0.5), 1.0);
}

} // namespace

uCF_Student_t::uCF_Student_t() : uCUnboundedFamily(FamilyCode::StudentT, kLayout) {}

std::unique_ptr<uCModel> uCF_Student_t::NewModel() {
    return std::make_unique<uCF_Student_t>();
}

void uCF_Student_t::SetParameters(const int status[], const double values[]) {
    const double nu[kMaxParameters] = {std::isfinite(values[0]) ? WholeDegrees(values[0]) : 1.0};
    uCUnboundedFamily::SetParameters(status, nu);
}

bool uCF_Student_t::AcceptsStoredParameters(const int[], const double values[]) const {
    return values[0] >= 1.0 && values[0] <= 2147483646.0 && values[0] == std::floor(values[0]);
}

void uCF_Student_t::UpdateConstants() {
    const double nu = DegreesOfFreedom();
    m_k = static_cast<int>(std::floor(nu + 0.5));
    m_halfNuPlus1 = (nu + 1.0) / 2.0;
    // ln(Gamma((nu + 1)/2)/(Gamma(nu/2) sqrt(nu pi))) = -ln B(nu/2, 1/2) - ln(nu)/2, the
    // log-gammas' large parts cancelled where nu is large.
    m_logPeak = -LogBetaFunction(nu / 2.0, 0.5) - std::log(nu) / 2.0;
    // The series and its normal approximation, with the whole number of degrees of freedom.
    m_cdf.Set(m_k);
}

double uCF_Student_t::PeakDensity() const {
    return std::exp(m_logPeak);
}

double uCF_Student_t::Density(double x) const {
    const double nu = DegreesOfFreedom();
    // ln(1 + x^2/nu) through log1p (1 + x^2/nu rounds away the digits of a
    // small x^2/nu, which (nu + 1)/2 then multiplies: 4e-9 at nu = 2e9), and
    // from ln |x| once x^2 would leave the doubles (3.2e-321 at x = 1e160, one
    // degree of freedom); the density down to the subnormals.
    const double a = std::fabs(x);
    const double t = a < 1e150 ? std::log1p(a * a / nu) : 2.0 * std::log(a) - std::log(nu);
    return DensityThroughLog(m_logPeak - m_halfNuPlus1 * t);
}

double uCF_Student_t::Distribution(double x) const {
    // Below the centre from the upper tail at -x, as Survival above it: the
    // series there is 1/2 less a sum near 1/2, which cancels to nothing (or
    // below 0) far out, where the tail keeps its digits.
    return x < 0.0 ? m_cdf.UpperTail(-x) : m_cdf.Cdf(x);
}

double uCF_Student_t::Survival(double x) const {
    // The series at -x is 1/2 less a sum near 1/2 far out: the upper tail
    // keeps its digits there.
    return x > 0.0 ? m_cdf.UpperTail(x) : m_cdf.Cdf(-x);
}

double uCF_Student_t::Quantile(double p) const {
    if (!(p > 0.0)) return -kUnbounded;
    return StudentTQuantile(p, m_k);
}

double uCF_Student_t::UpperQuantile(double p) const {
    return -Quantile(p);
}

void uCF_Student_t::Moments(int flags[4], double values[4]) const {
    const double nu = DegreesOfFreedom();
    for (int i = 0; i < 4; ++i) {
        flags[i] = kMomentNone;
        values[i] = kOverflow;
    }
    if (m_k >= 2) flags[0] = kMomentGiven, values[0] = 0.0;
    if (m_k >= 3) flags[1] = kMomentGiven, values[1] = nu / (nu - 2.0);
    if (m_k >= 4) flags[2] = kMomentGiven, values[2] = 0.0;
    if (m_k >= 5) flags[3] = kMomentGiven, values[3] = 3.0 * (nu - 2.0) / (nu - 4.0) - 3.0;
}

int uCF_Student_t::MomentExists(int k) const {
    return k < m_k ? 1 : 0;
}

void uCF_Student_t::GenerateVariates(int n, double out[], int stream) const {
    for (int i = 0; i < n; ++i)
        out[i] = Quantile(OpenUniform(stream));
}

int uCF_Student_t::Estimate(const uCSample&, int status[], double values[]) {
    if (status[0] == kStatusEstimate) return FitResult::NotEstimableData;
    if (!std::isfinite(values[0]) || values[0] < 0.5 || values[0] > 2147483646.0)
        return FitResult::Inconsistent;
    const int st[kMaxParameters] = {status[0]};
    const double v[kMaxParameters] = {values[0]};
    SetParameters(st, v);
    values[0] = DegreesOfFreedom();
    return FitResult::Fitted;
}

int uCF_Student_t::ParameterIntervals(const uCSample&, int*, int[], ParameterInterval[], int[],
                                      CovarianceMatrix*, double) const {
    return IsEstimatedStatus(Status(0)) ? IntervalResult::NotAvailable : IntervalResult::NothingEstimated;
}

void uCF_Student_t::LogLikelihood(const uCSample& sample) {
    const double nu = DegreesOfFreedom();
    double s = 0.0;
    for (int i = 0; i < sample.m_nCount; ++i) {
        const double x = sample.m_pValues[i];
        s += std::log1p(x * x / nu);
    }
    SetMeanLogLikelihood(m_logPeak - m_halfNuPlus1 * (s / sample.m_realCount));
}

} // namespace kv
