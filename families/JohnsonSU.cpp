#include "families/JohnsonSU.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>
#include <vector>

#include "core/DistributionFunctions.h"
#include "core/EngineContext.h"
#include "core/FarPercentiles.h"
#include "core/FitStatistics.h"
#include "core/LocationSearch.h"
#include "core/ModelFactory.h"
#include "core/NormalAtSample.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/WorkBuffer.h"
#include "core/fast/AsinhArguments.h"
#include "core/fast/LogMany.h"
#include "families/CriticalValueKit.h"
#include "families/GuardKit.h"

namespace kv {

namespace {

constexpr double kModeFloor = 9.999999999999999e-85;

// The causes of the fit's refusals.
constexpr StringId kNoShapesReason = 90760_sid;
constexpr StringId kSearchFailedReason = 90761_sid;
constexpr StringId kQuickFitAllFourReason = 90762_sid;

// The mean m of y = asinh((x - xi)/lambda) over the data set and the mean
// square var of y - m (AsinhLogSums, then AsinhCentredSquares over the y:
// four partial sums by value index mod 4, a fixed order, the same on every
// path); u[], when given, receives each value's y.  The squares are summed
// about the mean: far from the data set (the lognormal limits' ridges, which
// the searches climb) the y lie within 1e-6 of their size of each other,
// and the mean square less m^2 kept three digits of var (delta 0.27% off
// at a location 77 scales beyond sb_c's values).
void AsinhMoments(const uCSample& sample, double xi, double lambda, double* m, double* var,
                  double u[] = nullptr) {
    std::optional<WorkBuffer<double>> own;
    if (!u) u = own.emplace(static_cast<std::size_t>(sample.m_nCount)).data();
    const AsinhSums sums = AsinhLogSums(sample.m_pValues, sample.m_nCount, xi, lambda, u);
    *m = sums.sum / sample.m_realCount;
    *var = AsinhCentredSquares(sample.m_nCount, u, *m) / sample.m_realCount;
}

// The shapes asked for (eg: gamma, ed: delta) from the asinh mean m and the
// mean square var about it, the others kept; false when the moments give
// none.
bool ShapesFromMoments(double m, double var, bool eg, bool ed, double* gamma, double* delta) {
    if (eg && ed) {
        if (!(var > 0.0)) return false;
        *delta = 1.0 / std::sqrt(var);
        *gamma = -*delta * m;
    } else if (ed) {
        // The mean square of y itself (no cancellation: both terms >= 0).
        const double s = var + m * m;
        if (!(s > 0.0)) return false;
        *delta = (std::sqrt(*gamma * *gamma * m * m + 4.0 * s) - *gamma * m) / (2.0 * s);
    } else {
        *gamma = -*delta * m;
    }
    return std::isfinite(*gamma) && std::isfinite(*delta) && *delta > 0.0;
}

// One trial of the location-scale search: the A² of the fit that
// EstimateGivenLocation makes at (xi, lambda) with the shapes' statuses and
// values st[2..3], v[2..3], the same value that fitting a model and taking F
// over the data set would give.  The asinh values serve both the shapes and
// F: u[] (n entries) holds them, then F in their place.  Nothing when the
// fit fails.
std::optional<double> TrialStatistic(const uCSample& sample, double xi, double lambda, const int st[],
                                     const double v[], double u[]) {
    if (sample.m_nCount < 1 || !IsValidLocation(xi) || !IsValidScale(lambda)) return std::nullopt;
    double gamma = v[2], delta = v[3];
    double m = 0.0, var = 0.0;
    AsinhMoments(sample, xi, lambda, &m, &var, u);
    const bool eg = st[2] == kStatusEstimate, ed = st[3] == kStatusEstimate;
    if ((eg || ed) && !ShapesFromMoments(m, var, eg, ed, &gamma, &delta)) return std::nullopt;
    NormalCdfOfAffineMany(u, sample.m_nCount, gamma, delta, u);
    return AdStatisticFromF(sample, u);
}

// ln sqrt(v^2 + 1), even in v to the bit, without overflow of v^2 (ln|v|
// from the size where SignedArcSinh takes it).
double LogRootOnePlusSquare(double v) {
    const double a = std::fabs(v);
    return a >= kArcSinhLarge ? std::log(a) : std::log(std::sqrt(a * a + 1.0));
}

// xi + lambda sinh(k), with the sentinels beyond the exponent bound.
double FromStandard(double xi, double lambda, double k) {
    // Beyond |k| = 700 sinh k is e^|k|/2 to the last bit, formed so that
    // lambda sinh k is the true value rounded (infinity beyond the doubles).
    constexpr double kSinhRange = 700.0;
    if (std::fabs(k) <= kSinhRange) return xi + lambda * std::sinh(k);
    return xi + std::copysign(ScaledExp(lambda, std::fabs(k) - std::numbers::ln2), k);
}

// +1 when the data set's upper half is the wider, -1 when its lower half
// is: the fourths, then the eighths, then the extremes about the median
// decide, each difference exactly negated for the negated data set.  A data
// set symmetric in all three gives +1.
double Orientation(const uCSample& sample) {
    const double* L = sample.m_letterValues;
    const double med = sample.m_median;
    const double pairs[3][2] = {
        {L[3] - med, med - L[1]}, {L[4] - med, med - L[0]}, {sample.m_max - med, med - sample.m_min}};
    for (const auto& p : pairs)
        if (p[0] != p[1]) return p[0] > p[1] ? 1.0 : -1.0;
    return 1.0;
}

// The mean log-likelihood at xi = xi0 + a lambda0 and lambda = e^t with the
// shapes at their maximum there (the asinh moments about their mean, two
// passes), ln delta - ln lambda - ln sqrt(2 pi) - 1/2 - mean ln sqrt(v^2 +
// 1), and its slope in a and t, from the sums of AsinhProfileValueSums and
// AsinhProfileSlopeSums (the engine's lanes).  With V the variance of the y,
// c = sqrt(v^2 + 1) and w = v/c: d/da = (lambda0/lambda) (mean (y - m)/c / V
// + mean w/c), d/dt = mean (y - m) w / V - 1 + mean w^2.  A point has no
// value when the shapes do not exist, and none either (as a point refused)
// when its value or its slope is not finite.  The value comes first: a trial
// of the ascent that does not gain enough is refused on it alone, and the
// slope's sums (a third pass, with three divisions a value) are taken only
// for the points the ascent keeps, from the work memory the value left.  The
// point whose slope was taken last is kept, sums and all: an ascent started
// again where the last one ended (the same location and scale to the bit)
// takes it without a pass over the values.  The same bits as one pass of
// AsinhProfileSums at every point.
struct ProfilePoint {
    double value = 0.0;
    std::array<double, 2> slope = {};
};
class ProfileLikelihood {
public:
    explicit ProfileLikelihood(const uCSample& sample) : sample_(sample) {}

