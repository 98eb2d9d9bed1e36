#pragma once
// Natural logarithms and exponentials of many values at once, for the loops
// that take one per observation.  With glibc's vector routines where the
// processor has them: eight at a time on processors with AVX-512F, four at a
// time on those with AVX2 only (ManyLanes).  Measured against a long-double
// reference over 1.6e7 values each (the whole positive normal range, 0.5 to 2,
// 1 ± 1e-3 and 1 ± 2^-50 .. 2^-10 for the logarithm; -745 to 709.7, -1 to 1,
// ±1e-6 and -708 to -700 for the exponential), both widths: the logarithm
// within 1.6 ulp, the exponential within 3.2 ulp (std::log / std::exp within
// 0.52 ulp).  The two widths can differ in the last bit (the logarithm in
// about 1 value in 100 from 0.01 to 4 and 1 in 40 within 10 % of 1, the
// exponential in none of those 1.6e7 values), and both from the scalar
// routines.  Elsewhere, and on the scalar path
// (core/fast/FastPath.h), the scalar definitions LogManyScalar and
// ExpManyScalar: std::log / std::exp value by value.
// A one-value call takes the same route as a block, so a value gets the same
// bits alone and among many on either path.  A lane routine that needs these
// logarithms or exponentials to the bit takes them from LogMany / ExpMany.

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

// The lanes of the vector routine LogMany and ExpMany take: 8 where the
// processor has AVX-512F, 4 where it has AVX2 only, 1 (the scalar
// definitions) on the scalar path, without AVX2 or on other processors.  The
// one place that chooses the width.
int ManyLanes();

// Holds ManyLanes() at most `lanes` (1, 4 or 8) while it lives, for the
// whole process: for tests of the narrower routes on a processor that has
// the wider ones.  Not to be nested across threads.
class ScopedManyLanesLimit {
public:
    explicit ScopedManyLanesLimit(int lanes);
    ~ScopedManyLanesLimit();
    ScopedManyLanesLimit(const ScopedManyLanesLimit&) = delete;
    ScopedManyLanesLimit& operator=(const ScopedManyLanesLimit&) = delete;

private:
    int saved_;
};

// The limit ScopedManyLanesLimit holds (8 when none lives), for the other
// lane routines that choose their width by it.
int ManyLanesLimit();

} // namespace kv
