/*
 * Sets three glibc allocator options on the first call of AllocatorPolicyInEffect and keeps the
 * outcome in a static, so later calls only read it; ReturnFreeMemoryToSystem trims on request.
 */
#include "core/fast/AllocatorPolicy.h"

#include <cstdlib> // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kv {

namespace {

bool SetPolicy() {
#if defined(__GLIBC__)
    constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
    constexpr int kKeptFreeMemory = 64 * 1024 * 1024;
    // Each setting is tried even when an earlier one was refused.
    const bool heapBlocks = mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 1;
    const bool keptFree = mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory) == 1;
    const bool oneArena = mallopt(M_ARENA_MAX, 1) == 1;
    return heapBlocks && keptFree && oneArena;
#else
    return false;
#endif
}

} // namespace

bool AllocatorPolicyInEffect() {
    static const bool inEffect = SetPolicy();
    return inEffect;
}

void ReturnFreeMemoryToSystem() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace kv
