#pragma once
// What a chart shows, without a window: series of points with their X values,
// colours and legend texts, the four titles, the X point labels, the axes with
// their ranges, steps, decimals and step labels, a secondary axis, reference
// lines and the legend box.  Engine-side code of the result windows fills it
// and tests read it; the chart control (output/ui/ChartCtrl.h) draws it.
//
// Values are kept exactly as given.  A NaN value (kChartGap), or one at or
// beyond +-1e308 (kChartHidden), is a gap: a line is broken there and no bar
// or marker is drawn.  Colours are RGB values in
// the profile's form, red + 256 green + 65536 blue.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "output/ChartAxes.h"

namespace kv {

inline constexpr double kChartGap = std::numeric_limits<double>::quiet_NaN();
// Values at or beyond +-1e308 (and infinities) are hidden points as well: a
// series whose values are all hidden still has its legend entry.
inline constexpr double kChartHidden = 1e308;
// A value that is drawn: finite and below the hidden marker.
inline bool IsChartValue(double v) {
    return v == v && v < kChartHidden && v > -kChartHidden;
}

enum class ChartType {
    Lines,  // straight lines between the points
    Steps,  // a step function: the value holds up to the next point's X
    Points, // markers only
    Bars,   // a bar per point, centred on its X; series of bars stand side by side
    Area,   // a line filled down to zero
};

enum class ChartLine { Solid, Dash, Dot };

// Where the legend box stands: beside the plot at its top right, under it, or
// in a corner of the plot (over the data).
enum class ChartLegendPlace { Right, Bottom, InsideTopLeft, InsideTopRight };

// Title positions, as the component numbers them.
enum ChartTitlePos : int { kTitleLeft = 0, kTitleRight = 1, kTitleTop = 2, kTitleBottom = 3 };

// Colour of red, green and blue parts (0 ... 255).
constexpr uint32_t ChartRgb(int r, int g, int b) {
    return uint32_t(r & 255) | (uint32_t(g & 255) << 8) | (uint32_t(b & 255) << 16);
}

struct ChartSeries {
    std::string legend;
    uint32_t color = 0;
    ChartType type = ChartType::Lines;
    ChartLine line = ChartLine::Solid;
    double lineWidth = 1.5;     // in pixels
    double markerSize = 0;      // 0 = no markers on a line
    bool secondaryAxis = false; // plotted against the right axis
    bool inLegend = true;
    std::vector<double> y;
    std::vector<double> x; // empty = the point's index (or the chart's shared X values)
};

// A constant line across the plot: horizontal at a Y value or vertical at an X value.
struct ChartReferenceLine {
    bool vertical = false;
    double value = 0;
    uint32_t color = 0;
    ChartLine line = ChartLine::Dash;
    std::string legend; // empty = not in the legend
    double width = 1.0; // in pixels (drawn 1 to 20 pixels wide)
};

struct ChartAxis {
    bool userRange = false; // min/max were set; otherwise taken from the data
    double min = 0;
    double max = 1;
    double step = 0;                       // 0 = the chart chooses
    int decimals = -1;                     // -1 = automatic
    std::map<int, std::string> stepLabels; // label at step position i (min + i * step)
    bool visible = true;
    std::map<int, double> stepLabelAt; // a label standing off its step position: the last, at the axis end
};

class ChartData {
public:
    // ---- data blocks: n series of m points.  Opening the value block keeps
    // the series' colours and legends where the series already exist.
    void OpenValueData(int seriesCount, int pointCount);
    // Gives every series its own X values (all zero until set).
    void OpenXYData(int seriesCount, int pointCount);
    int SeriesCount() const { return int(m_series.size()); }
    int PointCount() const { return m_nPoints; }

    // Writers ignore a series or point outside the block.
    void SetValue(int series, int point, double y);
    void SetXValue(int series, int point, double x);
    // Whole series at once (their own number of points).
    void SetSeries(int series, std::vector<double> x, std::vector<double> y);
    // Appends a series; its index.
    int AddSeries(ChartSeries s);

    ChartSeries& Series(int i) { return m_series.at(size_t(i)); }
    const ChartSeries& Series(int i) const { return m_series.at(size_t(i)); }
    // X of point p of series s: its own X value, else p.
    double XOf(int s, int p) const;

    void SetSeriesColor(int series, uint32_t rgb);
    void SetSeriesLegend(int series, const std::string& text);
    void SetSeriesType(int series, ChartType type);
    // The chart type of every series (the template's design-time setting).
    void SetChartType(ChartType type);

    // ---- titles (texts as shown: line breaks already expanded)
    void SetTitle(int pos, const std::string& text);
    const std::string& Title(int pos) const { return m_titles.at(size_t(pos & 3)); }

