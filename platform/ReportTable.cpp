/*
 * Keeps a grid of report cells and turns blocks of it into text for copying. m_slots has one
 * number per grid position, row by row: 0 for a cell never written, else the cell's place, counted
 * from 1, in the chunks of m_blocks. Cell writes go through EditCell, which grows the table and
 * creates the cell on the first write, while Cell answers with a shared empty cell where there is
 * none. Removing rows or columns only counts the cells left without a slot, and Compact gathers
 * the survivors once enough have gone. Both copy routines take their texts from CopiedText, so
 * they treat numbers spread over three cells alike.
 */
#include "platform/ReportTable.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"
#include "platform/Sentinels.h"

namespace kv {
namespace {
const ReportCell kEmptyCell{};

// The text of a whole number held as a double: the words for an infinity or
// for the sentinels that mark an unbounded end, else its digits however
// large (from 9e18 on, beyond a long, in the exponent form that reads back).
std::string WholeText(double whole) {
    std::string out;
    // The last test is a negated "less than" so that a NaN passes it as well. Neither a NaN nor a
    // value too large for a long may reach the cast below, whose result would be undefined.
    if (std::isinf(whole) || std::fabs(whole) == kUnbounded || !(std::fabs(whole) < 9e18))
        FormatRealExact(whole, out);
    else
        FormatInteger(long(whole), out);
    return out;
}

// A cell's own tab or line break would break the rows and columns of a copy.
void AppendFlat(std::string& out, const std::string& s) {
    for (char ch : s)
        out += (ch == '\t' || ch == '\r' || ch == '\n') ? ' ' : ch;
}
} // namespace

void ReportTable::Resize(int rows, int cols) {
    rows = std::clamp(rows, 0, kMaxReportRows);
    cols = std::clamp(cols, 0, kMaxReportCols);
    if (rows == m_rows && cols == m_cols) return;
    if (cols == m_cols) {
        // Rows alone change: the cells stay where they are, so a table filled
        // row by row grows in amortised constant time.
        const size_t keep = size_t(rows) * size_t(cols);
        if (keep < m_slots.size()) {
            // The order matters: the cells are counted while their slots still exist, and Compact
            // runs after the cut because it keeps whatever a slot still refers to.
            DropSlots(m_slots.cbegin() + std::ptrdiff_t(keep), m_slots.cend());
            m_slots.resize(keep);
            Compact();
        } else {
            m_slots.resize(keep, 0);
        }
        m_rows = rows;
        m_rowHeights.resize(size_t(rows), 0.0);
        m_rowHidden.resize(size_t(rows), 0);
        return;
    }
    // A new column count moves the positions: going from 3 rows by 2 columns to 2 by 3, the cell
    // at row 2, column 1 moves from index 2 to index 3.
    std::vector<std::uint32_t> slots(size_t(rows) * size_t(cols), 0);
    const int keepRows = std::min(rows, m_rows), keepCols = std::min(cols, m_cols);
    // Swapping puts a 0 into the old grid for each cell that is kept. What is left there are the
    // cells cut off, which is just what DropSlots counts afterwards.
    for (int r = 1; r <= keepRows; ++r)
        for (int c = 1; c <= keepCols; ++c)
            std::swap(slots[size_t(r - 1) * size_t(cols) + size_t(c - 1)], m_slots[Slot(r, c)]);
    DropSlots(m_slots.cbegin(), m_slots.cend());
    m_slots = std::move(slots);
    Compact();
    m_rows = rows;
    m_cols = cols;
    m_rowHeights.resize(size_t(rows), 0.0);
    m_colWidths.resize(size_t(cols), 0.0);
    m_rowHidden.resize(size_t(rows), 0);
    m_colHidden.resize(size_t(cols), 0);
}

// Only counts; the slots keep their numbers. The caller has to erase or replace the range, or the
// same cells would be counted twice.
void ReportTable::DropSlots(std::vector<std::uint32_t>::const_iterator from,
                            std::vector<std::uint32_t>::const_iterator to) {
    m_dropped += size_t(std::count_if(from, to, [](std::uint32_t id) { return id != 0; }));
}

// With 100 cells stored, 49 dropped ones change nothing (98 is below 100), while 50 start the
// gathering. It moves the surviving cells to new blocks and renumbers them, so a reference taken
// from EditCell or Cell before it runs must not be used afterwards.
void ReportTable::Compact() {
    size_t stored = 0;
    for (const std::vector<ReportCell>& b : m_blocks)
        stored += b.size();
    // Once at least half the written cells are dropped ones: each gathering
    // costs no more than the drops before it.
    if (m_dropped == 0 || m_dropped * 2 < stored) return;
    std::vector<std::vector<ReportCell>> blocks;
    std::uint32_t next = 0;
    for (std::uint32_t& id : m_slots) {
        if (id == 0) continue;
        // next is the number of cells placed so far, so a block is started whenever the previous
        // one is full. This keeps the blocks filled without gaps, on which the arithmetic from
        // number to place depends.
        if (next % kBlockCells == 0) blocks.emplace_back().reserve(kBlockCells);
        // Numbers start at 1, hence the id - 1. With blocks of 4 cells, number 6 would be block 1,
        // offset 1.
        blocks.back().push_back(std::move(m_blocks[(id - 1) / kBlockCells][(id - 1) % kBlockCells]));
        // id refers to the slot itself, so this renumbers the grid. It has to follow the move
        // above, which still needs the old number.
        id = ++next;
    }
    m_blocks = std::move(blocks);
    m_dropped = 0;
}

const ReportCell& ReportTable::Cell(int row, int col) const {
    if (!Inside(row, col)) return kEmptyCell;
    const ReportCell* cell = Stored(Slot(row, col));
    return cell ? *cell : kEmptyCell;
}

// Compares contents and not slot numbers, which depend on the order of writing. A cell written and
// then left at its defaults equals one never written.
bool ReportTable::operator==(const ReportTable& other) const {
    if (m_rows != other.m_rows || m_cols != other.m_cols || m_rowHeights != other.m_rowHeights ||
        m_colWidths != other.m_colWidths || m_rowHidden != other.m_rowHidden ||
        m_colHidden != other.m_colHidden || m_title != other.m_title || m_hints != other.m_hints)
        return false;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const ReportCell* a = Stored(i);
        const ReportCell* b = other.Stored(i);
        if (!((a ? *a : kEmptyCell) == (b ? *b : kEmptyCell))) return false;
    }
    return true;
}

