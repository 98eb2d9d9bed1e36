#include "families/Weibull.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "core/CompensatedSum.h"
#include "core/FarPercentiles.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/SpecialFunctions.h"
#include "core/WorkBuffer.h"
#include "core/fast/LogMany.h"
#include "core/fast/ScratchArrays.h"
#include "families/CriticalValueKit.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {

constexpr StringId kReciprocalBeyondDoublesReason = 90771_sid;
constexpr StringId kScaleOverDistanceBeyondDoublesReason = 90772_sid;

// The Weibull-type shape equation on n positive values y (in A on entry):
// with L the larger of |ln ymin| and |ln ymax|, A becomes y/ymax and B
// ln(y)/L, the shape starts from the spread of B and WeibullShapeMleFromLogs solves
// it with the reference value ymax.  scaleEstimated = 1: on success *sum is
// the sum of (y/ymax)^shape; 0: the scale is known.  powers, when given (n
// values), receives (y/ymax)^shape of every value on success.  Returns
// Fitted, or NotEstimableData when the values have no spread or the equation
// has no solution.
int FitWeibullTypeShape(double* A, double* B, int n, double ymin, double ymax, int scaleEstimated,
                        double* shape, double* sum, double* powers = nullptr) {
    const double L = std::max(std::fabs(std::log(ymin)), std::fabs(std::log(ymax)));
    if (!(L > 0.0)) return FitResult::NotEstimableData;
    // ln(y/ymax) beside y/ymax: the solver raises them to its trial shapes
    // through these logarithms.
    WorkBuffer<double> scaledLogs(static_cast<std::size_t>(n));
    double* const C = scaledLogs.data();
    // Both sets of logarithms through LogMany.  (ln(y/ymax) is taken anew
    // and not as ln y - ln ymax: for values close together far from 0 that
    // difference keeps only the last digits of the spread.  Only a quotient
    // below the normal doubles, y more than 1e308 times below ymax, takes
    // ln y - ln ymax, as DistanceLogOver: y/ymax itself would lose its digits
    // or become 0; it is kept aside, LogMany given 1 in its place.)
    LogMany(A, C, n);
    struct FarBelow {
        int i;
        double quotient, logY;
    };
    std::vector<FarBelow> farBelow;
    double s1 = 0.0;
    for (int i = 0; i < n; ++i) {
        B[i] = C[i] / L;
        A[i] /= ymax;
        if (A[i] < kSmallestNormal) [[unlikely]] {
            farBelow.push_back({i, A[i], C[i]});
            A[i] = 1.0;
        }
        s1 += B[i];
    }
    LogMany(A, C, n);
    for (const FarBelow& f : farBelow) {
        C[f.i] = f.logY - std::log(ymax);
        A[f.i] = f.quotient;
    }
    const double rn = n;
    // The squares about the mean (a second pass): as a difference of two
    // sums they lose a small spread entirely (large values close together).
    const double mean = s1 / rn;
    double s2 = 0.0;
    for (int i = 0; i < n; ++i)
        s2 += (B[i] - mean) * (B[i] - mean);
    if (!(s2 > 0.0)) return FitResult::NotEstimableData;
    // The moment estimate of the smallest-extreme-value scale of the
    // logarithms, turned into a shape.
    double alpha = (std::numbers::pi / L) / std::sqrt(6.0 * s2 / (rn - 1.0));
    if (scaleEstimated) {
        // With the scale estimated the shape's equation takes the B only
        // about their mean; taken about 0 its sums cancel to the spread of
        // the B (values close together far from 1: 2e9 plus a few thousand
        // leave it in the 8th digit, and the last bits of each logarithm
        // decide whether the steps settle).
        s1 = 0.0;
        for (int i = 0; i < n; ++i) {
            B[i] -= mean;
            s1 += B[i];
        }
    }
    double s = scaleEstimated ? s1 / rn : s1;
    if (WeibullShapeMleFromLogs(&alpha, A, C, B, n, L, ymax, &s, scaleEstimated, powers) != 0)
        return FitResult::NotEstimableData;
    *shape = alpha;
    if (scaleEstimated) *sum = s;
    return FitResult::Fitted;
}

} // namespace

