// The engine's speed on the location-searched continuous families and on the
// whole continuous automated fitting, in the form it is compared with other
// statistics packages: the four continuous data shapes (shifted Weibull,
// lognormal, shifted gamma, normal) at n = 1e3, 1e4 and 1e5, on one thread and
// on every hardware thread, with both processor time (CPU, the whole
// process's) and wall time (Time).
//
//   BM_LocationFamilies/shape/n/threads: the 16 families whose location the
//     High-precision fit searches (the candidates of the location-estimated
//     kind: Chi-Square, Erlang, Exponential, Gamma, Inverse Gaussian,
//     Inverted Weibull, Lognormal, Log-Laplace, Log-Logistic, Pareto,
//     Pearson V, Pearson VI, Random Walk, Rayleigh, Wald, Weibull), each
//     fitted and its A² formed, the families spread over the threads as the
//     automated fitting spreads them, and a location search two of them
//     share made once as in an automated run (ScopedLocationSearchMemo).
//   BM_Kinds67/shape/n/high/threads: the whole automated fitting of the
//     location-estimated and the unbounded kinds one after the other
//     (fitting, filters, adoption, ranking and evaluation), Normal (0) or
//     High (1) precision.
//   BM_OneLocationFamily/family/shape/n: one of those families alone, on one
//     thread (the family by its position among the candidates).
//   BM_SearchedFamily/family/shape/n: the three families whose searches cost
//     the most, each fitted as its kind fits it, High precision, one thread:
//     Johnson SU (0, location and scale searched, unbounded kind), Pearson VI
//     (1) and Erlang (2) (location searched).
//
// threads: 1 one thread, 0 every hardware thread.  Compare builds by the
// ratio of the CPU column taken in one sitting, runs interleaved:
//
//   bench_engine_speed_bench --benchmark_filter='LocationFamilies/.*/100000/1'
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "bench/AutoFitBenchData.h"
#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/LocationSearch.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/fast/OrderedTasks.h"

namespace {

using namespace kv;

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kShapes[] = {benchdata::ShiftedWeibull, benchdata::Lognormal, benchdata::ShiftedGamma,
                           benchdata::NormalValues};

using benchdata::RunSettings;

// The data set of the shape in argument `first` and the size in the argument after it.
uCSample SampleOfArgs(const benchmark::State& state, int first) {
    const int n = static_cast<int>(state.range(first + 1));
    const std::vector<double> v = benchdata::Values(static_cast<int>(state.range(first)), n);
    return uCSample(v.data(), n);
}

// One family as the automated fitting fits it on the location-estimated kind:
// its estimate (location searched in High precision) and its A².
double FitWithAD(int code, const uCSample& sample) {
    std::unique_ptr<uCModel> model = CreateModel(code);
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    PrepareCandidateParameters(FIT_NONNEGATIVE_ESTIMATED, code, -1.1e99, 1.1e99, status, values);
    if (model->Estimate(sample, status, values) != FitResult::Fitted) return -1.0;
    if (!model->HasADStatistic()) ComputeKsAdStatistics(*model, sample);
    return model->GetADStatistic();
}

// args: data shape, n, threads (High precision)
void BM_LocationFamilies(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const ScopedEngineSettings settings(RunSettings(1, static_cast<int>(state.range(2))));
    const uCSample sample = SampleOfArgs(state, 0);
    const std::span<const int> codes = CandidateFamilies(FIT_NONNEGATIVE_ESTIMATED);
    const int count = static_cast<int>(codes.size());
    std::vector<double> ad(codes.size());
    int failed = 0;
    for (auto _ : state) {
        failed = 0;
        const ScopedLocationSearchMemo searches(sample);
        RunOrderedTasks(
            count, EngineThreadsFor(n), {},
            [&](int i) {
                ad[static_cast<std::size_t>(i)] = FitWithAD(codes[static_cast<std::size_t>(i)], sample);
            },
            [&](int i) {
                failed += ad[static_cast<std::size_t>(i)] < 0.0 ? 1 : 0;
                return true;
            });
        benchmark::DoNotOptimize(ad.data());
    }
    state.counters["families"] = count;
    state.counters["failed"] = failed;
    state.SetLabel(benchdata::ShapeName(shape));
}

// args: family position among the location-estimated candidates, data shape,
// n (High precision, one thread): where the families' time goes.
void BM_OneLocationFamily(benchmark::State& state) {
    const std::span<const int> codes = CandidateFamilies(FIT_NONNEGATIVE_ESTIMATED);
    const int code = codes[static_cast<std::size_t>(state.range(0))];
    const int shape = static_cast<int>(state.range(1));
    const ScopedEngineSettings settings(RunSettings(1, 1));
    const uCSample sample = SampleOfArgs(state, 1);
    double ad = 0.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ad = FitWithAD(code, sample));
    state.SetLabel(FamilyName(code) + " " + benchdata::ShapeName(shape));
}

