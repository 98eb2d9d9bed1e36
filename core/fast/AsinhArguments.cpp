#include "core/fast/AsinhArguments.h"

#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KV_ASINH_AVX2 1
#endif

#include "core/fast/FastPath.h"

namespace kv {

void AsinhArgumentsScalar(const double x[], double xi, double lambda, double out[], int n) {
    for (int k = 0; k < n; ++k) {
        const double v = (x[k] - xi) / lambda;
        out[k] = v + std::sqrt(v * v + 1);
    }
}

#ifdef KV_ASINH_AVX2
namespace {

__attribute__((target("avx2"))) void AsinhArgumentsAvx2(const double x[], double xi, double lambda,
                                                        double out[], int n) {
    const __m256d vxi = _mm256_set1_pd(xi), vlambda = _mm256_set1_pd(lambda), one = _mm256_set1_pd(1.0);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d v = _mm256_div_pd(_mm256_sub_pd(_mm256_loadu_pd(x + k), vxi), vlambda);
        const __m256d r = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(v, v), one));
        _mm256_storeu_pd(out + k, _mm256_add_pd(v, r));
    }
    AsinhArgumentsScalar(x + k, xi, lambda, out + k, n - k);
}

} // namespace
#endif

void AsinhArgumentsMany(const double x[], double xi, double lambda, double out[], int n) {
#ifdef KV_ASINH_AVX2
    if (UseAvx2()) {
        AsinhArgumentsAvx2(x, xi, lambda, out, n);
        return;
    }
#endif
    AsinhArgumentsScalar(x, xi, lambda, out, n);
}

} // namespace kv
