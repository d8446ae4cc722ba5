#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "base/Expected.h"

namespace tarnwick {

// A picture as the system's decoder gives it: 8-bit blue, green, red, alpha pixels, top row
// first, rows of exactly width * 4 bytes.
struct DecodedRows {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes a PNG held in memory with Windows Imaging Component. `allowSize` sees the size from
// the header before any pixel is decoded, so that a huge picture is refused without memory
// spent on it; its error is the decoder's.
Expected<DecodedRows> DecodePngWithWic(
    std::span<const std::uint8_t> bytes,
    const std::function<Expected<void>(std::uint32_t width, std::uint32_t height)>& allowSize);

}  // namespace tarnwick
