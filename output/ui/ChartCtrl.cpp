#include "output/ui/ChartCtrl.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsObject>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <QScreen>
#include <QTextLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/fast/AllocatorPolicy.h"

namespace kv {

namespace {

QString QStrOf(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A title for Qt: plain as it is, rich text with line breaks when it has any
// (or characters rich text would take for markup).
QString TitleText(const std::string& text) {
    QString t = QStrOf(text);
    if (!t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('<')) &&
        !t.contains(QLatin1Char('&')))
        return t;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t = t.toHtmlEscaped();
    t.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return t;
}

// The lines text takes at most room wide in font: broken between words,
// and inside a word only where the word alone is wider than room.
QStringList WrappedLines(const QString& text, const QFont& font, qreal room) {
    QStringList out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = out.size();
        // Each line takes at least one character, so a paragraph has at
        // most as many lines as characters.
        for (qsizetype n = 0; n <= paragraph.size(); ++n) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(std::max<qreal>(room, 1));
            out.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (out.size() == before) out.append(QString());
    }
    return out;
}

Qt::PenStyle PenStyleOf(ChartLine l) {
    switch (l) {
    case ChartLine::Dash:
        return Qt::DashLine;
    case ChartLine::Dot:
        return Qt::DotLine;
    case ChartLine::Solid:
        break;
    }
    return Qt::SolidLine;
}

QList<QPointF> ToQt(const std::vector<ChartPoint>& pts, const ChartAxisMap& mx, const ChartAxisMap& my) {
    QList<QPointF> out;
    out.reserve(qsizetype(pts.size()));
    for (const ChartPoint& p : pts)
        out.append(QPointF(mx.ToQt(p.x), my.ToQt(p.y)));
    return out;
}

// Markers: when there are many, one per cell of a grid over the plot whose
// cells are `cell` pixels on a side (columns by rows pixels in all); the
// first of each cell is kept.  With cells of a marker's size, points closer
// than a marker are drawn once: 100,000 points of a scatter plot kept one a
// pixel column (58,051 of them, an item each in Qt's scene, 45 s to show),
// where some thousands of 7-pixel cells hold them all.  point(i) gives
// marker i of n.
template <class PointAt>
std::vector<ChartPoint> ThinnedMarkers(size_t n, const PointAt& point, double xmin, double xmax, double ymin,
                                       double ymax, int columns, int rows, double cell) {
    std::vector<ChartPoint> out;
    const int across = std::max(1, int(columns / std::max(cell, 1.0)));
    const int down = std::max(1, int(rows / std::max(cell, 1.0)));
    const double kx = CellsPerUnit(xmin, xmax, across), ky = CellsPerUnit(ymin, ymax, down);
    const bool thin = n > size_t(columns) * 4 && kx > 0 && ky > 0;
    // Which cells hold a marker: a bit a cell where the grid is of a
    // screen's size (a few million cells at most), else a hash of those
    // taken.  A resize walks the base's points again, a bit test each.
    const size_t grid = size_t(across + 3) * size_t(down + 3);
    const bool bits = grid <= (size_t(1) << 26);
    std::vector<bool> taken(thin && bits ? grid : 0);
    std::unordered_set<long long> cells;
    for (size_t p = 0; p < n; ++p) {
        const ChartPoint pt = point(p);
        if (!IsChartValue(pt.x) || !IsChartValue(pt.y)) continue;
        if (thin) {
            const long long cx = std::llround(std::clamp((pt.x - xmin) * kx, -1.0, across + 1.0)) + 1;
            const long long cy = std::llround(std::clamp((pt.y - ymin) * ky, -1.0, down + 1.0)) + 1;
            const long long at = cx * (down + 3) + cy;
            if (bits) {
                if (taken[size_t(at)]) continue;
                taken[size_t(at)] = true;
            } else if (!cells.insert(at).second) {
                continue;
            }
        }
        out.push_back(pt);
    }
    return out;
}

using TickFormat = ChartCtrl::TickFormat;

// Label format of a value axis: fixed decimals, or three significant digits
// where fixed decimals would give an unreadable width; set on the axis too.
TickFormat SetLabelFormat(QValueAxis* axis, int decimals, double min, double max) {
    const double m = std::max(std::fabs(min), std::fabs(max));
    const TickFormat f =
        m >= 1e9 || decimals > 9 ? TickFormat{3, true} : TickFormat{std::clamp(decimals, 0, 9), false};
    axis->setLabelFormat(QStringLiteral("%.%1%2").arg(f.digits).arg(QLatin1Char(f.significant ? 'g' : 'f')));
    return f;
}

TickFormat SetupValueAxis(QValueAxis* axis, const ChartAxis& a, double min, double max,
                          const ChartAxisMap& map) {
    axis->setRange(map.ToQt(min), map.ToQt(max));
    // Round ticks near the step asked for, unless the step would crowd the axis.
    const ValueAxisTicks ticks =
        RoundValueAxisTicks(min, max, a.step, a.decimals >= 0 ? a.decimals : AxisDecimals(min, max));
    const TickFormat format = SetLabelFormat(axis, ticks.decimals, min, max);
    if (ticks.step > 0 && (max - min) / ticks.step <= 50) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(map.ToQt(ticks.anchor));
        axis->setTickInterval(ticks.step * map.scale);
    } else {
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setTickCount(6);
    }
    return format;
}

// An axis whose range comes from the data gets round ends and ticks.
void NiceRange(QValueAxis* axis, double& min, double& max, const ChartAxisMap& map, TickFormat& format) {
    if (axis->tickType() != QValueAxis::TicksFixed) return;
    axis->applyNiceNumbers();
    const double lo = map.FromQt(axis->min()), hi = map.FromQt(axis->max());
    if (hi > lo && std::isfinite(lo) && std::isfinite(hi)) {
        min = lo;
        max = hi;
        // Decimals for the rounded step: what the tick interval needs (more
        // than nine give significant digits instead).
        const double step = (max - min) / std::max(1, axis->tickCount() - 1);
        int decimals = 0;
        while (decimals < 16 && std::fabs(step * std::pow(10.0, decimals) -
                                          std::round(step * std::pow(10.0, decimals))) > 1e-6)
            ++decimals;
        format = SetLabelFormat(axis, decimals, min, max);
    } else {
        axis->setRange(map.ToQt(min), map.ToQt(max));
    }
}

// Adds labels at positions to a category axis; Qt keeps one label per text,
// so repeated texts are told apart by invisible characters.
void AppendLabels(QCategoryAxis* axis, const std::vector<std::pair<double, std::string>>& labels,
                  const ChartAxisMap& map) {
    QSet<QString> used;
    const double room = (axis->max() - axis->min()) * 1e-9;
    for (const auto& [value, text] : labels) {
        // Labels beyond the ends would be drawn at the ends, over others.
        const double pos = map.ToQt(value);
        if (text.empty() || !(pos >= axis->min() - room && pos <= axis->max() + room)) continue;
        QString t = QStrOf(text);
        while (used.contains(t))
            t += QChar(0x200B);
        used.insert(t);
        axis->append(t, pos);
    }
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
}

} // namespace

namespace {

// The map from the units handed to Qt to the chart's coordinates, through
// the axes of a Qt series: one affine map for every point an item draws,
// where Qt's own mapping goes through the series point by point.
struct UnitsToChart {
    bool valid = false;
    double xmin = 0, ymin = 0, sx = 0, sy = 0;
    QPointF origin;
    QPointF At(double x, double y) const {
        return QPointF(origin.x() + (x - xmin) * sx, origin.y() + (y - ymin) * sy);
    }
    static UnitsToChart Of(QChart* chart, QAbstractSeries* series) {
        UnitsToChart m;
        const QValueAxis* ax = nullptr;
        const QValueAxis* ay = nullptr;
        for (QAbstractAxis* a : series->attachedAxes())
            (a->orientation() == Qt::Horizontal ? ax : ay) = qobject_cast<QValueAxis*>(a);
        if (!ax || !ay || !(ax->max() > ax->min()) || !(ay->max() > ay->min())) return m;
        m.origin = chart->mapToPosition(QPointF(ax->min(), ay->min()), series);
        const QPointF p1 = chart->mapToPosition(QPointF(ax->max(), ay->max()), series);
        m.xmin = ax->min();
        m.ymin = ay->min();
        m.sx = (p1.x() - m.origin.x()) / (ax->max() - ax->min());
        m.sy = (p1.y() - m.origin.y()) / (ay->max() - ay->min());
        m.valid = true;
        return m;
    }
};

} // namespace

