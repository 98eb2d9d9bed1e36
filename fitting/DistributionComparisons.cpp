/*
 * Prepares comparisons of fitted models with the empirical distribution of a sample, as chart
 * data, report rows and dialog states. ComputeDFDifferences gathers the numbers that
 * BuildDFDifferencesPlot draws, and ComputeDFErrorRows those that BuildDFErrorTable prints;
 * MakePlotEmpiricalModel supplies series 0 of BuildDistributionFunctionPlot. The two compute
 * functions share the difference measures stored in each model and fill them only when absent, so
 * whichever runs first sets the mean that both report. The dialog rules at the end work on copies
 * of a small state and touch no model.
 */
#include "fitting/DistributionComparisons.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "families/DiscreteFamily.h"
#include "families/Empirical.h"
#include "fitting/EmpiricalModels.h"
#include "fitting/ModelComparisons.h"
#include "fitting/ModelHistogramComparisons.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A model without one finite difference keeps these starts, so its minimum (1.1e99) lies above its
// maximum (-1.1e99).
constexpr double kNone = 1.1e99; // start of the running minimum (and, negated, maximum)

// A plotted value: f v, or a gap when v is not a number the model could give.
double Scaled(double f, double v) {
    // The test is on v before scaling, so NaN from a failed evaluation becomes a gap whatever the
    // unit.
    return std::isfinite(v) ? f * v : kChartGap;
}

void LegendBoxRight(ChartData& c) {
    c.m_bLegend = true;
    c.m_legendPlace = ChartLegendPlace::Right;
}

} // namespace

// ------------------------------------------------------------ differences

DFDifferences ComputeDFDifferences(std::span<uCModel* const> models, const uCSample& sample,
                                   EmpiricalRule rule, ProgressSink* progress) {
    DFDifferences d;
    d.badLimit = sample.m_evalBadLimit;
    d.n = sample.m_nCount;
    d.continuous = sample.m_bContinuous != 0;
    ProbabilityPoints pts = ProbabilityPlotPoints(sample, EmpiricalOffset(rule));
    d.x = std::move(pts.x);
    d.p = std::move(pts.p);
    if (progress) progress->Step();
    const size_t k = d.x.size();
    for (uCModel* m : models) {
        d.names.push_back(m->DisplayName());
        std::vector<double> F(k, kNaN);
        // The evaluation call receives no buffer length, so k is first checked against the
        // sample's distinct count; the order of the && terms matters. A status other than 0.0
        // makes the whole model count as failed.
        const bool ok =
            k > 0 && int(k) == sample.m_nDistinct && m->DistributionAtSample(sample, F.data(), 1) == 0.0;
        // This must come before the loop below, which overwrites F with the differences;
        // afterwards the distribution values are gone.
        if (ok && !m->HasDFDifferences()) ComputeDifferenceMeasures(*m, sample, F.data());
        double lo = kNone, hi = -kNone;
        for (size_t j = 0; j < k; ++j) {
            // F is reused in place: F = 0.62 against an empirical 0.55 leaves 0.07. After a failed
            // evaluation every entry becomes NaN, even those the model did write.
            F[j] = ok && std::isfinite(F[j]) ? F[j] - d.p[j] : kNaN;
            if (std::isfinite(F[j])) {
                lo = std::min(lo, F[j]);
                hi = std::max(hi, F[j]);
            }
        }
        d.diff.push_back(std::move(F));
        d.minimum.push_back(lo);
        d.maximum.push_back(hi);
        // Asked again after the attempt above, because the measures can still be missing; NaN then
        // stands for the mean.
        d.meanAbsolute.push_back(m->HasDFDifferences() ? m->GetMeanDFDifference() : kNaN);
        if (progress) progress->Step();
    }
    return d;
}

