#include "core/Ranking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "core/fast/OrderedTasks.h"
#include "platform/StringTable.h"

namespace kv {

int CompareWithinTolerance(double a, double b) {
    // An infinite a has no relative tolerance: only itself is equal to it.
    if (std::isinf(a)) return b == a ? 1 : (b < a ? 2 : 0);
    const double t = 1e-8 * std::fabs(a);
    if (b < a - t) return 2;
    if (b > a + t) return 0;
    return 1;
}

namespace {

// What an entry gains from one pair under the pairwise rule, from the
// comparison made with the later entry of the pair as its first argument.
double Share(int comparison, bool entryIsLater) {
    if (comparison == 1) return 0.5;
    return (comparison == 2) == entryIsLater ? 1.0 : 0.0;
}

// The rule as written: every pair j < i of the listed entries once.
void AddPairwiseRanks(const double values[], double ranks[], const std::vector<int>& entries) {
    const std::size_t m = entries.size();
    for (std::size_t a = 1; a < m; ++a) {
        const int i = entries[a];
        for (std::size_t b = 0; b < a; ++b) {
            const int j = entries[b];
            switch (CompareWithinTolerance(values[i], values[j])) {
            case 0:
                ranks[j] += 1.0;
                break; // values[j] is larger
            case 1:
                ranks[j] += 0.5;
                ranks[i] += 0.5;
                break;
            default:
                ranks[i] += 1.0;
                break; // values[j] is smaller
            }
        }
    }
}

// Two values further apart than this (relative to the larger magnitude) are
// ordered by the pairwise rule whichever of them comes later: twice the rule's
// tolerance leaves room for the rounding of a +- t.
bool ClearlyApart(double lower, double upper) {
    return upper - lower > 2e-8 * std::max(std::fabs(lower), std::fabs(upper));
}

// The same ranks in O(N log N) for long lists (the rank dialogs rank whole
// data sets).  Sorted by value, each entry gains 1 for every value clearly
// below it and 1/2 for every exactly equal one; only the few values near it
// but not equal need the pairwise rule with its order of entries.  Ranks are
// sums of halves, so the result is exactly that of the pairwise loop.
void AddSortedRanks(const double values[], double ranks[], std::vector<int> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [values](int a, int b) { return values[a] < values[b]; });
    const std::size_t m = entries.size();
    // Runs of exactly equal values, each run's entries in ascending order.
    std::vector<std::size_t> runStart;
    for (std::size_t k = 0; k < m; ++k)
        if (k == 0 || values[entries[k]] != values[entries[k - 1]]) runStart.push_back(k);
    runStart.push_back(m);
    const std::size_t runs = runStart.size() - 1;

    for (std::size_t g = 0; g < runs; ++g) {
        const std::size_t begin = runStart[g], end = runStart[g + 1];
        const double u = values[entries[begin]];
        // Runs clearly below u form a prefix of the runs, runs clearly above a suffix.
        std::size_t lo = g;
        while (lo > 0 && !ClearlyApart(values[entries[runStart[lo - 1]]], u))
            --lo;
        std::size_t hi = g + 1;
        while (hi < runs && !ClearlyApart(u, values[entries[runStart[hi]]]))
            ++hi;
        const double base = static_cast<double>(runStart[lo]) + 0.5 * static_cast<double>(end - begin - 1);
        for (std::size_t k = begin; k < end; ++k)
            ranks[entries[k]] += base;
        for (std::size_t h = lo; h < hi; ++h) {
            if (h == g) continue;
            const auto first = entries.begin() + static_cast<std::ptrdiff_t>(runStart[h]);
            const auto last = entries.begin() + static_cast<std::ptrdiff_t>(runStart[h + 1]);
            const double w = values[*first];
            // What an entry of this run gains from one of run h when it is the
            // later of the two, and when it is the earlier.
            const double later = Share(CompareWithinTolerance(u, w), true);
            const double earlier = Share(CompareWithinTolerance(w, u), false);
            const double count = static_cast<double>(last - first);
            for (std::size_t k = begin; k < end; ++k) {
                const int p = entries[k];
                if (later == earlier) {
                    ranks[p] += count * later;
                } else {
                    // Run h's entries ascend, so those before p are a prefix.
                    const double before = static_cast<double>(std::lower_bound(first, last, p) - first);
                    ranks[p] += before * later + (count - before) * earlier;
                }
            }
        }
    }
}

// Below this many entries the pairwise loop is as quick.
constexpr std::size_t kSortedRanksFrom = 64;

void AddTolerantRanks(const double values[], double ranks[], std::vector<int> entries) {
    const bool finite =
        std::all_of(entries.begin(), entries.end(), [values](int k) { return std::isfinite(values[k]); });
    if (entries.size() < kSortedRanksFrom || !finite)
        AddPairwiseRanks(values, ranks, entries);
    else
        AddSortedRanks(values, ranks, std::move(entries));
}

std::vector<int> AllEntries(int n) {
    std::vector<int> entries(static_cast<std::size_t>(std::max(n, 0)));
    for (int k = 0; k < n; ++k)
        entries[k] = k;
    return entries;
}

} // namespace

