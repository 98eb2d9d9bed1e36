#pragma once
// The two shared work arrays.  Summarising a data set, the fit statistics,
// ranking and several estimators use them as scratch space, so nothing may be
// kept in either array across a call into the engine.  They live in one owner
// with a fixed address so that the pointers handed out at start-up stay valid
// for the whole run; tests can scribble over them (Poison) to show that no
// routine relies on what an earlier one left behind.

#include <cstddef>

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

// Gives a thread that runs engine work beside the main one a pair of its own
// for its lifetime (the worker threads of RunOrderedTasks): a pair another
// such thread held before, or a new one.
class ScopedThreadScratchArrays {
public:
    ScopedThreadScratchArrays();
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
