// Standard distribution functions and quantiles against Boost.Math (and the
// defining formula in 50-digit arithmetic where Boost's double evaluation
// overflows), each held to the accuracy of its algorithm.

#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"
#include <fmt/core.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "AccuracyReport.h"
#include "NormalIntegralOracles.h"
#include "core/DistributionFunctions.h"
#include "core/NormalAtSample.h"
#include "core/Sample.h"

using namespace kv;
using kvtest::kInf;
using kvtest::kNaN;
using kvtest::RecordAccuracy;
using kvtest::RelErr;
namespace bm = kvtest::oracle;

namespace {

const bm::normal kStdNormal;

} // namespace

// ---------------------------------------------------------------- normal

TEST(NormalCdf, MatchesBoostInBodyAndTails) {
    // Cody's forms: 1e-15 relative in the smaller tail, 2e-16 absolute
    // (the 1e-13 of the mpmath grid below, measured 7.3e-16).
    for (double z = -21; z <= 21; z += 0.01) {
        const double lower = bm::cdf(kStdNormal, z);
        const double upper = bm::cdf(bm::complement(kStdNormal, z));
        const std::string at = fmt::format("z={:.2f}", z);
        const double tail = std::min(lower, upper);
        if (tail < 1e-97) continue;
        const double gotTail = z < 0 ? NormalCdf(z) : NormalUpperTail(z);
        kvtest::ExpectAccuracy("NormalCdf/UpperTail tail", RelErr(gotTail, tail), 1e-13, "rel", at);
        kvtest::ExpectAccuracy(
            "NormalCdf/UpperTail",
            std::max(std::fabs(NormalCdf(z) - lower), std::fabs(NormalUpperTail(z) - upper)), 1e-15, "abs",
            at);
    }
    // Both sides of the switches at |z| = 0.67448975 and sqrt 32.
    for (double z : {-5.6568543, -5.656854249492381, -5.6568542, -0.6744898, -0.67448975, -0.6744897,
                     0.6744897, 0.67448975, 0.6744898, 5.6568542, 5.656854249492381, 5.6568543})
        EXPECT_NEAR(NormalCdf(z), bm::cdf(kStdNormal, z), 1e-13 * bm::cdf(kStdNormal, z)) << z;
}

// Both tails to the digits a double holds, from the central form through
// the subnormals, one value at a time and over many (mpmath, 50 digits,
// make_normal_integral_oracles.py): within 1e-13 relative, or one step of
// the subnormals where they hold fewer digits.
TEST(NormalCdf, TrueDigitsInBothTails) {
    const auto within = [](double got, double want) {
        return std::fabs(got - want) <= 1e-13 * want + std::numeric_limits<double>::denorm_min();
    };
    std::vector<double> z, many;
    for (const auto& c : kNormalOracles)
        z.push_back(c.z);
    many.resize(z.size());
    NormalCdfMany(z.data(), many.data(), static_cast<int>(z.size()));
    std::size_t i = 0;
    for (const auto& c : kNormalOracles) {
        const std::string at = fmt::format("z={}", c.z);
        EXPECT_PRED2(within, NormalCdf(c.z), c.F) << at;
        EXPECT_PRED2(within, many[i++], c.F) << at << " (many)";
        EXPECT_PRED2(within, NormalUpperTail(c.z), c.S) << at;
        kvtest::ExpectAccuracy("NormalCdf/UpperTail (mpmath)",
                               std::max(RelErr(NormalCdf(c.z), c.F), RelErr(NormalUpperTail(c.z), c.S)),
                               c.F < 1e-300 || c.S < 1e-300 ? 1.0 : 1e-13, "rel", at);
    }
    // Two a reader checks first: F(1.5) and F(-6).
    EXPECT_NEAR(NormalCdf(1.5), 0.93319279873114191, 2e-16);
    EXPECT_NEAR(NormalCdf(-6), 9.8658764503769809e-10, 1e-23);
}

