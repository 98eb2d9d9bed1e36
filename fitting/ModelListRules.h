#pragma once
// The model list of a data-analysis element as the model dialogs change it:
// the selection count they show, the models chosen by list position and the
// records an Apply acts on (the ranking after one is added or some are
// deleted is an element action, app/ElementActions.h).

#include <span>
#include <string>
#include <vector>

#include "platform/StringTable.h"

namespace kv {

class CDataFullElement;
class uCModel;

inline constexpr StringId kMsgNoModelsSelected = 50131_sid; // information

// " 1 model of 3 selected " for one selected model, else
// " <selected> models of <total> selected ", blank before and after.
std::string ModelSelectionCountText(int selected, int total);

// The element's models at the given positions, in that order; positions
// outside the list are left out.
std::vector<const uCModel*> ModelsAt(const CDataFullElement& element, std::span<const int> positions);

// The record indices an Apply acts on, ascending: every one of the count
// records, or only the selected rows (those inside the list, each once).
std::vector<int> ActedOnIndices(bool selectedOnly, int count, std::span<const int> selectedRows);

} // namespace kv
