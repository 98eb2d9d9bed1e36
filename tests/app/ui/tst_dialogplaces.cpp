// Where dialogs stand while the user works in them: an options dialog stays
// where the user saw it, through its first Apply and every one after, and
// opened again it shows where it last stood; help asked for in a dialog
// stands beside it and hides none of its controls or texts wherever the
// screen has room for the two side by side.  Run offscreen and in a real X
// server under twm at the laptop's screen sizes (cmake/KvTests.cmake), where
// the window manager frames and places the windows.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>
#include <vector>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/ModelFactory.h"
#include "platform/ui/DialogIds.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/KeyboardReturn.h"
#include "platform/ui/ResultWindow.h"
#include "platform/ui/ScriptedUiServices.h"
#include "platform/ui/WindowPlacement.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"
#include "taskmachine/ui/MachineDlgs.h"
#include "taskmachine/ui/TaskTimeDlgs.h"
#include "tests/app/ui/ExampleElementKit.h"
#include "tests/support/HangGuard.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
namespace A = Activity;

namespace {

// The scripted answers, with the program's own help window.
class HelpShowingServices : public ScriptedUiServices {
public:
    void ShowHelp(int topicId) override {
        ScriptedUiServices::ShowHelp(topicId);
        ReturnKeyboardWhenHidden(CHelpViewer::Instance());
        CHelpViewer::Instance()->ShowTopic(topicId);
    }
};

// The codes whose dialogs open on discrete data.
const std::set<int> kDiscreteCodes = {A::FIT_ALL_DISCRETE,
                                      A::FIT_MODEL_DISCRETE,
                                      A::GOF_TESTS_DISCRETE,
                                      A::GRAPHICAL_COMPARISONS_DISCRETE,
                                      A::HISTOGRAM_COMPARISONS_DISCRETE,
                                      A::ADDITIONAL_COMPARISONS_DISCRETE,
                                      A::GOF_TESTS_ADVANCED_DISCRETE,
                                      A::PROBABILITY_PLOTS_DISCRETE,
                                      A::EMPIRICAL_SIM_REPRESENTATION_DISCRETE,
                                      A::MODEL_CHARACTERISTICS_ADVANCED_DISCRETE,
                                      A::MODEL_CHARACTERISTICS_DISCRETE,
                                      A::EMPIRICAL_CHARACTERISTICS_DISCRETE,
                                      A::EMPIRICAL_CHARACTERISTICS_ADVANCED_DISCRETE};

// Shows a dialog as its modal run does, active.
bool ShowActive(QDialog* dlg) {
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->show();
    if (!QTest::qWaitForWindowExposed(dlg)) return false;
    dlg->activateWindow();
    return QTest::qWaitForWindowActive(dlg);
}

// Whether a window manager frames the program's windows (the main window
// framed once shown).
bool g_managed = false;

// Once the window manager has framed w (at once where none runs), as the
// X server has it.
QRect Framed(const QWidget* w) {
    if (g_managed)
        static_cast<void>(QTest::qWaitFor([w] { return OuterRect(w).size() != w->size(); }, 15000));
    return OuterRect(w);
}

QString Rect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The controls and texts of dlg, on the screen: what a window beside it
// must leave in view.
std::vector<std::pair<QRect, QString>> ControlsAndTexts(const QWidget* dlg) {
    std::vector<std::pair<QRect, QString>> out;
    const QRect own = OuterRect(dlg);
    const QPoint shift = own.topLeft() - dlg->frameGeometry().topLeft();
    for (const QWidget* c : dlg->findChildren<QWidget*>()) {
        if (c->window() != dlg || !c->isVisible()) continue;
        const auto* label = qobject_cast<const QLabel*>(c);
        const bool text = label && !label->text().isEmpty();
        if (!text && (c->focusPolicy() == Qt::NoFocus || !c->findChildren<QWidget*>().isEmpty())) continue;
        const QString name = text
                                 ? QStringLiteral("text \"%1\"").arg(label->text())
                                 : QString::fromLatin1(c->metaObject()->className()) + u' ' + c->objectName();
        out.emplace_back(QRect(c->mapToGlobal(QPoint(0, 0)) + shift, c->size()), name);
    }
    return out;
}

// With KV_DIALOG_PICTURES naming a folder, the whole screen once every
// window painted, as name there, for a person to look at.
void Picture(const QString& name) {
    const QString dir = qEnvironmentVariable("KV_DIALOG_PICTURES");
    if (dir.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->repaint();
    QCoreApplication::processEvents();
    if (QScreen* s = QGuiApplication::primaryScreen()) s->grabWindow(0).save(QDir(dir).filePath(name));
}

// What keeps the top-level window w from showing whole: its frame past the
// free screen area, or a button of it out of view.  Once it stands still
// and whole (a window manager frames it and it may grow or move a moment
// after it shows; on a busy machine the X server and Qt hear of a move at
// different moments), or as it stands after a while.
QStringList NotWhole(QWidget* w, const QString& what) {
    const QRect area = FreeScreenArea(w, w);
    const auto faults = [&] {
        QStringList out;
        const QRect outer = OuterRect(w);
        if (!area.contains(outer))
            out << QStringLiteral("%1 at %2, past the free area %3").arg(what, Rect(outer), Rect(area));
        // Where the X server has the window, as for the texts beside it.
        const QPoint shift = outer.topLeft() - w->frameGeometry().topLeft();
        for (const QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->window() != w || !b->isVisible()) continue;
            const QRect r(b->mapToGlobal(QPoint(0, 0)) + shift, b->size());
            if (!area.contains(r))
                out << QStringLiteral("%1: \"%2\" at %3 out of view").arg(what, b->text(), Rect(r));
        }
        return out;
    };
    QRect last;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            const QRect now = Framed(w);
            const bool still = now == last;
            last = now;
            return still && faults().isEmpty();
        },
        10000));
    return faults();
}

