/*
 * Turns short card texts into Card values and whole CardsData positions for tests to run the game
 * on. MakePosition clears a new state, parses each placed card at the height RowY gives its row,
 * fills the piles beside the layout and rebuilds the links last, once every node is in. Text of no
 * known form throws, which stops a test with a mistyped layout.
 */
#include "tests/game/PositionBuilder.h"

#include <stdexcept>

namespace tarnwick {

Card ParseCard(const std::string& text, int x, int y) {
    Card card;
    card.x = x;
    card.y = y;
    card.panelX = static_cast<int>(x * 0.3);
    card.panelY = y - 48;
    std::string body = text;
    // The mark is cut off before the value is read, so "7b!" becomes a locked black 7 and "W!" a
    // locked wild card.
    if (!body.empty() && body.back() == '!') {
        card.locked = true;
        body.pop_back();
    }
    card.suit = BlackSuit;
    if (body == "W") {
        card.value = WildCard;
    } else if (body == "S") {
        card.value = StarCard;
    } else if (body == "T") {
        card.value = TopCard;
    } else if (body == "D") {
        card.value = FaceDown;
        card.locked = true;
    } else if (body == "-") {
        card.value = NoCard;
    } else if (body.size() >= 2 && (body.back() == 'r' || body.back() == 'b')) {
        card.suit = body.back() == 'r' ? RedSuit : BlackSuit;
        card.value = std::stoi(body.substr(0, body.size() - 1));
    } else {
        throw std::invalid_argument("bad card text: " + text);
    }
    return card;
}

int RowY(int row) {
    return 227 - 10 * row;
}

std::unique_ptr<CardsData> MakePosition(std::initializer_list<PlacedCard> layout,
                                        const std::string& waste, int starCount) {
    auto state = std::make_unique<CardsData>();
    state->Clear();
    for (const PlacedCard& placed : layout) {
        state->AddNode(placed.row, ParseCard(placed.card, placed.x, RowY(placed.row)));
    }
    state->waste = ParseCard(waste, 300, 320);
    state->starCount = starCount;
    state->starPile = ParseCard(starCount > 0 ? "S" : "-", 395, 323);
    state->stock = ParseCard("D", 230, 320);
    state->RebuildLinks();
    return state;
}

}  // namespace tarnwick
