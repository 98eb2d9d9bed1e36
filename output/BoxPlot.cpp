#include "output/BoxPlot.h"

#include <algorithm>
#include <cmath>

#include "output/ChartAxes.h"

namespace kv {

namespace {

constexpr double kLargestPixel = 2147483646.0;
constexpr double kArrowSize = 20.0;

// The segments as (value or index, from level, to level) for the ticks.
struct Tick {
    int value;
    double from, to;
};
constexpr Tick kTicks[] = {{0, 3.0 / 8, 5.0 / 8}, {1, 1.0 / 4, 3.0 / 4}, {2, 1.0 / 8, 7.0 / 8}, {3, 0.0, 1.0},
                           {4, 1.0 / 8, 7.0 / 8}, {5, 1.0 / 4, 3.0 / 4}, {6, 3.0 / 8, 5.0 / 8}};
struct Edge {
    int from, to;
    double level;
};
constexpr Edge kEdges[] = {{0, 2, 0.5}, {2, 4, 1.0 / 8}, {2, 4, 7.0 / 8}, {4, 6, 0.5}};

double Column(const BoxPixelMap& m, double v) {
    const double c = std::ceil(m.f * v + m.g);
    return c == c ? std::clamp(c, -kLargestPixel, kLargestPixel) : -kLargestPixel;
}

double Row(const BoxPixelMap& m, double level) {
    return std::ceil(m.r * level + m.u);
}

} // namespace

std::vector<BoxSegment> BoxPlotSegments(const BoxValues& b, double base) {
    std::vector<BoxSegment> s;
    for (const Edge& e : kEdges)
        s.push_back({b[size_t(e.from)], base + e.level, b[size_t(e.to)], base + e.level});
    for (const Tick& t : kTicks)
        s.push_back({b[size_t(t.value)], base + t.from, b[size_t(t.value)], base + t.to});
    return s;
}

BoxPixelMap BoxPixelMapThrough(double min, double max, double top, double xMin, double xMax, double yTop,
                               double yBase) {
    BoxPixelMap m;
    m.f = max != min ? (xMax - xMin) / (max - min) : 0.0;
    m.g = xMin - m.f * min;
    m.r = top != 0.0 ? (yTop - yBase) / top : 0.0;
    m.u = yBase;
    return m;
}

std::vector<BoxSegment> BoxPlotPixelSegments(const BoxValues& b, double base, const BoxPixelMap& map,
                                             double axisMin, double axisMax) {
    const double xL = Column(map, axisMin);
    const double xR = Column(map, axisMax);
    std::vector<BoxSegment> out;
    for (const Edge& e : kEdges) {
        const double y = Row(map, base + e.level);
        const double x0 = std::max(Column(map, b[size_t(e.from)]), xL);
        const double x1 = std::min(Column(map, b[size_t(e.to)]), xR);
        if (x0 <= x1) out.push_back({x0, y, x1, y});
    }
    for (const Tick& t : kTicks) {
        const double x = Column(map, b[size_t(t.value)]);
        if (x < xL || x > xR) continue;
        out.push_back({x, Row(map, base + t.from), x, Row(map, base + t.to)});
    }
    const double yHalf = Row(map, base + 0.5);
    if (b[0] < axisMin) {
        out.push_back({xL + kArrowSize, yHalf + kArrowSize, xL, yHalf});
        out.push_back({xL, yHalf, xL + kArrowSize, yHalf - kArrowSize});
    }
    if (b[6] > axisMax) {
        out.push_back({xR - kArrowSize, yHalf + kArrowSize, xR, yHalf});
        out.push_back({xR, yHalf, xR - kArrowSize, yHalf - kArrowSize});
    }
    return out;
}

ChartData BoxPlotChartFrame(double min, double max, bool real, double yMin, double yMax,
                            const std::string& title) {
    ChartData c;
    c.SetChartType(ChartType::Lines);
    AxisLayout x = BoxPlotAxisLayout(min, max, real);
    // The range shown is min .. max, whatever range the labels were chosen over.
    x.min = min;
    x.max = max;
    c.ApplyLayout(kAxisX, x);
    ChartAxis& y = c.Axis(kAxisY);
    y.userRange = true;
    y.min = yMin;
    y.max = yMax;
    y.step = yMax - yMin;
    y.stepLabels = {{0, " "}, {1, " "}};
    c.SetTitle(kTitleTop, title);
    c.m_bLegend = true;
    return c;
}

void AddBoxLegendSeries(ChartData& c, const std::string& legend, uint32_t color, double min, double max) {
    ChartSeries s;
    s.legend = legend;
    s.color = color;
    s.x = {min, max};
    s.y = {kChartHidden, kChartHidden};
    c.AddSeries(std::move(s));
}

BoxPlotPicture BuildBoxPlotPicture(const BoxValues& b, double min, double max, bool real) {
    BoxPlotPicture p;
    p.chart = BoxPlotChartFrame(min, max, real, -0.1, 1.1, "Box Plot");
    AddBoxLegendSeries(p.chart, "Sample box plot", kBoxPlotBlue, min, max);
    p.bands.push_back({b, kBoxPlotBlue, 0.0});
    return p;
}

BoxPlotPicture BuildBoxPlotComparisons(const std::vector<double>& values,
                                       const std::vector<std::string>& names, double min, double max,
                                       bool real, const std::array<uint32_t, 18>& colors) {
    BoxPlotPicture p;
    const int k = int(std::min(values.size() / 7, names.size()));
    // Whole numbers: the labels run over one more value, so the last one
    // closes the interval of the largest value.
    const double labelMax = real ? max : max + 1.0;
    p.chart = BoxPlotChartFrame(min, labelMax, real, -0.25, 1.25 * k - 0.25, "Box-Plot Comparisons");
    const std::vector<int> idx = SeriesColorIndices(0, 1, k);
    for (int s = 0; s < k; ++s) {
        const uint32_t color = colors[size_t(idx[size_t(s)])];
        AddBoxLegendSeries(p.chart, names[size_t(s)], color, min, labelMax);
        BoxBand band;
        std::copy_n(values.begin() + 7 * s, 7, band.values.begin());
        band.color = color;
        band.base = 1.25 * (k - 1 - s);
        p.bands.push_back(band);
    }
    return p;
}

} // namespace kv
