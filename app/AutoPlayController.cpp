/*
 * Drives auto-play runs and hint commands from the window's timers. OnTimer passes a timer's id to
 * its handler. Work that reads the game or searches goes through Post to the hint thread, and
 * OnHintAnswers collects the results on the window's thread and gives them to OnAnswer, which
 * picks the follow-up. A run lasts from Start to Stop: Start sets the timers and the watch before
 * the worker begins, and Stop takes them down again and reports a summary. The flags `running`,
 * `startPending` and `answersPending` tie these paths together.
 */
#include "app/AutoPlayController.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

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
    // Checked before the cast below, which would turn a negative setting into a huge index.
    if (playTime < 0 || playTime >= static_cast<std::int32_t>(hours.size())) {
        return 0;
    }
    // Setting 3 gives 4 hours, or 14,400,000 ms. The longest choice, 24 hours, is 86,400,000 ms
    // and fits easily in 32 bits.
    return hours[static_cast<std::size_t>(playTime)] * HourMs;
}

std::string AutoPlayController::FormatElapsed(std::uint32_t milliseconds) {
    const std::uint32_t seconds = milliseconds / 1000;
    char text[16];
    // Part seconds are dropped. 90,061,000 ms is 25 hours, 1 minute and 1 second, and shows as
    // 01:01:01 because 25 % 24 is 1.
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
    // Posted at once so that the first look for the game does not wait for the first tick of the
    // Buttons timer.
    Post(FindGame, [this] { return board.EnsureGameWindow(); });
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
    // With the window already known there is no need to wait for a tick: OnButtons reaches
    // UpdateButtons, which acts on the pending request.
    if (board.gameWindow != NoWindow) {
        OnButtons();
    }
}

