/*
 * Reads the parts of a preference set from the profile into plain edit structures and writes them
 * back after the user's changes. Section and key names come from the string table or are built
 * from a layout's prefix, so reader and writer must use the same ids. The writers of texts, unit
 * choice and colours refuse the default set; the two that write set names do not check the name,
 * so a new name goes through CheckNewSetName first. No state is kept between calls: what a writer
 * needs from the read travels in the structure.
 */
#include "output/PreferenceEditor.h"

#include <algorithm>
#include <cstdio>

#include "output/ChartData.h"

namespace kv {
namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string SectionName() {
    return LoadString(301_sid);
}

} // namespace

// ---------------------------------------------------------------- sets

std::vector<std::string> PreferenceSetChoices(const Profile& profile) {
    // The default set is put in front here because it comes from the string table, not from the
    // profile's list.
    std::vector<std::string> choices{LoadString(304_sid)};
    for (std::string& name : PreferenceSetNames(profile))
        choices.push_back(std::move(name));
    return choices;
}

// Blanks count here, so a typed name has to be trimmed before it is compared.
bool SameSetName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsDefaultSet(std::string_view name) {
    return SameSetName(name, LoadString(304_sid));
}

// Strips spaces and tabs only. The second loop stops at b, so a name of nothing but blanks gives
// an empty string.
std::string TrimmedSetName(std::string_view name) {
    size_t b = 0, e = name.size();
    while (b < e && (name[b] == ' ' || name[b] == '\t'))
        ++b;
    while (e > b && (name[e - 1] == ' ' || name[e - 1] == '\t'))
        --e;
    return std::string(name.substr(b, e - b));
}

// Judges the trimmed name, but hands back only the verdict: the caller has to store
// TrimmedSetName(typed) itself. The first failing test decides, so a name of blanks is Empty and
// never reaches the later tests.
SetNameCheck CheckNewSetName(std::string_view typed, const std::vector<std::string>& choices) {
    const std::string name = TrimmedSetName(typed);
    if (name.empty()) return SetNameCheck::Empty;
    for (const std::string& c : choices)
        if (SameSetName(c, name)) return SetNameCheck::Duplicate;
    // Holds even when the caller's list lacks the default set.
    if (IsDefaultSet(name)) return SetNameCheck::Duplicate;
    // A set is a section of the profile: its name must not be the index
    // section's, nor hold what would break the section or key lines.
    if (SameSetName(name, SectionName())) return SetNameCheck::Unusable;
    if (name.find_first_of("[]=;\r\n") != std::string::npos) return SetNameCheck::Unusable;
    if (!Profile::IsValidSectionName(name)) return SetNameCheck::Unusable;
    return SetNameCheck::Ok;
}

// Sets are numbered from 1, and the number is appended to the key's stem: 3 gives "Set3". An
// existing entry with that number is replaced, so the caller picks a free one.
bool WritePreferenceSetName(Profile& profile, int number, const std::string& name) {
    if (number < 1) return false;
    return profile.WriteString(SectionName(), LoadString(302_sid) + std::to_string(number), name);
}

// Does not look whether the set exists; the default set may be chosen here, since this changes no
// set's contents.
bool WritePreferenceSetInUse(Profile& profile, const std::string& name) {
    return profile.WriteString(SectionName(), LoadString(303_sid), name);
}

// ---------------------------------------------------------------- layouts

