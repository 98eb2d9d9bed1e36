// Viewing and modifying a data set from the data-analysis window: the
// two-block listing, transformations that change nothing or only the kind,
// a subset of integer data, the transformation and subset dialogs' own
// refusals, and the "<subset>" data set after save and reopen.

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

#include "app/DataAnalysisRules.h"
#include "app/DataValues.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/DataFile.h"
#include "datatools/ui/DataToolDialogs.h"
#include "datatools/ui/ViewModifyDataDlgs.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// Casts the dialog handed to a queued step to the type the step expects. A null or different
// dialog gives a warning naming its class and a null result, so the callers below test for null
// and answer IDCANCEL instead of working on the wrong dialog.
template <typename T> T* As(QDialog* d) {
    auto* t = qobject_cast<T*>(d);
    if (!t) qWarning("unexpected dialog %s", d ? d->metaObject()->className() : "null");
    return t;
}

// Thirteen whole numbers, 1 to 12 with 4 twice, in mixed order, so that sorted position, position
// of entry and value select different subsets. A lower bound of position 5 leaves 9 values, while
// a lower bound of value 3 drops 2 and 1 and leaves 11.
const std::vector<double> kCounts = {4, 7, 2, 9, 4, 12, 5, 3, 8, 6, 11, 10, 1};

} // namespace

