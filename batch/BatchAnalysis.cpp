#include "batch/BatchAnalysis.h"

#include <cstdlib>

#include "app/ProjectElement.h"
#include "batch/BatchSettings.h"
#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "fitting/FittingRules.h"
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
    if ((L && U && partial) || (L && !U)) kinds.push_back({FIT_NONNEGATIVE_KNOWN, bothLimitsIndex, lower, 1.0});
    if ((L && U && partial) || (L && !U) || (!L && !U))
        kinds.push_back({FIT_NONNEGATIVE_ESTIMATED, anyLimitIndex, 0.0, 1.0});
    if ((L && partial) || (!L && !U)) kinds.push_back({FIT_UNBOUNDED, anyLimitIndex, 0.0, 1.0});
    if (L && U) kinds.push_back({FIT_BOUNDED_KNOWN, RangeMatching::None, lower, upper});
    kinds.push_back({FIT_BOUNDED_ESTIMATED, anyLimitIndex, lower, upper});
    return kinds;
}

int SettleBatchTies(CDataFullElement& element, double lower, bool removeTies) {
    uCSample* sample = element.m_pSample.get();
    if (!sample || !sample->HasObservations()) return 0;
    const LowerLimitTies ties = CountLowerLimitTies(*sample, lower);
    if (ties.count == 0) return 0;
    // Removing must leave a data set to fit; otherwise the ties are moved.
    const bool remove = removeTies && ties.removable;
    uCSample fresh;
    // Moving the ties mostly keeps the order, and then the sorted values are
    // reused instead of sorted again.
    if (remove || !fresh.TakeValuesMovingTies(*sample, lower, lower + kBatchTieShift)) {
        const int n = sample->m_nCount;
        std::vector<double> values;
        values.reserve(size_t(n));
        // In entry order, so the data set keeps the order it was entered in.
        for (int i = 0; i < n; ++i) {
            const double v = sample->m_pValues[std::abs(sample->m_pRanks[i]) - 1];
            if (v != lower)
                values.push_back(v);
            else if (!remove)
                values.push_back(v + kBatchTieShift);
        }
        fresh = uCSample(values.data(), static_cast<int>(values.size()));
    }
    fresh.m_strName = sample->m_strName;
    fresh.m_fileVersion = sample->m_fileVersion;
    fresh.m_bFitLimitsSet = sample->m_bFitLimitsSet;
    fresh.m_fitLowerLimit = sample->m_fitLowerLimit;
    fresh.m_fitUpperLimit = sample->m_fitUpperLimit;
    fresh.m_bContinuous = 1;
    *sample = std::move(fresh);
    // The empirical models describe the old values.
    element.m_pExtraModel1.reset();
    element.m_pExtraModel2.reset();
    element.m_bModified = 1;
    return ties.count;
}

std::string BatchFittingTaskText(int index) {
    std::string number;
    FormatIntegerWidth(index + 1, number, 0);
    return "Fitting models to data set " + number;
}

namespace {

void AppendNewModels(CDataFullElement& element, ModelList& newModels) {
    for (auto& model : newModels)
        element.AddModel(std::move(model));
    newModels.clear();
}

void AnalyseContinuous(CDataFullElement& element, BatchSettings& s) {
    uCSample& data = *element.m_pSample;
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
        SettleBatchTies(element, s.m_batchLowerLimit, s.m_bBatchRemoveTies != 0);
    uCSample& d = *element.m_pSample;
    // 4.
    if (!element.m_children.empty() && s.m_bBatchOverwrite) element.DeleteChildren();
    // 5-7.
    const double lower = s.m_bBatchLowerLimitOn ? s.m_batchLowerLimit : kNoLowerLimit;
    const double upper = s.m_bBatchUpperLimitOn ? s.m_batchUpperLimit : kNoUpperLimit;
    ModelList newModels;
    double bestAD = 1e99;
    for (const BatchKind& k : BatchFittingKinds(s.m_bBatchLowerLimitOn != 0, s.m_bBatchUpperLimitOn != 0,
                                                s.m_nBatchRangeMatching, lower, upper)) {
        const int count = CountCandidateFamilies(k.kind, element.m_children, k.lower, k.upper);
        if (count == 0) continue;
        FitCandidateFamiliesBatch(count, k.kind, element.m_children, d, newModels, s.m_nBatchMomentRequirement,
                                  k.rangeMatching, &bestAD, lower, upper);
    }
    // 8. The limits the models were fitted with.
    d.m_bFitLimitsSet = 1;
    d.m_fitLowerLimit = lower;
    d.m_fitUpperLimit = upper;
    // 9.
    AppendNewModels(element, newModels);
}

void AnalyseDiscrete(CDataFullElement& element, const BatchSettings&) {
    const int count = CountCandidateFamilies(FIT_DISCRETE, element.m_children, 0.0, 1.0);
    ModelList newModels;
    double best = 0.0;
    if (count > 0)
        FitCandidateFamiliesBatch(count, FIT_DISCRETE, element.m_children, *element.m_pSample, newModels, 0,
                                  RangeMatching::None, &best, 0.0, 1.0);
    AppendNewModels(element, newModels);
}

} // namespace

bool AnalyseBatchElement(CDataFullElement& element, BatchSettings& settings) {
    if (!element.m_pSample || !element.m_pSample->HasObservations()) return false;
    uCSample& data = *element.m_pSample;
    if (settings.m_bBatchTreatAsReal && !data.m_bContinuous) {
        data.ComputeStatistics();
        data.m_bContinuous = 1;
        element.m_bModified = 1;
    }
    const size_t before = element.m_children.size();
    if (data.m_bContinuous)
        AnalyseContinuous(element, settings);
    else
        AnalyseDiscrete(element, settings);
    if (element.m_children.size() != before) element.m_bModified = 1;
    // The first model becomes the selected one; no selection without models.
    element.m_nSelectedModel = element.m_children.empty() ? -1 : 0;
    element.ResetComparisonList();
    return true;
}

int PerformBatchAnalyses(std::span<const std::unique_ptr<CProjectElement>> elements, BatchSettings& settings,
                         ProgressSink& progress) {
    progress.Start(static_cast<int>(elements.size()));
    int analysed = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        progress.SetTask(BatchFittingTaskText(static_cast<int>(i)));
        CProjectElement* e = elements[i].get();
        if (e && e->m_nType == ElementType::DataAnalysis)
            if (AnalyseBatchElement(static_cast<CDataFullElement&>(*e), settings)) ++analysed;
        progress.Step();
    }
    return analysed;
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
