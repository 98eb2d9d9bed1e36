// F over a data set of 100,000 values for the families whose distribution
// function forms 1 - exp(-t): the Weibull (through a logarithm and two
// exponentials per value), the Rayleigh (z^2 and one exponential), the
// exponential and the Pareto, each with a share of its values in the lower
// tail, where 1 - exp(-t) comes from expm1.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ModelFactory.h"
#include "core/Sample.h"

namespace {

std::vector<double> Values(int n, double lo, double hi) {
    std::vector<double> v(static_cast<size_t>(n));
    uint64_t z = 123456789;
    for (auto& x : v) {
        z = z * 6364136223846793005ULL + 1442695040888963407ULL;
        x = lo + (hi - lo) * static_cast<double>(z >> 11) / 9007199254740992.0;
    }
    return v;
}

std::unique_ptr<kv::uCModel> Model(int code, std::vector<double> p) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(code);
    int st[kv::kMaxParameters] = {};
    double v[kv::kMaxParameters] = {};
    for (size_t i = 0; i < p.size(); ++i) {
        st[i] = kv::kStatusKnown;
        v[i] = p[i];
    }
    m->SetParameters(st, v);
    return m;
}

void Run(benchmark::State& state, int code, std::vector<double> p, double lo, double hi) {
    const int n = 100000;
    const std::vector<double> x = Values(n, lo, hi);
    const kv::uCSample sample(x.data(), n);
    const std::unique_ptr<kv::uCModel> m = Model(code, std::move(p));
    std::vector<double> out(static_cast<size_t>(n));
    for (auto _ : state) {
        m->DistributionAtSample(sample, out.data(), 0);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_WeibullF(benchmark::State& s) {
    Run(s, kv::FamilyCode::Weibull, {0.0, 1.0, 1.7}, 0.001, 3.0);
}
void BM_RayleighF(benchmark::State& s) {
    Run(s, kv::FamilyCode::Rayleigh, {0.0, 1.0, 2.0}, 0.001, 3.0);
}
void BM_ExponentialF(benchmark::State& s) {
    Run(s, kv::FamilyCode::Exponential, {0.0, 1.0}, 0.001, 6.0);
}
void BM_ParetoF(benchmark::State& s) {
    Run(s, kv::FamilyCode::Pareto, {1.0, 2.5}, 1.0001, 20.0);
}
BENCHMARK(BM_WeibullF);
BENCHMARK(BM_RayleighF);
BENCHMARK(BM_ExponentialF);
BENCHMARK(BM_ParetoF);

} // namespace
