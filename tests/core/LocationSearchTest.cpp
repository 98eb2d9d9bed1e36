#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/LocationSearch.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "tests/support/TestModels.h"

using namespace kv;

namespace {

uCSample MakeSample(const std::vector<double>& v) {
    return uCSample(v.data(), static_cast<int>(v.size()));
}

const double kR = (std::sqrt(5.0) - 1.0) / 2.0;
const double kC = 1.0 - kR;

// An objective that records where it was evaluated.
struct Recorded {
    explicit Recorded(std::function<double(double)> fn) : f(std::move(fn)) {}
    std::function<double(double)> f;
    std::vector<double> at;
    SearchObjective Objective() {
        return [this](double x) -> std::optional<double> {
            at.push_back(x);
            return f(x);
        };
    }
};

// ---------------------------------------------------------------- the minimiser

TEST(GoldenSection, PlacesPointsWithTheOuterWeight) {
    {
        SCOPED_TRACE("minimum to the right");
        Recorded r{[](double x) { return (x - 0.9) * (x - 0.9); }};
        double best = 0;
        ASSERT_EQ(GoldenSectionMinimize(0.0, 1.0, 1e-12, r.Objective(), &best), 0);
        ASSERT_GE(r.at.size(), 4u);
        const double x1 = kR - kR * kR, x2 = kR; // 0.236 and 0.618
        EXPECT_NEAR(r.at[0], x1, 1e-15);
        EXPECT_NEAR(r.at[1], x2, 1e-15);
        EXPECT_NEAR(r.at[2], kR * 1.0 + kC * x2, 1e-15); // 0.854, not the symmetric 0.764
        EXPECT_NEAR(r.at[3], kR * 1.0 + kC * r.at[2], 1e-15);
    }
    {
        SCOPED_TRACE("minimum to the left");
        Recorded r{[](double x) { return (x - 0.1) * (x - 0.1); }};
        double best = 0;
        ASSERT_EQ(GoldenSectionMinimize(0.0, 1.0, 1e-12, r.Objective(), &best), 0);
        ASSERT_GE(r.at.size(), 3u);
        EXPECT_NEAR(r.at[2], kR * 0.0 + kC * r.at[0], 1e-15); // 0.090
    }
    {
        SCOPED_TRACE("shifted interval");
        Recorded r{[](double x) { return std::fabs(x + 3.0); }};
        double best = 0;
        ASSERT_EQ(GoldenSectionMinimize(-10.0, 10.0, 1e-6, r.Objective(), &best), 0);
        EXPECT_NEAR(r.at[0], -10.0 + 20.0 * (kR - kR * kR), 1e-13);
        EXPECT_NEAR(r.at[1], -10.0 + 20.0 * kR, 1e-13);
    }
}

TEST(GoldenSection, FindsTheMinimumOfKnownFunctions) {
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double lo, hi, tol, xmin, xtol;
    };
    const std::vector<Case> cases = {
        {"parabola", [](double x) { return (x - 0.3) * (x - 0.3); }, 0, 1, 1e-12, 0.3, 2e-6},
        {"cosine", [](double x) { return std::cos(x); }, 2, 5, 1e-12, M_PI, 2e-6},
        {"x ln x", [](double x) { return x * std::log(x); }, 0.01, 2, 1e-12, std::exp(-1.0), 2e-6},
        {"kink", [](double x) { return std::fabs(x - 1.7); }, -4, 6, 1e-9, 1.7, 1e-8},
        // With a tolerance on f, the x found is as good as sqrt(tol) allows.
        {"coarse tolerance", [](double x) { return (x - 0.3) * (x - 0.3); }, 0, 1, 5e-5, 0.3, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorded r{c.f};
        double best = -1;
        int evaluations = 0;
        ASSERT_EQ(GoldenSectionMinimize(c.lo, c.hi, c.tol, r.Objective(), &best, &evaluations), 0);
        EXPECT_NEAR(best, c.xmin, c.xtol);
        EXPECT_EQ(evaluations, static_cast<int>(r.at.size()));
        EXPECT_LE(evaluations, 102);
        // The answer is one of the points tried.
        EXPECT_NE(std::find(r.at.begin(), r.at.end(), best), r.at.end());
    }
}

TEST(GoldenSection, FlatFunctionReturnsTheRightPointAtOnce) {
    Recorded r{[](double) { return 0.42; }};
    double best = 0;
    int evaluations = 0;
    ASSERT_EQ(GoldenSectionMinimize(2.0, 12.0, 5e-5, r.Objective(), &best, &evaluations), 0);
    EXPECT_EQ(evaluations, 2);
    EXPECT_NEAR(best, 2.0 + 10.0 * kR, 1e-14);
}

TEST(GoldenSection, FailsAfterOneHundredRounds) {
    // Each value is larger than every earlier one by at least 1: no two ever
    // come within the tolerance.
    int calls = 0;
    const SearchObjective growing = [&](double) -> std::optional<double> { return ++calls; };
    double best = -7;
    int evaluations = 0;
    EXPECT_EQ(GoldenSectionMinimize(0.0, 1.0, 5e-5, growing, &best, &evaluations), 1);
    EXPECT_EQ(evaluations, 102);
    EXPECT_EQ(best, -7);
}

TEST(GoldenSection, FailedTrialsAndBadBracketsFail) {
    double best = 0;
    int calls = 0;
    const SearchObjective thirdFails = [&](double x) -> std::optional<double> {
        if (++calls == 3) return std::nullopt;
        return x * x;
    };
    EXPECT_EQ(GoldenSectionMinimize(-1.0, 2.0, 1e-9, thirdFails, &best), 1);
    EXPECT_EQ(calls, 3);

    const SearchObjective nan = [](double) -> std::optional<double> { return std::nan(""); };
    EXPECT_EQ(GoldenSectionMinimize(0.0, 1.0, 1e-9, nan, &best), 1);

    int never = 0;
    const SearchObjective counted = [&](double x) -> std::optional<double> {
        ++never;
        return x;
    };
    EXPECT_EQ(GoldenSectionMinimize(-INFINITY, 1.0, 1e-9, counted, &best), 1);
    EXPECT_EQ(GoldenSectionMinimize(0.0, NAN, 1e-9, counted, &best), 1);
    EXPECT_EQ(never, 0);
}

// ---------------------------------------------------------------- the bracket

TEST(LocationSearchBracket, IntervalRules) {
    double lo = 0, hi = 0;
    LocationSearchBracket(MakeSample({2, 3, 7}), &lo, &hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_DOUBLE_EQ(hi, 1.9999);

    LocationSearchBracket(MakeSample({-1, 4, 9}), &lo, &hi);
    EXPECT_DOUBLE_EQ(hi, -1.0005);
    EXPECT_DOUBLE_EQ(lo, -31.0005);

    // X(1) = 0 is not above 0: the interval lies below the data.
    LocationSearchBracket(MakeSample({0, 10}), &lo, &hi);
    EXPECT_DOUBLE_EQ(hi, -0.0005);
    EXPECT_DOUBLE_EQ(lo, -30.0005);
}

// ---------------------------------------------------------------- trial fits

// Exponential with the location given and the scale by maximum likelihood
// (the mean excess over the location).  Records what each trial received and
// writes its estimator's status back, as some families do.
class LocationExponential : public testmodels::TestExponential {
public:
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<LocationExponential>(); }
    int EstimateGivenLocation(const uCSample& sample, int status[4], double values[4]) override {
        ++trials;
        seenStatus1 = status[1];
        const double g = values[0];
        if (failAbove && g > *failAbove) return 1;
        if (!(g < sample.m_min)) return 1;
        values[1] = sample.m_mean - g;
        status[1] = kStatusML;
        const int st[4] = {status[0], kStatusML};
        SetParameters(st, values);
        return 0;
    }
    static inline int trials = 0;
    static inline int seenStatus1 = 99;
    static inline std::optional<double> failAbove;
};

// A² of the exponential with location g and its ML scale, written out here
// for the test: -n - (1/n) sum (2i - 1)(ln F(x_i) + ln S(x_(n+1-i))).
double ExponentialA2(const std::vector<double>& x, double g) {
    const int n = static_cast<int>(x.size());
    double mean = 0;
    for (double v : x)
        mean += v;
    mean /= n;
    const double beta = mean - g;
    double s = 0;
    for (int i = 1; i <= n; ++i) {
        const double lnF = std::log(-std::expm1(-(x[i - 1] - g) / beta));
        const double lnS = -(x[n - i] - g) / beta;
        s += (2.0 * i - 1.0) * (lnF + lnS);
    }
    return -n - s / n;
}

std::vector<double> ExponentialData() {
    // Plotting-position quantiles of an exponential with location 5, scale 2.
    std::vector<double> x;
    const int n = 200;
    for (int i = 1; i <= n; ++i)
        x.push_back(5.0 - 2.0 * std::log1p(-(i - 0.5) / n));
    return x;
}

TEST(LocationSearch, FindsTheLocationWithTheSmallestAD) {
    const std::vector<double> x = ExponentialData();
    const uCSample sample = MakeSample(x);
    ScopedModelCreator fake(302, &LocationExponential::NewModel);
    LocationExponential::trials = 0;
    LocationExponential::failAbove.reset();

    const int status[4] = {kStatusEstimate, kStatusEstimate, 0, 0};
    double values[4] = {-123, -456, 0, 0};
    double location = 0;
    ASSERT_EQ(LocationParameterSearch(sample, 302, &location, status, values), 0);

    // The minimum of A² over the bracket on a fine grid.
    double lo = 0, hi = 0;
    LocationSearchBracket(sample, &lo, &hi);
    double gridBest = lo, gridA2 = ExponentialA2(x, lo);
    for (int k = 1; k <= 20000; ++k) {
        const double g = lo + (hi - lo) * k / 20000.0;
        const double a2 = ExponentialA2(x, g);
        if (a2 < gridA2) {
            gridA2 = a2;
            gridBest = g;
        }
    }
    EXPECT_GE(location, lo);
    EXPECT_LE(location, hi);
    EXPECT_LT(ExponentialA2(x, location) - gridA2, 1e-4);
    EXPECT_NEAR(location, gridBest, 0.02);
    EXPECT_LE(LocationExponential::trials, 102);
    // Every trial saw the caller's statuses, though each wrote its own back.
    EXPECT_EQ(LocationExponential::seenStatus1, kStatusEstimate);
    EXPECT_EQ(status[1], kStatusEstimate);
    // The result stands in values[0]; the other values are the caller's.
    EXPECT_EQ(values[0], location);
    EXPECT_EQ(values[1], -456);
}

TEST(LocationSearch, AFailedTrialFailsTheSearch) {
    const uCSample sample = MakeSample(ExponentialData());
    ScopedModelCreator fake(302, &LocationExponential::NewModel);
    LocationExponential::failAbove = 3.0; // inside the bracket [0, 4.9998]
    const int status[4] = {kStatusEstimate, kStatusEstimate, 0, 0};
    double values[4] = {-1, -1, 0, 0};
    double location = -99;
    EXPECT_EQ(LocationParameterSearch(sample, 302, &location, status, values), 1);
    EXPECT_EQ(location, -99);
    EXPECT_EQ(values[0], -1);
    LocationExponential::failAbove.reset();
}

TEST(LocationSearch, FamilyThatCannotBeCreatedFails) {
    const uCSample sample = MakeSample(ExponentialData());
    ScopedModelCreator none(302, nullptr);
    const int status[4] = {};
    double values[4] = {};
    double location = 0;
    EXPECT_EQ(LocationParameterSearch(sample, 302, &location, status, values), 1);
}

TEST(LocationSearch, TrialFitGivesTheADStatistic) {
    const std::vector<double> x = ExponentialData();
    const uCSample sample = MakeSample(x);
    ScopedModelCreator fake(302, &LocationExponential::NewModel);
    const int status[4] = {kStatusEstimate, kStatusEstimate, 0, 0};
    const double values[4] = {0, 0, 0, 0};
    double fit = 0;
    ASSERT_EQ(EvaluateLocationFit(sample, 4.0, 302, &fit, status, values), 0);
    EXPECT_NEAR(fit, ExponentialA2(x, 4.0), 1e-10 * fit);
    // A location at the smallest observation cannot be fitted.
    EXPECT_EQ(EvaluateLocationFit(sample, x.front(), 302, &fit, status, values), 1);
}

// Inside an automated run a search repeated on the same data set with the
// same family, statuses and values is made once and gives what the first
// gave; any difference in those, another data set, a failure, or no open
// memo, and the search is made again.
TEST(LocationSearch, TheMemoOfARunMakesARepeatedSearchOnce) {
    const std::vector<double> x = ExponentialData();
    const uCSample sample = MakeSample(x), other = MakeSample(x);
    ScopedModelCreator fake(302, &LocationExponential::NewModel);
    LocationExponential::failAbove.reset();
    const int status[4] = {kStatusEstimate, kStatusEstimate, 0, 0};
    const int scaleGiven[4] = {kStatusEstimate, kStatusKnown, 0, 0};
    struct Search {
        double location = -99;
        double values[4] = {-1, 2, 0, 0};
        int result = -1;
        int trials = 0;
    };
    const auto search = [&](const uCSample& s, const int st[4], Search first = {}) {
        Search r = first;
        const int before = LocationExponential::trials;
        r.result = LocationParameterSearch(s, 302, &r.location, st, r.values);
        r.trials = LocationExponential::trials - before;
        return r;
    };
    const Search alone = search(sample, status);
    ASSERT_EQ(alone.result, 0);
    ASSERT_GT(alone.trials, 2);

    const ScopedLocationSearchMemo memo(sample);
    const Search first = search(sample, status);
    Search atOtherLocation;
    atOtherLocation.values[0] = 7.5; // the location entry plays no part
    const Search again = search(sample, status, atOtherLocation);
    EXPECT_EQ(first.trials, alone.trials);
    EXPECT_EQ(again.trials, 0);
    for (const Search* r : {&first, &again}) {
        EXPECT_EQ(r->result, 0);
        EXPECT_EQ(r->location, alone.location);
        EXPECT_EQ(r->values[0], alone.location);
        EXPECT_EQ(r->values[1], 2);
    }
    EXPECT_EQ(search(sample, scaleGiven).trials, alone.trials);
    EXPECT_EQ(search(other, status).trials, alone.trials);
    Search otherScale;
    otherScale.values[1] = 3;
    EXPECT_EQ(search(sample, scaleGiven, otherScale).trials, alone.trials);
    {
        // A failed search is remembered as failed, the caller's arrays untouched.
        LocationExponential::failAbove = 3.0;
        const int failing[4] = {kStatusEstimate, kStatusEstimate, 1, 0};
        EXPECT_EQ(search(sample, failing).result, 1);
        const Search failedAgain = search(sample, failing);
        EXPECT_EQ(failedAgain.result, 1);
        EXPECT_EQ(failedAgain.trials, 0);
        EXPECT_EQ(failedAgain.location, -99);
        EXPECT_EQ(failedAgain.values[0], -1);
        LocationExponential::failAbove.reset();
    }
}

// Searches of one run on several threads at once: those asking for the same
// search while it runs wait for it, and all find the same location.
TEST(LocationSearch, TheMemoServesSearchesOnSeveralThreads) {
    const std::vector<double> x = ExponentialData();
    const uCSample sample = MakeSample(x);
    ScopedModelCreator fake(302, &LocationExponential::NewModel);
    LocationExponential::failAbove.reset();
    const int status[4] = {kStatusEstimate, kStatusEstimate, 0, 0};
    double expected = 0;
    {
        double values[4] = {};
        ASSERT_EQ(LocationParameterSearch(sample, 302, &expected, status, values), 0);
    }
    const ScopedLocationSearchMemo memo(sample);
    std::vector<double> found(6, -99);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < found.size(); ++i)
        threads.emplace_back([&, i] {
            double values[4] = {};
            if (LocationParameterSearch(sample, 302, &found[i], status, values) != 0) found[i] = -1;
        });
    for (std::thread& t : threads)
        t.join();
    for (double location : found)
        EXPECT_EQ(location, expected);
}

