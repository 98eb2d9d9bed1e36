#pragma once
// A result table as plain data: the cells of a report with their texts, the
// numbers behind them and how they were asked to be written, spans, row
// heights, column widths and per-side borders.  Engine-side code fills one
// (report routines, the simulation representations, the batch mode); the
// table window shows it, Copy and Print read it, tests read it without a
// window, and it writes itself as tab-separated text.
//
// Rows and columns count from 1, as in the table window.  Writing past the
// current size grows the table (up to kMaxReportRows x kMaxReportCols; a write
// beyond, or to row or column 0, goes nowhere); reading outside it gives an
// empty cell.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/NumberText.h"

namespace kv {

// The largest table: a listing of 100,000 values with its heading fits, and a
// stray row number cannot make a table take all memory.
constexpr int kMaxReportRows = 1000000;
constexpr int kMaxReportCols = 256;

// Borders of a cell, combined as a bit mask (the grid's values).
enum ReportBorder : int {
    kBorderLeft = 1,
    kBorderRight = 2,
    kBorderTop = 4,
    kBorderBottom = 8,
    kBorderAll = 15,
};

enum class ReportAlign : int { Default = 0, Left, Center, Right };

// How a cell's number was asked to be written.
enum class NumberRequest : int {
    None = 0,    // a text cell
    Integer,     // FormatInteger
    Rounded,     // the nearest whole number
    Real,        // FormatRealFull with the cell's decimals and width
    RealParts,   // mantissa in the cell, then marker and exponent in the next two
    HalfInteger, // a whole number, or one with ".5"
};

struct ReportCell {
    std::string text;
    double number = 0.0;
    NumberRequest request = NumberRequest::None;
    int decimals = 0; // for Real
    int width = 0;    // for Real
    NumberKind kind;  // for RealParts: what the number is, which decides its digits
    int borders = 0;  // ReportBorder bits
    ReportAlign align = ReportAlign::Default;
    int preferenceText = 0; // index of a preference-set text shown here; 0 = none
    bool isStatic = false;  // a label, not a value (kept when the values are refreshed)
    bool wrap = false;
    int rowSpan = 1; // a cell drawn over rowSpan x colSpan cells
    int colSpan = 1;
    bool HasNumber() const { return request != NumberRequest::None; }
    bool operator==(const ReportCell&) const = default;
};

// How a table window shows a table beyond its cells; the table itself and its
// text ignore it.
struct ReportShowHints {
    bool verticalScrollBar = false; // always shown; otherwise only when needed
    bool fitUnsizedColumns = false; // columns without a width fit their widest text
    bool operator==(const ReportShowHints&) const = default;
};

struct ReportBlock {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0; // inclusive, from 1
    bool IsEmpty() const { return row1 < 1 || col1 < 1 || row2 < row1 || col2 < col1; }
};

class ReportTable {
public:
    ReportTable() = default;
    ReportTable(int rows, int cols) { Resize(rows, cols); }

    // ---- size
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    // Keeps the cells that stay inside.
    void Resize(int rows, int cols);
    void SetRows(int rows) { Resize(rows, m_cols); }
    void SetCols(int cols) { Resize(m_rows, cols); }
    void Clear() {
        Resize(0, 0);
        m_title.clear();
        m_hints = {};
    }

    // ---- cells (writes outside 1..n grow the table; a row or column below 1 is ignored)
    const ReportCell& Cell(int row, int col) const;
    ReportCell& EditCell(int row, int col);
    const std::string& Text(int row, int col) const { return Cell(row, col).text; }
    void SetText(int row, int col, std::string text);
    // The text with `leading` and `trailing` blanks around it.
    void SetPaddedText(int row, int col, const std::string& text, int leading, int trailing);
    void SetInteger(int row, int col, long value);
    // An end of a range of whole numbers: FormatCountEnd, "infinity" for the
    // sentinel of an unbounded end.
    void SetCountEnd(int row, int col, long value);
    void SetRounded(int row, int col, double value);
    void SetReal(int row, int col, double value, int decimals = 0, int width = 0);
    // The three texts of FormatRealParts in col, col + 1 and col + 2, with
    // the digits of the kind of number the writer hands over.
    void SetRealParts(int row, int col, double value, NumberKind kind = kGivenValue);
    void SetHalfInteger(int row, int col, double value);
    void SetPreferenceText(int row, int col, int index, std::string text);
    // Puts blanks before and after a cell's text, keeping its number (the
    // table window's writers take such blanks: "1,234  ").
    void PadCell(int row, int col, int leading, int trailing);
    void SetStatic(int row, int col, bool on = true) { EditCell(row, col).isStatic = on; }
    void SetAlign(int row, int col, ReportAlign align) { EditCell(row, col).align = align; }
    void SetWrap(int row, int col, bool on = true) { EditCell(row, col).wrap = on; }

