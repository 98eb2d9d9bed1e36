#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/fast/DfMeasureLanes.h"

using namespace kv;

namespace {

// Equal bits, or NaN on both sides.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

void ExpectSameSums(const DfMeasureSums& lanes, const DfMeasureSums& plain, const std::string& where) {
    for (int j = 0; j < 4; ++j) {
        EXPECT_TRUE(SameBits(lanes.largest[j], plain.largest[j])) << where << " largest " << j;
        EXPECT_TRUE(SameBits(lanes.mostNegative[j], plain.mostNegative[j]))
            << where << " most negative " << j;
        EXPECT_TRUE(SameBits(lanes.relative[j], plain.relative[j])) << where << " relative " << j;
        EXPECT_TRUE(SameBits(lanes.area[j], plain.area[j])) << where << " area " << j;
        EXPECT_TRUE(SameBits(lanes.pp[j], plain.pp[j])) << where << " P-P " << j;
    }
    for (auto [a, b] : {std::pair{lanes.x, plain.x}, std::pair{lanes.d, plain.d}, std::pair{lanes.u, plain.u},
                        std::pair{lanes.w, plain.w}})
        EXPECT_TRUE(SameBits(a, b)) << where << " last point";
    EXPECT_EQ(lanes.count, plain.count) << where;
}

} // namespace

// The lanes give the scalar definition's bits: every length of the last
// group of four, blocks that start off a multiple of four, differences that
// change sign, equal neighbouring positions (a P-P step that adds nothing),
// a difference of exactly 0 and a NaN F.
TEST(DfMeasureLanes, GiveTheScalarDefinitionsBits) {
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 255, 256, 257, 1030}) {
        const auto size = static_cast<std::size_t>(n);
        std::vector<double> half(size), fm(size), xs(size);
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            half[k] = (i % 11 == 5 && i > 0) ? half[k - 1] : i + 0.5;
            fm[k] = std::clamp(half[k] / n + 0.02 * std::sin(0.9 * i), 0.0, 1.0);
            xs[k] = 0.25 * i + (i % 7 == 3 ? 0.0 : 0.01 * i * i);
        }
        if (n > 6) fm[6] = half[6] / n;
        for (bool withNaN : {false, true}) {
            // One NaN inside the run and one among the last of its lane.
            if (withNaN && n > 9) fm[9] = fm[size - 3] = std::numeric_limits<double>::quiet_NaN();
            for (bool withPP : {true, false})
                for (int block : {1, 3, 5, 256, n}) {
                    DfMeasureSums lanes, plain;
                    for (int i0 = 0; i0 < n; i0 += block) {
                        const int m = std::min(block, n - i0);
                        DfMeasuresMany(half.data() + i0, fm.data() + i0, xs.data() + i0, m, n, 0.001, 0.997,
                                       withPP, lanes);
                        DfMeasuresManyScalar(half.data() + i0, fm.data() + i0, xs.data() + i0, m, n, 0.001,
                                             0.997, withPP, plain);
                    }
                    ExpectSameSums(lanes, plain,
                                   "n = " + std::to_string(n) + ", block " + std::to_string(block) +
                                       (withPP ? ", P-P" : "") + (withNaN ? ", NaN" : ""));
                }
        }
    }
}
