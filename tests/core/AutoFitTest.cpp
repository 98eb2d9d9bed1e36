/*
 * Checks automated distribution fitting from its lookup tables up to a whole run, with simple test
 * families in place of the real ones so that each expected result can be worked out by hand. The
 * test families take their behaviour from one global map and write what they were asked to do into
 * two others, all keyed by family code. Constructing TestFamilies clears these maps and installs
 * the creators, so a test must build it first, then adjust g_behaviour, then fit. The fits go
 * either through the Fit helper, which runs one kind under a budget, or through the pass functions
 * that count, fit and rank.
 */
#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/FitStatistics.h"
#include "core/ModelFactory.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "tests/support/TestModels.h"

using namespace kv;

namespace {

namespace FC = FamilyCode;

// ---------------------------------------------------------------- test families

// How a test family behaves, by family code.
struct Behaviour {
    int estimateResult = 0; // what Estimate returns
    int highestMoment = 4;  // MomentExists(k) is 1 for k up to this; -1: no moments at all
    double shift = 0.0;     // added to the estimated location
};

// A copy of the two arrays as Estimate received them, so a test can see what was prepared before
// the fit writes over the values.
struct Seen {
    std::array<int, 4> status;
    std::array<double, 4> values;
};

std::map<int, Behaviour> g_behaviour;
std::map<int, Seen> g_seen;   // what each family's Estimate received
std::vector<int> g_estimated; // codes in the order Estimate ran

// The maps outlive any one test, so without this a failure or shift set by one test would carry
// over into the next.
void ResetFamilies() {
    g_behaviour.clear();
    g_seen.clear();
    g_estimated.clear();
}

// Adds recording and scripted behaviour to a test distribution. Everything is looked up by family
// code at the time of the call, so a change to g_behaviour also affects models that already exist.
template <class Base> class Recorded : public Base {
public:
    explicit Recorded(int code) : Base(code) {}
    // Looking up a code that was never configured inserts a default Behaviour, which has moments
    // up to 4. With highestMoment -1 even k = 0 gives 0.
    int MomentExists(int k) const override {
        return k >= 0 && k <= g_behaviour[this->GetFamilyCode()].highestMoment ? 1 : 0;
    }
    // Returns 0 on success. The call is recorded before the scripted failure is considered, so a
    // family that fails still appears in g_estimated.
    int Estimate(const uCSample& sample, int status[4], double values[4]) override {
        const int code = this->GetFamilyCode();
        g_estimated.push_back(code);
        // Must come before Fit, which changes values in place.
        g_seen[code] = {{status[0], status[1], status[2], status[3]},
                        {values[0], values[1], values[2], values[3]}};
        const Behaviour& b = g_behaviour[code];
        // A scripted failure returns before any parameters are set on the model.
        if (b.estimateResult != 0) return b.estimateResult;
        Fit(sample, status, values, b.shift);
        // Works on a copy because the caller's status array is also its request. The last two
        // entries are zero, as these distributions use only two parameters, and a given parameter
        // keeps its status.
        int st[4] = {status[0], status[1]};
        for (int i = 0; i < 2; ++i)
            if (st[i] == kStatusEstimate) st[i] = kStatusML;
        this->SetParameters(st, values);
        return 0;
    }
    // Stores the mean of the log densities, not their sum. The floor of 1e-300 keeps the logarithm
    // finite, at about -690.8, for a value where the density is 0, such as one below an
    // exponential's location.
    void LogLikelihood(const uCSample& sample) override {
        double sum = 0;
        for (int i = 0; i < sample.m_nCount; ++i)
            sum += std::log(std::max(this->Density(sample.m_pValues[i]), 1e-300));
        this->SetMeanLogLikelihood(sum / sample.m_realCount);
    }

private:
    // Has no general definition: each base needs its own specialisation, placed before anything
    // that would instantiate Estimate for it. A further base without one would not link.
    static void Fit(const uCSample& sample, const int status[4], double values[4], double shift);
};

// Normal: mean and standard deviation, each estimated unless given.
using FakeNormal = Recorded<testmodels::TestNormal>;
// A given value passes through untouched. This is how Uniform can run as a normal: end points 2
// and 15 simply stay in the two parameter slots.
template <>
void FakeNormal::Fit(const uCSample& sample, const int status[4], double values[4], double shift) {
    if (status[0] == kStatusEstimate) values[0] = sample.m_mean + shift;
    if (status[1] == kStatusEstimate) values[1] = std::sqrt(sample.m_variance);
}

// Exponential above a location: the location (estimated just below the
// smallest value unless given) and the mean excess over it.
using FakeExponential = Recorded<testmodels::TestExponential>;
// The order matters, since the mean excess is taken from the location just settled. For
// PositiveData the smallest value is about 5.010, so the estimated location is about 5.00003 and
// the excess about 1.99; with the location given as 1 the excess is about 5.99.
template <>
void FakeExponential::Fit(const uCSample& sample, const int status[4], double values[4], double shift) {
    if (status[0] == kStatusEstimate) values[0] = sample.m_min - 0.01 + shift;
    values[1] = sample.m_mean - values[0];
}

// A creator is a plain function without arguments, so the family code is carried as a template
// argument and every code gets a function of its own.
template <int Code> std::unique_ptr<uCModel> MakeNormal() {
    return std::make_unique<FakeNormal>(Code);
}
template <int Code> std::unique_ptr<uCModel> MakeExponential() {
    return std::make_unique<FakeExponential>(Code);
}

// Puts test families in place of the real ones for one test: the kind-7
// codes as normals (Extreme Value A/B, Johnson SU and Laplace left out), the
// kind-4..6 codes as exponentials (all but Chi-Square, Erlang and Exponential
// left out), Uniform as a normal with given end points.
class TestFamilies {
public:
    // The reset comes first because the Cauchy setting at the end has to survive it. Building a
    // second object inside a test therefore also wipes the records and behaviour of the first.
    TestFamilies() {
        ResetFamilies();
        Use(FC::Cauchy, &MakeNormal<FC::Cauchy>);
        Use(FC::Error, &MakeNormal<FC::Error>);
        Use(FC::Logistic, &MakeNormal<FC::Logistic>);
        Use(FC::Normal, &MakeNormal<FC::Normal>);
        for (int code : {FC::ExtremeValueA, FC::ExtremeValueB, FC::JohnsonSU, FC::Laplace})
            Use(code, nullptr);
        Use(FC::ChiSquare, &MakeExponential<FC::ChiSquare>);
        Use(FC::Erlang, &MakeExponential<FC::Erlang>);
        Use(FC::Exponential, &MakeExponential<FC::Exponential>);
        for (int code = 303; code <= 315; ++code)
            if (code != FC::Exponential) Use(code, nullptr);
        for (int code : {FC::Beta, FC::JohnsonSB, FC::PowerFunction})
            Use(code, nullptr);
        Use(FC::Uniform, &MakeNormal<FC::Uniform>);
        for (int code : {101, 102, 103, 104, 105, 106, 107})
            Use(code, nullptr);
        // This drops Cauchy when a test requires moment 1 or higher; with a required moment of 0
        // it is still fitted.
        g_behaviour[FC::Cauchy].highestMoment = -1; // no moments at all
    }

private:
    // A null creator makes the family unavailable, so it is neither counted nor visited. The
    // overrides are held by pointer, so each stays at its address while the vector grows.
    void Use(int code, ModelCreator creator) {
        scopes_.push_back(std::make_unique<ScopedModelCreator>(code, creator));
    }
    std::vector<std::unique_ptr<ScopedModelCreator>> scopes_;
};

// Keeps every Start total rather than the last one, so a test can tell one call from several or
// from none.
class RecordingProgress : public ProgressSink {
public:
    void Start(int total) override { starts.push_back(total); }
    void SetTask(const std::string& text) override { tasks.push_back(text); }
    void Step() override { ++steps; }
    std::vector<int> starts;
    std::vector<std::string> tasks;
    int steps = 0;
};

// Plotting-position quantiles of N(10, 1), and of an exponential above 5.
uCSample NormalData(int n = 100) {
    // The probabilities (i - 0.5) / n never reach 0 or 1, so every quantile is finite, and the
    // data are the same on each call. For n = 100 they run from 0.005 to 0.995, which is about
    // 7.42 to 12.58, symmetric about 10.
    const kvtest::oracle::normal d(10, 1);
    std::vector<double> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(kvtest::oracle::quantile(d, (i - 0.5) / n));
    return uCSample(v.data(), n);
}
uCSample PositiveData(int n = 100) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(5.0 - 2.0 * std::log1p(-(i - 0.5) / n));
    return uCSample(v.data(), n);
}

