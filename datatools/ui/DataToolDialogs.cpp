#include "datatools/ui/DataToolDialogs.h"

#include "app/DataAnalysisRules.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "datatools/ui/EnterDataDlg.h"
#include "datatools/ui/HistogramOptionsDlg.h"
#include "datatools/ui/HomogeneityTestsDlg.h"
#include "datatools/ui/SequenceSummaryDlgs.h"
#include "datatools/ui/ViewModifyDataDlgs.h"

namespace kv {

void RegisterDataToolDialogs(ActivityRegistry& registry) {
    registry.Register(Activity::ENTER_DATA, &RunElementDialog<CEnterDataDlg>);
    registry.Register(Activity::DATA_SUMMARY, &RunElementDialog<CDataSummaryStdDlg>);
    registry.Register(Activity::DATA_SUMMARY_ADVANCED, &RunElementDialog<CDataSummaryOptionsDlg>);
    // Viewing and modifying a data set
    registry.Register(Activity::VIEW_MODIFY_DATA, &RunElementDialog<CViewModifyDataDlg>);
    // Histogram, additional summaries, independence
    registry.Register(Activity::HISTOGRAM, &RunElementDialog<CHistogramOptionsDlg>);
    registry.Register(Activity::ADDITIONAL_SUMMARIES, &RunElementDialog<CAdditionalSummariesDlg>);
    registry.Register(Activity::ASSESS_INDEPENDENCE, &RunElementDialog<CAssessIndependenceDlg>);
    // Homogeneity tests of several data sets
    registry.Register(Activity::HOMOGENEITY_TESTS, &RunElementDialog<CHomogeneityTestsDlg>);
}

} // namespace kv
