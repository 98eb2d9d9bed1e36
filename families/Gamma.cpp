#include "families/Gamma.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "core/CompensatedSum.h"
#include "core/FarPercentiles.h"
#include "core/LocationSearch.h"
#include "core/LogMeanGap.h"
#include "core/LogPairs.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/SpecialFunctions.h"
#include "core/WorkBuffer.h"
#include "core/fast/GammaArguments.h"
#include "core/fast/OrderedTasks.h"
#include "families/CriticalValueKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {

// The chi-square shows the degrees of freedom 2 alpha in place of the shape
// and keeps the gamma's scale at 2.
double ToDegreesOfFreedom(double shape) {
    return 2.0 * shape;
}
double ToShape(double degreesOfFreedom) {
    return degreesOfFreedom / 2.0;
}
constexpr StoredParameterDef kChiSquareStored[] = {{kNameLocation}, {kNameScale}, {kNameDegreesOfFreedom}};
constexpr UserParameterDef kChiSquareUser[] = {
    {{kNameLocation, Domain::BelowMin, Option::LocationOptions}, 0},
    {{kNameDegreesOfFreedom, Domain::Positive, Option::GivenOrEstimated}, 2, &ToDegreesOfFreedom, &ToShape}};
constexpr FixedParameterDef kChiSquareFixed[] = {{1, kStatusKnown, 2.0}};
constexpr ParameterLayout kChiSquareLayout{kChiSquareStored, kChiSquareUser, kChiSquareFixed};

// The right side y of the shape equation ln a - psi(a) = y at the location
// gamma, the distances' mean excess given: ln(excess) less the mean of ln(x
// - gamma), a distance at or below 0 counting as -227.95592; formed
// without the difference where it is small (large shapes).
double ShapeEquationSide(const uCSample& sample, double gamma, double excess) {
    return WellFormedLogGap(std::log(excess) - uCLocationFamily::MeanLogDistance(sample, gamma),
                            sample.m_pValues, sample.m_nCount, gamma, GapOf::Distances);
}

// (k + 1) ln(1 + 1/k) - 1 for k >= 1, about 1/(2k): the gain in the mean
// log-likelihood from the whole shape k to k + 1 with the scale estimated
// is this less y.  Formed as 1/k less (k + 1)(1/k - ln(1 + 1/k)), the latter
// from the deviance series, so that it keeps its digits at k = 1e8.
double NextShapeGain(double k) {
    return 1.0 / k - (k + 1.0) * (DevianceTerm(k, k + 1.0) / k);
}

} // namespace

void GammaTypeAsymptoticIntervals(int rest, double beta, double alpha, double n, double sign, int methods[],
                                  CovarianceMatrix* covariance) {
    const double T = Trigamma(alpha);
    CovarianceMatrix& c = *covariance;
    if (rest == ParamBit::Third) {
        methods[2] = kMethodNormalNonNegative;
        c.v[2][2] = 1.0 / (T * n);
        return;
    }
    if (rest != (ParamBit::Second | ParamBit::Third)) return;
    methods[1] = kMethodNormalNonNegative;
    const double D = (T * alpha - 1.0) * n;
    const double logBeta = std::log(beta), logD = std::log(std::fabs(D));
    c.v[1][1] = ThroughLog(2.0 * logBeta + std::log(std::fabs(T)) - logD, beta * beta * T / D);
    c.v[1][2] = c.v[2][1] = sign * ThroughLog(logBeta - logD, beta / D);
    c.v[2][2] = ThroughLog(std::log(alpha) - logD, alpha / D);
}

// ---------------------------------------------------------------- uCF_Gamma

uCF_Gamma::uCF_Gamma() : uCLocationFamily(FamilyCode::Gamma, kLocationScaleShapeLayout) {}

std::unique_ptr<uCModel> uCF_Gamma::NewModel() {
    return std::make_unique<uCF_Gamma>();
}

