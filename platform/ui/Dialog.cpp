#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <vector>

#ifdef KV_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include "platform/HelpTopic.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/KeyboardReturn.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {
namespace {
bool KeyboardWithAnotherProgram();
} // namespace

CDialog::CDialog(QWidget* parent, int templateId) : QDialog(parent), m_nTemplateId(templateId) {
    if (templateId) setObjectName(QStringLiteral("dialog%1").arg(templateId));
    OnCommandId(IDOK, [this] { OnOK(); });
    OnCommandId(IDCANCEL, [this] { OnCancel(); });
    OnCommandId(IDHELP, [this] { OnHelp(); });
}

CDialog::~CDialog() = default;

void CDialog::SetControlId(QWidget* control, int id) {
    control->setObjectName(QString::number(id));
}

void CDialog::InitOnce() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    OnInitDialog();
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange&) {}

bool CDialog::UpdateData(bool save) {
    CDataExchange dx(this, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

bool CDialog::UpdateData(bool save, std::vector<int> only) {
    CDataExchange dx(this, save, std::move(only));
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialog::OnOK() {
    if (UpdateData(true)) EndDialog(IDOK);
}

int CDialog::DoModal() {
    m_bCreated = true;
    m_bDestroyed = false;
    m_bInitialised = true;
    // A run starts without an answer: a dialog run again must not report
    // the previous run's button.
    setResult(0);
    // The window and control the user worked in before the run get the
    // activation and the keyboard back when it ends, however it ends: left
    // to the window system, the activation may go to another window (or
    // nowhere) and menu shortcuts would reach the wrong window or none.
    // That is the window of the click or key that runs the dialog: the
    // window system may not yet have told the program that the click
    // activated it, and the window active until then (a help window)
    // would take the keyboard back.
    QWidget* actsIn = WindowUserActsIn();
    const QPointer<QWidget> owner = actsIn && actsIn != this ? actsIn
                                    : parentWidget()         ? parentWidget()->window()
                                                             : nullptr;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    OnInitDialog();
    const int r = ModalResult(Ui().RunModal(this));
    m_bDestroyed = true;
    if (owner && owner != this) ReturnKeyboard(owner, focus);
    return r;
}

bool CDialog::Create(QWidget* parent) {
    if (parent && parent != parentWidget()) setParent(parent, windowFlags() | Qt::Dialog);
    setModal(false);
    m_bCreated = true;
    m_bDestroyed = false;
    InitOnce();
    show();
    return true;
}

void CDialog::DestroyWindow() {
    m_bDestroyed = true;
    // Created again, the window starts again from its members.
    m_bInitialised = false;
    hide();
}

void CDialog::EndDialog(int result) {
    // done() hides the window and ends a modal loop if there is one.
    done(result);
}

int CDialog::RoomBeside() const {
    const auto* help = GetDlgItem<QPushButton>(IDHELP);
    return help && help->window() == this && !help->isHidden() ? kLeastBeside.width() + 16 : 0;
}

void CDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous() || !isWindow()) return;
    // Where its help and its results will leave it free, and there it stays.
    if (!testAttribute(Qt::WA_DontShowOnScreen)) LeaveRoomBeside(this, RoomBeside());
    // With the keyboard at another program's window, the window comes on
    // the screen without taking it: the window manager is told that the
    // user has not acted in it.  (Qt's own word is the time of the last
    // event the program saw, however recent, and a window manager gives the
    // keyboard to a window acted in after the window that has it.)  This
    // runs before the window maps.
    const bool elsewhere = KeyboardWithAnotherProgram();
    const bool quiet = testAttribute(Qt::WA_ShowWithoutActivating);
    if (QWindow* handle = windowHandle()) handle->setProperty("_q_showWithoutActivating", elsewhere || quiet);
    if (!elsewhere && !quiet && !testAttribute(Qt::WA_DontShowOnScreen) && TakesKeyboardWhenShown())
        ReturnKeyboard(this);
}

void CDialog::CenterWindow() {
    adjustSize();
    QRect area;
    if (QWidget* p = parentWidget()) {
        const QWidget* top = p->window();
        area = QRect(top->mapToGlobal(QPoint(0, 0)), top->size());
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        area = s->availableGeometry();
    }
    if (area.isValid()) MoveFrameTo(this, area.center() - QPoint(width() / 2, height() / 2));
}

void CDialog::TakeActivationBack() {
    QWidget* top = window();
    if (!top->isVisible()) return;
    top->raise();
    ReturnKeyboard(top);
}

QPushButton* CDialog::AddButton(int id, const QString& text) {
    auto* b = new QPushButton(text, this);
    SetControlId(b, id);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    return b;
}

QVBoxLayout* CDialog::AddButtonColumn(std::initializer_list<int> ids) {
    auto* column = new QVBoxLayout;
    for (int id : ids) {
        const QString text = id == IDOK       ? QStringLiteral("OK")
                             : id == IDCANCEL ? QStringLiteral("Cancel")
                             : id == IDHELP   ? QStringLiteral("Help")
                                              : QString();
        QPushButton* b = AddButton(id, text);
        if (id == IDOK) b->setDefault(true);
        column->addWidget(b);
    }
    column->addStretch(1);
    return column;
}

void CDialog::OnHelpKey() {
    // As the Help button would, when the dialog shows one; else the dialog's
    // topic, and for a dialog without a page of its own the contents.
    if (auto* b = GetDlgItem<QPushButton>(IDHELP);
        b && b->window() == this && b->isVisible() && b->isEnabled())
        OnCommand(IDHELP);
    else
        ShowHelpTopic(m_nHelpTopic ? m_nHelpTopic : kv::HelpTopic::Contents);
}

void CDialog::keyPressEvent(QKeyEvent* e) {
    // F1 in a dialog of its own opens its page, and so does Shift+F1 (the
    // page of the window in front): a modal dialog keeps the keys from the
    // main window's shortcuts.  (A dialog inside another window leaves them
    // to that window.)
    if (e->key() == Qt::Key_F1 && (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::ShiftModifier) &&
        isWindow()) {
        OnHelpKey();
        return;
    }
    // Enter is the OK command unless a default button takes it.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
        OnOK();
        return;
    }
    QDialog::keyPressEvent(e);
}

