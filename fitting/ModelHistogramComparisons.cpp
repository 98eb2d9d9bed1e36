/*
 * Turns a sample's histogram and the interval probabilities of fitted models into plots and tables
 * that compare them. A pure state machine decides which output is chosen and which options are
 * open. The numbers start as counted cells, then each model adds one row and one name; the
 * builders only read these buffers, apply a unit scale and lay out a chart or a report. In a
 * frequency row, cells 1 to k are the intervals and the two end cells the tails, whereas the error
 * builders read the end cells as summaries. The density histogram takes its own path, with sampled
 * curves that are later mapped to pixel polylines.
 */
#include "fitting/ModelHistogramComparisons.h"

#include <algorithm>
#include <cmath>

#include "core/DensityCurves.h"
#include "core/IntervalProbabilities.h"
#include "core/Model.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"

namespace kv {

namespace {

// A density at or above this counts as infinite when the axis of the density histogram is chosen.
constexpr double kInfiniteDensity = 1.1e99;

// Leaves useAllModels as it was; while plotMode is set, the UseAll and UseSelected events have no
// effect.
HistCmpState EnterPlotMode(HistCmpState s) {
    s.plotMode = true;
    return s;
}

// Each entry to a table resets the choice to all models, so an earlier UseSelected does not carry
// over to the next table.
HistCmpState EnterTableMode(HistCmpState s) {
    s.plotMode = false;
    s.useAllModels = true;
    return s;
}

// The row labels and headings of the tables: two leading blanks.
void PutLabel(ReportTable& t, int row, int col, const std::string& text) {
    t.SetPaddedText(row, col, text, 2, 0);
}

} // namespace

// ------------------------------------------------------------ option rules

HistCmpState InitialHistCmpState(bool withDensity) {
    // Without density the output None is only a starting value: the Frequency event below runs on
    // to Plot and leaves FrequencyPlot chosen.
    HistCmpState s;
    s.densityEnabled = withDensity;
    s.output = withDensity ? HistCmpOutput::DensityHistogram : HistCmpOutput::None;
    s.plotMode = true;
    s.useAllModels = true;
    s.frequencyOptionsEnabled = !withDensity;
    s.errorOptionsEnabled = false;
    if (!withDensity) s = ApplyHistCmpEvent(s, HistCmpEvent::Frequency);
    return s;
}

// Works on a copy and returns it, so an event whose option group is disabled gives back the state
// unchanged. Density, Frequency and Errors choose a group; the other events act within the group
// that is open.
HistCmpState ApplyHistCmpEvent(HistCmpState s, HistCmpEvent e) {
    switch (e) {
    case HistCmpEvent::Density:
        if (!s.densityEnabled) return s;
        s.output = HistCmpOutput::DensityHistogram;
        s.frequencyOptionsEnabled = false;
        s.errorOptionsEnabled = false;
        return EnterPlotMode(s);
    case HistCmpEvent::Frequency:
        s.errorOptionsEnabled = false;
        // Must be set before the Plot event is applied, since Plot is refused while the frequency
        // options are disabled.
        s.frequencyOptionsEnabled = true;
        return ApplyHistCmpEvent(s, HistCmpEvent::Plot);
    case HistCmpEvent::Errors:
        s.frequencyOptionsEnabled = false;
        // Enabled first for the same reason: RawError, the default of this group, would otherwise
        // be ignored.
        s.errorOptionsEnabled = true;
        return ApplyHistCmpEvent(s, HistCmpEvent::RawError);
    case HistCmpEvent::Plot:
        if (!s.frequencyOptionsEnabled) return s;
        s.output = HistCmpOutput::FrequencyPlot;
        return EnterPlotMode(s);
    case HistCmpEvent::FrequencyTable:
        if (!s.frequencyOptionsEnabled) return s;
        s.output = HistCmpOutput::FrequencyTable;
        return EnterTableMode(s);
    case HistCmpEvent::RawError:
    case HistCmpEvent::AbsoluteError:
        if (!s.errorOptionsEnabled) return s;
        s.output =
            e == HistCmpEvent::RawError ? HistCmpOutput::RawErrorPlot : HistCmpOutput::AbsoluteErrorPlot;
        return EnterPlotMode(s);
    case HistCmpEvent::ErrorTable:
        if (!s.errorOptionsEnabled) return s;
        s.output = HistCmpOutput::ErrorTable;
        return EnterTableMode(s);
    case HistCmpEvent::UseAll:
        // The choice of models belongs to the tables; in plot mode it cannot be changed.
        if (s.plotMode) return s;
        s.useAllModels = true;
        return s;
    case HistCmpEvent::UseSelected:
        if (s.plotMode) return s;
        s.useAllModels = false;
        return s;
    }
    return s;
}

// ------------------------------------------------------------ buffers

HistCmpBuffers StartHistogramComparison(const uCSample& sample, const HistogramGrid& grid, bool integerForm) {
    HistCmpBuffers b;
    // Assigning through the base reference fills only the counted cells; what the derived type
    // adds keeps its initial values until models are added.
    static_cast<HistogramCells&>(b) = CountHistogramCells(sample, grid, integerForm);
    return b;
}

// Appends one row of interval probabilities and the matching name, so rows and names stay
// parallel. For whole-number models the ends are moved down by 1 in a copy, because an interval
// from 2 up to but not including 5 holds 2, 3 and 4, and a distribution function that includes its
// argument must be taken at 4 and at 1. The last end is left alone.
void AddModelProbabilities(HistCmpBuffers& b, const uCModel& model, bool countWholeNumbers) {
    std::vector<double> ends = b.ends;
    if (countWholeNumbers)
        for (size_t i = 0; i + 1 < ends.size(); ++i)
            ends[i] -= 1.0;
    std::vector<double> row(ends.size(), 0.0);
    ComputeIntervalProbabilities(model, ends, row);
    const int k = b.Intervals();
    // Only the k intervals count towards the largest proportion; the tails in cells 0 and k + 1
    // are not plotted and would stretch the axis for nothing.
    for (int j = 1; j <= k; ++j)
        if (row[size_t(j)] > b.largestProportion) b.largestProportion = row[size_t(j)];
    b.rows.push_back(std::move(row));
    b.names.push_back(model.DisplayName());
}

// Factor from a proportion to the unit shown: with n = 40, a proportion of 0.25 becomes 10 for
// unit 0, 25 for unit 2 and stays 0.25 for any other unit.
double HistCmpUnitScale(int unit, int n) {
    if (unit == 0) return double(n);
    if (unit == 2) return 100.0;
    return 1.0;
}

// Takes the height from the end cells of the rows, the last one and for raw errors also the first,
// without scanning the interval cells. The result is already in the shown unit, with a tenth of
// headroom: a largest value of 0.05 in percent gives 1.1 * 100 * 0.05 = 5.5.
double ErrorAxisMax(const HistCmpBuffers& b, bool raw, double scale) {
    double largest = 0.0;
    for (const std::vector<double>& row : b.rows) {
        if (row.size() < 2) continue;
        largest = std::max(largest, std::fabs(row.back()));
        if (raw) largest = std::max(largest, std::fabs(row.front()));
    }
    // With no rows, only zeros or an infinite value, a tiny positive height keeps the axis from
    // collapsing or becoming infinite.
    if (!(largest > 0.0) || !std::isfinite(largest)) largest = 1e-8;
    return 1.1 * scale * largest;
}

// Probability of each interval of whole numbers as a difference of the distribution function. With
// first 2 and width 3, cell 1 is F(4) - F(1), the chance of 2, 3 or 4. Cells 0 and k + 1 exist
// only to match the layout of the other rows and stay 0.
std::vector<double> WholeNumberIntervalProbabilities(const uCModel& model, const HistogramGrid& grid) {
    const int k = std::clamp(grid.intervals, 0, kHistogramMaxIntervals);
    std::vector<double> row(size_t(k) + 2, 0.0);
    double previous = model.Distribution(grid.first - 1.0);
    for (int j = 1; j <= k; ++j) {
        const double f = model.Distribution(grid.first + double(j) * grid.width - 1.0);
        row[size_t(j)] = f - previous;
        // The upper value of one interval is the lower value of the next, so the function is
        // evaluated once per end and the cells leave no gaps.
        previous = f;
    }
    return row;
}

// Rows and names that BuildFrequencyPlot can take in place of those in the buffers. The grid must
// have the same number of intervals as the buffers, because the plot reads each row up to their
// last interval. The model pointers must not be null.
HistCmpModelRows WholeNumberModelRows(std::span<const uCModel* const> models, const HistogramGrid& grid) {
    HistCmpModelRows out;
    for (const uCModel* m : models) {
        out.rows.push_back(WholeNumberIntervalProbabilities(*m, grid));
        out.names.push_back(m->DisplayName());
    }
    return out;
}

// ------------------------------------------------------------ results

namespace {

// Category labels of the k interval bars: midpoints as reals, or interval
// starts as whole numbers.
void LabelIntervals(ChartData& c, const HistCmpBuffers& b, bool starts) {
    SetBinAxisLabels(c, b.Intervals(), 0.0, b.grid.first, b.grid.width, starts ? 0 : 1);
}

// Titles: top text 1, bottom text 2 (or "Value"), left text 3 + unit.
void PutPlotTitles(ChartData& c, const ChartTexts& texts, int unit, bool valueTitle) {
    // Clamped so that the left title is one of texts 3, 4 and 5.
    const int u = std::clamp(unit, 0, 2);
    SetChartTitles(c, texts, 1, valueTitle ? 0 : 2, 3 + u, 0, 0);
    if (valueTitle) c.SetTitle(kTitleBottom, "Value");
}

// first is the series of the first model: 1 where series 0 shows the data, 0 where the chart holds
// models only.
void PutModelLegends(ChartData& c, int first, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i)
        c.SetSeriesLegend(first + int(i), names[i]);
}

} // namespace

