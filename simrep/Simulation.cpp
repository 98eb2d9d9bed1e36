/*
 * Carries a model from the public entry points to the written report for packages derived from
 * this class. The Represent functions set the number tolerances, refuse unusable models and then
 * call a virtual builder, which leaves templates and parameters in members. The writers expand
 * those templates through a shared parameter cursor, so they reset it once and must expand texts
 * in the order in which the builder stored the values. In tables, m_row is the running position: a
 * label goes on it first, then a framed block moves it on. Grids keep their position in the sink's
 * active row instead.
 */
#include "simrep/Simulation.h"

#include <algorithm>

#include "simrep/RepKit.h"

namespace kv {
namespace {
// The number of widths also sets the number of columns. Text goes to column 3 onward, with a
// narrow margin inside the frame and another outside it on either side.
constexpr double kExpressionWidths[] = {1.0, 1.0, 60.0, 1.0, 1.0};
constexpr double kTabbedWidths[] = {1.0, 1.0, 20.0, 40.0, 1.0, 1.0};
constexpr double kBreakdownTabbedWidths[] = {1.0, 1.0, 20.0, 20.0, 20.0, 1.0, 1.0};
// Room to write in; writers that use it cut the table to the rows filled when they finish.
constexpr int kTableRows = 500;
// Added to one row per point, for the title, the frame and text around the points.
constexpr int kEmpiricalExtraRows = 100;
constexpr size_t kPointLineLimit = 70;

// Preference texts of the representation layouts.
enum : int {
    // These are the indexes handed to Pref and SetPrefCell. uCS_Simul8 passes some of them as
    // plain numbers (1 to 4, 7 and 8), so renumbering has to include it.
    kPrefTitle = 1,
    kPrefFirstDo = 2,
    kPrefThenUse = 3,
    kPrefUse = 4,
    kPrefWhere = 5,
    kPrefNote = 6,
    kPrefBusyTime = 7,
    kPrefDowntime = 8,
};

// Both ends are included; they give the string ids 10600 to 10618.
constexpr int kFirstListedSoftware = 0;
constexpr int kLastListedSoftware = 18;
} // namespace

// ---------------------------------------------------------------- the base operations

void uCSimulation::SetSoftware(int number) {
    m_software = number;
    // Only the packages of the list have a name; the names stored beyond them
    // belong to no number (a stored default of 28 must not title Arena output
    // with another package's name).
    if (number >= kFirstListedSoftware && number <= kLastListedSoftware)
        m_softwareName = LoadString(StringId{10600 + number});
    else
        m_softwareName.clear();
    // Set after either branch, so a number outside the list clears the displayed name too and no
    // earlier package name remains.
    m_displayName = m_softwareName;
}

// The answer for a package that does not override this; the empirical and breakdown builders
// default likewise, and the default writers leave the table untouched.
int uCSimulation::RepresentModel(const RepModelView&) {
    return RepResult::NotAvailable;
}
namespace {
// A written model stays within this share of its own scale.
constexpr double kHeldToScale = 1e-6;
} // namespace

// Sets the tolerances before the builder runs, so that they belong to this model and not to the
// one before. With a quartile scale of 50 the resolution is 5e-5.
int uCSimulation::Represent(const RepModelView& model) {
    m_resolution = kHeldToScale * model.QuartileScale();
    m_holds = model.Holds();
    m_relative = m_holds.relative;
    // A package without its class answers NotAvailable to everything.
    const int refused = IsAvailable() ? RefuseUnusableModel(model) : RepResult::Built;
    // A refusal ends here and the builder does not run, so the templates are not renewed; a caller
    // should write only after Built.
    return refused != RepResult::Built ? refused : RepresentModel(model);
}
void uCSimulation::WriteToTable(RepTable&) {}
void uCSimulation::WriteToGrid(RepGridSink&) {}
int uCSimulation::BuildEmpirical(const RepModelView&) {
    return RepResult::NotAvailable;
}
// Clears the relative tolerance and the parameter holds, which otherwise would carry over from a
// model represented earlier, and keeps just the resolution from the points' scale.
int uCSimulation::RepresentEmpirical(const RepModelView& model) {
    m_resolution = kHeldToScale * model.QuartileScale();
    m_relative = 0.0;
    m_holds = {};
    // Whatever the reason for refusing the points, the message is the one for NotFeasible, and
    // RefuseEmpirical decides the code returned.
    if (IsAvailable() && RefuseUnusablePoints(model) != RepResult::Built)
        return RefuseEmpirical(RepResultMessage(RepResult::NotFeasible));
    return BuildEmpirical(model);
}
void uCSimulation::WriteEmpiricalTable(const RepModelView&, RepTable&) {}
int uCSimulation::BuildBreakdown(const RepModelView&, const RepModelView&, const std::string&) {
    return RepResult::NotAvailable;
}
// Combines the tolerances of both models before building, because one set of members governs the
// numbers of both.
int uCSimulation::RepresentBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                     const std::string& text) {
    // Both models' numbers are written: each within 1e-6 of the smaller scale.
    const double a = downtime.QuartileScale(), b = busy.QuartileScale();
    // The smaller scale counts when both are positive. If one is not, the larger is taken, so that
    // a zero does not force the resolution to 0: scales 3 and 0 give 3e-6, scales 3 and 2 give
    // 2e-6.
    m_resolution = kHeldToScale * (a > 0.0 && b > 0.0 ? std::min(a, b) : std::max(a, b));
    const RepHolds ha = downtime.Holds(), hb = busy.Holds();
    const double ra = ha.relative, rb = hb.relative;
    // The same choice for the relative tolerance: 0 and 1e-4 give 1e-4, while 1e-3 and 1e-4 also
    // give 1e-4.
    m_relative = ra > 0.0 && rb > 0.0 ? std::min(ra, rb) : std::max(ra, rb);
    // Each parameter of either within the tighter of its holds.
    m_holds = {};
    for (const RepHolds* h : {&ha, &hb})
        for (int i = 0; i < h->count; ++i) {
            int at = 0;
            // Looks for an entry with exactly the same value; stopping at the count means it is
            // new.
            while (at < m_holds.count && m_holds.value[size_t(at)] != h->value[size_t(i)])
                ++at;
            if (at == m_holds.count) {
                // When the list is full, further new values are left out, but the loop goes on,
                // since a later value may match a stored entry and tighten it.
                if (m_holds.count == kMaxParameters) continue;
                m_holds.value[size_t(at)] = h->value[size_t(i)];
                m_holds.allowed[size_t(at)] = h->allowed[size_t(i)];
                ++m_holds.count;
            } else {
                // A value held by both models gets the smaller allowance: 0.01 and 0.002 leave
                // 0.002.
                m_holds.allowed[size_t(at)] = std::min(m_holds.allowed[size_t(at)], h->allowed[size_t(i)]);
            }
        }
    // The downtime is examined first, so its refusal is the one returned if both models are
    // unusable. Nothing is built unless both pass.
    if (IsAvailable())
        for (const RepModelView* m : {&downtime, &busy})
            if (const int refused = RefuseUnusableModel(*m); refused != RepResult::Built) return refused;
    return BuildBreakdown(downtime, busy, text);
}
void uCSimulation::WriteBreakdownTable(RepTable&) {}
void uCSimulation::WriteExtraRowsBefore(RepTable&) {}
void uCSimulation::WriteExtraRowsAfter(RepTable&) {}

