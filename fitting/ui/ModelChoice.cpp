#include "fitting/ui/ModelChoice.h"

#include <QComboBox>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/Model.h"
#include "platform/ui/UiServices.h"

namespace kv {

int FillModelCombo(QComboBox& combo, const CDataFullElement* element) {
    combo.clear();
    if (!element) return -1;
    for (const std::unique_ptr<uCModel>& m : element->m_children)
        combo.addItem(m ? QStr(m->ListName()) : QString());
    return PreselectedModel(element->m_nSelectedModel, combo.count());
}

} // namespace kv
