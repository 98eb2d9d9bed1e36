#pragma once
// The value entries the data tools' dialogs open from a grid row's button: a
// real number (mantissa and power of ten) or a whole number, started from the
// value the row shows and kept within bounds.  The dialog keeps the value in
// a member, and its data exchange shows it in the row with the texts below.

#include <QString>

#include "platform/ValueEntry.h"

class QWidget;

namespace kv {

// The real-number entry from start within bounds; true and *value on OK.
bool EnterReal(QWidget* parent, const QString& label, double start, const EntryBounds& bounds, double* value);
// The whole-number entry from start within lower .. upper (both allowed);
// true and *value on OK.
bool EnterWhole(QWidget* parent, const QString& label, int start, int lower, int upper, int* value);

// The mantissa of a value's three texts (FormatRealParts), for a row or box
// that shows it alone.
QString MantissaText(double value);
// A whole number as rows show it, with "," between groups of thousands.
QString WholeText(int value);

} // namespace kv
