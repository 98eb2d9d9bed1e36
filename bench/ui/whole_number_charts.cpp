// Charts over about 10^7 whole numbers, built by the builder the window uses
// and shown by the chart control at a chart window's size: the mass and
// distribution-function charts of a model spread over 10^7 values (discrete
// uniform 0 .. 10^7 - 1, and the negative binomial p = 3.4e-6, s = 20, both
// from 0% to 100%); over a data set of the largest size a data set holds
// (10^5 whole numbers from 0 to 10^7) the distribution-function comparison's
// F plot and its differences plot (a sawtooth); and the same over a data set
// whose values lie in blocks of 1000, denser towards each block's end, every
// third block empty (a sawtooth with gaps).  BM_WidestWholeRange: the mass
// and distribution-function charts of each discrete family's widest model
// from 0% to 100%.
//
// Counters, each the longest of the iterations: open_ms and open_cpu_ms (the
// builder and what the dialog computes for it, then the control made, given
// the chart, shown and painted; the processor time this thread's, which a
// busy machine does not stretch), open_proc_cpu_ms (the whole process's);
// resize_ms and resize_cpu_ms (the longer of a resize to a narrower width and
// back, each painted); peak_above_MiB, the process's peak resident size over
// the open above what it held before; peak_MiB the process's peak so far;
// points, the chart's points over its series; bad_series, the series with no
// point or a NaN or infinite value; load1, the one-minute load when the
// benchmark started.  The time reported is the open on the wall.  Run with
// QT_QPA_PLATFORM=offscreen, one benchmark a process for the peaks.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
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

double ProcessCpuMs() {
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

std::unique_ptr<uCModel> Model(int code, double a, double b, double c = 0.0) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    const int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
    const double values[kMaxParameters] = {a, b, c, 0.0};
    m->SetParameters(status, values);
    m->SetNumber(1);
    return m;
}

// Points over the series, and the series with no point or a value neither
// finite nor the hidden mark.
void CheckSeries(const ChartData& c, double* points, double* bad) {
    *points = 0;
    *bad = 0;
    for (int s = 0; s < c.SeriesCount(); ++s) {
        const ChartSeries& series = c.Series(s);
        *points += double(series.y.size());
        bool wrong = series.y.empty() && series.inLegend;
        for (double v : series.y)
            if (!std::isfinite(v)) wrong = true;
        for (double v : series.x)
            if (!std::isfinite(v)) wrong = true;
        if (wrong) *bad += 1;
    }
}

void Run(benchmark::State& state, const std::function<ChartData()>& build) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    double openMs = 0, openCpu = 0, openProc = 0, resizeMs = 0, resizeCpu = 0, above = 0, points = 0, bad = 0;
    state.counters["load1"] = LoadAverage();
    for (auto _ : state) {
        const double before = benchdata::StatusField("VmRSS");
        benchdata::ResetPeak();
        QElapsedTimer wall;
        wall.start();
        const double c0 = ThreadCpuMs(), p0 = ProcessCpuMs();
        ChartData data = build();
        CheckSeries(data, &points, &bad);
        auto chart = std::make_unique<ChartCtrl>();
        chart->resize(kWidth, kHeight);
        chart->SetData(std::move(data));
        chart->show();
        PaintChart(*chart, image);
        const double opened = ElapsedMs(wall);
        state.SetIterationTime(opened / 1000);
        openMs = std::max(openMs, opened);
        openCpu = std::max(openCpu, ThreadCpuMs() - c0);
        openProc = std::max(openProc, ProcessCpuMs() - p0);
        for (int w : {kWidth - 60, kWidth}) {
            QElapsedTimer t;
            t.start();
            const double r0 = ThreadCpuMs();
            chart->resize(w, kHeight);
            PaintChart(*chart, image);
            resizeMs = std::max(resizeMs, ElapsedMs(t));
            resizeCpu = std::max(resizeCpu, ThreadCpuMs() - r0);
        }
        above = std::max(above, (benchdata::StatusField("VmHWM") - before) / 1024.0);
    }
    state.counters["open_ms"] = openMs;
    state.counters["open_cpu_ms"] = openCpu;
    state.counters["open_proc_cpu_ms"] = openProc;
    state.counters["resize_ms"] = resizeMs;
    state.counters["resize_cpu_ms"] = resizeCpu;
    state.counters["peak_above_MiB"] = above;
    state.counters["points"] = points;
    state.counters["bad_series"] = bad;
}

enum Chart { Mass = 0, Distribution = 1, DataDistribution = 2, Differences = 3 };

