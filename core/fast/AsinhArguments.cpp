/*
 * Turns data into y = asinh((x - xi)/lambda) in stages (an argument, its logarithm by LogMany,
 * then the sign) and reduces the y to sums, centred squares and slope sums; two further groups
 * give logarithms of 1 + e for distances from a threshold and the Normal distribution function of
 * gamma + delta y. The public entry points without Scalar in their names choose between an AVX2
 * body and the scalar definition by UseAvx2(). Both put value k of a sum into partial sum k mod 4
 * and add these as (0 + 1) + (2 + 3), so the order of additions does not depend on the path. The
 * profile routines share one array of 3n doubles, which the value pass fills and the slope pass
 * reads, so the value pass must run first.
 */
#include "core/fast/AsinhArguments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The AVX2 bodies get their instruction set from a function attribute, so the rest of the file
// still runs on processors without it; UseAvx2() decides at run time.
#define KV_ASINH_AVX2 1
#endif

#include "core/DistributionFunctions.h"
#include "core/Solvers.h"
#include "core/fast/FastPath.h"
#include "core/fast/LogMany.h"

namespace kv {

namespace {

// Values per call of LogMany or NormalCdfMany, and the length of the stack buffers. It must stay a
// multiple of 4: value 257 is k = 1 of the second block, and k & 3 = 1 is then also 257 mod 4.
constexpr int kBlock = 256;
static_assert(kBlock % 4 == 0);

} // namespace

// Gives the number whose logarithm is |asinh v|, v = (x - xi)/lambda: |v| + sqrt(v^2 + 1), or |v|
// alone for huge v. For v = -0.75 it is 0.75 + 1.25 = 2, and ln 2 = asinh 0.75. The sign is lost
// here and comes back in AsinhFromLogs.
void AsinhArgumentsScalar(const double x[], double xi, double lambda, double out[], int n) {
    for (int k = 0; k < n; ++k)
        out[k] = ArcSinhArgument((x[k] - xi) / lambda);
}

// On entry y holds the logarithms of the arguments, on return the asinh values. Each v is formed
// again from x, so x, xi and lambda must be those the arguments were made with.
void AsinhFromLogs(const double x[], double xi, double lambda, double y[], int n) {
    for (int k = 0; k < n; ++k)
        y[k] = ArcSinhFromLog((x[k] - xi) / lambda, y[k]);
}

// AsinhFromLogs with each v = (x - xi)/lambda already formed.
void AsinhFromLogsOfArguments(const double v[], double y[], int n) {
    for (int k = 0; k < n; ++k)
        y[k] = ArcSinhFromLog(v[k], y[k]);
}

// Works block by block in a buffer of its own, so the sums need no array from the caller.
AsinhSums AsinhLogSumsScalar(const double x[], int n, double xi, double lambda, double y[]) {
    double yb[kBlock];
    double sy[4] = {0.0, 0.0, 0.0, 0.0}, sy2[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i0 = 0; i0 < n; i0 += kBlock) {
        const int m = std::min(kBlock, n - i0);
        AsinhArgumentsScalar(x + i0, xi, lambda, yb, m);
        LogMany(yb, yb, m);
        AsinhFromLogs(x + i0, xi, lambda, yb, m);
        // A null y asks for the sums alone.
        if (y) std::copy(yb, yb + m, y + i0);
        int k = 0;
        for (; k + 4 <= m; k += 4)
            for (int lane = 0; lane < 4; ++lane) {
                const double v = yb[k + lane];
                sy[lane] += v;
                sy2[lane] += v * v;
            }
        // Reached with values left only in the last block. With m = 6 the values k = 4 and 5 go to
        // partial sums 0 and 1, where a further group of four would have put them.
        for (; k < m; ++k) {
            const double v = yb[k];
            sy[k & 3] += v;
            sy2[k & 3] += v * v;
        }
    }
    return AsinhSums{(sy[0] + sy[1]) + (sy[2] + sy[3]), (sy2[0] + sy2[1]) + (sy2[2] + sy2[3])};
}

namespace {

// ln sqrt(v^2 + 1)'s argument: |v| from 2^500 on (v^2 would overflow).
double RootOnePlusSquare(double v) {
    const double a = std::fabs(v);
    // For such large |v| the 1 is far below the last bit of v^2, so |v| already is the rounded
    // root. A NaN fails the comparison and passes on through the square root.
    return a >= kArcSinhLarge ? a : std::sqrt(a * a + 1.0);
}

// c = 2^e mantissa with the mantissa in [1, 2), from the bits of c (c >= 1).
void SplitPower(double c, double* mantissa, std::int64_t* e) {
    std::uint64_t b = 0;
    std::memcpy(&b, &c, sizeof b);
    *e = static_cast<std::int64_t>(b >> 52) - 1023;
    // Keeps the 52 fraction bits and sets the exponent field to 1023, that of 1.0. For c = 5 =
    // 1.25 * 2^2 the field is 1025, so e = 2 and the mantissa is 1.25. A set sign bit would have
    // ended up in e, hence the condition c >= 1.
    b = (b & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull;
    std::memcpy(mantissa, &b, sizeof b);
}

// sum[j] += ln product[j] + exponent[j] ln 2, the four logarithms by LogMany:
// a block's ln c in lane j as the logarithm of the product of its c (at most
// 64 mantissas below 2, so no overflow), one logarithm in place of 64.
void AddLogsOfProducts(double product[4], const std::int64_t exponent[4], double sum[4]) {
    // product is overwritten with its logarithms. Roots 3 and 5 in one lane have the mantissas 1.5
    // and 1.25 and the exponents 1 and 2: the lane adds ln 1.875 + 3 ln 2 = ln 15.
    LogMany(product, product, 4);
    for (int j = 0; j < 4; ++j)
        sum[j] += product[j] + static_cast<double>(exponent[j]) * std::numbers::ln2;
}

// The second pass: the sums about the mean m of the y (AsinhProfile), each
// in four partial sums by k mod 4; the squares (the likelihood's value) and
// the four sums of its slope apart, each sum with the same operations in the
// same order either way.
double CentredSquaresScalar(int n, const double y[], double m) {
    double s[4] = {};
    for (int k = 0; k < n; ++k) {
        const double d = y[k] - m;
        s[k & 3] += d * d;
    }
    return (s[0] + s[1]) + (s[2] + s[3]);
}

// Value k's terms of the four slope sums, each into its partial sum k & 3,
// and the partial sums folded into p: the scalar definition's, which the
// vector form's last values take too.
void AddCentredSlopeTerms(double (&s)[4][4], int k, double y, double m, double v, double c) {
    // With c = sqrt(v^2 + 1), the derivative of asinh v is 1/c and that of ln c is v/c^2 = w/c. Up
    // to a common factor -1/lambda, d/c and d w are therefore half the slopes of the centred
    // squares in xi and in lambda, and w/c and w^2 the slopes of the sum of ln c. At v = 0.75, c
    // is 1.25, w is 0.6 and w/c is 0.48.
    const double w = v / c;
    const double d = y - m;
    s[0][k & 3] += d / c;
    s[1][k & 3] += d * w;
    s[2][k & 3] += w / c;
    s[3][k & 3] += w * w;
}

void FoldCentredSlopes(const double (&s)[4][4], AsinhProfile* p) {
    // The order of these fields must match the rows s[0] to s[3] that AddCentredSlopeTerms fills.
    // The other fields of p are left alone.
    double* const out[4] = {&p->centredOverRoot, &p->centredTimesSlope, &p->slopeOverRoot, &p->slopeSquares};
    for (int j = 0; j < 4; ++j)
        *out[j] = (s[j][0] + s[j][1]) + (s[j][2] + s[j][3]);
}

void CentredSlopesScalar(int n, const double y[], const double vs[], const double cs[], double m,
                         AsinhProfile* p) {
    double s[4][4] = {};
    for (int k = 0; k < n; ++k)
        AddCentredSlopeTerms(s, k, y[k], m, vs[k], cs[k]);
    FoldCentredSlopes(s, p);
}

} // namespace

// y must have room for 3n doubles: the asinh values go into the first n, each v into the next n
// and each c = sqrt(v^2 + 1) into the last n. The last two parts stay there for the slope pass.
AsinhProfile AsinhProfileValueSumsScalar(const double x[], int n, double xi, double lambda, double y[]) {
    double* const vs = y + n;
    // The product is formed in ptrdiff_t because 2n no longer fits an int from n = 2^30 on.
    double* const cs = y + 2 * static_cast<std::ptrdiff_t>(n);
    double sy[4] = {0.0, 0.0, 0.0, 0.0}, sl[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i0 = 0; i0 < n; i0 += kBlock) {
        const int m = std::min(kBlock, n - i0);
        double* const yb = y + i0;
        AsinhArgumentsScalar(x + i0, xi, lambda, yb, m);
        // Started afresh in every block, which bounds the number of factors in a lane. The
        // logarithms are then added to sl, which runs over the whole data set.
        double product[4] = {1.0, 1.0, 1.0, 1.0};
        std::int64_t exponent[4] = {0, 0, 0, 0};
        for (int k = 0; k < m; ++k) {
            double mantissa = 0.0;
            std::int64_t e = 0;
            const double v = (x[i0 + k] - xi) / lambda;
            // Kept because yb holds only the argument, from which the sign of v cannot be told;
            // AsinhFromLogsOfArguments needs it below.
            vs[i0 + k] = v;
            cs[i0 + k] = RootOnePlusSquare(v);
            SplitPower(cs[i0 + k], &mantissa, &e);
            product[k & 3] *= mantissa;
            exponent[k & 3] += e;
        }
        // yb changes its meaning in place: arguments until here, logarithms after this call, asinh
        // values after the next. The order of the steps cannot be changed.
        LogMany(yb, yb, m);
        AsinhFromLogsOfArguments(vs + i0, yb, m);
        AddLogsOfProducts(product, exponent, sl);
        for (int k = 0; k < m; ++k)
            sy[k & 3] += yb[k];
    }
    AsinhProfile p;
    p.sum = (sy[0] + sy[1]) + (sy[2] + sy[3]);
    p.logRoots = (sl[0] + sl[1]) + (sl[2] + sl[3]);
    // The mean is known only once all blocks are summed, so the squares take a second pass over y.
    // Without values there is no mean, and the pass is left out.
    if (n > 0) p.centredSquares = CentredSquaresScalar(n, y, p.sum / n);
    return p;
}

// Needs the 3n doubles of y and p->sum as the value pass left them for the same data and
// parameters. The mean is the same quotient as there, so each y - m is the same number in both
// passes.
void AsinhProfileSlopeSumsScalar(int n, const double y[], AsinhProfile* p) {
    if (n > 0) CentredSlopesScalar(n, y, y + n, y + 2 * static_cast<std::ptrdiff_t>(n), p->sum / n, p);
}

AsinhProfile AsinhProfileSumsScalar(const double x[], int n, double xi, double lambda, double y[]) {
    AsinhProfile p = AsinhProfileValueSumsScalar(x, n, xi, lambda, y);
    AsinhProfileSlopeSumsScalar(n, y, &p);
    return p;
}

// Distances are counted upwards from end for a positive side and downwards otherwise, in units of
// D. With end = 10, D = 4 and side = 1, x = 12 gives e = 0.5 and onePlus = 1.5. The addition of 1
// rounds off low digits of a small e, which ThresholdLogsScalar makes up for.
void ThresholdDistancesScalar(const double x[], int n, double end, int side, double D, double e[],
                              double onePlus[]) {
    for (int k = 0; k < n; ++k) {
        const double delta = side > 0 ? x[k] - end : end - x[k];
        e[k] = delta / D;
        onePlus[k] = 1.0 + e[k];
    }
}

// On entry z holds ln onePlus, on return ln(1 + e) with the digits that onePlus lost; e itself
// becomes e/(1 + e). For e = 0.5 the results are ln 1.5 and 1/3.
void ThresholdLogsScalar(double e[], const double onePlus[], double z[], int n) {
    for (int k = 0; k < n; ++k) {
        const double r = e[k], q = onePlus[k];
        // The factor is the true e over the e that survived in q. For e = 3e-16, q - 1 is 2.2e-16
        // and so is ln q; the factor 1.35 brings z back to 3e-16. Where q rounded to 1 the
        // quotient would divide by zero, and ln(1 + e) is e to double precision.
        z[k] = q != 1.0 ? z[k] * (r / (q - 1.0)) : r;
        e[k] = r / q;
    }
}

// With y = asinh((x - xi)/lambda) this is the Johnson SU distribution function at x. A block of y
// is read in full before its F is written, so F may be the same array as y.
void NormalCdfOfAffineScalar(const double y[], int n, double gamma, double delta, double F[]) {
    double z[kBlock];
    for (int i0 = 0; i0 < n; i0 += kBlock) {
        const int m = std::min(kBlock, n - i0);
        for (int k = 0; k < m; ++k)
            z[k] = gamma + delta * y[i0 + k];
        NormalCdfMany(z, F + i0, m);
    }
}

#ifdef KV_ASINH_AVX2
namespace {

// (Compiled for AVX2 without FMA, so that no product is fused into the sum
// that follows it.)
__attribute__((target("avx2"))) void AsinhArgumentsAvx2(const double x[], double xi, double lambda,
                                                        double out[], int n) {
    const __m256d vxi = _mm256_set1_pd(xi), vlambda = _mm256_set1_pd(lambda), one = _mm256_set1_pd(1.0);
    const __m256d sign = _mm256_set1_pd(-0.0), large = _mm256_set1_pd(kArcSinhLarge);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d v = _mm256_div_pd(_mm256_sub_pd(_mm256_loadu_pd(x + k), vxi), vlambda);
        // -0.0 has only its sign bit set, so andnot clears that bit and leaves |v|.
        const __m256d a = _mm256_andnot_pd(sign, v);
        const __m256d r = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(a, a), one));
        const __m256d big = _mm256_cmp_pd(a, large, _CMP_GE_OQ);
        // The root is formed in every lane, even where the square overflows; the blend then drops
        // it for |v|. The ordered comparison is false for a NaN, which therefore passes through a
        // + r.
        _mm256_storeu_pd(out + k, _mm256_blendv_pd(_mm256_add_pd(a, r), a, big));
    }
    // Takes the last n mod 4 values, all of them when n is below 4 and none when n is a multiple
    // of 4.
    AsinhArgumentsScalar(x + k, xi, lambda, out + k, n - k);
}

