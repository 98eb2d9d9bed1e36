#pragma once
// The empirical characteristics of an element's data set, without windows:
// the function plots (continuous polygon or discrete staircase) and the three
// evaluations of the histogram-based distribution against the one on all
// unique values (function plot, differences plot, table of means), over the
// stored empirical models of fitting/EmpiricalModels.h.  The characteristics
// and the simulation-representation dialogs share them; tests read the
// results directly.

#include <memory>
#include <span>
#include <vector>

#include "applications/ModelCharacteristics.h"
#include "fitting/EmpiricalModels.h"
#include "output/ChartBuild.h"
#include "output/ReportTexts.h"
#include "platform/ReportTable.h"
#include "platform/ResultSpec.h"
#include "platform/ValueEntry.h"
#include "simrep/Representations.h"

namespace kv {

// ---------------------------------------------------------------- settings

// What the lower end may be: (-1.1e99, smallest observation].
EntryBounds EmpiricalLowBounds(const uCSample& sample);
// What the upper end may be: [largest observation, 1.1e99).
EntryBounds EmpiricalHighBounds(const uCSample& sample);
// The interval count's bounds: 8 to 100, both included.
IntegerCalculatorBounds EmpiricalIntervalBounds();
// The calculators' range of x over [low, high], both ends included.
CalculatorBounds EmpiricalCalculatorBounds(const EmpiricalSettings& settings);
// The same rounded to whole numbers (discrete data).
IntegerCalculatorBounds EmpiricalIntegerCalculatorBounds(const EmpiricalSettings& settings);

// The points of a built model (values, cumulative probabilities), in
// vectors of their count; empty when they cannot be built.
void CopyEmpiricalPoints(const uCF_Empirical& model, std::vector<double>& x, std::vector<double>& p);

// The number of range ends that extend the data range (0, 1 or 2).
int ExtendedEnds(const uCSample& sample, double low, double high);

// From this many points on, the representation of a continuous empirical
// distribution is written on the runner behind a progress window with
// Cancel, where the windows keep turning their events: 100,000 points take
// 0.4 to 1 s to write and show (Crystal Ball the slowest), 20,000 about a
// fifth of that (bench/ui/long_opens.cpp).  A discrete one of 100,000 values
// (the most a data set holds) takes about 0.1 s and stays on this thread.
inline constexpr int kRepresentOnRunnerPoints = 20000;
inline bool RepresentationOnRunner(bool continuous, int points) {
    return continuous && points >= kRepresentOnRunnerPoints;
}

// ---------------------------------------------------------------- the options dialogs

// The four characteristics dialogs: template, activity (owner code of their
// windows), help topic and what each offers.
struct EmpiricalCharMember {
    int dialogId = 0;
    int activity = 0;
    int helpTopic = 0;
    bool survival = false;    // offers S(x)
    bool discrete = false;    // 501 staircase and the integer calculator
    bool percentile = false;  // offers the percentile calculator
    bool histogram = false;   // offers the histogram-based distribution and its interval grid
    bool rangeGrid = false;   // the range is edited
    bool centred = false;     // opens centred on its parent
    bool closesChart = false; // Done also closes the last chart window
};
std::span<const EmpiricalCharMember> EmpiricalCharMembers();
const EmpiricalCharMember* FindEmpiricalCharMember(int dialogId);

// The three simulation-representation dialogs: template, activity (owner
// code of their evaluation windows), help topic, the window of their
// representation and what each offers.
struct EmpiricalSimRepMember {
    int dialogId = 0;
    int activity = 0;
    int helpTopic = 0;
    RepWindowSpec window;
    bool discrete = false;    // 501 on all distinct values, "Display" alone
    bool rangeGrid = false;   // the range is edited
    bool differences = false; // offers the differences plot
    bool fixedRows = false;   // rows 6 to 9 of the table of means take the height 14
};
std::span<const EmpiricalSimRepMember> EmpiricalSimRepMembers();
const EmpiricalSimRepMember* FindEmpiricalSimRepMember(int dialogId);

// ---------------------------------------------------------------- result windows

namespace EmpiricalResult {
// The characteristics' function plots (the owner is the dialog's activity).
inline constexpr ResultSpec FunctionPlot(int owner, bool survival) {
    return {survival ? 402 : 401, survival ? 41118_sid : 41105_sid,
            survival ? HelpTopic::EmpiricalSurvivorPlot : HelpTopic::EmpiricalDistributionPlot, owner};
}
// The evaluations of the histogram-based distribution.
inline constexpr ResultSpec ComparisonPlot(int owner) {
    return {403, 41130_sid, HelpTopic::EmpiricalComparisonPlot, owner};
}
inline constexpr ResultSpec DifferencesPlot(int owner) {
    return {404, 41150_sid, HelpTopic::EmpiricalDifferencesPlot, owner};
}
inline constexpr ResultSpec MeansTable(int owner) {
    return {345, 50925_sid, HelpTopic::EmpiricalMeansTable, owner};
}
} // namespace EmpiricalResult

// ---------------------------------------------------------------- plots of the characteristics

// F(x) (or S(x)) of a continuous empirical model (502 or 503) over
// [low, high]: its points, padded to at least nine by repeating the last;
// the legend names the observations (502, with the extended ends) or the
// intervals (503).  The percentage unit scales values and axis alike.
ChartData BuildEmpiricalFunctionChart(const uCF_Empirical& model, const uCSample& sample, double low,
                                      double high, bool survival, const ChartTexts& texts);

// The staircase of a discrete empirical model (501) from the smallest
// observation to the largest + 1: for every integer x a segment from x to
// x + 1 at F(x) (S(x) = 1 - F(x)) and a hidden point, the segments of
// neighbouring integers at the same level (values between observations)
// written as one from the first to the end of the last.  F is asked at the
// distinct values only, so a range of any width costs its distinct values.
// NotPossible (and an empty chart) without observations.
ChartData BuildEmpiricalStaircaseChart(const uCModel& model, const uCSample& sample, bool survival,
                                       const ChartTexts& texts, PlotStatus* status = nullptr);

// ---------------------------------------------------------------- evaluations of the histogram form

// F2(x_i) - F1_i at every point of the unique-values model, in a vector of
// exactly its point count; smallest and largest difference (0 when empty).
// Empty when either model's points cannot be built.
struct EmpiricalDifferences {
    std::vector<double> x;
    std::vector<double> d;
    double smallest = 0.0;
    double largest = 0.0;
};
EmpiricalDifferences ComputeEmpiricalDifferences(const uCF_Empirical& unique, const uCModel& intervals);

// Both distribution functions over [low, high], the shorter series padded
// with (high, 1).
ChartData BuildEmpiricalComparisonChart(const uCF_Empirical& unique, const uCF_Empirical& intervals,
                                        const uCSample& sample, double low, double high,
                                        const ChartTexts& texts);
// The differences with the lines at +-the bad limit; Y from -1.05 y to 1.05 y,
// y the largest of the differences' size, the bad limit and 0.2.  One unit
// factor for values, axis, lines and legend.
ChartData BuildEmpiricalDifferencesChart(const EmpiricalDifferences& diffs, const uCSample& sample, int k,
                                         double low, double high, const ChartTexts& texts);

// How a difference d of a computed value holding `held` digits is written:
// with the digits of the value that lie above its accuracy, one fewer for
// each power of ten d is smaller than the value (at least one).
NumberKind DifferenceKind(double d, double value, int held);
// Whether a percent error 100 |d| / |mean| can be formed.
bool PercentErrorDefined(double d, double mean);
// The two models' means against the sample mean.  fixedRows gives rows 6 to 9
// the height 14.
ReportTable BuildEmpiricalMeansTable(const uCF_Empirical& unique, const uCF_Empirical& intervals,
                                     const uCSample& sample, const ReportTexts& texts, bool fixedRows);

} // namespace kv
