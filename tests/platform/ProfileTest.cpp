/*
 * Checks a Profile backed by an INI file on disk: its lookup rules, what a write does to the rest
 * of the file, which names it refuses, and what is left after a failed save. A test sets up its
 * own folder with TempIni and loads a Profile from a path inside it. To see what really reached
 * the disk, tests read the raw bytes or open a fresh Profile on the same path, since the first
 * object could answer from memory. No test calls a separate save: a successful write or delete has
 * already stored the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/Profile.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {
// Owns its folder and removes it with everything inside when it goes out of scope, including files
// and folders a test adds later.
struct TempIni {
    fs::path dir, path;
    explicit TempIni(const std::string& text = {}, bool create = true) {
        // The process id and test name keep parallel runs apart. Two objects in one test share the
        // folder, and the second wipes what the first made. Build one only inside a running test,
        // as current_test_info() is null elsewhere.
        dir = fs::temp_directory_path() / ("kv_profile_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "Kestrovan.ini";
        // Binary mode keeps line ends exactly as given. The temporary stream closes at the end of
        // this statement, so the file is complete before a Profile loads it.
        if (create) std::ofstream(path, std::ios::binary) << text;
    }
    ~TempIni() { fs::remove_all(dir); }
    std::string Read() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
} // namespace

TEST(Profile, ReadsWithWindowsProfileSemantics) {
    TempIni ini("; a comment\r\n"
                "[Preference_Sets]\r\n"
                "  Use =  Mine  \r\n"
                "Set1=Mine\r\n"
                "[ mine ]\n"
                "DATAFULL_2_RC_HISTOGRAM_FREQ_S1=Frequencies\\nby interval\n"
                "List=a,b, c\n"
                "Quoted=\"kept\"\n"
                "Empty=\n"
                "CHART_COLOR_SET_1=0000ff ff0000 \n"
                "Num=  42abc\n"
                "Neg=-7\n"
                "Bad=x12\n"
                "Huge=99999999999\n"
                "Use=second value is ignored\n"
                "garbage line without equals\n");
    Profile p(ini.path.string());
    EXPECT_EQ(p.GetString("preference_sets", "USE", "Default"), "Mine");
    EXPECT_EQ(p.GetString("Mine", "datafull_2_rc_histogram_freq_s1", ""), "Frequencies\\nby interval");
    EXPECT_EQ(p.GetString("Mine", "List", ""), "a,b, c");
    EXPECT_EQ(p.GetString("Mine", "Quoted", ""), "\"kept\"");
    EXPECT_EQ(p.GetString("Mine", "Empty", "default"), "");
    EXPECT_EQ(p.GetString("Mine", "Missing", "default"), "default");
    EXPECT_EQ(p.GetString("Nowhere", "Use", "Default"), "Default");
    EXPECT_EQ(p.GetString("Mine", "CHART_COLOR_SET_1", ""), "0000ff ff0000");
    EXPECT_EQ(p.GetInt("Mine", "Num", 5), 42);
    EXPECT_EQ(p.GetInt("Mine", "Neg", 5), -7);
    // A key that is present but has no leading number gives 0; the default 5 is for a missing key.
    EXPECT_EQ(p.GetInt("Mine", "Bad", 5), 0);
    // Too large for an int, so the result stops at the largest one.
    EXPECT_EQ(p.GetInt("Mine", "Huge", 5), 2147483647);
    EXPECT_EQ(p.GetInt("Mine", "Missing", 5), 5);
    // This Use stands under "[ mine ]", so it is that section's own key and not a repeat of the
    // one in Preference_Sets, whatever its value says.
    EXPECT_EQ(p.GetString("Mine", "Use", ""), "second value is ignored");
}

TEST(Profile, MissingOrBinaryFilesGiveDefaults) {
    TempIni missing("", false);
    Profile a(missing.path.string());
    EXPECT_EQ(a.GetInt("S", "K", 3), 3);

    // The length 9 is needed because the text starts with a NUL, at which a plain C string would
    // end. This object clears the folder it shares with the first, whose profile is already
    // loaded.
    TempIni binary(std::string("\0\x01\xff[\xfe=\n\n[", 9));
    Profile b(binary.path.string());
    EXPECT_EQ(b.GetString("Preference_Sets", "Use", "Default"), "Default");
}

TEST(Profile, WritesAtOnceAndKeepsOtherLines) {
    TempIni ini("; keep me\n[Preference_Sets]\nUse=Default\n\n[Other]\nA=1\n");
    Profile p(ini.path.string());
    ASSERT_TRUE(p.WriteString("PREFERENCE_SETS", "Set1", "Mine"));
    ASSERT_TRUE(p.WriteString("preference_sets", "use", "Mine"));
    ASSERT_TRUE(p.WriteInt("Mine", "DATAFULL_0_RT_HISTOGRAM_U1", 2));
    // The existing header and key keep their spelling although the calls used another case. Set1
    // goes after the section's last key, before the blank line, and the new section goes at the
    // end.
    EXPECT_EQ(ini.Read(), "; keep me\n[Preference_Sets]\nUse=Mine\nSet1=Mine\n\n[Other]\nA=1\n"
                          "[Mine]\nDATAFULL_0_RT_HISTOGRAM_U1=2\n");
    Profile again(ini.path.string());
    EXPECT_EQ(again.GetInt("mine", "datafull_0_rt_histogram_u1", 0), 2);

    ASSERT_TRUE(p.DeleteKey("Other", "a"));
    EXPECT_FALSE(Profile(ini.path.string()).HasKey("Other", "A"));
}

TEST(Profile, RefusesNamesAndValuesThatWouldCorruptTheFile) {
    TempIni ini("[S]\nK=1\n");
    Profile p(ini.path.string());
    const std::string before = ini.Read();
    // Written as it stands, this name would close the header early and start a second section. In
    // the same way "K=2" would put an extra '=' in the line, and a value with a newline would
    // spill into a line of its own.
    EXPECT_FALSE(p.WriteString("S]\n[Injected", "K", "v"));
    EXPECT_FALSE(p.WriteString("S", "K=2", "v"));
    EXPECT_FALSE(p.WriteString("S", "", "v"));
    EXPECT_FALSE(p.WriteString("S", "K", "two\nlines"));
    EXPECT_FALSE(p.WriteString("", "K", "v"));
    EXPECT_EQ(ini.Read(), before);
}

TEST(Profile, CreatesTheConfigurationFolderOnFirstWrite) {
    TempIni ini("", false);
    // Neither "a" nor "b" exists yet; loading from there is no error, and the write makes both.
    const fs::path nested = ini.dir / "a" / "b" / "Kestrovan.ini";
    Profile p(nested.string());
    ASSERT_TRUE(p.WriteString("Preference_Sets", "Use", "Mine"));
    EXPECT_TRUE(fs::exists(nested));
}

TEST(Profile, AFailedWriteChangesNothing) {
    TempIni ini("", false);
    // A file where the profile's folder should be: every write fails until it goes.
    { std::ofstream(ini.dir / "cfg") << "in the way"; }
    const fs::path path = ini.dir / "cfg" / "Kestrovan.ini";
    Profile p(path.string());
    EXPECT_FALSE(p.WriteString("S", "Lost", "1"));
    // The change must leave memory too, or the next successful write would carry "Lost" to the
    // disk.
    EXPECT_FALSE(p.HasKey("S", "Lost"));
    EXPECT_EQ(p.Text(), "");
    fs::remove(ini.dir / "cfg");
    // The same object is used again on purpose: a failed write must not stop later ones.
    ASSERT_TRUE(p.WriteString("S", "Kept", "2"));
    EXPECT_FALSE(Profile(path.string()).HasKey("S", "Lost"));
    EXPECT_EQ(Profile(path.string()).GetInt("S", "Kept", 0), 2);

    // Deleting fails the same way and keeps the key.
    fs::remove_all(ini.dir / "cfg");
    { std::ofstream(ini.dir / "cfg") << "in the way"; }
    // The folder is blocked again while p still holds "Kept" from its last good write, so there is
    // something to lose.
    EXPECT_FALSE(p.DeleteKey("S", "Kept"));
    EXPECT_EQ(p.GetInt("S", "Kept", 0), 2);
    EXPECT_FALSE(p.DeleteSection("S"));
    EXPECT_TRUE(p.HasKey("S", "Kept"));
}

TEST(Profile, TextSurvivesItsOwnSave) {
    // Each text once loaded and saved must load to the same settings: one
    // byte-order mark and one carriage return per line are what a load strips.
    const char* texts[] = {
        "\xEF\xBB\xBF\xEF\xBB\xBF[S]\nK=1\n", // a second mark keeps the header from being one
        "[S]\r\r\nK=1\n",                     // "[S]\r" after one strip, still a header
        "junk\r\r\n[S]\nK=1\r\r\n",
        "\xEF\xBB\xBF[S]\r\nK = 1 \r\n;c=2\r\n",
        "no newline at the end",
    };
    for (const char* text : texts) {
        TempIni ini(text);
        Profile first(ini.path.string());
        const std::string once = first.Text();
        // Adding a section and deleting it through a second object forces two saves with a load
        // between them. The text must then equal the first load exactly, even where the last line
        // had no newline.
        ASSERT_TRUE(first.WriteString("Z", "Z", "z"));
        Profile second(ini.path.string());
        ASSERT_TRUE(second.DeleteSection("Z"));
        EXPECT_EQ(Profile(ini.path.string()).Text(), once) << text;
        // Compared with the first load and not with a fixed value, because some of these texts
        // have no K in a section S.
        EXPECT_EQ(Profile(ini.path.string()).GetString("S", "K", "missing"),
                  first.GetString("S", "K", "missing"))
            << text;
    }
}
