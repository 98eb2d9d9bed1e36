// The listing window of a data set of 100,000 values: the table built, shown
// in the table window and painted once (what View Data's Apply does).
// Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cmath>
#include <vector>

#include "bench/ui/QtBenchMain.h"
#include "core/Sample.h"
#include "datatools/DataListing.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"

using namespace kv;

static void BM_DataListingWindow(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = 1.0 + std::fmod(i * 7919.0, 100003.0) * 0.013;
    const uCSample s(v.data(), n);
    QWidget owner;
    for (auto _ : state) {
        CTableDlg t;
        t.Create(318, &owner);
        t.Show(BuildDataListing(s, true));
        QApplication::processEvents(); // the first paint of the window
        benchmark::DoNotOptimize(t.Grid()->CellText(3, 2));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DataListingWindow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
