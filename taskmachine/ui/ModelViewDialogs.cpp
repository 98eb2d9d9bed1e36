#include "taskmachine/ui/ModelViewDialogs.h"

#include "taskmachine/ui/CharOptionsDlgs.h"
#include "taskmachine/ui/RecordSimRepDlgs.h"
#include "taskmachine/ui/TimeFrameReportDlg.h"
#include "taskmachine/ui/ViewDeleteDlgs.h"

namespace kv {
namespace {

// The dialog on the runner's stack, with the element and its document.
template <typename Dialog, typename Context> int RunDialogWith(const Context& ctx) {
    Dialog dlg;
    dlg.m_pElement = ctx.element;
    dlg.m_pDoc = ctx.doc;
    return dlg.DoModal();
}

} // namespace

void RegisterTaskTimeViewDialogs(TaskTimeDialogRegistry& registry) {
    registry.Register(TaskTimeActivity::ViewDeleteModels, RunDialogWith<CTaskTimeViewDeleteModelsDlg, TaskTimeContext>);
    registry.Register(TaskTimeActivity::SimRepresentation, RunDialogWith<CTaskTimeSimRepOptionsDlg, TaskTimeContext>);
    registry.Register(TaskTimeActivity::Characteristics, RunDialogWith<CTaskTimeCharOptionsDlg, TaskTimeContext>);
}

void RegisterMachineViewDialogs(MachineDialogRegistry& registry) {
    registry.Register(MachineActivity::ViewDeleteModels, RunDialogWith<CMachineViewDeleteModelsDlg, MachineContext>);
    registry.Register(MachineActivity::TimeFrameReport, RunDialogWith<CTimeFrameReportOptionsDlg, MachineContext>);
    registry.Register(MachineActivity::SimRepresentation, RunDialogWith<CMachineSimRepOptionsDlg, MachineContext>);
    registry.Register(MachineActivity::Characteristics, RunDialogWith<CMachineCharOptionsDlg, MachineContext>);
}

} // namespace kv
