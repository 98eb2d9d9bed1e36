#include "output/ui/BoxPlotCanvas.h"

#include <QPainter>
#include <QPen>

#include <utility>

namespace kv {

BoxPlotCanvas::BoxPlotCanvas(QWidget* parent) : ChartCtrl(parent) {
    SetOverlay([this](QPainter& p, ChartCtrl&) { PaintBands(p); });
}

void BoxPlotCanvas::SetPicture(BoxPlotPicture picture) {
    m_bands = std::move(picture.bands);
    SetData(std::move(picture.chart));
    Refresh();
}

std::vector<BoxSegment> BoxPlotCanvas::BandPixels(int band) {
    if (band < 0 || band >= int(m_bands.size())) return {};
    double min = 0, max = 1, yMin = 0, yMax = 1;
    // Read through the const view: the writable one marks the chart for a
    // rebuild and another paint, and this runs inside every paint.
    const ChartData& chart = std::as_const(*this).Data();
    chart.AxisRange(kAxisX, min, max);
    chart.AxisRange(kAxisY, yMin, yMax);
    // The linear maps through two corners of the plot, converted once.
    const QPointF hi = MapToPixel(max, yMax);
    const QPointF lo = MapToPixel(min, 0.0);
    const BoxPixelMap map = BoxPixelMapThrough(min, max, yMax, lo.x(), hi.x(), hi.y(), lo.y());
    const BoxBand& b = m_bands[size_t(band)];
    return BoxPlotPixelSegments(b.values, b.base, map, min, max);
}

void BoxPlotCanvas::PaintBands(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < int(m_bands.size()); ++i) {
        QPen pen(ChartColor(m_bands[size_t(i)].color), kPenWidth, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        for (const BoxSegment& s : BandPixels(i))
            p.drawLine(QPointF(s.x0, s.y0), QPointF(s.x1, s.y1));
    }
}

} // namespace kv
