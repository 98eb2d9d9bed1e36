// Viewing and modifying a data set of 100,000 values without windows: the
// listing table built from the data set, and one transformation with its
// availability check (what a button press of the transformation dialog does).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/Sample.h"
#include "datatools/DataListing.h"
#include "datatools/Transformation.h"

using namespace kv;

namespace {

std::vector<double> Values(int n) {
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = 1.0 + std::fmod(i * 7919.0, 100003.0) * 0.013;
    return v;
}

} // namespace

static void BM_DataListingBuild(benchmark::State& state) {
    const std::vector<double> v = Values(int(state.range(0)));
    const uCSample s(v.data(), int(v.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildDataListing(s, state.range(1) != 0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DataListingBuild)->Args({100000, 1})->Args({100000, 0})->Unit(benchmark::kMillisecond);

static void BM_Transformation(benchmark::State& state) {
    const std::vector<double> v = Values(100000);
    const Transform t = static_cast<Transform>(state.range(0));
    for (auto _ : state) {
        TransformationEngine e(v, false, 1.0, 1301.0);
        benchmark::DoNotOptimize(e.Apply(t, 2.0));
        benchmark::DoNotOptimize(e.Availability());
        benchmark::DoNotOptimize(e.Check());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Transformation)
    ->Arg(int(Transform::Add))
    ->Arg(int(Transform::Ln))
    ->Arg(int(Transform::Diff))
    ->Unit(benchmark::kMillisecond);
