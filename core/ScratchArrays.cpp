#include "core/ScratchArrays.h"

#include <algorithm>
#include <limits>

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

ScopedThreadScratchArrays::ScopedThreadScratchArrays() : own_(new ScratchArrays), previous_(t_threadScratch) {
    t_threadScratch = own_;
}

ScopedThreadScratchArrays::~ScopedThreadScratchArrays() {
    t_threadScratch = previous_;
    delete own_;
}

constinit double* const g_scratchArrayA = s_scratch.a;
constinit double* const g_scratchArrayB = s_scratch.b;

} // namespace kv
