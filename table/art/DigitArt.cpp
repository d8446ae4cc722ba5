/*
 * Paints scores digit by digit from fonts stored as text rows, each indexed by the digit's value.
 * DigitsOf strips the sign and yields decimal characters, so both number painters draw the minus
 * themselves and then walk the digits from left to right. PaintScoreNumber uses boxes of fixed
 * width on a rounded ground and picks font and colours by sign. PaintPlayAgainNumber draws bare
 * white ink, advances by each glyph's own width and reports the total. The canvas's skin changes
 * the minus sign in the first and the digit height in the second.
 */
#include "table/art/DigitArt.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "table/art/TableColours.h"

namespace tarnwick {

namespace {

using Rows = std::span<const std::string_view>;

// The score screen's green digits, 5 x 8 ink inside a one-pixel margin.
constexpr std::array<std::string_view, 8> GreenDigits[10] = {
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "..#..", "#####"},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#....", "#####"},
    {"####.", "....#", "....#", ".###.", "....#", "....#", "....#", "####."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#.", "...#."},
    {"#####", "#....", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {".###.", "#....", "#....", "####.", "#...#", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", "#...#", ".####", "....#", "....#", ".###."},
};

// Within a font every digit has the same number of rows and the same width. PaintPlayAgainNumber
// relies on this when it takes the height of digit 0 for the whole font.
constexpr std::array<std::string_view, 13> Digits13[10] = {
    {".#####.", "##...##", "##...##", "##..###", "##..###", "##.#.##", "##.#.##", "##.#.##",
     "###..##", "###..##", "##...##", "##...##", ".#####."},
    {"...##..", "..###..", ".####..", "##.##..", "...##..", "...##..", "...##..", "...##..",
     "...##..", "...##..", "...##..", "...##..", "#######"},
    {".#####.", "##...##", ".....##", ".....##", "....##.", "...##..", "..##...", ".##....",
     "##.....", "##.....", "##.....", "##.....", "#######"},
    {".#####.", "##...##", ".....##", ".....##", ".....##", "..####.", ".....##", ".....##",
     ".....##", ".....##", ".....##", "##...##", ".#####."},
    {"....##.", "...###.", "..####.", ".##.##.", "##..##.", "##..##.", "#######", "....##.",
     "....##.", "....##.", "....##.", "....##.", "....##."},
    {"#######", "##.....", "##.....", "##.....", "######.", ".....##", ".....##", ".....##",
     ".....##", ".....##", ".....##", "##...##", ".#####."},
    {"..####.", ".##....", "##.....", "##.....", "######.", "##...##", "##...##", "##...##",
     "##...##", "##...##", "##...##", "##...##", ".#####."},
    {"#######", "#######", "......#", ".....#.", "....##.", "....#..", "....#..", "...#...",
     "...#...", "...#...", "..#....", "..#....", "..#...."},
    {".#####.", "##...##", "##...##", "##...##", "##...##", ".#####.", "##...##", "##...##",
     "##...##", "##...##", "##...##", "##...##", ".#####."},
    {".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", ".######", ".....##",
     ".....##", ".....##", ".....##", "....##.", ".####.."},
};

constexpr std::array<std::string_view, 10> Digits10[10] = {
    {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##",
     ".####."},
    {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..",
     "######"},
    {".####.", "##..##", "....##", "....##", "...##.", "..##..", ".##...", "##....", "##....",
     "######"},
    {".####.", "##..##", "....##", "....##", "..###.", "....##", "....##", "....##", "##..##",
     ".####."},
    {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##.", "...##.",
     "...##."},
    {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "....##", "##..##",
     ".####."},
    {".####.", "##....", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", "##..##",
     ".####."},
    {"######", "....##", "....##", "...##.", "...##.", "..##..", "..##..", "..##..", ".##...",
     ".##..."},
    {".####.", "##..##", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", "##..##",
     ".####."},
    {".####.", "##..##", "##..##", "##..##", "##..##", ".#####", "....##", "....##", "##..##",
     ".####."},
};

// Also the ink of the score screen's white digits.
constexpr std::array<std::string_view, 9> Digits9[10] = {
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"},
    {".###.", "#...#", "....#", "....#", "...#.", "..#..", ".#...", "#....", "#####"},
    {"####.", "....#", "....#", "....#", ".###.", "....#", "....#", "....#", "####."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#..#.", "#####", "...#.", "...#.", "...#."},
    {"#####", "#....", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."},
    {".###.", "#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"#####", "....#", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#..."},
    {".###.", "#...#", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", "#...#", "#...#", ".####", "....#", "....#", ".###."},
};

constexpr std::array<std::string_view, 3> PlayAgainMinus = {"#####", "#####", "#####"};

constexpr COLORREF GreenGround = MakeColour(22, 70, 34);
constexpr COLORREF GreenInk = MakeColour(150, 236, 140);
constexpr COLORREF GreyGround = MakeColour(58, 58, 62);
constexpr COLORREF GreyInk = MakeColour(248, 248, 248);
constexpr COLORREF PurpleInk = MakeColour(120, 40, 150);
constexpr COLORREF Tile = MakeColour(244, 244, 244);

// The result has no sign, and a score of 0 gives "0", so there is at least one digit to paint. The
// lowest 32-bit score, -2147483648, gives 2147483648, which would not fit in 32 bits.
std::string DigitsOf(std::int32_t score) {
    // Through 64 bits, so that the most negative score has a magnitude.
    return std::to_string(std::llabs(static_cast<long long>(score)));
}

// A digit box: the ground (or a white tile), then the ink one pixel in from the top-left.
void PaintDigitBox(Canvas& canvas, std::int32_t x, std::int32_t y, Rows ink, std::int32_t width,
                   std::int32_t height, COLORREF ground, COLORREF colour) {
    // The box has to be two pixels wider and taller than the ink for an even margin: 5 x 8 ink
    // goes in a 7 x 10 box and 5 x 9 ink in a 7 x 11 one.
    canvas.Fill({x, y, x + width, y + height}, ground);
    SpritePalette palette;
    palette.Set('#', colour);
    canvas.DrawSprite(x + 1, y + 1, ink, palette);
}

}  // namespace

void PaintScoreNumber(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t score) {
    const std::string digits = DigitsOf(score);
    const bool negative = score < 0;
    const COLORREF ground = negative ? GreyGround : GreenGround;
    const std::int32_t count = static_cast<std::int32_t>(digits.size());
    const std::int32_t first = negative ? x + ScoreMinusAdvance : x;
    const std::int32_t right = first + count * ScoreDigitAdvance;
    // Each digit's advance includes a spare column, so right lies one past the last box and adding
    // 4 gives the same five-pixel frame as on the left. For -52 at x = 100, the first digit is at
    // 107, the last box ends before 122, right is 123 and the ground ends before 127. The taller
    // box height is used for both signs, so the ground is equally high for either.
    canvas.FillRounded({x - 5, y - 5, right + 4, y + ScoreDigitSecondHeight + 5}, 3, ground);
    if (negative) {
        // The second skin's minus sign is a thin bar higher up.
        const Rect bar = canvas.Skin() == TableSkin::Second
                             ? Rect{x, y + 2, x + ScoreMinusWidth, y + 3}
                             : Rect{x, y + 4, x + ScoreMinusWidth, y + 6};
        canvas.Fill(bar, GreyInk);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // DigitsOf leaves only the characters 0 to 9, so the result is a valid index into the
        // fonts.
        const std::int32_t digit = digits[static_cast<std::size_t>(i)] - '0';
        const std::int32_t left = first + i * ScoreDigitAdvance;
        if (!negative) {
            PaintDigitBox(canvas, left, y, GreenDigits[digit], ScoreDigitWidth, ScoreDigitHeight,
                          GreenGround, GreenInk);
            continue;
        }
        const bool onTile = digit == 3 || digit == 5 || digit == 7;
        // The ground colour fills the whole box, so a 3, 5 or 7 gets a full 7 x 11 tile. Boxes are
        // 8 apart, which leaves a grey column between neighbouring tiles, as in -35.
        PaintDigitBox(canvas, left, y, Digits9[digit], ScoreDigitWidth, ScoreDigitSecondHeight,
                      onTile ? Tile : GreyGround, onTile ? PurpleInk : GreyInk);
    }
}

// The digit must be from 0 to 9, since nothing here checks it. The returned span views static rows
// and can be kept.
std::span<const std::string_view> PlayAgainDigitRows(PlayAgainFont font, std::int32_t digit) {
    switch (font) {
        case PlayAgainFont::Rows13:
            return Digits13[digit];
        case PlayAgainFont::Rows10:
            return Digits10[digit];
        case PlayAgainFont::Rows9:
            return Digits9[digit];
    }
    // Reached only if font holds a value outside the enumerators; it then falls back to the 13-row
    // font.
    return Digits13[digit];
}

std::int32_t PaintPlayAgainNumber(Canvas& canvas, std::int32_t x, std::int32_t y,
                                  std::int32_t score, PlayAgainFont font) {
    SpritePalette white;
    white.Set('#', MakeColour(255, 255, 255));
    std::int32_t left = x;
    const std::int32_t height = static_cast<std::int32_t>(PlayAgainDigitRows(font, 0).size());
    if (score < 0) {
        // Centres the three-row bar on the font's full height. With 13 rows it starts at 13 / 2 -
        // 1 = 5 and covers rows 5 to 7, with five rows above and five below.
        canvas.DrawSprite(left, y + height / 2 - 1, PlayAgainMinus, white);
        left += static_cast<std::int32_t>(PlayAgainMinus[0].size()) + PlayAgainDigitGap;
    }
    for (char code : DigitsOf(score)) {
        Rows rows = PlayAgainDigitRows(font, code - '0');
        // The second skin's font is shorter: it leaves out every sixth row from the fourth.
        std::vector<std::string_view> shorter;
        // Rows 3 and 9 go, counted from 0 and where the font has them: 13 rows become 11, 10
        // become 8 and 9 become 8. Widths don't change, so the advance is the same in both skins.
        if (canvas.Skin() == TableSkin::Second) {
            for (std::size_t row = 0; row < rows.size(); ++row) {
                if (row % 6 != 3) {
                    shorter.push_back(rows[row]);
                }
            }
            // From here rows only views the vector, which must therefore live until the sprite is
            // drawn. That is why it is declared outside the if block.
            rows = shorter;
        }
        canvas.DrawSprite(left, y, rows, white);
        left += static_cast<std::int32_t>(rows[0].size()) + PlayAgainDigitGap;
    }
    // Every glyph added a gap after itself, so the last one is taken off again. For -7 in the
    // 13-row font the minus adds 5 + 2 and the digit 7 + 2, making 16, and the returned width is
    // 14.
    return left - PlayAgainDigitGap - x;
}

}  // namespace tarnwick
