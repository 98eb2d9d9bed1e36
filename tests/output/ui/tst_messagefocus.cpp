// After a refused value's message the keyboard is back in the field the
// message refers to, in a real window system too: the dialog is the window
// the X server gives the keys to, the field has the keyboard with its text
// selected, and what the user types next replaces it.  The same after a
// message of the dialog's own and after a help window closed with Escape,
// under a window manager too.  Run by the desktop's
// own message box and modal run (no scripted service), offscreen and under
// Xvfb with a window manager, where the activation is the window system's.

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "platform/ui/DialogKit.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/UiServices.h"

#ifdef KV_TEST_XCB
#include <xcb/xcb.h>
#endif

using namespace kv;

namespace {

const QString k49010 = QStringLiteral("The entered value is not within the range of acceptable values.");

// The window the X server sends the keys to, 0 when the display is not X
// (offscreen) or its focus is nowhere.
WId XFocusWindow() {
#ifdef KV_TEST_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return 0;
    xcb_connection_t* c = x11->connection();
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r) return 0;
    const WId w = r->focus;
    free(r);
    return w;
#else
    return 0;
#endif
}

bool OnX() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// Polls every 20 ms until ready() holds, then runs then(); gives up (and
// runs then() all the same) after 5 s, so that a step never waits forever.
void When(std::function<bool()> ready, std::function<void()> then, int triesLeft = 250) {
    QTimer::singleShot(20, [=] {
        if (ready() || triesLeft <= 0)
            then();
        else
            When(ready, then, triesLeft - 1);
    });
}

// Types text as the keyboard does: to the window that has the focus.
void TypeToFocus(const QString& text) {
    for (QChar c : text)
        if (QWindow* w = QGuiApplication::focusWindow()) QTest::keyClick(w, c.toLatin1());
}
void PressToFocus(Qt::Key key) {
    if (QWindow* w = QGuiApplication::focusWindow()) QTest::keyClick(w, key);
}

bool ActiveWith(QWidget* dlg, QWidget* field) {
    if (!dlg->windowHandle() || QGuiApplication::focusWindow() != dlg->windowHandle()) return false;
    if (QApplication::focusWidget() != field) return false;
    return !OnX() || XFocusWindow() == dlg->winId();
}

// A kit dialog with one bounded number in a line edit.
class LevelDlg : public CDialog {
public:
    enum : int { IDC_LEVEL = 1001 };
    double m_level = 95;
    LevelDlg() : CDialog(nullptr, 0) {
        setWindowTitle(QStringLiteral("Level"));
        CDialogBuilder b(this);
        b.Edit(IDC_LEVEL, QStringLiteral("Level (%)"));
        b.Buttons({IDCANCEL, IDOK});
    }
    QLineEdit* Field() const { return GetDlgItem<QLineEdit>(IDC_LEVEL); }
    void DoDataExchange(CDataExchange& dx) override { dx.Real(IDC_LEVEL, m_level, 0.01, 99.99); }
};

// What one run saw.
struct Seen {
    QString message;
    bool backInField = false;
    QString selected;
    QString typed;
};

// Runs dlg modally on the desktop's services: once field() has the keyboard,
// types bad and Enter; answers the range message with Enter; then waits for
// the keyboard in field() and types good and Enter, which must end the run.
// A step that never comes ends the dialog, so the run cannot hang.
Seen RunRefusedThenRetyped(CDialog& dlg, std::function<QLineEdit*()> field, const QString& bad,
                           const QString& good, bool selectBeforeRetyping = false) {
    Seen seen;
    QPointer<QDialog> guard(&dlg);
    // Its own position: no window manager asks where to put it.
    dlg.move(200, 150);
    When([&] { return field() && ActiveWith(&dlg, field()); },
         [&, guard] {
             if (!guard || !guard->isVisible()) return;
             if (!field() || !ActiveWith(&dlg, field())) {
                 guard->reject();
                 return;
             }
             field()->selectAll();
             // The message box runs inside the Enter below; answer it first.
             When([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                  [&, guard] {
                      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                      if (!box) {
                          if (guard) guard->reject();
                          return;
                      }
                      seen.message = box->text();
                      // Answered from the keyboard once the box has it.
                      When([box] { return QGuiApplication::focusWindow() == box->windowHandle(); },
                           [box] {
                               if (QGuiApplication::focusWindow() == box->windowHandle())
                                   PressToFocus(Qt::Key_Return);
                               else
                                   box->accept();
                           });
                  });
             TypeToFocus(bad);
             PressToFocus(Qt::Key_Return);
             // Back from the message: wait for the keyboard in the field.
             When([&] { return field() && ActiveWith(&dlg, field()); },
                  [&, guard] {
                      if (!guard || !guard->isVisible()) return;
                      seen.backInField = field() && ActiveWith(&dlg, field());
                      if (!seen.backInField) {
                          guard->reject();
                          return;
                      }
                      seen.selected = field()->selectedText();
                      if (selectBeforeRetyping) field()->selectAll();
                      TypeToFocus(good.left(1));
                      seen.typed = field()->text();
                      TypeToFocus(good.mid(1));
                      PressToFocus(Qt::Key_Return);
                      if (guard && guard->isVisible()) guard->reject();
                  });
         });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [guard] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
        if (guard) guard->reject();
    });
    watchdog.start(30000);
    dlg.DoModal();
    return seen;
}

