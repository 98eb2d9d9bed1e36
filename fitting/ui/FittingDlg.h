#pragma once
// What the dialogs that fit many families at once share: the element and
// document the dispatcher hands them, the fits behind a progress window (on a
// worker thread, the windows kept alive), the ranking of all of the element's
// models behind a second one, and the results table windows they own.

#include <vector>

#include "fitting/FittingRules.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

namespace kv {

// One kind to fit: the two values its count and fit take and the
// outside-limits test of its fits.
struct FitStep {
    int kind = FIT_UNBOUNDED;
    int tailAllowance = kNoTailCheck;
    double lower = 0.0;
    double upper = 1.0;
};

class CFittingDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    int m_bModelsRanked = 0;       // 1 once a fit has added and ranked models
    ModelList m_newModels;         // fitted by the last run, until the element takes them
    std::vector<double> m_pScores; // per model of the element, in its sorted order
    int m_nMeasures = 0;
    std::vector<const uCModel*> m_added; // the models the last run added (owned by the element)
    LeftOutFamilies m_leftOut;           // the families the last run visited and did not add, with why

    void OnResultWindowDone(CResultWindow* window) override;

protected:
    CFittingDlg(QWidget* parent, int templateId);

    // Counts the candidates of every step; when there are any, fits them in
    // order behind a progress window with Cancel over their total (the
    // models go to m_newModels).  Returns the total: 0 when nothing was left
    // to fit; kFitCancelled when the user cancelled the fits, which it has
    // then told (nothing is kept and the element is as it was).
    static constexpr int kFitCancelled = -1;
    int FitSteps(const std::vector<FitStep>& steps, int requiredMoment);
    // Adds m_newModels to the element and ranks all of its models behind a
    // progress window with Cancel; keeps the scores and the measure count.
    // False when the user cancelled the ranking, which it has then told
    // (nothing is added and the element is as it was).
    [[nodiscard]] bool AddAndRank(StoredLimits limits, double lower, double upper);
    // "No additional models were fit to the sample.", with the families the
    // run left out and why (NoModelAddedText).
    void TellNoModelAdded();
    // The automated-fitting results (ranking and evaluation of the best model).
    TableBuilder ModelInfoResults(bool advanced) const;
    // The last run and the ranking let go.
    void ReleaseRun();
    // For a dialog that hosts its results window (HostsResultWindows): the
    // dialog shows the newest table alone, under the table's caption, sized
    // to show it whole where the screen allows.
    void ShowTableAsContent();
    // Done: the run let go, the dialog ends with OK (its windows with it).
    void OnDone();
    bool Advanced() const;
};

} // namespace kv
