#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "output/ChartData.h"

using namespace kv;

namespace {

using Runs = std::vector<std::vector<ChartPoint>>;

// A staircase of n steps over [0, n], rising from 0 to 1, each step a run.
Runs Staircase(int n, double jumpAt = -1, double jump = 0) {
    Runs runs;
    for (int j = 0; j < n; ++j) {
        const double v = double(j + 1) / n + (j >= jumpAt && jumpAt >= 0 ? jump : 0);
        runs.push_back({{double(j), v}, {double(j + 1), v}});
    }
    return runs;
}

size_t PointsOf(const Runs& runs) {
    size_t n = 0;
    for (const auto& r : runs)
        n += r.size();
    return n;
}

bool Same(const Runs& a, const Runs& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& r, const auto& q) {
        return std::equal(r.begin(), r.end(), q.begin(), q.end(),
                          [](const ChartPoint& p, const ChartPoint& o) { return p.x == o.x && p.y == o.y; });
    });
}

} // namespace

// Runs of a line with gaps: kept as they are while no pixel column holds
// more than two of them; where one does, those within a pixel row of each
// other become one run through their first, lowest, highest and last point.
TEST(ChartRuns, ReducedToWhatPixelsShow) {
    const struct Case {
        const char* name;
        Runs runs;
        int columns, rows;
        size_t wantRuns; // 0: at most two to a column
    } cases[] = {
        {"steps wider than a column", Staircase(40), 640, 400, 40},
        {"two steps to a column", Staircase(100), 50, 400, 100},
        {"a million steps", Staircase(1000000), 700, 500, 0},
        {"a jump higher than a row", Staircase(100000, 50000, 0.5), 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double xmax = double(c.runs.size());
        const Runs out = ReduceRuns(c.runs, 0, xmax, 0, 1.5, c.columns, c.rows);
        if (c.wantRuns) {
            EXPECT_EQ(out.size(), c.wantRuns);
            EXPECT_TRUE(Same(out, c.runs));
            continue;
        }
        // A few to a column: the merged steps inside it (first, lowest,
        // highest, last) and the step that crosses into the next.
        EXPECT_LE(out.size(), size_t(2 * c.columns));
        EXPECT_LE(PointsOf(out), size_t(6 * c.columns));
        // The ends of the line and its lowest and highest values are drawn.
        double lo = 1e9, hi = -1e9, left = 1e9, right = -1e9;
        for (const auto& r : out)
            for (const ChartPoint& p : r) {
                lo = std::min(lo, p.y);
                hi = std::max(hi, p.y);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
        EXPECT_EQ(lo, c.runs.front().front().y);
        EXPECT_EQ(hi, c.runs.back().back().y);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(right, xmax);
    }
    // Steps wholly outside the X range shown are left out; one that crosses
    // its end, or starts on its right edge, is kept.
    const Runs part = ReduceRuns(Staircase(1000), 99.5, 200, 0, 1.5, 800, 400);
    ASSERT_EQ(part.size(), 102u);
    EXPECT_EQ(part.front().front().x, 99);
    EXPECT_EQ(part.back().front().x, 200);
}

// A jump higher than a pixel row inside a crowded column stays a gap: no run
// reaches from below it to above it, whether the jump stands on a column's
// edge or inside the column; a jump lower than a row is drawn as one run.
TEST(ChartRuns, JumpTallerThanARowStaysAGap) {
    const struct Case {
        const char* name;
        int jumpAt;
        double jump;
        bool gap;
    } cases[] = {
        {"on a column's edge", 50000, 0.5, true},          {"inside a column", 50500, 0.5, true},
        {"after a column's first step", 50001, 0.5, true}, {"before a column's last step", 50999, 0.5, true},
        {"lower than a row", 50500, 0.005, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double below = double(c.jumpAt) / 100000, above = below + c.jump;
        const Runs jumped = ReduceRuns(Staircase(100000, c.jumpAt, c.jump), 0, 100000, 0, 1.5, 100, 100);
        bool bridged = false;
        for (const auto& r : jumped) {
            const auto [a, b] = std::minmax_element(
                r.begin(), r.end(), [](const ChartPoint& p, const ChartPoint& q) { return p.y < q.y; });
            bridged = bridged || (a->y <= below && b->y >= above);
        }
        EXPECT_EQ(bridged, !c.gap);
    }
}

// Spans that cannot be divided into pixel columns (one whose width
// overflows, one narrower than the scale can hold) reduce nothing: the runs
// come back as they are, none lost.
TEST(ChartRuns, SpansThatCannotBeDividedKeepTheRuns) {
    const struct Case {
        const char* name;
        double xmin, xmax, x0, dx;
    } cases[] = {
        {"overflowing span", -9e307, 9e307, 9e307, 1e292},
        {"span below 1e-306", 0, 1e-310, 0, 1e-314},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runs runs;
        std::vector<ChartPoint> run;
        for (int i = 0; i < 200; ++i) {
            const ChartPoint p{c.x0 + i * c.dx, double(i % 7)};
            runs.push_back({p, p});
            run.push_back(p);
        }
        EXPECT_TRUE(Same(ReduceRuns(runs, c.xmin, c.xmax, 0, 7, 10, 10), runs));
        EXPECT_EQ(DecimateRun(run, c.xmin, c.xmax, 10).size(), run.size());
        EXPECT_EQ(CellsPerUnit(c.xmin, c.xmax, 10), 0.0);
    }
    EXPECT_EQ(CellOf(kChartGap, 0, 1, 10), -1);
    EXPECT_EQ(CellOf(1e300, 0, 1e10, 10), 10);
    EXPECT_EQ(CellOf(2.5, 0, 1, 10), 2);
}

// The line read from its values reduces as its runs do, holding only what
// it keeps: rising steps, a sawtooth and a line through values, each with
// and without gaps.
TEST(ChartRuns, ReducedFromTheValuesAsFromTheRuns) {
    for (const bool sawtooth : {false, true})
        for (const bool steps : {false, true}) {
            SCOPED_TRACE(std::string(sawtooth ? "sawtooth" : "rising") + (steps ? " steps" : " line"));
            std::vector<double> x, y;
            for (int j = 0; j < 30000; ++j) {
                const double v = sawtooth ? (j % 37) / 37.0 : j / 30000.0;
                x.insert(x.end(), {double(j), double(j) + 0.5});
                y.insert(y.end(), {v, v});
                if (j % 3 == 0) {
                    x.push_back(kChartHidden);
                    y.push_back(kChartHidden);
                }
            }
            const ChartRunSet flat = ChartRunsFlat(x, y, steps);
            const ChartRunSet a = ReduceLine(x, y, steps, 0, 30000, 0, 1.05, 300, 200);
            const ChartRunSet b = ReduceRunsFlat(flat, 0, 30000, 0, 1.05, 300, 200);
            EXPECT_EQ(a.ends, b.ends);
            ASSERT_EQ(a.points.size(), b.points.size());
            for (size_t i = 0; i < a.points.size(); ++i)
                EXPECT_TRUE(a.points[i].x == b.points[i].x && a.points[i].y == b.points[i].y) << i;
            // A few runs to a column, or one to each of the sawtooth's levels.
            EXPECT_LE(a.ends.size(), size_t(300 * (sawtooth ? 40 : 4)));
        }
}

// Bars narrower than a pixel column as the columns show them: the highest
// bar reaching into each column (a bar across a column's end in both), the
// fewer columns of a narrower window the highest of those they cover, and
// one outline along the tops, down to the base only where no bar stands.
TEST(ChartRunsLargeMagnitudes, SubPixelBarsAsColumnTops) {
    const std::vector<double> left = {0.0, 0.2, 2.9, 6.0, 7.5, NAN};
    const std::vector<double> right = {0.1, 0.3, 3.1, 6.1, 7.6, 7.7};
    const std::vector<double> top = {1.0, 3.0, 2.0, 5.0, 4.0, 9.0};
    const std::vector<double> tops = BarColumnTops(left, right, top, 0.0, 8.0, 8);
    ASSERT_EQ(tops.size(), 8u);
    const double expected[8] = {3.0, NAN, 2.0, 2.0, NAN, NAN, 5.0, 4.0};
    for (size_t c = 0; c < 8; ++c)
        if (std::isnan(expected[c]))
            EXPECT_TRUE(std::isnan(tops[c])) << c;
        else
            EXPECT_EQ(tops[c], expected[c]) << c;
    EXPECT_TRUE(BarColumnTops(left, right, top, 1.0, 1.0, 8).empty());
    const std::vector<double> four = FewerColumnTops(tops, 4);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0], 3.0);
    EXPECT_EQ(four[1], 2.0);
    EXPECT_TRUE(std::isnan(four[2]));
    EXPECT_EQ(four[3], 5.0);
    const std::vector<ChartPoint> outline = ColumnTopsOutline(four, 0.0, 8.0, 0.0);
    const std::vector<ChartPoint> want = {{0, 0}, {0, 0}, {0, 3}, {2, 3}, {2, 2}, {4, 2},
                                          {4, 0}, {6, 0}, {6, 5}, {8, 5}, {8, 0}};
    ASSERT_EQ(outline.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(outline[i].x, want[i].x) << i;
        EXPECT_EQ(outline[i].y, want[i].y) << i;
    }
}
