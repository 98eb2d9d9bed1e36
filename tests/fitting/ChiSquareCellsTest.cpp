// The equal-width chi-square test without windows: the proposal of
// intervals for continuous and discrete models, the built counts and the
// statistic against SciPy (tests/fitting/data/ew_oracles.py), the cell
// grouping's state machine and row texts, and the result table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ChiSquareCells.h"
#include "output/TableCopy.h"
#include "platform/HelpTopic.h"
#include "platform/Sentinels.h"
#include "tests/support/ExampleData.h"
#include "tests/support/ReportTestKit.h"
#include "tests/support/SpecifiedModels.h"

using namespace kv;
using namespace kv::reporttest;
using kv::testdata::ExampleValues;
using kv::testmodels::MakeModel;

namespace {

// The success probability carries the estimated status and the second parameter, 1, the known one,
// so a proposal counts one estimated parameter. That count sets both the minimum number of
// intervals and the degrees of freedom.
std::unique_ptr<uCModel> Bernoulli(double p) {
    return MakeModel(FamilyCode::Bernoulli, {kStatusML, kStatusKnown}, {p, 1});
}
std::unique_ptr<uCModel> Poisson(double lambda) {
    return MakeModel(FamilyCode::Poisson, {kStatusML}, {lambda});
}
// Bounded below at 0, one estimated parameter.
std::unique_ptr<uCModel> Exponential() {
    return MakeModel(FamilyCode::Exponential, {kStatusKnown, kStatusML}, {0.0, 2.0});
}

// Histogram settings of a data set, set by hand so that each case says
// which histogram the proposal follows.
struct Hist {
    // `first` is where the histogram's first interval starts, not its upper end. The proposal has
    // to add one width to reach its own first endpoint: a continuous {0, 1, 9} gives f = 0 + 1 =
    // 1.
    double first, width;
    int k;
};
void SetHistograms(uCSample& s, Hist current, Hist deflt) {
    s.m_histFirst = current.first;
    s.m_histWidth = current.width;
    s.m_histIntervals = current.k;
    s.m_defaultHistFirst = deflt.first;
    s.m_defaultHistWidth = deflt.width;
    s.m_defaultHistIntervals = deflt.k;
    // A count of -1 means that no equal-width settings are stored, so the proposal goes to the
    // histograms set above. Without this reset, settings kept in the sample from an earlier case
    // would win over them.
    s.m_ewChiSquareIntervals = -1;
}

// Builds a record directly from counts, so cell and statistic tests need neither a model nor a
// sample. `expected` is read up to the length of `observed`, so it must be at least as long. The
// endpoints are simply 1, 2, 3 and so on, which lets a test recognise an interval by its endpoint.
CChiSquareCellRec RecordWithCounts(std::vector<double> observed, std::vector<double> expected, int minimum) {
    CChiSquareCellRec rec;
    rec.m_intervals = int(observed.size());
    rec.m_minIntervals = minimum;
    for (size_t i = 0; i < observed.size(); ++i) {
        rec.m_observed[i] = observed[i];
        rec.m_expected[i] = expected[i];
        rec.m_endpoints[i] = double(i + 1);
    }
    // Gives each interval its own cell; the grouping tests start from this state. `m_computed` is
    // set afterwards, so the record counts as built whatever this call leaves in that field.
    UnbuildCells(rec, true);
    rec.m_computed = 1;
    return rec;
}

} // namespace

// ------------------------------------------------------------ proposal

