// Special functions against Boost.Math as the oracle.  Each grid covers both
// sides of every switch point of the routine; each tolerance is the accuracy
// the routine's algorithm is built for (stated beside it), not what a library
// would reach.

#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"
#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "AccuracyReport.h"
#include "core/DistributionFunctions.h"
#include "core/SpecialFunctions.h"
#include "tests/core/LargeShapeGammaOracles.h"

using namespace kv;
using kvtest::kInf;
using kvtest::kNaN;
using kvtest::RecordAccuracy;
using kvtest::RelAbsErr;
using kvtest::RelErr;
namespace bm = kvtest::oracle;

namespace {

// Points log-spaced from lo to hi, plus the values in `extra`.
std::vector<double> LogGrid(double lo, double hi, int n, std::vector<double> extra = {}) {
    std::vector<double> v = std::move(extra);
    for (int i = 0; i <= n; ++i)
        v.push_back(lo * std::pow(hi / lo, double(i) / n));
    return v;
}

// Both sides of a switch point.
void AddSides(std::vector<double>& v, double s) {
    v.push_back(s * (1 - 1e-9));
    v.push_back(s);
    v.push_back(s * (1 + 1e-9));
}

} // namespace

// ---------------------------------------------------------------- comparison

TEST(RelativeDiffers, ToleranceIsRelativeToTheFirstArgument) {
    struct Case {
        double a, b;
        int want;
    } cases[] = {
        {0, 0, 0},        {0, 1e-300, 1},     {1, 1 + 5e-9, 0},       {1, 1 - 5e-9, 0},
        {1, 1 + 2e-8, 1}, {-1, -1 - 5e-9, 0}, {100, 100 + 1.5e-6, 1}, {100, 100 + 9e-7, 0},
        {1e-300, 0, 1},   {kNaN, kNaN, 1},    {1, kNaN, 1},           {kNaN, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelativeDiffers(c.a, c.b), c.want) << c.a << " vs " << c.b;
    // The tolerance follows the first argument only.
    EXPECT_EQ(RelativeDiffers(1e-8, 2e-8), 1);
    EXPECT_EQ(RelativeDiffers(1e8, 1e8 + 0.9), 0);
}

// ---------------------------------------------------------------- gamma family

TEST(LogGamma, MatchesBoostOnBothSidesOfTheShift) {
    // Four-term Stirling series after shifting to 21.15: about 1e-15 relative
    // (absolute where |ln Gamma| < 1, around the roots at 1 and 2).
    std::vector<double> xs = LogGrid(1e-12, 1e8, 400, {0.5, 1, 1.5, 2, 2.5, 3, 10, 21, 22, 171.5, 1e15});
    AddSides(xs, 21.154434691);
    for (double x : xs) {
        const double want = bm::lgamma(x);
        kvtest::ExpectAccuracy("LogGamma", RelAbsErr(LogGamma(x), want, 1), 1.2e-14, "rel (abs below 1)",
                               fmt::format("x={}", x));
    }
}

TEST(Digamma, MatchesBoostOnBothSidesOfEverySwitch) {
    // AS 103 with its own switch points: -gamma - 1/x up to 7.07e-5 is good to
    // 1e-8 relative (the omitted pi^2/6 x); the three-term asymptotic series
    // after shifting to 5.04 omits 1/(240 x^8), about 1e-8 absolute there.
    std::vector<double> xs = LogGrid(1e-9, 1e8, 400, {0.5, 1, 1.4616321449683622, 2, 3, 5, 6, 1e200});
    AddSides(xs, 7.071068119e-05);
    AddSides(xs, 5.040499718);
    for (double x : xs) {
        const double want = bm::digamma(x);
        kvtest::ExpectAccuracy("Digamma", RelAbsErr(Digamma(x), want, 1), 1.1e-8, "rel (abs below 1)",
                               fmt::format("x={}", x));
    }
    // The omitted 1/(240 x^8) at the shifted argument 6 is 2.5e-9.
    EXPECT_NEAR(Digamma(1), -0.5772156649, 3e-9);
    EXPECT_EQ(Digamma(5e-5), -0.5772156649015329 - 1 / 5e-5);
}

TEST(Trigamma, MatchesBoostOnBothSidesOfEverySwitch) {
    // After AS 121: the series after shifting to 5.81 omits 5/(66 x^11), about
    // 1.5e-9 relative at the switch; ten-digit coefficients add 1e-11.
    std::vector<double> xs = LogGrid(1e-9, 1e8, 400, {0.5, 1, 2, 3, 5, 6, 1e200});
    AddSides(xs, 1e-4);
    AddSides(xs, 5.812737011);
    for (double x : xs) {
        const double want = bm::trigamma(x);
        kvtest::ExpectAccuracy("Trigamma", RelErr(Trigamma(x), want), 2e-9, "rel", fmt::format("x={}", x));
    }
    EXPECT_DOUBLE_EQ(Trigamma(1e-5), 1e10 + 1.6449340668);
}

// The series after the shift carries its four coefficients as ten-digit
// decimals, the last one included (not an exact 1/30): at these arguments the
// two differ in the last bit.
TEST(Trigamma, UsesTheTenDigitSeriesCoefficients) {
    for (double x0 : {1.254, 3.052, 3.456}) {
        double x = x0, s = 0;
        while (x < 5.812737011) {
            s += 1 / (x * x);
            x += 1;
        }
        const double d = 1 / x, c = d * d;
        const double want =
            s + d * (1 + d / 2 +
                     c * (0.1666666667 + c * (-0.03333333333 + c * (0.02380952381 + c * -0.03333333333))));
        EXPECT_EQ(Trigamma(x0), want) << x0;
    }
}

TEST(InverseDigamma, InvertsPsiWithinItsStoppingRules) {
    // The refinement stops when psi(x) is within 2e-8*|y| of y or the bracket
    // is narrower than 1e-8*x; the direct branches are good to about 1e-8.
    std::vector<double> ys = {-1e6,
                              -14142.712225126828 * 1.0000001,
                              -14142.712225126828,
                              -14142.7,
                              -5000,
                              -100,
                              -10,
                              -1.96,
                              -1.9,
                              -0.35,
                              -0.3,
                              -1e-3,
                              0,
                              1e-3,
                              0.5,
                              1.4,
                              1.5,
                              1.6,
                              3,
                              10,
                              17.7,
                              17.72753356 * (1 - 1e-9),
                              17.72753356,
                              20,
                              100,
                              227.9};
    for (double y = -30; y < 17.7; y += 0.37)
        ys.push_back(y);
    for (double y : ys) {
        const double x = InverseDigamma(y);
        ASSERT_GT(x, 0) << y;
        const double psi = bm::digamma(x);
        // Allowance from the width rule: a step of 1e-8*x moves psi by 1e-8*x*psi'(x).
        const double allowed = 2.5e-8 * std::fabs(y) + 1.5e-8 * x * bm::trigamma(x) + 1e-15;
        const double err = std::fabs(psi - y) / allowed;
        kvtest::ExpectAccuracy("InverseDigamma", err, 1, "|psi(x)-y| / band", fmt::format("y={}", y));
    }
    const double y = Digamma(2.5);
    EXPECT_NEAR(bm::digamma(InverseDigamma(y)), y, 2e-8 * std::fabs(y));
    for (double yl : {-14142.712225126828, -2e4, -1e10})
        EXPECT_EQ(InverseDigamma(yl), 1 / (-yl - 0.5772156649015329));
    EXPECT_EQ(InverseDigamma(300), 1e99);
}

// The shift threshold B = (k y)^(-1/7) is chosen so that the first omitted
// asymptotic term (taken as a lone -1/(240 x^8) or -1/(30 z^9)) stays below
// about k/240 = 8.8e-7 (digamma) and k/30 = 7.2e-7 (trigamma) of the result.
// Where y is tiny against x, rounding adds to that: ln(1 + y/x) is formed after
// rounding 1 + y/x (about 2.5e-16 absolute), and the trigamma terms cancel to
// about 2.2e-16 x/y relative.  The main grid keeps y/x >= 1e-5; the rest is
// held to the rounding allowance.
namespace {
const double kDiffXs[] = {1e-3, 0.1, 0.5, 1, 2, 3.9, 4, 4.1, 7, 10, 100, 1e4, 1e7};
const double kDiffYs[] = {1e-14, 1e-9, 1e-6, 1e-3, 0.1, 0.5, 0.999, 1, 1.5, 2, 2.5, 3.7, 10, 100.3, 5000};
} // namespace

TEST(DigammaDifference, MatchesHighPrecisionDifference) {
    for (double x : kDiffXs)
        for (double y : kDiffYs) {
            const double want = bm::DigammaDifference50(x, y);
            const double err = RelErr(DigammaDifference(x, y, 0), want);
            const std::string at = fmt::format("x={} y={}", x, y);
            if (y >= 1e-5 * x) {
                kvtest::ExpectAccuracy("DigammaDifference", err, 1e-6, "rel", at);
            } else {
                kvtest::ExpectAccuracy("DigammaDifference y<<x", err / (1e-6 + 2.5e-16 / want), 1,
                                       "rel / allowance", at);
                RecordAccuracy("DigammaDifference y<<x, rel", err, 0, "rel", at);
            }
        }
    // t is subtracted after the sum.
    EXPECT_NEAR(DigammaDifference(3, 2, 0.25), DigammaDifference(3, 2, 0) - 0.25, 1e-15);
}

TEST(TrigammaDifference, MatchesHighPrecisionDifference) {
    for (double x : kDiffXs)
        for (double y : kDiffYs) {
            const double want = bm::TrigammaDifference50(x, y);
            const double err = RelErr(TrigammaDifference(x, y), want);
            const std::string at = fmt::format("x={} y={}", x, y);
            if (y >= 1e-5 * x) {
                kvtest::ExpectAccuracy("TrigammaDifference", err, 1e-6, "rel", at);
            } else {
                kvtest::ExpectAccuracy("TrigammaDifference y<<x",
                                       err / (1e-6 + 4.4e-16 * std::max(x, 1.0) / y), 1, "rel / allowance",
                                       at);
                RecordAccuracy("TrigammaDifference y<<x, rel", err, 0, "rel", at);
            }
        }
}

// The differences at one y for many x give the one-value routines' bits,
// alone and both at once, on the accuracy grid and at the arguments the
// one-value routines turn away or hand to the plain difference.
TEST(DigammaDifferences, GiveTheBitsOfTheOneValueDifferences) {
    std::vector<double> ys(std::begin(kDiffYs), std::end(kDiffYs));
    ys.insert(ys.end(), {0.0, -1.0, 2e7, 1e300, kInf, kNaN});
    std::vector<double> xs(std::begin(kDiffXs), std::end(kDiffXs));
    xs.insert(xs.end(), {5e-100, 1e-60, 1e-40, 0.0, -1.0, 1e300, kInf, kNaN});
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (double y : ys) {
        const DigammaDifferences at(y);
        for (double x : xs)
            for (double t : {0.0, -2.5, kNaN}) {
                SCOPED_TRACE(fmt::format("x={} y={} t={}", x, y, t));
                const double d = DigammaDifference(x, y, t), tr = TrigammaDifference(x, y);
                double bd = 0, btr = 0;
                at.Both(x, t, &bd, &btr);
                EXPECT_PRED2(same, at.Digamma(x, t), d);
                EXPECT_PRED2(same, bd, d);
                EXPECT_PRED2(same, at.Trigamma(x), tr);
                EXPECT_PRED2(same, btr, tr);
            }
    }
}

TEST(DigammaMinusLog, MatchesHighPrecisionWithTheThresholdsOfTheGammaShapeSolver) {
    const double b1 = std::pow(1.2e-6, -0.142857143);
    const double b2 = std::pow(1.5e-7, -0.142857143);
    std::vector<double> xs = LogGrid(1e-6, 1e7, 200, {0.5, 1, 2, 5});
    AddSides(xs, b1);
    AddSides(xs, b2);
    for (double x : xs) {
        const double w1 = bm::DigammaMinusLog50(x);
        const double w2 = bm::TrigammaMinusReciprocal50(x);
        // The asymptotic series from b on omits 1/(240 w^8) and 1/(30 w^9):
        // b is chosen so that this stays near 1e-8 of the result.
        kvtest::ExpectAccuracy("DigammaMinusLog", RelErr(DigammaMinusLog(x, b1), w1), 1.1e-8, "rel",
                               fmt::format("x={}", x));
        kvtest::ExpectAccuracy("TrigammaMinusReciprocal", RelErr(TrigammaMinusReciprocal(x, b2), w2), 1.1e-8,
                               "rel", fmt::format("x={}", x));
    }
}

// ---------------------------------------------------------------- incomplete beta

namespace {
double LnBeta(double a, double b) {
    return LogGamma(a) + LogGamma(b) - LogGamma(a + b);
}
} // namespace

TEST(IncompleteBeta, MatchesBoostAcrossShapesAndBothSidesOfTheExchange) {
    // Soper's series for the tail on the side of x below the mean ends when
    // the next term is below 1e-8 of the sum, so the omitted rest is that term
    // over one minus the ratio of the terms there (about 1/(1 - xx), xx the
    // working x after the exchange, and sqrt(ab/(a+b))/4 for large shapes);
    // where that factor passes 4 the continued fraction takes over.  Either
    // way within 5e-8 of the working tail.
    const double shapes[] = {0.05, 0.3, 1, 2.5, 7, 30, 200, 3000};
    for (double a : shapes)
        for (double b : shapes) {
            const double lnB = LnBeta(a, b);
            const double mean = a / (a + b);
            std::vector<double> xs = {1e-80, 1e-10, 1e-4, 0.01, 0.1,    0.3,
                                      0.5,   0.7,   0.9,  0.99, 0.9999, 1 - 1e-10};
            AddSides(xs, mean);
            std::vector<double> many = xs, lnXs, lnOneMinusXs;
            for (double x : xs) {
                lnXs.push_back(std::log(x));
                lnOneMinusXs.push_back(std::log1p(-x));
            }
            IncompleteBetaFromLogsMany(many.data(), lnXs.data(), lnOneMinusXs.data(),
                                       static_cast<int>(xs.size()), a, b, lnB, std::log(a), std::log(b));
            for (std::size_t i = 0; i < xs.size(); ++i) {
                const double x = xs[i];
                const double want = bm::ibeta(a, b, x);
                const double got = IncompleteBeta(x, a, b, lnB);
                const std::string at = fmt::format("x={} a={} b={}", x, a, b);
                ASSERT_GE(got, 0) << at;
                ASSERT_LE(got, 1) << at;
                // Below e^-227.96 (1e-99) the result is flushed to 0.
                if (want < 1e-97) {
                    EXPECT_LE(got, 1.0001e-99 + want * (1 + 1e-7)) << at;
                    continue;
                }
                const bool exchanged = a < (a + b) * x;
                const double xx = exchanged ? 1 - x : x;
                const double tail = exchanged ? 1 - want : want;
                const double allowed = 5e-8 * tail + 1e-15;
                kvtest::ExpectAccuracy("IncompleteBeta", std::fabs(got - want) / allowed, 1,
                                       "err / allowance", at);
                // The forms that take the shapes' and x's logarithms from the caller.
                EXPECT_EQ(IncompleteBeta(x, a, b, lnB, std::log(a), std::log(b)), got) << at;
                const double fromLogs = IncompleteBetaFromLogs(x, std::log(x), std::log1p(-x), a, b, lnB,
                                                               std::log(a), std::log(b));
                kvtest::ExpectAccuracy("IncompleteBetaFromLogs", std::fabs(fromLogs - want) / allowed, 1,
                                       "err / allowance", at);
                kvtest::ExpectAccuracy("IncompleteBetaFromLogsMany", std::fabs(many[i] - want) / allowed, 1,
                                       "err / allowance", at);
                RecordAccuracy("IncompleteBeta (all, rel)", RelErr(got, want), 0, "rel", at);
                if (xx <= 0.5 && a <= 30 && b <= 30)
                    kvtest::ExpectAccuracy("IncompleteBeta (a,b<=30, xx<=0.5)", RelErr(got, want), 5e-8,
                                           "rel", at);
            }
        }
    EXPECT_NEAR(IncompleteBeta(0.5, 3.7, 3.7, LnBeta(3.7, 3.7)), 0.5, 1e-8);
    // Below 1e-99 as it is (mpmath: betainc(2, 3, 0, 1e-100) = 6.0e-200).
    EXPECT_NEAR(IncompleteBeta(1e-100, 2, 3, LnBeta(2, 3)), 6.0000000000000002e-200, 6e-200 * 1e-12);
    EXPECT_EQ(IncompleteBeta(0.0, 2, 3, LnBeta(2, 3)), 0);
    EXPECT_EQ(IncompleteBeta(1 - 1e-17, 2, 3, LnBeta(2, 3)), 1);
}

// The one-value forms against mpmath at 60 digits (make_incomplete_beta_
// oracles.py beside this file): both tails, each to its own relative
// accuracy (the upper through IncompleteBetaOfPair with x and 1 - x
// exchanged), at the F(5, 10) survival value S(1) = I_(2/3)(5, 2.5), at tiny
// x with b up to 2^31 (the negative binomials of large counts, b x from 1e-3
// to 30), large balanced shapes near the mean, and ordinary shapes.  ln B
// from LogBetaFunction, itself checked against mpmath's.  The budget is the
// stated accuracy (core/SpecialFunctions.h): 5e-14 relative plus 2e-16 M,
// M = |a ln x| + |b ln(1 - x)| + |ln B|, whose rounding the result carries;
// where the working x (the smaller-x side of the mean) lies above 0.95, the
// tail T computed there besides 1e-15/(1 - x) of itself and 3e-16 sqrt(a)
// absolute, a being the working first shape.
TEST(IncompleteBeta, BothTailsAgainstHighPrecisionValues) {
    struct Row {
        double x, a, b, lower, upper, lnB;
    };
    // clang-format off
    const Row rows[] = {
        {0.6666666666666666, 5.0, 2.5, 0.46511942653780033, 0.53488057346219967, -4.0716275359378682},
        {0.33333333333333337, 2.5, 5.0, 0.53488057346219967, 0.46511942653780033, -4.0716275359378682},
        {2.03e-05, 1.0, 2.0, 4.0599587909999998e-5, 0.99995940041209, -0.69314718055994531},
        {2.03e-05, 1.0, 34145.0, 0.50000167746808289, 0.49999832253191711, -10.43837144139519},
        {2.03e-05, 1.0, 340281.0, 0.99900001913498231, 0.00099998086501768885, -12.737527025841821},
        {2.03e-05, 1.0, 2000000.0, 1.0, 2.3305856276041284e-18, -14.508657738524219},
        {4.1e-63, 1.0, 2147483646.0, 8.8046829485999995e-54, 1.0, -21.487562596426982},
        {4.1e-63, 1.0, 100000.0, 4.0999999999999998e-58, 1.0, -11.512925464970228},
        {1e-08, 0.5, 100000.0, 0.035670547260302555, 0.96432945273969745, -5.1840965395604141},
        {1e-05, 0.5, 100000.0, 0.84270131183851882, 0.15729868816148118, -5.1840965395604141},
        {2e-05, 3.0, 100000.0, 0.32333441073884157, 0.67666558926115843, -33.845659214100743},
        {0.0003, 3.0, 100000.0, 0.99999999995519155, 4.4808454641741764e-11, -33.845659214100743},
        {1e-09, 1.0, 1000000000.0, 0.63212055901249742, 0.36787944098750258, -20.723265836946411},
        {1e-09, 7.0, 2000000000.0, 0.0045338055743680798, 0.99546619442563192, -143.33563992103439},
        {5e-09, 2.0, 2000000000.0, 0.99950060078509765, 0.0004993992149023527, -42.832826035512713},
        {1.5e-08, 20.0, 2000000000.0, 0.97812653484434068, 0.021873465155659319, -388.98837625792763},
        {0.002, 5000.0, 2500000.0, 0.55810552884807442, 0.44189447115192558, -36081.375804501403},
        {0.0019, 5000.0, 2500000.0, 0.00027420506479360192, 0.9997257949352064, -36081.375804501403},
        {0.0051, 5000.0, 1000000.0, 0.96158139437433972, 0.038418605625660277, -31507.403198959119},
        {0.001, 0.05, 3000.0, 0.99928501769264529, 0.00071498230735470954, 2.5685687397317114},
        {0.2, 2.0, 3.0, 0.18080000000000002, 0.81919999999999998, -2.4849066497880003},
        {0.7, 2.0, 3.0, 0.91629999999999997, 0.083700000000000034, -2.4849066497880003},
        {0.5, 0.3, 0.3, 0.5, 0.5, 1.7933621315669162},
        {0.01, 0.5, 7.0, 0.28748362987172178, 0.71251637012827822, -0.38274808182393187},
        {0.99, 50.0, 0.5, 0.31730439787419737, 0.68269560212580263, -1.3811466014510411},
        {0.35, 30.0, 60.0, 0.63933083739475675, 0.36066916260524325, -57.861962121261562},
        {0.36, 200.0, 300.0, 0.032694216175230112, 0.96730578382476989, -337.98011306546467},
        {0.45, 3000.0, 3000.0, 4.0785932754528214e-15, 0.99999999999999592, -4161.6207133533459},
        {0.9, 7.0, 1.5, 0.67633941142411551, 0.32366058857588449, -3.0907982829261419},
        {0.999, 0.2, 0.05, 0.42566238555477628, 0.57433761444522372, 3.2049204987844378},
    };
    // clang-format on
    for (const Row& r : rows) {
        const std::string at = fmt::format("x={} a={} b={}", r.x, r.a, r.b);
        const double lnB = LogBetaFunction(r.a, r.b);
        kvtest::ExpectAccuracy("LogBetaFunction", std::fabs(lnB - r.lnB) / std::max(1.0, std::fabs(r.lnB)),
                               1e-14, "rel", at);
        const double magnitude =
            std::fabs(r.a * std::log(r.x)) + std::fabs(r.b * std::log1p(-r.x)) + std::fabs(r.lnB);
        const double rounding = 5e-14 + 2e-16 * magnitude;
        // The working orientation: the tail on the smaller-x side of the mean.
        const bool exchanged = r.a < (r.a + r.b) * r.x;
        const double xx = exchanged ? 1 - r.x : r.x, pp = exchanged ? r.b : r.a;
        const double tail = exchanged ? r.upper : r.lower;
        const double nearOne = xx > 0.95 ? 1e-15 / (1 - xx) + 3e-16 * std::sqrt(pp) / tail : 0.0;
        // A budget relative to the working tail T, and so T/value of each value.
        const double lowerBudget = rounding + nearOne * tail / r.lower;
        const double upperBudget = rounding + nearOne * tail / r.upper;
        const double lower = IncompleteBeta(r.x, r.a, r.b, lnB);
        const double upper = IncompleteBetaOfPair(1 - r.x, r.x, r.b, r.a, lnB);
        kvtest::ExpectAccuracy("IncompleteBeta (mpmath, lower)", RelErr(lower, r.lower), lowerBudget, "rel",
                               at);
        kvtest::ExpectAccuracy("IncompleteBeta (mpmath, upper)", RelErr(upper, r.upper), upperBudget, "rel",
                               at);
    }
}

// The many-value form takes its values a stretch at a time: over a data set
// of many stretches, with values for the series and the fraction on both
// sides of the exchange, every value gets the bits it gets alone.
TEST(IncompleteBeta, ManyValuesGiveEveryValueItsBitsAlone) {
    constexpr int kCount = 10007;
    const double shapes[][2] = {{2.5, 7}, {0.3, 30}, {200, 3000}};
    for (const auto& [a, b] : shapes) {
        const double lnB = LnBeta(a, b);
        std::vector<double> many(kCount), lnXs(kCount), lnOneMinusXs(kCount);
        for (int i = 0; i < kCount; ++i) {
            // Spread over (0, 1), denser towards both ends.
            const double u = (i + 0.5) / kCount;
            const double x = u * u * (3 - 2 * u);
            many[static_cast<std::size_t>(i)] = x;
            lnXs[static_cast<std::size_t>(i)] = std::log(x);
            lnOneMinusXs[static_cast<std::size_t>(i)] = std::log1p(-x);
        }
        const std::vector<double> xs = many;
        IncompleteBetaFromLogsMany(many.data(), lnXs.data(), lnOneMinusXs.data(), kCount, a, b, lnB,
                                   std::log(a), std::log(b));
        for (std::size_t i = 0; i < xs.size(); ++i) {
            double alone = xs[i];
            IncompleteBetaFromLogsMany(&alone, &lnXs[i], &lnOneMinusXs[i], 1, a, b, lnB, std::log(a),
                                       std::log(b));
            ASSERT_EQ(std::bit_cast<std::uint64_t>(many[i]), std::bit_cast<std::uint64_t>(alone))
                << "x=" << xs[i] << " a=" << a << " b=" << b;
        }
    }
}

// One shape large and the other small: the working x lies near 1, where the
// series stopped far short of its accuracy (the F distribution with many
// numerator degrees of freedom, Pearson VI fits with a shape near 100).  The
// grid runs from tiny to very large shapes, both ways round, at points on
// both sides of the mean and in both tails; ln B from Boost.Math's beta (its
// lgamma differences where that underflows), so that only the incomplete
// beta is measured: ln B from a difference of log-gammas carries their
// rounding, 1e-10 at b = 1e5, into a complement of 0.002.
TEST(IncompleteBeta, UnbalancedShapesWithinTheStatedAccuracy) {
    const double shapes[] = {1e-3, 0.05, 0.5, 1, 2, 5, 20, 50, 100, 1000, 1e4, 1e5, 1e6, 4.335e6};
    for (double a : shapes)
        for (double b : shapes) {
            const double B = bm::beta(a, b);
            const double lnB = B > 1e-300 ? std::log(B) : bm::lgamma(a) + bm::lgamma(b) - bm::lgamma(a + b);
            const double mean = a / (a + b);
            std::vector<double> xs = {1e-6, 1e-3, 0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99, 0.999, 1 - 1e-6};
            AddSides(xs, mean);
            xs.push_back(1 - (1 - mean) * 0.5);
            for (double x : xs) {
                if (!(x > 0 && x < 1)) continue;
                const std::string at = fmt::format("x={} a={} b={}", x, a, b);
                const double want = bm::ibeta(a, b, x);
                const double got = IncompleteBeta(x, a, b, lnB);
                if (want < 1e-97) {
                    EXPECT_LE(got, 1.0001e-99 + want * (1 + 1e-7)) << at;
                    continue;
                }
                const double tail = a < (a + b) * x ? 1 - want : want;
                kvtest::ExpectAccuracy("IncompleteBeta (unbalanced)",
                                       std::fabs(got - want) / (5e-8 * tail + 1e-15), 1, "err / allowance",
                                       at);
            }
        }
    // The two cases as reported, with SciPy's values: Beta(1, 1 + 200/3; 50,
    // 0.5) at 67 and F(100, 1) at 1.
    const double lnB = std::log(bm::beta(50, 0.5));
    EXPECT_NEAR(IncompleteBeta(0.99, 50, 0.5, lnB), 0.31730440, 2e-8);
    EXPECT_NEAR(IncompleteBeta(100.0 / 101.0, 50, 0.5, lnB), 0.31972416, 2e-8);
}

// Tiny shapes, as a damaged or hand-made file can hold them: the inverse
// ends by its own tests, well inside its budget.
TEST(InverseIncompleteBeta, TinyShapesConverge) {
    for (double tiny : {4.8e-20, 1e-14, 1e-10, 1e-6})
        for (double other : {0.5, 1.0, 3.0})
            for (bool swap : {false, true}) {
                const double a = swap ? other : tiny, b = swap ? tiny : other;
                const double lnB = LnBeta(a, b);
                for (double p : {0.01, 0.5, 0.99}) {
                    const InverseBetaResult r = InverseIncompleteBetaChecked(p, a, b, lnB, p);
                    const std::string at = fmt::format("p={} a={} b={}", p, a, b);
                    EXPECT_TRUE(r.converged) << at;
                    EXPECT_GE(r.x, 0) << at;
                    EXPECT_LE(r.x, 1) << at;
                    EXPECT_EQ(r.x, InverseIncompleteBeta(p, a, b, lnB, p)) << at;
                }
            }
    EXPECT_FALSE(InverseIncompleteBetaChecked(0.5, -1, 2, 0, 0.5).converged);
}

TEST(InverseIncompleteBeta, InvertsWithinItsStoppingRules) {
    // Stops when ln I is within 1e-13 of ln p (I and p the smaller tail) or
    // the bracket of ln t (t the smaller of x and 1 - x) is narrower than
    // 1e-14 |ln t|: the error is the smaller of the two measures, plus the
    // incomplete beta's own (5e-14 and the rounding of its exponent).
    const double shapes[] = {0.1, 0.5, 1, 2.5, 10, 100, 1000};
    const double ps[] = {1e-12, 1e-6, 1e-3, 0.02, 0.3, 0.5, 0.7, 0.98, 0.999, 1 - 1e-9};
    for (double a : shapes)
        for (double b : shapes) {
            const double lnB = LnBeta(a, b);
            for (double p : ps)
                for (double x0 : {p, 0.5, 1e-3}) {
                    const double x = InverseIncompleteBeta(p, a, b, lnB, x0);
                    const double want = bm::ibeta_inv(a, b, p);
                    const double tail = std::min(p, 1 - p);
                    const double errP = std::fabs(bm::ibeta(a, b, x) - p) / tail;
                    const double errX = std::min(RelErr(x, want), RelErr(1 - x, 1 - want));
                    kvtest::ExpectAccuracy("InverseIncompleteBeta", std::min(errP, errX), 2e-12,
                                           "min(rel p, rel x)",
                                           fmt::format("p={} a={} b={} x0={}", p, a, b, x0));
                }
        }
    // mpmath (tests/families/make_edge_quantile_oracles.py): I_x(2, 3) = 1e-100 at
    // 4.0824829046386302e-51, below any floor.
    EXPECT_LE(RelErr(InverseIncompleteBeta(1e-100, 2, 3, LnBeta(2, 3), 0.5), 4.0824829046386302e-51), 1e-13);
}

// Tiny shapes against a huge one put the median far below any fixed floor
// and the upper quantiles next to 0: each from the tail that holds its
// digits, rising with p.  mpmath values (tests/families/make_edge_quantile_oracles.py).
TEST(InverseIncompleteBeta, TinyQuantilesOfExtremeShapesRiseWithP) {
    struct Case {
        double a, b, p, x;
    };
    const Case cases[] = {
        {0.01, 1e6, 0.5, 4.4655372293510911606e-37},   // a floor of 1e-15 gave 1e-15
        {0.01, 1e6, 0.9, 1.5035943673381397904e-11},   // reflected through 1 - x: 6 % off
        {0.001, 2e9, 0.5, 2.6221032047938216512e-311}, // subnormal
        {0.001, 2e9, 0.9, 4.9108298232599099798e-56},
    };
    for (const Case& c : cases) {
        const double lnB = LogBetaFunction(c.a, c.b);
        const InverseBetaResult r = InverseIncompleteBetaChecked(c.p, c.a, c.b, lnB, c.p);
        const std::string at = fmt::format("a={} b={} p={}", c.a, c.b, c.p);
        EXPECT_TRUE(r.converged) << at;
        // The subnormal result holds about 12 significant digits itself.
        EXPECT_LE(RelErr(r.x, c.x), c.x < 1e-300 ? 1e-9 : 1e-11) << at << " x=" << r.x;
    }
    // Rising with p; below about p = 0.45 (a = 0.001) or 1e-3 (a = 0.01) x
    // lies below the smallest double, 0.
    for (double b : {1e6, 2e9}) {
        const double a = b > 1e7 ? 0.001 : 0.01, lnB = LogBetaFunction(a, b);
        double previous = 0;
        for (double p : {1e-300, 1e-100, 1e-10, 0.1, 0.4, 0.5, 0.9, 0.999, 1 - 1e-12}) {
            const double x = InverseIncompleteBeta(p, a, b, lnB, p);
            EXPECT_GE(x, previous) << "a=" << a << " b=" << b << " p=" << p;
            if (p >= 0.5) {
                EXPECT_GT(x, previous) << "a=" << a << " b=" << b << " p=" << p;
            }
            previous = x;
        }
    }
    // x next to 1: its distance from 1 (the complement) keeps its digits.
    const InverseBetaResult nearOne =
        InverseIncompleteBetaChecked(0.5, 3, 0.02, LogBetaFunction(3, 0.02), 0.5);
    EXPECT_LE(RelErr(nearOne.complement, 2.0064250420017923292e-16), 1e-11) << nearOne.complement;
    const InverseBetaResult upper = InverseIncompleteBetaChecked(1 - 0x1p-40, 2, 3, LnBeta(2, 3), 0.5);
    EXPECT_LE(RelErr(upper.complement, 6.1036087615209709599e-5), 1e-11) << upper.complement;
}

// ---------------------------------------------------------------- incomplete gamma

TEST(IncompleteGamma, MatchesBoostOnBothSidesOfEverySwitch) {
    // Series (x <= 1 or x < a) stops at a term below 1e-8 absolute; the
    // continued fraction at a relative change of 1e-8: about 1e-8 relative in
    // the tail each computes.  The other tail is 1 minus it.
    const double shapes[] = {1e-3, 0.05, 0.5, 1, 2.5, 10, 100, 999, 1000};
    for (double a : shapes) {
        const double lnGa = LogGamma(a);
        std::vector<double> xs = {1e-90, 1e-10, 1e-3, 0.5, 1, 1 + 1e-12, 3, 1e5, 1e6};
        AddSides(xs, a);
        for (double f : {0.01, 0.1, 0.5, 0.8, 1.2, 2.0, 5.0, 20.0})
            xs.push_back(a * f);
        for (double x : xs) {
            const double p = bm::gamma_p(a, x), q = bm::gamma_q(a, x);
            const std::string at = fmt::format("x={} a={}", x, a);
            const double gp = IncompleteGammaP(x, a, lnGa), gq = IncompleteGammaQ(x, a, lnGa);
            // Below e^-227.96 (1e-99) a tail is flushed to 0.
            if (p < 1e-97) {
                EXPECT_LE(gp, 1.0001e-99 + p * (1 + 1e-7)) << at;
            }
            if (q < 1e-97) {
                EXPECT_LE(gq, 1.0001e-99 + q * (1 + 1e-7)) << at;
            }
            if (p < 1e-97 || q < 1e-97) continue;
            // The series gives P, the continued fraction Q, each to about 1e-8
            // relative; the other tail is 1 minus it, with the same absolute error.
            const bool series = x <= 1 || x < a;
            const double direct = series ? p : q;
            kvtest::ExpectAccuracy(series ? "IncompleteGammaP (series)" : "IncompleteGammaQ (fraction)",
                                   RelErr(series ? gp : gq, direct), 5e-8, "rel", at);
            kvtest::ExpectAccuracy("IncompleteGamma P+Q",
                                   std::max(std::fabs(gp - p), std::fabs(gq - q)) / direct, 5e-8,
                                   "abs / direct tail", at);
        }
    }
    EXPECT_EQ(IncompleteGammaP(2e6, 5, LogGamma(5)), 1);
    EXPECT_EQ(IncompleteGammaQ(2e6, 5, LogGamma(5)), 0);
    EXPECT_EQ(IncompleteGammaP(1e-99, 5, LogGamma(5)), 0);
    EXPECT_EQ(IncompleteGammaQ(1e-99, 5, LogGamma(5)), 1);
}

TEST(IncompleteGamma, LargeShapesKeepEachTailToItsRelativeAccuracy) {
    // Above a = 1000, Temme's uniform expansion: the smaller tail T within
    // 2e-14 T besides the rounding of its exponent (2e-15 |ln T| T), down
    // to 1e-300; the larger is 1 less it.  Shapes 1e3 to 1e8 (mpmath).
    for (const auto& r : largegamma::kTailRows) {
        const double lnGa = LogGamma(r.a);
        const std::string at = fmt::format("x={} a={}", r.x, r.a);
        const double gp = IncompleteGammaP(r.x, r.a, lnGa), gq = IncompleteGammaQ(r.x, r.a, lnGa);
        const double t = std::min(r.p, r.q);
        const double tol = 2e-14 + 2e-15 * std::fabs(std::log(t));
        kvtest::ExpectAccuracy("IncompleteGamma smaller tail (a>1000)", RelErr(r.p < r.q ? gp : gq, t) / tol,
                               1.0, "rel / (2e-14 + 2e-15 |ln T|)", at);
        EXPECT_NEAR(r.p < r.q ? gq : gp, std::max(r.p, r.q), 1.2e-16) << at;
    }
    // The shape alone no longer sends x beyond 1e6 to P = 1.
    const double a = 2e6, lnGa = LogGamma(a);
    EXPECT_NEAR(IncompleteGammaP(a, a, lnGa), largegamma::kHalfAt2e6, 1e-14);
    EXPECT_EQ(IncompleteGammaQ(4e6, a, lnGa), 0);
}

TEST(InverseIncompleteGamma, LargeShapesInvertToTheirStoppingRule) {
    // Shapes 1e3 to 1e8 and tails down to 1e-300 (mpmath): x within 1e-8
    // relative, the stopping rule, whichever of the probability or of x
    // stopped it (the tail's slope in x is about sqrt(a) |z|, so 1e-8 in
    // the probability is far less in x).
    for (const auto& r : largegamma::kInverseRows) {
        const double lnGa = LogGamma(r.a);
        const std::string at = fmt::format("t={} a={} upper={}", r.t, r.a, r.upper);
        const double x =
            r.upper ? InverseIncompleteGammaQ(r.t, r.a, lnGa) : InverseIncompleteGammaP(r.t, r.a, lnGa);
        kvtest::ExpectAccuracy(r.upper ? "InverseIncompleteGammaQ (a>1000)"
                                       : "InverseIncompleteGammaP (a>1000)",
                               RelErr(x, r.x), 1e-8, "rel x", at);
    }
}

namespace {

// The many-value form over xs, lower and upper, must give the single-value
// forms' values bit for bit; the first value that does not fails the test,
// named with the shape and `what`.
void ExpectManyAreSingles(const std::vector<double>& xs, double a, const std::string& what = {}) {
    const double lnGa = LogGamma(a), lnA = std::log(a);
    for (bool upper : {false, true}) {
        std::vector<double> got = xs;
        IncompleteGammaMany(got.data(), static_cast<int>(got.size()), a, lnGa, lnA, upper);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double want =
                upper ? IncompleteGammaQ(xs[i], a, lnGa, lnA) : IncompleteGammaP(xs[i], a, lnGa, lnA);
            if (!(got[i] == want)) {
                ADD_FAILURE() << what << " x=" << xs[i] << " a=" << a << " upper=" << upper << ": " << got[i]
                              << " != " << want;
                return;
            }
        }
    }
}

} // namespace

