#pragma once
// What the batch dialogs offer and what their controls change, without any
// window: the analysis options' OK check, the advanced options' save rule,
// and the radio and grid machine of the limits dialog.  The dialogs in
// batch/ui only show these states.

#include <span>
#include <string>

#include "batch/BatchSettings.h"
#include "platform/StringTable.h"

namespace kv {

// The help topics of batch mode.
namespace BatchHelp {
inline constexpr int Results = 800;
inline constexpr int AnalysisOptions = 801;
inline constexpr int AdvancedOptions = 802;
inline constexpr int DataEntry = 803;
inline constexpr int Overview = 804;
inline constexpr int SelectLimits = 805;
} // namespace BatchHelp

// ---- data entry

// The files chosen at once for "Read One or More Data Sets, Each from Its
// Own File" are taken as one text of at most kBatchSelectionChars
// characters: for one file its path; for several their folder, then each
// name; every part ended by a null character, and a closing one.  A longer
// selection is refused with kBatchSelectionTooLongMessage before any file is
// read.
inline constexpr int kBatchSelectionChars = 260;
inline constexpr StringId kBatchSelectionTooLongMessage = 1044_sid;
// The characters the selection takes (paths with '/' between folder and name).
size_t BatchSelectionChars(std::span<const std::string> paths);
bool BatchSelectionTooLong(std::span<const std::string> paths);

// ---- analysis options

// OK with the representation option on needs a package: the message to show
// (0 when OK may close the dialog).
int AnalysisOptionsOkMessage(bool showRepresentation, int selectedPackage);
// What the dialog starts from whatever it was given: both advanced
// requirements at their starting values.
void StartAnalysisOptions(BatchSettings& copy);
// The model-count list's index for a count, and back (1 to 5).
int ModelsShownIndex(int count);
int ModelsShownFromIndex(int index);

// ---- advanced options

// The requirement of the checked radio (0, 1, anything else 2).
int MomentRequirementFromRadio(int checked);
// "Save Options" is on exactly when a value differs from the one last saved.
bool AdvancedSaveEnabled(const AdvancedRequirements& current, const AdvancedRequirements& saved);

// ---- the limits dialog

struct SelectLimitsState {
    enum MinChoice { KnownMinimum, NoMinimum };
    enum MaxChoice { NoMaximum, KnownMaximum };

    int minKnown = 0;
    int minAnswered = 0;
    double knownMin = 0;
    int maxKnown = 0;
    int maxGiven = 0;
    double knownMax = kNoUpperLimit;
    // The bounds the value entries get: the known minimum lies at most at
    // minBound, the known maximum at least at maxBound.
    double minBound = kNoUpperLimit;
    double maxBound = kNoLowerLimit;
    int lowerInForce = 0;
    int upperInForce = 0;
    int limitsSet = 0;
    int minGridShown = 1;
    int maxGridShown = 1;
    int maxRadioEnabled = 0;
    MinChoice minChoice = KnownMinimum;
    MaxChoice maxChoice = NoMaximum;

    // The start of a run (the minimum choice as its flag has it, the maximum
    // choice kept only when a maximum was given).
    void Init();
    void ChooseKnownMinimum();
    void ChooseNoMinimum();
    void ChooseKnownMaximum();
    void ChooseNoMaximum();
    // A value entered in a grid (already within its bounds).
    void EnterMinimum(double value);
    void EnterMaximum(double value);
    // OK: false (message 37000, the dialog stays) while a known limit has no
    // value; otherwise limitsSet tells whether a limit is known.
    bool Accept();
};

} // namespace kv
