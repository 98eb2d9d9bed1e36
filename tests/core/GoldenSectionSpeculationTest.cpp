// A golden-section search that evaluates ahead on other threads visits the
// points of the one-thread search and gives its result bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "core/EngineContext.h"
#include "core/LocationSearch.h"
#include "core/Solvers.h"
#include "core/fast/OrderedTasks.h"

using namespace kv;

namespace {

// Every x the objective was called at, from whichever thread.
struct CallLog {
    // The mutex guards xs and otherThread, which several threads write. The owner needs no lock:
    // it is fixed at construction, so the log must be built on the thread that runs the search.
    std::mutex mutex;
    std::condition_variable called;
    std::vector<double> xs;
    bool otherThread = false;
    std::thread::id owner = std::this_thread::get_id();
    void Add(double x) {
        {
            // The lock ends with this block, so a woken waiter does not find the mutex still held
            // by the notifier.
            const std::lock_guard<std::mutex> lock(mutex);
            xs.push_back(x);
            if (std::this_thread::get_id() != owner) otherThread = true;
        }
        called.notify_all();
    }
    // On a busy machine a helper may start late: the searching thread's
    // first trial waits (a bounded time) for one, so that some point is
    // surely evaluated ahead.
    void AwaitHelper() {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate ignores wake-ups from the owner's own calls. After a timeout the search
        // simply goes on, and the caller sees otherThread still false.
        called.wait_for(lock, std::chrono::seconds(5), [&] { return otherThread; });
    }
};

// The search's own count is in evaluations, while xs holds every call, those ahead included, in
// the order the threads logged them. With helpers xs may therefore be the longer one.
struct Outcome {
    int result = -1, evaluations = -1;
    double best = 0.0, value = 0.0;
    std::vector<double> xs;
    bool otherThread = false;
};

// A trial that takes some time, so that the threads ahead get to run.
Outcome Search(const std::function<std::optional<double>(double)>& g, int threads, int depth) {
    EngineSettings settings = GetEngineSettings();
    settings.threads = threads;
    const ScopedEngineSettings scope(settings);
    CallLog log;
    bool first = true;
    const SearchObjective f = [&](double x) {
        log.Add(x);
        // The thread test stands before first, so only the owner touches that unguarded flag. With
        // one thread or depth 0 the wait is skipped, since no helper would come and it would last
        // its full five seconds.
        if (threads > 1 && depth > 0 && std::this_thread::get_id() == log.owner && first) {
            first = false;
            log.AwaitHelper();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        return g(x);
    };
    Outcome o;
    o.result = GoldenSectionMinimize(-1.0, 3.0, 1e-9, f, &o.best, &o.evaluations, &o.value, {depth});
    // Read without the mutex: f and the log are locals here, so no helper may still be inside f
    // once the search has returned.
    o.xs = log.xs;
    o.otherThread = log.otherThread;
    return o;
}

TEST(GoldenSectionSpeculation, VisitsTheSamePointsAndGivesTheSameResultBitForBit) {
    struct Case {
        const char* name;
        std::function<std::optional<double>(double)> g;
    };
    // On [-1, 3] exp(x) - 2.5 x is least at ln 2.5, about 0.916, and -x * x at the right end, -9
    // against -1 at the left.
    const Case cases[] = {
        {"inside", [](double x) { return std::exp(x) - 2.5 * x; }},
        {"at the left end", [](double x) { return std::sqrt(x + 1.0); }},
        {"at the right end", [](double x) { return -x * x; }},
        {"flat at once", [](double) { return 1.0; }},
        {"a failed trial",
         [](double x) -> std::optional<double> {
             if (x < 0.3) return std::nullopt;
             return (x - 0.5) * (x - 0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome one = Search(c.g, 1, 2);
        EXPECT_FALSE(one.otherThread);
        EXPECT_EQ(static_cast<int>(one.xs.size()), one.evaluations);
        for (int depth : {1, 2}) {
            SCOPED_TRACE(depth);
            const Outcome many = Search(c.g, 8, depth);
            EXPECT_EQ(many.result, one.result);
            EXPECT_EQ(many.evaluations, one.evaluations);
            EXPECT_EQ(many.best, one.best);
            EXPECT_EQ(many.value, one.value);
            // Points evaluated ahead may be extra and the order of calls varies, so the check is
            // only that each point of the one-thread search occurs.
            const std::multiset<double> visited(many.xs.begin(), many.xs.end());
            for (double x : one.xs)
                EXPECT_GE(visited.count(x), 1u) << x;
            EXPECT_TRUE(many.otherThread);
        }
    }
    // No engine thread stays counted as busy.
    for (int wait = 0; wait < 1000 && BusyEngineThreads() != 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop above allows at least a second in 1 ms sleeps, so a count that stays up fails here
    // instead of hanging the test.
    EXPECT_EQ(BusyEngineThreads(), 0);
}

TEST(GoldenSectionSpeculation, AnExceptionAheadIsDroppedOneAtANeededPointRethrown) {
    const auto smooth = [](double x) { return (x - 0.2) * (x - 0.2); };
    const Outcome one = Search(smooth, 1, 0);
    // Stops the test before xs[0], xs[1] and xs[3] are read from a log that is too short.
    ASSERT_GT(one.evaluations, 3);
    // The first comparison's other outcome would have needed this point.
    const double C = (3.0 - std::sqrt(5.0)) / 2.0, R = 1.0 - C;
    const double x1 = one.xs[0], x2 = one.xs[1], lo = -1.0, hi = 3.0;
    const double unused = smooth(x1) > smooth(x2) ? R * lo + C * x1 : R * hi + C * x2;
    ASSERT_EQ(std::count(one.xs.begin(), one.xs.end(), unused), 0);

    std::mutex mutex;
    std::condition_variable reached;
    bool thrown = false;
    const auto throwsAhead = [&](double x) -> std::optional<double> {
        // The comparison is exact: the throw happens only at precisely this double, and thrown
        // records that it did.
        if (x == unused) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                thrown = true;
            }
            reached.notify_all();
            throw std::runtime_error("ahead");
        }
        // The first point waits (a bounded time) until the point ahead has thrown.
        if (x == x1) {
            // Holding back the value at x1 keeps the first comparison undecided, so the exception
            // comes while its point is still only a guess.
            std::unique_lock<std::mutex> lock(mutex);
            reached.wait_for(lock, std::chrono::seconds(5), [&] { return thrown; });
        }
        return smooth(x);
    };
    const Outcome many = Search(throwsAhead, 8, 1);
    // Without this check the equalities below would also hold if nothing had been thrown.
    EXPECT_TRUE(thrown);
    EXPECT_EQ(many.result, one.result);
    EXPECT_EQ(many.best, one.best);
    EXPECT_EQ(many.evaluations, one.evaluations);

    // The fourth point of the one-thread search is one whose value the search uses, so its
    // exception has to reach the caller with one thread and with eight, even if a helper met it
    // first.
    const double needed = one.xs[3];
    const auto throwsWhenNeeded = [&](double x) -> std::optional<double> {
        if (x == needed) throw std::runtime_error("needed");
        return smooth(x);
    };
    for (int threads : {1, 8})
        EXPECT_THROW(Search(throwsWhenNeeded, threads, 2), std::runtime_error) << threads;
}

TEST(GoldenSectionSpeculation, ANestedSearchGivesTheSamePairBitForBit) {
    std::mutex mutex;
    std::set<std::pair<double, double>> oneCalls, manyCalls;
    // The same objective serves both searches; this pointer selects the set that records the
    // pairs.
    std::set<std::pair<double, double>>* calls = &oneCalls;
    const PairObjective f = [&](double x, double y) -> std::optional<double> {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            calls->insert({x, y});
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        // The term in x * y ties the axes together: for a fixed x the best y is 0.7 - x / 8, so
        // the inner search has a different answer for each outer point.
        return (x - 0.3) * (x - 0.3) + 2.0 * (y - 0.7) * (y - 0.7) + 0.5 * x * y;
    };
    const SearchAxis outer{false, 0.0, -2.0, 3.0, 1e-7}, inner{false, 0.0, 0.001, 5.0, 1e-7};
    double x1 = 0, y1 = 0, v1 = 0, x8 = 0, y8 = 0, v8 = 0;
    ASSERT_EQ(NestedGoldenSearch(outer, inner, f, &x1, &y1, &v1), kSolverOk);
    EngineSettings settings = GetEngineSettings();
    settings.threads = 8;
    const ScopedEngineSettings scope(settings);
    // Switched without the mutex, so no call of f may be running between the two searches.
    calls = &manyCalls;
    ASSERT_EQ(NestedGoldenSearch(outer, inner, f, &x8, &y8, &v8, {2}), kSolverOk);
    EXPECT_EQ(x8, x1);
    EXPECT_EQ(y8, y1);
    EXPECT_EQ(v8, v1);
    // Only this direction is checked, as the search with depth 2 may also record pairs that the
    // first one never needed.
    for (const auto& p : oneCalls)
        EXPECT_EQ(manyCalls.count(p), 1u) << p.first << " " << p.second;
}

} // namespace
