// Help as a user reaches it: F1 and Shift+F1 in the project window, a
// data-analysis window and a task-time window, and the Help buttons of two
// dialogs, each read back from the page the help window shows.

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QWindow>

#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectElementDlg.h"
#include "app/ui/ProjectForm.h"
#include "core/Sample.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/HelpTopic.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "platform/ui/WindowPlacement.h"

using namespace kv;

namespace {

// The scripted service (no modal run blocks) with the help shown for real in
// the program's help window, as the desktop service shows it.
class ViewingUiServices : public ScriptedUiServices {
public:
    void ShowHelp(int topicId) override {
        ScriptedUiServices::ShowHelp(topicId);
        shown = CHelpViewer::Instance()->ShowTopic(topicId);
    }
    bool shown = false;
};

QString PageTitle(int topicId) {
    QFile f(HelpTopicPath(topicId));
    return f.open(QIODevice::ReadOnly) ? HelpPageTitle(QString::fromUtf8(f.readLine())) : QString();
}

// R datasets::precip, the first 12 annual rainfalls (inches).
const double kPrecip[] = {67.0, 54.7, 7.0, 48.5, 14.0, 17.2, 20.7, 13.0, 43.4, 40.2, 38.9, 54.5};

} // namespace

class TestHelpKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewingUiServices> m_ui;
    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }
    CProjectDoc* doc() { return ProjectDoc(); }

    // The help window shows topicId's page, titled as the page says.
    void ExpectPage(int topicId) {
        QVERIFY(m_ui->shown);
        CHelpViewer* viewer = CHelpViewer::Instance(false);
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->CurrentPage(), HelpTopicPath(topicId));
        const QString title = PageTitle(topicId);
        QVERIFY(!title.isEmpty());
        QCOMPARE(viewer->CurrentTitle(), title);
        QVERIFY(viewer->Browser()->toPlainText().startsWith(title));
        m_ui->shown = false;
    }

    // Activates the element window of element `row` (1-based), opening it.
    QWidget* Analyze(int row) {
        projectForm()->Grid()->SetActiveCell(row, 1);
        projectForm()->AnalyzeElement();
        QMdiSubWindow* sub = app()->MainFrame()->MdiArea()->activeSubWindow();
        return sub;
    }

    // Waits until w's window has the keyboard.  (A dialog counts as active
    // while its owner has the keyboard: its being active says nothing.)
    static bool WaitForKeyboard(QWidget* w) {
        return QTest::qWaitFor(
            [w] { return w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle(); }, 5000);
    }

    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        app()->MainFrame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app()->MainFrame()));
        QTest::keyClick(app()->MainFrame()->MdiArea(), key, modifiers);
    }

