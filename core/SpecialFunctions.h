#pragma once
// Special functions under the distribution functions, quantiles and
// estimators: log-gamma, digamma and trigamma with their differences, the
// inverse digamma, the regularized incomplete beta and gamma functions with
// their inverses, and the safeguarded root refinement the inverses share.
//
// Every routine is a free function of doubles without state.  None reports
// failure: arguments outside a routine's domain (NaN and infinities included)
// give that routine's fixed value, and an iteration limit gives the last
// estimate.  The sentinels: 1e99 stands for an infinite or overflowing value,
// 1e-99 is the smallest accepted positive value, and no exponent beyond
// kExpLimit is handed to exp().
//
// Callers pass ln B(a, b) precomputed with LogBetaFunction and ln Gamma(a)
// with LogGamma, so that evaluating a distribution function at many points
// costs no gamma function.  The gamma routines work with unit scale.
//
// Accuracy, as built (largest error against Boost.Math over the test grids;
// SpecialFunctionsTest prints the current figures):
//   LogGamma                 1.2e-14 relative (absolute where |ln Gamma| < 1)
//   LogGammaAccurate         a few ulps (glibc's lgamma_r)
//   Digamma                  1e-8: the series after the shift to 5.04 omits
//                            1/(240 x^8); -gamma - 1/x up to 7.07e-5
//   Trigamma                 1.5e-9 relative at the shift point 5.81
//   InverseDigamma           psi(x) within 2e-8 |y| of y, or x within 1e-8
//   DigammaDifference        1e-6 relative by design (k/240 with k = 0.00021),
//   TrigammaDifference       1e-6 (k/30 with k = 0.0000215); both lose more
//                            where y < 1e-5 x, as ln(1 + y/x) and the
//                            recurrence terms round
//   DigammaMinusLog,         1e-8 relative with the thresholds the gamma
//   TrigammaMinusReciprocal  shape solver passes
//   LogBetaFunction          1e-14 relative, or 2e-16 (a + b) absolute
//                            where the shapes are large (no cancellation of
//                            the log-gammas' large parts)
//   IncompleteBeta,          of the tail T it computes (the smaller-x side
//   IncompleteBetaOfPair     of the mean, I_x or 1 - I_x), relative: 5e-14
//                            plus 2e-16 (|a ln x| + |b ln(1 - x)| + |ln B|),
//                            the rounding of the exponent the result
//                            carries (where both shapes reach 15 the factor
//                            x^a (1 - x)^b / B(a, b) comes from the deviance
//                            form instead, without that loss, and ln B as
//                            passed is not read).  Where a large shape
//                            (20 or more) meets a small one (below 15, or
//                            up to the square root of the large one) and
//                            the large shape's argument lies within 0.05 of
//                            1, where the continued fraction's first steps
//                            cancel (it lost 1e-16/(1 - x) of T, 4e-10 at
//                            shapes 0.9 and 4e6), the expansion of DiDonato
//                            and Morris for a large shape against a small
//                            one instead, both tails from incomplete gammas
//                            of the small shape, ln B as passed not read:
//                            T within 1.5e-14 of itself besides 2.2e-16
//                            |ln T|, the rounding of its exponent (2.3e-13
//                            the largest seen, at T = 1.7e-256;
//                            TrueDigitsLargeShapePairTest and a sweep of
//                            shapes 1e-3 to 2000 against 20 to 1e8, T from
//                            1e-300 to 0.5), on every form alike.  For
//                            shapes from 1e-3 to 4e6, and b up to 2^31 at a
//                            tiny x; ln B as passed is taken as exact.
//                            Where the smaller shape there is 15 or more
//                            beyond the square root of the larger (the
//                            fraction lost 1e-11 of T at 9000 and 4e6,
//                            2e-10 at 2e4 and 1e8), DiDonato and Morris's
//                            fraction in lambda = a - (a + b) x, all its
//                            terms positive, times the deviance form: T
//                            within 6e-14 of itself besides 2.2e-16 (|ln T|
//                            + c), c = |d ln T/d ln x| (shapes 15 to 1e6
//                            against 20 to 1e8).  Where both shapes are
//                            1000 or more (off the road above) that
//                            fraction at every x (the standard fraction's
//                            complement above the mean lost 4.2e-13 of T
//                            at 1e5 and 1e6, 2.2e-13 at 1e4 and 1e5): T
//                            within 6.5e-14 of itself (a sweep of shapes
//                            1000 to 1e5 against 2000 to 1e6, x within 6
//                            standard deviations of the mean, and
//                            TrueDigitsLargeShapePairTest).  Where the larger
//                            shape lies below 20 and the smaller below 0.2
//                            (and at most half the larger) with the larger's
//                            argument within 0.5 of 1 (1 minus the other tail
//                            lost 3e-11 of T at 0.001 and 19, 4e-11 on the
//                            data-set forms at 0.001 and 5), the larger shape
//                            raised past 20 by the recurrence's positive
//                            terms and the expansion there: T within 2.6e-14
//                            of itself (shapes 1e-8 to 0.19 against up to
//                            19.99, T from 1e-300 to 0.5).  All three on
//                            every form alike, ln B as passed not read.
//                            Where both shapes reach 15 the data-set forms
//                            too take the exponent from the deviance form
//                            (the plain sum lost 5.3e-11 of T at 1e5 and
//                            1e6, 1.1e-11 at 1e4 and 1e5, 1.2e-13 at 1000
//                            and 2000).
//                            Elsewhere the power series
//                            where b x <= 1 (x <= 0.95), the continued
//                            fraction elsewhere; either ends within a few
//                            hundred steps except where both shapes are
//                            large and x lies near the mean (about
//                            sqrt(min(a, b)) steps there)
//   IncompleteBetaFromLogs,  as IncompleteBeta: the smaller tail within
//   IncompleteBetaFromLogsMany  1e-13 of itself at shapes 0.5 to 45
//                            (TrueDigitsBetaTest; 2.5e-13 the largest seen
//                            at shapes 0.03 to 300, where a shape below 1
//                            meets x near 1; on the road of a large shape
//                            against a small one and on the two roads
//                            beside it the forms above, one value at a
//                            time), the data-set forms: AS 63's
//                            series summed to kBetaSeriesEnd (1e-17) of its
//                            sum where its tail factor stays small, the
//                            continued fraction elsewhere
//   IncompleteGammaP/Q       below 100 the series and the continued
//                            fraction summed to a double's precision, the
//                            exponent from shape 15 on by the saddle point
//                            form, and below an exponent of -30 (tails
//                            under about 1e-13) as a pair of doubles
//                            (GammaFarTails, core/LogPairs.h): with
//                            ln Gamma(a) to a few ulps (LogGammaAccurate)
//                            the smaller tail T within 2e-14 T (1.6e-14 the
//                            largest seen at tails above 1e-13; 4.9e-15 at
//                            tails of 1e-30 to 1e-300, where the exponent
//                            in one double lost up to 2.2e-13; shapes 0.01
//                            to 999, TrueDigitsGammaTest), the larger one
//                            1 - T to that and its rounding; LogGamma's
//                            own 1e-14 absolute below 21 is carried into T
//                            as it stands.  From 100 to 1000 the values
//                            near the mean (a deviance a ln(a/x) + x - a
//                            up to 25, tails above about 1e-12) take
//                            Temme's uniform expansion, the far ones the
//                            forms above: the smaller tail within 2e-14 T
//                            on both (9.3e-15 the largest seen on the
//                            expansion, 1.6e-14 on the series and the
//                            fraction at shape 100 and a tail of 1e-13;
//                            tails 0.5 to 1e-300, TrueDigitsGammaTest).
//                            Above 1000 the expansion everywhere
//                            (UniformIncompleteGamma): the smaller tail T
//                            within 2e-14 T + 2e-15 |ln T| T down to 1e-300
//                            (3e-15 T seen, shapes 1e3 to 1e8; its rounding
//                            of the deviance y moves T by about 5e-16 y,
//                            2e-13 at 1e-200, hence not the far tails of
//                            100 to 1000)
//   the gamma inverses       the search to 1e-8, then Halley's steps on the
//                            tail: x within 1e-13 of itself where the tail
//                            inverted is the smaller one, besides the tail's
//                            error divided by d ln T/d ln x (about a at
//                            small x: 1.6e-13 at a = 0.05, p = 1e-12; 5e-14
//                            the largest seen otherwise, shapes 0.01 to
//                            500); below a tail of 1e-15, and where the
//                            lower root lies below 1e-90, Newton's steps on
//                            ln T in ln x over the whole range of doubles
//                            instead (the tail summed to a double's
//                            precision, without the 1e-99 floor), then at
//                            most three Newton's steps on x itself with the
//                            tail's exponent as a pair (u = ln x alone held
//                            x only to its ulp, 1.1e-13 at u = -575): x
//                            within 1e-13 of itself down to tails of the
//                            smallest double (4.2e-16 the largest seen at
//                            tails of 1e-30 to 1e-300, TrueDigitsGammaTest;
//                            FarPercentilesTest); a root below the normal
//                            doubles by the power rule with its logarithm
//                            as a pair (GammaInverse), one below the
//                            smallest double gives 0, one beyond the
//                            largest infinity
//   InverseIncompleteBeta    the smaller tail at the result within 1e-13
//                            relative of p, or t = min(x, 1 - x) within
//                            1e-14 |ln t| relative, besides the incomplete
//                            beta's own error divided by d ln I/d ln t (about
//                            the smaller shape at tiny t); x and 1 - x both
//                            kept to that accuracy, down to subnormal x

