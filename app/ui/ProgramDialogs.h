#pragma once
// What the program is made of, registered as it starts: the project and the
// element kinds (each kind's document, frame and form), and every options
// dialog by element kind (the data-analysis activities and the task-time and
// machine-breakdown ones).  The dialog sweep of the tests registers the
// dialogs into registries of its own and opens each.

#include "app/DataAnalysisRules.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

class CKvanApp;

// Gives the application the factories of the project (3) and of the three
// element kinds (4, 107, 106); called before start-up.
void RegisterProjectTemplates(CKvanApp& app);

void RegisterProgramDialogs(ActivityRegistry& dataAnalysis, TaskTimeDialogRegistry& taskTime,
                            MachineDialogRegistry& machine);

} // namespace kv
