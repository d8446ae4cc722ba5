#pragma once

#include <cstdint>
#include <span>

#include "image/CxImage.h"

namespace tarnwick {

// Reads PNG files into a 24-bit image through libpng: every colour type and bit depth,
// interlaced or not. Colour values are taken as stored (no gamma or colour-profile
// conversion, as a screenshot holds the screen's own values); 16-bit channels are scaled to
// 8 bits and alpha is dropped, as the 32-bit BMP reader drops it. The picture bounds are
// checked from the header before the pixels are allocated; a damaged file gives a one-line
// error from libpng's own checks.
class CxImagePNG : public CxImage {
  public:
    static constexpr std::size_t SignatureSize = 8;

    static bool HasSignature(std::span<const std::uint8_t> bytes);

    bool Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace tarnwick
