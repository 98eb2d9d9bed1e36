#pragma once
// A work array of the calling thread that keeps its memory from call to call.
// A fresh array of a data set's size on every fit costs its clearing and, at
// 100,000 values, the page faults of memory the allocator hands back to the
// system each time: a quarter of a Normal-precision automated fitting.
// One per call site (a function-local thread_local), so the routine that
// owns it must not be re-entered on the same thread while it uses the array.

#include <cstddef>
#include <vector>

namespace kv {

class ThreadWorkArray {
public:
    // At least n doubles (their contents unspecified).
    double* Reserve(std::size_t n) {
        if (values_.size() < n) values_.resize(n);
        return values_.data();
    }

private:
    std::vector<double> values_;
};

} // namespace kv
