// Every kind of chart that a builder reduces to its pixel columns, on the
// road the program takes: the builder the window uses (BuildMassChart,
// BuildFunctionChart, the distribution-function comparison's
// BuildDistributionFunctionPlot) and what it hands the window drawn by the
// chart control, shown and painted at a chart window's size, then resized.
// The models: the negative binomial NB(p = 6.7e-6, s = 20) from 0% to
// 99.9% (5.5 million values), the binomial of 2^31 - 2 trials at p = 1/2
// from 0% to 100% (10^9 values), NB(p = 3.4e-6, s = 20) from 0% to 99.9%
// (10.6 million values), and for comparison a normal density.
//
// Counters, each the longest of the iterations: build_ms and build_cpu_ms
// (the builder), open_ms and open_cpu_ms (the control made, given the
// chart, shown and painted), resize_ms and resize_cpu_ms (the longer of a
// resize to a narrower width and back, each painted); the processor times
// are this thread's, which a busy machine does not stretch; load1 is the
// machine's one-minute load when the benchmark started; peak_rss_mib the
// process's largest resident size so far.  The time reported
// is build and open together, on the wall.  Run with
// QT_QPA_PLATFORM=offscreen; old and new builds of this file one after the
// other, in turns, compare two versions.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "applications/ModelCharacteristics.h"
#include "bench/ProcessStatus.h"
#include "bench/ui/ChartBenchKit.h"
#include "bench/ui/QtBenchMain.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "fitting/DistributionComparisons.h"
#include "output/ChartBuild.h"
#include "output/ui/ChartCtrl.h"

using namespace kv;
using kv::bench::ElapsedMs;
using kv::bench::PaintChart;
using kv::bench::ThreadCpuMs;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 560;

using kv::benchdata::LoadAverage;

std::unique_ptr<uCModel> Model(int code, double a, double b) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    const int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
    const double values[kMaxParameters] = {a, b, 0.0, 0.0};
    m->SetParameters(status, values);
    m->SetNumber(1);
    return m;
}

// Builds with build(), then opens, shows, paints and resizes the control.
void Run(benchmark::State& state, const std::function<ChartData()>& build) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    double buildMs = 0, buildCpu = 0, openMs = 0, openCpu = 0, resizeMs = 0, resizeCpu = 0;
    state.counters["load1"] = LoadAverage();
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double c0 = ThreadCpuMs();
        ChartData data = build();
        const double built = ElapsedMs(wall), builtCpu = ThreadCpuMs();
        auto chart = std::make_unique<ChartCtrl>();
        chart->resize(kWidth, kHeight);
        chart->SetData(std::move(data));
        chart->show();
        PaintChart(*chart, image);
        state.SetIterationTime(ElapsedMs(wall) / 1000);
        buildMs = std::max(buildMs, built);
        buildCpu = std::max(buildCpu, builtCpu - c0);
        openMs = std::max(openMs, ElapsedMs(wall) - built);
        openCpu = std::max(openCpu, ThreadCpuMs() - builtCpu);
        for (int w : {kWidth - 60, kWidth}) {
            QElapsedTimer t;
            t.start();
            const double r0 = ThreadCpuMs();
            chart->resize(w, kHeight);
            PaintChart(*chart, image);
            resizeMs = std::max(resizeMs, ElapsedMs(t));
            resizeCpu = std::max(resizeCpu, ThreadCpuMs() - r0);
        }
    }
    state.counters["build_ms"] = buildMs;
    state.counters["build_cpu_ms"] = buildCpu;
    state.counters["open_ms"] = openMs;
    state.counters["open_cpu_ms"] = openCpu;
    state.counters["resize_ms"] = resizeMs;
    state.counters["resize_cpu_ms"] = resizeCpu;
}

// The process's largest resident size so far (VmHWM), in MiB; -1 where the
// system does not tell it.
double PeakResidentMiB() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1.0;
    char line[256];
    double kib = -1.0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf", &kib) == 1) break;
    std::fclose(f);
    return kib < 0.0 ? -1.0 : kib / 1024.0;
}

enum Kind { Mass = 0, Distribution = 1, Survival = 2, Comparison = 3 };

// range(0): 0 the negative binomial (0% to 99.9%), 1 the binomial (0% to
// 100%), 2 the wider negative binomial (0% to 99.9%, over 10^7 values);
// range(1): the chart kind.
void BM_DiscreteChart(benchmark::State& state) {
    const bool binomial = state.range(0) == 1;
    const std::unique_ptr<uCModel> m =
        binomial ? Model(FamilyCode::Binomial, 0.5, 2147483646.0)
                 : Model(FamilyCode::NegativeBinomial, state.range(0) == 2 ? 3.4e-6 : 6.7e-6, 20.0);
    const uCModel* models[] = {m.get()};
    PlotRange r;
    if (CommonPlotRange(models, 0.0, binomial ? 1.0 : 0.999, true, &r) != PlotStatus::Ok) {
        state.SkipWithError("no range");
        return;
    }
    // The comparison's data: 1000 whole numbers over the range, closer near its low end.
    std::vector<double> data(1000);
    for (size_t i = 0; i < data.size(); ++i) {
        const double t = double(i) / double(data.size() - 1);
        data[i] = std::floor(r.low + 1.0 + (r.high - r.low - 2.0) * t * t);
    }
    uCSample sample(data.data(), int(data.size()));
    sample.m_bContinuous = 0;
    const FixedDataSetProvider provider(&sample);
    const std::unique_ptr<uCModel> empirical = MakePlotEmpiricalModel(sample, provider);
    const Kind kind = Kind(state.range(1));
    Run(state, [&] {
        switch (kind) {
        case Mass:
            return BuildMassChart(models, r, DefaultChartTexts(StringId{41190}));
        case Distribution:
        case Survival:
            return BuildFunctionChart(models, r, kind == Survival, true, DefaultChartTexts(StringId{41080}));
        case Comparison:
            break;
        }
        return BuildDistributionFunctionPlot(sample, *empirical, models, false,
                                             DefaultChartTexts(kDistributionPlotLayout));
    });
    state.counters["values"] = r.high - r.low - 1.0;
    state.counters["peak_rss_mib"] = PeakResidentMiB();
}
BENCHMARK(BM_DiscreteChart)
    ->ArgsProduct({{0, 1, 2}, {Mass, Distribution, Survival, Comparison}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A continuous density curve, for comparison: 1000 points.
void BM_DensityChart(benchmark::State& state) {
    const std::unique_ptr<uCModel> m = Model(FamilyCode::Normal, 0.0, 1.0);
    const uCModel* models[] = {m.get()};
    PlotRange r;
    CommonPlotRange(models, 0.001, 0.999, false, &r);
    Run(state, [&] {
        return BuildDensityChart(models, r, LargestDensity(models, r), DefaultChartTexts(StringId{41100}));
    });
}
BENCHMARK(BM_DensityChart)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