// AsinhFromLogsOfArguments four values at a time: ln 2 added from 2^500 on
// and the sign of v given, the scalar definition's operations lane by lane.
__attribute__((target("avx2"))) void AsinhFromLogsOfArgumentsAvx2(const double vs[], double y[], int n) {
    const __m256d sign = _mm256_set1_pd(-0.0), large = _mm256_set1_pd(kArcSinhLarge);
    const __m256d ln2 = _mm256_set1_pd(kArcSinhLn2), zero = _mm256_setzero_pd();
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d v = _mm256_loadu_pd(vs + k);
        const __m256d a = _mm256_andnot_pd(sign, v);
        const __m256d l = _mm256_loadu_pd(y + k);
        const __m256d big = _mm256_cmp_pd(a, large, _CMP_GE_OQ);
        // In the large lanes the argument was |v| where sqrt(v^2 + 1) would have added another
        // |v|, so the logarithm is short of ln(2|v|) by ln 2.
        const __m256d r = _mm256_blendv_pd(l, _mm256_add_pd(l, ln2), big);
        const __m256d negative = _mm256_cmp_pd(v, zero, _CMP_LT_OQ);
        // Since asinh is odd, flipping the sign bit of the result is enough where v is negative. A
        // v of -0.0 or NaN does not compare below zero, and its r is stored as it is.
        _mm256_storeu_pd(y + k, _mm256_xor_pd(r, _mm256_and_pd(negative, sign)));
    }
    AsinhFromLogsOfArguments(vs + k, y + k, n - k);
}

