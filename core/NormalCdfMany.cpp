#include "core/DistributionFunctions.h"

// NormalCdfMany: the normal distribution function over many values, to the
// bit what NormalCdf gives value by value.

#include <algorithm>
#include <cstring>

// The vector helpers here and the tail forms are always inlined into the
// function that runs them (the baseline and the AVX2 body), so GCC's note that
// passing a 32-byte vector by value changes the ABI concerns no call made.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "core/NormalTailForms.h"

namespace kv {

using namespace normal_tail;

namespace {

// NormalCdfMany in blocks: the central form of every value and the outer
// form's denominator of the values beyond 1.28 run as vectors of W lanes
// (exact: a lane rounds as the scalar operation does), the exponentials one by
// one, and the sign picks t or 1 - t by mask instead of a branch.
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
        for (int j = 0; j < count; ++j) {
            const int k = where[j];
            const double a = std::fabs(zs[k]);
            t[k] = OuterNormalTail(a * a / 2, outer[j]);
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

void NormalCdfBaseline(const double z[], double out[], int n) {
    NormalCdfBlocks<2>(z, out, n);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KV_NORMAL_AVX2 1
__attribute__((target("avx2"))) void NormalCdfAvx2(const double z[], double out[], int n) {
    NormalCdfBlocks<4>(z, out, n);
}
#endif

} // namespace

void NormalCdfMany(const double z[], double out[], int n) {
#ifdef KV_NORMAL_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        NormalCdfAvx2(z, out, n);
        return;
    }
#endif
    NormalCdfBaseline(z, out, n);
}

} // namespace kv
