#pragma once
// The steps of the incomplete gamma evaluation (AS 239: the series of the
// lower tail, the continued fraction of the upper one, and the tails formed
// from either), shared by the one-value routines of core/SpecialFunctions.cpp
// and the lane loops of IncompleteGammaMany (core/fast), so that both take
// the same operations in the same order.  Internal to the two.

namespace kv::gamma_forms {

// Terms of the series and convergents of the fraction, at most.
inline constexpr int kGammaSeriesCap = 1'000'000;

// Both tails at once, so P and Q come from one evaluation.
struct GammaTails {
    double p, q;
};

// The series' sum from term k on, c being term k - 1 and sum the terms
// before it.
double GammaSeriesSum(double x, double a, int k, double c, double sum);
// The exponent of the series' tail from ln x, and the tails from that
// exponent, exp(arg) (read only when arg >= -kExpLimit) and the sum.
double GammaSeriesArg(double x, double lnX, double a, double lnGa, double lnA);
GammaTails GammaSeriesTailsFrom(double arg, double expArg, double sum);
GammaTails GammaSeriesTails(double x, double a, double lnGa, double lnA, double sum);

// Whether the shape a takes the series or the fraction at all, and then
// where x goes: 0 elsewhere (the fixed values, Wilson-Hilferty), 1 the
// series, 2 the fraction.
bool GammaShapeHasPaths(double a, double lnGa);
int GammaPathAtShape(double x, double a);
int GammaPath(double x, double a, double lnGa);

// The continued fraction of the upper tail (x > 1 and x >= a): its state,
// started as IncompleteGamma starts it, the exponent of its tail from ln x,
// and the tails from exp(arg) (read only when GammaFractionDirect) and its
// last convergent g.
struct GammaFractionStart {
    double aa, bb, cc, pn1, pn2, pn3, pn4, g;
};
GammaFractionStart StartGammaFraction(double x, double a);
double GammaFractionArg(double x, double lnX, double a, double lnGa);
bool GammaFractionDirect(double arg, double g);
GammaTails GammaFractionTailsFrom(double arg, double expArg, double g);
GammaTails GammaFractionTails(double x, double a, double lnGa, double g);

// Both tails at x; lnA = ln a.
GammaTails IncompleteGamma(double x, double a, double lnGa, double lnA);

} // namespace kv::gamma_forms
