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

void RegisterTaskTimeViewDialogs(TaskTimeDialogRegistry& registry);
void RegisterMachineViewDialogs(MachineDialogRegistry& registry);

} // namespace kv