// Series 0 is the observed histogram and series i + 1 is model i. When modelRows is given it
// replaces both the rows and the names of the buffers, so legends and bars always come from the
// same source.
ChartData BuildFrequencyPlot(const HistCmpBuffers& b, const ChartTexts& texts, const HistCmpLabels& labels,
                             const HistCmpModelRows* modelRows) {
    const std::vector<std::vector<double>>& rows = modelRows ? modelRows->rows : b.rows;
    const int k = b.Intervals();
    const int m = int(rows.size());
    const int unit = texts.Unit(1);
    const double s = HistCmpUnitScale(unit, b.n);
    ChartData c;
    c.SetChartType(ChartType::Bars);
    c.OpenValueData(m + 1, k);
    // Starts from the buffers' largest and is raised by the rows actually drawn, since those in
    // modelRows were never counted there. It stays a plain proportion and is scaled once, when the
    // axis is set.
    double largest = b.largestProportion;
    for (int j = 0; j < k; ++j) {
        // Chart categories count from 0 while cell 0 is the lower tail, hence the shift by one.
        c.SetValue(0, j, s * b.proportions[size_t(j) + 1]);
        for (int i = 0; i < m; ++i) {
            const double r = rows[size_t(i)][size_t(j) + 1];
            c.SetValue(i + 1, j, s * r);
            largest = std::max(largest, r);
        }
    }
    for (int i = 0; i <= m; ++i)
        c.SetSeriesType(i, ChartType::Bars);
    SetSeriesColors(c, texts.colors, 0, 1, m);
    LabelIntervals(c, b, labels.integerStarts);
    ScaleYAxis(c, 0.0, s * largest, 0, 1, 1);
    PutPlotTitles(c, texts, unit, labels.valueTitle);
    c.m_bLegend = true;
    std::string legend = texts.Text(6);
    FillPlaceholderInt(legend, 1, k);
    if (b.integerForm)
        FillPlaceholderInt(legend, 2, RoundedInt(b.grid.width));
    else
        FillPlaceholderReal(legend, 2, b.grid.width);
    c.SetSeriesLegend(0, legend);
    PutModelLegends(c, 1, modelRows ? modelRows->names : b.names);
    return c;
}

