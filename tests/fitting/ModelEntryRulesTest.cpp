// Fitting one model with values the user gives: the list-position to
// family-code tables, the bounds of every domain, the hypergeometric chain,
// the starting values, the checks before a fit, the statuses and values
// handed to the family (with fits checked against SciPy), and the result
// messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ModelEntryRules.h"
#include "platform/ValueEntry.h"

using namespace kv;

namespace {

// ---------------------------------------------------------------- family lists
struct ListCase {
    FamilyList list;
    std::vector<std::string> entries;
    std::vector<int> codes;
};

TEST(FamilyLists, PositionsMapToTheirCodes) {
    const ListCase cases[] = {
        {FamilyList::NonNegative,
         {"Chi-Square", "Erlang", "Exponential", "F (reference)", "Gamma", "Inverse Gaussian",
          "Inverted Weibull", "Lognormal", "Log-Laplace", "Log-Logistic", "Pareto", "Pearson Type V",
          "Pearson Type VI", "Random Walk", "Rayleigh", "Wald", "Weibull"},
         {316, 301, 302, 317, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315}},
        {FamilyList::Bounded,
         {"Beta", "Johnson SB", "Power Function", "Triangular (reference)", "Uniform"},
         {201, 202, 203, 205, 204}},
        {FamilyList::Unbounded,
         {"Cauchy", "Error", "Exponential Power (reference)", "Extreme Value Type A", "Extreme Value Type B",
          "Johnson SU", "Laplace", "Logistic", "Normal", "Student's t (reference)"},
         {410, 409, 407, 401, 402, 403, 404, 405, 406, 408}},
        {FamilyList::Discrete,
         {"Bernoulli", "Binomial", "Geometric", "Hypergeometric (reference)", "Logarithmic Series",
          "Negative Binomial", "Poisson", "Uniform"},
         {106, 101, 102, 108, 107, 103, 104, 105}},
    };
    for (const ListCase& c : cases) {
        const auto choices = FamilyChoices(c.list);
        ASSERT_EQ(choices.size(), c.entries.size());
        for (size_t i = 0; i < choices.size(); ++i) {
            EXPECT_EQ(choices[i].entry, c.entries[i]);
            EXPECT_EQ(FamilyCodeAt(c.list, static_cast<int>(i)), c.codes[i]) << c.entries[i];
            EXPECT_TRUE(CreateModel(c.codes[i])) << "every listed family can be made: " << c.codes[i];
        }
        EXPECT_EQ(FamilyCodeAt(c.list, -1), 0);
        EXPECT_EQ(FamilyCodeAt(c.list, static_cast<int>(choices.size())), 0);
    }
}

// The smallest population the data allow is 2 max - min; above 20 no fit.
// The population 2 max - min the data need is refused only beyond the
// largest count held.
TEST(FamilyLists, RepresentableModelsHypergeometricRefusedOnlyBeyondTheLargestCount) {
    EXPECT_FALSE(HypergeometricTooLarge(0.0, 8.0));
    EXPECT_FALSE(HypergeometricTooLarge(0.0, 11.0));  // 22
    EXPECT_FALSE(HypergeometricTooLarge(0.0, 10.25)); // 20.5
    EXPECT_FALSE(HypergeometricTooLarge(100.0, 2500000.0));
    EXPECT_FALSE(HypergeometricTooLarge(0.0, 1073741823.0)); // 2147483646
    EXPECT_TRUE(HypergeometricTooLarge(0.0, 1073741823.5));
    EXPECT_TRUE(HypergeometricTooLarge(NAN, 3.0));
}

// ---------------------------------------------------------------- bounds
TEST(EntryBounds, RealDomains) {
    const double min = 2.5, max = 7.0, inf = 1.1e99;
    struct Row {
        int domain;
        double lower;
        int lowerStrict;
        double upper;
        int upperStrict;
    };
    const Row rows[] = {
        {Domain::AnyReal, -inf, 1, inf, 1},          {Domain::Positive, 0.0, 1, inf, 1},
        {Domain::AboveMin, min, 1, inf, 1},          {Domain::AboveMax, max, 1, inf, 1},
        {Domain::AtLeastMax, max, 0, inf, 1},        {Domain::Probability, 0.0, 1, 1.0, 1},
        {Domain::BetweenZeroAndMin, 0.0, 1, min, 1}, {Domain::BelowMin, -inf, 1, min, 1},
        {Domain::AtMostMin, -inf, 1, min, 0},        {Domain::WithinData, min, 0, max, 0},
    };
    for (const Row& r : rows) {
        const EntryBounds b = RealDomainBounds(r.domain, min, max);
        EXPECT_EQ(b.lower, r.lower) << r.domain;
        EXPECT_EQ(b.lowerStrict, r.lowerStrict) << r.domain;
        EXPECT_EQ(b.upper, r.upper) << r.domain;
        EXPECT_EQ(b.upperStrict, r.upperStrict) << r.domain;
    }
}

TEST(EntryBounds, IntegerDomainsRoundHalfUp) {
    const int big = 2147483646;
    struct Row {
        int domain;
        double min, max;
        int lower, lowerStrict, upper, upperStrict;
    };
    const Row rows[] = {
        {Domain::IntegerAtMostMin, 2.5, 6.4, -big, 1, 3, 0},
        {Domain::IntegerAtMostMin, -0.5, 6.4, -big, 1, 0, 0},
        {Domain::IntegerAtLeastMax, 2.5, 6.4, 6, 0, big, 1},
        {Domain::IntegerAtLeastMin, -2.5, 6.4, -2, 0, big, 1},
        {Domain::IntegerPositive, 2.5, 6.4, 1, 0, big, 1},
        {Domain::IntegerNonNegative, 2.5, 6.4, 0, 0, big, 1},
        {Domain::IntegerAtLeastMax, 0.0, 1e12, big, 0, big, 1}, // held to the whole numbers the entry takes
    };
    for (const Row& r : rows) {
        const IntegerBounds b = IntegerDomainBounds(r.domain, r.min, r.max);
        EXPECT_EQ(b.lower, r.lower) << r.domain << " " << r.min;
        EXPECT_EQ(b.lowerStrict, r.lowerStrict) << r.domain;
        EXPECT_EQ(b.upper, r.upper) << r.domain << " " << r.min;
        EXPECT_EQ(b.upperStrict, r.upperStrict) << r.domain;
    }
}

// Data from 0 to 8: the population may be 16 to the largest count; each value given narrows
// the others in the order population, successes, sample size.
TEST(EntryBounds, HypergeometricChain) {
    auto range = [](int index, double min, double max, HypergeometricEntry e) {
        const IntegerBounds b = HypergeometricBounds(index, min, max, e);
        EXPECT_EQ(b.lowerStrict, 0);
        EXPECT_EQ(b.upperStrict, 0);
        return std::pair{b.lower, b.upper};
    };
    using P = std::pair<int, int>;
    constexpr int kL = 2147483646; // the largest count held
    HypergeometricEntry none;
    EXPECT_EQ(range(0, 0, 8, none), P(16, kL));
    EXPECT_EQ(range(1, 0, 8, none), P(8, kL));
    EXPECT_EQ(range(2, 0, 8, none), P(8, kL));

    HypergeometricEntry n17;
    n17.value[0] = 17;
    n17.given[0] = true;
    EXPECT_EQ(range(1, 0, 8, n17), P(8, 9));      // 17 - (8 - 0)
    EXPECT_EQ(range(1, 1.0, 8.7, n17), P(9, 10)); // nint(8.7) = 9; 17 - trunc(7.7)

    HypergeometricEntry nk = n17;
    nk.value[1] = 9;
    nk.given[1] = true;
    EXPECT_EQ(range(2, 0, 8, nk), P(8, 8)); // 0 + 17 - 9
    EXPECT_EQ(range(2, 2, 8, nk), P(8, 10));

    HypergeometricEntry all = nk;
    all.value[2] = 8;
    all.given[2] = true;
    EXPECT_EQ(range(1, 0, 8, all), P(8, 9)); // 17 + 0 - 8
    // Entering the population again: at least the successes and sample size.
    all.value[1] = 18;
    EXPECT_EQ(range(0, 0, 8, all), P(18, kL));
    // Data of ones: at least 1 everywhere.
    EXPECT_EQ(range(1, 0, 0.2, none), P(1, kL));
    EXPECT_EQ(range(2, 0, 0.2, none), P(1, kL));
    EXPECT_EQ(range(0, 0, 0.2, none), P(1, kL));
}

// ---------------------------------------------------------------- starting values
TEST(ParameterStarts, DefaultsAndWhatTheyStartAs) {
    struct Row {
        const char* what;
        int domain, options;
        double min, max;
        bool given;
        double value;
        bool known, estimable;
    };
    const Row rows[] = {
        {"Weibull location, min 3.2", Domain::BelowMin, 7, 3.2, 9.0, true, 0.0, true, true},
        {"Weibull location, min 0", Domain::BelowMin, 7, 0.0, 9.0, false, 0.0, false, true},
        {"uniform lower end, min 0", Domain::AtMostMin, 7, 0.0, 9.0, true, 0.0, true, true},
        {"uniform lower end, min -1", Domain::AtMostMin, 7, -1.0, 9.0, false, 0.0, false, true},
        {"uniform upper end, max 1", Domain::AtLeastMax, 11, 0.2, 1.0, true, 1.0, true, true},
        {"uniform upper end, max 1.5", Domain::AtLeastMax, 11, 0.2, 1.5, false, 1.0, false, true},
        {"Johnson SB upper end, max 0.9", Domain::AboveMax, 11, 0.2, 0.9, true, 1.0, true, true},
        {"Johnson SB upper end, max 1", Domain::AboveMax, 11, 0.2, 1.0, false, 1.0, false, true},
        {"Pearson VI scale", Domain::Positive, 9, 0.2, 9.0, true, 1.0, true, false},
        {"power-function lower end, min 0", Domain::BelowMin, 5, 0.0, 0.9, false, 0.0, true, false},
        {"beta shape", Domain::Positive, 3, 0.2, 0.9, false, 0.0, false, true},
        {"hypergeometric population", Domain::IntegerHypergeometric, 1, 0.0, 8.0, false, 0.0, true, false},
    };
    for (const Row& r : rows) {
        const ParameterStart s = StartParameter(r.domain, r.options, r.min, r.max);
        EXPECT_EQ(s.given, r.given) << r.what;
        EXPECT_EQ(s.value, r.value) << r.what;
        EXPECT_EQ(s.known, r.known) << r.what;
        EXPECT_EQ(s.estimable, r.estimable) << r.what;
    }
}

// The Johnson SB end points offer no default: both start as estimates.
TEST(ParameterStarts, JohnsonSBEndPointsOfferNoDefault) {
    auto m = CreateModel(FamilyCode::JohnsonSB);
    int n = 0;
    ParameterDescriptor d[kMaxParameters];
    m->ParameterInfo(&n, d);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) {
        const int options = EntryOptions(FamilyCode::JohnsonSB, i, d[i].options);
        EXPECT_EQ(options, i < 2 ? Option::GivenOrEstimated : d[i].options);
        const ParameterStart s = StartParameter(d[i].domain, options, 0.5, 0.8);
        EXPECT_FALSE(s.given) << i;
        EXPECT_FALSE(s.known) << i;
    }
    EXPECT_EQ(EntryOptions(FamilyCode::Uniform, 1, 11), 11);
}

