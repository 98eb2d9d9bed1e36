/*
 * Asks the processor about each vector extension at most once and keeps the answer in a
 * function-local static, whose initialization is thread-safe.
 */
#include "core/fast/CpuFeatures.h"

namespace kv {

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
constexpr bool kCanAsk = true;
#define KV_CPU_SUPPORTS(feature) __builtin_cpu_supports(feature)
#else
constexpr bool kCanAsk = false;
// Without the builtin, the queries below still compile and answer false.
#define KV_CPU_SUPPORTS(feature) false
#endif

} // namespace

bool CpuHasAvx2() {
    static const bool has = kCanAsk && KV_CPU_SUPPORTS("avx2");
    return has;
}

bool CpuHasAvx2AndFma() {
    // FMA without AVX2 gives false.
    static const bool has = CpuHasAvx2() && KV_CPU_SUPPORTS("fma");
    return has;
}

bool CpuHasAvx512f() {
    static const bool has = kCanAsk && KV_CPU_SUPPORTS("avx512f");
    return has;
}

} // namespace kv
