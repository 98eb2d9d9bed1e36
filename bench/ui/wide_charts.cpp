// Charts over wide whole-number ranges through the chart control, as a
// window shows them: a mass chart of 5.9 million bars, and lines of 10^7
// steps (a rising staircase, each step a segment and a hidden point, and a
// sawtooth whose steps climb and fall back every few hundred).  The chart
// data is made here, so that what the control itself costs is measured
// whatever the builders hand it; its axes are scaled as the builders scale
// them.  Per iteration: the control built from the
// data (moved in, as a window receives it), shown and painted (the time);
// a resize to another width and its paint (resize_ms, the longer of two);
// the close (close_ms); and the process's peak resident size above what it
// held before the chart (peak_above_MB); the thread's processor time of the
// open and of the longer resize (open_cpu_ms, resize_cpu_ms), which a busy
// machine does not stretch.  Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "bench/ProcessStatus.h"
#include "bench/ui/ChartBenchKit.h"
#include "bench/ui/QtBenchMain.h"
#include "output/ChartAxes.h"
#include "output/ui/ChartCtrl.h"

using namespace kv;
using kv::bench::ElapsedMs;
using kv::bench::PaintChart;
using kv::bench::ThreadCpuMs;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 560;

// A Negative Binomial-like mass around 3e6 over 5.9 million whole numbers.
ChartData MassChart(int bars) {
    ChartData d;
    ChartSeries s;
    s.type = ChartType::Bars;
    s.legend = "1 - Negative Binomial";
    s.color = ChartRgb(255, 0, 0);
    s.x.resize(size_t(bars));
    s.y.resize(size_t(bars));
    const double mean = bars / 2.0, sd = bars / 8.0;
    for (int i = 0; i < bars; ++i) {
        const double z = (i - mean) / sd;
        s.x[size_t(i)] = i;
        s.y[size_t(i)] = std::exp(-z * z / 2) / (sd * 2.5066282746310002);
    }
    d.AddSeries(std::move(s));
    // The axes as the builders scale them.
    d.ApplyLayout(kAxisX, ScaleXAxisLayout(0, bars - 1, 0));
    d.ApplyLayout(kAxisY, ScaleYAxisLayout(0, 1 / (sd * 2.5066282746310002), 3, 1, 0));
    d.m_barWidth = 1.0;
    d.m_bLegend = true;
    d.SetTitle(kTitleTop, "Mass Plot");
    d.SetTitle(kTitleBottom, "x");
    d.SetTitle(kTitleLeft, "Probability");
    return d;
}

// n steps over [0, n], each a segment followed by a hidden point: rising
// from 0 to 1 (monotone), or climbing over 200 steps and falling back
// (sawtooth).
ChartData StepLine(int n, bool sawtooth) {
    ChartData d;
    ChartSeries s;
    s.legend = sawtooth ? "Sawtooth" : "Distribution function";
    s.color = ChartRgb(0, 0, 255);
    s.x.resize(3 * size_t(n));
    s.y.resize(3 * size_t(n));
    for (int j = 0; j < n; ++j) {
        const double v = sawtooth ? double(j % 200 + 1) / 200.0 : double(j + 1) / double(n);
        const size_t k = 3 * size_t(j);
        s.x[k] = j;
        s.y[k] = v;
        s.x[k + 1] = j + 1;
        s.y[k + 1] = v;
        s.x[k + 2] = kChartHidden;
        s.y[k + 2] = kChartHidden;
    }
    d.AddSeries(std::move(s));
    d.ApplyLayout(kAxisX, ScaleXAxisLayout(0, n, 0));
    d.ApplyLayout(kAxisY, ScaleYAxisLayout(0, 1, 3, 1, 0));
    d.m_bLegend = true;
    d.SetTitle(kTitleTop, "Distribution-Function Plot");
    return d;
}

void Wide(benchmark::State& state, ChartData (*make)(int, bool), int n, bool sawtooth) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    double resizeMs = 0, closeMs = 0, peakMB = 0, openCpu = 0, resizeCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChartData data = make(n, sawtooth);
        // What earlier work freed goes back to the system first: the peak
        // then counts the chart's own memory, not pages kept for reuse.
        malloc_trim(0);
        benchdata::ResetPeak();
        const double before = benchdata::StatusField("VmRSS");
        state.ResumeTiming();
        QElapsedTimer open;
        open.start();
        const double cpu0 = ThreadCpuMs();
        auto chart = std::make_unique<ChartCtrl>();
        chart->resize(kWidth, kHeight);
        chart->SetData(std::move(data));
        chart->show();
        PaintChart(*chart, image);
        state.SetIterationTime(ElapsedMs(open) / 1000);
        openCpu = std::max(openCpu, ThreadCpuMs() - cpu0);
        // Narrower, then back: the longer of the two.
        double longest = 0;
        for (int w : {kWidth - 60, kWidth}) {
            QElapsedTimer t;
            t.start();
            const double c0 = ThreadCpuMs();
            chart->resize(w, kHeight);
            PaintChart(*chart, image);
            longest = std::max(longest, ElapsedMs(t));
            resizeCpu = std::max(resizeCpu, ThreadCpuMs() - c0);
        }
        resizeMs = std::max(resizeMs, longest);
        QElapsedTimer close;
        close.start();
        chart.reset();
        closeMs = std::max(closeMs, ElapsedMs(close));
        peakMB = std::max(peakMB, (benchdata::StatusField("VmHWM") - before) / 1024);
    }
    state.counters["resize_ms"] = resizeMs;
    state.counters["close_ms"] = closeMs;
    state.counters["open_cpu_ms"] = openCpu;
    state.counters["resize_cpu_ms"] = resizeCpu;
    state.counters["peak_above_MB"] = peakMB;
}

ChartData Mass(int n, bool) {
    return MassChart(n);
}

void BM_MassChartBars(benchmark::State& state) {
    Wide(state, Mass, int(state.range(0)), false);
}
BENCHMARK(BM_MassChartBars)->Arg(5900000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_StepLineMonotone(benchmark::State& state) {
    Wide(state, StepLine, int(state.range(0)), false);
}
BENCHMARK(BM_StepLineMonotone)->Arg(10000000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_StepLineSawtooth(benchmark::State& state) {
    Wide(state, StepLine, int(state.range(0)), true);
}
BENCHMARK(BM_StepLineSawtooth)
    ->Arg(1000000)
    ->Arg(10000000)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
