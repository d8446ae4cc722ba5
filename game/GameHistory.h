#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/CardsData.h"
#include "game/DealRules.h"

namespace tarnwick {

// A count known exactly (low == high) or only within bounds.
struct CountRange {
    std::int32_t low = 0;
    std::int32_t high = 0;

    static constexpr CountRange Exactly(std::int32_t value) { return {value, value}; }
    constexpr bool Known() const { return low == high; }

    friend bool operator==(const CountRange&, const CountRange&) = default;
};

// What a player who follows a game knows beyond the position on the screen: how many cards
// the stock still holds (the layout's deal rules at the deal, less every card dealt since)
// and the current run (plays since the last deal, which the next play's points follow).
// It learns them from the positions seen at rest, one after another: a card gone from the
// layout whose face now lies on the waste was played; a new waste card that no layout card
// explains came from the stock; the position before the last one again means Undo took the
// game back there.
// A game joined in the middle leaves both counts within bounds only, until a deal makes the
// run known again; the stock stays a range until the game ends.
class GameHistory {
  public:
    // The next position seen is a new game's deal: an end or start screen was seen.
    void ExpectNewGame();
    // The player itself dealt from the stock: the next position counts one deal even when
    // the card dealt shows the same face as the one it covers.
    void DealClicked() { dealClicked = true; }
    // Takes a position read at rest (no card in flight).
    void See(const CardsData& position, bool alternateLayout);

    CountRange StockLeft() const { return stockLeft; }
    CountRange Run() const { return run; }
    // The deal's rules, when the game's layout was recognised.
    const std::optional<DealRules>& Rules() const { return rules; }
    // Whether some position has been seen since the game began or was joined.
    bool Following() const { return !steps.empty(); }

  private:
    // A position cut down to what identifies it from one look to the next.
    struct Snapshot {
        std::vector<Card> layout;
        Card waste;
        std::int32_t stars = 0;

        bool SameAs(const Snapshot& other) const;
    };
    struct Step {
        Snapshot seen;
        CountRange stockLeft;
        CountRange run;
    };

    static Snapshot Snap(const CardsData& position);
    void Begin(const Snapshot& seen, const CardsData& position, bool alternateLayout);
    void Follow(const Snapshot& seen, const CardsData& position, bool alternateLayout);
    // Plain knowledge of the stock from what the screen shows of it.
    void BoundByStockShown(const CardsData& position, bool alternateLayout);

    bool newGameExpected = false;
    bool dealClicked = false;
    std::optional<DealRules> rules;
    CountRange stockLeft;
    CountRange run;
    // The positions of this game so far, with the counts after each: Undo returns to the one
    // before the last.
    std::vector<Step> steps;
};

}  // namespace tarnwick
