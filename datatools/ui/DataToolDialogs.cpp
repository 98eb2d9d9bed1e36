#include "datatools/ui/DataToolDialogs.h"

#include "app/DataAnalysisRules.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "datatools/ui/EnterDataDlg.h"

namespace kv {

namespace {

// Builds the dialog on this stack with no parent, hands it the element and
// the document just before its modal run.
template <typename Dlg> ActivityRunner Runner() {
    return [](const ActivityContext& ctx) {
        Dlg dlg;
        dlg.m_pElement = ctx.element;
        dlg.m_pDoc = ctx.doc;
        ActivityOutcome outcome;
        outcome.result = dlg.DoModal();
        return outcome;
    };
}

} // namespace

void RegisterDataToolDialogs(ActivityRegistry& registry) {
    registry.Register(Activity::ENTER_DATA, Runner<CEnterDataDlg>());
    registry.Register(Activity::DATA_SUMMARY, Runner<CDataSummaryStdDlg>());
    registry.Register(Activity::DATA_SUMMARY_ADVANCED, Runner<CDataSummaryOptionsDlg>());
}

} // namespace kv
