/*
 * Turns the short card notation of a test into a TableDeal in the column layout, keeping layout
 * and stock in the order written.
 */
#include "tests/table/HandDeal.h"

#include "table/TableCards.h"
#include "tests/game/PositionBuilder.h"

namespace tarnwick {

TableDeal HandDeal(std::initializer_list<HandCard> layout,
                   std::initializer_list<std::string> stock) {
    TableDeal deal;
    deal.layout = TableLayout::Columns;
    for (const HandCard& placed : layout) {
        // The "?" is only a flag and is cut off before parsing: "?7r" becomes a red 7 with
        // faceDown set.
        const bool faceDown = placed.card.starts_with("?");
        const Card face = ParseCard(faceDown ? placed.card.substr(1) : placed.card);
        deal.cards.push_back(
            {CardOnTable(face.value, face.suit, placed.x, RowY(placed.row), false, false),
             faceDown});
    }
    for (const std::string& text : stock) {
        deal.stock.push_back(ParseCard(text));
    }
    return deal;
}

}  // namespace tarnwick
