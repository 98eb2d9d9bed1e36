// What a chart costs is what its window shows: a line of any number of gaps
// hands Qt a few series and draws the same picture as one series per run;
// an idle chart or box-plot window does not paint again; a box-plot window
// leaves no status text behind once its picture is built.

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/EngineContext.h"
#include "output/BoxPlot.h"
#include "output/ui/BoxPlotCanvas.h"
#include "output/ui/BoxPlotWindow.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "platform/HelpTopic.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using kv::uitest::DifferentPixels;

namespace {

// A chart window's layout descriptor and template, as the chart-window tests use.
constexpr int kChartLayoutId = 41000;
constexpr int kChartTemplate = 390;

// A staircase of n steps from 0 to n, rising from 0 to 1 as a distribution
// function does (or, given a period, climbing to 1 in that many steps and
// falling back), each step a segment followed by a hidden point.
ChartSeries Staircase(int n, int period = 0) {
    ChartSeries s;
    s.legend = "steps";
    s.color = ChartRgb(0, 0, 255);
    for (int j = 0; j < n; ++j) {
        const double v = period > 0 ? double(j % period + 1) / period : double(j + 1) / double(n);
        s.x.insert(s.x.end(), {double(j), double(j + 1), kChartHidden});
        s.y.insert(s.y.end(), {v, v, kChartHidden});
    }
    return s;
}

ChartData StaircaseChart(int n, int period = 0) {
    ChartData d;
    d.AddSeries(Staircase(n, period));
    d.Axis(kAxisX) = ChartAxis{true, 0, double(n), double(n) / 5, 0, {}, true, {}};
    d.Axis(kAxisY) = ChartAxis{true, 0, 1, 0.2, 1, {}, true, {}};
    d.m_bLegend = true;
    return d;
}

// The same staircase as one series per step.
ChartData StepsOneSeriesEach(int n, int period = 0) {
    ChartData d = StaircaseChart(n, period);
    const ChartSeries whole = d.Series(0);
    d.Series(0).y.assign(2, kChartHidden);
    d.Series(0).x.assign(2, kChartHidden);
    for (int j = 0; j < n; ++j) {
        ChartSeries s = whole;
        s.inLegend = false;
        s.x.assign(whole.x.begin() + 3 * j, whole.x.begin() + 3 * j + 2);
        s.y.assign(whole.y.begin() + 3 * j, whole.y.begin() + 3 * j + 2);
        d.AddSeries(std::move(s));
    }
    return d;
}

// Blue pixels: those the staircase is drawn with.
int BluePixels(const QImage& a) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qBlue(a.pixel(x, y)) > 160 && qRed(a.pixel(x, y)) < 120) ++n;
    return n;
}

// Records the status texts set and cleared.
class StatusLog : public StatusTextSink {
public:
    QStringList log;
    void SetStatusText(StringId id) override { log << QString::number(id.value); }
    void ClearStatusText() override { log << QStringLiteral("clear"); }
};

class BoxWindow : public CBoxPlotWindow {
public:
    static constexpr int kDialogId = 625;
    explicit BoxWindow(QWidget* parent)
        : CBoxPlotWindow(parent, kDialogId, QStringLiteral("Box Plot"), HelpTopic::BoxPlot) {}

protected:
    void DoDataExchange(CDataExchange& dx) override {
        dx.Show(IDC_CHART, BuildBoxPlotPicture({1, 2, 3, 5, 7, 8, 10}, 0, 10, true));
    }
};

} // namespace

