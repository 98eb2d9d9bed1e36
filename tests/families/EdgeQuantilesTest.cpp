// Quantiles and tails at the edges of the continuous families: upper tails
// where F rounds to 1, tiny probabilities, and points next to an end.  Each
// value against mpmath at 50 digits (make_edge_quantile_oracles.py beside
// this file prints them).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace FC = FamilyCode;

double Rel(double got, double want) {
    return got == want ? 0.0 : std::fabs(got - want) / std::fabs(want);
}

struct QuantileRow {
    const char* what;
    int code;
    double p[4]; // the stored parameters
    bool upper;  // UpperQuantile at prob, else Quantile
    double prob, x, tolerance;
};

// clang-format off
const QuantileRow kQuantiles[] = {
    // F rounds to 1 from p = 1 - 1e-8 on: a search on F stopped at 2.0 and 1.997.
    {"inverse Gaussian", FC::InverseGaussian, {0, 1, 1e6}, true, 1e-9, 1.0060153170710171434, 1e-8},
    {"inverse Gaussian", FC::InverseGaussian, {0, 1, 1000}, true, 1e-9, 1.2078764369536078193, 1e-8},
    {"inverse Gaussian", FC::InverseGaussian, {0, 1, 2}, true, 1e-12, 24.182319233866124996, 1e-8},
    // 1 - (1 - 1e-9) is 1.00000008e-9: the quantile moves by 3e-10 of itself.
    {"inverse Gaussian", FC::InverseGaussian, {0, 1, 1e6}, false, 1 - 1e-9, 1.0060153170710171434, 1e-8},
    {"Wald", FC::Wald, {0, 1, 1000}, true, 1e-9, 1.2078764369536078193, 1e-8},
    {"Wald", FC::Wald, {0, 1, 1000}, false, 1 - 1e-9, 1.2078764369536078193, 1e-8},
    // The random walk is the reciprocal: its lower tail is the upper one above.
    {"random walk", FC::RandomWalk, {0, 1, 1000}, false, 1e-9, 1 / 1.2078764369536078193, 1e-8},
    {"random walk", FC::RandomWalk, {0, 1, 1000}, true, 1e-9, 1 / 0.82707696145361731528, 1e-8},
    // A floor of 1e-15 and a reflection through 1 - x.
    {"beta", FC::Beta, {0, 1, 0.01, 1e6}, false, 0.5, 4.4655372293510911606e-37, 1e-11},
    {"beta", FC::Beta, {0, 1, 0.01, 1e6}, false, 0.9, 1.5035943673381397904e-11, 1e-11},
    {"beta", FC::Beta, {0, 1, 0.01, 1e6}, true, 0.5, 4.4655372293510911606e-37, 1e-11},
    {"beta", FC::Beta, {0, 1, 0.001, 2e9}, false, 0.9, 4.9108298232599099798e-56, 1e-11},
    {"beta", FC::Beta, {0, 1, 3, 0.02}, true, 0.5, 1 - 2.0064250420017923292e-16, 1e-15},
    // A quantile good to 1e-7 in z left the Johnson SU percentile 1e-6 off.
    {"Johnson SU", FC::JohnsonSU, {10, 3, 1.2, 0.8}, false, 1e-4, -692.20905017554849356, 1e-14},
    {"Johnson SU", FC::JohnsonSU, {10, 3, 1.2, 0.8}, true, 1e-12, 2215.1910476325888027, 1e-14},
    // a + r u with u rounded to 1 gave the upper end itself.
    {"Johnson SB", FC::JohnsonSB, {-1, 0, -3, 0.045}, true, 0.4, -3.9993053514556954e-32, 1e-12},
    {"Johnson SB", FC::JohnsonSB, {-1, 0, -3, 0.045}, true, 1e-3, -1.6720071551187842e-59, 1e-12},
    {"lognormal", FC::Lognormal, {0, 0, 1}, false, 1e-4, 0.024257814030146341256, 1e-14},
    {"normal", FC::Normal, {0, 1}, true, 1e-300, 37.047096299361199237, 1e-14},
    // Student's t: a band of 1e-8 on F took any point whose F was within 1e-8 of 1.
    {"Student's t", FC::StudentT, {5}, true, 1e-10, 156.82559270889431634, 1e-8},
    {"Student's t", FC::StudentT, {5}, false, 1e-10, -156.82559270889431634, 1e-8},
    {"Student's t", FC::StudentT, {1}, true, 1e-12, 318309886183.79067794, 1e-8},
    {"Student's t", FC::StudentT, {150}, true, 1e-20, 10.781402832923569886, 1e-8},
};
// clang-format on

} // namespace

