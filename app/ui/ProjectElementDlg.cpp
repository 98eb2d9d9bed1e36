#include "app/ui/ProjectElementDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectForm.h"
#include "platform/HelpTopic.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogBuilder.h"

namespace kv {

CProjectElementDlg::CProjectElementDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Project-Element Editing"));
    SetHelpTopic(HelpTopic::ProjectElement);
    CDialogBuilder b(this);
    b.Edit(IDC_NAME, QStringLiteral("&Name:"));
    QPlainTextEdit* comments = b.MultiLineEdit(IDC_COMMENTS, QStringLiteral("&Comments:"));
    // Comments wrap at the edit's width, as a multi-line edit without a
    // horizontal scroll bar does.
    comments->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    comments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    comments->setFixedHeight(comments->fontMetrics().lineSpacing() * 4 + 12);
    b.BeginGroup(0, QStringLiteral("Analysis Type"));
    b.Radio(IDC_DATA_ANALYSIS, QStringLiteral("&Fit distributions to data"));
    b.Radio(IDC_NO_DATA, QStringLiteral("&Construct distributions in the absence of data"));
    // The two sub-kinds are checked and cleared by hand (both may be clear).
    b.BeginRow();
    b.Spacing(24);
    b.Add(IDC_TASK_ICON, new QLabel)->setPixmap(ElementKindPicture(ElementType::TaskTime));
    b.Add(IDC_TASK_TIME, new QRadioButton(QStringLiteral("&Task-Time Models")));
    b.Spacing(12);
    b.Add(IDC_MACHINE_ICON, new QLabel)->setPixmap(ElementKindPicture(ElementType::Machine));
    b.Add(IDC_MACHINE, new QRadioButton(QStringLiteral("&Machine-Breakdown Models")));
    b.Stretch();
    b.End();
    b.End();
    b.Buttons({IDOK, IDCANCEL, IDHELP});
    for (int id : {IDC_TASK_TIME, IDC_MACHINE})
        GetDlgItem<QRadioButton>(id)->setAutoExclusive(false);

    connect(GetDlgItem<QRadioButton>(IDC_DATA_ANALYSIS), &QRadioButton::clicked, this,
            [this] { OnDataAnalysis(); });
    connect(GetDlgItem<QRadioButton>(IDC_NO_DATA), &QRadioButton::clicked, this, [this] { OnNoData(); });
    connect(GetDlgItem<QRadioButton>(IDC_TASK_TIME), &QRadioButton::clicked, this,
            [this] { OnSubKind(IDC_TASK_TIME); });
    connect(GetDlgItem<QRadioButton>(IDC_MACHINE), &QRadioButton::clicked, this,
            [this] { OnSubKind(IDC_MACHINE); });
}

void CProjectElementDlg::SetChecked(int id, bool on) {
    if (auto* r = GetDlgItem<QRadioButton>(id)) {
        // Two buttons of one group are cleared together only outside the group's rule.
        const bool exclusive = r->autoExclusive();
        r->setAutoExclusive(false);
        r->setChecked(on);
        r->setAutoExclusive(exclusive);
    }
}

bool CProjectElementDlg::IsChecked(int id) const {
    auto* r = GetDlgItem<QRadioButton>(id);
    return r && r->isChecked();
}

void CProjectElementDlg::ShowSubKinds(bool show) {
    for (int id : {IDC_TASK_TIME, IDC_MACHINE, IDC_TASK_ICON, IDC_MACHINE_ICON})
        if (QWidget* w = GetDlgItem(id)) {
            w->setVisible(show);
            w->setEnabled(show);
        }
}

bool CProjectElementDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    for (int id : {IDC_DATA_ANALYSIS, IDC_NO_DATA, IDC_TASK_TIME, IDC_MACHINE}) {
        GetDlgItem(id)->setEnabled(true);
        SetChecked(id, false);
    }
    if (m_bDataAnalysis) {
        SetChecked(IDC_DATA_ANALYSIS, true);
        ShowSubKinds(false);
        if (!m_bNewElement) GetDlgItem(IDC_NO_DATA)->setEnabled(false);
    } else {
        ShowSubKinds(true);
        SetChecked(IDC_NO_DATA, true);
        SetChecked(m_bTaskTime ? IDC_TASK_TIME : IDC_MACHINE, true);
        if (!m_bNewElement)
            for (int id : {IDC_NO_DATA, IDC_DATA_ANALYSIS, m_bTaskTime ? IDC_MACHINE : IDC_TASK_TIME})
                GetDlgItem(id)->setEnabled(false);
    }
    if (CKvanApp* app = CKvanApp::Instance()) app->ClearStatusText();
    return true;
}

void CProjectElementDlg::OnDataAnalysis() {
    SetChecked(IDC_DATA_ANALYSIS, true);
    for (int id : {IDC_NO_DATA, IDC_MACHINE, IDC_TASK_TIME})
        SetChecked(id, false);
    ShowSubKinds(false);
}

void CProjectElementDlg::OnNoData() {
    SetChecked(IDC_DATA_ANALYSIS, false);
    SetChecked(IDC_NO_DATA, true);
    ShowSubKinds(true);
    SetChecked(IDC_MACHINE, false);
    SetChecked(IDC_TASK_TIME, true);
}

void CProjectElementDlg::OnSubKind(int id) {
    SetChecked(IDC_DATA_ANALYSIS, false);
    SetChecked(IDC_NO_DATA, true);
    SetChecked(id, true);
    SetChecked(id == IDC_TASK_TIME ? IDC_MACHINE : IDC_TASK_TIME, false);
}

void CProjectElementDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_NAME, m_strName, 60);
    dx.Text(IDC_COMMENTS, m_strComments, 255);
}

void CProjectElementDlg::OnOK() {
    if (m_bNewElement) {
        m_bDataAnalysis = IsChecked(IDC_DATA_ANALYSIS) ? 1 : 0;
        m_bTaskTime = !m_bDataAnalysis && IsChecked(IDC_TASK_TIME) ? 1 : 0;
        m_bMachine = !m_bDataAnalysis && !m_bTaskTime ? 1 : 0;
    }
    CDialog::OnOK();
}

} // namespace kv
