/*
 * Compares several models of one sample by probability plots, discrepancies, likelihoods, moments
 * and box plots. The Compute functions gather one entry per model, in the order of the models
 * passed in, and take discrepancies and likelihoods from the model's cache, computing those that
 * are absent. The Build functions turn these rows into charts and tables without going back to the
 * models, so the parallel vectors have to keep the same length and order. Discrepancies and
 * likelihoods that cannot be had travel as infinities, which are ranked last and shown as text.
 * The state functions at the end work out the dialogs' controls from events, without windows.
 */
#include "fitting/ModelComparisons.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "families/HeldDigits.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

// Stands for a discrepancy that could not be computed and, with a minus sign, for a missing
// log-likelihood. PutValueOr and RanksFiniteFirst both recognise it by not being finite.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The pointers are followed without a check, so the models passed to the Compute functions must
// not be null.
std::vector<std::string> ModelNames(std::span<uCModel* const> models) {
    std::vector<std::string> names;
    names.reserve(models.size());
    for (const uCModel* m : models)
        names.push_back(m->DisplayName());
    return names;
}

// Rows of a comparison table: row height 14 and a bottom line in every cell,
// a left line at each value group's first column and, where asked, a right
// line at column 1.
void RuleRow(ReportTable& t, int row, int cols, std::span<const int> groupStarts, bool rightOfFirst) {
    t.SetRowHeight(row, 14.0);
    for (int c = 1; c <= cols; ++c)
        t.AddBorder(row, c, kBorderBottom);
    for (int c : groupStarts)
        t.AddBorder(row, c, kBorderLeft);
    if (rightOfFirst) t.AddBorder(row, 1, kBorderRight);
}

void PutName(ReportTable& t, int row, const std::string& name) {
    t.SetPaddedText(row, 1, name, 2, 0);
}

// A value in three cells, or text in the first when it is not finite.
void PutValueOr(ReportTable& t, int row, int col, double v, const char* otherwise, NumberKind kind) {
    if (std::isfinite(v))
        t.SetRealParts(row, col, v, kind);
    else
        t.SetPaddedText(row, col, otherwise, 2, 0);
}

// The discrepancies rest on the models' distribution functions and quantiles,
// whose searches stop at a relative 1e-7 or so: six significant digits.
constexpr NumberKind kDiscrepancyKind = ComputedTo(6);
// Model means and variances from closed forms or numerical integrals, where
// the rows do not say what their family's hold.
constexpr NumberKind kMomentKind = ComputedTo(12);

// The values as shown, so that ranks are tied exactly where the values read alike.
std::vector<double> AsShown(std::span<const double> values, NumberKind kind) {
    std::vector<double> shown(values.begin(), values.end());
    for (double& v : shown)
        v = ShownReal(v, kind);
    return shown;
}

// One model done (the dialogs show a bar over the models).
void StepOnce(ProgressSink* progress) {
    if (progress) progress->Step();
}

} // namespace

// ------------------------------------------------------------ plot points

ProbabilityPoints ProbabilityPlotPoints(const uCSample& sample, double offset) {
    // Gives one point per distinct value, placed at the last member of its tie group. For the
    // values 1, 2, 2, 3 and an offset of 0.5 the points are (1, 0.125), (2, 0.625) and (3, 0.875).
    // This needs the values in ascending order, since the position j serves as the rank. An empty
    // sample, or one without values or ranks, gives no points.
    ProbabilityPoints pts;
    const int n = sample.m_nCount;
    if (n < 1 || sample.m_pValues == nullptr || sample.m_pRanks == nullptr) return pts;
    // The number of distinct values only sets the memory aside; the loop decides how many points
    // there are.
    pts.x.reserve(size_t(sample.m_nDistinct > 0 ? sample.m_nDistinct : n));
    pts.p.reserve(pts.x.capacity());
    for (int j = 0; j < n; ++j) {
        // The last observation is taken whatever its rank says, so the largest value of a sample
        // is not lost.
        if (j < n - 1 && sample.m_pRanks[j] < 0) continue; // not the last member of its tie group
        pts.x.push_back(sample.m_pValues[j]);
        pts.p.push_back((j + offset) / sample.m_realCount);
    }
    return pts;
}

