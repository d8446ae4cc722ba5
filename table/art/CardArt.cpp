/*
 * Builds a card on the canvas in layers, each painted over the one before: a shadow just outside
 * the card, then the outline and face row by row, then either the back pattern or the index and
 * centre picture. PaintCard fixes that order and gets the glyphs through PaintCardIndex and
 * PaintCardCentre. PaintEmptyPlace works alone and derives its inner colour from what the canvas
 * already shows.
 */
#include "table/art/CardArt.h"

#include "table/TableGeometry.h"
#include "table/art/TableColours.h"

namespace tarnwick {

namespace {

using TableGeometry::CardHeight;
using TableGeometry::CardWidth;

constexpr std::int32_t ShadowWeight = 70;
constexpr std::int32_t IndexLeft = 4;
constexpr std::int32_t IndexTop = 3;
// Rows 3 to 5 of the left edge, just below the rounded corner, are the darkest.
constexpr std::int32_t CornerEdgeEnd = 6;

// The outline's rounded corners: on row `row` from the top or bottom, the outline starts
// this many pixels in from the side.
constexpr std::int32_t CornerInset[] = {4, 2, 1};

// The shadow fills the column and the row just past the card, starting at 3 and 4 to stay clear of
// the rounded corners. The first loop includes CardHeight and the second stops short of CardWidth,
// so their shared corner pixel is blended once, not twice.
void PaintShadow(Canvas& canvas, std::int32_t x, std::int32_t y) {
    for (std::int32_t row = 3; row <= CardHeight; ++row) {
        canvas.Blend(x + CardWidth, y + row, 0, ShadowWeight);
    }
    for (std::int32_t column = 4; column < CardWidth; ++column) {
        canvas.Blend(x + column, y + CardHeight, 0, ShadowWeight);
    }
}

// The outline and the face inside it, in `face`.
void PaintBlank(Canvas& canvas, std::int32_t x, std::int32_t y, COLORREF face) {
    const std::int32_t right = x + CardWidth - 1;
    for (std::int32_t row = 0; row < CardHeight; ++row) {
        const std::int32_t fromEdge = row < CardHeight / 2 ? row : CardHeight - 1 - row;
        const std::int32_t inset = fromEdge < 3 ? CornerInset[fromEdge] : 0;
        const std::int32_t py = y + row;
        if (row == 0 || row == CardHeight - 1) {
            canvas.Fill({x + inset, py, right - inset + 1, py + 1},
                        row == 0 ? TableColours::TopEdge : TableColours::SoftEdge);
            continue;
        }
        const bool upper = row < CardHeight / 2;
        COLORREF left = TableColours::LeftEdge;
        if (upper && fromEdge < 3) {
            left = TableColours::TopEdge;
        } else if (row < CornerEdgeEnd) {
            left = TableColours::CornerEdge;
        }
        const COLORREF rightColour =
            upper && fromEdge < 3 ? TableColours::TopEdge : TableColours::SoftEdge;
        // Rows 1 and 50 have a two-pixel run of outline at each end.
        const std::int32_t run = inset == 2 ? 2 : 1;
        // The three fills share their boundaries, so a row has neither gap nor overlap. On row 1
        // the inset is 2 and the run covers columns 2 and 3, meeting row 0, which starts at column
        // 4; a single pixel would leave the outline open there.
        canvas.Fill({x + inset, py, x + inset + run, py + 1}, left);
        canvas.Fill({right - inset - run + 1, py, right - inset + 1, py + 1}, rightColour);
        canvas.Fill({x + inset + run, py, right - inset - run + 1, py + 1}, face);
    }
}

void PaintBack(Canvas& canvas, std::int32_t x, std::int32_t y) {
    PaintBlank(canvas, x, y, TableColours::Face);
    // Starting 3 pixels in leaves two pixels of plain face between the one-pixel side outline and
    // the pattern.
    for (std::int32_t dy = 3; dy < CardHeight - 3; ++dy) {
        for (std::int32_t dx = 3; dx < CardWidth - 3; ++dx) {
            canvas.Put(x + dx, y + dy, BackPatternAt(dx, dy, canvas.Skin()));
        }
    }
}

}  // namespace

void PaintCard(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t value, bool red,
               bool locked, GlyphDrawing drawing) {
    if (value == NoCard) {
        return;
    }
    PaintShadow(canvas, x, y);
    if (value == FaceDown) {
        PaintBack(canvas, x, y);
        return;
    }
    PaintBlank(canvas, x, y, locked ? LockedColour(TableColours::Face) : TableColours::Face);
    PaintCardIndex(canvas, x + IndexLeft, y + IndexTop, value, red, drawing, locked);
    PaintCardCentre(canvas, x, y, value, red, drawing, locked);
}

void PaintEmptyPlace(Canvas& canvas, std::int32_t x, std::int32_t y) {
    const COLORREF line = TableColours::PlaceOutline;
    // The centre pixel has to be read before the two fills below cover it.
    const COLORREF inside = MixColour(canvas.At(x + CardWidth / 2, y + CardHeight / 2), line, 24);
    canvas.FillRounded({x, y, x + CardWidth, y + CardHeight}, 3, line);
    canvas.FillRounded({x + 1, y + 1, x + CardWidth - 1, y + CardHeight - 1}, 3, inside);
}

}  // namespace tarnwick
