#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "output/ChartAxes.h"
#include "output/ChartData.h"
#include "platform/NumberText.h"

using namespace kv;

namespace {

using Labels = std::vector<std::string>;

struct XCase {
    double min, max;
    int real;
    double step;
    Labels labels;
};

// The labels of n bars, "" under a bar without one.
Labels BarTexts(const BinAxisLayout& b, int n) {
    Labels texts(size_t(std::max(n, 0)));
    for (const BinLabel& l : b.labels) {
        EXPECT_TRUE(l.bar >= 0 && l.bar < n) << l.bar;
        if (l.bar >= 0 && l.bar < n) texts[size_t(l.bar)] = l.text;
    }
    return texts;
}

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
        {0,
         2000000,
         0,
         285710,
         {"0", "285,710", "571,420", "857,130", "1,142,840", "1,428,550", "1,714,260", "2,000,000",
          "2,285,680"}},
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
    EXPECT_EQ(ScaleXAxisLayout(0, 2000000, 0).exponent, 0); // whole numbers in full
    EXPECT_EQ(ScaleXAxisLayout(0, 20000000, 0).exponent, 5);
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

// The ticks a value axis shows for its owner's step: whole-number steps as
// given, from the minimum; any other the round step (1, 2, 2.5 or 5 times a
// power of ten) whose count of intervals is nearest the owner's, on its
// multiples, with the decimals it needs.
TEST(ChartAxes, RoundValueAxisTicks) {
    const struct {
        double min, max, intervals;
        int decimals;
        double step, anchor;
        int shownDecimals;
    } cases[] = {
        {0, 0.2145, 5.001, 2, 0.05, 0, 2},  // the density-histogram plot: not 0.0429
        {0, 0.5, 5.0001, 2, 0.1, 0, 2},     // a fifth of a round range
        {0, 12, 6.0001, 2, 2, 0, 2},        // 2 from 1.99997
        {0, 0.145, 6.0001, 2, 0.025, 0, 3}, // 5.8 intervals rather than 7.25 or 2.9
        {-0.0327, 0.0327, 6.0001, 4, 0.01, -0.04, 4},
        {1e8, 1e8 + 70, 6.0001, 2, 10, 1e8, 2},
        {0, 4e-14, 6.0001, 15, 5e-15, 0, 15},
        {0, 3.5, 7.0001, 2, 0.5, 0, 2},
        {5, 6, 6.0001, 2, 0.2, 5, 2},
        {0, 250, 5.0001, 2, 50, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max << " / " << c.intervals);
        const ValueAxisTicks t = RoundValueAxisTicks(c.min, c.max, (c.max - c.min) / c.intervals, c.decimals);
        EXPECT_DOUBLE_EQ(t.step, c.step);
        EXPECT_DOUBLE_EQ(t.anchor, c.anchor);
        EXPECT_EQ(t.decimals, c.shownDecimals);
    }
    // Whole-number steps (of whole-number data) and steps that are no steps
    // stay as given, from the minimum.
    const struct {
        double min, max, step;
    } kept[] = {{0, 100, 14},     {0, 30, 4},   {3, 9, 1},
                {0, 1, 0},        {0, 1, -0.2}, {0, 1, NAN},
                {0, 1, INFINITY}, {1, 1, 0.1},  {1e20, 1e20 + 1e5, 1e5 / 6.0001}};
    for (const auto& k : kept) {
        const ValueAxisTicks t = RoundValueAxisTicks(k.min, k.max, k.step, 0);
        if (std::isnan(k.step)) {
            EXPECT_TRUE(std::isnan(t.step));
        } else {
            EXPECT_EQ(t.step, k.step) << k.min << " " << k.max << " " << k.step;
        }
        EXPECT_EQ(t.anchor, k.min);
        EXPECT_EQ(t.decimals, 0);
    }
}

// Over ranges from 1e-200 to 1e200 wide, either sign, at the owners' five,
// six and seven intervals: the step is round, three to nine intervals fit,
// the anchor is a whole multiple of the step, and every tick within the range
// written with the decimals given back reads as the round value it stands
// at (within a unit of its last decimal place of the double arithmetic).
TEST(ChartAxes, RoundValueAxisTicksSweep) {
    for (double width :
         {1e-200, 3e-14, 0.0037, 0.145, 0.2145, 1.0, 7.3, 12.0, 99.0, 1234.5, 6.02e23, 1e200}) {
        for (double from : {0.0, -0.5, 0.25, -1.0}) {
            for (double intervals : {5.0001, 5.001, 6.0001, 7.0001}) {
                const double min = from * width, max = min + width;
                SCOPED_TRACE(testing::Message() << min << " .. " << max << " / " << intervals);
                const ValueAxisTicks t =
                    RoundValueAxisTicks(min, max, width / intervals, AxisDecimals(min, max));
                const double power = std::pow(10.0, std::floor(std::log10(t.step)));
                const double m = t.step / power;
                EXPECT_TRUE(std::fabs(m - 1) < 1e-9 || std::fabs(m - 2) < 1e-9 || std::fabs(m - 2.5) < 1e-9 ||
                            std::fabs(m - 5) < 1e-9)
                    << t.step;
                const double count = width / t.step;
                EXPECT_GE(count, 3.0);
                EXPECT_LE(count, 9.5);
                EXPECT_NEAR(t.anchor / t.step, std::round(t.anchor / t.step), 1e-6);
                EXPECT_LE(t.anchor, min);
                EXPECT_GT(t.anchor + t.step, min);
                if (t.decimals > 9) continue; // the control writes such axes in significant digits
                std::vector<double> ticks;
                for (double k = std::ceil((min - t.anchor) / t.step - 1e-9); t.anchor + k * t.step <= max;
                     ++k)
                    ticks.push_back(t.anchor + k * t.step);
                for (const std::string& label : TickLabelTexts(ticks, t.decimals, false)) {
                    double back = NAN;
                    ParseReal(label, back);
                    const double steps = back / t.step;
                    EXPECT_NEAR(steps, std::round(steps), 1e-6) << label;
                }
            }
        }
    }
}

TEST(ChartAxes, BinLabels) {
    BinAxisLayout b = BinAxisLabels(20, 0, 10, 5, 1);
    EXPECT_EQ(b.step, 3);
    EXPECT_EQ(b.decimals, 2);
    Labels texts = BarTexts(b, 20);
    const Labels expect = {"12.50", "27.50", "42.50", "57.50", "72.50", "87.50", "102.50"};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(texts[size_t(i)], i % 3 == 0 ? expect[size_t(i / 3)] : "") << i;

    const struct { int n, k; } steps[] = {{8, 1}, {9, 2}, {16, 2}, {17, 3}, {1, 1}, {2, 1}, {100, 14}};
    for (const auto& s : steps) {
        const BinAxisLayout l = BinAxisLabels(s.n, 0, 0, 1, 0);
        EXPECT_EQ(l.step, s.k) << s.n;
        int labelled = 0;
        for (const BinLabel& t : l.labels)
            labelled += !t.text.empty();
        EXPECT_LE(labelled, 8) << s.n;
        EXPECT_EQ(labelled, (s.n - 1) / s.k + 1) << s.n;
    }

    b = BinAxisLabels(10, 0, 1, 1, 0);
    EXPECT_EQ(BarTexts(b, 10), (Labels{"1", "", "3", "", "5", "", "7", "", "9", ""}));

    // In the exponent form each midpoint with its own normalised mantissa.
    b = BinAxisLabels(12, 0, 100000, 25000, 1);
    EXPECT_EQ(b.exponent, 5);
    texts = BarTexts(b, 12);
    EXPECT_EQ(texts[0], "1.125e5");
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(texts[2], "1.625e5");
    EXPECT_EQ(texts[10], "3.625e5");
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

// Whether a label's mantissa is normalised: one digit before the point
// wherever an exponent is written.
static bool NormalisedMantissa(const std::string& label) {
    const size_t e = label.find('e');
    if (e == std::string::npos) return true;
    const size_t digit = label[0] == '-' ? 1 : 0;
    return e > digit + 1 && label[digit] >= '1' && label[digit] <= '9' && label[digit + 1] == '.';
}

// Real bin labels stand at their bars' midpoints and box-plot labels at
// their lines, within a hundredth of a bar (a step), with a normalised
// mantissa: near 1e9 bars 88 wide read "99,999.904e4" under 999,999,044,
// 4 units off, and box-plot labels "169,999.9783e4".
TEST(ShownDigitsChartAxes, LabelsStandWhereTheyAreDrawn) {
    const struct {
        int n;
        double start, width;
    } bins[] = {{30, 999999000, 88},
                {20, 99973000, 2700},
                {12, 100000, 25000},
                {25, -1.0000003e9, 0.7},
                {40, 1.00001e-5, 3e-11}};
    for (const auto& c : bins) {
        const BinAxisLayout b = BinAxisLabels(c.n, 0, c.start, c.width, 1);
        for (const BinLabel& l : b.labels) {
            SCOPED_TRACE(l.text);
            EXPECT_TRUE(NormalisedMantissa(l.text));
            EXPECT_NEAR(LabelValue(l.text), c.start + (l.bar + 0.5) * c.width, 0.01 * c.width);
        }
    }
    const struct {
        double min, max;
    } boxes[] = {{1699999000, 1700001000}, {99973514, 100026018}, {1.00001e-5, 1.00009e-5},
                 {-100026018, -99973514},  {0, 830000.5},         {12.25, 13.5}};
    for (const auto& r : boxes) {
        const AxisLayout a = BoxPlotAxisLayout(r.min, r.max, true);
        for (size_t i = 0; i < a.labels.size(); ++i) {
            SCOPED_TRACE(a.labels[i]);
            EXPECT_TRUE(NormalisedMantissa(a.labels[i]));
            const double at = int(i) == a.endLabel ? a.max : a.min + double(i) * a.step;
            EXPECT_NEAR(LabelValue(a.labels[i]), at, 0.01 * a.step);
        }
    }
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
                         "100,005e3", "100,014e3", "100,022e3"};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(BarTexts(b, 20)[size_t(i)], i % 3 == 0 ? left[size_t(i / 3)] : "") << i;
    // Real intervals: the midpoints would read 100.01e6 twice, and with
    // exponent 5 ("999.74e5", "999.82e5", "999.91e5") steps of 8,100 would
    // read 8,000 and 9,000 by turns; each label stands at its midpoint
    // (within a hundredth of a bar), its mantissa normalised, all with the
    // decimals the one that needs most takes.
    b = BinAxisLabels(20, 0, 99973000, 2700, 1);
    EXPECT_EQ(b.exponent, 8);
    const Labels mid = {"9.9974350e7", "9.9982450e7", "9.9990550e7", "9.9998650e7",
                        "1.0000675e8", "1.0001485e8", "1.0002295e8"};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(BarTexts(b, 20)[size_t(i)], i % 3 == 0 ? mid[size_t(i / 3)] : "") << i;
    // Ranges that keep the common exponent keep their labels.
    EXPECT_EQ(BinAxisLabels(12, 0, 100000, 25000, 1).exponent, 5);
    EXPECT_EQ(ScaleXAxisLayout(0, 20000000, 0).exponent, 5);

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

// The labels of an axis as they are written: what each stands for, its text,
// and whether it lies within the axis (the X and box-plot axes write one past
// the end, which the chart leaves out).
struct Written {
    std::string what;
    std::vector<double> values; // NaN where a bar has no label
    Labels labels;
    double max = 0;
};

// Every pair of neighbouring labels differs, and each label read back (its
// exponent suffix included) lies within half the distance to its nearer
// neighbour of the value it stands for.
static void ExpectReadApart(const Written& w) {
    SCOPED_TRACE(w.what);
    ASSERT_EQ(w.labels.size(), w.values.size());
    std::vector<size_t> at;
    for (size_t i = 0; i < w.values.size(); ++i) {
        EXPECT_EQ(std::isnan(w.values[i]), w.labels[i].empty()) << i;
        if (!std::isnan(w.values[i])) at.push_back(i);
    }
    ASSERT_GE(at.size(), 2u);
    for (size_t k = 0; k < at.size(); ++k) {
        const std::string& text = w.labels[at[k]];
        if (k > 0) {
            EXPECT_NE(w.labels[at[k - 1]], text) << "labels " << k - 1 << " and " << k;
        }
        double gap = INFINITY;
        if (k > 0) gap = w.values[at[k]] - w.values[at[k - 1]];
        if (k + 1 < at.size()) gap = std::min(gap, w.values[at[k + 1]] - w.values[at[k]]);
        double back = NAN;
        ParseReal(text, back);
        const double v = w.values[at[k]];
        EXPECT_LE(std::fabs(back - v), gap / 2 + std::fabs(v) * 1e-15) << text << " for " << v;
    }
}

// Labels about 7 pixels a character wide on an axis `pixels` long, thinned:
// evenly spaced from the first, apart, and the last within one stride of
// the end.
static void ExpectEvenlyThinned(const Written& w, double pixels) {
    std::vector<size_t> at;
    for (size_t i = 0; i < w.values.size(); ++i)
        if (!std::isnan(w.values[i]) && w.values[i] <= w.max) at.push_back(i);
    if (at.size() < 2) return;
    const double lo = w.values[at.front()];
    const double span = w.max - lo;
    std::vector<LabelExtent> extents;
    for (size_t i : at) {
        const double centre = (w.values[i] - lo) / span * pixels;
        const double half = 3.5 * double(w.labels[i].size());
        extents.push_back({centre - half, centre + half});
    }
    const std::vector<size_t> kept = ThinnedLabels(extents, 6.0);
    SCOPED_TRACE(w.what + " over " + std::to_string(int(pixels)) + " px");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), 0u);
    if (kept.size() < 2) return;
    const size_t stride = kept[1] - kept[0];
    for (size_t j = 1; j < kept.size(); ++j) {
        EXPECT_EQ(kept[j] - kept[j - 1], stride) << j;
        EXPECT_GE(extents[kept[j]].lo, extents[kept[j - 1]].hi + 6.0) << j;
    }
    EXPECT_LT(extents.size() - 1 - kept.back(), stride);
}

