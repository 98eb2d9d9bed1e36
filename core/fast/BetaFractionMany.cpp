#include <algorithm>
#include <cmath>

#include "core/IncompleteBetaForms.h"
#include "core/fast/FastPath.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define KV_BETA_LANES 1
#endif

namespace kv::beta_forms {

void BetaSeriesManyScalar(const double xx[], int n, double pp, double qq, const double* inverse,
                          long long inverseCount, double out[]) {
    long long used = 0;
    for (int i = 0; i < n; ++i)
        out[i] = BetaSeries(xx[i], pp, qq, inverse, inverseCount, &used);
}

void BetaFractionManyScalar(const double x[], int n, double a, double b, double out[]) {
    long long used = 0;
    for (int i = 0; i < n; ++i)
        out[i] = BetaFraction(x[i], a, b, &used);
}

void LambdaBetaFractionManyScalar(double a, double b, const double x[], const double y[],
                                  const double lambda[], int n, double out[]) {
    for (int i = 0; i < n; ++i)
        out[i] = LambdaBetaFraction(a, b, x[i], y[i], lambda[i]);
}

void LegendreGammaFractionManyScalar(double a, const double x[], int n, int cap, double settle,
                                     double out[]) {
    for (int i = 0; i < n; ++i)
        out[i] = LegendreGammaFraction(a, x[i], cap, settle);
}

void PairGammaSeriesManyScalar(const double z[], const double s[], int n, double out[]) {
    for (int i = 0; i < n; ++i)
        out[i] = PairGammaSeries(z[i], s[i]);
}

void PairKSumManyScalar(const PairSumShapes& shapes, const double lambda[], const double start[],
                        const double power[], int n, double out[]) {
    for (int i = 0; i < n; ++i)
        out[i] = PairKSum(shapes, lambda[i], start[i], power[i]);
}

void PairMSumManyScalar(const PairSumShapes& shapes, const double z[], const double lambda[],
                        const double g[], const int top[], int n, double sum[], double m0[]) {
    for (int i = 0; i < n; ++i)
        sum[i] = PairMSum(shapes, z[i], lambda[i], g[i], top[i], &m0[i]);
}

#ifdef KV_BETA_LANES
// Compiled for AVX2 without FMA, so that no product is fused into a sum.
namespace {

// The parts of LambdaBetaFraction's steps that hold only the shapes and the
// step's number, formed as the one-value loop forms them, for the lanes of
// every width: step n, s, e, n (b - n) (w over x) and the first factor of
// alpha.
struct LambdaStep {
    double n, s, e, wPart, alphaPart;
};
class LambdaSteps {
public:
    LambdaSteps(double a, double b) : a_(a), b_(b), c0_(b / a), c1_(1 + 1 / a), s_(a + 1) {}
    LambdaStep Next() {
        n_ += 1;
        const double t = n_ / a_;
        const double wPart = n_ * (b_ - n_);
        const double e0 = a_ / s_;
        const double alphaPart = p_ * (p_ + c0_) * e0 * e0;
        const double e = (1 + t) / (c1_ + t + t);
        p_ = 1 + t;
        const LambdaStep step{n_, s_, e, wPart, alphaPart};
        s_ += 2;
        return step;
    }

private:
    double a_, b_, c0_, c1_, n_ = 0, p_ = 1, s_;
};

} // namespace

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
            const V evenNumerator = _mm256_set1_pd(dm * (b - dm)),
                    evenDenominator = _mm256_set1_pd((qam + m2) * (a + m2));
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
                const V ended =
                    _mm256_cmp_pd(_mm256_and_pd(_mm256_sub_pd(step, one), magnitude), small, _CMP_LT_OQ);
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

// LambdaBetaFraction in four lanes under AVX2, two vectors a group, each
// lane with its own x, y and lambda.  The parts of a step that hold only the
// shapes and the step's number (n, s, e and the first factor of alpha) are
// formed as scalars, as the one-value loop forms them; every lane then takes
// the one-value operations in the same order, and a lane that has ended
// keeps its r while the others run on.  An empty lane repeats the group's
// first value.
void LambdaBetaFractionAvx2(double a, double b, const double x[], const double y[], const double lambda[],
                            int n, double out[]) {
    const double c1 = 1 + 1 / a;
    const V one = _mm256_set1_pd(1.0), c1v = _mm256_set1_pd(c1), relative = _mm256_set1_pd(3e-16);
    const V magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    for (int first = 0; first < n; first += L) {
        const int filled = std::min(L, n - first);
        alignas(32) double xs[L], ys[L], ls[L], live[L] = {};
        for (int k = 0; k < L; ++k) {
            const int at = first + (k < filled ? k : 0);
            xs[k] = x[at];
            ys[k] = y[at];
            ls[k] = lambda[at];
            if (k < filled) live[k] = 1.0;
        }
        V xv[G], c[G], yp1[G], an[G], bn[G], anp1[G], bnp1[G], r[G], running[G];
        for (int v = 0; v < G; ++v) {
            running[v] = _mm256_cmp_pd(_mm256_load_pd(live + v * W), one, _CMP_EQ_OQ);
            xv[v] = _mm256_load_pd(xs + v * W);
            c[v] = _mm256_add_pd(one, _mm256_load_pd(ls + v * W));
            yp1[v] = _mm256_add_pd(_mm256_load_pd(ys + v * W), one);
            an[v] = _mm256_setzero_pd();
            bn[v] = one;
            anp1[v] = one;
            bnp1[v] = _mm256_div_pd(c[v], c1v);
            r[v] = _mm256_div_pd(c1v, c[v]);
        }
        LambdaSteps steps(a, b);
        for (long long step = 0; step < kBetaFractionCap; ++step) {
            const LambdaStep k = steps.Next();
            const V nv = _mm256_set1_pd(k.n), sv = _mm256_set1_pd(k.s), ev = _mm256_set1_pd(k.e),
                    wv = _mm256_set1_pd(k.wPart), alphaV = _mm256_set1_pd(k.alphaPart);
            int still = 0;
            for (int v = 0; v < G; ++v) {
                const V w = _mm256_mul_pd(wv, xv[v]);
                const V alpha = _mm256_mul_pd(alphaV, _mm256_mul_pd(w, xv[v]));
                const V beta =
                    _mm256_add_pd(_mm256_add_pd(nv, _mm256_div_pd(w, sv)),
                                  _mm256_mul_pd(ev, _mm256_add_pd(c[v], _mm256_mul_pd(nv, yp1[v]))));
                const V a1 = _mm256_add_pd(_mm256_mul_pd(alpha, an[v]), _mm256_mul_pd(beta, anp1[v]));
                const V b1 = _mm256_add_pd(_mm256_mul_pd(alpha, bn[v]), _mm256_mul_pd(beta, bnp1[v]));
                const V r1 = _mm256_div_pd(a1, b1);
                const V ended = _mm256_cmp_pd(_mm256_and_pd(_mm256_sub_pd(r1, r[v]), magnitude),
                                              _mm256_mul_pd(relative, r1), _CMP_LE_OQ);
                r[v] = _mm256_blendv_pd(r[v], r1, running[v]);
                running[v] = _mm256_andnot_pd(ended, running[v]);
                still |= _mm256_movemask_pd(running[v]);
                an[v] = _mm256_div_pd(anp1[v], b1);
                bn[v] = _mm256_div_pd(bnp1[v], b1);
                anp1[v] = r1;
                bnp1[v] = one;
            }
            if (still == 0) break;
        }
        alignas(32) double rs[L];
        for (int v = 0; v < G; ++v)
            _mm256_store_pd(rs + v * W, r[v]);
        for (int k = 0; k < filled; ++k)
            out[first + k] = rs[k];
    }
}

} // namespace
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f")
// No product fused into a sum (AVX-512F brings FMA with it): the build turns
// contraction off for the files of core/fast.
namespace {

// The lanes of vector v of a group that holds `filled` values, eight lanes a
// vector: the first filled - 8 v of them (none past the group's end).
__mmask8 LiveLanes(int filled, int v) {
    const int live = std::clamp(filled - v * 8, 0, 8);
    return static_cast<__mmask8>((1u << live) - 1u);
}

// A group's vectors, lane by lane, into out[0..filled).
template <int kVectors> void StoreGroup(const __m512d (&lanes)[kVectors], int filled, double out[]) {
    alignas(64) double values[kVectors * 8];
    for (int v = 0; v < kVectors; ++v)
        _mm512_store_pd(values + v * 8, lanes[v]);
    for (int k = 0; k < filled; ++k)
        out[k] = values[k];
}

// The fraction of BetaFractionAvx2 in eight lanes under AVX-512F, two
// vectors a group; every lane the one-value operations in the same order.
void BetaFractionAvx512(const double x[], int n, double a, double b, double out[]) {
    using Z = __m512d;
    constexpr int kWidth = 8, kVectors = 2, kGroup = kWidth * kVectors;
    const double qab = a + b, qap = a + 1, qam = a - 1;
    const Z one = _mm512_set1_pd(1.0), small = _mm512_set1_pd(1e-15),
            floor = _mm512_set1_pd(kBetaFractionFloor);
    const auto guard = [&](Z v) {
        return _mm512_mask_blend_pd(_mm512_cmp_pd_mask(_mm512_abs_pd(v), floor, _CMP_LT_OQ), v, floor);
    };
    for (int first = 0; first < n; first += kGroup) {
        const int filled = std::min(kGroup, n - first);
        // An empty lane holds x = 0: its steps are 1 and it has ended at once.
        alignas(64) double xs[kGroup] = {};
        for (int k = 0; k < filled; ++k)
            xs[k] = x[first + k];
        Z xv[kVectors], c[kVectors], d[kVectors], h[kVectors];
        __mmask8 running[kVectors];
        for (int v = 0; v < kVectors; ++v) {
            xv[v] = _mm512_load_pd(xs + v * kWidth);
            running[v] = LiveLanes(filled, v);
            c[v] = one;
            d[v] = _mm512_div_pd(
                one, guard(_mm512_sub_pd(one, _mm512_div_pd(_mm512_mul_pd(_mm512_set1_pd(qab), xv[v]),
                                                            _mm512_set1_pd(qap)))));
            h[v] = d[v];
        }
        for (long long m = 1; m <= kBetaFractionCap; ++m) {
            const double dm = static_cast<double>(m), m2 = 2 * dm;
            const Z evenNumerator = _mm512_set1_pd(dm * (b - dm)),
                    evenDenominator = _mm512_set1_pd((qam + m2) * (a + m2));
            const Z oddNumerator = _mm512_set1_pd(-(a + dm) * (qab + dm)),
                    oddDenominator = _mm512_set1_pd((a + m2) * (qap + m2));
            unsigned still = 0;
#pragma GCC unroll 2
            for (int v = 0; v < kVectors; ++v) {
                const Z even = _mm512_div_pd(_mm512_mul_pd(evenNumerator, xv[v]), evenDenominator);
                d[v] = _mm512_div_pd(one, guard(_mm512_add_pd(one, _mm512_mul_pd(even, d[v]))));
                c[v] = guard(_mm512_add_pd(one, _mm512_div_pd(even, c[v])));
                const Z h1 = _mm512_mul_pd(h[v], _mm512_mul_pd(d[v], c[v]));
                const Z odd = _mm512_div_pd(_mm512_mul_pd(oddNumerator, xv[v]), oddDenominator);
                d[v] = _mm512_div_pd(one, guard(_mm512_add_pd(one, _mm512_mul_pd(odd, d[v]))));
                c[v] = guard(_mm512_add_pd(one, _mm512_div_pd(odd, c[v])));
                const Z step = _mm512_mul_pd(d[v], c[v]);
                h[v] = _mm512_mask_mul_pd(h[v], running[v], h1, step);
                const __mmask8 ended =
                    _mm512_cmp_pd_mask(_mm512_abs_pd(_mm512_sub_pd(step, one)), small, _CMP_LT_OQ);
                running[v] = static_cast<__mmask8>(running[v] & ~ended);
                still |= running[v];
            }
            if (still == 0) break;
        }
        StoreGroup(h, filled, out + first);
    }
}

// The series of BetaSeries in eight lanes under AVX-512F, two vectors a
// group, as the fraction above takes its groups.  Every lane takes the
// one-value operations in the same order (no fused multiply-add: the build
// does not contract); the step count it, and with it ai = it + 1, qq - ai
// and the factor 1/(pp + ai), is shared, since a lane only ever stops.  The
// count ns is held as a double: it starts as an integer below 9e18 and falls
// by one a step, exactly while it is below 2^53, and from above 2^53 it
// cannot reach 0 within the cap of steps, so its tests ns >= 0 and ns == 0
// come out as with the 64-bit count.
void BetaSeriesAvx512(const double xx[], int n, double pp, double qq, const double* inverse,
                      long long inverseCount, double out[]) {
    using Z = __m512d;
    constexpr int kWidth = 8, kVectors = 2, kGroup = kWidth * kVectors;
    const Z one = _mm512_set1_pd(1.0), zero = _mm512_setzero_pd();
    const Z tiny = _mm512_set1_pd(1e-99), relative = _mm512_set1_pd(kBetaSeriesEnd),
            nsCap = _mm512_set1_pd(9e18);
    const Z psqStart = _mm512_set1_pd(pp + qq), qqv = _mm512_set1_pd(qq);
    for (int first = 0; first < n; first += kGroup) {
        const int filled = std::min(kGroup, n - first);
        // An empty lane holds xx = 0 and has ended at once.
        alignas(64) double xs[kGroup] = {};
        for (int k = 0; k < filled; ++k)
            xs[k] = xx[first + k];
        Z xv[kVectors], rx[kVectors], ns[kVectors], psq[kVectors], term[kVectors], sum[kVectors];
        __mmask8 running[kVectors];
        for (int v = 0; v < kVectors; ++v) {
            xv[v] = _mm512_load_pd(xs + v * kWidth);
            running[v] = LiveLanes(filled, v);
            const Z cx = _mm512_sub_pd(one, xv[v]);
            psq[v] = psqStart;
            // floor (the masked form: the plain one reads an undefined source).
            const Z unrounded = _mm512_add_pd(qqv, _mm512_mul_pd(cx, psqStart));
            const Z nsStart = _mm512_mask_roundscale_pd(unrounded, 0xff, unrounded, _MM_FROUND_TO_NEG_INF);
            ns[v] = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(nsStart, nsCap, _CMP_LT_OQ), nsCap, nsStart);
            rx[v] = _mm512_div_pd(xv[v], cx);
            term[v] = one;
            sum[v] = one;
        }
        double ai = 1;
        for (long long it = 0; it < kBetaSeriesCap; ++it, ai += 1) {
            const bool multiply = it + 1 < inverseCount;
            const Z factor = _mm512_set1_pd(multiply ? inverse[it + 1] : pp + ai);
            const double finite = qq - ai;
            const Z finiteTemp = _mm512_set1_pd(finite);
            const bool finiteEnds = std::fabs(finite) < 1e-99;
            unsigned still = 0;
#pragma GCC unroll 2
            for (int v = 0; v < kVectors; ++v) {
                // The finite part while ns >= 0, the rest after.
                const __mmask8 inFinite = _mm512_cmp_pd_mask(ns[v], zero, _CMP_GE_OQ);
                const Z temp = _mm512_mask_blend_pd(inFinite, psq[v], finiteTemp);
                rx[v] = _mm512_mask_blend_pd(
                    static_cast<__mmask8>(inFinite & _mm512_cmp_pd_mask(ns[v], zero, _CMP_EQ_OQ)), rx[v],
                    xv[v]);
                const Z numerator = _mm512_mul_pd(rx[v], temp);
                const Z ratio =
                    multiply ? _mm512_mul_pd(numerator, factor) : _mm512_div_pd(numerator, factor);
                const Z stepped = _mm512_mul_pd(term[v], ratio);
                const Z next = _mm512_abs_pd(stepped);
                const __mmask8 stops = static_cast<__mmask8>(
                    _mm512_cmp_pd_mask(next, tiny, _CMP_LT_OQ) |
                    _mm512_cmp_pd_mask(next, _mm512_mul_pd(sum[v], relative), _CMP_LT_OQ));
                __mmask8 ok = static_cast<__mmask8>(running[v] & ~stops);
                if (finiteEnds) ok = static_cast<__mmask8>(ok & ~inFinite);
                term[v] = _mm512_mask_blend_pd(ok, term[v], stepped);
                sum[v] = _mm512_mask_add_pd(sum[v], ok, sum[v], stepped);
                ns[v] = _mm512_mask_sub_pd(ns[v], ok, ns[v], one);
                psq[v] = _mm512_mask_add_pd(psq[v], static_cast<__mmask8>(ok & ~inFinite), psq[v], one);
                running[v] = ok;
                still |= ok;
            }
            if (still == 0) break;
        }
        StoreGroup(sum, filled, out + first);
    }
}

