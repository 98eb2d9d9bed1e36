#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "output/PreferenceEditor.h"

using namespace kv;

namespace {

// A profile in a file of its own, read back as text to see exactly what was written.
class TempProfile {
public:
    TempProfile() {
        static int n = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("kv_prefedit_" + std::to_string(::getpid()) + "_" + std::to_string(++n) + ".ini"))
                    .string();
        std::filesystem::remove(path_);
        profile_ = Profile(path_);
    }
    ~TempProfile() { std::filesystem::remove(path_); }
    Profile& operator*() { return profile_; }
    Profile* operator->() { return &profile_; }
    std::string FileText() const {
        std::ifstream f(path_, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

private:
    std::string path_;
    Profile profile_;
};

TEST(PreferenceEditor, CreatingSetsAndChoosingTheSetInUse) {
    TempProfile p;
    std::vector<std::string> choices = PreferenceSetChoices(*p);
    ASSERT_EQ(choices, std::vector<std::string>{"Default"});

    ASSERT_EQ(CheckNewSetName("Mine", choices), SetNameCheck::Ok);
    ASSERT_TRUE(WritePreferenceSetName(*p, int(choices.size()), "Mine"));
    choices = PreferenceSetChoices(*p);
    ASSERT_EQ(CheckNewSetName("Other", choices), SetNameCheck::Ok);
    ASSERT_TRUE(WritePreferenceSetName(*p, int(choices.size()), "Other"));
    ASSERT_TRUE(WritePreferenceSetInUse(*p, "Other"));
    EXPECT_EQ(p.FileText(), "[Preference_Sets]\nSet1=Mine\nSet2=Other\nUse=Other\n");
    EXPECT_EQ(PreferenceSetInUse(*p), "Other");
    choices = PreferenceSetChoices(*p);
    EXPECT_EQ(choices, (std::vector<std::string>{"Default", "Mine", "Other"}));

    struct Case {
        const char* name;
        SetNameCheck result;
    };
    const Case cases[] = {
        {"mine", SetNameCheck::Duplicate},
        {"DEFAULT", SetNameCheck::Duplicate},
        {"", SetNameCheck::Empty},
        {"   ", SetNameCheck::Empty},
        {" Mine ", SetNameCheck::Duplicate}, // the profile drops the blanks
        {"preference_sets", SetNameCheck::Unusable},
        {"a[b", SetNameCheck::Unusable},
        {"a]b", SetNameCheck::Unusable},
        {"a=b", SetNameCheck::Unusable},
        {"a;b", SetNameCheck::Unusable},
        {"a\nb", SetNameCheck::Unusable},
        {"My Set 2", SetNameCheck::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckNewSetName(c.name, choices), c.result);
    }
    EXPECT_TRUE(SameSetName("Other", "oTHER"));
    EXPECT_FALSE(SameSetName("Other", "Othe"));
    EXPECT_TRUE(IsDefaultSet("default"));
}

// The layout of the frequency-comparison plot: "DATAFULL_2_RC_HISTOGRAM_FREQ;6;1;0;x" at 41000.
constexpr StringId kFreq = 41000_sid;
const std::string kPrefix = "DATAFULL_2_RC_HISTOGRAM_FREQ";

TEST(PreferenceEditor, TextsWriteOnlyWhatIsStoredOrChanged) {
    TempProfile p;
    std::vector<PreferenceText> texts = ReadPreferenceTexts(*p, "Mine", kPrefix, kFreq + 1, 6);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].defaultText, "Frequency-Comparison Plot");
    for (const PreferenceText& t : texts) {
        EXPECT_FALSE(t.stored);
        EXPECT_EQ(t.value, t.defaultText);
    }
    // Accepting without changes writes nothing.
    ASSERT_TRUE(WritePreferenceTexts(*p, "Mine", kPrefix, texts));
    EXPECT_EQ(p.FileText(), "");

    // A title typed on two lines is stored with the two characters \n.
    texts[0].value = EscapeLineBreaks("Frequency\nComparison");
    ASSERT_TRUE(WritePreferenceTexts(*p, "Mine", kPrefix, texts));
    EXPECT_EQ(p.FileText(), "[Mine]\nDATAFULL_2_RC_HISTOGRAM_FREQ_S1=Frequency\\nComparison\n");

    // Read back: the first counts as stored; a text stored with its default's
    // value counts as stored too and is written again.
    ASSERT_TRUE(p->WriteString("Mine", kPrefix + "_S3", "Count"));
    texts = ReadPreferenceTexts(*p, "Mine", kPrefix, kFreq + 1, 6);
    EXPECT_TRUE(texts[0].stored);
    EXPECT_EQ(ExpandTextEscapes(texts[0].value), "Frequency\nComparison");
    EXPECT_FALSE(texts[1].stored);
    EXPECT_TRUE(texts[2].stored);
    ASSERT_TRUE(WritePreferenceTexts(*p, "Mine", kPrefix, texts));
    EXPECT_EQ(p.FileText(), "[Mine]\nDATAFULL_2_RC_HISTOGRAM_FREQ_S1=Frequency\\nComparison\n"
                            "DATAFULL_2_RC_HISTOGRAM_FREQ_S3=Count\n");

    // A key present but empty is an empty text, which differs from its default.
    ASSERT_TRUE(p->WriteString("Mine", kPrefix + "_S2", ""));
    texts = ReadPreferenceTexts(*p, "Mine", kPrefix, kFreq + 1, 6);
    EXPECT_EQ(texts[1].value, "");
    EXPECT_TRUE(texts[1].stored); // differs from the default

