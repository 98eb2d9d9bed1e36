/*
 * Turns what a user enters for a model's parameters into limits, starting states, messages and fit
 * input. A list position gives a family code; that code, a parameter's domain and the data's
 * minimum and maximum then decide which values are allowed and whether a parameter starts out
 * known. CheckParameterEntries judges the entries as a set, EstimateInput writes them into the
 * status and value arrays, and CountFitInput tallies those statuses so that a failed fit gets a
 * fitting message. No function keeps state between calls; everything comes in through the
 * arguments.
 */
#include "fitting/ModelEntryRules.h"

#include <algorithm>
#include <cmath>

#include "core/ModelFactory.h"
#include "families/Hypergeometric.h"
#include "platform/ValueEntry.h"

namespace kv {

namespace {

// The order of entries is part of the contract: FamilyCodeAt takes a position in this array, so an
// inserted or moved row changes the code returned for every position it shifts.
constexpr FamilyChoice kNonNegativeList[] = {
    {"Chi-Square", FamilyCode::ChiSquare},
    {"Erlang", FamilyCode::Erlang},
    {"Exponential", FamilyCode::Exponential},
    {"F (reference)", FamilyCode::F},
    {"Gamma", FamilyCode::Gamma},
    {"Inverse Gaussian", FamilyCode::InverseGaussian},
    {"Inverted Weibull", FamilyCode::InvertedWeibull},
    {"Lognormal", FamilyCode::Lognormal},
    {"Log-Laplace", FamilyCode::LogLaplace},
    {"Log-Logistic", FamilyCode::LogLogistic},
    {"Pareto", FamilyCode::Pareto},
    {"Pearson Type V", FamilyCode::PearsonV},
    {"Pearson Type VI", FamilyCode::PearsonVI},
    {"Random Walk", FamilyCode::RandomWalk},
    {"Rayleigh", FamilyCode::Rayleigh},
    {"Wald", FamilyCode::Wald},
    {"Weibull", FamilyCode::Weibull},
};

constexpr FamilyChoice kBoundedList[] = {
    {"Beta", FamilyCode::Beta},
    {"Johnson SB", FamilyCode::JohnsonSB},
    {"Power Function", FamilyCode::PowerFunction},
    {"Triangular (reference)", FamilyCode::Triangular},
    {"Uniform", FamilyCode::Uniform},
};

constexpr FamilyChoice kUnboundedList[] = {
    {"Cauchy", FamilyCode::Cauchy},
    {"Error", FamilyCode::Error},
    {"Exponential Power (reference)", FamilyCode::ExponentialPower},
    {"Extreme Value Type A", FamilyCode::ExtremeValueA},
    {"Extreme Value Type B", FamilyCode::ExtremeValueB},
    {"Johnson SU", FamilyCode::JohnsonSU},
    {"Laplace", FamilyCode::Laplace},
    {"Logistic", FamilyCode::Logistic},
    {"Normal", FamilyCode::Normal},
    {"Student's t (reference)", FamilyCode::StudentT},
};

// "Uniform" also stands in the bounded list with another code, so a name alone doesn't identify a
// family; the list is needed too.
constexpr FamilyChoice kDiscreteList[] = {
    {"Bernoulli", FamilyCode::Bernoulli},
    {"Binomial", FamilyCode::Binomial},
    {"Geometric", FamilyCode::Geometric},
    {"Hypergeometric (reference)", FamilyCode::Hypergeometric},
    {"Logarithmic Series", FamilyCode::LogarithmicSeries},
    {"Negative Binomial", FamilyCode::NegativeBinomial},
    {"Poisson", FamilyCode::Poisson},
    {"Uniform", FamilyCode::DiscreteUniform},
};

constexpr int kIntegerLimit = kNoIntegerBound;
constexpr double kNoBound = kNoRealBound;
constexpr int kLargestPopulation = static_cast<int>(uCF_Hypergeometric::kLargestPopulation);

// Takes long long so that sums such as N + lo - n are formed at full width and cut to the
// symmetric integer limits only at the end.
int ClampInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, -kIntegerLimit, kIntegerLimit));
}

