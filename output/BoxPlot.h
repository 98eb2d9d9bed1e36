#pragma once
// The drawing of box plots, without a window: a box plot of seven values b0 ..
// b6 (smallest observation, lower eighth, lower fourth, median, upper fourth,
// upper eighth, largest observation) over a band of height 1 on the vertical
// axis, as line segments in value/level space, and the same segments in
// pixels, clipped to the value axis and with arrowheads where a whisker runs
// past it.  The box-plot windows (output/ui/BoxPlotCanvas.h) only draw what
// these return; tests read them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "output/ChartData.h"

namespace kv {

using BoxValues = std::array<double, 7>;

struct BoxSegment {
    double x0, y0, x1, y1;
    bool operator==(const BoxSegment&) const = default;
};

// The eleven segments of a box plot whose band starts at `base`: the two
// whiskers at 1/2, the box's bottom and top edges at 1/8 and 7/8, then the
// ticks at b0 (3/8 .. 5/8), b1 (1/4 .. 3/4), b2 (1/8 .. 7/8), the median
// (0 .. 1), b4, b5 and b6 as their mirrors.  x in values, y in levels.
std::vector<BoxSegment> BoxPlotSegments(const BoxValues& b, double base);

// The linear map of values and levels to pixels: x = f value + g, y = r level + u.
struct BoxPixelMap {
    double f = 1, g = 0, r = 1, u = 0;
};
// The map through two corners: (max, top) at pixel (xMax, yTop), (min, 0) at (xMin, yBase).
BoxPixelMap BoxPixelMapThrough(double min, double max, double top, double xMin, double xMax, double yTop,
                               double yBase);

// A box plot in pixels: rows ceil(r level + u), columns ceil(f b + g) (held
// below 2147483646).  The four horizontal segments are clipped to the columns
// of the value axis [axis min, axis max]; a vertical tick is drawn only
// inside them.  b0 below the axis minimum adds an arrowhead pointing left at
// mid-height (20 pixels long and wide), b6 above the maximum one pointing right.
std::vector<BoxSegment> BoxPlotPixelSegments(const BoxValues& b, double base, const BoxPixelMap& map,
                                             double axisMin, double axisMax);

// One band of a box-plot window: its values, colour and base level.
struct BoxBand {
    BoxValues values{};
    uint32_t color = 0;
    double base = 0.0;
};

// What a box-plot window shows: the chart (axes, titles, legend) and the bands
// drawn over it.
struct BoxPlotPicture {
    ChartData chart;
    std::vector<BoxBand> bands;
};

// The chart every box-plot window starts from: the value axis along X from
// min to max with the labels of BoxPlotAxisLayout(min, max), the band
// axis along Y from yMin to yMax without labels, the top title and the legend
// box on.  A band's legend is a series of two hidden points (AddBoxLegendSeries).
ChartData BoxPlotChartFrame(double min, double max, bool real, double yMin, double yMax,
                            const std::string& title);
void AddBoxLegendSeries(ChartData& chart, const std::string& legend, uint32_t color, double min, double max);

// The box plot of one data set: value axis min .. max (BoxPlotAxisLayout),
// vertical axis -0.1 .. 1.1, title "Box Plot", legend "Sample box plot";
// band and legend in the blue of the box-plot pen.
BoxPlotPicture BuildBoxPlotPicture(const BoxValues& b, double min, double max, bool real);
// The box plots of k data sets stacked, the first at the top (band base
// 1.25 (k - 1 - s)); vertical axis -0.25 .. 1.25 k - 0.25; title
// "Box-Plot Comparisons"; legends the names; data set s drawn in the colour
// of series s as the chart window gives it (colour 0, then 1 + (s - 1) mod 14).  For integer data the value
// axis runs to max + 1, so that the last label closes the interval of the largest value.  values holds 7 k
// values.
BoxPlotPicture BuildBoxPlotComparisons(const std::vector<double>& values,
                                       const std::vector<std::string>& names, double min, double max,
                                       bool real, const std::array<uint32_t, 18>& colors);

// The blue of the box-plot pen.
inline constexpr uint32_t kBoxPlotBlue = ChartRgb(0, 0, 255);

} // namespace kv
