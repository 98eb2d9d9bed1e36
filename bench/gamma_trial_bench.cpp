// The passes of one trial fit of the gamma-type families over a sorted data
// set of 1e4 or 1e5 values, each on its own: the scaled distances, the
// incomplete gamma over them at a whole shape (4) and a large one (815),
// the A² sum over the result, the mean log distance at a new location, the
// shape equation's side formed without its difference at a shape of 1e7,
// a gamma trial fit (with its A²) there and at a small shape, and the
// Erlang's whole trial (fit at a location with its shape given, and its
// A²).  Argument: n.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/FitStatistics.h"
#include "core/LocationSearch.h"
#include "core/LogMeanGap.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "core/fast/FitStatisticLanes.h"
#include "core/fast/GammaArguments.h"
#include "families/LocationFamily.h"

namespace {

using namespace kv;

// Sorted shifted-Weibull values (location 10, scale 3, shape 1.8).
std::vector<double> SortedValues(int n) {
    std::mt19937_64 gen(20261215u);
    std::weibull_distribution<double> d(1.8, 3.0);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& x : v)
        x = 10.0 + d(gen);
    std::sort(v.begin(), v.end());
    return v;
}

void BM_ScaledDistances(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = SortedValues(n);
    std::vector<double> z(x.size());
    for (auto _ : state) {
        ScaledDistancesMany(x.data(), n, 9.5, 0.7, 1e99, z.data());
        benchmark::DoNotOptimize(z.data());
    }
}
BENCHMARK(BM_ScaledDistances)->Arg(10000)->Arg(100000);

// args: n, shape
void BM_IncompleteGammaSorted(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const double a = static_cast<double>(state.range(1));
    const std::vector<double> x = SortedValues(n);
    std::vector<double> z(x.size()), F(x.size());
    // Distances scaled so that their mean is the shape.
    double mean = 0.0;
    for (double v : x)
        mean += v - 9.5;
    mean /= n;
    ScaledDistancesMany(x.data(), n, 9.5, mean / a, 1e99, z.data());
    const double lnGa = LogGamma(a), lnA = std::log(a);
    for (auto _ : state) {
        std::copy(z.begin(), z.end(), F.begin());
        IncompleteGammaMany(F.data(), n, a, lnGa, lnA, false);
        benchmark::DoNotOptimize(F.data());
    }
}
BENCHMARK(BM_IncompleteGammaSorted)
    ->Args({10000, 4})
    ->Args({100000, 4})
    ->Args({100000, 100})
    ->Args({100000, 200})
    ->Args({100000, 400})
    ->Args({100000, 672})
    ->Args({100000, 699})
    ->Args({100000, 815})
    ->Args({100000, 1500});

// args: n, shape.  Sorted values of a gamma of that shape (a fitted
// model's own, where nearly every value lies near the mean): the forms
// that take the values near the mean at each shape.
void BM_IncompleteGammaNearMean(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const double a = static_cast<double>(state.range(1));
    std::mt19937_64 gen(20261218u);
    std::gamma_distribution<double> d(a, 1.0);
    std::vector<double> z(static_cast<std::size_t>(n)), F(z.size());
    for (double& x : z)
        x = d(gen);
    std::sort(z.begin(), z.end());
    const double lnGa = LogGamma(a), lnA = std::log(a);
    for (auto _ : state) {
        std::copy(z.begin(), z.end(), F.begin());
        IncompleteGammaMany(F.data(), n, a, lnGa, lnA, false);
        benchmark::DoNotOptimize(F.data());
    }
}
BENCHMARK(BM_IncompleteGammaNearMean)
    ->Args({100000, 20})
    ->Args({100000, 30})
    ->Args({100000, 50})
    ->Args({100000, 70})
    ->Args({100000, 100})
    ->Args({100000, 200})
    ->Args({100000, 400})
    ->Args({100000, 672})
    ->Args({100000, 815});

void BM_AdSum(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> F(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        F[static_cast<std::size_t>(i)] = (i + 0.4) / n;
    for (auto _ : state)
        benchmark::DoNotOptimize(AdLogSum(F.data(), n));
}
BENCHMARK(BM_AdSum)->Arg(10000)->Arg(100000);

void BM_MeanLogDistance(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = SortedValues(n);
    const uCSample sample(x.data(), n);
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(uCLocationFamily::MeanLogDistance(sample, 9.0 + 0.001 * (k++ % 2)));
}
BENCHMARK(BM_MeanLogDistance)->Arg(10000)->Arg(100000);

// Values of a gamma of shape about 1e7 (mean 1e7, spread 3162), where the
// shape equation's side is about 5e-8 and is formed without the difference.
std::vector<double> LargeShapeValues(int n) {
    std::mt19937_64 gen(20261217u);
    std::normal_distribution<double> d(1e7, 3162.0);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& x : v)
        x = d(gen);
    std::sort(v.begin(), v.end());
    return v;
}

void BM_LogMeanLessMeanLog(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = LargeShapeValues(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(LogMeanLessMeanLog(x.data(), n, 0.0, GapOf::Distances));
}
BENCHMARK(BM_LogMeanLessMeanLog)->Arg(10000)->Arg(100000);

// One gamma trial fit at a new location with scale and shape estimated, and
// its A²: at a shape of about 1e7 (the side formed anew) and of about 2.
void BM_GammaTrialLargeShape(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool large = state.range(1) != 0;
    const std::vector<double> x = large ? LargeShapeValues(n) : SortedValues(n);
    const uCSample sample(x.data(), n);
    const int status[kMaxParameters] = {kStatusDefault, kStatusEstimate, kStatusEstimate, 0};
    int k = 0;
    for (auto _ : state) {
        const double values[kMaxParameters] = {(large ? 0.0 : 9.0) + 0.001 * (k++ % 2), 0.0, 0.0, 0.0};
        double fit = 0.0;
        benchmark::DoNotOptimize(EvaluateTrialFit(sample, FamilyCode::Gamma, status, values, &fit));
        benchmark::DoNotOptimize(fit);
    }
}
BENCHMARK(BM_GammaTrialLargeShape)->Args({10000, 1})->Args({100000, 1})->Args({100000, 0});

void BM_ErlangTrial(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = SortedValues(n);
    const uCSample sample(x.data(), n);
    const int status[kMaxParameters] = {kStatusDefault, kStatusEstimate, kStatusDefault, 0};
    int k = 0;
    for (auto _ : state) {
        const double values[kMaxParameters] = {9.0 + 0.001 * (k++ % 2), 0.0, 4.0, 0.0};
        double fit = 0.0;
        benchmark::DoNotOptimize(EvaluateTrialFit(sample, FamilyCode::Erlang, status, values, &fit));
        benchmark::DoNotOptimize(fit);
    }
}
BENCHMARK(BM_ErlangTrial)->Arg(10000)->Arg(100000);

} // namespace
