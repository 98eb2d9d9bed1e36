#pragma once
// What the tests of report builders share: small data sets and the texts of
// a table row.

#include <string>
#include <vector>

#include "core/Sample.h"
#include "platform/ReportTable.h"

namespace kv::reporttest {

// A data set of the values with a name; continuous 0 or 1 overrides what
// the values suggest (-1 keeps it).
inline uCSample MakeSample(std::vector<double> v, const char* name, int continuous = -1) {
    uCSample s(v.data(), int(v.size()));
    s.m_strName = name;
    if (continuous >= 0) s.m_bContinuous = continuous;
    return s;
}

inline std::vector<double> OneToTen() {
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

using Cells = std::vector<std::string>;

// The texts of a row: column 1 up to `cols`.
inline Cells Row(const ReportTable& t, int row, int cols = 4) {
    Cells out;
    for (int c = 1; c <= cols; ++c)
        out.push_back(t.Text(row, c));
    return out;
}

} // namespace kv::reporttest
