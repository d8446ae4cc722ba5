#include <algorithm>
#include <cstdint>
#include <limits>

#include "capture/BitmapIds.h"
#include "capture/Colour.h"
#include "game/CReruZidavodovBoard.h"
#include "game/StringTable.h"
#include "platform/CurrentDesktop.h"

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

constexpr COLORREF kSignatureTransparent = MakeColour(255, 255, 255);
constexpr double kSignatureTolerance = 28.0;
constexpr double kScoreScreenTolerance = 75.0;
constexpr int kPaletteDepth = 8;
// Unrecognised readings since start after which every further one drops the game window.
constexpr std::int32_t kWaitsBeforeWindowSearch = 10;

// Places of the signatures in the game area.
constexpr Point kAlternateLayoutAt = {345, 81};
constexpr Point kUndoButtonAt = {473, 338};
constexpr Point kStockButtonAt = {252, 330};
constexpr Point kStockButtonAltAt = {285, 307};
constexpr Point kSplashAt = {21, 15};
constexpr Point kInterludeAt = {226, 205};
constexpr Point kInterlude2At = {202, 106};
constexpr Point kInterlude3At = {256, 185};
constexpr Point kLoadingAt = {312, 168};
constexpr Point kOkDialogAt = {295, 294};
constexpr Point kScoreScreenAt = {233, 322};
constexpr Point kBoardAt = {99, 44};
constexpr Point kOkButtonClick = {322, 318};
constexpr Point kScoreDigitsAt = {428, 319};

// A card found on a scan line covers the next 52 columns.
constexpr std::int32_t kCardSkip = 52;

// The dark table right of the waste; anything else there is a card in motion.
constexpr COLORREF kTableColour = MakeColour(15, 15, 15);
constexpr double kMotionTolerance = 50.0;

// How long the worker waits after each kind of screen, in milliseconds.
constexpr std::int32_t kScreenDelay = 400;
constexpr std::int32_t kOkDialogDelay = 500;
constexpr std::int32_t kGameOverDelay = 1000;
constexpr std::int32_t kNewGameDelay = 1500;

bool SignatureAt(const CExtBitmap& signature, const CExtBitmap& image, Point at,
                 double tolerance = kSignatureTolerance) {
    return signature.MatchTemplateAt(image, at.x, at.y, kSignatureTransparent, tolerance);
}

// Counters only grow by scores read off the screen; they stop at the largest value.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void CReruZidavodovBoard::SetStatus(std::uint16_t stringId) {
    statusText = LoadResourceString(stringId);
}

bool CReruZidavodovBoard::WindowStillThere() const {
    return lastGameWindow != kNoWindow && CurrentDesktop().IsWindow(lastGameWindow);
}

bool CReruZidavodovBoard::CaptureGameArea(const Rect& rect, CExtBitmap& image) {
    // Nothing is captured while the user holds the button: the picture may be mid-drag.
    if (IsPrimaryButtonHeld()) {
        SetStatus(StringIds::Waiting);
        boardVisible = false;
        return false;
    }
    const bool captured = image.CaptureScreenRect(rect, captureDepth);
    if (!captured || captureDepth == kPaletteDepth) {
        const std::uint16_t why = captured ? StringIds::PaletteDisplay : StringIds::Waiting;
        SetStatus(WindowStillThere() ? why : StringIds::GameNotFound);
        boardVisible = false;
        gameWindow = kNoWindow;
        return false;
    }
    return true;
}

bool CReruZidavodovBoard::ReadBoard(const Rect& rect, const CExtBitmap* source) {
    CExtBitmap captured;
    if (source == nullptr) {
        lastScreen = ScreenKind::None;
        if (!CaptureGameArea(rect, captured)) {
            return true;
        }
        source = &captured;
    }
    const CExtBitmap& image = *source;

    if (ReadSpecialScreens(image)) {
        boardVisible = false;
        ClearHint();
        return true;
    }
    if (!boardVisible) {
        if (waitCount > kWaitsBeforeWindowSearch) {
            gameWindow = kNoWindow;
        }
        return true;
    }

    // The last game's score is banked when the next board is read.
    if (lastScore > 0) {
        tokens = SaturatingAdd(tokens, lastScore);
        lastScore = 0;
    }
    liveState.Clear();
    alternateLayout = SignatureAt(alternateLayoutSign, image, kAlternateLayoutAt);
    undoVisible = SignatureAt(undoButtonSign, image, kUndoButtonAt);

    if (alternateLayout) {
        ScanAlternateLayout(image);
        if (!RecogniseCard(Places::WasteX, Places::AlternateWasteY, image, liveState.waste,
                           false)) {
            RecogniseCard(Places::WasteX, Places::WasteY, image, liveState.waste, false);
        }
        liveState.RebuildLinks();
        return true;
    }

    ScanStandardLayout(image);
    if (!ReadStandardPiles(image)) {
        // A card in flight or a deal in progress: keep the last good reading.
        SetStatus(StringIds::MonitoringOther);
        boardVisible = false;
        lastScreen = ScreenKind::Moving;
        liveState.CopyFrom(lastGoodState);
        return true;
    }
    liveState.stockButtonVisible = SignatureAt(stockButtonSign, image, kStockButtonAt) ||
                                   SignatureAt(stockButtonSignAlt, image, kStockButtonAltAt);
    liveState.RebuildLinks();
    lastGoodState.CopyFrom(liveState);
    return true;
}

void CReruZidavodovBoard::ScanStandardLayout(const CExtBitmap& image) {
    Card card;
    for (std::int32_t row = 0; row < Places::StandardRowCount; ++row) {
        const std::int32_t y = Places::StandardLineY(row);
        for (std::int32_t x = Places::StandardMinX; x < Places::StandardEndX; ++x) {
            if (RecogniseCard(x, y, image, card, false)) {
                liveState.AddNode(row, card);
                x += kCardSkip;
            }
        }
    }
}