CWaitCursor::CWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
CWaitCursor::~CWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

namespace {

// Where the keyboard is, as the window system says.
enum class KeyboardPlace {
    Unknown,      // not an X display: the program's own view is all there is
    Nowhere,      // no window, the screen's root, or whatever window is under the pointer
    Ours,         // a window of ours, inside one, or a frame around one
    OtherProgram, // a shown window of another program
};

#ifdef KV_HAVE_XCB
// The window w and the windows around it up to the screen's root (the
// root left out), at most as deep as windows nest; empty where the server
// knows no such window, or w is the root.
std::vector<xcb_window_t> WindowAndItsParents(xcb_connection_t* c, xcb_window_t w) {
    std::vector<xcb_window_t> chain;
    for (int depth = 0; depth < 64 && w != XCB_WINDOW_NONE; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!tree) return {};
        const bool isRoot = tree->root == w;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (isRoot) break;
        chain.push_back(w);
        w = parent;
    }
    return chain;
}

// The window the X server gives the keys to (none, the root or a window).
xcb_window_t ServerFocus(xcb_connection_t* c) {
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t w = focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
    free(focus);
    return w;
}

// w carries the WM_STATE a window manager gives the windows it manages.
bool ManagedByWindowManager(xcb_connection_t* c, xcb_window_t w) {
    static xcb_atom_t state = XCB_ATOM_NONE;
    if (state == XCB_ATOM_NONE) {
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 8, "WM_STATE"), nullptr);
        if (atom) state = atom->atom;
        free(atom);
        if (state == XCB_ATOM_NONE) return false;
    }
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, state, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
    const bool has = p && p->type != XCB_ATOM_NONE;
    free(p);
    return has;
}

