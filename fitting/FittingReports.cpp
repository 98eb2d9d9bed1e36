#include "fitting/FittingReports.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/DistributionFunctions.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "platform/NumberText.h"
#include "platform/Sentinels.h"

namespace kv {

double MeanError(double sampleMean, double modelMean) {
    const double diff = sampleMean - modelMean;
    // 64 units of round-off: the sample's mean is a sum of many values, the
    // model's a closed form, and both can be off by a few units in the last
    // place without the model being any different from the sample.
    const double roundOff =
        64.0 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(sampleMean), std::fabs(modelMean));
    return std::fabs(diff) <= roundOff ? 0.0 : diff;
}

std::string MeanErrorText(double sampleMean, double modelMean) {
    const double diff = MeanError(sampleMean, modelMean);
    std::string text;
    FormatRealFull(diff, text, 0, 0);
    const double num = 100.0 * std::fabs(diff), den = std::fabs(sampleMean);
    if (num > 1e-99 && den > 1e-99 && std::log(num) - std::log(den) < 227.95592)
        text += " = " + RealText(num / den, 2) + "%";
    return text;
}

namespace {

struct ModelParameters {
    int count = 0;
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    ParameterDescriptor descriptors[kMaxParameters] = {};
};

ModelParameters ReadParameters(const uCModel& model) {
    ModelParameters p;
    int count = 0;
    model.GetParameters(&count, p.status, p.values, 1);
    int described = 0;
    model.ParameterInfo(&described, p.descriptors);
    p.count = std::clamp(count, 0, kMaxParameters);
    described = std::clamp(described, 0, kMaxParameters);
    // A descriptor the model does not give reads as a real-valued parameter without a name.
    for (int i = described; i < kMaxParameters; ++i)
        p.descriptors[i] = ParameterDescriptor{0, 1, 0};
    // The lognormal's scale is listed as e^mu, the median of X - gamma.
    if (model.GetFamilyCode() == FamilyCode::Lognormal && p.count > 1) p.values[1] = std::exp(p.values[1]);
    return p;
}

// The parameter's name: the layout's text for a known name id, else the list form.
void PutParameterName(ReportTable& table, int row, int col, const ReportTexts& texts, int nameId) {
    const int index = nameId - 10491;
    if (nameId >= kFirstParameterNameId && nameId <= kLastParameterNameId && size_t(index) < texts.size())
        PutReportText(table, row, col, texts, index, 2);
    else
        table.SetText(row, col, ReportBlanks(2) + ParameterShortName(nameId));
}

void PutParameterValue(ReportTable& table, int row, int col, const ModelParameters& p, int i) {
    if (IsIntegerDomain(p.descriptors[i].domain))
        table.SetRounded(row, col, p.values[i]);
    else
        table.SetRealParts(row, col, p.values[i]);
}

int StatusTextIndex(int status) {
    switch (status) {
    case kStatusOPT:
        return 8;
    case kStatusMOM:
        return 7;
    case kStatusQuantile:
        return 6;
    case kStatusML:
        return 5;
    case kStatusDefault:
    case kStatusDefault2:
        return 3;
    case kStatusKnown:
        return 4;
    default:
        return 0; // no status text (an estimate still to be made)
    }
}

std::string ScoreText(double relative) {
    return RealText(relative, 2);
}

// ------------------------------------------------------------ automated-fitting results

constexpr int kInfoCols = 10;
constexpr int kInfoPrepareRows = 500;

// Rows and columns of the table before anything is written.
void PrepareModelInfoTable(ReportTable& table, bool discrete) {
    RestartReportTable(table, kInfoPrepareRows, kInfoCols);
    for (int r = 1; r <= kInfoPrepareRows; ++r)
        table.SetRowHeight(r, 14.0);
    if (discrete) {
        table.SetRowHeight(1, 2.0);
        table.SetRowHeight(4, 4.5);
        table.SetRowHeight(7, 2.0);
    } else {
        for (int r : {1, 4, 7})
            table.SetRowHeight(r, 2.5);
    }
    for (int r = 9; r <= 49; ++r)
        table.SetRowHeight(r, 12.5);
    const double widths[kInfoCols] = {2, 2, 26, 11, 24, 12, 2, 5, 2, 2};
    for (int c = 1; c <= kInfoCols; ++c)
        table.SetColWidth(c, widths[c - 1]);
}

// Column 2 holds the report's sentences; they run over the empty columns to
// their right, which the grid does not do by itself.
void SpanSentence(ReportTable& table, int row, int lastCol = kInfoCols) {
    table.SetSpan(row, 2, 1, lastCol - 1);
}

void PutModelInfoHeadings(ReportTable& table, const ReportTexts& texts) {
    PutReportText(table, 3, 2, texts, 36, 3);
    SpanSentence(table, 3);
    PutReportText(table, 5, 4, texts, 37);
    PutReportText(table, 6, 3, texts, 38, 2);
    PutReportText(table, 6, 4, texts, 39);
    PutReportText(table, 6, 5, texts, 40, 2);
}

// The scores of the models as the report reads them.
struct InfoScores {
    int measures = 1;
    std::vector<double> scores; // per model
    int evaluate = 0;           // the model evaluated
    int ModelCount() const { return int(scores.size()); }
    double Relative(double score) const { return RelativeScore(score, ModelCount(), measures); }
};

InfoScores ScoresOf(const ModelInfoSource& src) {
    InfoScores s;
    const int models = int(src.models.size());
    // Scores the caller did not give count as the worst possible.
    s.measures = std::max(src.measureCount, 1);
    s.scores.assign(size_t(models), double(s.measures) * double(std::max(models - 1, 1)));
    std::copy_n(src.scores.begin(), std::min(src.scores.size(), s.scores.size()), s.scores.begin());
    s.evaluate = (src.evaluateIndex >= 0 && src.evaluateIndex < models) ? src.evaluateIndex : 0;
    return s;
}

// The shown models from row 8 with their relative scores: a line above each
// block, the name and score on its first row, a row per parameter, and the
// vertical rules of the list.  Returns the row after the list.
int PutShownModels(ReportTable& table, const ReportTexts& texts, const ModelInfoSource& src,
                   const InfoScores& s) {
    int row = 8;
    for (int index : ShownModels(s.scores, s.ModelCount(), s.evaluate)) {
        const uCModel& model = *src.models[size_t(index)];
        const ModelParameters p = ReadParameters(model);
        const int rows = std::max(p.count, 1);
        for (int c = 3; c <= 8; ++c)
            table.AddBorder(row, c, kBorderTop);
        table.SetText(row, 3, ReportBlanks(2) + model.DisplayName());
        table.SetReal(row, 4, s.Relative(s.scores[size_t(index)]), 2, 6);
        table.PadCell(row, 4, 2, 3);
        for (int i = 0; i < rows; ++i) {
            const int r = row + i;
            if (i < p.count) {
                PutParameterName(table, r, 5, texts, p.descriptors[i].nameId);
                PutParameterValue(table, r, 6, p, i);
            }
            table.SetRowHeight(r, 14.0);
            for (int c : {3, 4, 5, 9})
                table.AddBorder(r, c, kBorderLeft);
        }
        row += rows;
    }
    return row;
}

// The line that closes the list at row R, then the range of the scores.
// Returns the last row used.
int PutScoreRange(ReportTable& table, const ReportTexts& texts, const InfoScores& s, int R) {
    for (int c = 3; c <= 8; ++c)
        table.AddBorder(R, c, kBorderTop);
    table.SetRowHeight(R, 5.5);
    double lowest = 100.0, highest = 0.0;
    for (double score : s.scores) {
        const double rel = s.Relative(score);
        lowest = std::min(lowest, rel);
        highest = std::max(highest, rel);
    }
    table.SetText(R + 1, 2,
                  ReportBlanks(3) + IntText(s.ModelCount()) + " " + ReportText(texts, 41) + " " +
                      ScoreText(lowest) + " " + ReportText(texts, 42) + " " + ScoreText(highest));
    SpanSentence(table, R + 1);
    table.SetRowHeight(R + 2, 5.5);
    return R + 2;
}

// The absolute evaluation of model below row S, between two double rules.
// Returns its first row.
int PutEvaluation(ReportTable& table, const ReportTexts& texts, const uCModel& model, const uCSample& sample,
                  int S, bool discrete) {
    for (int r : {S + 1, S + 9}) {
        table.SetRowHeight(r, 2.0);
        for (int c = 1; c <= kInfoCols; ++c)
            table.AddBorder(r, c, kBorderTop | kBorderBottom);
    }
    if (discrete) {
        for (int r : {S + 2, S + 10, S + 15})
            table.SetRowHeight(r, 5.5);
        table.SetRowHeight(S + 8, 5.0);
        table.SetRowHeight(S + 16, 2.0);
    } else {
        for (int r : {S + 2, S + 4, S + 8, S + 10, S + 12, S + 15, S + 18})
            table.SetRowHeight(r, 5.5);
        table.SetRowHeight(S + 19, 2.0);
    }
    const int T = S + 3;
    const std::string name = model.DisplayName();
    std::string evaluation, suggestion;
    EvaluateModel(model, sample, evaluation, suggestion);
    table.SetPreferenceText(T, 2, 43, ReportBlanks(3) + ReportText(texts, 43) + " " + name);
    table.SetText(T + 2, 2, ReportBlanks(3) + evaluation);
    table.SetText(T + 3, 2, ReportBlanks(3) + suggestion);
    table.SetText(T + 4, 2, ReportBlanks(3) + "                  See Help for more information.");
    table.SetText(T + 8, 2, ReportBlanks(3) + "Additional Information about Model " + name);
    for (int r : {T, T + 2, T + 3, T + 4, T + 8})
        SpanSentence(table, r);
    return T;
}

// The Anderson-Darling test of model at level 0.1 on rows row and row + 1.
void PutAndersonDarlingTest(ReportTable& table, const ReportTexts& texts, const uCModel& model,
                            const uCSample& sample, int row) {
    CriticalValueTable cv;
    const int status = model.AndersonDarlingCriticalValues(sample.m_nCount, &cv);
    int result = 47;
    // Without its statistic the model cannot be judged either.
    if (status != kCriticalNone && cv.rowCount >= 1 && model.HasADStatistic()) {
        const int slot = cv.levelSet == 1 ? 1 : cv.levelSet == 3 ? 3 : 2;
        result = model.GetADStatistic() <= cv.rows[0].values[slot] ? 48 : 49;
    }
    PutReportText(table, row, 2, texts, 45, 3);
    table.SetPreferenceText(row + 1, 2, 46,
                            ReportBlanks(3) + SubstitutePlaceholders(ReportText(texts, 46), {RealText(0.1)}));
    PutReportText(table, row + 1, 5, texts, result);
    SpanSentence(table, row);
    SpanSentence(table, row + 1, 4);
}

// The error in the model's mean on rows row and row + 1.
void PutMeanError(ReportTable& table, const ReportTexts& texts, const uCModel& model, const uCSample& sample,
                  int row, bool discrete) {
    PutReportText(table, row, 2, texts, 50, 3);
    PutReportText(table, row + 1, 2, texts, 51, 3);
    SpanSentence(table, row);
    SpanSentence(table, row + 1, 4);
    int flags[4] = {kMomentNone, kMomentNone, kMomentNone, kMomentNone};
    double moments[4] = {};
    model.Moments(flags, moments);
    // Only a given mean can be compared; one that exists but cannot be
    // computed is as unusable as one that does not exist.
    if (flags[0] != kMomentGiven || !std::isfinite(moments[0])) {
        PutReportText(table, row + 1, 5, texts, 52, discrete ? 2 : 0);
    } else {
        table.SetReal(row + 1, 5, MeanError(sample.m_mean, moments[0]));
        table.EditCell(row + 1, 5).text = MeanErrorText(sample.m_mean, moments[0]);
        if (discrete) table.PadCell(row + 1, 5, 2, 0);
    }
}

// The characters a left-out family's row holds, its indent included: the
// sentence spans columns 2 to 10 (86 widths of a digit), less room for
// capitals and the cell's margins.
constexpr std::size_t kLeftOutRowChars = 80;

// text broken at blanks into lines of at most first characters, the later
// ones of at most later (a word longer than that stands alone on its line).
std::vector<std::string> BreakAtBlanks(const std::string& text, std::size_t first, std::size_t later) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        const std::size_t width = lines.empty() ? first : later;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// The families the run left out, each with its cause, from row R: a heading
// and a sentence a family, broken over rows of the table's width (the later
// rows indented), each row as high as a line of text.  Returns the last row
// written.
int PutLeftOutFamilies(ReportTable& table, const LeftOutFamilies& leftOut, int R) {
    const auto put = [&](int row, const std::string& text) {
        table.SetRowHeight(row, 14.0);
        table.SetText(row, 2, text);
        SpanSentence(table, row);
    };
    put(R, LoadString(kLeftOutHeading));
    int row = R;
    for (const LeftOutFamily& f : leftOut) {
        const std::vector<std::string> lines =
            BreakAtBlanks(LeftOutLine(f), kLeftOutRowChars - 3, kLeftOutRowChars - 6);
        for (std::size_t i = 0; i < lines.size(); ++i)
            put(++row, ReportBlanks(i == 0 ? 3 : 6) + lines[i]);
    }
    return row;
}

ReportShowHints FillModelInfo(ReportTable& table, const ReportTexts& texts, const ModelInfoSource& src,
                              bool discrete) {
    PrepareModelInfoTable(table, discrete);
    PutModelInfoHeadings(table, texts);

    ReportShowHints hints;
    const auto finish = [&](int lastRow) {
        table.SetRows(lastRow + 2);
        // The discrete layout fits its window until families left out follow it.
        hints.verticalScrollBar = (!discrete || !src.leftOut.empty()) && lastRow + 2 > 30;
        return hints;
    };
    if (src.sample == nullptr || src.models.empty()) return finish(6);
    for (const auto& m : src.models)
        if (!m) return finish(6);

    const InfoScores scores = ScoresOf(src);
    const int listEnd = PutShownModels(table, texts, src, scores);
    const int S = PutScoreRange(table, texts, scores, listEnd);
    const uCModel& model = *src.models[size_t(scores.evaluate)];
    const uCSample& sample = *src.sample;
    const int T = PutEvaluation(table, texts, model, sample, S, discrete);
    int meanRow = T + 10;
    // The test is shown for continuous data in Advanced mode.
    if (!discrete && src.advancedMode) {
        PutAndersonDarlingTest(table, texts, model, sample, T + 10);
        meanRow = T + 13;
    }
    PutMeanError(table, texts, model, sample, meanRow, discrete);
    // A fit that a listed model stands for is not told as left out.
    LeftOutFamilies leftOut = src.leftOut;
    DropLeftOutFits(leftOut, src.models);
    if (leftOut.empty()) return finish(meanRow + 1);
    return finish(PutLeftOutFamilies(table, leftOut, meanRow + 3));
}

ReportShowHints FillModelTable(ReportTable& table, const ReportTexts& texts,
                               std::span<const uCModel* const> models) {
    RestartReportTable(table, 1, 6);
    PutReportText(table, 1, 1, texts, 1, 2);
    PutReportText(table, 1, 2, texts, 2, 2);

    // In increasing model number (equal numbers in list order).
    std::vector<const uCModel*> order;
    for (const uCModel* m : models)
        if (m) order.push_back(m);
    std::stable_sort(order.begin(), order.end(),
                     [](const uCModel* a, const uCModel* b) { return a->GetNumber() < b->GetNumber(); });

    int row = 2;
    for (const uCModel* model : order) {
        const ModelParameters p = ReadParameters(*model);
        const int rows = std::max(p.count, 1);
        table.SetRows(row + rows - 1);
        table.SetText(row, 1, ReportBlanks(2) + model->DisplayName());
        for (int i = 0; i < p.count; ++i) {
            const int r = row + i;
            PutParameterName(table, r, 2, texts, p.descriptors[i].nameId);
            if (const int status = StatusTextIndex(p.status[i])) PutReportText(table, r, 3, texts, status);
            PutParameterValue(table, r, 4, p, i);
            table.SetRowHeight(r, 14.0);
        }
        for (int c = 1; c <= 6; ++c)
            table.AddBorder(row + rows - 1, c, kBorderBottom);
        row += rows;
    }
    const double widths[6] = {20, 15, 14, 13, 2, 4};
    for (int c = 1; c <= 6; ++c)
        table.SetColWidth(c, widths[c - 1]);
    return ReportShowHints{};
}

} // namespace

