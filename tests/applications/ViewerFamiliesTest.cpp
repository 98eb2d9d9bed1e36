// The distribution viewer's families, parameter boxes and plot, without the
// dialog: the forty list rows written out as the reference table gives them,
// the scroll-step rule, the dependent bounds, the conversions to the
// families' own parameters (against SciPy, make_viewer_oracles.py), and a
// plot of every family at its start values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "applications/ViewerFamilies.h"
#include "applications/ViewerPlot.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "platform/NumberText.h"

using namespace kv;

namespace {

std::string Num(double v) {
    if (std::fabs(v) >= kViewerNoBound) return "none";
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

// "Scale real 1 [0.001, 100]", "Location real 0 none", "Trial integer 5 [1, 2147483646]".
std::string Describe(const ViewerParams& p, int k) {
    const size_t i = size_t(k);
    const ViewerParam& q = p.Family().params[i];
    std::string s =
        ParameterName(q.nameId) + (p.Integer(k) ? " integer " : " real ") + Num(p.values[i]) + " ";
    if (p.lower[i] <= -kViewerNoBound && p.upper[i] >= kViewerNoBound && p.lowerStrict[i] && p.upperStrict[i])
        return s + "none";
    return s + (p.lowerStrict[i] ? "(" : "[") + Num(p.lower[i]) + ", " + Num(p.upper[i]) +
           (p.upperStrict[i] ? ")" : "]");
}

struct Row {
    const char* name;
    int code;
    std::vector<std::string> params;
};

// The reference table, dependent bounds written with the start values of
// the parameters they follow.
const std::vector<Row> kRows = {
    {"Bernoulli", 106, {"Probability real 0.5 [0.001, 0.999]"}},
    {"Beta",
     201,
     {"Lower-Endpoint real 0 [-10, 1)", "Upper-Endpoint real 1 (0, 10]", "Shape #1 real 1.5 [0.2, 5]",
      "Shape #2 real 3 [0.2, 5]"}},
    {"Binomial", 101, {"Probability real 0.5 (0, 1)", "Trial integer 5 [1, 2147483646]"}},
    {"Cauchy", 410, {"Location real 0 none", "Scale real 1 [0.001, 100]"}},
    {"Chi-Square", 316, {"Location real 0 none", "Degrees of Freedom integer 3 [1, 2000]"}},
    {"Discrete Uniform", 105, {"Lower-Endpoint integer 0 [-100, 10)", "Upper-Endpoint integer 10 (0, 100]"}},
    {"Erlang", 301, {"Location real 0 none", "Scale real 1 [0.001, 100]", "Shape integer 2 [1, 1000]"}},
    {"Error", 409, {"Precision real 1 [0.001, 100]"}},
    {"Exponential", 302, {"Location real 0 none", "Scale real 1 [0.001, 100]"}},
    {"Exponential Power", 407, {"Location real 0 none", "Scale real 1 [0.01, 10]", "Shape real 2 [0.01, 5]"}},
    {"Extreme Value Type A", 401, {"Location real 0 none", "Scale real 1 [0.001, 100]"}},
    {"Extreme Value Type B", 402, {"Location real 0 none", "Scale real 1 [0.001, 100]"}},
    {"F", 317, {"Degrees of Freedom #1 integer 2 [1, 10]", "Degrees of Freedom #2 integer 4 [1, 10]"}},
    {"Gamma", 303, {"Location real 0 none", "Scale real 1 [0.1, 100]", "Shape real 2 [0.5, 100]"}},
    {"Geometric", 102, {"Probability real 0.5 [0.1, 0.99]"}},
    {"Hypergeometric",
     108,
     {"Population-Size integer 10 [5, 2147483646]", "Success integer 5 [1, 10]",
      "Sample-Size integer 3 [1, 10]"}},
    {"Inverse Gaussian",
     304,
     {"Location real 0 none", "Scale real 1 [0.001, 100]", "Shape real 4 [0.1, 100]"}},
    {"Inverted Weibull", 305, {"Location real 0 none", "Scale real 1 [0.01, 10]", "Shape real 2 [0.5, 100]"}},
    {"Johnson SB",
     202,
     {"Lower-Endpoint real 0 [-10, 1)", "Upper-Endpoint real 1 (0, 10]", "Shape #1 real 2 [-3, 3]",
      "Shape #2 real 2 [0.1, 3]"}},
    {"Johnson SU",
     403,
     {"Location real 0 none", "Scale real 1 [0.001, 100]", "Shape #1 real -2 [-5, 5]",
      "Shape #2 real 2 [0.5, 10]"}},
    {"Laplace", 404, {"Location real 0 none", "Scale real 1 [0.001, 100]"}},
    {"Log-Laplace", 307, {"Location real 0 none", "Scale real 1 [0.1, 10]", "Shape real 2 [0.5, 100]"}},
    {"Log-Logistic", 308, {"Location real 0 none", "Scale real 1 [0.1, 10]", "Shape real 3 [0.5, 100]"}},
    {"Logarithmic Series", 107, {"Shape real 0.5 [0.01, 0.95]"}},
    {"Logistic", 405, {"Location real 0 none", "Scale real 1 [0.001, 100]"}},
    {"Lognormal", 306, {"Location real 0 none", "Scale real 1 (0, none)", "Shape real 0.8 [0.1, 5]"}},
    {"Negative Binomial", 103, {"Probability real 0.5 [0.1, 0.99]", "Success integer 5 [1, 10]"}},
    {"Normal", 406, {"Location real 0 none", "Scale real 1 [0.001, 100]"}},
    {"Pareto", 309, {"Location real 1 (0, none)", "Scale real 2 [0.5, 100]"}},
    {"Pearson Type V", 310, {"Location real 0 none", "Scale real 1 [0.01, 10]", "Shape real 2 [0.5, 100]"}},
    {"Pearson Type VI",
     311,
     {"Location real 0 none", "Scale real 1 [0.1, 100]", "Shape #1 real 3 [0.5, 10]",
      "Shape #2 real 4 [0.5, 10]"}},
    {"Poisson", 104, {"Lambda real 0.5 [0.01, 100]"}},
    {"Power Function",
     203,
     {"Lower-Endpoint real 0 [-500, 1)", "Upper-Endpoint real 1 (0, 500]", "Shape real 2 [0.5, 100]"}},
    {"Random Walk", 312, {"Location real 0 none", "Scale real 1 [0.001, 100]", "Shape real 3 [0.1, 100]"}},
    {"Rayleigh", 313, {"Location real 0 none", "Scale real 1 [0.001, 100]"}},
    {"Student's t", 408, {"Degrees of Freedom integer 3 [1, 100]"}},
    {"Triangular",
     205,
     {"Lower-Endpoint real 0 [-500, 2]", "Upper-Endpoint real 5 [2, 500]",
      "Mode (Most Likely) real 2 [0, 5]"}},
    {"Uniform", 204, {"Lower-Endpoint real 0 [-500, 10)", "Upper-Endpoint real 10 (0, 500]"}},
    {"Wald", 314, {"Location real 0 none", "Shape real 2 [0.1, 100]"}},
    {"Weibull", 315, {"Location real 0 none", "Scale real 1 [0.1, 100]", "Shape real 2 [0.5, 100]"}},
};

std::vector<double> Steps(ViewerParams& p, int k, bool up, int times) {
    std::vector<double> seen;
    for (int i = 0; i < times; ++i) {
        StepParameter(p, k, up);
        seen.push_back(p.values[size_t(k)]);
    }
    return seen;
}

} // namespace

TEST(ViewerFamilies, EveryRowAsTheReferenceTableGivesIt) {
    ASSERT_EQ(ViewerFamilies().size(), kRows.size());
    for (size_t pos = 0; pos < kRows.size(); ++pos) {
        SCOPED_TRACE(kRows[pos].name);
        const ViewerParams p = StartParams(int(pos));
        EXPECT_STREQ(p.Family().name, kRows[pos].name);
        EXPECT_EQ(p.Family().code, kRows[pos].code);
        ASSERT_EQ(p.count, int(kRows[pos].params.size()));
        for (int k = 0; k < p.count; ++k)
            EXPECT_EQ(Describe(p, k), kRows[pos].params[size_t(k)]);
        EXPECT_EQ(ViewerPosition(kRows[pos].code), int(pos));
    }
    EXPECT_EQ(ViewerPosition(FamilyCode::Hyperexponential), -1);
}

TEST(ViewerFamilies, CaptionsAreBareOnlyForFAndChiSquare) {
    EXPECT_EQ(ViewerCaption(StartParams(ViewerPosition(FamilyCode::Poisson)), 0), "Lambda Parameter");
    EXPECT_EQ(ViewerCaption(StartParams(ViewerPosition(FamilyCode::F)), 0), "Degrees of Freedom #1");
    EXPECT_EQ(ViewerCaption(StartParams(ViewerPosition(FamilyCode::ChiSquare)), 0), "Location");
    EXPECT_EQ(ViewerCaption(StartParams(ViewerPosition(FamilyCode::StudentT)), 0),
              "Degrees of Freedom Parameter");
    EXPECT_EQ(ViewerCaption(StartParams(ViewerPosition(FamilyCode::Poisson)), 1), "");
}

TEST(ViewerFamilies, OpeningExponentialScaleIsOnlyKeptAboveZero) {
    ViewerParams open = OpeningParams();
    open.values[1] = 100.0;
    StepParameter(open, 1, true);
    EXPECT_DOUBLE_EQ(open.values[1], 100.1);
    EXPECT_TRUE(AcceptsValue(open, 1, 1e-9));
    ViewerParams chosen = StartParams(kViewerStartPosition);
    chosen.values[1] = 100.0;
    EXPECT_FALSE(StepParameter(chosen, 1, true));
    EXPECT_FALSE(AcceptsValue(chosen, 1, 1e-9));
}

TEST(ViewerFamilies, StepsStopInsideTheirBounds) {
    // Poisson: down from 0.5 to 0.1, then 0.0 would be below 0.01; typing 0.01 is fine.
    ViewerParams poisson = StartParams(ViewerPosition(FamilyCode::Poisson));
    EXPECT_EQ(Steps(poisson, 0, false, 5), (std::vector<double>{0.4, 0.3, 0.2, 0.1, 0.1}));
    EXPECT_TRUE(AcceptsValue(poisson, 0, 0.01));
    EXPECT_FALSE(AcceptsValue(poisson, 0, 0.0099));
    // F: the first degrees of freedom up to 10.
    ViewerParams f = StartParams(ViewerPosition(FamilyCode::F));
    EXPECT_EQ(Steps(f, 0, true, 9).back(), 10.0);
    // Chi-Square: degrees of freedom from 1 to 2000.
    ViewerParams chi = StartParams(ViewerPosition(FamilyCode::ChiSquare));
    EXPECT_EQ(Steps(chi, 1, false, 3), (std::vector<double>{2, 1, 1}));
    chi.values[1] = 1999;
    EXPECT_EQ(Steps(chi, 1, true, 2), (std::vector<double>{2000, 2000}));
    // Lognormal scale: down to 0.1 and no further (0 is a strict bound).
    ViewerParams logn = StartParams(ViewerPosition(FamilyCode::Lognormal));
    const std::vector<double> scale = Steps(logn, 1, false, 11);
    EXPECT_EQ(scale.front(), 0.9);
    EXPECT_EQ(scale[8], 0.1);
    EXPECT_EQ(scale.back(), 0.1);
    // Beta: lower end up to 0.9, upper end down to 0.1 (the other end is strict).
    ViewerParams beta = StartParams(ViewerPosition(FamilyCode::Beta));
    EXPECT_EQ(Steps(beta, 0, true, 10).back(), 0.9);
    beta = StartParams(ViewerPosition(FamilyCode::Beta));
    EXPECT_EQ(Steps(beta, 1, false, 10).back(), 0.1);
    // Discrete Uniform 0, 10: lower end up to 9, upper end down to 1.
    ViewerParams du = StartParams(ViewerPosition(FamilyCode::DiscreteUniform));
    EXPECT_EQ(Steps(du, 0, true, 12).back(), 9.0);
    du = StartParams(ViewerPosition(FamilyCode::DiscreteUniform));
    EXPECT_EQ(Steps(du, 1, false, 12).back(), 1.0);
}

TEST(ViewerFamilies, TriangularEndsFollowTheMode) {
    ViewerParams t = StartParams(ViewerPosition(FamilyCode::Triangular)); // 0, 5, 2
    EXPECT_EQ(Steps(t, 2, true, 31).back(), 5.0);
    EXPECT_FALSE(StepParameter(t, 1, false)); // the upper end cannot pass the mode
    EXPECT_EQ(t.values[1], 5.0);
    EXPECT_TRUE(t.upperStrict[0]); // mode at the upper end: the lower end stays below
    EXPECT_EQ(Steps(t, 0, true, 60).back(), 4.9);
    EXPECT_FALSE(AcceptsValue(t, 0, 5.0));
    EXPECT_TRUE(AcceptsValue(t, 2, 4.9));
}

TEST(ViewerFamilies, HypergeometricBoundsFollowThePopulation) {
    ViewerParams h = StartParams(ViewerPosition(FamilyCode::Hypergeometric)); // 10, 5, 3
    EXPECT_EQ(Steps(h, 1, true, 8).back(), 10.0);
    EXPECT_EQ(h.lower[0], 10.0);
    EXPECT_FALSE(StepParameter(h, 0, false));
    h = StartParams(ViewerPosition(FamilyCode::Hypergeometric));
    EXPECT_EQ(Steps(h, 2, true, 8).back(), 10.0);
    h = StartParams(ViewerPosition(FamilyCode::Hypergeometric));
    EXPECT_EQ(Steps(h, 0, false, 9).back(), 5.0); // the larger of 5 and 3
    EXPECT_EQ(h.upper[1], 5.0);
    EXPECT_EQ(h.upper[2], 5.0);
}

// Any population the program holds as a count, and samples of it.
TEST(ViewerFamilies, RepresentableModelsHypergeometricOfMillions) {
    ViewerParams h = StartParams(ViewerPosition(FamilyCode::Hypergeometric));
    EXPECT_TRUE(AcceptsValue(h, 0, 5000000.0));
    EXPECT_TRUE(AcceptsValue(h, 0, 2147483646.0));
    EXPECT_FALSE(AcceptsValue(h, 0, 2147483647.0));
}

TEST(ViewerFamilies, ShownValuesAndRepeatedStepsDoNotDrift) {
    struct Case {
        double v;
        const char* m;
        const char* e;
        const char* x;
    };
    for (const Case& c : {Case{9999, "9.99900", "e", "3"}, Case{2500, "2,500.00000", " ", " "},
                          Case{0.0005, "5.00000", "e", "-4"}}) {
        std::string m, e, x;
        FormatRealPartsShort(c.v, m, e, x);
        EXPECT_EQ(m + "|" + e + "|" + x, std::string(c.m) + "|" + c.e + "|" + c.x);
        EXPECT_EQ(ShownValue(c.v), c.v);
    }
    // Below the formatter's zero rule a value keeps its exponent: a box
    // shows what the model has, down to the subnormal doubles, in the
    // digits that read back as it.
    for (const Case& c : {Case{1e-306, "1.00000", "e", "-306"}, Case{-2.5e-150, "-2.50000", "e", "-150"},
                          Case{4.9406564584124654e-324, "5.00000", "e", "-324"},
                          Case{9.9999999e-120, "9.9999999", "e", "-120"}, Case{0.0, "0.00000", " ", " "},
                          Case{0.0005, "5.00000", "e", "-4"}}) {
        std::string m, e, x;
        ViewerValueParts(c.v, m, e, x);
        EXPECT_EQ(m + "|" + e + "|" + x, std::string(c.m) + "|" + c.e + "|" + c.x) << c.v;
    }
    EXPECT_NEAR(ShownValue(1e-306) / 1e-306, 1.0, 1e-12);
    ViewerParams beta = StartParams(ViewerPosition(FamilyCode::Beta));
    beta.values[2] = 0.5;
    const std::vector<double> up = Steps(beta, 2, true, 6);
    EXPECT_EQ(up, (std::vector<double>{0.6, 0.7, 0.8, 0.9, 1.0, 1.1}));
    // A typed value keeps its digits until it is stepped.
    EXPECT_EQ(ShownValue(0.123456789), 0.12346);
}

// SciPy's distribution function of the family with the shown start values
// (make_viewer_oracles.py): chi2(3), f(2, 4), invgauss(mu=1/2, scale=2),
// weibull_min(2), norm(scale=1/sqrt(2)), lognorm(s=0.8, scale=1.7).
struct ConversionCase {
    int code;
    std::vector<double> shown;
    double x;
    double cdf;
    double pdf;
};

TEST(ViewerFamilies, ConversionsAgreeWithSciPy) {
    const std::vector<ConversionCase> cases = {
        {FamilyCode::ChiSquare, {0, 3}, 2.5, 0.52470891665698, 0.18072239266818},
        {FamilyCode::ChiSquare, {1, 7}, 6.0, 0.34003677030572, 0.12204152134939},
        {FamilyCode::F, {2, 4}, 1.5, 0.67346938775510, 0.18658892128280},
        {FamilyCode::F, {5, 9}, 0.8, 0.42342523809637, 0.58425153433253},
        {FamilyCode::Wald, {0, 2}, 0.7, 0.41685724613491, 0.84711064977138},
        {FamilyCode::Rayleigh, {0, 1}, 0.9, 0.55514193377706, 0.80074451920129},
        {FamilyCode::Rayleigh, {1, 3}, 3.0, 0.35881961157005, 0.28496906152442},
        {FamilyCode::Error, {1}, 0.4, 0.71419617752333, 0.48077064941965},
        {FamilyCode::Error, {2.5}, -0.1, 0.36183680491588, 1.32501766172014},
        {FamilyCode::Lognormal, {0, 1.7, 0.8}, 2.0, 0.58049058102537, 0.24424661378998},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.code);
        ViewerParams p = StartParams(ViewerPosition(c.code));
        for (size_t k = 0; k < c.shown.size(); ++k)
            p.values[k] = c.shown[k];
        const auto model = MakeViewerModel(p);
        ASSERT_TRUE(model);
        // The families' distribution functions are good to about 1e-8.
        EXPECT_NEAR(model->Distribution(c.x), c.cdf, 1e-8);
        EXPECT_NEAR(model->Density(c.x), c.pdf, 1e-8 * std::max(1.0, c.pdf));
    }
}

