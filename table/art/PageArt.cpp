/*
 * Paints the items around the game area at fixed places taken from the constants in the header.
 * The two markers are small sprites, the button is a stack of rounded fills with a label on top,
 * and the score passes its number on to PaintPlayAgainNumber. Coordinates may be negative or lie
 * past the game's right edge, so the canvas has to cover those parts of the page.
 */
#include "table/art/PageArt.h"

#include <array>
#include <string_view>

#include "table/art/TableColours.h"
#include "table/art/TextArt.h"

namespace tarnwick {

namespace {

// Its 11 x 11 size must match AnchorMarkerArea, because only the area's left and top are used when
// it is drawn.
constexpr std::array<std::string_view, 11> AnchorMarkerSprite = {
    "ddggggggggd",  //
    "dgggggggggd",  //
    "gggkrrrgggg",  //
    "gggkrrrrggg",  //
    "gggkrrrgggg",  //
    "gggkggggggg",  //
    "gggkggggggg",  //
    "gggkggggggg",  //
    "ggwwwwwgggg",  //
    "dgggggggggd",  //
    "ddggggggggd",
};

constexpr std::array<std::string_view, 7> BlankOutMarkerSprite = {
    "bbbbbbbbbb",  //
    "bbbbwwbbbb",  //
    "bbbbbbbbbb",  //
    "bbbwwwbbbb",  //
    "bbbbwwbbbb",  //
    "bbbbwwbbbb",  //
    "bbbwwwwbbb",
};

// A COLORREF written in hex runs blue, green, red: this is red 255, green 150, blue 0.
constexpr COLORREF Orange = 0x0096FF;
constexpr COLORREF LabelColour = 0x212121;
constexpr COLORREF HoverRing = MakeColour(255, 222, 150);
constexpr std::int32_t ButtonWidth = 129;
constexpr std::int32_t LipHeight = 4;

}  // namespace

void PaintAnchorMarker(Canvas& canvas) {
    SpritePalette palette;
    palette.Set('d', canvas.Skinned(MakeColour(20, 60, 30), MakeColour(30, 30, 90)))
        .Set('g', canvas.Skinned(MakeColour(46, 150, 64), MakeColour(70, 90, 220)))
        .Set('k', MakeColour(30, 30, 30))
        .Set('r', MakeColour(224, 44, 44))
        .Set('w', MakeColour(236, 236, 226));
    canvas.DrawSprite(AnchorMarkerArea.left, AnchorMarkerArea.top, AnchorMarkerSprite, palette);
}

void PaintPlayAgainButton(Canvas& canvas, bool shaded) {
    const Rect body = {PlayAgainEdgeLeft, PlayAgainEdgeTop, PlayAgainEdgeLeft + ButtonWidth,
                       PlayAgainEdgeTop + PlayAgainEdgeHeight};
    // The lip goes first: it starts 4 pixels above the body's bottom edge, and the body then
    // covers that part, leaving only the 4 pixels below in sight.
    canvas.FillRounded({body.left + 2, body.bottom - 4, body.right - 2, body.bottom + LipHeight}, 2,
                       Orange);
    canvas.FillRounded(body, 5, shaded ? HoverRing : Orange);
    // The two-pixel inset is what leaves the fill beneath visible as the rim.
    canvas.FillRounded({body.left + 2, body.top + 2, body.right - 2, body.bottom - 2}, 4,
                       shaded ? MakeColour(0, 0, 0) : LabelColour);
    const std::string_view text = "PLAY AGAIN";
    DrawLabel(canvas, (body.left + body.right - LabelWidth(text)) / 2, body.top + 8, text,
              MakeColour(250, 250, 250));
}

void PaintPlayAgainScore(Canvas& canvas, std::int32_t score, PlayAgainFont font) {
    DrawLabel(canvas, PlayAgainScoreArea.left - 40, PlayAgainScoreArea.top + 7, "SCORE",
              MakeColour(200, 200, 200));
    // With the 13-row font, starting 4 down leaves 4 rows free below as well in the 21-row area.
    PaintPlayAgainNumber(canvas, PlayAgainScoreArea.left + 2, PlayAgainScoreArea.top + 4, score,
                         font);
}

void PaintBlankOutMarker(Canvas& canvas) {
    SpritePalette palette;
    palette.Set('b', MakeColour(40, 90, 200)).Set('w', MakeColour(240, 244, 250));
    canvas.DrawSprite(BlankOutMarkerArea.left, BlankOutMarkerArea.top, BlankOutMarkerSprite,
                      palette);
}

}  // namespace tarnwick
