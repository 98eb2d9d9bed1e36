#pragma once
// The program's string table: messages, labels, layout descriptors and
// defaults, looked up by number.  The rows live in res/strings/*.inc.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// A string-table number.  Literal ids are written 41000_sid so that a test can
// find every id the code uses and check that the table has it; computed ids
// (a descriptor's defaults at N+i) are written StringId{n}.
struct StringId {
    int value = 0;
    constexpr StringId() = default;
    constexpr explicit StringId(int v) : value(v) {}
    constexpr StringId operator+(int offset) const { return StringId(value + offset); }
    constexpr auto operator<=>(const StringId&) const = default;
};

constexpr StringId operator""_sid(unsigned long long v) {
    return StringId(static_cast<int>(v));
}

// The text of id, or an empty string when the table has no such row.
std::string LoadString(StringId id);
bool HasString(StringId id);

// Every id in the table, ascending (for tests and tools).
std::vector<int> AllStringIds();
// Ids that occur in more than one row (the table is built from several files).
std::vector<int> DuplicateStringIds();

// Replaces %1 .. %N in text by args[0] .. args[N-1].  A placeholder is the
// whole number after '%', so "%12" is never read as "%1" followed by "2";
// placeholders without an argument, and "%%", stay as they are.
std::string SubstitutePlaceholders(std::string_view text, std::initializer_list<std::string_view> args);
std::string SubstitutePlaceholders(std::string_view text, const std::vector<std::string>& args);

} // namespace kv
