/*
 * Picks the largest free strip beside a rectangle and sizes a list column, as pure arithmetic
 * without shared state.
 */
#include "platform/WindowRoom.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv {

RoomBox RoomBeside(const RoomBox& area, const RoomBox& keep, int leastWidth, int leastHeight, int gap) {
    if (area.Empty()) return {};
    // Clamped so that no strip reaches outside area: if keep ends further than gap to its left,
    // right becomes area.x and the strip is all of area.
    const int right = std::max(area.x, keep.Right() + gap);
    const int left = std::min(area.Right(), keep.x - gap);
    const int below = std::max(area.y, keep.Bottom() + gap);
    const int above = std::min(area.Bottom(), keep.y - gap);
    const std::array<RoomBox, 4> sides{
        RoomBox{right, area.y, area.Right() - right, area.height},
        RoomBox{area.x, area.y, left - area.x, area.height},
        RoomBox{area.x, below, area.width, area.Bottom() - below},
        RoomBox{area.x, area.y, area.width, above - area.y},
    };
    RoomBox best;
    long long bestSize = 0;
    for (const RoomBox& side : sides) {
        // The floor of 1 drops strips of zero or negative size even when the least size is 0.
        if (side.width < std::max(1, leastWidth) || side.height < std::max(1, leastHeight)) continue;
        const long long size = static_cast<long long>(side.width) * side.height;
        if (size > bestSize) {
            best = side;
            bestSize = size;
        }
    }
    return best;
}

int ListColumnChars(double widest, int least, int most) {
    // A widest of 7.2 gives 8 + 1 = 9 before clamping. If most is below least, least wins, since
    // std::clamp needs ordered bounds.
    const double want = std::isfinite(widest) ? std::ceil(std::max(0.0, widest)) + 1 : most;
    return static_cast<int>(
        std::clamp(want, static_cast<double>(least), static_cast<double>(std::max(least, most))));
}

} // namespace kv
