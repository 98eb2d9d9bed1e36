#pragma once
// The rules of machine-breakdown models that need no window: the time units
// and frames and the conversion of a model between them, the operations on an
// element's list of model records (read converted, add, replace, delete with
// the current-model rule, list texts, duplicates), the busy-time and downtime
// gamma models of a record, the checks and derivations of the assumptions
// dialog, and the row tables of the element window.  The windows
// (taskmachine/ui) only show what these say.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "app/TaskMachineRecords.h"
#include "fitting/FittingRules.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

class uCModel;
class CMachineDoc;

// ---------------------------------------------------------------- units and frames
// The unit and frame tables, FrameLength and the busy-time and downtime
// models of a record are in app/TaskMachineRecords.h.
// The names: 52000 + unit, 52010 + frame.
inline constexpr StringId kUnitNames = 52000_sid;
inline constexpr StringId kFrameNames = 52010_sid;
std::string UnitName(int unit);
std::string FrameName(int frame);

// Rescales v to the unit and frame: the five times by old unit seconds / new
// unit seconds, the two counts (downs, parts) by new frame seconds / old
// frame seconds.  The efficiency, the flag and the input kind never change.
void ConvertUnits(MachineModelValues& v, int unit, int frame);

// ---------------------------------------------------------------- the model list
int ModelCount(const CMachineElement& e);
// The element's frame length in its unit (480 for a new element).
double FrameLengthInUnits(const CMachineElement& e);
// Record index converted to the element's unit and frame into *out; false
// (and *out unchanged) outside the list.
bool GetModelRecord(const CMachineElement& e, int index, MachineModelValues* out);
// "%d - Know e and D" (52051 + kind) with index + 1, plus ",  B and/or S"
// when blocking/starving is significant; read as stored.
std::string ModelListText(const CMachineElement& e, int index);
// The name a simulation representation gives the record's pair of models:
// the list text and the time unit its gamma parameters are in
// ("1 - Know e and D,  times in minutes"), since the package
// reads the numbers in its own unit.
std::string BreakdownRepresentationName(const CMachineElement& e, int index);
// Appends / overwrites a record; without blocking/starving the parts and
// part-processing time are stored as 0.
void AddModel(CMachineElement& e, const MachineModelValues& v);
void ReplaceModel(CMachineElement& e, int index, const MachineModelValues& v);
void DeleteModels(CMachineElement& e, std::span<const int> ascending);
// The unit and frame in which the element shows its records (no record changes).
void SetElementUnits(CMachineElement& e, int unit, int frame);
// The other records, ascending, with the same flag and kind whose eight values
// do not differ relatively by more than 1e-8 once both are converted to the
// element's unit and frame.
std::vector<int> FindDuplicateModels(const CMachineElement& e, int index);
std::string DuplicateModelsText(const CMachineElement& e, int index);

// ---------------------------------------------------------------- busy and down times
// The pair of record index, read in the element's unit and frame.
BusyDownModels DeriveBusyDownModels(const CMachineElement& e, int index);

// ---------------------------------------------------------------- the assumptions
// The eight values of the assumptions dialog, in record order.
namespace MachineValue {
inline constexpr int Efficiency = 0;
inline constexpr int Downtime = 1;
inline constexpr int Downs = 2;
inline constexpr int Parts = 3;
inline constexpr int PartTime = 4;
inline constexpr int MeanBusyTime = 5;
inline constexpr int MinBusyTime = 6;
inline constexpr int MinDowntime = 7;
inline constexpr int Count = 8;
} // namespace MachineValue

inline constexpr StringId kMsgAllRequired = 54300_sid;
inline constexpr StringId kMsgEfficiencyFromDowns = 54301_sid;
inline constexpr StringId kMsgFrameExceeded = 54302_sid;
inline constexpr StringId kMsgEfficiencyOutOfRange = 54303_sid;
inline constexpr StringId kMsgPartsTooMany = 54304_sid;
inline constexpr StringId kMsgMinimumReset = 54305_sid;
inline constexpr StringId kMsgMachineDuplicate = 54306_sid;

