// Drawing charts: a step function of 300,000 points (an empirical
// distribution function of a large sample) and a histogram of 100 bars with
// two density curves, each built from its data and painted into an image the
// size of a chart window.  Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "bench/ui/QtBenchMain.h"
#include "output/ui/ChartCtrl.h"

using namespace kv;

namespace {

ChartSeries StepFunction(size_t n) {
    ChartSeries s;
    s.type = ChartType::Steps;
    s.legend = "Sample";
    s.color = ChartRgb(0, 0, 255);
    s.x.resize(n);
    s.y.resize(n);
    double x = 0;
    uint32_t seed = 2024;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        x += -std::log((seed >> 8) / 16777216.0 + 1e-9); // exponential spacings
        s.x[i] = x;
        s.y[i] = double(i + 1) / double(n);
    }
    return s;
}

ChartData HistogramWithDensities() {
    ChartData d;
    ChartSeries bars;
    bars.type = ChartType::Bars;
    bars.legend = "Sample";
    bars.color = ChartRgb(0, 0, 255);
    for (int i = 0; i < 100; ++i) {
        const double x = -4 + (i + 0.5) * 0.08;
        bars.x.push_back(x);
        bars.y.push_back(std::exp(-x * x / 2) / std::sqrt(2 * M_PI) * (1 + 0.1 * std::sin(i * 7.1)));
    }
    d.AddSeries(bars);
    for (int m = 0; m < 2; ++m) {
        ChartSeries c;
        c.legend = m == 0 ? "1 - Normal" : "2 - Logistic";
        c.color = m == 0 ? ChartRgb(255, 0, 0) : ChartRgb(0, 160, 0);
        for (int i = 0; i <= 400; ++i) {
            const double x = -4 + i * 0.02;
            c.x.push_back(x);
            c.y.push_back(m == 0 ? std::exp(-x * x / 2) / std::sqrt(2 * M_PI)
                                 : std::exp(-x / 0.55) / (0.55 * std::pow(1 + std::exp(-x / 0.55), 2)));
        }
        d.AddSeries(c);
    }
    d.m_barWidth = 1.0;
    d.m_bLegend = true;
    d.SetTitle(kTitleTop, "Density-Histogram Plot");
    d.SetTitle(kTitleBottom, "Interval Midpoint");
    d.SetTitle(kTitleLeft, "Density");
    return d;
}

// Builds the chart from its data and paints it once.
void Draw(benchmark::State& state, ChartCtrl& chart, QImage& image) {
    for (auto _ : state) {
        chart.Refresh();
        QPainter p(&image);
        chart.render(&p);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

static void BM_StepFunction300k(benchmark::State& state) {
    ChartCtrl chart;
    chart.resize(720, 560);
    chart.Data().AddSeries(StepFunction(size_t(state.range(0))));
    chart.Data().SetTitle(kTitleTop, "Distribution Function Plot");
    QImage image(720, 560, QImage::Format_ARGB32_Premultiplied);
    Draw(state, chart, image);
    state.counters["drawn_points"] = double(chart.DrawnPointCount(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepFunction300k)->Arg(300000)->Unit(benchmark::kMillisecond);

// The same step function drawn as it is, without reduction to pixel columns:
// what the reduction saves (one run of 600,000 vertices handed to Qt).
static void BM_StepFunction300kUnreduced(benchmark::State& state) {
    QImage image(720, 560, QImage::Format_ARGB32_Premultiplied);
    const ChartSeries s = StepFunction(300000);
    const auto runs = ChartRuns(s.x, s.y, true);
    for (auto _ : state) {
        QPainter p(&image);
        QPolygonF poly;
        poly.reserve(qsizetype(runs[0].size()));
        const double sx = 700 / runs[0].back().x;
        for (const ChartPoint& pt : runs[0])
            poly.append(QPointF(10 + pt.x * sx, 550 - pt.y * 540));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::blue, 1.5));
        p.drawPolyline(poly);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_StepFunction300kUnreduced)->Unit(benchmark::kMillisecond);

static void BM_Histogram100BarsTwoDensities(benchmark::State& state) {
    ChartCtrl chart;
    chart.resize(720, 560);
    chart.SetData(HistogramWithDensities());
    QImage image(720, 560, QImage::Format_ARGB32_Premultiplied);
    Draw(state, chart, image);
}
BENCHMARK(BM_Histogram100BarsTwoDensities)->Unit(benchmark::kMillisecond);

// Building alone (data to Qt series), without painting.
static void BM_StepFunction300kBuildOnly(benchmark::State& state) {
    ChartCtrl chart;
    chart.resize(720, 560);
    chart.Data().AddSeries(StepFunction(300000));
    for (auto _ : state)
        chart.Refresh();
}
BENCHMARK(BM_StepFunction300kBuildOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
