#include "output/PreferenceEditor.h"

#include <algorithm>
#include <cstdio>

#include "output/ChartData.h"

namespace kv {
namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string SectionName() {
    return LoadString(301_sid);
}

} // namespace

// ---------------------------------------------------------------- sets

std::vector<std::string> PreferenceSetChoices(const Profile& profile) {
    std::vector<std::string> choices{LoadString(304_sid)};
    for (std::string& name : PreferenceSetNames(profile))
        choices.push_back(std::move(name));
    return choices;
}

bool SameSetName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsDefaultSet(std::string_view name) {
    return SameSetName(name, LoadString(304_sid));
}

std::string TrimmedSetName(std::string_view name) {
    size_t b = 0, e = name.size();
    while (b < e && (name[b] == ' ' || name[b] == '\t'))
        ++b;
    while (e > b && (name[e - 1] == ' ' || name[e - 1] == '\t'))
        --e;
    return std::string(name.substr(b, e - b));
}

SetNameCheck CheckNewSetName(std::string_view typed, const std::vector<std::string>& choices) {
    const std::string name = TrimmedSetName(typed);
    if (name.empty()) return SetNameCheck::Empty;
    for (const std::string& c : choices)
        if (SameSetName(c, name)) return SetNameCheck::Duplicate;
    if (IsDefaultSet(name)) return SetNameCheck::Duplicate;
    // A set is a section of the profile: its name must not be the index
    // section's, nor hold what would break the section or key lines.
    if (SameSetName(name, SectionName())) return SetNameCheck::Unusable;
    if (name.find_first_of("[]=;\r\n") != std::string::npos) return SetNameCheck::Unusable;
    if (!Profile::IsValidSectionName(name)) return SetNameCheck::Unusable;
    return SetNameCheck::Ok;
}

bool WritePreferenceSetName(Profile& profile, int number, const std::string& name) {
    if (number < 1) return false;
    return profile.WriteString(SectionName(), LoadString(302_sid) + std::to_string(number), name);
}

bool WritePreferenceSetInUse(Profile& profile, const std::string& name) {
    return profile.WriteString(SectionName(), LoadString(303_sid), name);
}

// ---------------------------------------------------------------- layouts