ChartData BuildDFDifferencesPlot(const DFDifferences& d, bool extendToEight, const ChartTexts& texts) {
    ChartData c;
    const int unit = texts.Unit(1);
    const double f = HistCmpUnitScale(unit, d.n);
    const int m = int(d.diff.size());
    const int k = int(d.x.size());
    // With extendToEight, 3 distinct values give 8 points that read the indexes 0, 1, 2, 2, 2, 2,
    // 2, 2, while 12 values stay 12. No values give 0 points, so the loop below never runs with k
    // - 1 = -1 as an index.
    const int points = k == 0 ? 0 : extendToEight ? std::max(k, 8) : k;
    c.OpenXYData(m + 1, points);
    c.SetChartType(ChartType::Lines);
    const std::vector<uint32_t> colors = SetSeriesColors(c, texts.colors, 1, 0, m);
    const uint32_t lineColor = colors.empty() ? 0u : colors.front();
    // For counts with n = 200 and a bad limit of 0.05 the two lines stand at -10 and 10.
    for (double sign : {-1.0, 1.0})
        c.m_referenceLines.push_back({false, sign * f * d.badLimit, lineColor, ChartLine::Dot, "", 1.0});

    // One half-range serves both directions, which keeps zero in the middle of the value axis.
    const double M = f * DFDifferencesRange(d);
    // The X labels carry their power of ten ("142e4"): the title takes none.
    if (k > 0) ScaleXAxis(c, d.x.front(), d.x.back(), d.continuous ? 1 : 0);
    ScaleYAxis(c, -M, M, 0, 1, 0);
    SetChartTitles(c, texts, 1, 2, 3 + unit, 0, 0);
    LegendBoxRight(c);

    c.SetSeriesLegend(0, texts.Text(6));
    for (int i = 0; i < m; ++i)
        c.SetSeriesLegend(
            i + 1, ModelValueLegend(texts.Text(7), d.names[size_t(i)], f * d.meanAbsolute[size_t(i)], 0));
    for (int j = 0; j < points; ++j) {
        // Series 0 has its points hidden throughout: it exists to carry the caution text in the
        // legend, while the lines themselves are the reference lines added above.
        c.SetXValue(0, j, kChartHidden);
        c.SetValue(0, j, kChartHidden);
        // Short series repeat their last point, so that a few distinct values
        // still draw as a line of the usual length in the legend and plot.
        const size_t at = size_t(std::min(j, k - 1));
        for (int i = 0; i < m; ++i) {
            c.SetXValue(i + 1, j, d.x[at]);
            c.SetValue(i + 1, j, Scaled(f, d.diff[size_t(i)][at]));
        }
    }
    return c;
}

// ------------------------------------------------------------ F(x) and S(x)

std::unique_ptr<uCModel> MakePlotEmpiricalModel(const uCSample& sample,
                                                const EmpiricalDataProvider& provider) {
    if (!sample.HasObservations()) return nullptr;
    std::unique_ptr<uCModel> unique, intervals;
    // The interval count only completes the structure: histogram is passed as false below, so the
    // intervals slot stays empty.
    const EmpiricalSettings range{sample.m_min - 0.01, sample.m_max, kEmpiricalDefaultIntervals};
    // The returned pointer refers to the model held in unique and is only tested here; ownership
    // goes to the caller through unique.
    if (!PrepareEmpiricalModel(sample, provider, sample.m_bContinuous != 0, false, range, unique, intervals))
        return nullptr;
    return unique;
}