TEST(NormalCdf, FixedValuesAtTheEnds) {
    EXPECT_EQ(NormalCdf(0), 0.5);
    EXPECT_EQ(NormalCdf(-100), 0);
    EXPECT_EQ(NormalCdf(40), 1);
    EXPECT_EQ(NormalUpperTail(-8.3), 1);
    // The tails as they are down to the subnormals, 0 beyond them (mpmath:
    // ncdf(-21) = 3.27927801897903594e-98, ncdf(-37) = 5.72557122252457682e-300).
    EXPECT_NEAR(NormalUpperTail(21), 3.27927801897903594e-98, 3.3e-98 * 1e-10);
    EXPECT_NEAR(NormalUpperTail(37), 5.72557122252457682e-300, 5.8e-300 * 1e-10);
    EXPECT_NEAR(NormalCdf(-37), 5.72557122252457682e-300, 5.8e-300 * 1e-10);
    EXPECT_EQ(NormalUpperTail(39), 0);
    EXPECT_EQ(NormalCdf(-39), 0);
    EXPECT_EQ(NormalCdf(-kInf), 0);
    EXPECT_EQ(NormalCdf(kInf), 1);
    EXPECT_EQ(NormalCdf(kNaN), 0);
    EXPECT_EQ(NormalUpperTail(kNaN), 1);
}

// The many-value form is the one-value form to the bit: every count up to
// past two blocks (the lanes' padding and the packing of the outer tail), the
// ends of both forms, the fixed values and in place.
TEST(NormalCdf, ManyValuesGiveTheOneValueResultsToTheBit) {
    const double above = std::nextafter(1.28, 2.0);
    std::vector<double> z = {0.0,   -0.0, 1.28,  -1.28, above, -above, -8.0, 8.0,  21.0,
                             -37.5, 38.5, -99.0, -99.5, 150.0, 1e-300, kNaN, kInf, -kInf};
    for (int i = 0; z.size() < 600; ++i)
        z.push_back(std::sin(i * 0.7) * (1 + i % 7) * 1.5); // spread over both forms and signs
    for (int n : {0, 1, 3, 4, 5, 255, 256, 257, 513, 600}) {
        std::vector<double> many(static_cast<std::size_t>(n) + 1, -5.0);
        NormalCdfMany(z.data(), many.data(), n);
        for (int i = 0; i < n; ++i) {
            const double one = NormalCdf(z[static_cast<std::size_t>(i)]);
            EXPECT_EQ(std::memcmp(&one, &many[static_cast<std::size_t>(i)], sizeof one), 0)
                << "z = " << z[static_cast<std::size_t>(i)] << " n = " << n;
        }
        EXPECT_EQ(many[static_cast<std::size_t>(n)], -5.0) << "wrote past n = " << n;
    }
    std::vector<double> inPlace = z;
    NormalCdfMany(inPlace.data(), inPlace.data(), static_cast<int>(inPlace.size()));
    for (std::size_t i = 0; i < z.size(); ++i)
        EXPECT_EQ(inPlace[i], NormalCdf(z[i])) << z[i];
}

// Over a data set with ties: every sorted value, or the last of each tie
// group, each NormalCdf of its transform to the bit.
TEST(NormalCdf, AtASampleEveryValueOrTheDistinctOnes) {
    const std::vector<double> data = {3.5, -1.0, 2.0, 2.0, 7.25, -1.0, 0.5, 2.0, 12.0, -30.0};
    const uCSample sample(data.data(), static_cast<int>(data.size()));
    auto z = [](double x) { return (x - 1.5) / 2.5; };
    for (int distinctOnly : {0, 1}) {
        std::vector<double> out(data.size(), -5.0);
        NormalCdfAtSample(sample, out.data(), distinctOnly, z);
        std::size_t w = 0;
        for (int k = 0; k < sample.m_nCount; ++k) {
            if (distinctOnly && sample.m_pRanks[k] < 0) continue;
            EXPECT_EQ(out[w], NormalCdf(z(sample.m_pValues[k]))) << k;
            ++w;
        }
        EXPECT_EQ(w, distinctOnly ? 7u : data.size());
        for (; w < out.size(); ++w)
            EXPECT_EQ(out[w], -5.0);
    }
}

