#include <QScreen>
#include <QTimer>

#include "app/DataAnalysisRules.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/SplashDlg.h"
#include "applications/ui/DistributionViewerDlg.h"

namespace {

// The whole screen where the platform can grab it (the splash and dialogs are
// windows of their own), else the main window alone.
QPixmap GrabScreenOr(QWidget* w) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QPixmap p = s->grabWindow(0);
        if (!p.isNull()) return p;
    }
    return w->grab();
}

} // namespace

int main(int argc, char** argv) {
    kv::CKvanApp app(argc, argv);
    kv::RegisterProjectTemplates(app);
    kv::RegisterProgramDialogs(kv::ActivityDialogs(), kv::TaskTimeDialogs(), kv::MachineDialogs());
    kv::RegisterDistributionViewer(app);
    if (!app.InitInstance()) return 1;
    // KESTROVAN_OPEN_PROJECT=file.kvp opens a project once start-up is done
    // (the program itself takes no command line).
    if (const QString project = qEnvironmentVariable("KESTROVAN_OPEN_PROJECT"); !project.isEmpty())
        kv::OpenProjectPath(project);
    // KESTROVAN_SCREENSHOT=file.png saves a picture of the screen once the
    // main window has been shown (with the splash over it), then quits;
    // KESTROVAN_SCREENSHOT_ABOUT=file.png does the same with the About box.
    // For looking at the program without a desktop.
    const QString shot = qEnvironmentVariable("KESTROVAN_SCREENSHOT");
    const QString about = qEnvironmentVariable("KESTROVAN_SCREENSHOT_ABOUT");
    if (!shot.isEmpty()) {
        QTimer::singleShot(1500, &app, [&app, shot] {
            GrabScreenOr(app.MainFrame()).save(shot);
            app.quit();
        });
    } else if (!about.isEmpty()) {
        QTimer::singleShot(3500, &app, [&app, about] {
            // Grabbed from inside the About box's own modal run.
            QTimer::singleShot(500, &app, [&app, about] {
                GrabScreenOr(app.MainFrame()).save(about);
                if (QWidget* box = QApplication::activeModalWidget()) box->close();
                app.quit();
            });
            app.OnAppAbout();
        });
    }
    const int rc = app.exec();
    app.ExitInstance();
    return rc;
}