// The X server's focus: on a window shown (viewable) and not of the window
// manager's own making (its hidden windows are override-redirect), neither
// one of ours, nor inside one of ours, nor a frame the window manager put
// around one of ours, it is another program's when the window manager
// manages it (or where none frames our windows, no manager runs).  A
// window manager's own window (a frame left from a window of ours gone,
// which may keep the keyboard a moment) is no program's.
KeyboardPlace WhereKeyboardIs() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return KeyboardPlace::Unknown;
    const xcb_window_t focused = ServerFocus(c);
    if (focused == XCB_WINDOW_NONE || focused == XCB_INPUT_FOCUS_POINTER_ROOT) return KeyboardPlace::Nowhere;
    const std::vector<xcb_window_t> up = WindowAndItsParents(c, focused);
    if (up.empty()) return KeyboardPlace::Nowhere;
    const auto in = [](const std::vector<xcb_window_t>& v, xcb_window_t w) {
        return std::find(v.begin(), v.end(), w) != v.end();
    };
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow* w : windows)
        if (w->handle() && in(up, xcb_window_t(w->winId()))) return KeyboardPlace::Ours;
    // A window of ours just hidden may leave the keyboard with the frame
    // around it until the window manager takes the frame down.
    bool framed = false;
    for (const QWindow* w : windows) {
        if (!w->handle() || !w->isTopLevel()) continue;
        const std::vector<xcb_window_t> around = WindowAndItsParents(c, xcb_window_t(w->winId()));
        if (in(around, focused)) return KeyboardPlace::Ours;
        framed = framed || around.size() > 1;
    }
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, focused), nullptr);
    if (!attributes) return KeyboardPlace::Nowhere;
    const bool shown = attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect;
    free(attributes);
    if (!shown) return KeyboardPlace::Nowhere;
    if (!framed) return KeyboardPlace::OtherProgram;
    for (xcb_window_t w : up)
        if (ManagedByWindowManager(c, w)) return KeyboardPlace::OtherProgram;
    return KeyboardPlace::Nowhere;
}
#else
KeyboardPlace WhereKeyboardIs() {
    return KeyboardPlace::Unknown;
}
#endif

bool KeyboardWithAnotherProgram() {
    return WhereKeyboardIs() == KeyboardPlace::OtherProgram;
}

class KeyboardReturn;

// The window of the input event being delivered (UserInputDelivery).
QPointer<QWidget> g_inputWindow;
// The clicks and keys delivered so far (UserInputDelivery, InputCount).
unsigned g_userInputs = 0;

