#pragma once
// Where the windows of the main window's window area go beside the one that
// stays in view (the project window, whose list and buttons the user goes
// back to between two element windows): plain arithmetic on rectangles, so
// that it is tested without windows.

namespace kv {

// A rectangle of the window area: its top left corner and its size.
struct RoomBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }   // one past the last column
    int Bottom() const { return y + height; } // one past the last row
    bool operator==(const RoomBox&) const = default;
};

// The part of area beside keep (right of it, left of it, below or above,
// gap apart, each as far as area reaches) that holds a window of
// leastWidth x leastHeight: of the sides that do, the largest, the first
// in that order where two are as large.  An empty box where no side holds
// one (or keep leaves area no room at all).
RoomBox RoomBeside(const RoomBox& area, const RoomBox& keep, int leastWidth, int leastHeight, int gap);

// The width, in digit widths, of a column of the project list that shows
// texts of which the widest is widest digit widths: that and one more,
// rounded up, never below least nor above most (a longer text wraps within
// the cell).
int ListColumnChars(double widest, int least, int most);

} // namespace kv
