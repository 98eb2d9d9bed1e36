// Point values of every discrete family at about the most extreme model its
// checks admit: F at the mean and five standard deviations above it, S
// there, the quantiles at 0.5 and 0.999 and the upper quantile at 1e-20.
// Models: binomial of 2^31 - 2 trials at p = 1/2 and 1e-6 trials 2e9,
// Poisson 2.1e9, negative binomial p = 1e-8, s = 10 and p = 1/2, s = 1e9,
// geometric p = 1.1e-8, hypergeometric N = 2^31 - 2 with K = n = N/2,
// discrete uniform 0 .. 2^31 - 3, logarithmic series 0.99999 and 1 - 1e-8.
// Anything above some 50 microseconds here is a chart or a table that a
// wide model makes slow.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/Model.h"
#include "core/ModelFactory.h"

namespace {

struct Extreme {
    int code;
    double a, b, c;
};
const Extreme kModels[] = {
    {kv::FamilyCode::Binomial, 0.5, 2147483646.0, 0.0},
    {kv::FamilyCode::Binomial, 1e-6, 2e9, 0.0},
    {kv::FamilyCode::Poisson, 2.1e9, 0.0, 0.0},
    {kv::FamilyCode::NegativeBinomial, 1e-8, 10.0, 0.0},
    {kv::FamilyCode::NegativeBinomial, 0.5, 1e9, 0.0},
    {kv::FamilyCode::Geometric, 1.1e-8, 0.0, 0.0},
    {kv::FamilyCode::Hypergeometric, 2147483646.0, 1073741823.0, 1073741823.0},
    {kv::FamilyCode::DiscreteUniform, 0.0, 2147483645.0, 0.0},
    {kv::FamilyCode::LogarithmicSeries, 0.99999, 0.0, 0.0},
    {kv::FamilyCode::LogarithmicSeries, 1.0 - 1e-8, 0.0, 0.0},
};

std::unique_ptr<kv::uCModel> Make(const Extreme& w) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(w.code);
    const int st[kv::kMaxParameters] = {kv::kStatusKnown, kv::kStatusKnown, kv::kStatusKnown,
                                        kv::kStatusKnown};
    const double v[kv::kMaxParameters] = {w.a, w.b, w.c, 0.0};
    m->SetParameters(st, v);
    return m;
}

// range(0): the model; range(1): 0 F at the mean, 1 F and 2 S at five
// standard deviations above it, 3 and 4 the quantiles at 0.5 and 0.999,
// 5 the upper quantile at 1e-20.
void BM_DiscreteExtremes(benchmark::State& state) {
    const std::unique_ptr<kv::uCModel> m = Make(kModels[state.range(0)]);
    int flags[4] = {};
    double moments[4] = {};
    m->Moments(flags, moments);
    const double k = std::floor(moments[0] + (state.range(1) == 0 ? 0.0 : 5.0 * std::sqrt(moments[1])));
    double v = 0.0;
    for (auto _ : state) {
        switch (state.range(1)) {
        case 0:
        case 1:
            v = m->Distribution(k);
            break;
        case 2:
            v = m->Survival(k);
            break;
        case 3:
            v = m->Quantile(0.5);
            break;
        case 4:
            v = m->Quantile(0.999);
            break;
        default:
            v = m->UpperQuantile(1e-20);
            break;
        }
        benchmark::DoNotOptimize(v);
    }
    state.counters["value"] = v;
}
BENCHMARK(BM_DiscreteExtremes)
    ->ArgNames({"model", "op"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
