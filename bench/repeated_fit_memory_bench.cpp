// What a process that repeats the automated fitting holds: the
// location-estimated and unbounded kinds over 100,000 values in High
// precision on every hardware thread, run again and again in this process
// (as an analyst refits the data set), and the process's resident size read
// after each fitting.
//
//   BM_RepeatedAutoFitMemory/fits: the counters give the resident size after
//     the first fitting (first_MiB), after the last (last_MiB), the largest
//     after any (most_MiB), most_MiB / first_MiB (growth), the process's peak
//     (peak_MiB, within a fitting) and its threads at the end; beside them
//     the pages the process faulted in (minor faults, getrusage) during the
//     first fitting (first_faults) and during each later one: their median
//     (warm_faults) and their largest (warm_faults_most).  A warm fitting
//     that finds the pages of the one before still present faults few.
//     Last, the resident size once the engine's threads have been idle
//     longer than kEngineIdleRelease and given back what they kept
//     (idle_MiB; outside the time).
//
// The figures are the process's own: run the program alone, and once per
// process (it is its only benchmark).  The time is that of all the fittings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "bench/AutoFitBenchData.h"
#include "bench/ProcessStatus.h"
#include "core/Sample.h"
#include "core/fast/OrderedTasks.h"

namespace {

double ResidentMiB() {
    return kv::benchdata::StatusField("VmRSS") / 1024.0;
}

// The pages the process has faulted in so far without reading a file.
double MinorFaults() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_minflt);
}

void BM_RepeatedAutoFitMemory(benchmark::State& state) {
    const int fits = static_cast<int>(state.range(0));
    const kv::ScopedEngineSettings settings(kv::benchdata::RunSettings(1, 0));
    constexpr int kCount = 100000;
    const std::vector<double> v = kv::benchdata::Values(kv::benchdata::ShiftedWeibull, kCount);
    const kv::uCSample original(v.data(), kCount);
    double first = 0.0, last = 0.0, most = 0.0, firstFaults = 0.0;
    std::vector<double> warmFaults;
    for (auto _ : state) {
        for (int fit = 0; fit < fits; ++fit) {
            const double faultsBefore = MinorFaults();
            kv::benchdata::RunAutoFit(original, kv::benchdata::kAllContinuousPasses, -1.1e99, 1.1e99);
            const double faults = MinorFaults() - faultsBefore;
            if (fit == 0)
                firstFaults = faults;
            else
                warmFaults.push_back(faults);
            last = ResidentMiB();
            if (first == 0.0) first = last;
            most = std::max(most, last);
        }
    }
    state.counters["first_MiB"] = first;
    state.counters["last_MiB"] = last;
    state.counters["most_MiB"] = most;
    state.counters["growth"] = first > 0.0 ? most / first : 0.0;
    state.counters["peak_MiB"] = kv::benchdata::StatusField("VmHWM") / 1024.0;
    state.counters["threads"] = kv::benchdata::StatusField("Threads");
    std::this_thread::sleep_for(kv::kEngineIdleRelease + std::chrono::seconds(1));
    state.counters["idle_MiB"] = ResidentMiB();
    state.counters["first_faults"] = firstFaults;
    if (!warmFaults.empty()) {
        std::sort(warmFaults.begin(), warmFaults.end());
        state.counters["warm_faults"] = warmFaults[warmFaults.size() / 2];
        state.counters["warm_faults_most"] = warmFaults.back();
    }
}
BENCHMARK(BM_RepeatedAutoFitMemory)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
