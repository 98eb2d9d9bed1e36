#include "core/fast/CauchySums.h"

#include <cmath>

#include "core/fast/FastPath.h"

#if defined(__x86_64__) && defined(__GLIBC__)
#include <immintrin.h>
#define KV_CAUCHY_LANES 1
#endif

namespace kv {

namespace {

// The largest |u| whose u² + 1 stays below 1e99.
const double kSquareLimit = std::sqrt(1e99);

CauchySumsResult Total(const double a[4], const double t[4], const double s[4]) {
    return {(a[0] + a[1]) + (a[2] + a[3]), (t[0] + t[1]) + (t[2] + t[3]), (s[0] + s[1]) + (s[2] + s[3])};
}

// The terms of x[i] into lane i mod 4.
void AddValue(double x, int i, double location, double scale, double a[4], double t[4], double s[4]) {
    const double u = (x - location) / scale;
    const double au = std::fabs(u);
    const int lane = i & 3;
    if (au < kSquareLimit) a[lane] += 1 / (u * u + 1);
    if (au > 1e-99 && au < 1e99) {
        const double q = 1 / (au + 1 / au);
        t[lane] += u < 0 ? -q : q;
        s[lane] += q * q;
    }
}

} // namespace

CauchySumsResult CauchySumsScalar(const double x[], int n, double location, double scale) {
    double a[4] = {0.0, 0.0, 0.0, 0.0}, t[4] = {0.0, 0.0, 0.0, 0.0}, s[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < n; ++i)
        AddValue(x[i], i, location, scale, a, t, s);
    return Total(a, t, s);
}

#ifdef KV_CAUCHY_LANES
namespace {

// Lane j holds the values i = j mod 4; the last one to three values go
// through the scalar form into their lanes.  A masked term is +0: a adds only
// positive terms and t and s terms of at least 1e-99 in magnitude, so no
// partial sum is ever -0 and adding +0 leaves each as it is.  u < 0 takes
// -q by flipping q's sign, as the scalar form's negation does.
__attribute__((target("avx2"))) CauchySumsResult CauchySumsAvx2(const double x[], int n, double location,
                                                                double scale) {
    const __m256d loc = _mm256_set1_pd(location), sc = _mm256_set1_pd(scale), one = _mm256_set1_pd(1.0);
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    const __m256d squareLimit = _mm256_set1_pd(kSquareLimit), tiny = _mm256_set1_pd(1e-99),
                  huge = _mm256_set1_pd(1e99);
    __m256d a = _mm256_setzero_pd(), t = _mm256_setzero_pd(), s = _mm256_setzero_pd();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d u = _mm256_div_pd(_mm256_sub_pd(_mm256_loadu_pd(x + i), loc), sc);
        const __m256d au = _mm256_and_pd(u, magnitude);
        const __m256d inA = _mm256_cmp_pd(au, squareLimit, _CMP_LT_OQ);
        a = _mm256_add_pd(a, _mm256_and_pd(inA, _mm256_div_pd(one, _mm256_add_pd(_mm256_mul_pd(u, u), one))));
        const __m256d inT =
            _mm256_and_pd(_mm256_cmp_pd(au, tiny, _CMP_GT_OQ), _mm256_cmp_pd(au, huge, _CMP_LT_OQ));
        const __m256d q = _mm256_div_pd(one, _mm256_add_pd(au, _mm256_div_pd(one, au)));
        const __m256d negative = _mm256_cmp_pd(u, _mm256_setzero_pd(), _CMP_LT_OQ);
        const __m256d signedQ = _mm256_xor_pd(q, _mm256_andnot_pd(magnitude, negative));
        t = _mm256_add_pd(t, _mm256_and_pd(inT, signedQ));
        s = _mm256_add_pd(s, _mm256_and_pd(inT, _mm256_mul_pd(q, q)));
    }
    alignas(32) double pa[4], pt[4], ps[4];
    _mm256_store_pd(pa, a);
    _mm256_store_pd(pt, t);
    _mm256_store_pd(ps, s);
    // The scalar tail runs without the upper halves of the vector registers.
    _mm256_zeroupper();
    for (; i < n; ++i)
        AddValue(x[i], i, location, scale, pa, pt, ps);
    return Total(pa, pt, ps);
}

} // namespace
#endif

CauchySumsResult CauchySums(const double x[], int n, double location, double scale) {
#ifdef KV_CAUCHY_LANES
    if (UseAvx2()) return CauchySumsAvx2(x, n, location, scale);
#endif
    return CauchySumsScalar(x, n, location, scale);
}

} // namespace kv
