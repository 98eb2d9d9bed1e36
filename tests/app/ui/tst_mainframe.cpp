#include <QMdiArea>
#include <QTest>

#include "app/ui/App.h"
#include "app/ui/MainFrame.h"

class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    void opensMaximisedWithTitleAndMdiArea() {
        auto* app = kv::CKvanApp::Instance();
        QVERIFY(app);
        QVERIFY(app->InitInstance());
        kv::CMainFrame* frame = app->MainFrame();
        QVERIFY(frame);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Kestrovan"));
        QVERIFY(frame->windowState() & Qt::WindowMaximized);
        QVERIFY(frame->MdiArea());
        QVERIFY(frame->StatusPane());
    }
};

int main(int argc, char** argv) {
    kv::CKvanApp app(argc, argv);
    TestMainFrame t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mainframe.moc"
