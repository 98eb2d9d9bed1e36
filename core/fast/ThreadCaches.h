#pragma once
// What the engine keeps per thread, in one place: the work arrays, the values
// a fit keeps for the A² that follows it, the caches of the numerical
// routines.  The automated fitting and the searches run their pieces on the
// engine's threads (core/fast/OrderedTasks.h), and each thread then reuses
// its own memory from call to call: a fresh array of a data set's size on
// every fit costs its clearing and, at 100,000 values, the page faults of
// memory the allocator hands back to the system each time.
//
// Every record is one per thread and per tag: the tag is a type of the
// caller's own (in an unnamed namespace, so no other file can name it), and
// the record lives from its thread's first use until the thread ends.  The
// routine that owns a record must not be re-entered on the same thread while
// it uses it (a trial fit inside a trial fit takes its own, as
// core/LocationSearch.cpp does).

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/Sample.h"

namespace kv {

// The calling thread's T for Tag, value-initialised on the thread's first
// call.  The one per-thread variable of the engine's code.
template <class Tag, class T = Tag> T& PerThread() {
    thread_local T value{};
    return value;
}

// A work array that keeps its memory from call to call.  Growing it neither
// clears nor copies: its contents are unspecified, and pages the routine
// never writes are never faulted in.  (A routine that needs its array only
// while it runs takes a WorkBuffer instead: then the thread keeps no copy for
// every such routine.)
class ThreadWorkArray {
public:
    // At least n doubles (their contents unspecified).
    double* Reserve(std::size_t n) {
        if (size_ < n) {
            values_.reset();
            values_ = std::make_unique_for_overwrite<double[]>(n);
            size_ = n;
        }
        return values_.get();
    }

private:
    std::unique_ptr<double[]> values_;
    std::size_t size_ = 0;
};

// The calling thread's work array for Tag, at least n doubles (contents
// unspecified).
template <class Tag> double* ThreadArray(std::size_t n) {
    return PerThread<Tag, ThreadWorkArray>().Reserve(n);
}
template <class Tag> double* ThreadArray(int n) {
    return ThreadArray<Tag>(static_cast<std::size_t>(n > 0 ? n : 0));
}

// Per-value work a fit left over the data set (its logarithms or powers),
// kept per thread with the data and the parameters it was taken at, for the
// A² the same fit then forms.  Each family keeps its own
// (PerThread<its tag, KeptFitValues>()).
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

} // namespace kv