TEST(EqualWidthProposal, DiscreteModels) {
    // Three zeros and five ones have the mean 5/8, the same 0.625 the Bernoulli model gets below.
    uCSample zeroOne = MakeSample({0, 1, 1, 0, 1, 1, 0, 1}, "zero-one", 0);
    uCSample counts = MakeSample({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 3, 2}, "counts", 0);
    auto bernoulli = Bernoulli(0.625);
    auto poisson = Poisson(3.8);
    struct Case {
        const char* what;
        uCSample* sample;
        const uCModel* model;
        Hist current, deflt;
        int minimum;
        double f, w;
        int k;
        // For a discrete model `last` is the first value of the open last interval: f + (k - 2) *
        // w + 1. With f = 1, w = 2 and k = 6 that is 1 + 8 + 1 = 10.
        double last;
    } cases[] = {
        // Two support values, one estimated parameter: one interval per value.
        {"Bernoulli", &zeroOne, bernoulli.get(), {0, 1, 2}, {0, 1, 2}, 2, 0, 1, 2, 1},
        // The current histogram fits: f = w + first - 1.
        {"current histogram", &counts, poisson.get(), {0, 2, 6}, {0, 1, 11}, 3, 1, 2, 6, 10},
        // Too few intervals: the default histogram's width 5 halves to 2, k = 2k + 1.
        {"odd width halved", &counts, poisson.get(), {0, 2, 2}, {0, 5, 1}, 3, 4, 2, 3, 7},
        // A width of 1 is not halved: k is raised to the minimum.
        {"width one", &counts, poisson.get(), {0, 2, 2}, {0, 1, 2}, 3, 0, 1, 3, 2},
        // Below the support: f moves up by w, k down by one.
        {"moved up", &counts, poisson.get(), {-10, 2, 6}, {-5, 2, 8}, 3, 0, 2, 6, 9},
    };
    // In "odd width halved", f = 4 comes from the width before halving (5 + 0 - 1), while `last`
    // uses the halved one: 4 + 1 * 2 + 1 = 7. In "moved up" the current histogram would start at
    // -10 + 2 - 1 = -9, so the default is taken instead: f goes -4, -2, 0 while k goes 8, 7, 6.
    for (const Case& c : cases) {
        SetHistograms(*c.sample, c.current, c.deflt);
        CChiSquareCellRec rec;
        ASSERT_TRUE(ProposeEqualWidthIntervals(rec, *c.model, *c.sample)) << c.what;
        // The Poisson minimum of 3 is one estimated parameter plus 2, which leaves at least one
        // degree of freedom after 1 and the parameter are subtracted. The Bernoulli model has just
        // two support values, so its minimum stays at 2.
        EXPECT_EQ(rec.m_minIntervals, c.minimum) << c.what;
        EXPECT_EQ(rec.m_first, c.f) << c.what;
        EXPECT_EQ(rec.m_width, c.w) << c.what;
        EXPECT_EQ(rec.m_intervals, c.k) << c.what;
        EXPECT_EQ(rec.m_last, c.last) << c.what;
        // A fresh proposal has no merged cells and no counts yet: one cell per interval, and
        // `m_computed` still 0.
        EXPECT_EQ(rec.m_cells, c.k) << c.what;
        EXPECT_EQ(rec.m_computed, 0) << c.what;
        EXPECT_EQ(rec.m_estimatedParams, 1) << c.what;
    }
}

// For continuous models f is first + width, without the discrete "- 1". In "moved up" the current
// histogram gives f = 0, which is not above the exponential's lower end, so the default {-2, 1, 6}
// is used: f goes -1, 0, 1 and k goes 6, 5, 4. In "halved" the same two steps take k from 4 to 2,
// below the minimum of 3, so w becomes 0.5 and k becomes 4.
TEST(EqualWidthProposal, ContinuousModels) {
    uCSample s = MakeSample({0.2, 0.5, 1.1, 1.7, 2.4, 3.0, 3.9, 5.2, 6.1, 8.0}, "times", 1);
    auto exponential = Exponential();
    struct Case {
        const char* what;
        Hist current, deflt;
        double f, w;
        int k;
    } cases[] = {
        {"current histogram", {0, 1, 9}, {0, 2, 5}, 1, 1, 9},
        // f <= 0 at the model's lower end: the defaults, moved up until f > 0.
        {"moved up", {-1, 1, 9}, {-2, 1, 6}, 1, 1, 4},
        // Moving up leaves too few intervals: w halves and k doubles.
        {"halved", {-1, 1, 9}, {-2, 1, 4}, 1, 0.5, 4},
        // A histogram of more than 100 intervals is held at 100.
        {"clamped", {0, 0.05, 160}, {0, 1, 9}, 0.05, 0.05, 100},
    };
    for (const Case& c : cases) {
        SetHistograms(s, c.current, c.deflt);
        CChiSquareCellRec rec;
        ASSERT_TRUE(ProposeEqualWidthIntervals(rec, *exponential, s)) << c.what;
        EXPECT_EQ(rec.m_minIntervals, 3) << c.what;
        EXPECT_DOUBLE_EQ(rec.m_first, c.f) << c.what;
        EXPECT_DOUBLE_EQ(rec.m_width, c.w) << c.what;
        EXPECT_EQ(rec.m_intervals, c.k) << c.what;
        // With continuous data `last` is the lower end of the open last interval. The first and
        // last intervals are open-ended, so k - 2 widths lie between f and `last`: 1 + 7 * 1 = 8
        // for the first case.
        EXPECT_DOUBLE_EQ(rec.m_last, c.f + (c.k - 2) * c.w) << c.what;
    }
}

