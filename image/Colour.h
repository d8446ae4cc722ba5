#pragma once

#include <cstdint>

#include "platform/PixelColour.h"

namespace tarnwick {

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

// True when each of blue, green and red of two pixels (given as blue, green, red bytes)
// differs by at most `tolerance`.
inline bool ChannelsWithin(const std::uint8_t* a, const std::uint8_t* b, std::int32_t tolerance) {
    if (tolerance < 0) {
        return false;
    }
    if (tolerance >= 255) {
        return true;
    }
    // |first - second| <= tolerance as one unsigned comparison, and the three channels
    // combined without branches: the searches call this for every candidate place.
    const auto span = static_cast<std::uint32_t>(2 * tolerance);
    auto near = [tolerance, span](std::int32_t first, std::int32_t second) {
        return static_cast<std::uint32_t>(static_cast<std::uint32_t>(first - second + tolerance) <=
                                          span);
    };
    return (near(a[0], b[0]) & near(a[1], b[1]) & near(a[2], b[2])) != 0;
}

inline bool ChannelsWithin(const std::uint8_t* bgr, COLORREF colour, std::int32_t tolerance) {
    const std::uint8_t other[3] = {BlueOf(colour), GreenOf(colour), RedOf(colour)};
    return ChannelsWithin(bgr, other, tolerance);
}

}  // namespace tarnwick
