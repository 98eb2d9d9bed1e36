// The batch analysis of data sets of Poisson(1e8) counts taken as real, in
// High precision on every engine thread (as the application runs it): the
// Erlang's location search there runs its eleven whole shapes near 1e8, each
// a golden-section search of some fifty fits whose distribution function
// takes the large-shape expansion at every value.  Arg 0: the number of data
// sets (the whole batch is 60; a run of a few tells the cost per set);
// arg 1: values per set.  Each set: counts drawn as round(1e8 + 1e4 z), z
// standard normal from a fixed seed per set (Poisson(1e8) to within 1e-4 of
// its spread).  Counters: processor time of the process beside the wall
// time, the load average at the end, and the models fitted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "batch/BatchAnalysis.h"
#include "batch/BatchSettings.h"
#include "bench/ProcessStatus.h"
#include "core/EngineContext.h"
#include "core/Sample.h"

namespace {

std::vector<double> Counts(int k, int n) {
    std::mt19937_64 gen(117000u + static_cast<unsigned>(k));
    std::normal_distribution<double> z(0.0, 1.0);
    std::vector<double> v(static_cast<size_t>(n));
    for (double& x : v)
        x = std::round(1e8 + 1e4 * z(gen));
    return v;
}

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

using kv::benchdata::LoadAverage;

void BM_PoissonCountsBatch(benchmark::State& state) {
    const int sets = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    kv::EngineSettings engine = kv::GetEngineSettings();
    engine.highPrecision = true;
    engine.threads = 0;
    const kv::ScopedEngineSettings scoped(engine);
    std::vector<std::vector<double>> data;
    for (int k = 0; k < sets; ++k)
        data.push_back(Counts(k, n));
    size_t models = 0;
    double processor = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<kv::CProjectElement>> elements;
        for (int k = 0; k < sets; ++k) {
            auto e = std::make_unique<kv::CDataFullElement>();
            e->m_strName = "Counts " + std::to_string(k + 1);
            e->m_pSample = std::make_unique<kv::uCSample>(data[static_cast<size_t>(k)].data(), n);
            elements.push_back(std::move(e));
        }
        kv::BatchSettings settings;
        settings.ResetProjectOptions();
        settings.m_bBatchTreatAsReal = 1;
        kv::NullProgress progress;
        const double before = ProcessSeconds();
        state.ResumeTiming();
        kv::PerformBatchAnalyses(elements, settings, progress);
        state.PauseTiming();
        processor += ProcessSeconds() - before;
        models = 0;
        for (const auto& e : elements)
            models += static_cast<const kv::CDataFullElement&>(*e).m_children.size();
        state.ResumeTiming();
    }
    state.counters["processor_s"] = processor / static_cast<double>(state.iterations());
    state.counters["load_avg"] = LoadAverage();
    state.counters["models"] = static_cast<double>(models);
}

} // namespace

BENCHMARK(BM_PoissonCountsBatch)
    ->Args({1, 10000})
    ->Args({8, 10000})
    ->Args({60, 10000})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