// ---------------------------------------------------------------- parameters and text

void uCSimulation::SetParams(std::span<const double> values) {
    // The array grows and never shrinks. Values beyond the new count may be left from an earlier
    // call, so m_nFilledParams and not the size says how many are current.
    if (m_params.size() < values.size()) m_params.resize(values.size(), 0.0);
    std::copy(values.begin(), values.end(), m_params.begin());
    m_nFilledParams = static_cast<int>(values.size());
}

// A negative index is ignored. An index past the end enlarges the array, with zeros in the gap.
// The count rises to cover the index but does not fall: with two values filled, setting index 2
// makes it three, while setting index 0 leaves it at two.
void uCSimulation::SetParam(int i, double value) {
    if (i < 0) return;
    if (m_params.size() <= static_cast<size_t>(i)) m_params.resize(static_cast<size_t>(i) + 1, 0.0);
    m_params[static_cast<size_t>(i)] = value;
    m_nFilledParams = std::max(m_nFilledParams, i + 1);
}

// Appends to out and does not clear it, which callers use to put a shift or factor in front.
// Successive calls read on from where the last one stopped, until ResetParamCursor.
void uCSimulation::ExpandTemplate(std::string_view tmpl, std::string& out) {
    RepParamCursor cursor = Cursor();
    ExpandExpressionTemplate(tmpl, cursor, Format(), out);
}