// LambdaBetaFraction in eight lanes under AVX-512F, two vectors a group, as
// LambdaBetaFractionAvx2 takes them: the step's scalar parts formed once,
// every lane the one-value operations in the same order, a lane that has
// ended keeping its r.  An empty lane repeats the group's first value.
void LambdaBetaFractionAvx512(double a, double b, const double x[], const double y[], const double lambda[],
                              int n, double out[]) {
    using Z = __m512d;
    constexpr int kWidth = 8, kVectors = 2, kGroup = kWidth * kVectors;
    const double c1 = 1 + 1 / a;
    const Z one = _mm512_set1_pd(1.0), c1v = _mm512_set1_pd(c1), relative = _mm512_set1_pd(3e-16);
    for (int first = 0; first < n; first += kGroup) {
        const int filled = std::min(kGroup, n - first);
        alignas(64) double xs[kGroup], ys[kGroup], ls[kGroup];
        for (int k = 0; k < kGroup; ++k) {
            const int at = first + (k < filled ? k : 0);
            xs[k] = x[at];
            ys[k] = y[at];
            ls[k] = lambda[at];
        }
        Z xv[kVectors], c[kVectors], yp1[kVectors], an[kVectors], bn[kVectors], anp1[kVectors],
            bnp1[kVectors], r[kVectors];
        __mmask8 running[kVectors];
        for (int v = 0; v < kVectors; ++v) {
            running[v] = LiveLanes(filled, v);
            xv[v] = _mm512_load_pd(xs + v * kWidth);
            c[v] = _mm512_add_pd(one, _mm512_load_pd(ls + v * kWidth));
            yp1[v] = _mm512_add_pd(_mm512_load_pd(ys + v * kWidth), one);
            an[v] = _mm512_setzero_pd();
            bn[v] = one;
            anp1[v] = one;
            bnp1[v] = _mm512_div_pd(c[v], c1v);
            r[v] = _mm512_div_pd(c1v, c[v]);
        }
        LambdaSteps steps(a, b);
        for (long long step = 0; step < kBetaFractionCap; ++step) {
            const LambdaStep k = steps.Next();
            const Z nv = _mm512_set1_pd(k.n), sv = _mm512_set1_pd(k.s), ev = _mm512_set1_pd(k.e),
                    wv = _mm512_set1_pd(k.wPart), alphaV = _mm512_set1_pd(k.alphaPart);
            unsigned still = 0;
#pragma GCC unroll 2
            for (int v = 0; v < kVectors; ++v) {
                const Z w = _mm512_mul_pd(wv, xv[v]);
                const Z alpha = _mm512_mul_pd(alphaV, _mm512_mul_pd(w, xv[v]));
                const Z beta =
                    _mm512_add_pd(_mm512_add_pd(nv, _mm512_div_pd(w, sv)),
                                  _mm512_mul_pd(ev, _mm512_add_pd(c[v], _mm512_mul_pd(nv, yp1[v]))));
                const Z a1 = _mm512_add_pd(_mm512_mul_pd(alpha, an[v]), _mm512_mul_pd(beta, anp1[v]));
                const Z b1 = _mm512_add_pd(_mm512_mul_pd(alpha, bn[v]), _mm512_mul_pd(beta, bnp1[v]));
                const Z r1 = _mm512_div_pd(a1, b1);
                const __mmask8 ended = _mm512_cmp_pd_mask(_mm512_abs_pd(_mm512_sub_pd(r1, r[v])),
                                                          _mm512_mul_pd(relative, r1), _CMP_LE_OQ);
                r[v] = _mm512_mask_blend_pd(running[v], r[v], r1);
                running[v] = static_cast<__mmask8>(running[v] & ~ended);
                still |= running[v];
                an[v] = _mm512_div_pd(anp1[v], b1);
                bn[v] = _mm512_div_pd(bnp1[v], b1);
                anp1[v] = r1;
                bnp1[v] = one;
            }
            if (still == 0) break;
        }
        StoreGroup(r, filled, out + first);
    }
}

