#pragma once
// What a result window (a table or a chart window) is opened with: its
// template, the layout descriptor of its preference texts, the help topic of
// its Help button and the code of the dialog that owns it.  Engine-side code
// names the windows it fills with these, the options dialogs open them with
// one call (output/ui/ElementOptionsDlg.h).

#include <cstddef>

#include "platform/StringTable.h"

namespace kv {

// Owner codes: which dialog opened a result window, as a rule the owner's
// activity code.  The table window ends the owners EnterData, DataSummary,
// AutoFitLimits, FitAllDiscrete and AutoFit together with itself.
namespace OwnerCode {
enum : int {
    None = 0,
    // Data: entry, summaries, viewing and modifying, histogram, independence,
    // homogeneity tests of several data sets
    EnterData = 1,
    DataSummaryAdvanced = 2,
    Histogram = 3,
    AdditionalSummaries = 4,
    HomogeneityTests = 5,
    ViewModifyData = 6,
    DataSummary = 7,
    AssessIndependence = 8,
    // Fitting and the model list
    AutoFitLimits = 101,
    FitModelClass = 102,
    FitModel = 103,
    ViewDeleteModels = 104,
    FitAllDiscrete = 105,
    FitModelDiscrete = 106,
    AutoFit = 107,
    // Comparisons: model evaluation, histogram and distribution-function
    // comparisons, goodness-of-fit tests (equal-width chi-square for discrete
    // data), graphical comparisons, probability plots
    EvaluateModel = 202,
    HistogramComparisons = 203,
    DistributionComparisons = 204,
    GofTestsAdvanced = 205,
    AdditionalComparisons = 206,
    GofTests = 207,
    GraphicalComparisons = 208,
    GofTestsDiscrete = 209,
    GraphicalComparisonsDiscrete = 210,
    HistogramComparisonsDiscrete = 211,
    AdditionalComparisonsDiscrete = 212,
    GofTestsAdvancedDiscrete = 213,
    ProbabilityPlots = 214,
    ProbabilityPlotsDiscrete = 215,
    // Simulation representations
    ModelSimRepresentation = 302,
    EmpiricalSimRepresentationAdvanced = 305,
    EmpiricalSimRepresentationDiscrete = 308,
    EmpiricalSimRepresentation = 312,
    // Task-time models: view/delete, characteristics, representation
    TaskTimeViewDeleteModels = 1002,
    TaskTimeCharacteristics = 1101,
    TaskTimeSimRepresentation = 1102,
    // Machine-breakdown models: view/delete, time-frame report and
    // characteristic plots, characteristic tables and representation
    MachineViewDeleteModels = 2002,
    MachineTimeFrameReport = 2101,
    MachineCharacteristicPlots = 2101,
    MachineSimRepresentation = 2102,
    MachineCharacteristicTables = 2102, // as MachineSimRepresentation: neither ends with its window
};
} // namespace OwnerCode

// Whether an owner ends together with its table window (Done on the window).
constexpr bool OwnerEndsWithTableWindow(int ownerCode) {
    return ownerCode == OwnerCode::EnterData || ownerCode == OwnerCode::DataSummary ||
           ownerCode == OwnerCode::AutoFitLimits || ownerCode == OwnerCode::FitAllDiscrete ||
           ownerCode == OwnerCode::AutoFit;
}

struct ResultSpec {
    int templateId = 0; // the window's template: its caption (and a chart's scroll bar)
    StringId layout;    // layout descriptor of the preference texts; 0 = none
    int helpTopic = 0;  // help context id of the window's Help button
    int ownerCode = OwnerCode::None;
};

// A result window's template and its caption.
struct ResultTemplate {
    int id;
    const char* caption;
};

// The caption of template id in a list of templates; nullptr when it is not there.
template <std::size_t N> constexpr const char* TemplateCaption(const ResultTemplate (&templates)[N], int id) {
    for (const ResultTemplate& t : templates)
        if (t.id == id) return t.caption;
    return nullptr;
}

} // namespace kv
