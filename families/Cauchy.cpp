#include "families/Cauchy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/fast/LogMany.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

uCF_Cauchy::uCF_Cauchy() : uCLocationScaleFamily(FamilyCode::Cauchy) {}

std::unique_ptr<uCModel> uCF_Cauchy::NewModel() {
    return std::make_unique<uCF_Cauchy>();
}

void uCF_Cauchy::UpdateConstants() {
    m_logPeak = -std::log(std::numbers::pi * Scale());
}

double uCF_Cauchy::PeakDensity() const {
    return 1.0 / (std::numbers::pi * Scale());
}

double uCF_Cauchy::Density(double x) const {
    const double z = (x - Location()) / Scale();
    // ln(1 + z^2) from ln |z| once z^2 would leave the doubles (1e155 from a
    // scale of 1: 3.2e-311), in either tail.
    const double a = std::fabs(z);
    return DensityThroughLog(m_logPeak - (a < 1e150 ? std::log1p(a * a) : 2.0 * std::log(a)));
}

namespace {

// The tail beyond the standard value z on its own side: atan(1/|z|)/pi, which
// keeps its relative accuracy however far out z lies (0.5 + atan(z)/pi
// cancels to nothing there); 0.5 at z = 0.
double CauchyTail(double z) {
    return std::atan(1.0 / std::fabs(z)) / std::numbers::pi;
}

// The standard value with the tail t (0 < t <= 0.5) beyond it, positive:
// 1/tan(pi t), accurate for a tiny t where tan((0.5 - t) pi) is not.
double CauchyFromTail(double t) {
    return t == 0.5 ? 0.0 : 1.0 / std::tan(std::numbers::pi * t);
}

} // namespace

double uCF_Cauchy::Distribution(double x) const {
    // The tails as they are out to the largest double (core/FarPercentiles.h).
    if (std::isinf(x)) return x > 0.0 ? 1.0 : 0.0;
    const double z = (x - Location()) / Scale();
    if (z != z) return 0.5 + z;
    return z < 0.0 ? CauchyTail(z) : 1.0 - CauchyTail(z);
}

double uCF_Cauchy::Survival(double x) const {
    if (std::isinf(x)) return x > 0.0 ? 0.0 : 1.0;
    const double z = (x - Location()) / Scale();
    if (z != z) return 0.5 + z;
    return z > 0.0 ? CauchyTail(z) : 1.0 - CauchyTail(z);
}

double uCF_Cauchy::FromTails(double lower, double upper) const {
    // A scale near the top of the number range reaches beyond it in the tails.
    const double z = lower <= upper ? -CauchyFromTail(lower) : CauchyFromTail(upper);
    return Location() + Scale() * z;
}

double uCF_Cauchy::Quantile(double p) const {
    if (!(p > 0.0)) return -kUnbounded;
    if (p >= 1.0) return kUnbounded;
    return FromTails(p, 1.0 - p);
}

double uCF_Cauchy::UpperQuantile(double p) const {
    if (p >= 1.0) return -kUnbounded;
    if (!(p > 0.0)) return kUnbounded;
    return FromTails(1.0 - p, p);
}

void uCF_Cauchy::Moments(int flags[4], double values[4]) const {
    for (int i = 0; i < 4; ++i) {
        flags[i] = kMomentNone;
        values[i] = kOverflow;
    }
}

int uCF_Cauchy::MomentExists(int) const {
    return 0;
}

void uCF_Cauchy::GenerateVariates(int n, double out[], int stream) const {
    // A value of 1e99 or more in size is drawn again (it was clamped to 1e99,
    // which no data set holds).
    const auto draw = [&] {
        return Location() + Scale() * std::tan((OpenUniform(stream) - 0.5) * std::numbers::pi);
    };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

int uCF_Cauchy::Estimate(const uCSample& sample, int status[], double values[]) {
    if (const int r = CheckEstimableData(sample); r != FitResult::Fitted) return r;
    if (const int r = TakeGivenParameters(status, values); r != FitResult::Fitted) return r;
    double mu = Value(0), s = Value(1);
    if (!LocationEstimated() && !ScaleEstimated()) {
        FinishEstimate(mu, s, values);
        return FitResult::Fitted;
    }
    if (LocationEstimated()) mu = sample.m_median;
    if (ScaleEstimated()) {
        s = (sample.m_letterValues[3] - sample.m_letterValues[1]) / 2.0;
        // Equal fourths need most values tied, where the likelihood grows
        // without bound as the scale shrinks: there is no estimate.
        if (!IsValidScale(s)) return FitResult::NotEstimableData;
    }
    const int failed = CauchyMle(&mu, &s, LocationEstimated() ? 1 : 0, ScaleEstimated() ? 1 : 0,
                                 sample.m_pValues, sample.m_nCount);
    // A failed fit leaves in the model what the solver reached.
    StoreParameter(0, Status(0), mu);
    StoreParameter(1, Status(1), s);
    if (failed != 0 || !IsValidLocation(mu) || !IsValidScale(s)) {
        if (IsValidScale(s)) UpdateConstants();
        return FitResult::NotEstimableData;
    }
    FinishEstimate(mu, s, values);
    return FitResult::Fitted;
}

int uCF_Cauchy::FillIntervals(IntervalFrame& f) const {
    const double s = Scale();
    return ScaleOnlyIntervals(f, 2.0 * s * s / f.n);
}

void uCF_Cauchy::LogLikelihood(const uCSample& sample) {
    // The logarithms a block at a time through LogMany, added in order.  A
    // value so far out that 1 + z^2 overflows adds infinity, as before.
    double sum = 0.0;
    ForEachBlock<1>(sample.m_nCount, [&](int i0, int m, double* t) {
        int finite = 0;
        for (int k = 0; k < m; ++k) {
            const double z = (sample.m_pValues[i0 + k] - Location()) / Scale();
            const double q = 1.0 + z * z;
            if (q < std::numeric_limits<double>::infinity())
                t[finite++] = q;
            else
                sum += std::log(q);
        }
        LogMany(t, t, finite);
        for (int k = 0; k < finite; ++k)
            sum += t[k];
    });
    SetMeanLogLikelihood(m_logPeak - sum / sample.m_realCount);
}

} // namespace kv
