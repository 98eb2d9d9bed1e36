#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "output/ChartAxes.h"
#include "output/ChartData.h"

using namespace kv;

namespace {

using Labels = std::vector<std::string>;

struct XCase {
    double min, max;
    int real;
    double step;
    Labels labels;
};

} // namespace

TEST(ChartAxes, XAxisLabelsAndSteps) {
    const XCase cases[] = {
        {0, 100, 0, 14, {"0", "14", "28", "42", "56", "70", "84", "98", "112"}},
        {0, 1, 1, 1 / 7.0001, {"0.00", "0.14", "0.29", "0.43", "0.57", "0.71", "0.86", "1.00", "1.14"}},
        {0,
         250000,
         1,
         250000 / 7.0001,
         {"0.00e3", "35.71e3", "71.43e3", "107.14e3", "142.86e3", "178.57e3", "214.28e3", "250.00e3",
          "285.71e3"}},
        {0,
         0.05,
         1,
         0.05 / 7.0001,
         {"0.00e-3", "7.14e-3", "14.29e-3", "21.43e-3", "28.57e-3", "35.71e-3", "42.86e-3", "50.00e-3",
          "57.14e-3"}},
        {0, 2000000, 0, 285710, {"0e4", "29e4", "57e4", "86e4", "114e4", "143e4", "171e4", "200e4", "229e4"}},
        {3, 9, 0, 1, {"3", "4", "5", "6", "7", "8", "9", "10"}},
        {0, 7, 0, 1, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {0, 13, 0, 2, {"0", "2", "4", "6", "8", "10", "12", "14", "16"}},
        {-50,
         50,
         1,
         100 / 7.0001,
         {"-50.00", "-35.71", "-21.43", "-7.14", "7.14", "21.43", "35.71", "50.00", "64.28"}},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max << (c.real ? " real" : " integer"));
        const AxisLayout a = ScaleXAxisLayout(c.min, c.max, c.real);
        EXPECT_EQ(a.min, c.min);
        EXPECT_EQ(a.max, c.max);
        EXPECT_DOUBLE_EQ(a.step, c.step);
        EXPECT_EQ(a.decimals, c.real ? 2 : 0);
        EXPECT_TRUE(a.clearStyle20);
        EXPECT_FALSE(a.widened);
        EXPECT_EQ(a.labels, c.labels);
    }
    EXPECT_EQ(ScaleXAxisLayout(0, 250000, 1).exponent, 3);
    EXPECT_EQ(ScaleXAxisLayout(0, 2000000, 0).exponent, 4);
}