// There is no series for the data here, so series i is row i and both colours and legends of the
// models start at 0.
ChartData BuildErrorPlot(const HistCmpBuffers& b, bool raw, const ChartTexts& texts,
                         const HistCmpLabels& labels) {
    const int k = b.Intervals();
    const int m = int(b.rows.size());
    const int unit = texts.Unit(1);
    const double s = HistCmpUnitScale(unit, b.n);
    ChartData c;
    c.SetChartType(ChartType::Bars);
    c.OpenValueData(m, k);
    for (int i = 0; i < m; ++i) {
        c.SetSeriesType(i, ChartType::Bars);
        for (int j = 0; j < k; ++j)
            c.SetValue(i, j, s * b.rows[size_t(i)][size_t(j) + 1]);
    }
    SetSeriesColors(c, texts.colors, 0, 0, m);
    LabelIntervals(c, b, labels.valueTitle);
    const double y = ErrorAxisMax(b, raw, s);
    if (raw)
        ScaleYAxis(c, -y, y, 0, 1, 0); // six steps: 0 is the middle line
    else
        ScaleYAxis(c, 0.0, y, 0, 1, 1);
    PutPlotTitles(c, texts, unit, labels.valueTitle);
    c.m_bLegend = true;
    PutModelLegends(c, 0, b.names);
    return c;
}