struct MachineAssumptions {
    double frameLength = 480.0; // T in the unit
    int unit = 2, frame = 1;
    int blockingStarving = 0;
    int inputKind = MachineKind::EfficiencyDowntime;
    std::array<double, MachineValue::Count> values{};
    std::array<int, MachineValue::Count> required{};
};
// A new model: B 0, kind 0, e 0.9, D 1, the rest 0; N, P and t required.
MachineAssumptions NewMachineAssumptions(double frameLength, int unit, int frame);
MachineAssumptions AssumptionsFromValues(const MachineModelValues& v, double frameLength);
MachineModelValues ValuesFromAssumptions(const MachineAssumptions& s);

// The two given figures of the kind (i0, i1) and the one derived (2 - kind).
int GivenFirst(int kind);
int GivenSecond(int kind);
int DerivedFigure(int kind);
// What a value of the model is when it is shown: the figure the kind
// derives and the mean busy time (T/N - D) are computed, and shown with the
// digits they hold (48, not 47.99999999999999); the others were typed, and
// are shown as typed unless converted (below): a typed 8 hours shown in
// days is 8 times 3600/86400, rounded, and reads 0.333333333333333.
NumberKind MachineValueKind(int kind, int value, bool converted = false);
// Whether value (MachineValue) of a record whose own unit and frame are
// those of `own` is converted when shown in unit and frame: a time when the
// unit differs, a count a frame (downs, parts) when the frame does.
bool ConvertedValue(const MachineModelValues& own, int unit, int frame, int value);
// The same for the model at index of the element, shown in the element's
// unit and frame (GetModelRecord); false for an index outside the list.
bool ConvertedValue(const CMachineElement& e, int index, int value);
// The value indices of a page's grid rows, in row order (row = position + 2).
std::vector<int> PageRows(int page, int kind);
// Whether a value shows "<not required>": parts and part time without B.
bool NotRequired(const MachineAssumptions& s, int value);
// The bounds of the value entry for a value.  The minimum busy time is bounded
// by the mean busy time only while that is known; until then it is open.
EntryBounds MachineValueBounds(const MachineAssumptions& s, int value);

// A new input kind: the mean busy time is T/N - D when N is known and that is
// a positive finite time; otherwise it stays unknown ("<required>") rather
// than a mean of T/0.
void SetInputKind(MachineAssumptions& s, int kind);

struct MachineValidation {
    StringId message;     // 0: the page is acceptable
    bool reset = false;   // a minimum at or above its mean was put to 0
    bool derived = false; // figures were derived
    bool Ok() const { return message.value == 0; }
};
// The checks and derivations of one page (0, 1 or 2) on s.
MachineValidation ValidateMachineAssumptions(MachineAssumptions& s, int page);

// ---------------------------------------------------------------- the element window
namespace MachineActivity {
inline constexpr int None = 0;
inline constexpr int SpecifyModels = 1;
inline constexpr int ViewDeleteModels = 2;
inline constexpr int TimeFrameReport = 11;
inline constexpr int Characteristics = 12;
inline constexpr int SimRepresentation = 13;
} // namespace MachineActivity

namespace MachineCmd {
inline constexpr int ModelsOptions = 32794, SpecifyModel = 32784, ViewDeleteModels = 32836;
inline constexpr int ApplicationsOptions = 32837, TimeFrameReport = 32853, Characteristics = 32786,
                     SimRepresentation = 32787;
} // namespace MachineCmd

namespace MachineCtl {
inline constexpr int Tab = 1010, Help = 1587;
// page 0
inline constexpr int ModelsFrame = 1386, ModelsInner = 1385, ModelsLabel = 1422, ModelList = 1423,
                     SpecifyModel = 1383, ViewDeleteModels = 1384;
// page 1
inline constexpr int AppsFrame = 1416, AppsInner = 1421, SelectedLabel = 1065, ModelCombo = 1417,
                     TimeFrameReport = 1418, Characteristics = 1419, SimRepresentation = 1420;
} // namespace MachineCtl

