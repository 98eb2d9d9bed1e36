#pragma once
// The sum of 1 / max(x[i] - location, floor) over i < n, the sum of the
// inverse Gaussian-type fits (their mean reciprocal distance): the terms in
// order of i, one add after the other, as the plain loop
// ReciprocalDistanceSumScalar adds them.  The fast form forms the quotients in
// vector lanes (AVX2, AVX-512F; division is correctly rounded in a lane too)
// and adds them in the same order, so it gives the scalar loop's bits.

namespace kv {

double ReciprocalDistanceSum(const double x[], int n, double location, double floor);
double ReciprocalDistanceSumScalar(const double x[], int n, double location, double floor);

} // namespace kv