// Column 1 holds the names, then each of the k + 2 cells takes three columns. With k = 5 there are
// 22 columns: interval 1 starts at column 5 and the upper tail at column 20, which is 3 * k + 5.
// Row 3 gives the upper ends, row 4 the data and the rows from 5 on the models.
ReportTable BuildFrequencyTable(const HistCmpBuffers& b, const ReportTexts& texts, int unit,
                                double exponentWidth) {
    return BuildReport([&](ReportTable& t) {
        const int k = b.Intervals();
        const int m = int(b.rows.size());
        const int u = std::clamp(unit, 0, 2);
        const double s = HistCmpUnitScale(u, b.n);
        const int cols = 3 * (k + 2) + 1;
        t.Resize(m + 4, cols);
        PutLabel(t, 1, 1, ReportText(texts, 1));
        PutLabel(t, 1, 2, ReportText(texts, 6));
        for (int q = 1; q <= k; ++q)
            t.SetText(1, 3 * q + 2, ReportText(texts, 8) + " " + std::to_string(q));
        PutLabel(t, 1, 3 * k + 5, ReportText(texts, 7));
        PutLabel(t, 3, 1, ReportText(texts, 2));
        PutLabel(t, 4, 1, ReportText(texts, 3 + u));
        for (int q = 0; q <= k + 1; ++q) {
            const int col = 3 * q + 2;
            // Tested first, so that the open upper end is written as a word and never reaches the
            // rounding to a whole number.
            if (q == k + 1) {
                t.SetText(3, col, "infinity");
            } else if (b.integerForm) {
                // The end itself belongs to the next interval; an end of 5 is shown as 4, the last
                // whole number inside.
                t.SetInteger(3, col, long(RoundedInt(b.ends[size_t(q)] - 1.0)));
            } else {
                t.SetRealParts(3, col, b.ends[size_t(q)]);
            }
            const double p = s * b.proportions[size_t(q)];
            // A proportion times n can miss the whole count by a rounding error, so it is rounded.
            // A count has no further parts, and the two columns beside it are filled with blanks.
            if (u == 0) {
                t.SetRounded(4, col, p);
                t.SetText(4, col + 1, " ");
                t.SetText(4, col + 2, " ");
            } else {
                t.SetRealParts(4, col, p);
            }
            for (int i = 0; i < m; ++i)
                t.SetRealParts(5 + i, col, s * b.rows[size_t(i)][size_t(q)]);
            t.SetColWidth(col, 13);
            t.SetColWidth(col + 1, 1.25);
            t.SetColWidth(col + 2, exponentWidth);
            for (int r = 1; r <= m + 4; ++r) {
                // Right, centre and left alignment bring the parts of a number together, and a
                // border only on the first of the three columns makes them look like one cell.
                t.SetAlign(r, col, ReportAlign::Right);
                t.SetAlign(r, col + 1, ReportAlign::Center);
                t.SetAlign(r, col + 2, ReportAlign::Left);
                t.AddBorder(r, col, kBorderLeft);
            }
        }
        for (int i = 0; i < m; ++i)
            PutLabel(t, 5 + i, 1, b.names[size_t(i)]);
        for (int r = 3; r <= m + 4; ++r)
            t.SetRowHeight(r, 14.0);
        for (int r = 1; r <= m + 4; ++r) {
            for (int col = 1; col <= cols; ++col)
                t.AddBorder(r, col, kBorderBottom);
            t.AddBorder(r, 1, kBorderRight);
        }
        return ReportShowHints{};
    });
}

