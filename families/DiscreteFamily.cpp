#include "families/DiscreteFamily.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>

#include "core/CompensatedSum.h"
#include "core/DistributionFunctions.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "families/CriticalValueKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {

constexpr double kNegativeInfinity = -std::numeric_limits<double>::infinity();
// A term below this share of the running sum no longer changes it.
constexpr double kNegligible = 1e-17;
// Doubling and halving steps of the quantile search: enough to cross 2^31.
constexpr int kSearchSteps = uCDiscreteFamily::kSearchSteps;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The most masses carried from one point to the next where the family's
// uniform expansion could give the tail at the next point instead: about
// what that expansion costs in masses.
constexpr double kCarriedMost = uCDiscreteFamily::kQuickTailCost;

// StirlingError at 1..15 from ln k! summed in extended precision.
const std::array<double, 16>& SmallStirlingErrors() {
    static const std::array<double, 16> table = [] {
        std::array<double, 16> t{};
        long double logFactorial = 0.0L;
        for (int k = 1; k < 16; ++k) {
            logFactorial += std::log(static_cast<long double>(k));
            const long double kk = k;
            t[static_cast<size_t>(k)] = static_cast<double>(logFactorial - (kk + 0.5L) * std::log(kk) + kk -
                                                            static_cast<long double>(kLogRootTwoPi));
        }
        return t;
    }();
    return table;
}

} // namespace

// ---------------------------------------------------------------- masses

double StirlingError(double k) {
    if (k < 16.0) {
        const int i = static_cast<int>(k);
        return i >= 1 ? SmallStirlingErrors()[static_cast<size_t>(i)] : 0.0;
    }
    // The Stirling series 1/12k - 1/360k^3 + 1/1260k^5 - ..., cut where its
    // next term is below an ulp.
    constexpr double s0 = 1.0 / 12.0, s1 = 1.0 / 360.0, s2 = 1.0 / 1260.0, s3 = 1.0 / 1680.0,
                     s4 = 1.0 / 1188.0;
    const double kk = k * k;
    if (k > 500.0) return (s0 - s1 / kk) / k;
    if (k > 80.0) return (s0 - (s1 - s2 / kk) / kk) / k;
    if (k > 35.0) return (s0 - (s1 - (s2 - s3 / kk) / kk) / kk) / k;
    return (s0 - (s1 - (s2 - (s3 - s4 / kk) / kk) / kk) / kk) / k;
}

double LogPoissonMass(double k, double lambda) {
    if (k < 0.0) return kNegativeInfinity;
    if (k == 0.0) return -lambda;
    return -StirlingError(k) - DevianceTerm(k, lambda) - 0.5 * (kLogTwoPi + std::log(k));
}

double LogBinomialMass(double k, double t, double p, double q) {
    if (k < 0.0 || k > t) return kNegativeInfinity;
    if (p == 0.0) return k == 0.0 ? 0.0 : kNegativeInfinity;
    if (q == 0.0) return k == t ? 0.0 : kNegativeInfinity;
    if (k == 0.0) return t == 0.0 ? 0.0 : (p < 0.1 ? t * std::log1p(-p) : t * std::log(q));
    if (k == t) return q < 0.1 ? t * std::log1p(-q) : t * std::log(p);
    // The means t p and t q to twice a double's precision (their rounding
    // and that of q = 1 - p where p < 1/2), taken in by the deviance's
    // slope 1 - x/m: a mean rounded to an ulp moves ln P by |x - m| ulps of
    // it, 6e-14 near the mode at 10^9 trials.
    const double tp = t * p, tq = t * q;
    const double qLo = p < 0.5 && q == 1.0 - p ? (1.0 - q) - p : 0.0;
    const double tpLo = std::fma(t, p, -tp), tqLo = std::fma(t, q, -tq) + t * qLo;
    const double lc = StirlingError(t) - StirlingError(k) - StirlingError(t - k) -
                      (DevianceTerm(k, tp) + (1.0 - k / tp) * tpLo) -
                      (DevianceTerm(t - k, tq) + (1.0 - (t - k) / tq) * tqLo);
    // ln(1 - k/t) from t - k, exact, where k/t nears 1: 1 - k/t rounded
    // would lose ulps of 1 over t - k of t (1e-10 at p = 0.999999).
    const double lf = kLogTwoPi + std::log(k) + (2.0 * k <= t ? std::log1p(-k / t) : std::log((t - k) / t));
    return lc - 0.5 * lf;
}

bool IsWholeNumber(double x, double* k) {
    if (!std::isfinite(x)) return false;
    const double r = std::floor(x + 0.5);
    if (std::fabs(x - r) > 1e-12 * std::max(1.0, std::fabs(x))) return false;
    *k = r;
    return true;
}

double WholeBelow(double x) {
    double k = 0.0;
    return IsWholeNumber(x, &k) ? k : std::floor(x);
}

// ---------------------------------------------------------------- integer-data statistics