namespace {

// G at the points x: F, or S = 1 - F by the model's own survival function.
std::vector<double> FunctionAt(const uCModel& model, const std::vector<double>& x, bool survival) {
    std::vector<double> out(x.size(), kNaN);
    if (x.empty()) return out;
    const int n = int(x.size());
    const double status = survival ? model.SurvivalVector(x.data(), out.data(), n)
                                   : model.DistributionVector(x.data(), out.data(), n);
    // A failed call may have written part of the vector, so all of it is reset to NaN and the
    // model draws as gaps rather than as a partial curve.
    if (status != 0.0) std::fill(out.begin(), out.end(), kNaN);
    return out;
}

// Adds one point before and one after the observations, at the same x as the first and last of
// them. Observations {2, 5} give x = {2, 2, 5, 5} and y = {first, f g0, f g1, last}. The arguments
// first and last must already be scaled, unlike g, and obs must not be empty.
void FillContinuousSeries(ChartData& c, int series, const std::vector<double>& obs,
                          const std::vector<double>& g, double first, double last, double f) {
    const size_t n = obs.size();
    std::vector<double> x(n + 2), y(n + 2);
    x[0] = obs.front();
    y[0] = first;
    for (size_t i = 0; i < n; ++i) {
        x[i + 1] = obs[i];
        y[i + 1] = Scaled(f, g[i]);
    }
    x[n + 1] = obs.back();
    y[n + 1] = last;
    c.SetSeries(series, std::move(x), std::move(y));
}

} // namespace

ChartData BuildDistributionFunctionPlot(const uCSample& sample, const uCModel& empirical,
                                        std::span<const uCModel* const> models, bool survival,
                                        const ChartTexts& texts) {
    ChartData c;
    // An empty chart is returned here, which also guarantees that the front() and back() calls
    // further down have an element.
    if (!sample.HasObservations()) return c;
    const int unit = texts.Unit(1);
    const double f = HistCmpUnitScale(unit, sample.m_nCount);
    const int m = int(models.size());
    const bool continuous = sample.m_bContinuous != 0;
    const double lo = sample.m_min, hi = sample.m_max;
    // With the empirical model in front, the index in this list is the series number, and
    // models[i] is series i + 1.
    std::vector<const uCModel*> all{&empirical};
    all.insert(all.end(), models.begin(), models.end());

    c.OpenXYData(m + 1, 0);
    c.SetChartType(ChartType::Lines);
    SetSeriesColors(c, texts.colors, 0, 1, m);
    if (continuous) {
        // The value at lo is placed at obs.front() and the closing point at obs.back(), so the
        // stored values have to be in ascending order.
        const std::vector<double> obs(sample.m_pValues, sample.m_pValues + sample.m_nCount);
        for (int s = 0; s <= m; ++s) {
            const uCModel& model = *all[size_t(s)];
            const std::vector<double> g = FunctionAt(model, obs, survival);
            if (s == 0 && !survival) {
                // The sample curve closes at f, which is probability 1 in the chosen unit.
                FillContinuousSeries(c, s, obs, g, Scaled(f, model.Distribution(lo)), f, f);
            } else if (s == 0) {
                // The survivor step ends at 0 at the largest observation.
                std::vector<double> x(obs), y(g.size());
                std::transform(g.begin(), g.end(), y.begin(), [f](double v) { return Scaled(f, v); });
                // The first added point makes the vertical drop to 0; the second brings the series
                // to n + 2 points, the length FillContinuousSeries gives the others.
                x.insert(x.end(), {hi, hi});
                y.insert(y.end(), {0.0, 0.0});
                c.SetSeries(s, std::move(x), std::move(y));
            } else {
                // A fitted model can have probability beyond the largest observation, so its curve
                // ends by repeating its own last value and is not forced to 1 or 0.
                const double first = survival ? Scaled(f, 1.0 - model.Distribution(lo)) : kChartHidden;
                FillContinuousSeries(c, s, obs, g, first, Scaled(f, g.back()), f);
            }
        }
    } else {
        // Over more whole numbers than the widest chart has pixel columns,
        // the steps at the ends of each column: F (or S) lies between them
        // inside the column, so the picture is the same at any width.
        const double t0 = std::floor(lo + 0.5), t1 = std::floor(hi + 0.5);
        const std::vector<double> t = MonotoneColumnPoints(t0, t1);
        for (int s = 0; s <= m; ++s) {
            const uCModel& model = *all[size_t(s)];
            std::vector<double> g(t.size(), kNaN);
            // The discrete families carry F from one point to the next by
            // their masses instead of summing a tail at each.
            if (const auto* d = dynamic_cast<const uCDiscreteFamily*>(&model))
                d->DistributionAtAscending(t.data(), int(t.size()), false, g.data());
            else
                g = FunctionAt(model, t, false);
            // Three entries per kept integer: t = {3, 4} gives x = {3, 4, 4, 4, 5, 5} and y = {v0,
            // v0, hidden, v1, v1, hidden}. The hidden entry separates one step from the next.
            std::vector<double> x(3 * t.size()), y(3 * t.size());
            for (size_t i = 0; i < t.size(); ++i) {
                // Both branches above deliver F, so the survivor value is formed here: F = 0.3 in
                // percent plots as 70. NaN passes through the subtraction and ends as a gap.
                const double v = Scaled(f, survival ? 1.0 - g[i] : g[i]);
                // A step holds up to the next whole number kept.
                x[3 * i] = t[i];
                x[3 * i + 1] = x[3 * i + 2] = i + 1 < t.size() ? t[i + 1] : t[i] + 1.0;
                y[3 * i] = y[3 * i + 1] = v;
                y[3 * i + 2] = kChartHidden;
            }
            c.SetSeries(s, std::move(x), std::move(y));
        }
    }

    // The X labels carry their power of ten ("142e4"): the title takes none.
    if (continuous)
        ScaleXAxis(c, lo, hi, 1);
    else
        ScaleXAxis(c, lo, hi + 1.0, 0);
    ProbabilityValueAxis(c, f);
    SetChartTitles(c, texts, 1, 2, 3 + unit, 0, 0);
    LegendBoxRight(c);
    c.SetSeriesLegend(0, texts.Text(6));
    for (int i = 0; i < m; ++i)
        c.SetSeriesLegend(i + 1, models[size_t(i)]->DisplayName());
    return c;
}

