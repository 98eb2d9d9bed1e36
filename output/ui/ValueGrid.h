#pragma once
// The small value grids of the options dialogs: rows that show a value as
// mantissa, exponent marker and exponent in three cells, an optional
// label before them and a button cell after them that asks for a new value in
// the "Enter a Value" dialog.

#include <QString>

#include "platform/ValueEntry.h"

class QWidget;

namespace kv {

class GridCtrl;

// A read-only grid of rows x cols with narrow margins, sized to show whole.
GridCtrl* MakeValueGrid(QWidget* parent, int rows, int cols);
// A grid of rows x cols the user types an entry into: editable (the caller
// locks the cells that are not the entry's), without frame, grid lines or
// scroll bars, with an arrow pointer, and an editor that opens on every
// cell the user moves to.
GridCtrl* MakeEntryGrid(QWidget* parent, int rows, int cols);
// Makes (row, col) a button cell showing "..." (withText false: no text).
void AddValueButton(GridCtrl& grid, int row, int col, bool withText = true);
// Shows and enables the grid, or hides and disables it.
void ShowValueGrid(GridCtrl* grid, bool on);

// The value's three texts into columns col .. col + 2.
void ShowValueParts(GridCtrl& grid, int row, int col, double value);

// Runs the value entry for the row's value (its texts in columns col ..
// col + 2): label, bounds, the current value, or 0 to start from when there
// is none (given false).  On OK the value goes into *value, its texts into
// the row, and true is returned.
bool EnterGridValue(QWidget* parent, GridCtrl& grid, int row, int col, const QString& label,
                    const EntryBounds& bounds, bool given, double* value);

} // namespace kv
