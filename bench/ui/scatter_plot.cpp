// Opening the scatter plot of 100,000 values (each value against the next)
// in its chart window, as the additional-summaries dialog opens it: the
// chart built from the data set, the window created, shown and painted
// (the time, wall clock); the thread's processor time of the same
// (open_cpu_ms), which a busy machine does not stretch; the markers handed
// to Qt (markers); Done and the window's deletion (close_ms); and the
// process's resident size above what it held before the window, at its
// peak (peak_above_MB) and after the close (kept_after_close_MB).  Run with
// QT_QPA_PLATFORM=offscreen.
//
// Resizing the open window (BM_ResizeScatterPlot): the window taken through
// a round of sizes, each shown and painted; the wall time and the thread's
// processor time a resize costs (resize_cpu_ms, the mean), and the items of
// Qt's scene after one (scene_items).  Argument 0: the scatter plot of
// 100,000 values; 1: 100,000 points spread evenly over the plot, which
// leaves a marker in every cell of the window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <malloc.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/ProcessStatus.h"
#include "bench/ui/ChartBenchKit.h"
#include "bench/ui/QtBenchMain.h"
#include "core/Sample.h"
#include "datatools/SequenceSummaries.h"
#include "output/ChartBuild.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/Profile.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;
using kv::bench::ElapsedMs;
using kv::bench::ThreadCpuMs;

namespace {

// 100,000 gamma-like values (sums of two exponentials), in entry order.
std::vector<double> Values(int n) {
    std::vector<double> v(static_cast<size_t>(n));
    uint32_t seed = 117;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (double(seed >> 8) + 0.5) / 16777216.0;
    };
    for (double& x : v)
        x = -std::log(next()) - std::log(next());
    return v;
}

void BM_OpenScatterPlot(benchmark::State& state) {
    ScriptedUiServices ui;
    const std::vector<double> values = Values(int(state.range(0)));
    const uCSample sample(values.data(), int(values.size()));
    COptionsDlg owner;
    owner.show();
    double cpuMs = 0, closeMs = 0, peakMB = 0, keptMB = 0, markers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        benchdata::ResetPeak();
        const double before = benchdata::StatusField("VmRSS");
        state.ResumeTiming();
        QElapsedTimer open;
        open.start();
        const double cpu0 = ThreadCpuMs();
        const ResultSpec spec = ScatterPlotSpec(0);
        ChartData chart = BuildScatterPlot(sample, LoadChartTexts(AppProfile(), spec.layout));
        QPointer<CChartDlg> window = CreateResultWindow<CChartDlg>(spec, &owner);
        if (!window) {
            state.SkipWithError("the chart window could not be made");
            return;
        }
        window->Show(std::move(chart));
        window->show();
        // The first paint, as the window comes on the screen (kept as a
        // picture when KV_SCREENSHOT_DIR is set).
        const QPixmap shown = window->grab();
        benchmark::DoNotOptimize(shown);
        state.SetIterationTime(ElapsedMs(open) / 1000);
        cpuMs = std::max(cpuMs, ThreadCpuMs() - cpu0);
        markers = double(window->Chart()->DrawnPointCount(0));
        const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            shown.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("scatter_plot_window.png")));
        QElapsedTimer close;
        close.start();
        window->findChild<QPushButton*>(QStringLiteral("%1").arg(IDC_RESULT_DONE))->click();
        owner.CloseResultWindows();
        while (window)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeMs = std::max(closeMs, ElapsedMs(close));
        peakMB = std::max(peakMB, (benchdata::StatusField("VmHWM") - before) / 1024);
        keptMB = std::max(keptMB, (benchdata::StatusField("VmRSS") - before) / 1024);
    }
    state.counters["open_cpu_ms"] = cpuMs;
    state.counters["markers"] = markers;
    state.counters["close_ms"] = closeMs;
    state.counters["peak_above_MB"] = peakMB;
    state.counters["kept_after_close_MB"] = keptMB;
}
BENCHMARK(BM_OpenScatterPlot)->Arg(100000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// 100,000 points on a lattice of 317 by 316 over the plot.
ChartData EvenlySpread() {
    ChartData d;
    ChartSeries s;
    s.type = ChartType::Points;
    s.markerSize = 5;
    s.legend = "100,000 points";
    for (int i = 0; i < 100000; ++i) {
        s.x.push_back(double(i % 317));
        s.y.push_back(double(i / 317));
    }
    d.AddSeries(std::move(s));
    d.SetTitle(kTitleTop, "Evenly spread points");
    d.m_bLegend = true;
    return d;
}

void BM_ResizeScatterPlot(benchmark::State& state) {
    ScriptedUiServices ui;
    const std::vector<double> values = Values(100000);
    const uCSample sample(values.data(), int(values.size()));
    COptionsDlg owner;
    owner.show();
    const ResultSpec spec = ScatterPlotSpec(0);
    QPointer<CChartDlg> window = CreateResultWindow<CChartDlg>(spec, &owner);
    if (!window) {
        state.SkipWithError("the chart window could not be made");
        return;
    }
    window->Show(state.range(0) == 0 ? BuildScatterPlot(sample, LoadChartTexts(AppProfile(), spec.layout))
                                     : EvenlySpread());
    window->resize(700, 520);
    window->show();
    benchmark::DoNotOptimize(window->grab());
    const QSize sizes[] = {{760, 560}, {900, 640}, {820, 600}, {980, 700}, {720, 540}, {860, 620}};
    size_t next = 0;
    double cpuMs = 0, items = 0;
    int resizes = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = ThreadCpuMs();
        window->resize(sizes[next++ % std::size(sizes)]);
        QCoreApplication::processEvents();
        const QPixmap shown = window->grab();
        benchmark::DoNotOptimize(shown);
        state.SetIterationTime(ElapsedMs(wall) / 1000);
        cpuMs += ThreadCpuMs() - cpu0;
        ++resizes;
        items = double(window->Chart()->scene()->items().size());
        const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            shown.save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("scatter_plot_resized.png")));
    }
    state.counters["resize_cpu_ms"] = cpuMs / std::max(1, resizes);
    state.counters["scene_items"] = items;
    owner.CloseResultWindows();
}
BENCHMARK(BM_ResizeScatterPlot)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