void uCF_Gamma::UpdateConstants() {
    const double beta = Scale(), alpha = Shape();
    m_logGammaShape = LogGammaAccurate(alpha);
    m_logShape = alpha > 0.0 ? std::log(alpha) : 0.0;
    m_shapeOne = alpha == 1.0;
    m_shapeBelowOne = alpha < 1.0;
    m_saddle = alpha >= kSaddleShape;
    if (m_saddle)
        m_saddleFactor = -StirlingCorrection(alpha - 1.0) -
                         0.5 * std::log(2.0 * std::numbers::pi * (alpha - 1.0)) - std::log(beta);
    if (m_shapeOne) {
        m_exponent = -std::log(beta);
        m_logFactor = 0.0;
        return;
    }
    m_exponent = alpha - 1.0;
    m_logFactor = -m_logGammaShape - std::log(beta);
}

double uCF_Gamma::Density(double x) const {
    const double d = x - Location();
    const double z = d / Scale();
    // Every density down to the subnormals (DensityThroughLog), at every
    // scale; the overflow value 1e99 where a scale far below 1 lifts the
    // peak past the largest value.
    if (m_shapeOne) return z >= 0.0 ? DensityThroughLog(m_exponent - z) : 0.0;
    // A positive distance however small is taken as it is, by ln z = ln d -
    // ln beta where z leaves the normal doubles: below 1e-99 the density of
    // a shape just under 1 is still finite (z^-0.001 is 1.41 at 1e-150), and
    // that of a shape just over 1 not yet 0 (3.6e-211 at a distance of
    // 1e-270 from a Gamma(0, 1e50, 1.5), where z is 1e-320).
    if (m_shapeBelowOne) {
        if (z < 0.0) return 0.0;
        if (!(d > 0.0)) return kOverflow;
    } else if (!(d > 0.0) || !(z < kUnbounded)) {
        return 0.0;
    }
    if (m_saddle) {
        // z^a e^-z / Gamma(a + 1) with a = alpha - 1 (exact), in the saddle
        // point form: no large terms to cancel.  A z below the doubles leaves
        // z^15 and less, far below them.
        if (!(z > 0.0)) return 0.0;
        return DensityThroughLog(m_saddleFactor - DevianceTerm(m_exponent, z));
    }
    return DensityThroughLog(m_exponent * DistanceLogOver(d, Scale()) - z + m_logFactor);
}

// (F was 0 for a tail of 1e-30 at d = 6.9e-304, beta = 1e50; S of the
// Pearson Type V 0 for one at d = 1.5e303, beta = 1e-50.)
namespace {

// ln(z^alpha/Gamma(alpha + 1)), at most 0.  For a shape below 1e-8 ln
// Gamma(1 + alpha) from its series, -0.5772 alpha + 0.8225 alpha^2 (the next
// term 1e-24 of the first): LogGamma next to 1 holds 8e-16 absolute, which
// outweighed the whole exponent of a shape of 2.2e-82 and lifted F to
// 1.0000000000000009.  Above, the C library's (LogGammaAccurate): LogGamma's
// 1e-14 there was 1e-14 of the tail.
double LogGammaOfNext(double alpha) {
    return alpha < 1e-8 ? alpha * (-0.57721566490153286 + 0.82246703342411321 * alpha)
                        : LogGammaAccurate(alpha + 1.0);
}
double SmallArgumentExponent(double alpha, double logZ) {
    return std::min(alpha * logZ - LogGammaOfNext(alpha), 0.0);
}

} // namespace

double uCF_Gamma::ScaledDistanceRounding(double x, double gamma, double beta, double d, double z) {
    // d = x - gamma rounded (TwoSum's second part the rest) and z = d/beta
    // (the remainder d - z beta exact by a fused multiply-add), as
    // ScaledRoundingsMany forms it over a data set.
    return (std::fma(-z, beta, d) + TwoSum(x, -gamma).lo) / beta;
}

