#pragma once
// How numbers look everywhere in the program, and how typed numbers are read
// back: "," for thousands and "." for decimals whatever the desktop's locale,
// "infinity"/"-infinity" for unbounded values, an "e" suffix for very large or
// very small values, and by default the fewest decimals that reproduce the
// value.  None of these depends on the C library's locale.

#include <string>

namespace kv {

void FormatInteger(long value, std::string& out);
void FormatInt(int value, std::string& out); // forwards to FormatInteger
void FormatIntegerWidth(int value, std::string& out, int width);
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
void FormatRealParts(double value, std::string& mantissa, std::string& marker, std::string& exponent);
void FormatRealPartsShort(double value, std::string& mantissa, std::string& marker, std::string& exponent);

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
