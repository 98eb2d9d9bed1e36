#include "core/fast/OrderedTasks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "core/EngineContext.h"
#include "core/fast/AllocatorPolicy.h"
#include "core/fast/FastPath.h"
#include "core/fast/LogDistances.h"
#include "core/fast/ScratchArrays.h"

namespace kv {

namespace {

std::atomic<int> g_busyThreads{0};
// Whether the calling thread is counted in g_busyThreads.
thread_local bool t_countedBusy = false;
// The helper task the calling thread runs for.
thread_local const HelperTask* t_currentTask = nullptr;
// Whether the calling worker counts in its pool's workers handing in a task.
thread_local bool t_handingIn = false;

} // namespace

int BusyEngineThreads() {
    return g_busyThreads.load();
}

int ReserveEngineThreads(int wanted) {
    const int threads = EngineThreadCount();
    if (threads <= 1 || wanted <= 0) return 0;
    int busy = g_busyThreads.load();
    // Bounded: each failed exchange means another thread changed the count.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int take = std::min(wanted, threads - busy);
        if (take <= 0) return 0;
        if (g_busyThreads.compare_exchange_weak(busy, busy + take)) return take;
    }
    return 0;
}

void ReleaseEngineThreads(int count) {
    if (count > 0) g_busyThreads.fetch_sub(count);
}

ScopedBusyEngineThread::ScopedBusyEngineThread() {
    if (!t_countedBusy) {
        g_busyThreads.fetch_add(1);
        t_countedBusy = counted_ = true;
    }
}

ScopedBusyEngineThread::~ScopedBusyEngineThread() {
    if (counted_) {
        t_countedBusy = false;
        g_busyThreads.fetch_sub(1);
    }
}

HelperTask::HelperTask(std::function<void()> work) : work_(std::move(work)), parent_(t_currentTask) {}

bool HelperTask::StopRequested() const {
    // The chain is as deep as the searches nested inside one another.
    for (const HelperTask* t = this; t; t = t->parent_)
        if (t->stop_.load(std::memory_order_relaxed)) return true;
    return false;
}

bool HelperWorkStopped() {
    if (!t_currentTask || !t_currentTask->StopRequested()) return false;
    // Every task of the chain up to the one asked to stop gives a wrong result.
    for (const HelperTask* t = t_currentTask; t; t = t->parent_) {
        t->stopped_.store(true);
        if (t->stop_.load()) break;
    }
    return true;
}

bool HelperTask::Claim() {
    int expected = kQueued;
    return state_.compare_exchange_strong(expected, kClaimed);
}

void HelperTask::RunClaimed() {
    work_();
    work_ = nullptr; // what the work refers to may go away once it is done
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        state_.store(kDone, std::memory_order_release);
    }
    finished_.notify_all();
}

void HelperTask::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return state_.load(std::memory_order_acquire) == kDone; });
}

void HelperTask::Finish() {
    if (Claim()) {
        // Taken back: the thread reserved for it is not needed.
        ReleaseEngineThreads(1);
        RunClaimed();
        return;
    }
    // A thread that only waits leaves its place to the work of others.
    if (t_countedBusy) {
        g_busyThreads.fetch_sub(1);
        Wait();
        g_busyThreads.fetch_add(1);
        return;
    }
    Wait();
}

bool HelperTask::Cancel() {
    if (!Claim()) return false;
    ReleaseEngineThreads(1);
    work_ = nullptr;
    const std::lock_guard<std::mutex> lock(mutex_);
    state_.store(kDone, std::memory_order_release);
    return true;
}

void HelperTask::Drop() {
    if (!Cancel()) Wait();
}

// The helper threads: started when first needed and kept for the run (a
// fit's rounds take milliseconds, a thread's start and its first trial's
// buffers more than that would save).  Never destroyed, so that no helper
// outlives what it waits on at exit.
class HelperPool {
public:
    static HelperPool& Instance() {
        static HelperPool* pool = new HelperPool;
        return *pool;
    }

