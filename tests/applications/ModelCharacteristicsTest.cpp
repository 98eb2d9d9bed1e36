// The model characteristics without windows: the calculators, the range
// flags and the radios they give, the common plotting range, the moment and
// percentile tables and the density, mass and distribution-function charts.
// Numbers are checked against SciPy 1.10 (make_characteristics_oracles.py
// beside this file).

#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/hypergeometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "applications/ModelCharacteristics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "families/HeldDigits.h"
#include "output/ChartBuild.h"
#include "output/TableCopy.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"
#include "tests/support/FamilyTestKit.h"
#include "tests/support/HangGuard.h"

using namespace kv;
using kv::familytest::Make;

namespace {

// Models kept alive for the spans the routines take.
struct Models {
    std::vector<std::unique_ptr<uCModel>> owned;
    std::vector<const uCModel*> view;
    Models& Add(int code, std::initializer_list<double> v) {
        owned.push_back(Make(code, v));
        EXPECT_TRUE(owned.back()) << code;
        owned.back()->SetNumber(int(owned.size()));
        view.push_back(owned.back().get());
        return *this;
    }
    std::span<const uCModel* const> Span() const { return view; }
};

bool Near(double a, double b, double rel) {
    return std::fabs(a - b) <= rel * std::max(1.0, std::fabs(b));
}

} // namespace

// ---------------------------------------------------------------- calculators

TEST(Calculators, ThreeCellEntryAndBounds) {
    auto expo = Make(FamilyCode::Exponential, {0.0, 1000.0});
    const CalculatorBounds open = SupportCalculatorBounds(*expo);
    EXPECT_EQ(open.lower, 0.0);
    EXPECT_EQ(open.lowerOpen, 1); // a support end is never itself a value of a continuous model
    EXPECT_EQ(open.upperOpen, 1);
    struct Case {
        const char *m, *k, *e;
        CalculatorBounds bounds;
        CalcStatus status;
        double p; // SciPy expon(scale=1000).cdf
    } cases[] = {
        {"1.5", "e", "3", open, CalcStatus::Done, 0.7768698398515702}, // 1500
        {"1.5", " ", "3", open, CalcStatus::Done,
         0.0014988755622891258}, // blank marker: the exponent is ignored
        {"1.5", "", "99", open, CalcStatus::Done, 0.0014988755622891258},
        {"0", "e", "0", {0.0, 10.0, 0, 0}, CalcStatus::Done, 0.0},    // a closed bound is acceptable
        {"0", "e", "0", {0.0, 10.0, 1, 0}, CalcStatus::Refused, 0.0}, // an open one is not
        {"10", "", "", {0.0, 10.0, 0, 0}, CalcStatus::Done, 0.009950166250831893},
        {"10", "", "", {0.0, 10.0, 0, 1}, CalcStatus::Refused, 0.0},
        {"10", "", "", {0.0, 10.0, 0, 7}, CalcStatus::Done, 0.009950166250831893}, // another flag tests like
                                                                                   // 0
        {"-1", "", "", open, CalcStatus::Refused, 0.0},
        // An entry that is no number is refused, whatever was typed before.
        {"abc", "e", "0", open, CalcStatus::Refused, 0.0},
        {"", "e", "0", open, CalcStatus::Refused, 0.0},
        {"2", "e", "x", open, CalcStatus::Refused, 0.0},
    };
    for (const Case& c : cases) {
        const CalcResult r = ProbabilityForX(*expo, c.m, c.k, c.e, c.bounds);
        EXPECT_EQ(r.status, c.status) << c.m << "|" << c.k << "|" << c.e;
        if (c.status == CalcStatus::Done) {
            EXPECT_TRUE(Near(r.value, c.p, 1e-12)) << c.m << " " << r.value;
        }
    }
}

TEST(Calculators, IntegerEntryReadsOneCell) {
    auto poisson = Make(FamilyCode::Poisson, {2.0});
    const IntegerCalculatorBounds b = IntegerSupportCalculatorBounds(*poisson);
    EXPECT_EQ(b.lower, 0);
    EXPECT_EQ(b.lowerOpen, 0);
    EXPECT_EQ(b.upper, 2147483646); // shown as "infinity", an unbounded end
    EXPECT_EQ(b.upperOpen, 1);
    std::string end;
    FormatCountEnd(b.upper, end);
    EXPECT_EQ(end, "infinity");
    const CalcResult three = ProbabilityForIntegerX(*poisson, "3", b);
    ASSERT_EQ(three.status, CalcStatus::Done);
    EXPECT_NEAR(three.value, 0.857123460498547, 1e-12); // SciPy poisson(2).cdf(3)
    EXPECT_EQ(ProbabilityForIntegerX(*poisson, "12", b).status, CalcStatus::Done);
    EXPECT_EQ(ProbabilityForIntegerX(*poisson, "0", b).status, CalcStatus::Done);
    EXPECT_EQ(ProbabilityForIntegerX(*poisson, "-1", b).status, CalcStatus::Refused);
    EXPECT_EQ(ProbabilityForIntegerX(*poisson, "2147483646", b).status, CalcStatus::Refused);
    EXPECT_EQ(ProbabilityForIntegerX(*poisson, "twelve", b).status, CalcStatus::Refused);
}

TEST(Calculators, PercentileShowsEveryFiniteQuantile) {
    auto normal = Make(FamilyCode::Normal, {0.0, 1.0});
    // A negative percentile is a percentile like any other.
    const CalcResult r = PercentileForP(*normal, "0.05", "e", "0");
    ASSERT_EQ(r.status, CalcStatus::Done);
    EXPECT_NEAR(r.value, -1.6448536269514729, 1e-7); // SciPy norm.ppf(0.05)
    // 0 and 1 are accepted and give the support's ends.
    const CalcResult one = PercentileForP(*normal, "1", "", "");
    ASSERT_EQ(one.status, CalcStatus::Done);
    std::string m, k, e;
    FormatRealParts(one.value, m, k, e);
    EXPECT_EQ(m, "infinity");
    const CalcResult zero = PercentileForP(*normal, "0", "", "");
    ASSERT_EQ(zero.status, CalcStatus::Done);
    FormatRealParts(zero.value, m, k, e);
    EXPECT_EQ(m, "-infinity");
    // Outside 0..1, or no number: refused.
    EXPECT_EQ(PercentileForP(*normal, "1.01", "", "").status, CalcStatus::Refused);
    EXPECT_EQ(PercentileForP(*normal, "-1", "e", "-9").status, CalcStatus::Refused);
    EXPECT_EQ(PercentileForP(*normal, "p", "", "").status, CalcStatus::Refused);
}

TEST(Calculators, NoPercentileOnlyWhenTheModelGivesNone) {
    // A model whose quantile writes nothing (the base model's answer).
    class NoQuantile : public uCModel {};
    NoQuantile none;
    EXPECT_EQ(PercentileForP(none, "0.5", "", "").status, CalcStatus::NoValue);
}

// ---------------------------------------------------------------- range flags

