#pragma once
// The data set's histogram set against its fitted models, without a window:
// which outputs the histogram-comparisons dialogs offer after each click,
// the interval proportions and model probabilities an Apply computes, the
// raw and absolute errors with their summaries, the scale of the chosen
// unit, the frequency and error plots and tables, and what the
// density-histogram window draws (its value axis and the model curves cut at
// the top of the plot, as pixel polylines).  The dialogs
// (fitting/ui/HistogramComparisonsDlgs.h) and the density-histogram window
// (fitting/ui/DensityHistogramPlotDlg.h) only show these; tests read them.
//
// The cells, the proportions of the data set in them and the error
// transforms are those of every histogram comparison (datatools/HistogramCells.h).

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/HistogramConfig.h"
#include "datatools/HistogramCells.h"
#include "output/ChartBuild.h"
#include "output/ChartData.h"
#include "output/ReportTexts.h"
#include "platform/ReportTable.h"
#include "platform/StringTable.h"

namespace kv {

class uCModel;
class uCSample;

// ------------------------------------------------------------ option rules
// The outputs, numbered as the dialogs report the kind of their last Apply.
enum class HistCmpOutput : int {
    None = 0,
    FrequencyPlot = 1,
    FrequencyTable = 2,
    RawErrorPlot = 3,
    AbsoluteErrorPlot = 4,
    ErrorTable = 5,
    DensityHistogram = 6,
};
// The clicks: the three options, their sub-options, the two table options.
enum class HistCmpEvent {
    Density,
    Frequency,
    Errors,
    Plot,
    FrequencyTable,
    RawError,
    AbsoluteError,
    ErrorTable,
    UseAll,
    UseSelected,
};
struct HistCmpState {
    HistCmpOutput output = HistCmpOutput::DensityHistogram;
    bool densityEnabled = true;           // real form of the dialog with the density option only
    bool frequencyOptionsEnabled = false; // "Plot", "Table of Frequencies"
    bool errorOptionsEnabled = false;     // the three error sub-options
    bool useAllModels = true;             // the remembered table choice
    bool plotMode = true;
    bool operator==(const HistCmpState&) const = default;

