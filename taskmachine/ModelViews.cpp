/*
 * Lays out model parameters and time-frame results as report tables. The two parameter tables
 * first drop indices outside the list, size the table from what remains, and then write one block
 * per model: three rows for a task-time model, three columns for a machine model. The time-frame
 * report converts a single record, works out how the frame divides into busy, down and blocked
 * time, and fills a fixed grid. A number takes three neighbouring cells, so column positions
 * advance in threes, and each number carries a kind that tells how many of its digits are
 * meaningful.
 */
#include "taskmachine/ModelViews.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "platform/NumberText.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {
namespace {

// Keeps the index within the unit tables, and also keeps a text number formed from it within the
// run of unit texts.
int UnitIndex(int unit) {
    return std::clamp(unit, 0, kTimeUnitCount - 1);
}
int FrameIndex(int frame) {
    return std::clamp(frame, 0, kTimeFrameCount - 1);
}

// The indices that name a record of a list of count, in the order given.
std::vector<int> InsideList(std::span<const int> indices, int count) {
    // Repeated indices are kept, and each gets a block of its own. The size of a table must come
    // from this filtered list, not from the caller's span, or skipped records would leave empty
    // blocks.
    std::vector<int> out;
    for (int i : indices)
        if (i >= 0 && i < count) out.push_back(i);
    return out;
}

// Static text cells with one alignment.
void StaticCells(ReportTable& t, int row1, int row2, int col, ReportAlign align) {
    // Both end rows are included.
    for (int r = row1; r <= row2; ++r) {
        t.SetStatic(r, col);
        t.SetAlign(r, col, align);
    }
}

// A text where a value's three cells (mantissa, marker, exponent) would be,
// with a single blank in the marker and exponent cells.
void TextInValueCells(ReportTable& t, int row, int col, const ReportTexts& texts, int index) {
    PutReportText(t, row, col, texts, index);
    t.SetText(row, col + 1, " ");
    t.SetText(row, col + 2, " ");
}

// ---------------------------------------------------------------- task time
struct TaskTimeBlockRow {
    const char* weibullOrLognormal;
    const char* triangular;
};
// The order of these rows must match the order in which BlockValues returns its three figures.
constexpr std::array<TaskTimeBlockRow, 3> kTaskTimeBlock = {{
    {"Location", "Lower Endpoint"},
    {"Scale", "Mode (Most Likely)"},
    {"Shape", "Upper Endpoint"},
}};
constexpr int kTaskTimeCols = 5;
constexpr double kTaskTimeRowHeight = 14.0;

// The three values of a block: minimum, scale, shape; or for a triangular
// record (any type but Weibull and lognormal) minimum, mode, maximum.  A
// lognormal's Scale is shown as every model table of the program shows it:
// e^mu, the median of X - minimum (the record keeps mu, the mean of the
// logarithms).
// The digits a derived figure holds: a few operations on typed figures, or a
// shape polished to its last bits (taskmachine/TaskTimeRules.cpp).
constexpr int kDerivedDigits = 14;

// For a triangular record m_scale holds the upper endpoint, not a scale. For a lognormal one it
// holds mu, so a stored 0 is shown as 1.
std::array<double, 3> BlockValues(const TaskTimeModelValues& r, bool triangular) {
    if (triangular) return {r.m_minimum, r.m_mostLikely, r.m_scale};
    if (r.m_nType == TaskTimeType::Lognormal) return {r.m_minimum, std::exp(r.m_scale), r.m_shape};
    return {r.m_minimum, r.m_scale, r.m_shape};
}

// ---------------------------------------------------------------- machine breakdown
// Column 1 of the parameter table: row and preference text; 0 for the row
// of the fixed text.
struct MachineLabelRow {
    int row;
    int text;
};
// Text numbers 5 and 6 are passed over because they are the wordings of the value in row 5. Row 2
// has no label and belongs to the heading.
constexpr std::array<MachineLabelRow, 12> kMachineLabels = {{
    {1, 1},
    {3, 2},
    {4, 3},
    {5, 4},
    {6, 7},
    {7, 8},
    {8, 9},
    {9, 10},
    {10, 11},
    {11, 12},
    {12, 0},
    {13, 14},
}};
constexpr const char* kPartsProducedLabel = "Mean number of parts produced";
constexpr int kMachineRows = 13;
// Widths of the mantissa, marker and exponent columns of one model.
constexpr std::array<double, 3> kMachineGroupWidths = {13.0, 1.25, 2.75};

// The preference texts of the machine tables.
namespace MachineText {
inline constexpr int Significant = 5, NotSignificant = 6, NotApplicable = 15, Model = 16;
// The unit index is added to 17 and the frame index to 21, so at most four units fit before the
// two runs of texts would overlap.
inline constexpr int ListUnits = 17, ListFrames = 21;
} // namespace MachineText

// ---------------------------------------------------------------- time-frame report
namespace FrameText {
inline constexpr int Title = 1, Unit = 2, Frame = 3, Blocking = 4, Significant = 5, NotSignificant = 6;
inline constexpr int Efficiency = 7, MinDowntime = 8, Downtime = 9, Downs = 10, MinBusy = 11, Busy = 12;
inline constexpr int Parts = 13, PartTime = 14, NotApplicable = 15, Calculated = 16;
inline constexpr int Status = 17, TotalTime = 18, During = 19, Percentage = 20, OfFrame = 21;
// Units and Frames are the first numbers of two runs, again four apart, to which the unit or frame
// index is added.
inline constexpr int BusyStatus = 22, DownStatus = 23, BlockedStatus = 24, Units = 25, Frames = 29;
} // namespace FrameText
constexpr int kFrameRows = 25, kFrameCols = 9;
constexpr int kLabelCol = 3, kTotalCol = 4, kShareCol = 7;
// Column 3 holds the labels; columns 4 to 6 and 7 to 9 each hold the three cells of a number,
// which is why kTotalCol and kShareCol are three apart.
constexpr std::array<double, kFrameCols> kFrameWidths = {2, 2, 34, 16, 1.25, 2.75, 16, 1.25, 2.75};

// A label of the record rows, with " <calculated>" when the kind derives it.
std::string FigureLabel(const ReportTexts& texts, int index, bool derived) {
    std::string label = ReportText(texts, index);
    if (derived) label += " " + ReportText(texts, FrameText::Calculated);
    return label;
}

} // namespace

