// The block loop of the per-value evaluations: which blocks a kernel sees,
// under the full block size and under a limit.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/EngineContext.h"
#include "core/fast/BlockEvaluator.h"
#include "core/fast/FastPath.h"

using namespace kv;

namespace {

// The (first, count) pairs EvaluateBlocks hands its kernel for n values.
std::vector<std::pair<int, int>> BlocksOf(int n) {
    std::vector<std::pair<int, int>> seen;
    EvaluateBlocks<1>(n, [&](int first, int count, BlockScratch<1>& scratch) {
        // The block's work array takes every value of the block.
        for (int k = 0; k < count; ++k)
            scratch[0][k] = first + k;
        seen.emplace_back(first, count);
    });
    return seen;
}

using Blocks = std::vector<std::pair<int, int>>;

} // namespace

TEST(BlockEvaluator, KernelSeesTheBlocksInOrderOfTheValues) {
    if (ScalarPathFromEnvironment()) GTEST_SKIP() << "KV_SCALAR forces the scalar path";
    const struct {
        int n;
        Blocks blocks;
    } cases[] = {
        {-3, {}},
        {0, {}},
        {1, {{0, 1}}},
        {255, {{0, 255}}},
        {256, {{0, 256}}},
        {257, {{0, 256}, {256, 1}}},
        {700, {{0, 256}, {256, 256}, {512, 188}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlocksOf(c.n), c.blocks) << c.n;
}

TEST(BlockEvaluator, ALimitShortensTheBlocksWhileItLives) {
    if (ScalarPathFromEnvironment()) GTEST_SKIP() << "KV_SCALAR forces the scalar path";
    {
        ScopedBlockSizeLimit limit(3);
        EXPECT_EQ(BlockSize(), 3);
        EXPECT_EQ(BlocksOf(7), (Blocks{{0, 3}, {3, 3}, {6, 1}}));
        {
            // Out of range: at least one value a block, at most kBlockSize.
            ScopedBlockSizeLimit none(0);
            EXPECT_EQ(BlocksOf(2), (Blocks{{0, 1}, {1, 1}}));
            ScopedBlockSizeLimit wide(100000);
            EXPECT_EQ(BlockSize(), kBlockSize);
        }
        EXPECT_EQ(BlockSize(), 3);
    }
    EXPECT_EQ(BlockSize(), kBlockSize);
}

// The scalar setting takes the loop's scalar definition: a value at a time.
TEST(BlockEvaluator, TheScalarSettingTakesOneValueABlock) {
    EngineSettings settings = GetEngineSettings();
    settings.scalarPath = true;
    ScopedEngineSettings scalar(settings);
    EXPECT_EQ(BlockSize(), 1);
    EXPECT_EQ(BlocksOf(3), (Blocks{{0, 1}, {1, 1}, {2, 1}}));
}