// The families whose shapes may be given only together with every other
// parameter: their fits at given shapes exist only with all four values.
bool ShapesOnlyWithAll(int code) {
    return code == FamilyCode::Beta || code == FamilyCode::JohnsonSB || code == FamilyCode::PearsonVI ||
           code == FamilyCode::JohnsonSU;
}

} // namespace

// ---------------------------------------------------------------- family lists

std::span<const FamilyChoice> FamilyChoices(FamilyList list) {
    switch (list) {
    case FamilyList::NonNegative:
        return kNonNegativeList;
    case FamilyList::Bounded:
        return kBoundedList;
    case FamilyList::Unbounded:
        return kUnboundedList;
    case FamilyList::Discrete:
        return kDiscreteList;
    }
    // A value outside the enumeration gives an empty span, for which FamilyCodeAt returns 0 at any
    // position.
    return {};
}

int FamilyCodeAt(FamilyList list, int position) {
    const std::span<const FamilyChoice> choices = FamilyChoices(list);
    if (position < 0 || position >= static_cast<int>(choices.size())) return 0;
    return choices[static_cast<size_t>(position)].code;
}

// Compares the smallest population the data allow, 2 max - min, with the largest one supported.
// For data from 3 to 12 that is 21, the same figure HypergeometricBounds uses as its lower limit
// for N.
bool HypergeometricTooLarge(double min, double max) {
    // NaN (no usable data) refuses as well.
    return !(2.0 * max - min <= kLargestPopulation);
}

// ---------------------------------------------------------------- bounds

int NearestInteger(double x) {
    // Halves go upward: 2.5 becomes 3 and -2.5 becomes -2. The limits are tested before the cast
    // because converting an out-of-range double to int is undefined; infinities therefore end at
    // the limits.
    const double r = std::floor(x + 0.5);
    if (std::isnan(r)) return 0;
    if (r <= -kIntegerLimit) return -kIntegerLimit;
    if (r >= kIntegerLimit) return kIntegerLimit;
    return static_cast<int>(r);
}

// Ends are open or closed as EntryBounds sets them by default; only the domains that admit the
// data's own minimum or maximum clear a strict flag.
EntryBounds RealDomainBounds(int domain, double min, double max) {
    EntryBounds b;
    switch (domain) {
    case Domain::Positive:
        b.lower = 0.0;
        break;
    case Domain::AboveMin:
        b.lower = min;
        break;
    case Domain::AboveMax:
        b.lower = max;
        break;
    case Domain::AtLeastMax:
        b.lower = max;
        b.lowerStrict = 0;
        break;
    case Domain::Probability:
        b.lower = 0.0;
        b.upper = 1.0;
        break;
    case Domain::BetweenZeroAndMin:
        b.lower = 0.0;
        b.upper = min;
        break;
    case Domain::BelowMin:
        b.upper = min;
        break;
    case Domain::AtMostMin:
        b.upper = min;
        b.upperStrict = 0;
        break;
    case Domain::WithinData:
        b.lower = min;
        b.lowerStrict = 0;
        b.upper = max;
        b.upperStrict = 0;
        break;
    default:
        break; // any real
    }
    // Brings an infinite or extreme data limit back to the sentinel that stands for no bound.
    b.lower = std::max(b.lower, -kNoBound);
    b.upper = std::min(b.upper, kNoBound);
    return b;
}

