// The homogeneity tests as the program runs them: reached from the
// data-analysis window's command in a project whose elements were filled
// from the example files, the current data set always chosen, the count
// text, the union histogram grid, the option controls following the rules,
// and the Kruskal-Wallis tables, whose cells match scipy
// (data/homogeneity_oracle.py prints them).

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "datatools/ui/HomogeneityTestsDlg.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/HistogramGridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using kv::uitest::Texts;

namespace {

const QString kExamples = QStringLiteral(KV_SOURCE_DIR "/examples/");

// Columns 3 to 9 of a table row, blanks at the ends kept.
QStringList Row(const CTableDlg& t, int row) {
    QStringList out;
    for (int c = 3; c <= 9; ++c)
        out << QStr(t.Table().Text(row, c));
    return out;
}

QListWidget* List(CHomogeneityTestsDlg& dlg) {
    return dlg.GetDlgItem<QListWidget>(CHomogeneityTestsDlg::IDC_DATA_SETS);
}

QString CountText(CHomogeneityTestsDlg& dlg) {
    return dlg.GetDlgItem<QLineEdit>(CHomogeneityTestsDlg::IDC_COUNT_TEXT)->text();
}

} // namespace

class TestHomogeneity : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::vector<CDataFullElement*> m_elements;

    CKvanApp* app() { return CKvanApp::Instance(); }

    // An element named name, filled from an example file through Enter Data.
    CDataFullElement* AddElement(const char* name, const char* file, bool integer = false) {
        CDataFullElement* e = uitest::NewDataElement(*m_ui, QString::fromUtf8(name));
        if (!e) return nullptr;
        if (integer) m_ui->QueueAnswer(MsgAnswer::No); // integer data stay integer data
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        if (!doc || !uitest::EnterDataFromFile(*m_ui, *doc, kExamples + QString::fromUtf8(file)) || !e->m_pSample)
            return nullptr;
        m_elements.push_back(e);
        return e;
    }

    // The command of the element's window, with the dialog driven by body.
    void RunFrom(CDataFullElement* e, const std::function<void(CHomogeneityTestsDlg&)>& body) {
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        QVERIFY(doc);
        bool ran = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CHomogeneityTestsDlg*>(d);
            if (!dlg) return IDCANCEL;
            ran = true;
            body(*dlg);
            return IDOK;
        });
        QVERIFY(app()->MainFrame()->QueryCommandState(DataCmd::HomogeneityTests).IsEnabled());
        QVERIFY(doc->OnCommand(DataCmd::HomogeneityTests));
        QVERIFY(ran);
    }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(uitest::UseEmptyProfile(*m_dir));
        RegisterProjectTemplates(*app());
        RegisterDataToolDialogs(ActivityDialogs());
        QVERIFY(app()->InitInstance());
        app()->m_bAdvancedMode = 1;
        m_elements.clear();
        QVERIFY(AddElement("Rain", "precip.kvd"));
        QVERIFY(AddElement("Eruptions", "faithful-eruptions.kvd"));
        QVERIFY(AddElement("Discoveries", "discoveries.kvd", true));
        m_ui->ClearCalls();
    }
    void cleanup() {
        app()->ExitInstance();
        m_ui.reset();
        m_dir.reset();
    }

    // The current data set stays chosen (50134), one data set is not enough
    // (50133); two give the table, and a second Apply a second window.
    void chooseDataSetsAndTest() {
        std::vector<QPointer<CTableDlg>> tables;
        RunFrom(m_elements[1], [&](CHomogeneityTestsDlg& dlg) {
            QListWidget* list = List(dlg);
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->item(1)->text(), QStringLiteral("Eruptions"));
            QCOMPARE(dlg.m_nCurrentIndex, 1);
            QCOMPARE(dlg.m_selectedRows, std::vector<int>{1});
            QCOMPARE(CountText(dlg), QStringLiteral(" 1 data set of 3 selected "));
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_KRUSKAL_WALLIS)->isChecked());

            list->item(1)->setSelected(false);
            QCOMPARE(m_ui->LastMessage()->text,
                     QStringLiteral("All tests and comparisons must include the current data set."));
            QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
            QVERIFY(list->item(1)->isSelected());
            QCOMPARE(CountText(dlg), QStringLiteral(" 1 data set of 3 selected "));

            m_ui->ClearCalls();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(m_ui->LastMessage()->text, QStringLiteral("At least two data sets must be selected."));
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
            QCOMPARE(t.Table().Rows(), 22);
            QCOMPARE(Row(t, 3).front(), QStringLiteral("Kruskal-Wallis Test of Homogeneity"));
            QCOMPARE(Row(t, 8), Texts({" Eruptions", "", "  272", "  3.5", "  197.3", "", ""}));
            QCOMPARE(Row(t, 9), Texts({" Discoveries", "", "  100", "  3.1", "  157.0", "", ""}));
            QCOMPARE(Row(t, 11), Texts({" Overall", "", "  372", "  3.4", "  186.5", "", ""}));
            QCOMPARE(Row(t, 13).front(), QStringLiteral("Test statistic = 10.306"));
            QCOMPARE(Row(t, 16), Texts({" Degrees of Freedom", "", "0.250", "0.150", "0.100", "0.050", "0.010"}));
            QCOMPARE(Row(t, 18), Texts({"  1", "", "1.323", "2.072", "2.706", "3.841", "6.635"}));
            QCOMPARE(Row(t, 19), Texts({" Reject?", "", " Yes", " ", " ", " ", " "}));
            QCOMPARE(Row(t, 21).mid(0, 3), Texts({"Observed level of significance: ", "", "0.001"}));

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
            QCOMPARE(t.Table().Rows(), 25);
            QCOMPARE(Row(t, 8), Texts({" Rain", "", "  70", "  34.9", "  507.0", "", ""}));
            QCOMPARE(Row(t, 9), Texts({" Eruptions", "", "  272", "  3.5", "  258.2", "", ""}));
            QCOMPARE(Row(t, 10), Texts({" Discoveries", "", "  100", "  3.1", "  207.2", "", ""}));
            QCOMPARE(Row(t, 11), Texts({" Rivers", "", "  141", "  591.2", "  613.0", "", ""}));
            QCOMPARE(Row(t, 12), Texts({" Discoveries again", "", "  100", "  3.1", "  207.2", "", ""}));
            QCOMPARE(Row(t, 14), Texts({" Overall", "", "  683", "  127.9", "  342.0", "", ""}));
            QCOMPARE(Row(t, 16).front(), QStringLiteral("Test statistic = 457.780"));
            QCOMPARE(Row(t, 21), Texts({"  4", "", "5.385", "6.745", "7.779", "9.488", "13.277"}));
            QCOMPARE(Row(t, 22), Texts({" Reject?", "", " Yes", " ", " ", " ", " "}));
            QCOMPARE(Row(t, 24).mid(0, 3), Texts({"Observed level of significance: ", "", "  Less than 0.001"}));
        });
    }

    // The grid covers the chosen data sets together and follows the choice;
    // its count accepts 8 and 100 and refuses 7 and 101.
    void unionGrid() {
        RunFrom(m_elements[0], [&](CHomogeneityTestsDlg& dlg) {
            HistogramGridCtrl* g = dlg.Grid();
            // Rain alone: 70 values from 7 to 67; b = 11, width in (60/11, 63/11].
            QCOMPARE(dlg.m_union.bins, 11);
            QCOMPARE(g->Grid().first, 7.0);
            QCOMPARE(g->Grid().width, 5.5);
            QCOMPARE(g->Grid().intervals, 11);
            // With Eruptions: 342 values from 1.6 to 67; b = 21, width in (65.4/21, 68.67/21].
            List(dlg)->item(1)->setSelected(true);
            QCOMPARE(dlg.m_union.range.min, 1.6);
            QCOMPARE(dlg.m_union.range.max, 67.0);
            QCOMPARE(dlg.m_union.bins, 21);
            QCOMPARE(g->Grid().first, 1.6);
            QCOMPARE(g->Grid().width, 3.2);
            QCOMPARE(g->Grid().intervals, 21);
            QCOMPARE(g->CellText(HistogramGridCtrl::RowMin, 3), QStringLiteral("1.60000"));
            // The first end point stays below Rain's largest observation.
            QCOMPARE(g->Bounds().firstUpper, 67.0);

            const auto enter = [&](const char* text) {
                // The count entry recommends a count: its entry row is 7.
                m_ui->QueueModal([text](QDialog* d) {
                    auto* v = dynamic_cast<CEnterIntegerExDlg*>(d);
                    if (!v) return IDCANCEL;
                    v->Grid()->SetCellText(7, 4, QLatin1String(text));
                    v->findChild<QPushButton*>(QStringLiteral("1"))->click();
                    if (v->result() != IDOK) v->findChild<QPushButton*>(QStringLiteral("2"))->click();
                    return v->result();
                });
                return g->EditRow(HistogramGridCtrl::RowIntervals);
            };
            QVERIFY(!enter("7"));
            QVERIFY(!enter("101"));
            QCOMPARE(g->Grid().intervals, 21);
            QVERIFY(enter("8"));
            QCOMPARE(g->Grid().intervals, 8);
            QVERIFY(enter("100"));
            QCOMPARE(g->Grid().intervals, 100);
            // The dialog takes the grid's cells in through its data exchange.
            QVERIFY(dlg.UpdateData(true));
            QCOMPARE(dlg.m_histogram.intervals, 100);
            QCOMPARE(dlg.m_histogram.width, 3.2);
            QCOMPARE(g->CellText(HistogramGridCtrl::RowLast, 3), QStringLiteral("321.60000"));
        });
    }

    // Every press shows, enables and checks the controls the rules name;
    // the comparisons and the merge are not offered yet.
    void optionControlsFollowTheRules() {
        RunFrom(m_elements[0], [&](CHomogeneityTestsDlg& dlg) {
            for (int id : {CHomogeneityTestsDlg::IDC_HISTOGRAMS, CHomogeneityTestsDlg::IDC_DISTRIBUTION_FUNCTIONS,
                           CHomogeneityTestsDlg::IDC_BOX_PLOTS, CHomogeneityTestsDlg::IDC_MERGE})
                QVERIFY(!dlg.GetDlgItem<QRadioButton>(id)->isEnabled());
            QVERIFY(dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_KRUSKAL_WALLIS)->isEnabled());
            const auto agree = [&] {
                for (int id : kHomogeneityOptionIds) {
                    auto* w = dlg.GetDlgItem<QWidget>(id);
                    QVERIFY2(w, qPrintable(QString::number(id)));
                    QCOMPARE(w->isHidden(), !dlg.m_state.Shown(id));
                    QCOMPARE(w->isEnabled(), dlg.m_state.Shown(id));
                    if (auto* r = qobject_cast<QRadioButton*>(w)) QCOMPARE(r->isChecked(), dlg.m_state.Checked(id));
                }
                const int task = dlg.m_state.task;
                for (size_t i = 0; i < kHomogeneityTaskIds.size(); ++i)
                    QCOMPARE(dlg.GetDlgItem<QRadioButton>(kHomogeneityTaskIds[i])->isChecked(), int(i) == task);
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
            for (int id : {CHomogeneityTestsDlg::IDC_DISTRIBUTION_FUNCTIONS, CHomogeneityTestsDlg::IDC_SURVIVOR_PLOT,
                           CHomogeneityTestsDlg::IDC_FUNCTION_DIFFERENCES, CHomogeneityTestsDlg::IDC_DIFFERENCES_TABLE,
                           CHomogeneityTestsDlg::IDC_BOX_PLOTS, CHomogeneityTestsDlg::IDC_MERGE}) {
                dlg.OnRadio(id);
                agree();
            }
            QVERIFY(dlg.GetDlgItem<QGroupBox>(CHomogeneityTestsDlg::IDC_FUNCTION_GROUP)->isHidden());
            dlg.GetDlgItem<QRadioButton>(CHomogeneityTestsDlg::IDC_KRUSKAL_WALLIS)->click();
            agree();
            QCOMPARE(dlg.m_state.task, int(HomogeneityTask::KruskalWallis));
        });
    }

    // The dialog and the table, as a person sees them.
    void screenshots() {
        RunFrom(m_elements[1], [&](CHomogeneityTestsDlg& dlg) {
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
        });
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestHomogeneity t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_homogeneity.moc"