void AutoPlayController::Start() {
    // Nothing to play, or the user is busy with the mouse: no run, and nothing to say.
    if (board.gameWindow == NoWindow || board.IsPrimaryButtonHeld()) {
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
    // Set before the two calls below, since either may call Stop, which clears it. Set after them,
    // it would mark an ended run as still on.
    running = true;
    OnClock();  // the clock shows 00:00:00 at once
    OnRunWatch();
    // Stop has by then reset the buttons and reported the run, so going on would start a worker
    // that belongs to no run.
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
    // Unsigned subtraction stays right when the tick count wraps: from 4,294,967,040 to 256 it
    // gives 512 ms.
    summary.elapsedMs = desktop.TickCount() - runStart;
    // The cycles live in the watch, so they are copied before the reset below.
    summary.cycles = watch ? watch->cycles : 0;
    summary.counters = board.State()->tracker.Counters();
    watch.reset();
    // Called last, when `running` is false and the watch is gone, so the receiver sees a run that
    // is fully over.
    if (onRunEnded) {
        onRunEnded(summary);
    }
}

void AutoPlayController::OnRunWatch() {
    // There is a watch only during a run, so a call outside one does nothing.
    if (!watch) {
        return;
    }
    const std::int64_t cyclesBefore = watch->cycles;
    const RunEnd end = watch->Tick();
    const std::uint32_t readings = board.readingCount;
    // The timer ticks five times a second, so the panel is repainted only after a new cycle or a
    // new reading of the board.
    if (watch->cycles > cyclesBefore || readings != readingsShown) {
        readingsShown = readings;
        RefreshDisplay();
    }
    if (end != RunEnd::None) {
        Stop(end);
        // Comes after Stop, which has already copied the counters into the summary.
        board.ForgetGameOver();
    }
    view.ShowStatus(0, board.StatusText());
}

void AutoPlayController::OnClock() {
    view.ShowStatus(1, FormatElapsed(desktop.TickCount() - runStart));
    // Read at every tick, so that a limit chosen in the Options during a run counts.
    const std::uint32_t limit = PlayTimeLimitMs(options.PlayTime);
    // With a limit of one hour, a tick at 3,599,600 ms ends the run, as 3,600,100 is past
    // 3,600,000. A limit of 0 has to be left out, or it would count as reached at once.
    if (running && limit != 0 && desktop.TickCount() - runStart + LimitToleranceMs >= limit) {
        Stop(RunEnd::PlayTimeOver);
    }
}

void AutoPlayController::ShowHint() {
    hintRetries = 0;
    board.showMarkers = true;
    board.playMoves = false;
    Post(ShowHintCommand, [this] { return board.ComputeHintWithClicks(true, false); });
}

void AutoPlayController::ShowHintDone() {
    RefreshDisplay();
    ArmHintTimeout();
}

void AutoPlayController::PlayHint() {
    if (!board.State()->tracker.BoardVisible()) {
        board.gameWindow = NoWindow;  // search for the game window again
    }
    hintRetries = 0;
    board.playMoves = true;
    Post(PlayHintCommand, [this] { return board.ComputeHintWithClicks(true, true); });
}

void AutoPlayController::PlayHintDone(bool computed) {
    if (!computed) {
        view.ShowStatus(0, board.StatusText());
        return;
    }
    if (options.AlwaysHint == 0) {
        board.ClearHint();  // the played move is not left on the panel
    }
    RefreshDisplay();
    // Leaves the played move time to take effect before the board is read: a hintDelay of 1000
    // gives 1600 ms.
    view.SetTimer(AppTimers::ReRead, milliseconds(board.hintDelay.load()) + AppTimers::ReReadBase);
}

bool AutoPlayController::HintCommandsDone() const {
    return !answersPending;
}

// `job` runs on the hint thread, so it should work on the board and leave the view to OnAnswer.
// `answersPending` is true while the answer timer is set, so further commands share that timer.
void AutoPlayController::Post(Command command, std::function<bool()> job) {
    hintThread.Post(command, std::move(job));
    if (!answersPending) {
        answersPending = true;
        view.SetTimer(AppTimers::HintAnswers, AppTimers::HintAnswersPeriod);
    }
}

void AutoPlayController::OnHintAnswers() {
    // Idle first: an answer that arrives between the two looks is taken on the next tick.
    const bool idle = hintThread.Idle();
    for (const HintThread::Finished& answer : hintThread.TakeFinished()) {
        OnAnswer(answer);
    }
    // A handler above may have posted another job, as ReReadDone does through ShowHint. The timer
    // has to go on for it, because Post does not set the timer again while `answersPending` is
    // true.
    if (idle && hintThread.Idle()) {
        answersPending = false;
        view.KillTimer(AppTimers::HintAnswers);
    }
}

void AutoPlayController::OnAnswer(const HintThread::Finished& answer) {
    // A job that failed skips its follow-up, so a failed re-read, for example, does not arm
    // another one.
    if (!answer.fault.empty()) {
        view.ShowStatus(0, "Hint failed: " + answer.fault);
        return;
    }
    switch (answer.kind) {
        case FindGame:
            UpdateButtons();
            view.ShowStatus(0, board.StatusText());
            break;
        case LookForHint:
            UpdateButtons();
            LookForHintDone(answer.ok);
            break;
        case ShowHintCommand:
            ShowHintDone();
            break;
        case PlayHintCommand:
            PlayHintDone(answer.ok);
            break;
        case ReReadCommand:
            ReReadDone(answer.ok);
            break;
        default:
            break;
    }
}

void AutoPlayController::ApplyPlaySettings() {
    board.playAgain = options.AlwaysPlayAgain != 0;
    // A name that gives no engine falls back to Specified instead of failing.
    board.hintEngine = HintEngineFromName(options.HintEngine).value_or(HintEngine::Specified);
    // This raises the value in the shared options themselves, not in a copy, so other users of the
    // options see the raised speed too.
    options.PlaySpeed = std::max(options.PlaySpeed, ProgramOptions::LeastPlaySpeed);
    if (options.AlwaysHint != 0) {
        ShowHint();
    } else {
        board.showMarkers = false;
    }
    RefreshDisplay();
    board.showMarkers = options.AlwaysHint != 0;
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
        case AppTimers::HintAnswers:
            OnHintAnswers();
            break;
        default:
            break;
    }
}

