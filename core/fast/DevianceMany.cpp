#include "core/fast/DevianceMany.h"

#include <algorithm>
#include <cmath>

#include "core/SpecialFunctions.h"
#include "core/fast/FastPath.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define KV_DEVIANCE_LANES 1
#endif

namespace kv {

void DevianceTermsScalar(double a, const double x[], int n, double out[]) {
    for (int i = 0; i < n; ++i)
        out[i] = DevianceTerm(a, x[i]);
}

#ifdef KV_DEVIANCE_LANES
#pragma GCC push_options
#pragma GCC target("avx512f")
// No product fused into a sum (AVX-512F brings FMA with it): the build turns
// contraction off for the files of core/fast.
namespace {

// DevianceTerm's series, 2a (v + v^3/3 + v^5/5 + ...) - (a - x) v with v =
// (a - x)/(a + x), over kGroups vectors of eight values at a time: the
// one-value loop's operations in its order, a lane leaving it when a term no
// longer moves its sum (the sum then what the loop returns) or after the
// loop's 999 steps.  Each step waits on a division; the vectors' chains are
// independent, so their divisions overlap (one vector at a time left the
// divider idle most of each step).  Values outside the series' reach (and
// NaN) take DevianceTerm itself.
constexpr int kWidth = 8, kGroups = 4;
void DevianceTermsAvx512(double a, const double x[], int n, double out[]) {
    using Z = __m512d;
    constexpr int kSpan = kWidth * kGroups;
    const Z av = _mm512_set1_pd(a), half = _mm512_set1_pd(0.5), twoA = _mm512_set1_pd(2.0 * a);
    for (int first = 0; first < n; first += kSpan) {
        const int filled = std::min(kSpan, n - first);
        alignas(64) double xs[kSpan];
        for (int k = 0; k < kSpan; ++k)
            xs[k] = k < filled ? x[first + k] : a;
        Z v[kGroups], s[kGroups], term[kGroups];
        __mmask8 inSeries[kGroups], running[kGroups];
        bool any = false;
        for (int g = 0; g < kGroups; ++g) {
            const Z xv = _mm512_load_pd(xs + kWidth * g);
            const Z d = _mm512_sub_pd(av, xv), sum = _mm512_add_pd(av, xv);
            inSeries[g] = _mm512_cmp_pd_mask(_mm512_abs_pd(d), _mm512_mul_pd(half, sum), _CMP_LT_OQ);
            v[g] = _mm512_div_pd(d, sum);
            s[g] = _mm512_mul_pd(d, v[g]);
            term[g] = _mm512_mul_pd(twoA, v[g]);
            v[g] = _mm512_mul_pd(v[g], v[g]);
            running[g] = inSeries[g];
            any = any || running[g] != 0;
        }
        for (int j = 1; j < 1000 && any; ++j) {
            const Z divisor = _mm512_set1_pd(2 * j + 1);
            any = false;
            for (int g = 0; g < kGroups; ++g) {
                term[g] = _mm512_mask_mul_pd(term[g], running[g], term[g], v[g]);
                const Z next = _mm512_add_pd(s[g], _mm512_div_pd(term[g], divisor));
                const auto ended =
                    static_cast<__mmask8>(running[g] & _mm512_cmp_pd_mask(next, s[g], _CMP_EQ_OQ));
                s[g] = _mm512_mask_mov_pd(s[g], running[g], next);
                running[g] = static_cast<__mmask8>(running[g] & ~ended);
                any = any || running[g] != 0;
            }
        }
        alignas(64) double sums[kSpan];
        for (int g = 0; g < kGroups; ++g)
            _mm512_store_pd(sums + kWidth * g, s[g]);
        for (int k = 0; k < filled; ++k)
            out[first + k] = (inSeries[k / kWidth] >> (k % kWidth)) & 1u ? sums[k] : DevianceTerm(a, xs[k]);
    }
}

} // namespace
#pragma GCC pop_options
#endif

void DevianceTermsMany(double a, const double x[], int n, double out[]) {
#ifdef KV_DEVIANCE_LANES
    if (UseAvx512f()) return DevianceTermsAvx512(a, x, n, out);
#endif
    DevianceTermsScalar(a, x, n, out);
}

} // namespace kv