    // The value at (a, t) from (xi0, lambda0), or nothing.
    std::optional<ProfilePoint> Value(double xi0, double lambda0, const std::array<double, 2>& at) {
        const double xi = xi0 + at[0] * lambda0, lambda = std::exp(at[1]);
        if (!IsValidLocation(xi) || !IsValidScale(lambda)) return std::nullopt;
        lambda0_ = lambda0;
        if (kept_ && SameBits(xi, keptXi_) && SameBits(lambda, keptLambda_)) {
            last_ = keptSums_;
            slopeTaken_ = true;
        } else {
            y_.resize(3 * static_cast<std::size_t>(sample_.m_nCount));
            last_ = AsinhProfileValueSums(sample_.m_pValues, sample_.m_nCount, xi, lambda, y_.data());
            slopeTaken_ = false;
        }
        xi_ = xi;
        lambda_ = lambda;
        const double var = last_.centredSquares / sample_.m_realCount;
        if (!(var > 0.0) || !std::isfinite(var)) return std::nullopt;
        ProfilePoint p;
        p.value = -0.5 * std::log(var) - std::log(lambda) - kLogRootTwoPi - 0.5 -
                  last_.logRoots / sample_.m_realCount;
        if (!std::isfinite(p.value)) return std::nullopt;
        return p;
    }

    // The slope of the point Value gave last (p); false when it is not
    // finite.
    bool Slope(ProfilePoint* p) {
        if (!slopeTaken_) {
            AsinhProfileSlopeSums(sample_.m_nCount, y_.data(), &last_);
            slopeTaken_ = true;
        }
        kept_ = true;
        keptXi_ = xi_;
        keptLambda_ = lambda_;
        keptSums_ = last_;
        const double n = sample_.m_realCount;
        const double var = last_.centredSquares / n;
        p->slope[0] = lambda0_ / lambda_ * (last_.centredOverRoot / n / var + last_.slopeOverRoot / n);
        p->slope[1] = last_.centredTimesSlope / n / var - 1.0 + last_.slopeSquares / n;
        return std::isfinite(p->slope[0]) && std::isfinite(p->slope[1]);
    }

