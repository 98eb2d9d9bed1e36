#include "core/LocationSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/OrderedTasks.h"
#include "core/Sample.h"
#include "core/Solvers.h"

namespace kv {

namespace {

// The state of a golden-section search: the bracket and its two inner points.
struct GoldenBracket {
    double lo, hi, x1, x2;
};

// f(x1) > f(x2): [lo, x1] is dropped and x2 is the new point.
GoldenBracket DropLeft(const GoldenBracket& b, double R, double C) {
    return {b.x1, b.hi, b.x2, R * b.hi + C * b.x2};
}
// Otherwise [x2, hi] is dropped and x1 is the new point.
GoldenBracket DropRight(const GoldenBracket& b, double R, double C) {
    return {b.lo, b.x2, R * b.lo + C * b.x1, b.x1};
}

// The evaluations a speculative search started ahead of need, each on a
// helper thread or taken back by the search when it needs it first.
class Speculator {
public:
    Speculator(const SearchObjective& f, int depth, double R, double C)
        : f_(f), depth_(depth), R_(R), C_(C) {}
    // Nothing may run once the search has returned: what is running is
    // waited for (a trial is finite), the rest dropped.
    ~Speculator() {
        for (auto* list : {&ahead_, &stale_})
            for (const auto& e : *list)
                e->task->RequestStop();
        for (auto* list : {&ahead_, &stale_})
            for (const auto& e : *list)
                e->task->Drop();
    }
    Speculator(const Speculator&) = delete;
    Speculator& operator=(const Speculator&) = delete;

    // f(x), from an evaluation started ahead when there is one.
    std::optional<double> Value(double x) {
        PruneStale();
        const auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const auto& e) { return e->x == x; });
        if (it == ahead_.end()) return f_(x);
        const std::unique_ptr<Entry> e = std::move(*it);
        ahead_.erase(it);
        e->task->Finish();
        // Asked to stop while another branch seemed the one: computed again.
        if (e->task->Stopped()) return f_(x);
        if (e->error) std::rethrow_exception(e->error);
        return e->value;
    }

    bool Ready(double x) const {
        return std::any_of(ahead_.begin(), ahead_.end(), [&](const auto& e) {
            return e->x == x && e->task->Done() && !e->task->Stopped();
        });
    }

    // Starts, on the threads that are free, the evaluations of first (when
    // given) and of the points the next depth comparisons after b's pending
    // one could need, the nearest first; drops those no longer reachable.
    // needed, the point the search evaluates next, keeps its evaluation
    // when one was started and is not started here.
    void Prepare(const GoldenBracket& b, double needed, const double* first = nullptr) {
        // needed, first and 2 + 4 + 8: enough for depth 3.
        constexpr int kMaxPoints = 16;
        double wanted[kMaxPoints];
        int count = 0;
        wanted[count++] = needed;
        if (first) wanted[count++] = *first;
        GoldenBracket level[8] = {b};
        int width = 1;
        for (int d = 0; d < depth_ && width <= 4; ++d) {
            GoldenBracket next[8];
            for (int i = 0; i < width; ++i) {
                next[2 * i] = DropLeft(level[i], R_, C_);
                next[2 * i + 1] = DropRight(level[i], R_, C_);
                wanted[count++] = next[2 * i].x2;
                wanted[count++] = next[2 * i + 1].x1;
            }
            width *= 2;
            std::copy(next, next + width, level);
        }
        const auto isWanted = [&](double x) {
            return std::find(wanted, wanted + count, x) != wanted + count;
        };
        // Evaluations of another branch (the brackets of two branches
        // overlap, so a later round may still need a point): the finished
        // ones are kept, those not started dropped, the running ones asked
        // to stop and kept till they end (their value may then be wrong).
        for (auto it = ahead_.begin(); it != ahead_.end();) {
            if (isWanted((*it)->x) || (*it)->task->Done()) {
                ++it;
                continue;
            }
            if ((*it)->task->Cancel()) {
                it = ahead_.erase(it);
                continue;
            }
            (*it)->task->RequestStop();
            stale_.push_back(std::move(*it));
            it = ahead_.erase(it);
        }
        // A stale evaluation wanted again goes on, unless it has stopped.
        for (auto it = stale_.begin(); it != stale_.end();) {
            if (isWanted((*it)->x) && !(*it)->task->Stopped() &&
                std::none_of(ahead_.begin(), ahead_.end(), [&](const auto& e) { return e->x == (*it)->x; })) {
                (*it)->task->Resume();
                ahead_.push_back(std::move(*it));
                it = stale_.erase(it);
            } else {
                ++it;
            }
        }
        PruneStale();
        int missing = 0;
        double toStart[kMaxPoints];
        for (int i = 1; i < count; ++i) {
            const double x = wanted[i];
            if (x == needed) continue;
            if (std::any_of(ahead_.begin(), ahead_.end(), [&](const auto& e) { return e->x == x; })) continue;
            if (std::find(toStart, toStart + missing, x) != toStart + missing) continue;
            toStart[missing++] = x;
        }
        const int reserved = ReserveEngineThreads(missing);
        for (int i = 0; i < reserved; ++i) {
            auto e = std::make_unique<Entry>();
            e->x = toStart[i];
            Entry* entry = e.get();
            const SearchObjective& f = f_;
            e->task = std::make_shared<HelperTask>([entry, &f] {
                try {
                    entry->value = f(entry->x);
                } catch (...) {
                    entry->error = std::current_exception();
                }
            });
            PostHelperTask(e->task);
            ahead_.push_back(std::move(e));
        }
    }

private:
    struct Entry {
        double x = 0.0;
        std::optional<double> value;
        std::exception_ptr error;
        std::shared_ptr<HelperTask> task;
    };

