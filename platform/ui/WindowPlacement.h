#pragma once
// Where a new top-level window goes: beside the window it belongs to (the
// dialog a help page explains, the options dialog a result came from), so
// that it hides none of that window's controls, inside the screen's free area
// and below the main window's menu bar, where a window without a window
// manager would otherwise open at the screen's corner and take the menu
// clicks meant for the menus.

#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace kv {

// Narrower than this, a window beside its dialog is no longer worth reading
// there: it goes where it covers the least of the dialog instead.
inline constexpr QSize kLeastBeside(400, 300);

// The rectangle for a window of outer (frame) size beside anchor, inside
// area: right of the anchor, else left of it, else below, else above, the
// first of them that lies inside area without covering the anchor.  A side
// with room for at least minimum's width (height) gets a window narrowed
// (made lower) to that room; without a minimum the window keeps its size.  Where no side has room, the place
// of the four that covers the least of the anchor.  gap is the space left between the two.
QRect PlaceBeside(const QRect& anchor, QSize outer, const QRect& area, QSize minimum = {}, int gap = 8);

// As PlaceBeside, for window beside the top-level window anchor.  Where the
// window would cover anchor there, but area is wide enough for both side by
// side, anchor (a dialog the user has not moved, kept inside area) first
// moves sideways just as far as needed, so that neither hides the other.
QRect PlaceBesideMovingDialog(QWidget* anchor, const QWidget* window, QSize outer, const QRect& area,
                              QSize minimum = {}, int gap = 8);

// The nearest place to at where a window of outer size lies inside area (at
// area's top left corner when it is larger).
QPoint ClampInto(QPoint at, QSize outer, const QRect& area);

// The part of the screen that new windows may use, for a window shown on
// the screen of near (the primary screen when near is nullptr): the screen's
// available area below the menu bar of every other shown main window that
// lies across the area's top.
QRect FreeScreenArea(const QWidget* near, const QWidget* self = nullptr);

// The margins of the frame the window system puts around the top-level
// window w: w's own once it has one; before that (a window manager frames a
// window only after it shows) those of the nearest shown window that has a
// frame, its owner's first, as a window manager frames its windows alike;
// none without any.
QMargins FrameMargins(const QWidget* w);

// Gives the top-level window w the frame rectangle outer, frame included:
// its own area is outer less the frame's margins.
void SetFrameGeometry(QWidget* w, const QRect& outer, const QMargins& frame);

// Calls place once more when the window, once the window system framed it,
// does not lie at intended (its frame rectangle as placed): placed before its
// frame was known, or moved by a window manager as it framed it, it ends
// where it was meant to.  The watch ends with that call or when the window
// hides.
void PlaceAgainOnFrameChange(QWidget* window, const QRect& intended, std::function<void()> place);

// Places the top-level window w beside the window of its parent (the dialog
// that opened it) with PlaceBeside, narrowed down to w's minimum size where
// room is short, inside the free screen area; centred on the screen when it
// has no parent.  Placed once more when its frame comes (see above).
void PlaceBesideParent(QWidget* w);

// Places the top-level window w beside anchor (see PlaceBesideParent), or
// centred on the screen without one.
void PlaceBesideWindow(QWidget* w, QWidget* anchor);

// From now on, every top-level window of the application that is about to
// show without a position of its own gets one before the window system sees
// it: a dialog keeps the place Qt chose for it (over its owner), held inside
// the free screen area; any other window goes beside its parent's window
// (PlaceBesideParent).  A window manager asks the user to place a window
// that comes without a position (or places it as it likes), which under
// some managers holds the whole display until a click.
void GiveEveryWindowAPosition();

// Waits, for at most maxMs and letting through every event but the user's,
// until the window system shows the top-level window w, shown a moment ago.
// A window withdrawn while the window manager is still taking it in may be
// mishandled: one asks the user where to put the window that is gone, and
// holds the whole display meanwhile.  For windows that may close at once
// (a progress window of quick work).
void WaitUntilShown(QWidget* w, int maxMs = 500);

} // namespace kv