    // Value and slope.
    std::optional<ProfilePoint> Point(double xi0, double lambda0, const std::array<double, 2>& at) {
        std::optional<ProfilePoint> p = Value(xi0, lambda0, at);
        if (p && !Slope(&*p)) p.reset();
        return p;
    }

private:
    static bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    const uCSample& sample_;
    std::vector<double> y_;
    AsinhProfile last_, keptSums_;
    double xi_ = 0.0, lambda_ = 0.0, lambda0_ = 0.0, keptXi_ = 0.0, keptLambda_ = 0.0;
    bool slopeTaken_ = false, kept_ = false;
};

// The gain a step of the ascent must promise, relative to the mean
// log-likelihood, for the ascent to go on: of the quick fit, which is the
// maximum, and of the start of High precision's search around it, which
// seeks the least A² there.  Both go to 1e-14: on heavy (lognormal-like)
// data the maximum lies on a ridge towards a vanishing scale along which A²
// still moves in its sixth digit, and a start stopped at 1e-10 lies too far
// up that ridge for the search's one unit of ln lambda to reach the least A²
// (5,000 lognormal values: 2.9e-6 above the A² at the maximum).
constexpr double kLikelihoodTolerance = 1e-14;
constexpr double kStartTolerance = 1e-14;

// Steps of one ascent, the halvings of one step's length, and the ascents
// made, each started again at the best point of the one before with its
// location and scale as the units of a and t: towards a vanishing scale
// (lognormal-like data) the location's slope grows as 1/lambda, and the
// curvature a step has measured no longer holds.
constexpr int kAscentSteps = 200;
constexpr int kStepHalvings = 30;
constexpr int kAscentRestarts = 8;

// Towards an unbounded scale (data no heavier than the normal, whose
// supremum is the normal the family approaches) the likelihood rises to its
// limit like L - C e^(-2 ln lambda): each quasi-Newton step there gains some
// 0.72 of what its slope promises (0.5 next to an inside maximum), moves
// ln lambda by 0.2 to 0.35 and the location by a few hundredths of the
// scale, halving what is left, so the ascent took some 30 steps of three
// passes over the values to reach its tolerance.  After kRidgeSteps such
// steps in a row (the whole step taken, the location's move at most
// kRidgeDrift of that of ln lambda, which grows, and kRidgeGain to
// kRidgeGainTop of the promise gained) a step is doubled while the doubled
// one gains more, kStepDoublings times at most: the quick fit of 10^5
// normal values takes 10 ms in place of 21, and High precision's (whose
// search starts from this ascent as well) 18 in place of 22, with the same
// A² (within 1e-13 on the projects' data sets; 2e-3 lower on one where the
// scalar path had stopped short of the vector path's).  Elsewhere the plain steps
// stay: next to an inside maximum, and on the lognormal limits' ridges,
// whose location moves with the scale (narrow in it towards a vanishing
// scale; towards an unbounded one the location runs off beside the scale).
constexpr int kRidgeSteps = 3;
constexpr double kRidgeGain = 0.65, kRidgeGainTop = 0.8, kRidgeDrift = 0.1;
constexpr int kStepDoublings = 6;

// A large data set (more than 4 kGridPicks values) stands in for itself by
// kGridPicks + 32 of its sorted values: the 16 nearest each end and every so
// many between, which keep its quantiles, its extremes and its ties at the
// ends; nothing for a smaller one.
constexpr int kGridPicks = 1024;
std::vector<double> GridPicks(const uCSample& sample) {
    const int n = sample.m_nCount;
    std::vector<double> picks;
    if (n <= 4 * kGridPicks) return picks;
    const double* const x = sample.m_pValues;
    picks.reserve(static_cast<std::size_t>(kGridPicks) + 32);
    picks.assign(x, x + 16);
    for (int i = 1; i < kGridPicks; ++i)
        picks.push_back(x[16 + static_cast<std::int64_t>(i) * (n - 32) / kGridPicks]);
    picks.insert(picks.end(), x + n - 16, x + n);
    return picks;
}

// The maximum of the likelihood over location and scale (the shapes at their
// maximum for each pair) by a quasi-Newton ascent (BFGS, the slope exact,
// each step halved until it gains what its slope promises in part, Armijo)
// on a = (xi - xi0)/lambda0 and t = ln lambda from the start (xi0, lambda0),
// t kept inside (tLow, tHigh); the scale of a moves with the point whenever
// lambda has moved by a factor e.  It stops when a step promises no more
// than tolerance of the value (the slope along the step times its length: at
// a maximum the gain left is half of that), when its steps move the point by
// less than 1e-12 of it, when no step length gains, or after kAscentSteps
// steps, with its best point.  kept carries the curvature measured from one
// ascent to the next started where it ended.  False when the start itself
// gives no shapes, or when Cancel was heard.
using Curvature = std::array<std::array<double, 2>, 2>;
bool MaximiseLikelihoodFrom(ProfileLikelihood& profile, double xi0, double lambda0, double tLow, double tHigh,
                            double tolerance, double* xi, double* lambda, double* value, Curvature* kept) {
    const auto f = [&](const std::array<double, 2>& at) -> std::optional<ProfilePoint> {
        if (!(at[1] > tLow && at[1] < tHigh)) return std::nullopt;
        return profile.Value(xi0, lambda0, at);
    };
    std::array<double, 2> x = {0.0, std::log(lambda0)};
    std::optional<ProfilePoint> here = f(x);
    if (here && !profile.Slope(&*here)) here.reset();
    if (!here) return false;
    // H: the inverse of the negated curvature, as the steps have measured it;
    // at first a multiple of the identity that makes the first step 0.5 long.
    using Matrix = Curvature;
    const auto identityFor = [](const std::array<double, 2>& g) {
        const double norm = std::hypot(g[0], g[1]);
        const double k = norm > 0.0 ? 0.5 / norm : 1.0;
        return Matrix{{{k, 0.0}, {0.0, k}}};
    };
    Matrix H = identityFor(here->slope);
    bool fresh = true;
    if (kept && (*kept)[0][0] > 0.0) {
        H = *kept;
        fresh = false;
    }
    int ridgeSteps = 0;
    for (int step = 0; step < kAscentSteps; ++step) {
        // Each step passes over the data set a few times: Cancel is heard
        // here, and a cancelled maximisation gives no point.
        if (CancelRequested()) return false;
        const std::array<double, 2>& g = here->slope;
        std::array<double, 2> d = {H[0][0] * g[0] + H[0][1] * g[1], H[1][0] * g[0] + H[1][1] * g[1]};
        double promise = g[0] * d[0] + g[1] * d[1];
        if (!(promise > 0.0) && !fresh) {
            H = identityFor(g);
            fresh = true;
            d = {H[0][0] * g[0], H[1][1] * g[1]};
            promise = g[0] * d[0] + g[1] * d[1];
        }
        if (!(promise > tolerance * (1.0 + std::fabs(here->value)))) break;
        std::optional<ProfilePoint> there;
        std::array<double, 2> xn = x;
        double length = 1.0;
        const double reach = 1e-12 * (1.0 + std::fabs(x[0]) + std::fabs(x[1]));
        for (int h = 0; h < kStepHalvings && length * (std::fabs(d[0]) + std::fabs(d[1])) > reach;
             ++h, length /= 2.0) {
            xn = {x[0] + length * d[0], x[1] + length * d[1]};
            there = f(xn);
            if (there && there->value >= here->value + 1e-4 * length * promise && profile.Slope(&*there))
                break;
            there.reset();
        }
        const double gain = there ? there->value - here->value : 0.0;
        const bool ridge = there && length == 1.0 && d[1] > 0.0 && std::fabs(d[0]) <= kRidgeDrift * d[1] &&
                           gain >= kRidgeGain * promise && gain <= kRidgeGainTop * promise;
        ridgeSteps = ridge ? ridgeSteps + 1 : 0;
        for (int k = 0; ridgeSteps >= kRidgeSteps && k < kStepDoublings; ++k) {
            const std::array<double, 2> xl = {x[0] + 2.0 * length * d[0], x[1] + 2.0 * length * d[1]};
            std::optional<ProfilePoint> longer = f(xl);
            if (!longer || !(longer->value > there->value) || !profile.Slope(&*longer)) break;
            there = longer;
            xn = xl;
            length *= 2.0;
        }
        if (!there) {
            // No length gains: the curvature measured may mislead; once more
            // along the slope itself, else this is the maximum to rounding.
            if (fresh) break;
            H = identityFor(g);
            fresh = true;
            continue;
        }
        const std::array<double, 2> sv = {xn[0] - x[0], xn[1] - x[1]};
        // The change of the negated slope, whose product with the step is
        // positive where the likelihood curves down.
        const std::array<double, 2> yv = {g[0] - there->slope[0], g[1] - there->slope[1]};
        const double sy = sv[0] * yv[0] + sv[1] * yv[1];
        if (sy > 0.0 && std::isfinite(sy)) {
            if (fresh) {
                const double k = sy / (yv[0] * yv[0] + yv[1] * yv[1]);
                H = Matrix{{{k, 0.0}, {0.0, k}}};
            }
            // H <- (I - r s y') H (I - r y s') + r s s', r = 1/(s'y).
            const double r = 1.0 / sy;
            const std::array<double, 2> Hy = {H[0][0] * yv[0] + H[0][1] * yv[1],
                                              H[1][0] * yv[0] + H[1][1] * yv[1]};
            const double yHy = yv[0] * Hy[0] + yv[1] * Hy[1];
            for (std::size_t i = 0; i < 2; ++i)
                for (std::size_t j = 0; j < 2; ++j)
                    H[i][j] += -r * (Hy[i] * sv[j] + sv[i] * Hy[j]) + (r * r * yHy + r) * sv[i] * sv[j];
            fresh = false;
        }
        x = xn;
        here = there;
        if (std::fabs(x[1] - std::log(lambda0)) > 1.0) {
            // The scale has moved by more than a factor e: a in units of
            // the present scale again, from the present location (the
            // point itself unchanged), the slope and H carried over.
            const double k = lambda0 / std::exp(x[1]);
            xi0 += x[0] * lambda0;
            lambda0 = std::exp(x[1]);
            x[0] = 0.0;
            here->slope[0] /= k;
            H = Matrix{{{H[0][0] * k * k, H[0][1] * k}, {H[1][0] * k, H[1][1]}}};
        }
        if (std::fabs(sv[0]) + std::fabs(sv[1]) <= reach) break;
    }
    *xi = xi0 + x[0] * lambda0;
    *lambda = std::exp(x[1]);
    *value = here->value;
    if (kept) {
        // In the units of the next ascent, which starts here: a in lambda.
        const double k = lambda0 / *lambda;
        *kept = fresh ? Curvature{} : Curvature{{{H[0][0] * k * k, H[0][1] * k}, {H[1][0] * k, H[1][1]}}};
    }
    return true;
}

// The three-parameter lognormal the Johnson SU approaches as its scale
// vanishes with its location held: with the threshold theta a distance D =
// e^u below the least value (side +1) or above the greatest (side -1), each
// value at e = delta/D beyond it (delta its distance from that end, exact for
// values near it), and z = ln(1 + e) = ln |x - theta| - ln D, the profile of
// the Johnson SU at location theta tends to L(u) = -ln sd(z) - ln D - mean z
// - ln sqrt(2 pi) - 1/2, the lognormal's mean log-likelihood with its shapes
// at their maximum.  z is ln(1 + e) to a few units of its own last place
// (the logarithm of the rounded 1 + e scaled by e over its excess, one
// logarithm by LogMany), so that the z about their mean keep their digits
// when D is far beyond the values' spread; with r = e/(1 + e), dL/du = mean
// (z - m) r / V - 1 + mean r, V the variance of the z about their mean m.
// Nothing where the z do not vary.
struct ThresholdPoint {
    double value = 0.0, slope = 0.0; // L and dL/du
};
struct ThresholdWork {
    std::vector<double> e, onePlus, z;
};
std::optional<ThresholdPoint> ThresholdLimit(const double x[], int n, double end, int side, double u,
                                             ThresholdWork& w) {
    const auto k = static_cast<std::size_t>(n);
    const double D = std::exp(u);
    w.e.resize(k);
    w.onePlus.resize(k);
    w.z.resize(k);
    ThresholdDistancesMany(x, n, end, side, D, w.e.data(), w.onePlus.data());
    if (!std::isfinite(w.onePlus[side > 0 ? k - 1 : 0])) return std::nullopt;
    LogMany(w.onePlus.data(), w.z.data(), n);
    // z, and e turned into r (the engine's lanes), then their sums in one
    // chain each.
    ThresholdLogsMany(w.e.data(), w.onePlus.data(), w.z.data(), n);
    double sz = 0.0, sr = 0.0;
    for (std::size_t i = 0; i < k; ++i) {
        sz += w.z[i];
        sr += w.e[i];
    }
    const double rn = static_cast<double>(n), m = sz / rn;
    double sv = 0.0, sc = 0.0;
    for (std::size_t i = 0; i < k; ++i) {
        const double c = w.z[i] - m;
        sv += c * c;
        sc += c * w.e[i];
    }
    const double V = sv / rn;
    if (!(V > 0.0) || !std::isfinite(V)) return std::nullopt;
    ThresholdPoint p;
    p.value = -0.5 * std::log(V) - u - m - kLogRootTwoPi - 0.5;
    p.slope = (sc / rn) / V - 1.0 + sr / rn;
    if (!std::isfinite(p.value) || !std::isfinite(p.slope)) return std::nullopt;
    return p;
}

// The greatest L of ThresholdLimit over the threshold's distance D: the best
// of a grid on ln D of step 3 (on kGridPicks of the values of a large data
// set) from 2^-50 of the end's magnitude (of the range where the end is 0: a
// few units of its last place) to e^10 times the range, or from e^-24 times
// the range where the end value is tied, whose likelihood grows without
// bound as D goes to 0 (a spike at the tie, no fit); then the root of the
// slope between the best point's neighbours (kLimitSteps steps at most).
// False when no point gives L, or on Cancel.
constexpr int kLimitSteps = 40;
bool BestThreshold(const uCSample& sample, int side, double* theta, double* value) {
    const double R = sample.m_max - sample.m_min;
    if (!(R > 0.0) || !std::isfinite(R)) return false;
    const double end = side > 0 ? sample.m_min : sample.m_max;
    const int n = sample.m_nCount;
    const bool tied = n > 1 && (side > 0 ? sample.m_pValues[1] == end : sample.m_pValues[n - 2] == end);
    const double uLow = tied ? std::log(R) - 24.0
                             : std::log(std::fabs(end) > 0.0 ? std::fabs(end) : R) - 50.0 * std::numbers::ln2;
    const double uHigh = std::log(R) + 10.0, kStep = 3.0;
    ThresholdWork work;
    const double* const x = sample.m_pValues;
    // The grid on the picks of a large data set (GridPicks), which place the
    // bracket; the bracket's ends and the search in it take every value.
    const std::vector<double> picks = GridPicks(sample);
    const double* const gx = picks.empty() ? x : picks.data();
    const int gn = picks.empty() ? n : static_cast<int>(picks.size());
    double bestU = 0.0;
    std::optional<ThresholdPoint> best;
    for (double u = uLow; u <= uHigh; u += kStep) {
        if (CancelRequested()) return false;
        const std::optional<ThresholdPoint> p = ThresholdLimit(gx, gn, end, side, u, work);
        if (p && (!best || p->value > best->value)) {
            best = p;
            bestU = u;
        }
    }
    if (!best) return false;
    best = ThresholdLimit(x, n, end, side, bestU, work);
    if (!best) return false;
    double lo = bestU - kStep, hi = bestU + kStep;
    const std::optional<ThresholdPoint> pl = ThresholdLimit(x, n, end, side, lo, work);
    const std::optional<ThresholdPoint> ph = ThresholdLimit(x, n, end, side, hi, work);
    if (pl && ph && pl->slope > 0.0 && ph->slope < 0.0) {
        // Regula falsi, the Illinois way (the end kept twice has its slope
        // halved), bisecting where a step shrank the bracket slowly; it stops
        // when the slopes at the bracket's ends times its width bound what
        // the maximum inside can still add below the likelihood's tolerance
        // (the threshold itself then within some 1e-4 of its distance: the
        // limit is flat there).
        double sl = pl->slope, sh = ph->slope, width = hi - lo;
        int kept = 0;
        for (int k = 0; k < kLimitSteps; ++k) {
            if (std::max(sl, -sh) * (hi - lo) <= kLikelihoodTolerance * (1.0 + std::fabs(best->value))) break;
            if (CancelRequested()) return false;
            // The middle after a step that did not halve the bracket.
            double u = (lo * sh - hi * sl) / (sh - sl);
            if (!(u > lo && u < hi) || hi - lo > width / 2.0) u = (lo + hi) / 2.0;
            width = hi - lo;
            const std::optional<ThresholdPoint> p = ThresholdLimit(x, n, end, side, u, work);
            if (!p) break;
            if (p->value > best->value) {
                best = p;
                bestU = u;
            }
            if (p->slope > 0.0) {
                lo = u;
                sl = p->slope;
                if (kept > 0) sh /= 2.0;
                kept = 1;
            } else {
                hi = u;
                sh = p->slope;
                if (kept < 0) sl /= 2.0;
                kept = -1;
            }
        }
    }
    const double D = std::exp(bestU);
    *theta = side > 0 ? end - D : end + D;
    *value = best->value;
    return true;
}

// The location and scale of the maximum likelihood (the shapes at their
// maximum for them), from two starts: the percentile method's location and
// scale, when it gives them, and the median with half the distance of the
// fourths (half the range when the fourths coincide); the higher of the two
// maxima.  False when neither start gives shapes (all values equal).
// Measured: the mean log-likelihood within 2e-13 of the maximum mpmath finds
// (30 digits) on heavy lognormal data and on Johnson SU data down to delta
// 0.05, and the location, scale and shapes within 1e-4 of it where the
// maximum lies inside (tests/families/JohnsonSUFitTest.cpp); some 20 to 200
// likelihoods per start (each two passes over the values), and the slope, a
// third, at the half or so of them the ascent keeps.  A data set of more
// than 4,096 values walks over its picks first: on 10^4 and 10^5 values
// (normal, lognormal, Weibull, gamma, Student t, logistic, Johnson SU) the
// maximum so found is within 1.3e-14 of the walk over every value, and
// 2.5e-14 of mpmath's on 5,000 lognormal values; at 10^5 lognormal values
// the quick fit takes 37 ms in place of 62.
// With limits, the lognormal limits on both sides as well (BestThreshold),
// where their supremum is the higher: measured within 1e-11 of the supremum
// mpmath finds on data whose likelihood rises to it; some 10 to 30 passes
// over the values more, and a grid on 1,056 of them.  (High precision's
// search, which seeks the least A² near the ascent's end, starts from the
// ascent alone.)
bool MaximumLikelihoodLocationScale(const uCSample& sample, double tolerance, bool limits, double* xi,
                                    double* lambda) {
    double starts[2][2] = {};
    int count = 0;
    double xi0 = 0.0, lambda0 = -1.0, g0 = 0.0, d0 = 0.0;
    if (JohnsonPercentileFit(0, 1, &sample, &xi0, &lambda0, &g0, &d0) == 0 && IsValidLocation(xi0) &&
        IsValidScale(lambda0)) {
        starts[count][0] = xi0;
        starts[count++][1] = lambda0;
    }
    double spread = (sample.m_letterValues[3] - sample.m_letterValues[1]) / 2.0;
    if (!(spread > 0.0)) spread = (sample.m_max - sample.m_min) / 2.0;
    if (IsValidScale(spread)) {
        starts[count][0] = sample.m_median;
        starts[count++][1] = spread;
    }
    bool found = false;
    double best = -kUnbounded;
    ProfileLikelihood profile(sample);
    // The ascents of a large data set walk over its picks first (1% of a
    // pass a step), then on from where that walk ended over every value:
    // the picks keep the data set's quantiles, so the walk ends near the
    // data set's own maximum and the last ascents take a few steps where
    // the walk from the start took tens (along a ridge towards a vanishing
    // or an unbounded scale, some 0.35 of ln lambda a step).
    const std::vector<double> picks = GridPicks(sample);
    std::optional<uCSample> picked;
    std::optional<ProfileLikelihood> pickedProfile;
    if (!picks.empty()) {
        picked.emplace(picks.data(), static_cast<int>(picks.size()));
        pickedProfile.emplace(*picked);
    }
    // The ascent from (x0, l0), then again from where each ended while it
    // gains, kAscentRestarts in all at most; false when the first gives no
    // point.
    const auto climb = [tolerance](ProfileLikelihood& on, double x0, double l0, double tLow, double tHigh,
                                   double* x, double* l, double* value) {
        Curvature curvature{};
        if (!MaximiseLikelihoodFrom(on, x0, l0, tLow, tHigh, tolerance, x, l, value, &curvature))
            return false;
        for (int restart = 1; restart < kAscentRestarts; ++restart) {
            double x2 = 0.0, l2 = 0.0, value2 = 0.0;
            if (!MaximiseLikelihoodFrom(on, *x, *l, tLow, tHigh, tolerance, &x2, &l2, &value2, &curvature) ||
                !(value2 > *value))
                break;
            const bool settled = value2 - *value <= 10.0 * tolerance * (1.0 + std::fabs(*value));
            *x = x2;
            *l = l2;
            *value = value2;
            if (settled) break;
        }
        return true;
    };
    for (int k = 0; k < count; ++k) {
        // The scale within e^-60 and e^10 of the start's: data drawn from a
        // lognormal have their supremum at a vanishing scale (the lognormal
        // the family approaches), where e^-60 leaves the likelihood within
        // rounding of it; data no heavier than the normal have theirs at an
        // unbounded scale (the normal the family approaches), where beyond
        // e^10 times the spread of the data the location's rounding is all
        // the likelihood still changes by, and a delta of up to some 10^4
        // leaves its maximum inside.
        const double t0 = std::log(starts[k][1]), tLow = t0 - 60.0, tHigh = t0 + 10.0;
        double x0 = starts[k][0], l0 = starts[k][1];
        if (double xp = 0.0, lp = 0.0, vp = 0.0;
            pickedProfile && climb(*pickedProfile, x0, l0, tLow, tHigh, &xp, &lp, &vp)) {
            x0 = xp;
            l0 = lp;
        } else if (CancelRequested()) {
            return false;
        }
        double x = 0.0, l = 0.0, value = 0.0;
        if (!climb(profile, x0, l0, tLow, tHigh, &x, &l, &value)) continue;
        if (!found || value > best) {
            found = true;
            best = value;
            *xi = x;
            *lambda = l;
        }
    }
    // The ascents end where their steps stop gaining, which on a ridge
    // towards a vanishing scale (the lognormal limits, on either side) may
    // lie well below the ridge's supremum (sb_c of the bounded families'
    // data: 1.1e-4); with limits the supremum of each limit, sought on its
    // own axis, taken at a scale 2^-40 of its threshold's distance (where
    // the Johnson SU is that lognormal to rounding) when it is the higher.
    for (const int side : {1, -1}) {
        double theta = 0.0, limit = 0.0;
        if (!limits || !BestThreshold(sample, side, &theta, &limit)) continue;
        if (found && !(limit > best + kLikelihoodTolerance * (1.0 + std::fabs(best)))) continue;
        const double scale =
            std::ldexp(std::fabs(side > 0 ? sample.m_min - theta : theta - sample.m_max), -40);
        const std::optional<ProfilePoint> p = profile.Point(theta, scale, {0.0, std::log(scale)});
        if (!p || (found && !(p->value > best))) continue;
        found = true;
        best = p->value;
        *xi = theta;
        *lambda = std::exp(std::log(scale));
    }
    return found;
}

} // namespace

uCF_Johnson_SU::uCF_Johnson_SU() : uCUnboundedFamily(FamilyCode::JohnsonSU, kLayout) {}

std::unique_ptr<uCModel> uCF_Johnson_SU::NewModel() {
    return std::make_unique<uCF_Johnson_SU>();
}

bool uCF_Johnson_SU::AcceptsStoredParameters(const int[], const double values[]) const {
    return IsValidLocation(values[0]) && IsValidScale(values[1]) && IsValidLocation(values[2]) &&
           IsValidScale(values[3]);
}

void uCF_Johnson_SU::UpdateConstants() {
    m_logConstant = std::log(Delta()) - kLogRootTwoPi - std::log(Scale());
}

double uCF_Johnson_SU::Density(double x) const {
    // Both tails alike: the model and its mirror image (location and gamma
    // negated) give the same value at mirrored points, to the bit.
    // Down to the subnormals (where v overflows, e^(-Z^2/2) is far below
    // them at every delta a fit admits, 0.05 and up).
    const double v = (x - Location()) / Scale();
    const double Z = Delta() * SignedArcSinh(v) + Gamma();
    return DensityThroughLog(m_logConstant - LogRootOnePlusSquare(v) - Z * Z / 2.0);
}

namespace {
// asinh((x - xi)/lambda), through ln 2|x - xi| - ln lambda where the ratio
// overflows (x 8e298 from xi at lambda 1e-50: F and S were 0 and 1 there for
// a tail of 1e-200).
double StandardArcSinh(double x, double xi, double lambda) {
    const double d = x - xi, v = d / lambda;
    if (std::isinf(v) && std::isfinite(d))
        return std::copysign(std::numbers::ln2 + std::log(std::fabs(d)) - std::log(lambda), d);
    return SignedArcSinh(v);
}
} // namespace

double uCF_Johnson_SU::Distribution(double x) const {
    return NormalCdf(Gamma() + Delta() * StandardArcSinh(x, Location(), Scale()));
}

double uCF_Johnson_SU::DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    return NormalCdfAtSample(sample, out, distinctOnly, [this](double x) {
        return Gamma() + Delta() * SignedArcSinh((x - Location()) / Scale());
    });
}