TEST(ChartAxes, CommonExponentBands) {
    const struct {
        double m;
        int e;
    } cases[] = {{0.1, 0}, {99999, 0}, {0.05, -3}, {0.0099, -4}, {100000, 3},  {999999, 3},
                 {1e6, 4}, {3e7, 5},   {0, 0},     {NAN, 0},     {INFINITY, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CommonExponent(0, c.m), c.e) << c.m;
    EXPECT_EQ(ExponentSuffix(-3), "e-3");
    EXPECT_EQ(ExponentSuffix(0), "");
}

TEST(ChartAxes, YAxisStepsAndDecimals) {
    AxisLayout a = ScaleYAxisLayout(0, 0.5, 3, 1, 1);
    EXPECT_DOUBLE_EQ(a.step, 0.5 / 5.0001);
    EXPECT_EQ(a.decimals, 2);
    EXPECT_TRUE(a.clearStyle20);
    EXPECT_TRUE(a.labels.empty());
    EXPECT_DOUBLE_EQ(ScaleYAxisLayout(0, 0.5, -1234, 1, 1).step, 0.5 / 7.0001);
    EXPECT_DOUBLE_EQ(ScaleYAxisLayout(0, 0.5, -1234, 1, 0).step, 0.5 / 7.0001);
    a = ScaleYAxisLayout(0, 12, 0, 1, 0);
    EXPECT_DOUBLE_EQ(a.step, 12 / 6.0001);
    EXPECT_FALSE(a.clearStyle20);
    a = ScaleYAxisLayout(0, 100, 3, 0, 1);
    EXPECT_EQ(a.step, 14);
    EXPECT_EQ(a.decimals, 0);
    EXPECT_EQ(ScaleYAxisLayout(0, 0.004, 0, 1, 0).decimals, 4);
    EXPECT_EQ(AxisDecimals(0, 0), 16);
    EXPECT_EQ(AxisDecimals(0, 1e-20), 16);
    EXPECT_EQ(AxisDecimals(0, 2e-14), 15);
}

TEST(ChartAxes, BinLabels) {
    BinAxisLayout b = BinAxisLabels(20, 0, 10, 5, 1);
    EXPECT_EQ(b.step, 3);
    EXPECT_EQ(b.decimals, 2);
    ASSERT_EQ(b.pointLabels.size(), 20u);
    const Labels expect = {"12.50", "27.50", "42.50", "57.50", "72.50", "87.50", "102.50"};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(b.pointLabels[size_t(i)], i % 3 == 0 ? expect[size_t(i / 3)] : "") << i;

    const struct { int n, k; } steps[] = {{8, 1}, {9, 2}, {16, 2}, {17, 3}, {1, 1}, {2, 1}, {100, 14}};
    for (const auto& s : steps) {
        const BinAxisLayout l = BinAxisLabels(s.n, 0, 0, 1, 0);
        EXPECT_EQ(l.step, s.k) << s.n;
        int labelled = 0;
        for (const std::string& t : l.pointLabels)
            labelled += !t.empty();
        EXPECT_LE(labelled, 8) << s.n;
        EXPECT_EQ(labelled, (s.n - 1) / s.k + 1) << s.n;
    }

    b = BinAxisLabels(10, 0, 1, 1, 0);
    EXPECT_EQ(b.pointLabels, (Labels{"1", "", "3", "", "5", "", "7", "", "9", ""}));

    b = BinAxisLabels(12, 0, 100000, 25000, 1);
    EXPECT_EQ(b.exponent, 3);
    EXPECT_EQ(b.pointLabels[0], "112.50e3");
    EXPECT_EQ(b.pointLabels[1], "");
    EXPECT_EQ(b.pointLabels[2], "162.50e3");
    EXPECT_EQ(b.pointLabels[10], "362.50e3");
}

// A label's value: its digits without thousands separators, times 10 to
// the power of its suffix.
static double LabelValue(const std::string& label) {
    std::string digits;
    int exponent = 0;
    const size_t e = label.find('e');
    for (char ch : label.substr(0, e))
        if (ch != ',') digits += ch;
    if (e != std::string::npos) exponent = std::stoi(label.substr(e + 1));
    return std::stod(digits) * std::pow(10.0, exponent);
}

// Values near 1e8 (a histogram of data from 99,973,514 to 100,026,018) and
// near 1e-5: every layout's labels tell neighbouring values apart, each
// within its last written digit of the value it stands for; a smaller
// exponent carries the digits where the common one would not.
TEST(ChartAxes, LabelsTellNeighbouringValuesApart) {
    // Integer intervals of width 2,700 from 99,973,000: the left endpoints
    // would all read 99e6 or 100e6.
    BinAxisLayout b = BinAxisLabels(20, 0, 99973000, 2700, 0);
    EXPECT_EQ(b.exponent, 3);
    const Labels left = {"99,973e3",  "99,981e3",  "99,989e3", "99,997e3",
                         "100,005e3", "100,013e3", "100,021e3"};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(b.pointLabels[size_t(i)], i % 3 == 0 ? left[size_t(i / 3)] : "") << i;
    // Real intervals: the midpoints would read 100.01e6 twice.
    b = BinAxisLabels(20, 0, 99973000, 2700, 1);
    EXPECT_EQ(b.exponent, 5);
    const Labels mid = {"999.74e5",   "999.82e5",   "999.91e5",  "999.99e5",
                        "1,000.07e5", "1,000.15e5", "1,000.23e5"};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(b.pointLabels[size_t(i)], i % 3 == 0 ? mid[size_t(i / 3)] : "") << i;
    // Ranges that keep the common exponent keep their labels.
    EXPECT_EQ(BinAxisLabels(12, 0, 100000, 25000, 1).exponent, 3);
    EXPECT_EQ(ScaleXAxisLayout(0, 2000000, 0).exponent, 4);

    const struct {
        double min, max;
        int real;
    } ranges[] = {{99973514, 100026018, 1},
                  {99973514, 100026018, 0},
                  {1e8, 1e8 + 70, 1},
                  {1.00001e-5, 1.00009e-5, 1},
                  {-100026018, -99973514, 1}};
    for (const auto& r : ranges) {
        for (const AxisLayout& a :
             {ScaleXAxisLayout(r.min, r.max, r.real), BoxPlotAxisLayout(r.min, r.max, r.real != 0)}) {
            SCOPED_TRACE(a.labels.front() + " .. " + a.labels.back());
            for (size_t i = 0; i < a.labels.size(); ++i) {
                if (i > 0) {
                    EXPECT_NE(a.labels[i], a.labels[i - 1]);
                }
                const double unit = std::pow(10.0, a.exponent - (r.real ? 2 : 0));
                EXPECT_NEAR(LabelValue(a.labels[i]), a.min + double(i) * a.step,
                            unit * (r.real ? 0.5001 : 1.0001))
                    << i;
            }
        }
    }
}

TEST(ChartAxes, ChooseStep) {
    int step = 0, count = 0;
    EXPECT_TRUE(ChooseAxisStep(9, 8, step, count));
    EXPECT_EQ(step, 2);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(ChooseAxisStep(40, 8, step, count));
    EXPECT_EQ(step, 5);
    EXPECT_EQ(count, 8);
    EXPECT_TRUE(ChooseAxisStep(30000, 8, step, count));
    EXPECT_EQ(step, 5000);
    EXPECT_EQ(count, 6);
    // Beyond the list: the last step, and a failure.
    EXPECT_FALSE(ChooseAxisStep(2000000000, 8, step, count));
    EXPECT_EQ(step, 1000000);
    EXPECT_EQ(count, 2000);
}

// Ranges the owners should not pass still give a finite axis whose labels
// can be told apart.
// A label a rounding error below zero reads "0.00": the box-plot axis from
// -2.1 over 4.9007 puts its fourth label at -4.4e-16 (min + 3 * step in
// double arithmetic), and symmetric ranges do the like.
TEST(ChartAxes, LabelsNearZeroHaveNoSign) {
    const double min = -2.1, max = -2.1 + 4.9007;
    ASSERT_LT(min + 3 * ((max - min) / 7.001), 0.0); // the case needs the tiny negative
    const AxisLayout a = BoxPlotAxisLayout(min, max, true);
    ASSERT_GE(a.labels.size(), 4u);
    EXPECT_EQ(a.labels[0], "-2.10");
    EXPECT_EQ(a.labels[3], "0.00");
    for (const std::string& l : a.labels)
        EXPECT_NE(l, "-0.00");
}

TEST(ChartAxes, DegenerateRanges) {
    const struct {
        double min, max;
        bool widened;
    } cases[] = {
        {5, 5, true},          {0, 0, true},           {-3.5, -3.5, true},
        {1e300, 1e300, true},  {0, 1e-300, false},     {1e-300, 2e-300, false},
        {1, 1 + 1e-15, true},  {-1e300, 1e300, false}, {0, 1e300, false},
        {-1e308, 1e308, true}, {NAN, 1, true},         {0, INFINITY, true},
        {7, 3, true},          {0, 1e-310, true},
    };
    for (const auto& c : cases) {
        for (int real = 0; real <= 1; ++real) {
            SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max << " real " << real);
            const AxisLayout x = ScaleXAxisLayout(c.min, c.max, real);
            EXPECT_EQ(x.widened, c.widened || (!real && c.min == c.max));
            EXPECT_TRUE(std::isfinite(x.min) && std::isfinite(x.max));
            EXPECT_LT(x.min, x.max);
            EXPECT_TRUE(x.step > 0 && std::isfinite(x.step));
            EXPECT_GE(x.labels.size(), 2u);
            EXPECT_LE(x.labels.size(), 10u);
            std::set<std::string> distinct;
            for (const std::string& l : x.labels) {
                EXPECT_EQ(l.find("nan"), std::string::npos) << l;
                EXPECT_EQ(l.find("inf"), std::string::npos) << l;
                distinct.insert(l);
            }
            if (real) {
                EXPECT_EQ(distinct.size(), x.labels.size());
            }
            const AxisLayout y = ScaleYAxisLayout(c.min, c.max, 0, real, 0);
            EXPECT_TRUE(y.step > 0 && std::isfinite(y.step));
            EXPECT_LT(y.min, y.max);
            EXPECT_GE(y.decimals, 0);
            EXPECT_LE(y.decimals, 16);
        }
    }
    // One value: widened around it; all zero: -1 to 1; integers: the neighbours.
    AxisLayout a = ScaleXAxisLayout(5, 5, 1);
    EXPECT_DOUBLE_EQ(a.min, 4.75);
    EXPECT_DOUBLE_EQ(a.max, 5.25);
    a = ScaleXAxisLayout(0, 0, 1);
    EXPECT_EQ(a.min, -1);
    EXPECT_EQ(a.max, 1);
    a = ScaleXAxisLayout(5, 5, 0);
    EXPECT_EQ(a.labels, (Labels{"4", "5", "6", "7"}));
    // A span of 1e-300 keeps its own scale.
    a = ScaleXAxisLayout(0, 1e-300, 1);
    EXPECT_EQ(a.exponent, -301);
    EXPECT_EQ(a.labels.front(), "0.00e-301");
    EXPECT_EQ(a.labels[7], "10.00e-301");
    // A span reaching 1e300.
    a = ScaleXAxisLayout(-1e300, 1e300, 1);
    EXPECT_EQ(a.exponent, 298);
    EXPECT_EQ(a.labels.front(), "-100.00e298");
    EXPECT_EQ(a.labels[7], "100.00e298");

    // Bars without room or with non-finite ends.
    EXPECT_TRUE(BinAxisLabels(0, 0, 0, 1, 1).pointLabels.empty());
    EXPECT_EQ(BinAxisLabels(3, 0, NAN, 1, 1).pointLabels, (Labels{"", "", ""}));
    EXPECT_EQ(BinAxisLabels(2, 0, 4, 0, 0).pointLabels, (Labels{"4", "4"}));
    const BinAxisLayout huge = BinAxisLabels(12, 0, 0, 1e300, 1);
    for (const std::string& l : huge.pointLabels)
        EXPECT_EQ(l.find("inf"), std::string::npos) << l;
}

