#include "platform/Preferences.h"

#include <charconv>
#include <cmath>

namespace kv {
namespace {

constexpr int kMaxLayoutCount = 10000;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six hexadecimal digits RRGGBB at pos; false when they are not all there.
bool ReadColor(const std::string& text, size_t pos, uint32_t& color) {
    if (pos + 6 > text.size()) return false;
    uint32_t rgb[3];
    for (int k = 0; k < 3; ++k) {
        const int hi = HexDigit(text[pos + 2 * k]), lo = HexDigit(text[pos + 2 * k + 1]);
        if (hi < 0 || lo < 0) return false;
        rgb[k] = static_cast<uint32_t>(hi * 16 + lo);
    }
    color = rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
    return true;
}

// The three keys' values joined, each padded with blanks to a multiple of 7
// (a value whose trailing blank was trimmed regains it), so that entry e
// starts at 7e.
std::string CombinedColorText(const Profile* profile, const std::string& set) {
    std::string combined;
    for (int k = 1; k <= 3; ++k) {
        const std::string def = LoadString(StringId{510 + k});
        std::string v = profile ? profile->GetString(set, LoadString(StringId{500 + k}), def) : def;
        while (v.size() % 7 != 0)
            v += ' ';
        combined += v;
    }
    return combined;
}

void ColorsFromText(const std::string& text, ChartColors& colors, const ChartColors* fallback) {
    for (int e = 0; e < kChartColorCount; ++e) {
        uint32_t c = 0;
        // An entry past the end of the text or with other than hex digits
        // keeps the built-in colour for its role.
        if (!ReadColor(text, static_cast<size_t>(7 * e), c)) c = fallback ? (*fallback)[e] : 0;
        colors[e] = c;
    }
}

// "%lf" without the locale: leading blanks, optional sign, then a number.
// NaN and infinities count as unreadable: no window can show them.
bool ScanLeadingReal(const std::string& text, double& value) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '+') ++i;
    double v = 0.0;
    const auto [p, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (ec != std::errc() || p == text.data() + i || !std::isfinite(v)) return false;
    value = v;
    return true;
}

} // namespace

int UnitChoiceCount(int kind) {
    // Each unit kind's list starts with its number of choices: 401 for kind 1, 407 for kind 2.
    StringId countId;
    switch (kind) {
    case 1:
        countId = 401_sid;
        break;
    case 2:
        countId = 407_sid;
        break;
    default:
        return 0;
    }
    int n = 0;
    return ScanLeadingInt(LoadString(countId), n) ? n : 0;
}

bool ParseLayoutDescriptor(const std::string& text, LayoutDescriptor& out) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t semi = text.find(';', start);
        fields.push_back(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    if (fields.size() < 4 || fields[0].empty()) return false;
    int counts[3];
    for (int k = 0; k < 3; ++k)
        if (!ScanLeadingInt(fields[k + 1], counts[k]) || counts[k] < 0 || counts[k] > kMaxLayoutCount)
            return false;
    out.prefix = fields[0];
    out.nS = counts[0];
    out.nU = counts[1];
    out.nD = counts[2];
    out.extra.assign(fields.begin() + 4, fields.end());
    return true;
}

std::string PreferenceKey(const std::string& prefix, char kind, int i) {
    return prefix + "_" + kind + std::to_string(i);
}

std::string PreferenceSetInUse(const Profile& profile) {
    return profile.GetString(LoadString(301_sid), LoadString(303_sid), LoadString(304_sid));
}

std::vector<std::string> PreferenceSetNames(const Profile& profile) {
    std::vector<std::string> names;
    const std::string section = LoadString(301_sid), stem = LoadString(302_sid);
    for (int i = 1;; ++i) {
        std::string name = profile.GetString(section, stem + std::to_string(i), "");
        if (name.empty()) break;
        names.push_back(std::move(name));
    }
    return names;
}