TEST(EdgeQuantiles, FromTheTailThatHoldsTheDigits) {
    for (const QuantileRow& r : kQuantiles) {
        const std::unique_ptr<uCModel> m = Make(r.code, {r.p[0], r.p[1], r.p[2], r.p[3]});
        ASSERT_TRUE(m) << r.what;
        const double got = r.upper ? m->UpperQuantile(r.prob) : m->Quantile(r.prob);
        EXPECT_LE(Rel(got, r.x), r.tolerance)
            << r.what << (r.upper ? " upper " : " ") << r.prob << ": " << got;
        // The vector forms give the same values.
        double v = 0.0;
        if (r.upper)
            m->UpperQuantileVector(&r.prob, &v, 1);
        else
            m->QuantileVector(&r.prob, &v, 1);
        EXPECT_EQ(v, got) << r.what;
    }
}

TEST(EdgeQuantiles, SurvivalWhereOneMinusFLosesIt) {
    struct Row {
        const char* what;
        int code;
        double p[4];
        double x, s;
        double tolerance = 1e-11;
    };
    const Row rows[] = {
        // The offset from the upper end rounds to 1: S came out as 1.
        {"beta", FC::Beta, {0, 1, 0.01, 1e4}, 4.47e-35, 0.49999525059942804927},
        {"Pearson VI", FC::PearsonVI, {0, 1, 0.01, 1e4}, 4.47e-35, 0.49999525059942804927},
        // 1 - u, for u within a rounding of the upper end, was 0: S came out as 0.
        {"Johnson SB", FC::JohnsonSB, {-1, 0, -3, 0.045}, -1e-29, 0.49805574399909229},
        // (the normal tail's own accuracy there is 4.2e-11 relative)
        {"Johnson SB", FC::JohnsonSB, {-1, 0, -3, 0.045}, -1e-200, 1.3866699796233713e-70, 4.2e-11},
        // 1 - F where F rounds to 1.
        {"inverse Gaussian", FC::InverseGaussian, {0, 1, 1e6}, 1.00602, 9.7173905675983552271e-10},
        {"inverse Gaussian", FC::InverseGaussian, {0, 1, 2}, 300, 4.0962433950755328364e-134},
        {"Wald", FC::Wald, {0, 1, 1000}, 1.20788, 9.9942325646321829452e-10},
        // The series at -x: 1/2 less a sum near 1/2.
        {"Student's t", FC::StudentT, {5}, 1000, 9.490065565989857347e-15},
        {"Student's t", FC::StudentT, {1}, 1e6, 3.1830988618368456824e-7},
        {"Student's t", FC::StudentT, {150}, 12, 5.5590432772168311263e-24},
    };
    for (const Row& r : rows) {
        const std::unique_ptr<uCModel> m = Make(r.code, {r.p[0], r.p[1], r.p[2], r.p[3]});
        ASSERT_TRUE(m) << r.what;
        EXPECT_LE(Rel(m->Survival(r.x), r.s), r.tolerance)
            << r.what << " at " << r.x << ": " << m->Survival(r.x);
    }
    // The random walk's lower tail is the inverse Gaussian's upper one.
    const std::unique_ptr<uCModel> walk = Make(FC::RandomWalk, {0, 1, 1000});
    EXPECT_LE(Rel(walk->Distribution(1 / 1.20788), 9.9942325646321829452e-10), 1e-11);
}

TEST(EdgeQuantiles, RiseWithTheProbability) {
    // Across the switches between the tails searched (where two searches of
    // 1e-8 meet, to within that), and down to 1e-300.
    const struct {
        int code;
        double p[4];
    } models[] = {{FC::InverseGaussian, {0, 1, 1000}},
                  {FC::InverseGaussian, {0, 1, 0.01}},
                  {FC::RandomWalk, {0, 1, 1000}},
                  {FC::Beta, {0, 1, 0.001, 2e9}},
                  {FC::Beta, {0, 1, 0.01, 1e6}},
                  {FC::PearsonVI, {0, 1, 0.01, 1e4}},
                  {FC::StudentT, {5}},
                  {FC::JohnsonSU, {10, 3, 1.2, 0.8}}};
    const double ps[] = {1e-300, 1e-100,      1e-12, 1e-4,   0.3,      0.5 - 1e-12,
                         0.5,    0.5 + 1e-12, 0.7,   0.9999, 1 - 1e-12};
    for (const auto& mm : models) {
        const std::unique_ptr<uCModel> m = Make(mm.code, {mm.p[0], mm.p[1], mm.p[2], mm.p[3]});
        double previous = -std::numeric_limits<double>::infinity(), previousUpper = previous;
        for (double p : ps) {
            const double x = m->Quantile(p), xu = m->UpperQuantile(1 - p);
            EXPECT_GE(x, previous - 1e-8 * std::fabs(previous)) << mm.code << " p=" << p;
            EXPECT_GE(xu, previousUpper - 1e-8 * std::fabs(previousUpper))
                << mm.code << " upper 1-p, p=" << p;
            previous = x;
            previousUpper = xu;
        }
    }
}
