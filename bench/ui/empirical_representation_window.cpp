// The representation window of an empirical model, opened as its options
// dialog opens it: the package's table written into the window, the window
// finished and shown and its first paint, for a discrete model of whole
// numbers and a continuous one at 20,000 and 100,000 points, every package
// (software 0 .. 26) that takes the model.  Then, in an open window of
// 100,000 points, a scroll to the end and back with its paints, and a resize
// of the window with its paint.  Run with QT_QPA_PLATFORM=offscreen;
// --benchmark_filter=software:8/ for Micro Saint alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QWidget>

#include <memory>

#include "bench/EmpiricalRepBenchData.h"
#include "bench/ui/QtBenchMain.h"
#include "core/ModelFactory.h"
#include "output/ui/GridCtrl.h"
#include "simrep/RepModelView.h"
#include "simrep/RepResults.h"
#include "simrep/Representations.h"
#include "simrep/Simulation.h"
#include "simrep/ui/RepWindows.h"

using namespace kv;

namespace {

void BM_EmpiricalRepresentationWindow(benchmark::State& state) {
    const int software = int(state.range(0));
    const bool continuous = state.range(1) != 0;
    const RepModelData m = benchdata::EmpiricalRepModel(continuous, int(state.range(2)));
    QWidget owner;
    int code = 0;
    for (auto _ : state) {
        RepTableOpener opener(continuous ? RepWindow::EmpiricalStandard : RepWindow::EmpiricalDiscrete,
                              &owner);
        std::unique_ptr<uCSimulation> object;
        code = RunEmpiricalRepresentation(software, m, opener.Opener(), object);
        if (CRepTableDlg* w = opener.Window()) {
            w->show();
            QApplication::processEvents(); // the first paint of the window
            delete w;
        }
    }
    state.counters["built"] = code == RepResult::Built ? 1 : 0;
}
BENCHMARK(BM_EmpiricalRepresentationWindow)
    ->ArgNames({"software", "continuous", "points"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 26, 1), {0, 1}, {20000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// An open window: the scroll bar to the end and back, each with its paint,
// then the window a third larger and back, each with its paint.
void BM_EmpiricalRepresentationScrollResize(benchmark::State& state) {
    const int software = int(state.range(0));
    const bool continuous = state.range(1) != 0;
    const RepModelData m = benchdata::EmpiricalRepModel(continuous, 100000);
    QWidget owner;
    RepTableOpener opener(continuous ? RepWindow::EmpiricalStandard : RepWindow::EmpiricalDiscrete, &owner);
    std::unique_ptr<uCSimulation> object;
    RunEmpiricalRepresentation(software, m, opener.Opener(), object);
    CRepTableDlg* w = opener.Window();
    if (!w) {
        state.SkipWithError("no window");
        return;
    }
    w->show();
    QApplication::processEvents();
    QScrollBar* bar = w->Grid()->verticalScrollBar();
    const QSize size = w->size();
    for (auto _ : state) {
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        bar->setValue(0);
        QApplication::processEvents();
        w->resize(size * 4 / 3);
        QApplication::processEvents();
        w->resize(size);
        QApplication::processEvents();
    }
    delete w;
}
BENCHMARK(BM_EmpiricalRepresentationScrollResize)
    ->ArgNames({"software", "continuous"})
    ->ArgsProduct({{8, 16, 22, 26}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The parts of a long table's text overflow: the widths of 40,000 texts,
// the display spans over their neighbours, and the span queries.
void BM_OverflowParts(benchmark::State& state) {
    const int rows = 40000, part = int(state.range(0));
    GridCtrl g;
    g.SetRows(rows);
    g.SetCols(6);
    const QString text = QStringLiteral("if 0.1234 <= uniform01 & uniform01 < 0.1235 then");
    const QFontMetrics fm = g.fontMetrics();
    for (auto _ : state) {
        long sum = 0;
        for (int r = 1; r <= rows; ++r) {
            if (part == 0) sum += fm.horizontalAdvance(text);
            if (part == 1) g.SetCellSpan(r, 2, 1, 3);
            if (part == 2) sum += g.SpanAnchor(r, 2).first + g.rowSpan(r - 1, 3) + g.columnSpan(r - 1, 3);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_OverflowParts)->ArgName("part")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
