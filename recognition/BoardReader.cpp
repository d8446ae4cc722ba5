#include "recognition/BoardReader.h"

#include <cstdint>
#include <optional>

#include "image/Colour.h"
#include "image/ImageSearch.h"
#include "locate/PlayAgainButton.h"
#include "look/BitmapIds.h"
#include "look/TemplatePlaces.h"
#include "recognition/GlyphSignatures.h"

namespace tarnwick {

namespace {

// Where the game draws its cards, in game-area pixels (the practice table copies these).
namespace Places {
// Standard layout: row r on the scan line y = 227 - 10 r, cards from x = 110 to 517.
constexpr std::int32_t StandardRowCount = 18;
constexpr std::int32_t StandardMinX = 110;
constexpr std::int32_t StandardEndX = 518;
constexpr std::int32_t StandardLineY(std::int32_t row) {
    return 227 - 10 * row;
}
// Alternate layout: scan lines y = 270, 265, ... 145, cards from x = 169 to 474.
constexpr std::int32_t AlternateFirstLineY = 270;
constexpr std::int32_t AlternateLastLineY = 145;
constexpr std::int32_t AlternateLineStep = 5;
constexpr std::int32_t AlternateMinX = 169;
constexpr std::int32_t AlternateEndX = 475;
// The single piles; the star pile's top card moves 2 pixels right and down per star.
constexpr std::int32_t WasteX = 313;
constexpr std::int32_t WasteY = 306;
constexpr std::int32_t AlternateWasteY = 298;
constexpr std::int32_t StockX = 242;
constexpr std::int32_t StockY = 306;
constexpr std::int32_t MaxStars = 5;
constexpr std::int32_t StarPileX(std::int32_t stars) {
    return 380 + 2 * stars;
}
constexpr std::int32_t StarPileY(std::int32_t stars) {
    return 304 + 2 * stars;
}
// Right of the waste: the dark table while nothing moves.
constexpr std::int32_t MotionProbeX1 = 354;
constexpr std::int32_t MotionProbeX2 = 361;
constexpr std::int32_t MotionProbeY = 306;
}  // namespace Places

constexpr COLORREF SignatureTransparent = MakeColour(255, 255, 255);
constexpr double SignatureTolerance = 28.0;
constexpr double ScoreScreenTolerance = 75.0;

using namespace TemplatePlaces;

// A card found on a scan line covers the next 52 columns.
constexpr std::int32_t CardSkip = 52;

// Walks a layout's scan lines left to right, as the reader finds its cards: `cardAt(x, y,
// row)` says whether a card lies at (x, y), and a card covers the next CardSkip columns. The
// alternate layout counts a row for each line that holds a card.
template <typename CardAt>
void WalkLayout(LayoutKind layout, CardAt cardAt) {
    if (layout == LayoutKind::Standard) {
        for (std::int32_t row = 0; row < Places::StandardRowCount; ++row) {
            const std::int32_t y = Places::StandardLineY(row);
            for (std::int32_t x = Places::StandardMinX; x < Places::StandardEndX; ++x) {
                if (cardAt(x, y, row)) {
                    x += CardSkip;
                }
            }
        }
        return;
    }
    std::int32_t row = 0;
    for (std::int32_t y = Places::AlternateFirstLineY;
         y >= Places::AlternateLastLineY && row < CardsData::MaxRows;
         y -= Places::AlternateLineStep) {
        bool foundOnLine = false;
        for (std::int32_t x = Places::AlternateMinX; x < Places::AlternateEndX; ++x) {
            if (cardAt(x, y, row)) {
                foundOnLine = true;
                x += CardSkip;
            }
        }
        if (foundOnLine) {
            ++row;
        }
    }
}

// The dark table right of the waste; anything else there is a card in motion.
constexpr COLORREF TableColour = MakeColour(15, 15, 15);
constexpr double MotionTolerance = 50.0;

bool SignatureAt(const CExtBitmap& signature, const CExtBitmap& image, Point at,
                 double tolerance = SignatureTolerance) {
    return signature.MatchTemplateAt(image, at.x, at.y, SignatureTransparent, tolerance);
}

// The play-again screen's score: white digits on black, above the button.
constexpr TextStyle PlayAgainScoreStyle = {
    .text = 0xFFFFFF, .background = 0x000000, .tolerance = 25, .gap = 1, .trim = true};

}  // namespace

BoardReader::BoardReader() : playAgainScore(GlyphCodes::PlayAgainScoreFont) {
    alternateLayoutSign.LoadFromResource(BitmapIds::AlternateLayoutSign);
    undoButtonSign.LoadFromResource(BitmapIds::UndoButtonSign);
    stockButtonSign.LoadFromResource(BitmapIds::StockButtonSign);
    stockButtonSignAlt.LoadFromResource(BitmapIds::StockButtonSignAlt);
    splashSign.LoadFromResource(BitmapIds::SplashSign);
    interludeSign.LoadFromResource(BitmapIds::InterludeSign);
    interludeSign2.LoadFromResource(BitmapIds::InterludeSign2);
    interludeSign3.LoadFromResource(BitmapIds::InterludeSign3);
    loadingSign.LoadFromResource(BitmapIds::LoadingSign);
    okDialogSign.LoadFromResource(BitmapIds::OkDialogSign);
    scoreScreenSign.LoadFromResource(BitmapIds::ScoreScreenSign);
    boardSign.LoadFromResource(BitmapIds::BoardSign);
}

Reading BoardReader::Read(const CExtBitmap& image, const AroundGameArea& around) const {
    Reading reading;
    reading.position.Clear();  // the piles read as no card until a card is seen there
    reading.screen = RecogniseScreen(image, around, reading);
    if (reading.screen != ScreenKind::Board) {
        return reading;
    }
    CardsData& position = reading.position;
    reading.alternateLayout = SignatureAt(alternateLayoutSign, image, AlternateLayoutAt);
    reading.undoVisible = SignatureAt(undoButtonSign, image, UndoButtonAt);

    if (reading.alternateLayout) {
        ScanLayout(image, LayoutKind::Alternate, position);
        if (!cards.RecogniseCard(Places::WasteX, Places::AlternateWasteY, image, position.waste,
                                 LayoutKind::Alternate, GlyphSet::All)) {
            cards.RecogniseCard(Places::WasteX, Places::WasteY, image, position.waste,
                                LayoutKind::Alternate, GlyphSet::All);
        }
        position.RebuildLinks();
        return reading;
    }

    ScanLayout(image, LayoutKind::Standard, position);
    if (!ReadStandardPiles(image, position)) {
        reading.screen = ScreenKind::Moving;  // a card in flight or a deal in progress
        return reading;
    }
    position.stockButtonVisible = SignatureAt(stockButtonSign, image, StockButtonAt) ||
                                  SignatureAt(stockButtonSignAlt, image, StockButtonAltAt);
    position.RebuildLinks();
    return reading;
}

void BoardReader::ScanLayout(const CExtBitmap& image, LayoutKind layout,
                             CardsData& position) const {
    // The alternate layout deals black cards only.
    const GlyphSet glyphs = layout == LayoutKind::Alternate ? GlyphSet::BlackOnly : GlyphSet::All;
    Card card;
    WalkLayout(layout, [&](std::int32_t x, std::int32_t y, std::int32_t row) {
        if (!cards.RecogniseCard(x, y, image, card, layout, glyphs)) {
            return false;
        }
        position.AddNode(row, card);
        return true;
    });
}

std::vector<Point> BoardReader::CardCorners(const CExtBitmap& image, LayoutKind layout) {
    std::vector<Point> corners;
    WalkLayout(layout, [&](std::int32_t x, std::int32_t y, std::int32_t) {
        if (!CardReader::CardOutlineAt(image, x, y)) {
            return false;
        }
        corners.push_back({x, y});
        return true;
    });
    const auto addIfCard = [&](Point at) {
        const bool found = CardReader::CardOutlineAt(image, at.x, at.y);
        if (found) {
            corners.push_back(at);
        }
        return found;
    };
    if (layout == LayoutKind::Alternate) {
        // The alternate layout's waste sits higher, unless the board is still settling.
        if (!addIfCard({Places::WasteX, Places::AlternateWasteY})) {
            addIfCard({Places::WasteX, Places::WasteY});
        }
        return corners;
    }
    addIfCard({Places::WasteX, Places::WasteY});
    // Each star lays its card 2 pixels right and down of the last: the top one is the
    // furthest outline.
    std::optional<Point> topStar;
    for (std::int32_t stars = 1; stars <= Places::MaxStars; ++stars) {
        const Point at = {Places::StarPileX(stars), Places::StarPileY(stars)};
        if (!CardReader::StarPileOutlineAt(image, at.x, at.y)) {
            break;
        }
        topStar = at;
    }
    if (topStar) {
        corners.push_back(*topStar);
    }
    addIfCard({Places::StockX, Places::StockY});
    return corners;
}

bool BoardReader::ReadStandardPiles(const CExtBitmap& image, CardsData& position) const {
    cards.RecogniseCard(Places::WasteX, Places::WasteY, image, position.waste, LayoutKind::Standard,
                        GlyphSet::All);
    // The star pile's top card moves down and right with every star on it.
    for (std::int32_t stars = 1; stars <= Places::MaxStars; ++stars) {
        if (cards.RecogniseStarPileCard(Places::StarPileX(stars), Places::StarPileY(stars), image,
                                        position.starPile)) {
            position.starCount = stars;
            break;
        }
    }
    cards.RecogniseCard(Places::StockX, Places::StockY, image, position.stock, LayoutKind::Standard,
                        GlyphSet::All);

    if (position.waste.value == NoCard) {
        // The first card still on its way to an empty waste.
        return position.stock.value == NoCard;
    }
    return ColoursSimilar(image.PixelAt(Places::MotionProbeX1, Places::MotionProbeY), TableColour,
                          MotionTolerance) &&
           ColoursSimilar(image.PixelAt(Places::MotionProbeX2, Places::MotionProbeY), TableColour,
                          MotionTolerance);
}

ScreenKind BoardReader::RecogniseScreen(const CExtBitmap& image, const AroundGameArea& around,
                                        Reading& reading) const {
    if (SignatureAt(splashSign, image, SplashAt)) {
        return ScreenKind::Splash;
    }
    if (SignatureAt(interludeSign, image, InterludeAt) ||
        SignatureAt(interludeSign2, image, Interlude2At) ||
        SignatureAt(interludeSign3, image, Interlude3At)) {
        return ScreenKind::Interlude;
    }
    if (SignatureAt(loadingSign, image, LoadingAt)) {
        return ScreenKind::Loading;
    }
    if (SignatureAt(okDialogSign, image, OkDialogAt)) {
        return ScreenKind::OkDialog;
    }
    if (SignatureAt(scoreScreenSign, image, ScoreScreenAt, ScoreScreenTolerance)) {
        reading.score = digits.ReadNumber(image, ScoreDigitsAt.x, ScoreDigitsAt.y);
        return ScreenKind::ScoreScreen;
    }
    if (around.window != nullptr) {
        reading.playAgainFace = PlayAgainButton::FindFace(*around.window, around.anchor);
        if (reading.playAgainFace) {
            reading.score = ReadPlayAgainScore(*around.window, around.anchor);
            return ScreenKind::PlayAgain;
        }
    }
    if (SignatureAt(boardSign, image, BoardAt)) {
        return ScreenKind::Board;
    }
    return ScreenKind::None;
}

std::int32_t BoardReader::ReadPlayAgainScore(const PixelBuffer& window, Point anchor) const {
    return ParseNumber(playAgainScore.ReadText(window, AnchoredPlayAgainScoreArea.Offset(anchor),
                                               PlayAgainScoreStyle));
}

std::vector<std::vector<std::int32_t>> BoardReader::PlayAgainScoreSignatures(
    const PixelBuffer& window, Point anchor) {
    std::vector<std::vector<std::int32_t>> signatures;
    for (const PixelBuffer& glyph : TextRecog::CutGlyphs(
             window, AnchoredPlayAgainScoreArea.Offset(anchor), PlayAgainScoreStyle)) {
        PixelBuffer binary;
        if (IsolateColour(glyph, PlayAgainScoreStyle.text, PlayAgainScoreStyle.background, binary,
                          PlayAgainScoreStyle.tolerance)) {
            signatures.push_back(GlyphSignature(binary));
        } else {
            signatures.emplace_back();
        }
    }
    return signatures;
}

}  // namespace tarnwick