// F = 1 - exp(-z^alpha) in place over the distances d[0..m) = x - gamma, m at
// most kBlockSize (1 above ln z = logCut, 0 for d <= 0), z = d (1/beta),
// within an ulp of the quotient (a product per value in place of a
// division); where z leaves the normal doubles (a distance of 1e-300 under a
// scale of 1e30) from ln z = ln d - ln beta, value by value: the logarithms
// through LogMany and both exponentials through ExpMany, so that one value
// and a whole sample take the same operations (values at or below the
// location take ln 1, not used); 1 - exp(-t) of a small t by expm1
// (OneLessExpOfMinus), so that the lower tail keeps its relative accuracy.
// The shape 2 (the Rayleigh's) takes z^2 as
// z z, without the logarithm and its exponential (1 above z^2 = 227.95592,
// where ln z passes logCut).
struct uCF_Weibull::Cdf {
    static constexpr int kWorkArrays = 3;
    double gamma, reciprocalBeta, alpha, logCut, logBeta;

    double Argument(double x) const { return x - gamma; }

    // F from ln z where z = d (1/beta) is not a normal double (NaN: 1).
    double FromLog(double d) const {
        const double logZ = std::log(d) - logBeta;
        if (!(logZ <= logCut)) return 1.0;
        const double t = std::exp(alpha * logZ);
        return OneLessExpOfMinus(t, std::exp(-t));
    }

    void operator()(double d[], const double*, int m, double a[], double e[], double t[]) const {
        if (alpha == 2.0) {
            // z^2 of a subnormal z rounds to 0 as the true F does.
            for (int k = 0; k < m; ++k) {
                const double z = d[k] * reciprocalBeta;
                a[k] = z * z;
                e[k] = z <= 0.0 ? 0.0 : -a[k];
            }
            ExpMany(e, e, m);
            for (int k = 0; k < m; ++k)
                d[k] = d[k] * reciprocalBeta <= 0.0 ? 0.0
                       : a[k] <= kExpLimit          ? OneLessExpOfMinus(a[k], e[k])
                                                    : 1.0;
            return;
        }
        for (int k = 0; k < m; ++k) {
            const double z = d[k] * reciprocalBeta;
            a[k] = IsNormalQuotient(z) ? z : 1.0;
        }
        LogMany(a, a, m);
        for (int k = 0; k < m; ++k)
            t[k] = alpha * a[k];
        ExpMany(t, t, m);
        for (int k = 0; k < m; ++k)
            e[k] = -t[k];
        ExpMany(e, e, m);
        for (int k = 0; k < m; ++k)
            d[k] = d[k] <= 0.0                                ? 0.0
                   : !IsNormalQuotient(d[k] * reciprocalBeta) ? FromLog(d[k])
                   : a[k] <= logCut                           ? OneLessExpOfMinus(t[k], e[k])
                                                              : 1.0;
    }
};

namespace {

// F over the sorted values in place of the kept powers p: with t = p/g
// (formed as p r, r = 1/g), 1 - exp(-t) (1 above t = 227.95592) or, for the
// inverted family, exp(-t) (0 above it), the exponentials through ExpMany.
// Within a few ulp of F at the fitted parameters: p/g and exp(shape ln z)
// differ by the error of the logarithms times the shape.
//
// Its kit keeps what the last fit of scale and shape on this thread leaves
// for the A² of its trial fit: p = (y/ymax)^shape of every value from the
// shape solver's last step (y = x - gamma, or 1/(x - gamma) for the inverted
// family), kept at (gamma, beta, shape) with g, the mean of the p: the scale
// is ymax g^(1/shape), so z^shape = p/g.
struct CdfFromPowers {
    static constexpr int kWorkArrays = 2;
    static constexpr int kKeptParameters = 3;
    double r;
    bool reciprocal;

    void operator()(double F[], const double*, int m, double t[], double e[]) const {
        for (int k = 0; k < m; ++k) {
            t[k] = F[k] * r;
            e[k] = -t[k];
        }
        ExpMany(e, e, m);
        if (reciprocal) {
            for (int k = 0; k < m; ++k)
                F[k] = e[k]; // down to the subnormals (FarPercentiles.h)
        } else {
            for (int k = 0; k < m; ++k)
                F[k] = t[k] > kExpLimit ? 1.0 : OneLessExpOfMinus(t[k], e[k]);
        }
    }
};
using PowersKit = EvaluationKit<CdfFromPowers>;

} // namespace

