/*
 * Lays out the package and model lists with their buttons, and carries the chosen rows between the
 * lists and m_nSoftwareRow and m_nModel. Derived dialogs supply the model entries and OnApply. The
 * entries are read in OnInitDialog, not in the constructor, where a derived override could not be
 * reached yet.
 */
#include "simrep/ui/RepresentationDlg.h"

#include <QComboBox>
#include <QPushButton>

#include "app/ElementActions.h"
#include "simrep/Simulation.h"

namespace kv {

CRepresentationDlg::CRepresentationDlg(QWidget* parent, int templateId, int helpTopic)
    : CResultOptionsDlg(parent, templateId) {
    setWindowTitle(QStringLiteral("Simulation-Representation Options"));
    SetHelpTopic(helpTopic);
    CDialogBuilder b(this);
    AddRepresentationControls(b, IDC_MODEL_GROUP, IDC_MODEL);

    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    OnCommandId(IDC_MAKE_DEFAULT, [this] { MakeDefaultSoftware(SoftwareList(), MakeDefaultButton()); });
    FollowSoftwareChoice(SoftwareList(), MakeDefaultButton());
}

CRepresentationDlg::~CRepresentationDlg() = default;

QComboBox* CRepresentationDlg::SoftwareList() const {
    return GetDlgItem<QComboBox>(IDC_SOFTWARE);
}
QComboBox* CRepresentationDlg::ModelList() const {
    return GetDlgItem<QComboBox>(IDC_MODEL);
}
QPushButton* CRepresentationDlg::MakeDefaultButton() const {
    return GetDlgItem<QPushButton>(IDC_MAKE_DEFAULT);
}

bool CRepresentationDlg::OnInitDialog() {
    m_nSoftwareRow = FillSoftwareNames(SoftwareList());
    QComboBox* models = ModelList();
    models->clear();
    for (int i = 0; i < EntryCount(); ++i)
        models->addItem(EntryText(i));
    m_nModel = PreselectedModel(SelectedEntry(), models->count());
    // The exchange puts both rows into the lists, so the lists must be filled and the rows set
    // before it. Showing a row other than the first fires the selection handler, which may turn
    // "Make Default" on.
    CResultOptionsDlg::OnInitDialog();
    CenterWindow();
    // The package shown first is no choice of the user's yet.
    MakeDefaultButton()->setEnabled(false);
    return true;
}

void CRepresentationDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_SOFTWARE, m_nSoftwareRow);
    dx.ComboIndex(IDC_MODEL, m_nModel);
}

} // namespace kv
