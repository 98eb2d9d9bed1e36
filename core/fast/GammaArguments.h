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

// z[i] = d / scale and dz[i] = (d - z scale + e)/scale, d = x[i] - shift and
// e its rounding (x[i] - shift = d + e exactly, by a two-sum), d - z scale
// by a fused multiply-add: the first-order rounding of z, which the gamma
// family's tails carry (GammaTailShift).  Both 0 where d is not above 0 or z
// is not a normal double below limit; for i in [0, n).
void ScaledRoundingsMany(const double x[], int n, double shift, double scale, double limit, double z[],
                         double dz[]);
void ScaledRoundingsScalar(const double x[], int n, double shift, double scale, double limit, double z[],
                           double dz[]);

// r[i] = scale / d and dz[i] = (scale - r d - r e)/d, d = x[i] - shift and e
// its rounding (x[i] - shift = d + e exactly, by a two-sum), scale - r d by a
// fused multiply-add: the first-order rounding of r, which a gamma-type
// family's tails carry (GammaTailShift).  Both 0 where d is not above floor
// or r is not a normal double; for i in [0, n).
void ReciprocalRoundingsMany(const double x[], int n, double shift, double scale, double floor, double r[],
                             double dz[]);
void ReciprocalRoundingsScalar(const double x[], int n, double shift, double scale, double floor, double r[],
                               double dz[]);

} // namespace kv
