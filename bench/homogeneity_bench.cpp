// The Kruskal-Wallis test of five data sets of 20,000 values each (100,000
// ranked together in one merge), with continuous values and with values
// rounded to whole numbers (long tie groups across the sets), and the table
// built from the result.  Data from a fixed seed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/Sample.h"
#include "datatools/KruskalWallis.h"

namespace {

struct FiveSets {
    std::vector<std::unique_ptr<kv::uCSample>> samples;
    std::vector<kv::KruskalWallisSet> sets;

    explicit FiveSets(bool rounded) {
        std::mt19937_64 gen(20261215u);
        for (int j = 0; j < 5; ++j) {
            std::gamma_distribution<double> d(2.0 + 0.1 * j, 3.0);
            std::vector<double> v(20000);
            for (double& x : v)
                x = rounded ? std::round(d(gen)) : d(gen);
            samples.push_back(std::make_unique<kv::uCSample>(v.data(), int(v.size())));
            sets.push_back(kv::KruskalWallisSetOf(*samples.back(), "Set " + std::to_string(j + 1)));
        }
    }
};

void BM_KruskalWallisFiveBy20000(benchmark::State& state) {
    const FiveSets data(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::KruskalWallis(data.sets));
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_KruskalWallisFiveBy20000)->Arg(0)->Arg(1)->ArgName("rounded");

void BM_KruskalWallisTable(benchmark::State& state) {
    const FiveSets data(false);
    const kv::KruskalWallisResult r = kv::KruskalWallis(data.sets);
    const kv::ReportTexts texts = kv::DefaultReportTexts(kv::kKruskalWallisLayout);
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::BuildKruskalWallisTable(data.sets, r, texts));
}
BENCHMARK(BM_KruskalWallisTable);

} // namespace
