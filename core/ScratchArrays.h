#pragma once
// The two work arrays.  Summarising a data set, the fit statistics, ranking
// and several estimators use them as scratch space, so nothing may be kept in
// either array across a call into the engine.  Each thread that calls the
// engine has a pair of its own; the program's pair has a fixed address, so
// that the pointers handed out at start-up stay valid for the whole run.
// Tests can scribble over a pair (Poison) to show that no routine relies on
// what an earlier one left behind.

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

    // The program's pair, in static storage.
    static ScratchArrays& Instance();
};

// The arrays of the calling thread: each thread has a pair of its own
// (core/fast/ThreadScratchArrays.h says which), so that engine calls on
// different threads at once never share one.
double* GetScratchArrayA();
double* GetScratchArrayB();

// A pair for a thread: a pair another thread held before, or a new one.  A
// worker thread's is taken on the thread that starts it: when memory is
// short this throws std::bad_alloc to the starter, which can leave the work
// to the threads it has; on the new thread nothing could catch it and the
// program would end.
std::unique_ptr<ScratchArrays> TakeThreadScratchArrays();

// Keeps the pair of a thread that no longer uses it for a later thread (or
// frees it when even the list of spare pairs cannot grow).
void GiveBackThreadScratchArrays(std::unique_ptr<ScratchArrays> pair) noexcept;

// Tests only: while set, every new pair comes from allocate (which may throw
// std::bad_alloc, as a shortage of memory does) instead of operator new;
// null restores operator new.  A pair it returns is freed with delete.
void SetScratchPairAllocatorForTest(ScratchArrays* (*allocate)());

// The addresses of the program's pair (the first thread's to ask); constant
// for the run.  Engine code asks GetScratchArrayA/B, which serve every thread.
extern double* const g_scratchArrayA;
extern double* const g_scratchArrayB;

} // namespace kv
