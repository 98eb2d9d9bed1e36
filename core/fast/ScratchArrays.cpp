#include "core/fast/ScratchArrays.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "core/fast/AllocatorPolicy.h"
#include "core/fast/ThreadCaches.h"

namespace kv {

namespace {

// Every program that runs the engine has the work arrays: the allocator's
// policy is set here, at start-up, before any thread but the first allocates.
[[maybe_unused]] const bool s_allocatorPolicy = AllocatorPolicyInEffect();

// Static storage: the address is fixed before any code runs.
constinit ScratchArrays s_programPair{};

// Whether a living thread uses the program's pair.
constinit std::atomic<bool> s_programPairHeld{false};

// Pairs no thread holds, kept for the next thread: each pair is allocated
// once per process rather than once per thread and run, which on short runs
// cost more than the work spread over the threads.  Nothing is kept in the
// arrays across engine calls, so a reused pair's old contents are never read.
// At most one pair per thread that ever held one at the same time.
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

// Keeps the pair of a thread that no longer uses it for a later thread (or
// frees it when even the list of spare pairs cannot grow).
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

// The pair a thread uses, from its first call (or its ScopedThreadScratchArrays)
// to its end, when whatever it took is handed on.
struct ThreadPair {
    ScratchArrays* current = nullptr;   // null before the thread's first call
    std::unique_ptr<ScratchArrays> own; // taken on the first call
    bool holdsProgramPair = false;

    ThreadPair() = default;
    ThreadPair(const ThreadPair&) = delete;
    ThreadPair& operator=(const ThreadPair&) = delete;
    ~ThreadPair() {
        if (holdsProgramPair) s_programPairHeld.store(false);
        if (own) GiveBackThreadScratchArrays(std::move(own));
    }
};

ThreadPair& ThisThreadsPair() {
    return PerThread<ThreadPair>();
}

} // namespace

ScratchArrays& ScratchArrays::Instance() {
    return s_programPair;
}

void ScratchArrays::Poison() {
    std::fill_n(a, kScratchArraySize, std::numeric_limits<double>::quiet_NaN());
    std::fill_n(b, kScratchArraySize, std::numeric_limits<double>::quiet_NaN());
}

ScratchArrays& ThreadScratchArrays() {
    ThreadPair& pair = ThisThreadsPair();
    if (pair.current) return *pair.current;
    if (!s_programPairHeld.exchange(true)) {
        pair.holdsProgramPair = true;
        pair.current = &ScratchArrays::Instance();
    } else {
        pair.own = TakeThreadScratchArrays();
        pair.current = pair.own.get();
    }
    return *pair.current;
}

double* GetScratchArrayA() {
    return ThreadScratchArrays().a;
}
double* GetScratchArrayB() {
    return ThreadScratchArrays().b;
}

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

ScopedThreadScratchArrays::ScopedThreadScratchArrays(std::unique_ptr<ScratchArrays> pair)
    : own_(pair.release()), previous_(ThisThreadsPair().current) {
    ThisThreadsPair().current = own_;
}

ScopedThreadScratchArrays::~ScopedThreadScratchArrays() {
    ThisThreadsPair().current = previous_;
    GiveBackThreadScratchArrays(std::unique_ptr<ScratchArrays>(own_));
}

void ReleaseThreadScratchPages() {
    ScratchArrays* const pair = ThisThreadsPair().current;
    if (!pair || pair == &ScratchArrays::Instance()) return;
#if defined(__linux__) && defined(MADV_DONTNEED)
    // Whole pages inside the pair only: the allocator's records of the
    // blocks around it share the pages at its ends.
    const long pageSize = sysconf(_SC_PAGESIZE);
    const auto page = static_cast<std::uintptr_t>(pageSize > 0 ? pageSize : 4096);
    const auto start = reinterpret_cast<std::uintptr_t>(pair);
    const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + sizeof(ScratchArrays)) & ~(page - 1);
    if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#endif
}

void SetScratchPairAllocatorForTest(ScratchArrays* (*allocate)()) {
    s_allocateForTest.store(allocate);
}

} // namespace kv
