// Activation and keyboard focus around dialogs and result windows: a command
// reaches the element window the user worked in, page requests turn the page
// as soon as their dialog ends, the Window menu lists the open windows, the
// keyboard works in the owner at once after a dialog is dismissed, a
// calculator takes the first thing typed into its entry, and a click opens a
// drop-down list.  Run offscreen, and under Xvfb bare and under a window
// manager, where the clicks go through the X server as a mouse's do.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstring>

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
#include "applications/ui/CalculatorDlgs.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/fast/ScratchArrays.h"
#include "datatools/DataFile.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "datatools/ui/EnterDataDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/HelpTopic.h"
#include "platform/ui/DialogKit.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/KeyboardReturn.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/ScriptedUiServices.h"
#include "simrep/ui/SoftwareCombo.h"
#include "tests/app/ui/ExampleElementKit.h"
#include "tests/support/HangGuard.h"

#ifdef KV_TEST_XTEST
#include <xcb/xcb.h>
#include <xcb/xtest.h>
#endif

using namespace kv;

namespace {

// Restarts the run's watchdog for the test function named (see main).
void StartWatchdog(const char* function);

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

[[maybe_unused]] bool OnX() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// Clicks the left button at the global point p as a mouse does: on X through
// the X server (the window manager sees the click and the pointer's move),
// elsewhere as an event handed to the widget there.
// holdMs: the time between press and release (a quick click's is short
// enough for both to reach the program before the window system's word
// that the press activated the window).
void RealClick(QWidget* w, QPoint local, int holdMs = 90) {
#ifdef KV_TEST_XTEST
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (OnX() && x11 && x11->connection()) {
        xcb_connection_t* c = x11->connection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const QPoint p = w->mapToGlobal(local);
        xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, qint16(p.x()), qint16(p.y()), 0);
        xcb_flush(c);
        QTest::qWait(60);
        xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
        // A hand's time between press and release.
        if (holdMs > 0) QTest::qWait(holdMs);
        xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
        return;
    }
#endif
    QTest::mouseClick(w, Qt::LeftButton, {}, local);
}

// The window the X server gives the keys to (0 where the display is not X).
[[maybe_unused]] WId XFocusWindow() {
#ifdef KV_TEST_XTEST
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!OnX() || !x11 || !x11->connection()) return 0;
    xcb_get_input_focus_reply_t* r =
        xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr);
    const WId w = r ? r->focus : 0;
    free(r);
    return w;
#else
    return 0;
#endif
}

// w's window has the keyboard: the program's focus window and, on X, the
// window the server sends the keys to.
bool HasKeyboard(QWidget* w) {
    const QWindow* handle = w ? w->window()->windowHandle() : nullptr;
    if (!handle || QGuiApplication::focusWindow() != handle) return false;
#ifdef KV_TEST_XTEST
    if (OnX()) return XFocusWindow() == w->window()->winId();
#endif
    return true;
}

// Types text to the window that has the keyboard, as the keyboard does.
void TypeToFocus(const QString& text) {
    for (QChar c : text)
        if (QWindow* w = QGuiApplication::focusWindow()) QTest::keyClick(w, c.toLatin1());
}

// A dialog with one entry field, placed where no window manager asks the
// user to place it.
class FieldDlg : public CDialog {
public:
    explicit FieldDlg(QWidget* parent) : CDialog(parent, 0) {
        setWindowTitle(QStringLiteral("Field"));
        auto* field = new QLineEdit(this);
        field->setMinimumWidth(200);
        move(200, 150);
    }
};

