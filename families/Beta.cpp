#include "families/Beta.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/FarPercentiles.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/SpecialFunctions.h"
#include "families/CriticalValueKit.h"
#include "families/GuardKit.h"

namespace kv {

namespace {

constexpr StringId kValueOnEndReason = 90763_sid;

} // namespace

// ---------------------------------------------------------------- uCF_Beta

uCF_Beta::uCF_Beta() : uCBoundedFamily(FamilyCode::Beta, kLayout) {}

std::unique_ptr<uCModel> uCF_Beta::NewModel() {
    return std::make_unique<uCF_Beta>();
}

void uCF_Beta::UpdateConstants() {
    const double alpha = Shape1(), beta = Shape2(), r = Range();
    m_logB = LogBetaFunction(alpha, beta);
    m_logFactor = -m_logB - std::log(r);
    m_lowerDensity = alpha < 1.0 ? kOverflow : alpha == 1.0 ? beta / r : 0.0;
    m_upperDensity = beta < 1.0 ? kOverflow : beta == 1.0 ? alpha / r : 0.0;
    m_uniform = alpha == 1.0 && beta == 1.0;
}

double uCF_Beta::Density(double x) const {
    const double du = x - LowerEnd();
    const double u = du / Range();
    if (m_uniform) return u >= 0.0 && u <= 1.0 ? 1.0 / Range() : 0.0;
    // The distance to the upper end from that end: 1 - u loses what lies
    // within a rounding of it.
    const double dv = UpperEnd() - x;
    const double v = dv / Range();
    if (u < 0.0 || v < 0.0) return 0.0;
    // At an end itself its limit; any distance from it, however small, by
    // its logarithm (ln d - ln r where d/r leaves the normal doubles: 1.2e-149
    // at u = 1e-150, shapes 2 and 3, and u^-0.1 finite for a shape of 0.9),
    // and the density from its logarithm down to the subnormals.
    if (!(du > 0.0)) return m_lowerDensity;
    if (!(dv > 0.0)) return m_upperDensity;
    return DensityThroughLog((Shape1() - 1.0) * DistanceLogOver(du, Range()) +
                             (Shape2() - 1.0) * DistanceLogOver(dv, Range()) + m_logFactor);
}

double uCF_Beta::Distribution(double x) const {
    // Both offsets from their own ends: next to the upper end u rounds to 1
    // where the distance to that end still holds the tail.
    const double u = (x - LowerEnd()) / Range(), v = (UpperEnd() - x) / Range();
    if (u <= 0.0) return 0.0;
    if (v <= 0.0) return 1.0;
    return IncompleteBetaOfPair(u, v, Shape1(), Shape2(), m_logB);
}

double uCF_Beta::Survival(double x) const {
    // From the upper tail, not as 1 - F; the offset from the nearer end
    // keeps its digits where the other rounds (a tail at a point next to an end).
    const double u = (x - LowerEnd()) / Range(), v = (UpperEnd() - x) / Range();
    if (v <= 0.0) return 0.0;
    if (u <= 0.0) return 1.0;
    return IncompleteBetaOfPair(v, u, Shape2(), Shape1(), m_logB);
}

double uCF_Beta::FromStandard(const InverseBetaResult& r, double lower, double upper) const {
    // A standard value below the normal doubles has lost its digits (or is
    // 0): from the first term of the incomplete beta's series, I_x(a, b) =
    // x^a/(a B(a, b)) to within about x of itself, ln x = (ln p + ln a + ln
    // B)/a, and the point as r e^(ln x), so that a range far above 1 keeps
    // them (Beta(0, 9.35e49, 0.05, 2) at a tail of 2^-53: 2.85253e-270, where
    // r x gave 2.85209e-270).
    if (r.x <= 0.5 && r.x < kSmallestNormal && lower > 0.0)
        return LowerEnd() + ScaledExp(Range(), (std::log(lower) + std::log(Shape1()) + m_logB) / Shape1());
    if (r.x > 0.5 && r.complement < kSmallestNormal && upper > 0.0)
        return UpperEnd() - ScaledExp(Range(), (std::log(upper) + std::log(Shape2()) + m_logB) / Shape2());
    // From the nearer end, so that a point next to either keeps its digits.
    return r.x <= 0.5 ? LowerEnd() + Range() * r.x : UpperEnd() - Range() * r.complement;
}

double uCF_Beta::QuantileFrom(double p, double start) const {
    if (p <= 0.0) return LowerEnd();
    if (p >= 1.0) return UpperEnd();
    // 1 - p is exact where it is read (p near 1).
    return FromStandard(InverseIncompleteBetaChecked(p, Shape1(), Shape2(), m_logB, start), p, 1.0 - p);
}

double uCF_Beta::Quantile(double p) const {
    return QuantileFrom(p, p);
}

double uCF_Beta::UpperQuantile(double q) const {
    if (q <= 0.0) return UpperEnd();
    if (q >= 1.0) return LowerEnd();
    // The search in the reflected law (shapes exchanged) at q itself.
    InverseBetaResult r = InverseIncompleteBetaChecked(q, Shape2(), Shape1(), m_logB, q);
    std::swap(r.x, r.complement);
    return FromStandard(r, 1.0 - q, q);
}

// Each from its own start, as Quantile takes it: a search started from the
// previous result ends elsewhere within its tolerance, and the percentile
// table (these) and the calculator (Quantile) would show two values for one
// percentile (1.9e-12 apart).
double uCF_Beta::QuantileVector(const double p[], double out[], int n) const {
    for (int i = 0; i < n; ++i)
        out[i] = Quantile(p[i]);
    return 0.0;
}

double uCF_Beta::QuantilesAtPlottingPositions(const uCSample& sample, double out[], int distinctOnly) const {
    const double rn = 1.0 / sample.m_realCount;
    double start = 0.5 * rn;
    int k = 0;
    ForEachSampleValue(sample, distinctOnly, [&](int j, double) {
        out[k] = QuantileFrom(PlottingPosition(j, rn), start);
        const double u = (out[k++] - LowerEnd()) / Range();
        if (u > 0.0 && u < 1.0) start = u;
    });
    return 0.0;
}

void uCF_Beta::Moments(int flags[4], double values[4]) const {
    const double alpha = Shape1(), beta = Shape2(), r = Range();
    const double s = alpha + beta, ab = alpha * beta;
    const double mean = LowerEnd() + r * alpha / s;
    const double variance = (r / s) * (r / s) * ab / (s + 1.0);
    const double skewness = 2.0 * (beta - alpha) * std::sqrt((s + 1.0) / ab) / (s + 2.0);
    const double kurtosis =
        3.0 * (s + 1.0) * (2.0 * s * s + ab * (s - 6.0)) / (ab * (s + 2.0) * (s + 3.0)) - 3.0;
    GivenMoments(flags, values, mean, variance, skewness, kurtosis);
}

void uCF_Beta::DensityShape(int* count, DensityPiece pieces[]) const {
    const double a = LowerEnd(), b = UpperEnd(), r = Range();
    const double alpha = Shape1(), beta = Shape2();
    const double m = a + (alpha - 1.0) * r / (alpha + beta - 2.0);
    if (alpha == 1.0 && beta == 1.0) {
        BoundedDensityShape({{a, b, 1.0 / r, 1, 1, kPieceIncreasing}}, count, pieces);
    } else if (alpha > 1.0 && beta > 1.0) {
        const double peak = Density(m);
        BoundedDensityShape({{a, m, peak, 1, 1, kPieceIncreasing}, {m, b, peak, 1, 1, kPieceDecreasing}},
                            count, pieces);
    } else if (alpha < 1.0 && beta < 1.0) {
        BoundedDensityShape({{a, m, kUnbounded, 0, 1, kPieceDecreasingFromInfinity},
                             {m, b, kUnbounded, 1, 0, kPieceIncreasingToInfinity}},
                            count, pieces);
    } else if (alpha < 1.0) {
        BoundedDensityShape({{a, b, kUnbounded, 0, 1, kPieceDecreasingFromInfinity}}, count, pieces);
    } else if (beta < 1.0) {
        BoundedDensityShape({{a, b, kUnbounded, 1, 0, kPieceIncreasingToInfinity}}, count, pieces);
    } else if (beta == 1.0) {
        BoundedDensityShape({{a, b, alpha / r, 1, 1, kPieceIncreasing}}, count, pieces);
    } else {
        BoundedDensityShape({{a, b, beta / r, 1, 1, kPieceDecreasing}}, count, pieces);
    }
}

void uCF_Beta::GenerateVariates(int n, double out[], int stream) const {
    // Ends beyond 1e99 in size: a value a data set cannot hold is drawn again.
    const auto draw = [&] {
        const double g1 = RandGamma(Shape1(), stream);
        const double g2 = RandGamma(Shape2(), stream);
        const double sum = g1 + g2;
        // Both draws 0 (possible only for tiny shapes) would give 0/0.  The
        // offset from the nearer end: G1/(G1 + G2) rounds to 1 where G2 is
        // far the smaller, and a + r u would pile such draws on b.
        if (!(sum > 0.0)) return LowerEnd() + Range() * 0.5;
        if (g1 <= g2) return LowerEnd() + Range() * (g1 / sum);
        return UpperEnd() - Range() * (g2 / sum);
    };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

void uCF_Beta::MeanLogs(const uCSample& sample, double a, double b, double* m1, double* m2) {
    const double r = b - a;
    double s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < sample.m_nCount; ++i) {
        const double x = sample.m_pValues[i];
        s1 += DistanceLogOver(x - a, r);
        s2 += DistanceLogOver(b - x, r);
    }
    *m1 = s1 / sample.m_realCount;
    *m2 = s2 / sample.m_realCount;
}

void uCF_Beta::LogLikelihood(const uCSample& sample) {
    double m1 = 0.0, m2 = 0.0;
    MeanLogs(sample, LowerEnd(), UpperEnd(), &m1, &m2);
    SetMeanLogLikelihood((Shape2() - 1.0) * m2 + (Shape1() - 1.0) * m1 - std::log(Range()) - m_logB);
}

int uCF_Beta::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
    return uCBoundedFamily::Estimate(sample, status, values);
}

