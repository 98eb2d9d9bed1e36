#pragma once
// The steps of the incomplete gamma evaluation (AS 239: the series of the
// lower tail, the continued fraction of the upper one, and the tails formed
// from either), shared by the one-value routines of core/SpecialFunctions.cpp
// and the lane loops of IncompleteGammaMany (core/fast), so that both take
// the same operations in the same order.  Internal to the two.
//
// The short steps are defined here, inline, so that a loop over many values
// pays no call per value.  The ones with a product followed by a sum
// (GammaSeriesArg, GammaFractionArg and the tails) are used only from code
// compiled for the base instruction set, where no product is fused into the
// sum that follows: each value then keeps the single-value form's bits.

#include <algorithm>
#include <cmath>

#include "core/FarPercentiles.h"
#include "core/LargeShapeTails.h"
#include "core/LogPairs.h"
#include "platform/Sentinels.h"

namespace kv::gamma_forms {

// Terms of the series and convergents of the fraction, at most (far above
// what any shape up to 1000 and x up to 1e6 takes: a few thousand).
inline constexpr int kGammaSeriesCap = 1'000'000;

// The series ends at the first term at most kGammaSeriesEnd of the sum so
// far (the terms then fall at least geometrically, so what is left is a few
// units in the 17th digit); the fraction where two convergents in a row
// differ by at most kGammaFractionEnd of the last one.  Both to a double's
// precision, so that the tails hold every digit their exponent leaves them.
inline constexpr double kGammaSeriesEnd = 1e-17;
inline constexpr double kGammaFractionEnd = 2e-16;
inline bool GammaSeriesEnded(double c, double sum) {
    return c <= kGammaSeriesEnd * sum;
}

// From this shape on, the exponent of the tails is taken by Loader's saddle
// point form, ln(x^a e^-x / Gamma(a + 1)) = -D(a, x) - w(a) - ln(2 pi a)/2
// (D the deviance term, w the Stirling correction), in which no large terms
// cancel: a ln x - x - ln Gamma(a + 1) loses 2e-16 of |a ln x| + x, 1e-13
// of the tail at a shape of 100.  The caller's ln Gamma(a) is not read then.
inline constexpr double kGammaSaddleShape = 15;
double GammaSaddleExponent(double x, double a);
// The form's parts that depend on the shape alone, w(a) and ln(2 pi a)/2,
// for many values of one shape: GammaSaddleExponentGiven(x, a, parts), or
// -DevianceTerm(a, x) - parts.stirling - parts.logRoot in that order, gives
// GammaSaddleExponent(x, a) to the bit.
struct GammaSaddleParts {
    double stirling = 0.0, logRoot = 0.0;
};
GammaSaddleParts GammaSaddlePartsOf(double a);
double GammaSaddleExponentGiven(double x, double a, const GammaSaddleParts& parts);

// Both tails at once, so P and Q come from one evaluation.
struct GammaTails {
    double p, q;
};

// Below this exponent (tails under about 1e-13) the tails take their
// exponent as a pair of doubles (core/LogPairs.h), GammaFarTails: the one
// double's rounding, 1.1e-16 of |a ln x| + x + |ln Gamma(a)| (or of the
// deviance term), would reach 1e-13 of the tail at 1e-300.  Both paths
// decide on the same exponent, so both take the same form.
inline constexpr double kGammaFarExponent = -30;
// The tails from the exponent as a pair and the series' sum or the
// fraction's convergent w (series: which one).  Within about 1e-15 of the
// tail besides w's own error and ln Gamma(a)'s, and 5.5e-17 a from the
// logarithm of x (a ln(a/x) from shape 15 on).
GammaTails GammaFarTails(double x, double a, double lnGa, double lnA, bool series, double w);
// The same with what depends on the shape alone formed once, for a loop
// over many values (the same bits).
struct GammaFarShape {
    double a, lnGa, lnA;
    LogPair lnAPair; // ln a as a pair, from kGammaSaddleShape on
    double saddle;   // -w(a) - ln(2 pi a)/2, from kGammaSaddleShape on
};
GammaFarShape GammaFarShapeOf(double a, double lnGa, double lnA);
GammaTails GammaFarTails(double x, const GammaFarShape& shape, bool series, double w);

// The logarithm and exponential of one value through LogMany / ExpMany, so
// that a value alone gets the very bits it gets among many (within a few ulp
// of std::log / std::exp).
double LogOne(double x);
double ExpOne(double x);

// The series' sum from term k on, c being term k - 1 and sum the terms
// before it.
double GammaSeriesSum(double x, double a, int k, double c, double sum);

// The exponent of the series' tail from ln x.
inline double GammaSeriesArg(double x, double lnX, double a, double lnGa, double lnA) {
    return a * lnX - lnGa - lnA - x;
}
// The exponent of the fraction's tail from ln x.
inline double GammaFractionArg(double x, double lnX, double a, double lnGa) {
    return a * lnX - x - lnGa;
}
// Either exponent for the shape at hand: the forms above below
// kGammaSaddleShape (lnX read), the saddle point form from it (lnX not
// read).
inline double GammaTailExponent(double x, double lnX, double a, double lnGa, double lnA, bool series) {
    if (a >= kGammaSaddleShape) {
        const double e = GammaSaddleExponent(x, a);
        return series ? e : e + lnA;
    }
    return series ? GammaSeriesArg(x, lnX, a, lnGa, lnA) : GammaFractionArg(x, lnX, a, lnGa);
}

// The tails of the series from its exponent arg, exp(arg) (read only when
// arg >= -kExpLimit) and its sum.
inline GammaTails GammaSeriesTailsFrom(double arg, double expArg, double sum) {
    // sum >= 1, so exp(arg) sum is exp(arg + ln sum) without the second
    // logarithm whenever arg alone keeps the exponent in range.
    double v;
    if (arg >= -kExpLimit) {
        v = expArg * sum;
    } else {
        // Down to the subnormals (core/FarPercentiles.h).
        const double e = arg + LogOne(sum);
        if (e < -kTailUnderflow) return {0, 1};
        v = ExpOne(e);
    }
    return {std::min(v, 1.0), std::max(1 - v, 0.0)};
}

GammaTails GammaSeriesTails(double x, double a, double lnGa, double lnA, double sum);

// Below this shape the upper tail at a <= x <= 1 is summed on its own
// (SmallShapeTails, one value at a time), not as 1 minus the series.
inline constexpr double kGammaSmallShape = 1;

// Whether the shape a takes the series or the fraction at all, and then
// where x goes: 0 elsewhere (the fixed values, the uniform expansion of
// shapes above 1000, the small shapes' upper tail; from kUniformGammaNearShape
// to 1000 it takes the values near the mean, kUniformNearDeviance, before
// the paths are asked), 1 the series (x < a, or
// x <= 1 from kGammaSmallShape on), 2 the fraction (x > 1 and x >= a).
bool GammaShapeHasPaths(double a, double lnGa);
// Whether IncompleteGamma takes Temme's uniform expansion
// (UniformIncompleteGamma) at every x at the shape a (for a finite a and
// ln Gamma(a)).
inline bool GammaShapeIsUniform(double a) {
    return a > 1000;
}
// From kUniformGammaNearShape to 1000 it takes the expansion where the
// deviance y = a ln(a/x) + x - a (UniformGammaDeviance, the expansion's own)
// is at most kUniformNearDeviance: tails above about 1e-12, nearly every
// value of a data set, whose lanes (core/fast/UniformGammaLanes.cpp) are
// quicker there than those of the series and the fraction, whose steps grow
// as sqrt(a) (1.1 times at 100, 2.2 at 672).  Farther out the series and the fraction, whose
// exponent as a pair keeps the far tails within 2e-14 of themselves; the
// expansion's tail moves by about 5e-16 y with the rounding of y (2e-13 at
// 1e-200).
inline constexpr double kUniformNearDeviance = kUniformGammaNearDeviance;
inline bool GammaShapeHasNearUniform(double a) {
    return a >= kUniformGammaNearShape;
}
inline int GammaPathAtShape(double x, double a) {
    if (!(x > 0 && x <= 1e6)) return 0;
    if (x < a) return 1;
    if (x <= 1) return a < kGammaSmallShape ? 0 : 1;
    return 2;
}
// Where IncompleteGamma takes x at the shape a: GammaPathAtShape where the
// shape has the paths and the expansion does not take x, else 0.
int GammaPath(double x, double a, double lnGa);

// The continued fraction of the upper tail (x > 1 and x >= a): its state,
// started as IncompleteGamma starts it, the exponent of its tail from ln x,
// and the tails from exp(arg) (read only when GammaFractionDirect) and its
// last convergent g.
struct GammaFractionStart {
    double aa, bb, cc, pn1, pn2, pn3, pn4, g;
};
inline GammaFractionStart StartGammaFraction(double x, double a) {
    const double aa = 1 - a, bb = aa + x + 1;
    const double pn3 = x + 1, pn4 = x * bb;
    return {aa, bb, 0, 1, x, pn3, pn4, pn3 / pn4};
}
// Whether the fraction has settled: the convergent rn within
// kGammaFractionEnd of the last one, g.  (Both are positive.)
inline bool GammaFractionSettled(double g, double rn) {
    return std::fabs(g - rn) <= kGammaFractionEnd * rn;
}

// Whether the fraction's tail is exp(arg) g, without ln g.
inline bool GammaFractionDirect(double arg, double g) {
    // g stays near 1/(x + 1 - a), so only an exponent near the bound needs
    // ln g to decide whether the tail is 0.
    return arg >= 64 - kExpLimit && arg <= kExpLimit && g >= 1e-24;
}

inline GammaTails GammaFractionTailsFrom(double arg, double expArg, double g) {
    double v;
    if (GammaFractionDirect(arg, g)) {
        v = expArg * g;
    } else {
        // Down to the subnormals (core/FarPercentiles.h).
        const double e = arg + LogOne(g);
        if (e < -kTailUnderflow) return {1, 0};
        v = ExpOne(e);
    }
    return {std::max(1 - v, 0.0), std::min(v, 1.0)};
}

GammaTails GammaFractionTails(double x, double a, double lnGa, double lnA, double g);

// Both tails at x; lnA = ln a.
GammaTails IncompleteGamma(double x, double a, double lnGa, double lnA);

} // namespace kv::gamma_forms
