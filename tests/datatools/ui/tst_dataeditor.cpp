// The data editor on its own: the rows as they are shown, insertion and
// editing, deletion, sorting, the clipboard both ways (numbers in the C
// convention whatever the locale) and the checks of OK.

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <vector>

#include "app/DataValues.h"
#include "datatools/DataFile.h"
#include "datatools/ui/DataEditorDlg.h"
#include "output/ui/GridCtrl.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using kv::uitest::Texts;

namespace {

QStringList RowTexts(const CDataEditorDlg& ed, int row) {
    return {ed.Grid()->CellText(row, 1), ed.Grid()->CellText(row, 2), ed.Grid()->CellText(row, 3)};
}

bool Enabled(const CDataEditorDlg& ed, int id) {
    return ed.GetDlgItem<QWidget>(id)->isEnabled();
}

} // namespace

class TestDataEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;

    // Runs the editor over values (real or integer mode); steps act inside
    // the modal run.  Returns the run's result.
    int Run(const std::vector<double>& values, int realValued,
            const std::function<void(CDataEditorDlg&)>& steps) {
        CDataEditorDlg ed;
        std::copy(values.begin(), values.end(), m_store.begin());
        ed.m_pValues = m_store.data();
        ed.m_nCount = static_cast<int>(values.size());
        ed.m_bRealValued = realValued;
        m_ui->QueueModal([&](QDialog*) {
            steps(ed);
            return ed.result();
        });
        m_lastCount = -1;
        const int rc = ed.DoModal();
        m_lastCount = ed.m_nCount;
        return rc;
    }
    std::vector<double> Stored() const { return {m_store.begin(), m_store.begin() + m_lastCount}; }
    int m_lastCount = -1;
    // The value store the editor is handed: room for the largest data set and one more.
    std::vector<double> m_store = std::vector<double>(kDataFileSlots);

    static std::vector<double> Seq(int a, int b) {
        std::vector<double> v;
        for (int i = a; i <= b; ++i)
            v.push_back(i);
        return v;
    }

