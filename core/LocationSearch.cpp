#include "core/LocationSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/GoldenBracket.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/WorkBuffer.h"
#include "core/fast/GoldenSectionAhead.h"
#include "core/fast/OrderedTasks.h"
#include "core/fast/ThreadCaches.h"

namespace kv {

SearchSpeculation SpeculationFor(const uCSample& sample) {
    // Below the size from which work is spread over threads at all, and
    // inside a run whose pieces already occupy engine threads (the automated
    // fitting's candidates, a family's searches over its shapes), trials
    // ahead would only add processor time.
    if (sample.m_nCount < kSpeculationMinCount || EngineThreadsFor(sample.m_nCount) <= 1 ||
        BusyEngineThreads() > 0)
        return {};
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
    auto failed = [&] { return report(CancelRequested() ? kSolverCancelled : kSolverFailed); };

    const double C = (3.0 - std::sqrt(5.0)) / 2.0;
    const double R = 1.0 - C;
    // This thread counts as busy while its search hands trials to others.
    std::optional<ScopedBusyEngineThread> busy;
    std::optional<GoldenSectionAhead> ahead;
    if (speculation.depth > 0 && EngineThreadCount() > 1) {
        busy.emplace();
        ahead.emplace(f, std::min(speculation.depth, 3), R, C);
    }
    // Cancel is heard before every trial: a trial is one fit, so the search
    // answers within one fit of the user's Cancel.  A trial that failed
    // because a search inside it heard Cancel makes this one cancelled too.
    auto at = [&](double x, double* value) {
        if (CancelRequested()) return false;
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
    if (!at(b.x1, &f1) || !at(b.x2, &f2)) return failed();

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
            if (!at(b.x2, &f2)) return failed();
        } else {
            b = DropRight(b, R, C);
            f2 = f1;
            if (ahead && !ahead->Ready(b.x1)) ahead->Prepare(b, b.x1);
            if (!at(b.x1, &f1)) return failed();
        }
    }
}

namespace {

// What the trials of one thread reuse, so that a trial makes no model once
// its family has been seen: one model per family (a trial fit sets every
// parameter and constant it reads).  A trial that starts inside another
// one's fit (a family whose trial fit searches) gets its own model.
class TrialCache {
public:
    struct Lease {
        uCModel* model = nullptr;
        std::unique_ptr<uCModel> ownModel;
        bool shared = false;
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
        if (!busy_) {
            busy_ = true;
            lease.shared = true;
        }
        return true;
    }
    void Release(const Lease& lease) {
        if (lease.shared) busy_ = false;
    }

private:
    std::vector<std::pair<ModelCreator, std::unique_ptr<uCModel>>> models_;
    bool busy_ = false;
};

TrialCache& ThreadTrialCache() {
    return PerThread<TrialCache>();
}

} // namespace