// range(0): 0 discrete uniform 0 .. 10^7 - 1, 1 NB(3.4e-6, 20), both 0% to
// 100%, the data (for charts 2 and 3) 10^5 whole numbers over 0 .. 10^7,
// closer near the low end; 2 the same model as 0 with the data in blocks,
// every third empty.  range(1): the chart.
void BM_WholeNumberChart(benchmark::State& state) {
    const int setting = int(state.range(0));
    const std::unique_ptr<uCModel> m = setting == 1 ? Model(FamilyCode::NegativeBinomial, 3.4e-6, 20.0)
                                                    : Model(FamilyCode::DiscreteUniform, 0.0, 9999999.0);
    const uCModel* models[] = {m.get()};
    uCModel* const changeable[] = {m.get()};
    PlotRange r;
    if (CommonPlotRange(models, 0.0, 1.0, true, &r) != PlotStatus::Ok) {
        state.SkipWithError("no range");
        return;
    }
    std::vector<double> data(static_cast<size_t>(kSampleMaxCount));
    std::uint64_t x = 88172645463325252ull;
    for (size_t i = 0; i < data.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const double u = double(x >> 11) / 9007199254740992.0;
        if (setting == 2) {
            // Blocks of 1000, the values denser towards each block's end; every third block left out.
            double block = std::floor(u * 10000.0);
            if (std::fmod(block, 3.0) == 1.0) block -= 1.0;
            const double v = double((x >> 3) % 1000000) / 1000000.0;
            data[i] = block * 1000.0 + std::floor(1000.0 * std::sqrt(v));
            if (data[i] > 9999999.0) data[i] = 9999999.0;
        } else {
            data[i] = std::floor(1e7 * u * u);
        }
    }
    data[0] = 0.0;
    data[1] = 9999999.0;
    uCSample sample(data.data(), int(data.size()));
    sample.m_bContinuous = 0;
    const FixedDataSetProvider provider(&sample);
    const Chart kind = Chart(state.range(1));
    Run(state, [&]() -> ChartData {
        switch (kind) {
        case Mass:
            return BuildMassChart(models, r, DefaultChartTexts(StringId{41190}));
        case Distribution:
            return BuildFunctionChart(models, r, false, true, DefaultChartTexts(StringId{41080}));
        case DataDistribution: {
            const std::unique_ptr<uCModel> empirical = MakePlotEmpiricalModel(sample, provider);
            return BuildDistributionFunctionPlot(sample, *empirical, models, false,
                                                 DefaultChartTexts(kDistributionPlotLayout));
        }
        case Differences:
            break;
        }
        const DFDifferences d = ComputeDFDifferences(changeable, sample, EmpiricalRule::Upper);
        return BuildDFDifferencesPlot(d, true, DefaultChartTexts(kDFDifferencesLayout));
    });
    state.counters["values"] = r.high - r.low - 1.0;
    state.counters["distinct"] = double(sample.m_nDistinct);
    state.counters["peak_MiB"] = benchdata::StatusField("VmHWM") / 1024.0;
}
BENCHMARK(BM_WholeNumberChart)
    ->ArgNames({"set", "chart"})
    ->ArgsProduct({{0, 1, 2}, {Mass, Distribution, DataDistribution, Differences}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

struct Wide {
    int code;
    double a, b, c;
};
// About the widest model of each discrete family (the first four and the
// discrete uniform 0 .. 2e9 are refused from 0% to 100%: more values than a
// plot shows), then the near-widest that are shown over their whole range.
const Wide kWidest[] = {
    {FamilyCode::LogarithmicSeries, 1.0 - 1e-8, 0.0, 0.0},
    {FamilyCode::NegativeBinomial, 1e-8, 10.0, 0.0},
    {FamilyCode::Geometric, 1e-8, 0.0, 0.0},
    {FamilyCode::Poisson, 2e9, 0.0, 0.0},
    {FamilyCode::Binomial, 0.5, 2e9, 0.0},
    {FamilyCode::Hypergeometric, 2e9, 1e9, 1e9},
    {FamilyCode::DiscreteUniform, 0.0, 2e9, 0.0},
    {FamilyCode::Binomial, 0.5, 5e6, 0.0},
    {FamilyCode::Geometric, 2e-8, 0.0, 0.0},
    {FamilyCode::Geometric, 5e-8, 0.0, 0.0},
    {FamilyCode::NegativeBinomial, 3e-8, 10.0, 0.0},
    {FamilyCode::NegativeBinomial, 1e-7, 10.0, 0.0},
    {FamilyCode::LogarithmicSeries, 1.0 - 1e-7, 0.0, 0.0},
    {FamilyCode::LogarithmicSeries, 1.0 - 1e-6, 0.0, 0.0},
    {FamilyCode::DiscreteUniform, 0.0, 1.9e9, 0.0},
    {FamilyCode::DiscreteUniform, 0.0, 1.99e9, 0.0},
};

// range(0) the model of kWidest, range(1) 0 mass, 1 distribution function;
// from 0% to 100%.
void BM_WidestWholeRange(benchmark::State& state) {
    const Wide& w = kWidest[state.range(0)];
    const std::unique_ptr<uCModel> m = Model(w.code, w.a, w.b, w.c);
    const uCModel* models[] = {m.get()};
    PlotRange r;
    const PlotStatus status = CommonPlotRange(models, 0.0, 1.0, true, &r);
    state.counters["low"] = r.low;
    state.counters["high"] = r.high;
    state.counters["values"] = r.high - r.low - 1.0;
    if (status != PlotStatus::Ok) {
        std::fprintf(stderr, "refused (%d): %s\n", int(status), TooManyBarsMessage(r).c_str());
        state.SkipWithError("range refused");
        return;
    }
    const bool mass = state.range(1) == 0;
    Run(state, [&]() -> ChartData {
        return mass ? BuildMassChart(models, r, DefaultChartTexts(StringId{41190}))
                    : BuildFunctionChart(models, r, false, true, DefaultChartTexts(StringId{41080}));
    });
    state.counters["peak_MiB"] = benchdata::StatusField("VmHWM") / 1024.0;
}
BENCHMARK(BM_WidestWholeRange)
    ->ArgNames({"model", "chart"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 15, 1), {0, 1}})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