IntegerBounds IntegerDomainBounds(int domain, double min, double max, int nameId) {
    IntegerBounds b;
    // Must come before the switch, since IntegerAtLeastMax reads upperStrict to decide whether the
    // upper end is a count.
    if (nameId == kNameTrial) {
        b.upper = kInfiniteCount; // the binomial holds every count up to the largest
        b.upperStrict = 0;
    }
    switch (domain) {
    case Domain::IntegerAtMostMin:
        b.upper = NearestInteger(min);
        b.upperStrict = 0;
        b.lowerIsCount = true;
        break;
    case Domain::IntegerAtLeastMax:
        b.lower = NearestInteger(max);
        b.lowerStrict = 0;
        b.upperIsCount = b.upperStrict == 1;
        break;
    case Domain::IntegerAtLeastMin:
        b.lower = NearestInteger(min);
        b.lowerStrict = 0;
        break;
    case Domain::IntegerPositive:
        b.lower = 1;
        b.lowerStrict = 0;
        break;
    case Domain::IntegerNonNegative:
        b.lower = 0;
        b.lowerStrict = 0;
        break;
    default:
        break;
    }
    return b;
}

// The limits follow from the smallest value the distribution can take, max(0, n + K - N), which
// may not exceed the data's minimum, while K and n may not be below the maximum. Both ends are
// closed. Limits tighten as more of the other parameters are given.
IntegerBounds HypergeometricBounds(int index, double min, double max, const HypergeometricEntry& e) {
    IntegerBounds b;
    b.lowerStrict = b.upperStrict = 0;
    const bool hasN = e.given[0], hasK = e.given[1], hasn = e.given[2];
    const long long N = e.value[0], K = e.value[1], n = e.value[2];
    const long long lo = NearestInteger(min);
    switch (index) {
    case 0: {
        // With K and n both at least max, n + K - N <= min requires N >= 2 max - min.
        long long lower = std::max<long long>(1, NearestInteger(2.0 * max - min));
        if (hasK) lower = std::max(lower, K);
        if (hasn) lower = std::max(lower, n);
        b.lower = ClampInt(lower);
        b.upper = kLargestPopulation;
        break;
    }
    case 1:
        b.lower = std::max(1, NearestInteger(max));
        // With N = 50, n = 20 and a minimum of 3, K may reach 33, where the smallest possible
        // value is 20 + 33 - 50 = 3. Without n, the data's maximum takes its place: for data from
        // 3 to 12, K may reach 50 - 9 = 41.
        if (hasN && hasn)
            b.upper = ClampInt(N + lo - n);
        else if (hasN)
            b.upper = ClampInt(N - static_cast<long long>(std::clamp(std::trunc(max - min), 0.0, 4.0e9)));
        else
            b.upper = kLargestPopulation;
        break;
    case 2:
        b.lower = NearestInteger(std::max(max, 1.0));
        if (hasN && hasK)
            b.upper = ClampInt(lo + N - K);
        else if (hasN)
            b.upper = ClampInt(N);
        else
            b.upper = kLargestPopulation;
        break;
    default:
        // Drops the closed ends set at the top, so an unknown index gets the plain defaults.
        b = IntegerBounds{};
        break;
    }
    return b;
}

// ---------------------------------------------------------------- starting values

int EntryOptions(int familyCode, int index, int options) {
    if (familyCode == FamilyCode::JohnsonSB && (index == 0 || index == 1)) return Option::GivenOrEstimated;
    return options;
}

ParameterStart StartParameter(int domain, int options, double min, double max) {
    ParameterStart s;
    // The default counts as given only where it satisfies the domain: 0 is accepted below a
    // minimum of 0.5, but for a minimum of exactly 0 only under AtMostMin.
    if (options & Option::DefaultZero) {
        s.given = (domain == Domain::BelowMin && min > 0.0) || (domain == Domain::AtMostMin && min >= 0.0);
    } else if (options & Option::DefaultOne) {
        s.value = 1.0;
        s.given = domain == Domain::Positive || (domain == Domain::AboveMax && max < 1.0) ||
                  (domain == Domain::AtLeastMax && max <= 1.0);
    }
    s.estimable = (options & Option::Estimable) != 0;
    // A parameter that can't be estimated starts as known even without a value;
    // CheckParameterEntries refuses an entry in that state.
    s.known = s.given || !s.estimable;
    return s;
}

