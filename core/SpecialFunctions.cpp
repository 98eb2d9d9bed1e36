#include "core/SpecialFunctions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "core/DistributionFunctions.h"
#include "core/FarPercentiles.h"
#include "core/IncompleteBetaForms.h"
#include "core/IncompleteGammaForms.h"
#include "core/LargeShapeTails.h"
#include "core/LogPairs.h"
#include "core/WorkBuffer.h"
#include "core/fast/DevianceMany.h"
#include "core/fast/DigammaSteps.h"
#include "core/fast/LogMany.h"
#include "core/fast/ThreadCaches.h"

namespace kv {
namespace {

// Loop limits far above any convergent case.  They only bound the time spent
// on arguments that no caller should pass (huge or degenerate shapes); the
// routines then return their last estimate.
constexpr long long kRecurrenceCap = 10'000'000; // shifts of the digamma/trigamma differences
// Series terms and fraction steps that one inverse incomplete beta may spend
// over all its evaluations (about 0.1 s on a current desktop).
constexpr long long kInverseBetaBudget = 20'000'000;
constexpr int kStartIterationCap = 1'000; // small-shape start value iteration

constexpr double kEulerGamma = 0.5772156649015329;

bool Finite(double v) {
    return std::isfinite(v);
}

// Compensated (Kahan) running sum.
struct KahanSum {
    double sum = 0;
    double comp = 0;
    explicit KahanSum(double start = 0) : sum(start) {}
    void Add(double v) {
        const double y = v - comp;
        const double t = sum + y;
        comp = (t - sum) - y;
        sum = t;
    }
};

// For huge arguments the powers of the asymptotic terms overflow (inf - inf);
// such a term is far below the rounding of the sum and is left out.
void AddUnlessOverflowed(KahanSum& s, double term) {
    if (std::isfinite(term)) s.Add(term);
}

// Shift count for the recurrences below: floor(limit - x) as a bounded count.
long long ShiftCount(double limit, double x) {
    const double n = std::floor(limit - x);
    if (!(n < static_cast<double>(kRecurrenceCap))) return kRecurrenceCap;
    return static_cast<long long>(n);
}

// x moved up by whole steps to at least `limit`: w = x + n + 1, or n = -1 and
// w = x when x is there already.
struct Shift {
    long long n;
    double w;
};

Shift ShiftAbove(double x, double limit) {
    if (x >= limit) return {-1, x};
    const long long n = ShiftCount(limit, x);
    return {n, x + static_cast<double>(n) + 1};
}

} // namespace

int RelativeDiffers(double a, double b) {
    if (a == 0) return b != 0 ? 1 : 0;
    const double tol = 1e-8 * std::fabs(a);
    return (b >= a - tol && b <= a + tol) ? 0 : 1;
}

// ---------------------------------------------------------------- log-gamma, digamma, trigamma

double LogGamma(double x) {
    // The shift loop below would never end for huge negative x, and Gamma has
    // poles at 0, -1, ...: no caller passes x <= 0.
    if (!(x > 0) || !Finite(x)) return kOverflow;
    double prod = 1;
    while (x < 21.154434691) {
        prod *= x;
        x += 1;
    }
    const double e = 1 / (x * x);
    const double r =
        (x - 0.5) * std::log(x) - std::log(prod) - x + 0.918938533204673 +
        (0.083333333333333 + e * (-0.002777777777778 + e * (0.000793650793651 + e * (-0.000595238095238)))) /
            x;
    return std::min(r, kOverflow);
}

double LogGammaAccurate(double x) {
    if (!(x > 0) || !Finite(x)) return kOverflow;
    int sign = 0;
    return std::min(lgamma_r(x, &sign), kOverflow);
}

double StirlingCorrection(double z) {
    const double e = 1 / (z * z);
    return (1.0 / 12 - e * (1.0 / 360 - e * (1.0 / 1260 - e * (1.0 / 1680 - e / 1188)))) / z;
}

double DevianceTerm(double x, double m) {
    if (x == 0.0) return m;
    // The closed form loses 2/|x/m - 1| of its ulps to cancellation: the
    // series takes x/m from 1/3 to 3 (v up to 1/2, some 27 terms), where
    // that loss would pass 2 (1e-13 absolute at x = 1230, m = 1000, a
    // binomial tail's 8.5e-14 relative).
    if (std::fabs(x - m) < 0.5 * (x + m)) {
        // 2x (v + v^3/3 + v^5/5 + ...) - (x - m) v with v = (x - m)/(x + m).
        double v = (x - m) / (x + m);
        double s = (x - m) * v;
        double term = 2.0 * x * v;
        v *= v;
        for (int j = 1; j < 1000; ++j) {
            term *= v;
            const double next = s + term / (2 * j + 1);
            if (next == s) return next;
            s = next;
        }
        return s;
    }
    return x * std::log(x / m) + m - x;
}

double LogBetaFunction(double a, double b) {
    if (!(a > 0) || !(b > 0) || !Finite(a) || !Finite(b)) return kOverflow;
    if (a > b) std::swap(a, b);
    if (b < 15) return LogGamma(a) + LogGamma(b) - LogGamma(a + b);
    const double c = a + b;
    // ln Gamma(b) - ln Gamma(c) + a ln c - a: what is left of the Stirling
    // forms once their large parts, which cancel, are taken apart.
    const double rest = -(b - 0.5) * std::log1p(a / b) + StirlingCorrection(b) - StirlingCorrection(c);
    if (a < 15) return LogGamma(a) - a * std::log(c) + a + rest;
    return 0.5 * std::log(2 * std::numbers::pi / a) + a * std::log(a / c) + StirlingCorrection(a) + rest;
}

double Digamma(double x) {
    if (std::isnan(x) || x < 1e-99) return -kOverflow;
    if (!Finite(x)) return kOverflow;
    if (x <= 7.071068119e-05) return -kEulerGamma - 1 / x;
    double s = 0;
    while (x < 5.040499718) {
        s -= 1 / x;
        x += 1;
    }
    const double r = 1 / (x * x);
    return s + std::log(x) - 0.5 / x - r * (0.08333333333333333 - r * (0.008333333333333333 - r / 252));
}

double Trigamma(double x) {
    if (std::isnan(x) || x < 3.16227766e-50) return kOverflow;
    if (!Finite(x)) return 0;
    if (x <= 0.0001) return 1 / (x * x) + 1.6449340668;
    double s = 0;
    while (x < 5.812737011) {
        s += 1 / (x * x);
        x += 1;
    }
    const double d = 1 / x;
    const double c = d * d;
    return s + d * (1 + d / 2 +
                    c * (0.1666666667 + c * (-0.03333333333 + c * (0.02380952381 - c * 0.03333333333))));
}

double InverseDigamma(double y) {
    if (std::isnan(y)) return kOverflow;
    if (-y >= 14142.712225126828) return 1 / (-y - kEulerGamma);
    if (y >= 17.72753356) return y > kExpLimit ? kOverflow : std::exp(y);

    double x0;
    if (y < -1.96)
        x0 = -1 / y;
    else if (y < -0.35)
        x0 = 0.7773 - 0.4 * std::log(-y);
    else if (y < 0)
        x0 = 0.88 * y + 1.4629;
    else if (y < 1.5)
        x0 = 5.99 - std::sqrt(53.7289 - (y + 5.76) * (y + 5.76));
    else
        x0 = std::exp(y) + 1 / y;
    const double h = std::min(0.06 * x0, 0.5);
    constexpr double kLowest = 3.5355340595e-05;
    const double highest = std::exp(17.727533737275337);

    // psi at the lowest point lies far below, and at the highest far above,
    // any y that gets here.
    RegulaFalsiBracket br = WalkToBracket(
        Digamma, x0, Digamma(x0), [&](double f) { return f > y; },
        [&](double x) { return std::max(x - h, kLowest); },
        [&](double x) { return std::min(x + h, highest); });

    const double ay = std::fabs(y);
    const double delta = ay <= 1e-91 ? 2e-99 : 2e-8 * ay;
    double lo = y - delta, hi = y + delta;
    if (ay <= 2e-99) {
        lo = std::min(y, 0.0) - delta;
        hi = std::max(y, 0.0) + delta;
    }
    constexpr int kStepCap = 202;
    const auto res = BracketedRegulaFalsi(
        Digamma, y, br, br.fLo - y, kStepCap, [](double d) { return d > 0; },
        [&](double fx) { return lo < fx && fx < hi; },
        [](double xl, double xh) { return xh < 1.00000001 * xl; });
    return res.x;
}

// ---------------------------------------------------------------- differences

namespace {

// What the differences at one y take from y alone.
using DifferencePlan = DigammaDifferences::Plan;

DifferencePlan PlanDifferences(double y, bool digamma, bool trigamma) {
    DifferencePlan p;
    if (y > 1) {
        const double m = std::floor(y - 1);
        p.m = static_cast<long long>(m);
        p.yr = y - m;
    } else {
        p.m = -1;
        p.yr = y;
    }
    if (digamma) p.bDigamma = std::max(std::pow(0.00021 * p.yr, -0.14286), 4.0);
    if (trigamma) p.bTrigamma = std::max(std::pow(0.0000215 * p.yr, -0.14286), 4.0);
    return p;
}

// x^1 .. x^9, each the product of e factors x taken from the left.
struct Powers {
    double p[10];
    explicit Powers(double x) {
        p[0] = 1;
        p[1] = x;
        for (int e = 2; e < 10; ++e)
            p[e] = p[e - 1] * x;
    }
};

// Where a difference takes its asymptotic series: x shifted up to b by n +
// 1 steps (n = -1: none) to xs, z = xs + yr, and the powers of both.
struct SeriesPoint {
    long long n;
    double xs, z;
    Powers xp, zp;
    SeriesPoint(double x, double b, double yr) : SeriesPoint(ShiftAbove(x, b), yr) {}
    SeriesPoint(Shift sh, double yr) : n(sh.n), xs(sh.w), z(sh.w + yr), xp(sh.w), zp(sh.w + yr) {}
};

// The general case of the differences (y > 0 below the recurrence cap, x and
// t finite, x above both lower limits): psi(x + y) - psi(x) - t into *dd when
// kDigamma, psi'(x + y) - psi'(x) into *td when kTrigamma.  x is shifted up
// to the threshold b (by n + 1 steps, n = -1 for none), the asymptotic
// series is taken at xs and z = xs + yr, and the terms of the downward (x)
// and upward (y) recurrences are added from the smallest; the two
// differences share the recurrences' arguments and run their compensated
// sums side by side, each sum taking its terms in the same order as alone.
template <bool kDigamma, bool kTrigamma>
void DifferencesAt(const DifferencePlan& p, double x, double t, double* dd, double* td) {
    const double yr = p.yr;
    KahanSum sd, st;
    long long nd = -1, nt = -1;
    if constexpr (kDigamma) {
        const SeriesPoint at(x, p.bDigamma, yr);
        nd = at.n;
        const Powers &xp = at.xp, &zp = at.zp;
        sd.Add(-1 / (240 * xp.p[8]));
        constexpr double c[4] = {0, 12, -120, 252};
        for (int j = 3; j >= 1; --j)
            AddUnlessOverflowed(sd, (zp.p[2 * j] - xp.p[2 * j]) / (xp.p[2 * j] * c[j] * zp.p[2 * j]));
        sd.Add(yr / (2 * at.xs * at.z));
        sd.Add(std::log(yr / at.xs + 1));
    }
    if constexpr (kTrigamma) {
        const SeriesPoint at(x, p.bTrigamma, yr);
        nt = at.n;
        const Powers &xp = at.xp, &zp = at.zp;
        st.Add(-1 / (30 * zp.p[9]));
        constexpr int e[5] = {0, 2, 3, 5, 7};
        constexpr double c[5] = {0, 2, 6, -30, 42};
        for (int j = 4; j >= 1; --j)
            AddUnlessOverflowed(st, (xp.p[e[j]] - zp.p[e[j]]) / (zp.p[e[j]] * xp.p[e[j]] * c[j]));
        st.Add(-yr / (at.xs * at.z));
    }
    for (long long j = std::max(nd, nt); j >= 0; --j) {
        const double xj = x + static_cast<double>(j);
        if (kDigamma && j <= nd) sd.Add(yr / ((xj + yr) * xj));
        if (kTrigamma && j <= nt) st.Add(1 / ((xj + yr) * (xj + yr)) - 1 / (xj * xj));
    }
    // The upward steps: all but the last m mod 8 in the eight compensated
    // sums of DigammaSteps (one division for two terms, the trigamma terms as
    // the squares of the digamma terms); the lanes then join the sum, and
    // the last (largest) terms follow one by one.  Here y > 8, so yr >= 1
    // and every v >= 1 (no product under- or overflows below the recurrence
    // cap).  The same terms as one sum from the smallest, each within about
    // 3 units in the last place (its square 7), so the sums to about 1e-15
    // relative (all terms of one sign).
    const double w = x + yr;
    long long j = p.m - 1;
    if (j >= kDigammaStepLanes - 1) {
        const long long blocks = (j + 1) / kDigammaStepLanes;
        DigammaStepSums lanes;
        DigammaSteps(w, j, blocks, &lanes);
        j -= blocks * kDigammaStepLanes;
        for (int k = 0; k < kDigammaStepLanes; ++k) {
            if constexpr (kDigamma) {
                sd.Add(lanes.digamma[k]);
                sd.Add(-lanes.digammaComp[k]);
            }
            if constexpr (kTrigamma) {
                st.Add(lanes.trigamma[k]);
                st.Add(-lanes.trigammaComp[k]);
            }
        }
    }
    for (; j >= 0; --j) {
        const double v = w + static_cast<double>(j);
        if constexpr (kDigamma) sd.Add(1 / v);
        if constexpr (kTrigamma) st.Add(-1 / (v * v));
    }
    if constexpr (kDigamma) *dd = sd.sum - (t + sd.comp);
    if constexpr (kTrigamma) *td = st.sum;
}

// The recurrences take one step per unit of y; past the cap the plain
// differences are both fast and, y being large, accurate.
bool BeyondRecurrenceCap(double y) {
    return y - 1 >= static_cast<double>(kRecurrenceCap);
}

} // namespace

double DigammaDifference(double x, double y, double t) {
    if (!Finite(x) || !Finite(y) || !Finite(t) || y < 0) return kOverflow;
    if (x < 1e-99) return kOverflow;
    if (y == 0) return -t;
    if (BeyondRecurrenceCap(y)) return Digamma(x + y) - Digamma(x) - t;
    double d = 0;
    DifferencesAt<true, false>(PlanDifferences(y, true, false), x, t, &d, nullptr);
    return d;
}

double TrigammaDifference(double x, double y) {
    if (!Finite(x) || !Finite(y) || y < 0) return -kOverflow;
    if (x < 3.16227766e-50) return -kOverflow;
    if (y == 0) return 0;
    if (BeyondRecurrenceCap(y)) return Trigamma(x + y) - Trigamma(x);
    double d = 0;
    DifferencesAt<false, true>(PlanDifferences(y, false, true), x, 0, nullptr, &d);
    return d;
}

DigammaDifferences::DigammaDifferences(double y) : m_y(y) {
    m_general = Finite(y) && y > 0 && !BeyondRecurrenceCap(y);
    if (m_general) m_plan = PlanDifferences(y, true, true);
}

double DigammaDifferences::Digamma(double x, double t) const {
    if (!m_general || !Finite(x) || !Finite(t) || x < 1e-99) return DigammaDifference(x, m_y, t);
    double d = 0;
    DifferencesAt<true, false>(m_plan, x, t, &d, nullptr);
    return d;
}

double DigammaDifferences::Trigamma(double x) const {
    if (!m_general || !Finite(x) || x < 3.16227766e-50) return TrigammaDifference(x, m_y);
    double d = 0;
    DifferencesAt<false, true>(m_plan, x, 0, nullptr, &d);
    return d;
}

void DigammaDifferences::Both(double x, double t, double* digamma, double* trigamma) const {
    // Below the trigamma difference's lower limit only the digamma difference has a sum.
    if (!m_general || !Finite(x) || !Finite(t) || x < 3.16227766e-50) {
        *digamma = DigammaDifference(x, m_y, t);
        *trigamma = TrigammaDifference(x, m_y);
        return;
    }
    DifferencesAt<true, true>(m_plan, x, t, digamma, trigamma);
}

double DigammaMinusLog(double x, double b) {
    if (std::isnan(x) || std::isnan(b) || x < 1e-99) return -kOverflow;
    if (!Finite(x)) return 0;
    const auto [n, w] = ShiftAbove(x, b);
    const double d = 1 / w, d2 = d * d;
    KahanSum s(-d / 2 - d2 * (1.0 / 12 - d2 * (1.0 / 120 - d2 / 252)));
    for (long long j = n; j >= 0; --j) {
        const double xj = x + static_cast<double>(j);
        s.Add(std::log(1 + 1 / xj) - 1 / xj);
    }
    return s.sum;
}

double TrigammaMinusReciprocal(double x, double b) {
    if (std::isnan(x) || std::isnan(b) || x < 3.16227766e-50) return kOverflow;
    if (!Finite(x)) return 0;
    const auto [n, w] = ShiftAbove(x, b);
    const double d = 1 / w, d2 = d * d, d3 = d2 * d, d5 = d3 * d2, d7 = d5 * d2;
    KahanSum s((d7 - 1.4 * d5 + 7 * d3 + 21 * d2) / 42);
    if (n >= 0) {
        for (long long j = n; j >= 0; --j) {
            const double xj = x + static_cast<double>(j);
            s.Add(1 / (xj * xj));
        }
        s.sum -= static_cast<double>(n + 1) * d / x;
    }
    return std::min(s.sum, kOverflow);
}

// ---------------------------------------------------------------- incomplete beta (AS 63)

namespace beta_forms {

// The continued fraction of I_x(a, b) = x^a (1 - x)^b / (a B(a, b)) * F
// (the standard even/odd fraction, evaluated by the modified Lentz method):
// F, converged to a relative 1e-15.  Its steps grow like sqrt(max(a, b)) for
// x below (a + 1)/(a + b + 2) and are counted into *used; at the cap the last
// convergent stands.
double BetaFraction(double x, double a, double b, long long* used) {
    constexpr double kFloor = kBetaFractionFloor;
    auto guard = [](double v) { return std::fabs(v) < kFloor ? kFloor : v; };
    const double qab = a + b, qap = a + 1, qam = a - 1;
    double c = 1;
    double d = 1 / guard(1 - qab * x / qap);
    double h = d;
    long long m = 1;
    for (; m <= kBetaFractionCap; ++m) {
        const double dm = static_cast<double>(m), m2 = 2 * dm;
        const double even = dm * (b - dm) * x / ((qam + m2) * (a + m2));
        d = 1 / guard(1 + even * d);
        c = guard(1 + even / c);
        h *= d * c;
        const double odd = -(a + dm) * (qab + dm) * x / ((a + m2) * (qap + m2));
        d = 1 / guard(1 + odd * d);
        c = guard(1 + odd / c);
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1) < 1e-15) break;
    }
    *used += std::min(m, kBetaFractionCap);
    return h;
}

