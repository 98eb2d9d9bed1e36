// The data-summary dialogs: the Standard one opens its table at once and
// ends with any of its tables; the Advanced one offers the detailed form and
// the confidence level.  The tables of two example data sets match, cell by
// cell, values computed in R (data/summary_oracle.R prints them).

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "app/ProjectElement.h"
#include "core/Sample.h"
#include "datatools/DataFile.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using kv::uitest::Texts;

namespace {

// Checks the data-summary dialogs on their own, on an element that holds an example sample and
// belongs to no project. Example reads a file into a sample, or gives null if the read fails, and
// Column turns a table into a list of texts to compare. A test points a dialog at the element,
// queues a handler in m_ui and calls DoModal, which runs the handler; there Apply makes tables and
// their texts are checked or copied out. The element has to be set before DoModal, since the
// Standard dialog fills its table on opening.
std::unique_ptr<uCSample> Example(const char* name) {
    int n = 0;
    const std::string path = std::string(KV_SOURCE_DIR "/examples/") + name;
    // The reader writes through a bare pointer, so the buffer has its full size beforehand; n then
    // tells how many slots were filled.
    std::vector<double> values(kDataFileSlots);
    if (ReadDataFile(path, values.data(), &n) != DataFileResult::Ok) return nullptr;
    auto s = std::make_unique<uCSample>(values.data(), n);
    // The table prints this name in its "Source file" row, so the expected texts hold the bare
    // file name without the folder.
    s->m_strName = name;
    return s;
}

// Column 1 label and column 2 value of every row.
QStringList Column(const CTableDlg& t, int col) {
    QStringList out;
    // Table rows count from 1 and the list from 0, so row r is item r - 1: mid(8) begins at row 9.
    for (int r = 1; r <= t.Table().Rows(); ++r)
        out << QStr(t.Table().Text(r, col)).trimmed();
    return out;
}

} // namespace

