/*
 * Parses the support-file manifest line by line and stops at the first broken rule. A package line
 * opens an entry, and the description and file lines after it belong to that entry until the next
 * package line or the end of the text, where its completeness is checked. Files are reached only
 * through the caller's read function. A failure returns an error and no entries.
 */
#include "simrep/SupportManifest.h"

#include <algorithm>
#include <charconv>

namespace kv {
namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool IsValidSupportFileName(std::string_view name) {
    if (name.empty() || name.size() > kSupportNameLimit) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    if (name.find("..") != std::string_view::npos) return false;
    // The embedding tool writes each name between double quotes into C++
    // source: a '"' would end it there (a backslash, refused as a folder
    // separator, would escape).
    return std::all_of(name.begin(), name.end(), [](char c) {
        // The range test refuses bytes above 126 whether char is signed or not: they are either
        // negative or above '~'.
        return c >= ' ' && c <= '~' && c != '/' && c != '\\' && c != ':' && c != '"';
    });
}

SupportManifest ReadSupportManifest(std::string_view text, const SupportFileReader& read) {
    SupportManifest m;
    std::vector<bool> seen(kSupportLastPackage + 1, false);
    int lineNumber = 0;
    const auto fail = [&](const std::string& why) {
        m.error = "line " + std::to_string(lineNumber) + ": " + why;
        // The entries go too, so a caller cannot pick up a half-read manifest.
        m.entries.clear();
        return m;
    };
    // An entry is complete when it has its description and at least one file.
    const auto incomplete = [&]() -> std::string {
        // Before the first package there is nothing to complete, so that line passes.
        if (m.entries.empty()) return {};
        const SupportManifestEntry& e = m.entries.back();
        if (e.descriptionFile.empty()) return "package " + std::to_string(e.package) + " has no description";
        if (e.files.empty()) return "package " + std::to_string(e.package) + " lists no file";
        return {};
    };
    size_t pos = 0;
    while (pos <= text.size()) {
        // Without a further newline, end is the text size, so pos steps past it and the loop ends.
        // For "a\n" the passes start at 0 and 2, the second seeing an empty line.
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        // Without a blank, space is npos: key takes the whole line and value stays empty.
        const size_t space = line.find_first_of(" \t");
        const std::string_view key = line.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
        if (key == "package") {
            if (std::string why = incomplete(); !why.empty()) return fail(why);
            int number = -1;
            // from_chars stops at the first non-digit without an error, so p must also reach the
            // end: "5x" is refused, as is an empty value.
            const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (ec != std::errc{} || p != value.data() + value.size() || number < 0 ||
                number > kSupportLastPackage)
                return fail("package number must be 0 to " + std::to_string(kSupportLastPackage));
            if (seen[static_cast<size_t>(number)])
                return fail("package " + std::to_string(number) + " listed twice");
            seen[static_cast<size_t>(number)] = true;
            m.entries.push_back({number, {}, {}, {}});
            continue;
        }
        if (key != "description" && key != "file") return fail("unknown keyword '" + std::string(key) + "'");
        if (m.entries.empty()) return fail("'" + std::string(key) + "' before the first package");
        SupportManifestEntry& e = m.entries.back();
        const std::string name(value);
        if (!IsValidSupportFileName(name)) return fail("bad file name '" + name + "'");
        std::string bytes;
        // Both kinds of file are read here, but a support file's bytes serve only the emptiness
        // test; the description's are kept.
        if (!read(name, bytes)) return fail(name + " cannot be read");
        if (bytes.empty()) return fail(name + " is empty");
        if (key == "description") {
            if (!e.descriptionFile.empty())
                return fail("second description of package " + std::to_string(e.package));
            if (bytes.size() > kSupportDescriptionLimit)
                return fail(name + " is longer than " + std::to_string(kSupportDescriptionLimit) + " bytes");
            e.descriptionFile = name;
            e.description = std::move(bytes);
        } else {
            if (std::find(e.files.begin(), e.files.end(), name) != e.files.end())
                return fail(name + " listed twice for package " + std::to_string(e.package));
            e.files.push_back(name);
        }
    }
    if (std::string why = incomplete(); !why.empty()) return fail(why);
    return m;
}

} // namespace kv
