#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarnwick {

// One bitmap file compiled into the program.
struct EmbeddedBitmap {
    std::uint16_t id = 0;
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
};

// Every resources/bitmaps/<id>.bmp of the source tree, as the build embedded it. The
// definition is generated at build time (cmake/EmbedResources.cmake).
std::span<const EmbeddedBitmap> EmbeddedBitmaps();

}  // namespace tarnwick