// Ranges from a ten-millionth of their values up to ten times them, at
// magnitudes from 1e-300 to 1e300, either sign: the X axis, the box-plot
// axis, the bar labels of a histogram over the range and the value axis's
// tick labels (in either form the control gives them) read apart, and the
// thinned ones stand evenly.  Values near 1e8 a few units apart used to read
// "100.00e6" nine times, the histogram's "1,000.00e5", data from 3.2 to
// 3.2000001 "3.20".
TEST(ChartAxes, LabelsReadApartAtEveryMagnitude) {
    const double magnitudes[] = {1e-300, 1e-200, 1e-100, 1e-30, 3e-7,  1e-3,  1,    3.2,
                                 1e3,    1e6,    1e8,    1e15,  1e100, 1e200, 1e300};
    const double widths[] = {1e-7, 3e-7, 1e-6, 6.4e-6, 1e-5, 1e-4, 1e-3, 1e-2, 0.1, 1, 10};
    for (double m : magnitudes) {
        for (double w : widths) {
            for (double sign : {1.0, -1.0}) {
                const double min = sign > 0 ? m : -m - w * m;
                const double max = min + w * m;
                std::ostringstream at;
                at.precision(17);
                at << min << " .. " << max;
                const std::string range = at.str();
                std::vector<Written> axes;

                const AxisLayout x = ScaleXAxisLayout(min, max, 1);
                Written wx{"X " + range, {}, x.labels, x.max};
                for (size_t i = 0; i < x.labels.size(); ++i)
                    wx.values.push_back(x.min + double(i) * x.step);
                axes.push_back(wx);

                const AxisLayout b = BoxPlotAxisLayout(min, max, true);
                Written wb{"box " + range, {}, b.labels, b.max};
                for (size_t i = 0; i < b.labels.size(); ++i)
                    wb.values.push_back(b.min + double(i) * b.step);
                axes.push_back(wb);

                const int bars = 20;
                const double width = (max - min) / bars;
                const BinAxisLayout h = BinAxisLabels(bars, 0, min, width, 1);
                Written wh{"histogram " + range, {}, BarTexts(h, bars), max};
                for (int i = 0; i < bars; ++i)
                    wh.values.push_back(wh.labels[size_t(i)].empty() ? NAN : min + (i + 0.5) * width);
                if (min + width > min)
                    axes.push_back(wh); // bars a unit of the last place wide have no midpoints

                // The value axis: ticks from its minimum in its steps, as
                // the chart control places them, in fixed decimals or in
                // three significant digits.
                const AxisLayout y = ScaleYAxisLayout(min, max, 0, 1, 0);
                std::vector<double> ticks;
                for (int k = 0; k <= 50 && y.min + k * y.step <= y.max + (y.max - y.min) * 1e-9; ++k)
                    ticks.push_back(y.min + k * y.step);
                axes.push_back({"Y fixed " + range, ticks,
                                TickLabelTexts(ticks, std::min(y.decimals, 9), false), y.max});
                axes.push_back({"Y significant " + range, ticks, TickLabelTexts(ticks, 3, true), y.max});

                for (const Written& a : axes) {
                    ExpectReadApart(a);
                    for (double pixels : {900.0, 460.0, 200.0, 90.0})
                        ExpectEvenlyThinned(a, pixels);
                }
                if (testing::Test::HasFailure()) return; // one range's account is enough
            }
        }
    }
}

