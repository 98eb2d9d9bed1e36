#pragma once
// A subset of a data set: a contiguous range chosen by value, by position in
// the order of entry, or by position in the sorted order, given back as the
// selected values in the order of entry.
//
// Ranges count from 1.  By value, a range is a pair of sorted positions that
// always covers whole groups of equal values (a bound x selects from the
// first sorted value at least x, or through the last sorted value at most x),
// so "2 through 2" takes every 2.

#include <span>
#include <vector>

namespace kv {

enum class SubsetMethod : int {
    DataValue = 0,        // "Data Value"
    UnsortedPosition = 1, // "Position in Unsorted Data"
    SortedPosition = 2,   // "Position in Sorted Data"
};

// The 1-based position of the first sorted value that is at least x (n + 1
// when there is none).
int FirstPositionAtLeast(std::span<const double> sorted, double x);
// The 1-based position of the last sorted value that is at most x (0 when
// there is none).
int LastPositionAtMost(std::span<const double> sorted, double x);

enum class SubsetStatus {
    Ok,
    TooSmall,    // fewer than 10 values (the message names the size and 10)
    NoChange,    // the range is the whole data set
    OneDistinct, // every selected value is equal: not a data set
    BadRange,    // a range outside 1 <= first <= last <= n
};

struct SubsetResult {
    SubsetStatus status = SubsetStatus::Ok;
    int size = 0;               // last - first + 1 of the range as taken
    std::vector<double> values; // Ok: the subset in the order of entry
};

// The subset of the n sorted values: `positions` gives for each observation
// in the order of entry its 1-based sorted position (each position once).
// By value the range is widened to whole groups of equal values first.
// The checks are made in this order: range, size below 10, size n, and that
// the selection holds two distinct values.
SubsetResult SelectSubset(std::span<const double> sorted, std::span<const int> positions, SubsetMethod method,
                          int first, int last);

} // namespace kv
