#pragma once
// The results of a batch run: every data-analysis element's models ranked,
// the best of them listed with a relative score and an absolute evaluation,
// the best model optionally written in a simulation package's syntax, and one
// line per element for the results file.  Building the results reorders each
// element's models by score for good, through the element actions (selection
// and comparison list follow their models, an open window shows the order);
// the caller marks the project modified.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "batch/BatchAnalysis.h"
#include "core/EngineContext.h"
#include "platform/ReportTable.h"

namespace kv {

class CProjectElement;
class uCModel;
class uCSample;
struct BatchSettings;

// 100 for a single model, else 100 - 100 S / ((u - 1) m), held to 0..100.
double BatchRelativeScore(double score, int modelCount, int measureCount);

// The evaluations of the first `shown` models of a ranked list, in list
// order: a model is never rated better than the one above it (after an
// Indeterminate no Good, after a Bad only Bad).  Values of ModelRating.
std::vector<int> BatchEvaluations(const uCSample& sample, std::span<const std::unique_ptr<uCModel>> models,
                                  int shown);
// "Good", "Indeterminate", "Bad".
const char* BatchEvaluationText(int rating);
// Text colours of the evaluations, 0xRRGGBB: green, blue, red.
unsigned BatchEvaluationColor(int rating);

// The difference between the data mean and the model mean in per cent of the
// data mean, with 2 decimals (BatchFileNumber); "Can't calculate" when the
// model has no mean or no percentage can be formed (a data mean of 0).
inline constexpr const char* kCantCalculate = "Can't calculate";
std::string BatchMeanDifference(const uCModel& model, const uCSample& sample);

// A number as a results-file field, for a spreadsheet: no thousands
// separator, "." for the decimal point whatever the locale, and the given
// number of decimals, or with automatic decimals the fewest digits that read
// back as the value (up to 17 significant digits, at any unit: 0.0010053159497
// and 1005315.949711 alike); a magnitude below 1e-4 (0 aside) or from 1e15 on
// in exponent form ("1.25e-07", or with fixed decimals "1.250000e-07").
// Empty for a value that is not a number.
inline constexpr int kBatchFileAutomaticDecimals = 0;
inline constexpr int kBatchFileParameterDecimals = kBatchFileAutomaticDecimals;
inline constexpr int kBatchFilePercentDecimals = 2;
std::string BatchFileNumber(double value, int decimals);

// An element name as a results-file field: ';' becomes ',' and line breaks a
// blank, so the fields of the line stay where they belong.
std::string BatchFileName(const std::string& name);

// One line of the results file.  status non-empty ("No data set", ...) ends
// the line after the name; otherwise the model fields follow.
struct BatchFileEntry {
    int position = 0; // 1-based, among all elements of the project
    std::string name;
    std::string status;
    std::string family;
    std::vector<double> parameters; // at most four written
    std::string evaluation;
    std::string meanDifference;
};
// The fields joined by ';', ended by CR LF; no field is quoted.  The
// parameters are written by BatchFileNumber with automatic decimals.
std::string BatchResultsLine(const BatchFileEntry& entry);

// The line of a model the run removed, in the same nine fields, after its
// element's line: the element's position and name, the removed model's
// family, four empty parameter fields, "Removed" where an evaluation stands
// and, in the last field, why it went:
// "3;Name;Beta;;;;;Removed;the parameters of a Beta model ...".
// A family the fits left out the same way, "Left out" in that field:
// "3;Name;Inverted Weibull(E);;;;;Left out;The fitted model ...".
inline constexpr const char* kBatchRemovedEvaluation = "Removed";
inline constexpr const char* kBatchLeftOutEvaluation = "Left out";
std::string BatchRemovalLine(const BatchModelRemoval& removal);

// A coloured cell of the results table.
struct BatchCellColor {
    int row = 0, col = 0;
    unsigned rgb = 0;
    bool operator==(const BatchCellColor&) const = default;
};

struct BatchResults {
    ReportTable table; // what the window shows
    std::vector<BatchCellColor> colors;
    std::vector<std::string> lines; // the results file, one entry per data-analysis element
    // The user cancelled the ranking: every model list is as it was before
    // (order, selection, modified mark), the table and lines are not whole.
    bool cancelled = false;
};

// Fixed texts of the table.
inline constexpr const char* kBatchNoDataSetText = "This project element does not contain a data set.";
inline constexpr const char* kBatchNoModelsText = "No models have been fit.";
inline constexpr const char* kBatchNoDataText = "There are no data in this project element.";
inline constexpr const char* kBatchEmpiricalText =
    "We recommend using an empirical distribution to represent this data set.";
inline constexpr int kBatchTableCols = 9;
// Told when the user cancelled the ranking of the results.
inline constexpr const char* kBatchReviewCancelledText =
    "The review of the results was cancelled: every element's models are in their order before, "
    "and no results file was written.";

// text broken at its blanks into lines of at most most characters (a word
// longer than that stands on a line of its own), the blanks at the breaks
// dropped: the removals' reasons, on rows of their own that do not widen
// the table's columns.  One empty line for an empty text.
std::vector<std::string> BatchWrappedLines(const std::string& text, size_t most);
inline constexpr size_t kBatchRunningTextChars = 72;

// The progress task text for element i (0-based).
std::string BatchRankingTaskText(int index);

// Ranks every data-analysis element's models (reordering them), and builds
// the table and the file lines; software is the default package (any number
// outside 0..26 gives the Arena class).  One progress step per element;
// runWork runs each element's ranking (see BatchWorkRunner); Cancel is heard
// between elements and inside a ranking, and a cancelled build puts back the
// order of every list it sorted (see BatchResults::cancelled).  The models the
// run removed are named under their element (matched by position and name),
// rows of their own whose texts run over the rest of the row (BatchRemovalHeading,
// then the reason, BatchWrappedLines),
// and a file line each after the element's (BatchRemovalLine).
BatchResults BuildBatchResults(std::span<const std::unique_ptr<CProjectElement>> elements,
                               const BatchSettings& settings, int software, ProgressSink& progress,
                               const BatchWorkRunner& runWork = {},
                               std::span<const BatchModelRemoval> removed = {});

// Writes the lines to path, replacing the file; the reason when it could not
// be written (nothing is then left half-written under that name), else empty.
std::string WriteBatchResultsFile(const std::string& path, std::span<const std::string> lines);
// The message a failed write gives, with the reason the system gave.
std::string BatchFileOpenFailedText(const std::string& path, const std::string& reason);

} // namespace kv