int EvaluateTrialFit(const uCSample& sample, int familyCode, const int status[], const double values[],
                     double* fit) {
    const int n = sample.m_nCount;
    if (n <= 0) return kSolverFailed;
    TrialCache::Lease lease;
    TrialCache& cache = ThreadTrialCache();
    if (!cache.Acquire(familyCode, lease)) return kSolverFailed;
    struct Releaser {
        TrialCache& cache;
        const TrialCache::Lease& lease;
        ~Releaser() { cache.Release(lease); }
    } releaser{cache, lease};
    uCModel& trial = *lease.model;
    int st[kMaxParameters];
    double v[kMaxParameters];
    std::copy(status, status + kMaxParameters, st);
    std::copy(values, values + kMaxParameters, v);
    if (trial.EstimateGivenLocation(sample, st, v) != FitResult::Fitted) return kSolverFailed;
    // A fit that measured itself needs no F: the families whose fit at a
    // location forms F on the way (Pearson VI, the Weibull types, Log-Logistic,
    // Log-Laplace) set A² on every fit that succeeds, so a reused trial model
    // never shows the A² of an earlier trial.
    if (trial.HasADStatistic()) {
        *fit = trial.GetADStatistic();
        return kSolverOk;
    }
    // The search compares A² alone; the other fit statistics would be thrown
    // away with the trial.
    WorkBuffer<double> F(static_cast<std::size_t>(n));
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

// ---------------------------------------------------------------- the searches of a run

// What tells one location search from another on the same data set: values[0]
// is left out (each trial writes its own location there), and the values are
// compared by their bits (a NaN entry equals itself).
struct LocationSearchKey {
    int familyCode = 0;
    std::array<std::uint64_t, 2 + kMaxParameters> bits{};
    std::array<int, kMaxParameters> status{};

    LocationSearchKey(int code, double lo, double hi, double tol, const int st[], const double v[])
        : familyCode(code) {
        bits[0] = std::bit_cast<std::uint64_t>(lo);
        bits[1] = std::bit_cast<std::uint64_t>(hi);
        bits[2] = std::bit_cast<std::uint64_t>(tol);
        for (int i = 1; i < kMaxParameters; ++i)
            bits[static_cast<std::size_t>(2 + i)] = std::bit_cast<std::uint64_t>(v[i]);
        std::copy(st, st + kMaxParameters, status.begin());
    }
    bool operator==(const LocationSearchKey&) const = default;
};

struct LocationSearchOutcome {
    bool done = false;
    bool abandoned = false; // its owner ended without a result
    std::thread::id owner;
    int result = kSolverFailed;
    double location = 0.0;
};

struct ScopedLocationSearchMemo::Memo {
    const uCSample* sample = nullptr;
    std::vector<std::pair<LocationSearchKey, std::shared_ptr<LocationSearchOutcome>>> searches;
};

namespace {

std::mutex g_memoMutex;
std::condition_variable g_memoDone;
std::vector<std::shared_ptr<ScopedLocationSearchMemo::Memo>> g_memos;

// The search's place in the memo open for its data set: either its outcome
// (done), or the right and duty to make it (owner), or nothing when no memo
// is open.  An owner that ends without an outcome (an exception) takes its
// place back, and a waiting search then makes its own.
class MemoPlace {
public:
    MemoPlace(const uCSample& sample, const LocationSearchKey& key) {
        std::unique_lock<std::mutex> lock(g_memoMutex);
        for (;;) {
            const auto memo = std::find_if(g_memos.begin(), g_memos.end(),
                                           [&](const auto& m) { return m->sample == &sample; });
            if (memo == g_memos.end()) return;
            auto& searches = (*memo)->searches;
            const auto it =
                std::find_if(searches.begin(), searches.end(), [&](const auto& e) { return e.first == key; });
            if (it == searches.end()) {
                memo_ = *memo;
                outcome_ = std::make_shared<LocationSearchOutcome>();
                outcome_->owner = std::this_thread::get_id();
                searches.emplace_back(key, outcome_);
                owner_ = true;
                return;
            }
            if (it->second->done) {
                outcome_ = it->second;
                return;
            }
            // The same search inside its own trials would wait for itself.
            if (it->second->owner == std::this_thread::get_id()) return;
            const std::shared_ptr<LocationSearchOutcome> running = it->second;
            g_memoDone.wait(lock, [&] { return running->done || running->abandoned; });
        }
    }
    ~MemoPlace() {
        if (!owner_) return;
        {
            const std::lock_guard<std::mutex> lock(g_memoMutex);
            if (!outcome_->done) {
                outcome_->abandoned = true;
                std::erase_if(memo_->searches, [&](const auto& e) { return e.second == outcome_; });
            }
        }
        g_memoDone.notify_all();
    }
    MemoPlace(const MemoPlace&) = delete;
    MemoPlace& operator=(const MemoPlace&) = delete;

    // The outcome of the same search made before, if there is one.
    const LocationSearchOutcome* Known() const { return !owner_ && outcome_ ? outcome_.get() : nullptr; }
    void Keep(int result, double location) {
        if (!owner_) return;
        const std::lock_guard<std::mutex> lock(g_memoMutex);
        outcome_->result = result;
        outcome_->location = location;
        outcome_->done = true;
    }

private:
    std::shared_ptr<ScopedLocationSearchMemo::Memo> memo_;
    std::shared_ptr<LocationSearchOutcome> outcome_;
    bool owner_ = false;
};

} // namespace

ScopedLocationSearchMemo::ScopedLocationSearchMemo(const uCSample& sample) : memo_(std::make_shared<Memo>()) {
    memo_->sample = &sample;
    const std::lock_guard<std::mutex> lock(g_memoMutex);
    g_memos.push_back(memo_);
}

ScopedLocationSearchMemo::~ScopedLocationSearchMemo() {
    const std::lock_guard<std::mutex> lock(g_memoMutex);
    std::erase(g_memos, memo_);
}

namespace {

int SearchLocationOnce(const uCSample& sample, double lo, double hi, int familyCode, double tol,
                       double* location, const int status[], double values[]) {
    const SearchObjective objective = [&](double x) -> std::optional<double> {
        double fit = 0.0;
        if (EvaluateLocationFit(sample, x, familyCode, &fit, status, values) != kSolverOk)
            return std::nullopt;
        return fit;
    };
    double found = 0.0, foundValue = 0.0;
    int evaluations = 0;
    if (const int r = GoldenSectionMinimize(lo, hi, tol, objective, &found, &evaluations, &foundValue,
                                            SpeculationFor(sample));
        r != kSolverOk)
        return r;
    if (evaluations == 2 && FlatOverBracket(lo, hi, tol, objective, foundValue)) return kSolverFailed;
    *location = found;
    values[0] = found;
    return kSolverOk;
}

} // namespace

int LocationGoldenSearch(const uCSample& sample, double lo, double hi, int familyCode, double tol,
                         double* location, const int status[], double values[]) {
    MemoPlace place(sample, LocationSearchKey(familyCode, lo, hi, tol, status, values));
    if (const LocationSearchOutcome* known = place.Known()) {
        if (known->result != kSolverOk) return known->result;
        *location = values[0] = known->location;
        return kSolverOk;
    }
    const int result = SearchLocationOnce(sample, lo, hi, familyCode, tol, location, status, values);
    // A search cut short by Cancel is no outcome to hand on.
    if (result != kSolverCancelled) place.Keep(result, result == kSolverOk ? *location : 0.0);
    return result;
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
    const auto failed = [] { return CancelRequested() ? kSolverCancelled : kSolverFailed; };
    if (outer.given) {
        if (!innerBest(bestX, &bestY, &bestValue)) return failed();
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
        if (const int r = GoldenSectionMinimize(outer.lo, outer.hi, outer.tol, g, &bestX, nullptr, &bestValue,
                                                speculation);
            r != kSolverOk)
            return r;
        for (const auto& [xv, yv] : tried)
            if (xv == bestX) bestY = yv;
    }
    *x = bestX;
    *y = bestY;
    if (objective) *objective = bestValue;
    return kSolverOk;
}

int CompassSearch(const PairObjective& f, double* x, double* y, double* value, double h, double tol,
                  int maxTrials) {
    int trials = 0;
    const auto trial = [&](double xv, double yv) -> std::optional<double> {
        ++trials;
        const std::optional<double> v = f(xv, yv);
        if (!v || std::isnan(*v)) return std::nullopt;
        return v;
    };
    while (trials < maxTrials && (*x + h != *x || *y + h != *y)) {
        if (CancelRequested()) return kSolverCancelled;
        const double steps[4][2] = {{h, 0.0}, {-h, 0.0}, {0.0, h}, {0.0, -h}};
        double lowest = *value, spread = 0.0;
        int to = -1;
        for (int k = 0; k < 4; ++k) {
            const std::optional<double> v = trial(*x + steps[k][0], *y + steps[k][1]);
            if (!v) {
                spread = std::numeric_limits<double>::infinity();
                continue;
            }
            spread = std::max(spread, std::fabs(*v - *value));
            if (*v < lowest) {
                lowest = *v;
                to = k;
            }
        }
        if (to < 0) {
            if (spread <= tol) break;
            h /= 2.0;
            continue;
        }
        double dx = steps[to][0], dy = steps[to][1];
        *x += dx;
        *y += dy;
        *value = lowest;
        // The pattern move: on in the same direction, the step doubled
        // after each that lowers the objective, while it keeps falling.
        while (trials < maxTrials) {
            const std::optional<double> v = trial(*x + dx, *y + dy);
            if (!v || !(*v < *value)) break;
            *x += dx;
            *y += dy;
            *value = *v;
            dx *= 2.0;
            dy *= 2.0;
        }
    }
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

bool FarAboveZero(const uCSample& sample, double gapShare) {
    const double x1 = sample.m_min;
    return x1 > 0.0 && gapShare * x1 > sample.m_max - x1;
}

void LocationSearchBracket(const uCSample& sample, double* lo, double* hi) {
    const double x1 = sample.m_min;
    if (x1 > 0.0 && !FarAboveZero(sample, kLocationSearchGapShare)) {
        *lo = 0.0;
        *hi = (1.0 - kLocationSearchGapShare) * x1;
        return;
    }
    const double range = sample.m_max - x1;
    *hi = x1 - kLocationSearchGapShare * range;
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
