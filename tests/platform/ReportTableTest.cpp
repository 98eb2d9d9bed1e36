#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/NumberText.h"
#include "platform/ReportTable.h"
#include "platform/ResultSpec.h"

using namespace kv;

namespace {
const std::string kHalf = "\xC2\xBD"; // "½"
const double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

// Each writer keeps the number and how it was asked to be written beside the
// text the table window shows (the texts are those of the table window's
// writers for the same calls).
TEST(ReportTable, NumberWritersKeepTextNumberAndRequest) {
    struct Case {
        const char* what;
        void (*write)(ReportTable&);
        std::string text;
        double number;
        NumberRequest request;
    } cases[] = {
        {"integer", [](ReportTable& t) { t.SetInteger(1, 1, 1234567); }, "1,234,567", 1234567,
         NumberRequest::Integer},
        {"the largest count held", [](ReportTable& t) { t.SetInteger(1, 1, 2147483646); }, "2,147,483,646",
         2147483646, NumberRequest::Integer},
        {"rounded half up", [](ReportTable& t) { t.SetRounded(1, 1, 2.5); }, "3", 2.5,
         NumberRequest::Rounded},
        {"rounded negative half", [](ReportTable& t) { t.SetRounded(1, 1, -2.5); }, "-2", -2.5,
         NumberRequest::Rounded},
        {"rounded beyond int", [](ReportTable& t) { t.SetRounded(1, 1, 1e300); }, "1e300", 1e300,
         NumberRequest::Rounded},
        {"a typed population of the largest count", [](ReportTable& t) { t.SetRounded(1, 1, 2147483646.0); },
         "2,147,483,646", 2147483646.0, NumberRequest::Rounded},
        {"rounded unbounded end", [](ReportTable& t) { t.SetRounded(1, 1, -1.1e99); }, "-infinity", -1.1e99,
         NumberRequest::Rounded},
        {"real with decimals", [](ReportTable& t) { t.SetReal(1, 1, 0.123456, 3); }, "0.123", 0.123456,
         NumberRequest::Real},
        {"real, automatic decimals", [](ReportTable& t) { t.SetReal(1, 1, 49999.5); }, "49,999.5", 49999.5,
         NumberRequest::Real},
        {"real parts", [](ReportTable& t) { t.SetRealParts(1, 1, 2.5e7); }, "2.50000", 2.5e7,
         NumberRequest::RealParts},
        {"half integer", [](ReportTable& t) { t.SetHalfInteger(1, 1, 3.5); }, "3", 3.5,
         NumberRequest::HalfInteger},
    };
    for (const Case& c : cases) {
        ReportTable t;
        c.write(t);
        EXPECT_EQ(t.Text(1, 1), c.text) << c.what;
        EXPECT_EQ(t.Cell(1, 1).number, c.number) << c.what;
        EXPECT_EQ(t.Cell(1, 1).request, c.request) << c.what;
        EXPECT_TRUE(t.Cell(1, 1).HasNumber()) << c.what;
    }
}

TEST(ReportTable, SplitNumbersFillTheirNeighbours) {
    ReportTable t(2, 6);
    t.SetRealParts(1, 1, 2.5e7);
    EXPECT_EQ(t.Text(1, 2), "e");
    EXPECT_EQ(t.Text(1, 3), "7");
    EXPECT_FALSE(t.Cell(1, 2).HasNumber()); // the marker and exponent are plain texts
    // A half shows as a second cell; a whole number leaves the next cell alone.
    t.SetText(2, 4, "keep");
    t.SetHalfInteger(2, 1, -0.5);
    EXPECT_EQ(t.Text(2, 1), "-1");
    EXPECT_EQ(t.Text(2, 2), kHalf);
    t.SetHalfInteger(2, 3, 3.0);
    EXPECT_EQ(t.Text(2, 3), "3");
    EXPECT_EQ(t.Text(2, 4), "keep");
    // Nothing to show for a NaN: a half integer writes nothing, a rounded
    // number an empty text.
    t.SetHalfInteger(2, 5, kNaN);
    EXPECT_EQ(t.Text(2, 5), "");
    EXPECT_FALSE(t.Cell(2, 5).HasNumber());
    t.SetRounded(2, 6, kNaN);
    EXPECT_EQ(t.Text(2, 6), "");
}

// A text written over a number is a text: nothing of the number stays behind
// for a reader of the table (the batch writer, a representation writer).
TEST(ReportTable, TextOverANumberForgetsTheNumber) {
    ReportTable t;
    t.SetReal(1, 1, 1.25, 2, 8);
    t.SetText(1, 1, "n/a");
    const ReportCell& c = t.Cell(1, 1);
    EXPECT_EQ(c.text, "n/a");
    EXPECT_FALSE(c.HasNumber());
    EXPECT_EQ(c.number, 0.0);
    EXPECT_EQ(c.decimals, 0);
    EXPECT_EQ(c.width, 0);
    t.SetPaddedText(1, 2, "Mean", 2, 1);
    EXPECT_EQ(t.Text(1, 2), "  Mean ");
    t.SetPaddedText(1, 3, "x", -4, -1);
    EXPECT_EQ(t.Text(1, 3), "x");
    t.SetInteger(2, 2, 1234);
    t.PadCell(2, 2, 1, 2);
    EXPECT_EQ(t.Text(2, 2), " 1,234  ");
    EXPECT_EQ(t.Cell(2, 2).number, 1234.0); // still the number it was
    t.PadCell(2, 2, -1, 0);
    EXPECT_EQ(t.Text(2, 2), " 1,234  ");
    t.SetPreferenceText(2, 1, 7, "Count");
    EXPECT_EQ(t.Text(2, 1), "Count");
    EXPECT_EQ(t.Cell(2, 1).preferenceText, 7);
}

TEST(ReportTable, GrowsOnWritesAndRefusesWritesThatHaveNowhereToGo) {
    ReportTable t;
    t.SetText(5, 3, "x");
    EXPECT_EQ(t.Rows(), 5);
    EXPECT_EQ(t.Cols(), 3);
    EXPECT_EQ(t.Text(5, 3), "x");
    EXPECT_EQ(t.Text(9, 9), ""); // reading outside is an empty cell

    // Row or column 0 (or below) and writes past the largest table change nothing.
    const ReportTable before = t;
    t.SetText(0, 1, "lost");
    t.SetInteger(2, -1, 3);
    t.SetBorder(0, 0, kBorderAll);
    t.SetText(kMaxReportRows + 1, 1, "too far");
    t.SetText(1, kMaxReportCols + 1, "too far");
    EXPECT_EQ(t, before);
    EXPECT_EQ(t.Text(0, 1), "");

    // Resizing keeps the cells that stay inside; negative sizes are empty.
    t.SetText(1, 1, "a");
    t.Resize(2, 2);
    EXPECT_EQ(t.Text(1, 1), "a");
    EXPECT_EQ(t.Text(5, 3), "");
    t.Resize(6, 4);
    EXPECT_EQ(t.Text(1, 1), "a");
    EXPECT_EQ(t.Text(5, 3), "");
    t.Resize(-3, 2);
    EXPECT_EQ(t.Rows(), 0);
    t.Resize(kMaxReportRows + 10, 0); // no columns: no cells to allocate
    EXPECT_EQ(t.Rows(), kMaxReportRows);
    t.Clear();
    EXPECT_EQ(t.Rows(), 0);
    EXPECT_EQ(t.Cols(), 0);
}

TEST(ReportTable, HeightsAndWidths) {
    ReportTable t(2, 2);
    t.SetRowHeight(4, 14.0); // grows the table
    EXPECT_EQ(t.Rows(), 4);
    EXPECT_EQ(t.RowHeight(4), 14.0);
    EXPECT_EQ(t.RowHeight(1), 0.0); // the default
    t.SetColWidth(3, 20.5);
    EXPECT_EQ(t.Cols(), 3);
    EXPECT_EQ(t.ColWidth(3), 20.5);
    // Sizes that cannot be drawn are ignored.
    for (double bad : {-1.0, kNaN, std::numeric_limits<double>::infinity()}) {
        t.SetRowHeight(4, bad);
        t.SetColWidth(3, bad);
    }
    EXPECT_EQ(t.RowHeight(4), 14.0);
    EXPECT_EQ(t.ColWidth(3), 20.5);
    t.SetRowHeight(0, 5.0);
    EXPECT_EQ(t.RowHeight(0), 0.0);
    EXPECT_EQ(t.Rows(), 4);
}

TEST(ReportTable, InsertAndDeleteRowsMoveCellsAndHeights) {
    ReportTable t(3, 2);
    for (int r = 1; r <= 3; ++r) {
        t.SetInteger(r, 1, r);
        t.SetRowHeight(r, 10.0 + r);
    }
    t.InsertRows(2, 2);
    ASSERT_EQ(t.Rows(), 5);
    EXPECT_EQ(t.Text(1, 1), "1");
    EXPECT_EQ(t.Text(2, 1), "");
    EXPECT_EQ(t.Text(4, 1), "2");
    EXPECT_EQ(t.RowHeight(4), 12.0);
    EXPECT_EQ(t.RowHeight(2), 0.0);
    t.InsertRows(99, 1); // past the end: appended
    EXPECT_EQ(t.Rows(), 6);
    t.DeleteRows(2, 2);
    EXPECT_EQ(t.Rows(), 4);
    EXPECT_EQ(t.Text(2, 1), "2");
    EXPECT_EQ(t.RowHeight(3), 13.0);
    t.DeleteRows(3, 100); // cut at the end
    EXPECT_EQ(t.Rows(), 2);
    t.DeleteRows(7, 1);
    t.InsertRows(0, 1);
    t.InsertRows(1, -2);
    EXPECT_EQ(t.Rows(), 2);
    // Never past the largest table (a table without columns, so no cells are made).
    ReportTable rowsOnly(2, 0);
    rowsOnly.InsertRows(1, kMaxReportRows);
    EXPECT_EQ(rowsOnly.Rows(), kMaxReportRows);
}

TEST(ReportTable, BordersAndSpans) {
    ReportTable t(4, 4);
    t.FrameBlock({2, 2, 3, 4});
    EXPECT_EQ(t.Cell(2, 2).borders, kBorderLeft | kBorderTop);
    EXPECT_EQ(t.Cell(2, 3).borders, kBorderTop);
    EXPECT_EQ(t.Cell(3, 4).borders, kBorderRight | kBorderBottom);
    EXPECT_EQ(t.Cell(1, 1).borders, 0);
    // A one-row block gets top and bottom on every cell.
    t.FrameBlock({1, 1, 1, 2});
    EXPECT_EQ(t.Cell(1, 1).borders, kBorderLeft | kBorderTop | kBorderBottom);
    t.SetBlockBorder({4, 1, 4, 4}, kBorderBottom);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(t.Cell(4, c).borders, kBorderBottom);
    t.AddBorder(4, 1, kBorderTop);
    EXPECT_EQ(t.Cell(4, 1).borders, kBorderBottom | kBorderTop);
    t.SetBlockBorder({3, 3, 2, 2}, kBorderAll); // an empty block does nothing
    EXPECT_EQ(t.Cell(2, 2).borders, kBorderLeft | kBorderTop);
    t.SetSpan(1, 3, 2, 0);
    EXPECT_EQ(t.Cell(1, 3).rowSpan, 2);
    EXPECT_EQ(t.Cell(1, 3).colSpan, 1);
    // Borders count as used; texts as well.
    EXPECT_EQ(t.LastUsedRow(), 4);
    EXPECT_EQ(t.LastUsedCol(), 4);
    ReportTable u(5, 5);
    EXPECT_EQ(u.LastUsedRow(), 0);
    u.SetText(3, 2, "x");
    EXPECT_EQ(u.LastUsedRow(), 3);
    EXPECT_EQ(u.LastUsedCol(), 2);
}

// The copy format of the table window: tabs between cells, line breaks
// between rows, nothing after the last row; a cell's own tab or line break
// becomes a blank so that rows and columns survive a paste.
TEST(ReportTable, TabTextIsTheCopyFormat) {
    ReportTable t(3, 3);
    t.SetText(1, 1, "  Interval");
    t.SetText(1, 2, "two\twords");
    t.SetText(1, 3, "line\r\nbreak");
    t.SetInteger(2, 1, 1);
    t.SetReal(2, 2, 1.5, 2);
    t.SetHalfInteger(3, 1, 2.5);
    EXPECT_EQ(t.TabText(), "  Interval\ttwo words\tline  break\n1\t1.50\t\n2\t" + kHalf + "\t");
    EXPECT_EQ(t.BlockText({2, 2, 3, 3}), "1.50\t\n" + kHalf + "\t");
    // A block reaching past the table keeps its shape with empty cells.
    EXPECT_EQ(t.BlockText({3, 3, 4, 4}), "\t\n\t");
    EXPECT_EQ(t.BlockText({2, 2, 1, 1}), "");
    EXPECT_EQ(ReportTable().TabText(), "");
}

// A number of three cells (mantissa, marker, exponent) is copied as one
// number in its first cell, its other cells blank as those of a number
// without exponent are, so that a spreadsheet reads 2.5e7 and not
// 2.50000 | e | 7; a block holding part of it copies the parts as they stand.
TEST(ReportTable, ThreeCellNumbersAreCopiedAsOneCell) {
    ReportTable t(2, 5);
    t.SetText(1, 1, "Model");
    t.SetRealParts(1, 2, 2.5e7);
    t.SetText(1, 5, "x");
    t.SetPaddedText(2, 1, "Normal", 2, 0);
    t.SetRealParts(2, 2, 1.5);
    std::string m, k, e;
    FormatRealParts(2.5e7, m, k, e);
    ASSERT_EQ(k, "e"); // the example needs a number in exponent form
    const std::string whole = m + "e" + e;
    EXPECT_EQ(t.TabText(), "Model\t" + whole + "\t \t \tx\n  Normal\t1.50000\t \t \t");
    EXPECT_EQ(t.BlockText({1, 3, 1, 5}), "e\t" + e + "\tx");
    EXPECT_EQ(t.BlockText({1, 2, 1, 3}), m + "\te");
    EXPECT_EQ(t.BlockTextAligned({1, 1, 1, 5}), "Model " + whole + "     x");
}

TEST(ReportTable, AlignedTextCountsCharactersNotBytes) {
    ReportTable t(2, 3);
    t.SetText(1, 1, "1.50");
    t.SetText(1, 2, "3");
    t.SetText(2, 1, kHalf);
    t.SetText(2, 2, "12");
    t.SetText(2, 3, "x");
    EXPECT_EQ(t.BlockTextAligned({1, 1, 2, 2}), "1.50 3\n" + kHalf + "    12");
    // Trailing blanks of a row go.
    EXPECT_EQ(t.BlockTextAligned({1, 1, 2, 3}), "1.50 3\n" + kHalf + "    12 x");
    EXPECT_EQ(t.BlockTextAligned({2, 2, 1, 1}), "");
}

TEST(ReportTable, EqualTablesHoldTheSameCells) {
    auto fill = [](ReportTable& t) {
        t.SetPaddedText(1, 1, "Model", 2, 0);
        t.SetRealParts(2, 4, 1234.5);
        t.SetRowHeight(2, 14);
        t.SetColWidth(1, 20);
        t.FrameBlock({1, 1, 2, 6});
        t.SetStatic(1, 1);
    };
    ReportTable a, b;
    fill(a);
    fill(b);
    EXPECT_EQ(a, b);
    b.SetAlign(2, 4, ReportAlign::Right);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.Cell(1, 1).isStatic);
}