// Returns the cell to write to, creating it if needed. Blocks reserve their room beforehand, so
// adding further cells does not move the ones already there.
ReportCell& ReportTable::EditCell(int row, int col) {
    // A write to row or column 0 (or below) has nowhere to go: it lands in a
    // scratch cell that is never read back.
    if (row < 1 || col < 1 || row > kMaxReportRows || col > kMaxReportCols) {
        // Positions beyond the row or column limit end here too, since Resize would clamp them and
        // leave no slot. The scratch cell is reset on each such call, so nothing from an earlier
        // write shows through.
        m_discarded.cell = ReportCell{};
        return m_discarded.cell;
    }
    if (!Inside(row, col)) Resize(std::max(row, m_rows), std::max(col, m_cols));
    std::uint32_t& id = m_slots[Slot(row, col)];
    if (id != 0) return m_blocks[(id - 1) / kBlockCells][(id - 1) % kBlockCells];
    // A full last block gets a successor instead of growing, as growth would move its cells and
    // invalidate references to them.
    if (m_blocks.empty() || m_blocks.back().size() == m_blocks.back().capacity())
        m_blocks.emplace_back().reserve(kBlockCells);
    std::vector<ReportCell>& block = m_blocks.back();
    block.emplace_back();
    // Computed after the cell was added, so that block.size() already counts it: the first cell of
    // all gets number 1, and 0 stays free to mean "none".
    id = std::uint32_t((m_blocks.size() - 1) * kBlockCells + block.size());
    return block.back();
}

// Resets the text and the record of the number behind it; borders and spans stay as they were.
void ReportTable::SetText(int row, int col, std::string text) {
    ReportCell& cell = EditCell(row, col);
    cell.text = std::move(text);
    cell.request = NumberRequest::None;
    cell.number = 0.0;
    cell.decimals = 0;
    cell.width = 0;
}

void ReportTable::SetPaddedText(int row, int col, const std::string& text, int leading, int trailing) {
    SetText(row, col,
            std::string(size_t(std::max(leading, 0)), ' ') + text +
                std::string(size_t(std::max(trailing, 0)), ' '));
}

void ReportTable::SetInteger(int row, int col, long value) {
    ReportCell& cell = EditCell(row, col);
    FormatInteger(value, cell.text);
    cell.number = double(value);
    cell.request = NumberRequest::Integer;
}

void ReportTable::SetCountEnd(int row, int col, long value) {
    ReportCell& cell = EditCell(row, col);
    FormatCountEnd(value, cell.text);
    cell.number = double(value);
    cell.request = NumberRequest::Integer;
}

