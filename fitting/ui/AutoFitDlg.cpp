/*
 * Runs an automated fit on the element's sample and drives it from two dialogs that share the base
 * class. InitialiseRun has to come first, since it fills m_limits, which RunFit then checks,
 * clears of ties, turns into fitting steps and stores with the ranking. The limits dialog shows
 * m_limits, lets the user replace them and calls RunFit at each Apply. The default dialog calls it
 * once while it initialises and uses the returned 0 or 1 to decide between ending and showing the
 * results.
 */
#include "fitting/ui/AutoFitDlg.h"

#include <QMetaObject>

#include "app/ProjectElement.h"
#include "core/Sample.h"
#include "fitting/FittingReports.h"
#include "fitting/ui/LimitsDlgs.h"
#include "fitting/ui/ValueRows.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "output/ui/ValueGrid.h"
#include "platform/HelpTopic.h"

namespace kv {
namespace {

constexpr int kAdvancedResultsHelp = HelpTopic::AutomatedFittingResults;
constexpr int kStandardResultsHelp = HelpTopic::StandardFittingResults;

// Ends a dialog once its modal run has begun (the run starts after the
// initialisation that decided it).
void EndWhenRunning(CDialog* dlg, int result) {
    // A queued call waits for the event loop even on the same thread. Since dlg is also the
    // context object, Qt drops the call if the dialog is destroyed first.
    QMetaObject::invokeMethod(
        dlg, [dlg, result] { dlg->EndDialog(result); }, Qt::QueuedConnection);
}

} // namespace

// ============================================================ the fit

CAutoFitDlgBase::CAutoFitDlgBase(QWidget* parent, int templateId, bool standard)
    : CFittingDlg(parent, templateId), m_bStandard(standard) {}

void CAutoFitDlgBase::InitialiseRun() {
    m_bModelsRanked = 0;
    m_nMomentOrder = 2;
    // With no element or no sample the default limits are derived from a minimum of 0, so the
    // dialog can still open; RunFit then returns 0.
    const uCSample* sample = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    m_limits = DefaultFitLimits(sample ? sample->m_min : 0.0);
    GetStatusTextSink().ClearStatusText();
}

int CAutoFitDlgBase::RunFit() {
    if (!m_pElement || !m_pElement->m_pSample || !m_pElement->m_pSample->HasObservations()) return 0;
    if (m_limits.MissingValue()) {
        MessageBoxId(this, 37000_sid, MsgIcon::Information);
        return 0;
    }
    if (LowerLimitTied(m_limits, *m_pElement->m_pSample)) {
        // The Standard fit resolves ties by the default replacement rule, the Advanced one with
        // the user's own lower limit. A tie left unresolved stops the run before anything is
        // fitted.
        const TieReplacementRule rule = m_bStandard ? TieReplacementRule{kTieReplacementDefault, true}
                                                    : TieReplacementRule{m_limits.m_lowerLimit, false};
        if (!ResolveLowerLimitTies(this, *m_pElement, m_limits.m_lowerLimit, rule,
                                   m_bStandard ? 37003_sid : 37002_sid))
            return 0;
    }

    const double lower = m_limits.LowerValue(), upper = m_limits.UpperValue();
    std::vector<FitStep> steps;
    for (const AutoFitPass& p : AutomatedFitPasses(m_limits))
        steps.push_back({p.kind, p.tailAllowance, lower, upper});
    // Three outcomes are told apart: a cancelled run returns with no message here, 0 means that
    // nothing was left to fit, and a positive count goes on although m_newModels may still be
    // empty.
    const int fitted = FitSteps(steps, m_nMomentOrder);
    if (fitted == kFitCancelled) return 0;
    if (fitted == 0) {
        MessageBoxId(this, kNothingLeftToFitMessage, MsgIcon::Information);
        return 0;
    }
    if (m_newModels.empty()) {
        TellNoModelAdded();
        if (!m_bStandard) return 0;
        // The Standard fit still stores the limits and ranks what the element
        // has, then ends without a results window.
        if (!AddAndRank(StoredLimits::Set, lower, upper)) return 0;
        // Returning 1 after this keeps OnInitDialog from queuing IDCANCEL as well, so the dialog
        // ends with IDOK.
        m_bModelsRanked = 1;
        ReleaseRun();
        EndWhenRunning(this, IDOK);
        return 1;
    }
    if (!AddAndRank(StoredLimits::Set, lower, upper)) return 0;
    // Set only after AddAndRank succeeded; a failed ranking leaves the flag as it was and opens no
    // results.
    m_bModelsRanked = 1;

    const bool advanced = Advanced();
    OpenTable(ResultSpec{kAutoFitResultsTemplate, kModelListLayout,
                         advanced ? kAdvancedResultsHelp : kStandardResultsHelp,
                         m_bStandard ? OwnerCode::AutoFit : OwnerCode::AutoFitLimits},
              ModelInfoResults(advanced));
    return 1;
}

// ============================================================ Advanced: limits first

CAutoFitLimitsDlg::CAutoFitLimitsDlg(QWidget* parent) : CAutoFitDlgBase(parent, IDD, false) {
    setWindowTitle(QStringLiteral("Automated-Fitting Limits"));
    SetHelpTopic(HelpTopic::AutomatedFitting);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Default Limits for Underlying Random Variable"));
    m_grid = b.Add(IDC_GRID, MakeValueGrid(this, 3, 5));
    b.Button(IDC_MODIFY_LIMITS, QStringLiteral("Modify Default Limits ..."));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    m_grid->SetCellCaption(2, 2, QStringLiteral("Lower Limit"));
    m_grid->SetCellCaption(3, 2, QStringLiteral("Upper Limit"));
    const double widths[] = {1, 12, 12, 2, 5};
    for (int c = 1; c <= 5; ++c)
        m_grid->SetColWidth(c, widths[c - 1]);
    // The size is fixed after the column widths are set because it is taken from the grid's full
    // size.
    m_grid->setFixedSize(m_grid->FullSize());
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_MODIFY_LIMITS, [this] { OnModifyLimits(); });
    OnCommandId(IDC_DONE, [this] { OnDone(); });
}