// Whole-number labels over bars and axes of whole numbers: starts from 0 to
// beyond the int range, either sign, widths from 1 to a million, a few to
// tens of thousands of bars: the bar labels (every k-th from bar 0, 1 or 2),
// the X axis and the box-plot axis over the same span each read back within
// half a step of the value they stand for, and no two alike.  Cut at the
// common exponent, 1,000,600 among steps of 900 read "1,000e3" and the
// viewer's 997,790 among steps of 5,893 "997e3".
TEST(ChartAxes, WholeNumberLabelsReadBack) {
    const double starts[] = {0,      1,        7,        99,       1000,     12345,
                             999999, 1000000,  10000003, 99973000, 1e8 - 7,  2147483000,
                             1e9,    1e10 + 1, 1e12,     3e15,     -1000000, -99973000};
    const double widths[] = {1, 2, 3, 7, 25, 300, 1000, 2700, 12345, 100000, 1000000};
    const int counts[] = {2, 3, 8, 9, 17, 20, 50, 101, 1000, 41247};
    const auto expectAllDifferent = [](const Labels& labels) {
        std::set<std::string> seen;
        for (const std::string& l : labels) {
            if (!l.empty()) {
                EXPECT_TRUE(seen.insert(l).second) << l << " twice";
            }
        }
    };
    for (double start : starts) {
        for (double width : widths) {
            for (int n : counts) {
                std::ostringstream at;
                at.precision(17);
                at << n << " bars of " << width << " from " << start;
                const std::string what = at.str();
                for (double first : {0.0, 1.0, 2.0}) {
                    const BinAxisLayout b = BinAxisLabels(n, first, start, width, 0);
                    Written w{
                        "bars " + what + ", first " + std::to_string(int(first)), {}, BarTexts(b, n), 0};
                    for (int i = 0; i < n; ++i)
                        w.values.push_back(w.labels[size_t(i)].empty() ? NAN : start + i * width);
                    if (b.labels.size() >= 2) ExpectReadApart(w);
                    expectAllDifferent(w.labels);
                }
                const double end = start + n * width;
                const AxisLayout x = ScaleXAxisLayout(start, end, 0);
                Written wx{"X " + what, {}, x.labels, x.max};
                for (size_t i = 0; i < x.labels.size(); ++i)
                    wx.values.push_back(x.min + double(i) * x.step);
                ExpectReadApart(wx);
                expectAllDifferent(wx.labels);
                const AxisLayout box = BoxPlotAxisLayout(start, end, false);
                Written wb{"box " + what, {}, box.labels, box.max};
                for (size_t i = 0; i < box.labels.size(); ++i)
                    wb.values.push_back(box.min + double(i) * box.step);
                ExpectReadApart(wb);
                expectAllDifferent(wb.labels);
                if (testing::Test::HasFailure()) return; // one case's account is enough
            }
        }
    }
}

