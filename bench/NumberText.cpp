#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/NumberText.h"

// A table cell per call: automatic decimals print and read back up to six times.
namespace {

std::vector<double> CellValues() {
    std::mt19937_64 gen(1);
    std::uniform_real_distribution<double> u(-6.0, 8.0);
    std::vector<double> v(4096);
    for (double& x : v)
        x = std::pow(10.0, u(gen)) * ((gen() & 1) ? -1 : 1);
    return v;
}

void BM_FormatRealAutomatic(benchmark::State& state) {
    const auto values = CellValues();
    std::string out;
    size_t i = 0;
    for (auto _ : state) {
        kv::FormatReal(values[i++ % values.size()], out, 0, 0);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FormatRealAutomatic);

void BM_FormatRealParts(benchmark::State& state) {
    const auto values = CellValues();
    std::string m, k, e;
    size_t i = 0;
    for (auto _ : state) {
        kv::FormatRealParts(values[i++ % values.size()], m, k, e);
        benchmark::DoNotOptimize(m.data());
    }
}
BENCHMARK(BM_FormatRealParts);

void BM_ParseReal(benchmark::State& state) {
    const std::string text = "-1,234,567.125";
    double v = 0;
    for (auto _ : state) {
        kv::ParseReal(text, v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_ParseReal);

} // namespace
