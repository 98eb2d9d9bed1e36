#pragma once
// Automated fitting: every candidate family of a fitting kind is fitted to a
// data set; fits that lack a required moment, put too much probability
// outside the fitting limits, or duplicate a model already present are
// dropped; the rest are handed to the caller, which adds them to the data
// set's models, ranks and sorts the list and evaluates the best model
// (AdoptRankAndEvaluate does that part).

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/EngineContext.h"
#include "platform/StringTable.h"

namespace kv {

class uCModel;
class uCSample;

using ModelList = std::vector<std::unique_ptr<uCModel>>;
using ModelSpan = std::span<const std::unique_ptr<uCModel>>;

// What kind of distribution is fitted; selects the candidate families.
enum FittingKind : int {
    FIT_DISCRETE = 0,
    FIT_BOUNDED_UNIT = 1,          // bounded, end points 0 and 1 as defaults
    FIT_BOUNDED_KNOWN = 2,         // bounded, both end points given
    FIT_BOUNDED_ESTIMATED = 3,     // bounded, end points estimated
    FIT_NONNEGATIVE_ZERO = 4,      // bounded below, location 0 as default
    FIT_NONNEGATIVE_KNOWN = 5,     // bounded below, location given
    FIT_NONNEGATIVE_ESTIMATED = 6, // bounded below, location estimated
    FIT_UNBOUNDED = 7,
};
inline constexpr int kFittingKindCount = 8;

// The probability a candidate may put below the lower fitting limit plus
// above the upper one, by index 0..4; index 4 means no check.
inline constexpr int kNoTailCheck = 4;
double TailAllowanceProbability(int tailAllowance);

// The candidate family codes of a kind, in the order they are tried; empty
// for a kind outside 0..7.
std::span<const int> CandidateFamilies(int kind);

// The statuses and values a candidate starts from: a status of 0 asks
// Estimate for an estimate; the given ones come from the kind and the limits
// (kind 2: the end points lower and upper; kind 5: the location lower).
// Entries the candidate estimates or does not read are left as they are.
// The Pearson Type VI scale is estimated only in High precision.
void PrepareCandidateParameters(int kind, int familyCode, double lower, double upper, int status[],
                                double values[]);

// 1 when a model of the family in the list has user-form parameters that
// RelativeDiffers (with the candidate's value first) cannot tell apart from
// values; statuses are not compared.
int HasEquivalentModel(ModelSpan models, int familyCode, const int status[], const double values[]);

// The number of candidates of the kind that FitCandidateFamilies will visit:
// the families that exist, less those whose prepared parameters (all given)
// already match a model of the element.  Kind 1 with limits 0 and 1 is
// counted as kind 2, kind 5 with lower limit 0 as kind 4.
int CountCandidateFamilies(int kind, ModelSpan elementModels, double lower, double upper);

// A candidate family a run visited and did not add, and why: a text of the
// string table (its %1 replaced by args[0]).
// fitName names the fit as its model would be named ("Inverted Weibull(E)"
// for the fit with the location estimated, "Inverted Weibull" at location 0),
// so that the fits of one family in two passes read apart.
struct LeftOutFamily {
    int familyCode = 0;
    StringId reason;
    std::vector<std::string> args;
    std::string fitName;
};
using LeftOutFamilies = std::vector<LeftOutFamily>;
// The heading the results put above the families left out.
inline constexpr StringId kLeftOutHeading = 90710_sid;
// The text of a left-out family's reason.
std::string LeftOutReasonText(const LeftOutFamily& f);
// The fit's name (the family's name when the entry has none).
std::string LeftOutName(const LeftOutFamily& f);
// "Inverted Weibull(E): The fitted model ..." as the results list it.
std::string LeftOutLine(const LeftOutFamily& f);
// Removes the entries whose fit a model of models stands for (a later pass
// or an earlier run made it), and repeats of one fit with one cause.
void DropLeftOutFits(LeftOutFamilies& leftOut, ModelSpan models);

inline constexpr const char* kFittingTaskText = "Fitting Distributions ";

// Fits the candidates of the kind in order while fitBudget (the count from
// CountCandidateFamilies) is above 0, spending one unit per estimation that
// succeeds, and appends the accepted models to newModels (each with its A²).
// Sets the progress task text, then makes one progress step per candidate
// visited; once progress.Cancelled() says so after a candidate, no further
// candidate is visited (the caller asks progress whether the run was whole).
// Cancel is heard inside the candidates' searches as well (a
// ScopedCancelSource over progress for the run): a candidate whose fit ends
// after Cancel is neither added nor left out.
// requiredMoment 0 asks for no
// moment, 1 or 2 for the mean or the variance; a family without moments is
// dropped before estimation.  For kinds 3 to 7 a model whose F(lower) (plus
// S(upper) when upper < 1.1e99) exceeds the tail allowance is dropped.
// lower and upper are the fitting limits (-1.1e99 and 1.1e99 when absent).
// *smallestAD is only ever lowered.  Families CreateModel cannot make are
// passed over.  Kind 2 with limits 0 and 1 is fitted as kind 1, kind 5 with
// lower limit 0 as kind 4.
// leftOut, when given, receives each visited candidate that was not added,
// in candidate order, with the cause: the family's refusal of the data
// (FitRefusalReason, else the meaning of Estimate's result), or the moment or
// the fitting limits it fails.  A family with an equivalent model already
// listed is not left out.
void FitCandidateFamilies(int fitBudget, int kind, ModelSpan elementModels, const uCSample& sample,
                          ProgressSink& progress, ModelList& newModels, int requiredMoment, int tailAllowance,
                          double* smallestAD, double lower, double upper, LeftOutFamilies* leftOut = nullptr);
// The same without progress (the batch mode).
void FitCandidateFamiliesBatch(int fitBudget, int kind, ModelSpan elementModels, const uCSample& sample,
                               ModelList& newModels, int requiredMoment, int tailAllowance,
                               double* smallestAD, double lower, double upper,
                               LeftOutFamilies* leftOut = nullptr);

// count = the stored-form parameters with a negative status; nonML = 1 when
// one was estimated other than by maximum likelihood (status below -1).
void CountEstimatedParameters(const uCModel& model, int* count, int* nonML);

// ---------------------------------------------------------------- the whole run

// One kind to fit, with the tail allowance its fits are checked with.
struct AutoFitPass {
    int kind = FIT_UNBOUNDED;
    int tailAllowance = kNoTailCheck;
};

// What the caller reports when a run finds nothing left to fit, and when it
// adds no model.
inline constexpr StringId kNothingLeftToFitMessage = 50211_sid;
inline constexpr StringId kNoModelAddedMessage = 50210_sid;

// Counts the candidates of every pass and, when any is left, starts the
// progress over their total and fits the passes with a count in order, appending to newModels.  Returns the
// total (0: every applicable model has already been fitted and nothing was done).
int FitCandidatePasses(std::span<const AutoFitPass> passes, ModelSpan elementModels, const uCSample& sample,
                       ProgressSink& progress, ModelList& newModels, int requiredMoment, double lower,
                       double upper, double* smallestAD, LeftOutFamilies* leftOut = nullptr);

// The ranking of a data set's models after a run.
struct AutoFitRanking {
    std::vector<double> scores; // per model, in the sorted order
    int measureCount = 0;
    int selectedModel = -1; // the best model's position, -1 when there is no model
    std::string evaluation; // of the best model
    std::string suggestion;
};

// Stores the fitting limits with the data set, appends the new models to the
// data set's list (numbering them), ranks every model (progress over 2 m + 2
// steps), sorts the list by score and renumbers it, and evaluates the best
// model, which becomes the selected one.  newModels is left empty.  A caller
// that stops when a run added nothing does not call it (the limits then stay
// as they were).  When progress.Cancelled() stops the ranking it returns
// false: the new models are back in newModels (the list, the measures its
// models had cached and the data set's limits as they were, *ranking not
// written); true otherwise.
bool AdoptRankAndEvaluate(uCSample& sample, ModelList& models, ModelList& newModels, double lower,
                          double upper, ProgressSink& progress, AutoFitRanking* ranking);

} // namespace kv
