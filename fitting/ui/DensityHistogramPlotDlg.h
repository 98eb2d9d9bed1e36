#pragma once
// "Density-Histogram Plot": a modal window showing the histogram of a data
// set as bars of interval proportions, with each chosen model's density
// times the interval width drawn over the bars, so that bars and curves share
// one value axis.  The curves are drawn after every paint of the chart, cut
// at the top of the value axis (fitting/ModelHistogramComparisons.h works out the
// pixels); a plot strip wider than 999 pixels gets curves recomputed with one
// point per pixel column (at most 7974).
//
// Its owner computes what it shows (MakeDensityHistogramInput) and runs it:
//
//     CDensityHistogramPlotDlg window(this, MakeDensityHistogramInput(buffers, models));
//     window.DoModal();
//
// The models must outlive the window.  Both comparison dialogs that offer
// the plot open this one window.

#include <memory>
#include <vector>

#include "fitting/ModelHistogramComparisons.h"
#include "output/ChartData.h"
#include "output/ChartPrintLayout.h"
#include "platform/Preferences.h"
#include "platform/ui/DialogKit.h"

class QPainter;
class QPrinter;

namespace kv {

class ChartCtrl;

class CDensityHistogramPlotDlg : public CDialog {
    Q_OBJECT
public:
    enum : int { IDD = 393, IDC_CHART = 2716 };
    CDensityHistogramPlotDlg(QWidget* parent, DensityHistogramInput input);
    ~CDensityHistogramPlotDlg() override;

    const DensityHistogramInput& Input() const { return m_input; }
    ChartCtrl* Chart() const { return m_chart; }
    // The 18 chart colours of the preference set in use.
    const ChartColors& Colors() const { return m_colors; }
    double m_yMin = 0.0;
    double m_yMax = 0.0;

    // What the last paint drew: the curve steps (0 = the 999-step curves as
    // given) and each model's polylines, models in list order.
    int LastCurveSteps() const { return m_lastSteps; }

    // Copy and Print, as every chart window has them, with the choices kept
    // for the next time (the curves are in the picture).
    void OnCopy();
    void OnPrint();
    int m_nCopyFormat = 1; // 1 metafile, 0 bitmap
    int m_bCopyGray = 0;
    int m_bPrintGray = 0;
    ChartPageLayout m_printLayout; // inches
    QPrinter& Printer();
    const std::vector<std::vector<CurvePolyline>>& DrawnCurves() const { return m_drawn; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void DrawCurves(QPainter& painter, ChartCtrl& chart);

    DensityHistogramInput m_input;
    ChartData m_chartData; // the bars and axes; the curves are drawn over them
    ChartColors m_colors{};
    ChartCtrl* m_chart = nullptr;
    int m_lastSteps = -1;
    std::vector<std::vector<CurvePolyline>> m_drawn;
    std::vector<double> m_curveBuffer; // curves recomputed for a wide strip
    std::unique_ptr<QPrinter> m_printer;
};

// The same window, opened from the graphical comparisons.
using CGraphicalDensityHistogramPlotDlg = CDensityHistogramPlotDlg;

} // namespace kv
