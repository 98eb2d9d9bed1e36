#pragma once
// The rules of the fitting dialogs that need no window: the limits of the
// underlying random variable (their defaults from the data and the bounds a
// known limit must keep), which fitting kinds a choice of limits or classes
// fits and with which values, the ties at a lower limit and how replacing or
// removing them changes the element (the ranking that ends every fit is an
// element action, app/ElementActions.h).  The dialogs in fitting/ui/ move values in and out of their controls
// and call these; tests call them without windows.

#include <span>
#include <vector>

#include "app/ElementActions.h"
#include "core/AutoFit.h"
#include "platform/ValueEntry.h"

namespace kv {

class CDataFullElement;
class uCSample;

// ---------------------------------------------------------------- limits

// The limits of the underlying random variable.  A limit is on when its
// known flag is 1; its value is kept while it is off (switching it on again
// brings it back) but is not used: the computation then uses -1.1e99 for the
// lower and +1.1e99 for the upper limit.
struct FitLimits {
    int m_bLowerKnown = 1;
    int m_bLowerGiven = 1;
    double m_lowerLimit = 0.0;
    int m_bUpperKnown = 0;
    int m_bUpperGiven = 0;
    double m_upperLimit = 1.1e99;

    bool LowerOn() const { return m_bLowerKnown == 1; }
    bool UpperOn() const { return m_bUpperKnown == 1; }
    double LowerValue() const;
    double UpperValue() const;
    // A limit that is on has no value yet.
    bool MissingValue() const;
};

// A lower limit of 0 for data without negative values, else none; never an
// upper limit.
FitLimits DefaultFitLimits(double dataMin);

// A known minimum lies strictly below the smallest observation, a known
// maximum strictly above the largest.
EntryBounds KnownMinimumBounds(double dataMin);
EntryBounds KnownMaximumBounds(double dataMax);

// The kinds automated fitting counts and fits for the limits, in the order
// they are fitted, each with its outside-limits test: the fits with estimated
// location or end points are tested against the limits whenever a limit is
// on, no other fit is.
std::vector<AutoFitPass> AutomatedFitPasses(const FitLimits& limits);

// ---------------------------------------------------------------- ties at the lower limit

// The ties themselves (LowerLimitTies, CountLowerLimitTies) and how settling
// them changes the element are the element actions' (app/ElementActions.h).

// True when the lower limit is on and equals the smallest observation exactly.
bool LowerLimitTied(const FitLimits& limits, const uCSample& sample);

// The smallest replacement value: above the limit (the Advanced dialog) or at
// least 1e-8 (the Standard fit, whose non-negative families refuse zeros).
struct TieReplacementRule {
    double bound = 0.0;
    bool inclusive = false;
};
inline constexpr double kTieReplacementDefault = 1e-8;

// Whether a replacement keeps the rule and stays below the next value.
bool ValidTieReplacement(double value, const TieReplacementRule& rule, double nextValue);
// The replacement the tie dialog starts from: 1e-8 when it is valid, else
// the midpoint of the bound and the next value when that is valid; false when
// no value is (the tied values then cannot be replaced).
bool DefaultTieReplacement(const TieReplacementRule& rule, double nextValue, double* value);

// Replaces the tied values by `replacement` (replace) or removes them
// (SettleLowerLimitTies): the models, selection, comparison list and
// empirical models, all made for the old data, go.  A replacement outside
// (tied value, next value), or any refusal of the action, changes nothing and
// returns false.
bool ResolveTies(CDataFullElement& element, const LowerLimitTies& ties, bool replace, double replacement);

// ---------------------------------------------------------------- fitting a class of models

// The choices of the class dialog.  A group's sub-options count only while
// the group is on; "Lower limit of zero" and "Default range of zero to one"
// only while allowed by the data.
struct ClassChoices {
    bool nonNegative = false;
    bool lowerZero = false;
    bool lowerKnown = false;
    bool lowerEstimated = false;
    bool lowerGiven = false;
    double lowerValue = 1.1e99;
    bool bounded = false;
    bool zeroOne = false;
    bool rangeKnown = false;
    bool rangeEstimated = false;
    bool rangeLowerGiven = false;
    bool rangeUpperGiven = false;
    double rangeLower = 1.1e99;
    double rangeUpper = 1.1e99;
    bool unbounded = false;
};

// "Lower limit of zero" needs a smallest observation above 0; "Default range
// of zero to one" also a largest observation below 1.
bool LowerZeroAllowed(double dataMin);
bool ZeroOneAllowed(double dataMin, double dataMax);

// A group is on with none of its sub-options, or with a known value missing.
bool ClassChoicesIncomplete(const ClassChoices& c);

// One kind to fit with the two values its count and fit take.
struct ClassPass {
    int kind = FIT_UNBOUNDED;
    double lower = 0.0;
    double upper = 1.0;
};
// The kinds in fitting order for continuous data; FIT_DISCRETE alone (with 0
// and 1) for other data, whatever is chosen.
std::vector<ClassPass> ClassFitPasses(const ClassChoices& c, bool continuous, bool lowerZeroAllowed,
                                      bool zeroOneAllowed);

} // namespace kv
