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

double* GetScratchArrayA() {
    return s_scratch.a;
}
double* GetScratchArrayB() {
    return s_scratch.b;
}

constinit double* const g_scratchArrayA = s_scratch.a;
constinit double* const g_scratchArrayB = s_scratch.b;

} // namespace kv
