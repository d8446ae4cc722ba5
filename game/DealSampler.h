#pragma once

#include <cstdint>
#include <vector>

#include "game/CardsData.h"
#include "game/DeckModel.h"

namespace tarnwick {

// One way the unseen cards may lie: a face for every layout card (row-major order; face-up
// cards keep their own) and the stock, the next card first.
struct SampledDeal {
    std::vector<Card> faces;
    std::vector<Card> stock;
};

// Deals the cards a position does not show (its face-down layout cards and its stock) at
// random from what the deck holds besides the cards it shows: the face-up layout cards and
// the waste. Cards played earlier are not known, so every card the position does not show
// may be among them. Stars can hide only under face-down cards; as many as the deck hides
// in the layout less those the star pile shows beyond its starting stars.
class DealSampler {
  public:
    // `stockCount`: the most cards the stock may hold (at most what is left of the deck).
    DealSampler(const CardsData& position, const DeckModel& deck, std::int32_t startingStars,
                std::int32_t stockCount);

    std::int32_t StockCount() const { return stockCount; }
    // Every call a new deal; `state` is the caller's random stream (SplitMix64). The stock
    // holds StockCount() cards, or `stockCards` where given (at most StockCount()).
    SampledDeal Sample(std::uint64_t& state) const { return Sample(state, stockCount); }
    SampledDeal Sample(std::uint64_t& state, std::int32_t stockCards) const;

    // A number from low to high, each as likely, drawn from the same stream; a range of
    // one number draws nothing, so that a known count leaves the samples as they were.
    static std::int32_t DrawBetween(std::uint64_t& state, std::int32_t low, std::int32_t high);

  private:
    std::vector<Card> shown;  // the layout's cards in row-major order
    std::vector<std::size_t> faceDown;
    std::vector<Card> pool;  // cards the position does not show
    std::int32_t hiddenStars = 0;
    std::int32_t stockCount = 0;
};

}  // namespace tarnwick
