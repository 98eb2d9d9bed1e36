// The batch options: starting values, the resets of a closed project, what
// the analysis options dialog gives back, the default results file, and the
// two advanced requirements in a profile, bad texts included.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/BatchSettings.h"
#include "platform/Profile.h"

using namespace kv;

namespace {

// A profile file of its own in the system's temporary folder, removed at the end.
class TempProfile {
public:
    // The object's own address goes into the file name, so two profiles alive at the same time in
    // one process get different files. The file is created even when the text is empty.
    explicit TempProfile(const std::string& text = {}) {
        path_ = (std::filesystem::temp_directory_path() /
                 ("kv_batch_profile_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".ini"))
                    .string();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a Profile opens the path.
        std::ofstream(path_) << text;
    }
    ~TempProfile() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }
    // Reads the file again at each call, so a test sees what was really written rather than what a
    // Profile object holds in memory.
    std::string FileText() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string path_;
};

} // namespace

TEST(BatchSettings, StartValues) {
    const BatchSettings s;
    EXPECT_EQ(s.m_nBatchModelsShown, 3);
    EXPECT_EQ(s.m_nBatchMomentRequirement, MomentRequirement::MeanAndVariance);
    EXPECT_EQ(s.m_nBatchRangeMatching, RangeMatching::Exact);
    for (int flag : {s.m_bBatchTreatAsReal, s.m_bBatchOverwrite, s.m_bBatchShowRepresentation,
                     s.m_bBatchRemoveTies, s.m_bBatchWriteFile, s.m_bBatchFileChosen, s.m_bBatchLimitsSet,
                     s.m_bBatchUseLowerLimit, s.m_bBatchUseUpperLimit})
        EXPECT_EQ(flag, 0);
    EXPECT_TRUE(s.m_strBatchFileName.empty() && s.m_strBatchFolder.empty());
    EXPECT_EQ(s.m_batchLowerLimit, -1.1e99);
    EXPECT_EQ(s.m_batchUpperLimit, 1.1e99);
}

// A closed project resets the marked options; the results file, the moment
// requirement and the range matching stay.
TEST(BatchSettings, ProjectResetKeepsFileAndRequirements) {
    BatchSettings s;
    // Each option gets a value other than its starting one, so that an option the reset leaves out
    // shows up in the checks below.
    s.m_bBatchTreatAsReal = s.m_bBatchOverwrite = s.m_bBatchShowRepresentation = 1;
    s.m_bBatchRemoveTies = s.m_bBatchWriteFile = s.m_bBatchFileChosen = 1;
    s.m_bBatchLimitsSet = s.m_bBatchUseLowerLimit = s.m_bBatchUseUpperLimit = 1;
    s.m_nBatchModelsShown = 5;
    s.m_strBatchFileName = "Plant.TXT";
    s.m_strBatchFolder = "/data/";
    s.m_nBatchMomentRequirement = 1;
    s.m_nBatchRangeMatching = 3;
    s.ResetProjectOptions();
    BatchSettings expected;
    expected.m_strBatchFileName = "Plant.TXT";
    expected.m_strBatchFolder = "/data/";
    expected.m_nBatchMomentRequirement = 1;
    expected.m_nBatchRangeMatching = 3;
    // The nine flags were all 1 before the reset. The sum is 0 when each was cleared, and one
    // forgotten flag would leave it at 1.
    EXPECT_EQ(s.m_bBatchTreatAsReal + s.m_bBatchOverwrite + s.m_bBatchShowRepresentation +
                  s.m_bBatchRemoveTies + s.m_bBatchWriteFile + s.m_bBatchFileChosen + s.m_bBatchLimitsSet +
                  s.m_bBatchUseLowerLimit + s.m_bBatchUseUpperLimit,
              0);
    EXPECT_EQ(s.m_nBatchModelsShown, 3);
    // The stored folder carries its closing slash, so "/data/" and "Plant.TXT" join to
    // "/data/Plant.TXT".
    EXPECT_EQ(s.ResultsPath(), "/data/Plant.TXT");
    EXPECT_EQ(s.m_nBatchMomentRequirement, 1);
    EXPECT_EQ(s.m_nBatchRangeMatching, 3);
}

// OK takes the edited options; the user limits only when the copy has them
// set, else their use flags go off.  The model count and the file are not
// taken (the dialog changes them directly).
TEST(BatchSettings, TakeAnalysisOptions) {
    BatchSettings app;
    app.m_bBatchUseLowerLimit = app.m_bBatchUseUpperLimit = 1;
    app.m_batchLowerLimit = 5;
    app.m_nBatchModelsShown = 4;
    app.m_strBatchFileName = "a.TXT";

    // The copy starts with both use flags at 1 but m_bBatchLimitsSet at 0. The zeros expected in
    // app after the first take can therefore not come from copying the flags; they must have been
    // cleared.
    BatchSettings copy = app;
    copy.m_bBatchTreatAsReal = copy.m_bBatchOverwrite = copy.m_bBatchRemoveTies = 1;
    copy.m_bBatchShowRepresentation = 1;
    copy.m_nBatchMomentRequirement = 0;
    copy.m_nBatchRangeMatching = 4;
    // Differs from the 5 in app, so the check after the first take shows that the value was left
    // alone. The same 7 is taken later, once the copy has its limits set.
    copy.m_batchLowerLimit = 7;
    copy.m_nBatchModelsShown = 1;
    copy.m_strBatchFileName = "b.TXT";
    app.TakeAnalysisOptions(copy);
    EXPECT_EQ(app.m_bBatchTreatAsReal, 1);
    EXPECT_EQ(app.m_bBatchOverwrite, 1);
    EXPECT_EQ(app.m_bBatchRemoveTies, 1);
    EXPECT_EQ(app.m_bBatchShowRepresentation, 1);
    EXPECT_EQ(app.m_nBatchMomentRequirement, 0);
    EXPECT_EQ(app.m_nBatchRangeMatching, 4);
    EXPECT_EQ(app.m_bBatchUseLowerLimit, 0);
    EXPECT_EQ(app.m_bBatchUseUpperLimit, 0);
    EXPECT_EQ(app.m_batchLowerLimit, 5);
    EXPECT_EQ(app.m_nBatchModelsShown, 4);
    EXPECT_EQ(app.m_strBatchFileName, "a.TXT");

    // From here the same copy counts as having user limits, so the second take brings over the
    // flags and the waiting lower limit of 7.
    copy.m_bBatchLimitsSet = 1;
    copy.m_bBatchUseLowerLimit = 1;
    copy.m_bBatchLowerLimitOn = 1;
    app.TakeAnalysisOptions(copy);
    EXPECT_EQ(app.m_bBatchLimitsSet, 1);
    EXPECT_EQ(app.m_bBatchUseLowerLimit, 1);
    EXPECT_EQ(app.m_bBatchLowerLimitOn, 1);
    EXPECT_EQ(app.m_batchLowerLimit, 7);
}

TEST(BatchSettings, DefaultResultsFile) {
    // The folder ends after the last slash of the project path, and only a final .kvp, in either
    // case, gives way to .TXT: "my.plant.kvp" becomes "my.plant.TXT", while "notes.txt" becomes
    // "notes.txt.TXT". A name that is nothing but ".kvp" is kept whole. The documents folder
    // counts only when the project path is empty, and gets a closing slash if it has none.
    struct Case {
        const char* project;
        const char* documents;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/ann/work/Plant.kvp", "/home/ann/Documents", "/home/ann/work/", "Plant.TXT"},
        {"/home/ann/work/plant.KVP", "/home/ann/Documents", "/home/ann/work/", "plant.TXT"},
        {"/srv/v1.2/run.d/Plant.kvp", "", "/srv/v1.2/run.d/", "Plant.TXT"},
        {"/srv/v1.2/my.plant.kvp", "", "/srv/v1.2/", "my.plant.TXT"},
        {"/srv/notes.txt", "", "/srv/", "notes.txt.TXT"},
        {"/srv/.kvp", "", "/srv/", ".kvp.TXT"},
        {"Plant.kvp", "", "", "Plant.TXT"},
        {"", "/home/ann/Documents", "/home/ann/Documents/", "PROJECT.TXT"},
        {"", "/home/ann/Documents/", "/home/ann/Documents/", "PROJECT.TXT"},
        {"", "", "", "PROJECT.TXT"},
    };
    for (const Case& c : cases) {
        const ResultsFileName r = DefaultBatchResultsFile(c.project, c.documents);
        EXPECT_EQ(r.folder, c.folder) << c.project;
        EXPECT_EQ(r.name, c.name) << c.project;
    }
    // The split is at the last slash, so the dot in "out.d" does no harm, and the chosen extension
    // stays as typed.
    const ResultsFileName chosen = SplitResultsPath("/tmp/out.d/results.txt");
    EXPECT_EQ(chosen.folder, "/tmp/out.d/");
    EXPECT_EQ(chosen.name, "results.txt");
}

TEST(BatchSettings, RangeMatchingItems) {
    EXPECT_EQ(RangeMatchingItems(),
              (std::vector<std::string>{"100%", "99.99% (default)", "99.5%", "99%", "no requirement"}));
    // The argument is the position in the list above, and the result is the share that may be
    // missed: position 3, "99%", gives 0.01. A negative result means no requirement, which keeps
    // it apart from the 0.0 of "100%"; positions outside the list give a negative result too.
    EXPECT_EQ(RangeMatchingAllowance(0), 0.0);
    // An exact comparison, so the function has to return the literal value; 1 - 0.9999 worked out
    // in doubles is not equal to 0.0001.
    EXPECT_EQ(RangeMatchingAllowance(1), 0.0001);
    EXPECT_EQ(RangeMatchingAllowance(3), 0.01);
    EXPECT_LT(RangeMatchingAllowance(4), 0.0);
    EXPECT_LT(RangeMatchingAllowance(5), 0.0);
    EXPECT_LT(RangeMatchingAllowance(-1), 0.0);
}

TEST(BatchSettings, AdvancedRequirementsRoundTrip) {
    // The foreign section is there to show that saving adds to the file and does not replace it.
    TempProfile file("[Other]\nkey=1\n");
    {
        Profile p(file.Path());
        // The moment comes first, then the range matching. The two values differ, so keys written
        // the wrong way round would be noticed.
        EXPECT_TRUE(SaveAdvancedRequirements(p, {1, 3}));
    }
    const std::string text = file.FileText();
    EXPECT_NE(text.find("[DataFull Options]"), std::string::npos);
    EXPECT_NE(text.find("Guided_Advanced_Moment=1"), std::string::npos);
    EXPECT_NE(text.find("Guided_Advanced_Coverage=3"), std::string::npos);
    EXPECT_NE(text.find("[Other]"), std::string::npos);
    // A second Profile object, so the values loaded come from the file and not from the object
    // that saved them.
    Profile again(file.Path());
    const AdvancedRequirements r = LoadAdvancedRequirements(again);
    EXPECT_EQ(r.moment, 1);
    EXPECT_EQ(r.rangeMatching, 3);
}

// Out-of-range values are not written; bad texts read as the starting values.
TEST(BatchSettings, AdvancedRequirementsBadValues) {
    TempProfile file;
    Profile p(file.Path());
    // The moment runs from 0 to 2 and the range matching from 0 to 4. Each call breaks just one of
    // them, and that is enough to refuse the pair: {0, 5} does not store its valid moment either.
    EXPECT_FALSE(SaveAdvancedRequirements(p, {3, 0}));
    EXPECT_FALSE(SaveAdvancedRequirements(p, {0, 5}));
    EXPECT_FALSE(SaveAdvancedRequirements(p, {-1, 0}));
    EXPECT_FALSE(p.HasKey(kAdvancedSection, kAdvancedMomentKey));
    EXPECT_FALSE(p.HasKey(kAdvancedSection, kAdvancedCoverageKey));

    // Blanks around a number are accepted, and so is a leading zero ("01" is 1). Signs, decimals,
    // exponents, hex, trailing letters and numbers too large for an int are not. Each key is
    // judged by itself: "0x1" with "01" gives the starting moment 2 but range matching 1.
    struct Case {
        const char* moment;
        const char* coverage;
        int expectMoment;
        int expectCoverage;
    } cases[] = {
        {"0", "4", 0, 4},    {" 1 ", "\t2", 1, 2}, {"", "", 2, 0},     {"abc", "x1", 2, 0},
        {"1x", "2.5", 2, 0}, {"3", "5", 2, 0},     {"-1", "-1", 2, 0}, {"99999999999", "1e1", 2, 0},
        {"+1", "0", 2, 0},   {"0x1", "01", 2, 1},
    };
    for (const Case& c : cases) {
        // The section and the second key are spelled in another case than the one saved, so these
        // rows also need a lookup that ignores case.
        const std::string text = std::string("[DATAFULL OPTIONS]\nGuided_Advanced_Moment=") + c.moment +
                                 "\nguided_advanced_coverage=" + c.coverage + "\n";
        const AdvancedRequirements r = LoadAdvancedRequirements(Profile::FromText(text));
        EXPECT_EQ(r.moment, c.expectMoment) << text;
        EXPECT_EQ(r.rangeMatching, c.expectCoverage) << text;
    }
    // The section exists but holds neither key, which reads the same as unusable texts.
    const AdvancedRequirements missing = LoadAdvancedRequirements(Profile::FromText("[DataFull Options]\n"));
    EXPECT_EQ(missing.moment, 2);
    EXPECT_EQ(missing.rangeMatching, 0);
}

// A profile that cannot be written keeps neither key.
TEST(BatchSettings, AdvancedRequirementsUnwritableProfile) {
    // A folder that is a file: no one can write below it.
    TempProfile notAFolder;
    Profile p(notAFolder.Path() + "/profile.ini");
    // Both values are in range, so the refusal comes from the failed write and not from the range
    // check.
    EXPECT_FALSE(SaveAdvancedRequirements(p, {1, 1}));
    // Asks the same object that tried to save: after a failed write its memory must not hold
    // values the file lacks.
    EXPECT_FALSE(p.HasKey(kAdvancedSection, kAdvancedMomentKey));
    EXPECT_FALSE(p.HasKey(kAdvancedSection, kAdvancedCoverageKey));
}
