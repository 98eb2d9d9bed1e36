/*
 * Renders one counted histogram as a bar chart or as a frequency table. Both scale the raw counts
 * through HistogramDisplayFactor, and the unit also picks the heading text, so numbers and
 * captions change together. The chart shows the k intervals alone, while the table adds a row for
 * each outer cell. Integer data takes its own path in both, with whole-number limits.
 */
#include "datatools/HistogramReport.h"

#include <cmath>

#include "platform/NumberText.h"

namespace kv {

double HistogramDisplayFactor(int unit, int n) {
    if (unit == 0) return 1.0;
    // An empty data set gives factor 0, which avoids a division by zero.
    if (n < 1) return 0.0;
    // With n = 50, a count of 10 shows as 20 percent or as the proportion 0.2.
    return unit == 2 ? 100.0 / n : 1.0 / n;
}

ChartData BuildHistogramPlot(const HistogramShown& h, const ChartTexts& texts) {
    ChartData c;
    const int k = h.grid.intervals;
    const int unit = texts.Unit(1);
    const double f = HistogramDisplayFactor(unit, h.n);
    c.OpenValueData(1, k);
    c.SetChartType(ChartType::Bars);
    c.m_barWidth = 1.0;
    SetSeriesColors(c, texts.colors, 0, 1, 0);
    SetBinAxisLabels(c, k, 0, h.grid.first, h.grid.width, h.integer ? 0 : 1);
    // The axis takes the same factor as the bars, so both stay in one unit.
    ScaleYAxis(c, 0.0, f * h.counts.largest, unit, 1, 0);
    SetChartTitles(c, texts, 1, 2, 3 + unit, 0, 0);
    if (h.integer) c.SetTitle(kTitleBottom, "Value");

    std::string legend = texts.Text(6);
    FillPlaceholderInt(legend, 1, k);
    const double last = HistogramLastEndpoint(h.grid.first, h.grid.width, k, h.integer);
    if (h.integer) {
        FillPlaceholderInt(legend, 2, RoundedInt(h.grid.width));
        FillPlaceholderInt(legend, 3, RoundedInt(h.grid.first));
        FillPlaceholderInt(legend, 4, RoundedInt(last));
    } else {
        FillPlaceholderReal(legend, 2, h.grid.width);
        FillPlaceholderReal(legend, 3, h.grid.first);
        FillPlaceholderReal(legend, 4, last);
    }
    c.SetSeriesLegend(0, legend);
    c.m_bLegend = true;
    // Bar j reads count j + 1, because entry 0 holds the observations below the first end point.
    for (int j = 0; j < k && size_t(j + 1) < h.counts.counts.size(); ++j)
        c.SetValue(0, j, f * h.counts.counts[size_t(j + 1)]);
    return c;
}

ReportTable BuildHistogramTable(const HistogramShown& h, const ReportTexts& texts, int unit) {
    return BuildReport([&](ReportTable& t) {
        const int k = h.grid.intervals;
        // Two heading rows plus k + 2 cells make k + 4 rows; cell q goes to row q + 3.
        RestartReportTable(t, k + 4, 7);
        const double f = HistogramDisplayFactor(unit == 0 ? 1 : unit, h.n);
        PutReportText(t, 1, 1, texts, 1);
        PutReportText(t, 1, 2, texts, 2, 2);
        PutReportText(t, 1, 5, texts, 3 + unit, 2);
        const std::vector<double>& e = h.counts.ends;
        const std::vector<double>& c = h.counts.counts;
        for (int q = 0; q <= k + 1 && size_t(q) < e.size() && size_t(q) < c.size(); ++q) {
            const int row = q + 3;
            t.SetRowHeight(row, 14.0);
            if (q == 0 || q == k + 1) {
                t.SetPreferenceText(row, 1, q == 0 ? 6 : 7,
                                    ReportText(texts, q == 0 ? 6 : 7) + ReportBlanks(2));
            } else {
                std::string number;
                FormatInt(q, number);
                t.SetText(row, 1, number + ReportBlanks(2));
            }
            // Cells exclude their upper end, so integer data shows the largest whole value inside:
            // an end point of 5 prints as 4. The last cell has no finite end, so it takes a fixed
            // top value instead of a conversion to long.
            if (!h.integer)
                t.SetRealParts(row, 2, e[size_t(q)]);
            else if (q == k + 1)
                t.SetCountEnd(row, 2, kHistogramIntegerTop);
            else
                t.SetInteger(row, 2, long(RoundedInt(e[size_t(q)])) - 1);
            // Raw counts are written without f; the blanks fill the two columns beside them.
            if (unit == 0) {
                t.SetRounded(row, 5, c[size_t(q)]);
                t.SetText(row, 6, ReportBlanks(2));
                t.SetText(row, 7, ReportBlanks(2));
            } else {
                t.SetRealParts(row, 5, f * c[size_t(q)]);
            }
        }
        return ReportShowHints{};
    });
}

} // namespace kv
