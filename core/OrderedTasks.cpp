/*
 * Workers claim positions in a start order from a shared atomic counter, run the piece found there
 * and record its outcome under a mutex. Meanwhile the calling thread walks the indices upward,
 * sleeping until each one is marked done before it rethrows that piece's error or passes the index
 * to take. Leaving early, by either route, raises a stop flag that workers read between pieces.
 */
#include "core/OrderedTasks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/EngineContext.h"
#include "core/ScratchArrays.h"

namespace kv {

int EngineThreadCount() {
    const int setting = GetEngineSettings().threads;
    if (setting > 0) return setting;
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? static_cast<int>(hardware) : 1;
}

void RunOrderedTasks(int count, int threads, std::span<const int> order, const std::function<void(int)>& work,
                     const std::function<bool(int)>& take) {
    if (count <= 0) return;
    if (threads <= 1 || count == 1) {
        for (int i = 0; i < count; ++i) {
            work(i);
            if (!take(i)) return;
        }
        return;
    }

    const std::size_t size = static_cast<std::size_t>(count);
    std::vector<int> startOrder(order.begin(), order.end());
    // An order of any other length, empty included, gives way to index order. The entries
    // themselves are not checked: with {0, 0, 2} piece 1 would never run and the wait for it would
    // not end.
    if (startOrder.size() != size) {
        startOrder.resize(size);
        for (int i = 0; i < count; ++i)
            startOrder[static_cast<std::size_t>(i)] = i;
    }
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<char> done(size, 0);
    std::vector<std::exception_ptr> errors(size);
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};

    auto worker = [&] {
        // Engine routines use the work arrays as scratch space: one pair per thread.
        const ScopedThreadScratchArrays scratch;
        for (;;) {
            const int k = next.fetch_add(1);
            if (k >= count || stop.load()) return;
            const int i = startOrder[static_cast<std::size_t>(k)];
            std::exception_ptr error;
            // An exception leaving a thread's function would end the program, so it is kept for
            // the calling thread.
            try {
                work(i);
            } catch (...) {
                error = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(mutex);
                errors[static_cast<std::size_t>(i)] = error;
                done[static_cast<std::size_t>(i)] = 1;
            }
            finished.notify_all();
        }
    };

    std::vector<std::thread> pool;
    const int workers = std::min(threads, count);
    pool.reserve(static_cast<std::size_t>(workers));
    // Joins the workers however this function is left.
    struct Joiner {
        std::vector<std::thread>& pool;
        std::atomic<bool>& stop;
        // Declared after the shared state and before the first thread starts, so it also joins
        // when creating a later thread throws, and the workers end before what they refer to is
        // destroyed.
        ~Joiner() {
            stop.store(true);
            for (std::thread& t : pool)
                if (t.joinable()) t.join();
        }
    } joiner{pool, stop};
    for (int w = 0; w < workers; ++w)
        pool.emplace_back(worker);

    for (int i = 0; i < count; ++i) {
        std::exception_ptr error;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The predicate covers a piece finished before this wait began, and wake-ups meant for
            // other indices.
            finished.wait(lock, [&] { return done[static_cast<std::size_t>(i)] != 0; });
            error = errors[static_cast<std::size_t>(i)];
        }
        if (error) std::rethrow_exception(error);
        if (!take(i)) return;
    }
}

} // namespace kv