// ---------------------------------------------------------------- the view/delete dialogs

std::string TaskTimeSelectionText(int selected, int total) {
    std::string n, k;
    FormatInteger(total, n);
    // Only exactly one selected model takes the singular; 0 of 5 reads "0 models of 5 selected".
    if (selected == 1) return " 1 model of " + n + " selected ";
    FormatInteger(selected, k);
    return " " + k + " models of " + n + " selected";
}

ReportTable BuildTaskTimeParameterTable(const CActivityElement& e, std::span<const int> indices) {
    return BuildReport([&](ReportTable& t) {
        const std::vector<int> shown = InsideList(indices, ModelCount(e));
        // Row 1 is the heading and row 2 stays blank. Two models need 8 rows, with blocks starting
        // at rows 3 and 6.
        const int rows = 3 * static_cast<int>(shown.size()) + 2;
        RestartReportTable(t, rows, kTaskTimeCols);
        StaticCells(t, 1, rows, 1, ReportAlign::Left);
        StaticCells(t, 1, rows, 2, ReportAlign::Left);
        StaticCells(t, 1, rows, 3, ReportAlign::Right);
        t.SetText(1, 1, "  Model");
        t.SetText(1, 2, "  Calculated Parameters");
        t.SetText(1, 3, "  Values");
        int row = 3;
        for (int i : shown) {
            // Dereferenced without a test, which is sound only because InsideList has removed
            // indices outside the list.
            const CActivityDocModRec& r = *ModelRecord(e, i);
            const bool triangular =
                r.m_nType != TaskTimeType::Weibull && r.m_nType != TaskTimeType::Lognormal;
            // Unlike the machine table, this one shows the record as stored, with no conversion of
            // units.
            const std::array<double, 3> values = BlockValues(r, triangular);
            // The model's name stands only in the first row of its block.
            t.SetText(row, 1, "  " + ModelListText(e, i));
            for (int k = 0; k < 3; ++k) {
                const TaskTimeBlockRow& names = kTaskTimeBlock[size_t(k)];
                t.SetText(row + k, 2,
                          std::string("  ") + (triangular ? names.triangular : names.weibullOrLognormal));
                // The minimum (and a triangular model's mode) as typed; the
                // parameters derived from the percentile to their polished digits.
                const bool typed = k == 0 || (triangular && k == 1);
                // SetRealParts spreads the number over columns 3 to 5, which is why the table has
                // five columns although only three have headings.
                t.SetRealParts(row + k, 3, values[size_t(k)],
                               typed ? kGivenValue : ComputedTo(kDerivedDigits));
                t.SetRowHeight(row + k, kTaskTimeRowHeight);
            }
            for (int c = 1; c <= 4; ++c)
                t.AddBorder(row + 2, c, kBorderBottom);
            row += 3;
        }
        return ReportShowHints{};
    });
}

