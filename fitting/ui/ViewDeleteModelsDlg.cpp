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

namespace kv {

namespace {
constexpr int kViewDeleteHelp = 3107;
} // namespace

CViewDeleteModelsDlg::CViewDeleteModelsDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("View/Delete Models"));
    SetHelpTopic(kViewDeleteHelp);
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
    QListWidget* list = b.List(IDC_MODEL_LIST, true);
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

QListWidget* CViewDeleteModelsDlg::ModelList() const {
    return GetDlgItem<QListWidget>(IDC_MODEL_LIST);
}
QLineEdit* CViewDeleteModelsDlg::CountField() const {
    return GetDlgItem<QLineEdit>(IDC_COUNT);
}

void CViewDeleteModelsDlg::Check(int id, bool on) {
    if (auto* r = GetDlgItem<QRadioButton>(id)) r->setChecked(on);
}

bool CViewDeleteModelsDlg::OnInitDialog() {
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
    QListWidget* list = ModelList();
    {
        const QSignalBlocker quiet(list);
        list->clear();
        if (const CDataFullElement* e = Element())
            for (const auto& m : e->m_children)
                list->addItem(QStr(m->ListName()));
    }
    m_nModels = list->count();
    m_nSelected = -1;
    OnSelChange();
}

void CViewDeleteModelsDlg::OnSelChange() {
    const int selected = static_cast<int>(ModelList()->selectedItems().size());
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
    Check(IDC_ACT_ALL, true);
}

void CViewDeleteModelsDlg::OnActOnSelected() {
    if (!m_bListEnabled) {
        ModelList()->setEnabled(true);
        CountField()->setEnabled(true);
        m_bListEnabled = 1;
    }
    Check(IDC_ACT_SELECTED, true);
}

void CViewDeleteModelsDlg::OnShow() {
    Check(IDC_SHOW, true);
}
void CViewDeleteModelsDlg::OnDelete() {
    Check(IDC_DELETE, true);
}

void CViewDeleteModelsDlg::OnApply() {
    CDataFullElement* element = Element();
    m_pIndices = CDataFullDoc::GetListIndices(*ModelList(), m_bListEnabled != 0);
    m_nIndices = static_cast<int>(m_pIndices.size());
    if (!element || element->m_children.empty() || m_pIndices.empty()) {
        MessageBoxId(this, 50131_sid, MsgIcon::Information);
        return;
    }

    if (GetDlgItem<QRadioButton>(IDC_SHOW)->isChecked()) {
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
