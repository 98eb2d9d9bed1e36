#pragma once
// Helpers for the tests that run automated fitting over the real families:
// data at the plotting positions, the candidates that can be made, and one
// fitting pass followed by the ranking.

#include <memory>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "tests/support/FamilyTestKit.h"

namespace kv::autofittest {

// gamma + the quantiles of the distribution at the plotting positions.
template <class Dist> uCSample QuantileData(const Dist& d, double gamma, int n) {
    const std::vector<double> v = familytest::ShiftedQuantiles(d, gamma, n);
    return uCSample(v.data(), n);
}
template <class Dist> uCSample QuantileData(const Dist& d, int n) {
    return QuantileData(d, 0.0, n);
}

// The candidate families of a kind that the factory can make.
inline std::vector<int> AvailableCandidates(int kind) {
    std::vector<int> codes;
    for (int code : CandidateFamilies(kind))
        if (CreateModel(code)) codes.push_back(code);
    return codes;
}

class CountingProgress : public ProgressSink {
public:
    void Start(int total) override { started = total; }
    void SetTask(const std::string&) override {}
    void Step() override { ++steps; }
    int started = -1;
    int steps = 0;
};

struct FitRun {
    ModelList models;
    AutoFitRanking ranking;
    int total = 0; // what the fitting pass returned
    int steps = 0; // progress steps of the fitting pass
};

// One pass of a kind over the data within the fitting limits, then the new
// models adopted, ranked and evaluated.
inline FitRun FitKindWithin(uCSample& data, int kind, double lower, double upper,
                            int tailAllowance = kNoTailCheck, int requiredMoment = 0) {
    FitRun out;
    const AutoFitPass passes[] = {{kind, tailAllowance}};
    CountingProgress fitting;
    ModelList added;
    double smallestAD = 1e99;
    out.total = FitCandidatePasses(passes, out.models, data, fitting, added, requiredMoment, lower, upper,
                                   &smallestAD);
    out.steps = fitting.steps;
    CountingProgress ranking;
    AdoptRankAndEvaluate(data, out.models, added, lower, upper, ranking, &out.ranking);
    return out;
}

// The same over the data above `lower`.
inline FitRun FitKind(uCSample& data, int kind, double lower, int tailAllowance = kNoTailCheck,
                      int requiredMoment = 0) {
    return FitKindWithin(data, kind, lower, 1.1e99, tailAllowance, requiredMoment);
}

// The models a second pass of the kind adds to a run's list.
inline ModelList FitAgain(const FitRun& run, const uCSample& data, int kind, double lower,
                          int requiredMoment = 0, double upper = 1.1e99) {
    const AutoFitPass passes[] = {{kind, kNoTailCheck}};
    ModelList more;
    NullProgress progress;
    double smallestAD = 1e99;
    FitCandidatePasses(passes, run.models, data, progress, more, requiredMoment, lower, upper, &smallestAD);
    return more;
}

} // namespace kv::autofittest