    // Forgets the stale evaluations that have ended.
    void PruneStale() {
        for (auto it = stale_.begin(); it != stale_.end();) {
            if ((*it)->task->Done())
                it = stale_.erase(it);
            else
                ++it;
        }
    }

    const SearchObjective& f_;
    const int depth_;
    const double R_, C_;
    std::vector<std::unique_ptr<Entry>> ahead_, stale_;
};

} // namespace

SearchSpeculation SpeculationFor(const uCSample& sample) {
    if (sample.m_nCount < kSpeculationMinCount || EngineThreadCount() <= 1) return {};
    return {2};
}

int GoldenSectionMinimize(double lo, double hi, double tol, const SearchObjective& f, double* best,
                          int* evaluations, double* bestValue, SearchSpeculation speculation) {
    int made = 0;
    auto report = [&](int result) {
        if (evaluations) *evaluations = made;
        return result;
    };
    if (!std::isfinite(lo) || !std::isfinite(hi)) return report(kSolverFailed);

    const double C = (3.0 - std::sqrt(5.0)) / 2.0;
    const double R = 1.0 - C;
    // This thread counts as busy while its search hands trials to others.
    std::optional<ScopedBusyEngineThread> busy;
    std::optional<Speculator> ahead;
    if (speculation.depth > 0 && EngineThreadCount() > 1) {
        busy.emplace();
        ahead.emplace(f, std::min(speculation.depth, 3), R, C);
    }
    auto at = [&](double x, double* value) {
        ++made;
        const std::optional<double> v = ahead ? ahead->Value(x) : f(x);
        if (!v || std::isnan(*v)) return false;
        *value = *v;
        return true;
    };

    GoldenBracket b{lo, hi, 0.0, 0.0};
    const double c = lo + R * (hi - lo);
    if (std::fabs(hi - c) <= std::fabs(c - lo)) {
        b.x2 = c;
        b.x1 = c - R * (c - lo);
    } else {
        b.x1 = c;
        b.x2 = c + R * (hi - c);
    }
    if (ahead) ahead->Prepare(b, b.x1, &b.x2);
    double f1, f2;
    if (!at(b.x1, &f1) || !at(b.x2, &f2)) return report(kSolverFailed);

    for (int round = 0;; ++round) {
        if (std::fabs(f1 - f2) <= tol) {
            *best = f2 <= f1 ? b.x2 : b.x1;
            if (bestValue) *bestValue = f2 <= f1 ? f2 : f1;
            return report(kSolverOk);
        }
        if (round == kGoldenSearchRounds) return report(kSolverFailed);
        // Run ahead for a search that has moved on: nobody reads the result.
        if (speculation.depth > 0 && HelperWorkStopped()) return report(kSolverFailed);
        if (f1 > f2) {
            b = DropLeft(b, R, C);
            f1 = f2;
            if (ahead && !ahead->Ready(b.x2)) ahead->Prepare(b, b.x2);
            if (!at(b.x2, &f2)) return report(kSolverFailed);
        } else {
            b = DropRight(b, R, C);
            f2 = f1;
            if (ahead && !ahead->Ready(b.x1)) ahead->Prepare(b, b.x1);
            if (!at(b.x1, &f1)) return report(kSolverFailed);
        }
    }
}

