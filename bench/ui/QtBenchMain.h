#pragma once
// The run of a window benchmark: the application object its windows need
// (QApplication, or the program's own), then Google Benchmark's run.
//
//     int main(int argc, char** argv) { return kv::bench::RunWindowBenchmarks(argc, argv); }

#include <benchmark/benchmark.h>

#include <QApplication>

namespace kv::bench {

template <class App = QApplication> int RunWindowBenchmarks(int& argc, char** argv) {
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kv::bench