// Uses only the two end cells of each row: the first is shown and ranked, the last is shown in
// columns 7 to 9. Model rows start at row 4, and an empty set of models leaves just the headings.
ReportTable BuildErrorTable(const HistCmpBuffers& b, const ReportTexts& texts, int unit) {
    return BuildReport([&](ReportTable& t) {
        const int m = int(b.rows.size());
        const int u = std::clamp(unit, 0, 2);
        const double s = HistCmpUnitScale(u, b.n);
        t.Resize(m + 3, 9);
        PutLabel(t, 1, 2, ReportText(texts, 1) + ReportText(texts, 6 + u));
        PutLabel(t, 2, 1, ReportText(texts, 2));
        PutLabel(t, 2, 2, ReportText(texts, 3));
        PutLabel(t, 2, 5, ReportText(texts, 4));
        PutLabel(t, 2, 7, ReportText(texts, 5));
        std::vector<double> means(static_cast<size_t>(m)), ranks(static_cast<size_t>(m));
        for (int i = 0; i < m; ++i)
            means[size_t(i)] = b.rows[size_t(i)].front();
        // Ranked before scaling, which changes nothing, as one positive factor applies to all
        // rows.
        if (m > 0) RanksWithTies(means.data(), ranks.data(), m);
        for (int i = 0; i < m; ++i) {
            const int row = 4 + i;
            const std::vector<double>& r = b.rows[size_t(i)];
            PutLabel(t, row, 1, b.names[size_t(i)]);
            t.SetRealParts(row, 2, s * r.front());
            t.SetHalfInteger(row, 5, ranks[size_t(i)]);
            t.SetRealParts(row, 7, s * r.back());
            t.SetRowHeight(row, 14.0);
            for (int col = 1; col <= 9; ++col)
                t.AddBorder(row, col, kBorderBottom);
            for (int col : {2, 5, 7})
                t.AddBorder(row, col, kBorderLeft);
        }
        return ReportShowHints{};
    });
}

// ------------------------------------------------------------ density histogram

DensityHistogramInput MakeDensityHistogramInput(const HistCmpBuffers& b,
                                                std::span<const uCModel* const> models,
                                                const std::function<void()>& step) {
    DensityHistogramInput in;
    in.grid = b.grid;
    in.proportions = b.proportions;
    // Computed anew from the data cells, because b.largestProportion may have been raised by model
    // probabilities that this chart does not draw as bars.
    double largest = 0.0;
    for (int j = 1; j <= b.Intervals(); ++j)
        largest = std::max(largest, b.proportions[size_t(j)]);
    in.largestProportion = largest;
    // Density times interval width is comparable with a proportion: a density of 0.2 over a width
    // of 0.5 stands as high as a bar of 0.1.
    in.densityScale = b.grid.width;
    const double from = b.grid.first;
    const double to = b.grid.first + double(b.grid.intervals) * b.grid.width;
    for (const uCModel* model : models) {
        std::vector<double> curve;
        // The same largestDensity is handed over for every model, so that one axis can serve all
        // curves.
        ModelDensityPieces(*model, curve, kDensityCurveSteps, from, to, &in.largestDensity);
        in.curves.push_back(std::move(curve));
        in.models.push_back(model);
        in.names.push_back(model->DisplayName());
        // Called after each model is finished, if given, so the caller can follow a long
        // computation.
        if (step) step();
    }
    return in;
}

