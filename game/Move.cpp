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

Move StarMove() {
    Move move;
    move.panelX = StarPilePanelX;
    move.panelY = SpecialPanelY;
    move.clickX = StarPileClickX;
    move.clickY = StarPileClickY;
    move.isStarMove = true;
    move.starSpent = true;
    return move;
}

Move StockMove(const Card& stock) {
    Move move;
    move.panelX = StockPanelX;
    move.panelY = SpecialPanelY;
    move.clickX = stock.x + CardClickOffsetX;
    move.clickY = stock.y + CardClickOffsetY;
    return move;
}

Move StockButtonMove() {
    Move move;
    move.panelX = StockPanelX;
    move.panelY = SpecialPanelY;
    move.clickX = StockButtonClickX;
    move.clickY = StockButtonClickY;
    return move;
}

Move UndoMove() {
    Move move;
    move.panelX = UndoMarkerPanelX;
    move.panelY = SpecialPanelY;
    move.clickX = UndoClickX;
    move.clickY = UndoClickY;
    return move;
}

}  // namespace tarnwick
