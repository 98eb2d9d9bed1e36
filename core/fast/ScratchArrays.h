#pragma once
// The two work arrays.  Summarising a data set, the fit statistics, ranking
// and several estimators use them as scratch space, so nothing may be kept in
// either array across a call into the engine.  Each thread that calls the
// engine has a pair of its own, so that two callers at once, or a caller and
// the engine's own threads, never write into each other's scratch space:
//  - the first thread to ask (the program's user-interface thread, which asks
//    at start-up; a test program's main thread) uses the program's pair,
//    ScratchArrays::Instance(), for as long as it lives;
//  - the engine's worker threads use the pair their starter took for them
//    (TakeThreadScratchArrays, held by ScopedThreadScratchArrays), where a
//    shortage of memory can still be answered by starting no thread;
//  - any other thread takes a pair on its first call, a spare one when there
//    is one, and leaves it for later threads when it ends.
// The plain definition, for a program with one thread that calls the engine
// and no worker threads (the scalar path): the program's pair, on every call.
// Results never depend on the pair: nothing is kept in it across a call.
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

    // The program's pair, in static storage: its address is fixed for the run.
    static ScratchArrays& Instance();
};

// The calling thread's pair, as above.  On a thread that has none yet and
// cannot have the program's, a shortage of memory for a new pair throws
// std::bad_alloc to the engine call that asked (as any other allocation of
// that call would).
ScratchArrays& ThreadScratchArrays();

// The arrays of the calling thread's pair.
double* GetScratchArrayA();
double* GetScratchArrayB();

// A pair for a new thread: a pair another thread held before, or a new one
// (not cleared: its 1.6 MB come in only as far as its thread writes them).
// A worker thread's is taken on the thread that starts it: when memory is
// short this throws std::bad_alloc to the starter, which can leave the work
// to the threads it has; on the new thread nothing could catch it and the
// program would end.
std::unique_ptr<ScratchArrays> TakeThreadScratchArrays();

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

// Gives the pages of the calling thread's own pair back to the system and
// keeps the pair (the program's pair is left alone).  Their contents are
// lost, which nothing notices: no routine keeps anything in the arrays across
// an engine call, so the next one writes before it reads, and the pages come
// in again only as far as it writes them.  A pool thread calls this when its
// part of a run has ended (core/fast/OrderedTasks.cpp): left alone, a pair is
// never cleared, and over many runs every thread came to hold the pages of
// the largest piece it ever ran.
// The plain definition (a system without the request): nothing.
void ReleaseThreadScratchPages();

// Tests only: while set, every new pair comes from allocate (which may throw
// std::bad_alloc, as a shortage of memory does) instead of operator new;
// null restores operator new.  A pair it returns is freed with delete.
void SetScratchPairAllocatorForTest(ScratchArrays* (*allocate)());

} // namespace kv
