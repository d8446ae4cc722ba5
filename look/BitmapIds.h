#pragma once

#include <cstdint>

namespace tarnwick {

// Numeric ids of the bitmap resources (resources/bitmaps/<id>.bmp).
namespace BitmapIds {
// Game-area locator.
inline constexpr std::uint16_t AnchorMarker = 152;         // 11 x 11, the game's anchor picture
inline constexpr std::uint16_t PlayAgainEdge = 153;        // 7 x 23, the button's left edge
inline constexpr std::uint16_t PlayAgainEdgeShaded = 154;  // 8 x 23, the same in another shade
inline constexpr std::uint16_t BlankOutMarker = 155;       // 10 x 7, the marker beside the game

// Card glyphs. The black set holds values 0 to 13 at 213 to 226 and value 14 at 200, the
// first bitmap of the red set, whose values 1 to 12 are 201 to 212.
inline constexpr std::uint16_t RedGlyphBase = 200;     // + value, 1 to 12
inline constexpr std::uint16_t BlackGlyphBase = 213;   // + value, 0 to 13
inline constexpr std::uint16_t TopCardGlyph = 200;     // value 14
inline constexpr std::uint16_t RedEightSecond = 5548;  // 8 x 15
inline constexpr std::uint16_t RedTwoSecond = 3567;    // 8 x 14
inline constexpr std::uint16_t RedFourSecond = 5538;   // 10 x 12

// Signatures of the playing board and the game's other screens.
inline constexpr std::uint16_t AlternateLayoutSign = 5553;  // 21 x 2 at (345, 81)
inline constexpr std::uint16_t UndoButtonSign = 5557;       // 14 x 2 at (473, 338)
inline constexpr std::uint16_t StockButtonSign = 5122;      // 3 x 3 at (252, 330)
inline constexpr std::uint16_t StockButtonSignAlt = 5537;   // 7 x 5 at (285, 307)
inline constexpr std::uint16_t SplashSign = 5551;           // 6 x 6 at (21, 15): screen 1
inline constexpr std::uint16_t InterludeSign = 5549;        // 29 x 2 at (226, 205): screen 2
inline constexpr std::uint16_t InterludeSign2 = 5145;       // 7 x 7 at (202, 106): screen 2
inline constexpr std::uint16_t InterludeSign3 = 5203;       // 10 x 3 at (256, 185): screen 2
inline constexpr std::uint16_t LoadingSign = 5554;          // 7 x 1 at (312, 168): screen 3
inline constexpr std::uint16_t OkDialogSign = 5103;         // 4 x 5 at (295, 294): screen 4
inline constexpr std::uint16_t ScoreScreenSign = 5146;      // 26 x 3 at (233, 322): screen 5
inline constexpr std::uint16_t BoardSign = 5222;            // 4 x 1 at (99, 44): the board
inline constexpr std::uint16_t OkPicture = 5176;            // 36 x 31, drawn by the hint panel

// The hint panel's pictures.
inline constexpr std::uint16_t PanelSkin = 577;           // 227 x 328, the window's background
inline constexpr std::uint16_t GlyphsBlack = 575;         // 159 x 14 strips of 11-pixel cells:
inline constexpr std::uint16_t GlyphsRed = 576;           // 1 to 11, star, W, A
inline constexpr std::uint16_t GlyphsBlackLocked = 5174;  // on grey (192, 192, 192)
inline constexpr std::uint16_t GlyphsRedLocked = 5175;    //
inline constexpr std::uint16_t HintMarker = 574;          // 23 x 23, keyed by its top-left pixel
inline constexpr std::uint16_t UndoIcon = 5558;           // 23 x 23, keyed by its top-left pixel
// The program's icon (window, tray, About box).
inline constexpr std::uint16_t AppIcon = 128;  // 32 x 32

// The window's bitmap buttons: 90 x 28 pictures in sets of normal, hover, pressed, disabled.
struct ButtonSet {
    std::uint16_t normal;
    std::uint16_t hover;
    std::uint16_t pressed;
    std::uint16_t disabled;
};
inline constexpr ButtonSet ShowHintButton = {52, 50, 51, 53};
inline constexpr ButtonSet AutoPlayButton = {56, 54, 55, 57};
inline constexpr ButtonSet CollapseButton = {60, 58, 59, 61};
inline constexpr ButtonSet ExpandButton = {64, 62, 63, 65};
inline constexpr ButtonSet PlayHintButton = {66, 67, 68, 69};
inline constexpr ButtonSet StopButton = {70, 71, 72, 73};

// Score digits.
inline constexpr std::uint16_t DigitBase = 2000;        // + digit: light green on dark green
inline constexpr std::uint16_t DigitSecondBase = 5208;  // + digit: white on dark grey
inline constexpr std::uint16_t MinusSign = 5109;        // 6 x 7
}  // namespace BitmapIds

}  // namespace tarnwick
