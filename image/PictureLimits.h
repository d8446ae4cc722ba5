#pragma once

#include <cassert>
#include <cstdint>
#include <string>

#include "base/Expected.h"

namespace tarnwick {

// Bounds on the pictures users hand in (screenshots, templates), checked before anything is
// allocated, so that a damaged or hostile file cannot make us reserve gigabytes: a picture
// may hold as many pixels as an 8K screen (7680 x 4320) and a little more, and a file may be
// as large as such a picture stored with 16 bits a channel and alpha.
inline constexpr std::uint64_t MaxPicturePixels = std::uint64_t{1} << 25;
inline constexpr std::uint64_t MaxPictureFileBytes = std::uint64_t{8} << 25;

// Succeeds when a picture of width x height pixels (both positive, as the decoders check
// first) is within the bounds; otherwise says so, prefixed by `format` ("BMP", "PNG").
inline Expected<void> PictureSizeAllowed(std::uint64_t width, std::uint64_t height,
                                         const char* format) {
    assert(width > 0 && height > 0);
    if (width * height <= MaxPicturePixels) {
        return {};
    }
    return Fail(std::string(format) + ": picture of " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels is larger than the " +
                std::to_string(MaxPicturePixels) + " pixels allowed");
}

}  // namespace tarnwick