int uCF_Beta::FitAtEndPoints(const uCSample& sample, const int status[], const double values[]) {
    const double a = values[0], b = values[1];
    double alpha = values[2], beta = values[3];
    const bool e1 = status[2] == kStatusEstimate, e2 = status[3] == kStatusEstimate;
    if (e1 || e2) {
        // A value on an end: the density there is infinite for a shape below
        // 1 and 0 above it, so the likelihood is unbounded or 0 for every
        // estimate; only a given shape of exactly 1 leaves it finite.
        const bool onLower = sample.m_nCount > 0 && sample.m_min <= a && (e1 || alpha != 1.0);
        const bool onUpper = sample.m_nCount > 0 && sample.m_max >= b && (e2 || beta != 1.0);
        if (onLower || onUpper) return Refuse(FitResult::NotEstimableData, kValueOnEndReason);
        double m1 = 0.0, m2 = 0.0;
        MeanLogs(sample, a, b, &m1, &m2);
        if (e1 && e2) {
            if (BetaShapesMle(&alpha, &beta, m1, m2) != 0) return FitResult::NotEstimableData;
        } else if (e1) {
            // psi(alpha) - psi(alpha + beta) = mean ln u with beta given.
            if (PowerShapeSolve(&alpha, beta, m1) != 0) return FitResult::NotEstimableData;
        } else {
            if (PowerShapeSolve(&beta, alpha, m2) != 0) return FitResult::NotEstimableData;
        }
    }
    StoreParameter(0, status[0], a);
    StoreParameter(1, status[1], b);
    StoreParameter(2, e1 ? kStatusML : status[2], alpha);
    StoreParameter(3, e2 ? kStatusML : status[3], beta);
    return FitResult::Fitted;
}

