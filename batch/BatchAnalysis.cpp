#include "batch/BatchAnalysis.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "batch/BatchSettings.h"
#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "platform/NumberText.h"

namespace kv {

std::vector<BatchKind> BatchFittingKinds(bool lowerOn, bool upperOn, int rangeMatching, double lower,
                                         double upper) {
    const bool L = lowerOn, U = upperOn;
    const int R = rangeMatching;
    const bool partial = R > 0 && R < RangeMatching::None;
    const int anyLimitIndex = (L || U) && R < RangeMatching::None ? R : RangeMatching::None;
    const int bothLimitsIndex = L && U && R < RangeMatching::None ? R : RangeMatching::None;
    std::vector<BatchKind> kinds;
    if ((L && U && partial) || (L && !U))
        kinds.push_back({FIT_NONNEGATIVE_KNOWN, bothLimitsIndex, lower, 1.0});
    if ((L && U && partial) || (L && !U) || (!L && !U))
        kinds.push_back({FIT_NONNEGATIVE_ESTIMATED, anyLimitIndex, 0.0, 1.0});
    if ((L && partial) || (!L && !U)) kinds.push_back({FIT_UNBOUNDED, anyLimitIndex, 0.0, 1.0});
    if (L && U) kinds.push_back({FIT_BOUNDED_KNOWN, RangeMatching::None, lower, upper});
    kinds.push_back({FIT_BOUNDED_ESTIMATED, anyLimitIndex, lower, upper});
    return kinds;
}

int SettleBatchTies(CDataFullElement& element, double lower, bool removeTies, ElementCheckpoint* checkpoint) {
    const uCSample* sample = element.m_pSample.get();
    if (!sample || !sample->HasObservations()) return 0;
    const LowerLimitTies ties = CountLowerLimitTies(*sample, lower);
    if (ties.count == 0) return 0;
    // Removing must leave a data set to fit; otherwise the ties are moved.
    const TieSettling how = removeTies && ties.removable ? TieSettling::Remove : TieSettling::Replace;
    // The models of an element that is not overwritten stay; the empirical
    // models the new data set drops can come back with the old one.
    if (checkpoint) checkpoint->HoldEmpiricalModels();
    if (!SettleLowerLimitTies(element, ties, how, lower + kBatchTieShift, OldModels::Keep)) {
        if (checkpoint) checkpoint->ReturnEmpiricalModels();
        return 0;
    }
    return ties.count;
}

std::string BatchFittingTaskText(int index) {
    std::string number;
    FormatIntegerWidth(index + 1, number, 0);
    return "Fitting models to data set " + number;
}

std::string BatchRemovalHeading(const BatchModelRemoval& removal) {
    if (removal.leftOut) return "Family left out: " + removal.model + ":";
    return "Model removed: " + removal.model + " (the data set changed under it):";
}

std::string BatchRemovalText(const BatchModelRemoval& removal) {
    return BatchRemovalHeading(removal) + " " + removal.reason;
}

int RemoveModelsDataRefuses(CDataFullElement& element, std::vector<BatchModelRemoval>* removed,
                            ModelList* taken) {
    if (!element.m_pSample) return 0;
    std::vector<int> refused;
    for (size_t i = 0; i < element.m_children.size(); ++i) {
        const uCModel& m = *element.m_children[i];
        std::string why = ModelDataRefusal(m, *element.m_pSample);
        if (why.empty()) continue;
        refused.push_back(static_cast<int>(i));
        if (removed) removed->push_back({0, element.m_strName, m.DisplayName(), std::move(why)});
    }
    (void)DeleteModels(element, refused, taken); // ascending indices inside the list
    return static_cast<int>(refused.size());
}

namespace {

void RunFits(const BatchWorkRunner& runFits, const BatchWork& fits, ProgressSink& inPlace) {
    if (runFits)
        runFits(fits);
    else
        fits(inPlace);
}

// The new models join the element, numbered on.
void AppendNewModels(CDataFullElement& element, ModelList& newModels) {
    if (newModels.empty()) return;
    (void)AddModels(element, newModels); // a refusal leaves the element as it was
    newModels.clear();
}

// Fits the candidates of each kind in order on the runner (which only read
// the element), counted against the models kept, adding to newModels and
// leftOut; false when the run was cancelled, before a kind or during one.
bool FitKinds(const BatchWorkRunner& runFits, ProgressSink& progress, std::span<const BatchKind> kinds,
              ModelSpan kept, const uCSample& data, int moment, double lower, double upper,
              ModelList& newModels, LeftOutFamilies& leftOut) {
    bool cancelled = false;
    RunFits(
        runFits,
        [&](ProgressSink& run) {
            CancelOnly cancel(run);
            double bestAD = 1e99;
            for (const BatchKind& k : kinds) {
                if ((cancelled = run.Cancelled())) return;
                const int count = CountCandidateFamilies(k.kind, kept, k.lower, k.upper);
                if (count == 0) continue;
                FitCandidateFamilies(count, k.kind, kept, data, cancel, newModels, moment, k.rangeMatching,
                                     &bestAD, lower, upper, &leftOut);
            }
            cancelled = run.Cancelled();
        },
        progress);
    return !cancelled;
}

// The families the element's fits left out, told in removed (when given)
// beside the models the run removed; none whose fit a model of the element
// (an earlier one or one just added) stands for.
void TellLeftOut(const CDataFullElement& element, LeftOutFamilies& leftOut,
                 std::vector<BatchModelRemoval>* removed) {
    if (!removed) return;
    DropLeftOutFits(leftOut, element.m_children);
    for (const LeftOutFamily& f : leftOut)
        removed->push_back({0, element.m_strName, LeftOutName(f), LeftOutReasonText(f), true});
}

// Returns false when the run was cancelled during the fits; what the element
// was before them is in checkpoint.
bool AnalyseContinuous(CDataFullElement& element, BatchSettings& s, const BatchWorkRunner& runFits,
                       ProgressSink& progress, std::vector<BatchModelRemoval>* removed,
                       ElementCheckpoint& checkpoint) {
    const uCSample& data = *element.m_pSample;
    // 1-2. The limits of the random variable, from the data.
    s.m_bBatchDataNonNegative = data.m_min >= 0.0 ? 1 : 0;
    if (!s.m_bBatchUseLowerLimit) {
        s.m_batchLowerLimit = kNoLowerLimit;
        s.m_bBatchLowerLimitOn = 0;
        if (s.m_bBatchDataNonNegative) {
            s.m_batchLowerLimit = 0.0;
            s.m_bBatchLowerLimitOn = 1;
        }
    } else {
        s.m_bBatchLowerLimitOn = 1;
    }
    if (!s.m_bBatchDataNonNegative) s.m_bBatchLowerLimitOn = 0;
    if (!s.m_bBatchUseUpperLimit) {
        s.m_batchUpperLimit = kNoUpperLimit;
        s.m_bBatchUpperLimitOn = 0;
    } else {
        s.m_bBatchUpperLimitOn = 1;
    }
    // 3. Ties at the lower limit.
    if (s.m_bBatchLowerLimitOn && data.m_min == s.m_batchLowerLimit)
        SettleBatchTies(element, s.m_batchLowerLimit, s.m_bBatchRemoveTies != 0, &checkpoint);
    // 4.  The models an overwrite replaces go once the fits are whole, so
    // that a cancelled run leaves them; the fits count without them.
    const bool overwrite = !element.m_children.empty() && s.m_bBatchOverwrite;
    // The models kept must suit the data set as it now is, as the
    // interactive fits delete theirs when they settle ties: a project saved
    // with one that does not could not be opened whole.  Before the fits, so
    // that a family whose model went is fitted again.
    if (!overwrite) RemoveModelsDataRefuses(element, removed, checkpoint.TakenModels());
    const ModelSpan kept = overwrite ? ModelSpan() : ModelSpan(element.m_children);
    // 5-7.  The fits only read the element.
    const double lower = s.m_bBatchLowerLimitOn ? s.m_batchLowerLimit : kNoLowerLimit;
    const double upper = s.m_bBatchUpperLimitOn ? s.m_batchUpperLimit : kNoUpperLimit;
    ModelList newModels;
    const std::vector<BatchKind> kinds = BatchFittingKinds(
        s.m_bBatchLowerLimitOn != 0, s.m_bBatchUpperLimitOn != 0, s.m_nBatchRangeMatching, lower, upper);
    LeftOutFamilies leftOut;
    if (!FitKinds(runFits, progress, kinds, kept, *element.m_pSample, s.m_nBatchMomentRequirement, lower,
                  upper, newModels, leftOut))
        return false;
    if (overwrite) {
        std::vector<int> all(element.m_children.size());
        std::iota(all.begin(), all.end(), 0);
        (void)DeleteModels(element, all, checkpoint.TakenModels()); // every index is in the list
    }
    // 8. The limits the models were fitted with.
    (void)StoreFitLimits(element, lower, upper); // both within their none marks, lower below upper
    // 9.
    AppendNewModels(element, newModels);
    TellLeftOut(element, leftOut, removed);
    return true;
}

bool AnalyseDiscrete(CDataFullElement& element, const BatchWorkRunner& runFits, ProgressSink& progress,
                     std::vector<BatchModelRemoval>* removed) {
    ModelList newModels;
    LeftOutFamilies leftOut;
    const BatchKind counts[] = {{FIT_DISCRETE, RangeMatching::None, 0.0, 1.0}};
    if (!FitKinds(runFits, progress, counts, element.m_children, *element.m_pSample, 0, 0.0, 1.0, newModels,
                  leftOut))
        return false;
    AppendNewModels(element, newModels);
    TellLeftOut(element, leftOut, removed);
    return true;
}

enum class ElementEnd { Skipped, Analysed, Cancelled };

// The position of the element's best model (see BestRankedBatchModel) in
// *best; false, *best not written, when the run was cancelled during the
// ranking.
bool RankBestModel(const CDataFullElement& element, const BatchWorkRunner& runWork, ProgressSink& progress,
                   int* best) {
    const auto& models = element.m_children;
    if (models.empty() || !element.m_pSample) {
        *best = models.empty() ? -1 : 0;
        return true;
    }
    std::vector<double> scores;
    int measures = 0;
    bool whole = true;
    // The ranking only reads the element (and fills the models' caches, which
    // the results then find filled).
    RunFits(
        runWork,
        [&](ProgressSink& run) {
            CancelOnly cancel(run);
            whole = RankModels(cancel, *element.m_pSample, models, scores, &measures);
        },
        progress);
    if (!whole) return false;
    *best = 0;
    if (scores.size() < models.size()) return true;
    std::vector<int> order;
    OrderModelsByScore(std::span<const double>(scores).first(models.size()), measures,
                       std::vector<int>(models.size(), 1), order);
    if (!order.empty()) *best = order.front();
    return true;
}

// A set is done whole or not at all: when the run is cancelled during its
// fits or its ranking, the element is put back as it was before the set
// (data set, ties, models, selection, modified mark).
ElementEnd AnalyseElement(CDataFullElement& element, BatchSettings& settings, const BatchWorkRunner& runFits,
                          ProgressSink& progress, std::vector<BatchModelRemoval>* removed) {
    if (!element.m_pSample || !element.m_pSample->HasObservations()) return ElementEnd::Skipped;
    ElementCheckpoint checkpoint(element);
    if (settings.m_bBatchTreatAsReal && !element.m_pSample->m_bContinuous) (void)MarkRealValued(element);
    const bool fitted = element.m_pSample->m_bContinuous
                            ? AnalyseContinuous(element, settings, runFits, progress, removed, checkpoint)
                            : AnalyseDiscrete(element, runFits, progress, removed);
    // What the run keeps, the new models too, opens again with the project.
    if (fitted) RemoveModelsDataRefuses(element, removed, checkpoint.TakenModels());
    // The windows start from the best model, the one the results list first,
    // not from the first one fitted; the list keeps its fitting order until
    // the results sort it.  No selection without models.
    int best = -1;
    if (!fitted || !RankBestModel(element, runFits, progress, &best)) {
        checkpoint.Restore();
        return ElementEnd::Cancelled;
    }
    (void)ResetModelChoice(element, best);
    return ElementEnd::Analysed;
}

} // namespace

int BestRankedBatchModel(const CDataFullElement& element, const BatchWorkRunner& runWork) {
    NullProgress whole;
    int best = -1;
    (void)RankBestModel(element, runWork, whole, &best); // never cancelled
    return best;
}

bool AnalyseBatchElement(CDataFullElement& element, BatchSettings& settings, const BatchWorkRunner& runFits,
                         std::vector<BatchModelRemoval>* removed) {
    NullProgress whole;
    return AnalyseElement(element, settings, runFits, whole, removed) == ElementEnd::Analysed;
}

int PerformBatchAnalyses(std::span<const std::unique_ptr<CProjectElement>> elements, BatchSettings& settings,
                         ProgressSink& progress, const BatchWorkRunner& runFits,
                         std::vector<BatchModelRemoval>* removed, int* finished) {
    progress.Start(static_cast<int>(elements.size()));
    int analysed = 0;
    int done = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (progress.Cancelled()) break;
        progress.SetTask(BatchFittingTaskText(static_cast<int>(i)));
        CProjectElement* e = elements[i].get();
        const size_t before = removed ? removed->size() : 0;
        ElementEnd end = ElementEnd::Skipped;
        if (e && e->m_nType == ElementType::DataAnalysis)
            end = AnalyseElement(static_cast<CDataFullElement&>(*e), settings, runFits, progress, removed);
        // The element cancelled is as it was: nothing went from it.
        if (removed && end == ElementEnd::Cancelled) removed->resize(before);
        if (removed)
            for (size_t k = before; k < removed->size(); ++k)
                (*removed)[k].position = static_cast<int>(i) + 1;
        if (end == ElementEnd::Cancelled) break;
        if (end == ElementEnd::Analysed) ++analysed;
        ++done;
        progress.Step();
    }
    if (finished) *finished = done;
    return analysed;
}

