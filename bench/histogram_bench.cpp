// The histogram options' Apply (counting 100,000 values into the grid,
// keeping it with the data set and building the plot) and ten width steps of
// its plot; the moving average of 100,000 values.  Data from a fixed seed.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/HistogramConfig.h"
#include "core/Sample.h"
#include "datatools/HistogramReport.h"
#include "datatools/SequenceSummaries.h"

namespace {

// The generator is seeded anew on each call, so the benchmarks below all work on the same
// sequence. Shape 2 and scale 3 give right-skewed positive values with a mean near 6.
std::vector<double> Values(int n) {
    std::mt19937_64 gen(20261215u);
    std::gamma_distribution<double> d(2.0, 3.0);
    std::vector<double> v(static_cast<size_t>(n));
    for (double& x : v)
        x = d(gen);
    return v;
}

void BM_HistogramApplyAndTenSteps(benchmark::State& state) {
    const std::vector<double> v = Values(100000);
    kv::CDataFullElement e;
    e.m_pSample = std::make_unique<kv::uCSample>(v.data(), int(v.size()));
    // A reference into the element's own sample, so the element must keep that sample for as long
    // as the loop runs.
    const kv::uCSample& s = *e.m_pSample;
    const kv::ChartTexts texts = kv::DefaultChartTexts(kv::kHistogramPlotLayout);
    for (auto _ : state) {
        kv::HistogramShown h;
        h.grid = kv::CurrentHistogramGrid(s, false);
        h.n = s.m_nCount;
        h.counts = kv::CountHistogram(s, h.grid.first, h.grid.width, h.grid.intervals);
        (void)kv::StoreHistogramSettings(e, h.grid);
        benchmark::DoNotOptimize(kv::BuildHistogramPlot(h, texts));
        // Taken once from the starting grid: the steps below change width and intervals, but each
        // is given this same range.
        const double range = h.grid.width * h.grid.intervals;
        for (int i = 0; i < 10; ++i) {
            // Even passes step by +1 and odd ones by -1, five of each, so the width moves back and
            // forth instead of drifting one way.
            kv::HistogramStepResult r =
                kv::StepHistogram(s, h.grid.first, h.grid.width, range, i % 2 ? -1 : +1, false);
            // A step not taken leaves grid and counts as they were, yet the plot is still rebuilt,
            // so one iteration builds eleven plots: the first and ten here.
            if (r.step.taken) {
                h.grid.width = r.step.width;
                h.grid.intervals = r.step.intervals;
                h.counts = std::move(r.counts);
                (void)kv::StoreHistogramSettings(e, h.grid);
            }
            benchmark::DoNotOptimize(kv::BuildHistogramPlot(h, texts));
        }
    }
}
BENCHMARK(BM_HistogramApplyAndTenSteps)->Unit(benchmark::kMillisecond);

void BM_MovingAverage(benchmark::State& state) {
    const std::vector<double> v = Values(100000);
    const kv::uCSample s(v.data(), int(v.size()));
    // Extracted before the loop, so the timing covers the averaging alone.
    const std::vector<double> x = kv::EntryOrder(s);
    const int w = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::ComputeMovingAverage(x, s.m_mean, s.m_variance, w));
}
// The largest argument, 25000, is a quarter of the 100,000 values.
BENCHMARK(BM_MovingAverage)->Arg(0)->Arg(100)->Arg(25000)->Unit(benchmark::kMillisecond);

void BM_LagCorrelations(benchmark::State& state) {
    const std::vector<double> v = Values(100000);
    const kv::uCSample s(v.data(), int(v.size()));
    const std::vector<double> x = kv::EntryOrder(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::ComputeLagCorrelations(x, s.m_mean, s.m_variance, 20));
}
BENCHMARK(BM_LagCorrelations)->Unit(benchmark::kMillisecond);

} // namespace
