// Long opens through the options dialogs' Apply, as the user starts them, up
// to the window's first paint: the representation window of an empirical
// distribution of 100,000 values (every value distinct), continuous and
// discrete, written for Crystal Ball, WITNESS, SIMUL8 and ProModel, and the mass and
// distribution-function charts of a negative binomial over about a million
// values (p = 3.7e-5, s = 20) and 5.5 million (p = 6.7e-6), from 0% to 99.9%.
// BM_EmpiricalRepresentationCancel presses Cancel on the progress window a
// while after it shows, inside the writing of the 100,000 levels, and
// reports how long Apply then takes to return (cancel_to_return_ms on the
// wall, cancel_cpu_ms the process's processor time over the same span).
// BM_ModelRepresentationApply opens the representation windows that are
// written in place, for every package of the list: a fitted model's (Apply
// of the model representation dialog), the distribution viewer's (its
// Display button) and a task-time model's (Apply of its dialog), over models
// whose support or numerics are the hardest the families have (a negative
// binomial and a geometric over millions of values, a Poisson of mean 10^6,
// Johnson SB, Pearson VI, beta) and the three task-time records; each
// iteration opens every one, and the counters are the slowest single open
// (worst_apply_ms on the wall, worst_cpu_ms) and the number of opens.
//
// The time reported is the Apply on the wall.  Counters: cpu_ms, the
// processor time of the whole process over it (the runner's worker
// included); ticks and longest_gap_ms, how often a 1 ms timer of the
// user-interface thread fired and the longest it could not (whether the
// windows kept turning their events); values, the levels or the chart's
// values; load1, the machine's one-minute load when the benchmark started.
// Every build of the program has these dialogs, so old and new builds of
// this file run in turns compare two versions.  Run with
// QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "app/ProjectElement.h"
#include "applications/ui/EmpiricalSimRepDlg.h"
#include "applications/ui/ModelCharOptionsDlg.h"
#include "applications/ui/ViewerOptionsDlgs.h"
#include "bench/ProcessStatus.h"
#include "bench/ui/QtBenchMain.h"
#include "bench/ui/UiTicks.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "output/ui/ProgressDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "simrep/ui/ModelSimRepDlg.h"
#include "taskmachine/TaskTimeRules.h"
#include "taskmachine/ui/RecordSimRepDlgs.h"
#include "tests/support/TaskMachineRecordKit.h"

using namespace kv;