// Keeps the list's order, so comparing the result checks the order of fitting as well as which
// families were kept.
std::vector<int> Codes(const ModelList& models) {
    std::vector<int> codes;
    for (const auto& m : models)
        codes.push_back(m->GetFamilyCode());
    return codes;
}

// What one or more calls of Fit produce. Passing the same object again adds to the list and to the
// step count, and smallestAD goes in as the value to beat, so it starts higher than any real
// statistic.
struct FitRun {
    ModelList added;
    RecordingProgress progress;
    double smallestAD = 1e99;
};

// The element argument holds the models that exist already and is empty by default; new models go
// only into run.added.
void Fit(FitRun& run, int budget, int kind, const uCSample& sample, int requiredMoment, int tail,
         double lower, double upper, ModelSpan element = {}) {
    FitCandidateFamilies(budget, kind, element, sample, run.progress, run.added, requiredMoment, tail,
                         &run.smallestAD, lower, upper);
}

// ---------------------------------------------------------------- tables

TEST(AutoFitTables, CandidatesAndAllowances) {
    // The order of this table is the order in which families are visited, and later tests rely on
    // it. Both calls must refer to the same storage for the pair of iterators to be valid.
    EXPECT_EQ(
        std::vector<int>(CandidateFamilies(FIT_UNBOUNDED).begin(), CandidateFamilies(FIT_UNBOUNDED).end()),
        (std::vector<int>{410, 409, 401, 402, 403, 404, 405, 406}));
    EXPECT_EQ(CandidateFamilies(FIT_DISCRETE).front(), 106);
    EXPECT_EQ(CandidateFamilies(FIT_BOUNDED_ESTIMATED).size(), 3u);
    EXPECT_EQ(CandidateFamilies(FIT_NONNEGATIVE_KNOWN).size(), 16u);
    EXPECT_EQ(CandidateFamilies(FIT_NONNEGATIVE_ESTIMATED).front(), 316);
    // A kind past the last one gives an empty list, not an error.
    EXPECT_TRUE(CandidateFamilies(8).empty());
    // Never candidates: Hypergeometric, Triangular, F, Exponential Power, Student's t, the empirical models.
    for (int kind = 0; kind < kFittingKindCount; ++kind)
        for (int code : CandidateFamilies(kind))
            for (int never : {108, 205, 317, 407, 408, 501, 502, 503})
                EXPECT_NE(code, never);
    EXPECT_EQ(TailAllowanceProbability(0), 0.0);
    EXPECT_EQ(TailAllowanceProbability(1), 0.0001);
    EXPECT_EQ(TailAllowanceProbability(2), 0.005);
    EXPECT_EQ(TailAllowanceProbability(3), 0.01);
}

