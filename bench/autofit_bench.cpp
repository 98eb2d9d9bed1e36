// Automated fitting of the unbounded candidate families (kind 7) to data
// sets of 1e3 to 1e5 values: the fits, their A² and the duplicate checks, and
// then the whole run with ranking, sorting and evaluation.  Time per candidate
// family is reported as the counter per_family (seconds per family visited).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/Sample.h"

namespace {

kv::uCSample Data(int n) {
    std::mt19937 gen(20240611);
    std::normal_distribution<double> normal(50.0, 8.0);
    std::vector<double> v(n);
    for (double& x : v)
        x = normal(gen);
    return kv::uCSample(v.data(), n);
}

void BM_FitCandidateFamiliesUnbounded(benchmark::State& state) {
    const kv::uCSample sample = Data(static_cast<int>(state.range(0)));
    const int budget = kv::CountCandidateFamilies(kv::FIT_UNBOUNDED, {}, -1.1e99, 1.1e99);
    int visited = 0;
    int accepted = 0;
    for (auto _ : state) {
        kv::ModelList added;
        double smallestAD = 1e99;
        kv::FitCandidateFamiliesBatch(budget, kv::FIT_UNBOUNDED, {}, sample, added, 0, kv::kNoTailCheck,
                                      &smallestAD, -1.1e99, 1.1e99);
        benchmark::DoNotOptimize(smallestAD);
        visited = budget;
        accepted = static_cast<int>(added.size());
    }
    state.counters["families"] = visited;
    state.counters["accepted"] = accepted;
    state.counters["per_family"] = benchmark::Counter(visited, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_FitCandidateFamiliesUnbounded)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Fitting, adopting, ranking, sorting and evaluating, as one Apply does.
void BM_AutomatedFittingRun(benchmark::State& state) {
    const kv::uCSample original = Data(static_cast<int>(state.range(0)));
    const kv::AutoFitPass passes[] = {{kv::FIT_UNBOUNDED, kv::kNoTailCheck}};
    int visited = 0;
    for (auto _ : state) {
        kv::uCSample sample = original;
        kv::ModelList models, added;
        kv::NullProgress progress;
        double smallestAD = 1e99;
        visited =
            kv::FitCandidatePasses(passes, models, sample, progress, added, 2, -1.1e99, 1.1e99, &smallestAD);
        kv::AutoFitRanking ranking;
        kv::AdoptRankAndEvaluate(sample, models, added, -1.1e99, 1.1e99, progress, &ranking);
        benchmark::DoNotOptimize(ranking.scores.data());
    }
    state.counters["families"] = visited;
    state.counters["per_family"] = benchmark::Counter(visited, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutomatedFittingRun)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
