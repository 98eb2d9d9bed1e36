#pragma once
// Distribution functions and quantiles of the standard distributions that the
// families, the goodness-of-fit tests and the data summary build on.
//
// The normal tail is W. J. Cody's rational Chebyshev approximations of the
// error function in three ranges (core/NormalTailForms.h), exp(-z^2/2) formed
// without losing a digit of z^2: both tails within 1e-15 relative of the
// true value down to the smallest normal double (7.3e-16 the largest seen
// against mpmath from z = -38.4 to 38.4), the subnormals to their last
// place; AS 241 (PPND16) for the quantile, within 1e-15 relative of z from
// p = 5e-324 to 1 - 2^-53 (the upper tail from 1 - p, exact there).  The
// tail's exponentials and those of the inverse Gaussian's second term go
// through ExpMany (core/fast/LogMany.h, a few ulp), for one value and many
// alike.
//
// Student's t uses the exact finite series below 200 degrees of freedom (to
// rounding, 2e-15 absolute) and from 200 on, for the smaller tail, the
// uniform expansion of I_x(nu/2, 1/2) for a large first shape in the
// incomplete gamma of shape 1/2 (DiDonato and Morris 1992, after Temme),
// the incomplete beta where t^2 > 50 nu: the tail within 1e-14 of itself
// plus 2.2e-16 ln(1/tail), the rounding of its exponent (8e-14 the largest
// seen, at 1e-268; 200 to 2147483646 degrees of freedom), the larger one
// 1 less it; the quantile refines until the tail is within 1e-8 of q
// (relative), then Halley's steps take t to the root of the tail, and where
// the tail is above 1/4 Newton's steps to the root of the central mass
// 1/2 - q (within 1e-13 of the true t at any nu and p, 6.9e-15 the largest
// seen; TrueDigitsQuantilesTest).  The chi-square routines
// inherit the incomplete gamma's accuracy (the smaller tail within 2e-14
// plus 2.5e-16 |ln T| of itself, the quantile 1e-13 relative in x; above
// 2000 degrees of freedom Temme's expansion, from 1400 near the mean);
// the inverse Gaussian's F within 1e-13 relative
// plus z1^2 2^-52, what the rounding of z1 = (y - 1) sqrt(phi/y) moves the
// tail by (1.3e-13 at phi = 1e5, y = 0.9, F = 1e-241), its quantile refining to 1e-9 of min(2p, 1) or to a
// bracket 1e-8 of y wide; its upper tail within 1e-13 relative plus z1^2
// 2^-52 (from y = 3 on, and where both terms' arguments lie below 1, the
// difference of the two scaled complementary error functions is the
// integral of its slope, which does not cancel: 3.5e-14 the largest seen,
// phi 1e-12 to 1e8, y to 1e11; TrueDigitsInverseGaussianTest), and the
// upper quantile searched on it to 1e-9 of min(2q, 1) or 1e-8 of y.  The
// figures are the largest errors measured against mpmath and Boost.Math
// (tests/core, the accuracy report).
//
// None of these reports failure: out-of-range arguments give the fixed values
// stated beside each routine, and an iteration limit gives the last estimate.

