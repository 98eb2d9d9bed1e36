#pragma once
// The package choice that every representation dialog shares: a drop-down
// list of the packages and a "Make Default" button over the program's
// package list (simrep/SoftwareList.h) and the application's profile.
//
//  - FillSoftwareNames, from the dialog's initialisation before its
//    exchange: the names, and the row of the stored default for the
//    dialog's package row (the exchange shows it; the dialog then turns the
//    button off).
//  - UpdateMakeDefaultButton, on a selection change: the button is on exactly
//    when a package other than the stored default is selected.
//  - MakeDefaultSoftware, the button's handler: stores the selection as the
//    default and turns the button off.
//  - GetSelectedSoftware, for Apply: the package number, -1 for none.

#include <functional>

class QComboBox;
class QPushButton;

namespace kv {

class CDialogBuilder;

// The control ids the package choice has in every such dialog.
namespace SoftwareCtl {
inline constexpr int Group = 1261;       // "Simulation Software"
inline constexpr int List = 1262;        // the drop-down list
inline constexpr int MakeDefault = 1573; // "Make Default"
} // namespace SoftwareCtl

// Adds the group "Simulation Software" with the list and "Make Default" in a
// row, under the ids above.
void AddSoftwareChoice(CDialogBuilder& b);
// The controls of a "Simulation-Representation Options" dialog: the package
// choice, the group "Model to Represent" (modelGroup) with the drop-down
// list of models (modelList), and the buttons Apply, Done and Help.
void AddRepresentationControls(CDialogBuilder& b, int modelGroup, int modelList);
// A new selection turns "Make Default" on or off, then runs then (if given).
void FollowSoftwareChoice(QComboBox* combo, QPushButton* makeDefault, std::function<void()> then = {});

// The packages' names into combo (no selection handler runs); returns the
// row to preselect: the stored default's.
int FillSoftwareNames(QComboBox* combo);
int GetSelectedSoftware(const QComboBox* combo);
// The package number shown at a row of the list (a dialog's exchanged row), -1 for none.
int SoftwareAtRow(int row);
void UpdateMakeDefaultButton(const QComboBox* combo, QPushButton* makeDefault);
void MakeDefaultSoftware(const QComboBox* combo, QPushButton* makeDefault);

} // namespace kv
