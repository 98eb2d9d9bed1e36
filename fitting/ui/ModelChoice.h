#pragma once
// The model combo of the dialogs that work on one model of a data-analysis
// element (the goodness-of-fit tests, the model evaluation).

class QComboBox;

namespace kv {

class CDataFullElement;

// Fills combo with the element's models by their list names (emptied first)
// and returns the row to start on: the element's selected model when it is
// in the list, else the first; -1 without models.
// The combo (FitModelDialogWidth) follows its names' width.
int FillModelCombo(QComboBox& combo, const CDataFullElement* element);

// Makes combo as wide as its longest name and the dialog it is in as wide
// as the dialog's title (both within the screen): a model's name or the
// title cut short would hide what the dialog is for.
void FitModelDialogWidth(QComboBox& combo);

} // namespace kv
