#include <algorithm>
#include <cmath>

#include "core/IncompleteBetaForms.h"
#include "core/fast/FastPath.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define KV_BETA_LANES 1
#endif

namespace kv::beta_forms {

void BetaFractionManyScalar(const double x[], int n, double a, double b, double out[]) {
    long long used = 0;
    for (int i = 0; i < n; ++i)
        out[i] = BetaFraction(x[i], a, b, &used);
}

#ifdef KV_BETA_LANES
// Compiled for AVX2 without FMA, so that no product is fused into a sum.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace {

using V = __m256d;
constexpr int W = 4;
// Groups of two vectors, so that the steps of one overlap the other's.
constexpr int G = 2, L = G * W;

inline V Guard(V v) {
    const V magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    const V floor = _mm256_set1_pd(kBetaFractionFloor);
    return _mm256_blendv_pd(v, floor, _mm256_cmp_pd(_mm256_and_pd(v, magnitude), floor, _CMP_LT_OQ));
}

// The lanes take a group of values, run until the last of them has ended
// (a lane that has ended keeps its h while the others run on), and then take
// the next group: neighbours in sorted data need nearly as many steps.
void BetaFractionAvx2(const double x[], int n, double a, double b, double out[]) {
    const double qab = a + b, qap = a + 1, qam = a - 1;
    const V one = _mm256_set1_pd(1.0);
    const V magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    const V small = _mm256_set1_pd(1e-15);
    for (int first = 0; first < n; first += L) {
        const int filled = std::min(L, n - first);
        // An empty lane holds x = 0: its steps are 1 and it has ended at once.
        alignas(32) double xs[L] = {}, live[L] = {};
        for (int k = 0; k < filled; ++k) {
            xs[k] = x[first + k];
            live[k] = 1.0;
        }
        V xv[G], c[G], d[G], h[G], running[G];
        for (int v = 0; v < G; ++v) {
            xv[v] = _mm256_load_pd(xs + v * W);
            running[v] = _mm256_cmp_pd(_mm256_load_pd(live + v * W), one, _CMP_EQ_OQ);
            c[v] = one;
            d[v] = _mm256_div_pd(
                one, Guard(_mm256_sub_pd(one, _mm256_div_pd(_mm256_mul_pd(_mm256_set1_pd(qab), xv[v]),
                                                            _mm256_set1_pd(qap)))));
            h[v] = d[v];
        }
        for (long long m = 1; m <= kBetaFractionCap; ++m) {
            const double dm = static_cast<double>(m), m2 = 2 * dm;
            const V evenNumerator = _mm256_set1_pd(dm * (b - dm)), evenDenominator = _mm256_set1_pd((qam + m2) * (a + m2));
            const V oddNumerator = _mm256_set1_pd(-(a + dm) * (qab + dm)),
                    oddDenominator = _mm256_set1_pd((a + m2) * (qap + m2));
            int still = 0;
            for (int v = 0; v < G; ++v) {
                const V even = _mm256_div_pd(_mm256_mul_pd(evenNumerator, xv[v]), evenDenominator);
                d[v] = _mm256_div_pd(one, Guard(_mm256_add_pd(one, _mm256_mul_pd(even, d[v]))));
                c[v] = Guard(_mm256_add_pd(one, _mm256_div_pd(even, c[v])));
                const V h1 = _mm256_mul_pd(h[v], _mm256_mul_pd(d[v], c[v]));
                const V odd = _mm256_div_pd(_mm256_mul_pd(oddNumerator, xv[v]), oddDenominator);
                d[v] = _mm256_div_pd(one, Guard(_mm256_add_pd(one, _mm256_mul_pd(odd, d[v]))));
                c[v] = Guard(_mm256_add_pd(one, _mm256_div_pd(odd, c[v])));
                const V step = _mm256_mul_pd(d[v], c[v]);
                h[v] = _mm256_blendv_pd(h[v], _mm256_mul_pd(h1, step), running[v]);
                const V ended = _mm256_cmp_pd(_mm256_and_pd(_mm256_sub_pd(step, one), magnitude), small, _CMP_LT_OQ);
                running[v] = _mm256_andnot_pd(ended, running[v]);
                still |= _mm256_movemask_pd(running[v]);
            }
            if (still == 0) break;
        }
        alignas(32) double hs[L];
        for (int v = 0; v < G; ++v)
            _mm256_store_pd(hs + v * W, h[v]);
        for (int k = 0; k < filled; ++k)
            out[first + k] = hs[k];
    }
}

} // namespace
#pragma GCC pop_options
#endif

void BetaFractionMany(const double x[], int n, double a, double b, double out[]) {
#ifdef KV_BETA_LANES
    if (UseAvx2()) return BetaFractionAvx2(x, n, a, b, out);
#endif
    BetaFractionManyScalar(x, n, a, b, out);
}

} // namespace kv::beta_forms
