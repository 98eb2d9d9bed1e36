#include "families/Exponential.h"

#include <algorithm>
#include <cmath>

#include "core/FarPercentiles.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/fast/LogMany.h"
#include "families/CriticalValueKit.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

uCF_Exponential::uCF_Exponential() : KitDistribution(FamilyCode::Exponential, kLayout) {}

std::unique_ptr<uCModel> uCF_Exponential::NewModel() {
    return std::make_unique<uCF_Exponential>();
}

void uCF_Exponential::UpdateConstants() {
    const double beta = Scale();
    m_logDensityAtLocation = -std::log(beta);
    m_reciprocalScale = 1.0 / beta;
}

double uCF_Exponential::Density(double x) const {
    const double z = (x - Location()) / Scale();
    // Down to the subnormals: e^-z/beta at every z (the 1e-99 floor it had
    // zeroed 2.8e-46 at a scale of 1e-50).
    return z >= 0.0 ? DensityThroughLog(m_logDensityAtLocation - z) : 0.0;
}

namespace {
// The exponent whose exponential is 1 - F at standardised distance z: 0 at or
// below the location (F 0), beyond the exponent bound one whose exponential
// leaves 1 - e = 1.
double TailExponent(double z) {
    return z <= 0.0 ? 0.0 : z < kExpLimit ? -z : -2.0 * kExpLimit;
}
} // namespace

// F = 1 - exp(-z) in place over z[0..m), m at most kBlockSize, with the
// exponentials through ExpMany (within a few ulp of std::exp) and a small z
// by expm1 (OneLessExpOfMinus, keeping the lower tail's relative
// accuracy), so that one
// value and a whole sample take the same operations; z = (x - gamma)(1/beta),
// within an ulp of (x - gamma)/beta (a product per value, not a division).
struct uCF_Exponential::Cdf {
    static constexpr int kWorkArrays = 1;
    double gamma, reciprocalBeta;

    double Argument(double x) const { return (x - gamma) * reciprocalBeta; }

    void operator()(double z[], const double*, int m, double e[]) const {
        for (int k = 0; k < m; ++k)
            e[k] = TailExponent(z[k]);
        ExpMany(e, e, m);
        for (int k = 0; k < m; ++k)
            z[k] = OneLessExpOfMinus(-TailExponent(z[k]), e[k]);
    }
};

uCF_Exponential::Cdf uCF_Exponential::DistributionKernel() const {
    return {Location(), m_reciprocalScale};
}

double uCF_Exponential::Survival(double x) const {
    const double z = (x - Location()) / Scale();
    if (z <= 0.0) return 1.0;
    return TailFromLog(-z);
}

double uCF_Exponential::FromExponent(double y) const {
    return Location() + Scale() * y; // the true value rounded, beyond 1e99 too
}

double uCF_Exponential::Quantile(double p) const {
    if (p <= 0.0) return Location();
    if (p >= 1.0) return kUnbounded;
    return FromExponent(-std::log1p(-p));
}

double uCF_Exponential::UpperQuantile(double p) const {
    if (p <= 0.0) return kUnbounded;
    if (p >= 1.0) return Location();
    return FromExponent(-std::log(p));
}

void uCF_Exponential::Moments(int flags[4], double values[4]) const {
    const double beta = Scale();
    GivenMoments(flags, values, Location() + beta, beta * beta, 2.0, 9.0 - 3.0);
}

void uCF_Exponential::DensityShape(int* count, DensityPiece pieces[]) const {
    pieces[0] = DensityPiece{-kUnbounded, Location(), 0.0, 0, 0, kPieceZero};
    pieces[1] = DensityPiece{Location(), kUnbounded, 1.0 / Scale(), 1, 0, kPieceDecreasing};
    *count = 2;
}

void uCF_Exponential::GenerateVariates(int n, double out[], int stream) const {
    // A value of 1e99 or more in size is drawn again.
    const auto draw = [&] { return Location() - Scale() * std::log(PositiveUniform(stream)); };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

void uCF_Exponential::LogLikelihood(const uCSample& sample) {
    SetMeanLogLikelihood(-std::log(Scale()) - (sample.m_mean - Location()) / Scale());
}

int uCF_Exponential::FillIntervals(IntervalFrame& f) const {
    const double n = f.n;
    if (const int r = ExactScaleInterval(f, 1, (f.sample.m_mean - Location()) * n, n);
        r != IntervalResult::Done)
        return r;
    const double beta = Scale();
    f.covariance.v[1][1] = ThroughLog(2.0 * std::log(beta) - std::log(f.sample.m_nCount), beta * (beta / n));
    return IntervalResult::Done;
}

int uCF_Exponential::QuickLocation(const uCSample& sample, double* location) const {
    *location = sample.m_min;
    return FitResult::Fitted;
}

int uCF_Exponential::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    const double gamma = values[0];
    double beta = values[1];
    if (status[1] == kStatusEstimate) {
        beta = sample.m_mean - gamma;
        // Data all at the location leave no scale to estimate.
        if (!(beta >= kTinyPositive)) return FitResult::NotEstimableData;
    }
    StoreFitted(status, gamma, {beta});
    return FitResult::Fitted;
}

template class KitDistribution<uCF_Exponential, uCLocationFamily>;

} // namespace kv