double DensityHistogramAxisMax(double largestProportion, double largestDensity, double densityScale) {
    const double p = largestProportion;
    // An infinite density is not scaled: a width of 0.1 would bring 1.1e99 below the limit and it
    // would pass for a finite height.
    const double d = largestDensity < kInfiniteDensity ? largestDensity * densityScale : largestDensity;
    // Written as a negation so that a NaN also falls back to the bars.
    if (!(d > p)) return p;
    return d < kInfiniteDensity ? d : 2.0 * p;
}

ChartData BuildDensityHistogramChart(const DensityHistogramInput& in, const ChartColors& colors) {
    const int k = std::clamp(in.grid.intervals, 0, kHistogramMaxIntervals);
    const int m = int(in.names.size());
    ChartData c;
    c.OpenValueData(m + 1, k);
    SetSeriesColors(c, colors, 0, 1, m);
    c.SetSeriesType(0, ChartType::Bars);
    for (int j = 0; j < k && size_t(j) + 1 < in.proportions.size(); ++j)
        c.SetValue(0, j, in.proportions[size_t(j) + 1]);
    for (int i = 0; i < m; ++i) {
        // A legend entry and a colour only: the curve is drawn over the chart.
        c.SetSeriesType(i + 1, ChartType::Lines);
        for (int j = 0; j < k; ++j)
            c.SetValue(i + 1, j, kChartHidden);
        c.SetSeriesLegend(i + 1, in.names[size_t(i)]);
    }
    c.m_barWidth = 1.0;
    SetBinAxisLabels(c, k, 0.0, in.grid.first, in.grid.width, 1);
    c.SetTitle(kTitleBottom, "Interval Midpoint");
    c.SetTitle(kTitleLeft, "Density/Proportion");
    c.SetTitle(kTitleTop, "Density-Histogram Plot");
    c.m_bLegend = true;
    std::string legend = "%1 intervals of width %2";
    FillPlaceholderInt(legend, 1, k);
    FillPlaceholderReal(legend, 2, in.grid.width);
    c.SetSeriesLegend(0, legend);
    const double top = DensityHistogramAxisMax(in.largestProportion, in.largestDensity, in.densityScale);
    ChartAxis& y = c.Axis(kAxisY);
    y.userRange = true;
    y.min = 0.0;
    // An empty histogram or a top that is not finite gets the range 0 to 1, so the step below
    // stays positive.
    y.max = top > 0.0 && std::isfinite(top) ? top : 1.0;
    // Slightly less than a fifth of the range: for a top of 1 the fifth step ends at about 0.9998,
    // so rounding cannot push the last mark beyond the axis.
    y.step = y.max / 5.001;
    SetAxisDecimals(c, kAxisY);
    return c;
}

// Gives 0 when the strip is no wider than kDensityCurveSteps, the number of steps the curves are
// already sampled with; a wider strip asks for one step per pixel, up to the largest number of
// points allowed.
int DensityCurveStepsForStrip(int stripWidth) {
    if (stripWidth <= kDensityCurveSteps) return 0;
    return std::min(stripWidth, kMaxDensityCurvePoints);
}

