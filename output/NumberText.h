#pragma once
// How numbers look everywhere in the program, and how typed numbers are read
// back: "," for thousands and "." for decimals whatever the desktop's locale,
// "infinity"/"-infinity" for unbounded values, an "e" suffix for very large or
// very small values, and by default the fewest decimals that reproduce the
// value.  None of these depends on the C library's locale.

#include <string>

namespace kv {

void FormatInteger(long value, std::string& out);
void FormatInt(int value, std::string& out);  // forwards to FormatInteger
void FormatIntegerWidth(int value, std::string& out, int width);
// decimals 0 = automatic; width 0 = none.
void FormatReal(double value, std::string& out, int decimals, int width);
void FormatRealParts(double value, std::string& mantissa, std::string& marker, std::string& exponent);
void FormatRealPartsShort(double value, std::string& mantissa, std::string& marker, std::string& exponent);

// Leave `value` unchanged when the text holds no number.
void ParseReal(const std::string& text, double& value);
void ParseInteger(const std::string& text, int& value);

// A value of few significant digits in (bound, x] (down = 1) or (x, bound]
// (down = 0); see the implementation for the candidate rules.
double NiceValueBetween(double x, int down, double bound);

// Convenience forms returning the text.
std::string RealText(double value, int decimals = 0, int width = 0);
std::string IntText(long value);

} // namespace kv
