#pragma once
// The rules of task-time models that need no window: deriving a model's
// scale and shape from the expert's three values (minimum, most likely value,
// one percentile), the percentile list and its thresholds, the value bounds
// of the assumption rows, the operations on an element's list of model
// records (add, replace, delete with the current-model rule, duplicates and
// their description), building a distribution model from a record, and the
// row tables of the element window: its commands, buttons, pages, hints and
// help topics.  The windows (taskmachine/ui) only show what these say.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "app/TaskMachineRecords.h"
#include "fitting/FittingRules.h"
#include "platform/StringTable.h"

namespace kv {

class uCModel;
class CActivityDoc;

// Messages of the derivation and the model list.
inline constexpr StringId kMsgModelRejected = 50214_sid;   // numerically difficult
inline constexpr StringId kMsgModelNotDefined = 50222_sid; // triangular without a real maximum
inline constexpr StringId kMsgDuplicateModel = 54307_sid; // "... the same as in %1.  Do you want to save ..."
inline constexpr StringId kMsgNoModels = 50130_sid;       // "None"

// ---------------------------------------------------------------- derivation
// The Weibull shape is found by Newton's method from 2 until |g| <= 1e-4, at
// most 50 steps (the fiftieth step refuses, converged or not).  A shape at or
// below 1 is put back to 1.000001.  The shape found is then polished on the
// logarithm of the same equation (bracketed Newton steps, at most
// kPolishMaxSteps) until a step moves it by at most an ulp, so that the
// model gives back the most likely value and the percentile to the precision
// they are shown with.
inline constexpr double kNewtonStart = 2.0;
inline constexpr double kNewtonTolerance = 1e-4;
inline constexpr int kNewtonMaxSteps = 50;
inline constexpr double kShapeFloor = 1.000001;
inline constexpr int kPolishMaxSteps = 200;
// A shape whose mode lies further than this share of (most likely -
// minimum) from the stated one (no double above 1 gives it) is refused.
inline constexpr double kModeCheck = 1e-6;

struct TaskTimeDerivation {
    StringId message;   // 0: derived; else the message that refuses the model
    double scale = 0.0; // Weibull scale; lognormal mu; triangular maximum
    double shape = 0.0; // Weibull shape; lognormal sigma; triangular 0
    int steps = 0;      // Newton steps taken (Weibull)
    bool Ok() const { return message.value == 0; }
};

// Derives scale and shape from the type, minimum a, most likely m,
// percentile value x and its probability p (scale and shape of the input are
// not read).  Weibull: the shape solving ((s - 1)/(s L))^(1/s) = (m - a)/(x -
// a) with L = ln(1/(1 - p)), scale (x - a)/L^(1/s); lognormal: sigma and mu in
// closed form with z the standard normal p-quantile (NormalQuantile);
// triangular: the larger root b of (b - x)^2 = q (b - a)(b - m), q = 1 - p
// (b = x for p = 1), solved for b - a from the distances to a, so that the
// maximum is as exact at a minimum of 1e12 as at 0.  Refused (kMsgModelRejected) when the values are not
// finite or not a < m < x, p is no probability of the type's list, the iteration does not meet its tests
// within its caps, b <= m, or any result is not finite; kMsgModelNotDefined when the triangular equation has
// no real root.
TaskTimeDerivation DeriveTaskTime(const TaskTimeModelValues& v);

// ---------------------------------------------------------------- the percentile list
// " 90th        ", " 95th        ", " 99th        ", "100th (max.) ".
inline constexpr std::array<const char*, 4> kPercentileEntries = {" 90th        ", " 95th        ",
                                                                  " 99th        ", "100th (max.) "};
// Entries offered: all four for triangular models, the first three otherwise.
int PercentileEntryCount(int type);
// The entry shown for p: below 0.925 the first, below 0.975 the second,
// below 0.995 the third, else the fourth.
int PercentileEntryIndex(double p);
// A new model started from model 1's probability: below 0.93 0.9, below 0.97
// 0.95, below 0.995 0.99, else 1.0 -- but a Weibull or lognormal model has
// no maximum, so for those 1.0 becomes 0.99.
double PresetProbability(double firstModelProbability, int type);
// The probability after the family was chosen: Weibull and lognormal lower p
// above 0.995 to 0.99; triangular keeps it.
double ProbabilityForType(int type, double p);

// The labels of the three assumption rows: "Minimum possible value  ",
// "Most-likely value  ", and 100 p (fewest decimals, width 2) followed by
// "th percentile  ".
inline constexpr const char* kMinimumLabel = "Minimum possible value  ";
inline constexpr const char* kMostLikelyLabel = "Most-likely value  ";
std::string PercentileRowLabel(double p);

// The three assumption rows, in grid order.
namespace AssumptionRow {
inline constexpr int Minimum = 0;
inline constexpr int MostLikely = 1;
inline constexpr int Percentile = 2;
} // namespace AssumptionRow
// The bounds a value of a row may take, both strict: the minimum lies below
// the most likely value, which lies below the percentile value.
EntryBounds AssumptionRowBounds(int row, const TaskTimeModelValues& v);
double AssumptionRowValue(int row, const TaskTimeModelValues& v);
void SetAssumptionRowValue(int row, double value, TaskTimeModelValues& v);

// ---------------------------------------------------------------- the model list
// The current-model rule of deleting records, for any element kind whose
// records are a vector of owned records with m_nSelectedModel: the ascending
// indices go last first; deleting s makes it -1, deleting below s lowers it
// by 1; at the end no record left gives -1, and -1 with records left gives 0.
// Indices outside the list or out of order are ignored.
template <typename Element> void DeleteModelRecords(Element& e, std::span<const int> ascending) {
    const int count = static_cast<int>(e.m_children.size());
    std::vector<int> gone;
    for (int i : ascending)
        if (i >= 0 && i < count && (gone.empty() || i > gone.back())) gone.push_back(i);
    int s = e.m_nSelectedModel;
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
        e.m_children.erase(e.m_children.begin() + *it);
        if (*it == s)
            s = -1;
        else if (*it < s)
            --s;
    }
    e.m_children.shrink_to_fit();
    e.m_nChildCount = static_cast<int>(e.m_children.size());
    if (e.m_nChildCount == 0)
        s = -1;
    else if (s == -1)
        s = 0;
    e.m_nSelectedModel = s;
    if (!gone.empty()) e.m_bModified = 1;
}
// Chooses the record the element's windows show, for the same element kinds:
// index names a record, or is -1 when there is none; false, with nothing
// changed, otherwise.  Looking at another record does not mark the element
// modified (the choice is saved with it all the same).
template <typename Element> bool SelectModelRecord(Element& e, int index) {
    const int count = static_cast<int>(e.m_children.size());
    if (count > 0 ? index < 0 || index >= count : index != -1) return false;
    e.m_nSelectedModel = index;
    return true;
}
// "model 2", "models 1 and 3", "models 1, 2, 4, and 5" for the 0-based
// indices, or "" for none.
std::string ModelNumbersText(const std::vector<int>& indices);

