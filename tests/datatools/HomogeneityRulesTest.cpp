// The homogeneity-tests dialog's rules: the histogram grid over all chosen
// data sets, the count text, and which option controls each press of a task
// or option radio shows and checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "core/Sample.h"
#include "datatools/HomogeneityRules.h"

using namespace kv;
namespace H = kv::HomogeneityId;

// The expected values need both sets: the minimum -2.5 comes from the second, the maximum 12 from
// the first, and the count is 4 + 2 = 6. Neither array is sorted with its extremes at the ends, so
// a range read from first and last values would fail.
TEST(UnionHistogram, RangeAndCountOverTheChosenSets) {
    const std::vector<double> a{3, 9, 4, 12}, b{-2.5, 7};
    const uCSample sa(a.data(), int(a.size())), sb(b.data(), int(b.size()));
    // The null entry stands between two real sets on purpose: it has to be skipped without ending
    // the scan, or the -2.5 and two of the six observations would be lost.
    const uCSample* sets[] = {&sa, nullptr, &sb};
    const UnionRange u = UnionOfDataSets(sets);
    EXPECT_EQ(u.min, -2.5);
    EXPECT_EQ(u.max, 12.0);
    EXPECT_EQ(u.count, 6);
}

// b = min(40, floor(2 N^0.4 + 0.5)): 20 observations give 7 intervals,
// 10,000 give 80 capped at 40; first and width are nice values inside
// their 5 % margins.
TEST(UnionHistogram, DefaultsGrowWithTheCountUpTo40) {
    struct Case {
        UnionRange range;
        // The formula's count, not raised to the 8 that the entries require below: 12 observations
        // give floor(2 x 2.70 + 0.5) = 5.
        int bins;
        double first, width;
        int intervals;
    };
    // Here d is 5 % of the range, (20 - 1) x 0.05 = 0.95 in the first case. The width's limits
    // start from the chosen first value, not from the minimum, so first has to be settled before
    // the width: in the third case (16.47 - 10.3) / 5 = 1.234 is the lower limit, and 1.24 lies
    // just above it.
    const Case cases[] = {
        // d = 0.95: first in [0.05, 1]; width in (19/7, 19.95/7] = (2.714, 2.85]
        {{1.0, 20.0, 20}, 7, 1.0, 2.8, 7},
        // d = 499.95: width in (249.975, 262.48]
        {{1.0, 10000.0, 10000}, 40, 1.0, 250.0, 40},
        // d = 0.3075: first in [10.0125, 10.32], width in ((16.47 - 10.3) / 5, (6.4775 / 5)]
        {{10.32, 16.47, 12}, 5, 10.3, 1.24, 5},
    };
    for (const Case& c : cases) {
        // The second argument is the current data set's largest observation, which limits the
        // entry for first in the next test. The grids expected here are worked out from the range
        // alone, so one value serves all three cases.
        const UnionHistogram h = UnionHistogramDefaults(c.range, 15.0);
        EXPECT_EQ(h.bins, c.bins);
        EXPECT_DOUBLE_EQ(h.grid.first, c.first);
        EXPECT_DOUBLE_EQ(h.grid.width, c.width);
        EXPECT_EQ(h.grid.intervals, c.intervals);
        // The grid covers every observation.
        EXPECT_LE(h.grid.first, c.range.min);
        // The rounded width must still reach the maximum: 1 + 7 x 2.8 = 20.6 for 20, 1 + 40 x 250
        // = 10,001 for 10,000, and 10.3 + 5 x 1.24 = 16.5 for 16.47.
        EXPECT_GE(h.grid.first + h.grid.intervals * h.grid.width, c.range.max);
    }
}

// The entries the grid allows: first below the current data set's largest
// observation, width up to the combined range, 8 to 100 intervals.
TEST(UnionHistogram, BoundsOfTheEntries) {
    // The current set's largest observation, 9.5, differs from the combined maximum, 16, so the
    // test can tell which of them limits which entry: first stops short of 9.5 itself, while the
    // width may equal the whole range, 16 - (-4) = 20.
    const UnionHistogram h = UnionHistogramDefaults({-4.0, 16.0, 30}, 9.5);
    EXPECT_EQ(h.bounds.firstLower, -1.1e99);
    EXPECT_EQ(h.bounds.firstUpper, 9.5);
    EXPECT_EQ(h.bounds.firstUpperStrict, 1);
    EXPECT_EQ(h.bounds.widthLower, 0.0);
    EXPECT_EQ(h.bounds.widthLowerStrict, 1);
    EXPECT_EQ(h.bounds.widthUpper, 20.0);
    EXPECT_EQ(h.bounds.widthUpperStrict, 0);
    EXPECT_EQ(h.bounds.minIntervals, 8);
    EXPECT_EQ(h.bounds.maxIntervals, 100);
}

