// The preference-set editor's entry point: the File menus' "Chart and Table
// Options ..." command opens it on the application's profile.
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "output/ui/PreferenceSetDlgs.h"
#include "platform/Profile.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

// Drives the menu command from end to end: it starts the application on a temporary profile, finds
// the command's single menu item, sends the command and lets a queued script answer the dialog it
// opens. The set name typed there is then read back from the application's profile.
class TestStyleOptions : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void fileMenuCommandOpensTheEditor() {
        QVERIFY(m_dir.isValid());
        // Set before InitInstance, so that start-up and the editor work on a file in the temporary
        // folder.
        SetAppProfilePath(m_dir.filePath(QStringLiteral("Kestrovan.ini")).toStdString());
        ScriptedUiServices ui;
        auto* app = CKvanApp::Instance();
        QVERIFY(app->InitInstance());
        CMainFrame* frame = app->MainFrame();
        QVERIFY(frame);
        const std::vector<QAction*> items = frame->ActiveMenuSet()->Actions(cmd::PreferenceSetOptions);
        QCOMPARE(items.size(), size_t(1));
        QCOMPARE(items.front()->text(), QStringLiteral("Chart and Table &Options ..."));

        // The editor offers every layout and writes into the application's profile.
        CGeneralStylesDlg* seen = nullptr;
        // Queued before the command is sent, because the script runs while SendCommand is still
        // inside the dialog.
        ui.QueueModal([&](QDialog* d) {
            seen = qobject_cast<CGeneralStylesDlg*>(d);
            // Any other dialog is cancelled and leaves seen null, which the check after the
            // command reports.
            if (!seen) return int(IDCANCEL);
            seen->SendDlgCommand(CGeneralStylesDlg::IDC_CREATE);
            seen->NewName()->setText(QStringLiteral("Mine"));
            seen->SendDlgCommand(IDOK);
            return seen->result();
        });
        QVERIFY(frame->SendCommand(cmd::PreferenceSetOptions));
        // Only tested for null here, since the dialog has already ended.
        QVERIFY(seen);
        // The profile starts without sets, so the first one created is stored under Set1.
        QCOMPARE(AppProfile().GetString("Preference_Sets", "Set1", ""), std::string("Mine"));
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestStyleOptions t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_styleoptions.moc"
