#include "core/ScratchArrays.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/fast/ThreadScratchArrays.h"

namespace kv {

namespace {

// The allocator keeps the memory the engine frees, made once at start-up for
// every program that runs the engine.  By default glibc gives each block
// above a threshold (128 KiB, raised as such blocks are freed) its own
// mapping and returns it to the system when freed, and returns the heap's
// free top beyond 128 KiB too; so every buffer of a data set's size (100,000
// values are 800 KB) came back as new pages on its next use, and on virtual
// machines a first write to a page costs tens of microseconds (the set
// comparisons spent nearly all their time in these faults).  Blocks up to
// 32 MiB (the most glibc allows) now come from the heap, and up to 64 MiB of
// free memory stays with the process, so a later buffer reuses pages already
// present.  What the process holds at its peak hardly changes (within 1 MiB
// in automated fittings of 100,000 values): only the return of memory after
// a large computation is left to the next one or to exit.
bool KeepFreedMemory() {
#if defined(__GLIBC__)
    constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
    constexpr int kKeptFreeMemory = 64 * 1024 * 1024;
    return mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 1 &&
           mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory) == 1;
#else
    return false;
#endif
}
[[maybe_unused]] const bool s_keepsFreedMemory = KeepFreedMemory();

// Static storage: the addresses are fixed before any code runs, so the two
// global pointers below need no start-up order.
constinit ScratchArrays s_scratch{};
} // namespace

ScratchArrays& ScratchArrays::Instance() {
    return s_scratch;
}

void ScratchArrays::Poison() {
    std::fill_n(a, kScratchArraySize, std::numeric_limits<double>::quiet_NaN());
    std::fill_n(b, kScratchArraySize, std::numeric_limits<double>::quiet_NaN());
}

double* GetScratchArrayA() {
    return ThreadScratchArrays().a;
}
double* GetScratchArrayB() {
    return ThreadScratchArrays().b;
}

namespace {
// Pairs no thread holds, kept for the next thread: each pair is allocated
// once per process rather than once per thread and run, which on short runs
// cost more than the work spread over the threads.  A new pair is not
// cleared: its 1.6 MB come in only as far as its thread writes them.
// Nothing is kept in the arrays across engine calls, so a reused pair's old
// contents are never read.  At most one pair per thread that ever held one
// at the same time.
struct SparePairs {
    std::mutex mutex;
    std::vector<std::unique_ptr<ScratchArrays>> pairs;
};
SparePairs& Spares() {
    // Never destroyed: a thread may end, and give its pair back, while the
    // program exits.
    static SparePairs* const spares = new SparePairs;
    return *spares;
}

std::atomic<ScratchArrays* (*)()> s_allocateForTest{nullptr};

ScratchArrays* NewPair() {
    if (ScratchArrays * (*const allocate)() = s_allocateForTest.load()) return allocate();
    return new ScratchArrays; // default-initialised: not cleared
}

} // namespace

std::unique_ptr<ScratchArrays> TakeThreadScratchArrays() {
    SparePairs& s = Spares();
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.pairs.empty()) {
            std::unique_ptr<ScratchArrays> p = std::move(s.pairs.back());
            s.pairs.pop_back();
            return p;
        }
    }
    return std::unique_ptr<ScratchArrays>(NewPair());
}

void SetScratchPairAllocatorForTest(ScratchArrays* (*allocate)()) {
    s_allocateForTest.store(allocate);
}

void GiveBackThreadScratchArrays(std::unique_ptr<ScratchArrays> pair) noexcept {
    if (!pair) return;
    SparePairs& s = Spares();
    const std::lock_guard<std::mutex> lock(s.mutex);
    // Where even the spare list cannot grow, the pair is freed (~pair).
    try {
        s.pairs.push_back(std::move(pair));
    } catch (const std::bad_alloc&) {
    }
}

constinit double* const g_scratchArrayA = s_scratch.a;
constinit double* const g_scratchArrayB = s_scratch.b;

} // namespace kv