// ---------------------------------------------------------------- uCF_Weibull

uCF_Weibull::uCF_Weibull() : KitDistribution(FamilyCode::Weibull, false) {}

std::unique_ptr<uCModel> uCF_Weibull::NewModel() {
    return std::make_unique<uCF_Weibull>();
}

void uCF_Weibull::UpdateConstants() {
    const double beta = Scale(), alpha = Shape();
    m_logScale = std::log(beta);
    m_reciprocalScale = 1.0 / beta;
    m_logCut = kLogExpLimit / alpha;
    m_shapeOne = alpha == 1.0;
    m_shapeBelowOne = alpha < 1.0;
    if (m_shapeOne) {
        m_exponent = -m_logScale;
        m_upperLimit = 0.0;
        m_logFactor = 0.0;
        return;
    }
    m_exponent = alpha - 1.0;
    m_logFactor = std::log(alpha) - m_logScale;
    m_upperLimit = m_shapeBelowOne ? kExpLimit - m_logFactor : std::pow(kOverflow, 1.0 / alpha);
}

double uCF_Weibull::Density(double x) const {
    const double d = x - Location();
    const double z = d / Scale();
    // Down to the subnormals, at every scale (DensityThroughLog); a scale
    // far below 1 can lift the peak past the largest value.
    if (m_shapeOne) return z >= 0.0 ? DensityThroughLog(m_exponent - z) : 0.0;
    const auto fromLog = [&](double L) { return DensityThroughLog(L + m_logFactor); };
    // ln z of every positive distance as it is (DistanceLogOver: ln d - ln
    // beta where z leaves the normal doubles), and z^alpha from it there.
    const auto logTerm = [&] {
        const double logZ = DistanceLogOver(d, Scale());
        return m_exponent * logZ - (z >= kSmallestNormal ? std::pow(z, Shape()) : std::exp(Shape() * logZ));
    };
    if (m_shapeBelowOne) {
        if (z < 0.0) return 0.0;
        if (!(d > 0.0)) return kOverflow;
        const double L = logTerm();
        if (L >= m_upperLimit) return kOverflow;
        return fromLog(L);
    }
    if (!(d > 0.0 && z < m_upperLimit)) return 0.0;
    return fromLog(logTerm());
}

uCF_Weibull::Cdf uCF_Weibull::DistributionKernel() const {
    return {Location(), m_reciprocalScale, Shape(), m_logCut, m_logScale};
}

double uCF_Weibull::Survival(double x) const {
    const double d = x - Location();
    if (!(d > 0.0)) return 1.0;
    // e^-(z^alpha) down to the subnormals (FarPercentiles.h), ln z as
    // DistanceLogOver takes it.
    return TailFromLog(-std::exp(Shape() * DistanceLogOver(d, Scale())));
}

double uCF_Weibull::FromUpperTail(double q, double lower) const {
    // -ln q from the lower tail while that is the smaller one: 1 - p rounds
    // away a tiny p.
    const bool fromLower = q > 0.5 && lower > 0.0 && lower < 0.5;
    if (q <= 0.0) return kUnbounded;
    if (q >= 1.0 && !fromLower) return Location();
    const double w = std::log(fromLower ? -std::log1p(-lower) : -std::log(q)) / Shape();
    return Location() + ScaledExp(Scale(), w);
}

double uCF_Weibull::Quantile(double p) const {
    return FromUpperTail(1.0 - p, p);
}

double uCF_Weibull::UpperQuantile(double p) const {
    return FromUpperTail(p);
}

double uCF_Weibull::QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                                 int distinctOnly) const {
    const double r = 1.0 / sample.m_realCount;
    const double top = sample.m_realCount + 0.5;
    int w = 0;
    ForEachSampleValue(sample, distinctOnly, [&](int j, double) { out[w++] = FromUpperTail((top - j) * r); });
    return 0.0;
}