    // ---- borders and spans
    void SetBorder(int row, int col, int bits) { EditCell(row, col).borders = bits; }
    void AddBorder(int row, int col, int bits) { EditCell(row, col).borders |= bits; }
    void SetBlockBorder(const ReportBlock& block, int bits);
    // A frame around the block: the outer sides of its edge cells.
    void FrameBlock(const ReportBlock& block);
    void SetSpan(int row, int col, int rows, int cols);

    // ---- geometry: heights in points, widths in characters; 0 = the default
    // (a negative or non-finite size is ignored)
    void SetRowHeight(int row, double points);
    double RowHeight(int row) const;
    void SetColWidth(int col, double chars);
    double ColWidth(int col) const;

    // ---- hidden rows and columns: kept with their cells, not shown, and left
    // out of the text (Copy) and of printing.  A height or width of 0 is the
    // default size, not a hidden row.
    void SetRowHidden(int row, bool hidden = true);
    bool RowHidden(int row) const;
    void SetColHidden(int col, bool hidden = true);
    bool ColHidden(int col) const;

    // ---- rows
    void InsertRows(int before, int count);
    void DeleteRows(int row, int count);

    // ---- caption
    void SetTitle(std::string title) { m_title = std::move(title); }
    const std::string& Title() const { return m_title; }

    // ---- how a window shows it
    const ReportShowHints& ShowHints() const { return m_hints; }
    void SetShowHints(const ReportShowHints& hints) { m_hints = hints; }

    // ---- text (hidden rows and columns left out)
    // Cells separated by tabs and rows by line breaks, a cell's own tabs and
    // line breaks turned into blanks: what Copy puts on the clipboard.
    std::string BlockText(const ReportBlock& block) const;
    std::string TabText() const { return BlockText({1, 1, m_rows, m_cols}); }
    // The block as columns padded with blanks to their widest text (counted
    // in characters) and one blank between them, trailing blanks dropped.
    std::string BlockTextAligned(const ReportBlock& block) const;

    // Same size, cells, heights, widths, hidden rows and columns, title and show hints.
    bool operator==(const ReportTable& other) const;
    // The last row and column holding a text or a border (0 when none).
    int LastUsedRow() const;
    int LastUsedCol() const;

private:
    size_t Slot(int row, int col) const { return size_t(row - 1) * size_t(m_cols) + size_t(col - 1); }
    bool Inside(int row, int col) const { return row >= 1 && row <= m_rows && col >= 1 && col <= m_cols; }
    // Counts the written cells among slots that are dropped, and gathers the
    // written cells into fresh blocks once most of them are dropped ones.
    void DropSlots(std::vector<std::uint32_t>::const_iterator from,
                   std::vector<std::uint32_t>::const_iterator to);
    void Compact();

    // The cells: a number per cell of the table, 0 for a cell never written
    // (it reads as an empty one), else the written cell's place + 1 in the
    // blocks.  A table of many rows costs what its written cells hold, and a
    // block never moves, so that a cell's reference stays while others are
    // written.  A block holds kBlockCells places; after a copy a block may
    // hold fewer, and the next cell starts a new block.
    static constexpr std::uint32_t kBlockCells = 1024;
    const ReportCell* Stored(size_t slot) const {
        const std::uint32_t id = m_slots[slot];
        return id == 0 ? nullptr : &m_blocks[(id - 1) / kBlockCells][(id - 1) % kBlockCells];
    }

    int m_rows = 0;
    int m_cols = 0;
    std::vector<std::uint32_t> m_slots;            // row-major
    std::vector<std::vector<ReportCell>> m_blocks; // the written cells
    size_t m_dropped = 0;                          // written cells no slot names any more
    std::vector<double> m_rowHeights;              // per row
    std::vector<double> m_colWidths;               // per column
    std::vector<char> m_rowHidden;                 // per row
    std::vector<char> m_colHidden;                 // per column
    std::string m_title;
    ReportShowHints m_hints;
    // Where a write outside the table lands (EditCell): never read back, so
    // no part of the table's value and equal in every table.
    struct DiscardedCell {
        ReportCell cell;
        bool operator==(const DiscardedCell&) const { return true; }
    };
    DiscardedCell m_discarded;
};

} // namespace kv
