#pragma once
// Fitted models set against the empirical distribution function of their data
// set, without a window: the differences F_model - F_empirical at the distinct
// values and their plot, the distribution- and survivor-function plots with
// the empirical step, the table of absolute differences with ranks, and the
// frequency-comparison bars of the graphical comparisons.  The options
// dialogs (fitting/ui/DistributionComparisonDlgs.h) only show these; tests
// and other owners of a differences plot call the same code.
//
// One unit factor f (counts n, proportions 1, percentages 100) scales the
// values, the value axis, the constant lines and the legend numbers of a
// plot together, so what a title promises is what the curve shows.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "datatools/DistributionDifferences.h"
#include "fitting/ModelHistogramComparisons.h"
#include "output/ChartBuild.h"
#include "output/ChartData.h"
#include "output/ReportTexts.h"
#include "platform/HelpTopic.h"
#include "platform/ResultSpec.h"
#include "platform/StringTable.h"

namespace kv {

class EmpiricalDataProvider;
class ProgressSink;
class uCModel;
class uCSample;

// ------------------------------------------------------------ windows
inline constexpr StringId kDFDifferencesLayout = 50630_sid; // "DATAFULL_2_RC_DISTRIBUTION_DIFFS;7;1;0;x"
inline constexpr StringId kEvaluationDifferencesLayout =
    41040_sid;                                                 // "DATAFULL_2_RC_EVALUATION_DIFFS;7;1;0;x"
inline constexpr StringId kDFErrorTableLayout = 50725_sid;     // "DATAFULL_2_RT_DISTRIBUTION;8;1;0;3;SDRD"
inline constexpr StringId kDistributionPlotLayout = 41060_sid; // "DATAFULL_2_RC_DISTRIBUTION_F;6;1;0;x"
inline constexpr StringId kSurvivorPlotLayout = 41070_sid;     // "DATAFULL_2_RC_DISTRIBUTION_S;6;1;0;x"

// "Distribution-Function-Differences Plot" of the comparison dialogs (template 389).
constexpr ResultSpec DFDifferencesSpec(int ownerCode) {
    return {389, kDFDifferencesLayout, HelpTopic::DFDifferencesPlot, ownerCode};
}
// The same plot of one model from the evaluation (template 394).
inline constexpr ResultSpec kEvaluationDifferencesSpec{
    394, kEvaluationDifferencesLayout, HelpTopic::EvaluationDifferencesPlot, OwnerCode::EvaluateModel};
// "Distribution-Function Table of Errors" (template 330).
inline constexpr ResultSpec kDFErrorTableSpec{330, kDFErrorTableLayout, HelpTopic::DFErrorTable,
                                              OwnerCode::DistributionComparisons};
// "Distribution Function Plot" / "Survivor Function Plot" (templates 396/557, 397/558).
constexpr ResultSpec DistributionPlotSpec(bool survival, bool continuous) {
    return {survival ? (continuous ? 397 : 558) : (continuous ? 396 : 557),
            survival ? kSurvivorPlotLayout : kDistributionPlotLayout,
            survival ? HelpTopic::DFComparisonSurvivorPlot : HelpTopic::DFComparisonDistributionPlot,
            OwnerCode::DistributionComparisons};
}
// "Frequency-Comparison Plot" (template 390) of the graphical comparisons.
constexpr ResultSpec FrequencyComparisonSpec(int ownerCode) {
    return {390, kFrequencyPlotLayout, HelpTopic::FrequencyComparisonPlot, ownerCode};
}

// ------------------------------------------------------------ differences
// The differences of every model at the distinct values.  A model whose
// difference measures are not cached gets them computed (and cached) from
// the same F values; a model whose cache is filled keeps its earlier mean.
// Progress: one step after the abscissas and one per model (the caller
// starts it over m + 1 steps).
DFDifferences ComputeDFDifferences(std::span<uCModel* const> models, const uCSample& sample,
                                   EmpiricalRule rule, ProgressSink* progress = nullptr);

// The differences plot: series 0 the hidden legend entry "Use caution if
// plot crosses line" in the colour of the two constant lines at +-f L (L the
// bad limit), series i + 1 model i with legend "%1 (mean diff. = %2)"; the
// value axis -f M .. f M in six intervals.  extendToEight: series of fewer
// than 8 points continue with copies of their last point up to 8.
ChartData BuildDFDifferencesPlot(const DFDifferences& d, bool extendToEight, const ChartTexts& texts);

// ------------------------------------------------------------ F(x) and S(x)
// The empirical model of the function plots, owned by the caller and never
// the element's: for real-valued data the polygon through the distinct
// values stretched to (smallest - 0.01) at probability 0, so that at every
// observation it equals the empirical distribution function; for discrete
// data the step function.  Null when it cannot be made or built.
std::unique_ptr<uCModel> MakePlotEmpiricalModel(const uCSample& sample,
                                                const EmpiricalDataProvider& provider);

// Plots of F(x) (survival false) or S(x) of the empirical model (series 0,
// "Sample") and the models.  Real-valued data: points at every observation
// with ties repeated, closed at the largest observation; discrete data: a
// step triple (t, G(t)), (t + 1, G(t)), hidden for each integer t from the
// smallest to the largest observation, or over more integers than twice
// kChartMostColumns for the integers at the ends of each column only
// (MonotoneColumnPoints), each step held up to the next integer kept: a
// range of any width costs the chart's columns.
ChartData BuildDistributionFunctionPlot(const uCSample& sample, const uCModel& empirical,
                                        std::span<const uCModel* const> models, bool survival,
                                        const ChartTexts& texts);

// ------------------------------------------------------------ table of errors
struct DFErrorRows {
    std::vector<std::string> names;
    std::vector<double> mean;    // mean absolute difference
    std::vector<double> largest; // max(|largest|, |most negative|)
    std::vector<double> rank;    // 1 for the smallest mean; ties share the average
    int n = 0;
};
// Fills the missing difference measures of each model (cached) and ranks them.
DFErrorRows ComputeDFErrorRows(std::span<uCModel* const> models, const uCSample& sample);
// "DF Absolute Differences" table: models + 3 rows, 9 columns; unit as the
// table window's preference (0 counts, 1 proportions, 2 percentages).
ReportTable BuildDFErrorTable(const DFErrorRows& rows, const ReportTexts& texts, int unit);

// ------------------------------------------------------------ dialog rules
// The distribution-function comparisons: the main choice (differences, F(x)
// or S(x)), under the differences "Plot" or "Table of Errors", and for the
// table "Use All Models" or "Use Models Selected Above".  Plots always take
// the list's selection; the table starts on all models.
enum class DFChoice { Differences, DistributionF, SurvivorS };
enum class DFEvent { Differences, Plot, Table, DistributionF, SurvivorS, UseAll, UseSelected };
struct DFComparisonState {
    DFChoice choice = DFChoice::Differences;
    bool plotOn = false;  // "Plot" checked
    bool tableOn = false; // "Table of Errors" checked
    bool subEnabled = true;
    bool useAllOn = false;
    bool useSelectedOn = false;
    bool useEnabled = false; // both "Use ..." radios
    bool listEnabled = true;
    bool operator==(const DFComparisonState&) const = default;
};
// The start: the differences plot over the selection (neither "Plot" nor
// "Table of Errors" checked yet).
DFComparisonState InitialDFComparisonState();
DFComparisonState ApplyDFComparisonEvent(DFComparisonState s, DFEvent e);
// What Apply makes: 1 F(x) plot, 2 S(x) plot, 3 table of errors, 4 differences plot.
int DFResultKind(const DFComparisonState& s);

// The graphical comparisons' results, numbered as their windows' kinds.
enum class GraphicalResult : int { Frequency = 1, DensityHistogram = 2, Differences = 3, PP = 4 };
// The histogram grid is shown for the histogram results only.
constexpr bool ShowsHistogramGrid(GraphicalResult r) {
    return r == GraphicalResult::Frequency || r == GraphicalResult::DensityHistogram;
}

} // namespace kv
