#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/DialogView.h"
#include "assistant/CReruZidavodovBoard.h"
#include "assistant/HintThread.h"
#include "assistant/RunWatch.h"
#include "settings/ProgramOptions.h"

namespace tarnwick {

// How an auto-play run went, for a report when it ends.
struct RunSummary {
    RunEnd end = RunEnd::None;  // None: the user (or the program) pressed Stop
    std::uint32_t elapsedMs = 0;
    std::int64_t cycles = 0;  // worker cycles counted by the run watch
    GameCounters counters;    // the board's counters when the run ended
};

// The main window's rules of play: Start/Stop of an auto-play run, the timers that watch a
// run and keep the hint current, and the hint commands. It knows the window only through
// DialogView, so its rules run on a simulated desktop with a virtual clock; times come from
// the desktop's clock. Every command that reads the game or searches runs on the hint
// thread; its answer is taken on the window's thread by a short timer.
class AutoPlayController {
  public:
    // The play-time limit of the `PlayTime` setting; 0 for none.
    static std::uint32_t PlayTimeLimitMs(std::int32_t playTime);
    // A run's elapsed time as the status line shows it: hours wrap at 24.
    static std::string FormatElapsed(std::uint32_t milliseconds);

    AutoPlayController(CReruZidavodovBoard& board, ProgramOptions& options, DialogView& view);

    // The command of the auto-play button: starts a run, or stops the one on.
    void StartStop();
    // Starts a run at the first moment one can start (a game window known).
    void StartWhenGameFound();
    bool Running() const { return running; }

    void ShowHint();
    void PlayHint();
    // Makes the play settings (play again, engine, speed, markers) take effect on the board.
    void ApplyPlaySettings();
    // Repaints the panel and copies the board's status to pane 0.
    void RefreshDisplay();
    // The duty of timer `id`; ids it does not know are ignored.
    void OnTimer(int id);
    // Enables the buttons by what is known of the game (Show Hint only while expanded), and
    // starts a run that waits for it.
    void UpdateButtons();
    // Starts the timers that run for the life of the window.
    void StartWindowTimers();
    // No hint command waits or runs, and every answer was taken.
    bool HintCommandsDone() const;

    // Called when a run ends, however it ended.
    std::function<void(const RunSummary&)> onRunEnded;

  private:
    // The commands that run on the hint thread.
    enum Command { FindGame = 1, LookForHint, ShowHintCommand, PlayHintCommand, ReReadCommand };

    void Post(Command command, std::function<bool()> job);
    void OnHintAnswers();
    void OnAnswer(const HintThread::Finished& answer);
    void ShowHintDone();
    void PlayHintDone(bool computed);
    void ReReadDone(bool visible);
    void LookForHintDone(bool computed);
    void Start();
    void Stop(RunEnd why);
    void OnRunWatch();
    void OnClock();
    void OnReRead();
    void OnHintTimeout();
    void OnButtons();
    void OnKeepInFront();
    void ArmHintTimeout();

    CReruZidavodovBoard& board;
    ProgramOptions& options;
    DialogView& view;
    Desktop& desktop;
    bool running = false;
    bool startPending = false;
    int hintRetries = 0;
    std::uint32_t runStart = 0;
    std::optional<RunWatch> watch;
    bool answersPending = false;
    std::uint32_t readingsShown = 0;  // the board's reading count at the last repaint
    // Last: it ends, finishing its running command, before the rest goes.
    HintThread hintThread;
};

}  // namespace tarnwick
