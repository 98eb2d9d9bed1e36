// A task-time element as a user works with it from the project window: the
// new element's window, Specify -> Create -> the assumptions dialog -> Apply
// with the nested modals scripted, the lists, buttons and menu items that
// follow the models, the duplicate question after Create and Modify, a new
// model started from a triangular maximum, the page turned after a menu
// command, help topics, save / close / reopen, an element of the older
// layout, and pictures of the window and of the assumptions dialog.

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fstream>

#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectElementDlg.h"
#include "app/ui/ProjectForm.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "platform/Archive.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "taskmachine/TaskTimeRules.h"
#include "taskmachine/ui/ActivityDoc.h"
#include "taskmachine/ui/ActivityForm.h"
#include "taskmachine/ui/TaskTimeDlgs.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using Assume = CTaskTimeAssumptionsDlg;
using Specify = CTaskTimeModelDlg;

namespace {

// A handler for the assumptions dialog: its steps, then Apply.
ScriptedUiServices::ModalHandler Assumptions(std::function<void(Assume&)> steps = {}) {
    // The steps are captured by value because the handler runs later, after Assumptions() has
    // returned. A dialog of another class is answered with IDCANCEL, so a script that gets out of
    // step ends in failed checks and not in a bad cast.
    return [steps](QDialog* d) {
        auto* dlg = dynamic_cast<Assume*>(d);
        if (!dlg) return IDCANCEL;
        if (steps) steps(*dlg);
        dlg->SendDlgCommand(IDC_APPLY);
        return dlg->result();
    };
}

// A handler for the Specify/Edit dialog: its steps, then Done.
ScriptedUiServices::ModalHandler SpecifyDialog(std::function<void(Specify&)> steps) {
    // The steps run before Done is sent, so dialogs that they open are finished while this one is
    // still open. Nesting works this way: a step queues the handler for the inner dialog, then
    // sends the command that opens it.
    return [steps](QDialog* d) {
        auto* dlg = dynamic_cast<Specify*>(d);
        if (!dlg) return IDCANCEL;
        steps(*dlg);
        dlg->SendDlgCommand(IDC_DONE);
        return dlg->result();
    };
}

// click() acts as the user's click does and emits clicked(), which setChecked() alone would not.
void Family(Assume& d, int radioId) {
    d.GetDlgItem<QRadioButton>(radioId)->click();
}

// Qt emits activated() only for a user's choice, not for setCurrentIndex(), so it is emitted by
// hand. Entries count from 0: 0 to 2 are the 90th, 95th and 99th percentiles, and 3 is the
// maximum, offered only while the family is triangular.
void Percentile(Assume& d, int entry) {
    d.PercentileList()->setCurrentIndex(entry);
    emit d.PercentileList()->activated(entry);
}

// The texts keep their padding blanks, so expected lists must contain them too.
QStringList Items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, so each starts with a new
// application instance and new scripted services. Only the dialogs registered in initTestCase()
// and the temporary directory last for the whole run.
class TestTaskTime : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    // Shared by the tests and removed with this object; tests that write a project use different
    // file names in it.
    QTemporaryDir m_dir;
    std::map<int, int> m_runs; // stand-in dialogs of the activities not built here

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectDoc* doc() { return ProjectDoc(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    // New (task time, by the element dialog), then Analyze.
    CActivityForm* NewElement(const QString& name) {
        // Queued before the click, because the click opens the dialog and returns only when the
        // dialog has closed. The name is captured by value.
        m_ui->QueueModal([name](QDialog* d) {
            auto* dlg = static_cast<CProjectElementDlg*>(d);
            dlg->GetDlgItem<QLineEdit>(CProjectElementDlg::IDC_NAME)->setText(name);
            dlg->GetDlgItem<QRadioButton>(CProjectElementDlg::IDC_NO_DATA)->click();
            dlg->GetDlgItem<QRadioButton>(CProjectElementDlg::IDC_TASK_TIME)->click();
            dlg->SendDlgCommand(IDOK);
            return dlg->result();
        });
        projectForm()->Button(CProjectForm::IDC_NEW)->click();
        // The new element is the last one, so its index is the count minus one.
        return Analyze(doc()->m_nElementCount - 1);
    }
    CActivityForm* Analyze(int index) {
        // Element indexes count from 0 and grid rows from 1 here: element 0 is on row 1.
        projectForm()->Grid()->SetActiveCell(index + 1, 1);
        projectForm()->Button(CProjectForm::IDC_ANALYZE)->click();
        auto* d = dynamic_cast<CActivityDoc*>(doc()->Element(index)->m_pDocument);
        // The result is null if the element has no activity document or the document has no view.
        // Views() is tested first because front() on an empty container is undefined.
        return d && !d->Views().empty() ? qobject_cast<CActivityForm*>(d->Views().front()) : nullptr;
    }
    // The reference belongs to the open project. Once the project is closed, the element has to be
    // fetched again.
    static CActivityElement& Element(CActivityForm* f) { return *f->Doc()->m_pElement; }
    bool MenuEnabled(int id) { return app()->MainFrame()->QueryCommandState(id).IsEnabled(); }
    static bool Enabled(CActivityForm* f, int id) { return f->Control(id)->isEnabled(); }

    // Specify -> Create, the assumptions dialog with its steps and Apply, Done.
    void CreateModel(CActivityForm* f, std::function<void(Assume&)> steps = {}) {
        // Two levels of script: the outer handler queues the assumptions handler just before
        // Create needs it, and SpecifyDialog sends Done afterwards. The click below returns only
        // after both dialogs have closed, so steps may capture a test's local variables by
        // reference.
        m_ui->QueueModal(SpecifyDialog([this, steps](Specify& s) {
            m_ui->QueueModal(Assumptions(steps));
            s.SendDlgCommand(Specify::IDC_CREATE);
        }));
        static_cast<QPushButton*>(f->Control(TaskTimeCtl::SpecifyModel))->click();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        RegisterTaskTimeDialogs(TaskTimeDialogs());
    }
    void init() {
        // The scripted services exist before InitInstance() and until after ExitInstance() in
        // cleanup(), so dialogs and messages of the start and the shutdown can find them.
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        QVERIFY(app()->InitInstance());
        m_runs.clear();
        for (int code : {TaskTimeActivity::ViewDeleteModels, TaskTimeActivity::Characteristics,
                         TaskTimeActivity::SimRepresentation})
            TaskTimeDialogs().Register(code, [this, code](const TaskTimeContext& ctx) {
                ++m_runs[code];
                return ctx.element ? IDOK : IDCANCEL;
            });
    }
    void cleanup() {
        for (int code : {TaskTimeActivity::ViewDeleteModels, TaskTimeActivity::Characteristics,
                         TaskTimeActivity::SimRepresentation})
            TaskTimeDialogs().Unregister(code);
        app()->ExitInstance();
        m_ui.reset();
    }

    // The new element's window: page 0, "None" in both lists, only Specify
    // offered; the first model, made through both dialogs, turns on every
    // button and menu item.
    void specifyTheFirstModel() {
        CActivityForm* f = NewElement(QStringLiteral("Assembly"));
        QVERIFY(f);
        QCOMPARE(f->GetParentFrame()->windowTitle(), QStringLiteral("Task-Time Models - Assembly"));
        QCOMPARE(f->ControlAs<QGroupBox>(TaskTimeCtl::ModelsFrame)->title(), QStringLiteral("  Model Setup"));
        QCOMPARE(f->m_nPage, 0);
        auto* list = f->ControlAs<QListWidget>(TaskTimeCtl::ModelList);
        auto* combo = f->ControlAs<QComboBox>(TaskTimeCtl::ModelCombo);
        QCOMPARE(list->item(0)->text(), QStringLiteral("None"));
        QCOMPARE(combo->currentText(), QStringLiteral("None"));
        QVERIFY(Enabled(f, TaskTimeCtl::SpecifyModel));
        QVERIFY(!Enabled(f, TaskTimeCtl::ViewDeleteModels));
        // This button is on page 1, so on page 0 it is hidden, whatever its enabled state. Both
        // states are checked again after the page is turned.
        QVERIFY(!f->Control(TaskTimeCtl::Characteristics)->isVisible());
        QVERIFY(MenuEnabled(TaskTimeCmd::SpecifyModel));
        for (int id :
             {TaskTimeCmd::ViewDeleteModels, TaskTimeCmd::Characteristics, TaskTimeCmd::SimRepresentation})
            QVERIFY(!MenuEnabled(id));
        f->OnTabClick(TaskTimePage::Applications);
        QVERIFY(f->Control(TaskTimeCtl::Characteristics)->isVisible());
        QVERIFY(!Enabled(f, TaskTimeCtl::Characteristics));
        QVERIFY(!Enabled(f, TaskTimeCtl::SimRepresentation));
        QVERIFY(!f->Control(TaskTimeCtl::SpecifyModel)->isVisible());
        f->OnTabClick(TaskTimePage::Models);

        // Specify: 281 without models, then Create -> 255.
        bool noneState = false, enterKept = false, boundsSeen = false, firstShown = false;
        // The findings are stored in flags and checked after the click. A failing QVERIFY inside a
        // lambda returns from that lambda only, and the dialogs and the test would go on.
        m_ui->QueueModal(SpecifyDialog([&](Specify& s) {
            noneState = s.ModelList()->currentText() == QStringLiteral("None") &&
                        !s.ModelList()->isEnabled() &&
                        !s.GetDlgItem<QPushButton>(Specify::IDC_MODIFY)->isEnabled() &&
                        s.Grid()->CellText(2, 3) == QStringLiteral(" ");
            m_ui->QueueModal(Assumptions([&](Assume& a) {
                QVERIFY(a.GetDlgItem<QRadioButton>(Assume::IDC_WEIBULL)->isChecked());
                QCOMPARE(Items(a.PercentileList()),
                         uitest::Texts({" 90th        ", " 95th        ", " 99th        "}));
                QCOMPARE(a.Grid()->CellText(4, Assume::kLabelCol), QStringLiteral("90th percentile  "));
                // Enter does not accept: scale and shape are not derived yet.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                // sendEvent() delivers the key before it returns, so the next line already sees
                // its effect. A result of 0 together with a shape of 0 means that the dialog was
                // neither accepted nor asked to derive the model.
                QApplication::sendEvent(&a, &enter);
                enterKept = a.result() == 0 && a.m_values.m_shape == 0.0;
                // Each value lies strictly between its neighbours; Cancel keeps it.
                struct Row {
                    int row;
                    double lower, upper, value;
                };
                // Set to true only here, so it stays false if the assumptions dialog never opens.
                // In the loop, one wrong bound turns it false for good.
                boundsSeen = true;
                // With the starting values 0, 300 and 1000, the most likely value on row 3 must
                // lie between 0 and 1000. The outer rows have a neighbour on one side only and get
                // 1.1e99 or -1.1e99 on the other. Cancel leaves each value alone, so row 4 still
                // finds 300 as its lower bound.
                for (Row r : {Row{2, -1.1e99, 300, 0}, Row{3, 0, 1000, 300}, Row{4, 300, 1.1e99, 1000}}) {
                    m_ui->QueueModal([&, r](QDialog* d) {
                        auto* v = static_cast<CEnterValueDlg*>(d);
                        boundsSeen = boundsSeen && v->m_lower == r.lower && v->m_upper == r.upper &&
                                     v->m_bLowerStrict && v->m_bUpperStrict && v->m_value == r.value;
                        return IDCANCEL;
                    });
                    // The signal takes the column first and then the row, the reverse of
                    // CellText() and SetCellText().
                    emit a.Grid()->ButtonClicked(Assume::kButtonCol, r.row);
                }
                QCOMPARE(a.m_values.m_mostLikely, 300.0);
            }));
            s.SendDlgCommand(Specify::IDC_CREATE);
            // Checked while the Specify dialog is still open: its list and its Modify button must
            // follow the new model at once, not only when the dialog is opened again.
            firstShown = s.ModelList()->currentText() == QStringLiteral("1 - Weibull") &&
                         s.ModelList()->isEnabled() &&
                         s.GetDlgItem<QPushButton>(Specify::IDC_MODIFY)->isEnabled();
        }));
        static_cast<QPushButton*>(f->Control(TaskTimeCtl::SpecifyModel))->click();
        QVERIFY(noneState);
        QVERIFY(enterKept);
        QVERIFY(boundsSeen);
        QVERIFY(firstShown);
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        // One dialog for the new element, one Specify dialog, one assumptions dialog and three for
        // entering values: 1 + 1 + 1 + 3 = 6.
        QCOMPARE(m_ui->ModalDialogs().size(), 6);

        CActivityElement& e = Element(f);
        QCOMPARE(e.m_nChildCount, 1);
        // Type 0 is Weibull, here with minimum 0, mode 300 and 90th percentile 1000. By the usual
        // formulas, shape 1.55167 gives the scale 1000 / (ln 10)^(1/1.55167), about 584.2, and the
        // mode 584.2 * (0.55167/1.55167)^(1/1.55167), which is about 300 again.
        QCOMPARE(e.m_children[0]->m_nType, 0);
        // The shape that gives back the most likely value 300: 1.5516704096678282
        // (mpmath, tests/taskmachine/make_task_time_oracles.py).
        QCOMPARE(std::round(e.m_children[0]->m_shape * 1e6) / 1e6, 1.55167);
        QCOMPARE(list->item(0)->text(), QStringLiteral("1 - Weibull"));
        // The stored index counts from 0, while the number in the list text counts from 1: index 0
        // is "1 - Weibull".
        QCOMPARE(e.m_nSelectedModel, 0);
        QVERIFY(Enabled(f, TaskTimeCtl::ViewDeleteModels));
        for (int id :
             {TaskTimeCmd::ViewDeleteModels, TaskTimeCmd::Characteristics, TaskTimeCmd::SimRepresentation})
            QVERIFY(MenuEnabled(id));
        f->OnTabClick(TaskTimePage::Applications);
        QVERIFY(Enabled(f, TaskTimeCtl::Characteristics));
        QVERIFY(Enabled(f, TaskTimeCtl::SimRepresentation));
        QCOMPARE(combo->currentText(), QStringLiteral("1 - Weibull"));
        QVERIFY(doc()->IsProjectModified());
    }

    // Apply takes the family, the percentile and the three values through
    // the exchange: values the grid shows rounded come back whole, and a
    // family and percentile chosen are those the model is derived for.
    void applyTakesTheShownValuesWhole() {
        TaskTimeModelValues v;
        v.m_nType = TaskTimeType::Weibull;
        // More decimals than the five the grid shows for an entered value such as 1,200.00000, so
        // a value read back from rounded text would differ.
        v.m_minimum = 12.345678912;
        v.m_mostLikely = 300.123456789;
        v.m_percentileValue = 1000.987654321;
        v.m_percentileProb = 0.9;
        Assume dlg;
        dlg.SetValues(v);
        QString shown;
        m_ui->QueueModal(Assumptions([&](Assume& a) {
            shown = a.Grid()->CellText(Assume::kFirstRow + AssumptionRow::MostLikely, Assume::kValueCol);
            Family(a, Assume::IDC_LOGNORMAL);
            Percentile(a, 1);
        }));
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(shown, QStringLiteral("300.123456789"));
        const TaskTimeModelValues got = dlg.GetValues();
        // QCOMPARE compares doubles with a small relative tolerance, about one part in 10^12. A
        // loss by rounding to five decimals is far larger and would still be found.
        QCOMPARE(got.m_minimum, 12.345678912);
        QCOMPARE(got.m_mostLikely, 300.123456789);
        QCOMPARE(got.m_percentileValue, 1000.987654321);
        QCOMPARE(got.m_nType, TaskTimeType::Lognormal);
        // Entry 1 of the list is the 95th percentile; the dialog was opened with 0.9.
        QCOMPARE(got.m_percentileProb, 0.95);
        // The test set neither scale nor shape, so positive values must come from the derivation
        // in Apply.
        QVERIFY(got.m_scale > 0.0 && got.m_shape > 0.0);
    }

    // A family or percentile chosen after a value was entered through its
    // row's button: the row keeps showing the value, the percentile row's
    // label follows the choice, and Apply derives the model from the value.
    void choicesKeepAnEnteredValue() {
        Assume dlg;
        QStringList seen;
        m_ui->QueueModal(Assumptions([&](Assume& a) {
            m_ui->QueueModal([](QDialog* d) {
                auto* v = static_cast<CEnterValueDlg*>(d);
                // Row 6 takes the number in three cells: mantissa, marker and exponent. "1.2", "e"
                // and "3" give 1.2 * 10^3 = 1200.
                v->Grid()->SetCellText(6, 4, QStringLiteral("1.2"));
                v->Grid()->SetCellText(6, 5, QStringLiteral("e"));
                v->Grid()->SetCellText(6, 6, QStringLiteral("3"));
                // The buttons are found by object name, which is the command number as text: "1"
                // accepts.
                v->findChild<QPushButton*>(QStringLiteral("1"))->click();
                return v->result();
            });
            emit a.Grid()->ButtonClicked(Assume::kButtonCol, 4);
            // Joins label and value of the percentile row, so each later comparison covers both
            // what must change and what must stay.
            auto row = [&a] {
                return a.Grid()->CellText(4, Assume::kLabelCol) + QLatin1Char('|') +
                       a.Grid()->CellText(4, Assume::kValueCol);
            };
            seen << row();
            Family(a, Assume::IDC_TRIANGULAR);
            seen << row();
            // Entry 3 exists only for the triangular family, so the family has to be chosen first.
            Percentile(a, 3);
            seen << row();
        }));
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(seen, (QStringList{QStringLiteral("90th percentile  |1,200.00000"),
                                    QStringLiteral("90th percentile  |1,200.00000"),
                                    QStringLiteral("100th percentile  |1,200.00000")}));
        QCOMPARE(dlg.GetValues().m_percentileValue, 1200.0);
        // At the 100th percentile the entered value is itself the maximum, and the triangular
        // model keeps its maximum in the scale. No other solution is needed: 1200 goes in and 1200
        // comes out.
        QCOMPARE(dlg.GetValues().m_scale, 1200.0); // the triangular maximum
    }

    // Triangular with "100th (max.) ": the maximum is the percentile value.
    // A new model then starts from model 1's probability as a Weibull model,
    // which has no maximum: 0.99, not a record of NaN.
    void newModelAfterATriangularMaximum() {
        CActivityForm* f = NewElement(QStringLiteral("Drilling"));
        QStringList entries;
        CreateModel(f, [&](Assume& a) {
            Family(a, Assume::IDC_TRIANGULAR);
            entries = Items(a.PercentileList());
            Percentile(a, 3);
            QCOMPARE(a.Grid()->CellText(4, Assume::kLabelCol), QStringLiteral("100th percentile  "));
            uitest::SaveDialogPicture(a, "tasktime-assumptions-triangular.png");
            // Weibull lowers the probability; triangular again keeps it.
            Family(a, Assume::IDC_WEIBULL);
            // The Weibull list ends at the 99th percentile, so the chosen entry 3 no longer exists
            // and the choice falls back to the last one left.
            QCOMPARE(a.PercentileList()->currentText(), QStringLiteral(" 99th        "));
            Family(a, Assume::IDC_TRIANGULAR);
            Percentile(a, 3);
        });
        QCOMPARE(entries,
                 uitest::Texts({" 90th        ", " 95th        ", " 99th        ", "100th (max.) "}));
        CActivityElement& e = Element(f);
        QCOMPARE(e.m_nChildCount, 1);
        // The percentile value was left at its starting 1000, and at probability 1 that is the
        // maximum.
        QCOMPARE(e.m_children[0]->m_scale, 1000.0);
        QCOMPARE(e.m_children[0]->m_percentileProb, 1.0);

        QString shown;
        bool weibull = false;
        CreateModel(f, [&](Assume& a) {
            shown = a.PercentileList()->currentText();
            weibull = a.GetDlgItem<QRadioButton>(Assume::IDC_WEIBULL)->isChecked();
        });
        QCOMPARE(shown, QStringLiteral(" 99th        "));
        QVERIFY(weibull);
        QCOMPARE(e.m_nChildCount, 2);
        const CActivityDocModRec& r = *e.m_children[1];
        // A Weibull percentile is minimum + scale * (-ln(1 - p))^(1/shape), which is infinite at p
        // = 1. The probability 1.0 taken over from model 1 therefore has to be lowered before
        // anything is derived from it.
        QCOMPARE(r.m_percentileProb, 0.99);
        QVERIFY(std::isfinite(r.m_scale) && std::isfinite(r.m_shape));
        // The second model differs from the first in family and probability, so the duplicate
        // question must not appear either.
        QCOMPARE(m_ui->MessageTexts().size(), 0);
    }

    // The duplicate question: No after Create removes the new model; No after
    // Modify gives the model its earlier values back (it is not deleted).
    void duplicateQuestionAfterCreateAndModify() {
        CActivityForm* f = NewElement(QStringLiteral("Welding"));
        CreateModel(f);                                                      // 1 - Weibull
        // Another family makes the model different from model 1, so no question is expected and no
        // answer is queued.
        CreateModel(f, [](Assume& a) { Family(a, Assume::IDC_LOGNORMAL); }); // 2 - Lognormal
        CActivityElement& e = Element(f);
        QCOMPARE(e.m_nChildCount, 2);
        // A copy by value, because Modify works on the record in the element; a reference would
        // change with it and the comparison below would prove nothing.
        const TaskTimeModelValues lognormal = *e.m_children[1];

        // Create from model 1 as it is: a copy; No takes it away again.
        m_ui->QueueAnswer(MsgAnswer::No);
        QString listAfter;
        m_ui->QueueModal(SpecifyDialog([&](Specify& s) {
            s.ModelList()->setCurrentIndex(0);
            emit s.ModelList()->activated(0);
            // Without steps, Apply takes over what Create copied from model 1, and that is what
            // raises the duplicate question.
            m_ui->QueueModal(Assumptions());
            s.SendDlgCommand(Specify::IDC_CREATE);
            listAfter = Items(s.ModelList()).join(QLatin1Char('|'));
        }));
        static_cast<QPushButton*>(f->Control(TaskTimeCtl::SpecifyModel))->click();
        QCOMPARE(
            m_ui->LastMessage()->text,
            QStringLiteral("The assumptions for this model are the same as in model 1.  Do you want to save "
                           "this model?"));
        QCOMPARE(m_ui->LastMessage()->buttons, MsgButtons::YesNo);
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::None);
        QCOMPARE(listAfter, QStringLiteral("1 - Weibull|2 - Lognormal"));
        QCOMPARE(e.m_nChildCount, 2);

        // Modify model 2 into a copy of model 1; No restores the lognormal model.
        m_ui->QueueAnswer(MsgAnswer::No);
        m_ui->QueueModal(SpecifyDialog([&](Specify& s) {
            s.ModelList()->setCurrentIndex(1);
            emit s.ModelList()->activated(1);
            m_ui->QueueModal(Assumptions([](Assume& a) { Family(a, Assume::IDC_WEIBULL); }));
            s.SendDlgCommand(Specify::IDC_MODIFY);
            listAfter = Items(s.ModelList()).join(QLatin1Char('|'));
        }));
        static_cast<QPushButton*>(f->Control(TaskTimeCtl::SpecifyModel))->click();
        // The count runs from the start of the test: one question after Create and one after
        // Modify.
        QCOMPARE(m_ui->MessageTexts().size(), 2);
        QCOMPARE(listAfter, QStringLiteral("1 - Weibull|2 - Lognormal"));
        QCOMPARE(e.m_nChildCount, 2);
        // Type 1 is lognormal. Type, scale and shape are checked together, because restoring only
        // the family would leave the Weibull parameters in the record.
        QCOMPARE(e.m_children[1]->m_nType, 1);
        QCOMPARE(e.m_children[1]->m_scale, lognormal.m_scale);
        QCOMPARE(e.m_children[1]->m_shape, lognormal.m_shape);

        // Yes keeps the copy.
        m_ui->QueueAnswer(MsgAnswer::Yes);
        CreateModel(f);
        // The two models from the start plus the copy that was kept.
        QCOMPARE(e.m_nChildCount, 3);
        QCOMPARE(f->ControlAs<QListWidget>(TaskTimeCtl::ModelList)->count(), 3);
    }

    // A command of the Applications menu from page 0: the dialog runs, then
    // the window turns to page 1; the hints after 11 and 12; help by page;
    // the combo box chooses the current model.
    void applicationsCommandsTurnThePage() {
        CActivityForm* f = NewElement(QStringLiteral("Painting"));
        CreateModel(f);
        CreateModel(f, [](Assume& a) { Family(a, Assume::IDC_TRIANGULAR); });
        CActivityDoc* d = f->Doc();
        QCOMPARE(f->m_nPage, 0);
        // Sent to the document, as from the menu, and not by the button, which is on the page that
        // is not showing.
        QVERIFY(d->OnCommand(TaskTimeCmd::Characteristics));
        QCOMPARE(m_runs[TaskTimeActivity::Characteristics], 1);
        QCOMPARE(d->m_nActivity, TaskTimeActivity::Characteristics);
        QCOMPARE(f->m_nPage, 1);
        QCOMPARE(f->Tabs()->currentIndex(), 1);
        // -1 means that no page turn is left waiting.
        QCOMPARE(f->m_nPendingPage, -1);

        auto* combo = f->ControlAs<QComboBox>(TaskTimeCtl::ModelCombo);
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(Element(f).m_nSelectedModel, 1);
        QCOMPARE(f->ControlAs<QListWidget>(TaskTimeCtl::ModelList)->currentRow(),
                 0); // rebuilt only by hint 2

        static_cast<QPushButton*>(f->Control(TaskTimeCtl::SimRepresentation))->click();
        QCOMPARE(m_runs[TaskTimeActivity::SimRepresentation], 1);
        // The combo box still shows the second model after the dialog, so refreshing the page does
        // not fall back to the first.
        QCOMPARE(combo->currentIndex(), 1);

        static_cast<QPushButton*>(f->Control(TaskTimeCtl::Help))->click();
        QVERIFY(d->OnCommand(TaskTimeCmd::ModelsOptions));
        QCOMPARE(f->m_nPage, 0);
        QVERIFY(f->OnCommand(cmd::HelpContext));
        // The Help button was pressed on page 1 and gives 2100; the help command came after the
        // turn to page 0 and gives 2000.
        QCOMPARE(m_ui->HelpTopics(), (std::vector<int>{2100, 2000}));

        // View/Delete from page 1 turns back to page 0 afterwards.
        f->OnTabClick(1);
        QVERIFY(d->OnCommand(TaskTimeCmd::ViewDeleteModels));
        QCOMPARE(m_runs[TaskTimeActivity::ViewDeleteModels], 1);
        QCOMPARE(f->m_nPage, 0);
        // The list still stood on row 0 after the choice in the combo box. Now it has been rebuilt
        // and follows the selected model, index 1.
        QCOMPARE(f->ControlAs<QListWidget>(TaskTimeCtl::ModelList)->currentRow(), 1);

        // Pictures of both pages with two models.
        f->GetParentFrame()->resize(760, 540);
        f->GetParentFrame()->show();
        // Lets the resize and show events take effect, so the sizes read below are the final ones.
        QApplication::processEvents();
        // Placed by its layout string "208 026 100 014" in the 340 by 240 page.
        const QWidget* page = f->Page(0);
        const QRect specify = f->Control(TaskTimeCtl::SpecifyModel)->geometry();
        // Each number is scaled and cut to an integer separately. On a page 700 wide, left is 208
        // * 700 / 340 = 428.2, so 428, and width is 100 * 700 / 340 = 205.9, so 205.
        QCOMPARE(specify.left(), int(208 * page->width() / 340.0));
        QCOMPARE(specify.top(), int(26 * page->height() / 240.0));
        QCOMPARE(specify.width(), int(100 * page->width() / 340.0));
        uitest::GrabWindow(*f->GetParentFrame(), "tasktime-models-page.png");
        f->OnTabClick(1);
        uitest::GrabWindow(*f->GetParentFrame(), "tasktime-applications-page.png");
    }

    // Saved, closed and opened again: the records and the current model stay.
    void saveCloseAndReopen() {
        CActivityForm* f = NewElement(QStringLiteral("Packing"));
        CreateModel(f, [this](Assume& a) {
            Family(a, Assume::IDC_LOGNORMAL);
            // A percentile value at the mode is refused; 1.2e3 is taken.
            for (auto [mantissa, marker, exponent] :
                 {std::tuple{"300", " ", " "}, std::tuple{"1.2", "e", "3"}}) {
                // The first round enters 300, which equals the most likely value. The lower bound
                // is strict, so it is refused with a message. The second round enters 1.2e3 =
                // 1200, which is taken.
                m_ui->QueueModal([mantissa, marker, exponent](QDialog* d) {
                    auto* v = static_cast<CEnterValueDlg*>(d);
                    v->Grid()->SetCellText(6, 4, QString::fromUtf8(mantissa));
                    v->Grid()->SetCellText(6, 5, QString::fromUtf8(marker));
                    v->Grid()->SetCellText(6, 6, QString::fromUtf8(exponent));
                    v->findChild<QPushButton*>(QStringLiteral("1"))->click();
                    // A refused value leaves the dialog open, so it is cancelled with button "2";
                    // the next round opens a new one.
                    if (v->result() != IDOK) v->findChild<QPushButton*>(QStringLiteral("2"))->click();
                    return v->result();
                });
                emit a.Grid()->ButtonClicked(Assume::kButtonCol, 4);
            }
            QCOMPARE(m_ui->MessageTexts().size(), 1);
            QCOMPARE(a.m_values.m_percentileValue, 1200.0);
            QCOMPARE(a.Grid()->CellText(4, Assume::kValueCol), QStringLiteral("1,200.00000"));
        });
        QCOMPARE(Element(f).m_children[0]->m_percentileValue, 1200.0);
        CreateModel(f, [](Assume& a) {
            Family(a, Assume::IDC_TRIANGULAR);
            Percentile(a, 1);
        });
        f->OnTabClick(1);
        auto* combo = f->ControlAs<QComboBox>(TaskTimeCtl::ModelCombo);
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        // Copies by value, because the records go away with the project when it is closed below.
        std::vector<TaskTimeModelValues> before;
        for (const auto& r : Element(f).m_children)
            before.push_back(*r);
        const QString path = m_dir.filePath(QStringLiteral("packing.kvp"));
        // The project has not been saved before, so saving asks for a file name, and this is the
        // answer.
        m_ui->QueueSaveFileName(path);
        QVERIFY(f->Doc()->OnCommand(cmd::SaveProject));
        // Checked before closing: a project still marked as modified could bring up a question
        // that has no scripted answer.
        QVERIFY(!doc()->IsProjectModified());
        QVERIFY(f->Doc()->OnCommand(cmd::CloseProject));
        QVERIFY(OpenProjectPath(path));
        auto* e = dynamic_cast<CActivityElement*>(doc()->Element(0));
        QVERIFY(e);
        QCOMPARE(e->m_nSelectedModel, 1);
        // QCOMPARE leaves the test function on failure, so the loop below cannot index past the
        // reopened records.
        QCOMPARE(e->m_children.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            QCOMPARE(e->m_children[i]->m_nType, before[i].m_nType);
            QCOMPARE(e->m_children[i]->m_percentileProb, before[i].m_percentileProb);
            QCOMPARE(e->m_children[i]->m_scale, before[i].m_scale);
            QCOMPARE(e->m_children[i]->m_shape, before[i].m_shape);
        }
        // The old window f belonged to the closed project, so the window is opened anew and f is
        // not used again.
        CActivityForm* g = Analyze(0);
        QVERIFY(g);
        g->OnTabClick(1);
        QCOMPARE(g->ControlAs<QComboBox>(TaskTimeCtl::ModelCombo)->currentText(),
                 QStringLiteral("2 - Triangular"));
    }

    // An element of the older layout: message 396 once, with its name, and
    // its window lists the converted triangular model.
    void olderLayoutIsToldOnce() {
        Archive rec;
        rec.WriteString("Kestrovan_Activity_Element_4.10");
        for (int w : {0, ElementType::TaskTime, 2})
            rec.WriteWord(uint16_t(w));
        rec.WriteString("Sanding");
        rec.WriteString("old");
        // Each model is a type word followed by four doubles. The first is a triangular one from 3
        // to 12 with mode 5, the one checked after opening.
        for (auto [type, lo, hi, mode] : {std::tuple{1, 3.0, 12.0, 5.0}, std::tuple{4, 1.0, 2.0, 1.5}}) {
            rec.WriteWord(uint16_t(type));
            for (double v : {lo, hi, mode, -1.0})
                rec.WriteDouble(v);
        }
        rec.WriteWord(1);
        // The element is written to its own archive first, because the project file stores the
        // element's length in front of its bytes, and the length is known only when the element is
        // complete.
        Archive file;
        file.WriteString(kProjectFileKey);
        file.WriteDword(kProjectFileVersion);
        file.WriteDword(1);
        file.WriteWord(ElementType::TaskTime);
        file.WriteDword(uint32_t(rec.Bytes().size()));
        file.WriteBytes(rec.Bytes().data(), rec.Bytes().size());
        const QString p = m_dir.filePath(QStringLiteral("sanding.kvp"));
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is opened as a project.
        std::ofstream(p.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.Bytes().data()), std::streamsize(file.Bytes().size()));
        QVERIFY(OpenProjectPath(p));
        QCOMPARE(m_ui->MessageTexts().size(), 1);
        QVERIFY(
            m_ui->MessageTexts()[0].startsWith(QStringLiteral("The Task-Time Models element \"Sanding\"")));
        CActivityForm* f = Analyze(0);
        QVERIFY(f);
        QCOMPARE(f->ControlAs<QListWidget>(TaskTimeCtl::ModelList)->item(0)->text(),
                 QStringLiteral("1 - Triangular"));
        // The old record's upper limit 12 becomes the scale, which holds the maximum of a
        // triangular model.
        QCOMPARE(Element(f).m_children[0]->m_scale, 12.0);
        // Opening the window must not repeat the message, so the count stays at one.
        QCOMPARE(m_ui->MessageTexts().size(), 1);

        // Renamed in the project window: the title follows (hint 100).
        m_ui->QueueModal([](QDialog* d) {
            auto* dlg = static_cast<CProjectElementDlg*>(d);
            dlg->GetDlgItem<QLineEdit>(CProjectElementDlg::IDC_NAME)
                ->setText(QStringLiteral("Sanding, fine"));
            dlg->SendDlgCommand(IDOK);
            return dlg->result();
        });
        // The argument counts from 1, so this is element 0. The window f stays open during the
        // change, and its title has to change without a new Analyze.
        projectForm()->EditElement(1);
        QCOMPARE(f->GetParentFrame()->windowTitle(), QStringLiteral("Task-Time Models - Sanding, fine"));
    }
};

int main(int argc, char** argv) {
    // The tests reach the application through CKvanApp::Instance(), so main() creates that class
    // itself and does not use QTEST_MAIN. It is declared before the test object and therefore
    // outlives it.
    CKvanApp app(argc, argv);
    // Tests close their windows in between. Without this, Qt would ask the application to quit
    // when the last one closes.
    app.setQuitOnLastWindowClosed(false);
    TestTaskTime t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tasktime.moc"