    void Post(std::shared_ptr<HelperTask> task) {
        constexpr int kMaxHelpers = 256;
        const int wanted = std::min(EngineThreadCount(), kMaxHelpers);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(task));
            // A helper that cannot be started leaves its tasks to the threads
            // that need them (they take them back).  Its work arrays are
            // taken here, where a shortage of memory can be answered: the
            // next post tries again.
            try {
                for (; helpers_ < wanted; ++helpers_) {
                    std::unique_ptr<ScratchArrays> pair = TakeThreadScratchArrays();
                    std::thread([this, p = pair.get()] {
                        Serve(std::unique_ptr<ScratchArrays>(p));
                    }).detach();
                    static_cast<void>(pair.release()); // the thread owns it now
                }
            } catch (const std::system_error&) {
                helpers_ = wanted;
            } catch (const std::bad_alloc&) {
            }
        }
        ready_.notify_one();
    }

private:
    void Serve(std::unique_ptr<ScratchArrays> pair) {
        const ScopedThreadScratchArrays scratch(std::move(pair));
        for (;;) {
            std::shared_ptr<HelperTask> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [&] { return !queue_.empty(); });
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            // A task taken back or dropped meanwhile is skipped.
            if (!task->Claim()) continue;
            {
                const ScopedBusyEngineThread busy;
                // The reservation made for the task now counts this thread.
                ReleaseEngineThreads(1);
                t_currentTask = task.get();
                task->RunClaimed();
                t_currentTask = nullptr;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::shared_ptr<HelperTask>> queue_;
    int helpers_ = 0;
};

void PostHelperTask(std::shared_ptr<HelperTask> task) {
    if (task) HelperPool::Instance().Post(std::move(task));
}

namespace {

// What a worker holds only for the pieces it runs, given back when its part
// of an outermost run has ended (on the worker itself, which no other run
// uses meanwhile): the pages of its work arrays and its kept logarithms.
// Kept, they grew run after run until every thread held as much as the
// largest piece ever needed (about 3.2 MB a thread at 100,000 values); the
// next run faults in again only what its pieces write.
void GiveBackPieceMemory() {
    ReleaseThreadScratchPages();
    ForgetLogDistances();
}

// The threads that run the pieces of RunOrderedTasks: started when first
// needed and kept for the process, so that what a thread keeps of its own
// between runs (work arrays, a trial's buffers) is allocated once, not in
// every run.  The memory the pieces freed stays with the allocator until
// the workers have waited kEngineIdleRelease for the next piece, and then
// goes back to the system (core/fast/AllocatorPolicy.h): runs that follow one
// another find its pages present instead of faulting them in again.  Every
// task posted gets a thread that waits for work, started when none waits (at
// most kMaxWorkers in all), so a task never waits behind another one.  Never
// destroyed, so that no worker outlives what it waits on at exit.
class WorkerPool {
public:
    static WorkerPool& Instance() {
        static WorkerPool* pool = new WorkerPool;
        return *pool;
    }

    // Posts copies of task, each to run once on a thread of the pool;
    // returns how many were posted (fewer when no thread could be started
    // for the rest, or memory ran short).  Never throws: the copies posted
    // before a failure run on, and the caller does the rest itself.
    int Start(const std::function<void()>& task, int copies) noexcept {
        constexpr int kMaxWorkers = 1024;
        int posted = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            try {
                for (; posted < copies; ++posted) {
                    if (idle_ + handingIn_ <= static_cast<int>(queue_.size())) {
                        if (workers_ >= kMaxWorkers) break;
                        // The new thread's work arrays are taken here: a
                        // shortage of memory on the thread itself would end
                        // the program, here it only leaves the piece to the
                        // caller.
                        std::unique_ptr<ScratchArrays> pair = TakeThreadScratchArrays();
                        std::thread([this, p = pair.get()] {
                            Serve(std::unique_ptr<ScratchArrays>(p));
                        }).detach();
                        static_cast<void>(pair.release()); // the thread owns it now
                        ++workers_;
                        ++idle_;
                    }
                    queue_.push_back(task);
                }
            } catch (const std::system_error&) {
            } catch (const std::bad_alloc&) {
            }
        }
        for (int i = 0; i < posted; ++i)
            ready_.notify_one();
        return posted;
    }

    // Called by a task on its worker just before it tells its caller that it
    // has ended: from then on the worker counts as waiting for work, so that
    // the caller's next run (which may begin before the worker is back in
    // the pool) starts no thread in its place.
    void HandingIn() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (t_handingIn) return;
        t_handingIn = true;
        ++handingIn_;
    }

private:
    void Serve(std::unique_ptr<ScratchArrays> pair) {
        // Engine routines use the work arrays as scratch space: one pair per thread.
        const ScopedThreadScratchArrays scratch(std::move(pair));
        bool keeps = false; // whether this worker has run tasks since it was last idle
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                const auto posted = [&] { return !queue_.empty(); };
                if (keeps && !ready_.wait_for(lock, kEngineIdleRelease, posted)) {
                    keeps = false;
                    if (--keeping_ > 0) continue;
                    lock.unlock();
                    ReturnFreeMemoryToSystem();
                    continue;
                }
                ready_.wait(lock, posted);
                task = std::move(queue_.front());
                queue_.pop_front();
                --idle_;
                if (!keeps) ++keeping_;
                keeps = true;
            }
            task();
            task = nullptr;
            const std::lock_guard<std::mutex> lock(mutex_);
            if (t_handingIn) {
                t_handingIn = false;
                --handingIn_;
            }
            ++idle_;
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
    int workers_ = 0;
    int idle_ = 0;      // workers waiting for a task
    int handingIn_ = 0; // workers whose task has ended but who are not yet back
    int keeping_ = 0;   // workers that have run tasks since they were last idle
};

