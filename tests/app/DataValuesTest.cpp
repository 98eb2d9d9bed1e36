// The one check of numbers and data sets that every entry road shares, and
// the reading of clipboard text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/DataValues.h"

using namespace kv;

TEST(DataValues, NumberSyntax) {
    struct Case {
        const char* token;
        bool grouping;
        NumberStatus status;
        double value;
    };
    const Case cases[] = {
        {"42", false, NumberStatus::Ok, 42},
        {"-0.125", false, NumberStatus::Ok, -0.125},
        {"+7", false, NumberStatus::Ok, 7},
        {"6.02e23", false, NumberStatus::Ok, 6.02e23},
        {"1E-3", false, NumberStatus::Ok, 0.001},
        {".5", false, NumberStatus::Ok, 0.5},
        {"5.", false, NumberStatus::Ok, 5},
        {"9.999999e98", false, NumberStatus::Ok, 9.999999e98},
        {"1e99", false, NumberStatus::OutOfRange, 0},
        {"-1e99", false, NumberStatus::OutOfRange, 0},
        {"1e309", false, NumberStatus::OutOfRange, 0},
        {"", false, NumberStatus::NotNumber, 0},
        {".", false, NumberStatus::NotNumber, 0},
        {"+", false, NumberStatus::NotNumber, 0},
        {"e5", false, NumberStatus::NotNumber, 0},
        {"1e+", false, NumberStatus::NotNumber, 0},
        {"--1", false, NumberStatus::NotNumber, 0},
        {"1.5.3", false, NumberStatus::NotNumber, 0},
        {"2020-01-05", false, NumberStatus::NotNumber, 0},
        {"12abc", false, NumberStatus::NotNumber, 0},
        {"inf", false, NumberStatus::NotNumber, 0},
        {"-infinity", false, NumberStatus::NotNumber, 0},
        {"NaN", false, NumberStatus::NotNumber, 0},
        {"0x10", false, NumberStatus::NotNumber, 0},
        {"1 2", false, NumberStatus::NotNumber, 0},
        {"1,5", false, NumberStatus::NotNumber, 0}, // a decimal comma is never read
        // Grouping: commas only between groups of three digits of the whole part.
        {"1,234", true, NumberStatus::Ok, 1234},
        {"-12,345,678.25", true, NumberStatus::Ok, -12345678.25},
        {"123,456e3", true, NumberStatus::Ok, 123456e3},
        {"1,5", true, NumberStatus::NotNumber, 0},
        {"1,2,3", true, NumberStatus::NotNumber, 0},
        {"1234,567", true, NumberStatus::NotNumber, 0},
        {",123", true, NumberStatus::NotNumber, 0},
        {"123,", true, NumberStatus::NotNumber, 0},
        {"1,,234", true, NumberStatus::NotNumber, 0},
        {"1.234,5", true, NumberStatus::NotNumber, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        double v = -777;
        EXPECT_EQ(ParseDataNumber(c.token, &v, c.grouping), c.status);
        EXPECT_EQ(v, c.status == NumberStatus::Ok ? c.value : -777);
    }
}

TEST(DataValues, DataSetChecks) {
    std::vector<double> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(CheckDataValues(ten).status, DataCheck::Ok);
    EXPECT_EQ(CheckDataValues(std::vector<double>(ten.begin(), ten.begin() + 9)).status, DataCheck::TooFew);
    EXPECT_EQ(CheckDataValues(std::vector<double>(10, 2.5)).status, DataCheck::OneDistinct);
    EXPECT_EQ(CheckDataValues(std::vector<double>(100000, 1.0)).status, DataCheck::OneDistinct);
    std::vector<double> most(100000, 1.0);
    most[99999] = 2;
    EXPECT_EQ(CheckDataValues(most).status, DataCheck::Ok);
    most.push_back(3);
    EXPECT_EQ(CheckDataValues(most).status, DataCheck::TooMany);

    // A bad value is named whatever else is wrong.
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e99, -1.1e99}) {
        std::vector<double> v = {1, 2, 3, bad};
        const DataCheckResult r = CheckDataValues(v);
        EXPECT_EQ(r.status, DataCheck::BadValue);
        EXPECT_EQ(r.badIndex, 3);
    }
    EXPECT_TRUE(IsDataValue(-9.9e98));
    EXPECT_FALSE(IsDataValue(1e99));
}

