// Quantiles of Negative Binomials fitted to counts with large means: sixty
// counts of mean 10^4 to 10^6 drawn from a gamma-mixed Poisson (gamma shape
// 1 or 4, so that the fitted s lies near it), the model fitted with p and s
// estimated, and one quantile asked for per iteration (Q(0.5) and the tails
// of a percentile table).  Beside them the fitted model of sixty daily
// counts of mean 49,180 (p = 2.03e-5, s = 1) and a loaded record with
// p = 4.1e-63, s = 1.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"

namespace {

std::unique_ptr<kv::uCModel> Given(double p, double s) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(kv::FamilyCode::NegativeBinomial);
    int status[kv::kMaxParameters] = {3, 3, 3, 3};
    double values[kv::kMaxParameters] = {p, s, 0.0, 0.0};
    m->SetParameters(status, values);
    return m;
}

std::unique_ptr<kv::uCModel> Fitted(double mean, double shape) {
    std::mt19937 gen(20261216);
    std::gamma_distribution<double> rate(shape, mean / shape);
    std::vector<double> v(60);
    for (double& x : v) {
        std::poisson_distribution<long long> poisson(rate(gen));
        x = static_cast<double>(poisson(gen));
    }
    const kv::uCSample sample(v.data(), static_cast<int>(v.size()));
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(kv::FamilyCode::NegativeBinomial);
    int status[kv::kMaxParameters] = {};
    double values[kv::kMaxParameters] = {};
    if (m->Estimate(sample, status, values) != 0) return nullptr;
    return m;
}

constexpr double kProbabilities[] = {0.5, 0.001, 0.999};

// range(0): the mean of the counts; range(1): the gamma shape; range(2):
// which probability of kProbabilities.
void BM_FittedNegativeBinomialQuantile(benchmark::State& state) {
    const std::unique_ptr<kv::uCModel> m =
        Fitted(static_cast<double>(state.range(0)), static_cast<double>(state.range(1)));
    if (!m) {
        state.SkipWithError("the fit failed");
        return;
    }
    const double p = kProbabilities[state.range(2)];
    double q = 0.0;
    for (auto _ : state) {
        q = m->Quantile(p);
        benchmark::DoNotOptimize(q);
    }
    int count = 0, status[kv::kMaxParameters] = {};
    double values[kv::kMaxParameters] = {};
    m->GetParameters(&count, status, values, 0);
    state.counters["p"] = values[0];
    state.counters["s"] = values[1];
    state.counters["quantile"] = q;
}
BENCHMARK(BM_FittedNegativeBinomialQuantile)
    ->ArgsProduct({{10'000, 100'000, 1'000'000}, {1, 4}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// range(0): 0 for p = 2.03e-5, 1 for p = 4.1e-63 (s = 1); range(1): which
// probability.
void BM_GivenNegativeBinomialQuantile(benchmark::State& state) {
    const std::unique_ptr<kv::uCModel> m = Given(state.range(0) == 0 ? 2.03e-5 : 4.1e-63, 1.0);
    const double p = kProbabilities[state.range(1)];
    double q = 0.0;
    for (auto _ : state) {
        q = m->Quantile(p);
        benchmark::DoNotOptimize(q);
    }
    state.counters["quantile"] = q;
}
BENCHMARK(BM_GivenNegativeBinomialQuantile)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// One distribution value of the p = 2.03e-5, s = 1 model near its median.
void BM_GivenNegativeBinomialDistribution(benchmark::State& state) {
    const std::unique_ptr<kv::uCModel> m = Given(2.03e-5, 1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(m->Distribution(34'000.0));
}
BENCHMARK(BM_GivenNegativeBinomialDistribution)->Unit(benchmark::kMillisecond);

} // namespace