int uCF_Beta::QuickEndPoints(const uCSample& sample, const int st[], const double[]) {
    // The moments fix all four parameters together: nothing given can be kept.
    for (int i = 0; i < 4; ++i)
        if (st[i] != kStatusEstimate) return FitResult::NotEstimableData;
    const double n = sample.m_realCount;
    if (sample.m_nCount < 4) return FitResult::NotEstimableData;
    const double G1 = sample.m_skewness, G2 = sample.m_kurtosis;
    const double g1 = (n - 1.0) * (n - 2.0) * G1 / (n * n);
    const double b1 = g1 * g1;
    const double K = (3.0 * (n - 1.0) * (n - 1.0) / ((n - 2.0) * (n - 3.0)) + G2) * (n - 1.0) * (n - 2.0) *
                     (n - 3.0) / (n * n * (n + 1.0));
    const double s = 6.0 * (K - b1 - 1.0) / (3.0 * b1 + 6.0 - 2.0 * K);
    const double q = b1 * (s + 2.0) * (s + 2.0) + 16.0 * (s + 1.0);
    const double t = b1 / q > 0.0 ? std::sqrt(b1 / q) : 0.0;
    const double small = s / 2.0 * (1.0 - (s + 2.0) * t), large = s / 2.0 * (1.0 + (s + 2.0) * t);
    const double alpha = G1 >= 0.0 ? small : large, beta = G1 >= 0.0 ? large : small;
    // Moments outside the region of the Pearson Type I curve give no beta.
    if (!(s > 0.0) || !(alpha > 0.0) || !(beta > 0.0) || !std::isfinite(s))
        return FitResult::NotEstimableData;
    const double R = q > 0.0 ? std::sqrt(sample.m_variance) / 2.0 * std::sqrt(q) : 0.0;
    double a = sample.m_mean - R * alpha / s;
    const double b = a + R;
    if (a > sample.m_min) a = 0.95 * sample.m_min;
    if (a < 0.0 || a > sample.m_min || b < sample.m_max || !(b > a)) return FitResult::NotEstimableData;
    StoreParameter(0, kStatusMOM, a);
    StoreParameter(1, kStatusMOM, b);
    StoreParameter(2, kStatusMOM, alpha);
    StoreParameter(3, kStatusMOM, beta);
    return FitResult::Fitted;
}

