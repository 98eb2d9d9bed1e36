#pragma once
// The rules of a data-analysis window that need no window: which options
// dialog a menu command or form button means (its activity code) for the
// mode and data kind, which page the command asks for, which menu items are
// enabled, which controls a page shows and enables, where they stand, the
// status text of the data set, the evaluation boxes, the help topics, the
// views to refresh after a dialog, and the deletion of models.
//
// The options dialogs themselves come from a registry keyed by activity code:
// each dialog registers itself once it exists, and a code without a dialog is
// not offered (its menu item and button are disabled).

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/StringTable.h"

namespace kv {

class CDataFullDoc;
class CDataFullElement;
class uCSample;

namespace Activity {
inline constexpr int None = 0;
inline constexpr int ENTER_DATA = 1;
inline constexpr int DATA_SUMMARY_ADVANCED = 2;
inline constexpr int HISTOGRAM = 3;
inline constexpr int ADDITIONAL_SUMMARIES = 4;
inline constexpr int HOMOGENEITY_TESTS = 5;
inline constexpr int VIEW_MODIFY_DATA = 6;
inline constexpr int DATA_SUMMARY = 7;
inline constexpr int ASSESS_INDEPENDENCE = 8;
inline constexpr int AUTO_FIT_LIMITS = 101;
inline constexpr int FIT_MODEL_CLASS = 102;
inline constexpr int FIT_MODEL = 103;
inline constexpr int VIEW_DELETE_MODELS = 104;
inline constexpr int FIT_ALL_DISCRETE = 105;
inline constexpr int FIT_MODEL_DISCRETE = 106;
inline constexpr int AUTO_FIT = 107;
inline constexpr int EVALUATE_MODEL = 202;
inline constexpr int HISTOGRAM_COMPARISONS = 203;
inline constexpr int DF_COMPARISONS = 204;
inline constexpr int GOF_TESTS_ADVANCED = 205;
inline constexpr int ADDITIONAL_COMPARISONS = 206;
inline constexpr int GOF_TESTS = 207;
inline constexpr int GRAPHICAL_COMPARISONS = 208;
inline constexpr int GOF_TESTS_DISCRETE = 209;
inline constexpr int GRAPHICAL_COMPARISONS_DISCRETE = 210;
inline constexpr int HISTOGRAM_COMPARISONS_DISCRETE = 211;
inline constexpr int ADDITIONAL_COMPARISONS_DISCRETE = 212;
inline constexpr int GOF_TESTS_ADVANCED_DISCRETE = 213;
inline constexpr int PROBABILITY_PLOTS = 214;
inline constexpr int PROBABILITY_PLOTS_DISCRETE = 215;
inline constexpr int MODEL_CHARACTERISTICS_ADVANCED = 301;
inline constexpr int MODEL_SIM_REPRESENTATION = 302;
inline constexpr int GENERATE_RANDOM_SAMPLE = 303;
inline constexpr int EMPIRICAL_CHARACTERISTICS_ADVANCED = 304;
inline constexpr int EMPIRICAL_SIM_REPRESENTATION_ADVANCED = 305;
inline constexpr int MODEL_CHARACTERISTICS = 306;
inline constexpr int EMPIRICAL_CHARACTERISTICS = 307;
inline constexpr int EMPIRICAL_SIM_REPRESENTATION_DISCRETE = 308;
inline constexpr int MODEL_CHARACTERISTICS_ADVANCED_DISCRETE = 309;
inline constexpr int MODEL_CHARACTERISTICS_DISCRETE = 310;
inline constexpr int EMPIRICAL_CHARACTERISTICS_DISCRETE = 311;
inline constexpr int EMPIRICAL_SIM_REPRESENTATION = 312;
inline constexpr int EMPIRICAL_CHARACTERISTICS_ADVANCED_DISCRETE = 313;
} // namespace Activity

// Pages of the data-analysis form.
namespace DataPage {
inline constexpr int Data = 0;
inline constexpr int Models = 1;
inline constexpr int Comparisons = 2;
inline constexpr int Applications = 3;
inline constexpr int Count = 4;
} // namespace DataPage

// View-update hints of the data-analysis document.
namespace DataHint {
inline constexpr int ShowPage = 1;
inline constexpr int DataChanged = 2;
inline constexpr int ModelsChanged = 3;
inline constexpr int Evaluation = 5;
inline constexpr int SelectionChanged = 6;
// The dialog of a menu command ended: the page request is honoured now.
inline constexpr int PageRequestDue = 7;
inline constexpr int ElementNameChanged = 100;
} // namespace DataHint

// Commands of the data-analysis menu.
namespace DataCmd {
inline constexpr int DataOptions = 32811, ModelsOptions = 32817, ComparisonsOptions = 32820,
                     ApplicationsOptions = 32826;
inline constexpr int EnterData = 32796, ViewModifyData = 32848, DataSummary = 32846, Histogram = 32814,
                     AdditionalSummaries = 32844, HomogeneityTests = 32845;
inline constexpr int AutomatedFitting = 32797, FitModelClass = 32798, FitIndividual = 32818,
                     ViewDeleteModels = 32819;
inline constexpr int EvaluateModel = 32842, HistogramComparisons = 32821, DfComparisons = 32822,
                     GofTests = 32823, AdditionalComparisons = 32825, ProbabilityPlots = 32892;
inline constexpr int ModelCharacteristics = 32827, ModelSimRep = 32828, GenerateSample = 32847,
                     EmpiricalCharacteristics = 32831, EmpiricalSimRep = 32832;
} // namespace DataCmd

// Control ids of the data-analysis form.
namespace DataCtl {
inline constexpr int Tab = 1010, FeatureIndex = 1783, Help = 1587;
// page 0
inline constexpr int StatusLabel = 1008, Status = 1009, EnterData = 1237, ViewModifyData = 1243,
                     DataSummary = 1240, Histogram = 1239, AdditionalSummaries = 1238,
                     AssessIndependence = 1244, HomogeneityTests = 1242, Pic1241 = 1241, Pic1236 = 1236,
                     Pic1245 = 1245, Pic1246 = 1246;
// page 1
inline constexpr int ModelsLabel = 1048, ModelList = 1049, AutomatedFitting = 1050, FitModelClass = 1051,
                     FitIndividual = 1052, ViewDeleteModels = 1063, Pic1054 = 1054, Pic1055 = 1055;
// page 2
inline constexpr int SelectedLabel2 = 1060, ModelCombo2 = 1000, EvaluationLabel2 = 1061,
                     SuggestionLabel2 = 1062, Evaluation2 = 1001, Suggestion2 = 1015, EvaluateModel = 1193,
                     HistogramComparisons = 1002, GraphicalComparisons = 1016, DfComparisons = 1003,
                     GofTests = 1004, AdditionalComparisons = 1005, ProbabilityPlots = 1017, Pic2713 = 2713,
                     Pic1006 = 1006;
// page 3
inline constexpr int SelectedLabel3 = 1064, ModelCombo3 = 120, EvaluationLabel3 = 1065,
                     SuggestionLabel3 = 1070, Evaluation3 = 191, Suggestion3 = 193,
                     ModelCharacteristics = 133, ModelSimRep = 192, GenerateSample = 1358,
                     EmpiricalCharacteristics = 1069, EmpiricalSimRep = 1068, Pic1066 = 1066, Pic1067 = 1067,
                     Pic200 = 200;
} // namespace DataCtl

// What the window knows when it decides.
struct AnalysisState {
    bool advanced = false;
    bool continuous = false; // the data set is continuous (meaningful with data)
    bool hasData = false;
    bool hasModels = false;
};

// ---------------------------------------------------------------- activities
struct MenuActivity {
    int code = Activity::None; // None: the command does nothing at all
    int page = -1;             // the page the command asks for; -1 none
};
// How the views refresh after the dialog of an activity (see RefreshAfterActivity).
enum class Refresh {
    None,
    DataThenModels,
    ModelsThenData,
    Models,
    AutomatedFit, // the page of the models when the dialog ranked fitted models
};
// The dialogs a command or button opens in Advanced mode for real and for
// integer data, then in Standard mode for real and for integer data
// (Activity::None: it does nothing there).
using ActivityCodes = std::array<int, 4>;
// One row of the window's command table: a menu command (0: a button of its
// own), the form button that sends the same dialogs (0: none), the page the
// command asks for, its dialogs by mode and data kind, what its menu item
// needs to be enabled (data 1, models 2, continuous data 4, Advanced mode 8),
// the menu texts by mode (nullptr: keep the text) and the refresh after its
// dialogs.  The rows are the rules: every function below reads them.
struct AnalysisCommandRow {
    int command = 0;
    int button = 0;
    int page = -1;
    ActivityCodes codes{};
    int menuNeeds = 0;
    const char* advancedText = nullptr;
    const char* standardText = nullptr;
    Refresh refresh = Refresh::None;
};
std::span<const AnalysisCommandRow> AnalysisCommandTable();

// The activity of an analysis command of the menu; None/-1 for other ids and
// for "Additional Comparisons" in Standard mode.
MenuActivity MenuCommandActivity(int command, bool advanced, bool continuous);
// The activity of a form button; None for other ids.
int ButtonActivity(int button, bool advanced, bool continuous);
// Every analysis command of the menu and every activity button of the form.
std::span<const int> AnalysisCommands();
std::span<const int> ActivityButtons();

// ---------------------------------------------------------------- dialogs
// What the dispatcher gives a dialog, and what a dialog reports back.
struct ActivityContext {
    CDataFullElement* element = nullptr;
    CDataFullDoc* doc = nullptr;
};
struct ActivityOutcome {
    int result = 0; // the dialog's DoModal result
    int fitted = 0; // 1 when the dialog's Apply fitted (and ranked) models
};
using ActivityRunner = std::function<ActivityOutcome(const ActivityContext&)>;
// The runner of a dialog that needs only the context: built on this stack
// with no parent, handed the element and the document, run modally.
template <typename Dlg> ActivityOutcome RunElementDialog(const ActivityContext& ctx) {
    Dlg dlg;
    dlg.m_pElement = ctx.element;
    dlg.m_pDoc = ctx.doc;
    return ActivityOutcome{dlg.DoModal(), 0};
}

// The options dialogs by activity code.  A dialog registers a runner that
// builds it on its own stack with no parent, hands it the context and runs it
// modally.
class ActivityRegistry {
public:
    // Code None and an empty runner register nothing.
    void Register(int code, ActivityRunner runner);
    void Unregister(int code);
    bool Has(int code) const;
    // Every registered code, in increasing order.
    std::vector<int> Codes() const;
    // Runs the dialog of code; false (nothing run) when none is registered.
    bool Run(int code, const ActivityContext& ctx, ActivityOutcome* outcome) const;

private:
    std::map<int, ActivityRunner> m_runners;
};
// The program's registry.
ActivityRegistry& ActivityDialogs();

// The views to refresh after the dialog of code: a list of hints in order
// (DataHint::ShowPage meaning "page request 2, then hint 1").
std::vector<int> RefreshAfterActivity(int code, const ActivityOutcome& outcome);

// ---------------------------------------------------------------- menu items
struct MenuItemRule {
    bool enabled = true;
    const char* text = nullptr; // a text to set, or none
    bool handled = false;       // false: the id is not a menu-286 item handled here
};
// The enabling by data, models, kind and mode alone; the document adds the
// registry's say (an analysis command without its dialog is disabled).
MenuItemRule MenuItemUpdate(int command, const AnalysisState& s);

// ---------------------------------------------------------------- pages
struct ControlRule {
    int id = 0;
    bool enabled = false;
};
// One row of the form's control table: the control, its page, when it shows,
// what enables it (data 1, models 2, nothing 0), and its place: place while
// placeWhen holds, otherPlace else.  A page shows its rows in table order.
struct FormControlRow {
    enum class When {
        Always,
        Advanced,
        Standard,
        ClassFit, // Advanced mode with continuous data: the class fit is offered
    };
    int id = 0;
    int page = 0;
    When shown = When::Always;
    int enabledBy = 0;
    StringId place;
    StringId otherPlace;
    When placeWhen = When::Always;
};
std::span<const FormControlRow> FormControlTable();
// The controls a page shows, in order, with their enabling.
std::vector<ControlRule> PageControls(int page, const AnalysisState& s);
// Every control that belongs to a page (hidden when the page goes).
std::span<const int> PageMembers(int page);

// A control's rectangle in the 340 by 240 layout space (left, top, width,
// height); false for a control placed by no rectangle.
struct LayoutRect {
    int left = 0, top = 0, width = 0, height = 0;
};
bool ControlRect(int control, const AnalysisState& s, LayoutRect* rect);
// The string that holds the rectangle (0 for none), and its reading: four
// whole numbers separated by blanks; false for anything else.
StringId ControlRectString(int control, const AnalysisState& s);
bool ParseLayoutNumbers(const std::string& text, LayoutRect* rect);
inline constexpr int kLayoutWidth = 340;
inline constexpr int kLayoutHeight = 240;

// ---------------------------------------------------------------- texts
// The status text of the data set; "No data set is defined." without data.
// Discrete data show their extremes as integers; continuous data (whole
// numbers treated as real valued among them) as real values; the mean with
// the digits a computed value holds (NumberKind Computed), grouped as the
// extremes are.  The data set is only read.
std::string DataStatusText(const uCSample* sample, bool* continuousShown);

struct EvaluationBoxes {
    std::string evaluation, suggestion;
};
EvaluationBoxes EvaluationTexts(bool hasModels, const std::string& evaluationText);

// The context help topic by data kind shown, mode and page.
int ContextHelpTopic(bool continuous, bool advanced, int page);

} // namespace kv
