// Histogram comparisons at their largest: the Apply's buffers (proportions,
// ten models' probabilities of 100 intervals, absolute errors) on 100,000
// values, the density-histogram input (ten 999-step curves), and what one
// repaint of the density-histogram window does at a 7,974-pixel strip: each
// model's curve recomputed at 7,974 steps and turned into clipped polylines.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "core/DensityCurves.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ModelHistogramComparisons.h"
#include "tests/support/ReportTestKit.h"

namespace {

using namespace kv;

struct Fixture {
    std::unique_ptr<uCSample> sample;
    std::vector<std::unique_ptr<uCModel>> models;
    std::vector<const uCModel*> pointers;
    HistogramGrid grid{0.0, 0.2, 100};

    Fixture() {
        std::mt19937_64 gen(20261215u);
        std::gamma_distribution<double> d(2.5, 2.0);
        std::vector<double> v(100000);
        for (double& x : v)
            x = d(gen);
        sample = std::make_unique<uCSample>(v.data(), int(v.size()));
        sample->m_bContinuous = 1;
        // Ten models, among them a gamma of shape below 1 (an infinite density at 0).
        const struct {
            int code;
            std::vector<double> p;
        } specs[] = {
            {FamilyCode::Gamma, {0.0, 2.0, 2.5}},  {FamilyCode::Gamma, {0.0, 6.0, 0.8}},
            {FamilyCode::Exponential, {0.0, 5.0}}, {FamilyCode::Weibull, {0.0, 5.6, 1.7}},
            {FamilyCode::Normal, {5.0, 3.2}},      {FamilyCode::Gamma, {0.5, 1.8, 2.5}},
            {FamilyCode::Exponential, {0.2, 4.0}}, {FamilyCode::Weibull, {0.0, 6.0, 1.2}},
            {FamilyCode::Normal, {4.0, 2.0}},      {FamilyCode::Gamma, {0.0, 2.5, 2.0}},
        };
        int number = 1;
        for (const auto& s : specs) {
            models.push_back(reporttest::KnownModel(s.code, s.p, number++));
            pointers.push_back(models.back().get());
        }
    }
};

const Fixture& Data() {
    static const Fixture f;
    return f;
}

void BM_ApplyErrorTable(benchmark::State& state) {
    const Fixture& f = Data();
    for (auto _ : state) {
        HistCmpBuffers b = StartHistogramComparison(*f.sample, f.grid, false);
        for (const uCModel* m : f.pointers)
            AddModelProbabilities(b, *m, false);
        for (auto& row : b.rows)
            ToAbsoluteErrors(row, b.proportions);
        benchmark::DoNotOptimize(b.rows.data());
    }
}
BENCHMARK(BM_ApplyErrorTable)->Unit(benchmark::kMillisecond);

void BM_ApplyDensityHistogram(benchmark::State& state) {
    const Fixture& f = Data();
    for (auto _ : state) {
        HistCmpBuffers b = StartHistogramComparison(*f.sample, f.grid, false);
        DensityHistogramInput in = MakeDensityHistogramInput(b, f.pointers);
        benchmark::DoNotOptimize(in.curves.data());
    }
}
BENCHMARK(BM_ApplyDensityHistogram)->Unit(benchmark::kMillisecond);

// One repaint at a strip of 7,974 pixels: curves recomputed, then polylines.
void BM_PaintWideStrip(benchmark::State& state) {
    const Fixture& f = Data();
    const int steps = DensityCurveStepsForStrip(int(state.range(0)));
    CurveGeometry g{40, int(state.range(0)), steps, -500.0, 560.0, 0.2, 0.5 / 0.2};
    std::vector<double> curve;
    for (auto _ : state) {
        size_t points = 0;
        for (const uCModel* m : f.pointers) {
            double largest = 0.0;
            ModelDensityPieces(*m, curve, steps, 0.0, 20.0, &largest);
            for (const CurvePolyline& l : DensityCurvePolylines(curve, g))
                points += l.size();
        }
        benchmark::DoNotOptimize(points);
    }
}
BENCHMARK(BM_PaintWideStrip)->Arg(7974)->Unit(benchmark::kMillisecond);

} // namespace