ReportTable BuildMachineParameterTable(const CMachineElement& e, std::span<const int> indices,
                                       const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) {
        const std::vector<int> shown = InsideList(indices, ModelCount(e));
        // Column 1 holds the labels and each model takes three more: two models need 7 columns,
        // with groups starting at columns 2 and 5.
        const int cols = 3 * static_cast<int>(shown.size()) + 1;
        RestartReportTable(t, kMachineRows, cols);
        for (int c = 1; c <= cols; ++c)
            StaticCells(t, 1, 2, c, ReportAlign::Left);
        StaticCells(t, 3, kMachineRows, 1, ReportAlign::Left);
        for (const MachineLabelRow& l : kMachineLabels) {
            if (l.text == 0)
                t.SetText(l.row, 1, std::string("  ") + kPartsProducedLabel);
            else
                PutReportText(t, l.row, 1, texts, l.text, 2);
        }
        // One unit text and one frame text serve all the models, because every record is converted
        // to the element's unit and frame before it is shown.
        const std::string unitText = ReportText(texts, MachineText::ListUnits + UnitIndex(e.m_nTimeUnit));
        const std::string frameText = ReportText(texts, MachineText::ListFrames + FrameIndex(e.m_nTimeFrame));
        int c = 2;
        for (int i : shown) {
            MachineModelValues v;
            // The result can be ignored, since the index has already been checked against the
            // list.
            GetModelRecord(e, i, &v);
            for (int k = 0; k < 3; ++k)
                t.SetColWidth(c + k, kMachineGroupWidths[size_t(k)]);
            StaticCells(t, 3, kMachineRows, c, ReportAlign::Right);
            StaticCells(t, 3, kMachineRows, c + 1, ReportAlign::Center);
            StaticCells(t, 3, kMachineRows, c + 2, ReportAlign::Left);
            // Shows the position in the element's list, not in the selection: selecting only the
            // third record gives a column headed with 3.
            t.SetText(1, c, "  " + ReportText(texts, MachineText::Model) + " " + std::to_string(i + 1));
            t.SetText(3, c, "  " + unitText);
            t.SetText(4, c, "  " + frameText);
            PutReportText(t, 5, c, texts,
                          v.m_bBlockingStarving ? MachineText::Significant : MachineText::NotSignificant);
            // These figures fill rows 6 to 11 and must keep the order of the labels in
            // kMachineLabels; figureValues names the same figures in the same order.
            const double figures[] = {v.m_efficiency, v.m_minDowntime, v.m_meanDowntime,
                                      v.m_meanDowns,  v.m_minBusyTime, v.m_meanBusyTime};
            const int figureValues[] = {MachineValue::Efficiency,  MachineValue::MinDowntime,
                                        MachineValue::Downtime,    MachineValue::Downs,
                                        MachineValue::MinBusyTime, MachineValue::MeanBusyTime};
            // ConvertedValue is asked about the stored record, not about v. The copy in v already
            // carries the element's unit and frame, so a test on it would report every figure as
            // unconverted.
            for (int k = 0; k < 6; ++k)
                t.SetRealParts(
                    6 + k, c, figures[k],
                    MachineValueKind(v.m_nInputKind, figureValues[k], ConvertedValue(e, i, figureValues[k])));
            if (v.m_bBlockingStarving) {
                for (const auto& [row, value, figure] :
                     {std::tuple{12, v.m_meanParts, MachineValue::Parts},
                      std::tuple{13, v.m_meanPartTime, MachineValue::PartTime}})
                    t.SetRealParts(row, c, value,
                                   ConvertedValue(e, i, figure) ? kComputedValue : kGivenValue);
            } else {
                TextInValueCells(t, 12, c, texts, MachineText::NotApplicable);
                TextInValueCells(t, 13, c, texts, MachineText::NotApplicable);
            }
            for (int r = 1; r <= kMachineRows; ++r)
                t.AddBorder(r, c, r <= 2 ? kBorderLeft | kBorderBottom : kBorderLeft);
            // The two heading rows get a bottom line across all three cells of the group, while
            // the left line is drawn only at its first cell.
            for (int r = 1; r <= 2; ++r) {
                t.AddBorder(r, c + 1, kBorderBottom);
                t.AddBorder(r, c + 2, kBorderBottom);
            }
            c += 3;
        }
        return ReportShowHints{};
    });
}

