/*
 * Integer arithmetic for the skinned window's panes, skin row and font height, each result
 * computed from the arguments alone.
 */
#include "panel/SkinLayout.h"

#include <cstdlib>

namespace tarnwick {

std::array<Rect, 2> StatusPaneRects(Size client) {
    const std::int32_t top = client.height - 22;
    const std::int32_t bottom = client.height - 2;
    return {Rect{9, top, client.width - 60, bottom}, Rect{158, top, client.width, bottom}};
}

std::int32_t SkinSourceTop(bool expanded, std::int32_t collapseOffset) {
    return expanded ? 0 : collapseOffset;
}

std::int32_t FontPixelHeight(std::int32_t points) {
    // points x 96 / 72 rounded half away from zero, in integers.
    const std::int64_t scaled = std::int64_t{points} * 96;
    // Adding 36, half of 72, before the division rounds to nearest: 10 points give 960, and 996 /
    // 72 is 13, returned as -13.
    const std::int64_t rounded = (std::llabs(scaled) + 36) / 72;
    return static_cast<std::int32_t>(scaled < 0 ? rounded : -rounded);
}

}  // namespace tarnwick