namespace {
// The windows that show each layout: the template whose caption they carry,
// and the place where a caption is carried by windows of several places.
struct LayoutWindow {
    int layout;
    int templateId;
    const char* place;
};
constexpr const char* kModelComparisons = "Model Comparisons";
constexpr const char* kModelCharacteristics = "Model Characteristics";
constexpr const char* kEmpirical = "Empirical Distribution";
constexpr const char* kEmpiricalEvaluation = "Empirical Distribution Evaluation";
constexpr const char* kDataSets = "Data-Set Comparisons";
constexpr const char* kTaskTime = "Task-Time Model";
constexpr const char* kMachine = "Machine-Breakdown Model";
// The lookup takes the first row whose layout matches. Template ids may recur: 396 serves both
// 41060 and 61246, told apart only by the place. A layout without a row here is left out of
// EditableLayouts, so a new layout needs its row.
constexpr LayoutWindow kLayoutWindows[] = {
    // charts
    {41000, 390, ""},
    {41010, 391, ""},
    {41020, 392, ""},
    {41040, 394, "Model Evaluation"},
    {41060, 396, kModelComparisons},
    {41070, 397, kModelComparisons},
    {41080, 398, kModelCharacteristics},
    {41090, 399, kModelCharacteristics},
    {41100, 400, kModelCharacteristics},
    {41105, 401, kEmpirical},
    {41118, 402, kEmpirical},
    {41130, 403, kEmpiricalEvaluation},
    {41150, 404, kEmpiricalEvaluation},
    {41190, 412, ""},
    {50410, 382, ""},
    {50420, 383, ""},
    {50430, 384, ""},
    {50450, 386, ""},
    {50610, 387, ""},
    {50620, 388, ""},
    {50630, 389, kModelComparisons},
    {54200, 405, kTaskTime},
    {54210, 407, kTaskTime},
    {54530, 406, kMachine},
    {54540, 408, kMachine},
    {61236, 561, kDataSets},
    {61246, 396, kDataSets},
    {61255, 397, kDataSets},
    // tables
    {50050, 323, ""},
    {50069, 321, ""},
    {50094, 324, "Data"},
    {50104, 322, ""},
    {50114, 318, ""},
    {50500, 326, ""},
    {50600, 335, ""},
    {50700, 338, ""},
    {50705, 336, ""},
    {50711, 339, ""},
    {50725, 330, kModelComparisons},
    {50750, 337, kModelComparisons},
    {50765, 328, ""},
    {50790, 329, ""},
    {50810, 333, ""},
    {50830, 331, ""},
    {50850, 332, ""},
    {50870, 334, ""},
    {50900, 341, kModelCharacteristics},
    {50910, 342, kModelCharacteristics},
    {50925, 345, ""},
    {50950, 343, "Fitted Model"},
    {50960, 344, kEmpirical},
    {50968, 438, ""},
    {54150, 353, kTaskTime},
    {54160, 356, kTaskTime},
    {54175, 358, kTaskTime},
    {54185, 363, kTaskTime},
    {54400, 354, ""},
    {54440, 355, kMachine},
    {54480, 357, kMachine},
    {54495, 359, kMachine},
    {54510, 364, kMachine},
    {61264, 330, kDataSets},
};
} // namespace

// place is optional; without a match it is cleared, so no text from an earlier call survives
// beside the 0.
int LayoutWindowTemplate(StringId layout, std::string* place) {
    for (const LayoutWindow& w : kLayoutWindows)
        if (w.layout == layout.value) {
            if (place) *place = w.place;
            return w.templateId;
        }
    if (place) place->clear();
    return 0;
}

// Finds the layouts by trying each entry of the string table as a descriptor; the tests below drop
// ordinary texts that happen to parse.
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
        // Only a descriptor whose extra part is the single item "x" counts as a chart.
        l.chart = d.extra.size() == 1 && d.extra[0] == "x";
        l.caption = d.nS > 0 ? LoadString(d.FirstTextId(l.id)) : std::string();
        if (l.caption.empty()) l.caption = d.prefix;
        // The descriptor is moved only now because the caption above still needs its prefix and
        // first text id.
        l.descriptor = std::move(d);
        l.windowTemplate = LayoutWindowTemplate(l.id, &l.place);
        if (l.windowTemplate == 0) continue;
        out.push_back(std::move(l));
    }
    return out;
}

// ---------------------------------------------------------------- texts

std::string ExpandTextEscapes(const std::string& stored) {
    return ExpandTitleEscapes(stored);
}