void RanksWithTies(const double values[], double ranks[], int n) {
    for (int i = 0; i < n; ++i)
        ranks[i] = 1.0;
    AddTolerantRanks(values, ranks, AllEntries(n));
}

void AddRanksWithTies(const double values[], double ranks[], int n) {
    AddTolerantRanks(values, ranks, AllEntries(n));
}

void RanksWithTiesSelected(const double values[], const int selected[], double ranks[], int n) {
    std::vector<int> entries;
    for (int k = 0; k < n; ++k)
        if (selected[k] != 0) entries.push_back(k);
    AddTolerantRanks(values, ranks, std::move(entries));
}

namespace {

// Moves the value held at position i down the max-heap values[0..last]
// until no child is larger (the left child on equal children).
void HeapSiftDown(double values[], int i, int last) {
    const double held = values[i];
    for (;;) {
        int child = 2 * i + 1;
        if (child > last) break;
        if (child + 1 <= last && values[child + 1] > values[child]) ++child;
        if (!(held < values[child])) break;
        values[i] = values[child];
        i = child;
    }
    values[i] = held;
}

} // namespace

void HeapSort(double values[], int n) {
    if (n < 0) return;
    values[n] = -kUnbounded;
    for (int i = n / 2 - 1; i >= 0; --i)
        HeapSiftDown(values, i, n - 1);
    for (int j = n - 1; j >= 1; --j) {
        std::swap(values[0], values[j]);
        HeapSiftDown(values, 0, j - 1);
    }
}

namespace {

// A measure as ranked: one the model could not give (none stored, or NaN)
// ranks below every value it could, as +infinity.
double Measure(int has, double v) {
    return has != 0 && !std::isnan(v) ? v : std::numeric_limits<double>::infinity();
}

// False when progress.Cancelled() stopped it between two steps: scores is
// then empty and *measureCount as it was.
bool ComputeRanking(ProgressSink& progress, const uCSample& sample,
                    std::span<const std::unique_ptr<uCModel>> models, std::vector<double>& scores,
                    int* measureCount) {
    const int m = static_cast<int>(models.size());
    const bool continuous = sample.m_bContinuous != 0;
    std::vector<double> pp(m), ks(m), ad(m), loss(m);

    progress.SetTask(kRankingTaskText);
    // A model's measures and log-likelihood depend on it alone: they are
    // taken on the engine's threads, and read and reported in model order
    // on this one.
    RunOrderedTasks(
        m, EngineThreadsFor(sample.m_nCount), {},
        [&](int i) {
            uCModel& model = *models[i];
            if (!model.HasKSStatistic() || !model.HasDFDifferences() || !model.HasPPDiscrepancy() ||
                (continuous && !model.HasADStatistic()))
                ComputeRankingMeasures(model, sample, continuous);
            if (!model.HasMeanLogLikelihood()) model.LogLikelihood(sample);
        },
        [&](int i) {
            const uCModel& model = *models[i];
            pp[i] = Measure(model.HasPPDiscrepancy(), model.GetPPDiscrepancy());
            ks[i] = Measure(model.HasKSStatistic(), model.GetKSStatistic());
            if (continuous) ad[i] = Measure(model.HasADStatistic(), model.GetADStatistic());
            progress.Step();
            // The pieces not yet started are skipped once the user cancels.
            return !progress.Cancelled();
        });
    const auto stopped = [&] {
        if (!progress.Cancelled()) return false;
        scores.clear();
        return true;
    };
    if (stopped()) return false;

    std::vector<double> r1(m, 0.0), r2(m, 0.0), r3(m, 0.0), r4(m, 0.0);
    AddRanksWithTies(pp.data(), r1.data(), m);
    AddRanksWithTies(ks.data(), r2.data(), m);
    if (continuous) AddRanksWithTies(ad.data(), r4.data(), m);

    progress.SetTask(kRankingTaskText);
    for (int i = 0; i < m; ++i) {
        uCModel& model = *models[i];
        if (!model.HasMeanLogLikelihood()) model.LogLikelihood(sample);
        loss[i] = Measure(model.HasMeanLogLikelihood(), -model.GetMeanLogLikelihood());
        progress.Step();
        if (stopped()) return false;
    }
    AddRanksWithTies(loss.data(), r3.data(), m);

    scores.assign(m, 0.0);
    for (int i = 0; i < m; ++i)
        scores[i] = r1[i] + r2[i] + r3[i] + (continuous ? r4[i] : 0.0);
    *measureCount = continuous ? 4 : 3;
    progress.Step();
    return true;
}

} // namespace

