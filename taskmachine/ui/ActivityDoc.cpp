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
    if (m_pElement) m_pElement->m_nSelectedModel = index;
}

bool CActivityDoc::RunDialog(int activity) {
    return TaskTimeDialogs().Run(activity, {m_pElement, this});
}

} // namespace kv
