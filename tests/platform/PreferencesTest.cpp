/*
 * Checks how layout descriptors, preference texts, unit choices, real values, chart colours and
 * chart flags are read, and which built-in value stands in when a profile has no usable entry. A
 * typical case turns a short INI text into an in-memory Profile with FromText, hands it to one of
 * the Load functions with a set name, and compares the containers that come back. In the loaded
 * lists entry n sits at index n and index 0 is extra, so asking for 6 texts gives 7. Defaults for
 * texts, units and reals come from the program's string table by id, so editing those strings
 * changes the results expected here.
 */
#include <gtest/gtest.h>

#include "platform/Preferences.h"

using namespace kv;

namespace {

// Preference tests work on in-memory profiles filled from INI text.
Profile FromText(const std::string& text) {
    // Entries go in through WriteString, so nothing is trimmed here: blanks around a name or value
    // reach the profile call as typed.
    Profile p;
    size_t start = 0;
    std::string section;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        // Without a final newline the last line ends at the end of the text; start then becomes
        // size + 1, which stops the loop.
        if (nl == std::string::npos) nl = text.size();
        const std::string line = text.substr(start, nl - start);
        start = nl + 1;
        if (line.empty()) continue;
        if (line.front() == '[') {
            // For "[mine]" the bracket is found at 5, so 4 characters from position 1 give "mine".
            section = line.substr(1, line.find(']') - 1);
        } else {
            // Only the first '=' splits the line, so a value may hold further ones.
            const size_t eq = line.find('=');
            EXPECT_TRUE(p.WriteString(section, line.substr(0, eq), line.substr(eq + 1)));
        }
    }
    return p;
}

// Red is the lowest byte of the number, so Rgb(0, 0, 0xFF) is 16711680. The colour texts in a
// profile are written the other way round, red first: "0a0B0c" is red 0A, green 0B, blue 0C.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r + 256 * g + 65536 * b;
}

const StringId kFreqPlot = 41000_sid;

} // namespace

TEST(Preferences, DescriptorsGiveTheirFieldsAndDefaultIds) {
    LayoutDescriptor d;
    ASSERT_TRUE(ParseLayoutDescriptor(LoadString(kFreqPlot), d));
    EXPECT_EQ(d.prefix, "DATAFULL_2_RC_HISTOGRAM_FREQ");
    EXPECT_EQ(d.nS, 6);
    EXPECT_EQ(d.nU, 1);
    EXPECT_EQ(d.nD, 0);
    EXPECT_EQ(d.extra, std::vector<std::string>{"x"});
    // The ids run on from the descriptor's own: 6 texts take 41001 to 41006, so the units start at
    // 41000 + 1 + 6 = 41007.
    EXPECT_EQ(d.FirstTextId(kFreqPlot), StringId{41001});
    EXPECT_EQ(d.FirstUnitId(kFreqPlot), StringId{41007});

    // The same d is parsed into again, so this also shows that the earlier extra field "x" is
    // replaced and not added to.
    ASSERT_TRUE(ParseLayoutDescriptor("DATAFULL_1_RT_LIST;56;0;0;2;SSSSSDBB", d));
    EXPECT_EQ(d.extra, (std::vector<std::string>{"2", "SSSSSDBB"}));

    // In order: nothing at all, one count too few, an empty prefix, a count that is no number, a
    // negative count and a count too large to accept.
    for (const char* bad : {"", "PREFIX;1;2", ";1;0;0", "P;x;0;0", "P;-1;0;0", "P;1;99999999;0"})
        EXPECT_FALSE(ParseLayoutDescriptor(bad, d)) << bad;
}

