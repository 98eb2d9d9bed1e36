#pragma once
// What the data exchange needs of a grid of cells, so that it reads and
// writes cells without knowing the grid control that holds them (the grid
// control lives above this layer and implements this).  Rows and columns
// count from 1.

#include <QString>

#include "platform/ui/ContentView.h"

namespace kv {

class ReportTable;

class CellGrid {
public:
    virtual QString CellText(int row, int col) const = 0;
    virtual void SetCellText(int row, int col, const QString& text) = 0;
    // Writes an open cell editor's text into its cell, so that what the user
    // typed is read even before the editor closes.
    virtual void CommitEdit() = 0;
    // Makes (row, col) the active cell.
    virtual void SetActiveCell(int row, int col) = 0;
    // A grid that keeps the values behind some of its cells (showing them
    // rounded, or in its own form) gives and takes those values whole here,
    // so that an exchange neither loses digits nor bypasses the grid's own
    // showing; false for a cell whose text is all there is.
    virtual bool HeldValue(int /*row*/, int /*col*/, double& /*value*/) const { return false; }
    virtual bool SetHeldValue(int /*row*/, int /*col*/, double /*value*/) { return false; }
    // Widens the cell's column when its text does not fit, so that a number
    // shown there keeps every digit; a grid that cannot does nothing.
    virtual void FitColToText(int /*row*/, int /*col*/) {}

protected:
    CellGrid() = default;
    CellGrid(const CellGrid&) = default;
    CellGrid& operator=(const CellGrid&) = default;
    ~CellGrid() = default;
};

// A control that shows a whole report table, its spans, wrapped cells,
// borders, heights and widths (the grid control of the table windows).
using ReportView = ContentView<ReportTable>;

} // namespace kv
