#include "families/ExtremeValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/FarPercentiles.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/WorkBuffer.h"
#include "core/fast/LogMany.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {

constexpr double kEulerGamma = std::numbers::egamma;
constexpr double kVarianceFactor = std::numbers::pi * std::numbers::pi / 6.0;
// 12 sqrt(6) zeta(3)/pi^3, to the digits the moments have always shown.
constexpr double kSkewness = 1.139547099;
// ln 745.2 (kTailUnderflow): beyond it exp(-exp(z)) rounds to 0, below
// -745.2 1 - exp(-exp(z)) does (core/FarPercentiles.h).
constexpr double kUpperStandardLimit = 6.613652638727434;

} // namespace

// The tail exp(-exp(z)) (upper) or 1 - exp(-exp(z)) at standardised values
// z[k] = direction (x[k] - a)/b, k < m <= kBlockSize, in place, with the
// family's cut-offs where the tails leave the doubles (below -745.2 the
// upper tail is 1, above ln 745.2 it is 0; the tails as they are down to the
// subnormals in between).  exp(z) goes through ExpMany, and so does the upper tail's outer
// exponential; the lower tail is -expm1(-exp(z)) value by value, which keeps
// the digits of a small tail.  Within a few ulps (ExpMany's accuracy, carried
// through the outer function); one value takes the same route as a block, so
// it gets the same bits alone and among many.  A NaN z gives NaN.
struct uCExtremeValueFamily::Tails {
    static constexpr int kWorkArrays = 1;
    double direction, a, b;
    bool upper;

    double Argument(double x) const { return direction * (x - a) / b; }

    void operator()(double z[], const double*, int m, double t[]) const {
        for (int k = 0; k < m; ++k)
            t[k] = z[k] < -kTailUnderflow || z[k] > kUpperStandardLimit ? 0.0 : z[k];
        ExpMany(t, t, m);
        if (upper) {
            for (int k = 0; k < m; ++k)
                t[k] = -t[k];
            ExpMany(t, t, m);
        }
        for (int k = 0; k < m; ++k) {
            const double v = z[k];
            if (v < -kTailUnderflow)
                z[k] = upper ? 1.0 : 0.0;
            else if (v > kUpperStandardLimit)
                z[k] = upper ? 0.0 : 1.0;
            else
                z[k] = upper ? t[k] : -std::expm1(-t[k]);
        }
    }
};

namespace {

// The shape solver's work arrays for n values (powers, their exponents and
// the weights), work memory of the fit.
struct ShapeArrays {
    explicit ShapeArrays(std::size_t n) : powers(n), exponents(n), weights(n) {}
    WorkBuffer<double> powers, exponents, weights;
};

} // namespace

std::unique_ptr<uCModel> uCF_Extreme_Value_A::NewModel() {
    return std::make_unique<uCF_Extreme_Value_A>();
}
std::unique_ptr<uCModel> uCF_Extreme_Value_B::NewModel() {
    return std::make_unique<uCF_Extreme_Value_B>();
}

void uCExtremeValueFamily::UpdateConstants() {
    const double b = Scale();
    m_negLogScale = -std::log(b);
}

double uCExtremeValueFamily::PeakDensity() const {
    return 1.0 / (std::numbers::e * Scale());
}

// ---------------------------------------------------------------- point operations

double uCExtremeValueFamily::Density(double x) const {
    const double z = Standard(x);
    // e^(z - e^z) is below the doubles from z = 6.62 on; down to the
    // subnormals before it and in the other tail.
    if (!(z < kExpLimit)) return 0.0;
    return DensityThroughLog(z - std::exp(z) + m_negLogScale);
}

// In A the upper tail in z is the survival function, in B the distribution function.
uCExtremeValueFamily::Tails uCExtremeValueFamily::TailKernel(bool distribution) const {
    return {m_direction, Location(), Scale(), distribution ? m_direction < 0 : m_direction > 0};
}

double uCExtremeValueFamily::FromUpperTailOfZ(double t, double lower) const {
    if (!(t > 0.0)) return m_direction * kUnbounded;
    // ln t from the lower tail where that is the smaller one: 1 - p rounds
    // away a tiny p, and with it the far end of the quantile.
    const double g = t > 0.5 && lower >= 0.0 ? std::log1p(-lower) : std::log(t);
    if (!(-g > 0.0)) return -m_direction * kUnbounded;
    return Location() + Scale() * (m_direction * std::log(-g));
}

double uCExtremeValueFamily::Quantile(double p) const {
    return m_direction > 0 ? FromUpperTailOfZ(1.0 - p, p) : FromUpperTailOfZ(p, 1.0 - p);
}

double uCExtremeValueFamily::UpperQuantile(double p) const {
    return m_direction > 0 ? FromUpperTailOfZ(p, 1.0 - p) : FromUpperTailOfZ(1.0 - p, p);
}

