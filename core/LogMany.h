#pragma once
// Natural logarithms of many values at once, for the loops that take one per
// observation.  On processors with AVX2 four at a time with glibc's vector
// logarithm (within about 1 ulp; it can differ from std::log in
// the last bit); elsewhere std::log (within about 0.52 ulp).

namespace kv {

// out[i] = ln(in[i]) for i < n; every in[i] positive and finite.  in and out
// may be the same array.
void LogMany(const double in[], double out[], int n);

// The same with std::log, value by value (what LogMany does without AVX2); a
// value equal to the one before it reuses that one's logarithm.
void LogManyScalar(const double in[], double out[], int n);

} // namespace kv
