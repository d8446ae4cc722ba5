#pragma once

#include <cstdint>

namespace tarnwick {

// A colour as 0x00BBGGRR: red in the low byte, green in the second, blue in the third. It
// lives beside PixelBuffer so that every drawer, the simulated desktop's included, speaks
// of colours the same way.
using COLORREF = std::uint32_t;

constexpr COLORREF MakeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}
constexpr std::uint8_t RedOf(COLORREF colour) {
    return static_cast<std::uint8_t>(colour);
}
constexpr std::uint8_t GreenOf(COLORREF colour) {
    return static_cast<std::uint8_t>(colour >> 8);
}
constexpr std::uint8_t BlueOf(COLORREF colour) {
    return static_cast<std::uint8_t>(colour >> 16);
}

// The colour of one pixel stored as blue, green, red bytes (the layout of captured rows).
inline COLORREF ColourFromBgr(const std::uint8_t* bgr) {
    return MakeColour(bgr[2], bgr[1], bgr[0]);
}

}  // namespace tarnwick
