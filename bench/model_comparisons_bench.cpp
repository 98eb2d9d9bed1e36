#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/ComparisonBenchData.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ModelComparisons.h"

// The P-P and Q-Q plot rows of 100,000 values with 10 models: what every
// Apply of a plot computes (the discrepancies are cached by the models after
// the first iteration, as they are in the dialog).
namespace {

using namespace kv;

// qq false: P-P rows (F at the distinct values); true: Q-Q rows (quantiles).
void BM_ProbabilityPlotRows(benchmark::State& state, bool qq) {
    bench::ComparisonBenchData& s = bench::TenModelsOn100k();
    for (auto _ : state) {
        const ProbabilityPoints pts = ProbabilityPlotPoints(s.sample);
        const ProbabilityPlotRows rows =
            qq ? ComputeQQRows(s.models, s.sample, pts) : ComputePPRows(s.models, s.sample, pts);
        benchmark::DoNotOptimize(rows.values.data());
    }
}
BENCHMARK_CAPTURE(BM_ProbabilityPlotRows, pp, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProbabilityPlotRows, qq, true)->Unit(benchmark::kMillisecond);

} // namespace
