// Activation and keyboard focus around dialogs and result windows: a command
// reaches the element window the user worked in, page requests turn the page
// as soon as their dialog ends, the Window menu lists the open windows, and
// the keyboard works in the owner at once after a dialog is dismissed.

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/Sample.h"
#include "core/fast/ScratchArrays.h"
#include "datatools/DataFile.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

namespace {

std::unique_ptr<uCSample> Example(const char* name) {
    int n = 0;
    const std::string path = std::string(KV_SOURCE_DIR "/examples/") + name;
    if (ReadDataFile(path, GetScratchArrayA(), &n) != DataFileResult::Ok) return nullptr;
    auto s = std::make_unique<uCSample>(GetScratchArrayA(), n);
    s->m_strName = name;
    return s;
}

// The items of a menu that name windows: "&1 Title" ... after a separator.
std::vector<QAction*> WindowItems(const QMenu* menu) {
    std::vector<QAction*> out;
    const QRegularExpression numbered(QStringLiteral("^&?[0-9]+ "));
    for (QAction* a : menu->actions())
        if (numbered.match(a->text()).hasMatch()) out.push_back(a);
    return out;
}

// Shows a dialog as its modal run would and waits until it is the active window.
bool ShowActive(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

class TestWindowFocus : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CMainFrame* frame() { return app()->MainFrame(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    // A data-analysis element with an example data set, opened with Analyze.
    CDataFullForm* Open(const char* name, const char* file) {
        auto* e =
            static_cast<CDataFullElement*>(projectForm()->CreateElement(ElementType::DataAnalysis, name, ""));
        e->m_pSample = Example(file);
        projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* d = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        if (!d || d->Views().empty()) return nullptr;
        return qobject_cast<CDataFullForm*>(d->Views().front());
    }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        RegisterDataToolDialogs(ActivityDialogs());
        QVERIFY(app()->InitInstance());
        app()->m_bAdvancedMode = 0;
        // The splash goes as a user's first key press makes it go.
        m_ui->Advance(3000);
        app()->OnIdle(0);
        QVERIFY(!app()->Splash());
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
    }
    void cleanup() {
        app()->ExitInstance();
        m_ui.reset();
    }

    // Two elements; a data summary with its table in the second, ended by the
    // table's Done: the second stays the active element, and the next
    // command's dialog works on its data.
    void doneReturnsToTheOwnerElement() {
        CDataFullForm* a = Open("precip", "precip.kvd");
        CDataFullForm* b = Open("discoveries", "discoveries.kvd");
        QVERIFY(a && b);
        QCOMPARE(frame()->MDIGetActive(), b->GetParentFrame());
        QVERIFY(QApplication::focusWidget() && b->isAncestorOf(QApplication::focusWidget()));

        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CDataSummaryStdDlg*>(d);
            [&] {
                QVERIFY(dlg && dlg->m_pTable);
                QVERIFY(ShowActive(dlg));
                QVERIFY(ShowActive(dlg->m_pTable));
            }();
            if (dlg && dlg->m_pTable) dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            return dlg ? dlg->result() : 0;
        });
        QVERIFY(frame()->SendCommand(DataCmd::DataSummary));
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(frame()));
        QCOMPARE(frame()->MDIGetActive(), b->GetParentFrame());
        QVERIFY(frame()->windowTitle().endsWith(QStringLiteral("discoveries")));

