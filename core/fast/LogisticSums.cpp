#include "core/fast/LogisticSums.h"

#include <algorithm>

#include "core/fast/FastPath.h"
#include "core/fast/LogMany.h"
#include "platform/Sentinels.h"

// The lanes are compiled by GCC only: clang does not take a target from
// `#pragma GCC target`, and under clang the scalar definition serves.
#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__clang__)
#include <immintrin.h>
// The lane helpers are always inlined into the AVX2 bodies, so passing a
// 32-byte vector by value changes the ABI of no call made.
#pragma GCC diagnostic ignored "-Wpsabi"
#define KV_LOGISTIC_LANES 1
#endif

namespace kv {

namespace {

// term(i, u, e, sums) for every value in order, u = (x - location)/scale and
// e = exp(u) through ExpMany a block at a time.
template <class Term>
LogisticPair ForEachStandardized(const double x[], int n, double location, double scale, Term term) {
    constexpr int kBlock = 256;
    double ub[kBlock], eb[kBlock];
    double first[4] = {0.0, 0.0, 0.0, 0.0}, second[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i0 = 0; i0 < n; i0 += kBlock) {
        const int m = std::min(kBlock, n - i0);
        for (int k = 0; k < m; ++k)
            ub[k] = (x[i0 + k] - location) / scale;
        ExpMany(ub, eb, m);
        for (int k = 0; k < m; ++k)
            term(ub[k], eb[k], first[(i0 + k) & 3], second[(i0 + k) & 3]);
    }
    return {(first[0] + first[1]) + (first[2] + first[3]), (second[0] + second[1]) + (second[2] + second[3])};
}

} // namespace

LogisticPair LogisticScaleSumsScalar(const double x[], int n, double location, double scale) {
    return ForEachStandardized(x, n, location, scale, [](double u, double e, double& sa, double& sb) {
        if (u >= kExpLimit) {
            sa -= u;
        } else if (u <= -kExpLimit) {
            sa += u;
        } else {
            const double p = 1 + e;
            sa += u * (1 - e) / p;
            sb += u * u * e / (p * p);
        }
    });
}

LogisticPair LogisticLocationSumsScalar(const double x[], int n, double location, double scale) {
    return ForEachStandardized(x, n, location, scale, [](double u, double e, double& sc, double& sd) {
        if (u >= kExpLimit) return;
        if (u <= -kExpLimit) {
            sc += 1;
        } else {
            const double c = 1 / (1 + e);
            sc += c;
            sd += e * c * c;
        }
    });
}

#ifdef KV_LOGISTIC_LANES
// Everything down to the end of the lanes is compiled for AVX2 (lambdas
// included), and chosen only where the processor has it.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace {

// Lane j holds the partial sums of the values i = j mod 4.  A lane past the
// end (the last group of one to three values) adds zero.
struct Lanes {
    __m256d first, second;
    LogisticPair Total() const {
        alignas(32) double a[4], b[4];
        _mm256_store_pd(a, first);
        _mm256_store_pd(b, second);
        return {(a[0] + a[1]) + (a[2] + a[3]), (b[0] + b[1]) + (b[2] + b[3])};
    }
};

// Every group of four values with a mask of the lanes that hold values, a
// block at a time as in the scalar definition: the block's u, their
// exponentials through ExpMany (the same calls on the same arguments, so the
// same bits at whatever width ExpMany takes), then the groups.  The last
// group is padded with u = 0, e = 1.
template <class Group>
__attribute__((always_inline)) inline void ForEachGroup(const double x[], int n, double location,
                                                        double scale, Group group) {
    constexpr int kBlock = 256;
    static_assert(kBlock % 4 == 0);
    alignas(32) double ub[kBlock], eb[kBlock];
    const __m256d loc = _mm256_set1_pd(location), s = _mm256_set1_pd(scale);
    const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    for (int i0 = 0; i0 < n; i0 += kBlock) {
        const int m = std::min(kBlock, n - i0);
        int k = 0;
        for (; k + 4 <= m; k += 4)
            _mm256_store_pd(ub + k, _mm256_div_pd(_mm256_sub_pd(_mm256_loadu_pd(x + i0 + k), loc), s));
        for (; k < m; ++k)
            ub[k] = (x[i0 + k] - location) / scale;
        ExpMany(ub, eb, m);
        for (k = 0; k + 4 <= m; k += 4)
            group(_mm256_load_pd(ub + k), _mm256_load_pd(eb + k), all);
        if (k < m) {
            alignas(32) long long used[4] = {0, 0, 0, 0};
            for (int j = 0; j < 4; ++j) {
                if (k + j < m) {
                    used[j] = -1;
                } else {
                    ub[k + j] = 0.0;
                    eb[k + j] = 1.0;
                }
            }
            group(_mm256_load_pd(ub + k), _mm256_load_pd(eb + k),
                  _mm256_castsi256_pd(_mm256_load_si256(reinterpret_cast<const __m256i*>(used))));
        }
    }
}

LogisticPair ScaleSumsAvx2(const double x[], int n, double location, double scale) {
    Lanes sums{_mm256_setzero_pd(), _mm256_setzero_pd()};
    const __m256d one = _mm256_set1_pd(1.0), zero = _mm256_setzero_pd();
    const __m256d limit = _mm256_set1_pd(kExpLimit), minusLimit = _mm256_set1_pd(-kExpLimit);
    ForEachGroup(x, n, location, scale, [&](__m256d u, __m256d e, __m256d used) {
        const __m256d high = _mm256_cmp_pd(u, limit, _CMP_GE_OQ);
        const __m256d low = _mm256_cmp_pd(u, minusLimit, _CMP_LE_OQ);
        const __m256d middle = _mm256_andnot_pd(_mm256_or_pd(high, low), used);
        const __m256d p = _mm256_add_pd(one, e);
        const __m256d a = _mm256_div_pd(_mm256_mul_pd(u, _mm256_sub_pd(one, e)), p);
        const __m256d b = _mm256_div_pd(_mm256_mul_pd(_mm256_mul_pd(u, u), e), _mm256_mul_pd(p, p));
        // sa -= u above the limit is sa + (-u), exactly.
        __m256d ta = _mm256_blendv_pd(a, _mm256_sub_pd(zero, u), high);
        ta = _mm256_blendv_pd(ta, u, low);
        ta = _mm256_and_pd(ta, used);
        sums.first = _mm256_add_pd(sums.first, ta);
        sums.second = _mm256_add_pd(sums.second, _mm256_and_pd(b, middle));
    });
    return sums.Total();
}

LogisticPair LocationSumsAvx2(const double x[], int n, double location, double scale) {
    Lanes sums{_mm256_setzero_pd(), _mm256_setzero_pd()};
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d limit = _mm256_set1_pd(kExpLimit), minusLimit = _mm256_set1_pd(-kExpLimit);
    ForEachGroup(x, n, location, scale, [&](__m256d u, __m256d e, __m256d used) {
        const __m256d high = _mm256_cmp_pd(u, limit, _CMP_GE_OQ);
        const __m256d low = _mm256_cmp_pd(u, minusLimit, _CMP_LE_OQ);
        const __m256d middle = _mm256_andnot_pd(_mm256_or_pd(high, low), used);
        const __m256d c = _mm256_div_pd(one, _mm256_add_pd(one, e));
        const __m256d d = _mm256_mul_pd(_mm256_mul_pd(e, c), c);
        __m256d tc = _mm256_blendv_pd(c, one, low);
        tc = _mm256_and_pd(tc, _mm256_andnot_pd(high, used));
        sums.first = _mm256_add_pd(sums.first, tc);
        sums.second = _mm256_add_pd(sums.second, _mm256_and_pd(d, middle));
    });
    return sums.Total();
}

} // namespace
#pragma GCC pop_options
#endif

LogisticPair LogisticScaleSums(const double x[], int n, double location, double scale) {
#ifdef KV_LOGISTIC_LANES
    if (UseAvx2()) return ScaleSumsAvx2(x, n, location, scale);
#endif
    return LogisticScaleSumsScalar(x, n, location, scale);
}

LogisticPair LogisticLocationSums(const double x[], int n, double location, double scale) {
#ifdef KV_LOGISTIC_LANES
    if (UseAvx2()) return LocationSumsAvx2(x, n, location, scale);
#endif
    return LogisticLocationSumsScalar(x, n, location, scale);
}

} // namespace kv