// A family whose trial fit reports a chosen A² as a function of the location.
class ShapedObjective : public testmodels::TestExponential {
public:
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<ShapedObjective>(); }
    int EstimateGivenLocation(const uCSample&, int status[4], double values[4]) override {
        const int st[4] = {status[0], kStatusML};
        const double v[4] = {values[0], 1.0};
        SetParameters(st, v);
        SetADStatistic(a2(values[0]));
        return 0;
    }
    static inline std::function<double(double)> a2;
};

// A search that stops on its first comparison is checked at the bracket's
// ends: an A² that no location changes (data far from 0 with few distinct
// values) estimates nothing; a minimum between the first two points is kept.
TEST(LocationSearch, AnObjectiveFlatOverTheBracketFails) {
    const uCSample sample = MakeSample({10, 11, 12, 15, 20}); // bracket [0, 9.9995]
    ScopedModelCreator fake(302, &ShapedObjective::NewModel);
    const int status[4] = {kStatusEstimate, kStatusEstimate, 0, 0};
    const double hi = (1 - 5e-5) * 10;
    const double x1 = (kR - kR * kR) * hi, x2 = kR * hi;
    struct Case {
        const char* name;
        std::function<double(double)> a2;
        bool found;
        double location;
    };
    const Case cases[] = {
        {"constant", [](double) { return 1.7; }, false, 0},
        {"within the tolerance everywhere", [&](double g) { return 1.7 + 4e-5 * g / hi; }, false, 0},
        {"lower at the upper end", [&](double g) { return g > 0.99 * hi ? 1.6 : 1.7; }, true, x2},
        {"higher at both ends", [&](double g) { return g < x1 / 2 || g > (x2 + hi) / 2 ? 2.0 : 1.0; }, true,
         x2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapedObjective::a2 = c.a2;
        double values[4] = {-1, -1, 0, 0};
        double location = -99;
        const int result = LocationParameterSearch(sample, 302, &location, status, values);
        EXPECT_EQ(result, c.found ? 0 : 1);
        EXPECT_EQ(location, c.found ? c.location : -99);
        EXPECT_EQ(values[0], c.found ? c.location : -1);
    }
}

} // namespace
