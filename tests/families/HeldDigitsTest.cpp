// The digits a model's values hold, counted where each is computed: a
// quantile or a mean formed as origin + (x - origin) holds its family's
// digits of x - origin, so more of x far from the origin and fewer where
// the sum cancels; a probability near 1 holds its complement's.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/ModelFactory.h"
#include "families/HeldDigits.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using familytest::Make;

TEST(HeldDigits, TrueDigitsFromTheOrigin) {
    struct Row {
        double x, origin;
        int held, digits;
    };
    const Row rows[] = {
        {1000001637.64, 999999285.60477, 7, 12},              // 2,352 above 1e9: five more
        {999999366.86, 999999285.60477, 7, 14},               // 81 above: seven more
        {3.5, 0.0, 7, 7},                                     // measured from 0: the family's own
        {999999285.60477, 999999285.60477, 7, kDoubleDigits}, // the origin itself
        {1.279, 4.5, 15, 14},    // 4.5 - 3.221: the 15th digit of 3.221 is the 16th of 1.279
        {1e-7, -1.0, 15, 7},     // -1 + 1.0000001: eight lost
        {1e-20, -1.0, 7, 1},     // never below one
        {0.0, -1.0, 13, 13},     // zero is written as zero
        {1e308, -1e308, 13, 13}, // a distance beyond the doubles: the family's own
    };
    for (const Row& r : rows)
        EXPECT_EQ(DigitsFromOrigin(r.x, r.origin, r.held), r.digits) << r.x << " from " << r.origin;
}

TEST(HeldDigits, TrueDigitsOriginsAndTails) {
    const auto gamma = Make(FamilyCode::Gamma, {999999285.60477, 177.58, 4.10317});
    const auto beta = Make(FamilyCode::Beta, {2.0, 5.0, 1.5, 3.0});
    const auto pareto = Make(FamilyCode::Pareto, {1e9, 2.0});
    const auto poisson = Make(FamilyCode::Poisson, {3.0});
    EXPECT_EQ(HeldOrigin(*gamma), 999999285.60477);
    EXPECT_EQ(HeldOrigin(*beta), 2.0);
    EXPECT_EQ(HeldOrigin(*pareto), 0.0); // theta multiplies
    EXPECT_EQ(HeldOrigin(*poisson), 0.0);
    const int quantiles = FamilyHeldDigits(FamilyCode::Gamma).quantiles;
    EXPECT_EQ(QuantileDigitsAt(*gamma, 1000001637.64), std::min(quantiles + 5, kDoubleDigits));
    EXPECT_EQ(QuantileDigitsAt(*pareto, 2e9), FamilyHeldDigits(FamilyCode::Pareto).quantiles);
    // F of the gamma: its tail's digits at that tail; near 1, the
    // complement's and more; 1 itself the family's count.
    const int tail = TailDigits(FamilyCode::Gamma, 0.3);
    EXPECT_EQ(ProbabilityDigitsAt(*gamma, 0.3), tail);
    EXPECT_EQ(ProbabilityDigitsAt(*gamma, 0.94881864658693455), std::min(tail + 1, kDoubleDigits));
    EXPECT_EQ(ProbabilityDigitsAt(*gamma, 0.99999),
              std::min(TailDigits(FamilyCode::Gamma, 1e-5) + 4, kDoubleDigits));
    EXPECT_EQ(ProbabilityDigitsAt(*gamma, 1.0), FamilyProbabilityDigits(FamilyCode::Gamma));
}

// The tails where a family states its error per tail, a + b |ln T|: the
// normal integral's 1e-15 + 4.4e-16 |ln T| and the incomplete gamma's
// 5e-14 + 2.5e-16 |ln T| hold more digits than at T = 1e-300; a family
// stated flat keeps its count.
TEST(HeldDigits, TrueDigitsPerTail) {
    const struct {
        int code;
        double tail;
        int digits;
    } rows[] = {
        {FamilyCode::Normal, 0.5, 14},    {FamilyCode::Normal, 0.0668, 14}, {FamilyCode::Normal, 1e-9, 13},
        {FamilyCode::Normal, 1e-300, 12}, {FamilyCode::Gamma, 0.05, 13},    {FamilyCode::Gamma, 1e-82, 13},
        {FamilyCode::Gamma, 1e-300, 12},  {FamilyCode::ChiSquare, 0.3, 13}, {FamilyCode::Beta, 0.3, 12},
        {FamilyCode::Normal, 0.0, 12},    {FamilyCode::Normal, 0.75, 12},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TailDigits(r.code, r.tail), r.digits) << r.code << " at " << r.tail;
    // A column: two neighbours that read alike get a digit more each.
    const double close[] = {1.0000001, 1.0000002, 5.0};
    const int held[] = {7, 7, 7};
    const std::vector<int> apart = DigitsApart(close, held);
    EXPECT_EQ(apart, (std::vector<int>{8, 8, 7}));
}
