#pragma once
// The batch options and the working values of a batch run.  The batch mode
// keeps one BatchSettings for the whole run of the program
// (ProgramBatchSettings); the analysis options dialog works on a copy and
// gives it back on OK.  The settings live
// in memory only: a closed project resets those marked below, and nothing
// reads them from the profile.  The profile holds just the two advanced
// requirements that the advanced options dialog saves (and nothing reads back
// into a run), and the default package (simrep).

#include <string>
#include <vector>

namespace kv {

class Profile;
class uCModel;

// The distribution range matching requirement: how much probability a model
// fitted with a limit may put outside it.
namespace RangeMatching {
inline constexpr int Exact = 0;       // "100%": nothing outside (the starting index)
inline constexpr int Default = 1;     // "99.99% (default)"
inline constexpr int HalfPercent = 2; // "99.5%"
inline constexpr int OnePercent = 3;  // "99%"
inline constexpr int None = 4;        // "no requirement"
inline constexpr int Count = 5;
} // namespace RangeMatching

// The general moment existence requirement.
namespace MomentRequirement {
inline constexpr int Neither = 0;
inline constexpr int FiniteMean = 1;
inline constexpr int MeanAndVariance = 2; // the starting value
} // namespace MomentRequirement

// The items of the range-matching list, in index order ("100%", "99.99%
// (default)", "99.5%", "99%", "no requirement").
std::vector<std::string> RangeMatchingItems();
// The largest probability a model may put outside its limits for an index;
// a negative value for "no requirement" (and for an index out of range).
double RangeMatchingAllowance(int index);

// The limits in force for the data set a run is working on.
inline constexpr double kNoLowerLimit = -1.1e99;
inline constexpr double kNoUpperLimit = 1.1e99;

struct BatchSettings {
    // ---- options; "reset" marks those a closed or new project resets
    int m_bBatchTreatAsReal = 0;        // reset
    int m_bBatchOverwrite = 0;          // reset
    int m_bBatchShowRepresentation = 0; // reset
    int m_nBatchModelsShown = 3;        // reset; 1 to 5
    int m_bBatchRemoveTies = 0;         // reset; 1 remove ties at the lower limit, 0 add 1.0e-8
    int m_bBatchWriteFile = 0;          // reset
    std::string m_strBatchFileName;     // the results file without folder (kept)
    std::string m_strBatchFolder;       // its folder with the trailing separator (kept)
    int m_bBatchFileChosen = 0;         // reset; 1 once the user chose the results file
    int m_nBatchMomentRequirement = MomentRequirement::MeanAndVariance; // kept
    int m_nBatchRangeMatching = RangeMatching::Exact;                   // kept
    int m_bBatchLimitsSet = 0;     // reset; nothing sets it (the limits dialog is not reached)
    int m_bBatchUseLowerLimit = 0; // reset
    int m_bBatchUseUpperLimit = 0; // reset

    // ---- working values of a run, set for each data set it analyses
    int m_bBatchLowerLimitOn = 0;
    int m_bBatchDataNonNegative = 0;
    double m_batchLowerLimit = kNoLowerLimit;
    int m_bBatchUpperLimitOn = 0;
    double m_batchUpperLimit = kNoUpperLimit;
    double m_batchDataMin = 0;
    double m_batchDataMax = 0;
    int m_bBatchAnalysed = 0;
    std::vector<uCModel*> m_batchNewModels; // the models fitted for the current data set; not owned

    // The resets of a closed project and of a new one.
    void ResetProjectOptions();
    // What OK in the analysis options dialog takes back from the dialog's
    // copy: the options it edits, and the user limits only when the copy has
    // them set (otherwise their use flags go off).  The model count, the
    // results file and its flags are changed by the dialog directly.
    void TakeAnalysisOptions(const BatchSettings& edited);

    // The results file: folder followed by name.
    std::string ResultsPath() const { return m_strBatchFolder + m_strBatchFileName; }
};

// The batch settings of this run of the program: the batch's commands and
// dialogs work on these, so the application object need not carry them.
BatchSettings& ProgramBatchSettings();

// The results file a project gets by default: its file name with ".TXT" in
// place of ".kvp" (any case; another name gets ".TXT" appended) in the
// project's folder, both taken from the full path.  A project never saved
// (empty path) gets "PROJECT.TXT" in documentsFolder, the user's documents
// folder (the program's own folder is not writable once installed).
struct ResultsFileName {
    std::string folder; // with its trailing separator, or empty
    std::string name;
};
ResultsFileName DefaultBatchResultsFile(const std::string& projectPath, const std::string& documentsFolder);
// A chosen path taken apart the same way: the folder with its separator, and
// the file's name with its extension.
ResultsFileName SplitResultsPath(const std::string& path);

// ---- the two requirements the advanced options dialog saves

// Section and keys in the profile.
inline constexpr const char* kAdvancedSection = "DataFull Options";
inline constexpr const char* kAdvancedMomentKey = "Guided_Advanced_Moment";
inline constexpr const char* kAdvancedCoverageKey = "Guided_Advanced_Coverage";

struct AdvancedRequirements {
    int moment = MomentRequirement::MeanAndVariance;
    int rangeMatching = RangeMatching::Exact;
};
// Writes both values; false when the profile could not be written or a
// value is out of its range (nothing written then).
bool SaveAdvancedRequirements(Profile& profile, const AdvancedRequirements& r);
// Reads both values back; a missing key, a text that is not a number or a
// value out of its range gives that value's starting value.
AdvancedRequirements LoadAdvancedRequirements(const Profile& profile);

} // namespace kv