private slots:
    void init() {
        m_ui = std::make_unique<ViewingUiServices>();
        RegisterProjectTemplates(*app());
        QVERIFY(app()->InitInstance());
        app()->m_bAdvancedMode = 0;
    }
    void cleanup() {
        delete CHelpViewer::Instance(false);
        app()->ExitInstance();
        m_ui.reset();
    }

    // F1 is Contents everywhere; Shift+F1 is the page of the window in front.
    void keysInThreeWindows() {
        auto* e = static_cast<CDataFullElement*>(
            projectForm()->CreateElement(ElementType::DataAnalysis, "Rain", ""));
        e->m_pSample = std::make_unique<uCSample>(kPrecip, 12);
        projectForm()->CreateElement(ElementType::TaskTime, "Assembly", "");

        // The project window.
        QMdiSubWindow* project = app()->MainFrame()->MdiArea()->subWindowList().front();
        app()->MainFrame()->MdiArea()->setActiveSubWindow(project);
        PressKey(Qt::Key_F1);
        ExpectPage(HelpTopic::Contents);
        PressKey(Qt::Key_F1, Qt::ShiftModifier);
        ExpectPage(HelpTopic::ProjectWindow);

        // A data-analysis window with real data in Standard mode, on its Data page.
        QVERIFY(Analyze(1));
        PressKey(Qt::Key_F1, Qt::ShiftModifier);
        ExpectPage(HelpTopic::DataPageStandard);
        PressKey(Qt::Key_F1);
        ExpectPage(HelpTopic::Contents);

        // A task-time window on its Models page.
        QVERIFY(Analyze(2));
        PressKey(Qt::Key_F1, Qt::ShiftModifier);
        ExpectPage(2000);
        QCOMPARE(m_ui->HelpTopics(), (std::vector<int>{1, 1000, 3029, 1, 2000}));

        // Back in the help window returns through the pages shown.
        CHelpViewer* viewer = CHelpViewer::Instance(false);
        viewer->Browser()->backward();
        QCOMPARE(viewer->CurrentPage(), HelpTopicPath(HelpTopic::Contents));
    }

    // Shift+F1 over a data-analysis window, which leaves no room beside the
    // main window, opens the help at its usual height (as tall as the free
    // area holds) with every button of its toolbar in view (it opened at
    // 400 x 300 over the page, its toolbar cut), inside the free area.
    void roadElevenShiftF1HelpIsTallWithItsToolbarWhole() {
        auto* e = static_cast<CDataFullElement*>(
            projectForm()->CreateElement(ElementType::DataAnalysis, "Rain", ""));
        e->m_pSample = std::make_unique<uCSample>(kPrecip, 12);
        QVERIFY(Analyze(1));
        PressKey(Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY2(m_ui->shown, qPrintable(QString::number(m_ui->HelpTopics().size())));
        ExpectPage(HelpTopic::DataPageStandard);
        CHelpViewer* viewer = CHelpViewer::Instance(false);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        const QRect area = FreeScreenArea(app()->MainFrame(), viewer);
        const QRect outer = OuterRect(viewer);
        QVERIFY2(area.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(outer.x())
                                                      .arg(outer.y())
                                                      .arg(outer.width())
                                                      .arg(outer.height())));
        QVERIFY2(outer.height() >= std::min(680, area.height() - 40),
                 qPrintable(QStringLiteral("%1 of %2").arg(outer.height()).arg(area.height())));
        const QToolBar* bar = viewer->findChild<QToolBar*>();
        QVERIFY(bar);
        for (QAction* a : bar->actions())
            if (!a->isSeparator())
                QVERIFY2(bar->widgetForAction(a) && bar->widgetForAction(a)->isVisible() &&
                             bar->rect().contains(bar->widgetForAction(a)->geometry()),
                         qPrintable(a->text()));
    }

    // The Help buttons of the project-element dialog (run from New) and of
    // the table print dialog.
    void helpButtonsOfTwoDialogs() {
        m_ui->QueueModal([](QDialog* d) {
            static_cast<CDialog*>(d)->GetDlgItem<QPushButton>(IDHELP)->click();
            return IDCANCEL;
        });
        projectForm()->Button(CProjectForm::IDC_NEW)->click();
        ExpectPage(HelpTopic::ProjectElement);

        CTablePrintMarginsDlg margins;
        margins.GetDlgItem<QPushButton>(IDHELP)->click();
        ExpectPage(HelpTopic::TablePrintMargins);
        QCOMPARE(m_ui->HelpTopics(), (std::vector<int>{1001, 5300}));
    }

    // F1 and Shift+F1 typed where the keyboard is in a dialog: its page, in
    // a dialog run from the project window and in one of its own.
    void keysInDialogs() {
        std::vector<int> seen;
        m_ui->QueueModal([&](QDialog* d) {
            d->show();
            d->activateWindow();
            if (WaitForKeyboard(d) && d->focusWidget()) {
                QTest::keyClick(d->focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
                if (m_ui->shown) seen.push_back(m_ui->HelpTopics().back());
                m_ui->shown = false;
            }
            d->hide();
            return IDCANCEL;
        });
        projectForm()->Button(CProjectForm::IDC_NEW)->click();
        QCOMPARE(seen, (std::vector<int>{HelpTopic::ProjectElement}));

        CTablePrintMarginsDlg margins;
        margins.show();
        margins.activateWindow();
        QVERIFY(WaitForKeyboard(&margins));
        QVERIFY(margins.focusWidget());
        for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers()}) {
            QTest::keyClick(margins.focusWidget(), Qt::Key_F1, m);
            ExpectPage(HelpTopic::TablePrintMargins);
        }
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestHelpKeys t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_helpkeys.moc"