// Legendre's fraction of LegendreGammaFraction in eight lanes under
// AVX-512F, two vectors a group, as the beta fraction above takes its
// groups: every lane the one-value operations in the same order, a lane that
// has ended keeping its h while the others run on.  An empty lane repeats
// the group's first value.
void LegendreGammaFractionAvx512(double a, const double x[], int n, int cap, double settle, double out[]) {
    using Z = __m512d;
    constexpr int kWidth = 8, kVectors = 2, kGroup = kWidth * kVectors;
    constexpr double kFloor = 1e-300;
    const Z one = _mm512_set1_pd(1.0), two = _mm512_set1_pd(2.0), floor = _mm512_set1_pd(kFloor),
            settleV = _mm512_set1_pd(settle), av = _mm512_set1_pd(a);
    const auto guard = [&](Z v) {
        return _mm512_mask_blend_pd(_mm512_cmp_pd_mask(_mm512_abs_pd(v), floor, _CMP_LT_OQ), v, floor);
    };
    for (int first = 0; first < n; first += kGroup) {
        const int filled = std::min(kGroup, n - first);
        alignas(64) double xs[kGroup];
        for (int k = 0; k < kGroup; ++k)
            xs[k] = x[first + (k < filled ? k : 0)];
        Z b[kVectors], c[kVectors], d[kVectors], h[kVectors];
        __mmask8 running[kVectors];
        for (int v = 0; v < kVectors; ++v) {
            running[v] = LiveLanes(filled, v);
            b[v] = _mm512_sub_pd(_mm512_add_pd(_mm512_load_pd(xs + v * kWidth), one), av);
            c[v] = _mm512_set1_pd(1 / kFloor);
            d[v] = _mm512_div_pd(one, b[v]);
            h[v] = d[v];
        }
        for (int i = 1; i < cap; ++i) {
            const Z an = _mm512_set1_pd(-i * (i - a));
            unsigned still = 0;
#pragma GCC unroll 2
            for (int v = 0; v < kVectors; ++v) {
                b[v] = _mm512_add_pd(b[v], two);
                d[v] = guard(_mm512_add_pd(_mm512_mul_pd(an, d[v]), b[v]));
                c[v] = guard(_mm512_add_pd(b[v], _mm512_div_pd(an, c[v])));
                d[v] = _mm512_div_pd(one, d[v]);
                const Z step = _mm512_mul_pd(d[v], c[v]);
                h[v] = _mm512_mask_mul_pd(h[v], running[v], h[v], step);
                const __mmask8 ended =
                    _mm512_cmp_pd_mask(_mm512_abs_pd(_mm512_sub_pd(step, one)), settleV, _CMP_LE_OQ);
                running[v] = static_cast<__mmask8>(running[v] & ~ended);
                still |= running[v];
            }
            if (still == 0) break;
        }
        StoreGroup(h, filled, out + first);
    }
}

