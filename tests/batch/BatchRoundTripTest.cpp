// Every project the batch leaves opens again, whole: data sets with ties
// and zeros, fitted by each road a user has (automated fitting with and
// without limits, Fit Model Class, a typed model), batched with each tie
// option and Overwrite on and off, then stored and loaded.  Every element and
// every model the store wrote comes back, and a model the batch took away is
// one its note names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "batch/BatchAnalysis.h"
#include "batch/BatchResults.h"
#include "batch/BatchSettings.h"
#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/FittingRules.h"
#include "platform/StringTable.h"
#include "tests/support/BatchTieData.h"

using namespace kv;

namespace {

// `zeros` zeros, then the quantiles of an exponential of mean `scale` at
// (i - 0.5) / n.
std::vector<double> ZerosThenExponential(int zeros, int n, double scale) {
    std::vector<double> v(size_t(zeros), 0.0);
    for (int i = 1; i <= n; ++i)
        v.push_back(-scale * std::log(1.0 - (i - 0.5) / n));
    return v;
}

// The values of an exponential of mean 2 above `at`, with the smallest
// (ties at the minimum) or the largest (at the maximum) repeated.
std::vector<double> TiedAt(bool minimum) {
    std::vector<double> v = ZerosThenExponential(0, 16, 2.0);
    for (double& x : v)
        x += 3.0;
    const double tied = minimum ? v.front() : v.back();
    for (int k = 0; k < 4; ++k)
        v.push_back(tied);
    return v;
}

struct DataCase {
    const char* name;
    std::vector<double> values;
    double typedLower, typedUpper; // the end points of the typed Beta
};

std::vector<DataCase> DataCases() {
    const auto around = [](const std::vector<double>& v) {
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        const double pad = (*hi - *lo) / 10.0;
        return std::pair{*lo - pad, *hi + pad};
    };
    std::vector<DataCase> cases;
    const auto add = [&](const char* name, std::vector<double> v) {
        const auto [a, b] = around(v);
        cases.push_back({name, std::move(v), a, b});
    };
    add("ties at the minimum", TiedAt(true));
    add("ties at the maximum", TiedAt(false));
    add("zeros at 1e-9", ZerosThenExponential(3, 17, 1e-9));
    add("zeros at 1", ZerosThenExponential(3, 17, 1.0));
    add("zeros at 100", ZerosThenExponential(3, 17, 100.0));
    add("five zeros of 18", kvtest::FiveZerosOf18());
    cases.push_back({"zeros under a typed Beta", kvtest::ZerosUnderATypedBeta(), -0.5e-9, 6e-9});
    return cases;
}

enum class Road { AutomatedNoLimits, AutomatedDefaultLimits, ModelClass, Typed };
const char* RoadName(Road r) {
    switch (r) {
    case Road::AutomatedNoLimits:
        return "automated, no limits";
    case Road::AutomatedDefaultLimits:
        return "automated, default limits";
    case Road::ModelClass:
        return "model class, location and range estimated";
    case Road::Typed:
        return "typed Beta";
    }
    return "";
}

// Appends the new models, ranks and selects as the fitting dialogs do.
void AdoptFits(CDataFullElement& e, ModelList& fits, StoredLimits stored, double lower, double upper) {
    NullProgress none;
    FitOutcome outcome;
    ASSERT_TRUE(AddAndRankModels(e, fits, stored, lower, upper, none, &outcome).Ok());
}

// The automated fitting for the limits, as its Advanced dialog runs it: ties
// at a lower limit that is on are moved up first (the replacement it offers),
// which deletes the models the old data had.
void AutomatedFit(CDataFullElement& e, const FitLimits& limits) {
    if (LowerLimitTied(limits, *e.m_pSample)) {
        const LowerLimitTies ties = CountLowerLimitTies(*e.m_pSample, limits.m_lowerLimit);
        double replacement = 0.0;
        ASSERT_TRUE(DefaultTieReplacement({limits.m_lowerLimit, false}, ties.nextValue, &replacement));
        ASSERT_TRUE(ResolveTies(e, ties, true, replacement));
    }
    const double lower = limits.LowerValue(), upper = limits.UpperValue();
    NullProgress none;
    ModelList fits;
    double smallestAD = 1e99;
    const std::vector<AutoFitPass> passes = AutomatedFitPasses(limits);
    FitCandidatePasses(passes, e.m_children, *e.m_pSample, none, fits, 2, lower, upper, &smallestAD);
    AdoptFits(e, fits, StoredLimits::Set, lower, upper);
}

void FitByRoad(CDataFullElement& e, Road road, const DataCase& c) {
    switch (road) {
    case Road::AutomatedNoLimits: {
        FitLimits none;
        none.m_bLowerKnown = none.m_bLowerGiven = 0;
        AutomatedFit(e, none);
        return;
    }
    case Road::AutomatedDefaultLimits:
        AutomatedFit(e, DefaultFitLimits(e.m_pSample->m_min));
        return;
    case Road::ModelClass: {
        ClassChoices choices;
        choices.nonNegative = choices.lowerEstimated = true;
        choices.bounded = choices.rangeEstimated = true;
        choices.unbounded = true;
        const uCSample& d = *e.m_pSample;
        ModelList fits;
        NullProgress none;
        double smallestAD = 1e99;
        for (const ClassPass& p :
             ClassFitPasses(choices, true, LowerZeroAllowed(d.m_min), ZeroOneAllowed(d.m_min, d.m_max))) {
            const int count = CountCandidateFamilies(p.kind, e.m_children, p.lower, p.upper);
            if (count > 0)
                FitCandidateFamilies(count, p.kind, e.m_children, d, none, fits, 0, kNoTailCheck, &smallestAD,
                                     p.lower, p.upper);
        }
        AdoptFits(e, fits, StoredLimits::Keep, 0.0, 1.0);
        return;
    }
    case Road::Typed: {
        std::unique_ptr<uCModel> beta = CreateModel(FamilyCode::Beta);
        const int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        const double v[kMaxParameters] = {c.typedLower, c.typedUpper, 2.0, 3.0};
        beta->SetParameters(st, v);
        // The entry takes only a model its data set allows.
        ASSERT_EQ(ModelDataRefusal(*beta, *e.m_pSample), "") << c.name;
        ASSERT_TRUE(AddModels(e, std::move(beta)).Ok());
        return;
    }
    }
}

ElementList Clone(const ElementList& list) {
    return LoadProject(StoreProject(list)).elements;
}

CDataFullElement& Data(const ElementList& list, size_t i) {
    return static_cast<CDataFullElement&>(*list[i]);
}

} // namespace

