// The distribution-function differences plot and the P-P plot of ten models
// on 100,000 values: the numbers computed (the models' cached measures are
// kept after the first pass, as the dialogs keep them), the chart built from
// them, and both drawn into an image the size of a chart window.  Run with
// QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <random>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/DistributionComparisons.h"
#include "fitting/ModelComparisons.h"
#include "output/ui/ChartCtrl.h"

using namespace kv;

namespace {

struct Setup {
    uCSample sample;
    std::vector<std::unique_ptr<uCModel>> owned;
    std::vector<uCModel*> models;
};

Setup& Data() {
    static Setup s = [] {
        std::mt19937_64 gen(11);
        std::gamma_distribution<double> g(2.5, 1.6);
        std::vector<double> v(100000);
        for (double& x : v)
            x = 1.0 + g(gen);
        Setup out{uCSample(v.data(), int(v.size())), {}, {}};
        out.sample.m_bContinuous = 1;
        const std::pair<int, std::vector<double>> specs[] = {
            {FamilyCode::Normal, {5.0, 2.5}},       {FamilyCode::Normal, {5.2, 2.6}},
            {FamilyCode::Gamma, {1.0, 1.6, 2.5}},   {FamilyCode::Gamma, {0.9, 1.5, 2.7}},
            {FamilyCode::Weibull, {0.5, 5.5, 1.7}}, {FamilyCode::Weibull, {1.0, 4.5, 1.9}},
            {FamilyCode::Logistic, {5.0, 1.7}},     {FamilyCode::Logistic, {4.8, 1.5}},
            {FamilyCode::Pareto, {1.0, 1.5}},       {FamilyCode::Cauchy, {4.5, 1.2}},
        };
        for (const auto& [code, params] : specs) {
            auto m = CreateModel(code);
            int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
            double p[kMaxParameters] = {};
            for (size_t i = 0; i < params.size(); ++i)
                p[i] = params[i];
            m->SetParameters(st, p);
            m->SetNumber(int(out.models.size()) + 1);
            out.models.push_back(m.get());
            out.owned.push_back(std::move(m));
        }
        return out;
    }();
    return s;
}

void Paint(ChartCtrl& chart, QImage& image) {
    QPainter p(&image);
    chart.render(&p);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
}

// Computation only: F of ten models at 100,000 distinct values less the empirical probability.
void BM_DifferencesCompute(benchmark::State& state) {
    Setup& s = Data();
    for (auto _ : state) {
        const DFDifferences d = ComputeDFDifferences(s.models, s.sample, EmpiricalRule::Upper);
        benchmark::DoNotOptimize(d.diff.data());
    }
}
BENCHMARK(BM_DifferencesCompute)->Unit(benchmark::kMillisecond);

// What one Apply of the differences plot costs: computed, built and drawn.
void BM_DifferencesPlot(benchmark::State& state) {
    Setup& s = Data();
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
    Setup& s = Data();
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
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