// The series of PairGammaSeries in eight lanes under AVX-512F, two vectors
// a group, each lane with its own shape s: the one-value operations in the
// same order, a lane that has ended keeping its sum.  An empty lane repeats
// the group's first value.
void PairGammaSeriesAvx512(const double z[], const double s[], int n, double out[]) {
    using Z = __m512d;
    constexpr int kWidth = 8, kVectors = 2, kGroup = kWidth * kVectors;
    const Z one = _mm512_set1_pd(1.0), relative = _mm512_set1_pd(1e-17);
    for (int first = 0; first < n; first += kGroup) {
        const int filled = std::min(kGroup, n - first);
        alignas(64) double zs[kGroup], ss[kGroup];
        for (int k = 0; k < kGroup; ++k) {
            zs[k] = z[first + (k < filled ? k : 0)];
            ss[k] = s[first + (k < filled ? k : 0)];
        }
        Z zv[kVectors], sv[kVectors], term[kVectors], sum[kVectors];
        __mmask8 running[kVectors];
        for (int v = 0; v < kVectors; ++v) {
            running[v] = LiveLanes(filled, v);
            zv[v] = _mm512_load_pd(zs + v * kWidth);
            sv[v] = _mm512_load_pd(ss + v * kWidth);
            term[v] = _mm512_div_pd(one, sv[v]);
            sum[v] = term[v];
        }
        for (int k = 1; k < kPairSeriesCap; ++k) {
            const Z kk = _mm512_set1_pd(k);
            unsigned still = 0;
#pragma GCC unroll 2
            for (int v = 0; v < kVectors; ++v) {
                const Z stepped = _mm512_mul_pd(term[v], _mm512_div_pd(zv[v], _mm512_add_pd(sv[v], kk)));
                const Z next = _mm512_add_pd(sum[v], stepped);
                term[v] = _mm512_mask_blend_pd(running[v], term[v], stepped);
                sum[v] = _mm512_mask_blend_pd(running[v], sum[v], next);
                const __mmask8 ended = _mm512_cmp_pd_mask(
                    _mm512_abs_pd(stepped), _mm512_mul_pd(relative, _mm512_abs_pd(next)), _CMP_LE_OQ);
                running[v] = static_cast<__mmask8>(running[v] & ~ended);
                still |= running[v];
            }
            if (still == 0) break;
        }
        StoreGroup(sum, filled, out + first);
    }
}

