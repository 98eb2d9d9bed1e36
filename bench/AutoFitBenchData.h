#pragma once
// Data sets for the automated-fitting benchmarks, made from fixed seeds: one
// shape per fitting kind, and the fitting limits each kind is run with.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/Sample.h"

namespace kv::benchdata {

enum Shape : int { ShiftedWeibull, Lognormal, ShiftedGamma, NormalValues, BetaValues, PoissonCounts };
inline constexpr int kShapeCount = 6;

inline const char* ShapeName(int shape) {
    static constexpr const char* names[] = {"shifted_weibull", "lognormal", "shifted_gamma",
                                            "normal",          "beta",      "poisson"};
    return shape >= 0 && shape < kShapeCount ? names[shape] : "?";
}

// n values of the shape; the same n and shape always give the same values.
inline std::vector<double> Values(int shape, int n) {
    std::mt19937_64 gen(20261214u + 7919u * static_cast<unsigned>(shape));
    std::vector<double> v(static_cast<std::size_t>(n));
    switch (shape) {
    case ShiftedWeibull: {
        std::weibull_distribution<double> d(1.8, 3.0);
        for (double& x : v)
            x = 10.0 + d(gen);
        break;
    }
    case Lognormal: {
        std::lognormal_distribution<double> d(1.0, 0.5);
        for (double& x : v)
            x = d(gen);
        break;
    }
    case ShiftedGamma: {
        std::gamma_distribution<double> d(2.5, 1.5);
        for (double& x : v)
            x = 10.0 + d(gen);
        break;
    }
    case NormalValues: {
        // Some values below zero, so the location families search below them.
        std::normal_distribution<double> d(5.0, 3.0);
        for (double& x : v)
            x = d(gen);
        break;
    }
    case BetaValues: {
        // On (3, 7): a beta(2, 5) as the ratio of two gamma variates.
        std::gamma_distribution<double> a(2.0, 1.0), b(5.0, 1.0);
        for (double& x : v) {
            const double ga = a(gen);
            x = 3.0 + 4.0 * ga / (ga + b(gen));
        }
        break;
    }
    case PoissonCounts: {
        std::poisson_distribution<int> d(4.5);
        for (double& x : v)
            x = d(gen);
        break;
    }
    default:
        break;
    }
    return v;
}

// What one kind is benchmarked on: its data shape and fitting limits.
struct KindSetup {
    int shape;
    double lower;
    double upper;
};

inline KindSetup SetupOfKind(int kind) {
    switch (kind) {
    case FIT_DISCRETE:
        return {PoissonCounts, -1.1e99, 1.1e99};
    case FIT_BOUNDED_UNIT:
        return {BetaValues, 3.0, 7.0}; // rescaled to (0, 1) by Values01
    case FIT_BOUNDED_KNOWN:
        return {BetaValues, 3.0, 7.0};
    case FIT_BOUNDED_ESTIMATED:
        return {BetaValues, -1.1e99, 1.1e99};
    case FIT_NONNEGATIVE_ZERO:
        return {Lognormal, 0.0, 1.1e99};
    case FIT_NONNEGATIVE_KNOWN:
        return {ShiftedGamma, 10.0, 1.1e99};
    case FIT_NONNEGATIVE_ESTIMATED:
        return {ShiftedWeibull, -1.1e99, 1.1e99};
    default:
        return {NormalValues, -1.1e99, 1.1e99};
    }
}

// The values a kind is fitted to (kind 1 takes the beta values on (0, 1)).
inline std::vector<double> ValuesOfKind(int kind, int n) {
    const KindSetup setup = SetupOfKind(kind);
    std::vector<double> v = Values(setup.shape, n);
    if (kind == FIT_BOUNDED_UNIT)
        for (double& x : v)
            x = (x - 3.0) / 4.0;
    return v;
}

inline double LowerOfKind(int kind) {
    return kind == FIT_BOUNDED_UNIT ? 0.0 : SetupOfKind(kind).lower;
}
inline double UpperOfKind(int kind) {
    return kind == FIT_BOUNDED_UNIT ? 1.0 : SetupOfKind(kind).upper;
}

// The passes of a run over every continuous candidate family with a
// location or unbounded: the location estimated, then the unbounded families
// (the bounded ones, whose end-point searches nest, are kind 3's benchmark).
inline constexpr AutoFitPass kAllContinuousPasses[] = {{FIT_NONNEGATIVE_ESTIMATED, kNoTailCheck},
                                                       {FIT_UNBOUNDED, kNoTailCheck}};

// One automated-fitting run on a copy of original: the passes, then
// adoption, ranking and evaluation.  Returns the candidates visited.
inline int RunAutoFit(const uCSample& original, std::span<const AutoFitPass> passes, double lower,
                      double upper) {
    uCSample sample = original;
    ModelList models, added;
    NullProgress progress;
    double smallestAD = 1e99;
    const int visited =
        FitCandidatePasses(passes, models, sample, progress, added, 0, lower, upper, &smallestAD);
    AutoFitRanking ranking;
    AdoptRankAndEvaluate(sample, models, added, lower, upper, progress, &ranking);
    benchmark::DoNotOptimize(ranking.scores.data());
    return visited;
}

// The engine's settings for a run: Normal (high 0) or High precision, on one
// thread (threads 1) or on every hardware thread (0).
inline EngineSettings RunSettings(int high, int threads = 1) {
    EngineSettings s = GetEngineSettings();
    s.highPrecision = high != 0;
    s.threads = threads;
    return s;
}

} // namespace kv::benchdata