double uCF_Gamma::SmallArgumentTail(double alpha, LogPair logZ) {
    if (!std::isfinite(logZ.hi)) return TailFromLog(SmallArgumentExponent(alpha, logZ.hi));
    const LogPair e = PairSum(PairProduct(alpha, logZ), -LogGammaOfNext(alpha));
    return e.hi >= 0.0 ? 1.0 : std::min(ExpOfPair(e), 1.0);
}

double uCF_Gamma::SmallArgumentUpperTail(double alpha, double logZ) {
    return -std::expm1(SmallArgumentExponent(alpha, logZ));
}

double uCF_Gamma::Distribution(double x) const {
    const double d = x - Location(), z = d / Scale();
    if (!(d > 0.0)) return 0.0;
    if (z < std::numeric_limits<double>::min()) return SmallArgumentTail(Shape(), LogOfQuotient(d, Scale()));
    if (!(z < kOverflow)) return 1.0;
    const double F = IncompleteGammaP(z, Shape(), m_logGammaShape, m_logShape);
    const double dz = ScaledDistanceRounding(x, Location(), Scale(), d, z);
    return std::clamp(F + GammaTailShift(z, dz, Shape(), m_logGammaShape), 0.0, 1.0);
}

double uCF_Gamma::DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    const double gamma = Location(), beta = Scale(), alpha = Shape();
    // z at or below 0 has P = 0 and a z beyond 1e99 is taken as infinite
    // (P = 1), as Distribution gives them; the values are then taken
    // together.
    const int w = TransformSampleValues(sample, distinctOnly, out, [&](const double x[], int n, double z[]) {
        ScaledDistancesMany(x, n, gamma, beta, kOverflow, z);
    });
    // A positive distance whose z leaves the normal doubles (a value within
    // 2.2e-308 scales of the location) takes F from ln z as Distribution
    // does: z itself lost its digits there, or all of them (F was 0 for
    // 3.2e-17 at 1e-280 from a Gamma(0, 1e50, 0.05)).  Such values are
    // rare: none where the smallest value's own z is normal (the common
    // case, a location below the data); else found among the z, their x
    // visited again.
    constexpr double smallest = std::numeric_limits<double>::min();
    int nearCount = 0;
    if (!(sample.m_min - gamma > 0.0 && (sample.m_min - gamma) / beta >= smallest))
        for (int i = 0; i < w; ++i)
            nearCount += out[i] >= 0.0 && out[i] < smallest ? 1 : 0;
    std::vector<std::pair<int, double>> nearLocation;
    if (nearCount > 0) {
        int k = 0;
        ForEachSampleValue(sample, distinctOnly, [&](int, double x) {
            const double d = x - gamma;
            if (k < w && out[k] >= 0.0 && out[k] < smallest && d > 0.0)
                nearLocation.emplace_back(k, SmallArgumentTail(alpha, LogOfQuotient(d, beta)));
            ++k;
        });
    }
    IncompleteGammaMany(out, w, alpha, m_logGammaShape, m_logShape, false);
    for (const auto& [i, F] : nearLocation)
        out[i] = F;
    // The rounding of z carried as Distribution carries it, where it can
    // count (GammaTailShift: a shape or a z beyond 50).
    if (std::max(alpha, (sample.m_max - gamma) / beta) > kGammaShiftAbove && w > 0) {
        // z and its rounding as ScaledDistanceRounding forms them, in lanes.
        const auto size = static_cast<std::size_t>(w);
        WorkBuffer<double> xs(distinctOnly ? size : 0), zs(size), shifts(size);
        const double* at = VisitedValues(sample, distinctOnly, w, xs);
        ScaledRoundingsMany(at, w, gamma, beta, kOverflow, zs.data(), shifts.data());
        GammaTailShiftMany(zs.data(), shifts.data(), w, alpha, m_logGammaShape, shifts.data());
        for (std::size_t i = 0; i < size; ++i)
            out[i] = std::clamp(out[i] + shifts[i], 0.0, 1.0);
    }
    return 0.0;
}