// PairKSum in eight lanes under AVX-512F: the one-value operations in the
// same order, a lane that has ended keeping its sum (its K and power run on
// unused).  An empty lane repeats the group's first value.
void PairKSumAvx512(const PairSumShapes& shapes, const double lambda[], const double start[],
                    const double power[], int n, double out[]) {
    using Z = __m512d;
    constexpr int kWidth = 8;
    const Z inverseNu = _mm512_set1_pd(shapes.inverseNu), relative = _mm512_set1_pd(1e-17);
    for (int first = 0; first < n; first += kWidth) {
        const int filled = std::min(kWidth, n - first);
        alignas(64) double ls[kWidth], ks[kWidth], ps[kWidth];
        for (int k = 0; k < kWidth; ++k) {
            const int at = first + (k < filled ? k : 0);
            ls[k] = lambda[at];
            ks[k] = start[at];
            ps[k] = power[at];
        }
        const Z lv = _mm512_load_pd(ls);
        Z kk = _mm512_load_pd(ks), pw = _mm512_load_pd(ps), sum = kk;
        auto running = static_cast<__mmask8>((1u << filled) - 1u);
        for (int m = 1; m < kPairSumTerms && running; ++m) {
            for (int j = 2 * m - 2; j < 2 * m; ++j) {
                kk = _mm512_mul_pd(_mm512_add_pd(_mm512_mul_pd(_mm512_set1_pd(shapes.B + j), kk), pw),
                                   inverseNu);
                pw = _mm512_mul_pd(pw, lv);
            }
            const Z term = _mm512_mul_pd(_mm512_set1_pd(shapes.c[m]), kk);
            const Z next = _mm512_add_pd(sum, term);
            sum = _mm512_mask_blend_pd(running, sum, next);
            const __mmask8 ended = _mm512_cmp_pd_mask(
                _mm512_abs_pd(term), _mm512_mul_pd(relative, _mm512_abs_pd(next)), _CMP_LE_OQ);
            running = static_cast<__mmask8>(running & ~ended);
        }
        alignas(64) double sums[kWidth];
        _mm512_store_pd(sums, sum);
        for (int k = 0; k < filled; ++k)
            out[first + k] = sums[k];
    }
}

