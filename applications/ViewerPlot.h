#pragma once
// The distribution viewer's right-hand side without windows: the mean and
// variance texts, which ends of the plot range the model allows, and the
// density chart (continuous families) or mass chart (discrete families)
// between two percentiles, with the viewer's own axis labels.

#include <cstddef>
#include <string>
#include <vector>

#include "applications/ModelCharacteristics.h"
#include "output/ChartData.h"

namespace kv {

class uCModel;

// Mean and variance as the viewer's two fields show them: the fewest
// decimals that reproduce the value (a value below 1e-99 with its exponent,
// "5e-307"), or "NA" where the moment is not given.
struct ViewerMoments {
    std::string mean;
    std::string variance;
};
ViewerMoments ViewerMomentTexts(const uCModel& model);

// The ends a plot may reach (RangeFlags bits).  A discrete family is always
// plottable from 0%; only the families without an upper end (geometric,
// negative binomial, Poisson, logarithmic series) forbid 100%.
int ViewerRangeFlags(const uCModel& model, bool discrete);

// The continuous chart's points and the mass chart's largest bar count.
inline constexpr int kViewerCurvePoints = 1000;
inline constexpr int kViewerDensityBuffer = 1024;

enum class ViewerPlotStatus {
    Ok,
    NotPossible, // infinite, undefined or vanishing density in the range (61275)
    TooManyBars, // a discrete range beyond the chart's bars (50401)
    NoMemory,    // the work buffer could not be had (1020): keep the old plot
};

// How the work buffer of a plot is obtained; tests put in one that fails.
using ViewerBufferAllocator = void (*)(std::vector<double>& buffer, std::size_t count);
void AllocateViewerBuffer(std::vector<double>& buffer, std::size_t count);

struct ViewerPlot {
    ViewerPlotStatus status = ViewerPlotStatus::Ok;
    double low = 0.0; // X range of the curve, or first and last bar (TooManyBars: the range refused)
    double high = 0.0;
    double largest = 0.0; // Y axis maximum
    ChartData chart;      // filled only when status is Ok
};

// The plot of the model between the probabilities p0 and p1 (0 and 1 for
// the extremes): a red curve of 1000 points at lo + i (hi - lo) / 1000 with
// eight X labels, or a red bar for every integer of DiscretePlotRange less
// one at each end, the Y axis from 0 to the largest value.
ViewerPlot BuildViewerPlot(const uCModel& model, bool discrete, double p0, double p1,
                           ViewerBufferAllocator allocate = &AllocateViewerBuffer);

} // namespace kv
