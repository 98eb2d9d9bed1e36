// Probabilities that stay true where the standardized distance leaves the
// doubles, and that never leave [0, 1]: the Weibull types from the
// logarithm of the distance, the gamma's first term next to its location
// bounded by 1, the triangular past a mode at its upper end, and a sweep of
// every family's F and S over far and edge values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace FC = FamilyCode;

double Rel(double got, double want) {
    return got == want ? 0.0 : std::fabs(got - want) / std::fabs(want);
}

struct TailCase {
    int code;
    std::vector<double> params;
    double x, F, S;
};

// make_true_digits_oracles.py (mpmath, 50 digits): z = (x - location)/scale
// below the smallest double (1e-330) or beyond the largest (1e350).
// clang-format off
const TailCase kUnderflowedDistances[] = {
    {FC::Weibull, {0.0, 1e+30, 0.001}, 1e-300, 0.37358058567245561, 0.62641941432754433},
    {FC::Weibull, {0.0, 1e-50, 0.001}, 1e+300, 0.89340526285257504, 0.10659473714742493},
    {FC::Weibull, {0.0, 1e+30, 0.01}, 1e-300, 0.00050106166028515817, 0.99949893833971482},
    {FC::Weibull, {1e-290, 1e+40, 0.002}, 2e-290, 0.19649844811087605, 0.80350155188912398},
    {FC::InvertedWeibull, {0.0, 1e+30, 0.001}, 1e-300, 0.11789485754247558, 0.88210514245752447},
    {FC::InvertedWeibull, {0.0, 1e-50, 0.001}, 1e+300, 0.6397462970041855, 0.3602537029958145},
    {FC::InvertedWeibull, {0.0, 1e+30, 0.01}, 1e-300, 0, 1},
    {FC::InvertedWeibull, {1e-290, 1e+40, 0.002}, 2e-290, 0.010348829099550047, 0.98965117090044996},
    {FC::LogLaplace, {0.0, 1e+30, 0.001}, 1e-300, 0.23386757064359909, 0.76613242935640091},
    {FC::LogLaplace, {0.0, 1e-50, 0.001}, 1e+300, 0.77665820392451845, 0.22334179607548155},
    {FC::LogLaplace, {0.0, 1e+30, 0.01}, 1e-300, 0.0002505936168136361, 0.99974940638318632},
    {FC::LogLaplace, {1e-290, 1e+40, 0.002}, 2e-290, 0.10938808119747763, 0.89061191880252233},
};
// clang-format on

} // namespace

// F and S one value at a time and F over a data set (the kernel's block
// road), within 1e-13 relative of the smaller tail and 1e-15 of the larger.
TEST(TrueDigits, WeibullTypesTakeTheLogarithmOfAnUnderflowedDistance) {
    for (const auto& c : kUnderflowedDistances) {
        auto m = Make(c.code, c.params);
        ASSERT_TRUE(m) << c.code;
        SCOPED_TRACE(testing::Message() << c.code << " x = " << c.x << " scale " << c.params[1]);
        const double F = m->Distribution(c.x), S = m->Survival(c.x);
        if (c.F <= c.S) {
            EXPECT_LE(Rel(F, c.F), 1e-13) << F << " for " << c.F;
            EXPECT_NEAR(S, c.S, 1e-15);
        } else {
            EXPECT_LE(Rel(S, c.S), 1e-13) << S << " for " << c.S;
            EXPECT_NEAR(F, c.F, 1e-15);
        }
        if (c.x > 1e99) continue; // beyond what a data set holds
        const double values[] = {c.x, c.x, c.x * 2};
        const uCSample sample(values, 3);
        double out[3] = {-1, -1, -1};
        m->DistributionAtSample(sample, out, 0);
        EXPECT_EQ(out[0], F);
        EXPECT_EQ(out[1], F);
    }
}

