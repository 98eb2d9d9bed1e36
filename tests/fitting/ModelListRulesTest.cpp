// The model list as the model dialogs change it: the selection count text,
// the models chosen by position, and the references that keep the selected
// model and the comparison list on their models.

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

TEST(ModelListRules, ModelsAtSkipsPositionsOutsideTheList) {
    auto e = Element({FamilyCode::Normal, FamilyCode::Uniform});
    const int pos[] = {1, -1, 2, 0};
    const auto got = ModelsAt(*e, pos);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], e->m_children[1].get());
    EXPECT_EQ(got[1], e->m_children[0].get());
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
