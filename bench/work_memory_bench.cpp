// What the engine's work memory costs where a user waits: memory faulted in
// afresh (each first write to a new page), the first automated fitting of a
// process against the next one, and the peak memory of a fitting.
//
//   BM_SetComparisons: the distribution-function comparison of ten data sets
//     of 100,000 values (their empirical functions and their differences on
//     the 500-point grid) and the histogram comparison of the same sets.
//   BM_EmpiricalCharacteristics: the unique-values and histogram forms of a
//     data set of 100,000 distinct values made and built, their comparison
//     plot and their differences with its plot.
//   BM_AutoFitProcess/n/high/threads: a new process (this program started
//     again) that makes the data, runs one automated fitting of the
//     location-estimated and unbounded kinds, then three more (the last one
//     stands for a warm run).  The time taken is the first run's processor
//     time; the counters give the first and the warm run's processor and
//     wall time, their minor page faults (and the second run's) and the
//     process's peak memory after the first run (maximum resident set, MiB)
//     and the threads it had started by then.
//
// In-process benchmarks count the minor faults per iteration (faults):
// unlike time they do not depend on the machine's load.  threads: 1 one
// thread, 0 every hardware thread.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "applications/EmpiricalCharacteristics.h"
#include "bench/AutoFitBenchData.h"
#include "bench/ProcessStatus.h"
#include "bench/SampleBenchData.h"
#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "datatools/DfDifferences.h"
#include "datatools/SetHistogramComparisons.h"
#include "families/Empirical.h"
#include "output/ReportTexts.h"

extern char** environ;

using kv::operator""_sid;

namespace {

long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

using kv::benchdata::StatusField;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Counts the minor faults of the timed iterations.
class FaultCounter {
public:
    explicit FaultCounter(benchmark::State& state) : state_(state), start_(MinorFaults()) {}
    ~FaultCounter() {
        state_.counters["faults"] = benchmark::Counter(static_cast<double>(MinorFaults() - start_),
                                                       benchmark::Counter::kAvgIterations);
    }
    FaultCounter(const FaultCounter&) = delete;
    FaultCounter& operator=(const FaultCounter&) = delete;

private:
    benchmark::State& state_;
    long start_;
};

// ------------------------------------------------------------ set comparisons

void BM_SetComparisons(benchmark::State& state) {
    const kv::benchdata::GammaSets s(10, 100000);
    const kv::HistogramGrid grid{0.0, 2.0, 20};
    const FaultCounter faults(state);
    for (auto _ : state) {
        const kv::SetFunctions f = kv::MakeSetFunctions(s.sets, s.names);
        benchmark::DoNotOptimize(kv::ComputeSetDfDifferences(f));
        benchmark::DoNotOptimize(kv::CompareSetHistograms(s.sets, s.names, grid));
    }
}
BENCHMARK(BM_SetComparisons)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ empirical characteristics

void BM_EmpiricalCharacteristics(benchmark::State& state) {
    const kv::uCSample s = kv::benchdata::DistinctData();
    kv::FixedDataSetProvider provider(&s);
    const kv::EmpiricalSettings range{s.m_min - 10.0, s.m_max + 10.0, 20};
    const kv::ChartTexts comparison = kv::DefaultChartTexts(41130_sid);
    const kv::ChartTexts differences = kv::DefaultChartTexts(41150_sid);
    const FaultCounter faults(state);
    for (auto _ : state) {
        std::unique_ptr<kv::uCModel> unique, intervals;
        kv::PrepareEmpiricalModel(s, provider, true, true, range, unique, intervals);
        const auto& u = static_cast<const kv::uCF_Empirical&>(*unique);
        const auto& i = static_cast<const kv::uCF_Empirical&>(*intervals);
        benchmark::DoNotOptimize(
            kv::BuildEmpiricalComparisonChart(u, i, s, range.low, range.high, comparison));
        const kv::EmpiricalDifferences d = kv::ComputeEmpiricalDifferences(u, i);
        benchmark::DoNotOptimize(
            kv::BuildEmpiricalDifferencesChart(d, s, 20, range.low, range.high, differences));
    }
}
BENCHMARK(BM_EmpiricalCharacteristics)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ a fitting in a new process

constexpr const char* kChildVariable = "KV_WORK_MEMORY_BENCH_CHILD";

// The child, run alone in the new process (its filter names it): "n high
// threads" in the variable; prints the two runs' figures and the peak on a
// line of its own, then ends at once.  Without the variable it does nothing.
void BM_AutoFitProcessChild(benchmark::State& state) {
    const char* what = std::getenv(kChildVariable);
    if (!what) {
        for (auto _ : state) {
        }
        return;
    }
    int n = 0, high = 0, threads = 1;
    if (std::sscanf(what, "%d %d %d", &n, &high, &threads) != 3 || n < 10) std::_Exit(2);
    const kv::ScopedEngineSettings settings(kv::benchdata::RunSettings(high, threads));
    const std::vector<double> v = kv::benchdata::Values(kv::benchdata::ShiftedWeibull, n);
    const kv::uCSample original(v.data(), n);
    // The first run, then three more: the last stands for a warm one; the
    // second's faults are reported too.
    constexpr int kRuns = 4;
    double cpu[kRuns], wall[kRuns];
    long faults[kRuns];
    double peak = 0.0, threadsStarted = 0.0;
    for (int run = 0; run < kRuns; ++run) {
        const long f0 = MinorFaults();
        const double c0 = ProcessCpuMs(), w0 = WallMs();
        kv::benchdata::RunAutoFit(original, kv::benchdata::kAllContinuousPasses, -1.1e99, 1.1e99);
        cpu[run] = ProcessCpuMs() - c0;
        wall[run] = WallMs() - w0;
        faults[run] = MinorFaults() - f0;
        if (run == 0) {
            peak = StatusField("VmHWM") / 1024.0;
            threadsStarted = StatusField("Threads") - 1.0;
        }
    }
    std::printf("\nKVCHILD %.6f %.6f %.6f %.6f %ld %ld %.4f %.0f %ld\n", cpu[0], wall[0], cpu[kRuns - 1],
                wall[kRuns - 1], faults[0], faults[kRuns - 1], peak, threadsStarted, faults[1]);
    std::fflush(stdout);
    std::_Exit(0);
}
BENCHMARK(BM_AutoFitProcessChild)->Iterations(1);

struct ChildFigures {
    double cpu[2] = {};
    double wall[2] = {};
    double faults[2] = {};
    double peak = 0.0;
    double threads = 0.0;
    double secondFaults = 0.0;
    bool ok = false;
};

ChildFigures RunChild(int n, int high, int threads) {
    ChildFigures r;
    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(kChildVariable) + "=" + std::to_string(n) + " " + std::to_string(high) + " " +
                  std::to_string(threads));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char filter[] = "--benchmark_filter=^BM_AutoFitProcessChild/";
    char* argv[] = {self, filter, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return r;
    }
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long f0 = 0, f1 = 0, f2 = 0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && text.find("KVCHILD ") != std::string::npos &&
           std::sscanf(text.c_str() + text.find("KVCHILD ") + 8, "%lf %lf %lf %lf %ld %ld %lf %lf %ld",
                       &r.cpu[0], &r.wall[0], &r.cpu[1], &r.wall[1], &f0, &f1, &r.peak, &r.threads, &f2) == 9;
    r.faults[0] = static_cast<double>(f0);
    r.faults[1] = static_cast<double>(f1);
    r.secondFaults = static_cast<double>(f2);
    return r;
}

