#include "app/ui/ProgramDialogs.h"

#include "applications/ui/ApplicationDialogs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/ModelDialogs.h"
#include "simrep/ui/SimRepDialogs.h"
#include "taskmachine/ui/MachineDlgs.h"
#include "taskmachine/ui/ModelViewDialogs.h"
#include "taskmachine/ui/TaskTimeDlgs.h"

namespace kv {

void RegisterProgramDialogs(ActivityRegistry& dataAnalysis, TaskTimeDialogRegistry& taskTime,
                            MachineDialogRegistry& machine) {
    RegisterDataToolDialogs(dataAnalysis);
    RegisterModelDialogs(dataAnalysis);
    RegisterFittingDialogs(dataAnalysis);
    RegisterComparisonDialogs(dataAnalysis);
    RegisterSimRepDialogs(dataAnalysis);
    RegisterApplicationDialogs(dataAnalysis);
    RegisterTaskTimeDialogs(taskTime);
    RegisterMachineDialogs(machine);
    // Task-time and machine-breakdown views, representations, time-frame report
    RegisterTaskTimeViewDialogs(taskTime);
    RegisterMachineViewDialogs(machine);
}

} // namespace kv