TEST(EqualWidthProposal, StoredSettingsAndBuiltRecordsAreKept) {
    uCSample s = MakeSample({0.2, 0.5, 1.1, 1.7, 2.4, 3.0, 3.9, 5.2, 6.1, 8.0}, "times", 1);
    SetHistograms(s, {0, 1, 9}, {0, 2, 5});
    // These values differ from what the current histogram would give (f = 1, w = 1, k = 9), so the
    // expectations below show that stored settings come first.
    s.m_ewChiSquareFirst = 0.5;
    s.m_ewChiSquareWidth = 1.5;
    s.m_ewChiSquareIntervals = 6;
    auto exponential = Exponential();
    CChiSquareCellRec rec;
    ASSERT_TRUE(ProposeEqualWidthIntervals(rec, *exponential, s));
    EXPECT_EQ(rec.m_first, 0.5);
    EXPECT_EQ(rec.m_width, 1.5);
    EXPECT_EQ(rec.m_intervals, 6);

    BuildEqualWidthCells(rec, *exponential, s);
    CellGrouping g = GroupingOf(rec);
    // `selected` counts cells from 0, so this joins the second and third cells and leaves five
    // cells for six intervals. The later proposal must not undo that grouping.
    g.selected = 1;
    MergeWithNext(g, rec.m_minIntervals);
    ASSERT_TRUE(AcceptGrouping(rec, g));
    s.m_ewChiSquareIntervals = 9; // a built record does not look at the data set again
    ASSERT_TRUE(ProposeEqualWidthIntervals(rec, *exponential, s));
    EXPECT_EQ(rec.m_intervals, 6);
    EXPECT_EQ(rec.m_cells, 5);
    EXPECT_EQ(rec.m_computed, 1);
}

// A model whose lower end lies above the default histogram's last end point:
// moving f up by w would empty the intervals, and halving an empty count
// would never end.  No proposal; the record keeps what it had.
TEST(EqualWidthProposal, NoProposalWhenTheModelStartsAboveTheHistogram) {
    uCSample s = MakeSample({0.2, 0.5, 1.1, 1.7, 2.4}, "times", 1);
    // Here f would start at -29. Even five steps of width 1 end at -24, still below the model's
    // lower end of 0, so the intervals run out before f gets there.
    SetHistograms(s, {-30, 1, 5}, {-30, 1, 5});
    auto exponential = Exponential();
    CChiSquareCellRec rec;
    // Arbitrary marker values: a refused proposal must return false before it writes anything to
    // the record.
    rec.m_first = 7;
    rec.m_intervals = 8;
    EXPECT_FALSE(ProposeEqualWidthIntervals(rec, *exponential, s));
    EXPECT_EQ(rec.m_first, 7);
    EXPECT_EQ(rec.m_intervals, 8);
    SetHistograms(s, {0, 0, 5}, {0, 0, 5}); // and a width of 0 never moves f
    EXPECT_FALSE(ProposeEqualWidthIntervals(rec, *exponential, s));
}

// ------------------------------------------------------------ counts

TEST(EqualWidthCells, ContinuousCountsAndStatisticAgainstSciPy) {
    uCSample s = MakeSample(ExampleValues("faithful-eruptions.kvd", 150), "eruptions", 1);
    auto normal =
        MakeModel(FamilyCode::Normal, {kStatusML, kStatusML}, {3.4565399999999999, 1.1870274281020918});
    CChiSquareCellRec rec;
    // The record is filled by hand instead of by a proposal, so `m_minIntervals` has to be set
    // too: merging and accepting both depend on it. Two estimated parameters plus 2 give 4.
    rec.m_first = 2.0;
    rec.m_width = 0.5;
    rec.m_intervals = 8;
    rec.m_minIntervals = 4;
    BuildEqualWidthCells(rec, *normal, s);
    const double observed[] = {34.0, 18.0, 4.0, 5.0, 15.0, 32.0, 40.0, 2.0};
    const double expected[] = {16.48533253801026,  15.04031753187337,  21.013951361740858,
                               24.65084821788914,  24.279103540350977, 20.077505590194693,
                               13.939890999828991, 14.513050220111706};
    for (size_t i = 0; i < 8; ++i) {
        // Observed counts are whole numbers and must match exactly. Expected counts come from the
        // distribution function, so they get a relative tolerance of 1e-9.
        EXPECT_EQ(rec.m_observed[i], observed[i]) << i;
        EXPECT_NEAR(rec.m_expected[i], expected[i], 1e-9 * expected[i]) << i;
    }
    // The seventh endpoint is f + 6 * w = 2 + 3 = 5, the same value as `m_last`, because the
    // eighth interval takes everything above it.
    EXPECT_EQ(rec.m_endpoints[6], 5.0);
    EXPECT_EQ(rec.m_endpoints[7], kUnbounded); // the normal's upper end
    EXPECT_EQ(rec.m_last, 5.0);
    CellGrouping g = GroupingOf(rec);
    // The upper pair is merged first, which leaves the index of the lower pair unchanged. In the
    // other order intervals 7 and 8 would move down to cells 5 and 6, and `selected = 6` would
    // point at the last cell.
    g.selected = 6; // intervals 7 and 8, then 1 and 2
    MergeWithNext(g, rec.m_minIntervals);
    g.selected = 0;
    MergeWithNext(g, rec.m_minIntervals);
    // `g` is a working copy. The record takes over the merged cells only here, so this has to come
    // before the statistic, which is summed over the record's cells.
    ASSERT_TRUE(AcceptGrouping(rec, g));
    ASSERT_TRUE(ComputeEqualWidthStatistic(rec));
    EXPECT_NEAR(rec.m_statistic, 59.813675683702556, 1e-8 * 59.8);
    EXPECT_EQ(rec.m_smallCells, 0);
}

