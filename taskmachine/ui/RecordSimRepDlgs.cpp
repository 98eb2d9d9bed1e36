/*
 * Turns one chosen record of an element into a simulation package's representation in a table
 * window. OnApply in the shared base checks the package and the record, moves the element's
 * selection and then calls MakeModels and Represent, in that order because Represent dereferences
 * the models just made. Task time supplies one model and machine breakdown a pair. The models stay
 * with the dialog until the next MakeModels or until it ends.
 */
#include "taskmachine/ui/RecordSimRepDlgs.h"

#include "app/ElementActions.h"
#include "core/Model.h"
#include "simrep/RepModelView.h"
#include "simrep/RepResults.h"
#include "simrep/Simulation.h"
#include "simrep/ui/RepWindows.h"
#include "taskmachine/ModelViews.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

// ============================================================ the shared dialog

CRecordSimRepDlg::CRecordSimRepDlg(QWidget* parent, int templateId, int helpTopic,
                                   const RepWindowSpec& window)
    : CRepresentationDlg(parent, templateId, helpTopic), m_window(window) {}

CRecordSimRepDlg::~CRecordSimRepDlg() = default;

bool CRecordSimRepDlg::OnInitDialog() {
    CRepresentationDlg::OnInitDialog();
    FreeModels();
    return true;
}

bool CRecordSimRepDlg::OnApply() {
    // The row members are read only after UpdateData has moved the controls' values into them.
    if (!UpdateData(true)) return false;
    const int software = SoftwareAtRow(m_nSoftwareRow);
    if (software == kNoSoftwareSelected) {
        MessageBoxId(this, kNoPackageMessageId, MsgIcon::Information);
        return false;
    }
    // Without a record chosen there is nothing to represent (and no index
    // the element's selection could take).
    if (m_nModel < 0 || m_nModel >= EntryCount()) {
        MessageBoxId(this, kMsgNoModelsSelected, MsgIcon::Information);
        return false;
    }
    // The element's selection follows the dialog even when the package then
    // refuses the record.
    SetSelectedRecord(m_nModel);
    if (!MakeModels(m_nModel)) {
        // A new representation replaces that of an earlier Apply, so an old result does not remain
        // beside a record whose models failed.
        m_pRepresentation = CreateRepresentation(software);
        MessageBoxId(this, kMsgNumericalDifficulty, MsgIcon::Warning, MsgButtons::Ok, 0,
                     {QStr(RecordText(m_nModel))});
        return false;
    }
    // Declaration order matters: locals are destroyed in reverse, so the scope ends before the
    // notifier it refers to.
    UiRepNotifier notifier(this);
    const ScopedRepNotifier scope(notifier);
    RepTableOpener opener(m_window, this);
    const int code = Represent(software, m_nModel, opener);
    // Success needs both the Built code and a window; otherwise m_pTable keeps its earlier value.
    if (code != RepResult::Built || !opener.Window()) return false;
    m_pTable = opener.Window();
    return true;
}

// Models and representation are released before the base class ends the dialog.
void CRecordSimRepDlg::done(int result) {
    FreeModels();
    m_pRepresentation.reset();
    CRepresentationDlg::done(result);
}

// ============================================================ task time

CTaskTimeSimRepOptionsDlg::CTaskTimeSimRepOptionsDlg(QWidget* parent)
    : CRecordSimRepDlg(parent, IDD, HelpTopic::TaskTimeSimRepOptions, RepWindow::TaskTime) {}

CTaskTimeSimRepOptionsDlg::~CTaskTimeSimRepOptionsDlg() = default;

// A null element counts as no records, so OnApply stops before the methods below that dereference
// m_pElement.
int CTaskTimeSimRepOptionsDlg::EntryCount() const {
    return m_pElement ? ModelCount(*m_pElement) : 0;
}
std::string CTaskTimeSimRepOptionsDlg::RecordText(int index) const {
    return ModelListText(*m_pElement, index);
}
int CTaskTimeSimRepOptionsDlg::SelectedEntry() const {
    return m_pElement ? m_pElement->m_nSelectedModel : -1;
}
void CTaskTimeSimRepOptionsDlg::SetSelectedRecord(int index) {
    (void)SelectModelRecord(*m_pElement, index);
}

bool CTaskTimeSimRepOptionsDlg::MakeModels(int index) {
    // The old model is dropped first, so a failure leaves null and not the previous record's
    // model.
    m_pModel.reset();
    m_pModel = MakeModelFromRecord(*ModelRecord(*m_pElement, index));
    if (!m_pModel) return false;
    // Its display name begins with the number the list shows.
    m_pModel->SetNumber(index + 1);
    return true;
}

// The dialog passes in its own m_pRepresentation, so the representation can outlast this call.
int CTaskTimeSimRepOptionsDlg::Represent(int software, int, RepTableOpener& opener) {
    return RunModelRepresentation(software, ModelView(*m_pModel), opener.Opener(), m_pRepresentation);
}

void CTaskTimeSimRepOptionsDlg::FreeModels() {
    m_pModel.reset();
}

// ============================================================ machine breakdown

CMachineSimRepOptionsDlg::CMachineSimRepOptionsDlg(QWidget* parent)
    : CRecordSimRepDlg(parent, IDD, HelpTopic::MachineSimRepOptions, RepWindow::MachineBreakdown) {}

CMachineSimRepOptionsDlg::~CMachineSimRepOptionsDlg() = default;

int CMachineSimRepOptionsDlg::EntryCount() const {
    return m_pElement ? ModelCount(*m_pElement) : 0;
}
std::string CMachineSimRepOptionsDlg::RecordText(int index) const {
    return ModelListText(*m_pElement, index);
}
int CMachineSimRepOptionsDlg::SelectedEntry() const {
    return m_pElement ? m_pElement->m_nSelectedModel : -1;
}
void CMachineSimRepOptionsDlg::SetSelectedRecord(int index) {
    (void)SelectModelRecord(*m_pElement, index);
}

// A pair that cannot be derived (a mean not above its minimum in a damaged
// record) is refused here rather than handed on without its models.
bool CMachineSimRepOptionsDlg::MakeModels(int index) {
    // The pair is tested before either model is used, and a failed one is emptied so that no
    // half-derived pair remains.
    m_pair = DeriveBusyDownModels(*m_pElement, index);
    if (!m_pair.Ok()) {
        m_pair = {};
        return false;
    }
    // Both models carry the number of the one record: index 2 gives 3 for each.
    m_pair.downtime->SetNumber(index + 1);
    m_pair.busyTime->SetNumber(index + 1);
    return true;
}

// Downtime is passed before busy time. Both arguments have the same type, so the compiler would
// not notice a swap.
int CMachineSimRepOptionsDlg::Represent(int software, int index, RepTableOpener& opener) {
    return RunBreakdownRepresentation(software, ModelView(*m_pair.downtime), ModelView(*m_pair.busyTime),
                                      BreakdownRepresentationName(*m_pElement, index), opener.Opener(),
                                      m_pRepresentation);
}

void CMachineSimRepOptionsDlg::FreeModels() {
    m_pair = {};
}

} // namespace kv