// The sum of the series of AS 63 at xx (at most the mean) in its working
// orientation (pp, qq), inverse[k] = 1/(pp + k) for k < inverseCount (none:
// null, 0) replacing the division by pp + k; the terms taken are added to
// *used.  The next term below 1e-99
// or below kBetaSeriesEnd of the sum ends it (compared directly: two logarithms a term
// cost most of the time of fits that evaluate F at 100,000 values).  The
// ratio does not wait for the running term, so the divisions overlap.  A
// running term is never below 1e-99 in size: it is the last next that
// passed.  The series runs in two loops, the finite part (qq - ai over the
// last xx/cx, then xx) and the rest (psq rising); ai is it + 1 throughout.
double BetaSeries(double xx, double pp, double qq, const double* inverse, long long inverseCount,
                  long long* used) {
    const double cx = 1 - xx;
    double psq = pp + qq;
    // Counted in 64 bits: qq + cx*psq may exceed the int range for huge shapes.
    const double nsStart = std::floor(qq + cx * psq);
    long long ns = nsStart < 9e18 ? static_cast<long long>(nsStart) : static_cast<long long>(9e18);
    double rx = xx / cx;
    double term = 1, ai = 1, sum = 1;
    long long it = 0;
    bool ended = false;
    auto ratioOf = [&](double numerator) {
        if (it + 1 < inverseCount) return numerator * inverse[it + 1];
        return numerator / (pp + ai);
    };
    auto step = [&](double ratio) {
        const double next = std::fabs(ratio * term);
        if (next < 1e-99 || next < sum * kBetaSeriesEnd) return false;
        term *= ratio;
        sum += term;
        ai += 1;
        ns -= 1;
        return true;
    };
    for (; ns >= 0 && it < kBetaSeriesCap; ++it) {
        const double temp = qq - ai;
        if (std::fabs(temp) < 1e-99) {
            ended = true;
            break;
        }
        if (ns == 0) rx = xx;
        if (!step(ratioOf(rx * temp))) {
            ended = true;
            break;
        }
    }
    for (; !ended && it < kBetaSeriesCap; ++it) {
        const double temp = psq;
        psq += 1;
        if (!step(ratioOf(rx * temp))) break;
    }
    *used += it + 1;
    return sum;
}

// Legendre's continued fraction of the upper incomplete gamma,
// Gamma(a, x) = x^a e^-x h, by the modified Lentz method: h, taken until a
// step moves it by no more than `settle` (relative) or after `cap` steps.
double LegendreGammaFraction(double a, double x, int cap, double settle) {
    constexpr double kFloor = 1e-300;
    double b = x + 1 - a, c = 1 / kFloor, d = 1 / b, h = d;
    for (int i = 1; i < cap; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < kFloor) d = kFloor;
        c = b + an / c;
        if (std::fabs(c) < kFloor) c = kFloor;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1) <= settle) break;
    }
    return h;
}

