#include "fitting/ui/ModelDialogs.h"

#include "app/DataAnalysisRules.h"
#include "fitting/ui/FitModelDlgs.h"
#include "fitting/ui/ViewDeleteModelsDlg.h"

namespace kv {

namespace {

// Builds the dialog on this stack with no parent, hands it the element and
// document, and runs it modally.
template <typename Dlg> ActivityOutcome RunModelDialog(const ActivityContext& ctx) {
    Dlg dlg;
    dlg.m_pElement = ctx.element;
    dlg.m_pDoc = ctx.doc;
    return ActivityOutcome{dlg.DoModal(), 0};
}

} // namespace

void RegisterModelDialogs(ActivityRegistry& registry) {
    registry.Register(Activity::FIT_MODEL, &RunModelDialog<CFitContinuousModelDlg>);
    registry.Register(Activity::FIT_MODEL_DISCRETE, &RunModelDialog<CFitDiscreteModelDlg>);
    registry.Register(Activity::VIEW_DELETE_MODELS, &RunModelDialog<CViewDeleteModelsDlg>);
}

} // namespace kv