namespace kv {

// Both tails down to the subnormals, 0 only below the smallest double
// (beyond |z| = 38.5).
double NormalCdf(double z);       // Phi(z); 0 below -99 (and for NaN)
double NormalUpperTail(double z); // 1 - Phi(z); 0 at or above 39 (1 for NaN)
// NormalCdf at n values, out[i] = NormalCdf(z[i]) to the bit, several at a
// time in vector lanes (core/fast; the loops over a data set).  z and out may
// be the same array.  NormalCdfManyScalar is its scalar definition, the
// one-value loop, which the scalar path takes.
void NormalCdfMany(const double z[], double out[], int n);
void NormalCdfManyScalar(const double z[], double out[], int n);
// z with Phi(z) = p: -1.1e99 for p <= 0, 1.1e99 for p >= 1 (and for NaN);
// from -38.47 at the smallest subnormal p to 8.21 at 1 - 2^-53.
double NormalQuantile(double p);

// Degrees of freedom of Student's t with the quantities its distribution
// function derives from them.  The program keeps one such state (set by
// SetStudentTDf, read by StudentTCdf); StudentTQuantile works on a state of
// its own, so nothing outlives one call.
class StudentTState {
public:
    // nu >= 1; anything else leaves the state unset.
    void Set(int nu);
    void Reset() { *this = StudentTState(); }
    bool IsSet() const { return df_ >= 1; }
    int Df() const { return df_; }
    // Distribution function at t; -1 while the state is unset.
    double Cdf(double t) const;
    // 1 - F(t), for t > 0 from the incomplete beta (below 200 degrees of
    // freedom) or the normal upper tail (from 200), so that it keeps its
    // relative accuracy where F rounds to 1; -1 while the state is unset.
    double UpperTail(double t) const;

private:
    int df_ = 0;
    double dfReal_ = 0;
    int lastIndex_ = 0;  // nu - 2: the last term index of the exact series
    int firstIndex_ = 0; // 2 for even nu, 3 for odd nu >= 3, 1 for nu = 1
    double root_ = 0;    // sqrt(nu), for odd nu
    double divisor_ = 0; // 2 for even nu, pi for odd nu
    // ln(Gamma(nu/2 + 1/2)/(Gamma(nu/2) sqrt(nu/2 - 1/4))), the expansion's
    // factor from 200 degrees of freedom on
    double logRatio_ = 0;
};

// The program's Student-t state (one per thread).
StudentTState& StudentTModuleState();

void SetStudentTDf(int nu);
double StudentTCdf(double t);               // with the stored nu; -1 when none is set
double StudentTCdfWithDf(double t, int nu); // SetStudentTDf(nu), then StudentTCdf(t)
// t with F(t) = p: 0 at p = 0.5, -1.1e99 for p <= 0, 1.1e99 for p >= 1, NaN
// and nu < 1.  Below a tail of 1e-15 from the inverse incomplete beta (t to
// about 1e-13 of itself, infinity beyond the doubles), where the search on
// the tail stops at its 1e-99 floor.
double StudentTQuantile(double p, int nu);

// Chi-square quantile and upper tail P(X > x); -1 when nu <= 0.
double ChiSquareQuantile(double p, int nu);
double ChiSquareUpperTail(double x, int nu);

// The standardized inverse Gaussian: Y = X/mu for X with mean mu and shape
// lambda, phi = lambda/mu.  F(y) = Phi(sqrt(phi/y)(y - 1)) +
// exp(2 phi) Phi(-sqrt(phi/y)(y + 1)), the second term formed in logarithms.
// 0 for y below InverseGaussianSmallest(phi) and for NaN arguments or phi <= 0.
double InverseGaussianCdf(double y, double phi);
// Below this y, F is 0 and 1 - F is 1 to far more than a double holds:
// 1e-99, or 1e-99 phi for phi < 1 (sqrt(phi/y) then exceeds 3e49), so that
// a law with a tiny phi, whose mass lies near y = phi, keeps its values
// there (at phi = 1e-155 the median is 3e-155).
inline double InverseGaussianSmallest(double phi) {
    return 1e-99 * (phi < 1.0 ? phi : 1.0);
}
// InverseGaussianCdf at n values with one phi, out[i] =
// InverseGaussianCdf(y[i], phi) to the bit (the loops over a data set; vector
// lanes in core/fast, the one-value loop as the scalar definition).  y and
// out may be the same array.
void InverseGaussianCdfMany(const double y[], double out[], int n, double phi);
void InverseGaussianCdfManyScalar(const double y[], double out[], int n, double phi);
// The same at values transformed as the inverse Gaussian-type families
// standardize a data value x, to the bit what the transform followed by
// InverseGaussianCdf gives: y = (x - location) / mean; and y = 1 / (scale (x
// - location)) when x - location > smallest, else y infinite (F = 1).  x and
// out may be the same array.
void InverseGaussianCdfOfStandardized(const double x[], double out[], int n, double location, double mean,
                                      double phi);
void InverseGaussianCdfOfStandardizedScalar(const double x[], double out[], int n, double location,
                                            double mean, double phi);
void InverseGaussianCdfOfReciprocal(const double x[], double out[], int n, double location, double scale,
                                    double smallest, double phi);
void InverseGaussianCdfOfReciprocalScalar(const double x[], double out[], int n, double location,
                                          double scale, double smallest, double phi);
// y with F(y) = p.  (y0, F0) is an optional start: a previous result and its
// probability, used when 0 < F0 < p; pass 0 and -1 otherwise.  0 for p <= 0,
// 1.1e99 for p >= 1, NaN or phi <= 0.  Below p = 1e-15, and at every p for
// phi below 1e-8 (whose percentiles lie near y = phi, below 1e-99 for the
// smallest phi), searched on ln F formed without the normal tails' 1e-99
// floor (y within about 1e-12 of itself; 5e-10 at phi = 6e-156, measured
// in FarPercentilesTest).
double InverseGaussianQuantile(double p, double phi, double y0, double F0);
// The upper tail 1 - F(y), formed as a difference of the two tails scaled
// by their common factor exp(-z1^2/2), so that it keeps its relative accuracy
// where F rounds to 1 (down to the smallest double); for phi below 1e-8,
// where the two terms lie close together, from the interval between them
// (1e-12 relative at phi = 6e-156, FarPercentilesTest); 1 for y below
// InverseGaussianSmallest(phi) and for NaN arguments or phi <= 0.
double InverseGaussianSurvival(double y, double phi);
// y with 1 - F(y) = q, searched on the upper tail itself.  (y0, S0) is an
// optional start below the result, used when q < S0 < 1; pass 0 and -1
// otherwise.  0 for q >= 1, 1.1e99 for q <= 0, NaN or phi <= 0.  For phi
// below 1e-8 the tail is formed from the interval between its two terms
// (which cancel there otherwise) and the search starts at the mode, so that
// the result may lie anywhere from near phi to beyond 1/phi (y within 1e-8
// of itself; 5e-10 at phi = 6e-156, FarPercentilesTest).
double InverseGaussianUpperQuantile(double q, double phi, double y0, double S0);

} // namespace kv
