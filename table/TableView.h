#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/Card.h"
#include "game/ScreenKind.h"

namespace tarnwick {

// Everything the practice table's painter needs to draw one moment of the game, and
// nothing about the rules. Card places are game-area pixels (see TableGeometry.h); a card's
// value is what its face shows: FaceDown for a back, NoCard for an empty place.
struct TableView {
    // Board draws the playing board, OkDialog the board with the dialog over it; the
    // other kinds draw their own screens.
    ScreenKind screen = ScreenKind::Board;
    bool alternateLayout = false;

    // Layout cards in painting order: cards farther back first, so that a card lower on
    // the screen is painted over the cards it lies on. `locked` draws the face greyed.
    std::vector<Card> layout;
    Card waste;             // at (WasteX, WasteY)
    int32_t stockLeft = 0;  // cards still in the stock; 0 draws an empty stock place
    int32_t starCount = 0;  // 0 to 5 stars on the star pile
    bool starPileGreyed = false;
    bool stockButtonVisible = false;
    bool undoVisible = false;

    // A card travelling to the waste, painted on top of everything at this top-left
    // corner. While it flies, the waste place shows a landing glow.
    struct FlyingCard {
        Card card;
        int32_t x = 0;
        int32_t y = 0;
    };
    std::optional<FlyingCard> flying;

    int32_t score = 0;           // the score shown on the score and play-again screens
    bool okDialogShown = false;  // the OK dialog over the board (screen 4)
};

}  // namespace tarnwick