double uCF_Gamma::Survival(double x) const {
    const double d = x - Location(), z = d / Scale();
    if (!(d > 0.0)) return 1.0;
    if (z < std::numeric_limits<double>::min())
        return SmallArgumentUpperTail(Shape(), std::log(d) - std::log(Scale()));
    if (!(z < kOverflow)) return 0.0;
    const double S = IncompleteGammaQ(z, Shape(), m_logGammaShape, m_logShape);
    const double dz = ScaledDistanceRounding(x, Location(), Scale(), d, z);
    return std::clamp(S - GammaTailShift(z, dz, Shape(), m_logGammaShape), 0.0, 1.0);
}

double uCF_Gamma::FromStandard(double w) const {
    // The true value rounded, beyond 1e99 too; an inverse that gave no
    // value (the 1e99 of a NaN probability) stays the overflow value.
    return w < kOverflow ? Location() + Scale() * w : kOverflow;
}

// The percentile of the lower-tail probability p: beta w, through ln w where
// w is subnormal (its digits gone from w itself) so that a scale far above 1
// keeps them.
double uCF_Gamma::FromLowerTail(double p) const {
    const GammaInverse r = InverseIncompleteGammaPWithLog(p, Shape(), m_logGammaShape);
    if (r.x < std::numeric_limits<double>::min() && std::isfinite(r.lnX))
        return Location() + ScaledExpOfPair(Scale(), LogPair{r.lnX, r.lnXLo});
    return FromStandard(r.x);
}

// Each percentile inverts the smaller of the two tails, so that the
// inverse's 1e-8 is relative to the tail the percentile lies in.
double uCF_Gamma::Quantile(double p) const {
    if (p <= 0.0) return Location();
    if (p >= 1.0) return kUnbounded;
    return p <= 0.5 ? FromLowerTail(p)
                    : FromStandard(InverseIncompleteGammaQ(1.0 - p, Shape(), m_logGammaShape));
}

double uCF_Gamma::UpperQuantile(double p) const {
    if (p <= 0.0) return kUnbounded;
    if (p >= 1.0) return Location();
    return p >= 0.5 ? FromLowerTail(1.0 - p)
                    : FromStandard(InverseIncompleteGammaQ(p, Shape(), m_logGammaShape));
}

void uCF_Gamma::Moments(int flags[4], double values[4]) const {
    const double beta = Scale(), alpha = Shape();
    GivenMoments(flags, values, Location() + alpha * beta, alpha * beta * beta, 2.0 / std::sqrt(alpha),
                 6.0 / alpha);
    // Only parameters far beyond any fit make a moment overflow.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(values[i]) < kOverflow)) flags[i] = kMomentUnavailable;
}

void uCF_Gamma::DensityShape(int* count, DensityPiece pieces[]) const {
    DensityShapeByShape(Shape(), (Shape() - 1.0) * Scale() + Location(), count, pieces);
}