// The noun follows the number selected, not the total, so 1 of 3 stays singular. The spaces at
// both ends belong to the text, and a total of four digits gets a thousands separator.
TEST(HomogeneityCount, Texts) {
    EXPECT_EQ(HomogeneityCountText(1, 1), " 1 data set of 1 selected ");
    EXPECT_EQ(HomogeneityCountText(1, 3), " 1 data set of 3 selected ");
    EXPECT_EQ(HomogeneityCountText(2, 3), " 2 data sets of 3 selected ");
    EXPECT_EQ(HomogeneityCountText(12, 1234), " 12 data sets of 1,234 selected ");
}

// ---------------------------------------------------------------- controls

namespace {

// Asks the state about the ids in kHomogeneityOptionIds and no others, so a control missing from
// that list would go unnoticed here. Returning a set makes the comparison independent of the
// list's order.
std::set<int> ShownIds(const HomogeneityState& s) {
    std::set<int> out;
    for (int id : kHomogeneityOptionIds)
        if (s.Shown(id)) out.insert(id);
    return out;
}

// Does not ask whether a control is shown, so a choice left checked in a hidden group is reported
// too.
std::set<int> CheckedIds(const HomogeneityState& s) {
    std::set<int> out;
    for (int id : kHomogeneityOptionIds)
        if (s.Checked(id)) out.insert(id);
    return out;
}

} // namespace

// Each case replays its presses from the initial state and then compares the task, the visible
// controls and, where given, the checked ones.
TEST(HomogeneityControls, EveryTaskAndOption) {
    const std::set<int> histogram{
        H::HistogramGroup,  H::FrequencyComparison, H::FrequencyPlot, H::FrequencyTable,
        H::FrequencyErrors, H::ConfigurationGroup,  H::Grid};
    // Shares the group, the two upper choices, the configuration and the grid with the set above;
    // only the plot and table radios underneath are exchanged.
    const std::set<int> errors{
        H::HistogramGroup,    H::FrequencyComparison, H::FrequencyErrors,    H::RawErrorPlot,
        H::AbsoluteErrorPlot, H::ErrorTable,          H::ConfigurationGroup, H::Grid};
    const std::set<int> differences{H::FunctionGroup,    H::FunctionDifferences, H::DifferencesPlot,
                                    H::DifferencesTable, H::FunctionPlot,        H::SurvivorPlot};
    // The differences set without its plot and table radios, which are hidden once a function plot
    // or survivor plot is chosen.
    const std::set<int> functions{H::FunctionGroup, H::FunctionDifferences, H::FunctionPlot, H::SurvivorPlot};
    struct Case {
        // Pressed from left to right; the order matters, because a later press can undo an earlier
        // choice.
        std::vector<int> presses;
        HomogeneityTask task;
        std::set<int> shown;
        // An empty set and nullopt differ: the first demands that nothing is checked, the second
        // skips the comparison.
        std::optional<std::set<int>> checked; // not compared where hidden choices linger
    };
    using T = HomogeneityTask;
    // Pressing a task or an upper choice selects the first option beneath it again. Histograms,
    // FrequencyErrors, ErrorTable, FrequencyComparison therefore ends on FrequencyPlot, and
    // pressing Histograms a second time also leaves the errors view. FunctionPlot and SurvivorPlot
    // are alternatives to FunctionDifferences itself, so choosing one clears both that radio and
    // the option under it.
    const std::vector<Case> cases{
        {{}, T::KruskalWallis, {}, std::set<int>{}},
        {{H::Histograms}, T::Histograms, histogram, std::set<int>{H::FrequencyComparison, H::FrequencyPlot}},
        {{H::Histograms, H::FrequencyTable},
         T::Histograms,
         histogram,
         std::set<int>{H::FrequencyComparison, H::FrequencyTable}},
        {{H::Histograms, H::FrequencyTable, H::FrequencyPlot},
         T::Histograms,
         histogram,
         std::set<int>{H::FrequencyComparison, H::FrequencyPlot}},
        {{H::Histograms, H::FrequencyErrors},
         T::Histograms,
         errors,
         std::set<int>{H::FrequencyErrors, H::RawErrorPlot}},
        {{H::Histograms, H::FrequencyErrors, H::AbsoluteErrorPlot},
         T::Histograms,
         errors,
         std::set<int>{H::FrequencyErrors, H::AbsoluteErrorPlot}},
        {{H::Histograms, H::FrequencyErrors, H::ErrorTable},
         T::Histograms,
         errors,
         std::set<int>{H::FrequencyErrors, H::ErrorTable}},
        {{H::Histograms, H::FrequencyErrors, H::ErrorTable, H::RawErrorPlot},
         T::Histograms,
         errors,
         std::set<int>{H::FrequencyErrors, H::RawErrorPlot}},
        {{H::Histograms, H::FrequencyErrors, H::ErrorTable, H::FrequencyComparison},
         T::Histograms,
         histogram,
         std::set<int>{H::FrequencyComparison, H::FrequencyPlot}},
        {{H::Histograms, H::FrequencyErrors, H::Histograms},
         T::Histograms,
         histogram,
         std::set<int>{H::FrequencyComparison, H::FrequencyPlot}},
        {{H::DistributionFunctions},
         T::DistributionFunctions,
         differences,
         std::set<int>{H::FunctionDifferences, H::DifferencesPlot}},
        {{H::DistributionFunctions, H::DifferencesTable},
         T::DistributionFunctions,
         differences,
         std::set<int>{H::FunctionDifferences, H::DifferencesTable}},
        {{H::DistributionFunctions, H::DifferencesTable, H::DifferencesPlot},
         T::DistributionFunctions,
         differences,
         std::set<int>{H::FunctionDifferences, H::DifferencesPlot}},
        {{H::DistributionFunctions, H::FunctionPlot},
         T::DistributionFunctions,
         functions,
         std::set<int>{H::FunctionPlot}},
        {{H::DistributionFunctions, H::FunctionPlot, H::SurvivorPlot},
         T::DistributionFunctions,
         functions,
         std::set<int>{H::SurvivorPlot}},
        {{H::DistributionFunctions, H::SurvivorPlot, H::FunctionDifferences},
         T::DistributionFunctions,
         differences,
         std::set<int>{H::FunctionDifferences, H::DifferencesPlot}},
        {{H::Histograms, H::DistributionFunctions}, T::DistributionFunctions, differences, std::nullopt},
        {{H::DistributionFunctions, H::Histograms}, T::Histograms, histogram, std::nullopt},
        {{H::Histograms, H::BoxPlots}, T::BoxPlots, {}, std::nullopt},
        {{H::DistributionFunctions, H::Merge}, T::Merge, {}, std::nullopt},
        {{H::Histograms, H::Merge, H::KruskalWallis}, T::KruskalWallis, {}, std::nullopt},
        // Ids that are no radio of the dialog change nothing.
        {{H::Grid, H::DataSets, 0}, T::KruskalWallis, {}, std::set<int>{}},
    };
    for (const Case& c : cases) {
        // A fresh state for each case keeps choices from leaking into the next one. The case
        // without presses thereby checks the initial state itself.
        HomogeneityState s = InitialHomogeneityState();
        for (int id : c.presses)
            s = PressHomogeneityRadio(s, id);
        // The cases carry no names, so the list of presses is what identifies a failing one; the
        // trace covers all expectations up to the end of this pass.
        SCOPED_TRACE(testing::Message() << "presses " << testing::PrintToString(c.presses));
        EXPECT_EQ(s.task, int(c.task));
        EXPECT_EQ(ShownIds(s), c.shown);
        if (c.checked) {
            EXPECT_EQ(CheckedIds(s), *c.checked);
        }
    }
}

