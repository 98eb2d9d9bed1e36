#include "fitting/ui/FittingDialogs.h"

#include "app/DataAnalysisRules.h"
#include "app/ui/DataFullDoc.h"
#include "fitting/ui/AutoFitDlg.h"
#include "fitting/ui/FitAllDiscreteDlg.h"
#include "fitting/ui/FitModelClassDlg.h"

namespace kv {
namespace {

// Builds the dialog on this stack with no parent, hands it the element and
// the document, and runs it.  What the dialog changed in the element the
// views have already been told by the element actions.
template <typename Dlg> ActivityOutcome RunFittingDialog(const ActivityContext& ctx) {
    Dlg dlg;
    dlg.m_pElement = ctx.element;
    dlg.m_pDoc = ctx.doc;
    ActivityOutcome outcome;
    outcome.result = dlg.DoModal();
    outcome.fitted = dlg.m_bModelsRanked;
    return outcome;
}

} // namespace

void RegisterFittingDialogs(ActivityRegistry& registry) {
    registry.Register(Activity::AUTO_FIT_LIMITS, RunFittingDialog<CAutoFitLimitsDlg>);
    registry.Register(Activity::AUTO_FIT, RunFittingDialog<CAutoFitDefaultDlg>);
    registry.Register(Activity::FIT_ALL_DISCRETE, RunFittingDialog<CFitAllDiscreteDlg>);
    registry.Register(Activity::FIT_MODEL_CLASS, RunFittingDialog<CFitModelClassDlg>);
}

} // namespace kv
