#pragma once

namespace tarnwick {

// Turns Ctrl+C (SIGINT) and SIGTERM into a flag that a long-running command polls, so that
// it stops its worker between clicks and reports instead of dying halfway through one. A
// second signal while the first is still pending ends the process the default way, so a
// command that has hung can still be interrupted.
class InterruptSignal {
  public:
    static void Install();
    // Puts the default handling back and clears the flag.
    static void Uninstall();
    static bool Requested();
};

}  // namespace tarnwick
