#pragma once
// The model combo of the dialogs that work on one model of a data-analysis
// element (the goodness-of-fit tests, the model evaluation).

class QComboBox;

namespace kv {

class CDataFullElement;

// Fills combo with the element's models by their list names (emptied first)
// and returns the row to start on: the element's selected model when it is
// in the list, else the first; -1 without models.
int FillModelCombo(QComboBox& combo, const CDataFullElement* element);

} // namespace kv
