#include <gtest/gtest.h>

#include <cmath>

#include "output/PrintMargins.h"
#include "platform/ValueEntry.h"

using namespace kv;

TEST(ValueEntry, BoundRulesByStrictness) {
    struct Case {
        double v, lower;
        int ls;
        double upper;
        int us;
        bool ok;
    } cases[] = {
        // bounds 0 (may equal) and 1 (strict)
        {0.0, 0.0, 0, 1.0, 1, true},
        {1.0, 0.0, 0, 1.0, 1, false},
        {0.999, 0.0, 0, 1.0, 1, true},
        {-1e-300, 0.0, 0, 1.0, 1, false},
        // strict lower
        {0.0, 0.0, 1, 1.0, 0, false},
        {1.0, 0.0, 1, 1.0, 0, true},
        // any other strictness value behaves as "may equal"
        {0.0, 0.0, 7, 1.0, -3, true},
        {1.0, 0.0, 7, 1.0, -3, true},
        // no lower bound: anything below the upper bound
        {-1e98, -kNoRealBound, 1, 5.0, 1, true},
        {5.0, -kNoRealBound, 1, 5.0, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithinBounds(c.v, c.lower, c.ls, c.upper, c.us), c.ok)
            << c.v << " in " << c.lower << "/" << c.ls << " .. " << c.upper << "/" << c.us;
}

TEST(ValueEntry, BoundSigns) {
    EXPECT_EQ(LowerBoundSign(false, 0), "\u2265");
    EXPECT_EQ(LowerBoundSign(false, 1), ">");
    EXPECT_EQ(LowerBoundSign(false, 2), " ");
    EXPECT_EQ(LowerBoundSign(true, 0), ">"); // a missing bound always reads "> -infinity"
    EXPECT_EQ(UpperBoundSign(false, 0), "\u2264");
    EXPECT_EQ(UpperBoundSign(false, 1), "<");
    EXPECT_EQ(UpperBoundSign(false, -1), " ");
    EXPECT_EQ(UpperBoundSign(true, 2), "<");
}

TEST(ValueEntry, RealEntryFromThreeCells) {
    struct Case {
        const char *m, *k, *e;
        EntryStatus status;
        double value;
    } cases[] = {
        {"1.5", "e", "3", EntryStatus::Accepted, 1500.0},
        {"1,500.00000", " ", " ", EntryStatus::Accepted, 1500.0}, // marker blank: the exponent is ignored
        {"2.5", "e", "-2", EntryStatus::Accepted, 0.025},
        {"2.5", "E", "1", EntryStatus::Accepted, 25.0},
        {"7", "x", "3", EntryStatus::Accepted, 7.0},
        {"", "e", "0", EntryStatus::NoNumber, 0},
        {"abc", "e", "0", EntryStatus::NoNumber, 0},
        {"1.5", "e", "", EntryStatus::NoNumber, 0},
        {"1.5", "e", "zz", EntryStatus::NoNumber, 0},
        {"5", "e", "400", EntryStatus::OutOfRange, 0}, // overflows to infinity
        {"2", "e", "5", EntryStatus::OutOfRange, 200000.0},
        // A number typed with its own exponent is the value; the exponent
        // cell does not multiply it again.
        {"1e-30", "e", "-5", EntryStatus::Accepted, 1e-30},
        {"1e-99", "e", "-5", EntryStatus::Accepted, 1e-99},
        {"1.5E2", "e", "3", EntryStatus::Accepted, 150.0},
        {"-2.5e+1", "e", "zz", EntryStatus::Accepted, -25.0},
        {"0x1p-3", "e", "2", EntryStatus::Accepted, 0.125},
        {"0x1e", "e", "1", EntryStatus::Accepted, 300.0}, // hex digits, no exponent of its own
        {"7e", "e", "2", EntryStatus::Accepted, 700.0},   // "7e" is 7 followed by a letter
        {"2e9", "e", "-5", EntryStatus::OutOfRange, 2e9},
        // Below the smallest double, typed or multiplied: refused, not 0.
        {"1e-400", "e", "0", EntryStatus::OutOfRange, 0},
        {"1e-300", "e", "-5", EntryStatus::Accepted, 1e-300},
        {"-1", "e", "-100", EntryStatus::Accepted, -1e-100},
        {"5", "e", "-400", EntryStatus::OutOfRange, 0},
        {"0", "e", "-400", EntryStatus::Accepted, 0},
        {"0.000", "e", "7", EntryStatus::Accepted, 0},
    };
    for (const auto& c : cases) {
        const RealEntry r = ReadRealEntry(c.m, c.k, c.e, -kNoRealBound, 1, 1e5, 0);
        EXPECT_EQ(r.status, c.status) << c.m << "|" << c.k << "|" << c.e;
        if (c.status != EntryStatus::NoNumber && c.value != 0) {
            EXPECT_DOUBLE_EQ(r.value, c.value) << c.m << "|" << c.k << "|" << c.e;
        }
    }
    // The mantissa and exponent cells spell one number, read as the double
    // nearest to it (1.1 x 10^-5 multiplied out is 1.1000000000000001e-05).
    const struct {
        const char *m, *e;
        double value;
    } exact[] = {{"1.1", "-5", 1.1e-5},
                 {"0.3", "-7", 0.3e-7},
                 {"123.456", "-20", 123.456e-20},
                 {"9.87654", "250", 9.87654e250},
                 {"-4.4", "-90", -4.4e-90}};
    for (const auto& c : exact)
        EXPECT_EQ(ReadRealEntry(c.m, "e", c.e, -kNoRealBound, 1, kNoRealBound, 1).value, c.value) << c.m;
}

TEST(ValueEntry, IntegerEntryTruncatesDownwards) {
    struct Case {
        const char* text;
        EntryStatus status;
        bool truncated;
        double value;
    } cases[] = {
        {"7.6", EntryStatus::Accepted, true, 7},
        {"1,000", EntryStatus::Accepted, false, 1000},
        {"-2.5", EntryStatus::Accepted, true, -3},
        {"12", EntryStatus::Accepted, false, 12},
        {"10000.5", EntryStatus::OutOfRange, true, 10000}, // upper 10000 is strict
        {"", EntryStatus::NoNumber, false, 0},
        {"many", EntryStatus::NoNumber, false, 0},
    };
    for (const auto& c : cases) {
        const IntegerEntry r = ReadIntegerEntry(c.text, -100, 0, 10000, 1);
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.truncated, c.truncated) << c.text;
        if (c.status != EntryStatus::NoNumber) {
            EXPECT_EQ(r.value, c.value) << c.text;
        }
    }
    // Unbounded both ways still refuses a number beyond the int range.
    EXPECT_EQ(ReadIntegerEntry("1e12", -kNoIntegerBound, 1, kNoIntegerBound, 1).status,
              EntryStatus::OutOfRange);
    EXPECT_EQ(ReadIntegerEntry("2,147,483,645", -kNoIntegerBound, 1, kNoIntegerBound, 1).status,
              EntryStatus::Accepted);
}

