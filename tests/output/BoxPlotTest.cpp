// The box plots without a window: the value axis's step, exponent and
// labels, the eleven segments of a box, and their pixels with clipping and
// arrowheads.

#include <gtest/gtest.h>

#include "output/BoxPlot.h"
#include "output/ChartAxes.h"

using namespace kv;

TEST(BoxPlotAxis, LabelStep) {
    struct Case {
        int h, step, count;
        bool fits;
    } cases[] = {
        {20, 3, 6, true},               // 20 div 2 = 10 > 8, 20 div 3 = 6
        {21, 3, 7, true},               // the comparisons window's raised maximum
        {8, 1, 8, true},                //
        {12000, 5000, 2, true},         // no 2500 in this list
        {10000001, 1000000, 10, false}, // ten million: the largest step
    };
    for (const Case& c : cases) {
        int step = 0, count = 0;
        EXPECT_EQ(ChooseLabelStep(c.h, 8, step, count), c.fits) << c.h;
        EXPECT_EQ(step, c.step) << c.h;
        EXPECT_EQ(count, c.count) << c.h;
    }
    int step = 0, count = 0;
    ChooseAxisStep(12000, 8, step, count);
    EXPECT_EQ(step, 2500); // the other list keeps it
}

TEST(BoxPlotAxis, Exponent) {
    struct Case {
        double min, max;
        int e;
    } cases[] = {{0.001, 0.009, -4}, {0.01, 0.09, -3}, {0.1, 0.9, 0}, {1, 20, 0}, {-5, 99999, 0},
                 {0, 250000, 3},     {0, 1e7, 5},      {-3e8, 1, 6},  {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BoxPlotExponent(c.min, c.max), c.e) << c.min << " " << c.max;
}

TEST(BoxPlotAxis, Labels) {
    const AxisLayout i = BoxPlotAxisLayout(1, 20, false);
    EXPECT_EQ(i.step, 3);
    EXPECT_EQ(i.labels, (std::vector<std::string>{"1", "4", "7", "10", "13", "16", "19"}));
    const AxisLayout raised = BoxPlotAxisLayout(1, 21, false);
    EXPECT_EQ(raised.labels.size(), 8u);
    EXPECT_EQ(raised.labels.back(), "22");
    const AxisLayout small = BoxPlotAxisLayout(0.001, 0.009, true);
    EXPECT_EQ(small.labels.front(), "1.000e-3"); // the decimals of 2.143e-3 beside it
    EXPECT_EQ(small.labels.size(), 9u);
    EXPECT_NEAR(small.step, 0.008 / 7.001, 1e-18);
    const AxisLayout big = BoxPlotAxisLayout(0, 1e7, false);
    EXPECT_EQ(big.step, 1000000);
    EXPECT_EQ(big.labels[1], "10e5");
}

TEST(BoxPlotGeometry, ElevenSegments) {
    const BoxValues b{1, 2, 3, 4, 5, 6, 7};
    const std::vector<BoxSegment> s = BoxPlotSegments(b, 2.5);
    ASSERT_EQ(s.size(), 11u);
    EXPECT_EQ(s[0], (BoxSegment{1, 3.0, 3, 3.0}));     // left whisker at 1/2
    EXPECT_EQ(s[1], (BoxSegment{3, 2.625, 5, 2.625})); // box bottom
    EXPECT_EQ(s[2], (BoxSegment{3, 3.375, 5, 3.375})); // box top
    EXPECT_EQ(s[3], (BoxSegment{5, 3.0, 7, 3.0}));     // right whisker
    EXPECT_EQ(s[4], (BoxSegment{1, 2.875, 1, 3.125})); // smallest-value tick
    EXPECT_EQ(s[5], (BoxSegment{2, 2.75, 2, 3.25}));   // lower eighth
    EXPECT_EQ(s[7], (BoxSegment{4, 2.5, 4, 3.5}));     // median across the band
    EXPECT_EQ(s[10], (BoxSegment{7, 2.875, 7, 3.125}));
}

// A whisker past the axis is cut at it and gets an arrowhead; ticks outside
// the axis are not drawn.
TEST(BoxPlotGeometry, ClippingAndArrowheads) {
    // Values 0 .. 10 over pixels 100 .. 600; levels 0 .. 1 over rows 400 .. 0.
    const BoxPixelMap m = BoxPixelMapThrough(0, 10, 1, 100, 600, 0, 400);
    EXPECT_DOUBLE_EQ(m.f, 50);
    EXPECT_DOUBLE_EQ(m.r, -400);
    const BoxValues inside{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(BoxPlotPixelSegments(inside, 0, m, 0, 10).size(), 11u);

    const BoxValues past{-2, -1, 3, 4, 5, 6, 12};
    const std::vector<BoxSegment> s = BoxPlotPixelSegments(past, 0, m, 0, 10);
    // 4 edges, ticks b2..b5 (b0, b1 and b6 lie outside), 2 + 2 arrowhead strokes.
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0], (BoxSegment{100, 200, 250, 200})); // left whisker from the axis
    EXPECT_EQ(s[3], (BoxSegment{350, 200, 600, 200})); // right whisker to the axis
    EXPECT_EQ(s[8], (BoxSegment{120, 220, 100, 200}));
    EXPECT_EQ(s[9], (BoxSegment{100, 200, 120, 180}));
    EXPECT_EQ(s[10], (BoxSegment{580, 220, 600, 200}));
}

TEST(BoxPlotPicture, Comparisons) {
    std::vector<double> v{1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 8};
    const std::array<uint32_t, 18> colors{10, 11, 12, 13, 14, 15, 16, 17, 18,
                                          19, 20, 21, 22, 23, 24, 25, 26, 27};
    const BoxPlotPicture p = BuildBoxPlotComparisons(v, {"A", "B"}, 1, 8, false, colors);
    ASSERT_EQ(p.bands.size(), 2u);
    EXPECT_EQ(p.bands[0].base, 1.25);
    EXPECT_EQ(p.bands[1].base, 0.0);
    EXPECT_EQ(p.bands[0].color, 10u);
    EXPECT_EQ(p.bands[1].color, 11u);
    EXPECT_EQ(p.bands[1].values[6], 8);
    EXPECT_EQ(p.chart.Axis(kAxisY).max, 2.25);
    EXPECT_EQ(p.chart.Axis(kAxisX).max, 9); // whole numbers: one more
    EXPECT_EQ(p.chart.Series(1).legend, "B");
    EXPECT_EQ(p.chart.Title(kTitleTop), "Box-Plot Comparisons");
    const BoxPlotPicture one = BuildBoxPlotPicture({1, 2, 3, 4, 5, 6, 7}, 1, 7, true);
    EXPECT_EQ(one.chart.Series(0).legend, "Sample box plot");
    EXPECT_EQ(one.chart.Axis(kAxisY).min, -0.1);
    EXPECT_EQ(one.bands[0].color, kBoxPlotBlue);
}