// args: family (0 Johnson SU, 1 Pearson VI, 2 Erlang), data shape, n
void BM_SearchedFamily(benchmark::State& state) {
    static constexpr int kCodes[] = {FamilyCode::JohnsonSU, FamilyCode::PearsonVI, FamilyCode::Erlang};
    const int code = kCodes[state.range(0)];
    const int kind = code == FamilyCode::JohnsonSU ? FIT_UNBOUNDED : FIT_NONNEGATIVE_ESTIMATED;
    const int shape = static_cast<int>(state.range(1));
    const ScopedEngineSettings settings(RunSettings(1, 1));
    const uCSample sample = SampleOfArgs(state, 1);
    double ad = 0.0;
    for (auto _ : state) {
        std::unique_ptr<uCModel> model = CreateModel(code);
        int status[kMaxParameters] = {};
        double values[kMaxParameters] = {};
        PrepareCandidateParameters(kind, code, -1.1e99, 1.1e99, status, values);
        ad = -1.0;
        if (model->Estimate(sample, status, values) == FitResult::Fitted) {
            if (!model->HasADStatistic()) ComputeKsAdStatistics(*model, sample);
            ad = model->GetADStatistic();
        }
        benchmark::DoNotOptimize(ad);
    }
    state.counters["AD"] = ad;
    state.SetLabel(FamilyName(code) + " " + benchdata::ShapeName(shape));
}

// args: data shape, n, high precision, threads
void BM_Kinds67(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const ScopedEngineSettings settings(
        RunSettings(static_cast<int>(state.range(2)), static_cast<int>(state.range(3))));
    const uCSample original = SampleOfArgs(state, 0);
    int visited = 0;
    for (auto _ : state)
        visited = benchdata::RunAutoFit(original, benchdata::kAllContinuousPasses, -1.1e99, 1.1e99);
    state.counters["families"] = visited;
    state.SetLabel(benchdata::ShapeName(shape));
}

const bool registered = [] {
    auto* families = benchmark::RegisterBenchmark("BM_LocationFamilies", BM_LocationFamilies);
    auto* kinds = benchmark::RegisterBenchmark("BM_Kinds67", BM_Kinds67);
    for (int shape : kShapes)
        for (int n : kSizes)
            for (int threads : {1, 0}) {
                families->Args({shape, n, threads});
                for (int high = 0; high <= 1; ++high)
                    kinds->Args({shape, n, high, threads});
            }
    auto* one = benchmark::RegisterBenchmark("BM_OneLocationFamily", BM_OneLocationFamily);
    const int familyCount = static_cast<int>(CandidateFamilies(FIT_NONNEGATIVE_ESTIMATED).size());
    for (int family = 0; family < familyCount; ++family)
        for (int shape : kShapes)
            for (int n : {10000, 100000})
                one->Args({family, shape, n});
    auto* searched = benchmark::RegisterBenchmark("BM_SearchedFamily", BM_SearchedFamily);
    for (int family = 0; family < 3; ++family)
        for (int shape : kShapes)
            for (int n : {10000, 100000})
                searched->Args({family, shape, n});
    for (auto* b : {families, kinds, one, searched})
        b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
    return true;
}();

} // namespace
