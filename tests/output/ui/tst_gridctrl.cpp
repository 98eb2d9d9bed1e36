#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "output/ui/GridCtrl.h"
#include "output/ui/HistogramGridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/ui/DialogKit.h"
#include "platform/ui/ScriptedUiServices.h"
#include "platform/ui/UiServices.h"

using namespace kv;

namespace {

// A 3 x 4 grid whose cells read "r<row>c<col>".
void FillSmall(GridCtrl& g) {
    g.SetRows(3);
    g.SetCols(4);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            g.SetCellText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
}

int CountPdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    // Page objects are written as "/Type /Page" (the page tree as "/Type /Pages").
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/"));
}

// An entry grid whose row 1 holds a value in its three cells, exchanged.
class EntryDlg : public CDialog {
public:
    enum : int { IDD = 703, IDC_GRID = 30 };
    double m_dValue = 0.5;
    GridCtrl* m_grid;
    EntryDlg() : CDialog(nullptr, IDD) {
        CDialogBuilder b(this);
        m_grid = b.Add(IDC_GRID, MakeEntryGrid(nullptr, 2, 3));
    }
    void DoDataExchange(CDataExchange& dx) override { dx.GridValue(IDC_GRID, 1, 1, m_dValue, 0.0, 1.0); }
};

// A histogram grid's width and number of intervals, exchanged.
class HistogramDlg : public CDialog {
public:
    enum : int { IDD = 704, IDC_GRID = 31 };
    double m_dWidth = 0.0;
    int m_nIntervals = 0;
    HistogramGridCtrl* m_grid;
    HistogramDlg() : CDialog(nullptr, IDD) {
        CDialogBuilder b(this);
        m_grid = b.Add(IDC_GRID, new HistogramGridCtrl);
    }
    void DoDataExchange(CDataExchange& dx) override {
        dx.GridValue(IDC_GRID, HistogramGridCtrl::RowWidth, 3, m_dWidth, 0.0, 1e99, 1);
        dx.GridInt(IDC_GRID, HistogramGridCtrl::RowIntervals, 3, m_nIntervals, 1, 1000);
    }
};

} // namespace

