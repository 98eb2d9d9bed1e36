#pragma once
// The histogram of a data set as a plot (bars of counts, proportions or
// percentages over the intervals, labelled at their midpoints or, for
// integer data, at their left end points) and as a frequency table (the
// intervals' upper end points and counts, with the observations below the
// first and from the last end point on), from the counts of
// core/HistogramConfig.h.

#include "core/HistogramConfig.h"
#include "output/ChartBuild.h"
#include "output/ReportTexts.h"
#include "platform/HelpTopic.h"
#include "platform/ResultSpec.h"

namespace kv {

inline constexpr StringId kHistogramPlotLayout = 50450_sid;  // "DATAFULL_0_RC_HISTOGRAM;6;1;0;x"
inline constexpr StringId kHistogramTableLayout = 50104_sid; // "DATAFULL_0_RT_HISTOGRAM;7;1;0;2;IDD"
// "Histogram Plot" (template 386, help 3009) and "Histogram-Frequency Table" (322, 3010).
constexpr ResultSpec HistogramPlotSpec(int owner) {
    return {386, kHistogramPlotLayout, HelpTopic::HistogramPlot, owner};
}
constexpr ResultSpec HistogramTableSpec(int owner) {
    return {322, kHistogramTableLayout, HelpTopic::HistogramTable, owner};
}

// What the bars show per observation: unit 0 counts (1), 2 percentages
// (100 / n), any other proportions (1 / n).
double HistogramDisplayFactor(int unit, int n);

// The grid a histogram was counted on, with its counts.
struct HistogramShown {
    HistogramGrid grid;
    HistogramCounts counts;
    bool integer = false;
    int n = 0;
};

ChartData BuildHistogramPlot(const HistogramShown& h, const ChartTexts& texts);
ReportTable BuildHistogramTable(const HistogramShown& h, const ReportTexts& texts, int unit);

} // namespace kv