// M_s(z) = sum_k z^k/(s (s + 1) ... (s + k)), the lower incomplete gamma
// gamma(s, z) = z^s e^-z M_s(z), for z < s + 1, where its terms fall from the
// first on: until a term is within 1e-17 of the sum, at most 2000 terms.
double PairGammaSeries(double z, double s) {
    double term = 1 / s, sum = term;
    for (int k = 1; k < kPairSeriesCap; ++k) {
        term *= z / (s + k);
        sum += term;
        if (std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
    }
    return sum;
}

double PairKSum(const PairSumShapes& shapes, double lambda, double start, double power) {
    double k = start, sum = start;
    for (int n = 1; n < kPairSumTerms; ++n) {
        for (int j = 2 * n - 2; j < 2 * n; ++j) {
            k = ((shapes.B + j) * k + power) * shapes.inverseNu;
            power *= lambda;
        }
        const double term = shapes.c[n] * k;
        sum += term;
        if (std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
    }
    return sum;
}

double PairMSum(const PairSumShapes& shapes, double z, double lambda, double g, int top, double* m0) {
    double m[kPairSumTerms] = {};
    double sum = g;
    m[top] = sum;
    for (int n = top; n > 0; --n) {
        sum = (1 + z * sum) * shapes.inverse[2 * n - 1];
        sum = (1 + z * sum) * shapes.inverse[2 * n - 2];
        m[n - 1] = sum;
    }
    double lowerSum = m[0], lambda2n = 1;
    for (int n = 1; n <= top; ++n) {
        lambda2n *= lambda * lambda;
        const double term = shapes.c[n] * lambda2n * m[n];
        lowerSum += term;
        if (std::fabs(term) <= 1e-17 * std::fabs(lowerSum)) break;
    }
    *m0 = m[0];
    return lowerSum;
}

// The sum F of I_x(a, b) = x^a y^b / B(a, b) * F for lambda = a - (a + b) x
// >= 0 (a, b > 1), for the road of both shapes large (BothShapesLargeTail):
// the even part of the fraction with every term positive, its convergents
// rescaled each step, to 3e-16 of itself.  Its steps grow like those of
// BetaFraction, about sqrt(a) next to the mean.  The data-set forms take it
// in lanes (LambdaBetaFractionMany) with the same operations in the same
// order.
double LambdaBetaFraction(double a, double b, double x, double y, double lambda) {
    const double c = 1 + lambda, c0 = b / a, c1 = 1 + 1 / a, yp1 = y + 1;
    double n = 0, p = 1, s = a + 1, an = 0, bn = 1, anp1 = 1, bnp1 = c / c1, r = c1 / c;
    for (long long step = 0; step < beta_forms::kBetaFractionCap; ++step) {
        n += 1;
        double t = n / a;
        const double w = n * (b - n) * x;
        double e = a / s;
        const double alpha = (p * (p + c0) * e * e) * (w * x);
        e = (1 + t) / (c1 + t + t);
        const double beta = n + w / s + e * (c + n * yp1);
        p = 1 + t;
        s += 2;
        t = alpha * an + beta * anp1;
        an = anp1;
        anp1 = t;
        t = alpha * bn + beta * bnp1;
        bn = bnp1;
        bnp1 = t;
        const double r0 = r;
        r = anp1 / bnp1;
        if (std::fabs(r - r0) <= 3e-16 * r) break;
        an /= bnp1;
        bn /= bnp1;
        anp1 = r;
        bnp1 = 1;
    }
    return r;
}

} // namespace beta_forms

using beta_forms::LambdaBetaFraction;
using beta_forms::LegendreGammaFraction;

namespace {

using beta_forms::BetaFraction;
using beta_forms::BetaSeries;
using beta_forms::PairGammaSeries;

// ---- a large shape against a small one
//
// Where one shape A is large and the other B small, and A's argument X lies
// next to 1, the continued fraction's first steps cancel (its first
// denominator 1 - (A + B) X/(A + 1) is about 1 - X, formed from terms near 1:
// the tail within only about 1e-16/(1 - X) of itself, 4e-10 at shapes 0.9
// and 4e6, 3e-11 at 0.001 and 100).  There the expansion of DiDonato and
// Morris (ACM TOMS 18, 1992: their asymptotic expansion for a large shape
// against a small one) takes its place.  With t = e^-u, lambda = -ln X, nu =
// A + (B - 1)/2 and z = nu lambda,
//   t^(A - 1) (1 - t)^(B - 1) dt = e^(-nu u) u^(B - 1) (sinh(u/2)/(u/2))^(B - 1) du,
// and the even power series sum c_n u^(2n) of the last factor, integrated
// term by term, gives both tails as incomplete gamma functions of shape B:
//   I_X(A, B)     = P sum_n c_n nu^-2n Gamma(B + 2n, z)/Gamma(B)
//   1 - I_X(A, B) = P sum_n c_n nu^-2n gamma(B + 2n, z)/Gamma(B),
// P = Gamma(A + B)/(Gamma(A) nu^B), which lies within O(A^-2) of 1.  The
// terms fall like (B/24)^n (max(lambda, (B + 2n)/nu))^2n/n! and like
// (lambda/(2 pi))^2n: on the road below (lambda at most 0.05, nu at least
// 20, B below 15 or at most sqrt(A)) the twelve coefficients carry a
// double's digits.  The leading terms of each sum are positive and do not
// cancel; the incomplete gammas of shape B come to their relative accuracy
// from their series and Legendre's continued fraction.
// Against mpmath (tests/families/TrueDigitsLargeShapePairTest.cpp and a
// sweep of shapes 0.001 to 14.9 against 20 to 4e6 and 1000 to 2000 against
// 4e6 and 1e8, tails 1e-300 to 0.5): the smaller tail within 1.5e-14 of
// itself besides 2.2e-16 |ln T|, the rounding of the exponent ln T it
// carries (2.3e-13 the largest seen, at 1.7e-256).

// The shapes and the reach of the road: the larger shape at least
// kPairLargeShape, the smaller below kPairSmallShape or at most the square
// root of the larger, and 1 - X at most kPairReach.  Beside it, both shapes
// large and a larger shape below 20 against a tiny one take the roads
// below; elsewhere the series and the fraction stand as they were.
constexpr double kPairLargeShape = 20;
constexpr double kPairSmallShape = 15;
constexpr double kPairReach = 0.05;

bool PairShapesOnRoad(double a, double b) {
    return a >= kPairLargeShape && (b < kPairSmallShape || b * b <= a);
}
bool OnLargeShapePairRoad(double a, double b, double y) {
    return PairShapesOnRoad(a, b) && y <= kPairReach;
}

// ln((sinh(w)/w)) = sum_k d_k (2w)^2k: d_k = B_2k/(2k (2k)!), the Bernoulli
// numbers B_2k (tools/make_large_shape_pair_coefficients.py).
constexpr double kSinhLogCoefficients[] = {
    4.1666666666666666667e-2,   -3.4722222222222222222e-4,  5.5114638447971781305e-6,
    -1.0333994708994708995e-7,  2.0876756987868098979e-9,   -4.403491782239577654e-11,
    9.5589546647747705949e-13,  -2.1185501852016142918e-14, 4.7700344757099136467e-16,
    -1.0874343492790309365e-17, 2.5040921947091952342e-19,  -5.8143602857552180586e-21,
};
constexpr int kPairTerms = static_cast<int>(std::size(kSinhLogCoefficients)) + 1;
static_assert(kPairTerms == beta_forms::kPairSumTerms);

// ln Gamma(1 + s) for 0 < s < 1 without the rounding of 1 + s: the value at
// 1 + s as rounded and the slope psi there times what the rounding left out.
double LogGammaOfOnePlus(double s) {
    const double r = 1 + s, rest = s - (r - 1);
    return LogGammaAccurate(r) + Digamma(r) * rest;
}

// The smaller tail at X next to 1 by the expansion: its logarithm, and
// whether it is I_X(A, B) (the sum of upper incomplete gammas) or 1 - I_X(A, B).
struct PairTail {
    double lnTail = 0;
    bool isIx = false; // the tail is I_X(A, B), else 1 - I_X(A, B)
    // The logarithm of the other tail where the expansion formed it too
    // (below the switch, where the caller asked for it), else NaN.
    double lnOther = std::numeric_limits<double>::quiet_NaN();
    // The tail itself where it was formed without its logarithm (a caller
    // that wants the value), else NaN: lnTail then stands.
    double tail = std::numeric_limits<double>::quiet_NaN();
};

// What a caller takes from the expansion: the value of the smaller tail
// (from products where R is a normal double: no logarithm and exponential
// of the sum, whose rounding 2.2e-16 |ln T| the value then does not carry),
// its logarithm, or the logarithms of both tails.
enum class PairForm { Value, Log, BothLogs };
// R at least this for the product form.
constexpr double kPairProductFloor = 1e-290;

// What the expansion takes from the shapes alone, formed once for a data
// set: nu, ln P, ln Gamma(B) and ln Gamma(1 + B), the part of ln R without z
// and the coefficients c_n.
struct PairShapes {
    double A = 0, B = 0, nu = 0, lnP = 0, P = 0, lnGammaB = 0, lnGammaOnePlusB = 0, lnRPart = 0;
    double c[kPairTerms] = {};
    // 1/(B + j) for the recurrence of the lower incomplete gammas' series,
    // and 1/nu for those of the upper ones.
    double inverse[2 * (kPairTerms - 1)] = {};
    double inverseNu = 0;
    beta_forms::PairSumShapes Sums() const { return {B, inverseNu, c, inverse}; }
};

PairShapes MakePairShapes(double A, double B) {
    PairShapes s;
    s.A = A;
    s.B = B;
    s.nu = A + 0.5 * (B - 1);
    s.inverseNu = 1 / s.nu;
    // c_n of (sinh(u/2)/(u/2))^(B - 1) = exp((B - 1) sum_k d_k u^2k).
    s.c[0] = 1;
    for (int n = 1; n < kPairTerms; ++n) {
        double sum = 0;
        for (int k = 1; k <= n; ++k)
            sum += k * kSinhLogCoefficients[k - 1] * s.c[n - k];
        s.c[n] = (B - 1) * sum / n;
    }
    for (int j = 0; j < 2 * (kPairTerms - 1); ++j)
        s.inverse[j] = 1 / (B + j);
    // ln P = A (ln(1 + r) - r) - ln(1 + r)/2 + B ln(1 + (B + 1)/(2 nu)) +
    // w(A + B) - w(A), r = B/A, w the Stirling correction: no large terms
    // cancel (ln(1 + r) - r by its series where r is small).
    const double r = B / A;
    double logTerm = std::log1p(r) - r;
    if (r <= 0.1) {
        double power = -r * r, sum = 0;
        for (int k = 2; k < 40; ++k, power *= -r) {
            const double v = power / k;
            sum += v;
            if (std::fabs(v) <= 1e-17 * std::fabs(sum)) break;
        }
        logTerm = sum;
    }
    s.lnP = A * logTerm - 0.5 * std::log1p(r) + B * std::log1p(0.5 * (B + 1) / s.nu) +
            StirlingCorrection(A + B) - StirlingCorrection(A);
    s.P = std::exp(s.lnP);
    s.lnGammaB = LogGammaAccurate(B);
    if (B < 1) s.lnGammaOnePlusB = LogGammaOfOnePlus(B);
    // ln R = B ln z - z - ln Gamma(B), from shape 15 on by the saddle point
    // form ln B - w(B) - ln(2 pi B)/2 - D(B, z) (without the rounding of ln
    // Gamma(B)).
    s.lnRPart =
        B < 15 ? -s.lnGammaB : std::log(B) - StirlingCorrection(B) - 0.5 * std::log(2 * std::numbers::pi * B);
    return s;
}

// One value's part of the expansion before its incomplete gamma, which a
// data set takes for many values at once (LegendreGammaFractionMany,
// PairGammaSeriesMany): z = nu lambda, ln z, ln R; whether it lies past the
// switch (upper: Legendre's fraction at (B, z)), else the shape s = B + 2
// top of the one lower series summed.
struct PairPlan {
    double lambda = 0, z = 0, lnZ = 0, lnR = 0, s = 0;
    bool upper = false;
    int top = 0;
};
constexpr int kPairFractionCap = 5000;
constexpr double kPairFractionSettle = 3e-16;

PairPlan PlanPairTail(double lambda, const PairShapes& shapes) {
    PairPlan p;
    const double B = shapes.B, nu = shapes.nu, z = nu * lambda;
    p.lambda = lambda;
    p.z = z;
    // ln z from its factors where z is near the subnormals (a subnormal
    // lambda, x next to 0, keeps few digits in the product).
    p.lnZ = z >= 1e-290 ? std::log(z) : std::log(nu) + std::log(lambda);
    p.lnR = B < 15 ? B * p.lnZ - z + shapes.lnRPart : shapes.lnRPart - DevianceTerm(B, z);
    // Past the switch the upper tail is the smaller one and the fraction
    // converges within a few dozen steps.
    p.upper = z >= (B < 1 ? 1 : B + 1);
    if (p.upper) return p;
    // Below it 1 - I_X, the lower incomplete gammas: gamma(s, z) = z^s e^-z
    // M_s(z) (PairGammaSeries), so that its terms are c_n lambda^2n M_(B +
    // 2n)(z) relative to R; M's terms fall from the first on (z < s + 1).
    // Only the last M needed, at B + 2 top, is summed; the others follow
    // from it by M_s = (1 + z M_(s + 1))/s downward, whose steps add
    // positive terms and carry an error forward shrunk (by z M_(s + 1)/(1 +
    // z M_(s + 1)) < 1): a series of some 30 terms each had cost a data set
    // four times as much.  top: the first n whose term is below the rounding
    // of the sum, M_(B + 2n) being at most M_B.
    for (double bound = 1; p.top < kPairTerms - 1;) {
        ++p.top;
        bound *= lambda * lambda;
        if (std::fabs(shapes.c[p.top]) * bound <= 1e-17) break;
    }
    p.s = B + 2 * p.top;
    return p;
}

// The tail past the switch from the sum of the K's (PairKSum from K_0 = h,
// Legendre's fraction): Gamma(B, z) = R Gamma(B) K_0, then K_k = Gamma(B +
// k, z)/(Gamma(B) R nu^k) by K_(k+1) = ((B + k) K_k + lambda^k)/nu, all
// positive.
PairTail FinishUpperPairTail(const PairPlan& p, const PairShapes& shapes, double sum, PairForm form) {
    if (form == PairForm::Value) {
        if (const double R = std::exp(p.lnR); R >= kPairProductFloor) {
            PairTail t{std::numeric_limits<double>::quiet_NaN(), true};
            t.tail = shapes.P * R * sum;
            return t;
        }
    }
    return {shapes.lnP + p.lnR + std::log(sum), true};
}

// Below the switch: 1 - I_X from the lower incomplete gammas' sum (PairMSum,
// as PlanPairTail says), and I_X, the upper incomplete gammas, from L_0 = Q(B,
// z) by L_k = R K_k as above (PairKSum from Q with power R).  Q is 1 - P
// where B >= 1 (Q at least about 0.16 there), and below 1, where Q may be
// small, by the series of gamma(B, z) taken apart,
//   Q = -expm1(B ln z - ln Gamma(1 + B)) + z^B/Gamma(B) S,
//   S = sum_(n >= 1) (-1)^(n + 1) z^n/(n! (B + n)),
// whose terms fall like z^n/n! (z < 1) and cancel at most a factor 4
// against the first.  m0 = M_B(z).
double PairQ(const PairPlan& p, const PairShapes& shapes, double R, double m0) {
    const double B = shapes.B, z = p.z;
    if (B >= 1) return 1 - R * m0;
    double t = 1, s = 0;
    for (int n = 1; n < 100; ++n) {
        t *= -z / n;
        const double v = -t / (B + n);
        s += v;
        if (std::fabs(v) <= 1e-17 * std::fabs(s)) break;
    }
    return -std::expm1(B * p.lnZ - shapes.lnGammaOnePlusB) + std::exp(B * p.lnZ - shapes.lnGammaB) * s;
}
// Where the complement's sum lies below a quarter of Q, the leading term of
// I_X's (whose further terms move it by far less: their factors fall like
// ((B + 2n)/nu)^2n and (lambda/(2 pi))^2n on the road), the complement is
// the smaller tail, and a caller that wants its value takes it without I_X's
// sum.
bool PairComplementPlainly(PairForm form, double R, double lowerSum, double q) {
    return form == PairForm::Value && R >= kPairProductFloor && R * lowerSum <= 0.25 * q;
}
PairTail PairComplementValue(const PairShapes& shapes, double R, double lowerSum) {
    PairTail t{std::numeric_limits<double>::quiet_NaN(), false};
    t.tail = shapes.P * R * lowerSum;
    return t;
}
// The smaller tail: I_X where upperSum <= R lowerSum; the logarithm of the
// other only where the caller asks for it.
PairTail FinishLowerPairTail(const PairPlan& p, const PairShapes& shapes, double R, double lowerSum,
                             double upperSum, PairForm form) {
    const bool ixSmaller = upperSum <= R * lowerSum;
    const double none = std::numeric_limits<double>::quiet_NaN();
    if (form == PairForm::Value && R >= kPairProductFloor) {
        PairTail t{none, ixSmaller};
        t.tail = ixSmaller ? shapes.P * upperSum : shapes.P * R * lowerSum;
        return t;
    }
    const bool other = form == PairForm::BothLogs;
    const double lnIx = ixSmaller || other ? shapes.lnP + std::log(upperSum) : none;
    const double lnComplement = !ixSmaller || other ? shapes.lnP + p.lnR + std::log(lowerSum) : none;
    return ixSmaller ? PairTail{lnIx, true, lnComplement} : PairTail{lnComplement, false, lnIx};
}

// The tail from the plan and its incomplete gamma g: Legendre's fraction h
// at (B, z) past the switch, else M_s(z) at the plan's s.  The data-set
// forms take the same steps with the sums in lanes (PairRoadGroups).
PairTail FinishPairTail(const PairPlan& p, const PairShapes& shapes, double g, PairForm form) {
    const beta_forms::PairSumShapes sums = shapes.Sums();
    if (p.upper) return FinishUpperPairTail(p, shapes, beta_forms::PairKSum(sums, p.lambda, g, 1), form);
    double m0 = 0;
    const double lowerSum = beta_forms::PairMSum(sums, p.z, p.lambda, g, p.top, &m0);
    const double R = std::exp(p.lnR);
    const double q = PairQ(p, shapes, R, m0);
    if (PairComplementPlainly(form, R, lowerSum, q)) return PairComplementValue(shapes, R, lowerSum);
    return FinishLowerPairTail(p, shapes, R, lowerSum, beta_forms::PairKSum(sums, p.lambda, q, R), form);
}

PairTail LargeShapePairTail(double lambda, const PairShapes& shapes, PairForm form) {
    const PairPlan p = PlanPairTail(lambda, shapes);
    return FinishPairTail(p, shapes,
                          p.upper
                              ? LegendreGammaFraction(shapes.B, p.z, kPairFractionCap, kPairFractionSettle)
                              : PairGammaSeries(p.z, p.s),
                          form);
}

// The road's smaller tail of I_x(a, b) for y = 1 - x, when the shapes and x
// lie on it (OnLargeShapePairRoad of the larger shape): lnXY = {ln x, ln y}
// as the caller holds them, or null (the logarithm of the argument next to 1
// then log1p of the other).  smallIsIx: whether that tail is I_x(a, b)
// itself, else 1 - I_x(a, b).
struct PairRoad {
    PairTail tail;
    bool smallIsIx = false;
};

// ---- both shapes large next to x = 1
//
// Where the smaller shape too is large (15 or more, beyond the square root of
// the larger one, off the road above) and the larger shape's argument lies
// within kPairReach of 1, the standard fraction's steps are each formed from
// terms near 1 and cancel (1e-11 of the tail at shapes 9000 and 4e6, 2e-10
// at 2e4 and 1e8), and the plain exponent a ln x + b ln y - ln B rounds away
// 2e-16 of its terms (1e-12 at 1000 and 1e5).  There the fraction of DiDonato
// and Morris (ACM TOMS 18, 1992: BFRAC), whose partial numerators and
// denominators are built from lambda = a - (a + b) x >= 0 and are all
// positive, formed from whichever of x and y is the smaller shape's argument
// (lambda then carries only that shape's rounding), times the exponent in the
// deviance form (LogBetaFactor, both shapes at least 15).  Against mpmath
// (TrueDigitsLargeShapePairTest and a sweep of shapes 15 to 1e6 against 20
// to 1e8, tails 1e-300 to 0.5): the smaller tail within 6e-14 of itself
// besides 2.2e-16 (|ln T| + c), the rounding of its exponent and of (a + b)
// x, c = |d ln T/d ln x| (about |lambda| in the far tails).

double LogBetaFactor(double x, double y, double a, double b, double lnX, double lnY, double lnB);
// Whether LogBetaFactor takes the deviance form (neither shape below 15).
bool DevianceFactorShapes(double a, double b) {
    return !(a < 15 || b < 15);
}
// The parts of its deviance form that hold only the shapes, for a caller that
// takes the deviance terms of many values together: n = a + b, ln(a b/(2 pi
// n))/2 and the Stirling corrections w(n), w(a), w(b).
struct BetaFactorShapes {
    double n = 0, half = 0, wn = 0, wa = 0, wb = 0;
};
BetaFactorShapes MakeBetaFactorShapes(double a, double b) {
    const double n = a + b;
    return {n, 0.5 * std::log(a * b / (2 * std::numbers::pi * n)), StirlingCorrection(n),
            StirlingCorrection(a), StirlingCorrection(b)};
}
// The deviance form from its deviance terms da = D(a, n x) and db = D(b, n
// y), summed in the one order every caller takes.
double LogBetaFactorFrom(const BetaFactorShapes& s, double da, double db) {
    return -da - db + s.half + s.wn - s.wa - s.wb;
}

// The larger shape a at least kPairLargeShape with the pair off the road
// above: where y lies within kPairReach of 0 the road of both shapes large.
bool BothShapesLargeShapes(double a, double b) {
    return a >= kPairLargeShape && !PairShapesOnRoad(a, b);
}
bool BothShapesLargeRoad(double a, double b, double y) {
    return BothShapesLargeShapes(a, b) && y <= kPairReach;
}
// Both shapes at least kWholeFractionShape (and neither pair on the road
// above): the fraction in lambda at every x.  The standard fraction's
// complement above the mean lost 2e-13 of the tail at 1e4 and 1e5, 4e-13 at
// 1e5 and 1e6, and held 5e-14 at 1000 and 1e4; below 1000 it stays, its
// lanes taking a data set 1.5 times as fast (and 4 times at 1e5 and 1e6).
constexpr double kWholeFractionShape = 1000;
bool BothShapesLargeEverywhere(double a, double b) {
    return a >= kWholeFractionShape && b >= kWholeFractionShape && !PairShapesOnRoad(a, b) &&
           !PairShapesOnRoad(b, a);
}

// The smaller-side tail by the fraction in lambda (LambdaBetaFraction):
// I_x(a, b) where lambda >= 0 (x at most the mean), else 1 - I_x(a, b) =
// I_y(b, a) with -lambda.  The fraction's arguments in its orientation, (x,
// y, lambda) for (a, b) where smallIsIx, else (y, x, -lambda) for (b, a):
// the data-set forms take the fractions of many values together.
struct BothLargePlan {
    double x = 0, y = 0, lambda = 0;
    bool smallIsIx = false;
};
BothLargePlan PlanBothShapesLarge(double x, double y, double a, double b) {
    // lambda from the smaller shape's argument: a - (a + b) x, or (a + b) y - b.
    const double lambda = a <= b ? a - (a + b) * x : (a + b) * y - b;
    if (lambda >= 0) return {x, y, lambda, true};
    return {y, x, -lambda, false};
}
// The tail from the plan, ln(x^a y^b / B(a, b)) in the plan's orientation
// (lnFactor: LogBetaFactor) and its fraction f.
PairRoad BothShapesLargeFromFraction(const BothLargePlan& p, double lnFactor, double f) {
    PairRoad out;
    out.tail.lnTail = lnFactor + std::log(f);
    out.smallIsIx = p.smallIsIx;
    out.tail.isIx = out.smallIsIx;
    return out;
}
PairRoad BothShapesLargeTail(double x, double y, double a, double b) {
    const BothLargePlan p = PlanBothShapesLarge(x, y, a, b);
    const double pa = p.smallIsIx ? a : b, pb = p.smallIsIx ? b : a;
    return BothShapesLargeFromFraction(p, LogBetaFactor(p.x, p.y, pa, pb, 0, 0, 0),
                                       LambdaBetaFraction(pa, pb, p.x, p.y, p.lambda));
}

// ---- a large shape below 20 against a tiny one next to x = 1
//
// Where the larger shape A lies below kPairLargeShape and the smaller B below
// kTinyShape, the tail I_X(A, B) next to X = 1 is small (of the order of B)
// while the forms above take it as 1 minus the other tail or from the
// fraction whose first steps cancel (3e-11 of it at shapes 0.001 and 19,
// 2e-12 at 0.001 and 0.5, 1e-10 at 1e-5 and 10).  There A is raised by n =
// ceil(20 - A) to A' = A + n by the recurrence in the first shape (the
// shift of DiDonato and Morris, their BUP),
//   I_X(A, B) = I_X(A', B) + sum_(k < n) X^(A + k) Y^B / ((A + k) B(A + k, B)),
// whose terms are all positive, and I_X(A', B) and its complement come from
// the expansion above.  The last term is formed from what the expansion
// holds for A' (Gamma(A' + B)/Gamma(A') = P nu^B), the others from it by
// t_(k - 1) = t_k (A + k)/(X (A + k - 1 + B)): no ln B(A, B) is formed.  The
// complement 1 - I_X(A, B) is that of A' less the sum, taken where it is
// the smaller tail.  The expansion's terms fall like (lambda/(2 pi))^2n for
// so small a B, which lets the reach grow to kShiftedReach, beyond which
// every form already held the tail.  Against mpmath
// (TrueDigitsLargeShapePairTest and a sweep of shapes 1e-8 to 0.19 against
// up to 19.99, tails 1e-300 to 0.5): the smaller tail within 2.6e-14 of
// itself, on every form alike (the data-set forms had lost 4e-11 at 0.001
// and 5 with 1 - X up to 0.3).
constexpr double kTinyShape = 0.2;
constexpr double kShiftedReach = 0.5;
// The larger shape at least kShiftedShapeRatio times the smaller.
constexpr double kShiftedShapeRatio = 2;

bool ShiftedShapesOnRoad(double a, double b) {
    return a < kPairLargeShape && b < kTinyShape && a >= kShiftedShapeRatio * b;
}
bool OnShiftedPairRoad(double a, double b, double y) {
    return ShiftedShapesOnRoad(a, b) && y <= kShiftedReach;
}
// The shift n that takes A to A + n >= kPairLargeShape.
int PairShift(double A) {
    return static_cast<int>(std::ceil(kPairLargeShape - A));
}

// I_X(A, B) or its complement, whichever is the smaller, shifted.A = A + n
// (A itself taken as given: A + n - n may have lost a tiny A's digits):
// lambda = -ln X, lnY = ln(1 - X).
PairTail ShiftedPairTail(double lambda, double X, double lnY, const PairShapes& shifted, double A, int n) {
    const PairTail t = LargeShapePairTail(lambda, shifted, PairForm::BothLogs);
    const double A1 = shifted.A, B = shifted.B;
    double lnIx1 = t.lnOther, lnC1 = t.lnTail;
    if (t.isIx) {
        lnIx1 = t.lnTail;
        lnC1 = std::isnan(t.lnOther) ? std::log1p(-std::exp(t.lnTail)) : t.lnOther;
    }
    const double lnLast = -(A1 - 1) * lambda + B * (lnY + std::log(shifted.nu)) + shifted.lnP -
                          shifted.lnGammaB - std::log(A1 - 1 + B);
    double term = std::exp(lnLast), sum = term;
    // A + B before the integers: a tiny A + 1 - 1 would keep only 1e-16 of A.
    const double sumAB = A + B;
    for (int k = n - 1; k >= 1; --k) {
        term *= (A + k) / (X * (sumAB + (k - 1)));
        sum += term;
    }
    const double ix = std::exp(lnIx1) + sum, complement = std::exp(lnC1) - sum;
    if (!(complement < ix)) return PairTail{std::log(ix), true, std::log(complement)};
    return PairTail{std::log(complement), false, std::log(ix)};
}

// known: null, or the shapes' parts for (a, b) and (b, a) as a caller that
// evaluates many x formed them (null where those shapes are not on the road).
// A value of a data set on the road (a large shape of at least
// kPairLargeShape, its parts known) whose incomplete gamma waits to be taken
// with others': its plan, and whether a is the large shape.  Or a value on
// the road of both shapes large (bothLarge) whose fraction in lambda waits:
// its plan there.
struct PairDefer {
    PairPlan plan;
    BothLargePlan both;
    bool aLarge = false;
    bool bothLarge = false;
    bool deferred = false;
};

// The road's value from the tail (smallIsIx where a is the large shape and
// the tail is I_X(A, B), or neither).
PairRoad PairRoadOf(const PairTail& tail, bool aLarge) {
    return {tail, tail.isIx == aLarge};
}

// The parts of the last shapes the calling thread took the road at, for the
// one-value forms (an inverse's search, a family's F value by value, the same
// shapes again and again): formed anew only for other shapes, the same bits
// either way.  Not re-entered: the road calls no incomplete beta.
struct LastPairShapes {
    double A = std::numeric_limits<double>::quiet_NaN(), B = std::numeric_limits<double>::quiet_NaN();
    PairShapes parts;
};
const PairShapes& PairShapesOf(double A, double B) {
    LastPairShapes& last = PerThread<LastPairShapes>();
    if (!(last.A == A && last.B == B)) {
        last.parts = MakePairShapes(A, B);
        last.A = A;
        last.B = B;
    }
    return last.parts;
}

// form: PairForm::Value or Log, as the caller takes the road's tail
// (PairRoadValue, or its logarithm).  defer: where given, a value on the
// road of both shapes large waits (the caller's PairRoadGroups, made for a
// and b, has room for it), and one on the pair's road where its parts are
// known.
bool LargeShapePairRoad(double x, double y, const double* lnXY, double a, double b, PairRoad* out,
                        const PairShapes* const* known = nullptr, PairDefer* defer = nullptr,
                        PairForm form = PairForm::Value) {
    const bool aLarge = OnLargeShapePairRoad(a, b, y) || OnShiftedPairRoad(a, b, y);
    if (!aLarge && !OnLargeShapePairRoad(b, a, x) && !OnShiftedPairRoad(b, a, x)) {
        if (!BothShapesLargeRoad(a, b, y) && !BothShapesLargeRoad(b, a, x) &&
            !BothShapesLargeEverywhere(a, b))
            return false;
        if (defer) {
            defer->both = PlanBothShapesLarge(x, y, a, b);
            defer->bothLarge = true;
            defer->deferred = true;
            return true;
        }
        *out = BothShapesLargeTail(x, y, a, b);
        return true;
    }
    // lambda = -ln of the large shape's argument, which lies next to 1.
    const double lambda = aLarge ? -(lnXY ? lnXY[0] : std::log1p(-y)) : -(lnXY ? lnXY[1] : std::log1p(-x));
    const PairShapes* given = known ? known[aLarge ? 0 : 1] : nullptr;
    const double A = aLarge ? a : b, B = aLarge ? b : a;
    if (A >= kPairLargeShape) {
        if (defer && given) {
            defer->plan = PlanPairTail(lambda, *given);
            defer->aLarge = aLarge;
            defer->deferred = true;
            return true;
        }
        out->tail = LargeShapePairTail(lambda, given ? *given : PairShapesOf(A, B), form);
    } else {
        // Below kPairLargeShape: raised by the shift (given: the parts at A + n).
        const int n = PairShift(A);
        const double X = aLarge ? x : y, Y = aLarge ? y : x;
        const double lnY = lnXY ? lnXY[aLarge ? 1 : 0] : std::log(Y);
        out->tail = ShiftedPairTail(lambda, X, lnY, given ? *given : PairShapesOf(A + n, B), A, n);
    }
    // The expansion's I_X(A, B) is I_x(a, b) where a is the large shape,
    // else 1 - I_x(a, b).
    *out = PairRoadOf(out->tail, aLarge);
    return true;
}
double PairRoadValue(const PairRoad& r) {
    const double small =
        std::clamp(std::isnan(r.tail.tail) ? TailFromLog(r.tail.lnTail) : r.tail.tail, 0.0, 1.0);
    return r.smallIsIx ? small : 1 - small;
}

// The expansion's parts of (a, b) and (b, a) for a caller that evaluates many
// x at one (a, b): known[side] points into parts where those shapes take the
// road (raised by the shift below kPairLargeShape), else null.
void PairShapesOfSides(double a, double b, PairShapes (&parts)[2], const PairShapes* (&known)[2]) {
    known[0] = known[1] = nullptr;
    for (int side = 0; side < 2; ++side) {
        const double large = side == 0 ? a : b, small = side == 0 ? b : a;
        if (PairShapesOnRoad(large, small)) {
            parts[side] = MakePairShapes(large, small);
            known[side] = &parts[side];
        } else if (ShiftedShapesOnRoad(large, small)) {
            parts[side] = MakePairShapes(large + PairShift(large), small);
            known[side] = &parts[side];
        }
    }
}

// The values of a stretch of a data set that wait on the road (PairDefer),
// by side (a the large shape, or b) and by the expansion's switch (past it
// Legendre's fraction at the small shape, below it the lower series each at
// its own shape): their incomplete gammas and the sums that follow from them
// (PairKSum, PairMSum) are taken in lanes, and each value is then finished
// as FinishPairTail finishes one value alone.
// The values on the road of both shapes large wait too, by the orientation
// of their fraction in lambda ((a, b) or (b, a)), which is taken in lanes
// (LambdaBetaFractionMany); each is then finished as BothShapesLargeTail
// finishes one value.
class PairRoadGroups {
public:
    // room: the most values of a stretch; a, b: the shapes of every value.
    PairRoadGroups(std::size_t room, const PairShapes* const (&known)[2], double a, double b)
        : room_(known[0] || known[1] ? room : 0), known_{known[0], known[1]}, groups_{Group(room_),
                                                                                      Group(room_),
                                                                                      Group(room_),
                                                                                      Group(room_)},
          plans_(room_), g_(room_), lowerSum_(room_), m0_(room_), r_(room_), start_(room_), power_(room_),
          lambda_(room_), sum_(room_), place_(room_), a_(a), b_(b),
          bothRoom_(BothShapesLargeShapes(a, b) || BothShapesLargeShapes(b, a) ? room : 0),
          both_{BothGroup(bothRoom_), BothGroup(bothRoom_)}, fractions_(bothRoom_), nx_(bothRoom_),
          ny_(bothRoom_), da_(bothRoom_), db_(bothRoom_) {}
    // Starts a stretch whose first value has index first.
    void Start(int first) {
        first_ = first;
        for (Group& g : groups_)
            g.size = 0;
        for (BothGroup& g : both_)
            g.size = 0;
    }
    void Add(int i, const PairDefer& d) {
        if (d.bothLarge) {
            BothGroup& g = both_[d.both.smallIsIx ? 0 : 1];
            g.index[g.size] = i;
            g.x[g.size] = d.both.x;
            g.y[g.size] = d.both.y;
            g.lambda[g.size] = d.both.lambda;
            ++g.size;
            return;
        }
        Group& g = groups_[(d.aLarge ? 0 : 2) + (d.plan.upper ? 0 : 1)];
        plans_[static_cast<std::size_t>(i - first_)] = d.plan;
        g.index[g.size] = i;
        g.z[g.size] = d.plan.z;
        g.s[g.size] = d.plan.s;
        g.lambda[g.size] = d.plan.lambda;
        g.top[g.size] = d.plan.top;
        ++g.size;
    }
    // values[i] for every value added since Start.
    void Finish(double values[]) {
        for (int side = 0; side < 2; ++side) {
            const BothGroup& g = both_[side];
            if (g.size == 0) continue;
            const double pa = side == 0 ? a_ : b_, pb = side == 0 ? b_ : a_;
            const int m = static_cast<int>(g.size);
            beta_forms::LambdaBetaFractionMany(pa, pb, g.x.data(), g.y.data(), g.lambda.data(), m,
                                               fractions_.data());
            // LogBetaFactor with the deviance terms in lanes (DevianceTermsMany,
            // the one-value bits) and the shapes' parts formed once.
            const bool deviance = DevianceFactorShapes(pa, pb);
            const BetaFactorShapes shapes = deviance ? MakeBetaFactorShapes(pa, pb) : BetaFactorShapes{};
            if (deviance) {
                for (std::size_t j = 0; j < g.size; ++j) {
                    nx_[j] = shapes.n * g.x[j];
                    ny_[j] = shapes.n * g.y[j];
                }
                DevianceTermsMany(pa, nx_.data(), m, da_.data());
                DevianceTermsMany(pb, ny_.data(), m, db_.data());
            }
            for (std::size_t j = 0; j < g.size; ++j) {
                const BothLargePlan plan{g.x[j], g.y[j], g.lambda[j], side == 0};
                const double lnFactor = deviance ? LogBetaFactorFrom(shapes, da_[j], db_[j])
                                                 : LogBetaFactor(plan.x, plan.y, pa, pb, 0, 0, 0);
                values[g.index[j]] =
                    PairRoadValue(BothShapesLargeFromFraction(plan, lnFactor, fractions_[j]));
            }
        }
        for (int k = 0; k < 4; ++k) {
            const Group& g = groups_[k];
            if (g.size == 0) continue;
            const int side = k / 2, m = static_cast<int>(g.size);
            const PairShapes& shapes = *known_[side];
            if (k % 2 == 0)
                beta_forms::LegendreGammaFractionMany(shapes.B, g.z.data(), m, kPairFractionCap,
                                                      kPairFractionSettle, g_.data());
            else
                beta_forms::PairGammaSeriesMany(g.z.data(), g.s.data(), m, g_.data());
            const beta_forms::PairSumShapes sums = shapes.Sums();
            const auto put = [&](std::size_t j, const PairTail& t) {
                values[g.index[j]] = PairRoadValue(PairRoadOf(t, side == 0));
            };
            const auto planOf = [&](std::size_t j) -> const PairPlan& {
                return plans_[static_cast<std::size_t>(g.index[j] - first_)];
            };
            if (k % 2 == 0) {
                for (std::size_t j = 0; j < g.size; ++j)
                    power_[j] = 1;
                beta_forms::PairKSumMany(sums, g.lambda.data(), g_.data(), power_.data(), m, sum_.data());
                for (std::size_t j = 0; j < g.size; ++j)
                    put(j, FinishUpperPairTail(planOf(j), shapes, sum_[j], PairForm::Value));
                continue;
            }
            beta_forms::PairMSumMany(sums, g.z.data(), g.lambda.data(), g_.data(), g.top.data(), m,
                                     lowerSum_.data(), m0_.data());
            // Those whose complement is plainly the smaller tail end here;
            // the others take I_X's sum from Q (start) with power R.
            std::size_t rest = 0;
            for (std::size_t j = 0; j < g.size; ++j) {
                const PairPlan& plan = planOf(j);
                const double R = std::exp(plan.lnR);
                const double q = PairQ(plan, shapes, R, m0_[j]);
                if (PairComplementPlainly(PairForm::Value, R, lowerSum_[j], q)) {
                    put(j, PairComplementValue(shapes, R, lowerSum_[j]));
                    continue;
                }
                place_[rest] = static_cast<int>(j);
                lambda_[rest] = plan.lambda;
                start_[rest] = q;
                power_[rest] = R;
                r_[rest] = R;
                ++rest;
            }
            if (rest == 0) continue;
            beta_forms::PairKSumMany(sums, lambda_.data(), start_.data(), power_.data(),
                                     static_cast<int>(rest), sum_.data());
            for (std::size_t r = 0; r < rest; ++r) {
                const auto j = static_cast<std::size_t>(place_[r]);
                put(j, FinishLowerPairTail(planOf(j), shapes, r_[r], lowerSum_[j], sum_[r], PairForm::Value));
            }
        }
    }

private:
    struct Group {
        explicit Group(std::size_t room) : index(room), top(room), z(room), s(room), lambda(room) {}
        WorkBuffer<int> index, top;
        WorkBuffer<double> z, s, lambda;
        std::size_t size = 0;
    };
    std::size_t room_;
    const PairShapes* known_[2];
    Group groups_[4];
    WorkBuffer<PairPlan> plans_;
    WorkBuffer<double> g_, lowerSum_, m0_, r_, start_, power_, lambda_, sum_;
    WorkBuffer<int> place_;
    struct BothGroup {
        explicit BothGroup(std::size_t room) : index(room), x(room), y(room), lambda(room) {}
        WorkBuffer<int> index;
        WorkBuffer<double> x, y, lambda;
        std::size_t size = 0;
    };
    double a_, b_;
    std::size_t bothRoom_;
    BothGroup both_[2];
    WorkBuffer<double> fractions_, nx_, ny_, da_, db_;
    int first_ = 0;
};

// 1/(a + k) and 1/(b + k) at index k below size, for a caller that
// evaluates many x at one (a, b).
struct BetaReciprocals {
    const double* a = nullptr;
    const double* b = nullptr;
    long long size = 0;
    double shapePart = 0; // ShapePartOfShortfall(a, b), the same in either orientation
    // The expansion's parts of (a, b) and (b, a) where those shapes take it
    // (PairShapesOnRoad), else null.
    const PairShapes* pair[2] = {nullptr, nullptr};
};

// lnShapes: null, or {ln a, ln b} taken once by a caller that evaluates many
// x at one (a, b); the value is the same either way.  lnX: null, or {ln x,
// ln(1 - x)} that the caller already holds; the result then also forms
// exp(e) sum without ln sum where sum >= 1 and e is in range.  With
// kReciprocals the series multiplies by recip's 1/(pp + ai) where it holds
// one, in place of the division.
// Where the series of AS 63 costs too many terms: its stopping rule leaves a
// tail of about kBetaSeriesEnd of the sum times 1/(1 - xx) (the ratio of its
// terms tends to xx), and it needs about 39/(1 - xx) terms, plus about
// sqrt(pq/(p + q))/4 for the finite part with large shapes.  Beyond a factor
// of 4 the continued fraction takes over.
double ShapePartOfShortfall(double pp, double qq) {
    return std::sqrt(pp * qq / (pp + qq)) / 4;
}
bool SeriesFallsShort(double xx, double shapePart) {
    return 1 / (1 - xx) + shapePart > 4;
}

// I_xx(pp, qq) in the working orientation of AS 63 (xx at most the mean) by
// the continued fraction: directly where it converges fast, else as 1 minus
// the other tail, which is then no smaller than the tail at (pp + 1)/(pp +
// qq + 2) and loses nothing to the subtraction.  cx = 1 - xx, lnPq = {ln pp,
// ln qq}, lnXc = {ln xx, ln cx}.
// The fraction's arguments and the exponent of the tail; the tail from F
// (BetaTailFromFraction).
struct BetaTailPlan {
    double x, a, b, e;
    bool direct;
};
BetaTailPlan PlanBetaTail(double xx, double cx, double pp, double qq, double lnB, const double (&lnPq)[2],
                          const double (&lnXc)[2]) {
    const bool direct = xx < (pp + 1) / (pp + qq + 2);
    // The deviance form where both shapes reach 15: the plain sum of the
    // logarithms lost 5e-11 of the tail at shapes 1e5 and 1e6.
    const double e = LogBetaFactor(xx, cx, pp, qq, lnXc[0], lnXc[1], lnB) - (direct ? lnPq[0] : lnPq[1]);
    return direct ? BetaTailPlan{xx, pp, qq, e, true} : BetaTailPlan{cx, qq, pp, e, false};
}
double BetaTailFromFraction(const BetaTailPlan& plan, double f) {
    // Down to the subnormals (core/FarPercentiles.h).
    const double tail = !(f > 0) ? 0.0 : TailFromLog(plan.e + std::log(f));
    return std::clamp(plan.direct ? tail : 1 - tail, 0.0, 1.0);
}
double BetaTailByFraction(double xx, double cx, double pp, double qq, double lnB, const double (&lnPq)[2],
                          const double (&lnXc)[2], long long* used) {
    const BetaTailPlan plan = PlanBetaTail(xx, cx, pp, qq, lnB, lnPq, lnXc);
    return BetaTailFromFraction(plan, BetaFraction(plan.x, plan.a, plan.b, used));
}

// I_x from the sum of the series in the working orientation (xx, cx = 1 - xx,
// pp, qq, exchanged as IncompleteBetaWith takes them).
// The exponent of the series' tail, ln x and ln(1 - x) given (lnX), before
// ln sum; whether exp(e) sum forms the tail without ln sum (sum >= 1 and e
// in range); and the result I_x from the working orientation's tail r.
double SeriesExponent(double pp, double qq, double lnB, double lnPp, bool exchanged, const double* lnX) {
    const double lnXx = exchanged ? lnX[1] : lnX[0], lnCx = exchanged ? lnX[0] : lnX[1];
    return pp * lnXx + (qq - 1) * lnCx - lnB - lnPp;
}
bool ExpTimesSum(double sum, double e) {
    return sum >= 1 && e >= -kExpLimit && e <= 0;
}
double InOrientation(double r, bool exchanged) {
    r = std::clamp(r, 0.0, 1.0);
    return exchanged ? 1 - r : r;
}

double SeriesResult(double sum, double xx, double cx, double pp, double qq, bool exchanged, double lnB,
                    const double* lnShapes, const double* lnX) {
    double r;
    if (sum > 0) {
        const double lnPp = !lnShapes ? std::log(pp) : exchanged ? lnShapes[1] : lnShapes[0];
        if (!lnX) {
            const double e = pp * std::log(xx) + (qq - 1) * std::log(cx) - lnB + std::log(sum) - lnPp;
            r = TailFromLog(e);
        } else {
            const double e = SeriesExponent(pp, qq, lnB, lnPp, exchanged, lnX);
            if (ExpTimesSum(sum, e)) {
                r = std::exp(e) * sum;
            } else {
                const double es = e + std::log(sum);
                r = TailFromLog(es);
            }
        }
    } else {
        r = sum;
    }
    return InOrientation(r, exchanged);
}

// A value whose fraction or series the caller takes later with others
// (deferred set): for the fraction the plan of its tail, for the series
// (series set) its xx in plan.x; and whether I_x is 1 minus that tail's
// result, the working orientation then being (b, a).
struct DeferredBetaTail {
    BetaTailPlan plan;
    PairDefer pair; // a value on the large-shape pair's road
    bool exchanged = false;
    bool deferred = false;
    bool series = false;
};

// defer, when given, receives the plan of a value that takes the continued
// fraction or the series instead of its result (the return value is then 0).
template <bool kReciprocals = false>
double IncompleteBetaWith(double x, double a, double b, double lnB, const double* lnShapes, const double* lnX,
                          const BetaReciprocals* recip = nullptr, long long* used = nullptr,
                          DeferredBetaTail* defer = nullptr) {
    if (std::isnan(x) || !(a > 0) || !(b > 0) || !Finite(a) || !Finite(b) || !Finite(lnB)) return 0;
    // A positive x however small is taken as it is: I_x ~ x^a/(a B) there,
    // 0.1 at x = 1e-99 for a = 0.01 (core/FarPercentiles.h).
    if (!(x > 0)) return 0;
    if (1 - x < 1e-99) return 1;
    // A large shape against a small one next to x = 1 (or 0), taken here
    // one value at a time on either path.
    if (PairRoad road; LargeShapePairRoad(x, 1 - x, lnX, a, b, &road, recip ? recip->pair : nullptr,
                                          defer ? &defer->pair : nullptr))
        return defer && defer->pair.deferred ? 0 : PairRoadValue(road);

    const bool exchanged = a < (a + b) * x;
    const double xx = exchanged ? 1 - x : x;
    const double cx = 1 - xx;
    const double pp = exchanged ? b : a;
    const double qq = exchanged ? a : b;
    long long spent = 0;
    if (!used) used = &spent;
    double shapePart = 0;
    if constexpr (kReciprocals)
        shapePart = recip->shapePart;
    else
        shapePart = ShapePartOfShortfall(pp, qq);
    if (SeriesFallsShort(xx, shapePart)) {
        const double lnPq[2] = {!lnShapes   ? std::log(pp)
                                : exchanged ? lnShapes[1]
                                            : lnShapes[0],
                                !lnShapes   ? std::log(qq)
                                : exchanged ? lnShapes[0]
                                            : lnShapes[1]};
        // x itself for the complement when exchanged: 1 - (1 - x) may have lost digits.
        const double lnX0 = lnX ? lnX[0] : std::log(x), lnX1 = lnX ? lnX[1] : std::log1p(-x);
        const double lnXc[2] = {exchanged ? lnX1 : lnX0, exchanged ? lnX0 : lnX1};
        if (defer) {
            defer->plan = PlanBetaTail(xx, exchanged ? x : 1 - x, pp, qq, lnB, lnPq, lnXc);
            defer->exchanged = exchanged;
            defer->deferred = true;
            return 0;
        }
        const double r = BetaTailByFraction(xx, exchanged ? x : 1 - x, pp, qq, lnB, lnPq, lnXc, used);
        return exchanged ? 1 - r : r;
    }
    const double* inverse = nullptr;
    long long inverseCount = 0;
    if constexpr (kReciprocals) {
        inverse = exchanged ? recip->b : recip->a;
        inverseCount = recip->size;
    }
    if (defer) {
        defer->series = true;
        defer->exchanged = exchanged;
        defer->plan.x = xx;
        return 0;
    }
    return SeriesResult(BetaSeries(xx, pp, qq, inverse, inverseCount, used), xx, cx, pp, qq, exchanged, lnB,
                        lnShapes, lnX);
}

// ---- the one-value incomplete beta
//
// In the working orientation xx at most the mean pp/(pp + qq) (I_x = 1 -
// I_(1-x)(b, a) above it), the tail by one of two forms, each taken to the
// rounding of doubles:
//  - where qq xx <= 1 and xx <= 0.95, the power series
//      I = xx^pp / B * sum_n (1 - qq)_n / n! xx^n / (pp + n),
//    whose terms fall at least like (qq xx)^n / n! at first and like xx^n
//    later, without cancellation (the sum stays within a factor e of its
//    first term);
//  - elsewhere the continued fraction (BetaFraction, to 1e-15) directly
//    where xx lies below (pp + 1)/(pp + qq + 2), else as 1 minus the other
//    tail, which is then at least the tail at that point.
// A tiny x with a large b (the negative binomial of a large mean) takes the
// power series when b x <= 1 and the fraction, which then ends within a few
// times b x steps, above it.  The factor xx^pp (1 - xx)^qq / B comes from the
// logarithms of x and of y = 1 - x, each formed from whichever of the two is
// the smaller (log1p of it), so that a caller that holds both exactly keeps
// the tails' relative accuracy at either end.

// Terms of the power series, at most (about 800 reach the rounding at xx =
// 0.95; the cap only bounds degenerate shapes).
constexpr int kPowerSeriesCap = 100'000;

double BetaPowerSeriesSum(double xx, double pp, double qq, long long* used = nullptr) {
    double term = 1, sum = 1 / pp;
    int n = 1;
    for (; n < kPowerSeriesCap; ++n) {
        const double dn = n;
        term *= (dn - qq) * xx / dn;
        const double v = term / (pp + dn);
        sum += v;
        if (std::fabs(v) <= 1e-17 * std::fabs(sum)) break;
    }
    if (used) *used += n;
    return sum;
}

// ln(x^a y^b / B(a, b)), y = 1 - x, lnX and lnY their logarithms: where
// both shapes reach 15 by the deviance form (Loader's saddle point, as the
// binomial masses take it),
//   -D(a, n x) - D(b, n y) + ln(a b/(2 pi n))/2 + w(n) - w(a) - w(b),
// n = a + b, D the deviance term and w the Stirling correction, in which no
// large terms cancel (the plain sum loses 2e-16 of a ln x + b ln y + ln B,
// 1e-9 at shapes of 10^7); elsewhere the plain sum with ln B as passed.
double LogBetaFactor(double x, double y, double a, double b, double lnX, double lnY, double lnB) {
    if (!DevianceFactorShapes(a, b)) return a * lnX + b * lnY - lnB;
    const BetaFactorShapes shapes = MakeBetaFactorShapes(a, b);
    return LogBetaFactorFrom(shapes, DevianceTerm(a, shapes.n * x), DevianceTerm(b, shapes.n * y));
}

// known, defer: as LargeShapePairRoad takes them, for a caller that
// evaluates many values (a value that waits returns 0).
double IncompleteBetaPair(double x, double y, double a, double b, double lnB, const double* lnShapes,
                          const PairShapes* const* known = nullptr, PairDefer* defer = nullptr) {
    if (std::isnan(x) || std::isnan(y) || !(a > 0) || !(b > 0) || !Finite(a) || !Finite(b) || !Finite(lnB))
        return 0;
    if (!(x > 0)) return 0;
    // A positive y however small is taken as it is too: 1 - I is y^b/(b B)
    // there, 1e-10 at y = 6e-204 for b = 0.05, which a floor at 1e-99 lost.
    if (!(y > 0)) return 1;
    if (PairRoad road; LargeShapePairRoad(x, y, nullptr, a, b, &road, known, defer))
        return defer && defer->deferred ? 0 : PairRoadValue(road);

    const bool exchanged = a < (a + b) * x;
    const double xx = exchanged ? y : x, cx = exchanged ? x : y;
    const double pp = exchanged ? b : a, qq = exchanged ? a : b;
    const double lnXx = xx < 0.5 ? std::log(xx) : std::log1p(-cx);
    const double lnCx = cx < 0.5 ? std::log(cx) : std::log1p(-xx);
    const double lnPp = !lnShapes ? std::log(pp) : exchanged ? lnShapes[1] : lnShapes[0];
    const double lnQq = !lnShapes ? std::log(qq) : exchanged ? lnShapes[0] : lnShapes[1];
    const double factor = LogBetaFactor(xx, cx, pp, qq, lnXx, lnCx, lnB);
    const auto times = [](double e, double f) { return f > 0 ? TailFromLog(e + std::log(f)) : 0.0; };
    double tail;
    if (qq * xx <= 1 && xx <= 0.95) {
        // xx^pp/B: the factor without (1 - xx)^qq.
        tail = times(factor - qq * lnCx, BetaPowerSeriesSum(xx, pp, qq));
    } else if (xx < (pp + 1) / (pp + qq + 2)) {
        long long used = 0;
        tail = times(factor - lnPp, BetaFraction(xx, pp, qq, &used));
    } else {
        long long used = 0;
        tail = 1 - times(factor - lnQq, BetaFraction(cx, qq, pp, &used));
    }
    return InOrientation(tail, exchanged);
}

// ln I_x(a, b) by the forms of IncompleteBetaPair, for 0 < x < 1 with y = 1
// - x (both as the caller holds them, subnormal x included), without the
// 1e-99 floors: the tail's logarithm is kept where the tail itself would
// underflow.  Series terms and fraction steps are added to *used.  -inf
// where the tail is 0 to double precision.
double LogIncompleteBetaPair(double x, double y, double a, double b, double lnB, long long* used) {
    if (PairRoad road; LargeShapePairRoad(x, y, nullptr, a, b, &road, nullptr, nullptr, PairForm::Log)) {
        const double l = std::min(road.tail.lnTail, 0.0);
        return road.smallIsIx ? l
               : l >= 0       ? -std::numeric_limits<double>::infinity()
                              : std::log1p(-std::exp(l));
    }
    const bool exchanged = a < (a + b) * x;
    const double xx = exchanged ? y : x, cx = exchanged ? x : y;
    const double pp = exchanged ? b : a, qq = exchanged ? a : b;
    const double lnXx = xx < 0.5 ? std::log(xx) : std::log1p(-cx);
    const double lnCx = cx < 0.5 ? std::log(cx) : std::log1p(-xx);
    const double factor = LogBetaFactor(xx, cx, pp, qq, lnXx, lnCx, lnB);
    const double minusInf = -std::numeric_limits<double>::infinity();
    auto logOf = [&](double e, double f) { return f > 0 ? e + std::log(f) : minusInf; };
    // ln(1 - exp(l)) for l <= 0.
    auto logComplement = [&](double l) { return l >= 0 ? minusInf : std::log1p(-std::exp(l)); };
    double lnTail;
    if (qq * xx <= 1 && xx <= 0.95) {
        lnTail = logOf(factor - qq * lnCx, BetaPowerSeriesSum(xx, pp, qq, used));
    } else if (xx < (pp + 1) / (pp + qq + 2)) {
        lnTail = logOf(factor - std::log(pp), BetaFraction(xx, pp, qq, used));
    } else {
        lnTail = logComplement(logOf(factor - std::log(qq), BetaFraction(cx, qq, pp, used)));
    }
    lnTail = std::min(lnTail, 0.0);
    return exchanged ? logComplement(lnTail) : lnTail;
}

} // namespace

double IncompleteBeta(double x, double a, double b, double lnB) {
    return IncompleteBetaPair(x, 1 - x, a, b, lnB, nullptr);
}

double IncompleteBeta(double x, double a, double b, double lnB, double lnShapeA, double lnShapeB) {
    const double lnShapes[2] = {lnShapeA, lnShapeB};
    return IncompleteBetaPair(x, 1 - x, a, b, lnB, lnShapes);
}

double IncompleteBetaOfPair(double x, double y, double a, double b, double lnB) {
    return IncompleteBetaPair(x, y, a, b, lnB, nullptr);
}

double IncompleteBetaOfPair(double x, double y, double a, double b, double lnB, double lnShapeA,
                            double lnShapeB) {
    const double lnShapes[2] = {lnShapeA, lnShapeB};
    return IncompleteBetaPair(x, y, a, b, lnB, lnShapes);
}

void IncompleteBetaOfPairMany(const double x[], const double y[], int count, double a, double b, double lnB,
                              double lnShapeA, double lnShapeB, double out[]) {
    const double lnShapes[2] = {lnShapeA, lnShapeB};
    PairShapes parts[2];
    const PairShapes* known[2] = {nullptr, nullptr};
    const bool road = std::isfinite(a) && std::isfinite(b) && a > 0 && b > 0;
    if (road) PairShapesOfSides(a, b, parts, known);
    constexpr int kStretch = 4096;
    PairRoadGroups pairs(static_cast<std::size_t>(std::clamp(count, 0, kStretch)), known, a, b);
    for (int i0 = 0; i0 < count; i0 += kStretch) {
        const int end = count - i0 > kStretch ? i0 + kStretch : count;
        pairs.Start(i0);
        for (int i = i0; i < end; ++i) {
            PairDefer d;
            out[i] = IncompleteBetaPair(x[i], y[i], a, b, lnB, lnShapes, known, &d);
            if (d.deferred) pairs.Add(i, d);
        }
        pairs.Finish(out);
    }
}

double IncompleteBetaFromLogs(double x, double lnX, double lnOneMinusX, double a, double b, double lnB,
                              double lnShapeA, double lnShapeB) {
    const double lnShapes[2] = {lnShapeA, lnShapeB};
    const double lnXs[2] = {lnX, lnOneMinusX};
    return IncompleteBetaWith(x, a, b, lnB, lnShapes, lnXs);
}

void IncompleteBetaFromLogsMany(double values[], const double lnX[], const double lnOneMinusX[], int count,
                                double a, double b, double lnB, double lnShapeA, double lnShapeB) {
    constexpr std::size_t kTerms = 1024;
    struct Reciprocals {
        std::vector<double> a = std::vector<double>(kTerms), b = std::vector<double>(kTerms);
    };
    Reciprocals& reciprocals = PerThread<Reciprocals>();
    std::vector<double>& inverseA = reciprocals.a;
    std::vector<double>& inverseB = reciprocals.b;
    for (std::size_t k = 0; k < kTerms; ++k) {
        inverseA[k] = 1 / (a + static_cast<double>(k));
        inverseB[k] = 1 / (b + static_cast<double>(k));
    }
    BetaReciprocals recip{inverseA.data(), inverseB.data(), static_cast<long long>(kTerms),
                          ShapePartOfShortfall(a, b)};
    PairShapes pairShapes[2];
    PairShapesOfSides(a, b, pairShapes, recip.pair);
    const double lnShapes[2] = {lnShapeA, lnShapeB};
    // The values that take the continued fraction or the series wait, and
    // then run it together (BetaFractionMany, BetaSeriesMany) in groups of the
    // same orientation, (a, b) or (b, a); the results are then formed as one
    // value at a time forms them.  Each group keeps its values' indices and
    // x, the fraction's also the exponent of the tail, whether it is the
    // direct tail and whether I_x is 1 minus the result.  The values go a
    // stretch of kStretch at a time, so that the groups are small work memory
    // of the call (room for every value of a stretch, a value joining at most
    // one), whatever the count; each value's result is the same bits in a
    // group of any size.
    constexpr int kStretch = 4096;
    const auto room = static_cast<std::size_t>(std::clamp(count, 0, kStretch));
    struct Group {
        Group(std::size_t room, bool fraction)
            : index(room), x(room), e(fraction ? room : 0), direct(fraction ? room : 0),
              exchanged(fraction ? room : 0) {}
        WorkBuffer<int> index;
        WorkBuffer<double> x, e;
        WorkBuffer<unsigned char> direct, exchanged;
        std::size_t size = 0;
    };
    Group fractions[2] = {Group(room, true), Group(room, true)};
    Group series[2] = {Group(room, false), Group(room, false)};
    WorkBuffer<double> fs(room), es(room);
    PairRoadGroups pairs(room, recip.pair, a, b);
    for (int i0 = 0; i0 < count; i0 += kStretch) {
        const int end = count - i0 > kStretch ? i0 + kStretch : count;
        for (int side = 0; side < 2; ++side)
            fractions[side].size = series[side].size = 0;
        pairs.Start(i0);
        for (int i = i0; i < end; ++i) {
            const double lnXs[2] = {lnX[i], lnOneMinusX[i]};
            DeferredBetaTail d;
            values[i] = IncompleteBetaWith<true>(values[i], a, b, lnB, lnShapes, lnXs, &recip, nullptr, &d);
            if (d.pair.deferred) {
                pairs.Add(i, d.pair);
            } else if (d.series) {
                Group& g = series[d.exchanged ? 1 : 0];
                g.index[g.size] = i;
                g.x[g.size] = d.plan.x;
                ++g.size;
            } else if (d.deferred) {
                Group& g = fractions[d.plan.a == a && d.plan.b == b ? 0 : 1];
                g.index[g.size] = i;
                g.x[g.size] = d.plan.x;
                g.e[g.size] = d.plan.e;
                g.direct[g.size] = d.plan.direct ? 1 : 0;
                g.exchanged[g.size] = d.exchanged ? 1 : 0;
                ++g.size;
            }
        }
        pairs.Finish(values);
        for (int side = 0; side < 2; ++side) {
            const Group& g = fractions[side];
            if (g.size == 0) continue;
            const int m = static_cast<int>(g.size);
            const double pa = side == 0 ? a : b, pb = side == 0 ? b : a;
            beta_forms::BetaFractionMany(g.x.data(), m, pa, pb, fs.data());
            for (std::size_t k = 0; k < g.size; ++k) {
                const BetaTailPlan plan{g.x[k], pa, pb, g.e[k], g.direct[k] != 0};
                const double r = BetaTailFromFraction(plan, fs[k]);
                values[g.index[k]] = g.exchanged[k] != 0 ? 1 - r : r;
            }
        }
        for (int side = 0; side < 2; ++side) {
            const WorkBuffer<int>& index = series[side].index;
            const WorkBuffer<double>& at = series[side].x;
            const std::size_t size = series[side].size;
            if (size == 0) continue;
            const int m = static_cast<int>(size);
            const double pp = side == 0 ? a : b, qq = side == 0 ? b : a;
            beta_forms::BetaSeriesMany(at.data(), m, pp, qq, side == 0 ? recip.a : recip.b, recip.size,
                                       fs.data());
            // Where exp(e) sum forms the tail, the exponentials go through
            // ExpMany; the rest as one value at a time.
            const double lnPp = lnShapes[side];
            for (std::size_t k = 0; k < size; ++k) {
                const int i = index[k];
                const double lnXs[2] = {lnX[i], lnOneMinusX[i]};
                const double e = SeriesExponent(pp, qq, lnB, lnPp, side == 1, lnXs);
                es[k] = 0;
                if (ExpTimesSum(fs[k], e))
                    es[k] = e;
                else
                    values[i] = SeriesResult(fs[k], at[k], 1 - at[k], pp, qq, side == 1, lnB, lnShapes, lnXs);
            }
            ExpMany(es.data(), es.data(), m);
            for (std::size_t k = 0; k < size; ++k) {
                const int i = index[k];
                const double lnXs[2] = {lnX[i], lnOneMinusX[i]};
                if (ExpTimesSum(fs[k], SeriesExponent(pp, qq, lnB, lnPp, side == 1, lnXs)))
                    values[i] = InOrientation(es[k] * fs[k], side == 1);
            }
        }
    }
}

// ---------------------------------------------------------------- incomplete gamma (AS 239)

namespace gamma_forms {

// The series of the lower tail (x <= 1 or x < a): the sum of its terms from
// term k on, c being term k - 1 and sum the terms before it.
double GammaSeriesSum(double x, double a, int k, double c, double sum) {
    for (; k <= kGammaSeriesCap; ++k) {
        // The ratio does not wait for c, so the divisions overlap.
        c *= x / (a + k);
        sum += c;
        if (GammaSeriesEnded(c, sum)) break;
    }
    return sum;
}

double LogOne(double x) {
    double r = 0;
    LogMany(&x, &r, 1);
    return r;
}
double ExpOne(double x) {
    double r = 0;
    ExpMany(&x, &r, 1);
    return r;
}

GammaSaddleParts GammaSaddlePartsOf(double a) {
    return {StirlingCorrection(a), 0.5 * std::log(2 * std::numbers::pi * a)};
}

double GammaSaddleExponentGiven(double x, double a, const GammaSaddleParts& parts) {
    return -DevianceTerm(a, x) - parts.stirling - parts.logRoot;
}

double GammaSaddleExponent(double x, double a) {
    return GammaSaddleExponentGiven(x, a, GammaSaddlePartsOf(a));
}

GammaFarShape GammaFarShapeOf(double a, double lnGa, double lnA) {
    GammaFarShape s{a, lnGa, lnA, {0, 0}, 0};
    if (a >= kGammaSaddleShape) {
        s.lnAPair = LogOfPair(a);
        s.saddle = -StirlingCorrection(a) - 0.5 * std::log(2 * std::numbers::pi * a);
    }
    return s;
}

namespace {

LogPair GammaFarExponent(double x, const GammaFarShape& s, bool series) {
    const double a = s.a;
    const LogPair lnX = LogOfPair(x);
    if (a >= kGammaSaddleShape) {
        // -D(a, x) - w(a) - ln(2 pi a)/2 with D = a (ln a - ln x) + x - a,
        // whose parts the pair keeps where they cancel.
        const LogPair d =
            PairSum(PairProduct(a, PairSum(s.lnAPair, LogPair{-lnX.hi, -lnX.lo})), TwoSum(x, -a));
        const LogPair e = PairSum(LogPair{-d.hi, -d.lo}, s.saddle);
        return series ? e : PairSum(e, s.lnA);
    }
    const LogPair e = PairSum(PairSum(PairProduct(a, lnX), -x), -s.lnGa);
    return series ? PairSum(e, -s.lnA) : e;
}

} // namespace

GammaTails GammaFarTails(double x, double a, double lnGa, double lnA, bool series, double w) {
    return GammaFarTails(x, GammaFarShapeOf(a, lnGa, lnA), series, w);
}

GammaTails GammaFarTails(double x, const GammaFarShape& shape, bool series, double w) {
    const double v = ExpOfPair(GammaFarExponent(x, shape, series), w);
    if (series) return {std::min(v, 1.0), std::max(1 - v, 0.0)};
    return {std::max(1 - v, 0.0), std::min(v, 1.0)};
}

GammaTails GammaSeriesTails(double x, double a, double lnGa, double lnA, double sum) {
    const double arg = GammaTailExponent(x, a >= kGammaSaddleShape ? 0.0 : LogOne(x), a, lnGa, lnA, true);
    if (arg < kGammaFarExponent) return GammaFarTails(x, a, lnGa, lnA, true, sum);
    return GammaSeriesTailsFrom(arg, arg >= -kExpLimit ? ExpOne(arg) : 0.0, sum);
}

// Whether IncompleteGamma takes the series or the fraction at the shape a at
// all, and then where it takes x: 0 elsewhere, 1 the series, 2 the fraction.
bool GammaShapeHasPaths(double a, double lnGa) {
    return a > 0 && Finite(a) && Finite(lnGa) && !GammaShapeIsUniform(a);
}
int GammaPath(double x, double a, double lnGa) {
    if (!GammaShapeHasPaths(a, lnGa)) return 0;
    // The values near the mean that the expansion takes from
    // kUniformGammaNearShape on.
    if (GammaShapeHasNearUniform(a) && Finite(x) && x > 0 &&
        UniformGammaDeviance(a, x) <= kUniformNearDeviance)
        return 0;
    return GammaPathAtShape(x, a);
}

GammaTails GammaFractionTails(double x, double a, double lnGa, double lnA, double g) {
    const double arg = GammaTailExponent(x, a >= kGammaSaddleShape ? 0.0 : LogOne(x), a, lnGa, lnA, false);
    if (arg < kGammaFarExponent) return GammaFarTails(x, a, lnGa, lnA, false, g);
    return GammaFractionTailsFrom(arg, GammaFractionDirect(arg, g) ? ExpOne(arg) : 0.0, g);
}

// ln Gamma(1 + a) for 0 < a < 1 without the rounding of 1 + a (which
// moves it by 6e-17, the tail SmallShapeTails forms being about a/5): the
// value at b = 1 + a as rounded, and the slope psi(b) times what the
// rounding left out.
double LogGammaOnePlus(double a) {
    const double b = 1 + a, rest = a - (b - 1);
    int sign = 0;
    return lgamma_r(b, &sign) + Digamma(b) * rest;
}

// Both tails where a < kGammaSmallShape and a <= x <= 1: there Q is the
// smaller one, and 1 - P (the series) would carry P's error times P/Q, 1e-13
// at a = 0.01.  Q by the series of gamma(a, x) taken apart,
//   Q = -expm1(a ln x - ln Gamma(1 + a)) + x^a/Gamma(a) S,
//   S = sum_(n >= 1) (-1)^(n + 1) x^n / (n! (a + n)),
// whose terms fall like x^n/n! (x <= 1) and cancel at most a factor 4
// against the first: Q within 1e-15 of itself.
GammaTails SmallShapeTails(double x, double a, double lnGa) {
    double term = 1, sum = 0;
    for (int n = 1; n < 100; ++n) {
        term *= -x / n;
        const double v = -term / (a + n);
        sum += v;
        if (std::fabs(v) <= 1e-17 * std::fabs(sum)) break;
    }
    const double lnX = std::log(x);
    const double q = -std::expm1(a * lnX - LogGammaOnePlus(a)) + std::exp(a * lnX - lnGa) * sum;
    const double upper = std::clamp(q, 0.0, 1.0);
    return {1 - upper, upper};
}

// lnA = ln a, which a caller evaluating many x for one a forms once.
GammaTails IncompleteGamma(double x, double a, double lnGa, double lnA) {
    if (std::isnan(x) || !(a > 0) || !Finite(a) || !Finite(lnGa)) return {0, 1};
    // P(a, x) is x^a/Gamma(a + 1) near 0: at a shape of 0.01 it is 0.03 at
    // x = 1e-150, so a positive x however small takes the series.
    if (!(x > 0)) return {0, 1};
    if (GammaShapeIsUniform(a)) {
        if (x <= 1e-99) return {0, 1};
        // Temme's uniform expansion: a handful of terms at any x, each tail
        // to its relative accuracy (AS 239 would take about sqrt(a) steps
        // near the mean, and its 1e-8 cut loses the far tails).
        if (!Finite(x)) return {1, 0};
        TailPair t;
        if (UniformIncompleteGamma(a, x, &t)) return {t.lower, t.upper};
        return {0, 1};
    }
    if (GammaShapeHasNearUniform(a) && Finite(x) && UniformGammaDeviance(a, x) <= kUniformNearDeviance) {
        TailPair t;
        if (UniformIncompleteGamma(a, x, &t)) return {t.lower, t.upper};
    }
    if (x > 1e6) return {1, 0};

    const int path = GammaPathAtShape(x, a);
    if (path == 1) return GammaSeriesTails(x, a, lnGa, lnA, GammaSeriesSum(x, a, 1, 1, 1));
    if (path == 0) return SmallShapeTails(x, a, lnGa);

    GammaFractionStart f = StartGammaFraction(x, a);
    double aa = f.aa, bb = f.bb, cc = f.cc;
    double pn1 = f.pn1, pn2 = f.pn2, pn3 = f.pn3, pn4 = f.pn4;
    double g = f.g;
    for (int it = 0; it < kGammaSeriesCap; ++it) {
        aa += 1;
        bb += 2;
        cc += 1;
        const double an = aa * cc;
        const double pn5 = bb * pn3 - an * pn1;
        const double pn6 = bb * pn4 - an * pn2;
        if (pn6 != 0) {
            const double rn = pn5 / pn6;
            if (GammaFractionSettled(g, rn)) break;
            g = rn;
        }
        pn1 = pn3;
        pn2 = pn4;
        pn3 = pn5;
        pn4 = pn6;
        if (std::fabs(pn5) >= 1e30) {
            pn1 /= 1e30;
            pn2 /= 1e30;
            pn3 /= 1e30;
            pn4 /= 1e30;
        }
    }
    return GammaFractionTails(x, a, lnGa, lnA, g);
}

} // namespace gamma_forms

using namespace gamma_forms;

double IncompleteGammaP(double x, double a, double lnGa) {
    return IncompleteGamma(x, a, lnGa, std::log(a)).p;
}
double IncompleteGammaQ(double x, double a, double lnGa) {
    return IncompleteGamma(x, a, lnGa, std::log(a)).q;
}
double IncompleteGammaP(double x, double a, double lnGa, double lnA) {
    return IncompleteGamma(x, a, lnGa, lnA).p;
}
double IncompleteGammaQ(double x, double a, double lnGa, double lnA) {
    return IncompleteGamma(x, a, lnGa, lnA).q;
}

// ---------------------------------------------------------------- inverses

// The search runs on t = min(x, 1 - x), in u = ln t, on the logarithm of
// whichever tail of I at t is at most 1/2 and known exactly: ln I_t is
// nearly linear in ln t in both tails (I ~ t^a near 0), so the regula falsi
// ends in a few steps at any shape, and neither a tiny x nor a tiny
// probability is lost to rounding or to underflow.
InverseBetaResult InverseIncompleteBetaChecked(double p, double a, double b, double lnB, double x0) {
    if (std::isnan(p) || !(a > 0) || !(b > 0) || !Finite(a) || !Finite(b) || !Finite(lnB))
        return {0, 1, false};
    if (p <= 0) return {0, 1, true};
    if (p >= 1) return {1, 0, true};

    long long used = 0;
    double last = 0;
    struct BudgetSpent {};
    // ln I_t(c, d) (upper false) or ln(1 - I_t(c, d)) (upper true) at t = e^u.
    auto tail = [&](double u, double c, double d, bool upper) {
        if (used >= kInverseBetaBudget) throw BudgetSpent{};
        last = u;
        const double t = std::exp(u);
        return upper ? LogIncompleteBetaPair(1 - t, t, d, c, lnB, &used)
                     : LogIncompleteBetaPair(t, 1 - t, c, d, lnB, &used);
    };
    // Which half holds x: I at 1/2 against p.
    const double lnHalf = -std::numbers::ln2;
    const double lnMid = LogIncompleteBetaPair(0.5, 0.5, a, b, lnB, &used);
    const bool lowerHalf = std::log(p) <= lnMid;
    // In the half, t = x with shapes (a, b) and I_t = p, or t = 1 - x with
    // shapes (b, a) and I_t = 1 - p; the tail searched is the one at most
    // 1/2 (1 - p is exact for p >= 1/2).
    const double c = lowerHalf ? a : b, d = lowerHalf ? b : a;
    const double lowerTarget = lowerHalf ? p : 1 - p;
    const bool upper = lowerTarget > 0.5;
    const double target = std::log(upper ? (lowerHalf ? 1 - p : p) : lowerTarget);
    // f rises with u; the tail searched falls with t when it is the upper one.
    auto f = [&](double u) {
        const double v = tail(u, c, d, upper);
        return upper ? -v : v;
    };
    const double goal = upper ? -target : target;
    const double uMin = std::log(std::numeric_limits<double>::denorm_min());

    double u0 = lnHalf - 1;
    if (Finite(x0) && x0 > 0 && x0 < 1) {
        const double t0 = lowerHalf ? x0 : 1 - x0;
        if (t0 > 0 && t0 < 0.5) u0 = std::log(t0);
    }
    last = u0;
    auto finish = [&](double u, bool converged) {
        const double t = u <= uMin ? 0.0 : std::exp(std::min(u, lnHalf));
        return lowerHalf ? InverseBetaResult{t, 1 - t, converged} : InverseBetaResult{1 - t, t, converged};
    };
    try {
        // Steps that double from 1/100 in ln t (1 % in t), held within
        // [uMin, ln 1/2], where the root lies.
        RegulaFalsiBracket br{u0, f(u0), u0, 0};
        br.fHi = br.fLo;
        double step = 0.01;
        constexpr int kWalkCap = 100;
        if (br.fLo > goal) {
            for (int i = 0; br.fLo > goal && i < kWalkCap; ++i) {
                if (br.xLo <= uMin) return finish(uMin, true);
                br.xHi = br.xLo;
                br.fHi = br.fLo;
                br.xLo = std::max(br.xLo - step, uMin);
                br.fLo = f(br.xLo);
                step *= 2;
            }
        } else {
            for (int i = 0; br.fHi <= goal && i < kWalkCap; ++i) {
                if (br.xHi >= lnHalf) return finish(lnHalf, true);
                br.xLo = br.xHi;
                br.fLo = br.fHi;
                br.xHi = std::min(br.xHi + step, lnHalf);
                br.fHi = f(br.xHi);
                step *= 2;
            }
        }
        if (br.fLo == goal) return finish(br.xLo, true);
        // A tail that rounds to 0 or 1 at an end gives no weight: halve the
        // bracket until both ends have finite logarithms.
        for (int i = 0; !(Finite(br.fLo) && Finite(br.fHi)) && i < 2100; ++i) {
            if (br.xHi - br.xLo <= 1e-14 * std::max(1.0, std::fabs(br.xHi))) return finish(br.xLo, true);
            const double mid = (br.xLo + br.xHi) / 2, fm = f(mid);
            if (fm > goal) {
                br.xHi = mid;
                br.fHi = fm;
            } else {
                br.xLo = mid;
                br.fLo = fm;
            }
        }
        // 1e-13 relative in the probability, or t pinned to 1e-14 relative.
        const auto res = BracketedRegulaFalsi(
            f, goal, br, br.fLo - goal, 200, [](double dd) { return dd > 0; },
            [&](double fx) { return std::fabs(fx - goal) <= 1e-13; },
            [](double ul, double uh) { return uh - ul <= 1e-14 * std::max(1.0, std::fabs(uh)); });
        return finish(res.x, !res.limitReached);
    } catch (const BudgetSpent&) {
        return finish(last, false);
    }
}

double InverseIncompleteBeta(double p, double a, double b, double lnB, double x0) {
    return InverseIncompleteBetaChecked(p, a, b, lnB, x0).x;
}

namespace {

// Start value of the inverse incomplete gamma (AS 91 in gamma units) and the
// ratio by which the bracket grows from it.  lower is the lower-tail
// probability, upper = 1 - lower as the caller best knows it; steps holds the
// growth ratios of the four cases (power rule, corrected and plain
// Wilson-Hilferty, small-shape iteration).
struct GammaStart {
    double x0;
    double d;
};

GammaStart InverseGammaStart(double lower, double upper, double a, double lnGa, const double (&steps)[4]) {
    GammaStart s{};
    const double lnLower = std::log(lower);
    if (a < -0.62 * lnLower) {
        s.x0 = std::exp((std::log(a) + lnLower + lnGa) / a);
        s.d = steps[0];
    } else if (a > 0.16) {
        const double w = 1 / (9 * a);
        const double c = NormalQuantile(lower) * std::sqrt(w) + 1 - w;
        s.x0 = a * c * c * c;
        if (s.x0 > 2.2 * a + 3) {
            s.x0 = (a - 1) * std::log(s.x0) - lnGa - std::log(upper);
            s.d = steps[1];
        } else {
            s.d = steps[2];
        }
    } else {
        const double lnUpper = std::log(upper);
        double ch = 0.4, chNew = ch;
        for (int i = 0; i < kStartIterationCap; ++i) {
            const double p1 = 1 + ch * (4.67 + ch);
            const double p2 = ch * (6.73 + ch * (6.66 + ch));
            const double t = -0.5 + (4.67 + 2 * ch) / p1 - (6.73 + ch * (13.32 + 3 * ch)) / p2;
            chNew =
                ch - (1 - std::exp(lnUpper + lnGa + 0.5 * ch + (a - 1) * std::numbers::ln2) * p2 / p1) / t;
            if (std::fabs(ch / chNew - 1) <= 0.01) break;
            ch = chNew;
        }
        s.x0 = chNew / 2;
        s.d = steps[3];
    }
    // A start that underflowed to 0 (small shapes far in the tail) would keep
    // the growing bracket at 0 for ever; one that overflowed would never
    // shrink.  Start from the ends of the double range instead.
    if (std::isnan(s.x0)) s.x0 = 1;
    s.x0 = std::clamp(s.x0, DBL_MIN, 1e300);
    return s;
}

} // namespace

namespace {

// Below this tail the regula falsi on the tail itself is left with most of
// its bracket (the tail spans many orders of magnitude across it, and for
// the upper tail 1 - target, from which the start value comes, is 1): the
// inverse is taken in logarithms instead.
constexpr double kGammaPolishBelow = 1e-15;

constexpr int kPolishSteps = 6; // Halley's steps after the search, at most

// ln of the gamma density x^(a - 1) e^-x / Gamma(a) at x > 0, by the saddle
// point form where the tails take it (kGammaSaddleShape).
double LogGammaDensity(double x, double a, double lnGa) {
    if (a >= kGammaSaddleShape) return GammaSaddleExponent(x, a) + std::log(a) - std::log(x);
    return (a - 1) * std::log(x) - x - lnGa;
}

// The search's root x (tail T there, within 1e-8 of target) taken to a
// double's precision: Halley's steps on T - target, with the density f and
// f'/f = (a - 1)/x - 1, the tails being summed to a double's precision.
// Each step lands within about 1e-16 (|ln f|' x) of x besides the tail's own
// error divided by x f/T; the steps end when one moves x by less than
// 1e-15 of it, at kPolishSteps, or at a step that does not converge (the
// first beyond a tenth of x, a later one not below half the one before: a
// density that underflowed, a tail at its rounding), which is not taken.
double PolishGammaRoot(double x, double T, double target, bool upperTail, double a, double lnGa) {
    double bound = 0.1 * x;
    for (int i = 0; i < kPolishSteps; ++i) {
        if (!(x > 0) || !Finite(x) || T == target) break;
        const double f = std::exp(LogGammaDensity(x, a, lnGa));
        if (!(f > 0) || !Finite(f)) break;
        // t: the Newton step on the lower tail's F - p (the upper tail's
        // S - q has slope -f).
        const double t = (upperTail ? target - T : T - target) / f;
        const double step = t / (1 - 0.5 * t * ((a - 1) / x - 1));
        if (!(std::fabs(step) <= bound)) break;
        bound = 0.5 * std::fabs(step);
        x -= step;
        if (std::fabs(step) <= 1e-15 * x) break;
        T = upperTail ? IncompleteGammaQ(x, a, lnGa) : IncompleteGammaP(x, a, lnGa);
    }
    return x;
}

// x where the lower (upperTail false) or upper tail of the gamma
// distribution equals target, 1e-15 <= target < 1.
double InvertGammaTail(double target, bool upperTail, double a, double lnGa) {
    constexpr double lowerSteps[4] = {0.035, 0.03, 0.01, 0.05};
    constexpr double upperSteps[4] = {0.05, 0.02, 0.005, 0.03};
    const GammaStart st = upperTail ? InverseGammaStart(1 - target, target, a, lnGa, upperSteps)
                                    : InverseGammaStart(target, 1 - target, a, lnGa, lowerSteps);
    auto f = [&](double x) {
        return upperTail ? IncompleteGammaQ(x, a, lnGa) : IncompleteGammaP(x, a, lnGa);
    };
    // Too high: P at or above its target, Q at or below its.
    auto tooHigh = [&](double F) { return upperTail ? F <= target : F >= target; };
    // Growing ratios: each step moves further than the one before.
    double k = 1;
    RegulaFalsiBracket br = WalkToBracket(
        f, st.x0, f(st.x0), tooHigh,
        [&](double x) {
            k += st.d;
            return x / k;
        },
        [&](double x) {
            k += st.d;
            return x * k;
        });
    const double delta = target <= 1e-91 ? 2e-99 : 1e-8 * target;
    const auto res = BracketedRegulaFalsi(
        f, target, br, br.fLo - target, 200, [&](double d) { return upperTail ? d < 0 : d > 0; },
        [&](double fx) { return std::fabs(fx - target) <= delta; },
        [](double xl, double xh) { return xh - xl <= 1e-8 * std::max(xh, 1e-91); });
    return PolishGammaRoot(res.x, res.fx, target, upperTail, a, lnGa);
}

// ln(1 - e^l) for l < 0, without the cancellation of either form alone.
double LogOneMinusExp(double l) {
    return l > -std::numbers::ln2 ? std::log(-std::expm1(l)) : std::log1p(-std::exp(l));
}

constexpr int kLogTailCap = 100'000; // series terms or fraction steps of one tail

// ln P(a, x) (upperTail false) or ln Q(a, x), without the 1e-99 floor of the
// tails themselves: for a <= 1000 the series of the lower tail where
// x < a + 1 and the continued fraction of the upper one elsewhere (modified
// Lentz), each summed to a double's precision, the other tail as
// ln(1 - T); above, Temme's expansion, whose tails reach the smallest
// double (below it ln T is -infinity).  Within a few ulps of ln T
// besides the rounding of a ln x - x - ln Gamma(a), that is within about
// 2e-16 (|a ln x| + x + |ln Gamma(a)|) absolute.
// lnX is ln x as the caller holds it: where x is subnormal its own
// logarithm has lost digits (1e-4 at 5e-320) that a ln x carries.
double LogGammaTail(double x, double lnX, double a, double lnGa, bool upperTail) {
    // An x that underflowed to 0 from a finite ln x is taken through ln x by
    // the series (P = x^a/Gamma(a + 1) to a double's precision there).
    if (!(x > 0) && (GammaShapeIsUniform(a) || !std::isfinite(lnX)))
        return upperTail ? 0.0 : -std::numeric_limits<double>::infinity();
    if (GammaShapeIsUniform(a)) {
        TailPair t;
        if (!UniformIncompleteGamma(a, x, &t)) return std::numeric_limits<double>::quiet_NaN();
        const double T = upperTail ? t.upper : t.lower;
        return T > 0 ? std::log(T) : -std::numeric_limits<double>::infinity();
    }
    if (x < a + 1) {
        double term = 1, sum = 1;
        for (int k = 1; k < kLogTailCap; ++k) {
            term *= x / (a + k);
            sum += term;
            if (term <= 1e-17 * sum) break;
        }
        const double lnP = a * lnX - x - lnGa - std::log(a) + std::log(sum);
        return upperTail ? LogOneMinusExp(lnP) : lnP;
    }
    const double h = LegendreGammaFraction(a, x, kLogTailCap, 1e-16);
    const double lnQ = a * lnX - x - lnGa + std::log(h);
    return upperTail ? lnQ : LogOneMinusExp(lnQ);
}

constexpr int kLogInverseCap = 400; // Newton's steps and halvings of one inverse in logarithms

// x where the lower (upperTail false) or upper tail of the gamma
// distribution equals target, found in u = ln x over the whole range of
// doubles: steps that double from the start until ln T - ln target changes
// sign, then Newton's steps on ln T (slope x f(x)/T) kept inside the
// bracket, a step that would leave it going to the bracket's middle, until
// a step moves u by less than 4e-16 or the bracket is that narrow (x then
// within about 1e-15 of itself besides LogGammaTail's error divided by
// the slope, which is a at small x and x - a + 1 far in the upper tail).
// Returns u = ln x, which keeps its digits where x itself is subnormal or
// below the smallest double: a root below e^-1000 gives -infinity (x = 0),
// one beyond the largest double infinity (the true value rounded to a
// double).
double InvertGammaTailInLogs(double target, bool upperTail, double a, double lnGa, double u0) {
    const double lnTarget = std::log(target);
    // Below the smallest double too, as far as a scale of up to 1e99 brings
    // a root back into the doubles (ln(5e-324/1.1e99) = -972.6): x itself is
    // 0 there, u keeps the root.
    const double uMin = -1000.0;
    const double uMax = std::log(std::numeric_limits<double>::max());
    // h rises with u: ln T - ln target for the lower tail, its negative for
    // the upper one.
    const auto h = [&](double u) {
        const double g = LogGammaTail(std::exp(u), u, a, lnGa, upperTail) - lnTarget;
        return upperTail ? -g : g;
    };
    double lo = std::clamp(u0, uMin, uMax), hi = lo;
    double hLo = h(lo), hHi = hLo;
    if (std::isnan(hLo)) return lo;
    double step = 1;
    for (int i = 0; hHi <= 0 && i < kLogInverseCap; ++i) {
        if (hi >= uMax) return std::numeric_limits<double>::infinity();
        lo = hi;
        hLo = hHi;
        hi = std::min(hi + step, uMax);
        hHi = h(hi);
        step *= 2;
    }
    for (int i = 0; hLo > 0 && i < kLogInverseCap; ++i) {
        if (lo <= uMin) return -std::numeric_limits<double>::infinity();
        hi = lo;
        hHi = hLo;
        lo = std::max(lo - step, uMin);
        hLo = h(lo);
        step *= 2;
    }
    if (hLo > 0) return -std::numeric_limits<double>::infinity();
    if (hHi <= 0) return std::numeric_limits<double>::infinity();
    double u = hi, hu = hHi;
    for (int i = 0; i < kLogInverseCap && hi - lo > 4e-16 * std::max(1.0, std::fabs(u)); ++i) {
        // h' = x f(x) / T, with f the density: exp(a u - x - ln Gamma(a) - ln T).
        const double lnT = upperTail ? lnTarget - hu : hu + lnTarget;
        const double slope = std::exp(a * u - std::exp(u) - lnGa - lnT);
        double next = u - hu / slope;
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        const bool settled = std::fabs(next - u) <= 4e-16 * std::max(1.0, std::fabs(u));
        u = next;
        hu = h(u);
        if (std::isnan(hu)) break;
        if (hu > 0) {
            hi = u;
        } else {
            lo = u;
        }
        if (settled || hu == 0) break;
    }
    return u;
}

constexpr int kFarPolishSteps = 3; // Newton's steps on a root found in logarithms, at most

// A root found in logarithms, u = ln x, taken to the digits of x itself:
// u far from 0 holds x only to its own ulp (1.1e-13 of x at u = -575, a
// tail of 1e-250 at shape 1) and ln T besides carries the rounding of ln
// target.  Newton's steps on ln(T/target) in ln x, T summed with its
// exponent as a pair (GammaFarTails), multiply x itself: each lands within
// about 1e-16 of x besides T's own error divided by the slope
// d ln T/d ln x = +-x f(x)/T.  Where x is not a normal double (its digits
// are those of u then), or a step does not shrink, x is left.
double PolishFarRoot(double u, double target, bool upperTail, double a, double lnGa) {
    double x = std::exp(u);
    if (!(x >= DBL_MIN) || !Finite(x)) return x;
    double last = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kFarPolishSteps; ++i) {
        const double T = upperTail ? IncompleteGammaQ(x, a, lnGa) : IncompleteGammaP(x, a, lnGa);
        if (!(T > 0) || !Finite(T)) break;
        const double gap = std::log(T / target);
        const double slope = std::exp(LogGammaDensity(x, a, lnGa) + std::log(x) - std::log(T));
        if (!(slope > 0) || !Finite(slope)) break;
        const double step = upperTail ? gap / slope : -gap / slope;
        if (!(std::fabs(step) < 0.5 * last) || std::fabs(step) > 1e-6) break;
        last = std::fabs(step);
        x *= std::exp(step);
        if (std::fabs(step) <= 1e-17) break;
    }
    return x;
}

// Where the tails below the 1e-15 polish bound, or a lower tail whose root
// lies below the tails' own 1e-99 floor, are inverted in logarithms.
bool InvertInLogs(double target, double lnStart) {
    return target < kGammaPolishBelow || lnStart < std::log(1e-90);
}

} // namespace

