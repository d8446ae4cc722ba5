#include "app/AutoPlayController.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/AppIds.h"

namespace tarnwick {

namespace {

using std::chrono::milliseconds;

constexpr std::uint32_t HourMs = 60u * 60u * 1000u;
// The clock ticks once a second and not exactly on the second: a limit this close counts
// as reached.
constexpr std::uint32_t LimitToleranceMs = 500;

}  // namespace

std::uint32_t AutoPlayController::PlayTimeLimitMs(std::int32_t playTime) {
    // The choices of the Options dialog's list; any other value has no limit.
    constexpr std::array<std::uint32_t, 7> hours = {0, 1, 2, 4, 8, 16, 24};
    if (playTime < 0 || playTime >= static_cast<std::int32_t>(hours.size())) {
        return 0;
    }
    return hours[static_cast<std::size_t>(playTime)] * HourMs;
}

std::string AutoPlayController::FormatElapsed(std::uint32_t milliseconds) {
    const std::uint32_t seconds = milliseconds / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (seconds / 3600) % 24, (seconds / 60) % 60,
                  seconds % 60);
    return text;
}

AutoPlayController::AutoPlayController(CReruZidavodovBoard& board, ProgramOptions& options,
                                       DialogView& view)
    : board(board), options(options), view(view), desktop(board.GetDesktop()) {}

void AutoPlayController::StartWindowTimers() {
    view.SetTimer(AppTimers::Buttons, AppTimers::ButtonsPeriod);
    view.SetTimer(AppTimers::KeepInFront, AppTimers::KeepInFrontPeriod);
}

void AutoPlayController::StartStop() {
    if (running) {
        Stop(RunEnd::None);
    } else {
        Start();
    }
}

void AutoPlayController::StartWhenGameFound() {
    startPending = true;
    if (board.gameWindow != kNoWindow) {
        OnButtons();
    }
}

void AutoPlayController::Start() {
    // Nothing to play, or the user is busy with the mouse: no run, and nothing to say.
    if (board.gameWindow == kNoWindow || board.IsPrimaryButtonHeld()) {
        return;
    }
    view.EnableButton(AppButtons::ShowHint, false);
    view.EnableButton(AppButtons::PlayHint, false);
    runStart = desktop.TickCount();
    board.cycleTime = static_cast<std::int32_t>(options.PlaySpeed * board.speedFactor);
    board.autoPlayActive = true;
    watch.emplace(board, desktop, 0);  // the clock below keeps the play-time limit
    view.SetTimer(AppTimers::RunWatch, AppTimers::RunWatchPeriod);
    view.SetTimer(AppTimers::Clock, AppTimers::ClockPeriod);
    running = true;
    OnClock();  // the clock shows 00:00:00 at once
    OnRunWatch();
    if (!running) {
        return;  // the first look already ended it
    }
    view.EnableButton(AppButtons::AutoPlay, false);
    board.StartWorker();
    view.ShowRunning(true);
    view.EnableButton(AppButtons::AutoPlay, true);
}

void AutoPlayController::Stop(RunEnd why) {
    view.KillTimer(AppTimers::RunWatch);
    view.KillTimer(AppTimers::Clock);
    view.KillTimer(AppTimers::ReRead);
    board.autoPlayActive = false;
    view.EnableButton(AppButtons::AutoPlay, false);
    board.StopWorker(true);
    view.EnableButton(AppButtons::AutoPlay, true);
    view.ShowRunning(false);
    view.EnableButton(AppButtons::ShowHint, true);
    view.EnableButton(AppButtons::PlayHint, true);
    view.ShowStatus(0, AppTexts::Stopped);
    running = false;
    RunSummary summary;
    summary.end = why;
    summary.elapsedMs = desktop.TickCount() - runStart;
    summary.cycles = watch ? watch->cycles : 0;
    {
        std::lock_guard lock(board.stateLock);
        summary.counters = board.Tracker().Counters();
    }
    watch.reset();
    if (onRunEnded) {
        onRunEnded(summary);
    }
}

void AutoPlayController::OnRunWatch() {
    if (!watch) {
        return;
    }
    const std::int64_t cyclesBefore = watch->cycles;
    const RunEnd end = watch->Tick();
    if (watch->cycles > cyclesBefore) {
        RefreshDisplay();
    }
    if (end != RunEnd::None) {
        Stop(end);
        board.ForgetGameOver();
    }
    view.ShowStatus(0, board.StatusText());
}

