/*
 * Writes and reads single pixels of a PixelBuffer and fills whole pictures, with colours held as
 * 0x00BBGGRR. The coordinates are used as given, so callers must stay inside the buffer.
 */
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/PixelBuffer.h"

namespace tarnwick {

// Small helpers for building synthetic pictures and reading captured ones in tests.

inline void PutPixel(PixelBuffer& buffer, std::int32_t x, std::int32_t y, std::uint32_t colour) {
    // Four bytes a pixel, blue first: colour 0x0000FF, pure red, is stored as 0, 0, 255, 0.
    std::uint8_t* pixel = buffer.Row(y) + 4 * x;
    pixel[0] = static_cast<std::uint8_t>(colour >> 16);
    pixel[1] = static_cast<std::uint8_t>(colour >> 8);
    pixel[2] = static_cast<std::uint8_t>(colour);
    pixel[3] = 0;
}

// Colour at (x, y) as 0x00BBGGRR.
inline std::uint32_t GetPixel(const PixelBuffer& buffer, std::int32_t x, std::int32_t y) {
    // Takes the bytes in the order PutPixel stores them; the fourth is ignored, so the top byte of
    // the result is 0.
    const std::uint8_t* pixel = buffer.Row(y) + 4 * x;
    return static_cast<std::uint32_t>(pixel[2]) | static_cast<std::uint32_t>(pixel[1]) << 8 |
           static_cast<std::uint32_t>(pixel[0]) << 16;
}

inline PixelBuffer SolidPicture(std::int32_t width, std::int32_t height, std::uint32_t colour) {
    PixelBuffer buffer;
    buffer.Resize(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            PutPixel(buffer, x, y, colour);
        }
    }
    return buffer;
}

}  // namespace tarnwick
