// Spans in the table grid: a new span takes away the spans it cuts into (the
// view refuses overlapping ones with a warning), a table shown again keeps
// its spans without a single refusal, and printing draws a spanned cell whole:
// the PDF's own text (read back with pdftotext) holds the full titles.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "output/TableCopy.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/ReportTable.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// Counts the view's refusals of overlapping spans while it lives.
class SpanWarnings {
public:
    SpanWarnings() {
        s_count = 0;
        m_old = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
            if (msg.contains(QStringLiteral("span cannot overlap")))
                ++s_count;
            else if (s_previous)
                s_previous(type, ctx, msg);
        });
        s_previous = m_old;
    }
    ~SpanWarnings() { qInstallMessageHandler(m_old); }
    int Count() const { return s_count; }

private:
    static inline int s_count = 0;
    static inline QtMessageHandler s_previous = nullptr;
    QtMessageHandler m_old;
};

const char* const kTitle = "AnyLogic Representation of Model 1 - Beta";
const char* const kReference = "ABCDEFGHIJKLM";

// A representation-like table: a title over four narrow columns, a label
// over two rows, and plain cells.
ReportTable SpannedTable() {
    ReportTable t(6, 4);
    t.SetText(1, 1, kTitle);
    t.SetSpan(1, 1, 1, 4);
    t.SetText(3, 1, "Use:");
    t.SetSpan(3, 1, 2, 1);
    t.SetText(3, 2, "Triangular(0.5, 1, 2)");
    for (int c = 1; c <= 4; ++c)
        t.SetColWidth(c, 15);
    // A text as wide as the first column, for comparison.
    t.SetText(6, 1, kReference);
    return t;
}

// The horizontal extents (in pixels) of the lines of dark ink of a page
// picture, from the top.
std::vector<int> InkLineWidths(const QImage& page) {
    std::vector<int> widths;
    int left = page.width(), right = -1;
    for (int y = 0; y < page.height(); ++y) {
        int l = page.width(), r = -1;
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 96) {
                l = std::min(l, x);
                r = std::max(r, x);
            }
        if (r >= 0) {
            left = std::min(left, l);
            right = std::max(right, r);
        } else if (right >= 0) {
            widths.push_back(right - left + 1);
            left = page.width();
            right = -1;
        }
    }
    return widths;
}

// The text of a table window's grid printed on Letter with 1-inch margins
// into the PDF file `name` of dir, as pdftotext reads it.
QString PrintedText(CTableDlg& dlg, const QTemporaryDir& dir, const char* name);

QString PdfText(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PrintedText(CTableDlg& dlg, const QTemporaryDir& dir, const char* name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const QString pdf = dir.filePath(QString::fromLatin1(name));
    printer.setOutputFileName(pdf);
    dlg.Grid()->SetPrintMargins(720, 720, 720, 720);
    if (dlg.Grid()->Print(printer) != 1) return QStringLiteral("(not one page)");
    return PdfText(pdf);
}

// A listing of n values as the data windows show them: a name column and a
// column of numbers.
ReportTable LongListing(int n) {
    ReportTable t(n, 2);
    for (int r = 1; r <= n; ++r) {
        t.SetText(r, 1, "Value " + std::to_string(r));
        t.SetText(r, 2, std::to_string(r) + ".25");
    }
    return t;
}

// Presses Cancel on the progress window once it has made `after` steps, and
// keeps the most steps it saw and the window's total.
class CancelPresser {
public:
    explicit CancelPresser(int after) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, after] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<CCancelProgressDlg*>(w);
                if (!progress || !progress->isVisible()) continue;
                seen = std::max(seen, progress->m_nCount);
                total = progress->m_nTotal;
                auto* cancel = progress->GetDlgItem<QPushButton>(1577);
                if (cancel && cancel->isVisible() && progress->m_nCount >= after) {
                    cancel->click();
                    pressed = true;
                }
            }
        });
        m_timer.start();
    }
    int seen = 0;
    int total = 0;
    bool pressed = false;

private:
    QTimer m_timer;
};

