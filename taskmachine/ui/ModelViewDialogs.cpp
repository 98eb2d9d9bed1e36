/*
 * Fills the dialog registries of the two element kinds, pairing each activity with a runner. Every
 * runner is an instance of RunRecordDialog, which builds a fresh dialog, gives it the element and
 * document from the context and returns its modal result.
 */
#include "taskmachine/ui/ModelViewDialogs.h"

#include "taskmachine/ui/CharOptionsDlgs.h"
#include "taskmachine/ui/RecordSimRepDlgs.h"
#include "taskmachine/ui/TimeFrameReportDlg.h"
#include "taskmachine/ui/ViewDeleteDlgs.h"

namespace kv {

void RegisterTaskTimeViewDialogs(TaskTimeDialogRegistry& registry) {
    registry.Register(TaskTimeActivity::ViewDeleteModels,
                      RunRecordDialog<CTaskTimeViewDeleteModelsDlg, TaskTimeContext>);
    registry.Register(TaskTimeActivity::SimRepresentation,
                      RunRecordDialog<CTaskTimeSimRepOptionsDlg, TaskTimeContext>);
    registry.Register(TaskTimeActivity::Characteristics,
                      RunRecordDialog<CTaskTimeCharOptionsDlg, TaskTimeContext>);
}

// The kinds need separate registries because their activity numbers overlap: 12 is Simulation
// Representation for task time but Characteristics here.
void RegisterMachineViewDialogs(MachineDialogRegistry& registry) {
    registry.Register(MachineActivity::ViewDeleteModels,
                      RunRecordDialog<CMachineViewDeleteModelsDlg, MachineContext>);
    registry.Register(MachineActivity::TimeFrameReport,
                      RunRecordDialog<CTimeFrameReportOptionsDlg, MachineContext>);
    registry.Register(MachineActivity::SimRepresentation,
                      RunRecordDialog<CMachineSimRepOptionsDlg, MachineContext>);
    registry.Register(MachineActivity::Characteristics,
                      RunRecordDialog<CMachineCharOptionsDlg, MachineContext>);
}

} // namespace kv
