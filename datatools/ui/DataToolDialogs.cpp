#include "datatools/ui/DataToolDialogs.h"

#include "app/DataAnalysisRules.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "datatools/ui/EnterDataDlg.h"
#include "datatools/ui/ViewModifyDataDlgs.h"

namespace kv {

void RegisterDataToolDialogs(ActivityRegistry& registry) {
    registry.Register(Activity::ENTER_DATA, &RunElementDialog<CEnterDataDlg>);
    registry.Register(Activity::DATA_SUMMARY, &RunElementDialog<CDataSummaryStdDlg>);
    registry.Register(Activity::DATA_SUMMARY_ADVANCED, &RunElementDialog<CDataSummaryOptionsDlg>);
    // ---- viewing and modifying a data set
    registry.Register(Activity::VIEW_MODIFY_DATA, &RunElementDialog<CViewModifyDataDlg>);
}

} // namespace kv
