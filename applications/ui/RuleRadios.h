#pragma once
// Radio buttons whose checking a dialog's rules manage instead of an
// exclusive group: the characteristics and empirical options dialogs check
// one choice among radios that sit in different frames, and may leave every
// radio of a plot range unchecked.  Their state is exchanged like any other
// value: the dialog keeps the choice in a member and ExchangeChoice moves it.

#include <QString>

#include <span>

class QRadioButton;

namespace kv {

class CDataExchange;
class CDialogBuilder;

// A radio button in the builder's current place that is in no exclusive group.
QRadioButton* AddRuleRadio(CDialogBuilder& b, int id, const QString& text);

// The choice among such radios, ids in the choice's order (a radio the
// dialog does not have is passed over).  Towards the controls the radio at
// index is checked and every other one unchecked; back, the first checked
// radio gives the index (left as it was when none is checked).
void ExchangeChoice(CDataExchange& dx, std::span<const int> ids, int& index);

} // namespace kv
