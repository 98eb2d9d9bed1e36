#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/Solvers.h"

// The solvers that sweep the whole data set on every iteration, at data-set
// sizes of 1e3 to 1e5 (the largest a data set holds).
namespace {

// Sorted Weibull-like data (shape 1.7) from a fixed seed.
std::vector<double> Data(int n) {
    std::mt19937_64 gen(7);
    std::vector<double> v(n);
    for (double& x : v) {
        const double u = (static_cast<double>(gen() >> 11) + 0.5) * 0x1p-53;
        x = std::pow(-std::log(u), 1 / 1.7);
    }
    std::sort(v.begin(), v.end());
    return v;
}

void BM_WeibullShapeMle(benchmark::State& state) {
    const auto x = Data(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(x.size());
    const double xmax = x.back();
    const double S = std::max(std::fabs(std::log(x.front())), std::fabs(std::log(xmax)));
    std::vector<double> a, b;
    double s1 = 0;
    for (double v : x) {
        a.push_back(v / xmax);
        b.push_back(std::log(v) / S);
        s1 += b.back();
    }
    for (auto _ : state) {
        double shape = 1, s = s1 / n;
        benchmark::DoNotOptimize(kv::WeibullShapeMle(&shape, a.data(), b.data(), n, S, xmax, &s, 1));
        benchmark::DoNotOptimize(shape);
    }
}
BENCHMARK(BM_WeibullShapeMle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CauchyMle(benchmark::State& state) {
    const auto x = Data(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(x.size());
    for (auto _ : state) {
        double loc = x[n / 2], scale = (x[3 * n / 4] - x[n / 4]) / 2;
        benchmark::DoNotOptimize(kv::CauchyMle(&loc, &scale, 1, 1, x.data(), n));
        benchmark::DoNotOptimize(loc);
    }
}
BENCHMARK(BM_CauchyMle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LogisticMle(benchmark::State& state) {
    const auto x = Data(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(x.size());
    double mean = 0;
    for (double v : x)
        mean += v;
    mean /= n;
    for (auto _ : state) {
        double loc = 0, scale = 0;
        benchmark::DoNotOptimize(kv::LogisticMle(&loc, &scale, 1, 1, x.data(), n, x.front(), mean, x.back()));
        benchmark::DoNotOptimize(loc);
    }
}
BENCHMARK(BM_LogisticMle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GammaShapeInterval(benchmark::State& state) {
    const double n = static_cast<double>(state.range(0));
    for (auto _ : state) {
        double lo = 0, hi = 0;
        benchmark::DoNotOptimize(kv::GammaShapeInterval(0.1 * n, n, 5.0, 0.05, 0.95, &lo, &hi));
        benchmark::DoNotOptimize(lo);
    }
}
BENCHMARK(BM_GammaShapeInterval)->Arg(30)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
