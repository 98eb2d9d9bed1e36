#include "core/WorkBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "core/fast/ThreadCaches.h"

namespace kv {

bool PrepareWorkMemory(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Well below what the allocator keeps of freed memory (64 MiB), so that
    // the block stays with it once freed.
    constexpr std::size_t kMostPrepared = std::size_t{24} << 20;
    struct Prepared;
    std::size_t& prepared = PerThread<Prepared, std::size_t>();
    bytes = std::min(bytes, kMostPrepared);
    if (bytes <= prepared) return true;
    prepared = bytes; // tried once for a size, whatever comes of it
    void* const block = std::malloc(bytes);
    if (!block) return false;
    const long pageSize = sysconf(_SC_PAGESIZE);
    const auto page = static_cast<std::uintptr_t>(pageSize > 0 ? pageSize : 4096);
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    // A kernel without the request (before Linux 5.14) refuses it: the pages
    // then come in as they are written.
    const bool ready =
        end <= begin || madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
    std::free(block);
    return ready;
#else
    (void)bytes;
    return false;
#endif
}

} // namespace kv
