#include <algorithm>
#include <cstdint>
#include <limits>

#include "capture/BitmapIds.h"
#include "capture/Colour.h"
#include "game/CReruZidavodovBoard.h"
#include "game/StringTable.h"
#include "platform/CurrentDesktop.h"
#include "table/TableGeometry.h"

namespace tarnwick {

namespace {

namespace Geometry = TableGeometry;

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
        if (!RecogniseCard(Geometry::WasteX, Geometry::AlternateWasteY, image, liveState.waste,
                           false)) {
            RecogniseCard(Geometry::WasteX, Geometry::WasteY, image, liveState.waste, false);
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
    for (std::int32_t row = 0; row < Geometry::StandardRowCount; ++row) {
        const std::int32_t y = Geometry::StandardLineY(row);
        for (std::int32_t x = Geometry::StandardMinX; x < Geometry::StandardEndX; ++x) {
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
    for (std::int32_t y = Geometry::AlternateFirstLineY;
         y >= Geometry::AlternateLastLineY && row < CardsData::MaxRows;
         y -= Geometry::AlternateLineStep) {
        bool foundOnLine = false;
        for (std::int32_t x = Geometry::AlternateMinX; x < Geometry::AlternateEndX; ++x) {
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
    RecogniseCard(Geometry::WasteX, Geometry::WasteY, image, state.waste, false);
    // The star pile's top card moves down and right with every star on it.
    for (std::int32_t stars = 1; stars <= Geometry::MaxStars; ++stars) {
        if (RecogniseStarPileCard(Geometry::StarPileX(stars), Geometry::StarPileY(stars), image,
                                  state.starPile)) {
            state.starCount = stars;
            break;
        }
    }
    RecogniseCard(Geometry::StockX, Geometry::StockY, image, state.stock, false);

    if (state.waste.value == NoCard) {
        // The first card still on its way to an empty waste.
        return state.stock.value == NoCard;
    }
    return ColoursSimilar(image.PixelAt(Geometry::MotionProbeX1, Geometry::MotionProbeY),
                          kTableColour, kMotionTolerance) &&
           ColoursSimilar(image.PixelAt(Geometry::MotionProbeX2, Geometry::MotionProbeY),
                          kTableColour, kMotionTolerance);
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
