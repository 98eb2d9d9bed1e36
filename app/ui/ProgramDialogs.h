#pragma once
// Every options dialog the program offers, by element kind: the
// data-analysis activities and the task-time and machine-breakdown ones.  The
// program registers them into its own registries as it starts; the dialog
// sweep of the tests registers them into registries of its own and opens each.

#include "app/DataAnalysisRules.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

void RegisterProgramDialogs(ActivityRegistry& dataAnalysis, TaskTimeDialogRegistry& taskTime,
                            MachineDialogRegistry& machine);

} // namespace kv
