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
// (a - x)/(a + x), over eight values a vector: the one-value loop's
// operations in its order, a lane leaving it when a term no longer moves its
// sum (the sum then what the loop returns) or after the loop's 999 steps.
// Values outside the series' reach (and NaN) take DevianceTerm itself.
void DevianceTermsAvx512(double a, const double x[], int n, double out[]) {
    using Z = __m512d;
    constexpr int kWidth = 8;
    const Z av = _mm512_set1_pd(a), half = _mm512_set1_pd(0.5), twoA = _mm512_set1_pd(2.0 * a);
    for (int first = 0; first < n; first += kWidth) {
        const int filled = std::min(kWidth, n - first);
        alignas(64) double xs[kWidth];
        for (int k = 0; k < kWidth; ++k)
            xs[k] = k < filled ? x[first + k] : a;
        const Z xv = _mm512_load_pd(xs);
        const Z d = _mm512_sub_pd(av, xv), sum = _mm512_add_pd(av, xv);
        const __mmask8 inSeries = _mm512_cmp_pd_mask(_mm512_abs_pd(d), _mm512_mul_pd(half, sum), _CMP_LT_OQ);
        Z v = _mm512_div_pd(d, sum);
        Z s = _mm512_mul_pd(d, v);
        Z term = _mm512_mul_pd(twoA, v);
        v = _mm512_mul_pd(v, v);
        __mmask8 running = inSeries;
        for (int j = 1; j < 1000 && running; ++j) {
            term = _mm512_mask_mul_pd(term, running, term, v);
            const Z next = _mm512_add_pd(s, _mm512_div_pd(term, _mm512_set1_pd(2 * j + 1)));
            const __mmask8 ended = static_cast<__mmask8>(running & _mm512_cmp_pd_mask(next, s, _CMP_EQ_OQ));
            s = _mm512_mask_mov_pd(s, running, next);
            running = static_cast<__mmask8>(running & ~ended);
        }
        alignas(64) double sums[kWidth];
        _mm512_store_pd(sums, s);
        for (int k = 0; k < filled; ++k)
            out[first + k] = (inSeries >> k) & 1u ? sums[k] : DevianceTerm(a, xs[k]);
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
