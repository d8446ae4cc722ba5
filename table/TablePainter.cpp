/*
 * Turns a TableView into a bitmap in layers: background and frame first, then the picture for the
 * view's screen, then the marks around it, and colour noise last. The page version and the
 * game-area version share PaintScreen and AddJitter and differ mainly in the canvas origin. The
 * page moves that origin to the game area's corner, so the screen painters work in the same
 * coordinates either way. No state is kept between calls.
 */
#include "table/TablePainter.h"

#include <algorithm>

#include "table/TableGeometry.h"
#include "table/art/BoardArt.h"
#include "table/art/Canvas.h"
#include "table/art/PageArt.h"
#include "table/art/ScreenArt.h"
#include "table/art/TextArt.h"

namespace tarnwick {

namespace {

using TableGeometry::GameAreaHeight;
using TableGeometry::GameAreaWidth;

constexpr COLORREF PageColour = MakeColour(38, 42, 52);
constexpr COLORREF AreaFrame = MakeColour(70, 74, 84);
// Rows are relative to the top of the game area, so negative ones lie above it: with areaTop at
// 120 the strip covers page rows 10 to 41.
constexpr std::int32_t HeaderTop = -110;
constexpr std::int32_t HeaderBottom = -78;

void PaintScreen(Canvas& canvas, const TableView& view) {
    switch (view.screen) {
        case ScreenKind::Board:
        case ScreenKind::Moving:
        case ScreenKind::OkDialog:
            PaintBoard(canvas, view);
            // The flag lets a Board or Moving view carry the dialog too. It has to follow
            // PaintBoard, whose felt and tray would cover it.
            if (view.screen == ScreenKind::OkDialog || view.okDialogShown) {
                PaintOkDialog(canvas);
            }
            return;
        case ScreenKind::Splash:
            PaintSplash(canvas);
            return;
        case ScreenKind::Interlude:
            PaintInterlude(canvas);
            return;
        case ScreenKind::Loading:
            PaintLoading(canvas);
            return;
        case ScreenKind::ScoreScreen:
            PaintScoreScreen(canvas, view.score);
            return;
        case ScreenKind::PlayAgain:
            PaintGameOver(canvas);
            return;
        case ScreenKind::None:
            PaintNothing(canvas);
            return;
    }
}

// SplitMix64: a small, well-known mixer, so that the noise of a pixel depends only on the
// seed and the pixel's place.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

void AddJitter(PixelBuffer& buffer, std::int32_t jitter, std::uint32_t seed) {
    if (jitter <= 0) {
        return;
    }
    // The cap keeps range at 511 or less. With jitter 3, range is 7 and the offsets run from -3 to
    // 3.
    const std::int32_t level = std::min(jitter, 255);
    const std::int32_t range = 2 * level + 1;
    for (std::int32_t y = 0; y < buffer.height; ++y) {
        std::uint8_t* pixel = buffer.Row(y);
        for (std::int32_t x = 0; x < buffer.width; ++x, pixel += 4) {
            std::uint64_t noise =
                Mix((static_cast<std::uint64_t>(seed) << 40) ^
                    (static_cast<std::uint64_t>(y) << 20) ^ static_cast<std::uint64_t>(x));
            // One hash serves three channels, read like digits in base `range`: the remainder
            // gives the offset and the division drops that digit. The pixel's fourth byte stays as
            // it is.
            for (std::int32_t channel = 0; channel < 3; ++channel) {
                const std::int32_t offset = static_cast<std::int32_t>(noise % range) - level;
                noise /= static_cast<std::uint64_t>(range);
                pixel[channel] =
                    static_cast<std::uint8_t>(std::clamp(pixel[channel] + offset, 0, 255));
            }
        }
    }
}

}  // namespace

PixelBuffer TablePainter::PaintPage(const TableView& view, const PageOptions& options) {
    PixelBuffer page;
    PaintPage(view, options, page);
    return page;
}

void TablePainter::PaintPage(const TableView& view, const PageOptions& options, PixelBuffer& page) {
    page.Resize(options.areaLeft + GameAreaWidth + PageMarginRight,
                options.areaTop + GameAreaHeight + PageMarginBottom);
    Canvas pageCanvas(page, {0, 0}, options.skin);
    // Covers the whole page, so nothing of an earlier picture survives in a reused buffer.
    pageCanvas.Fill({0, 0, page.width, page.height}, PageColour);

    Canvas game(page, {options.areaLeft, options.areaTop}, options.skin);
    // One pixel larger than the game area on each side; what stays visible around the screen
    // painted later is the frame.
    game.Fill({-1, -1, GameAreaWidth + 1, GameAreaHeight + 1}, AreaFrame);
    game.Fill({0, HeaderTop, GameAreaWidth, HeaderBottom}, MakeColour(0, 0, 0));
    DrawLabel(game, 12, HeaderTop + 12, "GOLF SOLITAIRE", MakeColour(210, 210, 210));
    PaintScreen(game, view);
    PaintAnchorMarker(game);
    if (view.screen == ScreenKind::PlayAgain) {
        PaintPlayAgainButton(game, options.playAgainShaded);
        PaintPlayAgainScore(game, view.score, options.playAgainFont);
    }
    if (options.blankOutMarker) {
        PaintBlankOutMarker(game);
    }
    // Runs after all drawing, so that the margins and marks carry the noise as well as the game.
    AddJitter(page, options.jitter, options.jitterSeed);
}

PixelBuffer TablePainter::PaintGameArea(const TableView& view, std::int32_t jitter,
                                        std::uint32_t jitterSeed, TableSkin skin) {
    PixelBuffer area;
    area.Resize(GameAreaWidth, GameAreaHeight);
    Canvas canvas(area, {0, 0}, skin);
    PaintScreen(canvas, view);
    AddJitter(area, jitter, jitterSeed);
    return area;
}

}  // namespace tarnwick
