/*
 * Turns the table's phase and board into the next pixel to click, without changing either. On the
 * board the first available kind of move wins, so the order of the checks is the strategy. Moves
 * and the OK button are click points and get shifted; the play-again area is already in pixels.
 */
#include "table/SimplePlayer.h"

#include <vector>

#include "game/Move.h"
#include "game/PlayRules.h"
#include "table/TableGeometry.h"

namespace tarnwick {

namespace {

using namespace TableGeometry;

Point ClickToPixel(std::int32_t x, std::int32_t y) {
    return {x + ClickToPixelX, y + ClickToPixelY};
}

Point PixelOf(const Move& move) {
    return ClickToPixel(move.clickX, move.clickY);
}

// Needs a dealt game: Game() is null before the first deal.
std::optional<Point> BoardPixel(const PracticeTable& table) {
    const PracticeGame& game = *table.Game();
    std::vector<Move> moves;
    if (ListPlayableMoves(game.Cards(), moves) > 0) {
        return PixelOf(moves.front());
    }
    if (game.StarPileActive()) {
        return PixelOf(StarMove());
    }
    if (game.StockLeft() > 0 && !game.IsAlternate()) {
        return PixelOf(StockMove(game.Cards().stock));
    }
    if (table.View().stockButtonVisible) {
        return PixelOf(StockButtonMove());
    }
    return std::nullopt;
}

}  // namespace

std::optional<Point> SimplePlayerPixel(const PracticeTable& table) {
    switch (table.Phase()) {
        case TablePhase::Playing:
            return table.IsFlying() ? std::nullopt : BoardPixel(table);
        case TablePhase::OkDialog:
            return ClickToPixel(OkClickX, OkClickY);
        case TablePhase::PlayAgain: {
            const Rect area = PracticeTable::PlayAgainArea();
            return Point{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        }
        // These phases are timed and pass without a click.
        default:
            return std::nullopt;
    }
}

}  // namespace tarnwick
