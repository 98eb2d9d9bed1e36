// The Kruskal-Wallis test of five data sets of 20,000 values (100,000 pooled)
// through the homogeneity-tests dialog's Apply, as the user starts it: the
// ranking runs on a worker thread behind the progress window while this
// thread keeps its event loop turning, then the table is built and shown.
// Besides the time of the whole Apply, the counters report how often a 1 ms
// timer of the user-interface thread fired during it (ticks) and the longest
// time it could not fire (longest_gap_ms): the window's responsiveness.  Run
// with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QListWidget>

#include <random>
#include <vector>

#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "bench/ui/QtBenchMain.h"
#include "bench/ui/UiTicks.h"
#include "core/Sample.h"
#include "datatools/ui/HomogeneityTestsDlg.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

namespace {

void BM_KruskalWallisApplyFiveBy20000(benchmark::State& state) {
    CProjectDoc project;
    CKvanApp::Instance()->m_pProjectDoc = &project;
    std::mt19937 gen(20261215);
    for (int j = 0; j < 5; ++j) {
        std::gamma_distribution<double> gamma(2.0 + 0.1 * j, 3.0);
        std::vector<double> v(20000);
        for (double& x : v)
            x = 1.0 + gamma(gen);
        auto e = std::make_unique<CDataFullElement>();
        e->m_strName = "Set " + std::to_string(j + 1);
        e->m_pSample = std::make_unique<uCSample>(v.data(), int(v.size()));
        project.AddElement(std::move(e));
    }
    auto* current = static_cast<CDataFullElement*>(project.Element(0));
    ScriptedUiServices ui;
    kv::bench::UiTicks ticks;
    for (auto _ : state) {
        state.PauseTiming();
        CHomogeneityTestsDlg dlg;
        dlg.m_pElement = current;
        ui.QueueModal([&](QDialog*) {
            auto* list = dlg.GetDlgItem<QListWidget>(CHomogeneityTestsDlg::IDC_DATA_SETS);
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setSelected(true);
            ticks.Start();
            state.ResumeTiming();
            dlg.OnApply();
            state.PauseTiming();
            ticks.Stop();
            return IDOK;
        });
        dlg.DoModal();
        benchmark::DoNotOptimize(dlg.m_kruskalWallis.h);
        state.ResumeTiming();
    }
    ticks.Report(state);
    CKvanApp::Instance()->m_pProjectDoc = nullptr;
}
BENCHMARK(BM_KruskalWallisApplyFiveBy20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks<CKvanApp>(argc, argv);
}
