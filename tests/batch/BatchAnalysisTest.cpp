// The batch run without windows: which fitting kinds run for which limits,
// the ties at the lower limit, integer data with and without "treat as real",
// a second run, and the results: relative score, evaluations with their cap,
// the results-file line, the table and the re-sort.

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numeric>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "batch/BatchAnalysis.h"
#include "batch/BatchResults.h"
#include "batch/BatchSettings.h"
#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "platform/Archive.h"
#include "tests/core/AutoFitEndToEndData.h"

using namespace kv;
namespace FC = FamilyCode;

namespace {

class RecordingProgress final : public ProgressSink {
public:
    void Start(int total) override { starts.push_back(total); }
    void SetTask(const std::string& text) override { tasks.push_back(text); }
    void Step() override { ++steps; }
    std::vector<int> starts;
    std::vector<std::string> tasks;
    int steps = 0;
};

std::unique_ptr<CDataFullElement> DataElement(const std::string& name, std::vector<double> values) {
    auto e = std::make_unique<CDataFullElement>();
    e->m_strName = name;
    if (!values.empty())
        e->m_pSample = std::make_unique<uCSample>(values.data(), static_cast<int>(values.size()));
    return e;
}

std::unique_ptr<uCModel> Model(int code, std::vector<double> params) {
    auto m = CreateModel(code);
    int st[4] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
    double v[4] = {};
    std::copy(params.begin(), params.end(), v);
    m->SetParameters(st, v);
    return m;
}

// Quantiles of an exponential with mean 2 at (i - 0.5)/n, with `zeros` zeros in front.
std::vector<double> ExponentialData(int n, int zeros) {
    std::vector<double> v(size_t(zeros), 0.0);
    for (int i = 1; i <= n; ++i)
        v.push_back(-2.0 * std::log(1.0 - (i - 0.5) / n));
    return v;
}

// A project's elements, data-analysis elements reached by position.
struct Project {
    std::vector<std::unique_ptr<CProjectElement>> elements;
    CDataFullElement& Data(size_t i) { return static_cast<CDataFullElement&>(*elements[i]); }
};

} // namespace

// ---------------------------------------------------------------- kinds

