#pragma once
// What the tests of report builders share: small data sets and the texts of
// a table row.

#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/ReportTable.h"
#include "tests/support/SpecifiedModels.h"

namespace kv::reporttest {

// A data set of the values with a name; continuous 0 or 1 overrides what
// the values suggest (-1 keeps it).
inline uCSample MakeSample(std::vector<double> v, const char* name, int continuous = -1) {
    uCSample s(v.data(), int(v.size()));
    s.m_strName = name;
    if (continuous >= 0) s.m_bContinuous = continuous;
    return s;
}

// A model of the family code with every parameter known (stored form) and
// its list number.
inline std::unique_ptr<uCModel> KnownModel(int code, const std::vector<double>& values, int number = 1) {
    return testmodels::SpecifiedModel(code, values, number);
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