// Widens the data's range to take in the models' quantiles. Each vector is expected to rise, so
// its first finite entry is its smallest and its last finite entry its largest, and a search from
// either end is enough. Infinite quantiles at the ends are passed over, as no axis could hold
// them.
ValueRange QQAxisRange(double dataMin, double dataMax, std::span<const std::vector<double>> quantiles) {
    ValueRange r{dataMin, dataMax};
    for (const std::vector<double>& q : quantiles) {
        const auto first = std::find_if(q.begin(), q.end(), [](double v) { return std::isfinite(v); });
        // A model without any finite quantile leaves the range alone. Past this check the search
        // from the back is sure to find an entry, so it can be dereferenced.
        if (first == q.end()) continue;
        const auto last = std::find_if(q.rbegin(), q.rend(), [](double v) { return std::isfinite(v); });
        r.lo = std::min(r.lo, *first);
        r.hi = std::max(r.hi, *last);
    }
    return r;
}

namespace {

// Turns a value that is still missing after the attempt to compute it into infinity, so the legend
// and later code need no separate flag.
double CachedOr(bool has, double v) {
    return has ? v : kInf;
}

void ShowLegendBox(ChartData& c) {
    c.m_bLegend = true;
    c.m_legendPlace = ChartLegendPlace::Right;
}

// What both probability plots share: the series, their colours, titles and legends.
ChartData ProbabilityPlotFrame(const std::vector<double>& diagonal, const ProbabilityPlotRows& rows,
                               const std::vector<double>& modelX, const ChartTexts& texts) {
    ChartData c;
    const int count = int(rows.values.size());
    const int d = int(diagonal.size());
    // Series 0 is the diagonal and model i is series i + 1, hence the extra series and the shifted
    // indices below. The diagonal, modelX and each row of values must have the same number of
    // points.
    c.OpenXYData(count + 1, d);
    c.SetChartType(ChartType::Lines);
    SetSeriesColors(c, texts.colors, 0, 1, count);
    for (int k = 0; k < d; ++k) {
        c.SetXValue(0, k, diagonal[size_t(k)]);
        c.SetValue(0, k, diagonal[size_t(k)]);
        for (int i = 0; i < count; ++i) {
            // A value that is not finite becomes a gap in the line instead of a point.
            const double v = rows.values[size_t(i)][size_t(k)];
            c.SetXValue(i + 1, k, modelX[size_t(k)]);
            c.SetValue(i + 1, k, std::isfinite(v) ? v : kChartGap);
        }
    }
    SetChartTitles(c, texts, 1, 2, 3, 0, 0);
    ShowLegendBox(c);
    c.SetSeriesLegend(0, texts.Text(4));
    for (int i = 0; i < count; ++i)
        c.SetSeriesLegend(
            i + 1, ModelValueLegend(texts.Text(5), rows.names[size_t(i)], rows.discrepancy[size_t(i)], 7));
    return c;
}

} // namespace

