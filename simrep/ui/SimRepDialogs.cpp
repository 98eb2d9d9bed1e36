#include "simrep/ui/SimRepDialogs.h"

#include "app/DataAnalysisRules.h"
#include "simrep/ui/ModelSimRepDlg.h"

namespace kv {

void RegisterSimRepDialogs(ActivityRegistry& registry) {
    registry.Register(Activity::MODEL_SIM_REPRESENTATION, [](const ActivityContext& ctx) {
        CModelSimRepOptionsDlg dlg;
        dlg.m_pElement = ctx.element;
        dlg.m_pDoc = ctx.doc;
        return ActivityOutcome{dlg.DoModal(), 0};
    });
}

} // namespace kv
