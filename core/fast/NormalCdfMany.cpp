#include "core/DistributionFunctions.h"

// NormalCdfMany and InverseGaussianCdfMany: the normal and the standardized
// inverse Gaussian distribution functions over many values, in vector lanes,
// to the bit what NormalCdf / InverseGaussianCdf give value by value (their
// scalar definitions, below, which the scalar path takes).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// The vector helpers here and the tail forms are always inlined into the
// function that runs them (the baseline and the AVX2 body), so GCC's note that
// passing a 32-byte vector by value changes the ABI concerns no call made.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "core/NormalTailForms.h"
#include "core/fast/FastPath.h"

namespace kv {

using namespace normal_tail;

namespace {

// NormalCdfMany in blocks: the central form of every value and the outer
// form's denominator of the values beyond 1.28 run as vectors of W lanes
// (exact: a lane rounds as the scalar operation does), the exponentials through
// ExpMany, and the sign picks t or 1 - t by mask instead of a branch.
template <int W> struct NormalLanes {
    typedef double V __attribute__((vector_size(8 * W)));
    [[gnu::always_inline]] static V Load(const double* p) {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    [[gnu::always_inline]] static void Store(double* p, V v) { std::memcpy(p, &v, sizeof v); }
    // The sum of the lanes of a vector of counts (whole numbers, exact).
    [[gnu::always_inline]] static int Count(V v) {
        double lane[W];
        std::memcpy(lane, &v, sizeof v);
        double sum = 0;
        for (int i = 0; i < W; ++i)
            sum += lane[i];
        return static_cast<int>(sum);
    }
    // The square root of each lane, correctly rounded as std::sqrt is (so the
    // same bits).  Written as the instruction: the intrinsics cannot be
    // inlined into this template, which carries no target of its own.  (Clang
    // takes neither the instruction nor its operand here: it gets the loop,
    // which gives the same bits.)
    [[gnu::always_inline]] static V Sqrt(V v) {
        V r;
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
        if constexpr (W == 2)
            asm("sqrtpd %1, %0" : "=x"(r) : "x"(v));
        else
            asm("vsqrtpd %1, %0" : "=v"(r) : "v"(v));
#else
        double lane[W];
        std::memcpy(lane, &v, sizeof v);
        for (int i = 0; i < W; ++i)
            lane[i] = std::sqrt(lane[i]);
        std::memcpy(&r, lane, sizeof r);
#endif
        return r;
    }
};

constexpr int kNormalBlock = 256;

// exp(-m^2/4) for m = k/16, k from 0 to 640 (QuarterExponent of every m that
// HalfSquareExponents forms), through ExpMany on the very arguments the
// one-value form hands it: ExpMany gives a value the same bits alone and among
// others, so a lane that reads the table keeps the one-value bits.  One table
// for each width ExpMany may take (ManyLanes: the widths may differ in the
// last bit), filled on first use (thread-safe) while ManyLanes gives that
// width (ScopedManyLanesLimit is not changed across threads).
struct QuarterTable {
    double e[kSixteenthsCount];
};
QuarterTable FillQuarterTable() {
    QuarterTable t{};
    for (int k = 0; k < kSixteenthsCount; ++k)
        t.e[k] = QuarterExponent(k / 16.0);
    ExpMany(t.e, t.e, kSixteenthsCount);
    return t;
}
template <int Lanes> const double* QuarterTableOfWidth() {
    static const QuarterTable table = FillQuarterTable();
    return table.e;
}
const double* QuarterExponentials() {
    switch (ManyLanes()) {
    case 8:
        return QuarterTableOfWidth<8>();
    case 4:
        return QuarterTableOfWidth<4>();
    default:
        return QuarterTableOfWidth<1>();
    }
}

// The upper tail beyond kCentralEnd of a[0..count), count a whole number of
// lanes, into t: exp(-m^2/4) from the table, exp of the remainder's exponent
// through ExpMany, and only the ratio the values need (the middle one, the
// outer one, or both and a pick, as TailRatio forms them: the same bits).
template <int W>
[[gnu::always_inline]] inline void UpperTailBlock(const double a[], double t[], int count, bool anyMiddle,
                                                  bool anyOuter, const double quarterTable[]) {
    using L = NormalLanes<W>;
    using V = typename L::V;
    alignas(64) double sixteenths[kNormalBlock];
    alignas(64) double quarter[kNormalBlock];
    alignas(64) double rest[kNormalBlock];
    for (int k = 0; k < count; k += W) {
        const V c = TailArgument(L::Load(a + k));
        const V m16 = SixteenthsOf(c);
        L::Store(sixteenths + k, m16);
        L::Store(rest + k, RestExponent(c, m16 / 16));
    }
    for (int k = 0; k < count; ++k)
        quarter[k] = quarterTable[static_cast<int>(sixteenths[k])];
    ExpMany(rest, rest, count);
    for (int k = 0; k < count; k += W) {
        const V av = L::Load(a + k);
        const V ratio = !anyOuter ? MiddleRatio(av) : !anyMiddle ? OuterRatio(av) : TailRatio(av);
        L::Store(t + k, TailFromParts(L::Load(quarter + k), L::Load(rest + k), ratio));
    }
}

// NormalCdfMany in blocks: |z|, the exponents of exp(-z^2/2) and the tail's
// forms run as vectors of W lanes (exact: a lane rounds as the scalar
// operation does), and the sign picks t or 1 - t by mask instead of a branch.
// Each value takes only its own form's work: a block takes the central form
// where a value needs it, and the tail's exponentials and ratios only for the
// values beyond kCentralEnd (packed together when the block holds both
// kinds), the ratios as the block's values need them (UpperTailBlock).
template <int W>
[[gnu::always_inline]] inline void NormalCdfBlocks(const double z[], double out[], int n,
                                                   const double quarterTable[]) {
    using L = NormalLanes<W>;
    using V = typename L::V;
    alignas(64) double zs[kNormalBlock];
    alignas(64) double as[kNormalBlock];
    alignas(64) double t[kNormalBlock];
    alignas(64) double tail[kNormalBlock];
    int where[kNormalBlock];
    for (int first = 0; first < n; first += kNormalBlock) {
        const int m = std::min(kNormalBlock, n - first);
        const int lanes = (m + W - 1) / W * W;
        std::copy(z + first, z + first + m, zs);
        // The lanes past m repeat the last value (of the kind of a value
        // there is); their results are not kept.
        std::fill(zs + m, zs + lanes, zs[m - 1]);
        // |z|, and how many values take the central form, and how many at
        // most the middle one (NaN takes neither; its result is set below).
        V central = {}, upToMiddle = {};
        for (int k = 0; k < lanes; k += W) {
            const V zv = L::Load(zs + k);
            const V a = Pick(zv < 0, -zv, zv);
            L::Store(as + k, a);
            central += Pick(a <= kCentralEnd, Splat<V>(1.0), V{});
            upToMiddle += Pick(a <= kMiddleEnd, Splat<V>(1.0), V{});
        }
        const int nCentral = L::Count(central);
        const int nMiddle = L::Count(upToMiddle) - nCentral;
        const bool anyOuter = nCentral + nMiddle < lanes;
        if (nCentral > 0)
            for (int k = 0; k < lanes; k += W)
                L::Store(t + k, 0.5 - CentralRatio(L::Load(as + k)));
        if (nCentral == 0) {
            UpperTailBlock<W>(as, t, lanes, nMiddle > 0, anyOuter, quarterTable);
        } else if (nCentral < lanes) {
            // The values beyond the central form (or NaN), packed; the lanes
            // past them repeat the last.
            int count = 0;
            for (int k = 0; k < m; ++k) {
                where[count] = k;
                count += !(as[k] <= kCentralEnd);
            }
            for (int j = 0; j < count; ++j)
                tail[j] = as[where[j]];
            const int padded = (count + W - 1) / W * W;
            std::fill(tail + count, tail + padded, tail[count - 1]);
            UpperTailBlock<W>(tail, tail, padded, nMiddle > 0, anyOuter, quarterTable);
            for (int j = 0; j < count; ++j)
                t[where[j]] = tail[j];
        }
        for (int k = 0; k < lanes; k += W) {
            const V zv = L::Load(zs + k);
            const V tv = L::Load(t + k);
            const V phi = Pick(zv >= 0, 1 - tv, tv);
            const V zero = {};
            L::Store(zs + k, Pick(zv < -99, zero, Pick(zv != zv, zero, phi)));
        }
        std::copy(zs, zs + m, out + first);
    }
}

// Lane by lane: formed where InverseGaussianCdf forms the second term at y,
// else small for NaN and y below smallest (InverseGaussianSmallest), large
// for y infinite and z1 >= 8.  (Every helper of the lanes is inlined: one
// compiled on its own would take the baseline instructions.)
template <class V>
[[gnu::always_inline]] inline V ByCase(V y, V z1, V formed, V small, V large, double smallest) {
    return Pick(y >= smallest,
                Pick(y == std::numeric_limits<double>::infinity(), large, Pick(z1 >= 8, large, formed)),
                small);
}

// The values InverseGaussianCdfMany and its forms over sample values take F
// of, for one value and lane by lane (the families' transforms, the same
// operations in the same order).
struct AsGiven {
    template <class V> [[gnu::always_inline]] V operator()(V y) const { return y; }
};
struct Standardized { // (x - location) / mean
    double location, mean;
    template <class V> [[gnu::always_inline]] V operator()(V x) const { return (x - location) / mean; }
};
struct ReciprocalDistance { // 1 / (scale (x - location)), infinite unless x - location > smallest
    double location, scale, smallest;
    template <class V> [[gnu::always_inline]] V operator()(V x) const {
        const V d = x - location;
        return Pick(d > smallest, 1.0 / (scale * d), Splat<V>(std::numeric_limits<double>::infinity()));
    }
};

// InverseGaussianCdfMany in blocks: the steps of InverseGaussianCdf, every
// lane doing the scalar operations in their order (division and square root
// are correctly rounded in lanes too, so a lane keeps the scalar bits):
// Phi(z1) through NormalCdfBlocks, the exponentials of the second term
// from the table of exp(-m^2/4) and through ExpMany; the checks pick by mask
// instead of a branch.
template <int W, class Transform>
[[gnu::always_inline]] inline void InverseGaussianBlocks(const double y[], double out[], int n, double phi,
                                                         Transform transform, const double quarterTable[]) {
    using L = NormalLanes<W>;
    using V = typename L::V;
    alignas(64) double ys[kNormalBlock];
    alignas(64) double z1[kNormalBlock];
    alignas(64) double w[kNormalBlock];
    alignas(64) double F1[kNormalBlock];
    alignas(64) double sixteenths[kNormalBlock];
    alignas(64) double quarter[kNormalBlock];
    alignas(64) double rest[kNormalBlock];
    // exp(2 phi) as InverseGaussianFromParts takes it (ExpMany gives a value
    // the same bits alone and among others).
    double exp2phi = 2 * phi;
    ExpMany(&exp2phi, &exp2phi, 1);
    const double smallest = InverseGaussianSmallest(phi);
    for (int first = 0; first < n; first += kNormalBlock) {
        const int m = std::min(kNormalBlock, n - first);
        // The lanes past m hold y = 1 (a formed value): every lane below is
        // then finite and positive where the scalar steps need it.
        const int lanes = (m + W - 1) / W * W;
        std::copy(y + first, y + first + m, ys);
        std::fill(ys + m, ys + lanes, 1.0);
        for (int k = 0; k < lanes; k += W)
            L::Store(ys + k, transform(L::Load(ys + k)));
        std::fill(ys + m, ys + lanes, 1.0);
        for (int k = 0; k < lanes; k += W) {
            const V v = L::Load(ys + k);
            const V s = L::Sqrt(phi / v);
            const V z = (v - 1) * s;
            L::Store(z1 + k, z);
            L::Store(w + k, (v + 1) * s);
            // HalfSquareExponents(|z1|) in its steps.
            const V c = TailArgument(Pick(z < 0, -z, z));
            const V m16 = SixteenthsOf(c);
            L::Store(sixteenths + k, m16);
            L::Store(rest + k, RestExponent(c, m16 / 16));
        }
        NormalCdfBlocks<W>(z1, F1, lanes, quarterTable);
        for (int k = 0; k < lanes; ++k)
            quarter[k] = quarterTable[static_cast<int>(sixteenths[k])];
        ExpMany(rest, rest, lanes);
        // 0 for NaN and y below smallest, 1 for y infinite and z1 >= 8.
        const V one = Splat<V>(1.0);
        for (int k = 0; k < lanes; k += W) {
            const V F = InverseGaussianGivenExp(L::Load(F1 + k), L::Load(w + k), exp2phi,
                                                L::Load(quarter + k), L::Load(rest + k));
            L::Store(ys + k, ByCase(L::Load(ys + k), L::Load(z1 + k), F, V{}, one, smallest));
        }
        std::copy(ys, ys + m, out + first);
    }
}

void NormalCdfBaseline(const double z[], double out[], int n, const double q[]) {
    NormalCdfBlocks<2>(z, out, n, q);
}
template <class Transform>
void InverseGaussianBaseline(const double y[], double out[], int n, double phi, Transform t,
                             const double q[]) {
    InverseGaussianBlocks<2>(y, out, n, phi, t, q);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KV_NORMAL_AVX2 1
__attribute__((target("avx2"))) void NormalCdfAvx2(const double z[], double out[], int n, const double q[]) {
    NormalCdfBlocks<4>(z, out, n, q);
}
template <class Transform>
__attribute__((target("avx2"))) void InverseGaussianAvx2(const double y[], double out[], int n, double phi,
                                                         Transform t, const double q[]) {
    InverseGaussianBlocks<4>(y, out, n, phi, t, q);
}
// AVX-512F brings fused multiply-add, which a compiler would otherwise
// contract a product and a sum into (other bits than the scalar steps): the
// build turns contraction off for the files of core/fast (CMakeLists.txt).
__attribute__((target("avx512f"))) void NormalCdfAvx512(const double z[], double out[], int n,
                                                        const double q[]) {
    NormalCdfBlocks<8>(z, out, n, q);
}
template <class Transform>
__attribute__((target("avx512f"))) void InverseGaussianAvx512(const double y[], double out[], int n,
                                                              double phi, Transform t, const double q[]) {
    InverseGaussianBlocks<8>(y, out, n, phi, t, q);
}
#endif

} // namespace

// The scalar definitions: the one-value routines in a loop.
void NormalCdfManyScalar(const double z[], double out[], int n) {
    for (int i = 0; i < n; ++i)
        out[i] = NormalCdf(z[i]);
}

void InverseGaussianCdfManyScalar(const double y[], double out[], int n, double phi) {
    for (int i = 0; i < n; ++i)
        out[i] = InverseGaussianCdf(y[i], phi);
}

void InverseGaussianCdfOfStandardizedScalar(const double x[], double out[], int n, double location,
                                            double mean, double phi) {
    for (int i = 0; i < n; ++i)
        out[i] = InverseGaussianCdf((x[i] - location) / mean, phi);
}

void InverseGaussianCdfOfReciprocalScalar(const double x[], double out[], int n, double location,
                                          double scale, double smallest, double phi) {
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - location;
        out[i] = InverseGaussianCdf(
            d > smallest ? 1.0 / (scale * d) : std::numeric_limits<double>::infinity(), phi);
    }
}

void NormalCdfMany(const double z[], double out[], int n) {
    if (ScalarPathForced()) return NormalCdfManyScalar(z, out, n);
    const double* const q = QuarterExponentials();
#ifdef KV_NORMAL_AVX2
    if (UseAvx512f()) {
        NormalCdfAvx512(z, out, n, q);
        return;
    }
    if (UseAvx2()) {
        NormalCdfAvx2(z, out, n, q);
        return;
    }
#endif
    NormalCdfBaseline(z, out, n, q);
}

namespace {

template <class Transform>
void InverseGaussianCdfLanes(const double y[], double out[], int n, double phi, Transform t) {
    if (!(phi > 0 && std::isfinite(phi))) {
        std::fill(out, out + n, 0.0);
        return;
    }
    const double* const q = QuarterExponentials();
#ifdef KV_NORMAL_AVX2
    if (UseAvx512f()) return InverseGaussianAvx512(y, out, n, phi, t, q);
    if (UseAvx2()) return InverseGaussianAvx2(y, out, n, phi, t, q);
#endif
    InverseGaussianBaseline(y, out, n, phi, t, q);
}

} // namespace

void InverseGaussianCdfMany(const double y[], double out[], int n, double phi) {
    if (ScalarPathForced()) return InverseGaussianCdfManyScalar(y, out, n, phi);
    InverseGaussianCdfLanes(y, out, n, phi, AsGiven{});
}

void InverseGaussianCdfOfStandardized(const double x[], double out[], int n, double location, double mean,
                                      double phi) {
    if (ScalarPathForced()) return InverseGaussianCdfOfStandardizedScalar(x, out, n, location, mean, phi);
    InverseGaussianCdfLanes(x, out, n, phi, Standardized{location, mean});
}

void InverseGaussianCdfOfReciprocal(const double x[], double out[], int n, double location, double scale,
                                    double smallest, double phi) {
    if (ScalarPathForced())
        return InverseGaussianCdfOfReciprocalScalar(x, out, n, location, scale, smallest, phi);
    InverseGaussianCdfLanes(x, out, n, phi, ReciprocalDistance{location, scale, smallest});
}

} // namespace kv
