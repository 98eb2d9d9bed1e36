#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <iterator>

#include <unistd.h>

#include "platform/Archive.h"

using namespace kv;

namespace {
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}
} // namespace

TEST(Archive, RoundTripsEveryFieldType) {
    Archive out;
    out.WriteByte(0xAB);
    out.WriteWord(0xFFFF);
    out.WriteDword(0xDEADBEEF);
    out.WriteInt(-123456789);
    out.WriteDouble(-1.1e99);
    out.WriteDouble(std::numeric_limits<double>::denorm_min());
    out.WriteFloat(1.5f);
    out.WriteString("");
    out.WriteString("Weibull (E) ½ ≥ 𝔼");
    out.WriteWord(0xFFFE); // sign-extends to -2

    Archive in(out.Bytes());
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadWord(), 0xFFFF);
    EXPECT_EQ(in.ReadDword(), 0xDEADBEEFu);
    EXPECT_EQ(in.ReadInt(), -123456789);
    EXPECT_EQ(in.ReadDouble(), -1.1e99);
    EXPECT_EQ(in.ReadDouble(), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(in.ReadFloat(), 1.5f);
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.ReadString(), "Weibull (E) ½ ≥ 𝔼");
    EXPECT_EQ(in.ReadShort(), -2);
    EXPECT_EQ(in.Remaining(), 0u);
}

// Hand-made records: little-endian numbers and the framework's Unicode text
// form (0xFF, 0xFFFE marker, length byte or escapes, UTF-16LE).
TEST(Archive, WritesGoldenBytes) {
    Archive a;
    a.WriteWord(0x1234);
    a.WriteInt(-2);
    a.WriteDouble(1.0);
    a.WriteString("Ab");
    EXPECT_EQ(a.Bytes(), Bytes({0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0,    0,   0, 0,   0,
                                0,    0xF0, 0x3F, 0xFF, 0xFE, 0xFF, 0x02, 'A', 0, 'b', 0}));

    // 254 characters still fit the length byte; 255 and 300 take the WORD escape.
    for (size_t n : {size_t(254), size_t(255), size_t(300)}) {
        Archive s;
        s.WriteString(std::string(n, 'x'));
        const auto& b = s.Bytes();
        ASSERT_GE(b.size(), 4u);
        EXPECT_EQ(b[0], 0xFF);
        EXPECT_EQ(b[1], 0xFE);
        EXPECT_EQ(b[2], 0xFF);
        if (n < 255) {
            EXPECT_EQ(b[3], n);
            EXPECT_EQ(b.size(), 4 + 2 * n);
        } else {
            EXPECT_EQ(b[3], 0xFF);
            EXPECT_EQ(b[4], n & 0xFF);
            EXPECT_EQ(b[5], n >> 8);
            EXPECT_EQ(b.size(), 6 + 2 * n);
        }
        Archive in(b);
        EXPECT_EQ(in.ReadString(), std::string(n, 'x'));
    }

    // 70,000 characters take the DWORD escape.
    Archive big;
    big.WriteString(std::string(70000, 'y'));
    EXPECT_EQ(Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}),
              std::vector<uint8_t>(big.Bytes().begin(), big.Bytes().begin() + 10));
    Archive bigIn(big.Bytes());
    EXPECT_EQ(bigIn.ReadString().size(), 70000u);
}

// Byte strings come from the Western Windows code page (1252): its letters
// and punctuation at 0x80-0x9F are not the control characters of Latin-1.
TEST(Archive, ReadsByteStringsAsWindows1252) {
    Archive in(
        Bytes({0x03, 'a', 0xE9, 'b',                     // e acute
               0x06, 0x80, 0x93, 0x94, 0x96, 0x99, 0x9F, // euro, quotes, en dash, trade mark, Y diaeresis
               0x02, 0x81, 0x9D}));                      // unassigned: kept as the same code points
    EXPECT_EQ(in.ReadString(), "a\xC3\xA9"
                               "b");
    EXPECT_EQ(in.ReadString(), "\u20AC\u201C\u201D\u2013\u2122\u0178");
    EXPECT_EQ(in.ReadString(), "\u0081\u009D");
}

