// A machine-breakdown element as a user works with it from the project
// window: the new element's window, Specify -> Create -> the assumptions
// dialog through its three pages with the nested modals scripted, OK twice
// after a minimum was reset, the colours of derived and given figures, the
// time unit changed in the model dialog, the duplicate message, the menu
// items and buttons that follow the models, save / close / reopen, and
// pictures of the window and both dialogs.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectElementDlg.h"
#include "app/ui/ProjectForm.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/ui/MachineDlgs.h"
#include "taskmachine/ui/MachineDoc.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using Assume = CMachineAssumptionsDlg;
using Specify = CMachineBreakdownModelDlg;

namespace {

// A handler for the assumptions dialog: its steps, then OK (as often as it
// takes; at most three presses).
ScriptedUiServices::ModalHandler Assumptions(std::function<void(Assume&)> steps = {}, int okPresses = 1) {
    // The lambda copies steps and okPresses because it runs after this function has returned.
    // Whatever steps itself captures by reference must still exist at that time, which holds for
    // the locals of a test method that clicks the button before it ends.
    return [steps, okPresses](QDialog* d) {
        auto* dlg = dynamic_cast<Assume*>(d);
        // A dialog of another type is cancelled without running the steps, so the values the test
        // collects in them keep their initial state and its later checks fail.
        if (!dlg) return IDCANCEL;
        if (steps) steps(*dlg);
        // An OK that only raises a message leaves result() at 0, and the loop may press again. It
        // stops at the first press that gives a result or after okPresses presses; with the
        // default of 1 there is a single press.
        for (int i = 0; i < okPresses && dlg->result() == 0; ++i)
            dlg->SendDlgCommand(IDOK);
        // A dialog still open after the last press has result 0, which is reported as a cancel, so
        // the code that opened it takes over nothing by mistake.
        return dlg->result() ? dlg->result() : IDCANCEL;
    };
}

// A handler for the model dialog: its steps, then Done.
ScriptedUiServices::ModalHandler SpecifyDialog(std::function<void(Specify&)> steps) {
    // Nested modals have to be queued inside steps, before the command that opens them, because
    // Done follows as soon as steps returns.
    return [steps](QDialog* d) {
        auto* dlg = dynamic_cast<Specify*>(d);
        if (!dlg) return IDCANCEL;
        steps(*dlg);
        dlg->SendDlgCommand(IDC_DONE);
        return dlg->result();
    };
}

// Queues the value entry of one value: its mantissa typed, OK.
void QueueValue(ScriptedUiServices& ui, double value, double* lowerSeen = nullptr,
                double* upperSeen = nullptr) {
    // The bounds are written when the value entry opens, not when it is queued, so both pointers
    // must stay valid until the button click that opens it. They are read before the value is
    // typed and show the limits the calling dialog passed in.
    ui.QueueModal([value, lowerSeen, upperSeen](QDialog* d) {
        auto* v = static_cast<CEnterValueDlg*>(d);
        if (lowerSeen) *lowerSeen = v->m_lower;
        if (upperSeen) *upperSeen = v->m_upper;
        // The number goes into column 4 with up to 15 significant digits, so 400 is typed as "400"
        // and 0.8 as "0.8". Columns 5 and 6 are blanked so that nothing left in them adds to the
        // entry.
        v->Grid()->SetCellText(6, 4, QString::number(value, 'g', 15));
        v->Grid()->SetCellText(6, 5, QStringLiteral(" "));
        v->Grid()->SetCellText(6, 6, QStringLiteral(" "));
        // The button is found by its object name, which is the command id as text; "1" is IDOK.
        v->findChild<QPushButton*>(QStringLiteral("1"))->click();
        return v->result();
    });
}

// Joins the label in column 2 and the figure as "label|figure". Columns 3 to 5 are run together
// because the column that holds the figure varies with the row: the colour checks of the model
// dialog read columns 3, 4 and 5. Trimming affects the two ends alone, so the blanks between a
// label and the bar remain and belong in the expected text.
QString Row(GridCtrl* g, int row) {
    return (g->CellText(row, 2) + QLatin1Char('|') + g->CellText(row, 3) + g->CellText(row, 4) +
            g->CellText(row, 5))
        .trimmed();
}

} // namespace

