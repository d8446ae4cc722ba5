#pragma once

#include <atomic>
#include <cstdint>
#include <stop_token>

#include "platform/Desktop.h"

namespace tarnwick {

// The signal that ends the board's worker. Like an auto-reset event, one signal ends one
// wait; in addition the signal stays visible to the search and to the worker's sleeps
// through `Token()` until Reset, so a stop never has to wait for them to finish.
class StopEvent {
  public:
    // How often a wait on the desktop's clock looks at the signal.
    static constexpr std::uint32_t CheckSliceMs = 10;

    void Signal();
    // Clears the signal; the next stop starts from a fresh token.
    void Reset();
    // Waits up to `milliseconds` on the desktop's clock; true when the signal ended the
    // wait (and was taken). A wait of 0 only tests the signal.
    bool Wait(Desktop& desktop, std::uint32_t milliseconds);
    std::stop_token Token() const { return source.get_token(); }

  private:
    bool Take();

    std::atomic<bool> signalled = false;
    std::stop_source source;
};

// Sleeps on the desktop's clock in short slices; false when a stop ended it early.
bool SleepUnlessStopped(Desktop& desktop, std::uint32_t milliseconds, const std::stop_token& stop);

}  // namespace tarnwick
