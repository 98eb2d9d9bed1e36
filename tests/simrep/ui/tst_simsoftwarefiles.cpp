// The support-files dialog as a user reaches it: File > "Simulation-Software
// Files ..." in the project window, a package without files, AutoMod and
// WITNESS with theirs installed through the save chooser, cancelling midway
// and a file that cannot be written.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Menus.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "platform/Profile.h"
#include "platform/ui/ScriptedUiServices.h"
#include "simrep/SoftwareList.h"
#include "simrep/ui/SimSoftwareFilesDlg.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// A file that can't be opened reads as empty bytes rather than failing here, so a wrong name shows
// up only in the caller's comparison.
QByteArray ShippedFile(const char* name) {
    QFile f(QStringLiteral(KV_SOURCE_DIR "/res/simdata/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Same rule as ShippedFile, for a full path: missing and empty files look alike, so tests that
// care about absence ask QFile::exists instead.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes a package code, not a list row: PositionOf turns the code into the row, so the tests keep
// working if the list is ordered differently.
void Select(CSimSoftwareFilesDlg& dlg, int package) {
    dlg.SoftwareList()->setCurrentIndex(SoftwareList::Standard().PositionOf(package));
}

// The menu items under a menu bar's "&File", in order.
QStringList FileMenuTexts(const MenuDesc& desc) {
    // The popup title must match exactly, ampersand included; a menu bar without such a popup
    // yields an empty list, which fails the caller's contains check.
    QStringList out;
    for (const MenuItem& popup : desc.popups)
        if (popup.text == QStringLiteral("&File"))
            for (const MenuItem& item : popup.items)
                out << item.text;
    return out;
}

} // namespace

// Each test starts from a fresh profile folder, scripted services and a new project. A test queues
// its file names first, then runs the dialog, then reads the recorded messages, save prompts and
// files.
class TestSimSoftwareFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Stands in for the user: answers are queued before the dialog asks, and what was shown or
    // asked is recorded for the checks afterwards.
    std::unique_ptr<ScriptedUiServices> m_ui;
    CKvanApp* app() { return CKvanApp::Instance(); }

    // Runs the dialog from the File menu of the window in front; body gets
    // the initialised dialog.
    void RunFromFileMenu(const std::function<void(CSimSoftwareFilesDlg&)>& body) {
        // Tells a dialog that was really driven from a menu item that opened nothing or something
        // else; without it a body that was not called would pass unnoticed.
        bool ran = false;
        // Must be queued before the item is triggered, because the dialog runs inside trigger().
        // The handler returns a value, so QVERIFY, which expands to a plain return, can't be used
        // in it; a wrong dialog is cancelled and leaves ran false.
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CSimSoftwareFilesDlg*>(d);
            if (!dlg) return IDCANCEL;
            ran = true;
            body(*dlg);
            // Ends the dialog whatever the body did; installs have already happened through the
            // IDOK commands sent by the body.
            return IDCANCEL;
        });
        QAction* item = nullptr;
        for (QAction* top : app()->MainFrame()->menuBar()->actions())
            if (top->menu() && top->text() == QStringLiteral("&File"))
                for (QAction* a : top->menu()->actions())
                    if (a->text() == QStringLiteral("Simulation-Software &Files ...")) item = a;
        // A failure here returns from this helper only: the test is marked failed, but its
        // remaining lines still run.
        QVERIFY(item);
        item->trigger();
        QVERIFY(ran);
    }

