// The plots of whole numbers over wide ranges, now that a plot holds up to
// ten million steps or bars in all: the distribution-function comparison's
// step curves (the sample and one geometric model) over a million and two
// million integers, and the mass and distribution-function charts of a
// geometric fitted to counts spanning about a million (p = 2e-6) from 25% to
// 75%, 549,307 values.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "applications/ModelCharacteristics.h"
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
BENCHMARK(BM_DFComparisonSteps)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);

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

} // namespace