// The runs of a line with gaps, drawn as one item over the plot, in the
// series' pen (and fill, for an area down to its base), with the series'
// markers; the runs are in the units handed to Qt, mapped to the chart
// through the axes of the (empty) Qt series that stands for the line.
class GappedLineItem : public QGraphicsObject {
public:
    GappedLineItem(QChart* chart, QLineSeries* series, std::vector<QList<QPointF>> runs, QPen pen,
                   QBrush fill, double base, double markerSize)
        : QGraphicsObject(chart), m_chart(chart), m_series(series), m_runs(std::move(runs)),
          m_pen(std::move(pen)), m_fill(std::move(fill)), m_base(base), m_markerSize(markerSize) {
        // Where Qt draws its series: over the grid, under the legend.
        setZValue(kSeriesZ);
        connect(chart, &QChart::plotAreaChanged, this, [this] { prepareGeometryChange(); });
    }

    QRectF boundingRect() const override { return m_chart->plotArea(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const UnitsToChart map = UnitsToChart::Of(m_chart, m_series);
        if (!map.valid) return;
        const auto at = [&map](double x, double y) { return map.At(x, y); };
        // A solid line as separate segments, the raster engine's quick way:
        // one path of many thousand runs is stroked as a whole outline, far
        // more slowly (a dashed line keeps its path, for its dashes to run on
        // across the corners).
        const bool segments = m_pen.style() == Qt::SolidLine;
        QList<QLineF> segmentList;
        QPainterPath lines;
        QPainterPath areas;
        for (const QList<QPointF>& run : m_runs) {
            if (m_fill.style() == Qt::NoBrush && segments) {
                QPointF from = at(run.front().x(), run.front().y());
                for (qsizetype i = 1; i < run.size(); ++i) {
                    const QPointF to = at(run[i].x(), run[i].y());
                    segmentList.append(QLineF(from, to));
                    from = to;
                }
            } else if (m_fill.style() == Qt::NoBrush) {
                lines.moveTo(at(run.front().x(), run.front().y()));
                for (qsizetype i = 1; i < run.size(); ++i)
                    lines.lineTo(at(run[i].x(), run[i].y()));
            } else {
                QPolygonF outline;
                for (const QPointF& p : run)
                    outline.append(at(p.x(), p.y()));
                outline.append(at(run.back().x(), m_base));
                outline.append(at(run.front().x(), m_base));
                areas.addPolygon(outline);
                areas.closeSubpath();
            }
        }
        painter->save();
        painter->setClipRect(m_chart->plotArea());
        if (m_fill.style() != Qt::NoBrush) {
            painter->setPen(m_pen);
            painter->setBrush(m_fill);
            painter->drawPath(areas);
        } else {
            painter->setPen(m_pen);
            painter->setBrush(Qt::NoBrush);
            if (segments)
                painter->drawLines(segmentList);
            else
                painter->drawPath(lines);
        }
        if (m_markerSize > 0) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_pen.color());
            const double r = m_markerSize / 2;
            for (const QList<QPointF>& run : m_runs)
                for (const QPointF& p : run)
                    painter->drawEllipse(at(p.x(), p.y()), r, r);
        }
        painter->restore();
    }

    static constexpr qreal kSeriesZ = 4;

private:
    QChart* m_chart;
    QLineSeries* m_series;
    std::vector<QList<QPointF>> m_runs;
    QPen m_pen;
    QBrush m_fill;
    double m_base;
    double m_markerSize;
};

// The markers of a points series, drawn as one item over the plot, over an
// empty Qt series that holds their colour and axes: Qt's scatter series
// makes an item of every marker, and a window of some thousands of them took
// seconds to make them anew at every resize.  On the screen every marker is
// the same small picture, drawn once a paint and copied to each place; a
// printer or a scaled painter draws each circle.
class MarkersItem : public QGraphicsObject {
public:
    MarkersItem(QChart* chart, QScatterSeries* series, QList<QPointF> points, QColor color, double size)
        : QGraphicsObject(chart), m_chart(chart), m_series(series), m_points(std::move(points)),
          m_color(std::move(color)), m_size(size) {
        setZValue(GappedLineItem::kSeriesZ);
        connect(chart, &QChart::plotAreaChanged, this, [this] { prepareGeometryChange(); });
    }

    // The plot and the half of a marker that may stand past its edge.
    QRectF boundingRect() const override {
        const qreal r = m_size / 2 + 2;
        return m_chart->plotArea().adjusted(-r, -r, r, r);
    }

    // The centres of the markers whose centre lies on the plot, in the
    // chart's coordinates (those drawn).
    std::vector<QPointF> Centres() const {
        std::vector<QPointF> out;
        const UnitsToChart map = UnitsToChart::Of(m_chart, m_series);
        if (!map.valid) return out;
        const QRectF plot = m_chart->plotArea().adjusted(-0.5, -0.5, 0.5, 0.5);
        out.reserve(size_t(m_points.size()));
        for (const QPointF& u : m_points) {
            const QPointF c = map.At(u.x(), u.y());
            if (plot.contains(c)) out.push_back(c);
        }
        return out;
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const std::vector<QPointF> centres = Centres();
        if (centres.empty()) return;
        const qreal r = m_size / 2;
        painter->save();
        painter->setClipRect(boundingRect());
        const QPaintEngine* engine = painter->paintEngine();
        const bool picture = engine && engine->type() == QPaintEngine::Raster &&
                             painter->deviceTransform().type() <= QTransform::TxTranslate;
        if (picture) {
            const qreal ratio = std::max<qreal>(1.0, painter->device()->devicePixelRatioF());
            const int side = int(std::ceil(m_size)) + 3;
            QImage dot(int(std::ceil(side * ratio)), int(std::ceil(side * ratio)),
                       QImage::Format_ARGB32_Premultiplied);
            dot.setDevicePixelRatio(ratio);
            dot.fill(Qt::transparent);
            {
                QPainter d(&dot);
                d.setRenderHint(QPainter::Antialiasing);
                d.setPen(QPen(m_color, 1));
                d.setBrush(m_color);
                d.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
            }
            const QPointF half(side / 2.0, side / 2.0);
            for (const QPointF& c : centres)
                painter->drawImage(c - half, dot);
        } else {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(m_color, 1));
            painter->setBrush(m_color);
            for (const QPointF& c : centres)
                painter->drawEllipse(c, r, r);
        }
        painter->restore();
    }

private:
    QChart* m_chart;
    QScatterSeries* m_series;
    QList<QPointF> m_points;
    QColor m_color;
    double m_size;
};

ChartAxisMap ChartAxisMap::For(double min, double max) {
    ChartAxisMap map;
    const double range = max - min;
    const double size = std::max(std::fabs(min), std::fabs(max));
    if (!(range > 0) || !std::isfinite(range)) return map;
    const auto unitOf = [](double v) { return std::pow(10.0, -std::floor(std::log10(v))); };
    if (range < size * 1e-6) {
        map.offset = min;
        map.scale = unitOf(range);
    } else if (size < 1e-6 || size > 1e15) {
        map.scale = unitOf(size);
    }
    if (!std::isfinite(map.scale) || !(map.scale > 0)) map = ChartAxisMap{};
    return map;
}

QColor ChartColor(uint32_t rgb) {
    return QColor(int(rgb & 255), int((rgb >> 8) & 255), int((rgb >> 16) & 255));
}

ChartCtrl::ChartCtrl(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    // The legend box, the axis labels and the right title are drawn over the
    // scene where its layout puts the plot: any change of the scene repaints
    // the whole view, so that none of them stays behind, in part, where the
    // plot stood before (the parts of the scene that changed are not where
    // they were drawn).
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    chart()->setMargins(QMargins(6, 6, 6, 6));
    chart()->setBackgroundRoundness(0);
    chart()->legend()->hide();
}

ChartCtrl::~ChartCtrl() = default;