TEST(NormalQuantile, DoublePrecisionToTheFarTails) {
    // AS 241 (PPND16): about 1e-16 relative in every range.  Boost.Math's
    // double quantile is itself good to an ulp or two.
    std::vector<double> ps;
    for (double e = -300; e < -0.31; e += 0.25)
        ps.push_back(std::pow(10, e));
    for (double p = 0.005; p < 0.999; p += 0.005)
        ps.push_back(p);
    for (double p : {0.075 - 1e-12, 0.075 + 1e-12, 0.925, 0.975, 0.999, 0.999999, 1 - 1e-12, 1 - 2e-15})
        ps.push_back(p);
    for (double p : ps) {
        const double want = bm::quantile(kStdNormal, p);
        kvtest::ExpectAccuracy("NormalQuantile", RelErr(NormalQuantile(p), want), 1e-15, "rel in z",
                               fmt::format("p={}", p));
    }
    // mpmath (tests/families/make_edge_quantile_oracles.py): the ends of the double range,
    // the values the clamps to -21 and 8 stood for, and the points where a
    // quantile good to 1e-7 showed in the program's tables.
    const struct {
        double p, z;
    } far[] = {{1e-300, -37.047096299361199237}, {5e-324, -38.467405617144346251},
               {1e-100, -21.273453560965324294}, {1e-16, -8.2220822161304356152},
               {1e-10, -6.3613409024040561991},  {1e-4, -3.7190164854556805523},
               {0.025, -1.9599639845400542118},  {0.975, 1.9599639845400538556},
               {0.999, 3.0902323061678132778},   {0.9999999999999999, 8.2095361516013868556},
               {0.42, -0.20189347914185089071},  {0.0749, -1.4402382675279636631}};
    for (const auto& c : far)
        kvtest::ExpectAccuracy("NormalQuantile", RelErr(NormalQuantile(c.p), c.z), 1e-15, "rel in z",
                               fmt::format("p={}", c.p));
    EXPECT_EQ(NormalQuantile(0.5), 0);
    EXPECT_EQ(NormalQuantile(0), -1.1e99);
    EXPECT_EQ(NormalQuantile(-3), -1.1e99);
    EXPECT_EQ(NormalQuantile(1), 1.1e99);
    EXPECT_EQ(NormalQuantile(kNaN), 1.1e99);
    // Symmetric to the bit where 1 - p is exact.
    for (double p : {0.3, 0.1, 1e-3, 0.0625})
        EXPECT_EQ(NormalQuantile(1 - p), -NormalQuantile(p)) << p;
}

// The inverse Gaussian's upper tail, formed where F rounds to 1, and the
// quantile searched on it.  mpmath values of the standardized law
// (tests/families/make_edge_quantile_oracles.py).
TEST(InverseGaussianSurvival, KeepsTheUpperTailWhereFRoundsToOne) {
    const struct {
        double phi, y, s;
    } tails[] = {{1e6, 1.00602, 9.7173905675983552271e-10}, {1000, 1.20788, 9.9942325646321829452e-10},
                 {2.0, 40.0, 6.5903961595013161923e-20},    {0.01, 2000.0, 3.5926848451185238487e-9},
                 {2.0, 0.5, 0.76764281080815696001},        {1e-6, 1.0, 0.00079688562364979681904},
                 {2.0, 300.0, 4.0962433950755328364e-134}};
    for (const auto& c : tails)
        kvtest::ExpectAccuracy("InverseGaussianSurvival", RelErr(InverseGaussianSurvival(c.y, c.phi), c.s),
                               1e-12, "rel", fmt::format("phi={} y={}", c.phi, c.y));
    EXPECT_EQ(InverseGaussianSurvival(0, 2), 1);
    EXPECT_EQ(InverseGaussianSurvival(kInf, 2), 0);
    EXPECT_EQ(InverseGaussianSurvival(kNaN, 2), 1);
    EXPECT_EQ(InverseGaussianSurvival(1, -1), 1);
    // Where F is away from 1 the two tails add to 1.
    for (double y : {0.05, 0.3, 1.0, 2.5})
        EXPECT_NEAR(InverseGaussianSurvival(y, 2) + InverseGaussianCdf(y, 2), 1, 1e-11) << y;
}

