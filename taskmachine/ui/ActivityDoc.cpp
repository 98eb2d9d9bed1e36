/*
 * Reads, selects and edits the models of the attached task-time element; with none attached, texts
 * are empty, selecting does nothing, and dialogs get a null element.
 */
#include "taskmachine/ui/ActivityDoc.h"

namespace kv {

CActivityDoc::CActivityDoc() : CModelElementDoc(kTaskTimeCommands) {}

CActivityDoc::~CActivityDoc() {
    DeleteContents();
}

std::string CActivityDoc::ModelText(int index) const {
    return m_pElement ? ModelListText(*m_pElement, index) : std::string();
}

void CActivityDoc::SetSelectedModel(int index) {
    if (m_pElement) (void)SelectModelRecord(*m_pElement, index);
}

bool CActivityDoc::RunDialog(int activity) {
    return TaskTimeDialogs().Run(activity, {m_pElement, this});
}

} // namespace kv