void ChartCtrl::ReleaseContent() {
    QChart* c = chart();
    qDeleteAll(m_items);
    m_items.clear();
    m_markers.clear();
    c->removeAllSeries(); // deletes them
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    m_built.clear();
    m_drawnPoints.clear();
    m_hidden.clear();
    m_anchor = m_anchor2 = nullptr;
    m_bases.clear();
    m_bases.shrink_to_fit();
    m_data = ChartData{};
    m_bStale = true;
    m_bDataChanged = true;
    // A chart of many markers freed some megabytes in small blocks.
    ReturnFreeMemoryToSystem();
}

// The legend box, the axis labels and the right title are drawn over the
// scene: the whole view is painted again after a change, not only the parts
// of the scene that changed (a new legend text would stay unseen there).
ChartData& ChartCtrl::Data() {
    m_bStale = true;
    m_bDataChanged = true;
    viewport()->update();
    return m_data;
}

void ChartCtrl::SetData(ChartData content) {
    m_data = std::move(content);
    m_bStale = true;
    m_bDataChanged = true;
    viewport()->update();
}

void ChartCtrl::SetOverlay(Overlay overlay) {
    m_overlay = std::move(overlay);
    viewport()->update();
}

int ChartCtrl::PixelColumns() const {
    // Device pixels, so that a line drawn at a ratio of 2 is as fine as the screen.
    const double w = std::max(64, width()) * std::max(1.0, devicePixelRatioF());
    return int(std::min(w, double(kChartMostColumns)));
}

int ChartCtrl::PixelRows() const {
    const double h = std::max(64, height()) * std::max(1.0, devicePixelRatioF());
    return int(std::min(h, double(kChartMostColumns)));
}

void ChartCtrl::EnsureBuilt() {
    if (m_bStale || SizeChanged()) Refresh();
}

bool ChartCtrl::SizeChanged() const {
    return m_builtColumns != PixelColumns() || (m_rowsMatter && m_builtRows != PixelRows());
}

void ChartCtrl::Refresh() {
    if (m_bDataChanged) TakeDataRanges();
    m_bStale = false;
    m_builtColumns = PixelColumns();
    m_builtRows = PixelRows();
    m_rowsMatter = false;
    QChart* c = chart();
    qDeleteAll(m_items);
    m_items.clear();
    m_markers.clear();
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    m_built.assign(size_t(m_data.SeriesCount()), {});
    m_drawnPoints.assign(size_t(m_data.SeriesCount()), 0);
    m_markers.assign(size_t(m_data.SeriesCount()), nullptr);
    m_referencePens.assign(m_data.m_referenceLines.size(), QPen());
    m_anchor = m_anchor2 = nullptr;
    m_hidden.clear();

    BuildTitle();
    BuildAxes();
    BuildSeries();
    BuildReferenceLines();
    BuildAnchors();
    SettleAxes();
    BuildLegendAndMargins();
    // Lay the new axes out now: a rebuild from inside a paint (the size
    // changed since the last one) would otherwise paint the chart once
    // without them, and a window grabbed then shows no axes at all.
    if (QGraphicsLayout* layout = c->layout()) layout->activate();
    viewport()->update();
}

void ChartCtrl::BuildTitle() {
    QChart* c = chart();
    c->setBackgroundBrush(ChartColor(m_data.m_background));
    QFont tf = c->titleFont();
    tf.setBold(true);
    tf.setPointSizeF(std::max(tf.pointSizeF(), 10.0));
    c->setTitleFont(tf);
    // Wider than the chart, the title goes on as many lines as it needs
    // (Qt would cut it short).
    QString title = QStrOf(m_data.Title(kTitleTop));
    title.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    title.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_topTitleLines = title.isEmpty() ? QStringList() : WrappedLines(title, tf, qreal(width()) - 24);
    c->setTitle(TitleText(m_topTitleLines.join(QLatin1Char('\n')).toStdString()));
}

void ChartCtrl::TakeDataRanges() {
    m_bDataChanged = false;
    for (int axis : {kAxisX, kAxisY, kAxisY2})
        m_data.AxisRange(axis, m_dataRanges[axis][0], m_dataRanges[axis][1]);
    m_bases.assign(size_t(m_data.SeriesCount()), SeriesBase{});
}

void ChartCtrl::BuildAxes() {
    Ranges& r = m_ranges;
    r = Ranges{};
    r.xmin = m_dataRanges[kAxisX][0];
    r.xmax = m_dataRanges[kAxisX][1];
    r.ymin = m_dataRanges[kAxisY][0];
    r.ymax = m_dataRanges[kAxisY][1];
    m_maps[kAxisX] = ChartAxisMap::For(r.xmin, r.xmax);
    m_maps[kAxisY] = m_maps[kAxisY2] = ChartAxisMap::For(r.ymin, r.ymax);
    for (auto& given : m_givenLabels)
        given.clear();

    m_xAxis =
        BuildMainAxis(kAxisX, LabelsGiven(kAxisX, r.xmin), r.xmin, r.xmax, kTitleBottom, Qt::AlignBottom);
    m_yAxis = BuildMainAxis(kAxisY, LabelsGiven(kAxisY, r.ymin), r.ymin, r.ymax, kTitleLeft, Qt::AlignLeft);
    BuildSecondaryAxis();
    KeepRoomForScaledLabels();
    // The control draws the step labels itself (DrawAxisLabels): Qt's own
    // labels only keep their room beside the plot.  Qt leaves out a category
    // label standing at the axis minimum and writes a tick near zero as "-0".
    for (QAbstractAxis* a : chart()->axes())
        a->setLabelsBrush(QBrush(Qt::transparent));
    m_labelFont = m_xAxis->labelsFont();
    // Without a secondary axis the right title is drawn beside the plot
    // (drawForeground), in the room kept by the right margin.
    m_titleFont = m_yAxis->titleFont();
}

std::vector<std::pair<double, std::string>> ChartCtrl::LabelsGiven(int axis, double min) const {
    const ChartAxis& a = m_data.Axis(axis);
    std::vector<std::pair<double, std::string>> labels;
    for (const auto& [i, text] : a.stepLabels) {
        const auto at = a.stepLabelAt.find(i);
        labels.emplace_back(at != a.stepLabelAt.end() ? at->second : min + i * a.step, text);
    }
    if (axis != kAxisX) return labels;
    // Point labels stand at the X of the first series' point.
    for (const auto& [p, text] : m_data.PointLabels()) {
        const double x =
            m_data.SeriesCount() > 0 && p < int(m_data.Series(0).y.size()) ? m_data.XOf(0, p) : p;
        labels.emplace_back(x, text);
    }
    return labels;
}

QValueAxis* ChartCtrl::NewValueAxis(int axis, double& min, double& max, TickFormat& format) const {
    const ChartAxis& a = m_data.Axis(axis);
    const ChartAxisMap& map = MapOf(axis);
    auto* v = new QValueAxis;
    format = SetupValueAxis(v, a, min, max, map);
    if (!a.userRange) NiceRange(v, min, max, map, format);
    return v;
}

QValueAxis* ChartCtrl::BuildMainAxis(int axis, const std::vector<std::pair<double, std::string>>& labels,
                                     double& min, double& max, int title, Qt::Alignment side) {
    const ChartAxis& a = m_data.Axis(axis);
    const ChartAxisMap& map = MapOf(axis);
    std::vector<GivenLabel>& given = m_givenLabels[size_t(axis)];
    QValueAxis* built = nullptr;
    if (!labels.empty()) {
        auto* cat = new QCategoryAxis;
        cat->setRange(map.ToQt(min), map.ToQt(max));
        AppendLabels(cat, labels, map);
        built = cat;
        given = GivenLabels(labels, min, max);
    } else {
        TickFormat format;
        built = NewValueAxis(axis, min, max, format);
        given = TickLabels(built, map, format);
    }
    built->setVisible(a.visible);
    if (!a.visible) given.clear();
    built->setTruncateLabels(false);
    built->setTitleText(TitleText(m_data.Title(title)));
    chart()->addAxis(built, side);
    return built;
}