// Lane j of sum and squares is the scalar definition's partial sum j: the
// blocks hold whole groups of four, so value k of a block falls in lane
// k mod 4 there as well; the last one to three values of the data set go to
// their partial sums one by one, as in the scalar definition.
// AsinhArgumentsAvx2 that also keeps each v in vs[], for
// AsinhFromLogsOfArgumentsAvx2 (one division a value in place of two).
__attribute__((target("avx2"))) void AsinhArgumentsKeepingAvx2(const double x[], double xi, double lambda,
                                                               double out[], double vs[], int n) {
    const __m256d vxi = _mm256_set1_pd(xi), vlambda = _mm256_set1_pd(lambda), one = _mm256_set1_pd(1.0);
    const __m256d sign = _mm256_set1_pd(-0.0), large = _mm256_set1_pd(kArcSinhLarge);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d v = _mm256_div_pd(_mm256_sub_pd(_mm256_loadu_pd(x + k), vxi), vlambda);
        _mm256_storeu_pd(vs + k, v);
        const __m256d a = _mm256_andnot_pd(sign, v);
        const __m256d r = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(a, a), one));
        const __m256d big = _mm256_cmp_pd(a, large, _CMP_GE_OQ);
        _mm256_storeu_pd(out + k, _mm256_blendv_pd(_mm256_add_pd(a, r), a, big));
    }
    // The last values have a loop of their own because AsinhArgumentsScalar does not hand back v.
    for (; k < n; ++k) {
        vs[k] = (x[k] - xi) / lambda;
        out[k] = ArcSinhArgument(vs[k]);
    }
}

