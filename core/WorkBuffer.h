#pragma once
// Work memory of one call: n elements left uninitialised (a routine that
// writes them before it reads them pays no clearing), returned to the
// allocator when the call ends.  The allocator keeps the memory freed (see
// core/fast/AllocatorPolicy.h), so the next call on the thread, of this routine
// or any other, takes the same pages again without faulting them in; and a
// thread holds what its calls hold at one time rather than a copy for every
// routine that ever ran on it, as buffers kept per call site and thread do.

#include <cstddef>
#include <memory>

namespace kv {

// Makes room for about bytes of work memory with the calling thread's
// allocator, its pages faulted in together: on a virtual machine a first
// write to a page costs tens of microseconds when the pages are taken one at
// a time as they are written, and one or two when a range is faulted in at
// once.  Done per thread for the largest size asked (the memory stays with
// the allocator), so that a thread's first run at a data set's size pays
// little and later ones nothing.  Where the system cannot fault in a range
// at once, nothing is done (the pages then come in as they are written) and
// the result is false.
bool PrepareWorkMemory(std::size_t bytes);

template <class T> class WorkBuffer {
public:
    explicit WorkBuffer(std::size_t n) : values_(std::make_unique_for_overwrite<T[]>(n)) {}

    T* data() { return values_.get(); }
    const T* data() const { return values_.get(); }
    T& operator[](std::size_t i) { return values_[i]; }
    const T& operator[](std::size_t i) const { return values_[i]; }

private:
    std::unique_ptr<T[]> values_;
};

} // namespace kv