// PairMSum in eight lanes under AVX-512F, each lane with its own top: the
// downward steps of a lane start at its top (its M there the series' g), its
// sum takes the terms up to its top; the one-value operations in the same
// order.  An empty lane repeats the group's first value.
void PairMSumAvx512(const PairSumShapes& shapes, const double z[], const double lambda[], const double g[],
                    const int top[], int n, double sum[], double m0[]) {
    using Z = __m512d;
    constexpr int kWidth = 8;
    const Z one = _mm512_set1_pd(1.0), relative = _mm512_set1_pd(1e-17);
    for (int first = 0; first < n; first += kWidth) {
        const int filled = std::min(kWidth, n - first);
        alignas(64) double zs[kWidth], ls[kWidth], gs[kWidth], ts[kWidth];
        int highest = 0;
        for (int k = 0; k < kWidth; ++k) {
            const int at = first + (k < filled ? k : 0);
            zs[k] = z[at];
            ls[k] = lambda[at];
            gs[k] = g[at];
            ts[k] = top[at];
            highest = std::max(highest, top[at]);
        }
        const Z zv = _mm512_load_pd(zs), lv = _mm512_load_pd(ls), tv = _mm512_load_pd(ts);
        Z m[kPairSumTerms];
        Z s = _mm512_load_pd(gs);
        m[highest] = s;
        for (int k = highest; k > 0; --k) {
            const __mmask8 active = _mm512_cmp_pd_mask(_mm512_set1_pd(k), tv, _CMP_LE_OQ);
            Z t = _mm512_mul_pd(_mm512_add_pd(one, _mm512_mul_pd(zv, s)),
                                _mm512_set1_pd(shapes.inverse[2 * k - 1]));
            t = _mm512_mul_pd(_mm512_add_pd(one, _mm512_mul_pd(zv, t)),
                              _mm512_set1_pd(shapes.inverse[2 * k - 2]));
            s = _mm512_mask_blend_pd(active, s, t);
            m[k - 1] = s;
        }
        Z lowerSum = m[0], lambda2n = one;
        const Z lambda2 = _mm512_mul_pd(lv, lv);
        auto running = static_cast<__mmask8>((1u << filled) - 1u);
        for (int k = 1; k <= highest; ++k) {
            running = static_cast<__mmask8>(running & _mm512_cmp_pd_mask(_mm512_set1_pd(k), tv, _CMP_LE_OQ));
            if (!running) break;
            lambda2n = _mm512_mul_pd(lambda2n, lambda2);
            const Z term = _mm512_mul_pd(_mm512_mul_pd(_mm512_set1_pd(shapes.c[k]), lambda2n), m[k]);
            const Z next = _mm512_add_pd(lowerSum, term);
            lowerSum = _mm512_mask_blend_pd(running, lowerSum, next);
            const __mmask8 ended = _mm512_cmp_pd_mask(
                _mm512_abs_pd(term), _mm512_mul_pd(relative, _mm512_abs_pd(next)), _CMP_LE_OQ);
            running = static_cast<__mmask8>(running & ~ended);
        }
        alignas(64) double sums[kWidth], firsts[kWidth];
        _mm512_store_pd(sums, lowerSum);
        _mm512_store_pd(firsts, m[0]);
        for (int k = 0; k < filled; ++k) {
            sum[first + k] = sums[k];
            m0[first + k] = firsts[k];
        }
    }
}

} // namespace
#pragma GCC pop_options
#endif

