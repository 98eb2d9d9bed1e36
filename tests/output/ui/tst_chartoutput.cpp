// The chart copy and print dialogs, driven headless: the clipboard is read
// back, metafiles and PDF files are opened and read by their published
// layouts.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QTransform>

#include <cmath>
#include <vector>

#include "output/ui/ChartCopyDlg.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/ChartPrintDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/Profile.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/FileSizeLimit.h"

using namespace kv;

namespace {

// The text a value edit of the print dialog shows.
QString ShownValue(const CDialog& dlg, int id) {
    return dlg.GetDlgItem<QLineEdit>(id)->text();
}

void SaveShot(QWidget& w, const char* name) {
    const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w.show();
    QTest::qWait(50);
    QVERIFY(w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
}

// A small chart: one sample series of ten bars and a model line, built from
// the window's texts and shown (bars, as the frequency-comparison template
// draws them; lines for a distribution-function window).
void FillChart(CChartDlg& c, ChartType type = ChartType::Bars) {
    const ChartTexts texts = c.Texts();
    ChartData d;
    d.OpenValueData(2, 10);
    d.SetChartType(type);
    SetSeriesColors(d, texts.colors, 0, 1, 1);
    for (int i = 0; i < 10; ++i) {
        d.SetValue(0, i, 1 + (i * 7) % 10);
        d.SetValue(1, i, 5 + std::sin(i));
    }
    ScaleYAxis(d, 0, 10, 0, 0, 0);
    SetChartTitles(d, texts, 1, 2, 3, 0, 0);
    c.Show(std::move(d));
}

// The copy size by hand: 420 x 332 dialog units of the window's font.
QSize ExpectedPictureSize(const QWidget& w) {
    const QFontMetricsF fm(w.font());
    const double cw =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    return {int(std::lround(420 * cw / 4)), int(std::lround(332 * fm.height() / 8))};
}

// The PDF's page content: its deflated streams (not the images) inflated.
QByteArray PdfContent(const QString& path, QByteArray* whole = nullptr) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = f.readAll();
    if (whole) *whole = pdf;
    QByteArray text;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        const qsizetype dict = pdf.lastIndexOf("obj", at);
        const QByteArray header = pdf.mid(dict, at - dict);
        if (header.contains("/FlateDecode") && !header.contains("/Image")) {
            // qUncompress takes a four-byte size hint before the zlib data.
            QByteArray hinted("\x01\x00\x00\x00", 4);
            hinted += pdf.mid(start, end - start);
            text += qUncompress(hinted) + "\n";
        }
        at = end + 9; // past "endstream"
    }
    return text;
}

// Where the page content puts the first image, in points from the page's
// bottom left: the current matrix at "Do", built from the "cm" operators
// (with "q" and "Q" saving and restoring it), applied to the unit square.
QRectF ImagePlacement(const QByteArray& content) {
    QTransform ctm;
    std::vector<QTransform> saved;
    std::vector<double> operands;
    for (const QByteArray& token : content.simplified().split(' ')) {
        bool number = false;
        const double v = token.toDouble(&number);
        if (number) {
            operands.push_back(v);
            continue;
        }
        if (token == "q") {
            saved.push_back(ctm);
        } else if (token == "Q" && !saved.empty()) {
            ctm = saved.back();
            saved.pop_back();
        } else if (token == "cm" && operands.size() >= 6) {
            const double* m = operands.data() + operands.size() - 6;
            ctm = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * ctm;
        } else if (token == "Do") {
            return ctm.mapRect(QRectF(0, 0, 1, 1));
        }
        operands.clear();
    }
    return {};
}

QSizeF MediaBox(const QByteArray& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
            .match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}
} // namespace