// ------------------------------------------------------------ table of errors

DFErrorRows ComputeDFErrorRows(std::span<uCModel* const> models, const uCSample& sample) {
    DFErrorRows rows;
    rows.n = sample.m_nCount;
    for (uCModel* m : models) {
        // No F values are at hand here, so null is passed where ComputeDFDifferences hands over
        // the ones it has already evaluated.
        if (!m->HasDFDifferences()) ComputeDifferenceMeasures(*m, sample, nullptr);
        const bool has = m->HasDFDifferences() != 0;
        rows.names.push_back(m->DisplayName());
        // Infinity marks a model without measures; BuildDFErrorTable recognises it by its
        // finiteness test and prints a text instead of a number.
        rows.mean.push_back(has ? m->GetMeanDFDifference() : std::numeric_limits<double>::infinity());
        // The sign is dropped: extremes of 0.04 and -0.07 give 0.07.
        rows.largest.push_back(
            has ? std::max(std::fabs(m->GetMaxDFDifference()), std::fabs(m->GetMinDFDifference()))
                : std::numeric_limits<double>::infinity());
    }
    rows.rank = RanksFiniteFirst(rows.mean);
    return rows;
}

ReportTable BuildDFErrorTable(const DFErrorRows& rows, const ReportTexts& texts, int unit) {
    return BuildReport([&](ReportTable& t) {
        const int count = int(rows.names.size());
        constexpr int cols = 9;
        // Rows count from 1 and the first three hold the headings, so model i stands in row 4 + i
        // and the last one in row count + 3.
        RestartReportTable(t, count + 3, cols);
        const double f = HistCmpUnitScale(unit, rows.n);
        t.SetText(1, 2,
                  ReportBlanks(2) + ReportText(texts, 1) + ReportText(texts, 6 + std::clamp(unit, 0, 2)));
        PutReportText(t, 2, 1, texts, 2, 2);
        PutReportText(t, 2, 2, texts, 3, 2);
        PutReportText(t, 2, 5, texts, 4, 2);
        PutReportText(t, 2, 7, texts, 5, 2);
        const std::string cannot = "<can't calculate>";
        for (int i = 0; i < count; ++i) {
            const int row = 4 + i;
            const size_t k = size_t(i);
            t.SetPaddedText(row, 1, rows.names[k], 2, 0);
            // Mean and largest difference are scaled by f and share one rule for missing values.
            // The rank is written separately and unscaled, since the unit does not alter the
            // order.
            for (const auto& [col, v] : {std::pair{2, rows.mean[k]}, std::pair{7, rows.largest[k]}}) {
                if (std::isfinite(v))
                    t.SetRealParts(row, col, f * v);
                else
                    t.SetPaddedText(row, col, cannot, 2, 0);
            }
            // Ranks can end in one half: two models tied for places 1 and 2 both show 1.5.
            t.SetHalfInteger(row, 5, rows.rank[k]);
            t.SetRowHeight(row, 14.0);
            for (int c = 1; c <= cols; ++c)
                t.AddBorder(row, c, kBorderBottom);
            for (int c : {2, 5, 7})
                t.AddBorder(row, c, kBorderLeft);
        }
        return ReportShowHints{};
    });
}