TEST(IncompleteGamma, ManyValuesAtOnceAreTheSingleValues) {
    // Values taken together (series in pairs, partners of unequal length,
    // an odd one left over, values on other paths between them) must be the
    // values of the single-value forms, bit for bit.
    const double inf = std::numeric_limits<double>::infinity();
    for (double a : {0.3, 2.5, 50.0, 800.0, 999.0, 1500.0})
        ExpectManyAreSingles({0.5 * a, 1e-3, a * 0.999, 0.0, 3 * a, a * 0.2, inf, 0.7, -1.0, a * 0.95,
                              std::nan(""), 2e6, a * 0.6, 1e-99, a * 0.9999},
                             a);
}

TEST(IncompleteGamma, ManyValuesInGroupsOfEveryLengthAreTheSingleValues) {
    // The values of each path are taken a group at a time, the last group
    // short; a longer call before leaves its values behind in the work
    // arrays.  Every count of values on each path, from 1 past two groups of
    // the widest lanes, must still give the single-value forms' bits.
    for (double a : {2.5, 60.0}) {
        const double lnGa = LogGamma(a), lnA = std::log(a);
        std::vector<double> longer = LogGrid(1e-3, 4 * a, 3000);
        IncompleteGammaMany(longer.data(), static_cast<int>(longer.size()), a, lnGa, lnA, false);
        for (int n = 1; n <= 110; ++n) {
            // Series and fraction values in turn.
            std::vector<double> xs;
            for (int i = 0; i < n; ++i)
                xs.push_back(i % 2 == 0 ? a * (0.3 + 0.004 * i) : 3 * a + 2 + 0.05 * i);
            ExpectManyAreSingles(xs, a, "n=" + std::to_string(n));
        }
    }
}

