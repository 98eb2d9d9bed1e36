#pragma once
// Fitting every data set of a project in one run, without dialogs: the
// limits of the random variable come from the data, ties at the lower limit
// are settled by the batch option, and the candidate families of each
// fitting kind are counted and fitted as the automated fitting does.  The
// run changes the project for good (data sets marked continuous, ties moved
// or removed, models deleted and added); the caller marks it modified.

#include <memory>
#include <string>
#include <span>
#include <vector>

#include "core/EngineContext.h"

namespace kv {

class CProjectElement;
class CDataFullElement;
struct BatchSettings;

// One fitting kind of a batch run: the limits CountCandidateFamilies is given
// and the range-matching index its fits are checked with.
struct BatchKind {
    int kind = 0;
    int rangeMatching = 4;
    double lower = 0.0;
    double upper = 1.0;
    bool operator==(const BatchKind&) const = default;
};

// The kinds fitted to continuous data, in fitting order (5, 6, 7, 2, 3), for
// lower limit on (L), upper limit on (U) and the range-matching index R;
// lower and upper are the batch limits in force.
std::vector<BatchKind> BatchFittingKinds(bool lowerOn, bool upperOn, int rangeMatching, double lower,
                                         double upper);

// Settles the ties at the lower limit of an element's continuous data set: the
// values equal to it are removed (removeTies, and only when at least 10
// values and 2 distinct ones remain) or moved up by 1.0e-8; the statistics are
// computed again and the data set stays continuous.  The element's models are
// left alone.  Returns the number of values that were tied (0: nothing done).
inline constexpr double kBatchTieShift = 1.0e-8;
int SettleBatchTies(CDataFullElement& element, double lower, bool removeTies);

// The progress task text for element i (0-based).
std::string BatchFittingTaskText(int index);

// Analyses one data-analysis element (the working values of settings are set
// for its data set).  Elements without data, or with no values, are left
// alone; returns whether the element was analysed.
bool AnalyseBatchElement(CDataFullElement& element, BatchSettings& settings);

// The whole run: one progress step per element of any kind, in project order.
// Returns the number of elements analysed.
int PerformBatchAnalyses(std::span<const std::unique_ptr<CProjectElement>> elements, BatchSettings& settings,
                         ProgressSink& progress);

// True when a user limit in force excludes some data set's values (the run
// is then refused with message 1043).
inline constexpr const char* kBatchLimitsInvalidText =
    "The Limits Used in Batch Mode Analysis Options are currently invalid and must be reset.";
bool BatchUserLimitsInvalid(std::span<const std::unique_ptr<CProjectElement>> elements,
                            const BatchSettings& settings);

} // namespace kv