// Writes shift + scale * (expression), leaving out a shift of 0 and a factor of 1. Style 0 has
// blanks and no parentheses, style 2 parentheses and no blanks, and other styles have both. Shift
// 5 and scale -2 around X give "5-2*(X)" in style 2.
std::string uCSimulation::DecoratedExpression() {
    const std::string blank = m_operatorStyle == 2 ? "" : " ";
    const std::string open = m_operatorStyle == 0 ? "" : "(";
    std::string close = m_operatorStyle == 0 ? "" : ")";
    double factor = m_scale;
    char sign = '+';
    std::string text;
    if (m_useShift && m_shift != 0.0) {
        text = RealText(m_shift);
        // After a shift a negative factor turns the plus into a minus, so that no "+ -" appears.
        // Without a shift the factor keeps its sign. A scale of -1 after a shift becomes factor 1
        // and is then not written: "5 - X".
        if (m_useScale && factor < 0) {
            factor = -factor;
            sign = '-';
        }
        text += blank + sign + blank;
    }
    if (m_useScale && factor != 1.0)
        text += RealText(factor) + blank + "*" + blank + open;
    else
        close.clear();
    // Appended behind the shift and factor. Those are formatted directly from their members and do
    // not use up a stored parameter.
    ExpandTemplate(m_expressionTemplate, text);
    return text + close;
}

// Takes the shift as an argument because a breakdown has two, one per distribution. No scale
// factor is written here, so a breakdown template has to contain its scale.
std::string uCSimulation::BreakdownMainText(double shift, int useShift) {
    const std::string blank = m_operatorStyle == 2 ? "" : " ";
    std::string text;
    if (useShift && shift != 0.0) text = RealText(shift) + blank + "+" + blank;
    ExpandTemplate(m_expressionTemplate, text);
    return text;
}

// ---------------------------------------------------------------- layout primitives

void uCSimulation::PrepareTable(RepTable& table, int rows, std::span<const double> widths) {
    ReportTable& t = table.Table();
    t.Resize(1, 1);
    t.Resize(rows, static_cast<int>(widths.size()));
    // Table columns count from 1, the widths from 0.
    for (size_t c = 0; c < widths.size(); ++c)
        t.SetColWidth(static_cast<int>(c) + 1, widths[c]);
}

// Takes up rows 1 to 3 with the title in row 2, which is why the writers start their own rows at
// 4.
void uCSimulation::WriteTitleRows(RepTable& table, const std::string& title) {
    ReportTable& t = table.Table();
    t.SetRowHeight(1, m_rowHeights[2]);
    t.SetText(2, 2, title);
    t.SetRowHeight(2, m_rowHeights[0]);
    t.SetRowHeight(3, m_rowHeights[2]);
}

// Expects m_row on the label row. With the label in row 4 it returns 5 as the upper frame row and
// leaves m_row at 7, so row 6 stays empty inside the frame. The returned row must be handed to
// CloseBlock.
int uCSimulation::OpenBlock() {
    const int first = m_row + 1;
    m_row += 3;
    return first;
}

// Leaves one empty row under the text, then the lower frame row. For a single text in row 7, m_row
// arrives as 8, the frame ends at row 9 and the next label goes to row 10.
void uCSimulation::CloseBlock(RepTable& table, int first) {
    const int last = m_row + 1;
    m_row = last + 1;
    FrameRowBlock(table, first, last);
}

void uCSimulation::WriteRow(RepTable& table, const std::string& text) {
    table.Table().SetText(m_row, 3, text);
    ++m_row;
}

// Writes one framed block per call. The caller puts the label into column 2 of row m_row
// beforehand, as afterwards m_row already belongs to the next block.
void uCSimulation::WriteTextRows(RepTable& table, const std::string& text) {
    const int first = OpenBlock();
    for (const std::string& piece : SplitTextRows(text))
        WriteRow(table, piece);
    CloseBlock(table, first);
}