#include <cmath>

#include "platform/Sentinels.h"

namespace kv {

// 1 when b lies outside a +- 1e-8*|a| (when a is exactly 0: when b is not
// exactly 0), else 0.  NaN on either side counts as different.
int RelativeDiffers(double a, double b);

double LogGamma(double x); // ln Gamma(x); 1e99 for x <= 0 and non-finite x
// ln Gamma(x) to a few ulps (the C library's, reentrant), for the callers
// whose tails carry its error as it stands: the incomplete gamma's ln
// Gamma(a) (a ln Gamma of 3 off by 1e-14 is P off by 1e-14, and an inverse
// at a shape of 0.05 off by 20 times that).  LogGamma keeps its own form
// (1e-14 absolute below 21), on which the other families' fits rest.
double LogGammaAccurate(double x); // 1e99 for x <= 0 and non-finite x
double Digamma(double x);          // psi(x); -1e99 below 1e-99
double InverseDigamma(double y);   // x > 0 with psi(x) = y
double Trigamma(double x);         // psi'(x); 1e99 below 3.16e-50
// psi(x + y) - psi(x) - t, accurate also when y is small against x.
double DigammaDifference(double x, double y, double t);
// psi'(x + y) - psi'(x), accurate also when y is small against x.
double TrigammaDifference(double x, double y);
// The two differences above at one y for many x (the Newton steps of the
// beta shape solvers): the bits of DigammaDifference(x, y, t) and
// TrigammaDifference(x, y), what depends on y alone taken once, and Both
// forming the two in one pass over the recurrences they share.
class DigammaDifferences {
public:
    explicit DigammaDifferences(double y);
    double Digamma(double x, double t) const; // DigammaDifference(x, y, t)
    double Trigamma(double x) const;          // TrigammaDifference(x, y)
    void Both(double x, double t, double* digamma, double* trigamma) const;

