/*
 * Deals random faces for the cards a position leaves unseen. The constructor takes the shown cards
 * out of the deck's list and works out how many stars hide and how much stock fits. Sample then
 * works on copies of those results, so only the caller's random state advances, and an equal state
 * with an equal stock size gives an equal deal.
 */
#include "game/DealSampler.h"

#include <algorithm>

namespace tarnwick {

namespace {

std::uint64_t NextRandom(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Moves a random choice of `count` items to the front (a partial Fisher-Yates shuffle).
template <typename T>
void ChooseFront(std::vector<T>& items, std::size_t count, std::uint64_t& state) {
    for (std::size_t i = 0; i < count && i < items.size(); ++i) {
        // Picks from i onwards only, so an item already moved to the front is not chosen again.
        const std::size_t pick = i + NextRandom(state) % (items.size() - i);
        std::swap(items[i], items[pick]);
    }
}

// Wild and top cards match on value alone, because DeckModel builds them with BlackSuit whatever
// suit the position gives them.
bool SameFace(const Card& a, const Card& b) {
    return a.value == b.value &&
           (a.value == WildCard || a.value == TopCard || a.IsRed() == b.IsRed());
}

}  // namespace

DealSampler::DealSampler(const CardsData& position, const DeckModel& deck,
                         std::int32_t startingStars, std::int32_t stock) {
    pool = deck.Cards();
    auto takeFromPool = [this](const Card& card) {
        const auto found = std::find_if(pool.begin(), pool.end(),
                                        [&card](const Card& left) { return SameFace(left, card); });
        if (found != pool.end()) {
            pool.erase(found);  // a card the deck cannot hold is a misreading: it takes nothing
        }
    };
    std::int32_t starsShown = 0;
    for (const CardsData::Row& row : position.rows) {
        for (const auto& node : row) {
            if (node->value == FaceDown) {
                faceDown.push_back(shown.size());
            } else if (node->value == StarCard) {
                ++starsShown;
            } else {
                takeFromPool(*node);
            }
            shown.push_back(*node);
        }
    }
    if (position.waste.value != NoCard && position.waste.value != FaceDown) {
        takeFromPool(position.waste);
    }
    // With 5 stars in the deck, 1 shown and a star pile of 3 that started at 2, collected is 1 and
    // 3 stars stay hidden, capped by the number of face-down cards.
    const std::int32_t collected = std::max(0, position.starCount - startingStars);
    hiddenStars = std::clamp(deck.starsInLayout - starsShown - collected, 0,
                             static_cast<std::int32_t>(faceDown.size()));
    // Face-down cards that are not stars use the pool first: 40 pool cards, 20 face-down cards and
    // 5 hidden stars leave room for 25 in the stock.
    const auto room = static_cast<std::int32_t>(pool.size()) -
                      (static_cast<std::int32_t>(faceDown.size()) - hiddenStars);
    stockCount = std::clamp(stock, 0, std::max(0, room));
}

std::int32_t DealSampler::DrawBetween(std::uint64_t& state, std::int32_t low, std::int32_t high) {
    if (high <= low) {
        return low;
    }
    return low + static_cast<std::int32_t>(NextRandom(state) %
                                           static_cast<std::uint64_t>(high - low + 1));
}

SampledDeal DealSampler::Sample(std::uint64_t& state, std::int32_t stockCards) const {
    const std::int32_t stock = std::clamp(stockCards, 0, stockCount);
    SampledDeal deal;
    deal.faces = shown;
    std::vector<std::size_t> places = faceDown;
    ChooseFront(places, static_cast<std::size_t>(hiddenStars), state);
    std::vector<Card> cards = pool;
    const std::size_t needed = places.size() - hiddenStars + stock;
    ChooseFront(cards, std::min(needed, cards.size()), state);
    std::size_t next = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        Card& face = deal.faces[places[i]];
        // The places shuffled to the front get the stars, and a pool that runs out yields stars
        // too. Only value and suit are overwritten, so coordinates and lock stay.
        const Card& dealt = i < static_cast<std::size_t>(hiddenStars) || next >= cards.size()
                                ? Card{StarCard, BlackSuit}
                                : cards[next++];
        face.value = dealt.value;
        face.suit = dealt.suit;
    }
    // Goes on from next, so a card dealt to the layout is not dealt again.
    for (std::int32_t i = 0; i < stock && next < cards.size(); ++i) {
        deal.stock.push_back(cards[next++]);
    }
    return deal;
}

}  // namespace tarnwick
