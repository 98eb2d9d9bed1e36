// Distribution values and quantiles of large discrete models: Poisson means
// of 10^8 and 2.1e9, binomials of 10^9 trials, negative binomials with p
// down to 0.001 and s up to 10^6 (spreads of 10^4 to 10^6 counts), each at
// points from the mean out to a few standard deviations; quantiles of the
// same models at 0.5 and 0.999 and the upper quantile at 1e-20.  Old and
// new builds of this file run one after the other in one sitting compare
// the code before and after the tails by uniform expansions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/Model.h"
#include "core/ModelFactory.h"

namespace {

struct LargeModel {
    int code;
    double a, b;
    double mean, sd;
};

// Poisson(1e8), Poisson(2.1e9), Binomial(1e9, 0.5), Binomial(1e9, 0.001),
// NB(0.01, 1e4), NB(0.001, 1e6).
const LargeModel kModels[] = {
    {kv::FamilyCode::Poisson, 1e8, 0.0, 1e8, 1e4},
    {kv::FamilyCode::Poisson, 2.1e9, 0.0, 2.1e9, 45825.8},
    {kv::FamilyCode::Binomial, 0.5, 1e9, 5e8, 15811.4},
    {kv::FamilyCode::Binomial, 0.001, 1e9, 1e6, 999.5},
    {kv::FamilyCode::NegativeBinomial, 0.01, 1e4, 990000.0, 9949.9},
    {kv::FamilyCode::NegativeBinomial, 0.001, 1e6, 999000000.0, 999499.9},
};

std::unique_ptr<kv::uCModel> Make(const LargeModel& c) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(c.code);
    int status[kv::kMaxParameters] = {3, 3, 3, 3};
    double values[kv::kMaxParameters] = {c.a, c.b, 0.0, 0.0};
    m->SetParameters(status, values);
    return m;
}

// range(0): the model of kModels; range(1): the point, in tenths of a
// standard deviation from the mean.
void BM_LargeModelDistribution(benchmark::State& state) {
    const LargeModel& c = kModels[state.range(0)];
    const std::unique_ptr<kv::uCModel> m = Make(c);
    const double k = std::floor(c.mean + 0.1 * static_cast<double>(state.range(1)) * c.sd);
    double f = 0.0;
    for (auto _ : state) {
        f = m->Distribution(k);
        benchmark::DoNotOptimize(f);
    }
    state.counters["F"] = f;
}
BENCHMARK(BM_LargeModelDistribution)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 5, -30}})
    ->Unit(benchmark::kMicrosecond);

constexpr double kLowerProbabilities[] = {0.5, 0.999};

// range(0): the model; range(1): 0 and 1 the quantile at kLowerProbabilities,
// 2 the upper quantile at 1e-20.
void BM_LargeModelQuantile(benchmark::State& state) {
    const std::unique_ptr<kv::uCModel> m = Make(kModels[state.range(0)]);
    const bool upper = state.range(1) == 2;
    const double p = upper ? 1e-20 : kLowerProbabilities[state.range(1)];
    double q = 0.0;
    for (auto _ : state) {
        q = upper ? m->UpperQuantile(p) : m->Quantile(p);
        benchmark::DoNotOptimize(q);
    }
    state.counters["quantile"] = q;
}
BENCHMARK(BM_LargeModelQuantile)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

} // namespace
