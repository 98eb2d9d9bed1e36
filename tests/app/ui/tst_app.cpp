/*
 * Checks the application object from start-up to exit: status text, wait cursor, splash, commands,
 * menus and windows, run against small fake project and element windows. Before each test init()
 * registers the fakes' factories and runs InitInstance, which creates the first project; its
 * document copies what it finds at that moment into g_seen. The test bodies then compare g_seen,
 * the main frame and the calls recorded by the scripted services with what is expected. One
 * CKvanApp, made in main(), serves the whole run and is started and shut down again around each
 * test, so what a test leaves behind in it can reach the next.
 */
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MDIFormFrame.h"
#include "app/ui/MainFrame.h"
#include "app/ui/SplashDlg.h"
#include "batch/BatchSettings.h"
#include "core/EngineContext.h"
#include "platform/ui/Document.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

namespace {

// What the first project saw while start-up created it.
struct Seen {
    QString pane1, splashTitle;
    bool frameVisible = false, maximised = false, splashVisible = false, waitCursor = false;
    std::vector<int> templates;
    // Counts up over all documents of one test, unlike the other fields, which hold what the
    // latest document saw; init() sets it back to zero.
    int newDocuments = 0;
};
Seen g_seen;

// A project document whose creation runs in the middle of start-up, the one moment at which the
// loading text, splash and wait cursor can be observed together. It also keeps the application's
// project pointer, set on creation and cleared on destruction.
class FakeProjectDoc : public CDocument {
public:
    bool OnNewDocument() override {
        CKvanApp* app = CKvanApp::Instance();
        g_seen.pane1 = app->MainFrame()->StatusPane()->text();
        g_seen.frameVisible = app->MainFrame()->isVisible();
        g_seen.maximised = app->MainFrame()->windowState() & Qt::WindowMaximized;
        // The pointer is tested first because Splash() is null once the splash has gone, and a
        // later File New can run this code too.
        g_seen.splashVisible = app->Splash() && app->Splash()->isVisible();
        if (app->Splash()) g_seen.splashTitle = app->Splash()->windowTitle();
        // Qt returns null when no override cursor is set, so the shape may be read only after that
        // check.
        g_seen.waitCursor =
            QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // A second project in the same test must record its own list, not one appended to the
        // first.
        g_seen.templates.clear();
        for (const auto& t : app->DocTemplates())
            g_seen.templates.push_back(t->Id());
        ++g_seen.newDocuments;
        // Set before the base call, so the application already knows its project while
        // CDocument::OnNewDocument runs.
        app->m_pProjectDoc = this;
        return CDocument::OnNewDocument();
    }
    ~FakeProjectDoc() override {
        // Clears the pointer only while it still names this document, so a late destruction cannot
        // wipe out a newer project's registration.
        if (CKvanApp::Instance()->m_pProjectDoc == this) CKvanApp::Instance()->m_pProjectDoc = nullptr;
    }
};

// The project window registers itself with the application, as the real one does.
class FakeProjectForm : public CView {
public:
    FakeProjectForm() { CKvanApp::Instance()->m_pProjectForm = this; }
    ~FakeProjectForm() override {
        // The same guard as for the document: only the form that is registered may unregister
        // itself. File New depends on this pointer going null when the window closes.
        if (CKvanApp::Instance()->m_pProjectForm == this) CKvanApp::Instance()->m_pProjectForm = nullptr;
    }
};

// An element view that writes its own caption on the frame at its first update.
// elementWindowsShareOneMenu() checks that this caption stands and is not replaced by the
// document's title.
class FakeElementForm : public CView {
public:
    void OnInitialUpdate() override { GetParentFrame()->setWindowTitle(QStringLiteral("Data Analysis - x")); }
};

DocTemplateFactories ProjectFactories() {
    // The first function makes the document and the last one the view; the middle one is left
    // empty.
    return {[] { return new FakeProjectDoc; }, {}, [] { return new FakeProjectForm; }};
}
DocTemplateFactories ElementFactories() {
    return {[] { return new CDocument; }, {}, [] { return new FakeElementForm; }};
}

// True for an override cursor of whatever shape; a test that cares about the shape compares it
// separately.
bool WaitCursorShown() {
    return QGuiApplication::overrideCursor() != nullptr;
}

// Counts the presses a widget receives.
class PressProbe : public QObject {
public:
    int keys = 0, clicks = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++keys;
        if (e->type() == QEvent::MouseButtonPress) ++clicks;
        // False lets the event travel on to the widget. The probe sees only what reaches the
        // widget's own filters, so a press swallowed by an application-wide filter would not be
        // counted.
        return false;
    }
};

} // namespace

