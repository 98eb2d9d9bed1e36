/*
 * Asks where and in what form a chart is to be copied, then renders it and writes a metafile or
 * fills the clipboard. CopyChartWithDialog seeds the dialog with the caller's last choices,
 * OnInitDialog turns them into radio indexes, and OnOK turns them back and does the copying. The
 * two destination handlers keep the format group in step with the destination, since a file is
 * always a metafile.
 */
#include "output/ui/ChartCopyDlg.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QRadioButton>

#include <tuple>
#include <utility>

#include "core/EngineContext.h"
#include "output/ui/ChartCtrl.h"
#include "platform/Archive.h"
#include "platform/HelpTopic.h"

namespace kv {

CChartCopyDlg::CChartCopyDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Copy Chart to Clipboard or File"));
    SetHelpTopic(HelpTopic::ChartCopy);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Destination"));
    b.Radio(IDC_CLIPBOARD, QStringLiteral("Copy to Clipboard"));
    b.Radio(IDC_FILE, QStringLiteral("Copy to file (WMF format only)"));
    b.End();
    b.BeginGroup(0, QStringLiteral("Image Format"));
    b.Radio(IDC_WMF, QStringLiteral("Windows metafile (WMF)"));
    b.Radio(IDC_DIB, QStringLiteral("Device-independent bitmap (DIB)"));
    b.End();
    b.BeginGroup(0, QStringLiteral("Color-Scheme Change"));
    b.Radio(IDC_NO_CHANGE, QStringLiteral("Don't change"));
    b.Radio(IDC_GRAY, QStringLiteral("Convert to shades of gray"));
    b.End();
    b.Buttons({IDHELP, IDCANCEL, IDOK});

    connect(Radio(IDC_FILE), &QRadioButton::clicked, this, [this] { OnFileDestination(); });
    connect(Radio(IDC_CLIPBOARD), &QRadioButton::clicked, this, [this] { OnClipboardDestination(); });
}

bool CChartCopyDlg::OnInitDialog() {
    m_nDestination = 0;
    // The format flag and the radio index run opposite ways: a nonzero flag means metafile, which
    // is button 0 of its group.
    m_nFormatChoice = m_nFormat ? 0 : 1;
    // Doubles as a radio index, so any nonzero value is brought to 1.
    m_bGray = m_bGray ? 1 : 0;
    CDialog::OnInitDialog();
    Radio(IDC_WMF)->setEnabled(true);
    Radio(IDC_DIB)->setEnabled(true);
    m_bClipboard = 1;
    return true;
}

void CChartCopyDlg::DoDataExchange(CDataExchange& dx) {
    // Each call names the first button of a group; the member holds the chosen button's position
    // in it, counted from 0.
    dx.Radio(IDC_CLIPBOARD, m_nDestination);
    dx.Radio(IDC_WMF, m_nFormatChoice);
    dx.Radio(IDC_NO_CHANGE, m_bGray);
}

void CChartCopyDlg::OnFileDestination() {
    // A second click on the same button must not get through: the format choice is -1 by then and
    // would be remembered as the bitmap.
    if (!m_bClipboard) return;
    // Reads the buttons first, so that the write back below keeps the new destination and the
    // color choice.
    UpdateData(true);
    m_nRememberedFormat = m_nFormatChoice == 0 ? 1 : 0;
    // No format is shown as chosen while the file destination rules it.
    m_nFormatChoice = -1;
    UpdateData(false);
    for (int id : {IDC_WMF, IDC_DIB})
        Radio(id)->setEnabled(false);
    m_bClipboard = 0;
}

void CChartCopyDlg::OnClipboardDestination() {
    if (m_bClipboard) return;
    UpdateData(true);
    for (int id : {IDC_WMF, IDC_DIB})
        Radio(id)->setEnabled(true);
    // Brings back the format chosen before the switch to file: a remembered 1 selects button 0,
    // the metafile.
    m_nFormatChoice = m_nRememberedFormat ? 0 : 1;
    UpdateData(false);
    m_bClipboard = 1;
}