__attribute__((target("avx2"))) AsinhSums AsinhLogSumsAvx2(const double x[], int n, double xi, double lambda,
                                                           double y[]) {
    alignas(32) double own[kBlock];
    // One block long, since nothing after the block needs its v; the profile routines keep theirs
    // for the whole data set.
    alignas(32) double vs[kBlock];
    __m256d sum = _mm256_setzero_pd(), squares = _mm256_setzero_pd();
    alignas(32) double sy[4], sy2[4];
    for (int i0 = 0; i0 < n; i0 += kBlock) {
        const int m = std::min(kBlock, n - i0);
        // With y given, all stages work directly in the caller's array and nothing is copied;
        // otherwise each block overwrites the one before it.
        double* const yb = y ? y + i0 : own;
        AsinhArgumentsKeepingAvx2(x + i0, xi, lambda, yb, vs, m);
        LogMany(yb, yb, m);
        AsinhFromLogsOfArgumentsAvx2(vs, yb, m);
        int k = 0;
        for (; k + 4 <= m; k += 4) {
            const __m256d v = _mm256_loadu_pd(yb + k);
            sum = _mm256_add_pd(sum, v);
            squares = _mm256_add_pd(squares, _mm256_mul_pd(v, v));
        }
        // The lanes go out to memory for the single additions and are loaded again, so that the
        // code after the loop finds the totals in the vectors whether or not there was a
        // remainder.
        if (k < m) {
            _mm256_store_pd(sy, sum);
            _mm256_store_pd(sy2, squares);
            for (; k < m; ++k) {
                const double v = yb[k];
                sy[k & 3] += v;
                sy2[k & 3] += v * v;
            }
            sum = _mm256_load_pd(sy);
            squares = _mm256_load_pd(sy2);
        }
    }
    _mm256_store_pd(sy, sum);
    _mm256_store_pd(sy2, squares);
    return AsinhSums{(sy[0] + sy[1]) + (sy[2] + sy[3]), (sy2[0] + sy2[1]) + (sy2[2] + sy2[3])};
}

