/*
 * Shows the density histogram as a chart and paints the model curves over it. OnInitDialog builds
 * the chart data and keeps its value-axis range, DoDataExchange hands the data to the chart
 * control, and the overlay calls DrawCurves, which converts densities to pixels with that same
 * range. Copy and Print work on the same control and keep their choices in members for the next
 * use.
 */
#include "fitting/ui/DensityHistogramPlotDlg.h"

#include <QPainter>
#include <QPolygon>
#include <QPrinter>

#include <cmath>

#include "core/DensityCurves.h"
#include "output/ui/ChartCopyDlg.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartPrintDlg.h"
#include "platform/HelpTopic.h"
#include "platform/Profile.h"
#include "platform/ui/ResultWindow.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {

// The input is taken over, but its model pointers stay borrowed: DrawCurves may ask the models
// again, so they must outlive the window.
CDensityHistogramPlotDlg::CDensityHistogramPlotDlg(QWidget* parent, DensityHistogramInput input)
    : CDialog(parent, IDD), m_input(std::move(input)) {
    setWindowTitle(QStringLiteral("Density-Histogram Plot"));
    SetHelpTopic(HelpTopic::DensityHistogramPlot);
    CDialogBuilder b(this);
    m_chart = b.Add(IDC_CHART, new ChartCtrl, 1);
    // Narrowed down to this to stand beside its dialog, as a result window is.
    m_chart->setMinimumSize(kLeastBeside);
    b.Buttons({{IDC_RESULT_COPY, QStringLiteral("Copy")},
               {IDC_RESULT_PRINT, QStringLiteral("Print")},
               IDHELP,
               {IDC_DONE, QStringLiteral("Done")}});
    resize(820, 640);
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    OnCommandId(IDC_RESULT_COPY, [this] { OnCopy(); });
    OnCommandId(IDC_RESULT_PRINT, [this] { OnPrint(); });
}

// Defined here, where QPrinter is a complete type, as deleting the owned printer requires.
CDensityHistogramPlotDlg::~CDensityHistogramPlotDlg() = default;

void CDensityHistogramPlotDlg::OnCopy() {
    CopyChartWithDialog(this, m_chart, m_chartData.SeriesCount(), m_nCopyFormat, m_bCopyGray);
}

QPrinter& CDensityHistogramPlotDlg::Printer() {
    // Created at the first print and then kept, so later prints use the same printer object.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CDensityHistogramPlotDlg::OnPrint() {
    PrintChartWithDialog(this, m_chart, Printer(), m_chartData.SeriesCount(), m_bPrintGray, m_printLayout);
}

bool CDensityHistogramPlotDlg::OnInitDialog() {
    m_colors = ColorsInUse(AppProfile());
    m_chartData = BuildDensityHistogramChart(m_input, m_colors);
    m_yMin = m_chartData.Axis(kAxisY).min;
    m_yMax = m_chartData.Axis(kAxisY).max;
    CDialog::OnInitDialog();
    // Beside the options dialog, whose choices it shows.
    PlaceBesideParent(this);
    m_chart->SetOverlay([this](QPainter& p, ChartCtrl& c) { DrawCurves(p, c); });
    return true;
}

void CDensityHistogramPlotDlg::DoDataExchange(CDataExchange& dx) {
    dx.Show(IDC_CHART, m_chartData);
}

void CDensityHistogramPlotDlg::DrawCurves(QPainter& painter, ChartCtrl& chart) {
    // Reset to one empty entry per model before the early returns, so that no polylines of an
    // earlier drawing remain.
    m_drawn.assign(m_input.curves.size(), {});
    const int k = m_input.grid.intervals;
    const int m = int(m_input.curves.size());
    // At least two intervals are needed because the bar spacing divides by k - 1. The negated
    // comparisons also turn away NaN.
    if (k < 2 || m == 0 || !(m_yMax > m_yMin) || !(m_input.densityScale > 0.0)) return;
    // The strip: from half a bar before the first bar's centre to half a bar
    // after the last one's, in whole pixels.
    const int x0 = int(std::lround(chart.MapToPixel(0.0, 0.0).x()));
    const int x1 = int(std::lround(chart.MapToPixel(double(k - 1), 0.0).x()));
    // With k = 5 and bar centres from 100 to 500 the spacing is 100, so h = 50, left = 50 and
    // width = 500.
    const int h = ((x1 - x0) / (k - 1)) / 2;
    const int left = x0 - h;
    const int width = (x1 + h) - left;
    if (width <= 0) return;
    const double yTop = chart.MapToPixel(double(k - 1), m_yMax).y();
    const double yBottom = chart.MapToPixel(0.0, m_yMin).y();
    // Negative, as pixels grow downwards. For an axis 0 to 0.3 between y 400 and 100, q = -1000;
    // with s = 2 a density of 0.1 lands at 200, and the clip level 0.15 at the top, 100.
    const double q = (yTop - yBottom) / (m_yMax - m_yMin);
    const double s = m_input.densityScale;
    CurveGeometry g;
    g.left = left;
    g.width = width;
    g.q = q;
    g.y0 = yBottom - m_yMin * q;
    g.scale = s;
    g.clip = m_yMax / s;
    m_lastSteps = DensityCurveStepsForStrip(width);
    const double from = m_input.grid.first;
    const double to = from + double(k) * m_input.grid.width;
    // The last model first, so that the first one's curve lies on top.
    for (int i = m - 1; i >= 0; --i) {
        const std::vector<double>* curve = &m_input.curves[size_t(i)];
        g.steps = kDensityCurveSteps;
        // A step count of 0 keeps the stored curve, as does a missing model. Otherwise the curve
        // is computed anew into a buffer shared by all models, so it must be drawn before the next
        // pass.
        if (m_lastSteps != 0 && size_t(i) < m_input.models.size() && m_input.models[size_t(i)]) {
            double largest = 0.0;
            ModelDensityPieces(*m_input.models[size_t(i)], m_curveBuffer, m_lastSteps, from, to, &largest);
            curve = &m_curveBuffer;
            g.steps = m_lastSteps;
        }
        std::vector<CurvePolyline> lines = DensityCurvePolylines(*curve, g);
        // Series 0 holds the bars, hence i + 1 for model i.
        QPen pen(ChartColor(chart.Data().Series(i + 1).color));
        pen.setWidth(3);
        painter.setPen(pen);
        for (const CurvePolyline& line : lines) {
            QPolygon poly;
            poly.reserve(qsizetype(line.size()));
            for (const CurvePixel& px : line)
                poly << QPoint(px.x, px.y);
            painter.drawPolyline(poly);
        }
        m_drawn[size_t(i)] = std::move(lines);
    }
}

} // namespace kv
