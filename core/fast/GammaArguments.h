#pragma once
// The arguments the gamma-type families hand to IncompleteGammaMany, formed
// over a data set: in vector lanes where the processor has them (AVX2 or
// AVX-512, chosen when the program runs), one value at a time on the scalar
// path.  A difference and a quotient are correctly rounded either way, so
// every value is the one its scalar definition (the ...Scalar form, a plain
// loop) gives, bit for bit.

namespace kv {

// out[i] = (x[i] - shift) / scale where that is below limit, +inf elsewhere
// (a NaN included), for i in [0, n).  out may be x.
void ScaledDistancesMany(const double x[], int n, double shift, double scale, double limit, double out[]);
void ScaledDistancesScalar(const double x[], int n, double shift, double scale, double limit, double out[]);

// out[i] = scale / (x[i] - shift) where x[i] - shift > floor, +inf elsewhere
// (a NaN included), for i in [0, n).  out may be x.
void ReciprocalDistancesMany(const double x[], int n, double shift, double scale, double floor, double out[]);
void ReciprocalDistancesScalar(const double x[], int n, double shift, double scale, double floor,
                               double out[]);

} // namespace kv