#ifdef KV_TEST_XTEST
// A plain window of another program: a second connection to the X server,
// its window placed by its own hints (no window manager asks the user to
// place it) and shown.
class OtherProgramWindow {
public:
    OtherProgramWindow() : m_c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_c)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_w = xcb_generate_id(m_c);
        const uint32_t background[] = {screen->white_pixel};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_w, screen->root, 1100, 500, 300, 200, 1,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, background);
        // WM_NORMAL_HINTS: the position and size the user gave (USPosition,
        // USSize); WM_HINTS: it takes the keyboard (InputHint, input).
        const uint32_t size[18] = {1u | 2u, 1100, 500, 300, 200};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                            32, 18, size);
        const uint32_t hints[9] = {1u, 1u};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                            hints);
        xcb_map_window(m_c, m_w);
        xcb_flush(m_c);
    }
    ~OtherProgramWindow() { xcb_disconnect(m_c); }
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    bool Shown() const {
        if (xcb_connection_has_error(m_c)) return false;
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, m_w), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        return viewable;
    }
    // As the user's click on it gives it the keyboard.
    void TakeKeyboard() { GiveKeyboardTo(m_w); }
    // As the user's click on a window of ours gives that window the
    // keyboard (a window manager may have given it to this window as it
    // came).
    void GiveKeyboardTo(xcb_window_t w) {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }
    bool HasKeyboard() const {
        xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr);
        const bool here = r && r->focus == m_w;
        free(r);
        return here;
    }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_w = 0;
};
#endif

// A dialog with the package choice of the representation dialogs, nothing
// chosen yet.
class PackageDlg : public CDialog {
public:
    PackageDlg() : CDialog(nullptr, 0) {
        setWindowTitle(QStringLiteral("Simulation-Representation Options"));
        CDialogBuilder b(this);
        AddSoftwareChoice(b);
        b.Buttons({IDCANCEL, IDOK});
    }
    QComboBox* List() const { return GetDlgItem<QComboBox>(SoftwareCtl::List); }
    bool OnInitDialog() override {
        FillSoftwareNames(List());
        List()->setCurrentIndex(-1);
        return CDialog::OnInitDialog();
    }
};

// The scripted answers (file names, messages) with the modal runs the
// program's own: each dialog runs its own modal loop, shown on the screen.
class RealModalRuns : public ScriptedUiServices {
public:
    int RunModal(QDialog* dlg) override { return ModalResult(dlg->exec()); }
};

} // namespace

class TestWindowFocus : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CMainFrame* frame() { return app()->MainFrame(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    // A data-analysis element with an example data set, opened with Analyze.
    CDataFullForm* Open(const char* name, const char* file) {
        return testkit::OpenExampleElement(projectForm(), name, file);
    }
    // The form of the window open on element i.
    static CDataFullForm* FormOf(int i) {
        CProjectElement* e = ProjectDoc()->Element(i);
        auto* d = e ? dynamic_cast<CDataFullDoc*>(e->m_pDocument) : nullptr;
        return d && !d->Views().empty() ? qobject_cast<CDataFullForm*>(d->Views().front()) : nullptr;
    }

private slots:
    void init() {
        StartWatchdog(QTest::currentTestFunction());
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
            // A table comes on the screen once the Apply that opened it is over.
            if (!QTest::qWaitFor([&] { return first && !first->testAttribute(Qt::WA_DontShowOnScreen); },
                                 1000))
                return 0;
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

    // The probability calculator opens with its entry open and selected:
    // the first digits typed replace the preset value, and Enter calculates
    // for them.  Normal(100, 25) at 150: p = 0.9772498680518208
    // (scipy.stats.norm.cdf(150, 100, 25)).
    void calculatorTakesTheFirstTyping() {
        SetUiServices(nullptr);
        auto normal = CreateModel(FamilyCode::Normal);
        const int st[4] = {kStatusKnown, kStatusKnown};
        const double v[4] = {100.0, 25.0};
        normal->SetParameters(st, v);
        CProbabilityForXDlg dlg;
        dlg.m_pModel = normal.get();
        dlg.m_lowerBound = -1e99;
        dlg.m_upperBound = 1e99;
        dlg.move(200, 150);
        QPointer<QDialog> guard(&dlg);
        bool typed = false;
        QString stray;
        QTimer poll;
        int tries = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ++tries;
            if (!guard || !guard->isVisible()) return;
            // As soon as the window has the keyboard (and a little after,
            // as a user starts typing).
            const bool active = QGuiApplication::focusWindow() == dlg.windowHandle();
            if (!typed && active && tries >= 10) {
                typed = true;
                TypeToFocus(QStringLiteral("150"));
                if (QWindow* w = QGuiApplication::focusWindow()) QTest::keyClick(w, Qt::Key_Return);
            } else if (typed || tries > 250) {
                poll.stop();
                // A window the typing brought up over the calculator (a
                // message) is named and closed: it would hold the run.
                if (QWidget* m = QApplication::activeModalWidget(); m && m != guard) {
                    stray = m->windowTitle();
                    m->close();
                }
                guard->reject();
            }
        });
        poll.start(20);
        dlg.DoModal();
        SetUiServices(m_ui.get());
        QVERIFY2(stray.isNull(), qPrintable(stray));
        QVERIFY(typed);
        QCOMPARE(dlg.Grid()->CellText(5, 4), QStringLiteral("150"));
        const QString shown =
            (dlg.Grid()->CellText(8, 4) + dlg.Grid()->CellText(8, 5) + dlg.Grid()->CellText(8, 6)).trimmed();
        bool number = false;
        const double p = shown.toDouble(&number);
        QVERIFY2(number && std::fabs(p - 0.9772498680518208) < 1e-5, qPrintable(shown));
    }

