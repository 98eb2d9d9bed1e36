/*
 * Builds the small grids that show or take values and runs the entry dialog for one value. A value
 * fills three neighbouring cells, and ShowValueParts and EnterGridValue must be given the same
 * first column for a row. EnterGridValue starts the dialog from those cells' texts and, on OK,
 * writes both the number and its new texts back.
 */
#include "output/ui/ValueGrid.h"

#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "platform/NumberText.h"
#include "platform/ui/UiServices.h"

namespace kv {

GridCtrl* MakeValueGrid(QWidget* parent, int rows, int cols) {
    auto* g = new GridCtrl(parent);
    g->SetRows(rows);
    g->SetCols(cols);
    g->SetReadOnly(true);
    g->SetArrowPointer(true);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

// Unlike the value grid, this one accepts typing and takes the focus by Tab as well as by click.
GridCtrl* MakeEntryGrid(QWidget* parent, int rows, int cols) {
    auto* g = new GridCtrl(parent);
    g->SetRows(rows);
    g->SetCols(cols);
    g->SetReadOnly(false);
    g->SetBorder(false);
    g->SetArrowPointer(true);
    g->SetGridLines(false);
    g->SetPermanentEdit(true);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFocusPolicy(Qt::StrongFocus);
    return g;
}

void AddValueButton(GridCtrl& grid, int row, int col, bool withText) {
    grid.SetCellButton(row, col, true);
    if (withText) grid.SetCellCaption(row, col, QStringLiteral("..."));
}

// With col 2 the parts go to columns 2, 3 and 4, so the grid needs two columns after col. Widths
// are fitted once all three texts are in place.
void ShowValueParts(GridCtrl& grid, int row, int col, double value) {
    std::string m, k, e;
    FormatRealParts(value, m, k, e);
    grid.SetCellText(row, col, QStr(m));
    grid.SetCellText(row, col + 1, QStr(k));
    grid.SetCellText(row, col + 2, QStr(e));
    for (int c = col; c <= col + 2; ++c)
        grid.FitColToText(row, c);
}

void ShowValueGrid(GridCtrl* grid, bool on) {
    grid->setVisible(on);
    grid->setEnabled(on);
}

namespace {

// Runs the value entry from the row's texts; on OK the value goes into
// *value and the dialog's texts are returned in dlg.
bool RunValueEntry(CEnterValueDlg& dlg, const QString& label, const EntryBounds& bounds, bool given,
                   double* value) {
    dlg.m_strLabel = label;
    dlg.m_lower = bounds.lower;
    dlg.m_bLowerStrict = bounds.lowerStrict;
    dlg.m_upper = bounds.upper;
    dlg.m_bUpperStrict = bounds.upperStrict;
    // Without a given value, *value is not read, so the caller may leave it unset.
    dlg.m_value = given ? *value : 0.0;
    dlg.m_bInitZero = given ? 0 : 1;
    if (dlg.DoModal() != IDOK) return false;
    *value = dlg.m_value;
    return true;
}

} // namespace

bool EnterGridValue(QWidget* parent, GridCtrl& grid, int row, int col, const QString& label,
                    const EntryBounds& bounds, bool given, double* value) {
    CEnterValueDlg dlg(parent);
    dlg.m_strMantissa = grid.CellText(row, col);
    dlg.m_strExpMark = grid.CellText(row, col + 1);
    dlg.m_strExponent = grid.CellText(row, col + 2);
    // On Cancel neither *value nor the row has been changed.
    if (!RunValueEntry(dlg, label, bounds, given, value)) return false;
    // The dialog's own texts are stored rather than formatted again from the number, so the row
    // shows what the dialog left in them.
    grid.SetCellText(row, col, dlg.m_strMantissa);
    grid.SetCellText(row, col + 1, dlg.m_strExpMark);
    grid.SetCellText(row, col + 2, dlg.m_strExponent);
    for (int c = col; c <= col + 2; ++c)
        grid.FitColToText(row, c);
    return true;
}

} // namespace kv
