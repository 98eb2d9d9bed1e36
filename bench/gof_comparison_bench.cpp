// The test-statistics comparison over every model of a 100,000-value data
// set, as one Apply of the goodness-of-fit dialog runs it: A² and D for each
// model (when not cached) and the equal-probable chi-square statistic at the
// dialog's k, then the three rankings.  "cold" starts from models without
// cached statistics (the first comparison); "cached" from models that hold
// them (every later one: only X² is computed).  The models are the
// nonnegative families fitted to lognormal data, fitted once before timing.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/GoodnessOfFit.h"

namespace {

struct Fixture {
    kv::uCSample sample;
    kv::ModelList models;
};

const Fixture& Data() {
    static const Fixture f = [] {
        constexpr int n = 100000;
        std::mt19937 gen(20261215);
        std::lognormal_distribution<double> lognormal(1.0, 0.6);
        std::vector<double> v(n);
        for (double& x : v)
            x = lognormal(gen);
        Fixture out{kv::uCSample(v.data(), n), {}};
        const int budget = kv::CountCandidateFamilies(kv::FIT_NONNEGATIVE_ZERO, {}, -1.1e99, 1.1e99);
        double smallestAD = 1e99;
        kv::FitCandidateFamiliesBatch(budget, kv::FIT_NONNEGATIVE_ZERO, {}, out.sample, out.models, 0,
                                      kv::kNoTailCheck, &smallestAD, -1.1e99, 1.1e99);
        return out;
    }();
    return f;
}

// Fresh models with the same parameters and nothing cached.
kv::ModelList Copies(const kv::ModelList& from) {
    kv::ModelList out;
    for (const auto& m : from) {
        auto c = kv::CreateModel(m->GetFamilyCode());
        int count = 0, st[kv::kMaxParameters] = {};
        double v[kv::kMaxParameters] = {};
        m->GetParameters(&count, st, v, 0);
        c->SetParameters(st, v);
        out.push_back(std::move(c));
    }
    return out;
}

void Compare(benchmark::State& state, bool cached) {
    const Fixture& f = Data();
    const int k = kv::EqualProbableIntervals(f.sample.m_nCount, -1).start;
    kv::ModelList models = Copies(f.models);
    std::vector<kv::uCModel*> list;
    for (auto& m : models)
        list.push_back(m.get());
    kv::NullProgress progress;
    kv::GofComparison result;
    if (cached) kv::CompareTestStatistics(list, f.sample, k, progress, result);
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            models = Copies(f.models);
            list.clear();
            for (auto& m : models)
                list.push_back(m.get());
            state.ResumeTiming();
        }
        const int failed = kv::CompareTestStatistics(list, f.sample, k, progress, result);
        benchmark::DoNotOptimize(failed);
        benchmark::DoNotOptimize(result.chiSquareRank.data());
    }
    state.counters["models"] = double(list.size());
    state.counters["k"] = k;
}

void BM_GofComparisonCold(benchmark::State& state) {
    Compare(state, false);
}
void BM_GofComparisonCached(benchmark::State& state) {
    Compare(state, true);
}
BENCHMARK(BM_GofComparisonCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GofComparisonCached)->Unit(benchmark::kMillisecond);

} // namespace
