#include "core/LogMany.h"

#include <cmath>

#include "core/CpuFeatures.h"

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
__attribute__((target("avx2"))) void LogAvx2(const double in[], double out[], int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm256_storeu_pd(out + i, _ZGVdN4v_log(_mm256_loadu_pd(in + i)));
    // The last one to three values go through the same vector routine, so
    // that a value's logarithm does not depend on where it falls; in
    // registers (a single value is the common case: the one-value forms).
    switch (n - i) {
    case 1:
        out[i] = _mm256_cvtsd_f64(_ZGVdN4v_log(_mm256_set1_pd(in[i])));
        break;
    case 2: {
        double logs[4];
        _mm256_storeu_pd(logs, _ZGVdN4v_log(_mm256_setr_pd(in[i], in[i + 1], 1.0, 1.0)));
        out[i] = logs[0];
        out[i + 1] = logs[1];
        break;
    }
    case 3: {
        double logs[4];
        _mm256_storeu_pd(logs, _ZGVdN4v_log(_mm256_setr_pd(in[i], in[i + 1], in[i + 2], 1.0)));
        out[i] = logs[0];
        out[i + 1] = logs[1];
        out[i + 2] = logs[2];
        break;
    }
    default:
        break;
    }
}

__attribute__((target("avx2"))) void ExpAvx2(const double in[], double out[], int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm256_storeu_pd(out + i, _ZGVdN4v_exp(_mm256_loadu_pd(in + i)));
    // The last one to three values likewise.
    switch (n - i) {
    case 1:
        out[i] = _mm256_cvtsd_f64(_ZGVdN4v_exp(_mm256_set1_pd(in[i])));
        break;
    case 2: {
        double exps[4];
        _mm256_storeu_pd(exps, _ZGVdN4v_exp(_mm256_setr_pd(in[i], in[i + 1], 0.0, 0.0)));
        out[i] = exps[0];
        out[i + 1] = exps[1];
        break;
    }
    case 3: {
        double exps[4];
        _mm256_storeu_pd(exps, _ZGVdN4v_exp(_mm256_setr_pd(in[i], in[i + 1], in[i + 2], 0.0)));
        out[i] = exps[0];
        out[i + 1] = exps[1];
        out[i + 2] = exps[2];
        break;
    }
    default:
        break;
    }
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

void LogMany(const double in[], double out[], int n) {
#ifdef KV_VECTOR_LOG
    if (CpuHasAvx2()) {
        LogAvx2(in, out, n);
        return;
    }
#endif
    LogManyScalar(in, out, n);
}

void ExpMany(const double in[], double out[], int n) {
#ifdef KV_VECTOR_LOG
    if (CpuHasAvx2()) {
        ExpAvx2(in, out, n);
        return;
    }
#endif
    for (int i = 0; i < n; ++i)
        out[i] = std::exp(in[i]);
}

} // namespace kv
