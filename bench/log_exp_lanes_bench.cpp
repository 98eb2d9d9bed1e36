// The vector logarithm and exponential at each width the processor offers,
// and the two lane routines that take theirs through them, on 10,000 values:
//
//   BM_Many/LogMany/lanes, BM_Many/ExpMany/lanes: LogMany / ExpMany over the
//     values.
//   BM_AdLogSum/lanes: A²'s sum over ascending F.
//   BM_LogisticSums/lanes: the logistic scale and location sums at one point.
//
// lanes: the most lanes ManyLanes may give (ScopedManyLanesLimit): 8, 4 or 1
// (the scalar definitions); a width the processor lacks runs the next one
// down, which the label names.  Widths compare within one run:
//
//   bench_log_exp_lanes_bench --benchmark_filter='AdLogSum'
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/fast/FitStatisticLanes.h"
#include "core/fast/LogMany.h"
#include "core/fast/LogisticSums.h"

namespace {

using namespace kv;

constexpr int kCount = 10000;

// Ascending values in (0, 1), spread as a distribution function at a sample.
std::vector<double> Ascending() {
    std::vector<double> F(kCount);
    for (int i = 0; i < kCount; ++i)
        F[static_cast<std::size_t>(i)] = 0.5 + 0.5 * std::tanh(6.0 * ((i + 0.5) / kCount - 0.5));
    return F;
}

// Values from about -10 to 10 (exponents of a logistic fit's standardized data).
std::vector<double> Centred() {
    std::vector<double> x(kCount);
    for (int i = 0; i < kCount; ++i)
        x[static_cast<std::size_t>(i)] = 10.0 * std::sin(0.7 * i) * std::fabs(std::cos(0.13 * i));
    return x;
}

void Label(benchmark::State& state) {
    state.SetLabel(std::to_string(ManyLanes()) + " lanes");
    state.SetItemsProcessed(state.iterations() * kCount);
}

// many (LogMany or ExpMany) over the values made by values.
void BM_Many(benchmark::State& state, void (*many)(const double[], double[], int),
             std::vector<double> (*values)()) {
    const ScopedManyLanesLimit limit(static_cast<int>(state.range(0)));
    const std::vector<double> in = values();
    std::vector<double> out(in.size());
    for (auto _ : state) {
        many(in.data(), out.data(), kCount);
        benchmark::DoNotOptimize(out.data());
    }
    Label(state);
}
BENCHMARK_CAPTURE(BM_Many, LogMany, &LogMany, &Ascending)->Arg(8)->Arg(4)->Arg(1);
BENCHMARK_CAPTURE(BM_Many, ExpMany, &ExpMany, &Centred)->Arg(8)->Arg(4)->Arg(1);

void BM_AdLogSum(benchmark::State& state) {
    const ScopedManyLanesLimit limit(static_cast<int>(state.range(0)));
    const std::vector<double> F = Ascending();
    for (auto _ : state)
        benchmark::DoNotOptimize(AdLogSum(F.data(), kCount));
    Label(state);
}
BENCHMARK(BM_AdLogSum)->Arg(8)->Arg(4)->Arg(1);

void BM_LogisticSums(benchmark::State& state) {
    const ScopedManyLanesLimit limit(static_cast<int>(state.range(0)));
    const std::vector<double> x = Centred();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LogisticScaleSums(x.data(), kCount, 0.3, 1.7));
        benchmark::DoNotOptimize(LogisticLocationSums(x.data(), kCount, 0.3, 1.7));
    }
    Label(state);
}
BENCHMARK(BM_LogisticSums)->Arg(8)->Arg(4)->Arg(1);

} // namespace
