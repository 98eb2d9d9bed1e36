// Building a data set: copy, heap sort with entry numbers, ties, moments,
// letter values, histogram defaults.  Expected to grow as n log n.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/Sample.h"

namespace {

std::vector<double> MakeValues(int n) {
    // A fixed linear congruential sequence with some ties, so runs are comparable.
    std::vector<double> v(static_cast<size_t>(n));
    uint64_t z = 12345;
    for (auto& x : v) {
        z = z * 6364136223846793005ULL + 1442695040888963407ULL;
        x = static_cast<double>(z >> 44) / 64.0;
    }
    return v;
}

void BM_BuildAndSummarise(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> v = MakeValues(n);
    for (auto _ : state) {
        kv::uCSample s(v.data(), n);
        benchmark::DoNotOptimize(s.m_kurtosis);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_BuildAndSummarise)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oNLogN);

} // namespace
