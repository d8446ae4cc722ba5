#pragma once

#include <optional>
#include <string_view>

namespace tarnwick {

// What one reading of the game area saw. The practice table reports the same kinds for
// what it shows, so a reading can be checked against the table's truth.
enum class ScreenKind {
    None,         // nothing recognisable
    Splash,       // screen 1: before play; the board model is reset
    Interlude,    // screen 2: between games
    Loading,      // screen 3
    OkDialog,     // screen 4: a dialog with an OK button
    ScoreScreen,  // screen 5: the score at the end of a game
    PlayAgain,    // the play-again button beside the game area
    Board,        // the playing board, at rest
    Moving,       // the playing board with a card in motion
};

constexpr std::string_view ScreenKindName(ScreenKind kind) {
    switch (kind) {
        case ScreenKind::None:
            return "none";
        case ScreenKind::Splash:
            return "splash";
        case ScreenKind::Interlude:
            return "interlude";
        case ScreenKind::Loading:
            return "loading";
        case ScreenKind::OkDialog:
            return "okDialog";
        case ScreenKind::ScoreScreen:
            return "scoreScreen";
        case ScreenKind::PlayAgain:
            return "playAgain";
        case ScreenKind::Board:
            return "board";
        case ScreenKind::Moving:
            return "moving";
    }
    return "none";
}

std::optional<ScreenKind> ScreenKindFromName(std::string_view name);

}  // namespace tarnwick
