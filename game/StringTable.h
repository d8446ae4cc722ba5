#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// Ids of the string-table entries the board shows in the status line.
namespace StringIds {
inline constexpr std::uint16_t GameNotFound = 503;
inline constexpr std::uint16_t MonitoringPlaying = 504;
inline constexpr std::uint16_t Waiting = 505;
inline constexpr std::uint16_t MonitoringIdle = 508;
inline constexpr std::uint16_t MonitoringOther = 513;
inline constexpr std::uint16_t PaletteDisplay = 517;
}  // namespace StringIds

// The text of a string-table entry; empty for an unknown id.
inline std::string LoadResourceString(std::uint16_t id) {
    switch (id) {
        case StringIds::GameNotFound:
            return "Game Not Found";
        case StringIds::Waiting:
            return " Waiting";  // the leading blank is part of the text
        case StringIds::MonitoringPlaying:
        case StringIds::MonitoringIdle:
        case StringIds::MonitoringOther:
            return "Monitoring game";
        case StringIds::PaletteDisplay:
            return "256 color mode is not supported";
        default:
            return {};
    }
}

}  // namespace tarnwick
