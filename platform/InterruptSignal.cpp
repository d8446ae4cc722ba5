/*
 * Joins a signal handler to polling code through one atomic flag, which the handler sets and the
 * poller reads.
 */
#include "platform/InterruptSignal.h"

#include <atomic>
#include <csignal>

namespace tarnwick {

namespace {

// Lock-free, so that the handler may touch it.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int signal) {
    // The exchange returns the earlier value: a first signal finds false and only sets the flag, a
    // second finds true.
    if (requested.exchange(true)) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

}  // namespace

void InterruptSignal::Install() {
    // Cleared before the handlers go in, so that a signal arriving during installation is not
    // lost.
    requested = false;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

void InterruptSignal::Uninstall() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    requested = false;
}

bool InterruptSignal::Requested() {
    return requested.load();
}

}  // namespace tarnwick
