#include "core/fast/DfMeasureLanes.h"

#include "core/fast/FastPath.h"

#if defined(__x86_64__) && defined(__GLIBC__)
#include <immintrin.h>
// The lane helpers are always inlined into the AVX2 body, so passing a
// 32-byte vector by value changes the ABI of no call made.
#pragma GCC diagnostic ignored "-Wpsabi"
#define KV_DF_LANES 1
#endif

namespace kv {

namespace {

// One point of the scalar definition, into lane count mod 4.
void AddPoint(double half, double fm, double x, double rn, double lo, double span, bool withPP,
              DfMeasureSums& s) {
    const auto lane = static_cast<int>(s.count & 3);
    const double fe = half / rn;
    const double d = fm - fe;
    s.largest[lane] = std::max(s.largest[lane], d);
    s.mostNegative[lane] = std::min(s.mostNegative[lane], d);
    s.relative[lane] += std::fabs(d) / fe;
    if (s.count > 0) s.area[lane] += (x - s.x) * PairTerm(s.d, d);
    double u = 0.0, w = 0.0;
    if (withPP) {
        u = (fe - lo) / span;
        w = u - (fm - lo) / span;
        s.pp[lane] += s.count > 0 ? DiscrepancyStep(s.u, s.w, u, w) : (w > 0.0 ? w * w : 0.0);
    }
    s.x = x;
    s.d = d;
    s.u = u;
    s.w = w;
    ++s.count;
}

} // namespace

void DfMeasuresManyScalar(const double half[], const double fm[], const double xs[], int m, double rn,
                          double lo, double span, bool withPP, DfMeasureSums& s) {
    for (int i = 0; i < m; ++i)
        AddPoint(half[i], fm[i], xs[i], rn, lo, span, withPP, s);
}

#ifdef KV_DF_LANES
namespace {

// The lanes' previous points: (p3, c0, c1, c2) from the current vector c and
// the one before it p.
__attribute__((target("avx2"), always_inline)) inline __m256d Previous(__m256d current, __m256d before) {
    return _mm256_blend_pd(_mm256_permute4x64_pd(current, 0x90), _mm256_permute4x64_pd(before, 0xFF), 0x1);
}

// PairTerm in four lanes: where a b < 0 the quotient, as the scalar form
// takes it (formed only when some lane needs it: the sign changes rarely).
__attribute__((target("avx2"), always_inline)) inline __m256d PairTerms(__m256d a, __m256d b,
                                                                        __m256d magnitude) {
    const __m256d s = _mm256_add_pd(_mm256_and_pd(a, magnitude), _mm256_and_pd(b, magnitude));
    const __m256d changes = _mm256_cmp_pd(_mm256_mul_pd(a, b), _mm256_setzero_pd(), _CMP_LT_OQ);
    if (_mm256_movemask_pd(changes) == 0) return s;
    const __m256d q = _mm256_div_pd(_mm256_add_pd(_mm256_mul_pd(a, a), _mm256_mul_pd(b, b)), s);
    return _mm256_blendv_pd(s, q, changes);
}

// Lane j holds the points g = j mod 4: the points before the first multiple
// of four (and the very first, which has no neighbour before it) and the
// last one to three run through the scalar form.  max_pd(d, m) is d > m ? d : m,
// which keeps m for a NaN d as std::max(m, d) does; min_pd likewise; and
// max_pd(1e-84, u') is std::max(u', 1e-84) for every u', NaN included.
__attribute__((target("avx2"))) void DfMeasuresAvx2(const double half[], const double fm[], const double xs[],
                                                    int m, double rn, double lo, double span, bool withPP,
                                                    DfMeasureSums& s) {
    int i = 0;
    for (; i < m && (s.count == 0 || (s.count & 3) != 0); ++i)
        AddPoint(half[i], fm[i], xs[i], rn, lo, span, withPP, s);
    if (m - i < 4) {
        DfMeasuresManyScalar(half + i, fm + i, xs + i, m - i, rn, lo, span, withPP, s);
        return;
    }
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    const __m256d r = _mm256_set1_pd(rn), l = _mm256_set1_pd(lo), sp = _mm256_set1_pd(span);
    const __m256d floorU = _mm256_set1_pd(1e-84), relativeStep = _mm256_set1_pd(1e-15);
    __m256d largest = _mm256_loadu_pd(s.largest), mostNegative = _mm256_loadu_pd(s.mostNegative);
    __m256d relative = _mm256_loadu_pd(s.relative), area = _mm256_loadu_pd(s.area),
            pp = _mm256_loadu_pd(s.pp);
    __m256d xBefore = _mm256_set1_pd(s.x), dBefore = _mm256_set1_pd(s.d);
    __m256d uBefore = _mm256_set1_pd(s.u), wBefore = _mm256_set1_pd(s.w);
    const int vectorStart = i;
    for (; i + 4 <= m; i += 4) {
        const __m256d f = _mm256_loadu_pd(fm + i);
        const __m256d fe = _mm256_div_pd(_mm256_loadu_pd(half + i), r);
        const __m256d d = _mm256_sub_pd(f, fe);
        largest = _mm256_max_pd(d, largest);
        mostNegative = _mm256_min_pd(d, mostNegative);
        relative = _mm256_add_pd(relative, _mm256_div_pd(_mm256_and_pd(d, magnitude), fe));
        const __m256d x = _mm256_loadu_pd(xs + i);
        area = _mm256_add_pd(area, _mm256_mul_pd(_mm256_sub_pd(x, Previous(x, xBefore)),
                                                 PairTerms(Previous(d, dBefore), d, magnitude)));
        xBefore = x;
        dBefore = d;
        if (withPP) {
            const __m256d u = _mm256_div_pd(_mm256_sub_pd(fe, l), sp);
            const __m256d w = _mm256_sub_pd(u, _mm256_div_pd(_mm256_sub_pd(f, l), sp));
            const __m256d uPrev = Previous(u, uBefore);
            const __m256d du = _mm256_sub_pd(u, uPrev);
            const __m256d counts =
                _mm256_cmp_pd(du, _mm256_mul_pd(relativeStep, _mm256_max_pd(floorU, uPrev)), _CMP_GT_OQ);
            pp = _mm256_add_pd(
                pp, _mm256_and_pd(counts, _mm256_mul_pd(du, PairTerms(Previous(w, wBefore), w, magnitude))));
            uBefore = u;
            wBefore = w;
        }
    }
    _mm256_storeu_pd(s.largest, largest);
    _mm256_storeu_pd(s.mostNegative, mostNegative);
    _mm256_storeu_pd(s.relative, relative);
    _mm256_storeu_pd(s.area, area);
    _mm256_storeu_pd(s.pp, pp);
    alignas(32) double last[4];
    _mm256_store_pd(last, xBefore);
    s.x = last[3];
    _mm256_store_pd(last, dBefore);
    s.d = last[3];
    _mm256_store_pd(last, uBefore);
    s.u = withPP ? last[3] : 0.0;
    _mm256_store_pd(last, wBefore);
    s.w = withPP ? last[3] : 0.0;
    s.count += i - vectorStart;
    // The scalar code after this runs without the upper halves of the vector
    // registers: a call the compiler turns into a jump would leave them set,
    // which slows every later scalar SSE instruction of the process.
    _mm256_zeroupper();
    DfMeasuresManyScalar(half + i, fm + i, xs + i, m - i, rn, lo, span, withPP, s);
}

} // namespace
#endif

void DfMeasuresMany(const double half[], const double fm[], const double xs[], int m, double rn, double lo,
                    double span, bool withPP, DfMeasureSums& s) {
#ifdef KV_DF_LANES
    if (UseAvx2()) return DfMeasuresAvx2(half, fm, xs, m, rn, lo, span, withPP, s);
#endif
    DfMeasuresManyScalar(half, fm, xs, m, rn, lo, span, withPP, s);
}

} // namespace kv
