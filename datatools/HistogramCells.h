#pragma once
// What every histogram comparison shares, the data set's histogram against
// its fitted models and the histograms of several data sets
// (datatools/SetHistogramComparisons.h): the cells and the proportions of a
// data set in them, the two error transforms, and the layouts of the plots
// and tables both show.
//
// Cells: with k intervals from a of width w the end points are e(i) = a + i w
// (i = 0..k) and e(k+1) = 1.1e99; cell 0 holds what lies below e(0) ("Below
// First"), cell j (1..k) [e(j-1), e(j)), cell k+1 what lies at or above e(k)
// ("Above Last").

#include <span>
#include <vector>

#include "core/HistogramConfig.h"
#include "platform/StringTable.h"

namespace kv {

class uCSample;

inline constexpr StringId kFrequencyPlotLayout = 41000_sid;     // "DATAFULL_2_RC_HISTOGRAM_FREQ;6;1;0;x"
inline constexpr StringId kRawErrorPlotLayout = 41010_sid;      // "DATAFULL_2_RC_HISTOGRAM_RAW;5;1;0;x"
inline constexpr StringId kAbsoluteErrorPlotLayout = 41020_sid; // "DATAFULL_2_RC_HISTOGRAM_ABS;5;1;0;x"
inline constexpr StringId kFrequencyTableLayout = 50765_sid;    // "DATAFULL_2_RT_HISTOGRAM_FREQ;8;1;0;2;S(D)"
inline constexpr StringId kErrorTableLayout = 50790_sid; // "DATAFULL_2_RT_HISTOGRAM_ERRORS;8;1;0;3;SDRD"
inline constexpr StringId kNoDataInIntervalsMessage = 50300_sid;

// A data set counted in the cells of a grid.
struct HistogramCells {
    HistogramGrid grid;
    bool integerForm = false;
    int n = 0;                       // observations
    std::vector<double> ends;        // k + 2
    std::vector<double> proportions; // k + 2
    double largestProportion = 0.0;  // over entries 1..k

    int Intervals() const { return grid.intervals; }
    // Some observation lies in [e(0), e(k)).
    bool AnyInside() const;
};
// The end points and the sample proportions of the grid (integer form: a
// and w taken as whole numbers; the count of intervals kept within 1 and
// the largest a grid has).
HistogramCells CountHistogramCells(const uCSample& sample, const HistogramGrid& grid, bool integerForm);

// The raw error of every interval, row value minus sample proportion,
// exactly 0 when the two agree within 1e-8 relative to the row value; entry
// 0 the smallest and entry k + 1 the largest error.
void ToRawErrors(std::vector<double>& row, std::span<const double> proportions);
// The absolute errors under the same test; entry 0 their mean over the k
// intervals, entry k + 1 the largest.
void ToAbsoluteErrors(std::vector<double>& row, std::span<const double> proportions);

} // namespace kv
