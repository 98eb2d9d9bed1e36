/*
 * Turns dialog input into plain values: the length of a file selection, message ids, list indexes
 * and flags. The free functions keep no state of their own. The limits part is a state machine:
 * Init sets the start, the Choose methods switch the flags for radios and grids, the Enter methods
 * store a value and mark it given, and Accept reads those flags to decide whether the dialog may
 * close.
 */
#include "batch/BatchDialogRules.h"

#include <algorithm>

namespace kv {

namespace {
constexpr int kMostModelsShown = 5;
}

size_t BatchSelectionChars(std::span<const std::string> paths) {
    if (paths.empty()) return 0;
    if (paths.size() == 1) return paths.front().size() + 2;
    // The folder once, when the files share it; else each path whole.
    const auto folderOf = [](const std::string& p) {
        const size_t slash = p.rfind('/');
        return slash == std::string::npos ? std::string() : p.substr(0, slash);
    };
    const std::string folder = folderOf(paths.front());
    const bool shared =
        std::all_of(paths.begin(), paths.end(), [&](const std::string& p) { return folderOf(p) == folder; });
    // "/d/a.txt" and "/d/b.txt" share "/d": 3 for the folder, 6 for each name and 1 to close make
    // 16. Without a shared folder the first part is empty and costs only its null.
    size_t chars = shared ? folder.size() + 1 : 1;
    // With an empty folder nothing is taken off, as the path may hold no slash to leave out.
    for (const std::string& p : paths)
        chars += (shared ? p.size() - (folder.empty() ? 0 : folder.size() + 1) : p.size()) + 1;
    return chars + 1;
}

bool BatchSelectionTooLong(std::span<const std::string> paths) {
    return BatchSelectionChars(paths) > size_t(kBatchSelectionChars);
}

int AnalysisOptionsOkMessage(bool showRepresentation, int selectedPackage) {
    return showRepresentation && selectedPackage < 0 ? 50310 : 0;
}

void StartAnalysisOptions(BatchSettings& copy) {
    copy.m_nBatchMomentRequirement = MomentRequirement::MeanAndVariance;
    copy.m_nBatchRangeMatching = RangeMatching::Exact;
}

int ModelsShownIndex(int count) {
    return std::clamp(count, 1, kMostModelsShown) - 1;
}

int ModelsShownFromIndex(int index) {
    // The clamp comes after the shift, so index 2 gives 3 and an index of -1 gives 1.
    return std::clamp(index + 1, 1, kMostModelsShown);
}

int MomentRequirementFromRadio(int checked) {
    return checked == 0   ? MomentRequirement::Neither
           : checked == 1 ? MomentRequirement::FiniteMean
                          : MomentRequirement::MeanAndVariance;
}

bool AdvancedSaveEnabled(const AdvancedRequirements& current, const AdvancedRequirements& saved) {
    return current.moment != saved.moment || current.rangeMatching != saved.rangeMatching;
}

void SelectLimitsState::Init() {
    if (minKnown)
        ChooseNoMinimum();
    else
        ChooseKnownMinimum();
    if (maxGiven) {
        maxChoice = KnownMaximum;
        maxGridShown = 1;
    } else {
        maxChoice = NoMaximum;
        maxGridShown = 0;
        maxKnown = 0;
        upperInForce = 0;
        knownMax = kNoUpperLimit;
    }
}

void SelectLimitsState::ChooseKnownMinimum() {
    minChoice = KnownMinimum;
    minKnown = 1;
    lowerInForce = 1;
    minGridShown = 1;
    maxRadioEnabled = 1;
    if (maxKnown) maxGridShown = 1;
}

void SelectLimitsState::ChooseNoMinimum() {
    minChoice = NoMinimum;
    minKnown = 0;
    minAnswered = 1;
    minGridShown = 0;
    maxRadioEnabled = 0;
    // A maximum can stand only beside a known minimum, so a chosen one falls back to none.
    // maxGiven and knownMax stay, so choosing a maximum again later counts as answered with the
    // old value.
    if (maxChoice == KnownMaximum) {
        maxChoice = NoMaximum;
        maxKnown = 0;
        upperInForce = 0;
    }
    maxGridShown = 0;
}

void SelectLimitsState::ChooseKnownMaximum() {
    maxChoice = KnownMaximum;
    maxKnown = 1;
    upperInForce = 1;
    maxGridShown = 1;
}

void SelectLimitsState::ChooseNoMaximum() {
    maxChoice = NoMaximum;
    maxKnown = 0;
    upperInForce = 0;
    maxGiven = 0;
    maxGridShown = 0;
}

void SelectLimitsState::EnterMinimum(double value) {
    knownMin = value;
    minAnswered = 1;
    lowerInForce = 1;
}

void SelectLimitsState::EnterMaximum(double value) {
    knownMax = value;
    maxGiven = 1;
    upperInForce = 1;
}

bool SelectLimitsState::Accept() {
    // A refusal returns before limitsSet is written, which keeps its earlier value.
    if ((minKnown && !minAnswered) || (maxKnown && !maxGiven)) return false;
    limitsSet = minKnown || maxKnown ? 1 : 0;
    return true;
}

} // namespace kv
