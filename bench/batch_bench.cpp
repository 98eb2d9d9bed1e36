// A batch run over 20 data sets: seven non-negative with zeros, seven with
// negative values, six heavy-tailed, each of n values from a fixed seed.
// One iteration fits every data set (PerformBatchAnalyses) and builds the
// results (BuildBatchResults: ranking, evaluations, the table and the file
// lines), in Normal (arg 0) or High (arg 1) precision.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "app/ProjectElement.h"
#include "batch/BatchAnalysis.h"
#include "batch/BatchResults.h"
#include "batch/BatchSettings.h"
#include "core/EngineContext.h"
#include "core/Sample.h"

namespace {

constexpr int kDataSets = 20;

// Data set k of n values: an exponential with 5% zeros, a normal about 0, or
// a log-normal with a wide spread.
std::vector<double> DataSet(int k, int n) {
    std::mt19937_64 gen(1000u + static_cast<unsigned>(k));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::normal_distribution<double> z(0.0, 1.0);
    std::vector<double> v(static_cast<size_t>(n));
    for (double& x : v) {
        if (k < 7)
            x = u(gen) < 0.05 ? 0.0 : -(2.0 + k) * std::log(1.0 - u(gen));
        else if (k < 14)
            x = (k - 10) + (1.0 + 0.5 * (k - 7)) * z(gen);
        else
            x = std::exp(1.0 + (1.5 + 0.2 * (k - 14)) * z(gen));
    }
    return v;
}

std::vector<std::unique_ptr<kv::CProjectElement>> Project(const std::vector<std::vector<double>>& sets) {
    std::vector<std::unique_ptr<kv::CProjectElement>> elements;
    for (size_t k = 0; k < sets.size(); ++k) {
        auto e = std::make_unique<kv::CDataFullElement>();
        e->m_strName = "Data set " + std::to_string(k + 1);
        e->m_pSample = std::make_unique<kv::uCSample>(sets[k].data(), static_cast<int>(sets[k].size()));
        elements.push_back(std::move(e));
    }
    return elements;
}

void BM_BatchRun(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    kv::EngineSettings engine = kv::GetEngineSettings();
    engine.highPrecision = state.range(1) != 0;
    const kv::ScopedEngineSettings scoped(engine);
    std::vector<std::vector<double>> sets;
    for (int k = 0; k < kDataSets; ++k)
        sets.push_back(DataSet(k, n));
    size_t lines = 0, models = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto elements = Project(sets);
        kv::BatchSettings settings;
        settings.ResetProjectOptions();
        settings.m_bBatchWriteFile = 1; // the file's lines are built too
        kv::NullProgress progress;
        state.ResumeTiming();
        kv::PerformBatchAnalyses(elements, settings, progress);
        const kv::BatchResults results = kv::BuildBatchResults(elements, settings, -1, progress);
        lines = results.lines.size();
        models = 0;
        for (const auto& e : elements)
            models += static_cast<const kv::CDataFullElement&>(*e).m_children.size();
        benchmark::DoNotOptimize(results.table.Rows());
    }
    state.counters["data_sets"] = static_cast<double>(lines);
    state.counters["models"] = static_cast<double>(models);
}
BENCHMARK(BM_BatchRun)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