class TestChartCost : public QObject {
    Q_OBJECT

private slots:
    // A mass chart as its builder hands it over for 5.5 million values: a
    // bar for the ends and the largest of each of 16384 columns, far
    // narrower than a pixel.  Qt is handed one outline along the highest
    // bar of each pixel column, which comes down to the axis only where no
    // bar stands (at the ends here), and reaches the largest bar; before,
    // the outline went down to the axis in every column, and Qt's painter
    // spent a tenth of a second of processor time on its thousands of
    // spikes at each paint and resize.
    void subPixelBarsDrawOneOutlineLargeMagnitudes() {
        ChartData d;
        ChartSeries s;
        s.type = ChartType::Bars;
        s.legend = "1 - Negative Binomial";
        s.color = ChartRgb(255, 0, 0);
        const double values = 5477731, per = std::ceil(values / 16384);
        double largest = 0;
        for (double k = 0; k < values; k += per)
            for (const double x : {k, k + per / 3, std::min(k + per - 1, values - 1)}) {
                const double z = (x - 2.9e6) / 6.5e5;
                s.x.push_back(x);
                s.y.push_back(std::exp(-z * z / 2) * 6e-7);
                largest = std::max(largest, s.y.back());
            }
        d.AddSeries(std::move(s));
        d.Axis(kAxisX) = ChartAxis{true, 0, values, values / 5, 0, {}, true, {}};
        d.Axis(kAxisY) = ChartAxis{true, 0, 6e-7, 1e-7, 7, {}, true, {}};
        ChartCtrl chart;
        chart.resize(720, 560);
        chart.SetData(std::move(d));
        for (const int width : {720, 660}) {
            chart.resize(width, 560);
            chart.Refresh();
            QAreaSeries* area = nullptr;
            for (QAbstractSeries* q : chart.chart()->series())
                if (auto* a = qobject_cast<QAreaSeries*>(q)) area = a;
            QVERIFY(area);
            const QList<QPointF> outline = area->upperSeries()->points();
            QVERIFY2(outline.size() <= 4 * width, qPrintable(QString::number(outline.size())));
            qsizetype onAxis = 0;
            double top = 0;
            for (qsizetype i = 2; i + 2 < outline.size(); ++i) {
                onAxis += outline[i].y() == 0.0;
                top = std::max(top, outline[i].y());
            }
            QCOMPARE(onAxis, qsizetype(0));
            QCOMPARE(top, largest * 1e7); // the Y axis is drawn in units of 1e-7
            QCOMPARE(chart.SeriesColorShown(0), QColor(255, 0, 0));
        }
    }

    // The Qt series a staircase is handed over in do not grow with its
    // steps, nor do the points drawn beyond a few to a pixel column.
    void gapsDoNotMultiplySeries() {
        ChartCtrl chart;
        chart.resize(720, 560);
        qsizetype series[2] = {0, 0};
        const int steps[2] = {500, 50000};
        for (int k = 0; k < 2; ++k) {
            chart.SetData(StaircaseChart(steps[k]));
            chart.Refresh();
            series[k] = chart.chart()->series().size();
            QVERIFY2(chart.DrawnPointCount(0) <= 8 * 720,
                     qPrintable(QString::number(chart.DrawnPointCount(0))));
            QCOMPARE(chart.SeriesColorShown(0), QColor(0, 0, 255));
            QCOMPARE(chart.LegendShown(), QStringList{QStringLiteral("steps")});
        }
        QCOMPARE(series[1], series[0]);
        QVERIFY2(series[0] <= 3, qPrintable(QString::number(series[0])));
    }

