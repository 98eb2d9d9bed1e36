// The transformation engine: which buttons the values allow, the operand
// ranges, the results with their extremes and the integer/real mode.  Spot
// values of the functions come from data/transformation_oracle.py (numpy).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datatools/Transformation.h"

using namespace kv;

namespace {

using T = Transform;

// Both ends are included: Range(3, 30, 3) gives the ten values 3, 6, ... 30. The value is reached
// by repeated addition, so whole steps stay exact, while a fractional step could collect rounding
// error and drop the last value.
std::vector<double> Range(double from, double to, double step = 1.0) {
    std::vector<double> v;
    for (double x = from; x <= to; x += step)
        v.push_back(x);
    return v;
}

// Scans the values for their extremes, because the engine takes these as arguments beside the
// values. The list must hold at least one value, since front() of an empty vector is undefined.
TransformationEngine Engine(std::vector<double> v, bool integerMode) {
    double lo = v.front(), hi = v.front();
    for (double x : v) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    return TransformationEngine(std::move(v), integerMode, lo, hi);
}

// The availability as 16 digits in the order of the buttons:
// + - * / 1/x x^2 e^x 10^x ln log SQRT UNIT INT REAL DIFF MIN.
std::string Mask(const TransformationEngine& e) {
    // The digits follow the order in which Availability() yields them, so a change of that order
    // shifts the expected masks below. For example 1110010000000110 has + - * x^2 REAL and DIFF
    // on, and the rest off.
    std::string s;
    for (bool on : e.Availability())
        s += on ? '1' : '0';
    return s;
}

// The operand may be left out for transformations that need none, so {T::Diff} alone is a full
// step.
struct Step {
    Transform t;
    double operand = 0.0;
};

// The engine over the values after the steps (each must be done).
TransformationEngine After(const std::vector<double>& values, bool integerMode,
                           const std::vector<Step>& steps) {
    TransformationEngine e = Engine(values, integerMode);
    // EXPECT and not ASSERT, as the fatal form can't be used in a function that returns a value.
    // After a failed step the later ones still run, and the caller's own comparison may then fail
    // as a consequence.
    for (const Step& s : steps)
        EXPECT_EQ(e.Apply(s.t, s.operand), TransformStatus::Done);
    return e;
}

} // namespace

