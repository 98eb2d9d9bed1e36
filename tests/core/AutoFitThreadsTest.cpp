// Automated fitting on several threads gives exactly what one thread gives:
// the same models in the same order with the same parameters and statistics,
// the same ranking and evaluation, the same progress, reported from the
// calling thread only.
#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <atomic>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/LocationSearch.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/fast/FastPath.h"
#include "core/fast/LogDistances.h"
#include "core/fast/OrderedTasks.h"
#include "core/fast/ScratchArrays.h"
#include "tests/support/CallRecordingProgress.h"
#include "tests/support/HangGuard.h"
#include "tests/support/SanitizedAllocator.h"

using namespace kv;

namespace {

// One run's results, every number written out in full.
struct RunRecord {
    std::vector<std::string> progress;
    bool progressFromOtherThread = false;
    int total = 0;
    double smallestAD = 0.0;
    std::vector<int> families;
    std::vector<std::vector<double>> numbers; // per model: statuses, values, statistics and their flags
    AutoFitRanking ranking;
    double limits[3] = {};
};

std::vector<double> ModelNumbers(const uCModel& m) {
    int count = 0;
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    m.GetParameters(&count, status, values, 0);
    std::vector<double> out{double(count)};
    for (int i = 0; i < count; ++i) {
        out.push_back(status[i]);
        out.push_back(values[i]);
    }
    const double stats[] = {double(m.GetNumber()),      double(m.HasADStatistic()),
                            m.GetADStatistic(),         double(m.HasKSStatistic()),
                            m.GetKSStatistic(),         double(m.HasDFDifferences()),
                            m.GetMaxDFDifference(),     m.GetMinDFDifference(),
                            m.GetMeanDFDifference(),    double(m.HasPPDiscrepancy()),
                            m.GetPPDiscrepancy(),       double(m.HasQQDiscrepancy()),
                            m.GetQQDiscrepancy(),       double(m.HasMeanLogLikelihood()),
                            m.GetMeanLogLikelihood(),   double(m.HasRelativeDFDifference()),
                            m.GetRelativeDFDifference()};
    out.insert(out.end(), std::begin(stats), std::end(stats));
    return out;
}

struct RunCase {
    std::string name;
    std::vector<double> values;
    std::vector<AutoFitPass> passes;
    double lower = -1.1e99, upper = 1.1e99;
    bool high = false;
    int alreadyFitted = 0; // a family fitted before the run, which the run then counts out
};

// One run under the engine settings in force (c.high is the caller's to set).
RunRecord RunFittingAsSet(const RunCase& c) {
    uCSample sample(c.values.data(), static_cast<int>(c.values.size()));
    ModelList models;
    if (c.alreadyFitted) {
        // The run's own fit of the family, so that the run finds it a duplicate.
        ModelList first;
        const AutoFitPass passes[] = {c.passes.front()};
        NullProgress none;
        double ad = 1e99;
        FitCandidatePasses(passes, models, sample, none, first, 0, c.lower, c.upper, &ad);
        for (auto& m : first)
            if (m->GetFamilyCode() == c.alreadyFitted) models.push_back(std::move(m));
    }
    RunRecord r;
    kvtest::CallRecordingProgress progress;
    ModelList added;
    r.smallestAD = 1e99;
    r.total =
        FitCandidatePasses(c.passes, models, sample, progress, added, 0, c.lower, c.upper, &r.smallestAD);
    AdoptRankAndEvaluate(sample, models, added, c.lower, c.upper, progress, &r.ranking);
    r.progress = progress.calls;
    r.progressFromOtherThread = progress.otherThread;
    for (const auto& m : models) {
        r.families.push_back(m->GetFamilyCode());
        r.numbers.push_back(ModelNumbers(*m));
    }
    r.limits[0] = sample.m_bFitLimitsSet;
    r.limits[1] = sample.m_fitLowerLimit;
    r.limits[2] = sample.m_fitUpperLimit;
    return r;
}

RunRecord RunFitting(const RunCase& c, int threads) {
    EngineSettings settings = GetEngineSettings();
    settings.highPrecision = c.high;
    settings.threads = threads;
    const ScopedEngineSettings scope(settings);
    return RunFittingAsSet(c);
}

// Everything a run gives, bit for bit; progress from the run's own thread.
void ExpectSameRun(const RunRecord& other, const RunRecord& one) {
    EXPECT_EQ(other.progress, one.progress);
    EXPECT_FALSE(other.progressFromOtherThread);
    EXPECT_EQ(other.total, one.total);
    EXPECT_EQ(other.smallestAD, one.smallestAD);
    EXPECT_EQ(other.families, one.families);
    EXPECT_EQ(other.numbers, one.numbers);
    EXPECT_EQ(other.ranking.scores, one.ranking.scores);
    EXPECT_EQ(other.ranking.measureCount, one.ranking.measureCount);
    EXPECT_EQ(other.ranking.selectedModel, one.ranking.selectedModel);
    EXPECT_EQ(other.ranking.evaluation, one.ranking.evaluation);
    EXPECT_EQ(other.ranking.suggestion, one.ranking.suggestion);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(other.limits[i], one.limits[i]);
}

std::vector<double> Draw(int shape, int n) {
    std::mt19937_64 gen(977u + static_cast<unsigned>(shape));
    std::vector<double> v(static_cast<std::size_t>(n));
    std::weibull_distribution<double> weibull(1.6, 2.0);
    std::lognormal_distribution<double> lognormal(0.5, 0.6);
    std::normal_distribution<double> normal(1.0, 2.0);
    std::gamma_distribution<double> ga(2.0, 1.0), gb(4.0, 1.0);
    std::poisson_distribution<int> poisson(3.5);
    for (double& x : v) {
        switch (shape) {
        case 0:
            x = 5.0 + weibull(gen);
            break;
        case 1:
            x = lognormal(gen);
            break;
        case 2:
            x = normal(gen);
            break;
        case 3: {
            const double a = ga(gen);
            x = a / (a + gb(gen));
            break;
        }
        default:
            x = poisson(gen);
            break;
        }
    }
    return v;
}

std::vector<RunCase> Cases() {
    std::vector<RunCase> cases;
    const auto pass = [](int kind, int tail = kNoTailCheck) { return AutoFitPass{kind, tail}; };
    for (int high = 0; high <= 1; ++high) {
        const std::string p = high ? " high" : " normal";
        cases.push_back({"location and unbounded" + p,
                         Draw(0, 240),
                         {pass(FIT_NONNEGATIVE_ESTIMATED), pass(FIT_UNBOUNDED)},
                         -1.1e99,
                         1.1e99,
                         high != 0});
        cases.push_back({"negative values" + p,
                         Draw(2, 200),
                         {pass(FIT_NONNEGATIVE_ESTIMATED, 2), pass(FIT_UNBOUNDED)},
                         -1.1e99,
                         1.1e99,
                         high != 0});
        cases.push_back(
            {"location zero" + p, Draw(1, 200), {pass(FIT_NONNEGATIVE_ZERO)}, 0.0, 1.1e99, high != 0});
        cases.push_back({"bounded" + p,
                         Draw(3, 150),
                         {pass(FIT_BOUNDED_UNIT), pass(FIT_BOUNDED_ESTIMATED, 1)},
                         0.0,
                         1.0,
                         high != 0});
        cases.push_back({"counts" + p, Draw(4, 200), {pass(FIT_DISCRETE)}, -1.1e99, 1.1e99, high != 0});
    }
    // Large enough for the searches to evaluate ahead on idle threads.
    cases.push_back({"searches ahead",
                     Draw(0, kSpeculationMinCount),
                     {pass(FIT_NONNEGATIVE_ESTIMATED), pass(FIT_UNBOUNDED)},
                     -1.1e99,
                     1.1e99,
                     true});
    // A duplicate counted out shortens the budget: the last candidates are
    // then visited only if an earlier one fails.
    cases.push_back(
        {"budget", Draw(0, 200), {pass(FIT_NONNEGATIVE_KNOWN)}, 4.0, 1.1e99, false, FamilyCode::Lognormal});
    return cases;
}

TEST(AutoFitThreads, ManyThreadsGiveExactlyWhatOneThreadGives) {
    for (const RunCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RunRecord one = RunFitting(c, 1);
        ASSERT_FALSE(one.families.empty());
        for (int threads : {3, 8}) {
            SCOPED_TRACE(threads);
            ExpectSameRun(RunFitting(c, threads), one);
        }
    }
}

// Runs first and second at once, each on a thread of its own (as two callers
// of the engine would), the two let go together.
void RunTogether(const std::function<void()>& first, const std::function<void()>& second) {
    const HangGuard guard(600, "two callers of the engine at once");
    std::atomic<int> ready{0};
    const auto caller = [&ready](const std::function<void()>& work) {
        ready.fetch_add(1);
        while (ready.load() < 2)
            std::this_thread::yield();
        work();
    };
    std::thread a(caller, std::cref(first));
    std::thread b(caller, std::cref(second));
    a.join();
    b.join();
}

const RunCase& CaseNamed(const std::vector<RunCase>& cases, const std::string& name) {
    const auto it =
        std::find_if(cases.begin(), cases.end(), [&](const RunCase& c) { return c.name == name; });
    if (it == cases.end()) throw std::invalid_argument("no case " + name);
    return *it;
}

// Two automated fittings at once on different data, each on a thread of
// the program's own (not the engine's), give what each gives alone: the
// work arrays of one caller are not the other's.  The Weibull-type fits of
// the first write both work arrays; summarising each data set (sorting it
// with its ranks) writes array A in both.
TEST(EngineCallers, TwoFittingsAtOnceEachGiveWhatTheyGiveAlone) {
    const std::vector<RunCase> cases = Cases();
    const RunCase& first = CaseNamed(cases, "location and unbounded normal");
    const RunCase& second = CaseNamed(cases, "location zero normal");
    const ScopedEngineSettings scope(EngineSettings{false, 1, false});
    const RunRecord firstAlone = RunFittingAsSet(first);
    const RunRecord secondAlone = RunFittingAsSet(second);
    ASSERT_FALSE(firstAlone.families.empty());
    ASSERT_FALSE(secondAlone.families.empty());

    constexpr int kRounds = 40;
    std::vector<RunRecord> firstRuns, secondRuns;
    const auto repeat = [](const RunCase& c, std::vector<RunRecord>& runs) {
        for (int round = 0; round < kRounds; ++round)
            runs.push_back(RunFittingAsSet(c));
    };
    RunTogether([&] { repeat(first, firstRuns); }, [&] { repeat(second, secondRuns); });
    ASSERT_EQ(firstRuns.size(), static_cast<std::size_t>(kRounds));
    ASSERT_EQ(secondRuns.size(), static_cast<std::size_t>(kRounds));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ExpectSameRun(firstRuns[static_cast<std::size_t>(round)], firstAlone);
        ExpectSameRun(secondRuns[static_cast<std::size_t>(round)], secondAlone);
    }
}

