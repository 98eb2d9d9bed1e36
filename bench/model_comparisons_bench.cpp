#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ModelComparisons.h"

// The P-P and Q-Q plot rows of 100,000 values with 10 models: what every
// Apply of a plot computes (the discrepancies are cached by the models after
// the first iteration, as they are in the dialog).
namespace {

using namespace kv;

struct Setup {
    uCSample sample;
    std::vector<std::unique_ptr<uCModel>> owned;
    std::vector<uCModel*> models;
};

Setup& Data() {
    static Setup s = [] {
        std::mt19937_64 gen(7);
        std::gamma_distribution<double> g(2.5, 1.6);
        std::vector<double> v(100000);
        for (double& x : v)
            x = 1.0 + g(gen);
        Setup out{uCSample(v.data(), int(v.size())), {}, {}};
        out.sample.m_bContinuous = 1;
        const std::pair<int, std::vector<double>> specs[] = {
            {FamilyCode::Normal, {5.0, 2.5}},          {FamilyCode::Normal, {5.2, 2.6}},
            {FamilyCode::Gamma, {1.0, 1.6, 2.5}},      {FamilyCode::Gamma, {0.9, 1.5, 2.7}},
            {FamilyCode::Weibull, {0.5, 5.5, 1.7}},    {FamilyCode::Weibull, {1.0, 4.5, 1.9}},
            {FamilyCode::Logistic, {5.0, 1.7}},        {FamilyCode::Logistic, {4.8, 1.5}},
            {FamilyCode::Pareto, {1.0, 1.5}},          {FamilyCode::Cauchy, {4.5, 1.2}},
        };
        for (const auto& [code, params] : specs) {
            auto m = CreateModel(code);
            int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
            double p[kMaxParameters] = {};
            for (size_t i = 0; i < params.size(); ++i)
                p[i] = params[i];
            m->SetParameters(st, p);
            out.models.push_back(m.get());
            out.owned.push_back(std::move(m));
        }
        return out;
    }();
    return s;
}

// qq false: P-P rows (F at the distinct values); true: Q-Q rows (quantiles).
void BM_ProbabilityPlotRows(benchmark::State& state, bool qq) {
    Setup& s = Data();
    for (auto _ : state) {
        const ProbabilityPoints pts = ProbabilityPlotPoints(s.sample);
        const ProbabilityPlotRows rows =
            qq ? ComputeQQRows(s.models, s.sample, pts) : ComputePPRows(s.models, s.sample, pts);
        benchmark::DoNotOptimize(rows.values.data());
    }
}
BENCHMARK_CAPTURE(BM_ProbabilityPlotRows, pp, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProbabilityPlotRows, qq, true)->Unit(benchmark::kMillisecond);

} // namespace
