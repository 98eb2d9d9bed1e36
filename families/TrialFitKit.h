#pragma once
// What the location search's trial fits of several families share: a fit at a
// given location that measures its own A², from F it formed on the way (work
// the fit left over the data set, taken at the fitted parameters) or else
// from the model's DistributionAtSample.

#include <array>
#include <cstddef>
#include <vector>

#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelCodes.h"
#include "core/Sample.h"

namespace kv {

// Per-value work a fit left over the data set (its logarithms or powers),
// kept per thread with the data and the parameters it was taken at, for the
// A² the same EstimateGivenLocation call then forms.  Each family keeps its
// own (a thread_local instance).
struct KeptFitValues {
    using Key = std::array<double, 3>;

    std::vector<double> values;
    const double* data = nullptr; // the data set's values; null when nothing is kept
    int count = 0;
    Key at{};
    double extra = 0.0; // a number the family keeps with the values

    // Room for n values, whatever was kept forgotten.
    double* Prepare(int n) {
        data = nullptr;
        if (values.size() < static_cast<std::size_t>(n)) values.resize(static_cast<std::size_t>(n));
        return values.data();
    }
    // The values now hold the fit over sample at parameters.
    void Keep(const uCSample& sample, const Key& parameters, double extraValue = 0.0) {
        data = sample.m_pValues;
        count = sample.m_nCount;
        at = parameters;
        extra = extraValue;
    }
    void Forget() { data = nullptr; }
    // The values when they were taken over this data set at these parameters
    // (then forgotten: they serve one A²), else null.
    double* Take(const uCSample& sample, const Key& parameters) {
        const bool holds = data != nullptr && data == sample.m_pValues && count == sample.m_nCount &&
                           at == parameters;
        data = nullptr;
        return holds ? values.data() : nullptr;
    }
};

// A buffer of the thread's for F over a data set of n values.
inline double* ThreadDistributionBuffer(int n) {
    thread_local std::vector<double> buffer;
    if (buffer.size() < static_cast<std::size_t>(n)) buffer.resize(static_cast<std::size_t>(n));
    return buffer.data();
}

// Sets the model's A² over the data set from F at every sorted value, formed
// by formF(F) into a buffer of the thread's.
template <class FormF> void SetADStatisticFrom(uCModel& model, const uCSample& sample, FormF&& formF) {
    double* const F = ThreadDistributionBuffer(sample.m_nCount);
    formF(F);
    model.SetADStatistic(AdStatisticFromF(sample, F));
}

// A fit at a location that measures its own A² from the per-value work it
// keeps in kept (the family's record on this thread): what kept held before
// is forgotten, fit() runs, and when it succeeds measure(work) sets the A²,
// work being what the fit kept at the parameters key() gives (null when it
// kept nothing at them).  Returns fit()'s result.
template <class Fit, class Key, class Measure>
int FitMeasuringAD(KeptFitValues& kept, const uCSample& sample, Fit&& fit, Key&& key, Measure&& measure) {
    kept.Forget();
    const int r = fit();
    if (r != FitResult::Fitted) return r;
    measure(kept.Take(sample, key()));
    return r;
}

} // namespace kv