// The widest values a model's cells show: negative numbers of 17 digits.
constexpr double kWidest = -12345678901234567.0;
constexpr double kWidestToo = -98765432109876543.0;

} // namespace

class TestDialogPlaces : public QObject {
    Q_OBJECT

    std::unique_ptr<HelpShowingServices> m_ui;
    CDataFullElement* m_continuous = nullptr;
    CDataFullElement* m_discrete = nullptr;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CMainFrame* frame() { return app()->MainFrame(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    CDataFullElement* OpenWithModels(const char* name, const char* file,
                                     std::initializer_list<int> families) {
        CDataFullElement* e = nullptr;
        if (!testkit::OpenExampleElement(projectForm(), name, file, &e) || !e) return nullptr;
        uitest::AddRankedModels(*e, families);
        dynamic_cast<CDataFullDoc*>(e->m_pDocument)->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        return e;
    }

    // Runs the dialog of code as the element's window runs it, handled by handle.
    bool Run(int code, const std::function<void(CDialog*)>& handle) {
        CDataFullElement* e = kDiscreteCodes.count(code) ? m_discrete : m_continuous;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CDialog*>(d);
            if (dlg) handle(dlg);
            // Ended as the user ends it, with its Done or Cancel.
            if (dlg && d->isVisible())
                dlg->SendDlgCommand(dlg->GetDlgItem(kv::IDC_DONE) ? kv::IDC_DONE : IDCANCEL);
            if (d->isVisible()) d->hide();
            return int(IDCANCEL);
        });
        ActivityOutcome outcome;
        return ActivityDialogs().Run(code, {e, dynamic_cast<CDataFullDoc*>(e->m_pDocument)}, &outcome);
    }

private slots:
    // The Open dialog, five times, the first opening since the program
    // started among them (this test runs first): whole inside the free
    // area with its Open and Cancel in view, also once its list widened it
    // to show its columns.
    void openDialogShowsWholeEachTimeRoadTen() {
        // The desktop's own services, whose Open dialog this is.
        SetUiServices(nullptr);
        QStringList faults;
        int seen = 0;
        for (int k = 1; k <= 5; ++k) {
            QTimer::singleShot(0, [&, k] {
                QFileDialog* dlg = nullptr;
                static_cast<void>(QTest::qWaitFor(
                    [&] {
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible()) dlg = f;
                        return dlg && QTest::qWaitForWindowExposed(dlg, 10);
                    },
                    10000));
                if (!dlg) {
                    faults << QStringLiteral("opening %1: no dialog").arg(k);
                    return;
                }
                ++seen;
                // Its list's entries in, its columns widened for them.
                auto* tree = dlg->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
                if (tree)
                    static_cast<void>(QTest::qWaitFor(
                        [&] { return tree->model()->rowCount(tree->rootIndex()) > 0; }, 3000));
                faults << NotWhole(dlg, QStringLiteral("opening %1").arg(k));
                Picture(QStringLiteral("open-dialog-%1.png").arg(k));
                dlg->reject();
            });
            Ui().GetOpenFileName(frame(), QStringLiteral("Open"), QStringLiteral(KV_SOURCE_DIR "/examples"),
                                 QStringLiteral("Data files (*.kvd *.txt *.dat);;All files (*)"));
        }
        SetUiServices(m_ui.get());
        QCOMPARE(seen, 5);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void init() {
        m_ui = std::make_unique<HelpShowingServices>();
        app()->m_bAdvancedMode = 1;
        RegisterProjectTemplates(*app());
        RegisterProgramDialogs(ActivityDialogs(), TaskTimeDialogs(), MachineDialogs());
        QVERIFY(app()->InitInstance());
        m_ui->Advance(3000);
        app()->OnIdle(0);
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        g_managed = QGuiApplication::platformName() == QLatin1String("xcb") &&
                    QTest::qWaitFor([&] { return OuterRect(frame()).size() != frame()->size(); }, 3000);
        m_continuous = OpenWithModels("precip", "precip.kvd", {FamilyCode::Normal, FamilyCode::Weibull});
        OpenWithModels("rivers", "rivers.kvd", {FamilyCode::Lognormal});
        m_discrete =
            OpenWithModels("discoveries", "discoveries.kvd", {FamilyCode::Poisson, FamilyCode::Geometric});
        QVERIFY(m_continuous && m_discrete && !m_discrete->m_pSample->m_bContinuous);
    }
    void cleanup() {
        delete CHelpViewer::Instance(false);
        app()->ExitInstance();
        m_ui.reset();
    }

