#pragma once

#include <cstdint>

#include "game/Card.h"

namespace tarnwick {

struct CardNode;

// Game-area click points and hint-panel marker points of the moves that are not card plays.
namespace GamePoints {
inline constexpr int32_t CardClickOffsetX = 23;
inline constexpr int32_t CardClickOffsetY = 21;
inline constexpr int32_t StarPileClickX = 418;
inline constexpr int32_t StarPileClickY = 344;
inline constexpr int32_t StockButtonClickX = 278;
inline constexpr int32_t StockButtonClickY = 350;
inline constexpr int32_t UndoClickX = 488;
inline constexpr int32_t UndoClickY = 350;
inline constexpr int32_t StockPanelX = 66;
inline constexpr int32_t StarPilePanelX = 114;
inline constexpr int32_t UndoMarkerPanelX = 200;
inline constexpr int32_t SpecialPanelY = 150;
// Clicks above this line are plays on the layout; the piles and buttons lie lower.
inline constexpr int32_t LayoutClickLimitY = 304;
}  // namespace GamePoints

// One click on the game, with the counters that the move search accumulates while it plays
// the move on a copy of the position.
struct Move {
    int32_t panelX = 0;
    int32_t panelY = 0;
    int32_t clickX = 0;
    int32_t clickY = 0;
    int32_t row = 0;
    int32_t index = 0;
    bool isStarMove = false;
    bool playedRed = false;
    bool playedEnd = false;
    int32_t starsCollected = 0;
    int32_t faceDownFreed = 0;
    int32_t redFreed = 0;
    int32_t cardsFreed = 0;
    bool starSpent = false;
    int32_t wildsFreed = 0;
    Card card;  // the played card before the play

    bool SameClickPoint(const Move& other) const {
        return clickX == other.clickX && clickY == other.clickY;
    }

    friend bool operator==(const Move&, const Move&) = default;
};

Move CardMove(const CardNode& node, int32_t row, int32_t index);
Move StarMove();
Move StockMove(const Card& stock);
Move StockButtonMove();
Move UndoMove();

}  // namespace tarnwick
