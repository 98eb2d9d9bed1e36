// The fast paths (vector lanes, the engine's threads) against their scalar
// definitions: the switch that forces the scalar path, the lane routines
// that must give their scalar definition's bits on either path, and
// automated fitting over the real data sets of the end-to-end test on both
// paths, which may differ only within the documented tolerance.
//
// Tolerance.  The two paths differ only in the vector logarithm and
// exponential (a few ulp from std::log / std::exp); threads change no result.
// The incomplete gamma over many values agrees to kSpecialFunctionTolerance
// = 1e-11 relative (measured: 9e-13 at shape 900, where the exponent
// a ln x - x amplifies an ulp of ln x).  Fitted parameters and A², which
// pass through solvers that stop on a relative change of 1e-8, agree to
// kFitTolerance = 1e-8 relative, absolute below 1e-6 (measured on these data
// sets: 2e-13).  The ranked order of the models, their statuses, scores and
// the verdict are the same on both paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/AutoFit.h"
#include "core/DistributionFunctions.h"
#include "core/EngineContext.h"
#include "core/IncompleteBetaForms.h"
#include "core/LargeShapeTails.h"
#include "core/LocationSearch.h"
#include "core/NormalTailForms.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "core/fast/AsinhArguments.h"
#include "core/fast/CpuFeatures.h"
#include "core/fast/DevianceMany.h"
#include "core/fast/DigammaSteps.h"
#include "core/fast/FastPath.h"
#include "core/fast/FitStatisticLanes.h"
#include "core/fast/GammaArguments.h"
#include "core/fast/LogMany.h"
#include "core/fast/LogisticSums.h"
#include "core/fast/OrderedTasks.h"
#include "core/fast/PearsonLogs.h"
#include "core/fast/ReciprocalSums.h"
#include "core/fast/ShiftedLogSum.h"
#include "core/fast/UniformGammaLanes.h"
#include "tests/core/AutoFitEndToEndData.h"
#include "tests/support/AutoFitTestKit.h"

using namespace kv;
using namespace kv::autofittest;
using namespace kv::endtoend;

namespace {

constexpr double kSpecialFunctionTolerance = 1e-11;
constexpr double kFitTolerance = 1e-8;

EngineSettings FastSettings(bool high = false) {
    EngineSettings s;
    s.highPrecision = high;
    s.threads = 4;
    return s;
}

EngineSettings ScalarSettings(bool high = false) {
    EngineSettings s = FastSettings(high);
    s.scalarPath = true;
    return s;
}

// |a - b| within tol relative to the larger, or absolutely below 1e-6 of a
// unit (values near 0).
bool Close(double a, double b, double tol) {
    if (a == b) return true;
    const double scale = std::max({std::fabs(a), std::fabs(b), 1e-6});
    return std::fabs(a - b) <= tol * scale;
}

std::vector<double> Spread(double lo, double hi, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(lo * std::pow(hi / lo, (i + 0.5) / n));
    return v;
}

// The bit patterns of the values (NaN compares equal to the same NaN).
std::vector<std::uint64_t> Bits(const std::vector<double>& v) {
    std::vector<std::uint64_t> b(v.size());
    std::memcpy(b.data(), v.data(), v.size() * sizeof(double));
    return b;
}

} // namespace