private slots:
    void init() { m_ui = std::make_unique<ScriptedUiServices>(); }
    void cleanup() { m_ui.reset(); }

    // Empty: Insertion Mode, no Edit Mode or Delete; Accept adds row 1 = 0.
    void startsEmptyInInsertionMode() {
        Run({}, 1, [&](CDataEditorDlg& ed) {
            QVERIFY(!ed.InEditMode());
            QVERIFY(!Enabled(ed, CDataEditorDlg::IDC_EDIT_MODE));
            QVERIFY(!Enabled(ed, CDataEditorDlg::IDC_DELETE));
            QCOMPARE(ed.MantissaBox()->text(), QStringLiteral("0.00000"));
            QCOMPARE(ed.ExponentBox()->text(), QStringLiteral("0"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
            QCOMPARE(ed.RowCount(), 1);
            QCOMPARE(ed.RowValue(1), 0.0);
            QVERIFY(Enabled(ed, CDataEditorDlg::IDC_EDIT_MODE));
            QVERIFY(!ed.InEditMode());
        });
    }

    // Rows show mantissa, marker and exponent with five decimals and
    // thousands separators; the last row is current in Edit Mode.
    void rowsAsShown() {
        Run({1234.5, -0.25, 1.5e7, 3e-5, 7, 8, 9, 10, 11, 12}, 1, [&](CDataEditorDlg& ed) {
            QCOMPARE(RowTexts(ed, 1), (Texts({"1,234.50000", " ", " "})));
            QCOMPARE(RowTexts(ed, 2), (Texts({"-0.25000", " ", " "})));
            QCOMPARE(RowTexts(ed, 3), (Texts({"1.50000", "e", "7"})));
            QCOMPARE(RowTexts(ed, 4), (Texts({"3.00000", "e", "-5"})));
            QVERIFY(ed.InEditMode());
            QCOMPARE(ed.Grid()->ActiveRow(), 10);
            QCOMPARE(ed.MantissaBox()->text(), QStringLiteral("12.00000"));
            // Moving to a row shows its value; no exponent reads as 0.
            ed.Grid()->SetActiveCell(3, 1);
            QCOMPARE(ed.MantissaBox()->text(), QStringLiteral("1.50000"));
            QCOMPARE(ed.ExponentBox()->text(), QStringLiteral("7"));
            ed.Grid()->SetActiveCell(1, 1);
            QCOMPARE(ed.ExponentBox()->text(), QStringLiteral("0"));
        });
    }

    // With rows 1 to 10 and row 5 current, an insertion becomes row 6.
    void insertsAfterTheCurrentRow() {
        Run(Seq(1, 10), 1, [&](CDataEditorDlg& ed) {
            ed.Grid()->SetActiveCell(5, 1);
            ed.GetDlgItem<QRadioButton>(CDataEditorDlg::IDC_INSERT_MODE)->click();
            QVERIFY(!Enabled(ed, CDataEditorDlg::IDC_DELETE));
            ed.SetValueBox(QStringLiteral("99.5"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
            QCOMPARE(ed.Rows(), (std::vector<double>{1, 2, 3, 4, 5, 99.5, 6, 7, 8, 9, 10}));
            QCOMPARE(ed.Grid()->ActiveRow(), 6);
            QCOMPARE(ed.Grid()->CellText(7, 1), QStringLiteral("6.00000"));
            QCOMPARE(ed.MantissaBox()->text(), QStringLiteral("0.00000")); // the box is reset
            // Edit Mode writes over the current row; mantissa and exponent read as one.
            ed.GetDlgItem<QRadioButton>(CDataEditorDlg::IDC_EDIT_MODE)->click();
            ed.Grid()->SetActiveCell(2, 1);
            ed.SetValueBox(QStringLiteral("-1,234.5"), QStringLiteral("-3"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
            QCOMPARE(ed.RowValue(2), -1.2345);
            QCOMPARE(ed.RowCount(), 11);
            // What the box cannot hold is refused with a message; nothing changes.
            for (const auto& [m, e] : {std::pair{"abc", "0"}, std::pair{"1.5.3", "0"}, std::pair{"1", "99"},
                                       std::pair{"1", "x"}, std::pair{"nan", "0"}}) {
                ed.SetValueBox(QLatin1String(m), QLatin1String(e));
                ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
                QCOMPARE(ed.RowValue(2), -1.2345);
            }
            QCOMPARE(m_ui->MessageTexts().size(), 5);
            QCOMPARE(m_ui->MessageTexts()[2],
                     QStringLiteral("The value must be a finite number between -1e99 and 1e99."));
        });
    }

    void deletesRows() {
        Run(Seq(1, 3), 1, [&](CDataEditorDlg& ed) {
            // The last row, current: the one before becomes current.
            ed.SendDlgCommand(CDataEditorDlg::IDC_DELETE);
            QCOMPARE(ed.Rows(), (std::vector<double>{1, 2}));
            QCOMPARE(ed.Grid()->ActiveRow(), 2);
            QCOMPARE(ed.MantissaBox()->text(), QStringLiteral("2.00000"));
            // A row in the middle: the next one moves up into its place.
            ed.Grid()->SetActiveCell(1, 1);
            ed.SendDlgCommand(CDataEditorDlg::IDC_DELETE);
            QCOMPARE(ed.Rows(), (std::vector<double>{2}));
            // The only row: back to Insertion Mode.
            ed.SendDlgCommand(CDataEditorDlg::IDC_DELETE);
            QCOMPARE(ed.RowCount(), 0);
            QVERIFY(!ed.InEditMode());
            QVERIFY(!Enabled(ed, CDataEditorDlg::IDC_EDIT_MODE));
            QVERIFY(!Enabled(ed, CDataEditorDlg::IDC_DELETE));
        });
    }

    // Integer mode: typed 2.7 becomes 2, pasted -2.7 becomes -2.
    void integerModeTruncates() {
        Run({}, 0, [&](CDataEditorDlg& ed) {
            QCOMPARE(ed.MantissaBox()->text(), QStringLiteral("0"));
            QVERIFY(!ed.ExponentBox()->isEnabled());
            ed.SetValueBox(QStringLiteral("2.7"), QString());
            ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
            m_ui->SetClipboardText(QStringLiteral("-2.7\r\n1,500\r\n"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_PASTE);
            QCOMPARE(ed.Rows(), (std::vector<double>{2, -2, 1500}));
            QCOMPARE(RowTexts(ed, 3), (Texts({"1,500", "", ""})));
            QCOMPARE(ed.Grid()->ActiveRow(), 3);
            // Beyond the integer range: refused.
            m_ui->SetClipboardText(QStringLiteral("3000000000"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_PASTE);
            QCOMPARE(ed.RowCount(), 3);
        });
    }

    void pasteRefusesOrReports() {
        Run(Seq(1, 5), 1, [&](CDataEditorDlg& ed) {
            // A word among the numbers: nothing added.
            m_ui->SetClipboardText(QStringLiteral("7 eight 9"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_PASTE);
            QVERIFY(m_ui->LastMessage()->text.startsWith(
                QStringLiteral("The Clipboard contains an illegal numeric value.")));
            QVERIFY(m_ui->LastMessage()->text.contains(QStringLiteral("\"eight\"")));
            QCOMPARE(ed.RowCount(), 5);
            // Numbers run into other text are refused, not cut or split.
            for (const char* bad : {"12abc", "2020-01-05", "1,2,3"}) {
                m_ui->SetClipboardText(QLatin1String(bad));
                ed.SendDlgCommand(CDataEditorDlg::IDC_PASTE);
                QCOMPARE(ed.RowCount(), 5);
            }
            m_ui->SetClipboardText(QStringLiteral(" \r\n"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_PASTE);
            QCOMPARE(m_ui->LastMessage()->text, QStringLiteral("There were no values in the Clipboard."));
            QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
            m_ui->SetClipboardText(QStringLiteral("6\t7.5\n8e1"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_PASTE);
            QCOMPARE(ed.Rows(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7.5, 80}));
        });
    }

    // With 99,998 rows, pasting three values adds two and says so.
    void pasteFillsTheRoom() {
        std::vector<double> many(99998);
        for (size_t i = 0; i < many.size(); ++i)
            many[i] = double(i % 100);
        Run(many, 1, [&](CDataEditorDlg& ed) {
            m_ui->SetClipboardText(QStringLiteral("1.25 2.5 3.75"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_PASTE);
            QCOMPARE(m_ui->LastMessage()->text,
                     QStringLiteral(
                         "The Clipboard contained more data points\nthan could be added to the sample."));
            QCOMPARE(ed.RowCount(), 100000);
            QCOMPARE(ed.RowValue(100000), 2.5);
            QCOMPARE(ed.Grid()->CellText(100000, 1), QStringLiteral("2.50000"));
            // Full: no insertion.
            ed.GetDlgItem<QRadioButton>(CDataEditorDlg::IDC_INSERT_MODE)->click();
            ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
            QCOMPARE(m_ui->LastMessage()->text, QStringLiteral("The sample is already at its maximum size."));
            QCOMPARE(ed.RowCount(), 100000);
            ed.SendDlgCommand(IDOK);
        });
        QCOMPARE(m_lastCount, 100000);
        QCOMPARE(m_store[99999], 2.5);
    }

    // Copy: one value per line, each ended by CR LF, in the C convention
    // whatever the locale; Paste is then unavailable.
    void copiesInTheCConvention() {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Run({1.5, 2, 1234.5, -0.125, 7, 8, 9, 10, 11, 12}, 1, [&](CDataEditorDlg& ed) {
            ed.SendDlgCommand(CDataEditorDlg::IDC_COPY);
            QCOMPARE(m_ui->ClipboardText(),
                     QStringLiteral("1.5\r\n2\r\n1234.5\r\n-0.125\r\n7\r\n8\r\n9\r\n10\r\n"
                                    "11\r\n12\r\n"));
            QVERIFY(!Enabled(ed, CDataEditorDlg::IDC_PASTE));
            // A typed "1.5" is one and a half here too.
            ed.SetValueBox(QStringLiteral("1.5"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
            QCOMPARE(ed.RowValue(10), 1.5);
        });
        QLocale::setDefault(saved);
        Run({}, 1, [&](CDataEditorDlg& ed) {
            ed.SendDlgCommand(CDataEditorDlg::IDC_COPY);
            QCOMPARE(m_ui->LastMessage()->text, QStringLiteral("There are no data values to copy."));
        });
    }

    // Copied values read back as themselves, at any magnitude, and hold no
    // thousands separator: 200 distinct values a few units apart near 1e9
    // (once copied as "10.0000e8" and "1e9", all reading back 1e9), a value
    // with four decimals (once "12,345.679") and values beyond 1e-99.
    void shownDigitsCopyReadsBack() {
        std::vector<double> values;
        for (int i = 0; i < 200; ++i)
            values.push_back(999999502.55 + i * (1000000485.38 - 999999502.55) / 199);
        values.insert(values.end(), {12345.6789, 3.5e-249, -2.5e-100, 1.234567891e15, 0.000123, 0.1 + 0.2});
        Run(values, 1, [&](CDataEditorDlg& ed) {
            ed.SendDlgCommand(CDataEditorDlg::IDC_COPY);
            const QString text = m_ui->ClipboardText();
            QVERIFY(!text.contains(QLatin1Char(',')));
            QStringList lines = text.split(QStringLiteral("\r\n"));
            QCOMPARE(lines.takeLast(), QString());
            QCOMPARE(lines.size(), qsizetype(values.size()));
            for (size_t i = 0; i < values.size(); ++i) {
                double back = NAN;
                QCOMPARE(ParseDataNumber(lines[qsizetype(i)].toStdString(), &back), NumberStatus::Ok);
                QCOMPARE(back, values[i]);
            }
            QCOMPARE(lines[0], QStringLiteral("999999502.55"));
            QCOMPARE(lines[200], QStringLiteral("12345.6789"));
            QCOMPARE(lines[201], QStringLiteral("3.5e-249"));
        });
    }

    // The rows show what Accept wrote over, what it inserted, and the
    // whole sorted order; the rows around them keep their texts.
    void rowsFollowAcceptAndSort() {
        Run(Seq(1, 10), 1, [&](CDataEditorDlg& ed) {
            ed.Grid()->SetActiveCell(2, 1);
            ed.SetValueBox(QStringLiteral("1.5"), QStringLiteral("3"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
            QCOMPARE(RowTexts(ed, 2), (Texts({"1,500.00000", " ", " "})));
            QCOMPARE(RowTexts(ed, 3), (Texts({"3.00000", " ", " "})));
            ed.GetDlgItem<QRadioButton>(CDataEditorDlg::IDC_INSERT_MODE)->click();
            ed.Grid()->SetActiveCell(2, 1);
            ed.SetValueBox(QStringLiteral("2.5"), QStringLiteral("-7"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
            QCOMPARE(RowTexts(ed, 3), (Texts({"2.50000", "e", "-7"})));
            QCOMPARE(RowTexts(ed, 4), (Texts({"3.00000", " ", " "})));
            QCOMPARE(RowTexts(ed, 11), (Texts({"10.00000", " ", " "})));
            ed.SendDlgCommand(CDataEditorDlg::IDC_SORT);
            QCOMPARE(RowTexts(ed, 1), (Texts({"2.50000", "e", "-7"})));
            QCOMPARE(RowTexts(ed, 2), (Texts({"1.00000", " ", " "})));
            QCOMPARE(RowTexts(ed, 11), (Texts({"1,500.00000", " ", " "})));
        });
    }

    // Sorting and OK give values in ascending order of entry.
    void sortThenOk() {
        const int rc = Run({5, 3, 9, 1, 7, 2, 8, 4, 6, 10}, 1, [&](CDataEditorDlg& ed) {
            ed.SendDlgCommand(CDataEditorDlg::IDC_SORT);
            QCOMPARE(ed.Grid()->CellText(1, 1), QStringLiteral("1.00000"));
            ed.SendDlgCommand(IDOK);
        });
        QCOMPARE(rc, IDOK);
        QCOMPARE(Stored(), Seq(1, 10));
    }

    // OK refuses 9 rows and ten equal values, and stays open.
    void okChecksTheSample() {
        const int rc = Run(Seq(1, 9), 1, [&](CDataEditorDlg& ed) {
            ed.SendDlgCommand(IDOK);
            QCOMPARE(
                m_ui->LastMessage()->text,
                QStringLiteral("This is not a valid sample. The current sample size of 9 lies outside of the "
                               "allowed range of 10 to 100,000."));
            QVERIFY(ed.result() == 0);
            // Ten equal values.
            ed.GetDlgItem<QRadioButton>(CDataEditorDlg::IDC_INSERT_MODE)->click();
            ed.SetValueBox(QStringLiteral("4"));
            ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
            ed.GetDlgItem<QRadioButton>(CDataEditorDlg::IDC_EDIT_MODE)->click();
            for (int r = 1; r <= 9; ++r) {
                ed.Grid()->SetActiveCell(r, 1);
                ed.SetValueBox(QStringLiteral("4"));
                ed.SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
            }
            ed.SendDlgCommand(IDOK);
            QCOMPARE(m_ui->LastMessage()->text,
                     QStringLiteral(
                         "This is not a valid sample.  There is just one distinct value whereas at least "
                         "two are required for a valid sample."));
        });
        QCOMPARE(rc, IDCANCEL);
    }
};

QTEST_MAIN(TestDataEditor)
#include "tst_dataeditor.moc"
