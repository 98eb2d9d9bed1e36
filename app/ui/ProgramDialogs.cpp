/*
 * Connects the application with the concrete document, frame, form and dialog classes, which is
 * why it includes the headers of so many modules. One function hands over factories that create
 * objects when called; the other fills three registries that the caller owns, so it can serve the
 * program and a test alike.
 */
#include "app/ui/ProgramDialogs.h"

#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "applications/ui/ApplicationDialogs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/ModelDialogs.h"
#include "simrep/ui/SimRepDialogs.h"
#include "taskmachine/ui/ActivityDoc.h"
#include "taskmachine/ui/ActivityForm.h"
#include "taskmachine/ui/MachineDlgs.h"
#include "taskmachine/ui/MachineDoc.h"
#include "taskmachine/ui/ModelViewDialogs.h"
#include "taskmachine/ui/TaskTimeDlgs.h"

namespace kv {

// Each set is in the order document, frame, form. The element kinds leave the frame factory empty
// and only the project supplies its own frame, whose closeEvent asks to save. The numbers are
// template ids, not menu numbers: data analysis is 4 here but 286 in its menu.
void RegisterProjectTemplates(CKvanApp& app) {
    app.SetDocTemplateFactories(3, {[] { return new CProjectDoc; }, [] { return new CProjectFrame; },
                                    [] { return new CProjectForm; }});
    app.SetDocTemplateFactories(4, {[] { return new CDataFullDoc; }, {}, [] { return new CDataFullForm; }});
    app.SetDocTemplateFactories(107, {[] { return new CActivityDoc; }, {}, [] { return new CActivityForm; }});
    app.SetDocTemplateFactories(106, {[] { return new CMachineDoc; }, {}, [] { return new CMachineForm; }});
}

// A dialog has to go into the registry of its own element kind; the first six calls all fill the
// data-analysis one.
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