private slots:
    void init() {
        // Qt Test calls init before and cleanup after each test. The profile path has to point
        // into the temporary folder before InitInstance, so that the tests start without the
        // user's settings.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        SetAppProfilePath(StdStr(m_dir->filePath(QStringLiteral("Kestrovan.ini"))));
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        QVERIFY(app()->InitInstance());
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileNew));
        QVERIFY(ProjectDoc());
    }
    void cleanup() {
        // The application shuts down first, while the services and the folder holding its profile
        // still exist; they are then released in reverse order of creation.
        app()->ExitInstance();
        m_ui.reset();
        m_dir.reset();
    }

    void everyFileMenuOffersTheItem() {
        // Checks the menu descriptions themselves, without opening windows; the menu's id is the
        // failure text.
        for (const MenuDesc& desc :
             {MainFrameMenu(), ProjectMenu(), DataFullMenu(), ActivityMenu(), MachineMenu()})
            QVERIFY2(FileMenuTexts(desc).contains(QStringLiteral("Simulation-Software &Files ...")),
                     qPrintable(QString::number(desc.id)));
    }

    void packagesWithAndWithoutFiles() {
        RunFromFileMenu([&](CSimSoftwareFilesDlg& dlg) {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Simulation-Software Support Files"));
            // The label names the date of the files' version.
            QCOMPARE(dlg.GetDlgItem<QLabel>(CSimSoftwareFilesDlg::IDC_VERSION)->text(),
                     QStringLiteral("Version Date: December 15, 2026"));
            // No default package in a new profile: nothing selected, nothing to install.
            QCOMPARE(dlg.Description()->toPlainText(), QStringLiteral("No files required."));
            QVERIFY(!dlg.InstallButton()->isEnabled());
            Select(dlg, 1); // Arena
            QCOMPARE(dlg.Description()->toPlainText(), QStringLiteral("No files required."));
            QVERIFY(!dlg.InstallButton()->isEnabled());
            // The command is sent although the button is disabled, as the Enter key could do. No
            // save name is queued, and the whole message log must be this one text.
            dlg.SendDlgCommand(IDOK); // Enter with nothing to install
            QCOMPARE(m_ui->MessageTexts(), QStringList{QStringLiteral("There are no files to install.")});
            Select(dlg, 2); // AutoMod
            QVERIFY(dlg.Description()->toPlainText().startsWith(QStringLiteral("UAUTOMOD.C: C functions")));
            QVERIFY(dlg.InstallButton()->isEnabled());
            uitest::SaveDialogPicture(dlg, "65-support-files-automod.png");
            // Help opens its topic.
            dlg.SendDlgCommand(IDHELP);
            QCOMPARE(m_ui->HelpTopics().back(), CSimSoftwareFilesDlg::kHelpTopic);
        });
    }

    void installWritesTheShippedBytes() {
        const QString automod = m_dir->filePath(QStringLiteral("models/UAUTOMOD.C"));
        const QString blocks = m_dir->filePath(QStringLiteral("models/KVRANDOM.C"));
        const QString witness = m_dir->filePath(QStringLiteral("UWITNESS.DOC"));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("models"))));
        // Names are used up in the order queued: the first two answer package 2, which has two
        // files, and the third answers package 17.
        m_ui->QueueSaveFileName(automod);
        m_ui->QueueSaveFileName(blocks);
        m_ui->QueueSaveFileName(witness);
        RunFromFileMenu([&](CSimSoftwareFilesDlg& dlg) {
            Select(dlg, 2);
            dlg.SendDlgCommand(IDOK);
            Select(dlg, 17);
            dlg.SendDlgCommand(IDOK);
        });
        QCOMPARE(FileBytes(automod), ShippedFile("UAUTOMOD.C"));
        QCOMPARE(FileBytes(blocks), ShippedFile("KVRANDOM.C"));
        QCOMPARE(FileBytes(witness), ShippedFile("UWITNESS.DOC"));
        // Two unreadable files would also compare equal, as both read as empty; this rules that
        // out for the first pair.
        QVERIFY(!FileBytes(automod).isEmpty());
        // Each file is offered under its own name with the suffix after its
        // first ".": the first in the default folder (never the program's
        // own), each later one beside the file saved before it.
        QStringList offered;
        for (const auto& call : m_ui->Calls())
            if (call.kind == QStringLiteral("save")) offered << call.text;
        // The folder carries over between packages: KVRANDOM.C went to models, so UWITNESS.DOC is
        // offered there too, although the scripted answer then saves it one level up.
        const QString models = m_dir->filePath(QStringLiteral("models"));
        QCOMPARE(
            offered,
            (QStringList{QDir(CSimSoftwareFilesDlg::DefaultFolder()).filePath(QStringLiteral("UAUTOMOD.C")),
                         QDir(models).filePath(QStringLiteral("KVRANDOM.C")),
                         QDir(models).filePath(QStringLiteral("UWITNESS.DOC"))}));
        QCOMPARE(m_ui->SaveSuffixes(), uitest::Texts({"C", "C", "DOC"}));
        // Each install says what it wrote where.
        QCOMPARE(m_ui->MessageTexts(),
                 (QStringList{QStringLiteral("2 support files were written:\n") + automod +
                                  QLatin1Char('\n') + blocks,
                              QStringLiteral("1 support file was written:\n") + witness}));
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
    }

    // The first file is offered beside a saved project, else in the user's
    // documents (or home) folder.
    void filesAreOfferedBesideTheProject() {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The documents location may be empty or name a folder that does not exist; both cases
        // fall back to the home folder. The project from init has no path yet, so it plays no
        // part.
        QCOMPARE(CSimSoftwareFilesDlg::DefaultFolder(),
                 !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath());
        CDocument* project = app()->m_pProjectDoc;
        QVERIFY(project);
        const QString saved = m_dir->filePath(QStringLiteral("plant/line.kvp"));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("plant"))));
        // Only the path is set and no project file is written: the folder part of the path is what
        // decides.
        project->SetPathName(saved);
        QCOMPARE(CSimSoftwareFilesDlg::DefaultFolder(), QFileInfo(saved).absolutePath());
        project->SetPathName(QString());
    }

    void cancellingTheSecondOfThreeKeepsTheFirst() {
        // A made-up package with three files, so that a cancel can fall in the middle. Static
        // storage keeps the tables alive beyond the lambda that hands them to the dialog.
        static constexpr SupportFile kFiles[] = {
            {"UWAM.SIM", "one"}, {"SECOND.C", "two"}, {"THIRD.DOC", "three"}};
        static constexpr SupportPackage kPackages[] = {{2, "Three files.", kFiles}};
        const QString first = m_dir->filePath(QStringLiteral("UWAM.SIM"));
        m_ui->QueueSaveFileName(first);
        // No third name is queued: the cancel has to end the whole install, which the two recorded
        // suffixes, SIM and C, confirm below.
        m_ui->QueueSaveFileName(QString()); // cancelled
        RunFromFileMenu([&](CSimSoftwareFilesDlg& dlg) {
            // Replaced before the selection, so that the description and files come from the table
            // above; code 2 is still looked up in the standard list for its row.
            dlg.m_packages = kPackages;
            Select(dlg, 2);
            QCOMPARE(dlg.Description()->toPlainText(), QStringLiteral("Three files."));
            dlg.SendDlgCommand(IDOK);
        });
        QCOMPARE(FileBytes(first), QByteArray("one"));
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("SECOND.C"))));
        QCOMPARE(m_ui->SaveSuffixes(), uitest::Texts({"SIM", "C"}));
        QCOMPARE(m_ui->MessageTexts(), QStringList{QStringLiteral("1 support file was written:\n") + first});
    }

    void aFileThatCannotBeWrittenIsNamedAndNotLeftBehind() {
        // The parent folder is never created, so opening the file for writing fails without
        // relying on permissions.
        const QString bad = m_dir->filePath(QStringLiteral("no such folder/UOPNET.C"));
        m_ui->QueueSaveFileName(bad);
        RunFromFileMenu([&](CSimSoftwareFilesDlg& dlg) {
            Select(dlg, 9); // OPNET Modeler
            dlg.SendDlgCommand(IDOK);
        });
        // The full log is compared, so no "written" message may accompany the error.
        QCOMPARE(m_ui->MessageTexts(), QStringList{QStringLiteral("An error occurred creating file ") + bad});
        QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Warning);
        QVERIFY(!QFile::exists(bad));
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    // Windows open and close between tests; closing the last one must not ask the application to
    // quit.
    app.setQuitOnLastWindowClosed(false);
    TestSimSoftwareFiles t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_simsoftwarefiles.moc"