        CDataFullElement* seen = nullptr;
        m_ui->QueueModal([&](QDialog* d) {
            if (auto* dlg = dynamic_cast<CDataSummaryStdDlg*>(d)) seen = dlg->m_pElement;
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::DataSummary));
        QCOMPARE(seen, b->Doc()->m_pElement);
    }

    // A result window that does not end its owner gives the activation back
    // to the owner dialog, not to whichever window comes next.
    void resultWindowDoneActivatesItsOwner() {
        CDataFullForm* b = Open("discoveries", "discoveries.kvd");
        QVERIFY(b);
        bool ownerActive = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CDataSummaryStdDlg*>(d);
            if (!dlg || !dlg->m_pTable || !ShowActive(dlg)) return 0;
            dlg->SendDlgCommand(kv::IDC_APPLY);
            QPointer<CResultWindow> first = dlg->ResultWindows().front();
            if (!ShowActive(first)) return 0;
            // The first table of two: Done hides it, the dialog stays.
            first->DestroyWindow();
            ownerActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == dlg; }, 1000);
            return int(IDCANCEL);
        });
        QVERIFY(frame()->SendCommand(DataCmd::DataSummary));
        QVERIFY(ownerActive);
    }

    // The menu road of Automated Fitting: the form turns to its page as the
    // dialog ends, and the next click on a tab turns to that tab (it is not
    // spent on the page request).
    void pageRequestTurnsWhenTheDialogEnds() {
        CDataFullForm* a = Open("precip", "precip.kvd");
        QVERIFY(a);
        int runs = 0;
        ActivityDialogs().Register(Activity::AUTO_FIT, [&](const ActivityContext&) {
            ++runs;
            return ActivityOutcome{IDCANCEL, 0};
        });
        QCOMPARE(a->m_nPage, 0);
        QVERIFY(frame()->SendCommand(DataCmd::AutomatedFitting));
        QCOMPARE(runs, 1);
        QCOMPARE(a->m_nPage, 1);
        QCOMPARE(a->Tabs()->currentIndex(), 1);
        QCOMPARE(a->m_nRequestedPage, -1);
        // The user's next click is a click on the Data tab.
        a->Tabs()->setFocus();
        QTest::mouseClick(a->Tabs(), Qt::LeftButton, {}, a->Tabs()->tabRect(0).center());
        QCOMPARE(a->m_nPage, 0);
        ActivityDialogs().Unregister(Activity::AUTO_FIT);
        RegisterDataToolDialogs(ActivityDialogs());
    }

    // The Window menu lists the project window and both element windows in
    // the order they opened, the current one checked; choosing one brings it
    // forward.
    void windowMenuListsTheOpenWindows() {
        CDataFullForm* a = Open("precip", "precip.kvd");
        CDataFullForm* b = Open("discoveries", "discoveries.kvd");
        QVERIFY(a && b);
        QMenu* menu = frame()->ActiveMenuSet()->FindPopup(QStringLiteral("Window"));
        QVERIFY(menu);
        emit menu->aboutToShow();
        auto items = WindowItems(menu);
        QCOMPARE(int(items.size()), 3);
        QVERIFY(items[0]->text().startsWith(QStringLiteral("&1 ")));
        QCOMPARE(items[1]->text(), QStringLiteral("&2 Data Analysis - precip"));
        QCOMPARE(items[2]->text(), QStringLiteral("&3 Data Analysis - discoveries"));
        QVERIFY(!items[0]->isChecked() && !items[1]->isChecked() && items[2]->isChecked());
        items[1]->trigger();
        QCOMPARE(frame()->MDIGetActive(), a->GetParentFrame());
        // Opened again, the list is made afresh: still three, the new current checked.
        menu = frame()->ActiveMenuSet()->FindPopup(QStringLiteral("Window"));
        emit menu->aboutToShow();
        items = WindowItems(menu);
        QCOMPARE(int(items.size()), 3);
        QVERIFY(items[1]->isChecked() && !items[2]->isChecked());
        // A closed window leaves the list.
        b->GetParentFrame()->close();
        emit menu->aboutToShow();
        QCOMPARE(int(WindowItems(menu).size()), 2);
    }

    // A dialog dismissed with Escape: the element window has the keyboard at
    // once, so Alt+D opens its Data menu without a click first.
    void escapeLeavesTheKeyboardWithTheOwner() {
        CDataFullForm* b = Open("discoveries", "discoveries.kvd");
        QVERIFY(b);
        m_ui->QueueModal([&](QDialog* d) {
            if (!ShowActive(d)) return 0;
            QTest::keyClick(d, Qt::Key_Escape);
            return d->result();
        });
        QVERIFY(frame()->SendCommand(DataCmd::DataSummary));
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == frame(); }, 1000));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && b->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_D, Qt::AltModifier);
        QMenu* data = frame()->ActiveMenuSet()->FindPopup(QStringLiteral("Data"));
        QVERIFY(data);
        QVERIFY(QTest::qWaitFor([&] { return data->isVisible(); }, 1000));
        data->hide();
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestWindowFocus t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_windowfocus.moc"
