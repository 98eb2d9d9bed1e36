#pragma once
// What the additional data summaries and the independence assessment show of
// a data set, computed and laid out without windows: the observations in the
// order they were entered, a scatter plot of each one against the next, the
// lag correlations as a plot or a table, the moving average with its
// shrunken ends and the band of standardized distances, and the box-plot
// summary table.  Every builder here is what the result windows show and the
// tests read.
//
// A data set whose observations are all equal has no spread: the
// correlations and standardized distances are not defined, and the builders
// are not asked for them (HasSpread).

#include <array>
#include <vector>

#include "app/DataValues.h"
#include "output/ChartBuild.h"
#include "output/ReportTexts.h"
#include "platform/HelpTopic.h"
#include "platform/ResultSpec.h"

namespace kv {

class uCSample;

// ---- result windows (template, layout descriptor, help topic, owner code)
inline constexpr StringId kScatterPlotLayout = 50410_sid;       // "DATAFULL_0_RC_ADVANCED_SCATTER;4;0;0;x"
inline constexpr StringId kLagPlotLayout = 50420_sid;           // "DATAFULL_0_RC_ADVANCED_LAG;4;0;0;x"
inline constexpr StringId kLagTableLayout = 50050_sid;          // "DATAFULL_0_RT_ADVANCED_LAG;2;0;0;2;IDBID"
inline constexpr StringId kMovingAveragePlotLayout = 50430_sid; // "DATAFULL_0_RC_ADVANCED_MOVE;6;0;0;x"
inline constexpr StringId kBoxPlotTableLayout = 50094_sid;      // "DATAFULL_0_RT_ADVANCED_BOX;9;0;0;2;SRDDD"
constexpr ResultSpec ScatterPlotSpec(int owner) {
    return {382, kScatterPlotLayout, HelpTopic::ScatterPlot, owner};
}
constexpr ResultSpec LagPlotSpec(int owner) {
    return {383, kLagPlotLayout, HelpTopic::LagCorrelationPlot, owner};
}
constexpr ResultSpec LagTableSpec(int owner) {
    return {323, kLagTableLayout, HelpTopic::LagCorrelationTable, owner};
}
constexpr ResultSpec MovingAveragePlotSpec(int owner) {
    return {384, kMovingAveragePlotLayout, HelpTopic::MovingAveragePlot, owner};
}
constexpr ResultSpec BoxPlotTableSpec(int owner) {
    return {324, kBoxPlotTableLayout, HelpTopic::BoxPlotTable, owner};
}

// More than one distinct observation (a data set from an old file may have one).
bool HasSpread(const uCSample& sample);

// ---- lag correlations
// L = n div 4, at least 2 and at most 20.
int LagCount(int n);
struct LagCorrelations {
    std::vector<double> r; // r(1) .. r(L)
    double smallest = 1.1e99;
    double largest = -1.1e99;
};
// r(j) = sum over k = 1 .. n - j of (X(k) - mean)(X(k + j) - mean), divided
// by (n - j) S^2, computed as (P(j) - mean ((n + j) mean - A(j) - B(j))) /
// ((n - j) S^2) with P(j) the lagged products and A(j), B(j) the sums of the
// first and last j observations.  Accuracy: the direct sum to about
// n eps (mean / S)^2 relative.  Empty when S^2 is not positive or n < 3.
LagCorrelations ComputeLagCorrelations(const std::vector<double>& x, double mean, double variance, int lags);

// ---- moving average
struct MovingAverage {
    std::vector<double> values; // at positions 1 .. n
    double windowSd = 0.0;      // sqrt(S^2 / w), the standard error of a full-window mean
    int bands = 0;              // half-range q of the standardized-distance axis
};
// Half-width W, window w = 2W + 1 (W <= (n - 1) / 2).  Ends i = 1 .. W + 1 with
// m = 2i - 1: f(m) mean of the first (last) m observations + (1 - f(m)) mean,
// f(m) = sqrt((n - w) m / (w (n - m))); the middle the plain window means,
// running sums from both ends.  bands = ceil(D / sd), at least 9, one more
// when bands sd < D, D the largest distance of a moving average from the mean.
// Accuracy: a few eps of the data's magnitude per value (running sums over at
// most n / 2 steps).  Empty values when S^2 is not positive or W is out of range.
MovingAverage ComputeMovingAverage(const std::vector<double>& x, double mean, double variance, int halfWidth);

// The X step of the moving-average plot: the first of 1, 2, 3, 4, 5, 10, 25,
// 50, 100, 250, 1000 with n div step <= 10; 1000 when none is.
int PositionAxisStep(int n);

// The seven box-plot values: min, lower eighth, lower fourth, median, upper
// fourth, upper eighth, max.
std::array<double, 7> BoxSummaryValues(const uCSample& sample);

// ---- builders
ChartData BuildScatterPlot(const uCSample& sample, const ChartTexts& texts);
ChartData BuildLagPlot(const LagCorrelations& lags, const ChartTexts& texts);
ReportTable BuildLagTable(const LagCorrelations& lags, const ReportTexts& texts);
ChartData BuildMovingAveragePlot(const MovingAverage& ma, const uCSample& sample, int halfWidth,
                                 const ChartTexts& texts);
ReportTable BuildBoxPlotTable(const uCSample& sample, const ReportTexts& texts);

} // namespace kv