TEST(RangeFlagsTest, RadiosFollowTheSelectedModels) {
    Models ms;
    ms.Add(FamilyCode::Exponential, {0.0, 1.0})  // 0: bounded below, finite density there
        .Add(FamilyCode::Normal, {0.0, 1.0})     // 1: unbounded both ways
        .Add(FamilyCode::Gamma, {0.0, 1.0, 0.8}) // 2: infinite density at its location
        .Add(FamilyCode::Uniform, {0.0, 1.0});   // 3: bounded both ways
    std::vector<int> flags;
    for (const uCModel* m : ms.view)
        flags.push_back(RangeFlags(*m, false));
    EXPECT_EQ(flags, (std::vector<int>{kRangeUpperUnbounded, kRangeLowerUnbounded | kRangeUpperUnbounded,
                                       kRangeLowerInfiniteDensity | kRangeUpperUnbounded, 0}));
    struct Case {
        std::vector<int> selected;
        bool density;
        RangeRadios radios;
    } cases[] = {
        // "0%" stays on for the exponential, "100%" is disabled (its combo's radio checked).
        {{0}, true, {true, true, false, false}},
        {{0}, false, {true, true, false, false}},
        // A normal added disables "0%" in either range.
        {{0, 1}, true, {false, false, false, false}},
        {{0, 1}, false, {false, false, false, false}},
        // The gamma of shape below 1 disables "0%" of the density range only.
        {{2}, true, {false, false, false, false}},
        {{2}, false, {true, true, false, false}},
        {{3}, true, {true, true, true, true}},
        // No selection: both ends offered.
        {{}, true, {true, true, true, true}},
        {{3, 99, -1}, true, {true, true, true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeRadioState(CollectRangeFlags(flags, c.selected, c.density)), c.radios)
            << c.selected.size() << " " << c.density;
}

TEST(RangeFlagsTest, DiscreteModelsUseTheIntegerInfinity) {
    Models ms;
    ms.Add(FamilyCode::Poisson, {2.0}).Add(FamilyCode::Binomial, {0.3, 5.0});
    EXPECT_TRUE(ModelsAreDiscrete(ms.Span()));
    EXPECT_EQ(RangeFlags(*ms.view[0], true), kRangeUpperUnbounded);
    EXPECT_EQ(RangeFlags(*ms.view[1], true), 0);
    Models c;
    c.Add(FamilyCode::Normal, {0.0, 1.0});
    EXPECT_FALSE(ModelsAreDiscrete(c.Span()));
}

// ---------------------------------------------------------------- plotting range

TEST(PlotRange, DiscreteRangesAndTheirBars) {
    struct Case {
        int code;
        std::initializer_list<double> params;
        double pl, ph;
        double lo, hi;
    } cases[] = {
        // Poisson(2), "0%" to 99%: F(6) = 0.99547 is the first at or above 0.99 (SciPy).
        {FamilyCode::Poisson, {2.0}, 0.0, 0.99, -1, 7},
        // Binomial(5), "0%" to "100%".
        {FamilyCode::Binomial, {0.3, 5.0}, 0.0, 1.0, -1, 6},
        // Bernoulli(0.2) to 75%: F(0) = 0.8 already reaches 0.75.
        {FamilyCode::Bernoulli, {0.2, 1.0}, 0.0, 0.75, -1, 1},
        // Far from 0, 0.1% to 99.9%: the first k with F(k) > 0.001 and with
        // F(k) >= 0.999, from SciPy 1.10.1 (d = stats.poisson(mu) or
        // stats.nbinom(s, p); d.ppf(q), checked by d.cdf at k and k - 1):
        // Poisson(1e4) 9692 and 10310, Poisson(1e6) 996911 and 1003092,
        // negative binomial p = 0.5, s = 1e6: 995634 and 1004375.
        {FamilyCode::Poisson, {1e4}, 0.001, 0.999, 9691, 10311},
        {FamilyCode::Poisson, {1e6}, 0.001, 0.999, 996910, 1003093},
        {FamilyCode::NegativeBinomial, {0.5, 1e6}, 0.001, 0.999, 995633, 1004376},
    };
    for (const Case& c : cases) {
        Models ms;
        ms.Add(c.code, c.params);
        double lo = 0, hi = 0;
        EXPECT_EQ(DiscretePlotRange(*ms.view[0], c.pl, c.ph, &lo, &hi), PlotStatus::Ok);
        EXPECT_EQ(lo, c.lo) << c.code;
        EXPECT_EQ(hi, c.hi) << c.code;
        PlotRange r;
        ASSERT_EQ(CommonPlotRange(ms.Span(), c.pl, c.ph, true, &r), PlotStatus::Ok);
        EXPECT_EQ(r.points, int(c.hi - c.lo + 1));
    }
}

TEST(PlotRange, ExactUpperProbabilityAddsOneValue) {
    // Discrete uniform on 1..4: F(2) = 0.5 exactly, so the range runs one further.
    Models ms;
    ms.Add(FamilyCode::DiscreteUniform, {1.0, 4.0});
    double lo = 0, hi = 0;
    ASSERT_EQ(DiscretePlotRange(*ms.view[0], 0.0, 0.5, &lo, &hi), PlotStatus::Ok);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 4.0);
}

TEST(PlotRange, ContinuousCommonRange) {
    Models u;
    u.Add(FamilyCode::Uniform, {0.0, 1.0}).Add(FamilyCode::Uniform, {0.5, 3.0});
    PlotRange r;
    ASSERT_EQ(CommonPlotRange(u.Span(), 0.0, 1.0, false, &r), PlotStatus::Ok);
    EXPECT_EQ(r.low, 0.5);
    EXPECT_EQ(r.high, 1.0);
    EXPECT_EQ(r.points, 1000);

    // Normal(0, 1) and lognormal(0, 0, 1) over 0.1% .. 99.9%: the lognormal's
    // lower and the normal's upper quantile (SciPy).
    Models nl;
    nl.Add(FamilyCode::Normal, {0.0, 1.0}).Add(FamilyCode::Lognormal, {0.0, 0.0, 1.0});
    ASSERT_EQ(CommonPlotRange(nl.Span(), 0.001, 0.999, false, &r), PlotStatus::Ok);
    EXPECT_NEAR(r.low, 0.04549138524765353, 1e-7);
    EXPECT_NEAR(r.high, 3.090232306167813, 1e-6);

    Models apart;
    apart.Add(FamilyCode::Uniform, {0.0, 1.0}).Add(FamilyCode::Uniform, {2.0, 3.0});
    EXPECT_EQ(CommonPlotRange(apart.Span(), 0.0, 1.0, false, &r), PlotStatus::NoCommonRange);
}

// Johnson SU models whose percentiles lie 1e99 or more from 0 (mpmath:
// sinh((Phi^-1(p) - gamma)/0.05) is 1.24e101 at p = 0.01 for gamma = -14,
// -1.24e101 at 0.99 for gamma = 14, 1.51e268 at 0.001 for gamma = -34, and
// 2.88e94 at 0.001 for gamma = -14): a range between such percentiles lies
// beyond the plot's ends, which is what the refusal says, not that the
// models have no common range; models apart stay NoCommonRange, and a range
// that reaches within the ends is cut there.
TEST(PlotRange, SoundFitsARangeBeyondThePlotEndsIsToldAsSuch) {
    PlotRange r;
    const struct {
        double gamma, pl, ph;
    } beyond[] = {{-14.0, 0.01, 0.99}, {14.0, 0.01, 0.99}, {-34.0, 0.001, 0.999}};
    for (const auto& b : beyond) {
        SCOPED_TRACE(b.gamma);
        Models su;
        su.Add(FamilyCode::JohnsonSU, {0.0, 1.0, b.gamma, 0.05});
        EXPECT_EQ(CommonPlotRange(su.Span(), b.pl, b.ph, false, &r), PlotStatus::BeyondPlotEnds);
    }
    Models apart;
    apart.Add(FamilyCode::JohnsonSU, {0.0, 1.0, -14.0, 0.05}).Add(FamilyCode::Normal, {0.0, 1.0});
    EXPECT_EQ(CommonPlotRange(apart.Span(), 0.01, 0.99, false, &r), PlotStatus::NoCommonRange);
    Models near;
    near.Add(FamilyCode::JohnsonSU, {0.0, 1.0, -14.0, 0.05});
    ASSERT_EQ(CommonPlotRange(near.Span(), 0.001, 0.999, false, &r), PlotStatus::Ok);
    EXPECT_NEAR(r.low / 2.88408575765e94, 1.0, 1e-9);
    EXPECT_EQ(r.high, 1.1e99);
    EXPECT_EQ(LoadString(kRangeBeyondPlotEnds),
              "Between the from and to percentages chosen, the selected models' values lie 1e99 or more from "
              "0, farther out than a plot reaches.  Choose percentages whose values lie nearer 0, if the "
              "models have any.");
}

TEST(PlotRange, DiscreteRangeAboveTheCapIsRefused) {
    // A Poisson of mean 1e7 from "0%" to 99.9% spans about 130,000 values,
    // which a plot holds; "100%" ends where the mass does (1e-12 above), some
    // 45,000 values in all.  A geometric of p = 1e-9 has its mass over 2.8e10
    // values: refused, not overrun.
    Models big;
    big.Add(FamilyCode::Poisson, {1e7});
    PlotRange r;
    EXPECT_EQ(CommonPlotRange(big.Span(), 0.0, 0.999, true, &r), PlotStatus::Ok);
    EXPECT_EQ(CommonPlotRange(big.Span(), 0.0, 1.0, true, &r), PlotStatus::Ok);
    EXPECT_LT(r.high - r.low, 50000.0);
    Models wide;
    wide.Add(FamilyCode::Geometric, {1e-9});
    EXPECT_EQ(CommonPlotRange(wide.Span(), 0.0, 1.0, true, &r), PlotStatus::TooManyBars);
    // The cap is checked on the common range: with a binomial on 0 .. 5 the
    // ranges do not overlap at all, which is the message then.
    big.Add(FamilyCode::Binomial, {0.3, 5.0});
    EXPECT_EQ(CommonPlotRange(big.Span(), 0.0, 1.0, true, &r), PlotStatus::NoCommonRange);
    Models near;
    near.Add(FamilyCode::Poisson, {2.0}).Add(FamilyCode::Binomial, {0.3, 5.0});
    ASSERT_EQ(CommonPlotRange(near.Span(), 0.0, 1.0, true, &r), PlotStatus::Ok);
    EXPECT_EQ(r.low, -1);
    EXPECT_EQ(r.high, 6);
}

// A geometric fitted to counts spanning about a million (p = 2e-6): from 25%
// to 75% its mass and distribution-function plots cover 549,307 values, the
// bars and steps that the widest chart's columns show at the model's own
// values (make_wide_geometric_oracles.py: the ends are the first k with
// F(k) > 0.25 and with F(k) >= 0.75).  From 0% to 100% the range is
// unbounded: the refusal names the range and the bound.  Several models
// cost no more values than one.
TEST(PlotRange, WideGeometricPlotsItsMassAndSteps) {
    Models g;
    g.Add(FamilyCode::Geometric, {2e-6});
    PlotRange r;
    ASSERT_EQ(CommonPlotRange(g.Span(), 0.25, 0.75, true, &r), PlotStatus::Ok);
    EXPECT_EQ(r.low, 143839.0);
    EXPECT_EQ(r.high, 693147.0);
    const ChartData mass = BuildMassChart(g.Span(), r, DefaultChartTexts(41190_sid));
    EXPECT_LE(mass.PointCount(), 3 * kChartMostColumns + 64);
    const ChartData df = BuildFunctionChart(g.Span(), r, false, true, DefaultChartTexts(41080_sid));
    EXPECT_LE(df.PointCount(), 6 * kChartMostColumns);
    const struct {
        double k, mass, F;
    } rows[] = {{143840, 1.5000026771594851e-6, 0.25000016142293462},
                {693146, 5.0000048741325868e-7, 0.75000025629385807}};
    for (const auto& row : rows) {
        // Bar i stands at X = i; the steps at their own values (the first
        // stands at a column's end, the last of the range's bars not).
        const auto bar = std::find(mass.Series(0).x.begin(), mass.Series(0).x.end(), row.k - 143840.0);
        ASSERT_NE(bar, mass.Series(0).x.end()) << row.k;
        EXPECT_NEAR(mass.Series(0).y[size_t(bar - mass.Series(0).x.begin())], row.mass, row.mass * 1e-9);
        // The step that starts at k: each is its start, its end and a hidden point.
        size_t step = 0;
        while (step < df.Series(0).x.size() && df.Series(0).x[step] != row.k)
            step += 3;
        if (row.k == 143840.0) {
            ASSERT_LT(step, df.Series(0).x.size());
        }
        if (step < df.Series(0).x.size()) {
            EXPECT_NEAR(df.Series(0).y[step], row.F, 1e-10) << row.k;
        }
    }

    // A geometric of p = 1e-9 from 0% to 100%: its mass spans 2.8e10 values.
    Models wide;
    wide.Add(FamilyCode::Geometric, {1e-9});
    ASSERT_EQ(CommonPlotRange(wide.Span(), 0.0, 1.0, true, &r), PlotStatus::TooManyBars);
    EXPECT_EQ(TooManyBarsMessage(r),
              SubstitutePlaceholders(
                  LoadString(kTooManyBarsOneModel),
                  std::vector<std::string>{IntText(long(r.low + 1.0)), IntText(long(r.high - 1.0)),
                                           IntText(long(r.high - r.low - 1.0)), "2,000,000,000"}));
    // From 0% to 99.9%, 3.45 million values, for three models as for one.
    g.Add(FamilyCode::Geometric, {2e-6}).Add(FamilyCode::Geometric, {2e-6});
    ASSERT_EQ(CommonPlotRange(g.Span(), 0.0, 0.999, true, &r), PlotStatus::Ok);
    EXPECT_LE(BuildMassChart(g.Span(), r, DefaultChartTexts(41190_sid)).PointCount(),
              3 * 3 * kChartMostColumns + 64);
}

// ---------------------------------------------------------------- tables

// A negative binomial with p = 1e-200: mean 5e200 (s q / p), but the
// variance s q / p^2 is beyond the reals; it is not available, not "inf".
TEST(MomentTableTest, MomentsBeyondTheRealsAreNotAvailable) {
    const auto nb = Make(FamilyCode::NegativeBinomial, {1e-200, 5.0});
    const ModelMoments m = ReadMoments(*nb);
    EXPECT_EQ(m.flags[0], kMomentGiven);
    EXPECT_NEAR(m.values[0], 5e200, 1e186);
    EXPECT_EQ(m.flags[1], kMomentUnavailable);
    for (int k = 0; k < 4; ++k) {
        if (m.flags[k] == kMomentGiven) {
            EXPECT_TRUE(std::isfinite(m.values[k])) << k;
        }
    }
}

TEST(MomentTableTest, AgainstSciPy) {
    Models ms;
    ms.Add(FamilyCode::Normal, {2.0, 3.0})
        .Add(FamilyCode::Exponential, {1.0, 2.0})
        .Add(FamilyCode::Gamma, {0.0, 2.0, 3.0})
        .Add(FamilyCode::Weibull, {0.5, 2.0, 1.5})
        .Add(FamilyCode::Lognormal, {0.0, std::log(4.0), 0.5})
        .Add(FamilyCode::Pareto, {1.0, 2.5})
        .Add(FamilyCode::Cauchy, {0.0, 1.0});
    const double nan = std::nan("");
    const double expected[][4] = {
        {2.0, 9.0, 0.0, 0.0},
        {3.0, 4.0, 2.0, 6.0},
        {6.0, 12.0, 1.1547005383792517, 2.0},
        {2.3054905859018673, 1.5027611392557279, 1.0719865728909583, 1.3904035615957744},
        {4.532593812267305, 5.835133664198184, 1.7501896550697178, 5.898445673784778},
        {1.6666666666666667, 2.2222222222222223, nan, nan}, // skewness and kurtosis do not exist
        {nan, nan, nan, nan},                               // Cauchy: none exists
    };
    const ReportTable t = BuildMomentTable(ms.Span(), DefaultReportTexts(50910_sid));
    ASSERT_EQ(t.Rows(), 9);
    EXPECT_EQ(t.Cols(), 13);
    EXPECT_EQ(t.Text(1, 1), "  Model");
    EXPECT_EQ(t.Text(1, 2), "  Mean");
    EXPECT_EQ(t.Text(1, 5), "  Variance");
    EXPECT_EQ(t.Text(1, 8), "  Skewness");
    EXPECT_EQ(t.Text(1, 11), "  Kurtosis");
    EXPECT_EQ(t.Text(2, 1), "");
    EXPECT_EQ(t.Text(3, 1), "  1 - Normal");
    EXPECT_EQ(t.Cell(1, 2).borders, kBorderBottom | kBorderLeft);
    EXPECT_EQ(t.Cell(4, 1).borders, kBorderBottom | kBorderRight);
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 4; ++k) {
            const ReportCell& c = t.Cell(i + 3, 3 * k + 2);
            if (std::isnan(expected[i][k])) {
                EXPECT_EQ(c.text, "  <doesn't exist>") << i << " " << k;
            } else {
                ASSERT_EQ(c.request, NumberRequest::RealParts) << i << " " << k;
                EXPECT_TRUE(Near(c.number, expected[i][k], 1e-9)) << i << " " << k << " " << c.number;
            }
        }
    // The normal's skewness and kurtosis read 0.
    EXPECT_EQ(t.Text(3, 8), "0.00000");
    EXPECT_EQ(t.Text(3, 11), "0.00000");

    Models three;
    three.Add(FamilyCode::Normal, {0.0, 1.0})
        .Add(FamilyCode::Normal, {1.0, 1.0})
        .Add(FamilyCode::Cauchy, {0.0, 1.0});
    EXPECT_EQ(BuildMomentTable(three.Span(), DefaultReportTexts(50910_sid)).Rows(), 5);
}

