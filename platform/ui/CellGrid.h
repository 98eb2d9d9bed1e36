#pragma once
// What the data exchange needs of a grid of cells, so that it reads and
// writes cells without knowing the grid control that holds them (the grid
// control lives above this layer and implements this).  Rows and columns
// count from 1.

#include <QString>

namespace kv {

class CellGrid {
public:
    virtual QString CellText(int row, int col) const = 0;
    virtual void SetCellText(int row, int col, const QString& text) = 0;
    // Writes an open cell editor's text into its cell, so that what the user
    // typed is read even before the editor closes.
    virtual void CommitEdit() = 0;
    // Makes (row, col) the active cell.
    virtual void SetActiveCell(int row, int col) = 0;

protected:
    CellGrid() = default;
    CellGrid(const CellGrid&) = default;
    CellGrid& operator=(const CellGrid&) = default;
    ~CellGrid() = default;
};

} // namespace kv