std::vector<EditableLayout> EditableLayouts() {
    std::vector<EditableLayout> out;
    for (int id : AllStringIds()) {
        const std::string text = LoadString(StringId{id});
        LayoutDescriptor d;
        if (!ParseLayoutDescriptor(text, d) || d.extra.empty()) continue;
        // Prefixes are upper-case names such as DATAFULL_2_RC_HISTOGRAM_FREQ.
        if (d.prefix.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
            continue;
        EditableLayout l;
        l.id = StringId{id};
        l.chart = d.extra.size() == 1 && d.extra[0] == "x";
        l.caption = d.nS > 0 ? LoadString(d.FirstTextId(l.id)) : std::string();
        if (l.caption.empty()) l.caption = d.prefix;
        l.descriptor = std::move(d);
        out.push_back(std::move(l));
    }
    return out;
}

// ---------------------------------------------------------------- texts

std::string ExpandTextEscapes(const std::string& stored) {
    return ExpandTitleEscapes(stored);
}

std::string EscapeLineBreaks(const std::string& edited) {
    std::string out;
    out.reserve(edited.size());
    for (char c : edited) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::vector<PreferenceText> ReadPreferenceTexts(const Profile& profile, const std::string& set,
                                                const std::string& prefix, StringId firstDefault, int nS) {
    std::vector<PreferenceText> texts;
    for (int i = 1; i <= nS; ++i) {
        PreferenceText t;
        t.defaultText = LoadString(firstDefault + (i - 1));
        const std::string key = PreferenceKey(prefix, 'S', i);
        t.value = profile.GetString(set, key, t.defaultText);
        t.stored = t.value != t.defaultText || !profile.GetString(set, key, "").empty();
        texts.push_back(std::move(t));
    }
    return texts;
}

bool WritePreferenceTexts(Profile& profile, const std::string& set, const std::string& prefix,
                          const std::vector<PreferenceText>& texts) {
    if (IsDefaultSet(set)) return false;
    bool ok = true;
    for (size_t i = 0; i < texts.size(); ++i) {
        const PreferenceText& t = texts[i];
        if (!t.stored && t.value == t.defaultText) continue;
        // The stored form never holds a line break; an edit that still does is escaped here.
        ok = profile.WriteString(set, PreferenceKey(prefix, 'S', static_cast<int>(i) + 1),
                                 EscapeLineBreaks(t.value)) &&
             ok;
    }
    return ok;
}

// ---------------------------------------------------------------- unit 1

bool ReadUnitChoice(const Profile& profile, const std::string& set, const std::string& prefix, StringId n,
                    int nS, UnitChoiceEdit& out) {
    out = {};
    ScanLeadingInt(LoadString(n + (nS + 1)), out.kind);
    ScanLeadingInt(LoadString(n + (nS + 2)), out.defaultChoice);
    StringId list;
    switch (out.kind) {
    case 1:
        list = 401_sid;
        break;
    case 2:
        list = 407_sid;
        break;
    default:
        return false;
    }
    const int count = UnitChoiceCount(out.kind);
    if (count <= 0) return false;
    out.titleId = list + 1;
    for (int i = 0; i < count; ++i)
        out.choices.push_back(LoadString(list + (2 + i)));
    if (out.defaultChoice < 0 || out.defaultChoice >= count) out.defaultChoice = 0;
    out.key = PreferenceKey(prefix, 'U', 1);
    out.current = profile.GetInt(set, out.key, out.defaultChoice);
    if (out.current < 0 || out.current >= count) out.current = out.defaultChoice;
    return true;
}

bool WriteUnitChoice(Profile& profile, const std::string& set, const UnitChoiceEdit& edit, int choice) {
    if (IsDefaultSet(set) || edit.key.empty()) return false;
    if (choice < 0 || choice >= static_cast<int>(edit.choices.size())) return false;
    return profile.WriteInt(set, edit.key, choice);
}

// ---------------------------------------------------------------- colours

ColorSetEdit ReadColorSetEdit(const Profile& profile, const std::string& set) {
    ColorSetEdit e;
    LoadColorSets(profile, e.colors, e.flags, set);
    for (int k = 0; k < 3; ++k) {
        const std::string v =
            profile.GetString(set, LoadString(StringId{501 + k}), LoadString(StringId{511 + k}));
        e.keyLengths[static_cast<size_t>(k)] = (v.size() + 6) / 7 * 7;
    }
    return e;
}

std::array<std::string, 3> ColorKeyValues(const ColorSetEdit& edit) {
    std::string all;
    for (uint32_t c : edit.colors) {
        char entry[8];
        std::snprintf(entry, sizeof entry, "%2.2x%2.2x%2.2x ", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        all += entry;
    }
    std::array<std::string, 3> keys;
    size_t pos = 0;
    for (size_t k = 0; k < 2; ++k) {
        const size_t len = std::min(edit.keyLengths[k], all.size() - pos);
        keys[k] = all.substr(pos, len);
        pos += len;
    }
    keys[2] = all.substr(pos);
    return keys;
}

std::string FormatFlagsValue(const ChartFlags& flags) {
    std::string s;
    for (int f : flags)
        s += f ? '1' : '0';
    return s;
}

bool WriteColorSetEdit(Profile& profile, const std::string& set, const ColorSetEdit& edit) {
    if (IsDefaultSet(set)) return false;
    const std::array<std::string, 3> keys = ColorKeyValues(edit);
    bool ok = true;
    for (int k = 0; k < 3; ++k)
        ok = profile.WriteString(set, LoadString(StringId{501 + k}), keys[static_cast<size_t>(k)]) && ok;
    return profile.WriteString(set, LoadString(504_sid), FormatFlagsValue(edit.flags)) && ok;
}

} // namespace kv