TEST(ViewerFamilies, ConversionValues) {
    ViewerParams chi = StartParams(ViewerPosition(FamilyCode::ChiSquare));
    const FamilyValues cv = ToFamilyValues(chi);
    EXPECT_EQ(cv.count, 3);
    EXPECT_EQ(cv.values[1], 2.0);
    EXPECT_EQ(cv.values[2], 1.5);
    const FamilyValues ev = ToFamilyValues(StartParams(ViewerPosition(FamilyCode::Error)));
    EXPECT_DOUBLE_EQ(ev.values[1], 1.0 / std::sqrt(2.0));
    EXPECT_EQ(ToFamilyValues(StartParams(ViewerPosition(FamilyCode::Bernoulli))).values[1], 1.0);
}

// ---------------------------------------------------------------- plot

namespace {

ViewerPlot PlotAtReset(const uCModel& m, bool discrete) {
    const int flags = ViewerRangeFlags(m, discrete);
    const int lowerBits = kRangeLowerUnbounded | kRangeLowerInfiniteDensity;
    const int upperBits = kRangeUpperUnbounded | kRangeUpperInfiniteDensity;
    return BuildViewerPlot(m, discrete, (flags & lowerBits) ? 0.001 : 0.0, (flags & upperBits) ? 0.999 : 1.0);
}

} // namespace

