/*
 * Fits discrete data without waiting for a choice: initialising the dialog starts RunFit, and the
 * Apply button starts it again. RunFit goes from fitting through adding and ranking to the results
 * table, which then takes over the dialog. A step that yields nothing to show ends the dialog
 * instead.
 */
#include "fitting/ui/FitAllDiscreteDlg.h"

#include <QMetaObject>

#include "app/ProjectElement.h"
#include "core/Sample.h"
#include "fitting/FittingReports.h"
#include "platform/HelpTopic.h"

namespace kv {
namespace {
constexpr int kDiscreteResultsHelp = HelpTopic::DiscreteFittingResults;
} // namespace

CFitAllDiscreteDlg::CFitAllDiscreteDlg(QWidget* parent) : CFittingDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Fit All Discrete Models"));
    SetHelpTopic(HelpTopic::FitAllDiscrete);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Models"));
    b.Radio(IDC_FIT_DISCRETE, QStringLiteral("Fit Discrete Models"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    OnCommandId(IDC_APPLY, [this] { RunFit(); });
    OnCommandId(IDC_DONE, [this] { OnDone(); });
}

void CFitAllDiscreteDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_FIT_DISCRETE, m_nChoice);
}

bool CFitAllDiscreteDlg::OnInitDialog() {
    m_nChoice = 0;
    CDialog::OnInitDialog();
    CenterWindow();
    // Cleared before the run, so that after opening it is 1 only if RunFit got past the ranking.
    m_bModelsRanked = 0;
    RunFit();
    return true;
}

void CFitAllDiscreteDlg::RunFit() {
    // Ends the dialog; from the initialisation, once its modal run has begun.
    auto end = [this] {
        ReleaseRun();
        // Queued, because RunFit also runs inside OnInitDialog: the call waits for the event loop
        // instead of closing a dialog that is still being set up.
        QMetaObject::invokeMethod(
            this, [this] { EndDialog(IDOK); }, Qt::QueuedConnection);
    };
    if (!m_pElement || !m_pElement->m_pSample || !m_pElement->m_pSample->HasObservations()) return end();
    const int fitted = FitSteps({{FIT_DISCRETE, kNoTailCheck, 0.0, 1.0}}, 0);
    if (fitted == kFitCancelled) return end();
    if (fitted == 0) {
        MessageBoxId(this, kNothingLeftToFitMessage, MsgIcon::Information);
        return end();
    }
    // Here fitting did take place but left no new model, which is a different message from a count
    // of 0.
    if (m_newModels.empty()) {
        TellNoModelAdded();
        return end();
    }
    // Only the flag: the stored limits belong to the continuous fits.
    if (!AddAndRank(StoredLimits::FlagOnly, 0.0, 1.0)) return end();
    m_bModelsRanked = 1;
    // If no table opens, the dialog is not ended and stays up with its own controls.
    if (OpenTable(ResultSpec{kDiscreteResultsTemplate, kModelListLayout, kDiscreteResultsHelp,
                             OwnerCode::FitAllDiscrete},
                  ModelInfoResults(Advanced())))
        ShowTableAsContent();
}

} // namespace kv
