#include "simrep/ui/SimSoftwareFilesDlg.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>

#include "simrep/SupportFiles.h"
#include "simrep/ui/SoftwareCombo.h"

namespace kv {

CSimSoftwareFilesDlg::CSimSoftwareFilesDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Simulation-Software Support Files"));
    setObjectName(QStringLiteral("CSimSoftwareFilesDlg"));
    SetHelpTopic(kHelpTopic);
    CDialogBuilder b(this);
    AddSoftwareChoice(b);
    b.BeginGroup(IDC_FILES_GROUP, QStringLiteral("Support Files"));
    b.Label(QStringLiteral("Version Date: ") + QString::fromUtf8(kSupportFilesVersionDate.data(),
                                                                 qsizetype(kSupportFilesVersionDate.size())),
            IDC_VERSION);
    QPlainTextEdit* text = b.MultiLineEdit(IDC_DESCRIPTION);
    text->setReadOnly(true);
    text->setMinimumSize(440, 200);
    b.End();
    b.Buttons({{IDOK, QStringLiteral("Install Files")}, IDCANCEL, IDHELP});

    OnCommandId(IDC_MAKE_DEFAULT, [this] { MakeDefaultSoftware(SoftwareList(), MakeDefaultButton()); });
    FollowSoftwareChoice(SoftwareList(), MakeDefaultButton(), [this] { UpdateSupportFiles(); });
}

QComboBox* CSimSoftwareFilesDlg::SoftwareList() const {
    return GetDlgItem<QComboBox>(IDC_SOFTWARE);
}
QPushButton* CSimSoftwareFilesDlg::MakeDefaultButton() const {
    return GetDlgItem<QPushButton>(IDC_MAKE_DEFAULT);
}
QPlainTextEdit* CSimSoftwareFilesDlg::Description() const {
    return GetDlgItem<QPlainTextEdit>(IDC_DESCRIPTION);
}
QPushButton* CSimSoftwareFilesDlg::InstallButton() const {
    return GetDlgItem<QPushButton>(IDOK);
}

bool CSimSoftwareFilesDlg::OnInitDialog() {
    m_nSoftwareRow = FillSoftwareNames(SoftwareList());
    FollowPackage();
    CDialog::OnInitDialog();
    CenterWindow();
    // The package shown first is no choice of the user's yet.
    MakeDefaultButton()->setEnabled(false);
    return true;
}

const SupportPackage* CSimSoftwareFilesDlg::SelectedPackage() const {
    return FindSupportPackage(SoftwareAtRow(m_nSoftwareRow), m_packages);
}

void CSimSoftwareFilesDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_SOFTWARE, m_nSoftwareRow);
    dx.Text(IDC_DESCRIPTION, m_strDescription);
}

void CSimSoftwareFilesDlg::FollowPackage() {
    const SupportPackage* package = SelectedPackage();
    m_strDescription = QString::fromStdString(SupportDescription(package));
    // Install only when there is something to install.
    InstallButton()->setEnabled(package != nullptr && !package->files.empty());
}

// The description follows the package chosen at once.
void CSimSoftwareFilesDlg::UpdateSupportFiles() {
    if (!UpdateData(true, {IDC_SOFTWARE})) return;
    FollowPackage();
    UpdateData(false, {IDC_DESCRIPTION});
}

bool CSimSoftwareFilesDlg::AskSavePath(QString& name) {
    const QString chosen =
        Ui().GetSaveFileNameAs(this, QStringLiteral("Save Support File"), name,
                               QString::fromStdString(SupportFileSuffix(name.toStdString())));
    if (chosen.isEmpty()) return false;
    name = chosen;
    return true;
}

void CSimSoftwareFilesDlg::OnOK() {
    if (!UpdateData(true)) return;
    const SupportPackage* package = SelectedPackage();
    if (package == nullptr || package->files.empty()) {
        MessageBoxText(this, QStringLiteral("There are no files to install."), MsgIcon::Information);
        return;
    }
    for (const SupportFile& file : package->files) {
        QString path = QString::fromLatin1(file.name.data(), static_cast<qsizetype>(file.name.size()));
        if (!AskSavePath(path)) return; // cancelled: the files written so far stay
        // Written beside the target and renamed over it once complete, so a
        // failure never leaves a truncated file.
        QSaveFile out(path);
        const bool written = out.open(QIODevice::WriteOnly) &&
                             out.write(file.bytes.data(), static_cast<qint64>(file.bytes.size())) ==
                                 static_cast<qint64>(file.bytes.size()) &&
                             out.commit();
        if (!written) {
            out.cancelWriting();
            MessageBoxText(this, QStringLiteral("An error occurred creating file ") + path, MsgIcon::Warning);
            return;
        }
    }
}

} // namespace kv