TEST(ViewerPlot, EveryFamilyDrawsAtItsStartValues) {
    for (int pos = 0; pos < 40; ++pos) {
        const ViewerParams p = StartParams(pos);
        SCOPED_TRACE(p.Family().name);
        const auto model = MakeViewerModel(p);
        ASSERT_TRUE(model);
        const bool discrete = model->GetCategory() == 1;
        const ViewerPlot plot = PlotAtReset(*model, discrete);
        EXPECT_EQ(plot.status, ViewerPlotStatus::Ok);
        EXPECT_LT(plot.low, plot.high);
        EXPECT_GT(plot.largest, 0.0);
        EXPECT_EQ(plot.chart.SeriesCount(), 1);
        EXPECT_EQ(plot.chart.Series(0).color, ChartRgb(255, 0, 0));
        if (!discrete) {
            EXPECT_EQ(plot.chart.PointCount(), kViewerCurvePoints);
        }
    }
}

TEST(ViewerPlot, DiscreteUpperEndsOnlyForTheUnboundedFamilies) {
    for (int pos = 0; pos < 40; ++pos) {
        const auto model = MakeViewerModel(StartParams(pos));
        if (model->GetCategory() != 1) continue;
        const int code = model->GetFamilyCode();
        const bool open = code == FamilyCode::Geometric || code == FamilyCode::NegativeBinomial ||
                          code == FamilyCode::Poisson || code == FamilyCode::LogarithmicSeries;
        EXPECT_EQ(ViewerRangeFlags(*model, true), open ? int(kRangeUpperUnbounded) : 0) << code;
    }
}

