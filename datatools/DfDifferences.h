#pragma once
// The distribution functions of several data sets compared without a
// window: each data set's empirical distribution function, the F(x) and
// S(x) plots of all of them, the differences of each other set's function
// from the current one's on a grid of 500 points (smallest, largest and mean
// absolute difference, ranked) with their plot and table, and the
// seven-number summaries of the box-plot comparisons.  The functions belong
// to the comparison alone: no element's stored empirical model is read or
// replaced.

#include <span>
#include <string>
#include <vector>

#include "datatools/DistributionDifferences.h"
#include "datatools/SetHistogramComparisons.h"
#include "output/ChartBuild.h"
#include "output/ChartData.h"
#include "output/ReportTexts.h"
#include "platform/HelpTopic.h"
#include "platform/ResultSpec.h"
#include "platform/StringTable.h"

namespace kv {

class ProgressSink;
class uCSample;

// ------------------------------------------------------------ windows
inline constexpr StringId kSetDifferencesPlotLayout = 61236_sid;  // "DATAFULL_0_KW_DIST_DIFF;7;1;0;x"
inline constexpr StringId kSetDistributionPlotLayout = 61246_sid; // "DATAFULL_0_KW_DIST_FX;6;1;0;x"
inline constexpr StringId kSetSurvivorPlotLayout = 61255_sid;     // "DATAFULL_0_KW_DIST_SX;6;1;0;x"
inline constexpr StringId kSetDifferencesTableLayout =
    61264_sid; // "DATAFULL_0_KW_DIST_DIFF_TABLE;8;1;0;3;SDRD"

inline constexpr ResultSpec kSetDifferencesPlotSpec{
    561, kSetDifferencesPlotLayout, HelpTopic::SetDifferencesPlot, OwnerCode::HomogeneityTests};
inline constexpr ResultSpec kSetDifferencesTableSpec{
    330, kSetDifferencesTableLayout, HelpTopic::SetDifferencesTable, OwnerCode::HomogeneityTests};
constexpr ResultSpec SetFunctionPlotSpec(bool survival) {
    return survival ? ResultSpec{397, kSetSurvivorPlotLayout, HelpTopic::SetSurvivorPlot,
                                 OwnerCode::HomogeneityTests}
                    : ResultSpec{396, kSetDistributionPlotLayout, HelpTopic::SetDistributionPlot,
                                 OwnerCode::HomogeneityTests};
}

// ------------------------------------------------------------ the function
// The empirical distribution function of a data set: linear between the
// points (x, j / (n - 1)), x each distinct value and j the 0-based sorted
// position of the last member of its tie group; 0 below the smallest value
// and 1 from the largest on.  One value: 0 below it, 1 from it on.
class EmpiricalCdf {
public:
    EmpiricalCdf() = default;
    // sorted: the observations in ascending order.
    explicit EmpiricalCdf(std::span<const double> sorted);
    explicit EmpiricalCdf(const uCSample& sample);

    double operator()(double x) const;
    bool Empty() const { return m_x.empty(); }
    double Min() const { return m_x.empty() ? 0.0 : m_x.front(); }
    double Max() const { return m_x.empty() ? 0.0 : m_x.back(); }
    const std::vector<double>& X() const { return m_x; }
    const std::vector<double>& P() const { return m_p; }

private:
    std::vector<double> m_x; // distinct values, ascending
    std::vector<double> m_p; // the function at each
};

// ------------------------------------------------------------ the sets
// The compared data sets: the current one first, then the others in list
// order, with the range of all of them together.
struct SetFunctions {
    std::vector<std::string> names;
    std::vector<EmpiricalCdf> functions;
    double rangeMin = 0.0;
    double rangeMax = 0.0;
    double badLimit = 0.0; // the current set's evaluation limit for "Bad"

    int Sets() const { return int(functions.size()); }
};
SetFunctions MakeSetFunctions(std::span<const uCSample* const> sets, std::span<const std::string> names);

// The abscissas of the comparisons: count points from rangeMin in steps of
// (rangeMax - rangeMin) / divisions.
std::vector<double> SetGrid(const SetFunctions& f, int count, int divisions);
inline constexpr int kSetDifferencesGrid = 500;   // points 0..499 of 500 steps
inline constexpr int kSetFunctionPoints = 1000;   // points 0..999 of 999 steps
inline constexpr int kSetDifferencesPoints = 999; // points 0..998 of 999 steps

// The differences F_c - F_0 of each other set c on the 500-point grid, as a
// one-set comparison holds them: names, smallest (from 1), largest (from
// -1), mean absolute difference (sum / 500), the bad limit of the current
// set; x and diff stay empty.  One progress step per compared set.
DFDifferences ComputeSetDfDifferences(const SetFunctions& f, ProgressSink* progress = nullptr);

// F(x) (survival false) or S(x) of every set at 1000 points over the range,
// series 0 the current set.  Unit 1 of the window: 0 proportions, 1
// percentages (values and axis times 100).
ChartData BuildSetFunctionPlot(const SetFunctions& f, bool survival, const ChartTexts& texts);
// The differences of each other set at 999 points; legend "%1 (mean diff. =
// %2)"; value axis +-1.1 h, h the largest of the differences' extremes, the
// bad limit, 0.2 and every plotted |difference|.
ChartData BuildSetDifferencesPlot(const SetFunctions& f, const DFDifferences& d, const ChartTexts& texts);
// "DF Absolute Differences": mean absolute difference, its rank, the larger
// of |smallest| and |largest|.
ReportTable BuildSetDifferencesTable(const DFDifferences& d, const ReportTexts& texts, int unit);

// ------------------------------------------------------------ box plots
// Seven values per set in order: smallest, lower eighth, lower fourth,
// median, upper fourth, upper eighth, largest.
struct SetBoxSummaries {
    std::vector<double> values;
    std::vector<std::string> names;
    double min = 0.0;
    double max = 0.0;
    int continuous = 0; // 1 when some set is not integer valued
};
SetBoxSummaries MakeSetBoxSummaries(std::span<const uCSample* const> sets, std::span<const std::string> names,
                                    ProgressSink* progress = nullptr);

} // namespace kv