TEST(AutoFitTables, PreparedParameters) {
    // U and N mark slots that must not be written. Comparing whole arrays afterwards shows a
    // missing write and an unwanted one alike.
    constexpr int U = -9; // left as it was
    struct Case {
        int kind, code;
        bool high;
        double lower, upper;
        std::array<int, 4> status;
        std::array<double, 4> values;
    };
    const double N = -7.5; // a value that is not set
    // In the row for code 203, the limits 2 and 5 go into the first two slots with status 3, the
    // third is marked 0 for estimation and the fourth stays untouched. Code 311 depends on the
    // precision: normally its second parameter is fixed at 1 with status 2, in high precision it
    // is estimated.
    const std::vector<Case> cases = {
        {0, 101, false, 0, 1, {0, 0, U, U}, {N, N, N, N}},
        {0, 107, false, 0, 1, {0, U, U, U}, {N, N, N, N}},
        {1, 201, false, 0, 1, {1, 2, 0, 0}, {0, 1, N, N}},
        {2, 203, false, 2, 5, {3, 3, 0, U}, {2, 5, N, N}},
        {3, 204, false, 2, 5, {0, 0, U, U}, {N, N, N, N}},
        {4, 301, false, -1, 9, {1, 0, 0, U}, {0, N, N, N}},
        {5, 302, false, 1.5, 9, {3, 0, U, U}, {1.5, N, N, N}},
        {6, 313, false, 1.5, 9, {0, 0, U, U}, {N, N, N, N}},
        {6, 311, false, 0, 1, {0, 2, 0, 0}, {N, 1, N, N}},
        {6, 311, true, 0, 1, {0, 0, 0, 0}, {N, N, N, N}},
        {5, 316, false, 2, 9, {3, 0, U, U}, {2, N, N, N}},
        {7, 406, false, 0, 1, {0, 0, U, U}, {N, N, N, N}},
        {7, 403, false, 0, 1, {0, 0, 0, 0}, {N, N, N, N}},
        {7, 409, false, 0, 1, {0, U, U, U}, {N, N, N, N}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " code " << c.code << (c.high ? " high" : ""));
        // Has to be in force before the preparation, which reads the precision from the engine
        // settings and not from an argument.
        ScopedEngineSettings precision(EngineSettings{c.high});
        int status[4] = {U, U, U, U};
        double values[4] = {N, N, N, N};
        PrepareCandidateParameters(c.kind, c.code, c.lower, c.upper, status, values);
        EXPECT_EQ((std::array<int, 4>{status[0], status[1], status[2], status[3]}), c.status);
        EXPECT_EQ((std::array<double, 4>{values[0], values[1], values[2], values[3]}), c.values);
    }
}