// A table keeps only the cells written, yet reads as before: a cell written
// and emptied again equals one never written; cutting most rows away, cutting
// a column and copying keep every other cell as written; a copy grows on from
// its cells, and a cell's reference stays while others are written.
TEST(ReportTable, CellsSurviveCutsCopiesAndGrowth) {
    ReportTable a(3000, 4);
    for (int r = 1; r <= 3000; ++r) {
        a.SetText(r, 2, "line " + std::to_string(r));
        a.AddBorder(r, 4, kBorderLeft);
    }
    ReportTable copy = a;
    a.DeleteRows(11, 2980);
    ASSERT_EQ(a.Rows(), 20);
    EXPECT_EQ(a.Text(10, 2), "line 10");
    EXPECT_EQ(a.Text(11, 2), "line 2991");
    EXPECT_EQ(a.Cell(20, 4).borders, kBorderLeft);
    a.Resize(20, 3);
    a.Resize(20, 4);
    EXPECT_EQ(a.Cell(20, 4).borders, 0);
    EXPECT_EQ(a.Text(20, 2), "line 3000");
    EXPECT_EQ(a.LastUsedCol(), 2);

    EXPECT_EQ(copy.Text(3000, 2), "line 3000");
    ReportCell& kept = copy.EditCell(3001, 3);
    for (int r = 1; r <= 3000; ++r)
        copy.SetText(r, 3, "more");
    kept.text = "kept";
    EXPECT_EQ(copy.Text(3001, 3), "kept");
    EXPECT_EQ(copy.Text(2999, 2), "line 2999");
    EXPECT_EQ(copy.Rows(), 3001);

    ReportTable b(2, 2), c(2, 2);
    b.SetText(1, 1, "x");
    b.SetText(1, 1, "");
    EXPECT_EQ(b, c);
    b.Resize(0, 0);
    EXPECT_EQ(b.Cell(1, 1), ReportCell{});
}

