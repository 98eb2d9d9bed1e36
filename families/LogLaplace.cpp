#include "families/LogLaplace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/CompensatedSum.h"
#include "core/FarPercentiles.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/fast/LogMany.h"
#include "families/CriticalValueKit.h"
#include "families/EvaluationKit.h"
#include "families/FamilyKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

// F over the distances d[k] = x - gamma (k < m <= kBlockSize), in place, from
// u = d/beta: ln u through LogMany (or, when given, logs[k], the same bits;
// where u leaves the normal doubles ln d - ln beta) and the exponentials
// through ExpMany, one value taking the same route as a block.  The median
// distance gives u = 1, ln u = 0 and F = 1/2.  What the last shape fit on
// this thread keeps for the A² of its trial fit: ln u of every value (as the
// kernel takes it), kept at (gamma, beta).
struct uCF_Log_Laplace::Cdf {
    static constexpr int kWorkArrays = 2;
    static constexpr int kKeptParameters = 2;
    double gamma, beta, alpha, dLow, logBeta;

    double Argument(double x) const { return x - gamma; }

    void operator()(double u[], const double* logs, int m, double a[], double e[]) const {
        if (m <= 0) return;
        for (int k = 0; k < m; ++k)
            e[k] = u[k] / beta;
        LogsOrGiven(e, logs, m, a);
        if (logs == nullptr)
            for (int k = 0; k < m; ++k)
                if (u[k] > 0.0 && !IsNormalQuotient(e[k])) a[k] = std::log(u[k]) - logBeta;
        for (int k = 0; k < m; ++k)
            e[k] = a[k] <= 0.0 ? alpha * a[k] - std::numbers::ln2 : -alpha * a[k] - std::numbers::ln2;
        ExpMany(e, e, m);
        for (int k = 0; k < m; ++k) {
            const double x = u[k], y = a[k];
            u[k] = !(x > 0.0)                                     ? 0.0
                   : x == std::numeric_limits<double>::infinity() ? 1.0
                   : y < dLow                                     ? 0.0
                   : y >= -dLow                                   ? 1.0
                   : y <= 0.0                                     ? e[k]
                                                                  : 1.0 - e[k];
        }
    }
};

uCF_Log_Laplace::uCF_Log_Laplace()
    : KitMeasuredDistribution(FamilyCode::LogLaplace, kLocationScaleShapeLayout) {}

std::unique_ptr<uCModel> uCF_Log_Laplace::NewModel() {
    return std::make_unique<uCF_Log_Laplace>();
}

void uCF_Log_Laplace::UpdateConstants() {
    const double beta = Scale(), alpha = Shape();
    m_logScale = std::log(beta);
    m_logFactor = std::log(alpha) - std::log(2.0 * beta);
    // The tails as they are down to the subnormals (core/FarPercentiles.h).
    m_dLow = (std::numbers::ln2 - kTailUnderflow) / alpha;
}

double uCF_Log_Laplace::Density(double x) const {
    const double alpha = Shape();
    const double d = x - Location();
    // A shape below 1 rises without bound at the location.
    if (!(d > 0.0)) return alpha < 1.0 && d == 0.0 ? kOverflow : 0.0;
    // c = ln u of every distance above 0 as it is (DistanceLogOver: ln d -
    // ln beta where u leaves the normal doubles), and the density from it
    // down to the subnormals on both sides of the scale.
    const double c = DistanceLogOver(d, Scale());
    if (alpha == 1.0 && c <= 0.0) return 1.0 / (2.0 * Scale());
    return DensityThroughLog(m_logFactor + (c < 0.0 ? (alpha - 1.0) * c : -(alpha + 1.0) * c));
}

uCF_Log_Laplace::Cdf uCF_Log_Laplace::DistributionKernel() const {
    return {Location(), Scale(), Shape(), m_dLow, m_logScale};
}

double uCF_Log_Laplace::Survival(double x) const {
    const double d = x - Location();
    if (!(d > 0.0)) return 1.0;
    const double a = std::log(d) - m_logScale;
    if (a < m_dLow) return 1.0;
    if (a >= -m_dLow) return 0.0;
    return a <= 0.0 ? 1.0 - std::exp(Shape() * a - std::numbers::ln2)
                    : std::exp(-Shape() * a - std::numbers::ln2);
}

// beta e^t, from x - gamma = beta (2p)^(1/alpha) below the median and
// beta (2(1 - p))^(-1/alpha) above it.  Formed as a product while e^t stays
// within range, so that t = 0 (p = 1/2) gives beta itself: exp(ln beta) may
// miss beta by an ulp and move an observation at the median into the lower
// cell of an equal-probable grid.  Beyond that range (a beta far from 1 with
// an extreme p) through exp(t + ln beta), which the guards keep finite.
double uCF_Log_Laplace::ScaledPower(double t) const {
    return ScaledExp(Scale(), t);
}

