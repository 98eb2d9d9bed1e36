#include "core/fast/FitStatisticLanes.h"

#include <algorithm>
#include <cmath>

#include "core/fast/FastPath.h"
#include "core/fast/LogMany.h"
#include "platform/Sentinels.h"

#if defined(__x86_64__) && defined(__GLIBC__)
#include <immintrin.h>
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

double KsFromFScalar(const double F[], int n, double rn) {
    double dPlus = 0.0;
    double dMinus = 0.0;
    for (int i = 1; i <= n; ++i) {
        dPlus = std::max(dPlus, i / rn - F[i - 1]);
        dMinus = std::max(dMinus, F[i - 1] - (i - 1) / rn);
    }
    return std::max(dPlus, dMinus);
}

#ifdef KV_AD_LANES
namespace {

// Lane j takes i = j + 1 mod 4; the last one to three values run alone.
// max_pd(v, m) is v > m ? v : m, which keeps m for a NaN v as std::max(m, v)
// does.
__attribute__((target("avx2"))) double KsFromFAvx2(const double F[], int n, double rn) {
    const __m256d r = _mm256_set1_pd(rn), four = _mm256_set1_pd(4.0);
    __m256d i = _mm256_setr_pd(1.0, 2.0, 3.0, 4.0);
    __m256d plus = _mm256_setzero_pd(), minus = _mm256_setzero_pd();
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d f = _mm256_loadu_pd(F + k);
        plus = _mm256_max_pd(_mm256_sub_pd(_mm256_div_pd(i, r), f), plus);
        minus =
            _mm256_max_pd(_mm256_sub_pd(f, _mm256_div_pd(_mm256_sub_pd(i, _mm256_set1_pd(1.0)), r)), minus);
        i = _mm256_add_pd(i, four);
    }
    alignas(32) double p[4], m[4];
    _mm256_store_pd(p, plus);
    _mm256_store_pd(m, minus);
    double dPlus = std::max(std::max(p[0], p[1]), std::max(p[2], p[3]));
    double dMinus = std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
    for (; k < n; ++k) {
        dPlus = std::max(dPlus, (k + 1) / rn - F[k]);
        dMinus = std::max(dMinus, F[k] - k / rn);
    }
    return std::max(dPlus, dMinus);
}

// Lane j of the sum holds the partial sum of the terms i = j mod 4, as s[j]
// of the scalar definition; the weights 2i + 1 are exact in double.  The
// terms go a block at a time as in the scalar definition: the products and
// the logarithms' arguments of the block, their logarithms through LogMany
// (the same calls on the same arguments, so the same bits at whatever width
// LogMany takes), then the weighted terms into the sums.  The last one to
// three terms run as one more vector whose unused lanes add zero, which
// leaves those partial sums as they are.
__attribute__((target("avx2"))) double AdLogSumAvx2(const double F[], int n) {
    constexpr int kBlock = 256;
    static_assert(kBlock % 4 == 0);
    alignas(32) double product[kBlock];
    alignas(32) double logs[kBlock];
    const __m256d one = _mm256_set1_pd(1.0), tiny = _mm256_set1_pd(kTinyPositive);
    const __m256d floor = _mm256_set1_pd(-kExpLimit), eight = _mm256_set1_pd(8.0);
    __m256d weight = _mm256_setr_pd(1.0, 3.0, 5.0, 7.0), sum = _mm256_setzero_pd();
    for (int first = 0; first < n; first += kBlock) {
        const int m = std::min(kBlock, n - first);
        int k = 0;
        for (; k + 4 <= m; k += 4) {
            const __m256d low = _mm256_loadu_pd(F + first + k);
            const __m256d high = _mm256_permute4x64_pd(_mm256_loadu_pd(F + (n - 4 - first - k)), 0x1B);
            const __m256d p = _mm256_mul_pd(low, _mm256_sub_pd(one, high));
            _mm256_store_pd(product + k, p);
            _mm256_store_pd(logs + k, _mm256_blendv_pd(one, p, _mm256_cmp_pd(p, tiny, _CMP_GT_OQ)));
        }
        for (int j = k; j < m; ++j) {
            product[j] = F[first + j] * (1.0 - F[n - 1 - first - j]);
            logs[j] = product[j] > kTinyPositive ? product[j] : 1.0;
        }
        LogMany(logs, logs, m);
        // Unused lanes of the last group: product 1 and ln 1 = 0 under a zero
        // weight keep the term 0.
        for (int j = m; j < (m + 3) / 4 * 4; ++j) {
            product[j] = 1.0;
            logs[j] = 0.0;
        }
        for (k = 0; k < m; k += 4) {
            if (k + 4 > m) {
                const int rest = m - k;
                alignas(32) double w[4] = {0.0, 0.0, 0.0, 0.0};
                for (int j = 0; j < rest; ++j)
                    w[j] = 2.0 * (first + k + j) + 1.0;
                weight = _mm256_load_pd(w);
            }
            const __m256d p = _mm256_load_pd(product + k);
            const __m256d above = _mm256_cmp_pd(p, tiny, _CMP_GT_OQ);
            const __m256d term = _mm256_blendv_pd(floor, _mm256_load_pd(logs + k), above);
            sum = _mm256_add_pd(sum, _mm256_mul_pd(weight, term));
            weight = _mm256_add_pd(weight, eight);
        }
    }
    alignas(32) double sums[4];
    _mm256_store_pd(sums, sum);
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

} // namespace
#endif

double KsFromF(const double F[], int n, double rn) {
#ifdef KV_AD_LANES
    if (UseAvx2()) return KsFromFAvx2(F, n, rn);
#endif
    return KsFromFScalar(F, n, rn);
}

double AdLogSum(const double F[], int n) {
#ifdef KV_AD_LANES
    if (UseAvx2()) return AdLogSumAvx2(F, n);
#endif
    return AdLogSumScalar(F, n);
}

} // namespace kv
