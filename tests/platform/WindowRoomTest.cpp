// The room element windows take beside the project window, and the widths
// of the project list's columns.
#include <gtest/gtest.h>

#include "platform/WindowRoom.h"

namespace kv {
namespace {

// A laptop's window area (1280 x 800 less the menu, status bar and frame),
// with the project window at its top left corner.
TEST(RoomBesideRoadTen, TheLargestSideThatHoldsTheLeastSize) {
    const RoomBox area{0, 0, 1276, 736};
    struct Case {
        RoomBox keep;
        int leastWidth, leastHeight;
        RoomBox want;
    } cases[] = {
        // Right of a narrow project window: the whole height.
        {{0, 0, 420, 320}, 639, 458, {428, 0, 848, 736}},
        // Exactly the least width right of it.
        {{0, 0, 629, 320}, 639, 458, {637, 0, 639, 736}},
        // One pixel short on the right, and too low below: none.
        {{0, 0, 630, 320}, 639, 458, {}},
        // Too wide for the right, but a short project window leaves the
        // room below.
        {{0, 0, 741, 200}, 639, 458, {0, 208, 1276, 528}},
        // Both right and below hold it: the larger.
        {{0, 0, 300, 200}, 535, 458, {308, 0, 968, 736}},
        // A project window moved to the right: left of it.
        {{856, 0, 420, 320}, 639, 458, {0, 0, 848, 736}},
        // In the middle: left and right as large, the right first.
        {{500, 0, 276, 320}, 400, 458, {784, 0, 492, 736}},
        // Larger than the area, and no least size: nothing beside it.
        {{-10, -10, 1300, 800}, 0, 0, {}},
        // No least size: any room at all.
        {{0, 0, 1270, 736}, 0, 0, {}},
        {{0, 0, 1260, 736}, 0, 0, {1268, 0, 8, 736}},
    };
    for (const Case& c : cases) {
        const RoomBox got = RoomBeside(area, c.keep, c.leastWidth, c.leastHeight, 8);
        EXPECT_EQ(got, c.want) << "keep at " << c.keep.x << "," << c.keep.y << " " << c.keep.width << "x"
                               << c.keep.height << ", least " << c.leastWidth << "x" << c.leastHeight
                               << ": got " << got.x << "," << got.y << " " << got.width << "x" << got.height;
    }
    // An empty area holds nothing.
    EXPECT_TRUE(RoomBeside({0, 0, 0, 0}, {0, 0, 10, 10}, 1, 1, 8).Empty());
}

TEST(RoomBesideRoadTen, ListColumnsFollowTheirWidestText) {
    struct Case {
        double widest;
        int least, most, want;
    } cases[] = {
        {0, 10, 24, 10},                       // an empty column: its least width
        {8.2, 10, 24, 10},                     // "Element 1": the least
        {12.0, 10, 24, 13},                    // one more than the text
        {12.01, 10, 24, 14},                   // rounded up
        {23.5, 10, 44, 25},  {60, 10, 24, 24}, // a long name wraps at the most
        {-3, 10, 24, 10},                      // (nothing wider than nothing)
        {1e300, 10, 44, 44}, {5, 12, 8, 12},   // a most below the least: the least
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListColumnChars(c.widest, c.least, c.most), c.want) << c.widest;
}

} // namespace
} // namespace kv