// ------------------------------------------------------------ chart data

TEST(ChartData, SeriesColourGroups) {
    EXPECT_EQ(SeriesColorIndices(1, 1, 3), (std::vector<int>{15, 0, 1, 2, 3}));
    EXPECT_EQ(SeriesColorIndices(1, 0, 2), (std::vector<int>{16, 1, 2}));
    EXPECT_EQ(SeriesColorIndices(0, 1, 0), (std::vector<int>{0}));
    const std::vector<int> sixteen = SeriesColorIndices(0, 0, 16);
    EXPECT_EQ(sixteen[14], 1);
    EXPECT_EQ(sixteen[15], 2);
}

TEST(ChartData, TitleEscapesAndExponent) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Standardized Distance\\r\\nfrom Sample Mean", "Standardized Distance\r\nfrom Sample Mean"},
        {"ends in \\", "ends in \\"},
        {"tab \\t stays", "tab \\t stays"},
        {"two \\\\n", "two \\\\n"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTitleEscapes(c.in), c.out) << c.in;
    EXPECT_EQ(TitleWithExponent("x", 3), "x (x 10^3)");
    EXPECT_EQ(TitleWithExponent("x", -2), "x (x 10^-2)");
    EXPECT_EQ(TitleWithExponent("x", 0), "x");
}