// AsinhArgumentsAvx2 that also multiplies each value's c = sqrt(v^2 + 1)
// (the square root it forms anyway), its mantissa into lane k mod 4 of
// product and its exponent into exponent, as the scalar definition.
__attribute__((target("avx2"))) void AsinhArgumentsAndRootsAvx2(const double x[], double xi, double lambda,
                                                                double out[], double vs[], double cs[],
                                                                double product[4], std::int64_t exponent[4],
                                                                int n) {
    const __m256d vxi = _mm256_set1_pd(xi), vlambda = _mm256_set1_pd(lambda), one = _mm256_set1_pd(1.0);
    const __m256d sign = _mm256_set1_pd(-0.0), large = _mm256_set1_pd(kArcSinhLarge);
    const __m256i mantissaBits = _mm256_set1_epi64x(0x000FFFFFFFFFFFFFll);
    const __m256i oneBits = _mm256_set1_epi64x(0x3FF0000000000000ll), bias = _mm256_set1_epi64x(1023);
    __m256d p = _mm256_set1_pd(1.0);
    __m256i e = _mm256_setzero_si256();
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d v = _mm256_div_pd(_mm256_sub_pd(_mm256_loadu_pd(x + k), vxi), vlambda);
        const __m256d a = _mm256_andnot_pd(sign, v);
        const __m256d r = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(a, a), one));
        const __m256d big = _mm256_cmp_pd(a, large, _CMP_GE_OQ);
        _mm256_storeu_pd(out + k, _mm256_blendv_pd(_mm256_add_pd(a, r), a, big));
        // The same choice as in RootOnePlusSquare, made with the r and the comparison already at
        // hand, so the root costs no second square root.
        const __m256d cd = _mm256_blendv_pd(r, a, big);
        _mm256_storeu_pd(vs + k, v);
        _mm256_storeu_pd(cs + k, cd);
        const __m256i c = _mm256_castpd_si256(cd);
        // Every c is at least 1, so its sign bit is 0 and the shift leaves just the exponent
        // field. The lanes add up as 64-bit integers, without rounding.
        e = _mm256_add_epi64(e, _mm256_sub_epi64(_mm256_srli_epi64(c, 52), bias));
        p = _mm256_mul_pd(p,
                          _mm256_castsi256_pd(_mm256_or_si256(_mm256_and_si256(c, mantissaBits), oneBits)));
    }
    // product and exponent are set here rather than read, so the caller need not initialise them.
    // The tail loop multiplies into them and must come after. With n below 4 it starts from the
    // ones and zeros p and e began with.
    _mm256_storeu_pd(product, p);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(exponent), e);
    for (; k < n; ++k) {
        const double v = (x[k] - xi) / lambda;
        out[k] = ArcSinhArgument(v);
        vs[k] = v;
        cs[k] = RootOnePlusSquare(v);
        double mantissa = 0.0;
        std::int64_t ek = 0;
        SplitPower(cs[k], &mantissa, &ek);
        product[k & 3] *= mantissa;
        exponent[k & 3] += ek;
    }
}

