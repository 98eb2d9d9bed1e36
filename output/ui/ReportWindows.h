#pragma once
// Shows the standard reports (output/ReportTables.h) in a table window: the
// report is filled without windows from the window's preference texts, then
// the window shows it with the report's scroll-bar and layout choices.  The
// caller creates the window as usual (help id, descriptor, owner code,
// Create with the template) and checks that Create succeeded.

#include <memory>
#include <span>

#include "output/ReportTables.h"

namespace kv {

class CTableDlg;

// Templates and help topics of the report windows.
inline constexpr int kDataSummaryTemplate = 321;    // "Data-Summary Table"
inline constexpr int kAutoFitResultsTemplate = 325; // "Automated-Fitting Results"
inline constexpr int kFittedModelsTemplate = 326;   // "Fitted Models"

// The window's preference texts, or the string-table defaults of `layout`
// when the window has none (it was not initialised with a descriptor).
ReportTexts WindowReportTexts(const CTableDlg& dlg, StringId layout);

void ShowDataSummary(CTableDlg& dlg, const uCSample& sample, int extended, double level);
void ShowModelTable(CTableDlg& dlg, std::span<const std::unique_ptr<uCModel>> models);
void ShowModelTable(CTableDlg& dlg, std::span<const uCModel* const> models);
// The continuous layout for a continuous data set, else the discrete one.
void ShowModelInfo(CTableDlg& dlg, const ModelInfoSource& source);

// Shows a filled report with its window hints.
void ShowReport(CTableDlg& dlg, ReportTable table, const ReportWindowHints& hints);

} // namespace kv