TEST(ViewerPlot, ExponentialOpeningRange) {
    const auto m = MakeViewerModel(OpeningParams());
    EXPECT_EQ(ViewerRangeFlags(*m, false), int(kRangeUpperUnbounded));
    const ViewerPlot plot = BuildViewerPlot(*m, false, 0.0, 0.999);
    ASSERT_EQ(plot.status, ViewerPlotStatus::Ok);
    EXPECT_EQ(plot.low, 0.0);
    EXPECT_NEAR(plot.high, 6.907755278982137, 1e-9); // -ln(0.001)
    EXPECT_NEAR(plot.chart.XOf(0, 999), 0.999 * plot.high, 1e-12);
    EXPECT_EQ(ViewerMomentTexts(*m).mean, "1");
    EXPECT_EQ(ViewerMomentTexts(*m).variance, "1");
    const ChartAxis& x = plot.chart.Axis(kAxisX);
    EXPECT_EQ(x.stepLabels.size(), 8u);
    EXPECT_EQ(x.stepLabels.at(0), "0.00");
    EXPECT_EQ(plot.chart.Title(kTitleTop), "Density Function Plot");
    EXPECT_EQ(plot.chart.Title(kTitleLeft), "f(x)");
}

TEST(ViewerPlot, UniformIsFlat) {
    const auto m = MakeViewerModel(StartParams(ViewerPosition(FamilyCode::Uniform)));
    const ViewerPlot plot = BuildViewerPlot(*m, false, 0.0, 1.0);
    ASSERT_EQ(plot.status, ViewerPlotStatus::Ok);
    EXPECT_EQ(plot.low, 0.0);
    EXPECT_EQ(plot.high, 10.0);
    EXPECT_NEAR(plot.chart.Axis(kAxisX).step, 10 / 7.0001, 1e-12);
    EXPECT_NEAR(plot.chart.Series(0).y[500], 0.1, 1e-12);
}

