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
