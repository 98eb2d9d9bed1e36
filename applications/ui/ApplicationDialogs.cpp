/*
 * Ties the activities of the model applications to the dialogs that carry them out. Each activity
 * is registered with its own instance of RunElementDialog, whose template argument is the dialog
 * class, so the registry receives a plain function pointer and no dialog is created while
 * registering. The plain, advanced and discrete forms are separate activities with separate
 * classes.
 */
#include "applications/ui/ApplicationDialogs.h"

#include "app/DataAnalysisRules.h"
#include "applications/ui/EmpiricalCharOptionsDlg.h"
#include "applications/ui/EmpiricalSimRepDlg.h"
#include "applications/ui/ModelCharOptionsDlg.h"
#include "applications/ui/RandomSampleDlgs.h"

namespace kv {

// The pairing of activity and class is made by hand: two swapped classes would still compile, and
// the activity would then run the wrong dialog.
void RegisterApplicationDialogs(ActivityRegistry& registry) {
    // Model characteristics
    registry.Register(Activity::MODEL_CHARACTERISTICS_ADVANCED, &RunElementDialog<CModelCharOptionsAdvDlg>);
    registry.Register(Activity::MODEL_CHARACTERISTICS, &RunElementDialog<CModelCharOptionsDlg>);
    registry.Register(Activity::MODEL_CHARACTERISTICS_ADVANCED_DISCRETE,
                      &RunElementDialog<CModelCharOptionsAdvDiscreteDlg>);
    registry.Register(Activity::MODEL_CHARACTERISTICS_DISCRETE,
                      &RunElementDialog<CModelCharOptionsDiscreteDlg>);
    // Empirical characteristics
    registry.Register(Activity::EMPIRICAL_CHARACTERISTICS_ADVANCED,
                      &RunElementDialog<CEmpiricalCharOptionsAdvDlg>);
    registry.Register(Activity::EMPIRICAL_CHARACTERISTICS, &RunElementDialog<CEmpiricalCharOptionsDlg>);
    registry.Register(Activity::EMPIRICAL_CHARACTERISTICS_DISCRETE,
                      &RunElementDialog<CEmpiricalCharOptionsDiscreteDlg>);
    registry.Register(Activity::EMPIRICAL_CHARACTERISTICS_ADVANCED_DISCRETE,
                      &RunElementDialog<CEmpiricalCharOptionsAdvDiscreteDlg>);
    // Random samples
    registry.Register(Activity::GENERATE_RANDOM_SAMPLE, &RunElementDialog<CGenerateRandomSampleDlg>);
    // Empirical simulation representation
    registry.Register(Activity::EMPIRICAL_SIM_REPRESENTATION_ADVANCED,
                      &RunElementDialog<CEmpiricalSimRepOptionsAdvDlg>);
    registry.Register(Activity::EMPIRICAL_SIM_REPRESENTATION, &RunElementDialog<CEmpiricalSimRepOptionsDlg>);
    // This group has three entries where the two characteristics groups have four: no advanced
    // activity for discrete data is registered here.
    registry.Register(Activity::EMPIRICAL_SIM_REPRESENTATION_DISCRETE,
                      &RunElementDialog<CEmpiricalSimRepOptionsDiscreteDlg>);
}

} // namespace kv