void StandardizedLogsAndPowers(const double x[], int m, double location, double scale, double power,
                               double z[], double logZ[], double powers[]) {
    for (int k = 0; k < m; ++k) {
        z[k] = (x[k] - location) / scale;
        logZ[k] = LogArgument(z[k]);
    }
    LogMany(logZ, logZ, m);
    for (int k = 0; k < m; ++k)
        powers[k] = power * logZ[k];
    ExpMany(powers, powers, m);
    for (int k = 0; k < m; ++k) {
        if (IsLogArgument(z[k]) && z[k] >= kSmallestNormal) continue;
        if (const double d = x[k] - location; d > 0.0 && z[k] < kSmallestNormal) {
            // A quotient below the normal doubles: ln d - ln scale
            // (DistanceLogOver), and z^power from it.
            logZ[k] = DistanceLogOver(d, scale);
            powers[k] = std::exp(power * logZ[k]);
            continue;
        }
        logZ[k] = std::log(z[k]);
        powers[k] = std::pow(z[k], power);
    }
}

void WeibullTypeMoments(double location, double scale, const double G[5], int orders, int flags[4],
                        double values[4]) {
    if (orders < 1) return;
    const double logScale = std::log(scale);
    const double g1 = G[1];
    if (logScale + g1 < kExpLimit && location < kOverflow - std::exp(logScale + g1)) {
        values[0] = location + scale * std::exp(g1);
        flags[0] = kMomentGiven;
    }
    if (orders < 2) return;
    const double g2 = G[2];
    if (g2 >= kExpLimit) return;
    const double D = std::exp(g2) - std::exp(2.0 * g1);
    if (D < kTinyPositive) return;
    const double g = std::log(D);
    if (2.0 * logScale + g < kExpLimit) {
        values[1] = scale * scale * D;
        flags[1] = kMomentGiven;
    }
    if (orders < 3) return;
    // Skewness (G3 - G1 G2 - 2 G1 D)/D^1.5 term by term.
    const double g3 = G[3];
    double e = g3 - 1.5 * g;
    if (e >= kExpLimit) return;
    double S = e < -kExpLimit ? 0.0 : std::exp(e);
    if (const double t = g1 + g2 - 1.5 * g; t > -kExpLimit) S -= std::exp(t);
    if (const double t = std::log(2.0) + g1 - g / 2.0; t > -kExpLimit) S -= std::exp(t);
    values[2] = S;
    flags[2] = kMomentGiven;
    if (orders < 4) return;
    // Kurtosis G4/D^2 - G1 G3/D^2 - 3 G1^2/D - 3 G1 S/D^0.5, less 3.
    e = G[4] - 2.0 * g;
    if (e >= kExpLimit) return;
    double K = e < -kExpLimit ? 0.0 : std::exp(e);
    if (const double t = g1 + g3 - 2.0 * g; t > -kExpLimit) K -= std::exp(t);
    if (const double t = std::log(3.0) + 2.0 * g1 - g; t > -kExpLimit) K -= std::exp(t);
    if (const double t = std::log(3.0) + g1 - g / 2.0; t > -kExpLimit) K -= std::exp(t) * S;
    values[3] = K - 3.0;
    flags[3] = kMomentGiven;
}

void uCF_Weibull::Moments(int flags[4], double values[4]) const {
    for (int i = 0; i < 4; ++i)
        flags[i] = kMomentUnavailable;
    double G[5] = {};
    for (int k = 1; k <= 4; ++k)
        G[k] = LogGamma(1.0 + k / Shape());
    WeibullTypeMoments(Location(), Scale(), G, 4, flags, values);
}

void uCF_Weibull::DensityShape(int* count, DensityPiece pieces[]) const {
    const double alpha = Shape();
    const double mode =
        alpha > 1.0 ? Location() + Scale() * std::pow(1.0 - 1.0 / alpha, 1.0 / alpha) : Location();
    DensityShapeByShape(alpha, mode, count, pieces);
}

void uCF_Weibull::GenerateVariates(int n, double out[], int stream) const {
    const double alpha = Shape();
    const auto draw = [&] {
        const double u = PositiveUniform(stream);
        // u = 1 gives ln 0 here, which the bound sends back for another draw.
        return std::log(-std::log(u)) / alpha + m_logScale;
    };
    // A distance below 1e-99 is kept as it is (a data set holds the value,
    // the location itself where the distance rounds away); only a variate
    // of 1e99 or more in size, location included, is drawn again.
    const auto inRange = [&](double v) { return std::isfinite(v) && InDataRange(Location() + std::exp(v)); };
    const auto variate = [&](double v) { return ToDataRange(Location() + std::exp(std::min(v, kExpLimit))); };
    if (!DrawCapped(n, out, draw, inRange, variate)) ReportVariateFailure();
}

