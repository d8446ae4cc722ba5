#pragma once

#include <cstdint>
#include <string>

#include "game/Card.h"
#include "panel/PanelPictures.h"
#include "panel/PanelSnapshot.h"
#include "panel/PanelTextPainter.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// Where the hint panel puts things, in panel pixels.
namespace PanelLayout {
// The panel's own size in the window at 96 dpi: the window's width, and the height of
// its area in the dialog layout (143 dialog units of a 13-pixel font cell).
inline constexpr Size PanelSize = {227, 232};
inline constexpr Size CardSize = {16, 28};
inline constexpr Size GlyphCell = {11, 13};
inline constexpr Point Stock = {66, 150};
inline constexpr Point Waste = {95, 150};
inline constexpr Point StarPile = {114, 150};
inline constexpr Point UndoIcon = {194, 150};
inline constexpr Point OkPicture = {84, 110};
// The layout's cards end above this row: the piles and the counters lie below it.
inline constexpr std::int32_t LayoutFloor = Stock.y - 2;
// A marker sits this far from the point of the move it marks.
inline constexpr Point MarkerOffset = {-3, 4};
inline constexpr Rect GamesBox = {9, 190, 99, 208};
inline constexpr Rect TokensBox = {9, 202, 99, 220};
inline constexpr Rect BestBox = {118, 190, 208, 208};
}  // namespace PanelLayout

namespace PanelColours {
inline constexpr COLORREF Frame = MakeColour(0, 0, 0);
inline constexpr COLORREF Face = MakeColour(255, 255, 255);
inline constexpr COLORREF LockedFace = MakeColour(192, 192, 192);
inline constexpr COLORREF CoverLine = MakeColour(255, 0, 0);
inline constexpr COLORREF CounterText = MakeColour(50, 0, 32);
}  // namespace PanelColours

// The counters' wording (string resources 520 to 522 of the program).
namespace CounterFormats {
inline constexpr std::string_view Games = "Games: %d";
inline constexpr std::string_view Tokens = "Tokens: %d";
inline constexpr std::string_view Best = "Best: %d";
}  // namespace CounterFormats

// `format` with its %d replaced by `value`.
std::string FormatCounter(std::string_view format, std::int64_t value);

// Draws the hint panel's picture into `target` (sized by the caller to the panel): the
// skin, then the OK picture or the position, then the counters.
void PaintPanel(PixelBuffer& target, const PanelSnapshot& snapshot, const PanelPictures& pictures,
                PanelTextPainter& text);

// The position's part: layout cards, piles, cover lines, the Undo icon and, when the flags
// allow, the hint markers.
void DrawHint(PixelBuffer& target, const PanelSnapshot& snapshot, const PanelPictures& pictures);

// The 16 x 28 miniature of `card` with its top-left at (x, y).
void DrawCard(PixelBuffer& target, const Card& card, std::int32_t x, std::int32_t y,
              const PanelPictures& pictures);

}  // namespace tarnwick
