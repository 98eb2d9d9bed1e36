// The empirical distributions of a data set of 100,000 distinct values with
// both ends of the range extended, as the characteristics and representation
// dialogs use them: making and building the unique-values form (502) and the
// histogram form (503, 20 intervals) together, and the three evaluations of
// the histogram form (both function plots, the differences, the means).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "applications/EmpiricalCharacteristics.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "output/ReportTexts.h"

using kv::operator""_sid;

namespace {

// 100,000 distinct values: i + a fraction that keeps them apart, shuffled by a stride.
kv::uCSample DistinctData() {
    const int n = 100000;
    std::vector<double> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int j = static_cast<int>((static_cast<long long>(i) * 7919) % n);
        x[static_cast<size_t>(i)] = static_cast<double>(j) + 0.25;
    }
    return kv::uCSample(x.data(), n);
}

kv::EmpiricalSettings Extended(const kv::uCSample& s) { return {s.m_min - 10.0, s.m_max + 10.0, 20}; }

void BM_MakeBothForms(benchmark::State& state) {
    const kv::uCSample s = DistinctData();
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
    kv::uCSample s = DistinctData();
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
    for (auto _ : state) benchmark::DoNotOptimize(kv::BuildEmpiricalMeansTable(f.U(), f.I(), f.s, texts, true));
}
BENCHMARK(BM_MeansTable)->Unit(benchmark::kMillisecond);

} // namespace