void uCF_Weibull::LogLikelihood(const uCSample& sample) {
    const double gamma = Location(), beta = Scale(), alpha = Shape();
    CompensatedSum sumLog, sumPow;
    // ln z and z^alpha a block at a time (z z for the shape 2); the sums in
    // order of the values, compensated.
    ForEachBlock<3>(sample.m_nCount, [&](int i0, int m, double* z, double* a, double* p) {
        StandardizedLogsAndPowers(sample.m_pValues + i0, m, gamma, beta, alpha, z, a, p);
        // Every distance above 0 by its logarithm as it is, one on the
        // location as -227.95592 (DistanceLog).
        for (int k = 0; k < m; ++k) {
            const bool above = sample.m_pValues[i0 + k] - gamma > 0.0;
            sumLog.Add(above ? a[k] : -kExpLimit);
            if (above) sumPow.Add(alpha == 2.0 ? z[k] * z[k] : p[k]);
        }
    });
    const double rn = sample.m_realCount;
    SetMeanLogLikelihood(std::log(alpha) - m_logScale + (alpha - 1.0) * (sumLog.Value() / rn) -
                         sumPow.Value() / rn);
}

int FitWeibullType(const uCSample& sample, double gamma, bool scaleEstimated, bool shapeEstimated,
                   bool reciprocal, double* beta, double* alpha, double* keptMean, StringId* why) {
    *keptMean = 0.0;
    if (why) *why = StringId{};
    const auto refuse = [&](StringId reason) {
        if (why) *why = reason;
        return FitResult::NotEstimableData;
    };
    const int n = sample.m_nCount;
    const double rn = sample.m_realCount;
    const double* x = sample.m_pValues;
    const double lowest = sample.m_min - gamma, highest = sample.m_max - gamma;
    double* A = GetScratchArrayA();
    double* B = GetScratchArrayB();

    if (scaleEstimated && shapeEstimated) {
        // y = x - gamma, or 1/(x - gamma): Weibull with the scale beta or 1/beta.
        // Every distance above 0 is taken as it is, below 1e-99 too; a
        // value on the location (ln 0) or, for the reciprocals, a distance
        // below 1/1.8e308 (a reciprocal no double holds) is refused.
        if (!(lowest > 0.0)) return FitResult::NotEstimableData;
        if (reciprocal && !std::isfinite(1.0 / lowest)) return refuse(kReciprocalBeyondDoublesReason);
        const double ymin = reciprocal ? 1.0 / highest : lowest;
        const double ymax = reciprocal ? 1.0 / lowest : highest;
        for (int i = 0; i < n; ++i)
            A[i] = reciprocal ? 1.0 / (x[i] - gamma) : x[i] - gamma;
        double* const powers = PowersKit::Kept().Prepare(n);
        double sum = 0.0;
        if (FitWeibullTypeShape(A, B, n, ymin, ymax, 1, alpha, &sum, powers) != FitResult::Fitted)
            return FitResult::NotEstimableData;
        const double g = sum / rn;
        if (g < kTinyPositive || std::fabs(std::log(g) / *alpha + std::log(ymax)) > kExpLimit)
            return FitResult::NotEstimableData;
        const double scale = ymax * std::pow(g, 1.0 / *alpha);
        *beta = reciprocal ? 1.0 / scale : scale;
        *keptMean = g;
    } else if (shapeEstimated) {
        // z = (x - gamma)/beta, or beta/(x - gamma): Weibull with scale 1.
        // Every z that a double holds, its logarithm taken as it is (the
        // solver keeps the largest z to the power shape within 1e99); the
        // Weibull's largest value within 1e99 times a scale below 1.
        const double b = *beta;
        const double zmin = reciprocal ? b / highest : lowest / b;
        const double zmax = reciprocal ? b / lowest : highest / b;
        if (!(lowest > 0.0) || (!reciprocal && highest > std::min(b, 1.0) * kOverflow))
            return FitResult::NotEstimableData;
        if (!(zmin > 0.0) || !std::isfinite(zmax)) return refuse(kScaleOverDistanceBeyondDoublesReason);
        for (int i = 0; i < n; ++i)
            A[i] = reciprocal ? b / (x[i] - gamma) : (x[i] - gamma) / b;
        if (FitWeibullTypeShape(A, B, n, zmin, zmax, 0, alpha, nullptr) != FitResult::Fitted)
            return FitResult::NotEstimableData;
    } else if (scaleEstimated) {
        const double a = *alpha;
        const double power = reciprocal ? -a : a;
        if (std::fabs(std::log(highest)) * a > kExpLimit) {
            // The powers themselves would pass the exponent bound: they are
            // taken relative to the observation whose power is largest, top,
            // so that m = top^power s with s the mean of ((x - gamma)/top)^power,
            // between 1/n and 1, and the scale is top s^(1/power).
            if (reciprocal && !(lowest > 0.0)) return FitResult::NotEstimableData;
            const double top = reciprocal ? lowest : highest;
            double sum = 0.0;
            for (int i = 0; i < n; ++i)
                sum += std::pow((x[i] - gamma) / top, power);
            const double s = sum / rn;
            if (!(std::fabs(std::log(top) + std::log(s) / power) < kExpLimit))
                return FitResult::NotEstimableData;
            *beta = top * std::pow(s, 1.0 / power);
            return FitResult::Fitted;
        }
        double sum = 0.0;
        if (power == 2.0) {
            // The Rayleigh's squares, each rounded once (pow's square can be one
            // unit in the last place off, about one value in a thousand).
            for (int i = 0; i < n; ++i)
                sum += (x[i] - gamma) * (x[i] - gamma);
        } else {
            for (int i = 0; i < n; ++i)
                sum += std::pow(x[i] - gamma, power);
        }
        const double m = sum / rn;
        if (!(m >= kTinyPositive) || std::fabs(std::log(m)) / a > kExpLimit)
            return FitResult::NotEstimableData;
        *beta = std::pow(m, (reciprocal ? -1.0 : 1.0) / a);
    }
    return FitResult::Fitted;
}

