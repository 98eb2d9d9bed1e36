#pragma once
// Fitting every data set of a project in one run, without dialogs: the
// limits of the random variable come from the data, ties at the lower limit
// are settled by the batch option, and the candidate families of each
// fitting kind are counted and fitted as the automated fitting does.  The
// run changes the project for good (data sets marked continuous, ties moved
// or removed, models deleted and added), every change through the element
// actions (app/ElementActions.h), so that a window open on an element shows
// it at once; the caller marks the project modified.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/EngineContext.h"

namespace kv {

class CProjectElement;
class CDataFullElement;
class ElementCheckpoint;
class uCModel;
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

// Settles the ties at the lower limit of an element's continuous data set
// (SettleLowerLimitTies): the values equal to it are removed (removeTies, and
// only when at least 10 values and 2 distinct ones remain) or moved up by
// 1.0e-8; the data set stays continuous.  The element's models stay (the run
// then removes those the new data set does not allow,
// RemoveModelsDataRefuses).  Returns the number of values that were tied (0:
// nothing done).  checkpoint, when given, holds the empirical models the new
// data set drops, so that they come back if it restores the element.
inline constexpr double kBatchTieShift = 1.0e-8;
int SettleBatchTies(CDataFullElement& element, double lower, bool removeTies,
                    ElementCheckpoint* checkpoint = nullptr);

// The progress task text for element i (0-based).
std::string BatchFittingTaskText(int index);

// A model the run removed: it no longer passes, against its element's data
// set as the run left it (ties settled, treated as real valued), the check a
// project's models pass when the project is opened (ModelDataRefusal), so
// keeping it would save a project that cannot be opened whole.
// The same record tells a family the run's fits left out (leftOut): model
// is then the fit's name ("Inverted Weibull(E)") and reason the cause
// (LeftOutReasonText), as the automated fitting's results tell them.
struct BatchModelRemoval {
    int position = 0;    // the element's, 1-based among all elements of the project
    std::string element; // its name
    std::string model;   // the model's name before it went ("3 - Beta")
    std::string reason;  // ModelDataRefusal's
    bool leftOut = false;
    bool operator==(const BatchModelRemoval&) const = default;
};
// "Model removed: 3 - Beta (the data set changed under it): the parameters ...",
// "Family left out: Inverted Weibull(E): The fitted model ...".
std::string BatchRemovalText(const BatchModelRemoval& removal);
// Its first part, up to the reason: "Model removed: 3 - Beta (the data set changed under it):",
// "Family left out: Inverted Weibull(E):".
std::string BatchRemovalHeading(const BatchModelRemoval& removal);

// Removes (DeleteModels) the element's models that its data set does not
// allow, appending one entry each to removed (position 0) when given.
// Returns how many went.  taken, when given, receives them (DeleteModels).
int RemoveModelsDataRefuses(CDataFullElement& element, std::vector<BatchModelRemoval>* removed,
                            std::vector<std::unique_ptr<uCModel>>* taken = nullptr);

// What a part of a run is given where the run counts its own steps (the
// fits of one element, a ranking): the run's question whether to stop,
// without the part's steps.
class CancelOnly final : public ProgressSink {
public:
    explicit CancelOnly(const ProgressSink& run) : m_run(run) {}
    void Start(int) override {}
    void SetTask(const std::string&) override {}
    void Step() override {}
    bool Cancelled() const override { return m_run.Cancelled(); }

private:
    const ProgressSink& m_run;
};

// Runs the fits of one element, which only read it: the windows run them on
// a worker thread while they repaint (output/ui/WorkRunner.h).  The changes
// to the element are made on the caller's thread, before and after.  The
// fits are given a sink whose Cancelled() they may ask from their own thread
// (its other calls are the runner's to show or drop).  Empty: the fits run
// in place, with the run's own progress.
using BatchWork = std::function<void(ProgressSink& cancel)>;
using BatchWorkRunner = std::function<void(const BatchWork& fits)>;

// The position of the element's best model by the ranking of the batch
// results (RankModelsBatch, ties ordered as the results order them), -1 when
// the element has no model; the list itself is not reordered.
int BestRankedBatchModel(const CDataFullElement& element, const BatchWorkRunner& runWork = {});

// Analyses one data-analysis element (the working values of settings are set
// for its data set) and selects its best model (BestRankedBatchModel).  The
// models its data set no longer allows are removed (RemoveModelsDataRefuses)
// and named in removed when given, and so are the families its fits left
// out (none whose fit a model of the element stands for).  Elements without data, or with no
// values, are left alone; returns whether the element was analysed.
bool AnalyseBatchElement(CDataFullElement& element, BatchSettings& settings,
                         const BatchWorkRunner& runFits = {},
                         std::vector<BatchModelRemoval>* removed = nullptr);

// The whole run: one progress step per element of any kind, in project order.
// Returns the number of elements analysed; removed gets the models removed,
// with their elements' positions.  When progress.Cancelled() says so (asked
// before each element and, through the runner's sink, between the fits of
// one and between the steps of its ranking), the run stops: the elements
// finished keep what the run gave them; the element in hand is put back as
// it was before the run reached it (its data set with its ties, its models
// with their order, numbers and measures, its fitting limits, selection,
// comparison list, empirical models and modified mark), and removed names
// nothing of it; the rest are untouched.
// *finished, when given, gets the number of elements gone through whole
// (all of them unless the run was cancelled).
int PerformBatchAnalyses(std::span<const std::unique_ptr<CProjectElement>> elements, BatchSettings& settings,
                         ProgressSink& progress, const BatchWorkRunner& runFits = {},
                         std::vector<BatchModelRemoval>* removed = nullptr, int* finished = nullptr);
// What the results say after a run cancelled with finished of total elements
// gone through.
std::string BatchCancelledText(int finished, int total);
// What the results add after a cancelled run when the results file is on:
// the file, which would hold the sets not gone through as if they had been,
// is not written and stays as it was.
std::string BatchResultsFileKeptText(const std::string& path);

// The names of the elements whose data sets the run would fit as counts,
// in project order: data sets with values that are not treated as real
// valued (whole numbers, as entered), while the run does not treat every data
// set as real valued.  The run asks about them once, with
// BatchWholeNumberQuestion, which names them (the first
// kBatchWholeNumberNamesShown, then how many more): Yes makes them real
// valued for good (MarkRealValued), as "Treat all data sets as real valued"
// does; No fits the discrete families to them.
std::vector<std::string> BatchWholeNumberDataSets(std::span<const std::unique_ptr<CProjectElement>> elements,
                                                  const BatchSettings& settings);
inline constexpr int kBatchWholeNumberNamesShown = 10;
// What the answers do, as the question says it.
inline constexpr const char* kBatchWholeNumberYesText =
    "Yes makes these data sets real valued for good, as \"Treat all data sets as real valued\" does: they "
    "are saved so, and the continuous families are fitted to them now and in every later fit.  Values tied "
    "at 0 are removed or moved up by 1.0e-8, as the tie handling says.  Models they already have stay beside "
    "the new ones unless \"Overwrite existing analyses\" is on; a model that no longer suits the changed "
    "data "
    "set is removed, and the results name it.\n\n"
    "No fits the discrete families (counts) and leaves the data sets as they are.";
std::string BatchWholeNumberQuestion(std::span<const std::string> names);

// True when a user limit in force excludes some data set's values (the run
// is then refused with message 1043).
inline constexpr const char* kBatchLimitsInvalidText =
    "The Limits Used in Batch Mode Analysis Options are currently invalid and must be reset.";
bool BatchUserLimitsInvalid(std::span<const std::unique_ptr<CProjectElement>> elements,
                            const BatchSettings& settings);

} // namespace kv