TEST(InverseGaussianUpperQuantile, FromTheUpperTailDownToTinyProbabilities) {
    // A search on F accepted any point where F rounds to 1 - q: 2.0 for
    // 1.00602 at phi = 10^6, 1.997 for 1.20788 at phi = 1000.
    const struct {
        double phi, q, y;
    } cases[] = {{1e6, 1e-9, 1.0060153170710171434},
                 {1000, 1e-9, 1.2078764369536078193},
                 {2.0, 1e-12, 24.182319233866124996},
                 {0.01, 1e-15, 4772.1878567890161098},
                 {2.0, 1e-200, 452.76608615577015574}};
    for (const auto& c : cases) {
        const std::string at = fmt::format("phi={} q={}", c.phi, c.q);
        kvtest::ExpectAccuracy("InverseGaussianUpperQuantile",
                               RelErr(InverseGaussianUpperQuantile(c.q, c.phi, 0, -1), c.y), 1e-9, "rel in y",
                               at);
        // Started from a point below the result, as the quantile vectors do.
        EXPECT_LE(
            RelErr(InverseGaussianUpperQuantile(c.q, c.phi, c.y / 2, InverseGaussianSurvival(c.y / 2, c.phi)),
                   c.y),
            1e-9)
            << at;
    }
    EXPECT_EQ(InverseGaussianUpperQuantile(1, 2, 0, -1), 0);
    EXPECT_EQ(InverseGaussianUpperQuantile(0, 2, 0, -1), 1.1e99);
    EXPECT_EQ(InverseGaussianUpperQuantile(kNaN, 2, 0, -1), 1.1e99);
}

// ---------------------------------------------------------------- Student's t

TEST(StudentT, ClosedFormsForOneAndTwoDegrees) {
    for (double t : {-1e6, -30.0, -2.5, -0.3, 0.0, 0.7, 4.0, 1e8}) {
        EXPECT_NEAR(StudentTCdfWithDf(t, 1), 0.5 + std::atan(t) / 3.141592653589793, 3e-16) << t;
        EXPECT_NEAR(StudentTCdfWithDf(t, 2), 0.5 + t / (2 * std::sqrt(t * t + 2)), 3e-16) << t;
    }
}

TEST(StudentT, MatchesBoostForTheExactSeriesAndTheExpansion) {
    // Below 200 degrees of freedom the exact series, formed as 0.5 + s: about
    // 1e-15 absolute.  From 200 on the expansion of the smaller tail (one
    // less it above 0) to the same; Hill's normal approximation stood there
    // before, 4.5e-12 off.
    const int dfs[] = {1, 2, 3, 4, 5, 6, 9, 10, 31, 100, 198, 199, 200, 201, 500, 10000, 1000000};
    for (int nu : dfs) {
        const bm::students_t dist(nu);
        SetStudentTDf(nu);
        for (int k = -800; k <= 800; ++k) {
            const double t = k / 20.0;
            const double want = bm::cdf(dist, t);
            const double err = std::fabs(StudentTCdf(t) - want);
            const std::string at = fmt::format("t={} nu={}", t, nu);
            kvtest::ExpectAccuracy(nu < 200 ? "StudentTCdf (exact series)" : "StudentTCdf (nu>=200)", err,
                                   2e-15, "abs", at);
        }
    }
}

TEST(StudentT, IsSymmetricForEveryDegreeOfFreedom) {
    for (int nu : {1, 2, 3, 8, 199, 200, 201, 5000})
        for (double t : {0.1, 1.0, 2.5, 7.0, 50.0}) {
            SetStudentTDf(nu);
            EXPECT_NEAR(StudentTCdf(-t), 1 - StudentTCdf(t), 2e-16) << nu << " " << t;
        }
}

TEST(StudentT, StateIsSetAndResetAndTheQuantileKeepsItsOwn) {
    StudentTModuleState().Reset();
    EXPECT_EQ(StudentTCdf(1.0), -1);
    SetStudentTDf(5);
    const double f = StudentTCdf(1.3);
    EXPECT_EQ(StudentTCdfWithDf(1.3, 5), f);
    StudentTQuantile(0.9, 17);
    EXPECT_EQ(StudentTModuleState().Df(), 5);
    EXPECT_EQ(StudentTCdf(1.3), f);
    SetStudentTDf(0);
    EXPECT_FALSE(StudentTModuleState().IsSet());
    EXPECT_EQ(StudentTCdf(1.3), -1);
    // Huge |t| no longer overflows t^2 into a wrong 0.5.
    SetStudentTDf(4);
    EXPECT_EQ(StudentTCdf(1e300), 1);
    EXPECT_EQ(StudentTCdf(-1e300), 0);
    EXPECT_EQ(StudentTCdf(kInf), 1);
    EXPECT_EQ(StudentTCdf(kNaN), 0);
}

