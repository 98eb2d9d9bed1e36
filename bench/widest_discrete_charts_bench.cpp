// The charts of each discrete family at about the widest model it admits,
// as the model characteristics, the distribution viewer and the
// distribution-function comparisons build them: logarithmic series theta =
// 1 - 1e-9 (its 99.9% lies past the largest count: the range is refused)
// and 1 - 1e-8 (the widest whose mass past that count is below 1e-10),
// negative binomial p = 1e-8, s = 10 (mean 1e9), geometric p =
// 1e-8, Poisson mean 2e9, binomial of 2e9 trials at p = 1/2, hypergeometric
// N = 2e9, K = n = 1e9, discrete uniform 0 .. 2e9.  Per model: the
// plotting range from 0.1% to 99.9%, the mass chart and the distribution-
// function chart over it (BM_WidestCharts, range(1) 0 range, 1 mass, 2 F),
// the viewer's mass plot (3) and, on 1000 whole numbers spread over that
// range, the differences of the distribution-function comparison and its
// F plot (4 and 5); range(2) 0 from 0.1% to 99.9%, 1 the whole range from
// 0% to 100% (each end where the model's mass ends, its peak in view).  Old and new builds of this file run
// one after the other in one sitting compare the charts before and after the logarithmic series' tails by the
// exponential integral; every builder here should stay well under half a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "applications/ModelCharacteristics.h"
#include "applications/ViewerPlot.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "fitting/DistributionComparisons.h"

namespace {

struct Wide {
    int code;
    double a, b, c;
};
const Wide kModels[] = {
    {kv::FamilyCode::LogarithmicSeries, 1.0 - 1e-9, 0.0, 0.0},
    {kv::FamilyCode::NegativeBinomial, 1e-8, 10.0, 0.0},
    {kv::FamilyCode::Geometric, 1e-8, 0.0, 0.0},
    {kv::FamilyCode::Poisson, 2e9, 0.0, 0.0},
    {kv::FamilyCode::Binomial, 0.5, 2e9, 0.0},
    {kv::FamilyCode::Hypergeometric, 2e9, 1e9, 1e9},
    {kv::FamilyCode::DiscreteUniform, 0.0, 2e9, 0.0},
    {kv::FamilyCode::LogarithmicSeries, 1.0 - 1e-8, 0.0, 0.0},
};

std::unique_ptr<kv::uCModel> Make(const Wide& w) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(w.code);
    const int st[kv::kMaxParameters] = {kv::kStatusKnown, kv::kStatusKnown, kv::kStatusKnown,
                                        kv::kStatusKnown};
    const double v[kv::kMaxParameters] = {w.a, w.b, w.c, 0.0};
    m->SetParameters(st, v);
    m->SetNumber(1);
    return m;
}

void BM_WidestCharts(benchmark::State& state) {
    const std::unique_ptr<kv::uCModel> m = Make(kModels[state.range(0)]);
    const kv::uCModel* models[] = {m.get()};
    const bool whole = state.range(2) == 1;
    const double pl = whole ? 0.0 : 0.001, ph = whole ? 1.0 : 0.999;
    kv::PlotRange r;
    kv::CommonPlotRange(models, pl, ph, true, &r);
    // 1000 whole numbers from the low to the high end, closer near the low.
    std::vector<double> data(1000);
    for (size_t i = 0; i < data.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(data.size() - 1);
        data[i] = std::floor(r.low + 1.0 + (r.high - r.low - 2.0) * t * t);
    }
    kv::uCSample sample(data.data(), static_cast<int>(data.size()));
    sample.m_bContinuous = 0;
    const kv::FixedDataSetProvider provider(&sample);
    const std::unique_ptr<kv::uCModel> empirical = kv::MakePlotEmpiricalModel(sample, provider);
    kv::uCModel* const changeable[] = {m.get()};
    for (auto _ : state) {
        switch (state.range(1)) {
        case 0:
            benchmark::DoNotOptimize(kv::CommonPlotRange(models, pl, ph, true, &r));
            break;
        case 1:
            benchmark::DoNotOptimize(
                kv::BuildMassChart(models, r, kv::DefaultChartTexts(kv::StringId{41190})));
            break;
        case 2:
            benchmark::DoNotOptimize(
                kv::BuildFunctionChart(models, r, false, true, kv::DefaultChartTexts(kv::StringId{41080})));
            break;
        case 3:
            benchmark::DoNotOptimize(kv::BuildViewerPlot(*m, true, pl, ph));
            break;
        case 4:
            benchmark::DoNotOptimize(kv::ComputeDFDifferences(changeable, sample, kv::EmpiricalRule::Upper));
            break;
        default:
            benchmark::DoNotOptimize(kv::BuildDistributionFunctionPlot(
                sample, *empirical, models, false, kv::DefaultChartTexts(kv::kDistributionPlotLayout)));
            break;
        }
    }
    state.counters["values"] = r.high - r.low - 1.0;
    state.counters["refused"] = kv::CommonPlotRange(models, pl, ph, true, &r) != kv::PlotStatus::Ok;
    state.counters["low"] = r.low;
    state.counters["high"] = r.high;
}
BENCHMARK(BM_WidestCharts)
    ->ArgNames({"model", "chart", "whole"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
