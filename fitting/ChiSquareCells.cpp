/*
 * Builds the equal-width chi-square test from proposed intervals to the finished result table. The
 * record carries the state: a proposal or an edit sets f, w and k and leaves it unbuilt, and
 * BuildEqualWidthCells then fills endpoints and counts, which the statistic and the table read.
 * Building resets the grouping, so merging comes after it and the statistic after both. Merging
 * only rewrites a list of cell ends in a CellGrouping copy; counts stay per interval and
 * CellSpanOf sums them whenever a cell is needed. The result table finally stores f, w and k in
 * the sample, where the next proposal for an unbuilt record starts.
 */
#include "fitting/ChiSquareCells.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/AutoFit.h"
#include "core/DistributionFunctions.h"
#include "core/IntervalProbabilities.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "platform/HelpTopic.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

namespace kv {
namespace {

// Bounds on the proposal's loops: the default histogram has at most a few
// hundred intervals, so a model's lower end is passed or found out of reach
// well within these.
constexpr int kMaxSteps = 10000;
// Doubling grows fast: from k = 1, seven halvings of the width already give 128 intervals.
constexpr int kMaxHalvings = 64;

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
double RoundNearest(double x) {
    return std::floor(x + 0.5);
}

// An integer of a discrete proposal, held within the int range.
int RoundToInt(double x) {
    const double r = RoundNearest(x);
    // The negated comparison also catches NaN, which therefore becomes -kInfiniteCount. Both range
    // tests come before the cast because converting an out-of-range double to int is undefined.
    if (!(r > -double(kInfiniteCount))) return -kInfiniteCount;
    if (r > double(kInfiniteCount)) return kInfiniteCount;
    return int(r);
}

// Fills the whole array, not just the first k entries, so no end from an earlier grouping
// survives. m_cells is copied from m_intervals, so k must have its final value before the call.
void OneCellPerInterval(CChiSquareCellRec& rec) {
    for (int i = 0; i < kMaxChiSquareIntervals; ++i)
        rec.m_groupEnd[size_t(i)] = i;
    rec.m_cells = rec.m_intervals;
}

// Candidate f, w and k, kept apart from the record so that a failed proposal can be dropped
// without touching it.
struct Proposal {
    double f = 0, w = 0;
    int k = 0;
};

// Continuous: the default histogram's intervals moved above the model's lower
// end, then halved until there are enough of them.
bool ContinuousFallback(const uCSample& s, double low, int minimum, Proposal& p) {
    p.w = s.m_defaultHistWidth;
    // f is the upper end of the first interval, hence one width above the histogram's lower end.
    p.f = s.m_defaultHistFirst + p.w;
    p.k = s.m_defaultHistIntervals;
    if (!(p.w > 0) || !std::isfinite(p.f)) return false;
    // Each step drops one interval from the left. With low 0, f = -1, w = 1 and k = 5, two steps
    // give f = 1 and k = 3. An f equal to low also moves on, since the first interval would hold
    // nothing of the model.
    for (int step = 0; p.f <= low; ++step) {
        if (step >= kMaxSteps || p.k < 1) return false;
        p.f += p.w;
        p.k -= 1;
    }
    if (p.k < 1) return false; // nothing of the histogram lies above the lower end
    // f stays put while the width halves and k doubles: 3 intervals with a minimum of 7 become 6,
    // then 12, at a quarter of the width.
    for (int h = 0; p.k < minimum; ++h) {
        if (h >= kMaxHalvings) return false;
        p.w /= 2;
        p.k *= 2;
    }
    return true;
}

// Discrete: the same with whole widths; an odd width halves to w div 2 with
// one more interval, a width of 1 raises k to the minimum.
bool DiscreteFallback(const uCSample& s, int low, int minimum, Proposal& p) {
    const int w0 = RoundToInt(s.m_defaultHistWidth);
    p.w = w0;
    // The last whole number in the histogram's first interval: starting at 0 with width 3 it holds
    // 0, 1 and 2, so f is 2.
    p.f = w0 + RoundToInt(s.m_defaultHistFirst) - 1;
    p.k = s.m_defaultHistIntervals;
    if (w0 < 1) return false;
    // Here f may equal low, because a discrete interval includes its upper endpoint and the first
    // one then still holds the value low.
    for (int step = 0; p.f < low; ++step) {
        if (step >= kMaxSteps || p.k < 1) return false;
        p.f += p.w;
        p.k -= 1;
    }
    if (p.k < 1) return false;
    int w = w0;
    for (int h = 0; p.k < minimum && h < kMaxHalvings; ++h) {
        if (w == 1) {
            p.k = minimum;
            break;
        }
        // Width 5 with k = 3 becomes width 2 with k = 7, which spans 14 values instead of 15; the
        // extra interval makes up for most of what the integer division drops.
        p.k = 2 * p.k + (w % 2);
        w /= 2;
    }
    p.w = w;
    return true;
}

} // namespace

// ---------------------------------------------------------------- proposal

EqualWidthRanges EqualWidthRangesOf(const uCModel& model, const uCSample& sample) {
    SupportRange support;
    model.Support(&support);
    EqualWidthRanges r{sample.m_min, sample.m_max, support.lower, support.upper};
    // Rounding also turns unbounded ends into plus or minus kInfiniteCount, which is what lets the
    // proposal cast the model's range to int.
    if (!sample.m_bContinuous) {
        r.dataLow = RoundToInt(r.dataLow);
        r.dataHigh = RoundToInt(r.dataHigh);
        r.modelLow = RoundToInt(r.modelLow);
        r.modelHigh = RoundToInt(r.modelHigh);
    }
    return r;
}

// Interval k - 1 closes at f + (k - 2)w. For f = 10, w = 5 and k = 6 that is 30, where the last
// continuous interval begins; in discrete data 30 still belongs to interval k - 1, so the last one
// begins at 31.
double LastIntervalEnd(double f, double w, int k, bool continuous) {
    return f + (k - 2) * w + (continuous ? 0.0 : 1.0);
}

// Works on a local Proposal and writes the record only after the last point of failure, which is
// what keeps it unchanged on a false return. A built record returns at once, so stored sample
// settings cannot replace what the user has set.
bool ProposeEqualWidthIntervals(CChiSquareCellRec& rec, const uCModel& model, const uCSample& sample) {
    if (rec.m_computed == 1) return true;
    const bool continuous = sample.m_bContinuous != 0;
    const EqualWidthRanges range = EqualWidthRangesOf(model, sample);
    int e = 0, nonML = 0;
    CountEstimatedParameters(model, &e, &nonML);
    // With e + 2 cells the smaller degrees of freedom, cells - e - 1, are still 1.
    int minimum = e + 2;
    Proposal p{sample.m_ewChiSquareFirst, sample.m_ewChiSquareWidth, sample.m_ewChiSquareIntervals};
    if (continuous) {
        // A negative stored k means the sample holds no settings from an earlier test, so the
        // current histogram is used.
        if (p.k < 0) {
            p.w = sample.m_histWidth;
            p.f = sample.m_histFirst + p.w;
            p.k = sample.m_histIntervals;
        }
        const double last = LastIntervalEnd(p.f, p.w, p.k, true);
        // Both outer intervals must reach into the model's range, so f has to lie strictly above
        // its lower end and the last interval has to start strictly below its upper end. The
        // negated forms also send NaN to the fallback.
        if (!(p.f > range.modelLow) || !(last < range.modelHigh) || p.k < minimum || !(p.w > 0))
            if (!ContinuousFallback(sample, range.modelLow, minimum, p)) return false;
    } else {
        const int lo = int(range.modelLow), hi = int(range.modelHigh);
        if (p.k >= 0) {
            p.w = RoundToInt(p.w);
            p.f = RoundToInt(p.f);
        } else {
            p.w = RoundToInt(sample.m_histWidth);
            p.f = p.w + RoundToInt(sample.m_histFirst) - 1;
            p.k = sample.m_histIntervals;
        }
        // Computed in double because the ends can be plus or minus kInfiniteCount, whose
        // difference could overflow an int.
        const double values = double(hi) - double(lo) + 1;
        // For a support of 0 to 3 and e = 3, the minimum 5 exceeds the 4 values, so f = 0, w = 1
        // and k = 4. The minimum drops to 4 as well, or the record would demand more cells than
        // there are values.
        if (double(minimum) >= values) {
            // No more support values than intervals needed: one per value.
            p.f = lo;
            p.w = 1;
            minimum = int(values);
            p.k = minimum;
        } else {
            const double last = LastIntervalEnd(p.f, p.w, p.k, false);
            // Equality is accepted at both ends, unlike the continuous case: f = lo leaves the
            // value lo in the first interval, and last = hi leaves hi in the last.
            if (p.f < lo || last > hi || p.k < minimum || p.w < 1)
                if (!DiscreteFallback(sample, lo, minimum, p)) return false;
        }
    }
    rec.m_estimatedParams = e;
    rec.m_nonMLEstimate = nonML;
    rec.m_minIntervals = minimum;
    rec.m_first = p.f;
    rec.m_width = p.w;
    // Cutting k to the array size loses no data, because the last interval is open and takes in
    // whatever the dropped ones covered.
    rec.m_intervals = std::clamp(p.k, minimum, kMaxChiSquareIntervals);
    UnbuildCells(rec, continuous);
    return true;
}

void UnbuildCells(CChiSquareCellRec& rec, bool continuous) {
    rec.m_computed = 0;
    // k is clamped first because both the cell count and the last interval's lower end are derived
    // from it.
    rec.m_intervals = std::clamp(rec.m_intervals, 1, kMaxChiSquareIntervals);
    OneCellPerInterval(rec);
    rec.m_last = LastIntervalEnd(rec.m_first, rec.m_width, rec.m_intervals, continuous);
}

void BuildEqualWidthCells(CChiSquareCellRec& rec, const uCModel& model, const uCSample& sample) {
    const bool continuous = sample.m_bContinuous != 0;
    const int k = std::clamp(rec.m_intervals, 1, kMaxChiSquareIntervals);
    rec.m_intervals = k;
    // A discrete observation equal to an endpoint belongs to the interval the
    // endpoint closes.
    const double s = continuous ? rec.m_first : rec.m_first + 0.1;
    // For discrete f = 3 and w = 2 the ends are 3.1, 5.1 and so on, so observations of 3 fall
    // below the first end. They are rounded back to 3 and 5 once counting is done.
    for (int i = 0; i < k; ++i)
        rec.m_endpoints[size_t(i)] = s + i * rec.m_width;
    // The last end is unbounded while counts and probabilities are computed, so the last interval
    // takes everything above the one before it.
    rec.m_endpoints[size_t(k - 1)] = kUnbounded;
    // A view of the record's own array: later changes to m_endpoints, such as the rounding, are
    // seen through it.
    const std::span<double> ends(rec.m_endpoints.data(), size_t(k));
    double largest = 0;
    ComputeIntervalCounts(sample, ends, std::span<double>(rec.m_observed.data(), size_t(k)), &largest);
    if (!continuous)
        for (int i = 0; i < k - 1; ++i)
            rec.m_endpoints[size_t(i)] = RoundNearest(rec.m_endpoints[size_t(i)]);
    // Must follow the rounding, so that the model is evaluated at the whole-number endpoints, and
    // precede the replacement of the last end.
    ComputeIntervalProbabilities(model, ends, std::span<double>(rec.m_expected.data(), size_t(k)));
    for (int i = 0; i < k; ++i)
        rec.m_expected[size_t(i)] *= sample.m_realCount;
    SupportRange support;
    model.Support(&support);
    // From here on the last endpoint is for display only: the counts are finished, and the tables
    // show the support's upper end.
    rec.m_endpoints[size_t(k - 1)] = support.upper;
    rec.m_last = LastIntervalEnd(rec.m_first, rec.m_width, k, continuous);
    OneCellPerInterval(rec);
    rec.m_computed = 1;
}

// ---------------------------------------------------------------- cells

CellContribution ChiSquareContribution(double observed, double expected) {
    // Tested before the tiny-E check so that a cell with both counts 0 contributes 0 instead of
    // making the grouping invalid. Otherwise O = 8 and E = 5 give 9 / 5 = 1.8.
    if (!RelativeDiffers(observed, expected)) return {};
    if (expected < 1e-15) return {kUnbounded, true};
    const double d = observed - expected;
    return {d * d / expected, false};
}

// The tolerance keeps an expected count that misses 5 only through rounding error from being
// flagged.
bool IsSmallExpected(double expected) {
    return RelativeDiffers(expected, 5.0) && expected < 5.0;
}

CellGrouping GroupingOf(const CChiSquareCellRec& rec) {
    CellGrouping g;
    g.groupEnd = rec.m_groupEnd;
    // Bounds the count to the array size, since the loops over cells index groupEnd with it.
    g.cells = std::clamp(rec.m_cells, 0, kMaxChiSquareIntervals);
    g.selected = 0;
    return g;
}

// A cell starts one past the previous cell's end: with ends 0, 3, 4, cell 1 covers intervals 1 to
// 3. A cell index out of range gives a span with zero counts.
CellSpan CellSpanOf(const CChiSquareCellRec& rec, const CellGrouping& g, int cell) {
    CellSpan c;
    if (cell < 0 || cell >= g.cells) return c;
    c.first = cell == 0 ? 0 : g.groupEnd[size_t(cell - 1)] + 1;
    c.last = std::min(g.groupEnd[size_t(cell)], kMaxChiSquareIntervals - 1);
    for (int i = std::max(c.first, 0); i <= c.last; ++i) {
        c.observed += rec.m_observed[size_t(i)];
        c.expected += rec.m_expected[size_t(i)];
    }
    return c;
}

// Separating needs at least two intervals in the selected cell, and merging needs a cell after it.
// With no valid selection both stay off, while undoing depends only on whether anything is merged.
CellButtons CellButtonsFor(const CellGrouping& g, int intervals) {
    CellButtons b;
    b.undoAll = g.cells < intervals;
    const int s = g.selected;
    if (s >= 0 && s < g.cells) {
        const int first = s == 0 ? 0 : g.groupEnd[size_t(s - 1)] + 1;
        b.separate = g.groupEnd[size_t(s)] > first;
        b.merge = s < g.cells - 1;
    }
    return b;
}

bool MergeWithNext(CellGrouping& g, int minimum) {
    const int s = g.selected;
    if (s < 0 || s >= g.cells - 1) return false;
    // Shifting the ends down removes the selected cell's own end, so it takes over the next one's.
    // Ends 0, 1, 2, 3 with cell 1 selected become 0, 2, 3, and the selection now names the merged
    // cell.
    for (int c = s; c < g.cells - 1; ++c)
        g.groupEnd[size_t(c)] = g.groupEnd[size_t(c + 1)];
    g.cells -= 1;
    // True only on reaching the minimum exactly. Merging may go on below it without another
    // warning; AcceptGrouping then refuses the result.
    return g.cells == minimum;
}

void SeparateCell(CellGrouping& g) {
    const int s = g.selected;
    // A full array has no slot for another end, so that case is left alone like an invalid
    // selection.
    if (s < 0 || s >= g.cells || g.cells >= kMaxChiSquareIntervals) return;
    const int first = s == 0 ? 0 : g.groupEnd[size_t(s - 1)] + 1;
    if (g.groupEnd[size_t(s)] <= first) return;
    // Runs from the top down so that no end is overwritten before it is copied. Ends 0, 3, 4 with
    // cell 1 selected become 0, 3, 3, 4, and lowering the first 3 gives 0, 2, 3, 4: cell 1 keeps
    // intervals 1 and 2, and interval 3 stands alone.
    for (int c = g.cells; c > s; --c)
        g.groupEnd[size_t(c)] = g.groupEnd[size_t(c - 1)];
    g.groupEnd[size_t(s)] -= 1;
    g.cells += 1;
}

// The selection is left as it was, so it may name a different group of intervals afterwards.
void UndoAllMerging(CellGrouping& g, int intervals) {
    g.cells = std::clamp(intervals, 0, kMaxChiSquareIntervals);
    for (int i = 0; i < kMaxChiSquareIntervals; ++i)
        g.groupEnd[size_t(i)] = i;
}

// Endpoints and counts need no rebuild since they are kept per interval, but m_statistic and
// m_smallCells still describe the old grouping until the statistic is computed again.
bool AcceptGrouping(CChiSquareCellRec& rec, const CellGrouping& g) {
    if (g.cells < rec.m_minIntervals) return false;
    rec.m_groupEnd = g.groupEnd;
    rec.m_cells = g.cells;
    return true;
}

// Numbers are shown from 1: with ends 0, 3, 4, cell 1 reads "2: 2..4". The cell index must be
// valid, as it is not checked here.
std::string CellLabel(const CellGrouping& g, int cell) {
    const int first = cell == 0 ? 0 : g.groupEnd[size_t(cell - 1)] + 1;
    return std::to_string(cell + 1) + ": " + std::to_string(first + 1) + ".." +
           std::to_string(g.groupEnd[size_t(cell)] + 1);
}

namespace {
void AppendParts(std::vector<std::string>& out, double value) {
    std::string m, x, e;
    FormatRealParts(value, m, x, e);
    out.push_back(m);
    out.push_back(x);
    out.push_back(e);
}

// A whole number of a discrete layout: "infinity" for an unbounded end.
std::string DiscreteValueText(double value) {
    std::string s;
    const double r = RoundNearest(value);
    // The comparison is made in double, so a value beyond the int range never reaches the cast
    // below.
    if (r >= double(kInfiniteCount))
        FormatReal(kUnbounded, s, 0, 0);
    else if (r <= -double(kInfiniteCount))
        FormatReal(-kUnbounded, s, 0, 0);
    else
        FormatInt(int(r), s);
    return s;
}
} // namespace

// Each entry gives row, first column, number of columns covered and text. The spans follow the
// column layout of SetCellRow, so the two must change together.
const std::array<ChiSquareCellHeading, 7> kChiSquareCellHeadings = {{
    {1, 1, 4, "Cell Structure"},
    {1, 5, 5, "Counts"},
    {1, 10, 3, "   Contribution to Statistic"},
    {2, 1, 1, "Contents"},
    {2, 2, 3, "Upper Endpoint"},
    {2, 5, 1, "Sample"},
    {2, 6, 4, "Model (Expected)"},
}};

namespace {
// Cell c's row of the table, from column 1.
void SetCellRow(ReportTable& t, int row, const CChiSquareCellRec& rec, const CellGrouping& g, int cell,
                bool continuous) {
    // Columns 2 to 4 hold the endpoint, 5 the observed count, 6 to 8 the expected count, 9 the
    // mark for a small one and 10 to 12 the contribution. A discrete endpoint uses column 2 alone.
    const CellSpan c = CellSpanOf(rec, g, cell);
    t.SetText(row, 1, CellLabel(g, cell));
    // A cell closes where its last interval closes.
    const double end = rec.m_endpoints[size_t(c.last)];
    if (continuous)
        t.SetRealParts(row, 2, end);
    else if (const int whole = RoundToInt(end); std::abs(whole) < kInfiniteCount)
        t.SetInteger(row, 2, whole);
    else
        t.SetText(row, 2, DiscreteValueText(end));
    t.SetInteger(row, 5, RoundToInt(c.observed));
    t.SetRealParts(row, 6, c.expected);
    t.SetText(row, 9, IsSmallExpected(c.expected) ? "#" : "");
    // An invalid cell shows the unbounded value here; only ComputeEqualWidthStatistic rejects the
    // grouping.
    t.SetRealParts(row, 10, ChiSquareContribution(c.observed, c.expected).value);
}
} // namespace

std::vector<std::string> CellRowTexts(const CChiSquareCellRec& rec, const CellGrouping& g, int cell,
                                      bool continuous) {
    // Goes through a one-row table so that the dialog's texts and the full table come from the
    // same SetCellRow.
    ReportTable t(1, kChiSquareCellCols);
    SetCellRow(t, 1, rec, g, cell, continuous);
    std::vector<std::string> out;
    out.reserve(kChiSquareCellCols);
    for (int c = 1; c <= kChiSquareCellCols; ++c)
        out.push_back(t.Text(1, c));
    // Index 4 is column 5, the observed count.
    out[4] += "   "; // the count stands clear of the expected count
    return out;
}

ReportTable ChiSquareCellsTable(const CChiSquareCellRec& rec, const CellGrouping& g, bool continuous) {
    // The two extra rows are the headings, so cell 0 lands in row 3.
    ReportTable t(2 + std::max(g.cells, 0), kChiSquareCellCols);
    for (const ChiSquareCellHeading& h : kChiSquareCellHeadings)
        t.SetText(h.row, h.col, h.text);
    for (int cell = 0; cell < g.cells; ++cell)
        SetCellRow(t, 3 + cell, rec, g, cell, continuous);
    return t;
}

// ---------------------------------------------------------------- configuration

std::vector<ConfigGridRow> EqualWidthConfigRows(const CChiSquareCellRec& rec, const EqualWidthRanges& ranges,
                                                bool continuous) {
    const auto value = [continuous](double x) {
        std::vector<std::string> out;
        if (continuous)
            AppendParts(out, x);
        else
            out.push_back(DiscreteValueText(x));
        return out;
    };
    const auto integer = [](int n) {
        std::string s;
        FormatInt(n, s);
        return std::vector<std::string>{s};
    };
    // Rows 6 to 8 carry the same numbers as the ConfigEdit values, which is how an edited row
    // finds its field.
    return {
        {2, "Data ranges from  ", value(ranges.dataLow)},
        {3, "to  ", value(ranges.dataHigh)},
        {4, "Model ranges from  ", value(ranges.modelLow)},
        {5, "to  ", value(ranges.modelHigh)},
        {6, "Upper endpoint of first interval  ", value(rec.m_first)},
        {7, "Interval width  ", value(rec.m_width)},
        {8, "Number of intervals  ", integer(rec.m_intervals)},
        {9, "Lower endpoint of last interval  ", value(rec.m_last)},
        {10, "Intervals lost due to grouping  ", integer(rec.m_intervals - rec.m_cells)},
    };
}

EntryBounds ConfigEditBounds(const CChiSquareCellRec& rec, ConfigEdit row, const EqualWidthRanges& ranges,
                             bool continuous) {
    // The flag after each bound makes it strict. A continuous width must exceed 0, while a
    // discrete width may equal 1.
    switch (row) {
    case ConfigEdit::First:
        return {-kNoRealBound, 1, ranges.dataHigh, 1};
    case ConfigEdit::Width:
        return continuous ? EntryBounds{0.0, 1, kNoRealBound, 1} : EntryBounds{1.0, 0, kNoRealBound, 1};
    case ConfigEdit::Intervals:
        break;
    }
    // The upper bound is strict, so adding 1 to the limit admits 99 and refuses 100.
    return {double(rec.m_minIntervals), 0, double(kMaxEditedIntervals + 1), 1};
}

// All checks come before the store, so a refused value changes nothing. An accepted one discards
// any grouping, since cell ends chosen for the old intervals no longer fit.
bool ApplyConfigEdit(CChiSquareCellRec& rec, ConfigEdit row, double value, const EqualWidthRanges& ranges,
                     bool continuous) {
    if (!std::isfinite(value)) return false;
    // k must be whole for either kind of data, f and w only for discrete data.
    const bool integer = !continuous || row == ConfigEdit::Intervals;
    if (integer && value != RoundNearest(value)) return false;
    const EntryBounds b = ConfigEditBounds(rec, row, ranges, continuous);
    if (!WithinBounds(value, b.lower, b.lowerStrict, b.upper, b.upperStrict)) return false;
    switch (row) {
    case ConfigEdit::First:
        rec.m_first = value;
        break;
    case ConfigEdit::Width:
        rec.m_width = value;
        break;
    case ConfigEdit::Intervals:
        rec.m_intervals = int(value);
        break;
    }
    UnbuildCells(rec, continuous);
    return true;
}

// ---------------------------------------------------------------- statistic

bool ComputeEqualWidthStatistic(CChiSquareCellRec& rec) {
    // Reads the grouping stored in the record, so a dialog's edits count only after
    // AcceptGrouping.
    const CellGrouping g = GroupingOf(rec);
    double statistic = 0;
    int small = 0;
    for (int cell = 0; cell < g.cells; ++cell) {
        const CellSpan c = CellSpanOf(rec, g, cell);
        if (IsSmallExpected(c.expected)) ++small;
        const CellContribution add = ChiSquareContribution(c.observed, c.expected);
        // Leaves before the record is written, so the previous statistic and small-cell count
        // remain.
        if (add.invalid) return false;
        statistic += add.value;
    }
    rec.m_statistic = statistic;
    rec.m_smallCells = small;
    return true;
}

// ---------------------------------------------------------------- table

ResultSpec EqualWidthResultSpec(int ownerCode) {
    // The owner decides the first number and the help topic; the layout is the same in each case.
    switch (ownerCode) {
    case OwnerCode::GofTestsDiscrete:
        return {472, kEqualWidthLayout, HelpTopic::EqualWidthTableStandard, ownerCode};
    case OwnerCode::GofTestsAdvancedDiscrete:
        return {334, kEqualWidthLayout, HelpTopic::EqualWidthTableDiscrete, ownerCode};
    default:
        break;
    }
    return {334, kEqualWidthLayout, HelpTopic::EqualWidthTable, ownerCode};
}

namespace {
// Falling levels give rising critical values from left to right, at the quantiles 0.75, 0.85,
// 0.90, 0.95 and 0.99.
constexpr double kLevels[] = {0.25, 0.15, 0.10, 0.05, 0.01};

void PutValue(ReportTable& t, int row, int col, double value, bool continuous) {
    if (continuous)
        t.SetReal(row, col, value);
    else
        t.SetText(row, col, DiscreteValueText(value));
}
} // namespace

ReportTable FillEqualWidthTable(const uCModel& model, uCSample& sample, const CChiSquareCellRec& rec,
                                GofLayout layout, const ReportTexts& texts) {
    const bool advanced = layout == GofLayout::Advanced;
    const bool continuous = sample.m_bContinuous != 0;
    const int e = rec.m_estimatedParams, cells = rec.m_cells;
    // The two degrees of freedom bracket the test when parameters are estimated: 10 cells and e =
    // 2 give 7 and 9. With e = 0 they are equal.
    const int df1 = cells - e - 1, df2 = cells - 1;
    const int rejectRow = advanced ? 21 : 19;
    ReportTable t(rejectRow, advanced ? 10 : 11);
    // The Advanced table has ten columns and uses all but the last width.
    const double widths[] = {2, 2, 24, 19, 9, 9, 9, 9, 9, 2, 2};
    for (int c = 1; c <= t.Cols(); ++c)
        t.SetColWidth(c, widths[c - 1]);

    t.SetText(3, 3, ReportText(texts, 1) + " " + model.DisplayName());
    PutReportText(t, 5, 3, texts, 2);
    PutValue(t, 5, 6, rec.m_first, continuous);
    PutReportText(t, 6, 3, texts, continuous ? 3 : 4);
    PutValue(t, 6, 6, rec.m_width, continuous);
    PutReportText(t, 7, 3, texts, 5);
    // Cells after grouping, then intervals before it, such as "8/10" after two merges.
    t.SetText(7, 6, std::to_string(cells) + "/" + std::to_string(rec.m_intervals));
    PutReportText(t, 8, 3, texts, 6);
    PutReportText(t, 9, 3, texts, 7, 3);
    t.SetInteger(9, 6, rec.m_smallCells);
    PutReportText(t, 10, 3, texts, 8);
    t.SetReal(10, 6, rec.m_statistic);

    if (advanced && continuous) {
        t.SetRowHeight(12, 11);
        t.SetRowHeight(13, 11);
        t.SetRowHeight(14, 5.5);
        t.SetRowHeight(19, 1.5);
        t.SetRowHeight(20, 14);
    }
    // Rows 12 to 14 hold at most one note. Too few degrees of freedom take precedence over the
    // note on the estimation method, and with neither the rows are hidden.
    if (df1 <= 0) {
        PutReportText(t, 12, 3, texts, 20);
        PutReportText(t, 12, 4, texts, 21);
        PutReportText(t, 13, 4, texts, 22);
    } else if (rec.m_nonMLEstimate) {
        PutReportText(t, 12, 3, texts, 14);
        PutReportText(t, 12, 4, texts, 15);
        PutReportText(t, 13, 4, texts, 16);
    } else {
        for (int r = 12; r <= 14; ++r)
            t.SetRowHidden(r);
    }

    constexpr int kFirstLevelCol = 5;
    PutReportText(t, 15, 3, texts, 9, 2);
    PutReportText(t, 15, 4, texts, 11, 2);
    PutReportText(t, 15, kFirstLevelCol, texts, 13, 2);
    PutReportText(t, 16, 3, texts, 10, 2);
    PutReportText(t, 16, 4, texts, 12, 2);
    for (int j = 0; j < 5; ++j)
        t.SetReal(16, kFirstLevelCol + j, kLevels[j], 2);

    // Standard shows only cells - 1. Advanced adds the smaller value above it, or shows a single
    // row when e = 0 makes them equal.
    std::vector<std::pair<int, int>> dfRows; // (row, df)
    if (!advanced)
        dfRows = {{18, df2}};
    else if (e >= 1)
        dfRows = {{18, df1}, {20, df2}};
    else {
        dfRows = {{18, df1}};
        t.SetRowHidden(19);
        t.SetRowHidden(20);
    }
    // Overwritten by each row, so after the loop it holds the last row's values, those for cells -
    // 1. That row must stay last, because the decision below reads this array.
    double critical[5] = {};
    for (const auto& [row, df] : dfRows) {
        t.SetText(row, 3, std::to_string(df));
        // Without a positive df there is no distribution to evaluate, so the row shows asterisks.
        if (df >= 1) {
            t.SetReal(row, 4, ChiSquareUpperTail(rec.m_statistic, df), 3);
            for (int j = 0; j < 5; ++j) {
                critical[j] = ChiSquareQuantile(1.0 - kLevels[j], df);
                t.SetReal(row, kFirstLevelCol + j, critical[j], 3);
            }
        } else {
            t.SetPaddedText(row, 4, "***", 2, 0);
            for (int j = 0; j < 5; ++j)
                t.SetPaddedText(row, kFirstLevelCol + j, "***", 2, 0);
        }
    }
    PutReportText(t, rejectRow, 4, texts, 17, 2);
    // The decision uses the larger df, whose critical values are higher, so a rejection here also
    // holds for the smaller df when that is positive.
    if (dfRows.back().second > 0) {
        PutReportText(t, rejectRow, kFirstLevelCol, texts, 19, 2);
        // b counts the level columns from 1: b = 3 puts text 18 and the dividing line at column 7.
        // Above 5 there is no dividing line and text 19 stands alone.
        const int b = RejectIndex(rec.m_statistic, critical);
        if (b <= 5) {
            PutReportText(t, rejectRow, kFirstLevelCol + b - 1, texts, 18, 2);
            t.AddBorder(rejectRow, kFirstLevelCol + b - 1, kBorderLeft);
        }
        const int firstLine = advanced && !continuous ? 4 : kFirstLevelCol;
        for (int c = firstLine; c <= 9; ++c)
            t.AddBorder(rejectRow, c, kBorderBottom);
        // A left border on column 10 closes the right side of the last level column.
        t.AddBorder(rejectRow, 10, kBorderLeft);
    }
    if (!advanced) t.AddBorder(16, 11, kBorderLeft);

    // Keeps the ungrouped k, so the next proposal starts from these intervals instead of the
    // histogram. This write is why the sample is not const.
    sample.m_ewChiSquareFirst = rec.m_first;
    sample.m_ewChiSquareWidth = rec.m_width;
    sample.m_ewChiSquareIntervals = rec.m_intervals;
    return t;
}

// ---------------------------------------------------------------- messages

std::string MinimumCellsReached() {
    return LoadString(40002_sid);
}

std::string TooFewCellsForModel(int minimum) {
    std::string s = LoadString(40003_sid);
    FillPlaceholderInt(s, 1, minimum);
    return s;
}

std::string InvalidCellGrouping() {
    return LoadString(50898_sid);
}

std::string NoEqualWidthProposal() {
    return LoadString(50899_sid);
}

} // namespace kv