// ---------------------------------------------------------------- the time-frame report

TimeFrameFigures TimeFrameReport(const MachineModelValues& record, int unit, int frame) {
    // Downs per frame times the mean length of each state gives the totals. With N 40, a mean busy
    // time of 9, a mean downtime of 1 and T 480, busy is 360 (75%), down is 40 (8.33%) and blocked
    // is the remaining 80 (16.67%).
    TimeFrameFigures f;
    f.values = record;
    ConvertUnits(f.values, UnitIndex(unit), FrameIndex(frame));
    // T uses the same clamped unit and frame as the conversion above; otherwise the totals could
    // not be compared with it. Changing the unit or frame scales totals and T alike, so the
    // percentages stay the same apart from rounding.
    const double T = FrameLength(UnitIndex(unit), FrameIndex(frame));
    const double N = f.values.m_meanDowns;
    f.frameLength = T;
    f.busy = N * f.values.m_meanBusyTime;
    f.down = N * f.values.m_meanDowntime;
    // Without blocking or starving the downs were derived so that busy and down time fill the
    // frame. The share is set to exactly 0 then, because a subtraction could leave a tiny rounding
    // remainder.
    f.blocked = f.values.m_bBlockingStarving ? T - f.busy - f.down : 0.0;
    f.busyPercent = f.busy * 100.0 / T;
    f.downPercent = f.down * 100.0 / T;
    f.blockedPercent = f.blocked * 100.0 / T;
    return f;
}

