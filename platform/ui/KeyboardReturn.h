#pragma once
// The keyboard back where the user was once a window in front of it (a
// message box, a help window, a dialog) has gone.  A window manager may
// hand the focus to no window at all as that window goes (to the screen's
// root, where keys go nowhere until the pointer moves), or take it there a
// moment after the program asked for it: the activation is asked for again
// until the window has kept it.

#include <QPointer>

class QEvent;
class QObject;
class QWidget;

namespace kv {

// Gives the activation back to window's top-level window and the keyboard
// to focus (a control in it; the window's own focus control when nullptr):
// the control at once, the activation (once the window is on the screen;
// on X from the X server alone) every 20 ms until the window has held
// it for 300 ms, at most for 3 s; until the 3 s are over the window asks
// again if the keyboard goes to no window.  The keyboard given to another shown
// window of the program meanwhile (the user's own choice; not a window a
// window manager following the pointer gives it to as the window in front
// goes from under a pointer that has not moved, the user having neither
// clicked nor typed since), another modal
// window in front, or the keyboard with another program (the X server's
// focus on a shown window not ours) ends the asking; with another program
// already, the window is not asked for.  One asking runs at a time: a
// request replaces the one under way, whatever window that was for.
void ReturnKeyboard(QWidget* window, QWidget* focus = nullptr);

// The window the keyboard is being asked for now (ReturnKeyboard), nullptr
// when no asking is under way or its window has held the keyboard 300 ms.
QWidget* KeyboardAskedFor();

// The top-level window that the user's click or key being handled now went
// to; nullptr outside such an event, for one in a menu or another pop-up,
// and for a window a modal window other than it stands in front of.  The
// window system tells the program that a click activated its window only
// after the click: the window the user acted in is this one, not the
// window active until then (a help window that had the keyboard).
QWidget* WindowOfUserInput();

// The window the user acts in now: the window of the click or key being
// handled, else the active window.
QWidget* WindowUserActsIn();

// Marks the delivery of an input event (the application's notify) for as
// long as it lives: WindowOfUserInput is the receiver's window meanwhile.
class UserInputDelivery {
public:
    UserInputDelivery(QObject* receiver, const QEvent* event);
    ~UserInputDelivery();
    UserInputDelivery(const UserInputDelivery&) = delete;
    UserInputDelivery& operator=(const UserInputDelivery&) = delete;

private:
    bool m_bMarked = false;
    QPointer<QWidget> m_previous;
};

// When the top-level window away (a help window) hides, the window the
// user acts in now (WindowUserActsIn), and its focus control, get the
// keyboard back (ReturnKeyboard); called again, the window the user acts in
// then replaces the one before.
void ReturnKeyboardWhenHidden(QWidget* away);

} // namespace kv
