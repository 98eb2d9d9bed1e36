#pragma once
// The two shared work arrays.  Summarising a data set, the fit statistics,
// ranking and several estimators use them as scratch space, so nothing may be
// kept in either array across a call into the engine.  They live in one owner
// with a fixed address so that the pointers handed out at start-up stay valid
// for the whole run; tests can scribble over them (Poison) to show that no
// routine relies on what an earlier one left behind.

#include <cstddef>
#include <memory>

namespace kv {

// Doubles in each work array: one more than the largest data set.
inline constexpr int kScratchArraySize = 100001;

// No initialisers: a pair made for a worker thread is left uninitialised,
// so that only the pages its routines write are ever faulted in (the
// program's pair, in static storage, starts as zeros).
struct ScratchArrays {
    double a[kScratchArraySize];
    double b[kScratchArraySize];

    // Fills both arrays with NaN (tests only: stale contents then show up as
    // NaN results).
    void Poison();

    // The single instance of the program.
    static ScratchArrays& Instance();
};

// The arrays of the calling thread: the program's pair, or the thread's own
// while a ScopedThreadScratchArrays lives on it.
double* GetScratchArrayA();
double* GetScratchArrayB();

// A pair for a thread about to be started (the worker threads of
// RunOrderedTasks), taken on the thread that starts it: a pair another such
// thread held before, or a new one.  When memory is short this throws
// std::bad_alloc to the starter, which can leave the work to the threads it
// has; on the new thread nothing could catch it and the program would end.
std::unique_ptr<ScratchArrays> TakeThreadScratchArrays();

// Tests only: while set, every new pair comes from allocate (which may throw
// std::bad_alloc, as a shortage of memory does) instead of operator new;
// null restores operator new.  A pair it returns is freed with delete.
void SetScratchPairAllocatorForTest(ScratchArrays* (*allocate)());

// Gives the calling thread a pair of its own (from TakeThreadScratchArrays)
// for its lifetime, and keeps the pair for later threads when it ends.
class ScopedThreadScratchArrays {
public:
    explicit ScopedThreadScratchArrays(std::unique_ptr<ScratchArrays> pair);
    ~ScopedThreadScratchArrays();
    ScopedThreadScratchArrays(const ScopedThreadScratchArrays&) = delete;
    ScopedThreadScratchArrays& operator=(const ScopedThreadScratchArrays&) = delete;

private:
    ScratchArrays* own_;
    ScratchArrays* previous_;
};

// The addresses of the program's pair; constant for the run.  Engine code
// asks GetScratchArrayA/B, which also serve worker threads.
extern double* const g_scratchArrayA;
extern double* const g_scratchArrayB;

} // namespace kv