TEST(TransformationEngine, Availability) {
    struct Case {
        const char* name;
        std::vector<double> values;
        bool integerMode;
        std::vector<Step> before;
        const char* mask;
    };
    // Eleven values, so that DIFF leaves ten. Their order is uneven on purpose: an evenly spaced
    // list would give equal differences.
    const std::vector<double> eleven = {1, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10};
    // Each value lies inside 1e99 in magnitude, but the spread is 6e98 - (-6e98) = 1.2e99, which
    // turns DIFF off.
    const std::vector<double> signedPair = {-6e98, 6e98, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Several cases sit on either side of a limit. In integer mode 46340 squared is 2147395600 and
    // fits under 2147483646, while 46341 squared is 2147488281 and does not. In real mode 4e49
    // squared is 1.6e99, e^228 is about 1e99.02, and 10^99 meets 1e99 exactly and is still
    // refused. The whole numbers -1073741823 and 1073741823 lie exactly 2147483646 apart, which
    // DIFF still allows. Ten values are too few for DIFF, so its digit is 0 in those rows.
    const Case cases[] = {
        {"1..20 real", Range(1, 20), false, {}, "1111111111111011"},
        // Range -4..15: no logarithms, no reciprocal; SQRT stays (it says why).
        {"1..20 after - 5", Range(1, 20), false, {{T::Subtract, 5}}, "1111011100111011"},
        {"1..20 integer", Range(1, 20), true, {}, "1110010000000110"},
        {"integer after REAL", Range(1, 20), true, {{T::Real}}, "1111111111111011"},
        {"REAL then INT", Range(1, 20), true, {{T::Real}, {T::Int}}, "1110010000000110"},
        {"integer x^2 at its bound", {46340, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, {}, "1110010000000100"},
        {"integer x^2 past it", {46341, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, {}, "1110000000000100"},
        {"eleven values", eleven, false, {}, "1111111111111011"},
        // Differences 2, -1, 3, -1, ...: ten values, no second DIFF.
        {"eleven values after DIFF", eleven, false, {{T::Diff}}, "1111011100111001"},
        {"same nearest whole number",
         {1.1, 1.2, 1.3, 1.4, 1.45, 1.15, 1.25, 1.35, 1.05, 1.0},
         false,
         {},
         "1111111111110001"},
        {"e^x and 10^x at their edges", {-5, 228, 1, 2, 3, 4, 5, 6, 7, 8}, false, {}, "1111010000111001"},
        {"10^x past 99", {-5, 99, 1, 2, 3, 4, 5, 6, 7, 8}, false, {}, "1111011000111001"},
        {"x^2 past sqrt 1e99", {-4e49, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, {}, "1111000000110001"},
        // The spread of the values bounds every difference.
        {"real DIFF past 1e99", signedPair, false, {}, "1111000000110001"},
        {"integer DIFF past L", {-2e9, 2e9, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, {}, "1110000000000100"},
        {"integer DIFF at L",
         {-1073741823, 1073741823, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         true,
         {},
         "1110000000000110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Mask(After(c.values, c.integerMode, c.before)), c.mask);
    }
}

// Asks for the operand range without applying anything. The ranges follow from the extremes of the
// data: an operand inside them keeps both the smallest and the largest result within the limits.
TEST(TransformationEngine, OperandBounds) {
    struct Case {
        const char* name;
        std::vector<double> values;
        bool integerMode;
        Transform t;
        const char* label;
        double start, lower, upper;
        // True where the bounds themselves may be entered, as for whole numbers; the real ranges
        // and MIN leave their end points out.
        bool inclusive;
    };
    const double L = 2147483646.0;
    // For -5..3 in integer mode the sum reaches -L at 5 - L (from -5) and L at L - 3 (from 3);
    // subtraction mirrors this with 3 - L and L - 5. The factor for -300000000 is at most 7, as 7
    // gives -2.1e9 and 8 gives -2.4e9. With extremes of 0.5 in magnitude the quotient would be
    // 2e99, so the bound is capped at 1e99. A divisor of 20e-99 takes 20 to 1e99. MIN runs from
    // the minimum 1 to the next larger value 3.
    const Case cases[] = {
        {"+ real", Range(1, 20), false, T::Add, "Value to add", 0, -1e99, 1e99 - 20, false},
        {"+ integer", Range(-5, 3), true, T::Add, "Value to add", 0, 5 - L, L - 3, true},
        {"- integer", Range(-5, 3), true, T::Subtract, "Value to subtract", 0, 3 - L, L - 5, true},
        {"- real", Range(1, 20), false, T::Subtract, "Value to subtract", 0, 20 - 1e99, 1e99, false},
        {"* real", Range(1, 20), false, T::Multiply, "Value to multiply by", 1, -1e99 / 20, 1e99 / 20, false},
        // The larger magnitude of the two extremes bounds the factor, also
        // when it is the minimum's.
        {"* real, large negative",
         {-1e60, 0.5, 0, 0.25, 0.1, 0.2, 0.3, 0.4, 0.45, 0.35},
         false,
         T::Multiply,
         "Value to multiply by",
         1,
         -1e39,
         1e39,
         false},
        {"* real, small values",
         {-0.5, 0.5, 0, 0.25, 0.1, 0.2, 0.3, 0.4, 0.45, 0.35},
         false,
         T::Multiply,
         "Value to multiply by",
         1,
         -1e99,
         1e99,
         false},
        {"* integer", Range(1, 10), true, T::Multiply, "Value to multiply by", 1, 1, std::floor(L / 10),
         true},
        {"* integer, max <= 0",
         {-300000000, -10, -20, -30, -40, -50, -60, -70, -80, -90},
         true,
         T::Multiply,
         "Value to multiply by",
         1,
         1,
         7,
         true},
        // A quotient bound is cut down: 2.5 allows 2.
        {"* integer, quotient cut",
         {858993458, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         true,
         T::Multiply,
         "Value to multiply by",
         1,
         1,
         2,
         true},
        {"/ real", Range(1, 20), false, T::Divide, "Value to divide by", 1, 20e-99, 1e99, false},
        {"/ real, large maximum",
         {0.5, 1e60, 1, 2, 3, 4, 5, 6, 7, 8},
         false,
         T::Divide,
         "Value to divide by",
         1,
         1e-39,
         1e99,
         false},
        {"MIN", {3, 1, 5, 7, 9, 11, 4, 6, 8, 10}, false, T::Min, "New minimum value", 1, 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is a temporary that is gone after this statement, so the label must point to
        // text that outlives it.
        const OperandRequest r = Engine(c.values, c.integerMode).Operand(c.t);
        EXPECT_TRUE(r.needed);
        EXPECT_STREQ(r.label, c.label);
        EXPECT_EQ(r.start, c.start);
        // The bounds are quotients and differences that may round in the last place, hence the
        // comparison within a few ulps; start is compared exactly.
        EXPECT_DOUBLE_EQ(r.lower, c.lower);
        EXPECT_DOUBLE_EQ(r.upper, c.upper);
        EXPECT_EQ(r.inclusive, c.inclusive);
    }
    for (Transform t : {T::Reciprocal, T::Square, T::Int, T::Real, T::Diff, T::Sqrt})
        EXPECT_FALSE(Engine(Range(1, 20), false).Operand(t).needed);
}

// Results that left the limits before: a factor or divisor allowed by one
// extreme alone, and products of large negative whole numbers.
TEST(TransformationEngine, OperandsThatWouldLeaveTheLimitsAreRefused) {
    struct Case {
        const char* name;
        std::vector<double> values;
        bool integerMode;
        Transform t;
        double operand;
    };
    // -1e60 times 1e90 is -1e150, though 0.5 times 1e90 would fit; 1e60 over 1e-99 is 1e159,
    // though 0.5 over it would fit. In integer mode -2e9 doubles to -4e9, and 20 + 2147483630 is
    // 2147483650, four past L. MIN excludes its upper bound, so 3 itself is refused.
    const Case cases[] = {
        {"-1e60..0.5 times 1e90",
         {-1e60, 0.5, 0, 0.25, 0.1, 0.2, 0.3, 0.4, 0.45, 0.35},
         false,
         T::Multiply,
         1e90},
        {"0.5..1e60 over 1e-99", {0.5, 1e60, 1, 2, 3, 4, 5, 6, 7, 8}, false, T::Divide, 1e-99},
        {"integer -2e9.. times 2", {-2000000000, -1, -2, -3, -4, -5, -6, -7, -8, -9}, true, T::Multiply, 2},
        {"+ past L", Range(1, 20), true, T::Add, 2147483630},
        {"MIN at the next value", {3, 1, 5, 7, 9, 11, 4, 6, 8, 10}, false, T::Min, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransformationEngine e = Engine(c.values, c.integerMode);
        EXPECT_EQ(e.Apply(c.t, c.operand), TransformStatus::BadOperand);
        // A refused operand must leave the values exactly as they were, with no partly transformed
        // list.
        EXPECT_EQ(e.Values(), c.values);
    }
}

TEST(TransformationEngine, Results) {
    struct Case {
        const char* name;
        std::vector<double> values;
        bool integerMode;
        std::vector<Step> steps;
        std::vector<double> expected;
        double min, max;
    };
    // Times -1 swaps the roles of the extremes: the old minimum -5 becomes the maximum 5. INT
    // takes -2.5 to -2, where std::round would give -3. DIFF is each value less the one before it,
    // 1.5 - 3.0 = -1.5 first, so eleven values give ten. MIN replaces both 1s, not just the first.
    const Case cases[] = {
        {"times -1", Range(-5, 3), false, {{T::Multiply, -1}}, {5, 4, 3, 2, 1, 0, -1, -2, -3}, -3, 5},
        {"+5 then -5", Range(1, 10), false, {{T::Add, 5}, {T::Subtract, 5}}, Range(1, 10), 1, 10},
        {"MIN changes only the minimum",
         {3, 1, 5, 1, 9, 11, 4, 6, 8, 10},
         false,
         {{T::Min, 2.5}},
         {3, 2.5, 5, 2.5, 9, 11, 4, 6, 8, 10},
         2.5,
         11},
        {"INT rounds halves up",
         {2.5, -2.5, 0.49, 7.7, 1, 2, 3, 4, 5, 6},
         false,
         {{T::Int}},
         {3, -2, 0, 8, 1, 2, 3, 4, 5, 6},
         -2,
         8},
        {"DIFF in the order of entry",
         {3.0, 1.5, 8.0, -2.25, 4.0, 4.5, 10.0, 0.125, 6.0, 7.0, 9.5},
         false,
         {{T::Diff}},
         {-1.5, 6.5, -10.25, 6.25, 0.5, 5.5, -9.875, 5.875, 1, 2.5},
         -10.25,
         6.5},
        {"divide",
         Range(1, 10),
         false,
         {{T::Divide, 4}},
         {0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.25, 2.5},
         0.25,
         2.5},
        {"integer times 3", Range(1, 10), true, {{T::Multiply, 3}}, Range(3, 30, 3), 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TransformationEngine e = After(c.values, c.integerMode, c.steps);
        // Exact comparison works because the expected values are whole numbers or binary fractions
        // such as 0.125. The -0.0 from 0 times -1 compares equal to 0.
        EXPECT_EQ(e.Values(), c.expected);
        EXPECT_EQ(e.Min(), c.min);
        EXPECT_EQ(e.Max(), c.max);
    }
}

// The functions against numpy (data/transformation_oracle.py); libm is
// correctly rounded or within an ulp or two for these, so 4e-16 relative.
TEST(TransformationEngine, FunctionValuesAgainstNumpy) {
    // All positive, so that the logarithms, the root and the reciprocal are available, and small
    // enough for 10^40 to stay below 1e99.
    const std::vector<double> x = {0.5, 1.0, 2.0, 7.25, 40.0};
    struct Case {
        Transform t;
        std::vector<double> expected;
    };
    // The UNIT values are x / (1 + x): 0.5 / 1.5 = 0.333... and 40 / 41 = 0.9756... Where 0 is
    // expected, as for ln 1, the relative tolerance is 0 too and the result must be exact.
    const Case cases[] = {
        {T::Ln, {-0.69314718055994529, 0, 0.69314718055994529, 1.9810014688665833, 3.6888794541139363}},
        {T::Log10, {-0.3010299956639812, 0, 0.3010299956639812, 0.86033800657099369, 1.6020599913279625}},
        {T::Exp,
         {1.6487212707001282, 2.7182818284590451, 7.3890560989306504, 1408.1048482046956,
          2.3538526683701997e+17}},
        {T::Pow10, {3.1622776601683791, 10, 100, 17782794.100389227, 9.9999999999999991e+39}},
        {T::Sqrt, {0.70710678118654757, 1, 1.4142135623730951, 2.6925824035672519, 6.324555320336759}},
        {T::Reciprocal, {2, 1, 0.5, 0.13793103448275862, 0.025000000000000001}},
        {T::Unit, {0.33333333333333331, 0.5, 0.66666666666666663, 0.87878787878787878, 0.97560975609756095}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.t));
        TransformationEngine e = Engine(x, false);
        // Stops the test on a refusal, since the values would still be the untransformed ones and
        // each comparison below would mislead.
        ASSERT_EQ(e.Apply(c.t), TransformStatus::Done);
        for (size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(e.Values()[i], c.expected[i], 4e-16 * std::fabs(c.expected[i]));
        // The stored extremes must match a fresh scan. The reciprocal is the telling case, as it
        // falls with x: the minimum 0.025 comes from 40 and the maximum 2 from 0.5.
        EXPECT_EQ(e.Min(), *std::min_element(e.Values().begin(), e.Values().end()));
        EXPECT_EQ(e.Max(), *std::max_element(e.Values().begin(), e.Values().end()));
    }
}

TEST(TransformationEngine, ModeAndRefusals) {
    // SQRT and UNIT of data below zero say why and change nothing.
    TransformationEngine e = Engine(Range(-4, 15), false);
    EXPECT_EQ(e.Apply(T::Sqrt), TransformStatus::NegativeForSqrt);
    EXPECT_EQ(e.Apply(T::Unit), TransformStatus::NegativeForUnit);
    // ln gets the general refusal, as its button is off for such data, while SQRT and UNIT stay on
    // and have a status of their own.
    EXPECT_EQ(e.Apply(T::Ln), TransformStatus::NotAvailable);
    EXPECT_EQ(e.Values(), Range(-4, 15));
    EXPECT_EQ(e.LastKindChange(), KindChange::None);

    // REAL and INT record which came last.
    TransformationEngine i = Engine(Range(1, 20), true);
    EXPECT_EQ(i.Apply(T::Real), TransformStatus::Done);
    EXPECT_FALSE(i.IntegerMode());
    EXPECT_EQ(i.LastKindChange(), KindChange::Real);
    // INT is off in integer mode, so it can be applied here only because REAL came first. The
    // values are whole already and come through unchanged.
    EXPECT_EQ(i.Apply(T::Int), TransformStatus::Done);
    EXPECT_TRUE(i.IntegerMode());
    EXPECT_EQ(i.LastKindChange(), KindChange::Int);
    EXPECT_EQ(i.Values(), Range(1, 20));
}

// What OK refuses: transformations that leave one distinct value.
TEST(TransformationEngine, OneDistinctValueIsNotADataSet) {
    struct Case {
        const char* name;
        std::vector<double> values;
        Step step;
    };
    // DIFF of 1..12 gives eleven 1s, so the size is still enough and only the distinct count
    // fails. The squares are all 4. Doubles near 1e90 lie far more than 20 apart, so adding 1e90
    // to 1..20 gives the same number each time.
    const Case cases[] = {
        {"DIFF of an evenly spaced sequence", Range(1, 12), {T::Diff}},
        {"x^2 of +-a", {-2, 2, -2, 2, 2, -2, 2, -2, 2, 2}, {T::Square}},
        {"+ a huge constant", Range(1, 20), {T::Add, 1e90}},
        {"times 0", Range(1, 20), {T::Multiply, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransformationEngine e = Engine(c.values, false);
        // The data must pass before the step, which shows that the transformation itself causes
        // the later refusal. Apply still reports Done; the loss is found by Check.
        EXPECT_EQ(e.Check().status, DataCheck::Ok);
        ASSERT_EQ(e.Apply(c.step.t, c.step.operand), TransformStatus::Done);
        EXPECT_EQ(e.Check().status, DataCheck::OneDistinct);
    }
}
