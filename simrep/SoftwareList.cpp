/*
 * Keeps the ordered package list and works out which package is preselected and when a new default
 * is written. List positions and package numbers are different things: the profile and the
 * fallback hold numbers, and PositionOf turns one into a position to select. Preselection, the
 * enabled test and the write all read the default through StoredDefaultSoftware, so they agree on
 * it.
 */
#include "simrep/SoftwareList.h"

#include "platform/Profile.h"

namespace kv {

SoftwareList SoftwareList::Standard() {
    SoftwareList list;
    for (int i = 0; i < kSoftwareListSize; ++i)
        list.numbers[size_t(i)] = i;
    list.defaultSoftware = -1;
    return list;
}

int SoftwareList::Count() const {
    int n = 0;
    // The bound is tested before the element, so a full list without a negative entry stops at 19.
    while (n < kSoftwareListSize && numbers[size_t(n)] >= 0)
        ++n;
    return n;
}

int SoftwareList::NumberAt(int position) const {
    return position >= 0 && position < Count() ? numbers[size_t(position)] : -1;
}

int SoftwareList::PositionOf(int number) const {
    // Only shown positions: a number listed after the end mark has no entry
    // in the combo box to select.
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (numbers[size_t(i)] == number) return i;
    return -1;
}

std::vector<std::string> SoftwareList::Names() const {
    std::vector<std::string> names;
    const int n = Count();
    names.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        names.push_back(LoadString(StringId{10600 + numbers[size_t(i)]}));
    return names;
}

SoftwareList& TheSoftwareList() {
    // Built on the first call; every caller then gets the same object, so a change shows
    // everywhere.
    static SoftwareList list = SoftwareList::Standard();
    return list;
}

int StoredDefaultSoftware(const Profile& profile, int fallback) {
    const std::string section = LoadString(kSoftwareSectionId);
    const std::string key = LoadString(kSoftwareDefaultKeyId);
    if (!profile.HasKey(section, key)) return fallback;
    // A value that is no number was not written by the program: it reads as
    // no default rather than as package 0.
    int value = 0;
    if (!ScanLeadingInt(profile.GetString(section, key, ""), value)) return fallback;
    return value;
}

int InitialSoftwarePosition(const SoftwareList& list, const Profile& profile) {
    const int stored = StoredDefaultSoftware(profile, list.defaultSoftware);
    // A stored negative number selects nothing, and the fallback below is not tried for it.
    if (stored < 0) return -1;
    int position = list.PositionOf(stored);
    // A stored number that is not shown, say 40, gives way to the fallback's position.
    if (position < 0 && list.defaultSoftware >= 0) position = list.PositionOf(list.defaultSoftware);
    return position;
}

bool MakeDefaultEnabled(const SoftwareList& list, const Profile& profile, int selected) {
    return selected >= 0 && selected != StoredDefaultSoftware(profile, list.defaultSoftware);
}

bool StoreDefaultSoftware(const SoftwareList& list, Profile& profile, int selected) {
    if (!MakeDefaultEnabled(list, profile, selected)) return true;
    return profile.WriteInt(LoadString(kSoftwareSectionId), LoadString(kSoftwareDefaultKeyId), selected);
}

} // namespace kv