// Gamma(0, 1, 2.2e-82): F is 1 to the last digit from next to the location
// on, S the tiny rest (mpmath: at 1e-310 S = 1.5690931589591558e-79).
TEST(TrueDigits, GammaOfATinyShapeKeepsFAtMostOneAndSAtLeastZero) {
    for (int code : {FC::Gamma, FC::ChiSquare}) {
        auto m = code == FC::Gamma ? Make(code, {0.0, 1.0, 2.2e-82}) : Make(code, {0.0, 2.0, 4.4e-82});
        ASSERT_TRUE(m);
        for (double x : {1e-320, 1e-310, 1e-300, 1e-100, 0.5, 3.0, 1e10}) {
            const double F = m->Distribution(x), S = m->Survival(x);
            EXPECT_LE(F, 1.0) << code << " x = " << x;
            EXPECT_GE(F, 0.0) << code << " x = " << x;
            EXPECT_GE(S, 0.0) << code << " x = " << x;
            EXPECT_LE(S, 1.0) << code << " x = " << x;
        }
    }
    auto m = Make(FC::Gamma, {0.0, 1.0, 2.2e-82});
    EXPECT_EQ(m->Distribution(1e-310), 1.0);
    EXPECT_LE(Rel(m->Survival(1e-310), 1.5690931589591558e-79), 1e-13) << m->Survival(1e-310);
}

// A triangular whose mode is its upper end: S is 0 from that end on, F 1.
TEST(TrueDigits, TriangularPastAModeAtItsUpperEnd) {
    for (const std::vector<double>& p :
         {std::vector<double>{0.0, 1.0, 1.0}, std::vector<double>{-3.0, 1e9, 1e9},
          std::vector<double>{0.0, 1.0, 0.0}}) {
        auto m = Make(FC::Triangular, p);
        ASSERT_TRUE(m);
        const double b = p[1];
        for (double x : {b, std::nextafter(b, 2 * b + 1), std::nextafter(b, -1e300), 1e300}) {
            EXPECT_GE(m->Survival(x), 0.0) << x;
            EXPECT_LE(m->Distribution(x), 1.0) << x;
        }
        EXPECT_EQ(m->Survival(std::nextafter(b, 2 * b + 1)), 0.0);
        EXPECT_EQ(m->Distribution(std::nextafter(b, 2 * b + 1)), 1.0);
    }
}

namespace {

// F and S of a model at its own percentiles (and the doubles either side),
// at the far doubles and next to 0, each inside [0, 1].
void ExpectProbabilitiesInside(const uCModel& m, const std::string& what) {
    std::vector<double> xs = {-1e300, -1e99, -1.0, -1e-300, 0.0, 1e-320, 1e-300, 1.0, 1e99, 1e300};
    for (double p : {0.0, 1e-300, 1e-100, 1e-12, 0.01, 0.5, 0.99, 1.0 - 1e-12, 1.0}) {
        const double q = m.Quantile(p);
        if (!std::isfinite(q)) continue;
        xs.insert(xs.end(), {q, std::nextafter(q, -1e308), std::nextafter(q, 1e308)});
    }
    for (double x : xs) {
        const double F = m.Distribution(x), S = m.Survival(x);
        EXPECT_TRUE(F >= 0.0 && F <= 1.0) << what << " F(" << x << ") = " << F;
        EXPECT_TRUE(S >= 0.0 && S <= 1.0) << what << " S(" << x << ") = " << S;
    }
}

} // namespace

