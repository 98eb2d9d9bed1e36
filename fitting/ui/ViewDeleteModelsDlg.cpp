#include "fitting/ui/ViewDeleteModelsDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "app/DataAnalysisRules.h"
#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/DataFullDoc.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "fitting/ModelListRules.h"
#include "output/ui/ProgressDlg.h"
#include "fitting/FittingReports.h"
#include "platform/HelpTopic.h"

namespace kv {

CViewDeleteModelsDlg::CViewDeleteModelsDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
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
    count->setFocusPolicy(Qt::NoFocus);
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});

    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { OnDone(); });
    connect(GetDlgItem<QRadioButton>(IDC_ACT_ALL), &QRadioButton::clicked, this, [this] { OnActOnAll(); });
    connect(GetDlgItem<QRadioButton>(IDC_ACT_SELECTED), &QRadioButton::clicked, this,
            [this] { OnActOnSelected(); });
    connect(GetDlgItem<QRadioButton>(IDC_SHOW), &QRadioButton::clicked, this, [this] { OnShow(); });
    connect(GetDlgItem<QRadioButton>(IDC_DELETE), &QRadioButton::clicked, this, [this] { OnDelete(); });
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnSelChange(); });
}

CDataFullElement* CViewDeleteModelsDlg::Element() const {
    if (m_pElement) return m_pElement;
    return m_pDoc ? m_pDoc->m_pElement : nullptr;
}

CModelListBox* CViewDeleteModelsDlg::ModelList() const {
    return GetDlgItem<CModelListBox>(IDC_MODEL_LIST);
}
QLineEdit* CViewDeleteModelsDlg::CountField() const {
    return GetDlgItem<QLineEdit>(IDC_COUNT);
}

void CViewDeleteModelsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_ACT_ALL, m_nActOn);
    dx.Radio(IDC_SHOW, m_nAction);
    dx.ModelSelection(IDC_MODEL_LIST, m_selected);
}

bool CViewDeleteModelsDlg::OnInitDialog() {
    m_nActOn = 0;
    m_nAction = 0;
    m_selected.clear();
    CElementOptionsDlg::OnInitDialog();
    CenterWindow();
    FillModelList();
    ModelList()->setEnabled(false);
    CountField()->setEnabled(false);
    m_bListEnabled = 0;
    OnShow();
    OnActOnAll();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CViewDeleteModelsDlg::FillModelList() {
    CModelListBox* list = ModelList();
    {
        const QSignalBlocker quiet(list);
        // Each model is known by its position + 1 while the list stands.
        std::vector<std::pair<int, QString>> models;
        if (const CDataFullElement* e = Element())
            for (const auto& m : e->m_children)
                models.emplace_back(static_cast<int>(models.size()) + 1, QStr(m->ListName()));
        list->SetModels(models);
    }
    m_selected.clear();
    m_nModels = list->count();
    m_nSelected = -1;
    OnSelChange();
}

void CViewDeleteModelsDlg::OnSelChange() {
    UpdateData(true);
    const int selected = static_cast<int>(m_selected.size());
    if (selected == m_nSelected) return;
    m_nSelected = selected;
    CountField()->setText(QStr(ModelSelectionCountText(selected, m_nModels)));
}

void CViewDeleteModelsDlg::OnActOnAll() {
    if (m_bListEnabled) {
        ModelList()->setEnabled(false);
        CountField()->setEnabled(false);
        m_bListEnabled = 0;
    }
    m_nActOn = 0;
}

void CViewDeleteModelsDlg::OnActOnSelected() {
    if (!m_bListEnabled) {
        ModelList()->setEnabled(true);
        CountField()->setEnabled(true);
        m_bListEnabled = 1;
    }
    m_nActOn = 1;
}

void CViewDeleteModelsDlg::OnShow() {
    m_nAction = 0;
}
void CViewDeleteModelsDlg::OnDelete() {
    m_nAction = 1;
}

void CViewDeleteModelsDlg::OnApply() {
    CDataFullElement* element = Element();
    if (!UpdateData(true)) return;
    m_pIndices.clear();
    if (m_bListEnabled) {
        for (int number : m_selected)
            m_pIndices.push_back(number - 1);
    } else {
        for (int i = 0; i < m_nModels; ++i)
            m_pIndices.push_back(i);
    }
    m_nIndices = static_cast<int>(m_pIndices.size());
    if (!element || element->m_children.empty() || m_pIndices.empty()) {
        MessageBoxId(this, 50131_sid, MsgIcon::Information);
        return;
    }

    if (m_nAction == 0) {
        OpenTable(FittedModelsSpec(OwnerCode::ViewDeleteModels), [&](const ReportTexts& texts) {
            return BuildModelTable(ModelsAt(*element, m_pIndices), texts);
        });
        return;
    }

    if (MessageBoxId(this, 50132_sid, MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok) return;
    const int n = static_cast<int>(element->m_children.size());
    CTaskProgressDlg progress(nullptr);
    progress.Start(this, 2 * n + 2);
    GetStatusTextSink().SetStatusText(56024_sid);
    const ActionResult deleted = m_pDoc && m_pDoc->m_pElement == element ? m_pDoc->DeleteModels(m_pIndices)
                                                                         : DeleteModels(*element, m_pIndices);
    if (!deleted) {
        progress.DestroyWindow();
        GetStatusTextSink().ClearStatusText();
        return;
    }
    // The rest are ranked and sorted again; the selected model and the
    // comparison list stay on their models.
    RankElementModels(*element, progress, m_scores, &m_nMeasures);
    FillModelList();
    progress.DestroyWindow();
    GetStatusTextSink().ClearStatusText();
}

void CViewDeleteModelsDlg::OnDone() {
    m_pIndices.clear();
    m_nIndices = 0;
    EndDialog(IDOK);
}

} // namespace kv
