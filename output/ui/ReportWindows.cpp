/*
 * Puts filled report tables into a table window. Each entry point takes the window's texts, lets a
 * builder fill a local table and return its hints, then moves the table into ShowReport, which
 * does all the work on the window and its grid. Columns without a width of their own are measured
 * against the grid's font once the grid holds the texts.
 */
#include "output/ui/ReportWindows.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Sample.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"

namespace kv {
namespace {

// The grid sizes such a column to its widest text (cells spanning several
// columns aside), narrower as well as wider, and never below two characters.
void FitColumn(GridCtrl& grid, int col) {
    // Widths are set in average characters, rounded up with one to spare: a widest text of 50
    // pixels at 7 per character gives 8 + 1 = 9. A column without text comes to 1 and is raised to
    // 2.
    const QFontMetrics fm = grid.fontMetrics();
    int widest = 0;
    // Rows and columns count from 1 here, while Qt's columnSpan counts from 0.
    for (int r = 1; r <= grid.Rows(); ++r)
        if (grid.columnSpan(r - 1, col - 1) <= 1)
            widest = std::max(widest, fm.horizontalAdvance(grid.CellText(r, col)));
    const double chars = std::ceil(double(widest) / std::max(fm.averageCharWidth(), 1)) + 1.0;
    grid.SetColWidth(col, std::max(chars, 2.0));
}

} // namespace

ReportTexts WindowReportTexts(const CTableDlg& dlg, StringId layout) {
    // Element 0 is the key prefix, so a single element still means there are no texts.
    if (dlg.m_preferenceStrings.size() > 1) return dlg.m_preferenceStrings;
    return DefaultReportTexts(layout);
}

void ShowReport(CTableDlg& dlg, ReportTable table, const ReportWindowHints& hints) {
    dlg.SetRedraw(0);
    // Columns the report gives no width fit their content.
    std::vector<int> fit;
    // Noted before the table is moved away below; its widths cannot be read from it afterwards.
    for (int c = 1; c <= table.Cols(); ++c)
        if (table.ColWidth(c) <= 0.0) fit.push_back(c);
    dlg.ShowTable(std::move(table));
    // Must follow ShowTable, as FitColumn measures the texts the grid holds.
    for (int c : fit)
        FitColumn(*dlg.Grid(), c);
    dlg.Grid()->setVerticalScrollBarPolicy(hints.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAsNeeded);
    dlg.Grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dlg.SetLayoutHint(hints.layoutHint[0], hints.layoutHint[1], hints.layoutHint[2]);
    dlg.m_bFillPending = 0;
    dlg.FinishFill();
    dlg.SetRedraw(1);
}

void ShowDataSummary(CTableDlg& dlg, const uCSample& sample, int extended, double level) {
    ReportTable table;
    const ReportWindowHints hints =
        FillDataSummaryTable(table, WindowReportTexts(dlg, kDataSummaryLayout), sample, extended, level);
    ShowReport(dlg, std::move(table), hints);
}

void ShowModelTable(CTableDlg& dlg, std::span<const std::unique_ptr<uCModel>> models) {
    ReportTable table;
    const ReportWindowHints hints = FillModelTable(table, WindowReportTexts(dlg, kModelListLayout), models);
    ShowReport(dlg, std::move(table), hints);
}

void ShowModelTable(CTableDlg& dlg, std::span<const uCModel* const> models) {
    ReportTable table;
    const ReportWindowHints hints = FillModelTable(table, WindowReportTexts(dlg, kModelListLayout), models);
    ShowReport(dlg, std::move(table), hints);
}

void ShowModelInfo(CTableDlg& dlg, const ModelInfoSource& source) {
    ReportTable table;
    const ReportTexts texts = WindowReportTexts(dlg, kModelListLayout);
    // A source without a sample takes the discrete layout; both layouts read the same model-list
    // texts.
    const bool continuous = source.sample != nullptr && source.sample->m_bContinuous != 0;
    const ReportWindowHints hints = continuous ? FillModelInfoTable(table, texts, source)
                                               : FillModelInfoTableDiscrete(table, texts, source);
    ShowReport(dlg, std::move(table), hints);
}

} // namespace kv
