/*
 * Builds the moves for card plays, piles and buttons, each pairing a click point with a hint
 * marker point. The search counters stay at their defaults, except that a star move is marked as
 * spent.
 */
#include "game/Move.h"

#include "game/CardNode.h"

namespace tarnwick {

using namespace GamePoints;

Move CardMove(const CardNode& node, int32_t row, int32_t index) {
    Move move;
    move.panelX = node.panelX;
    move.panelY = node.panelY;
    move.clickX = node.x + CardClickOffsetX;
    move.clickY = node.y + CardClickOffsetY;
    move.row = row;
    move.index = index;
    return move;
}

namespace {

// The moves that are not card plays are marked on the row of piles below the layout.
Move SpecialMove(int32_t panelX, int32_t clickX, int32_t clickY) {
    Move move;
    move.panelX = panelX;
    move.panelY = SpecialPanelY;
    move.clickX = clickX;
    move.clickY = clickY;
    return move;
}

}  // namespace

Move StarMove() {
    Move move = SpecialMove(StarPilePanelX, StarPileClickX, StarPileClickY);
    move.isStarMove = true;
    // Set here because the search plays a star without touching the move's counters.
    move.starSpent = true;
    return move;
}

Move StockMove(const Card& stock) {
    return SpecialMove(StockPanelX, stock.x + CardClickOffsetX, stock.y + CardClickOffsetY);
}

Move StockButtonMove() {
    return SpecialMove(StockPanelX, StockButtonClickX, StockButtonClickY);
}

Move UndoMove() {
    return SpecialMove(UndoMarkerPanelX, UndoClickX, UndoClickY);
}

}  // namespace tarnwick
