#pragma once
// Independent pieces of engine work run on the machine's cores, with their
// results taken up in order on the calling thread: the calling thread only
// waits and hands each finished piece, in index order, to its own callback
// (which may report progress), so what it does with the results is the same
// whatever the number of threads.  Each worker thread has its own work arrays
// (ScratchArrays) for the time it runs.

#include <functional>
#include <span>

namespace kv {

// The number of threads engine work may use: the setting when above 0,
// otherwise the machine's hardware threads (at least 1).
int EngineThreadCount();

// Runs work(i) for i = 0 .. count-1 and calls take(i) on the calling thread
// for i = 0, 1, ... in order, each once work(i) has returned.  When take
// returns false, no further take is called and the pieces not yet started
// are skipped (the ones running are waited for).  order, when not empty, is
// a permutation of 0 .. count-1 giving the order in which the pieces are
// started (the longest first spreads them best).  With threads <= 1 every
// piece runs on the calling thread: work(0), take(0), work(1), ...  An
// exception thrown by work(i) is rethrown from here when i's turn to be
// taken comes.
void RunOrderedTasks(int count, int threads, std::span<const int> order, const std::function<void(int)>& work,
                     const std::function<bool(int)>& take);

} // namespace kv