TEST(Archive, DamagedRecordsFailCleanly) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        void (*read)(Archive&);
    } cases[] = {
        {"empty word", {}, [](Archive& a) { a.ReadWord(); }},
        {"short double", Bytes({1, 2, 3}), [](Archive& a) { a.ReadDouble(); }},
        {"text longer than record", Bytes({0xFF, 0xFE, 0xFF, 0x10, 'a', 0}),
         [](Archive& a) { a.ReadString(); }},
        {"absurd DWORD length", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
         [](Archive& a) { a.ReadString(); }},
        {"repeated unicode marker", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}),
         [](Archive& a) { a.ReadString(); }},
        {"cut inside the prefix", Bytes({0xFF, 0xFE}), [](Archive& a) { a.ReadString(); }},
    };
    for (auto& c : cases) {
        Archive a(c.bytes);
        EXPECT_THROW(c.read(a), ArchiveError) << c.what;
    }
}

TEST(Archive, CheckCountGuardsAllocations) {
    Archive a(std::vector<uint8_t>(16, 0));
    EXPECT_EQ(a.CheckCount(2, 1, 100000, 8, "values"), 2u);
    EXPECT_THROW(a.CheckCount(3, 1, 100000, 8, "values"), ArchiveError); // more than the record holds
    EXPECT_THROW(a.CheckCount(0, 1, 100000, 8, "values"), ArchiveError); // below the range
    EXPECT_THROW(a.CheckCount(1000000000, 1, 100000, 8, "values"), ArchiveError); // absurd
}

TEST(Archive, FilesAreReplacedOnlyWhenTheWriteSucceeds) {
    namespace fs = std::filesystem;
    // One folder per process: other builds may run this test at the same time.
    const fs::path dir = fs::temp_directory_path() / ("kv_archive_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "p.kvp").string();

    Archive a;
    a.WriteString("first");
    a.SaveToFile(path);
    Archive b = Archive::LoadFromFile(path);
    EXPECT_EQ(b.ReadString(), "first");

    // A folder that cannot be written: the old file stays and no temporary is left.
    EXPECT_THROW(a.SaveToFile((dir / "missing" / "p.kvp").string()), ArchiveError);
    EXPECT_THROW(Archive::LoadFromFile((dir / "nope.kvp").string()), ArchiveError);
    // A path that opens but cannot be read (a folder) is a file error too, not
    // some other exception that the caller does not expect.
    EXPECT_THROW(Archive::LoadFromFile(dir.string()), ArchiveError);
    size_t files = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1u);
    fs::remove_all(dir);
}

namespace {
namespace fs = std::filesystem;

// A fresh folder per process and test.
fs::path SaveFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("kv_save_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string FileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t EntryCount(const fs::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir))
        ++n;
    return n;
}
} // namespace

TEST(Archive, SavesNeverFollowAPlantedTemporaryName) {
    const fs::path dir = SaveFolder("symlink");
    const fs::path path = dir / "p.kvp";
    const fs::path victim = dir / "victim.txt";
    { std::ofstream(victim) << "precious"; }
    // Whoever can write the folder could plant links at the names a save used
    // to choose (the path, ".tmp-" and the process id).
    fs::create_symlink(victim, dir / ("p.kvp.tmp-" + std::to_string(::getpid())));
    EXPECT_EQ(WriteFileAtomically(path.string(), "new", 3), "");
    EXPECT_EQ(FileText(victim), "precious");
    EXPECT_EQ(FileText(path), "new");
    fs::remove_all(dir);
}

TEST(Archive, SavesKeepTheOldFilesModeAndRemoveStaleTemporaries) {
    const fs::path dir = SaveFolder("mode");
    const fs::path path = dir / "p.kvp";
    { std::ofstream(path) << "old"; }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Temporaries that a killed save left behind, and a file that only looks alike.
    { std::ofstream(dir / "p.kvp.tmp-Ab3xZ9") << "half"; }
    { std::ofstream(dir / "p.kvp.tmp-4711") << "half"; }
    { std::ofstream(dir / "other.kvp.tmp-Ab3xZ9") << "someone else's"; }
    EXPECT_EQ(WriteFileAtomically(path.string(), "new", 3), "");
    EXPECT_EQ(FileText(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(dir / "p.kvp.tmp-Ab3xZ9"));
    EXPECT_FALSE(fs::exists(dir / "p.kvp.tmp-4711"));
    EXPECT_TRUE(fs::exists(dir / "other.kvp.tmp-Ab3xZ9"));
    EXPECT_EQ(EntryCount(dir), 2u);
    fs::remove_all(dir);
}