TEST(EqualWidthCells, DiscreteCountsAndStatisticAgainstSciPy) {
    uCSample s = MakeSample(ExampleValues("discoveries.kvd", 1000), "discoveries", 0);
    // The 1000 passed above is not the sample size: the data set yields 100 values, and the
    // expected counts below are scaled to that total.
    ASSERT_EQ(s.m_nCount, 100);
    auto poisson = Poisson(3.1);
    CChiSquareCellRec rec;
    // With f = 1 and w = 2 the intervals hold the values 0 to 1, 2 to 3, 4 to 5, 6 to 7, and 8
    // upwards. An endpoint belongs to the interval it closes.
    rec.m_first = 1;
    rec.m_width = 2;
    rec.m_intervals = 5;
    rec.m_minIntervals = 3;
    BuildEqualWidthCells(rec, *poisson, s);
    const double observed[] = {21, 46, 19, 10, 4};
    const double expected[] = {18.470172981358697, 44.01382155854584, 28.082621999498127, 8.012132198392974,
                               1.4212512622043594};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(rec.m_observed[i], observed[i]) << i;
        EXPECT_NEAR(rec.m_expected[i], expected[i], 1e-9 * expected[i]) << i;
    }
    // Integer endpoints; the last is the Poisson's unbounded upper end.
    EXPECT_EQ((std::vector<double>(rec.m_endpoints.begin(), rec.m_endpoints.begin() + 4)),
              (std::vector<double>{1, 3, 5, 7}));
    EXPECT_EQ(CellRowTexts(rec, GroupingOf(rec), 4, false)[1], "infinity");
    ASSERT_TRUE(ComputeEqualWidthStatistic(rec));
    EXPECT_NEAR(rec.m_statistic, 8.545823028791293, 1e-8 * 8.5);
    // The last interval's expected count of about 1.42 is below 5, so it counts as small. Small
    // cells are reported but do not stop the statistic.
    EXPECT_EQ(rec.m_smallCells, 1);
}

// ------------------------------------------------------------ cells

TEST(EqualWidthCells, MergeSeparateAndUndo) {
    std::vector<double> o(10), e(10);
    for (size_t i = 0; i < 10; ++i) {
        o[i] = double(i + 1);
        // An expected count of 6 keeps every cell above the small-cell limit of 5, so the mark
        // column stays empty throughout this test.
        e[i] = 6.0;
    }
    CChiSquareCellRec rec = RecordWithCounts(o, e, 3);
    CellGrouping g = GroupingOf(rec);
    // The first flag allows merging with the next cell. The other two are off while each cell
    // still holds a single interval.
    EXPECT_EQ(CellButtonsFor(g, 10), (CellButtons{true, false, false}));
    g.selected = 2;
    // The result does not tell whether a merge took place. It is true when the merge brings the
    // number of cells exactly to the minimum, so that the caller can show its notice; here nine
    // cells remain and the minimum is 3.
    EXPECT_FALSE(MergeWithNext(g, rec.m_minIntervals));
    ASSERT_EQ(g.cells, 9);
    std::vector<std::string> labels;
    for (int c = 0; c < g.cells; ++c)
        labels.push_back(CellLabel(g, c));
    EXPECT_EQ(labels, (std::vector<std::string>{"1: 1..1", "2: 2..2", "3: 3..4", "4: 5..5", "5: 6..6",
                                                "6: 7..7", "7: 8..8", "8: 9..9", "9: 10..10"}));
    // In a row, index 0 is the label, 1 the upper endpoint, 4 the observed count, 5 the expected
    // count, 8 the small mark and 9 the contribution. A merged cell shows the sums of its
    // intervals and the endpoint of its last one.
    const std::vector<std::string> merged = CellRowTexts(rec, g, 2, true);
    EXPECT_EQ(merged[0], "3: 3..4");
    EXPECT_EQ(merged[1], "4.00000");  // endpoint of interval 4
    EXPECT_EQ(merged[4], "7   ");     // O = 3 + 4
    EXPECT_EQ(merged[5], "12.00000"); // E = 6 + 6
    EXPECT_EQ(merged[8], "");
    EXPECT_EQ(CellButtonsFor(g, 10), (CellButtons{true, true, true}));

    // Splits the selected cell back into its single intervals, and the cells after it are
    // renumbered: interval 4 becomes cell 4 again.
    SeparateCell(g);
    ASSERT_EQ(g.cells, 10);
    EXPECT_EQ(CellLabel(g, 2), "3: 3..3");
    EXPECT_EQ(CellLabel(g, 3), "4: 4..4");
    EXPECT_EQ(CellRowTexts(rec, g, 3, true)[4], "4   ");
    EXPECT_EQ(CellButtonsFor(g, 10), (CellButtons{true, false, false}));

    g.selected = 9; // the last cell merges with nothing
    EXPECT_EQ(CellButtonsFor(g, 10), (CellButtons{false, false, false}));
    g.selected = -2; // a heading row
    EXPECT_EQ(CellButtonsFor(g, 10), (CellButtons{false, false, false}));

    g.selected = 0;
    // Six merges take ten cells down to four, the seventh reaches the minimum of three and returns
    // true.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(MergeWithNext(g, rec.m_minIntervals)) << i;
    EXPECT_TRUE(MergeWithNext(g, rec.m_minIntervals)); // three cells: the minimum, merge done
    EXPECT_EQ(g.cells, 3);
    // Merging below the minimum is still carried out, again with false as the result. The limit is
    // enforced when the grouping is accepted, not here.
    EXPECT_FALSE(MergeWithNext(g, rec.m_minIntervals));
    EXPECT_EQ(g.cells, 2);
    CChiSquareCellRec before = rec;
    EXPECT_FALSE(AcceptGrouping(rec, g)); // below the minimum: refused, record unchanged
    EXPECT_EQ(rec.m_cells, before.m_cells);
    EXPECT_EQ(rec.m_groupEnd, before.m_groupEnd);
    // Goes back to one cell per interval in a single step, whatever was merged before, and so
    // needs the interval count from the record.
    UndoAllMerging(g, rec.m_intervals);
    EXPECT_EQ(g.cells, 10);
    EXPECT_EQ(CellLabel(g, 9), "10: 10..10");
    EXPECT_EQ(MinimumCellsReached(), "This is the minimum number of intervals allowed for the test.");
    EXPECT_EQ(
        TooFewCellsForModel(3),
        "A valid equal-width chi-square goodness-of-fit test with this model requires at least 3 intervals.");
}

