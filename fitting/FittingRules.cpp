/*
 * Turns the values and choices held by the fitting dialogs into answers: whether an entry is
 * complete or valid, and which fitting kinds to run in which order. Two parallel paths lead to a
 * pass list, one from the limits and one from the class choices. Ties at the lower limit are
 * checked against the sample, given a starting replacement, then settled through the element
 * action. Apart from that last step, which changes the element, the functions work only on their
 * arguments and keep no state.
 */
#include "fitting/FittingRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "platform/Sentinels.h"

namespace kv {

// ---------------------------------------------------------------- limits

double FitLimits::LowerValue() const {
    return LowerOn() ? m_lowerLimit : -kUnbounded;
}
double FitLimits::UpperValue() const {
    return UpperOn() ? m_upperLimit : kUnbounded;
}

bool FitLimits::MissingValue() const {
    return (m_bLowerKnown == 1 && m_bLowerGiven == 0) || (m_bUpperKnown == 1 && m_bUpperGiven == 0);
}

FitLimits DefaultFitLimits(double dataMin) {
    FitLimits l;
    // A minimum of exactly 0 still turns the limit on, while a NaN fails the comparison and leaves
    // it off. The limit's value stays at the 0.0 its member starts with.
    l.m_bLowerGiven = dataMin >= 0.0 ? 1 : 0;
    l.m_bUpperGiven = 0;
    l.m_bLowerKnown = l.m_bLowerGiven;
    l.m_bUpperKnown = l.m_bUpperGiven;
    return l;
}

EntryBounds KnownMinimumBounds(double dataMin) {
    return {-kUnbounded, 1, dataMin, 1};
}
EntryBounds KnownMaximumBounds(double dataMax) {
    return {dataMax, 1, kUnbounded, 1};
}

std::vector<AutoFitPass> AutomatedFitPasses(const FitLimits& limits) {
    const bool lower = limits.LowerOn(), upper = limits.UpperOn();
    // Fits whose location or end points are estimated may put probability
    // beyond a limit that is on; every other fit respects the limits by
    // construction.
    const int tested = lower || upper ? 0 : kNoTailCheck;
    if (lower && upper) return {{FIT_BOUNDED_KNOWN, kNoTailCheck}, {FIT_BOUNDED_ESTIMATED, tested}};
    // With only a lower limit on, the upper end is still open, so both the non-negative and the
    // bounded families qualify.
    if (lower)
        return {{FIT_NONNEGATIVE_KNOWN, kNoTailCheck},
                {FIT_NONNEGATIVE_ESTIMATED, tested},
                {FIT_BOUNDED_ESTIMATED, tested}};
    if (upper) return {{FIT_BOUNDED_ESTIMATED, tested}};
    return {
        {FIT_NONNEGATIVE_ESTIMATED, tested}, {FIT_UNBOUNDED, kNoTailCheck}, {FIT_BOUNDED_ESTIMATED, tested}};
}

// ---------------------------------------------------------------- ties

bool LowerLimitTied(const FitLimits& limits, const uCSample& sample) {
    // The comparison is exact, so a limit that differs from the minimum even in the last bit is no
    // tie.
    return limits.LowerOn() && sample.HasObservations() && limits.m_lowerLimit == sample.m_min;
}

bool ValidTieReplacement(double value, const TieReplacementRule& rule, double nextValue) {
    if (!std::isfinite(value)) return false;
    const bool aboveBound = rule.inclusive ? value >= rule.bound : value > rule.bound;
    return aboveBound && value < nextValue;
}

bool DefaultTieReplacement(const TieReplacementRule& rule, double nextValue, double* value) {
    if (ValidTieReplacement(kTieReplacementDefault, rule, nextValue)) {
        *value = kTieReplacementDefault;
        return true;
    }
    // The next observation lies at or below 1e-8: halfway to it, when there is room.
    if (nextValue < kUnbounded) {
        // This also serves a bound above 1e-8: bound 2 and next value 3 give 2.5. Between
        // neighbouring doubles the midpoint rounds onto one of them, so it has to pass the rule
        // again.
        const double mid = rule.bound + (nextValue - rule.bound) / 2.0;
        if (ValidTieReplacement(mid, rule, nextValue)) {
            *value = mid;
            return true;
        }
    }
    return false;
}

bool ResolveTies(CDataFullElement& element, const LowerLimitTies& ties, bool replace, double replacement) {
    // A replacement lies below the next value, so the order stays.
    if (replace && !(replacement < ties.nextValue)) return false;
    return SettleLowerLimitTies(element, ties, replace ? TieSettling::Replace : TieSettling::Remove,
                                replacement, OldModels::Delete)
        .Ok();
}

// ---------------------------------------------------------------- class of models

bool LowerZeroAllowed(double dataMin) {
    return dataMin > 0.0;
}
bool ZeroOneAllowed(double dataMin, double dataMax) {
    return dataMin > 0.0 && dataMax < 1.0;
}

bool ClassChoicesIncomplete(const ClassChoices& c) {
    if (c.bounded) {
        if (c.rangeKnown && (!c.rangeLowerGiven || !c.rangeUpperGiven)) return true;
        if (!c.zeroOne && !c.rangeKnown && !c.rangeEstimated) return true;
    }
    // Not an else branch: both groups can be on at once, and each must be complete by itself.
    if (c.nonNegative) {
        if (c.lowerKnown && !c.lowerGiven) return true;
        if (!c.lowerZero && !c.lowerKnown && !c.lowerEstimated) return true;
    }
    return false;
}

// The list can come back empty, for instance when zero is the only lower limit chosen and the data
// do not allow it.
std::vector<ClassPass> ClassFitPasses(const ClassChoices& c, bool continuous, bool lowerZeroAllowed,
                                      bool zeroOneAllowed) {
    if (!continuous) return {{FIT_DISCRETE, 0.0, 1.0}};
    std::vector<ClassPass> out;
    if (c.nonNegative) {
        if (c.lowerZero && lowerZeroAllowed) out.push_back({FIT_NONNEGATIVE_ZERO, 0.0, 1.0});
        // Only the passes with known values carry entered numbers; the others keep 0 and 1.
        if (c.lowerKnown && c.lowerGiven) out.push_back({FIT_NONNEGATIVE_KNOWN, c.lowerValue, 1.0});
        if (c.lowerEstimated) out.push_back({FIT_NONNEGATIVE_ESTIMATED, 0.0, 1.0});
    }
    if (c.bounded) {
        if (c.zeroOne && zeroOneAllowed) out.push_back({FIT_BOUNDED_UNIT, 0.0, 1.0});
        if (c.rangeKnown && c.rangeLowerGiven && c.rangeUpperGiven)
            out.push_back({FIT_BOUNDED_KNOWN, c.rangeLower, c.rangeUpper});
        if (c.rangeEstimated) out.push_back({FIT_BOUNDED_ESTIMATED, 0.0, 1.0});
    }
    if (c.unbounded) out.push_back({FIT_UNBOUNDED, 0.0, 1.0});
    return out;
}

} // namespace kv
