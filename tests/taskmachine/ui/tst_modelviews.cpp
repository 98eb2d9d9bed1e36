// The dialogs that view, delete and represent the model records of a
// task-time or machine-breakdown element, and the time-frame report, run from
// the element windows as a user runs them: deleting two of five records
// (the target stays as the user set it), deleting every record and the
// message of the next View, the parameter windows of both kinds, Arena
// representations of a task-time record (numbered as listed, one window per
// Apply) and of a machine-breakdown pair (busy-time block first), a package
// that refuses the pair, Apply without a chosen record, and the time-frame
// report with pictures of its window and of the breakdown representation;
// each dialog's Help asks for its own topic.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectElementDlg.h"
#include "app/ui/ProjectForm.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "simrep/RepResults.h"
#include "simrep/Representations.h"
#include "simrep/Simulation.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"
#include "taskmachine/ui/ActivityDoc.h"
#include "taskmachine/ui/ActivityForm.h"
#include "taskmachine/ui/MachineDlgs.h"
#include "taskmachine/ui/MachineDoc.h"
#include "taskmachine/ui/ModelViewDialogs.h"
#include "taskmachine/ui/RecordSimRepDlgs.h"
#include "taskmachine/ui/TaskTimeDlgs.h"
#include "taskmachine/ui/TimeFrameReportDlg.h"
#include "taskmachine/ui/ViewDeleteDlgs.h"
#include "tests/support/TaskMachineRecordKit.h"
#include "tests/support/UiTestKit.h"
#include "tests/taskmachine/ui/ModelElementFixture.h"

using namespace kv;

namespace {

const TaskTimeModelValues& kWeibull = testkit::kTaskTimeWeibull;
const TaskTimeModelValues& kLognormal = testkit::kTaskTimeLognormal;
const TaskTimeModelValues& kTriangular = testkit::kTaskTimeTriangular;
using testkit::MachineRecord;

// A handler that runs the steps on the dialog of type D, then Done.

void Click(QDialog& d, int id) {
    d.findChild<QRadioButton*>(QString::number(id))->click();
}

void SelectRows(CRecordViewDeleteDlg& d, std::initializer_list<int> rows) {
    for (int r : rows)
        d.ModelList()->item(r)->setSelected(true);
}

int Row(QComboBox* c, const char* text) {
    return c->findText(QString::fromUtf8(text));
}

// The table of the newest result window of a dialog.
const ReportTable* NewestTable(CResultOptionsDlg& d) {
    auto* t = qobject_cast<CTableDlg*>(d.NewestResult());
    return t ? &t->Table() : nullptr;
}

// The row whose column-2 text starts with prefix; 0 when none does.
int RowStarting(const ReportTable& t, const std::string& prefix) {
    for (int r = 1; r <= t.Rows(); ++r)
        for (int c = 1; c <= t.Cols(); ++c)
            if (t.Text(r, c).starts_with(prefix)) return r;
    return 0;
}

// A package that refuses every machine-breakdown pair for its minimums.
class MinimumsRefused : public uCSimulation {
public:
    int BuildBreakdown(const RepModelView&, const RepModelView&, const std::string&) override {
        return RepResult::BreakdownMinimumsNotZero;
    }
};
constexpr int kArena = 1;

} // namespace

class TestModelViews : public QObject, public uitest::ModelElementFixture {
    Q_OBJECT

    static QStringList ListTexts(CModelElementForm* f, int id) {
        QStringList out;
        auto* list = f->ControlAs<QListWidget>(id);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(RegisterOnce()); }
    void init() { QVERIFY(StartApplication()); }
    void cleanup() { StopApplication(); }

