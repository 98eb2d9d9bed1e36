#pragma once
// The arguments of asinh over a data set, for the Johnson SU family's
// moments of asinh((x - xi)/lambda) = ln(v + sqrt(v^2 + 1)).

namespace kv {

// out[k] = v + sqrt(v^2 + 1) with v = (x[k] - xi)/lambda, k < n: four lanes
// at a time where AVX2 is present (not on the scalar path).  Each lane takes
// the same correctly rounded operations in the same order as the scalar
// definition (no fused multiply-add), so both give the same bits.
void AsinhArgumentsMany(const double x[], double xi, double lambda, double out[], int n);
// The scalar definition: value by value.
void AsinhArgumentsScalar(const double x[], double xi, double lambda, double out[], int n);

} // namespace kv
