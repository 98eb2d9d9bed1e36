#pragma once
// How numbers look everywhere in the program, and how typed numbers are read
// back: "," for thousands and "." for decimals whatever the desktop's locale,
// "infinity"/"-infinity" for unbounded values, an "e" suffix for very large or
// very small values, and by default the fewest decimals that reproduce the
// value.  None of these depends on the C library's locale.

#include <string>

namespace kv {

// Every whole number is written with its digits, the largest count the
// program holds (2,147,483,646) as well: a count the user typed reads as that
// count.  An end that stands for no bound is written by FormatCountEnd.
void FormatInteger(long value, std::string& out);
void FormatInt(int value, std::string& out); // forwards to FormatInteger
void FormatIntegerWidth(int value, std::string& out, int width);
// An end of a range of whole numbers: "infinity" or "-infinity" from the
// sentinel that marks an unbounded end (2,147,483,646) outwards, else the
// text of FormatInteger.
void FormatCountEnd(long value, std::string& out);
// decimals 0 (or less) = automatic: the fewest that reproduce the value;
// width 0 (or less) = none.  A NaN prints as "nan" everywhere.
void FormatReal(double value, std::string& out, int decimals, int width);
// FormatReal for the cells of a table, where values of 999,999 and more must
// keep the digits that tell rows apart: such a value is written in full,
// grouped by thousands, with the decimals asked (3,412,345.5 with one
// decimal, not 3.4e6); from 1e15 on, in the exponent form with as many
// significant digits (up to ten) as reproduce it.  Below 999,999, and for
// the words, the same text as FormatReal.
void FormatRealFull(double value, std::string& out, int decimals, int width);
// What a number handed to a writer of three cells is; it decides the
// digits written.
//  - Given: a value the user gave (an observation, a typed parameter, a
//    bound, a count): the shortest text that reads back as the value itself
//    (up to 17 significant digits), so that no two values read alike.
//  - Computed: a value the program computed: the digits it holds, that is
//    the value rounded to `held` significant digits (the accuracy its
//    routine states; 15, what a double carries, for a correctly rounded
//    result) with the trailing zeros dropped, so that 47.99999999999999
//    from rounding reads 48.00000 and a value never shows a digit past its
//    accuracy, while values that differ within it read apart.
//  - Statistic: a dimensionless statistic (a skewness, a test statistic, a
//    correlation): five decimals, six significant digits in the exponent
//    form, as a statistician's table gives it.
// Every kind keeps five decimals at least in the plain form and six
// significant digits at least in the exponent form.
struct NumberKind {
    enum Kind : int { Given, Computed, Statistic };
    Kind kind = Given;
    int held = 17; // significant digits held (Computed)
    bool operator==(const NumberKind&) const = default;
};
inline constexpr int kDoubleDigits = 15; // the decimal digits every double carries
inline constexpr NumberKind kGivenValue{NumberKind::Given, 17};
inline constexpr NumberKind kComputedValue{NumberKind::Computed, kDoubleDigits};
inline constexpr NumberKind kStatisticValue{NumberKind::Statistic, 6};
// A computed value whose routine holds `digits` significant digits (1 to 15).
constexpr NumberKind ComputedTo(int digits) {
    return {NumberKind::Computed, digits < 1 ? 1 : digits > kDoubleDigits ? kDoubleDigits : digits};
}

// Three texts for three adjacent grid cells: mantissa, marker ("e" or a
// blank) and exponent (or a blank).  The exponent form from 999,999 (9,999 for
// the Short form, which serves the distribution viewer's narrow grids) and
// below 0.001; the mantissa of that form always in [1, 10).  The digits by
// the kind of number (above): 999,999.6 given is "9.999996", "e", "5".
// "infinity" and "-infinity" only for an infinite value and for the
// sentinels that mark an unbounded end (+-1.1e99); every other finite value,
// however large or small, is written with its digits (a statistic below
// 1e-99 reads 0).
void FormatRealParts(double value, std::string& mantissa, std::string& marker, std::string& exponent,
                     NumberKind kind = kGivenValue);
void FormatRealPartsShort(double value, std::string& mantissa, std::string& marker, std::string& exponent,
                          NumberKind kind = kGivenValue);
// The value the three cells of FormatRealParts read as (their texts read
// back), so that what is ranked or compared is what is shown: two values
// shown alike are equal here.  Words and NaN give the value itself.
double ShownReal(double value, NumberKind kind);

// How a value computed to within a rounding of its own (the mean of data,
// a percentile between two observations) is written beside data spread by
// `spread` (their standard deviation): with the digits a double carries
// (kComputedValue) where those read back within 1e-6 of the spread, else
// with every digit of the double (kGivenValue), so that the summaries of
// data far from zero against their spread (-1e12 + N(0, 1e-3)) read apart
// as the data do.  A spread of 0 asks for the value itself.
NumberKind RoundedValueKind(double value, double spread);

// The shortest text that reads back as the value (up to 17 significant
// digits), grouped, in plain form from 0.001 to below 1e15 and in the
// exponent form of FormatReal beyond ("1.0000000123e-9"); 0 below 1e-99 and
// the words for unbounded values and NaN.
void FormatRealExact(double value, std::string& out);
// The widest mantissa FormatRealParts writes, in characters: a sign, "0.00"
// and 17 significant digits.
inline constexpr int kMostPartsMantissaChars = 22;

// Read what a user typed: every "," is dropped, then the number is read as
// "%lf" / "%d" would (leading blanks, optional sign, up to the first character
// that cannot continue it).  `value` is left unchanged when the text holds no
// number; integers beyond the int range are held at its ends.
void ParseReal(const std::string& text, double& value);
void ParseInteger(const std::string& text, int& value);

// A value of few significant digits in [bound, x] (down = 1) or (x, bound]
// (down = 0), found by cutting or rounding up x's seven significant digits;
// the last candidate tried when none lies there.
double NiceValueBetween(double x, int down, double bound);

// Convenience forms returning the text.
std::string RealText(double value, int decimals = 0, int width = 0);
std::string IntText(long value);

} // namespace kv