TEST(Preferences, EmptyProfileGivesTheBuiltInTextsUnitsAndColours) {
    const Profile empty;
    const std::string set = PreferenceSetInUse(empty);
    EXPECT_EQ(set, "Default");
    // "Default" is in use although no set is listed, so code that shows the list can't expect to
    // find the current set in it.
    EXPECT_TRUE(PreferenceSetNames(empty).empty());

    LayoutDescriptor d;
    ASSERT_TRUE(ParseLayoutDescriptor(LoadString(kFreqPlot), d));
    std::vector<std::string> texts;
    LoadPreferenceStrings(empty, d.nS, texts, d.FirstTextId(kFreqPlot), set, d.prefix);
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], d.prefix);
    EXPECT_EQ(texts[1], "Frequency-Comparison Plot");
    EXPECT_EQ(texts[6], "%1 intervals of width %2");

    std::vector<int> kinds, values;
    LoadPreferenceUnits(empty, d.nU, kinds, values, d.FirstUnitId(kFreqPlot), set, d.prefix);
    EXPECT_EQ(kinds, (std::vector<int>{1, 1}));
    EXPECT_EQ(values, (std::vector<int>{1, 1}));

    ChartColors colors{};
    ChartFlags flags{};
    LoadColorSets(empty, colors, flags, set);
    EXPECT_EQ(colors[0], Rgb(0, 0, 0xFF));        // the data series
    EXPECT_EQ(colors[1], Rgb(0xFF, 0, 0));        // model 1
    EXPECT_EQ(colors[7], Rgb(0, 0, 0x7F));        // model 7
    EXPECT_EQ(colors[14], Rgb(0, 0, 0));          // model 14
    EXPECT_EQ(colors[17], Rgb(0xC0, 0xC0, 0xC0)); // chart surround
    EXPECT_EQ(flags, (ChartFlags{1, 0, 0}));
}

TEST(Preferences, TheSetInUseOverridesOnlyWhatItHolds) {
    // Set names are collected by number up to the first gap: there is no Set3, so Set4 is not
    // listed. The set "Mine" finds its section "[mine]" because case is ignored.
    const Profile p = FromText("[Preference_Sets]\nSet1=Mine\nSet2=Other\nSet4=Gap\nUse=Mine\n"
                               "[mine]\nDATAFULL_2_RC_HISTOGRAM_FREQ_S1=Frequencies\n"
                               "datafull_2_rc_histogram_freq_s3=\n"
                               "DATAFULL_2_RC_HISTOGRAM_FREQ_S2=Two\\nlines\n");
    const std::string set = PreferenceSetInUse(p);
    EXPECT_EQ(set, "Mine");
    EXPECT_EQ(PreferenceSetNames(p), (std::vector<std::string>{"Mine", "Other"}));
    std::vector<std::string> texts;
    LoadPreferenceStrings(p, 6, texts, StringId{41001}, set, "DATAFULL_2_RC_HISTOGRAM_FREQ");
    EXPECT_EQ(texts[1], "Frequencies");
    EXPECT_EQ(texts[2], "Two\\nlines"); // the two characters; windows decide what they mean
    EXPECT_EQ(texts[3], "");            // present but empty: not the default
    EXPECT_EQ(texts[4], "Proportion");
}

TEST(Preferences, UnitChoicesReadLeadingDigits) {
    // Unit kind 1 has three choices, so 0 to 2 are kept, while 7, 3 and -1 give the default 1. "x"
    // has no digits and reads as 0, a valid choice, so it does not fall back.
    struct Case {
        const char* value;
        int want;
    } cases[] = {{"2", 2}, {"x", 0}, {" 1junk", 1}, {"7", 1}, {"3", 1}, {"-1", 1}};
    for (const auto& c : cases) {
        const Profile p = FromText(std::string("[Mine]\nDATAFULL_2_RC_HISTOGRAM_FREQ_U1=") + c.value + "\n");
        std::vector<int> kinds, values;
        LoadPreferenceUnits(p, 1, kinds, values, StringId{41007}, "Mine", "DATAFULL_2_RC_HISTOGRAM_FREQ");
        EXPECT_EQ(values[1], c.want) << c.value;
        EXPECT_EQ(kinds[1], 1);
    }
}

TEST(Preferences, UnitListsHaveTheirChoiceCounts) {
    EXPECT_EQ(UnitChoiceCount(1), 3);
    EXPECT_EQ(UnitChoiceCount(2), 2);
    EXPECT_EQ(UnitChoiceCount(9), 0);
}

