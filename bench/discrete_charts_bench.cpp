// The charts of discrete models at large parameters, as the model
// characteristics and the distribution viewer draw them: the plotting range,
// the mass chart, the distribution-function chart and the viewer's plot.
//   Poisson mean 1e6 and negative binomial p = 0.5, s = 1e6 (mean 1e6) from
//   "0%" to 99.9% (about 40,000 and 57,000 bars);
//   Poisson mean 1e8 and negative binomial p = 0.5, s = 1e7 (mean 1e7) from
//   0.1% to 99.9% (about 62,000 and 28,000 bars).
// The largest cases take minutes a chart where every value sums its own tail:
// run them with --benchmark_filter and a small --benchmark_min_time.
#include <benchmark/benchmark.h>

#include <memory>

#include "applications/ModelCharacteristics.h"
#include "applications/ViewerPlot.h"
#include "bench/SampleBenchData.h"
#include "core/Model.h"
#include "core/ModelFactory.h"

namespace {

std::unique_ptr<kv::uCModel> NegativeBinomial(double p, double s) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(kv::FamilyCode::NegativeBinomial);
    const int st[4] = {kv::kStatusKnown, kv::kStatusKnown};
    const double v[4] = {p, s};
    m->SetParameters(st, v);
    return m;
}

// Case 0: Poisson 1e6, 1: negative binomial s = 1e6, 2: Poisson 1e8,
// 3: negative binomial s = 1e7.
struct Case {
    std::unique_ptr<kv::uCModel> model;
    double pl, ph;
};
Case MakeCase(int64_t i) {
    switch (i) {
    case 0:
        return {kv::benchdata::Poisson(1e6), 0.0, 0.999};
    case 1:
        return {NegativeBinomial(0.5, 1e6), 0.0, 0.999};
    case 2:
        return {kv::benchdata::Poisson(1e8), 0.001, 0.999};
    default:
        return {NegativeBinomial(0.5, 1e7), 0.001, 0.999};
    }
}

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
}

void BM_PlotRange(benchmark::State& state) {
    const Case c = MakeCase(state.range(0));
    const kv::uCModel* models[] = {c.model.get()};
    kv::PlotRange r;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::CommonPlotRange(models, c.pl, c.ph, true, &r));
    state.counters["bars"] = r.points - 2;
}
BENCHMARK(BM_PlotRange)->Apply(Cases);

void BM_MassChart(benchmark::State& state) {
    const Case c = MakeCase(state.range(0));
    const kv::uCModel* models[] = {c.model.get()};
    kv::PlotRange r;
    kv::CommonPlotRange(models, c.pl, c.ph, true, &r);
    const kv::ChartTexts texts = kv::DefaultChartTexts(kv::StringId{41190});
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::BuildMassChart(models, r, texts));
    state.counters["bars"] = r.points - 2;
}
BENCHMARK(BM_MassChart)->Apply(Cases);

void BM_DistributionChart(benchmark::State& state) {
    const Case c = MakeCase(state.range(0));
    const kv::uCModel* models[] = {c.model.get()};
    kv::PlotRange r;
    kv::CommonPlotRange(models, c.pl, c.ph, true, &r);
    const kv::ChartTexts texts = kv::DefaultChartTexts(kv::StringId{41080});
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::BuildFunctionChart(models, r, false, true, texts));
    state.counters["points"] = r.points;
}
BENCHMARK(BM_DistributionChart)->Apply(Cases);

// The viewer's refresh: its own range and a bar a value.
void BM_ViewerMassPlot(benchmark::State& state) {
    const Case c = MakeCase(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::BuildViewerPlot(*c.model, true, c.pl, c.ph));
}
BENCHMARK(BM_ViewerMassPlot)->Apply(Cases);

} // namespace
