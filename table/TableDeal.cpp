/*
 * Deals a layout from a seed, so that the same seed, layout and rules give the same cards. One
 * random stream shuffles the deck and then picks the star places; the remaining places, and after
 * them the stock, draw from the front of the shuffled deck. Which places may hold stars comes from
 * a trial board put through the card model's own links.
 */
#include "table/TableDeal.h"

#include <cassert>

#include "game/CardsData.h"
#include "game/DeckModel.h"
#include "table/DealRandom.h"
#include "table/TableCards.h"

namespace tarnwick {

namespace {

Card Face(std::int32_t value, std::int32_t suit) {
    Card card;
    card.value = value;
    card.suit = suit;
    return card;
}

// Indexes of the places that another card covers when the layout is complete, by the
// model's own cover links.
std::vector<std::size_t> CoveredPlaces(const std::vector<LayoutPlace>& places, bool alternate) {
    std::vector<Card> cards;
    for (const LayoutPlace& place : places) {
        // All places get the same face, as only place and cover are read below.
        cards.push_back(CardOnTable(1, BlackSuit, place.x, place.y, false, alternate));
    }
    CardsData state;
    FillRows(state, cards, alternate);
    state.RebuildLinks();
    std::vector<std::size_t> covered;
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (const CardsData::Row& row : state.rows) {
            for (const auto& node : row) {
                // FillRows reorders the cards, so a node is matched to its place by coordinates.
                // The outer loop keeps the result in layout order, on which the star picks depend.
                if (node->x == places[i].x && node->y == places[i].y && !node->IsFree()) {
                    covered.push_back(i);
                }
            }
        }
    }
    return covered;
}

}  // namespace

DealRules TableDealRules(TableLayout layout) {
    const bool alternate = layout == TableLayout::Alternate;
    const auto cards = static_cast<std::int32_t>(LayoutPlaces(layout).size());
    const std::optional<DealRules> rules = KnownDealRules(cards, alternate);
    assert(rules && "every layout of the table deals by the game's known rules");
    // Where asserts are compiled out, an unknown card count falls back to the deck of the layout's
    // kind.
    return rules.value_or(DealRules{alternate ? AlternateDeck() : StandardDeck()});
}

TableDeal DealCards(std::uint64_t seed, TableLayout layout) {
    return DealCards(seed, layout, TableDealRules(layout));
}

TableDeal DealCards(std::uint64_t seed, TableLayout layout, const DealRules& rules) {
    const bool alternate = layout == TableLayout::Alternate;
    const std::vector<LayoutPlace>& places = LayoutPlaces(layout);
    DealRandom random(seed);
    std::vector<Card> deck = rules.deck.Cards();
    random.Shuffle(deck);

    std::vector<Card> faces(places.size());
    std::vector<bool> taken(places.size(), false);
    std::vector<std::size_t> covered = CoveredPlaces(places, alternate);
    for (std::int32_t k = 0; k < rules.deck.starsInLayout && !covered.empty(); ++k) {
        const std::size_t pick = random.Below(static_cast<std::uint32_t>(covered.size()));
        const bool red = rules.deck.redPerValue > 0 && k % 2 == 1;
        faces[covered[pick]] = Face(StarCard, red ? RedSuit : BlackSuit);
        taken[covered[pick]] = true;
        // Keeps the order and prevents a second pick: from places {3, 5, 8}, pick 1 takes 5 and
        // leaves {3, 8}.
        covered.erase(covered.begin() + static_cast<std::ptrdiff_t>(pick));
    }

    // Shared with the stock below: 35 places with 2 stars use deck[0] to deck[32], and the stock
    // starts at deck[33].
    std::size_t next = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!taken[i] && next < deck.size()) {
            faces[i] = deck[next++];
        }
    }
    TableDeal deal;
    deal.layout = layout;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Card& face = faces[i];
        deal.cards.push_back(
            {CardOnTable(face.value, face.suit, places[i].x, places[i].y, false, alternate),
             places[i].faceDown});
    }
    for (std::int32_t i = 0; i < rules.stockSize && next < deck.size(); ++i) {
        deal.stock.push_back(deck[next++]);
    }
    return deal;
}

}  // namespace tarnwick
