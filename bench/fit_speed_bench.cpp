// The automated fitting's speed where the Johnson SU's fit weighs most: the
// unbounded kind (7) and every continuous kind with a location or unbounded
// (6 and 7) on normal values, at 1e4 and 1e5 values, in Normal and High
// precision, on one thread and on every hardware thread; and one Johnson SU
// fit with all four parameters estimated on normal, lognormal and Student t
// values (the lognormal's likelihood runs along a ridge towards a vanishing
// scale).
// Time is wall-clock; the CPU column is the process's processor time.  Run
// it interleaved with an older build to compare the two on a shared machine:
//
//   bench_fit_speed_bench --benchmark_filter='JohnsonSU|AutoFit' --benchmark_repetitions=1
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/AutoFitBenchData.h"
#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"

namespace {

using namespace kv;

constexpr int kJohnsonSU = 403;

constexpr int kStudentT4 = 100;
// Student t values of 4 degrees of freedom: heavy tails whose fit lies
// inside the search's brackets (the search's trials, not the likelihood's
// ridge, weigh most there).
std::vector<double> FitValues(int shape, int n) {
    if (shape != kStudentT4) return benchdata::Values(shape, n);
    std::mt19937_64 gen(20261218u);
    std::student_t_distribution<double> d(4.0);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& x : v)
        x = d(gen);
    return v;
}

// The automated fitting of the unbounded kind on the values given.
// args: n, high precision, threads (1, or 0 for every hardware thread)
void AutoFitUnboundedOn(benchmark::State& state, int shape) {
    const int n = static_cast<int>(state.range(0));
    const ScopedEngineSettings settings(
        benchdata::RunSettings(static_cast<int>(state.range(1)), static_cast<int>(state.range(2))));
    const std::vector<double> v = FitValues(shape, n);
    const uCSample original(v.data(), n);
    const AutoFitPass passes[] = {{FIT_UNBOUNDED, kNoTailCheck}};
    int visited = 0;
    for (auto _ : state)
        visited = benchdata::RunAutoFit(original, passes, -1.1e99, 1.1e99);
    state.counters["families"] = visited;
}
// On normal values (those of the kind) and on Student t values.
void BM_AutoFitUnbounded(benchmark::State& state) {
    AutoFitUnboundedOn(state, benchdata::NormalValues);
}
void BM_AutoFitUnboundedHeavy(benchmark::State& state) {
    AutoFitUnboundedOn(state, kStudentT4);
}

// args: n, high precision, threads
void BM_AutoFitContinuous(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ScopedEngineSettings settings(
        benchdata::RunSettings(static_cast<int>(state.range(1)), static_cast<int>(state.range(2))));
    const std::vector<double> v = benchdata::Values(benchdata::NormalValues, n);
    const uCSample original(v.data(), n);
    int visited = 0;
    for (auto _ : state)
        visited = benchdata::RunAutoFit(original, benchdata::kAllContinuousPasses, -1.1e99, 1.1e99);
    state.counters["families"] = visited;
}

// args: data shape, n, high precision; one thread
void BM_JohnsonSUFit(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const ScopedEngineSettings settings(benchdata::RunSettings(static_cast<int>(state.range(2))));
    const std::vector<double> v = FitValues(shape, n);
    const uCSample sample(v.data(), n);
    int failed = 0;
    for (auto _ : state) {
        std::unique_ptr<uCModel> model = CreateModel(kJohnsonSU);
        int status[kMaxParameters] = {};
        double values[kMaxParameters] = {};
        PrepareCandidateParameters(FIT_UNBOUNDED, kJohnsonSU, -1.1e99, 1.1e99, status, values);
        if (model->Estimate(sample, status, values) != FitResult::Fitted) {
            ++failed;
            continue;
        }
        if (!model->HasADStatistic()) ComputeKsAdStatistics(*model, sample);
        benchmark::DoNotOptimize(model->GetADStatistic());
    }
    state.counters["failed"] = failed;
    state.SetLabel(shape == kStudentT4 ? "student_t4" : benchdata::ShapeName(shape));
}

void RunArgs(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000})
        for (int high = 0; high <= 1; ++high)
            for (int threads : {1, 0})
                b->Args({n, high, threads});
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void FitArgs(benchmark::internal::Benchmark* b) {
    for (const int shape :
         {static_cast<int>(benchdata::NormalValues), static_cast<int>(benchdata::Lognormal), kStudentT4})
        for (int n : {10000, 100000})
            for (int high = 0; high <= 1; ++high)
                b->Args({shape, n, high});
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_AutoFitUnbounded)->Apply(RunArgs);
BENCHMARK(BM_AutoFitUnboundedHeavy)->Apply(RunArgs);
BENCHMARK(BM_AutoFitContinuous)->Apply(RunArgs);
BENCHMARK(BM_JohnsonSUFit)->Apply(FitArgs);

} // namespace
