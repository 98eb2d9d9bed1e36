#pragma once
// A value row of the fitting dialogs' small grids, as the data exchange shows
// it: the value in three cells (mantissa, exponent marker, exponent), or a
// text such as "<required>" or "-infinity" and two blanks while there is
// none.  The rows only show; the value entry behind a row's button changes
// the dialog's member, and the next exchange shows it.

#include <QString>

#include "platform/ui/DataExchange.h"

namespace kv {

inline void ShowValueRow(CDataExchange& dx, int gridId, int row, int col, bool given, double value,
                         const QString& absentText) {
    if (given) {
        dx.ShowGridValue(gridId, row, col, value);
        return;
    }
    dx.ShowGridText(gridId, row, col, absentText);
    dx.ShowGridText(gridId, row, col + 1, QStringLiteral(" "));
    dx.ShowGridText(gridId, row, col + 2, QStringLiteral(" "));
}

} // namespace kv
