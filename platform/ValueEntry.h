#pragma once
// Reading and checking a value typed into one of the value-entry dialogs:
// the bound rules, the three-cell real entry (mantissa, marker, exponent) and
// whole-number entry with truncation.  No windowing here, so the rules are
// tested on their own and the dialogs only move texts in and out of grids.

#include <string>

namespace kv {

// Bounds at or beyond these mean "no bound" (they format as "infinity").
constexpr double kNoRealBound = 1.1e99;
constexpr int kNoIntegerBound = 2147483646;

// The bounds a value entry keeps (bounds at +-1.1e99 mean none).
struct EntryBounds {
    double lower = -1.1e99;
    int lowerStrict = 1;
    double upper = 1.1e99;
    int upperStrict = 1;
};

// Strictness of a bound: 0 the value may equal it (sign "≥"/"≤"), 1 it may
// not (sign ">"/"<"), any other value may equal it and shows no sign.
bool WithinBounds(double value, double lower, int lowerStrict, double upper, int upperStrict);

// The sign shown before a bound.  A missing bound always shows ">" / "<".
std::string LowerBoundSign(bool unbounded, int strict);
std::string UpperBoundSign(bool unbounded, int strict);

enum class EntryStatus { Accepted, OutOfRange, NoNumber };

struct RealEntry {
    EntryStatus status = EntryStatus::NoNumber;
    double value = 0; // the value read (also when out of range)
    // How far value lies from the decimal number typed (the double nearest
    // to it): 0 where the double is that number (to 2^-64 of it) or a
    // hexadecimal number was typed.
    double rounding = 0;
};

// mantissa x 10^exponent when the marker begins with "e" (either case), else
// the mantissa alone; a mantissa typed with an exponent of its own ("1e-300")
// is the whole value, whatever the exponent cell holds.  The value is the
// double nearest to the number the cells spell.  An entry without a number,
// or with a marker "e" and no exponent, is NoNumber; a value that is not
// finite, or 0 from digits that are not all 0 (below the smallest double), is
// OutOfRange.
RealEntry ReadRealEntry(const std::string& mantissa, const std::string& marker, const std::string& exponent,
                        double lower, int lowerStrict, double upper, int upperStrict);

struct IntegerEntry {
    EntryStatus status = EntryStatus::NoNumber;
    bool truncated = false; // the text held a fraction; value is its floor
    double value = 0;       // the whole number read (also when out of range)
};

// Reads a real and takes its floor (so -2.5 becomes -3).
IntegerEntry ReadIntegerEntry(const std::string& text, int lower, int lowerStrict, int upper,
                              int upperStrict);

// The three texts an entry row starts from: the current value's texts, or 0
// when initZero; a marker that is a single blank becomes "e" with exponent
// "0", so that an exponent can be typed.
void EntryStartTexts(const std::string& mantissa, const std::string& marker, const std::string& exponent,
                     bool initZero, std::string& outMantissa, std::string& outMarker,
                     std::string& outExponent);

// Whether a text holds a number for ParseReal / ParseInteger.
bool ReadReal(const std::string& text, double& value);
bool ReadInteger(const std::string& text, int& value);

} // namespace kv