    bool TableMode() const { return !plotMode; }
    // The table options are usable (and one of them checked) only for a table.
    bool TableOptionsEnabled() const { return !plotMode; }
    bool UseAllOn() const { return !plotMode && useAllModels; }
    bool UseSelectedOn() const { return !plotMode && !useAllModels; }
    // The models list (and its count) is in use: always for a plot, for a
    // table only with "Use Models Selected Above".
    bool ListEnabled() const { return plotMode || !useAllModels; }
    bool FrequencyOn() const {
        return output == HistCmpOutput::FrequencyPlot || output == HistCmpOutput::FrequencyTable;
    }
    bool ErrorsOn() const {
        return output == HistCmpOutput::RawErrorPlot || output == HistCmpOutput::AbsoluteErrorPlot ||
               output == HistCmpOutput::ErrorTable;
    }
};
// The state a dialog opens with: the density-histogram plot in the real form
// (withDensity), otherwise the frequency-comparison plot.
HistCmpState InitialHistCmpState(bool withDensity);
// A click; a click on a control that is disabled in s changes nothing.
HistCmpState ApplyHistCmpEvent(HistCmpState s, HistCmpEvent e);

// ------------------------------------------------------------ buffers
// What an Apply computes: the end points, row 0 the sample proportions of
// the k + 2 cells, row i (1..m) model i's probabilities of the same cells
// (after an error computation its errors in entries 1..k and its summary in
// entries 0 and k + 1).
// largestProportion is over entries 1..k of every row computed.
struct HistCmpBuffers : HistogramCells {
    std::vector<std::vector<double>> rows; // one per model, k + 2 each
    std::vector<std::string> names;        // display names of the models
};
// The cells of the grid (CountHistogramCells), no model row yet.
HistCmpBuffers StartHistogramComparison(const uCSample& sample, const HistogramGrid& grid, bool integerForm);
// One more model row: its probabilities of the cells.  For integer-valued
// data (countWholeNumbers) the cell [e(i-1), e(i)) gets F(e(i) - 1) -
// F(e(i-1) - 1), so that it covers the whole numbers it holds.
void AddModelProbabilities(HistCmpBuffers& b, const uCModel& model, bool countWholeNumbers);

// A model's errors are its row through ToRawErrors or ToAbsoluteErrors
// (datatools/HistogramCells.h).

// The factor of the unit preference: 0 counts (n), 2 percentages (100),
// anything else proportions (1).
double HistCmpUnitScale(int unit, int n);

// The value-axis top of the error plots: 1.1 x scale x the largest |error|
// (raw errors: of both summaries).  A plot of no error at all gets 1.1 x
// scale x 1e-8 rather than an empty axis.
double ErrorAxisMax(const HistCmpBuffers& b, bool raw, double scale);

// The model series of the discrete dialog's frequency plot: model i's
// F(a + j w - 1) - F(a + (j - 1) w - 1) for j = 1..k, in entries 1..k of a
// k + 2 row (entries 0 and k + 1 are 0).
std::vector<double> WholeNumberIntervalProbabilities(const uCModel& model, const HistogramGrid& grid);
// Those rows of each model, with the models' names for the plot's legend.
struct HistCmpModelRows {
    std::vector<std::vector<double>> rows;
    std::vector<std::string> names;
};
HistCmpModelRows WholeNumberModelRows(std::span<const uCModel* const> models, const HistogramGrid& grid);

// ------------------------------------------------------------ results
// How the results label their intervals: at midpoints as reals, or (integer
// form) at the interval starts as whole numbers with the bottom title "Value"
// (discrete dialog).
struct HistCmpLabels {
    bool integerStarts = false; // frequency plot: integer form of either dialog
    bool valueTitle = false;    // the discrete dialog: bottom title "Value", error plots at starts too
};

// Series 0 the sample, series i model i; values x scale.  modelRows, when
// given, replaces the buffers' model rows and names (the discrete dialog's
// whole-number probabilities).
ChartData BuildFrequencyPlot(const HistCmpBuffers& b, const ChartTexts& texts, const HistCmpLabels& labels,
                             const HistCmpModelRows* modelRows = nullptr);
// Series i the errors of model i (rows already turned into errors).
ChartData BuildErrorPlot(const HistCmpBuffers& b, bool raw, const ChartTexts& texts,
                         const HistCmpLabels& labels);
// m + 4 rows, 3 (k + 2) + 1 columns; exponentWidth 3.75 (2.75 in the discrete dialog).
ReportTable BuildFrequencyTable(const HistCmpBuffers& b, const ReportTexts& texts, int unit,
                                double exponentWidth);
// m + 3 rows, 9 columns: mean absolute error, its rank (ties share the
// average rank), largest absolute error.
ReportTable BuildErrorTable(const HistCmpBuffers& b, const ReportTexts& texts, int unit);

// ------------------------------------------------------------ density histogram
// What the density-histogram window shows: the proportions of the grid's
// cells, each model's density curve over [a, a + k w] (999 steps, the flat
// record of core/DensityCurves.h) and the models, which it asks again for
// curves of more points when the plot is wider than 999 pixels.
struct DensityHistogramInput {
    HistogramGrid grid;
    std::vector<double> proportions; // k + 2
    double largestProportion = 0.0;  // P, over the k intervals
    double largestDensity = 0.0;     // D, 1.1e99 when a density is unbounded there
    double densityScale = 1.0;       // s = w
    std::vector<const uCModel*> models;
    std::vector<std::string> names;
    std::vector<std::vector<double>> curves; // per model, 999 steps
};
inline constexpr int kDensityCurveSteps = 999;
inline constexpr int kMaxDensityCurvePoints = 7974;
// The input from the buffers' proportions and the models: curves of 999
// steps and D; step is called after each model (progress).
DensityHistogramInput MakeDensityHistogramInput(const HistCmpBuffers& b,
                                                std::span<const uCModel* const> models,
                                                const std::function<void()>& step = {});

// The value-axis top: P; D s instead when that is larger and finite; 2 P
// when a density is infinite and would be larger (its curve is cut).
double DensityHistogramAxisMax(double largestProportion, double largestDensity, double densityScale);

// The chart of the window: series 0 the k interval proportions as bars
// (colour 0, legend "k intervals of width w"), series i + 1 model i's legend
// entry and colour 1 + (i mod 14) with no values (its curve is drawn over
// the chart), midpoint labels, the value axis from 0 to
// DensityHistogramAxisMax in steps of a 5.001th.
ChartData BuildDensityHistogramChart(const DensityHistogramInput& in, const ChartColors& colors);

// The number of curve steps a plot strip W pixels wide draws: 0 (the
// 999-step curves as computed) up to 999 pixels, else W, at most 7974.
int DensityCurveStepsForStrip(int stripWidth);

struct CurvePixel {
    int x = 0;
    int y = 0;
    bool operator==(const CurvePixel&) const = default;
};
using CurvePolyline = std::vector<CurvePixel>;
// Where a curve is drawn: the strip from left over width pixels stands for
// point indices 0..steps; a density v is drawn at ceil(v q s + y0) (q pixels
// per value unit, negative when y grows downwards; s the density scale); the
// clip level t = yMax / s is the largest density under the top of the axis.
struct CurveGeometry {
    int left = 0;
    int width = 0;
    int steps = kDensityCurveSteps;
    double q = -1.0;
    double y0 = 0.0;
    double scale = 1.0;
    double clip = 0.0;
};
// The polylines of one curve (flat record of `steps` steps), one column a
// point: a zero piece as a line when below t; a falling piece from the last
// point before it enters the band below t; a rising piece only when it
// starts below t, cut where it first passes t.  Pieces after the one that
// ends at point `steps` are not drawn.  A damaged record ends the walk.
std::vector<CurvePolyline> DensityCurvePolylines(std::span<const double> flat, const CurveGeometry& g);

} // namespace kv
