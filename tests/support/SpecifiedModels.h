#pragma once
// A model of a family with its parameters given instead of fitted, as a test
// sets one up beside a data set.

#include <cstddef>
#include <memory>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"

namespace kv::testmodels {

// values in the family's stored form; number is the model's list number.
inline std::unique_ptr<uCModel> SpecifiedModel(int code, const std::vector<double>& values, int number = 1) {
    auto m = CreateModel(code);
    int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
    double v[kMaxParameters] = {};
    for (size_t i = 0; i < values.size() && i < size_t(kMaxParameters); ++i)
        v[i] = values[i];
    m->SetParameters(st, v);
    m->SetNumber(number);
    return m;
}

// The same with a status for each value (kStatusKnown, kStatusML, ...), as a
// fitted model reports them; the parameters past the values stay unset.
inline std::unique_ptr<uCModel> MakeModel(int code, const std::vector<int>& status,
                                          const std::vector<double>& values, int number = 1) {
    auto m = CreateModel(code);
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    for (size_t i = 0; i < values.size() && i < size_t(kMaxParameters); ++i) {
        v[i] = values[i];
        st[i] = i < status.size() ? status[i] : 0;
    }
    m->SetParameters(st, v);
    m->SetNumber(number);
    return m;
}

} // namespace kv::testmodels
