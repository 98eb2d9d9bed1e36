// The rules of the data-analysis window: activity codes and page requests of
// every command by mode and data kind, the registry's say, the menu-item and
// page-state tables, the status and evaluation texts, help topics and the
// deletion of models.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"

using namespace kv;
namespace A = Activity;

namespace {

// ---------------------------------------------------------------- activity table
struct CommandRow {
    int command;
    int page;
    // codes for Adv cont, Adv disc, Std cont, Std disc (0 = nothing happens)
    int advCont, advDisc, stdCont, stdDisc;
};

const CommandRow kCommands[] = {
    {32796, 0, 1, 1, 1, 1},         {32846, 0, 2, 2, 7, 7},         {32814, 0, 3, 3, 3, 3},
    {32844, 0, 4, 4, 8, 8},         {32845, 0, 5, 5, 5, 5},         {32848, 0, 6, 6, 6, 6},
    {32797, 1, 101, 105, 107, 105}, {32798, 1, 102, 102, 102, 102}, {32818, 1, 103, 106, 103, 106},
    {32819, 1, 104, 104, 104, 104}, {32842, 2, 202, 202, 202, 202}, {32821, 2, 203, 211, 208, 210},
    {32822, 2, 204, 204, 204, 204}, {32823, 2, 205, 213, 207, 209}, {32825, 2, 206, 212, 0, 0},
    {32892, 2, 214, 214, 214, 214}, {32827, 3, 301, 309, 306, 310}, {32828, 3, 302, 302, 302, 302},
    {32847, 3, 303, 303, 303, 303}, {32831, 3, 304, 313, 307, 311}, {32832, 3, 305, 308, 312, 308},
};

// Every (command, mode, kind): the code, the page request, and whether the
// registry would build a dialog (only the codes registered here).
class CommandActivity : public ::testing::TestWithParam<std::tuple<CommandRow, bool, bool>> {};

TEST_P(CommandActivity, CodePageAndDialog) {
    const auto& [row, adv, cont] = GetParam();
    const int expected = adv ? (cont ? row.advCont : row.advDisc) : (cont ? row.stdCont : row.stdDisc);
    const MenuActivity a = MenuCommandActivity(row.command, adv, cont);
    EXPECT_EQ(a.code, expected);
    EXPECT_EQ(a.page, expected ? row.page : -1);

    ActivityRegistry registry;
    EXPECT_FALSE(registry.Has(a.code));
    int built = 0;
    registry.Register(a.code, [&](const ActivityContext&) {
        ++built;
        return ActivityOutcome{1, 0};
    });
    ActivityOutcome out;
    EXPECT_EQ(registry.Run(a.code, {}, &out), expected != 0);
    EXPECT_EQ(built, expected != 0 ? 1 : 0);
    // A code of another dialog builds nothing.
    EXPECT_FALSE(registry.Run(a.code + 1000, {}, &out));
}

INSTANTIATE_TEST_SUITE_P(AllCommands, CommandActivity,
                         ::testing::Combine(::testing::ValuesIn(kCommands), ::testing::Bool(),
                                            ::testing::Bool()));

TEST(ActivityTable, EveryCodeOfTheTableIsSentByACommandOrButton) {
    const std::set<int> all = {1,   2,   3,   4,   5,   6,   7,   8,   101, 102, 103, 104, 105, 106,
                               107, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214,
                               215, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313};
    std::set<int> sent;
    for (bool adv : {false, true})
        for (bool cont : {false, true}) {
            for (int c : AnalysisCommands())
                if (int code = MenuCommandActivity(c, adv, cont).code) sent.insert(code);
            for (int b : ActivityButtons())
                if (int code = ButtonActivity(b, adv, cont)) sent.insert(code);
        }
    EXPECT_EQ(sent, all);
}

TEST(ActivityTable, ButtonsFollowTheirCommandsAndTheFewThatDiffer) {
    struct Row {
        int button, command;
    };
    const Row same[] = {{1237, 32796}, {1240, 32846}, {1239, 32814}, {1242, 32845}, {1243, 32848},
                        {1050, 32797}, {1051, 32798}, {1052, 32818}, {1063, 32819}, {1193, 32842},
                        {1003, 32822}, {1004, 32823}, {133, 32827},  {192, 32828},  {1358, 32847},
                        {1069, 32831}, {1068, 32832}};
    for (bool adv : {false, true})
        for (bool cont : {false, true})
            for (const Row& r : same)
                EXPECT_EQ(ButtonActivity(r.button, adv, cont), MenuCommandActivity(r.command, adv, cont).code)
                    << r.button << " adv " << adv << " cont " << cont;
    // Buttons that belong to one mode name their own dialog.
    EXPECT_EQ(ButtonActivity(1238, false, true), A::ADDITIONAL_SUMMARIES);
    EXPECT_EQ(ButtonActivity(1244, true, true), A::ASSESS_INDEPENDENCE);
    // The Advanced histogram comparisons: the button opens the dialog of
    // both forms for either kind, the menu the discrete dialog for discrete data.
    EXPECT_EQ(ButtonActivity(1002, true, true), A::HISTOGRAM_COMPARISONS);
    EXPECT_EQ(ButtonActivity(1002, true, false), A::HISTOGRAM_COMPARISONS);
    EXPECT_EQ(MenuCommandActivity(32821, true, false).code, A::HISTOGRAM_COMPARISONS_DISCRETE);
    // The probability plots: the menu opens the full dialog for either kind,
    // the button the discrete one for discrete data.
    for (bool cont : {false, true})
        EXPECT_EQ(MenuCommandActivity(32892, true, cont).code, A::PROBABILITY_PLOTS);
    EXPECT_EQ(ButtonActivity(1017, true, true), A::PROBABILITY_PLOTS);
    EXPECT_EQ(ButtonActivity(1017, true, false), A::PROBABILITY_PLOTS_DISCRETE);
    EXPECT_EQ(ButtonActivity(1016, false, true), A::GRAPHICAL_COMPARISONS);
    EXPECT_EQ(ButtonActivity(1005, true, false), A::ADDITIONAL_COMPARISONS_DISCRETE);
    EXPECT_EQ(ButtonActivity(1010, true, true), A::None);
}

TEST(ActivityTable, RefreshAfterEachDialog) {
    using V = std::vector<int>;
    const ActivityOutcome none{}, fitted{1, 1};
    EXPECT_EQ(RefreshAfterActivity(1, none), (V{2, 3}));
    EXPECT_EQ(RefreshAfterActivity(5, none), (V{3, 2}));
    EXPECT_EQ(RefreshAfterActivity(6, none), (V{3, 2}));
    for (int code : {102, 103, 104, 106})
        EXPECT_EQ(RefreshAfterActivity(code, none), (V{3}));
    // A fit's models reach the views through the ranking's own notice: the
    // dispatcher only turns to their page.
    for (int code : {101, 105, 107}) {
        EXPECT_EQ(RefreshAfterActivity(code, none), V{}) << "a cancelled fit leaves the page";
        EXPECT_EQ(RefreshAfterActivity(code, fitted), (V{1}));
    }
    for (int code : {2, 3, 4, 7, 8, 202, 203, 214, 301, 313})
        EXPECT_EQ(RefreshAfterActivity(code, fitted), V{});
}

// ---------------------------------------------------------------- menu items
TEST(MenuItems, EnablingAndTextsByDataModelsKindAndMode) {
    struct Row {
        int id;
        // needs: data, models, continuous, advanced
        bool d, m, c, a;
    };
    const Row rows[] = {
        {32811, 0, 0, 0, 0}, {32817, 0, 0, 0, 0}, {32820, 0, 0, 0, 0}, {32826, 0, 0, 0, 0},
        {32796, 0, 0, 0, 0}, {32849, 0, 0, 0, 0}, {32850, 0, 0, 0, 0}, {32851, 0, 0, 0, 0},
        {32852, 0, 0, 0, 0}, {32797, 1, 0, 0, 0}, {32814, 1, 0, 0, 0}, {32818, 1, 0, 0, 0},
        {32831, 1, 0, 0, 0}, {32832, 1, 0, 0, 0}, {32846, 1, 0, 0, 0}, {32848, 1, 0, 0, 0},
        {32844, 1, 0, 0, 0}, {32845, 1, 0, 0, 1}, {32798, 1, 0, 1, 1}, {32819, 0, 1, 0, 0},
        {32823, 0, 1, 0, 0}, {32827, 0, 1, 0, 0}, {32828, 0, 1, 0, 0}, {32842, 0, 1, 0, 0},
        {32821, 0, 1, 0, 0}, {32822, 0, 1, 0, 1}, {32825, 0, 1, 0, 1}, {32847, 0, 1, 0, 1},
        {32892, 0, 1, 0, 1},
    };
    for (const Row& r : rows)
        for (int bits = 0; bits < 16; ++bits) {
            AnalysisState s;
            s.hasData = bits & 1;
            s.hasModels = s.hasData && (bits & 2);
            s.continuous = bits & 4;
            s.advanced = bits & 8;
            const bool want = (!r.d || s.hasData) && (!r.m || s.hasModels) && (!r.c || s.continuous) &&
                              (!r.a || s.advanced);
            const MenuItemRule rule = MenuItemUpdate(r.id, s);
            EXPECT_TRUE(rule.handled) << r.id;
            EXPECT_EQ(rule.enabled, want) << r.id << " state " << bits;
        }
    AnalysisState adv{true, true, true, true}, std{false, true, true, true};
    EXPECT_STREQ(MenuItemUpdate(32844, adv).text, "Additional Data Summaries ...");
    EXPECT_STREQ(MenuItemUpdate(32844, std).text, "Assess Independence ...");
    EXPECT_STREQ(MenuItemUpdate(32821, adv).text, "Histogram Comparisons ...");
    EXPECT_STREQ(MenuItemUpdate(32821, std).text, "Graphical Comparisons ...");
    EXPECT_FALSE(MenuItemUpdate(32884, adv).handled);
}

// ---------------------------------------------------------------- pages
std::string Shown(int page, const AnalysisState& s) {
    std::string out;
    for (const ControlRule& c : PageControls(page, s))
        out += std::to_string(c.id) + (c.enabled ? "+" : "-") + " ";
    return out;
}

TEST(PageState, ControlsShownAndEnabledByPageModeAndState) {
    const AnalysisState empty{false, false, false, false};
    const AnalysisState dataStd{false, true, true, false};
    const AnalysisState modelsAdv{true, true, true, true};
    const AnalysisState discAdv{true, false, true, true};
    struct Row {
        int page;
        AnalysisState s;
        const char* shown;
    };
    const Row rows[] = {
        {0, empty, "1008+ 1009+ 1237+ 1243- 1240- 1239- 1244- 1241+ 1236+ 1245+ "},
        {0, dataStd, "1008+ 1009+ 1237+ 1243+ 1240+ 1239+ 1244+ 1241+ 1236+ 1245+ "},
        {0, modelsAdv, "1008+ 1009+ 1237+ 1243+ 1240+ 1239+ 1238+ 1242+ 1241+ 1236+ 1246+ "},
        {1, empty, "1048+ 1049+ 1050- 1063- 1052- 1054+ 1055+ "},
        {1, dataStd, "1048+ 1049+ 1050+ 1063- 1052+ 1054+ 1055+ "},
        {1, modelsAdv, "1048+ 1049+ 1050+ 1051+ 1063+ 1052+ 1054+ 1055+ "},
        {1, discAdv, "1048+ 1049+ 1050+ 1063+ 1052+ 1054+ 1055+ "},
        {2, dataStd, "1060+ 1000+ 1061+ 1062+ 1001+ 1015+ 1193- 1016- 1004- 2713+ 1006+ "},
        {2, modelsAdv,
         "1060+ 1000+ 1061+ 1062+ 1001+ 1015+ 1193+ 1002+ 1003+ 1004+ 1005+ 1017+ 2713+ 1006+ "},
        {3, empty, "1064+ 120+ 1065+ 1070+ 191+ 193+ 133- 192- 1069- 1068- 1066+ 1067+ 200+ "},
        {3, modelsAdv, "1064+ 120+ 1065+ 1070+ 191+ 193+ 133+ 192+ 1358+ 1069+ 1068+ 1066+ 1067+ 200+ "},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Shown(r.page, r.s), r.shown) << "page " << r.page;
    // Every control shown belongs to its page, so hiding the page hides it.
    for (int page = 0; page < 4; ++page)
        for (const AnalysisState& s : {empty, dataStd, modelsAdv, discAdv})
            for (const ControlRule& c : PageControls(page, s)) {
                const auto members = PageMembers(page);
                EXPECT_NE(std::find(members.begin(), members.end(), c.id), members.end()) << c.id;
            }
}

TEST(PageState, PlacesThatDependOnModeAndKind) {
    auto at = [](int id, const AnalysisState& s) {
        LayoutRect r;
        EXPECT_TRUE(ControlRect(id, s, &r)) << id;
        return std::make_tuple(r.left, r.top, r.width, r.height);
    };
    const AnalysisState std{false, true, true, true}, adv{true, true, true, true},
        advDisc{true, false, true, true};
    EXPECT_EQ(at(1004, adv), std::make_tuple(220, 84, 100, 14));
    EXPECT_EQ(at(1004, std), std::make_tuple(220, 46, 100, 14));
    EXPECT_EQ(at(1193, adv), std::make_tuple(220, 135, 100, 14));
    EXPECT_EQ(at(1193, std), std::make_tuple(220, 76, 100, 14));
    EXPECT_EQ(at(1063, adv), std::make_tuple(220, 93, 100, 14));
    EXPECT_EQ(at(1063, advDisc), std::make_tuple(220, 75, 100, 14)) << "takes the class fit's place";
    EXPECT_EQ(at(1236, adv), std::make_tuple(70, 15, 255, 140));
    EXPECT_EQ(at(1236, std), std::make_tuple(70, 15, 255, 120));
    for (int page = 0; page < 4; ++page)
        for (int id : PageMembers(page))
            EXPECT_TRUE(ControlRect(id, adv, nullptr)) << id;
}

// ---------------------------------------------------------------- texts
TEST(StatusText, OneHundredTwentyIntegers) {
    // 120 integers from 3 to 17 with mean 9.5: 3..16 eight times each (sum
    // 1064) and eight more summing 76.
    std::vector<double> x;
    for (int v = 3; v <= 16; ++v)
        for (int k = 0; k < 8; ++k)
            x.push_back(v);
    for (double v : {17.0, 17.0, 3.0, 3.0, 9.0, 9.0, 9.0, 9.0})
        x.push_back(v);
    ASSERT_EQ(x.size(), 120u);
    uCSample s(x.data(), 120);
    s.m_strName = "c:\\data\\counts.txt";
    ASSERT_EQ(s.m_min, 3.0);
    ASSERT_EQ(s.m_max, 17.0);
    ASSERT_DOUBLE_EQ(s.m_mean, 9.5);
    ASSERT_TRUE(s.m_bIntegerValued);
    bool cont = true;
    EXPECT_EQ(DataStatusText(&s, &cont), "120 integer values\r\n"
                                         "Minimum value \t3\r\n"
                                         "Maximum value \t17\r\n"
                                         "Mean value \t9.5\r\n"
                                         "\r\n"
                                         "Source file name \tc:\\data\\counts.txt");
    EXPECT_FALSE(cont);
}

TEST(StatusText, RealWholeExtremesShowThreeDecimalsAndNoData) {
    const double x[] = {2.0, 2.25, 3.5, 4.0};
    uCSample s(x, 4);
    s.m_strName = "r";
    bool cont = false;
    EXPECT_EQ(DataStatusText(&s, &cont), "4 real values\r\nMinimum value \t2.000\r\nMaximum value \t4.000\r\n"
                                         "Mean value \t2.9375\r\n\r\nSource file name \tr");
    EXPECT_TRUE(cont);
    // Integer data the user treats as real are shown as real.
    const double k[] = {1, 2, 3};
    uCSample forced(k, 3);
    forced.m_bContinuous = 1;
    EXPECT_NE(DataStatusText(&forced, &cont).find("3 real values"), std::string::npos);
    // The text only reads the data set: the integer flag is the user's.
    EXPECT_EQ(forced.m_bIntegerValued, 1);
    EXPECT_EQ(DataStatusText(nullptr, &cont), "No data set is defined.");
}

// Values of a million and more keep the digits that tell them apart: written
// in full and grouped, never cut to an exponent of five significant digits
// (a minimum of 1,234,567.25 read "1.2346e6", a mean of 537,870,750 "5.3787e8").
TEST(StatusText, LargeValuesKeepTheirDigits) {
    struct Case {
        std::vector<double> x;
        bool continuous;
        const char* expected;
    };
    const Case cases[] = {
        {{1234567.25, 2345678.5, 3456789.75},
         false,
         "3 real values\r\nMinimum value \t1,234,567.25\r\nMaximum value \t3,456,789.75\r\n"
         "Mean value \t2,345,678.5\r\n\r\nSource file name \tlarge"},
        // Whole extremes of real data with three decimals, as below a million.
        {{2000000.0, 2500000.5, 3000000.0},
         false,
         "3 real values\r\nMinimum value \t2,000,000.000\r\nMaximum value \t3,000,000.000\r\n"
         "Mean value \t2,500,000.16666667\r\n\r\nSource file name \tlarge"},
        {{999999, 1000000, 2000001, 2147483000},
         false,
         "4 integer values\r\nMinimum value \t999,999\r\nMaximum value \t2,147,483,000\r\n"
         "Mean value \t537,870,750\r\n\r\nSource file name \tlarge"},
        // Negative values, and values past where a double holds every unit
        // (in the exponent form, with the digits that read back as them).
        {{-2500000.25, -1500000.5},
         false,
         "2 real values\r\nMinimum value \t-2,500,000.25\r\nMaximum value \t-1,500,000.5\r\n"
         "Mean value \t-2,000,000.375\r\n\r\nSource file name \tlarge"},
        {{1.234567891e15, 2.5e16},
         false,
         "2 real values\r\nMinimum value \t1.234567891e15\r\nMaximum value \t2.5e16\r\n"
         "Mean value \t1.31172839455e16\r\n\r\nSource file name \tlarge"},
        // The same whole numbers treated as real.
        {{999999, 1000000, 2000001, 2147483000},
         true,
         "4 real values\r\nMinimum value \t999,999.000\r\nMaximum value \t2,147,483,000.000\r\n"
         "Mean value \t537,870,750\r\n\r\nSource file name \tlarge"},
    };
    for (const Case& c : cases) {
        uCSample s(c.x.data(), static_cast<int>(c.x.size()));
        s.m_strName = "large";
        if (c.continuous) s.m_bContinuous = 1;
        bool cont = false;
        EXPECT_EQ(DataStatusText(&s, &cont), c.expected);
    }
}

// The extremes are data values: at a billion and at a billionth they keep
// every digit that reads back as them (999,411,114.348 read 999,411,114).
TEST(StatusText, LargeMagnitudesExtremesKeepEveryDigit) {
    struct Case {
        std::vector<double> x;
        const char* expected;
    };
    const Case cases[] = {
        {{999411114.348, 999854432.0, 999600000.5},
         "3 real values\r\nMinimum value \t999,411,114.348\r\nMaximum value \t999,854,432.000\r\n"
         "Mean value \t999,621,848.949333\r\n\r\nSource file name \tlarge"},
        {{1.00000012e-9, 9.9999996e-10},
         "2 real values\r\nMinimum value \t9.9999996e-10\r\nMaximum value \t1.00000012e-9\r\n"
         "Mean value \t1.00000004e-9\r\n\r\nSource file name \tlarge"},
    };
    for (const Case& c : cases) {
        uCSample s(c.x.data(), static_cast<int>(c.x.size()));
        s.m_strName = "large";
        bool cont = false;
        EXPECT_EQ(DataStatusText(&s, &cont), c.expected);
    }
}

// The mean is a computed value: the status text writes the digits it holds,
// as the data summary does, not the fewest within 1e-8 (the mean
// 1,000,000,000.33653 read 1,000,000,000), and no run of 9s from rounding.
// Means as fractions (Python's fractions.Fraction), to 15 digits with mpmath.
TEST(ShownDigitsStatusText, MeanWithTheDigitsItHolds) {
    struct Case {
        std::vector<double> x;
        const char* mean;
    };
    const Case cases[] = {
        {{1e9, 1000000000.67306}, "1,000,000,000.33653"},
        {{999411114.348, 999854432.0, 999600000.5}, "999,621,848.949333"},
        {{0.1, 0.2, 0.3}, "0.2"}, // (0.1 + 0.2 + 0.3) / 3 = 0.20000000000000004
        {{1.00000012e-9, 9.9999996e-10}, "1.00000004e-9"},
    };
    for (const Case& c : cases) {
        uCSample s(c.x.data(), static_cast<int>(c.x.size()));
        const std::string text = DataStatusText(&s, nullptr);
        EXPECT_NE(text.find(std::string("Mean value \t") + c.mean + "\r\n"), std::string::npos) << text;
    }
}

// Beyond 1e-99 too the extremes keep their digits (the smallest value
// 3.5e-249 read "0.000").
TEST(ShownDigitsStatusText, TinyExtremesKeepTheirDigits) {
    const std::vector<double> x = {3.5e-249, 1.25e-120, 2.0, -4.5e-200};
    uCSample s(x.data(), static_cast<int>(x.size()));
    const std::string text = DataStatusText(&s, nullptr);
    EXPECT_NE(text.find("Minimum value \t-4.5e-200\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Maximum value \t2.000\r\n"), std::string::npos) << text;
    const std::vector<double> y = {3.5e-249, 1.25e-120, 7.5e-101};
    uCSample t(y.data(), static_cast<int>(y.size()));
    const std::string tiny = DataStatusText(&t, nullptr);
    EXPECT_NE(tiny.find("Minimum value \t3.5e-249\r\n"), std::string::npos) << tiny;
    EXPECT_NE(tiny.find("Maximum value \t7.5e-101\r\n"), std::string::npos) << tiny;
}

TEST(Evaluation, BoxesByEvaluationText) {
    EXPECT_EQ(EvaluationTexts(false, "Evaluation:  Good").evaluation, "");
    const auto good = EvaluationTexts(true, "Evaluation:  Good");
    EXPECT_EQ(good.evaluation, "Good");
    EXPECT_EQ(
        good.suggestion,
        "Additional evaluations using Comparisons Tab may be informative. See Help for more information.");
    EXPECT_EQ(EvaluationTexts(true, "Evaluation:  Indeterminate").suggestion,
              "Additional evaluations using Comparisons Tab are strongly recommended. See Help for more "
              "information.");
    EXPECT_EQ(EvaluationTexts(true, "Evaluation:  Bad").suggestion,
              "Use an empirical distribution. See Help for more information.");
    const auto other = EvaluationTexts(true, "You must first rank");
    EXPECT_EQ(other.evaluation, "You must first rank");
    EXPECT_EQ(other.suggestion, "");
}

TEST(Help, TopicsByKindModeAndPage) {
    const int want[4][4] = {{3000, 3100, 3200, 3300},
                            {3029, 3110, 3231, 3320},
                            {3000, 3114, 3241, 3326},
                            {3029, 3115, 3242, 3320}};
    for (int row = 0; row < 4; ++row)
        for (int page = 0; page < 4; ++page)
            EXPECT_EQ(ContextHelpTopic(row < 2, row % 2 == 0, page), want[row][page]);
}

} // namespace

