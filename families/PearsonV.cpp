#include "families/PearsonV.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "core/CompensatedSum.h"
#include "core/FarPercentiles.h"
#include "core/LogMeanGap.h"
#include "core/LogPairs.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/SpecialFunctions.h"
#include "core/WorkBuffer.h"
#include "core/fast/GammaArguments.h"
#include "families/CriticalValueKit.h"
#include "families/Gamma.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

uCF_Pearson_5::uCF_Pearson_5() : uCLocationFamily(FamilyCode::PearsonV, kLocationScaleShapeLayout) {}

std::unique_ptr<uCModel> uCF_Pearson_5::NewModel() {
    return std::make_unique<uCF_Pearson_5>();
}

void uCF_Pearson_5::UpdateConstants() {
    const double beta = Scale(), alpha = Shape();
    m_logGammaShape = LogGammaAccurate(alpha);
    m_logShape = alpha > 0.0 ? std::log(alpha) : 0.0;
    m_minDistance = kTinyPositive * std::max(beta, 1.0);
    m_logFactor = -m_logGammaShape - std::log(beta);
    m_saddle = alpha >= uCF_Gamma::kSaddleShape;
    if (m_saddle)
        m_saddleFactor =
            std::log(alpha) - StirlingCorrection(alpha) - 0.5 * std::log(2.0 * std::numbers::pi * alpha);
}

double uCF_Pearson_5::Density(double x) const {
    // Every distance above 0 (the density at 1e-100 from a scale of 1e-99
    // is 1e96), down to the subnormals in either tail: ln r = ln beta - ln d
    // where r leaves the normal doubles (a shape of 0.01 holds 3e-306 at r
    // = 1e-350).  An r beyond the doubles leaves e^-r, and the density, 0.
    const double d = x - Location();
    if (!(d > 0.0)) return 0.0;
    const double r = Scale() / d;
    if (!(r <= 0x1.fffffffffffffp1023)) return 0.0;
    if (m_saddle) return SaddleDensity(d, r);
    const double logR = r >= kSmallestNormal ? std::log(r) : std::log(Scale()) - std::log(d);
    // Only a scale far below 1 lifts the peak past the largest value.
    return DensityThroughLog((Shape() + 1.0) * logR - r + m_logFactor);
}

double uCF_Pearson_5::SaddleDensity(double d, double r) const {
    // (alpha/d) r^alpha e^-r / Gamma(alpha + 1), the last factor in the
    // saddle point form.
    return DensityThroughLog(m_saddleFactor - std::log(d) - DevianceTerm(Shape(), r));
}

double uCF_Pearson_5::Distribution(double x) const {
    const double d = x - Location();
    if (!(d > m_minDistance)) return 0.0;
    const double r = Scale() / d;
    if (r < std::numeric_limits<double>::min())
        return uCF_Gamma::SmallArgumentUpperTail(Shape(), std::log(Scale()) - std::log(d));
    const double F = IncompleteGammaQ(r, Shape(), m_logGammaShape, m_logShape);
    return std::clamp(F - GammaTailShift(r, ReciprocalRounding(x, d, r), Shape(), m_logGammaShape), 0.0, 1.0);
}

double uCF_Pearson_5::ReciprocalRounding(double x, double d, double r) const {
    // beta/(d + e) = r + (beta - r d - r e)/d to first order, e the rounding
    // of d = x - gamma and beta - r d exact by a fused multiply-add (as
    // ReciprocalRoundingsMany forms it over a data set).
    return (std::fma(-r, d, Scale()) - r * TwoSum(x, -Location()).lo) / d;
}

