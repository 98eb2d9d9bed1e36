#include "core/fast/ThreadScratchArrays.h"

#include <atomic>
#include <cstdint>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "core/ScratchArrays.h"
#include "core/fast/ThreadCaches.h"

namespace kv {

namespace {

// Whether a living thread uses the program's pair.
constinit std::atomic<bool> s_programPairHeld{false};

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

ScopedThreadScratchArrays::ScopedThreadScratchArrays(std::unique_ptr<ScratchArrays> pair)
    : own_(pair.release()), previous_(ThisThreadsPair().current) {
    ThisThreadsPair().current = own_;
}

ScopedThreadScratchArrays::~ScopedThreadScratchArrays() {
    ThisThreadsPair().current = previous_;
    GiveBackThreadScratchArrays(std::unique_ptr<ScratchArrays>(own_));
}

} // namespace kv