// The scalar definition of RunOrderedTasks: every piece on the calling
// thread, in order.
void RunInOrderHere(int count, const std::function<void(int)>& work, const std::function<bool(int)>& take) {
    for (int i = 0; i < count; ++i) {
        work(i);
        if (!take(i)) return;
    }
}

// The pieces in the order they are started: order when it names every piece,
// otherwise 0 .. count-1.
std::vector<int> StartOrder(int count, std::span<const int> order) {
    const auto size = static_cast<std::size_t>(count);
    if (order.size() == size) return {order.begin(), order.end()};
    std::vector<int> startOrder(size);
    for (std::size_t i = 0; i < size; ++i)
        startOrder[i] = static_cast<int>(i);
    return startOrder;
}

// What the workers of one run share.  It outlives the call for a worker that
// has not yet looked at it when the call ends (it then finds nothing to do).
class SharedRun {
public:
    SharedRun(std::vector<int> startOrder, const std::function<void(int)>& work)
        : startOrder_(std::move(startOrder)), work_(work), done_(startOrder_.size(), 0),
          errors_(startOrder_.size(), nullptr) {}

    // A worker's part: the pieces it claims in start order, until none is
    // left or the run stops.  Only pieces claimed before the call ends touch
    // the caller's work (the call waits for every worker, see StopAndWait).
    void RunPieces() {
        const auto count = static_cast<int>(startOrder_.size());
        for (;;) {
            const int k = next_.fetch_add(1);
            if (k >= count || stop_.load()) return;
            const auto i = static_cast<std::size_t>(startOrder_[static_cast<std::size_t>(k)]);
            std::exception_ptr error;
            try {
                work_(static_cast<int>(i));
            } catch (...) {
                error = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                errors_[i] = error;
                done_[i] = 1;
            }
            finished_.notify_all();
        }
    }

    // The workers the run waits for: wanted before they are posted, then
    // less those that could not be.
    void CountWorkers(int workers) {
        const std::lock_guard<std::mutex> lock(mutex_);
        working_ += workers;
    }
    void WorkerEnded() {
        CountWorkers(-1);
        finished_.notify_all();
    }

    // Waits for piece i and returns what it threw (null when nothing).
    std::exception_ptr WaitFor(int i) {
        const auto at = static_cast<std::size_t>(i);
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return done_[at] != 0; });
        return errors_[at];
    }

    // No piece starts any more; returns once every worker has ended.
    void StopAndWait() {
        stop_.store(true);
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return working_ == 0; });
    }

private:
    const std::vector<int> startOrder_;
    const std::function<void(int)>& work_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<char> done_;
    std::vector<std::exception_ptr> errors_;
    std::atomic<int> next_{0};
    std::atomic<bool> stop_{false};
    int working_ = 0; // workers posted and not yet ended
};

