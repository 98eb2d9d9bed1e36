// The unbounded families on data sets of 1e3 to 1e5 values drawn from
// themselves: the estimators (closed forms and the likelihood solvers), the
// distribution function over the sorted data, and variates.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"

namespace {

// Builds a model of the family with fixed parameters. Code 408 gets (8, 0), 409 gets (0, 40) and
// the others (500, 40); the last two slots of both arrays are zero.
std::unique_ptr<kv::uCModel> Model(int code) {
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(code);
    const int st[4] = {3, 3};
    // Student's t: 8 degrees of freedom; the Error family is centred at 0.
    const double v[4] = {code == 408 ? 8.0 : code == 409 ? 0.0 : 500.0, code == 408 ? 0.0 : 40.0};
    m->SetParameters(st, v);
    return m;
}

// Draws n values from the family's own model. The random streams are reset first, so the data for
// a given code and n do not depend on which benchmarks ran before.
kv::uCSample Data(int code, int n) {
    kv::ResetProgramRandomStreams();
    std::vector<double> x(n);
    Model(code)->GenerateVariates(n, x.data(), 3);
    return kv::uCSample(x.data(), n);
}

void BM_Estimate(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const kv::uCSample sample = Data(code, static_cast<int>(state.range(1)));
    // A fresh model without the parameters that Model sets, so the values behind the data are not
    // handed to the estimator.
    std::unique_ptr<kv::uCModel> m = kv::CreateModel(code);
    int result = 0;
    for (auto _ : state) {
        // Cleared in each iteration, so that no estimation starts from the previous one's results.
        int st[4] = {0, 0};
        double v[4] = {};
        result = m->Estimate(sample, st, v);
        benchmark::DoNotOptimize(v[0]);
    }
    // The return value of the last iteration only.
    state.counters["result"] = result;
}
BENCHMARK(BM_Estimate)
    ->ArgsProduct({{406, 404, 405, 410, 401, 402}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

void BM_DistributionAtSample(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const kv::uCSample sample = Data(code, n);
    std::unique_ptr<kv::uCModel> m = Model(code);
    // Allocated once outside the loop, so the timing covers the evaluation alone.
    std::vector<double> out(n);
    for (auto _ : state) {
        m->DistributionAtSample(sample, out.data(), 0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DistributionAtSample)
    ->ArgsProduct({{406, 404, 405, 410, 401, 402, 408}, {100000}})
    ->Unit(benchmark::kMillisecond);

void BM_Variates(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    std::unique_ptr<kv::uCModel> m = Model(code);
    std::vector<double> out(10000);
    for (auto _ : state) {
        // The count must not exceed the size of out, and the items processed below use the same
        // 10000.
        m->GenerateVariates(10000, out.data(), 5);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Variates)
    ->Arg(406)
    ->Arg(409)
    ->Arg(404)
    ->Arg(405)
    ->Arg(410)
    ->Arg(401)
    ->Arg(402)
    ->Arg(408)
    ->Unit(benchmark::kMillisecond);

} // namespace