TEST(BatchKinds, DecisionTable) {
    struct Case {
        bool L, U;
        int R;
        std::vector<BatchKind> kinds;
    };
    const double lo = 0.0, hi = 5.0;
    const Case cases[] = {
        // Non-negative data, index 0: kinds 5 (no requirement), 6 and 3 with 100%.
        {true, false, 0, {{5, 4, lo, 1.0}, {6, 0, 0.0, 1.0}, {3, 0, lo, hi}}},
        // Data with negative values: 6, 7, 3 without requirement.
        {false, false, 0, {{6, 4, 0.0, 1.0}, {7, 4, 0.0, 1.0}, {3, 4, lo, hi}}},
        // A partial index with the lower limit alone adds kind 7.
        {true, false, 2, {{5, 4, lo, 1.0}, {6, 2, 0.0, 1.0}, {7, 2, 0.0, 1.0}, {3, 2, lo, hi}}},
        // Both limits: kind 2 always, 5 and 6 only with a partial index.
        {true, true, 0, {{2, 4, lo, hi}, {3, 0, lo, hi}}},
        {true,
         true,
         1,
         {{5, 1, lo, 1.0}, {6, 1, 0.0, 1.0}, {7, 1, 0.0, 1.0}, {2, 4, lo, hi}, {3, 1, lo, hi}}},
        // An upper limit alone: kind 3 only; "no requirement" stays 4.
        {false, true, 4, {{3, 4, lo, hi}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.L << c.U << c.R);
        EXPECT_EQ(BatchFittingKinds(c.L, c.U, c.R, lo, hi), c.kinds);
    }
}

// ---------------------------------------------------------------- ties

TEST(BatchTies, AddedRemovedAndTheFallback) {
    struct Case {
        const char* name;
        std::vector<double> data;
        bool remove;
        int count;      // afterwards
        double minimum; // afterwards
    };
    std::vector<double> twelveWithFiveZeros = ExponentialData(7, 5);
    std::vector<double> twentyWithFiveZeros = ExponentialData(15, 5);
    const Case cases[] = {
        {"add", twentyWithFiveZeros, false, 20, 1e-8},
        {"remove", twentyWithFiveZeros, true, 15, twentyWithFiveZeros[5]},
        // Removing would leave 7 values: the ties are moved instead.
        {"7 left", twelveWithFiveZeros, true, 12, 1e-8},
        // Removing would leave nothing.
        {"all zero", std::vector<double>(12, 0.0), true, 12, 1e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = DataElement("d", c.data);
        const int tied = SettleBatchTies(*e, 0.0, c.remove);
        EXPECT_EQ(tied, c.name == std::string("all zero") ? 12 : 5);
        EXPECT_EQ(e->m_pSample->m_nCount, c.count);
        EXPECT_EQ(e->m_pSample->m_min, c.minimum);
        EXPECT_EQ(e->m_pSample->m_bContinuous, 1);
        EXPECT_TRUE(e->m_bModified);
    }
}

TEST(BatchTies, AnalysisSeesTheLowerLimitZero) {
    auto e = DataElement("zeros", ExponentialData(60, 4));
    BatchSettings s;
    ASSERT_TRUE(AnalyseBatchElement(*e, s));
    EXPECT_EQ(e->m_pSample->m_min, 1e-8);
    EXPECT_EQ(s.m_bBatchLowerLimitOn, 1);
    EXPECT_EQ(e->m_pSample->m_bFitLimitsSet, 1);
    EXPECT_EQ(e->m_pSample->m_fitLowerLimit, 0.0);
    EXPECT_EQ(e->m_pSample->m_fitUpperLimit, kNoUpperLimit);
    ASSERT_FALSE(e->m_children.empty());
    // The windows start from the best model.
    EXPECT_EQ(e->m_nSelectedModel, BestRankedBatchModel(*e));
    EXPECT_EQ(e->m_comparisonList, std::vector<int>{e->m_nSelectedModel});
    for (size_t i = 0; i < e->m_children.size(); ++i)
        EXPECT_EQ(e->m_children[i]->GetNumber(), int(i) + 1);
}

TEST(BatchTies, NegativeDataHasNoLowerLimit) {
    std::vector<double> v = ExponentialData(50, 0);
    for (double& x : v)
        x -= 1.0;
    auto e = DataElement("neg", v);
    BatchSettings s;
    ASSERT_TRUE(AnalyseBatchElement(*e, s));
    EXPECT_EQ(s.m_bBatchLowerLimitOn, 0);
    EXPECT_EQ(e->m_pSample->m_nCount, 50);
    EXPECT_EQ(e->m_pSample->m_fitLowerLimit, kNoLowerLimit);
}

// ---------------------------------------------------------------- integer data, second run

TEST(BatchRun, IntegerDataTreatAsRealAndASecondRun) {
    std::vector<double> counts;
    for (int i = 0; i < 60; ++i)
        counts.push_back(double((i * 7) % 11 + (i % 3)));
    for (int treatAsReal : {0, 1}) {
        SCOPED_TRACE(treatAsReal);
        auto e = DataElement("ints", counts);
        ASSERT_EQ(e->m_pSample->m_bContinuous, 0);
        BatchSettings s;
        s.m_bBatchTreatAsReal = treatAsReal;
        ASSERT_TRUE(AnalyseBatchElement(*e, s));
        ASSERT_FALSE(e->m_children.empty());
        for (const auto& m : e->m_children)
            EXPECT_EQ(m->GetCategory() == 1, treatAsReal == 0) << m->DisplayName();
        EXPECT_EQ(e->m_pSample->m_bContinuous, treatAsReal);

        // Without overwrite a second run finds nothing new.
        const size_t before = e->m_children.size();
        ASSERT_TRUE(AnalyseBatchElement(*e, s));
        EXPECT_EQ(e->m_children.size(), before);
        // With overwrite the models are made again.
        s.m_bBatchOverwrite = 1;
        ASSERT_TRUE(AnalyseBatchElement(*e, s));
        EXPECT_EQ(e->m_children.size(), before);
        for (size_t i = 0; i < e->m_children.size(); ++i)
            EXPECT_EQ(e->m_children[i]->GetNumber(), int(i) + 1);
    }
}

TEST(BatchRun, TaskTextsCountEveryElement) {
    std::vector<std::unique_ptr<CProjectElement>> project;
    project.push_back(DataElement("a", ExponentialData(30, 0)));
    project.push_back(std::make_unique<CActivityElement>());
    project.push_back(DataElement("no data", {}));
    BatchSettings s;
    RecordingProgress progress;
    EXPECT_EQ(PerformBatchAnalyses(project, s, progress), 1);
    EXPECT_EQ(progress.starts, std::vector<int>{3});
    EXPECT_EQ(progress.tasks,
              (std::vector<std::string>{"Fitting models to data set 1", "Fitting models to data set 2",
                                        "Fitting models to data set 3"}));
    EXPECT_EQ(progress.steps, 3);
    EXPECT_TRUE(static_cast<CDataFullElement&>(*project[2]).m_children.empty());
}

// The user cancels while the second data set is fitted: the first keeps what
// the run gave it; the second gets no new model and keeps the one it had,
// though the run overwrites; the third is untouched.  The run says how far it
// went.  Both roads: the fits in place, and on a runner whose sink hears the
// Cancel (as the windows' worker does).
TEST(BatchRun, CancelledRunKeepsTheSetsItFinishedRoadTen) {
    for (const bool onRunner : {false, true}) {
        SCOPED_TRACE(onRunner);
        Project p;
        for (const char* name : {"first", "second", "third"}) {
            p.elements.push_back(DataElement(name, ExponentialData(60, 0)));
            p.Data(p.elements.size() - 1).AddModel(Model(FC::Normal, {2.0, 2.0}));
        }
        BatchSettings s;
        s.m_bBatchOverwrite = 1;
        // Cancel is pressed once the first data set is done (its step made).
        class CancelAfterFirst final : public ProgressSink {
        public:
            void Start(int) override {}
            void SetTask(const std::string&) override {}
            void Step() override { ++steps; }
            bool Cancelled() const override {
                if (steps >= 1) ++asked;
                return steps >= 1 && asked > 1; // heard inside the second set's fits
            }
            int steps = 0;
            mutable int asked = 0;
        } progress;
        int fitsRun = 0;
        const BatchWorkRunner runner = [&](const BatchWork& fits) {
            ++fitsRun;
            fits(progress);
        };
        int finished = -1;
        const int analysed = PerformBatchAnalyses(p.elements, s, progress,
                                                  onRunner ? runner : BatchWorkRunner{}, nullptr, &finished);
        EXPECT_EQ(analysed, 1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(progress.steps, 1);
        // The first set's fits and ranking, the second's fits.
        EXPECT_EQ(fitsRun, onRunner ? 3 : 0);
        // The first: fitted, the old model replaced, the best one selected.
        EXPECT_GT(p.Data(0).m_children.size(), 2u);
        for (const auto& m : p.Data(0).m_children)
            EXPECT_NE(m->GetFamilyCode(), FC::Normal);
        EXPECT_EQ(p.Data(0).m_pSample->m_bFitLimitsSet, 1);
        // The second and the third: the model they had, no limits stored.
        for (size_t i = 1; i < 3; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(p.Data(i).m_children.size(), 1u);
            EXPECT_EQ(p.Data(i).m_children.front()->GetFamilyCode(), FC::Normal);
            EXPECT_EQ(p.Data(i).m_pSample->m_bFitLimitsSet, 0);
        }
    }
    EXPECT_EQ(
        BatchCancelledText(1, 60),
        "The analyses were cancelled after 1 of 60 project elements.  The elements analysed before keep "
        "their new models; the element in progress and those after it are as they were.");
}

namespace {

// The element's record as a project file holds it.
std::vector<uint8_t> Record(CDataFullElement& e) {
    Archive ar;
    ar.SetFileVersion(kProjectFileVersion);
    e.Serialize(ar);
    return ar.Bytes();
}

} // namespace

// The user cancels while the second data set is fitted or ranked, on the
// runner the windows use: the set is undone whole.  Its ties (zeros at the
// lower limit 0) are unsettled, the models the overwrite deleted are back as
// the same objects in their places, no new model stays, the selection, the
// comparison list, the limits and the modified mark are as before, and the
// results name nothing of it.  The first set keeps what the run gave it.
TEST(BatchRun, CancelledSetIsUndoneWholeRoadTen) {
    struct Case {
        int cancelAtWork; // the runner's work in which Cancel is heard: 3 the fits, 4 the ranking
        int overwrite, removeTies;
    };
    for (const Case c : {Case{4, 1, 1}, Case{4, 0, 0}, Case{3, 1, 1}, Case{3, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.cancelAtWork << " " << c.overwrite << " " << c.removeTies);
        Project p;
        p.elements.push_back(DataElement("first", ExponentialData(60, 0)));
        p.elements.push_back(DataElement("second", ExponentialData(60, 4)));
        p.Data(1).AddModel(Model(FC::Normal, {2.0, 2.0}));
        p.Data(1).AddModel(Model(FC::Exponential, {0.0, 2.0}));
        p.Data(1).m_nSelectedModel = 1;
        p.Data(1).StoreComparisonList({0, 1});
        p.Data(1).m_bModified = 0;
        const std::vector<uint8_t> before = Record(p.Data(1));
        const std::vector<const uCModel*> models{p.Data(1).m_children[0].get(),
                                                 p.Data(1).m_children[1].get()};
        BatchSettings s;
        s.m_bBatchOverwrite = c.overwrite;
        s.m_bBatchRemoveTies = c.removeTies;
        class Cancel final : public ProgressSink {
        public:
            void Start(int) override {}
            void SetTask(const std::string&) override {}
            void Step() override { ++steps; }
            bool Cancelled() const override { return pressed; }
            int steps = 0;
            bool pressed = false;
        } progress;
        int works = 0;
        const BatchWorkRunner runner = [&](const BatchWork& work) {
            if (++works == c.cancelAtWork) progress.pressed = true;
            work(progress);
        };
        int finished = -1;
        std::vector<BatchModelRemoval> removed;
        EXPECT_EQ(PerformBatchAnalyses(p.elements, s, progress, runner, &removed, &finished), 1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(works, c.cancelAtWork);
        EXPECT_GT(p.Data(0).m_children.size(), 2u);
        const CDataFullElement& second = p.Data(1);
        EXPECT_EQ(Record(p.Data(1)), before);
        EXPECT_EQ(second.m_pSample->m_nCount, 64);
        EXPECT_EQ(second.m_pSample->m_pValues[3], 0.0);
        ASSERT_EQ(second.m_children.size(), 2u);
        EXPECT_EQ(second.m_children[0].get(), models[0]);
        EXPECT_EQ(second.m_children[1].get(), models[1]);
        EXPECT_EQ(second.m_children[1]->GetNumber(), 2);
        EXPECT_EQ(second.m_nChildCount, 2);
        EXPECT_EQ(second.m_nSelectedModel, 1);
        EXPECT_EQ(second.m_comparisonList, (std::vector<int>{0, 1}));
        EXPECT_EQ(second.m_pSample->m_bFitLimitsSet, 0);
        EXPECT_EQ(second.m_bModified, 0);
        for (const BatchModelRemoval& r : removed)
            EXPECT_EQ(r.position, 1) << BatchRemovalText(r);
    }
}

// After a run each element's windows start from its best model, the one the
// results list first, whichever model was fitted first; the list stays in
// fitting order until the results sort it.  R's Nile (100 yearly flows,
// whole numbers treated as real valued) and a rounded exponential sample.
TEST(BatchRun, SelectsTheModelTheResultsRankFirst) {
    Project p;
    p.elements.push_back(DataElement("Nile", endtoend::kNile));
    std::vector<double> rounded = ExponentialData(90, 0);
    for (double& x : rounded)
        x = std::round(x * 1000.0) / 100.0;
    p.elements.push_back(DataElement("rounded", rounded));
    BatchSettings s;
    s.m_bBatchTreatAsReal = 1;
    RecordingProgress progress;
    ASSERT_EQ(PerformBatchAnalyses(p.elements, s, progress), 2);
    std::vector<const uCModel*> chosen;
    for (size_t i = 0; i < p.elements.size(); ++i) {
        const CDataFullElement& e = p.Data(i);
        SCOPED_TRACE(e.m_strName);
        ASSERT_GT(e.m_children.size(), 2u);
        ASSERT_GE(e.m_nSelectedModel, 0);
        ASSERT_LT(size_t(e.m_nSelectedModel), e.m_children.size());
        EXPECT_EQ(e.m_comparisonList, std::vector<int>{e.m_nSelectedModel});
        for (size_t k = 0; k < e.m_children.size(); ++k)
            EXPECT_EQ(e.m_children[k]->GetNumber(), int(k) + 1);
        chosen.push_back(e.m_children[size_t(e.m_nSelectedModel)].get());
    }
    // The first model fitted to the Nile flows is not the best.
    EXPECT_NE(p.Data(0).m_nSelectedModel, 0);

    const BatchResults r = BuildBatchResults(p.elements, s, -1, progress);
    for (size_t i = 0; i < p.elements.size(); ++i) {
        const CDataFullElement& e = p.Data(i);
        SCOPED_TRACE(e.m_strName);
        EXPECT_EQ(e.m_children.front().get(), chosen[i]);
        EXPECT_EQ(e.m_nSelectedModel, 0);
    }
}

// Review Results cancelled: the user's Cancel is heard between two elements
// and inside an element's ranking (counted in the questions the build asks,
// not timed), and every list the build had sorted is put back as it was:
// order, selection, comparisons, modified mark.  Not cancelled, the build
// sorts them as before.
TEST(BatchResultsCancel, SoundFitsCancelledReviewPutsEveryListBack) {
    Project p;
    p.elements.push_back(DataElement("Nile", endtoend::kNile));
    std::vector<double> rounded = ExponentialData(90, 0);
    for (double& x : rounded)
        x = std::round(x * 1000.0) / 100.0;
    p.elements.push_back(DataElement("rounded", rounded));
    BatchSettings s;
    s.m_bBatchTreatAsReal = 1;
    RecordingProgress run;
    ASSERT_EQ(PerformBatchAnalyses(p.elements, s, run), 2);
    s.m_bBatchWriteFile = 1; // the lines only: nothing is written here
    struct List {
        std::vector<const uCModel*> order;
        int selected, modified;
        std::vector<int> comparison;
    };
    const auto lists = [&] {
        std::vector<List> out;
        for (size_t i = 0; i < p.elements.size(); ++i) {
            const CDataFullElement& e = p.Data(i);
            List l{{}, e.m_nSelectedModel, e.m_bModified, e.m_comparisonList};
            for (const auto& m : e.m_children)
                l.order.push_back(m.get());
            out.push_back(std::move(l));
        }
        return out;
    };
    for (size_t i = 0; i < p.elements.size(); ++i)
        p.Data(i).m_bModified = 0; // as saved
    const std::vector<List> before = lists();
    // The Nile flows' list is in fitting order, its best model not first.
    ASSERT_NE(p.Data(0).m_nSelectedModel, 0);

    // Cancel is pressed at the build's `at`-th question whether to stop.
    class PressedAt final : public ProgressSink {
    public:
        explicit PressedAt(int at) : m_at(at) {}
        void Start(int) override {}
        void SetTask(const std::string&) override {}
        void Step() override { ++steps; }
        bool Cancelled() const override { return ++asked >= m_at; }
        mutable std::atomic<int> asked{0};
        int steps = 0;

    private:
        int m_at;
    };
    PressedAt never(1 << 30);
    const int models0 = static_cast<int>(p.Data(0).m_children.size());
    {
        // A dry count of the questions: the lists it sorted are put back by hand.
        const std::vector<List> was = lists();
        (void)BuildBatchResults(p.elements, s, -1, never);
        for (size_t i = 0; i < p.elements.size(); ++i) {
            CDataFullElement& e = p.Data(i);
            std::vector<int> order;
            for (const uCModel* m : was[i].order)
                for (size_t k = 0; k < e.m_children.size(); ++k)
                    if (e.m_children[k].get() == m) order.push_back(int(k));
            ASSERT_TRUE(ReorderModels(e, order));
            e.m_bModified = 0;
        }
    }
    const int questions = never.asked.load();
    ASSERT_GT(questions, models0 + 4);
    // Before the first element; inside its ranking (a question per model's
    // measures, one after them, one per model's likelihood); between the two
    // elements, after the first list was sorted; inside the second ranking.
    for (const int at : {1, 3, models0 / 2, models0 + 3, 2 * models0 + 3, questions - 2}) {
        SCOPED_TRACE(at);
        PressedAt pressed(at);
        const BatchResults r = BuildBatchResults(p.elements, s, -1, pressed);
        EXPECT_TRUE(r.cancelled);
        EXPECT_LE(pressed.asked.load(), at + 1); // heard at once
        const std::vector<List> after = lists();
        for (size_t i = 0; i < p.elements.size(); ++i) {
            SCOPED_TRACE(p.Data(i).m_strName);
            EXPECT_EQ(after[i].order, before[i].order);
            EXPECT_EQ(after[i].selected, before[i].selected);
            EXPECT_EQ(after[i].comparison, before[i].comparison);
            EXPECT_EQ(after[i].modified, before[i].modified);
            for (size_t k = 0; k < p.Data(i).m_children.size(); ++k)
                EXPECT_EQ(p.Data(i).m_children[k]->GetNumber(), int(k) + 1);
        }
    }
    const BatchResults whole = BuildBatchResults(p.elements, s, -1, never);
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(p.Data(0).m_children.front().get(), before[0].order[size_t(before[0].selected)]);
    EXPECT_EQ(whole.lines.size(), 2u);
}

// ---------------------------------------------------------------- results

TEST(BatchResultsRules, RelativeScore) {
    struct Case {
        double score;
        int u, m;
        double expected;
    };
    const Case cases[] = {
        {0.0, 1, 4, 100.0}, {0.0, 5, 4, 100.0}, {16.0, 5, 4, 0.0},
        {8.0, 5, 4, 50.0},  {3.0, 3, 3, 50.0},  {20.0, 5, 4, 0.0}, // held to 0
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(BatchRelativeScore(c.score, c.u, c.m), c.expected) << c.score << " " << c.u;
}

TEST(BatchResultsRules, EvaluationCap) {
    // Continuous data of 100 values: good limit and bad limit come with the statistics.
    auto e = DataElement("d", ExponentialData(100, 0));
    const uCSample& d = *e->m_pSample;
    const double good = d.m_evalGoodLimit, bad = d.m_evalBadLimit;
    ASSERT_LT(good, bad);
    auto rated = [&](double a2, double diff) {
        auto m = Model(FC::Normal, {0.0, 1.0});
        m->SetADStatistic(a2);
        m->SetDFDifferences(0.0, diff, -diff / 2);
        return m;
    };
    using MR = std::pair<double, double>;
    const MR G{0.5, good / 2}, I{1.5, good / 2}, B{3.0, bad * 2};
    struct Case {
        std::vector<MR> models;
        std::vector<int> ratings;
    };
    const int g = ModelRating::Good, i = ModelRating::Indeterminate, b = ModelRating::Bad;
    const Case cases[] = {
        {{G, G, I, G}, {g, g, i, i}}, // after Indeterminate no Good
        {{G, B, G, I}, {g, b, b, b}}, // after Bad all Bad
        {{I, G, B}, {i, i, b}},
        {{B}, {b}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<uCModel>> list;
        for (auto [a2, diff] : c.models)
            list.push_back(rated(a2, diff));
        EXPECT_EQ(BatchEvaluations(d, list, 5), c.ratings);
        // Only the models shown are rated.
        EXPECT_EQ(BatchEvaluations(d, list, 1).size(), 1u);
    }
    EXPECT_STREQ(BatchEvaluationText(g), "Good");
    EXPECT_EQ(BatchEvaluationColor(g), 0x00FF00u);
    EXPECT_EQ(BatchEvaluationColor(i), 0x0000FFu);
    EXPECT_EQ(BatchEvaluationColor(b), 0xFF0000u);
}

TEST(BatchResultsRules, DiscreteEvaluation) {
    auto e = DataElement("counts", {1, 2, 2, 3, 3, 3, 4, 4, 5, 6});
    const uCSample& d = *e->m_pSample;
    ASSERT_EQ(d.m_bContinuous, 0);
    const double n = 10.0;
    std::vector<std::unique_ptr<uCModel>> list;
    for (double p : {0.5 * 0.233 / std::pow(n, 0.487), 2.0 * 1.6218 / std::pow(n, 0.49), 0.01}) {
        list.push_back(Model(FC::Poisson, {3.0}));
        list.back()->SetPPDiscrepancy(p);
    }
    EXPECT_EQ(BatchEvaluations(d, list, 3),
              (std::vector<int>{ModelRating::Good, ModelRating::Bad, ModelRating::Bad}));
}

TEST(BatchResultsRules, MeanDifference) {
    // Data mean 2.5.
    auto e = DataElement("d", {1, 2, 3, 4, 1, 2, 3, 4, 1.5, 3.5});
    const uCSample& d = *e->m_pSample;
    ASSERT_DOUBLE_EQ(d.m_mean, 2.5);
    EXPECT_EQ(BatchMeanDifference(*Model(FC::Normal, {2.0, 1.0}), d), "20.00");
    EXPECT_EQ(BatchMeanDifference(*Model(FC::Normal, {2.5, 1.0}), d), "0.00");
    // A Cauchy model has no mean.
    EXPECT_EQ(BatchMeanDifference(*Model(FC::Cauchy, {2.5, 1.0}), d), kCantCalculate);
    // Data mean 0: no percentage can be formed.
    auto z = DataElement("z", {-2, -1, 0, 1, 2, -2, -1, 0, 1, 2});
    ASSERT_EQ(z->m_pSample->m_mean, 0.0);
    EXPECT_EQ(BatchMeanDifference(*Model(FC::Normal, {0.5, 1.0}), *z->m_pSample), kCantCalculate);
}

TEST(BatchResultsRules, FileLines) {
    struct Case {
        BatchFileEntry entry;
        std::string line;
    };
    const Case cases[] = {
        {{2, "C:\\data\\a.kvd", "No data set", "", {}, "", ""}, "2;C:\\data\\a.kvd;No data set\r\n"},
        {{4, "b", "", "Normal", {10.5, 2}, "Good", "1.25"}, "4;b;Normal;10.5;2;;;Good;1.25\r\n"},
        {{1, "x", "", "Johnson SB", {0, 1, 2, 3, 4}, "Bad", "Can't calculate"},
         "1;x;Johnson SB;0;1;2;3;Bad;Can't calculate\r\n"},
        // No thousands separator inside a ';'-separated number; the digits
        // that read back as the value.
        {{5, "flows", "", "Gamma", {21594.468, 1.25e-7, -3.5}, "Indeterminate", "1234.57"},
         "5;flows;Gamma;21594.468;1.25e-07;-3.5;;Indeterminate;1234.57\r\n"},
        // A ';' or a line break in a name would shift the fields.
        {{3, "a;b\r\nc", "No models fit", "", {}, "", ""}, "3;a,b  c;No models fit\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatchResultsLine(c.entry), c.line);
}

// The numbers of the results file as a spreadsheet reads them: plain, "."
// for the decimal point, each parameter as itself.
TEST(BatchResultsRules, FileNumbers) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {21594.468, 6, "21594.468000"},
        {1234567.891, 2, "1234567.89"},
        {0.0, 6, "0.000000"},
        {-0.0, 2, "0.00"},
        {0.5, 2, "0.50"},
        {-12.25, 6, "-12.250000"},
        {1e-4, 6, "0.000100"},
        {9.99e-5, 6, "9.990000e-05"},
        {2.5e15, 6, "2.500000e+15"},
        {1e99, 2, "1.00e+99"},
        {std::nan(""), 6, ""},
        {1005315.949711234, kBatchFileAutomaticDecimals, "1005315.949711234"},
        {0.001005315949711234, kBatchFileAutomaticDecimals, "0.001005315949711234"},
        {1.25e-7, kBatchFileAutomaticDecimals, "1.25e-07"},
        {-0.0, kBatchFileAutomaticDecimals, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatchFileNumber(c.value, c.decimals), c.text) << c.value;
    // A mean difference of more than 1000 per cent is one number too.
    auto e = DataElement("d", {1, 2, 3, 4, 1, 2, 3, 4, 1.5, 3.5});
    EXPECT_EQ(BatchMeanDifference(*Model(FC::Normal, {100.0, 1.0}), *e->m_pSample), "3900.00");
}

// Whole numbers: the run asks about the data sets it would fit as counts,
// once; "treat as real" answers for every run.
TEST(BatchWholeNumbers, CountedOnceAndAskedAbout) {
    std::vector<std::unique_ptr<CProjectElement>> elements;
    elements.push_back(DataElement("depths", {33, 70, 40, 10, 12, 45, 90, 64, 55, 21}));
    elements.push_back(DataElement("real", ExponentialData(20, 0)));
    elements.push_back(DataElement("empty", {}));
    elements.push_back(std::make_unique<CActivityElement>());
    elements.push_back(DataElement("flows", {1200, 1350, 900, 2040, 1777, 810, 1001, 1500, 990, 1230}));
    BatchSettings s;
    using Names = std::vector<std::string>;
    EXPECT_EQ(BatchWholeNumberDataSets(elements, s), (Names{"depths", "flows"}));
    // Flows typed in and taken as real valued are not asked about again.
    static_cast<CDataFullElement&>(*elements[4]).m_pSample->m_bContinuous = 1;
    EXPECT_EQ(BatchWholeNumberDataSets(elements, s), Names{"depths"});
    s.m_bBatchTreatAsReal = 1;
    EXPECT_TRUE(BatchWholeNumberDataSets(elements, s).empty());
    // The question names the data sets it decides about.
    // It says what Yes does to the data sets and their models: for good,
    // not for one run.
    const std::string two = BatchWholeNumberQuestion(Names{"depths", "flows"});
    EXPECT_EQ(
        two.rfind("The data of 2 data sets are integer valued:\n    depths\n    flows\nShould the data be "
                  "considered real valued?\n\nYes makes these data sets real valued for good",
                  0),
        0u)
        << two;
    for (const char* told : {"they are saved so", "Values tied at 0 are removed or moved up by 1.0e-8",
                             "Models they already have stay beside the new ones unless \"Overwrite existing "
                             "analyses\" is on",
                             "No fits the discrete families (counts) and leaves the data sets as they are."})
        EXPECT_NE(two.find(told), std::string::npos) << told;
    EXPECT_EQ(two.find("in this run"), std::string::npos);
    EXPECT_EQ(BatchWholeNumberQuestion(Names{"depths"})
                  .rfind("The data of 1 data set are integer valued:\n    depths\nShould the data", 0),
              0u);
    // Past ten names the rest are counted.
    Names many;
    for (int i = 1; i <= 12; ++i)
        many.push_back("set " + std::to_string(i));
    const std::string q = BatchWholeNumberQuestion(many);
    EXPECT_NE(q.find("    set 10\n    and 2 more\nShould"), std::string::npos) << q;
    EXPECT_EQ(q.find("set 11"), std::string::npos);
}

// The results file read back as a spreadsheet would: ';'-separated fields,
// every number field read whole with "." as the decimal point, the
// parameters with 6 decimals.
TEST(BatchResultsFile, ReadBackAsASpreadsheetWould) {
    std::vector<std::unique_ptr<CProjectElement>> elements;
    std::vector<double> flows;
    for (double x : ExponentialData(60, 0))
        flows.push_back(20000.0 + 5000.0 * x);
    elements.push_back(DataElement("flows", flows));
    elements.push_back(DataElement("empty", {}));
    BatchSettings s;
    s.m_bBatchWriteFile = 1;
    NullProgress none;
    ASSERT_EQ(PerformBatchAnalyses(elements, s, none), 1);
    const BatchResults r = BuildBatchResults(elements, s, -1, none);
    const std::string path = testing::TempDir() + "kv_batch_results.txt";
    ASSERT_EQ(WriteBatchResultsFile(path, r.lines), "");
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    const size_t firstEnd = text.find("\r\n");
    const std::string line = text.substr(0, firstEnd);
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
        const size_t next = line.find(';', at);
        fields.push_back(line.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + 1;
    }
    ASSERT_EQ(fields.size(), 9u) << text;
    EXPECT_EQ(fields[0], "1");
    EXPECT_EQ(fields[1], "flows");
    const auto& best = static_cast<CDataFullElement&>(*elements[0]).m_children.front();
    EXPECT_EQ(fields[2], best->DisplayName().substr(4));
    int count = 0, st[kMaxParameters] = {};
    double params[kMaxParameters] = {};
    best->GetParameters(&count, st, params, 1);
    for (int i = 0; i < 4; ++i) {
        const std::string& f = fields[size_t(3 + i)];
        if (i >= count) {
            EXPECT_TRUE(f.empty()) << i;
            continue;
        }
        double v = 0;
        const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
        EXPECT_TRUE(ec == std::errc() && end == f.data() + f.size()) << f;
        EXPECT_EQ(f.find(','), std::string::npos) << f;
        EXPECT_EQ(v, params[i]) << f;
    }
    EXPECT_TRUE(fields[7] == "Good" || fields[7] == "Indeterminate" || fields[7] == "Bad") << fields[7];
    if (fields[8] != kCantCalculate) {
        double v = 0;
        const auto [end, ec] = std::from_chars(fields[8].data(), fields[8].data() + fields[8].size(), v);
        EXPECT_TRUE(ec == std::errc() && end == fields[8].data() + fields[8].size()) << fields[8];
        EXPECT_EQ(fields[8].size() - fields[8].find('.') - 1, 2u) << fields[8];
    }
    EXPECT_EQ(text.substr(firstEnd + 2), "2;empty;No data set\r\n");
    // A folder that is not there: the reason, not a guess about other programs.
    const std::string missing = testing::TempDir() + "kv_no_such_folder/results.txt";
    const std::string why = WriteBatchResultsFile(missing, r.lines);
    ASSERT_FALSE(why.empty());
    const std::string message = BatchFileOpenFailedText(missing, why);
    EXPECT_EQ(message.rfind("Unable to open file " + missing + ".\n", 0), 0u);
    EXPECT_NE(message.find(why), std::string::npos);
    EXPECT_EQ(message.find("already open by another application"), std::string::npos);
}

// The parameters of the results file read back as the model's at any unit:
// the same data in units of 1e-9 and of 1e9 (six fixed decimals gave a scale
// of 0.001005 where the model's is 0.0010053159...).
TEST(BatchResultsFile, LargeMagnitudesParametersReadBackAtAnyUnit) {
    for (const double unit : {1e-9, 1.0, 1e9}) {
        SCOPED_TRACE(unit);
        std::vector<std::unique_ptr<CProjectElement>> elements;
        std::vector<double> flows;
        for (double x : ExponentialData(60, 0))
            flows.push_back((20000.0 + 5000.0 * x) * unit);
        elements.push_back(DataElement("flows", flows));
        BatchSettings s;
        s.m_bBatchWriteFile = 1;
        NullProgress none;
        ASSERT_EQ(PerformBatchAnalyses(elements, s, none), 1);
        const BatchResults r = BuildBatchResults(elements, s, -1, none);
        ASSERT_FALSE(r.lines.empty());
        std::vector<std::string> fields;
        for (size_t at = 0;;) {
            const size_t next = r.lines[0].find(';', at);
            fields.push_back(
                r.lines[0].substr(at, next == std::string::npos ? std::string::npos : next - at));
            if (next == std::string::npos) break;
            at = next + 1;
        }
        ASSERT_EQ(fields.size(), 9u) << r.lines[0];
        const auto& best = static_cast<CDataFullElement&>(*elements[0]).m_children.front();
        int count = 0, st[kMaxParameters] = {};
        double params[kMaxParameters] = {};
        best->GetParameters(&count, st, params, 1);
        ASSERT_GT(count, 0);
        for (int i = 0; i < std::min(count, 4); ++i) {
            const std::string& f = fields[size_t(3 + i)];
            double v = 0;
            std::from_chars(f.data(), f.data() + f.size(), v);
            EXPECT_LE(std::fabs(v - params[i]), 1e-12 * std::fabs(params[i])) << f << " for " << params[i];
        }
    }
}

// Every change of the run reaches the window open on the element.
TEST(BatchRun, TellsTheWindowOfEveryChange) {
    struct Window : ElementDocument {
        void CloseElementDocument() override {}
        void ElementChanged(ElementChange what) override { changes.push_back(what); }
        std::vector<ElementChange> changes;
    } window;
    auto e = DataElement("zeros", ExponentialData(40, 3));
    e->AddModel(Model(FC::Normal, {1.0, 1.0}));
    e->m_pDocument = &window;
    BatchSettings s;
    s.m_bBatchOverwrite = 1;
    std::vector<int> ranOn;
    ASSERT_TRUE(AnalyseBatchElement(*e, s, [&](const BatchWork& fits) {
        ranOn.push_back(int(window.changes.size()));
        NullProgress none;
        fits(none);
    }));
    using C = ElementChange;
    // Ties moved, then the fits; the old model deleted (only once the fits
    // are whole, so that a cancelled run keeps it), the limits, the new
    // models and the choice of the best after them.
    EXPECT_EQ(window.changes, (std::vector<C>{C::DataSet, C::Models, C::DataSet, C::Models, C::Models}));
    // The fits, then the ranking that chooses the selected model.
    EXPECT_EQ(ranOn, (std::vector<int>{1, 4}));
    EXPECT_NE(e->m_children.front()->GetFamilyCode(), FC::Normal);
    e->m_pDocument = nullptr;
}

TEST(BatchResultsTable, TextsFileAndFollowingSelection) {
    Project p;
    p.elements.push_back(DataElement("first;set", ExponentialData(80, 0)));
    // Worst first, so ranking reorders the list.
    p.Data(0).AddModel(Model(FC::Normal, {0.0, 0.1}));
    p.Data(0).AddModel(Model(FC::Exponential, {0.0, 2.0}));
    p.Data(0).AddModel(Model(FC::Weibull, {0.0, 2.0, 1.0}));
    p.Data(0).m_nSelectedModel = 1; // the exponential
    p.Data(0).m_comparisonList = {0, 1};
    p.elements.push_back(std::make_unique<CActivityElement>());
    p.elements.push_back(DataElement("empty", {}));
    p.elements.push_back(DataElement("no models", ExponentialData(20, 0)));

    BatchSettings s;
    s.m_bBatchWriteFile = 1;
    s.m_nBatchModelsShown = 2;
    RecordingProgress progress;
    const BatchResults r = BuildBatchResults(p.elements, s, -1, progress);
    EXPECT_EQ(progress.tasks.back(), "Ranking models for data set 4");
    EXPECT_EQ(progress.steps, 4);

    CDataFullElement& e = p.Data(0);
    ASSERT_EQ(e.m_children.size(), 3u);
    EXPECT_NE(e.m_children[0]->GetFamilyCode(), FC::Normal);
    // The selection and the comparisons name the same models as before.
    EXPECT_EQ(e.m_children[size_t(e.m_nSelectedModel)]->GetFamilyCode(), FC::Exponential);
    ASSERT_EQ(e.m_comparisonList.size(), 2u);
    std::vector<int> compared;
    for (int i : e.m_comparisonList)
        compared.push_back(e.m_children[size_t(i)]->GetFamilyCode());
    std::sort(compared.begin(), compared.end());
    EXPECT_EQ(compared, (std::vector<int>{FC::Exponential, FC::Normal}));

    const ReportTable& t = r.table;
    EXPECT_EQ(t.Text(2, 1), "Data set:");
    EXPECT_EQ(t.Text(2, 3), "first;set");
    EXPECT_EQ(t.Text(4, 4), "Relative");
    EXPECT_EQ(t.Text(5, 5), "Evaluation");
    EXPECT_EQ(t.Text(7, 3), "  " + e.m_children[0]->DisplayName());
    // Scores with 2 decimals in 6 places and a blank, best first.
    const double s1 = t.Cell(7, 4).number, s2 = t.Cell(8, 4).number;
    EXPECT_EQ(t.Text(7, 4).size(), 7u);
    EXPECT_EQ(t.Text(7, 4).back(), ' ');
    EXPECT_GE(s1, s2);
    EXPECT_EQ(r.colors[0].rgb, BatchEvaluationColor(BatchEvaluations(*e.m_pSample, e.m_children, 1)[0]));
    EXPECT_EQ(t.Text(8, 3), "  " + e.m_children[1]->DisplayName());
    EXPECT_TRUE(t.Text(9, 3).empty()); // only two shown
    EXPECT_EQ(t.Cell(9, 1).borders & kBorderBottom, kBorderBottom);
    EXPECT_EQ(t.Text(11, 3), "empty");
    EXPECT_EQ(t.Text(12, 3), kBatchNoDataSetText);
    EXPECT_EQ(t.Text(15, 3), "no models");
    EXPECT_EQ(t.Text(16, 3), kBatchNoModelsText);
    EXPECT_EQ(t.Rows(), 17);
    ASSERT_EQ(r.colors.size(), 2u);
    EXPECT_EQ(r.colors[0].row, 7);

    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].rfind("1;first,set;" + e.m_children[0]->DisplayName().substr(4) + ";", 0), 0u);
    EXPECT_EQ(r.lines[1], "3;empty;No data set\r\n");
    EXPECT_EQ(r.lines[2], "4;no models;No models fit\r\n");
}

TEST(BatchResultsTable, GrowsPastFiftyThousandRows) {
    Project p;
    for (int i = 0; i < 13000; ++i)
        p.elements.push_back(DataElement("e", {}));
    BatchSettings s;
    NullProgress progress;
    const BatchResults r = BuildBatchResults(p.elements, s, -1, progress);
    // Four rows per element, the last one's message included.
    EXPECT_GT(r.table.Rows(), 50000);
    EXPECT_EQ(r.table.Text(2 + 4 * 12999 + 1, 3), kBatchNoDataSetText);
}
