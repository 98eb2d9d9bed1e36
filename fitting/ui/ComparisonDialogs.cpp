/*
 * Ties each comparison activity to the dialog that serves it, by handing the registry a pointer to
 * an instance of RunElementDialog; no dialog is created here. Most comparisons have one activity
 * for continuous and another for discrete data, each with its own dialog class.
 */
#include "fitting/ui/ComparisonDialogs.h"

#include "app/DataAnalysisRules.h"
#include "fitting/ui/DistributionComparisonDlgs.h"
#include "fitting/ui/EqualWidthChiSquareDlgs.h"
#include "fitting/ui/GoodnessOfFitDlgs.h"
#include "fitting/ui/HistogramComparisonsDlgs.h"
#include "fitting/ui/ModelComparisonDlgs.h"

namespace kv {

// A further comparison dialog needs its header included above and an entry here that pairs its
// activity with its class.
void RegisterComparisonDialogs(ActivityRegistry& registry) {
    // Only the template argument and the activity differ between entries. The compiler does not
    // notice a wrong pairing, such as a continuous dialog under a _DISCRETE activity, so check
    // both names when changing one.
    registry.Register(Activity::GOF_TESTS_ADVANCED, &RunElementDialog<CGoodnessOfFitOptionsAdvDlg>);
    registry.Register(Activity::GOF_TESTS, &RunElementDialog<CGoodnessOfFitOptionsDlg>);
    // Equal-width chi-square: the goodness-of-fit dialogs of discrete data
    registry.Register(Activity::GOF_TESTS_ADVANCED_DISCRETE,
                      &RunElementDialog<CGoodnessOfFitOptionsAdvDiscreteDlg>);
    registry.Register(Activity::GOF_TESTS_DISCRETE, &RunElementDialog<CGoodnessOfFitOptionsDiscreteDlg>);
    registry.Register(Activity::PROBABILITY_PLOTS, &RunElementDialog<CProbabilityPlotsDlg>);
    registry.Register(Activity::PROBABILITY_PLOTS_DISCRETE, &RunElementDialog<CProbabilityPlotsDiscreteDlg>);
    registry.Register(Activity::ADDITIONAL_COMPARISONS, &RunElementDialog<CAdditionalComparisonsDlg>);
    registry.Register(Activity::ADDITIONAL_COMPARISONS_DISCRETE,
                      &RunElementDialog<CAdditionalComparisonsDiscreteDlg>);
    // Distribution-function comparisons, model evaluation, graphical comparisons
    registry.Register(Activity::DF_COMPARISONS, &RunElementDialog<CDistributionComparisonsDlg>);
    registry.Register(Activity::EVALUATE_MODEL, &RunElementDialog<CEvaluateModelDlg>);
    registry.Register(Activity::GRAPHICAL_COMPARISONS, &RunElementDialog<CGraphicalComparisonsDlg>);
    registry.Register(Activity::GRAPHICAL_COMPARISONS_DISCRETE,
                      &RunElementDialog<CGraphicalComparisonsDiscreteDlg>);
    // Histogram comparisons
    registry.Register(Activity::HISTOGRAM_COMPARISONS, &RunElementDialog<CHistogramComparisonsDlg>);
    registry.Register(Activity::HISTOGRAM_COMPARISONS_DISCRETE,
                      &RunElementDialog<CHistogramComparisonsDiscreteDlg>);
}

} // namespace kv