// args: n, high precision, threads
void BM_AutoFitProcess(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int high = static_cast<int>(state.range(1));
    const int threads = static_cast<int>(state.range(2));
    ChildFigures sum;
    double peak = 0.0;
    for (auto _ : state) {
        const ChildFigures r = RunChild(n, high, threads);
        if (!r.ok) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(r.cpu[0] * 1e-3);
        for (int run = 0; run < 2; ++run) {
            sum.cpu[run] += r.cpu[run];
            sum.wall[run] += r.wall[run];
            sum.faults[run] += r.faults[run];
        }
        peak = std::max(peak, r.peak);
        sum.threads = std::max(sum.threads, r.threads);
        sum.secondFaults += r.secondFaults;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["cold_cpu_ms"] = sum.cpu[0] / runs;
    state.counters["warm_cpu_ms"] = sum.cpu[1] / runs;
    state.counters["cold_wall_ms"] = sum.wall[0] / runs;
    state.counters["warm_wall_ms"] = sum.wall[1] / runs;
    state.counters["cold_per_warm"] = sum.cpu[1] > 0.0 ? sum.cpu[0] / sum.cpu[1] : 0.0;
    state.counters["cold_faults"] = sum.faults[0] / runs;
    state.counters["warm_faults"] = sum.faults[1] / runs;
    state.counters["second_faults"] = sum.secondFaults / runs;
    state.counters["peak_MiB"] = peak;
    state.counters["threads"] = sum.threads;
}
BENCHMARK(BM_AutoFitProcess)
    ->ArgsProduct({{10000}, {0, 1}, {1, 0}})
    ->ArgsProduct({{100000}, {0, 1}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