TEST(Preferences, ColourEntriesAreNumberedThroughTheThreeKeys) {
    // Lower case without the trailing blank reads as the defaults.
    ChartColors colors{};
    ChartFlags flags{};
    LoadColorSets(FromText("[S]\nCHART_COLOR_SET_1=0000ff ff0000 00ff00 ffff00 ff00ff 00ffff bfbfbf\n"),
                  colors, flags, "S");
    EXPECT_EQ(colors, DefaultChartColors());

    // A single entry in the first key shifts the entries of the other keys.
    LoadColorSets(FromText("[S]\nCHART_COLOR_SET_1=000000\n"), colors, flags, "S");
    // The built-in first key has 7 entries. With only one there, the later colours move down by 6:
    // 7 to 1, 14 to 8, 15 to 9 and 17 to 11.
    EXPECT_EQ(colors[0], 0u);
    EXPECT_EQ(colors[1], Rgb(0, 0, 0x7F)); // first entry of the second key
    EXPECT_EQ(colors[8], Rgb(0, 0, 0));    // last entry of the second key
    EXPECT_EQ(colors[9], Rgb(0xFF, 0, 0)); // first of the third key
    EXPECT_EQ(colors[11], Rgb(0xC0, 0xC0, 0xC0));
    // Entries the text no longer reaches keep the built-in colour of their role.
    for (int e = 12; e < kChartColorCount; ++e)
        EXPECT_EQ(colors[e], DefaultChartColors()[e]) << e;

    // Entries that are not hexadecimal keep their built-in colour too.
    LoadColorSets(FromText("[S]\nCHART_COLOR_SET_1=zz0000 12345G 0a0B0c\n"), colors, flags, "S");
    // A refused entry still uses up its place, so the third one lands at index 2. "12345G" is
    // refused whole, not read up to the G.
    EXPECT_EQ(colors[0], DefaultChartColors()[0]);
    EXPECT_EQ(colors[1], DefaultChartColors()[1]);
    EXPECT_EQ(colors[2], Rgb(0x0A, 0x0B, 0x0C));
}

TEST(Preferences, ChartFormatFlags) {
    // Blanks between the digits are skipped. "0x" turns off the first flag, whose default is 1,
    // while an empty value leaves all three at their defaults.
    struct Case {
        const char* value;
        ChartFlags want;
    } cases[] = {
        {"001", {0, 0, 1}}, {"900", {1, 0, 0}}, {"1 1 1", {1, 1, 1}}, {"0x", {0, 0, 0}}, {"", {1, 0, 0}}};
    for (const auto& c : cases) {
        ChartColors colors{};
        ChartFlags flags{};
        // The flags sit in key 4 of the same family whose keys 1 to 3 hold the colours.
        LoadColorSets(FromText(std::string("[S]\nCHART_COLOR_SET_4=") + c.value + "\n"), colors, flags, "S");
        EXPECT_EQ(flags, c.want) << c.value;
    }
}

TEST(Preferences, RealValuesFallBackToTheirDefaultText) {
    // No layout of the program has reals yet; the reader still follows the
    // rule.  Ids 41007/41008 serve as kind "1" and default "1".
    std::vector<int> kinds;
    std::vector<double> values;
    // Reals use the key ending _D1, where texts use _S1 and units _U1.
    LoadPreferenceValues(FromText("[S]\nP_D1=2.5e3\n"), 1, kinds, values, StringId{41007}, "S", "P");
    EXPECT_EQ(kinds, (std::vector<int>{1, 1}));
    EXPECT_EQ(values, (std::vector<double>{1.0, 2500.0}));
    LoadPreferenceValues(FromText("[S]\nP_D1=junk\n"), 1, kinds, values, StringId{41007}, "S", "P");
    EXPECT_EQ(values[1], 1.0);
    LoadPreferenceValues(Profile(), 1, kinds, values, StringId{41007}, "S", "P");
    EXPECT_EQ(values[1], 1.0);
    // A hand-edited profile never puts a NaN or an infinity into a window.
    for (const char* text : {"nan", "-inf", "infinity", "1e999"}) {
        // 1e999 is beyond the largest double, about 1.8e308, so it would otherwise become an
        // infinity without the text naming one.
        LoadPreferenceValues(FromText(std::string("[S]\nP_D1=") + text + "\n"), 1, kinds, values,
                             StringId{41007}, "S", "P");
        EXPECT_EQ(values[1], 1.0) << text;
    }
}