namespace MachineHelp {
inline constexpr int ModelsPage = 4000;
inline constexpr int SpecifyDialog = 4001;
inline constexpr int AssumptionsBasic = 4002;
inline constexpr int AssumptionsParts = 4005;
inline constexpr int AssumptionsAdditional = 4006;
inline constexpr int ApplicationsPage = 4100;
} // namespace MachineHelp

inline constexpr std::array<TaskTimeCommandRow, 7> kMachineCommands = {{
    {MachineCmd::ModelsOptions, 0, TaskTimePage::Models, MachineActivity::None, false, TaskTimeHint::None},
    {MachineCmd::SpecifyModel, MachineCtl::SpecifyModel, TaskTimePage::Models, MachineActivity::SpecifyModels,
     false, TaskTimeHint::RebuildLists},
    {MachineCmd::ViewDeleteModels, MachineCtl::ViewDeleteModels, TaskTimePage::Models,
     MachineActivity::ViewDeleteModels, true, TaskTimeHint::RebuildLists},
    {MachineCmd::ApplicationsOptions, 0, TaskTimePage::Applications, MachineActivity::None, false,
     TaskTimeHint::None},
    {MachineCmd::TimeFrameReport, MachineCtl::TimeFrameReport, TaskTimePage::Applications,
     MachineActivity::TimeFrameReport, true, TaskTimeHint::None},
    {MachineCmd::Characteristics, MachineCtl::Characteristics, TaskTimePage::Applications,
     MachineActivity::Characteristics, true, TaskTimeHint::None},
    {MachineCmd::SimRepresentation, MachineCtl::SimRepresentation, TaskTimePage::Applications,
     MachineActivity::SimRepresentation, true, TaskTimeHint::ReselectModel},
}};
const TaskTimeCommandRow* MachineCommandOf(int command);
const TaskTimeCommandRow* MachineButtonOf(int button);
const TaskTimeCommandRow* MachineActivityOf(int activity);

inline constexpr std::array<TaskTimeControlRow, 13> kMachineControls = {{
    {MachineCtl::ModelsFrame, TaskTimePage::Models, 51003_sid, false},
    {MachineCtl::ModelsInner, TaskTimePage::Models, 51002_sid, false},
    {MachineCtl::ModelsLabel, TaskTimePage::Models, 51004_sid, false},
    {MachineCtl::ModelList, TaskTimePage::Models, 51005_sid, false},
    {MachineCtl::SpecifyModel, TaskTimePage::Models, 51000_sid, false},
    {MachineCtl::ViewDeleteModels, TaskTimePage::Models, 51001_sid, true},
    {MachineCtl::AppsFrame, TaskTimePage::Applications, 51016_sid, false},
    {MachineCtl::AppsInner, TaskTimePage::Applications, 51015_sid, false},
    {MachineCtl::SelectedLabel, TaskTimePage::Applications, 51010_sid, false},
    {MachineCtl::ModelCombo, TaskTimePage::Applications, 51011_sid, false},
    {MachineCtl::TimeFrameReport, TaskTimePage::Applications, 51012_sid, true},
    {MachineCtl::Characteristics, TaskTimePage::Applications, 51013_sid, true},
    {MachineCtl::SimRepresentation, TaskTimePage::Applications, 51014_sid, true},
}};
// The page's help topic: 4000 Models, 4100 Applications.
int MachinePageHelp(int page);

// ---------------------------------------------------------------- dialogs by activity
struct MachineContext {
    CMachineElement* element = nullptr;
    CMachineDoc* doc = nullptr;
};
using MachineDialogRegistry = ElementDialogRegistry<MachineContext>;
// The program's machine-breakdown dialogs.
MachineDialogRegistry& MachineDialogs();

} // namespace kv