namespace {

// What the trials of one thread reuse, so that a trial allocates nothing once
// its family and the data set's size have been seen: one model per family
// (a trial fit sets every parameter and constant it reads) and the buffer of
// F over the data set.  A trial that starts inside another one's fit (a
// family whose trial fit searches) gets its own model and buffer.
class TrialCache {
public:
    struct Lease {
        uCModel* model = nullptr;
        std::vector<double>* F = nullptr;
        std::unique_ptr<uCModel> ownModel;
        std::vector<double> ownF;
    };

    bool Acquire(int familyCode, Lease& lease) {
        // A test's stand-in for a family may count its models: it gets a
        // fresh one per trial, as it did before models were reused.
        bool replaced = false;
        const ModelCreator creator = EffectiveCreator(familyCode, &replaced);
        uCModel* model = nullptr;
        if (busy_ || replaced || !creator) {
            lease.ownModel = CreateModel(familyCode);
            model = lease.ownModel.get();
        } else {
            auto it = std::find_if(models_.begin(), models_.end(),
                                   [&](const auto& m) { return m.first == creator; });
            if (it == models_.end()) {
                std::unique_ptr<uCModel> made = creator();
                if (!made) return false;
                models_.emplace_back(creator, std::move(made));
                it = models_.end() - 1;
            }
            model = it->second.get();
        }
        if (!model) return false;
        lease.model = model;
        if (busy_) {
            lease.F = &lease.ownF;
        } else {
            busy_ = true;
            lease.F = &F_;
        }
        return true;
    }
    void Release(const Lease& lease) {
        if (lease.F == &F_) busy_ = false;
    }

private:
    std::vector<std::pair<ModelCreator, std::unique_ptr<uCModel>>> models_;
    std::vector<double> F_;
    bool busy_ = false;
};

thread_local TrialCache t_trialCache;

} // namespace

int EvaluateTrialFit(const uCSample& sample, int familyCode, const int status[], const double values[],
                     double* fit) {
    const int n = sample.m_nCount;
    if (n <= 0) return kSolverFailed;
    TrialCache::Lease lease;
    if (!t_trialCache.Acquire(familyCode, lease)) return kSolverFailed;
    struct Releaser {
        const TrialCache::Lease& lease;
        ~Releaser() { t_trialCache.Release(lease); }
    } releaser{lease};
    uCModel& trial = *lease.model;
    int st[kMaxParameters];
    double v[kMaxParameters];
    std::copy(status, status + kMaxParameters, st);
    std::copy(values, values + kMaxParameters, v);
    if (trial.EstimateGivenLocation(sample, st, v) != FitResult::Fitted) return kSolverFailed;
    // A fit that measured itself (no family here does; stand-ins may) needs no F.
    if (trial.HasADStatistic()) {
        *fit = trial.GetADStatistic();
        return kSolverOk;
    }
    // The search compares A² alone; the other fit statistics would be thrown
    // away with the trial.
    std::vector<double>& F = *lease.F;
    if (F.size() < static_cast<std::size_t>(n)) F.resize(static_cast<std::size_t>(n));
    if (trial.DistributionAtSample(sample, F.data(), 0) != 0.0) return kSolverFailed;
    *fit = AdStatisticFromF(sample, F.data());
    return kSolverOk;
}

int EvaluateLocationFit(const uCSample& sample, double location, int familyCode, double* fit,
                        const int status[], const double values[]) {
    double v[kMaxParameters];
    std::copy(values, values + kMaxParameters, v);
    v[0] = location;
    return EvaluateTrialFit(sample, familyCode, status, v, fit);
}

bool FlatOverBracket(double lo, double hi, double tol, const SearchObjective& f, double value) {
    for (double end : {lo, hi}) {
        const std::optional<double> v = f(end);
        if (!v || !(std::fabs(*v - value) <= tol)) return false;
    }
    return true;
}