bool IsUserInput(const QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

// Counts the clicks and keys that reach the program's windows, whatever
// the application object (UserInputDelivery counts them where it is).
class InputCount : public QObject {
public:
    static void Install() {
        static InputCount* count = nullptr;
        if (!count && qApp) {
            count = new InputCount(qApp);
            qApp->installEventFilter(count);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched->isWindowType() && IsUserInput(e)) ++g_userInputs;
        return QObject::eventFilter(watched, e);
    }

private:
    using QObject::QObject;
};

// The one asking under way: the program asks for the keyboard for one
// window at a time, the newest request replacing the one before, so that
// two askings never take the keyboard from each other.
QPointer<KeyboardReturn> g_asking;

// Asks for the activation of one window until it has it (ReturnKeyboard).
class KeyboardReturn : public QObject {
public:
    KeyboardReturn(QWidget* window, QWidget* focus, QWidget* replaced)
        : QObject(window), m_window(window), m_before(QGuiApplication::focusWindow()),
          m_replaced(replaced ? replaced->windowHandle() : nullptr) {
        connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
        m_timer.start(kStepMs);
        // The control first, once: a window's focus control takes the
        // keyboard as the window is activated, and a control chosen after
        // this (by the program or the user) is left alone.
        if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
        Ask();
    }

    QWidget* Window() const { return m_window; }
    // The window has held the keyboard long enough: the asking is over, and
    // only the watch on it goes on (see Step).
    bool Settled() const { return m_kept >= kKeptSteps; }

    void End() {
        m_timer.stop();
        if (g_asking == this) g_asking = nullptr;
        deleteLater();
    }

private:
    static constexpr int kStepMs = 20;
    static constexpr int kKeptSteps = 15;  // held this long, the activation stays
    static constexpr int kMostSteps = 150; // 3 s: a window system that never gives it
    static constexpr int kTellSteps = 10;  // the server's word on a focus is awaited this long

    bool Held() const {
        const QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
        if (!handle || QGuiApplication::focusWindow() != handle) return false;
#ifdef KV_HAVE_XCB
        // On X, not where the server gives the keys to no window in
        // particular.  A window manager whose focus follows the pointer
        // hands them to the pointer's window (the root's focus) as the
        // pointer enters a dialog it frames without a title bar; Qt takes
        // the window as deactivated a moment later only, which lets go of a
        // button the user is pressing.  Asked for again at once, the window
        // keeps its activation and the click its button.  (A window the
        // server gives the keys to is left to the word Qt is about to hear.)
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (xcb_connection_t* c = x11 ? x11->connection() : nullptr) {
            const xcb_window_t focus = ServerFocus(c);
            return focus != XCB_INPUT_FOCUS_POINTER_ROOT && focus != XCB_WINDOW_NONE;
        }
#endif
        return true;
    }

    // Another visible window of the program has taken the keyboard since
    // the asking began: the user chose it.  The window the replaced asking
    // was for may still be handed what that asking asked for: an answer
    // late to the older request, not the user's choice.  Nor is the window
    // under the pointer a choice, which has the keys while the window system
    // gives them to no window (a twm that frames dialogs without a title bar
    // does so as a dialog comes and goes).
    // Once the window has held the keyboard, any other window of ours that
    // takes it is the user's choice, the one it came from included; but not
    // the window a window manager whose focus follows the pointer gives it
    // to because a window in front of it went from under the pointer (a
    // dialog closed by a click on its OK over a help window): the pointer
    // has not moved and the user has neither clicked nor typed since.
    bool TakenElsewhere(KeyboardPlace place) const {
        const QWindow* now = QGuiApplication::focusWindow();
        const bool lateAnswer = !m_heldOnce && (now == m_before || now == m_replaced);
        return now && now != m_window->windowHandle() && !lateAnswer && now->isVisible() &&
               place != KeyboardPlace::Nowhere && !UnderStillPointer(now, place);
    }

    // (A window shown since the asking began is the program's own choice.)
    bool UnderStillPointer(const QWindow* now, KeyboardPlace place) const {
        if (place == KeyboardPlace::Unknown || g_userInputs != m_inputsAtStart) return false;
        if (std::find(m_shownAtStart.begin(), m_shownAtStart.end(), now) == m_shownAtStart.end())
            return false;
        const QPoint pointer = QCursor::pos();
        return pointer == m_pointerAtStart && now->frameGeometry().contains(pointer);
    }

    static std::vector<QPointer<QWindow>> ShownWindows() {
        std::vector<QPointer<QWindow>> shown;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isVisible()) shown.emplace_back(w);
        return shown;
    }

    void Ask() {
        if (Held()) return;
        // A window not yet on the screen is asked for at a later step: the
        // window system would keep the request until the window maps and
        // answer it then, when the asking may be over (the user gone to
        // another program meanwhile).
        const QWindow* handle = m_window->windowHandle();
        if (!handle || !handle->isExposed()) return;
#ifdef KV_HAVE_XCB
        // On X the window asks the X server itself, at the server's own
        // time, and only the server.  Qt asks with the time of the last
        // event it saw: a window manager that has since moved the focus (to
        // the root, as a window under the pointer went) made that request
        // too old for the server to follow.  And where Qt asks the window
        // manager, the manager answers in its own time, possibly once the
        // asking is over and the user has gone to another program, whose
        // window would lose the keyboard to ours.
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (xcb_connection_t* c = x11 ? x11->connection() : nullptr) {
            const auto window = xcb_window_t(m_window->winId());
            // The server may give the window the keys already while the
            // program holds no window active: its word came while another
            // modal window stood in front (the program then passed the
            // keyboard on to that window, which went), or it was lost.  A
            // request for the focus the window has changes nothing and
            // brings no word; the focus is taken off the window and given
            // back in one go instead, which the server tells the program.
            // Not at every step: the word may be on its way.
            if (ServerFocus(c) == window && m_steps - m_toldAt >= kTellSteps) {
                m_toldAt = m_steps;
                xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, XCB_WINDOW_NONE, XCB_CURRENT_TIME);
            }
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
            xcb_flush(c);
            return;
        }
#endif
        m_window->activateWindow();
    }

    void Step() {
        ++m_steps;
        // The X server is asked only while the window lacks the keyboard:
        // while Qt sees it held, it is ours.
        const bool held = Held();
        const KeyboardPlace place = held ? KeyboardPlace::Ours : WhereKeyboardIs();
        if (!m_window || !m_window->isVisible() || m_steps > kMostSteps || OtherModalInFront() ||
            (!held && TakenElsewhere(place)) || place == KeyboardPlace::OtherProgram) {
            End();
            return;
        }
        // Held long enough, the window keeps being watched until the most
        // steps are over: a window manager held back (as a busy machine
        // holds it) may move the keyboard to no window well after the window
        // had it, as it catches up with a window gone; the window asks
        // again then.
        m_kept = held ? m_kept + 1 : 0;
        m_heldOnce = m_heldOnce || held;
        Ask();
    }

    bool OtherModalInFront() const {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal != m_window;
    }

    QPointer<QWidget> m_window;
    // Where the keyboard was as the asking began.
    QPointer<QWindow> m_before;
    // The window of the asking this one replaced.
    QPointer<QWindow> m_replaced;
    // The pointer and the count of the user's clicks and keys as the asking
    // began.
    QPoint m_pointerAtStart = QCursor::pos();
    unsigned m_inputsAtStart = g_userInputs;
    std::vector<QPointer<QWindow>> m_shownAtStart = ShownWindows();
    QTimer m_timer;
    int m_steps = 0;
    int m_kept = 0;
    int m_toldAt = -kTellSteps;
    bool m_heldOnce = false;
};