void ChartCtrl::BuildSecondaryAxis() {
    Ranges& r = m_ranges;
    m_y2Axis = nullptr;
    r.y2min = r.ymin;
    r.y2max = r.ymax;
    if (!m_data.HasSecondaryAxis()) return;
    r.y2min = m_dataRanges[kAxisY2][0];
    r.y2max = m_dataRanges[kAxisY2][1];
    m_maps[kAxisY2] = ChartAxisMap::For(r.y2min, r.y2max);
    TickFormat format;
    QValueAxis* v = NewValueAxis(kAxisY2, r.y2min, r.y2max, format);
    // The left axis draws the grid; a second grid would not match it.
    v->setGridLineVisible(false);
    v->setMinorGridLineVisible(false);
    v->setTruncateLabels(false);
    v->setTitleText(TitleText(m_data.Title(kTitleRight)));
    chart()->addAxis(v, Qt::AlignRight);
    m_y2Axis = v;
    m_givenLabels[kAxisY2] = TickLabels(v, m_maps[kAxisY2], format);
}

void ChartCtrl::KeepRoomForScaledLabels() {
    for (int axis : {kAxisX, kAxisY, kAxisY2}) {
        QValueAxis* v = axis == kAxisX ? m_xAxis : axis == kAxisY ? m_yAxis : m_y2Axis;
        const ChartAxisMap& map = MapOf(axis);
        if (!v || qobject_cast<QCategoryAxis*>(v) || (map.offset == 0.0 && map.scale == 1.0)) continue;
        qsizetype widest = 1;
        for (const GivenLabel& g : m_givenLabels[size_t(axis)])
            widest = std::max(widest, g.text.size());
        v->setLabelFormat(QStringLiteral("%.0f") + QString(widest, QLatin1Char('0')));
    }
}

void ChartCtrl::Attach(QAbstractSeries* s, bool onSecondary) {
    chart()->addSeries(s);
    s->attachAxis(m_xAxis);
    s->attachAxis(onSecondary && m_y2Axis ? m_y2Axis : m_yAxis);
}

void ChartCtrl::HideFromLegend(QAbstractSeries* s) {
    for (QLegendMarker* m : chart()->legend()->markers(s))
        m->setVisible(false);
    m_hidden.insert(s);
}

void ChartCtrl::BuildSeries() {
    int barSeries = 0;
    for (int s = 0; s < m_data.SeriesCount(); ++s)
        if (m_data.Series(s).type == ChartType::Bars) ++barSeries;
    int barIndex = 0;
    for (int s = 0; s < m_data.SeriesCount(); ++s) {
        const ChartSeries& d = m_data.Series(s);
        const SeriesPlace at = PlaceOf(d);
        qsizetype drawn = 0;
        if (d.type == ChartType::Bars)
            drawn = BuildBars(s, at, barIndex++, barSeries);
        else if (d.type == ChartType::Points)
            drawn = BuildPoints(s, at);
        else
            drawn = BuildLines(s, at);
        m_drawnPoints[size_t(s)] = drawn;
        const std::vector<QAbstractSeries*>& built = m_built[size_t(s)];
        for (size_t k = 0; k < built.size(); ++k)
            if (k > 0 || !d.inLegend) HideFromLegend(built[k]);
    }
}

ChartCtrl::SeriesPlace ChartCtrl::PlaceOf(const ChartSeries& d) const {
    const Ranges& r = m_ranges;
    SeriesPlace at;
    at.secondAxis = d.secondaryAxis && m_y2Axis;
    at.mx = m_maps[kAxisX];
    at.my = m_maps[at.secondAxis ? kAxisY2 : kAxisY];
    at.lo = d.secondaryAxis ? r.y2min : r.ymin;
    at.hi = d.secondaryAxis ? r.y2max : r.ymax;
    at.base = std::clamp(0.0, at.lo, at.hi);
    return at;
}

const ChartCtrl::SeriesBase& ChartCtrl::BaseOf(int s, const SeriesPlace& at, int barIndex, int barSeries) {
    const Ranges& r = m_ranges;
    SeriesBase& b = m_bases.at(size_t(s));
    if (b.built && b.xmin == r.xmin && b.xmax == r.xmax && b.lo == at.lo && b.hi == at.hi &&
        b.base == at.base && b.columns >= m_builtColumns && b.rows >= m_builtRows)
        return b;
    // The base size: the screen's pixels, or the window's when it is larger,
    // so that a resize within the screen reduces from the base.
    int columns = m_builtColumns, rows = m_builtRows;
    if (const QScreen* sc = screen()) {
        const QSizeF px = QSizeF(sc->size()) * std::max(1.0, sc->devicePixelRatio());
        columns = std::max(columns, int(std::min(px.width(), double(kChartMostColumns))));
        rows = std::max(rows, int(std::min(px.height(), double(kChartMostColumns))));
    }
    b = SeriesBase{};
    b.built = true;
    b.xmin = r.xmin;
    b.xmax = r.xmax;
    b.lo = at.lo;
    b.hi = at.hi;
    b.base = at.base;
    b.columns = columns;
    b.rows = rows;
    const ChartSeries& d = m_data.Series(s);
    if (d.type == ChartType::Bars) {
        // Closest spacing of the bars' X values: the width of a group.
        double spacing = INFINITY;
        for (size_t p = 1; p < d.y.size(); ++p) {
            const double gap = std::fabs(m_data.XOf(s, int(p)) - m_data.XOf(s, int(p - 1)));
            if (gap > 0) spacing = std::min(spacing, gap);
        }
        if (!std::isfinite(spacing)) spacing = 1;
        const double group = spacing * std::clamp(m_data.m_barWidth, 0.05, 1.0);
        const double bw = group / std::max(1, barSeries);
        if (bw * CellsPerUnit(r.xmin, r.xmax, columns) < 1.0) {
            // Bars narrower than a column: what each column shows is the
            // highest of them (a filled outline of thousands of sub-pixel
            // bars cost Qt's painter a tenth of a second a paint).
            std::vector<double> left(d.y.size()), right(d.y.size());
            for (size_t p = 0; p < d.y.size(); ++p) {
                left[p] = m_data.XOf(s, int(p)) - group / 2 + barIndex * bw;
                right[p] = left[p] + bw;
            }
            b.tops = BarColumnTops(left, right, d.y, r.xmin, r.xmax, columns);
            if (!b.tops.empty()) return b;
        }
        ColumnDecimator outline(r.xmin, r.xmax, columns);
        for (size_t p = 0; p < d.y.size(); ++p) {
            const double x = m_data.XOf(s, int(p));
            const double y = d.y[p];
            if (!IsChartValue(x) || !IsChartValue(y)) continue;
            const double l = x - group / 2 + barIndex * bw;
            const double rr = l + bw;
            outline.Add({l, at.base});
            outline.Add({l, y});
            outline.Add({rr, y});
            outline.Add({rr, at.base});
        }
        b.outline = outline.Take();
    } else if (d.type == ChartType::Points) {
        b.points = ThinnedMarkers(
            d.y.size(),
            [&](size_t p) {
                return ChartPoint{m_data.XOf(s, int(p)), d.y[p]};
            },
            r.xmin, r.xmax, at.lo, at.hi, columns, rows, 1.0);
    } else {
        b.runs =
            ReduceLine(d.x, d.y, d.type == ChartType::Steps, r.xmin, r.xmax, at.lo, at.hi, columns, rows);
    }
    return b;
}

qsizetype ChartCtrl::BuildBars(int s, const SeriesPlace& at, int barIndex, int barSeries) {
    const ChartSeries& d = m_data.Series(s);
    const QColor color = ChartColor(d.color);
    const SeriesBase& base = BaseOf(s, at, barIndex, barSeries);
    const std::vector<ChartPoint> outline =
        base.tops.empty() ? DecimateRun(base.outline, m_ranges.xmin, m_ranges.xmax, m_builtColumns)
                          : ColumnTopsOutline(FewerColumnTops(base.tops, m_builtColumns), m_ranges.xmin,
                                              m_ranges.xmax, at.base);
    auto* upper = new QLineSeries;
    upper->replace(ToQt(outline, at.mx, at.my));
    auto* lower = new QLineSeries;
    if (!outline.empty()) {
        lower->append(at.mx.ToQt(outline.front().x), at.my.ToQt(at.base));
        lower->append(at.mx.ToQt(outline.back().x), at.my.ToQt(at.base));
    }
    auto* area = new QAreaSeries(upper, lower);
    area->setName(QStrOf(d.legend));
    area->setColor(color);
    area->setBorderColor(color.darker(160));
    QPen pen = area->pen();
    pen.setWidthF(1.0);
    area->setPen(pen);
    Attach(area, at.secondAxis);
    m_built[size_t(s)].push_back(area);
    return qsizetype(outline.size());
}

