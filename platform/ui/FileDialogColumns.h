#pragma once
// The list of a file dialog (Qt's own, where the desktop offers none) shows
// every column whole: its size, type and date columns as wide as their
// headings and the entries of the folder shown, and the dialog widened to
// show them beside the names, as far as the screen allows.

class QFileDialog;

namespace kv {

// Keeps the columns of dlg's detailed list whole from its first show on, and
// again as each folder's entries come in.  Nothing for a dialog of the
// desktop's own.
void KeepFileColumnsWhole(QFileDialog* dlg);

} // namespace kv