TEST(IncompleteGamma, ManyValuesOverSeveralStretchesAreTheSingleValues) {
    // A call takes its values a stretch at a time: over many stretches, with
    // values of every path in each, every value is the single-value form's.
    for (double a : {2.5, 60.0})
        ExpectManyAreSingles(LogGrid(1e-3, 8 * a, 10007), a);
}

TEST(InverseIncompleteGamma, InvertsWithinItsStoppingRules) {
    // Stops when |P - p| <= 1e-8 p or the bracket is narrower than 1e-8 x;
    // the inverse can be no better than the forward function it inverts.
    const double shapes[] = {0.01, 0.1, 0.16, 0.17, 0.5, 1, 2.5, 10, 100, 900};
    const double ps[] = {1e-95, 1e-50, 1e-12, 1e-6, 1e-3, 0.05, 0.3, 0.5, 0.7, 0.95, 0.999, 1 - 1e-9};
    for (double a : shapes) {
        const double lnGa = LogGamma(a);
        for (double p : ps) {
            const std::string at = fmt::format("p={} a={}", p, a);
            const double wantP = bm::gamma_p_inv(a, p);
            if (wantP > 1e-98) {
                const double x = InverseIncompleteGammaP(p, a, lnGa);
                const double err = std::min(std::fabs(bm::gamma_p(a, x) - p) / p, RelErr(x, wantP));
                kvtest::ExpectAccuracy("InverseIncompleteGammaP", err, 1e-7, "min(rel p, rel x)", at);
            }
            // Below q = 1.1e-16, 1 - q is 1 and the start value degenerates;
            // the polish on ln Q brings the bracket's point to the root.
            const double q = p;
            const double wantQ = bm::gamma_q_inv(a, q);
            if (wantQ > 1e-98) {
                const double x = InverseIncompleteGammaQ(q, a, lnGa);
                const double err = std::min(std::fabs(bm::gamma_q(a, x) - q) / q, RelErr(x, wantQ));
                kvtest::ExpectAccuracy("InverseIncompleteGammaQ", err, 1e-7, "min(rel q, rel x)", at);
            }
        }
    }
    EXPECT_EQ(InverseIncompleteGammaQ(1, 3, LogGamma(3)), 0);
    // Below the tails' 1e-99 floor the true values, not 1e99 and p itself
    // (mpmath, tests/families/make_far_percentile_oracles.py).
    EXPECT_LE(RelErr(InverseIncompleteGammaQ(1e-100, 3, LogGamma(3)), 240.5394448440991), 1e-13);
    EXPECT_EQ(InverseIncompleteGammaP(1, 3, LogGamma(3)), 1e99);
    EXPECT_LE(RelErr(InverseIncompleteGammaP(1e-100, 3, LogGamma(3)), 8.434326653017493e-34), 1e-13);
    EXPECT_EQ(InverseIncompleteGammaP(-0.5, 3, LogGamma(3)), 0);
}

