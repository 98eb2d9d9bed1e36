#include "core/ScratchArrays.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace kv {
namespace {
// Static storage: the addresses are fixed before any code runs, so the two
// global pointers below need no start-up order.
constinit ScratchArrays s_scratch;
} // namespace

ScratchArrays& ScratchArrays::Instance() {
    return s_scratch;
}

void ScratchArrays::Poison() {
    std::fill_n(a, kScratchArraySize, std::numeric_limits<double>::quiet_NaN());
    std::fill_n(b, kScratchArraySize, std::numeric_limits<double>::quiet_NaN());
}

// A worker thread's own pair; null on the threads that use the program's.
thread_local ScratchArrays* t_threadScratch = nullptr;

double* GetScratchArrayA() {
    return t_threadScratch ? t_threadScratch->a : s_scratch.a;
}
double* GetScratchArrayB() {
    return t_threadScratch ? t_threadScratch->b : s_scratch.b;
}

namespace {
// Pairs no thread holds, kept for the next worker: each pair is allocated
// (and its 1.6 MB cleared) once per process rather than once per worker and
// run, which on short runs cost more than the work spread over the threads.
// Nothing is kept in the arrays across engine calls, so a reused pair's old
// contents are never read.  At most one pair per thread that ever held one
// at the same time.
struct SparePairs {
    std::mutex mutex;
    std::vector<std::unique_ptr<ScratchArrays>> pairs;
};
SparePairs& Spares() {
    static SparePairs spares;
    return spares;
}

ScratchArrays* TakePair() {
    SparePairs& s = Spares();
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.pairs.empty()) {
            ScratchArrays* p = s.pairs.back().release();
            s.pairs.pop_back();
            return p;
        }
    }
    return new ScratchArrays;
}

void ReturnPair(ScratchArrays* p) {
    std::unique_ptr<ScratchArrays> owned(p);
    SparePairs& s = Spares();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.pairs.push_back(std::move(owned));
}
} // namespace

ScopedThreadScratchArrays::ScopedThreadScratchArrays() : own_(TakePair()), previous_(t_threadScratch) {
    t_threadScratch = own_;
}

ScopedThreadScratchArrays::~ScopedThreadScratchArrays() {
    t_threadScratch = previous_;
    ReturnPair(own_);
}

constinit double* const g_scratchArrayA = s_scratch.a;
constinit double* const g_scratchArrayB = s_scratch.b;

} // namespace kv
