// Automated fitting of every fitting kind at n = 1e3, 1e4 and 1e5 in Normal
// and High precision: the whole run of a kind (fitting, ranking, sorting,
// evaluation), each candidate family on its own, and a run over every
// continuous candidate on each continuous data shape.  The data come from
// fixed seeds (AutoFitBenchData.h).  Time is wall-clock; the CPU column is
// the process's processor time.
//
//   bench_autofit_kinds_bench --benchmark_filter='AllContinuous/.*/100000/1'
#include <benchmark/benchmark.h>

#include <string>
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

constexpr int kSizes[] = {1000, 10000, 100000};

using benchdata::RunSettings;

// args: kind, n, high precision, threads
void BM_AutoFitKind(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const ScopedEngineSettings settings(
        RunSettings(static_cast<int>(state.range(2)), static_cast<int>(state.range(3))));
    const std::vector<double> v = benchdata::ValuesOfKind(kind, n);
    const uCSample original(v.data(), n);
    const AutoFitPass passes[] = {{kind, kNoTailCheck}};
    const double lower = benchdata::LowerOfKind(kind), upper = benchdata::UpperOfKind(kind);
    int visited = 0;
    for (auto _ : state)
        visited = benchdata::RunAutoFit(original, passes, lower, upper);
    state.counters["families"] = visited;
}

// args: data shape, n, high precision, threads
void BM_AllContinuous(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const ScopedEngineSettings settings(
        RunSettings(static_cast<int>(state.range(2)), static_cast<int>(state.range(3))));
    const std::vector<double> v = benchdata::Values(shape, n);
    const uCSample original(v.data(), n);
    int visited = 0;
    for (auto _ : state)
        visited = benchdata::RunAutoFit(original, benchdata::kAllContinuousPasses, -1.1e99, 1.1e99);
    state.counters["families"] = visited;
    state.SetLabel(benchdata::ShapeName(shape));
}

// One candidate family of a kind: its estimate as the run makes it, and its A².
void FamilyFit(benchmark::State& state, int kind, int code, int n, int high) {
    const ScopedEngineSettings settings(RunSettings(high));
    const std::vector<double> v = benchdata::ValuesOfKind(kind, n);
    const uCSample sample(v.data(), n);
    const double lower = benchdata::LowerOfKind(kind), upper = benchdata::UpperOfKind(kind);
    int failed = 0;
    for (auto _ : state) {
        std::unique_ptr<uCModel> model = CreateModel(code);
        int status[kMaxParameters] = {};
        double values[kMaxParameters] = {};
        PrepareCandidateParameters(kind, code, lower, upper, status, values);
        if (model->Estimate(sample, status, values) != FitResult::Fitted) {
            ++failed;
            continue;
        }
        if (!model->HasADStatistic()) ComputeKsAdStatistics(*model, sample);
        benchmark::DoNotOptimize(model->GetADStatistic());
    }
    state.counters["failed"] = failed;
}

void AddArgs(benchmark::internal::Benchmark* b, int first, int last) {
    for (int a = first; a <= last; ++a)
        for (int n : kSizes)
            for (int high = 0; high <= 1; ++high)
                for (int threads : {1, 0})
                    b->Args({a, n, high, threads});
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

const bool registered = [] {
    AddArgs(benchmark::RegisterBenchmark("BM_AutoFitKind", BM_AutoFitKind), 0, kFittingKindCount - 1);
    AddArgs(benchmark::RegisterBenchmark("BM_AllContinuous", BM_AllContinuous), benchdata::ShiftedWeibull,
            benchdata::BetaValues);
    for (int kind = 0; kind < kFittingKindCount; ++kind)
        for (int code : CandidateFamilies(kind)) {
            const std::unique_ptr<uCModel> probe = CreateModel(code);
            if (!probe) continue;
            for (int n : kSizes)
                for (int high = 0; high <= 1; ++high) {
                    const std::string name = "BM_Family/" + std::to_string(kind) + "/" + probe->ClassName() +
                                             "/" + std::to_string(n) + "/" + std::to_string(high);
                    benchmark::RegisterBenchmark(
                        name.c_str(), [=](benchmark::State& s) { FamilyFit(s, kind, code, n, high); })
                        ->Unit(benchmark::kMillisecond)
                        ->MeasureProcessCPUTime()
                        ->UseRealTime();
                }
        }
    return true;
}();

} // namespace
