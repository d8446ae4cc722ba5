/*
 * Paints the fixed screens that stand in for the board, plus a plain grey page. Each painter first
 * covers the whole game area, so nothing of an earlier picture remains, and then draws panels,
 * sprites and labels in back-to-front order. The painters keep no state and share only the area
 * rectangle, the sprites and a helper that centres text. Positions are constants because readers
 * look for these pictures at known places, so moving one changes what they see.
 */
#include "table/art/ScreenArt.h"

#include <array>
#include <string_view>

#include "table/TableGeometry.h"
#include "table/art/CardArt.h"
#include "table/art/DigitArt.h"
#include "table/art/TableColours.h"
#include "table/art/TextArt.h"

namespace tarnwick {

namespace {

using TableGeometry::GameAreaHeight;
using TableGeometry::GameAreaWidth;

constexpr Rect WholeArea = {0, 0, GameAreaWidth, GameAreaHeight};

// The splash screen's sun: rings of colour around (24, 18).
constexpr std::array<std::string_view, 13> Sun = {
    "....yyyyy....",  //
    "..yyyyyyyyy..",  //
    ".yyyoooooyyy.",  //
    ".yyoooooooyy.",  //
    "yyooorrrooooy",  //
    "yyoorrwrrooyy",  //
    "yyoorwwwrrooy",  //
    "yyoorrwrrooyy",  //
    "yyooorrroooyy",  //
    ".yyoooooooyy.",  //
    ".yyyoooooyyy.",  //
    "..yyyyyyyyy..",  //
    "....yyyyy....",
};

// The interlude's pennant on its pole.
constexpr std::array<std::string_view, 9> Pennant = {"kr.......", "krrr.....", "krrrrr...",
                                                     "krrrrrrr.", "krrrrr...", "krrr.....",
                                                     "kr.......", "k........", "k........"};

// Halves the space left over, rounding down: in an area 570 wide, a label 270 wide starts at x 150
// and one 565 wide at 282. The width must be measured at the scale used for drawing, or the label
// sits off centre.
void CentreLabel(Canvas& canvas, std::int32_t y, std::string_view text, COLORREF colour,
                 std::int32_t scale) {
    DrawLabel(canvas, (GameAreaWidth - LabelWidth(text, scale)) / 2, y, text, colour, scale);
}

}  // namespace

void PaintSplash(Canvas& canvas) {
    canvas.FillGradient(WholeArea, MakeColour(20, 28, 70), MakeColour(54, 22, 84));
    SpritePalette sun;
    sun.Set('y', MakeColour(252, 214, 70))
        .Set('o', MakeColour(246, 150, 40))
        .Set('r', MakeColour(214, 60, 40))
        .Set('w', MakeColour(252, 236, 190));
    // The sprite is 13 by 13, so a corner at (18, 12) puts its middle cell at (24, 18). A change
    // of size needs a new corner to keep that centre.
    canvas.DrawSprite(18, 12, Sun, sun);
    CentreLabel(canvas, 120, "GOLF SOLITAIRE", TableColours::Gold, 3);
    // A fan of cards under the title.
    for (std::int32_t i = 0; i < 5; ++i) {
        // The cards start at x 190, 230, 270, 310 and 350, with tops at 194, 186, 180, 186 and
        // 194, so the middle one stands highest. The loop also gives them the values 5 to 9 and
        // alternates the flag after them.
        PaintCard(canvas, 190 + 40 * i,
                  180 + (i == 2             ? 0
                         : i == 1 || i == 3 ? 6
                                            : 14),
                  i + 5, i % 2 == 1, false);
    }
    CentreLabel(canvas, 290, "CLICK TO PLAY", TableColours::Cream, 2);
}

void PaintInterlude(Canvas& canvas) {
    canvas.FillGradient(WholeArea, TableColours::FeltTop, TableColours::FeltBottom);
    const Rect panel = {150, 90, 420, 226};
    // The panel goes down before the pennant, labels and bars, which all lie inside it and would
    // be covered otherwise.
    canvas.FillRounded(panel, 6, TableColours::Cream);
    SpritePalette pennant;
    pennant.Set('k', TableColours::Ink).Set('r', MakeColour(200, 40, 50));
    canvas.DrawSprite(200, 104, Pennant, pennant);
    DrawLabel(canvas, 216, 106, "NEXT GAME", TableColours::Navy, 2);
    DrawLabel(canvas, 196, 150, "SHUFFLING THE DECK", TableColours::Ink);
    DrawLabel(canvas, 220, 166, "GET READY!", TableColours::Ink);
    // A gold divider and a progress bar, half filled.
    canvas.Fill({190, 185, 380, 188},
                canvas.Skinned(TableColours::DarkGold, MakeColour(60, 130, 200)));
    canvas.Fill({198, 202, 372, 210},
                canvas.Skinned(MakeColour(170, 170, 160), MakeColour(90, 60, 70)));
    // The filling keeps 2 pixels inside its track at the left, top and bottom. It covers 90 of the
    // 170 pixels available and is fixed, measuring no real progress.
    canvas.Fill({200, 204, 290, 208},
                canvas.Skinned(MakeColour(40, 120, 190), MakeColour(230, 170, 60)));
}

void PaintLoading(Canvas& canvas) {
    canvas.Fill(WholeArea, MakeColour(16, 20, 28));
    CentreLabel(canvas, 130, "LOADING", TableColours::Cream, 2);
    canvas.Fill({236, 163, 336, 174}, MakeColour(70, 74, 84));
    // Diagonal stripes along the filled part of the bar.
    for (std::int32_t y = 165; y < 172; ++y) {
        for (std::int32_t x = 238; x < 320; ++x) {
            // Pixels with the same x + y share a colour, which makes the slant. In row 165, x 238
            // and 239 give 134 and are light, 240 to 242 give 135 and are dark; each row below
            // shifts the pattern one pixel left.
            const bool light = ((x + y) / 3) % 2 == 0;
            canvas.Put(x, y,
                       light ? canvas.Skinned(MakeColour(110, 210, 120), MakeColour(240, 120, 200))
                             : canvas.Skinned(MakeColour(50, 150, 70), MakeColour(120, 40, 110)));
        }
    }
}

void PaintScoreScreen(Canvas& canvas, std::int32_t score) {
    canvas.FillGradient(WholeArea, MakeColour(70, 20, 36), MakeColour(30, 10, 22));
    CentreLabel(canvas, 90, "GAME OVER", TableColours::Gold, 4);
    CentreLabel(canvas, 160, "WELL PLAYED", TableColours::Cream, 2);
    // The score's banner on the left, its number in a box on the right.
    const Rect banner = {220, 310, 300, 332};
    canvas.FillRounded(banner, 4, canvas.Skinned(TableColours::Gold, MakeColour(70, 160, 220)));
    DrawLabel(canvas, 230, 318, "SCORE", TableColours::Navy);
    // The place comes from the header's constants, so code that looks for the number can use the
    // same ones.
    PaintScoreNumber(canvas, ScoreNumberX, ScoreNumberY, score);
}

void PaintGameOver(Canvas& canvas) {
    canvas.FillGradient(WholeArea, MakeColour(12, 50, 60), MakeColour(8, 24, 30));
    CentreLabel(canvas, 150, "THANKS FOR PLAYING", TableColours::Cream, 2);
    CentreLabel(canvas, 190, "PLAY AGAIN?", TableColours::Gold, 2);
}

void PaintNothing(Canvas& canvas) {
    canvas.Fill(WholeArea, MakeColour(92, 94, 100));
}

}  // namespace tarnwick