double uCF_Pearson_5::DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    const double gamma = Location(), beta = Scale(), alpha = Shape();
    // beta / d, and an infinite argument (Q = 0) at a distance not above the
    // smallest one.
    const int w = TransformSampleValues(sample, distinctOnly, out, [&](const double x[], int n, double r[]) {
        ReciprocalDistancesMany(x, n, gamma, beta, m_minDistance, r);
    });
    IncompleteGammaMany(out, w, alpha, m_logGammaShape, m_logShape, true);
    // The rounding of r carried as Distribution carries it, where it can
    // count (GammaTailShift: a shape or an r beyond 50).
    const double nearest = sample.m_min - gamma;
    if ((!(nearest > m_minDistance) || std::max(alpha, beta / nearest) > kGammaShiftAbove) && w > 0) {
        // With a shape of at most 50 only an r beyond 50 counts: the values
        // below x = gamma + beta/50, the first ones in order (r falls as x
        // rises), and those at the location (r = 0); the shift of the rest
        // is 0.
        int counted = w;
        if (!(alpha > kGammaShiftAbove)) {
            // The values as ForEachSampleValue visits them, up to the first
            // whose r is at most 50.
            counted = 0;
            for (int k = 0; k < sample.m_nCount && counted < w; ++k) {
                if (distinctOnly && sample.m_pRanks[k] < 0) continue;
                const double d = sample.m_pValues[k] - gamma;
                if (d > m_minDistance && !(beta / d > kGammaShiftAbove)) break;
                ++counted;
            }
        }
        // r and its rounding as ReciprocalRounding forms them, in lanes.
        const auto size = static_cast<std::size_t>(counted);
        WorkBuffer<double> xs(distinctOnly ? size : 0), rs(size), shifts(size);
        const double* at = VisitedValues(sample, distinctOnly, counted, xs);
        ReciprocalRoundingsMany(at, counted, gamma, beta, m_minDistance, rs.data(), shifts.data());
        GammaTailShiftMany(rs.data(), shifts.data(), counted, alpha, m_logGammaShape, shifts.data());
        for (std::size_t i = 0; i < static_cast<std::size_t>(w); ++i)
            out[i] = std::clamp(out[i] - (i < size ? shifts[i] : 0.0), 0.0, 1.0);
    }
    return 0.0;
}

double uCF_Pearson_5::Survival(double x) const {
    const double d = x - Location();
    if (!(d > m_minDistance)) return 1.0;
    const double r = Scale() / d;
    if (r < std::numeric_limits<double>::min())
        return uCF_Gamma::SmallArgumentTail(Shape(), LogOfQuotient(Scale(), d));
    const double S = IncompleteGammaP(r, Shape(), m_logGammaShape, m_logShape);
    return std::clamp(S + GammaTailShift(r, ReciprocalRounding(x, d, r), Shape(), m_logGammaShape), 0.0, 1.0);
}

double uCF_Pearson_5::FromStandard(double w) const {
    // The true value rounded: the location where scale/w is too small to
    // count, infinity where w is 0 (scale/w beyond the doubles).
    return Location() + Scale() / w;
}

// The percentile whose upper-tail probability is q (at most 1/2): beta/w
// with P(w) = q, through ln w where w is subnormal (scale/w lost all but a
// few digits there: 2.11387e269 for 2.11368e269).
double uCF_Pearson_5::FromUpperTail(double q) const {
    const GammaInverse r = InverseIncompleteGammaPWithLog(q, Shape(), m_logGammaShape);
    if (r.x < std::numeric_limits<double>::min() && std::isfinite(r.lnX))
        return Location() + ScaledExpOfPair(Scale(), LogPair{-r.lnX, -r.lnXLo});
    return FromStandard(r.x);
}

// As the gamma's: each percentile inverts the smaller of the two tails.
double uCF_Pearson_5::Quantile(double p) const {
    if (p <= 0.0) return Location();
    if (p >= 1.0) return kUnbounded;
    return p <= 0.5 ? FromStandard(InverseIncompleteGammaQ(p, Shape(), m_logGammaShape))
                    : FromUpperTail(1.0 - p);
}

double uCF_Pearson_5::UpperQuantile(double p) const {
    if (p >= 1.0) return Location();
    if (p <= 0.0) return kUnbounded;
    return p > 0.5 ? FromStandard(InverseIncompleteGammaQ(1.0 - p, Shape(), m_logGammaShape))
                   : FromUpperTail(p);
}

int uCF_Pearson_5::MomentExists(int k) const {
    return k == 0 || k < Shape() ? 1 : 0;
}

