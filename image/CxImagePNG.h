#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "image/CxImage.h"

namespace tarnwick {

// Reads PNG files into a 24-bit image through libpng (on Windows through the system's own
// decoder, which gives the same pixels): every colour type and bit depth,
// interlaced or not. Colour values are taken as stored (no gamma or colour-profile
// conversion, as a screenshot holds the screen's own values); 16-bit channels are scaled to
// 8 bits and alpha is dropped, as the 32-bit BMP reader drops it. The picture bounds are
// checked from the header before the pixels are allocated; a damaged file gives a one-line
// error from libpng's own checks.
class CxImagePNG : public CxImage {
  public:
    static constexpr std::array<std::uint8_t, 8> Signature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1a, '\n'};

    static bool HasSignature(std::span<const std::uint8_t> bytes) {
        return bytes.size() >= Signature.size() &&
               std::equal(Signature.begin(), Signature.end(), bytes.begin());
    }

    bool Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace tarnwick
