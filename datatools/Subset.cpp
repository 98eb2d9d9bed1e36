/*
 * Selects a 1-based range from a sorted data set and returns it in the order of entry.
 * SelectSubset checks the range, widens a value range through the two position functions, then
 * walks the observations in entry order. Only status Ok comes with values; the other outcomes
 * leave them empty.
 */
#include "datatools/Subset.h"

#include <algorithm>

#include "app/DataValues.h"

namespace kv {

int FirstPositionAtLeast(std::span<const double> sorted, double x) {
    return static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), x) - sorted.begin()) + 1;
}

int LastPositionAtMost(std::span<const double> sorted, double x) {
    // No + 1 here: the number of values at most x is already the position of the last one.
    return static_cast<int>(std::upper_bound(sorted.begin(), sorted.end(), x) - sorted.begin());
}

SubsetResult SelectSubset(std::span<const double> sorted, std::span<const int> positions, SubsetMethod method,
                          int first, int last) {
    SubsetResult r;
    const int n = static_cast<int>(sorted.size());
    if (static_cast<int>(positions.size()) != n || first < 1 || last < first || last > n) {
        r.status = SubsetStatus::BadRange;
        return r;
    }
    // For sorted values 1, 2, 2, 2, 3 the range 3 to 3 becomes 2 to 4.
    if (method == SubsetMethod::DataValue) {
        first = FirstPositionAtLeast(sorted, sorted[static_cast<size_t>(first - 1)]);
        last = LastPositionAtMost(sorted, sorted[static_cast<size_t>(last - 1)]);
    }
    r.size = last - first + 1;
    // Tested after widening, so a short range within a large group of equal values can still pass.
    if (r.size < kDataMinCount) {
        r.status = SubsetStatus::TooSmall;
        return r;
    }
    if (r.size == n) {
        r.status = SubsetStatus::NoChange;
        return r;
    }
    r.values.reserve(static_cast<size_t>(r.size));
    for (int i = 0; i < n; ++i) {
        const int p = positions[static_cast<size_t>(i)];
        // Has to precede the lookup below, which uses p - 1 as an index.
        if (p < 1 || p > n) {
            r.status = SubsetStatus::BadRange;
            r.values.clear();
            return r;
        }
        // In the order of entry: unsorted positions by the observation's own
        // number, the other two by its sorted position.
        const int at = method == SubsetMethod::UnsortedPosition ? i + 1 : p;
        if (at >= first && at <= last) r.values.push_back(sorted[static_cast<size_t>(p - 1)]);
    }
    if (CheckDataValues(r.values).status != DataCheck::Ok) {
        r.status = SubsetStatus::OneDistinct;
        r.values.clear();
    }
    return r;
}

} // namespace kv
