#pragma once
// What every chart builder shares: the chart's preference texts, units and
// colours (ChartTexts, read from the preference set in use, as the chart
// window reads them) and the steps every chart takes with them: series
// colours by group, the four titles, model legends and the axis layouts of
// output/ChartAxes.h.  A builder (in the subsystem it plots) returns the
// whole ChartData; the chart window only shows it, tests read it.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "output/ChartData.h"
#include "platform/Preferences.h"
#include "platform/StringTable.h"

namespace kv {

class Profile;
class uCModel;

struct ChartTexts {
    std::vector<std::string> strings; // [0] = key prefix, [1..nS] = texts
    std::vector<int> unitKinds;       // [0] = nU; empty when nU is 0
    std::vector<int> unitValues;      // [0] = nU; [i] = unit i's chosen index
    ChartColors colors = DefaultChartColors();
    ChartFlags flags{};

    // Text i (0 gives the prefix), "" when there is none.
    std::string Text(int index) const;
    // Unit i's chosen index (from 1), 0 when there is none.
    int Unit(int index) const;
};

// The texts, units, colours and flags of the preference set in use for a
// layout descriptor; the colours only (the defaults where the set has none)
// for a descriptor that is 0 or cannot be read.
ChartTexts LoadChartTexts(const Profile& profile, StringId layout);
// The string-table defaults and the built-in colours (tests, the batch mode).
ChartTexts DefaultChartTexts(StringId layout);

// Colours of the series as the chart window gives them: a first group (one
// constant line, or none), a data group (the sample, or none) and the models
// (SeriesColorIndices).  Returns the colours given, in series order.
std::vector<uint32_t> SetSeriesColors(ChartData& chart, const ChartColors& colors, int firstGroup,
                                      int dataGroup, int modelCount);
// Titles from preference-text indices (0 = leave that title alone), escapes
// expanded; the bottom title takes " (x 10^e)" when the exponent is not 0.
void SetChartTitles(ChartData& chart, const ChartTexts& texts, int top, int bottom, int left, int right,
                    int exponent);
// Series first + i shows the display name of models[indices[i]]; an index
// outside the list leaves that legend alone.
void SetModelLegends(ChartData& chart, int first, int count, const std::vector<int>& indices,
                     std::span<const std::unique_ptr<uCModel>> models);

// ---- axes (output/ChartAxes.h): the common exponent of the X labels is returned
int ScaleXAxis(ChartData& chart, double min, double max, int real);
void ScaleYAxis(ChartData& chart, double min, double max, int intervalCode, int real, int fiveIntervals);
// The value axis of a distribution- or survivor-function plot: 0 to factor
// (1, or n and 100 for counts and percentages) in steps of a fifth.
void ProbabilityValueAxis(ChartData& chart, double factor);
// Labels of n bars standing at X = 0 ... n - 1 for intervals of `width` from `start`.
int SetBinAxisLabels(ChartData& chart, int n, double first, double start, double width, int centred);

} // namespace kv
