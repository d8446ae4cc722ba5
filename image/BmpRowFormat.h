#pragma once

#include <array>
#include <cstdint>

#include "image/CxImage.h"

namespace tarnwick {

// How one stored row of an uncompressed BMP turns into 24-bit pixels (blue, green, red):
// palette indices of 1, 4 or 8 bits, 16- or 32-bit words cut by colour masks, or plain
// 24-bit pixels. The choice is made once per row, never per pixel.
class BmpRowFormat {
  public:
    using Palette = std::array<RgbQuad, 256>;
    struct Masks {
        std::uint32_t red = 0;
        std::uint32_t green = 0;
        std::uint32_t blue = 0;
    };

    // Indices of `bits` (1, 4 or 8) into `palette`; entries the file does not give are black.
    static BmpRowFormat Indexed(std::uint32_t bits, const Palette& palette);
    // Little-endian words of `bits` (16 or 32): each channel is the word's bits under its
    // mask, scaled to 0 to 255. A mask without bits gives 0. The usual 32-bit layout (blue,
    // green, red, unused bytes) is copied byte by byte.
    static BmpRowFormat Masked(std::uint32_t bits, const Masks& masks);
    static BmpRowFormat Bgr24();

    // Converts the first `width` pixels of `source` into `target` (3 bytes a pixel).
    void Convert(const std::uint8_t* source, std::int32_t width, std::uint8_t* target) const;

  private:
    struct Channel {
        std::uint32_t mask = 0;
        std::uint32_t shift = 0;
        std::uint64_t max = 0;  // the largest value under the mask, 0 for no bits

        std::uint8_t From(std::uint32_t word) const;
    };
    enum class Kind { Indexed, Masked, Bgr24, Bgrx32 };

    static Channel MakeChannel(std::uint32_t mask);
    void ConvertIndexed(const std::uint8_t* source, std::int32_t width, std::uint8_t* target) const;
    void ConvertMasked(const std::uint8_t* source, std::int32_t width, std::uint8_t* target) const;

    Kind kind = Kind::Bgr24;
    std::uint32_t bits = 24;
    Palette palette{};
    std::array<Channel, 3> channels{};  // blue, green, red: the order of the target bytes
};

}  // namespace tarnwick