qsizetype ChartCtrl::BuildPoints(int s, const SeriesPlace& at) {
    const ChartSeries& d = m_data.Series(s);
    const Ranges& r = m_ranges;
    const QColor color = ChartColor(d.color);
    auto* sc = new QScatterSeries;
    sc->setName(QStrOf(d.legend));
    sc->setColor(color);
    sc->setBorderColor(color);
    const double marker = d.markerSize > 0 ? d.markerSize : 7.0;
    sc->setMarkerSize(marker);
    const std::vector<ChartPoint>& base = BaseOf(s, at).points;
    const std::vector<ChartPoint> pts = ThinnedMarkers(
        base.size(), [&](size_t p) { return base[p]; }, r.xmin, r.xmax, at.lo, at.hi, m_builtColumns,
        m_builtRows, marker * std::max(1.0, devicePixelRatioF()));
    // The cells are square: a change of the height changes them too.
    m_rowsMatter = m_rowsMatter || base.size() > size_t(m_builtColumns) * 4;
    // The Qt series stays empty: one item draws every marker.
    Attach(sc, at.secondAxis);
    m_built[size_t(s)].push_back(sc);
    auto* item = new MarkersItem(chart(), sc, ToQt(pts, at.mx, at.my), color, marker);
    m_items.push_back(item);
    m_markers[size_t(s)] = item;
    return qsizetype(pts.size());
}

qsizetype ChartCtrl::BuildLines(int s, const SeriesPlace& at) {
    const ChartSeries& d = m_data.Series(s);
    const QColor color = ChartColor(d.color);
    const QString name = QStrOf(d.legend);
    std::vector<QAbstractSeries*>& built = m_built[size_t(s)];
    const ChartRunSet& base = BaseOf(s, at).runs;
    // Runs are merged by pixel rows too: the height then counts.
    m_rowsMatter = m_rowsMatter || base.ends.size() > 1;
    const ChartRunSet flat =
        ReduceRunsFlat(base, m_ranges.xmin, m_ranges.xmax, at.lo, at.hi, m_builtColumns, m_builtRows);
    std::vector<std::vector<ChartPoint>> runs;
    runs.reserve(flat.ends.size());
    for (size_t k = 0; k < flat.ends.size(); ++k)
        runs.emplace_back(flat.points.begin() + ptrdiff_t(flat.Begin(k)),
                          flat.points.begin() + ptrdiff_t(flat.ends[k]));
    QPen pen(color);
    pen.setWidthF(d.lineWidth);
    pen.setStyle(PenStyleOf(d.line));
    QColor fill = color;
    fill.setAlpha(110);
    auto* line = new QLineSeries;
    line->setName(name);
    line->setPen(pen);
    if (d.markerSize > 0) {
        line->setPointsVisible(true);
        line->setMarkerSize(d.markerSize);
    }
    qsizetype drawn = 0;
    if (runs.size() > 1) {
        // A line with gaps is one item however many they are: the Qt series
        // stays empty (it holds the pen and the axes) and the item draws the
        // runs over it.
        std::vector<QList<QPointF>> qtRuns;
        qtRuns.reserve(runs.size());
        for (const auto& run : runs) {
            qtRuns.push_back(ToQt(run, at.mx, at.my));
            drawn += qsizetype(run.size());
        }
        Attach(line, at.secondAxis);
        built.push_back(line);
        const bool area = d.type == ChartType::Area;
        auto* item = new GappedLineItem(chart(), line, std::move(qtRuns), pen, area ? QBrush(fill) : QBrush(),
                                        at.my.ToQt(at.base), d.markerSize);
        m_items.push_back(item);
        return drawn;
    }
    if (!runs.empty()) {
        line->replace(ToQt(runs.front(), at.mx, at.my));
        drawn = qsizetype(runs.front().size());
    }
    if (d.type == ChartType::Area && !runs.empty()) {
        const std::vector<ChartPoint>& pts = runs.front();
        auto* lower = new QLineSeries;
        lower->append(at.mx.ToQt(pts.front().x), at.my.ToQt(at.base));
        lower->append(at.mx.ToQt(pts.back().x), at.my.ToQt(at.base));
        auto* area = new QAreaSeries(line, lower);
        area->setName(name);
        area->setColor(fill);
        area->setPen(pen);
        Attach(area, at.secondAxis);
        built.push_back(area);
    } else {
        // A series without points still has its legend entry.
        Attach(line, at.secondAxis);
        built.push_back(line);
    }
    return drawn;
}

void ChartCtrl::BuildReferenceLines() {
    const Ranges& r = m_ranges;
    for (size_t k = 0; k < m_data.m_referenceLines.size(); ++k) {
        const ChartReferenceLine& ref = m_data.m_referenceLines[k];
        if (!IsChartValue(ref.value)) continue;
        auto* line = new QLineSeries;
        const ChartAxisMap& mx = m_maps[kAxisX];
        const ChartAxisMap& my = m_maps[kAxisY];
        if (ref.vertical) {
            line->append(mx.ToQt(ref.value), my.ToQt(r.ymin));
            line->append(mx.ToQt(ref.value), my.ToQt(r.ymax));
        } else {
            line->append(mx.ToQt(r.xmin), my.ToQt(ref.value));
            line->append(mx.ToQt(r.xmax), my.ToQt(ref.value));
        }
        QPen pen(ChartColor(ref.color));
        pen.setWidthF(std::isfinite(ref.width) ? std::clamp(ref.width, 1.0, 20.0) : 1.0);
        pen.setStyle(PenStyleOf(ref.line));
        line->setPen(pen);
        m_referencePens[k] = pen;
        line->setName(QStrOf(ref.legend));
        Attach(line, false);
        if (ref.legend.empty()) HideFromLegend(line);
    }
}

void ChartCtrl::BuildAnchors() {
    // Invisible series on X and each Y axis: the value <-> pixel mapping.
    auto* anchor = new QLineSeries;
    Attach(anchor, false);
    HideFromLegend(anchor);
    m_anchor = anchor;
    if (m_y2Axis) {
        auto* anchor2 = new QLineSeries;
        Attach(anchor2, true);
        HideFromLegend(anchor2);
        m_anchor2 = anchor2;
    }
}

void ChartCtrl::BuildLegendAndMargins() {
    // The legend box is drawn over the chart (drawForeground); Qt's own
    // legend stays hidden, and the margins keep room for the box and the
    // right title.
    QChart* c = chart();
    c->legend()->hide();
    m_legend.clear();
    if (m_data.m_bLegend) {
        for (int s = 0; s < m_data.SeriesCount(); ++s) {
            const ChartSeries& d = m_data.Series(s);
            if (d.inLegend)
                m_legend.push_back({QStrOf(d.legend), {}, ChartColor(d.color), d.type, d.line, d.markerSize});
        }
        for (const ChartReferenceLine& r : m_data.m_referenceLines)
            if (!r.legend.empty())
                m_legend.push_back({QStrOf(r.legend), {}, ChartColor(r.color), ChartType::Lines, r.line, 0});
    }
    QMargins margins(6, 6, 10, 6);
    if (!m_y2Axis && !m_data.Title(kTitleRight).empty())
        margins.setRight(margins.right() + int(RightTitleSize().height()) + 10);
    // Half of the widest X label may stand past the plot's right end.
    const QFontMetricsF fm(m_labelFont);
    qreal widestX = 0;
    for (const GivenLabel& g : m_givenLabels[kAxisX])
        widestX = std::max(widestX, fm.horizontalAdvance(g.text));
    if (!m_y2Axis) margins.setRight(std::max(margins.right(), int(std::ceil(widestX / 2)) + 4));

    // A legend beside the plot must leave the plot most of the chart (and
    // room for its X labels): a wider one goes under it.
    m_legendPlace = m_data.m_legendPlace;
    WrapLegend(m_legendPlace);
    if (!m_legend.empty() && m_legendPlace == ChartLegendPlace::Right) {
        const qreal minPlot = std::max(qreal(width()) * kPlotShare, MinimumPlotWidth());
        const qreal besides = std::ceil(LegendBoxSize().width()) + 8;
        // Left of the plot: the Y labels, and the Y title beside them.
        qreal yRoom = 0;
        for (const GivenLabel& g : m_givenLabels[kAxisY])
            yRoom = std::max(yRoom, fm.horizontalAdvance(g.text));
        yRoom += kTickRoom + 12;
        if (!m_data.Title(kTitleLeft).empty()) yRoom += QFontMetricsF(m_titleFont).lineSpacing() * 2;
        yRoom = std::max<qreal>(yRoom, 60);
        if (qreal(width()) - margins.left() - margins.right() - besides - yRoom < minPlot) {
            m_legendPlace = ChartLegendPlace::Bottom;
            WrapLegend(m_legendPlace);
        }
    }
    if (!m_legend.empty() && m_legendPlace == ChartLegendPlace::Right)
        margins.setRight(margins.right() + int(std::ceil(LegendBoxSize().width())) + 8);
    if (!m_legend.empty() && m_legendPlace == ChartLegendPlace::Bottom)
        margins.setBottom(margins.bottom() + int(std::ceil(LegendBoxSize().height())) + 8);
    c->setMargins(margins);
}

