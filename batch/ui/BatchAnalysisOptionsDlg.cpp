/*
 * Lets the user edit the batch analysis options on a copy of the live settings, while a few
 * choices go straight to the live settings or the application. The constructor builds the controls
 * and ties them to handlers, OnInitDialog fills the fields before they are shown, and
 * DoDataExchange carries values between fields and controls in both directions. OnOK reads
 * everything back, checks the software package and closes. The model count, the fitting precision
 * and the results path act at once, and nothing here takes them back when the dialog is cancelled.
 */
#include "batch/ui/BatchAnalysisOptionsDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include "app/ui/App.h"
#include "batch/BatchDialogRules.h"
#include "platform/Profile.h"
#include "platform/ui/MDIFrameWnd.h"
#include "simrep/SoftwareList.h"
#include "simrep/ui/SoftwareCombo.h"

namespace kv {

// Both settings members start from live: m_settings is the copy being edited, m_live the object
// that immediate changes are written to.
CBatchAnalysisOptionsDlg::CBatchAnalysisOptionsDlg(BatchSettings& live, QString projectPath, QWidget* parent)
    : CDialog(parent, IDD), m_settings(live), m_live(live), m_strProjectPath(std::move(projectPath)) {
    setWindowTitle(QStringLiteral("Batch Mode - Analysis Options"));
    setObjectName(QStringLiteral("CBatchAnalysisOptionsDlg"));
    SetHelpTopic(BatchHelp::AnalysisOptions);
    CDialogBuilder b(this);
    // Each End closes the innermost open row or group, so the calls must balance. Here the first
    // End closes the group, which puts the model count beside it in the same row.
    b.BeginRow();
    b.BeginGroup(1648, QString());
    b.Check(IDC_TREAT_AS_REAL, QStringLiteral("Treat all data sets as real valued"));
    b.Check(IDC_OVERWRITE, QStringLiteral("Overwrite existing analyses"));
    b.End();
    b.Combo(IDC_MODELS_SHOWN,
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
             QStringLiteral("5")},
            QStringLiteral("Number of distributions to display"));
    b.End();
    b.BeginRow();
    b.BeginGroup(1655, QStringLiteral("Tie-Handling Methods"));
    b.Radio(IDC_REMOVE_TIES, QStringLiteral("Remove ties from the data set"));
    b.Radio(IDC_ADD_TO_TIES, QStringLiteral("Add 1.0e-8 to all ties"));
    b.End();
    b.BeginGroup(1650, QStringLiteral("Fitting Precision"));
    b.Radio(IDC_NORMAL, QStringLiteral("Normal"));
    b.Radio(IDC_HIGH, QStringLiteral("High"));
    b.End();
    b.End();
    b.BeginGroup(1662, QString());
    b.Check(IDC_SHOW_REPRESENTATION, QStringLiteral("Show software representation"));
    // Nested in the group of its check box, so three End calls follow the buttons: row, inner
    // group, outer group.
    b.BeginGroup(SoftwareCtl::Group, QStringLiteral("Simulation software"));
    b.BeginRow();
    b.Combo(SoftwareCtl::List);
    b.Button(SoftwareCtl::MakeDefault, QStringLiteral("Make Default"));
    b.End();
    b.End();
    b.End();
    b.BeginGroup(1663, QString());
    b.Check(IDC_WRITE_FILE, QStringLiteral("Write output to file"));
    b.BeginGroup(1263, QStringLiteral("Output file name"));
    b.BeginRow();
    QLabel* path = b.Label(QString(), IDC_FILE_PATH);
    path->setMinimumWidth(320);
    // The path can be selected and copied but not typed over; it changes only through the button
    // beside it.
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    b.Button(IDC_CHANGE_FILE, QStringLiteral("Change File Name"));
    b.End();
    b.End();
    b.End();
    b.Stretch();
    b.Buttons({IDOK, IDCANCEL, IDHELP});