void ReportTable::SetRounded(int row, int col, double value) {
    ReportCell& cell = EditCell(row, col);
    cell.number = value;
    cell.request = NumberRequest::Rounded;
    cell.text.clear();
    // A NaN leaves the text empty, but the cell still records the value and the request.
    if (std::isnan(value)) return;
    // Halves go up, towards the larger number: 2.5 gives 3 and -2.5 gives -2.
    cell.text = WholeText(std::floor(value + 0.5));
}

void ReportTable::SetReal(int row, int col, double value, int decimals, int width) {
    ReportCell& cell = EditCell(row, col);
    FormatRealFull(value, cell.text, decimals, width);
    cell.number = value;
    cell.request = NumberRequest::Real;
    cell.decimals = decimals;
    cell.width = width;
}

// Spreads the number over three cells of the row: mantissa, marker and exponent. The two
// right-hand cells are written even when their part is empty, so that an earlier exponent does not
// linger. Only the first one carries the value and the RealParts request, by which CopiedText
// recognises the group.
void ReportTable::SetRealParts(int row, int col, double value, NumberKind kind) {
    std::string m, k, e;
    FormatRealParts(value, m, k, e, kind);
    SetText(row, col + 1, std::move(k));
    SetText(row, col + 2, std::move(e));
    ReportCell& cell = EditCell(row, col);
    cell.text = std::move(m);
    cell.number = value;
    cell.request = NumberRequest::RealParts;
    cell.kind = kind;
}

void ReportTable::SetHalfInteger(int row, int col, double value) {
    // Unlike in SetRounded, a NaN leaves the cell untouched.
    if (std::isnan(value)) return;
    const double whole = std::floor(value);
    ReportCell& cell = EditCell(row, col);
    cell.text = WholeText(whole);
    cell.number = value;
    cell.request = NumberRequest::HalfInteger;
    // Tests whether the value, rounded to the nearest half, lies above the whole part. For 3.5,
    // floor(7.5) = 7 is above 6 and the sign is written; for 3.2, floor(6.9) = 6 is not. The
    // right-hand cell is written only in the first case.
    if (std::floor(2 * value + 0.5) > 2 * whole) SetText(row, col + 1, "\xC2\xBD"); // one half
}

void ReportTable::SetPreferenceText(int row, int col, int index, std::string text) {
    SetText(row, col, std::move(text));
    EditCell(row, col).preferenceText = index;
}

// Changes the text alone: number and request survive, whereas SetPaddedText goes through SetText
// and clears them.
void ReportTable::PadCell(int row, int col, int leading, int trailing) {
    if (leading <= 0 && trailing <= 0) return;
    ReportCell& cell = EditCell(row, col);
    cell.text = std::string(size_t(std::max(leading, 0)), ' ') + cell.text +
                std::string(size_t(std::max(trailing, 0)), ' ');
}

void ReportTable::SetBlockBorder(const ReportBlock& block, int bits) {
    if (block.IsEmpty()) return;
    for (int r = block.row1; r <= block.row2; ++r)
        for (int c = block.col1; c <= block.col2; ++c)
            SetBorder(r, c, bits);
}

void ReportTable::FrameBlock(const ReportBlock& block) {
    if (block.IsEmpty()) return;
    for (int c = block.col1; c <= block.col2; ++c) {
        AddBorder(block.row1, c, kBorderTop);
        AddBorder(block.row2, c, kBorderBottom);
    }
    for (int r = block.row1; r <= block.row2; ++r) {
        AddBorder(r, block.col1, kBorderLeft);
        AddBorder(r, block.col2, kBorderRight);
    }
}

// A span below 1 becomes 1. It may reach past the block being copied; BlockTextAligned cuts it off
// there.
void ReportTable::SetSpan(int row, int col, int rows, int cols) {
    ReportCell& cell = EditCell(row, col);
    cell.rowSpan = std::max(rows, 1);
    cell.colSpan = std::max(cols, 1);
}

void ReportTable::SetRowHeight(int row, double points) {
    // Zero is accepted and reads back just like a height never set.
    if (row < 1 || row > kMaxReportRows || !std::isfinite(points) || points < 0) return;
    if (row > m_rows) Resize(row, m_cols);
    m_rowHeights[size_t(row - 1)] = points;
}

double ReportTable::RowHeight(int row) const {
    return row >= 1 && row <= m_rows ? m_rowHeights[size_t(row - 1)] : 0.0;
}

