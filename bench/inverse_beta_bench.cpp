// The inverse incomplete beta over a grid of tiny shapes (as a damaged or
// hand-made project file can hold them): the worst time of one evaluation,
// which the search's budget of series terms and fraction steps bounds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "core/SpecialFunctions.h"

namespace {

void BM_InverseBetaTinyShapesWorst(benchmark::State& state) {
    const double tinies[] = {4.8e-20, 1e-14, 1e-10, 1e-6, 1e-3};
    const double others[] = {0.5, 1.0, 3.0, 50.0};
    const double ps[] = {1e-12, 0.01, 0.5, 0.99, 1 - 1e-12};
    double worst = 0, total = 0;
    long evaluations = 0;
    for (auto _ : state) {
        for (double tiny : tinies)
            for (double other : others)
                for (bool swap : {false, true}) {
                    const double a = swap ? other : tiny, b = swap ? tiny : other;
                    const double lnB = kv::LogGamma(a) + kv::LogGamma(b) - kv::LogGamma(a + b);
                    for (double p : ps) {
                        const auto t0 = std::chrono::steady_clock::now();
                        benchmark::DoNotOptimize(kv::InverseIncompleteBeta(p, a, b, lnB, p));
                        const double dt =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                        worst = std::max(worst, dt);
                        total += dt;
                        ++evaluations;
                    }
                }
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["mean_us"] = evaluations ? total / static_cast<double>(evaluations) * 1e6 : 0.0;
}
BENCHMARK(BM_InverseBetaTinyShapesWorst)->Unit(benchmark::kMillisecond);

} // namespace