// The Mean and Var. boxes keep a small moment's exponent, as the parameter
// boxes do: Uniform(a, b) has mean (a + b) / 2 and variance (b - a)^2 / 12
// (the doubles as Python's (b - a)**2 / 12 gives them).
TEST(ViewerPlot, SmallMomentsKeepTheirExponent) {
    struct Case {
        double upper;
        const char* mean;
        const char* variance;
    } cases[] = {
        {1e-306, "5e-307", "0"},           // the variance, 8.3e-614, is below every double
        {1e-150, "5e-151", "8.3333e-302"}, //
        {1e-60, "5e-61", "8.3333e-122"},   //
        {3e-49, "1.5e-49", "7.5e-99"},     //
        {1e-160, "5e-161", "8.3497e-322"}, // a subnormal variance: 169 x 2^-1074
    };
    for (const Case& c : cases) {
        ViewerParams p = StartParams(ViewerPosition(FamilyCode::Uniform));
        p.values[0] = 0;
        p.values[1] = c.upper;
        const auto m = MakeViewerModel(p);
        EXPECT_EQ(ViewerMomentTexts(*m).mean, c.mean) << c.upper;
        EXPECT_EQ(ViewerMomentTexts(*m).variance, c.variance) << c.upper;
    }
}

TEST(ViewerPlot, MassChartsAndTheirLabels) {
    // Poisson(0.5) to 99.9%: bars 0 .. 4.
    const auto poisson = MakeViewerModel(StartParams(ViewerPosition(FamilyCode::Poisson)));
    ViewerPlot plot = BuildViewerPlot(*poisson, true, 0.0, 0.999);
    ASSERT_EQ(plot.status, ViewerPlotStatus::Ok);
    EXPECT_EQ(plot.low, 0.0);
    EXPECT_EQ(plot.high, 4.0);
    EXPECT_NEAR(plot.chart.Series(0).y[0], std::exp(-0.5), 1e-12);
    // Binomial(5, 0.5) 0% to 100%: bars 0 .. 5, every one labelled.
    const auto binomial = MakeViewerModel(StartParams(ViewerPosition(FamilyCode::Binomial)));
    plot = BuildViewerPlot(*binomial, true, 0.0, 1.0);
    EXPECT_EQ(plot.chart.PointCount(), 6);
    EXPECT_EQ(plot.chart.PointLabels().size(), 6u);
    EXPECT_EQ(plot.chart.Title(kTitleLeft), "p(x)");
    // The bars are the probabilities and the largest tops the axis (SciPy binom(5, 0.5).pmf).
    const double pmf[6] = {0.03125, 0.15625, 0.3125, 0.3125, 0.15625, 0.03125};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(plot.chart.Series(0).y[i], pmf[i], 1e-12) << i;
    EXPECT_NEAR(plot.largest, 0.3125, 1e-12);
    EXPECT_NEAR(plot.chart.Axis(kAxisY).max, 0.3125, 1e-12);
    // Discrete Uniform -100 .. 100: 201 bars, labels every 28 from -84.
    ViewerParams du = StartParams(ViewerPosition(FamilyCode::DiscreteUniform));
    du.values = {-100, 100, 0, 0};
    UpdateDependentBounds(du);
    const auto wide = MakeViewerModel(du);
    plot = BuildViewerPlot(*wide, true, 0.0, 1.0);
    ASSERT_EQ(plot.chart.PointCount(), 201);
    EXPECT_EQ(plot.chart.Axis(kAxisX).step, 28.0);
    std::vector<std::string> labels;
    for (const auto& [i, text] : plot.chart.PointLabels())
        labels.push_back(text);
    EXPECT_EQ(labels, (std::vector<std::string>{"-84", "-56", "-28", "0", "28", "56", "84"}));
    EXPECT_EQ(plot.chart.PointLabels().begin()->first, 16); // -84 is bar 16 from -100
}