void ReportTable::SetColWidth(int col, double chars) {
    if (col < 1 || col > kMaxReportCols || !std::isfinite(chars) || chars < 0) return;
    if (col > m_cols) Resize(m_rows, col);
    m_colWidths[size_t(col - 1)] = chars;
}

double ReportTable::ColWidth(int col) const {
    return col >= 1 && col <= m_cols ? m_colWidths[size_t(col - 1)] : 0.0;
}

void ReportTable::SetRowHidden(int row, bool hidden) {
    // Showing a row beyond the table asks for nothing; hiding one grows it.
    if (row < 1 || row > kMaxReportRows || (row > m_rows && !hidden)) return;
    if (row > m_rows) Resize(row, m_cols);
    m_rowHidden[size_t(row - 1)] = hidden ? 1 : 0;
}

bool ReportTable::RowHidden(int row) const {
    return row >= 1 && row <= m_rows && m_rowHidden[size_t(row - 1)] != 0;
}

void ReportTable::SetColHidden(int col, bool hidden) {
    if (col < 1 || col > kMaxReportCols || (col > m_cols && !hidden)) return;
    if (col > m_cols) Resize(m_rows, col);
    m_colHidden[size_t(col - 1)] = hidden ? 1 : 0;
}

bool ReportTable::ColHidden(int col) const {
    return col >= 1 && col <= m_cols && m_colHidden[size_t(col - 1)] != 0;
}

// Only slots are shifted; the cells stay where they are and keep their numbers. The new rows start
// with empty slots, no set height and not hidden.
void ReportTable::InsertRows(int before, int count) {
    if (before < 1) return;
    // Clipped to the room left below the row limit, so a full table ignores the call.
    count = std::min(count, kMaxReportRows - m_rows);
    if (count <= 0) return;
    // A position past the end appends without a gap: with 5 rows, before = 9 becomes 6.
    before = std::min(before, m_rows + 1);
    const auto at = m_slots.begin() + std::ptrdiff_t(size_t(before - 1) * size_t(m_cols));
    m_slots.insert(at, size_t(count) * size_t(m_cols), 0);
    m_rowHeights.insert(m_rowHeights.begin() + (before - 1), size_t(count), 0.0);
    m_rowHidden.insert(m_rowHidden.begin() + (before - 1), size_t(count), 0);
    m_rows += count;
}

void ReportTable::DeleteRows(int row, int count) {
    if (count <= 0 || row < 1 || row > m_rows) return;
    // Stops at the last row: with 8 rows, deleting 5 from row 7 removes 2.
    count = std::min(count, m_rows - row + 1);
    const auto from = m_slots.begin() + std::ptrdiff_t(size_t(row - 1) * size_t(m_cols));
    const auto to = from + std::ptrdiff_t(size_t(count) * size_t(m_cols));
    // Counted before the erase, while the range is still valid, and compacted after it, when only
    // the surviving cells have slots.
    DropSlots(from, to);
    m_slots.erase(from, to);
    Compact();
    m_rowHeights.erase(m_rowHeights.begin() + (row - 1), m_rowHeights.begin() + (row - 1 + count));
    m_rowHidden.erase(m_rowHidden.begin() + (row - 1), m_rowHidden.begin() + (row - 1 + count));
    m_rows -= count;
}

namespace {
std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Whether the number of three cells at (row, col) is in exponent form.
bool Joined(const ReportTable& t, int row, int col) {
    // Both the marker and the exponent must hold more than blanks; otherwise the three cells are
    // copied one by one as they stand.
    return !Trimmed(t.Text(row, col + 1)).empty() && !Trimmed(t.Text(row, col + 2)).empty();
}

// The text a copy of the block takes from cell (row, col) of t.
std::string CopiedText(const ReportTable& t, int row, int col, const ReportBlock& block) {
    // A number written in three cells (mantissa, marker, exponent) is
    // copied whole into its first cell, so that a spreadsheet reads one
    // number; its two other cells are copied blank, as those of a number
    // without an exponent are.
    const auto partOf = [&](int c) {
        // Looks one and two columns to the left for the first cell of a joined number. The whole
        // number must lie inside the block: with a number in columns 3 to 5, a block of columns 3
        // to 4 copies the mantissa and the marker as separate texts.
        for (int k = 1; k <= 2; ++k)
            if (c - k >= block.col1 && c - k + 2 <= block.col2 &&
                t.Cell(row, c - k).request == NumberRequest::RealParts && Joined(t, row, c - k))
                return true;
        return false;
    };
    const ReportCell& cell = t.Cell(row, col);
    if (cell.request == NumberRequest::RealParts && col + 2 <= block.col2 && Joined(t, row, col))
        return Trimmed(cell.text) + Trimmed(t.Text(row, col + 1)) + Trimmed(t.Text(row, col + 2));
    if (partOf(col)) return " ";
    return t.Text(row, col);
}
} // namespace