bool DistinctCounts(const uCSample& sample, std::vector<CountFrequency>& out) {
    out.clear();
    try {
        const int n = sample.m_nCount;
        for (int i = 0; i < n; ++i) {
            const double k = WholeBelow(sample.m_pValues[i]);
            if (out.empty() || out.back().value != k)
                out.push_back({k, 1.0});
            else
                out.back().count += 1.0;
        }
    } catch (const std::bad_alloc&) {
        out.clear();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- point operations

bool uCDiscreteFamily::Feasible() const {
    double v[kMaxParameters] = {};
    for (int i = 0; i < StoredCount(); ++i)
        v[i] = Value(i);
    return FeasibleValues(v);
}

bool uCDiscreteFamily::AcceptsStoredParameters(const int[], const double values[]) const {
    return FeasibleValues(values);
}

double uCDiscreteFamily::LogMassAt(double x) const {
    double k = 0.0;
    if (!Feasible() || !IsWholeNumber(x, &k)) return kNegativeInfinity;
    if (k < LowerEnd()) return kNegativeInfinity;
    if (UpperIncluded() ? k > UpperEnd() : k >= kInfiniteCount) return kNegativeInfinity;
    return LogMass(k);
}

double uCDiscreteFamily::Mass(double k) const {
    const double l = LogMassAt(k);
    return l > -kExpLimit * 4.0 ? std::exp(l) : 0.0;
}

double uCDiscreteFamily::Density(double x) const {
    return Mass(x);
}

namespace {

// Why a sum of masses ended.
enum class SumEnd {
    Negligible, // a term past the mode no longer counted
    Capped,     // maxTerms, or the predicted terms beyond them
    RangeEnd,   // the next value lies outside [lo, hi]
};

// Sums exp(logMass(j)) for j = from, from + step, ... while j stays within
// [lo, hi], until a term past the mode no longer counts.  Every kProbe terms
// past the mode the fall of the log masses over the last kProbe terms is
// measured; once it no longer grows (a tail that shrinks geometrically, not
// one that falls ever faster like the Poisson's), it predicts how many terms
// are left, and a sum that would pass maxTerms stops there (Capped), so that
// a slowly shrinking tail costs little before the family's closed form
// takes over.  maxTerms stops every sum in any case.
template <class LogMass>
double SumAwayFromMode(double from, double step, double lo, double hi, double mode, int64_t maxTerms,
                       LogMass&& logMass, SumEnd* end) {
    constexpr int64_t kProbe = 4096;
    double sum = 0.0;
    double probeLog = 0.0;
    double lastFall = 0.0;
    int64_t terms = 0;
    *end = SumEnd::RangeEnd;
    for (double j = from; j >= lo && j <= hi; j += step) {
        if (terms >= maxTerms) {
            *end = SumEnd::Capped;
            break;
        }
        const double l = logMass(j);
        const double term = std::exp(l);
        sum += term;
        const bool pastMode = step < 0.0 ? j < mode : j > mode;
        if (pastMode && term <= kNegligible * sum) {
            *end = SumEnd::Negligible;
            break;
        }
        ++terms;
        if (terms == 1) {
            probeLog = l;
        } else if ((terms - 1) % kProbe == 0) {
            // ln term fell by `fall` a step over the last kProbe terms.
            const double fall = (probeLog - l) / static_cast<double>(kProbe);
            if (pastMode && lastFall > 0.0 && fall < 1.25 * lastFall) {
                // It must fall on to ln(kNegligible sum).
                const double needed = (l - std::log(kNegligible * sum)) / fall;
                if (!(fall > 0.0) || static_cast<double>(terms) + needed > static_cast<double>(maxTerms)) {
                    *end = SumEnd::Capped;
                    break;
                }
            }
            lastFall = fall;
            probeLog = l;
        }
    }
    return sum;
}

} // namespace

int64_t uCDiscreteFamily::SumCap() const {
    return HasClosedForm() ? std::clamp<int64_t>(ClosedFormTerms(), 1, kMaxSumTerms) : kMaxSumTerms;
}

bool uCDiscreteFamily::SumSurelyCapped(double from, double step, double lo, double hi) const {
    if (!HasClosedForm()) return false;
    // The sum's last term before the cap, SumCap() - 1 steps on; where the
    // support ends first the sum may end there.
    const int64_t cap = SumCap();
    const double last = from + step * static_cast<double>(cap - 1);
    if (last < lo || last > hi) return false;
    // Past the mode the terms shrink away from it, so every one the sum
    // takes is at least the last, and the sum of at most cap of them at
    // most cap times the first: when the last is above kNegligible times
    // that, no term can stop the sum before the cap.
    const double bound = std::log(kNegligible * static_cast<double>(cap));
    return LogMass(last) - LogMass(from) > bound;
}

double uCDiscreteFamily::LowerSum(double k, bool* capped) const {
    // The terms from k down are all below the mode (the callers ask for
    // k < ModeValue()); a spread that the cap would stop in any case goes to
    // the closed form without the kMaxSumTerms terms.
    if (k < ModeValue() && SumSurelyCapped(k, -1.0, LowerEnd(), k)) {
        *capped = true;
        return 0.0;
    }
    SumEnd end = SumEnd::Negligible;
    const double sum = SumAwayFromMode(
        k, -1.0, LowerEnd(), k, ModeValue(), SumCap(), [this](double j) { return LogMass(j); }, &end);
    // The lower end is the support's own: a sum that reaches it is whole.
    *capped = end == SumEnd::Capped;
    return sum;
}

double uCDiscreteFamily::UpperSum(double k, bool* capped) const {
    const double hi = UpperIncluded() ? UpperEnd() : kCountEnd - 1.0;
    if (k >= ModeValue() && SumSurelyCapped(k + 1.0, 1.0, k + 1.0, hi)) {
        *capped = true;
        return 0.0;
    }
    SumEnd end = SumEnd::Negligible;
    const double sum = SumAwayFromMode(
        k + 1.0, 1.0, k + 1.0, hi, ModeValue(), SumCap(), [this](double j) { return LogMass(j); }, &end);
    *capped = end == SumEnd::Capped;
    // An unbounded family's masses go on past the largest count held: a sum
    // stopped there while its terms still counted (or one with no term, at
    // that count, where the mass beyond is not 0) leaves out the rest of
    // the tail, which the closed form holds.
    if (end == SumEnd::RangeEnd && !UpperIncluded() && (sum > 0.0 || std::exp(LogMass(hi + 1.0)) > 0.0))
        *capped = true;
    return sum;
}

double uCDiscreteFamily::DistributionAtWhole(double k) const {
    if (TailPair t; LargeShapeTails(k, &t)) return t.lower;
    return SummedDistributionAtWhole(k);
}

double uCDiscreteFamily::SummedDistributionAtWhole(double k) const {
    bool capped = false;
    double f;
    if (k < ModeValue()) {
        f = LowerSum(k, &capped);
    } else {
        f = 1.0 - UpperSum(k, &capped);
    }
    if (capped) f = ClosedDistribution(k, f);
    return std::clamp(f, 0.0, 1.0);
}

double uCDiscreteFamily::SurvivalAtWhole(double k) const {
    if (TailPair t; LargeShapeTails(k, &t)) return t.upper;
    bool capped = false;
    double s;
    if (k < ModeValue()) {
        s = 1.0 - LowerSum(k, &capped);
    } else {
        s = UpperSum(k, &capped);
    }
    if (capped) s = ClosedSurvival(k, s);
    return std::clamp(s, 0.0, 1.0);
}

bool uCDiscreteFamily::TailWithin(double k, bool survival, double most, double* out) const {
    const int64_t cap = SumCap();
    if (!(most < double(cap))) {
        *out = survival ? SurvivalAtWhole(k) : DistributionAtWhole(k);
        return true;
    }
    // The sum Distribution would take (the same terms in the same order, so
    // the same value), stopped at `most` terms.
    const int64_t terms = std::max<int64_t>(1, static_cast<int64_t>(most));
    const auto logMass = [this](double j) { return LogMass(j); };
    const bool below = k < ModeValue();
    SumEnd end = SumEnd::Negligible;
    double sum = 0.0;
    if (below) {
        sum = SumAwayFromMode(k, -1.0, LowerEnd(), k, ModeValue(), terms, logMass, &end);
    } else {
        const double hi = UpperIncluded() ? UpperEnd() : kCountEnd - 1.0;
        sum = SumAwayFromMode(k + 1.0, 1.0, k + 1.0, hi, ModeValue(), terms, logMass, &end);
        // The tail beyond the largest count held is the closed form's.
        if (end == SumEnd::RangeEnd && !UpperIncluded() && (sum > 0.0 || std::exp(LogMass(hi + 1.0)) > 0.0))
            return false;
    }
    if (end == SumEnd::Capped) return false;
    *out = std::clamp(below != survival ? sum : 1.0 - sum, 0.0, 1.0);
    return true;
}

void uCDiscreteFamily::MassesOver(double first, int count, double out[]) const {
    for (int i = 0; i < count; ++i)
        out[i] = Mass(first + i);
}

void uCDiscreteFamily::DistributionOver(double first, int count, bool survival, double out[]) const {
    if (count <= 0) return;
    const auto pointwise = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            out[i] = survival ? Survival(first + i) : Distribution(first + i);
    };
    if (!DistributionBySums() || !Feasible() || !std::isfinite(first) || first != std::floor(first)) {
        pointwise(0, count);
        return;
    }
    // The indices of the values below the mode ([lower, mode), carried up
    // from the lower tail) and of those from the mode on ([mode, upper),
    // carried down from the upper tail); the values outside the support take
    // Distribution's fixed answers one by one.
    const double lo = LowerEnd(), mode = ModeValue(), top = UpperEnd();
    const auto index = [&](double k) {
        return static_cast<int>(std::ceil(std::clamp(k - first, 0.0, static_cast<double>(count))));
    };
    const int a = index(lo), b = index(std::min(std::max(mode, lo), top)), c = index(top);
    pointwise(0, a);
    pointwise(c, count);
    // Each run starts where Distribution (or Survival) would sum the longest
    // tail itself, and takes its value from there, bit for bit.
    if (a < b) {
        // Up from the smallest value: F gains, S loses the mass of each next value.
        const double sign = survival ? -1.0 : 1.0;
        CompensatedSum v;
        v.sum = survival ? SurvivalAtWhole(first + a) : DistributionAtWhole(first + a);
        out[a] = v.sum;
        for (int i = a + 1; i < b; ++i) {
            v.Add(sign * Mass(first + i));
            out[i] = std::clamp(v.Value(), 0.0, 1.0);
        }
    }
    if (b < c) {
        // Down from the largest value: S gains, F loses the mass of the value above.
        const double sign = survival ? 1.0 : -1.0;
        CompensatedSum v;
        v.sum = survival ? SurvivalAtWhole(first + (c - 1)) : DistributionAtWhole(first + (c - 1));
        out[c - 1] = v.sum;
        for (int i = c - 2; i >= b; --i) {
            v.Add(sign * Mass(first + i + 1));
            out[i] = std::clamp(v.Value(), 0.0, 1.0);
        }
    }
}

void uCDiscreteFamily::DistributionAtAscending(const double x[], int n, bool survival, double out[]) const {
    if (n <= 0) return;
    const auto pointwise = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            out[i] = survival ? Survival(x[i]) : Distribution(x[i]);
    };
    bool ascending = true;
    for (int i = 0; ascending && i < n; ++i)
        ascending = std::isfinite(x[i]) && x[i] == std::floor(x[i]) && (i == 0 || x[i] > x[i - 1]);
    if (!DistributionBySums() || !Feasible() || !ascending) {
        pointwise(0, n);
        return;
    }
    // As DistributionOver: the points below the mode carried up from the
    // first of them inside the support, those from the mode on carried down
    // from the last; the points outside the support take Distribution's
    // fixed answers.
    const double lo = LowerEnd(), mode = std::min(std::max(ModeValue(), lo), UpperEnd()), top = UpperEnd();
    const auto index = [&](double k) { return int(std::lower_bound(x, x + n, k) - x); };
    const int a = index(lo), b = index(mode), c = index(top);
    pointwise(0, a);
    pointwise(c, n);
    // Where the family's uniform expansion holds (a microsecond), a point
    // more than kCarriedMost masses from the one before takes F or S from it
    // instead of the masses between; NaN where the masses are carried.
    const double carriedMost = std::max(kCarriedMost, LargeShapeTailsCost());
    // Past it, a point may take F or S from a tail of its own, summed away
    // from the mode, where that tail ends within the masses the gap would
    // carry (far from the mode it ends within a few).  Towards the mode the
    // tails only grow: after one that would not end so, the rest of the run
    // is carried.
    bool ownTails = true;
    const auto direct = [&](double k, double gap) {
        if (gap <= kCarriedMost) return kNaN;
        if (TailPair t; gap > carriedMost && LargeShapeTails(k, &t)) return survival ? t.upper : t.lower;
        double own = 0.0;
        if (!ownTails || !TailWithin(k, survival, gap, &own)) {
            ownTails = false;
            return kNaN;
        }
        return own;
    };
    if (a < b) {
        const double sign = survival ? -1.0 : 1.0;
        CompensatedSum v;
        v.sum = survival ? SurvivalAtWhole(x[a]) : DistributionAtWhole(x[a]);
        out[a] = v.sum;
        for (int i = a + 1; i < b; ++i) {
            if (const double t = direct(x[i], x[i] - x[i - 1]); !std::isnan(t)) {
                v = CompensatedSum{t, 0.0};
            } else {
                for (double k = x[i - 1] + 1.0; k <= x[i]; k += 1.0)
                    v.Add(sign * Mass(k));
            }
            out[i] = std::clamp(v.Value(), 0.0, 1.0);
        }
    }
    if (b < c) {
        const double sign = survival ? 1.0 : -1.0;
        CompensatedSum v;
        v.sum = survival ? SurvivalAtWhole(x[c - 1]) : DistributionAtWhole(x[c - 1]);
        out[c - 1] = v.sum;
        ownTails = true;
        for (int i = c - 2; i >= b; --i) {
            if (const double t = direct(x[i], x[i + 1] - x[i]); !std::isnan(t)) {
                v = CompensatedSum{t, 0.0};
            } else {
                for (double k = x[i + 1]; k > x[i]; k -= 1.0)
                    v.Add(sign * Mass(k));
            }
            out[i] = std::clamp(v.Value(), 0.0, 1.0);
        }
    }
}

