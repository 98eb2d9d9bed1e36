/*
 * Places a printed chart on the page. CheckedChartLayout keeps a layout in inches that
 * ChartLayoutFits accepts and otherwise takes the one from DefaultChartLayout; ChartDeviceRect
 * then turns the layout into device units. ChartDeviceRect does not test the layout itself, so it
 * expects one that has been checked.
 */
#include "output/ChartPrintLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kv {
namespace {

bool Finite(const PrinterGeometry& g) {
    for (double v : {g.pageWidth, g.pageHeight, g.offsetX, g.offsetY, g.reserveX, g.reserveY, g.dotsPerInchX,
                     g.dotsPerInchY})
        if (!std::isfinite(v)) return false;
    return g.dotsPerInchX > 0 && g.dotsPerInchY > 0;
}

bool Finite(const ChartPageLayout& l) {
    return std::isfinite(l.leftMargin) && std::isfinite(l.topMargin) && std::isfinite(l.width) &&
           std::isfinite(l.height);
}

// ceil(v) - offset as a device coordinate; far-off values are clamped so
// that a damaged layout cannot overflow the conversion.
int DeviceEdge(double dots, double offset) {
    const double v = std::ceil(dots) - offset;
    // Written as negated comparisons so that a NaN also ends in a clamp. With both limits halved,
    // right minus left still fits an int: 1073741823 + 1073741824 is exactly INT_MAX.
    if (!(v > INT_MIN / 2.0)) return INT_MIN / 2;
    if (!(v < INT_MAX / 2.0)) return INT_MAX / 2;
    return static_cast<int>(v);
}

} // namespace

bool ChartLayoutFits(const PrinterGeometry& g, const ChartPageLayout& l) {
    if (!Finite(g) || !Finite(l)) return false;
    // An empty picture is no layout to keep (a layout never set is all zeros).
    if (l.width <= 0 || l.height <= 0) return false;
    const double px = g.dotsPerInchX, py = g.dotsPerInchY;
    if (l.leftMargin < 0 || l.leftMargin < g.offsetX / px) return false;
    // Touching the unprintable strip is allowed: on 8.5 inches with a 0.25 inch reserve, margin
    // plus width may reach 8.25.
    if (g.pageWidth / px < g.reserveX / px + l.leftMargin + l.width) return false;
    if (l.topMargin < 0 || l.topMargin < g.offsetY / py) return false;
    if (g.pageHeight / py < g.reserveY / py + l.topMargin + l.height) return false;
    return true;
}

ChartPageLayout DefaultChartLayout(const PrinterGeometry& g, bool usMeasure) {
    ChartPageLayout l;
    l.leftMargin = l.topMargin = usMeasure ? kChartMarginInches : kChartMarginMetricInches;
    if (!Finite(g)) return l;
    // Letter paper in US measure leaves 6.5 x 9 inches; 0.75 * 6.5 = 4.875 is within 9, so the
    // picture becomes 6.5 x 4.875.
    l.width = std::max(0.0, g.pageWidth / g.dotsPerInchX - 2 * l.leftMargin);
    l.height = std::max(0.0, g.pageHeight / g.dotsPerInchY - 2 * l.topMargin);
    // Keep the picture 4:3 within what the margins leave.
    if (0.75 * l.width <= l.height)
        l.height = 0.75 * l.width;
    else
        l.width = l.height / 0.75;
    return l;
}

ChartPageLayout CheckedChartLayout(const PrinterGeometry& g, const ChartPageLayout& layout, bool usMeasure) {
    // The replacement is not tested in turn and can be 0 x 0.
    return ChartLayoutFits(g, layout) ? layout : DefaultChartLayout(g, usMeasure);
}

DeviceRect ChartDeviceRect(const PrinterGeometry& g, const ChartPageLayout& l) {
    DeviceRect r;
    r.left = DeviceEdge(g.dotsPerInchX * l.leftMargin, g.offsetX);
    r.right = DeviceEdge(g.dotsPerInchX * (l.leftMargin + l.width), g.offsetX);
    r.top = DeviceEdge(g.dotsPerInchY * l.topMargin, g.offsetY);
    r.bottom = DeviceEdge(g.dotsPerInchY * (l.topMargin + l.height), g.offsetY);
    return r;
}

} // namespace kv
