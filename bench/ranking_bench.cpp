// Ranks with the 1e-8 relative tie rule over long lists, as the rank dialogs
// use them on whole data sets.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/Ranking.h"

namespace {

// Lognormal reals (hardly any ties), or whole numbers from a narrow range
// (long runs of ties).
std::vector<double> Values(int n, bool tied) {
    std::mt19937 gen(7);
    std::lognormal_distribution<double> real(0.0, 1.0);
    std::binomial_distribution<int> whole(20, 0.3);
    std::vector<double> v(n);
    for (double& x : v)
        x = tied ? whole(gen) : real(gen);
    return v;
}

// Arguments: list length, 1 for tied data.
void BM_RanksWithTies(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> v = Values(n, state.range(1) != 0);
    std::vector<double> r(n);
    for (auto _ : state) {
        kv::RanksWithTies(v.data(), r.data(), n);
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(BM_RanksWithTies)
    ->Args({50, 0})
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({100000, 1});

} // namespace
