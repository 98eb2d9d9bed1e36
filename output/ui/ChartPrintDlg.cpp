/*
 * Lets the user pick a printer, margins and image size, then draws the chart as one picture on the
 * page. The layout is held in inches throughout; the edit fields may show centimeters, converted
 * with the factor recorded when they were written. A change of printer renews the geometry, and
 * the layout is checked against it before it is shown again. OnOK takes the fields, tests the fit
 * and calls Print, which reports a cancelled job and an incomplete file separately so that OnOK
 * can choose the message.
 */
#include "output/ui/ChartPrintDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

#include "core/EngineContext.h"
#include "output/ui/ChartCopyDlg.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/PrintFile.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/HelpTopic.h"
#include "platform/NumberText.h"

namespace kv {

namespace {
// The position in this array is also the index into m_shown, so ShowLayout and DoDataExchange must
// both go through it.
constexpr int kValueIds[4] = {CChartPrintDlg::IDC_LEFT, CChartPrintDlg::IDC_TOP, CChartPrintDlg::IDC_WIDTH,
                              CChartPrintDlg::IDC_HEIGHT};
// The picture is made at no more than this many dots an inch: plenty for a
// chart, and it keeps a large page within a few tens of megabytes.
constexpr double kMaxPictureDpi = 300.0;
} // namespace

// ============================================================ status window

CChartPrintStatusDlg::CChartPrintStatusDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Kestrovan"));
    CDialogBuilder b(this);
    b.Label(QStringLiteral("Press to cancel printing the chart."));
    b.Buttons({IDCANCEL});
}

void CChartPrintStatusDlg::OnCancel() {
    // Only a flag is set and the window hidden; Print owns the window, reads the flag and destroys
    // it.
    m_bCancelled = true;
    hide();
}

// ============================================================ print dialog

CChartPrintDlg::CChartPrintDlg(QWidget* parent) : CDialog(parent, IDD) {
    m_nMeasureSystem = MeasurementSetting();
    setWindowTitle(QStringLiteral("Chart Print Dialog"));
    SetHelpTopic(HelpTopic::ChartPrint);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Printer"));
    b.BeginRow();
    QLineEdit* printer = b.Edit(IDC_PRINTER);
    printer->setReadOnly(true);
    printer->setMinimumWidth(260);
    b.Button(IDC_CHOOSE_PRINTER, QStringLiteral("Printer ..."));
    b.End();
    b.End();
    b.BeginGroup(0, QStringLiteral("Page Margins/Image Size"));
    b.Radio(IDC_ENGLISH, QStringLiteral("English - measurement in inches"));
    b.Radio(IDC_METRIC, QStringLiteral("Metric - measurement in centimeters"));
    b.BeginGroup(IDC_LAYOUT, QString());
    b.Edit(IDC_LEFT, QStringLiteral("Left margin"));
    b.Edit(IDC_TOP, QStringLiteral("Top margin"));
    b.Edit(IDC_WIDTH, QStringLiteral("Image width"));
    b.Edit(IDC_HEIGHT, QStringLiteral("Image height"));
    b.End();
    b.End();
    b.BeginGroup(0, QStringLiteral("Color-Scheme Change"));
    b.Radio(IDC_DEFAULT_COLORS, QStringLiteral("Default action by printer driver"));
    b.Radio(IDC_GRAY, QStringLiteral("Convert to shades of gray"));
    b.End();
    b.Buttons({IDOK, IDCANCEL, IDHELP});

    OnCommandId(IDC_CHOOSE_PRINTER, [this] {
        if (!m_pPrinter || !Ui().ChoosePrinter(this, m_pPrinter)) return;
        ShowPrinter();
        // ShowPrinter has already taken the new printer's geometry. The typed values are read
        // next, so that the check fits them, and not older ones, to the new page. Invalid input
        // stops here with the layout unchecked.
        if (!UpdateData(true)) return;
        m_layout = CheckedChartLayout(m_geometry, m_layout, m_nMeasureSystem == 1);
        ShowLayout();
    });
    // A change of unit first takes what was typed in the old one (the
    // exchange reads the values in the unit they were shown in).
    for (int id : {IDC_ENGLISH, IDC_METRIC})
        connect(Radio(id), &QRadioButton::clicked, this, [this] {
            // Clicking the unit already in use leaves the factor equal, and the fields are not
            // rewritten.
            if (UpdateData(true) && UnitFactor() != m_shownFactor) ShowLayout();
        });
}

PrinterGeometry CChartPrintDlg::GeometryOf(const QPrinter& printer) {
    PrinterGeometry g;
    const double dpi = printer.resolution();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // A copy, so changing its units to inches does not touch the printer's own layout.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    const QMarginsF border = layout.minimumMargins();
    g.pageWidth = paper.width();
    g.pageHeight = paper.height();
    g.dotsPerInchX = g.dotsPerInchY = dpi;
    // Borders are rounded up to whole dots so that none of the unprintable edge counts as usable:
    // 0.167 inch at 600 dots an inch is 100.2, which becomes 101.
    g.offsetX = std::ceil(border.left() * dpi);
    g.offsetY = std::ceil(border.top() * dpi);
    g.reserveX = std::ceil(border.right() * dpi);
    g.reserveY = std::ceil(border.bottom() * dpi);
    return g;
}