TEST(AutoFitTables, EquivalentModelsWithinTheRelativeTolerance) {
    auto model = testmodels::TestNormal::Make(100.0, 2.0);
    ModelList list;
    list.push_back(std::move(model));
    const int status[4] = {};
    struct Case {
        int code;
        double a, b;
        int expected;
    };
    // The rows bracket the tolerance: a relative difference of 5e-9 still matches and 2e-8 does
    // not, in either parameter. The last row has equal numbers under another family code, which is
    // no match.
    for (const Case& c : {Case{406, 100.0, 2.0, 1}, Case{406, 100.0 * (1 + 5e-9), 2.0, 1},
                          Case{406, 100.0 * (1 + 2e-8), 2.0, 0}, Case{406, 100.0, 2.0 * (1 - 2e-8), 0},
                          Case{405, 100.0, 2.0, 0}}) {
        const double values[4] = {c.a, c.b};
        EXPECT_EQ(HasEquivalentModel(list, c.code, status, values), c.expected) << c.a << " " << c.b;
    }
    // The tolerance is relative to the candidate: a candidate 0 matches only 0.
    ModelList zero;
    zero.push_back(testmodels::TestNormal::Make(1e-300, 2.0));
    const double atZero[4] = {0.0, 2.0};
    EXPECT_EQ(HasEquivalentModel(zero, 406, status, atZero), 0);
}

TEST(AutoFitTables, EstimatedParameterCount) {
    struct Case {
        std::array<int, 2> status;
        int count, nonML;
    };
    // Negative statuses count as estimated, and those other than -1 also count as not ML. So {-4,
    // -1} gives 2 and 1, while given or default parameters, as in {3, -1}, are left out.
    for (const Case& c : {Case{{-1, -1}, 2, 0}, Case{{3, -1}, 1, 0}, Case{{-2, 3}, 1, 1},
                          Case{{-4, -1}, 2, 1}, Case{{1, 2}, 0, 0}}) {
        auto m = std::make_unique<testmodels::TestNormal>();
        const int st[4] = {c.status[0], c.status[1]};
        const double v[4] = {0, 1};
        m->SetParameters(st, v);
        // Starting at -1 shows a count that was never written, since 0 is a valid answer.
        int count = -1, nonML = -1;
        CountEstimatedParameters(*m, &count, &nonML);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(nonML, c.nonML);
    }
}

// ---------------------------------------------------------------- counting

TEST(AutoFitCount, OnlyCandidatesWithEveryParameterGivenCanBeFoundBefore) {
    TestFamilies families;
    const uCSample data = NormalData();
    ModelList element;
    element.push_back(MakeNormal<FC::Uniform>());
    const int st[4] = {kStatusKnown, kStatusKnown};
    const double v[4] = {2.0, 15.0};
    element.back()->SetParameters(st, v);
    // Also an unbounded model equal to what the Normal family would fit.
    element.push_back(MakeNormal<FC::Normal>());
    // The same formulas as the normal test family's Fit, so a later fit would repeat this model
    // exactly.
    const double nv[4] = {data.m_mean, std::sqrt(data.m_variance)};
    element.back()->SetParameters(st, nv);

    // Only Uniform exists of the bounded families.
    EXPECT_EQ(CountCandidateFamilies(FIT_BOUNDED_KNOWN, element, 2.0, 15.0), 0);
    // An upper end of 16 no longer equals the existing 2 and 15, so the candidate counts again.
    // With estimated end points nothing can be compared before the fit, so that kind counts 1
    // whatever exists.
    EXPECT_EQ(CountCandidateFamilies(FIT_BOUNDED_KNOWN, element, 2.0, 16.0), 1);
    EXPECT_EQ(CountCandidateFamilies(FIT_BOUNDED_ESTIMATED, element, 2.0, 15.0), 1);
    // Cauchy, Error, Logistic and Normal exist; the Normal's values are not known before fitting.
    EXPECT_EQ(CountCandidateFamilies(FIT_UNBOUNDED, element, -1.1e99, 1.1e99), 4);
    // Chi-Square, Erlang and Exponential; kind 5 at 0 counts as kind 4.
    EXPECT_EQ(CountCandidateFamilies(FIT_NONNEGATIVE_KNOWN, element, 0.0, 1.0), 3);
    EXPECT_EQ(CountCandidateFamilies(FIT_DISCRETE, element, 0.0, 1.0), 0);
}