// A cell is small when E is below 5 by more than a relative 1e-8. The contribution is (O - E)^2 /
// E, as in 1.9^2 / 4.9 = 0.7367. When E is zero or as tiny as 1e-16 the quotient has no usable
// value: with O = 0 and E = 0 it counts as 0, with O = 1 the cell is invalid.
TEST(EqualWidthCells, SmallMarkAndContributions) {
    struct Case {
        double o, e;
        const char* mark;
        double contribution;
        bool invalid;
    } cases[] = {
        {3, 4.9, "#", 0.7367346938775511, false},
        {3, 5.0, "", 0.8, false},
        {5, 5.0 * (1 - 1e-10), "", 0, false}, // 5 within 1e-8 relative: not small, O = E
        {0, 0, "#", 0, false},
        {1, 0, "#", kUnbounded, true},
        {1, 1e-16, "#", kUnbounded, true},
        {0, 2e-15, "#", 2e-15, false},
    };
    for (const Case& c : cases) {
        // The two extra cells have O = E and add nothing, so the statistic of the whole record
        // equals the contribution of the cell under test.
        const CChiSquareCellRec rec = RecordWithCounts({c.o, 10, 10}, {c.e, 10, 10}, 2);
        const std::vector<std::string> row = CellRowTexts(rec, GroupingOf(rec), 0, true);
        EXPECT_EQ(row[8], c.mark) << c.o << " " << c.e;
        const CellContribution add = ChiSquareContribution(c.o, c.e);
        // Where the expected contribution is 0 the tolerance is 0 as well. For O = 5 and E = 5 *
        // (1 - 1e-10) the plain formula would give about 5e-20, so counts that close must be taken
        // as equal and yield exactly 0.
        EXPECT_NEAR(add.value, c.contribution, 1e-12 * c.contribution) << c.o << " " << c.e;
        EXPECT_EQ(add.invalid, c.invalid) << c.o << " " << c.e;
        // Computing writes the statistic into the record, so it works on a copy. One invalid cell
        // makes the whole computation return false, and the statistic is then not looked at.
        CChiSquareCellRec copy = rec;
        EXPECT_EQ(ComputeEqualWidthStatistic(copy), !c.invalid) << c.o << " " << c.e;
        if (!c.invalid) {
            EXPECT_NEAR(copy.m_statistic, c.contribution, 1e-12 * c.contribution);
        }
    }
    // The row shows infinity for the refused cell.
    const CChiSquareCellRec rec = RecordWithCounts({1, 10}, {0, 11}, 2);
    EXPECT_EQ(CellRowTexts(rec, GroupingOf(rec), 0, true)[9], "infinity");
    EXPECT_EQ(InvalidCellGrouping(), "The current cell grouping is invalid.");
}