double uCF_Johnson_SU::Survival(double x) const {
    // Phi(-Z), the mirror of F: NormalUpperTail stops at z = 21 (1e-98).
    return NormalCdf(-(Gamma() + Delta() * StandardArcSinh(x, Location(), Scale())));
}

double uCF_Johnson_SU::Quantile(double p) const {
    if (!(p > 0.0)) return -kUnbounded;
    if (p >= 1.0) return kUnbounded;
    return FromStandard(Location(), Scale(), (NormalQuantile(p) - Gamma()) / Delta());
}

double uCF_Johnson_SU::UpperQuantile(double q) const {
    // From q itself: 1 - q keeps no digit of a tiny q.
    if (!(q > 0.0)) return kUnbounded;
    if (q >= 1.0) return -kUnbounded;
    return FromStandard(Location(), Scale(), (-NormalQuantile(q) - Gamma()) / Delta());
}

void uCF_Johnson_SU::Moments(int flags[4], double values[4]) const {
    const double lambda = Scale(), gamma = Gamma(), delta = Delta();
    const double w = std::exp(1.0 / (delta * delta)), b = std::sqrt(w), W = gamma / delta;
    const double t = w * std::cosh(2.0 * W) + 1.0;
    const double mean = Location() - lambda * b * std::sinh(W);
    const double variance = lambda * lambda * (w - 1.0) * t / 2.0;
    const double skewness = -b * std::sqrt((w - 1.0) / 2.0) *
                            (w * (w + 2.0) * std::sinh(3.0 * W) + 3.0 * std::sinh(W)) / std::pow(t, 1.5);
    const double kurtosis =
        (w * w * (w * w * w * w + 2.0 * w * w * w + 3.0 * w * w - 3.0) * std::cosh(4.0 * W) +
         4.0 * w * w * (w + 2.0) * std::cosh(2.0 * W) + 3.0 * (2.0 * w + 1.0)) /
            (2.0 * t * t) -
        3.0;
    GivenMoments(flags, values, mean, variance, skewness, kurtosis);
    // Tiny delta: the moments exist but overflow.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(values[i]) < kOverflow)) {
            flags[i] = kMomentUnavailable;
            values[i] = 0.0;
        }
}