    // Sends these buttons' clicks on as dialog commands, which the handlers registered below by id
    // then receive.
    RouteClicks({IDC_NORMAL, IDC_HIGH, IDC_SHOW_REPRESENTATION});
    // The package list follows its check box at once; the boxes' values
    // reach the settings through the exchange.
    OnCommandId(IDC_SHOW_REPRESENTATION, [this] {
        // The exchange reads all controls into the fields, not just this box. If it fails, the
        // list keeps its present state.
        if (UpdateData(true)) SoftwareList()->setEnabled(m_settings.m_bBatchShowRepresentation != 0);
    });
    OnCommandId(IDC_NORMAL, [this] { OnPrecision(false); });
    OnCommandId(IDC_HIGH, [this] { OnPrecision(true); });
    OnCommandId(SoftwareCtl::MakeDefault,
                [this] { MakeDefaultSoftware(SoftwareList(), MakeDefaultButton()); });
    OnCommandId(IDC_CHANGE_FILE, [this] { OnChangeFileName(); });
    // This signal also comes when code moves the selection, as while the dialog is being set up,
    // which is why OnInitDialog sets the button's state after the lists are shown.
    connect(SoftwareList(), &QComboBox::currentIndexChanged, this,
            [this] { UpdateMakeDefaultButton(SoftwareList(), MakeDefaultButton()); });
    // The model count takes effect at once.
    connect(GetDlgItem<QComboBox>(IDC_MODELS_SHOWN), &QComboBox::currentIndexChanged, this,
            [this](int index) { m_live.m_nBatchModelsShown = ModelsShownFromIndex(index); });
}

void CBatchAnalysisOptionsDlg::RouteClicks(std::initializer_list<int> ids) {
    // Qt emits clicked for a user's click but not for setChecked, so showing stored values sends
    // no command. The id is captured by value, so each button reports its own.
    for (int id : ids)
        connect(GetDlgItem<QAbstractButton>(id), &QAbstractButton::clicked, this,
                [this, id] { SendDlgCommand(id); });
}

QComboBox* CBatchAnalysisOptionsDlg::SoftwareList() const {
    return GetDlgItem<QComboBox>(SoftwareCtl::List);
}

QPushButton* CBatchAnalysisOptionsDlg::MakeDefaultButton() const {
    return GetDlgItem<QPushButton>(SoftwareCtl::MakeDefault);
}

// The order matters: the fields and the package list are filled first, then the base class shows
// them, and the enabled states come last.
bool CBatchAnalysisOptionsDlg::OnInitDialog() {
    StartAnalysisOptions(m_settings);
    m_bWriteFile = m_live.m_bBatchWriteFile;
    m_nModelsShown = ModelsShownIndex(m_live.m_nBatchModelsShown);
    const CKvanApp* app = CKvanApp::Instance();
    // Without an application object the dialog shows Normal.
    m_nPrecision = app && app->HighPrecision() == 1 ? 1 : 0;
    // Until the user picks a file, the default is worked out anew at each opening, so it follows a
    // project saved under another name. It goes into the live settings even if the dialog is then
    // cancelled.
    if (m_live.m_bBatchFileChosen != 1) {
        // The documents folder the desktop names need not exist: the results
        // would then have nowhere to go.
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty() || !QFileInfo(documents).isDir()) documents = QDir::homePath();
        const ResultsFileName r = DefaultBatchResultsFile(StdStr(m_strProjectPath), StdStr(documents));
        m_live.m_strBatchFileName = r.name;
        m_live.m_strBatchFolder = r.folder;
    }
    // The list needs its items before the exchange can select a row in it.
    m_nSoftwareRow = FillSoftwareNames(SoftwareList());
    {
        // Showing the stored count is no change of it.
        const QSignalBlocker block(GetDlgItem<QComboBox>(IDC_MODELS_SHOWN));
        CDialog::OnInitDialog();
    }
    // The package shown first is no choice of the user's yet, unless no
    // default is stored: then it may be made the default at once.
    MakeDefaultButton()->setEnabled(StoredDefaultSoftware(AppProfile(), -1) < 0);
    // No click has happened yet, so the state that the check box's handler maintains is set by
    // hand once.
    SoftwareList()->setEnabled(m_settings.m_bBatchShowRepresentation != 0);
    return true;
}

void CBatchAnalysisOptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Check(IDC_TREAT_AS_REAL, m_settings.m_bBatchTreatAsReal);
    dx.Check(IDC_OVERWRITE, m_settings.m_bBatchOverwrite);
    dx.Check(IDC_SHOW_REPRESENTATION, m_settings.m_bBatchShowRepresentation);
    dx.Check(IDC_WRITE_FILE, m_bWriteFile);
    // Remove ties is the group's first button, the stored flag 1.
    int ties = m_settings.m_bBatchRemoveTies == 1 ? 0 : 1;
    // The button index runs opposite to the flag: flag 1 selects button 0, flag 0 selects button
    // 1. The way back is taken only when saving.
    dx.Radio(IDC_REMOVE_TIES, ties);
    if (dx.m_bSaveAndValidate) m_settings.m_bBatchRemoveTies = ties == 0 ? 1 : 0;
    // The precision and the model count act when clicked; shown here.
    dx.Radio(IDC_NORMAL, m_nPrecision);
    dx.ComboIndex(IDC_MODELS_SHOWN, m_nModelsShown);
    dx.ComboIndex(SoftwareCtl::List, m_nSoftwareRow);
    // The results file's path is chosen with Change File Name; the label shows it.
    QString path = QStr(m_live.ResultsPath());
    // The text goes through a local, so whatever is read back from the label is dropped and the
    // live settings alone hold the path.
    dx.Text(IDC_FILE_PATH, path);
}

void CBatchAnalysisOptionsDlg::OnPrecision(bool high) {
    // The field is kept in step with the application, so a later exchange that shows the values
    // does not flip the buttons back.
    m_nPrecision = high ? 1 : 0;
    if (CKvanApp* app = CKvanApp::Instance()) app->SetHighPrecisionChecked(m_nPrecision);
}

void CBatchAnalysisOptionsDlg::OnChangeFileName() {
    QString chosen = Ui().GetSaveFileName(this, QStringLiteral("Batch Results File"),
                                          QStr(m_live.ResultsPath()), QStringLiteral("*.txt"));
    // An empty result means the user gave up, and the old path and chosen flag stay.
    if (!chosen.isEmpty()) {
        // "results" becomes "results.txt", while "results.csv" keeps its own extension.
        if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".txt");
        const ResultsFileName r = SplitResultsPath(StdStr(chosen));
        m_live.m_strBatchFileName = r.name;
        m_live.m_strBatchFolder = r.folder;
        // From now on OnInitDialog leaves the path alone, until ResetProjectOptions clears the
        // flag.
        m_live.m_bBatchFileChosen = 1;
    }
    // Only the label is refreshed. Showing all fields would overwrite boxes the user has changed
    // but that have not been read yet.
    UpdateData(false, {IDC_FILE_PATH});
}

void CBatchAnalysisOptionsDlg::OnOK() {
    if (!UpdateData(true)) return;
    // Uses the row the exchange above has just read, so it must come after it.
    const int package = SoftwareAtRow(m_nSoftwareRow);
    // A message number other than 0 keeps the dialog open with nothing made default or handed
    // over, so the user can correct the choice.
    if (const int message = AnalysisOptionsOkMessage(m_settings.m_bBatchShowRepresentation != 0, package)) {
        MessageBoxId(this, StringId{message}, MsgIcon::Information);
        return;
    }
    // The batch results always use the profile's default package.
    if (m_settings.m_bBatchShowRepresentation) MakeDefaultSoftware(SoftwareList(), MakeDefaultButton());
    // Unlike the model count, the write flag reaches the live settings only here, so cancelling
    // leaves it as it was.
    m_live.m_bBatchWriteFile = m_bWriteFile;
    EndDialog(IDOK);
}

} // namespace kv
