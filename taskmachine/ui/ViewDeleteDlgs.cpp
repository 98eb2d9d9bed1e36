/*
 * Shows or deletes the model records of two element kinds through one shared Apply. The base class
 * builds the controls, turns the user's choice into record indices and either opens a parameter
 * table or asks and then deletes. It knows records only through virtual methods, which the two
 * derived classes answer by passing their element to the rules for its kind. The element must be
 * set before the dialog runs.
 */
#include "taskmachine/ui/ViewDeleteDlgs.h"

#include <QLineEdit>

#include "core/EngineContext.h"
#include "fitting/ModelListRules.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/ModelViews.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

// ============================================================ the shared dialog

CRecordViewDeleteDlg::CRecordViewDeleteDlg(QWidget* parent, const Layout& layout)
    : CViewDeleteDlgBase(parent, layout.templateId) {
    setWindowTitle(QString::fromUtf8(layout.caption));
    SetHelpTopic(layout.helpTopic);
    CDialogBuilder b(this);
    b.BeginGroup(layout.actionGroup, QStringLiteral("Action"));
    b.Radio(IDC_SHOW, QStringLiteral("Show Model Parameters"));
    b.Radio(IDC_DELETE, QStringLiteral("Delete Models"));
    b.End();
    b.BeginGroup(layout.targetGroup, QStringLiteral("Models for Action"));
    b.Radio(IDC_ACT_ALL, QStringLiteral("Act on All Models"));
    b.Radio(IDC_ACT_SELECTED, QStringLiteral("Act on Models Selected Below:"));
    CModelListBox* list = b.ModelList(IDC_MODEL_LIST, true);
    list->setMinimumHeight(list->fontMetrics().lineSpacing() * 8);
    QLineEdit* summary = b.Edit(IDC_COUNT);
    // The field only displays the count, so it takes neither typing nor the keyboard focus.
    summary->setReadOnly(true);
    summary->setFocusPolicy(Qt::NoFocus);
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
    // The list is not filled here: RecordCount and RecordText are pure virtual and cannot be
    // called until the derived object exists.
    RouteControls();
}

// One text per record in record order, so a row of the list is also the index of its record, as
// ShowParameters and DeleteRecords expect.
std::vector<QString> CRecordViewDeleteDlg::EntryTexts() const {
    std::vector<QString> texts;
    for (int i = 0; i < RecordCount(); ++i)
        texts.push_back(QStr(RecordText(i)));
    return texts;
}

void CRecordViewDeleteDlg::OnApply() {
    // On false the Apply ends with nothing shown or deleted.
    if (!TakeIndices(RecordCount())) return;
    if (m_nAction == 0) {
        ShowParameters(m_pIndices);
        return;
    }
    // Any answer but Ok leaves the records and the user's selection as they are.
    if (MessageBoxId(this, kMsgDeleteModels, MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok) return;
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56024_sid);
    DeleteRecords(m_pIndices);
    // The remaining records move up: with record 1 of five deleted, the former record 2 is now 1.
    // The list has to be rebuilt before its rows can serve as indices again.
    FillModelList();
    // The old indices now point to other records or past the end, so the vector and its count are
    // emptied together.
    m_pIndices.clear();
    m_nIndices = 0;
    status.ClearStatusText();
}

// ============================================================ task time

CTaskTimeViewDeleteModelsDlg::CTaskTimeViewDeleteModelsDlg(QWidget* parent)
    : CRecordViewDeleteDlg(parent, {IDD, "View/Delete Model Options", HelpTopic::TaskTimeViewDeleteModels,
                                    IDC_ACTION_GROUP, IDC_TARGET_GROUP}) {}

int CTaskTimeViewDeleteModelsDlg::RecordCount() const {
    // With a count of 0 for a missing element, EntryTexts never calls RecordText, which uses the
    // pointer unchecked.
    return m_pElement ? ModelCount(*m_pElement) : 0;
}
std::string CTaskTimeViewDeleteModelsDlg::RecordText(int index) const {
    return ModelListText(*m_pElement, index);
}
std::string CTaskTimeViewDeleteModelsDlg::CountText(int selected, int total) const {
    return TaskTimeSelectionText(selected, total);
}
void CTaskTimeViewDeleteModelsDlg::ShowParameters(const std::vector<int>& indices) {
    OpenTable(kTaskTimeParametersWindow,
              [&](const ReportTexts&) { return BuildTaskTimeParameterTable(*m_pElement, indices); });
}
void CTaskTimeViewDeleteModelsDlg::DeleteRecords(const std::vector<int>& indices) {
    DeleteModels(*m_pElement, indices);
}

// ============================================================ machine breakdown

CMachineViewDeleteModelsDlg::CMachineViewDeleteModelsDlg(QWidget* parent)
    : CRecordViewDeleteDlg(parent, {IDD, "View/Delete-Model Options", HelpTopic::MachineViewDeleteModels,
                                    IDC_ACTION_GROUP, IDC_TARGET_GROUP}) {}

int CMachineViewDeleteModelsDlg::RecordCount() const {
    // The same function names as in the task-time class; the type of m_pElement selects the
    // versions for machine records.
    return m_pElement ? ModelCount(*m_pElement) : 0;
}
std::string CMachineViewDeleteModelsDlg::RecordText(int index) const {
    return ModelListText(*m_pElement, index);
}
std::string CMachineViewDeleteModelsDlg::CountText(int selected, int total) const {
    return ModelSelectionCountText(selected, total);
}
void CMachineViewDeleteModelsDlg::ShowParameters(const std::vector<int>& indices) {
    // Unlike the task-time table, this builder also needs the report texts that OpenTable passes
    // in.
    OpenTable(kMachineParametersWindow, [&](const ReportTexts& texts) {
        return BuildMachineParameterTable(*m_pElement, indices, texts);
    });
}
void CMachineViewDeleteModelsDlg::DeleteRecords(const std::vector<int>& indices) {
    DeleteModels(*m_pElement, indices);
}

} // namespace kv