// Owner codes by name keep the numbers the windows were always given; Done on
// a table window ends exactly these owners with it.
TEST(ResultSpec, OwnersThatEndWithTheirTableWindow) {
    struct Case {
        int code;
        int value;
        bool ends;
    };
    const Case cases[] = {
        {OwnerCode::None, 0, false},
        {OwnerCode::EnterData, 1, true},
        {OwnerCode::DataSummaryAdvanced, 2, false},
        {OwnerCode::DataSummary, 7, true},
        {OwnerCode::AutoFitLimits, 101, true},
        {OwnerCode::FitModelClass, 102, false},
        {OwnerCode::FitModel, 103, false},
        {OwnerCode::ViewDeleteModels, 104, false},
        {OwnerCode::FitAllDiscrete, 105, true},
        {OwnerCode::FitModelDiscrete, 106, false},
        {OwnerCode::AutoFit, 107, true},
        {OwnerCode::ModelSimRepresentation, 302, false},
        {OwnerCode::TaskTimeSimRepresentation, 1102, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, c.value);
        EXPECT_EQ(OwnerEndsWithTableWindow(c.code), c.ends) << c.value;
    }
}

// Show hints travel with the table and take part in its comparison.
TEST(ReportTable, ShowHintsAreKeptComparedAndCleared) {
    ReportTable a(2, 2), b(2, 2);
    ReportShowHints h;
    h.verticalScrollBar = true;
    a.SetShowHints(h);
    EXPECT_FALSE(a == b);
    b.SetShowHints(h);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.ShowHints().verticalScrollBar);
    a.Clear();
    EXPECT_EQ(a.ShowHints(), ReportShowHints{});
}