// A start value below the smallest double used to leave the growing bracket at
// 0 for ever (small shapes far in the lower tail, or q near 1 for the upper
// inverse).  The true quantile is then below 1e-99, where P is taken as 0.
TEST(InverseIncompleteGamma, UnderflowingStartValueDoesNotHang) {
    struct Case {
        double p, a;
    } cases[] = {{1e-4, 0.01}, {5e-6, 0.015}, {1e-30, 0.1}, {1e-90, 0.5}, {1e-3, 1e-3}};
    for (const auto& c : cases) {
        const double lnGa = LogGamma(c.a);
        const double x = InverseIncompleteGammaP(c.p, c.a, lnGa);
        EXPECT_GE(x, 0) << c.p << " " << c.a;
        EXPECT_LE(x, 1e-98) << c.p << " " << c.a;
        const double xq = InverseIncompleteGammaQ(1 - c.p, c.a, lnGa);
        EXPECT_GE(xq, 0) << c.p << " " << c.a;
        EXPECT_LE(xq, 1e-98) << c.p << " " << c.a;
    }
}

// ---------------------------------------------------------------- bad arguments

// Every routine returns its fixed value, in bounded time, for NaN, infinite,
// zero, negative and tiny arguments.
TEST(SpecialFunctions, BadArgumentsGiveSentinels) {
    const double lg2 = LogGamma(2);
    const double lb = LnBeta(2, 3);
    struct Case {
        const char* what;
        double got;
        double want; // NaN: any finite value
    } cases[] = {
        {"LogGamma(NaN)", LogGamma(kNaN), 1e99},
        {"LogGamma(0)", LogGamma(0), 1e99},
        {"LogGamma(-1)", LogGamma(-1), 1e99},
        {"LogGamma(-1e308)", LogGamma(-1e308), 1e99},
        {"LogGamma(inf)", LogGamma(kInf), 1e99},
        {"LogGamma(denormal)", LogGamma(5e-324), kNaN},
        {"Digamma(NaN)", Digamma(kNaN), -1e99},
        {"Digamma(0)", Digamma(0), -1e99},
        {"Digamma(-3)", Digamma(-3), -1e99},
        {"Digamma(inf)", Digamma(kInf), 1e99},
        {"Trigamma(NaN)", Trigamma(kNaN), 1e99},
        {"Trigamma(0)", Trigamma(0), 1e99},
        {"Trigamma(-2)", Trigamma(-2), 1e99},
        {"Trigamma(inf)", Trigamma(kInf), 0},
        {"InverseDigamma(NaN)", InverseDigamma(kNaN), 1e99},
        {"InverseDigamma(inf)", InverseDigamma(kInf), 1e99},
        {"InverseDigamma(-inf)", InverseDigamma(-kInf), 0},
        {"DigammaDifference(NaN,1)", DigammaDifference(kNaN, 1, 0), 1e99},
        {"DigammaDifference(1,NaN)", DigammaDifference(1, kNaN, 0), 1e99},
        {"DigammaDifference(1,1,NaN)", DigammaDifference(1, 1, kNaN), 1e99},
        {"DigammaDifference(0,1)", DigammaDifference(0, 1, 0), 1e99},
        {"DigammaDifference(1,-1)", DigammaDifference(1, -1, 0), 1e99},
        {"DigammaDifference(1,0,t)", DigammaDifference(1, 0, 0.5), -0.5},
        {"DigammaDifference(1,1e-300)", DigammaDifference(1, 1e-300, 0), kNaN},
        {"DigammaDifference(1,denormal)", DigammaDifference(1, 5e-324, 0), kNaN},
        {"DigammaDifference(1,1e300)", DigammaDifference(1, 1e300, 0), kNaN},
        {"DigammaDifference(1e300,1)", DigammaDifference(1e300, 1, 0), kNaN},
        {"TrigammaDifference(NaN,1)", TrigammaDifference(kNaN, 1), -1e99},
        {"TrigammaDifference(0,1)", TrigammaDifference(0, 1), -1e99},
        {"TrigammaDifference(1,inf)", TrigammaDifference(1, kInf), -1e99},
        {"TrigammaDifference(1,1e-300)", TrigammaDifference(1, 1e-300), kNaN},
        {"TrigammaDifference(1,1e300)", TrigammaDifference(1, 1e300), kNaN},
        {"TrigammaDifference(1e300,1)", TrigammaDifference(1e300, 1), kNaN},
        {"DigammaMinusLog(NaN)", DigammaMinusLog(kNaN, 7), -1e99},
        {"DigammaMinusLog(0)", DigammaMinusLog(0, 7), -1e99},
        {"DigammaMinusLog(1,NaN)", DigammaMinusLog(1, kNaN), -1e99},
        {"DigammaMinusLog(1e-300)", DigammaMinusLog(1e-300, 7), kNaN},
        {"DigammaMinusLog(1,1e300)", DigammaMinusLog(1, 1e300), kNaN},
        {"TrigammaMinusReciprocal(NaN)", TrigammaMinusReciprocal(kNaN, 9), 1e99},
        {"TrigammaMinusReciprocal(-1)", TrigammaMinusReciprocal(-1, 9), 1e99},
        {"TrigammaMinusReciprocal(1e-49)", TrigammaMinusReciprocal(1e-49, 9), kNaN},
        {"IncompleteBeta(NaN)", IncompleteBeta(kNaN, 2, 3, lb), 0},
        {"IncompleteBeta(-1)", IncompleteBeta(-1, 2, 3, lb), 0},
        {"IncompleteBeta(2)", IncompleteBeta(2, 2, 3, lb), 1},
        {"IncompleteBeta(a=NaN)", IncompleteBeta(0.5, kNaN, 3, lb), 0},
        {"IncompleteBeta(a=0)", IncompleteBeta(0.5, 0, 3, lb), 0},
        {"IncompleteBeta(b=-1)", IncompleteBeta(0.5, 2, -1, lb), 0},
        {"IncompleteBeta(b=inf)", IncompleteBeta(0.5, 2, kInf, lb), 0},
        {"IncompleteBeta(lnB=NaN)", IncompleteBeta(0.5, 2, 3, kNaN), 0},
        {"IncompleteBeta(tiny shapes)", IncompleteBeta(0.5, 1e-300, 1e-300, LnBeta(1e-300, 1e-300)), kNaN},
        {"IncompleteBeta(huge shapes)", IncompleteBeta(0.5, 1e12, 1e12, LnBeta(1e12, 1e12)), kNaN},
        {"InverseIncompleteBeta(NaN)", InverseIncompleteBeta(kNaN, 2, 3, lb, 0.5), 0},
        {"InverseIncompleteBeta(p=-1)", InverseIncompleteBeta(-1, 2, 3, lb, 0.5), 0},
        {"InverseIncompleteBeta(p=2)", InverseIncompleteBeta(2, 2, 3, lb, 0.5), 1},
        {"InverseIncompleteBeta(a=0)", InverseIncompleteBeta(0.5, 0, 3, lb, 0.5), 0},
        {"InverseIncompleteBeta(x0=NaN)", InverseIncompleteBeta(0.3, 2, 3, lb, kNaN), kNaN},
        {"InverseIncompleteBeta(x0=-inf)", InverseIncompleteBeta(0.3, 2, 3, lb, -kInf), kNaN},
        {"InverseIncompleteBeta(x0=inf)", InverseIncompleteBeta(0.3, 2, 3, lb, kInf), kNaN},
        {"IncompleteGammaP(NaN)", IncompleteGammaP(kNaN, 2, lg2), 0},
        {"IncompleteGammaQ(NaN)", IncompleteGammaQ(kNaN, 2, lg2), 1},
        {"IncompleteGammaP(-inf)", IncompleteGammaP(-kInf, 2, lg2), 0},
        {"IncompleteGammaP(inf)", IncompleteGammaP(kInf, 2, lg2), 1},
        {"IncompleteGammaQ(inf)", IncompleteGammaQ(kInf, 2, lg2), 0},
        {"IncompleteGammaP(inf,a=5000)", IncompleteGammaP(kInf, 5000, LogGamma(5000)), 1},
        {"IncompleteGammaP(a=NaN)", IncompleteGammaP(1, kNaN, lg2), 0},
        {"IncompleteGammaQ(a=0)", IncompleteGammaQ(1, 0, lg2), 1},
        {"IncompleteGammaP(a=-2)", IncompleteGammaP(1, -2, lg2), 0},
        {"IncompleteGammaP(a=inf)", IncompleteGammaP(1, kInf, lg2), 0},
        {"IncompleteGammaP(lnGa=NaN)", IncompleteGammaP(1, 2, kNaN), 0},
        {"IncompleteGammaP(a=1e-300)", IncompleteGammaP(0.5, 1e-300, LogGamma(1e-300)), kNaN},
        {"InverseIncompleteGammaP(NaN)", InverseIncompleteGammaP(kNaN, 2, lg2), 1e99},
        {"InverseIncompleteGammaP(a=0)", InverseIncompleteGammaP(0.5, 0, lg2), 1e99},
        {"InverseIncompleteGammaP(a=NaN)", InverseIncompleteGammaP(0.5, kNaN, lg2), 1e99},
        {"InverseIncompleteGammaP(a=1e-300)", InverseIncompleteGammaP(0.5, 1e-300, LogGamma(1e-300)), kNaN},
        {"InverseIncompleteGammaP(a=1e12)", InverseIncompleteGammaP(0.5, 1e12, LogGamma(1e12)), kNaN},
        {"InverseIncompleteGammaQ(NaN)", InverseIncompleteGammaQ(kNaN, 2, lg2), 1e99},
        {"InverseIncompleteGammaQ(-1)", InverseIncompleteGammaQ(-1, 2, lg2), 1e99},
        {"InverseIncompleteGammaQ(2)", InverseIncompleteGammaQ(2, 2, lg2), 0},
        {"InverseIncompleteGammaQ(1e-50,a=0.17)", InverseIncompleteGammaQ(1e-50, 0.17, LogGamma(0.17)), kNaN},
        {"InverseIncompleteGammaQ(1e-300,a=5)", InverseIncompleteGammaQ(1e-300, 5, LogGamma(5)), kNaN},
        {"InverseIncompleteGammaQ(a=1e-300)", InverseIncompleteGammaQ(0.5, 1e-300, LogGamma(1e-300)), kNaN},
    };
    for (const auto& c : cases) {
        if (std::isnan(c.want)) {
            EXPECT_TRUE(std::isfinite(c.got)) << c.what << " gave " << c.got;
        } else {
            EXPECT_EQ(c.got, c.want) << c.what;
        }
    }
}