void uCF_Pearson_5::Moments(int flags[4], double values[4]) const {
    for (int i = 0; i < 4; ++i)
        flags[i] = kMomentNone;
    const double gamma = Location(), alpha = Shape();
    if (alpha <= 1.0) return;
    const double B = std::log(Scale()) - std::log(alpha - 1.0);
    flags[0] = kMomentUnavailable;
    if (B < -kExpLimit) {
        values[0] = gamma;
        flags[0] = kMomentGiven;
    } else if (B < kExpLimit) {
        const double u = std::exp(B);
        if (kOverflow - std::max(gamma, 0.0) > u) {
            values[0] = gamma + u;
            flags[0] = kMomentGiven;
        }
    }
    // Each higher moment exists once the shape passes its order; one that
    // leaves the exponent bound exists but cannot be given.
    const auto set = [&](int i, double lambda, double shift) {
        flags[i] = kMomentUnavailable;
        if (std::fabs(lambda) < kExpLimit) {
            values[i] = std::exp(lambda) + shift;
            flags[i] = kMomentGiven;
        }
    };
    if (alpha <= 2.0) return;
    const double C = std::log(alpha - 2.0);
    set(1, 2.0 * B - C, 0.0);
    if (alpha <= 3.0) return;
    set(2, 2.0 * std::log(2.0) + C / 2.0 - std::log(alpha - 3.0), 0.0);
    if (alpha <= 4.0) return;
    set(3, std::log(alpha + 5.0) + C + std::log(3.0) - std::log(alpha - 3.0) - std::log(alpha - 4.0), -3.0);
}

void uCF_Pearson_5::DensityShape(int* count, DensityPiece pieces[]) const {
    UnimodalDensityShape(Location() + Scale() / (Shape() + 1.0), count, pieces);
}

void uCF_Pearson_5::GenerateVariates(int n, double out[], int stream) const {
    const double beta = Scale();
    // A draw so small that the variate would be 1e99 or more in size (or
    // infinite) is drawn again, as one of exactly 0 is.
    const auto draw = [&] { return RandGamma(Shape(), stream); };
    const auto inRange = [&](double G) { return G > 0.0 && InDataRange(Location() + beta / G); };
    const auto variate = [&](double G) { return ToDataRange(Location() + (G > 0.0 ? beta / G : kOverflow)); };
    if (!DrawCapped(n, out, draw, inRange, variate)) ReportVariateFailure();
}

void uCF_Pearson_5::LogLikelihood(const uCSample& sample) {
    const double gamma = Location(), beta = Scale(), alpha = Shape();
    const double constant = alpha * std::log(beta) - m_logGammaShape;
    // From kSaddleShape on each value's log-density in the saddle point form
    // (the plain one cancels terms of 1e9 at shapes of 1e8), a distance at
    // or below the smallest one of the density in the plain form.
    CompensatedSum sum;
    bool impossible = false;
    for (int i = 0; i < sample.m_nCount && !impossible; ++i) {
        const double d = sample.m_pValues[i] - gamma;
        if (d <= 0.0) {
            impossible = true;
            break;
        }
        if (m_saddle && d > m_minDistance)
            sum.Add(m_saddleFactor - std::log(d) - DevianceTerm(alpha, beta / d));
        else
            sum.Add(constant - (alpha + 1.0) * std::log(d) - beta / d);
    }
    const double mean = sum.Value() / sample.m_realCount;
    SetMeanLogLikelihood(impossible || !(mean > -kOverflow) ? -kOverflow : mean);
}

