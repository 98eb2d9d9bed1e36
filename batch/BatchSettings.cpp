/*
 * Keeps the batch options in memory for the whole program run and supplies the rules around them:
 * what a closed project resets, what an edited copy hands back, and which results file a project
 * gets. The range-matching texts and allowances come from one table read by index. The two
 * advanced requirements go through the profile instead, checked against the same bounds on saving
 * and loading, so a stored value outside them is never taken over.
 */
#include "batch/BatchSettings.h"

#include <array>
#include <charconv>

#include "platform/NumberText.h"
#include "platform/Profile.h"

namespace kv {

// Built on the first call; every caller gets the same object, so a change made through the
// reference is seen by all of them.
BatchSettings& ProgramBatchSettings() {
    static BatchSettings settings;
    return settings;
}
namespace {

// The allowance is the share the percentage leaves over: 99.5 gives 1 - 0.995 = 0.005.
struct RangeMatchingRow {
    double percent; // shown before the text; negative for the item without a number
    const char* text;
    double allowance;
};
// The rows must stay in the order of the RangeMatching constants, since the index is both the
// subscript here and the number saved in the profile.
constexpr std::array<RangeMatchingRow, RangeMatching::Count> kRangeMatching{{
    {100.0, "%", 0.0},
    {99.99, "% (default)", 0.0001},
    {99.5, "%", 0.005},
    {99.0, "%", 0.01},
    {-1.0, "no requirement", -1.0},
}};

// Folds only A to Z, so the result does not depend on the locale; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The whole text (blanks around it aside) as an integer from lo to hi.
bool ReadWholeInt(std::string_view text, int lo, int hi, int& value) {
    // std::from_chars skips no leading blanks itself, so they are cut off first.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing text: "1.5" stops at the point and fails. On failure value is
    // left alone, so the caller's default survives.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
        return false;
    value = v;
    return true;
}

bool ValidRequirements(const AdvancedRequirements& r) {
    return r.moment >= MomentRequirement::Neither && r.moment <= MomentRequirement::MeanAndVariance &&
           r.rangeMatching >= 0 && r.rangeMatching < RangeMatching::Count;
}

} // namespace

std::vector<std::string> RangeMatchingItems() {
    std::vector<std::string> items;
    for (const RangeMatchingRow& row : kRangeMatching) {
        std::string text;
        // The negative percentage of the last row leaves the number off, giving "no requirement"
        // alone.
        if (row.percent >= 0) FormatReal(row.percent, text, 0, 0);
        items.push_back(text + row.text);
    }
    return items;
}

double RangeMatchingAllowance(int index) {
    if (index < 0 || index >= RangeMatching::Count) return -1.0;
    return kRangeMatching[size_t(index)].allowance;
}

// The moment and range-matching requirements and the file name and folder stay. With the chosen
// flag cleared, the options dialog replaces that name by the project's default when it next opens.
void BatchSettings::ResetProjectOptions() {
    m_bBatchWriteFile = 0;
    m_bBatchFileChosen = 0;
    m_bBatchTreatAsReal = 0;
    m_bBatchOverwrite = 0;
    m_bBatchShowRepresentation = 0;
    m_bBatchRemoveTies = 0;
    m_bBatchLimitsSet = 0;
    m_bBatchUseUpperLimit = 0;
    m_bBatchUseLowerLimit = 0;
    m_nBatchModelsShown = 3;
}

void BatchSettings::TakeAnalysisOptions(const BatchSettings& edited) {
    m_bBatchTreatAsReal = edited.m_bBatchTreatAsReal;
    m_bBatchOverwrite = edited.m_bBatchOverwrite;
    m_bBatchLimitsSet = edited.m_bBatchLimitsSet;
    m_nBatchMomentRequirement = edited.m_nBatchMomentRequirement;
    m_nBatchRangeMatching = edited.m_nBatchRangeMatching;
    m_bBatchRemoveTies = edited.m_bBatchRemoveTies;
    m_bBatchShowRepresentation = edited.m_bBatchShowRepresentation;
    if (edited.m_bBatchLimitsSet == 1) {
        m_batchLowerLimit = edited.m_batchLowerLimit;
        m_batchUpperLimit = edited.m_batchUpperLimit;
        m_bBatchLowerLimitOn = edited.m_bBatchLowerLimitOn;
        m_bBatchUpperLimitOn = edited.m_bBatchUpperLimitOn;
        m_bBatchUseLowerLimit = edited.m_bBatchUseLowerLimit;
        m_bBatchUseUpperLimit = edited.m_bBatchUseUpperLimit;
        m_bBatchDataNonNegative = edited.m_bBatchDataNonNegative;
    } else {
        // Only the use flags go off; the limit values and their on flags keep what they held.
        m_bBatchUseLowerLimit = 0;
        m_bBatchUseUpperLimit = 0;
    }
}

// Folder and name joined give the path back: "/a/b.txt" becomes "/a/" and "b.txt".
ResultsFileName SplitResultsPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {std::string(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

ResultsFileName DefaultBatchResultsFile(const std::string& projectPath, const std::string& documentsFolder) {
    if (projectPath.empty()) {
        std::string folder = documentsFolder;
        // ResultsPath joins folder and name without a separator, so the slash must be here. An
        // empty folder stays empty, or the file would land in the root.
        if (!folder.empty() && folder.back() != '/') folder += '/';
        return {folder, "PROJECT.TXT"};
    }
    ResultsFileName r = SplitResultsPath(projectPath);
    constexpr std::string_view kExtension = ".kvp";
    // The name must be longer than the extension, so a file called just ".kvp" does not lose its
    // whole name. "Plan.KVP" gives "Plan.TXT", "Plan.old" gives "Plan.old.TXT".
    if (r.name.size() > kExtension.size() &&
        EqualsNoCase(std::string_view(r.name).substr(r.name.size() - kExtension.size()), kExtension))
        r.name.resize(r.name.size() - kExtension.size());
    r.name += ".TXT";
    return r;
}

bool SaveAdvancedRequirements(Profile& profile, const AdvancedRequirements& r) {
    if (!ValidRequirements(r)) return false;
    const bool hadMoment = profile.HasKey(kAdvancedSection, kAdvancedMomentKey);
    // Kept as text, not as a number, so that even an unreadable old entry can be put back exactly
    // as it stood.
    const std::string oldMoment = profile.GetString(kAdvancedSection, kAdvancedMomentKey, "");
    if (!profile.WriteInt(kAdvancedSection, kAdvancedMomentKey, r.moment)) return false;
    if (profile.WriteInt(kAdvancedSection, kAdvancedCoverageKey, r.rangeMatching)) return true;
    // Not one key without the other: the first goes back as it was.
    if (hadMoment)
        profile.WriteString(kAdvancedSection, kAdvancedMomentKey, oldMoment);
    else
        profile.DeleteKey(kAdvancedSection, kAdvancedMomentKey);
    return false;
}

AdvancedRequirements LoadAdvancedRequirements(const Profile& profile) {
    AdvancedRequirements r;
    int v = 0;
    // Each key is judged on its own: a bad moment does not discard a good range-matching index.
    if (profile.HasKey(kAdvancedSection, kAdvancedMomentKey) &&
        ReadWholeInt(profile.GetString(kAdvancedSection, kAdvancedMomentKey, ""), MomentRequirement::Neither,
                     MomentRequirement::MeanAndVariance, v))
        r.moment = v;
    if (profile.HasKey(kAdvancedSection, kAdvancedCoverageKey) &&
        ReadWholeInt(profile.GetString(kAdvancedSection, kAdvancedCoverageKey, ""), 0,
                     RangeMatching::Count - 1, v))
        r.rangeMatching = v;
    return r;
}

} // namespace kv
