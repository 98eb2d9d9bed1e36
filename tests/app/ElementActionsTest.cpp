// The actions that change a data-analysis element: a refused one leaves the
// element's record byte for byte as it was; a new data set takes the models
// with the old one; after a deletion the selection and the comparison list
// still name the models they named.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <new>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/Archive.h"
#include "tests/support/CallRecordingProgress.h"

using namespace kv;

namespace {

// R datasets::rivers, the first 30 lengths (miles) of the 141 rivers.
const std::vector<double> kRivers = {735,  320, 325, 392, 524, 450,  1459, 135, 465, 600,
                                     330,  336, 350, 360, 906, 1020, 710,  165, 652, 330,
                                     1410, 720, 475, 660, 250, 500,  350,  810, 630, 730};

std::vector<uint8_t> Record(CDataFullElement& e) {
    Archive ar;
    ar.SetFileVersion(kProjectFileVersion);
    e.Serialize(ar);
    return ar.Bytes();
}

std::unique_ptr<uCModel> Fitted(int code, const uCSample& s, std::vector<double> values = {0, 0, 0, 0}) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    std::copy(values.begin(), values.end(), v);
    EXPECT_EQ(m->Estimate(s, st, v), 0) << code;
    return m;
}

// The rivers with one fitted model of each family, in that order.
std::unique_ptr<CDataFullElement> RiversWith(std::initializer_list<int> codes) {
    auto e = std::make_unique<CDataFullElement>();
    e->m_pSample = std::make_unique<uCSample>(kRivers.data(), static_cast<int>(kRivers.size()));
    for (int code : codes)
        e->AddModel(Fitted(code, *e->m_pSample));
    return e;
}

void ExpectNumberedInOrder(const CDataFullElement& e) {
    for (size_t i = 0; i < e.m_children.size(); ++i)
        EXPECT_EQ(e.m_children[i]->GetNumber(), static_cast<int>(i) + 1);
    EXPECT_EQ(e.m_nChildCount, static_cast<int>(e.m_children.size()));
}

// Everything an element's record holds: data, five models, a selection, a
// comparison list and both empirical models.
std::unique_ptr<CDataFullElement> FullElement() {
    auto e = RiversWith({FamilyCode::Normal, FamilyCode::Exponential, FamilyCode::Lognormal,
                         FamilyCode::Gamma, FamilyCode::Weibull});
    e->m_strName = "Rivers";
    e->m_pSample->m_strName = "rivers";
    e->m_nSelectedModel = 3;
    e->StoreComparisonList({0, 2, 4});
    e->m_pExtraModel1 = Fitted(FamilyCode::EmpiricalContinuous, *e->m_pSample, {0, 2000});
    e->m_pExtraModel2 = Fitted(FamilyCode::EmpiricalCondensed, *e->m_pSample, {10, 100, 1500});
    e->m_bModified = 0;
    return e;
}

std::vector<const uCModel*> Objects(const CDataFullElement& e, const std::vector<int>& indices) {
    std::vector<const uCModel*> out;
    for (int i : indices)
        out.push_back(e.m_children[static_cast<size_t>(i)].get());
    return out;
}

std::vector<double> Repeat(double x, int n) {
    return std::vector<double>(static_cast<size_t>(n), x);
}

std::vector<double> With(std::vector<double> v, size_t at, double x) {
    v[at] = x;
    return v;
}

// A window open on the element, as the element sees it: the changes it was told of.
class RecordingDocument : public ElementDocument {
public:
    void CloseElementDocument() override {}
    void ElementChanged(ElementChange what) override { changes.push_back(what); }
    std::vector<ElementChange> changes;
};

ModelList NormalModels(int n) {
    ModelList list;
    for (int i = 0; i < n; ++i)
        list.push_back(CreateModel(FamilyCode::Normal));
    return list;
}

} // namespace

// ---------------------------------------------------------------- refusals

struct Refusal {
    const char* what;
    bool withData; // the full element, or an element without a data set
    std::function<ActionResult(CDataFullElement&)> act;
    ActionStatus status;
    int index;
};