class TestGridCtrl : public QObject {
    Q_OBJECT
private slots:
    void cellsCountFromOneAndOutsideIsIgnored() {
        GridCtrl g;
        FillSmall(g);
        QCOMPARE(g.CellText(1, 1), QStringLiteral("r1c1"));
        QCOMPARE(g.CellText(3, 4), QStringLiteral("r3c4"));
        QCOMPARE(g.Model()->index(0, 0).data().toString(), QStringLiteral("r1c1"));
        g.SetCellText(0, 1, QStringLiteral("x"));
        g.SetCellText(4, 1, QStringLiteral("x"));
        g.SetCellText(1, 5, QStringLiteral("x"));
        QCOMPARE(g.CellText(0, 1), QString());
        QCOMPARE(g.CellText(4, 1), QString());
        QCOMPARE(g.AllText().count(QLatin1Char('x')), 0);
        // Fewer columns keep the texts of the columns that remain; more add empty ones.
        g.SetCols(2);
        QCOMPARE(g.CellText(2, 2), QStringLiteral("r2c2"));
        g.SetCols(5);
        QCOMPARE(g.CellText(3, 2), QStringLiteral("r3c2"));
        QCOMPARE(g.CellText(3, 5), QString());
        g.SetRows(1);
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.CellText(2, 1), QString());
    }

    void insertAndDeleteRowsMoveTextsAndBorders() {
        GridCtrl g;
        FillSmall(g);
        g.SetCellBorder(3, 2, BorderBottom | BorderTop);
        g.SetRowHeight(3, 30);
        g.InsertRows(2, 2);
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.CellText(2, 1), QString());
        QCOMPARE(g.CellText(4, 1), QStringLiteral("r2c1"));
        QCOMPARE(g.CellBorder(5, 2), BorderBottom | BorderTop);
        QCOMPARE(g.RowHeight(5), 30.0);
        g.DeleteRows(1, 3);
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.CellText(1, 3), QStringLiteral("r2c3"));
        QCOMPARE(g.CellBorder(2, 2), BorderBottom | BorderTop);
        QCOMPARE(g.RowHeight(2), 30.0);
        g.ClearBlock({1, 1, 2, 4}, true);
        QCOMPARE(g.AllText(), QStringLiteral("\t\t\t\n\t\t\t"));
        QCOMPARE(g.CellBorder(2, 2), 0);
    }

    void geometryInPointsAndCharacters() {
        GridCtrl g;
        FillSmall(g);
        g.SetRowHeight(2, 14);
        g.SetRowHeight(3, 2.5);
        g.SetColWidth(2, 20);
        QCOMPARE(g.RowHeight(2), 14.0);
        QCOMPARE(g.RowHeight(3), 2.5);
        QCOMPARE(g.ColWidth(2), 20.0);
        QCOMPARE(g.rowHeight(1), qRound(14 * g.logicalDpiY() / 72.0));
        QVERIFY(g.columnWidth(1) > g.columnWidth(0));
        QVERIFY(g.rowHeight(2) >= 1);
    }

    void copyIsTabSeparatedRowsOnLines() {
        ScriptedUiServices ui;
        GridCtrl g;
        FillSmall(g);
        g.SetCellText(2, 2, QStringLiteral("a\tb")); // a cell's own tab must not add a column
        QCOMPARE(g.AllText(), QStringLiteral("r1c1\tr1c2\tr1c3\tr1c4\n"
                                             "r2c1\ta b\tr2c3\tr2c4\n"
                                             "r3c1\tr3c2\tr3c3\tr3c4"));
        g.SetBlockSelection(true);
        g.SetSelection({2, 3, 3, 4});
        QCOMPARE(g.Selection(), (GridBlock{2, 3, 3, 4}));
        g.CopySelection();
        QCOMPARE(ui.ClipboardText(), QStringLiteral("r2c3\tr2c4\nr3c3\tr3c4"));
        // Without a selection the active cell is the block.
        g.ClearSelection();
        g.SetActiveCell(3, 1);
        QCOMPARE(g.Selection(), (GridBlock{3, 1, 3, 1}));
        QCOMPARE(g.BlockTextAligned({1, 1, 2, 2}), QStringLiteral("r1c1 r1c2\nr2c1 a b"));
    }

    void copyReachesTheDesktopClipboard() {
        SetUiServices(nullptr);
        GridCtrl g;
        FillSmall(g);
        g.SelectAll();
        g.CopySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), g.AllText());
    }

    void hundredThousandRowsBuildAndScroll() {
        GridCtrl g;
        g.resize(600, 400);
        g.SetRedraw(false);
        g.SetRows(100000);
        g.SetCols(5);
        for (int r = 1; r <= 100000; ++r) {
            g.SetCellText(r, 1, QString::number(r));
            g.SetCellText(r, 3, QStringLiteral("value"));
        }
        g.SetCellBorder(100000, 2, BorderBottom);
        g.SetRedraw(true);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.scrollToBottom();
        QCOMPARE(g.CellText(100000, 1), QStringLiteral("100000"));
        QCOMPARE(g.CellText(54321, 3), QStringLiteral("value"));
        QVERIFY(g.verticalScrollBar()->value() > 0);
        QVERIFY(g.rowAt(g.viewport()->height() - 2) >= 99990);
        QVERIFY(!g.grab().isNull());
        g.SetActiveCell(100000, 5);
        QCOMPARE(g.ActiveRow(), 100000);
        QCOMPARE(g.ActiveCol(), 5);
    }

    // A table shown in place reads as the same table copied into the grid;
    // the first write takes the grid's own copy and leaves the table alone.
    void tableShownInPlaceReadsAsACopyAndWritesCopyIt() {
        ReportTable t(3, 3);
        t.SetText(1, 1, "title");
        t.SetSpan(1, 1, 1, 3);
        t.SetInteger(2, 2, 1234);
        t.SetAlign(2, 2, ReportAlign::Right);
        t.SetBorder(2, 3, kBorderLeft | kBorderTop);
        t.SetWrap(3, 1);
        t.SetRowHeight(3, 20);
        t.SetRowHidden(2);
        GridCtrl copied, inPlace;
        copied.ShowReportTable(t);
        inPlace.SetShowsTablesInPlace(true);
        inPlace.ShowReportTable(t);
        QCOMPARE(inPlace.Rows(), 3);
        QCOMPARE(inPlace.Cols(), 3);
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(inPlace.RowHeight(r), copied.RowHeight(r));
            QCOMPARE(inPlace.RowHidden(r), copied.RowHidden(r));
            for (int c = 1; c <= 3; ++c) {
                const QModelIndex i = copied.model()->index(r - 1, c - 1);
                const QModelIndex j = inPlace.model()->index(r - 1, c - 1);
                for (int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole), int(GridModel::BorderRole),
                                 int(GridModel::WrapRole)})
                    QCOMPARE(j.data(role), i.data(role));
                QCOMPARE(inPlace.SpanAnchor(r, c), copied.SpanAnchor(r, c));
            }
        }
        QCOMPARE(inPlace.Model()->LastUsedRow(), copied.Model()->LastUsedRow());
        inPlace.SetCellText(3, 3, QStringLiteral("new"));
        QCOMPARE(t.Text(3, 3), std::string());
        QVERIFY(!inPlace.Model()->ShownTable());
        QCOMPARE(inPlace.CellText(3, 3), QStringLiteral("new"));
        QCOMPARE(inPlace.CellText(2, 2), QStringLiteral("1,234"));
        QCOMPARE(inPlace.CellBorder(2, 3), int(BorderLeft | BorderTop));
        inPlace.ShowReportTable(t);
        inPlace.ReleaseShownTable();
        QCOMPARE(inPlace.Rows(), 0);
    }

    // A long table opens for the cost of what it shows: its rows' heights
    // are summed by the header, its hidden rows asked after only where it or
    // the grid has any, its numbers' shapes read once (or handed over when
    // found beforehand).  What it shows stays: a row hidden by the table
    // before shows again with the next table, the sheet's height is its
    // shown rows', and the widths are those the numbers ask for.
    void roadElevenLongTableShowsForWhatItShows() {
        ReportTable hiding(5, 2), plain(5, 2);
        for (int r = 1; r <= 5; ++r) {
            hiding.SetRealParts(r, 1, 1234.5 * r);
            plain.SetInteger(r, 1, r);
        }
        hiding.SetRowHidden(2);
        hiding.SetRowHeight(4, 30);
        GridCtrl g;
        g.SetShowsTablesInPlace(true);
        g.ShowReportTable(hiding);
        QVERIFY(g.RowHidden(2));
        int shown = 0;
        for (int r = 1; r <= 5; ++r)
            if (!g.RowHidden(r)) shown += g.rowHeight(r - 1);
        const int rest = g.ContentSize().height() - shown;
        g.ReleaseShownTable();
        g.ShowReportTable(plain);
        QVERIFY(!g.RowHidden(2));
        shown = 0;
        for (int r = 1; r <= 5; ++r)
            shown += g.rowHeight(r - 1);
        QCOMPARE(g.ContentSize().height() - shown, rest);
        g.ReleaseShownTable();

        GridCtrl read, given;
        read.SetShowsTablesInPlace(true);
        given.SetShowsTablesInPlace(true);
        read.ShowReportTable(hiding);
        given.SetTableLayout(GridCtrl::ReadLayout(hiding));
        given.ShowReportTable(hiding);
        for (int c = 1; c <= 2; ++c)
            QCOMPARE(given.columnWidth(c - 1), read.columnWidth(c - 1));
        QVERIFY(read.columnWidth(0) > read.fontMetrics().horizontalAdvance(read.CellText(5, 1)));
        read.ReleaseShownTable();
        given.ReleaseShownTable();
    }

    // A number is never cut by its column, shown copied or in place, and
    // whatever the column width the table asked for: 282,393.14348 in a
    // column of 10 digits lost its last digit.  Text cells keep the width.
    void numberColumnsLargeMagnitudesFitTheirWidestNumber() {
        ReportTable t(100002, 6);
        t.SetText(1, 1, "a long label that is cut as in a spreadsheet");
        for (int c = 1; c <= 6; ++c)
            t.SetColWidth(c, c == 2 || c == 5 ? 2 : 10);
        t.SetRealParts(2, 1, 282393.14348);
        for (int r = 3; r <= 100002; ++r)
            t.SetRealParts(r, 4, 1e9 + 1e-6 * r);
        for (bool inPlace : {false, true}) {
            GridCtrl g;
            g.SetShowsTablesInPlace(inPlace);
            g.ShowReportTable(t);
            const QFontMetrics fm = g.fontMetrics();
            for (const auto& [r, c] :
                 {std::pair{2, 1}, std::pair{3, 4}, std::pair{100002, 4}, std::pair{3, 6}})
                QVERIFY2(g.columnWidth(c - 1) > fm.horizontalAdvance(g.CellText(r, c)),
                         qPrintable(g.CellText(r, c)));
            QCOMPARE(g.CellText(2, 1), QStringLiteral("282,393.14348"));
            QCOMPARE(g.ColWidth(3), 10.0);
            QVERIFY(g.columnWidth(0) < fm.horizontalAdvance(g.CellText(1, 1)));
        }
    }

    void buttonCellsReportColumnThenRow() {
        GridCtrl g;
        FillSmall(g);
        g.SetCellButton(2, 3, true);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy button(&g, &GridCtrl::ButtonClicked);
        QSignalSpy clicked(&g, &GridCtrl::CellClicked);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.Model()->index(1, 2)).center());
        QCOMPARE(button.count(), 1);
        QCOMPARE(button.at(0).at(0).toInt(), 3); // column
        QCOMPARE(button.at(0).at(1).toInt(), 2); // row
        QCOMPARE(clicked.count(), 1);
        // A plain cell is clicked but is no button.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.Model()->index(0, 0)).center());
        QCOMPARE(button.count(), 1);
        QCOMPARE(clicked.count(), 2);
        QSignalSpy right(&g, &GridCtrl::CellRightClicked);
        QSignalSpy twice(&g, &GridCtrl::CellDoubleClicked);
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, g.visualRect(g.Model()->index(2, 1)).center());
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.Model()->index(0, 3)).center());
        QCOMPARE(right.count(), 1);
        QCOMPARE(right.at(0).at(0).toInt(), 3);
        QCOMPARE(right.at(0).at(1).toInt(), 2);
        QCOMPARE(twice.count(), 1);
        QCOMPARE(twice.at(0).at(1).toInt(), 4);
        QVERIFY(!(g.Model()->flags(g.Model()->index(1, 2)) & Qt::ItemIsEditable));
    }

    void readOnlyGridRefusesEditing() {
        GridCtrl g;
        FillSmall(g);
        QVERIFY(g.IsReadOnly());
        QVERIFY(!(g.Model()->flags(g.Model()->index(0, 0)) & Qt::ItemIsEditable));
        g.SetReadOnly(false);
        g.SetCellLocked(1, 1, true);
        QVERIFY(!(g.Model()->flags(g.Model()->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(g.Model()->flags(g.Model()->index(0, 1)) & Qt::ItemIsEditable);
    }

    void typingReplacesAndEnterIsReportedOnce() {
        GridCtrl g;
        FillSmall(g);
        g.SetReadOnly(false);
        g.SetPermanentEdit(true);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy keys(&g, &GridCtrl::KeyPressed);
        g.SetCellAlignment(2, 2, Qt::AlignRight | Qt::AlignVCenter);
        g.EditCell(2, 2);
        QVERIFY(g.Editor());
        // The editor keeps the cell's alignment: a right-aligned number does not jump left.
        QVERIFY(g.Editor()->alignment() & Qt::AlignRight);
        QTest::keyClicks(g.Editor(), QStringLiteral("42.5"));
        QTest::keyClick(g.Editor(), Qt::Key_Return);
        QCOMPARE(g.CellText(2, 2), QStringLiteral("42.5"));
        QCOMPARE(keys.count(), 1);
        QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_Return));
        // Permanent edit: the editor stays, and moving opens the next cell's.
        QVERIFY(g.Editor());
        QSignalSpy leave(&g, &GridCtrl::LeaveCell);
        g.SetActiveCell(3, 3);
        QCOMPARE(leave.count(), 1);
        QCOMPARE(leave.at(0).at(0).toInt(), 2);
        QCOMPARE(leave.at(0).at(2).toInt(), 3);
        QTRY_VERIFY(g.Editor() && g.Editor()->isVisible());
        QCOMPARE(g.Editor()->text(), QStringLiteral("r3c3"));
    }

    // The grid exchanges as a grid of cells: what is typed counts before the
    // editor closes, and a refused entry keeps the value as it was.
    void dataExchangeReadsTheOpenEditor() {
        ScriptedUiServices ui;
        EntryDlg dlg;
        QVERIFY(dlg.UpdateData(false));
        QCOMPARE(dlg.m_grid->CellText(1, 1), QStringLiteral("0.50000"));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.m_grid->EditCell(1, 1);
        QVERIFY(dlg.m_grid->Editor());
        QTest::keyClicks(dlg.m_grid->Editor(), QStringLiteral("0.25"));
        QVERIFY(dlg.UpdateData(true));
        QCOMPARE(dlg.m_dValue, 0.25);
        dlg.m_grid->Editor()->setText(QStringLiteral("2"));
        QVERIFY(!dlg.UpdateData(true));
        QCOMPARE(ui.MessageTexts().size(), 1);
        QCOMPARE(dlg.m_dValue, 0.25);
    }

    // The histogram grid keeps its entries whole behind their texts: the
    // exchange reads them whole, and what it writes the grid shows its own
    // way, the upper end point of the last interval following.
    void histogramGridExchangesItsValuesWhole() {
        HistogramDlg dlg;
        dlg.m_grid->SetUp(0.0, 10.0, false, HistogramBounds{}, HistogramGrid{0.0, 0.123456789, 8});
        QCOMPARE(dlg.m_grid->CellText(HistogramGridCtrl::RowWidth, 3), QStringLiteral("0.123456789"));
        QVERIFY(dlg.UpdateData(true));
        QCOMPARE(dlg.m_dWidth, 0.123456789);
        QCOMPARE(dlg.m_nIntervals, 8);
        dlg.m_dWidth = 2.5;
        dlg.m_nIntervals = 4;
        QVERIFY(dlg.UpdateData(false));
        QCOMPARE(dlg.m_grid->Grid().width, 2.5);
        QCOMPARE(dlg.m_grid->Grid().intervals, 4);
        QCOMPARE(dlg.m_grid->CellText(HistogramGridCtrl::RowIntervals, 3), QStringLiteral("4"));
        QCOMPARE(dlg.m_grid->CellText(HistogramGridCtrl::RowLast, 3), QStringLiteral("10.00000"));
        // Whole-number data: the grid shows whole numbers in one cell.
        dlg.m_grid->SetUp(0.0, 10.0, true, HistogramBounds{}, HistogramGrid{0.0, 1.0, 10});
        dlg.m_dWidth = 3.0;
        QVERIFY(dlg.UpdateData(false));
        QCOMPARE(dlg.m_grid->CellText(HistogramGridCtrl::RowWidth, 3), QStringLiteral("3"));
        QCOMPARE(dlg.m_grid->CellText(HistogramGridCtrl::RowWidth, 4), QString());
    }

    void printsToPdfWithTheMarginsInTwips() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        GridCtrl g;
        g.SetRows(200);
        g.SetCols(4);
        for (int r = 1; r <= 120; ++r)
            g.SetCellText(r, 1, QStringLiteral("row %1").arg(r));

        auto printTo = [&](const QString& name, int l, int t, int r, int b) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setOutputFileName(dir.filePath(name));
            g.SetPrintMargins(l, t, r, b);
            const int pages = g.Print(printer);
            const QMarginsF m = printer.pageLayout().margins(QPageLayout::Point);
            return std::make_pair(pages, m);
        };

        // Used area only: rows 1 to 120.
        auto [pages1, m1] = printTo(QStringLiteral("a.pdf"), 720, 1440, 2520, 1440);
        QVERIFY(pages1 >= 1);
        QCOMPARE(m1.left(), 36.0);   // 720 twips
        QCOMPARE(m1.top(), 72.0);    // 1440 twips
        QCOMPARE(m1.right(), 126.0); // 2520 twips
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("a.pdf"))).size() > 1000);
        QCOMPARE(CountPdfPages(dir.filePath(QStringLiteral("a.pdf"))), pages1);

        // The whole sheet (200 rows) takes more pages; larger margins more still.
        g.SetPrintUsedAreaOnly(false);
        auto [pages2, m2] = printTo(QStringLiteral("b.pdf"), 1440, 1440, 1440, 1440);
        QVERIFY(pages2 > pages1);
        auto [pages3, m3] = printTo(QStringLiteral("c.pdf"), 1440, 4320, 1440, 4320);
        QVERIFY(pages3 > pages2);
        QCOMPARE(m3.top(), 216.0);
        QCOMPARE(CountPdfPages(dir.filePath(QStringLiteral("c.pdf"))), pages3);

        // Margins that leave no room print nothing.
        auto [pages4, m4] = printTo(QStringLiteral("d.pdf"), 8000, 1440, 8000, 1440);
        QCOMPARE(pages4, -1);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("d.pdf"))));
    }

    // Row selection: the whole row of the active cell is selected, and a
    // move to another row (by the program or by a click) is told once.
    void rowSelectionSelectsWholeRowsAndTellsTheNewRow() {
        GridCtrl g;
        FillSmall(g);
        g.resize(400, 200);
        g.SetRowSelection(true);
        QVERIFY(g.RowSelection());
        QSignalSpy rows(&g, &GridCtrl::ActiveRowChanged);
        g.SetActiveCell(2, 3);
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.at(0).at(0).toInt(), 2);
        QCOMPARE(g.Selection(), (GridBlock{2, 1, 2, 4}));
        g.SetActiveCell(2, 1); // same row: nothing to tell
        QCOMPARE(rows.count(), 1);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QRect cell = g.visualRect(g.Model()->index(2, 1));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows.at(1).at(0).toInt(), 3);
        QCOMPARE(g.Selection(), (GridBlock{3, 1, 3, 4}));
        // Back to normal operation: single cells again.
        g.SetRowSelection(false);
        g.SetBlockSelection(true);
        g.SetSelection({1, 2, 1, 2});
        QCOMPARE(g.Selection(), (GridBlock{1, 2, 1, 2}));
    }

    void twipsAreTheWholePartOfInchesTimes1440() {
        QCOMPARE(InchesToTwips(0.5), 720);
        QCOMPARE(InchesToTwips(1.75), 2520);
        QCOMPARE(InchesToTwips(1.0), 1440);
        QCOMPARE(InchesToTwips(0.98425196850393704), 1417);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestGridCtrl t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_gridctrl.moc"
