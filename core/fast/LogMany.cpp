#include "core/fast/LogMany.h"

#include <atomic>
#include <cmath>

#include "core/fast/FastPath.h"

#if defined(__x86_64__) && defined(__GLIBC__)
#include <immintrin.h>
// glibc's vector logarithm and exponential (libmvec, which libm's link script
// brings in), four lanes (AVX2) and eight (AVX-512F).  They are called only
// from code compiled for their instruction set.
#pragma GCC diagnostic ignored "-Wpsabi"
extern "C" __m256d _ZGVdN4v_log(__m256d);
extern "C" __m256d _ZGVdN4v_exp(__m256d);
extern "C" __m512d _ZGVeN8v_log(__m512d);
extern "C" __m512d _ZGVeN8v_exp(__m512d);
#define KV_VECTOR_LOG 1
#endif

namespace kv {

namespace {

// The most lanes ManyLanes may give (ScopedManyLanesLimit).
std::atomic<int> g_lanesLimit{8};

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

// The same eight values at a time; the last two to seven values are loaded
// and stored under a mask (the other lanes hold fill and are not written).
template <__m512d (*fn)(__m512d)>
__attribute__((target("avx512f"))) void ManyAvx512(const double in[], double out[], int n, double fill) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm512_storeu_pd(out + i, fn(_mm512_loadu_pd(in + i)));
    const int rest = n - i;
    if (rest == 1) {
        out[i] = _mm512_cvtsd_f64(fn(_mm512_set1_pd(in[i])));
    } else if (rest > 1) {
        const __mmask8 used = static_cast<__mmask8>((1u << rest) - 1u);
        _mm512_mask_storeu_pd(out + i, used, fn(_mm512_mask_loadu_pd(_mm512_set1_pd(fill), used, in + i)));
    }
}
#endif

} // namespace

int ManyLanes() {
#ifdef KV_VECTOR_LOG
    const int limit = g_lanesLimit.load(std::memory_order_relaxed);
    if (limit >= 8 && UseAvx512f()) return 8;
    if (limit >= 4 && UseAvx2()) return 4;
#endif
    return 1;
}

ScopedManyLanesLimit::ScopedManyLanesLimit(int lanes) : saved_(g_lanesLimit.exchange(lanes)) {}

ScopedManyLanesLimit::~ScopedManyLanesLimit() {
    g_lanesLimit.store(saved_);
}

int ManyLanesLimit() {
    return g_lanesLimit.load(std::memory_order_relaxed);
}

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

// The fill of the unused lanes: 1 for the logarithm (ln 1 = 0), 0 for the
// exponential (exp 0 = 1).
void LogMany(const double in[], double out[], int n) {
#ifdef KV_VECTOR_LOG
    switch (ManyLanes()) {
    case 8:
        return ManyAvx512<_ZGVeN8v_log>(in, out, n, 1.0);
    case 4:
        return ManyAvx2<_ZGVdN4v_log>(in, out, n, 1.0);
    default:
        break;
    }
#endif
    LogManyScalar(in, out, n);
}

void ExpMany(const double in[], double out[], int n) {
#ifdef KV_VECTOR_LOG
    switch (ManyLanes()) {
    case 8:
        return ManyAvx512<_ZGVeN8v_exp>(in, out, n, 0.0);
    case 4:
        return ManyAvx2<_ZGVdN4v_exp>(in, out, n, 0.0);
    default:
        break;
    }
#endif
    ExpManyScalar(in, out, n);
}

} // namespace kv
