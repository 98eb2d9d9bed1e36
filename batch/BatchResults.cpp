#include "batch/BatchResults.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "batch/BatchSettings.h"
#include "core/Model.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "platform/Archive.h"
#include "platform/NumberText.h"
#include "simrep/RepSinks.h"
#include "simrep/Representations.h"

namespace kv {

double BatchRelativeScore(double score, int modelCount, int measureCount) {
    if (modelCount <= 1 || measureCount <= 0) return 100.0;
    const double s = 100.0 - 100.0 * score / (double(modelCount - 1) * double(measureCount));
    return std::clamp(s, 0.0, 100.0);
}

std::vector<int> BatchEvaluations(const uCSample& sample, std::span<const std::unique_ptr<uCModel>> models,
                                  int shown) {
    const size_t n = std::min(models.size(), size_t(std::max(shown, 0)));
    std::vector<int> out;
    out.reserve(n);
    int cap = ModelRating::Good;
    for (size_t i = 0; i < n; ++i) {
        int raw = RateModel(*models[i], sample);
        if (raw == ModelRating::Unranked) raw = ModelRating::Indeterminate;
        int rating = ModelRating::Bad;
        if (raw == ModelRating::Good && cap == ModelRating::Good)
            rating = ModelRating::Good;
        else if (raw == ModelRating::Bad)
            rating = ModelRating::Bad;
        else if (cap <= ModelRating::Indeterminate)
            rating = ModelRating::Indeterminate;
        cap = rating;
        out.push_back(rating);
    }
    return out;
}

const char* BatchEvaluationText(int rating) {
    switch (rating) {
    case ModelRating::Good:
        return "Good";
    case ModelRating::Bad:
        return "Bad";
    default:
        return "Indeterminate";
    }
}

unsigned BatchEvaluationColor(int rating) {
    switch (rating) {
    case ModelRating::Good:
        return 0x00FF00u;
    case ModelRating::Bad:
        return 0xFF0000u;
    default:
        return 0x0000FFu;
    }
}

std::string BatchMeanDifference(const uCModel& model, const uCSample& sample) {
    int flags[4] = {kMomentNone, kMomentNone, kMomentNone, kMomentNone};
    double moments[4] = {};
    model.Moments(flags, moments);
    if (flags[0] != kMomentGiven || !std::isfinite(moments[0])) return kCantCalculate;
    const double num = 100.0 * std::fabs(sample.m_mean - moments[0]);
    const double den = std::fabs(sample.m_mean);
    // A percentage only where one can be formed; a raw difference in the
    // same field would read as a percentage.
    if (num > 1e-99 && den > 1e-99 && std::log(num) - std::log(den) < 227.95592)
        return BatchFileNumber(num / den, kBatchFilePercentDecimals);
    if (num == 0.0 && den > 1e-99) return BatchFileNumber(0.0, kBatchFilePercentDecimals);
    return kCantCalculate;
}

std::string BatchFileNumber(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    if (value == 0.0) value = 0.0; // no "-0"
    const double a = std::fabs(value);
    const std::chars_format form =
        a != 0.0 && (a < 1e-4 || a >= 1e15) ? std::chars_format::scientific : std::chars_format::fixed;
    char buffer[400];
    // Automatic decimals: the shortest text that reads back as the value.
    const auto [end, ec] =
        decimals == kBatchFileAutomaticDecimals
            ? std::to_chars(buffer, buffer + sizeof buffer, value, form)
            : std::to_chars(buffer, buffer + sizeof buffer, value, form, std::clamp(decimals, 1, 17));
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string BatchFileName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        if (c == ';')
            c = ',';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

std::string BatchResultsLine(const BatchFileEntry& e) {
    std::string number;
    FormatIntegerWidth(e.position, number, 0);
    std::string line = number + ";" + BatchFileName(e.name) + ";";
    if (!e.status.empty()) {
        line += e.status;
    } else {
        line += e.family;
        for (size_t i = 0; i < 4; ++i) {
            line += ";";
            if (i < e.parameters.size())
                line += BatchFileNumber(e.parameters[i], kBatchFileParameterDecimals);
        }
        line += ";" + e.evaluation + ";" + e.meanDifference;
    }
    return line + "\r\n";
}

std::string BatchRemovalLine(const BatchModelRemoval& removal) {
    BatchFileEntry entry;
    entry.position = removal.position;
    entry.name = removal.element;
    // The family, as field 3 of an element's line names it ("3 - Beta": "Beta").
    const size_t dash = removal.model.find(" - ");
    entry.family = BatchFileName(dash == std::string::npos ? removal.model : removal.model.substr(dash + 3));
    entry.evaluation = removal.leftOut ? kBatchLeftOutEvaluation : kBatchRemovedEvaluation;
    entry.meanDifference = BatchFileName(removal.reason);
    return BatchResultsLine(entry);
}

std::vector<std::string> BatchWrappedLines(const std::string& text, size_t most) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // Two blanks between sentences stay where the line goes on.
        const std::string gap = line.empty() ? std::string() : text.substr(at, start - at);
        if (!line.empty() && line.size() + gap.size() + word.size() > most) {
            lines.push_back(std::move(line));
            line.clear();
        }
        line += (line.empty() ? std::string() : gap) + word;
        at = end;
    }
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string BatchRankingTaskText(int index) {
    std::string number;
    FormatIntegerWidth(index + 1, number, 0);
    return "Ranking models for data set " + number;
}

namespace {

// The parameters the file reports for the best model: its own natural ones,
// or those a package class offers for the results file.
std::vector<double> FileParameters(const uCModel& model, int software) {
    int count = 0;
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    model.GetParameters(&count, status, values, 1);
    std::vector<double> out(values, values + std::clamp(count, 0, 4));
    std::unique_ptr<uCSimulation> rep = CreateRepresentation(software);
    if (rep->Represent(ModelView(model)) == RepResult::Built && rep->m_displayName == "WAM" &&
        rep->m_nOutputParams > 0)
        out.assign(rep->m_outputParams, rep->m_outputParams + std::min(rep->m_nOutputParams, 4));
    return out;
}

class ResultsBuilder {
public:
    ResultsBuilder(const BatchSettings& s, int software, ProgressSink& progress,
                   const BatchWorkRunner& runWork, std::span<const BatchModelRemoval> removed)
        : m_settings(s), m_software(software), m_progress(progress), m_runWork(runWork), m_removed(removed) {
        m_out.table.Resize(1, kBatchTableCols);
    }