TEST(DataValues, PastedText) {
    // White space of every kind separates; grouped numbers (as the editor
    // copies them) read back whole.
    PasteResult r = ReadPastedValues("1\t2\r\n3\v4\f5 1,234.5\r\n", 100, false);
    EXPECT_EQ(r.status, PasteStatus::Ok);
    EXPECT_EQ(r.values, (std::vector<double>{1, 2, 3, 4, 5, 1234.5}));
    EXPECT_FALSE(r.moreThanRoom);

    // A word among the numbers: nothing is taken, and the word is named.
    r = ReadPastedValues("1 2 three 4", 100, false);
    EXPECT_EQ(r.status, PasteStatus::Illegal);
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(r.badToken, "three");
    EXPECT_EQ(r.badTokenNumber, 3);
    // A number run into letters or dates is refused, not cut.
    EXPECT_EQ(ReadPastedValues("12abc", 100, false).status, PasteStatus::Illegal);
    EXPECT_EQ(ReadPastedValues("2020-01-05", 100, false).status, PasteStatus::Illegal);
    EXPECT_EQ(ReadPastedValues("1,2,3", 100, false).status, PasteStatus::Illegal);
    EXPECT_EQ(ReadPastedValues("1e999", 100, false).status, PasteStatus::Illegal);

    EXPECT_EQ(ReadPastedValues("", 100, false).status, PasteStatus::NoValues);
    EXPECT_EQ(ReadPastedValues(" \r\n\t ", 100, false).status, PasteStatus::NoValues);

    // Room for two of three values; the rest is only reported.
    r = ReadPastedValues("7 8 9", 2, false);
    EXPECT_EQ(r.status, PasteStatus::Ok);
    EXPECT_EQ(r.values, (std::vector<double>{7, 8}));
    EXPECT_TRUE(r.moreThanRoom);
    // White space after the last value there was room for counts as more.
    EXPECT_TRUE(ReadPastedValues("7 8\n", 2, false).moreThanRoom);
    EXPECT_FALSE(ReadPastedValues("7 8", 2, false).moreThanRoom);
    // Values beyond the room are not looked at.
    EXPECT_EQ(ReadPastedValues("7 8 junk", 2, false).status, PasteStatus::Ok);
    // No room at all.
    r = ReadPastedValues("7", 0, false);
    EXPECT_EQ(r.status, PasteStatus::Ok);
    EXPECT_TRUE(r.values.empty());
    EXPECT_TRUE(r.moreThanRoom);

    // Integer mode truncates toward zero and keeps to the integer range.
    r = ReadPastedValues("-2.7 2.7 -0.5 2147483646", 10, true);
    EXPECT_EQ(r.values, (std::vector<double>{-2, 2, 0, 2147483646}));
    EXPECT_FALSE(std::signbit(r.values[2]));
    EXPECT_EQ(ReadPastedValues("2147483647.5", 10, true).status, PasteStatus::Illegal);
    EXPECT_EQ(ReadPastedValues("3e12", 10, true).status, PasteStatus::Illegal);
}

// The text of a data value reads back as the value at every magnitude a data
// set may hold, grouped or not, and is the shortest that does.
TEST(ShownDigitsDataValues, TextReadsBack) {
    struct Case {
        double x;
        const char* plain;
        const char* grouped;
    };
    const Case cases[] = {
        {999999502.55, "999999502.55", "999,999,502.55"},
        {12345.6789, "12345.6789", "12,345.6789"},
        {-1234567.0, "-1234567", "-1,234,567"},
        {0.001, "0.001", "0.001"},
        {0.000123, "1.23e-4", "1.23e-4"},
        {3.5e-249, "3.5e-249", "3.5e-249"},
        {-9.9e98, "-9.9e98", "-9.9e98"},
        {1e15, "1e15", "1e15"},
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {0.0, "0", "0"},
        {123.0, "123", "123"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataValueText(c.x, false), c.plain);
        EXPECT_EQ(DataValueText(c.x, true), c.grouped);
        for (bool grouping : {false, true}) {
            double back = 0;
            ASSERT_EQ(ParseDataNumber(DataValueText(c.x, grouping), &back, grouping), NumberStatus::Ok);
            EXPECT_EQ(back, c.x);
        }
    }
    // Neighbouring doubles stay apart.
    for (double x : {1e9, 3.5e-249, 0.3, 7.25e98}) {
        const double next = std::nextafter(x, INFINITY);
        EXPECT_NE(DataValueText(x, false), DataValueText(next, false));
        double back = 0;
        ParseDataNumber(DataValueText(next, false), &back);
        EXPECT_EQ(back, next);
    }
}