double uCDiscreteFamily::Distribution(double x) const {
    if (!Feasible() || std::isnan(x)) return 0.0;
    const double k = WholeBelow(x);
    if (k < LowerEnd()) return 0.0;
    if (k >= UpperEnd()) return 1.0;
    return DistributionAtWhole(k);
}

double uCDiscreteFamily::Survival(double x) const {
    if (!Feasible() || std::isnan(x)) return 1.0;
    const double k = WholeBelow(x);
    if (k < LowerEnd()) return 1.0;
    if (k >= UpperEnd()) return 0.0;
    return SurvivalAtWhole(k);
}

namespace {

// The smallest whole number k in [lo, hi] where reached(k) holds, given that
// it holds at hi and that reached is monotone; the walk starts at `start`
// and doubles its steps away from it until the answer is bracketed, then
// halves the bracket; each at most kSearchSteps.  found: the bracket closed
// to one value within the caps.
struct Reaching {
    double at = 0.0;
    bool found = false;
};
template <class Reached> Reaching SmallestReaching(double lo, double hi, double start, Reached&& reached) {
    start = std::clamp(start, lo, hi);
    double below = lo - 1.0; // reached fails here (or it is outside)
    double at = hi;          // reached holds here
    if (reached(start)) {
        at = start;
        double step = 1.0;
        for (int i = 0; i < kSearchSteps; ++i, step *= 2.0) {
            const double c = at - step;
            if (c < lo) break;
            if (!reached(c)) {
                below = c;
                break;
            }
            at = c;
        }
    } else {
        below = start;
        double step = 1.0;
        for (int i = 0; i < kSearchSteps; ++i, step *= 2.0) {
            const double c = below + step;
            if (c >= hi) break;
            if (reached(c)) {
                at = c;
                break;
            }
            below = c;
        }
    }
    for (int i = 0; i < kSearchSteps && at - below > 1.0; ++i) {
        const double c = below + std::floor((at - below) / 2.0);
        if (reached(c))
            at = c;
        else
            below = c;
    }
    return {at, at - below <= 1.0};
}

} // namespace