int uCF_Beta::CheckFit(const uCSample& sample) const {
    const double r = Range();
    // A model without data (typed) has no extreme observations to test, and
    // counts as 10 values for the probability next to the ends.
    std::optional<double> lowerGap, upperGap;
    double n = 10.0;
    if (sample.m_nCount > 0) {
        lowerGap = EndGapLog(sample.m_min - LowerEnd(), r);
        upperGap = EndGapLog(UpperEnd() - sample.m_max, r);
        n = sample.m_realCount;
    }
    // The reach of 1e-99 from either end is the one the fits have always
    // been checked with (the density, F and S are taken as they are there
    // too); the values next to the upper end come from the distance to it,
    // so that end reaches as far as the lower one.
    return BetaTailCheck(Shape1(), Shape2(), m_logB, lowerGap, upperGap, n,
                         EndReach(LowerEnd(), r, kTinyPositive), EndReach(UpperEnd(), r, kTinyPositive),
                         FitResult::NotEstimable);
}

int uCF_Beta::FillIntervals(IntervalFrame& f) const {
    BetaTypeShapeCovariance(Shape1(), Shape2(), f.n, f.estimated, 2, f.methods, &f.covariance);
    return IntervalResult::Done;
}

// ---------------------------------------------------------------- uCF_Power_Fn

uCF_Power_Fn::uCF_Power_Fn() {
    SetFamily(FamilyCode::PowerFunction, kLayout);
    m_bMarkLocation = true;
}

std::unique_ptr<uCModel> uCF_Power_Fn::NewModel() {
    return std::make_unique<uCF_Power_Fn>();
}

bool uCF_Power_Fn::AcceptsStoredParameters(const int status[], const double values[]) const {
    return values[3] == 1.0 && status[3] == kStatusKnown && uCF_Beta::AcceptsStoredParameters(status, values);
}

int uCF_Power_Fn::Estimate(const uCSample& sample, int status[], double values[]) {
    if (status[0] == kStatusEstimate || status[1] == kStatusEstimate) return FitResult::NotEstimableData;
    return uCF_Beta::Estimate(sample, status, values);
}

int uCF_Power_Fn::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                     ParameterInterval intervals[], int methods[],
                                     CovarianceMatrix* covariance, double level) const {
    const int r = uCF_Beta::ParameterIntervals(sample, count, kinds, intervals, methods, covariance, level);
    if (r == IntervalResult::Done) *count = 3;
    return r;
}

} // namespace kv
