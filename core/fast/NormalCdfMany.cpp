#include "core/DistributionFunctions.h"

// NormalCdfMany and InverseGaussianCdfMany: the normal and the standardized
// inverse Gaussian distribution functions over many values, in vector lanes,
// to the bit what NormalCdf / InverseGaussianCdf give value by value (their
// scalar definitions, below, which the scalar path takes).

#include <algorithm>
#include <cmath>
#include <cstring>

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
    typedef long long M __attribute__((vector_size(8 * W)));
    [[gnu::always_inline]] static V Load(const double* p) {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    [[gnu::always_inline]] static void Store(double* p, V v) { std::memcpy(p, &v, sizeof v); }
    [[gnu::always_inline]] static V Blend(M mask, V whenSet, V otherwise) {
        return reinterpret_cast<V>((reinterpret_cast<M>(whenSet) & mask) |
                                   (reinterpret_cast<M>(otherwise) & ~mask));
    }
};

constexpr int kNormalBlock = 256;

template <int W> [[gnu::always_inline]] inline void NormalCdfBlocks(const double z[], double out[], int n) {
    using L = NormalLanes<W>;
    using V = typename L::V;
    alignas(32) double zs[kNormalBlock];
    alignas(32) double t[kNormalBlock];
    alignas(32) double outer[kNormalBlock];
    double ex[kNormalBlock];
    int where[kNormalBlock];
    for (int first = 0; first < n; first += kNormalBlock) {
        const int m = std::min(kNormalBlock, n - first);
        std::copy(z + first, z + first + m, zs);
        std::fill(zs + m, zs + kNormalBlock, 0.0);
        for (int k = 0; k < kNormalBlock; k += W) {
            V a = L::Load(zs + k);
            a = L::Blend(a < 0, -a, a);
            L::Store(t + k, CentralNormalTail(a, a * a / 2));
        }
        // The values beyond 1.28 (and NaN, whose result is set below), packed.
        int count = 0;
        for (int k = 0; k < m; ++k) {
            const double a = std::fabs(zs[k]);
            where[count] = k;
            outer[count] = a;
            count += !(a <= 1.28);
        }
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
        for (int k = 0; k < kNormalBlock; k += W) {
            const V zv = L::Load(zs + k);
            const V tv = L::Load(t + k);
            const V phi = L::Blend(zv >= 0, 1 - tv, tv);
            const V zero = {};
            L::Store(zs + k, L::Blend((zv < -99) | (zv != zv), zero, phi));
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

void NormalCdfBaseline(const double z[], double out[], int n) {
    NormalCdfBlocks<2>(z, out, n);
}
void DenominatorBaseline(double a[], int count) {
    DenominatorBlock<2>(a, count);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KV_NORMAL_AVX2 1
__attribute__((target("avx2"))) void NormalCdfAvx2(const double z[], double out[], int n) {
    NormalCdfBlocks<4>(z, out, n);
}
__attribute__((target("avx2"))) void DenominatorAvx2(double a[], int count) {
    DenominatorBlock<4>(a, count);
}
#endif

void DenominatorsInPlace(double a[], int count) {
#ifdef KV_NORMAL_AVX2
    if (UseAvx2()) {
        DenominatorAvx2(a, count);
        return;
    }
#endif
    DenominatorBaseline(a, count);
}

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

void NormalCdfMany(const double z[], double out[], int n) {
    if (ScalarPathForced()) return NormalCdfManyScalar(z, out, n);
#ifdef KV_NORMAL_AVX2
    if (UseAvx2()) {
        NormalCdfAvx2(z, out, n);
        return;
    }
#endif
    NormalCdfBaseline(z, out, n);
}

void InverseGaussianCdfMany(const double y[], double out[], int n, double phi) {
    // The steps of InverseGaussianCdf, with Phi(z1) and Phi(z2) through
    // NormalCdfMany, the tail denominators of the second term as vectors and
    // its logarithms through LogMany.
    if (ScalarPathForced()) return InverseGaussianCdfManyScalar(y, out, n, phi);
    if (!(phi > 0 && std::isfinite(phi))) {
        std::fill(out, out + n, 0.0);
        return;
    }
    double z1[kNormalBlock];
    double z2[kNormalBlock];
    double F1[kNormalBlock];
    alignas(32) double D[kNormalBlock];
    double L[kNormalBlock];
    double ex[kNormalBlock];
    double P2[kNormalBlock];
    int where[kNormalBlock];
    for (int first = 0; first < n; first += kNormalBlock) {
        const int m = std::min(kNormalBlock, n - first);
        const double* yb = y + first;
        for (int k = 0; k < m; ++k) {
            const double s = std::sqrt(phi / yb[k]);
            z1[k] = (yb[k] - 1) * s;
            z2[k] = -(yb[k] + 1) * s;
        }
        NormalCdfMany(z1, F1, m);
        int count = 0;
        for (int k = 0; k < m; ++k) {
            where[count] = k;
            D[count] = -z2[k];
            count += !(z2[k] > -1.28);
        }
        DenominatorsInPlace(D, count);
        // Spread back in place, from the top down (where[j] >= j).
        for (int j = count - 1; j >= 0; --j)
            D[where[j]] = D[j];
        // Phi(z2) where the second term needs it (z2 > -1.28), packed.
        count = 0;
        for (int k = 0; k < m; ++k) {
            where[count] = k;
            P2[count] = z2[k];
            count += z2[k] > -1.28;
        }
        NormalCdfMany(P2, P2, count);
        for (int j = count - 1; j >= 0; --j)
            P2[where[j]] = P2[j];
        // The second term's logarithms through LogMany (1 where no term is
        // formed), its exponents, their exponentials through ExpMany.
        const auto formed = [&](int k) {
            const double v = yb[k];
            return !(std::isnan(v) || v < 1e-99) && !(std::isinf(v) || z1[k] >= 8);
        };
        for (int k = 0; k < m; ++k)
            L[k] = formed(k) ? InverseGaussianLogArgument(z2[k], P2[k], D[k]) : 1.0;
        LogMany(L, L, m);
        for (int k = 0; k < m; ++k)
            L[k] = formed(k) ? InverseGaussianSecondExponent(z2[k], D[k], phi, L[k]) : -kExpLimit;
        ExpMany(L, ex, m);
        for (int k = 0; k < m; ++k) {
            const double v = yb[k];
            double F;
            if (std::isnan(v) || v < 1e-99)
                F = 0;
            else if (std::isinf(v) || z1[k] >= 8)
                F = 1;
            else
                F = InverseGaussianGivenExp(F1[k], L[k], ex[k]);
            out[first + k] = F;
        }
    }
}

} // namespace kv
