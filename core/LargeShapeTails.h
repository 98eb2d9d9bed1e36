#pragma once
// The incomplete gamma and beta ratios at large shapes by their uniform
// asymptotic expansions: a handful of terms in place of the thousands of
// continued-fraction steps or summed masses that the tails of large counts
// (the Poisson, binomial and negative binomial distribution functions) take
// otherwise.  Each returns the smaller of the two tails to its relative
// accuracy and the larger as 1 less it; false where the expansion does not
// apply, the caller then taking its own forms.
//
// Accuracy, against mpmath at 50 digits through the Poisson, binomial and
// negative binomial tails that take them (tests/families/
// LargeCountTailsTest.cpp, shapes 700 to 2.1e9, tails down to 1e-300):
// the smaller tail T within 2e-14 T besides 2e-15 |ln T| T, the rounding
// of the exponent ln T that the tail carries (formed to a few ulps of
// itself; for the beta from n x and n y held to twice a double's
// precision).
//   UniformIncompleteGamma  for a >= 700 (from 100 near the mean, as
//                           below): Temme's expansion, eight terms in a^-k
//                           (the first left out 1e-19 of the tail at a =
//                           100) with their Taylor series in eta cut below
//                           1e-19 (tools/make_large_shape_coefficients.py),
//                           each taken only as far as its terms reach 1e-18
//                           of the sum at the eta in hand (a few terms near
//                           the mean of a large shape); the deviance by
//                           UniformGammaDeviance, the exponential through
//                           ExpMany and erfc(sqrt y)/2 as the normal
//                           integral Phi(-sqrt(2 y)) (NormalCdf, 2 y
//                           exact), each with a form in vector lanes that
//                           gives its bits (core/fast/UniformGammaLanes.cpp);
//                           tails below the smallest double read as 0
//   UniformIncompleteBeta   for both shapes >= 100 and |a - (a + b) x| <=
//                           0.3 min(a, b): the asymptotic expansion of
//                           DiDonato and Morris (ACM TOMS 18, 1992), up to
//                           twenty terms (3e-15 seen at 0.45 min(a, b),
//                           1e-11 at 0.7: hence the reach)

namespace kv {

// The two tails of one ratio: lower + upper = 1 up to the rounding of the
// larger one.
struct TailPair {
    double lower = 0.0;
    double upper = 1.0;
};

// The smallest shape at which UniformIncompleteGamma takes every x >= 0
// (beyond its reach in eta the tails lie below the smallest double).
inline constexpr double kUniformGammaShape = 700.0;
// Below it, from kUniformGammaNearShape on, it takes the x whose deviance
// a ln(a/x) + x - a (UniformGammaDeviance) is at most
// kUniformGammaNearDeviance (tails above about 1e-12), and returns false
// for the others: there the series and the fraction keep the far tails to
// their relative accuracy, where the expansion's tail moves by about
// 5e-16 y with the rounding of y.  At 100 the expansion's lanes are still
// quicker than those of the series and the fraction (about 1.1 times; 2.2
// at 672), below about 70 no longer (bench/gamma_trial_bench.cpp).
inline constexpr double kUniformGammaNearShape = 100.0;
inline constexpr double kUniformGammaNearDeviance = 25.0;
// P(a, x) (lower) and Q(a, x) for a >= kUniformGammaNearShape and x >= 0,
// as above.
bool UniformIncompleteGamma(double a, double x, TailPair* out);
// The deviance a ln(a/x) + x - a (= a eta^2/2) for a, x > 0 as
// UniformIncompleteGamma forms it: DevianceTerm's series 2a (v^3/3 +
// v^5/5 + ...) + (a - x) v in v = (a - x)/(a + x) from x = a/3 to 3a, each
// term's 1/(2j + 1) a product by its rounded reciprocal where DevianceTerm
// divides (one rounding more in terms that add at most a share v^2/3 of
// the sum: the same few ulps of itself, in a product per step that a
// vector of values takes far quicker than a quotient), the plain form
// beyond.
double UniformGammaDeviance(double a, double x);

// The smallest shapes UniformIncompleteBeta accepts, and the largest
// |a - (a + b) x| as a share of the smaller one.
inline constexpr double kUniformBetaShape = 100.0;
inline constexpr double kUniformBetaReach = 0.3;
// I_x(a, b) (lower) and 1 - I_x(a, b), with y = 1 - x given by the caller
// that holds both exactly.
bool UniformIncompleteBeta(double x, double y, double a, double b, TailPair* out);

} // namespace kv
