#pragma once
// "Simulation-Software Support Files": the user picks a simulation package,
// reads what its support files are for, and installs them where the package's
// model can use them.  The files are built into the program
// (simrep/SupportFiles.h); each is saved where the user chooses, one file at a
// time, and a file that cannot be written whole is not left behind truncated.

#include <QStringList>

#include <span>

#include "platform/HelpTopic.h"
#include "platform/ui/DialogKit.h"
#include "simrep/SupportFiles.h"
#include "simrep/ui/SoftwareCombo.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class CSimSoftwareFilesDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 429,
        IDC_SOFTWARE_GROUP = SoftwareCtl::Group,
        IDC_SOFTWARE = SoftwareCtl::List,
        IDC_MAKE_DEFAULT = SoftwareCtl::MakeDefault,
        IDC_FILES_GROUP = 1263, // group "Support Files"
        IDC_DESCRIPTION = 1597, // read-only: the package's description or "No files required."
        IDC_VERSION = 1598,     // "Version Date: "
    };
    static constexpr int kHelpTopic = HelpTopic::SimSoftwareFiles;

    explicit CSimSoftwareFilesDlg(QWidget* parent = nullptr);

    QComboBox* SoftwareList() const;
    QPushButton* MakeDefaultButton() const;
    QPlainTextEdit* Description() const;
    QPushButton* InstallButton() const;

    // The row of the package list chosen (-1 none).
    int m_nSoftwareRow = -1;
    // What the package's files are for (or that it needs none): shown only.
    QString m_strDescription;

    // Where the packages' files come from: the built-in ones (tests give their own).
    std::span<const SupportPackage> m_packages = BuiltInSupportPackages();
    // The folder the next file is offered in: at first DefaultFolder(), then
    // the folder of the file last saved.
    QString m_strFolder;
    // The folder of the project when it has been saved, else the user's
    // documents folder (the home folder when there is none).
    static QString DefaultFolder();
    // The confirmation after an install: how many files were written, and
    // where each went.
    static QString WrittenMessage(const QStringList& paths);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // "Install Files": saves each file of the selected package; the dialog stays open.
    void OnOK() override;

private:
    // The package of the row chosen.
    const SupportPackage* SelectedPackage() const;
    // The description and "Install Files" after the package of m_nSoftwareRow.
    void FollowPackage();
    // A new package chosen: takes its row and shows its description.
    void UpdateSupportFiles();
    // Asks where to save a file; false when the user cancelled.
    bool AskSavePath(QString& name);
};

} // namespace kv
