/*
 * Turns INI text into an ordered list of sections and lines and back again, so that a rewrite
 * keeps comments, blank lines and their order. Lookups find the section first and then the line,
 * and the first match wins where a name occurs twice. A change is made in memory after sections_
 * has been copied; the whole text is then written out, and the copy is put back if that fails. The
 * program shares one profile, built on first use.
 */
#include "platform/Profile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/Archive.h"

namespace kv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text, so it has to be copied into a string before it is
// stored. Carriage returns go along with the blanks at both ends; those inside the text stay.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Bytes from 0x80 up must match exactly, because changing case byte by byte could damage a UTF-8
// character: "KEY" equals "key", but "É" and "é" differ.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x < 0x80) x = static_cast<unsigned char>(std::tolower(x));
        if (y < 0x80) y = static_cast<unsigned char>(std::tolower(y));
        if (x != y) return false;
    }
    return true;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

bool ScanLeadingInt(std::string_view text, int& value) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
    const size_t start = i;
    long long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Once v has reached ten thousand million, further digits are consumed but ignored. The
        // largest v is then 99,999,999,999, which cannot overflow, and the clamp below gives the
        // same int as the full number would.
        if (v < 10'000'000'000LL) v = v * 10 + (text[i] - '0');
        ++i;
    }
    // No digit was found, as in "-" or "abc", and value keeps what the caller put there.
    if (i == start) return false;
    if (neg) v = -v;
    value = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    return true;
}

Profile::Profile(std::string path) {
    Load(path);
}

Profile Profile::FromText(std::string_view text) {
    Profile p;
    p.Parse(text);
    return p;
}

bool Profile::Load(const std::string& path) {
    path_ = path;
    sections_.clear();
    // Set up here as well as in Parse, because a missing file returns before Parse runs. Index 0
    // belongs to the lines without a header, and FindSection starts its search behind it.
    sections_.push_back({});
    std::ifstream in(path, std::ios::binary);
    // A file that does not exist yet counts as success. path_ is already set, so the first write
    // creates it.
    if (!in) return !std::filesystem::exists(path);
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    Parse(ss.str());
    return true;
}

void Profile::Parse(std::string_view text) {
    sections_.clear();
    sections_.push_back({});
    // A mark left in place would be part of the first line, and a header there would no longer
    // start with "[".
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = Trim(raw);
        // Text behind the "]" is dropped. A line with "[" but no "]" falls through to the key
        // test, so "[x=1" gives the key "[x".
        if (line.size() >= 2 && line.front() == '[') {
            const size_t close = line.find(']');
            if (close != std::string_view::npos) {
                sections_.push_back({std::string(Trim(line.substr(1, close - 1))), {}});
                continue;
            }
        }
        // The first "=" splits the line, so "a=b=c" has the value "b=c". The line is already
        // trimmed, so eq > 0 ensures a non-empty key; an empty one would mark a raw line. "=5" is
        // therefore kept raw.
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos && line.front() != ';' && eq > 0) {
            sections_.back().lines.push_back(
                {std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1)))});
        } else {
            sections_.back().lines.push_back({std::string(), std::string(raw)});
        }
    }
}

const Profile::Section* Profile::FindSection(std::string_view name) const {
    for (size_t i = 1; i < sections_.size(); ++i)
        if (SameName(sections_[i].name, name)) return &sections_[i];
    return nullptr;
}

