/*
 * Holds the card glyphs as rows of text and paints them through palettes that give each ink
 * character a colour. The card's value picks the sprite, its colour and the requested drawing pick
 * the pip, and Finish greys the palette of a locked card, so one sprite serves both looks.
 * PaintCardIndex and PaintCardCentre make the same choices, which keeps a card's corner and its
 * large picture in agreement. BackPatternAt needs no sprite: it computes each pixel from its
 * position.
 */
#include "table/art/CardGlyphs.h"

#include <array>

#include "game/Card.h"
#include "table/art/TableColours.h"

namespace tarnwick {

namespace {

using Rows = std::span<const std::string_view>;

// Numerals of the common drawing, 6 x 7, '#' ink.
constexpr std::array<std::string_view, 7> Numerals[10] = {
    {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."},
    {"..##..", ".###..", "..##..", "..##..", "..##..", "..##..", ".####."},
    {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "######"},
    {".####.", "##..##", "....##", "..###.", "....##", "##..##", ".####."},
    {"...##.", "..###.", ".#.##.", "#..##.", "######", "...##.", "...##."},
    {"######", "##....", "#####.", "....##", "....##", "##..##", ".####."},
    {".####.", "##....", "##....", "#####.", "##..##", "##..##", ".####."},
    {"######", "....##", "...##.", "..##..", "..##..", ".##...", ".##..."},
    {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", ".####."},
    {".####.", "##..##", "##..##", ".#####", "....##", "...##.", ".###.."},
};

// Numerals of the second drawing, 5 x 9: only 2, 4 and 8 have one.
constexpr std::array<std::string_view, 9> SecondTwo = {".###.", "#...#", "....#", "....#", "...#.",
                                                       "..#..", ".#...", "#....", "#####"};
constexpr std::array<std::string_view, 9> SecondFour = {"...#.", "..##.", ".#.#.", "#..#.", "#..#.",
                                                        "#####", "...#.", "...#.", "...#."};
constexpr std::array<std::string_view, 9> SecondEight = {
    ".###.", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", "#...#", ".###."};

constexpr std::array<std::string_view, 6> Spade = {"...#...", "..###..", ".#####.",
                                                   "#######", "##.#.##", "...#..."};
constexpr std::array<std::string_view, 6> Heart = {".##.##.", "#######", "#######",
                                                   ".#####.", "..###..", "...#..."};
constexpr std::array<std::string_view, 5> Diamond = {"..#..", ".###.", "#####", ".###.", "..#.."};

// StarRows hands out these same rows, so an edit here changes both the painted star and what its
// callers receive.
constexpr std::array<std::string_view, 10> Star = {
    ".....x##......",  //
    ".....####.....",  //
    "....x####x....",  //
    "##############",  //
    ".############.",  //
    "..##########..",  //
    "...########...",  //
    ".x####..####x.",  //
    ".x###....###x.",  //
    ".##........##.",
};

// The wild card: a green W on a brown badge.
constexpr std::array<std::string_view, 11> Wild = {
    "bbbbbbbbbbbbb",  //
    "bggbbbbbbbggb",  //
    "bggbbbbbbbggb",  //
    "bggbbbgbbbggb",  //
    "bggbbgggbbggb",  //
    "bggbgggggbggb",  //
    "bgggggbgggggb",  //
    "bbgggbbbgggbb",  //
    "bbggbbbbbggbb",  //
    "bbgbbbbbbbgbb",  //
    "bbbbbbbbbbbbb",
};

// The top card: a dark emblem with a light crowned A.
constexpr std::array<std::string_view, 17> TopCardSprite = {
    "ddddddddddd",  //
    "dlddldlddld",  //
    "dllllllllld",  //
    "ddddddddddd",  //
    "dddddlddddd",  //
    "ddddllldddd",  //
    "ddddllldddd",  //
    "dddlldllddd",  //
    "dddlldllddd",  //
    "ddlldddlldd",  //
    "ddlllllllld",  //
    "dllllllllld",  //
    "dllddddddll",  //
    "llddddddddl",  //
    "llddddddddl",  //
    "ddddddddddd",  //
    "ddlllllllld",
};

constexpr std::int32_t NumeralStep = 7;  // from the first numeral of 10 or 11 to the second
// Each pip starts one blank row below its numeral: the common numerals fill rows 0 to 6 and the
// pip starts at 8, the second ones fill rows 0 to 8 and the pip starts at 10.
constexpr std::int32_t PipTop = 8;
constexpr std::int32_t SecondPipTop = 10;

// The soft 'x' colour is mixed with the playable face here, before Finish greys the whole palette.
// On a locked card it therefore still lies between the greyed ink and the greyed face.
SpritePalette InkPalette(bool red) {
    const COLORREF ink = red ? TableColours::RedInk : TableColours::BlackInk;
    SpritePalette palette;
    palette.Set('#', ink).Set('x', MixColour(ink, TableColours::Face, 128));
    return palette;
}

SpritePalette WildPalette() {
    SpritePalette palette;
    palette.Set('b', MakeColour(140, 82, 40)).Set('g', MakeColour(60, 200, 70));
    return palette;
}

SpritePalette TopCardPalette() {
    SpritePalette palette;
    palette.Set('d', TableColours::Navy).Set('l', MakeColour(236, 200, 96));
    return palette;
}

SpritePalette Finish(const SpritePalette& palette, bool locked) {
    return locked ? palette.Transformed(LockedColour) : palette;
}

bool HasSecondDrawing(std::int32_t value) {
    return value == 2 || value == 4 || value == 8;
}

// Any value other than 2 or 4 gets the 8, so callers must check UsesSecondDrawing first.
Rows SecondNumeral(std::int32_t value) {
    return value == 2 ? Rows(SecondTwo) : value == 4 ? Rows(SecondFour) : Rows(SecondEight);
}

// A black 2, 4 or 8 keeps the common numeral whichever drawing is asked for.
bool UsesSecondDrawing(std::int32_t value, bool red, GlyphDrawing drawing) {
    return red && drawing == GlyphDrawing::Second && HasSecondDrawing(value);
}

}  // namespace

COLORREF LockedColour(COLORREF colour) {
    return MixColour(colour, MakeColour(148, 148, 148), 92);
}

// The span views an array with static storage, so it stays valid for the whole run.
Rows StarRows() {
    return Star;
}

COLORREF BackPatternAt(std::int32_t dx, std::int32_t dy, TableSkin skin) {
    if (skin == TableSkin::Second) {
        // A wine-red field with light bands and a dot between them.
        if (dy % 4 == 0) {
            return MakeColour(236, 206, 196);
        }
        // Light bands fall on rows 0, 4, 8 and so on, which puts the dots on the row midway
        // between two bands, one in every four columns.
        if (dy % 4 == 2 && dx % 4 == 1) {
            return MakeColour(250, 236, 150);
        }
        return MakeColour(128, 28, 44);
    }
    // A blue field with a light diagonal lattice and a dot in every diamond.
    const std::int32_t u = (dx + dy) % 6;
    // In C++ the remainder takes the sign of the dividend, so 60 is added to keep it from going
    // negative; being a multiple of 6, it doesn't shift the pattern. At (3, 48), -45 becomes 15
    // and v is 3, so with u = 51 % 6 = 3 the pixel is a dot; without the 60, v would be -3 and the
    // dot would be lost. This holds while dy exceeds dx by no more than 60.
    const std::int32_t v = (dx - dy + 60) % 6;
    if (u == 0 || v == 0) {
        return MakeColour(196, 212, 240);
    }
    if (u == 3 && v == 3) {
        return MakeColour(120, 150, 220);
    }
    return MakeColour(36, 70, 160);
}

void PaintCardIndex(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t value, bool red,
                    GlyphDrawing drawing, bool locked) {
    if (value == StarCard) {
        canvas.DrawSprite(x, y, Star, Finish(InkPalette(red), locked));
        return;
    }
    if (value == WildCard) {
        canvas.DrawSprite(x, y, Wild, Finish(WildPalette(), locked));
        return;
    }
    if (value == TopCard) {
        canvas.DrawSprite(x, y, TopCardSprite, Finish(TopCardPalette(), locked));
        return;
    }
    // The picture cards have returned by now. This range also keeps the lookups below inside
    // Numerals, whose indexes run from 0 to 9.
    if (value < 1 || value > 11) {
        return;
    }
    const SpritePalette ink = Finish(InkPalette(red), locked);
    if (UsesSecondDrawing(value, red, drawing)) {
        canvas.DrawSprite(x, y, SecondNumeral(value), ink);
        canvas.DrawSprite(x, y + SecondPipTop, Diamond, ink);
        return;
    }
    // For 10 the second numeral is Numerals[0] and for 11 it is Numerals[1]. The numerals are 6
    // wide, so a step of 7 leaves one blank column between them.
    if (value >= 10) {
        canvas.DrawSprite(x, y, Numerals[1], ink);
        canvas.DrawSprite(x + NumeralStep, y, Numerals[value - 10], ink);
    } else {
        canvas.DrawSprite(x, y, Numerals[value], ink);
    }
    canvas.DrawSprite(x, y + PipTop, red ? Rows(Heart) : Rows(Spade), ink);
}

void PaintCardCentre(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t value, bool red,
                     GlyphDrawing drawing, bool locked) {
    // The left offsets depend on the sprite widths: at double size the star's middle is at 5 + 28
    // / 2 = 19, the wild card's at 6 + 26 / 2 = 19, the heart's and spade's at 12 + 14 / 2 = 19
    // and the diamond's at 14 + 10 / 2 = 19. The top card's emblem is drawn without Scale, 11
    // pixels wide from column 13. A sprite of another width needs a new offset.
    constexpr std::int32_t Scale = 2;
    if (value == StarCard) {
        canvas.DrawSprite(x + 5, y + 26, Star, Finish(InkPalette(red), locked), Scale);
    } else if (value == WildCard) {
        canvas.DrawSprite(x + 6, y + 25, Wild, Finish(WildPalette(), locked), Scale);
    } else if (value == TopCard) {
        canvas.DrawSprite(x + 13, y + 26, TopCardSprite, Finish(TopCardPalette(), locked));
    } else if (value >= 1 && value <= 11) {
        const SpritePalette ink = Finish(InkPalette(red), locked);
        // The same test as in PaintCardIndex, so a card with a diamond in its corner has one in
        // the centre too.
        if (UsesSecondDrawing(value, red, drawing)) {
            canvas.DrawSprite(x + 14, y + 28, Diamond, ink, Scale);
        } else {
            canvas.DrawSprite(x + 12, y + 28, red ? Rows(Heart) : Rows(Spade), ink, Scale);
        }
    }
}

}  // namespace tarnwick
