// Distribution values, tails and quantiles of the logarithmic series near
// theta = 1, where the masses fall by a factor theta a step and a tail
// spans millions of counts: theta 0.99, 0.99999, 1 - 1e-9 and 1 - 1e-12,
// each at points a hundredth, one, ten and forty times 1/(1 - theta) (up
// to the largest count held); quantiles at 0.5 and 0.999 and the upper
// quantile at 1e-20 and 1e-300.  Old and new builds of this file run one
// after the other in one sitting compare the summed tails with the ones by
// the exponential integral.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Model.h"
#include "core/ModelFactory.h"

namespace {

constexpr double kThetas[] = {0.99, 0.99999, 1.0 - 1e-9, 1.0 - 1e-12};
constexpr double kSpans[] = {0.01, 1.0, 10.0, 40.0};

std::unique_ptr<kv::uCModel> Make(double theta) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(kv::FamilyCode::LogarithmicSeries);
    int status[kv::kMaxParameters] = {3, 3, 3, 3};
    double values[kv::kMaxParameters] = {theta, 0.0, 0.0, 0.0};
    m->SetParameters(status, values);
    return m;
}

double Point(int theta, int span) {
    return std::min(std::floor(kSpans[span] / (1.0 - kThetas[theta])), 2147483645.0);
}

// range(0): theta; range(1): the point; range(2): 0 F, 1 S.
void BM_LogSeriesTail(benchmark::State& state) {
    const std::unique_ptr<kv::uCModel> m = Make(kThetas[state.range(0)]);
    const double k = Point(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool upper = state.range(2) == 1;
    double v = 0.0;
    for (auto _ : state) {
        v = upper ? m->Survival(k) : m->Distribution(k);
        benchmark::DoNotOptimize(v);
    }
    state.counters["value"] = v;
}
BENCHMARK(BM_LogSeriesTail)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

constexpr double kProbabilities[] = {0.5, 0.999, 1e-20, 1e-300};

// range(0): theta; range(1): 0 and 1 the quantile at kProbabilities, 2 and
// 3 the upper quantile.
void BM_LogSeriesQuantile(benchmark::State& state) {
    const std::unique_ptr<kv::uCModel> m = Make(kThetas[state.range(0)]);
    const bool upper = state.range(1) >= 2;
    const double p = kProbabilities[state.range(1)];
    double q = 0.0;
    for (auto _ : state) {
        q = upper ? m->UpperQuantile(p) : m->Quantile(p);
        benchmark::DoNotOptimize(q);
    }
    state.counters["quantile"] = q;
}
BENCHMARK(BM_LogSeriesQuantile)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})->Unit(benchmark::kMicrosecond);

} // namespace