class BatchRoundTrip : public ::testing::TestWithParam<bool> {};

TEST_P(BatchRoundTrip, EveryProjectTheBatchLeavesOpensWhole) {
    EngineSettings precision = GetEngineSettings();
    precision.highPrecision = GetParam();
    const ScopedEngineSettings scoped(precision);
    const std::vector<DataCase> cases = DataCases();
    const Road roads[] = {Road::AutomatedNoLimits, Road::AutomatedDefaultLimits, Road::ModelClass,
                          Road::Typed};
    // One element per data set and road, fitted as the user would.
    ElementList fitted;
    std::vector<std::string> labels;
    for (const DataCase& c : cases)
        for (Road road : roads) {
            auto e = std::make_unique<CDataFullElement>();
            e->m_strName = std::string(c.name) + ", " + RoadName(road);
            ASSERT_TRUE(ReplaceDataSet(*e, c.values, e->m_strName, WholeNumbers::Real).Ok()) << c.name;
            FitByRoad(*e, road, c);
            ASSERT_FALSE(e->m_children.empty()) << e->m_strName;
            labels.push_back(e->m_strName);
            fitted.push_back(std::move(e));
        }
    // The fitted project itself opens whole.
    ASSERT_TRUE(LoadProject(StoreProject(fitted)).leftOut.empty());

    int removedInAll = 0;
    bool typedBetaGone = false;
    for (int removeTies : {1, 0})
        for (int overwrite : {0, 1}) {
            const std::string option = std::string(removeTies ? "remove ties" : "move ties") +
                                       (overwrite ? ", overwrite" : ", keep models");
            ElementList project = Clone(fitted);
            // The models before the run, by element, with their names then.
            std::vector<std::vector<std::pair<const uCModel*, std::string>>> before(project.size());
            for (size_t i = 0; i < project.size(); ++i)
                for (const auto& m : Data(project, i).m_children)
                    before[i].emplace_back(m.get(), m->DisplayName());
            BatchSettings s;
            s.m_bBatchRemoveTies = removeTies;
            s.m_bBatchOverwrite = overwrite;
            NullProgress none;
            std::vector<BatchModelRemoval> removed;
            ASSERT_EQ(PerformBatchAnalyses(project, s, none, {}, &removed), int(project.size())) << option;

            // Stored and loaded: every element and every model comes back.
            const std::vector<uint8_t> bytes = StoreProject(project);
            LoadedProject back;
            ASSERT_NO_THROW(back = LoadProject(bytes)) << option;
            ASSERT_EQ(back.elements.size(), project.size()) << option;
            for (const std::string& line : back.leftOut)
                ADD_FAILURE() << option << ": left out at open: " << line;
            for (size_t i = 0; i < project.size(); ++i)
                EXPECT_EQ(Data(back.elements, i).m_children.size(), Data(project, i).m_children.size())
                    << option << ", " << labels[i];
            EXPECT_EQ(StoreProject(back.elements), bytes) << option;

            // A model the run took away without Overwrite is one its note names.
            for (const BatchModelRemoval& r : removed) {
                ASSERT_GE(r.position, 1);
                ASSERT_LE(size_t(r.position), project.size());
                EXPECT_EQ(r.element, labels[size_t(r.position - 1)]);
                EXPECT_FALSE(r.reason.empty());
            }
            for (size_t i = 0; i < project.size() && !overwrite; ++i) {
                const auto& now = Data(project, i).m_children;
                for (const auto& [model, name] : before[i]) {
                    if (std::any_of(now.begin(), now.end(), [&](const auto& m) { return m.get() == model; }))
                        continue;
                    const bool named = std::any_of(removed.begin(), removed.end(), [&](const auto& r) {
                        return r.position == int(i) + 1 && r.model == name;
                    });
                    EXPECT_TRUE(named)
                        << option << ", " << labels[i] << ": " << name << " went without a note";
                }
            }
            removedInAll += int(removed.size());
            for (const BatchModelRemoval& r : removed) {
                if (r.element == labels.back() && !overwrite && r.model.find("Beta") != std::string::npos)
                    typedBetaGone = true;
            }
        }
    // The table reaches the fault it was made for: a model the run's data no
    // longer allow is removed, not left for the project to refuse on opening.
    // (The five zeros' Pearson VI, fitted in Normal precision, was once
    // refused once the ties were removed, for the share of its probability
    // within 1e-15 of its lower end; that share is now counted only where
    // this program cannot tell a value from the end, so the model stays, and
    // the project opening whole above shows it was right to.)
    EXPECT_TRUE(typedBetaGone);
    EXPECT_GT(removedInAll, 0);
}