Profile::Section* Profile::FindSection(std::string_view name) {
    // Without as_const this overload would call itself for ever. Casting const away is allowed
    // because the object is not const here.
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const Profile::Line* Profile::FindLine(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    for (const Line& l : s->lines)
        if (!l.key.empty() && SameName(l.key, key)) return &l;
    return nullptr;
}

std::string Profile::GetString(std::string_view section, std::string_view key, std::string_view def) const {
    const Line* l = FindLine(section, key);
    return l ? l->value : std::string(def);
}

int Profile::GetInt(std::string_view section, std::string_view key, int def) const {
    const Line* l = FindLine(section, key);
    if (!l) return def;
    int v = 0;
    return ScanLeadingInt(l->value, v) ? v : 0;
}

bool Profile::HasKey(std::string_view section, std::string_view key) const {
    return FindLine(section, key);
}

bool Profile::IsValidSectionName(std::string_view name) {
    return !Trim(name).empty() && name.find_first_of("[]\r\n") == std::string_view::npos;
}

bool Profile::IsValidKeyName(std::string_view name) {
    return !Trim(name).empty() && name.find_first_of("[]=;\r\n") == std::string_view::npos;
}

bool Profile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsValidSectionName(section) || !IsValidKeyName(key) || HasLineBreak(value)) return false;
    // Copied before a missing section is added, so that a failed write takes back the new section
    // too.
    std::vector<Section> before = sections_;
    if (sections_.empty()) sections_.push_back({});
    Section* s = FindSection(section);
    if (!s) {
        sections_.push_back({std::string(Trim(section)), {}});
        // push_back may have moved the sections, so the pointer is taken afresh.
        s = &sections_.back();
    }
    bool found = false;
    for (Line& l : s->lines)
        if (!l.key.empty() && SameName(l.key, key)) {
            l.value = std::string(Trim(value));
            found = true;
            break;
        }
    if (!found) {
        // New keys go after the section's last key, before trailing blank lines.
        auto pos = s->lines.end();
        // A comment line is raw but not blank, so it stops the walk and the new key goes below it.
        while (pos != s->lines.begin() && std::prev(pos)->key.empty() && Trim(std::prev(pos)->value).empty())
            --pos;
        s->lines.insert(pos, Line{std::string(Trim(key)), std::string(Trim(value))});
    }
    return FlushOrRestore(std::move(before));
}

bool Profile::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool Profile::DeleteKey(std::string_view section, std::string_view key) {
    if (!FindSection(section)) return true;
    std::vector<Section> before = sections_;
    // Removes each line with this key: a duplicate left behind would become the first match and
    // bring an old value back.
    std::erase_if(FindSection(section)->lines,
                  [&](const Line& l) { return !l.key.empty() && SameName(l.key, key); });
    return FlushOrRestore(std::move(before));
}

bool Profile::DeleteSection(std::string_view section) {
    if (sections_.size() < 2) return true;
    std::vector<Section> before = sections_;
    // The headerless section has an empty name, which an empty argument would match; the address
    // test keeps it. Later sections of the same name go too.
    std::erase_if(sections_,
                  [&](const Section& s) { return &s != &sections_[0] && SameName(s.name, section); });
    return FlushOrRestore(std::move(before));
}

// Lines end in a bare line feed and keys are written without surrounding blanks, so "a = 1" comes
// back as "a=1". Raw lines keep their indentation.
std::string Profile::Text() const {
    std::string out;
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0) out += "[" + sections_[i].name + "]\n";
        for (const Line& l : sections_[i].lines) {
            if (!l.key.empty()) {
                out += l.key + "=" + l.value + "\n";
                continue;
            }
            // Loading strips one carriage return per line: a raw line that
            // kept one gets it back behind the one the next load takes.
            out += l.value;
            out += !l.value.empty() && l.value.back() == '\r' ? "\r\n" : "\n";
        }
    }
    // Likewise the one byte-order mark a load strips: text that starts with
    // a mark of its own gets another in front.
    if (out.starts_with(kByteOrderMark)) out.insert(0, kByteOrderMark);
    return out;
}

bool Profile::FlushOrRestore(std::vector<Section> before) {
    if (Flush()) return true;
    sections_ = std::move(before);
    return false;
}

bool Profile::Flush() {
    if (path_.empty()) return true;
    std::error_code ec;
    const auto dir = std::filesystem::path(path_).parent_path();
    // A folder that cannot be made shows up as a failure of the write below.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    const std::string text = Text();
    return WriteFileAtomically(path_, text.data(), text.size()).empty();
}

// A variable that is set but empty counts as unset.
std::string DefaultAppProfilePath() {
    std::filesystem::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::filesystem::path(h) / ".config";
    else
        base = std::filesystem::temp_directory_path();
    return (base / "Kestrovan" / "Kestrovan.ini").string();
}

namespace {
Profile& AppProfileStorage() {
    // Built on the first call, which reads the default file even when SetAppProfilePath is the
    // caller and then loads its own path over it.
    static Profile profile(DefaultAppProfilePath());
    return profile;
}
} // namespace

Profile& AppProfile() {
    return AppProfileStorage();
}
void SetAppProfilePath(const std::string& path) {
    AppProfileStorage().Load(path);
}

} // namespace kv
