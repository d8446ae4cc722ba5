#pragma once

#include <vector>

#include "game/Card.h"
#include "game/CardsData.h"
#include "game/GameCounters.h"
#include "game/Move.h"
#include "platform/Geometry.h"

namespace tarnwick {

class CReruZidavodovBoard;

// A red line from a covering card to the card it covers.
struct CoverLine {
    Point from;
    Point to;
};

// Everything the hint panel shows, copied out of the board at one moment, so that drawing
// needs no lock and never sees a position half read.
struct PanelSnapshot {
    // The highest row the panel draws; the alternate layout's rows above it are left out.
    static constexpr int HighestDrawnRow = 17;

    // Layout cards in drawing order: rows from HighestDrawnRow down to 0, each row in order,
    // so covering cards land on top of the cards they cover.
    std::vector<Card> layoutCards;
    std::vector<CoverLine> coverLines;
    Card waste;
    Card stock;
    Card starPile;
    // The panel point of every hint move, in the order chosen.
    std::vector<Point> hintPoints;
    bool showBoard = false;
    bool showOk = false;
    bool showMarkers = false;
    bool autoPlayActive = false;
    GameCounters counters;
};

// The position's part of a snapshot (cards, cover lines, piles) and the hint's points; the
// flags and counters are left as they are.
void CopyPosition(const CardsData& position, const std::vector<Move>& hint,
                  PanelSnapshot& snapshot);

// The lowest rows of the game's layout map onto the piles and the counters' text: a layout
// reaching below PanelLayout::LayoutFloor is lifted as a whole, with its cover lines and the
// markers of its plays, as far as the panel's top allows. Called by CopyPosition.
void LiftLayout(const std::vector<Move>& hint, PanelSnapshot& snapshot);

// The board as the panel shows it now. Takes the board's state lock for the copy only.
PanelSnapshot TakePanelSnapshot(const CReruZidavodovBoard& board);

}  // namespace tarnwick
