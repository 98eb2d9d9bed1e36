#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "tests/support/CallRecordingProgress.h"

using namespace kv;

namespace {

// A model whose statistics are fixed by the test.  F is the unit uniform
// distribution function, for the one test that lets ranking compute them.
class FixedModel : public uCModel {
public:
    struct Stats {
        double pp = 0, ks = 0, ad = 0, meanLogLikelihood = 0;
        double maxDF = 0, minDF = 0;
    };

    explicit FixedModel(std::string name) : label(std::move(name)) {}
    static std::unique_ptr<FixedModel> With(std::string name, const Stats& s) {
        auto m = std::make_unique<FixedModel>(std::move(name));
        m->SetPPDiscrepancy(s.pp);
        m->SetKSStatistic(s.ks);
        m->SetADStatistic(s.ad);
        m->SetDFDifferences(0.5 * (std::fabs(s.maxDF) + std::fabs(s.minDF)), s.maxDF, s.minDF);
        m->SetMeanLogLikelihood(s.meanLogLikelihood);
        return m;
    }

    double Distribution(double x) const override { return std::clamp(x, 0.0, 1.0); }
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override {
        int j = 0;
        for (int k = 0; k < sample.m_nCount; ++k)
            if (!distinctOnly || sample.m_pRanks[k] >= 0) out[j++] = Distribution(sample.m_pValues[k]);
        return 0.0;
    }
    void LogLikelihood(const uCSample&) override {
        ++logLikelihoodCalls;
        SetMeanLogLikelihood(logLikelihoodToGive);
    }

