#pragma once
// Evaluations ahead for a golden-section search on several threads: while
// the point the search needs is evaluated, the points the next comparisons
// could need (one per outcome of each, known from the bracket alone) are
// evaluated on idle engine threads (core/fast/OrderedTasks.h).  The search
// (GoldenSectionMinimize, core/LocationSearch.h) visits the same points with
// the same values either way; its scalar definition is the plain search,
// which evaluates each point when it needs it and which the scalar path and
// one-thread engines take.

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "core/GoldenBracket.h"
#include "core/LocationSearch.h"

namespace kv {

class HelperTask;

// The evaluations a speculative search started ahead of need, each on a
// helper thread or taken back by the search when it needs it first.
class GoldenSectionAhead {
public:
    GoldenSectionAhead(const SearchObjective& f, int depth, double R, double C)
        : f_(f), depth_(depth), R_(R), C_(C) {}
    // Nothing may run once the search has returned: what is running is
    // waited for (a trial is finite), the rest dropped.
    ~GoldenSectionAhead();
    GoldenSectionAhead(const GoldenSectionAhead&) = delete;
    GoldenSectionAhead& operator=(const GoldenSectionAhead&) = delete;

    // f(x), from an evaluation started ahead when there is one.
    std::optional<double> Value(double x);

    // Whether the evaluation of x has ended with a usable value.
    bool Ready(double x) const;

    // Starts, on the threads that are free, the evaluations of first (when
    // given) and of the points the next depth comparisons after b's pending
    // one could need, the nearest first; drops those no longer reachable.
    // needed, the point the search evaluates next, keeps its evaluation
    // when one was started and is not started here.
    void Prepare(const GoldenBracket& b, double needed, const double* first = nullptr);

private:
    struct Entry {
        double x = 0.0;
        std::optional<double> value;
        std::exception_ptr error;
        std::shared_ptr<HelperTask> task;
    };

    // Forgets the stale evaluations that have ended.
    void PruneStale();

    const SearchObjective& f_;
    const int depth_;
    const double R_, C_;
    std::vector<std::unique_ptr<Entry>> ahead_, stale_;
};

} // namespace kv