QString CChartPrintDlg::PrinterText(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("PDF file on ") + QDir::toNativeSeparators(printer.outputFileName());
    return printer.printerName() + QStringLiteral(" on ") + QPrinterInfo(printer).location();
}

QString CChartPrintDlg::NewPdfFileName() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when there is no documents folder or it does not exist on
    // disk.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QDir dir(folder);
    // The first name no file has, so that printing never overwrites one.
    for (int n = 1; n <= 999; ++n) {
        const QString name =
            n == 1 ? QStringLiteral("Kestrovan Chart.pdf") : QStringLiteral("Kestrovan Chart %1.pdf").arg(n);
        if (!QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    }
    // All 999 names are taken: the caller gets a null string.
    return {};
}

void CChartPrintDlg::ShowPrinter() {
    // A PDF printer that has no file yet gets one, shown with the printer.
    if (m_pPrinter && m_pPrinter->outputFormat() == QPrinter::PdfFormat &&
        m_pPrinter->outputFileName().isEmpty())
        m_pPrinter->setOutputFileName(NewPdfFileName());
    // Built after the file name is set, because the text for a PDF printer contains it.
    m_strPrinter = m_pPrinter ? PrinterText(*m_pPrinter) : QString();
    m_geometry = m_pPrinter ? GeometryOf(*m_pPrinter) : PrinterGeometry{};
    // Only the printer field is written, so margins and sizes still being typed survive a change
    // of printer.
    UpdateData(false, {IDC_PRINTER});
}

bool CChartPrintDlg::OnInitDialog() {
    // m_nUnit is the index of the radio button: 0 for inches, 1 for centimeters.
    m_nUnit = m_nMeasureSystem == 1 ? 0 : 1;
    CDialog::OnInitDialog();
    m_bPrinted = 0;
    // The order matters: ShowPrinter fills m_geometry, the check fits the layout to it, and
    // ShowLayout writes the result to the fields.
    ShowPrinter();
    m_layout = CheckedChartLayout(m_geometry, m_layout, m_nMeasureSystem == 1);
    ShowLayout();
    GetStatusTextSink().ClearStatusText();
    return true;
}

double CChartPrintDlg::UnitFactor() const {
    return m_nUnit == 1 ? 2.54 : 1.0;
}

// Returns a pointer into m_layout, so callers both read and write the value through it. Any id
// other than the first three means the height.
double* CChartPrintDlg::LayoutValue(int id) {
    switch (id) {
    case IDC_LEFT:
        return &m_layout.leftMargin;
    case IDC_TOP:
        return &m_layout.topMargin;
    case IDC_WIDTH:
        return &m_layout.width;
    default:
        return &m_layout.height;
    }
}

void CChartPrintDlg::ShowLayout() {
    // Kept apart from m_nUnit, which changes as soon as the radio buttons are read, while the
    // fields still hold text in the old unit.
    m_shownFactor = UnitFactor();
    for (int k = 0; k < 4; ++k)
        m_shown[k] = QStr(RealText(*LayoutValue(kValueIds[k]) * m_shownFactor, 3));
    // Writing the values anew leaves the buttons as the user set them.
    UpdateData(false, {kValueIds[0], kValueIds[1], kValueIds[2], kValueIds[3]});
}

void CChartPrintDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_PRINTER, m_strPrinter);
    // The four values in the unit they were shown in.  Only what the user
    // changed is read back: the shown text is rounded.
    for (int k = 0; k < 4; ++k) {
        QString text = m_shown[k];
        dx.Text(kValueIds[k], text);
        // A layout value of 1.23456 inches is shown rounded to three decimals. If the text is
        // unchanged, the value stays 1.23456 instead of becoming 1.235.
        if (!dx.m_bSaveAndValidate || text == m_shown[k]) continue;
        double v = *LayoutValue(kValueIds[k]) * m_shownFactor;
        // The limits apply in the unit shown, so 1000 means inches or centimeters. A typed 5.08 in
        // centimeters is stored as 5.08 / 2.54 = 2 inches.
        dx.Real(kValueIds[k], v, 0.0, 1000.0, 3);
        if (dx.Failed()) return;
        *LayoutValue(kValueIds[k]) = v / m_shownFactor;
    }
    dx.Radio(IDC_ENGLISH, m_nUnit);
    dx.Radio(IDC_DEFAULT_COLORS, m_bGray);
}

void CChartPrintDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (m_pPrinter && !ChartLayoutFits(m_geometry, m_layout)) {
        // The dialog stays open here so that the user can correct the values.
        MessageBoxId(this, 90641_sid, MsgIcon::Warning);
        return;
    }
    GetStatusTextSink().SetStatusText(56023_sid);
    // Without a printer to print on there is nothing to try.
    const bool havePrinter = m_pPrinter && (m_pPrinter->outputFormat() == QPrinter::PdfFormat ||
                                            (m_pPrinter->isValid() && !m_pPrinter->printerName().isEmpty()));
    bool cancelled = false, notWhole = false;
    // A cancelled job ends without a message. Otherwise the text tells apart an incomplete file, a
    // failed print and no printer at all.
    if (!(havePrinter && Print(cancelled, notWhole)) && !cancelled)
        MessageBoxId(this,
                     notWhole      ? kPrintNotWholeMessage
                     : havePrinter ? 361_sid
                                   : 360_sid,
                     MsgIcon::Warning);
    GetStatusTextSink().ClearStatusText();
    // Closes with IDOK even when printing failed, so the caller still keeps the settings;
    // m_bPrinted tells whether it worked.
    EndDialog(IDOK);
}

bool CChartPrintDlg::Print(bool& cancelled, bool& notWhole) {
    const DeviceRect r = ChartDeviceRect(m_geometry, m_layout);
    // An empty rectangle or a missing chart ends the job before the printer is touched, and OnOK
    // reports it as a failed print.
    if (r.right <= r.left || r.bottom <= r.top || !m_pChart) return false;
    m_pPrinter->setDocName(QStringLiteral("Kestrovan Chart"));
    m_pPrinter->setFullPage(true); // the painter's origin is the paper's corner
    // A file takes the name asked for only when whole.
    PrintToWholeFile file(*m_pPrinter);
    if (!file.Ready()) return false;
    // From here on, draw to this printer and not to m_pPrinter, since file decides where the
    // output goes until Commit.
    QPrinter& printer = file.Printer();

    CChartPrintStatusDlg status(parentWidget());
    status.Create();
    status.CenterWindow();
    // Lets the status window paint itself and take a click on Cancel, which is read once the
    // painter has begun.
    QCoreApplication::processEvents();
    GetStatusTextSink().ClearStatusText();

    QPainter p;
    bool ok = p.begin(&printer);
    if (ok && status.Cancelled()) {
        printer.abort();
        cancelled = true;
        ok = false;
    }
    if (ok) {
        // The picture is the chart laid out at the copy's width and the
        // rectangle's shape, drawn at up to kMaxPictureDpi.
        const QRectF target(r.left + m_geometry.offsetX, r.top + m_geometry.offsetY, r.right - r.left,
                            r.bottom - r.top);
        const PictureSize base = CChartCopyDlg::PictureSizeFor(parentWidget() ? parentWidget() : this);
        const double logicalW = std::max(100, base.width);
        // Keeps the rectangle's shape, so the picture is not stretched: a width of 600 for a
        // target of 4800 x 3600 dots gives a height of 450.
        const double logicalH = logicalW * target.height() / target.width();
        const double dpi = std::min(kMaxPictureDpi, m_geometry.dotsPerInchX);
        // A target 4800 dots wide at 600 dots an inch is 8 inches; at 300 that makes 2400 pixels,
        // and over a logical width of 600 the ratio is 4. It never drops below 1, so a small
        // target still gets the full logical picture.
        const double ratio = std::max(1.0, target.width() / m_geometry.dotsPerInchX * dpi / logicalW);
        QImage img =
            m_pChart->RenderImage(QSize(int(logicalW), std::max(1, int(std::lround(logicalH)))), ratio);
        if (m_bGray) img = img.convertToFormat(QImage::Format_Grayscale8);
        // Lines and text of a chart suffer from lossy compression.
        p.setRenderHint(QPainter::LosslessImageRendering);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, img);
        // The painter must end before Commit, because the output is not complete until then.
        ok = p.end();
    } else if (p.isActive()) {
        p.end();
    }
    status.DestroyWindow();
    // Commit is tried only after a successful drawing. Its failure sets notWhole, which selects a
    // message of its own in OnOK.
    if (ok && !file.Commit()) {
        notWhole = true;
        ok = false;
    }
    if (ok) m_bPrinted = 1;
    return ok;
}

void PrintChartWithDialog(QWidget* owner, ChartCtrl* chart, QPrinter& printer, int series, int& gray,
                          ChartPageLayout& layout) {
    CChartPrintDlg dlg(owner);
    dlg.m_pChart = chart;
    dlg.m_pPrinter = &printer;
    dlg.m_nSeries = series;
    dlg.m_bGray = gray;
    dlg.m_layout = layout;
    // The caller's gray choice and layout change only on IDOK. The dialog works on copies of both,
    // but on the caller's own chart and printer, so a newly chosen printer stays chosen even after
    // Cancel.
    if (dlg.DoModal() != IDOK) return;
    gray = dlg.m_bGray;
    layout = dlg.m_layout;
}

} // namespace kv
