#pragma once
// The single data-set file (*.kvd by convention; any name is read): one data
// set as a plain list of numbers separated by commas, blanks, tabs or line
// ends, in the order of the data set.  Any run of separators counts as one;
// before the first number only white space may stand.  Each number is a
// whole token in the syntax of app/DataValues.h ("." decimals,
// whatever the desktop's locale; no thousands separator, since a comma
// separates two values).
//
// Line ends may be LF, CR LF or CR.  A UTF-8 byte-order mark is skipped; a
// file in UTF-16 (with its byte-order mark, or recognised by its zero
// bytes) is read as such; any other character outside ASCII is not part of
// a number and makes the file unreadable.
//
// A file written with decimal commas ("1,5" for one and a half) reads as
// twice as many whole numbers.  The reader flags it (decimalCommas) when every
// line that bears a value is a single pair of digits, a comma and digits (a
// minus in front allowed) and no other separator stands on those lines; the
// values are read all the same, and the caller asks whether to keep them,
// naming the count read (DecimalCommaWarning).
//
// ReadDataFile shows no message: the caller turns the result code into one
// (DataFileMessage).  The batch mode reads its files through it as well.

#include <span>
#include <string>

#include "platform/Sentinels.h"
#include "platform/StringTable.h"

namespace kv {

namespace DataFileResult {
inline constexpr int TooMany = -1;    // more than 100,000 values: the first 100,000 are kept
inline constexpr int Ok = 0;          // 10 to 100,000 acceptable values, at least two different
inline constexpr int OpenFailed = 1;  // the file could not be opened (count not written)
inline constexpr int ReadFailed = 2;  // a token that is not an acceptable number, or a read error
inline constexpr int TooFew = 3;      // fewer than 10 values
inline constexpr int OneDistinct = 4; // every kept value equal
} // namespace DataFileResult

// The choice of files that read data sets (Qt's filter syntax): data files,
// and any file, since the reader takes any name.
inline constexpr const char* kDataFileFilter = "Data Files (*.kvd);;All Files (*)";

// Destination size that ReadDataFile needs: 100,000 values and one more.
inline constexpr int kDataFileSlots = 100001;

// Why a file was refused with ReadFailed, for a message that says where.
struct DataFileProblem {
    enum Kind {
        None,
        NotNumber,    // a token that is not a number (or numbers run together)
        OutOfRange,   // a number that is not finite or of magnitude 1e99 or more
        LeadingComma, // a comma before the first number
        Encoding,     // a file in an encoding that cannot be read
        ReadError,    // the system failed to read the file
    };
    Kind kind = None;
    int line = 0;      // line of the token, from 1
    std::string token; // the token as read (at most 40 characters)
    // Ok or TooMany, and the file has the decimal-comma shape (see the top).
    bool decimalCommas = false;
};

// Reads the file at path (UTF-8) into values[0..], which must hold
// kDataFileSlots doubles, and returns a DataFileResult.  count receives the
// number of values kept: the number read for Ok, 100,000 for TooMany, 0 for
// ReadFailed, TooFew and OneDistinct; it is left as it was for OpenFailed.
// At most 100,001 values are read; nothing after the 100,001st is examined.
// Allocates nothing beyond a fixed read buffer; never throws.
int ReadDataFile(const std::string& path, double* values, int* count, DataFileProblem* problem = nullptr);

// The message of a result (empty for Ok): the program's text of each result,
// and for ReadFailed a second paragraph that names the line and the token.
struct DataFileMessageText {
    std::string text;
    bool information = false; // TooMany: information; the others: a warning
};
DataFileMessageText DataFileMessage(int result, const DataFileProblem& problem = {});
// The question for a file flagged decimalCommas, with the number of values
// read; OK keeps them, Cancel leaves the data as they were.
std::string DecimalCommaWarning(int count);

// Values closer to 0 than kTinyPositive without being 0.  The fits take the
// logarithm of such a distance from the model's location as it is, but the
// families fitted on the reciprocals of the distances (the Inverse Gaussian,
// the Pearson Type V, the Random Walk and the Wald; the Inverted Weibull
// with its scale and shape estimated below 5.6e-309) refuse them at the
// location 0.  The warning shown when data
// holding such values are taken (how many, the nearest to 0, and what to do);
// empty when there are none.
inline constexpr StringId kTinyValuesWarning = 1013_sid;
std::string TinyValuesWarning(std::span<const double> values);

} // namespace kv
