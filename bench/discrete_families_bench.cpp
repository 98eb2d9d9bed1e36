// The discrete families: automated fitting of kind 0 (every discrete
// candidate, ranking included) on Poisson counts of 1e3 to 1e5 values with
// small and large means and on sixty binomial counts of mean 100 and 10^6,
// the fits of the binomial and the negative binomial with both parameters
// estimated on sixty counts of those means, the distribution function by
// sums at a large binomial, quantiles of a binomial with 10^9 trials, and
// variates by inversion at large means (as the random-sample runs draw
// them, fifty at a time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"

namespace {

kv::uCSample Counts(int n, double mean) {
    std::mt19937 gen(20261214);
    std::poisson_distribution<int> poisson(mean);
    std::vector<double> v(static_cast<size_t>(n));
    for (double& x : v)
        x = poisson(gen);
    return kv::uCSample(v.data(), n);
}

std::unique_ptr<kv::uCModel> Model(int code, double a, double b = 0.0) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(code);
    int status[kv::kMaxParameters] = {3, 3, 3, 3};
    double values[kv::kMaxParameters] = {a, b, 0.0, 0.0};
    m->SetParameters(status, values);
    return m;
}

// range(0): the number of counts; range(1): their mean.
void BM_AutomatedFittingDiscrete(benchmark::State& state) {
    const kv::uCSample original =
        Counts(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)));
    const kv::AutoFitPass passes[] = {{kv::FIT_DISCRETE, kv::kNoTailCheck}};
    int visited = 0;
    for (auto _ : state) {
        kv::uCSample sample = original;
        kv::ModelList models, added;
        kv::NullProgress progress;
        double smallestAD = 1e99;
        visited =
            kv::FitCandidatePasses(passes, models, sample, progress, added, 0, -1.1e99, 1.1e99, &smallestAD);
        kv::AutoFitRanking ranking;
        kv::AdoptRankAndEvaluate(sample, models, added, -1.1e99, 1.1e99, progress, &ranking);
        benchmark::DoNotOptimize(ranking.scores.data());
    }
    state.counters["families"] = visited;
}
BENCHMARK(BM_AutomatedFittingDiscrete)
    ->Args({1000, 4})
    ->Args({100000, 4})
    ->Args({1000, 500})
    ->Args({100000, 500})
    ->Unit(benchmark::kMillisecond);

void BM_BinomialDistributionLarge(benchmark::State& state) {
    const auto m = Model(kv::FamilyCode::Binomial, 0.5, 40000.0);
    double x = 19700.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m->Distribution(x));
        x = x < 20300.0 ? x + 7.0 : 19700.0;
    }
}
BENCHMARK(BM_BinomialDistributionLarge);

// Sixty counts: binomial with 2 mean trials (p = 0.5), or a gamma-mixed
// Poisson of gamma shape 4 (the negative binomial's own data).
std::vector<double> SixtyCounts(double mean, bool binomial) {
    std::mt19937 gen(20261216);
    std::vector<double> v(60);
    std::gamma_distribution<double> rate(4.0, mean / 4.0);
    for (double& x : v) {
        if (binomial) {
            std::binomial_distribution<long long> draw(static_cast<long long>(2.0 * mean), 0.5);
            x = static_cast<double>(draw(gen));
        } else {
            std::poisson_distribution<long long> draw(rate(gen));
            x = static_cast<double>(draw(gen));
        }
    }
    return v;
}

// range(0): the family code; range(1): the mean of the sixty counts.  The
// fitted parameters are shown beside the time.
void BM_ProfileFit(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const std::vector<double> v =
        SixtyCounts(static_cast<double>(state.range(1)), code == kv::FamilyCode::Binomial);
    const kv::uCSample sample(v.data(), static_cast<int>(v.size()));
    int result = 0;
    double values[kv::kMaxParameters] = {};
    for (auto _ : state) {
        std::unique_ptr<kv::uCModel> m = kv::CreateModel(code);
        int status[kv::kMaxParameters] = {};
        result = m->Estimate(sample, status, values);
        benchmark::DoNotOptimize(values);
    }
    state.counters["result"] = result;
    state.counters["p"] = values[0];
    state.counters["whole"] = values[1];
}
BENCHMARK(BM_ProfileFit)
    ->ArgsProduct({{kv::FamilyCode::Binomial, kv::FamilyCode::NegativeBinomial}, {100, 1'000'000}})
    ->Unit(benchmark::kMillisecond);