// ---------------------------------------------------------------- uCWeibullTypeFamily

uCWeibullTypeFamily::uCWeibullTypeFamily(int familyCode, bool reciprocal)
    : uCLocationFamily(familyCode, kLocationScaleShapeLayout), m_reciprocal(reciprocal) {}

int uCWeibullTypeFamily::EstimateGivenLocation(const uCSample& sample, int status[], double values[]) {
    // Only the powers this fit leaves count.
    return PowersKit::MeasuredFit(
        *this, sample, [&] { return uCLocationFamily::EstimateGivenLocation(sample, status, values); },
        [&](double* p) {
            PowersKit::InPlace({1.0 / PowersKit::Kept().extra, m_reciprocal}, p, sample.m_nCount);
            SetADStatistic(AdStatisticFromF(sample, p));
        });
}

int uCWeibullTypeFamily::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    double beta = values[1], alpha = values[2], keptMean = 0.0;
    const bool scaleEstimated = status[1] == kStatusEstimate, shapeEstimated = status[2] == kStatusEstimate;
    StringId why;
    if (const int r = FitWeibullType(sample, values[0], scaleEstimated, shapeEstimated, m_reciprocal, &beta,
                                     &alpha, &keptMean, &why);
        r != FitResult::Fitted)
        return why.value != 0 ? Refuse(r, why) : r;
    StoreFitted(status, values[0], {beta, alpha});
    if (keptMean > 0.0) PowersKit::Keep(*this, sample, keptMean);
    return FitResult::Fitted;
}

int uCF_Weibull::CheckFit(const uCSample& sample) const {
    return CheckFitCause(sample).value == 0 ? FitResult::Fitted : FitResult::NumericallyDifficult;
}