TEST(ValueEntry, EntryRowStartTexts) {
    std::string m, k, e;
    // The texts of 2.5 have a blank marker: the row offers "e" and 0.
    EntryStartTexts("2.50000", " ", " ", false, m, k, e);
    EXPECT_EQ(m, "2.50000");
    EXPECT_EQ(k, "e");
    EXPECT_EQ(e, "0");
    EntryStartTexts("1.23457", "e", "6", false, m, k, e);
    EXPECT_EQ(m, "1.23457");
    EXPECT_EQ(k, "e");
    EXPECT_EQ(e, "6");
    EntryStartTexts("1.23457", "e", "6", true, m, k, e);
    EXPECT_EQ(m, "0.00000");
    EXPECT_EQ(k, "e");
    EXPECT_EQ(e, "0");
}

TEST(PrintMargins, RangeLeavesRoomBesideTheOppositeMargin) {
    PageMargins m; // 1 inch all round
    const MarginRange left = MarginEntryRange(MarginSide::Left, m, 8.5, 11);
    EXPECT_DOUBLE_EQ(left.lower, 0.5);
    EXPECT_DOUBLE_EQ(left.upper, 7.5);
    EXPECT_DOUBLE_EQ(MarginEntryRange(MarginSide::Top, m, 8.5, 11).upper, 10.0);
    // The bottom margin is checked against the same page height as the top one.
    EXPECT_DOUBLE_EQ(MarginEntryRange(MarginSide::Bottom, m, 8.5, 11).upper, 10.0);
    m.left = 2;
    EXPECT_DOUBLE_EQ(MarginEntryRange(MarginSide::Right, m, 8.5, 11).upper, 6.5);
    // An A4 page (8.27 x 11.69 in) gives its own limits.
    m = PageMargins{};
    EXPECT_NEAR(MarginEntryRange(MarginSide::Bottom, m, 210 / 25.4, 297 / 25.4).upper, 297 / 25.4 - 1, 1e-12);
}