// Models of values near 1e8 a few units wide: neighbouring X labels read
// apart (the density plot's all read "100.00e6" once), each within half a
// step of the value it stands for.
TEST(ViewerPlot, LabelsOfValuesNear1e8ReadApart) {
    const auto expectApart = [](const std::vector<std::pair<double, std::string>>& labels) {
        ASSERT_GE(labels.size(), 2u);
        for (size_t i = 1; i < labels.size(); ++i) {
            EXPECT_NE(labels[i - 1].second, labels[i].second) << i;
            const double gap = labels[i].first - labels[i - 1].first;
            for (size_t j : {i - 1, i}) {
                double back = NAN;
                ParseReal(labels[j].second, back);
                EXPECT_LE(std::fabs(back - labels[j].first), gap / 2 + 1e-7) << labels[j].second;
            }
        }
    };
    for (double sigma : {1.0, 10.0}) {
        SCOPED_TRACE(sigma);
        ViewerParams p = StartParams(ViewerPosition(FamilyCode::Normal));
        p.values[0] = 1e8;
        p.values[1] = sigma;
        const auto m = MakeViewerModel(p);
        const ViewerPlot plot = BuildViewerPlot(*m, false, 0.001, 0.999);
        ASSERT_EQ(plot.status, ViewerPlotStatus::Ok);
        const ChartAxis& x = plot.chart.Axis(kAxisX);
        std::vector<std::pair<double, std::string>> labels;
        for (const auto& [i, text] : x.stepLabels)
            labels.emplace_back(plot.low + i * x.step, text);
        expectApart(labels);
    }
    // Whole numbers 99,999,900 .. 100,000,100: every 28th bar labelled.
    ViewerParams du = StartParams(ViewerPosition(FamilyCode::DiscreteUniform));
    du.values = {99999900, 100000100, 0, 0};
    UpdateDependentBounds(du);
    const auto wide = MakeViewerModel(du);
    const ViewerPlot plot = BuildViewerPlot(*wide, true, 0.0, 1.0);
    ASSERT_EQ(plot.status, ViewerPlotStatus::Ok);
    std::vector<std::pair<double, std::string>> labels;
    for (const auto& [i, text] : plot.chart.PointLabels())
        labels.emplace_back(plot.low + i, text);
    expectApart(labels);

    // Poisson(10^6) from 0 % and from 0.1 % to 99.9 %: some 41,000 and 6,000
    // bars, at most eight labelled, each within half a step of its bar
    // (997,790 among steps of 883 read "997e3" once).
    std::unique_ptr<uCModel> poisson = CreateModel(FamilyCode::Poisson);
    const int known[4] = {kStatusKnown};
    const double mean[4] = {1e6};
    poisson->SetParameters(known, mean);
    for (double from : {0.0, 0.001}) {
        SCOPED_TRACE(from);
        const ViewerPlot mass = BuildViewerPlot(*poisson, true, from, 0.999);
        ASSERT_EQ(mass.status, ViewerPlotStatus::Ok);
        EXPECT_GT(mass.chart.PointCount(), 6000);
        labels.clear();
        // A label stands at the X of its point: bar i at X = i.
        for (const auto& [i, text] : mass.chart.PointLabels())
            labels.emplace_back(mass.low + mass.chart.XOf(0, i), text);
        EXPECT_LE(labels.size(), 8u);
        expectApart(labels);
    }
}

