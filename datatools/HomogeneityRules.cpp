/*
 * Holds the dialog's logic as functions from values to values. UnionOfDataSets pools the chosen
 * sets, and UnionHistogramDefaults derives a starting grid and its entry limits from that pool.
 * For the controls, PressHomogeneityRadio takes a state and returns the one after a press, keeping
 * the shown and checked flags of the options in step. HomogeneityResultOf then reads such a state
 * to decide what an Apply makes.
 */
#include "datatools/HomogeneityRules.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/Sample.h"
#include "platform/NumberText.h"

namespace kv {

// ---------------------------------------------------------------- union histogram

UnionRange UnionOfDataSets(std::span<const uCSample* const> sets) {
    UnionRange u;
    for (const uCSample* s : sets) {
        if (!s || !s->HasObservations()) continue;
        // A count of 0 marks the first set taken, so the initial 0.0 never competes with real
        // data: sets spanning 5 to 9 and 7 to 12 give 5 and 12. The count must therefore grow only
        // after both tests.
        if (u.count == 0 || s->m_min < u.min) u.min = s->m_min;
        if (u.count == 0 || s->m_max > u.max) u.max = s->m_max;
        u.count += s->m_nCount;
    }
    return u;
}

UnionHistogram UnionHistogramDefaults(const UnionRange& range, double currentMax) {
    UnionHistogram h;
    h.range = range;
    const double min = range.min, max = range.max;
    h.margin = 0.05 * (max - min);
    const double first = NiceValueBetween(min, 1, min - h.margin);
    // The cap takes effect for large pools: 2000 observations would give 42 bins and are held to
    // 40.
    h.bins =
        std::min(kUnionMaxBins, int(std::floor(2.0 * std::pow(double(std::max(range.count, 0)), 0.4) + 0.5)));
    // A count of 0 yields 0 bins, which would make the divisions below fail.
    h.bins = std::max(h.bins, 1);
    const double span = max - first;
    // A width above span / bins keeps ceil(span / width) from exceeding bins.
    double width = NiceValueBetween(span / h.bins, 0, (h.margin + span) / h.bins);
    int intervals = 1;
    if (width > 0.0 && std::isfinite(width))
        intervals = std::clamp(int(std::ceil(span / width)), 1, kHistogramMaxIntervals);
    else
        width = 1.0; // one value throughout: any positive width covers it
    h.grid = {first, width, intervals};
    h.bounds = HistogramGridBounds(min, max, false);
    // The limit on the first end point comes from the current data set, not from the pooled
    // maximum used for the grid.
    h.bounds.firstUpper = currentMax;
    h.bounds.widthUpper = std::max(h.bounds.widthUpper, width); // the grid's own width always stands
    // The recommendation holds the largest observation in the last interval
    // and, like the starting grid, may stay below the least count an entry takes.
    h.bounds.recommendCoversMax = true;
    h.bounds.recommendAtLeast = 0;
    return h;
}

// ---------------------------------------------------------------- the count

std::string HomogeneityCountText(int selected, int listed) {
    // Only exactly 1 takes the singular, so an empty choice reads " 0 data sets of 3 selected ".
    if (selected == 1) return " 1 data set of " + IntText(listed) + " selected ";
    return " " + IntText(selected) + " data sets of " + IntText(listed) + " selected ";
}

// ---------------------------------------------------------------- controls

namespace {

using namespace HomogeneityId;

// Maps a control id to its index in the shown and checked arrays, or -1 for an id that is not an
// option, such as a task radio.
int Slot(int id) {
    const auto* it = std::find(kHomogeneityOptionIds.begin(), kHomogeneityOptionIds.end(), id);
    return it == kHomogeneityOptionIds.end() ? -1 : int(it - kHomogeneityOptionIds.begin());
}

// Edits of one state: show (and enable) or hide (and disable), check or uncheck.
struct Edit {
    // Refers to the caller's state, so each edit changes it directly. Show and Check use the slot
    // without testing for -1, so pass them only ids listed in kHomogeneityOptionIds.
    HomogeneityState& s;
    void Show(std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            s.shown[size_t(Slot(id))] = on ? 1 : 0;
    }
    void Check(std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            s.checked[size_t(Slot(id))] = on ? 1 : 0;
    }
};

// The controls that appear and disappear with the Histograms task; a new option of that task
// belongs here as well as in kHomogeneityOptionIds.
constexpr std::initializer_list<int> kHistogramControls = {
    HistogramGroup, FrequencyComparison, FrequencyPlot, FrequencyTable,     FrequencyErrors,
    RawErrorPlot,   AbsoluteErrorPlot,   ErrorTable,    ConfigurationGroup, Grid};
constexpr std::initializer_list<int> kFunctionControls = {
    FunctionGroup, FunctionDifferences, DifferencesPlot, DifferencesTable, FunctionPlot, SurvivorPlot};

} // namespace

// An id without a slot counts as hidden, so any id may be asked for.
bool HomogeneityState::Shown(int id) const {
    const int i = Slot(id);
    return i >= 0 && shown[size_t(i)] != 0;
}

bool HomogeneityState::Checked(int id) const {
    const int i = Slot(id);
    return i >= 0 && checked[size_t(i)] != 0;
}

// The default state already yields a result, the Kruskal-Wallis table, before any press.
HomogeneityState InitialHomogeneityState() {
    return HomogeneityState{};
}

// Works on its own copy, so the caller must keep the returned state. A task press sets which
// controls are visible and, for the two tasks with options, goes on to press that task's default
// option.
HomogeneityState PressHomogeneityRadio(HomogeneityState state, int id) {
    Edit e{state};
    switch (id) {
    case KruskalWallis:
    case BoxPlots:
    case Merge:
        e.Show(kHistogramControls, false);
        e.Show(kFunctionControls, false);
        // The position in kHomogeneityTaskIds becomes the task number, so that array and
        // HomogeneityTask must keep the same order. BoxPlots sits at index 3 although its id is
        // higher than that of Merge.
        state.task = int(std::find(kHomogeneityTaskIds.begin(), kHomogeneityTaskIds.end(), id) -
                         kHomogeneityTaskIds.begin());
        break;
    case Histograms:
        e.Show(kHistogramControls, true);
        e.Show(kFunctionControls, false);
        state.task = int(HomogeneityTask::Histograms);
        // Runs after the whole group is shown, because this press hides the three error options
        // again and checks the frequency plot.
        return PressHomogeneityRadio(state, FrequencyComparison);
    case DistributionFunctions:
        e.Show(kHistogramControls, false);
        e.Show(kFunctionControls, true);
        state.task = int(HomogeneityTask::DistributionFunctions);
        return PressHomogeneityRadio(state, FunctionDifferences);
    // Swaps the visible suboptions from errors to frequencies and starts with the plot checked.
    case FrequencyComparison:
        e.Check({FrequencyComparison, FrequencyPlot}, true);
        e.Show({FrequencyPlot, FrequencyTable}, true);
        e.Check({FrequencyTable, FrequencyErrors}, false);
        e.Check({RawErrorPlot, AbsoluteErrorPlot, ErrorTable}, false);
        e.Show({RawErrorPlot, AbsoluteErrorPlot, ErrorTable}, false);
        break;
    case FrequencyPlot:
    case FrequencyTable:
        // Clears the whole set before checking the pressed id, which keeps the plot and the table
        // exclusive.
        e.Check({FrequencyPlot, FrequencyTable, FrequencyErrors, RawErrorPlot, AbsoluteErrorPlot, ErrorTable},
                false);
        e.Check({id}, true);
        break;
    case FrequencyErrors:
        // The mirror image of FrequencyComparison: its suboptions are unchecked as well as hidden,
        // and the raw error plot becomes the default.
        e.Check({FrequencyPlot, FrequencyTable, FrequencyComparison}, false);
        e.Show({FrequencyPlot, FrequencyTable}, false);
        e.Check({FrequencyErrors, RawErrorPlot}, true);
        e.Show({RawErrorPlot, AbsoluteErrorPlot, ErrorTable}, true);
        e.Check({AbsoluteErrorPlot, ErrorTable}, false);
        break;
    case RawErrorPlot:
    case AbsoluteErrorPlot:
    case ErrorTable:
        e.Check({FrequencyPlot, FrequencyTable, RawErrorPlot, AbsoluteErrorPlot, ErrorTable}, false);
        // Checks the parent option again along with the pressed one, so the pair always agrees.
        e.Check({id, FrequencyErrors}, true);
        break;
    case FunctionDifferences:
        e.Show({DifferencesPlot, DifferencesTable}, true);
        e.Check({FunctionDifferences, DifferencesPlot}, true);
        // The two function plots are alternatives to the differences, so they lose their check but
        // stay visible.
        e.Check({DifferencesTable, FunctionPlot, SurvivorPlot}, false);
        break;
    case DifferencesPlot:
    case DifferencesTable:
        e.Check({DifferencesPlot, DifferencesTable, FunctionPlot, SurvivorPlot}, false);
        e.Check({id, FunctionDifferences}, true);
        break;
    case FunctionPlot:
    case SurvivorPlot:
        // These plots have no suboptions, so the parent FunctionDifferences is unchecked and its
        // two choices are hidden.
        e.Check({DifferencesPlot, DifferencesTable, FunctionDifferences, FunctionPlot, SurvivorPlot}, false);
        e.Show({DifferencesPlot, DifferencesTable}, false);
        e.Check({id}, true);
        break;
    default:
        break;
    }
    return state;
}

HomogeneityResult HomogeneityResultOf(const HomogeneityState& state) {
    using R = HomogeneityResult;
    struct Option {
        int id;
        R result;
    };
    static constexpr Option kHistogramOptions[] = {{FrequencyPlot, R::FrequencyPlot},
                                                   {FrequencyTable, R::FrequencyTable},
                                                   {RawErrorPlot, R::RawErrorPlot},
                                                   {AbsoluteErrorPlot, R::AbsoluteErrorPlot},
                                                   {ErrorTable, R::ErrorTable}};
    static constexpr Option kFunctionOptions[] = {{DifferencesPlot, R::DifferencesPlot},
                                                  {DifferencesTable, R::DifferencesTable},
                                                  {FunctionPlot, R::DistributionPlot},
                                                  {SurvivorPlot, R::SurvivorPlot}};
    // An option must be both shown and checked, because switching tasks hides controls without
    // clearing their checks. The first match in table order wins.
    const auto checkedOf = [&](std::span<const Option> options) {
        for (const Option& o : options)
            if (state.Shown(o.id) && state.Checked(o.id)) return o.result;
        return R::None;
    };
    // Three tasks have one fixed result; the other two depend on their options. Pressing
    // Histograms and then FrequencyErrors, for example, leaves RawErrorPlot checked and gives
    // result 4.
    switch (HomogeneityTask(state.task)) {
    case HomogeneityTask::KruskalWallis:
        return R::KruskalWallisTable;
    case HomogeneityTask::Histograms:
        return checkedOf(kHistogramOptions);
    case HomogeneityTask::DistributionFunctions:
        return checkedOf(kFunctionOptions);
    case HomogeneityTask::BoxPlots:
        return R::BoxPlotComparisons;
    case HomogeneityTask::Merge:
        return R::MergedElement;
    }
    return R::None;
}

} // namespace kv