GammaInverse InverseIncompleteGammaPWithLog(double p, double a, double lnGa) {
    if (std::isnan(p) || !(a > 0) || !Finite(a) || !Finite(lnGa)) return {kOverflow, std::log(kOverflow)};
    if (p <= 0) return {0.0, -std::numeric_limits<double>::infinity()};
    if (p >= 1) return {kOverflow, std::log(kOverflow)};
    // The power rule x = (p a Gamma(a))^(1/a) of the far lower tail.
    const double lnStart = (std::log(a) + std::log(p) + lnGa) / a;
    if (InvertInLogs(p, lnStart)) {
        const double u = InvertGammaTailInLogs(p, false, a, lnGa, std::min(lnStart, std::log(a + 1)));
        const double x = PolishFarRoot(u, p, false, a, lnGa);
        if (x >= DBL_MIN && Finite(x)) return {x, std::log(x)};
        if (!std::isfinite(u) || u > std::log(DBL_MIN)) return {std::exp(u), u};
        // Below the normal doubles P = x^a/Gamma(a + 1) (the series' next
        // term a x/(a + 1) lies far below the last digit): ln x =
        // (ln p + ln Gamma(a) + ln a)/a, divided as a pair.
        const LogPair top = PairSum(PairSum(LogOfPair(p), lnGa), std::log(a));
        const double q = top.hi / a;
        const LogPair w = TwoSum(q, (std::fma(-q, a, top.hi) + top.lo) / a);
        return {std::exp(w.hi), w.hi, w.lo};
    }
    const double x = InvertGammaTail(p, false, a, lnGa);
    return {x, std::log(x)};
}

double InverseIncompleteGammaP(double p, double a, double lnGa) {
    return InverseIncompleteGammaPWithLog(p, a, lnGa).x;
}

double InverseIncompleteGammaQ(double q, double a, double lnGa) {
    if (std::isnan(q) || !(a > 0) || !Finite(a) || !Finite(lnGa)) return kOverflow;
    if (q <= 0) return kOverflow;
    if (q >= 1) return 0;
    if (InvertInLogs(q, 0.0)) {
        // x - (a - 1) ln x = -ln q - ln Gamma(a) far in the upper tail.
        const double m = -std::log(q);
        return PolishFarRoot(InvertGammaTailInLogs(q, true, a, lnGa,
                                                   std::log(std::max(a, m + std::max(a - 1, 0.0) *
                                                                                std::log(std::max(m, 1.0))))),
                             q, true, a, lnGa);
    }
    return InvertGammaTail(q, true, a, lnGa);
}

double GammaTailShift(double z, double dz, double a, double lnGa) {
    if (!GammaShiftCounts(z, dz, a)) return 0;
    const double lnF = GammaShiftExponent(z, LogOne(z), a, lnGa);
    return lnF > -kTailUnderflow ? ExpOne(lnF) * dz : 0.0;
}

} // namespace kv