void AutoPlayController::OnReRead() {
    // View timers repeat until they are killed, so this one is stopped here to fire once per
    // request.
    view.KillTimer(AppTimers::ReRead);
    Post(ReReadCommand, [this] { return board.RefreshBoard(); });
}

void AutoPlayController::ReReadDone(bool visible) {
    if (visible) {
        RefreshDisplay();
    }
    view.ShowStatus(0, board.StatusText());
    // Both flags are copied from the same state, and `state` is released when the lambda returns,
    // before the calls below use the board again.
    const auto [boardVisible, gameOverSeen] = [this] {
        const auto state = board.State();
        return std::pair{state->tracker.BoardVisible(), state->tracker.GameOverSeen()};
    }();
    if (!boardVisible) {
        // Misses 1 to 10 arm another read and the 11th gives up. ShowHint and PlayHint set the
        // count back to 0.
        if (++hintRetries <= AppTimers::MaxReReadRetries) {
            view.SetTimer(AppTimers::ReRead, AppTimers::ReReadRetry);
        }
        return;
    }
    // During a run, a finished game asks for no new hint. Outside a run the hint is asked for
    // either way.
    if (options.AlwaysHint != 0 && (!gameOverSeen || !board.autoPlayActive)) {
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
    UpdateButtons();
    if (board.autoPlayActive) {
        RefreshDisplay();
        return;
    }
    // A look still on its way is not asked for again.
    if (hintThread.Busy(FindGame) || hintThread.Busy(LookForHint)) {
        RefreshDisplay();
        return;
    }
    const std::uint32_t sinceClick = desktop.TickCount() - board.lastClickTick;
    // The last click must be older than hintDelay, and never less than 900 ms: a delay of 1500
    // asks for more than 1500 ms, a delay of 200 for more than 900. Until then only the window is
    // looked for.
    if (sinceClick > static_cast<std::uint32_t>(std::max(900, board.hintDelay.load()))) {
        // Saved before the new search is posted, because LookForHintDone asks afterwards whether
        // the hint has changed.
        board.SaveShownHint();
        board.playMoves = false;
        Post(LookForHint, [this] {
            return board.EnsureGameWindow() && board.ComputeHintWithClicks(true, false);
        });
    } else {
        Post(FindGame, [this] { return board.EnsureGameWindow(); });
    }
    RefreshDisplay();
}

void AutoPlayController::UpdateButtons() {
    const bool gameKnown = board.gameWindow != NoWindow;
    // Stays enabled during a run even when the window is lost, since the same button stops the
    // run.
    view.EnableButton(AppButtons::AutoPlay, gameKnown || running);
    view.EnableButton(AppButtons::ShowHint, gameKnown && !running && !view.Collapsed());
    view.EnableButton(AppButtons::PlayHint, gameKnown && !running);
    if (startPending && gameKnown && !running) {
        // Clearing the request keeps later ticks from starting another run once this one has
        // ended.
        startPending = false;
        Start();
    }
}

void AutoPlayController::LookForHintDone(bool computed) {
    // An unchanged hint does not restart the timeout, so periodic looks that find the same play
    // leave the timer alone.
    if (computed && options.AlwaysHint != 0 && !board.IsHintUnchanged()) {
        board.showMarkers = true;
        view.KillTimer(AppTimers::HintTimeout);
        ArmHintTimeout();
    }
    RefreshDisplay();
}

void AutoPlayController::OnKeepInFront() {
    const WindowId game = board.lastGameWindow;
    // The window is not raised while the primary button is held, which would disturb what the user
    // is doing. The remembered id may belong to a window that has since closed, hence the IsWindow
    // test.
    if (board.autoPlayActive && !board.IsPrimaryButtonHeld() && game != NoWindow &&
        desktop.IsWindow(game)) {
        desktop.BringToFront(game);
    }
}

}  // namespace tarnwick
