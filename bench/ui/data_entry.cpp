// Entering a data set of 100,000 values: reading the data file, filling the
// data editor (and its first paint), and the whole road of the enter-data
// dialog (the file read or the clipboard pasted into the editor, the data
// set built, its summary table shown).  Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QRadioButton>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "bench/ui/QtBenchMain.h"
#include "core/Sample.h"
#include "datatools/DataFile.h"
#include "datatools/ui/DataEditorDlg.h"
#include "datatools/ui/EnterDataDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

namespace {

constexpr int kValues = 100000;

// A fixed sequence of positive values with four decimals and some ties.
std::vector<double> MakeValues() {
    std::vector<double> v(kValues);
    uint64_t z = 20261214;
    for (auto& x : v) {
        z = z * 6364136223846793005ULL + 1442695040888963407ULL;
        x = static_cast<double>(z >> 40) / 10000.0;
    }
    return v;
}

std::string ValuesText(const char* separator) {
    std::string text;
    for (double x : MakeValues())
        text += std::to_string(x) + separator;
    return text;
}

const std::string& DataFilePath() {
    static const std::string path = [] {
        const std::string p = QDir::temp().filePath(QStringLiteral("kv_bench_100k.kvd")).toStdString();
        std::ofstream(p, std::ios::binary) << ValuesText("\r\n");
        return p;
    }();
    return path;
}

} // namespace

static void BM_ReadDataFile(benchmark::State& state) {
    const std::string& path = DataFilePath();
    std::vector<double> values(kDataFileSlots);
    for (auto _ : state) {
        int n = 0;
        const int rc = ReadDataFile(path, values.data(), &n);
        if (rc != DataFileResult::Ok) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);

// The editor opened on 100,000 values: the grid filled and painted once.
static void BM_EditorOpen(benchmark::State& state) {
    const std::vector<double> v = MakeValues();
    ScriptedUiServices ui;
    std::vector<double> store(kDataFileSlots);
    for (auto _ : state) {
        CDataEditorDlg ed;
        std::copy(v.begin(), v.end(), store.begin());
        ed.m_pValues = store.data();
        ed.m_nCount = kValues;
        ui.QueueModal([&](QDialog*) {
            ed.show();
            QApplication::processEvents();
            return IDCANCEL;
        });
        ed.DoModal();
        benchmark::DoNotOptimize(ed.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond);

// Runs of the enter-data dialog on a new element: prepare() before each run,
// choose(dlg) inside the dialog before its Apply; a run that leaves no data
// set of kValues values is an error.
template <class Prepare, class Choose>
void EnterDataRuns(benchmark::State& state, ScriptedUiServices& ui, Prepare prepare, Choose choose) {
    for (auto _ : state) {
        CDataFullElement element;
        CEnterDataDlg dlg;
        dlg.m_pElement = &element;
        prepare();
        ui.QueueModal([&](QDialog*) {
            choose(dlg);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QApplication::processEvents();
            return IDOK;
        });
        dlg.DoModal();
        if (!element.m_pSample || element.m_pSample->m_nCount != kValues) state.SkipWithError("no data set");
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

// Read Data from File on the enter-data dialog: read, data set, summary table.
static void BM_EnterDataFromFile(benchmark::State& state) {
    const std::string& path = DataFilePath();
    ScriptedUiServices ui;
    EnterDataRuns(
        state, ui, [] {}, [&](CEnterDataDlg&) { ui.QueueOpenFileName(QString::fromStdString(path)); });
}
BENCHMARK(BM_EnterDataFromFile)->Unit(benchmark::kMillisecond);

// Enter/Edit Data Values: 100,000 values pasted into the empty editor, OK,
// the data set built and its summary shown.
static void BM_PasteIntoEditorAndSummarise(benchmark::State& state) {
    const QString clipboard = QString::fromStdString(ValuesText("\n"));
    ScriptedUiServices ui;
    EnterDataRuns(
        state, ui, [&] { ui.SetClipboardText(clipboard); },
        [&](CEnterDataDlg& dlg) {
            dlg.GetDlgItem<QRadioButton>(CEnterDataDlg::IDC_EDIT_DATA)->setChecked(true);
            ui.QueueModal([](QDialog* d) {
                auto* ed = static_cast<CDataEditorDlg*>(d);
                ed->SendDlgCommand(CDataEditorDlg::IDC_PASTE);
                ed->SendDlgCommand(IDOK);
                return ed->result();
            });
        });
}
BENCHMARK(BM_PasteIntoEditorAndSummarise)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