std::string ReportTable::BlockText(const ReportBlock& block) const {
    std::string out;
    if (block.IsEmpty()) return out;
    bool firstRow = true;
    for (int r = block.row1; r <= block.row2; ++r) {
        if (RowHidden(r)) continue;
        if (!firstRow) out += '\n';
        firstRow = false;
        // A flag and not a test for col1, because a hidden first column would otherwise leave a
        // tab at the start of the line. The row flag does the same for line breaks.
        bool firstCol = true;
        for (int c = block.col1; c <= block.col2; ++c) {
            if (ColHidden(c)) continue;
            if (!firstCol) out += '\t';
            firstCol = false;
            AppendFlat(out, CopiedText(*this, r, c, block));
        }
    }
    return out;
}

namespace {
// Characters, not bytes, of UTF-8 text: "½" takes one column.
size_t Chars(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped. "½" is C2 BD: C2 counts, BD does
    // not.
    for (unsigned char ch : s)
        n += (ch & 0xC0) != 0x80;
    return n;
}
} // namespace

// Works in two passes: the first finds the width of each column from the texts as they will be
// copied, the second pads each text to that width, with one blank between columns.
std::string ReportTable::BlockTextAligned(const ReportBlock& block) const {
    std::string out;
    if (block.IsEmpty()) return out;
    // A text spanning several columns runs over them: it does not widen its
    // first column.
    const auto spanEnd = [&](int r, int c) { return std::min(c + Cell(r, c).colSpan - 1, block.col2); };
    // Hidden columns keep width 0, since the pass below measures only visible cells.
    std::vector<size_t> width(size_t(block.col2 - block.col1 + 1), 0);
    for (int r = block.row1; r <= block.row2; ++r)
        for (int c = block.col1; c <= block.col2; ++c)
            if (!RowHidden(r) && !ColHidden(c) && spanEnd(r, c) == c)
                width[size_t(c - block.col1)] =
                    std::max(width[size_t(c - block.col1)], Chars(CopiedText(*this, r, c, block)));
    bool firstRow = true;
    for (int r = block.row1; r <= block.row2; ++r) {
        if (RowHidden(r)) continue;
        if (!firstRow) out += '\n';
        firstRow = false;
        std::string line;
        bool firstCol = true;
        for (int c = block.col1; c <= block.col2; ++c) {
            if (ColHidden(c)) continue;
            if (!firstCol) line += ' ';
            firstCol = false;
            const std::string t = CopiedText(*this, r, c, block);
            AppendFlat(line, t);
            size_t room = width[size_t(c - block.col1)];
            // Adds the width of each further visible column the text spans, plus its separating
            // blank: widths 4 and 6 give room for 4 + 1 + 6 = 11. The loop advances c itself, so
            // the outer loop goes on behind the span and the covered cells are not printed.
            for (const int last = spanEnd(r, c); c < last;)
                if (!ColHidden(++c)) room += 1 + width[size_t(c - block.col1)];
            // The min keeps the unsigned difference from wrapping round when a text is longer than
            // its room; nothing is added then, and the rest of the line moves to the right.
            line.append(room - std::min(room, Chars(t)), ' ');
        }
        // Blanks at the end go, including those that belong to the last text.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line;
    }
    return out;
}

// A cell counts when it has text, even if only blanks, or a border. Row heights and hidden flags
// play no part, and a table without such a cell gives 0.
int ReportTable::LastUsedRow() const {
    for (int r = m_rows; r >= 1; --r)
        for (int c = 1; c <= m_cols; ++c) {
            const ReportCell* cell = Stored(Slot(r, c));
            if (cell && (!cell->text.empty() || cell->borders)) return r;
        }
    return 0;
}

// Goes by the cell that holds the text and not by its span: a text in column 2 that spans three
// columns gives 2.
int ReportTable::LastUsedCol() const {
    for (int c = m_cols; c >= 1; --c)
        for (int r = 1; r <= m_rows; ++r) {
            const ReportCell* cell = Stored(Slot(r, c));
            if (cell && (!cell->text.empty() || cell->borders)) return c;
        }
    return 0;
}

} // namespace kv