// Whole-number labels below ten million are written in full; larger ones
// that read back at the common exponent keep it, and those that do not take
// the first smaller one that does.
TEST(ChartAxes, WholeNumberLabelsAsMet) {
    // Steps of 900 from 1,000,600 ("1,000e3", "1,001e3", ... once): in full.
    EXPECT_EQ(BarTexts(BinAxisLabels(20, 1, 1000000, 300, 0), 20),
              (Labels{"", "", "1,000,600", "", "", "1,001,500", "", "", "1,002,400", "", "", "1,003,300",
                      "", "", "1,004,200", "", "", "1,005,100", "", ""}));
    // Beyond seven digits, the common exponent where its labels read back.
    EXPECT_EQ(BarTexts(BinAxisLabels(20, 1, 100000000, 3000, 0), 20)[2], "100,006e3");
    EXPECT_EQ(ScaleXAxisLayout(0, 2000000, 0).labels.front(), "0");
    EXPECT_EQ(BarTexts(BinAxisLabels(10, 0, 1, 1, 0), 10),
              (Labels{"1", "", "3", "", "5", "", "7", "", "9", ""}));
    // Beyond what a whole-number label holds: real labels, with decimals.
    const AxisLayout far = ScaleXAxisLayout(1e10, 1e10 + 6, 0);
    EXPECT_EQ(far.labels.front(), "100,000.00000e5");
}

