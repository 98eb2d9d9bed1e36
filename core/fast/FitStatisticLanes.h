#pragma once
// The sums and maxima of the fit statistics over F at the sorted data.
//
// The sum of A² over F at the data values in ascending order:
//   sum over i of (2i + 1) ln(F[i] (1 - F[n-1-i])), i = 0 .. n-1,
// a product at or below kTinyPositive counting as ln = -kExpLimit.  The terms
// go into four partial sums by i mod 4, added as (s0 + s1) + (s2 + s3); the
// order is fixed, so the value does not depend on the path taken.
//
// AdLogSum takes the terms four at a time in AVX2 lanes where the processor
// has them (the products and the partial sums as one vector, the logarithms
// through LogMany in the scalar definition's blocks: the very operations of
// the scalar definition, so the same bits as AdLogSumScalar at whatever width
// LogMany takes); AdLogSumScalar is the plain loop, with its logarithms
// through LogMany in blocks.  The relative error of
// the sum is about 1e-15 times the ratio of the largest term to the sum.

namespace kv {

double AdLogSum(const double F[], int n);
double AdLogSumScalar(const double F[], int n);

// D = max over i of max(i/rn - F[i-1], F[i-1] - (i-1)/rn), i = 1 .. n, and 0
// at least (rn the data set's size as a double).  Exact: each quotient is the
// correctly rounded one and the maximum does not depend on the order, so the
// fast form (four AVX2 lanes where the processor has them) gives the scalar
// definition's bits.  A NaN F leaves the maximum as it was, as std::max does.
double KsFromF(const double F[], int n, double rn);
double KsFromFScalar(const double F[], int n, double rn);

} // namespace kv
