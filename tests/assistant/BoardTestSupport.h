#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "assistant/CReruZidavodovBoard.h"
#include "game/CardsData.h"
#include "game/Move.h"
#include "locate/GameScreen.h"
#include "platform/sim/SimDesktop.h"
#include "recognition/Reading.h"

namespace tarnwick::test {

inline std::vector<Point> ClickPoints(const std::vector<Move>& moves) {
    std::vector<Point> points;
    for (const Move& move : moves) {
        points.push_back({move.clickX, move.clickY});
    }
    return points;
}

inline Point ClickOf(const Move& move) {
    return {move.clickX, move.clickY};
}

// Gives the board a reading of the playing board at rest with this position (the stock
// button flag included) and these flags, as if it had read the screen.
inline void SetLive(CReruZidavodovBoard& board, const CardsData& position,
                    bool alternateLayout = false, bool undoVisible = false) {
    Reading reading;
    reading.screen = ScreenKind::Board;
    reading.position.CopyFrom(position);
    reading.position.stockButtonVisible = position.stockButtonVisible;
    reading.alternateLayout = alternateLayout;
    reading.undoVisible = undoVisible;
    board.TakeReading(reading);
}

// The position after the card clicked at `click` went onto the waste, the way the player
// (or a click) makes it.
inline void PlayByHand(CardsData& state, Point click) {
    for (auto& row : state.rows) {
        for (auto& node : row) {
            if (node->x + GamePoints::CardClickOffsetX == click.x &&
                node->y + GamePoints::CardClickOffsetY == click.y) {
                state.waste = static_cast<const Card&>(*node);
                state.waste.locked = false;
                state.RemoveNode(node.get());
                state.RebuildLinks();
                return;
            }
        }
    }
    ADD_FAILURE() << "no card clicked at " << click.x << ", " << click.y;
}

// A simulated desktop holding a game window whose game area has been located, so that a
// board attached to it clicks at known screen points.
class GameDesktop {
  public:
    static constexpr Rect GameRect = {100, 50, 1100, 850};
    static constexpr Point Anchor = {700, 120};

    GameDesktop() {
        other = desktop.AddWindow({"Notes", "Editor", {0, 0, 300, 200}});
        game = desktop.AddWindow({"Golf", "Browser", GameRect});
        desktop.BringToFront(other);
        desktop.SetCursorPosition(Cursor);
    }
    void Attach(Board& board) const { board.AssumeGameArea(game, Anchor); }

    // The screen point at which a game-area click point is clicked.
    static Point ScreenPoint(Point click) {
        return {click.x + GameRect.left + Anchor.x + GameArea::ClickOffset.x,
                click.y + GameRect.top + Anchor.y + GameArea::ClickOffset.y};
    }

    std::vector<MouseInput> MouseLog() const {
        std::vector<MouseInput> mouse;
        for (const SimInputRecord& record : desktop.InputLog()) {
            if (const auto* input = std::get_if<MouseInput>(&record.input)) {
                mouse.push_back(*input);
            }
        }
        return mouse;
    }

    // Game-area click points of the button presses in the input log, in order.
    std::vector<Point> ClickedGamePoints() const {
        std::vector<Point> clicks;
        Point cursor = Cursor;
        for (const MouseInput& input : MouseLog()) {
            if (input.action == MouseAction::Move) {
                cursor = input.position;
            } else if (input.action == MouseAction::ButtonDown) {
                clicks.push_back({cursor.x - ScreenPoint({}).x, cursor.y - ScreenPoint({}).y});
            }
        }
        return clicks;
    }

    static constexpr Point Cursor = {5, 7};
    SimDesktop desktop;
    WindowId other = NoWindow;
    WindowId game = NoWindow;
};

}  // namespace tarnwick::test
