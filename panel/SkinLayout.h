#pragma once

#include <array>
#include <cstdint>

#include "image/Colour.h"
#include "platform/Geometry.h"

namespace tarnwick {

// The skinned window's fixed geometry, in pixels of its client area.
namespace SkinLayout {
// While collapsed the window shows the skin from this row: the buttons and the status strip.
inline constexpr std::int32_t CollapseOffset = 234;
inline constexpr Size ButtonSize = {90, 28};
inline constexpr COLORREF StatusText = MakeColour(74, 57, 3);
inline constexpr std::int32_t StatusFontPoints = 10;
}  // namespace SkinLayout

// The two status panes for a client area of `client` size: pane 0 from the left, pane 1 from
// x 158 to the right edge (they overlap between 158 and the width less 60).
std::array<Rect, 2> StatusPaneRects(Size client);

// The row of the skin shown at the window's top.
std::int32_t SkinSourceTop(bool expanded, std::int32_t collapseOffset);

// A font's pixel height for a size in points at 96 dots per inch, rounded to the nearest
// pixel, negative as character heights are given (10 points: -13, 8 points: -11).
std::int32_t FontPixelHeight(std::int32_t points);

}  // namespace tarnwick
