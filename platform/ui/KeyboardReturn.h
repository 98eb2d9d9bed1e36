#pragma once
// The keyboard back where the user was once a window in front of it (a
// message box, a help window, a dialog) has gone.  A window manager may
// hand the focus to no window at all as that window goes (to the screen's
// root, where keys go nowhere until the pointer moves), or take it there a
// moment after the program asked for it: the activation is asked for again
// until the window has kept it.

class QWidget;

namespace kv {

// Gives the activation back to window's top-level window and the keyboard
// to focus (a control in it; the window's own focus control when nullptr):
// the control at once, the activation every 20 ms until the window has held
// it for 300 ms, at most for 3 s.  The keyboard given to another shown
// window of the program meanwhile (the user's own choice), or another modal
// window in front, ends the asking.
void ReturnKeyboard(QWidget* window, QWidget* focus = nullptr);

// When the top-level window away (a help window) hides, the window that is
// active now, and its focus control, get the keyboard back (ReturnKeyboard);
// called again, the window active then replaces the one before.
void ReturnKeyboardWhenHidden(QWidget* away);

} // namespace kv
