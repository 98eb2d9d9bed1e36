#include "families/Laplace.h"

#include <cmath>

#include "core/FarPercentiles.h"
#include "core/Sample.h"
#include "core/fast/LogMany.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {
// Beyond it the tail probability exp(-|z|)/2 rounds to 0; the tails as
// they are down to the subnormals before it (core/FarPercentiles.h).
constexpr double kTailLimit = kTailUnderflow;

} // namespace

// The tail exp(-|z|)/2 on the near side of the location mu and 1 minus it on
// the far side, outside [xLow, xHigh] 0 or 1, in place over x[0..m); the
// exponentials a block at a time through ExpMany (within a few ulps).  One
// value takes the same route as a block, so it gets the same bits alone and
// among many; a NaN x gives NaN.
struct uCF_Laplace::Tails {
    static constexpr int kWorkArrays = 2;
    double mu, beta, xLow, xHigh;
    bool lower;

    double Argument(double x) const { return x; }

    void operator()(double v[], const double*, int b, double e[], double z[]) const {
        for (int k = 0; k < b; ++k) {
            z[k] = (v[k] - mu) / beta;
            e[k] = v[k] < xLow || v[k] > xHigh ? 0.0 : -std::fabs(z[k]);
        }
        ExpMany(e, e, b);
        for (int k = 0; k < b; ++k) {
            if (v[k] < xLow)
                v[k] = lower ? 0.0 : 1.0;
            else if (v[k] > xHigh)
                v[k] = lower ? 1.0 : 0.0;
            else
                v[k] = (z[k] <= 0.0) == lower ? e[k] / 2.0 : 1.0 - e[k] / 2.0;
        }
    }
};

uCF_Laplace::uCF_Laplace() : KitTails(FamilyCode::Laplace) {}

std::unique_ptr<uCModel> uCF_Laplace::NewModel() {
    return std::make_unique<uCF_Laplace>();
}

void uCF_Laplace::UpdateConstants() {
    const double beta = Scale();
    m_logPeak = -std::log(2.0 * beta);
    m_xLow = Location() - kTailLimit * beta;
    m_xHigh = Location() + kTailLimit * beta;
}

double uCF_Laplace::Density(double x) const {
    const double z = std::fabs((x - Location()) / Scale());
    // Down to the subnormals, at every scale.
    return DensityThroughLog(m_logPeak - z);
}

uCF_Laplace::Tails uCF_Laplace::TailKernel(bool distribution) const {
    return {Location(), Scale(), m_xLow, m_xHigh, distribution};
}

double uCF_Laplace::Quantile(double p) const {
    if (!(p > 0.0)) return -kUnbounded;
    if (p < 0.5) return Location() + Scale() * std::log(2.0 * p);
    if (p >= 1.0) return kUnbounded;
    return Location() - Scale() * std::log(2.0 * (1.0 - p));
}

double uCF_Laplace::UpperQuantile(double p) const {
    if (p >= 1.0) return -kUnbounded;
    if (p > 0.5) return Location() + Scale() * std::log(2.0 * (1.0 - p));
    if (!(p > 0.0)) return kUnbounded;
    return Location() - Scale() * std::log(2.0 * p);
}

void uCF_Laplace::Moments(int flags[4], double values[4]) const {
    const double beta = Scale();
    GivenMoments(flags, values, Location(), 2.0 * beta * beta, 0.0, 6.0 - 3.0);
}

void uCF_Laplace::GenerateVariates(int n, double out[], int stream) const {
    // A value of 1e99 or more in size is drawn again.
    const auto draw = [&] {
        const double u = OpenUniform(stream);
        const double d = u <= 0.5 ? std::log(2.0 * u) : -std::log(2.0 * (1.0 - u));
        return Location() + Scale() * d;
    };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

int uCF_Laplace::Estimate(const uCSample& sample, int status[], double values[]) {
    if (const int r = CheckEstimableData(sample); r != FitResult::Fitted) return r;
    if (const int r = TakeGivenParameters(status, values); r != FitResult::Fitted) return r;
    const double mu = LocationEstimated() ? sample.m_median : Value(0);
    double beta = Value(1);
    if (ScaleEstimated()) {
        double sum = 0.0;
        for (int i = 0; i < sample.m_nCount; ++i)
            sum += std::fabs(sample.m_pValues[i] - mu);
        beta = sum / sample.m_realCount;
        // Values that all equal the location leave no spread to describe.
        if (!IsValidScale(beta)) return FitResult::NotEstimableData;
    }
    FinishEstimate(mu, beta, values);
    return FitResult::Fitted;
}

int uCF_Laplace::FillIntervals(IntervalFrame& f) const {
    const double beta = Scale();
    return ScaleOnlyIntervals(f, beta * beta / f.n);
}

void uCF_Laplace::LogLikelihood(const uCSample& sample) {
    double sum = 0.0;
    for (int i = 0; i < sample.m_nCount; ++i)
        sum += std::fabs((sample.m_pValues[i] - Location()) / Scale());
    SetMeanLogLikelihood(-std::log(2.0) - std::log(Scale()) - sum / sample.m_realCount);
}

template class KitTails<uCF_Laplace, uCLocationScaleFamily>;

} // namespace kv