// The rows first and last lie outside the box and lend it their borders: its top edge is the
// bottom border of first, its bottom edge the top border of last. With first 5 and last 9 the box
// holds rows 6 to 8. The label row, first - 1, must exist.
void uCSimulation::FrameRowBlock(RepTable& table, int first, int last) {
    ReportTable& t = table.Table();
    const int c = t.Cols();
    t.SetRowHeight(first - 1, m_rowHeights[0]);
    t.SetRowHeight(first, m_rowHeights[3]);
    for (int col = 2; col <= c - 1; ++col)
        t.AddBorder(first, col, kBorderBottom);
    t.SetRowHeight(last, m_rowHeights[1]);
    for (int col = 2; col <= c - 1; ++col)
        t.AddBorder(last, col, kBorderTop);
    for (int i = first + 1; i <= last - 1; ++i) {
        // The empty rows next to the upper and lower edge get the padding height, the text rows
        // between them the normal one.
        t.SetRowHeight(i, (i == first + 1 || i == last - 1) ? m_rowHeights[3] : m_rowHeights[0]);
        // The side edges are drawn from the neighbouring cells too, so columns 1 and c stay
        // outside the box.
        t.AddBorder(i, 1, kBorderRight);
        t.AddBorder(i, c, kBorderLeft);
    }
}

// Expects the active row on the label. With the label in row 10, two pieces go to rows 12 and 13
// and the active row ends at 14, from which the next label moves to 15.
void uCSimulation::WriteGridTextRows(RepGridSink& grid, const std::string& text) {
    int row = grid.ActiveRow() + 1; // a blank row under the label
    for (const std::string& piece : SplitTextRows(text)) {
        ++row;
        grid.SetStaticCell(row, 3);
        grid.SetCellText(row, 3, piece);
    }
    grid.SetActiveRow(row + 1);
}

// ---------------------------------------------------------------- expression dialect

void uCSimulation::WriteExpressionTable(RepTable& table) {
    ResetParamCursor();
    PrepareTable(table, kTableRows, kExpressionWidths);
    WriteTitleRows(table, m_softwareName + " " + table.Pref(kPrefTitle) + " " + m_modelName);
    m_row = 4;
    WriteExtraRowsBefore(table);
    bool setup = false;
    if (!m_setupTemplate.empty()) {
        std::string text;
        ExpandTemplate(m_setupTemplate, text);
        table.Table().SetText(m_row, 2, "First do:");
        WriteTextRows(table, text);
        setup = true;
    }
    if (!m_expressionTemplate.empty()) {
        const std::string text = DecoratedExpression();
        // "Use:" stands when there was no setup; after one, the package chooses between "Then do:"
        // and "Then use:".
        table.Table().SetText(m_row, 2, setup ? (m_thenDoLabels ? "Then do:" : "Then use:") : "Use:");
        WriteTextRows(table, text);
    }
    WriteWhereAndNoteRows(table);
    WriteExtraRowsAfter(table);
    // Drops the unused rows; the last row kept is the lower frame row of the last block.
    table.Table().SetRows(m_row - 1);
}

void uCSimulation::WriteWhereAndNoteRows(RepTable& table) {
    if (!m_whereTemplate.empty()) {
        std::string text;
        ExpandTemplate(m_whereTemplate, text);
        table.SetPrefCell(m_row, 2, kPrefWhere);
        WriteTextRows(table, text);
    }
    if (m_hasNote) {
        table.SetPrefCell(m_row, 2, kPrefNote);
        // The note is written as it is, without expansion, so a percent sign in it stays and no
        // parameter is read.
        WriteTextRows(table, m_note);
    }
}

// Follows the same order of blocks as the table, but its position is the grid's active row, so it
// continues below what is already there. With active row 5 the title goes to row 7 and the first
// label to row 9. Redrawing is off throughout, so an early return added here would have to switch
// it on again.
void uCSimulation::WriteExpressionGrid(RepGridSink& grid) {
    grid.SetRedraw(false);
    int row = grid.ActiveRow() + 2;
    grid.SetActiveRow(row);
    for (int col = 3; col <= 6; ++col)
        grid.SetStaticCell(row, col);
    grid.SetCellText(row, 3, m_softwareName + " Representation of Model " + m_modelName);
    grid.SetActiveRow(row + 1);
    auto block = [&](const char* label, const std::string& text) {
        grid.SetActiveRow(grid.ActiveRow() + 1);
        grid.SetCellText(grid.ActiveRow(), 3, label);
        WriteGridTextRows(grid, text);
    };
    ResetParamCursor();
    bool setup = false;
    if (!m_setupTemplate.empty()) {
        std::string text;
        ExpandTemplate(m_setupTemplate, text);
        block("First do:", text);
        setup = true;
    }
    if (!m_expressionTemplate.empty()) {
        const std::string text = DecoratedExpression();
        // The package's label after a setup is "Then:" here but "Then do:" in the table.
        block(setup ? (m_thenDoLabels ? "Then:" : "Then use:") : "Use:", text);
    }
    if (!m_whereTemplate.empty()) {
        std::string text;
        ExpandTemplate(m_whereTemplate, text);
        block("Where:", text);
    }
    if (m_hasNote) block("Note:", m_note);
    grid.SetRedraw(true);
}

