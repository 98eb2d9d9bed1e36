#pragma once
// Registers the dialogs that view, delete and represent an element's model
// records and report on them: task time View/Delete (activity 2),
// Characteristics (11) and Simulation Representation (12); machine
// breakdown View/Delete (2), Time-Frame Report (11), Characteristics (12)
// and Simulation Representation (13).  The forms'
// buttons and menu items reach them through the kinds' registries.

#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

// The runner of a record element's dialog: built on the runner's stack,
// handed the element and its document, run modally; its result.
template <typename Dialog, typename Context> int RunRecordDialog(const Context& ctx) {
    Dialog dlg;
    dlg.m_pElement = ctx.element;
    dlg.m_pDoc = ctx.doc;
    return dlg.DoModal();
}

void RegisterTaskTimeViewDialogs(TaskTimeDialogRegistry& registry);
void RegisterMachineViewDialogs(MachineDialogRegistry& registry);

} // namespace kv