// What summarising a data set gives: the values sorted, the ranks (with the
// signs of ties) and the moments, which are taken in work array A.
struct SampleRecord {
    std::vector<double> values;
    std::vector<int> ranks;
    double moments[4] = {};
    bool operator==(const SampleRecord&) const = default;
};

SampleRecord Summarise(const std::vector<double>& data) {
    const uCSample s(data.data(), static_cast<int>(data.size()));
    SampleRecord r;
    r.values.assign(s.m_pValues, s.m_pValues + s.m_nCount);
    r.ranks.assign(s.m_pRanks, s.m_pRanks + s.m_nCount);
    const double moments[] = {s.m_mean, s.m_variance, s.m_skewness, s.m_kurtosis};
    std::copy(std::begin(moments), std::end(moments), r.moments);
    return r;
}

TEST(EngineCallers, TwoDataSetsSummarisedAtOnceEachGiveWhatTheyGiveAlone) {
    // Counts (many ties) and a normal sample: both sorted with their ranks
    // in work array A.
    const std::vector<double> first = Draw(4, 30000);
    const std::vector<double> second = Draw(2, 20000);
    const SampleRecord firstAlone = Summarise(first);
    const SampleRecord secondAlone = Summarise(second);

    constexpr int kRounds = 8;
    int firstDiffering = 0, secondDiffering = 0;
    const auto repeat = [](const std::vector<double>& data, const SampleRecord& alone, int& differing) {
        for (int round = 0; round < kRounds; ++round)
            if (!(Summarise(data) == alone)) ++differing;
    };
    RunTogether([&] { repeat(first, firstAlone, firstDiffering); },
                [&] { repeat(second, secondAlone, secondDiffering); });
    EXPECT_EQ(firstDiffering, 0);
    EXPECT_EQ(secondDiffering, 0);
}