// The width four of the widest X labels need side by side, a gap after
// each: thinning leaves a narrow plot the first, the last and a few between.
qreal ChartCtrl::MinimumPlotWidth() const {
    const QFontMetricsF fm(m_labelFont);
    qreal widest = 0;
    for (const GivenLabel& g : m_givenLabels[kAxisX])
        widest = std::max(widest, fm.horizontalAdvance(g.text));
    const qreal n = qreal(std::min<size_t>(m_givenLabels[kAxisX].size(), 4));
    return n * (widest + kLabelGap);
}

// ------------------------------------------------------------ axis labels

std::vector<ChartCtrl::GivenLabel>
ChartCtrl::GivenLabels(const std::vector<std::pair<double, std::string>>& labels, double min, double max) {
    std::vector<GivenLabel> out;
    const double room = (max - min) * 1e-9;
    for (const auto& [pos, text] : labels) {
        QString t = QStrOf(text).trimmed();
        if (t.isEmpty() || !(pos >= min - room && pos <= max + room)) continue;
        out.push_back({WithoutNegativeZero(t), pos});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const GivenLabel& a, const GivenLabel& b) { return a.value < b.value; });
    return out;
}

std::vector<ChartCtrl::GivenLabel> ChartCtrl::TickLabels(const QValueAxis* axis, const ChartAxisMap& map,
                                                         TickFormat format) {
    std::vector<GivenLabel> out;
    const double min = map.FromQt(axis->min()), max = map.FromQt(axis->max());
    if (!(max > min) || !std::isfinite(min) || !std::isfinite(max)) return out;
    const double span = max - min;
    std::vector<double> values;
    auto add = [&](double v) {
        // A tick a rounding error away from zero is zero.
        values.push_back(std::fabs(v) < span * 1e-9 ? 0.0 : v);
    };
    if (axis->tickType() == QValueAxis::TicksDynamic && axis->tickInterval() > 0) {
        const double step = axis->tickInterval() / map.scale;
        const double anchor = map.FromQt(axis->tickAnchor());
        const double first = anchor + std::ceil((min - anchor) / step - 1e-9) * step;
        for (int k = 0; k <= 200; ++k) {
            const double v = first + k * step;
            if (v > max + span * 1e-9) break;
            add(v);
        }
    } else {
        const int n = std::max(2, axis->tickCount());
        for (int k = 0; k < n; ++k)
            add(min + span * k / (n - 1));
    }
    const std::vector<std::string> texts = TickLabelTexts(values, format.digits, format.significant);
    for (size_t i = 0; i < values.size(); ++i)
        out.push_back({WithoutNegativeZero(QStrOf(texts[i])), values[i]});
    return out;
}

void ChartCtrl::SettleAxes() {
    const Ranges& r = m_ranges;
    const struct {
        QValueAxis* axis;
        int index;
        double min, max;
    } axes[] = {{m_xAxis, kAxisX, r.xmin, r.xmax},
                {m_yAxis, kAxisY, r.ymin, r.ymax},
                {m_y2Axis, kAxisY2, r.y2min, r.y2max}};
    for (const auto& a : axes) {
        if (!a.axis) continue;
        const ChartAxisMap& map = MapOf(a.index);
        const double lo = map.ToQt(a.min), hi = map.ToQt(a.max);
        if (a.axis->min() != lo || a.axis->max() != hi) a.axis->setRange(lo, hi);
        if (qobject_cast<QCategoryAxis*>(a.axis)) continue;
        // Qt counts a label for every tick of the range it holds: should it
        // hold another range than the one asked for, the step asked for
        // could mean billions of them.
        const double span = a.axis->max() - a.axis->min();
        if (a.axis->tickType() == QValueAxis::TicksDynamic &&
            !(a.axis->tickInterval() > 0 && std::isfinite(span) && span / a.axis->tickInterval() <= 100)) {
            a.axis->setTickType(QValueAxis::TicksFixed);
            a.axis->setTickCount(6);
        }
    }
}

QString WithoutNegativeZero(const QString& text) {
    // "-0", "-0.00", "-0.000e-3" and the like: a zero has no sign.
    if (!text.startsWith(QLatin1Char('-'))) return text;
    const qsizetype e = text.indexOf(QLatin1Char('e'), 1, Qt::CaseInsensitive);
    const QString mantissa = text.mid(1, e < 0 ? -1 : e - 1);
    bool digit = false;
    for (QChar ch : mantissa) {
        if (ch == QLatin1Char('0'))
            digit = true;
        else if (ch != QLatin1Char('.') && ch != QLatin1Char(',') && ch != QLatin1Char(' '))
            return text;
    }
    return digit ? text.mid(1) : text;
}

std::vector<ChartAxisLabel> ChartCtrl::LayOutAxisLabels(int axis) {
    std::vector<ChartAxisLabel> out;
    if (axis < 0 || axis > kAxisX) return out;
    const std::vector<GivenLabel>& given = m_givenLabels[size_t(axis)];
    if (given.empty()) return out;
    const QRectF plot = chart()->mapToScene(chart()->plotArea()).boundingRect();
    const QRectF whole = chart()->mapToScene(QRectF(QPointF(0, 0), chart()->size())).boundingRect();
    const QFontMetricsF fm(m_labelFont);
    QAbstractSeries* anchor = axis == kAxisY2 && m_anchor2 ? m_anchor2 : m_anchor;
    if (!anchor) return out;
    for (const GivenLabel& g : given) {
        const QSizeF size(fm.horizontalAdvance(g.text), fm.height());
        QRectF rect;
        if (axis == kAxisX) {
            const QPointF p = chart()->mapToScene(chart()->mapToPosition(
                QPointF(MapOf(kAxisX).ToQt(g.value), MapOf(kAxisY).ToQt(m_ranges.ymin)), anchor));
            rect = QRectF(QPointF(p.x() - size.width() / 2, plot.bottom() + kTickRoom), size);
            // A label at an end of the axis stays inside the chart.
            if (rect.left() < whole.left()) rect.moveLeft(whole.left());
            if (rect.right() > whole.right()) rect.moveRight(whole.right());
        } else {
            const double x = axis == kAxisY2 ? m_ranges.xmax : m_ranges.xmin;
            const QPointF p = chart()->mapToScene(
                chart()->mapToPosition(QPointF(MapOf(kAxisX).ToQt(x), MapOf(axis).ToQt(g.value)), anchor));
            const qreal left =
                axis == kAxisY2 ? plot.right() + kTickRoom : plot.left() - kTickRoom - size.width();
            rect = QRectF(QPointF(left, p.y() - size.height() / 2), size);
            if (rect.top() < whole.top()) rect.moveTop(whole.top());
            if (rect.bottom() > whole.bottom()) rect.moveBottom(whole.bottom());
        }
        out.push_back({g.text, g.value, rect});
    }
    return ThinLabels(std::move(out), axis == kAxisX);
}

