#pragma once
// The equal-width chi-square test: k - 2 intervals of width w between two
// open-ended outer ones, the first closing at f; their observed and expected
// counts; the grouping of neighbouring intervals into cells; the statistic
// over the cells; and its result table.  The configuration and cell dialogs,
// the goodness-of-fit dialogs and the tests all call this code.
//
// Continuous data: interval 1 holds the values below f, interval i the values
// in [f + (i-2)w, f + (i-1)w), interval k the rest.  Discrete data (integer
// f and w): interval 1 the values up to f, interval i the w values from
// f + (i-2)w + 1 to f + (i-1)w, interval k the rest.

#include <array>
#include <string>
#include <vector>

#include "fitting/GoodnessOfFit.h"
#include "output/ReportTexts.h"
#include "platform/ReportTable.h"
#include "platform/ResultSpec.h"
#include "platform/ValueEntry.h"

namespace kv {

class uCModel;
class uCSample;

inline constexpr StringId kEqualWidthLayout = 50870_sid; // "DATAFULL_2_RT_TESTS_CHI_W;..."
inline constexpr int kMaxChiSquareIntervals = 100;
// The configuration's editor stops k here.
inline constexpr int kMaxEditedIntervals = 99;

// The record of the intervals and their cells, owned by a goodness-of-fit
// dialog from its first equal-width Apply to its end.  Invariants: k <= 100;
// once built the last cell ends at interval k - 1; while not built there is
// one cell per interval.
struct CChiSquareCellRec {
    std::array<double, kMaxChiSquareIntervals>
        m_endpoints{}; // right end of each interval; the last is the support's upper end once built
    std::array<double, kMaxChiSquareIntervals> m_observed{};
    std::array<double, kMaxChiSquareIntervals> m_expected{}; // n times the model's probability
    std::array<int, kMaxChiSquareIntervals> m_groupEnd{};    // last interval (from 0) of each cell
    double m_first = 0;                                      // f
    double m_width = 0;                                      // w
    double m_last = 0;                                       // lower end of the last interval
    double m_statistic = 0;
    int m_intervals = 0; // k
    int m_cells = 0;
    int m_minIntervals = 0; // fewest intervals, and cells, the test accepts
    int m_smallCells = 0;   // cells with an expected count below 5
    int m_estimatedParams = 0;
    int m_modelIndex = -1;
    int m_computed = 0; // 1: endpoints, counts and grouping match f, w, k
    int m_nonMLEstimate = 0;
};

// ---------------------------------------------------------------- proposal
// The data range and the model's support as the configuration shows them;
// for discrete data rounded to integers, an unbounded upper end of a discrete
// model being kInfiniteCount.
struct EqualWidthRanges {
    double dataLow = 0, dataHigh = 0, modelLow = 0, modelHigh = 0;
};
EqualWidthRanges EqualWidthRangesOf(const uCModel& model, const uCSample& sample);

// The proposal when the configuration opens.  A built record keeps all of
// its settings and grouping.  Otherwise e and the minimum e + 2 come from the
// model, f, w and k from the data set's stored settings, else the current
// histogram, checked against the model's range and moved to the default
// histogram when they do not fit; k ends in [minimum, 100] and the record is
// left not built with one cell per interval.  False, with the record
// unchanged, when no intervals can be proposed (a width that is not positive,
// or a model whose lower end lies at or above the default histogram's
// intervals).
bool ProposeEqualWidthIntervals(CChiSquareCellRec& rec, const uCModel& model, const uCSample& sample);

// The lower end of the last interval from f, w and k (continuous f + (k-2)w,
// discrete f + (k-2)w + 1).
double LastIntervalEnd(double f, double w, int k, bool continuous);

// After an edit of f, w or k: not built, one cell per interval, last end
// recomputed.
void UnbuildCells(CChiSquareCellRec& rec, bool continuous);

// Endpoints, observed and expected counts for the current f, w, k; marks the
// record built.  The grouping goes back to one cell per interval.
void BuildEqualWidthCells(CChiSquareCellRec& rec, const uCModel& model, const uCSample& sample);

// The configuration grid: rows 2 to 10 (data range, model range, f, w, k,
// last end, intervals lost to grouping), each a label and its value texts:
// continuous reals in three parts, discrete values (and k and the lost
// count always) as one integer, "infinity" for an unbounded end.
struct ConfigGridRow {
    int row = 0;
    std::string label;
    std::vector<std::string> value;
};
std::vector<ConfigGridRow> EqualWidthConfigRows(const CChiSquareCellRec& rec, const EqualWidthRanges& ranges,
                                                bool continuous);

// The editable rows of the configuration grid.
enum class ConfigEdit : int { First = 6, Width = 7, Intervals = 8 };
// Stores an edited value when it is within the row's bounds (first endpoint
// below the largest observation, width above 0 (discrete: at least 1),
// k from the minimum to 99), then unbuilds the record with one cell per
// interval.  False, the record unchanged, when the value is refused.
bool ApplyConfigEdit(CChiSquareCellRec& rec, ConfigEdit row, double value, const EqualWidthRanges& ranges,
                     bool continuous);
// The bounds the value entry of an editable row keeps (the same that
// ApplyConfigEdit checks); an absent bound is +-kNoRealBound.
EntryBounds ConfigEditBounds(const CChiSquareCellRec& rec, ConfigEdit row, const EqualWidthRanges& ranges,
                             bool continuous);

// ---------------------------------------------------------------- cells
// A cell's contribution (O - E)^2 / E.  O equal to E within 1e-8 relative
// gives 0; else an expected count below 1e-15 gives kUnbounded and makes the
// grouping invalid.
struct CellContribution {
    double value = 0;
    bool invalid = false;
};
CellContribution ChiSquareContribution(double observed, double expected);
// An expected count below 5, and not 5 within 1e-8 relative.
bool IsSmallExpected(double expected);

// The grouping the cell dialog edits, copied from the record and written
// back on OK.
struct CellGrouping {
    std::array<int, kMaxChiSquareIntervals> groupEnd{};
    int cells = 0;
    int selected = 0; // the selected cell; negative: none
};
CellGrouping GroupingOf(const CChiSquareCellRec& rec);

// The first and last interval (from 0) and the summed counts of cell c.
struct CellSpan {
    int first = 0, last = 0;
    double observed = 0, expected = 0;
};
CellSpan CellSpanOf(const CChiSquareCellRec& rec, const CellGrouping& g, int cell);

struct CellButtons {
    bool merge = false, separate = false, undoAll = false;
    bool operator==(const CellButtons&) const = default;
};
CellButtons CellButtonsFor(const CellGrouping& g, int intervals);

// Merge the selected cell with the next.  True when the number of cells now
// equals the minimum (the dialog warns; the merge stands).
bool MergeWithNext(CellGrouping& g, int minimum);
// Split the last interval of the selected cell off into a cell of its own.
void SeparateCell(CellGrouping& g);
// One cell per interval.
void UndoAllMerging(CellGrouping& g, int intervals);
// Writes an accepted grouping into the record; false (record unchanged) when
// it has fewer cells than the minimum.
bool AcceptGrouping(CChiSquareCellRec& rec, const CellGrouping& g);

// The twelve column texts of cell c's row: "%d: %d..%d", the upper endpoint
// (three parts; discrete: an integer and two blanks), O rounded with three
// trailing blanks, E in three parts, "#" for a small E, the contribution in
// three parts.
std::vector<std::string> CellRowTexts(const CChiSquareCellRec& rec, const CellGrouping& g, int cell,
                                      bool continuous);

// The cells as a table of twelve columns: the two heading rows
// (kChiSquareCellHeadings), then a row per cell with the texts of
// CellRowTexts, its numbers kept as numbers (for the spreadsheet copy).
struct ChiSquareCellHeading {
    int row, col, cols;
    const char* text;
};
extern const std::array<ChiSquareCellHeading, 7> kChiSquareCellHeadings;
constexpr int kChiSquareCellCols = 12;
ReportTable ChiSquareCellsTable(const CChiSquareCellRec& rec, const CellGrouping& g, bool continuous);
// Column 1 alone (rewritten after a merge or a separation).
std::string CellLabel(const CellGrouping& g, int cell);

// ---------------------------------------------------------------- statistic
// The statistic and the small-cell count over the record's cells, into the
// record.  False when the grouping is invalid (a cell whose expected count is
// below 1e-15 and whose observed count differs from it).
bool ComputeEqualWidthStatistic(CChiSquareCellRec& rec);

// ---------------------------------------------------------------- table
// The window of an equal-width table for the dialog that owns it.
ResultSpec EqualWidthResultSpec(int ownerCode);

// The equal-width table, Advanced (dialog 178 and the Advanced discrete
// dialog) or Standard; afterwards the data set keeps f, w and k (before
// grouping) for its next test.
ReportTable FillEqualWidthTable(const uCModel& model, uCSample& sample, const CChiSquareCellRec& rec,
                                GofLayout layout, const ReportTexts& texts);

// Messages.
std::string MinimumCellsReached();            // after a merge reaches the minimum
std::string TooFewCellsForModel(int minimum); // OK with too few cells
std::string InvalidCellGrouping();            // at Apply
std::string NoEqualWidthProposal();           // the proposal found no intervals

} // namespace kv
