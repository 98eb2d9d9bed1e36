#include "core/fast/ReciprocalSums.h"

#include <algorithm>
#include <cstring>

// The lane helpers are always inlined into the function that runs them, so
// GCC's note that passing a wide vector by value changes the ABI concerns no
// call made.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "core/NormalTailForms.h"
#include "core/fast/FastPath.h"

namespace kv {

namespace {

using normal_tail::Pick;
using normal_tail::Splat;

constexpr int kBlock = 256;

template <int W> struct Lanes { typedef double V __attribute__((vector_size(8 * W))); };

// The quotients of a block in lanes of W, then their sum in order.
template <int W>
[[gnu::always_inline]] inline double SumInBlocks(const double x[], int n, double location, double floor) {
    using V = typename Lanes<W>::V;
    alignas(64) double q[kBlock];
    double sum = 0.0;
    for (int first = 0; first < n; first += kBlock) {
        const int m = std::min(kBlock, n - first);
        const int whole = m / W * W;
        for (int k = 0; k < whole; k += W) {
            V v;
            std::memcpy(&v, x + first + k, sizeof v);
            const V d = v - location;
            const V r = 1.0 / Pick(d < floor, Splat<V>(floor), d); // std::max(d, floor)
            std::memcpy(q + k, &r, sizeof r);
        }
        for (int k = whole; k < m; ++k)
            q[k] = 1.0 / std::max(x[first + k] - location, floor);
        for (int k = 0; k < m; ++k)
            sum += q[k];
    }
    return sum;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KV_RECIPROCAL_LANES 1
__attribute__((target("avx2"))) double SumAvx2(const double x[], int n, double location, double floor) {
    return SumInBlocks<4>(x, n, location, floor);
}
// No fused multiply-add under AVX-512F (there is no product to fuse here,
// but the rule of the lanes holds: contraction is off for core/fast).
__attribute__((target("avx512f"))) double SumAvx512(const double x[], int n, double location, double floor) {
    return SumInBlocks<8>(x, n, location, floor);
}
#endif

} // namespace

double ReciprocalDistanceSumScalar(const double x[], int n, double location, double floor) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += 1.0 / std::max(x[i] - location, floor);
    return sum;
}

double ReciprocalDistanceSum(const double x[], int n, double location, double floor) {
#ifdef KV_RECIPROCAL_LANES
    if (UseAvx512f()) return SumAvx512(x, n, location, floor);
    if (UseAvx2()) return SumAvx2(x, n, location, floor);
#endif
    return ReciprocalDistanceSumScalar(x, n, location, floor);
}

} // namespace kv