// A thread of the program's that calls the engine has work arrays of its
// own, and leaves them to the next such thread when it ends (a runner that
// starts a thread for every computation allocates them once).
TEST(EngineCallers, ACallersWorkArraysAreItsOwnAndGoToTheNextCallerWhenItEnds) {
    const double* mine = GetScratchArrayA();
    EXPECT_EQ(mine, ScratchArrays::Instance().a); // the first thread to ask has the program's
    const auto arraysOfANewThread = [] {
        const double* a = nullptr;
        std::thread([&a] { a = GetScratchArrayA(); }).join();
        return a;
    };
    const double* first = arraysOfANewThread();
    const double* second = arraysOfANewThread();
    EXPECT_NE(first, mine);
    EXPECT_EQ(second, first);
    EXPECT_EQ(GetScratchArrayA(), mine);
}

} // namespace

namespace {

TEST(OrderedTasks, ResultsAreTakenInOrderOnTheCallingThreadWithWorkArraysOfTheirOwn) {
    const std::thread::id caller = std::this_thread::get_id();
    const double* programArray = GetScratchArrayA();
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        std::vector<const double*> arrays(12, nullptr);
        std::vector<int> taken;
        bool takenElsewhere = false;
        const int order[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        RunOrderedTasks(
            12, threads, order,
            [&](int i) {
                // Scribbling over the work arrays must not reach another piece.
                double* a = GetScratchArrayA();
                arrays[static_cast<std::size_t>(i)] = a;
                for (int k = 0; k < 1000; ++k)
                    a[k] = i;
                std::this_thread::sleep_for(std::chrono::microseconds(50 * (i % 3)));
                for (int k = 0; k < 1000; ++k)
                    ASSERT_EQ(a[k], i);
            },
            [&](int i) {
                if (std::this_thread::get_id() != caller) takenElsewhere = true;
                taken.push_back(i);
                return true;
            });
        EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        EXPECT_FALSE(takenElsewhere);
        for (const double* a : arrays)
            EXPECT_EQ(a == programArray, threads == 1);
        EXPECT_EQ(GetScratchArrayA(), programArray);
    }
}

// The pieces of a later run go to the threads of an earlier one, so what a
// thread keeps of its own between runs (its work arrays, a trial's buffers)
// is made once; a run inside a piece that asks for threads of its own still
// gets them, and every piece of both runs is done.
TEST(OrderedTasks, LaterRunsReuseTheThreadsOfEarlierOnes) {
    // Forty runs of four pieces: however many threads the engine keeps
    // (fewer than forty here), some thread serves more than one run.
    std::mutex lastRunMutex;
    std::map<std::thread::id, int> lastRun; // of each thread that served a piece
    std::atomic<int> servedAnEarlierRun{0};
    for (int run = 0; run < 40; ++run)
        RunOrderedTasks(
            4, 4, {},
            [&](int) {
                {
                    const std::lock_guard<std::mutex> lock(lastRunMutex);
                    const auto [it, first] = lastRun.try_emplace(std::this_thread::get_id(), run);
                    if (!first && it->second < run) servedAnEarlierRun.fetch_add(1);
                    it->second = run;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            },
            [](int) { return true; });
    EXPECT_GT(servedAnEarlierRun.load(), 0);

    std::atomic<int> inner{0};
    std::vector<int> outer;
    RunOrderedTasks(
        4, 4, {},
        [&](int) {
            RunOrderedTasks(
                3, 3, {}, [&](int) { inner.fetch_add(1); }, [](int) { return true; });
        },
        [&](int i) {
            outer.push_back(i);
            return true;
        });
    EXPECT_EQ(inner.load(), 12);
    EXPECT_EQ(outer, (std::vector<int>{0, 1, 2, 3}));
}

// Runs that follow one another at once find the threads of the last one
// waiting for work, even those that have only just handed in their last
// piece: the pool starts no thread for them.  Every thread it kept would
// keep its work arrays and its allocator's memory to the end of the process.
int ProcessThreads() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

TEST(OrderedTasks, RunsOneAfterAnotherStartNoThreadsOfTheirOwn) {
    const auto run = [] {
        RunOrderedTasks(
            4, 4, {}, [](int) {}, [](int) { return true; });
    };
    run();
    const int before = ProcessThreads();
    if (before < 0) GTEST_SKIP() << "the system does not tell the threads of a process";
    for (int i = 0; i < 20000; ++i)
        run();
    EXPECT_EQ(ProcessThreads(), before);
}

// The memory the engine's threads freed stays with the allocator from one
// run to the next (a run that follows at once faults its pages in no more),
// the process keeps no more of it than one run needed however many follow,
// and it goes back to the system once the threads have waited
// kEngineIdleRelease for work.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1.0;
}

long ProcessMinorFaults() {
#if defined(__linux__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) return usage.ru_minflt;
#endif
    return -1;
}

// Whether done() holds within the idle time and a minute more (on a loaded
// machine the threads may wake late), asked every 50 ms.
bool HoldsOnceIdle(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + kEngineIdleRelease + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A run of pieces on eight threads, each writing a block of its own (values
// doubles) and freeing it.
void RunBlocks(int pieces, std::size_t values) {
    RunOrderedTasks(
        pieces, 8, {},
        [values](int i) {
            const auto block = std::make_unique_for_overwrite<double[]>(values);
            for (std::size_t k = 0; k < values; ++k)
                block[k] = double(i) + double(k);
            volatile double last = block[values - 1];
            static_cast<void>(last);
        },
        [](int) { return true; });
}

TEST(OrderedTasks, TheMemoryThreadsFreedStaysBoundedOverRunsAndGoesBackWhenTheyAreIdle) {
#if defined(KV_SANITIZED_ALLOCATOR)
    GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
#endif
    const ScopedEngineSettings threads(EngineSettings{false, 8, false});
    RunBlocks(64, 1); // the threads started
    const double before = ResidentMiB();
    if (before < 0.0) GTEST_SKIP() << "the system does not tell the resident size of a process";
    constexpr std::size_t kValues = std::size_t{1} << 19; // 4 MiB a piece
    for (int i = 0; i < 10; ++i)
        RunBlocks(64, kValues);
    // No run has more blocks alive at once than there are threads to write
    // them (the eight workers and the caller): 36 MiB.  How many it does
    // have depends on how the threads overlap, which on a busy machine
    // differs from run to run; kept by each thread apart, the blocks grew
    // run after run past that.
    EXPECT_LT(ResidentMiB() - before, 40.0);
    // Kept by each of eight threads the blocks would be 32 MiB.
    EXPECT_TRUE(HoldsOnceIdle([&] { return ResidentMiB() - before < 12.0; }))
        << ResidentMiB() - before << " MiB more than before the runs";
}

TEST(OrderedTasks, ARunThatFollowsAnotherFindsTheMemoryItFreedPresent) {
#if defined(KV_SANITIZED_ALLOCATOR)
    GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
#endif
    if (ScalarPathForced()) GTEST_SKIP() << "every piece runs on the calling thread, which keeps its own";
    if (ProcessMinorFaults() < 0) GTEST_SKIP() << "the system does not count page faults";
    const ScopedEngineSettings threads(EngineSettings{false, 8, false});
    constexpr std::size_t kValues = std::size_t{1} << 19; // 4 MiB a piece
    RunBlocks(64, kValues);
    RunBlocks(64, kValues);
    // Given back after every run, the blocks (1,024 pages a thread) come in
    // again in every run: about 8,000 pages.  A run may also find more of
    // its blocks alive at once than any run before it did (on a busy
    // machine the threads overlap as they are given the processor) and
    // grow the heap once, so the fewest faults of a few runs is judged.
    long fewest = std::numeric_limits<long>::max();
    for (int run = 0; run < 5; ++run) {
        const long before = ProcessMinorFaults();
        RunBlocks(64, kValues);
        fewest = std::min(fewest, ProcessMinorFaults() - before);
    }
    EXPECT_LT(fewest, 800);
}

// What a pool thread holds only for its pieces goes back to the system when
// its part of the run ends: the pages of its work arrays (never cleared, so
// run after run every thread came to hold as many as the largest piece it
// ever ran wrote) and its kept logarithms of a data set's distances.
std::size_t ResidentPagesOf(const void* start, std::size_t bytes) {
#if defined(__linux__)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
    if (to <= from) return 0;
    std::vector<unsigned char> resident((to - from) / page);
    if (mincore(reinterpret_cast<void*>(from), to - from, resident.data()) != 0) return ~std::size_t{0};
    return static_cast<std::size_t>(
        std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; }));
#else
    static_cast<void>(start);
    static_cast<void>(bytes);
    return ~std::size_t{0};
#endif
}

TEST(OrderedTasks, WhatAThreadHoldsForItsPiecesIsGivenBackWhenTheRunEnds) {
#if !defined(__linux__)
    GTEST_SKIP() << "the system does not tell which pages are resident";
#endif
    if (ScalarPathForced()) GTEST_SKIP() << "every piece runs on the calling thread, which keeps its own";
    const ScopedEngineSettings threads(EngineSettings{false, 8, false});
    constexpr int kCount = 100000;
    std::vector<double> values(kCount);
    for (int i = 0; i < kCount; ++i)
        values[static_cast<std::size_t>(i)] = 1.0 + i;
    const uCSample sample(values.data(), kCount);
    struct Held {
        const ScratchArrays* pair;
        const KeptLogDistances* logs;
    };
    std::mutex mutex;
    std::map<std::thread::id, Held> held;
    RunOrderedTasks(
        64, 8, {},
        [&](int i) {
            // As the largest piece does: both arrays written whole.
            std::fill_n(GetScratchArrayA(), kScratchArraySize, double(i));
            std::fill_n(GetScratchArrayB(), kScratchArraySize, double(i));
            const KeptLogDistances& logs = KeepLogDistances(sample, 0.5);
            EXPECT_EQ(logs.logs.size(), std::size_t{kCount});
            const std::lock_guard<std::mutex> lock(mutex);
            held[std::this_thread::get_id()] = Held{&ThreadScratchArrays(), &logs};
        },
        [](int) { return true; });
    held.erase(std::this_thread::get_id()); // pieces this thread ran when no thread could be had
    ASSERT_FALSE(held.empty()) << "no piece ran on the engine's threads";
    // The workers are idle: the run has ended.
    for (const auto& [thread, h] : held) {
        EXPECT_EQ(ResidentPagesOf(h.pair, sizeof(ScratchArrays)), 0u);
        EXPECT_EQ(h.logs->values.capacity() + h.logs->logs.capacity(), 0u);
    }
}

// Memory too short for a new thread's work arrays: the pool starts no thread
// without them, and the pieces it could not hand out run on the calling
// thread, in order, as when no thread can be started.  (On the new thread
// itself the shortage would end the program.)  A helper task likewise waits
// for the thread that needs it to take it back.
std::atomic<int> g_refusedPairs{0};
ScratchArrays* RefuseScratchPair() {
    g_refusedPairs.fetch_add(1);
    throw std::bad_alloc();
}

TEST(OrderedTasks, AShortageOfMemoryForAThreadsWorkArraysLeavesItsPiecesToTheCaller) {
    struct Restore {
        ~Restore() { SetScratchPairAllocatorForTest(nullptr); }
    } restore;
    SetScratchPairAllocatorForTest(&RefuseScratchPair);
    g_refusedPairs = 0;
    // More pieces than threads the pool has yet: it must try to start more.
    constexpr int kPieces = 64;
    std::vector<double> results(kPieces, 0.0);
    std::vector<int> taken;
    RunOrderedTasks(
        kPieces, kPieces, {},
        [&](int i) {
            double* a = GetScratchArrayA();
            for (int k = 0; k < 100; ++k)
                a[k] = i + k;
            double sum = 0.0;
            for (int k = 0; k < 100; ++k)
                sum += a[k];
            results[static_cast<std::size_t>(i)] = sum;
        },
        [&](int i) {
            taken.push_back(i);
            return true;
        });
    EXPECT_GT(g_refusedPairs.load(), 0);
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kPieces));
    for (int i = 0; i < kPieces; ++i) {
        EXPECT_EQ(taken[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(results[static_cast<std::size_t>(i)], 100.0 * i + 4950.0) << i;
    }

    const ScopedEngineSettings threads(EngineSettings{false, 4, false});
    const int reserved = ReserveEngineThreads(1);
    ASSERT_EQ(reserved, 1);
    bool ran = false;
    const auto task = std::make_shared<HelperTask>([&] { ran = true; });
    PostHelperTask(task);
    task->Finish();
    EXPECT_TRUE(ran);
}

TEST(OrderedTasks, AStopOrAFailureEndsTheTakingAtItsTurn) {
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        std::vector<int> taken;
        RunOrderedTasks(
            8, threads, {}, [](int) {},
            [&](int i) {
                taken.push_back(i);
                return i < 2;
            });
        EXPECT_EQ(taken, (std::vector<int>{0, 1, 2}));

        taken.clear();
        EXPECT_THROW(RunOrderedTasks(
                         8, threads, {},
                         [](int i) {
                             if (i == 4) throw std::runtime_error("piece 4");
                         },
                         [&](int i) {
                             taken.push_back(i);
                             return true;
                         }),
                     std::runtime_error);
        EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3}));
    }
}

} // namespace
