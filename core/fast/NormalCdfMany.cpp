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
#include "core/fast/VectorLanes.h"

namespace kv {

using namespace normal_tail;

namespace {

// Vectors of W lanes for NormalCdfMany and InverseGaussianCdfMany: loads,
// stores and square roots (VectorLanes), and the count of a vector's lanes.
template <int W> struct NormalLanes : VectorLanes<W> {
    using typename VectorLanes<W>::V;
    // The sum of the lanes of a vector of counts (whole numbers, exact).
    [[gnu::always_inline]] static int Count(V v) {
        double lane[W];
        std::memcpy(lane, &v, sizeof v);
        double sum = 0;
        for (int i = 0; i < W; ++i)
            sum += lane[i];
        return static_cast<int>(sum);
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

// What values of W lanes or of a block hold: each lane weighs 1 if it takes
// the central form and 512 if it takes at most the middle one (the masks of
// the comparisons and the bits of 1 and 512: NaN weighs 0), so that the sum
// over `lanes` lanes (whole numbers, exact) is c + 512 u for c values of the
// central form and u of at most the middle one; and the kinds there are as
// bits (the outer form's with NaN).
constexpr int kCentralKind = 1, kMiddleKind = 2, kOuterKind = 4;
template <class V> [[gnu::always_inline]] inline V KindWeights(V a) {
    using M = decltype(a <= kCentralEnd);
    return reinterpret_cast<V>((a <= kCentralEnd) & reinterpret_cast<M>(Splat<V>(1.0))) +
           reinterpret_cast<V>((a <= kMiddleEnd) & reinterpret_cast<M>(Splat<V>(512.0)));
}
inline int KindsOfWeights(int weights, int lanes) {
    const int central = weights % 512, upToMiddle = weights / 512;
    return (central > 0 ? kCentralKind : 0) | (upToMiddle > central ? kMiddleKind : 0) |
           (upToMiddle < lanes ? kOuterKind : 0);
}

// The upper tail beyond kCentralEnd of a[0..count) into t (which may be a),
// count a whole number of lanes, each group of W lanes of the kinds
// kinds[group] holds (all of `kind` when kinds is null): exp(-m^2/4) from the
// table, the exponential of the remainder through ExpMany, and the middle
// ratio, the outer one, or both and TailRatio's pick, as the group needs.
template <int W>
[[gnu::always_inline]] inline void TailLanes(const double a[], double t[], int count, const int kinds[],
                                             int kind, const double quarterTable[]) {
    using L = NormalLanes<W>;
    using V = typename L::V;
    alignas(64) double sixteenths[kNormalBlock];
    alignas(64) double quarter[kNormalBlock];
    alignas(64) double rest[kNormalBlock];
    if (count == 0) return;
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
        const int kd = kinds ? kinds[k / W] : kind;
        const V av = L::Load(a + k);
        const V ratio = !(kd & kOuterKind)    ? MiddleRatio(av)
                        : !(kd & kMiddleKind) ? OuterRatio(av)
                                              : TailRatio(av);
        L::Store(t + k, TailFromParts(L::Load(quarter + k), L::Load(rest + k), ratio));
    }
}

// Phi(z) from t = 1 - Phi(|z|) into out (which may be z): t or 1 - t by the
// sign, 0 for NaN and below -99.
template <int W>
[[gnu::always_inline]] inline void Finish(const double z[], const double t[], double out[], int lanes) {
    using L = NormalLanes<W>;
    using V = typename L::V;
    for (int k = 0; k < lanes; k += W) {
        const V zv = L::Load(z + k);
        const V tv = L::Load(t + k);
        L::Store(out + k, Pick(zv >= -99, Pick(zv >= 0, 1 - tv, tv), V{}));
    }
}

// NormalCdfMany in blocks: |z|, the exponents of exp(-z^2/2) and the tail's
// forms run as vectors of W lanes (exact: a lane rounds as the scalar
// operation does), and the sign picks t or 1 - t by mask instead of a branch.
// Each group of W lanes takes only the forms its values need, what the
// one-value form's branches give them (a group of more than one kind forms
// them all and picks): the central form, and the tail's exponentials and its
// middle or outer ratio only for the groups that hold such values, packed
// together.  exp(-m^2/4) comes from the table, the exponential of the
// remainder through ExpMany.  (A block of one kind, as sorted values mostly
// give, skips the count of each group's kinds.)
template <int W>
[[gnu::always_inline]] inline void NormalCdfBlocks(const double z[], double out[], int n,
                                                   const double quarterTable[]) {
    using L = NormalLanes<W>;
    using V = typename L::V;
    constexpr int kGroups = kNormalBlock / W;
    alignas(64) double zs[kNormalBlock];
    alignas(64) double as[kNormalBlock];
    alignas(64) double tail[kNormalBlock];
    int kinds[kGroups];
    int tailKinds[kGroups];
    for (int first = 0; first < n; first += kNormalBlock) {
        const int m = std::min(kNormalBlock, n - first);
        const int groups = (m + W - 1) / W;
        const int lanes = groups * W;
        // A block that ends inside a group of lanes runs on a copy whose
        // lanes past m repeat the last value (of the kind of a value there
        // is); their results are not kept.
        const double* zb = z + first;
        double* ob = out + first;
        if (lanes > m) {
            std::copy(zb, zb + m, zs);
            std::fill(zs + m, zs + lanes, zs[m - 1]);
            zb = zs;
            ob = zs;
        }
        // |z| and the kinds the block holds.
        V weights = {};
        for (int k = 0; k < lanes; k += W) {
            const V zv = L::Load(zb + k);
            const V a = Pick(zv < 0, -zv, zv);
            L::Store(as + k, a);
            weights += KindWeights(a);
        }
        const int blockKinds = KindsOfWeights(L::Count(weights), lanes);
        // t = 1 - Phi(|z|) in place of |z|.
        if (blockKinds == kCentralKind) {
            for (int k = 0; k < lanes; k += W)
                L::Store(as + k, 0.5 - CentralRatio(L::Load(as + k)));
        } else if (blockKinds == kMiddleKind || blockKinds == kOuterKind) {
            TailLanes<W>(as, as, lanes, nullptr, blockKinds, quarterTable);
        } else {
            // Each group's kinds, the groups that need the tail packed.
            int tails = 0;
            for (int g = 0; g < groups; ++g) {
                kinds[g] = KindsOfWeights(L::Count(KindWeights(L::Load(as + g * W))), W);
                if (kinds[g] == kCentralKind) continue;
                L::Store(tail + tails * W, L::Load(as + g * W));
                tailKinds[tails++] = kinds[g];
            }
            TailLanes<W>(tail, tail, tails * W, tailKinds, 0, quarterTable);
            // Each group's t: the central form, the tail, or a pick of both.
            for (int g = 0, j = 0; g < groups; ++g) {
                const V a = L::Load(as + g * W);
                if (kinds[g] == kCentralKind) {
                    L::Store(as + g * W, 0.5 - CentralRatio(a));
                } else {
                    const V tv = L::Load(tail + j++ * W);
                    L::Store(as + g * W, kinds[g] & kCentralKind
                                             ? Pick(a <= kCentralEnd, 0.5 - CentralRatio(a), tv)
                                             : tv);
                }
            }
        }
        Finish<W>(zb, as, ob, lanes);
        if (ob == zs) std::copy(zs, zs + m, out + first);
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
        // InverseGaussianGivenExp with only the forms of the second term each
        // group of lanes needs (w is beyond kCentralEnd wherever phi > 0.12);
        // 0 for NaN and y below smallest, 1 for y infinite and z1 >= 8.
        const V one = Splat<V>(1.0);
        for (int k = 0; k < lanes; k += W) {
            const V wv = L::Load(w + k);
            const int kinds = KindsOfWeights(L::Count(KindWeights(wv)), W);
            V second;
            if (kinds == kCentralKind) {
                second = InverseGaussianNear(wv, exp2phi);
            } else {
                const V ratio = !(kinds & kOuterKind)    ? MiddleRatio(wv)
                                : !(kinds & kMiddleKind) ? OuterRatio(wv)
                                                         : TailRatio(wv);
                const V tail = TailFromParts(L::Load(quarter + k), L::Load(rest + k), ratio);
                second = kinds & kCentralKind
                             ? Pick(wv <= kCentralEnd, InverseGaussianNear(wv, exp2phi), tail)
                             : tail;
            }
            const V F = InverseGaussianOfTerms(L::Load(F1 + k), second);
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

// The lanes' width: the widest the processor offers within the limit that
// ScopedManyLanesLimit sets (so that the tests reach every width).
void NormalCdfMany(const double z[], double out[], int n) {
    if (ScalarPathForced()) return NormalCdfManyScalar(z, out, n);
    const double* const q = QuarterExponentials();
#ifdef KV_NORMAL_AVX2
    const int limit = ManyLanesLimit();
    if (limit >= 8 && UseAvx512f()) {
        NormalCdfAvx512(z, out, n, q);
        return;
    }
    if (limit >= 4 && UseAvx2()) {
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
    const int limit = ManyLanesLimit(); // as NormalCdfMany's
    if (limit >= 8 && UseAvx512f()) return InverseGaussianAvx512(y, out, n, phi, t, q);
    if (limit >= 4 && UseAvx2()) return InverseGaussianAvx2(y, out, n, phi, t, q);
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