std::string BatchCancelledText(int finished, int total) {
    std::string done, all;
    FormatIntegerWidth(finished, done, 0);
    FormatIntegerWidth(total, all, 0);
    return "The analyses were cancelled after " + done + " of " + all +
           " project elements.  The elements analysed before keep their new models; the element in "
           "progress and those after it are as they were.";
}

std::string BatchResultsFileKeptText(const std::string& path) {
    return "The results file " + path + " was not written: it stays as it was before the run.";
}

std::vector<std::string> BatchWholeNumberDataSets(std::span<const std::unique_ptr<CProjectElement>> elements,
                                                  const BatchSettings& settings) {
    std::vector<std::string> names;
    if (settings.m_bBatchTreatAsReal) return names;
    for (const auto& e : elements) {
        if (!e || e->m_nType != ElementType::DataAnalysis) continue;
        const uCSample* d = static_cast<const CDataFullElement&>(*e).m_pSample.get();
        if (d && d->HasObservations() && !d->m_bContinuous) names.push_back(e->m_strName);
    }
    return names;
}

std::string BatchWholeNumberQuestion(std::span<const std::string> names) {
    const int count = static_cast<int>(names.size());
    std::string n;
    FormatIntegerWidth(count, n, 0);
    // The data dialog's question, for all of them at once, naming them so
    // that the user knows what the answer decides.
    std::string text = count == 1 ? "The data of 1 data set are integer valued:\n"
                                  : "The data of " + n + " data sets are integer valued:\n";
    const int shown = std::min(count, kBatchWholeNumberNamesShown);
    for (int i = 0; i < shown; ++i)
        text += "    " + names[size_t(i)] + "\n";
    if (count > shown) {
        std::string more;
        FormatIntegerWidth(count - shown, more, 0);
        text += "    and " + more + " more\n";
    }
    return text + "Should the data be considered real valued?\n\n" + kBatchWholeNumberYesText;
}

bool BatchUserLimitsInvalid(std::span<const std::unique_ptr<CProjectElement>> elements,
                            const BatchSettings& settings) {
    for (const auto& e : elements) {
        if (!e || e->m_nType != ElementType::DataAnalysis) continue;
        const auto& d = static_cast<const CDataFullElement&>(*e);
        if (!d.m_pSample || !d.m_pSample->HasObservations()) continue;
        if (settings.m_bBatchUseUpperLimit && d.m_pSample->m_max > settings.m_batchUpperLimit) return true;
        if (settings.m_bBatchUseLowerLimit && d.m_pSample->m_min < settings.m_batchLowerLimit) return true;
    }
    return false;
}

} // namespace kv
