#pragma once
// Copies a chart to the clipboard or to a metafile.  The picture is the
// chart at the size of the chart windows' chart control (output/ChartPicture.h),
// in colour or in shades of gray.  On the clipboard it is a bitmap; with the
// metafile format chosen, the metafile is offered beside the bitmap.  A file
// is always a metafile; the file dialog's Cancel keeps this dialog open.

#include <QImage>
#include <QRadioButton>

#include "output/ChartPicture.h"
#include "platform/ui/DialogKit.h"

namespace kv {

class ChartCtrl;

// The clipboard format under which a metafile is offered.
inline constexpr const char* kMetafileMimeType = "image/x-wmf";

class CChartCopyDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 413,
        IDC_CLIPBOARD = 1551, // destination: the clipboard
        IDC_FILE = 1552,      // destination: a metafile
        IDC_WMF = 1546,       // format: metafile
        IDC_DIB = 1547,       // format: bitmap
        IDC_NO_CHANGE = 1548, // colours as they are
        IDC_GRAY = 1549,      // shades of gray
    };

    explicit CChartCopyDlg(QWidget* parent = nullptr);

    ChartCtrl* m_pChart = nullptr; // the chart to copy (not owned)
    int m_nSeries = 0;             // series of the chart
    int m_nFormat = 1;             // in/out: 1 metafile, 0 bitmap
    int m_bGray = 0;               // in/out: 1 shades of gray (the colour group's index)
    int m_bClipboard = 1;          // 1 while the clipboard is the destination
    QString m_strPath;             // out: the file written, when a file was chosen

    bool OnInitDialog() override;

    // The picture of chart at the copy size of widget's dialog font.
    static QImage ChartPicture(ChartCtrl* chart, const QWidget* fontSource, bool gray);
    // The copy size for the dialog font of widget.
    static PictureSize PictureSizeFor(const QWidget* widget);
    // The picture as metafile bytes (at the screen's 96 dots an inch).
    static std::vector<uint8_t> MetafileOf(const QImage& picture);

    QRadioButton* Radio(int id) const { return GetDlgItem<QRadioButton>(id); }

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnFileDestination();
    void OnClipboardDestination();
    int m_nRememberedFormat = 1;
    int m_nDestination = 0;  // 0 the clipboard, 1 a file
    int m_nFormatChoice = 0; // 0 metafile, 1 bitmap, -1 none (a file is always a metafile)
};

// Copy of a window that shows a chart: the copy dialog over the chart of
// `series` series, starting from the choices the window kept and keeping
// the ones made (format: 1 metafile, 0 bitmap; gray: 1 shades of gray).
void CopyChartWithDialog(QWidget* owner, ChartCtrl* chart, int series, int& format, int& gray);

} // namespace kv