void BetaSeriesMany(const double xx[], int n, double pp, double qq, const double* inverse,
                    long long inverseCount, double out[]) {
#ifdef KV_BETA_LANES
    if (UseAvx512f()) return BetaSeriesAvx512(xx, n, pp, qq, inverse, inverseCount, out);
#endif
    BetaSeriesManyScalar(xx, n, pp, qq, inverse, inverseCount, out);
}

void BetaFractionMany(const double x[], int n, double a, double b, double out[]) {
#ifdef KV_BETA_LANES
    if (UseAvx512f()) return BetaFractionAvx512(x, n, a, b, out);
    if (UseAvx2()) return BetaFractionAvx2(x, n, a, b, out);
#endif
    BetaFractionManyScalar(x, n, a, b, out);
}

int LambdaBetaFractionManyOfWidth([[maybe_unused]] int width, double a, double b, const double x[],
                                  const double y[], const double lambda[], int n, double out[]) {
#ifdef KV_BETA_LANES
    if (width == 8 && UseAvx512f()) {
        LambdaBetaFractionAvx512(a, b, x, y, lambda, n, out);
        return 8;
    }
    if (width == 4 && UseAvx2()) {
        LambdaBetaFractionAvx2(a, b, x, y, lambda, n, out);
        return 4;
    }
#endif
    LambdaBetaFractionManyScalar(a, b, x, y, lambda, n, out);
    return 1;
}

