// The package list and the default package kept in the profile.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Profile.h"
#include "simrep/SoftwareList.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

const char* const kSection = "SIMULATION_SOFTWARE";
const char* const kKey = "SIMULATION_DEFAULT";

Profile WithDefault(const std::string& value) {
    return Profile::FromText(std::string("[") + kSection + "]\n" + kKey + "=" + value + "\n");
}

} // namespace

// The names of the list, in the order the representation dialogs show them.
TEST(SoftwareList, StandardListShowsTheNineteenPackagesInNumberOrder) {
    const SoftwareList list = SoftwareList::Standard();
    EXPECT_EQ(list.Count(), 19);
    EXPECT_EQ(list.defaultSoftware, -1);
    const std::vector<std::string> expected = {
        "AnyLogic",     "Arena",    "AutoMod",      "AutoSched AP", "Crystal Ball",
        "ExtendSim",    "Brellic",  "MedModel",     "Micro Saint",  "OPNET Modeler",
        "ProcessModel", "ProModel", "ServiceModel", "Simio",        "MARROWGATE",
        "SIMUL8",       "SLX",      "WITNESS",      "@Risk"};
    EXPECT_EQ(list.Names(), expected);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(list.NumberAt(i), i);
    EXPECT_EQ(list.NumberAt(-1), -1);
    EXPECT_EQ(list.NumberAt(19), -1);
}

// A negative entry ends the list: the positions after it are not shown, so
// they can neither be selected nor answer for a number.
TEST(SoftwareList, NegativeEntryEndsTheList) {
    SoftwareList list = SoftwareList::Standard();
    list.numbers[3] = -1;
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Names().size(), 3u);
    EXPECT_EQ(list.NumberAt(2), 2);
    EXPECT_EQ(list.NumberAt(4), -1);
    EXPECT_EQ(list.PositionOf(5), -1);
    EXPECT_EQ(InitialSoftwarePosition(list, WithDefault("5")), -1);
}

// Which entry a fresh list selects, by stored value and fallback default.
TEST(SoftwareList, InitialSelection) {
    struct Case {
        const char* what;
        const char* stored; // nullptr: no key
        int fallback;
        int position;
    };
    const Case cases[] = {
        {"first run", nullptr, -1, -1},
        {"stored Arena", "1", -1, 1},
        {"stored @Risk", "18", -1, 18},
        {"stored AnyLogic", "0", -1, 0},
        {"negative", "-5", -1, -1},
        {"not offered", "20", -1, -1},
        {"not offered, fallback offered", "20", 4, 4},
        {"negative, fallback offered", "-5", 4, -1},
        {"no key, fallback offered", nullptr, 4, 4},
        {"text, not a number", "Arena", -1, -1},
        {"empty value", "", 7, 7},
        {"leading digits", "11 ", -1, 11},
    };
    for (const Case& c : cases) {
        SoftwareList list = SoftwareList::Standard();
        list.defaultSoftware = c.fallback;
        const Profile p = c.stored ? WithDefault(c.stored) : Profile();
        EXPECT_EQ(InitialSoftwarePosition(list, p), c.position) << c.what;
    }
}

// First run: nothing stored, Arena chosen enables "Make Default", storing it
// writes 1 and the next filling selects it; choosing it again stays off.
TEST(SoftwareList, MakeDefaultStoresOnlyADifferentPackage) {
    const SoftwareList list = SoftwareList::Standard();
    Profile p;
    EXPECT_FALSE(MakeDefaultEnabled(list, p, -1));
    EXPECT_TRUE(MakeDefaultEnabled(list, p, 1));
    EXPECT_TRUE(StoreDefaultSoftware(list, p, 1));
    EXPECT_EQ(p.GetString(kSection, kKey, "absent"), "1");
    EXPECT_EQ(InitialSoftwarePosition(list, p), 1);
    EXPECT_FALSE(MakeDefaultEnabled(list, p, 1));
    EXPECT_TRUE(MakeDefaultEnabled(list, p, 18));

    // Nothing selected writes nothing.
    Profile empty;
    EXPECT_TRUE(StoreDefaultSoftware(list, empty, -1));
    EXPECT_FALSE(empty.HasKey(kSection, kKey));

    // A stored @Risk on a first run.
    Profile risk;
    EXPECT_TRUE(StoreDefaultSoftware(list, risk, 18));
    EXPECT_EQ(risk.GetInt(kSection, kKey, -9), 18);
}

// The stored value is compared with what the profile says now, so a value
// equal to the list's fallback default (with no key) is not written.
TEST(SoftwareList, FallbackDefaultCountsAsStored) {
    SoftwareList list = SoftwareList::Standard();
    list.defaultSoftware = 4;
    Profile p;
    EXPECT_FALSE(MakeDefaultEnabled(list, p, 4));
    EXPECT_TRUE(StoreDefaultSoftware(list, p, 4));
    EXPECT_FALSE(p.HasKey(kSection, kKey));
    EXPECT_TRUE(MakeDefaultEnabled(list, p, 1));
}

// A profile that cannot be written keeps its old default and says so.
TEST(SoftwareList, FailedWriteReportsAndKeepsTheOldDefault) {
    const fs::path dir = fs::temp_directory_path() / ("kv_softwarelist_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(dir / "cfg") << "a file where the folder should be"; }
    Profile p((dir / "cfg" / "Kestrovan.ini").string());
    const SoftwareList list = SoftwareList::Standard();
    EXPECT_FALSE(StoreDefaultSoftware(list, p, 1));
    EXPECT_EQ(StoredDefaultSoftware(p, -1), -1);
    EXPECT_TRUE(MakeDefaultEnabled(list, p, 1));
    fs::remove_all(dir);
}

// The README's opening paragraph says how many packages the list offers.
TEST(SoftwareList, ReadmeNamesTheNumberOfPackagesOffered) {
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::string paragraph, line;
    std::getline(in, line); // the title
    while (std::getline(in, line) && line.empty()) {
    }
    do
        paragraph += line + " ";
    while (std::getline(in, line) && !line.empty());
    EXPECT_NE(paragraph.find("syntax of " + std::to_string(kSoftwareListSize) + " simulation packages"),
              std::string::npos)
        << paragraph;
}

// The help page of the representation options names the packages of the
// list, all of them and no other, in the order the list shows them.
TEST(SoftwareList, HelpPageNamesThePackagesOfTheList) {
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/help/topics/3308.md");
    ASSERT_TRUE(in) << "help/topics/3308.md cannot be read";
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (char& c : page)
        if (c == '\n') c = ' ';
    const std::string lead = "**Simulation Software**:";
    const size_t at = page.find(lead);
    ASSERT_NE(at, std::string::npos);
    const size_t open = page.find('(', at), close = page.find(')', open);
    ASSERT_NE(close, std::string::npos);
    std::vector<std::string> named;
    std::string name;
    for (char c : page.substr(open + 1, close - open - 1) + ",") {
        if (c != ',') {
            if (c != ' ' || !name.empty()) name += c;
            continue;
        }
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        named.push_back(name);
        name.clear();
    }
    EXPECT_EQ(named, SoftwareList::Standard().Names());
    const std::string count = std::to_string(SoftwareList::Standard().Count());
    EXPECT_NE(page.substr(at, open - at).find(count), std::string::npos)
        << "the page does not say how many packages the list offers";
}
