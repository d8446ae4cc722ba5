#pragma once

#include "game/CardsData.h"
#include "table/PracticeGame.h"

namespace tarnwick::test {

// The table engine's position as the reader records it from the screen: every face-down card
// greyed and no wild card, the star pile greyed while no star can be spent; in the alternate
// layout no star pile and no stock, and a row only for each scan line that holds a card, so
// that the rows above a line played empty move down one.
inline CardsData AsTheReaderSees(const PracticeGame& game) {
    const CardsData& cards = game.Cards();
    CardsData seen;
    int linesWithCards = 0;
    for (int r = 0; r < CardsData::MaxRows; ++r) {
        for (const auto& node : cards.rows[r]) {
            CardNode* card = seen.AddNode(game.IsAlternate() ? linesWithCards : r, *node);
            card->locked = node->value == FaceDown || (node->locked && node->value != WildCard);
        }
        linesWithCards += cards.rows[r].empty() ? 0 : 1;
    }
    seen.RebuildLinks();
    seen.waste = cards.waste;
    seen.starPile = cards.starPile;
    seen.starPile.locked = !game.StarPileActive();
    seen.stock = cards.stock;
    seen.starCount = cards.starCount;
    if (game.IsAlternate()) {
        seen.starPile.value = NoCard;
        seen.stock.value = NoCard;
        seen.starCount = 0;
    }
    return seen;
}

}  // namespace tarnwick::test
