#pragma once
// A work array of the calling thread that keeps its memory from call to call.
// A fresh array of a data set's size on every fit costs its clearing and, at
// 100,000 values, the page faults of memory the allocator hands back to the
// system each time: a quarter of a Normal-precision automated fitting.
// One per call site (a function-local thread_local), so the routine that
// owns it must not be re-entered on the same thread while it uses the array.
// Growing it neither clears nor copies: its contents are unspecified, and
// pages the routine never writes are never faulted in.  (A routine that needs
// its array only while it runs takes a WorkBuffer instead: then the thread
// keeps no copy for every such routine.)

#include <cstddef>
#include <memory>

namespace kv {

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

} // namespace kv
