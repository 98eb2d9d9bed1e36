// The engine's work memory: what it frees comes back without new pages, and
// memory made ready for a run comes in without a fault for every page it
// holds.  Page faults are counted for the calling thread, each test on a
// thread of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "core/WorkBuffer.h"
#include "core/fast/AllocatorPolicy.h"

#if defined(__linux__)
#include <sys/resource.h>
#endif

#include "tests/support/SanitizedAllocator.h"

namespace kv {
namespace {

#if defined(__linux__) && !defined(KV_SANITIZED_ALLOCATOR)

long ThreadMinorFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

// Sixteen blocks of 1 MiB, every page written, then freed, as a comparison of
// data sets of 100,000 values builds and drops its arrays; the minor faults
// this took.
long FillAndFreeBlocks() {
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    const long before = ThreadMinorFaults();
    std::vector<void*> blocks;
    for (int i = 0; i < 16; ++i) {
        void* const p = std::malloc(kBlock);
        if (!p) break;
        std::memset(p, i + 1, kBlock);
        blocks.push_back(p);
    }
    for (void* p : blocks)
        std::free(p);
    return ThreadMinorFaults() - before;
}

TEST(WorkMemory, FreedBuffersComeBackWithoutNewPages) {
    ASSERT_TRUE(AllocatorPolicyInEffect());
    long first = 0, second = 0;
    std::thread([&] {
        // Whatever earlier work left free goes back to the system first (all
        // threads share the allocator's memory).
        ReturnFreeMemoryToSystem();
        first = FillAndFreeBlocks();
        second = FillAndFreeBlocks();
    }).join();
    // 16 MiB are 4,096 pages: handed back to the system they fault again.
    EXPECT_GT(first, 2048);
    EXPECT_LT(second, 64);
}

TEST(WorkMemory, PreparedMemoryComesInWithoutAFaultForEveryPage) {
    long faults = 0;
    bool ready = false;
    std::thread([&] {
        ready = PrepareWorkMemory(std::size_t{8} << 20);
        if (!ready) return;
        const long before = ThreadMinorFaults();
        constexpr std::size_t kValues = std::size_t{1} << 19; // 4 MiB, 1,024 pages
        WorkBuffer<double> values(kValues);
        std::fill_n(values.data(), kValues, 1.0);
        faults = ThreadMinorFaults() - before;
        // Asked again for no more, it reports the memory ready.
        EXPECT_TRUE(PrepareWorkMemory(std::size_t{4} << 20));
    }).join();
    if (!ready) GTEST_SKIP() << "the system cannot fault in a range at once";
    EXPECT_LT(faults, 64);
}

#endif

} // namespace
} // namespace kv