int ModelCount(const CActivityElement& e);
// The record at index, or nullptr outside the list.
const CActivityDocModRec* ModelRecord(const CActivityElement& e, int index);
// "%d - Weibull", "%d - Lognormal", "%d - Triangular" with index + 1.
std::string ModelListText(const CActivityElement& e, int index);
// Appends a record with the values; the current model is not changed.
void AddModel(CActivityElement& e, const TaskTimeModelValues& v);
// Writes the values into the record at index (nothing outside the list).
void ReplaceModel(CActivityElement& e, int index, const TaskTimeModelValues& v);
// Deletes the records at the ascending indices, last first.  The current
// model s follows: deleting s makes it -1, deleting below s lowers it by 1;
// at the end, no record left gives -1, and -1 with records left gives 0.
// Indices outside the list or out of order are ignored.
void DeleteModels(CActivityElement& e, std::span<const int> ascending);
void DeleteModel(CActivityElement& e, int index);
// The other records, ascending, whose type and six values equal exactly those
// of the record at index.
std::vector<int> FindDuplicateModels(const CActivityElement& e, int index);
// "model 2", "models 1 and 3", "models 1, 2, 4, and 5" (1-based), or ""
// when the record has no duplicate.
std::string DuplicateModelsText(const CActivityElement& e, int index);