class RefusedAction : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedAction, LeavesTheElementByteForByteAsItWas) {
    const Refusal& c = GetParam();
    RecordingDocument window;
    std::unique_ptr<CDataFullElement> e = c.withData ? FullElement() : std::make_unique<CDataFullElement>();
    e->m_pDocument = &window;
    const std::vector<uint8_t> before = Record(*e);
    const uCSample* sample = e->m_pSample.get();
    const std::vector<const uCModel*> models =
        Objects(*e, c.withData ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{});
    const ActionResult r = c.act(*e);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.index, c.index) << c.what;
    EXPECT_FALSE(r);
    EXPECT_EQ(Record(*e), before) << c.what;
    EXPECT_EQ(e->m_bModified, 0) << c.what;
    EXPECT_EQ(e->m_pSample.get(), sample) << c.what;
    EXPECT_EQ(Objects(*e, c.withData ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{}), models)
        << c.what;
    EXPECT_TRUE(window.changes.empty()) << c.what << ": no change, nothing to show";
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedAction,
    ::testing::Values(
        // A new data set, checked as every road in checks it.
        Refusal{
            "nine values", true,
            [](CDataFullElement& e) { return ReplaceDataSet(e, Repeat(1.0, 9), "x", WholeNumbers::Real); },
            ActionStatus::TooFew, -1},
        Refusal{"no values", false,
                [](CDataFullElement& e) { return ReplaceDataSet(e, {}, "x", WholeNumbers::Real); },
                ActionStatus::TooFew, -1},
        Refusal{"100,001 values", true,
                [](CDataFullElement& e) {
                    std::vector<double> v(100001);
                    for (size_t i = 0; i < v.size(); ++i)
                        v[i] = static_cast<double>(i);
                    return ReplaceDataSet(e, v, "x", WholeNumbers::Discrete);
                },
                ActionStatus::TooMany, -1},
        Refusal{"not a number", true,
                [](CDataFullElement& e) {
                    return ReplaceDataSet(e, With(kRivers, 3, kNaN), "x", WholeNumbers::Discrete);
                },
                ActionStatus::BadValue, 3},
        Refusal{"infinite", true,
                [](CDataFullElement& e) {
                    return ReplaceDataSet(e, With(kRivers, 29, -kInf), "x", WholeNumbers::Discrete);
                },
                ActionStatus::BadValue, 29},
        Refusal{"1e99", true,
                [](CDataFullElement& e) {
                    return ReplaceDataSet(e, With(kRivers, 0, 1e99), "x", WholeNumbers::Discrete);
                },
                ActionStatus::BadValue, 0},
        Refusal{
            "one distinct value", true,
            [](CDataFullElement& e) { return ReplaceDataSet(e, Repeat(2.5, 12), "x", WholeNumbers::Real); },
            ActionStatus::OneDistinct, -1},
        Refusal{"a data set given twice", true,
                [](CDataFullElement& e) {
                    NewDataSet data = PrepareDataSet(kRivers, "x");
                    NewDataSet taken = std::move(data);
                    (void)taken;
                    return ReplaceDataSet(e, std::move(data), WholeNumbers::Real);
                },
                ActionStatus::NoDataSet, -1},
        // Models.
        Refusal{"models without data", false,
                [](CDataFullElement& e) {
                    ModelList m = NormalModels(1);
                    return AddModels(e, m);
                },
                ActionStatus::NoDataSet, -1},
        Refusal{"an empty place among the models", true,
                [](CDataFullElement& e) {
                    ModelList m = NormalModels(3);
                    m[1].reset();
                    const ActionResult r = AddModels(e, m);
                    EXPECT_TRUE(m[0] && m[2]) << "the list is left as it was";
                    return r;
                },
                ActionStatus::NoModel, 1},
        Refusal{"more models than the record counts", true,
                [](CDataFullElement& e) {
                    ModelList m = NormalModels(kMaxElementModels - 4);
                    const ActionResult r = AddModels(e, m);
                    EXPECT_EQ(m.size(), size_t(kMaxElementModels - 4));
                    return r;
                },
                ActionStatus::TooManyModels, -1},
        Refusal{"delete past the end", true,
                [](CDataFullElement& e) {
                    return DeleteModels(e, std::vector<int>{1, 5});
                },
                ActionStatus::BadIndex, 1},
        Refusal{"delete below 0", true,
                [](CDataFullElement& e) {
                    return DeleteModels(e, std::vector<int>{-1, 2});
                },
                ActionStatus::BadIndex, 0},
        Refusal{"delete out of order", true,
                [](CDataFullElement& e) {
                    return DeleteModels(e, std::vector<int>{3, 1});
                },
                ActionStatus::BadIndex, 1},
        Refusal{"delete one twice", true,
                [](CDataFullElement& e) {
                    return DeleteModels(e, std::vector<int>{0, 2, 2});
                },
                ActionStatus::BadIndex, 2},
        Refusal{"delete without models", false,
                [](CDataFullElement& e) { return DeleteModels(e, std::vector<int>{0}); },
                ActionStatus::BadIndex, 0},
        // Limits of a fit.
        Refusal{"limits without data", false, [](CDataFullElement& e) { return StoreFitLimits(e, 0.0, 1.0); },
                ActionStatus::NoDataSet, -1},
        Refusal{"lower not below upper", true,
                [](CDataFullElement& e) { return StoreFitLimits(e, 5.0, 5.0); }, ActionStatus::BadLimits, -1},
        Refusal{"a limit not a number", true,
                [](CDataFullElement& e) { return StoreFitLimits(e, kNaN, 5.0); }, ActionStatus::BadLimits,
                -1},
        Refusal{"an upper limit past its none mark", true,
                [](CDataFullElement& e) { return StoreFitLimits(e, 0.0, 1.2e99); }, ActionStatus::BadLimits,
                -1},
        Refusal{"an infinite lower limit", true,
                [](CDataFullElement& e) { return StoreFitLimits(e, -kInf, 0.0); }, ActionStatus::BadLimits,
                -1},
        Refusal{"the upper none mark as a lower limit", true,
                [](CDataFullElement& e) { return StoreFitLimits(e, 1.1e99, 1.1e99); },
                ActionStatus::BadLimits, -1},
        Refusal{"the lower none mark as an upper limit", true,
                [](CDataFullElement& e) { return StoreFitLimits(e, -1.1e99, -1.1e99); },
                ActionStatus::BadLimits, -1},
        // Order and choice of the models.
        Refusal{"an order of the wrong length", true,
                [](CDataFullElement& e) {
                    return ReorderModels(e, std::vector<int>{0, 1, 2, 3});
                },
                ActionStatus::BadIndex, -1},
        Refusal{"an order naming a model twice", true,
                [](CDataFullElement& e) {
                    return ReorderModels(e, std::vector<int>{4, 3, 2, 3, 0});
                },
                ActionStatus::BadIndex, 3},
        Refusal{"an order past the end", true,
                [](CDataFullElement& e) {
                    return ReorderModels(e, std::vector<int>{4, 3, 2, 1, 5});
                },
                ActionStatus::BadIndex, 4},
        Refusal{"no selection while there are models", true,
                [](CDataFullElement& e) { return ResetModelChoice(e, -1); }, ActionStatus::BadIndex, -1},
        Refusal{"a selection past the end", true, [](CDataFullElement& e) { return ResetModelChoice(e, 5); },
                ActionStatus::BadIndex, -1},
        Refusal{"a selection without models", false,
                [](CDataFullElement& e) { return ResetModelChoice(e, 0); }, ActionStatus::BadIndex, -1},
        Refusal{"no model chosen while there are models", true,
                [](CDataFullElement& e) { return SelectModel(e, -1); }, ActionStatus::BadIndex, -1},
        Refusal{"a model chosen past the end", true, [](CDataFullElement& e) { return SelectModel(e, 5); },
                ActionStatus::BadIndex, -1},
        Refusal{"a model chosen without models", false, [](CDataFullElement& e) { return SelectModel(e, 0); },
                ActionStatus::BadIndex, -1},
        Refusal{"a comparison past the end", true,
                [](CDataFullElement& e) {
                    return ChooseComparisonModels(e, std::vector<int>{1, 5});
                },
                ActionStatus::BadIndex, 1},
        Refusal{"a comparison below 0", true,
                [](CDataFullElement& e) { return ChooseComparisonModels(e, std::vector<int>{-1}); },
                ActionStatus::BadIndex, 0},
        Refusal{"no data set to delete", false, [](CDataFullElement& e) { return DeleteDataSet(e); },
                ActionStatus::NoDataSet, -1},
        // The histogram grid kept with the data set.
        Refusal{"a histogram grid without data", false,
                [](CDataFullElement& e) {
                    return StoreHistogramSettings(e, {0.0, 1.0, 10});
                },
                ActionStatus::NoDataSet, -1},
        Refusal{"a histogram grid of no width", true,
                [](CDataFullElement& e) {
                    return StoreHistogramSettings(e, {0.0, 0.0, 10});
                },
                ActionStatus::BadGrid, -1},
        Refusal{"a histogram grid of 101 intervals", true,
                [](CDataFullElement& e) {
                    return StoreHistogramSettings(e, {0.0, 100.0, 101});
                },
                ActionStatus::BadGrid, -1},
        Refusal{"a histogram grid starting nowhere", true,
                [](CDataFullElement& e) {
                    return StoreHistogramSettings(e, {kNaN, 100.0, 10});
                },
                ActionStatus::BadGrid, -1},
        Refusal{"real valued without data", false, [](CDataFullElement& e) { return MarkRealValued(e); },
                ActionStatus::NoDataSet, -1},
        // Ties at the smallest value (135, once, in the rivers).
        Refusal{"ties without data", false,
                [](CDataFullElement& e) {
                    return SettleLowerLimitTies(e, {1, 200, true}, TieSettling::Remove, 0, OldModels::Keep);
                },
                ActionStatus::NoDataSet, -1},
        Refusal{"ties not those of the data set", true,
                [](CDataFullElement& e) {
                    return SettleLowerLimitTies(e, {2, 165, true}, TieSettling::Remove, 0, OldModels::Keep);
                },
                ActionStatus::BadTies, -1},
        Refusal{"no ties", true,
                [](CDataFullElement& e) {
                    return SettleLowerLimitTies(e, {}, TieSettling::Replace, 140, OldModels::Keep);
                },
                ActionStatus::BadTies, -1},
        Refusal{
            "a replacement at the tied value", true,
            [](CDataFullElement& e) {
                return SettleLowerLimitTies(e, {1, 165, true}, TieSettling::Replace, 135, OldModels::Delete);
            },
            ActionStatus::BadTies, -1},
        Refusal{
            "a replacement not a number", true,
            [](CDataFullElement& e) {
                return SettleLowerLimitTies(e, {1, 165, true}, TieSettling::Replace, kNaN, OldModels::Delete);
            },
            ActionStatus::BadTies, -1}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return "case" + std::to_string(p.index); });

