/*
 * Pairs a flag that one wait uses up with a stop token that stays set, and sleeps in slices to
 * notice the stop early.
 */
#include "assistant/StopEvent.h"

#include <algorithm>

namespace tarnwick {

void StopEvent::Signal() {
    // Set before the token, so a wait that the token ends finds the flag to take.
    signalled = true;
    source.request_stop();
}

bool StopEvent::Take() {
    return signalled.exchange(false);
}

bool StopEvent::Wait(Desktop& desktop, std::uint32_t milliseconds) {
    SleepUnlessStopped(desktop, milliseconds, Token());
    return Take();
}

bool SleepUnlessStopped(Desktop& desktop, std::uint32_t milliseconds, const std::stop_token& stop) {
    while (milliseconds > 0) {
        if (stop.stop_requested()) {
            return false;
        }
        const std::uint32_t slice = std::min(milliseconds, StopEvent::CheckSliceMs);
        desktop.Sleep(slice);
        milliseconds -= slice;
    }
    return !stop.stop_requested();
}

}  // namespace tarnwick