bool CAutoFitLimitsDlg::OnInitDialog() {
    // The limits are filled before the base initialisation, so that a data exchange during it
    // finds them ready.
    InitialiseRun();
    CDialog::OnInitDialog();
    CenterWindow();
    return true;
}

void CAutoFitLimitsDlg::DoDataExchange(CDataExchange& dx) {
    // The limits only show; "Modify Default Limits" changes them.
    ShowValueRow(dx, IDC_GRID, 2, 3, m_limits.LowerOn(), m_limits.m_lowerLimit, QStringLiteral("-infinity"));
    ShowValueRow(dx, IDC_GRID, 3, 3, m_limits.UpperOn(), m_limits.m_upperLimit, QStringLiteral("+infinity"));
}

void CAutoFitLimitsDlg::OnModifyLimits() {
    if (!m_pElement || !m_pElement->m_pSample) return;
    CModifyLimitsDlg dlg(this);
    // The sub-dialog edits its own copy, so leaving it without OK changes nothing here; after OK
    // the copy comes back and only the grid is refreshed.
    dlg.m_limits = m_limits;
    dlg.m_dataMin = m_pElement->m_pSample->m_min;
    dlg.m_dataMax = m_pElement->m_pSample->m_max;
    if (dlg.DoModal() != IDOK) return;
    m_limits = dlg.m_limits;
    UpdateData(false, {IDC_GRID});
}

// ============================================================ Standard: at once

CAutoFitDefaultDlg::CAutoFitDefaultDlg(QWidget* parent) : CAutoFitDlgBase(parent, IDD, true) {
    CDialogBuilder b(this);
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}});
    // The button stays disabled because the run starts from OnInitDialog and not from a click.
    if (QWidget* apply = GetDlgItem(IDC_APPLY)) apply->setEnabled(false);
}

bool CAutoFitDefaultDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    InitialiseRun();
    if (RunFit() == 0)
        EndWhenRunning(this, IDCANCEL);
    else
        ShowTableAsContent();
    return true;
}

} // namespace kv