double uCDiscreteFamily::QuantileStart(double p, bool upper) const {
    // The normal approximation with the first Cornish-Fisher term for the
    // skewness: within a few values of the answer for the large spreads where
    // every step of the search costs a long tail sum, so that the search
    // (which finds the same smallest whole number from any start, F being
    // monotone) takes a few steps instead of doubling its way out from the
    // mode.  The mode where the moments are not there to use.
    int flags[4] = {};
    double m[4] = {};
    Moments(flags, m);
    const double mode = ModeValue();
    if (flags[0] != kMomentGiven || flags[1] != kMomentGiven || !std::isfinite(m[0]) || !(m[1] > 0.0) ||
        !std::isfinite(m[1]))
        return mode;
    // The upper tail's z from p itself: 1 - p would round to 1 below 1e-16.
    const double z = upper ? -NormalQuantile(p) : NormalQuantile(p);
    if (!(std::fabs(z) < 40.0)) return mode;
    const double sd = std::sqrt(m[1]);
    double guess = m[0] + z * sd;
    if (flags[2] == kMomentGiven && std::isfinite(m[2])) guess += sd * (z * z - 1.0) * m[2] / 6.0;
    return std::isfinite(guess) ? std::floor(guess) : mode;
}

uCDiscreteFamily::QuantileSearchResult uCDiscreteFamily::QuantileSearch(double p, bool upper) const {
    QuantileSearchResult r;
    const double lo = LowerEnd();
    // An unbounded family's search ends at the largest count held.
    const double hi = UpperIncluded() ? LargestValue() : kCountEnd - 1.0;
    // g(k) = F(k) - p (upper: p - S(k)) rises with k; the answer is the
    // smallest k with g(k) >= 0.
    const auto g = [&](double k) {
        ++r.evaluations;
        return upper ? p - Survival(k) : Distribution(k) - p;
    };
    double start = std::clamp(QuantileStart(p, upper), lo, hi);
    if (const double settled = WalkToQuantile(p, upper, lo, hi, start, r.evaluations); settled >= lo) {
        r.value = settled;
        r.found = true;
        return r;
    }
    // Newton's steps on g with the mass as its slope (F(k) - F(k - 1) =
    // P(X = k)): the Cornish-Fisher start can lie hundreds of values off in
    // a skewed tail, and every value the bracket search then needs costs a
    // distribution value.  Each step is kept within the support and ends
    // the steps when it moves by a value or less.
    for (int i = 0; i < kQuantileNewtonSteps; ++i) {
        const double slope = Mass(start);
        if (!(slope > 0.0)) break;
        const double next = std::clamp(std::floor(start - g(start) / slope), lo, hi);
        if (!std::isfinite(next)) break;
        const bool small = std::fabs(next - start) <= 1.0;
        start = next;
        if (small) break;
    }
    const Reaching found = SmallestReaching(lo, hi, start, [&](double k) { return g(k) >= 0.0; });
    r.value = found.at;
    r.found = found.found && (found.at < hi || g(hi) >= 0.0);
    return r;
}

