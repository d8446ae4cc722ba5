#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/Card.h"
#include "game/CardsData.h"
#include "game/GameScoring.h"
#include "table/TableDeal.h"

namespace tarnwick {

// One game of the practice table, without clock or screens. The layout is held as the model
// holds a reading (face-down cards have value 0), so every rule is game/'s: IsPlayable
// decides a play, CardsData::ApplyPlay makes it (waste, releases, the lock rule), UseStar
// spends a star. The table adds what the screen shows but the model cannot know: the true
// faces of face-down cards, turned up as soon as nothing lies on them, and the stock.
//
// Scoring as GameScoring gives it.
class PracticeGame {
  public:
    static constexpr std::int32_t StartingStars = GameScoring::StartingStars;
    static constexpr std::int32_t StarPoints = GameScoring::StarPoints;
    static constexpr std::int32_t ClearBonus = GameScoring::ClearBonus;
    static constexpr std::int32_t StockCardBonus = GameScoring::StockCardBonus;
    static constexpr std::int32_t MinimumScore = GameScoring::MinimumScore;

    explicit PracticeGame(const TableDeal& deal);
    ~PracticeGame();
    PracticeGame(const PracticeGame&) = delete;
    PracticeGame& operator=(const PracticeGame&) = delete;

    // A copy of the game as it stands, hidden faces and stock included, for players that look
    // ahead; the copy starts without an Undo.
    std::unique_ptr<PracticeGame> Clone() const;

    TableLayout Layout() const { return layout; }
    bool IsAlternate() const { return layout == TableLayout::Alternate; }
    const CardsData& Cards() const { return state->cards; }
    std::int32_t StockLeft() const { return static_cast<std::int32_t>(state->stock.size()); }
    // Points so far, without the bonus for clearing and the minimum.
    std::int32_t Score() const { return state->score; }
    // Plays since the last deal from the stock: the next play scores one more than this.
    std::int32_t Run() const { return state->run; }
    std::int32_t FinalScore() const;
    // What only the table knows, for players that see through the cards: the face of a
    // layout card (its own for a card face up), and the stock, the next card first.
    Card TrueFace(const CardNode& node) const;
    const std::vector<Card>& StockCards() const { return state->stock; }

    // A star can be spent: stars are left and some face-up layout card is greyed. Otherwise
    // the star pile is shown greyed and ignores clicks.
    bool StarPileActive() const;
    bool CanUndo() const { return undoState != nullptr; }
    bool IsCleared() const { return Cards().NodeCount() == 0; }
    bool HasPlay() const;
    // Nothing can change the game any more: no play, no stock, no usable star.
    bool IsStuck() const;

    // The first card of the stock goes to the waste when the game starts; it cannot be
    // undone. False when the stock is empty.
    bool OpenWaste(Card& dealt);
    // The actions of the player; each is refused (false, nothing changed) when not allowed,
    // and each can be undone until the next one. `played` and `dealt` receive the card that
    // travels to the waste, as it lay before.
    bool Play(const CardNode* node, Card& played);
    bool DealFromStock(Card& dealt);
    bool SpendStar();
    bool Undo();

  private:
    struct State {
        CardsData cards;
        std::vector<Card> stock;
        std::int32_t score = 0;
        std::int32_t run = 0;

        void CopyFrom(const State& source);
    };

    CardNode* FindNode(const CardNode* node);
    void SaveUndo();
    void DealTop(Card& dealt);
    // Keeps the model's stock card in step: face down while cards remain, else none.
    void UpdateStockCard();
    // Turns up every face-down card with nothing on it; a turned-up star is collected at
    // once as the model collects stars. Counts collected stars into `move`.
    void TurnUpFreedCards(Move& move);
    void AddStars(std::int32_t count);

    TableLayout layout;
    std::map<std::pair<std::int32_t, std::int32_t>, Card> hiddenFaces;  // by place
    std::unique_ptr<State> state;
    std::unique_ptr<State> undoState;
};

}  // namespace tarnwick