// A mean far from zero against the model's spread: 15 digits of
// -1e12 + 1.3e-3 read -9.99999999999999e11, 0.3 of a standard deviation of
// 1e-3 off; the mean is written with every digit of the double, so that it
// reads back within 1e-6 of the model's own scale.  Ordinary means keep the
// digits they hold.
TEST(MomentTableTest, TrueDigitsMeansFarFromZeroReadAtTheModelsScale) {
    const double far = -1e12 + 11 * 0x1p-13; // -999,999,999,999.99866...
    Models ms;
    ms.Add(FamilyCode::Normal, {far, 1e-3})
        .Add(FamilyCode::Triangular, {-1e12, -1e12 + 4e-3, -1e12})
        .Add(FamilyCode::Logistic, {1e9 + 0x1p-23, 1e-8})
        .Add(FamilyCode::Normal, {2.0, 3.0});
    const double sd[] = {1e-3, 4e-3 / std::sqrt(18.0), 1e-8 * M_PI / std::sqrt(3.0), 3.0};
    const ReportTable t = BuildMomentTable(ms.Span(), DefaultReportTexts(50910_sid));
    for (int i = 0; i < 4; ++i) {
        const ReportCell& c = t.Cell(i + 3, 2);
        ASSERT_EQ(c.request, NumberRequest::RealParts) << i;
        const std::string text = t.Text(i + 3, 2) + (t.Text(i + 3, 3) == "e" ? "e" + t.Text(i + 3, 4) : "");
        double back = 0;
        ParseReal(text, back);
        EXPECT_LE(std::fabs(back - c.number), 1e-6 * sd[i]) << i << " " << text;
    }
    EXPECT_EQ(t.Text(6, 2), "2.00000");
}