namespace {

// The pixels of a curve: point index -> column, column -> point index,
// density -> row.
struct CurveMap {
    // Held by reference, so the geometry must outlive the map.
    const CurveGeometry& g;
    int Column(int p) const {
        // Computed in 64 bits, as point times width can exceed an int. With width 300 and 200
        // steps, point 1 lies at 1.5 and goes to column 2.
        const long long c = (static_cast<long long>(p) * g.width + g.steps - 1) / g.steps; // ceil(p W / n)
        return g.left + int(std::min<long long>(c, g.width));
    }
    int IndexAt(int x, int last) const {
        const long long d = x - g.left;
        // The first point at or to the right of the column: with the same numbers, column 2 is at
        // 1.33 points and takes point 2. The cap at last keeps the index inside the piece.
        const long long p = (d * g.steps + g.width - 1) / g.width; // ceil((X - L) n / W)
        return int(std::min<long long>(p, last));
    }
    // Capped at the clip before the conversion, since an infinite density has no int value.
    int Row(double v) const { return int(std::ceil(std::min(v, g.clip) * g.q * g.scale + g.y0)); }
};

} // namespace

// Walks a flat run of pieces, each a kind and two point indices followed by values: one for a zero
// piece, i1 - i0 + 1 for the others. A zero piece thus takes 4 reals, and a falling one from point
// 50 to 200 takes 3 + 151 = 154. Each piece yields at most one polyline.
std::vector<CurvePolyline> DensityCurvePolylines(std::span<const double> flat, const CurveGeometry& g) {
    std::vector<CurvePolyline> lines;
    if (g.width <= 0 || g.steps <= 0) return lines;
    const CurveMap map{g};
    const double t = g.clip;
    size_t pos = 0;
    // Every piece moves pos on by at least four reals, so the walk ends.
    while (pos + 3 < flat.size()) {
        const int kind = int(std::lround(flat[pos]));
        const int i0 = int(std::lround(flat[pos + 1]));
        const int i1 = int(std::lround(flat[pos + 2]));
        pos += 3;
        // Bad indices make the position of the next piece unknown, so the walk stops and the lines
        // found so far are returned.
        if (i0 < 0 || i1 <= i0 || i1 > g.steps) break;
        if (kind == kCurveZero) {
            const double v = flat[pos];
            pos += 1;
            // A constant piece needs only its two ends, and is left out when it lies at or above
            // the clip.
            if (v < t) lines.push_back({{map.Column(i0), map.Row(v)}, {map.Column(i1), map.Row(v)}});
        } else {
            const size_t count = size_t(i1 - i0) + 1;
            if (pos + count > flat.size()) break;
            const std::span<const double> v = flat.subspan(pos, count);
            pos += count;
            // Takes indices of the whole curve and clamps them to the piece, so a neighbouring
            // column cannot read beyond its values.
            auto at = [&](int p) { return v[size_t(std::clamp(p, i0, i1) - i0)]; };
            CurvePolyline line;
            // Stays -1 when the piece has nothing to draw below the clip.
            int start = -1;
            if (kind == kCurveFalling) {
                // Starts one point before the first value below the clip, so that the line comes
                // in from the top edge. With clip 5 and values 9, 6, 3 it starts at the 6, which
                // Row draws at the height of 5.
                for (int p = i0; p < i1 && start < 0; ++p)
                    if (at(p + 1) < t) start = p;
            } else if (kind == kCurveRising && at(i0) < t) {
                start = i0;
            }
            if (start >= 0) {
                line.push_back({map.Column(start), map.Row(at(start))});
                const int end = map.Column(i1);
                bool cut = false;
                // One vertex per pixel column, however many points fall between two columns; the
                // end column is added afterwards.
                for (int x = map.Column(start) + 1; x < end; ++x) {
                    const double d = at(map.IndexAt(x, i1));
                    // A rising curve ends where it first passes the clip; going on would draw a
                    // flat line along the top edge.
                    if (kind == kCurveRising && d > t) {
                        line.push_back({x, map.Row(t)});
                        cut = true;
                        break;
                    }
                    line.push_back({x, map.Row(d)});
                }
                if (!cut) line.push_back({end, map.Row(at(i1))});
                lines.push_back(std::move(line));
            }
        }
        // The last point of the curve has been reached, so anything left in the input is ignored.
        if (i1 >= g.steps) break;
    }
    return lines;
}

} // namespace kv
