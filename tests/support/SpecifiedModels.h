#pragma once
// A model of a family as a test sets one up beside a data set: its
// parameters given, or fitted to the data.

#include <cstddef>
#include <memory>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"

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

// A model of the family fitted to the data; null when the family cannot be
// fitted to it.
inline std::unique_ptr<uCModel> FittedModel(int code, const uCSample& data) {
    auto m = CreateModel(code);
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    return m && m->Estimate(data, st, v) == FitResult::Fitted ? std::move(m) : nullptr;
}

} // namespace kv::testmodels