// Runs each test on a freshly started application whose modal dialogs are answered by handlers
// queued in m_ui. A handler must be queued before the click or command that opens its dialog,
// since that call does not return until the dialog is finished. The helpers create an element,
// open its window and add a model, and the tests then compare the dialogs' texts with the records
// in the document.
class TestMachine : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    // One folder serves the whole run and is removed with the test object, so a test that writes a
    // project needs a file name of its own.
    QTemporaryDir m_dir;
    // Counts the runs per activity code. It is emptied in init, so a count covers the current test
    // alone.
    std::map<int, int> m_runs; // stand-in dialogs of the activities not built here

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectDoc* doc() { return ProjectDoc(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    // Queues the answers of the element dialog, presses New and opens the window of the element
    // just made. The index is computed after the click has returned, when the count already
    // includes the new element, which stands last.
    CMachineForm* NewElement(const QString& name) {
        m_ui->QueueModal([name](QDialog* d) {
            auto* dlg = static_cast<CProjectElementDlg*>(d);
            dlg->GetDlgItem<QLineEdit>(CProjectElementDlg::IDC_NAME)->setText(name);
            dlg->GetDlgItem<QRadioButton>(CProjectElementDlg::IDC_NO_DATA)->click();
            dlg->GetDlgItem<QRadioButton>(CProjectElementDlg::IDC_MACHINE)->click();
            dlg->SendDlgCommand(IDOK);
            return dlg->result();
        });
        projectForm()->Button(CProjectForm::IDC_NEW)->click();
        return Analyze(doc()->m_nElementCount - 1);
    }
    // Opens an element's window as a user does, by choosing its grid row and pressing Analyze.
    // Element 0 is in row 1, hence index + 1. The result is null when the element has no machine
    // document or that document has no view, so callers can check it before use.
    CMachineForm* Analyze(int index) {
        projectForm()->Grid()->SetActiveCell(index + 1, 1);
        projectForm()->Button(CProjectForm::IDC_ANALYZE)->click();
        auto* d = dynamic_cast<CMachineDoc*>(doc()->Element(index)->m_pDocument);
        return d && !d->Views().empty() ? qobject_cast<CMachineForm*>(d->Views().front()) : nullptr;
    }
    // The reference points into the open document, so it must not be used once the project has
    // been closed.
    static CMachineElement& Element(CMachineForm* f) { return *f->Doc()->m_pElement; }
    bool MenuEnabled(int id) { return app()->MainFrame()->QueryCommandState(id).IsEnabled(); }
    static bool Enabled(CMachineForm* f, int id) { return f->Control(id)->isEnabled(); }

    // Specify -> Create with the assumptions dialog's steps, OK, Done.
    void CreateModel(CMachineForm* f, std::function<void(Assume&)> steps = {}) {
        // Two modals nest here: the click opens the model dialog, and its handler queues the
        // assumptions handler just before Create opens that dialog. With no steps the defaults are
        // accepted, which gives efficiency 0.9, mean downtime 1 and, derived from them, 48 downs
        // and a mean busy time of 9.
        m_ui->QueueModal(SpecifyDialog([this, steps](Specify& s) {
            m_ui->QueueModal(Assumptions(steps));
            s.SendDlgCommand(Specify::IDC_CREATE);
        }));
        static_cast<QPushButton*>(f->Control(MachineCtl::SpecifyModel))->click();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        RegisterMachineDialogs(MachineDialogs());
    }
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        QVERIFY(app()->InitInstance());
        m_runs.clear();
        for (int code : {MachineActivity::ViewDeleteModels, MachineActivity::TimeFrameReport,
                         MachineActivity::Characteristics, MachineActivity::SimRepresentation})
            MachineDialogs().Register(code, [this, code](const MachineContext& ctx) {
                ++m_runs[code];
                return ctx.element ? IDOK : IDCANCEL;
            });
    }
    void cleanup() {
        for (int code : {MachineActivity::ViewDeleteModels, MachineActivity::TimeFrameReport,
                         MachineActivity::Characteristics, MachineActivity::SimRepresentation})
            MachineDialogs().Unregister(code);
        // The reverse of the order in init: the application is shut down while the scripted
        // services still exist, because closing its windows may still turn to them.
        app()->ExitInstance();
        m_ui.reset();
    }

    // The new element: "None", only Specify offered; the first model is made
    // through all three pages of the assumptions dialog, then every button
    // and menu item follows.
    void specifyTheFirstModel() {
        CMachineForm* f = NewElement(QStringLiteral("Press"));
        QVERIFY(f);
        QCOMPARE(f->GetParentFrame()->windowTitle(), QStringLiteral("Machine-Breakdown Models - Press"));
        QCOMPARE(f->ControlAs<QGroupBox>(MachineCtl::ModelsFrame)->title(), QStringLiteral("  Model Setup"));
        auto* list = f->ControlAs<QListWidget>(MachineCtl::ModelList);
        QCOMPARE(list->item(0)->text(), QStringLiteral("None"));
        QVERIFY(Enabled(f, MachineCtl::SpecifyModel));
        QVERIFY(!Enabled(f, MachineCtl::ViewDeleteModels));
        for (int id : {MachineCmd::ViewDeleteModels, MachineCmd::TimeFrameReport, MachineCmd::Characteristics,
                       MachineCmd::SimRepresentation})
            QVERIFY(!MenuEnabled(id));
        QVERIFY(MenuEnabled(MachineCmd::SpecifyModel));

        // A failing QVERIFY or QCOMPARE inside a handler returns from that lambda, not from the
        // test. The findings are therefore collected in these variables and checked after the
        // click, and pagesSeen, set as the last step, shows that the handler ran to its end.
        bool noneState = false, pagesSeen = false, firstShown = false;
        QString page1Text, page2Parts, page2Busy, unitsRow;
        double busyUpper = 0;
        m_ui->QueueModal(SpecifyDialog([&](Specify& s) {
            noneState = s.ModelList()->currentText() == QStringLiteral("None") &&
                        !s.ModelList()->isEnabled() &&
                        !s.GetDlgItem<QPushButton>(Specify::IDC_MODIFY)->isEnabled();
            m_ui->QueueModal(Assumptions([&](Assume& a) {
                // Page 0: B 0, kind 0, e 0.9, D 1.
                QCOMPARE(a.m_nPage, 0);
                QVERIFY(!a.GetDlgItem<QCheckBox>(Assume::IDC_BLOCKING)->isChecked());
                QCOMPARE(Row(a.PageGrid(0), 2), QStringLiteral("Machine efficiency  |0.90000"));
                QCOMPARE(Row(a.PageGrid(0), 3), QStringLiteral("Mean downtime  |1.00000"));
                unitsRow = a.UnitsGrid()->CellText(1, 2) + QLatin1Char('/') + a.UnitsGrid()->CellText(1, 4);
                uitest::SaveDialogPicture(a, "machine-assumptions-page0.png");
                // The dialog opens wide enough for all three tabs, none behind scroll arrows.
                a.show();
                // The tab rectangles are meaningful only after the dialog has been shown and laid
                // out, so the test waits for the window before measuring them.
                QVERIFY(QTest::qWaitForWindowExposed(&a));
                for (int i = 0; i < a.Tabs()->count(); ++i)
                    QVERIFY2(a.Tabs()->rect().contains(a.Tabs()->tabRect(i)),
                             qPrintable(a.Tabs()->tabText(i)));
                // QTabBar keeps its scroll arrows as tool buttons even when they are not needed,
                // so the check is that they are hidden, not that they are missing.
                for (QToolButton* arrow : a.Tabs()->findChildren<QToolButton*>())
                    QVERIFY(!arrow->isVisible());
                a.hide();
                // Page 1 without blocking/starving: only the text.
                emit a.Tabs()->tabBarClicked(1);
                // The dialog was hidden again above, so isVisible() is false for its children
                // whatever their own state, and isEnabled() is what tells the text from the
                // disabled grid.
                page1Text = a.GetDlgItem<QWidget>(Assume::IDC_PARTS_TEXT)->isVisible() ||
                                    a.GetDlgItem<QWidget>(Assume::IDC_PARTS_TEXT)->isEnabled()
                                ? QStringLiteral("text")
                                : QString();
                QVERIFY(!a.GetDlgItem<QWidget>(Assume::IDC_PARTS_GRID)->isEnabled());
                // Page 2: N derived silently by the tab change, parts not required.
                emit a.Tabs()->tabBarClicked(2);
                // The frame is one 8-hour shift, 480 minutes. With efficiency 0.9 the machine is
                // down for 480 * 0.1 = 48 minutes, which at a mean downtime of 1 makes 48 downs.
                // The remaining 432 minutes spread over 48 downs give a mean busy time of 9.
                page2Parts = Row(a.PageGrid(2), 5);
                page2Busy = Row(a.PageGrid(2), 7);
                // Derived as 47.99999999999999: shown with the digits it holds.
                QCOMPARE(Row(a.PageGrid(2), 4), QStringLiteral("Mean number of downs  |48.00000"));
                // The minimum busy time lies below the mean busy time 9.
                QueueValue(*m_ui, 2, nullptr, &busyUpper);
                // The arguments are column 1 and the grid row whose button is pressed; row 9 of
                // this page is the minimum busy time. The value entry must already be queued, as
                // the signal opens it at once.
                emit a.PageGrid(2)->ButtonClicked(1, 9);
                QCOMPARE(a.m_state.values[MachineValue::MinBusyTime], 2.0);
                pagesSeen = true;
            }));
            s.SendDlgCommand(Specify::IDC_CREATE);
            firstShown = s.ModelList()->currentText() == QStringLiteral("1 - Know e and D") &&
                         s.ModelList()->isEnabled() &&
                         s.GetDlgItem<QPushButton>(Specify::IDC_MODIFY)->isEnabled();
        }));
        static_cast<QPushButton*>(f->Control(MachineCtl::SpecifyModel))->click();
        QVERIFY(noneState);
        QVERIFY(pagesSeen);
        QVERIFY(firstShown);
        QCOMPARE(unitsRow, QStringLiteral("Minutes/1 8-Hour Shift"));
        QCOMPARE(page1Text, QStringLiteral("text"));
        QCOMPARE(page2Parts, QStringLiteral("Mean number of parts produced  |<not required>"));
        QCOMPARE(page2Busy, QStringLiteral("Mean busy time  |9.00000")); // derived as 9.000000000000002
        QCOMPARE(busyUpper, 9.0);
        QCOMPARE(m_ui->MessageTexts().size(), 0);
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));

        CMachineElement& e = Element(f);
        QCOMPARE(e.m_nChildCount, 1);
        const CMachineDocModRec& r = *e.m_children[0];
        // QCOMPARE compares doubles with a relative tolerance of about 1e-12, so the derived
        // 47.99999999999999 passes as 48.
        QCOMPARE(r.m_meanDowns, 48.0);
        QCOMPARE(r.m_meanBusyTime, 9.0);
        QCOMPARE(r.m_minBusyTime, 2.0);
        QCOMPARE(r.m_nTimeUnit, 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("1 - Know e and D"));
        QCOMPARE(list->currentRow(), -1); // the list keeps no selection
        QCOMPARE(e.m_nSelectedModel, 0);
        QVERIFY(Enabled(f, MachineCtl::ViewDeleteModels));
        for (int id : {MachineCmd::ViewDeleteModels, MachineCmd::TimeFrameReport, MachineCmd::Characteristics,
                       MachineCmd::SimRepresentation})
            QVERIFY(MenuEnabled(id));
        f->OnTabClick(TaskTimePage::Applications);
        for (int id :
             {MachineCtl::TimeFrameReport, MachineCtl::Characteristics, MachineCtl::SimRepresentation})
            QVERIFY(Enabled(f, id));
        QVERIFY(doc()->IsProjectModified());
    }

    // Kind 1 before N is known: the mean busy time stays unknown and OK asks
    // for the values.  A minimum that a later change makes invalid: OK shows
    // 54305 and stays; the second OK closes.
    void resetMinimumNeedsASecondOk() {
        CMachineForm* f = NewElement(QStringLiteral("Lathe"));
        int closedAfter = 0;
        QString meanBusyAfterKind, busyRow;
        // The minimum starts at -1 so that the expected 0 can come only from the dialog's state
        // and not from a handler that did not run.
        double busyUpper = 0, minimumAfterReset = -1;
        bool stayed = false;
        m_ui->QueueModal(SpecifyDialog([&](Specify& s) {
            // This handler presses OK itself, because the state between two presses has to be
            // read: whether the dialog is still open and what has become of the minimum.
            m_ui->QueueModal([&](QDialog* d) -> int {
                auto& a = *static_cast<Assume*>(d);
                auto* kind = a.GetDlgItem<QComboBox>(Assume::IDC_KIND);
                // QComboBox sends activated() for a choice made by the user but not for
                // setCurrentIndex(), so the index is set first and the signal is then emitted by
                // hand. Without it the dialog would not take over the new kind.
                kind->setCurrentIndex(1);
                emit kind->activated(1);
                meanBusyAfterKind = a.m_state.required[MachineValue::MeanBusyTime] ? QStringLiteral("unknown")
                                                                                   : QStringLiteral("known");
                // Page 2 meanwhile: the minimum busy time has no upper bound yet.
                emit a.Tabs()->tabBarClicked(2);
                busyRow = Row(a.PageGrid(2), 7);
                // While the mean busy time is unknown there is nothing to limit the minimum, and
                // the entry gets 1.1e99 as its upper bound. Once the mean is known, that mean is
                // the bound.
                QueueValue(*m_ui, 1, nullptr, &busyUpper);
                emit a.PageGrid(2)->ButtonClicked(1, 9);
                emit a.Tabs()->tabBarClicked(0);
                a.SendDlgCommand(IDOK); // 54300: N is required
                stayed = a.result() == 0;
                kind->setCurrentIndex(0);
                emit kind->activated(0);
                // Page 2: minimum busy time 8 below the mean 9.
                emit a.Tabs()->tabBarClicked(2);
                QueueValue(*m_ui, 8);
                emit a.PageGrid(2)->ButtonClicked(1, 9);
                // Page 0: e 0.8 makes the mean busy time 4.
                emit a.Tabs()->tabBarClicked(0);
                QueueValue(*m_ui, 0.8);
                // Row 2 of page 0 is the efficiency. At 0.8 the mean busy time becomes 0.8 * 1 /
                // 0.2 = 4, so the minimum of 8 entered before now lies above the mean. The number
                // of downs becomes 480 * 0.2 / 1 = 96.
                emit a.PageGrid(0)->ButtonClicked(1, 2);
                a.SendDlgCommand(IDOK); // 54305, stays open
                closedAfter = a.result() ? 1 : 0;
                // Read between the two presses, so it shows that the first OK already did the
                // reset and the second finds nothing left to object to.
                minimumAfterReset = a.m_state.values[MachineValue::MinBusyTime];
                a.SendDlgCommand(IDOK);
                if (a.result()) closedAfter = 2;
                return a.result() ? a.result() : IDCANCEL;
            });
            s.SendDlgCommand(Specify::IDC_CREATE);
        }));
        static_cast<QPushButton*>(f->Control(MachineCtl::SpecifyModel))->click();
        QCOMPARE(meanBusyAfterKind, QStringLiteral("unknown"));
        QCOMPARE(busyRow, QStringLiteral("Mean busy time  |<required>"));
        QVERIFY(stayed);
        // The tolerance of QCOMPARE is relative, so against 0.0 it amounts to an exact comparison:
        // the minimum must really be zero.
        QCOMPARE(minimumAfterReset, 0.0);
        QCOMPARE(busyUpper, 1.1e99);
        QCOMPARE(closedAfter, 2);
        QCOMPARE(m_ui->MessageTexts(),
                 uitest::Texts({"All required values must be entered.",
                                "A previously entered minimum downtime and/or busy-time is "
                                "no longer valid and will be reset to zero."}));
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
        const CMachineDocModRec& r = *Element(f).m_children[0];
        QCOMPARE(r.m_nInputKind, 0);
        QCOMPARE(r.m_efficiency, 0.8);
        QVERIFY(std::fabs(r.m_meanBusyTime - 4) < 1e-12);
        QVERIFY(std::fabs(r.m_meanDowns - 96) < 1e-9);
        QCOMPARE(r.m_minBusyTime, 0.0);
    }

    // The model dialog: derived cells blue, given ones red; Minutes -> Hours
    // shows the times / 60 and changes no record; a copy of model 1 gives 54306.
    void modelDialogUnitsColoursAndDuplicates() {
        CMachineForm* f = NewElement(QStringLiteral("Mill"));
        CreateModel(f);
        CMachineElement& e = Element(f);
        // A copy of the values, not a reference, since the record itself is what the unit change
        // might alter.
        const MachineModelValues before = *e.m_children[0];
        QString downtimeMinutes, downtimeHours, busyHours;
        QColor efficiencyColour, downsColour, busyColour, downtimeColour;
        m_ui->QueueModal(SpecifyDialog([&](Specify& s) {
            GridCtrl* g = s.Grid();
            QCOMPARE(Row(g, 2), QStringLiteral("Blocking and/or starving  |Not significant"));
            QCOMPARE(Row(g, 9), QStringLiteral("Mean number of parts produced  |<not required>"));
            downtimeMinutes = Row(g, 5);
            // The colours are read before Create, while the grid still shows model 1. Efficiency
            // and mean downtime were given and are expected in red; the number of downs and the
            // mean busy time follow from them and are expected in blue.
            efficiencyColour = g->CellTextColor(3, 3);
            downtimeColour = g->CellTextColor(5, 4);
            downsColour = g->CellTextColor(6, 3);
            busyColour = g->CellTextColor(8, 5);
            // A copy of model 1.
            m_ui->QueueModal(Assumptions());
            s.SendDlgCommand(Specify::IDC_CREATE);
            auto* unit = s.GetDlgItem<QComboBox>(Specify::IDC_UNIT);
            // The unit list runs 0 days, 1 hours, 2 minutes, 3 seconds, the same numbers that
            // m_nTimeUnit holds. In hours the downtime of 1 minute shows as 1 / 60 = 0.01667 and
            // the busy time as 9 / 60 = 0.15.
            unit->setCurrentIndex(1);
            emit unit->activated(1);
            downtimeHours = Row(g, 5);
            busyHours = Row(g, 8);
            uitest::SaveDialogPicture(s, "machine-model-dialog.png");
        }));
        static_cast<QPushButton*>(f->Control(MachineCtl::SpecifyModel))->click();
        QCOMPARE(downtimeMinutes, QStringLiteral("Mean downtime  |1.00000"));
        QVERIFY2(uitest::MismatchedNumberTexts(downtimeHours.split(u'|'),
                                               {QStringLiteral("Mean downtime  "), QStringLiteral("0.01667")})
                     .isEmpty(),
                 qPrintable(downtimeHours));
        QVERIFY2(uitest::MismatchedNumberTexts(
                     busyHours.split(u'|'), {QStringLiteral("Mean busy time  "), QStringLiteral("0.15000")})
                     .isEmpty(),
                 qPrintable(busyHours));
        QCOMPARE(efficiencyColour, QColor(255, 0, 0));
        QCOMPARE(downtimeColour, QColor(255, 0, 0));
        QCOMPARE(downsColour, QColor(0, 0, 255));
        QCOMPARE(busyColour, QColor(0, 0, 255));
        // The choice is kept in the element, while each record keeps the unit it was stored in.
        // Model 2 was created before the switch and therefore also stays in minutes.
        QCOMPARE(e.m_nTimeUnit, 1);
        QCOMPARE(e.m_children[0]->m_meanDowntime, before.m_meanDowntime);
        QCOMPARE(e.m_children[0]->m_nTimeUnit, 2);
        // The copy stays as model 2.
        QCOMPARE(e.m_nChildCount, 2);
        QCOMPARE(e.m_children[1]->m_nTimeUnit, 2);
        QCOMPARE(m_ui->LastMessage()->text,
                 QStringLiteral("The assumptions for this model are duplicated in model 1."));
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
        QCOMPARE(f->ControlAs<QListWidget>(MachineCtl::ModelList)->count(), 2);
    }

    // Switched to Days, the times typed in minutes are written with the
    // digits a double holds ("0.33333333333333337" and
    // "0.08333333333333334" before); the efficiency stays as typed.
    void trueDigitsModelDialogInDays() {
        CMachineForm* f = NewElement(QStringLiteral("Kiln"));
        CMachineElement& e = Element(f);
        MachineModelValues v;
        v.m_nTimeUnit = 2; // minutes
        v.m_nTimeFrame = 1;
        v.m_efficiency = 0.9;
        // A day has 1440 minutes, so 480 becomes 0.333... and the minimum of 120 becomes 0.0833...
        // days. The other figures fit together: 480 * 0.1 / 480 = 0.1 downs and 0.9 * 480 / 0.1 =
        // 4320 minutes busy.
        v.m_meanDowntime = 480.0;
        v.m_meanDowns = 0.1;
        v.m_meanBusyTime = 4320.0;
        v.m_minDowntime = 120.0;
        AddModel(e, v);
        QStringList rows;
        m_ui->QueueModal(SpecifyDialog([&](Specify& s) {
            auto* unit = s.GetDlgItem<QComboBox>(Specify::IDC_UNIT);
            unit->setCurrentIndex(0);
            emit unit->activated(0);
            for (int row : {3, 4, 5})
                rows << Row(s.Grid(), row);
            uitest::SaveDialogPicture(s, "machine-model-dialog-days.png");
        }));
        static_cast<QPushButton*>(f->Control(MachineCtl::SpecifyModel))->click();
        QCOMPARE(e.m_nTimeUnit, 0);
        // Figures that do not end are expected with 15 significant digits, whereas the efficiency,
        // which has no time unit, keeps its five decimals.
        QCOMPARE(rows, QStringList({QStringLiteral("Machine efficiency  |0.90000"),
                                    QStringLiteral("Minimum downtime  |0.0833333333333333"),
                                    QStringLiteral("Mean downtime  |0.333333333333333")}));
        // Modify opens the assumptions on the same figures, in days.
        QString downtime;
        m_ui->QueueModal(SpecifyDialog([&](Specify& s) {
            m_ui->QueueModal([&](QDialog* d) {
                auto* a = dynamic_cast<Assume*>(d);
                if (!a) return int(IDCANCEL);
                downtime = Row(a->PageGrid(0), 3);
                // Cancelled on purpose: the figure shown on opening is what counts, and the record
                // is left alone.
                return int(IDCANCEL);
            });
            s.SendDlgCommand(Specify::IDC_MODIFY);
        }));
        static_cast<QPushButton*>(f->Control(MachineCtl::SpecifyModel))->click();
        QVERIFY2(downtime.endsWith(QStringLiteral("|0.333333333333333")), qPrintable(downtime));
    }

    // Modify opens on the element's selected model; a record entered in
    // seconds is stored in the element's minutes afterwards, its values the same.
    void modifyStoresInTheElementsUnit() {
        CMachineForm* f = NewElement(QStringLiteral("Drill"));
        CMachineElement& e = Element(f);
        for (double D : {60.0, 120.0, 180.0}) {
            MachineModelValues v;
            v.m_nTimeUnit = 3; // seconds
            v.m_nTimeFrame = 1;
            v.m_efficiency = 0.9;
            v.m_meanDowntime = D;
            // 28800 is the shift in seconds and D / 0.1 the length of one busy-and-down cycle at
            // efficiency 0.9. For D = 180 the cycle is 1800 seconds, giving 16 downs, and the busy
            // time is 9 * 180 = 1620 seconds, or 27 minutes.
            v.m_meanDowns = 28800 / (D / 0.1);
            v.m_meanBusyTime = 9 * D;
            AddModel(e, v);
        }
        // Set after the records are added, so that Modify has to open on the third one and not on
        // the first.
        e.m_nSelectedModel = 2;
        QString shown, frameLength;
        m_ui->QueueModal(SpecifyDialog([&](Specify& s) {
            shown = s.ModelList()->currentText() + QLatin1Char('|') + Row(s.Grid(), 5);
            m_ui->QueueModal(Assumptions([&](Assume& a) { frameLength = QString::number(a.m_frameLength); }));
            s.SendDlgCommand(Specify::IDC_MODIFY);
        }));
        static_cast<QPushButton*>(f->Control(MachineCtl::SpecifyModel))->click();
        QCOMPARE(shown, QStringLiteral("3 - Know e and D|Mean downtime  |3.00000"));
        QCOMPARE(frameLength, QStringLiteral("480"));
        const CMachineDocModRec& r = *e.m_children[2];
        QCOMPARE(r.m_nTimeUnit, 2);
        QCOMPARE(r.m_meanDowntime, 3.0);
        QVERIFY(std::fabs(r.m_meanBusyTime - 27) < 1e-12);
        QVERIFY(std::fabs(r.m_meanDowns - 16) < 1e-12);
        // The neighbouring record was not modified and is still in seconds: the conversion applies
        // to the record that Modify stores.
        QCOMPARE(e.m_children[1]->m_nTimeUnit, 3);
        QCOMPARE(m_ui->MessageTexts().size(), 0);
    }

    // The menu commands: pages, activities, hints, help topics.
    void commandsPagesAndHelp() {
        CMachineForm* f = NewElement(QStringLiteral("Saw"));
        CreateModel(f);
        // The second model differs from the first in its kind, 2, and in its mean downtime, 8,
        // entered through row 3 of page 0. The kind is what gives it the list text "2 - Know D and
        // N" checked below.
        CreateModel(f, [this](Assume& a) {
            auto* kind = a.GetDlgItem<QComboBox>(Assume::IDC_KIND);
            kind->setCurrentIndex(2);
            emit kind->activated(2);
            QueueValue(*m_ui, 8);
            emit a.PageGrid(0)->ButtonClicked(1, 3);
        });
        CMachineDoc* d = f->Doc();
        QVERIFY(d->OnCommand(MachineCmd::TimeFrameReport));
        QCOMPARE(m_runs[MachineActivity::TimeFrameReport], 1);
        QCOMPARE(f->m_nPage, 1);
        auto* combo = f->ControlAs<QComboBox>(MachineCtl::ModelCombo);
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(Element(f).m_nSelectedModel, 1);
        static_cast<QPushButton*>(f->Control(MachineCtl::Help))->click();
        QVERIFY(d->OnCommand(MachineCmd::ModelsOptions));
        QCOMPARE(f->m_nPage, 0);
        QVERIFY(f->OnCommand(cmd::HelpContext));
        // The topic follows the page in front: the Help button was pressed on page 1 (4100), and
        // the context help was asked for after the return to page 0 (4000).
        QCOMPARE(m_ui->HelpTopics(), (std::vector<int>{4100, 4000}));
        QCOMPARE(f->ControlAs<QListWidget>(MachineCtl::ModelList)->item(1)->text(),
                 QStringLiteral("2 - Know D and N"));

        f->GetParentFrame()->resize(760, 540);
        f->GetParentFrame()->show();
        // Lets the pending resize and show events run, so that the geometry read next belongs to
        // the new size.
        QApplication::processEvents();
        const QWidget* page = f->Page(0);
        const QRect specify = f->Control(MachineCtl::SpecifyModel)->geometry();
        // Controls are placed in units of a 340 by 240 page and scaled to its actual size, with
        // the fraction cut off. On a page 680 wide the left edge would be 208 * 680 / 340 = 416.
        QCOMPARE(specify.left(), int(208 * page->width() / 340.0));
        QCOMPARE(specify.top(), int(29 * page->height() / 240.0));
        uitest::GrabWindow(*f->GetParentFrame(), "machine-models-page.png");
        f->OnTabClick(1);
        uitest::GrabWindow(*f->GetParentFrame(), "machine-applications-page.png");
    }

    // Saved, closed and opened again: records, unit, frame and selection stay.
    void saveCloseAndReopen() {
        CMachineForm* f = NewElement(QStringLiteral("Oven"));
        CreateModel(f, [this](Assume& a) {
            a.GetDlgItem<QCheckBox>(Assume::IDC_BLOCKING)->click();
            emit a.Tabs()->tabBarClicked(1);
            QueueValue(*m_ui, 400);
            emit a.PageGrid(1)->ButtonClicked(1, 4);
            QueueValue(*m_ui, 1);
            emit a.PageGrid(1)->ButtonClicked(1, 5);
        });
        // A second visit to the model dialog that changes the time frame and creates nothing, so
        // the element still has one model afterwards.
        m_ui->QueueModal(SpecifyDialog([](Specify& s) {
            auto* frame = s.GetDlgItem<QComboBox>(Specify::IDC_FRAME);
            frame->setCurrentIndex(0);
            emit frame->activated(0);
        }));
        static_cast<QPushButton*>(f->Control(MachineCtl::SpecifyModel))->click();
        CMachineElement& e = Element(f);
        QCOMPARE(e.m_nChildCount, 1);
        QCOMPARE(e.m_children[0]->m_bBlockingStarving, 1);
        // With blocking or starving the downs follow from the parts figures instead of the full
        // shift: 400 / 9, about 44.4, where the full 480 minutes would give 48. The check comes
        // after the frame was changed, so it also shows that the stored record kept its value.
        QVERIFY(std::fabs(e.m_children[0]->m_meanDowns - 400.0 / 9) < 1e-12);
        QCOMPARE(e.m_nTimeFrame, 0);
        // Taken by value because the project is closed below. From there on the test relies on
        // this copy and on the element looked up again in the reopened document, not on e.
        const MachineModelValues before = *e.m_children[0];
        const QString path = m_dir.filePath(QStringLiteral("oven.kvp"));
        // The project has not been saved before, so the save asks for a file name; the answer has
        // to be waiting by then.
        m_ui->QueueSaveFileName(path);
        QVERIFY(f->Doc()->OnCommand(cmd::SaveProject));
        QVERIFY(f->Doc()->OnCommand(cmd::CloseProject));
        QVERIFY(OpenProjectPath(path));
        auto* back = dynamic_cast<CMachineElement*>(doc()->Element(0));
        QVERIFY(back);
        QCOMPARE(back->m_nTimeUnit, 2);
        QCOMPARE(back->m_nTimeFrame, 0);
        QCOMPARE(back->m_nSelectedModel, 0);
        QCOMPARE(back->m_children.size(), size_t(1));
        QCOMPARE(back->m_children[0]->m_meanDowns, before.m_meanDowns);
        QCOMPARE(back->m_children[0]->m_meanParts, 400.0);
        CMachineForm* g = Analyze(0);
        QVERIFY(g);
        QCOMPARE(g->ControlAs<QListWidget>(MachineCtl::ModelList)->item(0)->text(),
                 QStringLiteral("1 - Know e and D,  B and/or S"));
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    // The tests close project windows between and within cases. With Qt's default, closing the
    // last window would ask the application to quit while tests are still to run.
    app.setQuitOnLastWindowClosed(false);
    TestMachine t;
    // The return value is the number of failed tests, so the process ends with 0 only if none
    // failed.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_machine.moc"
