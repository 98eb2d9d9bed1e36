// The distribution-function differences plot and the P-P plot of ten models
// on 100,000 values: the numbers computed (the models' cached measures are
// kept after the first pass, as the dialogs keep them), the chart built from
// them, and both drawn into an image the size of a chart window.  Run with
// QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/ComparisonBenchData.h"
#include "bench/ui/QtBenchMain.h"
#include "fitting/DistributionComparisons.h"
#include "fitting/ModelComparisons.h"
#include "output/ui/ChartCtrl.h"

using namespace kv;

namespace {

void Paint(ChartCtrl& chart, QImage& image) {
    QPainter p(&image);
    chart.render(&p);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
}

// Computation only: F of ten models at 100,000 distinct values less the empirical probability.
void BM_DifferencesCompute(benchmark::State& state) {
    bench::ComparisonBenchData& s = bench::TenModelsOn100k();
    for (auto _ : state) {
        const DFDifferences d = ComputeDFDifferences(s.models, s.sample, EmpiricalRule::Upper);
        benchmark::DoNotOptimize(d.diff.data());
    }
}
BENCHMARK(BM_DifferencesCompute)->Unit(benchmark::kMillisecond);

// What one Apply of the differences plot costs: computed, built and drawn.
void BM_DifferencesPlot(benchmark::State& state) {
    bench::ComparisonBenchData& s = bench::TenModelsOn100k();
    const ChartTexts texts = DefaultChartTexts(kDFDifferencesLayout);
    ChartCtrl chart;
    chart.resize(720, 560);
    QImage image(720, 560, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const DFDifferences d = ComputeDFDifferences(s.models, s.sample, EmpiricalRule::Upper);
        chart.SetData(BuildDFDifferencesPlot(d, true, texts));
        Paint(chart, image);
    }
}
BENCHMARK(BM_DifferencesPlot)->Unit(benchmark::kMillisecond);

// The same for the P-P plot.
void BM_PPPlot(benchmark::State& state) {
    bench::ComparisonBenchData& s = bench::TenModelsOn100k();
    const ChartTexts texts = DefaultChartTexts(kPPPlotLayout);
    ChartCtrl chart;
    chart.resize(720, 560);
    QImage image(720, 560, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const ProbabilityPoints pts = ProbabilityPlotPoints(s.sample);
        const ProbabilityPlotRows rows = ComputePPRows(s.models, s.sample, pts);
        chart.SetData(BuildPPPlot(pts, rows, texts));
        Paint(chart, image);
    }
}
BENCHMARK(BM_PPPlot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kv::bench::RunWindowBenchmarks(argc, argv);
}