// Qt Test calls init() and cleanup() around each private slot below. The services in m_ui are made
// anew each time, so scripted answers, recorded calls and the clock do not carry over from one
// test to the next.
class TestApp : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    CKvanApp* app() { return CKvanApp::Instance(); }
    // Asked for on each use and not kept, because ExitInstance destroys the frame and the next
    // start-up makes another.
    CMainFrame* frame() { return app()->MainFrame(); }

private slots:
    // Before any test's init(): the object as constructed.
    void initTestCase() {
        CKvanApp* a = app();
        QCOMPARE(a->m_bAdvancedMode, 0);
        QCOMPARE(a->HighPrecision(), 1);
        QVERIFY(GetEngineSettings().highPrecision);
        QCOMPARE(ProgramBatchSettings().m_nBatchModelsShown, 3);
        for (int flag :
             {ProgramBatchSettings().m_bBatchTreatAsReal, ProgramBatchSettings().m_bBatchOverwrite,
              ProgramBatchSettings().m_bBatchShowRepresentation, ProgramBatchSettings().m_bBatchLimitsSet,
              ProgramBatchSettings().m_bBatchUseUpperLimit, ProgramBatchSettings().m_bBatchUseLowerLimit,
              ProgramBatchSettings().m_bBatchRemoveTies, ProgramBatchSettings().m_bBatchWriteFile,
              ProgramBatchSettings().m_bBatchFileChosen, a->m_bWaitCursor})
            QCOMPARE(flag, 0);
        QCOMPARE(ProgramBatchSettings().m_nBatchMomentRequirement, 2);
        QVERIFY(!a->MainFrame() && !a->m_pProjectTemplate && !a->m_hDataFullMenu && !a->m_pProjectDoc &&
                !a->m_pProjectForm);
        // The cast picks the StatusTextSink part of the application object, whose address may
        // differ from that of the object itself, so the comparison is between pointers of one
        // type.
        QCOMPARE(&GetStatusTextSink(), static_cast<StatusTextSink*>(a));
    }

    void init() {
        // The services, the cleared record and the factories must all be in place before
        // InitInstance, because start-up already creates a project from template 3.
        m_ui = std::make_unique<ScriptedUiServices>();
        g_seen = {};
        app()->SetDocTemplateFactories(3, ProjectFactories());
        app()->SetDocTemplateFactories(4, ElementFactories());
        app()->SetDocTemplateFactories(106, ElementFactories());
        app()->SetDocTemplateFactories(107, ElementFactories());
        QVERIFY(app()->InitInstance());
    }
    void cleanup() {
        // The application goes first, while the services it may still call exist.
        app()->ExitInstance();
        m_ui.reset();
        // Override cursors belong to the whole process, so one left here would make the following
        // tests see a wait cursor they did not set.
        QVERIFY(!WaitCursorShown());
    }

    // The first project is made after the frame, templates and splash, under
    // "Loading..." with the wait cursor; start-up ends with pane 1 empty.
    void startUpOrder() {
        QCOMPARE(g_seen.newDocuments, 1);
        QCOMPARE(g_seen.pane1, QStringLiteral("Loading..."));
        QVERIFY(g_seen.frameVisible);
        QVERIFY(g_seen.maximised);
        QVERIFY(g_seen.splashVisible);
        // Titled for window managers that frame it all the same.
        QCOMPARE(g_seen.splashTitle, QStringLiteral("Kestrovan"));
        QVERIFY(g_seen.waitCursor);
        // The order is the application's own order of registration; init() sets the factories as
        // 3, 4, 106, 107, which has no influence on it.
        QCOMPARE(g_seen.templates, (std::vector<int>{3, 4, 107, 106}));

        CKvanApp* a = app();
        QCOMPARE(ProgramBatchSettings().m_nBatchMomentRequirement, 2);
        QCOMPARE(frame()->StatusPane()->text(), QString());
        QVERIFY(!WaitCursorShown());
        QCOMPARE(a->m_bWaitCursor, 0);
        QVERIFY(a->m_pProjectDoc && a->m_pProjectForm);
        QCOMPARE(a->m_pProjectDoc->GetTitle(), QStringLiteral("Project 1"));
        QCOMPARE(frame()->windowTitle(), QStringLiteral("Kestrovan - Project 1"));
        // Colours "r g b" packed as r + 256 g + 65536 b.
        QCOMPARE(a->m_colors[0], 0x800000u);
        QCOMPARE(a->m_colors[1], 0xC0C0C0u);
        QCOMPARE(a->m_colors[2], 0x000000u);
        QCOMPARE(a->m_colors[3], 0x828282u);
        // 0x800000 is 0 + 256 * 0 + 65536 * 128, so red and green are 0 and blue is 128, as the
        // brush must show.
        QCOMPARE(a->m_brushes[0].color(), QColor(0, 0, 128));
        // The element templates use the application's menus.
        QCOMPARE(a->m_pDataFullTemplate->MenuSet(), a->m_hDataFullMenu.get());
        QCOMPARE(a->m_pActivityTemplate->MenuSet(), a->m_hActivityMenu.get());
        QCOMPARE(a->m_pMachineTemplate->MenuSet(), a->m_hMachineMenu.get());
        QCOMPARE(a->m_hDataFullMenu->Id(), 286);
        QCOMPARE(a->m_hActivityMenu->Id(), 285);
        QCOMPARE(a->m_hMachineMenu->Id(), 287);
        QVERIFY(!a->m_hDataFullMenu->Actions(cmd::HistogramComparisons).front()->isEnabled());
        // The splash never shows its OK button.
        QVERIFY(a->Splash()->isVisible());
        QVERIFY(!a->Splash()->GetDlgItem<QPushButton>(1515)->isVisible());
        QCOMPARE(a->Splash()->m_bShowOk, 0);
    }

    void splashGoesOnKeyPressWhichStillArrives() {
        PressProbe probe;
        QWidget* target = frame()->MdiArea();
        // The probe lives on the stack; Qt drops the filter by itself when the probe is destroyed
        // at the end of the test.
        target->installEventFilter(&probe);
        QVERIFY(app()->Splash());
        QTest::keyClick(target, Qt::Key_A);
        QVERIFY(!app()->Splash());
        // Exactly one: the press that removed the splash was neither swallowed nor delivered
        // twice.
        QCOMPARE(probe.keys, 1);
    }

    void splashGoesOnMousePressWhichStillArrives() {
        PressProbe probe;
        // QMdiArea is a scroll area, and mouse events in its client area go to the viewport, so
        // both the click and the probe belong there and not on the area itself.
        QWidget* target = frame()->MdiArea()->viewport();
        target->installEventFilter(&probe);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!app()->Splash());
        QCOMPARE(probe.clicks, 1);
    }

    // The splash stays 2500 ms and goes on the first idle pass after.
    void splashGoesByTheClock() {
        // The limit is exclusive: at 2500 ms the idle pass keeps the splash and returns true to
        // ask for another pass, and at 2501 ms it removes the splash and returns false.
        m_ui->Advance(2500);
        QVERIFY(app()->OnIdle(0));
        QVERIFY(app()->Splash());
        m_ui->Advance(1);
        QVERIFY(!app()->OnIdle(0));
        QVERIFY(!app()->Splash());
    }

    // The same through the splash timer, without anyone calling OnIdle.
    void splashTimerRemovesIt() {
        // These 600 ms pass in real time while the scripted clock stands still. The splash must
        // survive them, as its age is measured by the scripted clock; the timer only decides when
        // that age is looked at.
        QTest::qWait(600);
        QVERIFY(app()->Splash());
        m_ui->Advance(2501);
        QTRY_VERIFY_WITH_TIMEOUT(!app()->Splash(), 2000);
    }

    void statusTextBracketsTheWaitCursor() {
        CKvanApp* a = app();
        a->SetStatusText(56022_sid);
        QCOMPARE(frame()->StatusPane()->text(), QStringLiteral("Calculating..."));
        QVERIFY(WaitCursorShown());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        a->SetStatusText(56023_sid);
        QCOMPARE(frame()->StatusPane()->text(), QStringLiteral("Formatting..."));
        // Two texts were set and one clear follows. Qt keeps override cursors on a stack, so no
        // cursor may remain on it however many texts came before the clear.
        a->ClearStatusText();
        QVERIFY(!WaitCursorShown());
        QCOMPARE(frame()->StatusPane()->text(), QString());
        // The engine reaches the same routines through its status sink.
        GetStatusTextSink().SetStatusText(56025_sid);
        QCOMPARE(frame()->StatusPane()->text(), QStringLiteral("Reading..."));
        GetStatusTextSink().SetStatusText(56021_sid);
        GetStatusTextSink().ClearStatusText();
        QVERIFY(!WaitCursorShown());
        // Pane 1 holds the longest text without cutting it.
        const QFontMetrics fm(frame()->StatusPane()->font());
        QVERIFY(frame()->StatusPane()->minimumWidth() >=
                fm.horizontalAdvance(QStringLiteral("Calculating...")));
    }

    void statusBarPanes() {
        QCOMPARE(frame()->PaneCount(), 5);
        QCOMPARE(frame()->PaneId(0), 0);
        QCOMPARE(frame()->PaneId(1), 56020);
        QCOMPARE(frame()->PaneId(2), 59137);
        QCOMPARE(frame()->PaneId(3), 59138);
        QCOMPARE(frame()->PaneId(4), 59139);
        QCOMPARE(frame()->Pane(0)->text(), QStringLiteral("Ready"));
        QVERIFY(frame()->QueryCommandState(56020).IsEnabled());
        // Evaluated from left to right in whole numbers, the right side is three times the width
        // of pane 2: for a width of 40 it is 160, then 480, then 120.
        QVERIFY(frame()->Pane(1)->minimumWidth() >= 4 * frame()->Pane(2)->minimumWidth() * 3 / 4);
    }

    // File New does nothing while a project window exists; after it closed,
    // a new project comes with High precision and the batch defaults.
    void fileNewOnlyWithoutProject() {
        CKvanApp* a = app();
        // Both settings are moved off their defaults, so that an unwanted reset by the refused
        // File New would show, and so would a missing reset by the one that succeeds.
        a->SetHighPrecision(0);
        ProgramBatchSettings().m_nBatchModelsShown = 7;
        QVERIFY(frame()->SendCommand(cmd::FileNew));
        QCOMPARE(g_seen.newDocuments, 1);
        QCOMPARE(a->HighPrecision(), 0);
        QCOMPARE(a->m_pProjectTemplate->Documents().size(), size_t(1));

        // Closing the document also destroys its form, whose destructor clears m_pProjectForm;
        // without that the next File New would do nothing.
        a->m_pProjectDoc->OnCloseDocument();
        QVERIFY(!a->m_pProjectForm);
        ProgramBatchSettings().m_bBatchOverwrite = 1;
        QVERIFY(frame()->SendCommand(cmd::FileNew));
        QCOMPARE(g_seen.newDocuments, 2);
        QCOMPARE(a->HighPrecision(), 1);
        QVERIFY(GetEngineSettings().highPrecision);
        QCOMPARE(ProgramBatchSettings().m_nBatchModelsShown, 3);
        QCOMPARE(ProgramBatchSettings().m_bBatchOverwrite, 0);
        QCOMPARE(a->m_pProjectDoc->GetTitle(), QStringLiteral("Project 2"));
        // "Loading..." stays until the project window clears it; this one does not.
        QCOMPARE(frame()->StatusPane()->text(), QStringLiteral("Loading..."));
        // The wait cursor goes away with the text, and cleanup() requires it to be gone.
        a->ClearStatusText();
    }

    void helpCommandsAskForTheirTopics() {
        for (int id : {cmd::HelpContents, cmd::HelpGlossary, cmd::HelpTutorials,
                       cmd::ViewDistributionOverview, cmd::HelpSearch})
            QVERIFY(frame()->SendCommand(id));
        // Five commands give four topics, because Search is recorded as a call of its own kind. It
        // is sent last, so it is also the last call.
        QCOMPARE(m_ui->HelpTopics(), (std::vector<int>{1, 2, 5, 756}));
        QCOMPARE(m_ui->Calls().back().kind, QStringLiteral("search"));
        QVERIFY(!WaitCursorShown());
        // F1 is the main frame's accelerator for Contents.
        frame()->activateWindow();
        // Qt runs a window's shortcuts only while that window is active, so the key must wait for
        // the activation.
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        QTest::keyClick(frame()->MdiArea(), Qt::Key_F1);
        QCOMPARE(m_ui->HelpTopics().back(), 1);
    }

    // The main frame's own menu while no window is active: File New and the
    // no-effect "Load Recent on Startup" are enabled, "Recent File" stays grey.
    void mainMenuState() {
        app()->m_pProjectDoc->OnCloseDocument();
        QVERIFY(frame()->MdiArea()->subWindowList().isEmpty());
        QCOMPARE(frame()->ActiveMenuSet()->Id(), 2);
        QMenu* file = frame()->ActiveMenuSet()->FindPopup(QStringLiteral("File"));
        QVERIFY(file);
        // The menu is never opened here, so the signal is sent by hand to have the items' states
        // brought up to date before they are read.
        emit file->aboutToShow();
        auto enabled = [&](int id) { return frame()->ActiveMenuSet()->Actions(id).front()->isEnabled(); };
        QVERIFY(enabled(cmd::FileNew));
        QVERIFY(enabled(cmd::LoadRecentOnStartup));
        QVERIFY(enabled(cmd::FilePrintSetup));
        QVERIFY(enabled(cmd::AppExit));
        QVERIFY(!enabled(cmd::FileMruFirst));
        QVERIFY(frame()->SendCommand(cmd::LoadRecentOnStartup));
        // Print setup asks the service for a printer.
        QVERIFY(frame()->SendCommand(cmd::FilePrintSetup));
        QCOMPARE(m_ui->Calls().back().kind, QStringLiteral("printer"));
    }

    void usersGuideOpensTheBuiltInGuide() {
        QVERIFY(frame()->SendCommand(cmd::UsersGuide));
        QCOMPARE(m_ui->Calls().back().kind, QStringLiteral("guide"));
        QVERIFY(m_ui->MessageTexts().isEmpty());
        // From here on the services report that the guide could not be opened, which must lead to
        // one message with just an OK button. The setting ends with m_ui.
        m_ui->SetOpenDocumentResult(false);
        QVERIFY(frame()->SendCommand(cmd::UsersGuide));
        QCOMPARE(m_ui->MessageTexts(), QStringList{QStringLiteral("Unable to open \"Users Guide.pdf\"")});
        QCOMPARE(m_ui->LastMessage()->buttons, MsgButtons::Ok);
    }

    void aboutBoxRunsModallyAndClosesOnOk() {
        // A modal dialog holds up SendCommand until it closes, so its answer must be queued
        // beforehand. That no answer is pending afterwards proves the dialog really ran.
        m_ui->QueueModalPress(IDCANCEL);
        QVERIFY(frame()->SendCommand(cmd::AppAbout));
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        // Forgets the first dialog, so that the list checked at the end holds the second one
        // alone.
        m_ui->ClearCalls();

        bool sawOk = false, overFrame = false, picture = false;
        int result = -1;
        // Runs while the dialog is open. It only notes its findings in the locals above, to be
        // checked after the command returns, since QVERIFY leaves the function with a plain return
        // and cannot be used in a function that returns a value.
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<CDialog*>(d);
            overFrame = d->parentWidget() == frame();
            auto* logo = dlg->GetDlgItem<QLabel>(1511);
            picture = logo && !logo->pixmap().isNull();
            // The button labelled OK carries the id IDCANCEL, so pressing it ends the dialog with
            // IDCANCEL, the same result as dismissing it.
            auto* ok = dlg->GetDlgItem<QPushButton>(IDCANCEL);
            sawOk = ok && ok->text() == QStringLiteral("OK");
            if (ok) ok->click();
            result = d->result();
            return d->result();
        });
        QVERIFY(frame()->SendCommand(cmd::AppAbout));
        QVERIFY(sawOk);
        QVERIFY(overFrame);
        QVERIFY(picture);
        QCOMPARE(result, IDCANCEL);
        QCOMPARE(m_ui->ModalDialogs(), QStringList{QStringLiteral("dialog619")});
    }

    // Two data-analysis windows share the application's menu 286; closing
    // both leaves it for the next window.
    void elementWindowsShareOneMenu() {
        CKvanApp* a = app();
        CDocument* d1 = a->m_pDataFullTemplate->OpenDocumentFile(QString());
        CDocument* d2 = a->m_pDataFullTemplate->OpenDocumentFile(QString());
        QVERIFY(d1 && d2);
        auto* f1 = qobject_cast<CMDIFormFrame*>(d1->Views().front()->GetParentFrame());
        auto* f2 = qobject_cast<CMDIFormFrame*>(d2->Views().front()->GetParentFrame());
        QVERIFY(f1 && f2);
        QCOMPARE(frame()->ActiveMenuSet(), a->m_hDataFullMenu.get());
        f1->ActivateFrame();
        QCOMPARE(frame()->ActiveMenuSet(), a->m_hDataFullMenu.get());
        // The menu bar shows one entry for each popup of the active menu set, with none left over
        // from the window that was active before.
        QCOMPARE(frame()->menuBar()->actions().size(), int(a->m_hDataFullMenu->Popups().size()));
        // The caption is the form's, not the document's title.
        QCOMPARE(f1->windowTitle(), QStringLiteral("Data Analysis - x"));
        // The Mode and Precision items are enabled by the application.
        QVERIFY(frame()->QueryCommandState(cmd::ModeAdvanced).IsEnabled());
        QVERIFY(!frame()->QueryCommandState(cmd::AlwaysDisabled).IsEnabled());

        f1->DestroyWindow();
        f2->DestroyWindow();
        QCOMPARE(a->m_pDataFullTemplate->Documents().size(), size_t(0));
        // The menu must outlive both windows with its popups intact; had a closing frame taken
        // them along, the third window below would open with an empty menu.
        QVERIFY(a->m_hDataFullMenu->Popups().size() > 5);
        QVERIFY(a->m_pDataFullTemplate->OpenDocumentFile(QString()));
        QCOMPARE(frame()->ActiveMenuSet(), a->m_hDataFullMenu.get());
    }

    void exitTearsDownOnce() {
        CKvanApp* a = app();
        // A QPointer turns null when its object is destroyed, which lets the test tell a hidden
        // frame from a deleted one.
        QPointer<CMainFrame> f(frame());
        QVERIFY(frame()->SendCommand(cmd::AppExit));
        // The exit command hides the frame but leaves the object alive; ExitInstance is what
        // destroys it. cleanup() calls ExitInstance once more after this test.
        QVERIFY(!f->isVisible());
        a->ExitInstance();
        QVERIFY(!f);
        QVERIFY(!a->m_hDataFullMenu && !a->m_hMachineMenu && !a->m_hActivityMenu);
        QVERIFY(!a->m_pProjectDoc && !a->m_pProjectForm);
        QVERIFY(a->DocTemplates().empty());
        a->ExitInstance(); // a second time changes nothing
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    // The tests close the main window again and again within one process, and Qt must not take the
    // last closed window as the end of the program.
    app.setQuitOnLastWindowClosed(false);
    TestApp t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_app.moc"
