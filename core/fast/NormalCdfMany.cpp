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

template <int W> [[gnu::always_inline]] inline void NormalCdfBlocks(const double z[], double out[], int n) {
    using L = NormalLanes<W>;
    using V = typename L::V;
    alignas(64) double zs[kNormalBlock];
    alignas(64) double t[kNormalBlock];
    alignas(64) double outer[kNormalBlock];
    alignas(64) double ex[kNormalBlock];
    int where[kNormalBlock];
    for (int first = 0; first < n; first += kNormalBlock) {
        const int m = std::min(kNormalBlock, n - first);
        const int lanes = (m + W - 1) / W * W;
        std::copy(z + first, z + first + m, zs);
        std::fill(zs + m, zs + lanes, 0.0);
        // |z| and how many values lie beyond 1.28 (or are NaN, whose result
        // is set below); the lanes past m hold 0.
        V beyond = {};
        for (int k = 0; k < lanes; k += W) {
            V a = L::Load(zs + k);
            a = Pick(a < 0, -a, a);
            L::Store(outer + k, a);
            beyond += Pick(a <= 1.28, V{}, Splat<V>(1.0));
        }
        const int count = L::Count(beyond);
        if (count < m)
            for (int k = 0; k < lanes; k += W) {
                const V a = L::Load(outer + k);
                L::Store(t + k, CentralNormalTail(a, a * a / 2));
            }
        if (count == m) {
            // Every value beyond 1.28: the outer form over the whole block,
            // exp(-a^2/2) through ExpMany, the rare value whose tail is not
            // ex r (far out) on its own.
            for (int k = 0; k < lanes; k += W) {
                const V a = L::Load(outer + k);
                L::Store(ex + k, -(a * a / 2));
                L::Store(outer + k, 0.398942280385 / TailDenominator(a));
            }
            ExpMany(ex, ex, lanes);
            V byLog = {};
            for (int k = 0; k < lanes; k += W) {
                const V e = L::Load(ex + k), r = L::Load(outer + k);
                L::Store(t + k, e * r);
                const V zv = L::Load(zs + k);
                const V y = zv * zv / 2; // a^2/2
                byLog += Pick(y <= kExpLimit - 64, Pick(r >= 1e-24, V{}, Splat<V>(1.0)), Splat<V>(1.0));
            }
            if (L::Count(byLog) > 0)
                for (int k = 0; k < m; ++k) {
                    const double a = std::fabs(zs[k]);
                    t[k] = OuterNormalTailGivenExp(a * a / 2, outer[k], ex[k]);
                }
        } else if (count > 0) {
            // The values beyond 1.28, packed.
            int packed = 0;
            for (int k = 0; k < m; ++k) {
                where[packed] = k;
                packed += !(outer[k] <= 1.28);
            }
            for (int j = 0; j < count; ++j)
                outer[j] = std::fabs(zs[where[j]]);
            const int padded = (count + W - 1) / W * W;
            std::fill(outer + count, outer + padded, 2.0);
            for (int j = 0; j < padded; j += W)
                L::Store(outer + j, 0.398942280385 / TailDenominator(L::Load(outer + j)));
            // exp(-a^2/2) of the packed values through ExpMany.
            for (int j = 0; j < count; ++j) {
                const double a = std::fabs(zs[where[j]]);
                ex[j] = -(a * a / 2);
            }
            ExpMany(ex, ex, count);
            for (int j = 0; j < count; ++j) {
                const int k = where[j];
                const double a = std::fabs(zs[k]);
                t[k] = OuterNormalTailGivenExp(a * a / 2, outer[j], ex[j]);
            }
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

// a[j] = TailDenominator(a[j]) for j < count (count <= kNormalBlock; a holds
// kNormalBlock values).
template <int W> [[gnu::always_inline]] inline void DenominatorBlock(double a[], int count) {
    using L = NormalLanes<W>;
    const int padded = (count + W - 1) / W * W;
    std::fill(a + count, a + padded, 2.0);
    for (int j = 0; j < padded; j += W)
        L::Store(a + j, TailDenominator(L::Load(a + j)));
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
// are correctly rounded in lanes too, so a lane keeps the scalar bits).
// Phi(z1) and Phi(z2) through NormalCdfBlocks, the tail denominators of the
// second term as vectors, its logarithms through LogMany and its
// exponentials through ExpMany; the checks pick by mask instead of a branch.
// The denominators and Phi(z2) are formed over the whole block when every
// value of the block needs them, else over the values that do, packed.
template <int W, class Transform>
[[gnu::always_inline]] inline void InverseGaussianBlocks(const double y[], double out[], int n, double phi,
                                                         Transform transform) {
    using L = NormalLanes<W>;
    using V = typename L::V;
    alignas(64) double ys[kNormalBlock];
    alignas(64) double z1[kNormalBlock];
    alignas(64) double z2[kNormalBlock];
    alignas(64) double F1[kNormalBlock];
    alignas(64) double D[kNormalBlock];
    alignas(64) double P2[kNormalBlock];
    alignas(64) double lg[kNormalBlock];
    alignas(64) double ex[kNormalBlock];
    int where[kNormalBlock];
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
        // z1, z2 and how many values take Phi(z2) in their second term (z2 >
        // -1.28); the others (and NaN) take the tail denominator of -z2.
        V near = {};
        for (int k = 0; k < lanes; k += W) {
            const V v = L::Load(ys + k);
            const V s = L::Sqrt(phi / v);
            L::Store(z1 + k, (v - 1) * s);
            const V w = -(v + 1) * s;
            L::Store(z2 + k, w);
            near += Pick(w > -1.28, Splat<V>(1.0), V{});
        }
        const int nearCount = L::Count(near) - (z2[lanes - 1] > -1.28 ? lanes - m : 0);
        NormalCdfBlocks<W>(z1, F1, lanes);
        // Where a block needs only one of D and Phi(z2), the other is read
        // from the same array (the picks below never take it).
        const double* d = D;
        const double* p2 = P2;
        if (nearCount == 0) {
            for (int k = 0; k < lanes; k += W)
                L::Store(D + k, TailDenominator(-L::Load(z2 + k)));
            p2 = D;
        } else if (nearCount == m) {
            NormalCdfBlocks<W>(z2, P2, lanes);
            d = P2;
        } else {
            std::fill(D, D + lanes, 1.0);
            std::fill(P2, P2 + lanes, 1.0);
            int count = 0;
            for (int k = 0; k < m; ++k) {
                where[count] = k;
                lg[count] = -z2[k];
                count += !(z2[k] > -1.28);
            }
            DenominatorBlock<W>(lg, count);
            for (int j = 0; j < count; ++j)
                D[where[j]] = lg[j];
            count = 0;
            for (int k = 0; k < m; ++k) {
                where[count] = k;
                lg[count] = z2[k];
                count += z2[k] > -1.28;
            }
            NormalCdfBlocks<W>(lg, lg, count);
            for (int j = 0; j < count; ++j)
                P2[where[j]] = lg[j];
        }
        // The second term where it is formed: the logarithm's argument (1
        // elsewhere), the exponent (-2 kTailUnderflow elsewhere, no term), F.
        const V one = Splat<V>(1.0);
        const double smallest = InverseGaussianSmallest(phi);
        for (int k = 0; k < lanes; k += W) {
            const V arg = InverseGaussianLogArgument(L::Load(z2 + k), L::Load(p2 + k), L::Load(d + k));
            L::Store(lg + k, ByCase(L::Load(ys + k), L::Load(z1 + k), arg, one, one, smallest));
        }
        LogMany(lg, lg, lanes);
        for (int k = 0; k < lanes; k += W) {
            const V e = InverseGaussianSecondExponent(L::Load(z2 + k), L::Load(d + k), phi, L::Load(lg + k));
            const V none = Splat<V>(-2.0 * kTailUnderflow);
            L::Store(lg + k, ByCase(L::Load(ys + k), L::Load(z1 + k), e, none, none, smallest));
        }
        ExpMany(lg, ex, lanes);
        // 0 for NaN and y below smallest, 1 for y infinite and z1 >= 8.
        for (int k = 0; k < lanes; k += W) {
            const V F = InverseGaussianGivenExp(L::Load(F1 + k), L::Load(lg + k), L::Load(ex + k));
            L::Store(ys + k, ByCase(L::Load(ys + k), L::Load(z1 + k), F, V{}, one, smallest));
        }
        std::copy(ys, ys + m, out + first);
    }
}

void NormalCdfBaseline(const double z[], double out[], int n) {
    NormalCdfBlocks<2>(z, out, n);
}
template <class Transform>
void InverseGaussianBaseline(const double y[], double out[], int n, double phi, Transform t) {
    InverseGaussianBlocks<2>(y, out, n, phi, t);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KV_NORMAL_AVX2 1
__attribute__((target("avx2"))) void NormalCdfAvx2(const double z[], double out[], int n) {
    NormalCdfBlocks<4>(z, out, n);
}
template <class Transform>
__attribute__((target("avx2"))) void InverseGaussianAvx2(const double y[], double out[], int n, double phi,
                                                         Transform t) {
    InverseGaussianBlocks<4>(y, out, n, phi, t);
}
// AVX-512F brings fused multiply-add, which a compiler would otherwise
// contract a product and a sum into (other bits than the scalar steps): the
// build turns contraction off for the files of core/fast (CMakeLists.txt).
__attribute__((target("avx512f"))) void NormalCdfAvx512(const double z[], double out[], int n) {
    NormalCdfBlocks<8>(z, out, n);
}
template <class Transform>
__attribute__((target("avx512f"))) void InverseGaussianAvx512(const double y[], double out[], int n,
                                                              double phi, Transform t) {
    InverseGaussianBlocks<8>(y, out, n, phi, t);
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
#ifdef KV_NORMAL_AVX2
    if (UseAvx512f()) {
        NormalCdfAvx512(z, out, n);
        return;
    }
    if (UseAvx2()) {
        NormalCdfAvx2(z, out, n);
        return;
    }
#endif
    NormalCdfBaseline(z, out, n);
}

namespace {

template <class Transform>
void InverseGaussianCdfLanes(const double y[], double out[], int n, double phi, Transform t) {
    if (!(phi > 0 && std::isfinite(phi))) {
        std::fill(out, out + n, 0.0);
        return;
    }
#ifdef KV_NORMAL_AVX2
    if (UseAvx512f()) return InverseGaussianAvx512(y, out, n, phi, t);
    if (UseAvx2()) return InverseGaussianAvx2(y, out, n, phi, t);
#endif
    InverseGaussianBaseline(y, out, n, phi, t);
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