    bool Cancelled() const { return m_cancelled; }

    // Puts every list the build sorted back in its order before, with its
    // modified mark (the selection and comparisons follow their models).
    void PutBackOrders() {
        for (auto s = m_sorted.rbegin(); s != m_sorted.rend(); ++s) {
            CDataFullElement& e = *s->element;
            std::vector<int> order;
            for (const uCModel* m : s->before)
                for (size_t k = 0; k < e.m_children.size(); ++k)
                    if (e.m_children[k].get() == m) order.push_back(static_cast<int>(k));
            (void)ReorderModels(e, order); // the same models, a permutation of the list
            e.m_bModified = s->modified;
        }
        m_sorted.clear();
    }

    // Returns the last row written for the element.
    int Element(CDataFullElement& e, int position, int r) {
        ReportTable& t = m_out.table;
        t.SetText(r, 1, "Data set:");
        t.SetText(r, 3, e.m_strName);
        BatchFileEntry entry;
        entry.position = position;
        entry.name = e.m_strName;
        int last = r + 1;
        if (!e.m_pSample) {
            t.SetText(r + 1, 3, kBatchNoDataSetText);
            entry.status = "No data set";
        } else if (e.m_children.empty()) {
            t.SetText(r + 1, 3, kBatchNoModelsText);
            entry.status = "No models fit";
        } else if (!e.m_pSample->HasObservations()) {
            RunningText(r + 1, kBatchNoDataText);
            entry.status = "No data in element";
        } else {
            last = Ranking(e, r, entry);
            if (m_cancelled) return last;
        }
        // The element's name and the sentences in place of a ranking run
        // over the row, as wide as they are, beside no model.
        for (int k = r; k <= r + 1; ++k)
            RunOver(k, 3);
        if (m_settings.m_bBatchWriteFile) m_out.lines.push_back(BatchResultsLine(entry));
        for (const BatchModelRemoval& gone : m_removed) {
            // The element the removal names, still at its place.
            if (gone.position != position || gone.element != e.m_strName) continue;
            // Two lines, the model and why, so that each reads whole in the
            // window's width and on a page.
            RunningText(++last, BatchRemovalHeading(gone));
            for (const std::string& line : BatchWrappedLines(gone.reason, kBatchRunningTextChars))
                RunningText(++last, "  " + line);
            if (m_settings.m_bBatchWriteFile) m_out.lines.push_back(BatchRemovalLine(gone));
        }
        return last;
    }

