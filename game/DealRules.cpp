#include "game/DealRules.h"

namespace tarnwick {

const std::vector<KnownDeal>& KnownDeals() {
    // The stock is cut so that each standard layout is cleared by perfect play in most deals
    // and by the assistant in about one deal of three; the pyramid (28 cards), whose cards
    // free each other slowly, gets more. The others: seven columns (35 cards), a pyramid
    // between two columns (25) and the alternate layout (18).
    static const std::vector<KnownDeal> deals = {
        {35, false, {StandardDeck(), 16}},
        {28, false, {StandardDeck(), 24}},
        {25, false, {StandardDeck(), 16}},
        {18, true, {AlternateDeck(), 16}},
    };
    return deals;
}

std::optional<DealRules> KnownDealRules(std::int32_t layoutCards, bool alternateLayout) {
    for (const KnownDeal& known : KnownDeals()) {
        if (known.layoutCards == layoutCards && known.alternateLayout == alternateLayout) {
            return known.rules;
        }
    }
    return std::nullopt;
}

}  // namespace tarnwick
