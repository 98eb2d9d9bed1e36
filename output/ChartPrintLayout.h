#pragma once
// Where a printed chart goes on the page.  The layout is kept in inches: a
// left and a top margin and the picture's width and height.  A layout that
// does not fit the printer's page is replaced by margins of one inch (2.5 cm
// on a metric system) and the largest 4:3 picture between them.
//
// Exact arithmetic on the given doubles; the device rectangle rounds each
// edge up to a whole device unit.

namespace kv {

// What the chart print needs to know of a printer, in device units (dots):
// the paper's width and height, the printable area's offset from the paper's
// left and top edges, the unprintable strip at the right and the bottom, and
// the dots per inch across and down.
struct PrinterGeometry {
    double pageWidth = 0, pageHeight = 0;      // W, H
    double offsetX = 0, offsetY = 0;           // OX, OY
    double reserveX = 0, reserveY = 0;         // RX, RY
    double dotsPerInchX = 0, dotsPerInchY = 0; // PX, PY
};

struct ChartPageLayout {
    double leftMargin = 0, topMargin = 0; // inches from the paper's edges
    double width = 0, height = 0;         // the picture, inches
};

// The margins of a replaced layout: one inch, or 2.5 cm on a metric system.
constexpr double kChartMarginInches = 1.0;
constexpr double kChartMarginMetricInches = 0.984251968503937;

// False when a margin is negative or inside the unprintable border, when the
// picture is empty or does not fit across or down, or when anything is not a finite
// number (a geometry without positive resolutions fits nothing).
bool ChartLayoutFits(const PrinterGeometry& g, const ChartPageLayout& layout);

// The replacement layout: the margins above on both sides, the picture the
// largest 4:3 rectangle of what they leave (0 x 0 when they leave nothing).
ChartPageLayout DefaultChartLayout(const PrinterGeometry& g, bool usMeasure);

// layout when it fits, else the replacement.
ChartPageLayout CheckedChartLayout(const PrinterGeometry& g, const ChartPageLayout& layout, bool usMeasure);

// The picture's rectangle in device units from the printable area's origin:
// each edge is ceil(dots per inch x inches from the paper's edge) less the
// offset.
struct DeviceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
DeviceRect ChartDeviceRect(const PrinterGeometry& g, const ChartPageLayout& layout);

} // namespace kv
