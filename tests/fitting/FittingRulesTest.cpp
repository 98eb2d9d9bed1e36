// The window-free rules of the fitting dialogs: limits and the kinds they
// fit, ties at the lower limit and what resolving them does to an element,
// and the class choices.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "app/ProjectElement.h"
#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/FittingRules.h"

namespace kv {
namespace {

std::vector<std::pair<int, int>> KindsAndTests(const std::vector<AutoFitPass>& passes) {
    std::vector<std::pair<int, int>> out;
    for (const AutoFitPass& p : passes)
        out.emplace_back(p.kind, p.tailAllowance);
    return out;
}

FitLimits Limits(bool lowerOn, double lower, bool upperOn, double upper) {
    FitLimits l;
    l.m_bLowerKnown = lowerOn ? 1 : 0;
    l.m_bLowerGiven = 1;
    l.m_lowerLimit = lower;
    l.m_bUpperKnown = upperOn ? 1 : 0;
    l.m_bUpperGiven = upperOn ? 1 : 0;
    l.m_upperLimit = upper;
    return l;
}

std::unique_ptr<CDataFullElement> ElementWith(const std::vector<double>& v, int models = 0) {
    auto e = std::make_unique<CDataFullElement>();
    e->m_pSample = std::make_unique<uCSample>(v.data(), static_cast<int>(v.size()));
    e->m_pSample->m_strName = "fixture";
    for (int i = 0; i < models; ++i)
        e->AddModel(CreateModel(FamilyCode::Normal));
    if (models > 0) {
        e->m_nSelectedModel = models - 1;
        e->StoreComparisonList({0, models - 1});
    }
    e->m_pExtraModel1 = CreateModel(FamilyCode::Normal);
    return e;
}

// Zeros first, then 1, 2, ... as the rest.
std::vector<double> WithZeros(int zeros, int n) {
    std::vector<double> v(static_cast<std::size_t>(n), 0.0);
    for (int i = zeros; i < n; ++i)
        v[static_cast<std::size_t>(i)] = n - i; // entered in descending order
    return v;
}

} // namespace

// The defaults follow the smallest observation: a lower limit of 0 unless a
// value is negative, never an upper limit.
TEST(FitLimitsTest, DefaultsFromTheSmallestObservation) {
    for (double min : {2.5, 0.0}) {
        const FitLimits l = DefaultFitLimits(min);
        EXPECT_TRUE(l.LowerOn()) << min;
        EXPECT_EQ(l.LowerValue(), 0.0);
        EXPECT_FALSE(l.UpperOn());
        EXPECT_EQ(l.UpperValue(), 1.1e99);
    }
    const FitLimits neg = DefaultFitLimits(-3.0);
    EXPECT_FALSE(neg.LowerOn());
    EXPECT_EQ(neg.LowerValue(), -1.1e99);
    EXPECT_FALSE(neg.MissingValue());
    // A limit switched off keeps its value but is not used.
    FitLimits off = Limits(false, 4.0, false, 9.0);
    EXPECT_EQ(off.m_lowerLimit, 4.0);
    EXPECT_EQ(off.LowerValue(), -1.1e99);
    off.m_bUpperKnown = 1;
    off.m_bUpperGiven = 0;
    EXPECT_TRUE(off.MissingValue());
    // Known limits lie strictly outside the data.
    const EntryBounds lo = KnownMinimumBounds(4.2), hi = KnownMaximumBounds(9.0);
    EXPECT_EQ(lo.upper, 4.2);
    EXPECT_EQ(lo.upperStrict, 1);
    EXPECT_EQ(lo.lower, -1.1e99);
    EXPECT_EQ(hi.lower, 9.0);
    EXPECT_EQ(hi.lowerStrict, 1);
}

// Which kinds each choice of limits fits, in order, and which fits are
// tested against the limits.
TEST(FitLimitsTest, KindsFittedForEachChoiceOfLimits) {
    using P = std::pair<int, int>;
    const int none = kNoTailCheck;
    EXPECT_EQ(KindsAndTests(AutomatedFitPasses(Limits(true, 0.0, true, 100.0))),
              (std::vector<P>{{FIT_BOUNDED_KNOWN, none}, {FIT_BOUNDED_ESTIMATED, 0}}));
    EXPECT_EQ(KindsAndTests(AutomatedFitPasses(Limits(true, 0.0, false, 0.0))),
              (std::vector<P>{{FIT_NONNEGATIVE_KNOWN, none},
                              {FIT_NONNEGATIVE_ESTIMATED, 0},
                              {FIT_BOUNDED_ESTIMATED, 0}}));
    EXPECT_EQ(KindsAndTests(AutomatedFitPasses(Limits(false, 0.0, true, 100.0))),
              (std::vector<P>{{FIT_BOUNDED_ESTIMATED, 0}}));
    EXPECT_EQ(KindsAndTests(AutomatedFitPasses(Limits(false, 0.0, false, 0.0))),
              (std::vector<P>{
                  {FIT_NONNEGATIVE_ESTIMATED, none}, {FIT_UNBOUNDED, none}, {FIT_BOUNDED_ESTIMATED, none}}));
}

// Ties at the lower limit: counted exactly, removable only when ten values
// remain, the next value the upper sentinel when all are tied.
TEST(LowerLimitTiesTest, CountNextValueAndRemovability) {
    struct Case {
        int zeros, n;
        bool removable;
        double next;
    };
    for (const Case c : {Case{3, 12, false, 9.0}, Case{3, 13, true, 10.0}, Case{1, 11, true, 10.0}}) {
        const std::vector<double> v = WithZeros(c.zeros, c.n);
        const uCSample s(v.data(), c.n);
        EXPECT_TRUE(LowerLimitTied(DefaultFitLimits(s.m_min), s));
        const LowerLimitTies t = CountLowerLimitTies(s, 0.0);
        EXPECT_EQ(t.count, c.zeros);
        EXPECT_EQ(t.removable, c.removable) << c.n;
        EXPECT_EQ(t.nextValue, 1.0) << "the smallest value above the ties";
    }
    const std::vector<double> same(12, 5.0);
    const uCSample all(same.data(), 12);
    const LowerLimitTies t = CountLowerLimitTies(all, 5.0);
    EXPECT_EQ(t.count, 12);
    EXPECT_EQ(t.nextValue, 1.1e99);
    EXPECT_FALSE(t.removable);
    // Ten values left that are all equal are no data set: not removable.
    std::vector<double> one(13, 4.0);
    one[0] = one[1] = one[2] = 0.0;
    const uCSample single(one.data(), 13);
    EXPECT_FALSE(CountLowerLimitTies(single, 0.0).removable);
    // Only exact equality ties; a limit that is off never does.
    const std::vector<double> near = {1e-300, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const uCSample s(near.data(), 11);
    EXPECT_FALSE(LowerLimitTied(DefaultFitLimits(0.0), s));
    EXPECT_FALSE(LowerLimitTied(Limits(false, 1e-300, false, 0), s));
}

// The replacement the tie dialog starts from: 1e-8, or halfway to a next
// value at or below it; none when no value fits.
TEST(LowerLimitTiesTest, DefaultReplacementStaysBelowTheNextValue) {
    double v = 0;
    ASSERT_TRUE(DefaultTieReplacement({0.0, false}, 3.0, &v));
    EXPECT_EQ(v, 1e-8);
    ASSERT_TRUE(DefaultTieReplacement({1e-8, true}, 3.0, &v));
    EXPECT_EQ(v, 1e-8);
    // Next observation 5e-9: 1e-8 would jump above it.
    ASSERT_TRUE(DefaultTieReplacement({0.0, false}, 5e-9, &v));
    EXPECT_EQ(v, 2.5e-9);
    ASSERT_TRUE(DefaultTieReplacement({0.0, false}, 1e-8, &v));
    EXPECT_EQ(v, 5e-9);
    // Replacements at least 1e-8 and below 5e-9: none.
    EXPECT_FALSE(DefaultTieReplacement({1e-8, true}, 5e-9, &v));
    EXPECT_FALSE(ValidTieReplacement(5e-9, {1e-8, true}, 1.0));
    EXPECT_TRUE(ValidTieReplacement(1e-8, {1e-8, true}, 1.0));
    EXPECT_FALSE(ValidTieReplacement(0.0, {0.0, false}, 1.0));
    EXPECT_FALSE(ValidTieReplacement(1.0, {0.0, false}, 1.0));
    EXPECT_FALSE(ValidTieReplacement(std::nan(""), {0.0, false}, 1.0));
}

// Removing the ties: ten values left in their order of entry, the models,
// selection, comparisons and empirical models gone, continuous, name and
// limits kept.
TEST(LowerLimitTiesTest, RemovingLeavesTenSortedValuesAndNoModels) {
    auto e = ElementWith(WithZeros(3, 13), 2);
    e->m_pSample->m_bFitLimitsSet = 1;
    e->m_pSample->m_fitLowerLimit = 0.0;
    e->m_bModified = 0;
    EXPECT_EQ(e->m_pSample->m_bContinuous, 0) << "integer data";
    const LowerLimitTies t = CountLowerLimitTies(*e->m_pSample, 0.0);
    ASSERT_TRUE(ResolveTies(*e, t, false, 0.0));
    const uCSample& s = *e->m_pSample;
    ASSERT_EQ(s.m_nCount, 10);
    EXPECT_EQ(s.m_min, 1.0);
    EXPECT_EQ(s.m_max, 10.0);
    EXPECT_DOUBLE_EQ(s.m_mean, 5.5);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(std::abs(s.m_pRanks[i]), 10 - i) << "entered in descending order, kept so";
    EXPECT_EQ(s.m_bContinuous, 1);
    EXPECT_EQ(s.m_strName, "fixture");
    EXPECT_EQ(s.m_bFitLimitsSet, 1);
    EXPECT_TRUE(e->m_children.empty());
    EXPECT_EQ(e->m_nChildCount, 0);
    EXPECT_EQ(e->m_nSelectedModel, -1);
    EXPECT_TRUE(e->m_comparisonList.empty());
    EXPECT_EQ(e->m_pExtraModel1, nullptr);
    EXPECT_EQ(e->m_bModified, 1);
}

// Replacing: the zeros become the replacement; too few values refuse removal;
// a replacement outside (tie, next) changes nothing.
TEST(LowerLimitTiesTest, ReplacingAndRefusals) {
    auto e = ElementWith(WithZeros(3, 12), 1);
    const LowerLimitTies t = CountLowerLimitTies(*e->m_pSample, 0.0);
    EXPECT_FALSE(ResolveTies(*e, t, false, 0.0));
    EXPECT_FALSE(ResolveTies(*e, t, true, 1.0));
    EXPECT_FALSE(ResolveTies(*e, t, true, 0.0));
    EXPECT_EQ(e->m_pSample->m_nCount, 12);
    EXPECT_EQ(e->m_nChildCount, 1) << "a refusal keeps the models";
    ASSERT_TRUE(ResolveTies(*e, t, true, 1e-8));
    const uCSample& s = *e->m_pSample;
    ASSERT_EQ(s.m_nCount, 12);
    EXPECT_EQ(s.m_min, 1e-8);
    EXPECT_EQ(s.m_pValues[2], 1e-8);
    EXPECT_EQ(s.m_pValues[3], 1.0);
    EXPECT_EQ(s.m_nDistinct, 10);
    EXPECT_EQ(s.m_bContinuous, 1);
    EXPECT_EQ(e->m_nChildCount, 0);
    EXPECT_EQ(e->m_nSelectedModel, -1);
}

// The class choices: sub-options count only in a group that is on and, for
// the zero-based ones, only when the data allow them; discrete data fit the
// discrete families whatever is chosen.
TEST(ClassChoicesTest, KindsValuesAndMissingInformation) {
    EXPECT_FALSE(LowerZeroAllowed(0.0));
    EXPECT_TRUE(LowerZeroAllowed(0.2));
    EXPECT_TRUE(ZeroOneAllowed(0.2, 0.9));
    EXPECT_FALSE(ZeroOneAllowed(0.2, 1.0));

    ClassChoices c;
    c.nonNegative = c.lowerZero = c.lowerKnown = c.lowerEstimated = true;
    c.lowerGiven = true;
    c.lowerValue = 0.5;
    c.bounded = c.zeroOne = c.rangeKnown = c.rangeEstimated = true;
    c.rangeLowerGiven = c.rangeUpperGiven = true;
    c.rangeLower = -1.0;
    c.rangeUpper = 20.0;
    c.unbounded = true;
    EXPECT_FALSE(ClassChoicesIncomplete(c));
    std::vector<std::tuple<int, double, double>> got;
    for (const ClassPass& p : ClassFitPasses(c, true, true, true))
        got.emplace_back(p.kind, p.lower, p.upper);
    EXPECT_EQ(got, (std::vector<std::tuple<int, double, double>>{{FIT_NONNEGATIVE_ZERO, 0.0, 1.0},
                                                                 {FIT_NONNEGATIVE_KNOWN, 0.5, 1.0},
                                                                 {FIT_NONNEGATIVE_ESTIMATED, 0.0, 1.0},
                                                                 {FIT_BOUNDED_UNIT, 0.0, 1.0},
                                                                 {FIT_BOUNDED_KNOWN, -1.0, 20.0},
                                                                 {FIT_BOUNDED_ESTIMATED, 0.0, 1.0},
                                                                 {FIT_UNBOUNDED, 0.0, 1.0}}));
    // Zero-based sub-options the data refuse are left out.
    EXPECT_EQ(ClassFitPasses(c, true, false, false).size(), 5u);
    const auto discrete = ClassFitPasses(c, false, true, true);
    ASSERT_EQ(discrete.size(), 1u);
    EXPECT_EQ(discrete[0].kind, FIT_DISCRETE);

    ClassChoices bare;
    bare.bounded = true;
    EXPECT_TRUE(ClassChoicesIncomplete(bare)) << "a group without a sub-option";
    bare.rangeKnown = true;
    bare.rangeLowerGiven = true;
    EXPECT_TRUE(ClassChoicesIncomplete(bare)) << "a known range without its upper end";
    bare.rangeUpperGiven = true;
    EXPECT_FALSE(ClassChoicesIncomplete(bare));
    ClassChoices lower;
    lower.nonNegative = lower.lowerKnown = true;
    EXPECT_TRUE(ClassChoicesIncomplete(lower));
    ClassChoices nothing;
    EXPECT_FALSE(ClassChoicesIncomplete(nothing));
    EXPECT_TRUE(ClassFitPasses(nothing, true, true, true).empty());
}

} // namespace kv