PictureSize CChartCopyDlg::PictureSizeFor(const QWidget* widget) {
    // The dialog font's average character width, measured over the alphabet.
    const QFontMetricsF fm(widget->font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // 52 is the number of letters measured, both cases of the alphabet.
    return ChartPictureSize(fm.horizontalAdvance(letters) / 52.0, fm.height());
}

// Renders the chart at a size taken from the font of fontSource, or from the chart's own when that
// is null. A null image tells the caller that there was no chart or no usable size.
QImage CChartCopyDlg::ChartPicture(ChartCtrl* chart, const QWidget* fontSource, bool gray) {
    if (!chart) return {};
    const PictureSize size = PictureSizeFor(fontSource ? fontSource : chart);
    if (size.width <= 0 || size.height <= 0) return {};
    QImage img = chart->RenderImage(QSize(size.width, size.height), 1.0);
    if (gray) img = img.convertToFormat(QImage::Format_Grayscale8);
    // Gray or not, the picture leaves in one 32-bit format, so callers need not tell the cases
    // apart.
    return img.convertToFormat(QImage::Format_ARGB32);
}

std::vector<uint8_t> CChartCopyDlg::MetafileOf(const QImage& picture) {
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(img.width()) * size_t(img.height()));
    for (int y = 0; y < img.height(); ++y) {
        // Taken row by row through the scan line, which gives one unbroken run of width times
        // height pixels, top row first.
        const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        pixels.insert(pixels.end(), row, row + img.width());
    }
    return MetafileWithBitmap(img.width(), img.height(), pixels.data(), pixels.size(), 96.0);
}

void CChartCopyDlg::OnOK() {
    UpdateData(true);
    const bool toFile = m_nDestination == 1;
    QString path;
    if (toFile) {
        path = Ui().GetSaveFileName(this, QStringLiteral("Copy Chart to File"), QString(),
                                    QStringLiteral("Windows metafile (*.wmf)"));
        if (path.isEmpty()) return; // back to the dialog
        // "plot" becomes "plot.wmf", while a name that already has a suffix is kept as typed.
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".wmf");
    }
    m_nFormat = toFile || m_nFormatChoice == 0 ? 1 : 0;

    GetStatusTextSink().SetStatusText(56023_sid);
    const QImage picture = ChartPicture(m_pChart, parentWidget(), m_bGray != 0);
    bool ok = !picture.isNull();
    if (ok && toFile) {
        const std::vector<uint8_t> bytes = MetafileOf(picture);
        // An empty result from the write counts as success; the path is recorded only then.
        ok = !bytes.empty() && WriteFileAtomically(StdStr(path), bytes.data(), bytes.size()).empty();
        if (ok) m_strPath = path;
    } else if (ok) {
        auto* mime = new QMimeData;
        mime->setImageData(picture);
        // The metafile goes alongside the plain image, so a program that cannot read it still
        // finds a picture.
        if (m_nFormat) {
            const std::vector<uint8_t> bytes = MetafileOf(picture);
            mime->setData(QString::fromLatin1(kMetafileMimeType),
                          QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        }
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    GetStatusTextSink().ClearStatusText();
    // A copy that did not happen is said so, never passed over in silence.
    if (!ok) MessageBoxId(this, 90642_sid, MsgIcon::Warning);
    // Closes with OK even after a failed copy, so the choices still reach the caller.
    EndDialog(IDOK);
}

void CopyChartWithDialog(QWidget* owner, ChartCtrl* chart, int series, int& format, int& gray) {
    CChartCopyDlg dlg(owner);
    dlg.m_pChart = chart;
    dlg.m_nSeries = series;
    dlg.m_nFormat = format;
    dlg.m_bGray = gray;
    // Format and gray are both input and output; cancelling leaves the caller's values as they
    // were.
    if (dlg.DoModal() == IDOK) std::tie(format, gray) = std::pair(dlg.m_nFormat, dlg.m_bGray);
}

} // namespace kv