double uCDiscreteFamily::TailEstimate(double k, bool upper, double* error) const {
    *error = 0.0;
    return upper ? Survival(k) : Distribution(k);
}

double uCDiscreteFamily::WalkToQuantile(double p, bool upper, double lo, double hi, double& start,
                                        int& evaluations) const {
    // v is F(k) (upper: S(k)), carried from the estimate at the start by
    // one mass a step; reached(v) holds from the answer on.
    const auto reached = [&](double v) { return upper ? v <= p : v >= p; };
    double error = 0.0;
    ++evaluations;
    double v = TailEstimate(start, upper, &error);
    const double first = v;
    double k = start, before = v; // before: the value at k - 1
    bool settled = false;
    if (reached(v)) {
        for (int i = 0; i < kQuantileWalk && !settled; ++i) {
            if (k <= lo) {
                settled = true;
                break;
            }
            const double m = Mass(k);
            before = upper ? v + m : v - m;
            if (!reached(before)) {
                settled = true;
            } else {
                v = before;
                k -= 1.0;
            }
        }
    } else {
        for (int i = 0; i < kQuantileWalk && k < hi; ++i) {
            const double m = Mass(k + 1.0);
            before = v;
            v = upper ? v - m : v + m;
            k += 1.0;
            if (reached(v)) {
                settled = true;
                break;
            }
        }
    }
    start = k;
    if (!settled) return lo - 1.0;
    // The carried values differ from Distribution's own values by their
    // rounding, a few ulps a step, and by the estimate's error; a value
    // formed as 1 less a sum (F from the mode on, S below it) or by a
    // family's own formula keeps only some ulps of 1 besides; a value
    // carried down from a larger one (the upper tail walked outwards, or
    // the lower tail inwards) keeps only some ulps of where it started.
    // Where either value lies closer to p than that, Distribution decides.
    const bool complement = !DistributionBySums() || (upper ? k <= ModeValue() : k >= ModeValue() - 1.0);
    const double slack =
        error + kCarriedSlack * std::max({std::fabs(v), std::fabs(first), p, complement ? 0.01 : 0.0});
    const bool clear = std::fabs(v - p) > slack && (k <= lo || std::fabs(before - p) > slack);
    if (clear) return k;
    const auto exact = [&](double x) {
        ++evaluations;
        return upper ? Survival(x) : Distribution(x);
    };
    if (reached(exact(k)) && (k <= lo || !reached(exact(k - 1.0)))) return k;
    return lo - 1.0;
}

