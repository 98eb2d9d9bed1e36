// The mass plot of a Poisson model with mean 1e6 from "0%" to 99.9%: the
// plotting range (DiscretePlotRange), then the chart (F at every value of
// the range, about 40,000 bars).  Beside it the range found by scanning F in
// steps of 1 from the support's lower end, the plain form of the search,
// which evaluates F about a million times.
#include <benchmark/benchmark.h>

#include <memory>

#include "applications/ModelCharacteristics.h"
#include "bench/SampleBenchData.h"
#include "core/Model.h"
#include "core/ModelFactory.h"

namespace {

void BM_MassPlotRange(benchmark::State& state) {
    const auto m = kv::benchdata::Poisson(1e6);
    const kv::uCModel* models[] = {m.get()};
    kv::PlotRange r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kv::CommonPlotRange(models, 0.0, 0.999, true, &r));
    }
    state.counters["bars"] = r.points - 2;
}
BENCHMARK(BM_MassPlotRange)->Unit(benchmark::kMillisecond);

void BM_MassPlotChart(benchmark::State& state) {
    const auto m = kv::benchdata::Poisson(1e6);
    const kv::uCModel* models[] = {m.get()};
    kv::PlotRange r;
    kv::CommonPlotRange(models, 0.0, 0.999, true, &r);
    const kv::ChartTexts texts = kv::DefaultChartTexts(kv::StringId{41190});
    for (auto _ : state) {
        benchmark::DoNotOptimize(kv::BuildMassChart(models, r, texts));
    }
    state.counters["bars"] = r.points - 2;
}
BENCHMARK(BM_MassPlotChart)->Unit(benchmark::kMillisecond);

// The first x from 0 with F(x) > 0 and the first from there with F(x) >= 0.999, in steps of 1.
void BM_MassPlotRangeByScan(benchmark::State& state) {
    const auto m = kv::benchdata::Poisson(1e6);
    for (auto _ : state) {
        double x = 0;
        while (x < 2147483646.0 && !(m->Distribution(x) > 0.0))
            x += 1;
        while (x < 2147483646.0 && !(m->Distribution(x) >= 0.999))
            x += 1;
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_MassPlotRangeByScan)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