// ---------------------------------------------------------------- the shared refinement

TEST(BracketedRegulaFalsi, ConvergesAndKeepsTheBracket) {
    // x^3 = 2 on [0, 2]: the weighting must keep a stale end from stalling.
    RegulaFalsiBracket br{0, 0, 2, 8};
    auto res = BracketedRegulaFalsi(
        [](double x) { return x * x * x; }, 2.0, br, -2.0, 200, [](double d) { return d > 0; },
        [](double f) { return std::fabs(f - 2) <= 1e-12; }, [](double, double) { return false; });
    EXPECT_FALSE(res.limitReached);
    EXPECT_NEAR(res.x, std::cbrt(2.0), 1e-12);
    EXPECT_LT(res.iterations, 30);
    EXPECT_LE(br.xLo, res.x);
    EXPECT_GE(br.xHi, res.x);

    // The iteration limit returns the last trial point and says so.
    RegulaFalsiBracket br2{0, 0, 2, 8};
    auto lim = BracketedRegulaFalsi([](double x) { return x * x * x; }, 2.0, br2, -2.0, 3,
                                    [](double d) { return d > 0; }, [](double) { return false; },
                                    [](double, double) { return false; });
    EXPECT_TRUE(lim.limitReached);
    EXPECT_EQ(lim.iterations, 3);
    EXPECT_GT(lim.x, 0);
    EXPECT_LT(lim.x, 2);
}

