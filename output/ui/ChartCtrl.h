#pragma once
// The chart control: draws a ChartData (output/ChartData.h) with Qt Charts.
//
// The data is the content; the Qt chart is only its view, rebuilt from it
// before the next paint after a change (or at once with Refresh).  Tests read
// the data, and what was handed to Qt through the Shown* accessors, without
// drawing.
//
// How the data maps onto Qt Charts:
//   top title -> the chart title; bottom and left titles -> the X and Y axis
//   titles; the right title -> the secondary axis' title, or a text drawn
//   beside the plot when no series uses that axis.  Line breaks are kept.
//   X step labels and point labels -> a category axis whose labels stand on
//   their values; Y steps -> dynamic ticks from the minimum.  The control
//   writes the axis labels itself (Qt's own are kept invisible, for their
//   room): every label it was given, those at the axis ends too, a zero
//   without a sign, and where neighbours would touch every k-th label and
//   the last one (AxisLabelsDrawn says what was written, and where).
//   Lines and step functions -> a line reduced to what the plot's pixel
//   columns and rows can show (the data keeps every point); a line with gaps
//   is one item that draws its runs, however many, over an empty Qt series
//   that holds its pen and axes, so that a chart costs what its window
//   shows, not its number of gaps; markers -> one a cell of the marker's
//   size, drawn by one item over an empty Qt series (a scatter series makes
//   an item of every marker), so that a resize costs the plot's pixels;
//   bars ->
//   one filled outline per series, bars of several series side by side.
//   Reference lines -> two-point lines across the plot.
//   The legend box is drawn by the control over the chart (Qt's own legend
//   box spans a whole side of the chart): white, framed, one entry a line,
//   beside the plot, under it or in a corner of it.  A legend so wide that
//   the plot beside it would be too narrow for its X labels goes under it;
//   an entry wider than the room there wraps onto further lines (between
//   words where it can), so that every entry is read whole at any width.
//   A top title wider than the chart wraps the same way.
//
// The drawing layer: an overlay function runs after every paint with a
// painter clipped to the plot area; MapToPixel converts data values to its
// coordinates (the box-plot windows draw their boxes this way).

#include <QChartView>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QStringList>

#include <QSet>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "output/ChartData.h"
#include "platform/ui/ContentView.h"

class QAbstractSeries;
class QGraphicsObject;
class QValueAxis;

namespace kv {

class MarkersItem;

// An axis label as the control writes it: text, the value it stands on, and
// its rectangle in widget coordinates.
struct ChartAxisLabel {
    QString text;
    double value = 0.0;
    QRectF rect;
};

// How the values of an axis are handed to Qt Charts: (v - offset) * scale.
// Qt's axes compare their ends with a fuzz of 1e-12 (absolute near zero,
// relative elsewhere): a range below it is reset, and the tick labels are
// then counted over the reset range in the tiny step asked for.  An axis of
// very small or very large values, or of a range narrow beside its values,
// is therefore drawn in units of a power of ten (from an offset when
// narrow); the control converts everything it hands over or reads back.
struct ChartAxisMap {
    double offset = 0.0;
    double scale = 1.0;
    double ToQt(double v) const { return (v - offset) * scale; }
    double FromQt(double u) const { return u / scale + offset; }
    // The map for an axis from min to max: the identity for the ranges Qt
    // holds as they are (sizes 1e-6 to 1e15, at least a millionth of the
    // values wide).
    static ChartAxisMap For(double min, double max);
};

// The text of a number label without the sign of a zero ("-0.00" -> "0.00").
QString WithoutNegativeZero(const QString& text);
// Whether two labels of an axis (along it when horizontal) touch, with the
// gap kept between neighbours.
bool LabelsOverlap(const QRectF& a, const QRectF& b, bool horizontal);
// The labels left after thinning (ThinnedLabels): evenly spaced, every k-th
// from the first with the smallest k that keeps neighbours apart.
std::vector<ChartAxisLabel> ThinLabels(std::vector<ChartAxisLabel> labels, bool horizontal);

class ChartCtrl : public QChartView, public ContentView<ChartData> {
    Q_OBJECT
public:
    explicit ChartCtrl(QWidget* parent = nullptr);
    ~ChartCtrl() override;

    // The content; writing through Data() shows on the next paint.
    ChartData& Data();
    const ChartData& Data() const { return m_data; }
    void SetData(ChartData content);
    // The data exchange's way in (CDataExchange::Show): a copy of content.
    void ShowContent(const ChartData& content) override { SetData(content); }
    void TakeContent(ChartData&& content) override { SetData(std::move(content)); }
    // Builds the Qt chart from the data now (also done before painting).
    void Refresh();
    // Lets go of the content and of everything built from it (the window
    // that shows the chart is done with it): the data, the Qt series and
    // axes.  The chart is empty after.
    void ReleaseContent();