// CentredSquaresScalar and CentredSlopesScalar four values at a time: lane j
// of each sum holds the scalar definition's partial sum j, as in
// AsinhLogSumsAvx2; the last one to three values go to their partial sums
// one by one.
__attribute__((target("avx2"))) double CentredSquaresAvx2(int n, const double y[], double m) {
    const __m256d vm = _mm256_set1_pd(m);
    __m256d s = _mm256_setzero_pd();
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d d = _mm256_sub_pd(_mm256_loadu_pd(y + k), vm);
        s = _mm256_add_pd(s, _mm256_mul_pd(d, d));
    }
    alignas(32) double t[4];
    _mm256_store_pd(t, s);
    // k goes on from a multiple of 4, so the remaining values fall in partial sums 0, 1 and 2 at
    // most.
    for (; k < n; ++k) {
        const double d = y[k] - m;
        t[k & 3] += d * d;
    }
    return (t[0] + t[1]) + (t[2] + t[3]);
}

__attribute__((target("avx2"))) void CentredSlopesAvx2(int n, const double y[], const double vs[],
                                                       const double cs[], double m, AsinhProfile* p) {
    const __m256d vm = _mm256_set1_pd(m);
    __m256d s[4] = {_mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd()};
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d v = _mm256_loadu_pd(vs + k);
        const __m256d c = _mm256_loadu_pd(cs + k);
        // w serves three of the four sums, so a value costs three divisions in all.
        const __m256d w = _mm256_div_pd(v, c);
        const __m256d d = _mm256_sub_pd(_mm256_loadu_pd(y + k), vm);
        s[0] = _mm256_add_pd(s[0], _mm256_div_pd(d, c));
        s[1] = _mm256_add_pd(s[1], _mm256_mul_pd(d, w));
        s[2] = _mm256_add_pd(s[2], _mm256_div_pd(w, c));
        s[3] = _mm256_add_pd(s[3], _mm256_mul_pd(w, w));
    }
    // Row j is sum j and the column is the lane, the layout AddCentredSlopeTerms and
    // FoldCentredSlopes expect; the tail and the folding are thus the scalar code itself.
    alignas(32) double t[4][4];
    for (int j = 0; j < 4; ++j)
        _mm256_store_pd(t[j], s[j]);
    for (; k < n; ++k)
        AddCentredSlopeTerms(t, k, y[k], m, vs[k], cs[k]);
    FoldCentredSlopes(t, p);
}