// A kit dialog that answers Enter with a message of its own (as the
// viewer's "A plot with the specified parameters is not possible.") for a
// level above 99, and takes any other level.
class PlotDlg : public LevelDlg {
public:
    void DoDataExchange(CDataExchange& dx) override { dx.Real(IDC_LEVEL, m_level, 0.01, 1000); }
    static QString Message() {
        return QStringLiteral("A plot with the specified parameters is not possible.");
    }
    void OnOK() override {
        if (!UpdateData(true)) return;
        if (m_level > 99) {
            MessageBoxText(this, Message(), MsgIcon::Information);
            return;
        }
        EndDialog(IDOK);
    }
};

} // namespace

class TestMessageFocus : public QObject {
    Q_OBJECT
private slots:
    void init() { SetUiServices(nullptr); }

    // The minimum of a task-time model: strictly below its most likely 300.
    void enterValueDialogTakesTheNextNumber() {
        CEnterValueDlg dlg;
        dlg.m_strLabel = QStringLiteral("Minimum");
        dlg.m_lower = -1.1e99;
        dlg.m_upper = 300;
        dlg.m_bLowerStrict = dlg.m_bUpperStrict = 1;
        dlg.m_strMantissa = QStringLiteral("0.00000");
        dlg.m_strExpMark = dlg.m_strExponent = QStringLiteral(" ");
        const Seen seen = RunRefusedThenRetyped(
            dlg, [&] { return dlg.Grid()->Editor(); }, QStringLiteral("400"), QStringLiteral("250"));
        QCOMPARE(seen.message, k49010);
        QVERIFY(seen.backInField);
        QCOMPARE(seen.selected, QStringLiteral("400"));
        QCOMPARE(seen.typed, QStringLiteral("2"));
        QCOMPARE(dlg.result(), IDOK);
        QCOMPARE(dlg.m_value, 250.0);
    }

    void lineEditTakesTheNextNumber() {
        LevelDlg dlg;
        const Seen seen = RunRefusedThenRetyped(
            dlg, [&] { return dlg.Field(); }, QStringLiteral("400"), QStringLiteral("90"));
        QCOMPARE(seen.message, k49010);
        QVERIFY(seen.backInField);
        QCOMPARE(seen.selected, QStringLiteral("400"));
        QCOMPARE(seen.typed, QStringLiteral("9"));
        QCOMPARE(dlg.result(), IDOK);
        QCOMPARE(dlg.m_level, 90.0);
    }

    // A message of the dialog's own (not a refused value's): answered, the
    // keyboard is back in the field the user typed in.
    void ownMessageLeavesTheKeyboardInTheField() {
        PlotDlg dlg;
        const Seen seen = RunRefusedThenRetyped(
            dlg, [&] { return dlg.Field(); }, QStringLiteral("400"), QStringLiteral("90"), true);
        QCOMPARE(seen.message, PlotDlg::Message());
        QVERIFY(seen.backInField);
        QCOMPARE(seen.typed, QStringLiteral("9"));
        QCOMPARE(dlg.result(), IDOK);
        QCOMPARE(dlg.m_level, 90.0);
    }

    // F1 opens the help window over the dialog; Escape closes it, and the
    // keyboard is back in the dialog's field at once: Enter and the digits
    // typed next reach it, without a click or a move of the pointer.
    void helpClosedWithEscapeLeavesTheKeyboardInTheField() {
        LevelDlg dlg;
        QPointer<QDialog> guard(&dlg);
        dlg.move(200, 150);
        bool helpHadKeys = false, backInField = false;
        When([&] { return ActiveWith(&dlg, dlg.Field()); },
             [&, guard] {
                 if (!guard || !guard->isVisible()) return;
                 PressToFocus(Qt::Key_F1);
                 When(
                     [] {
                         CHelpViewer* help = CHelpViewer::Instance(false);
                         return help && help->isVisible() && help->windowHandle() &&
                                QGuiApplication::focusWindow() == help->windowHandle() &&
                                (!OnX() || XFocusWindow() == help->winId());
                     },
                     [&, guard] {
                         CHelpViewer* help = CHelpViewer::Instance(false);
                         helpHadKeys = help && QGuiApplication::focusWindow() == help->windowHandle();
                         if (!helpHadKeys) {
                             if (help) help->close();
                             if (guard) guard->reject();
                             return;
                         }
                         PressToFocus(Qt::Key_Escape);
                         When([&] { return ActiveWith(&dlg, dlg.Field()); },
                              [&, guard] {
                                  if (!guard || !guard->isVisible()) return;
                                  backInField = ActiveWith(&dlg, dlg.Field());
                                  dlg.Field()->selectAll();
                                  TypeToFocus(QStringLiteral("90"));
                                  PressToFocus(Qt::Key_Return);
                                  if (guard && guard->isVisible()) guard->reject();
                              });
                     });
             });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [guard] {
            if (CHelpViewer* help = CHelpViewer::Instance(false)) help->close();
            if (guard) guard->reject();
        });
        watchdog.start(30000);
        dlg.DoModal();
        QVERIFY(helpHadKeys);
        QVERIFY(backInField);
        QCOMPARE(dlg.result(), IDOK);
        QCOMPARE(dlg.m_level, 90.0);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestMessageFocus t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_messagefocus.moc"