class TestChartOutput : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        SetAppProfilePath(m_dir.filePath(QStringLiteral("Kestrovan.ini")).toStdString());
    }

    // Going to a file clears and disables both formats; coming back restores the earlier one.
    void copyDialogDestinationAndFormat() {
        ScriptedUiServices ui;
        for (int format : {0, 1}) {
            CChartCopyDlg dlg;
            dlg.m_nFormat = format;
            dlg.m_bGray = 1;
            ui.QueueModal([&](QDialog*) {
                const int chosen = format ? CChartCopyDlg::IDC_WMF : CChartCopyDlg::IDC_DIB;
                const int other = format ? CChartCopyDlg::IDC_DIB : CChartCopyDlg::IDC_WMF;
                [&] {
                    QVERIFY(dlg.Radio(CChartCopyDlg::IDC_CLIPBOARD)->isChecked());
                    QVERIFY(dlg.Radio(chosen)->isChecked());
                    QVERIFY(dlg.Radio(CChartCopyDlg::IDC_GRAY)->isChecked());
                    dlg.Radio(CChartCopyDlg::IDC_FILE)->click();
                    for (int id : {CChartCopyDlg::IDC_WMF, CChartCopyDlg::IDC_DIB}) {
                        QVERIFY(!dlg.Radio(id)->isChecked());
                        QVERIFY(!dlg.Radio(id)->isEnabled());
                    }
                    QCOMPARE(dlg.m_bClipboard, 0);
                    dlg.Radio(CChartCopyDlg::IDC_CLIPBOARD)->click();
                    QVERIFY(dlg.Radio(chosen)->isChecked());
                    QVERIFY(!dlg.Radio(other)->isChecked());
                    QVERIFY(dlg.Radio(other)->isEnabled());
                    QCOMPARE(dlg.m_bClipboard, 1);
                }();
                if (format) SaveShot(dlg, "h-chart32-copy.png");
                dlg.SendDlgCommand(IDCANCEL);
                return dlg.result();
            });
            QCOMPARE(dlg.DoModal(), IDCANCEL);
        }
        QCOMPARE(ui.HelpTopics().size(), size_t(0));
    }

    // The chart window's Copy: the picture on the clipboard at the copy size,
    // with the metafile beside it when that format is chosen.
    void copyToClipboard() {
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg c;
        c.m_nSpecId = 41000;
        QVERIFY(c.Create(390, &owner));
        FillChart(c);
        const QSize expected = ExpectedPictureSize(c);
        QVERIFY(expected.width() > 200 && expected.height() > 200);

        // Metafile format, colours as they are.
        ui.QueueModalPress(IDOK);
        c.SendDlgCommand(IDC_RESULT_COPY);
        QCOMPARE(ui.ModalDialogs().size(), qsizetype(1));
        QImage img = QGuiApplication::clipboard()->image();
        QCOMPARE(img.size(), expected);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(QString::fromLatin1(kMetafileMimeType)));
        const QByteArray wmf = data->data(QString::fromLatin1(kMetafileMimeType));
        QVERIFY(wmf.size() > 22);
        QCOMPARE(quint8(wmf[0]), quint8(0xD7)); // placeable metafile key
        QCOMPARE(quint8(wmf[10]) | (quint8(wmf[11]) << 8), expected.width());
        QCOMPARE(quint8(wmf[12]) | (quint8(wmf[13]) << 8), expected.height());
        bool coloured = false;
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) {
                const QRgb p = img.pixel(x, y);
                coloured = coloured || qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
            }
        QVERIFY(coloured);

        // Bitmap in shades of gray: no metafile, every pixel gray; the window keeps the choice.
        ui.QueueModal([](QDialog* d) {
            auto* dlg = static_cast<CChartCopyDlg*>(d);
            dlg->Radio(CChartCopyDlg::IDC_DIB)->click();
            dlg->Radio(CChartCopyDlg::IDC_GRAY)->click();
            dlg->SendDlgCommand(IDOK);
            return dlg->result();
        });
        c.OnCopy();
        img = QGuiApplication::clipboard()->image();
        QCOMPARE(img.size(), expected);
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(kMetafileMimeType)));
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) {
                const QRgb p = img.pixel(x, y);
                QVERIFY(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
            }
        QCOMPARE(c.m_nCopyFormat, 0);
        QCOMPARE(c.m_bCopyGray, 1);
    }

    // A file is a metafile; a cancelled file dialog keeps the copy dialog open.
    void copyToFile() {
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg c;
        QVERIFY(c.Create(396, &owner));
        FillChart(c, ChartType::Lines);
        const QString base = m_dir.filePath(QStringLiteral("chart"));
        bool stayedOpen = false;
        ui.QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<CChartCopyDlg*>(d);
            dlg->Radio(CChartCopyDlg::IDC_FILE)->click();
            ui.QueueSaveFileName(QString());
            dlg->SendDlgCommand(IDOK);
            stayedOpen = dlg->result() == 0;
            ui.QueueSaveFileName(base);
            dlg->SendDlgCommand(IDOK);
            return dlg->result();
        });
        c.OnCopy();
        QVERIFY(stayedOpen);
        QFile f(base + QStringLiteral(".wmf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray wmf = f.readAll();
        const QSize expected = ExpectedPictureSize(c);
        QCOMPARE(quint8(wmf[3]), quint8(0x9A));
        QCOMPARE(quint8(wmf[10]) | (quint8(wmf[11]) << 8), expected.width());
        // Header size in words: the file is exactly the metafile it announces.
        const quint32 words = quint32(quint8(wmf[28])) | quint32(quint8(wmf[29])) << 8 |
                              quint32(quint8(wmf[30])) << 16 | quint32(quint8(wmf[31])) << 24;
        QCOMPARE(qsizetype(22 + 2 * words), wmf.size());
        QVERIFY(ui.MessageTexts().isEmpty());

        // A folder that does not exist: said so, nothing written.
        ui.QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<CChartCopyDlg*>(d);
            dlg->Radio(CChartCopyDlg::IDC_FILE)->click();
            ui.QueueSaveFileName(m_dir.filePath(QStringLiteral("no/such/folder/x.wmf")));
            dlg->SendDlgCommand(IDOK);
            return dlg->result();
        });
        c.OnCopy();
        QCOMPARE(ui.MessageTexts().size(), qsizetype(1));
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Warning);
    }

    // Letter in inches: a never-set layout becomes 1 inch margins and a 6.5 x
    // 4.875 inch picture; the PDF's page and the picture's placement show it.
    void printToPdfAppliesTheFourByThreeRule_data() {
        QTest::addColumn<int>("measure");
        QTest::addColumn<bool>("a4");
        QTest::addColumn<double>("margin"); // points
        QTest::addColumn<double>("pageW");  // points, as Qt sizes the paper
        QTest::addColumn<double>("pageH");
        // Letter 612 x 792 pt with 72 pt margins leaves 468 x 648: the picture is 468 x 351.
        QTest::newRow("US Letter") << 1 << false << 72.0 << 612.0 << 792.0;
        // A4 (595 x 842 pt in Qt's table) with 2.5 cm = 70.866 pt margins.
        QTest::newRow("metric A4") << 0 << true << 2.5 / 2.54 * 72 << 595.0 << 842.0;
    }
    void printToPdfAppliesTheFourByThreeRule() {
        QFETCH(int, measure);
        QFETCH(bool, a4);
        QFETCH(double, margin);
        QFETCH(double, pageW);
        QFETCH(double, pageH);
        // The largest 4:3 picture inside the margins (both pages are taller than wide).
        const double width = pageW - 2 * margin;
        const double height = width * 0.75;
        QVERIFY(height < pageH - 2 * margin);
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg c;
        QVERIFY(c.Create(390, &owner));
        FillChart(c);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_dir.filePath(QStringLiteral("chart-%1.pdf").arg(measure));
        printer.setOutputFileName(pdf);
        printer.setPageSize(a4 ? QPageSize(QPageSize::A4) : QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Portrait);

        CChartPrintDlg dlg(&c);
        dlg.m_pChart = c.Chart();
        dlg.m_pPrinter = &printer;
        dlg.m_nMeasureSystem = measure;
        ui.QueueModal([&](QDialog*) {
            [&] {
                QCOMPARE(dlg.Radio(measure ? CChartPrintDlg::IDC_ENGLISH : CChartPrintDlg::IDC_METRIC)
                             ->isChecked(),
                         true);
                QCOMPARE(ShownValue(dlg, CChartPrintDlg::IDC_LEFT),
                         measure ? QStringLiteral("1.000") : QStringLiteral("2.500"));
            }();
            if (measure) SaveShot(dlg, "h-chart32-print.png");
            dlg.SendDlgCommand(IDOK);
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(dlg.m_bPrinted, 1);
        QVERIFY(ui.MessageTexts().isEmpty());
        QCOMPARE(dlg.m_layout.width * 3, dlg.m_layout.height * 4);

        QByteArray whole;
        const QRectF placed = ImagePlacement(PdfContent(pdf, &whole));
        const QSizeF page = MediaBox(whole);
        QVERIFY(std::abs(page.width() - pageW) < 0.5 && std::abs(page.height() - pageH) < 0.5);
        QVERIFY2(std::abs(placed.width() - width) < 0.1, qPrintable(QString::number(placed.width())));
        QVERIFY2(std::abs(placed.height() - height) < 0.1, qPrintable(QString::number(placed.height())));
        QVERIFY2(std::abs(placed.left() - margin) < 0.1, qPrintable(QString::number(placed.left())));
        // PDF's y axis runs upwards: the top edge is the page height less the margin.
        QVERIFY2(std::abs(placed.bottom() - (pageH - margin)) < 0.1,
                 qPrintable(QString::number(placed.bottom())));
    }

    // A layout that fits stays (the edits show it); one typed in the other unit is taken.
    void printKeepsAFittingLayoutAndTakesEdits() {
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg c;
        QVERIFY(c.Create(390, &owner));
        FillChart(c);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_dir.filePath(QStringLiteral("kept.pdf"));
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        CChartPrintDlg dlg(&c);
        dlg.m_pChart = c.Chart();
        dlg.m_pPrinter = &printer;
        dlg.m_nMeasureSystem = 1; // opens in inches
        dlg.m_layout = {1.5, 2, 4, 2};
        ui.QueueModal([&](QDialog*) {
            [&] {
                QCOMPARE(ShownValue(dlg, CChartPrintDlg::IDC_LEFT), QStringLiteral("1.500"));
                QCOMPARE(ShownValue(dlg, CChartPrintDlg::IDC_HEIGHT), QStringLiteral("2.000"));
                dlg.Radio(CChartPrintDlg::IDC_METRIC)->click();
                QCOMPARE(ShownValue(dlg, CChartPrintDlg::IDC_LEFT), QStringLiteral("3.810"));
                dlg.GetDlgItem<QLineEdit>(CChartPrintDlg::IDC_TOP)->setText(QStringLiteral("7.62"));
            }();
            dlg.SendDlgCommand(IDOK);
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(dlg.m_layout.leftMargin, 1.5);
        QVERIFY(std::abs(dlg.m_layout.topMargin - 3.0) < 1e-12);
        QCOMPARE(dlg.m_layout.width, 4.0);
        const QRectF placed = ImagePlacement(PdfContent(pdf));
        QVERIFY(std::abs(placed.width() - 288) < 0.1);          // 4 in
        QVERIFY(std::abs(placed.height() - 144) < 0.1);         // 2 in
        QVERIFY(std::abs(placed.left() - 108) < 0.1);           // 1.5 in
        QVERIFY(std::abs(placed.bottom() - (792 - 216)) < 0.1); // 3 in from the top

        // A typed layout that leaves the page is refused and the dialog stays.
        CChartPrintDlg again(&c);
        again.m_pChart = c.Chart();
        again.m_pPrinter = &printer;
        again.m_nMeasureSystem = 1; // "8" is typed in inches
        again.m_layout = {1, 1, 4, 3};
        ui.QueueModal([&](QDialog*) {
            again.GetDlgItem<QLineEdit>(CChartPrintDlg::IDC_WIDTH)->setText(QStringLiteral("8"));
            again.SendDlgCommand(IDOK);
            [&] { QCOMPARE(again.result(), 0); }();
            again.SendDlgCommand(IDCANCEL);
            return again.result();
        });
        QCOMPARE(again.DoModal(), IDCANCEL);
        QCOMPARE(ui.MessageTexts().size(), qsizetype(1));
        QCOMPARE(again.m_bPrinted, 0);
    }

    // No printer: 360; a printer that cannot start the document: 361; both
    // close the dialog without the printed flag.
    void printFailures() {
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg c;
        QVERIFY(c.Create(390, &owner));
        FillChart(c);
        CChartPrintDlg none(&c);
        none.m_pChart = c.Chart();
        ui.QueueModalPress(IDOK);
        QCOMPARE(none.DoModal(), IDOK);
        QCOMPARE(none.m_bPrinted, 0);
        QCOMPARE(ui.MessageTexts().last(),
                 QStringLiteral("No printers are available or the required information was invalid."));
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Warning);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
        CChartPrintDlg bad(&c);
        bad.m_pChart = c.Chart();
        bad.m_pPrinter = &printer;
        ui.QueueModalPress(IDOK);
        QCOMPARE(bad.DoModal(), IDOK);
        QCOMPARE(bad.m_bPrinted, 0);
        QCOMPARE(ui.MessageTexts().last(), QStringLiteral("An error occurred while attempting to print."));

        // Cancel on the status window abandons the job: nothing printed, nothing reported.
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("cancelled.pdf")));
        CChartPrintDlg cancelled(&c);
        cancelled.m_pChart = c.Chart();
        cancelled.m_pPrinter = &printer;
        bool pressed = false;
        QTimer::singleShot(0, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* status = qobject_cast<CChartPrintStatusDlg*>(w); status && status->isVisible()) {
                    status->SendDlgCommand(IDCANCEL);
                    pressed = !status->isVisible();
                }
        });
        const qsizetype messages = ui.MessageTexts().size();
        ui.QueueModalPress(IDOK);
        QCOMPARE(cancelled.DoModal(), IDOK);
        QVERIFY(pressed);
        QCOMPARE(cancelled.m_bPrinted, 0);
        QCOMPARE(ui.MessageTexts().size(), messages);
    }

    // A chart print whose file cannot be written whole (the disk fills
    // during the write) is told in words and keeps the older file as it was,
    // with nothing beside it.
    void printNotWrittenWholeKeepsTheOlderFileSoundFits() {
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg c;
        QVERIFY(c.Create(390, &owner));
        FillChart(c);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        const QByteArray older = "%PDF-1.4 an older chart, whole\n%%EOF\n";
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(older);
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        CChartPrintDlg dlg(&c);
        dlg.m_pChart = c.Chart();
        dlg.m_pPrinter = &printer;
        ui.QueueModalPress(IDOK);
        {
            kvtest::FileSizeLimit full(4096);
            QVERIFY(full.Set());
            QCOMPARE(dlg.DoModal(), IDOK);
        }
        QCOMPARE(dlg.m_bPrinted, 0);
        QCOMPARE(ui.MessageTexts().size(), qsizetype(1));
        QCOMPARE(
            ui.MessageTexts().last(),
            QStringLiteral("The output could not be written whole (the disk may be full or the printer may "
                           "have failed), so nothing was printed.  An older file of that name is kept as it "
                           "was."));
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Warning);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("chart.pdf")});
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), older);
        }
        QCOMPARE(printer.outputFileName(), pdf);

        // With room, the same printer prints the chart whole over it.
        CChartPrintDlg again(&c);
        again.m_pChart = c.Chart();
        again.m_pPrinter = &printer;
        ui.QueueModalPress(IDOK);
        QCOMPARE(again.DoModal(), IDOK);
        QCOMPARE(again.m_bPrinted, 1);
        QCOMPARE(ui.MessageTexts().size(), qsizetype(1));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.size() > 4096);
        QVERIFY(bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF"));
    }

    // The chart window's Print reaches the dialog with its printer and keeps the layout it printed with.
    void chartWindowPrint() {
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg c;
        QVERIFY(c.Create(390, &owner));
        FillChart(c);
        const QString pdf = m_dir.filePath(QStringLiteral("window.pdf"));
        c.Printer().setOutputFormat(QPrinter::PdfFormat);
        c.Printer().setOutputFileName(pdf);
        ui.QueueModalPress(IDOK);
        c.SendDlgCommand(IDC_RESULT_PRINT);
        QVERIFY(QFile::exists(pdf));
        QVERIFY(c.m_printLayout.width > 0);
        QCOMPARE(c.m_printLayout.width * 3, c.m_printLayout.height * 4);
    }

    // The chart print dialog starts in the unit of the measurement setting;
    // the table print dialog in inches, 1.00 each, whatever the setting.
    void printDialogsStartInTheirUnitsRoadNine() {
        ScriptedUiServices ui;
        QWidget owner;
        const bool metric = MeasurementSetting() == 0;
        QCOMPARE(metric, QLocale::system().measurementSystem() == QLocale::MetricSystem);
        CChartDlg c;
        QVERIFY(c.Create(390, &owner));
        FillChart(c);
        c.Printer().setOutputFormat(QPrinter::PdfFormat);
        c.Printer().setOutputFileName(m_dir.filePath(QStringLiteral("unit.pdf")));
        int chartMetric = -1, tableMetric = -1;
        QStringList tableTexts;
        ui.QueueModal([&](QDialog* d) {
            if (auto* p = qobject_cast<CChartPrintDlg*>(d))
                chartMetric = p->Radio(CChartPrintDlg::IDC_METRIC)->isChecked() ? 1 : 0;
            return int(IDCANCEL);
        });
        c.SendDlgCommand(IDC_RESULT_PRINT);
        GridCtrl grid;
        QPrinter printer(QPrinter::HighResolution);
        ui.QueueModal([&](QDialog* d) {
            if (auto* m = qobject_cast<CTablePrintMarginsDlg*>(d)) {
                tableMetric = m->Metric()->isChecked() ? 1 : 0;
                for (int r = 2; r <= 5; ++r)
                    tableTexts << m->Grid()->CellText(r, 3);
            }
            return int(IDCANCEL);
        });
        QVERIFY(!PrintGridWithMargins(&owner, grid, printer));
        QCOMPARE(chartMetric, metric ? 1 : 0);
        QCOMPARE(tableMetric, 0);
        QCOMPARE(tableTexts, QStringList(4, QStringLiteral("1.00")));
    }

    // A PDF printer is shown with its file: the one chosen, or for a printer
    // that has none yet a new one, never "PDF file on" alone.
    void printerFieldShowsThePdfFile() {
        ScriptedUiServices ui;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        for (const QString& file : {m_dir.filePath(QStringLiteral("chosen.pdf")), QString()}) {
            printer.setOutputFileName(file);
            CChartPrintDlg dlg; // the field alone: no chart is printed
            dlg.m_pPrinter = &printer;
            QString shown;
            ui.QueueModal([&](QDialog*) {
                shown = dlg.GetDlgItem<QLineEdit>(CChartPrintDlg::IDC_PRINTER)->text();
                return int(IDCANCEL);
            });
            dlg.DoModal();
            const QString expected = file.isEmpty() ? printer.outputFileName() : file;
            QVERIFY2(!file.isEmpty() || expected.endsWith(QStringLiteral("Kestrovan Chart.pdf")) ||
                         expected.contains(QStringLiteral("Kestrovan Chart ")),
                     qPrintable(expected));
            QCOMPARE(shown, QStringLiteral("PDF file on ") + QDir::toNativeSeparators(expected));
            QVERIFY(!QFileInfo::exists(expected) || !file.isEmpty());
        }
    }
};

QTEST_MAIN(TestChartOutput)
#include "tst_chartoutput.moc"