QStringList Entries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestTablePrint : public QObject {
    Q_OBJECT
private slots:
    // Printing a long table runs behind a progress window with Cancel while
    // the windows keep turning their events; Cancel after the first page
    // stops the print and leaves no file: an older file of the name asked
    // for stays as it was, and nothing half-written lies beside it.  A print
    // left to finish replaces the older file.
    void cancelledPrintLeavesNoFileShownDigits() {
        ScriptedUiServices ui;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CTableDlg dlg;
        dlg.Show(LongListing(20000));
        const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
        {
            QFile older(pdf);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("older");
        }
        QPrinter& printer = dlg.Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(pdf);
        ui.QueueModalPress(IDOK); // the margins dialog
        ui.QueuePrinterChoice(true);
        {
            CancelPresser presser(1);
            dlg.OnPrint();
            QVERIFY(presser.pressed);
            QVERIFY(presser.total > 100);
            QVERIFY2(presser.seen < presser.total, qPrintable(QString::number(presser.seen)));
        }
        QVERIFY(ui.MessageTexts().isEmpty());
        QCOMPARE(Entries(dir), QStringList{QStringLiteral("listing.pdf")});
        {
            QFile older(pdf);
            QVERIFY(older.open(QIODevice::ReadOnly));
            QCOMPARE(older.readAll(), QByteArray("older"));
        }
        QCOMPARE(printer.outputFileName(), pdf);

        dlg.Show(LongListing(200));
        ui.QueueModalPress(IDOK);
        ui.QueuePrinterChoice(true);
        dlg.OnPrint();
        QVERIFY(ui.MessageTexts().isEmpty());
        QCOMPARE(Entries(dir), QStringList{QStringLiteral("listing.pdf")});
        QFile whole(pdf);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QVERIFY(whole.readAll().startsWith("%PDF"));
    }

    // A print whose file cannot be written whole (the disk fills during the
    // write: at its end, where the whole file misses only its last bytes,
    // or early) is told in words, and the older file of the name asked for
    // stays as it was with nothing beside it; the same window then prints
    // with room and replaces it.
    void printNotWrittenWholeKeepsTheOlderFileSoundFits() {
        ScriptedUiServices ui;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CTableDlg dlg;
        dlg.Show(LongListing(3000));
        QPrinter& printer = dlg.Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        // The size of the whole file, printed where there is room.
        const QString scratch = dir.filePath(QStringLiteral("scratch.pdf"));
        printer.setOutputFileName(scratch);
        ui.QueueModalPress(IDOK); // the margins dialog
        ui.QueuePrinterChoice(true);
        dlg.OnPrint();
        QVERIFY(ui.MessageTexts().isEmpty());
        const qint64 whole = QFileInfo(scratch).size();
        QVERIFY(whole > 65536);
        QVERIFY(QFile::remove(scratch));

        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        const QByteArray older = "%PDF-1.4 an older table, whole\n%%EOF\n";
        printer.setOutputFileName(pdf);
        for (const qint64 room : {whole - 64, qint64(16384)}) {
            {
                QFile f(pdf);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(older);
            }
            const qsizetype messages = ui.MessageTexts().size();
            ui.QueueModalPress(IDOK);
            ui.QueuePrinterChoice(true);
            {
                kvtest::FileSizeLimit full{static_cast<rlim_t>(room)};
                QVERIFY(full.Set());
                dlg.OnPrint();
            }
            QCOMPARE(ui.MessageTexts().size(), messages + 1);
            QCOMPARE(
                ui.MessageTexts().last(),
                QStringLiteral("The output could not be written whole (the disk may be full or the printer "
                               "may have failed), so nothing was printed.  An older file of that name is "
                               "kept as it was."));
            QCOMPARE(ui.LastMessage()->icon, MsgIcon::Warning);
            QCOMPARE(Entries(dir), QStringList{QStringLiteral("table.pdf")});
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), older);
            QCOMPARE(printer.outputFileName(), pdf);
        }

        const qsizetype messages = ui.MessageTexts().size();
        ui.QueueModalPress(IDOK);
        ui.QueuePrinterChoice(true);
        dlg.OnPrint();
        QCOMPARE(ui.MessageTexts().size(), messages);
        QCOMPARE(Entries(dir), QStringList{QStringLiteral("table.pdf")});
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.size(), whole);
        QVERIFY(bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF"));
    }

    // Copying a long table runs behind the same window: Cancel leaves the
    // clipboard as it was; left to finish, the copy is the table's text.
    void cancelledCopyLeavesTheClipboardShownDigits() {
        ScriptedUiServices ui;
        ui.SetClipboardText(QStringLiteral("before"));
        const ReportTable t = LongListing(50000);
        CTableDlg dlg;
        dlg.Show(t);
        {
            CancelPresser presser(0);
            dlg.OnCopy();
            QVERIFY(presser.pressed);
        }
        QCOMPARE(ui.ClipboardText(), QStringLiteral("before"));
        dlg.OnCopy();
        const std::string text = TableCopyText(t, {1, 1, t.Rows(), t.Cols()});
        QCOMPARE(ui.ClipboardText(), QString::fromStdString(text));
        QVERIFY(ui.ClipboardText().startsWith(QStringLiteral("Value 1\t1.25\nValue 2\t2.25\n")));
    }

    // A span over cells of another span takes that one away; 1 x 1 on a
    // covered cell is no request at all.
    void spansNeverOverlap() {
        SpanWarnings warnings;
        GridCtrl g;
        g.SetRows(5);
        g.SetCols(5);
        g.SetCellSpan(1, 2, 1, 3); // (1,2)-(1,4)
        QCOMPARE(g.SpanAnchor(1, 4), std::make_pair(1, 2));
        QCOMPARE(g.SpanAnchor(1, 5), std::make_pair(1, 5));
        g.SetCellSpan(1, 3, 1, 1); // covered: nothing to do
        QCOMPARE(g.columnSpan(0, 1), 3);
        g.SetCellSpan(1, 1, 2, 2); // cuts into (1,2)-(1,4)
        QCOMPARE(g.SpanAnchor(2, 2), std::make_pair(1, 1));
        QCOMPARE(g.SpanAnchor(1, 3), std::make_pair(1, 3));
        QCOMPARE(g.rowSpan(0, 0), 2);
        QCOMPARE(g.columnSpan(0, 0), 2);
        g.SetCellSpan(1, 1, 1, 1); // the anchor's own: taken away
        QCOMPARE(g.columnSpan(0, 0), 1);
        QCOMPARE(warnings.Count(), 0);
    }

    // A print on the runner has the rows prepared (a window's overflow
    // spans, which change the grid) on the grid's own thread, some
    // thousands at a time, every row once: the runner set spans on the
    // window's grid while the window's thread could be painting it.
    void roadElevenRowsArePreparedOnTheGridsThreadForAPrintOnTheRunner() {
        constexpr int kRows = 5000;
        QWidget owner;
        GridCtrl g(&owner);
        g.SetRows(kRows);
        g.SetCols(2);
        g.SetCellText(1, 1, QStringLiteral("first"));
        g.SetCellText(kRows, 2, QStringLiteral("last"));
        std::atomic<int> elsewhere{0}, prepared{0}, calls{0};
        g.SetRowPreparer([&](int first, int last) {
            if (QThread::currentThread() != g.thread()) ++elsewhere;
            prepared += last - first + 1;
            ++calls;
        });
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(dir.filePath(QStringLiteral("rows.pdf")));
        g.SetPrintMargins(720, 720, 720, 720);
        QVERIFY(PrintGridOnRunner(&owner, g, printer) > 1);
        QCOMPARE(elsewhere.load(), 0);
        QCOMPARE(prepared.load(), kRows);
        QVERIFY(calls.load() > 1);
    }

    // Shown twice, with text running over empty neighbours: the grid keeps
    // the table's spans and never asks for an overlapping one.
    void tableShownAgainAsksForNoOverlap() {
        ScriptedUiServices ui;
        SpanWarnings warnings;
        CTableDlg dlg;
        dlg.SetTextOverflow(true);
        dlg.Show(SpannedTable());
        ReportTable again = SpannedTable();
        again.SetSpan(1, 1, 1, 2); // the title narrower: its old span goes
        again.SetText(1, 3, "x");
        dlg.Show(again);
        dlg.Show(SpannedTable());
        QCOMPARE(dlg.Grid()->columnSpan(0, 0), 4);
        QCOMPARE(dlg.Grid()->rowSpan(2, 0), 2);
        QCOMPARE(warnings.Count(), 0);
    }

    // Printed text is searchable as typed: no "fi" or "fl" ligature stands
    // for its letters, so a search of the PDF for "first" or "nile_flow"
    // finds them.
    void printedWordsAreSearchable() {
        ReportTable t(3, 2);
        t.SetText(1, 1, "first fitted");
        t.SetText(2, 1, "nile_flow.txt");
        t.SetText(3, 1, "Kolmogorov-Smirnov fluffy offline");
        ScriptedUiServices ui;
        CTableDlg dlg;
        dlg.Show(t);
        QTemporaryDir dir;
        const QString text = PrintedText(dlg, dir, "words.pdf");
        if (text.isNull()) QSKIP("pdftotext (poppler-utils) is not installed");
        for (const char* word : {"first", "fitted", "nile_flow.txt", "fluffy", "offline"})
            QVERIFY2(text.contains(QString::fromLatin1(word)), qPrintable(text));
        for (char16_t ligature : {u'\uFB00', u'\uFB01', u'\uFB02', u'\uFB03', u'\uFB04'})
            QVERIFY2(!text.contains(QChar(ligature)), qPrintable(text));
    }

    // Printed, the title and the label over two rows keep all their text.
    void printingDrawsSpannedCellsWhole() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext and pdftoppm (poppler-utils) are not installed");
        ScriptedUiServices ui;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CTableDlg dlg;
        dlg.Show(SpannedTable());
        const QString text = PrintedText(dlg, dir, "table.pdf");
        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        QVERIFY2(text.contains(QString::fromUtf8(kTitle)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Use:")), qPrintable(text));
        // Printed once, not once per covered cell.
        QCOMPARE(text.count(QStringLiteral("Use:")), 1);
        // The text of a PDF holds clipped-off letters too: the page's picture
        // shows what is drawn.  The title's line of ink is far wider than
        // that of a text as wide as one column.
        const QString ppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        QVERIFY(!ppm.isEmpty());
        QProcess p;
        p.start(ppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
        QVERIFY(p.waitForFinished(30000));
        const QImage page(dir.filePath(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        const std::vector<int> lines = InkLineWidths(page);
        QVERIFY(lines.size() >= 3);
        QVERIFY2(
            lines.front() > 2 * lines.back(),
            qPrintable(QStringLiteral("title %1 px, one column %2 px").arg(lines.front()).arg(lines.back())));
    }

    // A number printed from a column the window sized to its text keeps
    // every digit, minus sign and exponent on paper: the printer's letters
    // are not the screen's whole pixels.  Each number stands in a cell with
    // its sides ruled; on the page's picture (300 dpi) its ink keeps clear
    // of those sides, where a clipped text would touch them.
    void printedNumbersAreWholeShownDigits() {
        const QString ppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (ppm.isEmpty()) QSKIP("pdftoppm (poppler-utils) is not installed");
        ScriptedUiServices ui;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList cut;
        int k = 0;
        for (double v : {-1234567.8901234567, -1.2345678901234567e-300, 1.2345678901234567e301}) {
            ReportTable t(1, 3);
            if (v == -1234567.8901234567)
                t.SetReal(1, 1, v, 10);
            else
                t.SetText(1, 1, v < 0 ? "-1.2345678901234567e-300" : "1.2345678901234567e301");
            t.SetColWidth(1, 1);
            t.SetRowHeight(1, 14);
            t.SetBorder(1, 1, kBorderLeft | kBorderRight);
            CTableDlg dlg;
            dlg.Show(t);
            for (const QString& shown : uitest::CutCellTexts(*dlg.Grid()))
                cut << QStringLiteral("%1 on the screen: %2").arg(v).arg(shown);
            const QString name = QStringLiteral("number%1").arg(++k);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setOutputFileName(dir.filePath(name + QStringLiteral(".pdf")));
            dlg.Grid()->SetPrintMargins(720, 720, 720, 720);
            QCOMPARE(dlg.Grid()->Print(printer), 1);
            QProcess p;
            p.start(ppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                          QStringLiteral("-singlefile"), dir.filePath(name + QStringLiteral(".pdf")),
                          dir.filePath(name)});
            QVERIFY(p.waitForFinished(30000));
            const QImage page(dir.filePath(name + QStringLiteral(".png")));
            QVERIFY(!page.isNull());
            // The frame's sides: the columns of the page darkest over the
            // most rows; the ink between them is the number's.
            std::vector<int> dark(size_t(page.width()), 0);
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (qGray(page.pixel(x, y)) < 128) ++dark[size_t(x)];
            const int most = *std::max_element(dark.begin(), dark.end());
            std::vector<int> sides;
            for (int x = 0; x < page.width(); ++x)
                if (dark[size_t(x)] >= most * 3 / 4 && (sides.empty() || x > sides.back() + 2))
                    sides.push_back(x);
            QVERIFY2(sides.size() >= 2, qPrintable(QString::number(sides.size())));
            int first = -1, last = -1;
            for (int x = sides[0] + 3; x < sides[1] - 1; ++x)
                if (dark[size_t(x)] > 0 && dark[size_t(x)] < most * 3 / 4) {
                    if (first < 0) first = x;
                    last = x;
                }
            if (first < 0 || first - sides[0] < 4 || sides[1] - last < 4)
                cut << QStringLiteral("%1: ink %2..%3 in the frame %4..%5")
                           .arg(v)
                           .arg(first)
                           .arg(last)
                           .arg(sides[0])
                           .arg(sides[1]);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // Hidden rows and columns: the window does not show them, Copy leaves
    // them out and so does printing; showing them again brings them back.
    void hiddenRowsAndColumnsAreNeitherShownCopiedNorPrinted() {
        ScriptedUiServices ui;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ReportTable t(4, 3);
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 3; ++c)
                t.SetText(r, c, "cell" + std::to_string(r) + std::to_string(c));
        t.SetRowHeight(2, 11.0);
        t.SetRowHidden(2);
        t.SetColHidden(3);
        CTableDlg dlg;
        dlg.Show(t);
        GridCtrl* g = dlg.Grid();
        QVERIFY(g->RowHidden(2) && g->ColHidden(3));
        QVERIFY(!g->RowHidden(1) && !g->ColHidden(2));
        // Rows of the view count from 0: rows 1 and 3 keep the default height.
        QCOMPARE(g->rowHeight(0), g->rowHeight(2));
        QVERIFY(g->rowHeight(2) > 0);
        QCOMPARE(g->rowHeight(1), 0);
        dlg.OnCopy();
        QCOMPARE(ui.ClipboardText(), QStringLiteral("cell11\tcell12\ncell31\tcell32\ncell41\tcell42"));
        QCOMPARE(g->BlockText({1, 1, 4, 3}), ui.ClipboardText());

        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            const QString pdf = dir.filePath(QStringLiteral("hidden.pdf"));
            printer.setOutputFileName(pdf);
            QCOMPARE(g->Print(printer), 1);
            const QString text = PdfText(pdf);
            QVERIFY2(text.contains(QStringLiteral("cell41")) && text.contains(QStringLiteral("cell12")),
                     qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("cell2")) && !text.contains(QStringLiteral("cell13")),
                     qPrintable(text));
        }

        // Shown again: back in the window with the height it had.
        t.SetRowHidden(2, false);
        t.SetColHidden(3, false);
        dlg.Show(t);
        QVERIFY(!g->RowHidden(2) && !g->ColHidden(3));
        QCOMPARE(g->RowHeight(2), 11.0);
    }
};

QTEST_MAIN(TestTablePrint)
#include "tst_tableprint.moc"