double uCF_Log_Laplace::Quantile(double p) const {
    if (!(p > 0.0)) return Location();
    if (p >= 1.0) return kUnbounded;
    if (p <= 0.5) return Location() + ScaledPower(std::log(2.0 * p) / Shape());
    return Location() + ScaledPower(-std::log(2.0 * (1.0 - p)) / Shape());
}

double uCF_Log_Laplace::UpperQuantile(double p) const {
    if (p >= 1.0) return Location();
    if (!(p > 0.0)) return kUnbounded;
    if (p >= 0.5) return Location() + ScaledPower(std::log(2.0 * (1.0 - p)) / Shape());
    return Location() + ScaledPower(-std::log(2.0 * p) / Shape());
}

int uCF_Log_Laplace::MomentExists(int k) const {
    return k == 0 || k < Shape() ? 1 : 0;
}

void uCF_Log_Laplace::Moments(int flags[4], double values[4]) const {
    for (int i = 0; i < 4; ++i)
        flags[i] = kMomentNone;
    const double alpha = Shape(), g = alpha * alpha, lb = m_logScale;
    if (alpha <= 1.0) return;
    flags[0] = kMomentUnavailable;
    const double f = std::log(g) + lb - std::log(g - 1.0);
    if (f < -kExpLimit) {
        values[0] = Location();
        flags[0] = kMomentGiven;
    } else if (f < kExpLimit) {
        const double e = std::exp(f);
        if (kOverflow - std::max(Location(), 0.0) > e) {
            values[0] = Location() + e;
            flags[0] = kMomentGiven;
        }
    }
    // A moment that exists but whose logarithm passes the bound is too large
    // (or too small) to give.
    const auto put = [&](int i, double logValue, double shift) {
        flags[i] = kMomentUnavailable;
        if (std::fabs(logValue) < kExpLimit) {
            values[i] = std::exp(logValue) + shift;
            flags[i] = kMomentGiven;
        }
    };
    if (alpha <= 2.0) return;
    put(1, std::log(g) + 2.0 * lb + std::log(2.0 * g + 1.0) - 2.0 * std::log(g - 1.0) - std::log(g - 4.0),
        0.0);
    if (alpha <= 3.0) return;
    put(2,
        std::log(15.0 * g * g + 7.0 * g + 2.0) + std::numbers::ln2 + 0.5 * std::log(g - 4.0) -
            std::log(alpha) - 1.5 * std::log(2.0 * g + 1.0) - std::log(g - 9.0),
        0.0);
    if (alpha <= 4.0) return;
    put(3,
        std::log(8.0 * g * g * g * g + 212.0 * g * g * g + 95.0 * g * g + 33.0 * g + 12.0) +
            std::log(g - 4.0) + std::log(3.0) - 2.0 * std::log(alpha) - 2.0 * std::log(2.0 * g + 1.0) -
            std::log(g - 9.0) - std::log(g - 16.0),
        -3.0);
}

void uCF_Log_Laplace::DensityShape(int* count, DensityPiece pieces[]) const {
    const double gamma = Location(), alpha = Shape();
    pieces[0] = DensityPiece{-kUnbounded, gamma, 0.0, 0, alpha > 1.0 ? 1 : 0, kPieceZero};
    if (alpha < 1.0) {
        pieces[1] = DensityPiece{gamma, kUnbounded, kUnbounded, 0, 0, kPieceDecreasingFromInfinity};
        *count = 2;
        return;
    }
    const double peak = alpha / (2.0 * Scale());
    pieces[1] = DensityPiece{gamma, gamma + Scale(), peak, 1, 1, kPieceIncreasing};
    pieces[2] = DensityPiece{gamma + Scale(), kUnbounded, peak, 1, 0, kPieceDecreasing};
    *count = 3;
}

void uCF_Log_Laplace::GenerateVariates(int n, double out[], int stream) const {
    const double r = 1.0 / Shape();
    const auto draw = [&] {
        const double u = OpenUniform(stream);
        return u <= 0.5 ? std::log(2.0 * u) * r + m_logScale : m_logScale - std::log(2.0 * (1.0 - u)) * r;
    };
    // A distance below 1e-99 is kept as it is (a data set holds the value);
    // only a variate of 1e99 or more in size is drawn again.
    const auto inRange = [&](double g) { return std::isfinite(g) && InDataRange(Location() + std::exp(g)); };
    const auto variate = [&](double g) { return ToDataRange(Location() + std::exp(std::min(g, kExpLimit))); };
    if (!DrawCapped(n, out, draw, inRange, variate)) ReportVariateFailure();
}