// ---------------------------------------------------------------- checks and fit input

StringId CheckParameterEntries(int familyCode, std::span<const ParameterEntry> entries, bool highPrecision) {
    // The checks run in order and the first failure decides the message; an empty StringId means
    // no objection.
    for (const ParameterEntry& p : entries)
        if (p.known && !p.given) return 54112_sid;
    auto has = [&](size_t i) { return i < entries.size() && entries[i].known && entries[i].given; };
    if (ShapesOnlyWithAll(familyCode) && (has(2) || has(3)) && !(has(0) && has(1) && has(2) && has(3)))
        return 50219_sid;
    // Exactly one of the first two parameters held is refused for these families, unless high
    // precision is on; both or neither pass.
    if (!highPrecision && has(0) != has(1)) {
        if (familyCode == FamilyCode::Beta || familyCode == FamilyCode::JohnsonSB) return 50220_sid;
        if (familyCode == FamilyCode::JohnsonSU) return 50221_sid;
    }
    return StringId{};
}

void EstimateInput(int familyCode, std::span<const ParameterEntry> entries, int status[], double values[]) {
    // Slots beyond the entries keep this estimate status, so CountFitInput must be told the real
    // parameter count or it would tally them as estimated.
    for (int i = 0; i < kMaxParameters; ++i) {
        status[i] = kStatusEstimate;
        values[i] = 0.0;
    }
    const size_t count = std::min(entries.size(), static_cast<size_t>(kMaxParameters));
    for (size_t i = 0; i < count; ++i) {
        const ParameterEntry& p = entries[i];
        values[i] = p.value;
        if (!p.known) continue;
        // Defaults are recognised by exact comparison with the value as entered, before the
        // lognormal scale is replaced by its logarithm; an entered scale of 1 is stored as 0.
        if ((p.options & Option::DefaultZero) && p.value == 0.0)
            status[i] = kStatusDefault;
        else if ((p.options & Option::DefaultOne) && p.value == 1.0)
            status[i] = kStatusDefault2;
        else
            status[i] = kStatusKnown;
    }
    // The scale is entered as e^mu; a scale to be estimated keeps its slot's
    // value (the family does not read it), so no logarithm of 0 is passed.
    if (familyCode == FamilyCode::Lognormal && count > 1 && entries[1].known && values[1] > 0.0)
        values[1] = std::log(values[1]);
}

FitInputKinds CountFitInput(const int status[kMaxParameters], int count) {
    FitInputKinds k;
    // Default statuses count as given, like known ones.
    for (int i = 0; i < std::clamp(count, 0, kMaxParameters); ++i)
        ++(status[i] == kStatusEstimate ? k.estimated : k.given);
    return k;
}

namespace {

StringId NumericallyDifficultMessage(FitInputKinds input) {
    // Nothing estimated, several estimated, one estimated beside given values, and one estimated
    // alone each have their own message.
    if (input.estimated == 0) return 50214_sid;
    if (input.estimated > 1) return kEstimatedModelDifficultMessage;
    return input.given > 0 ? kPartlyGivenModelDifficultMessage : kSoleEstimateDifficultMessage;
}

} // namespace

FitMessage FitRefusalMessage(const uCModel& model, int result, FitInputKinds input) {
    // A cause the model can name takes precedence and is inserted as text into a carrier message;
    // otherwise the general message for the result code is used, without arguments.
    if (const StringId cause = FitRefusalReason(model, result); cause.value != 0)
        return FitMessage{kRefusalWithCauseMessage, {LoadString(cause)}};
    return FitMessage{FitResultMessage(result, input), {}};
}

StringId FitResultMessage(int result, FitInputKinds input) {
    switch (result) {
    case FitResult::NotEstimableData:
        return 50213_sid;
    case FitResult::NumericallyDifficult:
        return NumericallyDifficultMessage(input);
    default:
        return FitResultText(result);
    }
}

} // namespace kv
