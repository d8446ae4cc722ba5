/*
 * Plays a game whose every card is known, on bit masks with one bit per layout card. Load builds
 * the masks and stock tables, which stay fixed afterwards, and the start position. Each action
 * takes a position and returns a changed copy, so a search can branch without undoing anything.
 * The caller links a position's cards first and hands those links to Playable, IsStuck and
 * AfterPlay; they fit only as long as the present cards are the same.
 */
#include "game/KnownGame.h"

#include <algorithm>

#include "game/CompactPlay.h"
#include "game/GameScoring.h"

namespace tarnwick {

bool KnownGame::Load(const CardsData& shown, const std::vector<Card>& trueFaces,
                     const std::vector<Card>& stockCards, std::int32_t score, std::int32_t run) {
    // A stock above 255 cards is refused because stockDealt and the wild counts are 8 bits wide.
    if (!layout.Load(shown) || static_cast<int>(trueFaces.size()) != layout.Count() ||
        stockCards.size() > 255) {
        return false;
    }
    faces = trueFaces;
    stock = stockCards;
    start = {};
    starMask = wildMask = oddMask = evenMask = redMask = 0;
    valueMasks = {};
    stockValues.assign(stock.size() + 1, 0);
    stockWilds.assign(stock.size() + 1, 0);
    // Filled from the back, so entry i covers the cards from i on and stockDealt serves directly
    // as the index; the extra last entry is the empty stock. A 5 followed by a 3 gives no bits at
    // index 2, bit 3 at index 1 and bits 3 and 5 at index 0.
    for (std::size_t i = stock.size(); i-- > 0;) {
        const std::int32_t value = stock[i].value;
        stockValues[i] = stockValues[i + 1] | (value >= 0 && value < ValueCodes ? 1u << value : 0);
        stockWilds[i] = static_cast<std::uint8_t>(stockWilds[i + 1] + (value == WildCard));
    }
    for (int node = 0; node < layout.Count(); ++node) {
        const Card& card = layout.CardOf(node);
        const NodeMask bit = Bit(node);
        start.present |= bit;
        // Hidden is read from the shown card, the value masks from the true face, so a face-down
        // card already counts under its real value.
        start.hidden |= card.value == FaceDown ? bit : 0;
        start.locked |= card.locked ? bit : 0;
        starMask |= faces[node].value == StarCard ? bit : 0;
        const std::int32_t value = faces[node].value;
        wildMask |= value == WildCard ? bit : 0;
        if (value >= 0 && value < ValueCodes) {
            valueMasks[value] |= bit;
        }
        const bool byRank = value != WildCard && value != StarCard;
        oddMask |= byRank && value % 2 == 1 ? bit : 0;
        evenMask |= byRank && value % 2 == 0 ? bit : 0;
        redMask |= byRank && faces[node].IsRed() ? bit : 0;
    }
    start.score = score;
    start.run = static_cast<std::uint8_t>(std::clamp(run, 0, 255));
    start.stars = static_cast<std::uint8_t>(std::clamp(shown.starCount, 0, GameScoring::MaxStars));
    start.wasteValue = static_cast<std::int8_t>(shown.waste.value);
    start.wasteRed = shown.waste.IsRed();
    return true;
}

NodeMask KnownGame::Playable(const KnownPosition& position, const CoverLinks& links) const {
    NodeMask playable = 0;
    const NodeMask candidates = position.present & ~links.Covered() & ~position.hidden;
    const std::int32_t waste = position.wasteValue;
    for (NodeMask rest = candidates; rest != 0; rest &= rest - 1) {
        const int node = std::countr_zero(rest);
        const std::int32_t value = faces[node].value;
        if (value == WildCard && waste == WildCard) {
            continue;
        }
        const bool neighbour = waste == value + 1 || waste == value - 1;
        const bool locked = (position.locked & Bit(node)) != 0;
        // Greying blocks only the neighbour route: on a waste of 6 a greyed 7 must stay, while on
        // a wild card it can go.
        if ((!locked && neighbour) || waste == WildCard || value == WildCard) {
            playable |= Bit(node);
        }
    }
    return playable;
}

// Errs towards leaving cards out, since every present card counts as a possible waste card, even
// one that is dead itself. With no wild cards, a waste of 4, a 9 in the stock and a 3 and a 7 in
// the layout, the 3 has its neighbour 4, but the 7 finds neither 6 nor 8 and is dead.
NodeMask KnownGame::DeadCards(const KnownPosition& position) const {
    const std::uint32_t stockLeft = stockValues[position.stockDealt];
    const std::int32_t waste = position.wasteValue;
    if ((position.present & wildMask) != 0 || (stockLeft & (1u << WildCard)) != 0 ||
        waste == WildCard) {
        return 0;
    }
    std::uint32_t wastes = stockLeft;
    for (int value = 1; value < ValueCodes; ++value) {
        wastes |= (position.present & valueMasks[value]) != 0 ? 1u << value : 0;
    }
    if (waste >= 0 && waste < ValueCodes) {
        wastes |= 1u << waste;
    }
    NodeMask dead = 0;
    for (int value = 1; value < ValueCodes; ++value) {
        // Stars leave by being collected, so a missing rank neighbour does not hold them back.
        if (value == StarCard) {
            continue;
        }
        const std::uint32_t neighbours =
            (1u << (value - 1)) | (value + 1 < ValueCodes ? 1u << (value + 1) : 0);
        if ((wastes & neighbours & ~1u) == 0) {
            dead |= position.present & valueMasks[value];
        }
    }
    return dead;
}

bool KnownGame::CanSpendStar(const KnownPosition& position) const {
    return position.stars > 0 && (position.locked & position.present & ~position.hidden) != 0;
}

// False is enough even where the stock deals by itself: with stock left, either the deal is open
// or another action is, and neither is stuck.
bool KnownGame::IsStuck(const KnownPosition& position, const CoverLinks& links) const {
    return Playable(position, links) == 0 && !CanDeal(position, false) && !CanSpendStar(position);
}

std::int32_t KnownGame::FinalScore(const KnownPosition& position) const {
    std::int32_t score = position.score;
    if (IsCleared(position)) {
        score += GameScoring::ClearBonus + GameScoring::StockCardBonus * StockLeft(position);
    }
    return std::max(score, GameScoring::MinimumScore);
}

// Expects the new waste and present cards to be set already. Wild is tested first, so a wild waste
// card releases everything whatever its colour; masking with present keeps the locks of removed
// cards from lingering.
NodeMask KnownGame::LockRule(const KnownPosition& next, NodeMask locked) const {
    if (next.wasteValue == WildCard) {
        return 0;
    }
    return next.wasteRed ? next.present : locked & next.present;
}

KnownPosition KnownGame::AfterPlay(const KnownPosition& position, const CoverLinks& links,
                                   int node) const {
    PlayCounts counts;
    // Stars still face down are left out of the star mask; TurnUpAndCollect takes them once they
    // are free.
    CompactPlay copy{
        layout,          links, starMask & ~position.hidden, position.present, position.locked,
        links.coveredBy, counts};
    copy.Play(node);
    KnownPosition next = position;
    next.present = copy.present;
    next.wasteValue = static_cast<std::int8_t>(faces[node].value);
    next.wasteRed = faces[node].IsRed();
    next.locked = LockRule(next, copy.locked);
    int collected = counts.starsCollected;
    TurnUpAndCollect(next, collected);
    // The run grows before it scores, so a play after a run of 3 adds 4 points. It saturates at
    // 255 instead of wrapping to 0.
    next.run = static_cast<std::uint8_t>(std::min(next.run + 1, 255));
    next.score += next.run + GameScoring::StarPoints * collected;
    next.stars =
        static_cast<std::uint8_t>(std::min<int>(next.stars + collected, GameScoring::MaxStars));
    return next;
}

// Each collected star can free more cards, so the links are rebuilt on every pass until no free
// star is left. Cards are turned up before stars are looked for, which lets a star that was face
// down be collected in the same pass.
void KnownGame::TurnUpAndCollect(KnownPosition& next, int& collected) const {
    CoverLinks links;
    for (;;) {
        layout.Link(next.present, links);
        const NodeMask free = next.present & ~links.Covered();
        next.hidden &= ~free;
        const NodeMask stars = free & starMask;
        if (stars == 0) {
            return;
        }
        PlayCounts counts;
        CompactPlay copy{layout,          links, starMask & ~next.hidden, next.present, next.locked,
                         links.coveredBy, counts};
        copy.Play(std::countr_zero(stars));
        collected += 1 + counts.starsCollected;
        next.present = copy.present;
        next.locked = LockRule(next, copy.locked);
    }
}

// Needs at least one star, as the unsigned count would wrap below 0. The run carries on.
KnownPosition KnownGame::AfterStar(const KnownPosition& position) const {
    KnownPosition next = position;
    next.stars -= 1;
    next.locked = 0;
    return next;
}

// Needs a card left in the stock. Present cards do not change, so existing links stay valid, and
// greying is left as it was even when a red card is dealt.
KnownPosition KnownGame::AfterDeal(const KnownPosition& position) const {
    KnownPosition next = position;
    const Card& card = stock[next.stockDealt];
    next.stockDealt += 1;
    next.wasteValue = static_cast<std::int8_t>(card.value);
    next.wasteRed = card.IsRed();
    next.run = 0;
    return next;
}

KnownPosition KnownGame::After(const KnownPosition& position, const CoverLinks& links,
                               int action) const {
    if (action == SpendStarAction) {
        return AfterStar(position);
    }
    if (action == DealAction) {
        return AfterDeal(position);
    }
    return AfterPlay(position, links, action);
}

}  // namespace tarnwick
