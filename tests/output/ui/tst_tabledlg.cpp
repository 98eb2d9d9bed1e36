#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include "output/TableCopy.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TableDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// An options dialog that ends when its table window's Done is pressed.
class FakeOwner : public QDialog, public IResultWindowOwner {
public:
    int doneCalls = 0;
    void OnResultWindowDone(CResultWindow* window) override {
        ++doneCalls;
        window->DestroyWindow();
        done(QDialog::Accepted);
    }
};

QPushButton* Button(QWidget* w, const char* id) {
    return w->findChild<QPushButton*>(QLatin1String(id));
}

// The fixture's histogram table written by engine-side code, without a window:
// the preference texts are the defaults of descriptor 50104 (an empty profile).
ReportTable HistogramReport() {
    ReportTable t(5, 4);
    for (int i = 1; i <= 4; ++i)
        t.SetPreferenceText(1, i, i, (i == 1 ? "  " : "") + LoadString(StringId{50104 + i}));
    const double upper[] = {1.5, 2.5, 3.5, 4.5};
    const int counts[] = {3, 12, 1234, 7};
    for (int i = 0; i < 4; ++i) {
        t.SetInteger(i + 2, 1, i + 1);
        t.PadCell(i + 2, 1, 0, 2);
        t.SetReal(i + 2, 2, upper[i], 2, 0);
        t.SetInteger(i + 2, 3, counts[i]);
        t.SetReal(i + 2, 4, counts[i] / 1256.0, 4, 0);
    }
    t.SetColWidth(1, 10);
    t.SetColWidth(2, 16);
    t.SetColWidth(4, 12);
    t.SetBlockBorder({1, 1, 1, 4}, kBorderBottom);
    return t;
}

} // namespace

class TestTableDlg : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_ini;

    void WriteProfile(const QByteArray& text) {
        QFile f(m_ini);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        SetAppProfilePath(m_ini.toStdString());
    }

    // A histogram-frequency table of 5 rows x 4 columns.
    CTableDlg* MakeHistogramTable(QWidget* owner, int ownerCode = 3) {
        auto* t = new CTableDlg;
        t->m_nHelpId = 3010;
        t->m_nSpecId = 50104;
        t->m_nOwnerCode = ownerCode;
        if (!t->Create(322, owner)) return nullptr;
        // Filled as a builder fills it, from the window's preference texts.
        const ReportTexts texts = t->Texts();
        ReportTable table(5, 4);
        table.SetPreferenceText(1, 1, 1, "  " + ReportText(texts, 1));
        for (int c = 2; c <= 4; ++c)
            table.SetPreferenceText(1, c, c, ReportText(texts, c));
        const double upper[] = {1.5, 2.5, 3.5, 4.5};
        const int counts[] = {3, 12, 1234, 7};
        for (int i = 0; i < 4; ++i) {
            table.SetInteger(i + 2, 1, i + 1);
            table.PadCell(i + 2, 1, 0, 2);
            table.SetReal(i + 2, 2, upper[i], 2, 0);
            table.SetInteger(i + 2, 3, counts[i]);
            table.SetReal(i + 2, 4, counts[i] / 1256.0, 4, 0);
        }
        table.SetColWidth(1, 10);
        table.SetColWidth(2, 16);
        table.SetColWidth(4, 12);
        table.SetBlockBorder({1, 1, 1, 4}, kBorderBottom);
        t->Show(std::move(table));
        return t;
    }

