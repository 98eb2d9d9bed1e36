#pragma once
// Preference sets: the texts, units and chart colours of the result windows,
// kept as named groups of values in the profile.  One set is in use; a value
// the set does not hold falls back to its default in the string table.  These
// are the reading routines; the table and chart windows call them once while
// they initialise.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Profile.h"
#include "platform/StringTable.h"

namespace kv {

// A layout descriptor such as "DATAFULL_1_RT_LIST;56;0;0;2;SSSSSDBB": the key
// prefix, the counts of texts, units and reals, then the layout's own fields.
struct LayoutDescriptor {
    std::string prefix;
    int nS = 0;
    int nU = 0;
    int nD = 0;
    std::vector<std::string> extra; // fields after the fourth

    // String ids of the defaults, for descriptor id n.
    StringId FirstTextId(StringId n) const { return n + 1; }
    StringId FirstUnitId(StringId n) const { return n + (nS + 1); }
    StringId FirstValueId(StringId n) const { return n + (nS + 2 * nU + 1); }
};

// False when the text does not have four fields with non-negative counts (a
// count above 10,000 is refused as damaged).
bool ParseLayoutDescriptor(const std::string& text, LayoutDescriptor& out);

// The profile key of value i of a layout: prefix + "_" + kind + i (kind S, U or D).
std::string PreferenceKey(const std::string& prefix, char kind, int i);

// Section "Preference_Sets": the set in use ("Default" when none is named) and
// the user's sets Set1, Set2, ... up to the first missing or empty name.
std::string PreferenceSetInUse(const Profile& profile);
std::vector<std::string> PreferenceSetNames(const Profile& profile);

// strings: nS+1 entries; [0] = prefix, [i] = the set's text i or string
// firstDefault+i-1.  A key present with an empty value gives an empty text.
void LoadPreferenceStrings(const Profile& profile, int nS, std::vector<std::string>& strings,
                           StringId firstDefault, const std::string& set, const std::string& prefix);

// kinds/values: nU+1 entries; [0] = nU, [i] = unit i's kind and its chosen
// index.  firstPair is the id of unit 1's kind; its default choice follows.
// A stored index outside the kind's list gives the default choice.
void LoadPreferenceUnits(const Profile& profile, int nU, std::vector<int>& kinds, std::vector<int>& values,
                         StringId firstPair, const std::string& set, const std::string& prefix);

// The number of choices in the list of a unit kind (0 for an unknown kind).
int UnitChoiceCount(int kind);

// kinds/values: nD+1 entries; [0] = nD, [i] = real i's kind and value.
void LoadPreferenceValues(const Profile& profile, int nD, std::vector<int>& kinds,
                          std::vector<double>& values, StringId firstPair, const std::string& set,
                          const std::string& prefix);

// The 18 chart colours (red + 256 green + 65536 blue) and the three chart
// format flags of a set.
constexpr int kChartColorCount = 18;
using ChartColors = std::array<uint32_t, kChartColorCount>;
using ChartFlags = std::array<int, 3>;
void LoadColorSets(const Profile& profile, ChartColors& colors, ChartFlags& flags, const std::string& set);
// Only the colours (the windows that do not read the flags).
void LoadColors(const Profile& profile, ChartColors& colors, const std::string& set);
// The built-in colours (of the default texts).
const ChartColors& DefaultChartColors();
// The colours of the preference set in use (the built-in ones where the set
// gives none).
ChartColors ColorsInUse(const Profile& profile);

} // namespace kv