double uCDiscreteFamily::Quantile(double p) const {
    if (!Feasible() || std::isnan(p)) return -kUnbounded;
    const double lo = LowerEnd();
    if (p <= 0.0) return lo;
    if (p >= 1.0) return UpperIncluded() ? LargestValue() : kUnbounded;
    return ReportedQuantile(QuantileSearch(p, false));
}

double uCDiscreteFamily::UpperQuantile(double p) const {
    if (!Feasible() || std::isnan(p)) return -kUnbounded;
    const double lo = LowerEnd();
    if (p >= 1.0) return lo;
    if (p <= 0.0) return UpperIncluded() ? LargestValue() : kUnbounded;
    return ReportedQuantile(QuantileSearch(p, true));
}

double uCDiscreteFamily::ReportedQuantile(const QuantileSearchResult& r) const {
    // A quantile beyond the largest count held is no count of the support:
    // it reads as the unbounded end, as the quantile of 1 does.
    return r.found || UpperIncluded() ? r.value : kUnbounded;
}

bool uCDiscreteFamily::MassBeyondCounts() const {
    return !UpperIncluded() && Feasible() && !(Survival(kCountEnd - 1.0) <= kMassBeyondCountsLimit);
}

int uCDiscreteFamily::CheckFit(const uCSample&) const {
    return MassBeyondCounts() ? FitResult::NumericallyDifficult : FitResult::Fitted;
}

double uCDiscreteFamily::DensityVector(const double[], double[], int) const {
    return 1.0;
}

double uCDiscreteFamily::QuantilesAtPlottingPositions(const uCSample&, double[], int) const {
    return 1.0;
}

double uCDiscreteFamily::TailsAtSample(const uCSample& sample, double out[], int distinctOnly,
                                       bool survival) const {
    // The distinct whole numbers the values lie on, ascending; each value
    // then takes its number's F or S.  Runs of numbers at most four standard
    // deviations apart share one pass of DistributionAtAscending, which
    // carries F from one to the next by the masses between; a number
    // farther from the one before starts a run of its own.  A tail summed
    // afresh near the mean takes some eight standard deviations of masses,
    // so no step of a run costs more than a fresh tail would, and the data
    // within those eight make at most four runs whatever their spacing.
    std::vector<double> wholes;
    std::vector<int> at; // the index into wholes of each visited value; -1 not a number held
    const int visited = std::max(sample.m_nCount, 0);
    try {
        wholes.reserve(static_cast<size_t>(visited));
        at.reserve(static_cast<size_t>(visited));
    } catch (const std::bad_alloc&) {
        wholes.clear();
        at.clear();
    }
    const bool carried =
        wholes.capacity() >= static_cast<size_t>(visited) && DistributionBySums() && Feasible();
    int w = 0;
    ForEachSampleValue(sample, distinctOnly, [&](int, double x) {
        if (!carried || !std::isfinite(x)) {
            out[w++] = survival ? Survival(x) : Distribution(x);
            if (carried) at.push_back(-1);
            return;
        }
        const double k = WholeBelow(x);
        if (wholes.empty() || k > wholes.back()) wholes.push_back(k);
        at.push_back(k == wholes.back() ? static_cast<int>(wholes.size()) - 1 : -2);
        out[w++] = k == wholes.back() ? 0.0 : (survival ? Survival(x) : Distribution(x));
    });
    if (!carried || wholes.empty()) return 0.0;
    std::vector<double> values(wholes.size(), kNaN);
    const double gap = std::max(kCarriedMost, std::min(4.0 * Spread(), 4e6));
    // A number where the family's uniform expansion holds takes its tail
    // from it (a microsecond) and ends the run; a family whose tails cost
    // more leaves them to the runs, which ask it only across wide gaps.
    const bool quick = LargeShapeTailsCost() <= kCarriedMost;
    const auto direct = [&](size_t i) {
        if (!quick) return false;
        TailPair t;
        if (!LargeShapeTails(wholes[i], &t)) return false;
        values[i] = survival ? t.upper : t.lower;
        return true;
    };
    for (size_t first = 0; first < wholes.size();) {
        if (direct(first)) {
            ++first;
            continue;
        }
        size_t last = first + 1;
        while (last < wholes.size() && wholes[last] - wholes[last - 1] <= gap && !direct(last))
            ++last;
        DistributionAtAscending(wholes.data() + first, static_cast<int>(last - first), survival,
                                values.data() + first);
        first = last < wholes.size() && !std::isnan(values[last]) ? last + 1 : last;
    }
    for (size_t i = 0; i < at.size(); ++i)
        if (at[i] >= 0) out[i] = values[static_cast<size_t>(at[i])];
    return 0.0;
}

