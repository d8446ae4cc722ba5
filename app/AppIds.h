#pragma once

#include <chrono>

namespace tarnwick {

// The main window's timers: their numbers name them in logs and reports, their periods are
// fixed by the behaviour they pace.
namespace AppTimers {
// Takes the worker's progress during a run and checks the rules that end it.
inline constexpr int RunWatch = 1000;
inline constexpr std::chrono::milliseconds RunWatchPeriod{200};
// The run's clock in the status line and the play-time limit.
inline constexpr int Clock = 2000;
inline constexpr std::chrono::milliseconds ClockPeriod{1000};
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
// Takes the answers of the hint commands, which run off the window's thread.
inline constexpr int HintAnswers = 4100;
inline constexpr std::chrono::milliseconds HintAnswersPeriod{20};
// How long a menu command's note stays in the status line before the board's status,
// which the timers refresh every second, comes back.
inline constexpr int CommandNote = 6000;
inline constexpr std::chrono::milliseconds CommandNotePeriod{5000};
// The Windows window's news ticker (the Qt strip has timers of its own): moves the text,
// works it out afresh (periods in notify/TickerScroll.h) and looks whether the download
// has ended.
inline constexpr int TickerScroll = 7000;
inline constexpr int TickerRebuild = 7001;
inline constexpr int TickerDownload = 7002;
inline constexpr std::chrono::milliseconds TickerDownloadPeriod{100};
// Keeps the game window in front during a run.
inline constexpr int KeepInFront = 5023;
inline constexpr std::chrono::milliseconds KeepInFrontPeriod{5000};
}  // namespace AppTimers

// The main window's buttons by their control numbers.
namespace AppButtons {
inline constexpr int AutoPlay = 1004;
inline constexpr int ShowHint = 1011;
inline constexpr int PlayHint = 1012;
inline constexpr int Collapse = 1013;
}  // namespace AppButtons

// The window's fixed texts.
namespace AppTexts {
inline constexpr const char* Caption = "Tarnwick 2.2 - Pogo Version";
inline constexpr const char* OptionsItem = "&Program options...";
inline constexpr const char* AboutItem = "&About Tarnwick...";
inline constexpr const char* Collapse = "Collapse";
inline constexpr const char* Expand = "Expand";
inline constexpr const char* Start = "Start";
inline constexpr const char* Stop = "Stop";
// What the status line says right after a run was stopped.
inline constexpr const char* Stopped = "Monitoring game";
}  // namespace AppTexts

}  // namespace tarnwick
