#include <gtest/gtest.h>

#include <string>

#include "output/TableCopy.h"
#include "platform/ReportTable.h"

using namespace kv;

namespace {

// A data summary's rows (label, number in three cells), a rank column with
// a tie, and a column of plain numbers written for reading.
ReportTable Summary() {
    ReportTable t(6, 7);
    t.SetPaddedText(1, 1, "Data Characteristic", 2, 0);
    t.SetPaddedText(1, 2, "Value", 2, 0);
    t.SetText(1, 5, "Rank");
    t.SetText(1, 7, "Count");
    const double values[] = {1860.4, 2.31457e-5, -1.5e7, 1.1e99, 0.0};
    const double ranks[] = {1, 3.5, 3.5, 2, 5};
    const double counts[] = {1234, -1860.4, 7, 0, 12};
    for (int i = 0; i < 5; ++i) {
        const int r = i + 2;
        t.SetPaddedText(r, 1, "row " + std::to_string(i), 2, 0);
        t.SetRealParts(r, 2, values[i]);
        t.SetHalfInteger(r, 5, ranks[i]);
        if (i == 0)
            t.SetInteger(r, 7, long(counts[i]));
        else
            t.SetReal(r, 7, counts[i], 2, 10);
        t.PadCell(r, 7, 0, 2);
    }
    return t;
}

} // namespace

// Copies read back in a spreadsheet as numbers: no thousands separators, a
// number in three cells as one, a tied rank as x.5, and no columns of the
// markers, exponents and halves alone.
TEST(TableCopy, NumbersAsASpreadsheetReadsThem) {
    const ReportTable t = Summary();
    EXPECT_EQ(TableCopyText(t, {1, 1, 6, 7}), "Data Characteristic\tValue\tRank\tCount\n"
                                              "row 0\t1860.40000\t1\t1234\n"
                                              "row 1\t2.31457e-5\t3.5\t-1860.40\n"
                                              "row 2\t-1.50000e7\t3.5\t7.00\n"
                                              "row 3\tinfinity\t2\t0.00\n"
                                              "row 4\t0.00000\t5\t12.00");
    // The block's own columns decide: the mantissa alone, or a marker
    // without its number, stay as they are.
    EXPECT_EQ(TableCopyText(t, {2, 2, 3, 2}), "1860.40000\n2.31457");
    EXPECT_EQ(TableCopyText(t, {3, 3, 3, 4}), "e\t-5");
    EXPECT_EQ(TableCopyText(t, {3, 5, 4, 5}), "3\n3");
    EXPECT_EQ(TableCopyText(t, {2, 5, 3, 6}), "1\n3.5");
}

TEST(TableCopy, KeptColumnsHiddenCellsAndEdges) {
    ReportTable t = Summary();
    // A column holding a text of its own besides the parts stays, the parts blank.
    t.SetText(1, 3, "note");
    EXPECT_EQ(TableCopyText(t, {1, 2, 3, 4}), "Value\tnote\n1860.40000\t\n2.31457e-5\t");
    // A tie below zero: floor(x) shown with a half is floor(x) + 0.5.
    ReportTable n(1, 2);
    n.SetHalfInteger(1, 1, -2.5);
    EXPECT_EQ(n.Text(1, 1), "-3");
    EXPECT_EQ(TableCopyText(n, {1, 1, 1, 2}), "-2.5");
    // Hidden rows and columns, tabs and line breaks inside a cell, blocks
    // beyond the table and empty ones.
    t.SetRowHidden(3);
    t.SetColHidden(7);
    t.SetText(4, 1, "a\tb\nc");
    EXPECT_EQ(TableCopyText(t, {2, 1, 4, 9}), "row 0\t1860.40000\t1\na b c\t-1.50000e7\t3.5");
    EXPECT_EQ(TableCopyText(t, {3, 3, 2, 2}), "");
    EXPECT_EQ(TableCopyText(ReportTable(), {1, 1, 5, 5}), "");
}