TEST(ViewerPlot, AxisExponent) {
    EXPECT_EQ(CommonExponent(100000, 0), 3);
    EXPECT_EQ(CommonExponent(0.05, 0), -3);
    EXPECT_EQ(CommonExponent(0.1, -0.1), 0);
    EXPECT_EQ(CommonExponent(-99999, 0), 0);
    EXPECT_EQ(ExponentSuffix(-3), "e-3");
    EXPECT_EQ(ExponentSuffix(0), "");
    // Bars from -100 labelled at the multiples of 28, negative ones included.
    const BinAxisLayout bars = BinAxisLabels(201, -100, -100, 1.0, 0);
    EXPECT_EQ(bars.step, 28);
    const auto at = [&](int bar) {
        for (const BinLabel& l : bars.labels)
            if (l.bar == bar) return l.text;
        return std::string();
    };
    EXPECT_EQ(at(72), "-28");
    EXPECT_EQ(at(73), "");
}

TEST(ViewerPlot, CauchyHasNoMoments) {
    const auto m = MakeViewerModel(StartParams(ViewerPosition(FamilyCode::Cauchy)));
    EXPECT_EQ(ViewerMomentTexts(*m).mean, "NA");
    EXPECT_EQ(ViewerMomentTexts(*m).variance, "NA");
}