// ------------------------------------------------------------ dialog rules

namespace {

// Leaves plotOn and tableOn alone, so a chosen table is remembered while F(x) or S(x) is shown.
DFComparisonState PlotMode(DFComparisonState s) {
    s.useAllOn = s.useSelectedOn = false;
    s.useEnabled = false;
    s.listEnabled = true;
    return s;
}

// Goes back to all models each time it is applied; an earlier choice of selected models is not
// kept.
DFComparisonState TableMode(DFComparisonState s) {
    s.useEnabled = true;
    s.useAllOn = true;
    s.useSelectedOn = false;
    s.listEnabled = false;
    return s;
}

} // namespace

DFComparisonState InitialDFComparisonState() {
    // Sending the default state through the event keeps the start in step with the rules: tableOn
    // is false, so PlotMode applies and neither button gets checked.
    return ApplyDFComparisonEvent({}, DFEvent::Differences);
}

DFComparisonState ApplyDFComparisonEvent(DFComparisonState s, DFEvent e) {
    switch (e) {
    case DFEvent::Differences:
        s.choice = DFChoice::Differences;
        s.subEnabled = true;
        // Returning from F(x) or S(x) restores the earlier kind of result. After Table,
        // UseSelected, DistributionF, Differences the table is active again, but over all models.
        return s.tableOn ? TableMode(s) : PlotMode(s);
    case DFEvent::Plot:
        s.plotOn = true;
        s.tableOn = false;
        return PlotMode(s);
    case DFEvent::Table:
        s.plotOn = false;
        s.tableOn = true;
        return TableMode(s);
    case DFEvent::DistributionF:
    case DFEvent::SurvivorS:
        s.choice = e == DFEvent::DistributionF ? DFChoice::DistributionF : DFChoice::SurvivorS;
        s.subEnabled = false;
        return PlotMode(s);
    // The list follows these two choices: it is disabled for all models and enabled for the
    // selected ones.
    case DFEvent::UseAll:
        s.useAllOn = true;
        s.useSelectedOn = false;
        s.listEnabled = false;
        return s;
    case DFEvent::UseSelected:
        s.useAllOn = false;
        s.useSelectedOn = true;
        s.listEnabled = true;
        return s;
    }
    // Reached only by a value outside the enumerators, which leaves the state unchanged.
    return s;
}

int DFResultKind(const DFComparisonState& s) {
    switch (s.choice) {
    case DFChoice::DistributionF:
        return 1;
    case DFChoice::SurvivorS:
        return 2;
    case DFChoice::Differences:
        break;
    }
    // tableOn counts only under the differences, because it may still be set while F(x) or S(x) is
    // chosen. With neither button checked the result is the plot.
    return s.tableOn ? 3 : 4;
}

} // namespace kv