// Evaluates each model's distribution function at the distinct sample values, which the P-P plot
// sets against the sample probabilities. The points have to be the same ones later given to
// BuildPPPlot.
ProbabilityPlotRows ComputePPRows(std::span<uCModel* const> models, const uCSample& sample,
                                  const ProbabilityPoints& points, ProgressSink* progress) {
    ProbabilityPlotRows rows;
    rows.names = ModelNames(models);
    const int d = int(points.x.size());
    for (uCModel* m : models) {
        StepOnce(progress);
        std::vector<double> F(size_t(d), kChartGap);
        // DistributionVector reports success by returning 0. Without points it is not called at
        // all, and the row then counts as not written.
        const bool written = d > 0 && m->DistributionVector(points.x.data(), F.data(), d) == 0.0;
        // A failed call may have filled part of the vector, so all of it is set back to gaps;
        // otherwise a broken curve could be drawn from the remains.
        if (!written) std::fill(F.begin(), F.end(), kChartGap);
        // The discrepancy is computed only when the model has none in its cache. The values just
        // found are passed on if they are valid, and null if they are not.
        if (!m->HasPPDiscrepancy()) ComputeDifferenceMeasures(*m, sample, written ? F.data() : nullptr);
        rows.discrepancy.push_back(CachedOr(m->HasPPDiscrepancy(), m->GetPPDiscrepancy()));
        rows.values.push_back(std::move(F));
    }
    return rows;
}

// The counterpart of ComputePPRows: evaluates the models' quantiles at the sample probabilities,
// with the same handling of failure and of cached discrepancies.
ProbabilityPlotRows ComputeQQRows(std::span<uCModel* const> models, const uCSample& sample,
                                  const ProbabilityPoints& points, ProgressSink* progress) {
    ProbabilityPlotRows rows;
    rows.names = ModelNames(models);
    const int d = int(points.p.size());
    for (uCModel* m : models) {
        StepOnce(progress);
        std::vector<double> Q(size_t(d), kChartGap);
        const bool written = d > 0 && m->QuantileVector(points.p.data(), Q.data(), d) == 0.0;
        if (!written) std::fill(Q.begin(), Q.end(), kChartGap);
        if (!m->HasQQDiscrepancy()) ComputeQQDiscrepancy(*m, sample, written ? Q.data() : nullptr);
        rows.discrepancy.push_back(CachedOr(m->HasQQDiscrepancy(), m->GetQQDiscrepancy()));
        rows.values.push_back(std::move(Q));
    }
    return rows;
}

ChartData BuildPPPlot(const ProbabilityPoints& points, const ProbabilityPlotRows& rows,
                      const ChartTexts& texts) {
    // Each model's F is drawn over the sample probabilities, so a model that fits perfectly lies
    // on the diagonal.
    ChartData c = ProbabilityPlotFrame(points.p, rows, points.p, texts);
    for (int axis : {kAxisY, kAxisX}) {
        ChartAxis& a = c.Axis(axis);
        // Both axes show probabilities and get the same fixed range from 0 to 1, whatever the
        // data, which keeps the diagonal at the same slope from corner to corner.
        a.userRange = true;
        a.min = 0.0;
        a.max = 1.0;
        a.step = 0.2;
        a.decimals = 2;
    }
    return c;
}

ChartData BuildQQPlot(const ProbabilityPoints& points, const ProbabilityPlotRows& rows,
                      const ValueRange& range, bool continuous, const ChartTexts& texts) {
    // Each model's quantiles are drawn over the sample values. Both axes are given the same range,
    // so that the diagonal remains the line of perfect agreement; the range is meant to come from
    // QQAxisRange.
    ChartData c = ProbabilityPlotFrame(points.x, rows, points.x, texts);
    ScaleYAxis(c, range.lo, range.hi, 7, 1, 1);
    ScaleXAxis(c, range.lo, range.hi, continuous ? 1 : 0);
    return c;
}

