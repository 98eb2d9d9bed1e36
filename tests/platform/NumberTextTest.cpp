#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <locale.h>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/NumberText.h"

using namespace kv;

namespace {

// Every table runs twice: under the "C" locale and under a locale whose
// decimal mark is a comma, as a German desktop gives the process through Qt.
const char* CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
        if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") return name;
    }
    return nullptr;
}

class NumberText : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (!GetParam()) {
            std::setlocale(LC_ALL, "C");
            return;
        }
        const char* name = CommaLocale();
        if (!name) GTEST_SKIP() << "no comma-decimal locale installed (Debian: locales-all)";
        std::setlocale(LC_ALL, name);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

INSTANTIATE_TEST_SUITE_P(Locales, NumberText, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "CommaLocale" : "CLocale"; });

// Runs the C library's "%lf" / "%.*f" in the "C" locale, whatever the process
// locale is: the oracle for what our own conversions must match.
class CLocaleScope {
public:
    CLocaleScope() : loc_(newlocale(LC_ALL_MASK, "C", nullptr)), old_(uselocale(loc_)) {}
    ~CLocaleScope() {
        uselocale(old_);
        freelocale(loc_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t loc_;
    locale_t old_;
};

std::string WithoutCommas(std::string s) {
    std::erase(s, ',');
    return s;
}

// Deterministic doubles, log-uniform in magnitude within [lo, hi), random sign.
class Values {
public:
    explicit Values(std::uint64_t seed) : gen_(seed) {}
    double Uniform() { return static_cast<double>(gen_() >> 11) * 0x1p-53; }
    double LogUniform(double lo, double hi) {
        const double v = lo * std::pow(hi / lo, Uniform());
        return (gen_() & 1) ? -v : v;
    }
    std::uint64_t Next() { return gen_(); }

private:
    std::mt19937_64 gen_;
};

// The C library's text of x with the fewest digits (from `least` on) that
// "%lf" reads back as x, in the "C" locale: format "%.*f" or "%.*e".
std::string ShortestCText(double x, const char* format, int least) {
    CLocaleScope c;
    char buf[400];
    for (int p = least; p < 40; ++p) {
        std::snprintf(buf, sizeof buf, format, p, x);
        if (std::strtod(buf, nullptr) == x) break;
    }
    return buf;
}

std::string RealTextExact(double x) {
    std::string out;
    FormatRealExact(x, out);
    return out;
}

// A value and the three cells it fills (the Short form or the other).
struct PartsCase {
    double value;
    bool shortForm;
    const char *mantissa, *marker, *exponent;
};

void ExpectParts(std::initializer_list<PartsCase> cases) {
    for (const PartsCase& c : cases) {
        std::string m = "old", k = "old", e = "old";
        (c.shortForm ? FormatRealPartsShort : FormatRealParts)(c.value, m, k, e, kGivenValue);
        EXPECT_EQ(m, c.mantissa) << c.value << (c.shortForm ? " short" : "");
        EXPECT_EQ(k, c.marker) << c.value;
        EXPECT_EQ(e, c.exponent) << c.value;
    }
}

} // namespace

TEST_P(NumberText, FormatIntegerGroupsEveryCount) {
    const struct {
        long value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {999, "999"},
        {1234, "1,234"},
        {-1234, "-1,234"},
        {-123456, "-123,456"},
        {1234567, "1,234,567"},
        {2147483645, "2,147,483,645"},
        {-2147483645, "-2,147,483,645"},
        {2147483646, "2,147,483,646"}, // the largest count held, as typed
        {-2147483646, "-2,147,483,646"},
        {-2147483647, "-2,147,483,647"},
        {std::numeric_limits<long>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<long>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        FormatInteger(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
        EXPECT_EQ(IntText(c.value), c.text) << c.value;
        if (c.value >= std::numeric_limits<int>::min() && c.value <= std::numeric_limits<int>::max()) {
            FormatInt(static_cast<int>(c.value), out);
            EXPECT_EQ(out, c.text) << c.value;
        }
    }
}

TEST_P(NumberText, FormatIntegerWidthPutsBlanksWhereNoDigitPrecedes) {
    const struct {
        int value, width;
        const char* text;
    } cases[] = {
        {42, 6, "     42"}, // five blanks: every number of a width-6 column is seven wide
        {123, 6, "    123"},
        {1234, 6, "  1,234"},
        {-1234, 6, " -1,234"},
        {-5, 4, "   -5"},
        {5, 4, "    5"},
        {1234567, 0, "1,234,567"},
        {-123456, 0, "-123,456"},
        {1234567, 3, "1,234,567"}, // a field narrower than the text changes nothing
        {42, 0, "42"},
        {42, -6, "42"},
        {2147483646, 12, "  2,147,483,646"},
        {-2147483647, 12, " -2,147,483,647"},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        FormatIntegerWidth(c.value, out, c.width);
        EXPECT_EQ(out, c.text) << c.value << " width " << c.width;
    }
}

TEST_P(NumberText, FormatReal) {
    const struct {
        double value;
        int decimals, width;
        const char* text;
    } cases[] = {
        // automatic decimals
        {1234.5, 0, 0, "1,234.5"},
        {0.5, 0, 0, "0.5"},
        {-0.5, 0, 0, "-0.5"},
        {1.0 / 3.0, 0, 0, "0.33333"},
        {100, 0, 0, "100"},
        {0, 0, 0, "0"},
        {-0.0, 0, 0, "0"},
        {0.1, 0, 0, "0.1"},
        {97.5, 0, 0, "97.5"},
        {25, 0, 0, "25"},
        {2.000000001, 0, 0, "2"},     // within 1e-8 relative
        {2.0000001, 0, 0, "2.00000"}, // no count reproduces it: the largest
        {12.34567, 0, 0, "12.34567"},
        {1234.56789, 0, 0, "1,234.5679"}, // 1e-5 off, within 1e-8 relative
        {-123456.5, 0, 0, "-123,456.5"},
        {0.000123, 0, 0, "1.23e-4"},
        {-0.000123, 0, 0, "-1.23e-4"},
        {0.001, 0, 0, "0.001"},
        {0.00123456789, 0, 0, "0.00123"},
        {2.5e-7, 0, 0, "2.5e-7"},
        {1e-99, 0, 0, "1e-99"},
        {-2.5e-100, 0, 0, "0"},
        {1234567, 0, 0, "1.2346e6"},
        {999998.7, 0, 0, "999,998.7"},
        {999999, 0, 0, "10.0000e5"}, // 9.99999 needs five decimals; four round it up
        {-3e20, 0, 0, "-3e20"},
        {1.1e99, 0, 0, "infinity"},
        {-1.1e99, 0, 0, "-infinity"},
        {1.09e99, 0, 0, "1.09e99"},
        {HUGE_VAL, 0, 0, "infinity"},
        {-HUGE_VAL, 0, 0, "-infinity"},
        // fixed decimals
        {0.25, 3, 0, "0.250"},
        {123456.789, 2, 0, "123,456.79"},
        {0.00001, 2, 0, "0.00"},
        {10000000, 2, 0, "1.00e7"},
        {-1234.5, 1, 0, "-1,234.5"},
        {1e-100, 2, 0, "0.00"},
        {2.5e-7, 9, 0, "0.000000250"},
        {1.1e99, 2, 0, "infinity"},
        // a field width
        {95, 0, 2, "95"},
        {5, 0, 4, "    5"},   // a blank, not a separator, in front of the digit
        {12.5, 0, 2, "12.5"}, // a width smaller than the text changes nothing
        {5, 2, 8, "     5.00"},
        {1234.5, 1, 8, "  1,234.5"},
        {-1234.5, 0, 8, " -1,234.5"},
        {1234567, 0, 8, "  1.2346e6"},
        {-1.1e99, 0, 8, "-infinity"},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        FormatReal(c.value, out, c.decimals, c.width);
        EXPECT_EQ(out, c.text) << c.value << " decimals " << c.decimals << " width " << c.width;
        EXPECT_EQ(RealText(c.value, c.decimals, c.width), c.text);
    }
    EXPECT_EQ(RealText(std::nan("")), "nan");
}

// The form of table cells: from 999,999 on every digit before the mark,
// grouped, with the decimals asked; from 1e15 the exponent form with up to
// ten significant digits; below 999,999 FormatReal's own text.
TEST_P(NumberText, FormatRealFullKeepsTheDigitsOfLargeValues) {
    const struct {
        double value;
        int decimals, width;
        const char* text;
    } cases[] = {
        {3412345.46, 1, 0, "3,412,345.5"},
        {-3412345.46, 1, 0, "-3,412,345.5"},
        {999999, 0, 0, "999,999"},
        {1234567.891, 0, 0, "1,234,567.9"}, // automatic: 1e-8 of the value
        {100000000.0, 3, 0, "100,000,000.000"},
        {987654321012.25, 2, 16, "  987,654,321,012.25"},
        {1234567.5, 1, 12, "    1,234,567.5"}, // blanks where a column has separators
        {999999999999999.0, 0, 0, "999,999,999,999,999"},
        {1e15, 1, 0, "1e15"},
        {-1.234567891234e20, 2, 0, "-1.2345679e20"},
        {1.1e99, 1, 0, "infinity"},
        {-1.1e99, 0, 0, "-infinity"},
        {123456.789, 2, 0, "123,456.79"}, // as FormatReal below 999,999
        {0.000123, 0, 0, "1.23e-4"},
        {0.00001, 2, 0, "0.00"},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        FormatRealFull(c.value, out, c.decimals, c.width);
        EXPECT_EQ(out, c.text) << c.value << " decimals " << c.decimals << " width " << c.width;
    }
    std::string out;
    FormatRealFull(std::nan(""), out, 1, 0);
    EXPECT_EQ(out, "nan");
}

TEST_P(NumberText, FormatRealPartsFillThreeCells) {
    ExpectParts({
        {1234.5, false, "1,234.50000", " ", " "},
        {0.000123, false, "1.23000", "e", "-4"},
        {2500000, false, "2.50000", "e", "6"},
        {999999, false, "9.99999", "e", "5"},
        {999998.5, false, "999,998.50000", " ", " "},
        {-0.5, false, "-0.50000", " ", " "},
        {0, false, "0.00000", " ", " "},
        {1e-100, false, "1.00000", "e", "-100"},
        {1.1e99, false, "infinity", " ", " "},
        {-1.1e99, false, "-infinity", " ", " "},
        {12345, true, "1.23450", "e", "4"},
        {9999, true, "9.99900", "e", "3"},
        {9998.5, true, "9,998.50000", " ", " "},
        {-0.000123, true, "-1.23000", "e", "-4"},
        {-1.1e99, true, "-infinity", " ", " "},
    });
}

TEST_P(NumberText, ParseRealReadsWhatLfReadsAndKeepsTheOldValue) {
    constexpr double kOld = -777.25;
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,234.5", 1234.5}, {"1,2,3", 123},
        {"2.5e-3", 0.0025},  {"letters", kOld},
        {"", kOld},          {"   ", kOld},
        {"-", kOld},         {".", kOld},
        {"- 5", kOld},       {"+-5", kOld},
        {"e5", kOld},        {"  \t-12.5abc", -12.5},
        {"+.5e2", 50},       {"1.5.3", 1.5},
        {"100ergs", 100},    {"1e", 1},
        {"1.e5", 100000},    {"-1,234,567.125", -1234567.125},
        {"0x10", 16},        {"0x", kOld},
        {"infinity", inf},   {"-inf", -inf},
        {"1e400", inf},      {"-1e400", -inf},
        {"1e-400", 0},       {"0.0000000000000000000001e-390", 0},
        {"12.7", 12.7},
    };
    for (const auto& c : cases) {
        double v = kOld;
        ParseReal(c.text, v);
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
    double v = kOld;
    ParseReal("nan", v);
    EXPECT_TRUE(std::isnan(v));
}

TEST_P(NumberText, ParseIntegerReadsWhatDReads) {
    constexpr int kOld = -777;
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"1,000", 1000},
        {"12.7", 12},
        {"  -42abc", -42},
        {"+7", 7},
        {"-1,234", -1234},
        {"2e3", 2},
        {"0x10", 0},
        {"x", kOld},
        {"", kOld},
        {"-", kOld},
        {"+-1", kOld},
        {".5", kOld},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        // beyond the int range: held at its ends (the C library wraps them)
        {"3000000000", 2147483647},
        {"-3,000,000,000", std::numeric_limits<int>::min()},
        {"99999999999999999999999", 2147483647},
    };
    for (const auto& c : cases) {
        int v = kOld;
        ParseInteger(c.text, v);
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

// The same texts through the C library's "%lf" in the "C" locale.
TEST_P(NumberText, ParseRealAgreesWithLfOfTheCLibrary) {
    std::vector<std::string> texts = {
        "1234.5", "  -0.125", "+.5e2", "1.5.3", "100ergs", "1e", "1e+", "2e-320", "0x1p3", "-0x.8", "7e22",
        "123456789012345678901234567890", "3.14159265358979323846", "abc", ".", "- 5", "inf", "-INFINITY",
        "0.1e1",
        // out of a double's range, where from_chars alone would read nothing
        "1e-400", "-1e400", "1e99999999999999999999", "-5e-99999999999999999999", "0x1p2000", "0x1p-2000",
        "0.0000000000000000000001e-390", "1" + std::string(400, '0') + ".5",
        "-0." + std::string(400, '0') + "1"};
    for (const std::string& t : texts) {
        double expected = 42.5, got = 42.5;
        {
            CLocaleScope c;
            std::sscanf(t.c_str(), "%lf", &expected);
        }
        ParseReal(t, got);
        EXPECT_EQ(got, expected) << '"' << t << '"';
    }
}

TEST_P(NumberText, NiceValueBetween) {
    const struct {
        double x;
        int down;
        double bound, nice;
    } cases[] = {
        {12.345, 1, 10, 12},
        {12.345, 1, 12.2, 12.3},
        {12.345, 0, 20, 13},
        {12.345, 0, 12.4, 12.4},
        {99.5, 0, 200, 100}, // the bump carries into the next power of ten
        {0.5, 0, 1, 0.51},   // two significant digits are the fewest used
        {-12.345, 1, -20, -13},
        {12, 1, 5, 12}, // third to seventh digits all zero: x itself
        {-12, 1, -20, -12},
        {-12.345, 0, 0, -12},
        {0.0123, 1, 0, 0.012},
        {12.345, 1, 12, 12}, // down accepts the bound itself
        {12.345, 0, 13, 13},
        {-12.345, 0, -12.3, -12.3},
        {9.99, 0, 20, 10},
        {-9.99, 1, -20, -10},
        {123456.7, 1, 0, 120000},
        {0.00098765, 0, 1, 0.00099},
        // no candidate lies in the interval: the last one tried
        {12.3456789, 1, 12.34568, 12.3456},
        {12.3456789, 0, 12.34568, 12.34569},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NiceValueBetween(c.x, c.down, c.bound), c.nice)
            << "x " << c.x << " down " << c.down << " bound " << c.bound;
    }
    EXPECT_TRUE(std::isnan(NiceValueBetween(std::nan(""), 1, 0)));
    EXPECT_EQ(NiceValueBetween(HUGE_VAL, 0, 1), HUGE_VAL);
    EXPECT_EQ(NiceValueBetween(1.7e308, 0, HUGE_VAL), 1.7e308); // 10x overflows: nothing to round
}

// Numbers with up to five decimals come back from their automatic text within
// the reproduction tolerance and never print with more decimals than they have.
TEST_P(NumberText, AutomaticTextReadsBackWithinTolerance) {
    Values gen(20240611);
    const double scale[] = {1, 10, 100, 1000, 10000, 100000};
    for (int n = 0; n < 3000; ++n) {
        const int places = static_cast<int>(gen.Next() % 6);
        const long m = 1 + static_cast<long>(gen.Next() % 99999999);
        const double x = ((gen.Next() & 1) ? -1.0 : 1.0) * static_cast<double>(m) / scale[places];
        if (std::fabs(x) < 0.001 || std::fabs(x) >= 999999) continue;
        const std::string text = RealText(x);
        double back = 0;
        ParseReal(text, back);
        EXPECT_LT(std::fabs(back - x), 1e-8 * std::fabs(x)) << x << " -> " << text;
        const size_t mark = text.find('.');
        const size_t decimals = mark == std::string::npos ? 0 : text.size() - mark - 1;
        EXPECT_LE(decimals, static_cast<size_t>(places)) << x << " -> " << text;
    }
}

// Any value in the plain range reads back either within the tolerance or, at
// five decimals, within half a unit of the fifth; in exponent form within half
// a unit of the fourth decimal of the mantissa.
TEST_P(NumberText, AnyValueReadsBackWithinItsPrecision) {
    Values gen(7);
    for (int n = 0; n < 3000; ++n) {
        const double x = gen.LogUniform(0.001, 999999);
        const std::string text = RealText(x);
        double back = 0;
        ParseReal(text, back);
        const size_t mark = text.find('.');
        if (mark != std::string::npos && text.size() - mark - 1 == 5)
            EXPECT_LE(std::fabs(back - x), 0.5e-5 * (1 + 1e-9)) << x << " -> " << text;
        else
            EXPECT_LT(std::fabs(back - x), 1e-8 * std::fabs(x)) << x << " -> " << text;
    }
    const std::regex exponentForm(R"(-?1?\d(\.\d{1,4})?e-?\d+)");
    for (int n = 0; n < 3000; ++n) {
        const double x = (n % 2) ? gen.LogUniform(1e-98, 0.001) : gen.LogUniform(999999, 1e98);
        const std::string text = RealText(x);
        ASSERT_TRUE(std::regex_match(text, exponentForm)) << x << " -> " << text;
        double back = 0;
        ParseReal(text, back);
        EXPECT_LE(std::fabs(back - x), 5.0001e-5 * std::fabs(x)) << x << " -> " << text;
    }
}

// The digits are the C library's "%.*f" digits (correctly rounded), only
// grouped: checked on random values against snprintf in the "C" locale.
TEST_P(NumberText, FixedDigitsMatchTheCLibrary) {
    Values gen(99);
    char buf[64];
    for (int n = 0; n < 2000; ++n) {
        const double x = gen.LogUniform(0.001, 999999);
        const int decimals = 1 + n % 7;
        {
            CLocaleScope c;
            std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        }
        EXPECT_EQ(WithoutCommas(RealText(x, decimals)), buf) << x;
        std::string m, k, e;
        FormatRealParts(x, m, k, e);
        EXPECT_EQ(WithoutCommas(m), ShortestCText(x, "%.*f", 5)) << x;
    }
}

// The three cells keep six significant digits (five decimals in the plain
// form) where those read back as the value, and otherwise the shortest text
// that does; the mantissa of the exponent form always lies in [1, 10).
TEST_P(NumberText, LargeMagnitudesPartsKeepTheDigitsThatTellValuesApart) {
    ExpectParts({
        {999999.6, false, "9.999996", "e", "5"},
        {9.9999996e-5, false, "9.9999996", "e", "-5"},
        {999999549.77, false, "9.9999954977", "e", "8"},
        {999999999.9999999, false, "9.999999999999999", "e", "8"},
        {2001051.586, false, "2.001051586", "e", "6"},
        {1e9, false, "1.00000", "e", "9"},
        {-1e-9, false, "-1.00000", "e", "-9"},
        {1.0 / 3.0, false, "0.3333333333333333", " ", " "},
        {0.00123456, false, "0.00123456", " ", " "},
        {282393.14348, false, "282,393.14348", " ", " "},
        {-123456.1234567, false, "-123,456.1234567", " ", " "},
        {9999.996, true, "9.999996", "e", "3"},
        {9998.123456, true, "9,998.123456", " ", " "},
    });
    // The widest mantissa: a sign, "0.00" and 17 significant digits.
    {
        std::string m, k, e;
        FormatRealParts(-0.0012345678901234567, m, k, e);
        EXPECT_EQ(m.size(), size_t(kMostPartsMantissaChars)) << m;
    }
    // Random values at every magnitude: the cells joined read back exactly,
    // with the digits of the C library's shortest "%.*e" that does (at least
    // six), and no mantissa of 10.
    Values gen(1111);
    char buf[64];
    for (int n = 0; n < 4000; ++n) {
        const double x = n % 4 == 0 ? gen.LogUniform(1e-98, 1e98)
                                    : (n % 2 ? 1e9 : 1e-9) * (1 + gen.LogUniform(1e-17, 1e-5));
        for (const bool shortForm : {false, true}) {
            std::string m, k, e;
            (shortForm ? FormatRealPartsShort : FormatRealParts)(x, m, k, e, kGivenValue);
            EXPECT_LE(m.size(), size_t(kMostPartsMantissaChars)) << m;
            double back = 0;
            ParseReal(k == "e" ? m + "e" + e : m, back);
            ASSERT_EQ(back, x) << x << " -> " << m << k << e;
            if (k != "e") continue;
            double a = 0;
            ParseReal(m, a);
            EXPECT_TRUE(std::fabs(a) >= 1 && std::fabs(a) < 10) << x << " -> " << m;
            const std::string oracle = ShortestCText(x, "%.*e", 5);
            std::snprintf(buf, sizeof buf, "%se%s", m.c_str(), e.c_str());
            double fromOracle = 0, fromUs = 0;
            ParseReal(oracle, fromOracle);
            ParseReal(buf, fromUs);
            EXPECT_EQ(m.size(), oracle.find('e')) << x << ": " << buf << " vs " << oracle;
            EXPECT_EQ(fromUs, fromOracle);
        }
    }
}

TEST_P(NumberText, LargeMagnitudesExactTextReadsBackAsItself) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {999411114.348, "999,411,114.348"},
        {999854432.0, "999,854,432"},
        {1e-9 * (1 + 1e-7), "1.0000001e-9"},
        {0.001, "0.001"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {1e-100, "0"},
        {1.5e15, "1.5e15"},
        {1.1e99, "infinity"},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        FormatRealExact(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
    }
    Values gen(4);
    for (int n = 0; n < 2000; ++n) {
        const double x = gen.LogUniform(1e-98, 1e98);
        double back = 0;
        ParseReal(RealTextExact(x), back);
        EXPECT_EQ(back, x);
    }
}

// Finite values beyond the sentinels are numbers and keep their digits; the
// words stand for an infinity and for the sentinels that mark an unbounded
// end alone.  Digits: the shortest that read back (Python's repr of the
// same doubles).
TEST_P(NumberText, ShownDigitsFiniteValuesBeyondTheSentinels) {
    const double inf = std::numeric_limits<double>::infinity();
    ExpectParts({
        {1.0715e301, false, "1.07150", "e", "301"},
        {-3.1830988618379068e199, false, "-3.183098861837907", "e", "199"},
        {9.9999999999985159e199, false, "9.999999999998516", "e", "199"},
        {2.2e99, true, "2.20000", "e", "99"},
        {std::numeric_limits<double>::max(), false, "1.7976931348623157", "e", "308"},
        {4.9406564584124654e-324, false, "5.00000", "e", "-324"},
        {1.1e99, false, "infinity", " ", " "},
        {-1.1e99, true, "-infinity", " ", " "},
        {inf, false, "infinity", " ", " "},
        {-inf, false, "-infinity", " ", " "},
    });
    const struct {
        double value;
        const char *real, *exact;
    } cases[] = {
        {1.0715e301, "1.0715e301", "1.0715e301"}, {-2.5e150, "-2.5e150", "-2.5e150"},
        {1.1e99, "infinity", "infinity"},         {inf, "infinity", "infinity"},
        {-1.1e99, "-infinity", "-infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RealText(c.value), c.real) << c.value;
        EXPECT_EQ(RealTextExact(c.value), c.exact) << c.value;
        std::string full;
        FormatRealFull(c.value, full, 2, 0);
        EXPECT_EQ(full, c.real) << c.value;
    }
}

// A count is written with its digits up to the largest the program holds;
// an end of a range of counts reads "infinity" from the sentinel outwards.
TEST_P(NumberText, ShownDigitsCountsAndUnboundedCountEnds) {
    const struct {
        long value;
        const char *count, *end;
    } cases[] = {
        {2147483645, "2,147,483,645", "2,147,483,645"},
        {2147483646, "2,147,483,646", "infinity"},
        {-2147483646, "-2,147,483,646", "-infinity"},
        {-2147483647, "-2,147,483,647", "-infinity"},
        {0, "0", "0"},
        {-12345, "-12,345", "-12,345"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntText(c.value), c.count) << c.value;
        std::string end;
        FormatCountEnd(c.value, end);
        EXPECT_EQ(end, c.end) << c.value;
    }
}

// The digits by the kind of number handed over.  Computed values: rounded to
// the digits their routine holds, trailing zeros dropped (the 48 and 9 of the
// machine-breakdown model, a data mean whose exact value has ten digits);
// statistics: five decimals; given values: the shortest that reads back.
TEST_P(NumberText, ShownDigitsByKindOfNumber) {
    const struct {
        double value;
        NumberKind kind;
        const char *mantissa, *marker, *exponent;
    } cases[] = {
        {47.99999999999999, kComputedValue, "48.00000", " ", " "},
        {9.000000000000002, kComputedValue, "9.00000", " ", " "},
        {7.502384982000001, kComputedValue, "7.502384982", " ", " "},
        {3.3850883036455928, kComputedValue, "3.38508830364559", " ", " "},
        {10013.139298618564, kComputedValue, "10,013.1392986186", " ", " "},
        {0.0012201065276077792, ComputedTo(6), "0.00122011", " ", " "},
        {999999.9999999999, kComputedValue, "1.00000", "e", "6"},
        {999999.9999999999, kGivenValue, "9.999999999999999", "e", "5"},
        {1000000100.0000001, kComputedValue, "1.0000001", "e", "9"},
        {-2.0000000000000004e-9, kComputedValue, "-2.00000", "e", "-9"},
        {12.591587243743977, ComputedTo(7), "12.59159", " ", " "},
        {23.589350781847812, ComputedTo(7), "23.58935", " ", " "},
        {0.08318455922151269, kStatisticValue, "0.08318", " ", " "},
        {-1.9999999999999998, kStatisticValue, "-2.00000", " ", " "},
        {0.000123456789, kStatisticValue, "1.23457", "e", "-4"},
        {1234567.891, kStatisticValue, "1.23457", "e", "6"},
        {1e-120, kStatisticValue, "0.00000", " ", " "},
        {1e-120, kComputedValue, "1.00000", "e", "-120"},
        {2.5e150, kComputedValue, "2.50000", "e", "150"},
        {1.1e99, kComputedValue, "infinity", " ", " "},
        {0.0, kComputedValue, "0.00000", " ", " "},
        {47.99999999999999, kGivenValue, "47.99999999999999", " ", " "},
        // Filling zeros only as far as the digits held reach.
        {3124.4305143, ComputedTo(7), "3,124.431", " ", " "},
        {3124.0000001, ComputedTo(7), "3,124.000", " ", " "},
        {123456.7, ComputedTo(3), "123,000", " ", " "},
        {2.5e9, ComputedTo(3), "2.50", "e", "9"},
        {0.5, ComputedTo(2), "0.50", " ", " "},
    };
    for (const auto& c : cases) {
        std::string m = "old", k = "old", e = "old";
        FormatRealParts(c.value, m, k, e, c.kind);
        EXPECT_EQ(m, c.mantissa) << c.value << " kind " << c.kind.kind;
        EXPECT_EQ(k, c.marker) << c.value << " kind " << c.kind.kind;
        EXPECT_EQ(e, c.exponent) << c.value << " kind " << c.kind.kind;
    }
    // A computed value reads back within its held digits.
    Values gen(115);
    for (int n = 0; n < 2000; ++n) {
        const double x = gen.LogUniform(1e-98, 1e98) * (n % 2 ? 1 : -1);
        for (const int held : {3, 7, 12, 15}) {
            std::string m, k, e;
            FormatRealParts(x, m, k, e, ComputedTo(held));
            double back = 0;
            ParseReal(k == "e" ? m + "e" + e : m, back);
            EXPECT_LE(std::fabs(back - x), 0.5000001 * std::pow(10.0, 1 - held) * std::fabs(x))
                << x << " held " << held << " -> " << m << k << e;
        }
    }
}
