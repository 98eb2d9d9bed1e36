// The families bounded below by a location on data sets of 1e3 to 1e5
// values: automated fitting of kinds 4 (location 0), 5 (location given) and
// 6 (location estimated) in Normal and High precision, with the time per
// candidate family (counter per_family); and one family's location search on
// its own, the part of a High-precision fit that grows fastest with n; and
// the Erlang's search over whole shapes and locations.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/LocationSearch.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"

namespace {

// Weibull variates with location 3, scale 2 and shape 1.7.
kv::uCSample Data(int n) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(315);
    const int st[4] = {3, 3, 3};
    const double v[4] = {3.0, 2.0, 1.7};
    m->SetParameters(st, v);
    kv::ResetProgramRandomStreams();
    std::vector<double> x(n);
    m->GenerateVariates(n, x.data(), 7);
    return kv::uCSample(x.data(), n);
}

const kv::uCSample& CachedData(int n) {
    static std::vector<std::pair<int, std::unique_ptr<kv::uCSample>>> cache;
    for (const auto& [size, s] : cache)
        if (size == n) return *s;
    cache.emplace_back(n, std::make_unique<kv::uCSample>(Data(n)));
    return *cache.back().second;
}

// Arguments: kind, High precision (0/1), n.
void BM_FitLocationFamilies(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const kv::ScopedEngineSettings precision(kv::EngineSettings{state.range(1) != 0});
    const kv::uCSample& sample = CachedData(static_cast<int>(state.range(2)));
    const double lower = kind == kv::FIT_NONNEGATIVE_KNOWN ? 2.5 : -1.1e99;
    const int budget = kv::CountCandidateFamilies(kind, {}, lower, 1.1e99);
    int accepted = 0;
    for (auto _ : state) {
        kv::ModelList added;
        double smallestAD = 1e99;
        kv::FitCandidateFamiliesBatch(budget, kind, {}, sample, added, 0, kv::kNoTailCheck, &smallestAD,
                                      lower, 1.1e99);
        benchmark::DoNotOptimize(smallestAD);
        accepted = static_cast<int>(added.size());
    }
    state.counters["families"] = budget;
    state.counters["accepted"] = accepted;
    state.counters["per_family"] = benchmark::Counter(budget, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_FitLocationFamilies)
    ->ArgsProduct({{kv::FIT_NONNEGATIVE_ZERO, kv::FIT_NONNEGATIVE_KNOWN, kv::FIT_NONNEGATIVE_ESTIMATED},
                   {0, 1},
                   {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

// One location search: arguments family code, n.  trials counts the trial
// fits it made.
void BM_LocationSearch(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const kv::uCSample& sample = CachedData(static_cast<int>(state.range(1)));
    int trials = 0;
    for (auto _ : state) {
        double lo = 0, hi = 0;
        kv::LocationSearchBracket(sample, &lo, &hi);
        const int status[4] = {};
        const double values[4] = {};
        int made = 0;
        double found = 0;
        const kv::SearchObjective f = [&](double x) -> std::optional<double> {
            double a2 = 0;
            if (kv::EvaluateLocationFit(sample, x, code, &a2, status, values) != 0) return std::nullopt;
            return a2;
        };
        kv::GoldenSectionMinimize(lo, hi, kv::kLocationSearchTolerance, f, &found, &made);
        benchmark::DoNotOptimize(found);
        trials = made;
    }
    state.counters["trials"] = trials;
}
BENCHMARK(BM_LocationSearch)
    ->ArgsProduct({{315, 313, 302, 306, 305, 303, 316, 310}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

// The Erlang's High-precision fit with its shape estimated: a gamma fit with
// its own location search, then a location search for each of up to 11
// whole shapes.  Argument: n; the counter shape is the whole shape found
// (the negated result when the fit fails).
void BM_ErlangWholeShapeSearch(benchmark::State& state) {
    const kv::ScopedEngineSettings high(kv::EngineSettings{true});
    const kv::uCSample& sample = CachedData(static_cast<int>(state.range(0)));
    double shape = 0;
    for (auto _ : state) {
        std::unique_ptr<kv::uCModel> erlang = kv::CreateModel(301);
        int status[4] = {};
        double values[4] = {};
        const int r = erlang->Estimate(sample, status, values);
        shape = r == 0 || r == 3 ? values[2] : -r;
        benchmark::DoNotOptimize(shape);
    }
    state.counters["shape"] = shape;
}
BENCHMARK(BM_ErlangWholeShapeSearch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