bool RankModels(ProgressSink& progress, const uCSample& sample,
                std::span<const std::unique_ptr<uCModel>> models, std::vector<double>& scores,
                int* measureCount) {
    return ComputeRanking(progress, sample, models, scores, measureCount);
}

void RankModelsBatch(const uCSample& sample, std::span<const std::unique_ptr<uCModel>> models,
                     std::vector<double>& scores, int* measureCount) {
    NullProgress none;
    (void)ComputeRanking(none, sample, models, scores, measureCount);
}

void OrderModelsByScore(std::span<const double> scores, int measureCount, std::span<const int> selected,
                        std::vector<int>& order) {
    const std::size_t m = std::min(scores.size(), selected.size());
    // A score is a sum of measureCount ranks below m, so these keys put the
    // unselected models after every selected one, in their present order.
    std::vector<double> keys(m);
    double next = static_cast<double>(measureCount) * static_cast<double>(m);
    for (std::size_t k = 0; k < m; ++k)
        keys[k] = selected[k] != 0 ? scores[k] : (next += 1.0);
    order.resize(m);
    for (std::size_t k = 0; k < m; ++k)
        order[k] = static_cast<int>(k);
    for (std::size_t q = 0; q + 1 < m; ++q) {
        std::size_t r = q;
        for (std::size_t k = q + 1; k < m; ++k)
            if (keys[k] < keys[r]) r = k;
        if (r != q) {
            std::swap(keys[q], keys[r]);
            std::swap(order[q], order[r]);
        }
    }
}

void SortModelsByScore(std::span<std::unique_ptr<uCModel>> models, std::span<double> scores, int measureCount,
                       std::span<int> selected, int /*count*/, int selectAll) {
    const std::size_t m = models.size();
    if (scores.size() < m || selected.size() < m) return;
    if (selectAll != 0)
        for (std::size_t k = 0; k < m; ++k)
            selected[k] = 1;

    std::vector<int> order;
    OrderModelsByScore(scores.first(m), measureCount, selected.first(m), order);
    std::vector<std::unique_ptr<uCModel>> sortedModels(m);
    std::vector<double> sortedScores(m);
    for (std::size_t q = 0; q < m; ++q) {
        sortedModels[q] = std::move(models[order[q]]);
        sortedScores[q] = scores[order[q]];
    }
    for (std::size_t q = 0; q < m; ++q) {
        models[q] = std::move(sortedModels[q]);
        scores[q] = sortedScores[q];
        models[q]->SetNumber(static_cast<int>(q) + 1);
    }
}

int RateModel(const uCModel& model, const uCSample& sample) {
    if (sample.m_bContinuous == 0) {
        if (!model.HasPPDiscrepancy()) return ModelRating::Unranked;
        const double n = static_cast<double>(sample.m_nCount);
        const double p = model.GetPPDiscrepancy();
        if (p < 0.233 / std::pow(n, 0.487)) return ModelRating::Good;
        if (p > 1.6218 / std::pow(n, 0.49)) return ModelRating::Bad;
        return ModelRating::Indeterminate;
    }
    if (!model.HasADStatistic() || !model.HasDFDifferences()) return ModelRating::Unranked;
    const double a2 = model.GetADStatistic();
    const double c = std::max(std::fabs(model.GetMaxDFDifference()), std::fabs(model.GetMinDFDifference()));
    if (a2 <= 0.85 && c <= sample.m_evalGoodLimit) return ModelRating::Good;
    if (a2 > 2.5 && c > sample.m_evalBadLimit) return ModelRating::Bad;
    return ModelRating::Indeterminate;
}

int EvaluateModel(const uCModel& model, const uCSample& sample, std::string& evaluation,
                  std::string& suggestion) {
    constexpr StringId kGood = 50141_sid, kIndeterminate = 50144_sid, kBad = 50147_sid;
    const int rating = RateModel(model, sample);
    if (rating == ModelRating::Unranked) {
        evaluation = LoadString(50139_sid);
        suggestion.clear();
        return 1;
    }
    const StringId verdict = rating == ModelRating::Good  ? kGood
                             : rating == ModelRating::Bad ? kBad
                                                          : kIndeterminate;
    // Each suggestion follows its evaluation text.
    evaluation = LoadString(verdict);
    suggestion = LoadString(verdict + 1);
    return 0;
}

} // namespace kv