// Every family fitted to three data sets (ordinary, near 1e9 and near 1e-300)
// and a few models at the edges of their parameters: no F above 1 or S
// below 0 anywhere.
TEST(TrueDigits, NoFamilyGivesFAboveOneOrSBelowZero) {
    std::vector<std::vector<double>> sets(3);
    for (int i = 1; i <= 60; ++i) {
        const double u = (i - 0.5) / 60.0;
        sets[0].push_back(std::exp(3.0 * u * u) + 0.25 * i);
        sets[1].push_back(1e9 + 17.0 * u * u + i);
        sets[2].push_back(1e-300 * (1.0 + 5.0 * u * u + 0.1 * i));
    }
    int fitted = 0;
    for (const auto& values : sets) {
        const uCSample sample(values.data(), static_cast<int>(values.size()));
        for (const FamilyInfo& f : FamilyTable()) {
            // The empirical models read F from a data set they are attached to
            // (without one it is not available, -1).
            if (std::string(f.className).find("Empirical") != std::string::npos) continue;
            std::unique_ptr<uCModel> m = CreateModel(f.code);
            if (!m) continue;
            for (int kind : {FIT_NONNEGATIVE_ESTIMATED, FIT_UNBOUNDED}) {
                int status[kMaxParameters] = {};
                double v[kMaxParameters] = {};
                PrepareCandidateParameters(kind, f.code, -kUnbounded, kUnbounded, status, v);
                if (m->Estimate(sample, status, v) != 0) continue;
                ++fitted;
                ExpectProbabilitiesInside(*m, std::string(f.className) + " fitted to set starting " +
                                                  std::to_string(values[0]));
            }
        }
    }
    EXPECT_GT(fitted, 60);
    const std::pair<int, std::vector<double>> edges[] = {
        {FC::Gamma, {0.0, 1.0, 2.2e-82}},      {FC::ChiSquare, {0.0, 2.0, 4.4e-82}},
        {FC::Weibull, {0.0, 1e30, 0.001}},     {FC::InvertedWeibull, {0.0, 1e30, 0.001}},
        {FC::LogLaplace, {0.0, 1e30, 0.001}},  {FC::LogLogistic, {0.0, 1e30, 0.001}},
        {FC::Triangular, {0.0, 1.0, 1.0}},     {FC::Triangular, {0.0, 1.0, 0.0}},
        {FC::Weibull, {0.0, 1e-50, 0.001}},    {FC::InvertedWeibull, {0.0, 1e-50, 0.001}},
        {FC::LogLaplace, {0.0, 1e-50, 0.001}}, {FC::Normal, {1e9, 1e-16}},
    };
    for (const auto& [code, params] : edges) {
        auto m = Make(code, params);
        ASSERT_TRUE(m) << code;
        ExpectProbabilitiesInside(*m, "family " + std::to_string(code));
    }
}

// Johnson SB(0, 9.35e49, 0, 0.05) next to its lower end, where u = x/9.35e49
// is a subnormal (3e-322 at F = 1e-300): F from ln x - ln 9.35e49, within
// the 1.1e-14 |ln F| the logit's rounding carries into Z (mpmath,
// make_true_digits_oracles.py); the mirrored model alike in S.
TEST(TrueDigits, JohnsonSBNextToItsEndFromTheLogarithmOfTheDistance) {
    struct Row {
        double x, F;
    };
    const Row rows[] = {{1.526939197488868e-272, 1e-300},
                        {4.058393136753819e-213, 9.9999999999999998e-201},
                        {2.486327645936625e-50, 1.0000000000000001e-30}};
    auto m = Make(FC::JohnsonSB, {0.0, 9.35e49, 0.0, 0.05});
    auto mirror = Make(FC::JohnsonSB, {-9.35e49, 0.0, 0.0, 0.05});
    ASSERT_TRUE(m && mirror);
    for (const Row& r : rows) {
        const double budget = 1e-13 + 1.1e-14 * std::fabs(std::log(r.F));
        EXPECT_LE(Rel(m->Distribution(r.x), r.F), budget) << m->Distribution(r.x) << " at " << r.x;
        EXPECT_EQ(m->Survival(r.x), 1.0);
        EXPECT_LE(Rel(mirror->Survival(-r.x), r.F), budget) << mirror->Survival(-r.x) << " at " << -r.x;
        EXPECT_GT(m->Density(r.x), 0.0);
    }
}

// The logistic's density wherever a double holds it (mpmath,
// make_true_digits_oracles.py): a scale of 1e-50 zeroed it below 10.
TEST(TrueDigits, LogisticDensityWhereverADoubleHoldsIt) {
    struct Row {
        double scale, x, f;
    };
    const Row rows[] = {{1e-50, -2.2e-48, 2.8524233391635338e-46},
                        {1e-50, 1e-48, 3720075.9760208484},
                        {1e-50, 3e-48, 5.1482002224120646e-81},
                        {1e+50, 2e+52, 1.3838965267367605e-137},
                        {1.0, -700.0, 9.8596765437597708e-305}};
    for (const Row& r : rows) {
        auto m = Make(FC::Logistic, {0.0, r.scale});
        ASSERT_TRUE(m);
        EXPECT_LE(Rel(m->Density(r.x), r.f), 1e-13) << m->Density(r.x) << " for " << r.f << " at " << r.x;
    }
}