std::vector<ChartAxisLabel> ThinLabels(std::vector<ChartAxisLabel> labels, bool horizontal) {
    std::vector<LabelExtent> extents;
    for (const ChartAxisLabel& l : labels)
        extents.push_back(horizontal ? LabelExtent{l.rect.left(), l.rect.right()}
                                     : LabelExtent{l.rect.top(), l.rect.bottom()});
    // Upright labels keep two pixels apart here: placed in the scene, they
    // are drawn on whole pixels of the view, which can take one of them.
    std::vector<ChartAxisLabel> kept;
    for (size_t i : ThinnedLabels(extents, horizontal ? ChartCtrl::kLabelGap : 2.0))
        kept.push_back(labels[i]);
    return kept;
}

bool LabelsOverlap(const QRectF& a, const QRectF& b, bool horizontal) {
    const qreal gap = horizontal ? ChartCtrl::kLabelGap : 1.0;
    if (horizontal) return a.right() + gap > b.left() && b.right() + gap > a.left();
    return a.bottom() + gap > b.top() && b.bottom() + gap > a.top();
}

std::vector<ChartAxisLabel> ChartCtrl::AxisLabelsDrawn(int axis) {
    EnsureBuilt();
    if (QGraphicsLayout* layout = chart()->layout()) layout->activate();
    std::vector<ChartAxisLabel> out = LayOutAxisLabels(axis);
    for (ChartAxisLabel& l : out)
        l.rect = mapFromScene(l.rect).boundingRect();
    return out;
}

QStringList ChartCtrl::AxisLabelsGiven(int axis) {
    EnsureBuilt();
    QStringList out;
    if (axis < 0 || axis > kAxisX) return out;
    for (const GivenLabel& g : m_givenLabels[size_t(axis)])
        out.append(g.text);
    return out;
}

void ChartCtrl::DrawAxisLabels(QPainter& p) {
    p.save();
    p.setFont(m_labelFont);
    for (int axis : {kAxisX, kAxisY, kAxisY2}) {
        QAbstractAxis* a = axis == kAxisX ? m_xAxis : axis == kAxisY ? m_yAxis : m_y2Axis;
        if (!a || !a->isVisible()) continue;
        p.setPen(QColor(Qt::black));
        const Qt::Alignment align = axis == kAxisX   ? (Qt::AlignHCenter | Qt::AlignTop)
                                    : axis == kAxisY ? (Qt::AlignRight | Qt::AlignVCenter)
                                                     : (Qt::AlignLeft | Qt::AlignVCenter);
        for (const ChartAxisLabel& l : LayOutAxisLabels(axis))
            p.drawText(l.rect, int(align.toInt()), l.text);
    }
    p.restore();
}

QString ChartCtrl::RightTitleText() const {
    QString t = QStrOf(m_data.Title(kTitleRight));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Length along the axis and height across it of the right title.
QSizeF ChartCtrl::RightTitleSize() const {
    const QFontMetricsF fm(m_titleFont);
    const QStringList lines = RightTitleText().split(QLatin1Char('\n'));
    qreal wide = 0;
    for (const QString& l : lines)
        wide = std::max(wide, fm.horizontalAdvance(l));
    return QSizeF(wide, qreal(lines.size()) * fm.lineSpacing());
}

// The box adds 24 for the swatch and 22 for the spaces and frame to its
// texts.  Beside the plot a text may take what the chart leaves once its
// axis is drawn (a wider one sends the box under the plot); under the plot
// or inside it, the width of the chart or the plot less the box's own.
qreal ChartCtrl::LegendTextRoom(ChartLegendPlace place) const {
    const qreal box = 24 + 22;
    const qreal across = place == ChartLegendPlace::Right || place == ChartLegendPlace::Bottom
                             ? qreal(width()) - 16
                             : chart()->plotArea().width() - 16;
    return std::max(60.0, across - box - (place == ChartLegendPlace::Right ? 14 : 0));
}

void ChartCtrl::WrapLegend(ChartLegendPlace place) {
    const QFont font = chart()->legend()->font();
    const qreal room = LegendTextRoom(place);
    for (LegendEntry& e : m_legend)
        e.lines = WrappedLines(e.label, font, room);
}

QSizeF ChartCtrl::LegendBoxSize() const {
    const QFontMetricsF fm(chart()->legend()->font());
    qreal wide = 0;
    qsizetype lines = 0;
    for (const LegendEntry& e : m_legend) {
        for (const QString& l : e.lines)
            wide = std::max(wide, fm.horizontalAdvance(l));
        lines += std::max<qsizetype>(1, e.lines.size());
    }
    return QSizeF(std::ceil(wide) + 24 + 22,
                  qreal(lines) * fm.lineSpacing() + qreal(m_legend.size()) * 4 + 12);
}

QRectF ChartCtrl::LegendFrame() const {
    if (m_legend.empty()) return {};
    const QRectF plot = chart()->mapToScene(chart()->plotArea()).boundingRect();
    const QRectF whole = chart()->mapToScene(QRectF(QPointF(0, 0), chart()->size())).boundingRect();
    const QSizeF box = LegendBoxSize();
    QPointF at;
    switch (m_legendPlace) {
    case ChartLegendPlace::InsideTopLeft:
        at = plot.topLeft() + QPointF(8, 8);
        break;
    case ChartLegendPlace::InsideTopRight:
        at = QPointF(plot.right() - box.width() - 8, plot.top() + 8);
        break;
    case ChartLegendPlace::Bottom:
        // Under the plot from its left end, moved left as far as a wide box needs.
        at = QPointF(std::max(whole.left() + 8, std::min(plot.left(), whole.right() - box.width() - 8)),
                     whole.bottom() - box.height() - 8);
        break;
    case ChartLegendPlace::Right:
        at = QPointF(whole.right() - box.width() - 10, plot.top());
        break;
    }
    return QRectF(at, box);
}

void ChartCtrl::DrawLegendAndRightTitle(QPainter& p) {
    const QRectF plot = chart()->mapToScene(chart()->plotArea()).boundingRect();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_data.HasSecondaryAxis() && !m_data.Title(kTitleRight).empty()) {
        // Read from top to bottom, as a right axis' title is.
        const QSizeF t = RightTitleSize();
        const auto vertical = chart()->axes(Qt::Vertical);
        p.setFont(m_titleFont);
        p.setPen(vertical.isEmpty() ? QColor(Qt::black) : vertical.front()->titleBrush().color());
        p.save();
        p.translate(plot.right() + 10 + t.height(), plot.center().y());
        p.rotate(90);
        p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), t.height()), Qt::AlignCenter,
                   RightTitleText());
        p.restore();
    }
    if (!m_legend.empty()) {
        const QRectF frame = LegendFrame();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(frame);
        const QFont font = chart()->legend()->font();
        const QFontMetricsF fm(font);
        p.setFont(font);
        qreal y = frame.top() + 6;
        for (const LegendEntry& e : m_legend) {
            // The swatch stands by the entry's first line.
            const qreal h = fm.lineSpacing() + 4;
            const QRectF swatch(frame.left() + 8, y + h / 2 - 5, 24, 10);
            switch (e.type) {
            case ChartType::Bars:
            case ChartType::Area:
                p.setPen(QPen(e.color.darker(160), 1));
                p.setBrush(e.color);
                p.drawRect(swatch.adjusted(6, 0, -6, 0));
                break;
            case ChartType::Points:
                p.setPen(Qt::NoPen);
                p.setBrush(e.color);
                p.drawEllipse(swatch.center(), 4, 4);
                break;
            case ChartType::Lines:
            case ChartType::Steps: {
                QPen pen(e.color, 2);
                pen.setStyle(PenStyleOf(e.line));
                p.setPen(pen);
                p.drawLine(QPointF(swatch.left(), swatch.center().y()),
                           QPointF(swatch.right(), swatch.center().y()));
                if (e.markerSize > 0) {
                    p.setBrush(e.color);
                    p.drawEllipse(swatch.center(), 3, 3);
                }
                break;
            }
            }
            p.setPen(Qt::black);
            const QStringList lines = e.lines.isEmpty() ? QStringList{QString()} : e.lines;
            const qreal textLeft = swatch.right() + 8;
            for (qsizetype k = 0; k < lines.size(); ++k) {
                const qreal top = y + 2 + qreal(k) * fm.lineSpacing();
                p.drawText(QRectF(textLeft, top, frame.right() - textLeft, fm.lineSpacing()),
                           Qt::AlignLeft | Qt::AlignVCenter, lines[k]);
            }
            y += qreal(lines.size()) * fm.lineSpacing() + 4;
        }
    }
    p.restore();
}

