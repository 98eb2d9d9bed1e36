#include "core/fast/AdSum.h"

#include <algorithm>

#include "core/Sentinels.h"
#include "core/fast/FastPath.h"
#include "core/fast/LogMany.h"

#if defined(__x86_64__) && defined(__GLIBC__)
#include <immintrin.h>
// The lane helpers are always inlined into the AVX2 body, so passing a
// 32-byte vector by value changes the ABI of no call made.
#pragma GCC diagnostic ignored "-Wpsabi"
extern "C" __m256d _ZGVdN4v_log(__m256d);
#define KV_AD_LANES 1
#endif

namespace kv {

double AdLogSumScalar(const double F[], int n) {
    constexpr int kBlock = 256;
    static_assert(kBlock % 4 == 0);
    double product[kBlock];
    double logs[kBlock];
    double s[4] = {0.0, 0.0, 0.0, 0.0};
    for (int first = 0; first < n; first += kBlock) {
        const int m = std::min(kBlock, n - first);
        const double* low = F + first;
        const double* high = F + (n - 1 - first);
        for (int k = 0; k < m; ++k) {
            product[k] = low[k] * (1.0 - high[-k]);
            logs[k] = product[k] > kTinyPositive ? product[k] : 1.0;
        }
        LogMany(logs, logs, m);
        for (int k = 0; k < m; ++k)
            logs[k] = (2.0 * (first + k + 1) - 1.0) * (product[k] > kTinyPositive ? logs[k] : -kExpLimit);
        int k = 0;
        for (; k + 4 <= m; k += 4)
            for (int lane = 0; lane < 4; ++lane)
                s[lane] += logs[k + lane];
        for (; k < m; ++k)
            s[k & 3] += logs[k];
    }
    return (s[0] + s[1]) + (s[2] + s[3]);
}

#ifdef KV_AD_LANES
namespace {

// Lane j of the sum holds the partial sum of the terms i = j mod 4, as s[j]
// of the scalar definition; the weights 2i + 1 are exact in double.  The last
// one to three terms run as one more vector whose unused lanes add zero (and
// whose logarithm of the fill 1 is 0), which leaves those partial sums as they
// are; LogMany takes such a tail through the same vector routine.
struct AdLanes {
    __m256d weight, sum;
};

// One group of four terms: low holds F[i], high F[n-1-i] for the lanes' i.
__attribute__((target("avx2"), always_inline)) inline void AddGroup(AdLanes& s, __m256d low, __m256d high) {
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d product = _mm256_mul_pd(low, _mm256_sub_pd(one, high));
    const __m256d above = _mm256_cmp_pd(product, _mm256_set1_pd(kTinyPositive), _CMP_GT_OQ);
    const __m256d logs = _ZGVdN4v_log(_mm256_blendv_pd(one, product, above));
    s.sum = _mm256_add_pd(s.sum, _mm256_mul_pd(s.weight, _mm256_blendv_pd(_mm256_set1_pd(-kExpLimit), logs, above)));
    s.weight = _mm256_add_pd(s.weight, _mm256_set1_pd(8.0));
}

__attribute__((target("avx2"))) double AdLogSumAvx2(const double F[], int n) {
    AdLanes s{_mm256_setr_pd(1.0, 3.0, 5.0, 7.0), _mm256_setzero_pd()};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        AddGroup(s, _mm256_loadu_pd(F + i), _mm256_permute4x64_pd(_mm256_loadu_pd(F + (n - 4 - i)), 0x1B));
    const int rest = n - i;
    if (rest > 0) {
        // Unused lanes: F = 1 and 1 - F = 1 give the product 1, ln 1 = 0, and
        // a zero weight keeps the term 0.
        double low[4] = {1.0, 1.0, 1.0, 1.0}, high[4] = {0.0, 0.0, 0.0, 0.0}, w[4] = {0.0, 0.0, 0.0, 0.0};
        for (int k = 0; k < rest; ++k) {
            low[k] = F[i + k];
            high[k] = F[n - 1 - (i + k)];
            w[k] = 2.0 * (i + k) + 1.0;
        }
        s.weight = _mm256_loadu_pd(w);
        AddGroup(s, _mm256_loadu_pd(low), _mm256_loadu_pd(high));
    }
    alignas(32) double sums[4];
    _mm256_store_pd(sums, s.sum);
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

} // namespace
#endif

double AdLogSum(const double F[], int n) {
#ifdef KV_AD_LANES
    if (UseAvx2()) return AdLogSumAvx2(F, n);
#endif
    return AdLogSumScalar(F, n);
}

} // namespace kv