// The copy of the cells: the headings, then each cell with its counts as a
// spreadsheet reads numbers (no thousands separators, the three parts of a
// number in one cell), the texts the grid shows unchanged otherwise.
TEST(EqualWidthCells, CopyTextOfTheCells) {
    CChiSquareCellRec rec = RecordWithCounts({1500, 2500, 3000}, {1400.5, 2600, 3000}, 2);
    // The endpoints need not increase here, because they are only turned into text. They cover a
    // value with a thousands separator, one shown with an exponent, and the unbounded end.
    rec.m_endpoints[0] = 1234.5;
    rec.m_endpoints[1] = 2e-7;
    rec.m_endpoints[2] = kUnbounded;
    const CellGrouping g = GroupingOf(rec);
    // The grid text keeps its thousands separator and trailing blanks; the copied text further
    // down has neither.
    EXPECT_EQ(CellRowTexts(rec, g, 0, true)[4], "1,500   ");
    EXPECT_EQ(CellRowTexts(rec, g, 0, true)[5], "1,400.50000");
    const ReportTable t = ChiSquareCellsTable(rec, g, true);
    // Two heading rows and three cells. Table rows count from 1, so the first cell is in row 3.
    ASSERT_EQ(t.Rows(), 5);
    // O - E squared over E: 99.5^2 / 1400.5 and 100^2 / 2600 (by hand).
    EXPECT_EQ(TableCopyText(t, {1, 1, t.Rows(), t.Cols()}),
              "Cell Structure\t\tCounts\t\t\tContribution to Statistic\n"
              "Contents\tUpper Endpoint\tSample\tModel (Expected)\t\t\n"
              "1: 1..1\t1234.50000\t1500\t1400.50000\t\t7.069082470546234\n"
              "2: 2..2\t2.00000e-7\t2500\t2600.00000\t\t3.8461538461538463\n"
              "3: 3..3\tinfinity\t3000\t3000.00000\t\t0.00000");

    // Discrete: whole endpoints, the unbounded end as the word.
    rec.m_endpoints[0] = 1234;
    const ReportTable d = ChiSquareCellsTable(rec, g, false);
    EXPECT_EQ(CellRowTexts(rec, g, 0, false)[1], "1,234");
    // The table itself keeps "1,234" as the grid shows it. The separator is dropped only when the
    // text is copied, as the next expectation shows with 1234.
    EXPECT_EQ(d.Text(3, 2), "1,234");
    EXPECT_EQ(d.Text(5, 2), "infinity");
    EXPECT_EQ(TableCopyText(d, {3, 1, 3, d.Cols()}),
              "1: 1..1\t1234\t\t\t1500\t1400.50000\t\t7.069082470546234");
}

// ------------------------------------------------------------ table

TEST(EqualWidthTable, TwoCellsWithOneEstimatedParameter) {
    uCSample s = MakeSample({0, 1, 1, 0, 1, 1, 0, 1}, "zero-one", 0);
    auto bernoulli = Bernoulli(0.625);
    SetHistograms(s, {0, 1, 2}, {0, 1, 2});
    CChiSquareCellRec rec;
    ASSERT_TRUE(ProposeEqualWidthIntervals(rec, *bernoulli, s));
    BuildEqualWidthCells(rec, *bernoulli, s);
    ASSERT_TRUE(ComputeEqualWidthStatistic(rec));
    EXPECT_NEAR(rec.m_statistic, 0, 1e-12); // 3 and 5 observed, 3 and 5 expected
    const ReportTable t =
        FillEqualWidthTable(*bernoulli, s, rec, GofLayout::Advanced, DefaultReportTexts(kEqualWidthLayout));
    EXPECT_EQ(t.Text(5, 6), "0");
    EXPECT_EQ(t.Text(6, 3), "Interval width (values per interval)");
    EXPECT_EQ(t.Text(6, 6), "1");
    // Cells over intervals: nothing is merged here. After one merge the grouped test below shows
    // 4/5.
    EXPECT_EQ(t.Text(7, 6), "2/2");
    EXPECT_EQ(t.Text(12, 3), "Error:");
    EXPECT_EQ(t.Text(12, 4), "The test is not statistically valid due to the");
    EXPECT_EQ(t.Text(13, 4), "improper number of degrees of freedom.");
    // With 0 degrees of freedom there is no chi-square distribution to compare with, so the
    // p-value and the critical values are starred out.
    EXPECT_EQ(Row(t, 18, 9), (Cells{"", "", "0", "  ***", "  ***", "  ***", "  ***", "  ***", "  ***"}));
    // Degrees of freedom, the p-value, then the critical values at the levels 0.25, 0.15, 0.10,
    // 0.05 and 0.01. A statistic of 0 gives the p-value 1.000 and lies below them all, so a single
    // "No" stands under the first.
    EXPECT_EQ(Row(t, 20, 9), (Cells{"", "", "1", "1.000", "1.323", "2.072", "2.706", "3.841", "6.635"}));
    EXPECT_EQ(Row(t, 21, 9), (Cells{"", "", "", "  Reject?", "  No", "", "", "", ""}));
    EXPECT_FALSE(t.RowHidden(12));
    // The settings in use are now stored in the sample, where `SetHistograms` had left -1. A later
    // unbuilt record would be proposed from them.
    EXPECT_EQ(s.m_ewChiSquareFirst, 0);
    EXPECT_EQ(s.m_ewChiSquareWidth, 1);
    EXPECT_EQ(s.m_ewChiSquareIntervals, 2);
}

