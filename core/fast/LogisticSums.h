#pragma once
// The sums of the logistic likelihood equations over the values x[0..n) at a
// trial location and scale, u = (x - location)/scale and e = exp(u):
//   scale:    a = sum of u (1 - e)/(1 + e), b = sum of u² e/(1 + e)²,
//             a value with u >= kExpLimit adding -u to a and one with
//             u <= -kExpLimit adding u (their other terms vanish);
//   location: c = sum of 1/(1 + e), d = sum of e/(1 + e)², a value with
//             u >= kExpLimit adding nothing and one with u <= -kExpLimit 1 to c.
// Each sum is taken in four partial sums by i mod 4, added as
// (s0 + s1) + (s2 + s3): a fixed order, the same on every path; it differs
// from the sum in order of i by rounding only (relative 1e-15 times the ratio
// of the largest term to the sum).
//
// The fast forms run four values at a time in AVX2 lanes where the processor
// has them, with the operations of the scalar definitions in the same order
// and the exponentials through ExpMany in the scalar definitions' blocks, so
// they give the scalar definitions' bits at whatever width ExpMany takes; the
// Scalar forms are the plain loops, with the exponentials through ExpMany in
// blocks.

namespace kv {

struct LogisticPair {
    double first = 0.0, second = 0.0;
};

LogisticPair LogisticScaleSums(const double x[], int n, double location, double scale);
LogisticPair LogisticLocationSums(const double x[], int n, double location, double scale);
LogisticPair LogisticScaleSumsScalar(const double x[], int n, double location, double scale);
LogisticPair LogisticLocationSumsScalar(const double x[], int n, double location, double scale);

} // namespace kv
