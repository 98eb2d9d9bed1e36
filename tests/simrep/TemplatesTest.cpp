// Numbers as the package classes write them, and the three template dialects.

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "SimrepTestKit.h"
#include "simrep/RepTemplates.h"

using namespace kv;
using kv::simreptest::CommaLocale;

TEST(RepNumbers, RealsAsPrintfWritesThem) {
    struct Case {
        double value;
        int decimals;
        const char* want;
    } cases[] = {
        {1.5, -1, "1.500000"},
        {2.0, -1, "2.000000"},
        {-3.0, -1, "-3.000000"},
        {0.0, -1, "0.000000"},
        {1234567.25, -1, "1234567.250000"},
        {0.25, 4, "0.2500"},
        {25.0, 2, "25.00"},
        {0.123456789, 6, "0.123457"},
        {2.5, 0, "2"},
        {3.5, 0, "4"}, // round half to even, as printf does
        {1e-6, -1, "0.000001"},
        // Six decimals that keep six significant digits stay as they are ...
        {0.05, -1, "0.050000"},
        {0.099999999, -1, "0.100000"},
        {-0.1234564, -1, "-0.123456"},
        // ... where they would not, more decimals: six significant digits
        // (1 / 647,834.045, the Nile x 30 Pearson V's 1 / scale; values
        // checked with Python: '%.11f' % (1 / 647834.045)).
        {1.0 / 647834.045, -1, "0.00000154361"},
        {4.63082e-5, -1, "0.0000463082"},
        {0.0134188565146, -1, "0.0134189"},
        {-0.00123456789, -1, "-0.00123457"},
        {0.0123456, 4, "0.0123"}, // an asked-for decimal count is kept
        // Six decimals would show no digit of these: written with six significant digits.
        {2e-7, -1, "2e-07"},
        {-1.234567e-9, -1, "-1.23457e-09"},
        {1e-99, 4, "0.0000"}, // an asked-for decimal count is kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(RepRealText(c.value, c.decimals), c.want) << c.value;
}

TEST(RepNumbers, WholeNumbers) {
    EXPECT_EQ(RepIntText(42), "42");
    EXPECT_EQ(RepIntText(-7), "-7");
    EXPECT_EQ(RepRoundedText(2.5), "3");
    EXPECT_EQ(RepRoundedText(-2.5), "-2"); // floor(x + 0.5)
    EXPECT_EQ(RepRoundedText(2.4999), "2");
    // Beyond the int range the value stays whole and exact.
    EXPECT_EQ(RepRoundedText(5e9), "5000000000");
    EXPECT_EQ(RepRoundedText(-3e12 - 0.2), "-3000000000000");
    EXPECT_EQ(RepRoundedText(1e300), "9200000000000000000");
    EXPECT_EQ(RepRoundedText(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(RepRoundedText(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(RepNumbers, ProgramFormatsWhenAClassAsksForThem) {
    const RepNumberFormat program{false, false};
    EXPECT_EQ(RepIntText(1234567, program), "1,234,567");
    EXPECT_EQ(RepRealText(1234.5, 2, program), "1,234.50");
}

// ---------------------------------------------------------------- dialects

namespace {
struct Expander {
    std::vector<double> values;
    int index = 0;
    int overruns = 0;
    std::string Expand(std::string_view t) {
        RepParamCursor c(values, index, overruns);
        std::string out;
        ExpandExpressionTemplate(t, c, {}, out);
        return out;
    }
    std::vector<std::string> Tabbed(std::string_view t) {
        RepParamCursor c(values, index, overruns);
        return ExpandTabbedRows(t, c, {});
    }
    std::vector<std::string> Breakdown(std::string_view t) {
        RepParamCursor c(values, index, overruns);
        return ExpandBreakdownTabbedRows(t, c, {});
    }
};
} // namespace

TEST(RepDialects, ExpressionDialect) {
    struct Case {
        const char* tmpl;
        std::vector<double> values;
        const char* want;
        int read;
    } cases[] = {
        {"EXPO(%, $)", {1.5}, "EXPO(1.500000, <stream>)", 1},
        {"#+AINT(#*RA($))", {2.4, 5.5}, "2+AINT(6*RA(<stream>))", 2},
        {"A`#B", {}, "A#B", 0}, // an escaped # writes itself and reads nothing
        {"`%`$``", {}, "%$`", 0},
        {"X(%)`", {1.0}, "X(1.000000)", 1}, // a backquote at the end is dropped
        {"a\\b`\\c", {}, "a\\b\\c", 0},     // backslashes stay (the writers cut rows there)
        {"", {}, "", 0},
    };
    for (const Case& c : cases) {
        Expander e{c.values};
        EXPECT_EQ(e.Expand(c.tmpl), c.want) << c.tmpl;
        EXPECT_EQ(e.index, c.read) << c.tmpl;
        EXPECT_EQ(e.overruns, 0);
    }
}

TEST(RepDialects, OneCursorAcrossBlocksAndOverrunsCounted) {
    Expander e{{1.0, 2.0, 3.0}};
    EXPECT_EQ(e.Expand("A=%"), "A=1.000000");
    EXPECT_EQ(e.Expand("B=%"), "B=2.000000");
    EXPECT_EQ(e.Expand("C=% D=#"), "C=3.000000 D=0");
    EXPECT_EQ(e.index, 4);
    EXPECT_EQ(e.overruns, 1);
}

TEST(RepDialects, TabbedDialect) {
    Expander e{{2.5, 3.4, 7.0, 1.25}};
    const auto rows = e.Tabbed("Distribution\tgamma\\Shape%\\Count#\\\\Raw$ units\\Esc`\\aped~");
    EXPECT_EQ(rows, (std::vector<std::string>{"Distribution\tgamma", "Shape\t2.500000", "Count\t3", "",
                                              "Raw7 units", "Esc\\aped1.250000"}));
    EXPECT_EQ(e.index, 4);
    // A body ending in a backslash has no rest; an empty body has no rows.
    Expander f{{1.0}};
    EXPECT_EQ(f.Tabbed("A%\\"), std::vector<std::string>{"A\t1.000000"});
    EXPECT_TRUE(f.Tabbed("").empty());
}

TEST(RepDialects, BreakdownTabbedDialectKeepsBackquoteDollarAndTilde) {
    Expander e{{1.5, 4.0}};
    const auto rows = e.Breakdown("\tParameter 1%\\Cost $~`#\\");
    EXPECT_EQ(rows, (std::vector<std::string>{"\tParameter 1\t1.500000", "Cost $~`\t4"}));
    EXPECT_EQ(e.index, 2);
}

TEST(RepDialects, RowCutting) {
    EXPECT_EQ(SplitTextRows("a\\\\b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitTextRows("a\\b\\"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitTextRows("\\"), std::vector<std::string>{""});
    EXPECT_TRUE(SplitTextRows("").empty());

    const TabbedCells c = CutTabbedRow("Caption\tvalue\twith tab");
    EXPECT_EQ(c.caption, "Caption");
    EXPECT_EQ(c.value, "value\twith tab");
    EXPECT_EQ(CutTabbedRow("no tab").caption, "no tab");

    EXPECT_EQ(CutBreakdownRow("\tParameter 1\t1.5"), (std::vector<std::string>{"", "Parameter 1", "1.5"}));
    EXPECT_EQ(CutBreakdownRow("a\tb\tc\td"), (std::vector<std::string>{"a", "b", "c\td"}));
    EXPECT_EQ(CutBreakdownRow("a\t"), std::vector<std::string>{"a"});
    EXPECT_EQ(CutBreakdownRow("only"), std::vector<std::string>{"only"});
}

// ---------------------------------------------------------------- locale

TEST(RepNumbers, SameTextUnderACommaDecimalLocale) {
    Expander c{{1.5, 2.0, 1234567.25, 2e-7, 7.6}};
    const std::string inC = c.Expand("X(%, %, %, %, #)");
    CommaLocale de;
    ASSERT_TRUE(de.Ok()) << "de_DE.UTF-8 is not installed";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    ASSERT_STREQ(buf, "1,5"); // the locale is really in force
    Expander d{{1.5, 2.0, 1234567.25, 2e-7, 7.6}};
    EXPECT_EQ(d.Expand("X(%, %, %, %, #)"), inC);
    EXPECT_EQ(inC, "X(1.500000, 2.000000, 1234567.250000, 2e-07, 8)");
    EXPECT_EQ(RepRealText(0.25, 4), "0.2500");
    EXPECT_EQ(RepIntText(1234567), "1234567");
}