void uCF_Gamma::GenerateVariates(int n, double out[], int stream) const {
    // A value of 1e99 or more in size is drawn again.
    const auto draw = [&] { return Location() + Scale() * RandGamma(Shape(), stream); };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

void uCF_Gamma::LogLikelihood(const uCSample& sample) {
    const double gamma = Location(), beta = Scale(), alpha = Shape();
    const double n = sample.m_realCount;
    const double logBeta = std::log(beta);
    if (m_saddle) {
        // Each value's log-density in the saddle point form, which keeps its
        // digits where (alpha - 1) times the mean logarithm and ln
        // Gamma(alpha) are 1e9 apiece (shapes to 1e8); a value at or below
        // the location, or beyond 1e99 scales, by the plain form.
        CompensatedSum sum;
        for (int i = 0; i < sample.m_nCount; ++i) {
            const double d = sample.m_pValues[i] - gamma, z = d / beta;
            if (z > 0.0 && z < kUnbounded) {
                sum.Add(m_saddleFactor - DevianceTerm(m_exponent, z));
            } else {
                const double logD = d > 0.0 ? std::log(d) : -kExpLimit;
                sum.Add(m_exponent * (logD - logBeta) - z - logBeta - m_logGammaShape);
            }
        }
        SetMeanLogLikelihood(sum.Value() / n);
        return;
    }
    CompensatedSum sumLog;
    for (int i = 0; i < sample.m_nCount; ++i) {
        const double d = sample.m_pValues[i] - gamma;
        sumLog.Add(d > 0.0 ? std::log(d) : -kExpLimit);
    }
    SetMeanLogLikelihood((alpha - 1.0) * (sumLog.Value() / n) - (sample.m_mean - gamma) / beta -
                         alpha * logBeta - m_logGammaShape);
}

int uCF_Gamma::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    const double gamma = values[0];
    double beta = values[1], alpha = values[2];
    const bool scaleEstimated = status[1] == kStatusEstimate, shapeEstimated = status[2] == kStatusEstimate;
    // The mean distance from the location sets the scale; data that do not
    // lie above the location on average leave none.
    const double excess = sample.m_mean - gamma;
    if (scaleEstimated && !(excess > 0.0)) return FitResult::NotEstimableData;
    if (shapeEstimated) {
        if (scaleEstimated) {
            if (GammaShapeMle(&alpha, ShapeEquationSide(sample, gamma, excess)) != 0)
                return FitResult::NotEstimableData;
            beta = excess / alpha;
        } else {
            alpha = InverseDigamma(MeanLogDistance(sample, gamma) - std::log(beta));
        }
    } else if (scaleEstimated) {
        beta = excess / alpha;
    }
    StoreFitted(status, gamma, {beta, alpha});
    return FitResult::Fitted;
}

int uCF_Gamma::CheckFit(const uCSample& sample) const {
    return CheckFitCause(sample).value == 0 ? FitResult::Fitted : FitResult::NumericallyDifficult;
}

StringId uCF_Gamma::CheckFitCause(const uCSample& sample) const {
    const double alpha = Shape();
    if (alpha > kLargestGammaShape) return kShapeBeyondDigitsReason;
    if (Scale() <= kTinyPositive) return kTinyScaleReason;
    if (sample.m_nCount < 1) return StringId{};
    const double u = (sample.m_max - Location()) / Scale();
    if (u > kExpLimit && alpha * std::log(u) - LogGamma(alpha + 1.0) - u < -kExpLimit)
        return kLargestValueBeyondTailReason;
    return StringId{};
}

int uCF_Gamma::FillIntervals(IntervalFrame& f) const {
    const double n = f.n;
    const double gamma = Location(), beta = Scale(), alpha = Shape();
    const double excess = f.sample.m_mean - gamma;
    const int rest = f.AfterFirst();
    GammaTypeAsymptoticIntervals(rest, beta, alpha, n, -1.0, f.methods, &f.covariance);
    switch (rest) {
    case ParamBit::Second | ParamBit::Third: {
        // The shape from the distribution of n (ln mean - mean ln), matched
        // by a gamma; an end that cannot be found stays open.
        f.kinds[2] = kIntervalApproximate;
        const double c = n * ShapeEquationSide(f.sample, gamma, excess);
        double lower = f.intervals[2].lower, upper = f.intervals[2].upper;
        GammaShapeInterval(c, n, alpha, f.pLow, f.pHigh, &lower, &upper);
        f.intervals[2].lower = lower;
        f.intervals[2].upper = upper;
        break;
    }
    case ParamBit::Second:
        // The sum of the distances is gamma with shape n alpha and scale beta.
        if (const int r = ExactScaleInterval(f, 1, n * excess, n * alpha); r != IntervalResult::Done)
            return r;
        f.covariance.v[1][1] = ScaledVariance(1.0 / alpha, beta, n);
        break;
    default:
        break;
    }
    return IntervalResult::Done;
}

// ---------------------------------------------------------------- uCF_Erlang

uCF_Erlang::uCF_Erlang() {
    SetFamily(FamilyCode::Erlang, kLayout);
}

std::unique_ptr<uCModel> uCF_Erlang::NewModel() {
    return std::make_unique<uCF_Erlang>();
}

