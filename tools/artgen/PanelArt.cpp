/*
 * Paints the window's pictures from code, one bitmap id at a time. PanelPictureIds gives the ids
 * in a fixed order, and PaintPanelPicture picks a painter for the id it is handed. Each painter
 * sizes a blank buffer, draws on it through a Canvas from back to front and returns it, so no
 * picture depends on one painted before. The button pictures share one painter, fed by a table of
 * id sets and words; the same table extends the id list, which keeps the two in step.
 */
#include "tools/artgen/PanelArt.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "game/Card.h"
#include "look/BitmapIds.h"
#include "table/art/Canvas.h"
#include "table/art/TableColours.h"
#include "table/art/TextArt.h"

namespace tarnwick {

namespace {

using namespace BitmapIds;

struct ButtonArt {
    ButtonSet set;
    std::string_view word;
};

constexpr ButtonArt PanelButtons[] = {
    {ShowHintButton, "SHOW HINT"}, {AutoPlayButton, "AUTOPLAY"},  {CollapseButton, "COLLAPSE"},
    {ExpandButton, "EXPAND"},      {PlayHintButton, "PLAY HINT"}, {StopButton, "STOP"},
};

// Selects colours and offset in Button. A button has exactly one look at a time, so a disabled
// plate never brightens or shifts.
enum class ButtonLook { Normal, Hover, Pressed, Disabled };

// Must equal the number of ids listed by hand in PictureIds. With a ninth id there and 8 here, the
// first button's normal id would overwrite it.
constexpr std::size_t SingleCount = 8;
// Built at compile time: 8 single ids, then 4 for each of the 6 buttons, 32 in all. An index past
// the end would stop the build.
constexpr auto PictureIds = [] {
    std::array<std::uint16_t, SingleCount + 4 * std::size(PanelButtons)> ids{
        PanelSkin,       GlyphsBlack, GlyphsRed, GlyphsBlackLocked,
        GlyphsRedLocked, HintMarker,  UndoIcon,  AppIcon};
    std::size_t next = SingleCount;
    for (const ButtonArt& button : PanelButtons) {
        for (const std::uint16_t id :
             {button.set.normal, button.set.hover, button.set.pressed, button.set.disabled}) {
            ids[next++] = id;
        }
    }
    return ids;
}();

constexpr std::int32_t SkinWidth = 227;
constexpr std::int32_t SkinHeight = 328;
constexpr std::int32_t CellWidth = 11;
constexpr std::int32_t CellCount = 14;
constexpr std::int32_t StripWidth = 159;
constexpr std::int32_t StripHeight = 14;
constexpr std::int32_t IconSize = 23;
constexpr std::int32_t ButtonWidth = 90;
constexpr std::int32_t ButtonHeight = 28;
constexpr std::int32_t AppIconSize = 32;

constexpr COLORREF LockedFace = MakeColour(192, 192, 192);
constexpr COLORREF White = MakeColour(255, 255, 255);

// The star of the strip: the table's star is larger than a cell.
constexpr std::string_view SmallStar[] = {
    "....#....", "...###...", "#########", ".#######.", "..#####..", "..##.##..", ".##...##.",
};

// Letters 3 pixels wide for the Undo icon's word.
constexpr std::array<std::string_view, 5> TinyLetters[] = {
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

// Value v starts at column (v - 1) * 11, so value 14 starts at 143 and the last 5 of the 159
// columns stay plain. Ink and face are chosen apart, which gives four strips from one routine.
PixelBuffer GlyphStrip(bool red, bool locked) {
    PixelBuffer strip = Blank(StripWidth, StripHeight);
    Canvas canvas(strip, {0, 0});
    canvas.Fill({0, 0, StripWidth, StripHeight}, locked ? LockedFace : White);
    const COLORREF ink = red ? TableColours::RedInk : TableColours::BlackInk;
    SpritePalette palette;
    palette.Set('#', ink);
    for (std::int32_t cell = 0; cell < CellCount; ++cell) {
        const std::int32_t left = cell * CellWidth;
        const std::int32_t value = cell + 1;
        if (value == StarCard) {
            canvas.DrawSprite(left + 1, 3, SmallStar, palette);
            continue;
        }
        const std::string text = value == WildCard  ? "W"
                                 : value == TopCard ? "A"
                                                    : std::to_string(value);
        DrawLabel(canvas, left + (CellWidth - LabelWidth(text)) / 2, 3, text, ink);
    }
    return strip;
}

PixelBuffer Marker() {
    PixelBuffer marker = Blank(IconSize, IconSize);
    Canvas canvas(marker, {0, 0});
    canvas.Fill({0, 0, IconSize, IconSize}, LockedFace);
    // A triangle pointing right at the card, dark-rimmed so it shows on white and grey faces.
    for (std::int32_t y = 2; y <= 20; ++y) {
        // Rows widen by 2 from y = 2 to the tip at y = 11, where reach is 20, then narrow again: y
        // = 12 gives 18 and y = 20 gives 2.
        const std::int32_t reach = 2 + (y <= 11 ? y - 2 : 20 - y) * 2;
        for (std::int32_t x = 2; x <= reach; ++x) {
            // The last two pixels of a row are rim because the slanted edge moves 2 columns per
            // row; a single pixel would leave gaps.
            const bool rim = x == 2 || x >= reach - 1 || y == 2 || y == 20;
            canvas.Put(x, y, rim ? TableColours::Navy : MakeColour(40, 110, 230));
        }
    }
    return marker;
}

PixelBuffer Undo() {
    PixelBuffer icon = Blank(IconSize, IconSize);
    Canvas canvas(icon, {0, 0});
    canvas.Fill({0, 0, IconSize, IconSize}, MakeColour(255, 0, 255));
    for (std::int32_t y = 0; y < IconSize; ++y) {
        for (std::int32_t x = 0; x < IconSize; ++x) {
            // Distances are doubled so that the rim's inner radius of 9.5 pixels becomes a whole
            // number, 19. The centre is pixel 11 and the outer radius 11, so the disc just touches
            // the icon's edges.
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
    palette.Set('#', White);
    for (std::int32_t i = 0; i < 4; ++i) {
        canvas.DrawSprite(4 + 4 * i, 9, TinyLetters[i], palette);
    }
    return icon;
}

PixelBuffer Skin() {
    PixelBuffer skin = Blank(SkinWidth, SkinHeight);
    Canvas canvas(skin, {0, 0});
    // From the top: the display area on felt with trays behind the piles and the Undo icon,
    // the counters' bar, the four button wells, the status strip.
    canvas.FillGradient({0, 0, SkinWidth, 186}, TableColours::FeltTop, TableColours::FeltBottom);
    canvas.Fill({56, 144, 144, 182}, TableColours::Tray);
    canvas.Fill({190, 144, 221, 177}, TableColours::Tray);
    canvas.Fill({0, 186, SkinWidth, 188}, TableColours::DarkGold);
    canvas.Fill({0, 188, SkinWidth, 224}, TableColours::Cream);
    canvas.Fill({0, 224, SkinWidth, 226}, TableColours::DarkGold);
    canvas.FillGradient({0, 226, SkinWidth, 302}, TableColours::Navy, MakeColour(12, 14, 30));
    // Each point is the top-left corner of a 90 by 28 button. The two fills leave a gold and a
    // dark line around it, each one pixel wide. The offsets 92, 91, 30 and 29 follow from
    // ButtonWidth and ButtonHeight and have to change with them.
    for (const Point well : {Point{16, 236}, Point{120, 236}, Point{16, 270}, Point{120, 270}}) {
        canvas.Fill({well.x - 2, well.y - 2, well.x + 92, well.y + 30}, TableColours::DarkGold);
        canvas.Fill({well.x - 1, well.y - 1, well.x + 91, well.y + 29}, MakeColour(6, 6, 12));
    }
    canvas.Fill({0, 302, SkinWidth, 304}, TableColours::DarkGold);
    canvas.Fill({0, 304, SkinWidth, SkinHeight}, MakeColour(232, 220, 188));
    // The border goes last because the full-width bands would otherwise paint over its sides.
    const COLORREF rim = TableColours::TrayRim;
    canvas.Fill({0, 0, SkinWidth, 1}, rim);
    canvas.Fill({0, SkinHeight - 1, SkinWidth, SkinHeight}, rim);
    canvas.Fill({0, 0, 1, SkinHeight}, rim);
    canvas.Fill({SkinWidth - 1, 0, SkinWidth, SkinHeight}, rim);
    return skin;
}

// Two cards fanned on the table's felt in a gold frame, the front one a red ace with the
// hint marker's blue triangle beside it.
PixelBuffer AppIconPicture() {
    PixelBuffer icon = Blank(AppIconSize, AppIconSize);
    Canvas canvas(icon, {0, 0});
    canvas.FillRounded({0, 0, AppIconSize, AppIconSize}, 5, TableColours::DarkGold);
    canvas.FillGradient({2, 2, AppIconSize - 2, AppIconSize - 2}, TableColours::FeltTop,
                        TableColours::FeltBottom);
    const auto card = [&canvas](std::int32_t left, std::int32_t top) {
        canvas.Fill({left, top, left + 15, top + 21}, TableColours::Navy);
        canvas.Fill({left + 1, top + 1, left + 14, top + 20}, TableColours::Face);
    };
    // The back card has to come first, since the front one overlaps its lower right part.
    card(5, 4);
    card(12, 8);
    // The front card's red pip: a diamond.
    for (std::int32_t dy = -4; dy <= 4; ++dy) {
        // Integer division gives half widths 3, 3, 2, 1, 0 for distances 0 to 4, so the rows are
        // 7, 7, 5, 3 and 1 wide, centred on the front card's middle at (19, 18).
        const std::int32_t half = 3 - std::abs(dy) * 3 / 4;
        canvas.Fill({19 - half, 18 + dy, 20 + half, 19 + dy}, TableColours::RedInk);
    }
    for (std::int32_t y = 22; y <= 28; ++y) {
        const std::int32_t reach = 3 + (y <= 25 ? y - 22 : 28 - y) * 2;
        canvas.Fill({3, y, 3 + reach, y + 1}, MakeColour(40, 110, 230));
    }
    return icon;
}

// A gold plate with the word in navy, like the table's OK button: brighter under the
// pointer, pushed one pixel down and right while pressed, grey while disabled.
PixelBuffer Button(std::string_view word, ButtonLook look) {
    PixelBuffer picture = Blank(ButtonWidth, ButtonHeight);
    Canvas canvas(picture, {0, 0});
    const bool disabled = look == ButtonLook::Disabled;
    const std::int32_t shift = look == ButtonLook::Pressed ? 1 : 0;
    COLORREF rim = disabled ? MakeColour(96, 96, 96) : TableColours::DarkGold;
    COLORREF top = disabled ? MakeColour(176, 176, 176) : TableColours::Gold;
    COLORREF bottom = disabled ? MakeColour(140, 140, 140) : TableColours::DarkGold;
    const COLORREF ink = disabled ? MakeColour(110, 110, 110) : TableColours::Navy;
    if (look == ButtonLook::Hover) {
        top = MixColour(top, MakeColour(255, 255, 255), 96);
        bottom = MixColour(bottom, MakeColour(255, 255, 255), 96);
    }
    if (look == ButtonLook::Pressed) {
        std::swap(top, bottom);
        rim = TableColours::Navy;
    }
    // The corners outside the rounded rim keep this colour, the same as the inside of the skin's
    // wells, so a button blends into its well.
    canvas.Fill({0, 0, ButtonWidth, ButtonHeight}, MakeColour(6, 6, 12));
    canvas.FillRounded({0, 0, ButtonWidth, ButtonHeight}, 4, rim);
    // Only the top left corner takes the shift. The right and bottom edges stay put, so a pressed
    // plate is a pixel smaller each way and does not run over the rim.
    canvas.FillGradient({2 + shift, 2 + shift, ButtonWidth - 2, ButtonHeight - 2}, top, bottom);
    DrawLabel(canvas, (ButtonWidth - LabelWidth(word)) / 2 + shift, 10 + shift, word, ink);
    return picture;
}

}  // namespace

std::span<const std::uint16_t> PanelPictureIds() {
    return PictureIds;
}

// A single picture added to PictureIds needs a case here too, or it comes out empty; a new row in
// PanelButtons is found by the search below without further change.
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
        case AppIcon:
            return AppIconPicture();
        default:
            break;
    }
    for (const ButtonArt& button : PanelButtons) {
        const std::pair<std::uint16_t, ButtonLook> looks[] = {
            {button.set.normal, ButtonLook::Normal},
            {button.set.hover, ButtonLook::Hover},
            {button.set.pressed, ButtonLook::Pressed},
            {button.set.disabled, ButtonLook::Disabled}};
        for (const auto& [picture, look] : looks) {
            if (picture == id) {
                return Button(button.word, look);
            }
        }
    }
    return {};
}

}  // namespace tarnwick