    // ---- what the Qt chart shows (built first when stale)
    QString TitleShown(int pos);
    QColor SeriesColorShown(int series);
    // Points handed to Qt for a series (after gaps and reduction to pixels).
    qsizetype DrawnPointCount(int series);
    // The centres of the markers drawn for a points series, in widget pixels.
    std::vector<QPointF> MarkerPixels(int series);
    // The pen of a constant line as drawn (a default pen when the line is not drawn).
    QPen ReferenceLinePen(int line);
    // Legend entries shown, in order ("" when the legend is hidden).
    QStringList LegendShown();
    // The lines each legend entry is written on at the present size, and
    // the legend box's rectangle in widget coordinates (empty without one).
    QList<QStringList> LegendLinesShown();
    QRectF LegendRect();
    // The lines the top title is written on at the present size.
    QStringList TitleLinesShown();
    // Labels on the X axis (within its range) and the values they stand on.
    QStringList XLabelsShown();
    std::vector<double> XLabelPositions();
    // Y axis: range, tick interval and label format.
    void YAxisShown(double& min, double& max, double& interval, QString& format);
    // The labels the axis (kAxisX, kAxisY, kAxisY2) was given within its
    // range, in order of value (the value axes' tick labels when no labels
    // were given; blank labels left out), and those it writes at the
    // present size, after thinning.
    QStringList AxisLabelsGiven(int axis);
    std::vector<ChartAxisLabel> AxisLabelsDrawn(int axis);

    static constexpr qreal kLabelGap = 6.0; // between neighbouring X labels
    static constexpr qreal kTickRoom = 5.0; // between the plot and its labels
    // The least share of the chart's width a legend beside the plot leaves it.
    static constexpr qreal kPlotShare = 0.7;

    // ---- value <-> pixel (widget coordinates; the drawing layer's too)
    QPointF MapToPixel(double x, double y, int axis = kAxisY);
    QPointF MapToValue(QPointF pixel, int axis = kAxisY);
    QRectF PlotArea();

    // ---- drawing layer
    using Overlay = std::function<void(QPainter&, ChartCtrl&)>;
    void SetOverlay(Overlay overlay);

    // ---- copy and print: the chart drawn at a size (logical pixels) and
    // pixel ratio; onto a painter into a rectangle.
    QImage RenderImage(QSize size, qreal pixelRatio = 1.0);
    void RenderTo(QPainter& painter, const QRectF& target);

signals:
    // After the chart (and the overlay) was painted.
    void Painted();

public:
    // How a value axis writes its ticks: printf's "%.<digits>f", or
    // "%.<digits>g" where significant.
    struct TickFormat {
        int digits = 2;
        bool significant = false;
    };

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    struct GivenLabel {
        QString text;
        double value;
    };
    struct Ranges {
        double xmin = 0, xmax = 1, ymin = 0, ymax = 1, y2min = 0, y2max = 1;
    };

    void EnsureBuilt();
    // The parts of a rebuild, in this order: each draws one thing.
    void BuildTitle();
    void BuildAxes();
    // The labels given for an axis whose range starts at min: its step
    // labels and, on X, the point labels.
    std::vector<std::pair<double, std::string>> LabelsGiven(int axis, double min) const;
    // An axis of values with ticks; a range that comes from the data gets
    // round ends (min and max then change to them).
    QValueAxis* NewValueAxis(int axis, double& min, double& max, TickFormat& format) const;
    // The X or Y axis: the labels given on a category axis, else an axis of
    // values; with its title, on side of the plot.
    QValueAxis* BuildMainAxis(int axis, const std::vector<std::pair<double, std::string>>& labels,
                              double& min, double& max, int title, Qt::Alignment side);
    void BuildSecondaryAxis();
    // Qt keeps the room of its own labels beside the plot: on an axis drawn
    // in scaled units they would be shorter than the labels written here,
    // so they are given a form about as long.
    void KeepRoomForScaledLabels();
    void BuildSeries();
    // Where a series is drawn: the maps of its axes, its Y range and the
    // base of its bars and areas (0 within the range, else the nearer end).
    struct SeriesPlace {
        ChartAxisMap mx, my;
        double lo = 0, hi = 1, base = 0;
        bool secondAxis = false;
    };
    SeriesPlace PlaceOf(const ChartSeries& d) const;
    // Each adds the Qt series that draw data series s and returns how many
    // points they hold.
    qsizetype BuildBars(int s, const SeriesPlace& at, int barIndex, int barSeries);
    qsizetype BuildPoints(int s, const SeriesPlace& at);
    qsizetype BuildLines(int s, const SeriesPlace& at);
    void BuildReferenceLines();
    void BuildAnchors();
    void BuildLegendAndMargins();
    void Attach(QAbstractSeries* s, bool onSecondary);
    void HideFromLegend(QAbstractSeries* s);
    static std::vector<GivenLabel> GivenLabels(const std::vector<std::pair<double, std::string>>& labels,
                                               double min, double max);
    static std::vector<GivenLabel> TickLabels(const QValueAxis* axis, const ChartAxisMap& map,
                                              TickFormat format);
    // Once every series is attached: each axis holds the range asked for,
    // and the tick labels Qt counts for its room stay few.
    void SettleAxes();
    const ChartAxisMap& MapOf(int axis) const { return m_maps[size_t(std::clamp(axis, 0, 2))]; }
    qreal MinimumPlotWidth() const;
    // Scene coordinates; empty for an axis without labels.
    std::vector<ChartAxisLabel> LayOutAxisLabels(int axis);
    void DrawAxisLabels(QPainter& p);
    QSizeF LegendBoxSize() const;
    // The widest a legend text may be at the place given: longer ones wrap.
    qreal LegendTextRoom(ChartLegendPlace place) const;
    void WrapLegend(ChartLegendPlace place);
    // Scene coordinates.
    QRectF LegendFrame() const;
    QString RightTitleText() const;
    QSizeF RightTitleSize() const;
    void DrawLegendAndRightTitle(QPainter& p);
    int PixelColumns() const;
    int PixelRows() const;
    // The window's pixels differ from those the chart was built for.
    bool SizeChanged() const;