// Watches a window for its hiding, to give the keyboard back then.
class HideWatch : public QObject {
public:
    explicit HideWatch(QWidget* away) : QObject(away) {
        setObjectName(QStringLiteral("kvHideWatch"));
        away->installEventFilter(this);
    }
    void Remember(QWidget* window, QWidget* focus) {
        m_window = window;
        m_focus = focus;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Hide && watched == parent() && m_window) {
            ReturnKeyboard(m_window, m_focus);
            m_window = nullptr;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

} // namespace

void ReturnKeyboard(QWidget* window, QWidget* focus) {
    if (!window) return;
    window = window->window();
    if (!window->isVisible()) return;
    // Another modal window in front keeps the activation.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) return;
    // The newest request is the one asked for.
    QPointer<QWidget> replaced;
    if (g_asking) {
        // A settled asking has had its answer: none can come late.
        if (!g_asking->Settled()) replaced = g_asking->Window();
        g_asking->End();
    }
    // The user has gone to another program: no window of ours is put in
    // front of it.
    if (WhereKeyboardIs() == KeyboardPlace::OtherProgram) return;
    InputCount::Install();
    g_asking = new KeyboardReturn(window, focus, replaced);
}

QWidget* KeyboardAskedFor() {
    return g_asking && !g_asking->Settled() ? g_asking->Window() : nullptr;
}

QWidget* WindowOfUserInput() {
    QWidget* w = g_inputWindow;
    if (!w || !w->isVisible()) return nullptr;
    // An event of a run nested in the delivery (a modal window's) is not
    // the user's act in the window the delivery went to.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != w) return nullptr;
    return w;
}

QWidget* WindowUserActsIn() {
    QWidget* w = WindowOfUserInput();
    return w ? w : QApplication::activeWindow();
}

UserInputDelivery::UserInputDelivery(QObject* receiver, const QEvent* event) {
    if (!IsUserInput(event)) return;
    ++g_userInputs;
    if (!receiver || !receiver->isWidgetType()) return;
    QWidget* top = static_cast<QWidget*>(receiver)->window();
    // A menu's item acts for the window the menu belongs to.
    if (top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip) return;
    m_previous = g_inputWindow;
    g_inputWindow = top;
    m_bMarked = true;
}

UserInputDelivery::~UserInputDelivery() {
    if (m_bMarked) g_inputWindow = m_previous;
}

void ReturnKeyboardWhenHidden(QWidget* away) {
    if (!away) return;
    QWidget* active = WindowUserActsIn();
    if (!active || active == away->window()) return;
    HideWatch* watch = away->findChild<HideWatch*>(QStringLiteral("kvHideWatch"), Qt::FindDirectChildrenOnly);
    if (!watch) watch = new HideWatch(away);
    watch->Remember(active, QApplication::focusWidget());
}

void ShowHelpTopic(int topicId) {
    CWaitCursor wait;
    Ui().ShowHelp(topicId);
}

} // namespace kv