// ---------------------------------------------------------------- fitting rules

TEST(AutoFitRules, MomentRequirementDropsCauchyBeforeEstimation) {
    TestFamilies families;
    const uCSample data = NormalData();
    FitRun run;
    // The count does not look at moments, so it includes Cauchy even though the requirement drops
    // it below.
    const int budget = CountCandidateFamilies(FIT_UNBOUNDED, {}, -1.1e99, 1.1e99);
    ASSERT_EQ(budget, 4);
    Fit(run, budget, FIT_UNBOUNDED, data, 1, kNoTailCheck, -1.1e99, 1.1e99);
    EXPECT_EQ(g_estimated, (std::vector<int>{409, 405, 406}));
    EXPECT_EQ(Codes(run.added), (std::vector<int>{409, 405, 406}));
    EXPECT_EQ(run.progress.steps, 4); // every candidate visited, Cauchy included

    // Without a moment requirement Cauchy is fitted too.
    TestFamilies again;
    FitRun all;
    Fit(all, budget, FIT_UNBOUNDED, data, 0, kNoTailCheck, -1.1e99, 1.1e99);
    EXPECT_EQ(Codes(all.added), (std::vector<int>{410, 409, 405, 406}));
}

TEST(AutoFitRules, RequiredMomentCheckedAfterEstimation) {
    TestFamilies families;
    // The families that pass the first check are estimated and then asked for the required moment.
    // Logistic, code 405, therefore shows up as estimated but is not added.
    g_behaviour[FC::Logistic].highestMoment = 1; // a mean but no variance
    FitRun run;
    Fit(run, 4, FIT_UNBOUNDED, NormalData(), 2, kNoTailCheck, -1.1e99, 1.1e99);
    EXPECT_EQ(g_estimated, (std::vector<int>{409, 405, 406}));
    EXPECT_EQ(Codes(run.added), (std::vector<int>{409, 406}));
}