double uCF_Johnson_SU::FindMode() const {
    const double gamma = Gamma(), delta = Delta();
    // w = sqrt(v^2 + 1) as hypot(v, 1): v^2 overflows from |v| = 1.3e154 on,
    // where a mode far out (a median of 1e94 at a scale of 1e-60) was given
    // as the bracket's end.
    const auto h = [&](double v) {
        const double w = std::hypot(v, 1.0);
        return v + w * delta * (delta * SignedArcSinh(v) + gamma);
    };
    double v = gamma * delta;
    for (int k = 0; k < 2000; ++k) {
        if (k == 1000) v = -std::sinh(gamma / delta);
        const double w = std::hypot(v, 1.0);
        const double A = delta * (delta * SignedArcSinh(v) + gamma);
        const double t = -0.5 * (v + w * A) / (v * A / w + 1.0 + delta * delta);
        if (!std::isfinite(t)) break;
        if (std::fabs(t) < 1e-8 * std::max(std::fabs(v), kModeFloor)) return Location() + Scale() * v;
        v += t;
    }
    const double S = -std::sinh(gamma / delta);
    double lo = std::min(0.0, S), hi = std::max(0.0, S), mid = (lo + hi) / 2.0;
    for (int k = 0; k < 400; ++k) {
        mid = (lo + hi) / 2.0;
        if (hi - lo < 1e-8 * std::max(std::fabs(mid), kModeFloor)) break;
        if (h(mid) * h(lo) < 0.0)
            hi = mid;
        else
            lo = mid;
    }
    return Location() + Scale() * mid;
}