int uCF_Pearson_5::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    const double gamma = values[0];
    double beta = values[1], alpha = values[2];
    const bool scaleEstimated = status[1] == kStatusEstimate, shapeEstimated = status[2] == kStatusEstimate;
    const int n = sample.m_nCount;
    const double rn = sample.m_realCount;
    const double* x = sample.m_pValues;
    if (scaleEstimated) {
        // The values are in ascending order: the first is the nearest.
        if (n < 1) return FitResult::NotEstimableData;
        if (!(x[0] - gamma >= kTinyPositive))
            return Refuse(FitResult::NotEstimableData, kReciprocalDistanceFloorReason);
        // Every distance is at least 1e-99 (the values ascend): the
        // reciprocals at once, then their sum in order, compensated.
        WorkBuffer<double> reciprocalBuffer(static_cast<std::size_t>(n));
        double* const reciprocals = reciprocalBuffer.data();
        ReciprocalDistancesMany(x, n, gamma, 1.0, 0.0, reciprocals);
        CompensatedSum sumReciprocal;
        for (int i = 0; i < n; ++i)
            sumReciprocal.Add(reciprocals[i]);
        const double r = sumReciprocal.Value() / rn;
        if (r < kTinyPositive) return FitResult::NotEstimableData;
        // The reciprocals are gamma with shape alpha and rate beta: the
        // shape equation's side ln(mean 1/d) + mean ln d, without the
        // difference where it is small (large shapes).
        if (shapeEstimated &&
            GammaShapeMle(&alpha, WellFormedLogGap(std::log(r) + MeanLogDistance(sample, gamma), x, n, gamma,
                                                   GapOf::Reciprocals)) != 0)
            return FitResult::NotEstimableData;
        beta = alpha / r;
    } else if (shapeEstimated) {
        alpha = InverseDigamma(std::log(beta) - MeanLogDistance(sample, gamma));
    }
    StoreFitted(status, gamma, {beta, alpha});
    return FitResult::Fitted;
}

int uCF_Pearson_5::CheckFit(const uCSample& sample) const {
    return CheckFitCause(sample).value == 0 ? FitResult::Fitted : FitResult::NumericallyDifficult;
}

StringId uCF_Pearson_5::CheckFitCause(const uCSample& sample) const {
    const double alpha = Shape();
    if (alpha > kLargestGammaShape) return kShapeBeyondDigitsReason;
    if (sample.m_nCount >= 1) {
        // An observation at the location itself (a given location at the
        // smallest observation) has no density at all.
        const double d = sample.m_min - Location();
        if (!(d > 0.0)) return kValueAtLocationReason;
        const double r = Scale() / d;
        if (r > kExpLimit && alpha * std::log(r) - LogGamma(alpha + 1.0) - r < -kExpLimit)
            return kSmallestValueBeyondTailReason;
    }
    // Probability beyond 1e99 is no difficulty: F, S, the density and the
    // quantiles are computed there as anywhere (a quantile beyond 1e99 is its
    // true value rounded), so a small shape that puts much of it there is
    // kept.
    return StringId{};
}

int uCF_Pearson_5::FillIntervals(IntervalFrame& f) const {
    const double n = f.n;
    const double beta = Scale(), alpha = Shape();
    const int rest = f.AfterFirst();
    GammaTypeAsymptoticIntervals(rest, beta, alpha, n, 1.0, f.methods, &f.covariance);
    if (rest == (ParamBit::Second | ParamBit::Third)) f.methods[2] = kMethodNormalNonNegative;
    if (rest == ParamBit::Second) {
        // n alpha / the sum of the reciprocals is beta over a gamma of shape
        // n alpha.
        f.kinds[1] = kIntervalExact;
        double q1 = 0.0, q2 = 0.0;
        if (!GammaQuantiles(n * alpha, 1.0, f.pLow, f.pHigh, &q1, &q2)) return IntervalResult::OutOfMemory;
        // Each end from its logarithm, below 1e-99 too (a gamma quantile of
        // 4.5e-131 at n alpha = 0.01): within 2.2e-16 |lambda| relative of
        // the product, 1e-13 at the smallest ends a double holds.
        const double logRest = std::log(beta) - std::log(alpha) - std::log(n);
        const auto end = [&](double q) {
            if (!(q > 0.0)) return 0.0;
            const double lambda = DistanceLog(q) + logRest;
            return lambda >= kExpLimit ? kOverflow : std::exp(lambda);
        };
        f.intervals[1].lower = end(q1);
        f.intervals[1].upper = end(q2);
        f.covariance.v[1][1] = ScaledVariance(1.0 / alpha, beta, n);
    }
    return IntervalResult::Done;
}

} // namespace kv
