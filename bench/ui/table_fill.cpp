// Filling result tables: a table window showing a report table of 100,000
// rows filled by a builder (as a data listing is), and the grid alone.
// BM_TableWindowOpen: a table window opening on a report table built
// beforehand (10^6 rows of a number and two reals), up to its first paint:
// the wall time, and the user-interface thread's processor time
// (open_cpu_ms), which a busy machine does not stretch.
// BM_TableWindowScrollResize: that window open, scrolled to its last row
// and back, and resized by 40 pixels (larger and smaller by turns), each
// up to its paint: the window thread's processor time of a scroll to the
// end (scroll_cpu_ms) and of a resize (resize_cpu_ms), the most of the runs.
// BM_TablePrintLong: that window's table printed whole to a PDF file on the
// runner behind its progress window (the wall time), with the pages and the
// window thread's processor time meanwhile (ui_cpu_ms).
// Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <ctime>

#include "bench/ui/QtBenchMain.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"

using namespace kv;

static void BM_TableWindowFill(benchmark::State& state) {
    const int rows = int(state.range(0));
    QWidget owner;
    for (auto _ : state) {
        CTableDlg t;
        t.Create(318, &owner);
        ReportTable table(rows, 4);
        for (int r = 1; r <= rows; ++r) {
            table.SetInteger(r, 1, r);
            table.PadCell(r, 1, 0, 2);
            table.SetReal(r, 2, r * 0.37 + 1000, 0, 0);
            table.SetHalfInteger(r, 3, r * 0.5);
        }
        t.Show(std::move(table));
        QApplication::processEvents(); // the first paint of the window
        benchmark::DoNotOptimize(t.Grid()->CellText(rows, 1));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_TableWindowFill)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The report table the window benchmarks open: a number and two reals a row.
static ReportTable ReportOfRows(int rows) {
    ReportTable built(rows, 4);
    for (int r = 1; r <= rows; ++r) {
        built.SetInteger(r, 1, r);
        built.SetReal(r, 2, r * 0.37 + 1000, 0, 0);
        built.SetReal(r, 3, 1.0 / r, 0, 0);
    }
    return built;
}

static void BM_TableWindowOpen(benchmark::State& state) {
    const int rows = int(state.range(0));
    QWidget owner;
    const ReportTable built = ReportOfRows(rows);
    double cpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ReportTable table = built;
        state.ResumeTiming();
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = ThreadCpuMs();
        CTableDlg t;
        t.Create(318, &owner);
        t.Show(std::move(table));
        t.show();
        QApplication::processEvents(); // the first paint of the window
        benchmark::DoNotOptimize(t.Grid()->CellText(rows, 1));
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
        cpuMs = std::max(cpuMs, ThreadCpuMs() - cpu0);
    }
    state.counters["open_cpu_ms"] = cpuMs;
}
BENCHMARK(BM_TableWindowOpen)->Arg(1000000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_TableWindowScrollResize(benchmark::State& state) {
    const int rows = int(state.range(0));
    QWidget owner;
    CTableDlg t;
    t.Create(318, &owner);
    t.Show(ReportOfRows(rows));
    t.show();
    QApplication::processEvents();
    double scrollMs = 0, resizeMs = 0;
    int grow = 40;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = ThreadCpuMs();
        t.Grid()->scrollToBottom();
        QApplication::processEvents();
        const double cpu1 = ThreadCpuMs();
        benchmark::DoNotOptimize(t.Grid()->rowAt(0));
        t.Grid()->scrollToTop();
        QApplication::processEvents();
        const double cpu2 = ThreadCpuMs();
        t.resize(t.width() + grow, t.height() + grow);
        QApplication::processEvents();
        const double cpu3 = ThreadCpuMs();
        grow = -grow;
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
        scrollMs = std::max(scrollMs, cpu1 - cpu0);
        resizeMs = std::max(resizeMs, cpu3 - cpu2);
    }
    state.counters["scroll_cpu_ms"] = scrollMs;
    state.counters["resize_cpu_ms"] = resizeMs;
}
BENCHMARK(BM_TableWindowScrollResize)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

static void BM_TablePrintLong(benchmark::State& state) {
    const int rows = int(state.range(0));
    QWidget owner;
    CTableDlg t;
    t.Create(318, &owner);
    t.Show(ReportOfRows(rows));
    t.show();
    QApplication::processEvents();
    const QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("table.pdf")));
        t.Grid()->SetPrintMargins(720, 720, 720, 720);
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = ThreadCpuMs();
        const int pages = PrintGridOnRunner(&t, *t.Grid(), printer);
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
        state.counters["pages"] = pages;
        state.counters["ui_cpu_ms"] = ThreadCpuMs() - cpu0;
    }
}
BENCHMARK(BM_TablePrintLong)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_GridTextFill(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QString text = QStringLiteral("12,345.678");
    for (auto _ : state) {
        GridCtrl g;
        g.SetRedraw(false);
        g.SetRows(rows);
        g.SetCols(5);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 5; ++c)
                g.SetCellText(r, c, text);
        g.SetRedraw(true);
        benchmark::DoNotOptimize(g.CellText(rows, 5));
    }
    state.SetItemsProcessed(state.iterations() * rows * 5);
}
BENCHMARK(BM_GridTextFill)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_GridCopyAll(benchmark::State& state) {
    GridCtrl g;
    g.SetRows(100000);
    g.SetCols(5);
    for (int r = 1; r <= 100000; ++r)
        for (int c = 1; c <= 5; ++c)
            g.SetCellText(r, c, QStringLiteral("1,234.5"));
    for (auto _ : state)
        benchmark::DoNotOptimize(g.AllText());
}
BENCHMARK(BM_GridCopyAll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