// Each test opens a data element with Open and drives its dialogs through m_ui. A modal dialog
// runs inside the call that opens it, so the steps that act in it are queued before that call;
// nested dialogs queue theirs from within the outer dialog's steps. Data, models and saved state
// are checked after RunViewModify returns. A failed QVERIFY or QCOMPARE leaves only the function
// or lambda it stands in, so the code around it still runs on.
class TestViewModify : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;

    // Asks for the current project document at each call, so the test that reopens a project gets
    // the reopened one.
    CProjectDoc* doc() { return ProjectDoc(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(CKvanApp::Instance()->m_pProjectForm); }

    // A data element with the values (and models), opened in its window.
    CDataFullDoc* Open(const char* name, const std::vector<double>& data, int models = 0) {
        // The sample and models are put into the element before its window is opened below, so the
        // window starts with the complete data set.
        auto* e =
            static_cast<CDataFullElement*>(projectForm()->CreateElement(ElementType::DataAnalysis, name, ""));
        e->m_pSample = std::make_unique<uCSample>(data.data(), static_cast<int>(data.size()));
        e->m_pSample->m_strName = "typed";
        // Kinds alternate from index 0: two models give one Exponential, then one Normal.
        for (int i = 0; i < models; ++i)
            e->AddModel(CreateModel(i % 2 ? FamilyCode::Normal : FamilyCode::Exponential));
        // The new element is the last one, so its grid row equals the element count.
        // AnalyzeElement takes no argument and works on the active cell, which therefore has to be
        // set first.
        projectForm()->Grid()->SetActiveCell(doc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        // Null when the element has no document of this type; callers use the pointer as their
        // handle on the window.
        return dynamic_cast<CDataFullDoc*>(e->m_pDocument);
    }

    // Runs View/Modify Data from the window's menu; `steps` act in the dialog.
    void RunViewModify(CDataFullDoc* d, const std::function<void(CViewModifyDataDlg&)>& steps) {
        // The steps are captured by value, so the queued function holds its own copy. It runs
        // during OnCommand below, which is why the steps may refer to locals of the test.
        m_ui->QueueModal([steps](QDialog* q) {
            auto* dlg = As<CViewModifyDataDlg>(q);
            // The cast makes this an int like the other return, as a lambda with a deduced return
            // type needs.
            if (!dlg) return int(IDCANCEL);
            steps(*dlg);
            // Done is sent after the steps whatever they did, so steps must not close the dialog
            // themselves.
            dlg->SendDlgCommand(IDC_DONE);
            return dlg->result();
        });
        QVERIFY(d->OnCommand(DataCmd::ViewModifyData));
    }

    // Queues the answer to the next real value entry.
    void QueueValue(const QString& text) {
        // Has to be queued before the action that asks for the value. With several entries in one
        // test, each is queued right before its own use.
        m_ui->QueueModal([text](QDialog* q) {
            auto* v = As<CEnterValueDlg>(q);
            if (!v) return int(IDCANCEL);
            v->Grid()->SetCellText(6, 4, text);
            // The two cells after the value are set to a blank, the same form in which the subset
            // grids show a plain value: "7.00000", " ", " ".
            v->Grid()->SetCellText(6, 5, QStringLiteral(" "));
            v->Grid()->SetCellText(6, 6, QStringLiteral(" "));
            v->SendDlgCommand(IDOK);
            // OK is reported only if the dialog accepted the entry; an entry it refuses counts as
            // cancelled, so the run does not wait for a second try.
            return v->result() == IDOK ? IDOK : int(IDCANCEL);
        });
    }
    // The whole-number counterpart of QueueValue, for the entry dialog that integer data and
    // positions use. It expects another dialog class, so the two helpers cannot stand in for each
    // other.
    void QueueWhole(int value) {
        m_ui->QueueModal([value](QDialog* q) {
            auto* v = As<CEnterIntegerDlg>(q);
            if (!v) return int(IDCANCEL);
            v->Grid()->SetCellText(6, 4, QString::number(value));
            v->SendDlgCommand(IDOK);
            return v->result() == IDOK ? IDOK : int(IDCANCEL);
        });
    }
    // Runs the transformation dialog from the view/modify dialog.
    // The run ends with OK when the steps pressed it, else as cancelled.
    void Transform(CViewModifyDataDlg& dlg, const std::function<void(CTransformationDlg&)>& steps) {
        // Modify Data comes first because the choices under it are out of reach while View Data is
        // selected.
        dlg.GetDlgItem<QRadioButton>(CViewModifyDataDlg::IDC_MODIFY_DATA)->click();
        dlg.GetDlgItem<QRadioButton>(CViewModifyDataDlg::IDC_TRANSFORM)->click();
        m_ui->QueueModal([steps](QDialog* q) {
            auto* t = As<CTransformationDlg>(q);
            if (!t) return int(IDCANCEL);
            steps(*t);
            // Steps that never send OK, or whose OK is refused, end here as cancelled.
            return t->result() == IDOK ? IDOK : int(IDCANCEL);
        });
        // Apply opens the transformation dialog and returns once it is finished, so callers can
        // check the result kind right after Transform.
        dlg.SendDlgCommand(IDC_APPLY);
    }

private slots:
    void init() {
        // The scripted services exist before InitInstance and, in cleanup, until after
        // ExitInstance, so they are there for whatever the application does at start and end.
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*CKvanApp::Instance());
        RegisterDataToolDialogs(ActivityDialogs());
        // Started afresh for each test and ended in cleanup, so an element made by one test is not
        // in the project of the next.
        QVERIFY(CKvanApp::Instance()->InitInstance());
    }
    void cleanup() {
        CKvanApp::Instance()->ExitInstance();
        m_ui.reset();
    }

    // Seven values: rows 3 to 6, values 1 to 4 on the left, 5 to 7 on the
    // right, "Index" when sorted, "Position" in the order of entry.
    void listsSevenValuesInTwoBlocks() {
        // Sorted, the values are 1.25, 2, 3, 4.5 on the left and 5, 6, 7 on the right. Their
        // number is odd, so the right block is one short.
        CDataFullDoc* d = Open("Seven", {4.5, 1.25, 7, 3, 6, 2, 5});
        QVERIFY(d);
        RunViewModify(d, [](CViewModifyDataDlg& dlg) {
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CViewModifyDataDlg::IDC_VIEW_DATA)->isChecked());
            QVERIFY(dlg.GetDlgItem<QCheckBox>(CViewModifyDataDlg::IDC_SORT_BY_VALUE)->isChecked());
            // Subset belongs to Modify Data and is disabled while View Data is chosen.
            QVERIFY(!dlg.GetDlgItem<QRadioButton>(CViewModifyDataDlg::IDC_SUBSET)->isEnabled());
            dlg.SendDlgCommand(IDC_APPLY);
            QCOMPARE(dlg.m_nResultKind, int(CViewModifyDataDlg::kSortedListing));
            QVERIFY(dlg.m_pTable);
            QCOMPARE(dlg.m_pTable->windowTitle(), QStringLiteral("Listing of Data Values"));
            QCOMPARE(dlg.m_pTable->m_nOwnerCode, 6);
            GridCtrl* g = dlg.m_pTable->Grid();
            // Two heading rows and four value rows, as the longer block holds four of the seven
            // values.
            QCOMPARE(g->Rows(), 6);
            QCOMPARE(g->CellText(1, 1), QStringLiteral("  Index   "));
            QCOMPARE(g->CellText(3, 1), QStringLiteral("1   "));
            QCOMPARE(g->CellText(3, 2), QStringLiteral("1.25000"));
            QCOMPARE(g->CellText(6, 1), QStringLiteral("4   "));
            QCOMPARE(g->CellText(3, 6), QStringLiteral("5   "));
            QCOMPARE(g->CellText(5, 6), QStringLiteral("7   "));
            QCOMPARE(g->CellText(5, 7), QStringLiteral("7.00000"));
            // The right block ends a row earlier, and its unused cell is empty.
            QCOMPARE(g->CellText(6, 6), QString());

            // Modify Data: the sort box goes off and out of reach, Subset is chosen.
            dlg.GetDlgItem<QRadioButton>(CViewModifyDataDlg::IDC_MODIFY_DATA)->click();
            QVERIFY(!dlg.GetDlgItem<QCheckBox>(CViewModifyDataDlg::IDC_SORT_BY_VALUE)->isEnabled());
            QVERIFY(!dlg.GetDlgItem<QCheckBox>(CViewModifyDataDlg::IDC_SORT_BY_VALUE)->isChecked());
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CViewModifyDataDlg::IDC_SUBSET)->isChecked());
            // Back to View Data, unsorted this time.
            dlg.GetDlgItem<QRadioButton>(CViewModifyDataDlg::IDC_VIEW_DATA)->click();
            // Returning to View Data checks the sort box again, so the click below turns it off.
            QVERIFY(dlg.GetDlgItem<QCheckBox>(CViewModifyDataDlg::IDC_SORT_BY_VALUE)->isChecked());
            dlg.GetDlgItem<QCheckBox>(CViewModifyDataDlg::IDC_SORT_BY_VALUE)->click();
            // A QPointer turns null when its window is destroyed, so the check below shows that
            // the first listing is still alive and that the second is another window.
            QPointer<CTableDlg> first = dlg.m_pTable;
            dlg.SendDlgCommand(IDC_APPLY);
            QCOMPARE(dlg.m_nResultKind, int(CViewModifyDataDlg::kEntryListing));
            QVERIFY(first && first != dlg.m_pTable); // the earlier window stays
            g = dlg.m_pTable->Grid();
            QCOMPARE(g->CellText(1, 6), QStringLiteral("  Position   "));
            QCOMPARE(g->CellText(3, 2), QStringLiteral("4.50000"));
            // The seventh value as entered is 5; in the sorted listing this cell held 7.
            QCOMPARE(g->CellText(5, 7), QStringLiteral("5.00000"));
        });
    }

    // "+5" then "-5" changes nothing: the data set and its models stay.
    void undoneTransformationKeepsTheModels() {
        const std::vector<double> x = {67.0, 54.7, 7.0, 48.5, 14.0, 17.2, 20.7, 13.0, 43.4, 40.2, 38.9, 54.5};
        CDataFullDoc* d = Open("Rain", x, 2);
        CDataFullElement* e = d->m_pElement;
        // Only the address is kept, to show afterwards that the element still has the same sample
        // object and not an equal replacement.
        const uCSample* before = e->m_pSample.get();
        // As a project just saved.
        doc()->SetModifiedFlag(false);
        // The elements carry their own modified marks besides the document's flag, so both are
        // cleared; otherwise the final check of IsProjectModified could pass because of the set-up
        // alone.
        for (int i = 0; i < doc()->m_nElementCount; ++i)
            doc()->Element(i)->m_bModified = 0;
        QVERIFY(!doc()->IsProjectModified());
        RunViewModify(d, [&](CViewModifyDataDlg& dlg) {
            Transform(dlg, [&](CTransformationDlg& t) {
                QCOMPARE(t.RangeGrid()->CellText(2, 3), QStringLiteral("12"));
                QCOMPARE(t.RangeGrid()->CellText(3, 3), QStringLiteral("7.00000"));
                QVERIFY(t.GetDlgItem<QPushButton>(CTransformationDlg::IDC_LN)->isEnabled());
                // REAL is for integer data; these values are already real.
                QVERIFY(!t.GetDlgItem<QPushButton>(CTransformationDlg::IDC_REAL)->isEnabled());
                QueueValue(QStringLiteral("5"));
                // Before "::" the compiler looks only for types and namespaces, so this names the
                // enumeration although the class has a method called Transform.
                t.OnTransform(Transform::Add);
                // The range 7 to 67 moves up by 5 to 12 to 72.
                QCOMPARE(t.Engine()->Min(), 12.0);
                QCOMPARE(t.RangeGrid()->CellText(3, 3), QStringLiteral("12.00000"));
                QCOMPARE(t.RangeGrid()->CellText(4, 3), QStringLiteral("72.00000"));
                // A cancelled operand changes nothing.
                m_ui->QueueModalResult(IDCANCEL);
                t.OnTransform(Transform::Multiply);
                QCOMPARE(t.Engine()->Values()[0], 72.0);
                QueueValue(QStringLiteral("5"));
                t.OnTransform(Transform::Subtract);
                t.SendDlgCommand(IDOK);
            });
            QCOMPARE(dlg.m_nResultKind, int(CViewModifyDataDlg::kNothing));
            // With no change there is no summary table either.
            QVERIFY(!dlg.m_pTable);
        });
        QCOMPARE(e->m_pSample.get(), before);
        QCOMPARE(e->m_children.size(), size_t(2));
        // The run counts as a change of the project all the same.
        QVERIFY(doc()->IsProjectModified());
    }

    // "REAL" alone on integer data replaces the data set without a question.
    void realOnIntegerDataConvertsWithoutAsking() {
        CDataFullDoc* d = Open("Counts", kCounts, 2);
        CDataFullElement* e = d->m_pElement;
        // A sample made of whole numbers starts out as integer data, which makes the REAL button
        // available.
        QCOMPARE(e->m_pSample->m_bContinuous, 0);
        RunViewModify(d, [&](CViewModifyDataDlg& dlg) {
            Transform(dlg, [&](CTransformationDlg& t) {
                QVERIFY(!t.GetDlgItem<QPushButton>(CTransformationDlg::IDC_LN)->isEnabled());
                t.OnTransform(Transform::Real);
                // LN becomes available as soon as REAL is applied, before the dialog is closed.
                QVERIFY(t.GetDlgItem<QPushButton>(CTransformationDlg::IDC_LN)->isEnabled());
                t.SendDlgCommand(IDOK);
            });
            QCOMPARE(dlg.m_nResultKind, int(CViewModifyDataDlg::kTransformed));
            QVERIFY(dlg.m_pTable);
            QCOMPARE(dlg.m_pTable->windowTitle(), QStringLiteral("Data-Summary Table"));
        });
        // Neither a question nor a warning was shown on the way.
        QVERIFY(m_ui->MessageTexts().isEmpty());
        QCOMPARE(e->m_pSample->m_bContinuous, 1);
        QCOMPARE(e->m_pSample->m_bIntegerValued, 0);
        QCOMPARE(QStr(e->m_pSample->m_strName), QStringLiteral("<modified>"));
        // The values and their order of entry are unchanged; only the kind differs. The vectors
        // are compared with ==, so each value must match exactly.
        QCOMPARE(EntryOrder(*e->m_pSample), kCounts);
        // Unlike a run that changes nothing, this one replaces the data set, and both models go
        // with it.
        QCOMPARE(e->m_children.size(), size_t(0));
    }

    // Whole numbers treated as real, divided by 3: no longer integer valued.
    void divisionClearsTheIntegerFlag() {
        CDataFullDoc* d = Open("Counts", kCounts);
        CDataFullElement* e = d->m_pElement;
        // Set directly on the sample before the dialog opens, so that the dialog starts from this
        // combination of flags.
        e->m_pSample->m_bContinuous = 1; // "treat as real", still marked integer valued
        RunViewModify(d, [&](CViewModifyDataDlg& dlg) {
            Transform(dlg, [&](CTransformationDlg& t) {
                QueueValue(QStringLiteral("3"));
                t.OnTransform(Transform::Divide);
                t.SendDlgCommand(IDOK);
            });
        });
        QVERIFY(m_ui->MessageTexts().isEmpty());
        QCOMPARE(e->m_pSample->m_bIntegerValued, 0);
        QCOMPARE(e->m_pSample->m_bContinuous, 1);
        // The first value entered is 4. QCOMPARE allows two doubles a small relative difference.
        QCOMPARE(EntryOrder(*e->m_pSample)[0], 4.0 / 3.0);
    }

    // A transformation that leaves one value is refused at OK; the dialog
    // stays and the data set is untouched.
    void oneDistinctValueIsRefusedAtOk() {
        std::vector<double> even;
        // 2.5 to 27.5 in equal steps. Multiples of 2.5 this small are exact in binary, so the ten
        // differences are all exactly 2.5, with no rounding to make them distinct.
        for (int i = 1; i <= 11; ++i)
            even.push_back(2.5 * i);
        CDataFullDoc* d = Open("Even", even, 1);
        CDataFullElement* e = d->m_pElement;
        RunViewModify(d, [&](CViewModifyDataDlg& dlg) {
            Transform(dlg, [&](CTransformationDlg& t) {
                t.OnTransform(Transform::Diff);
                QVERIFY(!t.GetDlgItem<QPushButton>(CTransformationDlg::IDC_DIFF)->isEnabled());
                QVERIFY(!t.GetDlgItem<QPushButton>(CTransformationDlg::IDC_INT)->isEnabled());
                t.SendDlgCommand(IDOK);
                // Still 0 because the refused OK did not close the dialog; Cancel below has to end
                // it.
                QCOMPARE(t.result(), 0);
                QVERIFY(m_ui->LastMessage()->text.startsWith(QStringLiteral("This is not a valid sample.")));
                t.SendDlgCommand(IDCANCEL);
            });
        });
        QCOMPARE(EntryOrder(*e->m_pSample), even);
        QCOMPARE(e->m_children.size(), size_t(1));
    }

    // A subset of integer data asks 1010 and deletes the models; the
    // "<subset>" data set is there after save and reopen.
    // By value on real data: the range shows the bound as entered, the
    // selection the data values it takes in; a switch of method and back
    // shows the whole data set again.
    void subsetOfRealDataByValueShowsTheBounds() {
        // Sorted: 7, 13, 14, 17.2, 20.7, 38.9, 40.2, 43.4, 48.5, 54.5, 54.7, 67. No value equals
        // the bound 15.5 used below, so the bound and the first selected value can be told apart.
        const std::vector<double> x = {67.0, 54.7, 7.0, 48.5, 14.0, 17.2, 20.7, 13.0, 43.4, 40.2, 38.9, 54.5};
        CDataFullDoc* d = Open("Rain", x);
        RunViewModify(d, [&](CViewModifyDataDlg& dlg) {
            dlg.GetDlgItem<QRadioButton>(CViewModifyDataDlg::IDC_MODIFY_DATA)->click();
            m_ui->QueueModal([&](QDialog* q) {
                auto* s = As<CCreateSubsetDlg>(q);
                if (!s) return int(IDCANCEL);
                // The check macros leave with a plain return, which a lambda returning int cannot
                // contain. This inner lambda returns nothing, and the dialog's answer follows it
                // even when a check fails.
                [&] {
                    // Joins three neighbouring cells, starting at column c, so that a value and
                    // the two cells after it are compared at once.
                    const auto row = [](GridCtrl* g, int r, int c) {
                        return QStringList{g->CellText(r, c), g->CellText(r, c + 1), g->CellText(r, c + 2)};
                    };
                    QCOMPARE(row(s->RangeGrid(), 2, 3), (uitest::Texts({"7.00000", " ", " "})));
                    QCOMPARE(row(s->RangeGrid(), 3, 3), (uitest::Texts({"67.00000", " ", " "})));
                    // The "..." button of the lower bound, clicked as a user clicks it.
                    s->show();
                    // The click needs a window that is laid out and on screen, since its position
                    // is taken from the cell's visible rectangle.
                    QVERIFY(QTest::qWaitForWindowExposed(s));
                    GridCtrl* range = s->RangeGrid();
                    // Queued before the click, because the click itself opens the entry dialog.
                    QueueValue(QStringLiteral("15.5"));
                    // Model indexes count from 0 and the grid's cells from 1, so index row 1 is
                    // grid row 2, the lower bound.
                    QTest::mouseClick(range->viewport(), Qt::LeftButton, {},
                                      range->visualRect(range->Model()->index(1, 5)).center());
                    // 17.2, the first value not below 15.5, is fourth in sorted order, so
                    // positions 4 to 12 are selected, which makes 9 values.
                    QCOMPARE(s->m_nFirst, 4);
                    QCOMPARE(row(s->RangeGrid(), 2, 3), (uitest::Texts({"15.50000", " ", " "})));
                    QCOMPARE(row(s->InfoGrid(), 3, 6), (uitest::Texts({"9", "", ""})));
                    QCOMPARE(row(s->InfoGrid(), 4, 6), (uitest::Texts({"17.20000", " ", " "})));
                    QCOMPARE(row(s->InfoGrid(), 5, 6), (uitest::Texts({"67.00000", " ", " "})));
                    // The available values stay as they were.
                    QCOMPARE(row(s->InfoGrid(), 3, 3), (uitest::Texts({"12", "", ""})));
                    QCOMPARE(row(s->InfoGrid(), 4, 3), (uitest::Texts({"7.00000", " ", " "})));
                    // Sorted positions, then by value again: the whole range.
                    s->GetDlgItem<QRadioButton>(CCreateSubsetDlg::IDC_BY_SORTED)->click();
                    // By position the upper bound is shown as 12, the last position, and no longer
                    // as the value 67.
                    QCOMPARE(row(s->RangeGrid(), 3, 3), (uitest::Texts({"12", "", ""})));
                    QCOMPARE(row(s->InfoGrid(), 4, 6), (uitest::Texts({"7.00000", " ", " "})));
                    s->GetDlgItem<QRadioButton>(CCreateSubsetDlg::IDC_BY_VALUE)->click();
                    // The lower bound is 7 again; the 15.5 entered earlier is not kept across the
                    // switch.
                    QCOMPARE(row(s->RangeGrid(), 2, 3), (uitest::Texts({"7.00000", " ", " "})));
                    QCOMPARE(row(s->InfoGrid(), 3, 6), (uitest::Texts({"12", "", ""})));
                }();
                // Cancelled, so no subset is made.
                return int(IDCANCEL);
            });
            dlg.SendDlgCommand(IDC_APPLY);
        });
    }

    void subsetOfIntegerDataAsksAndSurvivesSaving() {
        CDataFullDoc* d = Open("Counts", kCounts, 2);
        CDataFullElement* e = d->m_pElement;
        RunViewModify(d, [&](CViewModifyDataDlg& dlg) {
            dlg.GetDlgItem<QRadioButton>(CViewModifyDataDlg::IDC_MODIFY_DATA)->click();
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CViewModifyDataDlg::IDC_SUBSET)->isChecked());
            m_ui->QueueModal([&](QDialog* q) {
                auto* s = As<CCreateSubsetDlg>(q);
                if (!s) return int(IDCANCEL);
                [&] {
                    // Thirteen values are available although the largest is 12, because 4 occurs
                    // twice.
                    QCOMPARE(s->InfoGrid()->CellText(3, 3), QStringLiteral("13"));
                    QCOMPARE(s->InfoGrid()->CellText(5, 3), QStringLiteral("12"));
                    // The whole range is no change.
                    s->OnApply();
                    QCOMPARE(m_ui->LastMessage()->text, QStringLiteral("No change has occurred."));
                    // Unsorted positions: no values shown for the range.
                    s->GetDlgItem<QRadioButton>(CCreateSubsetDlg::IDC_BY_UNSORTED)->click();
                    QCOMPARE(s->InfoGrid()->CellText(4, 6), QStringLiteral("n/a"));
                    QueueWhole(5);
                    // The argument is the grid row of the bound, 2 for the lower one. The answer
                    // queued just above is used up by this call.
                    s->OnRangeButtonClicked(2);
                    // Positions 5 to 13 are 9 values, one fewer than the minimum of 10 named in
                    // the refusal.
                    QCOMPARE(s->InfoGrid()->CellText(3, 6), QStringLiteral("9"));
                    s->OnApply();
                    QCOMPARE(
                        m_ui->LastMessage()->text,
                        QStringLiteral("The subset would not be a valid sample.  The subset size of 9 is "
                                       "smaller than the minimum size of 10."));
                    // A switch of method resets the range; by value from 3.
                    s->GetDlgItem<QRadioButton>(CCreateSubsetDlg::IDC_BY_VALUE)->click();
                    QCOMPARE(s->InfoGrid()->CellText(3, 6), QStringLiteral("13"));
                    QueueWhole(3);
                    s->OnRangeButtonClicked(2);
                    // Sorted, the data start 1, 2, 3, so the bound 3 is at position 3 and
                    // positions 3 to 13 leave 11 values, enough to be accepted.
                    QCOMPARE(s->m_nFirst, 3);
                    QCOMPARE(s->InfoGrid()->CellText(4, 6), QStringLiteral("3"));
                }();
                // Queued before OnApply, which asks the question. No keeps the subset as integer
                // data, checked below through m_bContinuous.
                m_ui->QueueAnswer(MsgAnswer::No);
                s->OnApply();
                // Passes on the result the dialog set when it accepted the subset, so the
                // view/modify dialog learns that one was made.
                return s->result();
            });
            dlg.SendDlgCommand(IDC_APPLY);
            QCOMPARE(dlg.m_nResultKind, int(CViewModifyDataDlg::kSubsetMade));
        });
        QCOMPARE(m_ui->LastMessage()->text,
                 QStringLiteral("The data are integer valued.\nShould the data be considered real valued?"));
        QCOMPARE(DefaultAnswer(*m_ui->LastMessage()), MsgAnswer::No);
        QCOMPARE(e->m_children.size(), size_t(0));
        QCOMPARE(QStr(e->m_pSample->m_strName), QStringLiteral("<subset>"));
        // The values were chosen by size but keep their order of entry; only 2 and 1 are missing.
        QCOMPARE(EntryOrder(*e->m_pSample), (std::vector<double>{4, 7, 9, 4, 12, 5, 3, 8, 6, 11, 10}));
        QCOMPARE(e->m_pSample->m_bContinuous, 0);

        // The directory and the saved project in it are removed when the test ends.
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("subset.kvp"));
        QVERIFY(doc()->OnSaveDocument(p));
        QVERIFY(OpenProjectPath(p));
        // Fetched anew from the document after opening, so the checks concern what was read from
        // the file and not the element the test worked on. Elements count from 0, unlike the
        // grid's rows.
        auto* back = static_cast<CDataFullElement*>(doc()->Element(0));
        QVERIFY(back && back->m_pSample);
        QCOMPARE(QStr(back->m_pSample->m_strName), QStringLiteral("<subset>"));
        QCOMPARE(back->m_pSample->m_nCount, 11);
    }

    // The listing opens as wide as its grid where the screen has room for
    // it, beside its dialog or, where the room beside is short (1024 x 768),
    // below or above it with the dialog stepped to the screen's top or
    // bottom, over none of the dialog's controls; where the screen itself is
    // too narrow, it stays inside and scrolls across.  2,164 values near 1e9.
    void listingOpensAsWideAsItsGridRoadTen() {
        std::vector<double> values;
        for (int i = 0; i < 2164; ++i)
            values.push_back(1.0e9 + 12345.678 * i + 0.123456 * (i % 7));
        CDataFullDoc* d = Open("wide", values);
        QVERIFY(d);
        RunViewModify(d, [&](CViewModifyDataDlg& dlg) {
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            dlg.SendDlgCommand(IDC_APPLY);
            QPointer<CTableDlg> t = dlg.m_pTable;
            QVERIFY(t);
            // The pointer is tested on each try, since the window could be destroyed while the
            // test waits.
            QTRY_VERIFY_WITH_TIMEOUT(t && t->isVisible(), 5000);
            const QRect area = FreeScreenArea(t->parentWidget(), t);
            const int content = t->WholeContentSize().width();
            const int frame = FrameExtra(FrameMargins(t)).width();
            // The window manager frames it (and the dialog it steps aside) a moment after it shows.
            const auto faults = [&] {
                QStringList out;
                if (!t) return QStringLiteral("gone");
                const QRect outer = OuterRect(t);
                // Four pixels of tolerance on each side.
                const QRect slack = area.adjusted(-4, -4, 4, 4);
                if (!slack.contains(outer)) out << QStringLiteral("outside the free area");
                // The full width is demanded only if the grid and the window frame fit together.
                // With 10 px of frame and an area 1024 wide, a grid of 1014 must be shown whole,
                // while one of 1015 needs a visible scroll bar instead.
                if (content + frame <= area.width()) {
                    if (t->width() < content)
                        out << QStringLiteral("%1 px wide for a grid of %2").arg(t->width()).arg(content);
                } else if (!t->Grid()->horizontalScrollBar()->isVisible()) {
                    out << QStringLiteral("squeezed without scrolling");
                }
                // The frame counts too: the outer rectangle must not touch any control of the
                // dialog.
                for (const QRect& c : ControlRects(&dlg))
                    if (outer.intersects(c)) out << QStringLiteral("over a control of its dialog");
                return out.join(QStringLiteral("; "));
            };
            // Only for the failure message; a window that is gone is reported with an empty
            // rectangle.
            const auto where = [&] {
                const QRect r = t ? OuterRect(t) : QRect(), o = OuterRect(&dlg);
                return QStringLiteral(" (the window at %1,%2 %3x%4, its dialog at %5,%6 %7x%8)")
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(o.x())
                    .arg(o.y())
                    .arg(o.width())
                    .arg(o.height());
            };
            // Repeats the checks for up to 5 seconds and fails only if a fault remains at the end.
            QTRY_VERIFY2_WITH_TIMEOUT(faults().isEmpty(), qPrintable(faults() + where()), 5000);
        });
    }

    void screenshots() {
        const QByteArray dirName = qgetenv("KV_SCREENSHOT_DIR");
        // Makes pictures rather than checks, so an ordinary run without the variable skips it.
        if (dirName.isEmpty()) QSKIP("KV_SCREENSHOT_DIR not set");
        // The reader gets a bare pointer and no size, so the buffer has the full number of slots
        // from the start and is cut to the count read afterwards.
        std::vector<double> values(kDataFileSlots);
        int count = 0;
        QCOMPARE(ReadDataFile(KV_SOURCE_DIR "/examples/precip.kvd", values.data(), &count, nullptr), 0);
        values.resize(static_cast<size_t>(count));
        CDataFullDoc* d = Open("precip", values);
        RunViewModify(d, [&](CViewModifyDataDlg& dlg) {
            dlg.SendDlgCommand(IDC_APPLY);
            uitest::GrabWindow(*dlg.m_pTable, "listing-precip.png");
            // The steps never press OK, so the run ends as cancelled and the data stay as read.
            // The picture of the view/modify dialog below is taken with Modify Data and its
            // transformation choice selected.
            Transform(dlg, [&](CTransformationDlg& t) {
                uitest::SaveDialogPicture(t, "transformation-dialog.png");
            });
            uitest::SaveDialogPicture(dlg, "view-modify-dialog.png");
        });
    }
};

// One application object serves all tests, and init and cleanup start and end its instance around
// each. The exit code is the one from qExec, which is 0 when no test failed.
int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    // The tests close windows again and again; without this, closing the last one would ask the
    // application to quit during the run.
    app.setQuitOnLastWindowClosed(false);
    TestViewModify t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_viewmodify.moc"
