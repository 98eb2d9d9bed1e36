#pragma once
// What every road into a data set (a data file, the data editor, the
// clipboard) accepts, checked in one place: the syntax of one number, the
// range of one value, and the size and variety of a whole data set.
//
// A number is written as the "C" locale writes it, whatever the desktop's
// regional settings: an optional sign, digits with an optional "." and
// fraction (at least one digit in all), an optional exponent ("e" or "E",
// optional sign, digits).  The whole token must be the number: "2020-01-05",
// "1.5.3" and "12abc" are refused rather than split or cut, and so are the
// written forms of infinity and not-a-number and hexadecimal numbers.  A
// value must be finite with a magnitude below 1e99 (the data set keeps
// +-1.1e99 as its end sentinels).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Sample.h"

namespace kv {

// Limits of a data set on every entry path.
inline constexpr int kDataMinCount = 10;
inline constexpr int kDataMaxCount = kSampleMaxCount; // 100,000
inline constexpr double kDataMaxMagnitude = 1e99;

// The reading of one token.
enum class NumberStatus {
    Ok,
    NotNumber,  // not a number in the syntax above
    OutOfRange, // a number, but not finite or of magnitude 1e99 or more
};

// Reads a whole token as a number.  With grouping, "," may separate groups
// of three digits in the whole part ("1,234,567.5"), as the program's own
// number texts write them; any other comma makes the token not a number.
// The value is written only for Ok.  Conversion is correctly rounded
// (std::from_chars).
NumberStatus ParseDataNumber(std::string_view token, double* value, bool grouping = false);

// True for a value a data set may hold: finite and of magnitude below 1e99.
bool IsDataValue(double x);

// The text of a data value that reads back as it (ParseDataNumber, or any
// correctly rounded reader), at any magnitude: the shortest such text, in
// plain form from 0.001 to below 1e15 ("999999502.55") and beyond in the
// exponent form "3.5e-249" / "1.234567891e15".  With grouping the plain
// digits before the point are grouped in threes by "," as the program's own
// number texts are ("12,345.6789"); without it, text for another program,
// none of whose readers takes "," for a thousands separator.
std::string DataValueText(double value, bool grouping);

// The checks of a whole data set, in the order they are made.
enum class DataCheck {
    Ok,
    BadValue,    // a value that is not finite or too large (index in badIndex)
    TooFew,      // fewer than 10 values
    TooMany,     // more than 100,000 values
    OneDistinct, // every value equal to the first
};
struct DataCheckResult {
    DataCheck status = DataCheck::Ok;
    int badIndex = -1;
};
// Checks n values (n may exceed the maximum: the caller decides what to keep).
DataCheckResult CheckDataValues(std::span<const double> values);

// The observations of a data set in the order of entry: for each entry the
// sorted value at the position the data set keeps for it.  Empty without
// observations.
std::vector<double> EntryOrder(const uCSample& sample);

// ---------------------------------------------------------------- clipboard text

// What reading clipboard text gave.
enum class PasteStatus {
    Ok,       // values read (all of the text, or as many as there was room for: maybe none)
    Illegal,  // a token that is not an acceptable number: nothing is to be added
    NoValues, // the text holds no value
};
struct PasteResult {
    PasteStatus status = PasteStatus::NoValues;
    std::vector<double> values;
    bool moreThanRoom = false; // text followed the last value read when the room was filled
    std::string badToken;      // the first refused token (Illegal)
    int badTokenNumber = 0;    // its number among the tokens, from 1
};
// Reads values separated by white space (blank, tab, line ends, vertical tab,
// form feed), at most `room` of them; each token is read with grouping.  A
// token of the integer mode (integerMode true) is truncated toward zero and
// must lie within +-2,147,483,646.
PasteResult ReadPastedValues(std::string_view text, int room, bool integerMode);

// The largest magnitude of a whole number the integer mode of the editor holds.
inline constexpr double kDataMaxInteger = 2147483646.0;

} // namespace kv