// The answer No to the duplicate question: a model just created goes; a
// modified one gets back the values it had before (it is not deleted).
// Returns the index to show: the element's current model, 0 when that is
// -1, or -1 with no model left.
int UndoDuplicateModel(CActivityElement& e, int index, bool created, const TaskTimeModelValues& before);

// ---------------------------------------------------------------- the element window
namespace TaskTimeActivity {
inline constexpr int None = 0;
inline constexpr int SpecifyModel = 1;
inline constexpr int ViewDeleteModels = 2;
inline constexpr int Characteristics = 11;
inline constexpr int SimRepresentation = 12;
} // namespace TaskTimeActivity

namespace TaskTimeHint {
inline constexpr int None = 0;
inline constexpr int ShowPage = 1;
inline constexpr int RebuildLists = 2;
inline constexpr int ReselectModel = 3;
inline constexpr int NameChanged = 100;
} // namespace TaskTimeHint

namespace TaskTimePage {
inline constexpr int Models = 0;
inline constexpr int Applications = 1;
inline constexpr int Count = 2;
} // namespace TaskTimePage

namespace TaskTimeCmd {
inline constexpr int ModelsOptions = 32802, SpecifyModel = 32774, ViewDeleteModels = 32803;
inline constexpr int ApplicationsOptions = 32804, Characteristics = 32805, SimRepresentation = 32806;
} // namespace TaskTimeCmd

namespace TaskTimeCtl {
inline constexpr int Tab = 1010, Help = 1587;
// page 0
inline constexpr int ModelsFrame = 1429, ModelsInner = 1428, ModelsLabel = 1424, ModelList = 1425,
                     SpecifyModel = 1426, ViewDeleteModels = 1427;
// page 1
inline constexpr int AppsFrame = 1435, AppsInner = 1434, SelectedLabel = 1430, ModelCombo = 1431,
                     Characteristics = 1432, SimRepresentation = 1433;
} // namespace TaskTimeCtl

namespace TaskTimeHelp {
inline constexpr int ModelsPage = 2000;
inline constexpr int SpecifyDialog = 2001;
inline constexpr int AssumptionsDialog = 2002;
inline constexpr int ApplicationsPage = 2100;
} // namespace TaskTimeHelp

// One command of the element: its menu item, the form button that runs the
// same activity (0 none), the page it asks for, the activity (None: the
// command only switches the page), whether it needs a model, and the hint
// sent after the activity's dialog, whatever it returned.
struct TaskTimeCommandRow {
    int command;
    int button;
    int page;
    int activity;
    bool needsModels;
    int hintAfter;
};
inline constexpr std::array<TaskTimeCommandRow, 6> kTaskTimeCommands = {{
    {TaskTimeCmd::ModelsOptions, 0, TaskTimePage::Models, TaskTimeActivity::None, false, TaskTimeHint::None},
    {TaskTimeCmd::SpecifyModel, TaskTimeCtl::SpecifyModel, TaskTimePage::Models,
     TaskTimeActivity::SpecifyModel, false, TaskTimeHint::RebuildLists},
    {TaskTimeCmd::ViewDeleteModels, TaskTimeCtl::ViewDeleteModels, TaskTimePage::Models,
     TaskTimeActivity::ViewDeleteModels, true, TaskTimeHint::RebuildLists},
    {TaskTimeCmd::ApplicationsOptions, 0, TaskTimePage::Applications, TaskTimeActivity::None, false,
     TaskTimeHint::None},
    {TaskTimeCmd::Characteristics, TaskTimeCtl::Characteristics, TaskTimePage::Applications,
     TaskTimeActivity::Characteristics, true, TaskTimeHint::None},
    {TaskTimeCmd::SimRepresentation, TaskTimeCtl::SimRepresentation, TaskTimePage::Applications,
     TaskTimeActivity::SimRepresentation, true, TaskTimeHint::ReselectModel},
}};
// The row of a menu command, a button or an activity in rows; nullptr for none.
const TaskTimeCommandRow* CommandRowOf(std::span<const TaskTimeCommandRow> rows, int command);
const TaskTimeCommandRow* ButtonRowOf(std::span<const TaskTimeCommandRow> rows, int button);
const TaskTimeCommandRow* ActivityRowOf(std::span<const TaskTimeCommandRow> rows, int activity);
// The same in the task-time rows.
const TaskTimeCommandRow* TaskTimeCommandOf(int command);
const TaskTimeCommandRow* TaskTimeButtonOf(int button);
const TaskTimeCommandRow* TaskTimeActivityOf(int activity);
// Whether a command, button or activity is offered: it needs no model or the
// element has one, and (for an activity) its dialog is part of the program.
bool TaskTimeRowEnabled(const TaskTimeCommandRow& row, bool hasModels, bool dialogExists);