INSTANTIATE_TEST_SUITE_P(Precision, BatchRoundTrip, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "High" : "Normal"; });

// The results name each model the run removed, under its element, in the
// window's table and as a line of the results file.
TEST(BatchRemovals, ResultsNameTheModelsRemoved) {
    ElementList project;
    auto e = std::make_unique<CDataFullElement>();
    e->m_strName = "Nano";
    const std::vector<double> values = kvtest::ZerosUnderATypedBeta();
    ASSERT_TRUE(ReplaceDataSet(*e, values, e->m_strName, WholeNumbers::Real).Ok());
    FitByRoad(*e, Road::Typed, {"typed", values, -0.5e-9, 6e-9});
    project.push_back(std::move(e));
    BatchSettings s;
    s.m_bBatchWriteFile = 1;
    NullProgress none;
    std::vector<BatchModelRemoval> told;
    ASSERT_EQ(PerformBatchAnalyses(project, s, none, {}, &told), 1);
    // The families the fits left out are told beside it (FamiliesLeftOutAreTold).
    std::vector<BatchModelRemoval> removed;
    std::copy_if(told.begin(), told.end(), std::back_inserter(removed),
                 [](const auto& r) { return !r.leftOut; });
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].position, 1);
    EXPECT_EQ(removed[0].model, "1 - Beta");
    EXPECT_EQ(removed[0].reason, "the parameters of a Beta model cause numerical difficulties");
    const BatchResults results = BuildBatchResults(project, s, 0, none, {}, removed);
    const std::string heading = "Model removed: 1 - Beta (the data set changed under it):";
    // Two rows, the model and why, whose texts run over the rest of the row;
    // an aligned copy keeps the columns of the other rows as narrow as their
    // own texts.
    int row = 0;
    for (int r = 1; r <= results.table.Rows(); ++r)
        if (results.table.Text(r, 2) == heading) row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(results.table.Text(row + 1, 2),
              "  the parameters of a Beta model cause numerical difficulties");
    for (int r : {row, row + 1})
        EXPECT_EQ(results.table.Cell(r, 2).colSpan, kBatchTableCols - 1);
    const std::string aligned = results.table.BlockTextAligned({1, 1, results.table.Rows(), kBatchTableCols});
    EXPECT_NE(aligned.find("\nData set:  Nano"), std::string::npos) << aligned;
    // Every line of the file has the nine fields; the removal follows its
    // element's line, "Removed" where an evaluation stands.
    ASSERT_EQ(results.lines.size(), 2u);
    for (const std::string& line : results.lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 8) << line;
    EXPECT_EQ(results.lines[1],
              "1;Nano;Beta;;;;;Removed;the parameters of a Beta model cause numerical difficulties\r\n");
    // A removal whose element is no longer at its place is not told there.
    std::vector<BatchModelRemoval> elsewhere = removed;
    elsewhere[0].element = "Another";
    const BatchResults other = BuildBatchResults(project, s, 0, none, {}, elsewhere);
    EXPECT_EQ(other.table.TabText().find("Model removed"), std::string::npos);
    EXPECT_EQ(other.lines.size(), 1u);
}