void AutoPlayController::OnClock() {
    view.ShowStatus(1, FormatElapsed(desktop.TickCount() - runStart));
    // Read at every tick, so that a limit chosen in the Options during a run counts.
    const std::uint32_t limit = PlayTimeLimitMs(options.PlayTime);
    if (running && limit != 0 && desktop.TickCount() - runStart + LimitToleranceMs >= limit) {
        Stop(RunEnd::PlayTimeOver);
    }
}

void AutoPlayController::ShowHint() {
    hintRetries = 0;
    board.showMarkers = true;
    board.playMoves = false;
    board.ComputeHint(true);
    RefreshDisplay();
    ArmHintTimeout();
}

void AutoPlayController::PlayHint() {
    if (!board.Tracker().BoardVisible()) {
        board.gameWindow = kNoWindow;  // search for the game window again
    }
    hintRetries = 0;
    board.playMoves = true;
    if (!board.ComputeHint(true)) {
        view.ShowStatus(0, board.StatusText());
        return;
    }
    if (options.AlwaysHint == 0) {
        board.ClearHint();  // the played move is not left on the panel
    }
    RefreshDisplay();
    view.SetTimer(AppTimers::ReRead, milliseconds(board.hintDelay.load()) + AppTimers::ReReadBase);
}

void AutoPlayController::RefreshDisplay() {
    view.RepaintPanel();
    view.ShowStatus(0, board.StatusText());
}

void AutoPlayController::ArmHintTimeout() {
    view.SetTimer(AppTimers::HintTimeout,
                  milliseconds(board.hintDelay.load()) + AppTimers::HintTimeoutBase);
}

void AutoPlayController::OnTimer(int id) {
    switch (id) {
        case AppTimers::RunWatch:
            OnRunWatch();
            break;
        case AppTimers::Clock:
            OnClock();
            break;
        case AppTimers::ReRead:
            OnReRead();
            break;
        case AppTimers::HintTimeout:
            OnHintTimeout();
            break;
        case AppTimers::Buttons:
            OnButtons();
            break;
        case AppTimers::KeepInFront:
            OnKeepInFront();
            break;
        default:
            break;
    }
}

void AutoPlayController::OnReRead() {
    if (board.RefreshBoard()) {
        RefreshDisplay();
    }
    view.KillTimer(AppTimers::ReRead);
    view.ShowStatus(0, board.StatusText());
    if (!board.Tracker().BoardVisible()) {
        if (++hintRetries <= AppTimers::MaxReReadRetries) {
            view.SetTimer(AppTimers::ReRead, AppTimers::ReReadRetry);
        }
        return;
    }
    if (options.AlwaysHint != 0 && (!board.Tracker().GameOverSeen() || !board.autoPlayActive)) {
        ShowHint();
    }
}

void AutoPlayController::OnHintTimeout() {
    if (options.AlwaysHint == 0) {
        board.showMarkers = false;
        RefreshDisplay();
    }
    view.KillTimer(AppTimers::HintTimeout);
}

void AutoPlayController::OnButtons() {
    const bool gameKnown = board.gameWindow != kNoWindow;
    view.EnableButton(AppButtons::AutoPlay, gameKnown || running);
    view.EnableButton(AppButtons::ShowHint, gameKnown && !running && !view.Collapsed());
    view.EnableButton(AppButtons::PlayHint, gameKnown && !running);
    if (startPending && gameKnown && !running) {
        startPending = false;
        Start();
    }
    if (board.autoPlayActive) {
        RefreshDisplay();
        return;
    }
    if (!board.EnsureGameWindow()) {
        view.ShowStatus(0, board.StatusText());
        return;
    }
    const std::uint32_t sinceClick = desktop.TickCount() - board.lastClickTick;
    if (sinceClick > static_cast<std::uint32_t>(std::max(900, board.hintDelay.load()))) {
        board.SaveShownHint();
        board.playMoves = false;
        if (board.ComputeHint(true) && options.AlwaysHint != 0) {
            if (!board.IsHintUnchanged()) {
                board.showMarkers = true;
                view.KillTimer(AppTimers::HintTimeout);
                ArmHintTimeout();
            }
            RefreshDisplay();
        }
    }
    RefreshDisplay();
}

void AutoPlayController::OnKeepInFront() {
    const WindowId game = board.lastGameWindow;
    if (board.autoPlayActive && !board.IsPrimaryButtonHeld() && game != kNoWindow &&
        desktop.IsWindow(game)) {
        desktop.BringToFront(game);
    }
}

}  // namespace tarnwick
