/*
 * Draws into pixel buffers of four bytes a pixel: fills, single pixels, lines and copies from
 * other pictures. Work on one pixel goes through Inside, which lets DrawLine run past the edges.
 * The two picture copies instead share ClipCopy, which works out the overlap once so that their
 * loops need no test for each pixel. StoreColour sets the byte order wherever a COLORREF is
 * written, while the copies move the bytes as they are.
 */
#include "platform/Raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tarnwick {

namespace {

void StoreColour(std::uint8_t* pixel, COLORREF colour) {
    pixel[0] = BlueOf(colour);
    pixel[1] = GreenOf(colour);
    pixel[2] = RedOf(colour);
    pixel[3] = 0;
}

bool Inside(const PixelBuffer& picture, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < picture.width && y < picture.height;
}

// The parts of a copy of `width` x `height` pixels to (x, y) that land inside the target.
struct Clip {
    std::int32_t skipX = 0;
    std::int32_t skipY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The skips count the source columns and rows that fall left of or above the target. For 10
// columns at x = -3 on a target 100 wide, skipX is 3 and width is min(10, 103) - 3 = 7; at x = 95
// they are 0 and 5. A copy wholly outside gives a width or height of zero or less, which callers
// must take as nothing to copy.
Clip ClipCopy(const PixelBuffer& target, std::int32_t x, std::int32_t y, std::int32_t width,
              std::int32_t height) {
    Clip clip;
    clip.skipX = std::max(0, -x);
    clip.skipY = std::max(0, -y);
    clip.width = std::min(width, target.width - x) - clip.skipX;
    clip.height = std::min(height, target.height - y) - clip.skipY;
    return clip;
}

}  // namespace

void FillRect(PixelBuffer& target, const Rect& area, COLORREF colour) {
    const std::int32_t left = std::max(area.left, 0);
    const std::int32_t right = std::min(area.right, target.width);
    const std::int32_t top = std::max(area.top, 0);
    const std::int32_t bottom = std::min(area.bottom, target.height);
    for (std::int32_t y = top; y < bottom; ++y) {
        std::uint8_t* row = target.Row(y);
        for (std::int32_t x = left; x < right; ++x) {
            StoreColour(row + 4 * x, colour);
        }
    }
}

void PlotPixel(PixelBuffer& target, std::int32_t x, std::int32_t y, COLORREF colour) {
    if (Inside(target, x, y)) {
        StoreColour(target.Row(y) + 4 * x, colour);
    }
}

COLORREF PixelAt(const PixelBuffer& picture, std::int32_t x, std::int32_t y) {
    return Inside(picture, x, y) ? ColourFromBgr(picture.Row(y) + 4 * x) : 0;
}

COLORREF MixColour(COLORREF from, COLORREF to, std::int32_t weight) {
    // The division rounds towards zero, so 200 mixed to 100 at weight 64 gives 200 - 25 = 175.
    // Weights outside 0 to 256 can leave the byte range and wrap.
    auto mix = [weight](std::int32_t a, std::int32_t b) {
        return static_cast<std::uint8_t>(a + ((b - a) * weight) / 256);
    };
    return MakeColour(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)),
                      mix(BlueOf(from), BlueOf(to)));
}

void BlendPixel(PixelBuffer& target, std::int32_t x, std::int32_t y, COLORREF colour,
                std::int32_t weight) {
    if (Inside(target, x, y)) {
        std::uint8_t* pixel = target.Row(y) + 4 * x;
        StoreColour(pixel, MixColour(ColourFromBgr(pixel), colour, weight));
    }
}

void DrawLine(PixelBuffer& target, Point from, Point to, COLORREF colour) {
    const std::int32_t dx = std::abs(to.x - from.x);
    const std::int32_t dy = -std::abs(to.y - from.y);
    const std::int32_t stepX = from.x < to.x ? 1 : -1;
    const std::int32_t stepY = from.y < to.y ? 1 : -1;
    // Bresenham's method, with dy kept negative. From (0, 0) to (3, 1) the error starts at 2 and
    // the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
    std::int32_t error = dx + dy;
    Point at = from;
    while (true) {
        PlotPixel(target, at.x, at.y, colour);
        if (at.x == to.x && at.y == to.y) {
            return;
        }
        // Both tests below need the error from before either update, so that one pass can step in
        // x and y together.
        const std::int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.y += stepY;
        }
    }
}

void CopyOpaque(PixelBuffer& target, std::int32_t x, std::int32_t y, const PixelBuffer& picture,
                const Rect& part) {
    const Rect inside{std::max(part.left, 0), std::max(part.top, 0),
                      std::min(part.right, picture.width), std::min(part.bottom, picture.height)};
    if (inside.IsEmpty()) {
        return;
    }
    // What was cut off the left or top of the part shifts the destination, so the rest keeps its
    // place: part.left = -5 moves x right by 5.
    x += inside.left - part.left;
    y += inside.top - part.top;
    const Clip clip = ClipCopy(target, x, y, inside.Width(), inside.Height());
    for (std::int32_t row = 0; row < clip.height; ++row) {
        const std::uint8_t* from =
            picture.Row(inside.top + clip.skipY + row) + 4 * (inside.left + clip.skipX);
        // clip.width can be negative here; as an unsigned size it would become a huge count, hence
        // the floor at zero.
        std::memcpy(target.Row(y + clip.skipY + row) + 4 * (x + clip.skipX), from,
                    4 * static_cast<std::size_t>(std::max(clip.width, 0)));
    }
}

PixelBuffer CutPicture(const PixelBuffer& source, const Rect& region) {
    PixelBuffer piece;
    piece.Resize(region.Width(), region.Height());
    // A region starting at x = -2 leaves the first two columns as Resize made them.
    CopyOpaque(piece, 0, 0, source, region);
    return piece;
}

void DrawTransparent(PixelBuffer& target, std::int32_t x, std::int32_t y,
                     const PixelBuffer& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    // The key is the picture's own corner even when clipping leaves that corner out. Its fourth
    // byte is not compared.
    const std::uint8_t* key = picture.Row(0);
    const Clip clip = ClipCopy(target, x, y, picture.width, picture.height);
    for (std::int32_t row = 0; row < clip.height; ++row) {
        const std::uint8_t* from = picture.Row(clip.skipY + row) + 4 * clip.skipX;
        std::uint8_t* to = target.Row(y + clip.skipY + row) + 4 * (x + clip.skipX);
        for (std::int32_t column = 0; column < clip.width; ++column, from += 4, to += 4) {
            if (from[0] != key[0] || from[1] != key[1] || from[2] != key[2]) {
                std::memcpy(to, from, 4);
            }
        }
    }
}

}  // namespace tarnwick
