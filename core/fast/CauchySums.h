#pragma once
// The sums of the Cauchy likelihood equations over the values x[0..n) at a
// trial location and scale, u = (x - location)/scale:
//   a = sum of 1/(u² + 1) over |u| < sqrt(1e99),
//   t = sum of sign(u) q and s = sum of q² over 1e-99 < |u| < 1e99, with
//   q = u/(1 + u²) formed as 1/(|u| + 1/|u|), so that neither a tiny nor a
//   huge u overflows.
// Each sum is taken in four partial sums by i mod 4, added as
// (s0 + s1) + (s2 + s3): a fixed order, the same on every path; it differs
// from the sum in order of i by rounding only (relative 1e-15 times the ratio
// of the largest term to the sum).
//
// CauchySums runs four values at a time in AVX2 lanes where the processor has
// them, with the operations of the scalar definition in the same order (the
// terms of the values outside a sum's range taken as +0, which leaves a
// partial sum as it is), so it gives the bits of CauchySumsScalar, the plain
// loop.

namespace kv {

struct CauchySumsResult {
    double a = 0.0, t = 0.0, s = 0.0;
};

CauchySumsResult CauchySums(const double x[], int n, double location, double scale);
CauchySumsResult CauchySumsScalar(const double x[], int n, double location, double scale);

} // namespace kv