    // Every options dialog with an Apply button, Applied twice with the
    // choices it opens with (its lists' first two rows and its empty
    // drop-down lists' first item chosen): the dialog's frame stays where
    // it showed, and opened again it shows there.
    void optionsDialogStaysThroughItsAppliesRoadNine() {
        int applied = 0;
        for (int code : ActivityDialogs().Codes()) {
            // (The fits that act as they open end as they open; Enter Data's
            // Apply deletes the data set the others work on.)
            if (code == A::AUTO_FIT || code == A::FIT_ALL_DISCRETE || code == A::ENTER_DATA) continue;
            m_ui->ClearCalls();
            QRect shown, last;
            QString failed;
            int results = 0;
            const bool ran = Run(code, [&](CDialog* dlg) {
                auto* apply = dlg->GetDlgItem<QPushButton>(kv::IDC_APPLY);
                if (!apply || !ShowActive(dlg)) return;
                for (QAbstractItemView* list : dlg->findChildren<QAbstractItemView*>()) {
                    auto* items = qobject_cast<QListWidget*>(list);
                    if (!items || !items->isVisible() || !items->isEnabled() ||
                        items->selectionMode() == QAbstractItemView::NoSelection)
                        continue;
                    if (items->selectionMode() == QAbstractItemView::SingleSelection) {
                        if (items->count() > 0 && items->selectedItems().isEmpty()) items->setCurrentRow(0);
                        continue;
                    }
                    for (int row = 0; row < std::min(2, items->count()); ++row)
                        items->item(row)->setSelected(true);
                }
                for (QComboBox* combo : dlg->findChildren<QComboBox*>())
                    if (combo->isVisible() && combo->isEnabled() && combo->currentIndex() < 0 &&
                        combo->count() > 0)
                        combo->setCurrentIndex(0);
                shown = Framed(dlg);
                const QPoint at = dlg->pos();
                for (int k = 1; k <= 2 && failed.isEmpty(); ++k) {
                    if (!apply->isEnabled()) break;
                    dlg->SendDlgCommand(kv::IDC_APPLY);
                    if (auto* o = dynamic_cast<COptionsDlg*>(dlg)) {
                        results = int(o->ResultWindows().size());
                        for (CResultWindow* w : o->ResultWindows())
                            if (w->isVisible()) Framed(w);
                    }
                    if (dlg->pos() != at || Framed(dlg) != shown)
                        failed = QStringLiteral("Apply %1 moved it from %2 to %3")
                                     .arg(k)
                                     .arg(Rect(shown), Rect(OuterRect(dlg)));
                }
                last = OuterRect(dlg);
                if (code == A::GOF_TESTS_ADVANCED || code == A::PROBABILITY_PLOTS ||
                    code == A::MODEL_CHARACTERISTICS || code == A::HOMOGENEITY_TESTS)
                    Picture(QStringLiteral("options-%1-after-two-applies.png").arg(code));
            });
            QVERIFY(ran);
            QVERIFY2(failed.isEmpty(), qPrintable(QStringLiteral("dialog %1: %2").arg(code).arg(failed)));
            if (shown.isNull()) continue;
            ++applied;
            qInfo("dialog %d at %s, %d result windows %s", code, qPrintable(Rect(shown)), results,
                  qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
            // Opened again: where the user last saw it.
            QRect again;
            QVERIFY(Run(code, [&](CDialog* dlg) {
                if (ShowActive(dlg)) again = Framed(dlg);
            }));
            QVERIFY2(again == last, qPrintable(QStringLiteral("dialog %1 closed at %2, opened again at %3")
                                                   .arg(code)
                                                   .arg(Rect(last), Rect(again))));
        }
        QVERIFY(applied >= 20);
    }

    // Help asked for in each dialog that has a Help button, and in the
    // project-element dialog: beside the dialog, over none of its controls
    // and texts, wherever the free screen area is wide enough for the dialog
    // and help of its least width side by side.
    void helpBesideItsDialogHidesNoneOfItRoadNine() {
        int checked = 0;
        const auto check = [&](CDialog* dlg, const QString& what) {
            auto* help = dlg->GetDlgItem<QPushButton>(IDHELP);
            if (!help || help->isHidden() || !ShowActive(dlg)) return;
            const QRect owner = Framed(dlg);
            dlg->SendDlgCommand(IDHELP);
            CHelpViewer* viewer = CHelpViewer::Instance(false);
            QVERIFY2(viewer && QTest::qWaitForWindowExposed(viewer), qPrintable(what));
            const QRect beside = Framed(viewer);
            const QRect area = FreeScreenArea(dlg, dlg);
            const int helpFrame = beside.width() - viewer->width();
            ++checked;
            if (owner.width() + 8 + kLeastBeside.width() + helpFrame <= area.width()) {
                for (const auto& [r, name] : ControlsAndTexts(dlg))
                    QVERIFY2(!beside.intersects(r),
                             qPrintable(QStringLiteral("%1: help at %2 covers %3 at %4")
                                            .arg(what, Rect(beside), name, Rect(r))));
                QVERIFY2(area.contains(beside),
                         qPrintable(what + QStringLiteral(": help at ") + Rect(beside)));
            }
            if (what == QLatin1String("project element")) Picture(QStringLiteral("project-element-help.png"));
            delete viewer;
        };
        for (int code : ActivityDialogs().Codes())
            if (code != A::AUTO_FIT && code != A::FIT_ALL_DISCRETE)
                QVERIFY(Run(code, [&](CDialog* dlg) { check(dlg, QStringLiteral("dialog %1").arg(code)); }));
        // The project-element dialog, from the project window's New button.
        m_ui->QueueModal([&](QDialog* d) {
            if (auto* dlg = qobject_cast<CDialog*>(d)) check(dlg, QStringLiteral("project element"));
            if (d->isVisible()) d->hide();
            return int(IDCANCEL);
        });
        projectForm()->Button(CProjectForm::IDC_NEW)->click();
        QVERIFY(checked >= 20);
    }

    // The dialogs whose content grows with the models they list, filled with
    // the widest values there are, two models each: the machine-breakdown
    // model dialog with its models' assumptions and the task-time model
    // dialog with its parameters, and the task-time assumptions dialog
    // showing them.  Each stays whole inside the free area, every button in
    // view, as it grows.
    void growingDialogsStayWholeRoadTen() {
        QStringList faults;
        auto* machine =
            dynamic_cast<CMachineElement*>(projectForm()->CreateElement(ElementType::Machine, "machine", ""));
        auto* task =
            dynamic_cast<CActivityElement*>(projectForm()->CreateElement(ElementType::TaskTime, "task", ""));
        QVERIFY(machine && task);

        int machineChecks = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CMachineBreakdownModelDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            faults << NotWhole(dlg, QStringLiteral("machine-breakdown models, none"));
            for (const double wide : {kWidest, kWidestToo}) {
                m_ui->QueueModal([wide](QDialog* a) {
                    MachineModelValues v;
                    v.m_nTimeUnit = 2;
                    v.m_nTimeFrame = 1;
                    v.m_bBlockingStarving = 1;
                    v.m_efficiency = 0.9;
                    for (double* f : {&v.m_meanDowntime, &v.m_meanDowns, &v.m_meanParts, &v.m_meanPartTime,
                                      &v.m_meanBusyTime, &v.m_minBusyTime, &v.m_minDowntime})
                        *f = wide;
                    static_cast<CMachineAssumptionsDlg*>(a)->LoadValues(v);
                    return int(IDOK);
                });
                dlg->SendDlgCommand(CMachineBreakdownModelDlg::IDC_CREATE);
                ++machineChecks;
                faults << NotWhole(dlg, QStringLiteral("machine-breakdown models, %1").arg(machineChecks));
            }
            Picture(QStringLiteral("machine-breakdown-two-models.png"));
            dlg->SendDlgCommand(kv::IDC_DONE);
            return int(IDOK);
        });
        int result = 0;
        QVERIFY(MachineDialogs().Run(MachineActivity::SpecifyModels, {machine, nullptr}, &result));
        QCOMPARE(machineChecks, 2);
        QCOMPARE(ModelCount(*machine), 2);