    // ---- labels of points on the X axis (bar charts)
    void SetPointLabel(int point, const std::string& text);
    const std::map<int, std::string>& PointLabels() const { return m_pointLabels; }
    void ClearPointLabels() { m_pointLabels.clear(); }

    // ---- axes (kAxisY, kAxisY2, kAxisX)
    ChartAxis& Axis(int index);
    const ChartAxis& Axis(int index) const;
    // Applies a layout of ChartAxes.h to an axis.
    void ApplyLayout(int index, const AxisLayout& layout);
    // The range an axis shows: its set range, else one from the data (with a
    // little room, zero included for bars and areas), never empty.
    void AxisRange(int index, double& min, double& max) const;
    bool HasSecondaryAxis() const;

    // ---- legend box
    bool m_bLegend = false;
    ChartLegendPlace m_legendPlace = ChartLegendPlace::Right;

    // ---- reference lines
    std::vector<ChartReferenceLine> m_referenceLines;

    // Relative width of a group of bars (1 = bars touch, as in a histogram).
    double m_barWidth = 0.8;
    uint32_t m_background = ChartRgb(255, 255, 255);

    void Clear();

private:
    std::vector<ChartSeries> m_series;
    int m_nPoints = 0;
    std::array<std::string, 4> m_titles;
    std::map<int, std::string> m_pointLabels;
    std::array<ChartAxis, 3> m_axes;
};

// ---- drawing helpers (Qt-free, so tests check them)

struct ChartPoint {
    double x;
    double y;
};

// The runs of a line in one array: run k is points [Begin(k), ends[k]).
struct ChartRunSet {
    std::vector<ChartPoint> points;
    std::vector<size_t> ends;
    size_t Begin(size_t k) const { return k ? ends[k - 1] : 0; }
};

// The runs of a line, split at gaps (a NaN value or X); points of a run keep
// their order.  steps: the vertices of a step function instead, each value
// holding up to the next point's X (which should ascend).
std::vector<std::vector<ChartPoint>> ChartRuns(const std::vector<double>& x, const std::vector<double>& y,
                                               bool steps);
// The same runs in one array.
ChartRunSet ChartRunsFlat(const std::vector<double>& x, const std::vector<double>& y, bool steps);

// Reduces a run of points with ascending X to what can be seen in `columns`
// pixel columns over [xmin, xmax]: for each column its first, lowest, highest
// and last point, in X order, so that the drawn line covers the same pixels as
// the full one.  Points outside [xmin, xmax] are kept at the ends (the line
// leaves the plot towards them).  A run with no more than 4 points per column
// is returned as it is.
std::vector<ChartPoint> DecimateRun(const std::vector<ChartPoint>& run, double xmin, double xmax,
                                    int columns);

// Reduces the runs of a line to what `columns` pixel columns over
// [xmin, xmax] and `rows` pixel rows over [ymin, ymax] show: each run as
// DecimateRun reduces it, and where more than two runs lie each within one
// column, those of them whose values come within a row of each other are
// drawn as one run, through the first, lowest, highest and last of their
// points (a staircase of many steps to a column becomes its rise).  A line
// of any number of gaps keeps a few runs to a column, and one to a pixel
// row at most where its values jump apart inside a column; runs wholly left
// or right of [xmin, xmax] are left out.
std::vector<std::vector<ChartPoint>> ReduceRuns(const ChartRunSet& runs, double xmin, double xmax,
                                                double ymin, double ymax, int columns, int rows);
std::vector<std::vector<ChartPoint>> ReduceRuns(const std::vector<std::vector<ChartPoint>>& runs, double xmin,
                                                double xmax, double ymin, double ymax, int columns, int rows);
// The same reduction in one array.
ChartRunSet ReduceRunsFlat(const ChartRunSet& runs, double xmin, double xmax, double ymin, double ymax,
                           int columns, int rows);
// The same reduction of the runs of a line (as ChartRunsFlat makes them from
// its X and Y values), read from the values twice without an array of all
// the runs: it holds what it keeps and about one run.
ChartRunSet ReduceLine(const std::vector<double>& x, const std::vector<double>& y, bool steps, double xmin,
                       double xmax, double ymin, double ymax, int columns, int rows);

// Points that stream in with ascending X, reduced as DecimateRun reduces a
// run, without holding more than a few of them to a column.
class ColumnDecimator {
public:
    ColumnDecimator(double xmin, double xmax, int columns);
    void Add(ChartPoint p);
    // The points kept; the decimator is empty after.
    std::vector<ChartPoint> Take();

private:
    void Decimate();
    double m_xmin;
    double m_perColumn;
    int m_columns;
    std::vector<ChartPoint> m_points;
};

// Bars narrower than a pixel column, as the columns show them: the
// largest top of the bars that reach into each of `columns` columns over
// [xmin, xmax] (NaN where none does).  Bar i stands from left[i] to
// right[i] at height top[i]; bars with a value that is not drawn
// (IsChartValue) are left out.  Empty when the span cannot be divided.
std::vector<double> BarColumnTops(const std::vector<double>& left, const std::vector<double>& right,
                                  const std::vector<double>& top, double xmin, double xmax, int columns);
// The same tops in `columns` columns (fewer than tops holds): the largest
// of those each one covers.
std::vector<double> FewerColumnTops(const std::vector<double>& tops, int columns);
// The outline of column tops standing on base over [xmin, xmax]: a step
// along the tops, down to base where a column has no bar, two points a
// run of equal tops; first and last on base.  Filled, it covers the
// pixels the bars would.
std::vector<ChartPoint> ColumnTopsOutline(const std::vector<double>& tops, double xmin, double xmax,
                                          double base);

// Pixel cells per unit of value over [min, max] divided into `cells`: 0 when
// the span cannot be divided so (an end not finite, an empty span, one that
// overflows, or one so narrow that the scale does), and then nothing may be
// placed in cells.
double CellsPerUnit(double min, double max, int cells);
// The cell of v: floor((v - min) * perCell), -1 below the first cell (and
// for a NaN v or scale), `cells` above the last.  Only values checked so are
// converted to whole numbers.
long CellOf(double v, double min, double perCell, long cells);

// Sets an axis's label decimals from its range (AxisDecimals of the range it shows).
void SetAxisDecimals(ChartData& chart, int axis);

// ---- whole-number ranges at the cost of their pixels
//
// A chart over the whole numbers of a wide range shows no more than its
// pixel columns can: a builder hands the chart control a few points a
// column (or one a distinct data value), never one for every whole number.
// The columns below are those of the widest chart drawn, so that a window
// of any size up to it shows the same picture as the full set of points.

// The most pixel columns a chart is drawn in: the chart control draws a
// wider window at this many device pixels.
inline constexpr int kChartMostColumns = 16384;

// The whole numbers first .. last split into columns of `per` consecutive
// whole numbers each (the last column may hold fewer), at most `columns` of
// them; none when last < first or either end is not a finite whole number.
struct WholeColumns {
    double first = 0.0;
    double last = -1.0;
    double per = 1.0;
    long count = 0; // columns
    double Begin(long c) const { return first + double(c) * per; }
    double End(long c) const { return c + 1 >= count ? last : first + double(c + 1) * per - 1.0; }
};
WholeColumns SplitWholeNumbers(double first, double last, int columns = kChartMostColumns);

// The whole numbers of first .. last at which a monotone function must be
// known to draw it in `columns` columns: all of them when they number at
// most 2 columns, else the first and the last of each column (ascending,
// each once).  Between two of them the function lies within their values.
std::vector<double> MonotoneColumnPoints(double first, double last, int columns = kChartMostColumns);

// The whole numbers of first .. last at which the bars of a mass must be
// drawn to show it in `columns` columns: all of them when they number at
// most 2 columns, else each column's ends and, where the mass is larger
// inside, the whole number of its largest value there.  Bars stand from
// zero, so a column shows its largest value; its smallest is never seen.
// A mass that rises to one peak and falls (either side may be missing,
// flat, or vanish to 0 in its tails) is asked at each column's ends and
// their neighbours, and along halving searches in the columns where it
// turns or vanishes: O(columns) values in all; peakHint, a whole number
// with a mass above 0 (the median), finds a peak whose column has no mass
// at either end.  With a peakHint that is not a number the mass is taken
// as it comes and asked at every whole number of the range (O(range)
// values, O(columns) memory) up to 2^32 of them; a wider range is searched
// as a mass with one peak.  From 2^53 on, where not every whole number is
// a double, "every whole number" is every double of the range (and so for
// MonotoneColumnPoints): the points are still ascending, each once.
std::vector<double> PeakColumnPoints(double first, double last, const std::function<double(double)>& mass,
                                     double peakHint, int columns = kChartMostColumns);

// ---- the chart window's texts and colours

// The colour-set entries of the series of a chart whose series come as the
// first group (one constant line, or none), the data group (the sample, or
// none) and the models: 15 or 16 for the first group (15 when a data group is
// present), 0 for the data, 1 + (j mod 14) for model j.
std::vector<int> SeriesColorIndices(int firstGroup, int dataGroup, int modelCount);
// Title text as stored -> as shown: backslash r and backslash n become a
// carriage return and a line feed; any other backslash stays as it is.
std::string ExpandTitleEscapes(const std::string& text);
// The bottom title with its exponent: " (x 10^" exponent ")" appended when not 0.
std::string TitleWithExponent(const std::string& text, int exponent);

} // namespace kv