TEST(IncompleteGamma, ManyValuesOfADataSetAreTheSingleValues) {
    // A sorted data set as the gamma-type families pass it: many values on
    // each path, neighbours needing nearly the same number of terms, values
    // close to the shape where the series and the fraction run longest.
    for (double a : {0.7, 3.5, 120.0, 817.0, 999.5}) {
        const double lnGa = LogGamma(a), lnA = std::log(a);
        std::vector<double> xs = LogGrid(1e-3, 4 * a + 4, 1500);
        for (int i = -300; i <= 300; ++i)
            xs.push_back(a + i * std::sqrt(a) / 50);
        std::sort(xs.begin(), xs.end());
        for (bool upper : {false, true}) {
            std::vector<double> got = xs;
            IncompleteGammaMany(got.data(), static_cast<int>(got.size()), a, lnGa, lnA, upper);
            int differing = 0;
            for (std::size_t i = 0; i < xs.size(); ++i) {
                const double want =
                    upper ? IncompleteGammaQ(xs[i], a, lnGa, lnA) : IncompleteGammaP(xs[i], a, lnGa, lnA);
                if (got[i] != want && ++differing <= 3)
                    ADD_FAILURE() << "x=" << xs[i] << " a=" << a << " upper=" << upper;
            }
            EXPECT_EQ(differing, 0) << "a=" << a;
        }
    }
}
