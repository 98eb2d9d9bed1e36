#pragma once
// The reports of the fitted models as report tables: the list of fitted
// models with their parameters, and the automated-fitting results (relative
// evaluation of the best models, then the absolute evaluation of one), in one
// layout for continuous and one for discrete data.  The builders keep no
// state and read what they need as arguments: the data set, the models of
// the data-analysis element with their ranking scores, and the
// Standard/Advanced mode.  Every number goes through the number-text routines
// (platform/NumberText.h); the fixed texts are the layout's preference texts
// (output/ReportTexts.h).

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "output/ReportTexts.h"
#include "platform/ResultSpec.h"

namespace kv {

class uCModel;
class uCSample;

// Layout descriptor of every fitting results table.
inline constexpr StringId kModelListLayout = 50500_sid; // "DATAFULL_1_RT_LIST;..."

// Templates of the results windows: "Automated-Fitting Results" (continuous,
// and the one of the fits of all discrete models).
inline constexpr int kAutoFitResultsTemplate = 325;
inline constexpr int kDiscreteResultsTemplate = 470;

// The "Fitted Models" window (template 326, help topic 3108).
constexpr ResultSpec FittedModelsSpec(int ownerCode) {
    return {326, kModelListLayout, 3108, ownerCode};
}

// The table of fitted models: for each model in increasing model number one
// row per parameter with its name, how it was obtained and its value.
ReportTable BuildModelTable(std::span<const std::unique_ptr<uCModel>> models, const ReportTexts& texts);
// The same for models chosen from a list (null entries are left out).
ReportTable BuildModelTable(std::span<const uCModel* const> models, const ReportTexts& texts);

// What the automated-fitting results read of a data-analysis element.
struct ModelInfoSource {
    const uCSample* sample = nullptr;
    std::span<const std::unique_ptr<uCModel>> models; // the element's list
    std::span<const double> scores;                   // one per model, in list order
    int measureCount = 0;                             // of the ranking: 4 continuous, 3 discrete
    int evaluateIndex = 0;                            // 0-based model to evaluate
    bool advancedMode = false;
    LeftOutFamilies leftOut; // the run's families not added, told below the evaluation
};

// Relative score of a model with score s among n models ranked on m
// measures: 100 for a single model, else 100 (1 - s / (m (n - 1))) held to
// [0, 100].
double RelativeScore(double score, int modelCount, int measureCount);

// The at most three models with the smallest scores, ascending (equal scores
// in list order); the model to evaluate takes the last place when it is not
// among them.  0-based list positions.
std::vector<int> ShownModels(std::span<const double> scores, int modelCount, int evaluateIndex);

// The automated-fitting results for continuous data (with the Anderson-Darling
// section in Advanced mode) and for discrete data.  Nothing but the headings
// is written when the source has no data set or no model.
// The model information's "error in the model mean": the sample's mean less
// the model's, 0 when the two differ by no more than their round-off; and
// its text, with the percentage of the sample's mean carrying the sign.
double MeanError(double sampleMean, double modelMean);
std::string MeanErrorText(double sampleMean, double modelMean);

ReportTable BuildModelInfoTable(const ModelInfoSource& source, const ReportTexts& texts);
ReportTable BuildModelInfoTableDiscrete(const ModelInfoSource& source, const ReportTexts& texts);
// The continuous layout for a continuous data set, else the discrete one.
ReportTable BuildFittingResultsTable(const ModelInfoSource& source, const ReportTexts& texts);

// "No additional models were fit to the sample." and, when the run left
// families out, "Families left out of this fit:" with a line a family
// ("Geometric: " and its cause).
std::string NoModelAddedText(const LeftOutFamilies& leftOut);

} // namespace kv
