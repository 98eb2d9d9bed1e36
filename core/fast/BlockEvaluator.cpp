#include "core/fast/BlockEvaluator.h"

#include <algorithm>
#include <atomic>

#include "core/fast/FastPath.h"

namespace kv {

namespace {
std::atomic<int> g_blockSize{kBlockSize};
} // namespace

// The scalar path takes the loop's scalar definition, a value at a time.
int BlockSize() {
    return ScalarPathForced() ? 1 : g_blockSize.load(std::memory_order_relaxed);
}

ScopedBlockSizeLimit::ScopedBlockSizeLimit(int size)
    : saved_(g_blockSize.exchange(std::clamp(size, 1, kBlockSize))) {}

ScopedBlockSizeLimit::~ScopedBlockSizeLimit() {
    g_blockSize.store(saved_);
}

} // namespace kv
