// The fit statistics of one model on data sets of 1e3 to 1e5 values: one
// evaluation of F per value, then one pass.  The integer-data K-S statistic
// evaluates at most two points per distinct value, whatever the data range.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/FitStatistics.h"
#include "core/Sample.h"
#include "tests/support/TestModels.h"

namespace {

using kv::testmodels::TestExponential;

std::vector<double> MakeValues(int n, bool whole, double spread) {
    std::vector<double> v(static_cast<size_t>(n));
    uint64_t z = 987654321;
    for (auto& x : v) {
        z = z * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = static_cast<double>(z >> 11) / 9007199254740992.0;
        x = whole ? static_cast<double>(static_cast<int64_t>(u * spread)) : u * spread;
    }
    return v;
}

void BM_KsAdReal(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> v = MakeValues(n, false, 10.0);
    const kv::uCSample sample(v.data(), n);
    auto model = TestExponential::Make(-0.1, 5.0);
    for (auto _ : state) {
        kv::ComputeKsAdStatistics(*model, sample);
        benchmark::DoNotOptimize(model->GetADStatistic());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_KsAdReal)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

// Whole numbers spread over 0..2e9: the loop over every integer of the range
// would take billions of evaluations.
void BM_KsAdIntegerWideRange(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> v = MakeValues(n, true, 2e9);
    const kv::uCSample sample(v.data(), n);
    auto model = TestExponential::Make(-1.0, 1e9);
    for (auto _ : state) {
        kv::ComputeKsAdStatistics(*model, sample);
        benchmark::DoNotOptimize(model->GetKSStatistic());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_KsAdIntegerWideRange)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

void BM_RankingMeasures(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> v = MakeValues(n, false, 10.0);
    const kv::uCSample sample(v.data(), n);
    auto model = TestExponential::Make(-0.1, 5.0);
    for (auto _ : state) {
        kv::ComputeRankingMeasures(*model, sample, true);
        kv::ComputeQQDiscrepancy(*model, sample, nullptr);
        benchmark::DoNotOptimize(model->GetPPDiscrepancy());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RankingMeasures)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

} // namespace
