// Ranks with the 1e-8 relative tie rule over long lists, as the rank dialogs
// use them on whole data sets, and the ranking of a model list.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/Ranking.h"

namespace {

std::vector<double> RealValues(int n) {
    std::mt19937 gen(7);
    std::lognormal_distribution<double> d(0.0, 1.0);
    std::vector<double> v(n);
    for (double& x : v)
        x = d(gen);
    return v;
}

// Whole numbers from a narrow range: long runs of ties.
std::vector<double> TiedValues(int n) {
    std::mt19937 gen(7);
    std::binomial_distribution<int> d(20, 0.3);
    std::vector<double> v(n);
    for (double& x : v)
        x = d(gen);
    return v;
}

void BM_RanksWithTiesReal(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> v = RealValues(n);
    std::vector<double> r(n);
    for (auto _ : state) {
        kv::RanksWithTies(v.data(), r.data(), n);
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(BM_RanksWithTiesReal)->Arg(50)->Arg(1000)->Arg(100000);

void BM_RanksWithTiesTied(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> v = TiedValues(n);
    std::vector<double> r(n);
    for (auto _ : state) {
        kv::RanksWithTies(v.data(), r.data(), n);
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(BM_RanksWithTiesTied)->Arg(1000)->Arg(100000);

} // namespace