StringId uCF_Weibull::CheckFitCause(const uCSample& sample) const {
    // However small the shape (and however much probability it puts beyond
    // 1e99), F, S, the density and the quantiles are computed as at any
    // other shape: only data beyond the model's upper tail are refused.
    const double alpha = Shape();
    if (sample.m_nCount < 1) return StringId{};
    if ((sample.m_max - Location()) / Scale() >= std::pow(kExpLimit, 1.0 / alpha))
        return kLargestValueBeyondTailReason;
    return StringId{};
}

int uCWeibullTypeFamily::FillIntervals(IntervalFrame& f) const {
    namespace ev = ExtremeValueInformation;
    const int rest = f.AfterFirst();
    if (rest == ParamBit::Second) return ScaleAloneInterval(f);
    const double n = f.n, beta = Scale(), alpha = Shape();
    // The reciprocals are Weibull: the scale-shape covariance changes sign.
    const double sign = m_reciprocal ? -1.0 : 1.0;
    CovarianceMatrix& c = f.covariance;
    const bool withScale = rest == (ParamBit::Second | ParamBit::Third);
    if (withScale) {
        f.methods[1] = kMethodNormalNonNegative;
        f.kinds[2] = kIntervalApproximate;
        const double q = ev::ChiSquareDegrees(n);
        double qLow = 0.0, qHigh = 0.0;
        if (!ChiSquareQuantiles(q, f.pLow, f.pHigh, &qLow, &qHigh)) return IntervalResult::OutOfMemory;
        const double s = alpha / (q + 2.0);
        f.intervals[2].lower = s * qLow;
        if (std::log(s) + std::log(qHigh) < kExpLimit) f.intervals[2].upper = s * qHigh;
        c.v[1][1] = ScaledVariance(ev::kLocationVariance, beta / alpha, n);
        const double lambda = std::log(beta) - std::log(ev::kCovarianceDivisor) - std::log(n);
        c.v[1][2] = c.v[2][1] = sign * ThroughLog(lambda, beta / (ev::kCovarianceDivisor * n));
    } else if (rest == ParamBit::Third) {
        f.methods[2] = kMethodNormalNonNegative;
    }
    // (At a logarithm of exactly 227.95592 the product itself is 1e99, so one
    // bound serves both cases.)
    c.v[2][2] = ScaledVariance(1.0 / (withScale ? ev::kScale : ev::kScaleAlone), alpha, n);
    return IntervalResult::Done;
}

int uCF_Weibull::ScaleAloneInterval(IntervalFrame& f) const {
    const double n = f.n, beta = Scale(), alpha = Shape();
    f.kinds[1] = kIntervalExact;
    double vLow = 0.0, vHigh = 0.0;
    if (!InverseGammaQuantiles(n, 1.0, f.pLow, f.pHigh, &vLow, &vHigh)) return IntervalResult::OutOfMemory;
    const double logBeta = std::log(beta);
    f.intervals[1].lower = (std::log(n) + std::log(vLow)) / alpha + logBeta > -kExpLimit
                               ? beta * std::pow(n * vLow, 1.0 / alpha)
                               : 0.0;
    if ((std::log(n) + std::log(vHigh)) / alpha + logBeta < kExpLimit)
        f.intervals[1].upper = beta * std::pow(n * vHigh, 1.0 / alpha);
    f.covariance.v[1][1] = ScaledVariance(1.0, beta / alpha, n);
    return IntervalResult::Done;
}

// ---------------------------------------------------------------- uCF_Rayleigh

uCF_Rayleigh::uCF_Rayleigh() {
    SetFamily(FamilyCode::Rayleigh, kLayout);
}

std::unique_ptr<uCModel> uCF_Rayleigh::NewModel() {
    return std::make_unique<uCF_Rayleigh>();
}

int uCF_Rayleigh::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                     ParameterInterval intervals[], int methods[],
                                     CovarianceMatrix* covariance, double level) const {
    const int r =
        uCF_Weibull::ParameterIntervals(sample, count, kinds, intervals, methods, covariance, level);
    if (r == IntervalResult::Done) *count = 2;
    return r;
}

bool uCF_Rayleigh::AcceptsStoredParameters(const int status[], const double values[]) const {
    return values[2] == 2.0 && status[2] == kStatusKnown &&
           uCF_Weibull::AcceptsStoredParameters(status, values);
}

template class KitDistribution<uCF_Weibull, uCWeibullTypeFamily>;

} // namespace kv