bool uCF_Erlang::AcceptsParameter(int i, double value) const {
    if (i == 2) return IsValidScale(value) && value >= 1.0 && value == std::floor(value);
    return uCF_Gamma::AcceptsParameter(i, value);
}

int uCF_Erlang::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    if (const int r = uCF_Gamma::FitAtLocation(sample, status, values);
        r != FitResult::Fitted || status[2] != kStatusEstimate)
        return r;
    // The real maximum-likelihood shape, then the likelier whole number.
    // With the mean log-likelihood (k - 1) m - excess/b_k - k ln b_k -
    // ln Gamma(k), the gain from kf to kf + 1 is (kf + 1) ln(1 + 1/kf) - 1 - y
    // with the scale estimated (b_k = excess/k; y = ln(excess) - m, the
    // shape equation's side) and m - ln(b kf) with it given: taken as these
    // differences, for the two likelihoods themselves agree to 1e-16
    // relative at shapes of 1e7 and more.
    const double gamma = values[0], alpha = Shape();
    const bool scaleEstimated = status[1] == kStatusEstimate;
    const double excess = sample.m_mean - gamma;
    const auto scaleFor = [&](double k) { return scaleEstimated ? excess / k : values[1]; };
    const double kf = std::floor(alpha), kc = std::ceil(alpha);
    bool lower = false;
    if (kf > 0.0 && kf != kc) {
        const double gain = scaleEstimated ? NextShapeGain(kf) - ShapeEquationSide(sample, gamma, excess)
                                           : MeanLogDistance(sample, gamma) - std::log(values[1] * kf);
        lower = gain < 0.0;
    }
    const double k = lower ? kf : kc;
    StoreParameter(1, Status(1), scaleFor(k));
    StoreParameter(2, kStatusML, k);
    return FitResult::Fitted;
}

std::optional<double> uCF_Erlang::LocationObjective(const uCSample& sample, double t, double k) {
    const int status[kMaxParameters] = {kStatusDefault, kStatusEstimate, kStatusDefault, 0};
    const double values[kMaxParameters] = {t, 0.0, k, 0.0};
    double fit = 0.0;
    if (EvaluateTrialFit(sample, FamilyCode::Erlang, status, values, &fit) != 0) return std::nullopt;
    return fit;
}

int uCF_Erlang::SearchLocationForShape(const uCSample& sample, double k, double* location,
                                       double* objective) {
    double lo = 0.0, hi = 0.0;
    const double x1 = sample.m_min;
    // Positive data that the location search looks below by their spread
    // (LocationSearchBracket) are searched so here too: the shapes tried
    // come from a gamma fitted by that search.
    if (x1 > 0.0 && !FarAboveZero(sample, kLocationSearchGapShare)) {
        hi = kShapeSearchTop * x1;
    } else {
        const double range = sample.m_max - x1;
        hi = x1 - 0.00005 * range;
        lo = hi - 3.0 * range;
    }
    const SearchObjective f = [&](double t) { return LocationObjective(sample, t, k); };
    return GoldenSectionMinimize(lo, hi, kShapeSearchTolerance, f, location, nullptr, objective) != 0
               ? FitResult::NotEstimable
               : FitResult::Fitted;
}