    // A dialog shown right after a modal run ended, while the run's owner
    // is being given the keyboard back, takes the keyboard and keeps it,
    // time after time.
    void dialogShownAfterAModalRunKeepsTheKeyboard() {
        for (int run = 0; run < 20; ++run) {
            // The run ends once its dialog has the keyboard (a window
            // manager has taken it in).
            m_ui->QueueModal([](QDialog* d) {
                d->show();
                const bool had = QTest::qWaitFor(
                    [d] { return QGuiApplication::focusWindow() == d->windowHandle(); }, 5000);
                d->hide();
                return had ? int(IDCANCEL) : 0;
            });
            FieldDlg modal(frame());
            QCOMPARE(modal.DoModal(), int(IDCANCEL));
            FieldDlg next(frame());
            next.show();
            QVERIFY2(QTest::qWaitFor(
                         [&] { return !KeyboardAskedFor() && QApplication::activeWindow() == &next; }, 5000),
                     qPrintable(QStringLiteral("run %1").arg(run)));
        }
    }

    // The user goes to another program's window while a dialog just shown
    // asks for the keyboard: the asking stops, the keyboard stays with the
    // other program, and a window of ours given the keyboard back later does
    // not take it either.
    void anotherProgramKeepsTheKeyboard() {
#ifdef KV_TEST_XTEST
        if (!OnX()) QSKIP("another program's window needs an X server");
        OtherProgramWindow other;
        QVERIFY(QTest::qWaitFor([&] { return other.Shown(); }, 5000));
        other.GiveKeyboardTo(xcb_window_t(frame()->winId()));
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        FieldDlg dlg(frame());
        dlg.show();
        QVERIFY(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dlg.windowHandle(); }, 5000));
        QCOMPARE(KeyboardAskedFor(), &dlg);
        other.TakeKeyboard();
        bool takenBack = false;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         takenBack = takenBack || !other.HasKeyboard();
                         return !KeyboardAskedFor();
                     },
                     5000),
                 "the asking does not end");
        QVERIFY(!takenBack);
        ReturnKeyboard(frame());
        QVERIFY(!KeyboardAskedFor());
        QVERIFY(other.HasKeyboard());
#else
        QSKIP("built without the X server's client library");
