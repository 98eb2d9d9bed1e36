#include "core/Solvers.h"

#include <algorithm>
#include <cmath>

#include "core/Model.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "core/fast/CauchySums.h"
#include "core/fast/LogMany.h"
#include "core/fast/LogisticSums.h"
#include "core/fast/ScratchArrays.h"
#include "core/fast/ThreadCaches.h"

namespace kv {

namespace {

bool Finite(double x) {
    return std::isfinite(x);
}

// Caps for the Newton loops that have none of their own.  Convergent cases
// need a few dozen steps (SolveDigammaDifference may first halve its start
// down over several hundred steps), so reaching a cap means the iteration is
// cycling or drifting and is reported as a failure.
constexpr int kNewtonCap = 500;
constexpr int kHalvingNewtonCap = 2500;
// Doublings or halvings of a bracket search before it counts as failed:
// 2^330 spans the whole range between the sentinels 1e-99 and 1e99.
constexpr int kBracketSearchCap = 330;
// Bisection steps towards a lower bound: more than a double can be halved.
constexpr int kBisectionCap = 2200;

// psi(x) - psi(x + a), the one-shape beta equation; rises from -inf to 0.
double PowerShapeFunction(double x, double a) {
    return -DigammaDifference(x, a, 0.0);
}

// SolveDigammaDifference with the differences at x's plan at hand.
int SolveDigammaDifferenceAt(const DigammaDifferences& atX, double x, double* y, double u, double v) {
    if (u == v) {
        *y = x;
        return kSolverOk;
    }
    if (!Finite(x) || !(x > 0) || !Finite(v) || !(v > 0)) return kSolverFailed;
    // Start at ceil(x)/v: psi(x + y) - psi(y) is about x/y for large y.
    double yy = std::floor(x + 0.5);
    if (yy < x) yy += 1;
    yy /= v;
    for (int it = 0; it < kHalvingNewtonCap; ++it) {
        double f = 0, slope = 0;
        atX.Both(yy, v, &f, &slope);
        const double step = f / slope;
        if (!Finite(step)) return kSolverFailed;
        // The function falls in y; a step that would cross zero halves instead.
        if (step < yy)
            yy -= step;
        else
            yy /= 2;
        if (!Finite(yy) || !(yy > 0)) return kSolverFailed;
        if (std::fabs(f) <= 1e-6 * v) {
            *y = yy;
            return kSolverOk;
        }
    }
    return kSolverFailed;
}

// The beta likelihood equations in the form that holds at every shape:
// psi(x) - psi(x + y) from the recurrence up to w = x + n >= 64 and the
// asymptotic series there, each taken as a difference that does not cancel:
// the recurrence's terms 1/(x + k) - 1/(x + k + y) as y/((x + k)(x + k + y)),
// ln w - ln(w + y) as -ln(1 + y/w), and the series' terms likewise.  So it
// keeps its digits where both shapes are large (psi(x) and psi(x + y) would
// cancel), where y is small beside x, and where x is small (psi(x) near
// -1/x); the first omitted series term, 1/(132 v^10), moves the result by
// less than 1e-19 of itself.  The trigamma in the Newton steps needs fewer
// digits.
constexpr double kDigammaSeriesFrom = 64;
constexpr double kTrigammaSeriesFrom = 16;

// 1/(120 v^4) - 1/(252 v^6) + 1/(240 v^8) from v^2: the asymptotic series of
// psi(v) - ln v past its first two terms.
double DigammaSeriesTail(double v2) {
    return (1.0 / 120 - (1.0 / 252 - 1.0 / (240 * v2)) / v2) / (v2 * v2);
}

// psi(x) - psi(x + y) for x, y > 0.
double DigammaDrop(double x, double y) {
    double recurrence = 0;
    double w = x;
    while (w < kDigammaSeriesFrom) {
        recurrence += y / (w * (w + y));
        w += 1;
    }
    const double z = w + y, w2 = w * w, z2 = z * z;
    return -std::log1p(y / w) - y / (2 * w * z) - y * (w + z) / (12 * w2 * z2) + DigammaSeriesTail(w2) -
           DigammaSeriesTail(z2) - recurrence;
}

// One Newton step of the beta equations psi(a) - psi(s) = G1, psi(b) -
// psi(s) = G2 (s = a + b): the residuals F and the step d = -J^-1 F, J the
// Jacobian [[T(a) - T(s), -T(s)], [-T(s), T(b) - T(s)]] with T = psi'.  The
// determinant's leading terms 1/(ab) - (1/a + 1/b)/s cancel exactly and are
// left out, so that it keeps its digits at large shapes, where it is about
// 1/(2 a b s).
struct BetaNewtonStep {
    double f1 = 0, f2 = 0, da = 0, db = 0;
    bool ok = false;
};

BetaNewtonStep BetaStep(double a, double b, double G1, double G2) {
    BetaNewtonStep st;
    const double s = a + b;
    st.f1 = DigammaDrop(a, b) - G1;
    st.f2 = DigammaDrop(b, a) - G2;
    const double qa = TrigammaMinusReciprocal(a, kTrigammaSeriesFrom);
    const double qb = TrigammaMinusReciprocal(b, kTrigammaSeriesFrom);
    const double qs = TrigammaMinusReciprocal(s, kTrigammaSeriesFrom);
    const double ts = 1 / s + qs, taMinusTs = b / (a * s) + qa - qs, tbMinusTs = a / (b * s) + qb - qs;
    const double det = a * qa / (b * s) + b * qb / (a * s) + qa * qb - qs * (qa + qb + s / (a * b));
    st.da = -(tbMinusTs * st.f1 + ts * st.f2) / det;
    st.db = -(ts * st.f1 + taMinusTs * st.f2) / det;
    st.ok = Finite(st.f1) && Finite(st.f2) && Finite(st.da) && Finite(st.db) && det > 0;
    return st;
}

// Newton's method on the beta equations.  The log-likelihood (a - 1) G1 +
// (b - 1) G2 - ln B(a, b) is concave in (a, b), so along a Newton step its
// slope -F.d falls; a step is taken whole unless that slope at its end has
// turned below -1/2 of its start (past the maximum along the step by more
// than the step's quadratic model allows), and halved until it has not.  A
// step changes no shape by more than a factor of 16 up or 4 down.  Ends when
// the relative step is below 1e-14, or below 1e-7 and no longer falling
// (the rounding of the equations, about 1e-16 max(a, b), is reached).
int BetaShapesNewton(double* shape1, double* shape2, double G1, double G2) {
    // The geometric means' shortfall from 1: positive for any data not all at
    // one point (ln of a mean exceeds the mean of ln).
    const double g1 = std::exp(G1), g2 = std::exp(G2);
    const double shortfall = -std::expm1(G2) - g1;
    if (!(shortfall > 0) || !Finite(shortfall)) return kSolverFailed;
    // Start: at large shapes psi(x) is near ln x - 1/(2x), so that the sum of
    // the shapes is about 1/(2 shortfall) and the shapes share it as the
    // geometric means; a start below 1 is taken from psi(x) near -1/x.
    const double sum = 1 / (2 * shortfall);
    double a = sum * (g1 / (g1 + g2)), b = sum * (g2 / (g1 + g2));
    if (!(a >= 1)) a = std::min(1.0, -1 / G1);
    if (!(b >= 1)) b = std::min(1.0, -1 / G2);
    if (!Finite(a) || !Finite(b) || !(a > 0) || !(b > 0)) return kSolverFailed;
    constexpr int kHalvingCap = 60;
    double lastStep = kOverflow;
    for (int it = 0; it < kNewtonCap; ++it) {
        const BetaNewtonStep st = BetaStep(a, b, G1, G2);
        if (!st.ok) return kSolverFailed;
        const double slope0 = -(st.f1 * st.da + st.f2 * st.db);
        double t = 1;
        if (a + t * st.da < a / 4) t = 0.75 * a / -st.da;
        if (b + t * st.db < b / 4) t = 0.75 * b / -st.db;
        if (a + t * st.da > 16 * a) t = 15 * a / st.da;
        if (b + t * st.db > 16 * b) t = 15 * b / st.db;
        double na = a, nb = b;
        bool taken = false;
        for (int h = 0; h < kHalvingCap && !taken; ++h, t /= 2) {
            na = a + t * st.da;
            nb = b + t * st.db;
            const double slope = -((DigammaDrop(na, nb) - G1) * st.da + (DigammaDrop(nb, na) - G2) * st.db);
            taken = Finite(slope) && slope >= -0.5 * slope0;
        }
        if (!taken || !(na > 0) || !(nb > 0)) return kSolverFailed;
        const double step = std::max(std::fabs(na - a) / a, std::fabs(nb - b) / b);
        a = na;
        b = nb;
        if (step <= 1e-14 || (step <= 1e-7 && step >= 0.25 * lastStep)) {
            *shape1 = a;
            *shape2 = b;
            return kSolverOk;
        }
        lastStep = step;
    }
    return kSolverFailed;
}

} // namespace

// ---------------------------------------------------------------- beta shapes

int BetaShapesMle(double* shape1, double* shape2, double G1, double G2) {
    if (!Finite(G1) || !Finite(G2)) return kSolverFailed;
    return BetaShapesNewton(shape1, shape2, G1, G2);
}

int SolveDigammaDifference(double x, double* y, double u, double v) {
    return SolveDigammaDifferenceAt(DigammaDifferences(x), x, y, u, v);
}

// ---------------------------------------------------------------- one beta shape

int PowerShapeSolve(double* x, double a, double c) {
    if (!Finite(a) || !(a > 0) || !Finite(c) || !(c < 0)) return kSolverFailed;
    const double k = std::floor(a);
    // With k = floor(a): f(x) <= -k/(x + k - 1), so f <= c at xLo, and
    // f >= -(k + 1)/x, so f >= c at xHi.
    double xLo = 0;
    if ((c + 1) * k >= -c) {
        const double lower = (c + 1) * k / (-c) + 1;
        if (c <= 0.999999 * PowerShapeFunction(lower, a)) {
            *x = lower;
            return kSolverOk;
        }
        xLo = lower;
    }
    const double xHi = (k + 1) / (-c);

    // Bisect towards the lower bound until the midpoint falls below c.
    double current = xHi, fCurrent = PowerShapeFunction(xHi, a);
    double m = current, fm = fCurrent;
    bool bracketed = false;
    for (int it = 0; it < kBisectionCap; ++it) {
        m = (xLo + current) / 2;
        fm = PowerShapeFunction(m, a);
        if (!Finite(fm) || m == current) return kSolverFailed;
        if (fm < c) {
            bracketed = true;
            break;
        }
        current = m;
        fCurrent = fm;
    }
    if (!bracketed || !Finite(fCurrent)) return kSolverFailed;

    const double tol = std::fabs(c) <= 1e-93 ? 1e-99 : 1e-6 * std::fabs(c);
    RegulaFalsiBracket br{m, fm, current, fCurrent};
    constexpr int kStepCap = 201;
    const RegulaFalsiResult res = BracketedRegulaFalsi(
        [a](double t) { return PowerShapeFunction(t, a); }, c, br, fm - c, kStepCap,
        [](double d) { return d > 0; }, [c, tol](double fx) { return c - 2 * tol < fx && fx < c + 2 * tol; },
        [](double lo, double hi) {
            return hi - lo < 1e-6 * std::max({std::fabs(lo), std::fabs(hi), 1e-93});
        });
    if (res.limitReached || !Finite(res.x) || !(res.x > 0)) return kSolverFailed;
    *x = res.x;
    return kSolverOk;
}

// ---------------------------------------------------------------- gamma shape

int GammaShapeMle(double* shape, double y) {
    if (!Finite(y) || !(y > 0)) return kSolverFailed;
    // Greenwood and Durand's rational approximations as the start.
    double alpha =
        y <= 0.5772 ? (0.5000876 + 0.1648852 * y - 0.0544274 * y * y) / y
                    : (8.898919 + 9.05995 * y + 0.9775373 * y * y) / (y * (17.79728 + 11.968477 * y + y * y));
    if (!Finite(alpha) || !(alpha > 0)) return kSolverFailed;
    const double tol = y <= 1e-91 ? 1e-91 : 1e-8 * y;
    const double b1 = std::pow(1.2e-6, -0.142857143);
    const double b2 = std::pow(1.5e-7, -0.142857143);
    // Newton on y + psi(alpha) - ln(alpha) = 0.  Within the tolerance one
    // step more: the steps converge quadratically, and the tolerance alone
    // leaves the shape about 1e-8 relative from the root, the last digits
    // that a well-formed y (LogMeanLessMeanLog) carries at large shapes.
    for (int it = 0; it < kNewtonCap; ++it) {
        const double r = y + DigammaMinusLog(alpha, b1);
        if (!Finite(r)) return kSolverFailed;
        const double next = alpha - r / TrigammaMinusReciprocal(alpha, b2);
        if (std::fabs(r) <= tol) {
            *shape = Finite(next) && next > 0 ? next : alpha;
            return kSolverOk;
        }
        alpha = next;
        if (!Finite(alpha) || !(alpha > 0)) return kSolverFailed;
    }
    return kSolverFailed;
}

double GammaShapeIntervalEquation(double shape) {
    double* state = GetScratchArrayA();
    const double probability = state[0], k = state[2], lnK = state[3], c = state[4];
    // Mean and variance of ln(mean) - mean(ln) for gamma data of this shape;
    // the statistic is matched by a gamma distribution with shape v and
    // scale 1/u.
    const double t = Digamma(shape * k) - Digamma(shape) - lnK;
    const double u = t / (Trigamma(shape) - k * Trigamma(shape * k));
    const double v = t * u * k;
    state[1] = InverseIncompleteGammaP(probability, v, LogGamma(v));
    return u * c - state[1];
}

namespace {

// One end of the gamma shape interval: the root of the equation (which rises
// with the shape) for the probability already in work array A.
int GammaShapeIntervalEnd(double start, double* end) {
    double x = start;
    double e = GammaShapeIntervalEquation(x);
    if (!Finite(e)) return kSolverFailed;
    if (e == 0) {
        *end = x;
        return kSolverOk;
    }
    // Halve the shape while the equation is positive, double it while it is
    // negative; the last two points form the bracket.
    const bool down = e > 0;
    double previous = x, ePrevious = e;
    bool bracketed = false;
    for (int it = 0; it < kBracketSearchCap; ++it) {
        x = down ? x / 2 : x * 2;
        e = GammaShapeIntervalEquation(x);
        if (!Finite(e)) return kSolverFailed;
        if (down ? !(e > 0) : !(e < 0)) {
            bracketed = true;
            break;
        }
        previous = x;
        ePrevious = e;
    }
    if (!bracketed) return kSolverFailed;
    RegulaFalsiBracket br =
        down ? RegulaFalsiBracket{x, e, previous, ePrevious} : RegulaFalsiBracket{previous, ePrevious, x, e};
    // The first sign-change test compares with the last point searched.
    const double dPrev = e;
    const RegulaFalsiResult res =
        BracketedRegulaFalsi([](double t) { return GammaShapeIntervalEquation(t); }, 0.0, br, dPrev, 200,
                             [](double d) { return d > 0; }, [](double fx) { return std::fabs(fx) <= 1e-6; },
                             [](double lo, double hi) { return hi - lo <= 1e-6 * std::max(hi, 1e-93); });
    if (res.limitReached || !Finite(res.x) || !Finite(res.fx) || !(res.x > 0)) return kSolverFailed;
    *end = res.x;
    return kSolverOk;
}

} // namespace

int GammaShapeInterval(double c, double k, double start, double q1, double q2, double* end1, double* end2) {
    if (!Finite(c) || !(c > 0) || !Finite(k) || !(k > 1) || !Finite(start) || !(start > 0))
        return kSolverFailed;
    if (!(q1 > 0 && q1 < 1) || !(q2 > 0 && q2 < 1)) return kSolverFailed;
    double* state = GetScratchArrayA();
    state[2] = k;
    state[3] = std::log(k);
    state[4] = c;
    int result = kSolverOk;
    state[0] = q1;
    if (GammaShapeIntervalEnd(start, end1) != kSolverOk) result = kSolverFailed;
    state[0] = q2;
    if (GammaShapeIntervalEnd(start, end2) != kSolverOk) result = kSolverFailed;
    return result;
}

// ---------------------------------------------------------------- Cauchy

int CauchyMle(double* location, double* scale, int estimateLocation, int estimateScale, const double* values,
              int n) {
    if (n < 1 || values == nullptr) return kSolverFailed;
    double loc = *location, s = *scale;
    if (!Finite(loc) || !Finite(s) || !(s > 0)) return kSolverFailed;
    for (int i = 0; i < n; ++i)
        if (!Finite(values[i])) return kSolverFailed;
    const double dn = n;
    bool locationDone = !estimateLocation, scaleDone = !estimateScale;
    // Sums over u = (x - location)/scale: A = sum 1/(1 + u^2), T = sum u/(1 + u^2)
    // and S = sum (u/(1 + u^2))^2 (core/fast/CauchySums.h).
    double sumA = 0, sumT = 0, sumS = 0;
    auto sums = [&] {
        const CauchySumsResult r = CauchySums(values, n, loc, s);
        sumA = r.a;
        sumT = r.t;
        sumS = r.s;
    };
    for (int it = 0; it < 200; ++it) {
        if (estimateScale) {
            sums();
            // excess < 0: more than half the values lie within one scale of
            // the location, so the scale is too large and must shrink.
            const double excess = 1 - 2 * sumA / dn;
            const double denominator = 4 * sumS / dn + excess;
            double g = excess / denominator;
            // From a start far above the solution (a tight core with wide
            // values around it) the denominator turns negative and the step
            // would grow the scale without end; halve it instead.
            if (excess < 0 && !(denominator > 0)) g = -0.5;
            if (!Finite(g)) return kSolverFailed;
            // g is the relative change of the scale, so it is compared with a
            // relative tolerance whatever the units of the data.
            scaleDone = std::fabs(g) < 1e-6;
            const double next = g > -1 ? s * (g + 1) : s * 0.5;
            if (!Finite(next) || !(next > 0)) return kSolverFailed;
            s = next;
            *scale = s;
        }
        if (estimateLocation) {
            sums();
            const double delta = (sumT / dn) * s / (sumA / dn - 2 * sumS / dn);
            if (!Finite(delta) || !Finite(loc + delta)) return kSolverFailed;
            locationDone = std::fabs(delta) < 1e-6 * std::max(std::fabs(loc), 1.0);
            loc += delta;
            *location = loc;
        }
        if (locationDone && scaleDone) return kSolverOk;
    }
    return kSolverFailed;
}

// ---------------------------------------------------------------- logistic

int LogisticMle(double* location, double* scale, int estimateLocation, int estimateScale,
                const double* values, int n, double low, double startLocation, double high) {
    if (n < 1 || values == nullptr) return kSolverFailed;
    if (!estimateLocation && !estimateScale) return kSolverOk;
    if (estimateLocation && !(low <= high)) return kSolverFailed;
    for (int i = 0; i < n; ++i)
        if (!Finite(values[i])) return kSolverFailed;
    double loc = estimateLocation ? startLocation : *location;
    double s = *scale;
    if (estimateScale) {
        if (!Finite(low) || !Finite(high)) return kSolverFailed;
        // The harmonic number of n, kept for the next call (a location search
        // fits the same n values many times).
        struct Harmonic {
            int of = 0;
            double sum = 0;
        };
        Harmonic& kept = PerThread<Harmonic>();
        if (kept.of != n) {
            double sum = 0;
            for (int i = 1; i <= n; ++i)
                sum += 1.0 / i;
            kept.of = n;
            kept.sum = sum;
        }
        const double harmonic = kept.sum;
        s = std::max((high - low) / (2 * harmonic), (high - low) / kExpLimit);
    }
    if (!Finite(loc) || !Finite(s) || !(s > 0)) return kSolverFailed;
    *location = loc;
    *scale = s;
    const double dn = n;

    // One Newton step on the scale equation mean(u tanh(u/2)) = 1; false when
    // the step would not keep the scale positive and it was halved instead.
    // The sums over the values come from LogisticScaleSums /
    // LogisticLocationSums (core/fast/LogisticSums.h).
    double step = 0;
    auto scaleStep = [&]() -> bool {
        const LogisticPair sums = LogisticScaleSums(values, n, loc, s);
        const double a = sums.first / dn, b = sums.second / dn;
        double d = 2 * (a - b) + 1;
        if (d > -1e-99) d = -1;
        step = -s * (a + 1) / d;
        if (step < s) {
            s -= step;
            return true;
        }
        s /= 2;
        return false;
    };
    // One Newton step on the location equation mean(1/(1 + exp(u))) = 1/2.
    auto locationStep = [&] {
        const LogisticPair sums = LogisticLocationSums(values, n, loc, s);
        double den = 2 * sums.second / dn;
        if (std::fabs(den) < 1e-99) den = 1;
        step = (2 * sums.first / dn - 1) * s / den;
        loc -= step;
    };
    auto finiteState = [&] { return Finite(step) && Finite(loc) && Finite(s) && s > 0; };
    // The likelihood root of the location lies between the smallest and the
    // largest value; a Newton step off a nearly flat score can throw the
    // location far outside, where the relative test then passes on a step of
    // one scale, so such an end is a failure and not a fit.  The slack covers
    // a mean rounded past the ends of nearly equal data.
    const double slack = 1e-8 * std::max(std::fabs(low), std::fabs(high));
    auto done = [&] {
        return estimateLocation && (loc < low - slack || loc > high + slack) ? kSolverFailed : kSolverOk;
    };

    if (estimateLocation && estimateScale) {
        bool previousLocationDone = false;
        for (int it = 0; it < 16; ++it) {
            const double oldScale = s;
            const bool taken = scaleStep();
            if (!finiteState()) return kSolverFailed;
            *scale = s;
            const bool scaleDone = taken && std::fabs(step) <= 1e-6 * oldScale;
            if (scaleDone && previousLocationDone) return done();
            const double oldLocation = loc;
            locationStep();
            if (!finiteState()) return kSolverFailed;
            *location = loc;
            const bool locationDone = std::fabs(step) <= 1e-6 * std::fabs(oldLocation);
            if (locationDone && scaleDone) return done();
            previousLocationDone = locationDone;
        }
        return kSolverFailed;
    }
    for (int it = 0; it < 11; ++it) {
        if (estimateScale) {
            const bool taken = scaleStep();
            if (!finiteState()) return kSolverFailed;
            *scale = s;
            if (taken && std::fabs(step) <= 1e-6 * s) return done();
        } else {
            locationStep();
            if (!finiteState()) return kSolverFailed;
            *location = loc;
            if (std::fabs(step) <= 1e-6 * std::fabs(loc)) return done();
        }
    }
    return kSolverFailed;
}

// ---------------------------------------------------------------- Weibull-type shape

namespace {

// The Weibull-type shape iteration with x[i]^alpha for i0 <= i < i0 + m formed
// into out[0..m) by powers(i0, m, alpha, out), m at most kPowerBlock.  With
// kept (n values) the blocks are formed there in place of a block on the
// stack, so that on success it holds x[i]^shape of the last step.
constexpr int kPowerBlock = 256;

template <class Powers>
int WeibullShapeNewton(double* shape, const double* x, Powers&& powers, const double* w, int n, double a,
                       double b, double* s, int scaleEstimated, double* kept = nullptr) {
    if (n < 1 || x == nullptr || w == nullptr || s == nullptr) return kSolverFailed;
    double alpha = *shape;
    if (!Finite(alpha) || !(alpha > 0) || !Finite(a) || !(a > 0) || !Finite(b) || !(b > 0) || !Finite(*s))
        return kSolverFailed;
    // With the scale given, b^alpha must stay below 1e99.
    double alphaMax = 1e99;
    if (!scaleEstimated) {
        if (b > 1) alphaMax = kExpLimit / std::log(b);
        if (alpha > alphaMax) alpha = alphaMax / 2;
    }
    const double dn = n;
    constexpr int kStepCap = 201;
    for (int it = 0; it < kStepCap; ++it) {
        // Terms below 1e-99 are left out of the sums: the x below
        // d = (1e-99)^(1/alpha), at every shape (a shape below 1 raises an x far
        // below 1e-99 to a term above it, 1e-300 to 2.5e-4 at 0.012), 0 where
        // that underflows.
        const double d = std::pow(1e-99, 1 / alpha);
        double s0 = 0, s1 = 0, s2 = 0;
        double pb[kPowerBlock];
        for (int i0 = 0; i0 < n; i0 += kPowerBlock) {
            const int m = std::min(kPowerBlock, n - i0);
            double* const block = kept ? kept + i0 : pb;
            powers(i0, m, alpha, block);
            for (int k = 0; k < m; ++k) {
                const int i = i0 + k;
                if (!(x[i] >= d)) continue;
                const double p = block[k];
                s0 += p;
                s1 += p * w[i];
                s2 += p * w[i] * w[i];
            }
        }
        double num, den;
        if (scaleEstimated) {
            num = ((s0 * *s - s1) * a * alpha + s0) * s0;
            den = (s0 * s2 - s1 * s1) * a * a * alpha * alpha + s0 * s0;
        } else {
            const double g = std::pow(b, alpha);
            num = (*s - g * s1) * alpha + dn / a;
            den = alpha * alpha * a * g * s2 + dn / a;
        }
        if (!Finite(num) || !Finite(den)) return kSolverFailed;
        bool converged = false, halve = false;
        if (std::fabs(num) < 1e-99) {
            converged = true;
        } else if (std::fabs(den) < 1e-99) {
            halve = true;
        } else {
            // e is the logarithm of the relative step N/D.
            const double e = std::log(std::fabs(num)) - std::log(std::fabs(den));
            if (e < -13.81551) {
                converged = true;
            } else if (e > kExpLimit) {
                halve = true;
            } else {
                const double next = alpha * (num / den + 1);
                if (next < 1e-99 || (!scaleEstimated && next > alphaMax))
                    halve = true;
                else
                    alpha = next;
            }
        }
        if (converged) {
            *shape = alpha;
            if (scaleEstimated) *s = s0;
            return kSolverOk;
        }
        if (halve) alpha /= 2;
        if (!Finite(alpha) || !(alpha > 0)) return kSolverFailed;
        *shape = alpha;
    }
    return kSolverFailed;
}

} // namespace

int WeibullShapeMle(double* shape, const double* x, const double* w, int n, double a, double b, double* s,
                    int scaleEstimated) {
    // Only the values the sums take are raised (pow of one below d could
    // overflow for nothing).
    return WeibullShapeNewton(
        shape, x,
        [x](int i0, int m, double alpha, double out[]) {
            const double d = std::pow(1e-99, 1 / alpha);
            for (int k = 0; k < m; ++k)
                out[k] = x[i0 + k] >= d ? std::pow(x[i0 + k], alpha) : 0.0;
        },
        w, n, a, b, s, scaleEstimated);
}

int WeibullShapeMleFromLogs(double* shape, const double* x, const double* logX, const double* w, int n,
                            double a, double b, double* s, int scaleEstimated, double* powers) {
    if (logX == nullptr) return kSolverFailed;
    // The exponentials of a block through ExpMany (values the sums leave out
    // are raised too and not used).
    return WeibullShapeNewton(
        shape, x,
        [logX](int i0, int m, double alpha, double out[]) {
            for (int k = 0; k < m; ++k)
                out[k] = alpha * logX[i0 + k];
            ExpMany(out, out, m);
        },
        w, n, a, b, s, scaleEstimated, powers);
}

// ---------------------------------------------------------------- parameter mask, quick location

int EstimatedParameterMask(int status1, int status2, int status3, int status4) {
    return (status1 <= 0 ? ParamBit::First : 0) | (status2 <= 0 ? ParamBit::Second : 0) |
           (status3 <= 0 ? ParamBit::Third : 0) | (status4 <= 0 ? ParamBit::Fourth : 0);
}

int LocationFromExtremes(std::span<const double> sorted, double* location) {
    const std::size_t n = sorted.size();
    if (n < 2) return kSolverFailed;
    const double x1 = sorted[0], xn = sorted[n - 1];
    if (!Finite(x1) || !Finite(xn)) return kSolverFailed;
    // The first value clearly above the smallest.
    double xk = 0;
    bool found = false;
    for (std::size_t j = 1; j < n; ++j) {
        if (sorted[j] > x1 + 1e-15 * std::fabs(x1)) {
            xk = sorted[j];
            found = true;
            break;
        }
    }
    if (!found) return kSolverFailed;
    if (xk == xn || xn - xk <= xk - x1) return kSolverFailed;
    // gamma = (X(1) X(n) - X(k)^2)/(X(1) + X(n) - 2 X(k)), formed from the two
    // gaps: the products cancel catastrophically for data far from zero
    // (1e9 + small values) and overflow for huge ones.
    const double gapLow = xk - x1, gapHigh = xn - xk;
    const double gamma = x1 - gapLow * (gapLow / (gapHigh - gapLow));
    if (!Finite(gamma)) return kSolverFailed;
    // A bound right at the smallest observation is of no use to the families:
    // within 1e-8 of X(1)'s magnitude, or of the data's range where that is
    // the smaller (data far from zero for their spread: 2e9 plus values of a
    // few thousand).  The distances from the bound are exact there too (the
    // subtraction of two doubles within a factor of two of each other is), so
    // the bound moves with the data instead of being refused for where they lie.
    if (std::fabs(x1) > 1e-15) {
        if (gamma >= x1 - 1e-8 * std::min(std::fabs(x1), xn - x1)) return kSolverFailed;
    } else if (gamma >= -1e-8) {
        return kSolverFailed;
    }
    *location = gamma;
    return kSolverOk;
}

int LocationFromExtremes(const uCSample* sample, double* location) {
    if (sample == nullptr || sample->m_pValues == nullptr || sample->m_nCount < 1) return kSolverFailed;
    return LocationFromExtremes(std::span<const double>(sample->m_pValues, sample->m_nCount), location);
}

} // namespace kv