TEST(PercentileTableTest, AgainstSciPy) {
    Models ms;
    ms.Add(FamilyCode::Normal, {2.0, 3.0})
        .Add(FamilyCode::Weibull, {0.5, 2.0, 1.5})
        .Add(FamilyCode::Lognormal, {0.0, std::log(4.0), 0.5});
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<double>> expected = {
        {-inf, -7.27069691850344, -5.727487910646703, -4.979043622122522, -3.879891953620163,
         -2.934560880854418, -1.844654696633801, -0.023469250588245227, 2.0, 4.023469250588246,
         5.8446546966338015, 6.934560880854416, 7.879891953620162, 8.979043622122521, 9.727487910646701,
         11.27069691850344, inf},
        {0.5, 0.5200066705582737, 0.5585781072982298, 0.5931430336940393, 0.6724437254961445,
         0.7761025331125684, 0.9461510512738343, 1.3715758634060475, 2.0664395375493028, 2.9865677697503425,
         3.987443027192823, 4.656221275069113, 5.274848956100407, 6.035970730045048, 6.578391116645906,
         7.7541738246789516, inf},
        {0.0, 0.8531483833205431, 1.1033816699078898, 1.2499710913158655, 1.5012714296527057,
         1.7574564197099696, 2.107534073184146, 2.854936171232632, 4.0, 5.604328447417417, 7.591810829338842,
         9.104066434057268, 10.657633046211592, 12.800296031771847, 14.50087529670098, 18.754064724035832,
         inf},
    };
    const ReportTexts texts = DefaultReportTexts(50900_sid);
    const ReportTable t = BuildPercentileTable(ms.Span(), 1, texts);
    EXPECT_EQ(t.Rows(), 19);
    EXPECT_EQ(t.Cols(), 10);
    EXPECT_EQ(t.Text(1, 1), "  Percent");
    const char* percents[] = {"0.0",  "0.1",  "0.5",  "1.0",  "2.5",  "5.0",  "10.0", "25.0", "50.0",
                              "75.0", "90.0", "95.0", "97.5", "99.0", "99.5", "99.9", "100.0"};
    for (int r = 3; r <= 19; ++r)
        EXPECT_EQ(t.Text(r, 1), std::string(percents[r - 3]) + "     ");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.Text(1, 3 * i + 2), "  " + ms.view[size_t(i)]->DisplayName());
        for (int r = 3; r <= 19; ++r) {
            const double want = expected[size_t(i)][size_t(r - 3)];
            const ReportCell& c = t.Cell(r, 3 * i + 2);
            if (std::isinf(want))
                EXPECT_EQ(c.text, want > 0 ? "infinity" : "-infinity") << i << " " << r;
            else
                EXPECT_TRUE(Near(c.number, want, 1e-7)) << i << " " << r << " " << c.number << " " << want;
        }
    }
    // The Weibull's 0 row is its location.
    EXPECT_EQ(t.Text(3, 5), "0.50000");
    // The value columns fit their texts (no wider than the digits need).
    EXPECT_EQ(t.ColWidth(2), 0);
    EXPECT_TRUE(t.ShowHints().fitUnsizedColumns);
    EXPECT_EQ(t.ColWidth(3), 1.25);
    EXPECT_EQ(t.Cell(3, 2).align, ReportAlign::Right);
    EXPECT_EQ(t.Cell(3, 3).align, ReportAlign::Center);

    const ReportTable p = BuildPercentileTable(ms.Span(), 0, texts);
    EXPECT_EQ(p.Text(1, 1), "  Proportion");
    EXPECT_EQ(p.Text(3, 1), "0.000     ");
    EXPECT_EQ(p.Text(4, 1), "0.001     ");
    EXPECT_EQ(p.Text(19, 1), "1.000     ");
}

// ---------------------------------------------------------------- charts

TEST(ModelCharts, DensityOfAWideScaleModelIsPlotted) {
    // Exponential with scale 1e9: its largest density is 1e-9 (SciPy), which
    // is a plot like any other.
    Models ms;
    ms.Add(FamilyCode::Exponential, {0.0, 1e9});
    PlotRange r;
    ASSERT_EQ(CommonPlotRange(ms.Span(), 0.0, 0.999, false, &r), PlotStatus::Ok);
    const double largest = LargestDensity(ms.Span(), r);
    EXPECT_NEAR(largest, 1e-9, 1e-18);
    ASSERT_TRUE(DensityPlottable(largest));
    const ChartData c = BuildDensityChart(ms.Span(), r, largest, DefaultChartTexts(41100_sid));
    ASSERT_EQ(c.SeriesCount(), 1);
    ASSERT_EQ(c.PointCount(), 1000);
    EXPECT_NEAR(c.Series(0).y[0], 1e-9, 1e-18);
    EXPECT_EQ(c.Series(0).x[0], r.low);
    EXPECT_EQ(c.Series(0).x[999], r.high);
    EXPECT_GE(c.Axis(kAxisY).max, 1e-9);
    EXPECT_EQ(c.Title(kTitleTop), "Density Function Plot");
    EXPECT_EQ(c.Title(kTitleLeft), "f(x)");
    EXPECT_EQ(c.Series(0).legend, "1 - Exponential");

    // An infinite density inside the range is not plotted.
    Models g;
    g.Add(FamilyCode::Gamma, {0.0, 1.0, 0.8});
    ASSERT_EQ(CommonPlotRange(g.Span(), 0.0, 0.999, false, &r), PlotStatus::Ok);
    EXPECT_FALSE(DensityPlottable(LargestDensity(g.Span(), r)));
    EXPECT_FALSE(DensityPlottable(0.0));
    EXPECT_FALSE(DensityPlottable(std::nan("")));
    EXPECT_TRUE(DensityPlottable(1e-300));
}

// A range typed far in a tail: the curve is the density as it is (the
// floor at 1e-99 the families had made its largest 0, the plot "not
// possible"), the value axis from 0 to the largest; a largest density
// among the subnormals is still not plotted (the axes span 1e-305 at
// least).  Against mpmath (tests/families/make_density_oracles.py): the normal
// density at 37 is 2.12e-298.
TEST(ModelCharts, TrueDigitsDensityFarInATailIsPlotted) {
    Models ms;
    ms.Add(FamilyCode::Normal, {0.0, 1.0});
    PlotRange r;
    r.low = 37.0;
    r.high = 38.0;
    r.points = 1000;
    const double largest = LargestDensity(ms.Span(), r);
    EXPECT_NEAR(largest / 2.1200065515246056e-298, 1.0, 1e-12);
    ASSERT_TRUE(DensityPlottable(largest));
    const ChartData c = BuildDensityChart(ms.Span(), r, largest, DefaultChartTexts(41100_sid));
    ASSERT_EQ(c.PointCount(), 1000);
    EXPECT_EQ(c.Series(0).y[0], largest);
    for (int k = 0; k < 1000; ++k) {
        EXPECT_GT(c.Series(0).y[size_t(k)], 0.0) << k;
        EXPECT_LE(c.Series(0).y[size_t(k)], largest) << k;
    }
    EXPECT_EQ(c.Axis(kAxisY).min, 0.0);
    EXPECT_GE(c.Axis(kAxisY).max, largest);
    EXPECT_LT(c.Axis(kAxisY).max, 2.0 * largest);
    EXPECT_GT(c.Axis(kAxisY).step, 0.0);

    r.low = 38.3;
    r.high = 38.6;
    const double subnormal = LargestDensity(ms.Span(), r);
    EXPECT_GT(subnormal, 0.0);
    EXPECT_LT(subnormal, 1e-305);
    EXPECT_FALSE(DensityPlottable(subnormal));
}

TEST(ModelCharts, PoissonMassAndSteps) {
    Models ms;
    ms.Add(FamilyCode::Poisson, {2.0});
    PlotRange r;
    ASSERT_EQ(CommonPlotRange(ms.Span(), 0.0, 0.99, true, &r), PlotStatus::Ok);
    const ChartData mass = BuildMassChart(ms.Span(), r, DefaultChartTexts(41190_sid));
    ASSERT_EQ(mass.PointCount(), 7); // bars 0 .. 6
    const double pmf[] = {
        0.13533528323661267, 0.2706705664732254,  0.2706705664732254,  0.18044704431548358,
        0.09022352215774178, 0.03608940886309672, 0.012029802954365567}; // SciPy poisson(2).pmf
    for (int j = 0; j < 7; ++j)
        EXPECT_NEAR(mass.Series(0).y[size_t(j)], pmf[j], 1e-12) << j;
    EXPECT_EQ(mass.PointLabels().at(0), "0");
    EXPECT_EQ(mass.Series(0).type, ChartType::Bars);
    EXPECT_EQ(mass.Title(kTitleLeft), "p(x)");

    const ChartData df = BuildFunctionChart(ms.Span(), r, false, true, DefaultChartTexts(41080_sid));
    ASSERT_EQ(df.PointCount(), 27); // steps at 0 .. 8
    EXPECT_EQ(df.Series(0).x.front(), 0.0);
    EXPECT_EQ(df.Series(0).x[3 * 8], 8.0);
    EXPECT_EQ(df.Series(0).x[3 * 8 + 1], 9.0);
    EXPECT_NEAR(df.Series(0).y[3 * 3], 0.857123460498547, 1e-12); // F(3)
    EXPECT_EQ(df.Series(0).y[3 * 3 + 2], kChartHidden);
    EXPECT_EQ(df.Axis(kAxisX).min, 0.0);
    EXPECT_EQ(df.Axis(kAxisY).max, 1.0);
    EXPECT_EQ(df.Axis(kAxisY).step, 0.2);
}

