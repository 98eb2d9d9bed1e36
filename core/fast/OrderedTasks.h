#pragma once
// Independent pieces of engine work run on the machine's cores, with their
// results taken up in order on the calling thread: the calling thread only
// waits and hands each finished piece, in index order, to its own callback
// (which may report progress), so what it does with the results is the same
// whatever the number of threads.  The worker threads are kept for the
// process and serve later runs, so that what each keeps of its own (its work
// arrays, ScratchArrays, and the buffers of trial fits) is allocated once;
// the pages they hold only for their pieces go back to the system when a
// run that no engine thread made ends, and the memory the pieces freed once
// the threads have waited kEngineIdleRelease for the next run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

namespace kv {

// The number of threads engine work may use: 1 on the scalar path
// (core/fast/FastPath.h), else the setting when above 0, otherwise the
// machine's hardware threads (at least 1).
int EngineThreadCount();

// Data sets smaller than this are fitted and ranked on one thread: there a
// run's pieces are too short for starting threads to pay.  Measured on an
// eight-thread machine shared with other work: the location-estimated and
// unbounded kinds in High precision took as long or longer in wall time on
// all threads than on one at 1,000 and 10,000 values (and up to 1.7 times
// the processor time), and less wall time at 100,000.
inline constexpr int kThreadedWorkMinCount = 20000;
// The same in Normal precision, where no location is searched and a fit
// costs about a tenth of a High-precision one: at 100,000 values those two
// kinds took 1.4 to 1.9 times the processor time on all threads and no less
// wall time than on one (same machine, loaded).
inline constexpr int kThreadedWorkMinCountNormal = 200000;

// The threads for a run of independent pieces over a data set of count
// values: 1 below kThreadedWorkMinCount (kThreadedWorkMinCountNormal when
// the engine's precision is Normal), and 1 inside a piece already
// running on an engine thread (pieces nested in pieces would put several
// threads on each core: the outer level keeps the cores busy, and a
// search's evaluations ahead use what is idle); otherwise
// EngineThreadCount().
int EngineThreadsFor(int count);

// How long the worker threads of RunOrderedTasks wait for the next piece
// before the memory their pieces freed, which the allocator keeps, goes back
// to the system (core/fast/AllocatorPolicy.h).  Runs closer together than
// this (the runs of one fitting, a fitting repeated at once) find its pages
// present instead of faulting them in again; with one arena the process
// keeps no more of it than the largest run needed, however many runs follow.
inline constexpr std::chrono::milliseconds kEngineIdleRelease{5000};

// Runs work(i) for i = 0 .. count-1 and calls take(i) on the calling thread
// for i = 0, 1, ... in order, each once work(i) has returned.  When take
// returns false, no further take is called and the pieces not yet started
// are skipped (the ones running are waited for).  order, when not empty, is
// a permutation of 0 .. count-1 giving the order in which the pieces are
// started (the longest first spreads them best).  With threads <= 1, and on
// the scalar path, every piece runs on the calling thread: work(0), take(0),
// work(1), ... (the scalar definition).  An
// exception thrown by work(i) is rethrown from here when i's turn to be
// taken comes.
void RunOrderedTasks(int count, int threads, std::span<const int> order, const std::function<void(int)>& work,
                     const std::function<bool(int)>& take);

// Runs work(i) for i = 0 .. count-1 and returns when all have run: the
// calling thread from the start, the engine threads not busy (reserved as
// they come free, before each piece this thread starts) from the end, as
// HelperTasks.  For pieces long enough to pay for a thread inside a piece
// of a run (nested RunOrderedTasks would take no thread), so that cores the
// outer run has left idle are used.  Each piece must write only its own
// results; the first exception of a handed-out piece (in index order) is
// rethrown once all have ended.  On the scalar path, and with no thread
// free, every piece runs here in order (the scalar definition).
void RunPiecesOnIdleThreads(int count, const std::function<void(int)>& work);

// ---------------------------------------------------------------- idle threads
// The engine threads at work: the workers of RunOrderedTasks while they run
// pieces, the helpers below while they run a task, and a thread that holds
// a ScopedBusyEngineThread.  Extra work (a search's speculative trials) is
// started only on threads reserved out of EngineThreadCount() minus these,
// so that while every core has a piece of its own no CPU is spent on it.
int BusyEngineThreads();

// Reserves up to wanted threads out of those not busy (none when
// EngineThreadCount() <= 1) and returns how many it reserved; each reserved
// thread counts as busy until released (PostHelperTask takes one over).
int ReserveEngineThreads(int wanted);
void ReleaseEngineThreads(int count);

// Counts the calling thread as busy for the scope, unless it already is.
class ScopedBusyEngineThread {
public:
    ScopedBusyEngineThread();
    ~ScopedBusyEngineThread();
    ScopedBusyEngineThread(const ScopedBusyEngineThread&) = delete;
    ScopedBusyEngineThread& operator=(const ScopedBusyEngineThread&) = delete;

private:
    bool counted_ = false;
};

// A piece of work for a helper thread that the thread needing it can take
// back and run itself as long as no helper has started it.  The work must
// not throw (it keeps its own exception) and must outlive nothing it refers
// to: call Finish or Drop before those go away.
class HelperTask {
public:
    // The task runs on behalf of the one the calling thread works for, if any.
    explicit HelperTask(std::function<void()> work);
    HelperTask(const HelperTask&) = delete;
    HelperTask& operator=(const HelperTask&) = delete;

    // Runs the work on the calling thread when no helper has started it,
    // otherwise waits until the helper has finished it (the work is finite,
    // so the wait is).
    void Finish();
    // Drops the work when no helper has started it (then true); false when
    // it has started or is done.  Never waits.
    bool Cancel();
    // Drops the work when no helper has started it, otherwise waits for it.
    void Drop();
    bool Done() const { return state_.load(std::memory_order_acquire) == kDone; }
    // Tells the work, once started, that its result will not be used (see
    // HelperWorkStopped).
    void RequestStop() { stop_.store(true); }
    // Withdraws RequestStop: the work goes on unless it has already seen it.
    void Resume() { stop_.store(false); }
    // Whether the work saw a stop request (its result may then be wrong).
    bool Stopped() const { return stopped_.load(); }
    // Whether this task or one it runs for was asked to stop.
    bool StopRequested() const;

private:
    friend class HelperPool;
    friend bool HelperWorkStopped();
    enum : int { kQueued, kClaimed, kDone };
    bool Claim();
    void RunClaimed();
    void Wait();

    std::function<void()> work_;
    const HelperTask* parent_;
    std::atomic<int> state_{kQueued};
    std::atomic<bool> stop_{false};
    mutable std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
};

// Hands task to the engine's helper threads (started when first needed,
// one per engine thread, each with work arrays of its own) on a thread
// reserved with ReserveEngineThreads: the reservation ends when the task
// has run, is taken back or is dropped.
void PostHelperTask(std::shared_ptr<HelperTask> task);

// Whether the calling thread runs a helper task (or one posted from inside
// it) whose result will not be used: a long computation may then stop and
// give any result (the task then counts as Stopped).
bool HelperWorkStopped();

} // namespace kv