// Ranks the finite values among themselves and puts all others behind them with one shared mean
// rank. For 3, infinity, 1 and NaN the finite ranks are 2 and 1, and the other two share (3 + 4) /
// 2 = 3.5, giving 2, 3.5, 1, 3.5. Sorting out the others first also keeps NaN away from
// RanksWithTies, where comparisons with it would have no order.
std::vector<double> RanksFiniteFirst(std::span<const double> values) {
    std::vector<double> finite;
    std::vector<size_t> where;
    for (size_t i = 0; i < values.size(); ++i)
        if (std::isfinite(values[i])) {
            // The position is kept along with the value, so that each rank finds its way back to
            // the model it belongs to.
            finite.push_back(values[i]);
            where.push_back(i);
        }
    std::vector<double> finiteRanks(finite.size());
    if (!finite.empty()) RanksWithTies(finite.data(), finiteRanks.data(), int(finite.size()));
    const double others = double(values.size() - finite.size());
    // The non-finite ones share the ranks f + 1 .. f + others.
    const double shared = double(finite.size()) + (others + 1.0) / 2.0;
    // All entries start with the shared rank and the finite ones are then overwritten. If all
    // values are finite, the shared rank does not appear in the result.
    std::vector<double> ranks(values.size(), shared);
    for (size_t k = 0; k < where.size(); ++k)
        ranks[where[k]] = finiteRanks[k];
    return ranks;
}

// ------------------------------------------------------------ discrepancy rows

std::vector<double> DiscrepancyRanks(std::span<const double> values) {
    // Rounding comes before ranking, with the same number kind that BuildDiscrepancyTable uses for
    // the cells. The two have to change together, or the table could show equal values with
    // different ranks.
    return RanksFiniteFirst(AsShown(values, kDiscrepancyKind));
}

// Needs no plot points: where a discrepancy is missing it is computed with null in place of ready
// values. Results already cached by the plots are reused, so plot and table agree.
DiscrepancyRows ComputeDiscrepancyRows(std::span<uCModel* const> models, const uCSample& sample,
                                       bool continuous, ProgressSink* progress) {
    DiscrepancyRows rows;
    rows.continuous = continuous;
    rows.names = ModelNames(models);
    for (uCModel* m : models) {
        StepOnce(progress);
        if (!m->HasPPDiscrepancy()) ComputeDifferenceMeasures(*m, sample, nullptr);
        rows.pp.push_back(m->HasPPDiscrepancy() ? m->GetPPDiscrepancy() : kInf);
        // For discrete models qq and qqRank stay empty, so code that reads them has to look at the
        // continuous flag first.
        if (continuous) {
            if (!m->HasQQDiscrepancy()) ComputeQQDiscrepancy(*m, sample, nullptr);
            rows.qq.push_back(m->HasQQDiscrepancy() ? m->GetQQDiscrepancy() : kInf);
        }
    }
    // Ranks depend on all models together and can only be formed once the loop has finished.
    rows.ppRank = DiscrepancyRanks(rows.pp);
    if (continuous) rows.qqRank = DiscrepancyRanks(rows.qq);
    return rows;
}

// The rows must come from ComputeDiscrepancyRows or have the same shape: one value and one rank
// per name. Columns 2 to 6 hold the P-P value and rank, columns 7 to 11 the Q-Q ones when the
// models are continuous.
ReportTable BuildDiscrepancyTable(const DiscrepancyRows& rows, const ReportTexts& texts, bool withBorders) {
    return BuildReport([&](ReportTable& t) {
        const int count = int(rows.names.size());
        const int cols = rows.continuous ? 11 : 6;
        // Sets the size before any cell is written: two heading rows, an empty third and one row
        // per model from row 4 on.
        RestartReportTable(t, count + 3, cols);
        PutReportText(t, 1, 2, texts, 1, 2);
        PutReportText(t, 2, 1, texts, 3, 2);
        PutReportText(t, 2, 2, texts, 4, 2);
        PutReportText(t, 2, 5, texts, 5, 2);
        if (rows.continuous) {
            PutReportText(t, 1, 7, texts, 2, 2);
            PutReportText(t, 2, 7, texts, 4, 2);
            PutReportText(t, 2, 10, texts, 5, 2);
        }
        const std::string cannot = "<can't calculate>";
        for (int i = 0; i < count; ++i) {
            const int row = 4 + i;
            const size_t k = size_t(i);
            PutName(t, row, rows.names[k]);
            // RuleRow sets this height too, but it is called only when borders are wanted.
            t.SetRowHeight(row, 14.0);
            PutValueOr(t, row, 2, rows.pp[k], cannot.c_str(), kDiscrepancyKind);
            t.SetHalfInteger(row, 5, rows.ppRank[k]);
            if (rows.continuous) {
                PutValueOr(t, row, 7, rows.qq[k], cannot.c_str(), kDiscrepancyKind);
                t.SetHalfInteger(row, 10, rows.qqRank[k]);
            }
            if (withBorders) {
                static constexpr int starts[] = {2, 5, 7, 10};
                // The first two starts belong to the P-P columns, the last two to the Q-Q columns.
                // A discrete table has only 6 columns, so its span ends after the first two.
                RuleRow(t, row, cols, std::span<const int>(starts, rows.continuous ? 4 : 2), false);
            }
        }
        return ReportShowHints{};
    });
}

