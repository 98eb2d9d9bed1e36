// The plots of whole numbers over wide ranges, at the cost of the widest
// chart's pixel columns: the distribution-function comparison's
// step curves (the sample and one geometric model) over a million and two
// million integers (and ten million, which a plot refused before), and the mass and distribution-function
// charts of a geometric fitted to counts spanning about a million (p = 2e-6) from 25% to 75%, 549,307 values.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "applications/ModelCharacteristics.h"
#include "bench/ProcessStatus.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "fitting/DistributionComparisons.h"

namespace {

std::unique_ptr<kv::uCModel> Geometric(double p) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(kv::FamilyCode::Geometric);
    const int st[4] = {kv::kStatusKnown};
    const double v[4] = {p};
    m->SetParameters(st, v);
    return m;
}

void BM_DFComparisonSteps(benchmark::State& state) {
    const double top = double(state.range(0)) - 1.0;
    std::vector<double> data = {0, 1, 1, 2, 3, 5, 8, 13, top / 2.0, top};
    kv::uCSample s(data.data(), int(data.size()));
    s.m_bContinuous = 0;
    const kv::FixedDataSetProvider provider(&s);
    const std::unique_ptr<kv::uCModel> empirical = kv::MakePlotEmpiricalModel(s, provider);
    const std::unique_ptr<kv::uCModel> geometric = Geometric(0.1);
    const std::vector<const kv::uCModel*> models{geometric.get()};
    const kv::ChartTexts texts = kv::DefaultChartTexts(kv::kDistributionPlotLayout);
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::BuildDistributionFunctionPlot(s, *empirical, models, false, texts));
    state.counters["integers"] = double(state.range(0));
}
BENCHMARK(BM_DFComparisonSteps)->Arg(1000000)->Arg(2000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_WideGeometricChart(benchmark::State& state) {
    const std::unique_ptr<kv::uCModel> g = Geometric(2e-6);
    const kv::uCModel* models[] = {g.get()};
    kv::PlotRange r;
    kv::CommonPlotRange(models, 0.25, 0.75, true, &r);
    const bool mass = state.range(0) == 0;
    const kv::ChartTexts texts = kv::DefaultChartTexts(kv::StringId{mass ? 41190 : 41080});
    for (auto _ : state)
        benchmark::DoNotOptimize(mass ? kv::BuildMassChart(models, r, texts)
                                      : kv::BuildFunctionChart(models, r, false, true, texts));
    state.counters["values"] = r.points - 2;
}
BENCHMARK(BM_WideGeometricChart)->ArgName("function")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A negative binomial of mean 3 million (p = 3e-6, s = 9) from "0%" to
// 99.9%: 7,052,052 bars and steps.  Run alone (--benchmark_filter) for the
// peak resident size of one chart: "peak MB" is the process's.
void BM_NegativeBinomialMeanThreeMillion(benchmark::State& state) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(kv::FamilyCode::NegativeBinomial);
    const int st[4] = {kv::kStatusKnown, kv::kStatusKnown};
    const double v[4] = {3e-6, 9.0};
    m->SetParameters(st, v);
    const kv::uCModel* models[] = {m.get()};
    kv::PlotRange r;
    kv::CommonPlotRange(models, 0.0, 0.999, true, &r);
    const bool mass = state.range(0) == 0;
    const kv::ChartTexts texts = kv::DefaultChartTexts(kv::StringId{mass ? 41190 : 41080});
    size_t points = 0;
    for (auto _ : state) {
        const kv::ChartData c = mass ? kv::BuildMassChart(models, r, texts)
                                     : kv::BuildFunctionChart(models, r, false, true, texts);
        points = c.Series(0).y.size();
    }
    state.counters["values"] = r.points - 2;
    state.counters["points"] = double(points);
    state.counters["peak MB"] = kv::benchdata::StatusField("VmHWM") / 1024.0;
}
BENCHMARK(BM_NegativeBinomialMeanThreeMillion)
    ->ArgName("function")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
