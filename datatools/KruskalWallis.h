#pragma once
// The Kruskal-Wallis test of whether several data sets come from one
// distribution: all observations ranked together in one merge of the sorted
// sets (tied observations, equal to the last bit, share their mid-rank), the
// statistic corrected for ties, its chi-square critical values at five
// levels and the observed level of significance; and the table that reports
// them.
//
// Accuracy: ranks and rank sums are exact (whole and half numbers far below
// 2^53); H = (N - 1)(S - C) / (T - C) loses to cancellation in S - C about
// 3 N ulp of H's scale, i.e. below 1e-9 absolute for N up to 500,000; the
// critical values are those of ChiSquareQuantile and p those of
// IncompleteGammaP (3e-8 of the tail).

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/EngineContext.h"
#include "output/ReportTexts.h"
#include "platform/HelpTopic.h"
#include "platform/ResultSpec.h"

namespace kv {

class uCSample;

// One data set of the test: its values ascending, its mean and its name.
struct KruskalWallisSet {
    std::span<const double> values;
    double mean = 0.0;
    std::string name;
};
// The sorted values and the mean of a data set with observations.
KruskalWallisSet KruskalWallisSetOf(const uCSample& sample, std::string name);

// The levels of the critical values, as the table heads them.
inline constexpr std::array<double, 5> kKruskalWallisLevels{0.250, 0.150, 0.100, 0.050, 0.010};

struct KruskalWallisResult {
    bool valid = false;               // two or more non-empty sets of finite ascending values
    std::vector<double> averageRanks; // per set, in the order given
    int total = 0;                    // N, all observations together
    double grandMean = 0.0;
    double h = 0.0;
    int df = 0;                       // k - 1
    std::array<double, 5> critical{}; // chi-square quantiles at 1 - level
    double p = 1.0;                   // observed level of significance
    // Every observation equal: no ranking can tell the sets apart, so H = 0
    // and p = 1 (the tie-corrected formula would divide 0 by 0).
    bool allEqual = false;
};

// The progress of a test of N observations: one step per stride of ranked
// observations (ten, or N / 500 for large N so that a progress window does
// not repaint a hundred thousand times), one for the statistic and one for
// the critical values.
constexpr int KruskalWallisProgressStride(int total) {
    return total / 500 > 10 ? total / 500 : 10;
}
constexpr int KruskalWallisProgressSteps(int total) {
    return total / KruskalWallisProgressStride(total) + 2;
}

// The test of the sets in their order.  Starts progress with
// KruskalWallisProgressSteps(N) and steps it to the end; an invalid input
// gives valid = false and no progress.
KruskalWallisResult KruskalWallis(std::span<const KruskalWallisSet> sets, ProgressSink& progress);
KruskalWallisResult KruskalWallis(std::span<const KruskalWallisSet> sets);

// "Kruskal-Wallis Test" (template 438), its layout descriptor
// "DATAFULL_0_KW_TEST;13;0;0;0;BBRSSSSSSB" and help topic.
inline constexpr StringId kKruskalWallisLayout = 50968_sid;
constexpr ResultSpec KruskalWallisTableSpec() {
    return {438, kKruskalWallisLayout, HelpTopic::KruskalWallisTable, OwnerCode::HomogeneityTests};
}

// The table: headings, one row per set from row 8, "Overall", the statistic,
// degrees of freedom and critical values under their levels, the Reject row
// ("Yes" up to the first level whose critical value is above H, "No" there)
// and the observed level; 20 + k rows of 9 columns.
ReportTable BuildKruskalWallisTable(std::span<const KruskalWallisSet> sets, const KruskalWallisResult& result,
                                    const ReportTexts& texts);

} // namespace kv