TEST(StudentT, QuantileStopsWithinItsBand) {
    // Refinement runs on the smaller tail q (p or 1 - p) and stops when the
    // upper tail at |x| is within 1e-8 of q, relative, or the bracket is
    // narrower than 1e-8 x, then Halley's steps (TrueDigitsQuantilesTest
    // holds them to mpmath).
    const int dfs[] = {1, 2, 3, 5, 9, 30, 199, 200, 1000, 100000};
    const double ps[] = {1e-40,  1e-20,  1e-9, 1e-4,  0.01,  0.025,     0.2,
                         0.4999, 0.5001, 0.75, 0.975, 0.999, 0.9999999, 1 - 1e-12};
    for (int nu : dfs) {
        const bm::students_t dist(nu);
        for (double p : ps) {
            const double x = StudentTQuantile(p, nu);
            const double want = bm::quantile(dist, p);
            const double q = std::min(p, 1 - p);
            const double tail = p < 0.5 ? bm::cdf(dist, x) : bm::cdf(bm::complement(dist, x));
            const double errQ = std::fabs(tail - q) / q;
            const double err = std::min(errQ / 1.1e-8, RelErr(x, want) / 1.1e-8);
            kvtest::ExpectAccuracy("StudentTQuantile", err, 1, "min(rel tail, rel x)/1e-8",
                                   fmt::format("p={} nu={}", p, nu));
        }
    }
    EXPECT_NEAR(StudentTQuantile(0.975, 9), 2.262, 5e-4);
    EXPECT_NEAR(StudentTQuantile(0.025, 9), -StudentTQuantile(0.975, 9), 1e-12);
    EXPECT_EQ(StudentTQuantile(0.5, 9), 0);
    EXPECT_EQ(StudentTQuantile(0, 9), -1.1e99);
    EXPECT_EQ(StudentTQuantile(1, 9), 1.1e99);
    EXPECT_EQ(StudentTQuantile(kNaN, 9), 1.1e99);
    EXPECT_EQ(StudentTQuantile(0.9, 0), 1.1e99);
    // p so close to 1 that F rounds to 1 long before the quantile: the upper
    // tail 1 - p = 1.11e-15 is met (a band of 1e-8 on F took x near 3e7).
    const double x = StudentTQuantile(1 - 1e-15, 1);
    EXPECT_LE(RelErr(bm::cdf(bm::complement(bm::students_t(1), x)), 1 - (1 - 1e-15)), 1.1e-8) << x;
}

// ---------------------------------------------------------------- chi-square

TEST(ChiSquare, QuantileAndUpperTailMatchBoost) {
    // Through the incomplete gamma: about 1e-8; above 2000 degrees of freedom
    // through its uniform expansion, each tail to its relative accuracy.
    const int dfs[] = {1, 2, 3, 5, 10, 50, 100, 1000, 2000, 2002, 10000};
    const double ps[] = {1e-10, 1e-4, 0.01, 0.05, 0.5, 0.9, 0.95, 0.99, 0.99999};
    for (int nu : dfs) {
        const bm::chi_squared dist(nu);
        for (double p : ps) {
            const std::string at = fmt::format("p={} nu={}", p, nu);
            const double x = ChiSquareQuantile(p, nu);
            const double want = bm::quantile(dist, p);
            const double errF = std::fabs(bm::cdf(dist, x) - p);
            kvtest::ExpectAccuracy("ChiSquareQuantile", std::min(errF / p, RelErr(x, want)), 5e-8,
                                   "min(rel p, rel x)", at);
            const double q = bm::cdf(bm::complement(dist, want));
            const double gotQ = ChiSquareUpperTail(want, nu);
            kvtest::ExpectAccuracy("ChiSquareUpperTail", std::fabs(gotQ - q) / std::min(q, 1 - q), 5e-8,
                                   "abs / smaller tail", at);
        }
    }
    EXPECT_EQ(ChiSquareQuantile(0.95, 0), -1);
    EXPECT_EQ(ChiSquareQuantile(0.95, -3), -1);
    EXPECT_EQ(ChiSquareUpperTail(3, 0), -1);
    EXPECT_NEAR(ChiSquareQuantile(0.95, 1), 3.841, 5e-4);
    EXPECT_EQ(ChiSquareUpperTail(0, 4), 1);
}

