#pragma once
// What the location search's trial fits of several families share: a fit at a
// given location that measures its own A², from F it formed on the way (work
// the fit left, taken at the fitted parameters) or else from the model's
// DistributionAtSample.

#include <vector>

#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/Sample.h"

namespace kv {

// Sets the model's A² over the data set from F at every sorted value: F when
// given (n values), otherwise DistributionAtSample into a buffer of the
// thread's.
inline void SetADStatisticFromF(uCModel& model, const uCSample& sample, const double* F) {
    if (F == nullptr) {
        thread_local std::vector<double> buffer;
        const auto n = static_cast<std::size_t>(sample.m_nCount);
        if (buffer.size() < n) buffer.resize(n);
        model.DistributionAtSample(sample, buffer.data(), 0);
        F = buffer.data();
    }
    model.SetADStatistic(AdStatisticFromF(sample, F));
}

} // namespace kv