// ---------------------------------------------------------------- tabbed dialect

void uCSimulation::WriteTabbedTable(RepTable& table) {
    ResetParamCursor();
    PrepareTable(table, kTableRows, kTabbedWidths);
    WriteTitleRows(table, m_softwareName + " " + table.Pref(kPrefTitle) + " " + m_modelName);
    m_row = 4;
    WriteExtraRowsBefore(table);
    table.SetPrefCell(m_row, 2, kPrefUse);
    const int first = OpenBlock();
    RepParamCursor cursor = Cursor();
    for (const std::string& row : ExpandTabbedRows(m_setupTemplate, cursor, Format())) {
        const TabbedCells cells = CutTabbedRow(row);
        if (!cells.caption.empty()) table.Table().SetText(m_row, 3, cells.caption);
        if (!cells.value.empty()) table.Table().SetText(m_row, 4, cells.value);
        // Advances even if both cells are empty, so an empty row in the template stays as a
        // spacer.
        ++m_row;
    }
    CloseBlock(table, first);
    WriteExtraRowsAfter(table);
    table.Table().SetRows(m_row - 1);
}

void uCSimulation::WriteTabbedGrid(RepGridSink& grid) {
    grid.SetRedraw(false);
    grid.SetActiveRow(grid.ActiveRow() + 2);
    grid.SetCellText(grid.ActiveRow(), 3, m_softwareName + " Representation of Model " + m_modelName);
    grid.SetActiveRow(grid.ActiveRow() + 2);
    grid.SetCellText(grid.ActiveRow(), 3, "Use:");
    grid.SetActiveRow(grid.ActiveRow() + 1);
    // Needed although the table writer also resets: either may run after the other on the same
    // parameters.
    ResetParamCursor();
    RepParamCursor cursor = Cursor();
    for (const std::string& row : ExpandTabbedRows(m_setupTemplate, cursor, Format())) {
        const TabbedCells cells = CutTabbedRow(row);
        if (!cells.caption.empty()) grid.SetCellText(grid.ActiveRow(), 3, cells.caption);
        if (!cells.value.empty()) grid.SetCellText(grid.ActiveRow(), 4, cells.value);
        grid.SetActiveRow(grid.ActiveRow() + 1);
    }
    grid.SetRedraw(true);
}

// ---------------------------------------------------------------- empirical

void uCSimulation::PrepareEmpirical(const RepModelView& model) {
    // The last two digits of the family code tell the kind of points: 2 is continuous, 3
    // continuous and condensed, and anything else is treated as discrete.
    const int k = model.FamilyCode() % 100;
    m_empiricalCondensed = k == 3;
    m_empiricalContinuous = k == 2 || k == 3;
    m_empiricalValues = model.PointValues();
    m_empiricalProbs = model.PointProbabilities();
    // Never more points than both arrays hold.
    const size_t held = std::min(m_empiricalValues.size(), m_empiricalProbs.size());
    // The count comes from the model's parameter count but is kept between 0 and the shorter
    // array. If 40 is reported and the arrays hold 38 and 40, 38 points are written, and the loops
    // can index both.
    m_nEmpiricalPoints = std::clamp(model.EstimatedParameterCount(), 0, static_cast<int>(held));
}

// Sizes the table by the number of points, so PrepareEmpirical has to run first.
void uCSimulation::WriteEmpiricalTitle(RepTable& table) {
    ResetParamCursor();
    PrepareTable(table, m_nEmpiricalPoints + kEmpiricalExtraRows, kExpressionWidths);
    WriteTitleRows(table, m_softwareName + " " + table.Pref(kPrefTitle));
    m_row = 4;
}

