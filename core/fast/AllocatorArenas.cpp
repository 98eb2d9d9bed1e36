#include "core/fast/AllocatorArenas.h"

#include <cstdlib> // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kv {

namespace {

bool ShareOneArena() {
#if defined(__GLIBC__)
    return mallopt(M_ARENA_MAX, 1) == 1;
#else
    return false;
#endif
}
// At start-up, before any thread but the first allocates.
[[maybe_unused]] const bool s_oneArena = ShareOneArena();

} // namespace

bool ReturnFreeMemoryToSystem() {
#if defined(__GLIBC__)
    return malloc_trim(0) == 1;
#else
    return false;
#endif
}

} // namespace kv
