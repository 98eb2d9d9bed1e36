#pragma once
// The deviance term over many values of one shape, as the saddle point form
// of the incomplete gamma takes it for a data set.

namespace kv {

// out[i] = DevianceTerm(a, x[i]), i < n.  Where the processor has AVX-512
// (not on the scalar path), the values within the series' reach (|a - x| <
// (a + x)/2) take it eight lanes at a time, each lane the one-value
// operations in the same order and a lane that has ended keeping its sum, so
// the same bits; the others, and every value on the scalar path, one by one.
void DevianceTermsMany(double a, const double x[], int n, double out[]);
// The scalar definition: value by value.
void DevianceTermsScalar(double a, const double x[], int n, double out[]);

} // namespace kv