TEST(ChartData, BlocksRangesAndLayouts) {
    ChartData d;
    d.OpenXYData(2, 3);
    d.SetSeriesColor(0, ChartRgb(0, 0, 255));
    d.SetSeriesLegend(1, "model");
    for (int p = 0; p < 3; ++p) {
        d.SetXValue(0, p, 10 + p);
        d.SetValue(0, p, p * 2.0);
    }
    d.SetValue(5, 0, 1.0); // outside the block: ignored
    d.SetValue(0, 7, 1.0);
    EXPECT_EQ(d.Series(0).color, 0xFF0000u);
    EXPECT_EQ(d.XOf(0, 2), 12);
    EXPECT_TRUE(std::isnan(d.Series(1).y[0])); // unwritten values are gaps

    double lo = 0, hi = 0;
    d.AxisRange(kAxisX, lo, hi);
    EXPECT_EQ(lo, 0); // series 1 has X 0 everywhere
    EXPECT_EQ(hi, 12);
    d.SetChartType(ChartType::Bars);
    d.AxisRange(kAxisY, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_DOUBLE_EQ(hi, 4.2);

    d.ApplyLayout(kAxisX, ScaleXAxisLayout(0, 100, 0));
    EXPECT_TRUE(d.Axis(kAxisX).userRange);
    EXPECT_EQ(d.Axis(kAxisX).stepLabels.at(8), "112");
    d.AxisRange(kAxisX, lo, hi);
    EXPECT_EQ(hi, 100);

    // Several bar series widen the range by half a spacing once.
    ChartData bars;
    for (int k = 0; k < 3; ++k) {
        ChartSeries b;
        b.type = ChartType::Bars;
        b.y = {1, 2, 3, 4};
        bars.AddSeries(b);
    }
    bars.AxisRange(kAxisX, lo, hi);
    EXPECT_EQ(lo, -0.5);
    EXPECT_EQ(hi, 3.5);

    ChartData empty;
    empty.AxisRange(kAxisY, lo, hi);
    EXPECT_LT(lo, hi);
    empty.Axis(kAxisY) = ChartAxis{true, 0, 0.004, 0, -1, {}, true};
    SetAxisDecimals(empty, kAxisY);
    EXPECT_EQ(empty.Axis(kAxisY).decimals, 4);
}

TEST(ChartData, RunsSplitAtGapsAndStepsHold) {
    const std::vector<double> x = {0, 1, 2, 3, 4};
    const std::vector<double> y = {1, 2, kChartGap, 4, 5};
    auto runs = ChartRuns(x, y, false);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].size(), 2u);
    EXPECT_EQ(runs[1][0].x, 3);
    runs = ChartRuns(x, y, true);
    ASSERT_EQ(runs.size(), 2u);
    // (0,1) (1,1) (1,2) and the value held up to the gap's X: (2,2).
    ASSERT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(runs[0][1].y, 1);
    EXPECT_EQ(runs[0][3].x, 2);
    EXPECT_EQ(runs[0][3].y, 2);
    EXPECT_EQ(runs[1].size(), 3u);
    EXPECT_TRUE(ChartRuns({}, {}, true).empty());

    // 1e308 marks a hidden point, as a NaN does; ranges leave it out.
    const std::vector<double> hidden = {1, 1e308, 3, -1e308};
    EXPECT_EQ(ChartRuns({}, hidden, false).size(), 2u);
    ChartData d;
    ChartSeries s;
    s.y = hidden;
    d.AddSeries(s);
    double lo = 0, hi = 0;
    d.AxisRange(kAxisY, lo, hi);
    EXPECT_DOUBLE_EQ(lo, 0.9);
    EXPECT_DOUBLE_EQ(hi, 3.1);
}