    BatchResults& Peek() { return m_out; }
    BatchResults Take() { return std::move(m_out); }

private:
    // A line of text under "Data set:" that runs over the rest of the row.
    void RunningText(int row, const std::string& text) {
        m_out.table.SetText(row, 2, text);
        m_out.table.SetSpan(row, 2, 1, kBatchTableCols - 1);
    }

    // The text of column col of row runs over the rest of the row where the
    // cells right of it are empty.
    void RunOver(int row, int col) {
        ReportTable& t = m_out.table;
        if (row > t.Rows() || t.Text(row, col).empty() || t.Cell(row, col).colSpan > 1) return;
        for (int c = col + 1; c <= std::min(t.Cols(), kBatchTableCols); ++c)
            if (!t.Text(row, c).empty()) return;
        t.SetSpan(row, col, 1, kBatchTableCols - col + 1);
    }

    int Ranking(CDataFullElement& e, int r, BatchFileEntry& entry) {
        ReportTable& t = m_out.table;
        const uCSample& d = *e.m_pSample;
        std::vector<double> ranked;
        int m = 0;
        // The ranking only reads the element (and fills the models' caches).
        bool whole = true;
        const auto rank = [&](ProgressSink& run) {
            CancelOnly cancel(run);
            whole = RankModels(cancel, d, e.m_children, ranked, &m);
        };
        if (m_runWork)
            m_runWork(rank);
        else
            rank(m_progress);
        if (!whole) {
            m_cancelled = true;
            return r + 1;
        }
        const int u = static_cast<int>(e.m_children.size());
        std::vector<double> scores = ranked;
        if (ranked.size() >= size_t(u)) {
            // The re-sort by score is permanent, an element action: the
            // selection and comparisons follow their models, and a window
            // open on the element shows the new order.
            std::vector<int> order;
            OrderModelsByScore(std::span<const double>(ranked).first(size_t(u)), m,
                               std::vector<int>(size_t(u), 1), order);
            for (size_t q = 0; q < size_t(u); ++q)
                scores[q] = ranked[size_t(order[q])];
            Sorted before{&e, {}, e.m_bModified};
            for (const auto& model : e.m_children)
                before.before.push_back(model.get());
            m_sorted.push_back(std::move(before));
            (void)ReorderModels(e, order); // a permutation of the list
        }

        // Heading.
        for (int c = 3; c <= 5; ++c) {
            t.AddBorder(r + 1, c, kBorderBottom);
            t.AddBorder(r + 2, c, kBorderLeft | kBorderRight | kBorderTop);
            t.SetAlign(r + 2, c, ReportAlign::Center);
            t.AddBorder(r + 3, c, kBorderLeft | kBorderRight);
            t.AddBorder(r + 4, c, kBorderAll);
        }
        t.SetText(r + 2, 4, "Relative");
        t.SetText(r + 2, 5, "Absolute");
        t.SetText(r + 3, 3, "  Model");
        t.SetText(r + 3, 4, "Score");
        t.SetText(r + 3, 5, "Evaluation");
        t.SetAlign(r + 3, 4, ReportAlign::Center);
        t.SetAlign(r + 3, 5, ReportAlign::Center);
        t.SetRowHeight(r + 4, 2);

        // Model rows.
        const std::vector<int> ratings = BatchEvaluations(d, e.m_children, m_settings.m_nBatchModelsShown);
        bool someUsable = false;
        int row = r + 4;
        for (size_t i = 0; i < ratings.size(); ++i) {
            row = r + 5 + static_cast<int>(i);
            for (int c = 3; c <= 5; ++c)
                t.AddBorder(row, c, kBorderAll);
            t.SetPaddedText(row, 3, e.m_children[i]->DisplayName(), 2, 0);
            t.SetAlign(row, 3, ReportAlign::Left);
            t.SetReal(row, 4, BatchRelativeScore(scores[i], u, m), 2, 6);
            t.PadCell(row, 4, 0, 1);
            t.SetAlign(row, 4, ReportAlign::Center);
            t.SetPaddedText(row, 5, BatchEvaluationText(ratings[i]), 2, 0);
            t.SetAlign(row, 5, ReportAlign::Center);
            m_out.colors.push_back({row, 5, BatchEvaluationColor(ratings[i])});
            if (ratings[i] != ModelRating::Bad) someUsable = true;
        }
        int last = row;

        // The file reports the best model.
        const uCModel& best = *e.m_children.front();
        if (m_settings.m_bBatchWriteFile) {
            const std::string name = best.DisplayName();
            entry.family = name.size() > 4 ? name.substr(4) : std::string();
            entry.parameters = FileParameters(best, m_software);
            entry.evaluation = BatchEvaluationText(ratings.front());
            entry.meanDifference = BatchMeanDifference(best, d);
        }

        if (m_settings.m_bBatchShowRepresentation) {
            ReportGridSink grid(t, row);
            const int code = AppendBatchRepresentation(m_software, ModelView(best), grid);
            last = std::max(grid.ActiveRow(), code == RepResult::Built ? grid.ActiveRow() : row + 2);
            if (!someUsable) {
                t.SetText(grid.ActiveRow() + 1, 3, kBatchEmpiricalText);
                last = std::max(last, grid.ActiveRow() + 1);
            }
            // The lines under the model rows run over the empty cells right
            // of them, so that the model column stays as wide as the model
            // names need and the scores beside them stay in view.
            for (int k = row + 1; k <= last; ++k)
                RunOver(k, 3);
        }
        return last;
    }

