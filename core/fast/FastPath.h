#pragma once
// The switch between the engine's fast paths and their scalar definitions.
//
// Everything in core/fast (vector lanes, the engine's threads, the processor
// checks that choose the lanes) has a scalar definition beside it: the plain
// loop of the routine it speeds up, on the calling thread.  The scalar path
// is taken when EngineSettings::scalarPath is set or the environment holds
// KV_SCALAR=1, so that the tests can run on it as well and a fault of the
// fast code can be told from one of the numerics.
//
// What the two paths may differ in: the vector logarithm and exponential
// (LogMany, ExpMany) are within a few ulp of std::log and std::exp but not
// to the bit; every other lane routine gives its scalar definition's bits,
// and the number of threads changes no result.  The incomplete gamma over
// many values then agrees across the paths to 1e-11 relative, and fitted
// parameters and A² (through solvers that stop on a relative change of
// 1e-8) to 1e-8 relative; tests/core/FastPathTest.cpp holds them to that
// over the end-to-end data sets.

namespace kv {

// True when the scalar path is forced (the setting or the environment).
bool ScalarPathForced();

// Whether KV_SCALAR in the environment asks for the scalar path ("1", "yes"
// or "on"; read once per process).
bool ScalarPathFromEnvironment();

// The vector lanes a routine may use: false on the scalar path, otherwise
// what the processor offers (core/fast/CpuFeatures.h).
bool UseAvx2();
bool UseAvx2AndFma();
bool UseAvx512f();

} // namespace kv