    // The picture of a line with gaps is the one its runs draw as series of
    // their own: steps wider than a pixel column as they are, and steps
    // crowded into a column merged to what the column shows; after a resize
    // too, where the control reduces what it kept rather than the data.
    void gapsDrawTheSamePicture_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("shownFirstAt");
        QTest::newRow("wide steps") << 40 << 0 << 640 << 0;
        QTest::newRow("crowded steps") << 600 << 0 << 260 << 0;
        QTest::newRow("crowded sawtooth") << 600 << 9 << 260 << 0;
        QTest::newRow("crowded sawtooth, narrowed") << 600 << 9 << 233 << 400;
        QTest::newRow("crowded steps, widened") << 600 << 0 << 347 << 260;
    }
    void gapsDrawTheSamePicture() {
        QFETCH(int, steps);
        QFETCH(int, period);
        QFETCH(int, width);
        QFETCH(int, shownFirstAt);
        const QSize size(width, 300);
        ChartCtrl gapped, separate;
        gapped.resize(size);
        separate.resize(size);
        gapped.SetData(StaircaseChart(steps, period));
        separate.SetData(StepsOneSeriesEach(steps, period));
        if (shownFirstAt > 0) gapped.RenderImage(QSize(shownFirstAt, 300));
        const QImage a = gapped.RenderImage(size);
        const QImage b = separate.RenderImage(size);
        const int drawn = BluePixels(b);
        QVERIFY(drawn > width / 2);
        QCOMPARE(BluePixels(a) > drawn * 9 / 10, true);
        const int differ = DifferentPixels(a, b);
        QVERIFY2(differ <= drawn / 50, qPrintable(QStringLiteral("%1 of %2").arg(differ).arg(drawn)));
    }

    // A resize reduces what the control kept of the data once, never the
    // data again: data changed behind the control's back (as the program
    // never does) leaves the resized picture the one of the data it was given.
    void resizeDoesNotReadTheDataAgain() {
        ChartCtrl chart, fresh;
        chart.resize(420, 300);
        chart.SetData(StaircaseChart(3000, 11));
        fresh.SetData(StaircaseChart(3000, 11));
        chart.RenderImage(QSize(420, 300));
        auto& behind = const_cast<ChartData&>(std::as_const(chart).Data());
        for (double& y : behind.Series(0).y)
            if (IsChartValue(y)) y = 0.5;
        const QSize narrower(380, 300);
        const QImage a = chart.RenderImage(narrower);
        const QImage b = fresh.RenderImage(narrower);
        const int drawn = BluePixels(b);
        QVERIFY(drawn > 380);
        const int differ = DifferentPixels(a, b);
        QVERIFY2(differ <= drawn / 50, qPrintable(QStringLiteral("%1 of %2").arg(differ).arg(drawn)));
    }

    // The chart window hands its data on to its chart: one copy, the one
    // given (its values are not copied on the way).
    void chartWindowKeepsOneCopy() {
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg window;
        window.m_nSpecId = kChartLayoutId;
        QVERIFY(window.Create(kChartTemplate, &owner));
        ChartData data = StaircaseChart(1000);
        const double* values = data.Series(0).y.data();
        window.Show(std::move(data));
        QCOMPARE(window.Data().Series(0).y.data(), values);
        QCOMPARE(window.Chart()->DrawnPointCount(0) > 0, true);
    }

    // Shown and left alone, a chart window or a box-plot canvas paints once
    // or twice (the window system's first exposures), not again and again.
    void idleWindowsDoNotRepaint_data() {
        QTest::addColumn<bool>("boxPlot");
        QTest::newRow("chart window") << false;
        QTest::newRow("box plot") << true;
    }
    void idleWindowsDoNotRepaint() {
        QFETCH(bool, boxPlot);
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg window;
        BoxPlotCanvas canvas;
        ChartCtrl* shown = &canvas;
        if (boxPlot) {
            canvas.SetPicture(BuildBoxPlotPicture({1, 2, 3, 5, 7, 8, 10}, 0, 10, true));
            canvas.resize(640, 480);
            canvas.show();
        } else {
            window.m_nSpecId = kChartLayoutId;
            QVERIFY(window.Create(kChartTemplate, &owner));
            window.Show(StaircaseChart(5000));
            window.show();
            shown = window.Chart();
        }
        int paints = 0;
        connect(shown, &ChartCtrl::Painted, this, [&] { ++paints; });
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTRY_VERIFY(paints > 0);
        paints = 0;
        QTest::qWait(1000);
        QVERIFY2(paints <= 2, qPrintable(QString::number(paints)));
    }

    // "Formatting..." set while the picture is made is cleared once the
    // box-plot window has its picture, while the window is still open.
    void boxPlotWindowClearsTheStatusText() {
        StatusLog status;
        SetStatusTextSink(&status);
        ScriptedUiServices ui;
        QStringList whileOpen;
        ui.QueueModal([&](QDialog*) {
            whileOpen = status.log;
            return IDOK;
        });
        GetStatusTextSink().SetStatusText(StringId{56023});
        BoxWindow window(nullptr);
        window.DoModal();
        SetStatusTextSink(nullptr);
        QCOMPARE(whileOpen, (QStringList{QStringLiteral("56023"), QStringLiteral("clear")}));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestChartCost t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_chartcost.moc"
