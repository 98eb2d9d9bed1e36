// The rules of the batch dialogs: the analysis options' OK check and start,
// the advanced options' save rule, and the limits dialog's radio machine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/BatchDialogRules.h"

using namespace kv;

TEST(AnalysisOptionsRules, OkCheckAndStart) {
    struct Case {
        bool show;
        int package;
        int message;
    } cases[] = {{false, -1, 0}, {false, 3, 0}, {true, -1, 50310}, {true, 0, 0}, {true, 18, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AnalysisOptionsOkMessage(c.show, c.package), c.message);

    BatchSettings s;
    s.m_nBatchMomentRequirement = 0;
    s.m_nBatchRangeMatching = 3;
    StartAnalysisOptions(s);
    EXPECT_EQ(s.m_nBatchMomentRequirement, 2);
    EXPECT_EQ(s.m_nBatchRangeMatching, 0);

    const int counts[][2] = {{1, 0}, {3, 2}, {5, 4}, {0, 0}, {9, 4}};
    for (const auto& c : counts)
        EXPECT_EQ(ModelsShownIndex(c[0]), c[1]);
    const int indices[][2] = {{0, 1}, {4, 5}, {-1, 1}, {7, 5}};
    for (const auto& c : indices)
        EXPECT_EQ(ModelsShownFromIndex(c[0]), c[1]);
}

TEST(AdvancedOptionsRules, RadioAndSave) {
    const int radios[][2] = {{0, 0}, {1, 1}, {2, 2}, {-1, 2}, {5, 2}};
    for (const auto& r : radios)
        EXPECT_EQ(MomentRequirementFromRadio(r[0]), r[1]);
    struct Case {
        AdvancedRequirements current, saved;
        bool enabled;
    } cases[] = {
        {{2, 0}, {2, 0}, false}, {{1, 0}, {2, 0}, true}, {{2, 4}, {2, 0}, true}, {{0, 3}, {0, 3}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(AdvancedSaveEnabled(c.current, c.saved), c.enabled);
}

namespace {

// The visible state of the limits dialog as one line of a table.
struct LimitsView {
    SelectLimitsState::MinChoice min;
    SelectLimitsState::MaxChoice max;
    int minGrid, maxGrid, maxRadio, lowerInForce, upperInForce;
    bool operator==(const LimitsView&) const = default;
};
LimitsView View(const SelectLimitsState& s) {
    return {s.minChoice,       s.maxChoice,    s.minGridShown, s.maxGridShown,
            s.maxRadioEnabled, s.lowerInForce, s.upperInForce};
}

enum Step { Init, KnownMin, NoMin, KnownMax, NoMax, EnterMin, EnterMax };

void Play(SelectLimitsState& s, Step step) {
    switch (step) {
    case Init:
        s.Init();
        break;
    case KnownMin:
        s.ChooseKnownMinimum();
        break;
    case NoMin:
        s.ChooseNoMinimum();
        break;
    case KnownMax:
        s.ChooseKnownMaximum();
        break;
    case NoMax:
        s.ChooseNoMaximum();
        break;
    case EnterMin:
        s.EnterMinimum(2.5);
        break;
    case EnterMax:
        s.EnterMaximum(40.0);
        break;
    }
}

} // namespace

TEST(SelectLimitsRules, Machine) {
    using S = SelectLimitsState;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        LimitsView view;
        bool accepted;
        int limitsSet;
    } cases[] = {
        // A new dialog starts with the known-minimum choice and no maximum;
        // OK needs the minimum's value (37000).
        {"new", {Init}, {S::KnownMinimum, S::NoMaximum, 1, 0, 1, 1, 0}, false, 0},
        {"minimum entered", {Init, EnterMin}, {S::KnownMinimum, S::NoMaximum, 1, 0, 1, 1, 0}, true, 1},
        {"no minimum", {Init, NoMin}, {S::NoMinimum, S::NoMaximum, 0, 0, 0, 1, 0}, true, 0},
        {"known maximum unanswered",
         {Init, EnterMin, KnownMax},
         {S::KnownMinimum, S::KnownMaximum, 1, 1, 1, 1, 1},
         false,
         0},
        {"both limits",
         {Init, EnterMin, KnownMax, EnterMax},
         {S::KnownMinimum, S::KnownMaximum, 1, 1, 1, 1, 1},
         true,
         1},
        // No minimum takes the known maximum away.
        {"no minimum after a maximum",
         {Init, EnterMin, KnownMax, EnterMax, NoMin},
         {S::NoMinimum, S::NoMaximum, 0, 0, 0, 1, 0},
         true,
         0},
        {"maximum withdrawn",
         {Init, EnterMin, KnownMax, EnterMax, NoMax},
         {S::KnownMinimum, S::NoMaximum, 1, 0, 1, 1, 0},
         true,
         1},
        // A second run of a dialog whose limits were known: its minimum flag
        // runs the no-minimum handler, and the given maximum checks its radio
        // and shows its grid again (though not in force).
        {"second run",
         {Init, EnterMin, KnownMax, EnterMax, Init},
         {S::NoMinimum, S::KnownMaximum, 0, 1, 0, 1, 0},
         true,
         0},
    };
    for (const Case& c : cases) {
        SelectLimitsState s;
        for (Step st : c.steps)
            Play(s, st);
        EXPECT_EQ(View(s), c.view) << c.what;
        EXPECT_EQ(s.Accept(), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_EQ(s.limitsSet, c.limitsSet) << c.what;
        }
    }
}

TEST(SelectLimitsRules, ValuesAndResets) {
    SelectLimitsState s;
    EXPECT_EQ(s.knownMax, 1.1e99);
    s.Init();
    s.EnterMinimum(-3.0);
    s.ChooseKnownMaximum();
    s.EnterMaximum(12.0);
    EXPECT_EQ(s.knownMin, -3.0);
    EXPECT_EQ(s.knownMax, 12.0);
    EXPECT_EQ(s.maxGiven, 1);
    s.ChooseNoMaximum();
    EXPECT_EQ(s.maxGiven, 0);
    s.Init(); // no maximum given: the known maximum goes back to none
    EXPECT_EQ(s.knownMax, 1.1e99);
}

// The file selection of batch data entry: the folder once and every name,
// each ended by a null, and a closing null; more than 260 characters are
// refused.
TEST(DataEntryRules, SelectionLimit) {
    using Paths = std::vector<std::string>;
    EXPECT_EQ(BatchSelectionChars(Paths{}), 0u);
    EXPECT_EQ(BatchSelectionChars(Paths{"/d/a.kvd"}), 10u);              // 8 + null + closing null
    EXPECT_EQ(BatchSelectionChars(Paths{"/d/a.kvd", "/d/bb.kvd"}), 17u); // "/d" 3, "a.kvd" 6, "bb.kvd" 7, 1
    EXPECT_EQ(BatchSelectionChars(Paths{"/d/a.kvd", "/e/b.kvd"}), 20u);  // no shared folder: whole paths
    // One path of 258 characters fits exactly; 259 do not.
    EXPECT_FALSE(BatchSelectionTooLong(Paths{"/" + std::string(257, 'x')}));
    EXPECT_TRUE(BatchSelectionTooLong(Paths{"/" + std::string(258, 'x')}));
    // Twenty names of 12 characters in a folder of 18: 19 + 20 * 13 + 1 = 280.
    Paths many;
    for (int i = 0; i < 20; ++i)
        many.push_back("/home/user/dataset/" + std::string("set") + char('a' + i) + "0000.kvd");
    EXPECT_EQ(BatchSelectionChars(many), 280u);
    EXPECT_TRUE(BatchSelectionTooLong(many));
    many.resize(18); // 19 + 18 * 13 + 1 = 254
    EXPECT_FALSE(BatchSelectionTooLong(many));
    EXPECT_EQ(kBatchSelectionTooLongMessage.value, 1044);
}