// ------------------------------------------------------------ what is shown

QString ChartCtrl::TitleShown(int pos) {
    EnsureBuilt();
    const auto axes = chart()->axes();
    auto axisAt = [&](Qt::Alignment a) -> QAbstractAxis* {
        for (QAbstractAxis* x : axes)
            if (x->alignment() == a) return x;
        return nullptr;
    };
    switch (pos & 3) {
    case kTitleTop:
        return chart()->title();
    case kTitleBottom:
        return axisAt(Qt::AlignBottom) ? axisAt(Qt::AlignBottom)->titleText() : QString();
    case kTitleLeft:
        return axisAt(Qt::AlignLeft) ? axisAt(Qt::AlignLeft)->titleText() : QString();
    default:
        return axisAt(Qt::AlignRight) ? axisAt(Qt::AlignRight)->titleText() : RightTitleText();
    }
}

QColor ChartCtrl::SeriesColorShown(int series) {
    EnsureBuilt();
    if (series < 0 || series >= int(m_built.size()) || m_built[size_t(series)].empty()) return {};
    QAbstractSeries* s = m_built[size_t(series)].front();
    if (auto* l = qobject_cast<QLineSeries*>(s)) return l->pen().color();
    if (auto* a = qobject_cast<QAreaSeries*>(s)) return a->color();
    if (auto* p = qobject_cast<QScatterSeries*>(s)) return p->color();
    return {};
}

qsizetype ChartCtrl::DrawnPointCount(int series) {
    EnsureBuilt();
    if (series < 0 || series >= int(m_drawnPoints.size())) return 0;
    return m_drawnPoints[size_t(series)];
}

std::vector<QPointF> ChartCtrl::MarkerPixels(int series) {
    EnsureBuilt();
    if (QGraphicsLayout* layout = chart()->layout()) layout->activate();
    std::vector<QPointF> out;
    if (series < 0 || series >= int(m_markers.size()) || !m_markers[size_t(series)]) return out;
    for (const QPointF& c : m_markers[size_t(series)]->Centres())
        out.push_back(mapFromScene(chart()->mapToScene(c)));
    return out;
}

QPen ChartCtrl::ReferenceLinePen(int line) {
    EnsureBuilt();
    if (line < 0 || line >= int(m_referencePens.size())) return {};
    return m_referencePens[size_t(line)];
}

QStringList ChartCtrl::LegendShown() {
    EnsureBuilt();
    QStringList out;
    for (const LegendEntry& e : m_legend)
        out.append(e.label);
    return out;
}

QList<QStringList> ChartCtrl::LegendLinesShown() {
    EnsureBuilt();
    QList<QStringList> out;
    for (const LegendEntry& e : m_legend)
        out.append(e.lines);
    return out;
}

QRectF ChartCtrl::LegendRect() {
    EnsureBuilt();
    if (QGraphicsLayout* layout = chart()->layout()) layout->activate();
    const QRectF frame = LegendFrame();
    return frame.isEmpty() ? QRectF() : mapFromScene(frame).boundingRect();
}

QStringList ChartCtrl::TitleLinesShown() {
    EnsureBuilt();
    return m_topTitleLines;
}

// Labels beyond the axis' ends are kept by the axis but not drawn.
static bool OnAxis(const QCategoryAxis* cat, double v) {
    const double room = (cat->max() - cat->min()) * 1e-9;
    return v >= cat->min() - room && v <= cat->max() + room;
}

QStringList ChartCtrl::XLabelsShown() {
    EnsureBuilt();
    QStringList out;
    for (QAbstractAxis* a : chart()->axes(Qt::Horizontal))
        if (auto* cat = qobject_cast<QCategoryAxis*>(a))
            for (QString t : cat->categoriesLabels())
                if (OnAxis(cat, cat->endValue(t))) out.append(t.remove(QChar(0x200B)));
    return out;
}

std::vector<double> ChartCtrl::XLabelPositions() {
    EnsureBuilt();
    std::vector<double> out;
    for (QAbstractAxis* a : chart()->axes(Qt::Horizontal))
        if (auto* cat = qobject_cast<QCategoryAxis*>(a))
            for (const QString& l : cat->categoriesLabels())
                if (OnAxis(cat, cat->endValue(l))) out.push_back(MapOf(kAxisX).FromQt(cat->endValue(l)));
    return out;
}

void ChartCtrl::YAxisShown(double& min, double& max, double& interval, QString& format) {
    EnsureBuilt();
    for (QAbstractAxis* a : chart()->axes(Qt::Vertical))
        if (a->alignment() == Qt::AlignLeft)
            if (auto* v = qobject_cast<QValueAxis*>(a)) {
                const ChartAxisMap& map = MapOf(kAxisY);
                min = map.FromQt(v->min());
                max = map.FromQt(v->max());
                interval = v->tickType() == QValueAxis::TicksDynamic ? v->tickInterval() / map.scale : 0.0;
                format = v->labelFormat();
                return;
            }
}

// ------------------------------------------------------------ mapping

QPointF ChartCtrl::MapToPixel(double x, double y, int axis) {
    EnsureBuilt();
    const bool second = axis == kAxisY2 && m_anchor2;
    QAbstractSeries* a = second ? m_anchor2 : m_anchor;
    const QPointF p =
        chart()->mapToPosition(QPointF(MapOf(kAxisX).ToQt(x), MapOf(second ? kAxisY2 : kAxisY).ToQt(y)), a);
    return mapFromScene(chart()->mapToScene(p));
}

QPointF ChartCtrl::MapToValue(QPointF pixel, int axis) {
    EnsureBuilt();
    const bool second = axis == kAxisY2 && m_anchor2;
    QAbstractSeries* a = second ? m_anchor2 : m_anchor;
    const QPointF u = chart()->mapToValue(chart()->mapFromScene(mapToScene(pixel.toPoint())), a);
    return QPointF(MapOf(kAxisX).FromQt(u.x()), MapOf(second ? kAxisY2 : kAxisY).FromQt(u.y()));
}

QRectF ChartCtrl::PlotArea() {
    EnsureBuilt();
    const QRectF r = chart()->plotArea();
    return QRectF(mapFromScene(chart()->mapToScene(r.topLeft())), r.size());
}

// ------------------------------------------------------------ painting

void ChartCtrl::paintEvent(QPaintEvent* e) {
    EnsureBuilt();
    QChartView::paintEvent(e);
    emit Painted();
}

void ChartCtrl::resizeEvent(QResizeEvent* e) {
    QChartView::resizeEvent(e);
    // Lines reduced to the old width are reduced again for the new one, and
    // the legend's place and the margins follow the width: rebuilt now, so
    // that no paint lays the chart out anew while it draws.
    if (SizeChanged()) Refresh();
}

void ChartCtrl::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    DrawAxisLabels(*painter);
    DrawLegendAndRightTitle(*painter);
    if (!m_overlay) return;
    painter->save();
    painter->setClipRect(chart()->mapToScene(chart()->plotArea()).boundingRect());
    painter->setRenderHint(QPainter::Antialiasing);
    m_overlay(*painter, *this);
    painter->restore();
}

QImage ChartCtrl::RenderImage(QSize size, qreal pixelRatio) {
    if (size.isEmpty()) size = this->size();
    const QSize old = this->size();
    resize(size);
    EnsureBuilt();
    QImage img(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(pixelRatio);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The widget's own paint, so the drawing layer is in the picture too.
        QWidget::render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    resize(old);
    return img;
}

void ChartCtrl::RenderTo(QPainter& painter, const QRectF& target) {
    if (target.isEmpty()) return;
    EnsureBuilt();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / std::max(1, width()), target.height() / std::max(1, height()));
    QWidget::render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
}

} // namespace kv
