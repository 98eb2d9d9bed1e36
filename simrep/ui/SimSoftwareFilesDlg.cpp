/*
 * Lets the user pick a package, shows what its support files are for and saves them one after
 * another. The row in m_nSoftwareRow drives the rest: SelectedPackage looks up its package, and
 * FollowPackage derives the description and the state of the install button from it. A change in
 * the list reads the row, follows the package and writes the description back, in that order. OnOK
 * walks the package's files, with m_strFolder carrying the folder from one save to the next.
 */
#include "simrep/ui/SimSoftwareFilesDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "platform/ui/Document.h"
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

QString CSimSoftwareFilesDlg::DefaultFolder() {
    // Beside the project the files are for, when it has a folder of its own.
    if (const CKvanApp* app = CKvanApp::Instance(); app && app->m_pProjectDoc) {
        const QString project = app->m_pProjectDoc->GetPathName();
        // A project without a path, or one whose folder no longer exists, falls through to the
        // documents folder.
        if (!project.isEmpty() && QFileInfo(project).absoluteDir().exists())
            return QFileInfo(project).absolutePath();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    return QDir::homePath();
}

QString CSimSoftwareFilesDlg::WrittenMessage(const QStringList& paths) {
    QString text = paths.size() == 1 ? QStringLiteral("1 support file was written:")
                                     : QStringLiteral("%1 support files were written:").arg(paths.size());
    // The paths are appended after arg has filled in the count, so a path that contains "%1" is
    // shown unchanged.
    for (const QString& path : paths)
        text += QLatin1Char('\n') + QDir::toNativeSeparators(path);
    return text;
}

bool CSimSoftwareFilesDlg::OnInitDialog() {
    // A folder set before the dialog opens is kept, and the first file is then offered there.
    if (m_strFolder.isEmpty()) m_strFolder = DefaultFolder();
    m_nSoftwareRow = FillSoftwareNames(SoftwareList());
    // Needs the row from the line above, and must set m_strDescription before the base
    // initialisation shows it.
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
    // Only the row is read: the description on screen still belongs to the previous package and is
    // about to be replaced.
    if (!UpdateData(true, {IDC_SOFTWARE})) return;
    FollowPackage();
    UpdateData(false, {IDC_DESCRIPTION});
}

// The name is both input and result: the bare file name comes in and the full chosen path goes
// out. After a cancel neither it nor m_strFolder has changed. With the folder /work/a and the name
// x.lib, /work/a/x.lib is offered; saving it in /work/b makes /work/b the folder for the next
// file.
bool CSimSoftwareFilesDlg::AskSavePath(QString& name) {
    const QString suffix = QString::fromStdString(SupportFileSuffix(name.toStdString()));
    const QString offered = m_strFolder.isEmpty() ? name : QDir(m_strFolder).filePath(name);
    const QString chosen = Ui().GetSaveFileNameAs(this, QStringLiteral("Save Support File"), offered, suffix);
    if (chosen.isEmpty()) return false;
    name = chosen;
    // The next file is offered beside this one.
    m_strFolder = QFileInfo(chosen).absolutePath();
    return true;
}

void CSimSoftwareFilesDlg::OnOK() {
    if (!UpdateData(true)) return;
    const SupportPackage* package = SelectedPackage();
    // The same condition that turns the install button off, tested again because the row has just
    // been read afresh.
    if (package == nullptr || package->files.empty()) {
        MessageBoxText(this, QStringLiteral("There are no files to install."), MsgIcon::Information);
        return;
    }
    // Whatever ends the install, the user learns which files were written where.
    QStringList saved;
    // Captures the list by reference, so it reports the files added after this point, and it says
    // nothing when none was written.
    const auto confirm = [&] {
        if (!saved.isEmpty()) MessageBoxText(this, WrittenMessage(saved), MsgIcon::Information);
    };
    for (const SupportFile& file : package->files) {
        QString path = QString::fromLatin1(file.name.data(), static_cast<qsizetype>(file.name.size()));
        if (!AskSavePath(path)) return confirm(); // cancelled: the files written so far stay
        // Written beside the target and renamed over it once complete, so a
        // failure never leaves a truncated file.
        QSaveFile out(path);
        // The order matters: commit is reached only after a full write. If 4096 of 5000 bytes were
        // taken, the comparison fails and the target is not replaced.
        const bool written = out.open(QIODevice::WriteOnly) &&
                             out.write(file.bytes.data(), static_cast<qint64>(file.bytes.size())) ==
                                 static_cast<qint64>(file.bytes.size()) &&
                             out.commit();
        if (!written) {
            // Gives up the temporary file; a file already at the path keeps its old contents.
            out.cancelWriting();
            MessageBoxText(this, QStringLiteral("An error occurred creating file ") + path, MsgIcon::Warning);
            return confirm();
        }
        saved << QFileInfo(path).absoluteFilePath();
    }
    confirm();
}

} // namespace kv
