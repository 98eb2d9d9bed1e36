// Comparisons of ten data sets of 100,000 values each: the empirical
// distribution functions, their differences on the 500-point grid, the
// differences plot (999 points per set) and the F(x) plot (1000 points per
// set); and the pooling of the merge of 60,000 and 40,000 values with the
// new data set built from them.  Data from a fixed seed.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/SampleBenchData.h"
#include "core/Sample.h"
#include "datatools/DfDifferences.h"
#include "datatools/MergeDataSets.h"

namespace {

const kv::benchdata::GammaSets& TenSets() {
    static const kv::benchdata::GammaSets s(10, 100000);
    return s;
}

void BM_SetDfDifferencesTenBy100000(benchmark::State& state) {
    const kv::benchdata::GammaSets& s = TenSets();
    for (auto _ : state) {
        const kv::SetFunctions f = kv::MakeSetFunctions(s.sets, s.names);
        benchmark::DoNotOptimize(kv::ComputeSetDfDifferences(f));
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_SetDfDifferencesTenBy100000)->Unit(benchmark::kMillisecond);

void BM_SetDifferencesPlotTenBy100000(benchmark::State& state) {
    const kv::benchdata::GammaSets& s = TenSets();
    const kv::SetFunctions f = kv::MakeSetFunctions(s.sets, s.names);
    const kv::DFDifferences d = kv::ComputeSetDfDifferences(f);
    const kv::ChartTexts texts = kv::DefaultChartTexts(kv::kSetDifferencesPlotLayout);
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::BuildSetDifferencesPlot(f, d, texts));
}
BENCHMARK(BM_SetDifferencesPlotTenBy100000)->Unit(benchmark::kMillisecond);

void BM_SetFunctionPlotTenBy100000(benchmark::State& state) {
    const kv::benchdata::GammaSets& s = TenSets();
    const kv::SetFunctions f = kv::MakeSetFunctions(s.sets, s.names);
    const kv::ChartTexts texts = kv::DefaultChartTexts(kv::kSetDistributionPlotLayout);
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::BuildSetFunctionPlot(f, false, texts));
}
BENCHMARK(BM_SetFunctionPlotTenBy100000)->Unit(benchmark::kMillisecond);

// The merge: pooling, then the new data set (sorted, with its statistics).
void BM_Merge60000And40000(benchmark::State& state) {
    std::vector<double> a(60000), b(40000);
    std::mt19937_64 gen(7u);
    std::normal_distribution<double> d(10.0, 2.0);
    for (double& x : a)
        x = d(gen);
    for (double& x : b)
        x = d(gen);
    const kv::uCSample sa(a.data(), int(a.size())), sb(b.data(), int(b.size()));
    const kv::uCSample* sets[] = {&sa, &sb};
    for (auto _ : state) {
        const kv::PooledValues p = kv::PoolDataSets(sets);
        const kv::uCSample merged(p.values.data(), int(p.values.size()));
        benchmark::DoNotOptimize(merged.m_mean);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Merge60000And40000)->Unit(benchmark::kMillisecond);

} // namespace