    std::string label;
    int logLikelihoodCalls = 0;
    double logLikelihoodToGive = 0.0;
};

class RecordingProgress : public ProgressSink {
public:
    void Start(int total) override { started = total; }
    void SetTask(const std::string& text) override { tasks.push_back(text); }
    void Step() override { ++steps; }
    int started = -1;
    int steps = 0;
    std::vector<std::string> tasks;
};

uCSample SampleOf(std::vector<double> values, int continuous) {
    uCSample s(values.data(), static_cast<int>(values.size()));
    s.m_bContinuous = continuous;
    return s;
}

using ModelVector = std::vector<std::unique_ptr<uCModel>>;

FixedModel& At(const ModelVector& models, int i) {
    return static_cast<FixedModel&>(*models[i]);
}

// ---------------------------------------------------------------- comparison and ranks

TEST(Ranking, CompareWithinToleranceIsRelativeToTheFirstValue) {
    struct Case {
        double a, b;
        int expected;
    };
    const Case cases[] = {
        {1.0, 1.000000005, 1}, {1.0, 0.999999995, 1}, {1.0, 1.00000002, 0}, {1.00000002, 1.0, 2},
        {0.0, 1e-300, 0},      {1e-300, 0.0, 2},      {0.0, 0.0, 1},        {-1.0, -1.000000005, 1},
        {-5.0, -4.0, 0},       {3.0, 1.0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareWithinTolerance(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(Ranking, RanksShareTheAverageOfTiedValues) {
    const double v[] = {3, 1, 3};
    double r[3];
    RanksWithTies(v, r, 3);
    EXPECT_EQ(std::vector<double>(r, r + 3), (std::vector<double>{2.5, 1, 2.5}));
    double z[3] = {0, 0, 0};
    AddRanksWithTies(v, z, 3);
    EXPECT_EQ(std::vector<double>(z, z + 3), (std::vector<double>{1.5, 0, 1.5}));

    // Average ranks of exact ties, as R's rank(x, ties.method = "average")
    // defines them: 1 -> 1; 2, 2 -> 2.5; 5 -> 4; 7, 7, 7 -> 6.
    const double w[] = {2, 7, 2, 5, 7, 7, 1};
    double rw[7];
    RanksWithTies(w, rw, 7);
    EXPECT_EQ(std::vector<double>(rw, rw + 7), (std::vector<double>{2.5, 6, 2.5, 4, 6, 6, 1}));

    // Within the relative tolerance counts as tied.
    const double near[] = {1.0, 1.000000005};
    double rn[2];
    RanksWithTies(near, rn, 2);
    EXPECT_EQ(rn[0], 1.5);
    EXPECT_EQ(rn[1], 1.5);
    const double apart[] = {1e-300, 0.0};
    RanksWithTies(apart, rn, 2);
    EXPECT_EQ(rn[0], 2.0);
    EXPECT_EQ(rn[1], 1.0);
}

// The tolerance is not transitive: each pair is judged on its own, so the
// middle value ties with both neighbours while they do not tie with each other.
TEST(Ranking, TiesAreJudgedPairByPair) {
    const double v[] = {1.0, 1.0 + 0.6e-8, 1.0 + 1.2e-8};
    double r[3];
    RanksWithTies(v, r, 3);
    EXPECT_EQ(r[0], 1.5);
    EXPECT_EQ(r[1], 2.0);
    EXPECT_EQ(r[2], 2.5);
}

TEST(Ranking, SelectedRanksLeaveTheOthersAlone) {
    const double v[] = {3, 1, 3, 0.5};
    const int selected[] = {1, 0, 1, 1};
    double r[] = {10, 7, 20, 30};
    RanksWithTiesSelected(v, selected, r, 4);
    EXPECT_EQ(r[0], 11.5); // above 0.5, tied with entry 2
    EXPECT_EQ(r[1], 7.0);  // not selected: untouched, and not counted for the others
    EXPECT_EQ(r[2], 21.5);
    EXPECT_EQ(r[3], 30.0);
}

// Long lists take a sorted path; it must give exactly the ranks of the
// pairwise rule, near-ties and their order dependence included.  The oracle is
// the rule itself, pair by pair.
TEST(Ranking, LongListsRankExactlyAsThePairwiseRule) {
    ASSERT_EQ(CompareWithinTolerance(1.0, 1.0000000100000002), 0);
    ASSERT_EQ(CompareWithinTolerance(1.0000000100000002, 1.0), 1);
    const auto pairwise = [](const std::vector<double>& v, const std::vector<int>& selected) {
        std::vector<double> r(v.size(), 0.0);
        for (std::size_t i = 0; i < v.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (!selected[i] || !selected[j]) continue;
                const double t = 1e-8 * std::fabs(v[i]);
                if (v[j] < v[i] - t) {
                    r[i] += 1;
                } else if (v[j] > v[i] + t) {
                    r[j] += 1;
                } else {
                    r[i] += 0.5;
                    r[j] += 0.5;
                }
            }
        }
        return r;
    };
    std::mt19937 gen(2024);
    const double bases[] = {0.0, 1.0, -1.0, 1e-300, -2.5, 1234.5678, 3e7};
    std::uniform_int_distribution<int> pickBase(0, 6), pickStep(-4, 4), pickKind(0, 9);
    for (int n : {64, 65, 200, 1500}) {
        std::vector<double> v(n);
        for (double& x : v) {
            const double b = bases[pickBase(gen)];
            // Mostly near-ties around a few values, some exact copies, some spread.
            const int kind = pickKind(gen);
            x = kind < 6 ? b * (1.0 + 0.45e-8 * pickStep(gen)) : kind < 8 ? b : b + pickStep(gen);
        }
        // Pairs whose tie depends on which entry comes later: 1.0000000100000002
        // is apart from an earlier 1 (tolerance 1e-8) but tied with a later 1
        // (its own tolerance is a little wider).
        if (n == 200)
            for (int k = 0; k < n; ++k)
                v[k] = pickKind(gen) < 5 ? 1.0 : pickKind(gen) < 8 ? 1.0000000100000002 : 3.0;
        std::vector<int> all(n, 1), some(n);
        for (int& s : some)
            s = pickKind(gen) < 7;

        std::vector<double> r(n);
        RanksWithTies(v.data(), r.data(), n);
        std::vector<double> expected = pairwise(v, all);
        for (double& e : expected)
            e += 1.0;
        EXPECT_EQ(r, expected) << "n = " << n;

        std::vector<double> add(n, 0.25);
        RanksWithTiesSelected(v.data(), some.data(), add.data(), n);
        std::vector<double> expectedSelected = pairwise(v, some);
        for (double& e : expectedSelected)
            e += 0.25;
        EXPECT_EQ(add, expectedSelected) << "n = " << n;
    }
}

TEST(Ranking, HeapSortSortsAndWritesTheSentinel) {
    std::mt19937 gen(12345);
    std::uniform_int_distribution<int> pick(-20, 20);
    for (int n : {0, 1, 2, 3, 10, 257}) {
        std::vector<double> v(n + 1, 99.0);
        for (int i = 0; i < n; ++i)
            v[i] = pick(gen) * 0.5; // plenty of equal values
        std::vector<double> expected(v.begin(), v.begin() + n);
        std::sort(expected.begin(), expected.end());
        HeapSort(v.data(), n);
        EXPECT_EQ(std::vector<double>(v.begin(), v.begin() + n), expected) << "n = " << n;
        EXPECT_EQ(v[n], -1.1e99);
    }
}

// ---------------------------------------------------------------- RankModels

TEST(Ranking, ContinuousDataRankFourMeasuresInTwoPlusOneSteps) {
    const uCSample sample = SampleOf({0.1, 0.3, 0.5, 0.9}, 1);
    ModelVector models;
    models.push_back(FixedModel::With("A", {.pp = 0.3, .ks = 0.2, .ad = 1.0, .meanLogLikelihood = -2.0}));
    models.push_back(FixedModel::With("B", {.pp = 0.1, .ks = 0.2, .ad = 3.0, .meanLogLikelihood = -1.0}));
    models.push_back(FixedModel::With("C", {.pp = 0.2, .ks = 0.1, .ad = 2.0, .meanLogLikelihood = -3.0}));
    RecordingProgress progress;
    std::vector<double> scores;
    int measures = 0;
    RankModels(progress, sample, models, scores, &measures);

    EXPECT_EQ(measures, 4);
    // ranks from 0: P-P (2, 0, 1), K-S (1.5, 1.5, 0), -logL (1, 0, 2), A-D (0, 2, 1)
    EXPECT_EQ(scores, (std::vector<double>{4.5, 3.5, 4.0}));
    EXPECT_EQ(progress.steps, 2 * 3 + 1);
    EXPECT_EQ(progress.tasks, (std::vector<std::string>{"Ranking Distributions", "Ranking Distributions"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(At(models, i).logLikelihoodCalls, 0); // cached: not recomputed
}

TEST(Ranking, DiscreteTreatmentLeavesTheADStatisticOut) {
    // The same integer data ranked as discrete, then as continuous.
    uCSample sample = SampleOf({1, 2, 2, 4, 7}, 0);
    ModelVector models;
    models.push_back(FixedModel::With("A", {.pp = 0.1, .ks = 0.1, .ad = 9.0, .meanLogLikelihood = -1.0}));
    models.push_back(FixedModel::With("B", {.pp = 0.2, .ks = 0.2, .ad = 1.0, .meanLogLikelihood = -2.0}));
    std::vector<double> scores;
    int measures = 0;
    RankModelsBatch(sample, models, scores, &measures);
    EXPECT_EQ(measures, 3);
    EXPECT_EQ(scores, (std::vector<double>{0.0, 3.0}));

    sample.m_bContinuous = 1;
    RankModelsBatch(sample, models, scores, &measures);
    EXPECT_EQ(measures, 4);
    EXPECT_EQ(scores, (std::vector<double>{1.0, 3.0}));
}

TEST(Ranking, IdenticalModelsShareEveryRank) {
    const uCSample sample = SampleOf({0.1, 0.3, 0.5, 0.9}, 1);
    const FixedModel::Stats same{.pp = 0.05, .ks = 0.15, .ad = 0.7, .meanLogLikelihood = -1.25};
    ModelVector models;
    models.push_back(FixedModel::With("A", same));
    models.push_back(FixedModel::With("B", {.pp = 0.5, .ks = 0.5, .ad = 5.0, .meanLogLikelihood = -9.0}));
    models.push_back(FixedModel::With("C", same));
    std::vector<double> scores;
    int measures = 0;
    RankModelsBatch(sample, models, scores, &measures);
    EXPECT_EQ(scores, (std::vector<double>{2.0, 8.0, 2.0})); // 0.5 on each of four measures
}

TEST(Ranking, MissingStatisticsAreComputedOnce) {
    // The unit uniform against 0.2, 0.4, 0.6, 0.8: D+ = 1 - 0.8 and
    // D- = 0.2 - 0, so D = 0.2.
    const uCSample sample = SampleOf({0.8, 0.2, 0.6, 0.4}, 1);
    ModelVector models;
    models.push_back(std::make_unique<FixedModel>("computed"));
    At(models, 0).logLikelihoodToGive = -0.75;
    models.push_back(
        FixedModel::With("cached", {.pp = 0.1, .ks = 0.3, .ad = 1.0, .meanLogLikelihood = -1.0}));
    RecordingProgress progress;
    std::vector<double> scores;
    int measures = 0;
    RankModels(progress, sample, models, scores, &measures);

    const FixedModel& m = At(models, 0);
    EXPECT_TRUE(m.HasKSStatistic() && m.HasDFDifferences() && m.HasPPDiscrepancy() && m.HasADStatistic());
    EXPECT_TRUE(m.HasMeanLogLikelihood());
    EXPECT_NEAR(m.GetKSStatistic(), 0.2, 1e-15);
    EXPECT_EQ(m.logLikelihoodCalls, 1);
    EXPECT_EQ(At(models, 1).logLikelihoodCalls, 0);
    EXPECT_EQ(progress.steps, 2 * 2 + 1);

    // A second ranking finds everything cached.
    RankModelsBatch(sample, models, scores, &measures);
    EXPECT_EQ(m.logLikelihoodCalls, 1);
}

// The user's Cancel is heard between two steps of the ranking: at whatever
// step it comes, the ranking stops there, says so and gives no scores (the
// measure count stays as it was); one not pressed leaves the ranking whole.
TEST(Ranking, CancelStopsTheRankingBetweenStepsRoadTen) {
    using CancelAfter = kvtest::CancelAfterSteps;
    const uCSample sample = SampleOf({0.1, 0.3, 0.5, 0.9}, 1);
    // Three models: 3 steps for the measures, 3 for the log-likelihoods, 1 last.
    for (const int at : {1, 2, 3, 4, 6, 7, -1}) {
        SCOPED_TRACE(at);
        ModelVector models;
        models.push_back(FixedModel::With("A", {.pp = 0.3, .ks = 0.2, .ad = 1.0, .meanLogLikelihood = -2.0}));
        models.push_back(std::make_unique<FixedModel>("B"));
        models.push_back(FixedModel::With("C", {.pp = 0.2, .ks = 0.1, .ad = 2.0, .meanLogLikelihood = -3.0}));
        CancelAfter progress(at);
        std::vector<double> scores{9.0};
        int measures = -5;
        const bool whole = RankModels(progress, sample, models, scores, &measures);
        if (at < 0 || at == 7) { // not pressed, or pressed with the last step: nothing left to stop
            EXPECT_TRUE(whole);
        } else {
            EXPECT_FALSE(whole);
            EXPECT_EQ(progress.steps, at); // no step after the press
        }
        if (whole) {
            EXPECT_EQ(measures, 4);
            EXPECT_EQ(scores.size(), 3u);
        } else {
            EXPECT_TRUE(scores.empty());
            EXPECT_EQ(measures, -5);
        }
    }
}

TEST(Ranking, EmptyListMakesOnlyTheLastStep) {
    const uCSample sample = SampleOf({1.5, 2.5}, 1);
    ModelVector models;
    RecordingProgress progress;
    std::vector<double> scores{7.0};
    int measures = 0;
    RankModels(progress, sample, models, scores, &measures);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(measures, 4);
    EXPECT_EQ(progress.steps, 1);
}

// ---------------------------------------------------------------- sorting

ModelVector Labelled(std::initializer_list<const char*> labels) {
    ModelVector models;
    int number = 1;
    for (const char* l : labels) {
        models.push_back(std::make_unique<FixedModel>(l));
        models.back()->SetNumber(number++);
    }
    return models;
}

std::string LabelsOf(const ModelVector& models) {
    std::string out;
    for (std::size_t i = 0; i < models.size(); ++i)
        out += At(models, static_cast<int>(i)).label;
    return out;
}

TEST(Ranking, SortByScoreUsesExchangesSoEqualScoresMaySwap) {
    struct Case {
        std::vector<double> scores;
        std::vector<int> selected;
        int selectAll;
        std::string order;
        std::vector<double> sortedScores;
    };
    const Case cases[] = {
        // Scores 2, 2, 1: C is exchanged with A, leaving C, B, A.
        {{2, 2, 1}, {1, 1, 1}, 0, "CBA", {1, 2, 2}},
        {{2, 2, 1}, {0, 0, 0}, 1, "CBA", {1, 2, 2}},
        {{3, 1, 2, 0}, {1, 1, 1, 1}, 0, "DBCA", {0, 1, 2, 3}},
        // Unselected models follow every selected one in their present order.
        {{0, 5, 1, 4}, {0, 1, 0, 1}, 0, "DBAC", {4, 5, 0, 1}},
        {{0, 0, 0}, {0, 0, 0}, 0, "ABC", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ModelVector models = Labelled({"A", "B", "C", "D"});
        models.resize(c.scores.size());
        std::vector<double> scores = c.scores;
        std::vector<int> selected = c.selected;
        SortModelsByScore(models, scores, 4, selected, static_cast<int>(models.size()), c.selectAll);
        EXPECT_EQ(LabelsOf(models), c.order);
        EXPECT_EQ(scores, c.sortedScores) << c.order;
        for (std::size_t q = 0; q < models.size(); ++q)
            EXPECT_EQ(models[q]->GetNumber(), static_cast<int>(q) + 1);
        // The flags stay where they were (all set when selectAll is given).
        for (std::size_t k = 0; k < selected.size(); ++k)
            EXPECT_EQ(selected[k], c.selectAll ? 1 : c.selected[k]);

        std::vector<int> order;
        OrderModelsByScore(c.scores, 4, c.selectAll ? std::vector<int>(c.scores.size(), 1) : c.selected,
                           order);
        std::string fromOrder;
        for (int k : order)
            fromOrder += static_cast<char>('A' + k);
        EXPECT_EQ(fromOrder, c.order);
    }
}

TEST(Ranking, SortWithShortArraysChangesNothing) {
    ModelVector models = Labelled({"A", "B", "C"});
    std::vector<double> scores{3, 2};
    std::vector<int> selected{1, 1, 1};
    SortModelsByScore(models, scores, 3, selected, 3, 0);
    EXPECT_EQ(LabelsOf(models), "ABC");
    EXPECT_EQ(models[2]->GetNumber(), 3);
}

// ---------------------------------------------------------------- evaluation

TEST(Ranking, EvaluationVerdicts) {
    constexpr const char* kGood = "Evaluation:  Good";
    constexpr const char* kIndeterminate = "Evaluation:  Indeterminate";
    constexpr const char* kBad = "Evaluation:  Bad";
    constexpr const char* kNotRanked =
        "An evaluation is not currently possible.  You must first rank all models.";
    struct Case {
        const char* name;
        int continuous;
        int n;
        FixedModel::Stats stats;
        bool ranked; // false: the statistics the verdict needs are missing
        int result;
        const char* text;
    };
    // Continuous cases use good limit 0.08 and bad limit 0.12.
    // Discrete at n = 100: Good below 0.233 / 100^0.487 = 0.0247375..., Bad
    // above 1.6218 / 100^0.49 = 0.1698233... (Python 3: 0.233/100**0.487, 1.6218/100**0.49).
    const Case cases[] = {
        {"discrete good", 0, 100, {.pp = 0.02}, true, 0, kGood},
        {"discrete just below good", 0, 100, {.pp = 0.02473}, true, 0, kGood},
        {"discrete just above good", 0, 100, {.pp = 0.02475}, true, 0, kIndeterminate},
        {"discrete just below bad", 0, 100, {.pp = 0.1698}, true, 0, kIndeterminate},
        {"discrete bad", 0, 100, {.pp = 0.16983}, true, 0, kBad},
        {"discrete not ranked", 0, 100, {}, false, 1, kNotRanked},
        {"continuous good at both limits",
         1,
         50,
         {.ad = 0.85, .maxDF = 0.08, .minDF = -0.01},
         true,
         0,
         kGood},
        {"continuous A-D above good", 1, 50, {.ad = 0.8500001, .maxDF = 0.01}, true, 0, kIndeterminate},
        {"continuous difference above good", 1, 50, {.ad = 0.2, .minDF = -0.0801}, true, 0, kIndeterminate},
        {"continuous A-D 2.5 never bad",
         1,
         50,
         {.ad = 2.5, .maxDF = 0.9, .minDF = -0.9},
         true,
         0,
         kIndeterminate},
        {"continuous bad", 1, 50, {.ad = 2.6, .maxDF = 0.05, .minDF = -0.121}, true, 0, kBad},
        {"continuous bad needs the difference",
         1,
         50,
         {.ad = 9.0, .maxDF = 0.12, .minDF = -0.12},
         true,
         0,
         kIndeterminate},
        {"continuous not ranked", 1, 50, {}, false, 1, kNotRanked},
    };
    for (const Case& c : cases) {
        uCSample sample;
        sample.m_bContinuous = c.continuous;
        sample.m_nCount = c.n;
        sample.m_realCount = c.n;
        sample.m_evalGoodLimit = 0.08;
        sample.m_evalBadLimit = 0.12;
        std::unique_ptr<FixedModel> model =
            c.ranked ? FixedModel::With("M", c.stats) : std::make_unique<FixedModel>("M");
        std::string evaluation = "old", suggestion = "old";
        EXPECT_EQ(EvaluateModel(*model, sample, evaluation, suggestion), c.result) << c.name;
        EXPECT_EQ(evaluation, c.text) << c.name;
        const std::string text = c.text;
        const std::string expectedSuggestion =
            text == kGood ? "Suggestion:  Additional evaluations using Comparisons Tab might be informative. "
                            "               "
            : text == kIndeterminate ? "Suggestion:  Additional evaluations using Comparisons Tab are "
                                       "strongly recommended.            "
            : text == kBad           ? "Suggestion:  Use an empirical distribution.            "
                                     : "";
        EXPECT_EQ(suggestion, expectedSuggestion) << c.name;
    }
}

// A continuous model with only the A-D statistic (no DF differences) cannot
// be judged; a discrete one needs the P-P discrepancy only.
TEST(Ranking, EvaluationNeedsItsOwnStatistics) {
    uCSample sample;
    sample.m_nCount = 20;
    sample.m_realCount = 20;
    FixedModel model("M");
    model.SetADStatistic(0.1);
    std::string evaluation, suggestion;
    sample.m_bContinuous = 1;
    EXPECT_EQ(EvaluateModel(model, sample, evaluation, suggestion), 1);
    model.SetPPDiscrepancy(0.001);
    sample.m_bContinuous = 0;
    EXPECT_EQ(EvaluateModel(model, sample, evaluation, suggestion), 0);
    EXPECT_EQ(evaluation, "Evaluation:  Good");
}

} // namespace

// An infinite first value has no relative tolerance: only itself is equal
// to it.  Before, a - t was NaN and every b counted as equal to infinity.
TEST(FarRoads, InfiniteValuesRankByTheirOrder) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CompareWithinTolerance(inf, 5.0), 2);
    EXPECT_EQ(CompareWithinTolerance(inf, inf), 1);
    EXPECT_EQ(CompareWithinTolerance(-inf, 5.0), 0);
    EXPECT_EQ(CompareWithinTolerance(5.0, inf), 0);
    const double values[3] = {inf, 0.5, 0.25};
    double ranks[3];
    RanksWithTies(values, ranks, 3);
    EXPECT_EQ(ranks[0], 3.0);
    EXPECT_EQ(ranks[1], 2.0);
    EXPECT_EQ(ranks[2], 1.0);
}
