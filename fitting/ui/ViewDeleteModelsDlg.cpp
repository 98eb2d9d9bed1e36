/*
 * Runs a list dialog that shows a table of the chosen models or deletes them. The base class keeps
 * the selection, target and action in members that UpdateData exchanges with the controls; a
 * derived class builds the controls, calls RouteControls, and supplies the list texts, the count
 * text and the work of Apply. Apply goes through TakeIndices, which turns target and selection
 * into positions in m_pIndices. Those positions fit the element's models only until a deletion,
 * after which the rest are ranked and the list is filled again.
 */
#include "fitting/ui/ViewDeleteModelsDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/DataAnalysisRules.h"
#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/DataFullDoc.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "fitting/FittingReports.h"
#include "fitting/ModelListRules.h"
#include "output/ui/ProgressDlg.h"
#include "platform/HelpTopic.h"

namespace kv {

// ============================================================ the shared part

CViewDeleteDlgBase::CViewDeleteDlgBase(QWidget* parent, int templateId)
    : CResultOptionsDlg(parent, templateId) {}

void CViewDeleteDlgBase::RouteControls() {
    // OnApply is pure virtual here; the lambda calls it when the button is pressed, after the
    // derived object is complete.
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { OnDone(); });
    connect(GetDlgItem<QRadioButton>(IDC_ACT_ALL), &QRadioButton::clicked, this, [this] { OnActOnAll(); });
    connect(GetDlgItem<QRadioButton>(IDC_ACT_SELECTED), &QRadioButton::clicked, this,
            [this] { OnActOnSelected(); });
    connect(GetDlgItem<QRadioButton>(IDC_SHOW), &QRadioButton::clicked, this, [this] { OnShow(); });
    connect(GetDlgItem<QRadioButton>(IDC_DELETE), &QRadioButton::clicked, this, [this] { OnDelete(); });
    connect(ModelList(), &QListWidget::itemSelectionChanged, this, [this] { OnSelChange(); });
}

CModelListBox* CViewDeleteDlgBase::ModelList() const {
    return GetDlgItem<CModelListBox>(IDC_MODEL_LIST);
}
QLineEdit* CViewDeleteDlgBase::CountField() const {
    return GetDlgItem<QLineEdit>(IDC_COUNT);
}

void CViewDeleteDlgBase::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_SHOW, m_nAction);
    dx.Radio(IDC_ACT_ALL, m_nActOn);
    dx.ModelSelection(IDC_MODEL_LIST, m_selected);
    dx.Text(IDC_COUNT, m_strCount);
}

bool CViewDeleteDlgBase::OnInitDialog() {
    m_nAction = 0;
    m_nActOn = 0;
    m_bListEnabled = 0;
    FillModelList();
    CResultOptionsDlg::OnInitDialog();
    CenterWindow();
    // Called directly, because SetTarget(0) would find m_bListEnabled already 0 and leave the list
    // and count enabled.
    EnableList(false);
    return true;
}

void CViewDeleteDlgBase::FillModelList() {
    CModelListBox* list = ModelList();
    {
        // Filling may change the selection; with signals blocked, OnSelChange does not run on a
        // half-filled list.
        const QSignalBlocker quiet(list);
        // An entry is known by its position + 1 while the list stands.
        std::vector<std::pair<int, QString>> entries;
        // The first text gets number 1, as entries is still empty, and the next 2; TakeIndices
        // takes the 1 off again. The vector EntryTexts returns lives for the whole loop, so its
        // strings can be moved out.
        for (QString& text : EntryTexts())
            entries.emplace_back(static_cast<int>(entries.size()) + 1, std::move(text));
        list->SetModels(entries);
    }
    m_selected.clear();
    m_nModels = list->count();
    // No real count equals -1, so the OnSelChange below sees a difference even with nothing
    // selected and writes the count anew.
    m_nSelected = -1;
    OnSelChange();
}

void CViewDeleteDlgBase::OnSelChange() {
    if (!UpdateData(true, {IDC_MODEL_LIST})) return;
    const int selected = static_cast<int>(m_selected.size());
    // Moving the selection from one entry to another still counts 1, so the text can stay;
    // m_selected was already brought up to date above.
    if (selected == m_nSelected) return;
    m_nSelected = selected;
    m_strCount = QStr(CountText(selected, m_nModels));
    UpdateData(false, {IDC_COUNT});
}

void CViewDeleteDlgBase::EnableList(bool on) {
    ModelList()->setEnabled(on);
    CountField()->setEnabled(on);
}

// Switches the list only when the target changes, but writes the radios each time. The selection
// is not cleared, so it is still there when the user turns back to it.
void CViewDeleteDlgBase::SetTarget(int selectedOnly) {
    if (m_bListEnabled != selectedOnly) {
        m_bListEnabled = selectedOnly;
        EnableList(selectedOnly != 0);
    }
    m_nActOn = selectedOnly;
    UpdateData(false, {IDC_ACT_ALL});
}

void CViewDeleteDlgBase::OnActOnAll() {
    SetTarget(0);
}
void CViewDeleteDlgBase::OnActOnSelected() {
    SetTarget(1);
}

// The target stays as the user set it, so that the confirmation's "the
// selected models" are the ones deleted.
void CViewDeleteDlgBase::OnShow() {
    m_nAction = 0;
    UpdateData(false, {IDC_SHOW});
}
void CViewDeleteDlgBase::OnDelete() {
    m_nAction = 1;
    UpdateData(false, {IDC_SHOW});
}

