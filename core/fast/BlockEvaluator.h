#pragma once
// The one block loop of the engine's per-value evaluations.  A family's
// distribution function, likelihood or fit over a data set takes its
// logarithms and exponentials through the lane routines (LogMany, ExpMany),
// which want many values in one call; the family writes what happens to one
// block of values (its kernel) and EvaluateBlocks walks the values a block at
// a time, with the block's work arrays on the stack.  A family reaches it
// through its evaluation kit (families/EvaluationKit.h).
//
// A result does not depend on the block size: the lane routines give a value
// the same bits wherever it falls in a call (core/fast/LogMany.h), and a
// kernel adds its sums in the order of the values, carrying them across
// blocks.  The scalar definition of the loop is a block of one value: the
// scalar path (core/fast/FastPath.h) takes it, and the tests hold every
// family's kernel to it, bit for bit (ScopedBlockSizeLimit).

#include <algorithm>

namespace kv {

// Values a block: a block of three work arrays (6 KB) stays in the
// first-level cache, and a lane routine's call costs little against 256
// values.
inline constexpr int kBlockSize = 256;

// Work arrays of one block: Arrays of kBlockSize values each, their contents
// unspecified.  One value's evaluation outside a loop takes one too.
template <int Arrays> struct BlockScratch {
    static_assert(Arrays >= 1, "a kernel without work arrays takes BlockScratch<1>");
    double* operator[](int k) { return arrays[k]; }
    double arrays[Arrays][kBlockSize];
};

// The block size EvaluateBlocks takes: kBlockSize, or less under a
// ScopedBlockSizeLimit; 1 on the scalar path.
int BlockSize();

// Calls kernel(first, count, scratch) for the blocks of [0, n) in order of
// the values: first = 0, BlockSize(), 2 BlockSize() ..., count the block's
// values (at most kBlockSize), scratch the block's BlockScratch<Arrays>
// (the same one for every block).  Nothing for n <= 0.  Always inlined: the
// loop is then the caller's own, with its sums in registers, as a loop
// written out in the caller would have them.
template <int Arrays, class Kernel>
[[gnu::always_inline]] inline void EvaluateBlocks(int n, Kernel&& kernel) {
    BlockScratch<Arrays> scratch;
    const int size = BlockSize();
    for (int first = 0; first < n; first += size)
        kernel(first, std::min(size, n - first), scratch);
}

// Holds the block size at `size` (1 to kBlockSize) while it lives, for the
// whole process: for the tests that hold a kernel's results to those of
// blocks of one value.  Not to be nested across threads.
class ScopedBlockSizeLimit {
public:
    explicit ScopedBlockSizeLimit(int size);
    ~ScopedBlockSizeLimit();
    ScopedBlockSizeLimit(const ScopedBlockSizeLimit&) = delete;
    ScopedBlockSizeLimit& operator=(const ScopedBlockSizeLimit&) = delete;

private:
    int saved_;
};

} // namespace kv
