/*
 * Turns a bitmap id into a small picture by painting a table scene and cutting one rectangle from
 * it. One table lists the card glyphs with value, colour, drawing and size; another lists the
 * screen signs with the scene to paint and the place to cut. The twenty digit templates have no
 * rows, as their places are computed from the digit. CutTemplate searches these groups in turn and
 * TemplateIds lists the same groups, so a new group has to be added to both. No painted scene is
 * kept between calls.
 */
#include "tools/artgen/TemplateCutter.h"

#include <array>
#include <optional>

#include "game/Card.h"
#include "look/BitmapIds.h"
#include "platform/Raster.h"
#include "table/TablePainter.h"
#include "table/art/BoardArt.h"
#include "table/art/CardArt.h"
#include "table/art/DigitArt.h"
#include "table/art/PageArt.h"
#include "table/art/ScreenArt.h"
#include "table/art/TableColours.h"

namespace tarnwick {

namespace {

using namespace BitmapIds;

// The id alone does not give the card: TopCardGlyph and the second drawings have ids of their own,
// so each row states value, colour and drawing. Sizes differ even between two drawings of one
// card: the red 8 is 10 by 11 in the first and 8 by 15 in the second.
struct GlyphTemplate {
    std::uint16_t id;
    std::int32_t value;
    bool red;
    GlyphDrawing drawing;
    std::int32_t width;
    std::int32_t height;
};

constexpr GlyphDrawing FirstDrawing = GlyphDrawing::First;
constexpr GlyphDrawing SecondDrawing = GlyphDrawing::Second;

constexpr GlyphTemplate Glyphs[] = {
    {BlackGlyphBase + 0, FaceDown, false, FirstDrawing, 9, 10},
    {BlackGlyphBase + 1, 1, false, FirstDrawing, 8, 10},
    {BlackGlyphBase + 2, 2, false, FirstDrawing, 9, 11},
    {BlackGlyphBase + 3, 3, false, FirstDrawing, 10, 14},
    {BlackGlyphBase + 4, 4, false, FirstDrawing, 10, 11},
    {BlackGlyphBase + 5, 5, false, FirstDrawing, 9, 12},
    {BlackGlyphBase + 6, 6, false, FirstDrawing, 10, 12},
    {BlackGlyphBase + 7, 7, false, FirstDrawing, 9, 13},
    {BlackGlyphBase + 8, 8, false, FirstDrawing, 10, 13},
    {BlackGlyphBase + 9, 9, false, FirstDrawing, 10, 14},
    {BlackGlyphBase + 10, 10, false, FirstDrawing, 18, 10},
    {BlackGlyphBase + 11, 11, false, FirstDrawing, 16, 8},
    {BlackGlyphBase + 12, StarCard, false, FirstDrawing, 14, 10},
    {BlackGlyphBase + 13, WildCard, false, FirstDrawing, 13, 11},
    {TopCardGlyph, TopCard, false, FirstDrawing, 11, 17},
    {RedGlyphBase + 1, 1, true, FirstDrawing, 8, 12},
    {RedGlyphBase + 2, 2, true, FirstDrawing, 10, 15},
    {RedGlyphBase + 3, 3, true, FirstDrawing, 9, 14},
    {RedGlyphBase + 4, 4, true, FirstDrawing, 10, 13},
    {RedGlyphBase + 5, 5, true, FirstDrawing, 9, 15},
    {RedGlyphBase + 6, 6, true, FirstDrawing, 9, 15},
    {RedGlyphBase + 7, 7, true, FirstDrawing, 10, 12},
    {RedGlyphBase + 8, 8, true, FirstDrawing, 10, 11},
    {RedGlyphBase + 9, 9, true, FirstDrawing, 10, 14},
    {RedGlyphBase + 10, 10, true, FirstDrawing, 18, 7},
    {RedGlyphBase + 11, 11, true, FirstDrawing, 17, 10},
    {RedGlyphBase + 12, StarCard, true, FirstDrawing, 14, 10},
    {RedEightSecond, 8, true, SecondDrawing, 8, 15},
    {RedTwoSecond, 2, true, SecondDrawing, 8, 14},
    {RedFourSecond, 4, true, SecondDrawing, 10, 12},
};

// A picture of the table and the place of one template in it, in game-area pixels.
struct Cut {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
};

enum class Scene {
    Board,
    AlternateBoard,
    Buttons,
    Splash,
    Interlude,
    Loading,
    OkDialog,
    Score,
    NegativeScore,
    Page,
    ShadedPage
};

// The cut is relative to the game area even for the two page scenes; CutScene adds the area's
// offset for those.
struct SceneTemplate {
    std::uint16_t id;
    Scene scene;
    Cut cut;
};

// The score screen shows 1234567890 and -1234567890 to cut every digit from.
constexpr std::int32_t AllDigits = 1234567890;
// Column of a digit in 1234567890, counted from 0: 1 is at 0, 7 at 6, and 0 comes last at 9.
constexpr std::int32_t DigitIndex(std::int32_t digit) {
    return digit == 0 ? 9 : digit - 1;
}
constexpr Cut GreenDigit(std::int32_t digit) {
    return {ScoreNumberX + DigitIndex(digit) * ScoreDigitAdvance, ScoreNumberY, ScoreDigitWidth,
            ScoreDigitHeight};
}
// The minus sign stands before the digits, so each lies ScoreMinusAdvance further right than its
// green counterpart: 3 is at ScoreNumberX + ScoreMinusAdvance + 2 * ScoreDigitAdvance.
constexpr Cut GreyDigit(std::int32_t digit) {
    return {ScoreNumberX + ScoreMinusAdvance + DigitIndex(digit) * ScoreDigitAdvance, ScoreNumberY,
            ScoreDigitWidth, ScoreDigitSecondHeight};
}

// Rows built from named areas follow those constants when the layout moves; rows with plain
// numbers do not and would then cut other pixels until adjusted.
constexpr SceneTemplate Scenes[] = {
    {AlternateLayoutSign, Scene::AlternateBoard, {345, 81, 21, 2}},
    {UndoButtonSign, Scene::Buttons, {473, 338, 14, 2}},
    {StockButtonSign, Scene::Buttons, {252, 330, 3, 3}},
    {StockButtonSignAlt, Scene::Buttons, {285, 307, 7, 5}},
    {SplashSign, Scene::Splash, {21, 15, 6, 6}},
    {InterludeSign, Scene::Interlude, {226, 205, 29, 2}},
    {InterludeSign2, Scene::Interlude, {202, 106, 7, 7}},
    {InterludeSign3, Scene::Interlude, {256, 185, 10, 3}},
    {LoadingSign, Scene::Loading, {312, 168, 7, 1}},
    {OkDialogSign, Scene::OkDialog, {295, 294, 4, 5}},
    {ScoreScreenSign, Scene::Score, {233, 322, 26, 3}},
    {BoardSign, Scene::Board, {99, 44, 4, 1}},
    {OkPicture,
     Scene::OkDialog,
     {OkButtonArea.left, OkButtonArea.top, OkButtonArea.right - OkButtonArea.left,
      OkButtonArea.bottom - OkButtonArea.top}},
    {MinusSign,
     Scene::NegativeScore,
     {ScoreNumberX, ScoreNumberY, ScoreMinusWidth, ScoreMinusHeight}},
    {AnchorMarker,
     Scene::Page,
     {AnchorMarkerArea.left, AnchorMarkerArea.top, AnchorMarkerArea.right - AnchorMarkerArea.left,
      AnchorMarkerArea.bottom - AnchorMarkerArea.top}},
    {PlayAgainEdge, Scene::Page, {PlayAgainEdgeLeft, PlayAgainEdgeTop, 7, PlayAgainEdgeHeight}},
    {PlayAgainEdgeShaded,
     Scene::ShadedPage,
     {PlayAgainEdgeLeft, PlayAgainEdgeTop, 8, PlayAgainEdgeHeight}},
    {BlankOutMarker,
     Scene::Page,
     {BlankOutMarkerArea.left, BlankOutMarkerArea.top,
      BlankOutMarkerArea.right - BlankOutMarkerArea.left,
      BlankOutMarkerArea.bottom - BlankOutMarkerArea.top}},
};

constexpr std::int32_t DigitCount = 10;

// Right and bottom are exclusive: the 7 by 1 cut of LoadingSign at (312, 168) becomes {312, 168,
// 319, 169}.
PixelBuffer CutOut(const PixelBuffer& source, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) {
    return CutPicture(source, {x, y, x + width, y + height});
}

// Scenes painted on the page are cut at the game area's place in it.
PageOptions CutPageOptions(bool shaded) {
    PageOptions options;
    // Switched on because the BlankOutMarker template is cut from this page.
    options.blankOutMarker = true;
    options.playAgainShaded = shaded;
    return options;
}

// Starts from a default view, which serves as the Board scene, and each case changes just the
// fields its scene needs. A new Scene value without a case would be cut from the plain board.
PixelBuffer CutScene(Scene scene, const Cut& cut) {
    TableView view;
    switch (scene) {
        case Scene::Board:
            break;
        case Scene::AlternateBoard:
            view.alternateLayout = true;
            break;
        case Scene::Buttons:
            view.stockButtonVisible = true;
            view.undoVisible = true;
            view.stockLeft = 10;
            break;
        case Scene::Splash:
            view.screen = ScreenKind::Splash;
            break;
        case Scene::Interlude:
            view.screen = ScreenKind::Interlude;
            break;
        case Scene::Loading:
            view.screen = ScreenKind::Loading;
            break;
        case Scene::OkDialog:
            view.screen = ScreenKind::OkDialog;
            break;
        case Scene::Score:
            view.screen = ScreenKind::ScoreScreen;
            view.score = AllDigits;
            break;
        case Scene::NegativeScore:
            view.screen = ScreenKind::ScoreScreen;
            view.score = -AllDigits;
            break;
        case Scene::Page:
        case Scene::ShadedPage: {
            view.screen = ScreenKind::PlayAgain;
            const PageOptions options = CutPageOptions(scene == Scene::ShadedPage);
            const PixelBuffer page = TablePainter::PaintPage(view, options);
            // The page holds the game area at (areaLeft, areaTop), so the cut moves by that much.
            // Painting and cutting have to use the same options.
            return CutOut(page, options.areaLeft + cut.x, options.areaTop + cut.y, cut.width,
                          cut.height);
        }
    }
    return CutOut(TablePainter::PaintGameArea(view), cut.x, cut.y, cut.width, cut.height);
}

PixelBuffer CutGlyph(const GlyphTemplate& glyph) {
    // The cut moves with the card, here to (204, 153), so this position may change as long as the
    // card still fits in the game area.
    constexpr std::int32_t CardX = 200;
    constexpr std::int32_t CardY = 150;
    PixelBuffer area = TablePainter::PaintGameArea(TableView{});
    Canvas canvas(area, {0, 0});
    PaintCard(canvas, CardX, CardY, glyph.value, glyph.red, false, glyph.drawing);
    PixelBuffer piece = CutOut(area, CardX + 4, CardY + 3, glyph.width, glyph.height);
    if (glyph.id == BlackGlyphBase + StarCard) {
        // The black star's soft edge pixels are not compared.
        Canvas mask(piece, {0, 0});
        SpritePalette transparent;
        transparent.Set('x', TableColours::GlyphTransparent);
        // Drawn at (0, 0) of the cut piece, not of the card, so StarRows has to line up with the
        // top left corner of the cut.
        mask.DrawSprite(0, 0, StarRows(), transparent);
    }
    return piece;
}

// The size is the sum of the groups, now 30 + 18 + 2 * 10 = 68, and the loops fill exactly that
// many. Both have to change together: a loop added without enlarging the array would write past
// its end.
std::array<std::uint16_t, std::size(Glyphs) + std::size(Scenes) + 2 * DigitCount> AllIds() {
    std::array<std::uint16_t, std::size(Glyphs) + std::size(Scenes) + 2 * DigitCount> ids{};
    std::size_t next = 0;
    for (const GlyphTemplate& glyph : Glyphs) {
        ids[next++] = glyph.id;
    }
    for (const SceneTemplate& scene : Scenes) {
        ids[next++] = scene.id;
    }
    for (std::int32_t digit = 0; digit < DigitCount; ++digit) {
        ids[next++] = static_cast<std::uint16_t>(DigitBase + digit);
        ids[next++] = static_cast<std::uint16_t>(DigitSecondBase + digit);
    }
    return ids;
}

}  // namespace

// The array is built on the first call and then kept, so each returned span views the same ids and
// stays valid.
std::span<const std::uint16_t> TemplateIds() {
    static const auto ids = AllIds();
    return ids;
}

// The first match wins, so an id has to be unique across both tables and both digit ranges; a
// digit id that also stood in a table would never reach the range checks.
PixelBuffer CutTemplate(std::uint16_t id) {
    for (const GlyphTemplate& glyph : Glyphs) {
        if (glyph.id == id) {
            return CutGlyph(glyph);
        }
    }
    for (const SceneTemplate& scene : Scenes) {
        if (scene.id == id) {
            return CutScene(scene.scene, scene.cut);
        }
    }
    // The offset in the range is the digit itself: DigitBase + 7 gives digit 7, which is cut at
    // index 6 of the green number.
    if (id >= DigitBase && id < DigitBase + DigitCount) {
        return CutScene(Scene::Score, GreenDigit(id - DigitBase));
    }
    if (id >= DigitSecondBase && id < DigitSecondBase + DigitCount) {
        return CutScene(Scene::NegativeScore, GreyDigit(id - DigitSecondBase));
    }
    return {};
}

}  // namespace tarnwick
