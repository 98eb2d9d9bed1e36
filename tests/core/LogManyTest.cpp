#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/fast/LogMany.h"

using namespace kv;

namespace {

// The distance in units of the last place of the reference.
double UlpsApart(double value, double reference) {
    const double ulp =
        std::nextafter(std::fabs(reference), std::numeric_limits<double>::infinity()) - std::fabs(reference);
    return std::fabs(value - reference) / ulp;
}

} // namespace

// Every count from 0 to 9 (whole groups of four and the rest), in place and
// into another array, over values from 1e-99 to 1e99 and next to 1, where the
// logarithm is small.
TEST(LogMany, AgreesWithTheScalarLogarithmToAnUlpOrTwo) {
    const std::vector<double> values = {1e-99,    2.5e-50, 1e-16,       0.001,     0.3, 0.5,
                                        0.999999, 1.0,     1.0 + 1e-12, 1.0000001, 1.5, 2.0,
                                        7.25,     1e10,    3e77,        1e99,      0.1, 0.9};
    for (int n = 0; n <= 9; ++n)
        for (std::size_t start = 0; start + static_cast<std::size_t>(n) <= values.size(); start += 3) {
            const double* in = values.data() + start;
            std::vector<double> out(static_cast<std::size_t>(n) + 1, -7.0);
            std::vector<double> inPlace(in, in + n);
            LogMany(in, out.data(), n);
            LogMany(inPlace.data(), inPlace.data(), n);
            for (int i = 0; i < n; ++i) {
                const double expected = std::log(in[i]);
                if (expected == 0.0) {
                    EXPECT_EQ(out[static_cast<std::size_t>(i)], 0.0);
                } else {
                    EXPECT_LE(UlpsApart(out[static_cast<std::size_t>(i)], expected), 2.0) << in[i];
                }
                EXPECT_EQ(inPlace[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i)]);
            }
            EXPECT_EQ(out[static_cast<std::size_t>(n)], -7.0) << "wrote past n = " << n;
        }
}

// The portable form is std::log to the bit, also over runs of tied values and
// in place.
TEST(LogMany, TheScalarFormIsTheStandardLogarithm) {
    std::vector<double> values = {0.25, 0.25, 0.25, 0.5, 1e-99, 1e-99, 0.75, 0.75, 1.0, 3.0, 0.25};
    std::vector<double> out(values.size());
    LogManyScalar(values.data(), out.data(), static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(out[i], std::log(values[i])) << i;
    LogManyScalar(values.data(), values.data(), static_cast<int>(values.size()));
    EXPECT_EQ(values, out);
}

// Distances below the normal doubles (the Log-Logistic fit hands its
// distances from the location to LogMany as they are): the subnormals keep
// every digit of their logarithm on each lane width, within 2 ulps of
// std::log (glibc's vector routines take such lanes to the scalar one: the
// same bits on this machine), from the smallest to the largest subnormal.
TEST(LogMany, TrueDigitsOfSubnormalArguments) {
    std::vector<double> values;
    // Steps of 1.37, at least one subnormal (the smallest ones round back).
    for (double v = std::numeric_limits<double>::denorm_min(); v < std::numeric_limits<double>::min();
         v = std::max(v * 1.37, std::nextafter(v, 1.0)))
        values.push_back(v);
    values.push_back(std::nextafter(std::numeric_limits<double>::min(), 0.0));
    for (int lanes : {8, 4, 1}) {
        const ScopedManyLanesLimit limit(lanes);
        std::vector<double> out(values.size());
        LogMany(values.data(), out.data(), static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_LE(UlpsApart(out[i], std::log(values[i])), 2.0)
                << values[i] << " on " << lanes << " lanes";
    }
}

// Every count from 0 to 9, in place and into another array; the exponential
// within a few ulp inside the range, and what std::exp gives at overflow,
// underflow (subnormal and zero), infinities and NaN.
TEST(ExpMany, AgreesWithTheScalarExponential) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> values = {-700.0, -227.9, -30.5, -1.0,  -1e-10, 0.0,  1e-12, 0.5,   2.0,
                                        10.25,  88.0,   227.9, 700.0, 1.0,    -0.3, 3.7,   -12.0, 45.0};
    for (int n = 0; n <= 9; ++n)
        for (std::size_t start = 0; start + static_cast<std::size_t>(n) <= values.size(); start += 3) {
            const double* in = values.data() + start;
            std::vector<double> out(static_cast<std::size_t>(n) + 1, -7.0);
            std::vector<double> inPlace(in, in + n);
            ExpMany(in, out.data(), n);
            ExpMany(inPlace.data(), inPlace.data(), n);
            for (int i = 0; i < n; ++i) {
                EXPECT_LE(UlpsApart(out[static_cast<std::size_t>(i)], std::exp(in[i])), 4.0) << in[i];
                EXPECT_EQ(inPlace[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i)]);
            }
            EXPECT_EQ(out[static_cast<std::size_t>(n)], -7.0) << "wrote past n = " << n;
        }
    const std::vector<double> edges = {709.79, 1000.0, inf, -745.2, -1000.0, -inf, -745.1, -740.0, 0.0};
    std::vector<double> out(edges.size());
    ExpMany(edges.data(), out.data(), static_cast<int>(edges.size()));
    for (std::size_t i = 0; i < edges.size(); ++i)
        EXPECT_EQ(out[i], std::exp(edges[i])) << edges[i];
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double withNan[5] = {1.0, nan, 2.0, -nan, 3.0};
    double nanOut[5];
    ExpMany(withNan, nanOut, 5);
    EXPECT_TRUE(std::isnan(nanOut[1]) && std::isnan(nanOut[3]));
    EXPECT_LE(UlpsApart(nanOut[4], std::exp(3.0)), 4.0);
}