void uCF_Johnson_SU::GenerateVariates(int n, double out[], int stream) const {
    // A value a data set cannot hold (1e99 or more in size) is drawn again:
    // the samples are of the model cut there, as told with them.  The cut
    // was on the standard value (|k| beyond 227.96, about 5e98 at scale 1),
    // and values up to 1e99 times the scale were clamped to 1e99 and then
    // refused their sample.
    const auto draw = [&] {
        return FromStandard(Location(), Scale(), (RandNormal(stream) - Gamma()) / Delta());
    };
    const auto inRange = [](double x) { return std::fabs(x) < kOverflow; };
    const auto variate = [](double x) { return std::clamp(x, -kOverflow, kOverflow); };
    if (!DrawCapped(n, out, draw, inRange, variate)) ReportVariateFailure();
}

void uCF_Johnson_SU::LogLikelihood(const uCSample& sample) {
    // ln delta - ln lambda - mean ln sqrt(v^2 + 1) - ln sqrt(2 pi) - mean Z^2
    // / 2, the mean of Z^2 = (gamma + delta y)^2 taken as (gamma + delta
    // m)^2 + delta^2 times the mean of (y - m)^2 about the mean m of the y:
    // from the mean of y^2 it cancelled to nothing where delta is large (a
    // model close to the normal: at delta 7e5 the result was -7 or -0.047
    // for a fit whose likelihood is -0.047224).
    const int n = sample.m_nCount;
    const double gamma = Gamma(), delta = Delta();
    WorkBuffer<double> y(3 * static_cast<std::size_t>(n));
    const AsinhProfile sums = AsinhProfileValueSums(sample.m_pValues, n, Location(), Scale(), y.data());
    const double rn = sample.m_realCount;
    const double mean = sums.sum / rn, centre = gamma + delta * mean;
    const double meanZ2 = centre * centre + delta * delta * (sums.centredSquares / rn);
    SetMeanLogLikelihood(std::log(delta) - std::log(Scale()) - sums.logRoots / rn - kLogTwoPi / 2.0 -
                         meanZ2 / 2.0);
}