double uCExtremeValueFamily::QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                                          int distinctOnly) const {
    const double r = 1.0 / sample.m_realCount;
    const double n = sample.m_realCount;
    int w = 0;
    // A forms the upper tail directly rather than as 1 - (j - 0.5)/n.
    ForEachSampleValue(sample, distinctOnly, [&](int j, double) {
        out[w++] = FromUpperTailOfZ(m_direction > 0 ? (n + 0.5 - j) * r : PlottingPosition(j, r));
    });
    return 0.0;
}

void uCExtremeValueFamily::Moments(int flags[4], double values[4]) const {
    const double b = Scale();
    GivenMoments(flags, values, Location() - m_direction * kEulerGamma * b, kVarianceFactor * b * b,
                 -m_direction * kSkewness, 5.4 - 3.0);
}

void uCExtremeValueFamily::GenerateVariates(int n, double out[], int stream) const {
    // A value of 1e99 or more in size is drawn again.
    const auto draw = [&] {
        return Location() + m_direction * Scale() * std::log(-std::log(OpenUniform(stream)));
    };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

void uCExtremeValueFamily::LogLikelihood(const uCSample& sample) {
    // The sum of exp(z) over the values with z above -227.95592, the
    // exponentials a block at a time through ExpMany, added in order.
    double s = 0.0;
    ForEachBlock<2>(sample.m_nCount, [&](int i0, int m, double* z, double* e) {
        for (int k = 0; k < m; ++k) {
            z[k] = Standard(sample.m_pValues[i0 + k]);
            e[k] = z[k] > -kExpLimit ? z[k] : 0.0;
        }
        ExpMany(e, e, m);
        for (int k = 0; k < m; ++k)
            if (z[k] > -kExpLimit) s += e[k];
    });
    const double ll =
        m_direction * (sample.m_mean - Location()) / Scale() - s / sample.m_realCount - std::log(Scale());
    // A value so far out that exp(z) overflows would leave minus infinity,
    // which the ranking cannot compare: the most negative number instead.
    SetMeanLogLikelihood(std::isfinite(ll) ? ll : -std::numeric_limits<double>::max());
}

// ---------------------------------------------------------------- estimation
// Every fit works on y = direction x (ascending), where the family is A with
// location a_y = direction a; the solver sees exp(y) normalised by its
// largest value, so that the sums cannot overflow.

int uCExtremeValueFamily::FitBoth(std::span<const double> y, double mean, double variance, double* ay,
                                  double* b) const {
    const int n = static_cast<int>(y.size());
    const double lo = y.front(), hi = y.back();
    if (!(variance >= kTinyPositive)) return FitResult::NotEstimableData;
    const double u = std::max((hi - lo) / 10.0, 1.0);
    const double v = std::max(std::fabs(hi / u), std::fabs(lo / u));
    // The solver raises exp(y/u - hi/u) to its trial shapes through the
    // exponent itself (no power per value and step).
    ShapeArrays arrays(y.size());
    double* const xa = arrays.powers.data();
    double* const la = arrays.exponents.data();
    double* const wa = arrays.weights.data();
    for (int i = 0; i < n; ++i) {
        la[i] = y[i] / u - hi / u;
        wa[i] = (y[i] / u) / v;
    }
    ExpMany(la, xa, n);
    double t = mean / (u * v);
    double k = u * std::numbers::pi / std::sqrt(6.0 * variance);
    if (WeibullShapeMleFromLogs(&k, xa, la, wa, n, v, 1.0, &t, 1) != 0) return FitResult::NotEstimableData;
    t /= n;
    if (!(t >= kTinyPositive)) return FitResult::NotEstimableData;
    *b = u / k;
    *ay = hi + (u / k) * std::log(t);
    return FitResult::Fitted;
}

int uCExtremeValueFamily::FitScale(std::span<const double> y, double mean, double variance, double ay,
                                   double* b) const {
    const int n = static_cast<int>(y.size());
    if (!(variance >= kTinyPositive)) return FitResult::NotEstimableData;
    const double hi = y.back(), lo = y.front();
    const double d = std::max(std::fabs(hi - ay), std::fabs(lo - ay));
    if (!(d >= kTinyPositive)) return FitResult::NotEstimableData;
    // The spread and the location are taken in data units while exp() can
    // hold them; beyond that in units shifted to the location and scaled so
    // that the largest distance from it is 10.
    const bool dataUnits = std::fabs(ay) <= kExpLimit && hi - ay <= kExpLimit && d <= kExpLimit;
    const double c = dataUnits ? 0.0 : ay;
    const double u = dataUnits ? 1.0 : std::max(d / 10.0, 1.0);
    const double a1 = (ay - c) / u, hi1 = (hi - c) / u, d1 = d / u;
    const double base = std::exp(hi1 - a1);
    ShapeArrays arrays(y.size());
    double* const xa = arrays.powers.data();
    double* const la = arrays.exponents.data();
    double* const wa = arrays.weights.data();
    for (int i = 0; i < n; ++i) {
        const double y1 = (y[i] - c) / u;
        la[i] = y1 - hi1;
        wa[i] = (y1 - a1) / d1;
    }
    ExpMany(la, xa, n);
    double t = ((mean - c) / u - a1) * n / d1;
    double k = u * std::numbers::pi / std::sqrt(6.0 * variance);
    if (WeibullShapeMleFromLogs(&k, xa, la, wa, n, d1, base, &t, 0) != 0) return FitResult::NotEstimableData;
    *b = u / k;
    return FitResult::Fitted;
}

int uCExtremeValueFamily::FitLocation(std::span<const double> y, double b, double* ay) const {
    const double n = static_cast<double>(y.size());
    const auto meanAbout = [&](double c) {
        double s = 0.0;
        for (double v : y) {
            const double e = (v - c) / b;
            if (e >= -kExpLimit) s += std::exp(e);
        }
        return s / n;
    };
    // exp(y/b) as it stands while it cannot overflow; otherwise (or when every
    // term would underflow) about the largest value, where the sum is at least 1.
    double c = 0.0;
    double mean = 0.0;
    if (y.back() <= kExpLimit * std::min(b, 1.0)) mean = meanAbout(c);
    if (!(mean >= kTinyPositive)) {
        c = y.back();
        mean = meanAbout(c);
    }
    if (!(mean >= kTinyPositive)) return FitResult::NotEstimableData;
    *ay = c + b * std::log(mean);
    return FitResult::Fitted;
}

int uCExtremeValueFamily::Estimate(const uCSample& sample, int status[], double values[]) {
    if (const int r = CheckEstimableData(sample); r != FitResult::Fitted) return r;
    if (const int r = TakeGivenParameters(status, values); r != FitResult::Fitted) return r;
    double a = Value(0), b = Value(1);
    if (LocationEstimated() || ScaleEstimated()) {
        const int n = sample.m_nCount;
        WorkBuffer<double> oriented(static_cast<std::size_t>(n));
        double* const yv = oriented.data();
        for (int i = 0; i < n; ++i)
            yv[i] = m_direction > 0 ? sample.m_pValues[i] : -sample.m_pValues[n - 1 - i];
        const std::span<const double> y(yv, static_cast<std::size_t>(n));
        const double mean = m_direction * sample.m_mean;
        double ay = m_direction * a;
        int r;
        if (LocationEstimated() && ScaleEstimated())
            r = FitBoth(y, mean, sample.m_variance, &ay, &b);
        else if (ScaleEstimated())
            r = FitScale(y, mean, sample.m_variance, ay, &b);
        else
            r = FitLocation(y, b, &ay);
        if (r != FitResult::Fitted) return r;
        a = m_direction * ay;
        if (!IsValidLocation(a) || !IsValidScale(b)) return FitResult::NotEstimableData;
    }
    FinishEstimate(a, b, values);
    return FitResult::Fitted;
}

// ---------------------------------------------------------------- intervals

int uCExtremeValueFamily::FillIntervals(IntervalFrame& f) const {
    const int mask = f.estimated;
    const double n = f.n, pLow = f.pLow, pHigh = f.pHigh;
    const double a = Location(), b = Scale();
    double q1 = 0.0, q2 = 0.0;
    namespace ev = ExtremeValueInformation;
    if (mask == (ParamBit::First | ParamBit::Second)) {
        f.methods[0] = kMethodNormal;
        f.kinds[1] = kIntervalApproximate;
        // Chi-square approximation of the scale estimate.
        const double c = ev::ChiSquareDegrees(n);
        if (!InverseChiSquareQuantiles(c, pLow, pHigh, &q1, &q2)) return IntervalResult::OutOfMemory;
        const double d = (c + 2.0) * b;
        f.intervals[1].lower = d * q1;
        if (std::log(d) + std::log(q2) < kExpLimit) f.intervals[1].upper = d * q2;
        f.covariance.v[0][0] = ScaledVariance(ev::kLocationVariance, b, n);
        f.covariance.v[0][1] = f.covariance.v[1][0] =
            -m_direction * ScaledVariance(1.0 / ev::kCovarianceDivisor, b, n);
        f.covariance.v[1][1] = ScaledVariance(1.0 / ev::kScale, b, n);
    } else if (mask == ParamBit::Second) {
        f.methods[1] = kMethodNormalNonNegative;
        f.covariance.v[1][1] = ScaledVariance(1.0 / ev::kScaleAlone, b, n);
    } else {
        // Exact: the mean of exp(direction x/b) is a gamma variable
        // with shape n (its reciprocal inverse gamma for the A form).
        f.kinds[0] = kIntervalExact;
        const bool found = m_direction > 0 ? InverseGammaQuantiles(n, 1.0, pLow, pHigh, &q1, &q2)
                                           : GammaQuantiles(n, 1.0, pLow, pHigh, &q1, &q2);
        if (!found) return IntervalResult::OutOfMemory;
        const double logN = m_direction * std::log(n);
        if (q1 >= kTinyPositive) f.intervals[0].lower = a + b * (std::log(q1) + logN);
        if (q2 <= kOverflow / n) f.intervals[0].upper = a + b * (std::log(q2) + logN);
        f.covariance.v[0][0] = ScaledVariance(1.0, b, n);
    }
    return IntervalResult::Done;
}

template class KitTails<uCExtremeValueFamily, uCLocationScaleFamily>;

} // namespace kv
