/*
 * Registers the options dialog for a model's representation under its activity code, for the
 * registry to run.
 */
#include "simrep/ui/SimRepDialogs.h"

#include "app/DataAnalysisRules.h"
#include "simrep/ui/ModelSimRepDlg.h"

namespace kv {

void RegisterSimRepDialogs(ActivityRegistry& registry) {
    registry.Register(Activity::MODEL_SIM_REPRESENTATION, &RunElementDialog<CModelSimRepOptionsDlg>);
}

} // namespace kv
