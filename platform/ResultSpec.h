#pragma once
// What a result window (a table or a chart window) is opened with: its
// template, the layout descriptor of its preference texts, the help topic of
// its Help button and the code of the dialog that owns it.  Engine-side code
// names the windows it fills with these, the options dialogs open them with
// one call (output/ui/ElementOptionsDlg.h).

#include "platform/StringTable.h"

namespace kv {

// Owner codes: which dialog opened a result window, as a rule the owner's
// activity code.  The table window ends the owners EnterData, DataSummary,
// AutoFitLimits, FitAllDiscrete and AutoFit together with itself.
namespace OwnerCode {
inline constexpr int None = 0;
inline constexpr int EnterData = 1;
inline constexpr int DataSummaryAdvanced = 2;
inline constexpr int DataSummary = 7;
inline constexpr int AutoFitLimits = 101;
inline constexpr int FitModelClass = 102;
inline constexpr int FitModel = 103;
inline constexpr int ViewDeleteModels = 104;
inline constexpr int FitAllDiscrete = 105;
inline constexpr int FitModelDiscrete = 106;
inline constexpr int AutoFit = 107;
inline constexpr int GraphicalComparisons = 208;
inline constexpr int GraphicalComparisonsDiscrete = 210;
inline constexpr int ModelSimRepresentation = 302;
inline constexpr int EmpiricalSimRepresentationAdvanced = 305;
inline constexpr int EmpiricalSimRepresentation = 312;
inline constexpr int TaskTimeSimRepresentation = 1102;
inline constexpr int MachineSimRepresentation = 2102;
} // namespace OwnerCode

// Whether an owner ends together with its table window (Done on the window).
constexpr bool OwnerEndsWithTableWindow(int ownerCode) {
    return ownerCode == OwnerCode::EnterData || ownerCode == OwnerCode::DataSummary ||
           ownerCode == OwnerCode::AutoFitLimits || ownerCode == OwnerCode::FitAllDiscrete ||
           ownerCode == OwnerCode::AutoFit;
}

struct ResultSpec {
    int templateId = 0;          // the window's template: its caption (and a chart's scroll bar)
    StringId layout;             // layout descriptor of the preference texts; 0 = none
    int helpTopic = 0;           // help context id of the window's Help button
    int ownerCode = OwnerCode::None;
};

} // namespace kv
