#pragma once
// Prints a chart on one page: the picture goes into a rectangle given by a
// left and a top margin and its width and height (output/ChartPrintLayout.h),
// shown and edited in inches or centimetres.  A layout that does not fit the
// printer's page is replaced by one-inch (2.5 cm) margins and the largest
// 4:3 picture between them.  A small status window with Cancel stands while
// the page is made; Cancel abandons the job.

#include <QLineEdit>
#include <QRadioButton>

#include "output/ChartPrintLayout.h"
#include "platform/ui/DialogKit.h"

class QPrinter;

namespace kv {

class ChartCtrl;

// The window shown while a chart prints.
class CChartPrintStatusDlg : public CDialog {
    Q_OBJECT
public:
    enum : int { IDD = 419 };
    explicit CChartPrintStatusDlg(QWidget* parent = nullptr);
    bool Cancelled() const { return m_bCancelled; }

protected:
    // Cancel or Escape: the window goes, and the job is abandoned.
    void OnCancel() override;

private:
    bool m_bCancelled = false;
};

class CChartPrintDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 417,
        IDC_PRINTER = 1443,        // read-only edit: "name on port"
        IDC_CHOOSE_PRINTER = 1444, // button: another printer or a PDF file
        IDC_METRIC = 1579,         // radio: centimetres
        IDC_ENGLISH = 1580,        // radio: inches
        IDC_LAYOUT = 2340,         // group of the four values below
        IDC_LEFT = 2341,
        IDC_TOP = 2342,
        IDC_WIDTH = 2343,
        IDC_HEIGHT = 2344,
        IDC_DEFAULT_COLORS = 1548, // radio: colours as the driver prints them
        IDC_GRAY = 1549,           // radio: shades of gray
    };

    explicit CChartPrintDlg(QWidget* parent = nullptr);

    // Set by the creator.
    ChartCtrl* m_pChart = nullptr;  // the chart to print (not owned)
    QPrinter* m_pPrinter = nullptr; // the printer (not owned); nullptr: none available
    int m_nSeries = 0;
    int m_bGray = 0;          // in/out
    int m_nMeasureSystem = 1; // 0 metric, 1 U.S.; from the measurement setting (the creator may change it)
    ChartPageLayout m_layout; // in/out, inches
    // Out.
    int m_bPrinted = 0;

    // The printer's page as the layout rule sees it (all 0 without a printer).
    PrinterGeometry m_geometry;
    static PrinterGeometry GeometryOf(const QPrinter& printer);
    // The printer field: "name on place", for a PDF printer "PDF file on" and the file.
    static QString PrinterText(const QPrinter& printer);
    // A PDF file for a PDF printer that has none yet: the first of "Kestrovan
    // Chart.pdf", "Kestrovan Chart 2.pdf", ... that does not exist, in the
    // documents folder (else the home folder).
    static QString NewPdfFileName();

    bool OnInitDialog() override;
    QRadioButton* Radio(int id) const { return GetDlgItem<QRadioButton>(id); }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void ShowPrinter();
    void ShowLayout();
    double UnitFactor() const;
    // False when the page could not be made or the job was cancelled (then
    // cancelled is set), or when the output was not written whole (then
    // notWhole is set; a file of that name is kept as it was).
    bool Print(bool& cancelled, bool& notWhole);
    double* LayoutValue(int id);

    int m_nUnit = 0;      // the unit buttons: 0 inches, 1 centimetres
    QString m_strPrinter; // the printer's name and place, shown only
    double m_shownFactor = 1.0;
    QString m_shown[4]; // what ShowLayout wrote: an unchanged edit keeps the exact value
};

// Print of a window that shows a chart: the print dialog over the chart of
// `series` series on printer, in the unit of the measurement setting,
// starting from the choices the window kept and keeping the ones made.
void PrintChartWithDialog(QWidget* owner, ChartCtrl* chart, QPrinter& printer, int series, int& gray,
                          ChartPageLayout& layout);

} // namespace kv
