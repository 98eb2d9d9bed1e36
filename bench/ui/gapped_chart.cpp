// A chart of a staircase over whole numbers: one horizontal segment per
// step, a hidden point between steps (the distribution function of a model
// or of whole-number data, each step at its own level), in a chart control
// the size of a chart window, at 500 to 1,000,000 steps: built, shown,
// painted once and closed; the close alone; a resize and the paint after it.
// Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

#include "bench/ui/QtBenchMain.h"
#include "output/ui/ChartCtrl.h"

using namespace kv;

namespace {

// n steps from 0 to n, rising from 0 to 1.
ChartData Staircase(int n) {
    ChartData d;
    d.OpenXYData(1, 3 * n);
    d.SetSeriesLegend(0, "Distribution function");
    d.SetSeriesColor(0, ChartRgb(0, 0, 255));
    for (int j = 0; j < n; ++j) {
        const double v = double(j + 1) / double(n);
        d.SetXValue(0, 3 * j, j);
        d.SetValue(0, 3 * j, v);
        d.SetXValue(0, 3 * j + 1, j + 1);
        d.SetValue(0, 3 * j + 1, v);
        d.SetXValue(0, 3 * j + 2, kChartHidden);
        d.SetValue(0, 3 * j + 2, kChartHidden);
    }
    d.m_bLegend = true;
    d.SetTitle(kTitleTop, "Distribution-Function Plot");
    return d;
}

void Paint(ChartCtrl& chart, QImage& image) {
    QPainter p(&image);
    chart.render(&p);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
}

// Built, shown, painted once and closed, as a window the user opens and closes.
void BM_StaircaseOpenClose(benchmark::State& state) {
    const ChartData data = Staircase(int(state.range(0)));
    QImage image(720, 560, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto chart = std::make_unique<ChartCtrl>();
        chart->resize(720, 560);
        chart->SetData(data);
        chart->show();
        Paint(*chart, image);
        chart.reset();
    }
}
BENCHMARK(BM_StaircaseOpenClose)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The close alone: a shown chart destroyed.
void BM_StaircaseClose(benchmark::State& state) {
    const ChartData data = Staircase(int(state.range(0)));
    QImage image(720, 560, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        auto chart = std::make_unique<ChartCtrl>();
        chart->resize(720, 560);
        chart->SetData(data);
        chart->show();
        Paint(*chart, image);
        state.ResumeTiming();
        chart.reset();
    }
}
BENCHMARK(BM_StaircaseClose)->Arg(500)->Arg(2000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Resized to another width and painted again (the lines are reduced anew).
void BM_StaircaseResize(benchmark::State& state) {
    ChartCtrl chart;
    chart.resize(720, 560);
    chart.SetData(Staircase(int(state.range(0))));
    chart.show();
    QImage image(720, 560, QImage::Format_ARGB32_Premultiplied);
    Paint(chart, image);
    int w = 720;
    for (auto _ : state) {
        w = w == 720 ? 700 : 720;
        chart.resize(w, 560);
        Paint(chart, image);
    }
}
BENCHMARK(BM_StaircaseResize)->Arg(500)->Arg(2000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