// ---------------------------------------------------------------- checks
ParameterEntry Known(double v, int domain = Domain::Positive, int options = Option::GivenOrEstimated) {
    return {domain, options, true, true, v};
}
ParameterEntry Estimated(int domain = Domain::Positive, int options = Option::GivenOrEstimated) {
    return {domain, options, false, false, 0.0};
}

TEST(ParameterChecks, MessagesInTheirOrder) {
    const ParameterEntry missing{Domain::Positive, Option::GivenOrEstimated, true, false, 0.0};
    struct Row {
        const char* what;
        int code;
        std::vector<ParameterEntry> entries;
        bool high;
        int message;
    };
    const Row rows[] = {
        {"known without a value", 406, {Known(1.0, 1), missing}, true, 54112},
        {"missing value first, before the shape rule",
         201,
         {missing, Estimated(), Known(2), Estimated()},
         true,
         54112},
        {"beta shapes only", 201, {Estimated(8), Estimated(4), Known(2), Known(3)}, true, 50219},
        {"beta shape and one end point",
         201,
         {Known(0, 8), Estimated(4), Known(2), Estimated()},
         true,
         50219},
        {"beta all four", 201, {Known(0, 8), Known(9, 4), Known(2), Known(3)}, false, 0},
        {"Johnson SB second shape", 202, {Estimated(8), Estimated(4), Estimated(1), Known(3)}, true, 50219},
        {"Pearson VI first shape", 311, {Estimated(8), Known(1), Known(2), Estimated()}, true, 50219},
        {"Johnson SU shape", 403, {Known(0, 1), Known(1), Known(2, 1), Estimated()}, true, 50219},
        {"gamma shape alone is fine", 303, {Estimated(8), Estimated(), Known(2)}, false, 0},
        {"beta one end point, normal precision",
         201,
         {Known(0, 8), Estimated(4), Estimated(), Estimated()},
         false,
         50220},
        {"beta one end point, high precision",
         201,
         {Known(0, 8), Estimated(4), Estimated(), Estimated()},
         true,
         0},
        {"Johnson SB upper end point, normal",
         202,
         {Estimated(8), Known(9, 4), Estimated(1), Estimated()},
         false,
         50220},
        {"beta both end points, normal", 201, {Known(0, 8), Known(9, 4), Estimated(), Estimated()}, false, 0},
        {"Johnson SU location only, normal",
         403,
         {Known(0, 1), Estimated(), Estimated(1), Estimated()},
         false,
         50221},
        {"Johnson SU location only, high",
         403,
         {Known(0, 1), Estimated(), Estimated(1), Estimated()},
         true,
         0},
        {"Johnson SU scale only, normal",
         403,
         {Estimated(1), Known(2), Estimated(1), Estimated()},
         false,
         50221},
        {"normal location only is fine", 406, {Known(0, 1), Estimated()}, false, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CheckParameterEntries(r.code, r.entries, r.high).value, r.message) << r.what;
}

TEST(ParameterChecks, StatusesAndValuesForTheFamily) {
    const ParameterEntry entries[] = {
        {Domain::BelowMin, Option::LocationOptions, true, true, 0.0},                       // default 0 -> 1
        {Domain::AboveMax, Option::GivenOrEstimated | Option::DefaultOne, true, true, 1.0}, // default 1 -> 2
        {Domain::Positive, Option::GivenOrEstimated, true, true, 1.0},                      // no default -> 3
        {Domain::Positive, Option::GivenOrEstimated, false, false, 4.5},                    // estimated -> 0
    };
    int status[kMaxParameters];
    double values[kMaxParameters];
    EstimateInput(FamilyCode::JohnsonSB, entries, status, values);
    EXPECT_EQ((std::vector<int>(status, status + 4)), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ((std::vector<double>(values, values + 4)), (std::vector<double>{0.0, 1.0, 1.0, 4.5}));

    // A location offering 0 but given as 0.5 is known (3); entries beyond the
    // family's parameters are passed as estimates of 0.
    const ParameterEntry two[] = {{Domain::BelowMin, Option::LocationOptions, true, true, 0.5},
                                  {Domain::Positive, Option::GivenOrEstimated, false, false, 0.0}};
    EstimateInput(FamilyCode::Exponential, two, status, values);
    EXPECT_EQ((std::vector<int>(status, status + 4)), (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(values[0], 0.5);
    EXPECT_EQ(values[2], 0.0);
}

// The lognormal's scale is entered as e^mu: the family gets ln 2.0.
TEST(ParameterChecks, LognormalScaleIsHandedOnAsItsLogarithm) {
    const ParameterEntry entries[] = {Known(0.0, Domain::BelowMin, Option::LocationOptions), Known(2.0),
                                      Estimated()};
    int status[kMaxParameters];
    double values[kMaxParameters];
    EstimateInput(FamilyCode::Lognormal, entries, status, values);
    EXPECT_DOUBLE_EQ(values[1], 0.69314718055994530942);
    EXPECT_EQ(status[1], kStatusKnown);
    // Only a known scale: an estimated one passes its slot's 0 unchanged.
    const ParameterEntry estimated[] = {Known(0.0, Domain::BelowMin, Option::LocationOptions), Estimated(),
                                        Estimated()};
    EstimateInput(FamilyCode::Lognormal, estimated, status, values);
    EXPECT_EQ(values[1], 0.0);
    EXPECT_EQ(status[1], kStatusEstimate);
    // The Weibull scale (same slot) is passed as entered.
    EstimateInput(FamilyCode::Weibull, entries, status, values);
    EXPECT_EQ(values[1], 2.0);
}

// ---------------------------------------------------------------- fits the entries lead to

// R datasets::precip and the first 40 of R datasets::rivers; oracle values
// from tests/fitting/data/fit_oracles.py (SciPy).
const std::vector<double> kPrecip = {67,   54.7, 7,    48.5, 14,   17.2, 20.7, 13,   43.4, 40.2, 38.9, 54.5,
                                     59.8, 48.3, 22.9, 11.5, 34.4, 35.1, 38.7, 30.8, 30.6, 43.1, 56.8, 40.8,
                                     41.8, 42.5, 31,   31.7, 30.2, 25.9, 49.2, 37,   35.9, 15,   30.2, 7.2,
                                     36.2, 45.5, 7.8,  33.4, 36.1, 40.2, 42.7, 42.5, 16.2, 39,   35,   37,
                                     31.4, 37.6, 39.9, 36.2, 42.8, 46.4, 24.7, 49.1, 46,   35.9, 7.8,  48.2,
                                     15.2, 32.5, 44.7, 42.6, 38.8, 17.4, 40.8, 29.1, 14.6, 59.2};
const std::vector<double> kRivers40 = {
    735, 320, 325,  392, 524,  450, 1459, 135, 465, 600, 330, 336, 280, 315, 870, 906, 202, 329, 290, 1000,
    600, 505, 1450, 840, 1243, 890, 350,  407, 286, 280, 525, 720, 390, 250, 327, 230, 265, 850, 210, 630};

// The entries a dialog starts from for a family, with the given values put in.
std::vector<ParameterEntry> StartEntries(int code, const uCSample& s,
                                         std::vector<std::pair<int, double>> given) {
    auto m = CreateModel(code);
    int n = 0;
    ParameterDescriptor d[kMaxParameters];
    m->ParameterInfo(&n, d);
    std::vector<ParameterEntry> out;
    for (int i = 0; i < n; ++i) {
        const int options = EntryOptions(code, i, d[i].options);
        const ParameterStart st = StartParameter(d[i].domain, options, s.m_min, s.m_max);
        out.push_back({d[i].domain, options, st.known, st.given, st.value});
    }
    for (auto [i, v] : given)
        out[static_cast<size_t>(i)] = {out[static_cast<size_t>(i)].domain,
                                       out[static_cast<size_t>(i)].options, true, true, v};
    return out;
}

TEST(EntryFits, LognormalAtAGivenScaleMatchesSciPy) {
    const uCSample s(kPrecip.data(), static_cast<int>(kPrecip.size()));
    const auto entries = StartEntries(FamilyCode::Lognormal, s, {{1, 2.0}});
    EXPECT_EQ(entries[0].value, 0.0); // the location starts as the known default 0 (min 7 > 0)
    ASSERT_EQ(CheckParameterEntries(FamilyCode::Lognormal, entries, false).value, 0);
    int status[kMaxParameters];
    double values[kMaxParameters];
    EstimateInput(FamilyCode::Lognormal, entries, status, values);
    auto m = CreateModel(FamilyCode::Lognormal);
    ASSERT_EQ(m->Estimate(s, status, values), FitResult::Fitted);
    EXPECT_EQ(status[0], kStatusDefault);
    EXPECT_EQ(status[1], kStatusKnown);
    EXPECT_NEAR(values[1], std::log(2.0), 1e-15);
    EXPECT_NEAR(values[2], 2.7988229577547, 1e-12); // the ML sigma at mu = ln 2, closed form
}

TEST(EntryFits, WeibullAtTheDefaultLocationMatchesSciPy) {
    const ScopedEngineSettings normal({false});
    const uCSample s(kRivers40.data(), static_cast<int>(kRivers40.size()));
    const auto entries = StartEntries(FamilyCode::Weibull, s, {});
    ASSERT_TRUE(entries[0].known && entries[0].given && !entries[1].known && !entries[2].known);
    int status[kMaxParameters];
    double values[kMaxParameters];
    EstimateInput(FamilyCode::Weibull, entries, status, values);
    auto m = CreateModel(FamilyCode::Weibull);
    ASSERT_EQ(m->Estimate(s, status, values), FitResult::Fitted);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_NEAR(values[1], 609.242624340714, 609.24 * 1e-7);
    EXPECT_NEAR(values[2], 1.77024965640288, 1.77 * 1e-7);
}

// ---------------------------------------------------------------- results
TEST(FitResults, MessagePerResult) {
    const FitInputKinds allGiven{2, 0};
    const std::pair<int, int> rows[] = {{0, 0},     {1, 50212}, {2, 50213}, {3, 50214},
                                        {4, 50215}, {6, 50217}, {5, 50212}, {-1, 50212}};
    for (auto [result, message] : rows)
        EXPECT_EQ(FitResultMessage(result, allGiven).value, message) << result;
    for (int id : {50212, 50213, 50214, 50215, 50216, 50217, 50218, 50219, 50220, 50221, 54112})
        EXPECT_TRUE(HasString(StringId{id})) << id;
    EXPECT_EQ(LoadString(50213_sid), LoadString(50212_sid));
}

// A numerically difficult model is told by what was given: the completely
// specified text only when nothing was estimated.
TEST(FitResults, NumericallyDifficultSaysWhatWasEstimated) {
    const struct {
        FitInputKinds input;
        StringId message;
    } rows[] = {
        {{1, 0}, 50214_sid},
        {{4, 0}, 50214_sid},
        {{0, 2}, kEstimatedModelDifficultMessage},
        {{1, 2}, kEstimatedModelDifficultMessage},
        {{0, 4}, kEstimatedModelDifficultMessage},
        {{1, 1}, kPartlyGivenModelDifficultMessage},
        {{3, 1}, kPartlyGivenModelDifficultMessage},
        {{0, 1}, kSoleEstimateDifficultMessage},
    };
    for (const auto& r : rows) {
        const StringId got = FitResultMessage(FitResult::NumericallyDifficult, r.input);
        EXPECT_EQ(got.value, r.message.value)
            << r.input.given << " given, " << r.input.estimated << " estimated";
        EXPECT_TRUE(HasString(got));
        // Every other result reads the same whatever was given.
        EXPECT_EQ(FitResultMessage(FitResult::Inconsistent, r.input).value, 50217);
    }
    for (StringId id :
         {kEstimatedModelDifficultMessage, kPartlyGivenModelDifficultMessage, kSoleEstimateDifficultMessage})
        EXPECT_EQ(LoadString(id).find("completely specified"), std::string::npos) << id.value;
}

// What the user typed, as the dialog hands it on.
struct Entered {
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    FitInputKinds input;
};
Entered Enter(int code, const uCSample& s, std::vector<std::pair<int, double>> known) {
    const auto entries = StartEntries(code, s, std::move(known));
    Entered e;
    EstimateInput(code, entries, e.status, e.values);
    e.input = CountFitInput(e.status, static_cast<int>(entries.size()));
    return e;
}
int FitEntered(int code, const uCSample& s, Entered e) {
    return CreateModel(code)->Estimate(s, e.status, e.values);
}

// The statuses EstimateInput writes split into given and estimated.
TEST(FitResults, CountFitInputSplitsGivenAndEstimated) {
    const int mixed[kMaxParameters] = {kStatusKnown, kStatusEstimate, kStatusDefault, kStatusEstimate};
    EXPECT_EQ(CountFitInput(mixed, 3).given, 2);
    EXPECT_EQ(CountFitInput(mixed, 3).estimated, 1);
    EXPECT_EQ(CountFitInput(mixed, 4).estimated, 2);
}

// Counts of mean 10^6 are a Poisson like any (its masses are formed as
// logarithms); what stays refused with the one parameter estimated is a mean
// so near the largest count held that the probability beyond it passes
// 1e-10.  The advice, another family, gives a fit: the discrete uniform.
TEST(FitResults, AdviceOfAnotherFamilyGivesAFit) {
    std::vector<double> million, edge;
    for (int i = 0; i < 20; ++i) {
        million.push_back(1e6 + double(i % 5) * 1000.0 - 2000.0);
        edge.push_back(2147400000.0 + double(i % 5) * 1000.0);
    }
    const uCSample m(million.data(), static_cast<int>(million.size()));
    EXPECT_EQ(FitEntered(FamilyCode::Poisson, m, Enter(FamilyCode::Poisson, m, {})), FitResult::Fitted);

    const uCSample s(edge.data(), static_cast<int>(edge.size()));
    const Entered e = Enter(FamilyCode::Poisson, s, {});
    EXPECT_EQ(e.input.given, 0);
    EXPECT_EQ(e.input.estimated, 1);
    const int result = FitEntered(FamilyCode::Poisson, s, e);
    ASSERT_EQ(result, FitResult::NumericallyDifficult);
    ASSERT_EQ(FitResultMessage(result, e.input).value, kSoleEstimateDifficultMessage.value);
    EXPECT_NE(LoadString(kSoleEstimateDifficultMessage).find("Fit another family"), std::string::npos);
    EXPECT_EQ(FitEntered(FamilyCode::DiscreteUniform, s, Enter(FamilyCode::DiscreteUniform, s, {})),
              FitResult::Fitted);
}

// Two parameters estimated: a gamma on data of mean 10^4 and spread 1 wants
// a shape near 10^8, beyond the 1000 the family takes; the advice, a known
// value for one of them, gives a fit (the shape 1000, the scale estimated).
TEST(FitResults, AdviceOfAKnownValueGivesAFit) {
    std::vector<double> x;
    for (int i = 0; i < 200; ++i)
        x.push_back(1e4 + std::sin(i * 1.7));
    const uCSample s(x.data(), static_cast<int>(x.size()));
    const Entered e = Enter(FamilyCode::Gamma, s, {{0, 0.0}});
    EXPECT_EQ(e.input.estimated, 2);
    const int result = FitEntered(FamilyCode::Gamma, s, e);
    ASSERT_EQ(result, FitResult::NumericallyDifficult);
    ASSERT_EQ(FitResultMessage(result, e.input).value, kEstimatedModelDifficultMessage.value);
    EXPECT_NE(
        LoadString(kEstimatedModelDifficultMessage).find("Enter a known value for one of the estimated"),
        std::string::npos);
    EXPECT_EQ(FitEntered(FamilyCode::Gamma, s, Enter(FamilyCode::Gamma, s, {{0, 0.0}, {2, 1000.0}})),
              FitResult::Fitted);
}

// One parameter estimated beside values given: an exponential-shaped gamma
// (shape 1 given) whose largest observation lies a thousand scales out, where
// the model's survival is below 1e-99; the advice, other values given, gives
// a fit (the shape 0.1).
TEST(FitResults, AdviceOfOtherGivenValuesGivesAFit) {
    std::vector<double> x(999, 1.0);
    x.push_back(1e6);
    const uCSample s(x.data(), static_cast<int>(x.size()));
    const Entered e = Enter(FamilyCode::Gamma, s, {{0, 0.0}, {2, 1.0}});
    EXPECT_EQ(e.input.estimated, 1);
    EXPECT_GE(e.input.given, 1);
    const int result = FitEntered(FamilyCode::Gamma, s, e);
    ASSERT_EQ(result, FitResult::NumericallyDifficult);
    ASSERT_EQ(FitResultMessage(result, e.input).value, kPartlyGivenModelDifficultMessage.value);
    EXPECT_NE(LoadString(kPartlyGivenModelDifficultMessage).find("Change the values given"),
              std::string::npos);
    EXPECT_EQ(FitEntered(FamilyCode::Gamma, s, Enter(FamilyCode::Gamma, s, {{0, 0.0}, {2, 0.1}})),
              FitResult::Fitted);
}

} // namespace

// A Geometric fitted by hand to counts of mean 1e9 is refused for the
// probability beyond the largest count held, and the warning says so.
TEST(FitResultMessageAdmittedModels, TheCauseOfARefusalIsTold) {
    std::vector<double> x;
    for (int i = 0; i < 200; ++i)
        x.push_back(1e9 + 1e6 * (i % 20));
    const uCSample sample(x.data(), static_cast<int>(x.size()));
    auto geometric = CreateModel(FamilyCode::Geometric);
    int status[kMaxParameters] = {kStatusEstimate};
    double values[kMaxParameters] = {};
    const int result = geometric->Estimate(sample, status, values);
    ASSERT_EQ(result, FitResult::NumericallyDifficult);
    const FitMessage m = FitRefusalMessage(*geometric, result, FitInputKinds{0, 1});
    EXPECT_EQ(m.id, kRefusalWithCauseMessage);
    ASSERT_EQ(m.args.size(), 1u);
    EXPECT_EQ(
        SubstitutePlaceholders(LoadString(m.id), m.args),
        "This model is rejected.  The model puts more than 1e-10 of the probability beyond 2,147,483,646, "
        "the largest count this program holds.");
    // A refusal whose cause only the result code tells keeps its message.
    auto normal = CreateModel(FamilyCode::Normal);
    const FitMessage plain = FitRefusalMessage(*normal, FitResult::NotEstimable, FitInputKinds{0, 2});
    EXPECT_EQ(plain.id, FitResultMessage(FitResult::NotEstimable, FitInputKinds{0, 2}));
    EXPECT_TRUE(plain.args.empty());
}

// A Weibull given every parameter (0, 1, 2) for the values 1 to 20, whose
// survival at 20 is e^-400, below 1e-99, and a Pearson Type V at location 0
// for values near 1e6, whose shape would be near 3e10: each warning names
// the check's cause, not numerical difficulties.
TEST(FitResultMessageSoundFits, ARefusalOfTheFamilysCheckTellsItsCause) {
    std::vector<double> small, million;
    for (int i = 1; i <= 20; ++i)
        small.push_back(double(i));
    for (int i = 0; i < 200; ++i)
        million.push_back(1e6 + double(i % 20) - 9.5);
    const uCSample s(small.data(), static_cast<int>(small.size()));
    const uCSample m(million.data(), static_cast<int>(million.size()));
    struct Case {
        int code;
        const uCSample* sample;
        int status[kMaxParameters];
        double values[kMaxParameters];
        FitInputKinds input;
        StringId cause;
    };
    const Case cases[] = {
        {FamilyCode::Weibull,
         &s,
         {kStatusKnown, kStatusKnown, kStatusKnown},
         {0.0, 1.0, 2.0},
         {3, 0},
         kLargestValueBeyondTailReason},
        {FamilyCode::PearsonV,
         &m,
         {kStatusKnown, kStatusEstimate, kStatusEstimate},
         {0.0, 0.0, 0.0},
         {1, 2},
         kShapeBeyondDigitsReason},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto model = CreateModel(c.code);
        int status[kMaxParameters];
        double values[kMaxParameters];
        std::copy(std::begin(c.status), std::end(c.status), status);
        std::copy(std::begin(c.values), std::end(c.values), values);
        const int result = model->Estimate(*c.sample, status, values);
        ASSERT_EQ(result, FitResult::NumericallyDifficult);
        const FitMessage msg = FitRefusalMessage(*model, result, c.input);
        EXPECT_EQ(msg.id, kRefusalWithCauseMessage);
        EXPECT_EQ(SubstitutePlaceholders(LoadString(msg.id), msg.args),
                  "This model is rejected.  " + LoadString(c.cause));
    }
}

// The binomial holds every count up to 2,147,483,646, the largest the program
// holds: its trials entry takes that count (it offered "< infinity" and
// refused it).
TEST(ModelEntryRules, ShownDigitsTrialsTakeEveryCountHeld) {
    const IntegerBounds b = IntegerDomainBounds(Domain::IntegerAtLeastMax, 3.0, 1073824067.0, kNameTrial);
    EXPECT_EQ(b.lower, 1073824067);
    EXPECT_EQ(b.lowerStrict, 0);
    EXPECT_EQ(b.upper, 2147483646);
    EXPECT_EQ(b.upperStrict, 0);
    const IntegerEntry e = ReadIntegerEntry("2,147,483,646", b.lower, b.lowerStrict, b.upper, b.upperStrict);
    EXPECT_EQ(e.status, EntryStatus::Accepted);
    EXPECT_EQ(e.value, 2147483646);
    EXPECT_NE(ReadIntegerEntry("2,147,483,647", b.lower, b.lowerStrict, b.upper, b.upperStrict).status,
              EntryStatus::Accepted);
    // The other whole-number domains keep no upper bound.
    const IntegerBounds other = IntegerDomainBounds(Domain::IntegerPositive, 3.0, 7.0);
    EXPECT_EQ(other.upper, 2147483646);
    EXPECT_EQ(other.upperStrict, 1);
    EXPECT_FALSE(other.upperIsCount);
}

// The discrete uniform's end points stay below 2,147,483,646 in magnitude
// (the family refuses that count): their outer bounds are that count, which
// the entry names, not "infinity" (they read "< infinity" and "> -infinity").
TEST(ModelEntryRules, ShownDigitsDiscreteUniformEndsAreCounts) {
    struct Row {
        int domain;
        bool lowerIsCount, upperIsCount;
    };
    const Row rows[] = {
        {Domain::IntegerAtMostMin, true, false},   // the lower end: up to the smallest observation
        {Domain::IntegerAtLeastMax, false, true},  // the upper end: from the largest
        {Domain::IntegerAtLeastMin, false, false}, //
        {Domain::IntegerNonNegative, false, false},
    };
    for (const Row& r : rows) {
        const IntegerBounds b = IntegerDomainBounds(r.domain, 2.0, 7.0);
        EXPECT_EQ(b.lowerIsCount, r.lowerIsCount) << r.domain;
        EXPECT_EQ(b.upperIsCount, r.upperIsCount) << r.domain;
    }
    // The trials' bound is a count the value may take, and reads so already.
    EXPECT_FALSE(IntegerDomainBounds(Domain::IntegerAtLeastMax, 3.0, 7.0, kNameTrial).upperIsCount);
}
