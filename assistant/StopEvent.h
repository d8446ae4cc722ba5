#pragma once

#include <atomic>
#include <cstdint>
#include <stop_token>

#include "platform/Desktop.h"

namespace tarnwick {

// The signal that ends one run of the board's worker. Like an auto-reset event, one signal
// ends one wait; in addition the signal stays visible to the search and to the worker's
// sleeps through `Token()`, so a stop never has to wait for them to finish. Each run has
// its own, so a run that is still ending stays stopped when the next one starts.
class StopEvent {
  public:
    // How often a wait on the desktop's clock looks at the signal.
    static constexpr std::uint32_t CheckSliceMs = 10;

    void Signal();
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
