// Subsets of a data set: the bound-to-position mapping by value, the three
// selection methods with their output in the order of entry, and the checks
// of Apply (size, no change, a single distinct value).

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "datatools/Subset.h"

using namespace kv;

namespace {

// The data set as the dialog gets it: the values sorted and, for each
// observation in the order of entry, its sorted position (ties keep their
// order of entry, so every position is used once).
struct Data {
    std::vector<double> sorted;
    std::vector<int> positions;
};

Data Make(const std::vector<double>& entered) {
    const size_t n = entered.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entered[a] < entered[b]; });
    Data d;
    d.positions.resize(n);
    for (size_t k = 0; k < n; ++k) {
        d.sorted.push_back(entered[order[k]]);
        d.positions[order[k]] = static_cast<int>(k + 1);
    }
    return d;
}

} // namespace

TEST(Subset, BoundsByValueCoverWholeTieGroups) {
    const std::vector<double> sorted = {1, 2, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    struct Case {
        double x;
        int first, last;
    };
    const Case cases[] = {
        {2, 2, 4}, {2.5, 5, 4}, {0, 1, 0}, {1, 1, 1}, {11, 13, 13}, {12, 14, 13}, {1.5, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FirstPositionAtLeast(sorted, c.x), c.first);
        EXPECT_EQ(LastPositionAtMost(sorted, c.x), c.last);
    }
}

TEST(Subset, Selections) {
    struct Case {
        const char* name;
        std::vector<double> entered;
        SubsetMethod method;
        int first, last;
        SubsetStatus status;
        int size;
        std::vector<double> values;
    };
    const std::vector<double> twelve = {12, 7, 3, 9, 1, 11, 5, 8, 2, 10, 4, 6};
    // 1, 2, 2, 2, 3, ... with the 2s among other values.
    const std::vector<double> ties = {5, 2, 9, 1, 2, 12, 7, 3, 2, 8, 4, 6, 10, 11};
    const Case cases[] = {
        {"unsorted 3 through 12",
         twelve,
         SubsetMethod::UnsortedPosition,
         3,
         12,
         SubsetStatus::Ok,
         10,
         {3, 9, 1, 11, 5, 8, 2, 10, 4, 6}},
        {"unsorted 4 through 12",
         twelve,
         SubsetMethod::UnsortedPosition,
         4,
         12,
         SubsetStatus::TooSmall,
         9,
         {}},
        {"whole range", twelve, SubsetMethod::UnsortedPosition, 1, 12, SubsetStatus::NoChange, 12, {}},
        {"sorted 1 through 10 keeps the order of entry",
         twelve,
         SubsetMethod::SortedPosition,
         1,
         10,
         SubsetStatus::Ok,
         10,
         {7, 3, 9, 1, 5, 8, 2, 10, 4, 6}},
        // Positions 2 through 13 by value: 2 .. 11 with all three 2s.
        {"by value 2 through 11",
         ties,
         SubsetMethod::DataValue,
         2,
         13,
         SubsetStatus::Ok,
         12,
         {5, 2, 9, 2, 7, 3, 2, 8, 4, 6, 10, 11}},
        // A bound inside a tie group widens to the whole group.
        {"by value from inside a tie group",
         ties,
         SubsetMethod::DataValue,
         3,
         14,
         SubsetStatus::Ok,
         13,
         {5, 2, 9, 2, 12, 7, 3, 2, 8, 4, 6, 10, 11}},
        {"2 through 2 is too small", ties, SubsetMethod::DataValue, 2, 4, SubsetStatus::TooSmall, 3, {}},
        {"empty range", twelve, SubsetMethod::SortedPosition, 5, 4, SubsetStatus::BadRange, 0, {}},
        {"past n", twelve, SubsetMethod::SortedPosition, 1, 13, SubsetStatus::BadRange, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Data d = Make(c.entered);
        const SubsetResult r = SelectSubset(d.sorted, d.positions, c.method, c.first, c.last);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.values, c.values);
    }
}

// A selection of equal values only is no data set, however many there are.
TEST(Subset, OneDistinctValueIsRefused) {
    std::vector<double> entered(12, 2.0);
    entered.insert(entered.end(), {1, 3, 4, 5});
    const Data d = Make(entered);
    struct Case {
        const char* name;
        SubsetMethod method;
        int first, last;
    };
    const Case cases[] = {
        {"by value 2 through 2", SubsetMethod::DataValue, 2, 13},
        {"sorted positions inside the tie group", SubsetMethod::SortedPosition, 3, 12},
        {"unsorted positions of equal values", SubsetMethod::UnsortedPosition, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SubsetResult r = SelectSubset(d.sorted, d.positions, c.method, c.first, c.last);
        EXPECT_EQ(r.status, SubsetStatus::OneDistinct);
        EXPECT_TRUE(r.values.empty());
    }
    // One other value among them makes it a data set.
    EXPECT_EQ(SelectSubset(d.sorted, d.positions, SubsetMethod::SortedPosition, 1, 12).status,
              SubsetStatus::Ok);
}