// ------------------------------------------------------------ likelihood rows

LikelihoodRows ComputeLikelihoodRows(std::span<uCModel* const> models, const uCSample& sample,
                                     ProgressSink* progress) {
    LikelihoodRows rows;
    rows.names = ModelNames(models);
    std::vector<double> negated;
    for (uCModel* m : models) {
        StepOnce(progress);
        // Called for its effect on the cache, as the value is read back through the model
        // afterwards. A model that still has none counts as minus infinity, the mark of data
        // impossible under the model.
        if (!m->HasMeanLogLikelihood()) m->LogLikelihood(sample);
        const double v = m->HasMeanLogLikelihood() ? m->GetMeanLogLikelihood() : -kInf;
        rows.meanLogLikelihood.push_back(v);
        // The sign is turned because rank 1 goes to the smallest number while the best model has
        // the largest likelihood. Means of -2.1, -1.8 and minus infinity become 2.1, 1.8 and
        // infinity, with ranks 2, 1 and 3.
        negated.push_back(std::isnan(v) ? kInf : -v);
    }
    rows.rank = RanksFiniteFirst(negated);
    return rows;
}

ReportTable BuildLikelihoodTable(const LikelihoodRows& rows, const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) {
        const int count = int(rows.names.size());
        RestartReportTable(t, count + 3, 6);
        PutReportText(t, 1, 2, texts, 1, 2);
        PutReportText(t, 2, 1, texts, 2, 2);
        PutReportText(t, 2, 2, texts, 3, 2);
        PutReportText(t, 2, 5, texts, 4, 2);
        static constexpr int starts[] = {2, 5};
        for (int i = 0; i < count; ++i) {
            const int row = 4 + i;
            const size_t k = size_t(i);
            PutName(t, row, rows.names[k]);
            // Anything not finite is shown as the text for impossible data instead of a number.
            PutValueOr(t, row, 2, rows.meanLogLikelihood[k], kImpossibleDataText, kComputedValue);
            t.SetHalfInteger(row, 5, rows.rank[k]);
            RuleRow(t, row, 6, starts, false);
        }
        return ReportShowHints{};
    });
}

// ------------------------------------------------------------ moment rows

MomentRows ComputeMomentRows(std::span<uCModel* const> models, const uCSample& sample,
                             ProgressSink* progress) {
    MomentRows rows;
    rows.names = ModelNames(models);
    rows.sample = {sample.m_mean, sample.m_variance, sample.m_skewness, sample.m_kurtosis};
    for (const uCModel* m : models) {
        StepOnce(progress);
        int flags[4] = {kMomentUnavailable, kMomentUnavailable, kMomentUnavailable, kMomentUnavailable};
        double values[4] = {0, 0, 0, 0};
        m->Moments(flags, values);
        std::array<double, 4> v{};
        std::array<int, 4> s{};
        for (int j = 0; j < 4; ++j) {
            v[size_t(j)] = values[j];
            // A value reported as given but not finite cannot be written.
            s[size_t(j)] =
                (flags[j] == kMomentGiven && !std::isfinite(values[j])) ? kMomentUnavailable : flags[j];
        }
        rows.values.push_back(v);
        rows.status.push_back(s);
        rows.digits.push_back(ModelHeldDigits(*m).moments);
        rows.meanDigits.push_back(MeanDigitsAt(*m, values[0]));
    }
    return rows;
}

