/*
 * Paints the panel's pictures in memory, one for each bitmap id. PaintPanelPicture maps an id to a
 * painter, which makes its own buffer, draws through a canvas whose origin is (0, 0) and returns
 * the buffer by value. The painters share no changing state, so pictures can be made in any order
 * and more than once. The four glyph strips come from one painter with different ink and face
 * colours.
 */
#include "table/art/PanelArt.h"

#include <array>
#include <string>
#include <string_view>

#include "capture/BitmapIds.h"
#include "game/Card.h"
#include "table/art/Canvas.h"
#include "table/art/TableColours.h"
#include "table/art/TextArt.h"

namespace tarnwick {

namespace {

using namespace BitmapIds;

// Keep this list in step with the switch in PaintPanelPicture: an id listed here without a case
// there would yield an empty picture.
constexpr std::uint16_t kIds[] = {PanelSkin,       GlyphsBlack, GlyphsRed, GlyphsBlackLocked,
                                  GlyphsRedLocked, HintMarker,  UndoIcon};

constexpr std::int32_t kSkinWidth = 227;
constexpr std::int32_t kSkinHeight = 328;
constexpr std::int32_t kCellWidth = 11;
constexpr std::int32_t kCellCount = 14;
// Fourteen cells of 11 take 154 pixels; the last 5 columns hold only the face colour.
constexpr std::int32_t kStripWidth = 159;
constexpr std::int32_t kStripHeight = 14;
constexpr std::int32_t kIconSize = 23;

constexpr COLORREF kLockedFace = MakeColour(192, 192, 192);
constexpr COLORREF kWhite = MakeColour(255, 255, 255);

// The star of the strip: the table's star is larger than a cell.
constexpr std::string_view kSmallStar[] = {
    "....#....", "...###...", "#########", ".#######.", "..#####..", "..##.##..", ".##...##.",
};

// Letters 3 pixels wide for the Undo icon's word.
constexpr std::array<std::string_view, 5> kTinyLetters[] = {
    {"#.#", "#.#", "#.#", "#.#", "###"},  // U
    {"##.", "#.#", "#.#", "#.#", "#.#"},  // N
    {"##.", "#.#", "#.#", "#.#", "##."},  // D
    {"###", "#.#", "#.#", "#.#", "###"},  // O
};

PixelBuffer Blank(std::int32_t width, std::int32_t height) {
    PixelBuffer picture;
    picture.Resize(width, height);
    return picture;
}

// The cell of a value starts at (value - 1) * 11, so 10 lies in cell 9 at column 99. Locking
// changes only the face here: the ink keeps its full colour, unlike on the table, where
// LockedColour greys both.
PixelBuffer GlyphStrip(bool red, bool locked) {
    PixelBuffer strip = Blank(kStripWidth, kStripHeight);
    Canvas canvas(strip, {0, 0});
    canvas.Fill({0, 0, kStripWidth, kStripHeight}, locked ? kLockedFace : kWhite);
    const COLORREF ink = red ? TableColours::RedInk : TableColours::BlackInk;
    SpritePalette palette;
    palette.Set('#', ink);
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        const std::int32_t left = cell * kCellWidth;
        const std::int32_t value = cell + 1;
        if (value == StarCard) {
            // The star is 9 pixels wide, so one column stays free on each side of the 11-pixel
            // cell.
            canvas.DrawSprite(left + 1, 3, kSmallStar, palette);
            continue;
        }
        const std::string text = value == WildCard  ? "W"
                                 : value == TopCard ? "A"
                                                    : std::to_string(value);
        DrawLabel(canvas, left + (kCellWidth - LabelWidth(text)) / 2, 3, text, ink);
    }
    return strip;
}

PixelBuffer Marker() {
    PixelBuffer marker = Blank(kIconSize, kIconSize);
    Canvas canvas(marker, {0, 0});
    canvas.Fill({0, 0, kIconSize, kIconSize}, kLockedFace);
    // A triangle pointing right at the card, dark-rimmed so it shows on white and grey faces.
    for (std::int32_t y = 2; y <= 20; ++y) {
        // The right end moves two pixels per row: 2 at y = 2, 20 at the middle row 11, and back to
        // 2 at y = 20.
        const std::int32_t reach = 2 + (y <= 11 ? y - 2 : 20 - y) * 2;
        for (std::int32_t x = 2; x <= reach; ++x) {
            // Because the slanted edge moves two pixels per row, its rim must be two pixels wide
            // as well; one pixel would leave gaps between rows.
            const bool rim = x == 2 || x >= reach - 1 || y == 2 || y == 20;
            canvas.Put(x, y, rim ? TableColours::Navy : MakeColour(40, 110, 230));
        }
    }
    return marker;
}

PixelBuffer Undo() {
    PixelBuffer icon = Blank(kIconSize, kIconSize);
    Canvas canvas(icon, {0, 0});
    canvas.Fill({0, 0, kIconSize, kIconSize}, MakeColour(255, 0, 255));
    for (std::int32_t y = 0; y < kIconSize; ++y) {
        for (std::int32_t x = 0; x < kIconSize; ++x) {
            // Offsets are doubled, so 22 * 22 stands for a radius of 11 around pixel 11 and 19 *
            // 19 for one of 9.5, all in whole numbers. On the middle row, x = 0 and x = 1 give 484
            // and 400 and are rim, while x = 2 gives 324 and is inside. Pixels outside the disc
            // keep the magenta fill.
            const std::int32_t dx = 2 * x - 22;
            const std::int32_t dy = 2 * y - 22;
            const std::int32_t distance = dx * dx + dy * dy;
            if (distance <= 22 * 22) {
                canvas.Put(x, y,
                           distance >= 19 * 19 ? MakeColour(20, 96, 40)
                                               : MixColour(MakeColour(90, 200, 100),
                                                           MakeColour(40, 150, 60), y * 11));
            }
        }
    }
    SpritePalette palette;
    palette.Set('#', kWhite);
    for (std::int32_t i = 0; i < 4; ++i) {
        // Letters 3 wide at a step of 4 cover columns 4 to 18 and rows 9 to 13, which centres the
        // word in the 23-pixel icon.
        canvas.DrawSprite(4 + 4 * i, 9, kTinyLetters[i], palette);
    }
    return icon;
}

PixelBuffer Skin() {
    PixelBuffer skin = Blank(kSkinWidth, kSkinHeight);
    Canvas canvas(skin, {0, 0});
    // The position on felt, the counters on a cream band, the buttons' area below.
    canvas.FillGradient({0, 0, kSkinWidth, 186}, TableColours::FeltTop, TableColours::FeltBottom);
    // The trays lie on the felt, so they must follow its gradient. The full-width bands meet at
    // rows 186, 188, 224 and 226 and leave no row of the blank buffer unpainted.
    canvas.Fill({56, 144, 144, 182}, TableColours::Tray);
    canvas.Fill({190, 144, 221, 177}, TableColours::Tray);
    canvas.Fill({0, 186, kSkinWidth, 188}, TableColours::DarkGold);
    canvas.Fill({0, 188, kSkinWidth, 224}, TableColours::Cream);
    canvas.Fill({0, 224, kSkinWidth, 226}, TableColours::DarkGold);
    canvas.FillGradient({0, 226, kSkinWidth, kSkinHeight}, TableColours::Navy,
                        MakeColour(12, 14, 30));
    const COLORREF rim = TableColours::TrayRim;
    // The rim comes last, because the bands run the full width and would paint over its sides.
    canvas.Fill({0, 0, kSkinWidth, 1}, rim);
    canvas.Fill({0, kSkinHeight - 1, kSkinWidth, kSkinHeight}, rim);
    canvas.Fill({0, 0, 1, kSkinHeight}, rim);
    canvas.Fill({kSkinWidth - 1, 0, kSkinWidth, kSkinHeight}, rim);
    return skin;
}

}  // namespace

std::span<const std::uint16_t> PanelPictureIds() {
    return kIds;
}

PixelBuffer PaintPanelPicture(std::uint16_t id) {
    switch (id) {
        case PanelSkin:
            return Skin();
        case GlyphsBlack:
            return GlyphStrip(false, false);
        case GlyphsRed:
            return GlyphStrip(true, false);
        case GlyphsBlackLocked:
            return GlyphStrip(false, true);
        case GlyphsRedLocked:
            return GlyphStrip(true, true);
        case HintMarker:
            return Marker();
        case UndoIcon:
            return Undo();
        default:
            // An unknown id gives a default-constructed buffer, not an error.
            return {};
    }
}

}  // namespace tarnwick