// Beta(0, 9.35e49, 0.05, 2) where the standard percentile is a subnormal
// (3e-320 at a tail of 2^-53): from the logarithm of the tail (mpmath,
// make_true_digits_oracles.py), as a percentile and as an upper one, and
// the mirrored model next to its upper end: within 1e-13 in the tail
// probability, which x^0.05 carries, 2e-12 relative in x (1.5e-13 seen).
TEST(TrueDigits, BetaPercentileBelowTheNormalDoublesFromItsLogarithm) {
    struct Row {
        double p, x;
    };
    const Row rows[] = {{0x1p-53, 2.8525300333217736e-270}, {1e-16, 3.5239166648626993e-271}};
    auto m = Make(FC::Beta, {0.0, 9.35e49, 0.05, 2.0});
    auto mirror = Make(FC::Beta, {-9.35e49, 0.0, 2.0, 0.05});
    ASSERT_TRUE(m && mirror);
    const double budget = 1e-13 / 0.05;
    for (const Row& r : rows) {
        EXPECT_LE(Rel(m->Quantile(r.p), r.x), budget) << m->Quantile(r.p) << " for " << r.x;
        EXPECT_LE(Rel(mirror->UpperQuantile(r.p), -r.x), budget) << mirror->UpperQuantile(r.p);
        if (1.0 - (1.0 - r.p) != r.p) continue; // 1 - p holds p only for 2^-53
        EXPECT_LE(Rel(m->UpperQuantile(1.0 - r.p), r.x), budget) << m->UpperQuantile(1.0 - r.p);
        EXPECT_LE(Rel(mirror->Quantile(1.0 - r.p), -r.x), budget) << mirror->Quantile(1.0 - r.p);
    }
}

// The Student t density at many degrees of freedom against mpmath
// (tests/core/make_true_digits_student_t.py, its density rows): within
// 1e-14 relative plus the rounding of its exponent.  ln(x^2/nu + 1) rounded
// x^2/nu away before (nu + 1)/2 multiplied it: at 1e6 degrees f(1.2)
// 0.19418596729772897 for 0.19418596728881435, at 2147483646 4.2e-9 off.
TEST(TrueDigits, StudentTDensityAtManyDegreesOfFreedom) {
    const struct {
        double nu, t, f;
    } rows[] = {
        {200.0, 0.0, 0.39844391616993047},          {200.0, 1.2, 0.19374817993619016},
        {200.0, 3.0, 0.0047772724505503209},        {200.0, 20.0, 4.4635571596320421e-49},
        {1000000.0, 0.0, 0.39894218066587504},      {1000000.0, 1.2, 0.19418596728881435},
        {1000000.0, 3.0, 0.0044319171056720422},    {1000000.0, 20.0, 5.7450509324788883e-88},
        {2147483646.0, 0.0, 0.39894228035498968},   {2147483646.0, 1.2, 0.19418605494237705},
        {2147483646.0, 3.0, 0.0044318484439259809}, {2147483646.0, 20.0, 5.5210506839510609e-88},
    };
    for (const auto& r : rows) {
        const auto m = Make(FC::StudentT, {r.nu});
        ASSERT_NE(m, nullptr);
        // The constant's 1e-14 and the rounding of (nu + 1)/2 ln(1 + t^2/nu).
        const double allowed = (1e-14 + 1.1e-16 * (r.t * r.t / 2 + 1)) * r.f;
        EXPECT_NEAR(m->Density(r.t), r.f, allowed) << "nu " << r.nu << " at " << r.t;
        EXPECT_EQ(m->Density(-r.t), m->Density(r.t));
    }
}
