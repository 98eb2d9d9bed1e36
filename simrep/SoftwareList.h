#pragma once
// The package list every representation dialog offers, and the default
// package kept in the application's profile.
//
// The list holds package numbers in the order it shows them; a negative entry
// ends it early.  A combo box index is a position in the list.  The default
// lives in section "SIMULATION_SOFTWARE", key "SIMULATION_DEFAULT" of the
// profile; without that key the list's own fallback default applies (-1: no
// package).  These are the rules; simrep/ui/SoftwareCombo.h puts them on a
// combo box and a "Make Default" button.

#include <array>
#include <string>
#include <vector>

#include "platform/StringTable.h"

namespace kv {

class Profile;

inline constexpr int kSoftwareListSize = 19;
inline constexpr StringId kSoftwareSectionId = 351_sid;    // "SIMULATION_SOFTWARE"
inline constexpr StringId kSoftwareDefaultKeyId = 352_sid; // "SIMULATION_DEFAULT"

struct SoftwareList {
    std::array<int, kSoftwareListSize> numbers{};
    int defaultSoftware = -1; // used when the profile holds no default; -1 none

    // Every package 0 to 18 in number order, no fallback default: the list of
    // the program.
    static SoftwareList Standard();

    // The positions shown: up to the first negative entry.
    int Count() const;
    // The number at a shown position; -1 for any other position (no selection).
    int NumberAt(int position) const;
    // The first shown position holding number; -1 when none does.
    int PositionOf(int number) const;
    // The names shown, in list order (text 10600 + number).
    std::vector<std::string> Names() const;
};

// The program's list (start-up state: SoftwareList::Standard()); tests may
// change it and put it back.
SoftwareList& TheSoftwareList();

// The stored default, or fallback when the key is absent or its value is not
// a number.
int StoredDefaultSoftware(const Profile& profile, int fallback);

// The position a freshly filled list selects: the stored default's, else the
// list's fallback default's (when not negative), else -1 (nothing selected).
int InitialSoftwarePosition(const SoftwareList& list, const Profile& profile);

// "Make Default" is on exactly when a package is selected and it is not the
// stored default.
bool MakeDefaultEnabled(const SoftwareList& list, const Profile& profile, int selected);

// Stores selected as the default when it is a package and differs from the
// stored one.  False only when such a write failed (the profile then keeps
// its old default).
bool StoreDefaultSoftware(const SoftwareList& list, Profile& profile, int selected);

} // namespace kv