TEST(ViewerPlot, ABufferThatCannotBeHadIsReportedNotDrawnEmpty) {
    const auto m = MakeViewerModel(StartParams(ViewerPosition(FamilyCode::Normal)));
    const ViewerPlot plot = BuildViewerPlot(
        *m, false, 0.001, 0.999, [](std::vector<double>&, std::size_t) { throw std::bad_alloc(); });
    EXPECT_EQ(plot.status, ViewerPlotStatus::NoMemory);
    EXPECT_EQ(plot.chart.SeriesCount(), 0);
}

TEST(ViewerPlot, WideScaleDensityStillDraws) {
    // A peak density far below 1e-8 is still a density that can be drawn.
    ViewerParams p = StartParams(ViewerPosition(FamilyCode::Exponential));
    p.values[1] = 1e9;
    const auto m = MakeViewerModel(p);
    EXPECT_EQ(BuildViewerPlot(*m, false, 0.0, 0.999).status, ViewerPlotStatus::Ok);
    // Gamma with shape below 1: infinite at its lower end, so not from 0%.
    ViewerParams g = StartParams(ViewerPosition(FamilyCode::Gamma));
    g.values[2] = 0.8;
    const auto gamma = MakeViewerModel(g);
    EXPECT_TRUE(ViewerRangeFlags(*gamma, false) & kRangeLowerInfiniteDensity);
}

TEST(ViewerPlot, ADiscreteRangeBeyondTheBoundIsRefused) {
    // Beyond the viewer's bounds (a typed model elsewhere): a geometric with
    // p = 1e-7 reaches its 99.9% point at about 69 million, plotted from the
    // bars the chart's columns show; with p = 1e-9 the range passes the most
    // whole numbers a plot range counts, refused, the range kept for the
    // message.
    ViewerParams p = StartParams(ViewerPosition(FamilyCode::Geometric));
    p.values[0] = 1e-7;
    const ViewerPlot wide = BuildViewerPlot(*MakeViewerModel(p), true, 0.0, 0.999);
    ASSERT_EQ(wide.status, ViewerPlotStatus::Ok);
    EXPECT_GT(wide.high, 6.9e7);
    EXPECT_LE(wide.chart.PointCount(), 3 * kChartMostColumns + 64);
    p.values[0] = 1e-9;
    const ViewerPlot refused = BuildViewerPlot(*MakeViewerModel(p), true, 0.0, 0.999);
    EXPECT_EQ(refused.status, ViewerPlotStatus::TooManyBars);
    EXPECT_EQ(refused.low, -1.0);
    EXPECT_GT(refused.high, 2e9);
}