double uCDiscreteFamily::DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    return TailsAtSample(sample, out, distinctOnly, false);
}

double uCDiscreteFamily::SurvivalAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    return TailsAtSample(sample, out, distinctOnly, true);
}

void uCDiscreteFamily::Support(SupportRange* out) const {
    const bool upperIncluded = UpperIncluded();
    *out = SupportRange{LowerEnd(), upperIncluded ? UpperEnd() : static_cast<double>(kInfiniteCount), 1,
                        upperIncluded ? 1 : 0};
}

int uCDiscreteFamily::AndersonDarlingCriticalValues(int, CriticalValueTable* table) const {
    table->rowCount = -1;
    return kCriticalNone;
}

int uCDiscreteFamily::KolmogorovSmirnovCriticalValues(int, CriticalValueTable* table) const {
    table->rowCount = -1;
    return kCriticalNone;
}

void uCDiscreteFamily::LogLikelihood(const uCSample& sample) {
    const int n = sample.m_nCount;
    double sum = 0.0;
    double lastX = 0.0, lastL = 0.0;
    bool have = false;
    for (int i = 0; i < n; ++i) {
        const double x = sample.m_pValues[i];
        if (!have || x != lastX) {
            lastX = x;
            lastL = LogMassAt(x);
            have = true;
        }
        if (!(lastL > kNegativeInfinity)) {
            SetMeanLogLikelihood(-kOverflow);
            return;
        }
        sum += lastL;
    }
    SetMeanLogLikelihood(n > 0 ? sum / n : -kOverflow);
}

namespace {

// The uniforms the variates invert lie on the grid of 2^-23 strictly inside
// (0, 1): the walks of the table need go no farther than these reach.
constexpr double kSmallestUniform = 0x1p-23;
constexpr double kLargestUniform = 1.0 - 0x1p-23;
// Most states each walk of the table keeps; past them every other one goes
// and the stride doubles.
constexpr size_t kVariateStates = 16384;

} // namespace

void uCDiscreteFamily::KeptWalk::Keep(const WalkState& w) {
    if (w.steps % stride != 0) return;
    if (states.size() == kVariateStates) {
        size_t kept = 0;
        for (size_t i = 0; i < states.size(); i += 2)
            states[kept++] = states[i];
        states.resize(kept);
        stride *= 2;
        if (w.steps % stride != 0) return;
    }
    states.push_back(w);
}

void uCDiscreteFamily::WalkDown(double u, WalkState& w, KeptWalk* keep) const {
    const double lo = LowerEnd();
    for (; w.k > lo && w.steps < kMaxSumTerms;) {
        const double m = Mass(w.k);
        if (w.cum - m < u || m == 0.0) return;
        w.cum -= m;
        w.k -= 1.0;
        ++w.steps;
        if (keep) keep->Keep(w);
    }
}

bool uCDiscreteFamily::WalkUp(double u, WalkState& w, KeptWalk* keep) const {
    const double hi = UpperIncluded() ? UpperEnd() : kInfiniteCount - 1.0;
    for (; w.cum < u && w.k < hi && w.steps < kMaxSumTerms;) {
        const double m = Mass(w.k + 1.0);
        // Past the mode the masses only shrink: once they no longer move the
        // sum, u (within rounding of 1) is reached.
        if (m == 0.0 || w.cum + m == w.cum) return true;
        w.k += 1.0;
        w.cum += m;
        ++w.steps;
        if (keep) keep->Keep(w);
    }
    return w.cum >= u || UpperIncluded();
}

std::vector<double> uCDiscreteFamily::ParameterValues() const {
    std::vector<double> v(static_cast<size_t>(StoredCount()));
    for (int i = 0; i < StoredCount(); ++i)
        v[static_cast<size_t>(i)] = Value(i);
    return v;
}

double uCDiscreteFamily::Spread() const {
    int flags[4] = {};
    double m[4] = {};
    Moments(flags, m);
    return flags[1] == kMomentGiven && m[1] >= 0.0 ? std::sqrt(m[1]) : kUnbounded;
}

void uCDiscreteFamily::PrepareVariates(double*) {
    m_walks = VariateWalks{};
    // Walks that would pass the cap (some twelve standard deviations from
    // end to end) are not taken: the variates search instead.
    if (!Feasible() || !DrawsByInversion() || !(12.0 * Spread() < static_cast<double>(kMaxSumTerms))) return;
    VariateWalks t;
    t.parameters = ParameterValues();
    const WalkState start{ModeValue(), DistributionAtModeBySums(), 0};
    // Down as far as the smallest uniform goes, up as far as the largest.
    WalkState w = start;
    t.down.states.push_back(w);
    WalkDown(kSmallestUniform, w, &t.down);
    w = start;
    t.up.states.push_back(w);
    if (!WalkUp(kLargestUniform, w, &t.up) || w.steps >= kMaxSumTerms) return;
    m_walks = std::move(t);
}