class TestDataSummary : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    // Owned here; the dialogs are lent a bare pointer, so it has to outlive the dialog in each
    // test.
    std::unique_ptr<CDataFullElement> m_element;

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        m_element = std::make_unique<CDataFullElement>();
        // The sample most tests work on; discreteDetailedMatchesR puts another in its place.
        m_element->m_pSample = Example("precip.kvd");
        QVERIFY(m_element->m_pSample);
    }
    void cleanup() {
        m_element.reset();
        m_ui.reset();
    }

    // The table is there with the dialog; two Applies make three; Done in
    // any of them ends the dialog and closes them all.
    void standardDialogOpensAtOnce() {
        CDataSummaryStdDlg dlg;
        dlg.m_pElement = m_element.get();
        // A QPointer turns null when its table is deleted, so the tables can be looked at after
        // the dialog has ended, whether deleted or only hidden.
        std::vector<QPointer<CTableDlg>> tables;
        m_ui->QueueModal([&](QDialog*) {
            // Checked before any Apply: the Standard dialog has made its first table by the time
            // the handler runs.
            [&] { QVERIFY(dlg.m_pTable); }();
            // Apply points m_pTable at the new table, so the current one is noted before the next
            // Apply.
            tables.push_back(dlg.m_pTable);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            tables.push_back(dlg.m_pTable);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            tables.push_back(dlg.m_pTable);
            [&] {
                QCOMPARE(dlg.ResultWindows().size(), size_t(3));
                for (const auto& t : tables) {
                    QCOMPARE(t->m_nOwnerCode, 7);
                    // Applying again to the same sample gives the same values, so the three tables
                    // must agree.
                    QCOMPARE(Column(*t, 2), Column(*tables[0], 2));
                }
            }();
            // The middle table is chosen, neither the first nor the newest, to show that Done
            // works from any of them.
            tables[1]->Dismiss();
            return dlg.result();
        });
        // The handler returned the dialog's own result, so IDOK here means that the table's Done
        // ended the dialog as accepted.
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(dlg.ResultWindows().empty());
        for (const auto& t : tables)
            QVERIFY(!t || !t->isVisible());
    }

    // The standard table of precip against R.
    void standardTableMatchesR() {
        CDataSummaryStdDlg dlg;
        dlg.m_pElement = m_element.get();
        QStringList labels, values;
        m_ui->QueueModal([&](QDialog*) {
            // The texts are copied while the dialog is open, because its tables close with it.
            labels = Column(*dlg.m_pTable, 1);
            values = Column(*dlg.m_pTable, 2);
            return IDOK;
        });
        dlg.DoModal();
        QCOMPARE(labels, (Texts({"Data Characteristic", "", "Source file", "Observation type",
                                 "Number of observations", "Minimum observation", "Maximum observation",
                                 "Mean", "Median", "Variance", "Coefficient of variation", "Skewness"})));
        // Row by row beside the labels above. The coefficient of variation is the standard
        // deviation over the mean: the root of 187.87226 is about 13.7067, and over 34.88571 that
        // gives 0.39290.
        const QStringList r = Texts({"Value", "", "precip.kvd", "Real valued", "70", "7.00000", "67.00000",
                                     "34.88571", "36.60000", "187.87226", "0.39290", "-0.29792"});
        QVERIFY2(uitest::MismatchedNumberTexts(values, r).isEmpty(),
                 qPrintable(uitest::MismatchedNumberTexts(values, r).join(QLatin1Char('\n'))));
    }

    // Advanced: detailed by default at 90 %; Standard hides the level and
    // keeps it; each Apply adds a table that closes alone.
    void advancedDialog() {
        CDataSummaryOptionsDlg dlg;
        dlg.m_pElement = m_element.get();
        m_ui->QueueModal([&](QDialog*) {
            [&] {
                // Unlike the Standard dialog, this one has no table until Apply.
                QVERIFY(!dlg.m_pTable);
                // Stays 0 until an Apply, which sets 1 for detailed and 2 for standard; the radio
                // button alone shows the choice before that.
                QCOMPARE(dlg.m_nSummaryType, 0);
                QVERIFY(dlg.GetDlgItem<QRadioButton>(CDataSummaryOptionsDlg::IDC_DETAILED)->isChecked());
                QCOMPARE(dlg.ConfidenceGrid()->CellText(2, 3), QStringLiteral("90.00000"));
                QCOMPARE(dlg.ConfidenceGrid()->CellText(2, 2), QStringLiteral("Confidence Level (Percent)"));
                // The level's button says it asks for a value, whole.
                QCOMPARE(dlg.ConfidenceGrid()->CellText(2, 4), QStringLiteral("..."));
                QVERIFY(dlg.ConfidenceGrid()->IsCellButton(2, 4));
                // No text in the grid may be wider than its cell; any that is gets listed in the
                // failure message.
                QVERIFY2(uitest::CutCellTexts(*dlg.ConfidenceGrid()).isEmpty(),
                         qPrintable(uitest::CutCellTexts(*dlg.ConfidenceGrid()).join(QLatin1Char('\n'))));

                // Detailed at 90 %: the table of precip against R.
                dlg.SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(dlg.m_nSummaryType, 1);
                QCOMPARE(dlg.m_pTable->m_nOwnerCode, 2);
                // The first eight rows, heading to mean, are skipped; the detailed table differs
                // from the standard one from row 9 on.
                QCOMPARE(
                    Column(*dlg.m_pTable, 1).mid(8),
                    (Texts({"90.0% c.i. half-length", "Median", "Variance", "Coefficient of variation",
                            "Skewness", "Kurtosis", "1st percentile", "5th percentile", "10th percentile",
                            "90th percentile", "95th percentile", "99th percentile"})));
                // Starts one row earlier than the labels, at the mean. The half-length is the t
                // value for 69 degrees of freedom times the root of 187.87226 / 70: about 1.6672 x
                // 1.6383 = 2.7314.
                const QStringList r =
                    Texts({"34.88571", "2.73137", "36.60000", "187.87226", "0.39290", "-0.29792", "-0.24101",
                           "7.13800", "9.46500", "14.54000", "49.11000", "55.85500", "62.03200"});
                QVERIFY2(uitest::MismatchedNumberTexts(Column(*dlg.m_pTable, 2).mid(7), r).isEmpty(),
                         qPrintable(uitest::MismatchedNumberTexts(Column(*dlg.m_pTable, 2).mid(7), r)
                                        .join(QLatin1Char('\n'))));

                // Standard: the group goes, the level stays.
                QPointer<CTableDlg> first = dlg.m_pTable;
                dlg.GetDlgItem<QRadioButton>(CDataSummaryOptionsDlg::IDC_STANDARD)->click();
                // isHidden tells whether the group itself was hidden, even while the dialog is not
                // on screen; isVisible would be false then in either case.
                QVERIFY(dlg.GetDlgItem<QGroupBox>(CDataSummaryOptionsDlg::IDC_CONFIDENCE_GROUP)->isHidden());
                QVERIFY(!dlg.ConfidenceGrid()->isEnabled());
                dlg.SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(dlg.m_nSummaryType, 2);
                // Twelve rows is the length of the standard table, against twenty for the detailed
                // one.
                QCOMPARE(dlg.m_pTable->Table().Rows(), 12);
                dlg.GetDlgItem<QRadioButton>(CDataSummaryOptionsDlg::IDC_DETAILED)->click();
                QVERIFY(!dlg.GetDlgItem<QGroupBox>(CDataSummaryOptionsDlg::IDC_CONFIDENCE_GROUP)->isHidden());
                QCOMPARE(dlg.ConfidenceGrid()->CellText(2, 3), QStringLiteral("90.00000"));

                // A table's Done closes that table only.
                first->Dismiss();
                // Of the two tables made, the standard one is left.
                QCOMPARE(dlg.ResultWindows().size(), size_t(1));
                QVERIFY(dlg.isVisible() || !dlg.IsDestroyed());
            }();
            return IDOK;
        });
        QCOMPARE(dlg.DoModal(), IDOK);
    }

    // The level is edited through the value dialog, within 0.01..99.99.
    void confidenceLevelBounds() {
        CDataSummaryOptionsDlg dlg;
        dlg.m_pElement = m_element.get();
        // Enters a level as a person would. The handler for the value dialog is queued first, then
        // the grid's button opens that dialog inside the options dialog, whose own handler is
        // still running.
        auto enter = [&](const char* text) {
            // The text is captured by value, as the handler runs later than the line that queues
            // it.
            m_ui->QueueModal([text](QDialog* d) {
                auto* v = static_cast<CEnterValueDlg*>(d);
                v->Grid()->SetCellText(6, 4, QLatin1String(text));
                v->Grid()->SetCellText(6, 5, QStringLiteral(" "));
                v->Grid()->SetCellText(6, 6, QStringLiteral(" "));
                v->SendDlgCommand(IDOK);
                // A refused value leaves the result at 0, so the handler cancels to get out of the
                // dialog. With "99.991" this happens and the level stays at 90; an accepted value
                // passes its own result on.
                return v->result() == 0 ? IDCANCEL : v->result();
            });
            dlg.OnGridButtonClicked();
        };
        m_ui->QueueModal([&](QDialog*) {
            [&] {
                enter("99.991");
                QCOMPARE(m_ui->LastMessage()->text,
                         QStringLiteral("The entered value is not within the range of acceptable values."));
                // A refused entry leaves the earlier level in force; the same is checked just
                // under the lower bound.
                QCOMPARE(dlg.m_dConfidenceLevel, 90.0);
                enter("0.009");
                QCOMPARE(dlg.m_dConfidenceLevel, 90.0);
                // The bounds themselves are accepted, at both ends.
                enter("99.99");
                QCOMPARE(dlg.m_dConfidenceLevel, 99.99);
                enter("0.01");
                QCOMPARE(dlg.m_dConfidenceLevel, 0.01);
                enter("95");
                QCOMPARE(dlg.m_dConfidenceLevel, 95.0);
                // The grid has to follow the new level, shown with five decimals.
                QCOMPARE(dlg.ConfidenceGrid()->CellText(2, 3), QStringLiteral("95.00000"));
                dlg.SendDlgCommand(kv::IDC_APPLY);
                // Row 9 names the level that Apply used, with one decimal, so 95 becomes "95.0%".
                QCOMPARE(QStr(dlg.m_pTable->Table().Text(9, 1)).trimmed(),
                         QStringLiteral("95.0% c.i. half-length"));
            }();
            return IDOK;
        });
        dlg.DoModal();
    }

    // The Advanced dialog and its detailed table, as a person sees them.
    void screenshots() {
        CDataSummaryOptionsDlg dlg;
        dlg.m_pElement = m_element.get();
        m_ui->QueueModal([&](QDialog*) {
            dlg.show();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            dlg.m_pTable->resize(520, 480);
            // Lets the showing, the resizing and the painting take place before the windows are
            // grabbed.
            QApplication::processEvents();
            kv::uitest::GrabWindow(dlg, "33-summary-options.png");
            kv::uitest::GrabWindow(*dlg.m_pTable, "33-summary-detailed.png");
            return IDOK;
        });
        dlg.DoModal();
    }

    // Integer data: the discrete layout, against R (Lexis ratio, no percentiles).
    void discreteDetailedMatchesR() {
        // Replaces the sample from init before the dialog is given the element.
        m_element->m_pSample = Example("discoveries.kvd");
        CDataSummaryOptionsDlg dlg;
        dlg.m_pElement = m_element.get();
        QStringList values;
        m_ui->QueueModal([&](QDialog*) {
            dlg.SendDlgCommand(kv::IDC_APPLY);
            values = Column(*dlg.m_pTable, 2);
            return IDOK;
        });
        dlg.DoModal();
        // Detailed is the default, so Apply alone gives this table. The Lexis ratio is the
        // variance over the mean: 5.08081 / 3.10000 = 1.63897. Minimum and maximum are written
        // without decimals, as the observations are integers.
        const QStringList r =
            Texts({"Value", "", "discoveries.kvd", "Integer valued", "100", "0", "12", "3.10000", "0.37426",
                   "3.00000", "5.08081", "1.63897", "1.24469", "2.26190"});
        QVERIFY2(uitest::MismatchedNumberTexts(values, r).isEmpty(),
                 qPrintable(uitest::MismatchedNumberTexts(values, r).join(QLatin1Char('\n'))));
    }
};

// A plain QApplication is enough here, since these dialogs are opened directly and not through the
// program's windows.
QTEST_MAIN(TestDataSummary)
#include "tst_datasummary.moc"