int uCF_Johnson_SU::ParameterIntervals(const uCSample&, int*, int[], ParameterInterval[], int[],
                                       CovarianceMatrix*, double) const {
    return StoredParameterMask(*this) == 0 ? IntervalResult::NothingEstimated : IntervalResult::NotAvailable;
}

bool uCF_Johnson_SU::FitShapes(const uCSample& sample, double xi, double lambda, int gammaStatus,
                               int deltaStatus, double* gamma, double* delta) const {
    const bool eg = gammaStatus == 0, ed = deltaStatus == 0;
    if (!eg && !ed) return true;
    double m = 0.0, var = 0.0;
    AsinhMoments(sample, xi, lambda, &m, &var);
    return ShapesFromMoments(m, var, eg, ed, gamma, delta);
}

int uCF_Johnson_SU::EstimateGivenLocation(const uCSample& sample, int status[], double values[]) {
    if (sample.m_nCount < 1) return FitResult::NotEstimableData;
    const double xi = values[0], lambda = values[1];
    if (!IsValidLocation(xi) || !IsValidScale(lambda)) return FitResult::Inconsistent;
    double gamma = values[2], delta = values[3];
    if (status[2] != kStatusEstimate && !IsValidLocation(gamma)) return FitResult::Inconsistent;
    if (status[3] != kStatusEstimate && !IsValidScale(delta)) return FitResult::Inconsistent;
    if (!FitShapes(sample, xi, lambda, status[2], status[3], &gamma, &delta))
        return FitResult::NotEstimableData;
    StoreParameter(0, status[0], xi);
    StoreParameter(1, status[1], lambda);
    StoreParameter(2, status[2] == kStatusEstimate ? kStatusML : status[2], gamma);
    StoreParameter(3, status[3] == kStatusEstimate ? kStatusML : status[3], delta);
    UpdateConstants();
    return FitResult::Fitted;
}

int uCF_Johnson_SU::CheckFit(const uCSample& sample) const {
    if (Delta() < 0.05) return FitResult::NumericallyDifficult;
    // However far the model's percentiles lie (beyond 1e99, or beyond the
    // largest double, where they are +-infinity) it is computed as anywhere:
    // F, S and the density through asinh, the quantiles through sinh and,
    // past |k| = 700, its exponential (the true value rounded), the draws cut
    // where a data set ends.  Only the mode's search needs -sinh(gamma/delta),
    // the end of its bracket: a ratio whose sinh no double holds (|gamma/delta|
    // beyond 710.48, a median some 1e209 or more from the location) leaves
    // the search without an end, and is refused.
    if (!std::isfinite(std::sinh(Gamma() / Delta()))) return FitResult::NumericallyDifficult;
    if (sample.m_nCount < 1) return FitResult::Fitted;
    // A model far narrower than the data; percentiles beyond the doubles
    // (an infinite or undefined width) make no narrow model.
    const double p[2] = {0.0005, 0.9995};
    double q[2] = {};
    QuantileVector(p, q, 2);
    if ((sample.m_max - sample.m_min) * 1e-6 > q[1] - q[0]) return FitResult::NumericallyDifficult;
    return FitResult::Fitted;
}

namespace {
// The compass search's first step and its most trials (a cap it has not
// reached on the data measured).
constexpr double kLocalStep = 0.25;
constexpr int kLocalTrials = 400;
} // namespace

