#include "core/fast/PearsonLogs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KV_PEARSON_AVX2 1
#endif

#include "core/fast/FastPath.h"
#include "core/fast/LogMany.h"
#include "platform/Sentinels.h"

namespace kv {

namespace {

constexpr int kBlock = 256;

// The normal doubles LogMany is measured over.
bool Usable(double d) {
    return d >= std::numeric_limits<double>::min() && d <= std::numeric_limits<double>::max();
}

// The logarithm of an argument outside the usable range: std::log's for a
// subnormal and +inf, -227.95592 for 0 and below (NaN included).
double FlooredOutside(double d) {
    return d > 0.0 ? std::log(d) : -kExpLimit;
}

// Elements [from, to) of a block: z = (x - t)/b, and the arguments handed to
// the logarithms (1 where z or 1 + z is outside the usable range, so that
// LogMany sees only ordinary values; those lanes are replaced afterwards).
inline void StandardizeBlock(const double x[], int from, int to, double t, double b, double zb[],
                             double lzb[], double l1b[]) {
    for (int k = from; k < to; ++k) {
        const double z = (x[k] - t) / b;
        zb[k] = z;
        lzb[k] = Usable(z) ? z : 1.0;
        l1b[k] = Usable(1.0 + z) ? 1.0 + z : 1.0;
    }
}

} // namespace

PearsonLogSums PearsonLogSumsScalar(const double x[], int n, double t, double b, double y[], double lnY[],
                                    double lnOneMinusY[]) {
    double sa = 0.0, sc = 0.0, sg = 0.0, sh = 0.0;
    double zb[kBlock], lzb[kBlock], l1b[kBlock];
    for (int i0 = 0; i0 < n; i0 += kBlock) {
        const int m = std::min(kBlock, n - i0);
        StandardizeBlock(x + i0, 0, m, t, b, zb, lzb, l1b);
        LogMany(lzb, lzb, m);
        LogMany(l1b, l1b, m);
        for (int k = 0; k < m; ++k) {
            const double z = zb[k];
            const double lz = Usable(z) ? lzb[k] : FlooredOutside(z);
            const double l1 = Usable(1.0 + z) ? l1b[k] : FlooredOutside(1.0 + z);
            const double c = 1.0 / (1.0 + z);
            sa += z * c > 0.0 ? lz - l1 : -kExpLimit;
            sc += c > 0.0 ? -l1 : -kExpLimit;
            sg += lz;
            sh += l1;
            if (y) {
                const int i = i0 + k;
                y[i] = z > 0.0 ? z / (1.0 + z) : 0.0;
                lnY[i] = lz - l1;
                lnOneMinusY[i] = -l1;
            }
        }
    }
    return PearsonLogSums{sa, sc, sg, sh};
}

#ifdef KV_PEARSON_AVX2
namespace {

// (AVX2 without FMA: no product is fused into the sum or difference after
// it.)  Usable(d) as a mask: d >= the smallest normal double and d <=
// largest double, both ordered, so a NaN is not usable.
__attribute__((target("avx2"))) inline __m256d UsableMask(__m256d d) {
    return _mm256_and_pd(_mm256_cmp_pd(d, _mm256_set1_pd(std::numeric_limits<double>::min()), _CMP_GE_OQ),
                         _mm256_cmp_pd(d, _mm256_set1_pd(std::numeric_limits<double>::max()), _CMP_LE_OQ));
}

// The logarithm where d is not usable: d > 0 there means d = +inf, whose
// logarithm is d itself (a block with a subnormal z goes the scalar way).
__attribute__((target("avx2"))) inline __m256d FlooredOutsideLanes(__m256d d) {
    return _mm256_blendv_pd(_mm256_set1_pd(-kExpLimit), d, _mm256_cmp_pd(d, _mm256_setzero_pd(), _CMP_GT_OQ));
}

// Whether a lane holds a subnormal positive d.
__attribute__((target("avx2"))) inline __m256d SubnormalMask(__m256d d) {
    return _mm256_and_pd(_mm256_cmp_pd(d, _mm256_setzero_pd(), _CMP_GT_OQ),
                         _mm256_cmp_pd(d, _mm256_set1_pd(std::numeric_limits<double>::min()), _CMP_LT_OQ));
}

__attribute__((target("avx2"))) PearsonLogSums PearsonLogSumsAvx2(const double x[], int n, double t, double b,
                                                                  double y[], double lnY[],
                                                                  double lnOneMinusY[]) {
    double sa = 0.0, sc = 0.0, sg = 0.0, sh = 0.0;
    alignas(32) double zb[kBlock], lzb[kBlock], l1b[kBlock], ta[kBlock], tc[kBlock];
    const __m256d vt = _mm256_set1_pd(t), vb = _mm256_set1_pd(b), one = _mm256_set1_pd(1.0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d floor = _mm256_set1_pd(-kExpLimit);
    for (int i0 = 0; i0 < n; i0 += kBlock) {
        const int m = std::min(kBlock, n - i0);
        int whole = m / 4 * 4;
        __m256d subnormal = zero;
        for (int k = 0; k < whole; k += 4) {
            const __m256d z = _mm256_div_pd(_mm256_sub_pd(_mm256_loadu_pd(x + i0 + k), vt), vb);
            const __m256d z1 = _mm256_add_pd(one, z);
            _mm256_store_pd(zb + k, z);
            _mm256_store_pd(lzb + k, _mm256_blendv_pd(one, z, UsableMask(z)));
            _mm256_store_pd(l1b + k, _mm256_blendv_pd(one, z1, UsableMask(z1)));
            subnormal = _mm256_or_pd(subnormal, SubnormalMask(z));
        }
        StandardizeBlock(x + i0, whole, m, t, b, zb, lzb, l1b);
        LogMany(lzb, lzb, m);
        LogMany(l1b, l1b, m);
        // A subnormal z (whose logarithm std::log gives, the lanes' not)
        // sends the whole block through the scalar definition below.
        if (_mm256_movemask_pd(subnormal) != 0) whole = 0;
        for (int k = 0; k < whole; k += 4) {
            const __m256d z = _mm256_load_pd(zb + k);
            const __m256d z1 = _mm256_add_pd(one, z);
            const __m256d lz =
                _mm256_blendv_pd(FlooredOutsideLanes(z), _mm256_load_pd(lzb + k), UsableMask(z));
            const __m256d l1 =
                _mm256_blendv_pd(FlooredOutsideLanes(z1), _mm256_load_pd(l1b + k), UsableMask(z1));
            const __m256d c = _mm256_div_pd(one, z1);
            const __m256d lnYv = _mm256_sub_pd(lz, l1);
            // (-l1 by its sign bit, as the scalar negation: -0 for ln 1.)
            const __m256d minusL1 = _mm256_xor_pd(l1, _mm256_set1_pd(-0.0));
            _mm256_store_pd(
                ta + k, _mm256_blendv_pd(floor, lnYv, _mm256_cmp_pd(_mm256_mul_pd(z, c), zero, _CMP_GT_OQ)));
            _mm256_store_pd(tc + k, _mm256_blendv_pd(floor, minusL1, _mm256_cmp_pd(c, zero, _CMP_GT_OQ)));
            _mm256_store_pd(lzb + k, lz);
            _mm256_store_pd(l1b + k, l1);
            if (y) {
                const int i = i0 + k;
                _mm256_storeu_pd(
                    y + i, _mm256_blendv_pd(zero, _mm256_div_pd(z, z1), _mm256_cmp_pd(z, zero, _CMP_GT_OQ)));
                _mm256_storeu_pd(lnY + i, lnYv);
                _mm256_storeu_pd(lnOneMinusY + i, minusL1);
            }
        }
        for (int k = whole; k < m; ++k) {
            const double z = zb[k];
            const double lz = Usable(z) ? lzb[k] : FlooredOutside(z);
            const double l1 = Usable(1.0 + z) ? l1b[k] : FlooredOutside(1.0 + z);
            const double c = 1.0 / (1.0 + z);
            ta[k] = z * c > 0.0 ? lz - l1 : -kExpLimit;
            tc[k] = c > 0.0 ? -l1 : -kExpLimit;
            lzb[k] = lz;
            l1b[k] = l1;
            if (y) {
                const int i = i0 + k;
                y[i] = z > 0.0 ? z / (1.0 + z) : 0.0;
                lnY[i] = lz - l1;
                lnOneMinusY[i] = -l1;
            }
        }
        for (int k = 0; k < m; ++k) {
            sa += ta[k];
            sc += tc[k];
            sg += lzb[k];
            sh += l1b[k];
        }
    }
    return PearsonLogSums{sa, sc, sg, sh};
}

} // namespace
#endif

PearsonLogSums PearsonLogSumsMany(const double x[], int n, double t, double b, double y[], double lnY[],
                                  double lnOneMinusY[]) {
#ifdef KV_PEARSON_AVX2
    if (UseAvx2()) return PearsonLogSumsAvx2(x, n, t, b, y, lnY, lnOneMinusY);
#endif
    return PearsonLogSumsScalar(x, n, t, b, y, lnY, lnOneMinusY);
}

} // namespace kv