// Every discrete candidate fitted and ranked on sixty binomial counts.
void BM_FitAllDiscreteSixtyCounts(benchmark::State& state) {
    const std::vector<double> v = SixtyCounts(static_cast<double>(state.range(0)), true);
    const kv::uCSample original(v.data(), static_cast<int>(v.size()));
    const kv::AutoFitPass passes[] = {{kv::FIT_DISCRETE, kv::kNoTailCheck}};
    for (auto _ : state) {
        kv::uCSample sample = original;
        kv::ModelList models, added;
        kv::NullProgress progress;
        double smallestAD = 1e99;
        kv::FitCandidatePasses(passes, models, sample, progress, added, 0, -1.1e99, 1.1e99, &smallestAD);
        kv::AutoFitRanking ranking;
        kv::AdoptRankAndEvaluate(sample, models, added, -1.1e99, 1.1e99, progress, &ranking);
        benchmark::DoNotOptimize(ranking.scores.data());
    }
}
BENCHMARK(BM_FitAllDiscreteSixtyCounts)->Arg(100)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// range(0): which probability of 0.5, 0.001, 0.999, 1e-12; range(1): p in
// thousandths.  A binomial with 10^9 trials.
void BM_BinomialQuantileLarge(benchmark::State& state) {
    constexpr double kLevels[] = {0.5, 0.001, 0.999, 1e-12};
    const auto m = Model(kv::FamilyCode::Binomial, static_cast<double>(state.range(1)) / 1000.0, 1e9);
    const double p = kLevels[state.range(0)];
    double q = 0.0;
    for (auto _ : state) {
        q = m->Quantile(p);
        benchmark::DoNotOptimize(q);
    }
    state.counters["quantile"] = q;
}
BENCHMARK(BM_BinomialQuantileLarge)->ArgsProduct({{0, 1, 2, 3}, {500, 1}})->Unit(benchmark::kMicrosecond);

// range(0): which model; range(1): how many values, drawn as a random-sample
// run draws them: PrepareVariates once, then fifty at a time from stream 7
// after the streams were reset.  The mean and the last value are shown.
void BM_DiscreteVariatesLarge(benchmark::State& state) {
    const std::unique_ptr<kv::uCModel> models[] = {Model(kv::FamilyCode::Binomial, 0.5, 1e9),
                                                   Model(kv::FamilyCode::Poisson, 1e6),
                                                   Model(kv::FamilyCode::NegativeBinomial, 1e-4, 100.0),
                                                   Model(kv::FamilyCode::NegativeBinomial, 0.01, 10000.0)};
    kv::uCModel& m = *models[state.range(0)];
    const int n = static_cast<int>(state.range(1));
    std::vector<double> out(static_cast<size_t>(n));
    std::vector<double> work(100'001);
    for (auto _ : state) {
        kv::ResetProgramRandomStreams();
        m.PrepareVariates(work.data());
        for (int i = 0; i < n; i += 50)
            m.GenerateVariates(std::min(50, n - i), out.data() + i, 7);
        benchmark::DoNotOptimize(out.data());
    }
    double sum = 0.0;
    for (double x : out)
        sum += x;
    state.counters["mean"] = sum / n;
    state.counters["last"] = out.back();
}
BENCHMARK(BM_DiscreteVariatesLarge)
    ->ArgsProduct({{0, 1, 2, 3}, {1000, 100'000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_PoissonVariatesLarge(benchmark::State& state) {
    const auto m = Model(kv::FamilyCode::Poisson, 1e4);
    std::vector<double> out(1000);
    kv::ResetProgramRandomStreams();
    for (auto _ : state) {
        m->GenerateVariates(1000, out.data(), 11);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PoissonVariatesLarge)->Unit(benchmark::kMillisecond);

} // namespace