// ---------------------------------------------------------------- inverse Gaussian

namespace {

// The defining formula in 50 digits: exp(2 phi) cannot overflow there.
double IgCdfReference(double y, double phi) {
    return bm::InverseGaussianCdf50(y, phi);
}

double IgPdf(double y, double phi) {
    return std::sqrt(phi / (2 * 3.141592653589793 * y * y * y)) *
           std::exp(-phi * (y - 1) * (y - 1) / (2 * y));
}

} // namespace

TEST(InverseGaussian, CdfMatchesTheFormulaWithoutOverflow) {
    // The normal tail in both terms, 1e-13 relative with the rounding of z1
    // (z1^2 2^-52, 1e-13 at the smallest F here); the second term from
    // exp(-z1^2/2), so phi = 500 stays finite.
    for (double phi : {0.01, 0.1, 0.4, 1.0, 5.0, 50.0, 500.0})
        for (double y : {1e-4, 0.01, 0.1, 0.3, 0.6, 0.9, 0.99, 1.0, 1.01, 1.2, 2.0, 5.0, 20.0, 100.0}) {
            const double want = IgCdfReference(y, phi);
            const double got = InverseGaussianCdf(y, phi);
            const std::string at = fmt::format("y={} phi={}", y, phi);
            ASSERT_TRUE(std::isfinite(got)) << at;
            ASSERT_GE(got, 0) << at;
            ASSERT_LE(got, 1) << at;
            if (want < 1e-97) continue;
            kvtest::ExpectAccuracy("InverseGaussianCdf", RelErr(got, want), 2e-13, "rel", at);
        }
    // Boost agrees where its own evaluation does not overflow.
    const bm::inverse_gaussian ig(1.0, 2.0);
    for (double y : {0.2, 0.8, 1.5, 4.0})
        EXPECT_NEAR(InverseGaussianCdf(y, 2.0), bm::cdf(ig, y), 1e-11) << y;
    EXPECT_EQ(InverseGaussianCdf(0, 2), 0);
    EXPECT_EQ(InverseGaussianCdf(-1, 2), 0);
    EXPECT_EQ(InverseGaussianCdf(kInf, 2), 1);
    EXPECT_EQ(InverseGaussianCdf(kNaN, 2), 0);
    EXPECT_EQ(InverseGaussianCdf(1, 0), 0);
    EXPECT_EQ(InverseGaussianCdf(1, kNaN), 0);
}

// F and S of the standardized inverse Gaussian to the digits a double holds
// (mpmath, 50 digits, make_normal_integral_oracles.py), F one value at a time
// and over many: 1e-13 relative, plus what the rounding of z1 = (y - 1)
// sqrt(phi/y) moves a tail exp(-z1^2/2) by, z1^2 2^-52 (1.3e-13 at y = 0.9,
// phi = 1e5, where F is 1e-241).
TEST(InverseGaussian, TrueDigitsOfFAndS) {
    for (const auto& c : kInverseGaussianOracles) {
        const std::string at = fmt::format("y={} phi={}", c.y, c.phi);
        const double z1 = (c.y - 1) * std::sqrt(c.phi / c.y);
        const double budget = 1e-13 + z1 * z1 * 0x1p-52;
        double many = 0;
        InverseGaussianCdfMany(&c.y, &many, 1, c.phi);
        kvtest::ExpectAccuracy("InverseGaussianCdf", RelErr(InverseGaussianCdf(c.y, c.phi), c.F), budget,
                               "rel", at);
        kvtest::ExpectAccuracy("InverseGaussianCdfMany", RelErr(many, c.F), budget, "rel", at);
        kvtest::ExpectAccuracy("InverseGaussianSurvival", RelErr(InverseGaussianSurvival(c.y, c.phi), c.S),
                               budget, "rel", at);
    }
}

