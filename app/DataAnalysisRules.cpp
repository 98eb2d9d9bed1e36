/*
 * Answers a data-analysis window's questions from two constant tables, so most rules change by
 * editing a row and not a function. The command table maps menu commands and form buttons to
 * activity codes, menu needs and refreshes; the control table maps each form control to its page,
 * visibility, enabling and place. Lookups find a row by id and then pick a variant from the mode
 * and data kind in the caller's state. Dialogs are reached through a shared registry that must be
 * filled before a code can run. The remaining functions build the status, evaluation and help
 * results from their arguments alone.
 */
#include "app/DataAnalysisRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "app/DataValues.h"
#include "core/Sample.h"
#include "platform/HelpTopic.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

namespace kv {
namespace {

using namespace DataCmd;
namespace A = Activity;
namespace C = DataCtl;

// What a menu item needs to be enabled.
constexpr int kNeedNothing = 0, kNeedData = 1, kNeedModels = 2, kNeedContinuous = 4, kNeedAdvanced = 8;

// One dialog for every mode and data kind.
constexpr ActivityCodes Every(int code) {
    return {code, code, code, code};
}
// One dialog a data kind, in both modes.
constexpr ActivityCodes ByKind(int continuous, int discrete) {
    // Slots 0 and 2 take the continuous code and slots 1 and 3 the discrete one, the order
    // CodeIndex counts in; a change to one must be made in the other.
    return {continuous, discrete, continuous, discrete};
}

// The window's commands and activity buttons, one row each, in menu order.  A
// button that sends what its command sends stands in the command's row; a
// button of one mode that names its own dialog has a row without a command.
// clang-format off
constexpr AnalysisCommandRow kCommandTable[] = {
    // command, button, page, {Adv real, Adv integer, Std real, Std integer}, menu needs, texts, refresh
    {DataOptions, 0, -1, {}, kNeedNothing, nullptr, nullptr, Refresh::None},
    {ModelsOptions, 0, -1, {}, kNeedNothing, nullptr, nullptr, Refresh::None},
    {ComparisonsOptions, 0, -1, {}, kNeedNothing, nullptr, nullptr, Refresh::None},
    {ApplicationsOptions, 0, -1, {}, kNeedNothing, nullptr, nullptr, Refresh::None},
    {32849, 0, -1, {}, kNeedNothing, nullptr, nullptr, Refresh::None},
    {32850, 0, -1, {}, kNeedNothing, nullptr, nullptr, Refresh::None},
    {32851, 0, -1, {}, kNeedNothing, nullptr, nullptr, Refresh::None},
    {32852, 0, -1, {}, kNeedNothing, nullptr, nullptr, Refresh::None},
    {EnterData, C::EnterData, DataPage::Data, Every(A::ENTER_DATA), kNeedNothing, nullptr, nullptr,
     Refresh::DataThenModels},
    {ViewModifyData, C::ViewModifyData, DataPage::Data, Every(A::VIEW_MODIFY_DATA), kNeedData, nullptr, nullptr,
     Refresh::ModelsThenData},
    {DataSummary, C::DataSummary, DataPage::Data,
     {A::DATA_SUMMARY_ADVANCED, A::DATA_SUMMARY_ADVANCED, A::DATA_SUMMARY, A::DATA_SUMMARY}, kNeedData, nullptr,
     nullptr, Refresh::None},
    {Histogram, C::Histogram, DataPage::Data, Every(A::HISTOGRAM), kNeedData, nullptr, nullptr, Refresh::None},
    {AdditionalSummaries, 0, DataPage::Data,
     {A::ADDITIONAL_SUMMARIES, A::ADDITIONAL_SUMMARIES, A::ASSESS_INDEPENDENCE, A::ASSESS_INDEPENDENCE},
     kNeedData, "Additional Data Summaries ...", "Assess Independence ...", Refresh::None},
    {0, C::AdditionalSummaries, DataPage::Data, Every(A::ADDITIONAL_SUMMARIES), kNeedNothing, nullptr, nullptr,
     Refresh::None},
    {0, C::AssessIndependence, DataPage::Data, Every(A::ASSESS_INDEPENDENCE), kNeedNothing, nullptr, nullptr,
     Refresh::None},
    {HomogeneityTests, C::HomogeneityTests, DataPage::Data, Every(A::HOMOGENEITY_TESTS),
     kNeedData | kNeedAdvanced, nullptr, nullptr, Refresh::ModelsThenData},
    {AutomatedFitting, C::AutomatedFitting, DataPage::Models,
     {A::AUTO_FIT_LIMITS, A::FIT_ALL_DISCRETE, A::AUTO_FIT, A::FIT_ALL_DISCRETE}, kNeedData, nullptr, nullptr,
     Refresh::AutomatedFit},
    {FitModelClass, C::FitModelClass, DataPage::Models, Every(A::FIT_MODEL_CLASS),
     kNeedData | kNeedContinuous | kNeedAdvanced, nullptr, nullptr, Refresh::Models},
    {FitIndividual, C::FitIndividual, DataPage::Models, ByKind(A::FIT_MODEL, A::FIT_MODEL_DISCRETE), kNeedData,
     nullptr, nullptr, Refresh::Models},
    {ViewDeleteModels, C::ViewDeleteModels, DataPage::Models, Every(A::VIEW_DELETE_MODELS), kNeedModels, nullptr,
     nullptr, Refresh::Models},
    {EvaluateModel, C::EvaluateModel, DataPage::Comparisons, Every(A::EVALUATE_MODEL), kNeedModels, nullptr,
     nullptr, Refresh::None},
    {HistogramComparisons, 0, DataPage::Comparisons,
     {A::HISTOGRAM_COMPARISONS, A::HISTOGRAM_COMPARISONS_DISCRETE, A::GRAPHICAL_COMPARISONS,
      A::GRAPHICAL_COMPARISONS_DISCRETE},
     kNeedModels, "Histogram Comparisons ...", "Graphical Comparisons ...", Refresh::None},
    // The Advanced form's button opens the one dialog that serves both kinds
    // (its integer form for discrete data); the menu names the discrete one.
    {0, C::HistogramComparisons, DataPage::Comparisons, Every(A::HISTOGRAM_COMPARISONS), kNeedNothing, nullptr,
     nullptr, Refresh::None},
    {0, C::GraphicalComparisons, DataPage::Comparisons,
     ByKind(A::GRAPHICAL_COMPARISONS, A::GRAPHICAL_COMPARISONS_DISCRETE), kNeedNothing, nullptr, nullptr,
     Refresh::None},
    {DfComparisons, C::DfComparisons, DataPage::Comparisons, Every(A::DF_COMPARISONS), kNeedModels | kNeedAdvanced,
     nullptr, nullptr, Refresh::None},
    {GofTests, C::GofTests, DataPage::Comparisons,
     {A::GOF_TESTS_ADVANCED, A::GOF_TESTS_ADVANCED_DISCRETE, A::GOF_TESTS, A::GOF_TESTS_DISCRETE}, kNeedModels,
     nullptr, nullptr, Refresh::None},
    // Only the Advanced menu offers it; the button shows in Advanced mode only.
    {AdditionalComparisons, 0, DataPage::Comparisons,
     {A::ADDITIONAL_COMPARISONS, A::ADDITIONAL_COMPARISONS_DISCRETE, A::None, A::None},
     kNeedModels | kNeedAdvanced, nullptr, nullptr, Refresh::None},
    {0, C::AdditionalComparisons, DataPage::Comparisons,
     ByKind(A::ADDITIONAL_COMPARISONS, A::ADDITIONAL_COMPARISONS_DISCRETE), kNeedNothing, nullptr, nullptr,
     Refresh::None},
    // The menu opens the full plots (the Q-Q plot too) for either kind; the
    // form's button gives discrete data their own dialog.
    {ProbabilityPlots, 0, DataPage::Comparisons, Every(A::PROBABILITY_PLOTS), kNeedModels | kNeedAdvanced, nullptr,
     nullptr, Refresh::None},
    {0, C::ProbabilityPlots, DataPage::Comparisons, ByKind(A::PROBABILITY_PLOTS, A::PROBABILITY_PLOTS_DISCRETE),
     kNeedNothing, nullptr, nullptr, Refresh::None},
    {ModelCharacteristics, C::ModelCharacteristics, DataPage::Applications,
     {A::MODEL_CHARACTERISTICS_ADVANCED, A::MODEL_CHARACTERISTICS_ADVANCED_DISCRETE, A::MODEL_CHARACTERISTICS,
      A::MODEL_CHARACTERISTICS_DISCRETE},
     kNeedModels, nullptr, nullptr, Refresh::None},
    {ModelSimRep, C::ModelSimRep, DataPage::Applications, Every(A::MODEL_SIM_REPRESENTATION), kNeedModels, nullptr,
     nullptr, Refresh::None},
    {GenerateSample, C::GenerateSample, DataPage::Applications, Every(A::GENERATE_RANDOM_SAMPLE),
     kNeedModels | kNeedAdvanced, nullptr, nullptr, Refresh::None},
    {EmpiricalCharacteristics, C::EmpiricalCharacteristics, DataPage::Applications,
     {A::EMPIRICAL_CHARACTERISTICS_ADVANCED, A::EMPIRICAL_CHARACTERISTICS_ADVANCED_DISCRETE,
      A::EMPIRICAL_CHARACTERISTICS, A::EMPIRICAL_CHARACTERISTICS_DISCRETE},
     kNeedData, nullptr, nullptr, Refresh::None},
    {EmpiricalSimRep, C::EmpiricalSimRep, DataPage::Applications,
     {A::EMPIRICAL_SIM_REPRESENTATION_ADVANCED, A::EMPIRICAL_SIM_REPRESENTATION_DISCRETE,
      A::EMPIRICAL_SIM_REPRESENTATION, A::EMPIRICAL_SIM_REPRESENTATION_DISCRETE},
     kNeedData, nullptr, nullptr, Refresh::None},
};
// clang-format on

constexpr bool SendsActivity(const AnalysisCommandRow& r) {
    // One code is enough. The options rows at the top hold four None codes and fail, while the
    // AdditionalComparisons command row passes on its two Advanced codes although both Standard
    // ones are None.
    for (int code : r.codes)
        if (code != A::None) return true;
    return false;
}

// The command (or button) ids of the rows that send an activity, in table order.
template <int AnalysisCommandRow::*Field> constexpr auto SenderIds() {
    // Works in two passes at compile time because the array's size must be a constant: the first
    // counts the matching rows, the second stores their ids.
    constexpr auto count = [] {
        size_t n = 0;
        for (const auto& r : kCommandTable)
            n += r.*Field != 0 && SendsActivity(r) ? 1 : 0;
        return n;
    }();
    // The test below must stay the same as the one in the counting lambda. A looser test here
    // would write past the array, and a stricter one would leave zeros at its end that read as
    // ids.
    std::array<int, count> ids{};
    size_t i = 0;
    for (const auto& r : kCommandTable)
        if (r.*Field != 0 && SendsActivity(r)) ids[i++] = r.*Field;
    return ids;
}
// The options commands are left out, since they send no activity, although MenuItemUpdate still
// finds their rows.
constexpr auto kAnalysisCommands = SenderIds<&AnalysisCommandRow::command>();
// Rows with button 0 are left out, so a command whose button has a row of its own adds that button
// once, from the second row.
constexpr auto kActivityButtons = SenderIds<&AnalysisCommandRow::button>();

// Returns the first match in table order, so a command or button id repeated in a later row would
// never be reached.
template <int AnalysisCommandRow::*Field> const AnalysisCommandRow* FindRow(int id) {
    // Zero marks an empty command or button field. Without this test, a search for button 0 would
    // return the DataOptions row, the first one with no button.
    if (id == 0) return nullptr;
    for (const auto& r : kCommandTable)
        if (r.*Field == id) return &r;
    return nullptr;
}

// Gives the slot in ActivityCodes: mode counts 2, kind counts 1. Standard mode with integer data
// gives 2 + 1 = 3, which for GofTests picks GOF_TESTS_DISCRETE.
constexpr int CodeIndex(bool advanced, bool continuous) {
    return (advanced ? 0 : 2) + (continuous ? 0 : 1);
}

} // namespace

// The spans returned here and below view constants with static storage, so callers may keep them
// for the life of the program.
std::span<const AnalysisCommandRow> AnalysisCommandTable() {
    return kCommandTable;
}
std::span<const int> AnalysisCommands() {
    return kAnalysisCommands;
}
std::span<const int> ActivityButtons() {
    return kActivityButtons;
}

MenuActivity MenuCommandActivity(int command, bool adv, bool cont) {
    const AnalysisCommandRow* r = FindRow<&AnalysisCommandRow::command>(command);
    // An unknown id is folded into None here, so the next line handles it together with a command
    // that has no dialog in this mode.
    const int code = r ? r->codes[static_cast<size_t>(CodeIndex(adv, cont))] : A::None;
    // The default result drops the row's page as well. AdditionalComparisons in Standard mode
    // therefore returns page -1, not the Comparisons page its row names, and asks for no page
    // change.
    if (code == A::None) return {};
    return {code, r->page};
}

// Searches by button and not by command, so the two can differ for one subject. With discrete data
// in Advanced mode the HistogramComparisons command gives 211, while the button of that name gives
// 203.
int ButtonActivity(int button, bool adv, bool cont) {
    const AnalysisCommandRow* r = FindRow<&AnalysisCommandRow::button>(button);
    return r ? r->codes[static_cast<size_t>(CodeIndex(adv, cont))] : A::None;
}

// ---------------------------------------------------------------- registry
void ActivityRegistry::Register(int code, ActivityRunner runner) {
    // Registering a code again replaces its earlier runner. An empty runner is ignored and does
    // not clear an existing entry; Unregister does that.
    if (code > Activity::None && runner) m_runners[code] = std::move(runner);
}
void ActivityRegistry::Unregister(int code) {
    // Erasing a code that was never registered does nothing, so callers need not ask Has first.
    m_runners.erase(code);
}
bool ActivityRegistry::Has(int code) const {
    return m_runners.count(code) != 0;
}
std::vector<int> ActivityRegistry::Codes() const {
    // The increasing order comes from walking the std::map; another container would need a sort
    // here.
    std::vector<int> codes;
    for (const auto& [code, runner] : m_runners)
        codes.push_back(code);
    return codes;
}

bool ActivityRegistry::Run(int code, const ActivityContext& ctx, ActivityOutcome* outcome) const {
    const auto it = m_runners.find(code);
    // Calling an empty std::function would throw, so an empty runner is treated like a missing
    // one. On this path the caller's outcome is left untouched.
    if (it == m_runners.end() || !it->second) return false;
    const ActivityOutcome o = it->second(ctx);
    // The dialog runs whether or not the caller wants its outcome; a null pointer only discards
    // the report. The return value says that a runner was called, not how its dialog ended.
    if (outcome) *outcome = o;
    return true;
}

ActivityRegistry& ActivityDialogs() {
    // Built on the first call, so code that registers a dialog during static initialization in
    // another source file still finds a constructed registry.
    static ActivityRegistry registry;
    return registry;
}

// Searches by activity code and takes the refresh of the first row holding it. A code that stands
// in several rows, such as PROBABILITY_PLOTS in its command row and its button row, must therefore
// carry the same refresh in each, or the later setting has no effect.
std::vector<int> RefreshAfterActivity(int code, const ActivityOutcome& outcome) {
    // None fills the unused slots of the table, so searching for it would match the first options
    // row as if it were a real activity.
    if (code == A::None) return {};
    for (const AnalysisCommandRow& r : kCommandTable)
        for (const int c : r.codes) {
            // Every case of the switch below returns, so the search ends at the first match.
            if (c != code) continue;
            switch (r.refresh) {
            case Refresh::None:
                return {};
            case Refresh::DataThenModels:
                // The hints are sent in list order. This case and the next hold the same two hints
                // and differ only in which comes first, so they must not be merged.
                return {DataHint::DataChanged, DataHint::ModelsChanged};
            case Refresh::ModelsThenData:
                return {DataHint::ModelsChanged, DataHint::DataChanged};
            case Refresh::Models:
                return {DataHint::ModelsChanged};
            case Refresh::AutomatedFit:
                // The ranked models show their page; the views already show
                // the models, told by the ranking itself.
                if (outcome.fitted) return {DataHint::ShowPage};
                return {};
            }
        }
    return {};
}

// ---------------------------------------------------------------- menu items
MenuItemRule MenuItemUpdate(int command, const AnalysisState& s) {
    const AnalysisCommandRow* r = FindRow<&AnalysisCommandRow::command>(command);
    // An id outside the table is reported as enabled but not handled, which lets the caller tell
    // it from an item these rules decide.
    if (!r) return {true, nullptr, false};
    const int n = r->menuNeeds;
    // Each term passes when its need bit is clear or the state meets it, and all four must pass.
    // FitModelClass has needs 1 + 4 + 8 = 13, so it stays disabled in Standard mode even with
    // continuous data loaded. A row with kNeedNothing is enabled in every state.
    const bool enabled = (!(n & kNeedData) || s.hasData) && (!(n & kNeedModels) || s.hasModels) &&
                         (!(n & kNeedContinuous) || s.continuous) && (!(n & kNeedAdvanced) || s.advanced);
    // The text follows the mode even when the item is disabled, so a greyed item already has the
    // right name. It is null for rows that name no texts.
    return {enabled, s.advanced ? r->advancedText : r->standardText, true};
}

// ---------------------------------------------------------------- pages
namespace {

using namespace DataCtl;
using When = FormControlRow::When;

// The controls of the form's pages, one row each, in the order a page shows
// them: the page, when the control shows, what enables it, and its place (the
// other place where the place depends on the mode or on the class fit).
// clang-format off
constexpr FormControlRow kFormControls[] = {
    // id, page, shown, enabled by, place, other place, place when
    {StatusLabel, DataPage::Data, When::Always, kNeedNothing, 50043_sid, {}, When::Always},
    {Status, DataPage::Data, When::Always, kNeedNothing, 50044_sid, {}, When::Always},
    {C::EnterData, DataPage::Data, When::Always, kNeedNothing, 50037_sid, {}, When::Always},
    {C::ViewModifyData, DataPage::Data, When::Always, kNeedData, 50054_sid, {}, When::Always},
    {C::DataSummary, DataPage::Data, When::Always, kNeedData, 50038_sid, {}, When::Always},
    {C::Histogram, DataPage::Data, When::Always, kNeedData, 50039_sid, {}, When::Always},
    {C::AdditionalSummaries, DataPage::Data, When::Advanced, kNeedData, 50040_sid, {}, When::Always},
    {AssessIndependence, DataPage::Data, When::Standard, kNeedData, 50040_sid, {}, When::Always},
    {C::HomogeneityTests, DataPage::Data, When::Advanced, kNeedData, 50046_sid, {}, When::Always},
    {Pic1241, DataPage::Data, When::Always, kNeedNothing, 50041_sid, {}, When::Always},
    {Pic1236, DataPage::Data, When::Always, kNeedNothing, 50055_sid, 50042_sid, When::Advanced},
    {Pic1245, DataPage::Data, When::Standard, kNeedNothing, 50059_sid, {}, When::Always},
    {Pic1246, DataPage::Data, When::Advanced, kNeedNothing, 50060_sid, {}, When::Always},

    {ModelsLabel, DataPage::Models, When::Always, kNeedNothing, 50004_sid, {}, When::Always},
    {ModelList, DataPage::Models, When::Always, kNeedNothing, 50005_sid, {}, When::Always},
    {C::AutomatedFitting, DataPage::Models, When::Always, kNeedData, 50006_sid, {}, When::Always},
    {C::FitModelClass, DataPage::Models, When::ClassFit, kNeedData, 50007_sid, {}, When::Always},
    // Without the class fit the list's button takes its place.
    {C::ViewDeleteModels, DataPage::Models, When::Always, kNeedModels, 50009_sid, 50007_sid, When::ClassFit},
    {C::FitIndividual, DataPage::Models, When::Always, kNeedData, 50008_sid, {}, When::Always},
    {Pic1054, DataPage::Models, When::Always, kNeedNothing, 50001_sid, {}, When::Always},
    {Pic1055, DataPage::Models, When::Always, kNeedNothing, 50000_sid, {}, When::Always},

    {SelectedLabel2, DataPage::Comparisons, When::Always, kNeedNothing, 50011_sid, {}, When::Always},
    {ModelCombo2, DataPage::Comparisons, When::Always, kNeedNothing, 50012_sid, {}, When::Always},
    {EvaluationLabel2, DataPage::Comparisons, When::Always, kNeedNothing, 50013_sid, {}, When::Always},
    {SuggestionLabel2, DataPage::Comparisons, When::Always, kNeedNothing, 50047_sid, {}, When::Always},
    {Evaluation2, DataPage::Comparisons, When::Always, kNeedNothing, 50014_sid, {}, When::Always},
    {Suggestion2, DataPage::Comparisons, When::Always, kNeedNothing, 50048_sid, {}, When::Always},
    {C::EvaluateModel, DataPage::Comparisons, When::Always, kNeedModels, 50045_sid, 50058_sid, When::Advanced},
    {C::HistogramComparisons, DataPage::Comparisons, When::Advanced, kNeedModels, 50015_sid, {}, When::Always},
    {GraphicalComparisons, DataPage::Comparisons, When::Standard, kNeedModels, 50015_sid, {}, When::Always},
    {C::DfComparisons, DataPage::Comparisons, When::Advanced, kNeedModels, 50016_sid, {}, When::Always},
    {C::GofTests, DataPage::Comparisons, When::Always, kNeedModels, 50017_sid, 50057_sid, When::Advanced},
    {C::AdditionalComparisons, DataPage::Comparisons, When::Advanced, kNeedModels, 50018_sid, {}, When::Always},
    {C::ProbabilityPlots, DataPage::Comparisons, When::Advanced, kNeedModels, 50061_sid, {}, When::Always},
    {Pic2713, DataPage::Comparisons, When::Always, kNeedNothing, 50019_sid, {}, When::Always},
    {Pic1006, DataPage::Comparisons, When::Always, kNeedNothing, 50020_sid, {}, When::Always},

    {SelectedLabel3, DataPage::Applications, When::Always, kNeedNothing, 50021_sid, {}, When::Always},
    {ModelCombo3, DataPage::Applications, When::Always, kNeedNothing, 50022_sid, {}, When::Always},
    {EvaluationLabel3, DataPage::Applications, When::Always, kNeedNothing, 50023_sid, {}, When::Always},
    {SuggestionLabel3, DataPage::Applications, When::Always, kNeedNothing, 50049_sid, {}, When::Always},
    {Evaluation3, DataPage::Applications, When::Always, kNeedNothing, 50024_sid, {}, When::Always},
    {Suggestion3, DataPage::Applications, When::Always, kNeedNothing, 50053_sid, {}, When::Always},
    {C::ModelCharacteristics, DataPage::Applications, When::Always, kNeedModels, 50025_sid, {}, When::Always},
    {C::ModelSimRep, DataPage::Applications, When::Always, kNeedModels, 50026_sid, {}, When::Always},
    {C::GenerateSample, DataPage::Applications, When::Advanced, kNeedModels, 50027_sid, {}, When::Always},
    {C::EmpiricalCharacteristics, DataPage::Applications, When::Always, kNeedData, 50029_sid, {}, When::Always},
    {C::EmpiricalSimRep, DataPage::Applications, When::Always, kNeedData, 50030_sid, {}, When::Always},
    {Pic1066, DataPage::Applications, When::Always, kNeedNothing, 50031_sid, {}, When::Always},
    {Pic1067, DataPage::Applications, When::Always, kNeedNothing, 50032_sid, {}, When::Always},
    {Pic200, DataPage::Applications, When::Always, kNeedNothing, 50033_sid, {}, When::Always},
};
// clang-format on

bool Holds(When w, const AnalysisState& s) {
    // Used for two questions about a control row: whether the control shows, and which of its two
    // places applies.
    switch (w) {
    case When::Always:
        return true;
    case When::Advanced:
        return s.advanced;
    case When::Standard:
        return !s.advanced;
    case When::ClassFit:
        // The data test comes with the kind because the continuous flag means nothing without a
        // data set. Before data exist the FitModelClass button is therefore hidden, even in
        // Advanced mode.
        return s.advanced && s.hasData && s.continuous;
    }
    // Reached only by a value that is none of the enumerators; such a control would not show.
    return false;
}

// Counts and then fills, as SenderIds does, and both tests must match here too. The show condition
// is not consulted, so the list covers a page's controls in every mode.
template <int Page> constexpr auto MembersOf() {
    constexpr auto count = [] {
        size_t n = 0;
        for (const auto& r : kFormControls)
            n += r.page == Page ? 1 : 0;
        return n;
    }();
    std::array<int, count> ids{};
    size_t i = 0;
    for (const auto& r : kFormControls)
        if (r.page == Page) ids[i++] = r.id;
    return ids;
}

// Needs no test for id 0, unlike FindRow, because every control row carries a real id.
const FormControlRow* FindControl(int id) {
    for (const auto& r : kFormControls)
        if (r.id == id) return &r;
    return nullptr;
}

} // namespace

std::span<const FormControlRow> FormControlTable() {
    return kFormControls;
}

std::vector<ControlRule> PageControls(int page, const AnalysisState& s) {
    std::vector<ControlRule> c;
    for (const FormControlRow& r : kFormControls) {
        // Controls that fail their show condition are left out of the list, not returned as
        // disabled. On the Data page, Advanced mode lists AdditionalSummaries and Standard mode
        // lists AssessIndependence, which share one place.
        if (r.page != page || !Holds(r.shown, s)) continue;
        // Only the data and models bits are read. Mode and data kind act through the show
        // condition, so setting kNeedAdvanced or kNeedContinuous in a control row would have no
        // effect here.
        const bool enabled =
            (!(r.enabledBy & kNeedData) || s.hasData) && (!(r.enabledBy & kNeedModels) || s.hasModels);
        c.push_back({r.id, enabled});
    }
    return c;
}

std::span<const int> PageMembers(int page) {
    // The arrays are static because the function returns spans over them; ordinary locals would be
    // gone by the time the caller reads the ids.
    static constexpr auto p0 = MembersOf<DataPage::Data>();
    static constexpr auto p1 = MembersOf<DataPage::Models>();
    static constexpr auto p2 = MembersOf<DataPage::Comparisons>();
    static constexpr auto p3 = MembersOf<DataPage::Applications>();
    switch (page) {
    case DataPage::Data:
        return p0;
    case DataPage::Models:
        return p1;
    case DataPage::Comparisons:
        return p2;
    case DataPage::Applications:
        return p3;
    default:
        // A page number outside the four gives an empty span, so a caller's loop does nothing.
        return {};
    }
}

StringId ControlRectString(int control, const AnalysisState& s) {
    const FormControlRow* r = FindControl(control);
    // The default id stands for no place, and ControlRect tests for it before loading any text.
    if (!r) return StringId();
    // A row with placeWhen Always never reaches otherPlace, which is why those rows leave it
    // empty. ViewDeleteModels uses both: 50009 with the class fit, and otherwise 50007, the place
    // of the then hidden FitModelClass button.
    return Holds(r->placeWhen, s) ? r->place : r->otherPlace;
}
// Reads left, top, width and height in that order, so "10 20 100 14" gives a rectangle 100 wide
// and 14 high at 10, 20.
bool ParseLayoutNumbers(const std::string& text, LayoutRect* rect) {
    int v[4] = {0, 0, 0, 0};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int& x : v) {
        // std::from_chars does not skip leading blanks itself, so the second number would fail
        // without this loop. Only spaces are skipped; a tab or comma makes the parse fail.
        while (p < end && *p == ' ')
            ++p;
        const auto [next, ec] = std::from_chars(p, end, x);
        // Text that runs out early, a non-number and a value too large for an int all set ec. The
        // range check then accepts 0 to 10000 inclusive.
        if (ec != std::errc() || x < 0 || x > 10000) return false;
        p = next;
    }
    // Written only after all four numbers have passed, so a failed parse leaves the caller's
    // rectangle as it was. A null rect makes the call a plain check.
    if (rect) *rect = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ControlRect(int control, const AnalysisState& s, LayoutRect* rect) {
    const StringId id = ControlRectString(control, s);
    // Stops before LoadString when the control has no row, since there is no string to read.
    if (id.value == 0) return false;
    return ParseLayoutNumbers(LoadString(id), rect);
}

// ---------------------------------------------------------------- texts
std::string DataStatusText(const uCSample* sample, bool* continuousShown) {
    // This early return does not write continuousShown, so a caller that passes it must set it
    // beforehand to cover the case without data.
    if (!sample || sample->m_nCount <= 0) return LoadString(50120_sid);
    std::string count, minText, maxText, mean;
    const char* kind = nullptr;
    // Whole numbers treated as real valued are shown as real values.
    if (sample->m_bIntegerValued && !sample->m_bContinuous) {
        // Reports the form actually shown, which is not simply whether the values are whole: an
        // integer-valued sample marked continuous takes the other branch and reports true.
        if (continuousShown) *continuousShown = false;
        kind = "integer";
        // Rounds to the nearest whole number because a plain cast would truncate: 2.9999999 would
        // show as 2, not 3.
        FormatIntegerWidth(static_cast<int>(std::lround(sample->m_min)), minText, 0);
        FormatIntegerWidth(static_cast<int>(std::lround(sample->m_max)), maxText, 0);
    } else {
        if (continuousShown) *continuousShown = true;
        kind = "real";
        // The extremes are data values: every digit that reads back as the
        // value, at any magnitude (999,411,114.348 keeps its ".348"); whole
        // numbers with three decimals, as real values, where a double still
        // holds every unit.
        // A value below 1e-99 keeps its digits as well ("3.5e-249", not "0.000").
        auto real = [](double v, std::string& out) {
            // Comparing with floor works for negative values too: -2.5 has floor -3 and counts as
            // fractional, while -3.0 does not. A NaN differs from itself, so it also takes the
            // DataValueText path.
            const bool fractional = v != std::floor(v);
            // So 250.5 and 2e15 both go to DataValueText, the first for its fraction and the
            // second for its size, while 250.0 goes to FormatRealFull with three decimals.
            if (fractional || std::fabs(v) >= 1e15)
                out = DataValueText(v, true);
            else
                FormatRealFull(v, out, 3, 0);
        };
        real(sample->m_min, minText);
        real(sample->m_max, maxText);
    }
    FormatIntegerWidth(sample->m_nCount, count, 0);
    // The mean is computed: the digits it holds (as the data summary writes
    // it, 1,000,000,000.33653 not 1,000,000,000), in the extremes' form.
    FormatRealExact(ShownReal(sample->m_mean, kComputedValue), mean);
    // A tab separates each label from its value and CR LF ends each line; the doubled break leaves
    // a blank line before the source name. The kind word is the one chosen with the extremes
    // above, so the two agree.
    return count + " " + kind + " values" + "\r\n" + "Minimum value " + "\t" + minText + "\r\n" +
           "Maximum value " + "\t" + maxText + "\r\n" + "Mean value " + "\t" + mean + "\r\n\r\n" +
           "Source file name " + "\t" + sample->m_strName;
}

EvaluationBoxes EvaluationTexts(bool hasModels, const std::string& text) {
    static const std::string more = " See Help for more information.";
    // Without models both boxes are empty, whatever text is passed in, so an evaluation left from
    // deleted models cannot show.
    if (!hasModels) return {};
    // The whole text must match, including the two spaces after the colon. A change to the wording
    // where it is produced would send it to the last return instead.
    if (text == "Evaluation:  Good")
        return {"Good",
                std::string("Additional evaluations ") + "using Comparisons Tab may be informative." + more};
    if (text == "Evaluation:  Indeterminate")
        return {"Indeterminate", std::string("Additional evaluations ") +
                                     "using Comparisons Tab are strongly recommended." + more};
    if (text == "Evaluation:  Bad") return {"Bad", "Use an empirical distribution." + more};
    // An unrecognised text is shown as it came, prefix included, with no suggestion beside it.
    return {text, ""};
}

int ContextHelpTopic(bool continuous, bool advanced, int page) {
    using namespace HelpTopic;
    // Columns follow the DataPage numbers, so a reordered page needs its column moved too. The
    // Data page topics differ by mode only, and the Applications page has a single Standard topic
    // for both kinds.
    static constexpr int topics[4][4] = {
        {DataPageAdvanced, ModelsPageRealAdvanced, ComparisonsPageRealAdvanced, ApplicationsPageRealAdvanced},
        {DataPageStandard, ModelsPageRealStandard, ComparisonsPageRealStandard, ApplicationsPageStandard},
        {DataPageAdvanced, ModelsPageIntegerAdvanced, ComparisonsPageIntegerAdvanced,
         ApplicationsPageIntegerAdvanced},
        {DataPageStandard, ModelsPageIntegerStandard, ComparisonsPageIntegerStandard,
         ApplicationsPageStandard},
    };
    // The weights are the reverse of CodeIndex: here kind counts 2 and mode counts 1. Integer data
    // in Advanced mode is row 2 here but slot 1 there, so the two indexes cannot be exchanged.
    const int row = (continuous ? 0 : 2) + (advanced ? 0 : 1);
    // The clamp keeps the column inside the table: page -1, used elsewhere for no page, gives the
    // Data topic, and anything above 3 gives the Applications topic.
    return topics[row][std::clamp(page, 0, 3)];
}

} // namespace kv