ReportTable BuildTimeFrameReport(const MachineModelValues& record, const std::string& modelText, int unit,
                                 int frame, const ReportTexts& texts) {
    return BuildReport([&](ReportTable& t) {
        using namespace FrameText;
        // The figures below come from the converted copy in f, not from the record passed in, so
        // they agree with the unit and frame named in rows 5 and 6.
        const TimeFrameFigures f = TimeFrameReport(record, unit, frame);
        const MachineModelValues& v = f.values;
        const bool blocking = v.m_bBlockingStarving != 0;
        RestartReportTable(t, kFrameRows, kFrameCols);
        for (int c = 1; c <= kFrameCols; ++c)
            t.SetColWidth(c, kFrameWidths[size_t(c - 1)]);
        StaticCells(t, 1, kFrameRows, kLabelCol, ReportAlign::Left);
        // Each number column brings its marker and exponent columns with it: the mantissa is
        // aligned right and the exponent left, so that both sit close to the marker.
        for (int col : {kTotalCol, kShareCol}) {
            StaticCells(t, 1, kFrameRows, col, ReportAlign::Right);
            StaticCells(t, 1, kFrameRows, col + 1, ReportAlign::Center);
            StaticCells(t, 1, kFrameRows, col + 2, ReportAlign::Left);
        }

        t.SetText(3, kLabelCol, ReportText(texts, Title) + " " + modelText);
        // The title may be long, so it runs over all seven columns from the label column to the
        // last.
        t.SetSpan(3, kLabelCol, 1, kFrameCols - kLabelCol + 1);
        PutReportText(t, 5, kLabelCol, texts, Unit);
        PutReportText(t, 5, kShareCol, texts, Units + UnitIndex(unit));
        PutReportText(t, 6, kLabelCol, texts, Frame);
        PutReportText(t, 6, kShareCol, texts, Frames + FrameIndex(frame));
        PutReportText(t, 8, kLabelCol, texts, Blocking);
        PutReportText(t, 8, kShareCol, texts, blocking ? Significant : NotSignificant);

        // The record's figures; the kind's derived figure marked.
        const int kind = v.m_nInputKind;
        // The kind passed here is the one that derives this figure: giving downtime and downs
        // leaves the efficiency to be calculated. Rows 11 and 12 follow the same rule, in step
        // with DerivedFigure.
        t.SetText(9, kLabelCol, FigureLabel(texts, Efficiency, kind == MachineKind::DowntimeDowns));
        // Takes a MachineValue index. The unqualified names in this function are text numbers from
        // FrameText, where Efficiency is 7 and not 0, so the qualifier must not be dropped in
        // these calls.
        const auto shown = [&](int value) { return MachineValueKind(kind, value); };
        t.SetRealParts(9, kShareCol, v.m_efficiency, shown(MachineValue::Efficiency));
        PutReportText(t, 10, kLabelCol, texts, MinDowntime);
        t.SetRealParts(10, kShareCol, v.m_minDowntime, shown(MachineValue::MinDowntime));
        t.SetText(11, kLabelCol, FigureLabel(texts, Downtime, kind == MachineKind::EfficiencyDowns));
        t.SetRealParts(11, kShareCol, v.m_meanDowntime, shown(MachineValue::Downtime));
        t.SetText(12, kLabelCol, FigureLabel(texts, Downs, kind == MachineKind::EfficiencyDowntime));
        t.SetRealParts(12, kShareCol, v.m_meanDowns, shown(MachineValue::Downs));
        PutReportText(t, 13, kLabelCol, texts, MinBusy);
        t.SetRealParts(13, kShareCol, v.m_minBusyTime, shown(MachineValue::MinBusyTime));
        PutReportText(t, 14, kLabelCol, texts, Busy);
        t.SetRealParts(14, kShareCol, v.m_meanBusyTime, shown(MachineValue::MeanBusyTime));
        PutReportText(t, 15, kLabelCol, texts, Parts);
        PutReportText(t, 16, kLabelCol, texts, PartTime);
        // The flag decides between numbers and a wording here, because StoreRecord keeps both part
        // figures at 0 without blocking or starving and a 0 would read as a result.
        if (blocking) {
            t.SetRealParts(15, kShareCol, v.m_meanParts, kGivenValue);
            t.SetRealParts(16, kShareCol, v.m_meanPartTime, kGivenValue);
        } else {
            TextInValueCells(t, 15, kShareCol, texts, NotApplicable);
            TextInValueCells(t, 16, kShareCol, texts, NotApplicable);
        }

        // The headings over the totals and the percentages.
        PutReportText(t, 18, kTotalCol, texts, TotalTime, 2);
        PutReportText(t, 18, kShareCol, texts, Percentage, 2);
        PutReportText(t, 19, kLabelCol, texts, Status, 2);
        PutReportText(t, 19, kTotalCol, texts, During, 2);
        PutReportText(t, 19, kShareCol, texts, OfFrame, 2);
        // Each heading spans the three cells of the numbers below it and is centred over them,
        // replacing the right alignment set for the whole column earlier.
        for (int r : {18, 19})
            for (int col : {kTotalCol, kShareCol}) {
                t.SetSpan(r, col, 1, 3);
                t.SetAlign(r, col, ReportAlign::Center);
            }
        for (int c = kLabelCol; c <= kFrameCols; ++c)
            t.AddBorder(19, c, kBorderBottom);

        // The three states divide the frame between them, so their totals add up to the frame
        // length in row 25, apart from rounding.
        const struct {
            int row, label;
            double total, percent;
        } shares[] = {{21, BusyStatus, f.busy, f.busyPercent},
                      {22, DownStatus, f.down, f.downPercent},
                      {23, BlockedStatus, f.blocked, f.blockedPercent}};
        for (const auto& s : shares) {
            PutReportText(t, s.row, kLabelCol, texts, s.label, 2);
            // Products and differences of the record's figures are shown only to the digits they
            // hold, so rounding noise in the last places stays out of the report.
            t.SetRealParts(s.row, kTotalCol, s.total, ComputedTo(kDerivedDigits));
            t.SetRealParts(s.row, kShareCol, s.percent, ComputedTo(kDerivedDigits));
        }

        t.SetText(25, kLabelCol, "  Total");
        t.SetRealParts(25, kTotalCol, f.frameLength, kGivenValue);
        // Written as fixed text because the whole frame is 100 percent by definition. It fills
        // only the first of the three cells and needs neither marker nor exponent.
        t.SetText(25, kShareCol, "100.00000");
        for (int c = kLabelCol; c <= kFrameCols; ++c)
            t.AddBorder(25, c, kBorderTop);
        return ReportShowHints{};
    });
}

} // namespace kv
