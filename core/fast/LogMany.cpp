#include "core/fast/LogMany.h"

#include <cmath>

#include "core/fast/FastPath.h"

#if defined(__x86_64__) && defined(__GLIBC__)
#include <immintrin.h>
// glibc's vector logarithm and exponential (libmvec, which libm's link script
// brings in).
extern "C" __m256d _ZGVdN4v_log(__m256d);
extern "C" __m256d _ZGVdN4v_exp(__m256d);
#define KV_VECTOR_LOG 1
#endif

namespace kv {

namespace {

#ifdef KV_VECTOR_LOG
// fn over in[0..n), four values at a time.  The last one to three values go
// through the same vector routine (the unused lanes hold fill, an argument
// with a plain result), so that a value's result does not depend on where it
// falls; a single value stays in registers (the common case: the one-value
// forms).
template <__m256d (*fn)(__m256d)>
__attribute__((target("avx2"))) void ManyAvx2(const double in[], double out[], int n, double fill) {
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm256_storeu_pd(out + i, fn(_mm256_loadu_pd(in + i)));
    const int rest = n - i;
    if (rest == 1) {
        out[i] = _mm256_cvtsd_f64(fn(_mm256_set1_pd(in[i])));
    } else if (rest > 1) {
        double lanes[4];
        _mm256_storeu_pd(lanes, fn(_mm256_setr_pd(in[i], in[i + 1], rest == 3 ? in[i + 2] : fill, fill)));
        for (int k = 0; k < rest; ++k)
            out[i + k] = lanes[k];
    }
}

void LogAvx2(const double in[], double out[], int n) {
    ManyAvx2<_ZGVdN4v_log>(in, out, n, 1.0);
}

void ExpAvx2(const double in[], double out[], int n) {
    ManyAvx2<_ZGVdN4v_exp>(in, out, n, 0.0);
}

#endif

} // namespace

// A run of equal values (tied data) takes one logarithm.  The last value is
// kept apart because out may be in.
void LogManyScalar(const double in[], double out[], int n) {
    double last = 0.0;
    double lastLog = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = in[i];
        if (i == 0 || v != last) {
            last = v;
            lastLog = std::log(v);
        }
        out[i] = lastLog;
    }
}

void ExpManyScalar(const double in[], double out[], int n) {
    for (int i = 0; i < n; ++i)
        out[i] = std::exp(in[i]);
}

void LogMany(const double in[], double out[], int n) {
#ifdef KV_VECTOR_LOG
    if (UseAvx2()) {
        LogAvx2(in, out, n);
        return;
    }
#endif
    LogManyScalar(in, out, n);
}

void ExpMany(const double in[], double out[], int n) {
#ifdef KV_VECTOR_LOG
    if (UseAvx2()) {
        ExpAvx2(in, out, n);
        return;
    }
#endif
    ExpManyScalar(in, out, n);
}

} // namespace kv
