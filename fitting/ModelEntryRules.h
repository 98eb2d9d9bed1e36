#pragma once
// Fitting one model with values the user gives: which family each entry of
// the choice lists names, the bounds a parameter's value must keep, what a
// parameter starts from (a default value taken as known, or an estimate),
// the checks made before the fit, the statuses and values handed to the
// family, and the message each result of the fit shows.  No windows here:
// the dialogs (fitting/ui) only show what these rules give, and tests read
// them as tables.

#include <span>
#include <string>
#include <vector>

#include "core/Model.h"
#include "fitting/FittingRules.h"
#include "platform/StringTable.h"

namespace kv {

// ---------------------------------------------------------------- family lists

// The drop-down lists of the choice dialogs.
enum class FamilyList : int { NonNegative, Bounded, Unbounded, Discrete };

struct FamilyChoice {
    const char* entry; // the text the list shows
    int code;          // FamilyCode::
};

// The entries of a list in the order shown (no sorting).
std::span<const FamilyChoice> FamilyChoices(FamilyList list);
// The family code at a list position; 0 for a position outside the list.
int FamilyCodeAt(FamilyList list, int position);

// The smallest population the data allow is 2 max - min; beyond the largest
// count held (2147483646) no population can be entered, and the choice
// dialog refuses before asking for parameters.
bool HypergeometricTooLarge(double min, double max);
inline constexpr StringId kHypergeometricTooLargeMessage = 50218_sid;

// ---------------------------------------------------------------- bounds

// floor(x + 0.5), held to the whole numbers the entry dialogs take (a value
// beyond them, or NaN, becomes the nearer end).
int NearestInteger(double x);

// What a real value must keep is an EntryBounds (fitting/FittingRules.h):
// strict 1 excludes the bound, 0 admits it.  The same for a whole number; a
// missing bound is -2147483646 or +2147483646 (strict).
struct IntegerBounds {
    int lower = -2147483646;
    int lowerStrict = 1;
    int upper = 2147483646;
    int upperStrict = 1;
    // An end of 2,147,483,646 in magnitude that is the family's own limit
    // (a count it cannot reach), not a missing bound: it reads as the count.
    bool lowerIsCount = false;
    bool upperIsCount = false;
};

// The bounds of a real domain (Domain::AnyReal .. Domain::WithinData) with
// min and max the smallest and largest observation; no bound for any other
// code.
EntryBounds RealDomainBounds(int domain, double min, double max);
// The bounds of an integer domain (Domain::IntegerAtMostMin ..
// Domain::IntegerNonNegative); no bound for any other code.  A number of
// trials (nameId kNameTrial) takes every count the program holds, up to
// and with 2,147,483,646, and its upper bound says so.  The discrete
// uniform's end points (Domain::IntegerAtMostMin, IntegerAtLeastMax) stay
// below 2,147,483,646 in magnitude, and their outer bound is that count.
IntegerBounds IntegerDomainBounds(int domain, double min, double max, int nameId = 0);

// The three hypergeometric parameters as entered so far: population N,
// successes K, sample size n (index 0, 1, 2), each with whether it has a
// value.
struct HypergeometricEntry {
    int value[3] = {0, 0, 0};
    bool given[3] = {false, false, false};
};
// The inclusive bounds of parameter `index` (0 N, 1 K, 2 n) from the data and
// the others' values: N from the largest of 1, nint(2 max - min), K and n
// (those given) up to 20; K from the larger of 1 and nint(max) up to
// N + nint(min) - n (N and n given), N - trunc(max - min) (only N given) or
// 20; n from nint of the larger of max and 1 up to nint(min) + N - K (N and
// K given; N alone: N; else 20).  The bounds may cross, so that no value is
// accepted, when the data and the values given admit none.
IntegerBounds HypergeometricBounds(int index, double min, double max, const HypergeometricEntry& entry);

// ---------------------------------------------------------------- starting values

// The option bits the entry offers for parameter `index` (0-based) of a
// family: the family's own, except that the two Johnson SB end points offer
// no default value.
int EntryOptions(int familyCode, int index, int options);

// How a parameter's entry starts.
struct ParameterStart {
    bool given = false;     // a value is there: a default taken as known
    double value = 0.0;     // the default (0, or 1 for a parameter offering 1)
    bool known = false;     // "Enter a known value:" chosen (else "Estimate value from data")
    bool estimable = false; // "Estimate value from data" may be chosen
};
// options: the bits EntryOptions gives.  A parameter offering 0 starts at 0,
// known when the data allow it (a location below min with min > 0, at most
// min with min >= 0); one offering 1 starts at 1, known for a positive
// parameter, above max with max < 1 or at least max with max <= 1.  A
// parameter that cannot be estimated always starts as known.
ParameterStart StartParameter(int domain, int options, double min, double max);

// ---------------------------------------------------------------- checks and fit input

// One parameter as the dialog holds it when OK is pressed.
struct ParameterEntry {
    int domain = 0;
    int options = 0;    // as EntryOptions gives them
    bool known = false; // "Enter a known value:" chosen
    bool given = false; // a value has been entered or taken as the default
    double value = 0.0; // the value; a whole number for an integer domain
};

// The message that keeps the dialog open, or StringId{} when the entries may
// be fitted: a known parameter without a value (54112); for Beta, Johnson SB,
// Pearson Type VI and Johnson SU a shape parameter (the third or fourth)
// known while not all four are (50219); in Normal precision one end point of
// Beta or Johnson SB known without the other (50220), or one of the Johnson
// SU location and scale known without the other (50221).
StringId CheckParameterEntries(int familyCode, std::span<const ParameterEntry> entries, bool highPrecision);

// The statuses and values Estimate is given (four of each; entries beyond
// the family's parameters are status 0 and value 0): status 0 (estimate) for
// a parameter not known; for a known one 1 when it offers 0 and is 0, else 2
// when it offers 1 and is 1, else 3.  A known Lognormal scale is passed as
// its natural logarithm (the family works with the mean of the logarithms).
void EstimateInput(int familyCode, std::span<const ParameterEntry> entries, int status[kMaxParameters],
                   double values[kMaxParameters]);

// How the parameters handed to Estimate were split: given (known, or a
// default taken as known) and to be estimated.
struct FitInputKinds {
    int given = 0;
    int estimated = 0;
};
// The split of the first `count` statuses EstimateInput wrote (read before
// Estimate writes its own codes into them).
FitInputKinds CountFitInput(const int status[kMaxParameters], int count);

// The warning shown for a result of Estimate; StringId{} for a fit.  Results
// the families do not give here (5, the base's -1, ...) show the message of
// an estimate the data set does not allow.  A model the family rejects as
// numerically difficult is told by what the user can do about it: every
// parameter given, change them (the completely specified model's text);
// two or more estimated, give one of them; one estimated beside values
// given, change those values; the only parameter estimated, another family.
StringId FitResultMessage(int result, FitInputKinds input);
// The warning for a refused fit of `model` whose cause is known in words
// (FitRefusalReason): "This model is rejected." and
// the cause; else FitResultMessage's, without arguments.
struct FitMessage {
    StringId id;
    std::vector<std::string> args;
};
FitMessage FitRefusalMessage(const uCModel& model, int result, FitInputKinds input);
inline constexpr StringId kRefusalWithCauseMessage = 90718_sid;
inline constexpr StringId kEstimatedModelDifficultMessage = 50236_sid;
inline constexpr StringId kPartlyGivenModelDifficultMessage = 50237_sid;
inline constexpr StringId kSoleEstimateDifficultMessage = 50238_sid;

// A fit that repeats a model of the element.
inline constexpr StringId kDuplicateModelMessage = 50216_sid;

} // namespace kv
