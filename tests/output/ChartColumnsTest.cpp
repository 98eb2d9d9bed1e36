// The whole numbers a chart over a wide range keeps: the columns of a range,
// the ends of each for a monotone function, and the ends and the largest of
// each for a mass, found with a few values a column.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "output/ChartData.h"
#include "tests/support/HangGuard.h"

using namespace kv;

TEST(ChartColumns, WholeNumbersSplitIntoEqualColumns) {
    const struct {
        double first, last;
        int columns;
        double per;
        long count;
    } rows[] = {
        {0, 99, 10, 10, 10},
        {0, 100, 10, 11, 10},
        {-5, 5, 100, 1, 11},
        {7, 7, 3, 1, 1},
        {0, 9999999, 16384, 611, 16367},
        {1, 0, 10, 1, 0},
        {0.5, 10, 10, 1, 0},
        {0, INFINITY, 10, 1, 0},
        {NAN, 3, 10, 1, 0},
    };
    for (const auto& r : rows) {
        const WholeColumns w = SplitWholeNumbers(r.first, r.last, r.columns);
        EXPECT_EQ(w.count, r.count) << r.first << " " << r.last;
        if (w.count == 0) continue;
        EXPECT_EQ(w.per, r.per);
        EXPECT_EQ(w.Begin(0), r.first);
        EXPECT_EQ(w.End(w.count - 1), r.last);
        for (long c = 1; c < w.count; ++c)
            EXPECT_EQ(w.Begin(c), w.End(c - 1) + 1.0);
    }
}

TEST(ChartColumns, MonotoneFunctionsKeepEachColumnsEnds) {
    EXPECT_EQ(MonotoneColumnPoints(3, 8, 4), (std::vector<double>{3, 4, 5, 6, 7, 8}));
    const std::vector<double> at = MonotoneColumnPoints(0, 1e7, 1000);
    EXPECT_LE(at.size(), 2000u);
    EXPECT_EQ(at.front(), 0.0);
    EXPECT_EQ(at.back(), 1e7);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_TRUE(std::adjacent_find(at.begin(), at.end()) == at.end());
    EXPECT_TRUE(MonotoneColumnPoints(5, 4).empty());
}

// Masses that rise to one peak and fall, over a million whole numbers in
// 1000 columns: the largest of every column is among the whole numbers kept
// (against the column's every value), asked at a few values a column.
TEST(ChartColumns, MassesKeepTheLargestOfEachColumn) {
    const double first = 0, last = 999999;
    const int columns = 1000;
    struct Case {
        std::string name;
        std::function<double(double)> mass;
        double hint;
    };
    const auto bump = [](double m, double s) {
        return [m, s](double x) { return std::exp(-0.5 * (x - m) * (x - m) / (s * s)); };
    };
    const Case cases[] = {
        {"wide bump", bump(412345.5, 80000.0), 412345},
        {"narrow bump inside a column", bump(123456.0, 3.0), 123456},
        {"bump across a column's end", bump(124000.0, 40.0), 124000},
        {"falling", [](double x) { return std::exp(-x / 150000.0); }, 0},
        {"rising", [](double x) { return x; }, 500000},
        {"flat", [](double) { return 1e-6; }, 0},
        {"Poisson-like plateau",
         [](double x) { return x == 600000 || x == 600001 ? 2.0
                               : x < 600000               ? 1.0
                                                          : 0.5; }, 600000},
    };
    const WholeColumns w = SplitWholeNumbers(first, last, columns);
    for (const Case& c : cases) {
        long asked = 0;
        const auto counted = [&](double x) {
            ++asked;
            return c.mass(x);
        };
        const std::vector<double> at = PeakColumnPoints(first, last, counted, c.hint, columns);
        EXPECT_LE(asked, 12L * columns) << c.name;
        EXPECT_LE(at.size(), size_t(3 * columns)) << c.name;
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << c.name;
        for (long col = 0; col < w.count; ++col) {
            double most = 0;
            for (double x = w.Begin(col); x <= w.End(col); x += 1.0)
                most = std::max(most, c.mass(x));
            double kept = 0;
            for (auto it = std::lower_bound(at.begin(), at.end(), w.Begin(col));
                 it != at.end() && *it <= w.End(col); ++it)
                kept = std::max(kept, c.mass(*it));
            ASSERT_EQ(kept, most) << c.name << ", column " << col;
        }
    }
    // Taken as it comes (no hint): the same, asked at every whole number.
    long asked = 0;
    const auto twoPeaks = [&](double x) {
        ++asked;
        return x == 10 || x == 20 ? 1.0 : 0.0;
    };
    const std::vector<double> at = PeakColumnPoints(0, 99999, twoPeaks, NAN, 1000);
    EXPECT_EQ(asked, 100000);
    EXPECT_TRUE(std::binary_search(at.begin(), at.end(), 10.0));
    // Narrow ranges keep every whole number.
    EXPECT_EQ(PeakColumnPoints(
                  0, 5, [](double) { return 1.0; }, 0, 4)
                  .size(),
              6u);
}

// From 2^53 on not every whole number is a double and x + 1 is x: the
// column points of ranges there (and of the widest ranges doubles hold)
// still come back, ascending, each once, within the range.  Stepping by 1
// never ended.
TEST(ChartColumnsAdmittedModels, RangesBeyondTwoToThe53Return) {
    HangGuard guard(60, "the column points of ranges beyond 2^53");
    const double big = 0x1p53;
    const auto check = [](const std::vector<double>& at, double first, double last) {
        ASSERT_FALSE(at.empty());
        EXPECT_EQ(at.front(), first);
        EXPECT_EQ(at.back(), last);
        EXPECT_TRUE(std::adjacent_find(at.begin(), at.end(), std::greater_equal<double>()) == at.end());
    };
    const auto bump = [big](double x) { return std::exp(-std::fabs(x - big - 5e6) / 1e6); };
    const auto spike = [big](double x) { return x == big + 12 ? 1.0 : 0.0; };
    const struct {
        double first, last;
    } ranges[] = {{big, big + 10},         {big - 6, big + 6}, {big, big + 1e7}, {-big - 1e7, -big},
                  {0x1p60, 0x1p60 + 4096}, {-1e300, 1e300},    {0, 0x1p62}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.first);
        check(MonotoneColumnPoints(r.first, r.last, 1000), r.first, r.last);
        check(PeakColumnPoints(r.first, r.last, bump, big + 5e6, 1000), r.first, r.last);
        check(PeakColumnPoints(r.first, r.last, bump, NAN, 1000), r.first, r.last);
    }
    // The peak of a column is still found there.
    const std::vector<double> at = PeakColumnPoints(big, big + 1e6, spike, big + 12, 1000);
    EXPECT_TRUE(std::binary_search(at.begin(), at.end(), big + 12));
    const std::vector<double> all = PeakColumnPoints(big, big + 40, spike, NAN, 4);
    EXPECT_TRUE(std::binary_search(all.begin(), all.end(), big + 12));
}
