#pragma once
// The standard reports of a data set and its models, written into a report
// table so that every dialog that shows one shows it identically: the data
// summary, the list of fitted models with their parameters, and the
// automated-fitting results (relative evaluation of the best models, then the
// absolute evaluation of one), in one layout for continuous and one for
// discrete data.
//
// The fixed texts are the preference texts of the table window's layout
// ("texts": [0] the key prefix, [k] text k, as the table window loads them;
// DefaultReportTexts gives the string-table defaults).  A text index the
// vector does not hold reads as "".  The routines keep no state and read
// what they need as arguments: the data set, the models of the data-analysis
// element with their ranking scores, and the Standard/Advanced mode.  Every
// number goes through the number-text routines (platform/NumberText.h).

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ReportTable.h"
#include "platform/StringTable.h"

namespace kv {

class uCModel;
class uCSample;

// Layout descriptors of the report windows.
inline constexpr StringId kDataSummaryLayout = 50069_sid; // "DATAFULL_0_RT_SUMMARY;..."
inline constexpr StringId kModelListLayout = 50500_sid;   // "DATAFULL_1_RT_LIST;..."

using ReportTexts = std::vector<std::string>;

// [0] the layout's key prefix, [1..nS] the string-table defaults of its
// texts; only the prefix-less {""} for a descriptor that cannot be read.
ReportTexts DefaultReportTexts(StringId layout);

// What the window does with a filled report besides showing its cells: the
// layout hint of the table window and whether the grid always shows a
// vertical scroll bar (otherwise scroll bars only when needed).
struct ReportWindowHints {
    int layoutHint[3] = {0, 0, 0};
    bool verticalScrollBar = false;
};

// ---------------------------------------------------------------- data summary

// The percentile of the empirical distribution function that is piecewise
// linear through (X[i], i/(n-1)) at the last member i of each group of equal
// sorted values; p in [0, 1] (clamped).  Exact up to the one interpolation
// (a few ulps).  An empty data set gives 0; a single value gives that value.
double SamplePercentile(const uCSample& sample, double p);

// Half-length of the t confidence interval for the mean at `level` per cent:
// t * sqrt(variance / n) with t the quantile 1 - (1 - level/100)/2 of
// Student's t with n - 1 degrees of freedom: StudentTQuantile, polished by
// Newton steps on the t distribution function to about 1e-13 relative.
// 1.1e99 ("infinity") when n < 2 or the level is not strictly between 0 and
// 100.
double MeanHalfLength(const uCSample& sample, double level);

// The data summary: standard (extended 0: 12 rows) or extended (20 rows for
// continuous data with six percentiles, 14 for discrete data), with the mean's
// confidence-interval half-length at `level` per cent in the extended form.
ReportWindowHints FillDataSummaryTable(ReportTable& table, const ReportTexts& texts, const uCSample& sample,
                                       int extended, double level);

// ---------------------------------------------------------------- models

// The table of fitted models: for each model in increasing model number one
// row per parameter with its name, how it was obtained and its value.
ReportWindowHints FillModelTable(ReportTable& table, const ReportTexts& texts,
                                 std::span<const std::unique_ptr<uCModel>> models);
// The same for models chosen from a list (null entries are left out).
ReportWindowHints FillModelTable(ReportTable& table, const ReportTexts& texts,
                                 std::span<const uCModel* const> models);

// What the automated-fitting results read of a data-analysis element.
struct ModelInfoSource {
    const uCSample* sample = nullptr;
    std::span<const std::unique_ptr<uCModel>> models; // the element's list
    std::span<const double> scores;                   // one per model, in list order
    int measureCount = 0;                             // of the ranking: 4 continuous, 3 discrete
    int evaluateIndex = 0;                            // 0-based model to evaluate
    bool advancedMode = false;
};

// Relative score of a model with score s among n models ranked on m
// measures: 100 for a single model, else 100 (1 - s / (m (n - 1))) held to
// [0, 100].
double RelativeScore(double score, int modelCount, int measureCount);

// The at most three models with the smallest scores, ascending (equal scores
// in list order); the model to evaluate takes the last place when it is not
// among them.  0-based list positions.
std::vector<int> ShownModels(std::span<const double> scores, int modelCount, int evaluateIndex);

// The mean error: sample mean - model mean, 0 when the two means agree to
// within the round-off of the larger one (a few units in the last place, as
// two ways of summing the same values leave them apart).
double MeanError(double sampleMean, double modelMean);
// Its text: the difference with automatic decimals, then " = p%" with p the
// difference relative to the sample mean in percent, signed as the
// difference; no percentage for a zero difference or a sample mean of 0 (or
// a ratio past 1e99).
std::string MeanErrorText(double sampleMean, double modelMean);

// The automated-fitting results for continuous data (with the Anderson-Darling
// section in Advanced mode) and for discrete data.  Nothing but the headings
// is written when the source has no data set or no model.
ReportWindowHints FillModelInfoTable(ReportTable& table, const ReportTexts& texts,
                                     const ModelInfoSource& source);
ReportWindowHints FillModelInfoTableDiscrete(ReportTable& table, const ReportTexts& texts,
                                             const ModelInfoSource& source);

} // namespace kv
