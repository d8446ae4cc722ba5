#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/Card.h"
#include "game/CardNode.h"

namespace tarnwick {

struct Move;

// One whole position: the layout rows with their cover links, the waste card, the star pile,
// the stock and the stock button. The state owns its nodes; copies are made with CopyFrom,
// which always rebuilds the links from the card positions.
class CardsData {
  public:
    static constexpr int MaxRows = 40;
    using Row = std::vector<std::unique_ptr<CardNode>>;

    std::array<Row, MaxRows> rows;
    Card waste;
    Card starPile;
    Card stock;
    int32_t starCount = 0;
    bool stockButtonVisible = false;

    CardsData() = default;
    CardsData(const CardsData&) = delete;
    CardsData& operator=(const CardsData&) = delete;
    // Moving keeps every node where it is, so the links stay good.
    CardsData(CardsData&&) = default;
    CardsData& operator=(CardsData&&) = default;

    // Empties the layout and marks waste, star pile and stock as NoCard. The stock button
    // flag stays: it is read separately from the layout.
    void Clear();
    // Clear, then copy the three single cards, the star count and every node's card fields.
    // The stock button flag is not copied.
    void CopyFrom(const CardsData& source);
    void RebuildLinks();
    // Removes a node that belongs to this state; a node that is not found is ignored.
    void RemoveNode(const CardNode* node);
    // Plays a free node onto the waste (or collects it when it is a star) and accumulates
    // what the play released into move.
    void ApplyPlay(CardNode* node, Move& move);
    void UseStar();

    // Appends a node built from card to row r; the caller rebuilds the links afterwards.
    CardNode* AddNode(int row, const Card& card);
    bool Contains(const CardNode* node) const;
    int NodeCount() const;

  private:
    void Release(CardNode* card, Move& move);
    void SetAllLocks(bool locked);
};

}  // namespace tarnwick
