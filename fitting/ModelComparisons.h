#pragma once
// Fitted models set against their data set, without a window: the points of
// the P-P and Q-Q plots, the relative-discrepancy, likelihood, moment and
// box-plot percentile tables, the box values and value axis of the model
// box-plot comparisons, and what the comparison dialogs enable after each
// click.  The dialogs (fitting/ui/ModelComparisonDlgs.h) only show these;
// tests read them.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "output/BoxPlot.h"
#include "output/ChartBuild.h"
#include "output/ChartData.h"
#include "output/ReportTexts.h"
#include "output/ValueLegend.h"
#include "platform/ReportTable.h"
#include "platform/StringTable.h"

namespace kv {

class ProgressSink;

class uCModel;
class uCSample;

inline constexpr StringId kLikelihoodTableLayout = 50700_sid;  // "DATAFULL_2_RT_ADVANCED_LLF;..."
inline constexpr StringId kDiscrepancyTableLayout = 50705_sid; // "DATAFULL_2_RT_ADVANCED_PROB_PLOT;..."
inline constexpr StringId kMomentTableLayout = 50711_sid;      // "DATAFULL_2_RT_ADVANCED_MOMENTS;..."
inline constexpr StringId kBoxPercentileLayout = 50750_sid;    // "DATAFULL_2_RT_ADVANCED_BOX;..."
inline constexpr StringId kNoModelsSelectedMessage = 50131_sid;
inline constexpr StringId kOutOfMemoryMessage = 1020_sid;

// ------------------------------------------------------------ plot points
// One point per distinct value: x the value, p = (j + offset) / n with j the
// 0-based sorted position of the last member of its tie group (offset 0.5
// for the probability plots, 1 for the empirical distribution function).
struct ProbabilityPoints {
    std::vector<double> x;
    std::vector<double> p;
};
ProbabilityPoints ProbabilityPlotPoints(const uCSample& sample, double offset = 0.5);

struct ValueRange {
    double lo = 0.0;
    double hi = 0.0;
    bool operator==(const ValueRange&) const = default;
};

// The common range of both Q-Q axes: the data's minimum and maximum widened
// by each model's first and last quantile.  A non-finite quantile (a model
// whose support is unbounded at a plotting position it cannot reach) is
// skipped, so the range stays finite; the first and last finite ones count.
ValueRange QQAxisRange(double dataMin, double dataMax, std::span<const std::vector<double>> quantiles);

// The model curves of a probability plot: for each model its distribution
// function at the distinct values (P-P) or its quantiles at their plotting
// positions (Q-Q), and its discrepancy.  A discrepancy the model has cached
// is kept; otherwise it is computed from these same values and cached.
struct ProbabilityPlotRows {
    std::vector<std::string> names;
    std::vector<std::vector<double>> values;
    std::vector<double> discrepancy; // +infinity when the model cannot give one
};
ProbabilityPlotRows ComputePPRows(std::span<uCModel* const> models, const uCSample& sample,
                                  const ProbabilityPoints& points, ProgressSink* progress = nullptr);
ProbabilityPlotRows ComputeQQRows(std::span<uCModel* const> models, const uCSample& sample,
                                  const ProbabilityPoints& points, ProgressSink* progress = nullptr);
inline constexpr StringId kPPPlotLayout = 50610_sid; // "DATAFULL_2_RC_ADVANCED_PP;5;0;0;x"
inline constexpr StringId kQQPlotLayout = 50620_sid; // "DATAFULL_2_RC_ADVANCED_QQ;5;0;0;x"
// Series 0 the diagonal over the data, series i + 1 model i (a non-finite
// value is left out as a gap); legends "%1 (discrepancy = %2)".
ChartData BuildPPPlot(const ProbabilityPoints& points, const ProbabilityPlotRows& rows,
                      const ChartTexts& texts);
ChartData BuildQQPlot(const ProbabilityPoints& points, const ProbabilityPlotRows& rows,
                      const ValueRange& range, bool continuous, const ChartTexts& texts);

// Ranks with ties (1 for the smallest; equal within a relative 1e-8 sharing
// their average rank) among the finite values; every non-finite value ranks
// after all of them, the non-finite ones sharing the average of the last
// ranks.  So one model that cannot be compared goes last and leaves the
// ranks of the others as they were.
std::vector<double> RanksFiniteFirst(std::span<const double> values);
// The ranks of discrepancies as the table shows them (six significant
// digits, what the models' quantile searches hold): values that read alike
// share their rank, so that tied ranks stand beside equal texts.
std::vector<double> DiscrepancyRanks(std::span<const double> values);

// ------------------------------------------------------------ discrepancy rows
// The P-P (and, for continuous data, Q-Q) discrepancy of each model with its
// rank.  A discrepancy the model has cached is taken as it stands; otherwise
// it is computed once and cached by the model.  A model that cannot give a
// discrepancy has +infinity, ranks last and its cells read "<can't calculate>".
struct DiscrepancyRows {
    bool continuous = true;
    std::vector<std::string> names;
    std::vector<double> pp, ppRank, qq, qqRank;
};
DiscrepancyRows ComputeDiscrepancyRows(std::span<uCModel* const> models, const uCSample& sample,
                                       bool continuous, ProgressSink* progress = nullptr);
// The relative-discrepancies table: 11 columns for continuous data, else 6;
// withBorders draws the row lines of the continuous dialog.
ReportTable BuildDiscrepancyTable(const DiscrepancyRows& rows, const ReportTexts& texts, bool withBorders);

// ------------------------------------------------------------ likelihood rows
// The mean log-likelihood of each model (cached by the model after the first
// computation) and its rank, 1 for the largest.  A model under which the data
// cannot occur (-infinity) ranks last and its value cells say so.
struct LikelihoodRows {
    std::vector<std::string> names;
    std::vector<double> meanLogLikelihood;
    std::vector<double> rank;
};
LikelihoodRows ComputeLikelihoodRows(std::span<uCModel* const> models, const uCSample& sample,
                                     ProgressSink* progress = nullptr);
ReportTable BuildLikelihoodTable(const LikelihoodRows& rows, const ReportTexts& texts);
inline constexpr const char* kImpossibleDataText = "<data outside model range>";

// ------------------------------------------------------------ moment rows
// Mean, variance, skewness and excess kurtosis of each model with their
// status codes (0 given, 1 cannot be calculated, 2 does not exist).
struct MomentRows {
    std::vector<std::string> names;
    std::vector<std::array<double, 4>> values;
    std::vector<std::array<int, 4>> status;
    std::array<double, 4> sample{}; // the data set's mean, variance, skewness, excess kurtosis
    std::vector<int> digits;        // the digits each model's variance holds (ModelHeldDigits)
    std::vector<int> meanDigits;    // the digits each model's mean holds (MeanDigitsAt)
};
MomentRows ComputeMomentRows(std::span<uCModel* const> models, const uCSample& sample,
                             ProgressSink* progress = nullptr);
// The text a moment cell shows for a status other than 0: "<can't
// calculate>" (1), "<doesn't exist>" (2), "" otherwise.
std::string MomentStatusText(const ReportTexts& texts, int status);
ReportTable BuildMomentTable(const MomentRows& rows, const ReportTexts& texts);

// ------------------------------------------------------------ box values
// The seven probabilities of the model boxes: 0.5/n, 1/8, 1/4, 1/2, 3/4, 7/8, (2n - 1)/(2n).
std::array<double, 7> ModelBoxProbabilities(int n);
// Row 0 the data set's minimum, letter values and maximum; row i + 1 the
// quantiles of model i at ModelBoxProbabilities.
std::vector<BoxValues> ComputeBoxRows(std::span<uCModel* const> models, const uCSample& sample,
                                      ProgressSink* progress = nullptr);
// The digits each model's quantiles of rows (ComputeBoxRows: row i + 1 for
// model i) hold, each counted at its value (QuantileDigitsAt), in model order.
using BoxDigits = std::array<int, 7>;
std::vector<BoxDigits> BoxRowDigits(std::span<uCModel* const> models, const std::vector<BoxValues>& rows);
// The data set's minimum and maximum as given, its letter values (means of
// two observations) as computed; model i's quantiles with quantileDigits[i]
// digits (seven where none is given), or more where neighbours in its row
// would read alike.
ReportTable BuildBoxPercentileTable(const std::vector<BoxValues>& rows, std::span<const std::string> names,
                                    const ReportTexts& texts, std::span<const BoxDigits> quantileDigits = {});

// The value axis of the model box plots: the data's range widened by the
// model extremes, held to twice the data range, then a margin of a tenth on
// each side, the lower end not taken below 0 from a positive start.
// Non-finite model extremes are ignored.
ValueRange ModelBoxAxisRange(const std::vector<BoxValues>& rows);

// The model box-plot comparisons: the data set's box at the top ("Sample box
// plot", colour 0), model i below it (colour 1 + (i mod 14)), bands at
// 1.25 (k - r), the value axis from ModelBoxAxisRange with nine labels.
BoxPlotPicture BuildModelBoxPlotPicture(const std::vector<BoxValues>& rows,
                                        std::span<const std::string> names,
                                        const std::array<uint32_t, 18>& colors);

// ------------------------------------------------------------ control states
// The probability-plot dialogs (continuous: P-P, Q-Q and table; discrete:
// P-P and table under "Probability Plots").
enum class PlotsEvent { PPPlot, QQPlot, Table, UseAll, UseSelected, ProbabilityPlots };
struct PlotsState {
    bool plotChosen = true;
    bool listEnabled = true;
    bool tableGroupEnabled = false;
    bool tableAllModels = true; // the remembered table choice
    bool useAllOn = false;      // radio "Use All Models" switched on
    bool useSelectedOn = false; // radio "Use Models Selected Above" switched on
    bool operator==(const PlotsState&) const = default;
};
PlotsState InitialPlotsState(bool discreteDialog);
PlotsState ApplyPlotsEvent(PlotsState s, PlotsEvent e, bool discreteDialog);

// The additional-comparisons dialogs.
enum class ComparisonsEvent {
    MomentTable,
    BoxPlots,
    BoxPlot,
    PercentileTable,
    LikelihoodTable,
    UseAll,
    UseSelected
};
enum class ComparisonKind { Moments, BoxPlot, BoxPercentiles, Likelihood };
struct ComparisonsState {
    ComparisonKind kind = ComparisonKind::Moments;
    bool listEnabled = false;
    bool useAllOn = true;
    bool useSelectedOn = false;
    bool subChoiceEnabled = false; // "Plot" and "Percentile Table"
    bool operator==(const ComparisonsState&) const = default;
};
ComparisonsState InitialComparisonsState();
ComparisonsState ApplyComparisonsEvent(ComparisonsState s, ComparisonsEvent e);

// What Apply may do: false (message 50131) when the list is in use and nothing is selected.
inline bool CanApplyComparison(bool listEnabled, int selectedCount) {
    return !listEnabled || selectedCount > 0;
}

} // namespace kv