// The axes of whole numbers as a newcomer met them: 0 to 119,000 read
// "0e3, 17e3, ..." and 0 to 5.8 million "0e4, 83e4, ...".
TEST(ChartAxes, WholeNumbersBelowTenMillionInFull) {
    EXPECT_EQ(ScaleXAxisLayout(0, 119000, 0).labels, (Labels{"0", "16,999", "33,998", "50,997", "67,996",
                                                             "84,995", "101,994", "119,000", "135,992"}));
    const AxisLayout wide = ScaleXAxisLayout(0, 5810000, 0);
    EXPECT_EQ(wide.exponent, 0);
    EXPECT_EQ(wide.labels[0], "0");
    EXPECT_EQ(wide.labels[1], "829,988");
    EXPECT_EQ(BoxPlotAxisLayout(0, 830000, false).labels[1], "100,000");
}

// The cases as they were met: what the labels read now.
TEST(ChartAxes, NarrowRangesReadApart) {
    // Each label within a twentieth of a step of its value: steps of
    // 2.857 read 2.9 and 2.8 by turns with one digit fewer ("99,999.990e3",
    // "99,999.993e3", "99,999.996e3", "99,999.999e3").
    EXPECT_EQ(ScaleXAxisLayout(99999990, 100000010, 1).labels,
              (Labels{"99,999.9900e3", "99,999.9929e3", "99,999.9957e3", "99,999.9986e3", "100,000.0014e3",
                      "100,000.0043e3", "100,000.0071e3", "100,000.0100e3", "100,000.0129e3"}));
    // A box plot's labels stand at their lines, within a hundredth of a step.
    EXPECT_EQ(BoxPlotAxisLayout(3.2, 3.2000001, true).labels,
              (Labels{"3.2000000000", "3.2000000143", "3.2000000286", "3.2000000429", "3.2000000571",
                      "3.2000000714", "3.2000000857", "3.2000001000", "3.2000001143"}));
    // Common exponent -6: the values 10.0001 .. 10.0009 take three more decimals.
    const AxisLayout small = ScaleXAxisLayout(1.00001e-5, 1.00009e-5, 1);
    EXPECT_EQ(small.exponent, -6);
    EXPECT_EQ(small.labels.front(), "10.00010e-6");
    // Where the rules' labels read apart they stay.
    EXPECT_EQ(ScaleXAxisLayout(0, 250000, 1).labels.back(), "285.71e3");
    EXPECT_EQ(TickLabelTexts({0, 0.25, 0.5}, 2, false), (Labels{"0.00", "0.25", "0.50"}));
    EXPECT_EQ(TickLabelTexts({1e9, 1.0000002e9, 1.0000004e9}, 3, true),
              (Labels{"100,000.00e4", "100,000.02e4", "100,000.04e4"}));
}