    // Two of five records selected, then "Delete Models": the target stays on
    // the selection, the confirmation is asked, and those two go; the
    // element's selected record (one of them) becomes the first.
    void deleteTwoOfFiveTaskTimeRecords() {
        CActivityForm* f = TaskTimeElement({kWeibull, kLognormal, kTriangular, kWeibull, kLognormal}, 3);
        QVERIFY(f);
        CActivityElement& e = *f->Doc()->m_pElement;
        for (int i = 0; i < doc()->m_nElementCount; ++i)
            doc()->Element(i)->m_bModified = 0;
        doc()->SetModifiedFlag(false);
        QVERIFY(!doc()->IsProjectModified());
        QString initial, one, two, caption;
        bool targetKept = false, listShown = false;
        int shownRows = 0;
        QStringList afterDelete;
        m_ui->QueueModal(uitest::Script<CTaskTimeViewDeleteModelsDlg>([&](CTaskTimeViewDeleteModelsDlg& d) {
            caption = d.windowTitle();
            initial = d.CountField()->text();
            QVERIFY(!d.ModelList()->isEnabled());
            QVERIFY(d.GetDlgItem<QRadioButton>(CRecordViewDeleteDlg::IDC_SHOW)->isChecked());
            QVERIFY(d.GetDlgItem<QRadioButton>(CRecordViewDeleteDlg::IDC_ACT_ALL)->isChecked());
            Click(d, CRecordViewDeleteDlg::IDC_ACT_SELECTED);
            SelectRows(d, {1});
            one = d.CountField()->text();
            SelectRows(d, {3});
            two = d.CountField()->text();
            // Show the two: a window of 3 k + 2 rows.
            d.SendDlgCommand(IDC_APPLY);
            if (const ReportTable* t = NewestTable(d)) {
                shownRows = t->Rows();
                listShown = t->Text(3, 1) == "  2 - Lognormal" && t->Text(6, 1) == "  4 - Weibull";
            }
            Click(d, CRecordViewDeleteDlg::IDC_DELETE);
            targetKept = d.GetDlgItem<QRadioButton>(CRecordViewDeleteDlg::IDC_ACT_SELECTED)->isChecked() &&
                         d.ModelList()->isEnabled() && d.m_bListEnabled == 1;
            m_ui->QueueAnswer(MsgAnswer::Ok);
            d.SendDlgCommand(IDC_APPLY);
            for (int i = 0; i < d.ModelList()->count(); ++i)
                afterDelete << d.ModelList()->item(i)->text();
        }));
        Press(f, TaskTimeCtl::ViewDeleteModels, TaskTimePage::Models);
        QCOMPARE(caption, QStringLiteral("View/Delete Model Options"));
        QCOMPARE(initial, QStringLiteral(" 0 models of 5 selected"));
        QCOMPARE(one, QStringLiteral(" 1 model of 5 selected "));
        QCOMPARE(two, QStringLiteral(" 2 models of 5 selected"));
        QCOMPARE(shownRows, 8);
        QVERIFY(listShown);
        QVERIFY(targetKept);
        QCOMPARE(m_ui->MessageTexts(), QStringList{Text(50132)});
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Warning);
        QCOMPARE(m_ui->LastMessage()->buttons, MsgButtons::OkCancel);
        QCOMPARE(afterDelete, uitest::Texts({"1 - Weibull", "2 - Triangular", "3 - Lognormal"}));
        // Three remain, in order; the selected record went, so the first is selected.
        QCOMPARE(e.m_children.size(), size_t(3));
        QCOMPARE(e.m_children[1]->m_nType, TaskTimeType::Triangular);
        QCOMPARE(e.m_nSelectedModel, 0);
        QVERIFY(doc()->IsProjectModified());
        // The window's list follows (hint 2 after the dialog).
        QCOMPARE(ListTexts(f, TaskTimeCtl::ModelList),
                 uitest::Texts({"1 - Weibull", "2 - Triangular", "3 - Lognormal"}));
    }

    // Deleting every record: Cancel first changes nothing; OK empties the list
    // and the element (selection -1); the next Apply gives 50131 and opens
    // nothing; the window shows "None" with View/Delete off.
    void deleteAllThenNothingToView() {
        CActivityForm* f = TaskTimeElement({kWeibull, kTriangular, kLognormal}, 1);
        QVERIFY(f);
        CActivityElement& e = *f->Doc()->m_pElement;
        int afterCancel = -1, afterOk = -1, windows = -1;
        QString summary;
        m_ui->QueueModal(uitest::Script<CTaskTimeViewDeleteModelsDlg>([&](CTaskTimeViewDeleteModelsDlg& d) {
            d.SendDlgCommand(IDHELP);
            Click(d, CRecordViewDeleteDlg::IDC_DELETE);
            m_ui->QueueAnswer(MsgAnswer::Cancel);
            d.SendDlgCommand(IDC_APPLY);
            afterCancel = int(e.m_children.size());
            m_ui->QueueAnswer(MsgAnswer::Ok);
            d.SendDlgCommand(IDC_APPLY);
            afterOk = int(e.m_children.size());
            summary = d.CountField()->text();
            Click(d, CRecordViewDeleteDlg::IDC_SHOW);
            d.SendDlgCommand(IDC_APPLY);
            windows = int(d.ResultWindows().size());
        }));
        Press(f, TaskTimeCtl::ViewDeleteModels, TaskTimePage::Models);
        QCOMPARE(afterCancel, 3);
        QCOMPARE(afterOk, 0);
        QCOMPARE(summary, QStringLiteral(" 0 models of 0 selected"));
        QCOMPARE(windows, 0);
        QCOMPARE(m_ui->MessageTexts(), (QStringList{Text(50132), Text(50132), Text(50131)}));
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
        QCOMPARE(e.m_nSelectedModel, -1);
        QCOMPARE(m_ui->HelpTopics(), std::vector<int>{2003});
        QCOMPARE(ListTexts(f, TaskTimeCtl::ModelList), QStringList{QStringLiteral("None")});
        QVERIFY(!f->Control(TaskTimeCtl::ViewDeleteModels)->isEnabled());
    }

    // The machine-breakdown twin: hyphenated caption, plain summaries that
    // always end in a blank, the parameter window in the element's hours per
    // day, and "Delete Models" acting on all records as the target says.
    void machineViewAndDelete() {
        CMachineForm* f = MachineElement({MachineRecord(), MachineRecord(0, 1.2, 3)});
        QVERIFY(f);
        CMachineElement& e = *f->Doc()->m_pElement;
        SetElementUnits(e, 1, 0);
        QString caption, one, two;
        QStringList firstGroup;
        int cols = 0, after = -1;
        m_ui->QueueModal(uitest::Script<CMachineViewDeleteModelsDlg>([&](CMachineViewDeleteModelsDlg& d) {
            caption = d.windowTitle();
            d.SendDlgCommand(IDHELP);
            d.SendDlgCommand(IDC_APPLY); // all records shown
            if (const ReportTable* t = NewestTable(d)) {
                cols = t->Cols();
                for (int r : {1, 3, 4, 8, 9, 12})
                    firstGroup << QStr(t->Text(r, 2));
            }
            Click(d, CRecordViewDeleteDlg::IDC_ACT_SELECTED);
            SelectRows(d, {0});
            one = d.CountField()->text();
            SelectRows(d, {1});
            two = d.CountField()->text();
            Click(d, CRecordViewDeleteDlg::IDC_ACT_ALL);
            Click(d, CRecordViewDeleteDlg::IDC_DELETE);
            m_ui->QueueAnswer(MsgAnswer::Ok);
            d.SendDlgCommand(IDC_APPLY);
            after = int(e.m_children.size());
            d.SendDlgCommand(IDC_APPLY);
        }));
        Press(f, MachineCtl::ViewDeleteModels, TaskTimePage::Models);
        QCOMPARE(caption, QStringLiteral("View/Delete-Model Options"));
        QCOMPARE(m_ui->HelpTopics(), std::vector<int>{4003});
        QCOMPARE(cols, 7);
        QCOMPARE(firstGroup, uitest::Texts({"  Model 1", "  Hours", "  1 Day", "0.10000", "24.00000",
                                            "<not applicable>"}));
        QCOMPARE(one, QStringLiteral(" 1 model of 2 selected "));
        QCOMPARE(two, QStringLiteral(" 2 models of 2 selected "));
        QCOMPARE(after, 0);
        QCOMPARE(m_ui->MessageTexts(), (QStringList{Text(50132), Text(50131)}));
        QCOMPARE(e.m_nSelectedModel, -1);
    }

    // Arena on record 1 (the element had record 2 selected): the model is
    // numbered as listed, each Apply opens a further window, the element's
    // selection follows, and Done frees the model and the representation.
    void arenaOnTheFirstTaskTimeRecord() {
        CActivityForm* f = TaskTimeElement({kWeibull, kTriangular}, 1);
        QVERIFY(f);
        CActivityElement& e = *f->Doc()->m_pElement;
        int preselected = -1, windows = 0, selectedAfterApply = -1;
        bool freed = false;
        std::string title;
        QString windowCaption;
        m_ui->QueueModal(uitest::Script<CTaskTimeSimRepOptionsDlg>([&](CTaskTimeSimRepOptionsDlg& d) {
            preselected = d.ModelList()->currentIndex();
            d.SendDlgCommand(IDHELP);
            d.SoftwareList()->setCurrentIndex(Row(d.SoftwareList(), "Arena"));
            d.ModelList()->setCurrentIndex(0);
            QVERIFY(d.OnApply());
            selectedAfterApply = e.m_nSelectedModel;
            QVERIFY(d.OnApply());
            windows = int(d.ResultWindows().size());
            if (const ReportTable* t = NewestTable(d)) {
                const int row = RowStarting(*t, "Arena Representation of Model ");
                if (row) title = t->Text(row, 2);
            }
            if (d.m_pTable) windowCaption = d.m_pTable->windowTitle();
            d.SendDlgCommand(IDC_DONE);
            freed = !d.m_pModel && !d.m_pRepresentation;
        }));
        Press(f, TaskTimeCtl::SimRepresentation, TaskTimePage::Applications);
        QCOMPARE(preselected, 1);
        QCOMPARE(m_ui->HelpTopics(), std::vector<int>{2106});
        QCOMPARE(selectedAfterApply, 0);
        QCOMPARE(windows, 2);
        QVERIFY2(title.starts_with("Arena Representation of Model 1 - "), title.c_str());
        QCOMPARE(windowCaption, QStringLiteral("Simulation-Software Representation"));
        QVERIFY(freed);
        QCOMPARE(m_ui->MessageTexts().size(), 0);
        QCOMPARE(e.m_nSelectedModel, 0);
        // Hint 3: the window's combo shows the record the dialog chose.
        QCOMPARE(f->ControlAs<QComboBox>(TaskTimeCtl::ModelCombo)->currentIndex(), 0);
    }

    // Without a package, and without a record chosen: a message each, no
    // window, the element's selection untouched.
    void applyWithoutPackageOrRecord() {
        CActivityForm* f = TaskTimeElement({kWeibull, kLognormal}, 1);
        QVERIFY(f);
        CActivityElement& e = *f->Doc()->m_pElement;
        int windows = -1;
        m_ui->QueueModal(uitest::Script<CTaskTimeSimRepOptionsDlg>([&](CTaskTimeSimRepOptionsDlg& d) {
            d.SoftwareList()->setCurrentIndex(-1);
            QVERIFY(!d.OnApply());
            d.SoftwareList()->setCurrentIndex(Row(d.SoftwareList(), "Arena"));
            d.ModelList()->setCurrentIndex(-1);
            QVERIFY(!d.OnApply());
            windows = int(d.ResultWindows().size());
        }));
        Press(f, TaskTimeCtl::SimRepresentation, TaskTimePage::Applications);
        QCOMPARE(windows, 0);
        QCOMPARE(m_ui->MessageTexts(), (QStringList{Text(50310), Text(50131)}));
        QCOMPARE(e.m_nSelectedModel, 1);
    }

    // The machine-breakdown pair with Arena: the busy-time block comes before
    // the downtime block; a package that refuses the pair for its minimums
    // shows 50315, opens nothing and still moves the element's selection.
    void machineBreakdownRepresentation() {
        CMachineForm* f = MachineElement({MachineRecord(), MachineRecord(0, 0.5, 2)});
        QVERIFY(f);
        CMachineElement& e = *f->Doc()->m_pElement;
        int busyRow = 0, downRow = 0, windowsAfterRefusal = -1;
        QString model;
        m_ui->QueueModal(uitest::Script<CMachineSimRepOptionsDlg>([&](CMachineSimRepOptionsDlg& d) {
            d.SendDlgCommand(IDHELP);
            d.SoftwareList()->setCurrentIndex(Row(d.SoftwareList(), "Arena"));
            d.ModelList()->setCurrentIndex(0);
            QVERIFY(d.OnApply());
            if (const ReportTable* t = NewestTable(d)) {
                busyRow = RowStarting(*t, "Busy-Time Distribution - ");
                downRow = RowStarting(*t, "Downtime Distribution - ");
            }
            if (d.m_pTable) {
                d.m_pTable->resize(760, 420);
                uitest::GrabWindow(*d.m_pTable, "breakdown-representation.png");
            }
            // The refusing package, on record 2.
            const ScopedRepresentationCreator refusing(
                kArena, [] { return std::unique_ptr<uCSimulation>(new MinimumsRefused); });
            d.ModelList()->setCurrentIndex(1);
            QVERIFY(!d.OnApply());
            windowsAfterRefusal = int(d.ResultWindows().size());
            model = d.m_pair.Ok() ? QStringLiteral("pair kept") : QString();
        }));
        Press(f, MachineCtl::SimRepresentation, TaskTimePage::Applications);
        QCOMPARE(m_ui->HelpTopics(), std::vector<int>{4108});
        QVERIFY(busyRow > 0);
        QVERIFY(downRow > busyRow);
        QCOMPARE(windowsAfterRefusal, 1);
        QCOMPARE(model, QStringLiteral("pair kept"));
        QCOMPARE(m_ui->MessageTexts(), QStringList{Text(50315)});
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Warning);
        QCOMPARE(e.m_nSelectedModel, 1);
    }

    // A damaged record whose busy-time mean lies below its minimum gives no
    // gamma pair: 54130 with the record's name, and no table.
    void breakdownPairThatCannotBeDerived() {
        MachineModelValues bad = MachineRecord(0, 0, 60); // minimum busy 60 above the mean 54
        CMachineForm* f = MachineElement({bad});
        QVERIFY(f);
        int windows = -1;
        m_ui->QueueModal(uitest::Script<CMachineSimRepOptionsDlg>([&](CMachineSimRepOptionsDlg& d) {
            d.SoftwareList()->setCurrentIndex(Row(d.SoftwareList(), "Arena"));
            QVERIFY(!d.OnApply());
            windows = int(d.ResultWindows().size());
        }));
        Press(f, MachineCtl::SimRepresentation, TaskTimePage::Applications);
        QCOMPARE(windows, 0);
        QCOMPARE(
            m_ui->MessageTexts(),
            QStringList{QStringLiteral("Due to numerical difficulties, it is not possible\nto perform the "
                                       "required calculations using\nmodel 1 - Know e and D.")});
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Warning);
    }

    // The time-frame report in hours per shift for a kind 0 record entered in
    // minutes: the element's unit and frame preselected, the report's rows,
    // and Apply without a record refused.
    void timeFrameReport() {
        CMachineForm* f = MachineElement({MachineRecord(), MachineRecord(1)});
        QVERIFY(f);
        QStringList unitFrame, rows;
        QString caption;
        int windowsWithoutRecord = -1;
        m_ui->QueueModal(uitest::Script<CTimeFrameReportOptionsDlg>([&](CTimeFrameReportOptionsDlg& d) {
            auto* unit = d.GetDlgItem<QComboBox>(CTimeFrameReportOptionsDlg::IDC_UNIT);
            auto* frame = d.GetDlgItem<QComboBox>(CTimeFrameReportOptionsDlg::IDC_FRAME);
            unitFrame << unit->currentText() << frame->currentText() << d.ModelList()->currentText();
            d.SendDlgCommand(IDHELP);
            unit->setCurrentIndex(1);
            QVERIFY(d.OnApply());
            auto* w = d.m_pTable.data();
            QVERIFY(w);
            caption = w->windowTitle();
            const ReportTable& t = w->Table();
            for (int r : {21, 22, 23, 25})
                rows << QStr(t.Text(r, 3) + "|" + t.Text(r, 4) + "|" + t.Text(r, 7));
            rows << QStr(t.Text(12, 3)) << QStr(t.Text(15, 7));
            // The grid shows the table.
            rows << w->Grid()->CellText(21, 4);
            w->resize(820, 620);
            uitest::GrabWindow(*w, "time-frame-report.png");
            d.ModelList()->setCurrentIndex(-1);
            QVERIFY(!d.OnApply());
            windowsWithoutRecord = int(d.ResultWindows().size());
        }));
        Press(f, MachineCtl::TimeFrameReport, TaskTimePage::Applications);
        QCOMPARE(unitFrame, uitest::Texts({"Minutes", "1 8-Hour Shift", "1 - Know e and D"}));
        QCOMPARE(caption, QStringLiteral("Time-Frame Report"));
        QCOMPARE(m_ui->HelpTopics(), std::vector<int>{4101});
        QCOMPARE(rows, uitest::Texts({"  Busy|7.20000|90.00000", "  Down|0.80000|10.00000",
                                      "  Blocked or Starved|0.00000|0.00000", "  Total|8.00000|100.00000",
                                      "Mean number of downs <calculated>", "<not applicable>", "7.20000"}));
        QCOMPARE(windowsWithoutRecord, 1);
        QCOMPARE(m_ui->MessageTexts(), QStringList{Text(50131)});
        // The report changes nothing in the element.
        QCOMPARE(f->Doc()->m_pElement->m_nTimeUnit, 2);
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestModelViews t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_modelviews.moc"
