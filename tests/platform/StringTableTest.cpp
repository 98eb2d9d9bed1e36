/*
 * Checks the string table from three sides: looking up ids, agreement between the table and the
 * program's sources, and filling in placeholders. The lookup tests query the table directly. The
 * source test reads the .cpp and .h files under KV_SOURCE_DIR as plain text, so it needs the
 * source tree at run time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/StringTable.h"

using namespace kv;

TEST(StringTable, LoadsTextsAndGivesEmptyForMissingIds) {
    EXPECT_EQ(LoadString(301_sid), "Preference_Sets");
    // An id computed this way has no _sid literal, so the source scan below cannot see it.
    EXPECT_EQ(LoadString(StringId{41000} + 6), "%1 intervals of width %2");
    EXPECT_EQ(LoadString(StringId{999999}), "");
    EXPECT_FALSE(HasString(StringId{-5}));
}

TEST(StringTable, NoIdHasTwoRows) {
    EXPECT_TRUE(DuplicateStringIds().empty());
}

// Every literal id in the sources (written 12345_sid) must have a row.
TEST(StringTable, EveryIdUsedByTheCodeIsInTheTable) {
    namespace fs = std::filesystem;
    // Group 1 holds the digits alone: 301_sid gives 301. Matches inside comments count too.
    const std::regex lit(R"(\b([0-9]+)_sid\b)");
    // A set lists each file name and id once, in sorted order, however often the id is used.
    std::set<std::string> missing;
    for (const char* folder : {"core", "families", "app", "output", "datatools", "fitting", "applications",
                               "simrep", "taskmachine", "batch", "platform"}) {
        fs::path dir = fs::path(KV_SOURCE_DIR) / folder;
        // The directory iterator would throw on a path that does not exist.
        if (!fs::exists(dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string text = ss.str();
            for (std::sregex_iterator it(text.begin(), text.end(), lit), end; it != end; ++it) {
                const int id = std::stoi((*it)[1].str());
                if (!HasString(StringId{id}))
                    missing.insert(e.path().filename().string() + ": " + std::to_string(id));
            }
        }
    }
    // The lambda runs only when the check fails.
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string s;
        for (const auto& m : missing)
            s += m + "\n";
        return s;
    }();
}

// A placeholder's digits are read as one number: with the single argument "x", "%12" asks for
// argument 12 and stays as written instead of becoming "x2".
TEST(StringTable, PlaceholdersAreWholeNumbers) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* want;
    } cases[] = {
        {"%1 intervals of width %2", {"10", "0.5"}, "10 intervals of width 0.5"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%12 stays", {"x"}, "%12 stays"},
        {"100% sure, %1", {"yes"}, "100% sure, yes"},
        {"%3 has no argument", {"a"}, "%3 has no argument"},
        {"trailing %", {}, "trailing %"},
        {"%1%1", {"ab"}, "abab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubstitutePlaceholders(c.text, c.args), c.want) << c.text;
}
