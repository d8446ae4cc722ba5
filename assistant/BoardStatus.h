#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

// What the board tells the user in the status line about finding and reading the game.
enum class BoardStatus {
    GameNotFound,
    Waiting,
    // Waiting while a newly chosen browser window still waits for its zoom reset; shown in
    // lower case so that the user can tell the two kinds of waiting apart.
    WaitingForZoomReset,
    MonitoringPlaying,  // the board is read while auto-play runs
    MonitoringIdle,     // the board is read while nobody plays for the user
    MonitoringOther,    // one of the game's other screens, or a card in flight
    PaletteDisplay,     // the display shows 256 colours, which the reader cannot read
    // The game was seen at a device scale at which it cannot be read exactly (a page drawn
    // smoothed); the status line names the scale (GameShownAtText).
    GameShownScaled,
};

constexpr std::string_view StatusText(BoardStatus status) {
    switch (status) {
        case BoardStatus::GameNotFound:
            return "Game Not Found";
        case BoardStatus::Waiting:
            return " Waiting";  // the leading blank is part of the text
        case BoardStatus::WaitingForZoomReset:
            return " waiting";
        case BoardStatus::MonitoringPlaying:
        case BoardStatus::MonitoringIdle:
        case BoardStatus::MonitoringOther:
            return "Monitoring game";
        case BoardStatus::PaletteDisplay:
            return "256 color mode is not supported";
        case BoardStatus::GameShownScaled:
            return "Game shown at";
    }
    return {};
}

// The status line of GameShownScaled: "Game shown at 150 %".
inline std::string GameShownAtText(std::int32_t percent) {
    return std::string(StatusText(BoardStatus::GameShownScaled)) + " " + std::to_string(percent) +
           " %";
}

}  // namespace tarnwick
