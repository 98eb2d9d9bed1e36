// The homogeneity tests as the program runs them: reached from the
// data-analysis window's command in a project whose elements were filled
// from the example files, the current data set always chosen, the count
// text, the union histogram grid, the option controls following the rules,
// and the Kruskal-Wallis tables, whose cells match scipy
// (data/homogeneity_oracle.py prints them).

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <QFile>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

#include "app/DataAnalysisRules.h"
#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/Sample.h"
#include "datatools/ui/BoxPlotDlgs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "datatools/ui/HomogeneityTestsDlg.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/HistogramGridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/NumberText.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/DataRoadFixture.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using kv::uitest::Texts;

namespace {

// The slash at the end matters, because file names are appended directly, as in kExamples +
// "precip.kvd".
const QString kExamples = QStringLiteral(KV_SOURCE_DIR "/examples/");

// Columns 3 to 9 of a table row, blanks at the ends kept.
QStringList Row(const CTableDlg& t, int row) {
    // The result holds seven strings, one for each column from 3 to 9, so an expected list needs
    // seven entries with "" for the cells that hold no text. Callers that care only about the
    // first columns take front() or mid(0, 3).
    QStringList out;
    for (int c = 3; c <= 9; ++c)
        out << QStr(t.Table().Text(row, c));
    return out;
}

// The typed lookup can give null if the control is missing or of another class. Callers use the
// result unchecked, so a changed control class shows up as a crash and not as a failed comparison.
QListWidget* List(CHomogeneityTestsDlg& dlg) {
    return dlg.GetDlgItem<QListWidget>(CHomogeneityTestsDlg::IDC_DATA_SETS);
}

QString CountText(CHomogeneityTestsDlg& dlg) {
    return dlg.GetDlgItem<QLineEdit>(CHomogeneityTestsDlg::IDC_COUNT_TEXT)->text();
}

// A merge, done or cancelled, leaves the status bar as it found it: no
// "Calculating..." and no wait cursor.
void StatusBarAsFound() {
    // A failing QCOMPARE or QVERIFY returns from this helper only. The test is marked as failed,
    // but its caller goes on with the next statement.
    QCOMPARE(CKvanApp::Instance()->MainFrame()->StatusPane()->text(), QString());
    QVERIFY(!QGuiApplication::overrideCursor());
}

} // namespace

// QTest runs the private slots in the order they are declared, with init before and cleanup after
// each, so every test starts from a new application with Rain, Eruptions and Discoveries at list
// positions 0, 1 and 2. m_elements holds plain pointers to elements that the project document
// owns, and they must not be used once that project is gone. QObject has to be the first base for
// moc.
class TestHomogeneity : public QObject, public uitest::DataRoadFixture {
    Q_OBJECT

    std::vector<CDataFullElement*> m_elements;

    // An element named name, filled from an example file through Enter Data.
    CDataFullElement* AddElement(const char* name, const char* file, bool integer = false) {
        CDataFullElement* e = uitest::NewDataElement(*m_ui, QString::fromUtf8(name));
        if (!e) return nullptr;
        // The answer has to be queued before the data are entered, because the question about
        // whole numbers comes up inside EnterDataFromFile.
        if (integer) m_ui->QueueAnswer(MsgAnswer::No); // integer data stay integer data
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        if (!doc || !uitest::EnterDataFromFile(*m_ui, *doc, kExamples + QString::fromUtf8(file)) ||
            !e->m_pSample)
            return nullptr;
        // Only elements made here are recorded, so an index into m_elements matches a position in
        // the dialog's list as long as AddValues has not put an element in between.
        m_elements.push_back(e);
        return e;
    }

    // The command of the element's window, with the dialog driven by body.
    void RunFrom(CDataFullElement* e, const std::function<void(CHomogeneityTestsDlg&)>& body) {
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        QVERIFY(doc);
        bool ran = false;
        // The script is queued before the command is sent because the dialog opens, runs and
        // closes inside OnCommand. That is also why capturing ran and body by reference is sound:
        // both outlive the call.
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CHomogeneityTestsDlg*>(d);
            // Another kind of dialog is cancelled and leaves ran false, so the check after the
            // command fails instead of the body being skipped unnoticed.
            if (!dlg) return IDCANCEL;
            ran = true;
            // A failed check inside body returns from body alone. The dialog is still ended with
            // IDOK, and the failure stays recorded for the running test.
            body(*dlg);
            return IDOK;
        });
        // The command's state is asked first, as a menu would ask it, so a disabled command is
        // reported separately from one that runs and fails.
        QVERIFY(app()->MainFrame()->QueryCommandState(DataCmd::HomogeneityTests).IsEnabled());
        QVERIFY(doc->OnCommand(DataCmd::HomogeneityTests));
        QVERIFY(ran);
    }