// What Apply makes after a sequence of presses: the task, and for the two
// comparisons the option checked last.
TEST(HomogeneityRules, ResultOfTheChosenTaskAndOption) {
    using R = HomogeneityResult;
    struct Case {
        std::vector<int> presses;
        R result;
    };
    // The task decides first, and a checked option matters only within its own comparison.
    // Histograms followed by Merge gives the merged element, although the first press had selected
    // FrequencyPlot. A comparison pressed alone already has a result, because the press selects a
    // default option.
    const Case cases[] = {
        {{}, R::KruskalWallisTable},
        {{H::Histograms}, R::FrequencyPlot},
        {{H::Histograms, H::FrequencyTable}, R::FrequencyTable},
        {{H::Histograms, H::FrequencyErrors}, R::RawErrorPlot},
        {{H::Histograms, H::FrequencyErrors, H::AbsoluteErrorPlot}, R::AbsoluteErrorPlot},
        {{H::Histograms, H::FrequencyErrors, H::ErrorTable}, R::ErrorTable},
        {{H::DistributionFunctions}, R::DifferencesPlot},
        {{H::DistributionFunctions, H::DifferencesTable}, R::DifferencesTable},
        {{H::DistributionFunctions, H::FunctionPlot}, R::DistributionPlot},
        {{H::DistributionFunctions, H::SurvivorPlot}, R::SurvivorPlot},
        // an option of the other comparison, hidden, does not count
        {{H::Histograms, H::FrequencyErrors, H::ErrorTable, H::DistributionFunctions}, R::DifferencesPlot},
        {{H::BoxPlots}, R::BoxPlotComparisons},
        {{H::Histograms, H::Merge}, R::MergedElement},
        {{H::Merge, H::KruskalWallis}, R::KruskalWallisTable},
    };
    for (const Case& c : cases) {
        HomogeneityState s = InitialHomogeneityState();
        for (int id : c.presses)
            s = PressHomogeneityRadio(s, id);
        // The result is read once, after the last press, so intermediate states are not checked
        // here. The message gives only the number of presses, which several cases share.
        EXPECT_EQ(HomogeneityResultOf(s), c.result) << c.presses.size() << " presses";
    }
}