TEST(EqualWidthTable, DiscreteGroupedAgainstSciPy) {
    uCSample s = MakeSample(ExampleValues("discoveries.kvd", 1000), "discoveries", 0);
    auto poisson = Poisson(3.1);
    CChiSquareCellRec rec;
    rec.m_first = 1;
    rec.m_width = 2;
    rec.m_intervals = 5;
    rec.m_minIntervals = 3;
    // No proposal runs here, so the number of estimated parameters is set by hand. The lower of
    // the two degrees of freedom depends on it: 4 - 1 - 1 = 2, against 4 - 1 = 3.
    rec.m_estimatedParams = 1;
    BuildEqualWidthCells(rec, *poisson, s);
    CellGrouping g = GroupingOf(rec);
    // Joins the intervals 6 to 7 and 8 upwards: 14 observed against 8.012 + 1.421 = 9.433
    // expected. That brings the statistic down from 8.546 to 5.584.
    g.selected = 3;
    MergeWithNext(g, rec.m_minIntervals);
    ASSERT_TRUE(AcceptGrouping(rec, g));
    ASSERT_TRUE(ComputeEqualWidthStatistic(rec));
    EXPECT_NEAR(rec.m_statistic, 5.584339943502782, 1e-8 * 5.6);
    const ReportTexts texts = DefaultReportTexts(kEqualWidthLayout);
    const ReportTable adv = FillEqualWidthTable(*poisson, s, rec, GofLayout::Advanced, texts);
    EXPECT_EQ(adv.Text(7, 6), "4/5");
    EXPECT_EQ(adv.Text(9, 6), "0");
    // With 2 degrees of freedom the test is valid, so the error row is hidden rather than removed
    // and the rows below keep their numbers.
    EXPECT_TRUE(adv.RowHidden(12));
    EXPECT_EQ(Row(adv, 18, 9), (Cells{"", "", "2", "0.061", "2.773", "3.794", "4.605", "5.991", "9.210"}));
    EXPECT_EQ(Row(adv, 20, 9), (Cells{"", "", "3", "0.134", "4.108", "5.317", "6.251", "7.815", "11.345"}));
    // Above the first two critical values of df 3, below the third.
    EXPECT_EQ(Row(adv, 21, 9), (Cells{"", "", "", "  Reject?", "  Yes", "", "  No", "", ""}));
    // The standard layout has a single line of critical values, the one for cells - 1 = 3 degrees
    // of freedom, with the verdict directly below it in row 19.
    const ReportTable std3 = FillEqualWidthTable(*poisson, s, rec, GofLayout::Standard, texts);
    EXPECT_EQ(std3.Rows(), 19);
    EXPECT_EQ(Row(std3, 18, 9), (Cells{"", "", "3", "0.134", "4.108", "5.317", "6.251", "7.815", "11.345"}));
    EXPECT_EQ(std3.Text(19, 7), "  No");
    EXPECT_EQ(EqualWidthResultSpec(OwnerCode::GofTestsDiscrete).helpTopic,
              HelpTopic::EqualWidthTableStandard);
}

// ------------------------------------------------------------ configuration

