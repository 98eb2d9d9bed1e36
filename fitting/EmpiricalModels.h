#pragma once
// The element's two stored empirical distributions (on all unique values, and
// on histogram intervals) kept in line with its data set and built for use:
// the range and interval count the dialogs hold, the reconciling when a
// dialog opens and the building for an Apply.  The distribution comparisons of the fitting and the
// empirical characteristics and representations share them.

#include <memory>
#include <vector>

namespace kv {

class CDataFullElement;
class EmpiricalDataProvider;
class uCF_Empirical;
class uCModel;
class uCSample;

inline constexpr int kEmpiricalDefaultIntervals = 20;
inline constexpr int kEmpiricalMinIntervals = 8;
inline constexpr int kEmpiricalMaxIntervals = 100;
// The range ends stay strictly inside +-kEmpiricalRangeLimit.
inline constexpr double kEmpiricalRangeLimit = 1.1e99;

// The range [low, high] of the empirical distributions and the number of
// histogram intervals, as the dialogs hold them.
struct EmpiricalSettings {
    double low = 0.0;
    double high = 0.0;
    int intervals = kEmpiricalDefaultIntervals;
    bool operator==(const EmpiricalSettings&) const = default;
};

// The settings a dialog opens with, after bringing the element's stored
// models in line with the data set:
//  - the range starts as [smallest, largest observation] and k as 20;
//  - a unique-values model (502 for continuous data, 501 for discrete) of the
//    other family, left from a data set whose kind changed, is replaced by a
//    fresh one of the right family on the data range;
//  - a continuous unique-values model whose stored data minimum or maximum is
//    not the data set's, or whose range does not cover the data, is
//    re-estimated on the data range; its range is the dialog's;
//  - only when the unique-values model exists: an interval model (503) that is
//    of another family, or whose k lies outside 8..100, whose stored data
//    ends are stale or whose range does not cover the data, is re-estimated
//    (recreated) with 20 intervals on the range; its k is the dialog's.
// Discrete data take the data range and 20 whatever is stored.  No points
// are built.  Out of memory (a model that cannot be created) leaves that
// model null and the data range in the settings.
EmpiricalSettings ReconcileEmpiricalModels(const uCSample& sample, bool continuous,
                                           std::unique_ptr<uCModel>& unique,
                                           std::unique_ptr<uCModel>& intervals);

// The model an Apply shows: the unique-values model (502 estimated on the
// range, or 501) created when missing, estimated and built from provider;
// with histogram (continuous data only) then the interval model (503 with k
// intervals on the range) likewise.  Null when a model cannot be created or
// built (out of memory); the models made so far stay in the element.
uCF_Empirical* PrepareEmpiricalModel(const uCSample& sample, const EmpiricalDataProvider& provider,
                                     bool continuous, bool histogram, const EmpiricalSettings& settings,
                                     std::unique_ptr<uCModel>& unique, std::unique_ptr<uCModel>& intervals);

// The two above on an element's own stored models, through the element
// action that tells the element's window when either changed
// (ChangeEmpiricalModels): the settings a dialog opens with, and the model an
// Apply shows.
EmpiricalSettings ReconcileElementEmpiricalModels(CDataFullElement& element, bool continuous);
uCF_Empirical* PrepareElementEmpiricalModel(CDataFullElement& element, bool continuous, bool histogram,
                                            const EmpiricalSettings& settings);

// Frees the points of the element's empirical models (they are built again
// when next used); the models stay as they are.
void FreeElementEmpiricalPoints(CDataFullElement& element);

} // namespace kv
