// The empirical distributions of a data set of 100,000 distinct values with
// both ends of the range extended, as the characteristics and representation
// dialogs use them: making and building the unique-values form (502) and the
// histogram form (503, 20 intervals) together, and the three evaluations of
// the histogram form (both function plots, the differences, the means).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "applications/EmpiricalCharacteristics.h"
#include "bench/SampleBenchData.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "output/ReportTexts.h"

using kv::operator""_sid;

namespace {

kv::EmpiricalSettings Extended(const kv::uCSample& s) {
    return {s.m_min - 10.0, s.m_max + 10.0, 20};
}

void BM_MakeBothForms(benchmark::State& state) {
    const kv::uCSample s = kv::benchdata::DistinctData();
    kv::FixedDataSetProvider provider(&s);
    for (auto _ : state) {
        std::unique_ptr<kv::uCModel> unique, intervals;
        benchmark::DoNotOptimize(
            kv::PrepareEmpiricalModel(s, provider, true, true, Extended(s), unique, intervals));
    }
    state.SetItemsProcessed(state.iterations() * s.m_nCount);
}
BENCHMARK(BM_MakeBothForms)->Unit(benchmark::kMillisecond);

struct BothForms {
    kv::uCSample s = kv::benchdata::DistinctData();
    kv::FixedDataSetProvider provider{&s};
    std::unique_ptr<kv::uCModel> unique, intervals;
    BothForms() { kv::PrepareEmpiricalModel(s, provider, true, true, Extended(s), unique, intervals); }
    const kv::uCF_Empirical& U() const { return static_cast<const kv::uCF_Empirical&>(*unique); }
    const kv::uCF_Empirical& I() const { return static_cast<const kv::uCF_Empirical&>(*intervals); }
};

void BM_ComparisonPlot(benchmark::State& state) {
    const BothForms f;
    const kv::ChartTexts texts = kv::DefaultChartTexts(41130_sid);
    const kv::EmpiricalSettings r = Extended(f.s);
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::BuildEmpiricalComparisonChart(f.U(), f.I(), f.s, r.low, r.high, texts));
    state.SetItemsProcessed(state.iterations() * f.s.m_nCount);
}
BENCHMARK(BM_ComparisonPlot)->Unit(benchmark::kMillisecond);

void BM_DifferencesPlot(benchmark::State& state) {
    const BothForms f;
    const kv::ChartTexts texts = kv::DefaultChartTexts(41150_sid);
    const kv::EmpiricalSettings r = Extended(f.s);
    for (auto _ : state) {
        const kv::EmpiricalDifferences d = kv::ComputeEmpiricalDifferences(f.U(), f.I());
        benchmark::DoNotOptimize(kv::BuildEmpiricalDifferencesChart(d, f.s, 20, r.low, r.high, texts));
    }
    state.SetItemsProcessed(state.iterations() * f.s.m_nCount);
}
BENCHMARK(BM_DifferencesPlot)->Unit(benchmark::kMillisecond);

void BM_MeansTable(benchmark::State& state) {
    const BothForms f;
    const kv::ReportTexts texts = kv::DefaultReportTexts(50925_sid);
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::BuildEmpiricalMeansTable(f.U(), f.I(), f.s, texts, true));
}
BENCHMARK(BM_MeansTable)->Unit(benchmark::kMillisecond);

} // namespace
