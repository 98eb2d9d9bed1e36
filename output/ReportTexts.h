#pragma once
// What every report builder shares: the preference texts of a table window's
// layout ("texts": [0] the key prefix, [k] text k, as the table window loads
// them; DefaultReportTexts gives the string-table defaults) and the few steps
// every report takes with them.  A text index the vector does not hold reads
// as "".  The builders themselves live with the subsystem they report on
// (datatools/DataSummaryReport.h, fitting/FittingReports.h) and return a
// ReportTable that tests read, the table window shows and the batch mode
// saves.

#include <string>
#include <vector>

#include "platform/ReportTable.h"
#include "platform/StringTable.h"

namespace kv {

using ReportTexts = std::vector<std::string>;

// [0] the layout's key prefix, [1..nS] the string-table defaults of its
// texts; only the prefix-less {""} for a descriptor that cannot be read.
ReportTexts DefaultReportTexts(StringId layout);

// Text `index`, or "" when the texts do not hold it.
const std::string& ReportText(const ReportTexts& texts, int index);
// n blanks (none for n < 1).
std::string ReportBlanks(int n);
// Preference text `index` with blanks before it, remembering which text it is.
void PutReportText(ReportTable& table, int row, int col, const ReportTexts& texts, int index,
                   int leading = 0);
// A fresh table of the given size that keeps the caption.
void RestartReportTable(ReportTable& table, int rows, int cols);

// Placeholders "%n" in a text: every "%" followed by the whole number n is
// replaced (a replacement is never scanned again); the real and integer
// forms write the number as the tables do (automatic decimals, no width).
void FillPlaceholder(std::string& text, int n, const std::string& with);
void FillPlaceholderReal(std::string& text, int n, double value);
void FillPlaceholderInt(std::string& text, int n, int value);

// Hides the marker and exponent columns of numbers written in three cells
// where no row writes a marker or an exponent (every value in them written
// without one): they would take two blank columns' room a value and push a
// table sideways.
void HideUnwrittenNumberParts(ReportTable& table);

// A report filled by fill(table), which answers how a window shows it; the
// columns the report gives no width fit their widest text, and number parts
// no row writes take no room.
template <typename Fill> ReportTable BuildReport(Fill fill) {
    ReportTable table;
    ReportShowHints hints = fill(table);
    HideUnwrittenNumberParts(table);
    hints.fitUnsizedColumns = true;
    table.SetShowHints(hints);
    return table;
}

} // namespace kv