int uCF_Erlang::SearchLocation(const uCSample& sample, int status[], double values[], int st[], double v[],
                               double* location) {
    if (st[2] != kStatusEstimate) return uCF_Gamma::SearchLocation(sample, status, values, st, v, location);

    // The real shape's interval from a gamma fitted with everything estimated.
    double lower = 0.0, estimate = 0.0, upper = 0.0;
    {
        std::unique_ptr<uCModel> trial = CreateModel(FamilyCode::Gamma);
        if (!trial) return FitResult::NotEstimable;
        int trialStatus[kMaxParameters] = {};
        double trialValues[kMaxParameters] = {};
        if (trial->Estimate(sample, trialStatus, trialValues) != FitResult::Fitted)
            return FitResult::NotEstimable;
        int count = 0, kinds[kMaxParameters] = {}, methods[kMaxParameters] = {};
        ParameterInterval intervals[kMaxParameters];
        CovarianceMatrix covariance;
        if (trial->ParameterIntervals(sample, &count, kinds, intervals, methods, &covariance, 90.0) !=
            IntervalResult::Done)
            return FitResult::NotEstimable;
        lower = intervals[2].lower;
        estimate = intervals[2].estimate;
        upper = intervals[2].upper;
    }

    // At most five whole shapes either side of the rounded estimate.
    const double mid = std::floor(estimate + 0.5);
    double lo = std::max(std::floor(lower), 1.0);
    if (mid - lo > 5.0) lo = mid - 5.0;
    double hi = std::ceil(upper);
    if (hi - mid > 5.0) hi = mid + 5.0;

    // The shapes' searches are independent: they run on the engine's
    // threads, and their results are compared in shape order as before.
    struct ShapeSearch {
        double k = 0.0, t = 0.0, objective = 0.0;
        int result = FitResult::NotEstimable;
    };
    std::vector<ShapeSearch> searches;
    for (double k = lo; k <= hi; k += 1.0)
        searches.push_back(ShapeSearch{k});
    double best = kNoCandidate;
    bool found = false;
    bool failed = false;
    const auto search = [&](int i) {
        ShapeSearch& s = searches[static_cast<std::size_t>(i)];
        s.result = SearchLocationForShape(sample, s.k, &s.t, &s.objective);
    };
    const auto take = [&](int i) {
        const ShapeSearch& s = searches[static_cast<std::size_t>(i)];
        if (s.result != FitResult::Fitted) {
            failed = true;
            return false;
        }
        if (s.objective < best) {
            best = s.objective;
            *location = s.t;
            v[2] = s.k;
            found = true;
        }
        return true;
    };
    const int count = static_cast<int>(searches.size());
    if (const int threads = EngineThreadsFor(sample.m_nCount); threads > 1) {
        RunOrderedTasks(count, threads, {}, search, take);
    } else {
        // Inside a piece of a run (a candidate of the automated fitting, a
        // batch's data set), or below the size from which a fit's work is
        // spread: each shape's search is some fifty whole fits, long enough
        // to pay for a thread, so the engine threads idle meanwhile take
        // shapes from the end while this one works from the start.
        RunPiecesOnIdleThreads(count, search);
        for (int i = 0; i < count && take(i); ++i) {
        }
    }
    if (failed) return FitResult::NotEstimable;
    // No whole shape fitted well enough to be taken: not estimable.
    if (!found) return FitResult::NotEstimable;
    st[2] = kStatusOPT;
    status[2] = kStatusOPT;
    return FitResult::Fitted;
}

int uCF_Erlang::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                   ParameterInterval intervals[], int methods[], CovarianceMatrix* covariance,
                                   double level) const {
    const int r = IntervalsForMask(sample, StoredParameterMask(*this) & ~ParamBit::Third, count, kinds,
                                   intervals, methods, covariance, level);
    if (r == IntervalResult::Done && IsEstimatedStatus(Status(2))) kinds[2] = kIntervalAssumed;
    return r;
}

// ---------------------------------------------------------------- uCF_Chi_Square

uCF_Chi_Square::uCF_Chi_Square() {
    SetFamily(FamilyCode::ChiSquare, kChiSquareLayout);
}

std::unique_ptr<uCModel> uCF_Chi_Square::NewModel() {
    return std::make_unique<uCF_Chi_Square>();
}

bool uCF_Chi_Square::AcceptsStoredParameters(const int status[], const double values[]) const {
    return values[1] == 2.0 && status[1] == kStatusKnown &&
           uCF_Gamma::AcceptsStoredParameters(status, values);
}

int uCF_Chi_Square::ParameterIntervals(const uCSample&, int*, int[], ParameterInterval[], int[],
                                       CovarianceMatrix*, double) const {
    return StoredParameterMask(*this) == 0 ? IntervalResult::NothingEstimated : IntervalResult::NotAvailable;
}

} // namespace kv