    // The set "Default" is never written.
    EXPECT_FALSE(WritePreferenceTexts(*p, "default", kPrefix, texts));
    EXPECT_EQ(p->HasKey("Default", kPrefix + "_S1"), false);
}

TEST(PreferenceEditor, EscapesOfTexts) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"a\\nb", "a\nb"}, {"a\\r\\nb", "a\r\nb"}, {"a\\tb", "a\\tb"}, {"end\\", "end\\"}, {"plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ExpandTextEscapes(c.stored), c.shown);
    }
    EXPECT_EQ(EscapeLineBreaks("a\r\nb\nc"), "a\\r\\nb\\nc");
}

TEST(PreferenceEditor, UnitChoiceOfTheHistogramLayouts) {
    TempProfile p;
    UnitChoiceEdit u;
    ASSERT_TRUE(ReadUnitChoice(*p, "Mine", kPrefix, kFreq, 6, u));
    EXPECT_EQ(u.kind, 1);
    EXPECT_EQ(LoadString(u.titleId), "Counting Unit Selections:");
    EXPECT_EQ(u.choices,
              (std::vector<std::string>{"Counts (range 1 to the number of values)",
                                        "Proportions (range 0 to 1)", "Percentages (range 0 to 100)"}));
    EXPECT_EQ(u.defaultChoice, 1);
    EXPECT_EQ(u.current, 1);
    EXPECT_EQ(u.key, kPrefix + "_U1");
    ASSERT_TRUE(WriteUnitChoice(*p, "Mine", u, 2));
    EXPECT_EQ(p.FileText(), "[Mine]\nDATAFULL_2_RC_HISTOGRAM_FREQ_U1=2\n");
    ASSERT_TRUE(ReadUnitChoice(*p, "Mine", kPrefix, kFreq, 6, u));
    EXPECT_EQ(u.current, 2);

    // Out of the list: read as the default, never written.
    ASSERT_TRUE(p->WriteString("Mine", kPrefix + "_U1", "7"));
    ASSERT_TRUE(ReadUnitChoice(*p, "Mine", kPrefix, kFreq, 6, u));
    EXPECT_EQ(u.current, 1);
    EXPECT_FALSE(WriteUnitChoice(*p, "Mine", u, 3));
    EXPECT_FALSE(WriteUnitChoice(*p, "Default", u, 0));
    // A layout without units has no list.
    EXPECT_FALSE(ReadUnitChoice(*p, "Mine", "X", StringId{990000}, 0, u)); // no such rows: no kind
}

TEST(PreferenceEditor, ColoursAreWrittenBackInLowerCaseWithTheFlags) {
    TempProfile p;
    ColorSetEdit e = ReadColorSetEdit(*p, "Mine");
    EXPECT_EQ(e.colors, DefaultChartColors());
    EXPECT_EQ(e.flags, (ChartFlags{1, 0, 0}));
    EXPECT_EQ(e.keyLengths, (std::array<size_t, 3>{49, 56, 21}));
    e.flags[2] = 1; // "Draw axes box for 2D plots" ticked
    ASSERT_TRUE(WriteColorSetEdit(*p, "Mine", e));
    // The profile drops each value's trailing blank; the readers pad it back.
    EXPECT_EQ(p.FileText(), "[Mine]\n"
                            "CHART_COLOR_SET_1=0000ff ff0000 00ff00 ffff00 ff00ff 00ffff bfbfbf\n"
                            "CHART_COLOR_SET_2=00007f 7f0000 007f00 bfbf00 bf00bf 00bfbf 7f7f7f 000000\n"
                            "CHART_COLOR_SET_3=ff0000 0000ff c0c0c0\n"
                            "CHART_COLOR_SET_4=101\n");
    ChartColors back{};
    ChartFlags flags{};
    LoadColorSets(*p, back, flags, "Mine");
    EXPECT_EQ(back, DefaultChartColors());
    EXPECT_EQ(flags, (ChartFlags{1, 0, 1}));

    // A first key that held one entry: its length is kept, and the last key
    // takes all that remains so that no colour is lost.
    ASSERT_TRUE(p->WriteString("Other", "CHART_COLOR_SET_1", "000000"));
    ASSERT_TRUE(p->WriteString("Other", "CHART_COLOR_SET_4", "900"));
    e = ReadColorSetEdit(*p, "Other");
    EXPECT_EQ(e.keyLengths, (std::array<size_t, 3>{7, 56, 21}));
    EXPECT_EQ(e.flags, (ChartFlags{1, 0, 0}));
    e.colors[17] = 0x123456; // blue 12, green 34, red 56
    const std::array<std::string, 3> keys = ColorKeyValues(e);
    EXPECT_EQ(keys[0], "000000 ");
    EXPECT_EQ(keys[1].size(), 56u);
    EXPECT_EQ(keys[2].size(), 63u);
    EXPECT_EQ(keys[2].substr(56), "563412 ");
    ASSERT_TRUE(WriteColorSetEdit(*p, "Other", e));
    LoadColorSets(*p, back, flags, "Other");
    EXPECT_EQ(back, e.colors);
    EXPECT_EQ(flags, (ChartFlags{1, 0, 0}));
    EXPECT_EQ(p->GetString("Other", "CHART_COLOR_SET_4", ""), "100");
    EXPECT_FALSE(WriteColorSetEdit(*p, "Default", e));
}

} // namespace