// One control of a page: its page, the string that places it in the 340 by
// 240 layout space, and whether it is enabled only with models.
struct TaskTimeControlRow {
    int id;
    int page;
    StringId layout;
    bool needsModels;
};
inline constexpr std::array<TaskTimeControlRow, 12> kTaskTimeControls = {{
    {TaskTimeCtl::ModelsFrame, TaskTimePage::Models, 54003_sid, false},
    {TaskTimeCtl::ModelsInner, TaskTimePage::Models, 54002_sid, false},
    {TaskTimeCtl::ModelsLabel, TaskTimePage::Models, 54004_sid, false},
    {TaskTimeCtl::ModelList, TaskTimePage::Models, 54005_sid, false},
    {TaskTimeCtl::SpecifyModel, TaskTimePage::Models, 54000_sid, false},
    {TaskTimeCtl::ViewDeleteModels, TaskTimePage::Models, 54001_sid, true},
    {TaskTimeCtl::AppsFrame, TaskTimePage::Applications, 54016_sid, false},
    {TaskTimeCtl::AppsInner, TaskTimePage::Applications, 54015_sid, false},
    {TaskTimeCtl::SelectedLabel, TaskTimePage::Applications, 54010_sid, false},
    {TaskTimeCtl::ModelCombo, TaskTimePage::Applications, 54011_sid, false},
    {TaskTimeCtl::Characteristics, TaskTimePage::Applications, 54013_sid, true},
    {TaskTimeCtl::SimRepresentation, TaskTimePage::Applications, 54014_sid, true},
}};
// The page's help topic: 2000 Models, 2100 Applications.
int TaskTimePageHelp(int page);

// ---------------------------------------------------------------- dialogs by activity
struct TaskTimeContext {
    CActivityElement* element = nullptr;
    CActivityDoc* doc = nullptr;
};
// A runner builds its dialog on its own stack with no parent, hands it the
// context, runs it modally and returns its result.  One registry per element
// kind, keyed by activity code.
template <typename Context> class ElementDialogRegistry {
public:
    using Runner = std::function<int(const Context&)>;
    void Register(int activity, Runner runner) {
        if (activity != 0 && runner) m_runners[activity] = std::move(runner);
    }
    void Unregister(int activity) { m_runners.erase(activity); }
    bool Has(int activity) const { return m_runners.count(activity) != 0; }
    // Every registered activity code, in increasing order.
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (const auto& [activity, runner] : m_runners)
            out.push_back(activity);
        return out;
    }
    // Runs the dialog of activity; false (nothing run) when none is registered.
    bool Run(int activity, const Context& ctx, int* result = nullptr) const {
        const auto it = m_runners.find(activity);
        if (it == m_runners.end()) return false;
        const int r = it->second(ctx);
        if (result) *result = r;
        return true;
    }

private:
    std::map<int, Runner> m_runners;
};
using TaskTimeRunner = ElementDialogRegistry<TaskTimeContext>::Runner;
using TaskTimeDialogRegistry = ElementDialogRegistry<TaskTimeContext>;
// The program's task-time dialogs.
TaskTimeDialogRegistry& TaskTimeDialogs();

} // namespace kv