#endif
    }

    // The X server gives a dialog the keyboard while the program has not
    // heard so (the word lost, or come while a modal window stood in front
    // and passed on to it): given the keyboard back, the dialog has it in
    // the program's view too, so that the keys reach its controls.
    void keyboardTheServerGivesReachesTheProgram() {
#ifdef KV_TEST_XTEST
        if (!OnX()) QSKIP("the X server's focus needs an X server");
        FieldDlg dlg(frame());
        dlg.show();
        QVERIFY(QTest::qWaitFor([&] { return !KeyboardAskedFor() && HasKeyboard(&dlg); }, 5000));
        // The program hears that the dialog lost the keyboard, which the
        // server leaves where it is.
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_focus_out_event_t out{};
        out.response_type = XCB_FOCUS_OUT;
        out.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        out.event = xcb_window_t(dlg.winId());
        out.mode = XCB_NOTIFY_MODE_NORMAL;
        char event[32] = {};
        std::memcpy(event, &out, sizeof out);
        xcb_send_event(x11->connection(), 0, out.event, XCB_EVENT_MASK_FOCUS_CHANGE, event);
        xcb_flush(x11->connection());
        QVERIFY(QTest::qWaitFor([] { return !QGuiApplication::focusWindow(); }, 5000));
        QCOMPARE(XFocusWindow(), dlg.winId());
        ReturnKeyboard(&dlg);
        QVERIFY(QTest::qWaitFor([&] { return !KeyboardAskedFor() && HasKeyboard(&dlg); }, 5000));
        QVERIFY(QApplication::focusWidget() && dlg.isAncestorOf(QApplication::focusWidget()));
#else
        QSKIP("built without the X server's client library");
#endif
    }

    // The user works in help, then clicks the project window's New or Edit
    // and ends its dialog with Enter (OK) or Escape: the keyboard comes back
    // to the project window, the window the user acted in, and stays there;
    // help does not take it back.  (Without help open, the same.)  The
    // clicks go through the X server as a mouse's do.
    void projectWindowKeepsTheKeyboardFromHelp_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("clickOverHelp");
        QTest::newRow("New, OK") << int(CProjectForm::IDC_NEW) << true << true << false;
        QTest::newRow("New, Escape") << int(CProjectForm::IDC_NEW) << false << true << false;
        QTest::newRow("Edit, OK") << int(CProjectForm::IDC_EDIT) << true << true << false;
        QTest::newRow("Edit, Escape") << int(CProjectForm::IDC_EDIT) << false << true << false;
        QTest::newRow("Edit, OK, no help") << int(CProjectForm::IDC_EDIT) << true << false << false;
        // OK clicked where help lies under the dialog: as the dialog goes, the
        // pointer rests on help, which a window manager whose focus follows
        // the pointer hands the keyboard to.
        QTest::newRow("New, OK clicked over help") << int(CProjectForm::IDC_NEW) << true << true << true;
    }
    void projectWindowKeepsTheKeyboardFromHelp() {
        QFETCH(int, button);
        QFETCH(bool, ok);
        QFETCH(bool, help);
        QFETCH(bool, clickOverHelp);
        QVERIFY(projectForm()->CreateElement(ElementType::DataAnalysis, "Rain", ""));
        // The desktop's own help window and modal runs.
        SetUiServices(nullptr);
        struct Restore {
            ScriptedUiServices* ui;
            ~Restore() {
                delete CHelpViewer::Instance(false);
                SetUiServices(ui);
            }
        } restore{m_ui.get()};
        QVERIFY(QTest::qWaitFor([&] { return !KeyboardAskedFor() && HasKeyboard(frame()); }, 5000));
        if (help) {
            ShowHelpTopic(HelpTopic::Contents);
            CHelpViewer* viewer = CHelpViewer::Instance(false);
            QVERIFY(viewer);
            QVERIFY(QTest::qWaitFor([&] { return HasKeyboard(viewer); }, 5000));
        }
        QPushButton* b = projectForm()->Button(button);
        QVERIFY(b && b->isEnabled());
        const QPoint at = b->rect().center();
        QCOMPARE(QApplication::widgetAt(b->mapToGlobal(at)), static_cast<QWidget*>(b));

        // Once the dialog has the keyboard, Enter (OK) or Escape is typed, or
        // OK clicked.  A dialog that does not come to have the keyboard, or
        // does not end on what was done, is closed, so that the run goes on.
        bool ended = false, closed = false;
        QTimer poll;
        int tries = 0, actedAt = -1;
        const auto close = [&](QWidget* modal) {
            poll.stop();
            closed = true;
            modal->close();
        };
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ++tries;
            QWidget* modal = QApplication::activeModalWidget();
            if (actedAt >= 0) {
                if (!modal)
                    poll.stop();
                else if (tries - actedAt > 500)
                    close(modal);
                return;
            }
            if (!modal || !HasKeyboard(modal)) {
                if (tries > 500 && modal) close(modal);
                return;
            }
            actedAt = tries;
            ended = true;
            if (!clickOverHelp) {
                if (QWindow* w = QGuiApplication::focusWindow())
                    QTest::keyClick(w, ok ? Qt::Key_Return : Qt::Key_Escape);
                return;
            }
            auto* okButton = modal->findChild<QPushButton*>(QString::number(IDOK));
            CHelpViewer* viewer = CHelpViewer::Instance(false);
            if (!okButton || !viewer) {
                close(modal);
                return;
            }
            const QPoint okAt = okButton->mapToGlobal(okButton->rect().center());
            viewer->move(okAt - QPoint(60, 60));
            // Help lies under OK, behind the dialog: the click reaches OK.
            if (QTest::qWaitFor([&] { return viewer->frameGeometry().contains(okAt); }, 5000) &&
                QApplication::widgetAt(okAt) == okButton)
                RealClick(okButton, okButton->rect().center());
            else
                close(modal);
        });
        poll.start(20);
        // A quick click.
        RealClick(b, at, 0);
        QVERIFY2(QTest::qWaitFor([&] { return ended && !QApplication::activeModalWidget(); }, 15000),
                 "the dialog did not come or did not end");
        QVERIFY2(!closed, "the dialog did not have the keyboard or did not end on Enter, Escape or OK");
        QCOMPARE(ProjectDoc()->m_nElementCount, ok && button == CProjectForm::IDC_NEW ? 2 : 1);
        QVERIFY2(QTest::qWaitFor([&] { return !KeyboardAskedFor() && HasKeyboard(frame()); }, 5000),
                 qPrintable(QStringLiteral("the keyboard is with %1")
                                .arg(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title()
                                                                    : QStringLiteral("no window"))));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && projectForm()->isAncestorOf(focus));
    }

    // Five element windows, cascaded; in the fourth and fifth (no data yet):
    // Enter Data, Read Data from File, then Done on the data-summary table
    // (which ends the Enter-Data dialog with it) or Done on the Enter-Data
    // dialog, the button clicked lying over the second element's window.
    // The element the user worked in stays the active one, its name in the
    // main window's title and the keyboard in it, whatever lies under the
    // pointer as the windows go.  The clicks go through the X server as a
    // mouse's do.
    void actedInElementStaysInFrontRoadNine_data() {
        QTest::addColumn<bool>("tableDone");
        QTest::addColumn<bool>("help");
        QTest::newRow("table's Done") << true << false;
        QTest::newRow("dialog's Done") << false << false;
        // Help asked for in the element's window, clicked into where it
        // lies over B's window, closed with Escape.
        QTest::newRow("help's Escape") << false << true;
    }
    void actedInElementStaysInFrontRoadNine() {
        QFETCH(bool, tableDone);
        QFETCH(bool, help);
        if (help && !OnX()) QSKIP("the pointer resting on another element's window needs an X server");
        for (const char* name : {"A", "B", "C"})
            QVERIFY(Open(name, "precip.kvd"));
        CDataFullForm* b = FormOf(1);
        QVERIFY(b);
        std::vector<CDataFullForm*> worked;
        for (const char* name : {"D1", "D2"}) {
            QVERIFY(projectForm()->CreateElement(ElementType::DataAnalysis, name, ""));
            projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
            projectForm()->AnalyzeElement();
            worked.push_back(FormOf(ProjectDoc()->m_nElementCount - 1));
            QVERIFY(worked.back());
        }
        QMdiArea* area = frame()->MdiArea();
        RealModalRuns ui;
        SetUiServices(&ui);
        struct Restore {
            ScriptedUiServices* ui;
            ~Restore() { SetUiServices(ui); }
        } restore{m_ui.get()};
        for (CDataFullForm* f : worked) {
            const QString name = QString::fromStdString(f->Doc()->m_pElement->m_strName);
            area->setActiveSubWindow(f->GetParentFrame());
            QVERIFY(QTest::qWaitFor([&] { return !KeyboardAskedFor() && HasKeyboard(frame()); }, 5000));
            ui.QueueOpenFileName(QStringLiteral(KV_SOURCE_DIR "/examples/rivers.kvd"));
            auto* enter = qobject_cast<QPushButton*>(f->Control(DataCtl::EnterData));
            QVERIFY(enter && enter->isVisible() && enter->isEnabled());
            QVERIFY(QTest::qWaitFor(
                [&] { return QApplication::widgetAt(enter->mapToGlobal(enter->rect().center())) == enter; },
                5000));

            // B's window under the point at (global), the window worked in
            // clear of it; true once it is so.
            const auto bUnder = [&](QPoint at) {
                const QPoint inArea = area->viewport()->mapFromGlobal(at);
                QMdiSubWindow* bw = b->GetParentFrame();
                QMdiSubWindow* fw = f->GetParentFrame();
                if (bw->geometry().contains(inArea) && !fw->geometry().contains(inArea)) return true;
                bw->move(inArea - QPoint(bw->width() / 2, 20));
                // F's window at the far edge, made narrower where it would
                // still reach the point (its form scrolls): a table of
                // results as narrow as its content puts its Done button
                // nearer the middle.
                const int width = area->viewport()->width();
                const bool toLeft = inArea.x() > width / 2;
                const int room = (toLeft ? inArea.x() : width - inArea.x()) - 8;
                if (fw->width() > room && room > 0) fw->resize(room, fw->height());
                fw->move(toLeft ? 0 : width - fw->width(), 0);
                return false;
            };
            if (help) {
                // As the desktop's help service opens it.
                ReturnKeyboardWhenHidden(CHelpViewer::Instance());
                QVERIFY(CHelpViewer::Instance()->ShowTopic(HelpTopic::Contents));
                CHelpViewer* viewer = CHelpViewer::Instance(false);
                QVERIFY(QTest::qWaitFor([&] { return !KeyboardAskedFor() && HasKeyboard(viewer); }, 5000));
                QWidget* page = viewer->centralWidget();
                // Its page's middle over the window area, near its right
                // edge, where B's window goes: the window worked in, at the
                // left edge, leaves that free, made narrower where it would
                // not (its form scrolls) on a small screen.
                QWidget* viewport = area->viewport();
                const int strip = std::min(120, viewport->width() / 4);
                QMdiSubWindow* fw = f->GetParentFrame();
                if (fw->width() > viewport->width() - strip)
                    fw->resize(viewport->width() - strip, fw->height());
                const QPoint at =
                    viewport->mapToGlobal(QPoint(viewport->width() - strip / 2, viewport->height() / 2));
                viewer->move(viewer->pos() + at - page->mapToGlobal(page->rect().center()));
                QVERIFY(
                    QTest::qWaitFor([&] { return page->mapToGlobal(page->rect().center()) == at; }, 5000));
                QVERIFY(QTest::qWaitFor([&] { return bUnder(at); }, 5000));
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        return QApplication::widgetAt(at) && page->isAncestorOf(QApplication::widgetAt(at));
                    },
                    5000));
                RealClick(page, page->mapFromGlobal(at));
                QVERIFY(QTest::qWaitFor([&] { return HasKeyboard(viewer); }, 5000));
                QTest::keyClick(viewer, Qt::Key_Escape);
                QVERIFY(QTest::qWaitFor([&] { return !viewer->isVisible(); }, 5000));
                QVERIFY(QTest::qWaitFor([&] { return !KeyboardAskedFor() && HasKeyboard(frame()); }, 5000));
                QVERIFY2(frame()->windowTitle().endsWith(name), qPrintable(frame()->windowTitle()));
                QCOMPARE(frame()->MDIGetActive(), f->GetParentFrame());
                continue;
            }
            // Each step once the one before it shows: Apply once the dialog
            // has the keyboard, Done once the table is on the screen with B
            // under the button.  A step that does not come closes the dialog.
            enum Step { Apply, Done, Over } step = Apply;
            QString failed;
            QTimer poll;
            int tries = 0;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                ++tries;
                auto* dlg = qobject_cast<CEnterDataDlg*>(QApplication::activeModalWidget());
                if (tries > 750) {
                    QWidget* m = QApplication::activeModalWidget();
                    failed = QStringLiteral("stuck at step %1 (modal %2, keyboard with %3)")
                                 .arg(int(step))
                                 .arg(m ? m->windowTitle() : QStringLiteral("none"))
                                 .arg(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title()
                                                                     : QStringLiteral("no window"));
                    poll.stop();
                    if (m) m->close();
                    return;
                }
                if (!dlg) {
                    if (step == Over) poll.stop();
                    return;
                }
                if (step == Apply && HasKeyboard(dlg) && !KeyboardAskedFor()) {
                    step = Done;
                    auto* apply = dlg->GetDlgItem<QPushButton>(kv::IDC_APPLY);
                    RealClick(apply, apply->rect().center());
                } else if (step == Done && dlg->m_pTable && dlg->m_pTable->isVisible() &&
                           !dlg->m_pTable->testAttribute(Qt::WA_DontShowOnScreen) &&
                           dlg->m_pTable->windowHandle() && dlg->m_pTable->windowHandle()->isExposed() &&
                           !KeyboardAskedFor()) {
                    auto* done = tableDone ? dlg->m_pTable->GetDlgItem<QPushButton>(IDC_RESULT_DONE)
                                           : dlg->GetDlgItem<QPushButton>(kv::IDC_DONE);
                    const QPoint at = done->mapToGlobal(done->rect().center());
                    if (!bUnder(at) || QApplication::widgetAt(at) != done) return;
                    step = Over;
                    RealClick(done, done->rect().center());
                }
            });
            poll.start(20);
            RealClick(enter, enter->rect().center());
            QVERIFY2(
                QTest::qWaitFor([&] { return step == Over && !QApplication::activeModalWidget(); }, 20000),
                qPrintable(failed.isEmpty() ? QStringLiteral("the dialog did not end") : failed));
            poll.stop();
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            QVERIFY(f->Doc()->m_pElement->m_pSample);
            // Once the keyboard is back and has stayed a while.
            QVERIFY(QTest::qWaitFor([&] { return !KeyboardAskedFor() && HasKeyboard(frame()); }, 5000));
            QVERIFY2(frame()->windowTitle().endsWith(name), qPrintable(frame()->windowTitle()));
            QCOMPARE(frame()->MDIGetActive(), f->GetParentFrame());
            QCOMPARE(area->activeSubWindow(), static_cast<QMdiSubWindow*>(f->GetParentFrame()));
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus && f->isAncestorOf(focus));
        }
    }

    // A click on an empty drop-down list opens its list (under a window
    // manager too, where the click comes through the X server).
    void clickOpensAnEmptyDropDown() {
        SetUiServices(nullptr);
        PackageDlg dlg;
        dlg.move(200, 150);
        QPointer<QDialog> guard(&dlg);
        bool opened = false, clicked = false;
        QTimer poll;
        int tries = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ++tries;
            if (!guard || !guard->isVisible()) return;
            QComboBox* list = dlg.List();
            if (!clicked && QGuiApplication::focusWindow() == dlg.windowHandle() && tries >= 10) {
                clicked = true;
                QCOMPARE(list->currentIndex(), -1);
                RealClick(list, list->rect().center());
                return;
            }
            if (clicked && list->view()->isVisible()) opened = true;
            if (opened || tries > 400) {
                poll.stop();
                list->hidePopup();
                guard->reject();
            }
        });
        poll.start(20);
        dlg.DoModal();
        SetUiServices(m_ui.get());
        QVERIFY(clicked);
        QVERIFY(opened);
    }
};

namespace {

// Code that never returns (a window that never takes the keyboard, a modal
// run that never ends) fails the run with the test function's name rather
// than holding it: the guard runs on a thread of its own.
HangGuard* g_watchdog = nullptr;

void StartWatchdog(const char* function) {
    if (g_watchdog) g_watchdog->Restart(function ? function : "");
}

} // namespace

int main(int argc, char** argv) {
    HangGuard watchdog(60, "initTestCase");
    g_watchdog = &watchdog;
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestWindowFocus t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_windowfocus.moc"