// The charts of a Poisson with mean 1e8 and a negative binomial with
// s = 1e7, p = 0.5 from 0.1% to 99.9% (about 62,000 and 28,000 values),
// which took minutes when every value summed its own tail: the range's ends,
// and the bars and steps at points across it, against Boost.Math 1.74
// (boost::math::pdf and cdf of poisson_distribution<>(1e8) and
// negative_binomial_distribution<>(1e7, 0.5), printed with %.17g; the ends
// are the first k with cdf(k) > 0.001 and the first with cdf(k) >= 0.999
// by a scan of cdf), made by
//     poisson_distribution<> d(1e8);  // negative_binomial_distribution<> d(1e7, 0.5)
//     for (double k : ks) printf("%.17g %.17g\n", pdf(d, k), cdf(d, k));
// The masses to 1e-12 relative, F to 1e-14 absolute.
TEST(ModelCharts, LargeMeansGiveTheBarsAndStepsTheColumnsShow) {
    struct Case {
        int code;
        std::initializer_list<double> values;
        double first, last;              // the bars' ends
        std::vector<double> k, pmf, cdf; // Boost.Math values at k
    };
    const Case cases[] = {
        {FamilyCode::Poisson,
         {1e8},
         99969099.0,
         100030904.0,
         {99969099.0, 99995000.0, 100000000.0, 100000017.0, 100020000.0, 100030904.0},
         {3.3673309174578076e-07, 3.5207339492879261e-05, 3.9894228006898079e-05, 3.9894166968779482e-05,
          5.3992766017120678e-06, 3.366481086895627e-07},
         {0.0010001340623716399, 0.3085595434644437, 0.50002659615199274, 0.50070479764153508,
          0.97724986814179571, 0.99900025317165253}},
        {FamilyCode::NegativeBinomial,
         {0.5, 1e7},
         9986184.0,
         10013824.0,
         {9986184.0, 9999000.0, 10000000.0, 10009000.0, 10013824.0},
         {7.532499289430165e-07, 8.7010112675776081e-05, 8.9206204692560983e-05, 1.177744923640854e-05,
          7.5249539051343199e-07},
         {0.0010001237381336606, 0.41161646998826945, 0.50008920620469255, 0.97790226246984424,
          0.9990002153407499}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Models ms;
        ms.Add(c.code, c.values);
        PlotRange r;
        ASSERT_EQ(CommonPlotRange(ms.Span(), 0.001, 0.999, true, &r), PlotStatus::Ok);
        ASSERT_EQ(r.low + 1.0, c.first);
        ASSERT_EQ(r.high - 1.0, c.last);
        // More values than twice the widest chart's columns: the bars and
        // steps those columns show, each at the model's value (bar i at
        // X = i); the first of the range is always among them.
        const ChartData mass = BuildMassChart(ms.Span(), r, DefaultChartTexts(41190_sid));
        ASSERT_LE(mass.PointCount(), 3 * kChartMostColumns + 64);
        const ChartData df = BuildFunctionChart(ms.Span(), r, false, true, DefaultChartTexts(41080_sid));
        ASSERT_LE(df.PointCount(), 6 * kChartMostColumns);
        int found = 0;
        for (size_t i = 0; i < c.k.size(); ++i) {
            const std::vector<double>& bx = mass.Series(0).x;
            const auto bar = std::find(bx.begin(), bx.end(), c.k[i] - c.first);
            if (bar != bx.end()) {
                ++found;
                EXPECT_NEAR(mass.Series(0).y[size_t(bar - bx.begin())], c.pmf[i], 1e-12 * c.pmf[i]) << c.k[i];
            }
            size_t step = 0;
            while (step < df.Series(0).x.size() && df.Series(0).x[step] != c.k[i])
                step += 3;
            if (step < df.Series(0).x.size()) {
                ++found;
                EXPECT_NEAR(df.Series(0).y[step], c.cdf[i], 1e-14) << c.k[i];
            }
        }
        EXPECT_GE(found, 3);
    }
    // The largest bar of the Poisson is the peak's, 1e8 (and 1e8 - 1, of the
    // same mass).
    Models poisson;
    poisson.Add(FamilyCode::Poisson, {1e8});
    PlotRange r;
    ASSERT_EQ(CommonPlotRange(poisson.Span(), 0.001, 0.999, true, &r), PlotStatus::Ok);
    const ChartData mass = BuildMassChart(poisson.Span(), r, DefaultChartTexts(41190_sid));
    EXPECT_NEAR(*std::max_element(mass.Series(0).y.begin(), mass.Series(0).y.end()), 3.9894228006898079e-05,
                1e-12 * 3.9894228006898079e-05);
}

TEST(ModelCharts, BinomialAndBernoulliBars) {
    Models b;
    b.Add(FamilyCode::Binomial, {0.3, 5.0});
    PlotRange r;
    ASSERT_EQ(CommonPlotRange(b.Span(), 0.0, 1.0, true, &r), PlotStatus::Ok);
    const ChartData mass = BuildMassChart(b.Span(), r, DefaultChartTexts(41190_sid));
    EXPECT_EQ(mass.PointCount(), 6);                                // 0 .. 5
    EXPECT_NEAR(mass.Series(0).y[5], 0.0024299999999999994, 1e-12); // SciPy binom(5, 0.3).pmf(5)
    const ChartData df = BuildFunctionChart(b.Span(), r, false, true, DefaultChartTexts(41080_sid));
    ASSERT_EQ(df.PointCount(), 24); // steps at 0 .. 7, the last two at 1
    EXPECT_EQ(df.Series(0).x[3 * 7], 7.0);
    EXPECT_EQ(df.Series(0).y[3 * 6], 1.0);
    EXPECT_EQ(df.Series(0).y[3 * 7], 1.0);

    Models bern;
    bern.Add(FamilyCode::Bernoulli, {0.2, 1.0});
    ASSERT_EQ(CommonPlotRange(bern.Span(), 0.0, 0.75, true, &r), PlotStatus::Ok);
    const ChartData one = BuildMassChart(bern.Span(), r, DefaultChartTexts(41190_sid));
    ASSERT_EQ(one.PointCount(), 1);
    EXPECT_NEAR(one.Series(0).y[0], 0.8, 1e-12);
}

TEST(ModelCharts, PercentageUnitScalesTheFunctionPlot) {
    Models ms;
    ms.Add(FamilyCode::Normal, {0.0, 1.0});
    PlotRange r;
    ASSERT_EQ(CommonPlotRange(ms.Span(), 0.001, 0.999, false, &r), PlotStatus::Ok);
    ChartTexts texts = DefaultChartTexts(41080_sid);
    ASSERT_GE(texts.unitValues.size(), 2u);
    texts.unitValues[1] = 1;
    const ChartData df = BuildFunctionChart(ms.Span(), r, false, false, texts);
    EXPECT_EQ(df.Title(kTitleLeft), "F(x) (Percentage)");
    EXPECT_EQ(df.Axis(kAxisY).max, 100.0);
    EXPECT_EQ(df.Axis(kAxisY).step, 20.0);
    EXPECT_NEAR(df.Series(0).y[999], 99.9, 1e-6);
    const ChartData sf = BuildFunctionChart(ms.Span(), r, true, false, DefaultChartTexts(41090_sid));
    EXPECT_EQ(sf.Title(kTitleLeft), "S(x)");
    EXPECT_NEAR(sf.Series(0).y[0], 0.999, 1e-9);
}

// ---------------------------------------------------------------- the options dialogs

// Which charts are built on the runner behind a progress window with
// Cancel: discrete ones of a million values and more.
TEST(ModelCharRules, LongChartsOnTheRunnerRoadTen) {
    struct Case {
        int points;
        bool discrete, onRunner;
    } cases[] = {
        {1000, false, false},  {2000000, false, false}, {999999, true, false},
        {1000000, true, true}, {5129980, true, true},   {kMaxDiscreteBars + 2, true, true},
        {0, true, false},
    };
    for (const Case& c : cases) {
        PlotRange r;
        r.points = c.points;
        EXPECT_EQ(ChartBuiltOnRunner(r, c.discrete), c.onRunner) << c.points << ' ' << c.discrete;
    }
}

TEST(ModelCharRules, ChoicesAndMembers) {
    struct Case {
        CharChoice choice;
        CharChoiceControls controls;
    } cases[] = {
        {CharChoice::DensityPlot, {false, false, true, true}},
        {CharChoice::FunctionPlot, {true, true, false, true}},
        {CharChoice::MomentTable, {false, false, false, true}},
        {CharChoice::PercentileTable, {false, false, false, true}},
        {CharChoice::ProbabilityForX, {false, false, false, false}},
        {CharChoice::PercentileForP, {false, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoiceControls(c.choice), c.controls) << int(c.choice);

    struct Member {
        int id, activity, help;
        bool advanced, discrete, percentiles;
    } members[] = {
        {209, 301, 3301, true, false, true},
        {464, 306, 3301, false, false, true},
        {481, 309, 3321, true, true, false},
        {482, 310, 3322, false, true, false},
    };
    ASSERT_EQ(ModelCharMembers().size(), 4u);
    for (const Member& m : members) {
        const ModelCharMember* f = FindModelCharMember(m.id);
        ASSERT_TRUE(f) << m.id;
        EXPECT_EQ(f->activity, m.activity);
        EXPECT_EQ(f->helpTopic, m.help);
        EXPECT_EQ(f->advanced, m.advanced);
        EXPECT_EQ(f->discrete, m.discrete);
        EXPECT_EQ(OffersChoice(*f, CharChoice::PercentileTable), m.percentiles);
        EXPECT_EQ(OffersChoice(*f, CharChoice::PercentileForP), m.percentiles);
        EXPECT_TRUE(OffersChoice(*f, CharChoice::MomentTable));
    }
    EXPECT_FALSE(FindModelCharMember(210));
    // The result windows by owner.
    EXPECT_EQ(ModelCharResult::FunctionPlot(309, true, true).templateId, 560);
    EXPECT_EQ(ModelCharResult::FunctionPlot(301, true, false).templateId, 399);
    EXPECT_EQ(ModelCharResult::FunctionPlot(306, false, false).helpTopic, 3302);
    EXPECT_EQ(ModelCharResult::MassPlot(310).ownerCode, 310);
}

// ---------------------------------------------------------------- percentiles a double cannot hold

// The calculator gives the true percentile however far out p lies, and says
// in words where a double cannot hold it: beyond the largest (or lowest)
// double, or so near a finite end that the value rounds to it.  Values from
// mpmath (tests/families/make_far_percentile_oracles.py): Gamma(0.01) at
// 0.005 is 4.465535018910398e-231; Pareto(1, 0.001) at 0.75 is 4^1000.
// A percentile's three cells read back within rel of the value: they carry
// the digits the model's quantile holds, the Pareto's 13, the gamma's what
// its search holds (GammaHeld), far out as well as beside the rows next to them.
::testing::AssertionResult ReadsNear(const std::string& text, double want, double rel = 1e-11) {
    const double read = std::strtod(text.c_str(), nullptr);
    if (std::fabs(read - want) <= rel * std::fabs(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" against " << want;
}
// Half a unit in the last digit the gamma's quantile holds.
double GammaHeld() {
    return 5.0 * std::pow(10.0, -FamilyHeldDigits(FamilyCode::Gamma).quantiles);
}

TEST(AdmittedModelsPercentileWords, CalculatorStatesTheOneRule) {
    const auto tiny = Make(FamilyCode::Gamma, {0.0, 1.0, 0.01});
    const CalcResult small = PercentileForP(*tiny, "5", "e", "-3");
    ASSERT_EQ(small.status, CalcStatus::Done);
    EXPECT_EQ(small.far, FarPercentile::None);
    EXPECT_TRUE(Near(small.value, 4.465535018910398e-231, 1e-11));
    std::string m, k, e;
    PercentileParts(*tiny, small.p, small.value, m, k, e);
    EXPECT_TRUE(ReadsNear(m + k + e, 4.465535018910398e-231, GammaHeld()));

    const auto heavy = Make(FamilyCode::Pareto, {1.0, 0.001});
    const CalcResult above = PercentileForP(*heavy, "7.5", "e", "-1");
    EXPECT_EQ(above.far, FarPercentile::AboveDoubles);
    PercentileParts(*heavy, above.p, above.value, m, k, e);
    EXPECT_EQ(m, kAboveDoublesCell);
    EXPECT_NE(std::string(FarPercentileMessage(above.far)).find("largest number a double holds"),
              std::string::npos);
    // 2^1000 = 1.0715e301 is held: a number, not "infinity".
    const CalcResult held = PercentileForP(*heavy, "5", "e", "-1");
    EXPECT_EQ(held.far, FarPercentile::None);
    PercentileParts(*heavy, held.p, held.value, m, k, e);
    EXPECT_TRUE(ReadsNear(m + k + e, 1.0715086071862673e301));

    const auto cauchy = Make(FamilyCode::Cauchy, {0.0, 1.0});
    EXPECT_EQ(PercentileForP(*cauchy, "1", "e", "-320").far, FarPercentile::BelowDoubles);

    // 5 + 2 w with w about 1e-86: the value rounds to the location.
    const auto shifted = Make(FamilyCode::Gamma, {5.0, 2.0, 3.5});
    const CalcResult end = PercentileForP(*shifted, "1", "e", "-300");
    EXPECT_EQ(end.value, 5.0);
    EXPECT_EQ(end.far, FarPercentile::AtEnd);
    EXPECT_NE(FarPercentileMessage(end.far), nullptr);
    // The ends at p = 0 and 1 are no far percentiles.
    EXPECT_EQ(PercentileForP(*shifted, "0", "", "").far, FarPercentile::None);
    EXPECT_EQ(PercentileForP(*heavy, "1", "", "").far, FarPercentile::None);
}

// The percentile table of the small shape rose from 0.5 % to 10 % only in
// its true values; shown as the general form shows numbers it read 0 below
// 1e-99.  Every row now rises, and a percentile beyond the doubles reads in
// words.
TEST(AdmittedModelsPercentileWords, TableRisesAndSaysWhatADoubleCannotHold) {
    const auto tiny = Make(FamilyCode::Gamma, {0.0, 1.0, 0.01});
    const auto heavy = Make(FamilyCode::Pareto, {1.0, 0.001});
    const uCModel* models[] = {tiny.get(), heavy.get()};
    const ReportTable t = BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid));
    // 0.1 %, 0.5 %, 1 %, 2.5 %, 5 %, 10 % (mpmath, to six digits).
    const double small[] = {5.66074e-301, 4.46554e-231, 5.66074e-201,
                            3.52269e-161, 4.46554e-131, 5.66074e-101};
    for (int r = 4; r <= 9; ++r)
        EXPECT_TRUE(ReadsNear(t.Text(r, 2) + t.Text(r, 3) + t.Text(r, 4), small[r - 4], 1e-5)) << r;
    // The Pareto's 50 % is 2^1000, its 75 % 4^1000 beyond the doubles.
    EXPECT_TRUE(ReadsNear(t.Text(11, 5) + t.Text(11, 6) + t.Text(11, 7), 1.0715086071862673e301));
    for (int r = 12; r <= 18; ++r)
        EXPECT_EQ(t.Text(r, 5), kAboveDoublesCell) << r;
    EXPECT_EQ(t.Text(19, 5), "infinity");
}

// A copy of that table writes each model's percentiles in one column, each
// whole in the form shown ("4.46...e-231", as read back against mpmath),
// whether the general form shows it or the table writes it in more digits;
// the marker and exponent columns go.
TEST(AdmittedModelsPercentileWords, CopyWritesOneNumberFormPerColumnShownDigits) {
    const auto tiny = Make(FamilyCode::Gamma, {0.0, 1.0, 0.01});
    const auto heavy = Make(FamilyCode::Pareto, {1.0, 0.001});
    const uCModel* models[] = {tiny.get(), heavy.get()};
    const ReportTable t = BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid));
    std::vector<std::vector<std::string>> lines;
    std::string line;
    std::istringstream in(TableCopyText(t, {1, 1, t.Rows(), t.Cols()}));
    while (std::getline(in, line)) {
        std::vector<std::string> fields(1);
        for (char ch : line)
            if (ch == '\t')
                fields.emplace_back();
            else
                fields.back() += ch;
        lines.push_back(fields);
    }
    ASSERT_EQ(lines.size(), size_t(t.Rows()));
    for (size_t r = 0; r < lines.size(); ++r)
        EXPECT_EQ(lines[r].size(), 3u) << "row " << r + 1;
    // 0.5 % of the small shape (mpmath 4.465535018910398e-231), 10 % (5.66074e-101)
    // and the Pareto's 50 % (2^1000).
    EXPECT_TRUE(ReadsNear(lines[4][1], 4.465535018910398e-231, GammaHeld()));
    EXPECT_TRUE(ReadsNear(lines[8][1], 5.66074e-101, 1e-5));
    EXPECT_TRUE(ReadsNear(lines[10][2], 1.0715086071862673e301));
    EXPECT_EQ(lines[11][2], kAboveDoublesCell);
}

// The characteristics dialog's default range for bounded counts, "0%" to
// "100%", over the largest models: the distribution and survivor charts
// cost their pixel columns (they summed every mass between two columns,
// over a minute a chart; the guard ends the run then), the hypergeometric
// range ends at min(n, K) = 10, not at n = 10^9, and every step kept shows
// the model's own F (S) at its whole number.
TEST(ModelChartsAdmittedModels, WholeRangeChartsOfLargeCountsCostTheirColumns) {
    HangGuard guard(120, "the whole-range charts of large discrete models");
    struct Case {
        int code;
        std::initializer_list<double> values;
        double high; // the range's upper end (NaN: not the support's end + 1)
    };
    // The binomial ranges hold their mass (1e-12 in each tail): some
    // 330,000 and 140,000 values (the second fitted to counts of mean 10^9
    // and standard deviation 10^4), far from the support's end; the
    // hypergeometric's mass reaches its end (P(X = 10) = 5.6e-4).
    const Case cases[] = {{FamilyCode::Binomial, {0.5, 2147483646.0}, NAN},
                          {FamilyCode::Binomial, {0.9, 1111111111.0}, NAN},
                          {FamilyCode::Hypergeometric, {2147483646.0, 10.0, 1e9}, 11.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        Models ms;
        ms.Add(c.code, c.values);
        PlotRange r;
        ASSERT_EQ(CommonPlotRange(ms.Span(), 0.0, 1.0, true, &r), PlotStatus::Ok);
        if (!std::isnan(c.high)) {
            EXPECT_EQ(r.high, c.high);
        }
        EXPECT_GT(r.high - r.low, c.code == FamilyCode::Hypergeometric ? 10.0 : 1e5);
        const ChartData mass = BuildMassChart(ms.Span(), r, DefaultChartTexts(41190_sid));
        EXPECT_LE(mass.PointCount(), 3 * kChartMostColumns);
        for (const bool survival : {false, true}) {
            const ChartData df =
                BuildFunctionChart(ms.Span(), r, survival, true, DefaultChartTexts(41080_sid));
            EXPECT_LE(df.PointCount(), 6 * kChartMostColumns);
            const ChartSeries& s = df.Series(0);
            for (size_t j = 0; j < s.y.size(); j += 3 * 97) {
                const double want =
                    survival ? ms.view[0]->Survival(s.x[j]) : ms.view[0]->Distribution(s.x[j]);
                EXPECT_NEAR(s.y[j], want, 1.2e-14) << s.x[j];
            }
        }
    }
}

// A random walk and an inverse Gaussian with phi near 1e-155 (fitted to
// values spread over 1e-80..1e80): their percentile tables read the true
// values, no "nan" (the random walk read NaN at every probability, the
// inverse Gaussian the same wrong value at each).  Medians from mpmath at
// 400 digits (tests/families/make_small_shape_oracles.py).
TEST(FarRoads, SmallShapePercentileTablesReadTrueValues) {
    const auto walk = Make(FamilyCode::RandomWalk, {0.0, 4.6e77, 2.9e-78});
    const auto ig = Make(FamilyCode::InverseGaussian, {0.0, 4.6e77, 2.9e-78});
    const uCModel* models[] = {walk.get(), ig.get()};
    const ReportTable t = BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid));
    for (int r = 4; r <= 20; ++r)
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(t.Text(r, c).find("nan"), std::string::npos) << r << ", " << c << ": " << t.Text(r, c);
    EXPECT_TRUE(ReadsNear(t.Text(11, 2) + t.Text(11, 3) + t.Text(11, 4), 1.5687462866192163e77, 1e-5));
    EXPECT_TRUE(ReadsNear(t.Text(11, 5) + t.Text(11, 6) + t.Text(11, 7), 6.374517081121424e-78, 1e-5));
}