namespace {

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

using kv::benchdata::LoadAverage;

const char* const kPackages[] = {"Crystal Ball", "WITNESS", "SIMUL8", "ProModel"};

// Runs apply (the dialog's Apply) once per iteration, timed with the paint
// that follows it, and reports the counters.
class ApplyClock {
public:
    explicit ApplyClock(benchmark::State& state) : m_state(state) { state.counters["load1"] = LoadAverage(); }
    void Time(const std::function<void()>& apply) {
        m_ticks.Start();
        QElapsedTimer wall;
        wall.start();
        const double c0 = ProcessCpuMs();
        apply();
        QApplication::processEvents(); // the windows come on the screen and paint
        m_state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
        m_cpu = std::max(m_cpu, ProcessCpuMs() - c0);
        m_ticks.Stop();
    }
    ~ApplyClock() {
        m_state.counters["cpu_ms"] = m_cpu;
        m_ticks.Report(m_state);
    }

private:
    benchmark::State& m_state;
    kv::bench::UiTicks m_ticks;
    double m_cpu = 0.0;
};

// range(0): the package (kPackages); range(1): 1 the continuous member (the
// distribution on every distinct value, 0.5, 1.25, ...), 0 the discrete one
// (1, 2, ...).
void BM_EmpiricalRepresentationApply(benchmark::State& state) {
    const char* package = kPackages[state.range(0)];
    const bool continuous = state.range(1) != 0;
    std::vector<double> values(100000);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = continuous ? 0.5 + 0.75 * double(i) : double(i + 1);
    ScriptedUiServices ui;
    bool opened = false;
    {
        ApplyClock clock(state);
        for (auto _ : state) {
            CDataFullElement element;
            element.m_pSample = std::make_unique<uCSample>(values.data(), int(values.size()));
            element.m_pSample->m_bContinuous = continuous ? 1 : 0;
            std::unique_ptr<CEmpiricalSimRepOptionsBaseDlg> dlg;
            if (continuous)
                dlg = std::make_unique<CEmpiricalSimRepOptionsDlg>();
            else
                dlg = std::make_unique<CEmpiricalSimRepOptionsDiscreteDlg>();
            dlg->m_pElement = &element;
            ui.QueueModal([&](QDialog*) {
                dlg->SoftwareList()->setCurrentIndex(
                    dlg->SoftwareList()->findText(QString::fromUtf8(package)));
                clock.Time([&] { dlg->SendDlgCommand(IDC_APPLY); });
                opened = dlg->m_pTable != nullptr;
                dlg->SendDlgCommand(IDC_DONE);
                return dlg->result();
            });
            dlg->DoModal();
        }
    }
    state.counters["values"] = double(values.size());
    if (!opened) state.SkipWithError("no window");
}
BENCHMARK(BM_EmpiricalRepresentationApply)
    ->ArgNames({"package", "continuous"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// range(0): the package (kPackages); range(1): milliseconds from the progress
// window's showing to the press on its Cancel.  The continuous member.
void BM_EmpiricalRepresentationCancel(benchmark::State& state) {
    const char* package = kPackages[state.range(0)];
    const int delay = int(state.range(1));
    std::vector<double> values(100000);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = 0.5 + 0.75 * double(i);
    ScriptedUiServices ui;
    double worstWall = 0.0, worstCpu = 0.0;
    bool pressedEvery = true, openedAny = false;
    state.counters["load1"] = LoadAverage();
    for (auto _ : state) {
        CDataFullElement element;
        element.m_pSample = std::make_unique<uCSample>(values.data(), int(values.size()));
        element.m_pSample->m_bContinuous = 1;
        CEmpiricalSimRepOptionsDlg dlg;
        dlg.m_pElement = &element;
        ui.QueueModal([&](QDialog*) {
            dlg.SoftwareList()->setCurrentIndex(dlg.SoftwareList()->findText(QString::fromUtf8(package)));
            QElapsedTimer wall, sinceShown, sincePress;
            double cpuAtPress = 0.0;
            bool pressed = false;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* progress = qobject_cast<CCancelProgressDlg*>(w);
                    auto* button = progress ? progress->GetDlgItem<QPushButton>(1577) : nullptr;
                    if (!button || !button->isVisible() || pressed) continue;
                    if (!sinceShown.isValid()) sinceShown.start();
                    if (sinceShown.elapsed() < delay) continue;
                    sincePress.start();
                    cpuAtPress = ProcessCpuMs();
                    button->click();
                    pressed = true;
                }
            });
            watch.start(1);
            wall.start();
            dlg.SendDlgCommand(IDC_APPLY);
            const double cpu = ProcessCpuMs() - cpuAtPress;
            const double afterPress = pressed ? double(sincePress.nsecsElapsed()) / 1e6 : 0.0;
            watch.stop();
            state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
            pressedEvery = pressedEvery && pressed;
            openedAny = openedAny || dlg.m_pTable != nullptr;
            if (pressed) {
                worstWall = std::max(worstWall, afterPress);
                worstCpu = std::max(worstCpu, cpu);
            }
            dlg.SendDlgCommand(IDC_DONE);
            return dlg.result();
        });
        dlg.DoModal();
    }
    state.counters["cancel_to_return_ms"] = worstWall;
    state.counters["cancel_cpu_ms"] = worstCpu;
    state.counters["values"] = double(values.size());
    // The writing was over before Cancel could be pressed: nothing measured.
    if (!pressedEvery || openedAny) state.SkipWithError("Cancel came too late");
}
BENCHMARK(BM_EmpiricalRepresentationCancel)
    ->ArgNames({"package", "delay_ms"})
    ->ArgsProduct({{0, 1, 2, 3}, {50, 150}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A model of a family with the values given, all known.
std::unique_ptr<uCModel> KnownModel(int code, std::initializer_list<double> values, int number) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    const int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
    double parameters[kMaxParameters] = {};
    std::copy(values.begin(), values.end(), parameters);
    m->SetParameters(status, parameters);
    m->SetNumber(number);
    return m;
}

std::vector<std::unique_ptr<uCModel>> HardModels() {
    namespace fc = FamilyCode;
    std::vector<std::unique_ptr<uCModel>> models;
    models.push_back(KnownModel(fc::NegativeBinomial, {6.7e-6, 20.0}, 1));
    models.push_back(KnownModel(fc::Geometric, {1e-7}, 2));
    models.push_back(KnownModel(fc::Poisson, {1e6}, 3));
    models.push_back(KnownModel(fc::JohnsonSB, {0.0, 1.0, 0.5, 1.5}, 4));
    models.push_back(KnownModel(fc::PearsonVI, {0.0, 1.0, 2.0, 3.0}, 5));
    models.push_back(KnownModel(fc::Beta, {2.0, 5.0, 2.0, 3.0}, 6));
    return models;
}

// Every package of a representation dialog's list for every model of its
// model list, through its Apply, with the time of each added up by time.
template <typename Dlg, typename Time>
double ApplyEveryPackageAndModel(ScriptedUiServices& ui, Dlg& dlg, Time& time) {
    double total = 0.0;
    ui.QueueModal([&](QDialog*) {
        for (int row = 0; row < dlg.SoftwareList()->count(); ++row)
            for (int model = 0; model < dlg.ModelList()->count(); ++model) {
                dlg.SoftwareList()->setCurrentIndex(row);
                dlg.ModelList()->setCurrentIndex(model);
                total += time([&] { return dlg.OnApply(); });
            }
        dlg.SendDlgCommand(IDC_DONE);
        return dlg.result();
    });
    dlg.DoModal();
    return total;
}

// range(0): 0 the fitted models, 1 the viewer, 2 the task-time records.
void BM_ModelRepresentationApply(benchmark::State& state) {
    const int kind = int(state.range(0));
    ScriptedUiServices ui;
    double worstWall = 0.0, worstCpu = 0.0;
    int opens = 0, opened = 0;
    state.counters["load1"] = LoadAverage();
    // One open timed on the wall and in processor time, with its paint.
    const auto time = [&](const std::function<bool()>& open) {
        QElapsedTimer wall;
        wall.start();
        const double c0 = ProcessCpuMs();
        const bool ok = open();
        QApplication::processEvents();
        worstWall = std::max(worstWall, double(wall.nsecsElapsed()) / 1e6);
        worstCpu = std::max(worstCpu, ProcessCpuMs() - c0);
        ++opens;
        opened += ok ? 1 : 0;
        return double(wall.nsecsElapsed()) / 1e9;
    };
    for (auto _ : state) {
        double total = 0.0;
        if (kind == 0) {
            CDataFullElement element;
            std::vector<double> data(100);
            std::iota(data.begin(), data.end(), 1.0);
            element.m_pSample = std::make_unique<uCSample>(data.data(), int(data.size()));
            for (auto& m : HardModels())
                element.AddModel(std::move(m));
            CModelSimRepOptionsDlg dlg;
            dlg.m_pElement = &element;
            total += ApplyEveryPackageAndModel(ui, dlg, time);
        } else if (kind == 1) {
            for (auto& model : HardModels()) {
                CViewerOtherOptionsDlg dlg;
                dlg.m_pModel = model.get();
                ui.QueueModal([&](QDialog*) {
                    for (int row = 0; row < dlg.SoftwareList()->count(); ++row) {
                        dlg.SoftwareList()->setCurrentIndex(row);
                        total += time([&] { return dlg.OnRepresent(); });
                    }
                    dlg.EndDialog(IDCANCEL);
                    return dlg.result();
                });
                dlg.DoModal();
            }
        } else {
            CActivityElement element;
            for (const TaskTimeModelValues& r :
                 {testkit::kTaskTimeWeibull, testkit::kTaskTimeLognormal, testkit::kTaskTimeTriangular})
                AddModel(element, r);
            CTaskTimeSimRepOptionsDlg dlg;
            dlg.m_pElement = &element;
            total += ApplyEveryPackageAndModel(ui, dlg, time);
        }
        state.SetIterationTime(total);
    }
    state.counters["worst_apply_ms"] = worstWall;
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["opens"] = opens;
    state.counters["opened"] = opened;
    if (opened == 0) state.SkipWithError("no window");
}
BENCHMARK(BM_ModelRepresentationApply)
    ->ArgNames({"kind"})
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// range(0): 0 the mass chart, 1 the distribution function; range(1): p in ten-millionths.
void BM_DiscreteChartApply(benchmark::State& state) {
    const bool mass = state.range(0) == 0;
    const double p = double(state.range(1)) * 1e-7;
    std::vector<double> counts(100);
    std::iota(counts.begin(), counts.end(), 0.0);
    ScriptedUiServices ui;
    double values = 0;
    bool opened = false;
    {
        ApplyClock clock(state);
        for (auto _ : state) {
            CDataFullElement element;
            element.m_pSample = std::make_unique<uCSample>(counts.data(), int(counts.size()));
            element.m_pSample->m_bContinuous = 0;
            std::unique_ptr<uCModel> m = CreateModel(FamilyCode::NegativeBinomial);
            const int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
            const double parameters[kMaxParameters] = {p, 20.0, 0.0, 0.0};
            m->SetParameters(status, parameters);
            m->SetNumber(1);
            element.AddModel(std::move(m));
            element.m_nSelectedModel = 0;
            element.ResetComparisonList();
            CModelCharOptionsAdvDiscreteDlg dlg;
            dlg.m_pElement = &element;
            ui.QueueModal([&](QDialog*) {
                dlg.ModelList()->SelectNumbers({1});
                dlg.Radio(mass ? CModelCharOptionsBaseDlg::IDC_DENSITY
                               : CModelCharOptionsBaseDlg::IDC_FUNCTION)
                    ->click();
                clock.Time([&] { dlg.SendDlgCommand(IDC_APPLY); });
                opened = dlg.m_pChart != nullptr;
                values = dlg.m_plotRange.points;
                dlg.SendDlgCommand(IDC_DONE);
                return dlg.result();
            });
            dlg.DoModal();
        }
    }
    state.counters["values"] = values;
    if (!opened) state.SkipWithError("no window");
}
BENCHMARK(BM_DiscreteChartApply)
    ->ArgNames({"kind", "p_e7"})
    ->ArgsProduct({{0, 1}, {370, 67}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