namespace {

TEST(PageState, LayoutTextsAreFourWholeNumbers) {
    LayoutRect r;
    EXPECT_TRUE(ParseLayoutNumbers("080 045 130 075", &r));
    EXPECT_EQ(std::make_tuple(r.left, r.top, r.width, r.height), std::make_tuple(80, 45, 130, 75));
    for (const char* bad : {"", "080 045 130", "a b c d", "080 -45 130 075", "080 045 130 99999"})
        EXPECT_FALSE(ParseLayoutNumbers(bad, &r)) << bad;
    EXPECT_FALSE(ControlRect(DataCtl::Tab, AnalysisState{}, &r)) << "the tab control has its fixed place";
}

} // namespace

namespace {

// The tables the rules read: each command, button and form control has one
// row, and a dialog reached from several rows refreshes the same way from all.
TEST(RuleTables, OneRowPerCommandButtonAndControl) {
    std::set<int> commands, buttons, controls;
    std::map<int, Refresh> refreshOf;
    for (const AnalysisCommandRow& r : AnalysisCommandTable()) {
        if (r.command) {
            EXPECT_TRUE(commands.insert(r.command).second) << r.command;
        }
        if (r.button) {
            EXPECT_TRUE(buttons.insert(r.button).second) << r.button;
        }
        EXPECT_TRUE(r.command || r.button);
        for (int code : r.codes) {
            if (code == A::None) continue;
            EXPECT_GE(r.page, DataPage::Data) << code;
            const auto [it, fresh] = refreshOf.emplace(code, r.refresh);
            EXPECT_TRUE(fresh || it->second == r.refresh) << code;
        }
        // Mode texts come in pairs.
        EXPECT_EQ(r.advancedText == nullptr, r.standardText == nullptr) << r.command;
    }
    for (const FormControlRow& c : FormControlTable()) {
        EXPECT_TRUE(controls.insert(c.id).second) << c.id;
        EXPECT_GE(c.page, DataPage::Data);
        EXPECT_LT(c.page, DataPage::Count);
        EXPECT_NE(c.place.value, 0) << c.id;
        EXPECT_EQ(c.placeWhen == FormControlRow::When::Always, c.otherPlace.value == 0) << c.id;
    }
    // Every activity button stands on the form.
    for (int b : ActivityButtons())
        EXPECT_TRUE(controls.count(b)) << b;
}

} // namespace
