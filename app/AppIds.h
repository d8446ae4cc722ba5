#pragma once

#include <chrono>

namespace tarnwick {

// The main window's timers: their numbers name them in logs and reports, their periods are
// fixed by the behaviour they pace.
namespace AppTimers {
// Re-reads the game after Play Hint until it has settled.
inline constexpr int ReRead = 3000;
inline constexpr std::chrono::milliseconds ReReadBase{600};
inline constexpr std::chrono::milliseconds ReReadRetry{300};
inline constexpr int MaxReReadRetries = 10;
// Takes the hint off the panel again when hints are not always shown.
inline constexpr int HintTimeout = 4001;
inline constexpr std::chrono::milliseconds HintTimeoutBase{2000};
// Enables the buttons once a game window is known and keeps the hint current.
inline constexpr int Buttons = 4002;
inline constexpr std::chrono::milliseconds ButtonsPeriod{900};
// Watches an auto-play run; its duties arrive with the auto-play controller.
inline constexpr int RunWatch = 5023;
inline constexpr std::chrono::milliseconds RunWatchPeriod{5000};
}  // namespace AppTimers

// The window's fixed texts.
namespace AppTexts {
inline constexpr const char* Caption = "Tarnwick 2.2 - Pogo Version";
inline constexpr const char* OptionsItem = "&Program options...";
inline constexpr const char* AboutItem = "&About Tarnwick...";
inline constexpr const char* Collapse = "Collapse";
inline constexpr const char* Expand = "Expand";
}  // namespace AppTexts

}  // namespace tarnwick
