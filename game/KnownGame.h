#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/CardsData.h"
#include "game/CompactLayout.h"

namespace tarnwick {

// A position of a game whose every card is known, on masks over the layout's cards. The
// cards' faces and the stock's order live in the KnownGame it belongs to.
struct KnownPosition {
    NodeMask present = 0;
    NodeMask locked = 0;  // only bits of present cards are set
    NodeMask hidden = 0;  // dealt face down and not turned up yet
    std::int32_t score = 0;
    std::int8_t wasteValue = 0;
    bool wasteRed = false;
    std::uint8_t stockDealt = 0;  // cards taken from the stock so far
    std::uint8_t stars = 0;
    std::uint8_t run = 0;  // plays since the last deal

    friend bool operator==(const KnownPosition&, const KnownPosition&) = default;
};

// The practice game's rules for a player that sees every card, fast enough for a whole-game
// search: the same plays, releases, greying, turning up of freed cards, star collecting and
// scoring as the table (proved by a differential test against it), without copying nodes.
// Links are rebuilt from the cards present after every action, as the table rebuilds them.
class KnownGame {
  public:
    static constexpr int SpendStarAction = MaxCompactNodes;
    static constexpr int DealAction = MaxCompactNodes + 1;

    // `shown` is the position as the screen shows it (face-down cards as FaceDown), `faces`
    // the true face of each of its layout cards in row-major order, `stock` the cards still
    // in the stock, the next first. False when the layout holds more cards than a mask or
    // the faces do not match it.
    bool Load(const CardsData& shown, const std::vector<Card>& faces,
              const std::vector<Card>& stock, std::int32_t score, std::int32_t run);

    const KnownPosition& Start() const { return start; }
    const CompactLayout& Layout() const { return layout; }
    const Card& FaceOf(int node) const { return faces[node]; }
    NodeMask StarMask() const { return starMask; }
    // Cards of one value code.
    NodeMask ValueMask(int value) const { return valueMasks[value]; }
    NodeMask WildMask() const { return wildMask; }
    // Cards played by rank, by the parity of their value.
    NodeMask OddMask() const { return oddMask; }
    NodeMask EvenMask() const { return evenMask; }
    // Red cards played by rank: each play of one greys every card of the layout.
    NodeMask RedMask() const { return redMask; }
    // Wild cards among the cards still in the stock.
    int WildsInStock(const KnownPosition& position) const {
        return stockWilds[position.stockDealt];
    }
    // Cards that no waste card to come can take: no wild card is left anywhere, and neither
    // the waste, the stock left nor the layout holds a rank neighbour. They never leave.
    NodeMask DeadCards(const KnownPosition& position) const;
    int StockSize() const { return static_cast<int>(stock.size()); }
    int StockLeft(const KnownPosition& position) const { return StockSize() - position.stockDealt; }

    // The links of the cards present, which every question below takes.
    void Link(const KnownPosition& position, CoverLinks& links) const {
        layout.Link(position.present, links);
    }
    NodeMask Playable(const KnownPosition& position, const CoverLinks& links) const;
    bool CanSpendStar(const KnownPosition& position) const;
    // `otherActionOpen`: a play or a star is open too. Where the stock deals by itself (the
    // alternate layout's table), it deals only once nothing else can be done.
    bool CanDeal(const KnownPosition& position, bool otherActionOpen) const {
        return StockLeft(position) > 0 && !(dealsByItself && otherActionOpen);
    }
    void SetDealsByItself(bool byItself) { dealsByItself = byItself; }
    bool IsCleared(const KnownPosition& position) const { return position.present == 0; }
    bool IsStuck(const KnownPosition& position, const CoverLinks& links) const;
    // The score the game ends with when it ends here.
    std::int32_t FinalScore(const KnownPosition& position) const;

    // The actions; each expects an action the position allows.
    KnownPosition AfterPlay(const KnownPosition& position, const CoverLinks& links, int node) const;
    KnownPosition AfterStar(const KnownPosition& position) const;
    KnownPosition AfterDeal(const KnownPosition& position) const;
    // A node, SpendStarAction or DealAction.
    KnownPosition After(const KnownPosition& position, const CoverLinks& links, int action) const;

  private:
    // Turns up every free card dealt face down and collects free stars one by one, the
    // first in row-major order first, as the table does after a play.
    void TurnUpAndCollect(KnownPosition& next, int& collected) const;
    NodeMask LockRule(const KnownPosition& next, NodeMask locked) const;

    CompactLayout layout;
    std::vector<Card> faces;
    std::vector<Card> stock;
    NodeMask starMask = 0;
    NodeMask wildMask = 0;
    NodeMask oddMask = 0;
    NodeMask evenMask = 0;
    NodeMask redMask = 0;
    bool dealsByItself = false;
    static constexpr int ValueCodes = 16;  // FaceDown to TopCard
    std::array<NodeMask, ValueCodes> valueMasks{};
    // For each count of cards dealt: one bit per value code among the cards still in the stock.
    std::vector<std::uint32_t> stockValues;
    // For each count of cards dealt: the wild cards still in the stock.
    std::vector<std::uint8_t> stockWilds;
    KnownPosition start;
};

}  // namespace tarnwick
