#pragma once
// Vectors of W doubles (GCC's vector extension) for the lane loops of
// core/fast: loads and stores, and the square root of each lane correctly
// rounded as std::sqrt is (so the same bits).  The functions are always
// inlined into the function whose target gives the lanes; the square root is
// written as the instruction, since the intrinsics cannot be inlined into a
// template that carries no target of its own.  (Clang takes neither the
// instruction nor its operand here: it gets the loop, which gives the same
// bits.)

#include <cmath>
#include <cstring>

namespace kv {

template <int W> struct VectorLanes {
    typedef double V __attribute__((vector_size(8 * W)));
    [[gnu::always_inline]] static V Load(const double* p) {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    [[gnu::always_inline]] static void Store(double* p, V v) { std::memcpy(p, &v, sizeof v); }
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

} // namespace kv
