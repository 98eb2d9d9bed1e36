#pragma once
// Natural logarithms and exponentials of many values at once, for the loops
// that take one per observation.  On processors with AVX2 four at a time with
// glibc's vector routines: the logarithm within about 1 ulp, the exponential
// within about 4 ulp (both measured within 3 ulp, and they can differ from the
// scalar ones in the last bits); elsewhere, and on the scalar path
// (core/fast/FastPath.h), the scalar definitions LogManyScalar and
// ExpManyScalar: std::log / std::exp value by value (within about 0.52 ulp).
// A one-value call takes the same route as a block, so a value gets the same
// bits alone and among many on either path.

namespace kv {

// out[i] = ln(in[i]) for i < n; every in[i] positive and finite.  in and out
// may be the same array.
void LogMany(const double in[], double out[], int n);

// The same with std::log, value by value (what LogMany does without AVX2); a
// value equal to the one before it reuses that one's logarithm.
void LogManyScalar(const double in[], double out[], int n);
// The same with std::exp, value by value (what ExpMany does without AVX2).
void ExpManyScalar(const double in[], double out[], int n);

// out[i] = exp(in[i]) for i < n.  Overflow gives +infinity, underflow 0 or a
// subnormal, NaN gives NaN, as std::exp does (the vector routine hands such
// lanes to the scalar one).  in and out may be the same array.
void ExpMany(const double in[], double out[], int n);

} // namespace kv