bool CViewDeleteDlgBase::TakeIndices(int count) {
    if (!UpdateData(true)) return false;
    std::vector<int> rows;
    // Entry numbers start at 1 and positions at 0: selected numbers 2 and 5 become rows 1 and 4.
    for (int number : m_selected)
        rows.push_back(number - 1);
    m_pIndices = ActedOnIndices(m_bListEnabled != 0, count, rows);
    m_nIndices = static_cast<int>(m_pIndices.size());
    if (m_pIndices.empty()) {
        MessageBoxId(this, kMsgNoModelsSelected, MsgIcon::Information);
        return false;
    }
    return true;
}

// Each Apply has already done its work, so the positions are emptied and code that reads them
// after the dialog finds none.
void CViewDeleteDlgBase::OnDone() {
    m_pIndices.clear();
    m_nIndices = 0;
    EndDialog(IDOK);
}

// ============================================================ the data-analysis element's dialog

CViewDeleteModelsDlg::CViewDeleteModelsDlg(QWidget* parent) : CViewDeleteDlgBase(parent, IDD) {
    setWindowTitle(QStringLiteral("View/Delete Models"));
    SetHelpTopic(HelpTopic::ViewDeleteModels);
    CDialogBuilder b(this);
    b.BeginRow();
    b.BeginGroup(0, QStringLiteral("Models for Action"));
    b.Radio(IDC_ACT_ALL, QStringLiteral("Act on All Models"));
    b.Radio(IDC_ACT_SELECTED, QStringLiteral("Act on Models Selected Below:"));
    b.End();
    b.BeginGroup(0, QStringLiteral("Action"));
    b.Radio(IDC_SHOW, QStringLiteral("Show Model Parameters"));
    b.Radio(IDC_DELETE, QStringLiteral("Delete Models"));
    b.End();
    b.End();
    QListWidget* list = b.ModelList(IDC_MODEL_LIST, true);
    list->setMinimumHeight(list->fontMetrics().lineSpacing() * 8);
    QLineEdit* count = b.Edit(IDC_COUNT);
    count->setReadOnly(true);
    // The count is for reading only, so it is also kept out of the Tab order.
    count->setFocusPolicy(Qt::NoFocus);
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    // Enter acts on the models as Apply does; only Done (or Escape) ends the
    // dialog, so a key pressed out of habit never closes it unseen.
    GetDlgItem<QPushButton>(IDC_APPLY)->setDefault(true);
    RouteControls();
}

CDataFullElement* CViewDeleteModelsDlg::Element() const {
    if (m_pElement) return m_pElement;
    return m_pDoc ? m_pDoc->m_pElement : nullptr;
}

// Keeps the order of m_children, because an entry's position later serves as the index of the
// model to show or delete.
std::vector<QString> CViewDeleteModelsDlg::EntryTexts() const {
    std::vector<QString> texts;
    if (const CDataFullElement* e = Element())
        for (const auto& m : e->m_children)
            texts.push_back(QStr(m->ListName()));
    return texts;
}

std::string CViewDeleteModelsDlg::CountText(int selected, int total) const {
    return ModelSelectionCountText(selected, total);
}

bool CViewDeleteModelsDlg::OnInitDialog() {
    CViewDeleteDlgBase::OnInitDialog();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CViewDeleteModelsDlg::OnApply() {
    CDataFullElement* element = Element();
    // A missing element counts as 0 entries, which leaves TakeIndices no position to return, so
    // element is not dereferenced below.
    if (!TakeIndices(element ? static_cast<int>(element->m_children.size()) : 0)) return;

    if (m_nAction == 0) {
        OpenTable(FittedModelsSpec(OwnerCode::ViewDeleteModels), [&](const ReportTexts& texts) {
            return BuildModelTable(ModelsAt(*element, m_pIndices), texts);
        });
        return;
    }

    if (MessageBoxId(this, 50132_sid, MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok) return;
    // Counted before the deletion: with 5 models the progress length is 2 * 5 + 2 = 12, however
    // many are deleted.
    const int n = static_cast<int>(element->m_children.size());
    CTaskProgressDlg progress(nullptr);
    progress.Start(this, 2 * n + 2);
    GetStatusTextSink().SetStatusText(56024_sid);
    // The document does the deletion when the element is its own; an element set apart from it is
    // changed directly.
    const ActionResult deleted = m_pDoc && m_pDoc->m_pElement == element ? m_pDoc->DeleteModels(m_pIndices)
                                                                         : DeleteModels(*element, m_pIndices);
    // Nothing is ranked or refilled after a failed deletion, but the progress window and status
    // text still have to go; the dialog stays open.
    if (!deleted) {
        progress.DestroyWindow();
        GetStatusTextSink().ClearStatusText();
        return;
    }
    // The rest are ranked and sorted again; the selected model and the
    // comparison list stay on their models.
    RankElementModels(*element, progress, m_scores, &m_nMeasures);
    // Deleting and sorting change which model stands at each position, so the old entry numbers
    // must be replaced before the next Apply. This also drops the selection, while the target
    // radio stays as it was.
    FillModelList();
    progress.DestroyWindow();
    GetStatusTextSink().ClearStatusText();
}

} // namespace kv
