#pragma once
// The edits of the preference-set editor: creating a set, choosing the set in
// use, and changing one layout's texts, its unit choice and a set's chart
// colours and format flags.  These are the only writers of the preference
// sets (platform/Preferences.h holds the readers); the editor's dialogs only
// show what these functions read and hand back what the user changed.
//
// Set names compare whole and without regard to case.  The set "Default" is
// never written.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Preferences.h"

namespace kv {

// ---------------------------------------------------------------- sets

// "Default" followed by the user's sets, as the editor lists them.
std::vector<std::string> PreferenceSetChoices(const Profile& profile);
bool SameSetName(std::string_view a, std::string_view b);
bool IsDefaultSet(std::string_view name);

enum class SetNameCheck {
    Ok,
    Empty,     // "A preference set name is required."
    Duplicate, // the name of a listed set (or "Default")
    Unusable,  // cannot name a profile section of its own
};
// name as typed (blanks around it do not count: the profile drops them).
SetNameCheck CheckNewSetName(std::string_view name, const std::vector<std::string>& choices);
std::string TrimmedSetName(std::string_view name);

// Writes name as set number `number` (key "Set" + number); false when the
// profile refused it.
bool WritePreferenceSetName(Profile& profile, int number, const std::string& name);
// Makes name the set in use.
bool WritePreferenceSetInUse(Profile& profile, const std::string& name);

// ---------------------------------------------------------------- layouts

// A table or chart layout whose preferences can be edited.
struct EditableLayout {
    StringId id; // the descriptor's string id
    LayoutDescriptor descriptor;
    bool chart = false;  // a chart layout (its descriptor ends in "x"): colours apply
    std::string caption; // its first text (the title as a rule), else its prefix
    // The window that shows it: the template whose caption the window
    // carries, and where windows of other places carry the same caption,
    // the place ("Task-Time Model"), else empty.
    int windowTemplate = 0;
    std::string place;
};
// Every layout descriptor of the string table that a window shows, by id
// (a layout no window shows has nothing to edit).
std::vector<EditableLayout> EditableLayouts();
// The window template and place of a layout; template 0 when no window shows it.
int LayoutWindowTemplate(StringId layout, std::string* place = nullptr);

// ---------------------------------------------------------------- texts

// Stored form <-> edited form of a text: a line feed is kept as the two
// characters backslash n, a carriage return as backslash r.
std::string ExpandTextEscapes(const std::string& stored);
std::string EscapeLineBreaks(const std::string& edited);

struct PreferenceText {
    std::string defaultText; // the string-table default
    std::string value;       // stored form
    bool stored = false;     // the set holds the text (differs from the default, or its key is non-empty)
};
// Texts 1 ... nS of the layout with key prefix in set; defaults from firstDefault on.
std::vector<PreferenceText> ReadPreferenceTexts(const Profile& profile, const std::string& set,
                                                const std::string& prefix, StringId firstDefault, int nS);
// Writes every text that is stored or differs from its default; false when
// the profile refused a write.
bool WritePreferenceTexts(Profile& profile, const std::string& set, const std::string& prefix,
                          const std::vector<PreferenceText>& texts);

// ---------------------------------------------------------------- unit 1

struct UnitChoiceEdit {
    int kind = 0;
    StringId titleId;                 // the list title ("Counting Unit Selections:")
    std::vector<std::string> choices; // the texts, index = the stored value
    int defaultChoice = 0;
    int current = 0;
    std::string key; // prefix + "_U1"
};
// Unit 1 of the layout with descriptor id n and nS texts.  False when the
// kind has no list (the unit cannot be edited).  A stored index outside the
// list reads as the default choice.
bool ReadUnitChoice(const Profile& profile, const std::string& set, const std::string& prefix, StringId n,
                    int nS, UnitChoiceEdit& out);
bool WriteUnitChoice(Profile& profile, const std::string& set, const UnitChoiceEdit& edit, int choice);

// ---------------------------------------------------------------- colours

struct ColorSetEdit {
    ChartColors colors{};
    ChartFlags flags{};
    std::array<size_t, 3> keyLengths{}; // each colour key's value as read, padded to a multiple of 7
};
ColorSetEdit ReadColorSetEdit(const Profile& profile, const std::string& set);
// The three colour keys' values: the 18 colours written "rrggbb " one after
// another, cut at the lengths read.  The last key takes all that remains, so
// all 18 entries are always written even when a key held fewer entries.
std::array<std::string, 3> ColorKeyValues(const ColorSetEdit& edit);
std::string FormatFlagsValue(const ChartFlags& flags);
bool WriteColorSetEdit(Profile& profile, const std::string& set, const ColorSetEdit& edit);

} // namespace kv
