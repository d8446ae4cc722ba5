#pragma once

#include <cstdint>

namespace tarnwick {

// Numeric ids of the bitmap resources (resources/bitmaps/<id>.bmp).
namespace BitmapIds {
// Game-area locator.
inline constexpr std::uint16_t AnchorMarker = 152;         // 11 x 11, the game's anchor picture
inline constexpr std::uint16_t PlayAgainEdge = 153;        // 7 x 23, the button's left edge
inline constexpr std::uint16_t PlayAgainEdgeShaded = 154;  // 8 x 23, the same in another shade
inline constexpr std::uint16_t BlankOutMarker = 155;       // 10 x 7, the marker beside the game
}  // namespace BitmapIds

}  // namespace tarnwick