// Posts a worker for each of up to wanted threads; returns how many were
// posted.  A worker of a run that no engine thread made (not nested in a
// piece or a helper's task) gives back what it held for its pieces when its
// part ends (GiveBackPieceMemory).
int StartWorkers(const std::shared_ptr<SharedRun>& run, int wanted) {
    const bool outermost = !t_countedBusy && t_currentTask == nullptr;
    const auto worker = [run, outermost] {
        const ScopedBusyEngineThread busy;
        run->RunPieces();
        if (outermost) GiveBackPieceMemory();
        WorkerPool::Instance().HandingIn();
        run->WorkerEnded();
    };
    run->CountWorkers(wanted);
    const int started = WorkerPool::Instance().Start(worker, wanted);
    run->CountWorkers(started - wanted);
    return started;
}

// Hands each finished piece to take on the calling thread, in index order,
// until take refuses one; a piece's exception is rethrown at its turn.
void TakeInOrder(SharedRun& run, int count, const std::function<bool(int)>& take) {
    for (int i = 0; i < count; ++i) {
        if (const std::exception_ptr error = run.WaitFor(i)) std::rethrow_exception(error);
        if (!take(i)) return;
    }
}

} // namespace

int EngineThreadCount() {
    if (ScalarPathForced()) return 1;
    const int setting = GetEngineSettings().threads;
    if (setting > 0) return setting;
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? static_cast<int>(hardware) : 1;
}

int EngineThreadsFor(int count) {
    const int least = GetEngineSettings().highPrecision ? kThreadedWorkMinCount : kThreadedWorkMinCountNormal;
    if (count < least || t_countedBusy || t_currentTask != nullptr) return 1;
    return EngineThreadCount();
}

void RunOrderedTasks(int count, int threads, std::span<const int> order, const std::function<void(int)>& work,
                     const std::function<bool(int)>& take) {
    if (count <= 0) return;
    if (threads <= 1 || count == 1 || ScalarPathForced()) return RunInOrderHere(count, work, take);
    const auto run = std::make_shared<SharedRun>(StartOrder(count, order), work);
    const int started = StartWorkers(run, std::min(threads, count));
    // Stops the workers and waits for them however this function is left.
    struct StopAtEnd {
        SharedRun& run;
        ~StopAtEnd() { run.StopAndWait(); }
    } const stopAtEnd{*run};
    // No thread could be had: every piece on this one, in order.
    if (started == 0) return RunInOrderHere(count, work, take);
    TakeInOrder(*run, count, take);
}

void RunPiecesOnIdleThreads(int count, const std::function<void(int)>& work) {
    if (count <= 0) return;
    if (count == 1 || ScalarPathForced()) {
        for (int i = 0; i < count; ++i)
            work(i);
        return;
    }
    struct Posted {
        std::shared_ptr<HelperTask> task;
        std::exception_ptr error;
    };
    // This thread counts as busy while it hands pieces out, so that the
    // threads reserved and it make no more than the engine's count.
    const ScopedBusyEngineThread busy;
    std::vector<Posted> posted(static_cast<std::size_t>(count));
    // Pieces [0, next) are this thread's, [last, count) handed out.
    int next = 0, last = count;
    const auto handOut = [&] {
        const int reserved = ReserveEngineThreads(last - next - 1);
        for (int r = 0; r < reserved; ++r) {
            const int i = --last;
            Posted& p = posted[static_cast<std::size_t>(i)];
            p.task = std::make_shared<HelperTask>([&work, &p, i] {
                try {
                    work(i);
                } catch (...) {
                    p.error = std::current_exception();
                }
            });
            PostHelperTask(p.task);
        }
    };
    // Every posted task ends before the results it writes go away.
    struct FinishAll {
        std::vector<Posted>& posted;
        ~FinishAll() {
            for (Posted& p : posted)
                if (p.task) p.task->Finish();
        }
    } const finishAll{posted};
    for (; next < last; ++next) {
        if (next + 1 < last) handOut();
        work(next);
    }
    for (Posted& p : posted) {
        if (!p.task) continue;
        p.task->Finish();
        if (p.error) std::rethrow_exception(p.error);
    }
}

} // namespace kv
