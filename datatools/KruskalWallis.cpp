/*
 * Tests whether several sorted data sets look like samples of one distribution, and lays the
 * outcome out as a report table. A sample is first wrapped as a view with its mean; the test then
 * checks the sets, ranks their observations in one merge, and derives the statistic, critical
 * values and observed level from the rank sums. The table builder reads that result by position,
 * so it needs the same sets in the same order.
 */
#include "datatools/KruskalWallis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DistributionFunctions.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "platform/NumberText.h"

namespace kv {

// The values are a view into the sample's array, not a copy, so the sample must outlive the set. A
// sample without observations gives an empty view, which makes the test invalid.
KruskalWallisSet KruskalWallisSetOf(const uCSample& sample, std::string name) {
    KruskalWallisSet s;
    if (sample.HasObservations()) s.values = {sample.m_pValues, size_t(sample.m_nCount)};
    s.mean = sample.m_mean;
    s.name = std::move(name);
    return s;
}

namespace {

// Ascending order lets the merge look only at the front of each set; equal neighbours are allowed
// as ties. Infinities are refused because the merge uses +infinity for a used-up set.
bool UsableSet(const KruskalWallisSet& s) {
    if (s.values.empty()) return false;
    for (size_t i = 0; i < s.values.size(); ++i)
        if (!std::isfinite(s.values[i]) || (i > 0 && s.values[i] < s.values[i - 1])) return false;
    return true;
}

// p = 1 - P((k - 1) / 2, H / 2), P taken as 0 for H / 2 <= 0 and 1 from 1e99 on.
double ObservedLevel(double h, int df) {
    const double x = h / 2.0;
    if (!(x > 0.0)) return 1.0;
    if (x >= 1e99) return 0.0;
    // With df = 2 the result is exp(-h / 2): h = 6 gives x = 3, a = 1 and p of about 0.05.
    const double a = df / 2.0;
    return 1.0 - IncompleteGammaP(x, a, LogGamma(a));
}

} // namespace

// Example: {1, 2} and {2, 3} give mid-ranks 1, 2.5, 2.5, 4 and rank sums 3.5 and 6.5. Then S =
// 27.25, T = 29.5, C = 25, and H = 3 * 2.25 / 4.5 = 1.5 with df = 1.
KruskalWallisResult KruskalWallis(std::span<const KruskalWallisSet> sets, ProgressSink& progress) {
    KruskalWallisResult res;
    const size_t k = sets.size();
    if (k < 2) return res;
    long long count = 0;
    double weighted = 0.0;
    for (const KruskalWallisSet& s : sets) {
        if (!UsableSet(s)) return res;
        count += static_cast<long long>(s.values.size());
        weighted += double(s.values.size()) * s.mean;
    }
    // The sum is kept in long long so that this check comes before the narrowing to int; returning
    // here still leaves progress unstarted.
    if (count > std::numeric_limits<int>::max() / 2) return res;
    const int n = int(count);
    progress.Start(KruskalWallisProgressSteps(n));

    // One merge over the sorted sets: the smallest value at the read
    // positions (the first set in order among equals) and every set after it
    // counted for that value; a used-up set reads as +infinity.
    constexpr double kUsedUp = std::numeric_limits<double>::infinity();
    std::vector<size_t> pos(k, 0);
    std::vector<long long> tied(k, 0);
    std::vector<double> rankSum(k, 0.0);
    const auto valueAt = [&](size_t j) {
        return pos[j] < sets[j].values.size() ? sets[j].values[pos[j]] : kUsedUp;
    };
    const long long stride = KruskalWallisProgressStride(n);
    long long ranked = 0;
    long long nextStep = stride;
    long long groups = 0;
    double tieSum = 0.0; // T: the sum of the squared mid-ranks
    while (ranked < n) {
        size_t first = 0;
        double v = valueAt(0);
        // The strict comparison keeps the lowest index among equals, so no set before first holds
        // v and the counting can start there.
        for (size_t j = 1; j < k; ++j)
            if (valueAt(j) < v) {
                v = valueAt(j);
                first = j;
            }
        long long t = 0;
        for (size_t j = first; j < k; ++j) {
            const std::span<const double> values = sets[j].values;
            const size_t start = pos[j];
            while (pos[j] < values.size() && values[pos[j]] == v)
                ++pos[j];
            // Entries before first keep counts from an earlier round, so the loop that adds to the
            // rank sums must start at first too.
            tied[j] = static_cast<long long>(pos[j] - start);
            t += tied[j];
        }
        if (t == 0) return KruskalWallisResult{}; // cannot happen while observations remain
        // The t tied values occupy ranks ranked + 1 to ranked + t and share their average: with
        // ranked = 3 and t = 2, ranks 4 and 5 become 4.5.
        const double mid = double(ranked) + (double(t) + 1.0) / 2.0;
        tieSum += double(t) * mid * mid;
        for (size_t j = first; j < k; ++j)
            if (tied[j] > 0) rankSum[j] += double(tied[j]) * mid;
        ranked += t;
        ++groups;
        // One large tie can pass several strides, hence a loop. n = 25 has stride 10 and steps
        // twice here even if all values are equal; the two later steps make up the 4 announced.
        for (; ranked >= nextStep; nextStep += stride)
            progress.Step();
    }

    const double total = double(n);
    res.total = n;
    res.grandMean = weighted / total;
    res.averageRanks.resize(k);
    double s = 0.0; // the sum of R_j^2 / n_j
    for (size_t j = 0; j < k; ++j) {
        res.averageRanks[j] = rankSum[j] / double(sets[j].values.size());
        s += rankSum[j] * res.averageRanks[j];
    }
    const double half = (total + 1.0) / 2.0;
    // C is what S and T would both be if each observation had the average rank (N + 1) / 2, so T -
    // C measures how far the ranks spread.
    const double c = total * half * half;
    res.allEqual = groups == 1 || !(tieSum - c > 0.0);
    // S >= C exactly; a rounding below it is no evidence either way.
    res.h = res.allEqual ? 0.0 : std::max(0.0, (total - 1.0) * (s - c) / (tieSum - c));
    res.df = int(k) - 1;
    progress.Step();
    // The levels fall from 0.250 to 0.010, so the critical values rise from left to right, which
    // the Reject row of the table relies on.
    for (size_t i = 0; i < kKruskalWallisLevels.size(); ++i)
        res.critical[i] = ChiSquareQuantile(1.0 - kKruskalWallisLevels[i], res.df);
    progress.Step();
    res.p = ObservedLevel(res.h, res.df);
    res.valid = true;
    return res;
}

KruskalWallisResult KruskalWallis(std::span<const KruskalWallisSet> sets) {
    NullProgress none;
    return KruskalWallis(sets, none);
}

// ---------------------------------------------------------------- the table

namespace {

// Preference texts of the layout.
enum KwText : int {
    kTitle = 1,
    kSample = 2,
    kSampleSize = 3,
    kMeanValue = 4,
    kAverageRank = 5,
    kOverall = 6,
    kStatistic = 7,
    kDegrees = 8,
    kCriticalValues = 10,
    kReject = 11,
    kNo = 12,
    kYes = 13,
};

constexpr int kFirstDataRow = 8;
constexpr int kLevelCol = 5; // the first of the five level columns

// The borders of a row of the sets' box (columns 3 to 7).
void SetBoxRowBorders(ReportTable& t, int row) {
    for (int col : {3, 5, 6})
        t.AddBorder(row, col, kBorderLeft | kBorderBottom);
    t.AddBorder(row, 4, kBorderBottom);
    t.AddBorder(row, 7, kBorderLeft | kBorderRight | kBorderBottom);
}

// n, mean and average rank of a row: two blanks before each.
void PutSetValues(ReportTable& t, int row, int n, double mean, double rank) {
    t.SetInteger(row, 5, n);
    t.SetReal(row, 6, mean, 1);
    t.SetReal(row, 7, rank, 1);
    for (int col = 5; col <= 7; ++col)
        t.PadCell(row, col, 2, 0);
}

} // namespace

ReportTable BuildKruskalWallisTable(std::span<const KruskalWallisSet> sets, const KruskalWallisResult& result,
                                    const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) {
        // The rows below the sets shift with k. For k = 3 the sets fill rows 8 to 10, Overall is
        // row 12, the statistic 14, the critical values 16 to 19, Reject 20 and the observed level
        // 22 of 23.
        const int k = int(sets.size());
        RestartReportTable(t, 20 + k, 9);
        t.SetColWidth(1, 2);
        t.SetColWidth(2, 2);
        t.SetColWidth(4, 2);
        t.SetColWidth(8, 9);
        t.SetColWidth(9, 9);

        // Title and column headings.
        PutReportText(t, 3, 3, texts, kTitle);
        t.SetSpan(3, 3, 1, 7);
        PutReportText(t, 7, 3, texts, kSample, 1);
        PutReportText(t, 7, 5, texts, kSampleSize, 2);
        PutReportText(t, 7, 6, texts, kMeanValue, 2);
        PutReportText(t, 7, 7, texts, kAverageRank, 2);
        for (int col = 3; col <= 7; ++col) {
            t.SetStatic(7, col);
            t.AddBorder(7, col, kBorderTop);
        }
        SetBoxRowBorders(t, 7);

        // One row per set, then the sets together.
        double rankedTotal = 0.0;
        for (int j = 0; j < k; ++j) {
            const int row = kFirstDataRow + j;
            const KruskalWallisSet& s = sets[size_t(j)];
            // An invalid result has no average ranks; the rows then show 0.
            const double rank = size_t(j) < result.averageRanks.size() ? result.averageRanks[size_t(j)] : 0.0;
            t.SetText(row, 3, " " + s.name);
            PutSetValues(t, row, int(s.values.size()), s.mean, rank);
            SetBoxRowBorders(t, row);
            // Average rank times size restores the rank sum, so the overall figure comes to (N +
            // 1) / 2 for a valid result.
            rankedTotal += double(s.values.size()) * rank;
        }
        const int overall = 9 + k;
        PutReportText(t, overall, 3, texts, kOverall, 1);
        PutSetValues(t, overall, result.total, result.grandMean,
                     result.total > 0 ? rankedTotal / double(result.total) : 0.0);
        for (int col = 3; col <= 7; ++col)
            t.AddBorder(overall, col, kBorderTop);
        SetBoxRowBorders(t, overall);

        // The statistic.
        for (int row : {10 + k, 11 + k})
            for (int col = 1; col <= 9; ++col)
                t.SetText(row, col, " ");
        std::string statistic;
        FormatRealFull(result.h, statistic, 3, 0);
        t.SetPreferenceText(11 + k, 3, kStatistic, ReportText(texts, kStatistic) + " = " + statistic);

        // Degrees of freedom and the critical values under their levels.
        const int heading = 13 + k, levels = 14 + k, values = 16 + k;
        PutReportText(t, heading, kLevelCol, texts, kCriticalValues, 2);
        t.SetSpan(heading, kLevelCol, 1, 5);
        PutReportText(t, levels, 3, texts, kDegrees, 1);
        // These must match kKruskalWallisLevels in number and order, because the values beneath
        // are taken by the same index.
        static constexpr const char* kLevelTexts[] = {"0.250", "0.150", "0.100", "0.050", "0.010"};
        t.SetRowHeight(15 + k, 3);
        t.SetRowHeight(values, 12);
        t.SetInteger(values, 3, result.df);
        t.PadCell(values, 3, 2, 0);
        for (int i = 0; i < 5; ++i) {
            const int col = kLevelCol + i;
            t.SetText(levels, col, kLevelTexts[i]);
            t.SetReal(values, col, result.critical[size_t(i)], 3);
            t.SetAlign(levels, col, ReportAlign::Center);
            t.SetAlign(values, col, ReportAlign::Center);
        }
        t.FrameBlock({heading, 3, values, 9});
        for (int row = heading; row <= values; ++row)
            t.AddBorder(row, kLevelCol, kBorderLeft);
        t.AddBorder(heading, kLevelCol, kBorderBottom);
        for (int col = kLevelCol + 1; col <= 9; ++col)
            t.AddBorder(heading, col, kBorderBottom);

        // Reject?  "Yes" up to the first level whose critical value is above H.
        const int reject = 17 + k;
        PutReportText(t, reject, 3, texts, kReject, 1);
        t.FrameBlock({reject, 3, reject, 4});
        PutReportText(t, reject, kLevelCol, texts, kYes, 1);
        for (int col = kLevelCol + 1; col <= 9; ++col)
            t.SetText(reject, col, " ");
        // With df = 1 and H = 3 the critical values run 1.323, 2.072, 2.706, 3.841, 6.635, so "No"
        // lands under 0.050 in column 8. An H below the first puts "No" over the "Yes" in column
        // 5; one at or above the last leaves noCol at 0 and "Yes" alone.
        int noCol = 0;
        for (int i = 0; i < 5 && noCol == 0; ++i)
            if (result.critical[size_t(i)] > result.h) noCol = kLevelCol + i;
        if (noCol != 0) PutReportText(t, reject, noCol, texts, kNo, 1);
        for (int col = kLevelCol; col <= 9; ++col)
            t.AddBorder(reject, col, kBorderTop | kBorderBottom);
        t.AddBorder(reject, kLevelCol, kBorderLeft);
        if (noCol != 0) t.AddBorder(reject, noCol, kBorderLeft);
        t.AddBorder(reject, 9, kBorderRight);

        // The observed level of significance.
        const int observed = 19 + k;
        t.SetText(observed, 3, "Observed level of significance: ");
        // Three decimals would show 0.0004 as 0.000.
        if (result.p < 0.001)
            t.SetText(observed, kLevelCol, "  Less than 0.001");
        else
            t.SetReal(observed, kLevelCol, result.p, 3);

        return ReportShowHints{};
    });
}

} // namespace kv