// "0%" to "100%" charts hold the model's mass: they start and end where the
// tail probability reaches 1e-12, not where the masses underflow or at the
// support's end (a binomial of 2,147,483,645 trials ran 1.07e9 ... 2.15e9,
// a hypergeometric of 6,000,000 draws 2,952,932 ... 6,000,000, each peak in
// the first pixel columns).  The ends are checked against Boost.Math's F and
// S; the mass and distribution charts take the one range, and the peak lies
// inside its middle half.  Models whose support ends lie near their mass
// keep them (a binomial of 5 trials: 0 ... 5).
TEST(RoadTenWholeRange, ChartsHoldTheMassAtBothEnds) {
    HangGuard guard(120, "the whole-range charts of large discrete models");
    constexpr double tail = 1e-12;
    const auto check = [&](const Models& ms, const auto& cdf, const auto& sf, double peak) {
        PlotRange r;
        ASSERT_EQ(CommonPlotRange(ms.Span(), 0.0, 1.0, true, &r), PlotStatus::Ok);
        const double first = r.low + 1.0, last = r.high - 1.0; // the first and the last bar
        EXPECT_LE(cdf(first - 1.0), tail) << first;
        EXPECT_GT(cdf(first), tail) << first;
        EXPECT_GT(sf(last - 1.0), tail) << last; // P(X >= last) > tail
        EXPECT_LE(sf(last), tail) << last;       // P(X > last) <= tail
        EXPECT_GT(peak, first + 0.25 * (last - first));
        EXPECT_LT(peak, last - 0.25 * (last - first));
        const ChartData mass = BuildMassChart(ms.Span(), r, DefaultChartTexts(41190_sid));
        const ChartData df = BuildFunctionChart(ms.Span(), r, false, true, DefaultChartTexts(41080_sid));
        // The mass chart's bars stand at X = 0 ... from the first; the steps
        // at their values, the last from two values past the last bar.
        EXPECT_EQ(df.Series(0).x.front(), first);
        EXPECT_EQ(mass.XOf(0, 0), 0.0);
        EXPECT_LE(df.Series(0).x.back(), last + 3.0);
    };
    {
        Models ms;
        ms.Add(FamilyCode::Binomial, {0.5, 2147483645.0});
        const boost::math::binomial_distribution<double> b(2147483645.0, 0.5);
        check(
            ms, [&](double k) { return boost::math::cdf(b, k); },
            [&](double k) { return boost::math::cdf(boost::math::complement(b, k)); }, 1073741822.0);
    }
    {
        Models ms;
        ms.Add(FamilyCode::Hypergeometric, {2147483646.0, 1073741823.0, 6000000.0});
        const boost::math::hypergeometric_distribution<double> h(1073741823u, 6000000u, 2147483646u);
        check(
            ms, [&](double k) { return boost::math::cdf(h, unsigned(k)); },
            [&](double k) { return boost::math::cdf(boost::math::complement(h, unsigned(k))); }, 3000000.0);
    }
    Models small;
    small.Add(FamilyCode::Binomial, {0.3, 5.0});
    PlotRange r;
    ASSERT_EQ(CommonPlotRange(small.Span(), 0.0, 1.0, true, &r), PlotStatus::Ok);
    EXPECT_EQ(r.low, -1.0);
    EXPECT_EQ(r.high, 6.0);
}