void LoadPreferenceStrings(const Profile& profile, int nS, std::vector<std::string>& strings,
                           StringId firstDefault, const std::string& set, const std::string& prefix) {
    if (nS < 0) nS = 0;
    strings.resize(static_cast<size_t>(nS) + 1);
    for (int i = 1; i <= nS; ++i)
        strings[i] =
            profile.GetString(set, PreferenceKey(prefix, 'S', i), LoadString(firstDefault + (i - 1)));
    strings[0] = prefix;
}

void LoadPreferenceUnits(const Profile& profile, int nU, std::vector<int>& kinds, std::vector<int>& values,
                         StringId firstPair, const std::string& set, const std::string& prefix) {
    if (nU < 0) nU = 0;
    kinds.assign(static_cast<size_t>(nU) + 1, 0);
    values.assign(static_cast<size_t>(nU) + 1, 0);
    kinds[0] = values[0] = nU;
    for (int i = 1; i <= nU; ++i) {
        const StringId b = firstPair + 2 * (i - 1);
        int kind = 0, def = 0;
        ScanLeadingInt(LoadString(b), kind);
        ScanLeadingInt(LoadString(b + 1), def);
        kinds[i] = kind;
        int chosen = profile.GetInt(set, PreferenceKey(prefix, 'U', i), def);
        // An index outside the kind's list (a hand-edited profile) means the default.
        const int choices = UnitChoiceCount(kind);
        if (choices > 0 && (chosen < 0 || chosen >= choices)) chosen = def;
        values[i] = chosen;
    }
}

void LoadPreferenceValues(const Profile& profile, int nD, std::vector<int>& kinds,
                          std::vector<double>& values, StringId firstPair, const std::string& set,
                          const std::string& prefix) {
    if (nD < 0) nD = 0;
    kinds.assign(static_cast<size_t>(nD) + 1, 0);
    values.assign(static_cast<size_t>(nD) + 1, 0.0);
    kinds[0] = nD;
    values[0] = nD;
    for (int i = 1; i <= nD; ++i) {
        const StringId b = firstPair + 2 * (i - 1);
        int kind = 0;
        ScanLeadingInt(LoadString(b), kind);
        kinds[i] = kind;
        const std::string def = LoadString(b + 1);
        double v = 0.0;
        // An unreadable value falls back to the default text's value.
        if (!ScanLeadingReal(profile.GetString(set, PreferenceKey(prefix, 'D', i), def), v))
            ScanLeadingReal(def, v);
        values[i] = v;
    }
}

const ChartColors& DefaultChartColors() {
    static const ChartColors colors = [] {
        ChartColors c{};
        ColorsFromText(CombinedColorText(nullptr, {}), c, nullptr);
        return c;
    }();
    return colors;
}

void LoadColors(const Profile& profile, ChartColors& colors, const std::string& set) {
    ColorsFromText(CombinedColorText(&profile, set), colors, &DefaultChartColors());
}

ChartColors ColorsInUse(const Profile& profile) {
    ChartColors colors = DefaultChartColors();
    LoadColors(profile, colors, PreferenceSetInUse(profile));
    return colors;
}

void LoadColorSets(const Profile& profile, ChartColors& colors, ChartFlags& flags, const std::string& set) {
    LoadColors(profile, colors, set);
    // Three single digits, blanks allowed before each; a flag is 1 for any
    // digit but 0.  A digit that cannot be read keeps the built-in flag.
    const std::string def = LoadString(514_sid);
    const std::string text = profile.GetString(set, LoadString(504_sid), def);
    size_t pos = 0;
    bool reading = true;
    for (int k = 0; k < 3; ++k) {
        flags[k] = (k < static_cast<int>(def.size()) && def[k] != '0') ? 1 : 0;
        if (!reading) continue;
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            flags[k] = text[pos] != '0' ? 1 : 0;
            ++pos;
        } else {
            reading = false;
        }
    }
}

} // namespace kv
