/*
 * Sums 1/v and -1/v^2 over descending v = w + j in eight separate Kahan chains, once as a plain
 * loop and once with one vector register holding the eight lanes. DigammaSteps picks between them
 * on each call through UseAvx512f. Both overwrite out with the lanes' raw sums and compensations;
 * joining the lanes is left to the caller, and zero blocks give all zeros.
 */
#include "core/fast/DigammaSteps.h"

#include "core/fast/FastPath.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define KV_DIGAMMA_LANES 1
#endif

namespace kv {

void DigammaStepsScalar(double w, long long top, long long blocks, DigammaStepSums* out) {
    constexpr int L = kDigammaStepLanes;
    double ds[L] = {}, dc[L] = {}, ts[L] = {}, tc[L] = {};
    // comp ends as what t gained beyond y, so the next term has it subtracted first and the lane's
    // better value is sum - comp. Reordering these operations algebraically would cancel comp to
    // zero.
    const auto add = [](double& sum, double& comp, double term) {
        const double y = term - comp;
        const double t = sum + y;
        comp = (t - sum) - y;
        sum = t;
    };
    long long j = top;
    for (long long block = 0; block < blocks; ++block, j -= L) {
        double v[L], r[L];
        for (int k = 0; k < L; ++k)
            v[k] = w + static_cast<double>(j - k);
        // One division serves two reciprocals: for v = 8 and 7, q = 1/56, so r is 7/56 = 1/8 and
        // 8/56 = 1/7.
        for (int k = 0; k < L; k += 2) {
            const double q = 1 / (v[k] * v[k + 1]);
            r[k] = v[k + 1] * q;
            r[k + 1] = v[k] * q;
        }
        for (int k = 0; k < L; ++k) {
            add(ds[k], dc[k], r[k]);
            add(ts[k], tc[k], -(r[k] * r[k]));
        }
    }
    for (int k = 0; k < L; ++k) {
        out->digamma[k] = ds[k];
        out->digammaComp[k] = dc[k];
        out->trigamma[k] = ts[k];
        out->trigammaComp[k] = tc[k];
    }
}

#ifdef KV_DIGAMMA_LANES
#pragma GCC push_options
#pragma GCC target("avx512f")
// No product fused into a sum (AVX-512F brings FMA with it): the build turns
// contraction off for the files of core/fast.
namespace {

using Z = __m512d;

// The same four operations in the same order as the scalar add, which the equality of bits rests
// on.
inline void KahanAdd(Z& sum, Z& comp, Z term) {
    const Z y = _mm512_sub_pd(term, comp);
    const Z t = _mm512_add_pd(sum, y);
    comp = _mm512_sub_pd(_mm512_sub_pd(t, sum), y);
    sum = t;
}

void DigammaStepsAvx512(double w, long long top, long long blocks, DigammaStepSums* out) {
    // Lane k holds j - k: exact as doubles, j being below the recurrence cap.
    const double t0 = static_cast<double>(top);
    Z offset = _mm512_setr_pd(t0, t0 - 1, t0 - 2, t0 - 3, t0 - 4, t0 - 5, t0 - 6, t0 - 7);
    const Z wv = _mm512_set1_pd(w), eight = _mm512_set1_pd(kDigammaStepLanes), one = _mm512_set1_pd(1.0);
    const Z zero = _mm512_setzero_pd();
    Z ds = zero, dc = zero, ts = zero, tc = zero;
    for (long long block = 0; block < blocks; ++block) {
        const Z v = _mm512_add_pd(wv, offset);
        // The pair's other v: lanes 2i and 2i + 1 swapped (the masked form: the
        // plain one reads an undefined source).
        const Z partner = _mm512_mask_permute_pd(v, 0xff, v, 0x55);
        const Z q = _mm512_div_pd(one, _mm512_mul_pd(v, partner));
        const Z r = _mm512_mul_pd(partner, q);
        KahanAdd(ds, dc, r);
        KahanAdd(ts, tc, _mm512_sub_pd(zero, _mm512_mul_pd(r, r)));
        // Moves every lane on to the next block: with top = 15 the offsets 15..8 become 7..0.
        offset = _mm512_sub_pd(offset, eight);
    }
    _mm512_storeu_pd(out->digamma, ds);
    _mm512_storeu_pd(out->digammaComp, dc);
    _mm512_storeu_pd(out->trigamma, ts);
    _mm512_storeu_pd(out->trigammaComp, tc);
}

} // namespace
#pragma GCC pop_options
#endif

void DigammaSteps(double w, long long top, long long blocks, DigammaStepSums* out) {
#ifdef KV_DIGAMMA_LANES
    if (UseAvx512f()) return DigammaStepsAvx512(w, top, blocks, out);
#endif
    DigammaStepsScalar(w, top, blocks, out);
}

} // namespace kv
