#pragma once

#include <cstdint>

#include "platform/PixelBuffer.h"
#include "table/TableView.h"
#include "table/art/DigitArt.h"
#include "table/art/TableSkin.h"

namespace tarnwick {

// How the game sits in the page around it, like a web page holding the game.
struct PageOptions {
    // The game area's top-left corner inside the page: keep at least 110 pixels above it for
    // the play-again score; the page always leaves PageMarginRight to its right for the
    // anchor marker and the play-again button.
    std::int32_t areaLeft = 24;
    std::int32_t areaTop = 120;
    // The small marker beside the game that makes the reader blank out a square.
    bool blankOutMarker = false;
    // Per-pixel colour noise of up to +-jitter on each channel, the same for the same seed.
    std::int32_t jitter = 0;
    std::uint32_t jitterSeed = 0;
    // The play-again button in its second shade (as under the mouse).
    bool playAgainShaded = false;
    PlayAgainFont playAgainFont = PlayAgainFont::Rows13;
    TableSkin skin = TableSkin::Practice;
};

inline constexpr std::int32_t PageMarginRight = 200;
inline constexpr std::int32_t PageMarginBottom = 40;

// Draws one moment of the practice table: the board (layout cards in the view's order, the
// piles, the buttons, the flying card last with the landing glow around the waste) or
// another screen of the game.
class TablePainter {
  public:
    // The whole page: size areaLeft + 570 + PageMarginRight by areaTop + 380 +
    // PageMarginBottom.
    static PixelBuffer PaintPage(const TableView& view, const PageOptions& options);
    // The same into `page`, whose storage is reused.
    static void PaintPage(const TableView& view, const PageOptions& options, PixelBuffer& page);
    // Only the 570 x 380 game area, as a capture of it shows it.
    static PixelBuffer PaintGameArea(const TableView& view, std::int32_t jitter = 0,
                                     std::uint32_t jitterSeed = 0,
                                     TableSkin skin = TableSkin::Practice);
};

}  // namespace tarnwick
