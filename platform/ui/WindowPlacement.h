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
#include <vector>

class QWidget;

namespace kv {

// Narrower than this, a window beside its dialog is no longer worth reading
// there: it goes where it covers the least of the dialog instead.
inline constexpr QSize kLeastBeside(400, 300);

// The rectangle for a window of outer (frame) size beside anchor, inside
// area: right of the anchor, else left of it, else below, else above, the
// first of them that lies inside area without covering the anchor.  A side
// with room for at least minimum's width (height) gets a window narrowed
// (made lower) to that room; without a minimum the window keeps its size.
// Where no side has room, the place of the four that covers the least of
// the anchor.  gap is the space left between the two.
QRect PlaceBeside(const QRect& anchor, QSize outer, const QRect& area, QSize minimum = {}, int gap = 8);

// As PlaceBeside where a side of anchor has room; else the place inside
// area, at outer size or narrowed down to minimum, that covers none of
// controls (the anchor's controls, in the same coordinates), else the one
// that covers the fewest: the larger window first, then the one covering
// less of the anchor.
// Where first is given (controls among them that matter most: the list of
// models a result is made from, the window a help page explains), the place
// covers the fewest of those first.
QRect PlaceClearOf(const QRect& anchor, const std::vector<QRect>& controls, QSize outer, const QRect& area,
                   QSize minimum = {}, int gap = 8, const std::vector<QRect>& first = {});

// As PlaceClearOf, but whole (at outer size) wherever a place beside anchor
// or one covering none of controls has room for it; narrowed down to
// minimum only where neither has.
QRect PlaceWholeClearOf(const QRect& anchor, const std::vector<QRect>& controls, QSize outer,
                        const QRect& area, QSize minimum = {}, int gap = 8);

// Where a window placed at placed would hide the title bar of one of
// others, or stand right over one (its corner within half a step of theirs)
// (it opens where another one opened before; others in the order they
// opened, the newest last): the cascade's next step, a title bar's height
// (step) down from the newest and on the way the cascade went, at placed's
// size (or least) inside area, covering none of controls and hiding no
// title bar of others; where the area holds no such step, the place on the
// cascade's grid that hides the fewest title bars, the nearest to that step
// of those (the cascade steps back, or starts over beside the windows
// before it).  placed where it hides no title bar and stands over no other,
// or where every place covers some of controls.
QRect CascadeClearOf(const QRect& placed, const std::vector<QRect>& others,
                     const std::vector<QRect>& controls, const QRect& area, QSize least, int step);

// How many title bars (a title bar's height step at the top of each of
// others, in the order they opened, the newest last) a window at r hides:
// covers over more than half their height, leaving less than a few buttons'
// length of them in view beside it and the windows opened after each.
int TitleBarsHidden(const QRect& r, const std::vector<QRect>& others, int step);

// The screen rectangles of the controls of the top-level window w that the
// user works with (those that take the keyboard), containers left out; for
// a window inside another (a window of the main window's window area), its
// own controls.
std::vector<QRect> ControlRects(const QWidget* w);

// Of those, the lists (item views: the list of models, a list of data sets).
std::vector<QRect> ListRects(const QWidget* w);

// The controls a page asked for from the menu of the main window w keeps
// in view before any other: those of the window in front in w's window area
// (the element window a tutorial explains) and the buttons of its other
// windows (the project window's New and Analyze); none where w holds no
// window area.
std::vector<QRect> ExplainedControlRects(const QWidget* w);

// As PlaceClearOf, for window beside the top-level window anchor.  Where no
// side of anchor has room, but area is wide enough for both side by side,
// anchor (a dialog that neither the user nor the program has moved since it
// showed, inside area) first steps aside to the edge of area, once: the
// dialog moves at most once while it is open, whatever opens beside it later.
// Where narrowest (smaller than minimum) is given, a window with no room
// beside anchor at minimum is narrowed further, down to narrowest, to stand
// beside anchor (stepped aside) rather than over it: a result hides none of
// the options, lists and buttons of the dialog it came from, nor those the
// dialog shows for its other choices.  Only where even that has no room does
// it go where it covers the fewest of anchor's controls.
QRect PlaceBesideMovingDialog(QWidget* anchor, const QWidget* window, QSize outer, const QRect& area,
                              QSize minimum = {}, int gap = 8, QSize narrowest = {});

// A dialog about to show for the first time, at the place Qt or the
// program gave it, goes where the windows it opens beside itself (its help,
// its results) will leave it free: where neither side of it has room for a
// window of width room (frame included) but the nearer edge of the free
// screen area leaves more room beside it, at least kLeastBeside's width, it
// goes to that edge, at its height.  From then on it never steps aside for
// its windows (PlaceBesideMovingDialog): it stays where the user last saw
// it.  room <= 0 leaves it where it is and only marks it so.
void LeaveRoomBeside(QWidget* dialog, int room);

// Set (true) on a window that goes as soon as its work ends (a progress
// window): a window placed meanwhile is still its dialog's first.
inline constexpr const char* kGoesWithItsWork = "kvGoesWithItsWork";

// The room beside an options dialog its results take: all the free area
// gives (LeaveRoomBeside).
inline constexpr int kRoomForResults = 1 << 20;

// The screen rectangles of the controls of the top-level window w
// (ControlRects) and of its texts (labels): what a window placed beside w
// must not hide.
std::vector<QRect> ControlAndTextRects(const QWidget* w);

// The nearest place to at where a window of outer size lies inside area (at
// area's top left corner when it is larger).
QPoint ClampInto(QPoint at, QSize outer, const QRect& area);

// The part of the screen that new windows may use, for a window shown on
// the screen of near (the primary screen when near is nullptr): the screen's
// available area below the menu bar of every other shown main window that
// lies across the area's top.
QRect FreeScreenArea(const QWidget* near, const QWidget* self = nullptr);

// The margins of the frame the window system puts around the top-level
// window w: w's own once it has one (as the X server tells, where it does);
// before that (a window manager frames a window only after it shows) those of
// a framed window of its kind (transient, such as a dialog, or not) shown now,
// as a window manager frames the windows of a kind alike; else of the other
// kind, else the last seen; none without any.  A maximized window teaches
// nothing: managers take the borders off it.
QMargins FrameMargins(const QWidget* w);

// The rectangle the top-level window w takes on the screen, frame included:
// its own frame's once it is framed; before that, its position (its frame's
// corner, as placed) with the frame FrameMargins expects.
QRect OuterRect(const QWidget* w);

// The size a frame of those margins adds to a window.
QSize FrameExtra(const QMargins& frame);

// Moves the top-level window w so that its frame's corner is at: told to the
// window system as the frame's place, whether or not w has its frame yet.
// (Qt takes a position given before the frame came for that of the window's
// own area, and a window manager then puts the frame above it, past the
// screen's edge.)
void MoveFrameTo(QWidget* w, QPoint at);

// Gives the top-level window w the frame rectangle outer, frame included:
// its own area is outer less the frame's margins.
void SetFrameGeometry(QWidget* w, const QRect& outer, const QMargins& frame);

// Calls place once more when the window, once the window system framed it,
// does not lie at intended (its frame rectangle as placed).  For the first
// window only, whose frame nothing tells before it shows; every later
// window is placed once, before it shows, with the frame learnt from it.
void PlaceAgainOnFrameChange(QWidget* window, const QRect& intended, std::function<void()> place);

// How a window is placed: from the free screen area near its owner, the
// window's outer (frame) size there and the least outer size it may be
// narrowed to, the frame rectangle it gets.
using ChoosePlace = std::function<QRect(const QRect& area, QSize outer, QSize least)>;

// The one placement of the top-level window w, decided before it shows:
// its own size inner and least size leastInner with the frame it will get,
// both held inside the free screen area near near, go to choose, and w gets
// the rectangle chosen (never larger than the free area).  Returns it.
QRect PlaceWindow(QWidget* w, const QWidget* near, QSize inner, QSize leastInner, const ChoosePlace& choose);

// Places the top-level window w beside the window of its parent (the dialog
// that opened it) with PlaceBesideMovingDialog, narrowed down to w's
// minimum size where room is short, inside the free screen area; centred on
// the screen when it has no parent.
void PlaceBesideParent(QWidget* w);

// Places the top-level window w beside anchor (see PlaceBesideParent), or
// centred on the screen without one.
void PlaceBesideWindow(QWidget* w, QWidget* anchor);

// From now on, every top-level window of the application that is about to
// show without a position of its own gets one before the window system sees
// it: a dialog keeps the place Qt chose for it (over its owner), any other
// window goes beside its parent's window (PlaceBesideParent); and every
// window, placed by the program or not, shows whole inside the free screen
// area, made smaller where it is larger (its least size too), and moved back
// inside as its content grows (KeepWholeInside).  A window manager asks the user to place a
// window that comes without a position (or places it as it likes), which under some managers holds the whole
// display until a click.
void GiveEveryWindowAPosition();

// Moves the shown top-level window w, where it lies past an edge of the free
// screen area (its content grew), back inside by as little as it takes (its
// top left corner in view where it is larger than the area), and marks it
// with kMovedBackInside.
// GiveEveryWindowAPosition does so for every window that grows.
void KeepWholeInside(QWidget* w);

// Set by KeepWholeInside on the window it moved, to the position it moved it
// to: a window placed beside it (its result) that it now stands on goes
// where it leaves room, as the user did not move it there.
inline constexpr const char* kMovedBackInside = "kvMovedBackInside";

// Waits, for at most maxMs and letting through every event but the user's,
// until the window system shows the top-level window w, shown a moment ago.
// A window withdrawn while the window manager is still taking it in may be
// mishandled: one asks the user where to put the window that is gone, and
// holds the whole display meanwhile.  For windows that may close at once
// (a progress window of quick work).
void WaitUntilShown(QWidget* w, int maxMs = 3000);

} // namespace kv
