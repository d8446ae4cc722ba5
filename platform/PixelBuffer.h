#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarnwick {

// Captured screen pixels: 4 bytes per pixel in the order blue, green, red, unused; rows
// top-down, each row starting `stride` bytes after the previous one (stride >= 4 * width).
struct PixelBuffer {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;
    std::vector<std::uint8_t> bytes;

    // Sizes the buffer for width x height pixels with tightly packed rows, all bytes 0.
    void Resize(std::int32_t newWidth, std::int32_t newHeight) {
        width = newWidth > 0 ? newWidth : 0;
        height = newHeight > 0 ? newHeight : 0;
        stride = width * 4;
        bytes.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    }

    std::uint8_t* Row(std::int32_t y) {
        return bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    }
    const std::uint8_t* Row(std::int32_t y) const {
        return bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    }
};

}  // namespace tarnwick