int LocationGoldenSearch(const uCSample& sample, double lo, double hi, int familyCode, double tol,
                         double* location, const int status[], double values[]) {
    const SearchObjective objective = [&](double x) -> std::optional<double> {
        double fit = 0.0;
        if (EvaluateLocationFit(sample, x, familyCode, &fit, status, values) != kSolverOk)
            return std::nullopt;
        return fit;
    };
    double found = 0.0, foundValue = 0.0;
    int evaluations = 0;
    if (GoldenSectionMinimize(lo, hi, tol, objective, &found, &evaluations, &foundValue,
                              SpeculationFor(sample)) != kSolverOk)
        return kSolverFailed;
    if (evaluations == 2 && FlatOverBracket(lo, hi, tol, objective, foundValue)) return kSolverFailed;
    *location = found;
    values[0] = found;
    return kSolverOk;
}

int NestedGoldenSearch(const SearchAxis& outer, const SearchAxis& inner, const PairObjective& f, double* x,
                       double* y, double* objective, SearchSpeculation speculation) {
    // The best y of an x, and the value there.
    auto innerBest = [&](double xv, double* yBest, double* value) {
        if (inner.given) {
            const std::optional<double> v = f(xv, inner.value);
            if (!v || std::isnan(*v)) return false;
            *yBest = inner.value;
            *value = *v;
            return true;
        }
        const SearchObjective g = [&](double yv) { return f(xv, yv); };
        return GoldenSectionMinimize(inner.lo, inner.hi, inner.tol, g, yBest, nullptr, value, speculation) ==
               kSolverOk;
    };
    double bestX = outer.value, bestY = 0.0, bestValue = 0.0;
    if (outer.given) {
        if (!innerBest(bestX, &bestY, &bestValue)) return kSolverFailed;
    } else {
        // The inner result of each x tried, so the winner's y need not be
        // searched again (x values tried ahead on other threads included).
        std::vector<std::pair<double, double>> tried;
        std::mutex triedMutex;
        const SearchObjective g = [&](double xv) -> std::optional<double> {
            double yv = 0.0, value = 0.0;
            if (!innerBest(xv, &yv, &value)) return std::nullopt;
            const std::lock_guard<std::mutex> lock(triedMutex);
            tried.emplace_back(xv, yv);
            return value;
        };
        if (GoldenSectionMinimize(outer.lo, outer.hi, outer.tol, g, &bestX, nullptr, &bestValue,
                                  speculation) != kSolverOk)
            return kSolverFailed;
        for (const auto& [xv, yv] : tried)
            if (xv == bestX) bestY = yv;
    }
    *x = bestX;
    *y = bestY;
    if (objective) *objective = bestValue;
    return kSolverOk;
}

PairObjective TrialFitPairObjective(const uCSample& sample, int familyCode, const int status[],
                                    const double values[]) {
    int st[kMaxParameters];
    double v[kMaxParameters];
    std::copy(status, status + kMaxParameters, st);
    std::copy(values, values + kMaxParameters, v);
    return [&sample, familyCode, st = std::to_array(st),
            v = std::to_array(v)](double x, double y) -> std::optional<double> {
        std::array<double, kMaxParameters> trial = v;
        trial[0] = x;
        trial[1] = y;
        double fit = 0.0;
        if (EvaluateTrialFit(sample, familyCode, st.data(), trial.data(), &fit) != kSolverOk)
            return std::nullopt;
        return fit;
    };
}

void LocationSearchBracket(const uCSample& sample, double* lo, double* hi) {
    const double x1 = sample.m_min;
    if (x1 > 0.0) {
        *lo = 0.0;
        *hi = (1.0 - 5e-5) * x1;
        return;
    }
    const double range = sample.m_max - x1;
    *hi = x1 - 5e-5 * range;
    *lo = *hi - 3.0 * range;
}

int LocationParameterSearch(const uCSample& sample, int familyCode, double* location, const int status[],
                            double values[]) {
    double lo = 0.0, hi = 0.0;
    LocationSearchBracket(sample, &lo, &hi);
    return LocationGoldenSearch(sample, lo, hi, familyCode, kLocationSearchTolerance, location, status,
                                values);
}

} // namespace kv
