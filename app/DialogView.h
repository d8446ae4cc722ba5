#pragma once

#include <chrono>
#include <string>

namespace tarnwick {

// What the auto-play controller asks of the window it drives: its buttons, status line,
// panel and timers. The main window implements it with widgets and timers; tests record it.
class DialogView {
  public:
    virtual ~DialogView() = default;

    // `button` is one of the ids in AppButtons.
    virtual void EnableButton(int button, bool enabled) = 0;
    // Shows the auto-play button as Stop while a run is on, as Start otherwise.
    virtual void ShowRunning(bool running) = 0;
    virtual void ShowStatus(int pane, const std::string& text) = 0;
    virtual void RepaintPanel() = 0;
    // Starts (or restarts) timer `id` with `period`; it fires until killed.
    virtual void SetTimer(int id, std::chrono::milliseconds period) = 0;
    virtual void KillTimer(int id) = 0;
    // The window shows only its buttons and status line.
    virtual bool Collapsed() const = 0;
};

}  // namespace tarnwick
