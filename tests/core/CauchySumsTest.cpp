#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fast/CauchySums.h"

using namespace kv;

// The lanes give the scalar definition's bits: every length of the last
// group of four, values at the location (u = 0, outside the t and s sums),
// values beyond sqrt(1e99) and beyond 1e99 scales away (outside the a sum,
// and outside all three), on both sides.
TEST(CauchySums, LanesGiveTheScalarDefinitionsBits) {
    for (int n : {1, 2, 3, 4, 5, 7, 258, 1031}) {
        std::vector<double> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            x[static_cast<std::size_t>(i)] = -40.0 + 83.0 * i / n + 0.37 * (i % 5);
        x[0] = 1.25;
        if (n > 3) x[3] = 1e60;
        if (n > 4) x[4] = -1e60;
        if (n > 6) x[6] = -3e100;
        for (double scale : {0.5, 40.0}) {
            const CauchySumsResult lanes = CauchySums(x.data(), n, 1.25, scale);
            const CauchySumsResult plain = CauchySumsScalar(x.data(), n, 1.25, scale);
            const std::string where = "n = " + std::to_string(n) + ", scale = " + std::to_string(scale);
            EXPECT_EQ(lanes.a, plain.a) << where;
            EXPECT_EQ(lanes.t, plain.t) << where;
            EXPECT_EQ(lanes.s, plain.s) << where;
        }
    }
}