        int taskChecks = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CTaskTimeModelDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            for (const double wide : {kWidest, kWidestToo}) {
                m_ui->QueueModal([&, wide](QDialog* a) {
                    auto* assumptions = static_cast<CTaskTimeAssumptionsDlg*>(a);
                    TaskTimeModelValues v;
                    v.m_nType = TaskTimeType::Triangular;
                    v.m_minimum = wide;
                    v.m_mostLikely = wide / 10;
                    v.m_percentileValue = wide / 100;
                    v.m_percentileProb = 1.0;
                    v.m_scale = -wide;
                    v.m_shape = wide;
                    assumptions->SetValues(v);
                    if (!ShowActive(assumptions)) return int(IDCANCEL);
                    assumptions->UpdateData(false);
                    faults << NotWhole(assumptions,
                                       QStringLiteral("task-time assumptions, %1").arg(taskChecks + 1));
                    if (taskChecks == 1) Picture(QStringLiteral("task-time-assumptions-17-digits.png"));
                    assumptions->hide();
                    return int(IDOK);
                });
                dlg->SendDlgCommand(CTaskTimeModelDlg::IDC_CREATE);
                ++taskChecks;
                faults << NotWhole(dlg, QStringLiteral("task-time models, %1").arg(taskChecks));
            }
            Picture(QStringLiteral("task-time-two-models.png"));
            dlg->SendDlgCommand(kv::IDC_DONE);
            return int(IDOK);
        });
        QVERIFY(TaskTimeDialogs().Run(TaskTimeActivity::SpecifyModel, {task, nullptr}, &result));
        QCOMPARE(taskChecks, 2);
        QCOMPARE(ModelCount(*task), 2);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The task-time assumptions dialog standing near the right edge of the
    // free area (where the dialog it came from, or the user, put it) as its
    // grid widens for a longer text: it moves back inside as it grows, every
    // button in view, under a window manager that takes the new size a
    // moment after the program gave it.
    void dialogGrownNearTheEdgeMovesBackInsideRoadEleven() {
        QStringList faults;
        auto* task = dynamic_cast<CActivityElement*>(
            projectForm()->CreateElement(ElementType::TaskTime, "task at the edge", ""));
        QVERIFY(task);
        int checks = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CTaskTimeModelDlg*>(d);
            if (!dlg || !ShowActive(dlg)) return int(IDCANCEL);
            m_ui->QueueModal([&](QDialog* a) {
                auto* assumptions = static_cast<CTaskTimeAssumptionsDlg*>(a);
                if (!ShowActive(assumptions)) return int(IDCANCEL);
                // Near the right edge of the free area, once framed.
                const QRect area = FreeScreenArea(assumptions, assumptions);
                const QRect framed = Framed(assumptions);
                MoveFrameTo(assumptions, QPoint(area.right() + 1 - framed.width() - 4, framed.y()));
                QRect last;
                static_cast<void>(QTest::qWaitFor(
                    [&] {
                        const QRect now = OuterRect(assumptions);
                        const bool still = now == last && now.topLeft() != framed.topLeft();
                        last = now;
                        return still;
                    },
                    3000));
                const int before = assumptions->width();
                // A label wider than its column: the grid, and the dialog, grow.
                GridCtrl* grid = assumptions->Grid();
                const int row = CTaskTimeAssumptionsDlg::kFirstRow;
                grid->SetCellText(row, CTaskTimeAssumptionsDlg::kLabelCol,
                                  grid->CellText(row, CTaskTimeAssumptionsDlg::kLabelCol) +
                                      QStringLiteral(" of the task, the least it ever takes"));
                grid->FitColToText(row, CTaskTimeAssumptionsDlg::kLabelCol);
                static_cast<void>(QTest::qWaitFor([&] { return assumptions->width() > before; }, 2000));
                if (assumptions->width() <= before)
                    faults << QStringLiteral("the task-time assumptions did not grow from %1").arg(before);
                faults << NotWhole(assumptions, QStringLiteral("task-time assumptions grown near the edge"));
                Picture(QStringLiteral("task-time-assumptions-grown-near-the-edge.png"));
                ++checks;
                assumptions->hide();
                return int(IDCANCEL);
            });
            dlg->SendDlgCommand(CTaskTimeModelDlg::IDC_CREATE);
            dlg->SendDlgCommand(kv::IDC_DONE);
            return int(IDOK);
        });
        int result = 0;
        QVERIFY(TaskTimeDialogs().Run(TaskTimeActivity::SpecifyModel, {task, nullptr}, &result));
        QCOMPARE(checks, 1);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv) {
    // A window manager waiting for a window to be placed by hand would hold
    // the run: the guard fails it instead.
    HangGuard watchdog(600, "the dialog places (a window waiting to be placed by hand?)");
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestDialogPlaces t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dialogplaces.moc"