void LambdaBetaFractionMany(double a, double b, const double x[], const double y[], const double lambda[],
                            int n, double out[]) {
    LambdaBetaFractionManyOfWidth(UseAvx512f() ? 8 : 4, a, b, x, y, lambda, n, out);
}

void LegendreGammaFractionMany(double a, const double x[], int n, int cap, double settle, double out[]) {
#ifdef KV_BETA_LANES
    if (UseAvx512f()) return LegendreGammaFractionAvx512(a, x, n, cap, settle, out);
#endif
    LegendreGammaFractionManyScalar(a, x, n, cap, settle, out);
}

void PairGammaSeriesMany(const double z[], const double s[], int n, double out[]) {
#ifdef KV_BETA_LANES
    if (UseAvx512f()) return PairGammaSeriesAvx512(z, s, n, out);
#endif
    PairGammaSeriesManyScalar(z, s, n, out);
}

void PairKSumMany(const PairSumShapes& shapes, const double lambda[], const double start[],
                  const double power[], int n, double out[]) {
#ifdef KV_BETA_LANES
    if (UseAvx512f()) return PairKSumAvx512(shapes, lambda, start, power, n, out);
#endif
    PairKSumManyScalar(shapes, lambda, start, power, n, out);
}

void PairMSumMany(const PairSumShapes& shapes, const double z[], const double lambda[], const double g[],
                  const int top[], int n, double sum[], double m0[]) {
#ifdef KV_BETA_LANES
    if (UseAvx512f()) return PairMSumAvx512(shapes, z, lambda, g, top, n, sum, m0);
#endif
    PairMSumManyScalar(shapes, z, lambda, g, top, n, sum, m0);
}

} // namespace kv::beta_forms
