// The representation tables of an empirical model as its window fills them:
// every package (software 0 .. 26) that takes the model, for a discrete
// model of whole numbers and a continuous one, at 20,000 and 100,000 points.
// Run with --benchmark_filter=.../8/ for Micro Saint alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/EmpiricalRepBenchData.h"
#include "core/ModelFactory.h"
#include "platform/ReportTable.h"
#include "simrep/RepModelView.h"
#include "simrep/RepResults.h"
#include "simrep/RepSinks.h"
#include "simrep/Representations.h"
#include "simrep/Simulation.h"

namespace {

void BM_EmpiricalRepresentation(benchmark::State& state) {
    const int software = int(state.range(0));
    const bool continuous = state.range(1) != 0;
    const kv::RepModelData m = kv::benchdata::EmpiricalRepModel(continuous, int(state.range(2)));
    int code = 0;
    int rows = 0;
    for (auto _ : state) {
        kv::ReportTable table;
        kv::RepTable sink(table, kv::RepTable::DefaultTexts(kv::StringId{50960}));
        std::unique_ptr<kv::uCSimulation> object;
        code = kv::RunEmpiricalRepresentation(
            software, m, [&]() -> kv::RepTable* { return &sink; }, object);
        rows = table.Rows();
    }
    state.counters["built"] = code == kv::RepResult::Built ? 1 : 0;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_EmpiricalRepresentation)
    ->ArgNames({"software", "continuous", "points"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 26, 1), {0, 1}, {20000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
