#include "game/CardsData.h"

#include <algorithm>

#include "game/Move.h"

namespace tarnwick {

void CardsData::Clear() {
    waste.value = NoCard;
    starPile.value = NoCard;
    stock.value = NoCard;
    starCount = 0;
    for (Row& row : rows) {
        row.clear();
    }
}

void CardsData::CopyFrom(const CardsData& source) {
    if (&source == this) {
        return;
    }
    Clear();
    waste = source.waste;
    starPile = source.starPile;
    stock = source.stock;
    starCount = source.starCount;
    for (int r = 0; r < MaxRows; ++r) {
        rows[r].reserve(source.rows[r].size());
        for (const auto& node : source.rows[r]) {
            rows[r].push_back(std::make_unique<CardNode>(static_cast<const Card&>(*node)));
        }
    }
    RebuildLinks();
}

CardNode* CardsData::AddNode(int row, const Card& card) {
    return rows.at(row).emplace_back(std::make_unique<CardNode>(card)).get();
}

bool CardsData::Contains(const CardNode* node) const {
    for (const Row& row : rows) {
        for (const auto& candidate : row) {
            if (candidate.get() == node) {
                return true;
            }
        }
    }
    return false;
}

int CardsData::NodeCount() const {
    int count = 0;
    for (const Row& row : rows) {
        count += static_cast<int>(row.size());
    }
    return count;
}

void CardsData::RebuildLinks() {
    for (Row& row : rows) {
        for (auto& node : row) {
            node->coveredBy = {};
            node->covers = {};
        }
    }
    // A card lies on the cards of the first higher row within reach. A left under-card that
    // ends its row leaves the card unsettled, so the scan goes on; a later Left link then
    // replaces the earlier one, whose coveredBy entry is deliberately left in place.
    for (int r = 0; r < MaxRows; ++r) {
        for (auto& ownedA : rows[r]) {
            CardNode& a = *ownedA;
            bool settled = false;
            for (int above = r + 1; above < MaxRows && !settled; ++above) {
                Row& higher = rows[above];
                for (size_t i = 0; i < higher.size() && !settled; ++i) {
                    CardNode& b = *higher[i];
                    const int32_t d = a.x - b.x;
                    if (d >= -CentreReach && d <= CentreReach) {
                        a.covers[Centre] = &b;
                        b.coveredBy[Centre] = &a;
                        settled = true;
                    } else if (d >= SideMin && d <= SideReach) {
                        a.covers[Centre] = nullptr;
                        a.covers[Left] = &b;
                        b.coveredBy[Left] = &a;
                        if (i + 1 < higher.size()) {
                            CardNode& b2 = *higher[i + 1];
                            const int32_t gap = b2.x - a.x;
                            if (gap >= 1 && gap <= SideReach) {
                                a.covers[Right] = &b2;
                                b2.coveredBy[Right] = &a;
                            }
                            settled = true;
                        }
                    } else if (-d >= SideMin && -d <= SideReach) {
                        a.covers[Centre] = nullptr;
                        a.covers[Right] = &b;
                        b.coveredBy[Right] = &a;
                        settled = true;
                    }
                }
            }
        }
    }
}

void CardsData::RemoveNode(const CardNode* node) {
    for (Row& row : rows) {
        auto found = std::find_if(row.begin(), row.end(),
                                  [node](const auto& owned) { return owned.get() == node; });
        if (found == row.end()) {
            continue;
        }
        // An under-card may already have gone in the same star chain; its entry went with it.
        for (int k = Left; k <= Right; ++k) {
            CardNode* under = (*found)->covers[k];
            if (under && Contains(under)) {
                under->coveredBy[k] = nullptr;
            }
        }
        row.erase(found);
        return;
    }
}

void CardsData::ApplyPlay(CardNode* node, Move& move) {
    if (node->value != StarCard) {
        waste = static_cast<const Card&>(*node);
        if (waste.IsRed()) {
            move.playedRed = true;
        }
        if (waste.value == 1 || waste.value == 11) {
            move.playedEnd = true;
        }
    }
    CardNode* left = node->covers[Left];
    CardNode* centre = node->covers[Centre];
    CardNode* right = node->covers[Right];
    RemoveNode(node);

    // Collecting a released star plays it at once, and in unusual geometries that chain can
    // remove another under-card, or a star's own under-card before the star is collected
    // (a centre link it shares with the played card). Only cards still in the state are
    // released.
    if (centre && Contains(centre)) {
        Release(centre, move);
    }
    if (left && Contains(left) && !left->coveredBy[Right]) {
        Release(left, move);
    }
    if (right && Contains(right) && !right->coveredBy[Left]) {
        Release(right, move);
    }

    if (waste.value == WildCard) {
        SetAllLocks(false);
    } else if (waste.IsRed()) {
        SetAllLocks(true);
    }
}

void CardsData::Release(CardNode* card, Move& move) {
    card->locked = false;
    move.cardsFreed += 1;
    if (card->value == FaceDown) {
        move.faceDownFreed += 1;
    } else if (card->IsRed()) {
        move.redFreed += 1;
    }
    if (card->value == WildCard) {
        move.wildsFreed += 1;
    }
    if (card->value == StarCard && card->IsFree()) {
        move.starsCollected += 1;
        ApplyPlay(card, move);
    }
}

void CardsData::UseStar() {
    if (starCount <= 0) {
        return;
    }
    starCount -= 1;
    if (starCount == 0) {
        starPile.value = NoCard;
    }
    SetAllLocks(false);
}

void CardsData::SetAllLocks(bool locked) {
    for (Row& row : rows) {
        for (auto& node : row) {
            node->locked = locked;
        }
    }
}

}  // namespace tarnwick
