/*
 * Counts several data sets over one shared grid and turns the proportions into bar plots and
 * report tables. CompareSetHistograms runs first and fills a SetHistograms, which the frequency
 * plot and table read directly. For the errors, SetHistogramErrors subtracts the first set's row
 * from each later one; the rows go to the error plot, and the absolute ones pass through
 * HistogramErrorRows to BuildSetErrorRowsTable. Cells 0 and K + 1 hold the outer proportions in a
 * histogram row but summaries in an error row, so the two kinds of row are not interchangeable.
 */
#include "datatools/SetHistogramComparisons.h"

#include <algorithm>
#include <cmath>

#include "core/EngineContext.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "datatools/HistogramCells.h"

namespace kv {

namespace {

// Titles: top text 1, bottom text 2 ("Value" for data that are not
// continuous), left text 3 + unit.
void PutSetPlotTitles(ChartData& c, const ChartTexts& texts, int unit, bool continuous) {
    // The clamp keeps the left title within texts 3 to 5, whatever unit is passed.
    SetChartTitles(c, texts, 1, continuous ? 2 : 0, 3 + std::clamp(unit, 0, 2), 0, 0);
    if (!continuous) c.SetTitle(kTitleBottom, "Value");
}

// Skips the first `from` names while series still count from 0: with from = 1, names[1] labels
// series 0.
void PutLegends(ChartData& c, const std::vector<std::string>& names, size_t from) {
    c.m_bLegend = true;
    for (size_t i = from; i < names.size(); ++i)
        c.SetSeriesLegend(int(i - from), names[i]);
}

} // namespace

// ------------------------------------------------------------ proportions

bool SetHistograms::AnyInnerData() const {
    // The two outer cells are skipped. Writing the test as i + 1 < size also keeps an empty row
    // from wrapping the unsigned size.
    for (const std::vector<double>& row : proportions)
        for (size_t i = 1; i + 1 < row.size(); ++i)
            if (row[i] > 0.0) return true;
    return false;
}

SetHistograms CompareSetHistograms(std::span<const uCSample* const> sets, std::span<const std::string> names,
                                   const HistogramGrid& grid, ProgressSink* progress) {
    SetHistograms h;
    for (size_t j = 0; j < sets.size(); ++j) {
        const uCSample& s = *sets[j];
        // The end points and the cells as every histogram comparison takes them.
        HistogramCells b = CountHistogramCells(s, grid, false);
        // The first set is the current one and settles the grid, end points and kind for the whole
        // comparison.
        if (j == 0) {
            h.grid = b.grid;
            h.ends = b.ends;
            h.continuous = s.m_bContinuous != 0;
        }
        h.names.push_back(j < names.size() ? names[j] : s.m_strName);
        h.sizes.push_back(s.m_nCount);
        h.largestProportion = std::max(h.largestProportion, b.largestProportion);
        // This maximum cannot be derived from largestProportion: sizes 100 and 50 with largest
        // proportions 0.2 and 0.3 give counts 20 and 15, so the largest count and the largest
        // proportion come from different sets.
        h.largestCount = std::max(h.largestCount, double(s.m_nCount) * b.largestProportion);
        h.proportions.push_back(std::move(b.proportions));
        if (progress) progress->Step();
    }
    return h;
}

std::vector<std::vector<double>> SetHistogramErrors(const SetHistograms& h, bool raw) {
    std::vector<std::vector<double>> errors;
    // Without any set there is no current row, and front() on an empty vector would be undefined.
    if (h.proportions.empty()) return errors;
    const std::vector<double>& current = h.proportions.front();
    // Starts at 1, so errors[j - 1] belongs to set j. Each row is copied because the conversion
    // works in place and h must keep its proportions.
    for (size_t j = 1; j < h.proportions.size(); ++j) {
        std::vector<double> row = h.proportions[j];
        if (raw)
            ToRawErrors(row, current);
        else
            ToAbsoluteErrors(row, current);
        errors.push_back(std::move(row));
    }
    return errors;
}

// A unit other than 0 or 2 falls back to proportions. For p = 0.25 and n = 40 the three units show
// 10, 0.25 and 25.
double SetUnitFactor(int unit, double n) {
    if (unit == 0) return n;
    if (unit == 2) return 100.0;
    return 1.0;
}

// ------------------------------------------------------------ results

ChartData BuildSetFrequencyPlot(const SetHistograms& h, const ChartTexts& texts) {
    const int k = h.Intervals();
    const int sets = h.Sets();
    const int unit = texts.Unit(1);
    ChartData c;
    c.SetChartType(ChartType::Bars);
    c.OpenValueData(sets, k);
    for (int j = 0; j < sets; ++j) {
        // Counts: each set's own counts, so the axis top is the largest count.
        const double s = SetUnitFactor(unit, double(h.sizes[size_t(j)]));
        c.SetSeriesType(j, ChartType::Bars);
        // Bar i shows cell i + 1, which leaves out what lies below the first and above the last
        // end point.
        for (int i = 0; i < k; ++i)
            c.SetValue(j, i, s * h.proportions[size_t(j)][size_t(i) + 1]);
    }
    SetSeriesColors(c, texts.colors, 0, 1, sets - 1);
    SetBinAxisLabels(c, k, 0.0, h.grid.first, h.grid.width, 1);
    // largestCount already includes the set sizes, so only the other units still need their
    // factor: 0.3 becomes 30 in percentages.
    const double top = unit == 0 ? h.largestCount : SetUnitFactor(unit, 1.0) * h.largestProportion;
    // When every inner cell is empty the top would be 0, so the axis falls back to a height of 1.
    ScaleYAxis(c, 0.0, top > 0.0 ? top : 1.0, 0, 1, 1);
    PutSetPlotTitles(c, texts, unit, h.continuous);
    PutLegends(c, h.names, 0);
    return c;
}

// Expects errors made by SetHistogramErrors with the same raw flag, because the flag decides what
// the first cell of a row means.
ChartData BuildSetErrorPlot(const SetHistograms& h, const std::vector<std::vector<double>>& errors, bool raw,
                            const ChartTexts& texts) {
    const int k = h.Intervals();
    const int m = int(errors.size());
    const int unit = texts.Unit(1);
    // Counts: the errors in observations of the current set, as in the table of errors.
    const double s = SetUnitFactor(unit, h.sizes.empty() ? 0.0 : double(h.sizes.front()));
    ChartData c;
    c.SetChartType(ChartType::Bars);
    c.OpenValueData(m, k);
    double largest = 0.0;
    for (int j = 0; j < m; ++j) {
        const std::vector<double>& row = errors[size_t(j)];
        c.SetSeriesType(j, ChartType::Bars);
        for (int i = 0; i < k; ++i)
            c.SetValue(j, i, s * row[size_t(i) + 1]);
        // The last cell is the largest error. A raw row also needs its first cell, the smallest
        // error, whose magnitude may be greater: -0.08 and 0.05 give 0.08. In an absolute row that
        // cell is the mean, which cannot exceed the largest.
        largest = std::max(largest, std::fabs(row.back()));
        if (raw) largest = std::max(largest, std::fabs(row.front()));
    }
    // Identical sets have no error at all: a small axis rather than an empty one.
    if (!(largest > 0.0) || !std::isfinite(largest)) largest = 1e-8;
    // Leaves 2 percent above the tallest bar, in the unit of the bars: 0.08 as a proportion gives
    // 0.0816.
    const double v = 1.02 * s * largest;
    SetSeriesColors(c, texts.colors, 0, 0, m);
    SetBinAxisLabels(c, k, 0.0, h.grid.first, h.grid.width, 1);
    if (raw)
        ScaleYAxis(c, -v, v, 0, 1, 0);
    else
        ScaleYAxis(c, 0.0, v, 0, 1, 1);
    PutSetPlotTitles(c, texts, unit, h.continuous);
    // Series 0 is the second set, so the current set's name is skipped.
    PutLegends(c, h.names, 1);
    return c;
}

ReportTable BuildSetFrequencyTable(const SetHistograms& h, const ReportTexts& texts, int unit) {
    return BuildReport([&](ReportTable& t) {
        const int k = h.Intervals();
        const int sets = h.Sets();
        const int u = std::clamp(unit, 0, 2);
        // Rows 1 to 3 are headings and end points; set j follows in row 4 + j.
        const int rows = sets + 3;
        // One name column plus three for each of the K + 2 cells. With K = 5 that is 22, and the
        // last group starts at column 20.
        const int cols = 3 * k + 7;
        RestartReportTable(t, rows, cols);
        t.SetPaddedText(1, 1, "Data Sets", 2, 0);
        PutReportText(t, 3, 1, texts, 2, 2);
        for (int g = 0; g <= k + 1; ++g) {
            const int col = 3 * g + 2;
            if (g == 0)
                t.SetText(1, col, ReportText(texts, 6));
            else if (g == k + 1)
                t.SetText(1, col, ReportText(texts, 7));
            else
                t.SetText(1, col, ReportText(texts, 8) + " " + std::to_string(g));
            // Group g shows e(g), the upper end of cell g; the last group shows the closing value
            // 1.1e99.
            t.SetRealParts(3, col, h.ends[size_t(g)]);
            for (int j = 0; j < sets; ++j) {
                const double n = double(h.sizes[size_t(j)]);
                const double p = h.proportions[size_t(j)][size_t(g)];
                // Rounding recovers the whole count from a product that may fall just short: 0.29
                // * 100 is 28.999999999999996 in double and has to show as 29.
                if (u == 0)
                    t.SetInteger(4 + j, col, std::lround(p * n));
                else
                    t.SetRealParts(4 + j, col, SetUnitFactor(u, n) * p);
            }
            t.SetColWidth(col, 13);
            t.SetColWidth(col + 1, 1.25);
            t.SetColWidth(col + 2, 2.75);
            // Right, centre and left alignment make the three columns of a group read as one
            // number, and the left border separates the groups.
            for (int r = 1; r <= rows; ++r) {
                t.SetAlign(r, col, ReportAlign::Right);
                t.SetAlign(r, col + 1, ReportAlign::Center);
                t.SetAlign(r, col + 2, ReportAlign::Left);
                t.AddBorder(r, col, kBorderLeft);
            }
        }
        for (int j = 0; j < sets; ++j) {
            t.SetPaddedText(4 + j, 1, h.names[size_t(j)], 2, 0);
            t.SetRowHeight(4 + j, 14.0);
        }
        for (int r = 1; r <= rows; ++r) {
            for (int col = 1; col <= cols; ++col)
                t.AddBorder(r, col, kBorderBottom);
            t.AddBorder(r, 1, kBorderRight);
        }
        return ReportShowHints{};
    });
}

std::vector<double> SetErrorRows::Ranks() const {
    std::vector<double> ranks(mean.size(), 0.0);
    // Ranking is skipped for an empty list, where data() may be null. Means 0.02, 0.01 and 0.02
    // get ranks 2.5, 1 and 2.5.
    if (!mean.empty()) RanksWithTies(mean.data(), ranks.data(), int(mean.size()));
    return ranks;
}

ReportTable BuildSetErrorRowsTable(const SetErrorRows& rows, const ReportTexts& texts, int unit,
                                   double factor) {
    return BuildReport([&](ReportTable& t) {
        const int m = int(rows.names.size());
        // The name takes column 1; mean, rank and largest start at columns 2, 5 and 7.
        constexpr int cols = 9;
        RestartReportTable(t, m + 3, cols);
        // Only a negative unit is lifted, to text 6; a larger unit selects a later text.
        t.SetText(1, 2, ReportText(texts, 1) + ReportText(texts, 6 + std::max(unit, 0)));
        t.SetPaddedText(2, 1, "Data Sets", 2, 0);
        PutReportText(t, 2, 2, texts, 3);
        PutReportText(t, 2, 5, texts, 4);
        PutReportText(t, 2, 7, texts, 5);
        // Ranks come from the unscaled means, and a positive factor would not change their order.
        const std::vector<double> ranks = rows.Ranks();
        for (int i = 0; i < m; ++i) {
            const int row = 4 + i;
            const size_t c = size_t(i);
            t.SetPaddedText(row, 1, rows.names[c], 2, 0);
            t.SetRealParts(row, 2, factor * rows.mean[c]);
            // An average of consecutive ranks is either whole or ends in .5, so half integers
            // suffice.
            t.SetHalfInteger(row, 5, ranks[c]);
            t.SetRealParts(row, 7, factor * rows.largest[c]);
            t.SetRowHeight(row, 14.0);
            for (int col = 1; col <= cols; ++col)
                t.AddBorder(row, col, kBorderBottom);
            for (int col : {2, 5, 7})
                t.AddBorder(row, col, kBorderLeft);
        }
        return ReportShowHints{};
    });
}

// Needs absolute rows, since a raw row holds its smallest error where the mean is read. Error row
// j pairs with name j + 1, and a missing name becomes empty text so that the three vectors stay
// parallel.
SetErrorRows HistogramErrorRows(const SetHistograms& h,
                                const std::vector<std::vector<double>>& absoluteErrors) {
    SetErrorRows rows;
    for (size_t j = 0; j < absoluteErrors.size(); ++j) {
        rows.names.push_back(j + 1 < h.names.size() ? h.names[j + 1] : std::string());
        rows.mean.push_back(absoluteErrors[j].front());
        rows.largest.push_back(absoluteErrors[j].back());
    }
    return rows;
}

} // namespace kv
