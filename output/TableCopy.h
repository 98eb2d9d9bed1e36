#pragma once
// The text the table windows put on the clipboard: the cells of a block of a
// report table separated by tabs, rows by line breaks, in a form a
// spreadsheet reads back as numbers.  A number is written whole in one cell
// without thousands separators ("1860.40000", "2.31457e-5", a tied rank
// "3.5"); a column that holds only the marker and exponent of numbers
// written in three cells, or the half of tied ranks, is left out; the blanks
// the window pads its cells with are dropped; hidden rows and columns are
// left out.

#include <string>

#include "core/EngineContext.h"
#include "platform/ReportTable.h"

namespace kv {

std::string TableCopyText(const ReportTable& table, const ReportBlock& block);
// The same with one progress step per kCopyRowsPerStep rows written, asking
// progress after each whether to stop: the text is then empty (the caller
// asks progress whether it was cancelled).
inline constexpr int kCopyRowsPerStep = 2048;
std::string TableCopyText(const ReportTable& table, const ReportBlock& block, ProgressSink& progress);

} // namespace kv
