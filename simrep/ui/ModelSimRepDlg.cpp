#include "simrep/ui/ModelSimRepDlg.h"

#include <QComboBox>
#include <QPushButton>

#include <optional>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/Model.h"
#include "output/ui/TableDlg.h"
#include "simrep/RepModelView.h"
#include "simrep/Representations.h"
#include "simrep/Simulation.h"
#include "simrep/ui/RepWindows.h"
#include "simrep/ui/SoftwareCombo.h"

namespace kv {

CModelSimRepOptionsDlg::CModelSimRepOptionsDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Simulation-Representation Options"));
    SetHelpTopic(kHelpTopic);
    CDialogBuilder b(this);
    AddRepresentationControls(b, IDC_MODEL_GROUP, IDC_MODEL);

    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    OnCommandId(IDC_MAKE_DEFAULT, [this] { MakeDefaultSoftware(SoftwareList(), MakeDefaultButton()); });
    FollowSoftwareChoice(SoftwareList(), MakeDefaultButton());
}

CModelSimRepOptionsDlg::~CModelSimRepOptionsDlg() = default;

QComboBox* CModelSimRepOptionsDlg::SoftwareList() const {
    return GetDlgItem<QComboBox>(IDC_SOFTWARE);
}
QComboBox* CModelSimRepOptionsDlg::ModelList() const {
    return GetDlgItem<QComboBox>(IDC_MODEL);
}
QPushButton* CModelSimRepOptionsDlg::MakeDefaultButton() const {
    return GetDlgItem<QPushButton>(IDC_MAKE_DEFAULT);
}

bool CModelSimRepOptionsDlg::OnInitDialog() {
    CElementOptionsDlg::OnInitDialog();
    CenterWindow();
    FillSoftwareCombo(SoftwareList(), MakeDefaultButton());
    FillModelList();
    return true;
}

void CModelSimRepOptionsDlg::FillModelList() {
    QComboBox* combo = ModelList();
    combo->clear();
    if (!m_pElement) return;
    for (const std::unique_ptr<uCModel>& m : m_pElement->m_children)
        combo->addItem(m ? QStr(m->ListName()) : QString());
    combo->setCurrentIndex(PreselectedModel(m_pElement->m_nSelectedModel, combo->count()));
}

void CModelSimRepOptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_SOFTWARE, m_nSoftwareRow);
    dx.ComboIndex(IDC_MODEL, m_nModel);
}

bool CModelSimRepOptionsDlg::OnApply() {
    if (!UpdateData(true)) return false;
    const int software = SoftwareAtRow(m_nSoftwareRow);
    const int index = m_nModel;
    const uCModel* model = nullptr;
    if (m_pElement && index >= 0 && size_t(index) < m_pElement->m_children.size())
        model = m_pElement->m_children[size_t(index)].get();

    UiRepNotifier notifier(this);
    const ScopedRepNotifier scope(notifier);
    // The package is asked for first: without one there is nothing to do
    // whatever the model.
    if (software != kNoSoftwareSelected && !model) return false;
    std::optional<ModelView> view;
    if (model) view.emplace(*model);
    const RepModelData noModel; // read by nothing: without a package the order stops first
    RepTableOpener opener(RepWindow::FittedModel, this);
    const int code =
        RunModelRepresentation(software, view ? static_cast<const RepModelView&>(*view) : noModel,
                               opener.Opener(), m_pRepresentation);
    if (code != RepResult::Built || !opener.Window()) return false;
    m_pTable = opener.Window();
    return true;
}

} // namespace kv