// Each line break becomes two characters: "a", carriage return, line feed, "b" grows from 4 to 6.
// The reserve is therefore only a lower bound.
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
    // Keys count from 1 while the defaults start at firstDefault itself, hence i - 1: text 3 has
    // its default at firstDefault + 2.
    for (int i = 1; i <= nS; ++i) {
        PreferenceText t;
        t.defaultText = LoadString(firstDefault + (i - 1));
        const std::string key = PreferenceKey(prefix, 'S', i);
        t.value = profile.GetString(set, key, t.defaultText);
        // A value equal to the default may be absent or stored that way; reading again with an
        // empty fallback tells the two apart.
        t.stored = t.value != t.defaultText || !profile.GetString(set, key, "").empty();
        texts.push_back(std::move(t));
    }
    return texts;
}

bool WritePreferenceTexts(Profile& profile, const std::string& set, const std::string& prefix,
                          const std::vector<PreferenceText>& texts) {
    if (IsDefaultSet(set)) return false;
    // Each write stands before "&& ok", so one refusal does not keep the remaining texts from
    // being tried.
    bool ok = true;
    for (size_t i = 0; i < texts.size(); ++i) {
        const PreferenceText& t = texts[i];
        // A stored text edited back to its default is still written; otherwise the profile would
        // keep the old value.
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
    // Clearing matters because choices are appended below. The kind and the default choice follow
    // the descriptor's texts: with nS = 3 they are at n + 4 and n + 5.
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
        // The key is still empty at this point, which makes WriteUnitChoice refuse this edit.
        return false;
    }
    const int count = UnitChoiceCount(out.kind);
    if (count <= 0) return false;
    // The title comes right after the list's id and the choices after that: list 401 has its title
    // at 402 and its first choice at 403.
    out.titleId = list + 1;
    for (int i = 0; i < count; ++i)
        out.choices.push_back(LoadString(list + (2 + i)));
    // Corrected before the read below, which uses it both as the fallback for a missing key and in
    // place of a stored index out of range.
    if (out.defaultChoice < 0 || out.defaultChoice >= count) out.defaultChoice = 0;
    out.key = PreferenceKey(prefix, 'U', 1);
    out.current = profile.GetInt(set, out.key, out.defaultChoice);
    if (out.current < 0 || out.current >= count) out.current = out.defaultChoice;
    return true;
}

bool WriteUnitChoice(Profile& profile, const std::string& set, const UnitChoiceEdit& edit, int choice) {
    if (IsDefaultSet(set) || edit.key.empty()) return false;
    // The choice is an index into the list as read, so edit must come from a successful
    // ReadUnitChoice.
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
        // An entry takes 7 characters, but the last may lack its trailing blank: 41 characters
        // round up to 42, six entries; an empty value stays 0.
        e.keyLengths[static_cast<size_t>(k)] = (v.size() + 6) / 7 * 7;
    }
    return e;
}

std::array<std::string, 3> ColorKeyValues(const ColorSetEdit& edit) {
    std::string all;
    for (uint32_t c : edit.colors) {
        char entry[8];
        // The lowest byte is written first: 0xFF8040 gives "4080ff ". Seven characters and the
        // terminating zero fill the buffer exactly.
        std::snprintf(entry, sizeof entry, "%2.2x%2.2x%2.2x ", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        all += entry;
    }
    std::array<std::string, 3> keys;
    size_t pos = 0;
    for (size_t k = 0; k < 2; ++k) {
        // The limit keeps pos within the string, so substr cannot throw. With 126 characters and
        // lengths of 42 and 42, the last key gets 42; a first length of 126 leaves the other two
        // empty.
        const size_t len = std::min(edit.keyLengths[k], all.size() - pos);
        keys[k] = all.substr(pos, len);
        pos += len;
    }
    keys[2] = all.substr(pos);
    return keys;
}

// One digit per flag in array order; any non-zero flag becomes 1.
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
    // The flags are written even when a colour key was refused, but the result is then still
    // false.
    return profile.WriteString(set, LoadString(504_sid), FormatFlagsValue(edit.flags)) && ok;
}

} // namespace kv
