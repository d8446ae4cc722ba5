#pragma once

#include <cstdint>

namespace tarnwick {

// A colour as 0x00BBGGRR: red in the low byte, green in the second, blue in the third.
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

// True when the Euclidean distance of the two colours' red, green and blue bytes is at most
// `tolerance`; a distance equal to the tolerance counts as similar.
bool ColoursSimilar(COLORREF a, COLORREF b, double tolerance);

// The largest squared distance that still counts as similar under `tolerance`, or -1 when
// none does. Comparing integer squared distances against it gives exactly the answers of
// ColoursSimilar without a square root per pixel.
std::int32_t SquaredToleranceLimit(double tolerance);

// Squared Euclidean distance of two colours given as blue, green, red bytes.
inline std::int32_t SquaredDistance(const std::uint8_t* a, const std::uint8_t* b) {
    const std::int32_t blue = a[0] - b[0];
    const std::int32_t green = a[1] - b[1];
    const std::int32_t red = a[2] - b[2];
    return blue * blue + green * green + red * red;
}

// True when every one of blue, green and red differs by at most `tolerance`.
inline bool ChannelsWithin(const std::uint8_t* bgr, COLORREF colour, std::int32_t tolerance) {
    auto near = [tolerance](std::int32_t a, std::int32_t b) {
        return a - b <= tolerance && b - a <= tolerance;
    };
    return near(bgr[0], BlueOf(colour)) && near(bgr[1], GreenOf(colour)) &&
           near(bgr[2], RedOf(colour));
}

}  // namespace tarnwick
