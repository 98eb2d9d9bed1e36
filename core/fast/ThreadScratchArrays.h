#pragma once
// Which pair of work arrays (core/ScratchArrays.h) each thread uses.  Every
// thread that calls the engine has a pair of its own, so that two callers at
// once, or a caller and the engine's own threads, never write into each
// other's scratch space:
//  - the first thread to ask (the program's user-interface thread, which asks
//    at start-up; a test program's main thread) uses the program's pair,
//    ScratchArrays::Instance(), for as long as it lives;
//  - the engine's worker threads use the pair their starter took for them
//    (ScopedThreadScratchArrays), where a shortage of memory can still be
//    answered by starting no thread;
//  - any other thread takes a pair on its first call, a spare one when there
//    is one (TakeThreadScratchArrays), and leaves it for later threads when
//    it ends.
// The plain definition, for a program with one thread that calls the engine
// and no worker threads (the scalar path): the program's pair, on every call.
// Results never depend on the pair: nothing is kept in it across a call.

#include <memory>

namespace kv {

struct ScratchArrays;

// The calling thread's pair, as above.  On a thread that has none yet and
// cannot have the program's, a shortage of memory for a new pair throws
// std::bad_alloc to the engine call that asked (as any other allocation of
// that call would).
ScratchArrays& ThreadScratchArrays();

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

} // namespace kv