TEST(EqualWidthConfig, EditsWithinBoundsUnbuildAndUngroup) {
    // The first two numbers are the smallest and largest observation, the last two the ends of the
    // model's range.
    const EqualWidthRanges continuousRange{0.2, 8.0, 0, kUnbounded};
    const EqualWidthRanges discreteRange{0, 12, 0, kInfiniteCount};
    struct Case {
        bool continuous;
        ConfigEdit row;
        double value;
        bool accepted;
    } cases[] = {
        {true, ConfigEdit::First, 7.99, true},     {true, ConfigEdit::First, 8.0, false},
        {true, ConfigEdit::First, -50, true},      {true, ConfigEdit::Width, 1e-6, true},
        {true, ConfigEdit::Width, 0, false},       {true, ConfigEdit::Intervals, 3, true},
        {true, ConfigEdit::Intervals, 2, false},   {true, ConfigEdit::Intervals, 99, true},
        {true, ConfigEdit::Intervals, 100, false}, {false, ConfigEdit::First, 11, true},
        {false, ConfigEdit::First, 12, false},     {false, ConfigEdit::Width, 1, true},
        {false, ConfigEdit::Width, 0, false},      {false, ConfigEdit::Width, 1.5, false},
    };
    for (const Case& c : cases) {
        CChiSquareCellRec rec = RecordWithCounts({1, 2, 3, 4, 5, 6}, {3, 3, 3, 3, 3, 6}, 3);
        rec.m_first = 1;
        rec.m_width = 2;
        // Fewer cells than the six intervals marks the record as grouped. An accepted edit has to
        // reset this, because merged cells mean nothing once the intervals change.
        rec.m_cells = 4; // grouped
        const CChiSquareCellRec before = rec;
        EXPECT_EQ(ApplyConfigEdit(rec, c.row, c.value, c.continuous ? continuousRange : discreteRange,
                                  c.continuous),
                  c.accepted)
            << int(c.row) << " " << c.value;
        if (c.accepted) {
            EXPECT_EQ(rec.m_computed, 0);
            // For an edit of the interval count this compares with the new count, so entering 99
            // must also give 99 cells.
            EXPECT_EQ(rec.m_cells, rec.m_intervals); // row 10 shows 0
        } else {
            // A refused value leaves the record as it was: still built, still grouped, with the
            // old first endpoint.
            EXPECT_EQ(rec.m_computed, before.m_computed);
            EXPECT_EQ(rec.m_cells, 4);
            EXPECT_EQ(rec.m_first, before.m_first);
        }
    }
}

// The bounds the value entries keep: first endpoint below the largest
// observation, width above 0 (discrete at least 1), k from the minimum to 99.
TEST(EqualWidthConfig, EntryBounds) {
    CChiSquareCellRec rec;
    rec.m_minIntervals = 4;
    const EqualWidthRanges range{0.2, 8.0, 0, kUnbounded};
    struct Case {
        bool continuous;
        ConfigEdit row;
        double lower;
        // A strict flag of 1 excludes the bound itself. The interval count therefore has the upper
        // bound 100 with the flag set, which admits 99, while its lower bound, the record's
        // minimum of 4, may be entered.
        int lowerStrict;
        double upper;
        int upperStrict;
    } cases[] = {
        {true, ConfigEdit::First, -kNoRealBound, 1, 8.0, 1},
        {false, ConfigEdit::First, -kNoRealBound, 1, 8.0, 1},
        {true, ConfigEdit::Width, 0.0, 1, kNoRealBound, 1},
        {false, ConfigEdit::Width, 1.0, 0, kNoRealBound, 1},
        {true, ConfigEdit::Intervals, 4.0, 0, 100.0, 1},
        {false, ConfigEdit::Intervals, 4.0, 0, 100.0, 1},
    };
    for (const Case& c : cases) {
        const EntryBounds b = ConfigEditBounds(rec, c.row, range, c.continuous);
        EXPECT_EQ(b.lower, c.lower) << int(c.row) << c.continuous;
        EXPECT_EQ(b.lowerStrict, c.lowerStrict) << int(c.row) << c.continuous;
        EXPECT_EQ(b.upper, c.upper) << int(c.row) << c.continuous;
        EXPECT_EQ(b.upperStrict, c.upperStrict) << int(c.row) << c.continuous;
    }
}

TEST(EqualWidthConfig, GridRows) {
    CChiSquareCellRec rec;
    rec.m_first = 1;
    rec.m_width = 2;
    rec.m_intervals = 6;
    rec.m_cells = 4;
    // Agrees with the discrete rule for the last interval: 1 + (6 - 2) * 2 + 1 = 10.
    rec.m_last = 10;
    const auto rows = EqualWidthConfigRows(rec, {0, 12, 0, kInfiniteCount}, false);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[3].label, "to  ");
    EXPECT_EQ(rows[3].value, (std::vector<std::string>{"infinity"}));
    EXPECT_EQ(rows[4].label, "Upper endpoint of first interval  ");
    EXPECT_EQ(rows[4].value, (std::vector<std::string>{"1"}));
    // The position in the list and the grid row differ: the ninth entry belongs to row 10. It
    // shows intervals less cells, 6 - 4 = 2, and so 0 when nothing is merged.
    EXPECT_EQ(rows[8].row, 10);
    EXPECT_EQ(rows[8].value, (std::vector<std::string>{"2"}));
    // For a continuous model a real number is split into three strings for the grid, whereas the
    // interval count remains a single one.
    const auto real = EqualWidthConfigRows(rec, {0.2, 8.0, 0, kUnbounded}, true);
    EXPECT_EQ(real[5].value.size(), 3u);
    EXPECT_EQ(real[6].value, (std::vector<std::string>{"6"}));
}