// A far percentile is written with the digits its family's quantile holds,
// as the rows beside it are (it was written with every digit of the double,
// 17 where the family holds 13: "9.999999999998516e199" for the Pareto's
// 9.999999999999016e199); a percentile from a quantile search with the
// digits the search and its Halley steps hold (13, a trailing zero
// dropped).  mpmath:
//   -1/tan(pi * 1e-200) = -3.1830988618379067154e199, 1e-305: ...e304
//   Pareto(1, 0.01) at 0.99: (1 - 0.99)^-100 = 9.9999999999990159572e199
//   Gamma(shape 0.8): gammaincinv at 0.95 = 2.5951436134799151, at 0.995 = 4.7977689947415441
TEST(Calculators, ShownDigitsOfFarAndSearchedPercentiles) {
    const auto cauchy = Make(FamilyCode::Cauchy, {0.0, 1.0});
    const auto pareto = Make(FamilyCode::Pareto, {1.0, 0.01});
    struct Case {
        const uCModel* model;
        double p;
        const char* text;
    };
    for (const Case& c : {Case{cauchy.get(), 1e-200, "-3.18309886183791e199"},
                          Case{cauchy.get(), 1e-305, "-3.18309886183791e304"},
                          Case{pareto.get(), 0.99, "9.999999999999e199"}}) {
        std::string m, k, e;
        PercentileParts(*c.model, c.p, c.model->Quantile(c.p), m, k, e);
        EXPECT_EQ(m + k + e, c.text) << c.p;
    }
    const auto gamma = Make(FamilyCode::Gamma, {0.0, 1.0, 0.8});
    const uCModel* models[] = {gamma.get()};
    const ReportTable t = BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid));
    ASSERT_EQ(t.Text(14, 1), "95.0     ");
    ASSERT_EQ(t.Text(17, 1), "99.5     ");
    EXPECT_EQ(t.Text(14, 2), "2.59514361348");
    EXPECT_EQ(t.Text(17, 2), "4.797768994742");
}