TEST(AutoFitRules, BudgetCountsSuccessfulEstimations) {
    struct Case {
        const char* name;
        int budget;
        int failing; // a family whose estimation fails, or 0
        std::vector<int> estimated;
        std::vector<int> added;
        int steps;
    };
    // In the third row 410 succeeds and spends one, 409 fails and spends none, and 405 spends the
    // second. The run stops there after three steps, and 406 is never visited.
    const std::vector<Case> cases = {
        {"budget 0 fits nothing", 0, 0, {}, {}, 0},
        {"budget 2 stops after two fits", 2, 0, {410, 409}, {410, 409}, 2},
        {"a failed estimation spends nothing", 2, 409, {410, 409, 405}, {410, 405}, 3},
        {"budget above the candidates", 9, 0, {410, 409, 405, 406}, {410, 409, 405, 406}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFamilies families;
        // Must follow the construction of the families, which clears g_behaviour.
        if (c.failing) g_behaviour[c.failing].estimateResult = 3;
        FitRun run;
        Fit(run, c.budget, FIT_UNBOUNDED, NormalData(), 0, kNoTailCheck, -1.1e99, 1.1e99);
        EXPECT_EQ(g_estimated, c.estimated);
        EXPECT_EQ(Codes(run.added), c.added);
        EXPECT_EQ(run.progress.steps, c.steps);
    }
}

TEST(AutoFitRules, ProbabilityOutsideTheLimits) {
    // N(10, 1) fitted exactly: F(8) = S(12) = 0.02275, F(6) = 3.17e-5, F(7) = 1.35e-3.
    struct Case {
        int kind;
        int tail;
        double lower, upper;
        bool kept;
    };
    // The allowance applies to the two tails together. For limits 7 and 12.6 the tails are about
    // 0.00135 and 0.00466: each is under the 0.005 of tail 2, but their sum of about 0.0060 is
    // over it. For 7 and 13 the sum is 0.0027, within the 0.01 of tail 3.
    const std::vector<Case> cases = {
        {FIT_UNBOUNDED, 3, 8.0, 1.1e99, false},
        {FIT_UNBOUNDED, 4, 8.0, 1.1e99, true},
        {FIT_UNBOUNDED, 3, -1.1e99, 12.0, false},
        {FIT_UNBOUNDED, 3, -1.1e99, 1.1e99, true},
        {FIT_UNBOUNDED, 1, 6.0, 1.1e99, true},
        {FIT_UNBOUNDED, 0, 6.0, 1.1e99, false},
        {FIT_UNBOUNDED, 2, 7.0, 1.1e99, true},
        {FIT_UNBOUNDED, 1, 7.0, 1.1e99, false},
        {FIT_UNBOUNDED, 3, 7.0, 13.0, true},
        {FIT_UNBOUNDED, 2, 7.0, 12.6, false},
        // Below kind 3 nothing is checked.
        {FIT_BOUNDED_KNOWN, 0, 9.0, 11.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " tail " << c.tail << " limits " << c.lower << ", " << c.upper);
        TestFamilies families;
        FitRun run;
        // With 2000 points the fitted standard deviation is close enough to 1 for the
        // probabilities above to hold, and a budget of 9 is more than the candidates can use up.
        Fit(run, 9, c.kind, NormalData(2000), 0, c.tail, c.lower, c.upper);
        const int wanted = c.kind == FIT_UNBOUNDED ? FC::Normal : FC::Uniform;
        bool found = false;
        for (const auto& m : run.added)
            found = found || m->GetFamilyCode() == wanted;
        EXPECT_EQ(found, c.kept);
    }
}

TEST(AutoFitRules, ChiSquareNeverFromKindFour) {
    struct Case {
        int kind;
        double lower;
        bool chiSquare;
        int locationStatus;
        double location;
    };
    for (const Case& c : {Case{FIT_NONNEGATIVE_ZERO, 0.0, false, kStatusDefault, 0.0},
                          Case{FIT_NONNEGATIVE_KNOWN, 0.0, false, kStatusDefault, 0.0}, // as kind 4
                          Case{FIT_NONNEGATIVE_KNOWN, 1.0, true, kStatusKnown, 1.0},
                          Case{FIT_NONNEGATIVE_ESTIMATED, -1.1e99, true, kStatusEstimate, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " lower " << c.lower);
        TestFamilies families;
        FitRun run;
        Fit(run, 3, c.kind, PositiveData(), 0, kNoTailCheck, c.lower, 1.1e99);
        // Families without a creator take no step, so three steps mean exactly the three installed
        // ones, whether or not the first was rejected.
        EXPECT_EQ(run.progress.steps, 3); // Chi-Square visited all the same
        EXPECT_EQ(Codes(run.added).front() == FC::ChiSquare, c.chiSquare);
        // Erlang is estimated in all four cases, so its record shows how the location was prepared
        // even where Chi-Square is dropped.
        EXPECT_EQ(g_seen[FC::Erlang].status[0], c.locationStatus);
        // A location still to be estimated has no agreed value on entry, so only given ones are
        // compared.
        if (c.locationStatus != kStatusEstimate) {
            EXPECT_EQ(g_seen[FC::Erlang].values[0], c.location);
        }
    }
}

TEST(AutoFitRules, KnownUnitEndPointsAreFittedAsDefaults) {
    TestFamilies families;
    FitRun run;
    // The data lie near 10, well outside 0 to 1. That does not matter here, because the test
    // family keeps given end points and only the prepared statuses are checked.
    Fit(run, 1, FIT_BOUNDED_KNOWN, NormalData(), 0, kNoTailCheck, 0.0, 1.0);
    EXPECT_EQ(g_seen[FC::Uniform].status[0], kStatusDefault);
    EXPECT_EQ(g_seen[FC::Uniform].status[1], kStatusDefault2);

    TestFamilies again;
    FitRun given;
    // Changing the upper end alone is enough to turn the lower end from a default into a known
    // value too.
    Fit(given, 1, FIT_BOUNDED_KNOWN, NormalData(), 0, kNoTailCheck, 0.0, 2.0);
    EXPECT_EQ(g_seen[FC::Uniform].status[0], kStatusKnown);
    EXPECT_EQ(g_seen[FC::Uniform].values[1], 2.0);
}

TEST(AutoFitRules, DuplicatesOfNewOrExistingModelsAreDropped) {
    TestFamilies families;
    const uCSample data = NormalData();
    FitRun first;
    Fit(first, 4, FIT_UNBOUNDED, data, 0, kNoTailCheck, -1.1e99, 1.1e99);
    // All four families are fitted with the same mean and standard deviation, yet all are kept,
    // since models are duplicates only within one family.
    ASSERT_EQ(first.added.size(), 4u);

    // Into the same list of new models: every fit repeats one already there.
    Fit(first, 4, FIT_UNBOUNDED, data, 0, kNoTailCheck, -1.1e99, 1.1e99);
    EXPECT_EQ(first.added.size(), 4u);

    // Against the element's models: nothing new either.
    FitRun second;
    Fit(second, 4, FIT_UNBOUNDED, data, 0, kNoTailCheck, -1.1e99, 1.1e99, first.added);
    EXPECT_TRUE(second.added.empty());
    EXPECT_EQ(second.progress.steps, 4);

    // A fit that comes out different is kept.
    g_behaviour[FC::Normal].shift = 1e-6;
    FitRun third;
    Fit(third, 4, FIT_UNBOUNDED, data, 0, kNoTailCheck, -1.1e99, 1.1e99, first.added);
    EXPECT_EQ(Codes(third.added), (std::vector<int>{406}));
}

TEST(AutoFitRules, AcceptedModelsCarryTheirADAndLowerTheSmallest) {
    TestFamilies families;
    g_behaviour[FC::Logistic].shift = 0.5;
    g_behaviour[FC::Error].shift = 0.2;
    const uCSample data = NormalData();
    FitRun run;
    run.smallestAD = 1e99;
    // Requiring moment 1 keeps out Cauchy, whose unshifted fit would equal the Normal's and tie
    // for the smallest statistic.
    Fit(run, 4, FIT_UNBOUNDED, data, 1, kNoTailCheck, -1.1e99, 1.1e99);
    ASSERT_EQ(run.added.size(), 3u);
    double smallest = 1e99;
    for (const auto& m : run.added) {
        ASSERT_TRUE(m->HasADStatistic());
        smallest = std::min(smallest, m->GetADStatistic());
    }
    EXPECT_EQ(run.smallestAD, smallest);
    EXPECT_EQ(run.smallestAD, run.added.back()->GetADStatistic()); // the unshifted Normal

    // Never raised.
    FitRun low;
    // An Anderson-Darling statistic is not negative, so no accepted model can go below this.
    low.smallestAD = -1.0;
    Fit(low, 4, FIT_UNBOUNDED, data, 1, kNoTailCheck, -1.1e99, 1.1e99);
    EXPECT_EQ(low.smallestAD, -1.0);
}

// ---------------------------------------------------------------- the whole run

TEST(AutoFitRun, FitsRanksSortsAndEvaluates) {
    TestFamilies families;
    g_behaviour[FC::Logistic].shift = 0.3;
    g_behaviour[FC::Error].shift = 0.1;
    uCSample data = NormalData();
    ModelList element;
    const AutoFitPass passes[] = {{FIT_UNBOUNDED, kNoTailCheck}};

    RecordingProgress fitting;
    ModelList added;
    double smallestAD = 1e99;
    const int total =
        FitCandidatePasses(passes, element, data, fitting, added, 0, -1.1e99, 1.1e99, &smallestAD);
    EXPECT_EQ(total, 4);
    EXPECT_EQ(fitting.starts, (std::vector<int>{4}));
    EXPECT_EQ(fitting.tasks, (std::vector<std::string>{kFittingTaskText}));
    EXPECT_EQ(fitting.steps, total);
    ASSERT_EQ(added.size(), 4u);

    RecordingProgress ranking;
    AutoFitRanking result;
    // The models move from added into element, which is then sorted and numbered from 1. The
    // sample is changed as well, as the fitting limits are stored in it.
    AdoptRankAndEvaluate(data, element, added, -1.1e99, 1.1e99, ranking, &result);
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(element.size(), 4u);
    EXPECT_EQ(data.m_bFitLimitsSet, 1);
    EXPECT_EQ(data.m_fitLowerLimit, -1.1e99);
    EXPECT_EQ(data.m_fitUpperLimit, 1.1e99);
    // Progress covers two steps for each model and two more for the run, so 10 for these four.
    EXPECT_EQ(ranking.starts, (std::vector<int>{2 * 4 + 2}));
    EXPECT_EQ(ranking.steps, 2 * 4 + 2);
    EXPECT_EQ(result.measureCount, 4);
    ASSERT_EQ(result.scores.size(), 4u);
    for (size_t i = 0; i < element.size(); ++i) {
        EXPECT_EQ(element[i]->GetNumber(), static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_LE(result.scores[i - 1], result.scores[i]);
        }
    }
    // The exact fits (Cauchy and Normal here) share the best score; the
    // shifted ones follow, the worse last.
    EXPECT_EQ(element[3]->GetFamilyCode(), FC::Logistic);
    EXPECT_EQ(element[2]->GetFamilyCode(), FC::Error);
    // An index into the sorted list, counted from 0, unlike the model numbers.
    EXPECT_EQ(result.selectedModel, 0);
    std::string evaluation, suggestion;
    EvaluateModel(*element[0], data, evaluation, suggestion);
    EXPECT_EQ(result.evaluation, evaluation);
    EXPECT_EQ(result.suggestion, suggestion);
    EXPECT_FALSE(result.evaluation.empty());

    // A second run finds every fit already there and adds nothing.
    RecordingProgress again;
    ModelList more;
    // The total is still 4, because estimated parameters are unknown when the candidates are
    // counted; the duplicates are only found after each fit.
    EXPECT_EQ(FitCandidatePasses(passes, element, data, again, more, 0, -1.1e99, 1.1e99, &smallestAD), 4);
    EXPECT_TRUE(more.empty());
}

TEST(AutoFitRun, NothingLeftToFit) {
    TestFamilies families;
    uCSample data = NormalData();
    ModelList element;
    element.push_back(MakeNormal<FC::Uniform>());
    const int st[4] = {kStatusKnown, kStatusKnown};
    const double v[4] = {2.0, 15.0};
    element.back()->SetParameters(st, v);
    const AutoFitPass passes[] = {{FIT_BOUNDED_KNOWN, kNoTailCheck}};
    RecordingProgress progress;
    ModelList added;
    double smallestAD = 1e99;
    // The only available candidate has both end points given and exists already, so the total is 0
    // and the run ends without starting progress or estimating anything.
    EXPECT_EQ(FitCandidatePasses(passes, element, data, progress, added, 2, 2.0, 15.0, &smallestAD), 0);
    EXPECT_TRUE(progress.starts.empty());
    EXPECT_TRUE(g_estimated.empty());

    // Ranking an empty list selects nothing.
    ModelList none;
    AutoFitRanking result;
    RecordingProgress ranking;
    // Both lists are empty here. The limits are stored all the same, and -1 stands for no
    // selection.
    AdoptRankAndEvaluate(data, none, added, 2.0, 15.0, ranking, &result);
    EXPECT_EQ(result.selectedModel, -1);
    EXPECT_EQ(data.m_fitLowerLimit, 2.0);
}

TEST(AutoFitRun, PassesFitInOrderIntoOneList) {
    TestFamilies families;
    const uCSample data = PositiveData();
    // The second pass allows no probability outside the limits. Its fits still pass, because the
    // estimated location of about 5.00003 lies above the lower limit of 1, leaving nothing below
    // it.
    const AutoFitPass passes[] = {
        {FIT_NONNEGATIVE_KNOWN, kNoTailCheck}, {FIT_NONNEGATIVE_ESTIMATED, 0}, {FIT_UNBOUNDED, kNoTailCheck}};
    RecordingProgress progress;
    ModelList added;
    double smallestAD = 1e99;
    const int total = FitCandidatePasses(passes, {}, data, progress, added, 0, 1.0, 1.1e99, &smallestAD);
    // Each pass brings its own count into one total. The families of the first pass are fitted
    // again in the second and kept, since their locations, 1 and about 5, differ.
    EXPECT_EQ(total, 3 + 3 + 4);
    EXPECT_EQ(progress.steps, total);
    // Location 1 given, then estimated, then the unbounded fits.
    EXPECT_EQ(Codes(added), (std::vector<int>{316, 301, 302, 316, 301, 302, 410, 409, 405, 406}));
}

} // namespace