    // The upward steps m of y (-1: none), the reduced y (0 < yr <= 2), and
    // the arguments above which each difference takes its asymptotic series.
    struct Plan {
        long long m = -1;
        double yr = 0;
        double bDigamma = 0, bTrigamma = 0;
    };

private:
    double m_y;
    bool m_general = false; // y > 0, finite, below the recurrence cap
    Plan m_plan;
};
// psi(x) - ln x; b is the argument above which the asymptotic series is used.
double DigammaMinusLog(double x, double b);
// psi'(x) - 1/x; b as above.
double TrigammaMinusReciprocal(double x, double b);

// x ln(x/m) + m - x for x >= 0, m > 0, without the cancellation near x = m
// (a series in (x - m)/(x + m) for x/m from 1/3 to 3): to a few ulps of
// itself.
double DevianceTerm(double x, double m);

// ln Gamma(z) - ((z - 1/2) ln z - z + ln(2 pi)/2) for z >= 15 by the
// Stirling series, whose first omitted term is below 1e-16 of it there.
// With DevianceTerm it gives z^a e^-z / Gamma(a + 1) =
// exp(-StirlingCorrection(a) - DevianceTerm(a, z)) / sqrt(2 pi a) without
// the cancellation of a ln z - z against ln Gamma(a + 1) (Loader's saddle
// point form).
double StirlingCorrection(double z);

// ln B(a, b) = ln Gamma(a) + ln Gamma(b) - ln Gamma(a + b), the large parts
// of the three log-gammas cancelled in closed form where a shape reaches 15
// (at b = 10^9 the plain difference loses 1e-6); 1e99 outside a, b > 0.
double LogBetaFunction(double a, double b);

// Regularized I_x(a, b); lnB = ln B(a, b).  Always within [0, 1].
double IncompleteBeta(double x, double a, double b, double lnB);
// The same value with ln a and ln b given, for callers that evaluate many x
// at one (a, b) (the distribution function over a data set).
double IncompleteBeta(double x, double a, double b, double lnB, double lnShapeA, double lnShapeB);
// The same with y = 1 - x given too, for a caller that holds both exactly
// (p and 1 - p of a discrete family): the logarithm of the one nearer 1 is
// taken as log1p of the other, so a tail is kept to its relative accuracy
// when x or y is tiny.
double IncompleteBetaOfPair(double x, double y, double a, double b, double lnB);
// The same with ln a and ln b given.
double IncompleteBetaOfPair(double x, double y, double a, double b, double lnB, double lnShapeA,
                            double lnShapeB);
// out[i] = IncompleteBetaOfPair(x[i], y[i], a, b, lnB, lnShapeA, lnShapeB)
// for i < count, every value its one-value bits (on either path): the parts
// a large shape against a small one takes from the shapes formed once, and
// that road's incomplete gammas run over many values at once in lanes.  out
// may be x or y.
void IncompleteBetaOfPairMany(const double x[], const double y[], int count, double a, double b, double lnB,
                              double lnShapeA, double lnShapeB, double out[]);
// The data-set forms: the value from ln x and ln(1 - x) that the caller
// holds (x itself still steers the series), by AS 63's series and the
// continued fraction (as above); when they are ln x and ln(1 - x) to a few
// units in the last place, the value differs from the exact one by about that
// many units times (a + b)(1 + |ln x| + |ln(1 - x)|), relative, besides.
double IncompleteBetaFromLogs(double x, double lnX, double lnOneMinusX, double a, double b, double lnB,
                              double lnShapeA, double lnShapeB);
// In place over values[0..count): IncompleteBetaFromLogs of each x with its
// lnX[i] and lnOneMinusX[i], the series multiplying by 1/(a + k) or 1/(b +
// k) taken once in place of dividing by them.  Each ratio then differs by a
// unit in the last place, so a value differs by about as many units as its
// series has terms (within the stated accuracy).  The series, the
// continued fraction and the incomplete gammas of a large shape against a
// small one run over many values at once in lanes (the one-value bits), and
// the series' exp(e) goes through ExpMany (a few units in the last
// place from std::exp on the fast path, std::exp itself on the scalar path).
void IncompleteBetaFromLogsMany(double values[], const double lnX[], const double lnOneMinusX[], int count,
                                double a, double b, double lnB, double lnShapeA, double lnShapeB);
// x with I_x(a, b) = p; x0 starts the bracket search (a previous result).
// The search has a budget of series terms and fraction steps over all its
// evaluations (bounded time for any shapes); the checked form says whether it
// ended by its own tests (converged) or by the budget, the iteration limit or
// unusable arguments, the last trial point standing then.
struct InverseBetaResult {
    double x = 0;
    double complement = 1; // 1 - x, to its own relative accuracy where x lies near 1
    bool converged = false;
};
InverseBetaResult InverseIncompleteBetaChecked(double p, double a, double b, double lnB, double x0);
double InverseIncompleteBeta(double p, double a, double b, double lnB, double x0);
// Regularized P(a, x) and Q(a, x) = 1 - P(a, x); lnGa = ln Gamma(a).
double IncompleteGammaP(double x, double a, double lnGa);
double IncompleteGammaQ(double x, double a, double lnGa);
// The same with lnA = ln a given, for callers that evaluate many x at one a
// (the distribution function over a data set); the values agree with the
// forms above to a few units in the last place.
double IncompleteGammaP(double x, double a, double lnGa, double lnA);
double IncompleteGammaQ(double x, double a, double lnGa, double lnA);
// In place over values[0..count): P (or Q when upper) at each value, the
// very values of the forms above, taken faster over a data set (vector lanes,
// in core/fast).  IncompleteGammaManyScalar is its scalar definition, the
// one-value forms in a loop, which the scalar path takes.
void IncompleteGammaMany(double values[], int count, double a, double lnGa, double lnA, bool upper);
void IncompleteGammaManyScalar(double values[], int count, double a, double lnGa, double lnA, bool upper);
double InverseIncompleteGammaP(double p, double a, double lnGa);
double InverseIncompleteGammaQ(double q, double a, double lnGa);
// The lower-tail inverse with its logarithm: lnX is ln x as the search in
// logarithms found it (far in the lower tail), which keeps its digits where
// x itself is subnormal and the root where x underflows to 0 (down to ln x
// = -1000, below it -infinity), else ln x of the x returned.  A caller that
// scales x (beta x, beta/x) forms the product from lnX there.  Where x lies
// below the normal doubles lnX + lnXLo is ln x to about 1e-15/a absolute
// (the power rule P = x^a/Gamma(a + 1), exact to a double's precision
// there, solved with its logarithms as pairs, core/LogPairs.h), which
// lnX alone holds only to its ulp (1.1e-13 at ln x = -800); elsewhere lnXLo
// is 0.
struct GammaInverse {
    double x = 0;
    double lnX = 0;
    double lnXLo = 0;
};
GammaInverse InverseIncompleteGammaPWithLog(double p, double a, double lnGa);

// P(a, z + dz) - P(a, z) = Q(a, z) - Q(a, z + dz) to first order, g(z) dz
// with g the gamma density, for the rounding dz of a family's gamma variable
// z (of x - gamma and the quotient by beta): the tails move by d ln T/d ln z
// times dz/z, which is z g(z)/T and at most about max(a, z) + 1 (3.7e5 at
// shape 1e8 and a tail of 1e-300).  0 where max(a, z) is at most
// kGammaShiftAbove, where the move stays within 1.1e-14 of the tail.
inline constexpr double kGammaShiftAbove = 50;
double GammaTailShift(double z, double dz, double a, double lnGa);
// The same over many values, shift[i] for z[i] and dz[i] (in place as well):
// its logarithms and exponentials through LogMany and ExpMany (core/fast),
// so each value gets GammaTailShift's bits.  The pieces both take:
inline bool GammaShiftCounts(double z, double dz, double a) {
    return dz != 0 && z > 0 && std::isfinite(z) && (a > kGammaShiftAbove || z > kGammaShiftAbove);
}
// The plain form of ln g: the shift needs the density to a few digits only
// (its 1e-6 at shape 1e8 is 1e-16 of a shift of 1e-10 of the tail).
inline double GammaShiftExponent(double z, double lnZ, double a, double lnGa) {
    return (a - 1) * lnZ - z - lnGa;
}
void GammaTailShiftMany(const double z[], const double dz[], int n, double a, double lnGa, double shift[]);

// ---------------------------------------------------------------------------
// Safeguarded regula falsi on a bracket whose ends lie on either side of the
// target.  The weight r of the upper end is recomputed from the bracket only
// in the first iteration and after an iteration whose residual changed sign;
// a step that keeps the sign squares it (upper side) or maps it to r(2 - r)
// (lower side), which keeps a stale end from stalling the refinement.

struct RegulaFalsiBracket {
    double xLo, fLo; // end with the smaller x
    double xHi, fHi; // end with the larger x
};

struct RegulaFalsiResult {
    double x = 0;  // the last trial point: the result
    double fx = 0; // the function there
    int iterations = 0;
    bool limitReached = false;
};

// f(x) evaluates the function; isUpper(d) says whether a trial point with
// residual d = f(x) - target replaces the upper end; inBand(fx) and
// narrow(xLo, xHi) are the stopping tests on the value and on the bracket.
// dPrev is the residual the first trial point is compared with for a sign
// change (usually fLo - target).
template <class Fn, class Upper, class InBand, class Narrow>
RegulaFalsiResult BracketedRegulaFalsi(Fn&& f, double target, RegulaFalsiBracket& br, double dPrev,
                                       int maxIterations, Upper&& isUpper, InBand&& inBand, Narrow&& narrow) {
    RegulaFalsiResult res;
    double r = 0.5;
    bool recompute = true;
    for (int it = 1; it <= maxIterations; ++it) {
        if (recompute) {
            r = (target - br.fLo) / (br.fHi - br.fLo);
            // Only a bracket that does not straddle the target (a caller's
            // fault) gives no finite weight; bisect rather than produce NaN.
            if (!std::isfinite(r)) r = 0.5;
        }
        const double x = (1 - r) * br.xLo + r * br.xHi;
        const double fx = f(x);
        const double d = fx - target;
        res.x = x;
        res.fx = fx;
        res.iterations = it;
        if (inBand(fx)) return res;
        const bool changed = d * dPrev < 0;
        if (isUpper(d)) {
            br.xHi = x;
            br.fHi = fx;
            if (!changed) r = r * r;
        } else {
            br.xLo = x;
            br.fLo = fx;
            if (!changed) r = r * (2 - r);
        }
        recompute = changed;
        dPrev = d;
        if (narrow(br.xLo, br.xHi)) return res;
    }
    res.limitReached = true;
    return res;
}

// Walks from (x0, f0) to a bracket for BracketedRegulaFalsi: while the point
// lies too high (tooHigh(f)), step down with down(x), the previous point
// becoming the upper end; otherwise step up with up(x) until it lies too
// high, the previous point becoming the lower end.  The walk is capped far
// above any convergent case; the ends reached then stand as the bracket.
template <class Fn, class TooHigh, class Down, class Up>
RegulaFalsiBracket WalkToBracket(Fn&& f, double x0, double f0, TooHigh&& tooHigh, Down&& down, Up&& up) {
    constexpr int kStepCap = 10'000;
    RegulaFalsiBracket br{x0, f0, x0, f0};
    if (tooHigh(f0)) {
        for (int i = 0; tooHigh(br.fLo) && i < kStepCap; ++i) {
            br.xHi = br.xLo;
            br.fHi = br.fLo;
            br.xLo = down(br.xLo);
            br.fLo = f(br.xLo);
        }
    } else {
        for (int i = 0; !tooHigh(br.fHi) && i < kStepCap; ++i) {
            br.xLo = br.xHi;
            br.fLo = br.fHi;
            br.xHi = up(br.xHi);
            br.fHi = f(br.xHi);
        }
    }
    return br;
}

} // namespace kv