std::string MomentStatusText(const ReportTexts& texts, int status) {
    if (status == kMomentUnavailable) return ReportText(texts, 7);
    if (status == kMomentNone) return ReportText(texts, 8);
    return {};
}

ReportTable BuildMomentTable(const MomentRows& rows, const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) {
        const int count = int(rows.names.size());
        RestartReportTable(t, count + 3, 13);
        static constexpr int starts[] = {2, 5, 8, 11};
        PutReportText(t, 1, 1, texts, 1, 2);
        for (int m = 0; m < 4; ++m)
            PutReportText(t, 1, starts[m], texts, 2 + m, 2);
        PutReportText(t, 3, 1, texts, 6, 2);
        for (int m = 0; m < 4; ++m)
            t.SetRealParts(3, starts[m], rows.sample[size_t(m)], m < 2 ? kComputedValue : kStatisticValue);
        RuleRow(t, 3, 13, starts, true);
        for (int i = 0; i < count; ++i) {
            const int row = 4 + i;
            const size_t k = size_t(i);
            PutName(t, row, rows.names[k]);
            for (int m = 0; m < 4; ++m) {
                const int status = rows.status[k][size_t(m)];
                const std::vector<int>& counts = m == 0 ? rows.meanDigits : rows.digits;
                const NumberKind held = k < counts.size() ? HeldKind(counts[k]) : kMomentKind;
                if (status == kMomentGiven)
                    t.SetRealParts(row, starts[m], rows.values[k][size_t(m)], m < 2 ? held : kStatisticValue);
                else if (status == kMomentUnavailable || status == kMomentNone)
                    t.SetPaddedText(row, starts[m], MomentStatusText(texts, status), 2, 0);
            }
            RuleRow(t, row, 13, starts, true);
        }
        return ReportShowHints{};
    });
}

// ------------------------------------------------------------ box values

std::array<double, 7> ModelBoxProbabilities(int n) {
    const double rn = double(std::max(n, 1));
    return {0.5 / rn, 0.125, 0.25, 0.5, 0.75, 0.875, (2.0 * rn - 1.0) / (2.0 * rn)};
}

std::vector<BoxValues> ComputeBoxRows(std::span<uCModel* const> models, const uCSample& sample,
                                      ProgressSink* progress) {
    std::vector<BoxValues> rows;
    rows.reserve(models.size() + 1);
    const double* lv = sample.m_letterValues;
    rows.push_back({sample.m_min, lv[0], lv[1], lv[2], lv[3], lv[4], sample.m_max});
    const std::array<double, 7> p = ModelBoxProbabilities(sample.m_nCount);
    for (const uCModel* m : models) {
        StepOnce(progress);
        BoxValues q{};
        if (m->QuantileVector(p.data(), q.data(), 7) != 0.0)
            for (int j = 0; j < 7; ++j)
                q[size_t(j)] = m->Quantile(p[size_t(j)]);
        rows.push_back(q);
    }
    return rows;
}

std::vector<BoxDigits> BoxRowDigits(std::span<uCModel* const> models, const std::vector<BoxValues>& rows) {
    std::vector<BoxDigits> digits;
    for (size_t i = 0; i < models.size(); ++i) {
        BoxDigits d;
        d.fill(HeldDigits{}.quantiles);
        if (models[i] && i + 1 < rows.size())
            for (size_t v = 0; v < d.size(); ++v)
                d[v] = QuantileDigitsAt(*models[i], rows[i + 1][v]);
        digits.push_back(d);
    }
    return digits;
}

