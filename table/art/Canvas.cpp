#include "table/art/Canvas.h"

#include <algorithm>

namespace tarnwick {

COLORREF MixColour(COLORREF from, COLORREF to, std::int32_t weight) {
    auto mix = [weight](std::int32_t a, std::int32_t b) {
        return static_cast<std::uint8_t>(a + ((b - a) * weight) / 256);
    };
    return MakeColour(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)),
                      mix(BlueOf(from), BlueOf(to)));
}

SpritePalette& SpritePalette::Set(char code, COLORREF colour) {
    const auto index = static_cast<unsigned char>(code) & 0x7F;
    colours[index] = colour;
    painted[index] = true;
    return *this;
}

bool SpritePalette::Find(char code, COLORREF& colour) const {
    const auto index = static_cast<unsigned char>(code) & 0x7F;
    colour = colours[index];
    return painted[index] && static_cast<unsigned char>(code) < 0x80;
}

SpritePalette SpritePalette::Transformed(COLORREF (*change)(COLORREF)) const {
    SpritePalette result = *this;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        result.colours[i] = change(colours[i]);
    }
    return result;
}

bool Canvas::Inside(std::int32_t x, std::int32_t y) const {
    const std::int32_t px = x + origin.x;
    const std::int32_t py = y + origin.y;
    return px >= 0 && py >= 0 && px < target.width && py < target.height;
}

COLORREF Canvas::At(std::int32_t x, std::int32_t y) const {
    if (!Inside(x, y)) {
        return 0;
    }
    return ColourFromBgr(target.Row(y + origin.y) + 4 * (x + origin.x));
}

void Canvas::Put(std::int32_t x, std::int32_t y, COLORREF colour) {
    if (!Inside(x, y)) {
        return;
    }
    std::uint8_t* pixel = target.Row(y + origin.y) + 4 * (x + origin.x);
    pixel[0] = BlueOf(colour);
    pixel[1] = GreenOf(colour);
    pixel[2] = RedOf(colour);
    pixel[3] = 0;
}

void Canvas::Blend(std::int32_t x, std::int32_t y, COLORREF colour, std::int32_t weight) {
    if (Inside(x, y)) {
        Put(x, y, MixColour(At(x, y), colour, weight));
    }
}

void Canvas::Fill(const Rect& area, COLORREF colour) {
    const std::int32_t left = std::max(area.left, -origin.x);
    const std::int32_t right = std::min(area.right, target.width - origin.x);
    const std::int32_t top = std::max(area.top, -origin.y);
    const std::int32_t bottom = std::min(area.bottom, target.height - origin.y);
    for (std::int32_t y = top; y < bottom; ++y) {
        std::uint8_t* pixel = target.Row(y + origin.y) + 4 * (left + origin.x);
        for (std::int32_t x = left; x < right; ++x, pixel += 4) {
            pixel[0] = BlueOf(colour);
            pixel[1] = GreenOf(colour);
            pixel[2] = RedOf(colour);
            pixel[3] = 0;
        }
    }
}

void Canvas::FillGradient(const Rect& area, COLORREF top, COLORREF bottom) {
    const std::int32_t span = std::max(area.Height() - 1, 1);
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const COLORREF colour = MixColour(top, bottom, (y - area.top) * 256 / span);
        Fill({area.left, y, area.right, y + 1}, colour);
    }
}

void Canvas::FillRounded(const Rect& area, std::int32_t radius, COLORREF colour) {
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::int32_t fromEdge = std::min(y - area.top, area.bottom - 1 - y);
        const std::int32_t inset = std::max(radius - fromEdge, 0);
        Fill({area.left + inset, y, area.right - inset, y + 1}, colour);
    }
}

void Canvas::DrawSprite(std::int32_t x, std::int32_t y, std::span<const std::string_view> rows,
                        const SpritePalette& palette, std::int32_t scale) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            COLORREF colour = 0;
            if (!palette.Find(rows[row][column], colour)) {
                continue;
            }
            const std::int32_t left = x + static_cast<std::int32_t>(column) * scale;
            const std::int32_t top = y + static_cast<std::int32_t>(row) * scale;
            Fill({left, top, left + scale, top + scale}, colour);
        }
    }
}

}  // namespace tarnwick
