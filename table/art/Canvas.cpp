/*
 * Implements the drawing primitives the table's art is built from. Each Canvas call adds the
 * origin once and hands the result to the raster functions; gradients, cut corners and sprites are
 * broken down into Fill calls, so they inherit its shift and clipping. SpritePalette decides which
 * characters of a sprite paint and in which colour.
 */
#include "table/art/Canvas.h"

#include <algorithm>

namespace tarnwick {

SpritePalette& SpritePalette::Set(char code, COLORREF colour) {
    const auto index = static_cast<unsigned char>(code) & 0x7F;
    colours[index] = colour;
    painted[index] = true;
    return *this;
}

bool SpritePalette::Find(char code, COLORREF& colour) const {
    // The mask keeps the index inside the 128 entries, and the test below rejects codes from 0x80
    // on. `colour` is written even when the result is false, so callers must check the result
    // first.
    const auto index = static_cast<unsigned char>(code) & 0x7F;
    colour = colours[index];
    return painted[index] && static_cast<unsigned char>(code) < 0x80;
}

SpritePalette SpritePalette::Transformed(COLORREF (*change)(COLORREF)) const {
    SpritePalette result = *this;
    // Entries without a colour pass through `change` too, but their painted flags stay false, so
    // the same characters paint as before.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        result.colours[i] = change(colours[i]);
    }
    return result;
}

COLORREF Canvas::At(std::int32_t x, std::int32_t y) const {
    return PixelAt(target, x + origin.x, y + origin.y);
}

void Canvas::Put(std::int32_t x, std::int32_t y, COLORREF colour) {
    PlotPixel(target, x + origin.x, y + origin.y, colour);
}

void Canvas::Blend(std::int32_t x, std::int32_t y, COLORREF colour, std::int32_t weight) {
    BlendPixel(target, x + origin.x, y + origin.y, colour, weight);
}

void Canvas::Fill(const Rect& area, COLORREF colour) {
    FillRect(target, area.Offset(origin), colour);
}

void Canvas::FillGradient(const Rect& area, COLORREF top, COLORREF bottom) {
    // Dividing by the height less one lets the last row reach weight 256: five rows get 0, 64,
    // 128, 192 and 256. The minimum of 1 avoids dividing by zero for a single row.
    const std::int32_t span = std::max(area.Height() - 1, 1);
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const COLORREF colour = MixColour(top, bottom, (y - area.top) * 256 / span);
        Fill({area.left, y, area.right, y + 1}, colour);
    }
}

void Canvas::FillRounded(const Rect& area, std::int32_t radius, COLORREF colour) {
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::int32_t fromEdge = std::min(y - area.top, area.bottom - 1 - y);
        // With radius 4 the rows are inset by 4, 3, 2, 1 and then 0, mirrored at the bottom.
        const std::int32_t inset = std::max(radius - fromEdge, 0);
        Fill({area.left + inset, y, area.right - inset, y + 1}, colour);
    }
}

void Canvas::DrawSprite(std::int32_t x, std::int32_t y, std::span<const std::string_view> rows,
                        const SpritePalette& palette, std::int32_t scale) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // In the second skin rows 2, 3, 6, 7 and so on move right by one scaled pixel, so a sprite
        // can reach that much beyond its own width.
        const std::int32_t slant = skin == TableSkin::Second && (row / 2) % 2 == 1 ? scale : 0;
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            COLORREF colour = 0;
            if (!palette.Find(rows[row][column], colour)) {
                continue;
            }
            const std::int32_t left = x + slant + static_cast<std::int32_t>(column) * scale;
            const std::int32_t top = y + static_cast<std::int32_t>(row) * scale;
            Fill({left, top, left + scale, top + scale}, colour);
        }
    }
}

}  // namespace tarnwick
