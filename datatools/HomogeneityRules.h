#pragma once
// The rules of the homogeneity-tests dialog that need no window: the
// histogram grid that covers all chosen data sets together, which option
// controls each task and option shows and checks, and the text that counts
// the chosen data sets.  The dialog (datatools/ui/HomogeneityTestsDlg.h)
// moves these into its controls; tests call them directly.

#include <array>
#include <span>
#include <string>

#include "core/HistogramConfig.h"

namespace kv {

class uCSample;

// ---------------------------------------------------------------- union histogram

// The chosen data sets together: smallest and largest observation and the
// number of observations.
struct UnionRange {
    double min = 0.0;
    double max = 0.0;
    int count = 0;
};
// Over the sets with observations (count 0 when none has any).
UnionRange UnionOfDataSets(std::span<const uCSample* const> sets);

// The grid every histogram comparison starts from, whatever the kind of the
// data: d = 5 % of the range, first = a nice value in [min - d, min],
// b = min(40, floor(2 N^0.4 + 0.5)) intervals' worth of width as a nice value
// in ((max - first) / b, (max - first + d) / b], and k = ceil((max - first) /
// width) intervals (which may be fewer than 8: the lower limit binds only
// entries of the count).  The bounds: first below the current data set's
// largest observation (strict), 0 < width <= max - min, 8 to 100 intervals;
// the count editor recommends 100 when first + 100 width <= max, else
// c = ceil((max - first) / width), one more when first + c width <= max, not
// raised to 8.
struct UnionHistogram {
    UnionRange range;
    double margin = 0.0; // d
    int bins = 0;        // b
    HistogramGrid grid;
    HistogramBounds bounds;
};
inline constexpr int kUnionMaxBins = 40;
UnionHistogram UnionHistogramDefaults(const UnionRange& range, double currentMax);

// ---------------------------------------------------------------- the count

// " 1 data set of 3 selected ", " 2 data sets of 3 selected ".
std::string HomogeneityCountText(int selected, int listed);

// ---------------------------------------------------------------- controls

// The five tasks, in the order of their radio buttons.
enum class HomogeneityTask : int { KruskalWallis, Histograms, DistributionFunctions, BoxPlots, Merge };

// The controls by id: the five task radios, then the option controls.
namespace HomogeneityId {
enum : int {
    Dialog = 430,
    DataSets = 1111,
    CountText = 1113,
    KruskalWallis = 1610,
    Histograms = 1611,
    DistributionFunctions = 1612,
    Merge = 1613,
    BoxPlots = 1614,
    HistogramGroup = 1642, // "Histogram Comparisons - Options"
    FrequencyComparison = 1623,
    FrequencyPlot = 1625,
    FrequencyTable = 1626,
    FrequencyErrors = 1624, // "Frequency-Comparison Errors"
    RawErrorPlot = 1627,
    AbsoluteErrorPlot = 1628,
    ErrorTable = 1629,
    ConfigurationGroup = 1643, // "Histogram Configuration"
    Grid = 1185,
    FunctionGroup = 1644, // "Distribution Function Comparisons - Options"
    FunctionDifferences = 1630,
    DifferencesPlot = 1637,
    DifferencesTable = 1638,
    FunctionPlot = 1633, // "F(x) - Distribution Function Plot"
    SurvivorPlot = 1634, // "S(x) - Survivor Function Plot"
};
} // namespace HomogeneityId

// The task radios in their order, and every option control (the groups and
// the grid are shown but never checked).
inline constexpr std::array<int, 5> kHomogeneityTaskIds{
    HomogeneityId::KruskalWallis, HomogeneityId::Histograms, HomogeneityId::DistributionFunctions,
    HomogeneityId::BoxPlots, HomogeneityId::Merge};
inline constexpr std::array<int, 16> kHomogeneityOptionIds{
    HomogeneityId::HistogramGroup,     HomogeneityId::FrequencyComparison,
    HomogeneityId::FrequencyPlot,      HomogeneityId::FrequencyTable,
    HomogeneityId::FrequencyErrors,    HomogeneityId::RawErrorPlot,
    HomogeneityId::AbsoluteErrorPlot,  HomogeneityId::ErrorTable,
    HomogeneityId::ConfigurationGroup, HomogeneityId::Grid,
    HomogeneityId::FunctionGroup,      HomogeneityId::FunctionDifferences,
    HomogeneityId::DifferencesPlot,    HomogeneityId::DifferencesTable,
    HomogeneityId::FunctionPlot,       HomogeneityId::SurvivorPlot};

// Which task is chosen, and per option control whether it is shown (a
// hidden control is also disabled, a shown one enabled) and checked.
struct HomogeneityState {
    int task = int(HomogeneityTask::KruskalWallis);
    std::array<int, 16> shown{};
    std::array<int, 16> checked{};

    bool Shown(int id) const;
    bool Checked(int id) const;
    bool operator==(const HomogeneityState&) const = default;
};

// What an Apply makes, numbered as the dialog reports its last result.
enum class HomogeneityResult : int {
    None = 0,
    KruskalWallisTable = 1,
    FrequencyPlot = 2,
    FrequencyTable = 3,
    RawErrorPlot = 4,
    AbsoluteErrorPlot = 5,
    ErrorTable = 6,
    DifferencesPlot = 7,
    DifferencesTable = 8,
    DistributionPlot = 9,
    SurvivorPlot = 10,
    MergedElement = 11,
    BoxPlotComparisons = 12,
};
// The result of the chosen task and its checked option (None when the
// state checks no option of its task).
HomogeneityResult HomogeneityResultOf(const HomogeneityState& state);

// After opening: Kruskal-Wallis, every option hidden and unchecked.
HomogeneityState InitialHomogeneityState();
// A press on the radio button id (a task or an option); other ids change nothing.
HomogeneityState PressHomogeneityRadio(HomogeneityState state, int id);

} // namespace kv
