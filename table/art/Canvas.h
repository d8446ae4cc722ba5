#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "platform/Raster.h"
#include "table/art/TableSkin.h"

namespace tarnwick {

// Maps the characters of a picture written as text rows to the colours they paint; a
// character without a colour leaves the pixel as it is.
class SpritePalette {
  public:
    SpritePalette& Set(char code, COLORREF colour);
    bool Find(char code, COLORREF& colour) const;
    // The same palette with every colour passed through `change`.
    SpritePalette Transformed(COLORREF (*change)(COLORREF)) const;

  private:
    std::array<COLORREF, 128> colours{};
    std::array<bool, 128> painted{};
};

// Draws into a bitmap through an origin, so that the painter works in game-area pixels
// wherever the game area lies in the page. Everything is clipped to the bitmap; the pixels
// are drawn by the shared raster functions.
class Canvas {
  public:
    Canvas(PixelBuffer& target, Point origin, TableSkin skin = TableSkin::Practice)
        : target(target), origin(origin), skin(skin) {}

    TableSkin Skin() const { return skin; }
    // The colour of a part that the skins draw differently.
    COLORREF Skinned(COLORREF practice, COLORREF second) const {
        return skin == TableSkin::Second ? second : practice;
    }

    // The colour at (x, y); black outside the bitmap.
    COLORREF At(std::int32_t x, std::int32_t y) const;
    void Put(std::int32_t x, std::int32_t y, COLORREF colour);
    // Mixes `colour` into the pixel: weight 0 keeps it, 256 replaces it.
    void Blend(std::int32_t x, std::int32_t y, COLORREF colour, std::int32_t weight);
    void Fill(const Rect& area, COLORREF colour);
    // A vertical gradient from `top` (first row) to `bottom` (last row).
    void FillGradient(const Rect& area, COLORREF top, COLORREF bottom);
    // A rectangle with corners cut on the diagonal `radius` pixels deep.
    void FillRounded(const Rect& area, std::int32_t radius, COLORREF colour);
    // Paints text rows (all of one length) with the top-left at (x, y); each pixel is
    // `scale` x `scale` pixels. The second skin draws every other pair of rows one pixel to
    // the right, which gives each of its glyphs and marks a shape of its own.
    void DrawSprite(std::int32_t x, std::int32_t y, std::span<const std::string_view> rows,
                    const SpritePalette& palette, std::int32_t scale = 1);

  private:
    PixelBuffer& target;
    Point origin;
    TableSkin skin;
};

}  // namespace tarnwick
