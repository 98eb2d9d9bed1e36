#pragma once
// Where a new top-level window goes: beside the window it belongs to (the
// dialog a help page explains, the options dialog a result came from), so
// that it hides none of that window's controls, inside the screen's free area
// and below the main window's menu bar, where a window without a window
// manager would otherwise open at the screen's corner and take the menu
// clicks meant for the menus.

#include <QRect>
#include <QSize>

class QWidget;

namespace kv {

// The rectangle for a window of outer (frame) size beside anchor, inside
// area: right of the anchor, else left of it, else below, else above, the
// first of them that lies inside area without covering the anchor.  A side
// with room for at least minimum's width (height) gets a window narrowed
// (made lower) to that room; without a minimum the window keeps its size.  Where no side has room, the place
// of the four that covers the least of the anchor.  gap is the space left between the two.
QRect PlaceBeside(const QRect& anchor, QSize outer, const QRect& area, QSize minimum = {}, int gap = 8);

// The nearest place to at where a window of outer size lies inside area (at
// area's top left corner when it is larger).
QPoint ClampInto(QPoint at, QSize outer, const QRect& area);

// The part of the screen that new windows may use, for a window shown on
// the screen of near (the primary screen when near is nullptr): the screen's
// available area below the menu bar of every other shown main window that
// lies across the area's top.
QRect FreeScreenArea(const QWidget* near, const QWidget* self = nullptr);

} // namespace kv
