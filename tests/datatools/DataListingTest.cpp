// The listing of a data set's values in two blocks, and the flags of a data
// set that replaces a transformed or subset one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Sample.h"
#include "datatools/DataListing.h"

using namespace kv;

TEST(DataListing, TwoBlocksOfSevenValues) {
    const std::vector<double> entered = {4.5, 1.25, 7, 3, 6, 2, 5};
    const uCSample s(entered.data(), 7);
    struct Case {
        bool sorted;
        const char* heading;
        std::vector<std::string> numbers; // columns 1 and 6 of rows 3..6
        std::vector<std::string> values;  // columns 2 and 7
    };
    const Case cases[] = {
        {true,
         "  Index   ",
         {"1   ", "2   ", "3   ", "4   ", "5   ", "6   ", "7   "},
         {"1.25", "2", "3", "4.5", "5", "6", "7"}},
        {false,
         "  Position   ",
         {"1   ", "2   ", "3   ", "4   ", "5   ", "6   ", "7   "},
         {"4.5", "1.25", "7", "3", "6", "2", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const ReportTable t = BuildDataListing(s, c.sorted);
        EXPECT_EQ(t.Rows(), 6);
        EXPECT_EQ(t.Text(1, 1), c.heading);
        EXPECT_EQ(t.Text(1, 6), c.heading);
        for (int k = 1; k <= 7; ++k) {
            const int row = k <= 4 ? k + 2 : k - 2;
            const int col = k <= 4 ? 1 : 6;
            EXPECT_EQ(t.Text(row, col), c.numbers[size_t(k - 1)]) << k;
            EXPECT_EQ(t.Cell(row, col + 1).number, std::stod(c.values[size_t(k - 1)])) << k;
            EXPECT_EQ(t.Cell(row, col + 1).request, NumberRequest::RealParts) << k;
            EXPECT_EQ(t.RowHeight(row), 14);
        }
        // The right block ends a row early.
        EXPECT_EQ(t.Text(6, 6), "");
    }
}

// Whole-number data are listed as whole numbers, also when treated as real.
TEST(DataListing, IntegerValuedDataAreRounded) {
    const std::vector<double> entered = {3, 1, 2, 5, 4, 6, 8, 7, 9, 10};
    uCSample s(entered.data(), 10);
    s.m_bContinuous = 1;
    const ReportTable t = BuildDataListing(s, false);
    EXPECT_EQ(t.Rows(), 7);
    EXPECT_EQ(t.Cell(3, 2).request, NumberRequest::Rounded);
    EXPECT_EQ(t.Text(3, 2), "3");
    EXPECT_EQ(t.Text(7, 7), "10");
    EXPECT_EQ(t.Text(3, 3), "");
}

TEST(DataListing, ReplacementFlags) {
    constexpr DataKindFlags kDiscrete{1, 0}, kReal{0, 1}, kWholeTreatedReal{1, 1};
    struct Case {
        const char* name;
        DataKindFlags old;
        bool newInteger;
        int kindChange;
        bool answerReal;
        bool asks;
        DataKindFlags expected;
    };
    const Case cases[] = {
        {"integer data, subset: asked, No", kDiscrete, true, 0, false, true, kDiscrete},
        {"integer data, subset: asked, Yes", kDiscrete, true, 0, true, true, kReal},
        {"REAL only", kDiscrete, true, 1, false, false, kReal},
        {"INT last", kReal, true, 2, false, false, kDiscrete},
        {"real data, whole subset stays real", kReal, true, 0, false, false, kReal},
        // Whole numbers treated as real, then divided by 3: no longer whole,
        // not asked about, not shown rounded.
        {"whole treated as real, divided", kWholeTreatedReal, false, 0, false, false, kReal},
        {"integer data, real transformation", kDiscrete, false, 0, false, false, kReal},
        {"whole treated as real, + 5: asked", kWholeTreatedReal, true, 0, true, true, kReal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplacementAsksWholeNumbers(c.old, c.newInteger, c.kindChange), c.asks);
        EXPECT_EQ(ReplacementFlags(c.old, c.newInteger, c.kindChange, c.answerReal), c.expected);
    }
}
