/*
 * Prepares a row's conversion once, in a factory, and then applies it to rows through Convert,
 * which writes blue, green and red for each pixel. Masked chooses a plain byte copy when the
 * 32-bit masks match the stored byte order, and otherwise works out a shift and a maximum for each
 * mask. Convert leaves the object unchanged and checks no sizes: the caller provides `width`
 * pixels of source and 3 * width bytes of target.
 */
#include "image/BmpRowFormat.h"

#include <bit>
#include <cstring>

namespace tarnwick {

BmpRowFormat BmpRowFormat::Indexed(std::uint32_t bits, const Palette& palette) {
    BmpRowFormat format;
    format.kind = Kind::Indexed;
    format.bits = bits;
    format.palette = palette;
    return format;
}

BmpRowFormat BmpRowFormat::Masked(std::uint32_t bits, const Masks& masks) {
    BmpRowFormat format;
    const bool bgrx = bits == 32 && masks.red == 0x00FF0000 && masks.green == 0x0000FF00 &&
                      masks.blue == 0x000000FF;
    format.kind = bgrx ? Kind::Bgrx32 : Kind::Masked;
    format.bits = bits;
    format.channels = {MakeChannel(masks.blue), MakeChannel(masks.green), MakeChannel(masks.red)};
    return format;
}

// The members' default values already describe 24-bit rows.
BmpRowFormat BmpRowFormat::Bgr24() {
    return {};
}

BmpRowFormat::Channel BmpRowFormat::MakeChannel(std::uint32_t mask) {
    // Without this, countr_zero would give 32, and shifting a 32-bit value that far is undefined.
    // A max of 0 marks the empty channel for From.
    if (mask == 0) {
        return {};
    }
    const auto shift = static_cast<std::uint32_t>(std::countr_zero(mask));
    // Mask 0x07E0 gives shift 5 and max 63.
    return {mask, shift, std::uint64_t{mask >> shift}};
}

std::uint8_t BmpRowFormat::Channel::From(std::uint32_t word) const {
    if (max == 0) {
        return 0;
    }
    // Rounded, so that 5 bits of 31 give 255 and 16 give 132, as common tools show them.
    const std::uint64_t value = (word & mask) >> shift;
    // Adding half of max rounds the division: 16 of 31 gives (4080 + 15) / 31 = 132. The 64-bit
    // type keeps value * 255 from overflowing under wide masks.
    return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
}

void BmpRowFormat::Convert(const std::uint8_t* source, std::int32_t width,
                           std::uint8_t* target) const {
    switch (kind) {
        case Kind::Indexed:
            ConvertIndexed(source, width, target);
            return;
        case Kind::Masked:
            ConvertMasked(source, width, target);
            return;
        case Kind::Bgr24:
            // Source and target must not overlap.
            std::memcpy(target, source, 3 * static_cast<std::size_t>(width));
            return;
        case Kind::Bgrx32:
            for (std::int32_t x = 0; x < width; ++x, source += 4, target += 3) {
                target[0] = source[0];
                target[1] = source[1];
                target[2] = source[2];
            }
            return;
    }
}

void BmpRowFormat::ConvertIndexed(const std::uint8_t* source, std::int32_t width,
                                  std::uint8_t* target) const {
    // The leftmost pixel sits in the highest bits of its byte.
    const std::uint32_t perByte = 8 / bits;
    const std::uint32_t valueMask = (1u << bits) - 1;
    for (std::int32_t x = 0; x < width; ++x, target += 3) {
        // With 1 bit, pixel 10 is slot 2 of byte 1, shifted down by 8 - 3 = 5.
        const auto slot = static_cast<std::uint32_t>(x) % perByte;
        const std::uint32_t index =
            (source[static_cast<std::uint32_t>(x) / perByte] >> (8 - bits * (slot + 1))) &
            valueMask;
        const RgbQuad colour = palette[index];
        target[0] = colour.blue;
        target[1] = colour.green;
        target[2] = colour.red;
    }
}

void BmpRowFormat::ConvertMasked(const std::uint8_t* source, std::int32_t width,
                                 std::uint8_t* target) const {
    const std::uint32_t bytes = bits / 8;
    for (std::int32_t x = 0; x < width; ++x, source += bytes, target += 3) {
        std::uint32_t word = 0;
        for (std::uint32_t i = 0; i < bytes; ++i) {
            // Built byte by byte, so neither the machine's byte order nor the row's alignment
            // matters.
            word |= static_cast<std::uint32_t>(source[i]) << (8 * i);
        }
        target[0] = channels[0].From(word);
        target[1] = channels[1].From(word);
        target[2] = channels[2].From(word);
    }
}

}  // namespace tarnwick
