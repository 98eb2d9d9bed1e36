#include <QTimer>

#include "app/ui/App.h"
#include "app/ui/MainFrame.h"

int main(int argc, char** argv) {
    kv::CKvanApp app(argc, argv);
    if (!app.InitInstance()) return 1;
    // KESTROVAN_SCREENSHOT=file.png saves a picture of the main window once it
    // has been shown, then quits (for looking at the program without a desktop).
    const QString shot = qEnvironmentVariable("KESTROVAN_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTimer::singleShot(1500, &app, [&app, shot] {
            app.MainFrame()->grab().save(shot);
            app.quit();
        });
    }
    return app.exec();
}
