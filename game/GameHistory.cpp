#include "game/GameHistory.h"

#include <algorithm>
#include <cstdlib>

#include "game/CardNode.h"
#include "game/GameScoring.h"

namespace tarnwick {

namespace {

bool SameFace(const Card& a, const Card& b) {
    return a.value == b.value && a.IsRed() == b.IsRed();
}

// Less than half the alternate layout's 5 pixels from one scan line to the next.
constexpr std::int32_t LineReach = 2;

// The reader may find a card a pixel or two off from one look to the next. The place goes by
// the card's line, not its row: the alternate layout counts a row only for a line that holds
// a card, so a line played empty renumbers the rows above it.
bool SamePlace(const Card& a, const Card& b) {
    return std::abs(a.y - b.y) <= LineReach && std::abs(a.x - b.x) <= CentreReach;
}

CountRange Less(CountRange range, std::int32_t by) {
    return {std::max(0, range.low - by), std::max(0, range.high - by)};
}

CountRange More(CountRange range, std::int32_t by) {
    return {range.low + by, range.high + by};
}

}  // namespace

bool GameHistory::Snapshot::SameAs(const Snapshot& other) const {
    if (layout.size() != other.layout.size() || !SameFace(waste, other.waste) ||
        stars != other.stars) {
        return false;
    }
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Card& a = layout[i];
        const Card& b = other.layout[i];
        if (!SamePlace(a, b) || !SameFace(a, b) || a.locked != b.locked) {
            return false;
        }
    }
    return true;
}

GameHistory::Snapshot GameHistory::Snap(const CardsData& position) {
    Snapshot snapshot;
    for (const CardsData::Row& row : position.rows) {
        for (const auto& node : row) {
            snapshot.layout.push_back(*node);
        }
    }
    snapshot.waste = position.waste;
    snapshot.stars = position.starCount;
    return snapshot;
}

void GameHistory::ExpectNewGame() {
    newGameExpected = true;
    dealClicked = false;
    steps.clear();
}

void GameHistory::See(const CardsData& position, bool alternateLayout) {
    const Snapshot seen = Snap(position);
    if (steps.empty()) {
        Begin(seen, position, alternateLayout);
    } else {
        Follow(seen, position, alternateLayout);
    }
}

void GameHistory::Begin(const Snapshot& seen, const CardsData& position, bool alternateLayout) {
    const std::int32_t cards = position.NodeCount();
    rules = KnownDealRules(cards, alternateLayout);
    // The alternate layout shows no star pile: its whole layout is all there is to go by.
    const bool untouched =
        rules && (alternateLayout || position.starCount == GameScoring::StartingStars);
    if (untouched) {
        // No card has left the layout: no play yet. The first stock card opened the waste.
        run = CountRange::Exactly(0);
        const std::int32_t atDeal = rules->stockSize - 1;
        stockLeft = newGameExpected ? CountRange::Exactly(atDeal) : CountRange{0, atDeal};
    } else {
        // Joined in the middle: any deal of this kind that had more cards may be the one, and
        // every card gone may have been a play of the current run.
        std::int32_t mostStock = 0;
        std::int32_t mostGone = 0;
        for (const KnownDeal& known : KnownDeals()) {
            if (known.alternateLayout == alternateLayout && known.layoutCards >= cards) {
                mostStock = std::max(mostStock, known.rules.stockSize - 1);
                mostGone = std::max(mostGone, known.layoutCards - cards);
            }
        }
        stockLeft = {0, mostStock};
        run = {0, mostGone};
    }
    newGameExpected = false;
    dealClicked = false;
    BoundByStockShown(position, alternateLayout);
    steps.push_back({seen, stockLeft, run});
}

void GameHistory::Follow(const Snapshot& seen, const CardsData& position, bool alternateLayout) {
    const Snapshot& last = steps.back().seen;
    const bool unchanged = seen.SameAs(last);
    if (unchanged && !dealClicked) {
        return;
    }
    // The position before the last one again: Undo, which goes back one action, took the
    // game back there, with its counts. After a deal of its own the player knows better: the
    // card dealt showed the face that lay on the waste two looks ago.
    if (!unchanged && !dealClicked && steps.size() >= 2 &&
        seen.SameAs(steps[steps.size() - 2].seen)) {
        steps.pop_back();
        stockLeft = steps.back().stockLeft;
        run = steps.back().run;
        return;
    }
    std::int32_t plays = 0;
    bool wasteFromLayout = false;
    for (const Card& before : last.layout) {
        const bool stays = std::any_of(seen.layout.begin(), seen.layout.end(),
                                       [&](const Card& now) { return SamePlace(before, now); });
        // A star, or a card gone while face down (turned up as a star), was collected when a
        // play freed it: no play of its own.
        if (!stays && before.value != FaceDown && before.value != StarCard) {
            ++plays;
            wasteFromLayout = wasteFromLayout || SameFace(before, seen.waste);
        }
    }
    const bool cardCameBack =
        std::any_of(seen.layout.begin(), seen.layout.end(), [&](const Card& now) {
            return std::none_of(last.layout.begin(), last.layout.end(),
                                [&](const Card& before) { return SamePlace(before, now); });
        });
    if (cardCameBack) {
        // Not one step from the last position (an Undo after looks that were missed): what
        // was known of it no longer holds.
        steps.clear();
        Begin(seen, position, alternateLayout);
        return;
    }
    const bool newWaste = !SameFace(seen.waste, last.waste);
    if ((newWaste && !wasteFromLayout) || (dealClicked && plays == 0)) {
        stockLeft = Less(stockLeft, 1);
        run = CountRange::Exactly(0);
    } else {
        run = More(run, plays);
    }
    dealClicked = false;
    BoundByStockShown(position, alternateLayout);
    steps.push_back({seen, stockLeft, run});
}

void GameHistory::BoundByStockShown(const CardsData& position, bool alternateLayout) {
    if (alternateLayout) {
        return;  // the alternate layout does not show its stock
    }
    if (position.stock.value != FaceDown) {
        stockLeft = CountRange::Exactly(0);
    } else if (stockLeft.low < 1) {
        stockLeft = {1, std::max(1, stockLeft.high)};
    }
}

}  // namespace tarnwick