__attribute__((target("avx2"))) AsinhProfile AsinhProfileValueSumsAvx2(const double x[], int n, double xi,
                                                                       double lambda, double y[]) {
    // Lays out the 3n doubles exactly as AsinhProfileValueSumsScalar does, so that either slope
    // pass can read them.
    double* const vs = y + n;
    double* const cs = y + 2 * static_cast<std::ptrdiff_t>(n);
    __m256d sum = _mm256_setzero_pd();
    alignas(32) double sy[4];
    double sl[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i0 = 0; i0 < n; i0 += kBlock) {
        const int m = std::min(kBlock, n - i0);
        double* const yb = y + i0;
        double product[4];
        std::int64_t exponent[4];
        // Fills product and exponent for this block, which is why they are declared without
        // values. It also stores v and c at their places in the whole data set, not in a buffer of
        // one block.
        AsinhArgumentsAndRootsAvx2(x + i0, xi, lambda, yb, vs + i0, cs + i0, product, exponent, m);
        LogMany(yb, yb, m);
        AsinhFromLogsOfArgumentsAvx2(vs + i0, yb, m);
        AddLogsOfProducts(product, exponent, sl);
        int k = 0;
        for (; k + 4 <= m; k += 4)
            sum = _mm256_add_pd(sum, _mm256_loadu_pd(yb + k));
        // Only the last block can have a remainder, so this detour through memory happens at most
        // once a call.
        if (k < m) {
            _mm256_store_pd(sy, sum);
            for (; k < m; ++k)
                sy[k & 3] += yb[k];
            sum = _mm256_load_pd(sy);
        }
    }
    _mm256_store_pd(sy, sum);
    AsinhProfile p;
    p.sum = (sy[0] + sy[1]) + (sy[2] + sy[3]);
    p.logRoots = (sl[0] + sl[1]) + (sl[2] + sl[3]);
    if (n > 0) p.centredSquares = CentredSquaresAvx2(n, y, p.sum / n);
    return p;
}

__attribute__((target("avx2"))) void NormalCdfOfAffineAvx2(const double y[], int n, double gamma,
                                                           double delta, double F[]) {
    // Aligned to 32 bytes because the loop writes it with aligned stores, which fault on any other
    // address; y comes from the caller and is read with unaligned loads.
    alignas(32) double z[kBlock];
    const __m256d g = _mm256_set1_pd(gamma), d = _mm256_set1_pd(delta);
    for (int i0 = 0; i0 < n; i0 += kBlock) {
        const int m = std::min(kBlock, n - i0);
        int k = 0;
        for (; k + 4 <= m; k += 4)
            _mm256_store_pd(z + k, _mm256_add_pd(g, _mm256_mul_pd(d, _mm256_loadu_pd(y + i0 + k))));
        for (; k < m; ++k)
            z[k] = gamma + delta * y[i0 + k];
        NormalCdfMany(z, F + i0, m);
    }
}

__attribute__((target("avx2"))) void ThresholdDistancesAvx2(const double x[], int n, double end, int side,
                                                            double D, double e[], double onePlus[]) {
    const __m256d vend = _mm256_set1_pd(end), vD = _mm256_set1_pd(D), one = _mm256_set1_pd(1.0);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d xv = _mm256_loadu_pd(x + k);
        // side is the same for the whole data set, so the choice is between two subtractions of
        // whole vectors, not lane by lane.
        const __m256d delta = side > 0 ? _mm256_sub_pd(xv, vend) : _mm256_sub_pd(vend, xv);
        const __m256d ev = _mm256_div_pd(delta, vD);
        _mm256_storeu_pd(e + k, ev);
        _mm256_storeu_pd(onePlus + k, _mm256_add_pd(one, ev));
    }
    ThresholdDistancesScalar(x + k, n - k, end, side, D, e + k, onePlus + k);
}

__attribute__((target("avx2"))) void ThresholdLogsAvx2(double e[], const double onePlus[], double z[],
                                                       int n) {
    const __m256d one = _mm256_set1_pd(1.0);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d r = _mm256_loadu_pd(e + k), q = _mm256_loadu_pd(onePlus + k);
        // A lane with q = 1 divides by zero here and becomes infinite or NaN; the blend below
        // replaces it with r.
        const __m256d scaled = _mm256_mul_pd(_mm256_loadu_pd(z + k), _mm256_div_pd(r, _mm256_sub_pd(q, one)));
        // False for a NaN, which keeps its scaled value, in agreement with the q != 1.0 of the
        // scalar definition.
        const __m256d exact = _mm256_cmp_pd(q, one, _CMP_EQ_OQ);
        _mm256_storeu_pd(z + k, _mm256_blendv_pd(scaled, r, exact));
        _mm256_storeu_pd(e + k, _mm256_div_pd(r, q));
    }
    ThresholdLogsScalar(e + k, onePlus + k, z + k, n - k);
}

} // namespace
#endif