// The batch tells the families its fits left out, as the automated fitting
// does: under their element in the review and as lines of the results file,
// each named by its fit, none whose fit a model of the element stands for.
TEST(BatchRemovals, FarRoadsFamiliesLeftOutAreTold) {
    ElementList project;
    auto e = std::make_unique<CDataFullElement>();
    e->m_strName = "Tails";
    std::vector<double> values;
    for (int i = 0; i < 300; ++i)
        values.push_back(2.0 * std::pow(1.0 - (i + 0.5) / 300.0, -1.0 / 3.0)); // Pareto(2, 3) quantiles
    ASSERT_TRUE(ReplaceDataSet(*e, values, e->m_strName, WholeNumbers::Real).Ok());
    project.push_back(std::move(e));
    BatchSettings s;
    s.m_bBatchWriteFile = 1;
    NullProgress none;
    std::vector<BatchModelRemoval> told;
    ASSERT_EQ(PerformBatchAnalyses(project, s, none, {}, &told), 1);
    const auto& models = Data(project, 0).m_children;
    ASSERT_FALSE(models.empty());
    const auto pareto =
        std::find_if(told.begin(), told.end(), [](const auto& r) { return r.model == "Pareto"; });
    ASSERT_NE(pareto, told.end());
    EXPECT_TRUE(pareto->leftOut);
    EXPECT_EQ(pareto->reason, "A Pareto's lower end must lie above 0.");
    EXPECT_EQ(BatchRemovalText(*pareto), "Family left out: Pareto: A Pareto's lower end must lie above 0.");
    for (const BatchModelRemoval& r : told) {
        EXPECT_EQ(r.position, 1);
        for (const auto& m : models)
            EXPECT_NE(m->FitName(), r.model) << "left out and listed: " << r.model;
    }
    const BatchResults results = BuildBatchResults(project, s, 0, none, {}, told);
    EXPECT_NE(results.table.TabText().find("Family left out: Pareto:"), std::string::npos);
    EXPECT_NE(std::find(results.lines.begin(), results.lines.end(),
                        "1;Tails;Pareto;;;;;Left out;A Pareto's lower end must lie above 0.\r\n"),
              results.lines.end());
    EXPECT_EQ(results.lines.size(), 1 + told.size());
}