// Eight labels of which every second fits: 0, 2, 4, 6 rather than a last
// label crowding out its neighbour (1.00, 57.86, 114.71, 200.00 once);
// nine: 0, 4, 8, which ends on the last label and keeps as many as 0, 3, 6.
TEST(ChartAxes, ThinnedLabelsStandEvenly) {
    const auto row = [](int n, double spacing, double width) {
        std::vector<LabelExtent> e;
        for (int i = 0; i < n; ++i)
            e.push_back({i * spacing - width / 2, i * spacing + width / 2});
        return e;
    };
    EXPECT_EQ(ThinnedLabels(row(8, 40, 50), 6), (std::vector<size_t>{0, 2, 4, 6}));
    EXPECT_EQ(ThinnedLabels(row(9, 40, 90), 6), (std::vector<size_t>{0, 4, 8}));
    EXPECT_EQ(ThinnedLabels(row(8, 40, 30), 6), (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ThinnedLabels(row(2, 10, 30), 6), (std::vector<size_t>{0}));
    EXPECT_TRUE(ThinnedLabels({}, 6).empty());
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
    EXPECT_TRUE(BinAxisLabels(0, 0, 0, 1, 1).labels.empty());
    EXPECT_TRUE(BinAxisLabels(3, 0, NAN, 1, 1).labels.empty());
    EXPECT_EQ(BarTexts(BinAxisLabels(2, 0, 4, 0, 0), 2), (Labels{"4", "4"}));
    const BinAxisLayout huge = BinAxisLabels(12, 0, 0, 1e300, 1);
    for (const BinLabel& l : huge.labels)
        EXPECT_EQ(l.text.find("inf"), std::string::npos) << l.text;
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
    empty.Axis(kAxisY) = ChartAxis{true, 0, 0.004, 0, -1, {}, true, {}};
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

// A real axis whose steps are sevenths of its range labels each step with
// the digits that place it: within a twentieth of a step, so that even steps
// read even ("0.036" at 0.0356, not "0.04" beside "0.07"); value-axis ticks
// group their thousands as the real axis does.
TEST(ChartAxes, LabelsPlaceTheirStepsAndGroupThousands) {
    using Labels = std::vector<std::string>;
    EXPECT_EQ(ScaleXAxisLayout(0, 0.2492, 1).labels,
              (Labels{"0.000", "0.036", "0.071", "0.107", "0.142", "0.178", "0.214", "0.249", "0.285"}));
    const struct {
        double min, max;
    } ranges[] = {{0, 0.2492}, {96, 4000}, {1488.96, 10423}, {3.2, 3.2000001}, {-7.5, 12.25}, {1e6, 1.7e6}};
    for (const auto& r : ranges) {
        const AxisLayout a = ScaleXAxisLayout(r.min, r.max, 1);
        for (size_t i = 0; i < a.labels.size(); ++i) {
            double back = NAN;
            std::string text = a.labels[i];
            const size_t e = text.find('e');
            double scale = 1;
            if (e != std::string::npos) {
                scale = std::pow(10.0, std::stod(text.substr(e + 1)));
                text.erase(e);
            }
            ParseReal(text, back);
            EXPECT_LE(std::fabs(back * scale - (r.min + double(i) * a.step)), a.step / 20)
                << r.min << " to " << r.max << ": " << a.labels[i];
        }
    }
    EXPECT_EQ(TickLabelTexts({0, 2000, 4000}, 2, false), (Labels{"0.00", "2,000.00", "4,000.00"}));
    EXPECT_EQ(TickLabelTexts({-1500000, 0, 1500000}, 0, false), (Labels{"-1,500,000", "0", "1,500,000"}));
}
// Every label reads the value it is drawn at, to the digits it shows: a last
// step that falls a hair short of the axis end is drawn on the end, so it
// stands there and reads the end ("263.25", not "263.21"; "97,956", not
// "97,953").  Steps that stop well short of the end keep their places.
TEST(ChartAxes, LargeMagnitudesLabelsReadWhereTheyStand) {
    struct Case {
        const char* what;
        AxisLayout layout;
        std::string endText; // the label at the end, or "" for none there
    } cases[] = {
        {"box plot, real", BoxPlotAxisLayout(1.0, 263.25, true), "263.25"},
        {"whole-number X", ScaleXAxisLayout(2, 97956, 0), "97,956"},
        {"real X", ScaleXAxisLayout(0.3, 97955.7, 1), "97,955.70"},
        {"box plot, whole numbers", BoxPlotAxisLayout(0, 99, false), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AxisLayout& a = c.layout;
        const double scale = std::pow(10.0, a.exponent);
        for (size_t i = 0; i < a.labels.size(); ++i) {
            const double at = int(i) == a.endLabel ? a.max : a.min + double(i) * a.step;
            if (at > a.max * (1 + 1e-12)) continue; // beyond the end: not drawn
            std::string digits;
            for (char ch : a.labels[i].substr(0, a.labels[i].find('e')))
                if (ch != ',') digits += ch;
            const size_t point = digits.find('.');
            const double half =
                0.5 * std::pow(10.0, point == std::string::npos ? 0 : -int(digits.size() - point - 1));
            EXPECT_LE(std::fabs(std::stod(digits) - at / scale), half * (1 + 1e-9))
                << "label " << i << " \"" << a.labels[i] << "\" at " << at;
        }
        if (c.endText.empty()) {
            EXPECT_EQ(a.endLabel, -1);
        } else {
            ASSERT_GE(a.endLabel, 0);
            EXPECT_EQ(a.labels[size_t(a.endLabel)], c.endText);
        }
    }
    // The chart data keeps where the moved label stands.
    ChartData chart;
    chart.ApplyLayout(kAxisX, BoxPlotAxisLayout(1.0, 263.25, true));
    ASSERT_EQ(chart.Axis(kAxisX).stepLabelAt.size(), size_t(1));
    EXPECT_EQ(chart.Axis(kAxisX).stepLabelAt.begin()->second, 263.25);
}

// The decimals a label writes (after its point, before its exponent).
static int WrittenDecimals(const std::string& label) {
    const size_t point = label.find('.');
    if (point == std::string::npos) return 0;
    const size_t e = label.find('e');
    return int((e == std::string::npos ? label.size() : e) - point - 1);
}

// Each axis writes its labels in one form and with one count of decimals,
// each reading the value it stands at: the Q-Q plot's value axis beside its
// X axis near 1e305 (before: "2e+305", "1.5e+305" beside "35.46e303"), a
// value axis near 1e9 (before: "1e+09" beside "1.0000002e+09"), the box
// axis from 0.001 to 0.002 (before: "1.429e-3, 1.57e-3, 1.714e-3") and bar
// starts at x.5 (before: written as the whole number above, "3" under a
// bar from 2.5).
TEST(ChartAxes, TrueDigitsOneFormAndOneDigitCountPerAxis) {
    const auto oneForm = [](const Labels& labels, const std::vector<double>& values, double within) {
        ASSERT_EQ(labels.size(), values.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            SCOPED_TRACE(labels[i]);
            EXPECT_EQ(WrittenDecimals(labels[i]), WrittenDecimals(labels[0]));
            EXPECT_EQ(labels[i].find('+'), std::string::npos); // no printf exponent
            EXPECT_NEAR(LabelValue(labels[i]), values[i], within + 1e-15 * std::fabs(values[i]));
        }
    };
    const std::vector<double> qq = {0, 5e304, 1e305, 1.5e305, 2e305};
    const Labels y = TickLabelTexts(qq, 3, true);
    EXPECT_EQ(y, (Labels{"0.00e303", "50.00e303", "100.00e303", "150.00e303", "200.00e303"}));
    oneForm(y, qq, 0);
    const AxisLayout x = ScaleXAxisLayout(0, 2e305, 1);
    EXPECT_EQ(x.exponent, 303);
    EXPECT_EQ(y[1].substr(y[1].find('e')), "e303");

    const std::vector<double> near = {1e9, 1.0000002e9, 1.0000004e9};
    oneForm(TickLabelTexts(near, 3, true), near, 0);
    const std::vector<double> fixed = {0.1, 0.1000002, 0.1000004};
    oneForm(TickLabelTexts(fixed, 2, false), fixed, 1e-7);

    const AxisLayout box = BoxPlotAxisLayout(0.001, 0.002, true);
    std::vector<double> at;
    for (size_t i = 0; i < box.labels.size(); ++i)
        at.push_back(int(i) == box.endLabel ? box.max : box.min + double(i) * box.step);
    oneForm(box.labels, at, 0.01 * box.step);
    EXPECT_EQ(box.labels[4], "1.571e-3");

    const BinAxisLayout bars = BinAxisLabels(347, 0, 2.5, 1.0, 0);
    std::vector<double> starts;
    Labels texts;
    for (const BinLabel& l : bars.labels) {
        starts.push_back(2.5 + l.bar);
        texts.push_back(l.text);
    }
    oneForm(texts, starts, 0.01);
    EXPECT_EQ(texts.front(), "2.50");
    // Whole starts stay whole numbers.
    for (const BinLabel& l : BinAxisLabels(10, 1, 1, 1, 0).labels)
        EXPECT_EQ(l.text, std::to_string(1 + l.bar));
}

// Bars a few units of the last place wide far from zero (a histogram of
// -1e12 + N(0, 1e-3), bars of 3e-4): each label in the exponent form of its
// own value with its mantissa in [1, 10), neighbours reading apart, each
// within half a bar of its place.  Before, "-1.000000000000002e12" under
// two bars three apart, and "-0.999999999999999e12" beside
// "-9.999999999999979e11".
TEST(BinAxisLabelsTest, TrueDigitsBarsFarFromZeroReadApart) {
    const struct {
        double start, width;
    } cases[] = {{-1e12 - 3e-3, 3e-4}, {-1.0000000000000002e9 - 3e-6, 3e-7}};
    for (const auto& c : cases) {
        for (int centred : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.start) + (centred ? " centred" : ""));
            const BinAxisLayout b = BinAxisLabels(20, 1, c.start, c.width, centred);
            ASSERT_GE(b.labels.size(), 2u);
            for (size_t k = 0; k < b.labels.size(); ++k) {
                const std::string& text = b.labels[k].text;
                const size_t digit = text[0] == '-' ? 1 : 0;
                EXPECT_TRUE(text[digit] >= '1' && text[digit] <= '9' && text[digit + 1] == '.') << text;
                if (k > 0) {
                    EXPECT_NE(text, b.labels[k - 1].text);
                }
                double back = NAN;
                ParseReal(text, back);
                const double at = c.start + (b.labels[k].bar + (centred ? 0.5 : 0.0)) * c.width;
                EXPECT_LE(std::fabs(back - at), 0.5 * c.width) << text << " for " << at;
            }
        }
    }
}

// Data far from zero with a small spread keep their own range, labels that
// read apart at each step; only a range of a few units of the last place is
// widened (5 % of the value around it, where every point meets in one).
TEST(ChartAxes, TrueDigitsNarrowRangesFarFromZeroKeepTheirOwnScale) {
    const struct {
        double min, max;
        bool widened;
    } cases[] = {
        {-1e12 - 3e-3, -1e12 + 3e-3, false}, // fifty units of the last place
        {1e9, 1e9 + 4e-6, false},
        {-1e-9 * (1 + 1e-13), -1e-9, false},
        {1e9, 1e9 + 5e-7, true}, // four units
        {1, 1 + 1e-15, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.min << " .. " << c.max);
        for (const AxisLayout& a :
             {ScaleXAxisLayout(c.min, c.max, 1), ScaleYAxisLayout(c.min, c.max, 0, 1, 0)}) {
            EXPECT_EQ(a.widened, c.widened);
            if (c.widened) continue;
            EXPECT_EQ(a.min, c.min);
            EXPECT_EQ(a.max, c.max);
        }
        const AxisLayout x = ScaleXAxisLayout(c.min, c.max, 1);
        const std::set<std::string> distinct(x.labels.begin(), x.labels.end());
        EXPECT_EQ(distinct.size(), x.labels.size());
    }
}
