#pragma once
// What viewing and modifying a data set shows and decides without a window:
// the listing of its values in two blocks side by side, and the flags a data
// set that replaces it (a transformed one or a subset) gets.

#include "platform/HelpTopic.h"
#include "platform/ReportTable.h"
#include "platform/ResultSpec.h"

namespace kv {

class uCSample;

// Layout descriptor of the listing's table window.
inline constexpr StringId kDataListingLayout = 50114_sid; // "DATAFULL_0_RT_VIEW;..."
// The listing window: template 318 "Listing of Data Values", help topic 3005.
constexpr ResultSpec DataListingSpec() {
    return {318, kDataListingLayout, HelpTopic::DataListing, OwnerCode::ViewModifyData};
}

// The listing of the n values, sorted by value (numbers headed "Index") or in
// the order of entry ("Position"): h = ceil(n / 2) values in rows 3 .. h + 2
// of the left block (number in column 1, value in 2..4), the rest in the same
// rows of the right block (columns 6 and 7..9).  Integer-valued data show
// each value as the nearest whole number, others as the three texts of
// FormatRealParts.
ReportTable BuildDataListing(const uCSample& sample, bool sortByValue);

// The flags of a data set: integer valued (every value a whole number) and
// continuous (to be treated as real valued).
struct DataKindFlags {
    int integerValued = 0;
    int continuous = 1;
    bool operator==(const DataKindFlags&) const = default;
};

// Whether the replacement asks string 1010 (are the whole numbers real
// valued?): only when the old data set was integer valued, the new values
// are whole numbers and neither "INT" nor "REAL" decided (kindChange 0).
bool ReplacementAsksWholeNumbers(const DataKindFlags& old, bool newIntegerValued, int kindChange);

// The flags of the replacing data set.  The integer test is the new values'
// own (a division leaves no whole numbers, whatever the old data were); what
// is carried over is the choice between integer and real: "INT" last makes
// the data discrete, "REAL" last makes them real valued, otherwise the answer
// to 1010 decides when it was asked, and real-valued data stay real valued.
// `answerReal` is the answer to 1010 (ignored when it is not asked).
DataKindFlags ReplacementFlags(const DataKindFlags& old, bool newIntegerValued, int kindChange,
                               bool answerReal);

} // namespace kv
