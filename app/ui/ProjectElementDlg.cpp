#include "app/ui/ProjectElementDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectForm.h"
#include "platform/HelpTopic.h"
#include "platform/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogBuilder.h"

namespace kv {

CProjectElementDlg::CProjectElementDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Project-Element Editing"));
    SetHelpTopic(HelpTopic::ProjectElement);
    CDialogBuilder b(this);
    b.Edit(IDC_NAME, QStringLiteral("&Name:"));
    QPlainTextEdit* comments = b.MultiLineEdit(IDC_COMMENTS, QStringLiteral("C&omments:"));
    // Comments wrap at the edit's width, as a multi-line edit without a
    // horizontal scroll bar does.
    comments->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    comments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    comments->setFixedHeight(comments->fontMetrics().lineSpacing() * 4 + 12);
    // The default name and comment are hints, not text: typing replaces them.
    GetDlgItem<QLineEdit>(IDC_NAME)->setPlaceholderText(QStr(LoadString(108_sid)));
    comments->setPlaceholderText(QStr(LoadString(109_sid)));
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

void CProjectElementDlg::ShowKind() {
    UpdateData(false, {IDC_DATA_ANALYSIS, IDC_TASK_TIME});
}

void CProjectElementDlg::ShowSubKinds(bool show) {
    for (int id : {IDC_TASK_TIME, IDC_MACHINE, IDC_TASK_ICON, IDC_MACHINE_ICON})
        if (QWidget* w = GetDlgItem(id)) {
            w->setVisible(show);
            w->setEnabled(show);
        }
}

bool CProjectElementDlg::OnInitDialog() {
    m_nKind = m_bDataAnalysis ? 0 : 1;
    m_nSub = m_bDataAnalysis ? -1 : m_bTaskTime ? 0 : 1;
    CDialog::OnInitDialog();
    CenterWindow();
    for (int id : {IDC_DATA_ANALYSIS, IDC_NO_DATA, IDC_TASK_TIME, IDC_MACHINE})
        GetDlgItem(id)->setEnabled(true);
    ShowSubKinds(!m_bDataAnalysis);
    // An existing element keeps its kind.
    if (!m_bNewElement) {
        if (m_bDataAnalysis)
            GetDlgItem(IDC_NO_DATA)->setEnabled(false);
        else
            for (int id : {IDC_NO_DATA, IDC_DATA_ANALYSIS, m_bTaskTime ? IDC_MACHINE : IDC_TASK_TIME})
                GetDlgItem(id)->setEnabled(false);
    }
    if (CKvanApp* app = CKvanApp::Instance()) app->ClearStatusText();
    // The user types the name first.
    auto* name = GetDlgItem<QLineEdit>(IDC_NAME);
    name->selectAll();
    name->setFocus(Qt::OtherFocusReason);
    return false;
}

void CProjectElementDlg::OnDataAnalysis() {
    m_nKind = 0;
    m_nSub = -1;
    ShowKind();
    ShowSubKinds(false);
}

void CProjectElementDlg::OnNoData() {
    m_nKind = 1;
    m_nSub = 0;
    ShowKind();
    ShowSubKinds(true);
}

void CProjectElementDlg::OnSubKind(int id) {
    m_nKind = 1;
    m_nSub = id == IDC_TASK_TIME ? 0 : 1;
    ShowKind();
}

void CProjectElementDlg::DoDataExchange(CDataExchange& dx) {
    // The default name and comment show as the fields' placeholders; a field
    // left empty keeps the default.
    const QString defaultName = QStr(LoadString(108_sid)), defaultComments = QStr(LoadString(109_sid));
    QString name = m_strName == defaultName ? QString() : m_strName;
    QString comments = m_strComments == defaultComments ? QString() : m_strComments;
    dx.Text(IDC_NAME, name, 60);
    dx.Text(IDC_COMMENTS, comments, 255);
    if (dx.m_bSaveAndValidate && !dx.Failed()) {
        m_strName = name.trimmed().isEmpty() ? defaultName : name;
        m_strComments = comments.trimmed().isEmpty() ? defaultComments : comments;
    }
    // The kind: fit to data (0) or build without data (1).  The two sub-kinds
    // beneath the second are a pair of their own that is clear while the
    // first kind is chosen; they are not exclusive buttons, so showing a
    // choice clears the pair first.
    dx.Radio(IDC_DATA_ANALYSIS, m_nKind);
    if (!dx.m_bSaveAndValidate) {
        int none = -1;
        dx.Radio(IDC_TASK_TIME, none);
    }
    dx.Radio(IDC_TASK_TIME, m_nSub);
    // Only a new element chooses its kind.
    if (dx.m_bSaveAndValidate && !dx.Failed() && m_bNewElement) {
        m_bDataAnalysis = m_nKind == 0 ? 1 : 0;
        m_bTaskTime = !m_bDataAnalysis && m_nSub == 0 ? 1 : 0;
        m_bMachine = !m_bDataAnalysis && !m_bTaskTime ? 1 : 0;
    }
}

} // namespace kv
