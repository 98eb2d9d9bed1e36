#pragma once
// Histograms of several data sets over one common set of intervals, without
// a window: the proportions of every set (the current one first, then the
// others in list order), the errors of each other set against the current
// one, and the frequency-comparison plot, the raw- and absolute-error plots
// and the two tables that the homogeneity-tests dialog
// (datatools/ui/HomogeneityTestsDlg.h) only shows.
//
// Cells, as in datatools/HistogramCells.h: with K intervals from f of
// width w the end points are e(i) = f + i w (i = 0..K) and e(K+1) = 1.1e99;
// cell 0 holds what lies below e(0) ("Below First"), cell i (1..K)
// [e(i-1), e(i)), cell K+1 what lies at or above e(K) ("Above Last").
//
// Units of the result windows (preference unit 1): 0 counts, 1 proportions
// (the default), 2 percentages.  Every plot scales its values and its value
// axis by the same factor.  With counts, the frequency-comparison plot and
// table show each data set's own counts; the error plots and the table of
// errors show the errors times the current data set's size.

#include <span>
#include <string>
#include <vector>

#include "core/HistogramConfig.h"
#include "datatools/HistogramCells.h"
#include "output/ChartBuild.h"
#include "output/ChartData.h"
#include "output/ReportTexts.h"
#include "platform/HelpTopic.h"
#include "platform/ReportTable.h"
#include "platform/ResultSpec.h"
#include "platform/StringTable.h"

namespace kv {

class ProgressSink;
class uCSample;

// ------------------------------------------------------------ windows
// The layouts and texts of the histogram comparisons of fitted models
// (datatools/HistogramCells.h), with this dialog's help and owner.
inline constexpr ResultSpec kSetFrequencyPlotSpec{390, kFrequencyPlotLayout, HelpTopic::SetFrequencyPlot,
                                                  OwnerCode::HomogeneityTests};
inline constexpr ResultSpec kSetFrequencyTableSpec{328, kFrequencyTableLayout, HelpTopic::SetFrequencyTable,
                                                   OwnerCode::HomogeneityTests};
inline constexpr ResultSpec kSetRawErrorPlotSpec{391, kRawErrorPlotLayout, HelpTopic::SetRawErrorPlot,
                                                 OwnerCode::HomogeneityTests};
inline constexpr ResultSpec kSetAbsoluteErrorPlotSpec{
    392, kAbsoluteErrorPlotLayout, HelpTopic::SetAbsoluteErrorPlot, OwnerCode::HomogeneityTests};
inline constexpr ResultSpec kSetErrorTableSpec{329, kErrorTableLayout, HelpTopic::SetErrorTable,
                                               OwnerCode::HomogeneityTests};

// ------------------------------------------------------------ proportions
struct SetHistograms {
    HistogramGrid grid;
    std::vector<double> ends;                     // K + 2
    std::vector<std::string> names;               // k, the current set first
    std::vector<int> sizes;                       // n of each set
    std::vector<std::vector<double>> proportions; // k rows of K + 2 cells
    double largestProportion = 0.0;               // over cells 1..K of every set
    double largestCount = 0.0;                    // largest n_j times set j's largest inner proportion
    bool continuous = true;                       // the current set's kind

    int Intervals() const { return grid.intervals; }
    int Sets() const { return int(proportions.size()); }
    // Some set has observations in some interval 1..K.
    bool AnyInnerData() const;
};

// The proportions of every set in the cells of the grid; one progress step
// per set.  names parallel to sets.
SetHistograms CompareSetHistograms(std::span<const uCSample* const> sets, std::span<const std::string> names,
                                   const HistogramGrid& grid, ProgressSink* progress = nullptr);

// The errors of sets 1..k-1 against set 0, a row of K + 2 each: cell i
// (1..K) p - q (raw) or |p - q| (absolute), exactly 0 where the two agree
// within 1e-8 relative; raw rows hold their smallest error in cell 0 and
// their largest in cell K + 1, absolute rows their mean over the K intervals
// and their largest.
std::vector<std::vector<double>> SetHistogramErrors(const SetHistograms& h, bool raw);

// ------------------------------------------------------------ results
// k series of K bars (series 0 the current set), legends the set names.
ChartData BuildSetFrequencyPlot(const SetHistograms& h, const ChartTexts& texts);
// k - 1 series of the errors of the other sets; value axis [-v, v] (raw) or
// [0, v], v = 1.02 times the largest |summary|.
ChartData BuildSetErrorPlot(const SetHistograms& h, const std::vector<std::vector<double>>& errors, bool raw,
                            const ChartTexts& texts);
// k + 3 rows, 3 K + 7 columns: the end points and every set's cells.
ReportTable BuildSetFrequencyTable(const SetHistograms& h, const ReportTexts& texts, int unit);

// A table of errors of several data sets against the current one: k + 2
// rows of 9 columns, heading text 1 followed by text 6 + unit, then per
// compared set its mean, the rank of the mean (1 for the smallest, equal
// means sharing their average rank) and its largest, each times factor.
// The histogram errors and the distribution-function differences share it.
struct SetErrorRows {
    std::vector<std::string> names;
    std::vector<double> mean;
    std::vector<double> largest;
    std::vector<double> Ranks() const;
};
ReportTable BuildSetErrorRowsTable(const SetErrorRows& rows, const ReportTexts& texts, int unit,
                                   double factor);
// The rows of the absolute errors (SetHistogramErrors(h, false)).
SetErrorRows HistogramErrorRows(const SetHistograms& h,
                                const std::vector<std::vector<double>>& absoluteErrors);
// The factor of the histogram tables and plots: 1 proportions, 100
// percentages, n for counts.
double SetUnitFactor(int unit, double n);

} // namespace kv
