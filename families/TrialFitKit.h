#pragma once
// What the location search's trial fits of several families share: a fit at a
// given location that measures its own A², from F it formed on the way (work
// the fit left over the data set, taken at the fitted parameters) or else
// from the model's DistributionAtSample.

#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelCodes.h"
#include "core/Sample.h"
#include "core/WorkBuffer.h"
#include "core/fast/ThreadCaches.h"

namespace kv {

// Sets the model's A² over the data set from F at every sorted value, formed
// by formF(F) into work memory of the call.
template <class FormF> void SetADStatisticFrom(uCModel& model, const uCSample& sample, FormF&& formF) {
    WorkBuffer<double> F(static_cast<std::size_t>(sample.m_nCount > 0 ? sample.m_nCount : 0));
    formF(F.data());
    model.SetADStatistic(AdStatisticFromF(sample, F.data()));
}

// A fit at a location that measures its own A² from the per-value work it
// keeps in kept (the family's record on this thread, core/fast/ThreadCaches.h):
// what kept held before is forgotten, fit() runs, and when it succeeds measure(work) sets the A²,
// work being what the fit kept at the parameters key() gives (null when it
// kept nothing at them).  The kept values' memory is given back when the fit
// ends.  Returns fit()'s result.
template <class Fit, class Key, class Measure>
int FitMeasuringAD(KeptFitValues& kept, const uCSample& sample, Fit&& fit, Key&& key, Measure&& measure) {
    struct Measuring {
        KeptFitValues& kept;
        explicit Measuring(KeptFitValues& k) : kept(k) { kept.Begin(); }
        ~Measuring() { kept.End(); }
        Measuring(const Measuring&) = delete;
        Measuring& operator=(const Measuring&) = delete;
    } const measuring(kept);
    const int r = fit();
    if (r != FitResult::Fitted) return r;
    measure(kept.Take(sample, key()));
    return r;
}

} // namespace kv
