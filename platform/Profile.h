#pragma once
// The application's profile: an INI file with the semantics the program has
// always relied on: section and key names compare without regard to case,
// values are kept raw (no escapes, no quoting, no list splitting) with the
// surrounding blanks trimmed, and integers are read from leading digits.
// A missing or unreadable file reads as empty; every write goes to disk at once
// through a temporary file, so a crash never leaves half a profile.

#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Profile {
public:
    // An in-memory profile that is never written to disk.
    Profile() = default;
    // A profile kept in the file at path (read now if it exists).
    explicit Profile(std::string path);

    // An in-memory profile holding what loading this text gives.
    static Profile FromText(std::string_view text);

    // Reads path afresh and keeps it as the file to write; false when the file
    // exists but cannot be read (the profile is then empty).
    bool Load(const std::string& path);
    const std::string& Path() const { return path_; }

    // The value, or def when the section or key is missing.  A key present with
    // an empty value gives the empty string, not def.
    std::string GetString(std::string_view section, std::string_view key, std::string_view def) const;
    // Leading optional sign and digits of the value; 0 when it does not start
    // with a number; def when the key is missing.
    int GetInt(std::string_view section, std::string_view key, int def) const;
    bool HasKey(std::string_view section, std::string_view key) const;

    // False (and nothing written) when a name is empty or holds "[", "]", "="
    // (keys only), a line break, or when the value holds a line break, or when
    // the file cannot be written.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInt(std::string_view section, std::string_view key, int value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    // The file's text as it would be written; loading it gives this profile
    // back (a write that fails leaves the profile as it was).
    std::string Text() const;

    // Names can be used as section or key names.
    static bool IsValidSectionName(std::string_view name);
    static bool IsValidKeyName(std::string_view name);

private:
    struct Line {
        std::string key;   // empty for a line that is not "key=value" (kept as raw)
        std::string value; // or the raw text
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
    };
    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);
    const Line* FindLine(std::string_view section, std::string_view key) const;
    void Parse(std::string_view text);
    bool Flush();
    // Flushes; on failure puts the sections back as they were before the change.
    bool FlushOrRestore(std::vector<Section> before);

    std::string path_;
    std::vector<Section> sections_; // sections_[0] holds lines before the first header
};

// Reads a leading optional sign and digits (after blanks) as an int, clamped
// to the int range; false when the text does not start with a number.
bool ScanLeadingInt(std::string_view text, int& value);

// The application's profile.  Its file is named after the program in the
// user's configuration folder ($XDG_CONFIG_HOME or ~/.config) unless
// SetAppProfilePath chose another (tests use temporary files).
Profile& AppProfile();
void SetAppProfilePath(const std::string& path);
std::string DefaultAppProfilePath();

} // namespace kv