private slots:
    // When a check fails here, QTest does not run the test function that follows, so the tests can
    // rely on three filled elements without checking again.
    void init() {
        QVERIFY(StartApplication());
        app()->m_bAdvancedMode = 1;
        m_elements.clear();
        QVERIFY(AddElement("Rain", "precip.kvd"));
        QVERIFY(AddElement("Eruptions", "faithful-eruptions.kvd"));
        // Discoveries is the one set kept integer valued. mergeWholeNumbersTwice depends on this,
        // since it expects pooling with it to raise the question about whole numbers.
        QVERIFY(AddElement("Discoveries", "discoveries.kvd", true));
        // Filling the elements may have left messages behind. Dropping them makes LastMessage and
        // MessageTexts speak only of what the test itself causes.
        m_ui->ClearCalls();
    }
    void cleanup() { StopApplication(); }

    // The current data set stays chosen (50134), one data set is not enough
    // (50133); two give the table, and a second Apply a second window.
    void chooseDataSetsAndTest() {
        // A QPointer turns null when its window is deleted, so the check after the dialog has
        // ended works whether the windows were destroyed or merely hidden.
        std::vector<QPointer<CTableDlg>> tables;
        RunFrom(m_elements[1], [&](CHomogeneityTestsDlg& dlg) {
            QListWidget* list = List(dlg);
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->item(1)->text(), QStringLiteral("Eruptions"));
            // The dialog was opened from Eruptions, the second element, so the current index is 1
            // and that row alone is selected at the start.
            QCOMPARE(dlg.m_nCurrentIndex, 1);
            QCOMPARE(dlg.m_selectedRows, std::vector<int>{1});
            QCOMPARE(CountText(dlg), QStringLiteral(" 1 data set of 3 selected "));
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_KRUSKAL_WALLIS)->isChecked());

            // The dialog undoes this change by itself: it shows the message and selects the row
            // again, so the count text never settles on 0.
            list->item(1)->setSelected(false);
            QCOMPARE(m_ui->LastMessage()->text,
                     QStringLiteral("All tests and comparisons must include the current data set."));
            QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
            QVERIFY(list->item(1)->isSelected());
            QCOMPARE(CountText(dlg), QStringLiteral(" 1 data set of 3 selected "));

            // The earlier message is cleared so that the next check can only be met by a message
            // from Apply.
            m_ui->ClearCalls();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(m_ui->LastMessage()->text, QStringLiteral("At least two data sets must be selected."));
            // A refused Apply opens no window, and m_pTable stays null until the first table is
            // made.
            QVERIFY(!dlg.m_pTable);

            list->item(2)->setSelected(true);
            QCOMPARE(CountText(dlg), QStringLiteral(" 2 data sets of 3 selected "));
            m_ui->ClearCalls();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(m_ui->MessageTexts().isEmpty());
            QVERIFY(dlg.m_pTable);
            const CTableDlg& t = *dlg.m_pTable;
            QCOMPARE(t.windowTitle(), QStringLiteral("Kruskal-Wallis Test"));
            QCOMPARE(t.m_nOwnerCode, 5);
            QCOMPARE(t.m_nHelpId, 3027);
            // The table has 20 rows plus one for each data set, here 20 + 2. The data rows begin
            // at 8, and everything below them moves down with the number of sets: "Overall" is in
            // row 8 + 2 + 1 = 11 and the test statistic in row 13.
            QCOMPARE(t.Table().Rows(), 22);
            QCOMPARE(Row(t, 3).front(), QStringLiteral("Kruskal-Wallis Test of Homogeneity"));
            QCOMPARE(Row(t, 8), Texts({" Eruptions", "", "  272", "  3.5", "  197.3", "", ""}));
            QCOMPARE(Row(t, 9), Texts({" Discoveries", "", "  100", "  3.1", "  157.0", "", ""}));
            // The overall mean rank depends on the count alone: the ranks 1 to 372 average (372 +
            // 1) / 2 = 186.5. Weighting the two rows gives the same, (272 × 197.3 + 100 × 157.0) /
            // 372, which is about 186.5.
            QCOMPARE(Row(t, 11), Texts({" Overall", "", "  372", "  3.4", "  186.5", "", ""}));
            QCOMPARE(Row(t, 13).front(), QStringLiteral("Test statistic = 10.306"));
            QCOMPARE(Row(t, 16),
                     Texts({" Degrees of Freedom", "", "0.250", "0.150", "0.100", "0.050", "0.010"}));
            // The degrees of freedom are the number of data sets less one, so two sets give 1. The
            // cells after it are the chi-square critical values for the levels in the heading row.
            QCOMPARE(Row(t, 18), Texts({"  1", "", "1.323", "2.072", "2.706", "3.841", "6.635"}));
            QCOMPARE(Row(t, 19), Texts({" Reject?", "", " Yes", " ", " ", " ", " "}));
            QCOMPARE(Row(t, 21).mid(0, 3), Texts({"Observed level of significance: ", "", "0.001"}));

            // The pointer is saved before the second Apply because m_pTable moves on to the newest
            // window. The first window stays open, and only ResultWindows still knows of both.
            tables.push_back(dlg.m_pTable);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            tables.push_back(dlg.m_pTable);
            QCOMPARE(dlg.ResultWindows().size(), size_t(2));
            QVERIFY(tables[0] && tables[1] && tables[0] != tables[1]);
            QCOMPARE(dlg.m_nResultKind, int(CHomogeneityTestsDlg::KruskalWallisTable));
        });
        // Done closed both windows.
        for (const auto& t : tables)
            QVERIFY(!t || !t->isVisible());
    }

    // Five data sets: three more data rows; the table ends at row 25.
    void fiveDataSets() {
        // These two join the three from init at positions 3 and 4, after the dialog's list order
        // of Rain, Eruptions and Discoveries.
        QVERIFY(AddElement("Rivers", "rivers.kvd"));
        QVERIFY(AddElement("Discoveries again", "discoveries.kvd", true));
        RunFrom(m_elements[1], [&](CHomogeneityTestsDlg& dlg) {
            QListWidget* list = List(dlg);
            QCOMPARE(list->count(), 5);
            for (int i = 0; i < 5; ++i)
                list->item(i)->setSelected(true);
            QCOMPARE(CountText(dlg), QStringLiteral(" 5 data sets of 5 selected "));
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(dlg.m_pTable);
            const CTableDlg& t = *dlg.m_pTable;
            // The same layout rule as with two sets gives 20 + 5 = 25 rows, with "Overall" in row
            // 8 + 5 + 1 = 14.
            QCOMPARE(t.Table().Rows(), 25);
            QCOMPARE(Row(t, 8), Texts({" Rain", "", "  70", "  34.9", "  507.0", "", ""}));
            QCOMPARE(Row(t, 9), Texts({" Eruptions", "", "  272", "  3.5", "  258.2", "", ""}));
            QCOMPARE(Row(t, 10), Texts({" Discoveries", "", "  100", "  3.1", "  207.2", "", ""}));
            QCOMPARE(Row(t, 11), Texts({" Rivers", "", "  141", "  591.2", "  613.0", "", ""}));
            // Both copies of Discoveries must show the same mean rank, 207.2, because tied
            // observations share the average of their ranks. Ranks handed out in entry order would
            // separate the two rows.
            QCOMPARE(Row(t, 12), Texts({" Discoveries again", "", "  100", "  3.1", "  207.2", "", ""}));
            // The count is 70 + 272 + 100 + 141 + 100 = 683, so the mean rank is (683 + 1) / 2 =
            // 342.0.
            QCOMPARE(Row(t, 14), Texts({" Overall", "", "  683", "  127.9", "  342.0", "", ""}));
            QCOMPARE(Row(t, 16).front(), QStringLiteral("Test statistic = 457.780"));
            // Five data sets give 5 − 1 = 4 degrees of freedom, hence larger critical values than
            // in the table of two sets.
            QCOMPARE(Row(t, 21), Texts({"  4", "", "5.385", "6.745", "7.779", "9.488", "13.277"}));
            QCOMPARE(Row(t, 22), Texts({" Reject?", "", " Yes", " ", " ", " ", " "}));
            QCOMPARE(Row(t, 24).mid(0, 3),
                     Texts({"Observed level of significance: ", "", "  Less than 0.001"}));
        });
    }

    // The grid covers the chosen data sets together and follows the choice;
    // its count accepts 8 and 100 and refuses 7 and 101.
    void unionGrid() {
        RunFrom(m_elements[0], [&](CHomogeneityTestsDlg& dlg) {
            // The dialog keeps this one grid control while the selection changes, so the pointer
            // taken here stays good and shows each new histogram.
            HistogramGridCtrl* g = dlg.Grid();
            // Rain alone: 70 values from 7 to 67; b = 11, width in (60/11, 63/11].
            QCOMPARE(dlg.m_union.bins, 11);
            QCOMPARE(g->Grid().first, 7.0);
            // The width is a round number inside the stated interval: 60/11 is about 5.45 and
            // 63/11 about 5.73. Eleven intervals then end at 7 + 11 × 5.5 = 67.5, beyond the
            // largest value of 67.
            QCOMPARE(g->Grid().width, 5.5);
            QCOMPARE(g->Grid().intervals, 11);
            // With Eruptions: 342 values from 1.6 to 67; b = 21, width in (65.4/21, 68.67/21].
            List(dlg)->item(1)->setSelected(true);
            QCOMPARE(dlg.m_union.range.min, 1.6);
            QCOMPARE(dlg.m_union.range.max, 67.0);
            QCOMPARE(dlg.m_union.bins, 21);
            QCOMPARE(g->Grid().first, 1.6);
            // Here too the intervals reach past the largest value: 1.6 + 21 × 3.2 = 68.8 against
            // 67.
            QCOMPARE(g->Grid().width, 3.2);
            QCOMPARE(g->Grid().intervals, 21);
            QCOMPARE(g->CellText(HistogramGridCtrl::RowMin, 3), QStringLiteral("1.60000"));
            // The first end point stays below Rain's largest observation.
            QCOMPARE(g->Bounds().firstUpper, 67.0);

            // Returns whether the grid took the count. The modal script is queued first because
            // EditRow opens the entry dialog and does not return before that is closed.
            const auto enter = [&](const char* text) {
                // The count entry recommends a count: its entry row is 7.
                m_ui->QueueModal([text](QDialog* d) {
                    auto* v = dynamic_cast<CEnterIntegerExDlg*>(d);
                    if (!v) return IDCANCEL;
                    v->Grid()->SetCellText(7, 4, QLatin1String(text));
                    v->findChild<QPushButton*>(QStringLiteral("1"))->click();
                    // A refused count leaves the entry dialog without IDOK after the button named
                    // "1" is pressed. The button named "2" then has to close it, and EditRow
                    // returns false.
                    if (v->result() != IDOK) v->findChild<QPushButton*>(QStringLiteral("2"))->click();
                    return v->result();
                });
                return g->EditRow(HistogramGridCtrl::RowIntervals);
            };
            QVERIFY(!enter("7"));
            QVERIFY(!enter("101"));
            // A refused entry must leave the histogram as it was, so the count of 21 chosen for
            // the two data sets is still there after both attempts.
            QCOMPARE(g->Grid().intervals, 21);
            QVERIFY(enter("8"));
            QCOMPARE(g->Grid().intervals, 8);
            QVERIFY(enter("100"));
            QCOMPARE(g->Grid().intervals, 100);
            // The dialog takes the grid's cells in through its data exchange.
            QVERIFY(dlg.UpdateData(true));
            QCOMPARE(dlg.m_histogram.intervals, 100);
            // Changing the count keeps the first value and the width, so the intervals are not
            // fitted to the data again. The last end point moves to 1.6 + 100 × 3.2 = 321.6.
            QCOMPARE(dlg.m_histogram.width, 3.2);
            QCOMPARE(g->CellText(HistogramGridCtrl::RowLast, 3), QStringLiteral("321.60000"));
        });
    }

    // Every press shows, enables and checks the controls the rules name;
    // every task is offered.
    void optionControlsFollowTheRules() {
        RunFrom(m_elements[0], [&](CHomogeneityTestsDlg& dlg) {
            for (int id : kHomogeneityTaskIds)
                QVERIFY(dlg.GetDlgItem<QRadioButton>(id)->isEnabled());
            // Compares every option control with dlg.m_state, which is the dialog's record of the
            // rules' outcome. It has to be called after each press, since it checks the state of
            // that moment only.
            const auto agree = [&] {
                for (int id : kHomogeneityOptionIds) {
                    auto* w = dlg.GetDlgItem<QWidget>(id);
                    // The control's number is passed as the message, because a plain failure in
                    // this loop would not tell which of the options is missing.
                    QVERIFY2(w, qPrintable(QString::number(id)));
                    // isHidden tells the control's own setting. isVisible would also depend on the
                    // windows around it being on screen, and so would say nothing about the rules
                    // when the dialog is not shown.
                    QCOMPARE(w->isHidden(), !dlg.m_state.Shown(id));
                    QCOMPARE(w->isEnabled(), dlg.m_state.Shown(id));
                    if (auto* r = qobject_cast<QRadioButton*>(w))
                        QCOMPARE(r->isChecked(), dlg.m_state.Checked(id));
                }
                const int task = dlg.m_state.task;
                // This proves that exactly one task is checked, not merely that the right one is:
                // every button whose index differs from the task must be off. The task number is
                // an index into kHomogeneityTaskIds.
                for (size_t i = 0; i < kHomogeneityTaskIds.size(); ++i)
                    QCOMPARE(dlg.GetDlgItem<QRadioButton>(kHomogeneityTaskIds[i])->isChecked(),
                             int(i) == task);
            };
            agree();
            QVERIFY(dlg.GetDlgItem<QGroupBox>(CHomogeneityTestsDlg::IDC_HISTOGRAM_GROUP)->isHidden());
            // Histogram comparisons: the group, the grid, "Frequency Comparison" with "Plot".
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_HISTOGRAMS);
            agree();
            QVERIFY(!dlg.Grid()->isHidden());
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_FREQUENCY_PLOT)->isChecked());
            // A click on an option goes through the same rules.
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_FREQUENCY_ERRORS)->click();
            agree();
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_FREQUENCY_PLOT)->isHidden());
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_RAW_ERROR_PLOT)->isChecked());
            // Clicking the chosen option again keeps it chosen.
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_RAW_ERROR_PLOT)->click();
            agree();
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_RAW_ERROR_PLOT)->isChecked());
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_ERROR_TABLE)->click();
            agree();
            for (int id :
                 {CHomogeneityTestsDlg::IDC_DISTRIBUTION_FUNCTIONS, CHomogeneityTestsDlg::IDC_SURVIVOR_PLOT,
                  CHomogeneityTestsDlg::IDC_FUNCTION_DIFFERENCES, CHomogeneityTestsDlg::IDC_DIFFERENCES_TABLE,
                  CHomogeneityTestsDlg::IDC_BOX_PLOTS, CHomogeneityTestsDlg::IDC_MERGE}) {
                // The sequence enters the function comparisons, visits their options and then
                // leaves for box plots and merging. So the check after the loop shows that the
                // function group is hidden again on leaving it.
                dlg.OnRadio(id);
                agree();
            }
            QVERIFY(dlg.GetDlgItem<QGroupBox>(CHomogeneityTestsDlg::IDC_FUNCTION_GROUP)->isHidden());
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_KRUSKAL_WALLIS)->click();
            agree();
            QCOMPARE(dlg.m_state.task, int(HomogeneityTask::KruskalWallis));
        });
    }

    // An element of the project with its window, holding values (in this entry order).
    CDataFullElement* AddValues(const char* name, const std::vector<double>& values) {
        // The values go in through ReplaceDataSet, with no dialog and no queued answer. The
        // element is not added to m_elements, so tests reach it by the returned pointer or by its
        // list position, which is 3 or more after the three from init.
        CDataFullElement* e = uitest::NewDataElement(*m_ui, QString::fromUtf8(name));
        if (!e || !ReplaceDataSet(*e, values, name, WholeNumbers::Real)) return nullptr;
        return e;
    }

    static std::vector<double> Values(int n, double from, double step) {
        // The values run from "from" to from + step × (n − 1), with the largest first. Values(20,
        // 1.0, 1.0) starts with 20 and ends with 1, so a merge that only copied the entry order
        // could not pass for an ascending one.
        std::vector<double> v(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            v[static_cast<size_t>(i)] = from + step * double(n - 1 - i); // entered descending
        return v;
    }

    static int ElementsNamed(const std::string& name) {
        // Names need not be unique in a project, so this counts matches instead of stopping at the
        // first, and it passes over empty slots.
        int n = 0;
        for (const auto& e : ProjectDoc()->m_elements)
            if (e && e->m_strName == name) ++n;
        return n;
    }

    static CDataFullElement* LastElement() {
        // New elements are appended, so after a merge this is the merged one. The project must
        // hold at least one element, and the result is null when the last one is of another kind.
        return dynamic_cast<CDataFullElement*>(ProjectDoc()->m_elements.back().get());
    }

    // Runs action while the merge's progress window is up (the first time
    // events are let through after it opened).
    static void WhileMerging(CHomogeneityTestsDlg& dlg,
                             const std::function<void(CCancelProgressDlg&)>& action) {
        // The function is held through a shared_ptr because it runs after this helper has
        // returned, from timers served during Apply. Call this before sending Apply, and keep dlg
        // and whatever action captures by reference alive until then.
        auto tick = std::make_shared<std::function<void()>>();
        *tick = [&dlg, action, tick] {
            // The progress window is looked for among the dialog's children. Once it is found the
            // action runs and no new timer is set, so it runs once for each call of this helper.
            if (auto* p = dlg.findChild<CCancelProgressDlg*>()) {
                action(*p);
                return;
            }
            // With no progress window yet, the search is put off to the next round of events. A
            // loop here would block the very code that is to open the window.
            QTimer::singleShot(0, *tick);
        };
        QTimer::singleShot(0, *tick);
    }

    // Histogram comparisons of three data sets: the current one first, the
    // others in list order; plots, tables and the data-free intervals.
    void histogramComparisonsOfThreeSets() {
        RunFrom(m_elements[1], [&](CHomogeneityTestsDlg& dlg) {
            List(dlg)->item(0)->setSelected(true);
            List(dlg)->item(2)->setSelected(true);
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_HISTOGRAMS);
            m_ui->ClearCalls();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(m_ui->MessageTexts().isEmpty());
            QVERIFY(dlg.m_pChart);
            const ChartData& c = dlg.m_pChart->Data();
            QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("Frequency-Comparison Plot"));
            QCOMPARE(dlg.m_pChart->m_nHelpId, 3019);
            QCOMPARE(c.SeriesCount(), 3);
            // The plot has one point for each interval, so its length follows the histogram the
            // dialog holds at the moment of Apply.
            QCOMPARE(c.PointCount(), dlg.m_histogram.intervals);
            QCOMPARE(c.Series(0).legend, std::string("Eruptions"));
            QCOMPARE(c.Series(1).legend, std::string("Rain"));
            QCOMPARE(c.Series(2).legend, std::string("Discoveries"));
            double sum = 0.0;
            for (double v : c.Series(0).y)
                sum += v;
            // The series holds proportions and not counts. The sum is compared with a small
            // tolerance because adding many rounded fractions need not give exactly 1.
            QVERIFY(std::fabs(sum - 1.0) < 1e-9); // every eruption lies in some interval

            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_FREQUENCY_TABLE)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(dlg.m_pTable);
            const ReportTable& t = dlg.m_pTable->Table();
            // Three heading rows are followed by one row for each data set, 3 + 3 = 6. The current
            // set comes first here as well, ahead of Rain, which precedes it in the list.
            QCOMPARE(t.Rows(), 6);
            QCOMPARE(t.Cols(), 3 * dlg.m_histogram.intervals + 7);
            QCOMPARE(t.Text(4, 1), std::string("  Eruptions"));
            QCOMPARE(t.Text(5, 1), std::string("  Rain"));
            QCOMPARE(t.Text(6, 1), std::string("  Discoveries"));
            QCOMPARE(t.Text(1, 5), std::string("Interval 1"));

            // The kind of comparison is chosen before its form: the options for errors, such as
            // the raw-error plot and the table of errors, belong to this choice.
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_FREQUENCY_ERRORS)->click();
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_ERROR_TABLE)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(dlg.m_nResultKind, int(HomogeneityResult::ErrorTable));
            const ReportTable& e = dlg.m_pTable->Table();
            QCOMPARE(dlg.m_pTable->windowTitle(), QStringLiteral("Frequency-Comparison Table of Errors"));
            // Errors are measured against the current data set, which therefore has no row of its
            // own: 3 heading rows + 2 = 5. For the same reason the raw-error plot further down has
            // two series and not three.
            QCOMPARE(e.Rows(), 5);
            QCOMPARE(e.Text(4, 1), std::string("  Rain"));
            QCOMPARE(e.Text(5, 1), std::string("  Discoveries"));
            QVERIFY(!e.Text(4, 5).empty());

            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_RAW_ERROR_PLOT)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(dlg.m_pChart->Data().SeriesCount(), 2);
            QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("Raw-Error Plot"));

            // Intervals strictly inside both sets' ranges (eruptions 1.6 to
            // 5.1, discoveries 0 to 12) hold data though no extreme lies in them.
            List(dlg)->item(0)->setSelected(false);
            // Eight intervals of 0.25 from 2.0 reach to 4.0, inside both ranges. The assignment
            // has to follow the deselection of Rain, because a changed selection fits the
            // histogram anew and would overwrite it.
            dlg.m_histogram = {2.0, 0.25, 8};
            // Only the grid control is refreshed from the members, so that its cells show the new
            // histogram and a later exchange does not bring the old cells back.
            dlg.UpdateData(false, {CHomogeneityTestsDlg::IDC_GRID});
            // Earlier results are still open, so the test compares with the number of windows
            // before Apply. One more window means that a result was made and not refused.
            const size_t windows = dlg.ResultWindows().size();
            m_ui->ClearCalls();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(m_ui->MessageTexts().isEmpty());
            QCOMPARE(dlg.ResultWindows().size(), windows + 1);
        });
    }

    // Distribution functions and box plots of three data sets; the elements'
    // stored empirical models are left alone (the saved project does not
    // change by a byte).
    void functionAndBoxComparisonsOfThreeSets() {
        const QString before = m_dir.filePath(QStringLiteral("before.kvp"));
        const QString after = m_dir.filePath(QStringLiteral("after.kvp"));
        // The first copy is saved before the dialog opens, so that any trace the comparisons leave
        // in the elements would make the two files differ.
        QVERIFY(ProjectDoc()->OnSaveDocument(before));
        std::vector<const uCModel*> stored;
        // The addresses are kept as well as the saved bytes. A model that was replaced by an equal
        // one would save the same, but its pointer would differ.
        for (CDataFullElement* e : m_elements)
            stored.push_back(e->m_pExtraModel1.get());
        RunFrom(m_elements[1], [&](CHomogeneityTestsDlg& dlg) {
            List(dlg)->item(0)->setSelected(true);
            List(dlg)->item(2)->setSelected(true);
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_DISTRIBUTION_FUNCTIONS);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(dlg.m_pChart);
            QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("Distribution-Function-Differences Plot"));
            const ChartData& d = dlg.m_pChart->Data();
            // Each series is the difference between one other data set and the current one, so
            // three data sets give two series.
            QCOMPARE(d.SeriesCount(), 2);
            QCOMPARE(d.PointCount(), 999);
            QVERIFY(
                QString::fromStdString(d.Series(0).legend).startsWith(QStringLiteral("Rain (mean diff. = ")));
            // The axis reaches at least to 0.22 even if the differences are small. The 1e-12
            // allows for rounding in the product.
            QVERIFY(d.Axis(kAxisY).max >= 1.1 * 0.2 - 1e-12);

            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_DIFFERENCES_TABLE)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(dlg.m_pTable);
            QCOMPARE(dlg.m_pTable->windowTitle(), QStringLiteral("Distribution-Function Table of Errors"));
            const ReportTable& t = dlg.m_pTable->Table();
            QCOMPARE(t.Rows(), 5);
            QCOMPARE(t.Text(1, 2), std::string("DF Absolute Differences (Proportions)"));
            QCOMPARE(t.Text(4, 1), std::string("  Rain"));
            QCOMPARE(t.Text(5, 1), std::string("  Discoveries"));
            // Rain lies wholly above the eruptions: largest difference 1.
            QCOMPARE(t.Text(4, 7), std::string("1.00000"));
            // The legend's mean is the table's, to the legend's five decimals.
            QVERIFY(QString::fromStdString(d.Series(0).legend)
                        .contains(QString::fromStdString(RealText(t.Cell(4, 2).number, 5))));

            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_FUNCTION_PLOT)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            const ChartData& f = dlg.m_pChart->Data();
            QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("Distribution Function Plot"));
            QCOMPARE(f.SeriesCount(), 3);
            QCOMPARE(f.PointCount(), 1000);
            // The points cover the range of all three sets together. At its right end every
            // eruption has been passed, which gives 1, and at its left end no Rain value has been
            // reached, since the smallest is 7, which gives 0.
            QCOMPARE(f.Series(0).y.back(), 1.0);
            QCOMPARE(f.Series(1).y.front(), 0.0);
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_SURVIVOR_PLOT)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(dlg.m_pChart->windowTitle(), QStringLiteral("Survivor Function Plot"));
            // The survivor function is one less the distribution function, so where the eruptions'
            // curve ended at 1 it now ends at 0.
            QCOMPARE(dlg.m_pChart->Data().Series(0).y.back(), 0.0);

            bool boxes = false;
            QString statusWhileShown;
            // Box plots open as a modal dialog inside Apply, unlike the charts and tables, so
            // their script has to be queued beforehand. It runs nested in the script that RunFrom
            // queued.
            m_ui->QueueModal([&](QDialog* w) {
                auto* b = qobject_cast<CBoxPlotComparisonsDlg*>(w);
                if (!b) return IDCANCEL;
                boxes = true;
                // The text is only stored here and compared after Apply. It has to be read while
                // the box plots are up, since afterwards it could no longer show whether the work
                // had ended before them.
                statusWhileShown = CKvanApp::Instance()->MainFrame()->StatusPane()->text();
                // The checks sit in a lambda of their own because a failing QCOMPARE executes a
                // plain return, which does not compile in a function that returns a dialog result.
                [&] {
                    QCOMPARE(b->m_nSets, 3);
                    // In list order, the current data set (Eruptions) among them.
                    QCOMPARE(b->m_names, (std::vector<std::string>{"Rain", "Eruptions", "Discoveries"}));
                    // The common range takes its lower end from Discoveries, which starts at 0,
                    // and its upper end from Rain, which reaches 67.
                    QCOMPARE(b->m_dMin, 0.0);
                    QCOMPARE(b->m_dMax, 67.0);
                    QCOMPARE(b->m_bContinuous, 1);
                    for (size_t j = 0; j < 3; ++j) {
                        // m_values holds seven numbers for each data set, the smallest observation
                        // first and the largest last. For Eruptions, j = 1, these are entries 7
                        // and 13.
                        QCOMPARE(b->m_values[7 * j], m_elements[j]->m_pSample->m_min);
                        QCOMPARE(b->m_values[7 * j + 6], m_elements[j]->m_pSample->m_max);
                    }
                }();
                return IDOK;
            });
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_BOX_PLOTS);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(boxes);
            // The work's "Calculating..." and wait cursor end with the work,
            // before the plot shows, as after every other result.
            QCOMPARE(statusWhileShown, QString());
            QCOMPARE(CKvanApp::Instance()->MainFrame()->StatusPane()->text(), QString());
            QVERIFY(!QGuiApplication::overrideCursor());
        });
        for (size_t i = 0; i < m_elements.size(); ++i)
            QCOMPARE(m_elements[i]->m_pExtraModel1.get(), stored[i]);
        QVERIFY(ProjectDoc()->OnSaveDocument(after));
        QFile a(before), b(after);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY(a.readAll() == b.readAll());
    }

    // 60,000 + 40,000 values make the merged element: set 1 ascending, then
    // set 2; it is listed, not chosen, in the project window, and it comes
    // back from the saved project.
    void mergeTwoDataSets() {
        // All values are multiples of 0.25, which a double holds exactly, so the comparisons below
        // can ask for equality. Big A runs from 0.5 to 15000.25 and Big B from −100.25 to
        // 19899.25, so the ranges overlap and sorting the pooled values would mix the two sets.
        CDataFullElement* a = AddValues("Big A", Values(60000, 0.5, 0.25));
        CDataFullElement* b = AddValues("Big B", Values(40000, -100.25, 0.5));
        QVERIFY(a && b);
        RunFrom(a, [&](CHomogeneityTestsDlg& dlg) {
            QCOMPARE(List(dlg)->count(), 5);
            // Big A and Big B follow the three elements from init at positions 3 and 4. Big A is
            // the current set and already selected, so only position 4 is added.
            List(dlg)->item(4)->setSelected(true);
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_MERGE);
            m_ui->ClearCalls();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(m_ui->MessageTexts(), QStringList{QStringLiteral("New data set created.")});
            QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
            StatusBarAsFound();
            CDataFullElement* m = LastElement();
            QCOMPARE(m->m_strName, std::string("Merged data set"));
            QCOMPARE(m->m_strComments, std::string("Merged from Big A"));
            const uCSample& s = *m->m_pSample;
            QCOMPARE(s.m_strName, std::string("Merged"));
            // 60,000 + 40,000 is exactly the largest total allowed, so this also tests that the
            // limit itself is accepted.
            QCOMPARE(s.m_nCount, 100000);
            // Entry order: |rank| of the i-th entered value is its sorted position.
            const auto entered = [&](int i) { return s.m_pValues[std::abs(s.m_pRanks[i]) - 1]; };
            QCOMPARE(entered(0), 0.5);
            QCOMPARE(entered(59999), 0.5 + 0.25 * 59999);
            QCOMPARE(entered(60000), -100.25);
            QCOMPARE(entered(99999), -100.25 + 0.5 * 39999);
            // Position 60000 is left out because the second set starts there, and the value drops
            // from 15000.25 to −100.25. A plain test with one failure message avoids 100,000
            // separate comparisons.
            for (int i = 1; i < 100000; ++i)
                if (i != 60000 && !(entered(i) > entered(i - 1))) QFAIL("entry order");
            // The list is brought up to date while the dialog stays open. The new row must not be
            // selected, or the next Apply would pool the merged data with their own sources.
            QCOMPARE(List(dlg)->count(), 6);
            QCOMPARE(List(dlg)->item(5)->text(), QStringLiteral("Merged data set"));
            QVERIFY(!List(dlg)->item(5)->isSelected());
            QCOMPARE(CountText(dlg), QStringLiteral(" 2 data sets of 6 selected "));
            auto* form = qobject_cast<CProjectForm*>(app()->m_pProjectForm);
            QCOMPARE(form->Grid()->CellText(ProjectDoc()->m_nElementCount, 1),
                     QStringLiteral("Merged data set"));
        });
        const QString p = m_dir.filePath(QStringLiteral("merged.kvp"));
        QVERIFY(ProjectDoc()->OnSaveDocument(p));
        // Opening the saved file changes the current project, so the element is fetched again from
        // the document. The pointers a and b are not used from here on.
        QVERIFY(OpenProjectPath(p));
        CDataFullElement* back = LastElement();
        QVERIFY(back && back->m_pSample);
        QCOMPARE(back->m_strName, std::string("Merged data set"));
        QCOMPARE(back->m_pSample->m_nCount, 100000);
    }

    // One observation too many: 50135 and no element.  Cancel: no element,
    // no success.  Apply and Done while the values are pooled: nothing.
    void mergeRefusedCancelledAndGuarded() {
        // Big A, Big C and Small take list positions 3, 4 and 5. Big A with Big C makes 100,001
        // values, one over the limit, and Big A with Small makes 60,020, which is allowed.
        CDataFullElement* a = AddValues("Big A", Values(60000, 0.5, 0.25));
        AddValues("Big C", Values(40001, 3.75, 0.5));
        AddValues("Small", Values(20, 1.5, 1.0));
        QVERIFY(a);
        const int elements = ProjectDoc()->m_nElementCount;
        RunFrom(a, [&](CHomogeneityTestsDlg& dlg) {
            List(dlg)->item(4)->setSelected(true);
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_MERGE);
            m_ui->ClearCalls();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(m_ui->MessageTexts(),
                     QStringList{QStringLiteral(
                         "The total number of observations in the selected data sets exceeds "
                         "the maximum of 100,000. \r\nYou must deselect one or more data sets.")});
            // The refusal must come before anything is added, so the project still has as many
            // elements as at the start.
            QCOMPARE(ProjectDoc()->m_nElementCount, elements);

            // Big C is deselected before Small is added, which leaves a total within the limit, so
            // the next Apply really starts to merge and has something to cancel.
            List(dlg)->item(4)->setSelected(false);
            List(dlg)->item(5)->setSelected(true);
            m_ui->ClearCalls();
            // The cancelling action has to be set up before Apply is sent, because Apply returns
            // only when the merge has ended.
            WhileMerging(dlg, [](CCancelProgressDlg& p) { p.OnCancelButton(); });
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(m_ui->MessageTexts().isEmpty());
            StatusBarAsFound();
            QCOMPARE(ProjectDoc()->m_nElementCount, elements);
            QCOMPARE(List(dlg)->count(), 6);

            int applied = 0;
            WhileMerging(dlg, [&](CCancelProgressDlg&) {
                // Both commands arrive while the outer Apply is still running. If they were
                // obeyed, the first would start a second merge and the second would close the
                // dialog under the running one.
                dlg.SendDlgCommand(kv::IDC_APPLY);
                dlg.SendDlgCommand(kv::IDC_DONE);
                ++applied;
            });
            dlg.SendDlgCommand(kv::IDC_APPLY);
            // This makes sure the commands were really sent during the merge. Without it the
            // checks below would also pass if the progress window had never been seen.
            QCOMPARE(applied, 1);
            QCOMPARE(m_ui->MessageTexts(), QStringList{QStringLiteral("New data set created.")});
            // Exactly one element and one message show that the inner Apply did not merge a second
            // time.
            QCOMPARE(ProjectDoc()->m_nElementCount, elements + 1);
            QCOMPARE(ElementsNamed("Merged data set"), 1);
            QCOMPARE(LastElement()->m_pSample->m_nCount, 60020);
            QVERIFY(dlg.isVisible() || dlg.result() == 0);
        });
    }

    // Whole numbers pooled: the question 1010, No keeps the merged data
    // discrete, Yes makes it real valued.  A second merge while the dialog
    // stays open makes a second element, and the first is listed.
    void mergeWholeNumbersTwice() {
        // Whole gets list position 3, and its 20 values join the 100 of Discoveries, so the first
        // merge has 120.
        QVERIFY(AddValues("Whole", Values(20, 1.0, 1.0)));
        RunFrom(m_elements[2], [&](CHomogeneityTestsDlg& dlg) {
            List(dlg)->item(3)->setSelected(true);
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_MERGE);
            m_ui->ClearCalls();
            // The answer is queued before Apply because the question is asked during the merge,
            // ahead of the message that reports success.
            m_ui->QueueAnswer(MsgAnswer::No);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(m_ui->MessageTexts(),
                     Texts({"The data are integer valued.\nShould the data be considered real valued?",
                            "New data set created."}));
            const uCSample& first = *LastElement()->m_pSample;
            QCOMPARE(first.m_nCount, 120);
            QCOMPARE(first.m_bIntegerValued, 1);
            QCOMPARE(first.m_bContinuous, 0);
            QCOMPARE(LastElement()->m_strComments, std::string("Merged from Discoveries"));

            QCOMPARE(List(dlg)->count(), 5);
            // The first merged element now takes part as a source itself: 100 + 20 + 120 = 240
            // observations from three selected sets.
            List(dlg)->item(4)->setSelected(true);
            m_ui->QueueAnswer(MsgAnswer::Yes);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(ElementsNamed("Merged data set"), 2);
            // Both merged elements bear the same name, so the second is told apart by being the
            // last in the project.
            QCOMPARE(LastElement()->m_pSample->m_nCount, 240);
            QCOMPARE(LastElement()->m_pSample->m_bContinuous, 1);
            QCOMPARE(List(dlg)->count(), 6);
            QCOMPARE(CountText(dlg), QStringLiteral(" 3 data sets of 6 selected "));
        });
    }

    // The dialog and the table, as a person sees them.
    void screenshots() {
        RunFrom(m_elements[1], [&](CHomogeneityTestsDlg& dlg) {
            // The window is shown and events are processed before each picture, so that layout and
            // painting have been done when it is grabbed.
            dlg.show();
            List(dlg)->item(2)->setSelected(true);
            QApplication::processEvents();
            uitest::GrabWindow(dlg, "50-homogeneity-options.png");
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_HISTOGRAMS);
            QApplication::processEvents();
            uitest::GrabWindow(dlg, "50-homogeneity-histogram-options.png");
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_KRUSKAL_WALLIS);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QApplication::processEvents();
            dlg.m_pTable->resize(1100, 440);
            QApplication::processEvents();
            uitest::GrabWindow(*dlg.m_pTable, "50-kruskal-wallis-table.png");

            // The third data set is added only now, so the Kruskal-Wallis picture shows two sets
            // and the pictures from here on show three.
            List(dlg)->item(0)->setSelected(true);
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_DISTRIBUTION_FUNCTIONS);
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_FUNCTION_PLOT)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            dlg.m_pChart->resize(900, 600);
            QApplication::processEvents();
            uitest::GrabWindow(*dlg.m_pChart, "51-distribution-functions.png");
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_FUNCTION_DIFFERENCES)->click();
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_DIFFERENCES_PLOT)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            dlg.m_pChart->resize(900, 600);
            QApplication::processEvents();
            uitest::GrabWindow(*dlg.m_pChart, "51-differences-plot.png");
            // As narrow as a window beside its dialog: the X labels thinned
            // evenly (not 1.00, 57.86, 114.71, 200.00).
            dlg.m_pChart->resize(460, 400);
            QApplication::processEvents();
            // AxisLabelsGiven counts the labels the axis has and AxisLabelsDrawn those that found
            // room. At a width of 460 some must have been left out, which is the one thing checked
            // in this test.
            QVERIFY(dlg.m_pChart->Chart()->AxisLabelsDrawn(kAxisX).size() <
                    size_t(dlg.m_pChart->Chart()->AxisLabelsGiven(kAxisX).size()));
            uitest::GrabWindow(*dlg.m_pChart, "51-differences-plot-narrow.png");
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_DIFFERENCES_TABLE)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            dlg.m_pTable->resize(900, 300);
            QApplication::processEvents();
            uitest::GrabWindow(*dlg.m_pTable, "51-differences-table.png");
            // The picture has to be taken inside the script, since Apply does not return until the
            // box plot dialog has closed.
            m_ui->QueueModal([](QDialog* w) {
                w->show();
                QApplication::processEvents();
                uitest::GrabWindow(*w, "51-box-plot-comparisons.png");
                return IDOK;
            });
            dlg.OnRadio(CHomogeneityTestsDlg::IDC_BOX_PLOTS);
            dlg.SendDlgCommand(kv::IDC_APPLY);
        });
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    // The tests open and close windows all the time. Without this, closing the last visible one
    // would ask the application to quit while tests are still to run.
    app.setQuitOnLastWindowClosed(false);
    TestHomogeneity t;
    // qExec returns the number of failed tests, so the process ends with 0 only when none has
    // failed.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_homogeneity.moc"