double uCDiscreteFamily::DistributionAtModeBySums() const {
    const double mode = ModeValue();
    return mode >= UpperEnd() ? 1.0 : std::clamp(SummedDistributionAtWhole(mode), 0.0, 1.0);
}

void uCDiscreteFamily::GenerateVariates(int n, double out[], int stream) const {
    if (!Feasible()) {
        std::fill_n(out, std::max(n, 0), 0.0);
        return;
    }
    // Inversion: the smallest whole number k with F(k) >= u, walked from the
    // mode with F(mode) and the masses added or taken one at a time.  The
    // states of that walk that PrepareVariates kept for these parameters
    // let each variate start from the nearest state before its answer: the
    // same additions from there, so the same value as from the mode.
    const bool kept = !m_walks.up.states.empty() && m_walks.parameters == ParameterValues();
    bool reached = true;
    if (!kept && !(Spread() <= kWalkSpread)) {
        // A walk from the mode would take thousands of masses a variate:
        // the quantile search finds the same smallest k with F(k) >= u from
        // a start near it (a value apart only where F there lies within
        // rounding of u).
        for (int i = 0; i < n; ++i) {
            const QuantileSearchResult r = QuantileSearch(OpenUniform(stream), false);
            reached = reached && r.found;
            out[i] = r.value;
        }
        if (!reached) ReportVariateFailure();
        return;
    }
    const double atMode = kept ? m_walks.up.states.front().cum : DistributionAtModeBySums();
    for (int i = 0; i < n; ++i) {
        const double u = OpenUniform(stream);
        WalkState w{ModeValue(), atMode, 0};
        if (u <= atMode) {
            if (kept) {
                // The deepest kept state the walk passes: its F still reaches u.
                const auto& states = m_walks.down.states;
                w = *(std::partition_point(states.begin(), states.end(),
                                           [&](const WalkState& s) { return s.cum >= u; }) -
                      1);
            }
            WalkDown(u, w, nullptr);
        } else {
            if (kept) {
                // The last kept state whose F falls short of u.
                const auto& states = m_walks.up.states;
                w = *(std::partition_point(states.begin(), states.end(),
                                           [&](const WalkState& s) { return s.cum < u; }) -
                      1);
            }
            reached = WalkUp(u, w, nullptr) && reached;
        }
        out[i] = w.k;
    }
    // A u beyond F at the largest count held (or beyond the walk's cap):
    // the value written is no variate of the model.
    if (!reached) ReportVariateFailure();
}

int uCDiscreteFamily::FinishFit(const uCSample& sample) const {
    return RefuseBeyondTheData(*this, sample, CheckFit(sample));
}

int uCDiscreteFamily::EstimateGivenLocation(const uCSample& sample, int[], double[]) {
    return CheckFit(sample);
}

void uCDiscreteFamily::SetParameters(const int status[], const double values[]) {
    double v[kMaxParameters] = {};
    for (int i = 0; i < StoredCount(); ++i)
        v[i] = Layout().stored[static_cast<size_t>(i)].integer && std::isfinite(values[i])
                   ? std::floor(values[i] + 0.5)
                   : values[i];
    uCFamilyModel::SetParameters(status, v);
}

void uCDiscreteFamily::TakeGiven(int i, const int status[], const double values[], int estimated) {
    if (status[i] != kStatusEstimate) {
        const bool whole = Layout().stored[static_cast<size_t>(i)].integer;
        StoreParameter(i, status[i],
                       whole && std::isfinite(values[i]) ? std::floor(values[i] + 0.5) : values[i]);
    } else {
        StoreParameter(i, estimated, Value(i));
    }
}

void uCDiscreteFamily::RiseAndFallShape(int* count, DensityPiece pieces[]) const {
    const double m = ModeValue();
    const double peak = Density(m);
    pieces[0] = DensityPiece{-kCountEnd, 0.0, 0.0, 0, 0, kPieceZero};
    pieces[1] = DensityPiece{0.0, m, peak, 1, 1, kPieceIncreasing};
    pieces[2] = DensityPiece{m, kCountEnd, peak, 1, 0, kPieceDecreasing};
    *count = 3;
}

int uCDiscreteFamily::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                         ParameterInterval intervals[], int methods[],
                                         CovarianceMatrix* covariance, double level) const {
    const int mask = StoredParameterMask(*this);
    const int whole = AssumedWholeParameter();
    if (whole >= 0 && mask == ParamBit::Of(whole)) return IntervalResult::NotAvailable;
    return RunIntervalFrame(*this, sample, mask, count, kinds, intervals, methods, covariance, level,
                            [&](IntervalFrame& frame) {
                                if (whole >= 0 && (mask & ParamBit::Of(whole)))
                                    kinds[whole] = kIntervalAssumed;
                                return FillIntervals(frame);
                            });
}

int uCDiscreteFamily::FillIntervals(IntervalFrame&) const {
    return IntervalResult::NotAvailable;
}

int uCDiscreteFamily::NormalApproximationInterval(IntervalFrame& frame, int real, int method,
                                                  double variance) {
    frame.methods[real] = method;
    frame.covariance.v[real][real] = variance;
    return IntervalResult::Done;
}

} // namespace kv