// First half of the computation of ln(1 + e). ThresholdLogsMany finishes it and expects the
// logarithms of onePlus in z by then, with e and onePlus unchanged.
void ThresholdDistancesMany(const double x[], int n, double end, int side, double D, double e[],
                            double onePlus[]) {
#ifdef KV_ASINH_AVX2
    if (UseAvx2()) {
        ThresholdDistancesAvx2(x, n, end, side, D, e, onePlus);
        return;
    }
#endif
    ThresholdDistancesScalar(x, n, end, side, D, e, onePlus);
}

// Overwrites both z and e, so it can be applied only once to the same arrays.
void ThresholdLogsMany(double e[], const double onePlus[], double z[], int n) {
#ifdef KV_ASINH_AVX2
    if (UseAvx2()) {
        ThresholdLogsAvx2(e, onePlus, z, n);
        return;
    }
#endif
    ThresholdLogsScalar(e, onePlus, z, n);
}

// out must be a different array from x if AsinhFromLogs is to follow, as that reads x again for
// the sign.
void AsinhArgumentsMany(const double x[], double xi, double lambda, double out[], int n) {
#ifdef KV_ASINH_AVX2
    if (UseAvx2()) {
        AsinhArgumentsAvx2(x, xi, lambda, out, n);
        return;
    }
#endif
    AsinhArgumentsScalar(x, xi, lambda, out, n);
}

// y may be null; otherwise it receives the n asinh values.
AsinhSums AsinhLogSums(const double x[], int n, double xi, double lambda, double y[]) {
#ifdef KV_ASINH_AVX2
    if (UseAvx2()) return AsinhLogSumsAvx2(x, n, xi, lambda, y);
#endif
    return AsinhLogSumsScalar(x, n, xi, lambda, y);
}

double AsinhCentredSquaresScalar(int n, const double y[], double m) {
    return CentredSquaresScalar(n, y, m);
}

// m may be any centre, not just the mean, and no values give 0.
double AsinhCentredSquares(int n, const double y[], double m) {
#ifdef KV_ASINH_AVX2
    if (UseAvx2()) return CentredSquaresAvx2(n, y, m);
#endif
    return CentredSquaresScalar(n, y, m);
}

// y needs 3n doubles here, not n as in AsinhLogSums.
AsinhProfile AsinhProfileValueSums(const double x[], int n, double xi, double lambda, double y[]) {
#ifdef KV_ASINH_AVX2
    if (UseAvx2()) return AsinhProfileValueSumsAvx2(x, n, xi, lambda, y);
#endif
    return AsinhProfileValueSumsScalar(x, n, xi, lambda, y);
}

// A caller that wants only the likelihood's value can leave this call out and save its divisions.
// p must come from the value pass over the same y; its four slope sums are overwritten.
void AsinhProfileSlopeSums(int n, const double y[], AsinhProfile* p) {
#ifdef KV_ASINH_AVX2
    if (UseAvx2()) {
        // The scalar routine checks n itself, but CentredSlopesAvx2 does not, and p->sum / n is
        // formed before it is entered.
        if (n > 0) CentredSlopesAvx2(n, y, y + n, y + 2 * static_cast<std::ptrdiff_t>(n), p->sum / n, p);
        return;
    }
#endif
    AsinhProfileSlopeSumsScalar(n, y, p);
}

AsinhProfile AsinhProfileSums(const double x[], int n, double xi, double lambda, double y[]) {
    AsinhProfile p = AsinhProfileValueSums(x, n, xi, lambda, y);
    AsinhProfileSlopeSums(n, y, &p);
    return p;
}

// gamma + delta y is formed in blocks on the stack, so y is left as it is unless F is the same
// array.
void NormalCdfOfAffineMany(const double y[], int n, double gamma, double delta, double F[]) {
#ifdef KV_ASINH_AVX2
    if (UseAvx2()) return NormalCdfOfAffineAvx2(y, n, gamma, delta, F);
#endif
    NormalCdfOfAffineScalar(y, n, gamma, delta, F);
}

} // namespace kv