// Packs the points into lines inside one block. The flags choose percentages, the number of
// decimals, which probability is shown and whether it precedes the value.
void uCSimulation::WriteEmpiricalPoints(RepTable& table, const std::string& prefix,
                                        const std::string& valueSeparator, const std::string& itemSeparator,
                                        const std::string& lastSeparator, int flags) {
    const int first = OpenBlock();
    std::string line = prefix;
    const size_t backslash = prefix.find('\\');
    // Text in front of a backslash gets a row of its own, and the remainder starts the first line
    // of points: "Use\DISC(" gives a row "Use" and then a line beginning with "DISC(".
    if (backslash != std::string::npos && backslash > 0) {
        WriteRow(table, prefix.substr(0, backslash));
        line = prefix.substr(backslash + 1);
    }
    const bool percent = flags & PointFlag::Percent;
    const bool more = flags & PointFlag::MoreDecimals;
    // A percentage moves the decimal point by two places, so two decimals there are as fine as
    // four otherwise: 0.1234 is 12.34. MoreDecimals adds two to either, giving four for
    // percentages and six for plain probabilities.
    const int decimals = (percent && !more) ? 2 : (more && !percent) ? 6 : 4;
    const double factor = percent ? 100.0 : 1.0;
    const RepNumberRole role =
        (flags & PointFlag::PointProbability) ? RepNumberRole::Weight : RepNumberRole::Level;
    const std::vector<std::string> probs = EmpiricalProbabilityTexts(*this, role, decimals, factor);
    const int n = m_nEmpiricalPoints;
    m_pace.Pass(size_t(n));
    // Ends early when the pace says so; the line collected until then is still written and the
    // block is closed.
    for (int j = 0; j < n && m_pace.Point(); ++j) {
        const std::string& prob = probs[static_cast<size_t>(j)];
        const std::string value = EmpiricalValueText(*this, j);
        std::string item = (flags & PointFlag::ProbabilityFirst) ? prob + valueSeparator + value
                                                                 : value + valueSeparator + prob;
        item += j == n - 1 ? lastSeparator : itemSeparator;
        // Breaks before the item that would pass 70 characters. Items are not split, so a single
        // longer one still takes a line of its own.
        if (line.size() + item.size() > kPointLineLimit) {
            WriteRow(table, line);
            line.clear();
        }
        line += item;
    }
    // Writes the unfinished last line; with no points this is what remains of the prefix.
    WriteRow(table, line);
    CloseBlock(table, first);
}

// ---------------------------------------------------------------- machine breakdown

void uCSimulation::WriteBreakdownExpressionTable(RepTable& table) {
    ResetParamCursor();
    PrepareTable(table, kTableRows, kExpressionWidths);
    WriteTitleRows(table, m_softwareName + " " + table.Pref(kPrefTitle) + " " + m_modelName);
    m_row = 4;
    auto distribution = [&](int captionIndex, double shift, int useShift) {
        const std::string caption = table.Pref(captionIndex) + " - ";
        bool setup = false;
        if (!m_setupTemplate.empty()) {
            std::string text;
            ExpandTemplate(m_setupTemplate, text);
            table.Table().SetText(m_row, 2, caption + table.Pref(kPrefFirstDo));
            WriteTextRows(table, text);
            setup = true;
        }
        // Fetched after the setup, since it reads the values that follow the setup's.
        const std::string text = BreakdownMainText(shift, useShift);
        table.Table().SetText(m_row, 2, caption + table.Pref(setup ? kPrefThenUse : kPrefUse));
        WriteTextRows(table, text);
    };
    distribution(kPrefBusyTime, m_shift, m_useShift);
    distribution(kPrefDowntime, m_shift2, m_useShift2);
    // Written once for both distributions, so parameters of a where text come after those of the
    // downtime.
    WriteWhereAndNoteRows(table);
    table.Table().SetRows(m_row - 1);
}

// Puts both distributions into a single block, with their cells side by side. Column 3 takes the
// first cell, and the three columns of width 20 are 3 to 5, so a fourth cell would run into the
// margin.
void uCSimulation::WriteBreakdownTabbedTable(RepTable& table) {
    ResetParamCursor();
    PrepareTable(table, kTableRows, kBreakdownTabbedWidths);
    WriteTitleRows(table, m_softwareName + " " + table.Pref(kPrefTitle) + " " + m_modelName);
    m_row = 4;
    table.SetPrefCell(m_row, 2, kPrefUse);
    const int first = OpenBlock();
    RepParamCursor cursor = Cursor();
    for (const std::string& row : ExpandBreakdownTabbedRows(m_setupTemplate, cursor, Format())) {
        const std::vector<std::string> cells = CutBreakdownRow(row);
        for (size_t i = 0; i < cells.size(); ++i)
            table.Table().SetText(m_row, 3 + static_cast<int>(i), cells[i]);
        ++m_row;
    }
    CloseBlock(table, first);
    table.Table().SetRows(m_row - 1);
}

} // namespace kv