// ---------------------------------------------------------------- a new data set

// The old data set goes with its models, selection, comparison list and
// empirical models; the new one keeps its name and order of entry.
TEST(ReplaceDataSet, DeletesTheModelsMadeForTheOldData) {
    auto e = FullElement();
    const std::vector<double> v = {3.5, 1, 4, 1, 5, 9, 2, 6, 5, 3};
    ASSERT_TRUE(ReplaceDataSet(*e, v, "<edited>", WholeNumbers::Discrete));
    ASSERT_TRUE(e->m_pSample);
    EXPECT_EQ(e->m_pSample->m_strName, "<edited>");
    EXPECT_EQ(e->m_pSample->m_nCount, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(e->m_pSample->m_pValues[std::abs(e->m_pSample->m_pRanks[i]) - 1],
                  v[static_cast<size_t>(i)]);
    EXPECT_TRUE(e->m_children.empty());
    EXPECT_EQ(e->m_nChildCount, 0);
    EXPECT_EQ(e->m_nSelectedModel, -1);
    EXPECT_TRUE(e->m_comparisonList.empty());
    EXPECT_EQ(e->m_pExtraModel1, nullptr);
    EXPECT_EQ(e->m_pExtraModel2, nullptr);
    EXPECT_EQ(e->m_bModified, 1);
    // The record holds exactly the new data set and nothing else.
    CDataFullElement fresh;
    fresh.m_strName = "Rivers";
    fresh.m_pSample = std::make_unique<uCSample>(v.data(), 10);
    fresh.m_pSample->m_strName = "<edited>";
    EXPECT_EQ(Record(*e), Record(fresh));
}

// Whole numbers as the user chose; data with a fraction are real valued
// whatever was chosen.  (continuous, integer valued) after the action.
TEST(ReplaceDataSet, WholeNumbersAsChosen) {
    const std::vector<double> whole = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
    const std::vector<double> real = With(whole, 0, 3.5);
    struct Case {
        const std::vector<double>* values;
        WholeNumbers how;
        int continuous, integer;
    } cases[] = {
        {&whole, WholeNumbers::Discrete, 0, 1},
        {&whole, WholeNumbers::Real, 1, 0},
        {&whole, WholeNumbers::RealShownWhole, 1, 1},
        {&real, WholeNumbers::Discrete, 1, 0},
        {&real, WholeNumbers::Real, 1, 0},
        {&real, WholeNumbers::RealShownWhole, 1, 0},
    };
    for (const Case& c : cases) {
        CDataFullElement e;
        NewDataSet data = PrepareDataSet(*c.values, "d");
        ASSERT_TRUE(data.Check());
        EXPECT_EQ(data.IntegerValued(), c.values == &whole);
        ASSERT_TRUE(ReplaceDataSet(e, std::move(data), c.how));
        EXPECT_EQ(e.m_pSample->m_bContinuous, c.continuous) << static_cast<int>(c.how);
        EXPECT_EQ(e.m_pSample->m_bIntegerValued, c.integer) << static_cast<int>(c.how);
    }
}

TEST(ReplaceDataSet, ARefusedPreparationSaysWhy) {
    const NewDataSet data = PrepareDataSet(With(kRivers, 7, kInf), "x");
    EXPECT_EQ(data.Check().status, ActionStatus::BadValue);
    EXPECT_EQ(data.Check().index, 7);
    EXPECT_EQ(data.Sample(), nullptr);
    EXPECT_FALSE(data.IntegerValued());
}

// ---------------------------------------------------------------- models

TEST(AddModels, AppendsNumberedAndLeavesTheChoicesAlone) {
    auto e = FullElement();
    ModelList m = NormalModels(2);
    const uCModel* first = m[0].get();
    ASSERT_TRUE(AddModels(*e, m));
    EXPECT_TRUE(m.empty());
    ASSERT_EQ(e->m_nChildCount, 7);
    EXPECT_EQ(e->m_children[5].get(), first);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(e->m_children[static_cast<size_t>(i)]->GetNumber(), i + 1);
    EXPECT_EQ(e->m_nSelectedModel, 3);
    EXPECT_EQ(e->m_comparisonList, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(e->m_bModified, 1);
    // The element may fill its record's count exactly.
    ModelList rest = NormalModels(kMaxElementModels - 7);
    EXPECT_TRUE(AddModels(*e, rest));
    EXPECT_EQ(e->m_nChildCount, kMaxElementModels);
    EXPECT_EQ(AddModels(*e, CreateModel(FamilyCode::Normal)).status, ActionStatus::TooManyModels);
}

// After a deletion the selection and every kept comparison entry name the
// same model objects as before; a deleted selection falls to the first
// model, or to none when no model is left.
TEST(DeleteModels, SelectionAndComparisonsFollowTheirModels) {
    struct Case {
        std::vector<int> gone;
        int selected;              // before
        std::vector<int> compared; // before
        int selectedAfter;         // -1 none, else the new index
        std::vector<int> comparedAfter;
    } cases[] = {
        {{1, 3}, 4, {0, 2, 4}, 2, {0, 1, 2}},
        {{0}, 3, {2, 4, 0}, 2, {1, 3}},
        {{3}, 3, {3}, 0, {}},  // the selected and the only compared model went
        {{4}, -1, {}, -1, {}}, // no selection stays none
        {{0, 1, 2, 3, 4}, 2, {0, 1}, -1, {}},
        {{2, 4}, 0, {1, 3}, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        auto e = FullElement();
        e->m_nSelectedModel = c.selected;
        e->m_comparisonList = c.compared;
        std::vector<const uCModel*> compared = Objects(*e, c.compared);
        std::erase_if(compared, [&](const uCModel* m) {
            for (int g : c.gone)
                if (e->m_children[static_cast<size_t>(g)].get() == m) return true;
            return false;
        });
        const uCModel* selected =
            c.selected >= 0 ? e->m_children[static_cast<size_t>(c.selected)].get() : nullptr;
        ASSERT_TRUE(DeleteModels(*e, c.gone));
        const int n = 5 - static_cast<int>(c.gone.size());
        ASSERT_EQ(e->m_nChildCount, n);
        ASSERT_EQ(e->m_children.size(), size_t(n));
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(e->m_children[static_cast<size_t>(i)]->GetNumber(), i + 1);
        EXPECT_EQ(e->m_nSelectedModel, c.selectedAfter);
        EXPECT_EQ(e->m_comparisonList, c.comparedAfter);
        EXPECT_EQ(Objects(*e, e->m_comparisonList), compared);
        const bool selectionKept =
            selected && std::find(c.gone.begin(), c.gone.end(), c.selected) == c.gone.end();
        if (selectionKept) {
            EXPECT_EQ(e->m_children[static_cast<size_t>(e->m_nSelectedModel)].get(), selected);
        }
        EXPECT_EQ(e->m_bModified, 1);
        // What is left is a record that reads back.
        Archive ar(Record(*e));
        ar.SetFileVersion(kProjectFileVersion);
        CDataFullElement back;
        back.m_fileVersion = static_cast<float>(kProjectFileVersion);
        EXPECT_NO_THROW(back.Serialize(ar));
    }
}

TEST(DeleteModels, NoIndicesChangeNothing) {
    auto e = FullElement();
    const std::vector<uint8_t> before = Record(*e);
    EXPECT_TRUE(DeleteModels(*e, {}));
    EXPECT_EQ(Record(*e), before);
    EXPECT_EQ(e->m_bModified, 0);
}

// ---------------------------------------------------------------- limits of a fit

TEST(StoreFitLimits, StoresWithTheDataSetAndTheNoneMarks) {
    auto e = FullElement();
    ASSERT_TRUE(StoreFitLimits(*e, 100.0, 2000.0));
    EXPECT_EQ(e->m_pSample->m_bFitLimitsSet, 1);
    EXPECT_EQ(e->m_pSample->m_fitLowerLimit, 100.0);
    EXPECT_EQ(e->m_pSample->m_fitUpperLimit, 2000.0);
    EXPECT_EQ(e->m_bModified, 1);
    ASSERT_TRUE(StoreFitLimits(*e, -1.1e99, 1.1e99));
    EXPECT_EQ(e->m_pSample->m_fitLowerLimit, -1.1e99);
    EXPECT_EQ(e->m_pSample->m_fitUpperLimit, 1.1e99);
    EXPECT_TRUE(CheckFitLimits(-9.9e98, 9.9e98));
    EXPECT_TRUE(CheckFitLimits(-1.05e99, 1.05e99)) << "an entry dialog takes such limits";
    EXPECT_FALSE(CheckFitLimits(1.0, -1.0));
}

TEST(PreselectedModel, SelectedWhenInTheListElseTheFirst) {
    struct Case {
        int selected, count, expected;
    };
    constexpr Case cases[] = {
        {2, 5, 2},   {0, 5, 0},  {4, 5, 4},  // a model of the list
        {-1, 5, 0},  {5, 5, 0},  {99, 3, 0}, // none or stale: the first
        {-1, 0, -1}, {0, 0, -1},             // no model at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreselectedModel(c.selected, c.count), c.expected) << c.selected << " of " << c.count;
}

// ---------------------------------------------------------------- the window on the element

// Every action that changes the element tells the window open on it, once,
// what changed; the window can then show it whoever made the change.
namespace {

// One more model, ranked with the rest.
ActionResult AddAndRank(CDataFullElement& e, StoredLimits limits) {
    ModelList one;
    one.push_back(Fitted(FamilyCode::Lognormal, *e.m_pSample));
    NullProgress progress;
    return AddAndRankModels(e, one, limits, 0.0, 1.1e99, progress, nullptr);
}

} // namespace

TEST(ElementChanged, EveryChangeIsToldToTheWindow) {
    RecordingDocument window;
    auto e = FullElement();
    e->m_pDocument = &window;
    using C = ElementChange;
    struct Step {
        const char* what;
        std::function<ActionResult(CDataFullElement&)> act;
        ElementChange told;
    };
    const Step steps[] = {
        {"limits", [](CDataFullElement& x) { return StoreFitLimits(x, 0.0, 1.1e99); }, C::DataSet},
        {"reorder",
         [](CDataFullElement& x) {
             return ReorderModels(x, std::vector<int>{4, 3, 2, 1, 0});
         },
         C::Models},
        {"choice", [](CDataFullElement& x) { return ResetModelChoice(x, 2); }, C::Models},
        {"delete", [](CDataFullElement& x) { return DeleteModels(x, std::vector<int>{0}); }, C::Models},
        {"add", [](CDataFullElement& x) { return AddModels(x, Fitted(FamilyCode::Normal, *x.m_pSample)); },
         C::Models},
        {"add and rank", [](CDataFullElement& x) { return AddAndRank(x, StoredLimits::Keep); }, C::Models},
        {"add, rank and store the limits",
         [](CDataFullElement& x) { return AddAndRank(x, StoredLimits::Set); }, C::DataSet},
        {"rank",
         [](CDataFullElement& x) {
             NullProgress progress;
             std::vector<double> scores;
             RankElementModels(x, progress, scores, nullptr);
             return ActionResult{};
         },
         C::Models},
        {"ties",
         [](CDataFullElement& x) {
             return SettleLowerLimitTies(x, CountLowerLimitTies(*x.m_pSample, 135), TieSettling::Replace, 140,
                                         OldModels::Keep);
         },
         C::DataSet},
        {"real valued", [](CDataFullElement& x) { return MarkRealValued(x); }, C::DataSet},
        {"histogram grid",
         [](CDataFullElement& x) {
             return StoreHistogramSettings(x, {100.0, 200.0, 19});
         },
         C::DataSettings},
        {"empirical models",
         [](CDataFullElement& x) {
             return ChangeEmpiricalModels(
                 x, [&x](std::unique_ptr<uCModel>&, std::unique_ptr<uCModel>& intervals) {
                     intervals = Fitted(FamilyCode::EmpiricalCondensed, *x.m_pSample, {12, 100, 1500});
                 });
         },
         C::Empirical},
        {"name and comments",
         [](CDataFullElement& x) { return RenameElement(x, "Rivers of North America", "141 lengths"); },
         C::Name},
        {"new data set",
         [](CDataFullElement& x) { return ReplaceDataSet(x, kRivers, "again", WholeNumbers::Discrete); },
         C::DataSet},
        {"delete the data set", [](CDataFullElement& x) { return DeleteDataSet(x); }, C::DataSet},
    };
    for (const Step& s : steps) {
        window.changes.clear();
        e->m_bModified = 0;
        ASSERT_TRUE(s.act(*e)) << s.what;
        EXPECT_EQ(window.changes, std::vector<ElementChange>{s.told}) << s.what;
        EXPECT_EQ(e->m_bModified, 1) << s.what;
    }
    // The same order again changes nothing and tells nothing.
    window.changes.clear();
    e = FullElement();
    e->m_pDocument = &window;
    ASSERT_TRUE(ReorderModels(*e, std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(window.changes.empty());
    EXPECT_EQ(e->m_bModified, 0);
    e->m_pDocument = nullptr;
}

// A rename to the same texts, or empirical models left with their family and
// parameters (even as new objects), change nothing and tell nothing; a new
// element carries its name and comments from the start.
TEST(ElementChanged, NothingChangedTellsNothing) {
    RecordingDocument window;
    auto e = FullElement();
    e->m_strComments = "R datasets";
    e->m_pDocument = &window;
    ASSERT_TRUE(RenameElement(*e, "Rivers", "R datasets"));
    ASSERT_TRUE(ChangeEmpiricalModels(*e, [&e](std::unique_ptr<uCModel>& unique, std::unique_ptr<uCModel>&) {
        unique = Fitted(FamilyCode::EmpiricalContinuous, *e->m_pSample, {0, 2000});
    }));
    EXPECT_TRUE(window.changes.empty());
    EXPECT_EQ(e->m_bModified, 0);
    // A change that fails half way is still told for what it did.
    EXPECT_THROW((void)ChangeEmpiricalModels(*e,
                                             [](std::unique_ptr<uCModel>& unique, std::unique_ptr<uCModel>&) {
                                                 unique.reset();
                                                 throw std::bad_alloc();
                                             }),
                 std::bad_alloc);
    EXPECT_EQ(window.changes, std::vector<ElementChange>{ElementChange::Empirical});
    EXPECT_EQ(e->m_bModified, 1);
    e->m_pDocument = nullptr;

    for (int type : {ElementType::DataAnalysis, ElementType::TaskTime, ElementType::Machine}) {
        const std::unique_ptr<CProjectElement> made = CreateNamedElement(type, "Lathe 3", "second shift");
        EXPECT_EQ(made->m_nType, type);
        EXPECT_EQ(made->m_strName, "Lathe 3");
        EXPECT_EQ(made->m_strComments, "second shift");
    }
}

// Choosing the model to look at, or the models to compare, tells the window
// that alone and leaves the element unmodified; the same choice again tells
// nothing.  The selected model keeps the comparison list.
TEST(SelectModel, ToldAsAChoiceAndNotAModification) {
    RecordingDocument window;
    auto e = FullElement();
    e->m_pDocument = &window;
    ASSERT_TRUE(SelectModel(*e, 1));
    EXPECT_EQ(e->m_nSelectedModel, 1);
    EXPECT_EQ(e->m_comparisonList, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(e->m_bModified, 0);
    EXPECT_EQ(window.changes, std::vector<ElementChange>{ElementChange::Selection});
    window.changes.clear();
    ASSERT_TRUE(SelectModel(*e, 1));
    EXPECT_TRUE(window.changes.empty());
    // The comparison list likewise, in the order given.
    ASSERT_TRUE(ChooseComparisonModels(*e, std::vector<int>{3, 1}));
    EXPECT_EQ(e->m_comparisonList, (std::vector<int>{3, 1}));
    EXPECT_EQ(e->m_bModified, 0);
    EXPECT_EQ(window.changes, std::vector<ElementChange>{ElementChange::Selection});
    window.changes.clear();
    ASSERT_TRUE(ChooseComparisonModels(*e, std::vector<int>{3, 1}));
    EXPECT_TRUE(window.changes.empty());
    // Without models the only choice is none.
    auto empty = std::make_unique<CDataFullElement>();
    empty->m_pDocument = &window;
    EXPECT_TRUE(SelectModel(*empty, -1));
    EXPECT_TRUE(window.changes.empty());
    empty->m_pDocument = nullptr;
    e->m_pDocument = nullptr;
}

// A new order numbers the models by it; the selection and the comparison
// list name the models they named.
TEST(ReorderModels, NumbersFollowTheOrderAndTheChoicesTheirModels) {
    auto e = FullElement();
    const std::vector<const uCModel*> before = Objects(*e, {0, 1, 2, 3, 4});
    const uCModel* selected = before[3];
    ASSERT_TRUE(ReorderModels(*e, std::vector<int>{3, 0, 4, 2, 1}));
    EXPECT_EQ(Objects(*e, {0, 1, 2, 3, 4}),
              (std::vector<const uCModel*>{before[3], before[0], before[4], before[2], before[1]}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(e->m_children[size_t(i)]->GetNumber(), i + 1);
    EXPECT_EQ(e->m_children[size_t(e->m_nSelectedModel)].get(), selected);
    // Comparisons were 0, 2, 4: now at 1, 3, 2, kept ascending.
    EXPECT_EQ(e->m_comparisonList, (std::vector<int>{1, 2, 3}));
    // The comparisons start again from the chosen model.
    ASSERT_TRUE(ResetModelChoice(*e, 4));
    EXPECT_EQ(e->m_nSelectedModel, 4);
    EXPECT_EQ(e->m_comparisonList, std::vector<int>{4});
    ASSERT_TRUE(ResetModelChoice(*e, 0));
    EXPECT_EQ(e->m_comparisonList, std::vector<int>{0});
}

// Ties at the smallest value: replaced or removed, the data set keeps its
// order of entry, name and limits and is continuous; the models stay or go as
// asked, the empirical models always go; a removal that leaves too few values
// is refused.
TEST(SettleLowerLimitTies, ReplaceOrRemoveKeepingTheOrderOfEntry) {
    // Three zeros among twelve whole numbers, in this order of entry.
    const std::vector<double> entered = {4, 0, 7, 1, 0, 9, 2, 8, 0, 3, 6, 5};
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "models kept" : "models deleted");
        auto e = FullElement();
        ASSERT_TRUE(ReplaceDataSet(*e, entered, "zeros", WholeNumbers::Discrete));
        for (int code : {FamilyCode::Poisson, FamilyCode::Geometric})
            e->AddModel(CreateModel(code));
        e->m_nSelectedModel = 1;
        e->ResetComparisonList();
        e->m_pExtraModel1 = CreateModel(FamilyCode::EmpiricalContinuous);
        e->m_pSample->m_bFitLimitsSet = 1;
        e->m_pSample->m_fitLowerLimit = 0.0;
        e->m_pSample->m_fileVersion = 5.0f;
        // Measures computed on the values with their ties.
        for (const auto& m : e->m_children) {
            m->SetKSStatistic(0.25);
            m->SetPPDiscrepancy(0.125);
        }
        const LowerLimitTies ties = CountLowerLimitTies(*e->m_pSample, 0.0);
        ASSERT_EQ(ties.count, 3);
        EXPECT_EQ(ties.nextValue, 1.0);
        ASSERT_TRUE(SettleLowerLimitTies(*e, ties, TieSettling::Replace, 0.5,
                                         keep ? OldModels::Keep : OldModels::Delete));
        const uCSample& s = *e->m_pSample;
        ASSERT_EQ(s.m_nCount, 12);
        std::vector<double> order;
        for (int i = 0; i < s.m_nCount; ++i)
            order.push_back(s.m_pValues[std::abs(s.m_pRanks[i]) - 1]);
        EXPECT_EQ(order, (std::vector<double>{4, 0.5, 7, 1, 0.5, 9, 2, 8, 0.5, 3, 6, 5}));
        EXPECT_EQ(s.m_min, 0.5);
        EXPECT_EQ(s.m_bContinuous, 1);
        EXPECT_EQ(s.m_strName, "zeros");
        EXPECT_EQ(s.m_bFitLimitsSet, 1);
        EXPECT_EQ(s.m_fileVersion, 5.0f);
        EXPECT_EQ(e->m_pExtraModel1, nullptr);
        EXPECT_EQ(e->m_children.size(), keep ? 2u : 0u);
        EXPECT_EQ(e->m_nSelectedModel, keep ? 1 : -1);
        // The models kept no longer carry what they measured on the old values.
        for (const auto& m : e->m_children)
            EXPECT_TRUE(!m->HasKSStatistic() && !m->HasPPDiscrepancy());

        // Now one tie at 0.5 (replaced thrice): removing them leaves 9 values.
        const LowerLimitTies again = CountLowerLimitTies(*e->m_pSample, 0.5);
        EXPECT_FALSE(again.removable);
        EXPECT_EQ(SettleLowerLimitTies(*e, again, TieSettling::Remove, 0, OldModels::Keep).status,
                  ActionStatus::TooFew);
        EXPECT_EQ(e->m_pSample->m_nCount, 12);
    }
    // Removing from the rivers (135 once): 29 values, in their order of entry.
    auto r = FullElement();
    ASSERT_TRUE(SettleLowerLimitTies(*r, CountLowerLimitTies(*r->m_pSample, 135), TieSettling::Remove, 0,
                                     OldModels::Keep));
    const uCSample& s = *r->m_pSample;
    ASSERT_EQ(s.m_nCount, 29);
    std::vector<double> expected = kRivers;
    expected.erase(std::find(expected.begin(), expected.end(), 135.0));
    for (int i = 0; i < s.m_nCount; ++i)
        EXPECT_EQ(s.m_pValues[std::abs(s.m_pRanks[i]) - 1], expected[size_t(i)]);
    EXPECT_EQ(r->m_children.size(), 5u);
    // A replacement beyond the next value changes the order of the values:
    // allowed here (the batch moves ties by 1e-8 whatever follows them).
    auto b = FullElement();
    ASSERT_TRUE(SettleLowerLimitTies(*b, CountLowerLimitTies(*b->m_pSample, 135), TieSettling::Replace, 200,
                                     OldModels::Keep));
    EXPECT_EQ(b->m_pSample->m_min, 165.0);
}

// Whole numbers treated as real valued: continuous, statistics again, the
// models kept.
TEST(MarkRealValued, ContinuousWithTheModels) {
    auto e = FullElement();
    ASSERT_EQ(e->m_pSample->m_bContinuous, 0);
    e->m_children[0]->SetKSStatistic(0.25); // measured on the whole numbers
    ASSERT_TRUE(MarkRealValued(*e));
    EXPECT_EQ(e->m_pSample->m_bContinuous, 1);
    EXPECT_EQ(e->m_pSample->m_bIntegerValued, 1);
    EXPECT_EQ(e->m_children.size(), 5u);
    EXPECT_FALSE(e->m_children[0]->HasKSStatistic());
}

// ---------------------------------------------------------------- ranking

// After a fit: the models join the element numbered 1..m in score order, the
// best is selected and compared, and the data set's limits follow the mode.
TEST(AddAndRankModels, ModelsJoinRankedAndLimitsFollowTheMode) {
    for (StoredLimits mode : {StoredLimits::Set, StoredLimits::FlagOnly, StoredLimits::Keep}) {
        auto e = RiversWith({});
        e->m_pSample->m_fitLowerLimit = -7.0;
        e->m_pSample->m_fitUpperLimit = 70.0;
        e->m_bModified = 0;
        ModelList fitted;
        NullProgress progress;
        double smallestAD = 1e99;
        const int budget = CountCandidateFamilies(FIT_NONNEGATIVE_ZERO, {}, 0.0, 1.0);
        FitCandidateFamilies(budget, FIT_NONNEGATIVE_ZERO, {}, *e->m_pSample, progress, fitted, 0,
                             kNoTailCheck, &smallestAD, 0.0, 1.0);
        const std::size_t m = fitted.size();
        ASSERT_GE(m, 3u);
        FitOutcome out;
        AddAndRankModels(*e, fitted, mode, 0.0, 1.1e99, progress, &out);
        EXPECT_TRUE(fitted.empty());
        EXPECT_EQ(out.added, static_cast<int>(m));
        ASSERT_EQ(e->m_children.size(), m);
        EXPECT_EQ(e->m_nChildCount, static_cast<int>(m));
        ASSERT_EQ(out.ranking.scores.size(), m);
        EXPECT_TRUE(std::is_sorted(out.ranking.scores.begin(), out.ranking.scores.end()));
        for (std::size_t i = 0; i < m; ++i)
            EXPECT_EQ(e->m_children[i]->GetNumber(), static_cast<int>(i) + 1);
        EXPECT_EQ(e->m_nSelectedModel, 0);
        EXPECT_EQ(e->m_comparisonList, std::vector<int>{0});
        EXPECT_EQ(e->m_bModified, 1);
        const uCSample& s = *e->m_pSample;
        switch (mode) {
        case StoredLimits::Set:
            EXPECT_EQ(s.m_bFitLimitsSet, 1);
            EXPECT_EQ(s.m_fitLowerLimit, 0.0);
            EXPECT_EQ(s.m_fitUpperLimit, 1.1e99);
            break;
        case StoredLimits::FlagOnly:
            EXPECT_EQ(s.m_bFitLimitsSet, 1);
            EXPECT_EQ(s.m_fitLowerLimit, -7.0);
            EXPECT_EQ(s.m_fitUpperLimit, 70.0);
            break;
        case StoredLimits::Keep:
            EXPECT_EQ(s.m_bFitLimitsSet, 0);
            EXPECT_EQ(s.m_fitLowerLimit, -7.0);
            EXPECT_EQ(s.m_fitUpperLimit, 70.0);
            break;
        }
    }
    // Nothing to rank: no selection, no comparisons.
    auto e = RiversWith({});
    ModelList none;
    NullProgress progress;
    FitOutcome out;
    AddAndRankModels(*e, none, StoredLimits::Set, 0.0, 1.1e99, progress, &out);
    EXPECT_EQ(e->m_nSelectedModel, -1);
    EXPECT_TRUE(e->m_comparisonList.empty());
    EXPECT_EQ(e->m_pSample->m_bFitLimitsSet, 1);
}

// A fit whose limits a data set may not keep, or an element without data,
// is refused before anything changes: the record is the same byte for byte
// and the fitted models stay with the caller.
TEST(AddAndRankModels, RefusedFitChangesNothing) {
    auto e = FullElement();
    const std::vector<uint8_t> before = Record(*e);
    const double nan = std::nan("");
    const struct { double lower, upper; } bad[] = {{5.0, 5.0}, {nan, 1.1e99}, {0.0, 2e99}, {1.1e99, 1.1e99}};
    NullProgress progress;
    for (const auto& b : bad) {
        ModelList fitted;
        fitted.push_back(CreateModel(FamilyCode::Exponential));
        FitOutcome out;
        out.added = -1;
        const ActionResult r =
            AddAndRankModels(*e, fitted, StoredLimits::Set, b.lower, b.upper, progress, &out);
        EXPECT_EQ(r.status, ActionStatus::BadLimits) << b.lower << " " << b.upper;
        EXPECT_EQ(fitted.size(), 1u);
        EXPECT_EQ(out.added, -1) << "the outcome is not written";
        EXPECT_EQ(Record(*e), before);
        EXPECT_EQ(e->m_bModified, 0);
    }
    CDataFullElement empty;
    ModelList fitted;
    fitted.push_back(CreateModel(FamilyCode::Exponential));
    EXPECT_EQ(AddAndRankModels(empty, fitted, StoredLimits::Keep, 0.0, 1.0, progress, nullptr).status,
              ActionStatus::NoDataSet);
    EXPECT_EQ(fitted.size(), 1u);
    EXPECT_TRUE(empty.m_children.empty());
}

// Cancel pressed while the new models are ranked, at any step: nothing is
// added, the element is byte for byte as it was (its models the same
// objects in their order), the window is not told, and the new models are
// back with the caller.
TEST(AddAndRankModels, CancelledRankingAddsNothingRoadTen) {
    using CancelAfter = kvtest::CancelAfterSteps;
    // Five models and two new ones: 7 steps for the measures, 7 for the log-likelihoods.
    for (const int at : {1, 5, 7, 8, 14}) {
        SCOPED_TRACE(at);
        for (const StoredLimits mode : {StoredLimits::Set, StoredLimits::FlagOnly, StoredLimits::Keep}) {
            RecordingDocument window; // outlives the element, which closes it
            auto e = FullElement();
            e->m_pDocument = &window;
            const std::vector<uint8_t> before = Record(*e);
            const std::vector<const uCModel*> models = Objects(*e, {0, 1, 2, 3, 4});
            ModelList fitted;
            fitted.push_back(Fitted(FamilyCode::ExtremeValueA, *e->m_pSample));
            fitted.push_back(Fitted(FamilyCode::Logistic, *e->m_pSample));
            const std::vector<const uCModel*> added{fitted[0].get(), fitted[1].get()};
            CancelAfter progress(at);
            FitOutcome out;
            out.added = -1;
            const ActionResult r = AddAndRankModels(*e, fitted, mode, 10.0, 2000.0, progress, &out);
            EXPECT_EQ(r.status, ActionStatus::Cancelled);
            EXPECT_EQ(out.added, -1) << "the outcome is not written";
            EXPECT_EQ(Record(*e), before);
            EXPECT_EQ(Objects(*e, {0, 1, 2, 3, 4}), models);
            ExpectNumberedInOrder(*e);
            EXPECT_EQ(e->m_bModified, 0);
            EXPECT_TRUE(window.changes.empty());
            ASSERT_EQ(fitted.size(), 2u);
            EXPECT_EQ((std::vector<const uCModel*>{fitted[0].get(), fitted[1].get()}), added);
        }
    }
}

// A checkpoint puts the element back as it was after a run of changes:
// the ties settled (the empirical models dropped with the old values),
// models deleted and added, another selection; the models that were deleted
// come back as the same objects with the measures they had cached, in their
// places and numbers; the window is told, the modified mark is as it was.
TEST(ElementCheckpoint, RestoreUndoesARunOfChangesRoadTen) {
    RecordingDocument window; // outlives the element, which closes it
    auto e = FullElement();
    // Ties at the smallest value, 135.
    std::vector<double> values = kRivers;
    values[3] = 135.0;
    values[7] = 135.0;
    e->m_pSample = std::make_unique<uCSample>(values.data(), static_cast<int>(values.size()));
    e->m_children[1]->SetKSStatistic(0.25);
    const uCModel::CachedStatistics firstCache = e->m_children[0]->GetCachedStatistics();
    const std::vector<uint8_t> before = Record(*e);
    const std::vector<const uCModel*> models = Objects(*e, {0, 1, 2, 3, 4});
    const uCModel* empirical[] = {e->m_pExtraModel1.get(), e->m_pExtraModel2.get()};
    e->m_pDocument = &window;
    {
        ElementCheckpoint checkpoint(*e);
        checkpoint.HoldEmpiricalModels();
        const LowerLimitTies ties = CountLowerLimitTies(*e->m_pSample, 135.0);
        ASSERT_EQ(ties.count, 2);
        ASSERT_TRUE(SettleLowerLimitTies(*e, ties, TieSettling::Remove, 0.0, OldModels::Keep));
        ASSERT_TRUE(DeleteModels(*e, std::vector<int>{1, 3}, checkpoint.TakenModels()));
        ModelList more = NormalModels(2);
        ASSERT_TRUE(AddModels(*e, more));
        ASSERT_TRUE(ResetModelChoice(*e, 4));
        e->m_children[0]->SetADStatistic(firstCache.values[0] + 7.0); // a measure the run computed
        ASSERT_NE(Record(*e), before);
        window.changes.clear();
        checkpoint.Restore();
        EXPECT_EQ(window.changes, std::vector<ElementChange>{ElementChange::DataSet});
    }
    EXPECT_EQ(Record(*e), before);
    EXPECT_EQ(Objects(*e, {0, 1, 2, 3, 4}), models);
    ExpectNumberedInOrder(*e);
    EXPECT_EQ(e->m_pSample->m_nCount, static_cast<int>(values.size()));
    EXPECT_EQ(e->m_pSample->m_pValues[1], 135.0);
    EXPECT_EQ(e->m_children[0]->HasADStatistic(), firstCache.has[0]);
    EXPECT_EQ(e->m_children[0]->GetADStatistic(), firstCache.values[0]);
    EXPECT_TRUE(e->m_children[1]->HasKSStatistic());
    EXPECT_EQ(e->m_children[1]->GetKSStatistic(), 0.25);
    EXPECT_EQ(e->m_pExtraModel1.get(), empirical[0]);
    EXPECT_EQ(e->m_pExtraModel2.get(), empirical[1]);
    EXPECT_EQ(e->m_nSelectedModel, 3);
    EXPECT_EQ(e->m_bModified, 0);
}

// Ranking reorders the list: the selection and the comparison list follow
// their models instead of staying on the old positions.
TEST(RankElementModels, RankingKeepsSelectionAndComparisonsOnTheirModels) {
    auto e =
        RiversWith({FamilyCode::Uniform, FamilyCode::Exponential, FamilyCode::Normal, FamilyCode::Weibull});
    e->m_pSample->m_bContinuous = 1; // ranked as real data, on four measures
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
TEST(RankElementModels, DeletingThenRankingKeepsTheRestOnTheirModels) {
    auto e =
        RiversWith({FamilyCode::Uniform, FamilyCode::Exponential, FamilyCode::Normal, FamilyCode::Weibull});
    e->m_pSample->m_bContinuous = 1; // ranked as real data, on four measures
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

TEST(RankElementModels, NothingToRankWithoutDataOrModels) {
    CDataFullElement empty;
    NullProgress progress;
    std::vector<double> scores{1.0};
    int measures = 7;
    RankElementModels(empty, progress, scores, &measures);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(measures, 0);
}
