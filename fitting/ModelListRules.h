#pragma once
// The model list of a data-analysis element as the model dialogs change it:
// the selection count they show, the models chosen by list position, and the
// ranking of every model after one is added or some are deleted.

#include <span>
#include <string>
#include <vector>

#include "platform/StringTable.h"

namespace kv {

class CDataFullElement;
class ProgressSink;
class uCModel;

inline constexpr StringId kMsgNoModelsSelected = 50131_sid; // information

// " 1 model of 3 selected " for one selected model, else
// " <selected> models of <total> selected ", blank before and after.
std::string ModelSelectionCountText(int selected, int total);

// The element's models at the given positions, in that order; positions
// outside the list are left out.
std::vector<const uCModel*> ModelsAt(const CDataFullElement& element, std::span<const int> positions);

// Ranks every model of the element on its data set and sorts the list by
// score, renumbering it 1..m; scores get one entry per model in the new
// order and *measureCount the number of measures ranked.  The selected model
// and the comparison list keep naming the same models.  The caller has
// started the progress over 2 m + 2 steps; this makes 2 m + 1.  Nothing
// happens (scores empty, *measureCount 0) without a data set or models.
void RankElementModels(CDataFullElement& element, ProgressSink& progress, std::vector<double>& scores,
                       int* measureCount);

// The record indices an Apply acts on, ascending: every one of the count
// records, or only the selected rows (those inside the list, each once).
std::vector<int> ActedOnIndices(bool selectedOnly, int count, std::span<const int> selectedRows);

} // namespace kv
