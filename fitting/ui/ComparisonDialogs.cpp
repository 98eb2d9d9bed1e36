#include "fitting/ui/ComparisonDialogs.h"

#include "app/DataAnalysisRules.h"
#include "fitting/ui/GoodnessOfFitDlgs.h"

namespace kv {

void RegisterComparisonDialogs(ActivityRegistry& registry) {
    registry.Register(Activity::GOF_TESTS_ADVANCED, &RunElementDialog<CGoodnessOfFitOptionsAdvDlg>);
    registry.Register(Activity::GOF_TESTS, &RunElementDialog<CGoodnessOfFitOptionsDlg>);
}

} // namespace kv
