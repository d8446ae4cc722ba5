#include "panel/PanelSnapshot.h"

#include <mutex>

#include <algorithm>

#include "assistant/CReruZidavodovBoard.h"
#include "panel/PanelPainter.h"

namespace tarnwick {

namespace {

// Centre links run from the fifth column of both cards, side links from the seventh.
constexpr std::int32_t CentreLineOffset = 5;
constexpr std::int32_t SideLineOffset = 7;

}  // namespace

void CopyPosition(const CardsData& position, const std::vector<Move>& hint,
                  PanelSnapshot& snapshot) {
    snapshot.layoutCards.clear();
    snapshot.coverLines.clear();
    for (int row = PanelSnapshot::HighestDrawnRow; row >= 0; --row) {
        for (const auto& node : position.rows[static_cast<std::size_t>(row)]) {
            snapshot.layoutCards.push_back(static_cast<const Card&>(*node));
        }
    }
    for (int row = PanelSnapshot::HighestDrawnRow; row >= 0; --row) {
        for (const auto& node : position.rows[static_cast<std::size_t>(row)]) {
            for (const LinkKind link : {Left, Centre, Right}) {
                const CardNode* covered = node->covers[link];
                if (covered == nullptr) {
                    continue;
                }
                const std::int32_t offset = link == Centre ? CentreLineOffset : SideLineOffset;
                snapshot.coverLines.push_back({{node->panelX + offset, node->panelY},
                                               {covered->panelX + offset, covered->panelY}});
            }
        }
    }
    snapshot.waste = position.waste;
    snapshot.stock = position.stock;
    snapshot.starPile = position.starPile;
    snapshot.hintPoints.clear();
    for (const Move& move : hint) {
        snapshot.hintPoints.push_back({move.panelX, move.panelY});
    }
    LiftLayout(hint, snapshot);
}

void LiftLayout(const std::vector<Move>& hint, PanelSnapshot& snapshot) {
    if (snapshot.layoutCards.empty()) {
        return;
    }
    std::int32_t top = snapshot.layoutCards.front().panelY;
    std::int32_t bottom = top;
    for (const Card& card : snapshot.layoutCards) {
        top = std::min(top, card.panelY);
        bottom = std::max(bottom, card.panelY + PanelLayout::CardSize.height);
    }
    const std::int32_t lift = std::clamp(bottom - PanelLayout::LayoutFloor, 0, std::max(top, 0));
    if (lift == 0) {
        return;
    }
    for (Card& card : snapshot.layoutCards) {
        card.panelY -= lift;
    }
    for (CoverLine& line : snapshot.coverLines) {
        line.from.y -= lift;
        line.to.y -= lift;
    }
    // Only the plays on the layout move with it; the piles' and buttons' markers stay.
    for (std::size_t i = 0; i < hint.size(); ++i) {
        if (hint[i].clickY < GamePoints::LayoutClickLimitY) {
            snapshot.hintPoints[i].y -= lift;
        }
    }
}

PanelSnapshot TakePanelSnapshot(const CReruZidavodovBoard& board) {
    // The panel's picture is a function of what is copied here, all of it read under the
    // state lock in one go; drawing the copy after the lock is left paints the same picture
    // as drawing with the lock held throughout, without keeping the worker waiting.
    PanelSnapshot snapshot;
    snapshot.showMarkers = board.showMarkers;
    snapshot.autoPlayActive = board.autoPlayActive;
    const auto state = board.State();
    const GameTracker& tracker = state->tracker;
    snapshot.showBoard = tracker.ShowBoard();
    snapshot.showOk = tracker.ShowOk();
    snapshot.counters = tracker.Counters();
    CopyPosition(tracker.Live(), state->hintMoves, snapshot);
    return snapshot;
}

}  // namespace tarnwick
