/*
 * Fits many families to one element's sample and keeps the results until they are shown. FitSteps
 * fills m_newModels, AddAndRank hands those models to the element and stores the scores, and
 * ModelInfoResults turns that state into a table builder. Both long steps run in a worker behind a
 * window with Cancel, and cancelling either one empties the lists of the run. m_pElement and its
 * sample must be set before a run starts.
 */
#include "fitting/ui/FittingDlg.h"

#include <QVBoxLayout>

#include <memory>

#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/ProjectDoc.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "fitting/FittingReports.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableDlg.h"
#include "output/ui/WorkRunner.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {

CFittingDlg::CFittingDlg(QWidget* parent, int templateId) : CElementOptionsDlg(parent, templateId) {}

// Without an application object the answer is false, the standard mode.
bool CFittingDlg::Advanced() const {
    const CKvanApp* app = CKvanApp::Instance();
    return app && app->m_bAdvancedMode;
}

// All steps are counted before any fit, because the progress window needs the total. Counts of 3,
// 0 and 5 give a total of 8, and the worker skips the middle step.
int CFittingDlg::FitSteps(const std::vector<FitStep>& steps, int requiredMoment) {
    const uCSample* sample = m_pElement->m_pSample.get();
    const ModelSpan models(m_pElement->m_children);
    std::vector<int> counts;
    int total = 0;
    for (const FitStep& s : steps) {
        counts.push_back(CountCandidateFamilies(s.kind, models, s.lower, s.upper));
        total += counts.back();
    }
    // Cleared before the early return, so a run with nothing to fit doesn't leave the models of
    // the run before it.
    m_newModels.clear();
    m_leftOut.clear();
    if (total == 0) return 0;

    auto progress = std::make_unique<CCancelProgressDlg>(this);
    // The work uses this function's locals by reference, so it relies on RunInWorker returning
    // only once the worker has finished.
    RunInWorker(*progress, progress.get(), [&](ProgressSink& sink) {
        sink.Start(total);
        // One variable serves all steps by address, so a value left by one step is what the next
        // one starts from. 1e99 lies above any ordinary statistic.
        double smallestAD = 1e99;
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (counts[i] > 0)
                FitCandidateFamilies(counts[i], steps[i].kind, models, *sample, sink, m_newModels,
                                     requiredMoment, steps[i].tailAllowance, &smallestAD, steps[i].lower,
                                     steps[i].upper, &m_leftOut);
    });
    const bool cancelled = progress->ShouldContinue() == 0;
    progress->DestroyWindow();
    GetStatusTextSink().ClearStatusText();
    if (cancelled) {
        m_newModels.clear();
        m_leftOut.clear();
        MessageBoxId(this, 37010_sid, MsgIcon::Information);
        return kFitCancelled;
    }
    // This is the number of candidates, not of models fitted; m_newModels may hold fewer.
    return total;
}

bool CFittingDlg::AddAndRank(StoredLimits limits, double lower, double upper) {
    // The pointers are noted while m_newModels still owns the models, because the list is handed
    // over to the element below.
    m_added.clear();
    for (const auto& m : m_newModels)
        m_added.push_back(m.get());
    FitOutcome outcome;
    ActionResult done;
    auto progress = std::make_unique<CCancelProgressDlg>(this);
    RunInWorker(*progress, progress.get(), [&](ProgressSink& sink) {
        done = AddAndRankModels(*m_pElement, m_newModels, limits, lower, upper, sink, &outcome);
    });
    progress->DestroyWindow();
    GetStatusTextSink().ClearStatusText();
    if (done.status == ActionStatus::Cancelled) {
        // The ranking was stopped: the element is as it was.
        m_added.clear();
        m_newModels.clear();
        m_leftOut.clear();
        MessageBoxId(this, 37010_sid, MsgIcon::Information);
        return false;
    }
    m_pScores = std::move(outcome.ranking.scores);
    m_nMeasures = outcome.ranking.measureCount;
    // A ranking that added nothing doesn't mark the project as changed. The result is still true,
    // which only means that the user did not cancel.
    if (outcome.added > 0) MarkProjectModified();
    return true;
}

void CFittingDlg::TellNoModelAdded() {
    MessageBoxText(this, QStr(NoModelAddedText(m_leftOut)), MsgIcon::Information);
}

TableBuilder CFittingDlg::ModelInfoResults(bool advanced) const {
    ModelInfoSource source;
    source.sample = m_pElement->m_pSample.get();
    source.models = m_pElement->m_children;
    source.scores = m_pScores;
    source.measureCount = m_nMeasures;
    // Index 0 is the first model in the sorted order, so the ranking must have run before this is
    // called.
    source.evaluateIndex = 0;
    source.advancedMode = advanced;
    source.leftOut = m_leftOut;
    return [source](const ReportTexts& texts) { return BuildFittingResultsTable(source, texts); };
}

void CFittingDlg::ReleaseRun() {
    m_newModels.clear();
    m_leftOut.clear();
    // Drops only the pointers; the models themselves belong to the element.
    m_added.clear();
    m_pScores.clear();
}

void CFittingDlg::OnDone() {
    ReleaseRun();
    EndDialog(IDOK);
}

void CFittingDlg::OnResultWindowDone(CResultWindow* window) {
    ReleaseRun();
    CElementOptionsDlg::OnResultWindowDone(window);
}

void CFittingDlg::ShowTableAsContent() {
    CTableDlg* table = m_pTable;
    if (!table) return;
    // The table takes the whole window: the dialog's own controls and layout
    // give way to a layout that holds the table alone, so that the table
    // grows with the window.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != table && !control->isWindow()) control->hide();
    // Qt doesn't replace a layout that is already set, so the old one must go before the new one
    // is created on this dialog. Deleting a layout leaves its widgets alive, which is why they
    // were hidden above.
    delete layout();
    const QString caption = table->windowTitle();
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(table);
    table->show();
    setWindowTitle(caption);
    // First size: the whole table (names, scores and parameters side by
    // side) where the screen's free area allows; placed centred in that
    // area, the place a dialog without an owner takes, given before the
    // window shows so that the window system keeps it.
    const QRect avail = FreeScreenArea(nullptr, this);
    // At most nine tenths of the free area: 1920 by 1080 allows 1728 by 972. The layout's minimum
    // is applied last and wins over that bound.
    const QSize size =
        table->WholeContentSize().boundedTo(avail.size() * 9 / 10).expandedTo(whole->minimumSize());
    resize(size);
    // Half the size is taken off the centre to get the top left corner, and ClampInto then fits
    // that position to the free area.
    move(ClampInto(avail.center() - QPoint(size.width() / 2, size.height() / 2), size, avail));
}

} // namespace kv