// The many-value form gives InverseGaussianCdf to the bit: both forms of the
// second term, the ends and the fixed values, more values than one block, in
// place, and a shape outside the domain.
TEST(InverseGaussian, ManyValuesGiveTheOneValueResultsToTheBit) {
    std::vector<double> y = {1e-4, 0.01, 1.0, 20.0, 0.0, -1.0, 1e-100, kInf, kNaN, 1e300, 3.0, 0.5};
    for (int i = 1; y.size() < 300; ++i)
        y.push_back(0.02 * i * (1 + i % 5));
    for (double phi : {0.01, 0.4, 2.0, 50.0, 500.0, 0.0, kNaN}) {
        std::vector<double> many(y.size() + 1, -5.0);
        InverseGaussianCdfMany(y.data(), many.data(), static_cast<int>(y.size()), phi);
        for (std::size_t i = 0; i < y.size(); ++i) {
            const double one = InverseGaussianCdf(y[i], phi);
            EXPECT_EQ(std::memcmp(&one, &many[i], sizeof one), 0) << "y = " << y[i] << " phi = " << phi;
        }
        EXPECT_EQ(many.back(), -5.0);
        std::vector<double> inPlace = y;
        InverseGaussianCdfMany(inPlace.data(), inPlace.data(), static_cast<int>(y.size()), phi);
        EXPECT_EQ(std::memcmp(inPlace.data(), many.data(), y.size() * sizeof(double)), 0) << phi;
    }
}

TEST(InverseGaussian, QuantileStopsWithinItsBand) {
    // Stops when |F - p| <= 1e-9 min(2p, 1) or the bracket is narrower than
    // 1e-8 y (F moves by about the density times that width).
    for (double phi : {0.05, 0.5, 1.0, 5.0, 50.0, 500.0})
        for (double p : {1e-12, 1e-6, 1e-3, 0.05, 0.3, 0.5, 0.7, 0.95, 0.999, 1 - 1e-9}) {
            const std::string at = fmt::format("p={} phi={}", p, phi);
            const double y = InverseGaussianQuantile(p, phi, 0, -1);
            ASSERT_TRUE(std::isfinite(y)) << at;
            const double allowed = 1e-9 * std::min(2 * p, 1.0) + 2e-8 * y * IgPdf(y, phi) + 1e-10 * p;
            kvtest::ExpectAccuracy("InverseGaussianQuantile", std::fabs(IgCdfReference(y, phi) - p) / allowed,
                                   1, "|F - p| / band", at);
            // Starting from a previous result below p ends within the same band.
            const double y0 = InverseGaussianQuantile(p * 0.5, phi, 0, -1);
            const double yHint = InverseGaussianQuantile(p, phi, y0, InverseGaussianCdf(y0, phi));
            const double allowedHint =
                1e-9 * std::min(2 * p, 1.0) + 2e-8 * yHint * IgPdf(yHint, phi) + 1e-10 * p;
            EXPECT_LE(std::fabs(IgCdfReference(yHint, phi) - p), allowedHint) << at;
        }
    EXPECT_EQ(InverseGaussianQuantile(0, 2, 0, -1), 0);
    EXPECT_EQ(InverseGaussianQuantile(-1, 2, 0, -1), 0);
    EXPECT_EQ(InverseGaussianQuantile(1, 2, 0, -1), 1.1e99);
    EXPECT_EQ(InverseGaussianQuantile(kNaN, 2, 0, -1), 1.1e99);
    EXPECT_EQ(InverseGaussianQuantile(0.5, 0, 0, -1), 1.1e99);
    // Unusable hints fall back to the start from the mode.
    const double y = InverseGaussianQuantile(0.6, 3, 0, -1);
    EXPECT_EQ(InverseGaussianQuantile(0.6, 3, kNaN, 0.3), y);
    EXPECT_EQ(InverseGaussianQuantile(0.6, 3, 0.2, 0.9), y);
    EXPECT_NEAR(InverseGaussianQuantile(0.6, 3, 0, 0.3), y, 1e-7 * y);
    EXPECT_NEAR(InverseGaussianQuantile(0.6, 3, -5, 0.3), y, 1e-7 * y);
}
