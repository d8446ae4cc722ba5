/*
 * Records in a bit set which coarse colours occur in an area of a picture, then tells whether
 * given colours may occur there. Dropping the low bits of each channel groups colours into bins,
 * so the area's pixels are read just once, in the constructor, and later questions look at bins
 * alone. A no is certain, but a yes is not: a bin also stands for colours the area lacks.
 */
#include "image/ColourPresence.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tarnwick {

namespace {

// Blue, green and red act as three digits in base `levels`: with 10 levels, 1, 2, 3 give bin 123.
std::size_t BinOf(std::int32_t blue, std::int32_t green, std::int32_t red, std::int32_t levels) {
    return (static_cast<std::size_t>(blue) * static_cast<std::size_t>(levels) +
            static_cast<std::size_t>(green)) *
               static_cast<std::size_t>(levels) +
           static_cast<std::size_t>(red);
}

}  // namespace

ColourPresence::ColourPresence(const PixelBuffer& picture, const Rect& area) {
    const std::int32_t left = std::clamp(area.left, 0, picture.width);
    // Clamping to at least `left` makes a reversed or outside area empty, and then no bin is
    // marked.
    const std::int32_t right = std::clamp(area.right, left, picture.width);
    const std::int32_t top = std::clamp(area.top, 0, picture.height);
    const std::int32_t bottom = std::clamp(area.bottom, top, picture.height);
    for (std::int32_t y = top; y < bottom; ++y) {
        const std::uint8_t* pixel = picture.Row(y) + 4 * std::size_t(left);
        for (std::int32_t x = left; x < right; ++x, pixel += 4) {
            const std::size_t bin = BinOf(pixel[0] >> DroppedBits, pixel[1] >> DroppedBits,
                                          pixel[2] >> DroppedBits, Levels);
            // Bin 70 is bit 6 of word 1.
            seen[bin / 64] |= std::uint64_t{1} << (bin % 64);
        }
    }
}

bool ColourPresence::MayHoldColourNear(const std::uint8_t* bgr, std::int32_t tolerance) const {
    if (tolerance < 0) {
        return false;
    }
    std::int32_t low[3];
    std::int32_t high[3];
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // Limited to 0 to 255 before the shift, so the bins stay in range. The shift keeps order,
        // so each channel value within the tolerance falls in a bin from low to high.
        low[channel] = std::max(bgr[channel] - tolerance, 0) >> DroppedBits;
        high[channel] = std::min(bgr[channel] + tolerance, 255) >> DroppedBits;
    }
    for (std::int32_t blue = low[0]; blue <= high[0]; ++blue) {
        for (std::int32_t green = low[1]; green <= high[1]; ++green) {
            for (std::int32_t red = low[2]; red <= high[2]; ++red) {
                const std::size_t bin = BinOf(blue, green, red, Levels);
                if (seen[bin / 64] & (std::uint64_t{1} << (bin % 64))) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool ColourPresence::MayHoldEveryColourOf(const PixelBuffer& small, std::int32_t tolerance) const {
    // Each colour is looked up once: small pictures have few.
    std::vector<std::uint32_t> colours;
    for (std::int32_t y = 0; y < small.height; ++y) {
        const std::uint8_t* pixel = small.Row(y);
        for (std::int32_t x = 0; x < small.width; ++x, pixel += 4) {
            // The fourth byte is left out, so pixels that differ only there count as one colour.
            colours.push_back(std::uint32_t{pixel[0]} | std::uint32_t{pixel[1]} << 8 |
                              std::uint32_t{pixel[2]} << 16);
        }
    }
    // unique removes only neighbouring duplicates, hence the sort.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    // Stops at the first colour that is surely absent. A picture without pixels gives true.
    return std::all_of(colours.begin(), colours.end(), [&](std::uint32_t colour) {
        const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(colour),
                                     static_cast<std::uint8_t>(colour >> 8),
                                     static_cast<std::uint8_t>(colour >> 16)};
        return MayHoldColourNear(bgr, tolerance);
    });
}

}  // namespace tarnwick