TEST(ReportTable, HiddenRowsAndColumnsKeepTheirCellsAndLeaveTheText) {
    ReportTable t(4, 3);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c)
            t.SetText(r, c, std::to_string(r) + std::to_string(c));
    t.SetRowHeight(2, 11.0);
    t.SetRowHidden(2);
    t.SetColHidden(2);
    EXPECT_TRUE(t.RowHidden(2));
    EXPECT_FALSE(t.RowHidden(1));
    EXPECT_TRUE(t.ColHidden(2));
    // A hidden row is not a height of 0: its height and cells stay.
    EXPECT_EQ(t.RowHeight(2), 11.0);
    EXPECT_EQ(t.Text(2, 2), "22");
    EXPECT_EQ(t.TabText(), "11\t13\n31\t33\n41\t43");
    EXPECT_EQ(t.BlockText({2, 2, 3, 3}), "33");
    EXPECT_EQ(t.BlockTextAligned({1, 1, 4, 3}), "11 13\n31 33\n41 43");
    // Rows move with their hidden state.
    t.InsertRows(1, 1);
    EXPECT_FALSE(t.RowHidden(2));
    EXPECT_TRUE(t.RowHidden(3));
    t.DeleteRows(1, 2);
    EXPECT_TRUE(t.RowHidden(1));
    t.SetRowHidden(1, false);
    EXPECT_EQ(t.TabText(), "21\t23\n31\t33\n41\t43");
    // Outside the table: hiding grows it, showing does nothing, reading says shown.
    t.SetRowHidden(9);
    EXPECT_EQ(t.Rows(), 9);
    t.SetColHidden(7, false);
    EXPECT_EQ(t.Cols(), 3);
    EXPECT_FALSE(t.RowHidden(0));
    EXPECT_FALSE(t.ColHidden(99));
    t.SetRowHidden(0);
    // Tables differing only in a hidden row differ.
    ReportTable a(2, 2), b(2, 2);
    b.SetRowHidden(1);
    EXPECT_FALSE(a == b);
}