private slots:
    // A table of a million cells opens behind the progress window, its
    // numbers read on the runner (a table of 10^6 rows held the window 0.7 s
    // of processor time with nothing moving); its number columns are still
    // as wide as their widest number.
    void roadElevenLongTableOpensBehindTheProgressWindow() {
        struct ProgressShown : QObject {
            int shown = 0;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Show && qobject_cast<CTaskProgressDlg*>(o)) ++shown;
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        QWidget owner;
        const int rows = 260000;
        ReportTable table(rows, 4);
        for (int r = 1; r <= rows; ++r) {
            table.SetInteger(r, 1, r);
            table.SetReal(r, 2, r * 0.37 + 1000, 0, 0);
        }
        table.SetReal(rows, 3, -123456789.25, 0, 0);
        CTableDlg t;
        t.Create(318, &owner);
        t.Show(std::move(table));
        qApp->removeEventFilter(&watch);
        QCOMPARE(watch.shown, 1);
        const GridCtrl& g = *t.Grid();
        for (const auto& [r, c] : {std::pair{rows, 1}, std::pair{rows, 2}, std::pair{rows, 3}})
            QVERIFY2(g.columnWidth(c - 1) > g.fontMetrics().horizontalAdvance(g.CellText(r, c)),
                     qPrintable(g.CellText(r, c)));
    }

    // A long table opens, scrolls to its end and is resized at the cost of
    // the rows in view: its rows are read once on the runner (numbers, row
    // heights, hidden rows, spans), none on the window's thread, which read
    // all 10^6 of them before; what the rows ask for is shown all the same.
    void roadElevenLongTableReadsOnlyTheRowsInViewOnTheWindowThread() {
        ScriptedUiServices ui;
        QWidget owner;
        const int rows = 250000;
        ReportTable table(rows, 4);
        for (int r = 1; r <= rows; ++r) {
            table.SetInteger(r, 1, r);
            table.SetReal(r, 2, r * 0.37 + 1000, 0, 0);
        }
        table.SetRowHeight(rows - 1, 30);
        table.SetRowHidden(rows - 2);
        table.SetText(rows, 3, "a span over two columns");
        table.SetSpan(rows, 3, 1, 2);
        CTableDlg t;
        t.Create(318, &owner);
        t.Show(std::move(table));
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        GridCtrl& g = *t.Grid();
        const auto inView = [&g] {
            return g.viewport()->height() / g.verticalHeader()->defaultSectionSize() + 2;
        };
        QVERIFY2(g.RowsWalked() <= inView(), qPrintable(QString::number(g.RowsWalked())));
        g.scrollToBottom();
        t.resize(t.width() + 40, t.height() + 60);
        QTRY_VERIFY(g.rowViewportPosition(rows - 1) >= 0);
        QApplication::processEvents();
        QVERIFY2(g.RowsWalked() <= inView(), qPrintable(QString::number(g.RowsWalked())));
        QVERIFY(g.RowHidden(rows - 2));
        QVERIFY(!g.RowHidden(rows - 3));
        QCOMPARE(g.RowHeight(rows - 1), 30.0);
        QVERIFY(g.rowHeight(rows - 2) > g.rowHeight(rows - 4));
        QCOMPARE(g.columnSpan(rows - 1, 2), 2);
        QCOMPARE(g.CellText(rows, 3), QStringLiteral("a span over two columns"));
        QVERIFY(g.columnWidth(1) > g.fontMetrics().horizontalAdvance(g.CellText(rows, 2)));
        // Copy still takes every row but the hidden one.
        t.OnCopy();
        const QStringList lines = ui.ClipboardText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), rows - 1);
        QCOMPARE(lines.last(), QStringLiteral("250000\t93500\ta span over two columns\t"));
    }

    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_ini = m_dir.filePath(QStringLiteral("Kestrovan.ini"));
    }

    void init() { WriteProfile(QByteArray()); }

    void summaryDescriptorFromAnEmptyProfile() {
        QWidget owner;
        CTableDlg t;
        t.m_nSpecId = 50069;
        QCOMPARE(t.Create(321, &owner), 1);
        QCOMPARE(t.windowTitle(), QStringLiteral("Data-Summary Table"));
        QCOMPARE(t.m_preferenceStrings.size(), size_t(24));
        QCOMPARE(t.m_preferenceStrings[0], std::string("DATAFULL_0_RT_SUMMARY"));
        for (int i = 1; i <= 23; ++i)
            QCOMPARE(t.m_preferenceStrings[size_t(i)], LoadString(StringId{50069 + i}));
        QVERIFY(t.m_unitKinds.empty() && t.m_unitValues.empty());
        QVERIFY(t.m_valueKinds.empty() && t.m_values.empty());
        QCOMPARE(t.m_strColumnKinds, std::string("SD"));
        QCOMPARE(t.m_bSelectionCopy, 0);
    }

    void histogramTextsAndUnitFromDefaultsAndProfile() {
        QWidget owner;
        // Without the key, the default choice in string 50113.
        int def = -1;
        ScanLeadingInt(LoadString(50113_sid), def);
        {
            CTableDlg t;
            t.m_nSpecId = 50104;
            t.Create(322, &owner);
            QCOMPARE(t.m_preferenceStrings.size(), size_t(8));
            QCOMPARE(t.m_preferenceStrings[1], std::string("Interval"));
            QCOMPARE(t.m_preferenceStrings[7], std::string("Above"));
            QCOMPARE(t.m_unitKinds, (std::vector<int>{1, 1}));
            QCOMPARE(t.GetPreferenceUnit(1), def);
            QCOMPARE(t.m_strColumnKinds, std::string("IDD"));
        }
        // With the key: choice 2 of kind 1 (percentages); an index outside
        // the kind's three choices gives the default.
        WriteProfile("[Default]\nDATAFULL_0_RT_HISTOGRAM_U1=2\n");
        {
            CTableDlg t;
            t.m_nSpecId = 50104;
            t.Create(322, &owner);
            QCOMPARE(t.GetPreferenceUnit(1), 2);
        }
        WriteProfile("[Default]\nDATAFULL_0_RT_HISTOGRAM_U1=3\n");
        {
            CTableDlg t;
            t.m_nSpecId = 50104;
            t.Create(322, &owner);
            QCOMPARE(t.GetPreferenceUnit(1), def);
        }
        // A set of the user's own in use: its text replaces the first heading
        // (a "\n" stays two characters in a table); a unit that is no number gives 0.
        WriteProfile("[Preference_Sets]\nSet1=Mine\nUse=Mine\n"
                     "[Mine]\ndatafull_0_rt_histogram_s1=Class\\nlimit\nDATAFULL_0_RT_HISTOGRAM_U1=x\n");
        {
            CTableDlg t;
            t.m_nSpecId = 50104;
            t.Create(322, &owner);
            const ReportTexts texts = t.Texts();
            ReportTable table(1, 2);
            table.SetPreferenceText(1, 1, 1, "  " + ReportText(texts, 1) + " ");
            table.SetPreferenceText(1, 2, 2, ReportText(texts, 2));
            t.Show(std::move(table));
            QCOMPARE(t.Grid()->CellText(1, 1), QStringLiteral("  Class\\nlimit "));
            QCOMPARE(t.Grid()->CellText(1, 2), QStringLiteral("Upper Endpoint"));
            QCOMPARE(t.GetPreferenceUnit(1), 0);
            std::string s;
            t.GetPreferenceString(0, s);
            QCOMPARE(s, std::string("DATAFULL_0_RT_HISTOGRAM"));
            // Indices past the descriptor's counts read as nothing.
            t.GetPreferenceString(8, s);
            QCOMPARE(s, std::string());
            QCOMPARE(t.GetPreferenceUnit(2), 0);
            QCOMPARE(t.GetPreferenceValue(1), 0.0);
        }
    }

    void noDescriptorGivesAReadOnlyGridWithoutTexts() {
        QWidget owner;
        CTableDlg t;
        t.Create(318, &owner);
        QVERIFY(t.Grid()->IsReadOnly());
        QVERIFY(t.m_preferenceStrings.empty());
        std::string s = "x";
        t.GetPreferenceString(0, s);
        QCOMPARE(s, std::string());
        QCOMPARE(t.windowTitle(), QStringLiteral("Listing of Data Values"));
    }

    // A builder's table as the window shows it: texts padded, numbers in
    // their forms, a number of three cells and half integers.
    void builtCellsAsShown() {
        QWidget owner;
        CTableDlg t;
        t.Create(318, &owner);
        ReportTable table(4, 6);
        table.SetPaddedText(1, 1, "Mean", 2, 1);
        table.SetPaddedText(1, 2, "Std", 0, 2);
        table.SetPaddedText(1, 3, LoadString(50105_sid), 1, 0);
        table.SetInteger(2, 1, 1234567);
        table.PadCell(2, 1, 0, 2);
        table.SetRounded(2, 2, 2.5);
        table.SetRounded(2, 3, -2.5);
        table.SetRounded(2, 4, 1e300);
        table.SetReal(2, 5, 0.123456, 3, 0);
        table.SetRealParts(3, 1, 2.5e7);
        table.SetHalfInteger(4, 1, 3.5);
        table.SetText(4, 4, "keep");
        table.SetHalfInteger(4, 3, 3.0);
        table.SetHalfInteger(4, 5, -0.5);
        t.Show(std::move(table));
        GridCtrl* g = t.Grid();
        QCOMPARE(g->CellText(1, 1), QStringLiteral("  Mean "));
        QCOMPARE(g->CellText(1, 2), QStringLiteral("Std  "));
        QCOMPARE(g->CellText(1, 3), QStringLiteral(" Interval"));
        QCOMPARE(g->CellText(2, 1), QStringLiteral("1,234,567  "));
        QCOMPARE(g->CellText(2, 2), QStringLiteral("3"));
        QCOMPARE(g->CellText(2, 3), QStringLiteral("-2"));
        QCOMPARE(g->CellText(2, 4), QStringLiteral("1e300"));
        QCOMPARE(g->CellText(2, 5), QStringLiteral("0.123"));
        QCOMPARE(g->CellText(3, 1), QStringLiteral("2.50000"));
        QCOMPARE(g->CellText(3, 2), QStringLiteral("e"));
        QCOMPARE(g->CellText(3, 3), QStringLiteral("7"));
        // Half integers: 3.5 writes 3 and a half sign; 3 leaves the next cell alone.
        QCOMPARE(g->CellText(4, 1), QStringLiteral("3"));
        QCOMPARE(g->CellText(4, 2), QStringLiteral("\u00BD"));
        QCOMPARE(g->CellText(4, 3), QStringLiteral("3"));
        QCOMPARE(g->CellText(4, 4), QStringLiteral("keep"));
        QCOMPARE(g->CellText(4, 5), QStringLiteral("-1"));
        QCOMPARE(g->CellText(4, 6), QStringLiteral("\u00BD"));
    }

    // The window keeps the size of the table it shows; a number in three
    // cells and a tied rank copy as one cell each.
    void windowShowsTheTableItWasGiven() {
        ScriptedUiServices ui;
        QWidget owner;
        CTableDlg t;
        t.Create(318, &owner);
        ReportTable table(2, 4);
        table.SetRealParts(1, 2, 2.5e7);
        table.SetHalfInteger(2, 3, 3.5);
        table.SetBlockBorder({2, 1, 2, 4}, kBorderTop);
        t.Show(std::move(table));
        t.OnCopy();
        QCOMPARE(ui.ClipboardText(), QStringLiteral("\t2.50000e7\t\n\t\t3.5"));
        QCOMPARE(t.Table().Rows(), 2);
        QCOMPARE(t.Table().Cols(), 4);
        QCOMPARE(t.Grid()->Rows(), 2);
        QCOMPARE(t.Grid()->Cols(), 4);
        QCOMPARE(t.Grid()->CellText(1, 2), QStringLiteral("2.50000"));
        QCOMPARE(t.Grid()->CellText(1, 3), QStringLiteral("e"));
        QCOMPARE(t.Table().Cell(1, 2).number, 2.5e7);
        QCOMPARE(t.Grid()->CellText(2, 4), QStringLiteral("\u00BD"));
        QCOMPARE(t.Grid()->CellBorder(2, 4), int(kBorderTop));
    }

    void placeholders() {
        std::string s = LoadString(41006_sid); // "%1 intervals of width %2"
        CTableDlg::FillPlaceholderInt(s, 1, 12);
        CTableDlg::FillPlaceholderReal(s, 2, 0.25);
        QCOMPARE(s, std::string("12 intervals of width 0.25"));
        // Every occurrence is replaced; a replacement is not scanned again.
        s = "%1 and %1 of %2";
        CTableDlg::FillPlaceholder(s, 1, "%2");
        QCOMPARE(s, std::string("%2 and %2 of %2"));
        // "%12" is placeholder 12, not placeholder 1 followed by "2".
        s = "%12 / %1";
        CTableDlg::FillPlaceholder(s, 1, "x");
        QCOMPARE(s, std::string("%12 / x"));
        CTableDlg::FillPlaceholderInt(s, 12, 1000);
        QCOMPARE(s, std::string("1,000 / x"));
        s = "100% of %1%";
        CTableDlg::FillPlaceholder(s, 1, "n");
        QCOMPARE(s, std::string("100% of n%"));
    }

    void copyTakesTheEntireTableEvenAfterAClick() {
        ScriptedUiServices ui;
        QWidget owner;
        QPointer<CTableDlg> t = MakeHistogramTable(&owner);
        QVERIFY(t);
        QVERIFY(QTest::qWaitForWindowExposed(t));
        GridCtrl* g = t->Grid();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->Model()->index(2, 2)).center());
        QCOMPARE(g->ActiveRow(), 3);
        Button(t, "1706")->click();
        QVERIFY(ui.ModalDialogs().isEmpty());
        // Numbers as a spreadsheet reads them: no thousands separators, no padding.
        const QString expected = QStringLiteral("Interval\tUpper Endpoint\tCount\tProportion\n"
                                                "1\t1.50\t3\t0.0024\n"
                                                "2\t2.50\t12\t0.0096\n"
                                                "3\t3.50\t1234\t0.9825\n"
                                                "4\t4.50\t7\t0.0056");
        QCOMPARE(ui.ClipboardText(), expected);
        QVERIFY(g->selectionModel()->selection().isEmpty());
    }

    // A report table filled without windows holds what the table window shows
    // when filled through its writers, a window shows it cell for cell, and
    // Copy puts its tab-separated text on the clipboard.
    void reportTableIsWhatTheWindowShowsAndCopies() {
        ScriptedUiServices ui;
        QWidget owner;
        const ReportTable report = HistogramReport();
        QPointer<CTableDlg> filled = MakeHistogramTable(&owner);
        QVERIFY(std::as_const(*filled).Table() == report);

        CTableDlg shown;
        shown.m_nSpecId = 50104;
        QCOMPARE(shown.Create(322, &owner), 1);
        shown.Show(report);
        GridCtrl* g = shown.Grid();
        QCOMPARE(g->Rows(), report.Rows());
        QCOMPARE(g->Cols(), report.Cols());
        for (int r = 1; r <= report.Rows(); ++r)
            for (int c = 1; c <= report.Cols(); ++c) {
                QCOMPARE(g->CellText(r, c), QStr(report.Text(r, c)));
                QCOMPARE(g->CellBorder(r, c), report.Cell(r, c).borders);
                QCOMPARE(g->CellText(r, c), filled->Grid()->CellText(r, c));
            }
        for (int c : {1, 2, 4})
            QCOMPARE(g->ColWidth(c), report.ColWidth(c));

        const QString copy = QStr(TableCopyText(report, {1, 1, report.Rows(), report.Cols()}));
        Button(&shown, "1706")->click();
        QCOMPARE(ui.ClipboardText(), copy);
        Button(filled, "1706")->click();
        QCOMPARE(ui.ClipboardText(), copy);

        // A table written into through Table() shows once the filling ends.
        shown.SetRedraw(0);
        shown.Table().SetText(6, 5, "late");
        shown.SetRedraw(1);
        QCOMPARE(g->Rows(), 6);
        QCOMPARE(g->CellText(6, 5), QStringLiteral("late"));
    }

    void selectionCopyAsksWhatToCopy() {
        ScriptedUiServices ui;
        QWidget owner;
        QPointer<CTableDlg> t = MakeHistogramTable(&owner);
        t->EnableSelectionCopy();
        QCOMPARE(t->m_bSelectionCopy, 1);
        GridCtrl* g = t->Grid();
        QVERIFY(g->IsReadOnly());
        g->SetSelection({2, 2, 3, 3});

        // A block that does not start at (1,1): "selected portion", with tabs.
        int preselected = -1;
        ui.QueueModal([&](QDialog* d) {
            auto* c = static_cast<CTableCopyDlg*>(d);
            preselected = c->m_bEntireTable;
            if (!c->SelectedPortion()->isChecked() || !c->TabDelimiters()->isChecked()) return 0;
            Button(c, "1")->click();
            return c->result();
        });
        t->OnCopy();
        QCOMPARE(preselected, 0);
        QCOMPARE(ui.ClipboardText(), QStringLiteral("1.50\t3\n2.50\t12"));

        // Without tabs the block comes as aligned columns.
        ui.QueueModal([&](QDialog* d) {
            auto* c = static_cast<CTableCopyDlg*>(d);
            c->TabDelimiters()->setChecked(false);
            Button(c, "1")->click();
            return c->result();
        });
        t->OnCopy();
        QCOMPARE(ui.ClipboardText(), QStringLiteral("1.50 3\n2.50 12"));

        // Cancel copies nothing.
        ui.SetClipboardText(QStringLiteral("before"));
        ui.QueueModalResult(IDCANCEL);
        t->OnCopy();
        QCOMPARE(ui.ClipboardText(), QStringLiteral("before"));

        // A block from (1,1) preselects the entire table, which is what OK copies.
        g->SetSelection({1, 1, 2, 2});
        ui.QueueModal([&](QDialog* d) {
            auto* c = static_cast<CTableCopyDlg*>(d);
            preselected = c->m_bEntireTable;
            Button(c, "1")->click();
            return c->result();
        });
        t->OnCopy();
        QCOMPARE(preselected, 1);
        QCOMPARE(ui.ClipboardText(), QStr(TableCopyText(t->Table(), {1, 1, g->Rows(), g->Cols()})));
        QCOMPARE(ui.ModalDialogs().size(), 4);
    }

    void copyDialogChoicesRoadNine() {
        ScriptedUiServices ui;
        CTableCopyDlg d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Table Copy Dialog"));
        d.m_bEntireTable = 1;
        d.OnInitDialog();
        QVERIFY(d.EntireTable()->isChecked());
        QVERIFY(!d.TabDelimiters()->isEnabled());
        QVERIFY(!d.TabDelimiters()->isChecked());
        d.SelectedPortion()->click();
        QVERIFY(d.TabDelimiters()->isEnabled());
        QVERIFY(!d.TabDelimiters()->isChecked());
        d.TabDelimiters()->setChecked(true);
        d.EntireTable()->click();
        QVERIFY(!d.TabDelimiters()->isEnabled());
        Button(&d, "1")->click();
        QCOMPARE(d.m_bEntireTable, 1);
        QCOMPARE(d.m_bTabDelimiters, 0); // never tabs for the entire table

        CTableCopyDlg e;
        e.m_bEntireTable = 0;
        e.m_bTabDelimiters = 5;
        e.OnInitDialog();
        QVERIFY(e.SelectedPortion()->isChecked() && e.TabDelimiters()->isChecked());
        Button(&e, "2")->click(); // Cancel leaves the members
        QCOMPARE(e.m_bEntireTable, 0);
        QCOMPARE(e.m_bTabDelimiters, 5);
        Button(&e, "1")->click();
        QCOMPARE(e.m_bTabDelimiters, 1);
        Button(&e, "1587")->click();
        QCOMPARE(ui.HelpTopics(), std::vector<int>{5584});
    }

    void printWritesAPdfWithTheChosenMargins() {
        ScriptedUiServices ui;
        QWidget owner;
        QPointer<CTableDlg> t = MakeHistogramTable(&owner);
        const QString pdf = m_dir.filePath(QStringLiteral("table.pdf"));
        QPrinter& printer = t->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(pdf);

        // Margins dialog: left 0.5 in, right 1.75 in, through the value-entry dialog.
        auto enter = [&ui](const QString& value) {
            ui.QueueModal([value](QDialog* d) {
                auto* v = static_cast<CEnterValueDlg*>(d);
                v->Grid()->SetCellText(6, 4, value);
                Button(v, "1")->click();
                return v->result();
            });
        };
        ui.QueueModal([&](QDialog* d) {
            auto* m = static_cast<CTablePrintMarginsDlg*>(d);
            m->English()->click(); // the values below in inches, whatever the measurement setting
            enter(QStringLiteral("0.5"));
            m->EditMargin(2);
            enter(QStringLiteral("1.75"));
            m->EditMargin(4);
            Button(m, "1")->click();
            return m->result();
        });
        ui.QueuePrinterChoice(true);
        Button(t, "1588")->click();
        QCOMPARE(ui.PendingAnswers(), size_t(0));
        QCOMPARE(t->Grid()->PrintMarginLeft(), 720);
        QCOMPARE(t->Grid()->PrintMarginTop(), 1440);
        QCOMPARE(t->Grid()->PrintMarginRight(), 2520);
        QCOMPARE(t->Grid()->PrintMarginBottom(), 1440);
        QVERIFY(!t->Grid()->PrintUsedAreaOnly());
        const QMarginsF m = printer.pageLayout().margins(QPageLayout::Point);
        QCOMPARE(m.left(), 36.0);
        QCOMPARE(m.right(), 126.0);
        QCOMPARE(m.top(), 72.0);
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF"));
        QVERIFY(ui.MessageTexts().isEmpty());

        // Cancel in the margins dialog prints nothing and asks for no printer.
        QFile::remove(pdf);
        ui.ClearCalls();
        ui.QueueModalResult(IDCANCEL);
        t->OnPrint();
        QCOMPARE(ui.Calls().size(), size_t(1));
        QVERIFY(!QFileInfo::exists(pdf));
    }

    // A printer (here a PDF file) that cannot be opened is reported as such,
    // not as margins that leave no room; margins that leave no room are.
    void printFailuresSayWhatFailed() {
        ScriptedUiServices ui;
        QWidget owner;
        QPointer<CTableDlg> t = MakeHistogramTable(&owner);
        QPrinter& printer = t->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("no such folder/table.pdf")));
        ui.QueueModalPress(IDOK); // the margins dialog: 1 inch all round
        ui.QueuePrinterChoice(true);
        t->OnPrint();
        QCOMPARE(ui.MessageTexts(), QStringList{QStr(LoadString(90201_sid))});
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Warning);

        // A smaller page than the margins dialog was told about.
        ui.ClearCalls();
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("small.pdf")));
        printer.setPageSize(QPageSize(QSizeF(1.5, 1.5), QPageSize::Inch));
        ui.QueueModal([](QDialog* d) {
            auto* m = static_cast<CTablePrintMarginsDlg*>(d);
            m->m_pageWidth = m->m_pageHeight = 11; // the user picks another paper afterwards
            Button(m, "1")->click();
            return m->result();
        });
        ui.QueuePrinterChoice(true);
        t->OnPrint();
        QCOMPARE(ui.MessageTexts(), QStringList{QStr(LoadString(90200_sid))});
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("small.pdf"))));
    }

    void helpOpensTheOwnersTopic() {
        ScriptedUiServices ui;
        QWidget owner;
        QPointer<CTableDlg> t = MakeHistogramTable(&owner);
        Button(t, "1587")->click();
        QCOMPARE(ui.HelpTopics(), std::vector<int>{3010});
    }

    void doneByOwnerCode() {
        ScriptedUiServices ui;
        // Code 3: only the window goes.
        {
            FakeOwner owner;
            owner.show();
            QPointer<CTableDlg> t = MakeHistogramTable(&owner, 3);
            QVERIFY(t->isVisible());
            Button(t, "1820")->click();
            QVERIFY(t); // the object stays for its owner to delete
            QVERIFY(t->IsDestroyed());
            QVERIFY(!t->isVisible());
            QCOMPARE(owner.doneCalls, 0);
            QVERIFY(owner.isVisible());
        }
        // Codes 1, 7, 101, 105, 107: the owner ends too.
        for (int code : {1, 7, 101, 105, 107}) {
            FakeOwner owner;
            owner.show();
            QPointer<CTableDlg> t = MakeHistogramTable(&owner, code);
            Button(t, "1820")->click();
            QCOMPARE(owner.doneCalls, 1);
            QVERIFY(t->IsDestroyed());
            QVERIFY(!owner.isVisible());
            QCOMPARE(owner.result(), int(QDialog::Accepted));
        }
        // Escape is Done as well.
        FakeOwner owner;
        owner.show();
        QPointer<CTableDlg> t = MakeHistogramTable(&owner, 1);
        QTest::keyClick(t, Qt::Key_Escape);
        QCOMPARE(owner.doneCalls, 1);
    }

    // Enter does not close a table, wherever the keyboard is in it (the grid,
    // the Done button); Escape still does.
    void enterLeavesTheTableOpenRoadNine() {
        ScriptedUiServices ui;
        FakeOwner owner;
        owner.show();
        QPointer<CTableDlg> t = MakeHistogramTable(&owner, 1);
        for (QWidget* w : {static_cast<QWidget*>(t.data()), static_cast<QWidget*>(t->Grid()),
                           static_cast<QWidget*>(Button(t, "1820"))}) {
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_Enter);
        }
        QVERIFY(t && !t->IsDestroyed() && t->isVisible());
        QCOMPARE(owner.doneCalls, 0);
        QTest::keyClick(t, Qt::Key_Escape);
        QCOMPARE(owner.doneCalls, 1);
    }

    void windowBelongsToItsOwner() {
        ScriptedUiServices ui;
        auto* owner = new QDialog;
        QPointer<CTableDlg> a = MakeHistogramTable(owner);
        QPointer<CTableDlg> b = MakeHistogramTable(owner);
        QCOMPARE(a->parentWidget(), owner);
        QVERIFY(a->isWindow());
        QVERIFY(!(a->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!a->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(b->isVisible() && a->isVisible());
        delete owner;
        QVERIFY(!a && !b);
    }

    void unknownTemplateFailsWithAMessage() {
        ScriptedUiServices ui;
        QWidget owner;
        CTableDlg t;
        QCOMPARE(t.Create(999, &owner), 0);
        QCOMPARE(ui.MessageTexts(), QStringList{QStringLiteral("Error Creating Dialog")});
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Information);
        QVERIFY(!t.isVisible());
    }

    void hundredThousandRowTable() {
        QWidget owner;
        CTableDlg t;
        t.Create(318, &owner);
        ReportTable table(100000, 3);
        for (int r = 1; r <= 100000; ++r) {
            table.SetInteger(r, 1, r);
            table.PadCell(r, 1, 0, 2);
            table.SetReal(r, 2, r * 0.5, 1, 0);
        }
        t.Show(std::move(table));
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.Grid()->scrollToBottom();
        QCOMPARE(t.Grid()->CellText(100000, 1), QStringLiteral("100,000  "));
        QCOMPARE(t.Grid()->CellText(99999, 2), QStringLiteral("49,999.5"));
    }

    // A long table whose lines run on over their empty neighbours costs the
    // rows in view: the window makes the texts of the rows it draws (and
    // works out their overflow) as they come into view, while Copy still
    // hands on every line.
    void longTableMakesOnlyTheTextsInView() {
        ScriptedUiServices ui;
        QWidget owner;
        CTableDlg t;
        t.Create(318, &owner);
        t.SetTextOverflow(true);
        constexpr int kRows = 20000;
        ReportTable table(kRows, 4);
        table.SetColWidth(1, 2);
        for (int r = 1; r <= kRows; ++r)
            table.SetText(r, 1, "line " + std::to_string(r) + " runs on over the empty cells");
        t.Show(std::move(table));
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        GridCtrl* g = t.Grid();
        // The rows in view are some tens; a window that made every text would make 20,000.
        QVERIFY2(g->Model()->TextsMade() < kRows / 10, qPrintable(QString::number(g->Model()->TextsMade())));
        QCOMPARE(g->columnSpan(0, 0), 4);
        g->scrollToBottom();
        QTRY_COMPARE(g->columnSpan(kRows - 1, 0), 4);
        QVERIFY2(g->Model()->TextsMade() < kRows / 10, qPrintable(QString::number(g->Model()->TextsMade())));
        QCOMPARE(g->columnSpan(kRows / 2, 0), 1); // never in view
        t.OnCopy();
        const QStringList lines = ui.ClipboardText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), kRows);
        QCOMPARE(lines.last(), QStringLiteral("line 20000 runs on over the empty cells\t\t\t"));
    }

    void screenshotOfATableWindow() {
        ScriptedUiServices ui;
        QWidget owner;
        QPointer<CTableDlg> t = MakeHistogramTable(&owner);
        QVERIFY(QTest::qWaitForWindowExposed(t));
        kv::uitest::GrabWindow(*t, "table_window.png");
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestTableDlg t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tabledlg.moc"
