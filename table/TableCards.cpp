/*
 * Computes a card's panel position from its place, and sorts cards into the model's rows by their
 * line.
 */
#include "table/TableCards.h"

#include <algorithm>

#include "table/TableGeometry.h"

namespace tarnwick {

namespace {

constexpr double PanelScale = 0.3;
constexpr std::int32_t PanelOffsetY = 48;
constexpr std::int32_t AlternatePanelOffsetY = 118;

}  // namespace

Card CardOnTable(std::int32_t value, std::int32_t suit, std::int32_t x, std::int32_t y, bool locked,
                 bool alternate) {
    Card card;
    card.value = value;
    card.suit = suit;
    card.x = x;
    card.y = y;
    // The cast drops the fraction: x = 313 gives 93.9, stored as 93.
    card.panelX = static_cast<std::int32_t>(x * PanelScale);
    card.panelY = y - (alternate ? AlternatePanelOffsetY : PanelOffsetY);
    card.locked = locked;
    return card;
}

void FillRows(CardsData& state, const std::vector<Card>& cards, bool alternate) {
    std::vector<Card> ordered = cards;
    // Lowest line first, then left to right: the order in which the reader finds them.
    std::sort(ordered.begin(), ordered.end(),
              [](const Card& a, const Card& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    // Starts before row 0, so that the first alternate card opens row 0 whatever its y.
    int row = -1;
    std::int32_t lineY = 0;
    for (const Card& card : ordered) {
        if (alternate) {
            if (row < 0 || card.y != lineY) {
                ++row;
                lineY = card.y;
            }
        } else {
            // Integer division: y = 207 gives (227 - 207) / 10 = row 2.
            row = (TableGeometry::StandardFirstLineY - card.y) / TableGeometry::StandardLineStep;
        }
        // Cards that fall outside the model's rows are left out silently.
        if (row >= 0 && row < CardsData::MaxRows) {
            state.AddNode(row, card);
        }
    }
}

}  // namespace tarnwick
