// Printing and copying the View Data listing of 100,000 values (the table
// window's Print to a PDF file and its Copy of the entire table): the grid's
// print alone, the print on the runner behind its progress window, the
// copy's text alone and the Copy command on the runner.  Wall time with the
// processor time of the whole process (the runner's worker included) beside
// it.  Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QWidget>

#include <cmath>
#include <vector>

#include "bench/ui/QtBenchMain.h"
#include "core/Sample.h"
#include "datatools/DataListing.h"
#include "output/TableCopy.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TableDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

namespace {

uCSample Values(int n) {
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = 1.0 + std::fmod(i * 7919.0, 100003.0) * 0.013;
    return uCSample(v.data(), n);
}

// The listing's window, shown and painted once, and a PDF printer.
struct Listing {
    explicit Listing(int n) : sample(Values(n)) {
        window.Create(318, &owner);
        window.Show(BuildDataListing(sample, true));
        QApplication::processEvents();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("kv_bench_listing.pdf")));
        window.Grid()->SetPrintMargins(1440, 1440, 1440, 1440);
    }
    ~Listing() { QFile::remove(printer.outputFileName()); }
    uCSample sample;
    QWidget owner;
    CTableDlg window;
    QPrinter printer{QPrinter::HighResolution};
};

void BM_ViewDataPrint(benchmark::State& state) {
    Listing l(int(state.range(0)));
    int pages = 0;
    for (auto _ : state)
        pages = l.window.Grid()->Print(l.printer);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ViewDataPrint)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

void BM_ViewDataPrintOnRunner(benchmark::State& state) {
    Listing l(int(state.range(0)));
    int pages = 0;
    for (auto _ : state)
        pages = PrintGridOnRunner(&l.window, *l.window.Grid(), l.printer);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ViewDataPrintOnRunner)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

void BM_ViewDataCopyText(benchmark::State& state) {
    const uCSample s = Values(int(state.range(0)));
    const ReportTable t = BuildDataListing(s, true);
    size_t size = 0;
    for (auto _ : state)
        size = TableCopyText(t, {1, 1, t.Rows(), t.Cols()}).size();
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_ViewDataCopyText)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A table of rows numbered, a real value and a tied rank (its half in a
// cell of its own), as the longest result tables are.
void BM_LongTableCopyText(benchmark::State& state) {
    const int rows = int(state.range(0));
    ReportTable t(rows, 4);
    for (int r = 1; r <= rows; ++r) {
        t.SetInteger(r, 1, r);
        t.SetReal(r, 2, r * 0.37 + 1000, 0, 0);
        t.SetHalfInteger(r, 3, r * 0.5);
    }
    size_t size = 0;
    for (auto _ : state)
        size = TableCopyText(t, {1, 1, t.Rows(), t.Cols()}).size();
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_LongTableCopyText)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

void BM_ViewDataCopyCommand(benchmark::State& state) {
    ScriptedUiServices ui;
    Listing l(int(state.range(0)));
    for (auto _ : state) {
        l.window.OnCopy();
        benchmark::DoNotOptimize(ui.ClipboardText().size());
    }
}
BENCHMARK(BM_ViewDataCopyCommand)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
