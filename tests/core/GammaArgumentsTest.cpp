// The arguments of the gamma-type families' distribution over a data set:
// their values at hand-checked points, and the lanes against the scalar
// definitions bit for bit (every length of the last vector, the ends, NaN and
// infinities, in place).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/EngineContext.h"
#include "core/fast/FastPath.h"
#include "core/fast/GammaArguments.h"

using namespace kv;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

EngineSettings LaneSettings() {
    EngineSettings s;
    s.threads = 1;
    return s;
}

TEST(GammaArguments, ValuesAtCheckedPoints) {
    const ScopedEngineSettings settings(LaneSettings());
    // (x - 1)/2 below the limit 10; at or above it (21), or NaN, infinite.
    const std::vector<double> x = {7.0, 1.0, 1.5, 21.0, 25.0, std::nan(""), kInf, 20.5};
    const std::vector<double> scaled = {3.0, 0.0, 0.25, kInf, kInf, kInf, kInf, 9.75};
    // 2/(x - 1) above the floor 0.5; at or below it (1.5), or NaN, infinite.
    const std::vector<double> reciprocal = {2.0 / 6.0, kInf, kInf, 0.1, 2.0 / 24.0, kInf, 0.0, 2.0 / 19.5};
    std::vector<double> out(x.size());
    ScaledDistancesMany(x.data(), static_cast<int>(x.size()), 1.0, 2.0, 10.0, out.data());
    EXPECT_EQ(out, scaled);
    ReciprocalDistancesMany(x.data(), static_cast<int>(x.size()), 1.0, 2.0, 0.5, out.data());
    EXPECT_EQ(out, reciprocal);
}

// Each routine in lanes and its scalar definition, with the bounds
// (limit or floor) it is tried at.
struct Routine {
    const char* name;
    void (*many)(const double[], int, double, double, double, double[]);
    void (*scalar)(const double[], int, double, double, double, double[]);
    double bounds[2];
};
const Routine kRoutines[] = {
    {"scaled", &ScaledDistancesMany, &ScaledDistancesScalar, {1e99, 5.0}},
    {"reciprocal", &ReciprocalDistancesMany, &ReciprocalDistancesScalar, {1e-99, 2.0}},
};

TEST(GammaArguments, LanesGiveTheScalarDefinitionsBits) {
    if (ScalarPathFromEnvironment()) GTEST_SKIP() << "KV_SCALAR forces the scalar path";
    const ScopedEngineSettings settings(LaneSettings());
    // Values with awkward quotients, ends of the double range, and the
    // values the tests send elsewhere, at every position of a vector.
    std::vector<double> pool;
    for (int i = 0; i < 40; ++i)
        pool.push_back(0.1 * i * i - 3.7 + 1e-9 * i);
    pool.push_back(std::nan(""));
    pool.push_back(kInf);
    pool.push_back(-kInf);
    pool.push_back(1e300);
    pool.push_back(-1e300);
    pool.push_back(0.3);
    for (int n : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 23, 24, 25, 46}) {
        for (int offset : {0, 3}) {
            std::vector<double> x(pool.begin() + offset, pool.begin() + offset + n);
            for (const Routine& r : kRoutines)
                for (double bound : r.bounds) {
                    std::vector<double> many(x.size()), scalar(x.size());
                    r.many(x.data(), n, 0.3, 1.7, bound, many.data());
                    r.scalar(x.data(), n, 0.3, 1.7, bound, scalar.data());
                    EXPECT_EQ(many, scalar) << r.name << ", n = " << n << ", offset = " << offset;
                    std::vector<double> inPlace = x;
                    r.many(inPlace.data(), n, 0.3, 1.7, bound, inPlace.data());
                    EXPECT_EQ(inPlace, scalar) << r.name << " in place, n = " << n;
                }
        }
    }
}

} // namespace