    // What a series is reduced to once for its data: lines to the pixel
    // columns and rows of the base size (the screen's, or the window's when
    // larger), bars to their outline in its columns, markers to one a cell.
    // Every width and height up to the base size is reduced from this, never
    // from the data again.
    struct SeriesBase {
        bool built = false;
        double xmin = 0, xmax = 0, lo = 0, hi = 0, base = 0; // what it was reduced for
        int columns = 0, rows = 0;
        ChartRunSet runs;                // lines, steps and areas
        std::vector<ChartPoint> outline; // bars
        // Bars narrower than a pixel column: their largest top in each
        // column (BarColumnTops), drawn as one outline along the tops.
        std::vector<double> tops;
        std::vector<ChartPoint> points; // markers
    };
    // The base of series s, reduced anew when its ranges changed or the
    // window outgrew it.
    const SeriesBase& BaseOf(int s, const SeriesPlace& at, int barIndex = 0, int barSeries = 1);
    // Ranges of the axes as the data gives them (AxisRange), worked out
    // once for the data.
    void TakeDataRanges();

    ChartData m_data;
    bool m_bStale = true;
    bool m_bDataChanged = true;      // since the bases and data ranges were worked out
    std::vector<SeriesBase> m_bases; // per data series
    double m_dataRanges[3][2] = {};  // by axis index: min, max
    int m_builtColumns = 0;
    int m_builtRows = 0;
    // A line with gaps was merged by pixel rows.
    bool m_rowsMatter = false;
    Overlay m_overlay;
    // Per data series: the Qt series that draw it and their point count.
    std::vector<std::vector<QAbstractSeries*>> m_built;
    std::vector<qsizetype> m_drawnPoints;
    // Drawn by the control as one item each: lines with gaps, and markers.
    std::vector<QGraphicsObject*> m_items;
    std::vector<MarkersItem*> m_markers; // per data series: its markers, or nullptr
    std::vector<QPen> m_referencePens;   // per constant line
    QSet<QAbstractSeries*> m_hidden;     // Qt series kept out of Qt's legend
    struct LegendEntry {
        QString label;
        QStringList lines; // label as written: wrapped to the room
        QColor color;
        ChartType type;
        ChartLine line;
        double markerSize;
    };
    std::vector<LegendEntry> m_legend; // the legend box drawn over the chart
    QFont m_titleFont;
    QFont m_labelFont;
    QStringList m_topTitleLines; // the top title as written: wrapped to the width
    Ranges m_ranges;
    QValueAxis* m_xAxis = nullptr; // a QCategoryAxis when labels were given
    QValueAxis* m_yAxis = nullptr;
    QValueAxis* m_y2Axis = nullptr;
    ChartAxisMap m_maps[3];                                   // by axis index
    std::vector<GivenLabel> m_givenLabels[3];                 // by axis index
    ChartLegendPlace m_legendPlace = ChartLegendPlace::Right; // where the box goes at this size
    QAbstractSeries* m_anchor = nullptr;                      // invisible, on X and Y: the mapping
    QAbstractSeries* m_anchor2 = nullptr;                     // on X and the secondary axis
};

// RGB value of the profile's form <-> QColor.
QColor ChartColor(uint32_t rgb);

} // namespace kv