// Data near 1e6, which the batch fits at location 0 among its fits: the
// Pearson Type V and the gamma there need a shape near 3e10, beyond the 1e8
// their likelihood carries, and the review and the results file name that
// cause, not numerical difficulties.
TEST(BatchRemovals, SoundFitsAFamilyRefusedByItsCheckIsToldWithItsCause) {
    ElementList project;
    auto e = std::make_unique<CDataFullElement>();
    e->m_strName = "Million";
    std::vector<double> values;
    for (int i = 0; i < 200; ++i)
        values.push_back(1e6 + double(i % 20) - 9.5);
    ASSERT_TRUE(ReplaceDataSet(*e, values, e->m_strName, WholeNumbers::Real).Ok());
    project.push_back(std::move(e));
    BatchSettings s;
    s.m_bBatchWriteFile = 1;
    NullProgress none;
    std::vector<BatchModelRemoval> told;
    ASSERT_EQ(PerformBatchAnalyses(project, s, none, {}, &told), 1);
    const std::string cause = LoadString(kShapeBeyondDigitsReason);
    const BatchResults results = BuildBatchResults(project, s, 0, none, {}, told);
    for (const char* family : {"Pearson Type V", "Gamma"}) {
        SCOPED_TRACE(family);
        const auto r =
            std::find_if(told.begin(), told.end(), [&](const auto& x) { return x.model == family; });
        ASSERT_NE(r, told.end());
        EXPECT_TRUE(r->leftOut);
        EXPECT_EQ(r->reason, cause);
        EXPECT_EQ(BatchRemovalText(*r), "Family left out: " + std::string(family) + ": " + cause);
        EXPECT_NE(std::find(results.lines.begin(), results.lines.end(),
                            "1;Million;" + std::string(family) + ";;;;;Left out;" + cause + "\r\n"),
                  results.lines.end());
    }
    EXPECT_EQ(results.table.TabText().find("numerical difficulties"), std::string::npos);
}

// A reason breaks at its blanks into lines no longer than asked, the words
// in their order; a word longer than a line stands alone.
TEST(BatchRemovals, ReasonLinesRoadEleven) {
    struct Case {
        const char* text;
        size_t most;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"one two three four", 9, {"one two", "three", "four"}},
        {"one two three four", 13, {"one two three", "four"}},
        {"Rejected.  The fit", 12, {"Rejected.", "The fit"}},
        {"Rejected.  The fit", 40, {"Rejected.  The fit"}},
        {"a verylongwordindeed b", 5, {"a", "verylongwordindeed", "b"}},
        {"  leading and trailing  ", 12, {"leading and", "trailing"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatchWrappedLines(c.text, c.most), c.lines) << c.text;
}
