#include "core/fast/BlockEvaluator.h"

#include <atomic>

namespace kv {

namespace {
std::atomic<int> g_blockSize{kBlockSize};
} // namespace

int BlockSize() {
    return g_blockSize.load(std::memory_order_relaxed);
}

ScopedBlockSizeLimit::ScopedBlockSizeLimit(int size)
    : saved_(g_blockSize.exchange(std::clamp(size, 1, kBlockSize))) {}

ScopedBlockSizeLimit::~ScopedBlockSizeLimit() {
    g_blockSize.store(saved_);
}

} // namespace kv
