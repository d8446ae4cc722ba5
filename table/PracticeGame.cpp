/*
 * Runs one practice game by applying the shared card rules to a live state and keeping one saved
 * state for Undo. An action first checks that it is allowed, then saves the state, then changes
 * it, so a refused action leaves the earlier Undo intact. A play removes the card, rebuilds the
 * links, turns up what was freed and only then scores, because freed stars add points. The true
 * faces of hidden cards live outside the state and are looked up by place.
 */
#include "table/PracticeGame.h"

#include <algorithm>

#include "game/Move.h"
#include "game/PlayRules.h"
#include "table/TableCards.h"
#include "table/TableGeometry.h"

namespace tarnwick {

using namespace TableGeometry;

void PracticeGame::State::CopyFrom(const State& source) {
    cards.CopyFrom(source.cards);
    stock = source.stock;
    score = source.score;
    run = source.run;
}

PracticeGame::PracticeGame(const TableDeal& deal)
    : layout(deal.layout), state(std::make_unique<State>()) {
    const bool alternate = IsAlternate();
    std::vector<Card> shown;
    for (const DealtCard& dealt : deal.cards) {
        const Card& face = dealt.face;
        if (dealt.faceDown) {
            // The entry stays after the card is turned up, because Undo can bring the face-down
            // card back and it must find its face again.
            hiddenFaces[{face.x, face.y}] = face;
            shown.push_back(CardOnTable(FaceDown, BlackSuit, face.x, face.y, false, alternate));
        } else {
            shown.push_back(face);
        }
    }
    CardsData& cards = state->cards;
    cards.Clear();
    FillRows(cards, shown, alternate);
    cards.RebuildLinks();
    state->stock = deal.stock;
    UpdateStockCard();
    AddStars(StartingStars);
}

PracticeGame::~PracticeGame() = default;

std::unique_ptr<PracticeGame> PracticeGame::Clone() const {
    // The empty deal only makes a valid object; CopyFrom then replaces its state, including the
    // starting stars. The hidden faces are not part of State and need their own copy.
    auto copy = std::make_unique<PracticeGame>(TableDeal{layout, {}, {}});
    copy->hiddenFaces = hiddenFaces;
    copy->state->CopyFrom(*state);
    return copy;
}

std::int32_t PracticeGame::FinalScore() const {
    std::int32_t score = state->score;
    if (IsCleared()) {
        score += ClearBonus + StockCardBonus * StockLeft();
    }
    // The minimum is applied last, after the bonuses for a cleared layout.
    return std::max(score, MinimumScore);
}

Card PracticeGame::TrueFace(const CardNode& node) const {
    const auto hidden = hiddenFaces.find({node.x, node.y});
    // The value is tested as well as the map, since a turned-up card still has an entry there.
    return node.value == FaceDown && hidden != hiddenFaces.end() ? hidden->second
                                                                 : static_cast<const Card&>(node);
}

bool PracticeGame::StarPileActive() const {
    if (Cards().starCount <= 0) {
        return false;
    }
    for (const CardsData::Row& row : Cards().rows) {
        for (const auto& node : row) {
            if (node->locked && node->value != FaceDown) {
                return true;
            }
        }
    }
    return false;
}

bool PracticeGame::HasPlay() const {
    std::vector<Move> moves;
    return ListPlayableMoves(Cards(), moves) > 0;
}

bool PracticeGame::IsStuck() const {
    return !HasPlay() && state->stock.empty() && !StarPileActive();
}

// Saves no state, which is why the opening card cannot be undone.
bool PracticeGame::OpenWaste(Card& dealt) {
    if (state->stock.empty()) {
        return false;
    }
    DealTop(dealt);
    return true;
}

bool PracticeGame::Play(const CardNode* target, Card& played) {
    CardNode* node = FindNode(target);
    if (node == nullptr || !IsPlayable(*node, Cards().waste)) {
        return false;
    }
    SaveUndo();
    // Copied before ApplyPlay takes the card out of the layout.
    played = static_cast<const Card&>(*node);
    CardsData& cards = state->cards;
    Move move;
    cards.ApplyPlay(node, move);
    // The waste card is shown at the waste place and never greyed.
    const Card& waste = cards.waste;
    cards.waste = CardOnTable(waste.value, waste.suit, WasteX, WasteY, false, IsAlternate());
    cards.RebuildLinks();
    TurnUpFreedCards(move);
    state->run += 1;
    // The run is raised first. After three plays in a row, a fourth that collects one star adds 4
    // + StarPoints.
    state->score += state->run + StarPoints * move.starsCollected;
    // The points above count each collected star, even when MaxStars keeps the pile from growing.
    AddStars(move.starsCollected);
    return true;
}

bool PracticeGame::DealFromStock(Card& dealt) {
    if (state->stock.empty()) {
        return false;
    }
    SaveUndo();
    DealTop(dealt);
    state->run = 0;
    return true;
}

bool PracticeGame::SpendStar() {
    if (!StarPileActive()) {
        return false;
    }
    SaveUndo();
    state->cards.UseStar();
    return true;
}

bool PracticeGame::Undo() {
    if (!undoState) {
        return false;
    }
    state->CopyFrom(*undoState);
    undoState.reset();
    return true;
}

// Compares addresses only, so a null pointer or one from another game is refused without being
// read. It also turns the caller's const pointer into a node that can be changed.
CardNode* PracticeGame::FindNode(const CardNode* node) {
    for (CardsData::Row& row : state->cards.rows) {
        for (auto& owned : row) {
            if (owned.get() == node) {
                return owned.get();
            }
        }
    }
    return nullptr;
}

void PracticeGame::SaveUndo() {
    if (!undoState) {
        undoState = std::make_unique<State>();
    }
    // Overwrites the previous save, so there is a single step of Undo.
    undoState->CopyFrom(*state);
}

void PracticeGame::DealTop(Card& dealt) {
    // A copy, not a reference, because the next line erases the element.
    const Card face = state->stock.front();
    state->stock.erase(state->stock.begin());
    dealt = CardOnTable(face.value, face.suit, StockX, StockY, false, IsAlternate());
    state->cards.waste = CardOnTable(face.value, face.suit, WasteX, WasteY, false, IsAlternate());
    UpdateStockCard();
}

void PracticeGame::UpdateStockCard() {
    if (state->stock.empty()) {
        state->cards.stock.value = NoCard;
    } else {
        state->cards.stock = CardOnTable(FaceDown, BlackSuit, StockX, StockY, true, false);
    }
}

void PracticeGame::TurnUpFreedCards(Move& move) {
    CardsData& cards = state->cards;
    // Each pass turns up the free hidden cards and remembers the first free star. The star is
    // collected after the scan, since ApplyPlay changes the rows being walked, and the scan then
    // repeats because its removal may free more cards. Two free stars therefore take three passes,
    // the last finding none.
    for (;;) {
        CardNode* star = nullptr;
        for (CardsData::Row& row : cards.rows) {
            for (auto& node : row) {
                if (!node->IsFree()) {
                    continue;
                }
                const auto hidden = hiddenFaces.find({node->x, node->y});
                if (node->value == FaceDown && hidden != hiddenFaces.end()) {
                    node->value = hidden->second.value;
                    node->suit = hidden->second.suit;
                }
                if (node->value == StarCard && star == nullptr) {
                    star = node.get();
                }
            }
        }
        if (star == nullptr) {
            return;
        }
        // Collected like a star the model releases: it leaves the layout without touching the
        // waste, releases what lies under it and applies the lock rule again.
        move.starsCollected += 1;
        cards.ApplyPlay(star, move);
        cards.RebuildLinks();
    }
}

void PracticeGame::AddStars(std::int32_t count) {
    CardsData& cards = state->cards;
    cards.starCount = std::min(cards.starCount + count, MaxStars);
    if (cards.starCount > 0) {
        cards.starPile = CardOnTable(StarCard, BlackSuit, StarPileX(cards.starCount),
                                     StarPileY(cards.starCount), false, false);
    }
}

}  // namespace tarnwick