void uCF_Log_Laplace::LogLikelihood(const uCSample& sample) {
    const double gamma = Location(), beta = Scale(), alpha = Shape();
    CompensatedSum s;
    // ln u of a block through LogMany (a u that overflowed takes std::log,
    // one below the normal doubles ln d - ln beta, DistanceLogOver): every
    // distance above 0 by its logarithm as it is, one on the location as
    // -227.95592 (DistanceLog).  The sum in order of the values, compensated.
    ForEachBlock<2>(sample.m_nCount, [&](int i0, int m, double* u, double* a) {
        for (int k = 0; k < m; ++k) {
            u[k] = (sample.m_pValues[i0 + k] - gamma) / beta;
            a[k] = LogArgument(u[k]);
        }
        LogMany(a, a, m);
        for (int k = 0; k < m; ++k) {
            const double d = sample.m_pValues[i0 + k] - gamma;
            const double c = !(d > 0.0)                                        ? -kExpLimit
                             : u[k] == std::numeric_limits<double>::infinity() ? std::log(u[k])
                             : u[k] < kSmallestNormal                          ? DistanceLogOver(d, beta)
                                                                               : a[k];
            s.Add(c < 0.0 ? c * (alpha - 1.0) : c * (-alpha - 1.0));
        }
    });
    SetMeanLogLikelihood(m_logFactor + s.Value() / sample.m_realCount);
}

int uCF_Log_Laplace::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                        ParameterInterval intervals[], int methods[],
                                        CovarianceMatrix* covariance, double level) const {
    const int mask = StoredParameterMask(*this);
    if (mask != 0 && !(mask & ParamBit::Third)) return IntervalResult::NotAvailable;
    return uCLocationFamily::ParameterIntervals(sample, count, kinds, intervals, methods, covariance, level);
}

int uCF_Log_Laplace::FillIntervals(IntervalFrame& f) const {
    if (f.estimated & ParamBit::Second) f.kinds[1] = kIntervalAssumed;
    const double alpha = Shape(), n = f.n;
    f.methods[2] = kMethodNormalNonNegative;
    f.covariance.v[2][2] = ThroughLog(2.0 * std::log(alpha) - std::log(n), alpha * alpha / n);
    return IntervalResult::Done;
}

int uCF_Log_Laplace::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    const double gamma = values[0];
    double beta = values[1], alpha = values[2];
    const bool scaleEstimated = status[1] == kStatusEstimate, shapeEstimated = status[2] == kStatusEstimate;
    const int n = sample.m_nCount;
    const double* x = sample.m_pValues;
    if (scaleEstimated) {
        if (n % 2 == 1) {
            beta = x[(n - 1) / 2] - gamma;
        } else {
            // The geometric mean of the two middle distances, sqrt(a b) (within
            // an ulp; a b stays in range for data inside the sentinels, and
            // a scale whose square would underflow is no valid scale); their
            // common value itself when they are tied, so that the tied
            // observations sit exactly at the model's median.
            const double a = x[n / 2 - 1] - gamma, b = x[n / 2] - gamma;
            beta = !(a > 0.0 && b > 0.0) ? 0.0 : a == b ? a : std::sqrt(a * b);
        }
        // A location at or above the middle observations leaves no median distance.
        if (!IsValidScale(beta)) return FitResult::NotEstimableData;
    }
    if (shapeEstimated) {
        // The logarithms of a block through LogMany, taken as F takes them and
        // kept for the A² of a trial fit (inside a fit that measures its A²;
        // else work memory of this fit).
        EvaluationKit<Cdf>::Room room(n);
        double* const logs = room.data();
        // The mean of |ln u|, summed compensated.
        CompensatedSum sum;
        ForEachBlock<1>(n, [&](int i0, int m, double* u) {
            double* const c = logs + i0;
            for (int k = 0; k < m; ++k) {
                u[k] = (x[i0 + k] - gamma) / beta;
                c[k] = LogArgument(u[k]);
            }
            LogMany(c, c, m);
            // |ln u| of every distance above 0 as it is (ln d - ln beta
            // where u leaves the normal doubles, kept so for F); one on the
            // location as 227.95592.
            for (int k = 0; k < m; ++k) {
                const double d = x[i0 + k] - gamma;
                if (d > 0.0 && u[k] < kSmallestNormal) c[k] = DistanceLogOver(d, beta);
                sum.Add(!(d > 0.0)            ? kExpLimit
                        : std::isfinite(u[k]) ? std::fabs(c[k])
                                              : std::fabs(std::log(u[k])));
            }
        });
        const double s = sum.Value();
        if (s < kTinyPositive) return FitResult::NotEstimableData;
        alpha = sample.m_realCount / s;
        if (!IsValidScale(alpha)) return FitResult::NotEstimableData;
    }
    StoreParameter(0, status[0], gamma);
    StoreParameter(1, scaleEstimated ? kStatusML : status[1], beta);
    StoreParameter(2, shapeEstimated ? kStatusML : status[2], alpha);
    if (shapeEstimated) EvaluationKit<Cdf>::Keep(*this, sample);
    return FitResult::Fitted;
}

template class KitDistribution<uCF_Log_Laplace, uCLocationFamily>;
template class KitMeasuredDistribution<uCF_Log_Laplace, uCLocationFamily>;

} // namespace kv
