// Automated fitting of 100,000 values in High precision through the Advanced
// dialog's Apply, as the user starts it: the fits and the ranking run on a
// worker thread while this thread keeps its event loop turning.  Besides the
// time of the whole Apply, the counters report how often a 1 ms timer of the
// user-interface thread fired during it (ticks) and the longest time it could
// not fire (longest_gap_ms): the window's responsiveness.  Run with
// QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <random>
#include <vector>

#include "app/ProjectElement.h"
#include "bench/ui/QtBenchMain.h"
#include "bench/ui/UiTicks.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "fitting/ui/AutoFitDlg.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

namespace {

// Gamma(2, 3) shifted by 1: positive, skewed, continuous.
std::vector<double> MakeValues(int n) {
    std::mt19937 gen(20261214);
    std::gamma_distribution<double> gamma(2.0, 3.0);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& x : v)
        x = 1.0 + gamma(gen);
    return v;
}

void BM_AutomatedFittingApplyHighPrecision(benchmark::State& state) {
    const std::vector<double> values = MakeValues(static_cast<int>(state.range(0)));
    ScopedEngineSettings high(EngineSettings{true});
    ScriptedUiServices ui;
    kv::bench::UiTicks ticks;
    for (auto _ : state) {
        state.PauseTiming();
        CDataFullElement element;
        element.m_pSample = std::make_unique<uCSample>(values.data(), static_cast<int>(values.size()));
        CAutoFitLimitsDlg dlg;
        dlg.m_pElement = &element;
        ui.QueueModal([](QDialog* d) {
            static_cast<CAutoFitLimitsDlg*>(d)->OnApply();
            static_cast<CAutoFitLimitsDlg*>(d)->SendDlgCommand(kv::IDC_DONE);
            return d->result();
        });
        ticks.Start();
        state.ResumeTiming();
        dlg.DoModal();
        state.PauseTiming();
        ticks.Stop();
        benchmark::DoNotOptimize(element.m_nChildCount);
        state.ResumeTiming();
    }
    ticks.Report(state);
}
BENCHMARK(BM_AutomatedFittingApplyHighPrecision)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