    // A list the build sorted, as it was before.
    struct Sorted {
        CDataFullElement* element;
        std::vector<const uCModel*> before;
        int modified;
    };

    const BatchSettings& m_settings;
    int m_software;
    ProgressSink& m_progress;
    const BatchWorkRunner& m_runWork;
    std::span<const BatchModelRemoval> m_removed;
    BatchResults m_out;
    std::vector<Sorted> m_sorted;
    bool m_cancelled = false;
};

} // namespace

BatchResults BuildBatchResults(std::span<const std::unique_ptr<CProjectElement>> elements,
                               const BatchSettings& settings, int software, ProgressSink& progress,
                               const BatchWorkRunner& runWork, std::span<const BatchModelRemoval> removed) {
    ResultsBuilder builder(settings, software, progress, runWork, removed);
    progress.Start(static_cast<int>(elements.size()));
    int row = 2;
    int ruleRow = 1;
    const auto cancelled = [&] {
        builder.PutBackOrders();
        BatchResults out = builder.Take();
        out.cancelled = true;
        return out;
    };
    for (size_t i = 0; i < elements.size(); ++i) {
        if (progress.Cancelled()) return cancelled();
        progress.SetTask(BatchRankingTaskText(static_cast<int>(i)));
        CProjectElement* e = elements[i].get();
        if (e && e->m_nType == ElementType::DataAnalysis) {
            const int last =
                builder.Element(static_cast<CDataFullElement&>(*e), static_cast<int>(i) + 1, row);
            if (builder.Cancelled()) return cancelled();
            ruleRow = last + 1;
            BatchResults& out = builder.Peek();
            out.table.SetBlockBorder({ruleRow, 1, ruleRow, kBatchTableCols}, kBorderBottom);
            row = ruleRow + 2;
        }
        progress.Step();
    }
    BatchResults out = builder.Take();
    // The table ends at the last rule.
    out.table.SetRows(ruleRow);
    return out;
}

std::string WriteBatchResultsFile(const std::string& path, std::span<const std::string> lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l;
    return WriteFileAtomically(path, text.data(), text.size());
}

std::string BatchFileOpenFailedText(const std::string& path, const std::string& reason) {
    // The system's reason, not a guess: a missing folder is the usual one.
    return "Unable to open file " + path + ".\n" +
           (reason.empty() ? std::string("The file could not be written.") : reason) + "\n";
}

} // namespace kv