TEST(ChartData, DecimationKeepsWhatPixelsShow) {
    // A noisy step function of 300,000 points over 800 columns.
    std::vector<double> x(300000), y(300000);
    uint32_t seed = 12345;
    for (size_t i = 0; i < x.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        x[i] = double(i);
        y[i] = double(i) / 300000.0 + (seed >> 8) * 1e-9;
    }
    y[123456] = 40; // a spike must survive
    y[200000] = -40;
    const auto runs = ChartRuns(x, y, true);
    ASSERT_EQ(runs.size(), 1u);
    const int columns = 800;
    const auto d = DecimateRun(runs[0], 0, 299999, columns);
    EXPECT_LE(d.size(), size_t(4 * (columns + 2)));
    EXPECT_EQ(d.front().x, runs[0].front().x);
    EXPECT_EQ(d.back().x, runs[0].back().x);
    double maxY = -1e9, minY = 1e9;
    for (size_t i = 1; i < d.size(); ++i)
        EXPECT_LE(d[i - 1].x, d[i].x);
    for (const ChartPoint& p : d) {
        maxY = std::max(maxY, p.y);
        minY = std::min(minY, p.y);
    }
    EXPECT_EQ(maxY, 40);
    EXPECT_EQ(minY, -40);
    // Few points: unchanged.
    const std::vector<ChartPoint> few = {{0, 1}, {1, 2}};
    EXPECT_EQ(DecimateRun(few, 0, 1, 800).size(), 2u);
}
