#pragma once
// The sum of A² over F at the data values in ascending order:
//   sum over i of (2i + 1) ln(F[i] (1 - F[n-1-i])), i = 0 .. n-1,
// a product at or below kTinyPositive counting as ln = -kExpLimit.  The terms
// go into four partial sums by i mod 4, added as (s0 + s1) + (s2 + s3); the
// order is fixed, so the value does not depend on the path taken.
//
// AdLogSum takes the terms four at a time in AVX2 lanes where the processor
// has them (the products, glibc's vector logarithm and the partial sums as
// one vector, which are the very operations of the scalar definition, so the
// same bits as AdLogSumScalar on the fast path); AdLogSumScalar is the plain
// loop, with its logarithms through LogMany in blocks.  The relative error of
// the sum is about 1e-15 times the ratio of the largest term to the sum.

namespace kv {

double AdLogSum(const double F[], int n);
double AdLogSumScalar(const double F[], int n);

} // namespace kv
