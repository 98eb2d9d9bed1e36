// The model list as the model dialogs change it: the selection count text,
// the models chosen by position, and ranking after an addition or a deletion
// with the selected model and the comparison list still on the same models.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ModelListRules.h"

using namespace kv;

namespace {

TEST(ModelListRules, SelectionCountText) {
    EXPECT_EQ(ModelSelectionCountText(1, 3), " 1 model of 3 selected ");
    EXPECT_EQ(ModelSelectionCountText(2, 3), " 2 models of 3 selected ");
    EXPECT_EQ(ModelSelectionCountText(0, 0), " 0 models of 0 selected ");
    EXPECT_EQ(ModelSelectionCountText(12, 40), " 12 models of 40 selected ");
}

// R datasets::precip, the first 30 annual rainfalls (inches).
const double kPrecip[] = {67,   54.7, 7,    48.5, 14,   17.2, 20.7, 13,   43.4, 40.2,
                          38.9, 54.5, 59.8, 48.3, 22.9, 11.5, 34.4, 35.1, 38.7, 30.8,
                          30.6, 43.1, 56.8, 40.8, 41.8, 42.5, 31,   31.7, 30.2, 25.9};

// An element with the data and one fitted model per family, in that order.
std::unique_ptr<CDataFullElement> Element(std::initializer_list<int> codes) {
    auto e = std::make_unique<CDataFullElement>();
    e->m_pSample = std::make_unique<uCSample>(kPrecip, 30);
    e->m_pSample->m_bContinuous = 1;
    const ScopedEngineSettings normal({false});
    for (int code : codes) {
        auto m = CreateModel(code);
        int status[kMaxParameters] = {};
        double values[kMaxParameters] = {};
        EXPECT_EQ(m->Estimate(*e->m_pSample, status, values), FitResult::Fitted) << code;
        e->AddModel(std::move(m));
    }
    return e;
}

std::vector<const uCModel*> Objects(const CDataFullElement& e, const std::vector<int>& idx) {
    return ModelsAt(e, idx);
}

void ExpectNumberedInOrder(const CDataFullElement& e) {
    for (size_t i = 0; i < e.m_children.size(); ++i)
        EXPECT_EQ(e.m_children[i]->GetNumber(), static_cast<int>(i) + 1);
    EXPECT_EQ(e.m_nChildCount, static_cast<int>(e.m_children.size()));
}

TEST(ModelListRules, ModelsAtSkipsPositionsOutsideTheList) {
    auto e = Element({FamilyCode::Normal, FamilyCode::Uniform});
    const int pos[] = {1, -1, 2, 0};
    const auto got = ModelsAt(*e, pos);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], e->m_children[1].get());
    EXPECT_EQ(got[1], e->m_children[0].get());
}

// Ranking reorders the list: the selection and the comparison list follow
// their models instead of staying on the old positions.
TEST(ModelListRules, RankingKeepsSelectionAndComparisonsOnTheirModels) {
    auto e = Element({FamilyCode::Uniform, FamilyCode::Exponential, FamilyCode::Normal, FamilyCode::Weibull});
    e->m_nSelectedModel = 0;
    e->m_comparisonList = {0, 3};
    const uCModel* selected = e->m_children[0].get();
    const auto compared = Objects(*e, e->m_comparisonList);

    NullProgress progress;
    std::vector<double> scores;
    int measures = 0;
    RankElementModels(*e, progress, scores, &measures);
    EXPECT_EQ(measures, 4);
    ASSERT_EQ(scores.size(), 4u);
    for (size_t i = 1; i < scores.size(); ++i)
        EXPECT_LE(scores[i - 1], scores[i]);
    ExpectNumberedInOrder(*e);
    EXPECT_NE(e->m_children[0].get(), selected) << "the uniform fits these data worst of the four";
    EXPECT_EQ(e->m_children[static_cast<size_t>(e->m_nSelectedModel)].get(), selected);
    auto now = Objects(*e, e->m_comparisonList);
    EXPECT_TRUE(std::is_sorted(e->m_comparisonList.begin(), e->m_comparisonList.end()));
    std::sort(now.begin(), now.end());
    auto before = compared;
    std::sort(before.begin(), before.end());
    EXPECT_EQ(now, before);
}

// Deleting a model and ranking the rest (a list not in score order, so that
// ranking moves the models): renumbered 1.., the selected model and the
// remaining compared models are the same objects.
TEST(ModelListRules, DeletingThenRankingKeepsTheRestOnTheirModels) {
    auto e = Element({FamilyCode::Uniform, FamilyCode::Exponential, FamilyCode::Normal, FamilyCode::Weibull});
    e->m_nSelectedModel = 0;
    e->m_comparisonList = {0, 1, 3};
    const uCModel* selected = e->m_children[0].get();
    const auto kept = Objects(*e, {0, 3});

    const int gone[] = {1};
    ASSERT_TRUE(DeleteModels(*e, gone));
    NullProgress progress;
    std::vector<double> scores;
    int measures = 0;
    RankElementModels(*e, progress, scores, &measures);
    ASSERT_EQ(e->m_children.size(), 3u);
    ExpectNumberedInOrder(*e);
    EXPECT_NE(e->m_children[0].get(), selected) << "ranking moved the uniform";
    EXPECT_EQ(e->m_children[static_cast<size_t>(e->m_nSelectedModel)].get(), selected);
    auto now = Objects(*e, e->m_comparisonList);
    std::sort(now.begin(), now.end());
    auto expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(now, expected);
}

TEST(ModelListRules, NothingToRankWithoutDataOrModels) {
    CDataFullElement empty;
    NullProgress progress;
    std::vector<double> scores{1.0};
    int measures = 7;
    RankElementModels(empty, progress, scores, &measures);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(measures, 0);
}

// The references themselves: a selected model that went leaves the best (0),
// no model leaves none, no selection stays none.
TEST(ModelReferences, ModelsThatWentAndNoSelection) {
    auto e = Element({FamilyCode::Normal, FamilyCode::Uniform, FamilyCode::Exponential});
    e->m_nSelectedModel = 1;
    e->m_comparisonList = {1, 2, 7}; // 7 names no model and is dropped
    auto refs = e->HoldModelReferences();
    EXPECT_EQ(refs.comparison.size(), 2u);
    std::swap(e->m_children[0], e->m_children[2]);
    e->m_children.erase(e->m_children.begin() + 1); // the selected model goes
    e->RestoreModelReferences(refs);
    EXPECT_EQ(e->m_nSelectedModel, 0);
    EXPECT_EQ(e->m_comparisonList, std::vector<int>{0}); // the exponential, now first

    e->m_nSelectedModel = -1;
    refs = e->HoldModelReferences();
    e->RestoreModelReferences(refs);
    EXPECT_EQ(e->m_nSelectedModel, -1);

    e->m_nSelectedModel = 0;
    refs = e->HoldModelReferences();
    e->m_children.clear();
    e->RestoreModelReferences(refs);
    EXPECT_EQ(e->m_nSelectedModel, -1);
    EXPECT_TRUE(e->m_comparisonList.empty());
}

} // namespace
