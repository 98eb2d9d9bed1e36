#include "taskmachine/ui/ViewDeleteDlgs.h"

#include <QLineEdit>
#include <QRadioButton>

#include "core/EngineContext.h"
#include "fitting/ModelListRules.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/ModelViews.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

// ============================================================ the shared dialog

CRecordViewDeleteDlg::CRecordViewDeleteDlg(QWidget* parent, const Layout& layout)
    : CResultOptionsDlg(parent, layout.templateId) {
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
    QLineEdit* summary = b.Edit(IDC_SUMMARY);
    summary->setReadOnly(true);
    summary->setFocusPolicy(Qt::NoFocus);
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});

    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { OnDone(); });
    connect(GetDlgItem<QRadioButton>(IDC_ACT_ALL), &QRadioButton::clicked, this, [this] { OnActOnAll(); });
    connect(GetDlgItem<QRadioButton>(IDC_ACT_SELECTED), &QRadioButton::clicked, this,
            [this] { OnActOnSelected(); });
    connect(GetDlgItem<QRadioButton>(IDC_SHOW), &QRadioButton::clicked, this, [this] { OnShow(); });
    connect(GetDlgItem<QRadioButton>(IDC_DELETE), &QRadioButton::clicked, this, [this] { OnDelete(); });
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { UpdateSelectionSummary(); });
}

CModelListBox* CRecordViewDeleteDlg::ModelList() const {
    return GetDlgItem<CModelListBox>(IDC_MODEL_LIST);
}
QLineEdit* CRecordViewDeleteDlg::SummaryField() const {
    return GetDlgItem<QLineEdit>(IDC_SUMMARY);
}

void CRecordViewDeleteDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_SHOW, m_nAction);
    dx.Radio(IDC_ACT_ALL, m_nActOn);
    dx.ModelSelection(IDC_MODEL_LIST, m_selected);
}

bool CRecordViewDeleteDlg::OnInitDialog() {
    m_nAction = 0;
    m_nActOn = 0;
    m_selected.clear();
    CResultOptionsDlg::OnInitDialog();
    CenterWindow();
    FillModelList();
    EnableSelection(0);
    OnShow();
    return true;
}

void CRecordViewDeleteDlg::FillModelList() {
    CModelListBox* list = ModelList();
    {
        const QSignalBlocker quiet(list);
        // A record is known by its index + 1 while the list stands.
        std::vector<std::pair<int, QString>> records;
        for (int i = 0; i < RecordCount(); ++i)
            records.emplace_back(i + 1, QStr(RecordText(i)));
        list->SetModels(records);
    }
    m_selected.clear();
    m_nModelCount = list->count();
    m_nShownSelCount = -1;
    UpdateSelectionSummary();
}

void CRecordViewDeleteDlg::UpdateSelectionSummary() {
    const int selected = static_cast<int>(ModelList()->SelectedNumbers().size());
    if (selected == m_nShownSelCount) return;
    m_nShownSelCount = selected;
    SummaryField()->setText(QStr(SummaryText(selected, m_nModelCount)));
}

void CRecordViewDeleteDlg::EnableSelection(int flag) {
    m_bSelectedOnly = flag;
    ModelList()->setEnabled(flag != 0);
    SummaryField()->setEnabled(flag != 0);
    m_nActOn = flag ? 1 : 0;
    GetDlgItem<QRadioButton>(flag ? IDC_ACT_SELECTED : IDC_ACT_ALL)->setChecked(true);
}

void CRecordViewDeleteDlg::OnActOnAll() {
    if (m_bSelectedOnly) EnableSelection(0);
}

void CRecordViewDeleteDlg::OnActOnSelected() {
    if (!m_bSelectedOnly) EnableSelection(1);
}

void CRecordViewDeleteDlg::OnShow() {
    m_nAction = 0;
    GetDlgItem<QRadioButton>(IDC_SHOW)->setChecked(true);
}

// The target stays as the user set it, so that the confirmation's "the
// selected models" are the ones deleted.
void CRecordViewDeleteDlg::OnDelete() {
    m_nAction = 1;
    GetDlgItem<QRadioButton>(IDC_DELETE)->setChecked(true);
}

void CRecordViewDeleteDlg::OnApply() {
    if (!UpdateData(true)) return;
    std::vector<int> rows;
    for (int number : m_selected)
        rows.push_back(number - 1);
    m_pIndices = ActedOnIndices(m_bSelectedOnly != 0, RecordCount(), rows);
    m_nIndices = static_cast<int>(m_pIndices.size());
    if ((m_bSelectedOnly && m_nShownSelCount == 0) || RecordCount() == 0 || m_pIndices.empty()) {
        MessageBoxId(this, kMsgNoModelsSelected, MsgIcon::Information);
        return;
    }
    if (m_nAction == 0) {
        ShowParameters(m_pIndices);
        return;
    }
    if (MessageBoxId(this, kMsgDeleteModels, MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok) return;
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56024_sid);
    DeleteRecords(m_pIndices);
    FillModelList();
    m_pIndices.clear();
    m_nIndices = 0;
    status.ClearStatusText();
}

void CRecordViewDeleteDlg::OnDone() {
    m_pIndices.clear();
    m_nIndices = 0;
    EndDialog(IDOK);
}

// ============================================================ task time

CTaskTimeViewDeleteModelsDlg::CTaskTimeViewDeleteModelsDlg(QWidget* parent)
    : CRecordViewDeleteDlg(parent, {IDD, "View/Delete Model Options", HelpTopic::TaskTimeViewDeleteModels,
                                    IDC_ACTION_GROUP, IDC_TARGET_GROUP}) {}

int CTaskTimeViewDeleteModelsDlg::RecordCount() const {
    return m_pElement ? ModelCount(*m_pElement) : 0;
}
std::string CTaskTimeViewDeleteModelsDlg::RecordText(int index) const {
    return ModelListText(*m_pElement, index);
}
std::string CTaskTimeViewDeleteModelsDlg::SummaryText(int selected, int total) const {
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
    return m_pElement ? ModelCount(*m_pElement) : 0;
}
std::string CMachineViewDeleteModelsDlg::RecordText(int index) const {
    return ModelListText(*m_pElement, index);
}
std::string CMachineViewDeleteModelsDlg::SummaryText(int selected, int total) const {
    return ModelSelectionCountText(selected, total);
}
void CMachineViewDeleteModelsDlg::ShowParameters(const std::vector<int>& indices) {
    OpenTable(kMachineParametersWindow, [&](const ReportTexts& texts) {
        return BuildMachineParameterTable(*m_pElement, indices, texts);
    });
}
void CMachineViewDeleteModelsDlg::DeleteRecords(const std::vector<int>& indices) {
    DeleteModels(*m_pElement, indices);
}

} // namespace kv
