/*
 * Turns what is picked in a model list into a count text, model pointers or record indices, with
 * free functions that keep no state and drop positions outside the list.
 */
#include "fitting/ModelListRules.h"

#include <algorithm>

#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/Sample.h"

namespace kv {

std::string ModelSelectionCountText(int selected, int total) {
    if (selected == 1) return " 1 model of " + std::to_string(total) + " selected ";
    return " " + std::to_string(selected) + " models of " + std::to_string(total) + " selected ";
}

// The pointers are borrowed: the element's children own the models, so they hold only while those
// children stay.
std::vector<const uCModel*> ModelsAt(const CDataFullElement& element, std::span<const int> positions) {
    std::vector<const uCModel*> out;
    const int n = static_cast<int>(element.m_children.size());
    for (int i : positions)
        if (i >= 0 && i < n) out.push_back(element.m_children[static_cast<size_t>(i)].get());
    return out;
}

std::vector<int> ActedOnIndices(bool selectedOnly, int count, std::span<const int> selectedRows) {
    std::vector<int> out;
    if (!selectedOnly) {
        for (int i = 0; i < count; ++i)
            out.push_back(i);
        return out;
    }
    for (int i : selectedRows)
        if (i >= 0 && i < count) out.push_back(i);
    // unique removes only adjacent equals, so the sort must come first: rows 4, 1, 4 with count 5
    // give 1, 4.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace kv