ReportTable BuildBoxPercentileTable(const std::vector<BoxValues>& rows, std::span<const std::string> names,
                                    const ReportTexts& texts, std::span<const BoxDigits> quantileDigits) {
    return BuildReport([&](ReportTable& t) {
        const int count = int(std::min(names.size(), rows.empty() ? size_t(0) : rows.size() - 1));
        RestartReportTable(t, count + 3, 22);
        static constexpr int starts[] = {2, 5, 8, 11, 14, 17, 20};
        PutReportText(t, 1, 1, texts, 1, 2);
        for (int v = 0; v < 7; ++v)
            PutReportText(t, 1, starts[v], texts, 2 + v, 2);
        if (rows.empty()) return ReportShowHints{};
        auto putRow = [&](int row, const BoxValues& b, auto kindOf) {
            for (int v = 0; v < 7; ++v)
                PutValueOr(t, row, starts[v], b[size_t(v)], "<can't calculate>", kindOf(v));
            RuleRow(t, row, 22, starts, true);
        };
        PutReportText(t, 3, 1, texts, 9, 2);
        putRow(3, rows[0], [](int v) { return v == 0 || v == 6 ? kGivenValue : kComputedValue; });
        for (int i = 0; i < count; ++i) {
            PutName(t, 4 + i, names[size_t(i)]);
            const BoxValues& b = rows[size_t(i) + 1];
            BoxDigits held;
            held.fill(HeldDigits{}.quantiles);
            if (size_t(i) < quantileDigits.size()) held = quantileDigits[size_t(i)];
            const std::vector<int> digits = DigitsApart(b, held);
            putRow(4 + i, b, [&digits](int v) { return HeldKind(digits[size_t(v)]); });
        }
        return ReportShowHints{};
    });
}

ValueRange ModelBoxAxisRange(const std::vector<BoxValues>& rows) {
    if (rows.empty()) return {0.0, 1.0};
    const double dMin = rows[0][0], dMax = rows[0][6];
    double lo = dMin, hi = dMax;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (std::isfinite(rows[i][0])) lo = std::min(lo, rows[i][0]);
        if (std::isfinite(rows[i][6])) hi = std::max(hi, rows[i][6]);
    }
    const double range = dMax - dMin;
    if (hi - lo > 2.0 * range) {
        if (hi <= dMax + range / 2.0)
            lo = hi - 2.0 * range;
        else if (lo >= dMin - range / 2.0)
            hi = lo + 2.0 * range;
        else {
            lo = dMin - range / 2.0;
            hi = dMax + range / 2.0;
        }
    }
    double m = (hi - lo) / 10.0;
    if (!(m > 0.0)) // a data set of one value and no model beyond it
        m = lo != 0.0 ? std::fabs(lo) / 10.0 : 1.0;
    ValueRange r{lo - m, hi + m};
    if (lo > 0.0 && lo - m < 0.0) r.lo = lo;
    return r;
}

BoxPlotPicture BuildModelBoxPlotPicture(const std::vector<BoxValues>& rows,
                                        std::span<const std::string> names,
                                        const std::array<uint32_t, 18>& colors) {
    const ValueRange axis = ModelBoxAxisRange(rows);
    std::vector<double> values;
    std::vector<std::string> legends;
    legends.push_back("Sample box plot");
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0 && r - 1 >= names.size()) break;
        values.insert(values.end(), rows[r].begin(), rows[r].end());
        if (r > 0) legends.push_back(names[r - 1]);
    }
    legends.resize(values.size() / 7);
    return BuildBoxPlotComparisons(values, legends, axis.lo, axis.hi, true, colors);
}

// ------------------------------------------------------------ control states

PlotsState InitialPlotsState(bool discreteDialog) {
    PlotsState s;
    s.tableAllModels = !discreteDialog;
    return s;
}