int uCF_Johnson_SU::SearchLocationScale(const uCSample& sample, const int st[], const double v[], double* xi,
                                        double* lambda) const {
    // The percentile method's location and scale centre the brackets.
    double xi0 = 0.0, lambda0 = -1.0, g0 = 0.0, d0 = 0.0;
    if (JohnsonPercentileFit(0, 1, &sample, &xi0, &lambda0, &g0, &d0) != 0 || !(lambda0 > 0.0))
        lambda0 = -1.0;
    const double R = std::fabs(sample.m_max - sample.m_min);
    const double lo = lambda0 > 0.0 ? xi0 - R / 2.0 : sample.m_min - R / 2.0;
    const double hi = lambda0 > 0.0 ? xi0 + R / 2.0 : sample.m_max + R / 2.0;
    SearchAxis location{false, 0.0, lo, hi, kSearchTolerance};
    SearchAxis scale{false, 0.0, 0.001, lambda0 > 0.0 ? 10.0 * lambda0 : 10.0 * R, kSearchTolerance};
    if (st[0] != kStatusEstimate) location = SearchAxis{true, v[0]};
    if (st[1] != kStatusEstimate) scale = SearchAxis{true, v[1]};
    // The trials fit no model: only their A² is compared.  They may run on
    // several threads at once (speculative search): each takes its own work
    // memory.
    const auto statistic = [&](double x, double y) {
        WorkBuffer<double> values(static_cast<std::size_t>(sample.m_nCount));
        return TrialStatistic(sample, x, y, st, v, values.data());
    };
    const PairObjective trial = [&](double x, double y) { return statistic(x, y); };
    double best = 0.0, x = 0.0, y = 0.0;
    const bool found = NestedGoldenSearch(location, scale, trial, &x, &y, &best, SpeculationFor(sample)) == 0;
    if (found) {
        *xi = x;
        *lambda = y;
    }
    // The brackets above rest on the data's range and on a scale of at
    // least 0.001: heavy-tailed data (a range of many orders of magnitude)
    // put their fit far inside them or below them, where the search's first
    // points see no slope; and on the data's own scale the nested search
    // ends where its two last points differ by its tolerance, short of the
    // least A² of a narrow valley.  With both location and scale and both
    // shapes estimated the maximum of the likelihood gives a second start,
    // and from the better of the two a compass search (CompassSearch) on
    // the location in units of that point's scale and on ln lambda, first
    // steps kLocalStep, goes down to where A² is flat to the same tolerance
    // (some 25 to 70 trials on 10^4 and 10^5 values where a nested search of
    // the neighbourhood took 400 to 800): the fit is never worse than either
    // start.
    if (st[0] != kStatusEstimate || st[1] != kStatusEstimate || st[2] != kStatusEstimate ||
        st[3] != kStatusEstimate)
        return found ? kSolverOk : kSolverFailed;
    double xiM = 0.0, lambdaM = 0.0;
    if (!MaximumLikelihoodLocationScale(sample, kStartTolerance, false, &xiM, &lambdaM))
        return found ? kSolverOk : kSolverFailed;
    bool have = found;
    if (const std::optional<double> atMaximum = statistic(xiM, lambdaM);
        atMaximum && (!have || *atMaximum < best)) {
        have = true;
        best = *atMaximum;
        *xi = xiM;
        *lambda = lambdaM;
    }
    if (!have) return kSolverFailed;
    const double xiS = *xi, lambdaS = *lambda;
    const PairObjective around = [&](double a, double t) {
        return statistic(xiS + a * lambdaS, std::exp(t));
    };
    double a = 0.0, t = std::log(lambdaS), value = best;
    if (CompassSearch(around, &a, &t, &value, kLocalStep, kSearchTolerance, kLocalTrials) == kSolverOk &&
        value < best) {
        *xi = xiS + a * lambdaS;
        *lambda = std::exp(t);
    }
    return have ? kSolverOk : kSolverFailed;
}

int uCF_Johnson_SU::EstimateLocationScale(const uCSample& sample, int st[], double v[]) {
    if (GetEngineSettings().highPrecision) {
        double xi = 0.0, lambda = 0.0;
        if (SearchLocationScale(sample, st, v, &xi, &lambda) != 0)
            return Refuse(FitResult::NotEstimable, kSearchFailedReason);
        for (int i = 0; i < 2; ++i)
            if (st[i] == kStatusEstimate) st[i] = kStatusOPT;
        v[0] = xi;
        v[1] = lambda;
        if (!FitShapes(sample, xi, lambda, st[2], st[3], &v[2], &v[3]))
            return Refuse(FitResult::NotEstimableData, kNoShapesReason);
    } else {
        // The quick fit estimates all four or nothing.
        if (st[0] != kStatusEstimate || st[1] != kStatusEstimate || st[2] != kStatusEstimate ||
            st[3] != kStatusEstimate)
            return Refuse(FitResult::NotEstimableData, kQuickFitAllFourReason);
        // The percentile method alone misses the likelihood's maximum by
        // far on data it fits poorly (a heavy tail, delta near 0.05) and
        // gives nothing on data whose percentiles point to the bounded
        // form: it starts the likelihood's maximisation, whose location
        // and scale the quick fit takes, the shapes from the asinh
        // moments there (all four status -2).
        double xi = 0.0, lambda = 0.0;
        if (!MaximumLikelihoodLocationScale(sample, kLikelihoodTolerance, true, &xi, &lambda))
            return Refuse(FitResult::NotEstimableData, kNoShapesReason);
        st[0] = st[1] = st[2] = st[3] = kStatusQuantile;
        v[0] = xi;
        v[1] = lambda;
        double m = 0.0, var = 0.0;
        AsinhMoments(sample, xi, lambda, &m, &var);
        if (!ShapesFromMoments(m, var, true, true, &v[2], &v[3]))
            return Refuse(FitResult::NotEstimableData, kNoShapesReason);
    }
    return FitResult::Fitted;
}

int uCF_Johnson_SU::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
    int st[kMaxParameters];
    double v[kMaxParameters];
    std::copy(status, status + kMaxParameters, st);
    std::copy(values, values + kMaxParameters, v);
    if ((st[0] != kStatusEstimate && !IsValidLocation(v[0])) ||
        (st[1] != kStatusEstimate && !IsValidScale(v[1])) ||
        (st[2] != kStatusEstimate && !IsValidLocation(v[2])) ||
        (st[3] != kStatusEstimate && !IsValidScale(v[3])))
        return FitResult::Inconsistent;
    if (sample.m_nCount < 1) return FitResult::NotEstimableData;

    if (st[0] == kStatusEstimate || st[1] == kStatusEstimate) {
        // A data set whose lower half is the wider is fitted turned over
        // (its values negated) and the fit mirrored back (location and gamma
        // negated): a data set and its negation then take the very same
        // steps and give mirror-image fits.
        const bool turn = Orientation(sample) < 0.0;
        std::optional<uCSample> turned;
        if (turn) {
            std::vector<double> negated(static_cast<std::size_t>(sample.m_nCount));
            for (int i = 0; i < sample.m_nCount; ++i)
                negated[static_cast<std::size_t>(i)] = -sample.m_pValues[sample.m_nCount - 1 - i];
            turned.emplace(negated.data(), sample.m_nCount);
            v[0] = -v[0];
            v[2] = -v[2];
        }
        const int r = EstimateLocationScale(turn ? *turned : sample, st, v);
        if (turn) {
            v[0] = -v[0];
            v[2] = -v[2];
        }
        if (r != FitResult::Fitted) return r;
        for (int i = 0; i < 2; ++i)
            if (st[i] == kStatusOPT) status[i] = kStatusOPT;
    } else if (!FitShapes(sample, v[0], v[1], st[2], st[3], &v[2], &v[3])) {
        return Refuse(FitResult::NotEstimableData, kNoShapesReason);
    }
    for (int i = 0; i < 4; ++i)
        StoreParameter(i, st[i] == kStatusEstimate ? kStatusML : st[i], v[i]);
    UpdateConstants();
    std::copy(v, v + kMaxParameters, values);
    return RefuseBeyondTheData(*this, sample, CheckFit(sample), FitResult::NotEstimableData);
}

} // namespace kv
