#pragma once
// Distribution functions and quantiles of the standard distributions that the
// families, the goodness-of-fit tests and the data summary build on.
//
// The normal routines are the classic Applied Statistics algorithms with their
// published constants: AS 66 for the tail integral (about 1e-11 relative in the
// lower tail, 4e-12 absolute) and AS 111 for the quantile, whose error grows
// towards the tails: about 3e-9 on [0.08, 0.92], 6e-8 down to 1e-3, 1.5e-5 at
// 1e-6, 1.3e-4 at 1e-10 and 4e-4 at 1e-15 (absolute, in z).

namespace kv {

double NormalCdf(double z);       // Phi(z); 0 below -99 (and for NaN)
double NormalUpperTail(double z); // 1 - Phi(z); 1 at or below -8, 0 at or above 21 (1 for NaN)
// z with Phi(z) = p: -1.1e99 for p <= 0, 1.1e99 for p >= 1 (and for NaN);
// clamped to -21 for p <= 1e-99 and to 8 once p + 1e-15 exceeds 1.
double NormalQuantile(double p);

// The AS 66 denominator D(a) of the upper tail for a > 1.28, where the tail
// is phi(a)/D(a); the inverse Gaussian forms its second term from it in
// logarithms.
double NormalTailDenominator(double a);

} // namespace kv
