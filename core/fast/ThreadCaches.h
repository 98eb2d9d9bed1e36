#pragma once
// What the engine keeps per thread, in one place: the values a fit keeps for
// the A² that follows it, the caches of the numerical routines.  The
// automated fitting and the searches run their pieces on the engine's
// threads (core/fast/OrderedTasks.h).  Work memory a routine needs only
// while it runs is no record here but a WorkBuffer of the call
// (core/WorkBuffer.h): a thread then holds what its calls hold at one time,
// not a copy for every routine that ever ran on it.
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

#include "core/Sample.h"

namespace kv {

// The calling thread's T for Tag, value-initialised on the thread's first
// call.  The one per-thread variable of the engine's code.
template <class Tag, class T = Tag> T& PerThread() {
    thread_local T value{};
    return value;
}

// Per-value work a fit leaves over the data set (its logarithms or powers)
// for the A² the same fit then forms, with the data and the parameters it
// was taken at.  Each family's evaluation kit (families/EvaluationKit.h) owns
// one record per thread (KitKeptFitValues of its kernel).  Values are kept
// only while a fit that measures its A² from them is under way on the thread
// (between Begin and End, which the kit's MeasuredFit calls): when the
// outermost such fit ends their memory goes back to the allocator, so that a
// thread holds none of it between fits.  (The allocator keeps freed memory,
// core/fast/AllocatorPolicy.h: the next fit takes the same pages again.)
struct KeptFitValues {
    using Key = std::array<double, 3>;

    const double* data = nullptr; // the data set's values; null when nothing is kept
    int count = 0;
    Key at{};
    double extra = 0.0; // a number the family keeps with the values

    // A fit that measures its A² from what it keeps begins and ends on this
    // thread; whatever was kept before is forgotten.
    void Begin() {
        data = nullptr;
        ++measuring_;
    }
    void End() {
        data = nullptr;
        if (measuring_ > 0 && --measuring_ == 0) {
            values_.reset();
            size_ = 0;
        }
    }

    // Room for n values to keep (their contents unspecified), whatever was
    // kept forgotten; null outside a measuring fit, where nothing is kept and
    // the caller works in memory of its own.
    double* Prepare(std::size_t n) {
        data = nullptr;
        if (measuring_ == 0) return nullptr;
        if (size_ < n) {
            values_.reset();
            values_ = std::make_unique_for_overwrite<double[]>(n);
            size_ = n;
        }
        return values_.get();
    }
    double* Prepare(int n) { return Prepare(static_cast<std::size_t>(n > 0 ? n : 0)); }
    // The values Prepare gave now hold the fit over sample at parameters
    // (nothing is kept outside a measuring fit).
    void Keep(const uCSample& sample, const Key& parameters, double extraValue = 0.0) {
        if (measuring_ == 0) return;
        data = sample.m_pValues;
        count = sample.m_nCount;
        at = parameters;
        extra = extraValue;
    }
    void Forget() { data = nullptr; }
    // The values when they were taken over this data set at these parameters
    // (then forgotten: they serve one A²), else null.
    double* Take(const uCSample& sample, const Key& parameters) {
        const bool holds =
            data != nullptr && data == sample.m_pValues && count == sample.m_nCount && at == parameters;
        data = nullptr;
        return holds ? values_.get() : nullptr;
    }

private:
    std::unique_ptr<double[]> values_;
    std::size_t size_ = 0;
    int measuring_ = 0;
};

// The calling thread's KeptFitValues of the evaluation kit of Kernel (a
// family's kernel type): what a family keeps per thread, and all it keeps.
// Its one caller is the kit (families/EvaluationKit.h); a family declares no
// record of its own.
template <class Kernel> KeptFitValues& KitKeptFitValues() {
    return PerThread<Kernel, KeptFitValues>();
}

} // namespace kv
