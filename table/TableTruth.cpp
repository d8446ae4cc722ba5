#include "table/TableTruth.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/CardsData.h"
#include "game/ScreenKind.h"
#include "table/TableCards.h"
#include "table/TableGeometry.h"

namespace tarnwick {

namespace {

using namespace TableGeometry;

constexpr const char* MonitoringText = "Monitoring game";
constexpr const char* WaitingText = " Waiting";

// A card as the reader records it: a back is always locked, a wild card never.
Card AsRead(const Card& shown, bool alternate) {
    bool locked = shown.locked;
    if (shown.value == FaceDown) {
        locked = true;
    } else if (shown.value == WildCard) {
        locked = false;
    }
    const std::int32_t suit = shown.IsRed() ? RedSuit : BlackSuit;
    return CardOnTable(shown.value, suit, shown.x, shown.y, locked, alternate);
}

// A place where the reader looked and found nothing.
Card NothingFound() {
    Card card;
    card.value = NoCard;
    card.locked = true;
    return card;
}

// A place the reader does not look at (star pile and stock in the alternate layout).
Card NotRead() {
    Card card;
    card.value = NoCard;
    return card;
}

Json BoardPosition(const TableView& view) {
    const bool alternate = view.alternateLayout;
    CardsData position;
    std::vector<Card> layout;
    for (const Card& card : view.layout) {
        layout.push_back(AsRead(card, alternate));
    }
    FillRows(position, layout, alternate);
    position.waste = view.waste.value == NoCard ? NothingFound() : AsRead(view.waste, alternate);
    if (alternate) {
        position.starPile = NotRead();
        position.stock = NotRead();
        return PositionToJson(position);
    }
    if (view.starCount > 0) {
        const std::int32_t stars = std::min(view.starCount, MaxStars);
        position.starPile = CardOnTable(StarCard, BlackSuit, StarPileX(stars), StarPileY(stars),
                                        view.starPileGreyed, false);
        position.starCount = stars;
    } else {
        position.starPile = NothingFound();
    }
    position.stock = view.stockLeft > 0
                         ? CardOnTable(FaceDown, BlackSuit, StockX, StockY, true, false)
                         : NothingFound();
    position.stockButtonVisible = view.stockButtonVisible;
    return PositionToJson(position);
}

}  // namespace

Json TableTruth(const TableView& view, bool pageShown) {
    ScreenKind kind = view.screen;
    if (kind == ScreenKind::Board && view.flying && !view.alternateLayout) {
        kind = ScreenKind::Moving;
    } else if (kind == ScreenKind::PlayAgain && !pageShown) {
        kind = ScreenKind::None;
    }
    const bool onBoard = kind == ScreenKind::Board || kind == ScreenKind::Moving;
    // One score screen seen by a fresh board: the score is its last score and, being above
    // 0, its best total; a score other than 0 counts one game.
    const bool scored = kind == ScreenKind::ScoreScreen || kind == ScreenKind::PlayAgain;
    const std::int32_t score = scored ? view.score : 0;
    Json truth{{"screen", std::string(ScreenKindName(kind))},
               {"status", kind == ScreenKind::None ? WaitingText : MonitoringText},
               {"boardVisible", kind == ScreenKind::Board},
               {"alternateLayout", onBoard && view.alternateLayout},
               {"undoVisible", onBoard && view.undoVisible},
               {"counters",
                {{"gamesPlayed", score != 0 ? 1 : 0},
                 {"tokens", 0},
                 {"lastScore", score},
                 {"bestTokens", score > 0 ? score : 0}}}};
    if (kind == ScreenKind::Board) {
        truth["position"] = BoardPosition(view);
    }
    return truth;
}

}  // namespace tarnwick