// The setting turns off the lanes and the threads: one engine thread, no
// thread to reserve, the processor's vector units not used, and LogMany /
// ExpMany are std::log / std::exp to the bit, whatever the processor has.
TEST(FastPath, TheScalarSettingTurnsOffLanesAndThreads) {
    ScopedEngineSettings scalar(ScalarSettings());
    EXPECT_TRUE(ScalarPathForced());
    EXPECT_EQ(EngineThreadCount(), 1);
    EXPECT_EQ(ReserveEngineThreads(3), 0);
    EXPECT_FALSE(UseAvx2());
    EXPECT_FALSE(UseAvx2AndFma());
    EXPECT_FALSE(UseAvx512f());
    const std::vector<double> x = Spread(1e-80, 1e80, 37);
    std::vector<double> logs(x.size()), exps(x.size());
    LogMany(x.data(), logs.data(), static_cast<int>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(logs[i], std::log(x[i])) << x[i];
    ExpMany(logs.data(), exps.data(), static_cast<int>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(exps[i], std::exp(logs[i])) << logs[i];
}

TEST(FastPath, TheFastSettingUsesTheThreadsAsked) {
    if (ScalarPathFromEnvironment()) GTEST_SKIP() << "KV_SCALAR forces the scalar path";
    ScopedEngineSettings fast(FastSettings());
    EXPECT_FALSE(ScalarPathForced());
    EXPECT_EQ(EngineThreadCount(), 4);
}

// The lane routines give their scalar definitions' bits on either path
// (the one-value routines use the same logarithm and exponential as the
// lanes on each path).
TEST(FastPath, LaneRoutinesGiveTheirScalarDefinitionsBits) {
    for (bool scalarPath : {false, true}) {
        SCOPED_TRACE(scalarPath ? "scalar path" : "fast path");
        ScopedEngineSettings settings(scalarPath ? ScalarSettings() : FastSettings());
        const std::vector<double> x = Spread(1e-3, 3e3, 203);
        for (double a : {0.05, 0.7, 3.5, 41.0, 900.0, 2500.0}) {
            const double lnGa = LogGamma(a), lnA = std::log(a);
            for (bool upper : {false, true}) {
                std::vector<double> many = x, scalar = x;
                IncompleteGammaMany(many.data(), static_cast<int>(many.size()), a, lnGa, lnA, upper);
                IncompleteGammaManyScalar(scalar.data(), static_cast<int>(scalar.size()), a, lnGa, lnA,
                                          upper);
                EXPECT_EQ(many, scalar) << "a = " << a;
            }
        }
        std::vector<double> z;
        for (int i = -400; i <= 400; ++i)
            z.push_back(i * 0.031);
        std::vector<double> many(z.size()), scalar(z.size());
        NormalCdfMany(z.data(), many.data(), static_cast<int>(z.size()));
        NormalCdfManyScalar(z.data(), scalar.data(), static_cast<int>(z.size()));
        EXPECT_EQ(many, scalar);
        const std::vector<double> y = Spread(1e-3, 50.0, 301);
        many.resize(y.size());
        scalar.resize(y.size());
        for (double phi : {0.05, 1.0, 30.0}) {
            InverseGaussianCdfMany(y.data(), many.data(), static_cast<int>(y.size()), phi);
            InverseGaussianCdfManyScalar(y.data(), scalar.data(), static_cast<int>(y.size()), phi);
            EXPECT_EQ(many, scalar) << "phi = " << phi;
        }
        AsinhArgumentsMany(z.data(), 0.3, 1.7, many.data(), 301);
        AsinhArgumentsScalar(z.data(), 0.3, 1.7, scalar.data(), 301);
        EXPECT_EQ(many, scalar);
        // The asinh sums and the normal F of gamma + delta asinh over every
        // length of the last block and of its last group of four, with and
        // without the values kept.
        for (int n : {1, 3, 4, 255, 256, 257, 515, 801}) {
            std::vector<double> v(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                v[static_cast<std::size_t>(i)] = -40.0 + 97.0 * std::sin(0.37 * i) + 0.01 * i;
            std::vector<double> u(v.size()), uScalar(v.size());
            const AsinhSums lanes = AsinhLogSums(v.data(), n, 0.3, 1.7, u.data());
            const AsinhSums plain = AsinhLogSumsScalar(v.data(), n, 0.3, 1.7, uScalar.data());
            const AsinhSums unkept = AsinhLogSums(v.data(), n, 0.3, 1.7, nullptr);
            EXPECT_EQ(Bits(u), Bits(uScalar)) << "n = " << n;
            for (const AsinhSums& s : {plain, unkept}) {
                EXPECT_EQ(lanes.sum, s.sum) << "n = " << n;
                EXPECT_EQ(lanes.squares, s.squares) << "n = " << n;
            }
            std::vector<double> F(v.size()), FScalar(v.size());
            NormalCdfOfAffineMany(u.data(), n, -0.4, 1.3, F.data());
            NormalCdfOfAffineScalar(u.data(), n, -0.4, 1.3, FScalar.data());
            EXPECT_EQ(Bits(F), Bits(FScalar)) << "n = " << n;
            NormalCdfOfAffineMany(u.data(), n, -0.4, 1.3, u.data());
            EXPECT_EQ(Bits(u), Bits(FScalar)) << "in place, n = " << n;
        }
        // Pearson VI's sums of ln Y, ln(1 - Y), ln z and ln(1 + z), with
        // values at and below the location, an infinite z and a NaN (the
        // floored logarithms), z with 1 + z = 1 (ln 1 = 0, whose negation
        // -0 is kept), every length of the last block and of its last group.
        for (int n : {1, 3, 4, 7, 256, 259, 600}) {
            std::vector<double> v(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                v[static_cast<std::size_t>(i)] = 2.0 + std::ldexp(1.0 + 0.31 * (i % 13), (i * 5) % 31 - 15);
            v[0] = 2.0;
            if (n > 2) v[2] = 1.5;
            if (n > 5) v[5] = std::numeric_limits<double>::quiet_NaN();
            if (n > 6) v[6] = 2.0 + 1e-300;
            // (A scale of 1e305 puts z among the subnormals for some values,
            // whose logarithms are taken as they are.)
            for (const auto& [t, b] :
                 {std::pair{2.0, 1.5}, std::pair{1.0, 1e-310}, std::pair{-3.0, 7e4}, std::pair{2.0, 1e305}}) {
                std::vector<double> ys(v.size()), lnY(v.size()), lnC(v.size());
                std::vector<double> yS(v.size()), lnYS(v.size()), lnCS(v.size());
                const PearsonLogSums lanes =
                    PearsonLogSumsMany(v.data(), n, t, b, ys.data(), lnY.data(), lnC.data());
                const PearsonLogSums plain =
                    PearsonLogSumsScalar(v.data(), n, t, b, yS.data(), lnYS.data(), lnCS.data());
                const PearsonLogSums unkept =
                    PearsonLogSumsMany(v.data(), n, t, b, nullptr, nullptr, nullptr);
                SCOPED_TRACE("n = " + std::to_string(n) + ", b = " + std::to_string(b));
                EXPECT_EQ(Bits(ys), Bits(yS));
                EXPECT_EQ(Bits(lnY), Bits(lnYS));
                EXPECT_EQ(Bits(lnC), Bits(lnCS));
                for (const PearsonLogSums& s : {plain, unkept})
                    EXPECT_EQ(Bits({lanes.lnY, lanes.lnOneMinusY, lanes.lnZ, lanes.lnOnePlusZ}),
                              Bits({s.lnY, s.lnOneMinusY, s.lnZ, s.lnOnePlusZ}));
            }
        }
        // A²'s sum and D over ascending F, with ends at 0 and 1 (the floored
        // logarithm) and every length of the last group of four.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 255, 256, 257, 1030}) {
            std::vector<double> F(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                F[static_cast<std::size_t>(i)] = (i + 0.37) / n;
            F.front() = 0.0;
            if (n > 4) F.back() = 1.0;
            EXPECT_EQ(AdLogSum(F.data(), n), AdLogSumScalar(F.data(), n)) << "n = " << n;
            // D, also with F a little off the empirical steps either way.
            for (std::size_t i = 0; i < F.size(); i += 3)
                F[i] = std::min(1.0, F[i] * 1.01 + 1e-4);
            EXPECT_EQ(KsFromF(F.data(), n, n), KsFromFScalar(F.data(), n, n)) << "n = " << n;
        }
        // The incomplete beta's continued fraction, shapes small and large
        // (few and many steps), group lengths that leave lanes empty.
        for (const auto& [a, b] : {std::pair{0.7, 3.5}, std::pair{4.0, 40.0}, std::pair{250.0, 9.0}}) {
            for (int n : {1, 5, 8, 9, 301}) {
                std::vector<double> at(static_cast<std::size_t>(n)), lanes(at.size()), plain(at.size());
                for (int i = 0; i < n; ++i)
                    at[static_cast<std::size_t>(i)] = (i + 0.5) / n * 0.999;
                beta_forms::BetaFractionMany(at.data(), n, a, b, lanes.data());
                beta_forms::BetaFractionManyScalar(at.data(), n, a, b, plain.data());
                EXPECT_EQ(lanes, plain) << "a = " << a << ", b = " << b << ", n = " << n;
            }
        }
        // The incomplete beta's series: a finite series (integer qq), long
        // and short finite parts, the reciprocal table absent, short (the
        // division takes over) and long; x from 0 to far past where the
        // series is used, group lengths that leave lanes empty.
        for (const auto& [pp, qq] : {std::pair{2.5, 3.0}, std::pair{0.05, 0.3}, std::pair{4.3, 99.9},
                                     std::pair{250.0, 9.0}, std::pair{74.0, 99.99}}) {
            std::vector<double> inverse(1024);
            for (std::size_t k = 0; k < inverse.size(); ++k)
                inverse[k] = 1 / (pp + static_cast<double>(k));
            for (long long count : {0LL, 7LL, 1024LL}) {
                const double* table = count > 0 ? inverse.data() : nullptr;
                for (int n : {1, 5, 8, 9, 16, 17, 301}) {
                    std::vector<double> at(static_cast<std::size_t>(n)), lanes(at.size()), plain(at.size());
                    for (int i = 0; i < n; ++i)
                        at[static_cast<std::size_t>(i)] = i * 0.95 / n;
                    beta_forms::BetaSeriesMany(at.data(), n, pp, qq, table, count, lanes.data());
                    beta_forms::BetaSeriesManyScalar(at.data(), n, pp, qq, table, count, plain.data());
                    EXPECT_EQ(lanes, plain)
                        << "pp = " << pp << ", qq = " << qq << ", table " << count << ", n = " << n;
                }
            }
        }
        // The digamma and trigamma differences' upward steps: one block and
        // many, w near 1 and large, top at the last block and above it.
        for (double w : {1.0, 1.37, 250.5, 9.9e6}) {
            for (long long blocks : {1LL, 2LL, 13LL, 600LL}) {
                for (long long extra : {0LL, 5LL}) {
                    const long long top = 8 * blocks - 1 + extra;
                    DigammaStepSums lanes{}, plain{};
                    DigammaSteps(w, top, blocks, &lanes);
                    DigammaStepsScalar(w, top, blocks, &plain);
                    for (int k = 0; k < kDigammaStepLanes; ++k) {
                        SCOPED_TRACE("w = " + std::to_string(w) + ", blocks " + std::to_string(blocks) +
                                     ", top " + std::to_string(top) + ", lane " + std::to_string(k));
                        EXPECT_EQ(lanes.digamma[k], plain.digamma[k]);
                        EXPECT_EQ(lanes.digammaComp[k], plain.digammaComp[k]);
                        EXPECT_EQ(lanes.trigamma[k], plain.trigamma[k]);
                        EXPECT_EQ(lanes.trigammaComp[k], plain.trigammaComp[k]);
                    }
                }
            }
        }
        // The sum of ln(d + b) by products of 16: lanes against the scalar
        // definition at every length around a block of 128 and of 16, and
        // both within the stated accuracy (4e-15 per 16 values) of the sum of
        // the single logarithms.
        for (int n : {1, 15, 16, 17, 127, 128, 129, 300, 1000}) {
            std::vector<double> d(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                d[static_cast<std::size_t>(i)] = std::ldexp(1.0 + 0.37 * (i % 11), (i * 7) % 41 - 20);
            for (double b : {0.0, 3.5}) {
                const double lanes = SumLogShifted(d.data(), n, b),
                             plain = SumLogShiftedScalar(d.data(), n, b);
                EXPECT_EQ(lanes, plain) << "n = " << n << ", b = " << b;
                long double single = 0;
                for (double v : d)
                    single += std::log(static_cast<long double>(v) + b);
                EXPECT_NEAR(plain, static_cast<double>(single),
                            4e-15 * (n / 16 + 1) + 1e-15 * std::fabs(plain))
                    << "n = " << n << ", b = " << b;
            }
        }
        // The logistic equations' sums, with values beyond the exponent's
        // limit on both sides and every length of the last group of four.
        for (int n : {1, 2, 3, 5, 7, 258, 1031}) {
            std::vector<double> v(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                v[static_cast<std::size_t>(i)] = -300.0 + 700.0 * i / n + 0.01 * (i % 7);
            for (double scale : {0.5, 40.0}) {
                const LogisticPair sa = LogisticScaleSums(v.data(), n, 1.25, scale);
                const LogisticPair sb = LogisticScaleSumsScalar(v.data(), n, 1.25, scale);
                EXPECT_EQ(sa.first, sb.first) << "n = " << n << ", scale = " << scale;
                EXPECT_EQ(sa.second, sb.second) << "n = " << n << ", scale = " << scale;
                const LogisticPair la = LogisticLocationSums(v.data(), n, 1.25, scale);
                const LogisticPair lb = LogisticLocationSumsScalar(v.data(), n, 1.25, scale);
                EXPECT_EQ(la.first, lb.first) << "n = " << n << ", scale = " << scale;
                EXPECT_EQ(la.second, lb.second) << "n = " << n << ", scale = " << scale;
            }
        }
    }
}

// Every width of the vector logarithm and exponential (eight lanes, four,
// the scalar definitions; those the processor lacks fall back to the next),
// and the lane routines that form their own logarithms or exponentials take
// the very ones LogMany / ExpMany give at that width.  The eight- and
// four-lane logarithms differ in the last bit in about one value in a
// hundred, and a sum of a few terms keeps such a difference, so over the
// 3,000 short data sets below a lane routine on another width than LogMany's
// changes some sum's bits.
TEST(FastPath, LogarithmsAndExponentialsFollowOneWidth) {
    const bool scalarEnv = ScalarPathFromEnvironment();
    for (int limit : {8, 4, 1}) {
        SCOPED_TRACE("at most " + std::to_string(limit) + " lanes");
        ScopedEngineSettings fast(FastSettings());
        ScopedManyLanesLimit lanes(limit);
        const int expected = scalarEnv                       ? 1
                             : limit == 8 && CpuHasAvx512f() ? 8
                             : limit >= 4 && CpuHasAvx2()    ? 4
                                                             : 1;
        EXPECT_EQ(ManyLanes(), expected);
        // A value alone and among many (every length of the last group of
        // eight, from every start), near 1 and far from it, up to where the
        // exponential overflows.
        std::vector<double> x;
        for (int i = 0; i < 41; ++i)
            x.push_back(i % 2 ? 1.0 + (i - 20) * 3.1e-5 : std::ldexp(1.0 + i / 41.0, 7 * (i - 20)));
        std::vector<double> logs(x.size()), exps(x.size());
        for (std::size_t start = 0; start < 8; ++start)
            for (int n = 1; n <= 17; ++n) {
                LogMany(x.data() + start, logs.data(), n);
                ExpMany(x.data() + start, exps.data(), n);
                for (int i = 0; i < n; ++i) {
                    // Within 2 ulp of std::log and 4 of std::exp (relative
                    // 2.2e-16 an ulp at most) at every width.
                    const double xi = x[start + static_cast<std::size_t>(i)];
                    EXPECT_PRED3(Close, logs[static_cast<std::size_t>(i)], std::log(xi), 4.5e-16);
                    EXPECT_PRED3(Close, exps[static_cast<std::size_t>(i)], std::exp(xi), 9e-16);
                    double one = 0.0;
                    LogMany(&xi, &one, 1);
                    EXPECT_EQ(logs[static_cast<std::size_t>(i)], one) << xi;
                    ExpMany(&xi, &one, 1);
                    EXPECT_EQ(exps[static_cast<std::size_t>(i)], one) << xi;
                }
            }
        // A²'s sum and the logistic equations' sums over many short data
        // sets, where a last-bit change of one term shows in the sum, with
        // every tail of eight and of four, and over one long one.
        for (int n = 8; n <= 17; ++n)
            for (int k = 0; k < 300; ++k) {
                std::vector<double> F(static_cast<std::size_t>(n)), v(F.size());
                for (int i = 0; i < n; ++i) {
                    const double spread = 0.05 + 0.9 * std::fmod((k * n + i) * 0.6180339887498949, 1.0);
                    F[static_cast<std::size_t>(i)] = (i + spread) / n;
                    v[static_cast<std::size_t>(i)] = (i % 2 ? 1.0 : -1.0) * spread * (1 + i % 4);
                }
                EXPECT_EQ(AdLogSum(F.data(), n), AdLogSumScalar(F.data(), n)) << "n = " << n << ", set " << k;
                const double scale = 0.3 + 0.01 * k;
                const LogisticPair sa = LogisticScaleSums(v.data(), n, 0.1, scale);
                const LogisticPair sb = LogisticScaleSumsScalar(v.data(), n, 0.1, scale);
                const LogisticPair la = LogisticLocationSums(v.data(), n, 0.1, scale);
                const LogisticPair lb = LogisticLocationSumsScalar(v.data(), n, 0.1, scale);
                EXPECT_TRUE(sa.first == sb.first && sa.second == sb.second && la.first == lb.first &&
                            la.second == lb.second)
                    << "n = " << n << ", set " << k;
            }
        const int n = 20007;
        std::vector<double> F(static_cast<std::size_t>(n)), v(F.size());
        for (int i = 0; i < n; ++i) {
            const double t = (i + 0.5) / n;
            F[static_cast<std::size_t>(i)] = 0.5 + 0.5 * std::tanh(8.0 * (t - 0.5));
            v[static_cast<std::size_t>(i)] = i % 3 ? -40.0 + 80.0 * t : 1.25 + 1e-4 * (i % 97) - 5e-3;
        }
        v.front() = -1e4;
        v.back() = 1e4;
        EXPECT_EQ(AdLogSum(F.data(), n), AdLogSumScalar(F.data(), n));
        const LogisticPair sa = LogisticScaleSums(v.data(), n, 1.25, 0.5);
        const LogisticPair sb = LogisticScaleSumsScalar(v.data(), n, 1.25, 0.5);
        const LogisticPair la = LogisticLocationSums(v.data(), n, 1.25, 7.0);
        const LogisticPair lb = LogisticLocationSumsScalar(v.data(), n, 1.25, 7.0);
        EXPECT_TRUE(sa.first == sb.first && sa.second == sb.second && la.first == lb.first &&
                    la.second == lb.second);
    }
}

// The normal F over many values in blocks of one kind (all within 1.28, all
// beyond, mixed, one value within among many beyond), with values so far out
// that the tail is formed through its logarithm, infinities and NaN, and
// lengths that end inside a group of lanes.
TEST(FastPath, NormalLanesKeepTheScalarBitsAtTheEdges) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (bool scalarPath : {false, true}) {
        SCOPED_TRACE(scalarPath ? "scalar path" : "fast path");
        ScopedEngineSettings settings(scalarPath ? ScalarSettings() : FastSettings());
        for (int n : {1, 3, 9, 256, 300}) {
            for (const auto& [lo, hi, odd] :
                 {std::tuple{-1.2, 1.2, 0.0}, std::tuple{1.3, 9.0, 0.0}, std::tuple{-40.0, -1.5, 0.0},
                  std::tuple{15.0, 39.0, -25.0}, std::tuple{-3.0, 3.0, nan}, std::tuple{2.0, 30.0, nan},
                  std::tuple{-8.0, -1.3, -inf}, std::tuple{1.3, 8.0, inf}, std::tuple{1.0, 9.0, 0.0},
                  std::tuple{-21.0, -18.5, 0.0}}) {
                std::vector<double> z(static_cast<std::size_t>(n));
                for (int i = 0; i < n; ++i)
                    z[static_cast<std::size_t>(i)] = lo + (hi - lo) * i / std::max(n - 1, 1);
                z[static_cast<std::size_t>(n / 2)] = odd == 0.0 ? z[static_cast<std::size_t>(n / 2)] : odd;
                std::vector<double> many(z.size()), scalar(z.size());
                NormalCdfMany(z.data(), many.data(), n);
                NormalCdfManyScalar(z.data(), scalar.data(), n);
                EXPECT_EQ(Bits(many), Bits(scalar)) << "n = " << n << ", from " << lo << " to " << hi;
            }
        }
    }
}

// Every place where the normal integral changes its steps, on both paths and
// at every width of the lanes and of the exponential (8, 4 and 2 lanes with
// ExpMany's 8, 4 and 1): the ends of the central and the middle
// form and of the exponents (kCentralEnd, kMiddleEnd, kTailEnd), every
// sixteenth up to kTailEnd and every half-sixteenth (where the rounding of a
// to sixteenths, whose exp(-m^2/4) the lanes read from a table, turns), each
// with its neighbours an ulp either side and of either sign, among the body,
// the far tails and the values set apart (-99, NaN, infinities).  The lanes
// over them sorted (blocks of one kind, as the fits pass them), in the order
// built (every block mixed) and in short runs that end inside a group of
// lanes, to the bit what the one-value form gives each (into another array
// and in place); and runs of each form alone.  The inverse
// Gaussian, whose second term takes the same pieces, over a dense sweep.
TEST(FastPath, SoundFitsNormalLanesKeepTheOneValueBitsAtEverySwitch) {
    using namespace normal_tail;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> ends = {kCentralEnd, kMiddleEnd, kTailEnd, 1.28, 8.0, 38.0, 39.0, 99.0, 1e300};
    for (int k = 0; k <= 16 * static_cast<int>(kTailEnd); ++k) {
        ends.push_back(k / 16.0);
        ends.push_back((2 * k + 1) / 32.0);
    }
    std::vector<double> z = {0.0, -0.0, 4.9e-324, -4.9e-324, inf, -inf, nan};
    for (double e : ends)
        for (double v : {std::nextafter(e, 0.0), e, std::nextafter(e, inf)}) {
            z.push_back(v);
            z.push_back(-v);
        }
    std::vector<double> sorted = z;
    sorted.erase(std::remove_if(sorted.begin(), sorted.end(), [](double v) { return std::isnan(v); }),
                 sorted.end());
    std::sort(sorted.begin(), sorted.end());
    // Runs of one kind each, longer than a block: within kCentralEnd, up to
    // kMiddleEnd, beyond.
    std::vector<double> runs;
    for (const auto& [lo, hi] : {std::pair{-kCentralEnd, kCentralEnd}, std::pair{kCentralEnd, kMiddleEnd},
                                 std::pair{-kTailEnd - 3, -kMiddleEnd}})
        for (int i = 1; i <= 600; ++i)
            runs.push_back(lo + (hi - lo) * i / 600);
    const std::vector<double> sweep = Spread(1e-3, 50.0, 2000);
    for (bool scalarPath : {false, true}) {
        ScopedEngineSettings settings(scalarPath ? ScalarSettings() : FastSettings());
        for (int limit : {8, 4, 1}) {
            SCOPED_TRACE(std::string(scalarPath ? "scalar path" : "fast path") + ", at most " +
                         std::to_string(limit) + " lanes");
            ScopedManyLanesLimit lanes(limit);
            for (const std::vector<double>* values : {&z, &sorted, &runs}) {
                std::vector<double> one(values->size()), many(values->size());
                for (std::size_t i = 0; i < values->size(); ++i)
                    one[i] = NormalCdf((*values)[i]);
                NormalCdfMany(values->data(), many.data(), static_cast<int>(values->size()));
                EXPECT_EQ(Bits(many), Bits(one));
                std::vector<double> inPlace = *values;
                NormalCdfMany(inPlace.data(), inPlace.data(), static_cast<int>(inPlace.size()));
                EXPECT_EQ(Bits(inPlace), Bits(one)) << "in place";
                for (std::size_t start = 0; start + 13 <= values->size(); start += 997) {
                    std::vector<double> run(values->begin() + static_cast<std::ptrdiff_t>(start),
                                            values->begin() + static_cast<std::ptrdiff_t>(start + 13));
                    NormalCdfMany(run.data(), run.data(), 13);
                    EXPECT_EQ(Bits(run), Bits(std::vector<double>(
                                             one.begin() + static_cast<std::ptrdiff_t>(start),
                                             one.begin() + static_cast<std::ptrdiff_t>(start + 13))))
                        << "from " << start;
                }
            }
            for (double phi : {0.3, 4.0, 400.0}) {
                std::vector<double> one(sweep.size()), many(sweep.size());
                for (std::size_t i = 0; i < sweep.size(); ++i)
                    one[i] = InverseGaussianCdf(sweep[i], phi);
                InverseGaussianCdfMany(sweep.data(), many.data(), static_cast<int>(sweep.size()), phi);
                EXPECT_EQ(Bits(many), Bits(one)) << "phi = " << phi;
            }
        }
    }
}

// The inverse Gaussian's F over many values at the values its checks set
// apart (NaN, negative, zero, below 1e-99, subnormal, infinite, so large that
// z1 >= 8) among ordinary ones; shapes for which a block needs only the tail
// denominators (phi = 4), only Phi(z2) (phi = 0.002 on y near 1), both, or
// where exp(2 phi) overflows; lengths that end inside a group of lanes and
// inside or at the end of a block; y and out the same array as the families
// pass them; and shapes that are no shape (all 0).  Bit for bit, NaN too.
TEST(FastPath, InverseGaussianLanesKeepTheScalarBitsAtTheEdges) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> odd = {1e-3, nan,  -1.0,  0.0, 1e-100, 1e-99, 4e-320,
                                     inf,  -inf, 1e300, 1.0, 1e9,    0.5};
    for (bool scalarPath : {false, true}) {
        SCOPED_TRACE(scalarPath ? "scalar path" : "fast path");
        ScopedEngineSettings settings(scalarPath ? ScalarSettings() : FastSettings());
        for (int n : {1, 3, 7, 12, 255, 256, 257, 600}) {
            for (const auto& [phi, lo, hi] :
                 {std::tuple{4.0, 1e-3, 50.0}, std::tuple{0.002, 0.6, 1.7}, std::tuple{0.3, 1e-3, 50.0},
                  std::tuple{400.0, 0.2, 3.0}, std::tuple{1e6, 0.9, 1.1}, std::tuple{1e-200, 1e-3, 1e3}}) {
                std::vector<double> y = Spread(lo, hi, n);
                // The odd values spread over the run, more of them in the
                // longer runs (none in the runs of one kind of block; the
                // short runs get only y = 1e-3, a lone value that needs the
                // tail denominator when phi = 0.002).
                if (n != 256)
                    for (int i = 0; i < n; i += 13)
                        y[static_cast<std::size_t>(i)] = odd[static_cast<std::size_t>(i / 13) % odd.size()];
                std::vector<double> scalar(y.size()), many = y;
                InverseGaussianCdfManyScalar(y.data(), scalar.data(), n, phi);
                InverseGaussianCdfMany(many.data(), many.data(), n, phi);
                EXPECT_EQ(Bits(many), Bits(scalar)) << "phi = " << phi << ", n = " << n;
            }
            for (double phi : {0.0, -2.0, nan, inf}) {
                std::vector<double> many = Spread(0.1, 10.0, n);
                InverseGaussianCdfMany(many.data(), many.data(), n, phi);
                EXPECT_EQ(many, std::vector<double>(static_cast<std::size_t>(n), 0.0)) << "phi = " << phi;
            }
        }
    }
}

// The inverse Gaussian's F at sample values as the families standardize
// them ((x - location) / mean; 1 / (scale (x - location)), infinite at or
// below location + smallest): the transform then InverseGaussianCdf, bit for
// bit, on either path, with values below, at and just above the location and
// x and out the same array.
TEST(FastPath, InverseGaussianAtSampleValuesKeepsTheScalarBits) {
    const double location = 2.0, smallest = 0.5; // location + smallest exact
    for (bool scalarPath : {false, true}) {
        SCOPED_TRACE(scalarPath ? "scalar path" : "fast path");
        ScopedEngineSettings settings(scalarPath ? ScalarSettings() : FastSettings());
        for (int n : {1, 5, 263}) {
            std::vector<double> x = Spread(2.01, 90.0, n);
            int at = n / 2;
            for (double odd : {1.5, location, location + smallest, location + 1.5 * smallest})
                x[static_cast<std::size_t>(std::min(at++, n - 1))] = odd;
            x.front() = std::nextafter(location, 3.0);
            for (const auto& [mean, scale, phi] : {std::tuple{3.0, 0.4, 2.5}, std::tuple{0.7, 0.01, 0.01}}) {
                std::vector<double> want(x.size()), many = x;
                for (std::size_t i = 0; i < x.size(); ++i)
                    want[i] = InverseGaussianCdf((x[i] - location) / mean, phi);
                InverseGaussianCdfOfStandardized(many.data(), many.data(), n, location, mean, phi);
                EXPECT_EQ(Bits(many), Bits(want)) << "standardized, n = " << n << ", phi = " << phi;
                for (std::size_t i = 0; i < x.size(); ++i) {
                    const double d = x[i] - location;
                    want[i] = d > smallest ? InverseGaussianCdf(1.0 / (scale * d), phi) : 1.0;
                }
                many = x;
                InverseGaussianCdfOfReciprocal(many.data(), many.data(), n, location, scale, smallest, phi);
                EXPECT_EQ(Bits(many), Bits(want)) << "reciprocal, n = " << n << ", phi = " << phi;
            }
        }
    }
}

// The inverse Gaussian-type fits' sum of reciprocal distances: the scalar
// loop's bits (the same order of adds) on either path, for lengths that end
// inside a group of lanes and beyond a block, with values below, at and above
// the location (floored at 0.3, which keeps every term in the sum).
TEST(FastPath, ReciprocalDistanceSumKeepsTheScalarBits) {
    for (bool scalarPath : {false, true}) {
        SCOPED_TRACE(scalarPath ? "scalar path" : "fast path");
        ScopedEngineSettings settings(scalarPath ? ScalarSettings() : FastSettings());
        for (int n : {1, 3, 8, 13, 256, 263, 1000}) {
            for (double floor : {1e-99, 0.3}) {
                std::vector<double> x = Spread(0.51, 4e3, n);
                if (floor == 0.3) {
                    x[static_cast<std::size_t>(n / 2)] = 0.5;
                    x.front() = 0.25;
                }
                const double lanes = ReciprocalDistanceSum(x.data(), n, 0.5, floor);
                EXPECT_EQ(lanes, ReciprocalDistanceSumScalar(x.data(), n, 0.5, floor))
                    << "n = " << n << ", floor = " << floor;
            }
        }
    }
}

// n values spread over some 200 units about -40, the third (where there is
// one) at 2^520, where the root of v^2 + 1 is |v| itself: the Johnson SU
// likelihood's sums over them.
namespace {
std::vector<double> ProfileTestValues(int n) {
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        x[static_cast<std::size_t>(i)] = -40.0 + 97.0 * std::sin(0.37 * i) + 0.01 * i;
    if (n > 2) x[2] = 0x1p520;
    return x;
}
} // namespace

// The Johnson SU likelihood's sums at (xi, lambda) and their slope in lanes
// give their scalar definition's bits on either path, over every length of
// the last block and of its last group of four and with values whose v
// reaches 2^500 (where ln c takes ln |v|); and the sums agree with the same
// sums in long double (std::asinh, std::log1p) to the rounding of a sum of n
// terms.
TEST(FastPath, SoundFitsJohnsonProfileSumsKeepTheScalarBits) {
    for (bool scalarPath : {false, true}) {
        SCOPED_TRACE(scalarPath ? "scalar path" : "fast path");
        ScopedEngineSettings settings(scalarPath ? ScalarSettings() : FastSettings());
        for (int n : {1, 3, 4, 255, 256, 257, 515, 801}) {
            const std::vector<double> x = ProfileTestValues(n);
            for (const auto& [xi, lambda] :
                 {std::pair{0.3, 1.7}, std::pair{-1e3, 1e-4}, std::pair{2.0, 1e6}}) {
                std::vector<double> y(3 * x.size()), yScalar(3 * x.size());
                const AsinhProfile lanes = AsinhProfileSums(x.data(), n, xi, lambda, y.data());
                const AsinhProfile plain = AsinhProfileSumsScalar(x.data(), n, xi, lambda, yScalar.data());
                SCOPED_TRACE("n = " + std::to_string(n) + ", lambda = " + std::to_string(lambda));
                EXPECT_EQ(Bits(y), Bits(yScalar));
                const double a[] = {lanes.sum,
                                    lanes.logRoots,
                                    lanes.centredSquares,
                                    lanes.centredOverRoot,
                                    lanes.centredTimesSlope,
                                    lanes.slopeOverRoot,
                                    lanes.slopeSquares};
                const double b[] = {plain.sum,
                                    plain.logRoots,
                                    plain.centredSquares,
                                    plain.centredOverRoot,
                                    plain.centredTimesSlope,
                                    plain.slopeOverRoot,
                                    plain.slopeSquares};
                for (std::size_t k = 0; k < std::size(a); ++k)
                    EXPECT_EQ(Bits({a[k]}), Bits({b[k]})) << "sum " << k;
                // The reference, two passes in long double.
                long double sy = 0.0L, sl = 0.0L, big = 0.0L;
                std::vector<long double> yl(x.size()), vl(x.size());
                for (std::size_t i = 0; i < x.size(); ++i) {
                    vl[i] = (static_cast<long double>(x[i]) - xi) / lambda;
                    yl[i] = std::asinh(vl[i]);
                    sy += yl[i];
                    sl += std::fabs(vl[i]) >= 0x1p500L ? std::log(std::fabs(vl[i]))
                                                       : std::log1p(vl[i] * vl[i]) / 2.0L;
                    big = std::max(big, std::fabs(yl[i]));
                }
                const long double m = sy / n;
                long double ref[5] = {};
                for (std::size_t i = 0; i < x.size(); ++i) {
                    const long double c =
                        std::fabs(vl[i]) >= 0x1p500L ? std::fabs(vl[i]) : std::sqrt(vl[i] * vl[i] + 1.0L);
                    const long double w = vl[i] / c, d = yl[i] - m;
                    ref[0] += d * d;
                    ref[1] += d / c;
                    ref[2] += d * w;
                    ref[3] += w / c;
                    ref[4] += w * w;
                }
                // Each term within a few ulp of 1 + max |y| (ln(|v| + c) near
                // v = 0 errs by an ulp of 1, not of y), the sums n of them.
                const double scale = 1.0 + static_cast<double>(big);
                const double tol = 8.0 * n * std::numeric_limits<double>::epsilon() * scale * scale;
                EXPECT_NEAR(lanes.sum, static_cast<double>(sy), tol);
                EXPECT_NEAR(lanes.logRoots, static_cast<double>(sl), tol);
                for (int k = 0; k < 5; ++k)
                    EXPECT_NEAR(a[k + 2], static_cast<double>(ref[k]), tol) << "sum " << k + 2;
            }
        }
    }
}

// The likelihood's value alone and then its slope (the ascent takes the
// slope only of the points it keeps) give the bits of the sums in one, on
// either path and against the scalar definitions; the value alone leaves
// the slope's sums 0, and the work memory as the sums in one leave it.
TEST(FastPath, SoundFitsJohnsonProfileValueThenSlopeKeepTheBits) {
    for (bool scalarPath : {false, true}) {
        SCOPED_TRACE(scalarPath ? "scalar path" : "fast path");
        ScopedEngineSettings settings(scalarPath ? ScalarSettings() : FastSettings());
        for (int n : {1, 3, 4, 5, 255, 256, 257, 515, 801}) {
            const std::vector<double> x = ProfileTestValues(n);
            for (const auto& [xi, lambda] :
                 {std::pair{0.3, 1.7}, std::pair{-1e3, 1e-4}, std::pair{2.0, 1e6}}) {
                SCOPED_TRACE("n = " + std::to_string(n) + ", lambda = " + std::to_string(lambda));
                std::vector<double> y(3 * x.size()), yOne(3 * x.size()), yScalar(3 * x.size());
                const AsinhProfile one = AsinhProfileSums(x.data(), n, xi, lambda, yOne.data());
                AsinhProfile parts = AsinhProfileValueSums(x.data(), n, xi, lambda, y.data());
                for (double slopeSum : {parts.centredOverRoot, parts.centredTimesSlope, parts.slopeOverRoot,
                                        parts.slopeSquares})
                    EXPECT_EQ(slopeSum, 0.0);
                EXPECT_EQ(Bits(y), Bits(yOne));
                AsinhProfileSlopeSums(n, y.data(), &parts);
                AsinhProfile plain = AsinhProfileValueSumsScalar(x.data(), n, xi, lambda, yScalar.data());
                AsinhProfileSlopeSumsScalar(n, yScalar.data(), &plain);
                EXPECT_EQ(Bits(y), Bits(yScalar));
                for (const AsinhProfile* other : std::array<const AsinhProfile*, 2>{&one, &plain}) {
                    const double a[] = {parts.sum,
                                        parts.logRoots,
                                        parts.centredSquares,
                                        parts.centredOverRoot,
                                        parts.centredTimesSlope,
                                        parts.slopeOverRoot,
                                        parts.slopeSquares};
                    const double b[] = {other->sum,
                                        other->logRoots,
                                        other->centredSquares,
                                        other->centredOverRoot,
                                        other->centredTimesSlope,
                                        other->slopeOverRoot,
                                        other->slopeSquares};
                    for (std::size_t k = 0; k < std::size(a); ++k)
                        EXPECT_EQ(Bits({a[k]}), Bits({b[k]})) << "sum " << k;
                }
            }
        }
    }
}

// The lognormal limit's terms in lanes give their scalar definition's bits
// on either path, on both sides, over every length of the last group of
// four, with distances that leave 1 + e at 1 (z is e itself there); and z
// is ln(1 + e), r is e/(1 + e), within a few units of their last place of
// the same in long double (std::log1p).
TEST(FastPath, SoundFitsThresholdTermsKeepTheScalarBits) {
    for (bool scalarPath : {false, true}) {
        SCOPED_TRACE(scalarPath ? "scalar path" : "fast path");
        ScopedEngineSettings settings(scalarPath ? ScalarSettings() : FastSettings());
        for (int n : {1, 3, 4, 7, 64, 259}) {
            std::vector<double> x(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                x[static_cast<std::size_t>(i)] = 5.0 + 3.0 * i + std::sin(1.3 * i);
            const double least = *std::min_element(x.begin(), x.end());
            const double most = *std::max_element(x.begin(), x.end());
            for (int side : {1, -1}) {
                const double end = side > 0 ? least : most;
                for (double D : {1e-3, 2.5, 1e20}) {
                    SCOPED_TRACE("n = " + std::to_string(n) + ", side " + std::to_string(side) +
                                 ", D = " + std::to_string(D));
                    const std::size_t k = x.size();
                    std::vector<double> e(k), q(k), z(k), eScalar(k), qScalar(k), zScalar(k);
                    ThresholdDistancesMany(x.data(), n, end, side, D, e.data(), q.data());
                    ThresholdDistancesScalar(x.data(), n, end, side, D, eScalar.data(), qScalar.data());
                    EXPECT_EQ(Bits(e), Bits(eScalar));
                    EXPECT_EQ(Bits(q), Bits(qScalar));
                    const std::vector<double> distances = e;
                    LogMany(q.data(), z.data(), n);
                    LogMany(qScalar.data(), zScalar.data(), n);
                    ThresholdLogsMany(e.data(), q.data(), z.data(), n);
                    ThresholdLogsScalar(eScalar.data(), qScalar.data(), zScalar.data(), n);
                    EXPECT_EQ(Bits(z), Bits(zScalar));
                    EXPECT_EQ(Bits(e), Bits(eScalar));
                    for (std::size_t i = 0; i < k; ++i) {
                        const long double ed = distances[i];
                        const long double zRef = std::log1p(ed), rRef = ed / (1.0L + ed);
                        EXPECT_NEAR(z[i], static_cast<double>(zRef), 4e-16 * static_cast<double>(zRef)) << i;
                        EXPECT_NEAR(e[i], static_cast<double>(rRef), 4e-16 * static_cast<double>(rRef)) << i;
                    }
                    if (D == 1e20) {
                        EXPECT_EQ(q[k - 1], 1.0);
                    }
                }
            }
        }
    }
}

// The special functions over many values on the two paths, within
// kSpecialFunctionTolerance relative.
TEST(FastPath, SpecialFunctionsAgreeAcrossThePaths) {
    const std::vector<double> x = Spread(1e-3, 3e3, 203);
    for (double a : {0.05, 0.7, 3.5, 41.0, 900.0}) {
        const double lnGa = LogGamma(a), lnA = std::log(a);
        for (bool upper : {false, true}) {
            std::vector<double> fast = x, scalar = x;
            {
                ScopedEngineSettings settings(FastSettings());
                IncompleteGammaMany(fast.data(), static_cast<int>(fast.size()), a, lnGa, lnA, upper);
            }
            {
                ScopedEngineSettings settings(ScalarSettings());
                IncompleteGammaMany(scalar.data(), static_cast<int>(scalar.size()), a, lnGa, lnA, upper);
            }
            for (std::size_t i = 0; i < x.size(); ++i)
                EXPECT_PRED3(Close, fast[i], scalar[i], kSpecialFunctionTolerance)
                    << "a = " << a << ", x = " << x[i] << (upper ? ", Q" : ", P");
        }
    }
}

namespace {

struct RunCase {
    const char* name;
    const std::vector<double>* data;
    int kind;
    double lower, upper;
};

const std::vector<double>& AgricultureShare() {
    static const std::vector<double> share = [] {
        std::vector<double> v;
        for (double x : kSwissAgriculture)
            v.push_back(x / 100);
        return v;
    }();
    return share;
}

// The quakes five times over: enough values (kSpeculationMinCount) for the
// location searches of High precision to evaluate ahead on other threads.
const std::vector<double>& QuakesFiveTimes() {
    static_assert(5 * 1000 >= kSpeculationMinCount);
    static const std::vector<double> five = [] {
        std::vector<double> v;
        for (int k = 0; k < 5; ++k)
            v.insert(v.end(), kQuakeMagnitudes.begin(), kQuakeMagnitudes.end());
        return v;
    }();
    return five;
}

constexpr double kNone = -1.1e99, kNoUpper = 1.1e99;

// The data sets, kinds and limits of the end-to-end test, and one data set
// large enough for the searches' evaluations ahead.
std::vector<RunCase> RunCases() {
    return {
        {"discoveries, kind 0", &kDiscoveries, FIT_DISCRETE, kNone, kNoUpper},
        {"agriculture share, kind 1", &AgricultureShare(), FIT_BOUNDED_UNIT, 0.0, 1.0},
        {"agriculture per cent, kind 2", &kSwissAgriculture, FIT_BOUNDED_KNOWN, 0.0, 100.0},
        {"fertility, kind 3", &kSwissFertility, FIT_BOUNDED_ESTIMATED, kNone, kNoUpper},
        {"precipitation, kind 4", &kPrecip, FIT_NONNEGATIVE_ZERO, kNone, kNoUpper},
        {"quakes above 3.95, kind 5", &kQuakeMagnitudes, FIT_NONNEGATIVE_KNOWN, 3.95, kNoUpper},
        {"Nile, kind 6", &kNile, FIT_NONNEGATIVE_ESTIMATED, kNone, kNoUpper},
        {"Michelson's speed of light, kind 7", &kMorleySpeed, FIT_UNBOUNDED, kNone, kNoUpper},
        {"quakes five times over, kind 6", &QuakesFiveTimes(), FIT_NONNEGATIVE_ESTIMATED, kNone, kNoUpper}};
}

FitRun RunOn(const RunCase& c, const EngineSettings& settings) {
    ScopedEngineSettings scoped(settings);
    uCSample data(c.data->data(), static_cast<int>(c.data->size()));
    return FitKindWithin(data, c.kind, c.lower, c.upper);
}

} // namespace

// Automated fitting of every end-to-end case in both precisions on the fast
// path (four threads, the lanes) and on the scalar path: the same models in
// the same ranked order with the same verdict; parameters, statuses and
// statistics within kFitTolerance.
TEST(FastPath, AutomatedFittingAgreesAcrossThePaths) {
    for (const RunCase& c : RunCases()) {
        for (bool high : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (high ? ", High" : ", Normal"));
            const FitRun fast = RunOn(c, FastSettings(high));
            const FitRun scalar = RunOn(c, ScalarSettings(high));
            ASSERT_EQ(fast.models.size(), scalar.models.size());
            EXPECT_EQ(fast.ranking.evaluation, scalar.ranking.evaluation);
            EXPECT_EQ(fast.ranking.selectedModel, scalar.ranking.selectedModel);
            for (std::size_t i = 0; i < fast.models.size(); ++i) {
                const uCModel& f = *fast.models[i];
                const uCModel& s = *scalar.models[i];
                ASSERT_EQ(f.GetFamilyCode(), s.GetFamilyCode()) << "rank " << i + 1;
                SCOPED_TRACE(f.GetFamilyCode());
                int nf = 0, ns = 0, stf[kMaxParameters], sts[kMaxParameters];
                double vf[kMaxParameters], vs[kMaxParameters];
                f.GetParameters(&nf, stf, vf, 1);
                s.GetParameters(&ns, sts, vs, 1);
                ASSERT_EQ(nf, ns);
                for (int k = 0; k < nf; ++k) {
                    EXPECT_EQ(stf[k], sts[k]) << "parameter " << k;
                    EXPECT_PRED3(Close, vf[k], vs[k], kFitTolerance) << "parameter " << k;
                }
                ASSERT_EQ(f.HasADStatistic(), s.HasADStatistic());
                if (f.HasADStatistic()) {
                    EXPECT_PRED3(Close, f.GetADStatistic(), s.GetADStatistic(), kFitTolerance);
                }
            }
            ASSERT_EQ(fast.ranking.scores.size(), scalar.ranking.scores.size());
            for (std::size_t i = 0; i < fast.ranking.scores.size(); ++i)
                EXPECT_EQ(fast.ranking.scores[i], scalar.ranking.scores[i]) << "rank " << i + 1;
        }
    }
}

// The Pearson Type VI fits of every end-to-end case agree across the paths
// within 1e-12 relative in every parameter and in A²: its F far out is formed
// from quantities with the same bits on both paths, and only the lanes'
// logarithms differ (by an ulp or two).
TEST(FarRoads, PearsonVIFitsAgreeAcrossThePathsWithin1e12) {
    double worst = 0.0;
    for (const RunCase& c : RunCases()) {
        for (bool high : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (high ? ", High" : ", Normal"));
            const FitRun fast = RunOn(c, FastSettings(high));
            const FitRun scalar = RunOn(c, ScalarSettings(high));
            ASSERT_EQ(fast.models.size(), scalar.models.size());
            for (std::size_t i = 0; i < fast.models.size(); ++i) {
                const uCModel& f = *fast.models[i];
                const uCModel& s = *scalar.models[i];
                if (f.GetFamilyCode() != 311 || s.GetFamilyCode() != 311) continue;
                int nf = 0, ns = 0, stf[kMaxParameters], sts[kMaxParameters];
                double vf[kMaxParameters], vs[kMaxParameters];
                f.GetParameters(&nf, stf, vf, 1);
                s.GetParameters(&ns, sts, vs, 1);
                ASSERT_EQ(nf, ns);
                std::vector<std::pair<double, double>> pairs;
                for (int k = 0; k < nf; ++k)
                    pairs.emplace_back(vf[k], vs[k]);
                pairs.emplace_back(f.GetADStatistic(), s.GetADStatistic());
                for (const auto& [a, b] : pairs) {
                    const double d = a == b ? 0.0 : std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
                    worst = std::max(worst, d);
                    EXPECT_LE(d, 1e-12) << a << " and " << b << " family " << f.GetFamilyCode();
                }
            }
        }
    }
    std::printf("largest relative difference %g\n", worst);
}

// The incomplete beta of a large shape against a small one next to x = 1
// (the expansion in incomplete gammas of the small shape, as a Pearson Type VI
// fit with one shape in the hundreds takes it for every value): the data-set
// forms (from logarithms, and of pairs) give each value the one-value form's
// bits, on the fast path and on
// the scalar path alike, on both sides of the expansion's switch (its lower
// incomplete gammas and its upper ones) and in either order of the shapes.
TEST(FastPath, SoundFitsLargeShapePairDataSetKeepsTheOneValueBits) {
    const double shapes[][2] = {{553, 4.41},    {4.41, 553},  {8.88e4, 19.5}, {0.9, 4e6},
                                {3.67e5, 49.3}, {2000, 0.01}, {25, 1.0},      {40, 0.5}};
    std::vector<std::uint64_t> paths[2];
    for (bool scalar : {false, true}) {
        ScopedEngineSettings settings(scalar ? ScalarSettings(true) : FastSettings(true));
        const double lnOther = LogBetaFunction(30.0, 2.0);
        for (const auto& [a, b] : shapes) {
            const double lnB = LogBetaFunction(a, b);
            // The large shape's argument 1 - y, y spread from 1e-12 to the
            // road's reach of 0.05, sorted as a data set is; for the first
            // pair more values than a stretch of the data-set forms (4096)
            // holds, with a NaN and both ends beside.
            const bool first = a == shapes[0][0] && b == shapes[0][1];
            std::vector<double> xs;
            for (double y : Spread(1e-12, 0.0499, first ? 9001 : 613))
                xs.push_back(a > b ? 1 - y : y);
            std::sort(xs.begin(), xs.end());
            if (first) xs.insert(xs.begin() + 5000, {std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0});
            std::vector<double> many = xs, lnX(xs.size()), lnY(xs.size());
            for (std::size_t i = 0; i < xs.size(); ++i) {
                lnX[i] = std::log(xs[i]);
                lnY[i] = std::log1p(-xs[i]);
            }
            IncompleteBetaFromLogsMany(many.data(), lnX.data(), lnY.data(), static_cast<int>(many.size()), a,
                                       b, lnB, std::log(a), std::log(b));
            // The pair form over (x, 1 - x) as a Pearson Type VI forms its
            // data set's F, values at or below its location (0, 1) beside.
            std::vector<double> px = xs, py(xs.size()), pairs(xs.size());
            for (std::size_t i = 0; i < xs.size(); ++i) {
                py[i] = 1 - xs[i];
                if (i % 101 == 0) {
                    px[i] = 0;
                    py[i] = 1;
                }
            }
            IncompleteBetaOfPairMany(px.data(), py.data(), static_cast<int>(px.size()), a, b, lnB,
                                     std::log(a), std::log(b), pairs.data());
            for (std::size_t i = 0; i < xs.size(); ++i) {
                // Another pair of shapes on the road between the values (the
                // one-value forms keep the parts of the last shapes taken).
                EXPECT_GT(IncompleteBetaOfPair(0.999, 0.001, 30.0, 2.0, lnOther), 0.0);
                const double one =
                    IncompleteBetaFromLogs(xs[i], lnX[i], lnY[i], a, b, lnB, std::log(a), std::log(b));
                ASSERT_EQ(std::bit_cast<std::uint64_t>(many[i]), std::bit_cast<std::uint64_t>(one))
                    << "a = " << a << ", b = " << b << ", x = " << xs[i] << (scalar ? ", scalar" : ", fast");
                const double pair = IncompleteBetaOfPair(px[i], py[i], a, b, lnB, std::log(a), std::log(b));
                ASSERT_EQ(std::bit_cast<std::uint64_t>(pairs[i]), std::bit_cast<std::uint64_t>(pair))
                    << "pair: a = " << a << ", b = " << b << ", x = " << px[i]
                    << (scalar ? ", scalar" : ", fast");
                paths[scalar ? 1 : 0].push_back(std::bit_cast<std::uint64_t>(many[i]));
                paths[scalar ? 1 : 0].push_back(std::bit_cast<std::uint64_t>(pairs[i]));
            }
        }
    }
    EXPECT_EQ(paths[0], paths[1]);
}

// The incomplete beta with both shapes large (the fraction in lambda, as a
// Pearson Type VI fit with shapes in the hundreds and thousands takes it for
// every value): the data-set forms (from logarithms, and of pairs) give each
// value the one-value form's bits on the fast path and on the scalar path
// alike, in either orientation of the fraction (x below the mean and above
// it), from the far lower tail through the mean to the far upper tail, with
// NaN, 0 and 1 among the values and over more values than a stretch of the
// data-set forms (4096) holds; and the fraction's lanes at every width give
// the one-value fraction's bits over runs that leave the last group part
// filled.
// Whether core/fast/BetaFractionMany.cpp builds its lanes (GCC on x86-64).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
constexpr bool kBetaLanesBuilt = true;
#else
constexpr bool kBetaLanesBuilt = false;
#endif

TEST(FastPath, SoundFitsBothShapesLargeDataSetKeepsTheOneValueBits) {
    const double shapes[][2] = {{2e4, 2e4},  {851, 3617}, {3617, 851}, {1000, 1e5},
                                {1e5, 1000}, {30, 20},    {1200, 3617}};
    std::vector<std::uint64_t> paths[2];
    for (const auto& [a, b] : shapes) {
        const double mean = a / (a + b), sd = std::sqrt(a * b / ((a + b) * (a + b) * (a + b + 1)));
        // (x, y = 1 - x as a caller holds it): the lower tail from 1e-300 by
        // ratio, around the mean by steps of a quarter of a standard
        // deviation (finer for the first pair, past a stretch), and the
        // upper tail by y from 1e-300.
        const bool first = a == shapes[0][0] && b == shapes[0][1];
        std::vector<std::pair<double, double>> xy;
        for (double x : Spread(1e-300, mean / 2, 61))
            xy.emplace_back(x, 1 - x);
        const int around = first ? 2200 : 160;
        for (int k = -around; k <= around; ++k) {
            const double x = mean + k * sd * (first ? 0.03 : 0.25);
            if (x > 0 && x < 1) xy.emplace_back(x, 1 - x);
        }
        std::vector<double> ys = Spread(1e-300, (1 - mean) / 2, 61);
        std::reverse(ys.begin(), ys.end());
        for (double y : ys)
            xy.emplace_back(1 - y, y);
        // Shapes as small as 30 and 20 take the road within 0.05 of either
        // end only; between, the data-set form from logarithms takes the
        // series with reciprocals in place of divisions.
        if (b < 851) std::erase_if(xy, [](const auto& v) { return v.first > 0.05 && v.second > 0.05; });
        const double nan = std::numeric_limits<double>::quiet_NaN();
        xy.insert(xy.begin() + static_cast<std::ptrdiff_t>(xy.size() / 2),
                  {{nan, nan}, {0.0, 1.0}, {1.0, 0.0}});
        const double lnB = LogBetaFunction(a, b);
        for (bool scalar : {false, true}) {
            ScopedEngineSettings settings(scalar ? ScalarSettings(true) : FastSettings(true));
            for (const std::size_t count : {xy.size(), std::size_t{1}, std::size_t{7}, std::size_t{29}}) {
                SCOPED_TRACE("a = " + std::to_string(a) + ", b = " + std::to_string(b) + ", count " +
                             std::to_string(count) + (scalar ? ", scalar" : ", fast"));
                std::vector<double> x(count), y(count), lnX(count), lnY(count);
                for (std::size_t i = 0; i < count; ++i) {
                    std::tie(x[i], y[i]) = xy[i];
                    lnX[i] = std::log(x[i]);
                    lnY[i] = std::log(y[i]);
                }
                const int n = static_cast<int>(count);
                std::vector<double> many = x, pairs(count);
                IncompleteBetaFromLogsMany(many.data(), lnX.data(), lnY.data(), n, a, b, lnB, std::log(a),
                                           std::log(b));
                IncompleteBetaOfPairMany(x.data(), y.data(), n, a, b, lnB, std::log(a), std::log(b),
                                         pairs.data());
                std::vector<double> one(count), pair(count);
                for (std::size_t i = 0; i < count; ++i) {
                    one[i] =
                        IncompleteBetaFromLogs(x[i], lnX[i], lnY[i], a, b, lnB, std::log(a), std::log(b));
                    pair[i] = IncompleteBetaOfPair(x[i], y[i], a, b, lnB, std::log(a), std::log(b));
                }
                EXPECT_EQ(Bits(many), Bits(one));
                EXPECT_EQ(Bits(pairs), Bits(pair));
                if (count == xy.size()) {
                    const std::vector<std::uint64_t> bits = Bits(many), pairBits = Bits(pairs);
                    paths[scalar ? 1 : 0].insert(paths[scalar ? 1 : 0].end(), bits.begin(), bits.end());
                    paths[scalar ? 1 : 0].insert(paths[scalar ? 1 : 0].end(), pairBits.begin(),
                                                 pairBits.end());
                }
            }
        }
        // The fraction itself in each orientation, (a, b, x, y, lambda) below
        // the mean and (b, a, y, x, -lambda) above it, at each lane width.
        for (bool below : {true, false}) {
            const double pa = below ? a : b, pb = below ? b : a;
            std::vector<double> fx, fy, fl;
            for (const auto& [x, y] : xy) {
                if (!(x > 0 && y > 0)) continue;
                const double lambda = a <= b ? a - (a + b) * x : (a + b) * y - b;
                if ((lambda >= 0) != below) continue;
                fx.push_back(below ? x : y);
                fy.push_back(below ? y : x);
                fl.push_back(below ? lambda : -lambda);
            }
            ASSERT_GT(fx.size(), 30u);
            std::vector<double> want(fx.size());
            for (std::size_t i = 0; i < fx.size(); ++i)
                want[i] = beta_forms::LambdaBetaFraction(pa, pb, fx[i], fy[i], fl[i]);
            // The widths the processor runs; on the scalar path none.
            for (bool scalar : {false, true}) {
                ScopedEngineSettings settings(scalar ? ScalarSettings(true) : FastSettings(true));
                for (const int width : {8, 4, 1}) {
                    const bool runs =
                        kBetaLanesBuilt && ((width == 8 && UseAvx512f()) || (width == 4 && UseAvx2()));
                    for (const int n : {static_cast<int>(fx.size()), 1, 5, 9, 17, 23}) {
                        SCOPED_TRACE("a = " + std::to_string(pa) + ", b = " + std::to_string(pb) +
                                     ", width " + std::to_string(width) + ", n " + std::to_string(n) +
                                     (scalar ? ", scalar" : ", fast"));
                        std::vector<double> got(static_cast<std::size_t>(n));
                        const int taken = beta_forms::LambdaBetaFractionManyOfWidth(
                            width, pa, pb, fx.data(), fy.data(), fl.data(), n, got.data());
                        EXPECT_EQ(taken, runs ? width : 1);
                        EXPECT_EQ(Bits(got), Bits(std::vector<double>(want.begin(), want.begin() + n)));
                    }
                }
            }
        }
    }
    EXPECT_EQ(paths[0], paths[1]);
}

// The roundings of r = scale/(x - shift) a Pearson Type V's tails carry,
// formed over a data set in lanes: the scalar definition's bits, at the
// location and within its floor, near it, far from it, where r leaves the
// normal doubles and at a NaN, over a count that leaves a part vector.
TEST(FastPath, SoundFitsReciprocalRoundingsKeepTheScalarBits) {
    for (const auto& [shift, scale] : {std::pair{0.0, 1.0}, {1e9, 1e50}, {-3.0, 1e-3}, {0.1, 7.0}}) {
        const double floor = 1e-99 * std::max(scale, 1.0);
        std::vector<double> x = {shift, shift + floor, shift + 2 * floor,
                                 1e308, -1e308,        std::numeric_limits<double>::quiet_NaN()};
        for (double d : Spread(1e-30, 1e30, 31))
            x.push_back(shift + d * scale);
        for (bool scalar : {false, true}) {
            ScopedEngineSettings settings(scalar ? ScalarSettings() : FastSettings());
            std::vector<double> r(x.size()), dz(x.size()), r0(x.size()), dz0(x.size());
            const int n = static_cast<int>(x.size());
            ReciprocalRoundingsMany(x.data(), n, shift, scale, floor, r.data(), dz.data());
            ReciprocalRoundingsScalar(x.data(), n, shift, scale, floor, r0.data(), dz0.data());
            EXPECT_EQ(Bits(r), Bits(r0)) << shift << " " << scale << (scalar ? " scalar" : " fast");
            EXPECT_EQ(Bits(dz), Bits(dz0)) << shift << " " << scale << (scalar ? " scalar" : " fast");
        }
    }
}

// The roundings of z = (x - shift)/scale the gamma family's tails carry,
// formed over a data set in lanes: the scalar definition's bits at the
// location, just above it, where z leaves the normal doubles, at and beyond
// the limit, at a NaN and the infinities, over counts that leave a part
// vector.
TEST(FastPath, SoundFitsScaledRoundingsKeepTheScalarBits) {
    for (const auto& [shift, scale] : {std::pair{0.0, 1.0}, {1e9, 1e-50}, {-3.0, 1e-3}, {0.1, 7.0}}) {
        const double limit = 1e99;
        std::vector<double> x = {shift,
                                 std::nextafter(shift, 1e308),
                                 std::nextafter(shift, -1e308),
                                 shift + limit * scale,
                                 1e308,
                                 -1e308,
                                 std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity()};
        for (double d : Spread(1e-30, 1e30, 31))
            x.push_back(shift + d * scale);
        for (bool scalar : {false, true}) {
            ScopedEngineSettings settings(scalar ? ScalarSettings() : FastSettings());
            for (const int n : {static_cast<int>(x.size()), 1, 7, 13}) {
                const auto size = static_cast<std::size_t>(n);
                std::vector<double> z(size), dz(size), z0(size), dz0(size);
                ScaledRoundingsMany(x.data(), n, shift, scale, limit, z.data(), dz.data());
                ScaledRoundingsScalar(x.data(), n, shift, scale, limit, z0.data(), dz0.data());
                SCOPED_TRACE(std::to_string(shift) + " " + std::to_string(scale) + " n " + std::to_string(n) +
                             (scalar ? " scalar" : " fast"));
                EXPECT_EQ(Bits(z), Bits(z0));
                EXPECT_EQ(Bits(dz), Bits(dz0));
            }
        }
    }
}

// The deviance terms of one shape over many values keep DevianceTerm's bits
// on both paths: values on either side of the series' reach (a/3 and 3a, a
// unit of the last place apart), next to the shape, far from it, 0, NaN and
// the infinities, at shapes from the saddle point form's first to 1e12, in
// runs that do not fill the last group of lanes.
TEST(FastPath, SoundFitsDevianceTermsKeepTheOneValueBits) {
    for (const double a : {15.0, 15.5, 100.0, 1234.5678, 1e6, 1e12}) {
        std::vector<double> x = {0.0,
                                 a,
                                 std::nextafter(a, 0.0),
                                 std::nextafter(a, 1e300),
                                 std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 1e-300,
                                 1e300};
        for (const double edge : {a / 3, 3 * a})
            for (const double e : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, 1e300)})
                x.push_back(e);
        for (double r : Spread(1e-3, 1e3, 101))
            x.push_back(a * r);
        for (int k = -40; k <= 40; ++k)
            x.push_back(a + k * std::sqrt(a) / 8);
        for (const int n : {static_cast<int>(x.size()), 13, 7, 1}) {
            for (bool scalar : {false, true}) {
                ScopedEngineSettings settings(scalar ? ScalarSettings() : FastSettings());
                std::vector<double> got(static_cast<std::size_t>(n)), want(static_cast<std::size_t>(n));
                DevianceTermsMany(a, x.data(), n, got.data());
                for (int i = 0; i < n; ++i)
                    want[static_cast<std::size_t>(i)] = DevianceTerm(a, x[static_cast<std::size_t>(i)]);
                EXPECT_EQ(Bits(got), Bits(want)) << a << " n " << n << (scalar ? " scalar" : " fast");
            }
        }
    }
}

// Temme's expansion over a data set (core/fast/UniformGammaLanes.cpp), at
// each lane width: IncompleteGammaMany gives the one-value bits at shapes
// where the expansion takes every value (above 1000), where it takes those
// near the mean (700 to 1000, the rest by the series' and the fraction's
// lanes) and just below, at x across both tails to the expansion's reach
// (|eta| = 1.5, a deviance of 1.125 a), at the deviance where 700 to 1000
// leave it, where the deviance's series meets its plain form (a/3, 3a), at
// 0, NaN, infinity and near 1e-99, in calls whose last group of lanes is
// part filled.  Where the expansion takes a value, the one-value form's
// bits are its own.
TEST(FastPath, SoundFitsUniformGammaLanesKeepTheOneValueBits) {
    const double inf = std::numeric_limits<double>::infinity();
    // x on either side of a where DevianceTerm(a, x) = d (bisection).
    const auto root = [](double a, double d, bool above) {
        double lo = above ? a : 0.0, hi = above ? 2 * a : a;
        while (above && DevianceTerm(a, hi) < d)
            hi *= 2;
        for (int k = 0; k < 200; ++k) {
            const double mid = 0.5 * (lo + hi);
            if ((DevianceTerm(a, mid) < d) == above)
                lo = mid;
            else
                hi = mid;
        }
        return 0.5 * (lo + hi);
    };
    for (const int limit : {8, 4, 1}) {
        SCOPED_TRACE("at most " + std::to_string(limit) + " lanes");
        ScopedEngineSettings fast(FastSettings());
        ScopedManyLanesLimit lanes(limit);
        const int expected = ScalarPathFromEnvironment()     ? 1
                             : limit == 8 && CpuHasAvx512f() ? 8
                             : limit >= 4 && CpuHasAvx2()    ? 4
                                                             : 1;
        // (The lanes are built by GCC for x86-64 only.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
        EXPECT_EQ(UniformGammaLaneWidth(), expected);
#else
        EXPECT_EQ(UniformGammaLaneWidth(), 1) << expected;
#endif
        for (const double a :
             {std::nextafter(kUniformGammaNearShape, 0.0), kUniformGammaNearShape,
              std::nextafter(kUniformGammaNearShape, inf), 200.0, 671.8, 699.5, std::nextafter(700.0, 0.0),
              700.0, 817.0, 1000.0, std::nextafter(1000.0, 2000.0), 1000.5, 1e4, 1e8}) {
            std::vector<double> x = {0.0,
                                     -1.0,
                                     std::numeric_limits<double>::quiet_NaN(),
                                     inf,
                                     1e-99,
                                     std::nextafter(1e-99, 1.0),
                                     1e-300,
                                     a,
                                     std::nextafter(a, 0.0),
                                     std::nextafter(a, inf),
                                     1e300};
            for (const double d : {1.125 * a, 25.0})
                for (const bool above : {false, true}) {
                    const double e = root(a, d, above);
                    for (const double v : {std::nextafter(e, 0.0), e, std::nextafter(e, inf)})
                        x.push_back(v);
                }
            for (const double edge : {a / 3, 3 * a})
                for (const double v : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, inf)})
                    x.push_back(v);
            for (const double r : Spread(0.05, 6.0, 97))
                x.push_back(a * r);
            for (int k = -80; k <= 80; ++k)
                x.push_back(a + k * std::sqrt(a) / 8);
            const double lnGa = LogGammaAccurate(a), lnA = std::log(a);
            for (const int n : {static_cast<int>(x.size()), 13, 7, 1})
                for (const bool upper : {false, true}) {
                    std::vector<double> got(x.begin(), x.begin() + n), want(got.size());
                    IncompleteGammaMany(got.data(), n, a, lnGa, lnA, upper);
                    for (std::size_t i = 0; i < want.size(); ++i)
                        want[i] = upper ? IncompleteGammaQ(x[i], a, lnGa, lnA)
                                        : IncompleteGammaP(x[i], a, lnGa, lnA);
                    EXPECT_EQ(Bits(got), Bits(want))
                        << "a " << a << " n " << n << (upper ? " upper" : " lower");
                }
            // Where the expansion takes x, the one-value form is its value.
            for (const double v : x) {
                TailPair t;
                const bool near = a > 1000 || UniformGammaDeviance(a, v) <= 25.0;
                if (a >= kUniformGammaNearShape && v > 1e-99 && v < inf && near &&
                    UniformIncompleteGamma(a, v, &t)) {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(IncompleteGammaP(v, a, lnGa, lnA)),
                              std::bit_cast<std::uint64_t>(t.lower))
                        << a << " " << v;
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(IncompleteGammaQ(v, a, lnGa, lnA)),
                              std::bit_cast<std::uint64_t>(t.upper))
                        << a << " " << v;
                }
            }
        }
    }
}
