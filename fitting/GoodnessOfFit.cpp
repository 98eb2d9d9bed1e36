/*
 * Computes the Anderson-Darling, Kolmogorov-Smirnov and equal-probable chi-square results of
 * fitted models and lays them out as tables. The single-model builders take a statistic that is
 * already there, in the model's cache or in the result passed in, so EnsureKsAdStatistics or its
 * like has to run first. FillCriticalValues and FillChiSquareBlock place the critical values, and
 * both hand the decision to WriteReject, which turns RejectIndex into a Yes/No row.
 * CompareTestStatistics gathers and ranks the three statistics of several models for
 * FillComparisonTable. The chi-square and comparison tables also write their interval count back
 * into the sample.
 */
#include "fitting/GoodnessOfFit.h"

#include <algorithm>
#include <cmath>

#include "core/AutoFit.h"
#include "core/DistributionFunctions.h"
#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/IntervalProbabilities.h"
#include "core/Model.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "platform/HelpTopic.h"

namespace kv {
namespace {

// Levels of both chi-square tests, in column order.
constexpr double kChiSquareLevels[] = {0.25, 0.15, 0.10, 0.05, 0.01};

// Solid line between the "Yes" and the "No" of a reject row.
void WriteReject(ReportTable& t, int row, int firstCol, double statistic, std::span<const double> critical,
                 const ReportTexts& texts, int yesText, int noText) {
    // The critical values have to rise from left to right. With the chi-square values for 4
    // degrees of freedom, 5.385, 6.745, 7.779, 9.488 and 13.277, a statistic of 8 gives b = 4:
    // "Yes" stands in the first column and speaks for the first three levels, "No" stands in the
    // fourth behind its line. Without critical values the row keeps only its label.
    const int v = int(critical.size());
    if (v < 1) return;
    PutReportText(t, row, firstCol, texts, yesText, 2);
    const int b = RejectIndex(statistic, critical);
    // b = v + 1 means rejection at all the levels shown, so there is no "No" and no line. With b =
    // 1 the "No" goes into the very cell that has just received "Yes", which is why "Yes" is
    // written first.
    if (b <= v) {
        PutReportText(t, row, firstCol + b - 1, texts, noText, 2);
        t.AddBorder(row, firstCol + b - 1, kBorderLeft);
    }
}

std::string TitleWithModel(const ReportTexts& texts, const uCModel& model) {
    return ReportText(texts, 1) + " " + model.DisplayName();
}

// A sample size of a critical-value row; the asymptotic row's reads "infinity".
void PaddedInteger(ReportTable& t, int row, int col, int value) {
    t.SetCountEnd(row, col, value);
    t.PadCell(row, col, 2, 0);
}

// The Anderson-Darling and Kolmogorov-Smirnov layouts differ only by where
// their rows stand and which texts they use.
struct CriticalLayout {
    int noteRow;       // "Note:" and the status text
    int allKnownRow;   // two rows of the status -1 explanation
    int headingRow;    // "Critical Values for ..." in column 4
    int levelRow;      // "Sample Size" and the levels
    int firstTableRow; // the first row of critical values; the second two below
    int rejectRow;
    // allKnownText stands for two consecutive texts, the second being allKnownText + 1. Both
    // layouts are filled by position, so adding or moving a field shifts the numbers in both
    // initialisers.
    int noteText, noneText, exactText, approximateText, allKnownText;
    // noText comes before yesText here, while WriteReject takes the "Yes" text first.
    int headingText, sampleSizeText, rejectText, noText, yesText;
};

// Writes the part the two tests share, from the note down to the reject row. The statistic has to
// be on the same scale as the critical values: the Kolmogorov-Smirnov table therefore passes the
// modified statistic and not D itself.
void FillCriticalValues(ReportTable& t, const CriticalLayout& L, const CriticalValueTable& table,
                        double statistic, const ReportTexts& texts) {
    constexpr int kFirstLevelCol = 4;
    PutReportText(t, L.noteRow, 3, texts, L.noteText);
    const int statusText = table.status == kCriticalNone    ? L.noneText
                           : table.status == kCriticalExact ? L.exactText
                                                            : L.approximateText;
    PutReportText(t, L.noteRow, kFirstLevelCol, texts, statusText);
    // The two explanation rows belong to the status without critical values alone; in the other
    // cases they are hidden so that the rows below keep their numbers.
    if (table.status == kCriticalNone) {
        PutReportText(t, L.allKnownRow, kFirstLevelCol, texts, L.allKnownText);
        PutReportText(t, L.allKnownRow + 1, kFirstLevelCol, texts, L.allKnownText + 1);
    } else {
        t.SetRowHidden(L.allKnownRow);
        t.SetRowHidden(L.allKnownRow + 1);
    }
    PutReportText(t, L.headingRow, kFirstLevelCol, texts, L.headingText, 2);
    PutReportText(t, L.levelRow, 3, texts, L.sampleSizeText, 2);
    // The number of levels depends on the table's level set, and v then governs the headings, the
    // hidden columns and the width of the reject row alike.
    const std::span<const double> levels = SignificanceLevels(table.levelSet);
    const int v = int(levels.size());
    for (int j = 0; j < v; ++j)
        t.SetReal(L.levelRow, kFirstLevelCol + j, levels[size_t(j)], 3);
    // Six level columns (4 to 9): the ones the set does not use are hidden.
    for (int c = kFirstLevelCol + v; c <= kFirstLevelCol + 5; ++c)
        t.SetColHidden(c);
    // The layout has room for two rows of critical values, so a count outside 0 to 2 is cut back
    // before it is used as an index.
    const int rows = std::clamp(table.rowCount, 0, 2);
    for (int i = 0; i < rows; ++i) {
        const int r = L.firstTableRow + 2 * i;
        PaddedInteger(t, r, 3, table.rows[i].sampleSize);
        for (int j = 0; j < v; ++j)
            t.SetReal(r, kFirstLevelCol + j, table.rows[i].values[j], 3);
    }
    // The spacer and the second row go with a one-row table (and with none, the first too).
    if (rows < 2) {
        t.SetRowHidden(L.firstTableRow + 1);
        t.SetRowHidden(L.firstTableRow + 2);
    }
    if (rows < 1) t.SetRowHidden(L.firstTableRow);
    PutReportText(t, L.rejectRow, 3, texts, L.rejectText, 2);
    // The decision uses the last row present: the second of two, or the only one. With no rows
    // there is nothing to compare, and only the label of the reject row remains.
    if (rows >= 1)
        WriteReject(t, L.rejectRow, kFirstLevelCol, statistic,
                    std::span<const double>(table.rows[rows - 1].values, size_t(v)), texts, L.yesText,
                    L.noText);
    for (int c = kFirstLevelCol; c <= kFirstLevelCol + 5; ++c)
        t.AddBorder(L.rejectRow, c, kBorderBottom);
}

// The chi-square block: level heading, levels, one row per degrees of
// freedom (with spacers between), the reject row on the last df.
struct ChiSquareRows {
    int headingRow, levelRow;
    // dfRows and dfs run in parallel, so they need the same length. The last pair decides the
    // reject row.
    std::vector<int> dfRows; // rows of the df values, in order
    std::vector<int> dfs;    // their degrees of freedom
    int rejectRow;
};

// Writes the headings, then for each degrees-of-freedom row the observed level (the upper tail
// probability of the statistic) and the critical values at the five levels. The degrees of freedom
// have to be at least 1 for these to mean anything, which the caller ensures by its choice of
// intervals.
void FillChiSquareBlock(ReportTable& t, const ChiSquareRows& L, double statistic, const ReportTexts& texts) {
    constexpr int kFirstLevelCol = 5;
    PutReportText(t, L.headingRow, 3, texts, 5, 2);
    PutReportText(t, L.headingRow, 4, texts, 7, 2);
    PutReportText(t, L.headingRow, kFirstLevelCol, texts, 9, 2);
    PutReportText(t, L.levelRow, 3, texts, 6, 2);
    PutReportText(t, L.levelRow, 4, texts, 8, 2);
    for (int j = 0; j < 5; ++j)
        t.SetReal(L.levelRow, kFirstLevelCol + j, kChiSquareLevels[j], 2);
    // Overwritten by each pass of the loop, so afterwards it holds the critical values of the last
    // degrees of freedom, the ones the reject row is based on.
    double lastCritical[5] = {};
    for (size_t i = 0; i < L.dfRows.size(); ++i) {
        const int r = L.dfRows[i], df = L.dfs[i];
        t.SetText(r, 3, std::to_string(df));
        t.SetReal(r, 4, ChiSquareUpperTail(statistic, df), 3);
        for (int j = 0; j < 5; ++j) {
            // A level of 0.05 needs the 0.95 quantile. As the levels fall from 0.25 to 0.01, the
            // quantiles rise from left to right, the order RejectIndex relies on.
            lastCritical[j] = ChiSquareQuantile(1.0 - kChiSquareLevels[j], df);
            t.SetReal(r, kFirstLevelCol + j, lastCritical[j], 3);
        }
    }
    PutReportText(t, L.rejectRow, 4, texts, 13, 2);
    WriteReject(t, L.rejectRow, kFirstLevelCol, statistic, lastCritical, texts, 15, 14);
    for (int c = kFirstLevelCol; c <= kFirstLevelCol + 4; ++c)
        t.AddBorder(L.rejectRow, c, kBorderBottom);
}

// Column widths (characters) of the single-model layouts: two margins, the
// labels, the statistic or observed-level column, five or six level columns
// and a margin.
void SetSingleModelWidths(ReportTable& t, double fourth) {
    t.SetColWidth(1, 2);
    t.SetColWidth(2, 2);
    t.SetColWidth(3, 24);
    t.SetColWidth(4, fourth);
    for (int c = 5; c <= 9; ++c)
        t.SetColWidth(c, 9);
    t.SetColWidth(10, 2);
}

} // namespace

// ---------------------------------------------------------------- windows

ResultSpec GofResultSpec(GofTest test, int ownerCode) {
    // The owner changes the template and help topic of the equal-probable test only; for the other
    // tests it is just passed along. The equal-width test has no window here and yields an empty
    // specification.
    const bool standard = ownerCode == OwnerCode::GofTests;
    switch (test) {
    case GofTest::AndersonDarling:
        return {331, kAndersonDarlingLayout, HelpTopic::AndersonDarlingTable, ownerCode};
    case GofTest::KolmogorovSmirnov:
        return {332, kKolmogorovSmirnovLayout, HelpTopic::KolmogorovSmirnovTable, ownerCode};
    case GofTest::EqualProbable:
        return standard ? ResultSpec{471, kEqualProbableLayout, HelpTopic::ChiSquareTableStandard, ownerCode}
                        : ResultSpec{333, kEqualProbableLayout, HelpTopic::EqualProbableTable, ownerCode};
    case GofTest::Comparison:
        return {335, kTestComparisonLayout, HelpTopic::TestComparisonTable, ownerCode};
    case GofTest::EqualWidth:
        break;
    }
    return {};
}

// ---------------------------------------------------------------- intervals

IntervalCountRule EqualProbableIntervals(int n, int stored) {
    // For n = 50 the bounds are 3 and 16, and a stored -1 becomes 50 div 5 = 10. For n = 1000 they
    // are 3 and 100, and the start is capped at 40. For n = 5 the maximum is 1, which pulls the
    // minimum down to 1 as well, so the bounds never cross. A negative n counts as 0.
    IntervalCountRule r;
    r.maximum = std::min(std::max(n, 0) / 3, 100);
    r.minimum = std::min(3, r.maximum);
    r.start = stored;
    if (stored < r.minimum || stored > r.maximum)
        r.start = std::min(40, std::max(r.minimum, std::min(r.maximum, std::max(n, 0) / 5)));
    return r;
}

int LargestEstimatedCount(std::span<const uCModel* const> models) {
    int largest = 0;
    for (const uCModel* m : models) {
        if (!m) continue;
        // CountEstimatedParameters also reports whether another method than maximum likelihood was
        // used; only the count matters here.
        int e = 0, nonML = 0;
        CountEstimatedParameters(*m, &e, &nonML);
        largest = std::max(largest, e);
    }
    return largest;
}

namespace {
// A message of the string table with its one printf-style placeholder filled.
std::string MessageWith(StringId id, const char* placeholder, const std::string& value) {
    std::string s = LoadString(id);
    // Both placeholders in use, "%d" and "%s", are two characters long, hence the fixed length.
    // The value is inserted as plain text and not used as a format, so a percent sign in a model
    // name stays as it is. A text without the placeholder is returned unchanged.
    const auto at = s.find(placeholder);
    if (at != std::string::npos) s.replace(at, 2, value);
    return s;
}
} // namespace

std::string TooFewIntervalsForModel(int required) {
    return MessageWith(50895_sid, "%d", std::to_string(required));
}

std::string TooFewIntervalsForModels(int required) {
    return MessageWith(50896_sid, "%d", std::to_string(required));
}

std::string CannotEvaluateModel(const uCModel& model) {
    return MessageWith(50897_sid, "%s", model.DisplayName());
}

// ---------------------------------------------------------------- reject rule

int RejectIndex(double statistic, std::span<const double> critical) {
    // Scans from the strictest level back and stops at the first value the statistic exceeds. For
    // the values 1, 2, 3 and a statistic of 2, the 3 and the 2 are not exceeded but the 1 is, so
    // the result is 2. With no critical values the result is 1, which is v + 1.
    const int v = int(critical.size());
    int b = v + 1;
    for (int j = v; j >= 1; --j) {
        if (statistic > critical[size_t(j - 1)]) break;
        b = j;
    }
    return b;
}

// ---------------------------------------------------------------- statistics

bool EnsureKsAdStatistics(uCModel& model, const uCSample& sample) {
    if (!model.HasADStatistic() || !model.HasKSStatistic()) ComputeKsAdStatistics(model, sample);
    // Success is read from the cache flags after the computation, so a model that already had both
    // statistics and one that has just received them are treated alike.
    return model.HasADStatistic() && model.HasKSStatistic();
}

int CompareTestStatistics(std::span<uCModel* const> models, const uCSample& sample, int k,
                          ProgressSink& progress, GofComparison& out) {
    const size_t m = models.size();
    // The old contents go first, so no ranks or values of an earlier comparison survive an early
    // return.
    out = GofComparison{};
    out.intervals = k;
    out.models.assign(models.begin(), models.end());
    out.ad.assign(m, 0.0);
    out.ks.assign(m, 0.0);
    out.chiSquare.assign(m, 0.0);
    for (size_t i = 0; i < m; ++i) {
        uCModel* model = models[i];
        // Stops at the first null or unusable model. The entries from i on then still hold their
        // initial 0.0, which is not a result, so the caller has to check the returned index before
        // using the values.
        if (!model || !EnsureKsAdStatistics(*model, sample)) return int(i);
        out.ad[i] = model->GetADStatistic();
        out.ks[i] = model->GetKSStatistic();
        progress.Step();
        out.chiSquare[i] = EqualProbableChiSquare(k, *model, sample);
        progress.Step();
    }
    // The rank vectors get their size only after all models have succeeded; after an early return
    // they are empty. They must be sized before ranking, because RanksWithTies writes through a
    // bare pointer.
    out.adRank.assign(m, 0.0);
    out.ksRank.assign(m, 0.0);
    out.chiSquareRank.assign(m, 0.0);
    const int n = int(m);
    // Ranked as shown (a statistic's five decimals), so that two statistics
    // that read alike share their rank.
    const auto rank = [n](const std::vector<double>& values, std::vector<double>& ranks) {
        // Works on a copy, so the comparison keeps the unrounded statistics.
        std::vector<double> shown(values);
        for (double& v : shown)
            v = ShownReal(v, kStatisticValue);
        RanksWithTies(shown.data(), ranks.data(), n);
    };
    rank(out.ad, out.adRank);
    rank(out.ks, out.ksRank);
    rank(out.chiSquare, out.chiSquareRank);
    return -1;
}

// ---------------------------------------------------------------- tables

namespace {

// A test statistic in one cell as a statistician's table gives it: the
// texts of the three-cell form of the Statistic kind run together.
void SetStatistic(ReportTable& t, int row, int col, double value) {
    std::string m, marker, exponent;
    FormatRealParts(value, m, marker, exponent, kStatisticValue);
    t.SetReal(row, col, value);
    // The text is set after SetReal so that the joined form is the one that stays. Parts "1.5",
    // "e" and "-7" become "1.5e-7"; with any other marker the first part stands alone.
    t.EditCell(row, col).text = marker == "e" ? m + marker + exponent : m;
}

} // namespace

// Needs A² in the model's cache. The critical values depend on the sample size and are asked of
// the model itself, as they differ with its family and with what was estimated.
ReportTable BuildAndersonDarlingTable(const uCModel& model, const uCSample& sample,
                                      const ReportTexts& texts) {
    ReportTable t(18, 10);
    SetSingleModelWidths(t, 9);
    t.SetText(3, 3, TitleWithModel(texts, model));
    PutReportText(t, 5, 3, texts, 2);
    t.SetInteger(5, 4, sample.m_nCount);
    PutReportText(t, 6, 3, texts, 3);
    const double a2 = model.GetADStatistic();
    SetStatistic(t, 6, 4, a2);
    CriticalValueTable table;
    model.AndersonDarlingCriticalValues(sample.m_nCount, &table);
    // Rows first, then text numbers, in the order of CriticalLayout. Critical values can stand in
    // rows 15 and 17, with row 16 as the spacer and the reject row in 18.
    const CriticalLayout L{8, 9, 12, 13, 15, 18, 6, 7, 10, 11, 8, 5, 4, 12, 13, 14};
    FillCriticalValues(t, L, table, a2, texts);
    const int v = int(SignificanceLevels(table.levelSet).size());
    // The right-hand line goes to the last level column in use, as those after it are hidden:
    // column 8 for five levels, column 9 for six. An empty level set falls back to column 4.
    const int lastLevelCol = 4 + std::max(v, 1) - 1;
    t.AddBorder(12, lastLevelCol, kBorderRight);
    t.AddBorder(18, lastLevelCol, kBorderRight);
    return t;
}

ReportTable BuildKolmogorovSmirnovTable(const uCModel& model, const uCSample& sample,
                                        const ReportTexts& texts) {
    ReportTable t(19, 10);
    SetSingleModelWidths(t, 9);
    t.SetText(3, 3, TitleWithModel(texts, model));
    const double d = model.GetKSStatistic();
    // The critical values are compared with sqrt(n) times D: for n = 100 and D = 0.08 this is 0.8.
    // Both figures are shown, but only this one enters the decision.
    const double modified = std::sqrt(sample.m_realCount) * d;
    PutReportText(t, 5, 3, texts, 2);
    t.SetInteger(5, 5, sample.m_nCount);
    PutReportText(t, 6, 3, texts, 3);
    SetStatistic(t, 6, 5, d);
    PutReportText(t, 7, 3, texts, 4);
    SetStatistic(t, 7, 5, modified);
    CriticalValueTable table;
    model.KolmogorovSmirnovCriticalValues(sample.m_nCount, &table);
    const CriticalLayout L{9, 10, 13, 14, 16, 19, 7, 8, 11, 12, 9, 6, 5, 13, 14, 15};
    FillCriticalValues(t, L, table, modified, texts);
    // Columns 9 and 10 share this edge. Column 9 is hidden when the level set has fewer than six
    // levels, while column 10 stays visible, so its left line still closes the box.
    for (int r : {13, 19}) {
        t.AddBorder(r, 9, kBorderRight);
        t.AddBorder(r, 10, kBorderLeft);
    }
    return t;
}

// The interval count has to be at least e + 2 in the advanced layout (see RequiredIntervals) and
// at least 2 in the standard one, or a row would have no degrees of freedom.
ReportTable FillEqualProbableTable(const uCModel& model, uCSample& sample, const EqualProbableResult& result,
                                   GofLayout layout, const ReportTexts& texts) {
    const bool advanced = layout == GofLayout::Advanced;
    const int k = result.intervals;
    ReportTable t(advanced ? 18 : 17, 10);
    SetSingleModelWidths(t, 19);
    t.SetText(3, 3, TitleWithModel(texts, model));
    PutReportText(t, 5, 3, texts, 2);
    t.SetInteger(5, 5, k);
    PutReportText(t, 6, 3, texts, 3);
    // The expected number of observations per interval, the same for all of them as they are
    // equally probable: 50 observations in 10 intervals give 5. A count of 0 is shown as 0 instead
    // of being divided by.
    t.SetReal(6, 5, k > 0 ? sample.m_realCount / k : 0.0);
    PutReportText(t, 7, 3, texts, 4);
    SetStatistic(t, 7, 5, result.statistic);

    t.SetRowHeight(9, 11);
    t.SetRowHeight(10, 11);
    t.SetRowHeight(11, 5.5);
    if (result.nonML) {
        PutReportText(t, 9, 3, texts, 10);
        PutReportText(t, 9, 4, texts, 11);
        PutReportText(t, 10, 4, texts, 12);
    } else {
        for (int r = 9; r <= 11; ++r)
            t.SetRowHidden(r);
    }

    ChiSquareRows rows{12, 13, {}, {}, 0};
    if (advanced) {
        t.SetRowHeight(16, 1.5);
        t.SetRowHeight(17, 14);
        // With estimated parameters two rows enclose the answer: k = 20 and e = 2 give 17 and 19
        // degrees of freedom. The reject row follows the last, k - 1, whose critical values are
        // the larger. Without estimated parameters both would be equal, so one row is enough.
        if (result.estimated >= 1) {
            rows.dfRows = {15, 17};
            rows.dfs = {k - result.estimated - 1, k - 1};
        } else {
            rows.dfRows = {15};
            rows.dfs = {k - 1};
            t.SetRowHidden(16);
            t.SetRowHidden(17);
        }
        rows.rejectRow = 18;
        FillChiSquareBlock(t, rows, result.statistic, texts);
        t.AddBorder(18, 10, kBorderLeft);
    } else {
        t.SetRowHeight(16, 14);
        t.SetRowHeight(17, 5.5);
        rows.dfRows = {15};
        rows.dfs = {k - 1};
        rows.rejectRow = 16;
        FillChiSquareBlock(t, rows, result.statistic, texts);
        t.AddBorder(15, 5, kBorderBottom);
        t.AddBorder(16, 9, kBorderRight);
    }
    sample.m_epChiSquareIntervals = k;
    return t;
}

// Rows 1 and 2 hold the headings, row 3 stays empty and the models start at row 4. Each statistic
// takes five columns, three for its value and two for its rank, starting at columns 2, 7 and 12.
ReportTable FillComparisonTable(const GofComparison& c, uCSample& sample, const ReportTexts& texts) {
    const int m = int(c.models.size());
    ReportTable t(m + 3, 16);
    // Model names; per statistic mantissa, marker and exponent; per rank the
    // whole part and the half.
    const double widths[16] = {26, 10, 2, 4, 5, 3, 10, 2, 4, 5, 3, 10, 2, 4, 5, 3};
    for (int col = 1; col <= 16; ++col)
        t.SetColWidth(col, widths[col - 1]);
    PutReportText(t, 1, 2, texts, 1, 2);
    PutReportText(t, 1, 7, texts, 2, 2);
    PutReportText(t, 1, 12, texts, 3, 2);
    PutReportText(t, 2, 1, texts, 4, 2);
    for (int col : {2, 7, 12})
        PutReportText(t, 2, col, texts, 5, 2);
    for (int col : {5, 10, 15})
        PutReportText(t, 2, col, texts, 6, 2);
    for (int i = 0; i < m; ++i) {
        const int r = 4 + i;
        const size_t s = size_t(i);
        if (c.models[s]) t.SetPaddedText(r, 1, c.models[s]->DisplayName(), 2, 0);
        // Each vector is checked on its own, since a comparison that stopped early has values but
        // no ranks; the cells concerned then stay empty.
        if (s < c.ad.size()) t.SetRealParts(r, 2, c.ad[s], kStatisticValue);
        if (s < c.adRank.size()) t.SetHalfInteger(r, 5, c.adRank[s]);
        if (s < c.ks.size()) t.SetRealParts(r, 7, c.ks[s], kStatisticValue);
        if (s < c.ksRank.size()) t.SetHalfInteger(r, 10, c.ksRank[s]);
        if (s < c.chiSquare.size()) t.SetRealParts(r, 12, c.chiSquare[s], kStatisticValue);
        if (s < c.chiSquareRank.size()) t.SetHalfInteger(r, 15, c.chiSquareRank[s]);
        for (int col = 1; col <= 16; ++col)
            t.AddBorder(r, col, kBorderBottom);
        for (int col : {1, 2, 5, 7, 10, 12, 15})
            t.AddBorder(r, col, kBorderLeft);
    }
    sample.m_epChiSquareIntervals = c.intervals;
    return t;
}

} // namespace kv