ReportTable BuildModelTable(std::span<const std::unique_ptr<uCModel>> models, const ReportTexts& texts) {
    std::vector<const uCModel*> list;
    for (const auto& m : models)
        list.push_back(m.get());
    return BuildModelTable(list, texts);
}

ReportTable BuildModelTable(std::span<const uCModel* const> models, const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) { return FillModelTable(t, texts, models); });
}

double RelativeScore(double score, int modelCount, int measureCount) {
    if (modelCount <= 1) return 100.0;
    const double r = 100.0 * (1.0 - score / (double(measureCount) * double(modelCount - 1)));
    return std::isnan(r) ? 0.0 : std::clamp(r, 0.0, 100.0);
}

std::vector<int> ShownModels(std::span<const double> scores, int modelCount, int evaluateIndex) {
    const int n = std::clamp(modelCount, 0, int(scores.size()));
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return scores[size_t(a)] < scores[size_t(b)]; });
    if (order.size() > 3) order.resize(3);
    if (evaluateIndex >= 0 && evaluateIndex < n && !order.empty() &&
        std::find(order.begin(), order.end(), evaluateIndex) == order.end())
        order.back() = evaluateIndex;
    return order;
}

ReportTable BuildModelInfoTable(const ModelInfoSource& source, const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) { return FillModelInfo(t, texts, source, false); });
}

ReportTable BuildModelInfoTableDiscrete(const ModelInfoSource& source, const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) { return FillModelInfo(t, texts, source, true); });
}

std::string NoModelAddedText(const LeftOutFamilies& leftOut) {
    std::string text = LoadString(kNoModelAddedMessage);
    if (leftOut.empty()) return text;
    text += "\n\n" + LoadString(kLeftOutHeading);
    for (const LeftOutFamily& f : leftOut)
        text += "\n" + LeftOutLine(f);
    return text;
}

ReportTable BuildFittingResultsTable(const ModelInfoSource& source, const ReportTexts& texts) {
    const bool continuous = source.sample != nullptr && source.sample->m_bContinuous != 0;
    return continuous ? BuildModelInfoTable(source, texts) : BuildModelInfoTableDiscrete(source, texts);
}

} // namespace kv