void CReruZidavodovBoard::ScanAlternateLayout(const CExtBitmap& image) {
    Card card;
    std::int32_t row = 0;
    for (std::int32_t y = Places::AlternateFirstLineY;
         y >= Places::AlternateLastLineY && row < CardsData::MaxRows;
         y -= Places::AlternateLineStep) {
        bool foundOnLine = false;
        for (std::int32_t x = Places::AlternateMinX; x < Places::AlternateEndX; ++x) {
            if (RecogniseCard(x, y, image, card, true)) {
                liveState.AddNode(row, card);
                foundOnLine = true;
                x += kCardSkip;
            }
        }
        if (foundOnLine) {
            ++row;
        }
    }
}

bool CReruZidavodovBoard::ReadStandardPiles(const CExtBitmap& image) {
    CardsData& state = liveState;
    RecogniseCard(Places::WasteX, Places::WasteY, image, state.waste, false);
    // The star pile's top card moves down and right with every star on it.
    for (std::int32_t stars = 1; stars <= Places::MaxStars; ++stars) {
        if (RecogniseStarPileCard(Places::StarPileX(stars), Places::StarPileY(stars), image,
                                  state.starPile)) {
            state.starCount = stars;
            break;
        }
    }
    RecogniseCard(Places::StockX, Places::StockY, image, state.stock, false);

    if (state.waste.value == NoCard) {
        // The first card still on its way to an empty waste.
        return state.stock.value == NoCard;
    }
    return ColoursSimilar(image.PixelAt(Places::MotionProbeX1, Places::MotionProbeY), kTableColour,
                          kMotionTolerance) &&
           ColoursSimilar(image.PixelAt(Places::MotionProbeX2, Places::MotionProbeY), kTableColour,
                          kMotionTolerance);
}

bool CReruZidavodovBoard::ReadSpecialScreens(const CExtBitmap& image) {
    showOk = false;
    if (SignatureAt(splashSign, image, kSplashAt)) {
        lastScreen = ScreenKind::Splash;
        SetStatus(StringIds::MonitoringOther);
        showBoard = false;
        hintDelay = kScreenDelay;
        ResetBoard();
        return true;
    }
    if (SignatureAt(interludeSign, image, kInterludeAt) ||
        SignatureAt(interludeSign2, image, kInterlude2At) ||
        SignatureAt(interludeSign3, image, kInterlude3At)) {
        lastScreen = ScreenKind::Interlude;
        SetStatus(StringIds::MonitoringOther);
        showBoard = false;
        hintDelay = kScreenDelay;
        return true;
    }
    if (SignatureAt(loadingSign, image, kLoadingAt)) {
        lastScreen = ScreenKind::Loading;
        SetStatus(StringIds::MonitoringOther);
        showBoard = false;
        hintDelay = kScreenDelay;
        return true;
    }
    if (SignatureAt(okDialogSign, image, kOkDialogAt)) {
        lastScreen = ScreenKind::OkDialog;
        showOk = true;
        okPicture.Destroy();
        okPicture.LoadFromResource(BitmapIds::OkPicture);
        SetStatus(StringIds::MonitoringOther);
        showBoard = false;
        hintDelay = kOkDialogDelay;
        ClickAt(kOkButtonClick);
        return true;
    }
    if (SignatureAt(scoreScreenSign, image, kScoreScreenAt, kScoreScreenTolerance)) {
        lastScreen = ScreenKind::ScoreScreen;
        RecordScore(ReadNumber(image, kScoreDigitsAt.x, kScoreDigitsAt.y));
        FinishGame(false);
        return true;
    }
    if (gameScreen.FindPlayAgainButton(false)) {
        lastScreen = ScreenKind::PlayAgain;
        RecordScore(gameScreen.ReadGameOverScore());
        FinishGame(true);
        return true;
    }
    scoreCounted = false;
    if (SignatureAt(boardSign, image, kBoardAt)) {
        lastScreen = ScreenKind::Board;
        SetStatus(autoPlayActive && !gameOverSeen ? StringIds::MonitoringPlaying
                                                  : StringIds::MonitoringIdle);
        boardVisible = true;
        showBoard = true;
        return false;
    }
    lastScreen = ScreenKind::None;
    SetStatus(StringIds::Waiting);
    ++waitCount;
    boardVisible = false;
    return false;
}

void CReruZidavodovBoard::RecordScore(std::int32_t score) {
    const std::int32_t previous = lastScore;
    lastScore = score;
    if (scoreCounted) {
        return;  // the score screen stays up for several readings; it counts once
    }
    const std::int32_t total = SaturatingAdd(tokens, score);
    if (total > bestTokens) {
        bestTokens = total;
    }
    if (previous == 0 && score != 0) {
        ++gamesPlayed;
        scoreCounted = true;
        countedGames.push_back({score, CurrentDesktop().TickCount(), hintMicros.size()});
    }
}

void CReruZidavodovBoard::FinishGame(bool pressPlayAgain) {
    SetStatus(StringIds::MonitoringOther);
    if (playMoves) {
        gameOverSeen = true;
    }
    showBoard = false;
    hintDelay = kGameOverDelay;
    if (!playAgain) {
        SetStatus(StringIds::MonitoringIdle);
        return;
    }
    ResetBoard();
    lastGoodState.Clear();
    if (pressPlayAgain && autoPlayActive) {
        gameScreen.FindPlayAgainButton(true);
    }
    gameOverSeen = false;
    hintDelay = kNewGameDelay;
}

}  // namespace tarnwick