// The moment table writes a mean and a variance with the digits the family's
// moments hold (no run of 9s from rounding, no digit past the stated
// accuracy) and the skewness and kurtosis as a statistician's table does;
// the percentile table and the calculator write a closed-form quantile with
// the digits it holds.  Texts from mpmath (make_shown_digits_oracles.py
// beside this file).
TEST(MomentTableTest, ShownDigitsOfMomentsAndClosedFormPercentiles) {
    Models ms;
    ms.Add(FamilyCode::Normal, {0.1, 0.7})
        .Add(FamilyCode::Weibull, {0.5, 2.0, 1.5})
        .Add(FamilyCode::Lognormal, {0.0, std::log(4.0), 0.5});
    const ReportTable t = BuildMomentTable(ms.Span(), DefaultReportTexts(50910_sid));
    struct Case {
        int row, col;
        const char* text;
        NumberKind kind;
    };
    const Case cases[] = {
        {3, 5, "0.49000", ComputedTo(15)},       // 0.7 * 0.7 = 0.48999999999999994
        {4, 2, "2.3054905859", ComputedTo(11)},  // mean within 1e-11
        {4, 5, "1.5027611393", ComputedTo(11)},  //
        {5, 2, "4.53259381227", ComputedTo(12)}, // within 1e-12
        {5, 5, "5.8351336642", ComputedTo(12)},  //
        {5, 8, "1.75019", kStatisticValue},      // skewness
        {5, 11, "5.89845", kStatisticValue},     // excess kurtosis
        {3, 8, "0.00000", kStatisticValue},      //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.Text(c.row, c.col), c.text) << c.row << " " << c.col;
        EXPECT_EQ(t.Cell(c.row, c.col).kind, c.kind) << c.row << " " << c.col;
    }
    // A copy writes what the table shows.
    EXPECT_EQ(TableCopyText(t, {3, 5, 3, 7}), "0.49000");

    Models pm;
    pm.Add(FamilyCode::Normal, {2.0, 3.0})
        .Add(FamilyCode::Weibull, {0.5, 2.0, 1.5})
        .Add(FamilyCode::Exponential, {1.0, 2.0});
    const ReportTable p = BuildPercentileTable(pm.Span(), 1, DefaultReportTexts(50900_sid));
    ASSERT_EQ(p.Text(4, 1), "0.1     ");
    ASSERT_EQ(p.Text(12, 1), "75.0     ");
    // AS 241's 15 digits of z, 2 + 3 z = -7.27 lies closer to 0 than 3 z
    // (-9.27): 14 of x; the Weibull's 13 of 0.02 above its location 0.5: 14.
    EXPECT_EQ(p.Text(4, 2), "-7.2706969185034");
    EXPECT_EQ(p.Text(4, 5), "0.52000667055827");
    EXPECT_EQ(p.Text(12, 8), "3.77258872223978"); // within 4.4e-16: 15 digits

    // The calculator's result row: Normal(0, 1) at 1e-9 is -5.9978070150076868716.
    const auto normal = Make(FamilyCode::Normal, {0.0, 1.0});
    const CalcResult r = PercentileForP(*normal, "1.00000", "e", "-9");
    ASSERT_EQ(r.status, CalcStatus::Done);
    std::string m, k, e;
    PercentileParts(*normal, r.p, r.value, m, k, e);
    EXPECT_EQ(m, "-5.99780701500769");
    EXPECT_EQ(k, " ");
}

// ---------------------------------------------------------------- digits held on the model's scale

namespace {

// The number three cells read as, and how many significant digits their
// mantissa shows.
struct ReadCells {
    double value = 0.0;
    int digits = 0;
};
ReadCells ReadParts(const std::string& m, const std::string& k, const std::string& e) {
    ReadCells r;
    std::string text;
    for (char ch : m + (k == "e" ? "e" + e : ""))
        if (ch != ',') text += ch;
    r.value = std::strtod(text.c_str(), nullptr);
    bool leading = true;
    for (char ch : m) {
        if (ch < '0' || ch > '9') continue;
        if (leading && ch == '0') continue;
        leading = false;
        ++r.digits;
    }
    return r;
}

// Within one unit of the digits expected, and with no more of them (fewer
// where the last ones are zeros, which the text drops).
::testing::AssertionResult ShowsHeld(const ReadCells& r, double want, int digits) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(want))) - digits + 1);
    if (r.digits <= digits && std::fabs(r.value - want) <= unit) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << r.value << " with " << r.digits << " digits against " << want << " with " << digits;
}

} // namespace

// A Gamma(E) fitted to 1e9 + N(0, 300) holds its search's digits of the
// standardized value (x - location)/scale, which puts five to seven more
// of x in place: its percentiles are written with them (the 99.9 % read
// "1.000002 e 9" for 1,000,001,637.64, the 0 % row, its location, was
// rounded above the smallest observation to "9.9999929 e 8"), in the table
// and in the calculator alike; a Weibull's mean 893 above its location of
// 999,999,000 holds every digit of a double (it read "9.9999989298 e 8").
// mpmath: make_true_digits_oracles.py beside this file.
TEST(PercentileTableTest, TrueDigitsHeldOnTheModelsOwnScale) {
    const auto gamma = Make(FamilyCode::Gamma, {999999285.60477, 177.58, 4.10317});
    const uCModel* models[] = {gamma.get()};
    const ReportTable t = BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid));
    const int held = FamilyHeldDigits(FamilyCode::Gamma).quantiles;
    struct Row {
        int row;
        double p, want;
        int more; // floor(log10(x/(x - location)))
    };
    const Row rows[] = {{4, 0.001, 999999366.85893059757, 7},
                        {10, 0.25, 999999750.91734718317, 6},
                        {11, 0.5, 999999955.98417718327, 6},
                        {18, 0.999, 1000001637.6432613495, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.p);
        const int digits = std::min(held + r.more, kDoubleDigits);
        EXPECT_TRUE(
            ShowsHeld(ReadParts(t.Text(r.row, 2), t.Text(r.row, 3), t.Text(r.row, 4)), r.want, digits));
        std::string m, k, e;
        PercentileParts(*gamma, r.p, gamma->Quantile(r.p), m, k, e);
        EXPECT_TRUE(ShowsHeld(ReadParts(m, k, e), r.want, digits));
    }
    // The 0 % row is the location itself.
    EXPECT_EQ(t.Text(3, 2) + t.Text(3, 3) + t.Text(3, 4), "9.9999928560477e8");

    const auto weibull = Make(FamilyCode::Weibull, {999999000.0, 1000.0, 3.0});
    const uCModel* both[] = {weibull.get(), gamma.get()};
    const ReportTable moments = BuildMomentTable(both, DefaultReportTexts(50910_sid));
    EXPECT_TRUE(ShowsHeld(ReadParts(moments.Text(3, 2), moments.Text(3, 3), moments.Text(3, 4)),
                          999999892.97951156925, kDoubleDigits));
    EXPECT_TRUE(ShowsHeld(ReadParts(moments.Text(4, 2), moments.Text(4, 3), moments.Text(4, 4)),
                          1000000014.2456985451, kDoubleDigits));
}

// Percentiles beyond 1.1e99 or below 1e-99 are written with the digits
// their family holds, as the rows beside them: the Pareto(1, 0.01) at 99 %
// read "9.999999999998516 e 199" for 9.9999999999990159572e199, the
// Weibull(0, 1e30, 0.001) at 50 % "6.6905380531303 e -130" for
// ...303853e-130 and at 75 % "7.1689691106358775 e 171" for ...06363563e171
// (13 digits each; mpmath, make_true_digits_oracles.py).
TEST(PercentileTableTest, TrueDigitsFarValuesBesideTheirRows) {
    const auto pareto = Make(FamilyCode::Pareto, {1.0, 0.01});
    const auto weibull = Make(FamilyCode::Weibull, {0.0, 1e30, 0.001});
    const uCModel* models[] = {pareto.get(), weibull.get()};
    const ReportTable t = BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid));
    const auto cells = [&](int row, int col) {
        return t.Text(row, col) + t.Text(row, col + 1) + t.Text(row, col + 2);
    };
    EXPECT_EQ(cells(16, 2), "9.999999999999e199");
    EXPECT_EQ(cells(11, 5), "6.69053805313e-130");
    EXPECT_EQ(cells(12, 5), "7.168969110636e171");
    // A row beside them of ordinary size has as many.
    std::string m, k, e;
    PercentileParts(*weibull, 0.5, weibull->Quantile(0.5), m, k, e);
    EXPECT_EQ(m + k + e, "6.69053805313e-130");
}
