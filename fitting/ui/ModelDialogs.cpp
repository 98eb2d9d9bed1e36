/*
 * Hands the registry, for each of three activity codes, the RunElementDialog instance of one
 * dialog class, so that a code is enough to choose the dialog.
 */
#include "fitting/ui/ModelDialogs.h"

#include "app/DataAnalysisRules.h"
#include "fitting/ui/FitModelDlgs.h"
#include "fitting/ui/ViewDeleteModelsDlg.h"

namespace kv {

void RegisterModelDialogs(ActivityRegistry& registry) {
    registry.Register(Activity::FIT_MODEL, &RunElementDialog<CFitContinuousModelDlg>);
    registry.Register(Activity::FIT_MODEL_DISCRETE, &RunElementDialog<CFitDiscreteModelDlg>);
    registry.Register(Activity::VIEW_DELETE_MODELS, &RunElementDialog<CViewDeleteModelsDlg>);
}

} // namespace kv