namespace {

void EnableTableGroup(PlotsState& s, bool on, bool discreteDialog) {
    s.tableGroupEnabled = on;
    if (discreteDialog) return; // the discrete dialog enables its radios without switching them
    s.useAllOn = on && s.tableAllModels;
    s.useSelectedOn = on && !s.tableAllModels;
}

void SetPlotState(PlotsState& s, bool discreteDialog) {
    s.plotChosen = true;
    if (s.tableGroupEnabled) EnableTableGroup(s, false, discreteDialog);
    s.listEnabled = true;
    if (discreteDialog) s.useSelectedOn = false;
}

} // namespace

PlotsState ApplyPlotsEvent(PlotsState s, PlotsEvent e, bool discreteDialog) {
    switch (e) {
    case PlotsEvent::PPPlot:
    case PlotsEvent::QQPlot:
        SetPlotState(s, discreteDialog);
        if (discreteDialog) // then the effect of "Use Models Selected Above"
            s.tableAllModels = false;
        break;
    case PlotsEvent::ProbabilityPlots:
        SetPlotState(s, discreteDialog);
        break;
    case PlotsEvent::Table:
        s.plotChosen = false;
        if (discreteDialog) {
            EnableTableGroup(s, true, true);
            s.useAllOn = true;
            s.useSelectedOn = false;
            s.tableAllModels = true;
            s.listEnabled = false;
        } else {
            if (s.listEnabled && s.tableAllModels) s.listEnabled = false;
            EnableTableGroup(s, true, false);
        }
        break;
    case PlotsEvent::UseAll:
        s.tableAllModels = true;
        s.useAllOn = true;
        s.useSelectedOn = false;
        if (s.listEnabled && !s.plotChosen) s.listEnabled = false;
        break;
    case PlotsEvent::UseSelected:
        s.tableAllModels = false;
        s.useSelectedOn = true;
        s.useAllOn = false;
        s.listEnabled = true;
        break;
    }
    return s;
}

ComparisonsState InitialComparisonsState() {
    return ComparisonsState{};
}

namespace {

void SetListUse(ComparisonsState& s, bool on) {
    s.listEnabled = on;
    s.useSelectedOn = on;
}
void ChooseAllModels(ComparisonsState& s, bool on) {
    s.useAllOn = on;
    SetListUse(s, !on);
}
void ChooseSelectedModels(ComparisonsState& s, bool on) {
    s.useSelectedOn = on;
    SetListUse(s, on);
}

} // namespace

ComparisonsState ApplyComparisonsEvent(ComparisonsState s, ComparisonsEvent e) {
    switch (e) {
    case ComparisonsEvent::MomentTable:
    case ComparisonsEvent::LikelihoodTable:
        s.kind = e == ComparisonsEvent::MomentTable ? ComparisonKind::Moments : ComparisonKind::Likelihood;
        s.subChoiceEnabled = false;
        ChooseSelectedModels(s, false);
        ChooseAllModels(s, true);
        break;
    case ComparisonsEvent::BoxPlots:
        s.kind = ComparisonKind::BoxPlot;
        s.subChoiceEnabled = true;
        ChooseAllModels(s, false);
        SetListUse(s, true);
        break;
    case ComparisonsEvent::BoxPlot:
        s.kind = ComparisonKind::BoxPlot;
        ChooseAllModels(s, false);
        ChooseSelectedModels(s, true);
        break;
    case ComparisonsEvent::PercentileTable:
        s.kind = ComparisonKind::BoxPercentiles;
        ChooseSelectedModels(s, false);
        ChooseAllModels(s, true);
        break;
    case ComparisonsEvent::UseAll:
        ChooseAllModels(s, true);
        break;
    case ComparisonsEvent::UseSelected:
        s.useAllOn = false; // the other radio of the group goes off
        ChooseSelectedModels(s, true);
        break;
    }
    return s;
}

} // namespace kv
